#pragma once
// The rows of the shop's receivable and payable instalments, for the whole
// system: ContasReceber (money owed to the shop) and ContasPagar (money the
// shop owes), one row per instalment. Every writer goes through here.
//
// Encodings (as stored, whatever the machine's locale): money "1.234,50"
// (FormataDinheiro), dates "yyyy/MM/dd", Quitado/Pendurado -1 or 0, the
// instalment label "k de N". A row is born open (Quitado 0); settling fills
// the payment fields and sets Quitado; nothing reopens a settled row.
// Rows are addressed by their automatic number (CodContAut, Codigo), never
// by a text match on their fields.
//
// API (all statements with bound values; failures throw ErroBanco):
//
//   ParcelaReceber / ParcelaPagar       one row, every column (Null reads
//                                        empty); amounts are DinheiroGravado:
//                                        a computed one is stored "1.234,50",
//                                        one never set is Null.
//   ParcelasIguais(total, n, dias, hoje) the split of a total into n
//                                        instalments that add up to it (the
//                                        whole cents of total/n each, the
//                                        cents left over on the first), due
//                                        hoje + k*dias, labelled "k de n".
//                                        Every split of an amount goes
//                                        through it.
//   RotuloParcela(k, n)                  "k de n".
//
//   ContasReceber::Insere(t, p)          one row inside the caller's write
//                                        transaction; returns its CodContAut.
//   ContasReceber::ApagaDaVenda(t, codVenda, tipoVenda, nomeCliente)
//                                        deletes the open rows of one sale or
//                                        service order (CodVenda, TipoVenda
//                                        and NomeCliente equal, compared one
//                                        by one; a settled row and its receipt
//                                        always stay); returns how many. Orders
//                                        and till sales are numbered apart:
//                                        the kind ("Conserto", "Venda") tells
//                                        order 12 from sale 12.
//   ContasReceber::ApagaAbertasDoDocumento(t, codVenda, tipoVenda)
//   ContasReceber::QuitadasDoDocumento(banco, codVenda, tipoVenda)
//                                        a document's own titles, found by its
//                                        kind and number alone (whatever name
//                                        each row carries: an order's customer
//                                        name may be corrected after a deposit
//                                        was typed): its open rows deleted
//                                        (returns how many), or what its
//                                        settled rows hold (the part of it
//                                        received before).
//   ContasReceber::SubstituiDaVenda(banco, codVenda, tipoVenda, nomeCliente, parcelas)
//                                        the pay-later checkout and the point
//                                        of sale: the sale's old rows deleted
//                                        and the new ones written in one write
//                                        transaction (nothing changes on a
//                                        failure).
//   ContasReceber::InsereParcelas(banco, parcelas)
//                                        rows written as given, in one write
//                                        transaction.
//   ContasReceber::InsereConta(banco, parcelas)
//                                        a new account typed by hand: its
//                                        rows in one write transaction, after
//                                        ConfereConta passed (ErroValor
//                                        otherwise, nothing written).
//   ConfereConta(parcelas)               the account's rule: every row
//                                        carries one total and one down
//                                        payment, the down payment is below
//                                        the total, and the instalments add
//                                        up to the total less the down
//                                        payment. The refusal, or nullopt.
//   ContasReceber::SeparaResto(t, codContAut, resto)
//                                        the part of an instalment still
//                                        owed after a payment below it: a new
//                                        open row, a copy of the instalment
//                                        (its label, due date, document)
//                                        with ValorParcela <resto> and no
//                                        payment; returns its CodContAut.
//   ContasReceber::Le(banco, codContAut), DaVenda(banco, codVenda, tipoVenda, nomeCliente)
//   ContasReceber::Exclui(t, codContAut) deletes one row; true when it was there.
//
//   ContasPagar::Insere / InsereParcelas / InsereConta / SeparaResto / Le / Exclui
//                                        the same for payables (key Codigo).
//
// Example (the checkout's pay-later debt paid in one go):
//
//   ParcelaReceber p;
//   p.codVenda = "125"; p.nomeCliente = "ANA"; p.valorTotal = p.valorParcela = Centavos(15000);
//   p.dataVencimento = DataGravada(dia); p.dataCompra = DataGravada(hoje);
//   p.numeroParcela = RotuloParcela(1, 1); p.tipoVenda = "Conserto";
//   p.tipoPagamento = "Pagar depois"; p.funcionario = usuario; p.pendurado = true;
//   ContasReceber::SubstituiDaVenda(banco, p.codVenda, p.tipoVenda, p.nomeCliente, {p});
//
// Settling and moving a due date of a shown row go through the accounts
// window's rules, which check that no other workstation
// changed the row in between.

