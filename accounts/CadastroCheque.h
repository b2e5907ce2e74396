#pragma once
// The customers' cheques (table CadastroCheque), for the whole system: one
// row per cheque; the cheques of one purchase form a set sharing CodCadastro
// (decimal digits, no leading zeros) and the customer, bank, holder and
// purchase data. Every writer of the cheque register goes through here; the
// accounts window settles and deletes cheques through its own rules.
//
// Encodings (as stored): money "1.234,50", dates "yyyy/MM/dd", tax numbers
// as digits, Quitado/Excluidos -1 or 0, "k de n" for the position in the set.
// A single cheque is addressed by its key once found: a key is never
// given to another row.
//
// API (all statements with bound values; failures throw ErroBanco):
//
//   Planos()                   the six payment plans, in the list's order:
//                              the shop's payment forms paid by cheque
//                              (accounts/TabelaPagamento.h).
//   CalculaPlano(nome, total, hoje)
//                              the cheques of a plan (amount and due date),
//                              by the shop's one table of forms: the total
//                              split by ParcelasIguais (the cents left over
//                              on the first cheque), first due date today
//                              (+15 days, +1 month), each further one a
//                              month after the previous one; nullopt for a
//                              text that is no plan name.
//   LinhasDoPlano(cheques)     the payment panel's lines showing them.
//   ConfereEntrada(c)          the eight checks before a plan is computed
//                              (the two amounts: present);
//   ConfereGravacao(c)         the twelve checks of a save, the amounts and
//                              due dates as they are stored (an amount
//                              below zero or above the largest is refused
//                              naming its box), then the plan (a save
//                              without a computed plan is refused).
//                              The cheques of the plan add up to the
//                              purchase total (Text1(10)).
//   GravaConjunto(banco, c, hoje)
//                              one write transaction: the edited set (every
//                              row of c.codCadastro, whatever the name)
//                              replaced by the plan's lines under its own
//                              number (a new set: the numeric maximum of the
//                              rightmost seven digits + 1). The stored set
//                              must still be the one the window read
//                              (c.lidos, every row whole): one another
//                              workstation saved, settled or deleted since
//                              is not overwritten (ErroRegistroAlterado;
//                              ErroBanco "Registro não encontrado" when it
//                              is gone). A set stored as a sale's (CodVenda
//                              not "0000") keeps that sale's CodVenda and
//                              TipoVenda whatever the request says. An old
//                              cheque found again among the lines (the same
//                              number and amount; one paid in part by its
//                              settled part and its rest together) keeps its
//                              rows and keys, its amounts, settlement,
//                              Quitado and Excluidos, the set's shared
//                              columns written over them; a settled cheque
//                              not found again refuses the save (ErroValor,
//                              nothing written); the other old rows go. A
//                              set of a sale's cheque plan (CodVenda not
//                              "0000") takes over the sale's open
//                              receivables of that form (the same CodVenda
//                              and TipoVenda, TipoPagamento the form the
//                              checkout handed over, or the plan): they are
//                              deleted in the same transaction. What the
//                              sale holds owed later (its receivables and
//                              live cheques) is the same after the save as
//                              before it: a set that would drop part of it,
//                              or hold it a second time, is refused
//                              (ErroValor naming the amounts, nothing
//                              written); a sale that held nothing yet takes
//                              the set as it is. The amounts are stored as
//                              "1.234,50". Returns the set number.
//   AReceberDaVenda(banco, codVenda, tipoVenda, plano)
//                              what those receivables add up to (nullopt:
//                              none open, or no sale).
//   SeparaResto(t, id, resto)  the part of a cheque still owed after a
//                              payment below it: an open copy of the row
//                              with ValorParcela <resto>; returns its rowid.
//   AjustaTotal(t, codCadastro)
//                              every row of the set carries as its total what
//                              its live cheques add up to (a set saved again
//                              with a cheque deleted before; a deletion
//                              alone is the shop's write-off and leaves the
//                              total).
//   Procura(banco, codCliente, codCadastro, nome, vencimento)
//                              the cheque with exactly that key (first by
//                              rowid), soft-deleted ones too.
//   Le(banco, id), DoConjunto(banco, codCadastro, nome)
//   DoNumero(banco, codCadastro)
//                              every row of the set number, by key: what
//                              a window reads of the set it shows.
//   ClienteDoCheque(banco, codigo, nome)
//                              the customer as the register shows it: code,
//                              name, masked CPF/CNPJ, phones, and the holder's
//                              address block; by exact code (by exact name
//                              when no code is given).
//   Exclui(banco, mostrado, permanente, funcionario)
//                              soft (Excluidos, Funcionario) or physical
//                              deletion of the cheque shown, by its key,
//                              only while its stored row is still the one
//                              shown, whole (ErroRegistroAlterado
//                              otherwise); false when it was gone. A settled
//                              cheque is never deleted (ErroValor,
//                              nucleo's TextoChequeQuitado()).

