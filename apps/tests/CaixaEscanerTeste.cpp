// The till as a bar-code scanner types into it, in the assembled Kasslo:
// every key goes to the widget that has the keyboard at that moment (a modal
// box included; with none, to the active window), a few milliseconds apart,
// with the event loop running between keys. Fifty sales go through unknown
// codes, empty Enters, discounts, price changes, cancels, saves, releases,
// F1, F6, F7 and Enter: no key may be lost, each stored sale holds exactly
// the lines scanned, and the stock follows them.

#include "apps/tests/CaixaNaMao.h"

#include <QMap>
#include <QTest>
#include "apps/EspacoNomes.h"

namespace apps {

namespace {

// The products of the run: bar code, product code, price.
struct ProdutoEscaner {
    const char* codigo;
    int codPeca;
    Centavos preco;
};
const ProdutoEscaner Produtos[] = {
    {CodigoCabo, 701, Centavos(1183)},
    {CodigoFonte, 702, Centavos(18925)},
    {"7891000000035", 703, Centavos(350)},
    {"7891000000042", 704, Centavos(4990)},
};
constexpr int EstoqueInicial = 1000;
constexpr const char* CodigoDesconhecido = "7890000000001";

// What one sale should have stored: the quantity of each product, the unit
// price changed on one of them, the discount.
struct VendaEsperada {
    QMap<int, int> quantidades;
    int codPecaPrecoNovo = 0;
    Centavos desconto;
    bool finalizada = false;
};

class CaixaNoEscaner : public CaixaNaMao {
protected:
    void SetUp() override
    {
        CaixaNaMao::SetUp();
        if (HasFatalFailure())
            return;
        PoeQuatroProdutos(EstoqueInicial);
        Entra(QStringLiteral("ADMIN"));
    }

    // Where a key goes now: the focused widget, else the modal box or the
    // active window.
    static QWidget* Destino()
    {
        if (QWidget* w = QApplication::focusWidget())
            return w;
        if (QWidget* m = QApplication::activeModalWidget())
            return m;
        return QApplication::activeWindow();
    }

    // One key, as the window system delivers it, to whoever has the
    // keyboard; then 5 ms of the event loop. A key that reaches no window
    // or a window nobody types in (a notice) is lost.
    void Aperta(Qt::Key tecla, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        QWidget* alvo = Destino();
        const QWidget* janela = alvo ? alvo->window() : nullptr;
        if (!janela || (janela != caixa && !qobject_cast<const FormaPagamento*>(janela)))
            perdidas << QStringLiteral("%1 -> %2").arg(int(tecla)).arg(janela ? janela->objectName() : "nada");
        if (alvo)
            QTest::keyClick(alvo, tecla, mod);
        QTest::qWait(5);
    }
    void Digita(const QString& texto)
    {
        for (const QChar c : texto) {
            if (c == QLatin1Char('\n')) {
                Aperta(Qt::Key_Return);
                continue;
            }
            QWidget* alvo = Destino();
            const QWidget* janela = alvo ? alvo->window() : nullptr;
            if (!janela || (janela != caixa && !qobject_cast<const FormaPagamento*>(janela)))
                perdidas << QStringLiteral("'%1' -> %2").arg(c).arg(janela ? janela->objectName() : "nada");
            if (alvo)
                QTest::keyClick(alvo, c.toLatin1());
            QTest::qWait(5);
        }
    }
    void Bipa(const QString& codigo) { Digita(codigo + QLatin1Char('\n')); }

    // Tab until the keyboard is in <alvo>, as the cashier moves there.
    void TabAte(QWidget* alvo)
    {
        for (int i = 0; i < 60 && QApplication::focusWidget() != alvo; ++i)
            Aperta(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), alvo);
    }


