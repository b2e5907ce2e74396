// The till and the order desk in a cashier's hands, round two: where a sale
// meets an order, and where the focus goes after a step. Each test drives
// the assembled Kasslo as a cashier does and checks the screen, the paper
// (a PDF read back) and the stored rows, stock included.

#include "apps/tests/CaixaNaMao.h"
#include "pos/VendaGuardada.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>
#include "apps/EspacoNomes.h"

namespace apps {

namespace {

// A sale at the till never takes over the order just saved at the desk: it
// gets a number of its own, the order keeps its line and its stock, and
// stays pending. The same after a pending order was opened and released.
TEST_F(CaixaNaMao, VendaNuncaTomaOPedidoDoBalcao)
{
    Entra(QStringLiteral("ADMIN"));
    const qint64 pedido = PedidoNoBalcao(QStringLiteral("FONTE"), QStringLiteral("1"));
    ASSERT_GT(pedido, 0);
    EXPECT_EQ(Estoque(702), QStringLiteral("9"));
    caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]->setFocus(Qt::MouseFocusReason);
    Escaneia(CodigoCabo); // the sale starts by Enter
    Paga(QStringLiteral("200"));
    Finaliza();
    const qint64 venda = UltimaNota();
    EXPECT_NE(venda, pedido);
    EXPECT_EQ(Nota(venda, "Finalizado").toInt(), -1);
    EXPECT_EQ(Nota(pedido, "Finalizado").toInt(), 0) << "the desk's order stays pending";
    EXPECT_EQ(ItensDoPedido(pedido), 1);
    EXPECT_EQ(ItensDoPedido(venda), 1);
    EXPECT_EQ(Estoque(702), QStringLiteral("9"));
    EXPECT_EQ(Estoque(701), QStringLiteral("9"));
    EXPECT_GE(LinhaPendente(pedido), 0) << "still listed as pending";

    // The pending order opened, released, then a new scanned sale: again a
    // number of its own.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1); // "Liber&a"
    AbrePendente(pedido);
    ASSERT_EQ(caixa->Botao[FrenteCaixa::Botoes::InicioVenda]->text(), QStringLiteral("Liber&a"));
    caixa->InicioVenda();
    EXPECT_EQ(QApplication::focusWidget(), caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]);
    Escaneia(CodigoCabo);
    Paga(QStringLiteral("20"));
    Finaliza();
    EXPECT_GT(UltimaNota(), venda);
    EXPECT_EQ(Nota(pedido, "Finalizado").toInt(), 0);
    EXPECT_EQ(ItensDoPedido(pedido), 1);
    EXPECT_EQ(Estoque(702), QStringLiteral("9"));
}

// The till killed with an item scanned and started again: "Sim" continues
// the sale as a sale of its own ("Cance&la"), and cancelling it gives the
// item's stock back; a continued pending order with one more item asks
// before "Liber&a" drops it, and gives its stock back.
TEST_F(CaixaNaMao, VendaRetomadaDepoisDaQuedaDevolveAoSair)
{
    Entra(QStringLiteral("ADMIN"));
    Escaneia(CodigoCabo);
    EXPECT_EQ(Estoque(701), QStringLiteral("9"));
    ReiniciaCaixa();
    if (HasFatalFailure())
        return;
    servicos.mensagens.clear();
    servicos.respostas = {Resposta::Sim};
    Entra(QStringLiteral("ADMIN"));
    ASSERT_FALSE(servicos.mensagens.empty());
    EXPECT_EQ(servicos.mensagens[0].titulo, QStringLiteral("Venda em aberto"));
    EXPECT_EQ(caixa->Botao[FrenteCaixa::Botoes::InicioVenda]->text(), QStringLiteral("Cance&la"));
    ASSERT_EQ(caixa->LProd->model()->rowCount(), 1);
    EXPECT_TRUE(caixa->Venda().numeroPedido.isEmpty());
    servicos.respostas = {Resposta::Sim};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    EXPECT_EQ(caixa->LProd->model()->rowCount(), 0);
    EXPECT_EQ(Estoque(701), QStringLiteral("10"));
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT COUNT(*) FROM CaixaVendaAberta")).toInt(), 0);

    // A pending order opened, one more item, the till killed.
    const qint64 pedido = PedidoNoBalcao(QStringLiteral("FONTE"), QStringLiteral("1"));
    AbrePendente(pedido);
    Escaneia(CodigoCabo);
    EXPECT_EQ(Estoque(701), QStringLiteral("9"));
    ReiniciaCaixa();
    if (HasFatalFailure())
        return;
    servicos.respostas = {Resposta::Sim};
    Entra(QStringLiteral("ADMIN"));
    EXPECT_EQ(caixa->Botao[FrenteCaixa::Botoes::InicioVenda]->text(), QStringLiteral("Liber&a"));
    ASSERT_EQ(caixa->LProd->model()->rowCount(), 2);
    EXPECT_EQ(caixa->Venda().numeroPedido, QString::number(pedido));
    servicos.mensagens.clear();
    servicos.respostas = {Resposta::Sim};
    caixa->InicioVenda();
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].titulo, QStringLiteral("Liberar caixa"));
    EXPECT_EQ(Estoque(701), QStringLiteral("10"));
    EXPECT_EQ(Estoque(702), QStringLiteral("9")) << "the stored order keeps its own";
    EXPECT_EQ(ItensDoPedido(pedido), 1);
}

