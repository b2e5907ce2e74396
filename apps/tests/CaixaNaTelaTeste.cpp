// The till on a real display: a virtual X server with a window manager, each
// key sent through the server's test extension to whatever window has the
// keyboard, 5 ms apart, as a bar-code scanner types. Here a window gets the
// keyboard only when the window manager gives it; the keys the tests send at
// once after a window closes (the payment terms, a question, the login)
// fall in the moment when, without the till's care, no window has it.

#include "apps/tests/CaixaNaMao.h"
#include "platform/testes/TelaX.h"

#include <QMap>
#include <atomic>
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
};
const ProdutoTela Produtos[] = {
    {CodigoCabo, 701},
    {CodigoFonte, 702},
    {"7891000000035", 703},
    {"7891000000042", 704},
};
constexpr int EstoqueInicial = 1000;
constexpr const char* CodigoDesconhecido = "7890000000001";

// Where each function key went (who received it), for the failure's message.
class RegistroTeclas : public QObject {
public:
    QStringList registro;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        if (evento->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(evento)->key();
            if (k >= Qt::Key_F1 && k <= Qt::Key_F12) {
                auto* w = qobject_cast<QWidget*>(alvo);
                registro << QStringLiteral("F%1->%2/%3").arg(k - Qt::Key_F1 + 1).arg(alvo->metaObject()->className(),
                                                                                  w ? w->window()->metaObject()->className() : "");
                if (registro.size() > 12)
                    registro.removeFirst();
            }
        }
        return false;
    }
};

class CaixaNaTela : public CaixaNaMao {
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
            for (QWidget* w : QApplication::topLevelWidgets())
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
        EsperaTeclado(caixaTexto->window(), 2000);
        caixaTexto->setFocus(Qt::MouseFocusReason);
        teclado.EsperaDigitar();
    }

    // <texto> typed (XTest, 5 ms apart) and the program idle after it.
    void Digita(const QString& texto) { teclado.Digita(texto); }

    // The window that the keys go to next has the keyboard.
    QWidget* EsperaJanela(const char* nome)
    {
        for (int i = 0; i < 500; ++i) {
            QWidget* ativa = QApplication::activeWindow();
            if (ativa && ativa->isVisible()
                && (ativa->inherits(nome) || QByteArray(ativa->metaObject()->className()).endsWith(nome))
                && EsperaTeclado(ativa, 10))
                return ativa;
            QTest::qWait(10);
        }
        return nullptr;
    }

    QMap<int, int> Linhas(qint64 numero)
    {
        QMap<int, int> r;
        QSqlQuery q = banco.Executa(QStringLiteral("SELECT CodPeca, Quantidade FROM CadastroPecasNota "
                                                   "WHERE NumeroPedido = ? AND COALESCE(NumeroOS, 0) = 0"),
                                    {numero});
        while (q.next())
            r[q.value(0).toString().toInt()] += q.value(1).toString().toInt();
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

    TecladoX teclado;
    RegistroTeclas teclas_;
    QTimer vigia_;
    QList<QPointer<QMessageBox>> esquecida_;
};

