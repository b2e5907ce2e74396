// The keyboard every window shares (JanelaBase::TrataTeclado): Enter moving
// on, capitals, the length limit of typed and pasted text, and the edit
// guard a window puts before every change of its boxes (PodeEditar).
#include "janelas/JanelaBase.h"
#include "nucleo/Sessao.h"
#include "platform/testes/Teclado.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include "janelas/EspacoNomes.h"

namespace janelas {

namespace {

// A window with one box of each kind and a guard the test answers.
class JanelaTeclado : public JanelaBase {
public:
    // The boxes are created in the order Tab visits them, since Qt puts each new child at the end
    // of the window's focus chain. EnterAvancaComoTab counts on it: Linha is followed by
    // SemMaiusculas, TextoAvanca by Lista, Lista by ListaMaiuscula. A box inserted between them
    // changes the expected focus there.
    explicit JanelaTeclado(Sessao& sessao) : JanelaBase(sessao)
    {
        auto* l = new QVBoxLayout(this);
        // The object name is what the case table uses to find a box with findChild, so it has to
        // match the table's text exactly.
        const auto linha = [&](const char* nome) {
            auto* c = new QLineEdit(this);
            c->setObjectName(QString::fromLatin1(nome));
            l->addWidget(c);
            return c;
        };
        Linha = linha("Linha");
        SemMaiusculas = linha("SemMaiusculas");
        Curta = linha("Curta");
        Livre = linha("Livre");
        SoLe = linha("SoLe");
        SoLe->setReadOnly(true);
        Fica = linha("Fica");
        Texto = new QPlainTextEdit(this);
        Texto->setObjectName(QStringLiteral("Texto"));
        TextoAvanca = new QPlainTextEdit(this);
        TextoAvanca->setObjectName(QStringLiteral("TextoAvanca"));
        Lista = new QComboBox(this);
        Lista->setObjectName(QStringLiteral("Lista"));
        ListaMaiuscula = new QComboBox(this);
        ListaMaiuscula->setObjectName(QStringLiteral("ListaMaiuscula"));
        // Only an editable list has an inner line to type in; without it setEditText in PoeTexto
        // would change nothing.
        for (QComboBox* c : {Lista, ListaMaiuscula})
            c->setEditable(true);
        for (QWidget* w : {static_cast<QWidget*>(Texto), static_cast<QWidget*>(TextoAvanca),
                           static_cast<QWidget*>(Lista), static_cast<QWidget*>(ListaMaiuscula)})
            l->addWidget(w);

        TrataTeclado(Linha);
        TrataTeclado(SemMaiusculas, false);
        TrataTeclado(Curta, true, 3);
        // Options left out of the braces keep their defaults, so this box still turns "ab" into
        // "AB" while never asking the guard.
        TrataTeclado(Livre, {.guarda = false});
        TrataTeclado(SoLe);
        // The last argument keeps Enter from moving on: the focus test expects Fica to hold the
        // focus.
        TrataTeclado(Fica, true, 0, false);
        TrataTeclado(Texto);
        TrataTeclado(TextoAvanca, {.enterAvancaSempre = true});
        TrataTeclado(Lista);
        TrataTeclado(ListaMaiuscula, {.maiusculasNaLista = true});
    }

