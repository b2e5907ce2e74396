// The till on a real display: a virtual X server with a window manager, each
// key sent through the server's test extension to whatever window has the
// keyboard, 5 ms apart, as a bar-code scanner types. Here a window gets the
// keyboard only when the window manager gives it; the keys the tests send at
// once after a window closes (the payment terms, a question, the login)
// fall in the moment when, without the till's care, no window has it.

#include "apps/tests/CaixaNaMao.h"
#include "apps/tests/QuedaBanco.h"
#include "platform/testes/TelaInteira.h"
#include "platform/testes/TelaX.h"
#include "shell/Conectar.h"

#include <QMap>
#include <atomic>
#include <functional>
#include <thread>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include "apps/EspacoNomes.h"

namespace apps {

namespace {

struct ProdutoTela {
    const char* codigo;
    int codPeca;
    const char* preco;
};
const ProdutoTela Produtos[] = {
    {CodigoCabo, 701, "11,83"},
    {CodigoFonte, 702, "189,25"},
    {"7891000000035", 703, "3,50"},
    {"7891000000042", 704, "49,90"},
};
constexpr int EstoqueInicial = 1000;
constexpr const char* CodigoDesconhecido = "7890000000001";

// Calls back for every widget of the program as it is shown.
class VigiaMostra : public QObject {
public:
    explicit VigiaMostra(std::function<void(QWidget*)> aoMostrar) : aoMostrar_(std::move(aoMostrar))
    {
        qApp->installEventFilter(this);
    }
    ~VigiaMostra() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        if (evento->type() == QEvent::Show && alvo->isWidgetType())
            aoMostrar_(static_cast<QWidget*>(alvo));
        return false;
    }

private:
    std::function<void(QWidget*)> aoMostrar_;
};

// Where the last keys went (the box and window that received each), for a
// failure's message.
class RegistroTeclas : public QObject {
public:
    QStringList registro;
    int solturas = 0;
    // The left Shift let go in the window with the keyboard: the mark typed
    // after a test's keys, read once the keys before it have been.
    int marcas = 0;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        // The button let go, once for each click (the window manager hands
        // a click to the window a moment after it takes it).
        if (evento->type() == QEvent::MouseButtonRelease && evento->spontaneous() && alvo->isWidgetType()
            && static_cast<QWidget*>(alvo) == QApplication::widgetAt(static_cast<QMouseEvent*>(evento)->globalPosition().toPoint()))
            ++solturas;
        if (evento->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Shift
            && alvo->isWidgetType()) {
            const QWidget* janela = static_cast<QWidget*>(alvo)->window();
            if (janela->isVisible() && alvo == (janela->focusWidget() ? janela->focusWidget() : janela))
                ++marcas;
        }
        if (evento->type() == QEvent::KeyPress) {
            const auto* tecla = static_cast<QKeyEvent*>(evento);
            const int k = tecla->key();
            auto* w = qobject_cast<QWidget*>(alvo);
            if (!w || (w->window() != w && alvo != w->window()->focusWidget()))
                return false;
            const QString nome = k >= Qt::Key_F1 && k <= Qt::Key_F12 ? QStringLiteral("F%1").arg(k - Qt::Key_F1 + 1)
                                 : k == Qt::Key_Return                ? QStringLiteral("Enter")
                                                                      : tecla->text();
            registro << QStringLiteral("%1->%2/%3").arg(nome, w->objectName(), w->window()->metaObject()->className());
            if (registro.size() > 200)
                registro.removeFirst();
        }
        return false;
    }
};

// Each test at the desktop's own text size and at 125 %.
class CaixaNaTela : public CaixaNaMao, public ::testing::WithParamInterface<double> {
protected:
    void SetUp() override
    {
        if (GetParam() != 100)
            letra_ = std::make_unique<LetraAmpliada>(GetParam());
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
        // The till beside free screen, the pointer there: a key that no
        // window has goes nowhere (over the till it would reach the till).
        caixa->showNormal();
        caixa->setGeometry(0, 0, 1200, 680);
        teclado.PonteiroNoCanto();
        Entra(QStringLiteral("ADMIN"));
        QApplication::instance()->installEventFilter(&teclas_);
        // A box nobody answers would hold the test for ever: after four
        // seconds it is closed and said.
        QObject::connect(&vigia_, &QTimer::timeout, &vigia_, [this] {
            QList<QWidget*> janelas = QApplication::topLevelWidgets();
            for (QMessageBox* m : caixa->findChildren<QMessageBox*>())
                janelas << m;
            for (QWidget* w : janelas)
                if (auto* m = qobject_cast<QMessageBox*>(w); m && m->isVisible()) {
                    if (!esquecida_.contains(m)) {
                        esquecida_ << m;
                        continue;
                    }
                    ADD_FAILURE() << "a box left open: " << m->text().toStdString();
                    m->reject();
                }
        });
        vigia_.start(2000);
        // Message boxes are real windows, answered by the keys.
        servicos.caixasReais = true;
        ASSERT_TRUE(EsperaTeclado(caixa)) << "the till never got the keyboard";
    }

    // A box chosen as a click chooses it (its window active, the box
    // focused); the keys still come through the display.
    void ClicaEm(QWidget* caixaTexto)
    {
        caixaTexto->window()->activateWindow();
        if (!EsperaTeclado(caixaTexto->window(), 5000))
            ADD_FAILURE() << "the window clicked never got the keyboard: " << OndeEstaOTeclado().toStdString();
        caixaTexto->setFocus(Qt::MouseFocusReason);
        teclado.EsperaDigitar();
    }

