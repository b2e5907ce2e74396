// The till as shipped while the shop's database goes away and comes back
// (the server restarted, the shared folder gone from the network): the till
// connects once when it opens, and an item that fails to go into the sale
// says why in Portuguese; once the database answers again the next item goes
// in, in the same sale, with no restart of the program.

#include "apps/ProgramaKasslo.h"
#include "apps/tests/QuedaBanco.h"
#include "nucleo/Ini.h"
#include "nucleo/TextosConexao.h"
#include "platform/Janelas.h"
#include "platform/saida/testes/ServicosSaidaTeste.h"
#include "pos/FormaPagamento.h"
#include "pos/FrenteCaixa.h"
#include "pos/LoginCaixa.h"
#include "apps/tests/LojaAmostra.h"
#include "apps/tests/SaidaKasslo.h"
#include "schema/testes/BancoLoja.h"
#include "schema/testes/OutraMesa.h"
#include "schema/testes/ServidorCongelavel.h"
#include "shell/Avisos.h"
#include "shell/Funcoes.h"
#include "nucleo/Sessao.h"

#include <QApplication>
#include <QFile>
#include <optional>
#include <thread>
#include <QThread>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include "apps/EspacoNomes.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace apps {

namespace {

class CaixaReconecta : public LojaKasslo {
protected:
    void SetUp() override
    {
        PreparaLoja();
        InsereControleRemoto();
        AbreCaixa();
        if (HasFatalFailure())
            return;
        EntraNoKasslo(sessao, caixa, QStringLiteral("ADMIN"));
        if (HasFatalFailure())
            return;
        servicos.mensagens.clear();
    }

    // The database back: the failed scan took nothing, and the code it left
    // in the bar-code box entered again (typed again when the box was
    // cleared) puts the item in.
    void ItemEntraDeNovo()
    {
        EXPECT_EQ(Estoque(), QStringLiteral("9"));
        const size_t antes = servicos.mensagens.size();
        auto* codigo = caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra];
        Tecla(codigo, codigo->text() == QStringLiteral("7891234567895") ? QStringLiteral("\n")
                                                                       : QStringLiteral("7891234567895\n"));
        EXPECT_EQ(Estoque(), QStringLiteral("8")) << TextosDesde(antes).join(" | ").toStdString();
        EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::Total]->text(), QStringLiteral("50,00"));
    }
};

} // namespace

TEST_F(CaixaReconecta, ItemDaVendaEntraDeNovoQuandoOBancoVolta)
{
    caixa->InicioVenda(); // a new sale
    Tecla(caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra], QStringLiteral("7891234567895\n"));
    ASSERT_EQ(Estoque(), QStringLiteral("9"));
    ASSERT_EQ(caixa->TxtValor[FrenteCaixa::Valores::Total]->text(), QStringLiteral("25,00"));

    QuedaBanco queda(pasta.Caminho(), baseServidor);
    queda.Cai();
    size_t antes = servicos.mensagens.size();
    Tecla(caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra], QStringLiteral("7891234567895\n"));
    const QStringList textos = TextosDesde(antes);
    ASSERT_FALSE(textos.isEmpty());
    for (const QString& t : textos)
        EXPECT_TRUE(SemIngles(t)) << t.toStdString();
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::Total]->text(), QStringLiteral("25,00"));
    queda.Volta();
    AcordaConexao(banco);
    ItemEntraDeNovo();
}

namespace {

// The till while its server hangs (every process of it stopped, its
// connections open): a server of the test's own, frozen.
class CaixaServidorCongelado : public CaixaReconecta {
protected:
    schema::ServidorCongelavel servidor;

    void SetUp() override
    {
        if (schema::ServicoDeTeste().isEmpty())
            GTEST_SKIP() << "the server's processes; the shared file has none";
        ASSERT_TRUE(servidor.Inicia());
        CaixaReconecta::SetUp();
    }
    void TearDown() override
    {
        servidor.Descongela();
        LojaKasslo::TearDown();
        servidor.Termina();
    }
};

} // namespace