#include "accounts/RegistrosConta.h"
#include "nucleo/Banco.h"
#include "nucleo/Valores.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>
#include "accounts/EspacoNomes.h"

namespace accounts {

struct PlanoCheque {
    QString nome;
    int cheques = 1;
    int dias = 0;  // first due date: today + dias
    int meses = 0; //   + meses; each further line: previous + 1 month
};

// One line of the payment panel: the cheque's amount (none while its box
// is empty), its due date as shown ("dd/MM/yyyy", checked at save) and its
// number.
struct LinhaCheque {
    std::optional<Centavos> valor;
    QString vencimento, numero;
};

// One stored cheque (amounts as in RegistrosConta.h; the amount received
// is kept as the settlement typed it).
struct ChequeGravado {
    qint64 id = 0; // its key, never given to another row
    QString codCliente, codVenda, codCadastro, nomeCliente, endereco, telCel, dataCompra, nomeBanco,
        numeroAgencia, numeroConta, numeroCheque, titularConta, cpfCnpjCliente, cpfCnpjTitular, numeroParcela,
        dataVencimento, dataPagamento, tipoVenda, tipoPagamento, tipoRecebimento, taxaJuros, observacao,
        funcionario;
    DinheiroGravado valorTotal, valorParcela, valorRecebido, valorTroco;
    bool quitado = false;
    bool excluidos = false;
};

// What the register holds for a save. The amounts were read from their
// boxes by the window; none where a box is empty.
struct ConjuntoCheque {
    QString codCliente, nomeCliente, cpfCnpjCliente, telCel, nomeBanco, numeroAgencia, numeroConta,
        numeroCheque, titularConta, endereco, cpfCnpjTitular, tipoVenda, tipoPagamento;
    std::optional<Centavos> valorTotal;  // Text1(10)
    std::optional<Centavos> valorCheque; // Text1(11)
    QString codVenda;    // empty: "0000"
    // The payment form of the sale's receivables the set takes over, as the
    // checkout handed it (empty: the set's plan, tipoPagamento).
    QString formaDaVenda;
    QString codCadastro; // set on screen; "0000000" or empty: a new set
    // The stored rows of the set on screen as the window read them
    // (DoNumero), the window's own save included; none: not compared.
    std::optional<QList<ChequeGravado>> lidos;
    QString funcionario;
    int quantidadeCheques = 0; // lines of the computed plan, 0 when none
    std::array<LinhaCheque, 4> linhas;
};

// A refused input: its message and the control that takes the focus
// (object name, e.g. "Text1(3)", "Botao(4)", "Text6(10)", "Combo1").
struct RecusaCheque {
    QString mensagem;
    QString foco;
    bool operator==(const RecusaCheque&) const = default;
};

// A customer as the register shows it.
struct ClienteCheque {
    QString codigo, nome, cpfCnpj, telCel, endereco;
};

namespace CadastroCheque {

inline constexpr const char* Tabela = "CadastroCheque";
inline constexpr const char* SemConjunto = "0000000";
inline constexpr const char* VendaAvulsa = "0000";

const QList<PlanoCheque>& Planos();
std::optional<PlanoCheque> Plano(const QString& nome);
std::optional<QList<ParcelaDividida>> CalculaPlano(const QString& nome, Centavos total, const QDate& hoje);
std::array<LinhaCheque, 4> LinhasDoPlano(const QList<ParcelaDividida>& cheques);

std::optional<RecusaCheque> ConfereEntrada(const ConjuntoCheque& c);
std::optional<RecusaCheque> ConfereGravacao(const ConjuntoCheque& c);

QString GravaConjunto(Banco& banco, const ConjuntoCheque& c, const QDate& hoje);
std::optional<Centavos> AReceberDaVenda(Banco& banco, const QString& codVenda, const QString& tipoVenda,
                                        const QString& plano);
qint64 SeparaResto(Transacao& t, qint64 id, Centavos resto);
void AjustaTotal(Transacao& t, const QString& codCadastro);

std::optional<ChequeGravado> Le(Banco& banco, qint64 id);
std::optional<ChequeGravado> Procura(Banco& banco, const QString& codCliente, const QString& codCadastro,
                                     const QString& nomeCliente, const QString& vencimento);
QList<ChequeGravado> DoConjunto(Banco& banco, const QString& codCadastro, const QString& nomeCliente);
QList<ChequeGravado> DoNumero(Banco& banco, const QString& codCadastro);
std::optional<ClienteCheque> ClienteDoCheque(Banco& banco, const QString& codigo, const QString& nome);
bool Exclui(Banco& banco, const ChequeGravado& mostrado, bool permanente, const QString& funcionario);

} // namespace CadastroCheque

} // namespace accounts
