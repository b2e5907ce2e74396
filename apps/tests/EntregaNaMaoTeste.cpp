// A repaired device leaving the shop, in a clerk's hands: the program
// started as main() starts it, a login, real clicks on the exit window, the
// checkout and the intake; what is asked, what is stored and what the
// printed sheets say, read back from the recording print surface.

#include "apps/tests/EntradaNorvat.h"
#include "checkout/RegistraValorSaida.h"
#include "delivery/OrdemServicoSaida.h"
#include "delivery/SaidaDados.h"
#include "ordercard/CadCompleto.h"
#include "orders/ListaPecas.h"
#include "orders/OrdemServicoEntrada.h"
#include "platform/Janelas.h"
#include "shell/Acoes.h"
#include "shell/Funcoes.h"
#include "nucleo/Sessao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include "apps/EspacoNomes.h"

namespace apps {

namespace {

using checkout::RegistraValorSaida;
using delivery::OrdemServicoSaida;
using orders::OrdemServicoEntrada;

class EntregaNaMao : public LojaNorvat {
protected:
    void SetUp() override
    {
        PreparaLoja({{"AutoImpressora", "False"}, {"ImprimePadrao", "True"}, {"AutoEntrada", "1"},
                     {"NOsEntrada", "1"}, {"NOsSaida", "1"}, {"AutoLinha", "0"}});
        Insere(QStringLiteral("DefeitoReclamado"), {{"CodDefeito", 1}, {"Defeito", "NAO LIGA"}});
        servicos.agora = QDateTime(QDate(2026, 12, 16), QTime(7, 21, 45));
        EntraComTeclado();
    }

    // A repaired order of CARLOS, in the shop, with the customer's phones
    // kept as digits.
    qint64 Consertada(qint64 codOs, const QString& pagar, QHash<QString, QVariant> extras = {})
    {
        QHash<QString, QVariant> valores = {
            {"CodOs", codOs},           {"NomeCliente", "CARLOS"},     {"CodCliente", "0000007"},
            {"CpfCnpj", "12345678909"}, {"Telefone", "1133334444"},    {"Celular", "11987654321"},
            {"Tipo", "TV"},             {"Marca", "SONY"},             {"DataEntrada", "2026/12/01"},
            {"CONSERTADO", -1},         {"MaoObra", pagar},            {"ValorPagar", pagar},
            {"Armazenado", "PRATELEIRA 3"}, {"Excluidos", 0}};
        for (auto it = extras.cbegin(); it != extras.cend(); ++it)
            valores.insert(it.key(), it.value());
        return Insere(QStringLiteral("OrdemServico"), valores);
    }

    // The exit window on an order, as the order search hands it over.
    OrdemServicoSaida* AbreSaida(qint64 codOs, qint64 codOsAut)
    {
        EXPECT_TRUE(Acoes::Envia(Acoes::MostraOsSaida, Entregas::OsEscolhida{QString::number(codOs),
                                                                             QString::number(codOsAut), QString()}));
        return SeCarregada<OrdemServicoSaida>();
    }

    // "&Entregar" on the exit window, the delivery confirmed, the amount
    // not let go: the checkout opens on the order.
    RegistraValorSaida* AoCaixa(qint64 codOs, qint64 codOsAut)
    {
        OrdemServicoSaida* s = AbreSaida(codOs, codOsAut);
        if (!s)
            return nullptr;
        servicos.respostas = {Resposta::Sim, Resposta::Nao};
        Clica(s->Botao[OrdemServicoSaida::Botoes::Entregar]);
        return SeCarregada<RegistraValorSaida>();
    }

    QVariant Linha(qint64 codOsAut, const char* coluna)
    {
        return banco.Valor(
            QStringLiteral("SELECT %1 FROM OrdemServico WHERE CodOSAut = ?").arg(QString::fromLatin1(coluna)),
            {codOsAut});
    }

