// The till and the order desk in a cashier's hands, in the assembled Kasslo:
// real key presses (Tab, Shift+Tab, F-keys, the bar code typed), window
// switches and closed pop-ups, the receipt printed to a PDF and read back;
// each step checks what the screen and the paper show against what was
// stored.

#include "apps/tests/CaixaNaMao.h"

#include <QPushButton>
#include <QStandardPaths>
#include "apps/EspacoNomes.h"

namespace apps {

namespace {

// "Valor pago" keeps what the cashier typed through a window switch, a
// closed pop-up, "Calcula&dora" and the finalisation; only a real move into
// the box empties it. The finished sale shows what was stored.
TEST_F(CaixaNaMao, ValorPagoSoSaiComMovimentoDoCaixa)
{
    Entra(QStringLiteral("ADMIN"));
    Escaneia(CodigoCabo);
    ASSERT_EQ(caixa->LProd->model()->rowCount(), 1);
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorPagar]->text(), QStringLiteral("11,83"));
    Paga(QStringLiteral("20"));
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorTroco]->text(), QStringLiteral("8,17"));

    TrocaDeJanela();
    EXPECT_EQ(QApplication::focusWidget(), caixa->TxtValor[FrenteCaixa::Valores::ValorPago]);
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorPago]->text(), QStringLiteral("20"));
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorTroco]->text(), QStringLiteral("8,17"));

    FechaPopup(caixa->TxtValor[FrenteCaixa::Valores::ValorPago]);
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorPago]->text(), QStringLiteral("20"));

    // "Calcula&dora" (F5) with no calculator on this computer says so.
    const QByteArray caminho = qgetenv("PATH");
    qputenv("PATH", pasta.Caminho().toLocal8Bit());
    QTest::keyClick(caixa->TxtValor[FrenteCaixa::Valores::ValorPago], Qt::Key_F5);
    qputenv("PATH", caminho);
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Não foi possível iniciar a calculadora.")});
    EXPECT_EQ(servicos.mensagens.back().icone, Icone::Critico);
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorPago]->text(), QStringLiteral("20"));
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorTroco]->text(), QStringLiteral("8,17"));

    // Shift+Tab out and Tab back in: the cashier moved there, the box
    // empties (and the change shows what is still to pay).
    QTest::keyClick(caixa->TxtValor[FrenteCaixa::Valores::ValorPago], Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_NE(QApplication::focusWidget(), caixa->TxtValor[FrenteCaixa::Valores::ValorPago]);
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorPago]->text(), QStringLiteral("20"));
    Paga(QStringLiteral("20"));
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorTroco]->text(), QStringLiteral("8,17"));

    // F7 and "Finaliza": the payment window takes the front and goes; the
    // till shows the stored sale.
    Finaliza();
    const qint64 venda = UltimaNota();
    EXPECT_EQ(Nota(venda, "Finalizado").toInt(), -1);
    EXPECT_EQ(Nota(venda, "ValorPago"), QStringLiteral("20,00"));
    EXPECT_EQ(Nota(venda, "ValorTroco"), QStringLiteral("8,17"));
    EXPECT_EQ(Nota(venda, "FormaPagamento"), QStringLiteral("DINHEIRO-VISTA"));
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorPago]->text(), QStringLiteral("20,00"));
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorTroco]->text(), QStringLiteral("8,17"));
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorPagar]->text(), QStringLiteral("11,83"));
    TrocaDeJanela();
    FechaPopup(QApplication::focusWidget());
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorPago]->text(), QStringLiteral("20,00"));
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorTroco]->text(), QStringLiteral("8,17"));

    // Until the next sale.
    caixa->InicioVenda(); // "Liber&a"
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorTroco]->text(), QString());
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorPagar]->text(), QStringLiteral("0,00"));
}

