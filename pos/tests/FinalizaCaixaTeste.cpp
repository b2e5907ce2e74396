// The finalisation at the cashier window with the payment terms window, as
// the till wires them: the sale discount kept to the header and the receipt,
// and a second "Finaliza" that leaves the finished sale as it was. And the
// money boxes' keys, Enter and empty exit, and the typed quantities.
#include "pos/Comprovante.h"
#include "pos/FormaPagamento.h"
#include "pos/FrenteCaixa.h"
#include "pos/GravacaoVenda.h"
#include "pos/NotaFiscal.h"
#include "pos/ValoresCaixa.h"
#include "pos/tests/TelaFalsa.h"
#include "nucleo/Ini.h"
#include "platform/Janelas.h"
#include "platform/saida/SuperficieGravacao.h"
#include "shell/Avisos.h"

#include <QApplication>
#include "pos/EspacoNomes.h"

namespace pos {

namespace {

class Finaliza : public BancoCaixa {
protected:
    int impressos = 0;

    void SetUp() override
    {
        BancoCaixa::SetUp();
        DefinePastaPrograma(pasta.Caminho());
        GravaIni("Local", "Servidor", "True", ArquivoIni());
        sessao.usuario.codigo = "1";
        FrenteCaixa::ganchos().formaPagamento = [this] {
            FormaPagamento* forma = platform::Janela<FormaPagamento>(sessao);
            FrenteCaixa* caixa = platform::Janela<FrenteCaixa>(sessao);
            forma->Form_Load(caixa->Venda(), LeCaixaValor(caixa->TxtValor[FrenteCaixa::Valores::ValorPago]->text()));
            Janelas::Mostra(forma);
        };
        FrenteCaixa::ganchos().imprimeComprovante = [this](const QString&, const QString&) { ++impressos; };
        FormaPagamento::GravaTextoNota() = [] {
            if (FrenteCaixa* c = SeCarregada<FrenteCaixa>())
                c->GravaTextoNota();
        };
    }
    void TearDown() override
    {
        Janelas::DescarregaTodas();
        Apaga();
        FrenteCaixa::ganchos() = {};
        FormaPagamento::GravaTextoNota() = nullptr;
        BancoCaixa::TearDown();
        DefinePastaPrograma({});
    }

