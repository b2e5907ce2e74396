// The main program as shipped while the shop's database goes away and comes
// back (the server restarted, the shared folder gone from the network): the
// save that fails says why in Portuguese and is not done behind the user's
// back; the next save in the same window works, with no restart of the
// program. Where the database lies is shown; a second machine on a share
// whose locks do not reach the first is refused writing. And a memo longer
// than a memo box takes is refused by its name.

#include "apps/ProgramaNorvat.h"
#include "nucleo/EstruturaPrograma.h"
#include "nucleo/TextosConexao.h"
#include "apps/tests/EntradaNorvat.h"
#include "apps/tests/QuedaBanco.h"
#include "admin/ConfiguraSistema.h"
#include "delivery/Pendencia.h"
#include "nucleo/Confere.h"
#include "nucleo/Ini.h"
#include "orders/OrdemServicoEntrada.h"
#include "platform/Janelas.h"
#include "platform/saida/testes/ServicosSaidaTeste.h"
#include "registers/Cliente.h"
#include "schema/VersaoEstrutura.h"
#include "schema/testes/BancoLoja.h"
#include "shell/Acoes.h"
#include "shell/BarraStatus.h"
#include "shell/Conectar.h"
#include "shell/EstacaoLocal.h"
#include "nucleo/EstacoesBanco.h"
#include "shell/MensagenBd.h"
#include "shell/Principal.h"
#include "shell/Reconecta.h"
#include "shell/Funcoes.h"
#include "shell/TelaInicial.h"
#include "nucleo/Sessao.h"

#include <QApplication>
#include <cstdio>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QThreadPool>
#include "apps/EspacoNomes.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace apps {

namespace {

// What a newer release's upgrade leaves: the structure's version, written
// as that program writes it, outside this program's layer (whose own saves
// the newer structure refuses) and without waiting for its write lock.
void NovaVersaoGravada(Banco& b)
{
    const int nova = schema::VersaoEstrutura + 1;
    b.ExecutaForaDeTransacao(b.NoServidor() ? QStringLiteral("UPDATE versao_estrutura SET versao = %1").arg(nova)
                                            : QStringLiteral("PRAGMA user_version = %1").arg(nova));
}

class ServidorNaMao : public LojaNorvat {
protected:
    void SetUp() override
    {
        PreparaLoja();
        servicos.agora = QDateTime(QDate(2026, 12, 14), QTime(9, 0));
        Entra();
    }

    static void Digita(QWidget* caixa, const QString& texto)
    {
        if (auto* l = qobject_cast<QLineEdit*>(caixa))
            l->selectAll();
        Tecla(caixa, texto);
    }

    // A customer saved through the register, shown by it afterwards.
    Cliente* ClienteGravado()
    {
        EXPECT_TRUE(Acoes::Executa(Acoes::NovoCliente));
        Cliente* c = SeCarregada<Cliente>();
        if (!c)
            return nullptr;
        Digita(c->Text1[Cliente::Caixas::Nome], QStringLiteral("JOÃO D'ÁVILA"));
        Digita(c->Text1[Cliente::Caixas::Endereco], QStringLiteral("RUA DAS FLORES"));
        c->Salvar();
        EXPECT_EQ(Conta(QStringLiteral("Cliente")), 1);
        return c;
    }
    static QString barraTexto()
    {
        BarraStatus* barra = SeCarregada<BarraStatus>();
        return barra ? barra->Botao[BarraStatus::Botoes::Local]->text() : QString();
    }
    QString Endereco()
    {
        return banco.Valor(QStringLiteral("SELECT Endereco FROM Cliente WHERE NomeCliente = ?"),
                           {QStringLiteral("JOÃO D'ÁVILA")})
            .toString();
    }
};

} // namespace

