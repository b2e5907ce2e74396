// The checkout window: the hand-over (a second one reloads), the money
// boxes, the payment-form table, the right tested before anything is
// written, the underpayment question, the registration and the cheque
// hand-over after it.

#include "accounts/RegistrosConta.h"
#include "checkout/RegistraValorSaida.h"
#include "checkout/RegistroCaixa.h"
#include "checkout/tests/BancoCaixa.h"
#include "janelas/Mensagens.h"
#include "nucleo/ConfereDocumentos.h"
#include "nucleo/Ini.h"
#include "platform/Janelas.h"
#include "platform/saida/testes/ServicosSaidaTeste.h"
#include "shell/Avisos.h"
#include "checkout/ConsultaMovimento.h"
#include "checkout/JanelaMovimento.h"

#include <QApplication>
#include <QDateEdit>

#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include "checkout/EspacoNomes.h"

namespace checkout {

namespace {

class RegistraValorSaidaTeste : public BancoCaixa {
protected:
    void SetUp() override
    {
        BancoCaixa::SetUp();
        RegistraComandosCaixa(sessao);
    }

    RegistraValorSaida* Abre(qint64 codOs, qint64 codOsAut, const QString& nome)
    {
        EXPECT_TRUE(Acoes::Envia(Acoes::RegistraValorSaida, Entregas::OsParaCaixa{codOs, codOsAut, nome}));
        return SeCarregada<RegistraValorSaida>();
    }

    static QString T(RegistraValorSaida* j, int i) { return j->Txt[i]->text(); }

    // A money box typed over, as the clerk does after Tab selects it.
    static void DigitaNaCaixa(QLineEdit* caixa, const QString& texto)
    {
        caixa->setFocus();
        caixa->selectAll();
        Tecla(caixa, texto);
    }

    // The exit sheet of the order shown, printed and read back.
    QStringList Ficha(RegistraValorSaida* j)
    {
        ServicosSaidaTeste saida;
        for (const auto& [chave, valor] : {std::pair{"AutoImpressora", "0"}, {"ImprimePadrao", "True"},
                                           {"NOsSaida", "1"}, {"AutoLinha", "0"}})
            GravaIni(QStringLiteral("Impressao"), QString::fromLatin1(chave), QString::fromLatin1(valor), ArquivoIni());
        j->Botao[RegistraValorSaida::Botoes::Imprimir]->click();
        return saida.documentos.empty() ? QStringList() : saida.documentos.front()->Textos();
    }

    // The cash in the till of the day's movement ("Valor de dinheiro no caixa").
    Centavos DinheiroNoCaixa()
    {
        FiltroMovimento f;
        f.modo = ModoMovimento::MaisSimples;
        f.de = f.ate = QDate(2026, 12, 14);
        return ConsultaMovimento::Totais(banco, f).caixa[1];
    }

