#pragma once
// CatalogosDados: the four device catalogues the settings window keeps and
// the service-order windows offer: device types with the technician's share
// (PorcenTecnico), brands (MarcaProduto), executed services
// (ServicoExecutado) and reported defects (DefeitoReclamado).
//
// Every row is addressed by its own number, exactly (CodTipo, CodMarca,
// Codigo): picking type 1 never loads, changes or deletes type 11. A type or
// brand picked and changed is written only in the columns the user changed,
// each checked against the value shown (another workstation's change of the
// same column refuses the save, nothing written).

#include "admin/EmpresaDados.h"
#include "nucleo/Banco.h"

#include <QList>
#include <QString>
#include <optional>
#include "admin/EspacoNomes.h"

namespace admin {

struct TipoAparelho {
    qint64 codigo = 0;
    QString tipo;
    QString valor;
    // null (a type added by an order window) shows and loads as a percentage
    QVariant porcentagem;
    bool Percentual() const { return porcentagem.isNull() || porcentagem.toLongLong() != 0; }
    // "$" for a fixed amount, "%" for a percentage.
    QString Unidade() const { return Percentual() ? QStringLiteral("%") : QStringLiteral("$"); }
};

struct MarcaAparelho {
    qint64 codigo = 0;
    QString marca;
};

// One line of the services list (null code empty, null service "1", null
// value "0,00") or of the defects list (null code empty, null defect "1").
struct ItemCatalogo {
    qint64 codigo = 0; // the row's own number (Codigo)
    QString cod;       // CodServico / CodDefeito
    QString texto;     // Servico / Defeito
    QString valor;     // ValorObra (services only)
};

// A type in the entry frame: a new one (codigo empty) or the one picked,
// with the values it showed when picked.
struct EdicaoTipo {
    std::optional<qint64> codigo;
    QString tipo;
    QString valor;
    bool porcentagem = true;
    TipoAparelho mostrado;
};
struct EdicaoMarca {
    std::optional<qint64> codigo;
    QString marca;
    MarcaAparelho mostrado;
};
struct NovoServico {
    QString codigo, servico, valor, minimo;
};
struct NovoDefeito {
    QString codigo, defeito;
};

// What the settings save writes into the catalogues.
struct PendenciasCatalogo {
    std::optional<EdicaoTipo> tipo;
    std::optional<EdicaoMarca> marca;
    std::optional<NovoServico> servico;
    std::optional<NovoDefeito> defeito;
    bool Vazia() const { return !tipo && !marca && !servico && !defeito; }
};

// The stored money form of a typed value ("1234,5" -> "1.234,50"), "0,00"
// when empty; nullopt when the text is no amount.
std::optional<QString> ValorCatalogo(const QString& texto);

// The first refusal of the pending entries (field named), or empty text.
QString ConferePendencias(const PendenciasCatalogo& p);

class CatalogosDados {
public:
    explicit CatalogosDados(Banco& banco) : banco_(banco) {}

    QList<TipoAparelho> Tipos();       // by Tipo
    QList<MarcaAparelho> Marcas();     // by MarcaAparelho
    QList<ItemCatalogo> Servicos();    // every row, by Codigo
    QList<ItemCatalogo> Defeitos();    // by CodDefeito

    std::optional<TipoAparelho> LeTipo(qint64 codigo);
    std::optional<MarcaAparelho> LeMarca(qint64 codigo);

    // Writes the pending entries (type, brand, service, defect) inside <t>.
    // False when a picked type or brand was changed or deleted elsewhere
    // (nothing of it written; the caller rolls back).
    bool Grava(Transacao& t, const PendenciasCatalogo& p);

    // Deletes one row by its own number; false when it was already gone.
    bool ExcluiTipo(qint64 codigo);
    bool ExcluiMarca(qint64 codigo);
    bool ExcluiServico(qint64 codigo);
    bool ExcluiDefeito(qint64 codigo);

private:
    Banco& banco_;
};

} // namespace admin