// The register's save while the database is away: one message, in
// Portuguese, and the edit kept on screen; once the database answers again
// the same click in the same window saves it.
TEST_F(ServidorNaMao, CadastroGravaDeNovoQuandoOBancoVolta)
{
    Cliente* c = ClienteGravado();
    ASSERT_TRUE(c);
    QuedaBanco queda(pasta.Caminho(), baseServidor);
    Digita(c->Text1[Cliente::Caixas::Endereco], QStringLiteral("RUA NOVA"));
    queda.Cai();
    size_t antes = servicos.mensagens.size();
    c->Salvar();
    QStringList textos = TextosDesde(antes);
    ASSERT_EQ(textos.size(), 1) << textos.join(" | ").toStdString();
    EXPECT_TRUE(SemIngles(textos[0])) << textos[0].toStdString();
    // From the first failure, what happened: the share or the server away.
    EXPECT_TRUE(textos[0].contains(baseServidor.isEmpty() ? TextoArquivoInacessivel() : TextoGravacaoPerdida()))
        << textos[0].toStdString();
    EXPECT_FALSE(textos[0].contains(QStringLiteral("Registro Salvo")));
    // Its title says what happened, not a save error to tell the support.
    EXPECT_EQ(servicos.mensagens.back().titulo, baseServidor.isEmpty()
                                                    ? QStringLiteral("Banco de dados inacessível")
                                                    : QStringLiteral("Conexão com o servidor de banco de dados perdida"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(c->Text1[Cliente::Caixas::Endereco])->text(), QStringLiteral("RUA NOVA"));
    // Still away: the next try says so too, nothing kept to be done later.
    antes = servicos.mensagens.size();
    c->Salvar();
    textos = TextosDesde(antes);
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(SemIngles(textos[0])) << textos[0].toStdString();

    queda.Volta();
    AcordaConexao(banco);
    antes = servicos.mensagens.size();
    c->Salvar();
    EXPECT_EQ(Endereco(), QStringLiteral("RUA NOVA")) << TextosDesde(antes).join(" | ").toStdString();
    EXPECT_EQ(Conta(QStringLiteral("Cliente")), 1);
    // And the one after it, in the same window.
    Digita(c->Text1[Cliente::Caixas::Endereco], QStringLiteral("RUA DEPOIS"));
    c->Salvar();
    EXPECT_EQ(Endereco(), QStringLiteral("RUA DEPOIS"));
}

// A desk of this release left open while a newer release brings the
// database up (its Tabulon, its Norvat on the server): the next save is
// refused, nothing of it written, and says why; a new customer neither.
TEST_F(ServidorNaMao, GravacaoDepoisDeUmaAtualizacaoMaisNovaERecusada)
{
    Cliente* c = ClienteGravado();
    ASSERT_TRUE(c);
    NovaVersaoGravada(banco);
    const QString recusa = TextoEstruturaMaisNova(schema::VersaoEstrutura + 1, schema::VersaoEstrutura);
    Digita(c->Text1[Cliente::Caixas::Endereco], QStringLiteral("RUA NOVA"));
    size_t antes = servicos.mensagens.size();
    c->Salvar();
    EXPECT_EQ(TextosDesde(antes), QStringList{recusa});
    EXPECT_EQ(Endereco(), QStringLiteral("RUA DAS FLORES"));

    Descarrega<Cliente>();
    ASSERT_TRUE(Acoes::Executa(Acoes::NovoCliente));
    c = SeCarregada<Cliente>();
    ASSERT_TRUE(c);
    Digita(c->Text1[Cliente::Caixas::Nome], QStringLiteral("MARIA"));
    antes = servicos.mensagens.size();
    c->Salvar();
    EXPECT_EQ(TextosDesde(antes), QStringList{recusa});
    EXPECT_EQ(Conta(QStringLiteral("Cliente")), 1);
    EXPECT_EQ(schema::VersaoGravada(banco), schema::VersaoEstrutura + 1);
}

// On the server a save waits for the write lock an upgrade holds, and its
// start read the version before the upgrade was committed: the commit reads
// it again and refuses, nothing written.
TEST_F(ServidorNaMao, AtualizacaoMaisNovaDuranteAGravacaoARecusaNoFim)
{
    if (baseServidor.isEmpty())
        GTEST_SKIP() << "on the file the save holds the one write lock from its start";
    Banco outro;
    ASSERT_TRUE(outro.Abre(pasta.Caminho()));
    try {
        Transacao t(banco);
        banco.Altera(QStringLiteral("INSERT INTO Cliente (NomeCliente) VALUES (?)"), {QStringLiteral("ANA")});
        NovaVersaoGravada(outro);
        t.Confirma();
        ADD_FAILURE() << "the save was confirmed";
    } catch (const ErroBanco& e) {
        EXPECT_EQ(e.Texto(), TextoEstruturaMaisNova(schema::VersaoEstrutura + 1, schema::VersaoEstrutura));
    }
    EXPECT_EQ(Conta(QStringLiteral("Cliente"), QStringLiteral("NomeCliente = 'ANA'")), 0);
}

// A service order's save (a data class writing several rows in one
// transaction) while the database is away, then again once it is back.
TEST_F(ServidorNaMao, OrdemDeServicoGravaDeNovoQuandoOBancoVolta)
{
    Cliente* c = ClienteGravado();
    ASSERT_TRUE(c);
    c->NovaOs(); // "Nova &O.S"
    OrdemServicoEntrada* e = SeCarregada<OrdemServicoEntrada>();
    ASSERT_TRUE(e);
    Tecla(e->Combo1[OrdemServicoEntrada::Combos::Tipo]->lineEdit(), QStringLiteral("TV"));
    Tecla(e->Combo1[OrdemServicoEntrada::Combos::Marca]->lineEdit(), QStringLiteral("SEMP"));
    Tecla(e->Text1[OrdemServicoEntrada::Caixas::Modelo], QStringLiteral("LE3250"));
    QuedaBanco queda(pasta.Caminho(), baseServidor);
    queda.Cai();
    size_t antes = servicos.mensagens.size();
    e->ExcluirSalvar();
    const QStringList textos = TextosDesde(antes);
    ASSERT_FALSE(textos.isEmpty());
    for (const QString& t : textos)
        EXPECT_TRUE(SemIngles(t)) << t.toStdString();
    queda.Volta();
    AcordaConexao(banco);
    EXPECT_EQ(Conta(QStringLiteral("OrdemServico")), 0);
    antes = servicos.mensagens.size();
    e->ExcluirSalvar();
    EXPECT_EQ(Conta(QStringLiteral("OrdemServico")), 1) << TextosDesde(antes).join(" | ").toStdString();
}

// A memo pasted past what a memo box takes is refused by its name, and
// nothing is written; the longest one it takes is kept whole.
TEST_F(ServidorNaMao, ObservacaoAlemDoLimiteERecusadaPeloNome)
{
    Cliente* c = ClienteGravado();
    ASSERT_TRUE(c);
    auto* observacao = qobject_cast<QPlainTextEdit*>(c->Text1[Cliente::Caixas::Observacao]);
    ASSERT_TRUE(observacao);
    observacao->setFocus();
    observacao->insertPlainText(QString(MaximoTextoLivre + 1, QLatin1Char('o')));
    size_t antes = servicos.mensagens.size();
    c->Salvar();
    const QStringList textos = TextosDesde(antes);
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("Observação: aceita no máximo 65535 caracteres"))
                || textos[0].startsWith(QStringLiteral("Observacao: aceita no máximo 65535 caracteres")))
        << textos[0].left(120).toStdString();
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT length(ifnull(Observacao, '')) FROM Cliente")).toLongLong(), 0);

    observacao->selectAll();
    observacao->insertPlainText(QString(MaximoTextoLivre, QLatin1Char('o')));
    c->Salvar();
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT length(Observacao) FROM Cliente")).toLongLong(), MaximoTextoLivre);
}