    int Movimentos(qint64 codOs)
    {
        return Conta(QStringLiteral("Movimento"), QStringLiteral("CodVenda = ? AND TipoVenda = 'Conserto'"),
                     {QString::number(codOs)});
    }
    int Receber(qint64 codOs)
    {
        return Conta(QStringLiteral("ContasReceber"), QStringLiteral("CodVenda = ? AND TipoVenda = 'Conserto'"),
                     {QString::number(codOs)});
    }

    // The labour typed in the parts list, "Sair", "Sim": as a clerk changes it
    // from the exit window.
    void MudaMaoObra(OrdemServicoSaida* s, const QString& valor)
    {
        Clica(s->Botao[OrdemServicoSaida::Botoes::PecasAplicadas]);
        auto* lista = SeCarregada<orders::ListaPecas>();
        ASSERT_TRUE(lista);
        QLineEdit* caixa = lista->Text2[orders::ListaPecas::Caixas::MaoObra];
        caixa->setFocus();
        caixa->selectAll();
        QTest::keyClicks(caixa, valor);
        servicos.respostas = {Resposta::Sim}; // "Você alterou o registro,deseja salvar ?"
        Clica(lista->Botao[orders::ListaPecas::Botoes::Sair]);
        Apaga();
    }

    // The texts of the last printed document.
    QStringList Impresso() const
    {
        const GravacaoImpressao* doc = saida.UltimoDocumento();
        return doc ? doc->Textos() : QStringList();
    }
};

// An undecided order with an amount to pay: "&Entregar" sends it to the
// checkout; closing the checkout leaves it in the shop; only a delivery
// without charge confirmed on the question that names the amount lets it
// leave uncharged, stored with who confirmed it.
TEST_F(EntregaNaMao, IndecisoComValorSoSaiPeloCaixaOuSemCobrancaConfirmada)
{
    const qint64 os = Consertada(31, QStringLiteral("530,25"));
    OrdemServicoSaida* s = AbreSaida(31, os);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Label2->text(), QStringLiteral("Indeciso"));
    EXPECT_EQ(s->Label3[OrdemServicoSaida::Datas::ValorPagarRotulo]->text(), QStringLiteral("Valor à pagar:"));
    EXPECT_EQ(s->Text2[OrdemServicoSaida::Valores::ValorPagar]->text(), QStringLiteral("530,25"));

    RegistraValorSaida* caixa = AoCaixa(31, os);
    const QString pergunta = delivery::PerguntaSemCobranca(Centavos(53025));
    EXPECT_TRUE(pergunta.contains(QStringLiteral("530,25")));
    EXPECT_EQ(Textos(), (QStringList{QStringLiteral("Entrega do produto ao cliente ?"), pergunta}));
    ASSERT_TRUE(caixa);
    Apaga();
    EXPECT_FALSE(Carregada<OrdemServicoSaida>()) << "handed over and closed";
    EXPECT_EQ(caixa->Txt[RegistraValorSaida::Caixas::NumeroOs]->text(), QStringLiteral("31"));
    EXPECT_EQ(caixa->Txt[RegistraValorSaida::Caixas::Total]->text(), QStringLiteral("530,25"));

    // The customer does not pay: the checkout is closed, nothing left.
    Clica(caixa->Botao[RegistraValorSaida::Botoes::Sair]);
    Apaga();
    EXPECT_FALSE(Carregada<RegistraValorSaida>());
    EXPECT_EQ(Linha(os, "Saida").toInt(), 0);
    EXPECT_EQ(Linha(os, "ifnull(DataSaida, '')").toString(), QString());
    EXPECT_EQ(Linha(os, "Armazenado").toString(), QStringLiteral("PRATELEIRA 3"));
    EXPECT_EQ(Linha(os, "SemCobranca").toInt(), 0);
    EXPECT_EQ(Movimentos(31), 0);
    EXPECT_EQ(Receber(31), 0);

