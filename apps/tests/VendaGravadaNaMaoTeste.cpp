// What a till sale stores, in the cashier's hands in the assembled Kasslo:
// a sale in instalments keeps paid now + owed later = what is due and the
// drawer counts only the money taken; a scan while the payment terms are
// open never leaves stale instalments; an order another desk changed after
// the till opened it is not finalised over that change; the last unit
// another till sold is not sold again from this till's list.

#include "apps/tests/CaixaNaMao.h"
#include "checkout/ConsultaMovimento.h"
#include "orderdesk/RegistrosPedido.h"
#include "pos/DadosVenda.h"
#include "pos/EstoqueCaixa.h"
#include "pos/GravacaoVenda.h"
#include "apps/EspacoNomes.h"

namespace apps {

namespace {

class VendaGravadaNaMao : public CaixaNaMao {
protected:
    // The sale's customer by her CPF, as the cashier types it.
    void PoeCliente()
    {
        caixa->TxtCPFCNPJ->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(caixa->TxtCPFCNPJ, QStringLiteral("52998224725"));
        QTest::keyClick(caixa->TxtCPFCNPJ, Qt::Key_Return);
        ASSERT_EQ(caixa->Venda().cliente.NomeClientePedido, QStringLiteral("MARIA DAS DORES"));
        caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]->setFocus(Qt::MouseFocusReason);
    }
    // Back on the till from the payment terms (a panel over the till, with
    // the keyboard while shown): Esc closes them, the keyboard in the bar
    // code.
    void VoltaAoCaixa()
    {
        if (FormaPagamento* f = SeCarregada<FormaPagamento>(); f && f->isVisible()) {
            ASSERT_TRUE(QApplication::focusWidget() && f->isAncestorOf(QApplication::focusWidget())) << NomeDoFoco();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            Apaga();
        }
        ASSERT_FALSE(SeCarregada<FormaPagamento>() && SeCarregada<FormaPagamento>()->isVisible());
        caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]->setFocus(Qt::MouseFocusReason);
    }
    // A scan that reaches the sale while the payment terms are still on
    // screen. The terms cover the till, whose boxes take no key then: the
    // code goes to the sale as the till's bar-code box hands it on.
    void EscaneiaSobOsTermos(const char* codigo)
    {
        FormaPagamento* f = SeCarregada<FormaPagamento>();
        ASSERT_TRUE(f && f->isVisible());
        caixa->Ciclo().EnterItem(FrenteCaixa::Itens::CodigoBarra, QString::fromLatin1(codigo));
        caixa->Atualiza();
        Apaga();
        ASSERT_TRUE(f->isVisible());
    }
    // The payment terms' form chosen and "Finaliza" (the window is open).
    void Termina(FormaPagamento* f, const QString& forma)
    {
        f->CForma->setCurrentText(forma);
        f->CForma_Click();
        f->Finaliza();
        Apaga();
    }
    QStringList Receber(qint64 venda)
    {
        QStringList r;
        auto q = banco.Executa(QStringLiteral("SELECT NumeroParcela, ValorParcela, ValorTotal, ValorEntrada, DataVencimento "
                                              "FROM ContasReceber WHERE CodVenda = ? AND TipoVenda = 'Venda' "
                                              "ORDER BY NumeroParcela NULLS FIRST"),
                               {QString::number(venda)});
        while (q.next())
            r << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toString(), q.value(4).toString()}
                     .join(QLatin1Char('|'));
        return r;
    }
    QString Movimento(qint64 venda, const char* coluna)
    {
        return banco
            .Valor(QStringLiteral("SELECT %1 FROM Movimento WHERE TipoVenda = 'Produto' AND CodVenda = ?")
                       .arg(QLatin1String(coluna)),
                   {QString::number(venda)})
            .toString();
    }
    int Conta(const QString& sql, const QVariantList& valores = {})
    {
        return banco.Valor(sql, valores).toInt();
    }
    // "Valor de dinheiro no caixa" of the movement window, every day.
    Centavos DinheiroNoCaixa()
    {
        checkout::FiltroMovimento f;
        f.de = QDate(2000, 1, 1);
        f.ate = QDate(2100, 1, 1);
        f.modo = checkout::ModoMovimento::Simples;
        return checkout::ConsultaMovimento::Totais(banco, f).caixa[1];
    }
    // Whether the finished sale <venda> keeps the counter's rule: paid now
    // (less the change) + its receivables = its amount to pay.
    void ConfereRegra(qint64 venda)
    {
        const Centavos pagar = LeDinheiro(Nota(venda, "ValorPagar")).value_or(Centavos(-1));
        const Centavos pago = LeDinheiro(Nota(venda, "ValorPago")).value_or(Centavos(-1));
        const Centavos troco = LeDinheiro(Nota(venda, "ValorTroco")).value_or(Centavos(-1));
        Centavos receber;
        auto q = banco.Executa(QStringLiteral("SELECT ValorParcela FROM ContasReceber WHERE CodVenda = ? AND TipoVenda = 'Venda'"),
                               {QString::number(venda)});
        while (q.next())
            receber += LeDinheiro(q.value(0).toString()).value_or(Centavos());
        EXPECT_EQ(FormataDinheiro(pago - troco + receber), FormataDinheiro(pagar)) << "venda " << venda;
        EXPECT_EQ(Movimento(venda, "ValorPago"), Nota(venda, "ValorPago"));
        EXPECT_EQ(Movimento(venda, "ValorDiferenca"), Nota(venda, "ValorTroco"));
    }
};