// The status strip tells the connection test's word ("Conectado") only
// while the database can be reached: the server stopped (a service whose
// server does not answer) or the shop's file away, it says "Desconectado",
// at the strip's next look and when asked at once; back, "Conectado" again.
TEST_F(ServidorNaMao, FaixaNaoDizConectadoComOBancoFora)
{
    BarraStatus* barra = SeCarregada<BarraStatus>();
    ASSERT_TRUE(barra);
    const QString conectado = barra->Botao[BarraStatus::Botoes::Local]->text();
    ASSERT_TRUE(conectado.contains(QStringLiteral("Conectado"))) << conectado.toStdString();
    const QByteArray servicosAntes = qgetenv("PGSERVICEFILE");
    const QString servicoAntes = ServicoBanco(), baseAntes = BaseServidorBanco();
    const QString arquivo = pasta.Arquivo(QStringLiteral("Norvat.mdb"));
    const auto cai = [&] {
        if (baseServidor.isEmpty()) {
            ASSERT_TRUE(QFile::rename(arquivo, arquivo + QStringLiteral("-fora")));
            return;
        }
        // A server stopped: nothing listens where its service points.
        pasta.Escreve(QStringLiteral("parado.conf"),
                      QByteArrayLiteral("[parado]\nhost=") + QFile::encodeName(pasta.Arquivo(QStringLiteral("sem-servidor")))
                          + "\nport=5499\nuser=ninguem\n");
        qputenv("PGSERVICEFILE", QFile::encodeName(pasta.Arquivo(QStringLiteral("parado.conf"))));
        DefineServidorBanco(QStringLiteral("parado"));
    };
    const auto volta = [&] {
        if (baseServidor.isEmpty()) {
            ASSERT_TRUE(QFile::rename(arquivo + QStringLiteral("-fora"), arquivo));
            return;
        }
        qputenv("PGSERVICEFILE", servicosAntes);
        DefineServidorBanco(servicoAntes, baseAntes);
    };
    // The strip's own turn looks in another thread and shows it at the next
    // (a look the strip began before, still waiting for its answer, ended
    // first: a turn while it waits starts none).
    QThreadPool::globalInstance()->waitForDone();
    cai();
    barra->VigiaConexao_Timer();
    QThreadPool::globalInstance()->waitForDone();
    barra->VigiaConexao_Timer();
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_FALSE(barra->Conectado());
    const QString fora = barra->Botao[BarraStatus::Botoes::Local]->text();
    EXPECT_FALSE(fora.contains(QStringLiteral("Conectado"))) << fora.toStdString();
    EXPECT_TRUE(fora.contains(TextoDesconectado)) << fora.toStdString();
    EXPECT_EQ(fora, QString(conectado).replace(sessao.empresa.TesteOk, TextoDesconectado));
    volta();
    barra->ConfereConexao();
    EXPECT_EQ(barra->Botao[BarraStatus::Botoes::Local]->text(), conectado);
    // Asked at once, the same.
    cai();
    barra->ConfereConexao();
    EXPECT_TRUE(barra->Botao[BarraStatus::Botoes::Local]->text().contains(TextoDesconectado));
    volta();
    barra->ConfereConexao();
    EXPECT_EQ(barra->Botao[BarraStatus::Botoes::Local]->text(), conectado);
}

