/*
 * Tests the shell's helper functions, mostly with tables of inputs and expected results.
 * ServicosTeste collects the messages the functions show, so a test can tell a quiet refusal from
 * one the user is told about. The copy caption handler, the database server setting and the
 * refused-writing text are global state, so the tests that change them put them back at the end.
 */
#include "shell/Funcoes.h"
#include "nucleo/Banco.h"
#include "platform/testes/PastaTeste.h"
#include "platform/testes/ServicosTeste.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include "shell/EspacoNomes.h"

namespace shell {

namespace {

TEST(Funcoes, SoNumeros)
{
    EXPECT_EQ(SoNumeros(QString("123.456.789-09")).toString(), "12345678909");
    EXPECT_EQ(SoNumeros(QString("abc")).toString(), "");
    // Null stays null, while a text without digits gives an empty text.
    EXPECT_TRUE(SoNumeros(QVariant()).isNull());
    EXPECT_EQ(SoNumeros(QString("(11) 3333-4444")).toString(), "1133334444");
}

TEST(Funcoes, DigitoModulo11)
{
    struct Caso { const char* texto; const char* digito; };
    // The results fit the usual sum with weights 2 to 9 from the right. For "112223330001" it is
    // 102, the remainder by 11 is 3, and 11 - 3 gives 8. Spaces keep their place: in " 12 " the 2
    // weighs 3 and the 1 weighs 4, so the sum is 10 and the digit 1, where "12" alone would give
    // 4. A letter gives an empty result.
    const Caso casos[] = {
        {"112223330001", "8"}, {"1122233300018", "1"}, {"", ""}, {"12a", ""}, {"0", "0"}, {" 12 ", "1"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(DigitoModulo11(c.texto), QString(c.digito)) << c.texto;
}

TEST(Funcoes, ValidaCnpj)
{
    struct Caso { const char* texto; bool valido; };
    // An empty text passes, so a required field needs its own check. Zeros pass because both check
    // digits come out as 0. A letter counts as its character code less 48 (A is 17):
    // "12ABC34501DE" sums to 459, remainder 8, digit 3; with that 3 added the sum is 424,
    // remainder 6, digit 5. The two check digits must be digits, and what follows the fourteenth
    // character is ignored.
    const Caso casos[] = {
        {"11222333000181", true}, {"11222333000182", false}, {"11222333000191", false},
        {"00000000000000", true}, {"", true}, {"04252011000110", true}, {"04252011000111", false},
        // Alphanumeric: twelve characters, then two digits; either case.
        {"12ABC34501DE35", true}, {"12abc34501de35", true}, {"12ABC34501DE36", false},
        {"12ABC34501DF35", false}, {"12ABC34501DE3A", false}, {"12ABC34501DE35XYZ", true},
        {"ABCDEFGHIJKL80", true}, {"ABCDEFGHIJKL81", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValidaCnpj(c.texto), c.valido) << c.texto;
}

TEST(Funcoes, ValidaCpf)
{
    ServicosTeste servicos;
    struct Caso { const char* texto; bool valido; };
    // For "123456789" the weights 10 to 2 sum to 210, remainder 1, and a remainder below 2 gives
    // digit 0. With that 0 added, weights 11 to 2 sum to 255, remainder 2, digit 9: hence the
    // ending "09".
    const Caso casos[] = {
        {"12345678909", true}, {"12345678900", false}, {"52998224725", true}, {"52998224726", false},
        {"00000000000", true}, {"11144477735", true}, {"11144477734", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValidaCpf(c.texto), c.valido) << c.texto;
    // Wrong check digits are refused without a message; telling the user is left to the caller.
    EXPECT_TRUE(servicos.mensagens.empty());

    // Punctuation is the caller's to strip: the check says so and refuses.
    EXPECT_FALSE(ValidaCpf("123.456.789-09"));
    // Unlike ValidaCnpj, an empty text is refused here, and with a message.
    EXPECT_FALSE(ValidaCpf(""));
    EXPECT_EQ(servicos.Textos(), QStringList({"Tipo de dado incorreto.", "Tipo de dado incorreto."}));
}

TEST(Funcoes, AbreFormAnimadoTerminaNaPosicaoDesenhada)
{
    QWidget janela;
    janela.setGeometry(100, 80, 400, 300);
    AbreFormAnimado(&janela, 10, 0);
    EXPECT_EQ(janela.geometry(), QRect(100, 80, 400, 300));
    // Zero for both numbers must end at the same geometry too.
    AbreFormAnimado(&janela, 0, 0);
    EXPECT_EQ(janela.geometry(), QRect(100, 80, 400, 300));
}

TEST(Funcoes, CopiaArquivo)
{
    ServicosTeste servicos;
    PastaTeste pasta;
    QStringList legendas;
    DefineLegendaCopia([&](const QString& t) { legendas << t; });

    CopiaArquivo(pasta.Arquivo("naoexiste.mdb"), pasta.Arquivo("copia.mdb"));
    // A missing source is told twice, in the caption and in a message, and no destination file is
    // made.
    EXPECT_EQ(legendas, QStringList({"Cópia cancelada"}));
    EXPECT_EQ(servicos.Textos(), QStringList({"Cópia cancelada"}));
    EXPECT_FALSE(QFile::exists(pasta.Arquivo("copia.mdb")));

    legendas.clear();
    // 3 << 20 is 3 x 1,048,576 = 3,145,728 bytes.
    pasta.Escreve("origem.mdb", QByteArray(3 << 20, 'x'));
    CopiaArquivo(pasta.Arquivo("origem.mdb"), pasta.Arquivo("copia.mdb"));
    EXPECT_EQ(legendas, QStringList({"Copiando arquivo..."}));
    EXPECT_EQ(pasta.Le("copia.mdb"), pasta.Le("origem.mdb"));
    // The handler holds a reference to the local legendas, so it must not stay installed after the
    // test.
    DefineLegendaCopia(nullptr);
}

// A box of several lines gives its text with CR LF breaks, whatever form
// it was given or typed in, and shows each break once.
TEST(Funcoes, CaixaDeVariasLinhasGuardaCrLf)
{
    struct Caso {
        const char* posto;
        const char* lido;
        int linhas;
    };
    const Caso casos[] = {
        {"A\r\nB", "A\r\nB", 2},     {"A\nB", "A\r\nB", 2},         {"A\rB", "A\r\nB", 2},
        {"A\r\n\r\nB", "A\r\n\r\nB", 3}, {"SEM QUEBRA", "SEM QUEBRA", 1}, {"", "", 1},
    };
    // One box serves all the cases, so each text must replace the one before it.
    QPlainTextEdit caixa;
    for (const Caso& c : casos) {
        PoeTextoCaixa(&caixa, QString::fromLatin1(c.posto));
        EXPECT_EQ(TextoCaixa(&caixa), QString::fromLatin1(c.lido)) << c.posto;
        // Blocks are the lines shown: the double break gives three (A, an empty one, B), and an
        // empty box still has one.
        EXPECT_EQ(caixa.blockCount(), c.linhas) << c.posto;
    }
    // Typed: the box itself holds LF.
    caixa.clear();
    QTest::keyClicks(&caixa, QStringLiteral("UM"));
    QTest::keyClick(&caixa, Qt::Key_Return);
    QTest::keyClicks(&caixa, QStringLiteral("DOIS"));
    EXPECT_EQ(TextoCaixa(&caixa), QStringLiteral("UM\r\nDOIS"));
}

} // namespace

} // namespace shell

namespace shell {

// A failed save's title says what happened when the database was not
// reached or did not answer; any other failure keeps the window's title.
TEST(Funcoes, TituloDoErroDeGravacao)
{
    const QString janela = QStringLiteral("Erro ao gravar,Informe o erro ao suporte.");
    const QString servicoAntes = ServicoBanco(), baseAntes = BaseServidorBanco();
    const struct {
        const char* caso;
        // The first three cases share the number 14 and the first two also the service, yet their
        // titles differ, so the error's text has to decide between them.
        ErroBanco erro;
        const char* servico;
        // nullptr means that the window's own title is expected back.
        const char* titulo;
    } casos[] = {
        {"gravação sem resposta", ErroBanco(TextoDesfechoIncerto(), 14), "loja",
         "Gravação sem confirmação do servidor"},
        {"servidor perdido", ErroBanco(TextoConexaoPerdida(), 14), "loja",
         "Conexão com o servidor de banco de dados perdida"},
        {"arquivo fora da rede", ErroBanco(TextoArquivoInacessivel(), 14), "", "Banco de dados inacessível"},
        {"conexão nunca aberta", ErroBanco(QStringLiteral("Banco de dados desconectado.")), "",
         "Banco de dados desconectado"},
        {"valor recusado", ErroBanco(QStringLiteral("O banco de dados recusou a gravação: um valor não é aceito pela "
                                                    "tabela."),
                                     19),
         "", nullptr},
        {"ocupado", ErroBanco(QStringLiteral("O banco de dados está ocupado por outro computador."), 5), "loja", nullptr},
    };
    for (const auto& c : casos) {
        DefineServidorBanco(QString::fromLatin1(c.servico));
        EXPECT_EQ(TituloErroBanco(c.erro, janela), c.titulo ? QString::fromUtf8(c.titulo) : janela) << c.caso;
    }
    // Restores the service and base saved at the start, since the loop leaves the last case's
    // service set.
    DefineServidorBanco(servicoAntes, baseAntes);
    // Writing refused to this computer (the desks' registry): said so.
    DefineEscritaRecusada(QStringLiteral("Este computador não pode gravar."));
    EXPECT_EQ(TituloErroBanco(ErroBanco(QStringLiteral("Este computador não pode gravar."), 8), janela),
              QStringLiteral("Gravação recusada neste computador"));
    DefineEscritaRecusada({});
}

} // namespace shell
