#pragma once
// MovimentoConta: what the accounts window does with a picked row and with a
// new account, without widgets.
//
//  - ContaEscolhida is the pick: the list it came from, the table row
//    (rowid) and the row's cells, stored values and shown texts. A refill of
//    the grid forgets it; every command refuses without one.
//  - DetalheConta: the labelled lines of the detail list; PainelConta: what
//    the settle and date-change panels show.
//  - ConfereQuitacao: what a payment does to the picked instalment: a
//    payment below it settles the part paid and leaves the rest owed (an
//    open row of its own, the same label and due date), one above it
//    settles it and the excess is the change given (ValorTroco; a payable
//    has no change and refuses it); nothing, or less, is refused.
//  - QuitaConta settles the picked row, AlteraVencimento moves its due date:
//    one row, by its rowid, in one write transaction, each written column
//    checked to still hold what the grid showed (AlteraConferindo): a row
//    changed or deleted by another workstation since the list was filled is
//    not written (ErroRegistroAlterado / ErroBanco "Registro não
//    encontrado").
//  - ExcluiConta deletes the picked row, by its rowid, and nothing else; a
//    settled row is never deleted (its receipt stays with its title).
//  - NovaConta: the new-account frame's inputs, its two amounts read from
//    their boxes by the window; ConfereNovaConta checks them (the frame's
//    messages, then the amounts and whole numbers: instalments at least 1,
//    days at least 0, the down payment below the total), GravaNovaConta
//    writes its instalments in one write transaction: they cover the total
//    less the down payment, which every row stores.
//  - Fornecedores: the supplier list of the name combo; NomeDoCliente: the
//    name of a receivable's customer typed by code.

#include "accounts/ListasConta.h"
#include "accounts/RegistrosConta.h"
#include "nucleo/Banco.h"
#include "printing/ImprimeFicha.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include "accounts/EspacoNomes.h"