// "Testar conexão" with a workstation path where there is no database: the
// test says why, and the program goes on with the database it had (its
// folder, the status strip, no database-missing window); the next save
// works. The settings keep the place tried, as the window saved them.
TEST_F(ServidorNaMao, TesteDeConexaoQueFalhaMantemOBancoEmUso)
{
    if (!baseServidor.isEmpty())
        GTEST_SKIP() << "a workstation's folder of the shared file; on a server the connection service names the database";
    PastaTeste vazia;
    ASSERT_TRUE(Acoes::Executa(Acoes::AbreConfiguracao));
    auto* j = SeCarregada<admin::ConfiguraSistema>();
    ASSERT_TRUE(j);
    BarraStatus* barra = SeCarregada<BarraStatus>();
    ASSERT_TRUE(barra);
    const QString faixa = barra->Botao[BarraStatus::Botoes::Local]->text();
    const QString pastaBanco = sessao.local.caminhoBanco;
    j->Option1[admin::ConfiguraSistema::Estacoes::EstacaoTrabalho]->click();
    j->Text3->setText(vazia.Caminho());
    const size_t antes = servicos.mensagens.size();
    j->GravaETestaConexao();
    const QStringList textos = TextosDesde(antes);
    ASSERT_EQ(textos.size(), 1) << textos.join(" | ").toStdString();
    EXPECT_TRUE(textos[0].contains(QStringLiteral("Norvat.mdb não foi encontrado"))) << textos[0].toStdString();
    EXPECT_EQ(sessao.local.caminhoBanco, pastaBanco);
    EXPECT_EQ(sessao.local.conectado, std::optional<bool>(true));
    EXPECT_EQ(barra->Botao[BarraStatus::Botoes::Local]->text(), faixa);
    EXPECT_FALSE(Carregada<MensagenBd>());
    EXPECT_FALSE(Carregada<Reconecta>());
    EXPECT_TRUE(Carregada<Principal>());
    EXPECT_EQ(LeIni(QStringLiteral("Local"), QStringLiteral("Caminho"), ArquivoIni()), vazia.Caminho());
    Cliente* c = ClienteGravado();
    ASSERT_TRUE(c);
}