// A finalised order opened at the desk leaves the till's next sale alone:
// it is stored, finalised, under a number of its own.
TEST_F(CaixaNaMao, PedidoFinalizadoNoBalcaoNaoBloqueiaAVenda)
{
    Entra(QStringLiteral("ADMIN"));
    Escaneia(CodigoFonte);
    Paga(QStringLiteral("200"));
    Finaliza();
    const qint64 finalizado = UltimaNota();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1); // "Liber&a"
    caixa->Pedido();
    OrcamentoPedido* o = SeCarregada<OrcamentoPedido>();
    ASSERT_TRUE(o);
    servicos.mensagens.clear();
    ASSERT_TRUE(o->AbrePedidoOrcamento(Nota(finalizado, "CodPedido"), QString::number(finalizado)));
    EXPECT_TRUE(Mensagens().contains(QStringLiteral("Este pedido já foi finalizado inicie outro.")));
    o->Sair();
    Apaga();
    QApplication::setActiveWindow(caixa);
    caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]->setFocus(Qt::MouseFocusReason);
    servicos.mensagens.clear();
    Escaneia(CodigoCabo);
    Paga(QStringLiteral("20"));
    Finaliza();
    EXPECT_FALSE(Mensagens().contains(QStringLiteral("Pedido finalizado,não permitido"))) << Mensagens().join(" | ").toStdString();
    const qint64 venda = UltimaNota();
    EXPECT_GT(venda, finalizado);
    EXPECT_EQ(Nota(venda, "Finalizado").toInt(), -1);
    EXPECT_EQ(Nota(venda, "ValorPago"), QStringLiteral("20,00"));
    EXPECT_EQ(ItensDoPedido(finalizado), 1);
    // Cancelling the next sale gives its stock back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1); // "Liber&a"
    Escaneia(CodigoCabo);
    EXPECT_EQ(Estoque(701), QStringLiteral("8"));
    servicos.respostas = {Resposta::Sim};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1); // "Cance&la"
    EXPECT_EQ(Estoque(701), QStringLiteral("9"));
}