    // The shop lets the amount go: the question names it, the order
    // leaves with the confirmation and who gave it.
    servicos.mensagens.clear();
    s = AbreSaida(31, os);
    ASSERT_TRUE(s);
    servicos.respostas = {Resposta::Sim, Resposta::Sim, Resposta::Nao};
    Clica(s->Botao[OrdemServicoSaida::Botoes::Entregar]);
    EXPECT_EQ(TextosDesde(0).filter(QStringLiteral("?")),
              (QStringList{QStringLiteral("Entrega do produto ao cliente ?"), pergunta,
                           QStringLiteral("Quer imprimir ordem serviço saída?")}));
    EXPECT_FALSE(Carregada<RegistraValorSaida>());
    EXPECT_EQ(Linha(os, "Saida").toInt(), -1);
    EXPECT_EQ(Linha(os, "DataSaida").toString(), QStringLiteral("2026/12/16"));
    EXPECT_EQ(Linha(os, "SemCobranca").toInt(), -1);
    EXPECT_EQ(Linha(os, "SemCobrancaPor").toString(), QStringLiteral("ADMIN"));
    EXPECT_EQ(Linha(os, "OsAlterado").toString(), QStringLiteral("ADMIN"));
    EXPECT_EQ(Linha(os, "ValorPagar").toString(), QStringLiteral("530,25"));
    EXPECT_EQ(Movimentos(31), 0);
    EXPECT_EQ(s->TxtAviso->text(), QStringLiteral("APARELHO JÁ FOI RETIRADO"));

