#pragma once
// The service order as the intake reads and writes it: the row of
// OrdemServico and its reported defects (SintomaOS), the one-transaction save
// of an intake (new customer, counters, order row and defect rows, all or
// nothing), the soft and the physical delete, the duplicate-number warning
// and the pick-up request (a VisitaTecnico row). No widgets: the intake
// window hands over its boxes as CamposOs and shows what comes back.
//
// An order is addressed by its CodOSAut (the row's own key); its child rows
// by the exact pair (CodOs, NomeCliente), with bound values, so a name with
// an apostrophe or a '%' finds its own rows and no others.

#include "janelas/AlteraConferindo.h"
#include "nucleo/Banco.h"
#include "nucleo/Valores.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <stdexcept>
#include "orders/EspacoNomes.h"

namespace orders {

// One line of the reported-defect list: the catalogue code and the text.
struct DefeitoOs {
    QString codigo, texto;
    bool operator==(const DefeitoOs&) const = default;
};

// The intake's boxes as the user sees them: CPF/CNPJ and phones masked or
// bare, dates "dd/MM/yyyy", money as typed.
struct CamposOs {
    QString codOs, codFabrica;
    bool fabrica = false;
    QString codCliente, nomeCliente, cpfCnpj, endereco, ncasa, bairro, cidade, telefone, celular;
    QString tipo;
    bool tipoPorcentagem = false;
    QString valorPorcentagem, marca, modelo, numeroSerie, certificado, notaFiscal, dataNota, revendedor,
        estadoAparelho, acessorio, sintoma, observacao, armazenado, corProduto;
    QString dataEntrada, dataSaida;
    QList<DefeitoOs> defeitos;
};

// A stored order: its key, the columns the intake reads (by name, as
// stored) and what showing it needs.
struct OrdemLida {
    qint64 codOsAut = 0;
    QHash<QString, QVariant> valores;

    QVariant Valor(const QString& coluna) const { return valores.value(coluna); }
    QString Texto(const QString& coluna) const { return valores.value(coluna).toString(); }
    qint64 CodOs() const { return valores.value(QStringLiteral("CodOs")).toLongLong(); }
    // The order has left the shop (Saida yes; a Null counts as yes).
    bool Finalizada() const;
};

// Another workstation changed a box this one is about to overwrite: nothing
// was written (the shared ErroRegistroAlterado, under the orders' name).
using RegistroAlteradoFora = ErroRegistroAlterado;

namespace OrdemServicoDados {

// Columns of OrdemServico the intake reads.
const QStringList& ColunasLidas();

// The boxes showing a stored order (masks, dates; a Null commission shows
// "0,00"). The defect list is read apart (Defeitos).
CamposOs CamposDe(const OrdemLida& ordem);

// The order with this key, deleted or not; nullopt when it does not exist.
std::optional<OrdemLida> Le(Banco& banco, qint64 codOsAut);
// The order handed over by number and key, only when not soft-deleted.
std::optional<OrdemLida> LeEntregue(Banco& banco, qint64 codOs, qint64 codOsAut);
// Its reported defects, by CodDef.
QList<DefeitoOs> Defeitos(Banco& banco, qint64 codOs);

// Orders not soft-deleted; every order.
int ContaAtivas(Banco& banco);
int ContaTodas(Banco& banco);
// The order before this one in number order among those not deleted, else
// the one after; nullopt when none is left.
std::optional<qint64> Vizinha(Banco& banco, qint64 codOs, qint64 codOsAut);

// "code-name-type" of the first order with this number (deleted ones too),
// or empty text when the number is free or not a number.
QString NumeroExistente(Banco& banco, const QString& numero);

// "C,B,A,": each defect text followed by a comma, the last line first.
QString SintomaDaLista(const QList<DefeitoOs>& defeitos);

// What the save needs besides the boxes.
struct OpcoesGravacao {
    bool ativaOs = false;         // number from the company counter
    bool ativaOsFabrica = false;  // factory number from the factory counter
    bool ativaDef = false;        // the defect list is kept
    bool clienteNovo = false;     // register the customer of the boxes
    bool retornoGarantia = false; // new order of a guarantee return
    // With a factory number taken for a new order: the answer to "copy it
    // into the order number?" (asked before the save with the proposal).
    bool copiaFabrica = false;
    QString usuario;              // OsAlterado
    QDate hoje;
    // The complete card's differences: the new customer's name is stored
    // without apostrophes, and columns of its own (delivery day and time,
    // photos, contact...) are written with the row, over the intake's own.
    bool clienteSemApostrofo = false;
    QHash<QString, QVariant> colunasProprias;
    // The amount to pay the clerk let leave without charge (the question of
    // orders/CobrancaSaida.h); an exit date saved on an order with another
    // amount to pay is refused (CobrancaSaida::SaidaSemPagamento).
    std::optional<Centavos> semCobranca;
};

struct ResultadoGravacao {
    qint64 codOsAut = 0;
    qint64 codOs = 0;
    QString codFabrica;
    QString codCliente; // the new customer's code, when one was registered
    bool clienteCriado = false;
};

// Saves the intake in one write transaction. <mostrada> is the stored order
// as it was shown (nullptr: a new order). For a shown order only the boxes
// the user changed are written, each checked against the shown value; when
// another workstation changed one, RegistroAlteradoFora is thrown and
// nothing is written. An exit date on an order with an amount to pay that
// the clerk did not let go throws CobrancaSaida::SaidaSemPagamento. Other
// failures throw ErroBanco; nothing is written then either.
ResultadoGravacao Grava(Banco& banco, const CamposOs& campos, const OrdemLida* mostrada,
                        const OpcoesGravacao& opcoes);
// The same inside the caller's write transaction (not confirmed here): the
// complete card chains the bench's save after it, then keeps the exit's
// charge rule itself (CobrancaSaida::Confere) on the row as it ends.
ResultadoGravacao Grava(Transacao& t, const CamposOs& campos, const OrdemLida* mostrada,
                        const OpcoesGravacao& opcoes);

// The stored order as the intake reads it, from a row read in full.
OrdemLida OrdemDe(qint64 codOsAut, const std::function<QVariant(const QString&)>& coluna);

// The factory number a save would take now (shown in the question before
// the save; the save takes the counter again).
qint64 PropostaFabrica(Banco& banco);

// Both deletes keep the order's money: an order with a booking in the
// movement, a settled title, a title with money received or a cheque is
// refused (ErroRegra naming what hangs on it, nothing written); its open
// titles with nothing received go with it, in the delete's transaction.
//
// Marks the order deleted, with who did it.
void ExcluiLogico(Banco& banco, qint64 codOsAut, const QString& usuario);
// Removes the order with its applied parts, reported defects and executed
// services in one transaction; the parts are not put back into stock.
void ExcluiFisico(Banco& banco, qint64 codOsAut);

} // namespace OrdemServicoDados

} // namespace orders