// Instalments add up to the sale, on screen and in the receivables.
TEST_F(CaixaNaMao, ParcelasSomamOValorDaVenda)
{
    Entra(QStringLiteral("ADMIN"));
    Escaneia(CodigoFonte);
    caixa->TxtCPFCNPJ->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(caixa->TxtCPFCNPJ, QStringLiteral("52998224725"));
    QTest::keyClick(caixa->TxtCPFCNPJ, Qt::Key_Return);
    EXPECT_EQ(caixa->Venda().cliente.NomeClientePedido, QStringLiteral("MARIA DAS DORES"));
    // Nothing handed over now: the instalments take the whole.
    Paga(QStringLiteral("0"));
    FormaPagamento* f = AbreTermos();
    ASSERT_TRUE(f);
    f->CForma->setCurrentText(QStringLiteral("30/60 DIAS"));
    f->CForma_Click();
    EXPECT_EQ(f->Text6[FormaPagamento::Parcelas::Valor1]->text(), QStringLiteral("94,63"));
    EXPECT_EQ(f->Text6[FormaPagamento::Parcelas::Valor2]->text(), QStringLiteral("94,62"));
    f->Finaliza();
    Apaga();
    const qint64 venda = UltimaNota();
    QStringList parcelas;
    Centavos soma;
    auto q = banco.Executa(QStringLiteral("SELECT NumeroParcela, ValorParcela FROM ContasReceber WHERE CodVenda = ? "
                                          "ORDER BY NumeroParcela NULLS FIRST"),
                           {QString::number(venda)});
    while (q.next()) {
        parcelas << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString();
        soma += LeDinheiro(q.value(1).toString()).value_or(Centavos());
    }
    EXPECT_EQ(parcelas, (QStringList{"1 de 2|94,63", "2 de 2|94,62"}));
    EXPECT_EQ(soma, Centavos(18925));
    EXPECT_EQ(Nota(venda, "ValorPagar"), QStringLiteral("189,25"));
}

