// The e-mail hand-off: the exact xdg-email call, the addresses it accepts,
// and the message when no mail program is set up.

#include "platform/saida/Email.h"
#include "platform/saida/testes/ServicosSaidaTeste.h"
#include "platform/testes/ServicosTeste.h"

#include <gtest/gtest.h>
#include "platform/EspacoNomes.h"

namespace platform {

// The lists are compared whole, so the order counts as much as the values: options first, the
// recipient last, and each value an element of its own, blanks included.
TEST(Email, ChamadaExataDoXdgEmail)
{
    // A material order's message: recipient, subject, the body's blocks.
    Email e;
    // The blanks around the address must be gone in the argument: the expected list ends in the
    // bare address.
    e.destinatario = QStringLiteral(" vendas@fornecedor.com.br ");
    e.assunto = QStringLiteral("Pedido Material");
    e.corpo = QStringLiteral("Cód:___________123\r\n") + QString(140, QLatin1Char('*'));
    e.anexos = {QStringLiteral("/tmp/Pedido 13_12_2026.docx")};
    EXPECT_EQ(ArgumentosXdgEmail(e),
              (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"), QStringLiteral("Pedido Material"),
                           QStringLiteral("--body"), e.corpo, QStringLiteral("--attach"),
                           QStringLiteral("/tmp/Pedido 13_12_2026.docx"), QStringLiteral("vendas@fornecedor.com.br")}));

    // Nothing but the subject: no empty options, no recipient.
    EXPECT_EQ(ArgumentosXdgEmail({QString(), QStringLiteral("Pedido Material"), QString(), {}}),
              (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"), QStringLiteral("Pedido Material")}));
}

TEST(Email, SoEnderecosSimplesVaoAoProgramaDeEmail)
{
    const struct {
        const char* endereco;
        bool aceito;
    } casos[] = {
        {"vendas@fornecedor.com.br", true},
        {"joao.silva+pedidos@loja-x.com", true},
        {"", false},
        {"sem-arroba.com", false},
        {"-attach@x.com", false},                   // would read as an option
        {"a@b.com?attach=/etc/passwd", false},      // would add a field to the link
        {"a@b.com&cc=outro@c.com", false},
        {"a@b.com,c@d.com", false},
        {"joao silva@b.com", false},
        {"a@b.com\nBcc: x@y.com", false},
        {"a%40b@c.com", false},
    };
    for (const auto& c : casos) {
        const QString endereco = QString::fromUtf8(c.endereco);
        EXPECT_EQ(EnderecoEmailAceito(endereco), c.aceito) << c.endereco;
        // The fixed subject keeps the list from being empty, so last() is valid for a refused
        // address too. With "sem-arroba.com" the list ends in "x", the comparison gives false, and
        // that equals the expected false.
        const QStringList args = ArgumentosXdgEmail({endereco, QStringLiteral("x"), QString(), {}});
        EXPECT_EQ(args.last() == endereco, c.aceito) << c.endereco;  // a refused one is left out
    }
}

TEST(Email, AbreNoProgramaOuAvisaQueNaoHa)
{
    ServicosTeste sistema;
    ServicosSaidaTeste saida;
    // The lambda below holds this by reference, so clearing it later changes the next answer
    // without a new lambda.
    QString padrao = QStringLiteral("thunderbird.desktop\n");
    saida.responde = [&](const QString&, const QStringList&) {
        ResultadoPrograma r;
        r.iniciou = r.terminou = true;
        r.codigo = 0;
        r.saida = padrao;
        return r;
    };
    const Email e{QStringLiteral("vendas@f.com"), QStringLiteral("Pedido Material"), QStringLiteral("corpo"), {}};
    EXPECT_TRUE(AbreEmail(e));
    ASSERT_EQ(saida.execucoes.size(), 1u);
    EXPECT_EQ(saida.execucoes[0], (QStringList{QStringLiteral("xdg-mime"), QStringLiteral("query"), QStringLiteral("default"),
                                                QStringLiteral("x-scheme-handler/mailto")}));
    // The recorder shows the command joined with blanks, so the limits between arguments are not
    // visible here; the list comparison in the first test covers them.
    EXPECT_EQ(sistema.comandos,
              QStringList{QStringLiteral("xdg-email --utf8 --subject Pedido Material --body corpo vendas@f.com")});
    EXPECT_TRUE(sistema.mensagens.empty());

    padrao.clear();  // no mail program set up
    // The query still starts, ends and returns code 0; the empty output alone must be enough to
    // refuse and to show the message.
    EXPECT_FALSE(AbreEmail(e));
    // Still the one command of the first call: xdg-email is not started when the query names no
    // program.
    EXPECT_EQ(sistema.comandos.size(), 1);
    ASSERT_EQ(sistema.mensagens.size(), 1u);
    EXPECT_EQ(sistema.mensagens[0].texto, MensagemSemProgramaEmail);
    EXPECT_EQ(sistema.mensagens[0].icone, Icone::Exclamacao);

    // A default result stands for a query that never ran, and it must lead to the same refusal as
    // an empty answer.
    saida.responde = [](const QString&, const QStringList&) { return ResultadoPrograma(); };  // xdg-utils missing
    EXPECT_FALSE(AbreEmail(e));
    EXPECT_EQ(sistema.mensagens.size(), 2u);
}

} // namespace platform
