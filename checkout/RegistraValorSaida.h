#pragma once
// RegistraValorSaida ("Saída de conserto da oficina,registre o valor."): the
// checkout of a repaired device. It shows the order handed over by the exit
// window (its number, internal key and customer), takes the discount, the
// amount paid and the payment form with its instalments, or a debt paid
// later, registers the exit (RegistroCaixa, one transaction) and prints the
// exit sheet.
//
// The window registers the order it holds, by its own keys; a second
// hand-over while it is open loads the new order. With no order loaded
// "&Registra" and "&Imprimir" are disabled.
//
// A change of the paid or discount box recomputes the others (a box set to
// the text it holds raises nothing, so the chain ends) and the instalment
// table, which takes only what is not paid now; a text that names no form
// clears it. Less paid than is due with neither instalments nor a debt paid
// later: the clerk says what becomes of the rest (a discount granted, or a
// debt of the customer: the pay-later box is ticked and the clerk chooses
// its due date before registering); RegistroCaixa refuses a registration
// that leaves it unsaid. The order's settled titles (a deposit) count as
// received before; a guarantee return charges only what lies beyond its
// earlier booking. The buttons
// LocalizaCliente and LocalizaOs have no action. The rules and statements
// live in RegistroCaixa and FormasPagamento.

#include "nucleo/Sessao.h"
#include "checkout/FormasPagamento.h"
#include "checkout/RegistroCaixa.h"
#include "janelas/JanelaBase.h"
#include "shell/Acoes.h"

#include <optional>
#include "checkout/EspacoNomes.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace checkout {

class RegistraValorSaida : public JanelaBase {
    Q_OBJECT
public:
    explicit RegistraValorSaida(Sessao& sessao);
    ~RegistraValorSaida() override;

    // The order handed over: loaded (again) and shown.
    void Recebe(const Entregas::OsParaCaixa& os);
    // The buttons' commands (the re-identification runs Registra again).
    void Registra();
    void Imprimir();
    void Sair();
    // A choice in the payment-form list (also a typed text equal to a name).
    void CForma_Click();
    // The pay-later check box.
    void OptPagar_Click();

    const std::optional<OrdemCaixa>& Ordem() const { return ordem_; }
    int QuantidadeParcelas = 0;
    int PagamentoCheque = 0;

    // CodFabrica: the maker's order number (O.S/Fábrica).
    enum Caixas : int {
        NumeroOs, CpfCnpj, Nome, Endereco, NCasa, Bairro, Cidade, Telefone, Celular, Modelo, Total, Pago, Troco,
        CodFabrica, DataEntrada, DataSaida, CodCliente, Desconto
    };
    QLineEdit* Txt[18] = {};
    enum Aparelhos : int { Tipo, Marca };
    QComboBox* Ctxt[2] = {};
    QComboBox* CForma = nullptr;
    // The instalments' values, then their due dates.
    enum Parcelas : int { Valor1, Valor2, Valor3, Valor4, Vencimento1, Vencimento2, Vencimento3, Vencimento4 };
    QLineEdit* Text6[8] = {};
    QDateEdit* DtData = nullptr;
    QCheckBox* OptPagar = nullptr;
    QCheckBox* OptGarantia = nullptr;
    QLabel* LblRecebido = nullptr; // the order's settled titles, when any
    struct Botoes {
        enum : int { Registra = 8, Imprimir, Sair, LocalizaCliente, LocalizaOs };
    };
    QPushButton* Botao[13] = {};

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void MontaJanela();
    // The window by areas, in the order the controls are made.
    void MontaCaixas(QList<QLabel*>& etiquetas);
    void MontaFormaPagamento();
    void MontaBotoes();
    void MontaDisposicao(const QList<QLabel*>& etiquetas);
    void LimpaCampos();
    void MostraOs();
    void CarregaOrdem(qint64 codOs, qint64 codOsAut);
    void Txt_Change(int Index);
    void Txt_LostFocus(int Index);
    void PoeTexto(int indice, const QString& texto);
    void RegistraValor();
    // The instalment table of the chosen form for what is not paid now.
    void AtualizaParcelas();
    // No form chosen: no table.
    void LimpaParcelas();
    // The order's settled titles; what is due net of them.
    Centavos RecebidoAntes() const;
    Centavos Devido() const;
    // What is due less what was received before: below zero when a
    // deposit was more than the bill.
    Centavos AReceber(Centavos total, Centavos desconto) const;
    // Asks what becomes of a rest that no instalment or debt covers; false
    // when the clerk cancels.
    bool PerguntaRestante();
    void OfereceCheque();
    void ImprimeSaida();
    PedidoRegistro MontaPedido() const;

    std::optional<OrdemCaixa> ordem_;
    QList<Parcela> parcelas_;
    PedidoRegistro::Restante restante_ = PedidoRegistro::Restante::NaoDito;
    QString valorPago_ = QStringLiteral("0,00");
    QString valorDesconto_ = QStringLiteral("0,00");
};

// Registers the checkout's commands: the hand-over of an approved order and
// the "RegistraValorSaida" resumption of the re-identification.
void RegistraComandosCaixa(Sessao& sessao);

} // namespace checkout