// "Liber&a" after a pending order was opened and one more item scanned:
// the cashier is asked; No keeps everything, Yes gives the extra item's
// stock back and leaves the order as stored.
TEST_F(CaixaNaMao, LiberaDevolveOQueNuncaFoiSalvo)
{
    Entra(QStringLiteral("ADMIN"));
    const qint64 pedido = PedidoNoBalcao(QStringLiteral("FONTE"), QStringLiteral("2"));
    EXPECT_EQ(Estoque(702), QStringLiteral("8"));
    AbrePendente(pedido);
    Escaneia(CodigoCabo);
    ASSERT_EQ(caixa->LProd->model()->rowCount(), 2);
    EXPECT_EQ(Estoque(701), QStringLiteral("9"));

    servicos.mensagens.clear();
    servicos.respostas = {Resposta::Nao};
    caixa->InicioVenda();
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].titulo, QStringLiteral("Liberar caixa"));
    EXPECT_EQ(caixa->LProd->model()->rowCount(), 2);
    EXPECT_EQ(Estoque(701), QStringLiteral("9"));

    servicos.respostas = {Resposta::Sim};
    caixa->InicioVenda();
    EXPECT_EQ(caixa->Botao[FrenteCaixa::Botoes::InicioVenda]->text(), QStringLiteral("I&nicia venda"));
    EXPECT_EQ(Estoque(701), QStringLiteral("10")) << "the unsaved item's stock is back";
    EXPECT_EQ(Estoque(702), QStringLiteral("8")) << "the stored order keeps its own";
    EXPECT_EQ(ItensDoPedido(pedido), 1);
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT COUNT(*) FROM CaixaVendaAberta")).toInt(), 0);
}

// After each step the focus is where the next scan belongs; a failed scan
// stays selected, so the next one replaces it; a bar code read into the
// amount paid is a scan, not an amount.
TEST_F(CaixaNaMao, CadaLeituraChegaAoItem)
{
    Entra(QStringLiteral("ADMIN"));
    Escaneia(CodigoFonte);
    // A new price: Enter in "Por:", then the next scan.
    const QModelIndex fonte = caixa->LProd->model()->index(0, ColDescricao);
    QTest::mouseClick(caixa->LProd->viewport(), Qt::LeftButton, {}, caixa->LProd->visualRect(fonte).center());
    ASSERT_EQ(QApplication::focusWidget(), caixa->TxtValor[FrenteCaixa::Valores::PrecoPor]);
    Tecla(caixa->TxtValor[FrenteCaixa::Valores::PrecoPor], QStringLiteral("170\n"));
    Escaneia(CodigoCabo);
    ASSERT_EQ(caixa->LProd->model()->rowCount(), 2);
    for (QLineEdit* soma : caixa->Text2)
        EXPECT_EQ(soma->focusPolicy(), Qt::NoFocus);

    // The sale discount: Enter, then the next scan.
    caixa->TxtValor[FrenteCaixa::Valores::ValorDescontoGeral]->parentWidget()->show();
    caixa->TxtValor[FrenteCaixa::Valores::ValorDescontoGeral]->setFocus(Qt::MouseFocusReason);
    Tecla(caixa->TxtValor[FrenteCaixa::Valores::ValorDescontoGeral], QStringLiteral("1\n"));
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorDesconto]->text(), QStringLiteral("1,00"));

    // A code nobody has: said, left selected; the next scan replaces it.
    servicos.mensagens.clear();
    Escaneia("7890000099999");
    EXPECT_EQ(Mensagens(), QStringList()) << "no box takes the next scan's keys";
    EXPECT_EQ(caixa->LinhaAviso->text(), QStringLiteral("Produto não encontrado"));
    EXPECT_EQ(caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]->selectedText(), QStringLiteral("7890000099999"));
    Escaneia(CodigoCabo);
    EXPECT_EQ(caixa->LinhaAviso->text(), QString()) << "the next scan sold: the notice is gone";
    EXPECT_EQ(caixa->LProd->model()->index(1, 2).data().toString(), QStringLiteral("2"));
    EXPECT_EQ(Estoque(701), QStringLiteral("8"));

    // A bar code read while the amount paid has the focus.
    Paga(QString());
    Tecla(caixa->TxtValor[FrenteCaixa::Valores::ValorPago], QString::fromLatin1(CodigoCabo) + QLatin1Char('\n'));
    EXPECT_EQ(caixa->LProd->model()->index(1, 2).data().toString(), QStringLiteral("3"));
    EXPECT_EQ(Estoque(701), QStringLiteral("7"));
    EXPECT_EQ(QApplication::focusWidget(), caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]);

    // F1 from the amount paid after the finalisation: the next scan starts a
    // sale of its own.
    Paga(QStringLiteral("300"));
    Finaliza();
    QTest::keyClick(caixa->TxtValor[FrenteCaixa::Valores::ValorPago], Qt::Key_F1);
    EXPECT_EQ(QApplication::focusWidget(), caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]);
    Escaneia(CodigoCabo);
    EXPECT_EQ(caixa->LProd->model()->rowCount(), 1);
}