    // The till open with the two items of 50,00 and 34,10.
    FrenteCaixa* VendaDeDoisItens()
    {
        NovoProduto(5, "7890000000005", "10", 0, "50,00");
        NovoProduto(6, "7890000000006", "10", 0, "34,10");
        FrenteCaixa* c = platform::Janela<FrenteCaixa>(sessao);
        EXPECT_TRUE(c->Form_Load());
        Tecla(c->TxtItem[FrenteCaixa::Itens::CodigoBarra], "7890000000005\n");
        Tecla(c->TxtItem[FrenteCaixa::Itens::CodigoBarra], "7890000000006\n");
        EXPECT_EQ(c->TxtValor[FrenteCaixa::Valores::Total]->text(), "84,10");
        return c;
    }
    FormaPagamento* Termos() { return SeCarregada<FormaPagamento>(); }
};

TEST_F(Finaliza, DescontoDaVendaChegaAoCabecalhoEAoRecibo)
{
    FrenteCaixa* c = VendaDeDoisItens();
    Tecla(c->TxtValor[FrenteCaixa::Valores::ValorDescontoGeral], "5");
    EXPECT_EQ(c->TxtValor[FrenteCaixa::Valores::ValorDesconto]->text(), "5,00");
    EXPECT_EQ(c->TxtValor[FrenteCaixa::Valores::ValorPagar]->text(), "79,10");
    Tecla(c->TxtValor[FrenteCaixa::Valores::ValorPago], "100\n");
    EXPECT_EQ(c->TxtValor[FrenteCaixa::Valores::ValorTroco]->text(), "20,90");

    c->Finaliza();
    EXPECT_EQ(c->TxtValor[FrenteCaixa::Valores::ValorPagar]->text(), "79,10") << "the discount stays at the finalisation";
    EXPECT_EQ(c->TxtValor[FrenteCaixa::Valores::ValorTroco]->text(), "20,90");
    ASSERT_TRUE(Termos());
    EXPECT_EQ(Termos()->CForma->currentText(), "DINHEIRO-VISTA");
    Termos()->Finaliza();
    ASSERT_TRUE(platform::Janela<FrenteCaixa>(sessao)->Venda().finalizado);

    const auto nota = LeCabecalhoNota(banco, platform::Janela<FrenteCaixa>(sessao)->Venda().codPedido.toLongLong());
    ASSERT_TRUE(nota);
    EXPECT_EQ(nota->valorTotal, DinheiroGravado::DoTexto("84,10"));
    EXPECT_EQ(nota->valorDesconto, DinheiroGravado::DoTexto("5,00"));
    EXPECT_EQ(nota->valorPagar, DinheiroGravado::DoTexto("79,10"));
    EXPECT_EQ(nota->valorPago, DinheiroGravado::DoTexto("100,00"));
    EXPECT_EQ(nota->valorTroco, DinheiroGravado::DoTexto("20,90"));
    EXPECT_EQ(nota->formaPagamento, "DINHEIRO-VISTA");
    EXPECT_EQ(banco.Valor("SELECT ValorPagar || '|' || Pagamento FROM Movimento").toString(), "79,10|DINHEIRO-VISTA");

    auto g = std::make_shared<GravacaoImpressao>();
    {
        SuperficieGravacao s(g, AreaA4Twips().width(), AreaA4Twips().height());
        DesenhaComprovante(banco, s, platform::Janela<FrenteCaixa>(sessao)->Venda().numeroPedido, OpcoesComprovante{});
        s.EndDoc();
    }
    const QStringList textos = g->Textos();
    for (const char* t : {"Desconto :", "5,00", "Pago :", "100,00", "Troco :", "20,90", "Pagamento em :", "DINHEIRO-VISTA"})
        EXPECT_TRUE(textos.contains(t)) << t;
}

// A sale discount above the total is refused where it is typed (150 as
// R$ or as %, Enter shows why and keeps the box) and by the sale's own
// check whatever filled the boxes: nothing negative is stored.
TEST_F(Finaliza, DescontoAcimaDoTotalRecusado)
{
    FrenteCaixa* c = VendaDeDoisItens();
    c->show();
    QApplication::setActiveWindow(c);
    QLineEdit* entrada = c->TxtValor[FrenteCaixa::Valores::ValorDescontoGeral];
    const auto caixa = [c](int i) { return c->TxtValor[i]->text(); };

    c->TxtValor[FrenteCaixa::Valores::ValorDesconto]->setFocus(); // opens the discount frame
    ASSERT_TRUE(c->Frame[FrenteCaixa::Quadros::DescontoVenda]->isVisible());
    entrada->setFocus();
    for (const bool percentual : {false, true}) {
        SCOPED_TRACE(percentual ? "%" : "$");
        c->TipoDesconto[percentual ? FrenteCaixa::Tipos::Percentual : FrenteCaixa::Tipos::Reais]->click();
        entrada->setFocus();
        entrada->clear();
        Tecla(QApplication::focusWidget(), "150");
        EXPECT_EQ(caixa(FrenteCaixa::Valores::ValorDesconto), "0,00");
        EXPECT_EQ(caixa(FrenteCaixa::Valores::ValorPagar), "84,10");
        servicos.mensagens.clear();
        Tecla(QApplication::focusWidget(), "\n");
        ASSERT_EQ(servicos.mensagens.size(), 1u);
        EXPECT_EQ(servicos.mensagens[0].texto, QStringLiteral("valor de desconto é maior que valor à pagar"));
        EXPECT_EQ(servicos.mensagens[0].titulo, "proibido verifique o valor");
        EXPECT_TRUE(c->Frame[FrenteCaixa::Quadros::DescontoVenda]->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), entrada);
        EXPECT_EQ(entrada->text(), "150");
    }
    // The whole total may go (100 %).
    entrada->clear();
    Tecla(QApplication::focusWidget(), "100\n");
    EXPECT_EQ(caixa(FrenteCaixa::Valores::ValorDesconto), "84,10");
    EXPECT_EQ(caixa(FrenteCaixa::Valores::ValorPagar), "0,00");
    EXPECT_FALSE(c->Frame[FrenteCaixa::Quadros::DescontoVenda]->isVisible());

    // Whatever window hands the sale over with a discount above its total
    // (100,00 on 84,10: to pay -15,90, change 115,90), the sale's own check
    // refuses it with the same message, and nothing is written.
    ValoresVenda valores;
    valores.total = Centavos(8410);
    valores.pagar = Centavos(-1590);
    valores.desconto = Centavos(10000);
    valores.pago = Centavos(10000);
    valores.troco = Centavos(11590);
    VendaAberta v = VendaAberta::DaTela(sessao, c->Venda(), c->Ciclo().Linhas(), valores, {});
    v.finaliza = true;
    servicos.mensagens.clear();
    EXPECT_FALSE(pos::GravaTextoNota(sessao, banco, c->Venda(), v));
    EXPECT_FALSE(c->Venda().finalizado);
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].texto, QStringLiteral("valor de desconto é maior que valor à pagar"));
    EXPECT_EQ(servicos.mensagens[0].titulo, "proibido verifique o valor");
    EXPECT_EQ(banco.Valor("SELECT COUNT(*) FROM Movimento").toInt(), 0);
    EXPECT_EQ(banco.Valor("SELECT COUNT(*) FROM CadastroNotaFiscal").toInt(), 0);
    EXPECT_EQ(banco.Valor("SELECT COUNT(*) FROM ContasReceber").toInt(), 0);
}