    QLineEdit *Linha, *SemMaiusculas, *Curta, *Livre, *SoLe, *Fica;
    QPlainTextEdit *Texto, *TextoAvanca;
    QComboBox *Lista, *ListaMaiuscula;
    bool permite = true;
    QList<QWidget*> perguntas; // the boxes PodeEditar was asked for
    using JanelaBase::eventFilter;

protected:
    // The question is recorded before the answer is given, so refused changes are counted as well
    // as permitted ones.
    bool PodeEditar(QWidget* caixa) override
    {
        perguntas << caixa;
        return permite;
    }
};

// The final cast is unchecked: w has to be a line, a plain text box or a list, the three kinds the
// window makes.
QString TextoDe(QWidget* w)
{
    if (auto* l = qobject_cast<QLineEdit*>(w))
        return l->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        return p->toPlainText();
    return static_cast<QComboBox*>(w)->currentText();
}

// Sets the text from code, without key events, so the guard is not asked and the counts in the
// table cover the keys alone.
void PoeTexto(QWidget* w, const QString& t)
{
    if (auto* l = qobject_cast<QLineEdit*>(w))
        l->setText(t);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->setPlainText(t);
    else
        static_cast<QComboBox*>(w)->setEditText(t);
}

// Typing as the shared Digita does, with '\x16' as Ctrl+V (the paste key).
void DigitaColando(QWidget* alvo, const QString& texto)
{
    // Each character goes out as its own key press, which is why the expected number of questions
    // follows the number of letters.
    for (QChar c : texto) {
        if (c == QLatin1Char('\x16'))
            Aperta(alvo, Qt::Key_V, Qt::ControlModifier, QString(c));
        else
            Digita(alvo, QString(c));
    }
}

class JanelaBaseTeste : public ::testing::Test {
protected:
    Sessao sessao;
    // Runs before each test body, so TipoLetra is already true when a window receives the session.
    void SetUp() override { sessao.empresa.TipoLetra = true; }
};

// Every case gets a fresh window, so neither text nor recorded questions carry over from the case
// before.
TEST_F(JanelaBaseTeste, TeclasCapitaisLimiteEGuarda)
{
    struct Caso {
        const char* nome;
        const char* caixa; // its name
        QString antes;    // the box's text before the keys
        QString teclas;   // '\n' Enter, '\b' Backspace, '\x16' Ctrl+V
        bool permite;     // the guard's answer
        QString depois;   // the box's text after them
        int perguntas;    // times the guard was asked
    };
    // The count shows whether a key gets as far as the guard. "abcd" in Curta asks 3 times, as the
    // limit of 3 stops the "d" first. Pasting "cola" after "A" leaves room for 2 characters,
    // giving "Aco": one question for the whole paste, and no capitals. In Texto a refused "\nb"
    // still asks twice, once per key, and Enter asks there because it changes the text, while in
    // Linha it does not.
    const Caso casos[] = {
        {"letras viram maiusculas, a guarda uma vez por letra", "Linha", "", "ação", true, "AÇÃO", 4},
        {"letra recusada nao entra", "Linha", "AB", "c", false, "AB", 1},
        {"apagar recusado nao apaga", "Linha", "AB", "\b", false, "AB", 1},
        {"colar recusado nao cola", "Linha", "AB", "\x16", false, "AB", 1},
        {"colar permitido cola", "Linha", "AB", "\x16", true, "ABcola", 1},
        {"Enter numa linha nao pergunta", "Linha", "AB", "\n", false, "AB", 0},
        {"sem maiusculas", "SemMaiusculas", "", "ab", true, "ab", 2},
        {"limite recusa o que passa", "Curta", "", "abcd", true, "ABC", 3},
        {"colado cortado ao limite", "Curta", "A", "\x16", true, "Aco", 1},
        {"caixa sem guarda", "Livre", "", "ab", false, "AB", 0},
        {"caixa so de leitura nao pergunta", "SoLe", "AB", "c\b", false, "AB", 0},
        {"Enter quebra a linha com a guarda", "Texto", "A", "\n", true, "A\n", 1},
        {"quebra de linha recusada", "Texto", "A", "\nb", false, "A", 2},
        {"lista guarda o que se digita", "Lista", "", "ab", true, "ab", 2},
        {"lista com maiusculas", "ListaMaiuscula", "", "ab", true, "AB", 2},
        {"lista recusada", "ListaMaiuscula", "X", "ab\b", false, "X", 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        JanelaTeclado j(sessao);
        auto* w = j.findChild<QWidget*>(QString::fromLatin1(c.caixa));
        ASSERT_NE(w, nullptr);
        PoeTexto(w, c.antes);
        // setPlainText leaves the caret at the start, so without this move the Enter case would
        // give "\nA" instead of "A\n".
        if (auto* l = qobject_cast<QLineEdit*>(w))
            l->end(false);
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            p->moveCursor(QTextCursor::End);
        // Set again for each case because the clipboard belongs to the whole application, not to
        // the window.
        QApplication::clipboard()->setText(QStringLiteral("cola"));
        j.permite = c.permite;
        DigitaColando(w, c.teclas);
        EXPECT_EQ(TextoDe(w), c.depois);
        EXPECT_EQ(j.perguntas.size(), c.perguntas);
        for (QWidget* perguntada : j.perguntas)
            EXPECT_EQ(perguntada, w); // the registered box, also for a list's line
    }
}

TEST_F(JanelaBaseTeste, SoltarTextoPassaPelaGuarda)
{
    // A drop reaches the box only through a drag, so the window's filter is
    // asked directly: refused, the drop is kept from the box.
    JanelaTeclado j(sessao);
    // The drop events keep only a pointer to this data, so it has to outlive them.
    QMimeData dados;
    dados.setText(QStringLiteral("solto"));
    for (const bool permite : {false, true}) {
        SCOPED_TRACE(permite);
        j.permite = permite;
        // Emptied each round, as the comparison below expects exactly one question, for Linha.
        j.perguntas.clear();
        QDropEvent solta(QPointF(2, 2), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        // A filter that returns true stops the event, so the expected result is the opposite of
        // the guard's answer.
        EXPECT_EQ(j.eventFilter(j.Linha, &solta), !permite);
        EXPECT_EQ(j.perguntas, QList<QWidget*>{j.Linha});
    }
    j.perguntas.clear();
    QDropEvent solta(QPointF(2, 2), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(j.eventFilter(j.SoLe, &solta)); // a read-only box asks nothing
    EXPECT_TRUE(j.perguntas.isEmpty());
}

TEST_F(JanelaBaseTeste, EnterAvancaComoTab)
{
    JanelaTeclado j(sessao);
    j.show();
    j.activateWindow();
    // hasFocus is true only in the active window, so the checks below mean nothing until
    // activation has happened.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
    const struct {
        QWidget* caixa;
        QWidget* foco; // where the focus is after Enter
    } casos[] = {
        {j.Linha, j.SemMaiusculas},
        {j.Fica, j.Fica},
        {j.Texto, j.Texto},
        {j.TextoAvanca, j.Lista},
        {j.Lista, j.ListaMaiuscula},
    };
    // One window serves all the cases, so each one sets its own starting focus instead of relying
    // on where the last Enter led.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caixa->metaObject()->className());
        c.caixa->setFocus();
        QTest::keyClick(c.caixa, Qt::Key_Return);
        EXPECT_TRUE(c.foco->hasFocus());
    }
    // The one Enter sent to Texto became a line break, while the one sent to TextoAvanca moved the
    // focus and left no text behind.
    EXPECT_EQ(j.Texto->toPlainText(), QStringLiteral("\n"));
    EXPECT_EQ(j.TextoAvanca->toPlainText(), QString());
}

} // namespace

} // namespace janelas