    QStringList perdidas;
};

TEST_F(CaixaNoEscaner, CinquentaVendasSemPerderTecla)
{
    QLineEdit* barras = caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra];
    ASSERT_EQ(QApplication::focusWidget(), barras);
    QMap<int, int> vendido; // by product, over every stored sale
    int guardadas = 0;
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE(i);
        servicos.mensagens.clear();
        VendaEsperada e;
        if (i % 7 == 3)
            Aperta(Qt::Key_F1); // "I&nicia venda" before the first scan
        if (i % 9 == 4)
            Aperta(Qt::Key_Return); // Enter on the empty box: nothing
        const int itens = 2 + i % 3;
        for (int k = 0; k < itens; ++k) {
            const ProdutoEscaner& p = Produtos[(i + k) % 4];
            Bipa(QString::fromLatin1(p.codigo));
            ++e.quantidades[p.codPeca];
            if (k == 0 && i % 5 == 0) {
                // An unknown code, and at once the next scan: it sells.
                Bipa(QString::fromLatin1(CodigoDesconhecido));
                EXPECT_EQ(caixa->LinhaAviso->text(), QStringLiteral("Produto não encontrado"));
            }
        }
        EXPECT_EQ(caixa->LinhaAviso->text(), QString());
        if (i % 6 == 2) {
            // The first line's price changed from the keyboard: Tab to the
            // list, Enter opens "Por:", the new price and Enter.
            TabAte(caixa->LProd);
            Aperta(Qt::Key_Return);
            ASSERT_EQ(QApplication::focusWidget(), caixa->TxtValor[FrenteCaixa::Valores::PrecoPor]);
            Digita(QStringLiteral("2,00\n"));
            e.codPecaPrecoNovo = caixa->LProd->model()->index(0, ColCodigo).data().toString().toInt();
            EXPECT_EQ(QApplication::focusWidget(), barras);
        }
        if (i % 10 == 7) {
            // Cancelled ("Sim"): the stock comes back, the next scan sells.
            Aperta(Qt::Key_F1);
            EXPECT_EQ(TextosDesde(0).count(QStringLiteral("Você quer cancelar este pedido ?")), 1);
            EXPECT_EQ(caixa->LProd->model()->rowCount(), 0);
            continue;
        }
        if (i % 4 == 1) {
            // Alt+D: the sale discount, 1,00 off.
            Aperta(Qt::Key_D, Qt::AltModifier);
            ASSERT_EQ(QApplication::focusWidget(), caixa->TxtValor[FrenteCaixa::Valores::ValorDesconto]);
            Digita(QStringLiteral("1\n"));
            e.desconto = Centavos(100);
        }
        if (i % 3 == 2) {
            // Finalised without a save: the amount paid typed, F7.
            TabAte(caixa->TxtValor[FrenteCaixa::Valores::ValorPago]);
        } else {
            // "&Salva" (F6) takes the keyboard to the amount paid.
            Aperta(Qt::Key_F6);
            ASSERT_EQ(QApplication::focusWidget(), caixa->TxtValor[FrenteCaixa::Valores::ValorPago]);
        }
        Digita(QStringLiteral("9999\n"));
        if (i % 8 == 5 && i % 3 != 2) {
            // Saved only, then released ("Liber&a"): the order waits.
            Aperta(Qt::Key_F1);
        } else {
            Aperta(Qt::Key_F7);
            ASSERT_TRUE(SeCarregada<FormaPagamento>())
                << TextosDesde(0).join(" | ").toStdString() << " pago "
                << caixa->TxtValor[FrenteCaixa::Valores::ValorPago]->text().toStdString() << " a pagar "
                << caixa->TxtValor[FrenteCaixa::Valores::ValorPagar]->text().toStdString();
            Aperta(Qt::Key_Return); // the form chosen
            Aperta(Qt::Key_Return); // "Finaliza"
            EXPECT_FALSE(Carregada<FormaPagamento>());
            EXPECT_EQ(QApplication::focusWidget(), barras) << "the sale is over: the keys go to the bar code";
            e.finalizada = true;
            Aperta(Qt::Key_F1); // "Liber&a"
        }
        EXPECT_EQ(caixa->Botao[FrenteCaixa::Botoes::InicioVenda]->text(), QStringLiteral("I&nicia venda"));
        EXPECT_EQ(QApplication::focusWidget(), barras);
        EXPECT_EQ(TextosDesde(0), QStringList()) << "no box on the way of a sale";