// The receipt as printed: every item line reads unit × quantity − its
// discount = its total; paid and change in the money form; the payment form
// clear of its label.
TEST_F(CaixaNaMao, ReciboImpressoMostraOQueFoiGravado)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext não está instalado";
    Entra(QStringLiteral("ADMIN"));
    Escaneia(CodigoFonte);
    Escaneia(CodigoCabo);
    Escaneia(CodigoCabo);
    ASSERT_EQ(caixa->LProd->model()->rowCount(), 2);
    // The power supply sold for 170,00: a click on its line, the new price,
    // Enter.
    const QModelIndex fonte = caixa->LProd->model()->index(0, ColDescricao);
    ASSERT_EQ(fonte.data().toString(), QStringLiteral("FONTE ATX"));
    QTest::mouseClick(caixa->LProd->viewport(), Qt::LeftButton, {}, caixa->LProd->visualRect(fonte).center());
    ASSERT_EQ(QApplication::focusWidget(), caixa->TxtValor[FrenteCaixa::Valores::PrecoPor]);
    Tecla(caixa->TxtValor[FrenteCaixa::Valores::PrecoPor], QStringLiteral("170\n"));
    EXPECT_EQ(caixa->LProd->model()->index(0, 7).data().toString(), QStringLiteral("170,00"));
    caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]->setFocus(Qt::MouseFocusReason);
    Paga(QStringLiteral("200"));
    Finaliza();
    const qint64 venda = UltimaNota();
    EXPECT_EQ(Nota(venda, "ValorTotal"), QStringLiteral("193,66"));
    EXPECT_EQ(Nota(venda, "ValorPago"), QStringLiteral("200,00"));
    EXPECT_EQ(Nota(venda, "ValorTroco"), QStringLiteral("6,34"));

    const QString texto = ReciboEmPdf(QStringLiteral("recibo.pdf"));
    ASSERT_FALSE(texto.isEmpty());
    const auto tem = [&](const QString& padrao) {
        return QRegularExpression(padrao).match(texto).hasMatch();
    };
    EXPECT_TRUE(tem(QStringLiteral("Total :\\s+193,66"))) << texto.toStdString();
    EXPECT_TRUE(tem(QStringLiteral("Pago :\\s+200,00\\b"))) << texto.toStdString();
    EXPECT_TRUE(tem(QStringLiteral("Troco :\\s+6,34"))) << texto.toStdString();
    EXPECT_TRUE(tem(QStringLiteral("Pagamento em :\\s+DINHEIRO-VISTA"))) << texto.toStdString();
    EXPECT_TRUE(tem(QStringLiteral("Pedido : %1").arg(venda))) << texto.toStdString();

    // Each item line, and the discount line under it when it has one.
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    const QRegularExpression item(
        QStringLiteral("^\\s*(\\d+)\\s+([\\d.,]+)\\s+(CABO HDMI|FONTE ATX)\\s+([\\d.]*\\d,\\d\\d)\\s+([\\d.]*\\d,\\d\\d)\\s*$"));
    const QRegularExpression desconto(QStringLiteral("Desconto do item:\\s+([\\d.]*\\d,\\d\\d)"));
    QStringList vistos;
    for (int i = 0; i < linhas.size(); ++i) {
        const auto m = item.match(linhas.at(i));
        if (!m.hasMatch())
            continue;
        const qint64 quantidade = m.captured(2).toLongLong();
        const Centavos unitario = LeDinheiro(m.captured(4)).value_or(Centavos(-1));
        const Centavos total = LeDinheiro(m.captured(5)).value_or(Centavos(-1));
        Centavos descontoItem;
        if (i + 1 < linhas.size()) {
            const auto d = desconto.match(linhas.at(i + 1));
            if (d.hasMatch())
                descontoItem = LeDinheiro(d.captured(1)).value_or(Centavos(-1));
        }
        EXPECT_EQ(unitario * quantidade - descontoItem, total) << linhas.at(i).toStdString();
        vistos << m.captured(3) + QLatin1Char(' ') + m.captured(2) + QLatin1Char(' ') + m.captured(4) + QLatin1Char(' ')
                + m.captured(5) + QLatin1Char(' ') + FormataDinheiro(descontoItem);
    }
    EXPECT_EQ(vistos, (QStringList{"FONTE ATX 1 189,25 170,00 19,25", "CABO HDMI 2 11,83 23,66 0,00"}))
        << texto.toStdString();
}

// From the first moment the keys reach the till: F10 logs in, the focus
// lands in the bar-code box, the first scan sells; "Liber&a" leaves the
// CPF/CNPJ box empty for the next customer.
TEST_F(CaixaNaMao, TecladoDesdeOPrimeiroMomento)
{
    EXPECT_EQ(QApplication::focusWidget(), caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]);
    // No button shows blank, the clock included, before its first tick.
    for (const QPushButton* b : caixa->findChildren<QPushButton*>()) {
        if (b->isVisible()) {
            EXPECT_FALSE(b->text().isEmpty()) << b->objectName().toStdString();
        }
    }
    EXPECT_TRUE(caixa->Botao[FrenteCaixa::Botoes::Relogio]->text().contains(QStringLiteral("  ----  ")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    ASSERT_TRUE(Carregada<LoginCaixa>());
    Entra(QStringLiteral("ADMIN"));
    EXPECT_EQ(caixa->txtInfo[FrenteCaixa::Informacoes::Usuario]->text(), QStringLiteral("ADMIN"));
    EXPECT_EQ(QApplication::focusWidget(), caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]);
    Escaneia(CodigoCabo);
    EXPECT_EQ(caixa->LProd->model()->rowCount(), 1);
    EXPECT_EQ(Estoque(701), QStringLiteral("9"));

    caixa->TxtCPFCNPJ->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(caixa->TxtCPFCNPJ, QStringLiteral("52998224725"));
    QTest::keyClick(caixa->TxtCPFCNPJ, Qt::Key_Return);
    EXPECT_EQ(caixa->TxtCPFCNPJ->text(), QStringLiteral("529-982-247/25"));
    Paga(QStringLiteral("20"));
    Finaliza();
    EXPECT_EQ(Nota(UltimaNota(), "CpfCnpj"), QStringLiteral("52998224725"));
    QTest::keyClick(caixa->TxtValor[FrenteCaixa::Valores::ValorPago], Qt::Key_F1); // "Liber&a"
    EXPECT_EQ(caixa->Botao[FrenteCaixa::Botoes::InicioVenda]->text(), QStringLiteral("I&nicia venda"));
    EXPECT_EQ(caixa->TxtCPFCNPJ->text(), QString());
    EXPECT_EQ(caixa->Venda().cliente.CnpjCpfClientePedido, QString());
}

