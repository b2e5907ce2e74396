#include "shell/Avisos.h"
#include "nucleo/Sessao.h"
#include "platform/Janelas.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include "shell/EspacoNomes.h"

namespace shell {

namespace {

void Descarte()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Avisos, GravadoFechaNoTiqueELimpaIdentificacao)
{
    Sessao sessao;
    sessao.identificacao.identificado = true;
    Gravado* g = Gravado::Exibe(sessao);
    EXPECT_EQ(g->Label1->text(), "Registro Salvo");
    EXPECT_EQ(g->findChild<QTimer*>("Timerad")->interval(), 1500);
    EXPECT_TRUE(g->isVisible());
    // A second showing is the same window, with the caller's text.
    EXPECT_EQ(Gravado::Exibe(sessao, "Pedido estoque"), g);
    EXPECT_EQ(g->Label1->text(), "Pedido estoque");
    g->Timerad_Timer();
    Descarte();
    EXPECT_FALSE(Carregada<Gravado>());
    EXPECT_FALSE(sessao.identificacao.identificado);
}

TEST(Avisos, TextosETemposDeCadaAviso)
{
    Sessao sessao;
    struct Caso { QWidget* janela; const char* rotulo; const char* texto; int intervalo; };
    const Caso casos[] = {
        {Excluido::Exibe(sessao), "Label1", "Registro Excluído", 1500},
        {Invalida::Exibe(sessao, "Esta é sua segunda tentativa"), "Label2", "Senha Inválida", 1500},
        {Aviso::Exibe(sessao), "Label1", "Aviso de estoque baixo.", 2000},
        {Aguarde::Exibe(sessao), "Etiqueta", "Por favor aguarde...", 0},
        {AguardeBaixa::Exibe(sessao), "Label1", "Registrando movimento de caixa", 0},
    };
    for (const auto& c : casos) {
        auto* rotulo = c.janela->findChild<QLabel*>(c.rotulo);
        ASSERT_TRUE(rotulo) << c.rotulo;
        EXPECT_EQ(rotulo->text(), QString::fromUtf8(c.texto));
        auto* timer = c.janela->findChild<QTimer*>("Timerad");
        EXPECT_EQ(timer ? timer->interval() : 0, c.intervalo) << c.texto;
    }
    EXPECT_EQ(Janela<Invalida>()->Label1->text(), "Esta é sua segunda tentativa\r\n");

    Janela<Excluido>()->Timerad_Timer();
    Janela<Invalida>()->Timerad_Timer();
    Janela<Aviso>()->Timerad_Timer();
    // The wait notices stay until their caller unloads them.
    Janela<Aguarde>()->Timerad_Timer();
    Descarte();
    EXPECT_FALSE(Carregada<Excluido>());
    EXPECT_FALSE(Carregada<Invalida>());
    EXPECT_FALSE(Carregada<Aviso>());
    EXPECT_TRUE(Carregada<Aguarde>());
    EXPECT_TRUE(Carregada<AguardeBaixa>());
    Descarrega<Aguarde>();
    Descarrega<AguardeBaixa>();
    EXPECT_FALSE(Carregada<Aguarde>());
}

TEST(Avisos, NegadoAbreATrocaDeUsuarioAoFechar)
{
    Sessao sessao;
    int aberturas = 0;
    Negado::DefineAoFechar([&] { ++aberturas; });
    sessao.Concede(Direito::ClienteLe, false);
    EXPECT_FALSE(TemDireito(sessao, Direito::ClienteLe));
    Negado* n = SeCarregada<Negado>();
    ASSERT_TRUE(n);
    EXPECT_EQ(n->Label1->text(), "Acesso Negado");
    EXPECT_EQ(aberturas, 0);
    n->Timerad_Timer();
    Descarte();
    EXPECT_EQ(aberturas, 1);
    EXPECT_FALSE(Carregada<Negado>());

    sessao.Concede(Direito::ClienteLe);
    EXPECT_TRUE(TemDireito(sessao, Direito::ClienteLe));
    EXPECT_FALSE(Carregada<Negado>());
    Descarrega<Negado>();
    Negado::DefineAoFechar(nullptr);
}

// Keys typed a few ms apart while a notice shows go on into the box that
// had the keyboard: no notice takes it, not even when the window system
// activates it, nor when the window that had the keyboard closes meanwhile
// (the keyboard then goes back to the program's window in use).
TEST(Avisos, NenhumAvisoTomaOTeclado)
{
    Sessao sessao;
    QWidget janela;
    janela.setObjectName(QStringLiteral("EmUso"));
    auto* caixa = new QLineEdit(&janela);
    (new QVBoxLayout(&janela))->addWidget(caixa);
    janela.resize(600, 400);
    janela.show();
    QApplication::setActiveWindow(&janela);
    caixa->setFocus();
    const auto digita = [](const QString& texto) {
        for (const QChar c : texto) {
            QWidget* alvo = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
            ASSERT_TRUE(alvo) << "a key with nowhere to go";
            QTest::keyClick(alvo, c.toLatin1());
            QTest::qWait(5);
        }
    };
    const std::function<QWidget*()> avisos[] = {
        [&] { return Gravado::Exibe(sessao); }, [&] { return Excluido::Exibe(sessao); },
        [&] { return Negado::Exibe(sessao); },  [&] { return Aviso::Exibe(sessao); },
        [&] { return Invalida::Exibe(sessao, "x"); },
    };
    QString esperado;
    for (const auto& exibe : avisos) {
        QWidget* aviso = exibe();
        EXPECT_TRUE(aviso->testAttribute(Qt::WA_ShowWithoutActivating));
        EXPECT_TRUE(aviso->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
        digita(QStringLiteral("12"));
        esperado += QStringLiteral("12");
        EXPECT_EQ(caixa->text(), esperado) << aviso->objectName().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), caixa) << aviso->objectName().toStdString();
    }

    // The window that had the keyboard (a payment window) closes as the
    // notice shows: the keys go to the window in use.
    auto* termos = new QWidget;
    termos->setAttribute(Qt::WA_DeleteOnClose);
    auto* forma = new QLineEdit(termos);
    termos->show();
    QApplication::setActiveWindow(termos);
    forma->setFocus();
    Descarrega<Gravado>();
    Gravado::Exibe(sessao);
    termos->close();
    caixa->setFocus();
    // The next key comes once the close has been handled (a few ms on a
    // desk; longer on a loaded machine): it goes to the window in use.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(caixa), 5000);
    digita(QStringLiteral("3"));
    EXPECT_EQ(caixa->text(), esperado + QStringLiteral("3"));

    Descarrega<Gravado>();
    Descarrega<Excluido>();
    Descarrega<Negado>();
    Descarrega<Aviso>();
    Descarrega<Invalida>();
    Descarte();
}

} // namespace

} // namespace shell
