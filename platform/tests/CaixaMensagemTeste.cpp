// A message box shows its title whole: the box is at least as wide as the
// title needs beside the window manager's icon and buttons, so a long
// title (a save's "Erro ao gravar pagamento,Informe o erro ao suporte.") is
// never cut.
#include "platform/LarguraTitulo.h"
#include "platform/Servicos.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>
#include "platform/EspacoNomes.h"

namespace platform {

namespace {

TEST(CaixaMensagem, TituloLongoCabeInteiro)
{
    const QString titulos[] = {QStringLiteral("Erro ao gravar pagamento,Informe o erro ao suporte."),
                               QStringLiteral("Erro ao gravar formulário,\r\nhouve uma perda na comunicação ao banco "
                                              "de dados,\r\ninforme o erro ao suporte.")};
    for (const QString& titulo : titulos) {
        int largura = 0, minima = 0;
        QString vista;
        QTimer::singleShot(0, [&] {
            auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            for (QWidget* w : QApplication::topLevelWidgets())
                if (!caixa && w->isVisible())
                    caixa = qobject_cast<QMessageBox*>(w);
            if (!caixa)
                return;
            largura = caixa->width();
            vista = caixa->windowTitle();
            // Within the screen (the tests' screen is small).
            minima = qMin(LarguraTituloCaixa(vista, caixa->font()), caixa->screen()->availableGeometry().width());
            caixa->done(QMessageBox::Ok);
        });
        Servicos reais; // the production box
        reais.Mensagem(QStringLiteral("Registro não encontrado."), Icone::Critico, Botoes::Ok, titulo);
        EXPECT_EQ(vista, titulo);
        EXPECT_GT(minima, 160);
        EXPECT_GE(largura, minima) << titulo.toStdString();
    }
}

} // namespace

} // namespace platform
