#pragma once
// What the order desk reads and writes besides its products and stock (and
// besides what it shares with the till, pos/GravacaoVenda: a customer and a
// stored order read back): the customer of a typed CPF/CNPJ, a stored order
// found by its typed number, the makers' list, the save of an order (number,
// header and lines in one write transaction) and the till's customer
// register's sales history. No widgets: the windows and the tests call these.

#include "janelas/ModeloPaginado.h"
#include "nucleo/Banco.h"
#include "pos/LinhaVenda.h"
#include "pos/NotaFiscal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include "orderdesk/EspacoNomes.h"

namespace orderdesk {

namespace RegistrosPedido {

// The codes of the live customers whose stored CPF/CNPJ has the digits of
// the typed text (an alphanumeric CNPJ: its characters; masks on either side
// do not matter), in table order. A text without them finds nobody.
QStringList ClientesPorCpfCnpj(Banco& banco, const QString& texto);

// A stored header's keys.
struct ChavePedido {
    qint64 codPedido = 0, numeroPedido = 0;
};
// The headers not marked deleted whose NumeroPedido is the typed number
// (digits only; anything else finds nothing).
QList<ChavePedido> PedidosPorNumero(Banco& banco, const QString& texto);

// Every supplier's NomeEmpresa (deleted ones too; an empty name as an empty
// entry), in table order.
QStringList ListaFornecedores(Banco& banco);

// Saves an order in one write transaction: the header (a new one, codPedido
// 0, gets the next NumeroPedido) and, when <linhas> is given, its lines in
// place of the stored ones. On a failure nothing is written (ErroBanco).
// <balcao>: the desk whose record of unsaved lines the save forgets
// (EstoquePedido), in the same transaction.
void GravaPedido(Banco& banco, CadastroNotaFiscal& nota, const QList<LinhaVenda>* linhas,
                 const QString& balcao = {});

} // namespace RegistrosPedido

// The point of sale's customer register's history: the customer's sale
// documents (orders, quotes, till sales and service-order bills, finished or
// not, deleted or not), in table order.
class HistoricoVendasCliente {
public:
    enum Coluna { ColPedido = 0, ColTipoVenda, ColValPago, ColPagamento, ColCodVendedor, ColVendedor };
    explicit HistoricoVendasCliente(ModeloPaginado& modelo) : modelo_(modelo) {}
    // Fills the model with the documents of exactly this customer code and
    // returns how many there are. Throws ErroBanco.
    int Preenche(Banco& banco, const QString& codCliente);
    // Header only.
    void Limpa();
    static QStringList Cabecalhos();
    // "Cadastro de cliente    <n>   registros  --  Histórico Cliente <docs>
    // -  Alterado por: <user>" ("Aletrado por" when exactly one document).
    static QString Legenda(int registros, int documentos, const QString& alteradoPor);

private:
    ModeloPaginado& modelo_;
};

} // namespace orderdesk