    // A click of the mouse at <ponto> of <w> (its centre), through the
    // display; the pointer back to its free corner.
    void Clica(QWidget* w, QPoint ponto = QPoint(-1, -1))
    {
        if (ponto == QPoint(-1, -1))
            ponto = w->rect().center();
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
            w = area->viewport();
        const int antes = teclas_.solturas;
        teclado.Clica(w->mapToGlobal(ponto));
        EXPECT_TRUE(QTest::qWaitFor([&] { return teclas_.solturas > antes; }, 5000)) << "the click never reached the program";
        teclado.PonteiroNoCanto();
        teclado.EsperaDigitar();
    }

    // A click on line <linha> of the till's item list, on its description.
    void ClicaLinha(int linha)
    {
        QTreeView* lista = caixa->LProd;
        const QRect r = lista->visualRect(lista->model()->index(linha, ColDescricao));
        const int x = lista->header()->sectionViewportPosition(ColDescricao) + lista->header()->sectionSize(ColDescricao) / 2;
        Clica(lista, QPoint(x, r.center().y()));
    }

    // The box of the till that has the keyboard, once the window manager
    // has given the till the keyboard back (a moment after the window that
    // had it closed: it may be later than the test's pause under load).
    QWidget* FocoNoCaixa()
    {
        if (!EsperaTeclado(caixa, 5000))
            ADD_FAILURE() << "the till has not the keyboard back: " << OndeEstaOTeclado().toStdString()
                          << "; teclas: " << teclas_.registro.join(' ').toStdString();
        return QApplication::focusWidget();
    }

    static std::string NomeFoco()
    {
        QWidget* w = QApplication::focusWidget();
        return w ? (w->objectName() + QLatin1Char('/') + QString::fromLatin1(w->window()->metaObject()->className())).toStdString()
                 : std::string("-");
    }

    // <texto> typed (XTest, 5 ms apart), then a mark (the left Shift);
    // waits until the program has read the keys up to the mark, and what
    // they started is done.
    void Digita(const QString& texto)
    {
        const int antes = teclas_.marcas;
        teclado.Digita(texto + QStringLiteral("{Shift_L}"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return teclas_.marcas > antes; }, 15000))
            << "the keys never all reached the program: " << texto.toStdString();
        teclado.EsperaDigitar();
    }

    // The window that the keys go to next (a panel of the till's window)
    // has the keyboard.
    QWidget* EsperaJanela(const char* nome)
    {
        for (int i = 0; i < 500; ++i) {
            QWidget* foco = QApplication::focusWidget();
            for (QWidget* w : caixa->PalcoCaixa().Paineis())
                if (w->isVisible() && QByteArray(w->metaObject()->className()).endsWith(nome) && foco
                    && (foco == w || w->isAncestorOf(foco)) && EsperaTeclado(caixa, 10))
                    return w;
            QTest::qWait(10);
        }
        return nullptr;
    }

    // The password "admin" typed ahead is in the login's box and in no
    // other; the user ADMIN picked in the list as a click picks it.
    void SenhaSoNoLoginEAdminEscolhido(LoginCaixa* login)
    {
        EXPECT_EQ(login->TSenha->text(), QStringLiteral("admin")) << teclas_.registro.join(' ').toStdString();
        for (QLineEdit* caixaTexto : caixa->findChildren<QLineEdit*>())
            if (caixaTexto != login->TSenha) {
                EXPECT_FALSE(caixaTexto->text().contains(QStringLiteral("dmin"))) << caixaTexto->objectName().toStdString();
            }
        const QList<QListWidgetItem*> achados = login->ListaUs->findItems(QStringLiteral("ADMIN"), Qt::MatchExactly);
        ASSERT_EQ(achados.size(), 1);
        login->ListaUs->setCurrentItem(achados[0]);
        achados[0]->setSelected(true);
    }

    // The stored lines of sale <numero>: quantity (and total) of each
    // product.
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
    // The lines on the till's list now: quantity of each product.
    QMap<int, int> LinhasNaTela()
    {
        QMap<int, int> r;
        for (int i = 0; i < caixa->LProd->model()->rowCount(); ++i)
            r[caixa->LProd->model()->index(i, ColCodigo).data().toString().toInt()] +=
                caixa->LProd->model()->index(i, ColQt).data().toString().toInt();
        return r;
    }

    std::unique_ptr<LetraAmpliada> letra_;
    TecladoX teclado;
    RegistroTeclas teclas_;
    QTimer vigia_;
    QList<QPointer<QMessageBox>> esquecida_;
};