        const qint64 numero = UltimaNota();
        ASSERT_GT(numero, 0);
        QMap<int, QString> totais;
        EXPECT_EQ(Linhas(numero, &totais), e.quantidades) << "sale " << numero;
        if (e.codPecaPrecoNovo) {
            const Centavos novo = MultiplicaArredonda(Centavos(200), e.quantidades[e.codPecaPrecoNovo], 1).value_or(Centavos());
            EXPECT_EQ(totais[e.codPecaPrecoNovo], FormataDinheiro(novo));
        }
        EXPECT_EQ(Nota(numero, "ValorDesconto"), FormataDinheiro(e.desconto));
        EXPECT_EQ(Nota(numero, "Finalizado").toInt() != 0, e.finalizada);
        EXPECT_FALSE(Nota(numero, "DataPedido").isEmpty());
        EXPECT_FALSE(Nota(numero, "HoraPedido").isEmpty());
        ++guardadas;
        for (auto it = e.quantidades.cbegin(); it != e.quantidades.cend(); ++it)
            vendido[it.key()] += it.value();
    }
    EXPECT_EQ(perdidas, QStringList());
    EXPECT_GE(guardadas, 40);
    for (const ProdutoEscaner& p : Produtos)
        EXPECT_EQ(Estoque(p.codPeca), QString::number(EstoqueInicial - vendido.value(p.codPeca))) << p.codigo;
}