// Records when the wait notice shows and closes, with the movements
// stored at that moment.
struct OlhaAviso : QObject {
    Banco& banco;
    QStringList vistos;
    explicit OlhaAviso(Banco& b) : banco(b) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o->objectName() == "AguardeBaixa" && (e->type() == QEvent::Show || e->type() == QEvent::Hide)) {
            // The text is put on the notice as it shows: read it when it closes.
            const auto* rotulo = o->findChild<QLabel*>("Label1");
            const QString texto = e->type() == QEvent::Show ? QStringLiteral("mostra") : "fecha " + rotulo->text();
            vistos << texto + " " + banco.Valor("SELECT COUNT(*) FROM Movimento").toString();
        }
        return false;
    }
};

TEST_F(Finaliza, AvisoEnquantoRegistraOMovimento)
{
    FrenteCaixa* c = VendaDeDoisItens();
    Tecla(c->TxtValor[FrenteCaixa::Valores::ValorPago], "100\n");
    OlhaAviso olha(banco);
    qApp->installEventFilter(&olha);
    c->Finaliza();
    ASSERT_TRUE(Termos());
    Termos()->Finaliza();
    qApp->removeEventFilter(&olha);
    ASSERT_TRUE(platform::Janela<FrenteCaixa>(sessao)->Venda().finalizado);
    EXPECT_EQ(olha.vistos, QStringList({"mostra 0", "fecha Registrando movimento 1"}));
    // Gone from the screen; kept made for the next sale.
    ASSERT_TRUE(SeCarregada<AguardeBaixa>());
    EXPECT_FALSE(SeCarregada<AguardeBaixa>()->isVisible());
}

TEST_F(Finaliza, SegundoFinalizaNaoMudaAVendaFinalizada)
{
    FrenteCaixa* c = VendaDeDoisItens();
    Tecla(c->TxtValor[FrenteCaixa::Valores::ValorPago], "100\n");
    c->Ciclo().ClicaLProd(0); // the item frame was open before the payment
    c->Finaliza();
    ASSERT_TRUE(Termos());
    Termos()->CForma->setEditText("CHEQUE-VISTA");
    servicos.respostas = {Resposta::Nao};
    Termos()->Finaliza();
    ASSERT_TRUE(platform::Janela<FrenteCaixa>(sessao)->Venda().finalizado);
    ASSERT_TRUE(Termos()) << "No to the cheque question keeps the payment terms open";

    // "Finaliza" again: no error, the cheque question once more, nothing
    // written twice.
    servicos.mensagens.clear();
    servicos.respostas = {Resposta::Nao};
    Termos()->Finaliza();
    EXPECT_EQ(platform::Janela<FrenteCaixa>(sessao)->Venda().formaPagamento, "CHEQUE-VISTA");
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].texto, "Você quer cadastrar o cheque agora ?");
    EXPECT_TRUE(platform::Janela<FrenteCaixa>(sessao)->Venda().finalizado);
    EXPECT_EQ(banco.Valor("SELECT COUNT(*) FROM Movimento").toInt(), 1);
    EXPECT_EQ(banco.Valor("SELECT COUNT(*) FROM VendaDetalhada").toInt(), 2);
    EXPECT_EQ(banco.Valor("SELECT COUNT(*) FROM CadastroNotaFiscal WHERE Finalizado <> 0").toInt(), 1);

    // The till treats it as finished: the receipt prints, no item moves.
    c->Imprimir();
    EXPECT_EQ(impressos, 1);
    servicos.mensagens.clear();
    servicos.respostas = {Resposta::Sim, Resposta::Sim};
    c->Remove();
    c->TxtValor[FrenteCaixa::Valores::QuantidadeItem]->setText("3");
    c->Altera();
    c->FechaDescontoItem();
    EXPECT_EQ(Estoque(5), "9");
    EXPECT_EQ(Estoque(6), "9");
    ASSERT_EQ(c->LProd->model()->rowCount(), 2);
    EXPECT_EQ(c->LProd->model()->index(0, 2).data().toString(), "1");
    ASSERT_FALSE(servicos.mensagens.empty());
    EXPECT_EQ(servicos.mensagens[0].texto, "Pedido finalizado,não permitido");
}