// An item scanned while the server hangs is cut and told as a lost
// connection, in Portuguese, nothing of it taken from stock; once the server
// runs again the item goes into the same sale.
TEST_F(CaixaServidorCongelado, ItemEscaneadoDizQueAConexaoFoiPerdida)
{
    caixa->InicioVenda();
    Tecla(caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra], QStringLiteral("7891234567895\n"));
    ASSERT_EQ(caixa->TxtValor[FrenteCaixa::Valores::Total]->text(), QStringLiteral("25,00"));

    servidor.Congela();
    size_t antes = servicos.mensagens.size();
    Tecla(caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra], QStringLiteral("7891234567895\n"));
    const QStringList textos = TextosDesde(antes);
    ASSERT_FALSE(textos.isEmpty());
    EXPECT_TRUE(textos[0].contains(QStringLiteral("A conexão com o servidor de banco de dados foi perdida")))
        << textos.join(" | ").toStdString();
    for (const QString& t : textos)
        EXPECT_TRUE(SemIngles(t)) << t.toStdString();
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::Total]->text(), QStringLiteral("25,00"));

    servidor.Descongela();
    ItemEntraDeNovo();
}

namespace {

// The till while its server stops in the middle of an item's save: the
// stock already taken, the sale's lines on their way (held on the server by
// a trigger until the stop); every session ended, no new one let in.
class CaixaServidorParado : public CaixaReconecta {
protected:
    void SetUp() override
    {
        if (schema::ServicoDeTeste().isEmpty())
            GTEST_SKIP() << "the server's session ended under a save; the share gone is CaixaReconecta's";
        CaixaReconecta::SetUp();
    }
    void TearDown() override
    {
        AceitaConexoes(true);
        CaixaReconecta::TearDown();
    }
    void AceitaConexoes(bool sim)
    {
        Banco admin;
        if (!baseServidor.isEmpty() && admin.AbreServidor(schema::ServicoDeTeste()))
            admin.ExecutaForaDeTransacao(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS %2")
                                     .arg(baseServidor, sim ? QStringLiteral("true") : QStringLiteral("false")));
    }
};

} // namespace

// One box says the connection was lost and nothing of the item was saved;
// read back once the server is there again, the stock is as before the scan
// and the sale keeps its one line; the item then goes into the same sale.
TEST_F(CaixaServidorParado, ItemCortadoNoMeioNaoDeixaNadaGravado)
{
    caixa->InicioVenda();
    Tecla(caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra], QStringLiteral("7891234567895\n"));
    ASSERT_EQ(Estoque(), QStringLiteral("9"));
    banco.ExecutaProprio(QStringLiteral("CREATE FUNCTION insere_devagar() RETURNS trigger LANGUAGE plpgsql AS "
                                        "$$ BEGIN PERFORM pg_sleep(120); RETURN NEW; END $$"));
    banco.ExecutaProprio(QStringLiteral("CREATE TRIGGER devagar BEFORE INSERT ON CaixaVendaAberta FOR EACH ROW "
                                        "EXECUTE FUNCTION insere_devagar()"));
    std::thread para([base = baseServidor] { schema::ParaQuandoGravacaoDorme(base); });
    const size_t antes = servicos.mensagens.size();
    Tecla(caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra], QStringLiteral("7891234567895\n"));
    para.join();
    const QStringList textos = TextosDesde(antes);
    ASSERT_EQ(textos.size(), 1) << textos.join(" | ").toStdString();
    EXPECT_TRUE(textos[0].contains(TextoGravacaoPerdida())) << textos[0].toStdString();
    EXPECT_TRUE(SemIngles(textos[0])) << textos[0].toStdString();
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::Total]->text(), QStringLiteral("25,00"));

    AceitaConexoes(true);
    {
        // Read on a session of after the stop.
        Banco depois;
        ASSERT_TRUE(depois.Abre(pasta.Caminho())) << depois.Erro().toStdString();
        depois.ExecutaProprio(QStringLiteral("DROP TRIGGER devagar ON CaixaVendaAberta"));
        EXPECT_EQ(depois.Inteiro(QStringLiteral("SELECT count(*) FROM CaixaVendaAberta")), 1);
    }
    AcordaConexao(banco);
    ItemEntraDeNovo();
}