// A CPF or CNPJ typed as people write it finds the customer whose digits
// are stored, as the digits alone do.
TEST_F(CaixaNoEscaner, CpfOuCnpjComPontuacaoAchaOCliente)
{
    Insere(QStringLiteral("Cliente"), {{"CodCliente", "3"}, {"NomeCliente", "OFICINA BOA LTDA"},
                                       {"CnpjCpf", "11222333000181"}, {"Telefone", "1122223333"}, {"Excluidos", 0}});
    const struct {
        const char* digitado;
        const char* codigo;
    } casos[] = {
        {"529.982.247-25", "1"}, {"52998224725", "1"}, {"529-982-247/25", "1"},
        {"11.222.333/0001-81", "3"}, {"11222333000181", "3"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        caixa->Venda().cliente = {};
        servicos.mensagens.clear();
        TabAte(caixa->TxtCPFCNPJ);
        EXPECT_EQ(caixa->TxtCPFCNPJ->text(), QString()) << "the box is emptied when the cashier comes to it";
        Digita(QString::fromLatin1(c.digitado) + QLatin1Char('\n'));
        EXPECT_EQ(caixa->Venda().cliente.CodClientePedido, QString::fromLatin1(c.codigo));
        EXPECT_FALSE(TextosDesde(0).contains(QStringLiteral("Você quer cadastrar este cliente ? Clique Sim para abrir o "
                                                            "cadastro cliente e Não para incluir somente o numero do "
                                                            "CPJ-CNPJ no pedido")));
        ASSERT_FALSE(servicos.mensagens.empty());
        EXPECT_EQ(servicos.mensagens.back().titulo, QStringLiteral("Registro cliente"));
    }
}

// The keys the cashier reaches for: F3 types the search, Enter opens a
// line's price, the discount kind reads "$"/"%", Tab into the login list
// chooses the user it stands on, Esc closes the product search and the
// order desk, Alt+A adds the desk's item.
TEST_F(CaixaNoEscaner, TeclasDoCaixaEDoBalcao)
{
    QLineEdit* barras = caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra];
    Aperta(Qt::Key_F3);
    EXPECT_TRUE(caixa->Frame[FrenteCaixa::Quadros::ListaProduto]->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), caixa->TxtBusca[FrenteCaixa::Buscas::BuscaDescricao]);
    caixa->FechaBusca();
    EXPECT_EQ(QApplication::focusWidget(), barras);
    // Esc closes it too, from its boxes and from its list of products found.
    for (QWidget* onde : {static_cast<QWidget*>(caixa->TxtBusca[FrenteCaixa::Buscas::BuscaDescricao]),
                          static_cast<QWidget*>(caixa->TxtBusca[FrenteCaixa::Buscas::BuscaCodigo]),
                          static_cast<QWidget*>(caixa->LBusca)}) {
        SCOPED_TRACE(onde->objectName().toStdString());
        Aperta(Qt::Key_F3);
        ASSERT_TRUE(caixa->Frame[FrenteCaixa::Quadros::ListaProduto]->isVisible());
        if (onde == caixa->LBusca) {
            Digita(QStringLiteral("CABO\n"));
            ASSERT_GT(caixa->LBusca->model()->rowCount(), 0);
        }
        TabAte(onde);
        Aperta(Qt::Key_Escape);
        EXPECT_FALSE(caixa->Frame[FrenteCaixa::Quadros::ListaProduto]->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), barras);
    }

    Bipa(QString::fromLatin1(CodigoCabo));
    ASSERT_EQ(caixa->LProd->model()->rowCount(), 1);
    const QString tipo = caixa->LProd->model()->index(0, ColPorcento).data().toString();
    EXPECT_TRUE(tipo == QStringLiteral("$") || tipo == QStringLiteral("%")) << tipo.toStdString();
    TabAte(caixa->LProd);
    Aperta(Qt::Key_Return);
    EXPECT_TRUE(caixa->Frame[FrenteCaixa::Quadros::DescontoItem]->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), caixa->TxtValor[FrenteCaixa::Valores::PrecoPor]);
    caixa->FechaDescontoItem(); // its close button: the discount back to an amount of 0,00
    EXPECT_EQ(caixa->LProd->model()->index(0, ColPorcento).data().toString(), QStringLiteral("$"));
    EXPECT_EQ(QApplication::focusWidget(), barras);
    Aperta(Qt::Key_F1); // "Cance&la", answered Sim
    EXPECT_EQ(Estoque(701), QStringLiteral("1000"));

    // F12 logs out; F10 opens the login: Tab into the list, the password,
    // Enter.
    Aperta(Qt::Key_F12);
    EXPECT_EQ(sessao.usuario.nome, QString());
    Aperta(Qt::Key_F10);
    LoginCaixa* login = SeCarregada<LoginCaixa>();
    ASSERT_TRUE(login);
    QApplication::setActiveWindow(login);
    login->TSenha->setFocus(Qt::OtherFocusReason);
    for (int i = 0; i < 10 && QApplication::focusWidget() != login->ListaUs; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), login->ListaUs);
    ASSERT_TRUE(login->ListaUs->currentItem());
    const QString escolhido = login->ListaUs->currentItem()->text();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), login->TSenha);
    servicos.mensagens.clear();
    QTest::keyClicks(login->TSenha, QStringLiteral("admin"));
    QTest::keyClick(login->TSenha, Qt::Key_Return);
    Apaga();
    EXPECT_EQ(TextosDesde(0), QStringList());
    EXPECT_EQ(sessao.usuario.nome, escolhido);
    Entra(QStringLiteral("ADMIN"));

    // The order desk: Esc closes it; Alt+A adds the item chosen.
    Aperta(Qt::Key_F2);
    OrcamentoPedido* o = SeCarregada<OrcamentoPedido>();
    ASSERT_TRUE(o);
    QApplication::setActiveWindow(o);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    Apaga();
    EXPECT_FALSE(Carregada<OrcamentoPedido>());
    QApplication::setActiveWindow(caixa);
    Aperta(Qt::Key_F2);
    o = SeCarregada<OrcamentoPedido>();
    ASSERT_TRUE(o);
    QApplication::setActiveWindow(o);
    o->OptPedido[OrcamentoPedido::OpcoesPedido::Venda]->click();
    o->txtBusca[OrcamentoPedido::CaixasBusca::BuscaDescricao]->setText(QStringLiteral("CABO"));
    o->txtBusca_Enter(OrcamentoPedido::CaixasBusca::BuscaDescricao);
    ASSERT_EQ(o->ModeloLBusca->rowCount(), 1);
    o->LBusca->setCurrentIndex(o->ModeloLBusca->index(0, 0));
    Tecla(o->LBusca, QStringLiteral("\n"));
    Tecla(o->TxtItem[OrcamentoPedido::Itens::Quantidade], QStringLiteral("2\n"));
    Tecla(o->TxtItem[OrcamentoPedido::Itens::ComDesconto], QStringLiteral("\n"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    // (A button's key shows the press before the click.)
    for (int i = 0; i < 200 && o->LProd->model()->rowCount() == 0; ++i)
        QTest::qWait(10);
    EXPECT_EQ(o->LProd->model()->rowCount(), 1);
    EXPECT_EQ(Estoque(701), QStringLiteral("998"));
    o->CancelaPedido();
    EXPECT_EQ(Estoque(701), QStringLiteral("1000"));
    o->Sair();
    Apaga();
}

// An instalment form chosen from the keyboard for a sale without a
// customer says so once, and the form goes back to cash; the arrows step
// past such a form without a question, so no key is lost on the way.
TEST_F(CaixaNoEscaner, ParceladoSemClienteAvisaUmaVez)
{
    Bipa(QString::fromLatin1(CodigoCabo));
    Aperta(Qt::Key_F6);
    Digita(QStringLiteral("100\n"));
    Aperta(Qt::Key_F7);
    FormaPagamento* f = SeCarregada<FormaPagamento>();
    ASSERT_TRUE(f);
    const QString aviso = QStringLiteral("Você não adicionou o cliente ao pedido de venda");
    servicos.mensagens.clear();
    // Down the list to the first form paid later, and one further.
    int fiado = -1;
    for (int i = 0; i < f->CForma->count() && fiado < 0; ++i) {
        Aperta(Qt::Key_Down);
        if (f->Pagamento().FaltaCliente(f->CForma->currentText()))
            fiado = f->CForma->currentIndex();
    }
    ASSERT_GE(fiado, 0);
    ASSERT_LT(fiado + 1, f->CForma->count());
    Aperta(Qt::Key_Down);
    EXPECT_EQ(f->CForma->currentIndex(), fiado + 1) << "the key after the form reached the list";
    EXPECT_EQ(TextosDesde(0), QStringList()) << "passing a form asks nothing";
    Aperta(Qt::Key_Up);
    ASSERT_EQ(f->CForma->currentIndex(), fiado);
    Aperta(Qt::Key_Return);
    EXPECT_EQ(TextosDesde(0).count(aviso), 1) << TextosDesde(0).join(" | ").toStdString();
    EXPECT_EQ(f->CForma->currentText(), QStringLiteral("DINHEIRO-VISTA"));
    EXPECT_EQ(perdidas, QStringList());
}

// A sale paid by cheque opens the cheque register as it ends: the register
// keeps the keyboard, the till does not take it back.
TEST_F(CaixaNoEscaner, ChequeDaVendaFicaComOTeclado)
{
    TabAte(caixa->TxtCPFCNPJ);
    Digita(QStringLiteral("52998224725\n"));
    ASSERT_EQ(caixa->Venda().cliente.CodClientePedido, QStringLiteral("1"));
    caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]->setFocus(Qt::MouseFocusReason);
    Bipa(QString::fromLatin1(CodigoCabo));
    Aperta(Qt::Key_F6);
    Digita(QStringLiteral("0\n")); // all of it in a cheque dated ahead
    Aperta(Qt::Key_F7);
    FormaPagamento* f = SeCarregada<FormaPagamento>();
    ASSERT_TRUE(f);
    f->CForma->setCurrentText(QStringLiteral("CHEQUE-PRÉ 30"));
    f->CForma_Click();
    f->Botao->setFocus(Qt::TabFocusReason);
    servicos.mensagens.clear();
    Aperta(Qt::Key_Return); // "Finaliza"; the cheque now: Sim
    QTest::qWait(50);
    ASSERT_TRUE(TextosDesde(0).contains(QStringLiteral("Você quer cadastrar o cheque agora ?")));
    QWidget* cheque = caixa->PalcoCaixa().Topo();
    ASSERT_TRUE(cheque);
    EXPECT_EQ(cheque->objectName(), QStringLiteral("RegCheque"));
    EXPECT_TRUE(cheque->isAncestorOf(QApplication::focusWidget())) << "the cheque register has the keyboard";
    EXPECT_EQ(Nota(UltimaNota(), "Finalizado").toInt() != 0, true);
    cheque->close();
    Apaga();
}