// Fifty sales keyed as a scanner and a quick cashier key them: the keys
// that follow each step sent at once after it (the last Enter of a sale
// paid in cash, "Liber&a", the answer to each question: cancel, F12, a
// pay-later form without a customer; the customer's box after a CPF, a
// refused code, a quantity typed in the "X" box, a price typed on one line
// and another line picked); every stored sale holds exactly the scans at
// their prices, the stock follows them.
TEST_P(CaixaNaTela, CinquentaVendasSemPerderTecla)
{
    QLineEdit* barras = caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra];
    QLineEdit* por = caixa->TxtValor[FrenteCaixa::Valores::PrecoPor];
    ASSERT_EQ(QApplication::focusWidget(), barras);
    QMap<int, int> vendido;
    // The keys that start the next sale, sent with the last keys of the one
    // before it.
    const auto codigo = [](int i) { return QString::fromLatin1(Produtos[i % 4].codigo) + QLatin1Char('\n'); };
    Digita(codigo(0));
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE(i);
        servicos.mensagens.clear();
        QMap<int, int> esperado;
        ++esperado[Produtos[i % 4].codPeca];
        EXPECT_EQ(LinhasNaTela(), esperado)
            << "the first scan, sent at once after the sale before; aviso: " << caixa->LinhaAviso->text().toStdString()
            << " botao: " << caixa->Botao[FrenteCaixa::Botoes::InicioVenda]->text().toStdString() << " foco: "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "-")
            << " caixas: " << servicos.Textos().join(" | ").toStdString() << " teclas: " << teclas_.registro.join(' ').toStdString();
        const int itens = 2 + i % 3;
        QString teclas;
        for (int k = 1; k < itens; ++k) {
            const ProdutoTela& p = Produtos[(i + k) % 4];
            if (k == 1 && i % 5 == 0) // a refused code, the next scan at once
                teclas += QString::fromLatin1(CodigoDesconhecido) + QLatin1Char('\n');
            teclas += QString::fromLatin1(p.codigo) + QLatin1Char('\n');
            ++esperado[p.codPeca];
        }
        if (i % 6 == 1 && i % 5 != 0) {
            // Two of the next item asked in the "X" box, the scans at once.
            Clica(caixa->TxtItem[FrenteCaixa::Itens::Vezes]);
            teclas.prepend(QStringLiteral("2\n"));
            ++esperado[Produtos[(i + 1) % 4].codPeca];
        }
        Digita(teclas);
        EXPECT_EQ(LinhasNaTela(), esperado);
        EXPECT_EQ(caixa->LinhaAviso->text(), QString());
        if (i % 6 == 3) {
            // A customer by CPF, its box answered and a scan at once.
            Clica(caixa->TxtCPFCNPJ);
            EXPECT_EQ(QApplication::focusWidget(), caixa->TxtCPFCNPJ) << NomeFoco();
            Digita(QStringLiteral("529.982.247-25\n\n") + codigo(i + 2));
            ++esperado[Produtos[(i + 2) % 4].codPeca];
            EXPECT_EQ(servicos.Textos().size(), 1) << servicos.Textos().join(" | ").toStdString()
                                                   << " teclas: " << teclas_.registro.join(' ').toStdString();
            EXPECT_EQ(LinhasNaTela(), esperado) << "the scan after the customer's box";
            servicos.mensagens.clear();
        }
        const ProdutoTela& primeiro = Produtos[i % 4];
        const ProdutoTela& segundo = Produtos[(i + 1) % 4];
        const bool preco = i % 9 == 3;
        if (preco) {
            // A price typed for the first line; the second line picked shows
            // its own, and its Enter keeps it; a scan at once.
            ClicaLinha(0);
            ASSERT_EQ(QApplication::focusWidget(), por) << NomeFoco() << teclas_.registro.join(' ').toStdString();
            Digita(QStringLiteral("1,00\n"));
            ClicaLinha(1);
            ASSERT_EQ(QApplication::focusWidget(), por) << NomeFoco();
            EXPECT_EQ(por->text(), QString::fromLatin1(segundo.preco)) << "the other line's price stays with it";
            Digita(QStringLiteral("\n") + codigo(i + 2));
            ++esperado[Produtos[(i + 2) % 4].codPeca];
            EXPECT_EQ(LinhasNaTela(), esperado) << "the scan after the price";
        }
        if (i % 7 == 2) {
            // "Lo&g Out" asks before dropping the lines: answered No, and a
            // scan at once.
            Digita(QStringLiteral("{F12}n") + codigo(i + 3));
            ++esperado[Produtos[(i + 3) % 4].codPeca];
            EXPECT_EQ(servicos.Textos().size(), 1) << servicos.Textos().join(" | ").toStdString();
            EXPECT_EQ(LinhasNaTela(), esperado) << "the scan after the question; teclas: " << teclas_.registro.join(' ').toStdString();
            EXPECT_EQ(sessao.usuario.nome, QStringLiteral("ADMIN"));
            servicos.mensagens.clear();
        }
        if (i % 10 == 7) {
            // Cancelled: the question answered "Sim", and at once the
            // next sale's first scan.
            Digita(QStringLiteral("{F1}s") + codigo(i + 1));
            EXPECT_EQ(servicos.Textos().count(QStringLiteral("Você quer cancelar este pedido ?")), 1);
            EXPECT_EQ(FocoNoCaixa(), barras);
            continue;
        }
        // "&Salva" (F6): the amount paid; "&Finaliza" (F7): the payment
        // terms.
        Digita(QStringLiteral("{F6}"));
        ASSERT_EQ(QApplication::focusWidget(), caixa->TxtValor[FrenteCaixa::Valores::ValorPago]);
        Digita(QStringLiteral("9999\n"));
        const qint64 numero = UltimaNota();
        bool finalizada = false;
        QStringList caixas;
        if (i % 8 == 5) {
            // Saved only, then released ("Liber&a") and at once the next
            // sale's first scan.
            Digita(QStringLiteral("{F1}") + codigo(i + 1));
        } else {
            Digita(QStringLiteral("{F7}"));
            ASSERT_TRUE(EsperaJanela("FormaPagamento")) << servicos.Textos().join(" | ").toStdString();
            if (i % 6 == 5) {
                // A pay-later form without a customer: the notice answered
                // at once, the form back to cash; then as below.
                Digita(QStringLiteral("{Down}\n\n"));
                caixas << QStringLiteral("Você não adicionou o cliente ao pedido de venda");
            }
            // The form chosen, "Finaliza", "Liber&a" and the next scan, at
            // once.
            Digita(QStringLiteral("\n\n{F1}") + codigo(i + 1));
            EXPECT_FALSE(SeCarregada<FormaPagamento>() && SeCarregada<FormaPagamento>()->isVisible());
            finalizada = true;
        }
        EXPECT_EQ(FocoNoCaixa(), barras);
        EXPECT_EQ(servicos.Textos(), caixas) << "no other box on the way of a sale";
        ASSERT_GT(numero, 0);
        QMap<int, QString> totais;
        EXPECT_EQ(Linhas(numero, &totais), esperado) << "sale " << numero;
        if (preco) {
            EXPECT_EQ(totais.value(primeiro.codPeca), QStringLiteral("1,00"));
            EXPECT_EQ(totais.value(segundo.codPeca), QString::fromLatin1(segundo.preco));
        }
        EXPECT_EQ(Nota(numero, "Finalizado").toInt() != 0, finalizada);
        if (finalizada) {
            EXPECT_EQ(Nota(numero, "FormaPagamento"), QStringLiteral("DINHEIRO-VISTA"));
        }
        for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
            vendido[it.key()] += it.value();
    }
    // The last sale's first line back on the shelf.
    Digita(QStringLiteral("{F1}s"));
    EXPECT_EQ(caixa->LProd->model()->rowCount(), 0);
    for (const ProdutoTela& p : Produtos)
        EXPECT_EQ(Estoque(p.codPeca), QString::number(EstoqueInicial - vendido.value(p.codPeca))) << p.codigo;
}

