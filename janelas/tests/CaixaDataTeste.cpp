// The date box that takes a whole date typed over the one it shows
// (TrataCaixaData), with the calendar pop-up the windows give it.
#include "janelas/CaixaData.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include "janelas/EspacoNomes.h"

namespace janelas {

namespace {

TEST(CaixaData, DataInteiraDigitadaSobreASelecionada)
{
    QDateEdit caixa;
    caixa.setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    caixa.setCalendarPopup(true);
    caixa.calendarWidget(); // the pop-up made, with line boxes of its own
    TrataCaixaData(&caixa);
    TrataCaixaData(&caixa); // twice: still one watcher
    caixa.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&caixa));
    struct Caso {
        const char* digitado;
        QDate esperada;
    };
    const QDate mostrada(2026, 11, 15);
    for (const Caso& c : {Caso{"01/11/2026", QDate(2026, 11, 1)}, Caso{"01112026", QDate(2026, 11, 1)},
                          Caso{"31/12/2030", QDate(2030, 12, 31)}, Caso{"3/2/2024", QDate(2024, 2, 3)},
                          Caso{"28/02/2025", QDate(2025, 2, 28)}, Caso{"7", QDate(2026, 11, 7)},
                          Caso{"31", QDate(2026, 11, 30)}, Caso{"05/1", QDate(2026, 1, 5)}}) {
        caixa.setDate(mostrada);
        caixa.setFocus();
        caixa.selectAll();
        QTest::keyClicks(&caixa, QString::fromLatin1(c.digitado));
        QTest::keyClick(&caixa, Qt::Key_Return);
        EXPECT_EQ(caixa.date().toString(Qt::ISODate), c.esperada.toString(Qt::ISODate)) << c.digitado;
    }
    // From the section the caret is in, digit by digit: the day selected
    // (as the focus leaves it), one section, or the caret alone.
    struct DaSecao {
        QDateTimeEdit::Section secao;
        const char* digitado;
        QDate esperada;
    };
    for (const DaSecao& c : {DaSecao{QDateTimeEdit::DaySection, "20/01/2027", QDate(2027, 1, 20)},
                             DaSecao{QDateTimeEdit::DaySection, "20012027", QDate(2027, 1, 20)},
                             DaSecao{QDateTimeEdit::DaySection, "31/12", QDate(2026, 12, 31)},
                             DaSecao{QDateTimeEdit::MonthSection, "02", QDate(2026, 2, 15)},
                             DaSecao{QDateTimeEdit::MonthSection, "1/2027", QDate(2027, 1, 15)},
                             DaSecao{QDateTimeEdit::YearSection, "2030", QDate(2030, 11, 15)}}) {
        caixa.setDate(mostrada);
        caixa.setSelectedSection(c.secao);
        QTest::keyClicks(&caixa, QString::fromLatin1(c.digitado));
        QTest::keyClick(&caixa, Qt::Key_Tab);
        EXPECT_EQ(caixa.date().toString(Qt::ISODate), c.esperada.toString(Qt::ISODate)) << c.digitado;
    }
    // The caret alone, after a click into the month.
    caixa.setDate(mostrada);
    caixa.setFocus();
    caixa.findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)->setCursorPosition(3);
    QTest::keyClicks(&caixa, QStringLiteral("03/2028"));
    QTest::keyClick(&caixa, Qt::Key_Return);
    EXPECT_EQ(caixa.date(), QDate(2028, 3, 15));
    // A read-only box takes nothing.
    caixa.setDate(mostrada);
    caixa.setReadOnly(true);
    caixa.selectAll();
    QTest::keyClicks(&caixa, QStringLiteral("01/01/2020"));
    QTest::keyClick(&caixa, Qt::Key_Return);
    EXPECT_EQ(caixa.date(), mostrada);
}

} // namespace

} // namespace janelas