// A refused code never joins the next scan: the "X" box clicked after it,
// a quantity and Enter, then a scan sells that quantity of the scanned
// product; a click into the bar-code box after a refusal does not join
// either.
TEST_F(CaixaNoEscaner, CodigoRecusadoNaoSeJuntaAoProximo)
{
    QLineEdit* barras = caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra];
    QLineEdit* vezes = caixa->TxtItem[FrenteCaixa::Itens::Vezes];
    Bipa(QString::fromLatin1(CodigoDesconhecido));
    EXPECT_EQ(caixa->LinhaAviso->text(), QStringLiteral("Produto não encontrado"));
    QTest::mouseClick(vezes, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), vezes);
    Digita(QStringLiteral("2\n"));
    ASSERT_EQ(QApplication::focusWidget(), barras);
    Bipa(QString::fromLatin1(CodigoFonte));
    EXPECT_EQ(caixa->LinhaAviso->text(), QString());
    ASSERT_EQ(caixa->LProd->model()->rowCount(), 1);
    EXPECT_EQ(caixa->LProd->model()->index(0, ColCodigo).data().toString(), QStringLiteral("702"));
    EXPECT_EQ(caixa->LProd->model()->index(0, ColQt).data().toString(), QStringLiteral("2"));
    EXPECT_EQ(barras->text(), QString());

    Bipa(QString::fromLatin1(CodigoDesconhecido));
    QTest::mouseClick(vezes, Qt::LeftButton);
    QTest::mouseClick(barras, Qt::LeftButton, {}, QPoint(barras->width() - 4, barras->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), barras);
    Bipa(QString::fromLatin1(CodigoCabo));
    ASSERT_EQ(caixa->LProd->model()->rowCount(), 2);
    EXPECT_EQ(caixa->LProd->model()->index(1, ColCodigo).data().toString(), QStringLiteral("701"));
    EXPECT_EQ(EstoqueInicial - Estoque(702).toInt(), 2);
    EXPECT_EQ(EstoqueInicial - Estoque(701).toInt(), 1);
    EXPECT_EQ(perdidas, QStringList());
}