// A CPF typed and its Enter, the customer's box answered by Enter and a
// scan, all at once: the box gets its Enter though it shows after the keys
// were sent, the keyboard is back in the bar-code box, the scan sells; with
// an empty sale and with lines on the list.
TEST_P(CaixaNaTela, DepoisDoCpfOTecladoVaiAoCodigoDeBarras)
{
    for (const bool comItem : {false, true}) {
        SCOPED_TRACE(comItem);
        if (comItem)
            Digita(QString::fromLatin1(CodigoCabo) + QLatin1Char('\n'));
        QMap<int, int> esperado = LinhasNaTela();
        ++esperado[702];
        servicos.mensagens.clear();
        ClicaEm(caixa->TxtCPFCNPJ);
        ASSERT_EQ(QApplication::focusWidget(), caixa->TxtCPFCNPJ);
        Digita(QStringLiteral("529.982.247-25\n\n") + QString::fromLatin1(CodigoFonte) + QLatin1Char('\n'));
        ASSERT_EQ(servicos.mensagens.size(), 1u) << servicos.Textos().join(" | ").toStdString()
                                                 << " teclas: " << teclas_.registro.join(' ').toStdString();
        EXPECT_EQ(servicos.mensagens.back().titulo, QStringLiteral("Registro cliente"));
        EXPECT_EQ(FocoNoCaixa(), caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]);
        EXPECT_EQ(LinhasNaTela(), esperado) << " teclas: " << teclas_.registro.join(' ').toStdString();
        EXPECT_EQ(caixa->Venda().cliente.CodClientePedido, QStringLiteral("1"));
    }
}

// Half a CPF typed, the till loses the keyboard to another program's window
// and gets it back (the window manager hands it): what was typed stays, the
// rest goes after it, and the whole number finds the customer, with no
// "Tem que ser 11 numeros" said on the way.
TEST_P(CaixaNaTela, CpfPelaMetadeComAJanelaDesativada)
{
    ClicaEm(caixa->TxtCPFCNPJ);
    servicos.mensagens.clear();
    Digita(QStringLiteral("529.982"));
    QWidget outra;
    outra.setWindowTitle(QStringLiteral("Outro programa"));
    outra.setGeometry(1220, 20, 200, 120);
    outra.show();
    outra.activateWindow();
    ASSERT_TRUE(EsperaTeclado(&outra, 5000)) << OndeEstaOTeclado().toStdString();
    EXPECT_EQ(servicos.Textos(), QStringList());
    EXPECT_EQ(caixa->TxtCPFCNPJ->text(), QStringLiteral("529.982"));
    outra.hide();
    caixa->activateWindow();
    ASSERT_TRUE(EsperaTeclado(caixa, 5000)) << OndeEstaOTeclado().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), caixa->TxtCPFCNPJ) << NomeFoco();
    Digita(QStringLiteral(".247-25\n\n") + QString::fromLatin1(CodigoFonte) + QLatin1Char('\n'));
    ASSERT_EQ(servicos.mensagens.size(), 1u) << servicos.Textos().join(" | ").toStdString();
    EXPECT_EQ(servicos.mensagens.back().titulo, QStringLiteral("Registro cliente"));
    EXPECT_EQ(caixa->Venda().cliente.CodClientePedido, QStringLiteral("1"));
    EXPECT_EQ(FocoNoCaixa(), caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]);
    EXPECT_EQ(LinhasNaTela(), (QMap<int, int>{{702, 1}}));
}

