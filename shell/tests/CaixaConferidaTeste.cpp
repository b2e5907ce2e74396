// A box with the check installed: keys that cannot make a value do nothing,
// pasted and dropped texts that cannot are refused with the field named, the
// length limit cuts a paste, and the check at save refuses what typing let
// stand (a quantity of 0).

#include "shell/CaixaConferida.h"
#include "platform/testes/ServicosTeste.h"
#include "platform/testes/Teclado.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <gtest/gtest.h>
#include "shell/EspacoNomes.h"

namespace shell {

namespace {

void Cola(QLineEdit* caixa, const QString& texto)
{
    QGuiApplication::clipboard()->setText(texto);
    caixa->paste();
    QCoreApplication::processEvents(); // the refusal is told right after the paste
}

void Solta(QLineEdit* caixa, const QString& texto)
{
    QMimeData dados;
    dados.setText(texto);
    QDropEvent solta(QPointF(2, 2), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
    // Straight to the box: outside a real drag the application does not
    // deliver drop events.
    static_cast<QObject*>(caixa)->event(&solta);
    QCoreApplication::processEvents();
}

struct CaixaConferidaTeste : ::testing::Test {
    ServicosTeste servicos;
    QLineEdit caixa;
};

TEST_F(CaixaConferidaTeste, QuantidadeDigitadaSoComAlgarismosEVirgula)
{
    InstalaConferencia(&caixa, {TipoValor::Quantidade}, QStringLiteral("Quant:"));
    struct Caso {
        const char* digitado;
        const char* caixa;
    };
    const Caso casos[] = {
        {"abc", ""}, {"-3", "3"}, {"12,34,56", "12,345"}, {"1\xF0\x9F\x98\x80" "2", "12"},
        {"2,5", "2,5"}, {"1234567890", "123456789"},
    };
    for (const auto& c : casos) {
        caixa.clear();
        Digita(&caixa, QString::fromUtf8(c.digitado));
        EXPECT_EQ(caixa.text(), QString::fromUtf8(c.caixa)) << c.digitado;
    }
    QCoreApplication::processEvents();
    // A key that is not of the kind is simply not taken; the 10th digit is told.
    EXPECT_EQ(servicos.Textos(), QStringList{QStringLiteral("Quant: quantidade grande demais.\nDigitado: \"1234567890\"")});
}

TEST_F(CaixaConferidaTeste, ColadoOuSoltoRecusadoComOCampo)
{
    InstalaConferencia(&caixa, {TipoValor::Quantidade}, QStringLiteral("Quant:"));
    caixa.setText(QStringLiteral("7"));
    caixa.selectAll();
    const QString emoji = QString::fromUtf8("1\xF0\x9F\x98\x80");
    const QString colados[] = {QStringLiteral("abc"), QStringLiteral("-3"), QStringLiteral("12,34,56"), QString(30, '9'),
                               emoji};
    for (const QString& t : colados) {
        servicos.mensagens.clear();
        caixa.selectAll();
        Cola(&caixa, t);
        EXPECT_EQ(caixa.text(), QStringLiteral("7")) << t.toStdString();
        ASSERT_EQ(servicos.mensagens.size(), 1u) << t.toStdString();
        EXPECT_TRUE(servicos.mensagens[0].texto.startsWith(QStringLiteral("Quant: ")));
        // The box's limit (20 for a quantity) cuts the paste before it is checked.
        EXPECT_TRUE(servicos.mensagens[0].texto.endsWith(QLatin1Char('"') + t.left(20) + QLatin1Char('"')));
    }
    servicos.mensagens.clear();
    caixa.clear();
    Solta(&caixa, QStringLiteral("abc"));
    EXPECT_EQ(caixa.text(), QString());
    EXPECT_EQ(servicos.mensagens.size(), 1u);

    servicos.mensagens.clear();
    caixa.selectAll();
    Cola(&caixa, QStringLiteral("2,5"));
    EXPECT_EQ(caixa.text(), QStringLiteral("2,5"));
    EXPECT_TRUE(servicos.mensagens.empty());
}

TEST_F(CaixaConferidaTeste, ColarObedeceAoLimiteEAoUnicode)
{
    InstalaConferencia(&caixa, {TipoValor::Texto, 150}, QStringLiteral("Nome"));
    EXPECT_EQ(caixa.maxLength(), 150);
    Cola(&caixa, QString(10000, 'A'));
    EXPECT_EQ(caixa.text(), QString(150, 'A'));

    caixa.clear();
    Cola(&caixa, QString("a") + QChar(0xD83D) + "b");
    EXPECT_EQ(caixa.text(), QString("a") + QChar(0xFFFD) + "b");
    EXPECT_TRUE(servicos.mensagens.empty());

    // A box whose window set a smaller limit keeps it.
    QLineEdit curta;
    curta.setMaxLength(15);
    InstalaConferencia(&curta, {TipoValor::Texto, 100}, QStringLiteral("Cód"));
    EXPECT_EQ(curta.maxLength(), 15);
}

TEST_F(CaixaConferidaTeste, DataImpossivelAvisadaAoDigitar)
{
    InstalaConferencia(&caixa, {TipoValor::Data}, QStringLiteral("Data:"));
    Digita(&caixa, QStringLiteral("31/02/2026"));
    QCoreApplication::processEvents();
    EXPECT_EQ(caixa.text(), QStringLiteral("31/02/202"));
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_TRUE(servicos.mensagens[0].texto.startsWith(QStringLiteral("Data: data inválida")));
    servicos.mensagens.clear();
    Digita(&caixa, QStringLiteral("x"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(servicos.mensagens.empty()); // a letter is simply not taken
    caixa.clear();
    Digita(&caixa, QStringLiteral("28/02/2026"));
    EXPECT_EQ(caixa.text(), QStringLiteral("28/02/2026"));
    EXPECT_TRUE(caixa.hasAcceptableInput());

    // Erasing is never refused, even where it leaves no date for a while.
    caixa.setCursorPosition(3);
    QKeyEvent apaga(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    QApplication::sendEvent(&caixa, &apaga);
    QCoreApplication::processEvents();
    EXPECT_EQ(caixa.text(), QStringLiteral("2802/2026"));
    EXPECT_FALSE(caixa.hasAcceptableInput());
    EXPECT_TRUE(servicos.mensagens.empty());
}

TEST_F(CaixaConferidaTeste, ConfereAoGravar)
{
    InstalaConferencia(&caixa, {TipoValor::Quantidade}, QStringLiteral("Quant:"));
    Digita(&caixa, QStringLiteral("0"));
    EXPECT_EQ(caixa.text(), QStringLiteral("0")); // "0,5" may still follow
    ValorConferido r = ConfereCaixa(&caixa);
    EXPECT_FALSE(r.valido);
    EXPECT_EQ(servicos.Textos(),
              QStringList{QStringLiteral("Quant: o valor tem que ser maior que zero.\nDigitado: \"0\"")});

    // A value the window put in itself is checked at save too.
    servicos.mensagens.clear();
    caixa.setText(QStringLiteral("1.2.3"));
    EXPECT_FALSE(ConfereCaixa(&caixa).valido);
    EXPECT_EQ(servicos.mensagens.size(), 1u);

    servicos.mensagens.clear();
    caixa.setText(QStringLiteral("1.000,50"));
    r = ConfereCaixa(&caixa);
    EXPECT_TRUE(r.valido);
    EXPECT_EQ(r.valor, QStringLiteral("1000,5"));
    EXPECT_TRUE(servicos.mensagens.empty());
}

} // namespace

} // namespace shell
