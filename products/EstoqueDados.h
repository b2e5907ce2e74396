#pragma once
// EstoqueDados: the stock list's rows. ModeloEstoque is the grid's model over
// table Produto, with the 23 columns of the stock list:
//
//  - "Mos&tra tudo" lists every product not soft-deleted, by code; a search
//    lists those whose field of the chosen kind begins with the typed text
//    (letters whatever their case; '%', '_' and '\' typed match themselves),
//    never a soft-deleted one, by automatic code;
//  - each row is coloured by its stock state: no stock (stock <= 0) light
//    red, above the minimum green, at or below it yellow. Stock and minimum
//    are read as numbers with a decimal comma; an empty or unreadable one
//    counts as 0;
//  - the three filters narrow the rows shown (a filtered list too) to those
//    without stock, at or below the minimum, or above it, each coloured as
//    its filter says; a filter that keeps nothing leaves an empty list;
//  - "Localizar na lista" finds the first row whose cell of a column begins
//    with the typed text.
//
// The model is a ModeloPaginado holding every row of the list (the count,
// printing and export walk it) whose columns are read a page at a time, by
// rowid, as the grid (or the printed list, the export) asks for them; the
// fill reads index entries only ("Mostra tudo": the count and the first
// page's keys, the other keys when a row past them is first asked for). The filters run in the database (the
// quantities read as numbers by the engine's numero()), narrowing the rows
// of the list shown. No statement stays open between pages, so an open list
// never holds a read lock on the shared database.

#include "janelas/ModeloPaginado.h"
#include "nucleo/Banco.h"

#include <QColor>
#include <array>
#include <optional>
#include "products/EspacoNomes.h"

namespace products {

struct ColunaEstoque {
    QString cabecalho;
    QString campo;
    int largura;     // twips
    int alinhamento; // 9 general (numbers right, text left), 5 centred, 0 default
};

struct TipoBuscaEstoque {
    QString texto;   // entry of CBusca
    QString campo;   // field queried
    int colunaGrade; // column searched in the list
};

enum class EstadoEstoque { SemEstoque, Acima, Baixo };
enum class FiltroEstoque { Zerado, Baixo, Acima };

namespace EstoqueDados {

enum Coluna { CodPeca = 0, Descricao = 3, QuantidadeEstoque = 6, QuantidadeMinima = 7, QuantidadeReservada = 8,
              PrecoCusto = 9, PrecoVenda = 10, PrecoMinimo = 11, ValorComissao = 12, DataCompra = 19, Aliquota = 20,
              Observacao = 21, CodPecAut = 22, TotalColunas = 23 };

const std::array<ColunaEstoque, TotalColunas>& Colunas();
const std::array<TipoBuscaEstoque, 7>& TiposBusca();
// The kind whose text is exactly <texto>, or -1.
int TipoBusca(const QString& texto);

// A stock or minimum text as a number in ten-thousandths (0 when empty or
// unreadable).
qint64 LeQuantidade(const QString& texto);
EstadoEstoque Estado(qint64 estoque, qint64 minimo);
// Light red, green, yellow.
QColor Cor(EstadoEstoque estado);

} // namespace EstoqueDados

class ModeloEstoque : public ModeloPaginado {
    Q_OBJECT
public:
    explicit ModeloEstoque(QObject* pai = nullptr);

    // A new list (the first page read at once); the old one stays when these
    // throw ErroBanco.
    void MostraTudo(Banco& banco);
    void Busca(Banco& banco, int tipo, const QString& texto);
    // No rows and no captions (the price-change command empties the grid).
    void Limpa();
    // Narrows the rows shown; returns how many are left. The old rows stay
    // when it throws ErroBanco.
    int Filtra(FiltroEstoque filtro);
    // The first row (from 0) whose cell of <coluna>, without its blanks,
    // begins with <texto> in any letter case; -1 when none or the text is
    // blank.
    int Localiza(int coluna, const QString& texto) const;

    bool TemCabecalho() const { return cabecalho_; }
    QString Cabecalho(int coluna) const;
    // The text of a cell, as the grid shows it.
    QString Texto(int linha, int coluna) const;
    qint64 CodPecAut(int linha) const { return Rowid(linha); }
    EstadoEstoque Estado(int linha) const;
    // The printed list shows empty price cells as "0,00" from then on.
    void ZeraPrecosVazios() { zeraPrecos_ = true; }

    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    // <origem>: where the hits' rowids come from (the table when empty).
    void Preenche(Banco& banco, const QString& condicao, const QVariantList& valores, const QString& ordem,
                  const QString& indice = {}, const QString& origem = {});
    // A new list shown: its captions on, no filter colour, prices as stored.
    void Apresentada();

    // The dialect of the connection the list was read from.
    const Dialeto* dialeto_ = nullptr;
    bool cabecalho_ = false;
    bool zeraPrecos_ = false;
    // After a filter every row shows the filter's colour.
    std::optional<EstadoEstoque> corFiltro_;
};

} // namespace products