// Logged out, a scan is told "Você não fez o login no sistema" and opens the
// login; the password typed at once is kept from the notice (whose answer
// is its Enter) and typed into the login's hidden box, never into the
// till's boxes; the scanned code waits in its box and sells after the
// login.
TEST_P(CaixaNaTela, SemLoginAEscaneadaNaoTiraOTecladoDoLogin)
{
    Digita(QStringLiteral("{F12}"));
    ASSERT_EQ(sessao.usuario.nome, QString());
    servicos.mensagens.clear();
    Digita(QString::fromLatin1(CodigoCabo) + QStringLiteral("\nadmin\n"));
    EXPECT_EQ(servicos.Textos(), QStringList{QStringLiteral("Você não fez o login no sistema")});
    LoginCaixa* login = qobject_cast<LoginCaixa*>(EsperaJanela("LoginCaixa"));
    ASSERT_TRUE(login);
    EXPECT_EQ(login->TSenha->echoMode(), QLineEdit::Password);
    EXPECT_EQ(caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]->text(), QString::fromLatin1(CodigoCabo));
    // The user chosen as a click does, the password's Enter.
    SenhaSoNoLoginEAdminEscolhido(login);
    if (HasFatalFailure())
        return;
    ClicaEm(login->TSenha);
    EXPECT_EQ(login->TSenha->text(), QStringLiteral("admin"));
    Digita(QStringLiteral("\n"));
    EXPECT_EQ(sessao.usuario.nome, QStringLiteral("ADMIN")) << servicos.Textos().join(" | ").toStdString();
    EXPECT_EQ(FocoNoCaixa(), caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]);
    EXPECT_EQ(caixa->LProd->model()->rowCount(), 1) << "the scan waiting in its box sold after the login";
}

// A sale paid later by a customer whose finalisation waits for the database
// (another desk writing): the cashier keys the next sale meanwhile, all at
// once after the last Enter. The keys typed while the sale is written are
// the till's, not the payment terms' (which close when the write ends):
// both sales are stored whole.
TEST_P(CaixaNaTela, VendaSeguinteDigitadaEnquantoAVendaGrava)
{
    ClicaEm(caixa->TxtCPFCNPJ);
    Digita(QStringLiteral("52998224725\n\n") + QString::fromLatin1(CodigoCabo) + QStringLiteral("\n") + QString::fromLatin1(CodigoFonte)
           + QStringLiteral("\n{F6}0\n{F7}")); // nothing handed over now
    FormaPagamento* termos = qobject_cast<FormaPagamento*>(EsperaJanela("FormaPagamento"));
    ASSERT_TRUE(termos) << servicos.Textos().join(" | ").toStdString();
    // "30/60/90 DIAS" picked from the list, the keyboard on "Finaliza".
    termos->CForma->setCurrentText(QStringLiteral("30/60/90 DIAS"));
    termos->CForma_Click();
    termos->Botao->setFocus(Qt::TabFocusReason);
    const qint64 primeira = UltimaNota();
    // Another desk holds the database's write lock for a moment.
    std::atomic<bool> travado{false};
    std::thread outraMesa([&] {
        Banco outro;
        if (!outro.Abre(sessao.local.caminhoBanco))
            return;
        Transacao t(outro);
        travado = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        t.Confirma();
    });
    while (!travado)
        QTest::qWait(5);
    servicos.mensagens.clear();
    Digita(QStringLiteral("\n{F1}") + QString::fromLatin1(Produtos[2].codigo) + QStringLiteral("\n")
           + QString::fromLatin1(Produtos[3].codigo) + QStringLiteral("\n{F6}9999\n"));
    outraMesa.join();
    teclado.EsperaDigitar();
    EXPECT_EQ(Nota(primeira, "Finalizado").toInt() != 0, true);
    EXPECT_EQ(Linhas(primeira), (QMap<int, int>{{701, 1}, {702, 1}}))
        << servicos.Textos().join(" | ").toStdString() << " aviso: " << caixa->LinhaAviso->text().toStdString()
        << " teclas: " << teclas_.registro.join(' ').toStdString();
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT COUNT(*) FROM ContasReceber WHERE CodVenda = ?"),
                          {QString::number(primeira)}).toInt(), 3);
    const qint64 segunda = UltimaNota();
    ASSERT_NE(segunda, primeira) << "the next sale, keyed while the first was written, stored";
    EXPECT_EQ(Linhas(segunda), (QMap<int, int>{{703, 1}, {704, 1}}));
    EXPECT_EQ(servicos.Textos(), QStringList());
}

// The order desk opened from the till (F2) and closed by Esc, and at once a
// scan: the till has the keyboard again, the scan sells.
TEST_P(CaixaNaTela, BalcaoFechadoDevolveOTecladoAoCaixa)
{
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Digita(QStringLiteral("{F2}"));
        ASSERT_TRUE(EsperaJanela("OrcamentoPedido")) << servicos.Textos().join(" | ").toStdString();
        Digita(QStringLiteral("{Escape}") + QString::fromLatin1(CodigoCabo) + QLatin1Char('\n'));
        EXPECT_FALSE(SeCarregada<OrcamentoPedido>() && SeCarregada<OrcamentoPedido>()->isVisible());
        EXPECT_EQ(caixa->LProd->model()->rowCount(), 1);
        EXPECT_EQ(FocoNoCaixa(), caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]);
        Digita(QStringLiteral("{F1}s"));
        EXPECT_EQ(caixa->LProd->model()->rowCount(), 0);
    }
}

