#pragma once
// The quick search's statements and the list of its hits. Four keys: the
// order number and the customer's name match from their start, the phone
// (then the mobile, when no phone matches), and the CPF/CNPJ match anywhere.
// Soft-deleted orders (Excluidos) are never found. The typed text is a bound
// value with its '%', '_' and '\' matching themselves.
//
// ModeloBusca shows the hits of a search in the grid, fetching them a page at
// a time as the grid scrolls; each page is read on a connection of its own,
// opened and closed around it, so nothing stays open between pages.

#include "nucleo/Banco.h"

#include <QAbstractTableModel>
#include <QList>
#include <QVariant>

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
    bool porCodigo() const { return chave == ChaveBusca::Ordem; } // the others come in table order
};

// A search's first page of hits and how many there are in all.
struct ResultadoBusca {
    CriterioBusca criterio;
    qint64 total = 0;
    QList<LinhaBusca> primeiras;
};

namespace BuscaRapidaDados {

// The criterion of a key for the typed text (box 2 gives the phone; pass
// celular = true for its second try on the mobile).
CriterioBusca Criterio(ChaveBusca chave, const QString& texto, bool celular = false);
// Up to <limite> hits after <depoisDe> (nullptr: from the first), in order.
QList<LinhaBusca> Linhas(Banco& banco, const CriterioBusca& criterio, const LinhaBusca* depoisDe, int limite);
// How many hits there are in all.
qint64 Conta(Banco& banco, const CriterioBusca& criterio);
// The search of a box: its first <limite> hits and their number (counted only
// when the first page is full). The phone key tries the mobile when the phone
// finds nothing.
ResultadoBusca Pesquisa(Banco& banco, ChaveBusca chave, const QString& texto, int limite);

} // namespace BuscaRapidaDados

class ModeloBusca : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int Colunas = 7;
    static constexpr int Pagina = 200;

    explicit ModeloBusca(QObject* pai = nullptr);
    // Shows the hits of <criterio> (total of them: <total>), starting with
    // <primeiras> already read.
    void Define(const CriterioBusca& criterio, qint64 total, QList<LinhaBusca> primeiras);
    void Limpa();
    qint64 Total() const { return total_; }
    const LinhaBusca* Linha(int linha) const;

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& pai) const override;
    void fetchMore(const QModelIndex& pai) override;

private:
    CriterioBusca criterio_;
    qint64 total_ = 0;
    QList<LinhaBusca> linhas_;
    bool falhou_ = false;
};