// Each line's price frame shows that line's own price: a price typed for
// one line never goes to the next line picked, and a quantity-only change
// keeps the line's price, its discount and its kind ("$" or "%"); the
// stored sale holds what the list showed.
TEST_F(CaixaNoEscaner, PrecoDeUmaLinhaNaoVaiParaOutra)
{
    // The keyboard's product: a minimum price and a discount kept as a
    // percentage.
    banco.Escreve(QStringLiteral("UPDATE Produto SET PrecoMinimo = '45,00', FormaDesconto = 0 WHERE CodPeca = '704'"));
    Bipa(QString::fromLatin1(CodigoFonte));        // 189,25
    Bipa(QStringLiteral("7891000000042"));         // 49,90
    ASSERT_EQ(caixa->LProd->model()->rowCount(), 2);
    const auto clica = [this](int linha) {
        const QModelIndex it = caixa->LProd->model()->index(linha, ColDescricao);
        QTest::mouseClick(caixa->LProd->viewport(), Qt::LeftButton, {}, caixa->LProd->visualRect(it).center());
    };
    QLineEdit* por = caixa->TxtValor[FrenteCaixa::Valores::PrecoPor];
    QLineEdit* qtd = caixa->TxtValor[FrenteCaixa::Valores::QuantidadeItem];
    clica(0);
    ASSERT_EQ(QApplication::focusWidget(), por);
    EXPECT_EQ(por->text(), QStringLiteral("189,25"));
    Digita(QStringLiteral("150,00\n"));
    EXPECT_EQ(caixa->LProd->model()->index(0, ColValTotal).data().toString(), QStringLiteral("150,00"));
    EXPECT_EQ(caixa->LProd->model()->index(0, ColVDesc).data().toString(), QStringLiteral("39,25"));

    clica(1);
    ASSERT_EQ(QApplication::focusWidget(), por);
    EXPECT_EQ(por->text(), QStringLiteral("49,90")) << "the other line's price stays with it";
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::PrecoDe]->text(), QStringLiteral("49,90"));
    EXPECT_EQ(caixa->LProd->model()->index(1, ColPorcento).data().toString(), QStringLiteral("%"));
    QTest::mouseClick(qtd, Qt::LeftButton);
    Aperta(Qt::Key_Home);
    Aperta(Qt::Key_End, Qt::ShiftModifier);
    Digita(QStringLiteral("2"));
    QTest::mouseClick(caixa->Botao[FrenteCaixa::Botoes::Altera], Qt::LeftButton);
    EXPECT_EQ(TextosDesde(0), QStringList());
    EXPECT_EQ(caixa->LProd->model()->index(1, ColQt).data().toString(), QStringLiteral("2"));
    EXPECT_EQ(caixa->LProd->model()->index(1, ColVDesc).data().toString(), QStringLiteral("0,00"));
    EXPECT_EQ(caixa->LProd->model()->index(1, ColPorcento).data().toString(), QStringLiteral("%"));
    EXPECT_EQ(caixa->LProd->model()->index(1, ColValTotal).data().toString(), QStringLiteral("99,80"));

    // The first line again: its own typed price, kept through a
    // quantity-only change.
    clica(0);
    EXPECT_EQ(por->text(), QStringLiteral("150,00"));
    QTest::mouseClick(qtd, Qt::LeftButton);
    Aperta(Qt::Key_Home);
    Aperta(Qt::Key_End, Qt::ShiftModifier);
    Digita(QStringLiteral("2"));
    QTest::mouseClick(caixa->Botao[FrenteCaixa::Botoes::Altera], Qt::LeftButton);
    EXPECT_EQ(TextosDesde(0), QStringList());
    EXPECT_EQ(caixa->LProd->model()->index(0, ColVDesc).data().toString(), QStringLiteral("39,25"));
    EXPECT_EQ(caixa->LProd->model()->index(0, ColValTotal).data().toString(), QStringLiteral("300,00"));
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::Total]->text(), QStringLiteral("399,80"));

    ASSERT_EQ(QApplication::focusWidget(), caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]);
    Aperta(Qt::Key_F6);
    Digita(QStringLiteral("9999\n"));
    Aperta(Qt::Key_F7);
    ASSERT_TRUE(SeCarregada<FormaPagamento>());
    Aperta(Qt::Key_Return);
    Aperta(Qt::Key_Return);
    QMap<int, QString> totais;
    EXPECT_EQ(Linhas(UltimaNota(), &totais), (QMap<int, int>{{702, 2}, {704, 2}}));
    EXPECT_EQ(totais, (QMap<int, QString>{{702, QStringLiteral("300,00")}, {704, QStringLiteral("99,80")}}));
    EXPECT_EQ(Nota(UltimaNota(), "ValorTotal"), QStringLiteral("399,80"));
    EXPECT_EQ(perdidas, QStringList());
}