// A question on the order desk (its customer's box after a CPF) answered
// by Enter, and at once the keys typed for the desk, its Esc and a scan
// for the till: what was typed for the desk stays on the desk, in the box
// that has the keyboard once the question has gone (never in the till's
// bar-code box), the desk closes, and the scan sells at the till.
TEST_P(CaixaNaTela, PerguntaDoBalcaoDeixaAsTeclasNoBalcao)
{
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Digita(QStringLiteral("{F2}"));
        auto* balcao = qobject_cast<OrcamentoPedido*>(EsperaJanela("OrcamentoPedido"));
        ASSERT_TRUE(balcao) << servicos.Textos().join(" | ").toStdString();
        ClicaEm(balcao->TxtCPFCNPJ);
        servicos.mensagens.clear();
        // The customer's box asked twice and answered, "4321" typed for the
        // desk's box that has the keyboard then; the desk closed by Esc, a
        // scan.
        teclado.Envia(QStringLiteral("529.982.247-25\n\n4321"));
        QLineEdit* barras = caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra];
        const auto noBalcao = [&]() -> QLineEdit* {
            auto* foco = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            return foco && balcao->isAncestorOf(foco) ? foco : nullptr;
        };
        // Typed into the desk's box that has the keyboard, or said on the
        // till's notice line when that box takes none of it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return (noBalcao() && noBalcao()->text().contains(QStringLiteral("4321")))
                                                 || !caixa->LinhaAviso->text().isEmpty()
                                                 || barras->text().contains(QStringLiteral("4321")); }, 15000))
            << NomeFoco() << " caixas: " << servicos.Textos().join(" | ").toStdString()
            << " teclas: " << teclas_.registro.join(' ').toStdString();
        teclado.EsperaDigitar();
        EXPECT_EQ(servicos.Textos().size(), 1) << servicos.Textos().join(" | ").toStdString();
        EXPECT_FALSE(barras->text().contains(QStringLiteral("4321")))
            << "the keys typed for the desk went to the till; teclas: " << teclas_.registro.join(' ').toStdString();
        EXPECT_TRUE(noBalcao()) << NomeFoco();
        Digita(QStringLiteral("{Escape}") + QString::fromLatin1(CodigoCabo) + QLatin1Char('\n'));
        EXPECT_FALSE(SeCarregada<OrcamentoPedido>() && SeCarregada<OrcamentoPedido>()->isVisible());
        EXPECT_EQ(LinhasNaTela(), (QMap<int, int>{{701, 1}}))
            << servicos.Textos().join(" | ").toStdString() << " teclas: " << teclas_.registro.join(' ').toStdString();
        EXPECT_EQ(FocoNoCaixa(), barras);
        Digita(QStringLiteral("{F1}s"));
        EXPECT_EQ(caixa->LProd->model()->rowCount(), 0);
    }
}

// The whole sale in the till's one window: the question, the order desk,
// the customer register and the payment terms show as panels inside it, the
// window manager never moves the keyboard (the till's window keeps it
// throughout) and no other window of the program shows but the notices that
// take no keyboard.
TEST_P(CaixaNaTela, VendaInteiraNaJanelaDoCaixa)
{
    const auto soOCaixa = [this] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != caixa && w->isVisible() && !w->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)
                && !w->inherits("QMenu"))
                return false;
        return EsperaTeclado(caixa, 10);
    };
    const auto painel = [this](const char* nome) -> QWidget* {
        QWidget* w = EsperaJanela(nome);
        EXPECT_TRUE(w) << nome << ": " << OndeEstaOTeclado().toStdString();
        if (w) {
            EXPECT_EQ(w->window(), caixa) << nome;
        }
        return w;
    };
    Digita(QStringLiteral("{F2}"));
    ASSERT_TRUE(painel("OrcamentoPedido"));
    EXPECT_TRUE(soOCaixa());
    Digita(QStringLiteral("{Escape}"));
    EXPECT_EQ(FocoNoCaixa(), caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]);
    Digita(QStringLiteral("{F9}"));
    ASSERT_TRUE(painel("ClienteCaixa"));
    EXPECT_TRUE(soOCaixa());
    Descarrega<ClienteCaixa>();
    Processa();
    EXPECT_EQ(FocoNoCaixa(), caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]);
    // The question waits for its answer inside the key that asked it: it is
    // looked at while it is up.
    // Its showing is caught as it happens (a loaded machine may read the
    // answer before any timer looks); while it is up, a timer also checks
    // that no other window took the keyboard.
    bool vista = false, fora = false;
    VigiaMostra mostra([&](QWidget* w) {
        if (w->inherits("QMessageBox")) {
            vista = true;
            fora = fora || w->window() != caixa;
        }
    });
    QTimer olha;
    QObject::connect(&olha, &QTimer::timeout, &olha, [&] {
        for (QMessageBox* m : caixa->findChildren<QMessageBox*>())
            if (m->isVisible())
                fora = fora || m->window() != caixa || !soOCaixa();
    });
    olha.start(2);
    Digita(QString::fromLatin1(CodigoCabo) + QStringLiteral("\n{F1}n"));
    olha.stop();
    EXPECT_TRUE(vista);
    EXPECT_FALSE(fora);
    Digita(QStringLiteral("{F6}9999\n{F7}"));
    ASSERT_TRUE(painel("FormaPagamento"));
    EXPECT_TRUE(soOCaixa());
    const qint64 numero = UltimaNota();
    Digita(QStringLiteral("\n\n"));
    EXPECT_NE(Nota(numero, "Finalizado").toInt(), 0);
    EXPECT_EQ(FocoNoCaixa(), caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]);
    EXPECT_TRUE(soOCaixa());
    EXPECT_EQ(servicos.Textos(), QStringList{QStringLiteral("Você quer cancelar este pedido ?")});
}