namespace accounts {

struct ContaEscolhida {
    TipoLista lista = TipoLista::Receber;
    qint64 rowid = 0;
    std::array<QVariant, ListasConta::TotalColunas> valores; // stored (Null for an empty column)
    std::array<QString, ListasConta::TotalColunas> textos;   // as shown
    bool Quitada() const { return EhSim(valores[16]); }
};

// The pick of row <linha> of the model; nullopt outside its rows.
std::optional<ContaEscolhida> EscolheConta(const ModeloContas& modelo, int linha);

// One line of the detail list: its text and its picture number.
struct LinhaDetalhe {
    QString texto;
    int figura = 0;
};
QList<LinhaDetalhe> DetalheConta(const ContaEscolhida& c, bool modoReceber);

// The settle panel (Text2 0..6, Combo2, DtR) and the date panel (Text2 7).
struct PainelConta {
    QString codigo;     // Text2(0): column 6
    QString clienteTit; // Text2(1): column 18 " - " column 0
    QString parcela;    // Text2(2)
    QString valor;      // Text2(3)
    QString vencimento; // Text2(4), also Text2(7)
    QString forma;      // Combo2
    QString valorPago;  // Text2(5): the received value, or the instalment
    QDate pagoDia;      // DtR: the payment date, or today
    QString observacao; // Text2(6)
};
PainelConta MostraPagamento(const ContaEscolhida& c, const QDate& hoje);

// The payment typed into the settle panel.
struct PagamentoConta {
    DinheiroGravado valorPago; // the amount received, stored as typed
    QString forma;     // "Não Informado" when empty
    QDate data;        // invalid: stored empty
    QString observacao;
};
// Settling a settled instalment writes nothing: it says so.
inline const QString TextoJaQuitada = QStringLiteral("Esta parcela já está quitada.");
inline const QString TextoQuitadaNaoExclui =
    QStringLiteral("Esta parcela já está quitada, não pode ser excluída.");
inline const QString TextoSemValor = QStringLiteral("Coloque o valor recebido");

// A settlement or deletion the rules refuse; its text is the message shown.
class ErroQuitacao : public ErroBanco {
public:
    explicit ErroQuitacao(const QString& texto) : ErroBanco(texto) {}
};
// A settlement or deletion refused because another workstation got to the
// row first (settled it, in part or whole, or deleted it): its text says what
// happened there, and the window reads the list again.
class ErroContaMudou : public ErroQuitacao {
public:
    explicit ErroContaMudou(const QString& texto) : ErroQuitacao(texto) {}
};
// The instalment the list showed open, paid in part at another workstation:
// what was paid there and the rest, which stays owed in a row of its own.
QString TextoPagaEmParte(Centavos pago, Centavos resto);
inline const QString TextoContaExcluida =
    QStringLiteral("Esta parcela foi excluída em outro computador. A lista foi atualizada.");
// What the list says of its row deleted at another workstation: a cheque is
// no instalment, and is told as the cheque register tells it.
QString TextoExcluidaEmOutro(TipoLista lista);

// What a payment of <pago> does to an instalment of <parcela>.
struct Quitacao {
    std::optional<QString> recusa; // refused: nothing is written
    Centavos resto;                // still owed after it (an open row)
    Centavos troco;                // change given
};
Quitacao ConfereQuitacao(TipoLista lista, Centavos parcela, Centavos pago);
// The same for the picked row.
Quitacao ConfereQuitacao(const ContaEscolhida& c, Centavos pago);
// The question before a payment below the instalment, naming the rest.
QString PerguntaResto(Centavos resto);
// What the clerk is told after a payment above the instalment: the change
// to give back (stored with the row, printed on its receipt).
QString TextoTroco(Centavos troco);

// Throws ErroBanco(TextoJaQuitada) when the row is settled already (by this
// window or another workstation), ErroContaMudou when another workstation
// paid part of it (TextoPagaEmParte) or deleted it (TextoContaExcluida)
// since the list was read, ErroQuitacao when ConfereQuitacao refuses
// the payment. A payment below the instalment: the row settled with the
// part paid as its ValorParcela and a new open row for the rest, in the
// same transaction.
void QuitaConta(Banco& banco, const ContaEscolhida& c, const PagamentoConta& p);
void AlteraVencimento(Banco& banco, const ContaEscolhida& c, const QDate& novaData);
// Returns the rows deleted: 1, or 0 when the row was already gone. Throws
// ErroQuitacao(TextoQuitadaNaoExclui) for a settled row.
int ExcluiConta(Banco& banco, const ContaEscolhida& c);
// Whether the picked row is settled as stored now (another workstation may
// have settled it since the list was read); nullopt when it is gone.
std::optional<bool> QuitadaAgora(Banco& banco, const ContaEscolhida& c);

// The receipt of the picked row with the panel's payment.
ValoresRecibo ReciboConta(const ContaEscolhida& c, const QDate& pagoDia, const QString& forma,
                          const QString& valorPago, const QString& observacao);

struct NovaConta {
    bool receber = true;
    QDate compra;
    QString codigo;    // Txt(0)
    QString nome;      // CBCliFor
    QString tipoConta; // CbConta
    QString referente; // Txt(1)
    QString documento; // Txt(2)
    QString dias;      // Txt(3)
    std::optional<Centavos> total; // Txt(4): none while its box is empty
    QString parcelas;  // Txt(5)
    Centavos entrada;  // Txt(6): 0 while its box is empty; paid now
    QString usuario;
    QDate hoje;
};

// A refusal of the frame: the message and the box that takes the focus
// (-1 the name combo, else the index of Txt).
struct RecusaNovaConta {
    QString mensagem;
    int caixa = -1;
};
// Checks the frame in its order (an amount below zero or above the largest
// is refused naming its box).
std::optional<RecusaNovaConta> ConfereNovaConta(const NovaConta& n);
// Writes the instalments (after ConfereNovaConta passed); returns how many.
int GravaNovaConta(Banco& banco, const NovaConta& n);

// Suppliers with a name, by name: code and name.
QList<QPair<qint64, QString>> Fornecedores(Banco& banco);

// The name of the customer with code <codigo> (not deleted); none when no
// customer has it.
std::optional<QString> NomeDoCliente(Banco& banco, const QString& codigo);

} // namespace accounts