// "30/60 DIAS" on 201,08. The whole typed as paid: nothing is left to split,
// the till says so and stores nothing (not paid 201,08 and 201,08 owed).
// 50,00 handed over: the instalments split the 151,08 left; the drawer
// rises by the 50,00 taken. Nothing handed over ("0"): the instalments take
// the whole and the drawer does not move. A cash sale still needs the whole.
TEST_F(VendaGravadaNaMao, ParceladaGuardaEntradaEParcelasUmaVezSo)
{
    Entra(QStringLiteral("ADMIN"));
    Escaneia(CodigoFonte);
    Escaneia(CodigoCabo);
    PoeCliente();
    ASSERT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorPagar]->text(), QStringLiteral("201,08"));
    Paga(QStringLiteral("201,08"));
    FormaPagamento* f = AbreTermos();
    ASSERT_TRUE(f) << Mensagens().join(" | ").toStdString();
    servicos.mensagens.clear();
    Termina(f, QStringLiteral("30/60 DIAS"));
    ASSERT_EQ(Mensagens().size(), 1);
    EXPECT_TRUE(Mensagens()[0].startsWith(QStringLiteral("O valor pago (201,08) cobre o valor a pagar (201,08): não fica "
                                                         "nada para 30/60 DIAS.")))
        << Mensagens()[0].toStdString();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM CadastroNotaFiscal WHERE Finalizado <> 0")), 0);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM ContasReceber")), 0);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM Movimento")), 0);
    EXPECT_FALSE(caixa->Venda().finalizado);

    // The cashier types what the customer hands over now.
    VoltaAoCaixa();
    Paga(QStringLiteral("50"));
    f = AbreTermos();
    ASSERT_TRUE(f);
    f->CForma->setCurrentText(QStringLiteral("30/60 DIAS"));
    f->CForma_Click();
    EXPECT_EQ(f->Text6[FormaPagamento::Parcelas::Valor1]->text(), QStringLiteral("75,54"));
    EXPECT_EQ(f->Text6[FormaPagamento::Parcelas::Valor2]->text(), QStringLiteral("75,54"));
    servicos.mensagens.clear();
    f->Finaliza();
    Apaga();
    const qint64 venda = UltimaNota();
    ASSERT_EQ(Nota(venda, "Finalizado").toInt(), -1) << Mensagens().join(" | ").toStdString();
    EXPECT_EQ(Nota(venda, "ValorPagar"), QStringLiteral("201,08"));
    EXPECT_EQ(Nota(venda, "ValorPago"), QStringLiteral("50,00"));
    EXPECT_EQ(Nota(venda, "ValorTroco"), QStringLiteral("0,00"));
    EXPECT_EQ(Receber(venda), (QStringList{"1 de 2|75,54|201,08|50,00|2027/01/14", "2 de 2|75,54|201,08|50,00|2027/02/14"}));
    ConfereRegra(venda);
    EXPECT_EQ(DinheiroNoCaixa(), Centavos(5000));

    // The next sale: nothing handed over now.
    VoltaAoCaixa();
    caixa->InicioVenda(); // "Liber&a"
    Escaneia(CodigoFonte);
    PoeCliente();
    Paga(QStringLiteral("0"));
    Finaliza(QStringLiteral("30/60/90 DIAS"));
    const qint64 segunda = UltimaNota();
    ASSERT_NE(segunda, venda);
    ASSERT_EQ(Nota(segunda, "Finalizado").toInt(), -1) << Mensagens().join(" | ").toStdString();
    EXPECT_EQ(Nota(segunda, "ValorPago"), QStringLiteral("0,00"));
    EXPECT_EQ(Receber(segunda),
              (QStringList{"1 de 3|63,09|189,25||2027/01/14", "2 de 3|63,08|189,25||2027/02/14", "3 de 3|63,08|189,25||2027/03/14"}));
    ConfereRegra(segunda);
    EXPECT_EQ(DinheiroNoCaixa(), Centavos(5000));

    // A cash sale is paid in full: less is refused when the form is known.
    caixa->InicioVenda();
    Escaneia(CodigoCabo);
    Paga(QStringLiteral("10"));
    f = AbreTermos();
    ASSERT_TRUE(f) << Mensagens().join(" | ").toStdString();
    servicos.mensagens.clear();
    Termina(f, QStringLiteral("DINHEIRO-VISTA"));
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Valor pago é menor que valor a pagar")});
    EXPECT_EQ(UltimaNota(), segunda);
    EXPECT_EQ(DinheiroNoCaixa(), Centavos(5000));
}

