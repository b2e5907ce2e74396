#pragma once
// ListasConta: the searches of the accounts window and its 20-column grid.
//
// The search kinds are the entries of the window's kind combo. In payables
// mode the first seven search ContasPagar; in receivables mode the same seven
// search ContasReceber and the four cheque kinds CadastroCheque (cheques
// held). A kind that does not belong to the mode is no search (nullopt).
// Open rows are Quitado = 0, settled ones Quitado = -1 (yes as stored);
// dates compare as the stored "yyyy/MM/dd" texts, and a purchase date is
// found when the stored one contains it; a name is found when the
// column contains the typed text (letters whatever their case, '%', '_' and
// '\' matching themselves; a trigram index serves texts of three characters
// or more).
//
// ModeloContas is the grid's model: a ModeloPaginado over the list's table
// whose rows carry their table row (rowid), read a page at a time in the
// list's order, each page after the last row read; the hits are counted up
// to a bound, as the pickers count them (ModeloPaginado::ConsultaPorChave),
// so a list of ten years opens without walking every row. The
// column layout depends on the list (receivables, cheques, payables); a date
// column shows "dd/MM/yyyy", the others the stored text, empty columns stay
// empty. The stored values stay readable (Valor) for the detail, the
// settlement and the receipt.

#include "janelas/ModeloPaginado.h"
#include "nucleo/Banco.h"

#include <QDate>
#include <QStringList>
#include <array>
#include <optional>
#include "accounts/EspacoNomes.h"

namespace accounts {

// The kind of the list shown; the numbers are the window's.
enum class TipoLista { Receber = 1, Cheques = 2, Pagar = 3 };

namespace ListasConta {

inline constexpr int TotalColunas = 20;
// The narrow column beside the due date: "Quitado" on a settled row, so a
// part payment's settled part is told from its open rest (same name, same
// due date). No stored column of the row is kept there.
inline constexpr int ColunaSituacao = 2;

// The entries of the search-kind combo, in their order.
const QStringList& TiposBusca();

// One search: the list it fills and its condition, values and order.
struct Busca {
    TipoLista lista = TipoLista::Receber;
    QString condicao;
    QVariantList valores;
    QString ordem;
    QString indice; // index of the table that serves it (empty: the engine's choice)
    QString origem; // where the rowids of the hits come from (a trigram index); empty: the table
};

// The search of kind <tipo> (the combo's text, compared exactly) in the
// mode, with the typed name and the chosen date; nullopt when the kind is
// not one of the mode's.
std::optional<Busca> MontaBusca(const Dialeto& d, bool modoReceber, const QString& tipo, const QString& nome, const QDate& data);

// The table of a list and its column of each grid column (empty: the
// column stays empty); whether the grid column shows a date.
QString Tabela(TipoLista lista);
const std::array<QString, TotalColunas>& Campos(TipoLista lista);
bool ColunaData(int coluna);
// Width of a grid column in twips (the narrow ones carry values only).
int LarguraColuna(int coluna);

// "Contas - 3 encontradas", "Cheques - 3 encontrados", "Contas - 3 encontrados";
// "Contas - mais de 1.000 encontradas" past the bound of the count.
QString Legenda(TipoLista lista, int quantidade);
// Title of the error box of a failed list.
QString TituloErro(TipoLista lista);

} // namespace ListasConta

class ModeloContas : public ModeloPaginado {
    Q_OBJECT
public:
    explicit ModeloContas(QObject* pai = nullptr);

    // Runs the search: the model then shows its rows. Throws ErroBanco (the
    // rows before stay).
    void Preenche(Banco& banco, const ListasConta::Busca& busca);
    // The grid's state before a search: no rows, the two headers.
    void Prepara();
    // The list shown (valid after Preenche).
    std::optional<TipoLista> Lista() const { return lista_; }

private:
    std::optional<TipoLista> lista_;
};

} // namespace accounts
