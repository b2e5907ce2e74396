// The main program as shipped while the shop's server hangs (every process
// of it stopped, its connections open, as a server machine that froze): a
// save waiting on it is cut and told as a lost connection, nothing of it
// written; the box comes as soon as the cut is known, with no other wait on
// the frozen server before it; the next save while it hangs says so too;
// a window that opens meanwhile is told the server does not answer; once
// the server runs again, the same window saves.

#include "apps/ProgramaNorvat.h"
#include "apps/tests/EntradaNorvat.h"
#include "nucleo/TextosConexao.h"
#include "registers/Cliente.h"
#include "schema/testes/ServidorCongelavel.h"
#include "shell/Acoes.h"
#include "shell/Conectar.h"
#include "shell/Funcoes.h"
#include "shell/MensagenBd.h"
#include "shell/Reconecta.h"

#include <QLabel>
#include <QLineEdit>
#include "apps/EspacoNomes.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace apps {

namespace {

class ServidorCongelado : public LojaNorvat {
protected:
    schema::ServidorCongelavel servidor;

    void SetUp() override
    {
        if (schema::ServicoDeTeste().isEmpty())
            GTEST_SKIP() << "the server's processes; the shared file has none";
        ASSERT_TRUE(servidor.Inicia());
        PreparaLoja();
        Entra();
    }
    void TearDown() override
    {
        servidor.Descongela();
        LojaNorvat::TearDown();
        servidor.Termina();
    }

    static void Digita(QWidget* caixa, const QString& texto)
    {
        if (auto* l = qobject_cast<QLineEdit*>(caixa))
            l->selectAll();
        Tecla(caixa, texto);
    }

    QString Endereco()
    {
        return banco.Valor(QStringLiteral("SELECT Endereco FROM Cliente WHERE NomeCliente = ?"),
                           {QStringLiteral("JOÃO D'ÁVILA")})
            .toString();
    }
};

} // namespace

TEST_F(ServidorCongelado, GravacaoEsperandoOServidorDizQueNadaFoiGravado)
{
    ASSERT_TRUE(Acoes::Executa(Acoes::NovoCliente));
    Cliente* c = SeCarregada<Cliente>();
    ASSERT_TRUE(c);
    Digita(c->Text1[Cliente::Caixas::Nome], QStringLiteral("JOÃO D'ÁVILA"));
    Digita(c->Text1[Cliente::Caixas::Endereco], QStringLiteral("RUA DAS FLORES"));
    c->Salvar();
    ASSERT_EQ(Endereco(), QStringLiteral("RUA DAS FLORES"));

    Digita(c->Text1[Cliente::Caixas::Endereco], QStringLiteral("RUA NOVA"));
    servidor.Congela();
    size_t antes = servicos.mensagens.size();
    c->Salvar();
    QStringList textos = TextosDesde(antes);
    ASSERT_EQ(textos.size(), 1) << textos.join(" | ").toStdString();
    EXPECT_EQ(textos[0], TextoErro(14, TextoGravacaoPerdida()));
    EXPECT_EQ(servicos.mensagens.back().titulo, QStringLiteral("Conexão com o servidor de banco de dados perdida"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(c->Text1[Cliente::Caixas::Endereco])->text(), QStringLiteral("RUA NOVA"));

    // Still frozen: the next try says the server does not answer.
    antes = servicos.mensagens.size();
    c->Salvar();
    textos = TextosDesde(antes);
    ASSERT_EQ(textos.size(), 1) << textos.join(" | ").toStdString();
    EXPECT_TRUE(textos[0].contains(QStringLiteral("A conexão com o servidor de banco de dados foi perdida")))
        << textos[0].toStdString();
    EXPECT_FALSE(Carregada<MensagenBd>());
    EXPECT_FALSE(Carregada<Reconecta>());

    // A window that opens meanwhile (its connection one the program kept
    // from a window closed before, or a new one) is not held by the frozen
    // server: it is told the server does not answer.
    EXPECT_FALSE(ConectaModulo1(sessao));
    MensagenBd* m = SeCarregada<MensagenBd>();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Label1->text(), TextoServidorFora(UltimoErroConexao(), ServicoBanco()));
    EXPECT_TRUE(m->Label1->text().startsWith(QStringLiteral("Não foi possível conectar ao servidor de banco de dados: o "
                                                            "servidor não respondeu")))
        << m->Label1->text().toStdString();
    Descarrega<Reconecta>();
    Descarrega<MensagenBd>();
    Apaga();

    servidor.Descongela();
    antes = servicos.mensagens.size();
    c->Salvar();
    EXPECT_TRUE(TextosDesde(antes).isEmpty()) << TextosDesde(antes).join(" | ").toStdString();
    EXPECT_EQ(Endereco(), QStringLiteral("RUA NOVA"));
}

} // namespace apps