    // Delivered again: only the print is offered, nothing more is stored.
    servicos.mensagens.clear();
    servicos.respostas = {Resposta::Sim, Resposta::Nao};
    Clica(s->Botao[OrdemServicoSaida::Botoes::Entregar]);
    EXPECT_EQ(Textos(), (QStringList{QStringLiteral("Entrega do produto ao cliente ?"),
                                     QStringLiteral("Quer imprimir ordem serviço saída?")}));
    EXPECT_FALSE(Carregada<RegistraValorSaida>());
}

// A refused order with nothing to pay leaves as before, with no question
// about charging; a refused one with an amount goes to the checkout and is
// paid there.
TEST_F(EntregaNaMao, RecusadoSemValorSaiDiretoComValorPagaNoCaixa)
{
    const qint64 zero = Consertada(41, QStringLiteral("0,00"), {{"Recusado", -1}});
    OrdemServicoSaida* s = AbreSaida(41, zero);
    ASSERT_TRUE(s);
    servicos.respostas = {Resposta::Sim, Resposta::Nao};
    Clica(s->Botao[OrdemServicoSaida::Botoes::Entregar]);
    EXPECT_EQ(Textos().filter(QStringLiteral("?")),
              (QStringList{QStringLiteral("Entrega do produto ao cliente ?"),
                           QStringLiteral("Quer imprimir ordem serviço saída?")}));
    EXPECT_EQ(Linha(zero, "Saida").toInt(), -1);
    EXPECT_EQ(Linha(zero, "SemCobranca").toInt(), 0);
    FechaJanela(s);
    Apaga();

    const qint64 os = Consertada(42, QStringLiteral("80,00"), {{"Recusado", -1}});
    RegistraValorSaida* caixa = AoCaixa(42, os);
    ASSERT_TRUE(caixa);
    caixa->CForma->setCurrentIndex(caixa->CForma->findText(QStringLiteral("DINHEIRO-VISTA")));
    caixa->CForma_Click();
    caixa->Txt[RegistraValorSaida::Caixas::Pago]->setText(QStringLiteral("80,00"));
    Clica(caixa->Botao[RegistraValorSaida::Botoes::Registra]);
    EXPECT_EQ(Linha(os, "Saida").toInt(), -1);
    EXPECT_EQ(Linha(os, "ValorPago").toString(), QStringLiteral("80,00"));
    EXPECT_EQ(Linha(os, "SemCobranca").toInt(), 0);
    EXPECT_EQ(Movimentos(42), 1);
}

// Paid in three instalments of 175,50 at the checkout: the exit sheet
// prints the amounts, the payment form and each instalment with its due
// date, as stored.
TEST_F(EntregaNaMao, FichaDeSaidaMostraFormaEParcelas)
{
    const qint64 os = Consertada(32, QStringLiteral("526,50"), {{"Aprovado", -1}, {"Contato", -1}});
    OrdemServicoSaida* s = AbreSaida(32, os);
    ASSERT_TRUE(s);
    servicos.respostas = {Resposta::Sim};
    Clica(s->Botao[OrdemServicoSaida::Botoes::Entregar]);
    RegistraValorSaida* caixa = SeCarregada<RegistraValorSaida>();
    ASSERT_TRUE(caixa);
    caixa->CForma->setCurrentIndex(caixa->CForma->findText(QStringLiteral("30/60/90 DIAS")));
    caixa->CForma_Click();
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(caixa->Text6[k]->text(), QStringLiteral("175,50")) << k;
    servicos.respostas = {Resposta::Sim}; // "Valor pago é menor...": the rest is owed
    Clica(caixa->Botao[RegistraValorSaida::Botoes::Registra]);
    ASSERT_EQ(Linha(os, "Saida").toInt(), -1) << Textos().join(" | ").toStdString();
    ASSERT_EQ(Receber(32), 3);
    Clica(caixa->Botao[RegistraValorSaida::Botoes::Imprimir]);
    const QStringList folha = Impresso();
    for (const char* t : {"Valor Total: 526,50", "Valor Desc: 0,00", "Valor pago: 0,00",
                          "Forma pagamento: 30/60/90 DIAS",
                          "Parcela: 1 de 3  Valor parcela: 175,50  Data vencimento: 16/01/2027",
                          "Parcela: 2 de 3  Valor parcela: 175,50  Data vencimento: 16/02/2027",
                          "Parcela: 3 de 3  Valor parcela: 175,50  Data vencimento: 16/03/2027",
                          "Tel: (11)3333-4444  Cel: (11)98765-4321"})
        EXPECT_TRUE(folha.contains(QString::fromUtf8(t))) << t << "\n" << folha.join("\n").toStdString();
}

// A debt paid later: the due date typed in "Data escolhida:" is the one
// stored and printed, not today.
TEST_F(EntregaNaMao, PendurarGuardaOVencimentoDigitado)
{
    const qint64 os = Consertada(33, QStringLiteral("200,00"), {{"Aprovado", -1}, {"Contato", -1}});
    OrdemServicoSaida* s = AbreSaida(33, os);
    ASSERT_TRUE(s);
    servicos.respostas = {Resposta::Sim};
    Clica(s->Botao[OrdemServicoSaida::Botoes::Entregar]);
    RegistraValorSaida* caixa = SeCarregada<RegistraValorSaida>();
    ASSERT_TRUE(caixa);
    QTest::mouseClick(caixa->OptPagar, Qt::LeftButton, {}, QPoint(6, caixa->OptPagar->height() / 2));
    ASSERT_TRUE(caixa->OptPagar->isChecked());
    ASSERT_TRUE(caixa->DtData->isEnabled());
    EXPECT_EQ(caixa->CForma->currentText(), QStringLiteral("Pagar depois"));
    // The clerk types the due date at once: the keys go where the focus is.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("20012027"));
    EXPECT_EQ(caixa->DtData->date(), QDate(2027, 1, 20));
    servicos.respostas = {Resposta::Sim};
    Clica(caixa->Botao[RegistraValorSaida::Botoes::Registra]);
    ASSERT_EQ(Linha(os, "Saida").toInt(), -1) << Textos().join(" | ").toStdString();
    ASSERT_EQ(Receber(33), 1);
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT DataVencimento FROM ContasReceber WHERE CodVenda = '33'")).toString(),
              QStringLiteral("2027/01/20"));
    EXPECT_EQ(Linha(os, "Pendurado").toInt(), -1);
    Clica(caixa->Botao[RegistraValorSaida::Botoes::Imprimir]);
    const QStringList folha = Impresso();
    for (const char* t : {"Forma pagamento: Pagar depois",
                          "Parcela: 1 de 1  Valor parcela: 200,00  Data vencimento: 20/01/2027"})
        EXPECT_TRUE(folha.contains(QString::fromUtf8(t))) << t << "\n" << folha.join("\n").toStdString();
}