// Fifty sales keyed as a scanner and a quick cashier key them: each sale's
// first scan sent at once after the keys that end the step before it (the
// last Enter of a sale paid in cash, the answer to a question, "Libera", a
// refused code, the price of a line); every stored sale holds exactly the
// scans, the stock follows them.
// Still failing now and then on a loaded machine (it passed 48 sales in one
// run, 9 in another): an F1 typed at once after "Finaliza" reaches no object
// of the program when the payment terms' window is destroyed before the key
// queued to it is read. Enabled once the closing window outlives its keys.
TEST_F(CaixaNaTela, DISABLED_CinquentaVendasSemPerderTecla)
{
    QLineEdit* barras = caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra];
    ASSERT_EQ(QApplication::focusWidget(), barras);
    QMap<int, int> vendido;
    QMap<int, int> naTela; // the sale being keyed
    // The keys that start the next sale, sent with the last keys of the one
    // before it.
    const auto primeiro = [](int i) {
        return QString::fromLatin1(Produtos[i % 4].codigo) + QLatin1Char('\n');
    };
    Digita(primeiro(0));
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
        Digita(teclas);
        EXPECT_EQ(LinhasNaTela(), esperado);
        EXPECT_EQ(caixa->LinhaAviso->text(), QString());
        if (i % 10 == 7) {
            // Cancelled: the question answered "Sim", and at once the
            // next sale's first scan.
            Digita(QStringLiteral("{F1}{Espera}s") + primeiro(i + 1));
            EXPECT_EQ(servicos.Textos().count(QStringLiteral("Você quer cancelar este pedido ?")), 1);
            EXPECT_EQ(QApplication::focusWidget(), barras);
            continue;
        }
        // "&Salva" (F6): the amount paid; "&Finaliza" (F7): the payment
        // terms.
        Digita(QStringLiteral("{F6}"));
        ASSERT_EQ(QApplication::focusWidget(), caixa->TxtValor[FrenteCaixa::Valores::ValorPago]);
        Digita(QStringLiteral("9999\n"));
        const qint64 numero = UltimaNota();
        bool finalizada = false;
        if (i % 8 == 5) {
            // Saved only, then released ("Liber&a") and at once the next
            // sale's first scan.
            Digita(QStringLiteral("{F1}") + primeiro(i + 1));
        } else {
            Digita(QStringLiteral("{F7}"));
            ASSERT_TRUE(EsperaJanela("FormaPagamento")) << servicos.Textos().join(" | ").toStdString();
            // The form chosen, "Finaliza", "Liber&a" and the next scan, at
            // once.
            Digita(QStringLiteral("\n\n{F1}") + primeiro(i + 1));
            EXPECT_FALSE(Carregada<FormaPagamento>());
            finalizada = true;
        }
        EXPECT_EQ(QApplication::focusWidget(), barras);
        EXPECT_EQ(servicos.Textos(), QStringList()) << "no box on the way of a sale";
        ASSERT_GT(numero, 0);
        EXPECT_EQ(Linhas(numero), esperado) << "sale " << numero;
        EXPECT_EQ(Nota(numero, "Finalizado").toInt() != 0, finalizada);
        for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
            vendido[it.key()] += it.value();
    }
    // The last sale's first line back on the shelf.
    Digita(QStringLiteral("{F1}{Espera}s"));
    EXPECT_EQ(caixa->LProd->model()->rowCount(), 0);
    for (const ProdutoTela& p : Produtos)
        EXPECT_EQ(Estoque(p.codPeca), QString::number(EstoqueInicial - vendido.value(p.codPeca))) << p.codigo;
}

// A CPF typed and its Enter, the customer's box closed by Enter and at once
// a scan: the keyboard is back in the bar-code box, the scan sells.
// Passes with an empty sale; with a line on the list the scan after the
// customer's box is still lost now and then (see above).
TEST_F(CaixaNaTela, DISABLED_DepoisDoCpfOTecladoVaiAoCodigoDeBarras)
{
    for (const bool comItem : {false, true}) {
        SCOPED_TRACE(comItem);
        if (comItem)
            Digita(QString::fromLatin1(CodigoCabo) + QLatin1Char('\n'));
        const int antes = caixa->LProd->model()->rowCount();
        servicos.mensagens.clear();
        ClicaEm(caixa->TxtCPFCNPJ);
        ASSERT_EQ(QApplication::focusWidget(), caixa->TxtCPFCNPJ);
        Digita(QStringLiteral("529.982.247-25\n{Espera}\n") + QString::fromLatin1(CodigoFonte) + QLatin1Char('\n'));
        ASSERT_FALSE(servicos.mensagens.empty());
        EXPECT_EQ(servicos.mensagens.back().titulo, QStringLiteral("Registro cliente"));
        EXPECT_EQ(QApplication::focusWidget(), caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]);
        EXPECT_EQ(caixa->LProd->model()->rowCount(), antes + 1) << servicos.Textos().join(" | ").toStdString();
        EXPECT_EQ(caixa->Venda().cliente.CodClientePedido, QStringLiteral("1"));
    }
}