// The product chosen in the till's search is the product sold.
TEST_F(CaixaNaMao, BuscaVendeOProdutoEscolhido)
{
    Entra(QStringLiteral("ADMIN"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    Tecla(caixa->TxtBusca[FrenteCaixa::Buscas::BuscaDescricao], QStringLiteral("O\n"));
    ASSERT_EQ(caixa->LBusca->model()->rowCount(), 2);
    const int fonte = caixa->LBusca->model()->index(0, 1).data().toString() == QStringLiteral("FONTE ATX") ? 0 : 1;
    caixa->LBusca->setCurrentIndex(caixa->LBusca->model()->index(fonte, 0));
    Tecla(caixa->TxtBusca[FrenteCaixa::Buscas::BuscaQuantidade], QStringLiteral("2\n"));
    ASSERT_EQ(caixa->LProd->model()->rowCount(), 1);
    EXPECT_EQ(caixa->LProd->model()->index(0, 1).data().toString(), QStringLiteral("FONTE ATX"));
    EXPECT_EQ(Estoque(702), QStringLiteral("8"));
    EXPECT_EQ(Estoque(701), QStringLiteral("10"));
}

// A surcharge sale: the paper names it, prints the amount to pay and the
// change; the next sale starts from the shop's defaults.
TEST_F(CaixaNaMao, AcrescimoNoPapelEPadraoNaProximaVenda)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext não está instalado";
    Entra(QStringLiteral("ADMIN"));
    Escaneia(CodigoCabo);
    caixa->Frame[FrenteCaixa::Quadros::DescontoVenda]->show();
    caixa->FormaDesconto[FrenteCaixa::Formas::Acrescimo]->click();
    caixa->TipoDesconto[FrenteCaixa::Tipos::Percentual]->click();
    EXPECT_EQ(caixa->Frame[FrenteCaixa::Quadros::Desconto]->title(), QStringLiteral("&Acrécimo:"));
    caixa->TxtValor[FrenteCaixa::Valores::ValorDescontoGeral]->setFocus(Qt::MouseFocusReason);
    Tecla(caixa->TxtValor[FrenteCaixa::Valores::ValorDescontoGeral], QStringLiteral("10\n"));
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorPagar]->text(), QStringLiteral("13,01"));
    Paga(QStringLiteral("15"));
    Finaliza();
    const qint64 venda = UltimaNota();
    EXPECT_EQ(Nota(venda, "AcrescimoDesconto").toInt(), -1);
    EXPECT_EQ(Nota(venda, "HoraSaida"), QStringLiteral("10:15")) << "one time format for the till and the desk";
    const QString texto = ReciboEmPdf(QStringLiteral("acrescimo.pdf"));
    const auto tem = [&](const QString& padrao) { return QRegularExpression(padrao).match(texto).hasMatch(); };
    EXPECT_TRUE(tem(QStringLiteral("Total :\\s+11,83"))) << texto.toStdString();
    EXPECT_TRUE(tem(QStringLiteral("Acréscimo :\\s+1,18"))) << texto.toStdString();
    EXPECT_FALSE(tem(QStringLiteral("Desconto :"))) << texto.toStdString();
    EXPECT_TRUE(tem(QStringLiteral("A pagar :\\s+13,01"))) << texto.toStdString();
    EXPECT_TRUE(tem(QStringLiteral("Pago :\\s+15,00"))) << texto.toStdString();
    EXPECT_TRUE(tem(QStringLiteral("Troco :\\s+1,99"))) << texto.toStdString();

    caixa->InicioVenda(); // "Liber&a"
    EXPECT_TRUE(caixa->FormaDesconto[FrenteCaixa::Formas::DescontoForma]->isChecked());
    EXPECT_TRUE(caixa->TipoDesconto[FrenteCaixa::Tipos::Reais]->isChecked());
    EXPECT_EQ(caixa->Frame[FrenteCaixa::Quadros::Desconto]->title(), QStringLiteral("&Desconto:"));
    Escaneia(CodigoCabo);
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorPagar]->text(), QStringLiteral("11,83"));
}