// Order 29 booked at the checkout (150,00: 100,00 paid, 50,00 discount):
// its labour changed afterwards in the parts list is refused by name of the
// order and its amount; nothing is stored, the 50,00 is never left owed.
TEST_F(EntregaNaMao, MaoDeObraDeOrdemRegistradaNaoMuda)
{
    const qint64 os = Consertada(29, QStringLiteral("150,00"), {{"Aprovado", -1}, {"Contato", -1}});
    OrdemServicoSaida* s = AbreSaida(29, os);
    ASSERT_TRUE(s);
    servicos.respostas = {Resposta::Sim};
    Clica(s->Botao[OrdemServicoSaida::Botoes::Entregar]);
    RegistraValorSaida* caixa = SeCarregada<RegistraValorSaida>();
    ASSERT_TRUE(caixa);
    caixa->Txt[RegistraValorSaida::Caixas::Desconto]->setText(QStringLiteral("50,00"));
    caixa->Txt[RegistraValorSaida::Caixas::Pago]->setText(QStringLiteral("100,00"));
    Clica(caixa->Botao[RegistraValorSaida::Botoes::Registra]);
    ASSERT_EQ(Linha(os, "Saida").toInt(), -1) << Textos().join(" | ").toStdString();
    FechaJanela(caixa);
    Apaga();

    s = AbreSaida(29, os);
    ASSERT_TRUE(s);
    servicos.mensagens.clear();
    MudaMaoObra(s, QStringLiteral("200,00"));
    EXPECT_TRUE(Textos().contains(delivery::TextosSaida::SaiuComValor(29, Centavos(15000))))
        << Textos().join(" | ").toStdString();
    EXPECT_EQ(Linha(os, "MaoObra").toString(), QStringLiteral("150,00"));
    EXPECT_EQ(Linha(os, "ValorPagar").toString(), QStringLiteral("150,00"));
    EXPECT_EQ(Linha(os, "Saida").toInt(), -1);
    EXPECT_EQ(Movimentos(29), 1);
}