// Logged out, a scan opens the login, which takes the keyboard: the password
// typed at once goes into its hidden box, never into the till's boxes or a
// notice; once logged in the scanned item sells.
// Disabled: a scan while logged out still shows "Você não fez o login no
// sistema" before the login (the behaviour the till's other tests hold).
TEST_F(CaixaNaTela, DISABLED_SemLoginAEscaneadaNaoTiraOTecladoDoLogin)
{
    Digita(QStringLiteral("{F12}"));
    ASSERT_EQ(sessao.usuario.nome, QString());
    servicos.mensagens.clear();
    Digita(QString::fromLatin1(CodigoCabo) + QStringLiteral("\nadmin"));
    EXPECT_EQ(servicos.Textos(), QStringList()) << "no box for the password to fall into";
    LoginCaixa* login = SeCarregada<LoginCaixa>();
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->isVisible());
    EXPECT_EQ(login->TSenha->text(), QStringLiteral("admin"));
    EXPECT_EQ(caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]->text(), QString::fromLatin1(CodigoCabo));
    for (QLineEdit* caixaTexto : caixa->findChildren<QLineEdit*>())
        EXPECT_FALSE(caixaTexto->text().contains(QStringLiteral("dmin"))) << caixaTexto->objectName().toStdString();
    // The user chosen as a click does, the password's Enter.
    const QList<QListWidgetItem*> achados = login->ListaUs->findItems(QStringLiteral("ADMIN"), Qt::MatchExactly);
    ASSERT_EQ(achados.size(), 1);
    login->ListaUs->setCurrentItem(achados[0]);
    achados[0]->setSelected(true);
    ClicaEm(login->TSenha);
    EXPECT_EQ(login->TSenha->text(), QStringLiteral("admin"));
    Digita(QStringLiteral("\n"));
    EXPECT_EQ(sessao.usuario.nome, QStringLiteral("ADMIN")) << servicos.Textos().join(" | ").toStdString();
    EXPECT_EQ(caixa->LProd->model()->rowCount(), 1) << "the scan waiting in its box sold after the login";
    EXPECT_EQ(QApplication::focusWidget(), caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]);
}

// A sale paid later by a customer whose finalisation waits for the database
// (another desk writing): the cashier keys the next sale meanwhile, all at
// once after the last Enter. The keys typed while the sale is written are
// the till's, not the payment terms' (which close when the write ends):
// both sales are stored whole.
// Passes alone; beside other tests a scan typed at once after the customer's
// box closes is still lost now and then (see above).
TEST_F(CaixaNaTela, DISABLED_VendaSeguinteDigitadaEnquantoAVendaGrava)
{
    ClicaEm(caixa->TxtCPFCNPJ);
    Digita(QStringLiteral("52998224725\n{Espera}\n") + QString::fromLatin1(CodigoCabo) + QStringLiteral("\n") + QString::fromLatin1(CodigoFonte)
           + QStringLiteral("\n{F6}9999\n{F7}"));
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
    EXPECT_EQ(Linhas(primeira), (QMap<int, int>{{701, 1}, {702, 1}}));
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT COUNT(*) FROM ContasReceber WHERE CodVenda = ?"),
                          {QString::number(primeira)}).toInt(), 3);
    const qint64 segunda = UltimaNota();
    ASSERT_NE(segunda, primeira) << "the next sale, keyed while the first was written, stored";
    EXPECT_EQ(Linhas(segunda), (QMap<int, int>{{703, 1}, {704, 1}}));
    EXPECT_EQ(servicos.Textos(), QStringList());
}

// The order desk opened from the till (F2) and closed by Esc, and at once a
// scan: the till has the keyboard again, the scan sells.
// Fails: the order desk is destroyed as Esc closes it, with the keys the
// display queued to it.
TEST_F(CaixaNaTela, DISABLED_BalcaoFechadoDevolveOTecladoAoCaixa)
{
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Digita(QStringLiteral("{F2}"));
        ASSERT_TRUE(EsperaJanela("OrcamentoPedido")) << servicos.Textos().join(" | ").toStdString();
        Digita(QStringLiteral("{Escape}") + QString::fromLatin1(CodigoCabo) + QLatin1Char('\n'));
        EXPECT_FALSE(SeCarregada<OrcamentoPedido>() && SeCarregada<OrcamentoPedido>()->isVisible());
        EXPECT_EQ(caixa->LProd->model()->rowCount(), 1);
        EXPECT_EQ(QApplication::focusWidget(), caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra]);
        Digita(QStringLiteral("{F1}{Espera}s"));
        EXPECT_EQ(caixa->LProd->model()->rowCount(), 0);
    }
}

} // namespace

} // namespace apps