// A scan while the payment terms are open: the instalments were worked out
// for the two items; the sale written holds three. The write refuses the
// stale instalments and stores nothing; "&Finaliza" again works them out
// for the sale as it is, and header, change and instalments agree.
TEST_F(VendaGravadaNaMao, ItemEscaneadoComOsTermosAbertos)
{
    Entra(QStringLiteral("ADMIN"));
    Escaneia(CodigoFonte);
    Escaneia(CodigoCabo);
    PoeCliente();
    Paga(QStringLiteral("50"));
    FormaPagamento* f = AbreTermos();
    ASSERT_TRUE(f);
    // One more item while the terms are on screen.
    EscaneiaSobOsTermos(CodigoCabo);
    ASSERT_EQ(caixa->TxtValor[FrenteCaixa::Valores::ValorPagar]->text(), QStringLiteral("212,91"));
    servicos.mensagens.clear();
    Termina(f, QStringLiteral("30/60 DIAS"));
    ASSERT_EQ(Mensagens().size(), 1);
    EXPECT_EQ(Mensagens()[0],
              QStringLiteral("A venda mudou depois de \"Finaliza\": as parcelas somam 151,08 e o que fica para pagar "
                             "depois é 162,91 (a pagar 212,91, pago agora 50,00). Nada foi gravado: clique em "
                             "\"Finaliza\" do caixa de novo para refazer as parcelas."));
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM CadastroNotaFiscal WHERE Finalizado <> 0")), 0);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM ContasReceber")), 0);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM Movimento")), 0);

    // "&Finaliza" again (the terms closed first): the terms show the sale
    // as it is.
    VoltaAoCaixa();
    f = AbreTermos();
    ASSERT_TRUE(f);
    f->CForma->setCurrentText(QStringLiteral("30/60 DIAS"));
    f->CForma_Click();
    EXPECT_EQ(f->Text6[FormaPagamento::Parcelas::Valor1]->text(), QStringLiteral("81,46"));
    EXPECT_EQ(f->Text6[FormaPagamento::Parcelas::Valor2]->text(), QStringLiteral("81,45"));
    f->Finaliza();
    Apaga();
    const qint64 venda = UltimaNota();
    ASSERT_EQ(Nota(venda, "Finalizado").toInt(), -1) << Mensagens().join(" | ").toStdString();
    EXPECT_EQ(Nota(venda, "ValorTotal"), QStringLiteral("212,91"));
    EXPECT_EQ(Nota(venda, "ValorPago"), QStringLiteral("50,00"));
    EXPECT_EQ(Nota(venda, "ValorTroco"), QStringLiteral("0,00"));
    EXPECT_EQ(Receber(venda), (QStringList{"1 de 2|81,46|212,91|50,00|2027/01/14", "2 de 2|81,45|212,91|50,00|2027/02/14"}));
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VendaDetalhada WHERE CodVenda = ?"), {QString::number(venda)}), 2);
    EXPECT_EQ(Movimento(venda, "ValorTotal"), QStringLiteral("212,91"));
    ConfereRegra(venda);

    // A cash sale with a scan while the terms are open: written as it is
    // at the write (the change follows the third item).
    VoltaAoCaixa();
    caixa->InicioVenda(); // "Liber&a"
    Escaneia(CodigoCabo);
    Escaneia(CodigoCabo);
    Paga(QStringLiteral("100"));
    f = AbreTermos();
    ASSERT_TRUE(f);
    EscaneiaSobOsTermos(CodigoFonte);
    servicos.mensagens.clear();
    Termina(f, QStringLiteral("DINHEIRO-VISTA"));
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Valor pago é menor que valor a pagar")}) << "100,00 do not pay 212,91";
    EXPECT_EQ(UltimaNota(), venda);
    VoltaAoCaixa();
    Paga(QStringLiteral("300"));
    Finaliza();
    const qint64 avista = UltimaNota();
    ASSERT_NE(avista, venda);
    ASSERT_EQ(Nota(avista, "Finalizado").toInt(), -1) << Mensagens().join(" | ").toStdString();
    EXPECT_EQ(Nota(avista, "ValorPagar"), QStringLiteral("212,91"));
    EXPECT_EQ(Nota(avista, "ValorTroco"), QStringLiteral("87,09"));
    ConfereRegra(avista);
}

