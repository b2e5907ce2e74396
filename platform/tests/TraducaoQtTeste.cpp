#include "platform/TraducaoQt.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>
#include <gtest/gtest.h>
#include "platform/EspacoNomes.h"

namespace platform {

namespace {

// Every text a user reads on a dialog and its children.
QStringList TextosVisiveis(const QWidget& janela)
{
    QStringList r{janela.windowTitle()};
    for (const QWidget* w : janela.findChildren<QWidget*>()) {
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            r << b->text();
        else if (const auto* l = qobject_cast<const QLabel*>(w))
            r << l->text();
        else if (const auto* g = qobject_cast<const QGroupBox*>(w))
            r << g->title();
        else if (const auto* c = qobject_cast<const QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                r << c->itemText(i);
        else if (const auto* t = qobject_cast<const QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i)
                r << t->tabText(i);
    }
    return r;
}

// Qt's standard texts come out in Brazilian Portuguese (the context menu of
// a text box, the buttons of the standard dialogs, the printer dialog) once
// a program has started as every program does.
TEST(TraducaoQt, TextosDoQtEmPortugues)
{
    ASSERT_TRUE(CarregaTraducaoQt(*QCoreApplication::instance()))
        << "qt_pt_BR.qm missing (package qt6-translations-l10n)";
    IniciaAplicacao(*QCoreApplication::instance(), QStringLiteral("Norvat"));
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Norvat"));
    EXPECT_EQ(QCoreApplication::translate("QWidgetTextControl", "&Copy"), QStringLiteral("&Copiar"));
    EXPECT_EQ(QCoreApplication::translate("QWidgetTextControl", "&Paste"), QStringLiteral("Co&lar"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));

    // The printer dialog, options open: none of its English words.
    QPrinter impressora(QPrinter::HighResolution);
    QPrintDialog dialogo(&impressora);
    dialogo.show();
    for (QAbstractButton* b : dialogo.findChildren<QAbstractButton*>())
        if (b->text().contains(QStringLiteral(">>")))
            b->click();
    const QStringList textos = TextosVisiveis(dialogo);
    const char* ingles[] = {"Printer", "&Name:", "Print to File (PDF)", "P&roperties", "&Options >>",
                            "&Options <<", "&Print", "Cancel", "Copies", "Options", "Print range",
                            "Print all", "Collate", "Reverse", "Output &file:", "Location:", "Type:"};
    for (const char* palavra : ingles)
        EXPECT_FALSE(textos.contains(QString::fromLatin1(palavra))) << palavra;
    EXPECT_TRUE(textos.contains(QStringLiteral("Imprimir para arquivo (PDF)"))) << textos.join(u'|').toStdString();
    dialogo.hide();
}

} // namespace

} // namespace platform