// Keys typed in a box of the window that only shows (the desk's order
// number, where the keyboard may rest after the desk's question) are told
// on the till's notice line, never dropped in silence.
TEST_F(CaixaNaMao, TeclasOndeNaoSeDigitaSaoAvisadas)
{
    Entra(QStringLiteral("ADMIN"));
    caixa->Pedido(); // "&Pedido"
    OrcamentoPedido* o = SeCarregada<OrcamentoPedido>();
    ASSERT_TRUE(o);
    o->TxtCodPedido->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), o->TxtCodPedido);
    const QString antes = o->TxtCodPedido->text();
    Tecla(o->TxtCodPedido, QStringLiteral("4321"));
    EXPECT_EQ(o->TxtCodPedido->text(), antes);
    EXPECT_EQ(caixa->LinhaAviso->text(),
              QStringLiteral("Esta caixa não aceita digitação: o que foi digitado não foi usado"));
}

// A clerk without the right to sell who scans an item is told the right is
// missing, and no sale starts.
TEST_F(CaixaNaMao, SemDireitoDeVendaNadaComeca)
{
    Entra(QStringLiteral("ESTOQUISTA"));
    Escaneia(CodigoCabo);
    EXPECT_FALSE(Mensagens().contains(QStringLiteral("Você não fez o login no sistema")));
    EXPECT_TRUE(Carregada<Negado>());
    EXPECT_EQ(caixa->Botao[FrenteCaixa::Botoes::InicioVenda]->text(), QStringLiteral("I&nicia venda"));
    EXPECT_EQ(caixa->LProd->model()->rowCount(), 0);
    EXPECT_EQ(caixa->windowTitle(), QStringLiteral("Caixa principal ---- Venda livre"));
    EXPECT_EQ(Estoque(701), QStringLiteral("10"));

    // Nobody logged in: the till asks for the login, as before.
    caixa->Sair(); // "Lo&g Out"
    Descarrega<Negado>();
    Descarrega<LoginCaixa>();
    Apaga();
    QApplication::setActiveWindow(caixa);
    caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]->setFocus(Qt::MouseFocusReason);
    caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]->clear(); // the refused code stays in the box
    servicos.mensagens.clear();
    Escaneia(CodigoCabo);
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Você não fez o login no sistema")});
    EXPECT_TRUE(Carregada<LoginCaixa>());
    EXPECT_EQ(Estoque(701), QStringLiteral("10"));
}

