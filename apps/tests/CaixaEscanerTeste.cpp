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
        Insere(QStringLiteral("Produto"), {{"CodPeca", 703}, {"CodEAN13", "7891000000035"}, {"Descricao", "FUSIVEL 5A"},
                                           {"QuantidadeEstoque", "10"}, {"PrecoVenda", "3,50"},
                                           {"PrecoCusto", "1,00"}, {"PrecoMinimo", "0,00"}, {"Excluidos", 0}});
        Insere(QStringLiteral("Produto"), {{"CodPeca", 704}, {"CodEAN13", "7891000000042"},
                                           {"Descricao", "TECLADO USB"}, {"QuantidadeEstoque", "10"},
                                           {"PrecoVenda", "49,90"}, {"PrecoCusto", "20,00"},
                                           {"PrecoMinimo", "0,00"}, {"Excluidos", 0}});
        banco.Escreve(QStringLiteral("UPDATE Produto SET QuantidadeEstoque = ?, PrecoMinimo = '0,00'"),
                      {QString::number(EstoqueInicial)});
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

    // The stored lines of sale <numero>: quantity of each product.
    QMap<int, int> Linhas(qint64 numero, QMap<int, QString>* totais = nullptr)
    {
        QMap<int, int> r;
        QSqlQuery q = banco.Executa(QStringLiteral("SELECT CodPeca, Quantidade, ValorItemTotal FROM CadastroPecasNota "
                                                   "WHERE NumeroPedido = ? AND COALESCE(NumeroOS, 0) = 0"),
                                    {numero});
        while (q.next()) {
            r[q.value(0).toString().toInt()] += q.value(1).toString().toInt();
            if (totais)
                (*totais)[q.value(0).toString().toInt()] = q.value(2).toString();
        }
        return r;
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
            e.codPecaPrecoNovo = caixa->LProd->topLevelItem(0)->text(ColCodigo).toInt();
            EXPECT_EQ(QApplication::focusWidget(), barras);
        }
        if (i % 10 == 7) {
            // Cancelled ("Sim"): the stock comes back, the next scan sells.
            Aperta(Qt::Key_F1);
            EXPECT_EQ(TextosDesde(0).count(QStringLiteral("Você quer cancelar este pedido ?")), 1);
            EXPECT_EQ(caixa->LProd->topLevelItemCount(), 0);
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
// chooses the user it stands on, Esc closes the order desk, Alt+A adds
// the desk's item.
TEST_F(CaixaNoEscaner, TeclasDoCaixaEDoBalcao)
{
    QLineEdit* barras = caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra];
    Aperta(Qt::Key_F3);
    EXPECT_TRUE(caixa->Frame[FrenteCaixa::Quadros::ListaProduto]->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), caixa->TxtBusca[FrenteCaixa::Buscas::BuscaDescricao]);
    caixa->FechaBusca();
    EXPECT_EQ(QApplication::focusWidget(), barras);

    Bipa(QString::fromLatin1(CodigoCabo));
    ASSERT_EQ(caixa->LProd->topLevelItemCount(), 1);
    const QString tipo = caixa->LProd->topLevelItem(0)->text(ColPorcento);
    EXPECT_TRUE(tipo == QStringLiteral("$") || tipo == QStringLiteral("%")) << tipo.toStdString();
    TabAte(caixa->LProd);
    Aperta(Qt::Key_Return);
    EXPECT_TRUE(caixa->Frame[FrenteCaixa::Quadros::DescontoItem]->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), caixa->TxtValor[FrenteCaixa::Valores::PrecoPor]);
    caixa->FechaDescontoItem(); // its close button: the discount back to an amount of 0,00
    EXPECT_EQ(caixa->LProd->topLevelItem(0)->text(ColPorcento), QStringLiteral("$"));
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
    for (int i = 0; i < 200 && o->LProd->topLevelItemCount() == 0; ++i)
        QTest::qWait(10);
    EXPECT_EQ(o->LProd->topLevelItemCount(), 1);
    EXPECT_EQ(Estoque(701), QStringLiteral("998"));
    o->CancelaPedido();
    EXPECT_EQ(Estoque(701), QStringLiteral("1000"));
    o->Sair();
    Apaga();
}

// An instalment form chosen from the keyboard for a sale without a
// customer says so once, and the form goes back to cash.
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
    // Down the list to the first form paid later, then Enter.
    for (int i = 0; i < f->CForma->count() && !TextosDesde(0).contains(aviso); ++i)
        Aperta(Qt::Key_Down);
    ASSERT_TRUE(TextosDesde(0).contains(aviso));
    Aperta(Qt::Key_Return);
    EXPECT_EQ(TextosDesde(0).count(aviso), 1) << TextosDesde(0).join(" | ").toStdString();
    EXPECT_EQ(f->CForma->currentText(), QStringLiteral("DINHEIRO-VISTA"));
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
    Digita(QStringLiteral("100\n"));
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
    ASSERT_TRUE(QApplication::activeWindow());
    EXPECT_EQ(QApplication::activeWindow()->objectName(), QStringLiteral("RegCheque"));
    EXPECT_EQ(Nota(UltimaNota(), "Finalizado").toInt() != 0, true);
    QApplication::activeWindow()->close();
    Apaga();
}

} // namespace

} // namespace apps