// An order opened at the till while another desk adds a line to it (its
// stock taken there) and saves: the till's finalisation is refused and says
// why, nothing is written; the order released and opened again is
// finalised with the three items its movement and stock agree on.
TEST_F(VendaGravadaNaMao, PedidoMudadoNoutroBalcaoNaoEFinalizado)
{
    Entra(QStringLiteral("ADMIN"));
    const qint64 pedido = PedidoNoBalcao(QStringLiteral("CABO"), QStringLiteral("2"));
    ASSERT_GT(pedido, 0);
    ASSERT_EQ(ItensDoPedido(pedido), 1);
    ASSERT_EQ(Estoque(701), QStringLiteral("8"));
    AbrePendente(pedido);
    ASSERT_EQ(caixa->LProd->model()->rowCount(), 1);

    // The other desk, on its own connection: one power supply more.
    {
        Banco outro;
        ASSERT_TRUE(outro.Abre(pasta.Caminho()));
        const qint64 cod = banco.Valor(QStringLiteral("SELECT CodPedido FROM CadastroNotaFiscal WHERE NumeroPedido = ?"),
                                       {pedido})
                               .toLongLong();
        std::optional<CadastroNotaFiscal> nota = LeCabecalhoNota(outro, cod);
        ASSERT_TRUE(nota);
        QList<LinhaVenda> linhas;
        for (const CadastroPecasNota& i : LeItensPedido(outro, pedido))
            linhas << i.Linha();
        DadosVendaBanco dados(outro);
        const ProdutoVenda fonte = *dados.BuscaCodigoBarras(QString::fromLatin1(CodigoFonte));
        linhas << fonte.Linha(1000);
        nota->valorTotal = DinheiroGravado(Centavos(2 * 1183 + 18925));
        nota->valorPagar = nota->valorTotal;
        {
            Transacao t(outro);
            ASSERT_TRUE(MoveEstoque(t, fonte.codPeca, fonte.ean13, -1000));
            t.Confirma();
        }
        orderdesk::RegistrosPedido::GravaPedido(outro, *nota, &linhas);
        outro.Fecha();
    }
    ASSERT_EQ(ItensDoPedido(pedido), 2);
    ASSERT_EQ(Estoque(702), QStringLiteral("9"));

    Paga(QStringLiteral("30"));
    servicos.mensagens.clear();
    Finaliza();
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("O pedido %1 foi alterado em outro computador depois que este caixa "
                                                      "o abriu: nada foi gravado. Libere o caixa e abra o pedido de novo.")
                                           .arg(pedido)});
    EXPECT_EQ(Nota(pedido, "Finalizado").toInt(), 0);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM Movimento")), 0);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VendaDetalhada")), 0);
    EXPECT_EQ(ItensDoPedido(pedido), 2) << "the other desk's line stays";
    EXPECT_EQ(Estoque(701), QStringLiteral("8"));
    EXPECT_EQ(Estoque(702), QStringLiteral("9"));

    // Released and opened again: the order as stored now.
    VoltaAoCaixa();
    caixa->InicioVenda(); // "Liber&a"
    AbrePendente(pedido);
    ASSERT_EQ(caixa->LProd->model()->rowCount(), 2);
    Paga(QStringLiteral("300"));
    Finaliza();
    ASSERT_EQ(Nota(pedido, "Finalizado").toInt(), -1) << Mensagens().join(" | ").toStdString();
    EXPECT_EQ(Movimento(pedido, "ValorTotal"), QStringLiteral("212,91"));
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM VendaDetalhada WHERE CodVenda = ?"), {QString::number(pedido)}), 2);
    EXPECT_EQ(Estoque(701), QStringLiteral("8"));
    EXPECT_EQ(Estoque(702), QStringLiteral("9"));
    ConfereRegra(pedido);
}