// The payment window over the middle of the till with its whole title; the
// product search says what each box takes and shows whole descriptions.
TEST_F(CaixaNaMao, JanelaDePagamentoEBuscaDeProduto)
{
    Entra(QStringLiteral("ADMIN"));
    caixa->showNormal();
    caixa->setGeometry(40, 30, 1200, 700);
    Escaneia(CodigoCabo);
    Paga(QStringLiteral("20"));
    FormaPagamento* f = AbreTermos();
    ASSERT_TRUE(f);
    // A panel of the till's window, its frame (with the title) in the
    // middle of it.
    ASSERT_EQ(f->window(), caixa);
    QWidget* painel = f->parentWidget();
    ASSERT_TRUE(painel);
    const QPoint meioCaixa = caixa->rect().center();
    const QPoint meioTermos = painel->geometry().center();
    EXPECT_LE((meioCaixa - meioTermos).manhattanLength(), 4) << meioCaixa.x() << "," << meioCaixa.y() << " / "
                                                             << meioTermos.x() << "," << meioTermos.y();
    EXPECT_GE(painel->width(), f->fontMetrics().horizontalAdvance(f->windowTitle()));
    QAbstractButton* inicio = caixa->Botao[FrenteCaixa::Botoes::InicioVenda];
    EXPECT_FALSE(QRect(painel->mapToGlobal(QPoint()), painel->size())
                     .intersects(QRect(inicio->mapToGlobal(QPoint()), inicio->size())));

    Descarrega<FormaPagamento>();
    Apaga();
    QApplication::setActiveWindow(caixa);
    caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra], Qt::Key_F3);
    ASSERT_TRUE(caixa->Frame[FrenteCaixa::Quadros::ListaProduto]->isVisible());
    for (QLineEdit* b : caixa->TxtBusca) {
        EXPECT_FALSE(b->placeholderText().isEmpty()) << b->objectName().toStdString();
        EXPECT_EQ(b->placeholderText(), b->toolTip());
    }
    Tecla(caixa->TxtBusca[FrenteCaixa::Buscas::BuscaDescricao], QStringLiteral("FONTE\n"));
    ASSERT_EQ(caixa->LBusca->model()->rowCount(), 1);
    EXPECT_EQ(caixa->LBusca->model()->index(0, 1).data().toString(), QStringLiteral("FONTE ATX"));
    EXPECT_GE(caixa->LBusca->columnWidth(1),
              caixa->LBusca->fontMetrics().horizontalAdvance(QStringLiteral("FONTE ATX")));
    EXPECT_GE(caixa->LBusca->columnWidth(1), static_cast<QAbstractItemView*>(caixa->LBusca)->sizeHintForColumn(1));
}

// The lists follow the program's own saves: an order saved at the desk
// shows at the till at once; finalised there, it leaves the list at once.
TEST_F(CaixaNaMao, ListasSeguemAsAcoesDoProprioCaixa)
{
    Entra(QStringLiteral("ADMIN"));
    caixa->TimePedido->stop(); // no refresh but the program's own
    caixa->Pedido();     // "&Pedido"
    OrcamentoPedido* o = SeCarregada<OrcamentoPedido>();
    ASSERT_TRUE(o);
    o->OptPedido[OrcamentoPedido::OpcoesPedido::Venda]->click();
    o->txtBusca[OrcamentoPedido::CaixasBusca::BuscaDescricao]->setText(QStringLiteral("FONTE"));
    o->txtBusca_Enter(OrcamentoPedido::CaixasBusca::BuscaDescricao);
    ASSERT_EQ(o->ModeloLBusca->rowCount(), 1);
    o->LBusca->setCurrentIndex(o->ModeloLBusca->index(0, 0));
    Tecla(o->LBusca, QStringLiteral("\n"));
    Tecla(o->TxtItem[OrcamentoPedido::Itens::Quantidade], QStringLiteral("2\n"));
    Tecla(o->TxtItem[OrcamentoPedido::Itens::ComDesconto], QStringLiteral("\n"));
    o->Adiciona();
    ASSERT_EQ(o->LProd->model()->rowCount(), 1);
    EXPECT_EQ(Estoque(702), QStringLiteral("8"));
    o->SalvaPedido(); // "&Salva pedido"
    const qint64 pedido = UltimaNota();
    ASSERT_GT(pedido, 0);
    const auto linhaNaLista = [&] { return LinhaPendente(pedido); };
    const int linha = linhaNaLista();
    ASSERT_GE(linha, 0) << "the saved order is listed at once";
    EXPECT_EQ(caixa->LPed->topLevelItem(linha)->text(2), QStringLiteral("Pendente"));
    o->Sair();
    Apaga();
    QApplication::setActiveWindow(caixa);

    caixa->LPed->setCurrentItem(caixa->LPed->topLevelItem(linha));
    caixa->Lped_Click();
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorPagar]->text(), QStringLiteral("378,50"));
    Paga(QStringLiteral("400"));
    Finaliza();
    EXPECT_EQ(Nota(pedido, "Finalizado").toInt(), -1);
    EXPECT_EQ(linhaNaLista(), -1) << "the finalised order leaves the list at once";
    EXPECT_EQ(Estoque(702), QStringLiteral("8"));
}