// The database-missing window's "Servidor." choice brings the running
// program back to the database in its own folder: the connection works
// again, with no restart.
TEST_F(ServidorNaMao, ReconexaoPeloServidorVoltaAoBancoDaPasta)
{
    if (!baseServidor.isEmpty())
        GTEST_SKIP() << "the folder of the shared file; on a server the connection service names the database";
    PastaTeste vazia;
    sessao.local.caminhoBanco = vazia.Caminho();
    EXPECT_FALSE(ConectaModulo1(sessao));
    Reconecta* r = SeCarregada<Reconecta>();
    ASSERT_TRUE(r);
    EXPECT_EQ(barraTexto(), QStringLiteral("Banco de dados não encontrado está desconectado."));
    r->OptOpcao_Click(Reconecta::Opcoes::OpcaoServidor);
    EXPECT_EQ(r->TxtCaminho->text(), QDir::cleanPath(pasta.Caminho())); // this system's path, no "\\computer\share"
    r->ConectaCancela(); // stops the countdown
    r->ConectaCancela(); // "Conecta"
    Apaga();
    EXPECT_EQ(QDir::cleanPath(sessao.local.caminhoBanco), QDir::cleanPath(pasta.Caminho()));
    EXPECT_TRUE(ConectaModulo1(sessao));
    EXPECT_EQ(sessao.local.conectado, std::optional<bool>(true));
    DisconectaModulo1();
    // The notice's ten seconds run out: the program has its database, so
    // the reconnect window does not come back.
    if (MensagenBd* m = SeCarregada<MensagenBd>())
        m->Timerad_Timer();
    Apaga();
    EXPECT_FALSE(Carregada<Reconecta>());
    EXPECT_FALSE(Carregada<MensagenBd>());
    EXPECT_TRUE(ClienteGravado());
}

// The database lost under a logged-in desk and back: the notice closes the
// board of pending devices ("Aparelho") and shows the reconnect window; once
// the database answers, the reconnect window's countdown takes the program
// back with the board open again, the status strip showing where the
// database is (not "not found"), and the notice's ten seconds bring the
// reconnect window back no more.
TEST_F(ServidorNaMao, ReconexaoReabreOQuadroDeAparelhosEAFaixa)
{
    ASSERT_TRUE(Carregada<Pendencia>());
    const QString faixa = barraTexto();
    QuedaBanco queda(pasta.Caminho(), baseServidor);
    queda.Cai();
    EXPECT_FALSE(ConectaModulo1(sessao));
    ASSERT_TRUE(Carregada<MensagenBd>());
    EXPECT_FALSE(Carregada<Pendencia>());
    Reconecta* r = SeCarregada<Reconecta>();
    ASSERT_TRUE(r);
    queda.Volta();
    AcordaConexao(banco);
    for (int i = 0; i <= 11 && Carregada<Reconecta>(); ++i)
        r->Contatempo_Timer();
    Apaga();
    if (MensagenBd* m = SeCarregada<MensagenBd>())
        m->Timerad_Timer();
    Apaga();
    EXPECT_FALSE(Carregada<Reconecta>());
    EXPECT_TRUE(Carregada<Pendencia>());
    EXPECT_EQ(barraTexto(), faixa);
    EXPECT_TRUE(ClienteGravado());
}