// A scan read while a question is up is neither the question's answer nor
// lost: after "Não" it is on the sale; after "Sim" (the sale cancelled) it
// is the next sale's first item. Enter alone answers nothing there.
TEST_P(CaixaNaTela, EscaneadaDuranteAPerguntaNaoSePerde)
{
    Digita(QString::fromLatin1(CodigoCabo) + QLatin1Char('\n'));
    servicos.mensagens.clear();
    Digita(QStringLiteral("{F1}") + QString::fromLatin1(CodigoFonte) + QStringLiteral("\nn"));
    EXPECT_EQ(LinhasNaTela(), (QMap<int, int>{{701, 1}, {702, 1}})) << caixa->LinhaAviso->text().toStdString();
    EXPECT_EQ(servicos.Textos(), QStringList{QStringLiteral("Você quer cancelar este pedido ?")});
    Digita(QStringLiteral("{F1}") + QString::fromLatin1(CodigoCabo) + QStringLiteral("\ns"));
    EXPECT_EQ(LinhasNaTela(), (QMap<int, int>{{701, 1}})) << "the scan read during the question starts the next sale";
    EXPECT_EQ(Estoque(701), QString::number(EstoqueInicial - 1));
    EXPECT_EQ(Estoque(702), QString::number(EstoqueInicial));
    EXPECT_EQ(FocoNoCaixa(), caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]);
}

// A scan read onto a finished sale waits in its box, said on the notice
// line; "Liber&a" sells it as the next sale's first item.
TEST_P(CaixaNaTela, EscaneadaAposAVendaFinalizadaVendeNoLibera)
{
    Digita(QString::fromLatin1(CodigoCabo) + QStringLiteral("\n{F6}9999\n{F7}"));
    ASSERT_TRUE(EsperaJanela("FormaPagamento"));
    const qint64 numero = UltimaNota();
    Digita(QStringLiteral("\n\n") + QString::fromLatin1(CodigoFonte) + QLatin1Char('\n'));
    EXPECT_NE(Nota(numero, "Finalizado").toInt(), 0);
    EXPECT_EQ(caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]->text(), QString::fromLatin1(CodigoFonte));
    EXPECT_FALSE(caixa->LinhaAviso->text().isEmpty());
    Digita(QStringLiteral("{F1}"));
    EXPECT_EQ(LinhasNaTela(), (QMap<int, int>{{702, 1}}));
    EXPECT_EQ(Linhas(numero), (QMap<int, int>{{701, 1}}));
}

// Logged out: "Inicia venda" starts no sale (told, the login opens); a
// second scan read while the notice is up never reaches the password box,
// and both scans sell after the login.
TEST_P(CaixaNaTela, SemLoginNenhumaVendaComecaENadaVaiParaASenha)
{
    Digita(QStringLiteral("{F12}"));
    ASSERT_EQ(sessao.usuario.nome, QString());
    servicos.mensagens.clear();
    Digita(QStringLiteral("{F1}\n"));
    EXPECT_EQ(servicos.Textos(), QStringList{QStringLiteral("Você não fez o login no sistema")});
    EXPECT_EQ(caixa->Ciclo().Estado(), CicloVenda::EstadoCaixa::Livre);
    EXPECT_FALSE(caixa->windowTitle().contains(QStringLiteral("por :"))) << caixa->windowTitle().toStdString();
    Descarrega<LoginCaixa>();
    Processa();
    servicos.mensagens.clear();
    Digita(QString::fromLatin1(CodigoCabo) + QLatin1Char('\n') + QString::fromLatin1(CodigoFonte)
           + QStringLiteral("\n\nadmin"));
    EXPECT_EQ(servicos.Textos(), QStringList{QStringLiteral("Você não fez o login no sistema")});
    auto* login = qobject_cast<LoginCaixa*>(EsperaJanela("LoginCaixa"));
    ASSERT_TRUE(login);
    SenhaSoNoLoginEAdminEscolhido(login);
    if (HasFatalFailure())
        return;
    login->TSenha->setFocus(Qt::MouseFocusReason);
    Digita(QStringLiteral("\n"));
    EXPECT_EQ(sessao.usuario.nome, QStringLiteral("ADMIN")) << servicos.Textos().join(" | ").toStdString();
    EXPECT_EQ(LinhasNaTela(), (QMap<int, int>{{701, 1}, {702, 1}})) << caixa->LinhaAviso->text().toStdString();
    EXPECT_EQ(FocoNoCaixa(), caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]);
}