// The order desk: the order search and the printed order show what the desk
// stored; cancelling a reopened sale order asks, gives its stock back and
// takes it off the till's list.
TEST_F(CaixaNaMao, BalcaoMostraECancelaOQueGravou)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext não está instalado";
    Entra(QStringLiteral("ADMIN"));
    caixa->Pedido();
    OrcamentoPedido* o = SeCarregada<OrcamentoPedido>();
    ASSERT_TRUE(o);
    o->OptPedido[OrcamentoPedido::OpcoesPedido::Venda]->click();
    o->txtBusca[OrcamentoPedido::CaixasBusca::BuscaDescricao]->setText(QStringLiteral("CABO"));
    o->txtBusca_Enter(OrcamentoPedido::CaixasBusca::BuscaDescricao);
    ASSERT_EQ(o->ModeloLBusca->rowCount(), 1);
    o->LBusca->setCurrentIndex(o->ModeloLBusca->index(0, 0));
    Tecla(o->LBusca, QStringLiteral("\n"));
    Tecla(o->TxtItem[OrcamentoPedido::Itens::Quantidade], QStringLiteral("3\n"));
    Tecla(o->TxtItem[OrcamentoPedido::Itens::ComDesconto], QStringLiteral("\n"));
    o->Adiciona();
    o->SalvaPedido();
    const qint64 pedido = UltimaNota();
    const QString cod = Nota(pedido, "CodPedido");
    EXPECT_EQ(Estoque(701), QStringLiteral("7"));
    EXPECT_EQ(Nota(pedido, "DataPedido"), QStringLiteral("2026/12/14"));

    // The printed order: the day and time it was ordered, what is to pay.
    saida.arquivoPdf = pasta.Arquivo(QStringLiteral("pedido.pdf"));
    o->Imprime();
    const QString texto = TextoDoPdf(saida.arquivoPdf);
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(texto.contains(QStringLiteral("Data : 14-12-2026 Hora : 10:15"))) << texto.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Pagar:\\s+35,49")).match(texto).hasMatch()) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Pago :"))) << texto.toStdString();

    // The order search lists it with its date.
    PesquisaPedido* p = PesquisaPedido::Abre(sessao, RotaCliente::Origem::Balcao);
    ASSERT_TRUE(p);
    p->OptPedido[PesquisaPedido::OpcoesPedido::PedidoVenda]->click();
    p->txtBusca[PesquisaPedidoDados::Numero]->setText(QString::number(pedido));
    p->txtBusca_Enter(PesquisaPedidoDados::Numero);
    ASSERT_GE(p->Modelo->rowCount(), 1);
    EXPECT_EQ(p->Modelo->index(0, PesquisaPedidoDados::ColData).data().toString(), QStringLiteral("14/12/2026"));
    EXPECT_TRUE(p->Lped->isColumnHidden(PesquisaPedidoDados::ColDataPedido));
    Descarrega<PesquisaPedido>();
    Apaga();

    // Reopened and cancelled: the question, the stock back, off the lists.
    ASSERT_TRUE(o->AbrePedidoOrcamento(cod, QString::number(pedido)));
    EXPECT_EQ(Estoque(701), QStringLiteral("7"));
    servicos.mensagens.clear();
    servicos.respostas = {Resposta::Nao};
    o->CancelaPedido();
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Você quer cancelar este pedido ?")});
    EXPECT_EQ(o->LProd->model()->rowCount(), 1) << "No keeps the order on the screen";
    EXPECT_EQ(Estoque(701), QStringLiteral("7"));
    servicos.respostas = {Resposta::Sim};
    o->CancelaPedido();
    EXPECT_EQ(o->LProd->model()->rowCount(), 0);
    EXPECT_EQ(Estoque(701), QStringLiteral("10"));
    EXPECT_EQ(Nota(pedido, "Excluido").toInt(), -1);
    EXPECT_EQ(Nota(pedido, "Finalizado").toInt(), 0);
    for (int i = 0; i < caixa->LPed->topLevelItemCount(); ++i)
        EXPECT_NE(caixa->LPed->topLevelItem(i)->text(1), QString::number(pedido));
}