// A sale in instalments: the paper says what is owed and claims no payment.
TEST_F(CaixaNaMao, VendaAPrazoNaoDizPago)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext não está instalado";
    Entra(QStringLiteral("ADMIN"));
    Escaneia(CodigoFonte);
    caixa->TxtCPFCNPJ->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(caixa->TxtCPFCNPJ, QStringLiteral("52998224725"));
    QTest::keyClick(caixa->TxtCPFCNPJ, Qt::Key_Return);
    Paga(QStringLiteral("0")); // nothing handed over now
    Finaliza(QStringLiteral("30/60/90 DIAS"));
    const QString texto = ReciboEmPdf(QStringLiteral("prazo.pdf"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("A pagar :\\s+189,25")).match(texto).hasMatch()) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("30/60/90 DIAS"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Pago :"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Troco :"))) << texto.toStdString();
}

// The payment window with the keyboard alone: Esc closes it as its close
// box does; Enter in the form box goes to "Finaliza", Enter there presses it.
TEST_F(CaixaNaMao, PagamentoSoComOTeclado)
{
    Entra(QStringLiteral("ADMIN"));
    Escaneia(CodigoCabo);
    Paga(QStringLiteral("20"));
    FormaPagamento* f = AbreTermos();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->TxtValor->focusPolicy(), Qt::NoFocus);
    QTest::keyClick(f->CForma, Qt::Key_Escape);
    Apaga();
    EXPECT_FALSE(Carregada<FormaPagamento>());
    EXPECT_EQ(UltimaNota(), 0);

    QApplication::setActiveWindow(caixa);
    f = AbreTermos();
    ASSERT_TRUE(f);
    QApplication::setActiveWindow(f);
    f->CForma->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(f->CForma, Qt::Key_Return);
    ASSERT_EQ(f->focusWidget(), f->Botao);
    QTest::keyClick(f->Botao, Qt::Key_Return);
    Apaga();
    const qint64 venda = UltimaNota();
    ASSERT_GT(venda, 0);
    EXPECT_EQ(Nota(venda, "Finalizado").toInt(), -1);
    EXPECT_EQ(Nota(venda, "FormaPagamento"), QStringLiteral("DINHEIRO-VISTA"));
}

// At the desk: after "&Adiciona" the emptied price box can always be left.
TEST_F(CaixaNaMao, BalcaoDeixaSairDoPrecoVazio)
{
    Entra(QStringLiteral("ADMIN"));
    caixa->Pedido();
    OrcamentoPedido* o = SeCarregada<OrcamentoPedido>();
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->Botao[OrcamentoPedido::Botoes::Imprime]->isEnabled()) << "an empty desk prints nothing";
    // A panel of the till's window, over the till, never hidden behind it.
    EXPECT_EQ(o->window(), caixa);
    EXPECT_EQ(caixa->PalcoCaixa().Topo(), o);
    o->OptPedido[OrcamentoPedido::OpcoesPedido::Venda]->click();
    o->txtBusca[OrcamentoPedido::CaixasBusca::BuscaDescricao]->setText(QStringLiteral("FONTE"));
    o->txtBusca_Enter(OrcamentoPedido::CaixasBusca::BuscaDescricao);
    o->LBusca->setCurrentIndex(o->ModeloLBusca->index(0, 0));
    Tecla(o->LBusca, QStringLiteral("\n"));
    Tecla(o->TxtItem[OrcamentoPedido::Itens::Quantidade], QStringLiteral("1\n"));
    Tecla(o->TxtItem[OrcamentoPedido::Itens::ComDesconto], QStringLiteral("\n"));
    o->Adiciona();
    ASSERT_EQ(o->LProd->model()->rowCount(), 1);
    servicos.mensagens.clear();
    o->TxtItem[OrcamentoPedido::Itens::ComDesconto]->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(o->TxtItem[OrcamentoPedido::Itens::ComDesconto], Qt::Key_Tab);
    EXPECT_FALSE(Mensagens().contains(QStringLiteral("Valor desconto não pode ser menor que o valor minímo de venda")))
        << Mensagens().join(" | ").toStdString();
    EXPECT_NE(QApplication::focusWidget(), o->TxtItem[OrcamentoPedido::Itens::ComDesconto]);
    o->SalvaPedido();
    EXPECT_TRUE(o->Botao[OrcamentoPedido::Botoes::Imprime]->isEnabled());
    EXPECT_EQ(Nota(UltimaNota(), "HoraPedido"), QStringLiteral("10:15"));
}