// A guarantee return with extra labour: booked at 349,25, back in the shop
// on a guarantee, 50,00 more of labour; "Entregar" names 50,00, "Não" (not
// let go) opens the checkout on 50,00, which is paid and booked on its own.
TEST_F(EntregaNaMao, RetornoDeGarantiaComMaoDeObraAMaisECobradoNoCaixa)
{
    const qint64 os = Consertada(30, QStringLiteral("349,25"), {{"Aprovado", -1}, {"Contato", -1}});
    OrdemServicoSaida* s = AbreSaida(30, os);
    ASSERT_TRUE(s);
    servicos.respostas = {Resposta::Sim};
    Clica(s->Botao[OrdemServicoSaida::Botoes::Entregar]);
    RegistraValorSaida* caixa = SeCarregada<RegistraValorSaida>();
    ASSERT_TRUE(caixa);
    caixa->Txt[RegistraValorSaida::Caixas::Pago]->setText(QStringLiteral("349,25"));
    Clica(caixa->Botao[RegistraValorSaida::Botoes::Registra]);
    ASSERT_EQ(Linha(os, "Saida").toInt(), -1) << Textos().join(" | ").toStdString();
    FechaJanela(caixa);
    Apaga();

    // The guarantee in place, saved.
    s = AbreSaida(30, os);
    ASSERT_TRUE(s);
    servicos.respostas = {Resposta::Sim, Resposta::Nao}; // "é garantia ?" Sim; "nova O.S ?" Não
    Clica(s->Botao[OrdemServicoSaida::Botoes::GarantiaConserto]);
    Clica(s->Botao[OrdemServicoSaida::Botoes::Entregar]); // "Sal&var"
    ASSERT_EQ(Linha(os, "Saida").toInt(), 0) << Textos().join(" | ").toStdString();
    // 50,00 more of labour on the return.
    MudaMaoObra(s, QStringLiteral("399,25"));
    ASSERT_EQ(Linha(os, "ValorPagar").toString(), QStringLiteral("399,25")) << Textos().join(" | ").toStdString();

    s = SeCarregada<OrdemServicoSaida>() ? SeCarregada<OrdemServicoSaida>() : AbreSaida(30, os);
    ASSERT_TRUE(s);
    servicos.mensagens.clear();
    servicos.respostas = {Resposta::Sim, Resposta::Nao};
    Clica(s->Botao[OrdemServicoSaida::Botoes::Entregar]);
    EXPECT_EQ(Textos(), (QStringList{QStringLiteral("Entrega do produto ao cliente ?"),
                                     delivery::PerguntaSemCobranca(Centavos(5000))}));
    caixa = SeCarregada<RegistraValorSaida>();
    ASSERT_TRUE(caixa);
    EXPECT_EQ(caixa->Txt[RegistraValorSaida::Caixas::Total]->text(), QStringLiteral("50,00"));
    EXPECT_EQ(caixa->Txt[RegistraValorSaida::Caixas::Pago]->text(), QStringLiteral("0,00"));
    caixa->CForma->setCurrentIndex(caixa->CForma->findText(QStringLiteral("DINHEIRO-VISTA")));
    caixa->CForma_Click();
    caixa->Txt[RegistraValorSaida::Caixas::Pago]->setText(QStringLiteral("50,00"));
    servicos.mensagens.clear();
    Clica(caixa->Botao[RegistraValorSaida::Botoes::Registra]);
    EXPECT_FALSE(Textos().join(" ").contains(QStringLiteral("não é cobrado de novo"))) << Textos().join(" | ").toStdString();
    ASSERT_EQ(Linha(os, "Saida").toInt(), -1) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Movimentos(30), 2);
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT ValorTotal FROM Movimento WHERE CodVenda = '30' "
                                         "ORDER BY CodMov DESC LIMIT 1"))
                  .toString(),
              QStringLiteral("50,00"));
    EXPECT_EQ(Linha(os, "ValorPago").toString(), QStringLiteral("399,25"));
}

// A guarantee return as a new order: the new order does not take the old
// one's storage place (its exit note); its intake sheet shows the masked
// phone and the mobile.
TEST_F(EntregaNaMao, RetornoDeGarantiaNaoLevaOLocalEFichaDeEntradaMostraOsTelefones)
{
    const qint64 velha = Consertada(7, QStringLiteral("80,00"),
                                    {{"Aprovado", -1}, {"Saida", -1}, {"DataSaida", "2026/12/16"},
                                     {"Armazenado", "Saiu 16/12/2026 07:21:45"}});
    OrdemServicoSaida* s = AbreSaida(7, velha);
    ASSERT_TRUE(s);
    servicos.respostas = {Resposta::Sim, Resposta::Sim};
    Clica(s->Botao[OrdemServicoSaida::Botoes::GarantiaConserto]);
    OrdemServicoEntrada* e = SeCarregada<OrdemServicoEntrada>();
    ASSERT_TRUE(e);
    ASSERT_EQ(e->EstadoAtual(), OrdemServicoEntrada::Estado::Nova);
    EXPECT_EQ(e->Texto(OrdemServicoEntrada::Caixas::Local), QString());
    EXPECT_EQ(e->Texto(OrdemServicoEntrada::Caixas::NumeroFabrica), QStringLiteral("7"));

    e->Combo2->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(e->Combo2->lineEdit(), QStringLiteral("NAO LIGA"));
    QTest::keyClick(e->Combo2->lineEdit(), Qt::Key_Tab);
    servicos.mensagens.clear();
    Clica(e->Botao[OrdemServicoEntrada::Botoes::ExcluirSalvar]);
    ASSERT_EQ(Conta(QStringLiteral("OrdemServico")), 2) << Textos().join(" | ").toStdString();
    const qint64 nova = banco.Valor(QStringLiteral("SELECT MAX(CodOSAut) FROM OrdemServico")).toLongLong();
    EXPECT_EQ(Linha(nova, "ifnull(Armazenado, '')").toString(), QString());
    EXPECT_EQ(Linha(velha, "Armazenado").toString(), QStringLiteral("Saiu 16/12/2026 07:21:45"));
    EXPECT_EQ(Linha(nova, "Telefone").toString(), QStringLiteral("1133334444"));

    // The intake sheet printed on the save.
    const QStringList folha = Impresso();
    EXPECT_TRUE(folha.contains(QStringLiteral("Tel: (11)3333-4444  Cel: (11)98765-4321")))
        << folha.join("\n").toStdString();
    EXPECT_TRUE(folha.contains(QStringLiteral("Nome: CARLOS"))) << folha.join("\n").toStdString();
}