// The till's CPF/CNPJ box: a number registered from the lookup's "Sim"
// whose check digits are wrong takes the customer register with it; a right
// one stays on the sale as the box shows it.
TEST_F(CaixaNaMao, CpfErradoFechaOCadastroAberto)
{
    Entra(QStringLiteral("ADMIN"));
    caixa->TxtCPFCNPJ->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(caixa->TxtCPFCNPJ, QStringLiteral("12345678900"));
    servicos.respostas = {Resposta::Sim};
    QTest::keyClick(caixa->TxtCPFCNPJ, Qt::Key_Return);
    QApplication::setActiveWindow(caixa);
    Apaga();
    EXPECT_TRUE(Mensagens().contains(QStringLiteral("CPF com DV incorreto !!!"))) << Mensagens().join(" | ").toStdString();
    EXPECT_FALSE(Carregada<ClienteCaixa>());
    EXPECT_EQ(caixa->Venda().cliente.CnpjCpfClientePedido, QString());

    servicos.mensagens.clear();
    caixa->TxtCPFCNPJ->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(caixa->TxtCPFCNPJ, QStringLiteral("11144477735"));
    servicos.respostas = {Resposta::Sim};
    QTest::keyClick(caixa->TxtCPFCNPJ, Qt::Key_Return);
    QApplication::setActiveWindow(caixa);
    Apaga();
    EXPECT_TRUE(Carregada<ClienteCaixa>());
    EXPECT_EQ(caixa->TxtCPFCNPJ->text(), QStringLiteral("111-444-777/35"));
    EXPECT_EQ(caixa->Venda().cliente.CnpjCpfClientePedido, QStringLiteral("111-444-777/35"));
}

// The fiscal coupon of a sale on the printer the settings name (here the
// simulated one): each call's code kept, the status checked once.
TEST_F(CaixaNaMao, CupomFiscalNaImpressoraSimulada)
{
    auto* simulada = dynamic_cast<ImpressoraFiscalSimulada*>(&ImpressoraFiscalAtual());
    ASSERT_TRUE(simulada) << "[Fiscal] Impressora=Simulada installs the simulated printer";
    Entra(QStringLiteral("ADMIN"));
    Escaneia(CodigoCabo);
    Escaneia(CodigoFonte);
    servicos.mensagens.clear();
    EXPECT_EQ(caixa->EmiteCupomFiscal(), 1);
    EXPECT_EQ(simulada->chamadas, (QList<QString>{"AbreCupom", "VendeItem 701", "VendeItem 702",
                                                  "FechaCupom Dinheiro", "RetornoImpressora"}));
    EXPECT_TRUE(servicos.mensagens.empty());

    // Paper running out: the operator is told, under the routine's title.
    simulada->chamadas.clear();
    simulada->st1 = 64;
    caixa->EmiteCupomFiscal();
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].titulo, QStringLiteral("Emissão de Cupom Fiscal"));
    EXPECT_TRUE(servicos.mensagens[0].texto.contains(QStringLiteral("Pouco Papel")));
    // A closing refused: its code is what is reported.
    servicos.mensagens.clear();
    simulada->st1 = 0;
    simulada->codigos = {1, 1, 1, -5};
    EXPECT_EQ(caixa->EmiteCupomFiscal(), -5);
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].texto, QStringLiteral("Erro ao abrir a porta de comunicação."));
}

} // namespace

} // namespace apps