// The last unit: the till's product list shows 1 in stock, another till
// sells it, this till picks it from its list: refused on the notice line,
// the stock stays 0 and the sale has no line. The same for a quantity
// raised on a line beyond what is stored.
TEST_F(VendaGravadaNaMao, UltimaUnidadeNaoEVendidaDuasVezes)
{
    banco.Altera(QStringLiteral("UPDATE Produto SET QuantidadeEstoque = '1' WHERE CodPeca = 702"));
    Entra(QStringLiteral("ADMIN"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    Tecla(caixa->TxtBusca[FrenteCaixa::Buscas::BuscaDescricao], QStringLiteral("FONTE\n"));
    ASSERT_EQ(caixa->LBusca->model()->rowCount(), 1);
    EXPECT_EQ(caixa->LBusca->model()->index(0, 2).data().toString(), QStringLiteral("1"));

    // The other till, on its own connection, sells the last unit.
    {
        Banco outro;
        ASSERT_TRUE(outro.Abre(pasta.Caminho()));
        DadosVendaBanco dados(outro, QStringLiteral("OUTRO CAIXA"));
        const ProdutoVenda fonte = *dados.BuscaCodigoBarras(QString::fromLatin1(CodigoFonte));
        ASSERT_TRUE(dados.TiraEstoque(fonte, 1000, {fonte.Linha(1000)}, VendaAtual(), true));
        outro.Fecha();
    }
    ASSERT_EQ(Estoque(702), QStringLiteral("0"));

    caixa->LBusca->setCurrentIndex(caixa->LBusca->model()->index(0, 0));
    Tecla(caixa->LBusca, QStringLiteral("\n"));
    EXPECT_EQ(caixa->LProd->model()->rowCount(), 0);
    EXPECT_EQ(caixa->LinhaAviso->text(), QStringLiteral("Quantidade pedida é menor que estoque"));
    EXPECT_EQ(Estoque(702), QStringLiteral("0"));
    EXPECT_TRUE(caixa->Ciclo().Linhas().isEmpty());

    // A line's quantity raised past the stored stock: refused, nothing moves.
    banco.Altera(QStringLiteral("UPDATE Produto SET QuantidadeEstoque = '2' WHERE CodPeca = 701"));
    // (The pick left its bar code in the box, as a pick does.)
    caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]->clear();
    caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]->setFocus(Qt::MouseFocusReason);
    Escaneia(CodigoCabo);
    ASSERT_EQ(caixa->Ciclo().Linhas().size(), 1) << caixa->LinhaAviso->text().toStdString() << " | "
                                                 << Mensagens().join(" | ").toStdString();
    ASSERT_EQ(Estoque(701), QStringLiteral("1"));
    banco.Altera(QStringLiteral("UPDATE Produto SET QuantidadeEstoque = '0' WHERE CodPeca = 701"));
    servicos.mensagens.clear();
    caixa->Ciclo().ClicaLProd(0);
    caixa->TxtValor[FrenteCaixa::Valores::QuantidadeItem]->setText(QStringLiteral("2"));
    QTest::mouseClick(caixa->Botao[FrenteCaixa::Botoes::Altera], Qt::LeftButton);
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Quantidade pedida é menor que estoque")});
    EXPECT_EQ(Estoque(701), QStringLiteral("0"));
    EXPECT_EQ(caixa->Ciclo().Linhas()[0].quantidade.Milesimos(), 1000);
}

} // namespace

} // namespace apps