namespace {

// The till on a server that is slow but runs.
class CaixaServidorLento : public CaixaReconecta {
protected:
    void SetUp() override
    {
        if (schema::ServicoDeTeste().isEmpty())
            GTEST_SKIP() << "the watch of a server's statements; the shared file has none";
        CaixaReconecta::SetUp();
    }
};

} // namespace

// An item scanned while the server takes seconds to answer (another desk's
// save holding the write lock, a stock change that takes the server
// seconds) is waited for and goes into the sale, no box shown.
TEST_F(CaixaServidorLento, ItemEsperaOServidorDemorado)
{
    caixa->InicioVenda();
    constexpr int Demora = 3000;
    struct Caso {
        const char* nome;
        bool outraMesa; // else: the stock change itself takes that long
        const char* estoque;
        const char* total;
    };
    for (const Caso& caso : {Caso{"outra mesa gravando", true, "9", "25,00"},
                             Caso{"baixa demorada", false, "8", "50,00"}}) {
        SCOPED_TRACE(caso.nome);
        std::optional<schema::OutraMesaGravando> outra;
        if (caso.outraMesa) {
            outra.emplace(schema::ServicoDeTeste(), baseServidor, Demora);
            ASSERT_TRUE(outra->Travou());
        } else {
            banco.ExecutaProprio(QStringLiteral("CREATE FUNCTION baixa_devagar() RETURNS trigger LANGUAGE plpgsql "
                                                "AS $$ BEGIN PERFORM pg_sleep(%1); RETURN NULL; END $$")
                                     .arg(Demora / 1000));
            banco.ExecutaProprio(QStringLiteral("CREATE TRIGGER devagar AFTER UPDATE ON Produto FOR EACH ROW "
                                                "EXECUTE FUNCTION baixa_devagar()"));
        }
        const size_t antes = servicos.mensagens.size();
        Tecla(caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra], QStringLiteral("7891234567895\n"));
        EXPECT_TRUE(TextosDesde(antes).isEmpty()) << TextosDesde(antes).join(" | ").toStdString();
        EXPECT_EQ(Estoque(), QString::fromLatin1(caso.estoque));
        EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::Total]->text(), QString::fromLatin1(caso.total));
        if (!caso.outraMesa)
            banco.ExecutaProprio(QStringLiteral("DROP TRIGGER devagar ON Produto"));
    }
}

namespace {

// The till opened while its database cannot be reached: on the server, a
// connection service whose user the server does not know (as a wrong
// password: the server refuses the login); on the file, a folder without
// the shop's file.
class CaixaSemBanco : public LojaKasslo {
protected:
    QByteArray servicosAntes;
    QString esperado;
    void SetUp() override
    {
        PreparaLoja();
        if (!baseServidor.isEmpty()) {
            pasta.Escreve(QStringLiteral("pg_service.conf"), "[sem-usuario]\n" + schema::LinhasDoServico({"host", "port"})
                                                                 + "user=ninguem\ndbname=" + baseServidor.toUtf8()
                                                                 + "\n");
            servicosAntes = qgetenv("PGSERVICEFILE");
            qputenv("PGSERVICEFILE", QFile::encodeName(pasta.Arquivo(QStringLiteral("pg_service.conf"))));
            GravaIni(QStringLiteral("Local"), QStringLiteral("Servico"), QStringLiteral("sem-usuario"), ArquivoIni());
            esperado = QStringLiteral("Não foi possível conectar ao servidor de banco de dados: o usuário não existe no "
                                      "servidor.");
        } else {
            const QString fora = pasta.Arquivo(QStringLiteral("fora"));
            GravaIni(QStringLiteral("Local"), QStringLiteral("Servidor"), QStringLiteral("False"), ArquivoIni());
            GravaIni(QStringLiteral("Local"), QStringLiteral("Caminho"), fora, ArquivoIni());
            esperado = QStringLiteral("Banco de dados não encontrado.\nPasta do banco de dados: ") + fora;
        }
        AbreCaixa();
        Processa();
    }
    void TearDown() override
    {
        if (!servicosAntes.isEmpty())
            qputenv("PGSERVICEFILE", servicosAntes);
        LojaKasslo::TearDown();
    }
};

} // namespace

