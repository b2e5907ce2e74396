#pragma once
// The quick search's statements and the grid of its hits. Four keys: the
// order number and the customer's name match from their start, the phone
// (then the mobile, when no phone matches), and the CPF/CNPJ match anywhere.
// Soft-deleted orders (Excluidos) are never found. The typed text is a bound
// value with its '%', '_' and '\' matching themselves. Hits of the order
// number come in the order of the numbers, the others in the table's order.
//
// ModeloBusca is the grid's paged model (janelas/ModeloPaginado): a search
// counts at most ModeloPaginado::LimiteContagem + 1 hits (the caption says
// "mais de 1.000" past that) and reads its rows a page at a time by key as
// the grid scrolls, on the connection the search was given; no statement
// stays open between pages.

#include "janelas/ModeloPaginado.h"
#include "nucleo/Banco.h"
#include "nucleo/Dialeto.h"

#include <QString>
#include <QVariant>
#include <limits>
#include <optional>
#include "busca/EspacoNomes.h"

namespace busca {

enum class ChaveBusca { Ordem = 0, Nome = 1, Telefone = 2, CpfCnpj = 3 };

// One hit: the grid's seven columns and the row's key.
struct LinhaBusca {
    qint64 linha = 0; // rowid
    QVariant CodOs, NomeCliente, Telefone, Tipo, Marca, Modelo, CodOsAut;
};

// What a search looks for: the key, the column it reads and the typed text.
struct CriterioBusca {
    ChaveBusca chave = ChaveBusca::Ordem;
    QString coluna;
    QString texto;
};

// Where the rowids of a search's hits come from and in what order: the
// statement "SELECT rowid FROM <de> WHERE <onde> ORDER BY <ordem>", its
// values appended to the caller's list.
struct FonteBusca {
    QString de;
    QString onde;
    QString ordem;
    // The same hits walked in that order on the table, a page by key (empty:
    // <de> and <onde>).
    QString dePagina = {};
    QString ondePagina = {};
};

namespace BuscaRapidaDados {

// The criterion of a key for the typed text (box 2 gives the phone; pass
// celular = true for its second try on the mobile).
CriterioBusca Criterio(ChaveBusca chave, const QString& texto, bool celular = false);
// The rowids of the hits of <criterio>, through an index (the planner's
// hints and the trigram search as the engine of <dialeto> writes them); an
// order number is looked for up to <maior> (the largest stored), each range
// of numbers in the result's order itself when <ordenadas> (for a server).
FonteBusca Fonte(const Dialeto& dialeto, const CriterioBusca& criterio, QVariantList& valores,
                 qint64 maior = std::numeric_limits<qint64>::max(), bool ordenadas = false);

} // namespace BuscaRapidaDados

class ModeloBusca : public ModeloPaginado {
    Q_OBJECT
public:
    static constexpr int Colunas = 7;
    static constexpr int Pagina = 200;

    explicit ModeloBusca(QObject* pai = nullptr);
    // The search of a box: the hits of the key for <texto>, the first page
    // read; returns how many (past LimiteContagem, one more). The phone key tries the mobile when the phone
    // finds nothing. Throws ErroBanco (the model unchanged).
    qint64 Pesquisa(Banco& banco, ChaveBusca chave, const QString& texto);
    // The hit of row <linha> (from 0) of the rows read; none outside them.
    std::optional<LinhaBusca> Linha(int linha) const;

    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
};

} // namespace busca