// Esc closes the product list as its "X" does; the keyboard back in the
// bar-code box.
TEST_P(CaixaNaTela, EscFechaAListaDeProdutos)
{
    Digita(QStringLiteral("{F3}"));
    ASSERT_TRUE(caixa->Frame[FrenteCaixa::Quadros::ListaProduto]->isVisible());
    Digita(QStringLiteral("CABO{Escape}"));
    EXPECT_FALSE(caixa->Frame[FrenteCaixa::Quadros::ListaProduto]->isVisible());
    EXPECT_EQ(FocoNoCaixa(), caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]);
}

// The database lost while the till shows each of its pages (the till
// itself, the order desk, the customer register, the login, the payment
// terms): what the cashier does next
// says once that the connection is gone, in Portuguese; the till stays
// usable, and once the database is back the next scan sells.
TEST_P(CaixaNaTela, BancoPerdidoEmCadaPagina)
{
    QLineEdit* barras = caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra];
    struct Pagina {
        const char* nome;
        QString abre; // typed before the database goes
        QString age;  // typed after
        QWidget* foco; // the box with the keyboard once the step is over
    };
    const Pagina paginas[] = {
        {"caixa", QString(), QString::fromLatin1(CodigoCabo) + QLatin1Char('\n'), barras},
        {"balcao", QString(), QStringLiteral("{F2}"), barras},
        {"cliente", QString(), QStringLiteral("{F9}"), barras},
        {"login", QString(), QStringLiteral("{F10}"), barras},
        // The sale not finished: the keyboard back where it was before the
        // payment terms opened.
        {"termos", QString::fromLatin1(CodigoFonte) + QStringLiteral("\n{F6}9999\n{F7}"), QStringLiteral("\n\n"),
         caixa->TxtValor[FrenteCaixa::Valores::ValorPago]},
    };
    // On the server: the connection lost, with what follows (try again, or
    // why a new one could not be opened).
    const QString perdida = baseServidor.isEmpty() ? TextoArquivoInacessivel()
                                                   : QStringLiteral("A conexão com o servidor de banco de dados foi perdida.");
    for (const Pagina& p : paginas) {
        SCOPED_TRACE(p.nome);
        if (!p.abre.isEmpty())
            Digita(p.abre);
        QuedaBanco queda(pasta.Caminho(), baseServidor);
        queda.Cai();
        servicos.mensagens.clear();
        // Each box the step shows answered by Esc once it shows, as the
        // cashier answers it (a key typed before it shows is the till's).
        const auto aberta = [this]() -> QMessageBox* {
            QList<QMessageBox*> caixas = caixa->findChildren<QMessageBox*>();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* m = qobject_cast<QMessageBox*>(w))
                    caixas << m;
            for (QMessageBox* m : caixas)
                if (m->isVisible())
                    return m;
            return nullptr;
        };
        QList<QPointer<QMessageBox>> respondidas;
        QTimer responde;
        QObject::connect(&responde, &QTimer::timeout, &responde, [&] {
            QMessageBox* m = aberta();
            if (m && !teclado.Digitando() && !respondidas.contains(m)) {
                respondidas << m;
                teclado.Envia(QStringLiteral("{Escape}"));
            }
        });
        responde.start(5);
        Digita(p.age);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !servicos.Textos().isEmpty() && !aberta() && !teclado.Digitando(); },
                                    15000))
            << servicos.Textos().join(" | ").toStdString();
        responde.stop();
        teclado.EsperaDigitar();
        const QStringList textos = servicos.Textos();
        EXPECT_EQ(textos.size(), 1) << textos.join(" | ").toStdString();
        if (!textos.isEmpty()) {
            // The connection lost under a statement, or a connection the
            // step opened and could not.
            EXPECT_TRUE(textos[0].contains(perdida) || (!UltimoErroConexao().isEmpty() && textos[0] == TextoFalhaConexao()))
                << textos[0].toStdString();
            EXPECT_TRUE(SemIngles(textos[0])) << textos[0].toStdString();
        }
        for (QWidget* w : caixa->PalcoCaixa().Paineis())
            w->close();
        Processa();
        queda.Volta();
        AcordaConexao(banco);
        EXPECT_EQ(FocoNoCaixa(), p.foco) << NomeFoco();
        // The database back: a scan sells, in the sale on screen or a new one.
        const int antes = LinhasNaTela().value(701);
        if (QApplication::focusWidget() != barras)
            ClicaEm(barras);
        barras->clear();
        Digita(QString::fromLatin1(CodigoCabo) + QLatin1Char('\n'));
        EXPECT_EQ(LinhasNaTela().value(701), antes + 1) << caixa->LinhaAviso->text().toStdString() << " | "
                                                        << servicos.Textos().join(" | ").toStdString();
        // The till free again: lines not saved go back to the shelf on "Sim".
        if (caixa->Ciclo().Estado() == CicloVenda::EstadoCaixa::Finalizada)
            Digita(QStringLiteral("{F1}"));
        else
            Digita(QStringLiteral("{F1}s"));
        EXPECT_EQ(caixa->Ciclo().Estado(), CicloVenda::EstadoCaixa::Livre);
    }
}

INSTANTIATE_TEST_SUITE_P(Letra, CaixaNaTela, ::testing::ValuesIn(TamanhosLetra),
                         [](const ::testing::TestParamInfo<double>& p) {
                             return "a" + std::to_string(int(p.param));
                         });

} // namespace

} // namespace apps