// The shop's file swapped, while the program runs, for a file that is no
// database (a text saved under its name): the save and a window that opens
// say the file is no database of the system, as the start says, not that
// it was not found on the network; no reconnect window, no lost save told
// done.
TEST_F(ServidorNaMao, ArquivoTrocadoPorOutroComOProgramaAbertoEDitoComoTal)
{
    if (!baseServidor.isEmpty())
        GTEST_SKIP() << "the shared file's; a server has no file to swap";
    Cliente* c = ClienteGravado();
    ASSERT_TRUE(c);
    const QString arquivo = pasta.Arquivo(QStringLiteral("Norvat.mdb"));
    pasta.Escreve(QStringLiteral("lista.txt"), QByteArrayLiteral("Lista de clientes da loja\nJOAO 9999-1234\n"));
    ASSERT_TRUE(::rename(QFile::encodeName(pasta.Arquivo(QStringLiteral("lista.txt"))).constData(),
                         QFile::encodeName(arquivo).constData())
                == 0);
    const QString naoBanco = QStringLiteral("O arquivo %1 não é um banco de dados do sistema").arg(arquivo);
    Digita(c->Text1[Cliente::Caixas::Endereco], QStringLiteral("RUA NOVA"));
    size_t antes = servicos.mensagens.size();
    c->Salvar();
    QStringList textos = TextosDesde(antes);
    ASSERT_EQ(textos.size(), 1) << textos.join(" | ").toStdString();
    EXPECT_TRUE(textos[0].contains(naoBanco)) << textos[0].toStdString();
    EXPECT_FALSE(textos[0].contains(QStringLiteral("Registro Salvo")));

    antes = servicos.mensagens.size();
    EXPECT_FALSE(ConectaModulo1(sessao));
    QCoreApplication::processEvents();
    textos = TextosDesde(antes);
    ASSERT_EQ(textos.size(), 1) << textos.join(" | ").toStdString();
    EXPECT_TRUE(textos[0].startsWith(naoBanco)) << textos[0].toStdString();
    EXPECT_FALSE(textos[0].contains(QStringLiteral("não foi encontrado")));
    EXPECT_FALSE(Carregada<MensagenBd>());
    EXPECT_FALSE(Carregada<Reconecta>());
    EXPECT_TRUE(Carregada<Principal>());
}

// The database cannot be reached when a window opens: the notice and the
// reconnection window give the shared file's advice on the file, and the
// server's reason and advice on a server (no backup to restore, no folder).
TEST_F(ServidorNaMao, AvisoDeBancoAusenteDizOQueFazer)
{
    QuedaBanco queda(pasta.Caminho(), baseServidor);
    queda.Cai();
    EXPECT_FALSE(ConectaModulo1(sessao));
    MensagenBd* m = SeCarregada<MensagenBd>();
    ASSERT_TRUE(m);
    Reconecta* r = SeCarregada<Reconecta>();
    ASSERT_TRUE(r);
    if (baseServidor.isEmpty()) {
        EXPECT_TRUE(m->Label1->text().startsWith(QStringLiteral("O Banco de Dados não foi encontrado use a função restaura")));
        EXPECT_EQ(r->Etiqueta->text(), QStringLiteral("Caminho do banco de dados."));
    } else {
        EXPECT_EQ(m->Label1->text(), TextoServidorFora(UltimoErroConexao(), ServicoBanco()));
        EXPECT_TRUE(m->Label1->text().startsWith(QStringLiteral("Não foi possível conectar ao servidor de banco de "
                                                                "dados: o banco de dados não está aceitando conexões")))
            << m->Label1->text().toStdString();
        EXPECT_FALSE(m->Label1->text().contains(QStringLiteral("restaura")));
        EXPECT_FALSE(m->Label1->text().contains(QStringLiteral("compartilhada")));
        EXPECT_TRUE(SemIngles(m->Label1->text())) << m->Label1->text().toStdString();
        EXPECT_EQ(r->Etiqueta->text(), QStringLiteral("Servidor de banco de dados (serviço de conexão do pg_service.conf)."));
        EXPECT_EQ(r->TxtCaminho->text(), ServicoBanco());
        EXPECT_TRUE(r->TxtCaminho->isReadOnly());
    }
    queda.Volta();
}