// The same return through the complete card.
TEST_F(EntregaNaMao, RetornoDeGarantiaPeloCartaoNaoLevaOLocal)
{
    const qint64 velha = Consertada(8, QStringLiteral("80,00"),
                                    {{"Aprovado", -1}, {"Saida", -1}, {"DataSaida", "2026/12/16"},
                                     {"Armazenado", "Saiu 16/12/2026 07:21:45"}});
    ASSERT_TRUE(Acoes::Envia(Acoes::MostraOsCompleta,
                             Entregas::OsEscolhida{QStringLiteral("8"), QString::number(velha), QString()}));
    ordercard::CadCompleto* c = SeCarregada<ordercard::CadCompleto>();
    ASSERT_TRUE(c);
    using Cx = ordercard::CadCompleto::Caixas;
    ASSERT_EQ(c->Texto(Cx::LocalArmazenado), QStringLiteral("Saiu 16/12/2026 07:21:45"));
    servicos.respostas = {Resposta::Sim, Resposta::Sim};
    Clica(c->Botao[ordercard::CadCompleto::Botoes::GarantiaConserto]);
    ASSERT_EQ(c->OsNova, 1);
    EXPECT_EQ(c->Texto(Cx::LocalArmazenado), QString());
    c->Ctxt[ordercard::CadCompleto::Combos::Defeito]->setEditText(QStringLiteral("NAO LIGA"));
    c->Ctxt_LostFocus(ordercard::CadCompleto::Combos::Defeito);
    servicos.mensagens.clear();
    Clica(c->Botao[ordercard::CadCompleto::Botoes::SalvarOrdem]);
    ASSERT_EQ(Conta(QStringLiteral("OrdemServico")), 2) << Textos().join(" | ").toStdString();
    const qint64 nova = banco.Valor(QStringLiteral("SELECT MAX(CodOSAut) FROM OrdemServico")).toLongLong();
    EXPECT_EQ(Linha(nova, "ifnull(Armazenado, '')").toString(), QString());
    EXPECT_EQ(Linha(velha, "Armazenado").toString(), QStringLiteral("Saiu 16/12/2026 07:21:45"));
}