// A price changed with "Por:" and Enter is in the till's open sale at once:
// the till killed and started again continues the line at that price.
TEST_F(CaixaNoEscaner, PrecoNovoSobreviveAQuedaDoCaixa)
{
    Bipa(QString::fromLatin1(CodigoFonte));
    TabAte(caixa->LProd);
    Aperta(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), caixa->TxtValor[FrenteCaixa::Valores::PrecoPor]);
    Digita(QStringLiteral("170,00\n"));
    ASSERT_EQ(caixa->LProd->model()->index(0, ColValTotal).data().toString(), QStringLiteral("170,00"));
    ReiniciaCaixa();
    if (HasFatalFailure())
        return;
    servicos.respostas = {Resposta::Sim};
    Entra(QStringLiteral("ADMIN"));
    ASSERT_EQ(caixa->LProd->model()->rowCount(), 1);
    EXPECT_EQ(caixa->LProd->model()->index(0, ColValTotal).data().toString(), QStringLiteral("170,00"));
    EXPECT_EQ(caixa->LProd->model()->index(0, ColVDesc).data().toString(), QStringLiteral("19,25"));
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::Total]->text(), QStringLiteral("170,00"));
    EXPECT_EQ(EstoqueInicial - Estoque(702).toInt(), 1);
}