// Where the database lies, in the status strip and in the settings window:
// a folder of this machine, or the server.
TEST_F(ServidorNaMao, LocalDoBancoNaBarraENasConfiguracoes)
{
    BarraStatus* barra = SeCarregada<BarraStatus>();
    ASSERT_TRUE(barra);
    const QString local = baseServidor.isEmpty() ? QStringLiteral("disco local (")
                                                 : QStringLiteral("servidor PostgreSQL (serviço %1)").arg(ServicoBanco());
    EXPECT_TRUE(barra->LocalDoBanco->text().startsWith(QStringLiteral("Banco: ") + local))
        << barra->LocalDoBanco->text().toStdString();
    ASSERT_TRUE(Acoes::Executa(Acoes::AbreConfiguracao));
    auto* j = SeCarregada<admin::ConfiguraSistema>();
    ASSERT_TRUE(j);
    EXPECT_TRUE(j->LocalDoBanco->text().startsWith(QStringLiteral("Banco de dados: ") + local))
        << j->LocalDoBanco->text().toStdString();
}

namespace {

// A shop whose folder another machine (OFICINA) uses through a FUSE share
// since a minute before this desk starts.
class OutraMaquinaNaPasta : public LojaNorvat {
protected:
    QString recusa;
    QString registroOficina;
    void SetUp() override
    {
        PreparaLoja();
        if (!baseServidor.isEmpty())
            GTEST_SKIP() << "the desks of the shared file; a server keeps its own locks";
        servicos.agora = QDateTime(QDate(2026, 12, 14), QTime(9, 0));
        Estacao oficina;
        oficina.maquina = QStringLiteral("OFICINA");
        oficina.montagem = QStringLiteral("2a");
        oficina.tipo = QStringLiteral("fuse.sshfs");
        oficina.seguro = false;
        oficina.processo = 1;
        oficina.inicio = servicos.agora.toMSecsSinceEpoch() - 60000;
        oficina.batida = servicos.agora.toMSecsSinceEpoch() - 5000;
        ASSERT_TRUE(QDir(pasta.Caminho()).mkpath(QStringLiteral("Estacoes")));
        registroOficina = pasta.Arquivo(QStringLiteral("Estacoes/OFICINA-2a-1.estacao"));
        pasta.Escreve(QStringLiteral("Estacoes/OFICINA-2a-1.estacao"), RegistroEstacoes::Texto(oficina));
        SituacaoEstacoes s;
        s.outras = QStringList{QStringLiteral("OFICINA")};
        s.tipo = oficina.tipo;
        recusa = TextoEscritaRecusada(s);
        EntraNoNorvatComoAdmin(sessao);
    }
    void TearDown() override
    {
        EncerraEstacao();
        LojaNorvat::TearDown();
    }
};

} // namespace

// This desk came second to a folder whose locks do not reach the other
// machine: it says so at once, and every save is refused with that reason,
// nothing written; once the other machine is gone, the same save is done.
TEST_F(OutraMaquinaNaPasta, SegundaMaquinaNaoGrava)
{
    ASSERT_FALSE(servicos.mensagens.empty());
    EXPECT_EQ(servicos.mensagens.front().texto, recusa);
    EXPECT_EQ(servicos.mensagens.front().titulo, QStringLiteral("Banco de dados"));
    servicos.mensagens.clear();

    ASSERT_TRUE(Acoes::Executa(Acoes::NovoCliente));
    Cliente* c = SeCarregada<Cliente>();
    ASSERT_TRUE(c);
    Tecla(c->Text1[Cliente::Caixas::Nome], QStringLiteral("MARIA"));
    c->Salvar();
    const QStringList textos = TextosDesde(0);
    ASSERT_EQ(textos.size(), 1) << textos.join(" | ").toStdString();
    EXPECT_TRUE(textos[0].contains(recusa)) << textos[0].toStdString();
    EXPECT_EQ(Conta(QStringLiteral("Cliente")), 0);

    // The other machine closes: at the next heartbeat this desk writes.
    ASSERT_TRUE(QFile::remove(registroOficina));
    BateEstacao();
    const size_t antes = servicos.mensagens.size();
    c->Salvar();
    EXPECT_EQ(Conta(QStringLiteral("Cliente")), 1) << TextosDesde(antes).join(" | ").toStdString();
}

// This desk came first; another machine comes later on a share the program
// cannot identify: this desk is told truthfully whether that one writes
// too (its owner accepted the risk) or not, and keeps writing.
namespace {

class PrimeiraMesaNaPasta : public LojaNorvat {
protected:
    void TearDown() override
    {
        EncerraEstacao();
        LojaNorvat::TearDown();
    }
};

} // namespace

