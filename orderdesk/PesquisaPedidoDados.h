#pragma once
// The order search's statements and list: stored sale orders or quotes
// (CadastroNotaFiscal, rows not marked deleted) by seller code, order
// number, customer name or CPF/CNPJ. The typed text is a whole-field
// pattern: it matches the field exactly (letters whatever their case) unless
// it holds the wildcards '%' or '_', which the user may type; an empty text
// finds the rows whose field is empty. Each search is served by an index of
// its field with the two flags (and the names' trigram index); the typed
// text only ever becomes bound values.

#include "janelas/ModeloPaginado.h"
#include "nucleo/Banco.h"
#include "nucleo/Dialeto.h"

#include <QStringList>
#include "orderdesk/EspacoNomes.h"

namespace orderdesk {

namespace PesquisaPedidoDados {

enum Chave { Vendedor = 0, Numero = 1, Nome = 2, CpfCnpj = 3 };

// The labels and hint texts of txtBusca(0..3), and the two kinds.
const QStringList& Rotulos();
const QStringList& Dicas();
const QStringList& Tipos(); // "Pedido venda.", "Pedido orçamento."
// Whether option <opcao> of OptPedido lists quotes (Orcamento true):
// "Pedido venda." lists sale orders, "Pedido orçamento." quotes.
bool ListaOrcamentos(int opcao);

enum Coluna { ColCodAuto = 0, ColNumero, ColData, ColCliente, ColCpfCnpj, ColValorPagar, ColCodVendedor,
              ColVendedor, ColStatus, NumColunas };
// Read beside the shown columns and never shown: the order date of an order
// saved at the desk, which "Data" shows while the order has no sale date.
inline constexpr int ColDataPedido = NumColunas;
const QStringList& Cabecalhos();

// Where the rowids of a search come from and its condition; values appended.
// When the hits' index does not give them in rowid order, an empty field
// (the entries of Null and those of "") walks its pages in <dePagina> tested
// by <ondePagina> (the same hits, with the same values;
// ModeloPaginado::ConsultaPorChave); the ranges of the numbers that begin
// with the typed digits are read whole (<inteira>): the first page of them
// in rowid order would walk every hit anyway.
struct Fonte {
    QString de, onde;
    QString dePagina, ondePagina;
    bool inteira = false;
};
Fonte Condicao(const Dialeto& d, Chave chave, const QString& texto, bool orcamento, QVariantList& valores);

// The list Lped: the nine columns, a field without value shown as the list
// shows it ("1" for a name, "0,00" for the value), the date "dd/MM/yyyy" and
// "Finalizado"/"Pendente".
class ModeloPedidos : public ModeloPaginado {
    Q_OBJECT
public:
    using ModeloPaginado::ModeloPaginado;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QString TextoLista(int linha, int coluna) const;
};

// Fills the model, its first page at once (the list shows no count);
// returns the number of headers found, or LimiteContagem + 1 when more than
// the model reads at once (ModeloPaginado::ConsultaPorChave). Throws
// ErroBanco.
int Busca(ModeloPedidos& modelo, Banco& banco, Chave chave, const QString& texto, bool orcamento);

} // namespace PesquisaPedidoDados

} // namespace orderdesk