// The same delivery through the complete card: "Não" on the question that
// names the amount opens the checkout on the order, which charges it; "Sim"
// lets it go, and the card's save stores who confirmed it.
TEST_F(EntregaNaMao, PeloCartaoIndecisoComValorSoSaiPeloCaixaOuSemCobranca)
{
    using Cartao = ordercard::CadCompleto;
    const QString pergunta = delivery::PerguntaSemCobranca(Centavos(53025));
    // The card adds the labour of the order's services (the shop lists them).
    const auto servico = [this](qint64 codOs) {
        Insere(QStringLiteral("ServicoOS"), {{"CodOS", codOs}, {"NomeOs", "CARLOS"}, {"CodServico", "1"},
                                             {"Servico", "CONSERTO"}, {"ValorObra", "530,25"}});
    };
    const qint64 paga = Consertada(61, QStringLiteral("530,25"));
    servico(61);
    ASSERT_TRUE(Acoes::Envia(Acoes::MostraOsCompleta,
                             Entregas::OsEscolhida{QStringLiteral("61"), QString::number(paga), QString()}));
    Cartao* c = SeCarregada<Cartao>();
    ASSERT_TRUE(c);
    servicos.respostas = {Resposta::Sim, Resposta::Nao};
    Clica(c->Botao[Cartao::Botoes::EntregarAparelho]);
    EXPECT_EQ(Textos(), (QStringList{QStringLiteral("Entrega do produto ao cliente ?"), pergunta}));
    RegistraValorSaida* caixa = SeCarregada<RegistraValorSaida>();
    ASSERT_TRUE(caixa);
    Apaga();
    EXPECT_FALSE(Carregada<Cartao>()) << "handed over and closed";
    EXPECT_EQ(caixa->Txt[RegistraValorSaida::Caixas::NumeroOs]->text(), QStringLiteral("61"));
    EXPECT_EQ(caixa->Txt[RegistraValorSaida::Caixas::Total]->text(), QStringLiteral("530,25"));
    caixa->CForma->setCurrentIndex(caixa->CForma->findText(QStringLiteral("DINHEIRO-VISTA")));
    caixa->CForma_Click();
    caixa->Txt[RegistraValorSaida::Caixas::Pago]->setText(QStringLiteral("530,25"));
    Clica(caixa->Botao[RegistraValorSaida::Botoes::Registra]);
    EXPECT_EQ(Linha(paga, "Saida").toInt(), -1);
    EXPECT_EQ(Linha(paga, "ValorPago").toString(), QStringLiteral("530,25"));
    EXPECT_EQ(Linha(paga, "SemCobranca").toInt(), 0);
    EXPECT_EQ(Movimentos(61), 1);
    FechaJanela(caixa);
    Apaga();

    servicos.mensagens.clear();
    const qint64 solta = Consertada(62, QStringLiteral("530,25"));
    servico(62);
    ASSERT_TRUE(Acoes::Envia(Acoes::MostraOsCompleta,
                             Entregas::OsEscolhida{QStringLiteral("62"), QString::number(solta), QString()}));
    c = SeCarregada<Cartao>();
    ASSERT_TRUE(c);
    servicos.respostas = {Resposta::Sim, Resposta::Sim, Resposta::Nao};
    Clica(c->Botao[Cartao::Botoes::EntregarAparelho]);
    EXPECT_FALSE(Carregada<RegistraValorSaida>());
    EXPECT_EQ(Linha(solta, "Saida").toInt(), 0) << "stored only by the save";
    Clica(c->Botao[Cartao::Botoes::SalvarOrdem]);
    EXPECT_EQ(TextosDesde(0).filter(QStringLiteral("?")),
              (QStringList{QStringLiteral("Entrega do produto ao cliente ?"), pergunta,
                           QStringLiteral("Quer imprimir ordem serviço saída?")}));
    EXPECT_EQ(Linha(solta, "Saida").toInt(), -1);
    EXPECT_EQ(Linha(solta, "DataSaida").toString(), QStringLiteral("2026/12/16"));
    EXPECT_EQ(Linha(solta, "SemCobranca").toInt(), -1);
    EXPECT_EQ(Linha(solta, "SemCobrancaPor").toString(), QStringLiteral("ADMIN"));
    EXPECT_EQ(Linha(solta, "ValorPagar").toString(), QStringLiteral("530,25"));
    EXPECT_EQ(Movimentos(62), 0);
}

} // namespace

} // namespace apps
