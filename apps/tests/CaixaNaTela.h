// The till on a real display: a virtual X server with a window manager, each
// key sent through the server's test extension to whatever window has the
// keyboard, 5 ms apart, as a bar-code scanner types. Here a window gets the
// keyboard only when the window manager gives it; the keys the tests send at
// once after a window closes (the payment terms, a question, the login)
// fall in the moment when, without the till's care, no window has it.

#pragma once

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

struct ProdutoTela {
    const char* codigo;
    int codPeca;
    const char* preco;
};
inline const ProdutoTela Produtos[] = {
    {CodigoCabo, 701, "11,83"},
    {CodigoFonte, 702, "189,25"},
    {"7891000000035", 703, "3,50"},
    {"7891000000042", 704, "49,90"},
};
inline constexpr int EstoqueInicial = 1000;
inline constexpr const char* CodigoDesconhecido = "7890000000001";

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
        PoeQuatroProdutos(EstoqueInicial);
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

} // namespace apps
