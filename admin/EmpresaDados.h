#pragma once
// EmpresaDados: the one row of Empresa as the settings window reads and
// stores it, and the small rules of its values.
//
//  - The row is the first one ("SELECT * FROM Empresa", by rowid); none is
//    ever added here. A table without a row reads as no row: the window then
//    shows the defaults (DefeitoEmpresa).
//  - A save writes only the columns whose value differs from what the window
//    showed, each checked in the write transaction against that shown value
//    (the shared AlteraConferindo): a column another workstation changed meanwhile is
//    never overwritten; the save then writes nothing and says so.
//  - Switches are stored -1/0; counters as numbers; phones of the header laid
//    out "(00)0000-0000" when typed as bare digits; the sale password as a
//    hash (an empty box keeps the stored one).

#include "janelas/AlteraConferindo.h"
#include "nucleo/Banco.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include "admin/EspacoNomes.h"

namespace admin {

using ValoresLinha = QHash<QString, QVariant>;

// How a column of Empresa is kept.
enum class FormaEmpresa { Texto, Telefone, Senha, Numero, Chave };

struct ColunaEmpresa {
    const char* nome;
    FormaEmpresa forma;
    const char* padrao; // stored when the box is empty (texts), or nullptr
};

// The columns the settings save writes, in its order (DataBackup and TesteOk
// are never written here).
const QList<ColunaEmpresa>& ColunasEmpresa();
const ColunaEmpresa* ProcuraColunaEmpresa(const QString& nome);

// The seven header lines, index 0..6 (name, address, site, SAC, support,
// sales, CPF/CNPJ): their print switch, bold switch and size column, and the
// size shown and stored when the field is empty.
struct LinhaCabecalho {
    const char* imprime;
    const char* negrito;
    const char* tamanho;
    const char* tamanhoPadrao;
};
const LinhaCabecalho& CabecalhoEmpresa(int indice);

// The ten side-menu groups offered as the start group.
QStringList GruposMenu();
inline const QString MenuPadrao = QStringLiteral("04-Ordem serviço");
inline const QString DiasPadrao = QStringLiteral("3");
inline const QString ContadorMostrado = QStringLiteral("000000");

// One stored row: its rowid and every column by name (null when empty).
struct LinhaEmpresa {
    qint64 rowid = 0;
    ValoresLinha valores;
    QVariant Valor(const QString& coluna) const;
    // Text of a column; null gives <padrao>; an empty text stays empty.
    QString Texto(const QString& coluna, const QString& padrao = {}) const;
    // A switch as the window shows it: cleared only when it reads false (a
    // null switch shows ticked, as the legacy row reads).
    bool Ligado(const QString& coluna) const;
};

// The value a stored phone is laid out as: the digits filled from the right
// into "(00)0000-0000" (a mobile's 11 digits "(00)00000-0000"), extra
// leading digits before the closing parenthesis;
// a text that is not a whole number is kept as typed.
QString FormaTelefoneEmpresa(const QString& texto);

// The CPF/CNPJ shown: the mask by length (11: CPF, else CNPJ) over the
// stored characters; a stored text that is not digits shows as it is.
QString MostraCpfCnpjEmpresa(const QString& guardado);

// The value of a column as it is compared and stored: switches -1/0, numbers
// as whole numbers, texts as text (null stays null).
QVariant NormalizaEmpresa(const ColunaEmpresa& coluna, const QVariant& valor);

// The statement of EmpresaDados::MaiorOsEmUso as the file reads it (the
// benchmark runs it raw on the file).
extern const QString SqlMaiorOs;

// Gravado, AlteradoEmOutro (nothing written) or SemLinha.
using ResultadoGravacao = ResultadoAlteracao;

class EmpresaDados {
public:
    explicit EmpresaDados(Banco& banco) : banco_(banco) {}

    // The first row, or nullopt when the table has none. Throws ErroBanco.
    std::optional<LinhaEmpresa> Le();

    // The highest service-order number in use (the whole number CodOs reads
    // as, as the numbering reads it), 0 when there is none.
    qint64 MaiorOsEmUso();

    // Writes into <linha> the columns of <novos> (stored forms, see
    // NormalizaEmpresa; the sale password as typed: hashed here, an empty one
    // left out) that differ from what was shown. Runs inside <t>.
    ResultadoGravacao Grava(Transacao& t, const LinhaEmpresa& linha, ValoresLinha novos);

private:
    Banco& banco_;
};

} // namespace admin