    // The question of the rest, as the clerk reads it.
    QString PerguntaDoResto(const char* resto) const
    {
        return QStringLiteral("Falta pagar %1.\r\nSim: o restante fica como dívida do cliente (contas a receber).\r\n"
                              "Não: o restante é dado como desconto, concedido por %2.\r\nCancelar: nada é registrado.")
            .arg(QString::fromLatin1(resto), sessao.usuario.nome);
    }
};

// Paid now and instalments: "30/60/90 DIAS" with 100,00 paid of 349,25 splits
// the 249,25 not paid now; the stored titles, the movement, the cash in the
// till and the printed exit sheet say the same amounts.
TEST_F(RegistraValorSaidaTeste, InstalmentsCoverOnlyWhatIsNotPaidNow)
{
    const qint64 a = NovaOrdem(601, QStringLiteral("ANA"), {{"ValorPagar", "349,25"}});
    auto* j = Abre(601, a, QStringLiteral("ANA"));
    DigitaNaCaixa(j->CForma->lineEdit(), QStringLiteral("30/60/90 DIAS"));
    ASSERT_EQ(j->CForma->currentText(), QStringLiteral("30/60/90 DIAS"));
    EXPECT_EQ(j->Text6[RegistraValorSaida::Parcelas::Valor1]->text(), QStringLiteral("116,43"));
    DigitaNaCaixa(j->Txt[RegistraValorSaida::Caixas::Pago], QStringLiteral("100"));
    EXPECT_EQ(j->QuantidadeParcelas, 3);
    using P = RegistraValorSaida::Parcelas;
    const QStringList parcelas{j->Text6[P::Valor1]->text(), j->Text6[P::Valor2]->text(), j->Text6[P::Valor3]->text()};
    EXPECT_EQ(parcelas, (QStringList{"83,09", "83,08", "83,08"}));
    // "Valor pago é menor que o valor total,quer continuar ?" Sim: the
    // instalments take the rest, nothing more is asked.
    servicos.respostas = {Resposta::Sim};
    j->Botao[RegistraValorSaida::Botoes::Registra]->click();
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Valor pago é menor que o valor total,quer continuar ?")});
    ASSERT_EQ(Coluna(a, QStringLiteral("Saida")).toInt(), -1);
    // Each title carries the account's total and what was paid at the
    // counter as its down payment: the instalments are the rest.
    EXPECT_EQ(Gravadas("ContasReceber", {"NumeroParcela", "ValorParcela", "ValorTotal", "ValorEntrada"},
                       "CodVenda = '601'"),
              Juntas({"NumeroParcela=1 de 3", "ValorParcela=83,09", "ValorTotal=349,25", "ValorEntrada=100,00",
                      "NumeroParcela=2 de 3", "ValorParcela=83,08", "ValorTotal=349,25", "ValorEntrada=100,00",
                      "NumeroParcela=3 de 3", "ValorParcela=83,08", "ValorTotal=349,25", "ValorEntrada=100,00"}));
    EXPECT_EQ(Gravadas("Movimento", {"ValorTotal", "ValorDesconto", "ValorPago", "ValorDiferenca"},
                       "CodVenda = '601'"),
              Juntas({"ValorTotal=349,25", "ValorDesconto=0,00", "ValorPago=100,00", "ValorDiferenca=0,00"}));
    EXPECT_EQ(DinheiroNoCaixa(), Centavos(10000));
    const QStringList ficha = Ficha(j);
    for (const char* linha : {"Valor Total: 349,25", "Valor pago: 100,00",
                              "Parcela: 1 de 3  Valor parcela: 83,09  Data vencimento: 14/01/2027",
                              "Parcela: 3 de 3  Valor parcela: 83,08  Data vencimento: 14/03/2027"})
        EXPECT_TRUE(ficha.contains(QString::fromUtf8(linha))) << linha;
}

// Pay later with a discount: the debt is the total less the discount less
// what was paid now (280,60 - 0,60 - 80,00 = 200,00), and the sheet says so.
TEST_F(RegistraValorSaidaTeste, PayLaterTakesTheDiscountOff)
{
    const qint64 a = NovaOrdem(59, QStringLiteral("ANA"), {{"ValorPagar", "280,60"}});
    auto* j = Abre(59, a, QStringLiteral("ANA"));
    DigitaNaCaixa(j->Txt[RegistraValorSaida::Caixas::Desconto], QStringLiteral("0,60"));
    DigitaNaCaixa(j->Txt[RegistraValorSaida::Caixas::Pago], QStringLiteral("80"));
    j->OptPagar->setFocus();
    platform::Aperta(j->OptPagar, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    ASSERT_TRUE(j->OptPagar->isChecked());
    servicos.respostas = {Resposta::Sim};
    j->Botao[RegistraValorSaida::Botoes::Registra]->click();
    ASSERT_EQ(Coluna(a, QStringLiteral("Saida")).toInt(), -1);
    EXPECT_EQ(Gravadas("ContasReceber", {"ValorParcela", "ValorTotal", "Pendurado"}, "CodVenda = '59'"),
              Juntas({"ValorParcela=200,00", "ValorTotal=280,00", "Pendurado=-1"}));
    EXPECT_EQ(Gravadas("OrdemServico", {"ValorPago", "ValorDesconto"}, "CodOsAut = ?", {a}),
              Juntas({"ValorPago=80,00", "ValorDesconto=0,60"}));
    const QStringList ficha = Ficha(j);
    for (const char* linha : {"Valor Desc: 0,60", "Valor pago: 80,00",
                              "Parcela: 1 de 1  Valor parcela: 200,00  Data vencimento: 14/12/2026"})
        EXPECT_TRUE(ficha.contains(QString::fromUtf8(linha))) << linha;
}

// Cash short of what is due: the clerk says what becomes of the rest. Sim:
// a debt of the customer (a receivable of the rest, due on the day the clerk
// then chooses in "Data escolhida:"); Não: a discount granted, stored as the
// order's and the movement's discount with the clerk who registered;
// Cancelar: nothing. The data class refuses a rest nobody spoke of.
TEST_F(RegistraValorSaidaTeste, AShortfallBecomesADebtOrAGrantedDiscount)
{
    struct Caso {
        qint64 os;
        Resposta resposta;
        const char* contas;   // the receivables stored (empty: none)
        const char* desconto; // the discount stored
        bool sai;
    };
    const Caso casos[] = {
        {98, Resposta::Nao, "", "110,00", true},
        {99, Resposta::Cancelar, "", "", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.os);
        const qint64 a = NovaOrdem(c.os, QStringLiteral("ANA"), {{"ValorPagar", "310,00"}});
        auto* j = Abre(c.os, a, QStringLiteral("ANA"));
        DigitaNaCaixa(j->CForma->lineEdit(), QStringLiteral("DINHEIRO-VISTA"));
        DigitaNaCaixa(j->Txt[RegistraValorSaida::Caixas::Pago], QStringLiteral("200"));
        servicos.mensagens.clear();
        servicos.respostas = {Resposta::Sim, c.resposta};
        j->Botao[RegistraValorSaida::Botoes::Registra]->click();
        EXPECT_EQ(Textos(), (QStringList{QStringLiteral("Valor pago é menor que o valor total,quer continuar ?"),
                                         PerguntaDoResto("110,00")}));
        EXPECT_EQ(Coluna(a, QStringLiteral("Saida")).toInt(), c.sai ? -1 : 0);
        const QString numero = QString::number(c.os);
        EXPECT_EQ(Gravadas("ContasReceber", {"ValorParcela"}, "CodVenda = ?", {numero}),
                  Juntas(QString::fromLatin1(c.contas).isEmpty() ? QStringList() : QStringList{c.contas}));
        if (!c.sai) {
            EXPECT_EQ(Conta(QStringLiteral("Movimento"), QStringLiteral("CodVenda = ?"), {numero}), 0);
            continue;
        }
        EXPECT_EQ(Gravadas("Movimento", {"ValorDesconto", "ValorPago", "ValorDiferenca", "Funcionario"},
                           "CodVenda = ?", {numero}),
                  Juntas({QStringLiteral("ValorDesconto=") + QString::fromLatin1(c.desconto), "ValorPago=200,00",
                          "ValorDiferenca=0,00", QStringLiteral("Funcionario=") + sessao.usuario.nome}));
        EXPECT_EQ(Coluna(a, QStringLiteral("ValorDesconto")).toString(), QString::fromLatin1(c.desconto));
        EXPECT_EQ(Coluna(a, QStringLiteral("Pendurado")).toInt(), 0);
        const QStringList ficha = Ficha(j);
        EXPECT_TRUE(ficha.contains(QStringLiteral("Valor Desc: ") + QString::fromLatin1(c.desconto)));
        EXPECT_TRUE(ficha.contains(QStringLiteral("Valor pago: 200,00")));
        Janelas::DescarregaTodas();
        Apaga();
    }
    {
        // Sim: nothing is registered yet; "Pendurar divida." is ticked and
        // the clerk is told to choose the due date, then registers.
        const qint64 a = NovaOrdem(97, QStringLiteral("ANA"), {{"ValorPagar", "310,00"}});
        auto* j = Abre(97, a, QStringLiteral("ANA"));
        DigitaNaCaixa(j->CForma->lineEdit(), QStringLiteral("DINHEIRO-VISTA"));
        DigitaNaCaixa(j->Txt[RegistraValorSaida::Caixas::Pago], QStringLiteral("200"));
        servicos.mensagens.clear();
        servicos.respostas = {Resposta::Sim, Resposta::Sim};
        const QList<int> antes = Escritas();
        j->Botao[RegistraValorSaida::Botoes::Registra]->click();
        EXPECT_EQ(Textos(), (QStringList{QStringLiteral("Valor pago é menor que o valor total,quer continuar ?"),
                                         PerguntaDoResto("110,00"),
                                         QStringLiteral("Escolha em \"Data escolhida:\" o vencimento da dívida de "
                                                        "110,00 e clique em \"Registra\".")}));
        EXPECT_EQ(Escritas(), antes);
        EXPECT_EQ(Coluna(a, QStringLiteral("Saida")).toInt(), 0);
        EXPECT_TRUE(j->OptPagar->isChecked());
        EXPECT_TRUE(j->DtData->isEnabled());
        j->DtData->setSelectedSection(QDateTimeEdit::DaySection);
        Tecla(j->DtData, QStringLiteral("20/01/2027\t"));
        servicos.respostas = {Resposta::Sim};
        j->Botao[RegistraValorSaida::Botoes::Registra]->click();
        ASSERT_EQ(Coluna(a, QStringLiteral("Saida")).toInt(), -1);
        EXPECT_EQ(Gravadas("ContasReceber", {"ValorParcela", "ValorTotal", "ValorEntrada", "DataVencimento", "Pendurado"},
                           "CodVenda = '97'"),
                  Juntas({"ValorParcela=110,00", "ValorTotal=310,00", "ValorEntrada=200,00",
                          "DataVencimento=2027/01/20", "Pendurado=-1"}));
        EXPECT_EQ(Coluna(a, QStringLiteral("Pendurado")).toInt(), -1);
        EXPECT_EQ(Gravadas("Movimento", {"ValorDesconto", "ValorPago"}, "CodVenda = '97'"),
                  Juntas({"ValorDesconto=0,00", "ValorPago=200,00"}));
        Janelas::DescarregaTodas();
    }
    {
        // "Pendurar divida." ticked but everything paid: no debt, and the
        // order is no debtor's.
        const qint64 a = NovaOrdem(96, QStringLiteral("ANA"), {{"ValorPagar", "310,00"}});
        auto* j = Abre(96, a, QStringLiteral("ANA"));
        j->OptPagar->click();
        DigitaNaCaixa(j->Txt[RegistraValorSaida::Caixas::Pago], QStringLiteral("310"));
        j->Botao[RegistraValorSaida::Botoes::Registra]->click();
        ASSERT_EQ(Coluna(a, QStringLiteral("Saida")).toInt(), -1);
        EXPECT_EQ(Conta(QStringLiteral("ContasReceber"), QStringLiteral("CodVenda = '96'")), 0);
        EXPECT_EQ(Coluna(a, QStringLiteral("Pendurado")).toInt(), 0);
        Janelas::DescarregaTodas();
    }
    // The rule in the data class: a rest nobody spoke of, instalments that
    // pass what is owed, a discount above the total: nothing is written.
    const qint64 a = NovaOrdem(100, QStringLiteral("ANA"), {{"ValorPagar", "1.234,56"}});
    const QList<int> antes = Escritas();
    PedidoRegistro p = Pedido(100, a, QStringLiteral("ANA"), QStringLiteral("DINHEIRO-VISTA"));
    p.pago = Centavos(20000);
    EXPECT_THROW(RegistroCaixa::Registra(banco, p), ErroRegraCaixa);
    p = Pedido(100, a, QStringLiteral("ANA"), QStringLiteral("30/60 DIAS"));
    p.pago = Centavos(20000);
    EXPECT_THROW(RegistroCaixa::Registra(banco, p), ErroRegraCaixa);
    p = Pedido(100, a, QStringLiteral("ANA"), QStringLiteral("DINHEIRO-VISTA"));
    p.desconto = Centavos(200000);
    EXPECT_THROW(RegistroCaixa::Registra(banco, p), ErroRegraCaixa);
    EXPECT_EQ(Escritas(), antes);
    EXPECT_EQ(Coluna(a, QStringLiteral("Saida")).toInt(), 0);
}

// A debt hung on an order at its checkout keeps its booking: the movement
// browser's "Simples" listing of the order's code, Excluir, Sim, is refused
// naming the open title, and nothing goes (the booking, the title, the
// delivered order stay; the cash summary keeps the 49,70). A booking with
// nothing hanging on it is still deleted as asked.
TEST_F(RegistraValorSaidaTeste, TheMovementOfAnOrderWithADebtIsNotDeletedWithoutIt)
{
    const qint64 a = NovaOrdem(366, QStringLiteral("ANA"), {{"ValorPagar", "249,70"}});
    auto* j = Abre(366, a, QStringLiteral("ANA"));
    DigitaNaCaixa(j->CForma->lineEdit(), QStringLiteral("DINHEIRO-VISTA"));
    DigitaNaCaixa(j->Txt[RegistraValorSaida::Caixas::Pago], QStringLiteral("49,70"));
    servicos.respostas = {Resposta::Sim, Resposta::Sim};
    j->Botao[RegistraValorSaida::Botoes::Registra]->click();
    j->DtData->setSelectedSection(QDateTimeEdit::DaySection);
    Tecla(j->DtData, QStringLiteral("20/01/2027\t"));
    servicos.respostas = {Resposta::Sim};
    j->Botao[RegistraValorSaida::Botoes::Registra]->click();
    ASSERT_EQ(Coluna(a, QStringLiteral("Saida")).toInt(), -1);
    ASSERT_EQ(Gravadas("ContasReceber", {"ValorParcela", "Quitado"}, "CodVenda = '366'"),
              Juntas({"ValorParcela=200,00", "Quitado=0"}));
    // A second order paid in full in cash.
    const qint64 b = NovaOrdem(367, QStringLiteral("BIA"), {{"ValorPagar", "80,00"}});
    j = Abre(367, b, QStringLiteral("BIA"));
    DigitaNaCaixa(j->CForma->lineEdit(), QStringLiteral("DINHEIRO-VISTA"));
    DigitaNaCaixa(j->Txt[RegistraValorSaida::Caixas::Pago], QStringLiteral("80"));
    j->Botao[RegistraValorSaida::Botoes::Registra]->click();
    ASSERT_EQ(Coluna(b, QStringLiteral("Saida")).toInt(), -1);
    Janelas::DescarregaTodas();

    RegistraComandosMovimento(sessao);
    sessao.Concede(Direito::Movimento);
    auto* m = Janela<JanelaMovimento>(sessao);
    m->Option2_Click(JanelaMovimento::Modos::Simples);
    m->DtDe->setDate(QDate(2026, 12, 14));
    m->DtAte->setDate(QDate(2026, 12, 14));
    m->TxtBusca[JanelaMovimento::Buscas::Codigo]->setText(QStringLiteral("366"));
    m->BuscaCodigo();
    ASSERT_EQ(m->Modelo->rowCount(), 1);
    servicos.mensagens.clear();
    servicos.respostas = {Resposta::Sim};
    m->Excluir();
    EXPECT_EQ(Textos(), (QStringList{QStringLiteral("Serão excluídos todos os itens da grade,deseja excluir ?"),
                                     QStringLiteral("Não é possível excluir o movimento de Conserto 366: há 1 conta(s) "
                                                    "a receber em aberto (200,00). Nada foi excluído.")}));
    EXPECT_EQ(Conta(QStringLiteral("Movimento"), QStringLiteral("CodVenda = '366'")), 1);
    EXPECT_EQ(Conta(QStringLiteral("ContasReceber"), QStringLiteral("CodVenda = '366' AND Quitado = 0")), 1);
    EXPECT_EQ(Coluna(a, QStringLiteral("Saida")).toInt(), -1);
    EXPECT_EQ(DinheiroNoCaixa(), Centavos(4970 + 8000));

    m->TxtBusca[JanelaMovimento::Buscas::Codigo]->setText(QStringLiteral("367"));
    m->BuscaCodigo();
    ASSERT_EQ(m->Modelo->rowCount(), 1);
    servicos.respostas = {Resposta::Sim};
    m->Excluir();
    EXPECT_EQ(Conta(QStringLiteral("Movimento"), QStringLiteral("CodVenda = '367'")), 0);
    EXPECT_EQ(Conta(QStringLiteral("Movimento"), QStringLiteral("CodVenda = '366'")), 1);
}

// "Pendurar divida." ticked: the keyboard is in "Data escolhida" with the
// day selected; "20/01/2027" typed there is the due date stored. A due date
// before the sale's day is refused with a message, and nothing is stored.
TEST_F(RegistraValorSaidaTeste, TheTypedDueDateIsStored)
{
    const qint64 a = NovaOrdem(70, QStringLiteral("ANA"), {{"ValorPagar", "300,00"}});
    auto* j = Abre(70, a, QStringLiteral("ANA"));
    j->show();
    j->activateWindow();
    DigitaNaCaixa(j->Txt[RegistraValorSaida::Caixas::Pago], QStringLiteral("0"));
    j->OptPagar->setFocus();
    platform::Aperta(j->OptPagar, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    ASSERT_TRUE(j->OptPagar->isChecked());
    // Where the keyboard went, with the day selected.
    if (QApplication::focusWidget()) {
        EXPECT_EQ(QApplication::focusWidget(), j->DtData);
    }
    j->DtData->setSelectedSection(QDateTimeEdit::DaySection);
    Tecla(j->DtData, QStringLiteral("20/01/2027\t"));
    EXPECT_EQ(j->DtData->date(), QDate(2027, 1, 20));
    servicos.respostas = {Resposta::Sim};
    j->Botao[RegistraValorSaida::Botoes::Registra]->click();
    EXPECT_EQ(Gravadas("ContasReceber", {"ValorParcela", "DataVencimento", "Pendurado"}, "CodVenda = '70'"),
              Juntas({"ValorParcela=300,00", "DataVencimento=2027/01/20", "Pendurado=-1"}));
}

// A due date before the sale's day is refused with a message that names
// it: nothing is stored, the window stays to mend it.
TEST_F(RegistraValorSaidaTeste, ADueDateBeforeTheSaleIsRefusedWithAMessage)
{
    const qint64 a = NovaOrdem(71, QStringLiteral("ANA"), {{"ValorPagar", "300,00"}});
    auto* j = Abre(71, a, QStringLiteral("ANA"));
    DigitaNaCaixa(j->Txt[RegistraValorSaida::Caixas::Pago], QStringLiteral("0"));
    j->OptPagar->setFocus();
    platform::Aperta(j->OptPagar, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    j->DtData->setSelectedSection(QDateTimeEdit::DaySection);
    Tecla(j->DtData, QStringLiteral("10/12/2026\t"));
    const QList<int> antes = Escritas();
    servicos.respostas = {Resposta::Sim};
    j->Botao[RegistraValorSaida::Botoes::Registra]->click();
    EXPECT_EQ(Textos().last(), RegistroCaixa::VencimentoAntesDaVenda(QDate(2026, 12, 10), QDate(2026, 12, 14)));
    EXPECT_EQ(Escritas(), antes);
    EXPECT_EQ(Coluna(a, QStringLiteral("Saida")).toInt(), 0);
    EXPECT_TRUE(j->Botao[RegistraValorSaida::Botoes::Registra]->isEnabled());
}

TEST_F(RegistraValorSaidaTeste, ASecondHandOverLoadsTheNewOrderAndRegistersIt)
{
    const qint64 a = NovaOrdem(12, QStringLiteral("ANA"));
    const qint64 b = NovaOrdem(13, QStringLiteral("BRUNO"), {{"ValorPagar", "1500"}, {"CpfCnpj", "12345678000195"}});
    auto* j = Abre(12, a, QStringLiteral("ANA"));
    ASSERT_TRUE(j);
    EXPECT_EQ(T(j, 0), QStringLiteral("12"));
    EXPECT_EQ(T(j, 1), QStringLiteral("123-456-789/09"));
    EXPECT_EQ(Abre(13, b, QStringLiteral("BRUNO")), j);
    EXPECT_EQ(T(j, 0), QStringLiteral("13"));
    EXPECT_EQ(T(j, 2), QStringLiteral("BRUNO"));
    EXPECT_EQ(T(j, 1), QStringLiteral("12-345-678-0001/95"));
    EXPECT_EQ(T(j, 10), QStringLiteral("1.500,00"));

    j->Txt[RegistraValorSaida::Caixas::Pago]->setText(QStringLiteral("1.500,00"));
    j->Registra();
    EXPECT_EQ(Coluna(b, QStringLiteral("Saida")).toInt(), -1);
    EXPECT_EQ(Coluna(a, QStringLiteral("Saida")).toInt(), 0);
    EXPECT_EQ(Conta(QStringLiteral("Movimento"), QStringLiteral("CodVenda = '13'")), 1);
    // The window now shows the order as left.
    EXPECT_FALSE(j->Botao[RegistraValorSaida::Botoes::Registra]->isEnabled());
    EXPECT_TRUE(j->Botao[RegistraValorSaida::Botoes::Imprimir]->isEnabled());
    EXPECT_EQ(T(j, 15), QStringLiteral("14/12/2026"));
}

TEST_F(RegistraValorSaidaTeste, MoneyBoxesRecomputeTheChange)
{
    const qint64 a = NovaOrdem(12, QStringLiteral("ANA"), {{"ValorPagar", "150,00"}, {"ValorDesconto", "10,00"}});
    auto* j = Abre(12, a, QStringLiteral("ANA"));
    // A new discount proposes the net amount as paid; the change follows.
    j->Txt[RegistraValorSaida::Caixas::Desconto]->setText(QStringLiteral("5"));
    EXPECT_EQ(T(j, 11), QStringLiteral("145,00"));
    EXPECT_EQ(T(j, 12), QStringLiteral("0,00"));
    j->Txt[RegistraValorSaida::Caixas::Pago]->setText(QStringLiteral("100"));
    // Less than due: no change (the shortfall is asked about on "Registrar").
    EXPECT_EQ(T(j, 12), QStringLiteral("0,00"));
    j->Txt[RegistraValorSaida::Caixas::Desconto]->clear();
    EXPECT_EQ(T(j, 11), QStringLiteral("150,00"));
    EXPECT_EQ(T(j, 17), QStringLiteral("0,00"));
    EXPECT_EQ(T(j, 12), QStringLiteral("0,00"));
}

// The clerk types as at the counter: a payment below what is due never
// shows a negative change, and Tab from "Valor pago" passes the change by;
// a discount above the total is refused naming the discount (not the amount
// paid the window proposed from it), and nothing is written.
TEST_F(RegistraValorSaidaTeste, ChangeIsNeverNegativeAndADiscountAboveTheTotalIsNamed)
{
    const qint64 a = NovaOrdem(12, QStringLiteral("ANA"), {{"ValorPagar", "150,00"}});
    auto* j = Abre(12, a, QStringLiteral("ANA"));
    j->show();
    QApplication::setActiveWindow(j);
    DigitaNaCaixa(j->Txt[RegistraValorSaida::Caixas::Pago], QStringLiteral("100"));
    EXPECT_EQ(T(j, RegistraValorSaida::Caixas::Troco), QStringLiteral("0,00"));
    Tecla(j->Txt[RegistraValorSaida::Caixas::Pago], QStringLiteral("\t"));
    EXPECT_NE(QApplication::focusWidget(), j->Txt[RegistraValorSaida::Caixas::Troco]);
    // Round the whole window: never in the change.
    for (int i = 0; i < 40 && QApplication::focusWidget(); ++i) {
        Tecla(QApplication::focusWidget(), QStringLiteral("\t"));
        EXPECT_NE(QApplication::focusWidget(), j->Txt[RegistraValorSaida::Caixas::Troco]);
    }
    DigitaNaCaixa(j->Txt[RegistraValorSaida::Caixas::Pago], QStringLiteral("200"));
    EXPECT_EQ(T(j, RegistraValorSaida::Caixas::Troco), QStringLiteral("50,00"));

    DigitaNaCaixa(j->Txt[RegistraValorSaida::Caixas::Desconto], QStringLiteral("808,30"));
    EXPECT_EQ(T(j, RegistraValorSaida::Caixas::Pago), QStringLiteral("0,00"));
    EXPECT_EQ(T(j, RegistraValorSaida::Caixas::Troco), QStringLiteral("0,00"));
    const size_t antes = servicos.mensagens.size();
    j->Registra();
    ASSERT_EQ(servicos.mensagens.size(), antes + 1) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Textos().last(), RegistroCaixa::TextoDescontoMaior(Centavos(80830), Centavos(15000)));
    EXPECT_EQ(Textos().last(), QStringLiteral("Desconto: o desconto de 808,30 é maior que o valor total (150,00). "
                                              "Digite um desconto de no máximo 150,00."));
    EXPECT_EQ(QApplication::focusWidget(), j->Txt[RegistraValorSaida::Caixas::Desconto]);
    EXPECT_EQ(Conta(QStringLiteral("Movimento")), 0);
}

// The exit sheet of an order paid by cheques lists each cheque and what is
// still owed.
TEST_F(RegistraValorSaidaTeste, ExitSheetOfAnOrderPaidByChequesListsThem)
{
    const qint64 a = NovaOrdem(12, QStringLiteral("ANA"));
    auto* j = Abre(12, a, QStringLiteral("ANA"));
    j->CForma->setEditText(QStringLiteral("CHEQUE-VISTA"));
    j->Txt[RegistraValorSaida::Caixas::Pago]->setText(QStringLiteral("1.234,56"));
    servicos.respostas = {Resposta::Nao}; // "Você quer cadastrar o cheque agora ?"
    j->Registra();
    ASSERT_TRUE(j->Botao[RegistraValorSaida::Botoes::Imprimir]->isEnabled()) << Textos().join(" | ").toStdString();
    // The cheques of the order, as an older cheque register wrote them
    // beside its payment (loaded whole: the books' check refuses them now).
    {
        Transacao t(banco);
        CargaInteira carga(banco);
        for (const char* numero : {"000101", "000102"})
            Insere(QStringLiteral("CadastroCheque"),
                   {{"CodVenda", "12"}, {"TipoVenda", "Conserto"}, {"NomeCliente", "ANA"}, {"NumeroCheque", numero},
                    {"NomeBanco", "BANCO X"}, {"ValorParcela", "617,28"}, {"DataVencimento", "2027/01/14"},
                    {"Quitado", 0}, {"Excluidos", 0}});
        t.Confirma();
    }
    const QStringList ficha = Ficha(j);
    for (const char* linha : {"Cheque nº: 000101  Banco: BANCO X  Valor: 617,28  Data vencimento: 14/01/2027",
                              "Cheque nº: 000102  Banco: BANCO X  Valor: 617,28  Data vencimento: 14/01/2027",
                              "Falta receber: 1.234,56"})
        EXPECT_TRUE(ficha.contains(QString::fromUtf8(linha))) << linha << "\n" << ficha.join('\n').toStdString();
}

TEST_F(RegistraValorSaidaTeste, PaymentFormFillsTheTableAndTypedNameSelectsIt)
{
    const qint64 a = NovaOrdem(12, QStringLiteral("ANA"));
    auto* j = Abre(12, a, QStringLiteral("ANA"));
    EXPECT_EQ(j->Text6[RegistraValorSaida::Parcelas::Valor1]->text(), QStringLiteral("0,00"));
    EXPECT_EQ(j->Text6[RegistraValorSaida::Parcelas::Vencimento1]->text(), QStringLiteral("00/00/0000"));
    j->CForma->setCurrentIndex(4); // "30/60/90 DIAS"
    j->CForma_Click();
    EXPECT_EQ(j->QuantidadeParcelas, 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(j->Text6[k]->text(), QStringLiteral("411,52"));
    EXPECT_EQ(j->Text6[RegistraValorSaida::Parcelas::Valor4]->text(), QString());
    EXPECT_EQ(j->Text6[RegistraValorSaida::Parcelas::Vencimento1]->text(), QStringLiteral("14/01/2027"));
    EXPECT_EQ(j->Text6[RegistraValorSaida::Parcelas::Vencimento3]->text(), QStringLiteral("14/03/2027"));
    // A typed name selects its form; a text that is no form leaves no
    // table (the last form's instalments are not this one's).
    j->CForma->setEditText(QStringLiteral("30 DIAS"));
    EXPECT_EQ(j->QuantidadeParcelas, 1);
    EXPECT_EQ(j->Text6[RegistraValorSaida::Parcelas::Valor2]->text(), QString());
    j->CForma->setEditText(QStringLiteral("30 dias"));
    EXPECT_EQ(j->QuantidadeParcelas, 0);
    EXPECT_EQ(j->Text6[RegistraValorSaida::Parcelas::Valor1]->text(), QStringLiteral("0,00"));
    EXPECT_EQ(j->Text6[RegistraValorSaida::Parcelas::Vencimento1]->text(), QStringLiteral("00/00/0000"));
    j->CForma->setEditText(QStringLiteral("CHEQUE-VISTA"));
    EXPECT_EQ(j->QuantidadeParcelas, 0);
    EXPECT_EQ(j->PagamentoCheque, 1);
    EXPECT_EQ(j->Text6[RegistraValorSaida::Parcelas::Valor1]->text(), QString());
}

TEST_F(RegistraValorSaidaTeste, RefusedRightOrUnderpaymentDeclinedWritesNothing)
{
    const qint64 a = NovaOrdem(12, QStringLiteral("ANA"));
    Produto(QStringLiteral("501"), QStringLiteral("10"));
    Peca(12, QStringLiteral("ANA"), QStringLiteral("501"), QStringLiteral("1"));
    auto* j = Abre(12, a, QStringLiteral("ANA"));
    const QList<int> antes = Escritas();

    sessao.Concede(Direito::OsSaiAl, false);
    j->Txt[RegistraValorSaida::Caixas::Pago]->setText(QStringLiteral("1.234,56"));
    j->Registra();
    EXPECT_TRUE(Carregada<Negado>());
    EXPECT_EQ(Escritas(), antes);
    EXPECT_EQ(Estoque(QStringLiteral("501")), QStringLiteral("10"));
    EXPECT_EQ(Coluna(a, QStringLiteral("Saida")).toInt(), 0);

    sessao.Concede(Direito::OsSaiAl);
    j->Txt[RegistraValorSaida::Caixas::Pago]->setText(QStringLiteral("100,00"));
    servicos.respostas = {Resposta::Nao};
    j->Registra();
    EXPECT_EQ(servicos.mensagens.back().texto, QStringLiteral("Valor pago é menor que o valor total,quer continuar ?"));
    EXPECT_EQ(Escritas(), antes);
    EXPECT_TRUE(j->Botao[RegistraValorSaida::Botoes::Registra]->isEnabled());
}

// A money box holding what is no amount (a stored total "abc", a pasted
// "NaN") or an amount it does not take is refused at the box, naming its
// field; no row of the registration is written (a total "abc" is not 0,00,
// a paid "1.2.3" is not 123,00).
TEST_F(RegistraValorSaidaTeste, MoneyBoxesThatAreNoAmountAreRefusedByName)
{
    struct Caso {
        int caixa;
        const char* texto;
        const char* campo;
    };
    using Caixas = RegistraValorSaida::Caixas;
    const Caso casos[] = {
        {Caixas::Total, "abc", "Total"},
        {Caixas::Total, "1e308", "Total"},
        {Caixas::Total, "-50,00", "Total"},
        {Caixas::Pago, "abc", "Valor pago"},
        {Caixas::Pago, "NaN", "Valor pago"},
        {Caixas::Pago, "1.2.3", "Valor pago"},
        {Caixas::Desconto, "-50,00", "Desconto"},
        {Caixas::Troco, "abc", "Troco"},
    };
    const qint64 a = NovaOrdem(12, QStringLiteral("ANA"));
    Produto(QStringLiteral("501"), QStringLiteral("10"));
    Peca(12, QStringLiteral("ANA"), QStringLiteral("501"), QStringLiteral("1"));
    auto* j = Abre(12, a, QStringLiteral("ANA"));
    ASSERT_TRUE(j);
    const QList<int> antes = Escritas();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        j->Txt[Caixas::Total]->setText(QStringLiteral("1.234,56"));
        j->Txt[Caixas::Desconto]->setText(QStringLiteral("0,00"));
        j->Txt[Caixas::Pago]->setText(QStringLiteral("1.234,56"));
        j->Txt[Caixas::Troco]->setText(QStringLiteral("0,00"));
        j->Txt[c.caixa]->setText(QString::fromUtf8(c.texto));
        servicos.mensagens.clear();
        servicos.respostas = {Resposta::Sim};
        j->Registra();
        ASSERT_FALSE(servicos.mensagens.empty());
        EXPECT_TRUE(servicos.mensagens.front().texto.startsWith(QString::fromUtf8(c.campo) + QLatin1Char(':')))
            << servicos.mensagens.front().texto.toStdString();
    }
    EXPECT_EQ(Escritas(), antes);
    EXPECT_EQ(Estoque(QStringLiteral("501")), QStringLiteral("10"));
    EXPECT_EQ(Coluna(a, QStringLiteral("Saida")).toInt(), 0);
}

TEST_F(RegistraValorSaidaTeste, PayLaterNeedsTheTaxNumberAndChequeFormsAreHandedOver)
{
    const qint64 a = NovaOrdem(12, QStringLiteral("ANA"), {{"CpfCnpj", QVariant()}});
    auto* j = Abre(12, a, QStringLiteral("ANA"));
    j->CForma->setCurrentIndex(10); // "CHEQUE-PRÉ 30"
    j->CForma_Click();
    j->OptPagar->click();
    EXPECT_EQ(j->CForma->currentText(), QStringLiteral("Pagar depois"));
    EXPECT_FALSE(j->CForma->isEnabled());
    j->Txt[RegistraValorSaida::Caixas::Pago]->setText(QStringLiteral("234,56"));
    j->Registra();
    EXPECT_EQ(servicos.mensagens.back().texto, QStringLiteral("Informe o numero do CPF/CNPJ para continuar."));
    EXPECT_EQ(Conta(QStringLiteral("Movimento")), 0);

    std::optional<Entregas::ChequeDoCaixa> cheque;
    Acoes::Registra(Acoes::ChequeDoCaixa, [&](const Entregas::ChequeDoCaixa& c) { cheque = c; });
    j->Txt[RegistraValorSaida::Caixas::CpfCnpj]->setText(QStringLiteral("12345678909"));
    servicos.respostas = {Resposta::Sim};
    j->Registra();
    // The debt is what was not paid at the counter.
    EXPECT_EQ(Conta(QStringLiteral("ContasReceber"),
                    QStringLiteral("Pendurado <> 0 AND CodVenda = '12' AND ValorParcela = '1.000,00'")),
              1);
    EXPECT_EQ(servicos.mensagens.back().texto, QStringLiteral("Você quer cadastrar o cheque agora ?"));
    ASSERT_TRUE(cheque);
    EXPECT_EQ(cheque->codVenda, QStringLiteral("12"));
    EXPECT_EQ(cheque->codCliente, QStringLiteral("7"));
    EXPECT_EQ(cheque->plano, QStringLiteral("Pagar depois"));
    EXPECT_EQ(FormataDinheiro(cheque->valorTotal), QStringLiteral("1.234,56"));
    EXPECT_EQ(cheque->tipoVenda, QStringLiteral("Conserto"));
}

// Order numbers and till sale numbers are separate counters: the checkout
// replaces the receivables of the order it registers, never those of the
// till's sale with the same number and customer (paid in cash or left to
// pay later alike).
TEST_F(RegistraValorSaidaTeste, TheTillSaleWithTheOrdersNumberKeepsItsInstalments)
{
    for (const qint64 numero : {12, 13}) {
        SCOPED_TRACE(numero);
        const bool pagarDepois = numero == 13;
        // The till's sale <numero> of ANA in two instalments of 100,00, as
        // the payment terms write them.
        QList<ParcelaReceber> venda;
        for (int k = 1; k <= 2; ++k) {
            ParcelaReceber p;
            p.codVenda = QString::number(numero);
            p.codCliente = QStringLiteral("7");
            p.nomeCliente = QStringLiteral("ANA");
            p.valorTotal = DinheiroGravado(Centavos(20000));
            p.valorParcela = DinheiroGravado(Centavos(10000));
            p.numeroParcela = RotuloParcela(k, 2);
            p.dataVencimento = QStringLiteral("2027/01/1%1").arg(k);
            p.tipoVenda = QString::fromLatin1(ContasReceber::TipoVenda);
            p.tipoPagamento = QStringLiteral("30/60 DIAS");
            venda << p;
        }
        ContasReceber::InsereParcelas(banco, venda);

        const qint64 a = NovaOrdem(numero, QStringLiteral("ANA"));
        auto* j = Abre(numero, a, QStringLiteral("ANA"));
        ASSERT_TRUE(j);
        if (pagarDepois)
            j->OptPagar->click();
        // Paid later: nothing taken at the counter, the whole is the debt.
        j->Txt[RegistraValorSaida::Caixas::Pago]->setText(pagarDepois ? QStringLiteral("0,00")
                                                                      : QStringLiteral("1.234,56"));
        // "Valor pago é menor que o valor total,quer continuar ?" Sim.
        servicos.respostas = {Resposta::Nao};
        if (pagarDepois)
            servicos.respostas.push_front(Resposta::Sim);
        j->Registra();
        ASSERT_EQ(Coluna(a, QStringLiteral("Saida")).toInt(), -1);

        const auto daVenda = ContasReceber::DaVenda(banco, QString::number(numero),
                                                    QString::fromLatin1(ContasReceber::TipoVenda), QStringLiteral("ANA"));
        ASSERT_EQ(daVenda.size(), 2);
        for (const ParcelaReceber& p : daVenda)
            EXPECT_EQ(p.valorParcela.Texto(), QStringLiteral("100,00"));
        EXPECT_EQ(ContasReceber::DaVenda(banco, QString::number(numero),
                                         QString::fromLatin1(ContasReceber::TipoConserto), QStringLiteral("ANA"))
                      .size(),
                  pagarDepois ? 1 : 0);
    }
}

TEST_F(RegistraValorSaidaTeste, RegisteredExitPrintsTheExitSheet)
{
    const qint64 a = NovaOrdem(12, QStringLiteral("ANA"));
    auto* j = Abre(12, a, QStringLiteral("ANA"));
    EXPECT_FALSE(j->Botao[RegistraValorSaida::Botoes::Imprimir]->isEnabled());
    j->Txt[RegistraValorSaida::Caixas::Pago]->setText(QStringLiteral("1.234,56"));
    j->Registra();
    ASSERT_TRUE(j->Botao[RegistraValorSaida::Botoes::Imprimir]->isEnabled());
    ServicosSaidaTeste saida;
    for (const auto& [chave, valor] :
         {std::pair{"AutoImpressora", "0"}, {"ImprimePadrao", "True"}, {"NOsSaida", "2"}, {"AutoLinha", "0"}})
        GravaIni(QStringLiteral("Impressao"), QString::fromLatin1(chave), QString::fromLatin1(valor), ArquivoIni());
    j->Imprimir();
    ASSERT_EQ(saida.documentos.size(), 1u);
    EXPECT_EQ(saida.documentos.front()->Textos().count(QStringLiteral("Nome: ANA")), 2);
}

// The amount charged is the order's own: a total changed after the window
// showed it is not registered; the window shows the stored total, which the
// next registration charges.
TEST_F(RegistraValorSaidaTeste, ChargesWhatTheOrderHolds)
{
    const qint64 a = NovaOrdem(12, QStringLiteral("ANA"));
    auto* j = Abre(12, a, QStringLiteral("ANA"));
    ASSERT_EQ(T(j, 10), QStringLiteral("1.234,56"));
    banco.Altera(QStringLiteral("UPDATE OrdemServico SET ValorPagar = '1.300,00' WHERE CodOSAut = ?"), {a});
    j->Txt[RegistraValorSaida::Caixas::Pago]->setText(QStringLiteral("1.234,56"));
    j->Registra();
    EXPECT_TRUE(servicos.Textos().contains(Mensagens::AlteradoEmOutroComputador));
    EXPECT_EQ(Conta(QStringLiteral("Movimento")), 0);
    EXPECT_EQ(Coluna(a, QStringLiteral("Saida")).toInt(), 0);
    EXPECT_EQ(T(j, 10), QStringLiteral("1.300,00"));
    j->Txt[RegistraValorSaida::Caixas::Pago]->setText(QStringLiteral("1.300,00"));
    j->Registra();
    EXPECT_EQ(Coluna(a, QStringLiteral("Saida")).toInt(), -1);
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT ValorTotal FROM Movimento WHERE CodVenda = '12'")).toString(),
              QStringLiteral("1.300,00"));
}

TEST_F(RegistraValorSaidaTeste, UnreadableTemplateKeyPrintsAndSaysNothing)
{
    const qint64 a = NovaOrdem(12, QStringLiteral("ANA"), {{"Saida", "-1"}, {"DataSaida", "2024/03/05"}});
    auto* j = Abre(12, a, QStringLiteral("ANA"));
    ASSERT_TRUE(j->Botao[RegistraValorSaida::Botoes::Imprimir]->isEnabled());
    ServicosSaidaTeste saida;
    for (const char* abre : {"", "talvez"}) {
        GravaIni(QStringLiteral("Impressao"), QStringLiteral("AutoImpressora"), QStringLiteral("0"), ArquivoIni());
        GravaIni(QStringLiteral("Impressao"), QStringLiteral("ImprimePadrao"), QStringLiteral("False"), ArquivoIni());
        GravaIni(QStringLiteral("Impressao"), QStringLiteral("AbreSaida"), QString::fromLatin1(abre), ArquivoIni());
        servicos.mensagens.clear();
        j->Imprimir();
        EXPECT_TRUE(servicos.mensagens.empty()) << abre;
    }
    EXPECT_TRUE(saida.documentos.empty());
    EXPECT_TRUE(servicos.enderecos.isEmpty());
}

// No order found: the window opens emptied with "&Imprimir", "Sai&r", the
// paid box and "Pendurar divida." enabled; "&Registra" stays off, as a
// registration would write a sale of no order. Printing names the order it
// did not find.
TEST_F(RegistraValorSaidaTeste, NoOrderFoundLeavesNothingToRegister)
{
    const qint64 a = NovaOrdem(12, QStringLiteral("ANA"));
    auto* j = Abre(12, a + 1, QStringLiteral("ANA"));
    EXPECT_FALSE(j->Ordem());
    EXPECT_FALSE(j->Botao[RegistraValorSaida::Botoes::Registra]->isEnabled());
    EXPECT_TRUE(j->Botao[RegistraValorSaida::Botoes::Imprimir]->isEnabled());
    EXPECT_TRUE(j->Botao[RegistraValorSaida::Botoes::Sair]->isEnabled());
    EXPECT_TRUE(j->Txt[RegistraValorSaida::Caixas::Pago]->isEnabled());
    EXPECT_TRUE(j->OptPagar->isEnabled());
    for (int i : {10, 11, 12, 17})
        EXPECT_EQ(T(j, i), QStringLiteral("0,00")) << i;
    j->Registra();
    EXPECT_EQ(Conta(QStringLiteral("Movimento")), 0);
    EXPECT_EQ(Conta(QStringLiteral("ContasReceber")), 0);

    ServicosSaidaTeste saida;
    for (const auto& [chave, valor] : {std::pair{"AutoImpressora", "0"}, {"ImprimePadrao", "True"}, {"NOsSaida", "1"}})
        GravaIni(QStringLiteral("Impressao"), QString::fromLatin1(chave), QString::fromLatin1(valor), ArquivoIni());
    servicos.mensagens.clear();
    j->Imprimir();
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_TRUE(servicos.mensagens[0].texto.startsWith(QStringLiteral("Erro ao imprimir\nA ordem de serviço")))
        << servicos.mensagens[0].texto.toStdString();
    EXPECT_EQ(Coluna(a, QStringLiteral("Saida")).toInt(), 0);
}

// A form typed after another form's instalments: the old table goes from
// the screen, and less paid than is due asks what becomes of the rest (the
// old instalments never stand in for it).
TEST_F(RegistraValorSaidaTeste, AFormTypedAfterInstalmentsAsksAboutTheRest)
{
    const qint64 a = NovaOrdem(81, QStringLiteral("ANA"), {{"ValorPagar", "300,00"}});
    auto* j = Abre(81, a, QStringLiteral("ANA"));
    DigitaNaCaixa(j->CForma->lineEdit(), QStringLiteral("30/60 DIAS"));
    DigitaNaCaixa(j->Txt[RegistraValorSaida::Caixas::Pago], QStringLiteral("100"));
    ASSERT_EQ(j->Text6[RegistraValorSaida::Parcelas::Valor1]->text(), QStringLiteral("100,00"));
    DigitaNaCaixa(j->CForma->lineEdit(), QStringLiteral("PIX"));
    EXPECT_EQ(j->QuantidadeParcelas, 0);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(j->Text6[k]->text(), QStringLiteral("0,00")) << k;
    servicos.mensagens.clear();
    servicos.respostas = {Resposta::Sim, Resposta::Cancelar};
    const QList<int> antes = Escritas();
    j->Botao[RegistraValorSaida::Botoes::Registra]->click();
    EXPECT_EQ(Textos(), (QStringList{QStringLiteral("Valor pago é menor que o valor total,quer continuar ?"),
                                     PerguntaDoResto("200,00")}));
    EXPECT_EQ(Escritas(), antes);
    // Não: the rest is a discount; no instalment of the old form is stored.
    servicos.respostas = {Resposta::Sim, Resposta::Nao};
    j->Botao[RegistraValorSaida::Botoes::Registra]->click();
    ASSERT_EQ(Coluna(a, QStringLiteral("Saida")).toInt(), -1);
    EXPECT_EQ(Conta(QStringLiteral("ContasReceber"), QStringLiteral("CodVenda = '81'")), 0);
    EXPECT_EQ(Gravadas("Movimento", {"ValorDesconto", "ValorPago", "Pagamento"}, "CodVenda = '81'"),
              Juntas({"ValorDesconto=200,00", "ValorPago=100,00", "Pagamento=PIX"}));
}

// The order's settled titles stay with their receipts and count as
// received before: a deposit typed by hand in the accounts for the order's
// number (50,00, settled), and an instalment settled before the exit's
// movement row was deleted and the order came back on a guarantee. The
// open ones are replaced; what is due now is the rest. The titles belong to
// the order by its number: a deposit typed under the customer's name
// before the intake corrected it ("ANA" -> "ANA SILVA") is received before
// as well, and an open title typed then is replaced with the others. A
// deposit larger than the bill (200,00 for 150,00) is given back: the
// window shows the surplus as change, the order leaves, and the movement
// books it as the change of a payment of nothing.
TEST_F(RegistraValorSaidaTeste, TheOrdersSettledTitlesStayAndCountAsReceivedBefore)
{
    struct Titulo {
        const char* parcela;
        bool quitado;
    };
    struct Caso {
        qint64 os;
        const char* nome; // the order's name now (its titles carry "ANA")
        QList<Titulo> titulos;
        const char* recebido; // shown as received before
        const char* pago;     // paid at the counter: the rest
        const char* troco = "0,00"; // given back
    };
    const Caso casos[] = {
        {11, "ANA", {{"50,00", true}}, "50,00", "100,00"},
        {13, "ANA", {{"75,00", true}, {"75,00", false}}, "75,00", "75,00"},
        {15, "ANA SILVA", {{"50,00", true}, {"40,00", false}}, "50,00", "100,00"},
        {17, "ANA", {{"200,00", true}}, "200,00", "0,00", "50,00"},
        {19, "ANA", {{"120,00", true}, {"80,00", true}, {"30,00", false}}, "200,00", "0,00", "50,00"},
        {21, "ANA", {{"150,00", true}}, "150,00", "0,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.os);
        const QString numero = QString::number(c.os);
        const QString nome = QString::fromUtf8(c.nome);
        const qint64 a = NovaOrdem(c.os, nome, {{"ValorPagar", "150,00"}, {"Garantia", c.os == 13 ? -1 : 0}});
        int k = 0;
        for (const Titulo& t : c.titulos)
            Insere(QStringLiteral("ContasReceber"),
                   {{"CodVenda", numero}, {"TipoVenda", "Conserto"}, {"NomeCliente", "ANA"}, {"CodCliente", "7"},
                    {"ValorTotal", "150,00"}, {"ValorEntrada", "0,00"}, {"ValorParcela", t.parcela},
                    {"NumeroParcela", RotuloParcela(++k, int(c.titulos.size()))}, {"DataVencimento", "2026/12/20"},
                    {"Quitado", t.quitado ? -1 : 0}, {"ValorRecebido", t.quitado ? QVariant(t.parcela) : QVariant()},
                    {"DataPagamento", t.quitado ? QVariant("2026/12/10") : QVariant()}});
        const std::string quitadas = Gravadas("ContasReceber", {"CodContAut", "ValorParcela", "ValorRecebido", "DataPagamento"},
                                              "CodVenda = ? AND Quitado <> 0", {numero});
        auto* j = Abre(c.os, a, nome);
        EXPECT_TRUE(j->LblRecebido->isVisibleTo(j));
        EXPECT_EQ(j->LblRecebido->text(), QStringLiteral("Recebido antes: ") + QString::fromLatin1(c.recebido));
        EXPECT_EQ(T(j, RegistraValorSaida::Caixas::Troco), QString::fromLatin1(c.troco));
        DigitaNaCaixa(j->CForma->lineEdit(), QStringLiteral("DINHEIRO-VISTA"));
        DigitaNaCaixa(j->Txt[RegistraValorSaida::Caixas::Pago], QString::fromLatin1(c.pago));
        EXPECT_EQ(T(j, RegistraValorSaida::Caixas::Troco), QString::fromLatin1(c.troco));
        servicos.mensagens.clear();
        j->Botao[RegistraValorSaida::Botoes::Registra]->click();
        // Paid now and received before cover what is due: nothing asked.
        EXPECT_EQ(Textos(), QStringList());
        ASSERT_EQ(Coluna(a, QStringLiteral("Saida")).toInt(), -1);
        EXPECT_EQ(Gravadas("ContasReceber", {"CodContAut", "ValorParcela", "ValorRecebido", "DataPagamento"},
                           "CodVenda = ?", {numero}),
                  quitadas);
        EXPECT_EQ(Gravadas("Movimento", {"ValorTotal", "ValorPago", "ValorDiferenca"}, "CodVenda = ?", {numero}),
                  Juntas({"ValorTotal=150,00", QStringLiteral("ValorPago=") + QString::fromLatin1(c.pago),
                          QStringLiteral("ValorDiferenca=") + QString::fromLatin1(c.troco)}));
        Janelas::DescarregaTodas();
    }
}

// A part leaves stock only when the stored stock holds it, read in the
// registration's own write: order 120 uses two of product 501 with one in
// stock; the checkout says so and stores nothing.
TEST_F(RegistraValorSaidaTeste, APartLeavesStockOnlyWhenTheStockHoldsIt)
{
    const qint64 a = NovaOrdem(120, QStringLiteral("ANA"), {{"ValorPagar", "100,00"}});
    Produto(QStringLiteral("501"), QStringLiteral("1"));
    Peca(120, QStringLiteral("ANA"), QStringLiteral("501"), QStringLiteral("2"), false, QStringLiteral("TELA"));
    auto* j = Abre(120, a, QStringLiteral("ANA"));
    DigitaNaCaixa(j->Txt[RegistraValorSaida::Caixas::Pago], QStringLiteral("100"));
    const QList<int> antes = Escritas();
    j->Botao[RegistraValorSaida::Botoes::Registra]->click();
    ASSERT_FALSE(servicos.mensagens.empty());
    EXPECT_EQ(servicos.mensagens.back().texto,
              QStringLiteral("Estoque insuficiente: o produto 501 (TELA) tem 1 em estoque e a ordem de serviço 120 usa 2."
                             "\r\nNada foi registrado: dê entrada do produto no estoque ou corrija as peças da ordem."));
    EXPECT_EQ(Escritas(), antes);
    EXPECT_EQ(Estoque(QStringLiteral("501")), QStringLiteral("1"));
    EXPECT_EQ(Coluna(a, QStringLiteral("Saida")).toInt(), 0);
    EXPECT_TRUE(j->Botao[RegistraValorSaida::Botoes::Registra]->isEnabled());
    // With the stock there, the same registration passes.
    banco.Altera(QStringLiteral("UPDATE Produto SET QuantidadeEstoque = '2' WHERE CodPeca = 501"));
    j->Botao[RegistraValorSaida::Botoes::Registra]->click();
    EXPECT_EQ(Coluna(a, QStringLiteral("Saida")).toInt(), -1);
    EXPECT_EQ(Estoque(QStringLiteral("501")), QStringLiteral("0"));
}

// A guarantee return whose first exit was booked, with 50,00 of labour
// beyond it: the checkout shows 50,00 to pay, nothing paid yet, and books
// that alone: a movement row of 50,00 and one labour line of 50,00, the
// first booking's movement, lines and titles as they were.
TEST_F(RegistraValorSaidaTeste, AGuaranteeReturnChargesWhatLiesBeyondItsBooking)
{
    const qint64 a = NovaOrdem(21, QStringLiteral("ANA"), {{"ValorPagar", "349,25"}, {"MaoObra", "349,25"},
                                                           {"ValorVenda", "0,00"}});
    auto* j = Abre(21, a, QStringLiteral("ANA"));
    DigitaNaCaixa(j->CForma->lineEdit(), QStringLiteral("30 DIAS"));
    DigitaNaCaixa(j->Txt[RegistraValorSaida::Caixas::Pago], QStringLiteral("100"));
    servicos.respostas = {Resposta::Sim};
    j->Botao[RegistraValorSaida::Botoes::Registra]->click();
    ASSERT_EQ(Coluna(a, QStringLiteral("Saida")).toInt(), -1);
    Janelas::DescarregaTodas();
    const std::string primeiro = Gravadas("Movimento", {"ValorTotal", "ValorPago"}, "CodVenda = '21'");
    const std::string titulos = Gravadas("ContasReceber", {"CodContAut", "ValorParcela"}, "CodVenda = '21'");
    // Back on a guarantee, 50,00 more of labour.
    banco.Altera(QStringLiteral("UPDATE OrdemServico SET Saida = 0, DataSaida = NULL, Garantia = -1, "
                                "MaoObra = '399,25', ValorPagar = '399,25' WHERE CodOSAut = ?"),
                 {a});
    j = Abre(21, a, QStringLiteral("ANA"));
    EXPECT_EQ(T(j, RegistraValorSaida::Caixas::Total), QStringLiteral("50,00"));
    EXPECT_EQ(T(j, RegistraValorSaida::Caixas::Pago), QStringLiteral("0,00"));
    EXPECT_TRUE(j->Botao[RegistraValorSaida::Botoes::Registra]->isEnabled());
    DigitaNaCaixa(j->CForma->lineEdit(), QStringLiteral("DINHEIRO-VISTA"));
    DigitaNaCaixa(j->Txt[RegistraValorSaida::Caixas::Pago], QStringLiteral("50"));
    servicos.mensagens.clear();
    j->Botao[RegistraValorSaida::Botoes::Registra]->click();
    EXPECT_EQ(Textos(), QStringList());
    ASSERT_EQ(Coluna(a, QStringLiteral("Saida")).toInt(), -1);
    EXPECT_EQ(Gravadas("Movimento", {"ValorTotal", "ValorPago"}, "CodVenda = '21'"),
              primeiro + " | " + Juntas({"ValorTotal=50,00", "ValorPago=50,00"}));
    EXPECT_EQ(Gravadas("ContasReceber", {"CodContAut", "ValorParcela"}, "CodVenda = '21'"), titulos);
    EXPECT_EQ(Gravadas("VendaDetalhada", {"MaoObra"}, "CodVenda = '21' AND Descricao LIKE 'M%'"),
              Juntas({"MaoObra=349,25", "MaoObra=50,00"}));
    EXPECT_EQ(Gravadas("OrdemServico", {"ValorPago"}, "CodOSAut = ?", {a}), Juntas({"ValorPago=150,00"}));
    // Nothing beyond it any more: a new return books nothing.
    banco.Altera(QStringLiteral("UPDATE OrdemServico SET Saida = 0, DataSaida = NULL WHERE CodOSAut = ?"), {a});
    PedidoRegistro p = Pedido(21, a, QStringLiteral("ANA"), QStringLiteral("DINHEIRO-VISTA"));
    p.total = p.pago = Centavos();
    EXPECT_THROW(RegistroCaixa::Registra(banco, p), ErroJaRegistrada);
}

// A guarantee return whose part line grew after its first booking (the
// bench adds one more unit of a product to the product's line): order 22
// left with one of product 501 (20,00) and 100,00 of labour; back on a
// guarantee the line holds two. The checkout charges 20,00 and books the
// one unit beyond the first booking, at its price, and no labour line (the
// labour is what was booked): the sale lines hold two units in all, as the
// order does.
TEST_F(RegistraValorSaidaTeste, AGuaranteeReturnBooksOnlyTheUnitsBeyondItsBooking)
{
    Produto(QStringLiteral("501"), QStringLiteral("5"));
    const qint64 a = NovaOrdem(22, QStringLiteral("ANA"), {{"ValorPagar", "120,00"}, {"MaoObra", "100,00"},
                                                           {"ValorVenda", "20,00"}, {"ValorPecas", "10,00"}});
    const qint64 linha = Peca(22, QStringLiteral("ANA"), QStringLiteral("501"), QStringLiteral("1"), false,
                              QStringLiteral("TELA"));
    banco.Altera(QStringLiteral("UPDATE PecasAplicadas SET ValorTotal = '20,00' WHERE CodPecAut = ?"), {linha});
    auto* j = Abre(22, a, QStringLiteral("ANA"));
    DigitaNaCaixa(j->CForma->lineEdit(), QStringLiteral("DINHEIRO-VISTA"));
    DigitaNaCaixa(j->Txt[RegistraValorSaida::Caixas::Pago], QStringLiteral("120"));
    j->Botao[RegistraValorSaida::Botoes::Registra]->click();
    ASSERT_EQ(Coluna(a, QStringLiteral("Saida")).toInt(), -1);
    Janelas::DescarregaTodas();
    EXPECT_EQ(Estoque(QStringLiteral("501")), QStringLiteral("4"));
    // Back on a guarantee: the bench adds one more unit to the line (and
    // takes it from stock).
    banco.Altera(QStringLiteral("UPDATE OrdemServico SET Saida = 0, DataSaida = NULL, Garantia = -1, "
                                "ValorVenda = '40,00', ValorPagar = '140,00' WHERE CodOSAut = ?"),
                 {a});
    banco.Altera(QStringLiteral("UPDATE PecasAplicadas SET Quantidade = '2', ValorTotal = '40,00' WHERE CodPecAut = ?"),
                 {linha});
    banco.Altera(QStringLiteral("UPDATE Produto SET QuantidadeEstoque = '3' WHERE CodPeca = 501"));
    j = Abre(22, a, QStringLiteral("ANA"));
    EXPECT_EQ(T(j, RegistraValorSaida::Caixas::Total), QStringLiteral("20,00"));
    DigitaNaCaixa(j->CForma->lineEdit(), QStringLiteral("DINHEIRO-VISTA"));
    DigitaNaCaixa(j->Txt[RegistraValorSaida::Caixas::Pago], QStringLiteral("20"));
    servicos.mensagens.clear();
    j->Botao[RegistraValorSaida::Botoes::Registra]->click();
    EXPECT_EQ(Textos(), QStringList());
    ASSERT_EQ(Coluna(a, QStringLiteral("Saida")).toInt(), -1);
    EXPECT_EQ(Gravadas("VendaDetalhada", {"CodPeca", "Quantidade", "ValorVenda", "ValorTotal"},
                       "CodVenda = '22' AND CodPeca = '501'"),
              Juntas({"CodPeca=501", "Quantidade=1", "ValorVenda=20,00", "ValorTotal=20,00"}) + " | "
                  + Juntas({"CodPeca=501", "Quantidade=1", "ValorVenda=20,00", "ValorTotal=20,00"}));
    EXPECT_EQ(Gravadas("VendaDetalhada", {"MaoObra"}, "CodVenda = '22' AND Descricao LIKE 'M%'"),
              Juntas({"MaoObra=100,00"}));
    EXPECT_EQ(Gravadas("Movimento", {"ValorTotal", "ValorPago"}, "CodVenda = '22'"),
              Juntas({"ValorTotal=120,00", "ValorPago=120,00"}) + " | " + Juntas({"ValorTotal=20,00", "ValorPago=20,00"}));
    EXPECT_EQ(Estoque(QStringLiteral("501")), QStringLiteral("3"));
}

// A guarantee return whose first delivery was let go without charge (300,00
// of labour): back in the shop, its labour raised to 350,00 and a part of
// 20,00 added. The checkout charges the 70,00 added after that delivery and
// books the labour beyond what was let go and the new part, not the first
// repair again.
TEST_F(RegistraValorSaidaTeste, AGuaranteeReturnAfterAFreeDeliveryChargesWhatWasAdded)
{
    Produto(QStringLiteral("501"), QStringLiteral("5"));
    const qint64 a = NovaOrdem(23, QStringLiteral("ANA"),
                               {{"ValorPagar", "370,00"}, {"MaoObra", "350,00"}, {"ValorVenda", "20,00"},
                                {"ValorPecas", "10,00"}, {"Garantia", -1}, {"SemCobranca", -1},
                                {"ValorSemCobranca", "300,00"}});
    const qint64 linha = Peca(23, QStringLiteral("ANA"), QStringLiteral("501"), QStringLiteral("1"), false,
                              QStringLiteral("TELA"));
    banco.Altera(QStringLiteral("UPDATE PecasAplicadas SET ValorTotal = '20,00' WHERE CodPecAut = ?"), {linha});
    auto* j = Abre(23, a, QStringLiteral("ANA"));
    EXPECT_EQ(T(j, RegistraValorSaida::Caixas::Total), QStringLiteral("70,00"));
    DigitaNaCaixa(j->CForma->lineEdit(), QStringLiteral("DINHEIRO-VISTA"));
    DigitaNaCaixa(j->Txt[RegistraValorSaida::Caixas::Pago], QStringLiteral("70"));
    servicos.mensagens.clear();
    j->Botao[RegistraValorSaida::Botoes::Registra]->click();
    EXPECT_EQ(Textos(), QStringList());
    ASSERT_EQ(Coluna(a, QStringLiteral("Saida")).toInt(), -1);
    EXPECT_EQ(Gravadas("Movimento", {"ValorTotal", "ValorPago"}, "CodVenda = '23'"),
              Juntas({"ValorTotal=70,00", "ValorPago=70,00"}));
    EXPECT_EQ(Gravadas("VendaDetalhada", {"MaoObra"}, "CodVenda = '23' AND Descricao LIKE 'M%'"),
              Juntas({"MaoObra=50,00"}));
    EXPECT_EQ(Gravadas("VendaDetalhada", {"CodPeca", "Quantidade", "ValorTotal"}, "CodVenda = '23' AND CodPeca = '501'"),
              Juntas({"CodPeca=501", "Quantidade=1", "ValorTotal=20,00"}));
}

} // namespace

} // namespace checkout
