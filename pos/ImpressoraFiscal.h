#pragma once
// The fiscal printer behind one small interface: opening a coupon, selling
// an item, closing the coupon and reading the status of the printer's last
// reply. Each call returns the printer library's 16-bit code (1 = done,
// 0 = no communication, negative = the library's errors), which the caller
// (RetornoFiscal). The printer's own protocol lies outside this
// program: a shop gets the null printer (every call answers 0) until a driver
// is configured; the simulated printer answers what a test or a
// demonstration scripts.
//
// ChecaStatusImpressora turns a code and the status bytes into the one
// message the operator sees (or none), without showing it; MostraStatusImpressora
// shows it with the title given.
//
//   ImpressoraFiscal& i = ImpressoraFiscalAtual();
//   RetornoFiscal = i.AbreCupom(cpfCnpj);
//   ... VendeItem per item ... RetornoFiscal = i.FechaCupom(forma, valor);
//   MostraStatusImpressora(i, RetornoFiscal, "", "", "Emissão de Cupom Fiscal");

#include "platform/Servicos.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include "pos/EspacoNomes.h"

namespace pos {

// One item of a fiscal coupon.
struct ItemCupom {
    QString codigo, descricao, aliquota, quantidade, valorUnitario, desconto;
};

class ImpressoraFiscal {
public:
    virtual ~ImpressoraFiscal() = default;
    virtual int16_t AbreCupom(const QString& cpfCnpj) = 0;
    virtual int16_t VendeItem(const ItemCupom& item) = 0;
    virtual int16_t FechaCupom(const QString& formaPagamento, const QString& valorPago) = 0;
    // The acknowledgement (6 accepted, 21 refused) and the two status bytes
    // of the printer's last reply.
    virtual int16_t RetornoImpressora(int16_t& ack, int16_t& st1, int16_t& st2) = 0;
};

// No printer configured: every call is a communication error (0).
class ImpressoraFiscalNula : public ImpressoraFiscal {
public:
    int16_t AbreCupom(const QString&) override { return 0; }
    int16_t VendeItem(const ItemCupom&) override { return 0; }
    int16_t FechaCupom(const QString&, const QString&) override { return 0; }
    int16_t RetornoImpressora(int16_t& ack, int16_t& st1, int16_t& st2) override;
};

// A printer that answers what it is told. By default every call returns 1
// and the status is 6, 0, 0. Codes queued in <codigos> are returned by the
// next calls, one each (then 1 again). Opening a coupon while one is open
// sets bit 1 of ST1 ("Cupom fiscal aberto"). The calls made are kept.
class ImpressoraFiscalSimulada : public ImpressoraFiscal {
public:
    QList<int16_t> codigos;
    int16_t ack = 6, st1 = 0, st2 = 0;
    QList<QString> chamadas; // "AbreCupom", "VendeItem <codigo>", "FechaCupom <forma>", "RetornoImpressora"
    bool cupomAberto = false;

    int16_t AbreCupom(const QString& cpfCnpj) override;
    int16_t VendeItem(const ItemCupom& item) override;
    int16_t FechaCupom(const QString& formaPagamento, const QString& valorPago) override;
    int16_t RetornoImpressora(int16_t& ack, int16_t& st1, int16_t& st2) override;

private:
    int16_t Proximo();
};

// The printer the till uses (the null printer until another is installed).
ImpressoraFiscal& ImpressoraFiscalAtual();
void InstalaImpressoraFiscal(std::unique_ptr<ImpressoraFiscal> impressora);

// The message for the operator; lines are separated as the printer library's
// texts are (carriage return, or carriage return and line feed).
struct StatusImpressora {
    QString texto;
    Icone icone = Icone::Informacao;
};

// <codigo> is RetornoFiscal; the status is read from <impressora> only when
// the code is 1. Nothing to show: no value.
std::optional<StatusImpressora> ChecaStatusImpressora(ImpressoraFiscal& impressora, int16_t codigo,
                                                      const QString& rotulo, const QString& valor);
// The status bytes written as the printer library writes them: " 6, 0, 0".
QString TextoStatus(int16_t ack, int16_t st1, int16_t st2);
// Shows the message (line breaks made visible) with <titulo>.
void MostraStatusImpressora(ImpressoraFiscal& impressora, int16_t codigo, const QString& rotulo,
                            const QString& valor, const QString& titulo);

// The fiscal coupon of a sale on <impressora>: the coupon opened, each item
// sold, the coupon closed; then the printer's status for the last call's
// code, titled "Emissão de Cupom Fiscal" (no message when all is well). The
// last call's code is returned.
int16_t EmiteCupomFiscal(ImpressoraFiscal& impressora, const QString& cpfCnpj, const QList<ItemCupom>& itens,
                         const QString& formaPagamento, const QString& valorPago);

// The printer the settings file names: [Fiscal] Impressora "Simulada" installs
// the simulated printer (demonstrations and tests); anything else, or no
// key, the null printer.
void ConfiguraImpressoraFiscal(const QString& arquivoIni);

} // namespace pos