#include "nucleo/Banco.h"
#include "nucleo/DinheiroGravado.h"
#include "nucleo/Valores.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include "accounts/EspacoNomes.h"

namespace accounts {

// One ContasReceber row.
struct ParcelaReceber {
    qint64 codContAut = 0; // 0 for a row not stored yet
    QString codCliente, codVenda, nomeCliente, dataCompra, numeroParcela, dataVencimento, dataPagamento, tipoVenda,
        tipoPagamento, tipoRecebimento, taxaJuros, observacao, funcionario;
    DinheiroGravado valorTotal, valorParcela, valorEntrada, valorRecebido, valorTroco;
    bool quitado = false;
    bool pendurado = false;
};

// One ContasPagar row.
struct ParcelaPagar {
    qint64 codigo = 0; // 0 for a row not stored yet
    QString dataCompra, codFor, fornecedor, codDoc, tipoConta, tipoCompra, tipoPagamento, referente, qtDias,
        numeroParcela, dataVencimento, dataPagamento, funcionario, observacao;
    DinheiroGravado valorTotal, valorParcela, valorEntrada, valorPago;
    bool quitado = false;
};

// One instalment of a split: its value, due date and label.
struct ParcelaDividida {
    Centavos valor;
    QDate vencimento;
    QString rotulo;
};

// "k de n".
QString RotuloParcela(int k, int n);
// <total> in <n> instalments (n >= 1), instalment k due <hoje> + k*<dias>.
// Each carries the whole cents of total/n and the first also the cents left
// over, so the parts add up to the total: 100,00 in 3 gives 33,34, 33,33 and
// 33,33; 189,25 in 2 gives 94,63 and 94,62.
QList<ParcelaDividida> ParcelasIguais(Centavos total, int n, int dias, const QDate& hoje);

// An account's rule, on the amounts of its rows: all carry <total> and
// <entrada>; 0 <= entrada < total; the instalments add up to total - entrada.
struct ValoresConta {
    Centavos total, entrada;
    QList<Centavos> parcelas;
    // The amounts of rows written as one account: nullopt when the rows
    // disagree on the total or the down payment.
    static std::optional<ValoresConta> DasParcelas(const QList<DinheiroGravado>& totais,
                                                    const QList<DinheiroGravado>& entradas,
                                                    const QList<DinheiroGravado>& parcelas);
};
// The refusal of an account that breaks the rule, or nullopt.
std::optional<QString> ConfereConta(const std::optional<ValoresConta>& v);
inline const QString TextoEntradaMaior =
    QStringLiteral("O valor de entrada tem que ser menor que o valor total.");

namespace ContasReceber {
inline constexpr const char* Tabela = "ContasReceber";
inline constexpr const char* Chave = "CodContAut";
// The kinds of document a receivable belongs to (TipoVenda): a service
// order's checkout and a till sale.
inline constexpr const char* TipoConserto = "Conserto";
inline constexpr const char* TipoVenda = "Venda";

qint64 Insere(Transacao& t, const ParcelaReceber& p);
void InsereParcelas(Banco& banco, const QList<ParcelaReceber>& parcelas);
void InsereConta(Banco& banco, const QList<ParcelaReceber>& parcelas);
qint64 SeparaResto(Transacao& t, qint64 codContAut, Centavos resto);
int ApagaDaVenda(Transacao& t, const QString& codVenda, const QString& tipoVenda, const QString& nomeCliente);
int ApagaAbertasDoDocumento(Transacao& t, const QString& codVenda, const QString& tipoVenda);
Centavos QuitadasDoDocumento(Banco& banco, const QString& codVenda, const QString& tipoVenda);
void SubstituiDaVenda(Banco& banco, const QString& codVenda, const QString& tipoVenda, const QString& nomeCliente,
                      const QList<ParcelaReceber>& parcelas);
std::optional<ParcelaReceber> Le(Banco& banco, qint64 codContAut);
QList<ParcelaReceber> DaVenda(Banco& banco, const QString& codVenda, const QString& tipoVenda,
                              const QString& nomeCliente);
bool Exclui(Transacao& t, qint64 codContAut);
} // namespace ContasReceber

namespace ContasPagar {
inline constexpr const char* Tabela = "ContasPagar";
inline constexpr const char* Chave = "Codigo";

qint64 Insere(Transacao& t, const ParcelaPagar& p);
void InsereParcelas(Banco& banco, const QList<ParcelaPagar>& parcelas);
void InsereConta(Banco& banco, const QList<ParcelaPagar>& parcelas);
qint64 SeparaResto(Transacao& t, qint64 codigo, Centavos resto);
std::optional<ParcelaPagar> Le(Banco& banco, qint64 codigo);
bool Exclui(Transacao& t, qint64 codigo);
} // namespace ContasPagar

} // namespace accounts