TEST_F(PrimeiraMesaNaPasta, SabeSeAOutraGrava)
{
    PreparaLoja();
    if (!baseServidor.isEmpty())
        GTEST_SKIP() << "the desks of the shared file; a server keeps its own locks";
    EntraNoNorvatComoAdmin(sessao);
    for (const bool outraGrava : {false, true}) {
        servicos.mensagens.clear();
        Estacao oficina;
        oficina.maquina = QStringLiteral("OFICINA");
        oficina.idMaquina = QStringLiteral("id-oficina");
        oficina.idBoot = QStringLiteral("boot-oficina");
        oficina.montagem = QStringLiteral("2a");
        oficina.tipo = QStringLiteral("davfs");
        oficina.seguro = false;
        oficina.processo = 1;
        oficina.chegada = 1000;
        oficina.riscoAceito = outraGrava;
        oficina.grava = outraGrava;
        oficina.contador = outraGrava ? 2 : 1;
        ASSERT_TRUE(QDir(pasta.Caminho()).mkpath(QStringLiteral("Estacoes")));
        pasta.Escreve(QStringLiteral("Estacoes/OFICINA.estacao"), RegistroEstacoes::Texto(oficina));
        BateEstacao();
        ASSERT_EQ(servicos.mensagens.size(), 1u) << outraGrava;
        const QString texto = servicos.mensagens.front().texto;
        EXPECT_EQ(servicos.mensagens.front().titulo, QStringLiteral("Banco de dados"));
        if (outraGrava) {
            EXPECT_TRUE(texto.startsWith(
                QStringLiteral("O computador OFICINA também abriu o banco de dados e também grava nele")))
                << texto.toStdString();
            EXPECT_FALSE(texto.contains(QStringLiteral("continua gravando")));
        } else {
            EXPECT_TRUE(texto.contains(QStringLiteral("Este computador continua gravando; o outro não grava")))
                << texto.toStdString();
        }
        EXPECT_TRUE(EscritaRecusada().isEmpty());
    }
}

// Each desk that comes later is told of, whatever its name: one that came
// and left earlier and comes again, and another machine named alike.
TEST_F(PrimeiraMesaNaPasta, CadaChegadaEAvisada)
{
    PreparaLoja();
    if (!baseServidor.isEmpty())
        GTEST_SKIP() << "the desks of the shared file; a server keeps its own locks";
    EntraNoNorvatComoAdmin(sessao);
    ASSERT_TRUE(QDir(pasta.Caminho()).mkpath(QStringLiteral("Estacoes")));
    const auto chega = [this](const char* id, qint64 contador) {
        Estacao oficina;
        oficina.maquina = QStringLiteral("OFICINA");
        oficina.idMaquina = QString::fromLatin1(id);
        oficina.idBoot = QStringLiteral("boot-") + oficina.idMaquina;
        oficina.montagem = QStringLiteral("2a");
        oficina.tipo = QStringLiteral("davfs");
        oficina.seguro = false;
        oficina.processo = 1;
        oficina.chegada = 1000;
        oficina.contador = contador;
        pasta.Escreve(QStringLiteral("Estacoes/%1.estacao").arg(QString::fromLatin1(id)), RegistroEstacoes::Texto(oficina));
    };
    const auto avisos = [this] {
        int n = 0;
        for (const MensagemMostrada& m : servicos.mensagens)
            n += m.texto.startsWith(QStringLiteral("O computador OFICINA também abriu o banco de dados")) ? 1 : 0;
        return n;
    };
    servicos.mensagens.clear();
    chega("id-oficina", 1);
    BateEstacao();
    EXPECT_EQ(avisos(), 1);
    BateEstacao();
    EXPECT_EQ(avisos(), 1) << "told once while it stays";
    // It leaves (closed), and comes again.
    ASSERT_TRUE(QFile::remove(pasta.Arquivo(QStringLiteral("Estacoes/id-oficina.estacao"))));
    BateEstacao();
    chega("id-oficina", 5);
    BateEstacao();
    EXPECT_EQ(avisos(), 2) << "came again";
    // Another machine of the same name comes too.
    chega("id-outra-oficina", 1);
    BateEstacao();
    EXPECT_EQ(avisos(), 3) << "another desk named alike";
}

} // namespace apps