// Kasslo says why it cannot reach the database, in Portuguese, at its start,
// when its login opens and when "Login" is pressed: never an empty list
// without a word, never "Sem registro" under "Erro ao excluir o formulario".
TEST_F(CaixaSemBanco, DizPorQueNaoConecta)
{
    ASSERT_EQ(TextosDesde(0), QStringList{esperado});
    EXPECT_EQ(servicos.mensagens.back().titulo, QStringLiteral("Banco de dados"));
    size_t antes = servicos.mensagens.size();
    LoginCaixa* login = Janela<LoginCaixa>(sessao);
    Janelas::Mostra(login);
    Processa();
    EXPECT_EQ(login->ListaUs->count(), 0);
    EXPECT_EQ(TextosDesde(antes), QStringList{esperado});
    antes = servicos.mensagens.size();
    login->EntraUsuario();
    Processa();
    EXPECT_EQ(TextosDesde(antes), QStringList{esperado});
    for (const auto& m : servicos.mensagens) {
        EXPECT_NE(m.titulo, QStringLiteral("Erro ao excluir o formulario"));
        EXPECT_FALSE(m.texto.startsWith(QStringLiteral("Sem registro")));
    }
    EXPECT_TRUE(sessao.usuario.nome.isEmpty());
}

namespace {

// The till started while its database is away (the server not accepting
// connections, the shared folder gone from the network).
class CaixaAbertaSemBanco : public LojaKasslo {
protected:
    void SetUp() override
    {
        PreparaLoja();
        InsereControleRemoto();
    }
};

} // namespace

// It says why at its start; once the database is back it logs in and sells
// with no restart of the program, the item stored and its stock taken.
TEST_F(CaixaAbertaSemBanco, ConectaSozinhoQuandoOBancoVolta)
{
    {
        // On the file, the shop's file away (its folder is the program's,
        // which the start makes when it is not there).
        std::optional<QuedaBanco> queda;
        const QString arquivo = pasta.Arquivo(QStringLiteral("Norvat.mdb"));
        if (baseServidor.isEmpty()) {
            ASSERT_TRUE(QFile::rename(arquivo, arquivo + QStringLiteral("-fora")));
        } else {
            queda.emplace(pasta.Caminho(), baseServidor);
            queda->Cai();
        }
        AbreCaixa();
        Processa();
        ASSERT_FALSE(servicos.mensagens.empty());
        for (const QString& t : TextosDesde(0))
            EXPECT_TRUE(SemIngles(t)) << t.toStdString();
        const size_t antes = servicos.mensagens.size();
        // A scan while it is away says why, and takes nothing.
        Tecla(caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra], QStringLiteral("7891234567895\n"));
        Processa();
        ASSERT_EQ(TextosDesde(antes).size(), 1) << TextosDesde(antes).join(" | ").toStdString();
        EXPECT_EQ(TextosDesde(antes).front(), TextosDesde(0).front());
        if (queda)
            queda->Volta();
        else
            ASSERT_TRUE(QFile::rename(arquivo + QStringLiteral("-fora"), arquivo));
    }
    AcordaConexao(banco);
    const size_t antes = servicos.mensagens.size();
    EntraNoKasslo(sessao, caixa, QStringLiteral("ADMIN"));
    caixa->InicioVenda();
    Tecla(caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra], QStringLiteral("7891234567895\n"));
    EXPECT_EQ(caixa->TxtValor[FrenteCaixa::Valores::Total]->text(), QStringLiteral("25,00"))
        << TextosDesde(antes).join(" | ").toStdString();
    EXPECT_EQ(Estoque(), QStringLiteral("9"));
    EXPECT_EQ(TextosDesde(antes), QStringList{});
}

} // namespace apps