using CaixasDeValor = Finaliza;

TEST_F(CaixasDeValor, TeclasEnterESaidaVazia)
{
    FrenteCaixa* c = VendaDeDoisItens();
    c->show();
    QApplication::setActiveWindow(c);

    // Letters and other signs never reach a money box, typed or pasted;
    // the quantity box takes no comma.
    Tecla(c->TxtValor[FrenteCaixa::Valores::ValorPago], "1a0x,5-");
    EXPECT_EQ(c->TxtValor[FrenteCaixa::Valores::ValorPago]->text(), "10,5");
    c->TxtValor[FrenteCaixa::Valores::ValorPago]->insert("abc");
    EXPECT_EQ(c->TxtValor[FrenteCaixa::Valores::ValorPago]->text(), "10,5");
    Tecla(c->TxtValor[FrenteCaixa::Valores::ValorDescontoGeral], "2.b");
    EXPECT_EQ(c->TxtValor[FrenteCaixa::Valores::ValorDescontoGeral]->text(), "2");
    c->TxtValor[FrenteCaixa::Valores::QuantidadeItem]->clear();
    Tecla(c->TxtValor[FrenteCaixa::Valores::QuantidadeItem], "3,5");
    EXPECT_EQ(c->TxtValor[FrenteCaixa::Valores::QuantidadeItem]->text(), "35");

    // Enter in box 3 writes the value back and keeps the focus; in box 2
    // it writes it back and moves on.
    c->TxtValor[FrenteCaixa::Valores::ValorPago]->setFocus();
    c->TxtValor[FrenteCaixa::Valores::ValorPago]->setText("100");
    Tecla(c->TxtValor[FrenteCaixa::Valores::ValorPago], "\n");
    EXPECT_EQ(c->TxtValor[FrenteCaixa::Valores::ValorPago]->text(), "100,00");
    EXPECT_EQ(QApplication::focusWidget(), c->TxtValor[FrenteCaixa::Valores::ValorPago]);
    c->TxtValor[FrenteCaixa::Valores::ValorDesconto]->setFocus();
    c->TxtValor[FrenteCaixa::Valores::ValorDesconto]->setText("7");
    Tecla(c->TxtValor[FrenteCaixa::Valores::ValorDesconto], "\n");
    EXPECT_EQ(c->TxtValor[FrenteCaixa::Valores::ValorDesconto]->text(), "7,00");
    EXPECT_NE(QApplication::focusWidget(), c->TxtValor[FrenteCaixa::Valores::ValorDesconto]);

    // Leaving boxes 2 and 3 empty shows "0,00"; the change follows.
    for (int i : {2, 3}) {
        c->TxtValor[i]->clear();
        Foco(c->TxtValor[i], QEvent::FocusOut);
        EXPECT_EQ(c->TxtValor[i]->text(), "0,00") << i;
    }
    EXPECT_EQ(c->TxtValor[FrenteCaixa::Valores::ValorTroco]->text(), "-" + c->TxtValor[FrenteCaixa::Valores::ValorPagar]->text());
}

TEST_F(CaixasDeValor, QuantidadeZeroOuNegativaRecusada)
{
    struct Caso { const char* texto; std::optional<qint64> digitada, guardada; };
    const Caso casos[] = {
        {"0", std::nullopt, 0},        {"-3", std::nullopt, -3000}, {"-0", std::nullopt, 0},
        {"0,000", std::nullopt, 0},    {"", std::nullopt, 0},       {"abc", std::nullopt, std::nullopt},
        {"1", 1000, 1000},             {"2,5", 2500, 2500},         {"1.000", 1000000, 1000000},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(LeQuantidade(c.texto), c.digitada) << c.texto;
        EXPECT_EQ(LeQuantidadeGuardada(c.texto), c.guardada) << c.texto;
    }

    // At the till: a zero or negative requested quantity adds nothing.
    NovoProduto(5, "7890000000005", "10", 0, "50,00");
    FrenteCaixa* caixa = platform::Janela<FrenteCaixa>(sessao);
    ASSERT_TRUE(caixa->Form_Load());
    for (const char* q : {"0", "-3", "-0"}) {
        servicos.mensagens.clear();
        caixa->TxtBusca[FrenteCaixa::Buscas::BuscaQuantidade]->setText(q);
        Tecla(caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra], "7890000000005\n");
        EXPECT_EQ(caixa->LProd->model()->rowCount(), 0) << q;
        EXPECT_EQ(Estoque(5), "10") << q;
        EXPECT_FALSE(servicos.mensagens.empty()) << q;
    }
}

} // namespace

} // namespace pos