// "Acesso Negado" closes by itself and the cashier stays where they were.
TEST_F(CaixaNaMao, AcessoNegadoDeixaOCaixaOndeEstava)
{
    Entra(QStringLiteral("ESTOQUISTA"));
    Escaneia(CodigoCabo);
    Negado* n = SeCarregada<Negado>();
    ASSERT_TRUE(n);
    n->Timerad_Timer();
    Apaga();
    EXPECT_FALSE(Carregada<LoginCaixa>());
    EXPECT_EQ(sessao.usuario.nome, QStringLiteral("ESTOQUISTA"));
    EXPECT_EQ(Estoque(701), QStringLiteral("10"));
}

// Two tills on one computer, each from its own folder, keep apart open
// sales: one's items never come back on the other.
TEST_F(CaixaNaMao, DoisCaixasNoMesmoComputador)
{
    const QString um = NomeDoCaixa();
    DefinePastaPrograma(pasta.Arquivo(QStringLiteral("caixa2")));
    const QString dois = NomeDoCaixa();
    DefinePastaPrograma(pasta.Caminho());
    ASSERT_NE(um, dois);
    DadosVendaBanco primeiro(banco, um), segundo(banco, dois);
    const ProdutoVenda cabo = *primeiro.BuscaCodigoBarras(QString::fromLatin1(CodigoCabo));
    primeiro.TiraEstoque(cabo, 1000, {cabo.Linha(1000)}, VendaAtual());
    EXPECT_TRUE(primeiro.LeVendaAberta());
    EXPECT_FALSE(segundo.LeVendaAberta());
    const ProdutoVenda fonte = *segundo.BuscaCodigoBarras(QString::fromLatin1(CodigoFonte));
    segundo.TiraEstoque(fonte, 1000, {fonte.Linha(1000)}, VendaAtual());
    ASSERT_TRUE(primeiro.LeVendaAberta());
    ASSERT_EQ(primeiro.LeVendaAberta()->linhas.size(), 1);
    EXPECT_EQ(primeiro.LeVendaAberta()->linhas[0].Texto(ColCodigo), QStringLiteral("701"));
    // The till started again finds its own sale and cancels it.
    servicos.respostas = {Resposta::Nao};
    caixa->Ciclo().RetomaVendaAberta();
    EXPECT_EQ(Estoque(701), QStringLiteral("10"));
    EXPECT_EQ(Estoque(702), QStringLiteral("9")) << "the other till's sale is not this one's";

    // A sale kept under the computer's name alone (before the till knew its
    // folder) is found by this till once, and cancelled.
    DadosVendaBanco antigo(banco, NomeDoComputador());
    antigo.TiraEstoque(cabo, 2000, {cabo.Linha(2000)}, VendaAtual());
    EXPECT_EQ(Estoque(701), QStringLiteral("8"));
    servicos.respostas = {Resposta::Nao};
    caixa->Ciclo().RetomaVendaAberta();
    EXPECT_EQ(Estoque(701), QStringLiteral("10"));
    EXPECT_FALSE(antigo.LeVendaAberta());
}

} // namespace

} // namespace apps