// A quantity above the stock is refused and not asked again of the next
// scan; a scan onto a finished sale is refused and waits in the bar-code
// box: "Liber&a" starts the next sale with it.
TEST_F(CaixaNoEscaner, QuantidadeRecusadaEScanAposAVenda)
{
    banco.Escreve(QStringLiteral("UPDATE Produto SET QuantidadeEstoque = '38' WHERE CodPeca = '704'"));
    QLineEdit* barras = caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra];
    QTest::mouseClick(caixa->TxtItem[FrenteCaixa::Itens::Vezes], Qt::LeftButton);
    Digita(QStringLiteral("99\n"));
    Bipa(QStringLiteral("7891000000042"));
    EXPECT_EQ(caixa->LinhaAviso->text(), QStringLiteral("Quantidade pedida é menor que estoque"));
    EXPECT_EQ(caixa->TxtItem[FrenteCaixa::Itens::Vezes]->text(), QString());
    Bipa(QStringLiteral("7891000000042"));
    ASSERT_EQ(caixa->LProd->model()->rowCount(), 1);
    EXPECT_EQ(caixa->LProd->model()->index(0, ColQt).data().toString(), QStringLiteral("1"));
    EXPECT_EQ(Estoque(704), QStringLiteral("37"));

    Aperta(Qt::Key_F6);
    Digita(QStringLiteral("9999\n"));
    Aperta(Qt::Key_F7);
    ASSERT_TRUE(SeCarregada<FormaPagamento>());
    Aperta(Qt::Key_Return);
    Aperta(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), barras);
    const qint64 vendida = UltimaNota();
    Bipa(QString::fromLatin1(CodigoCabo));
    EXPECT_EQ(caixa->LinhaAviso->text(), QStringLiteral("Este pedido já foi finalizado inicie outro."));
    EXPECT_EQ(barras->text(), QString::fromLatin1(CodigoCabo));
    Aperta(Qt::Key_F1); // "Liber&a": the scan that waited is the next sale's first item
    ASSERT_EQ(caixa->LProd->model()->rowCount(), 1);
    EXPECT_EQ(caixa->LProd->model()->index(0, ColCodigo).data().toString(), QStringLiteral("701"));
    EXPECT_EQ(Linhas(vendida), (QMap<int, int>{{704, 1}}));
    EXPECT_EQ(perdidas, QStringList());
}

} // namespace

} // namespace apps
