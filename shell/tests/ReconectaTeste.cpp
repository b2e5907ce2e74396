/*
 * Tests the way back from a lost database connection: the notice, the countdown window, the choice
 * between server and workstation, and the repair of the database file. A fixture gives every test
 * its own folder as program folder and replaces window commands with recorders, so a test reads
 * what would have opened from a list of names. Timer handlers are called directly instead of
 * waiting for the clock. Commands, loaded windows and the program folder are reached through
 * global functions, so set-up and tear-down reset them. The repair tests compare bytes, row
 * counts, permissions and folder listings before and after.
 */
#include "shell/Acoes.h"
#include "shell/Conectar.h"
#include "shell/MensagenBd.h"
#include "shell/Principal.h"
#include "shell/Reconecta.h"
#include "shell/ReparaBanco.h"
#include "nucleo/Sessao.h"
#include "nucleo/Ini.h"
#include "platform/Janelas.h"
#include "platform/testes/PastaTeste.h"
#include "platform/testes/ServicosTeste.h"
#include "schema/BancoNovo.h"
#include "schema/testes/BancoLoja.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>
#include <atomic>
#include <memory>
#include <QFocusEvent>
#include <QLockFile>
#include <sys/stat.h>
#include <gtest/gtest.h>
#include "shell/EspacoNomes.h"

namespace shell {

namespace {


// Deletions asked for with deleteLater wait for an event loop, and these tests call handlers
// without one. Sending the events by hand, with nullptr for every receiver, is what lets a closed
// window stop counting as loaded.
void Descarte()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Compared letter by letter, so the space before the line break and the punctuation count too.
const QString Estacao = QStringLiteral("Este computador está definido como estação de trabalho, \n"
                                       "está função só é acessível do Servidor(computador principal)");

struct ReconectaTeste : ::testing::Test {
    Sessao sessao;
    PastaTeste pasta;
    ServicosTeste servicos;
    // Names of the recorded commands in the order they ran; tests compare the whole list, so an
    // extra call or a changed order fails.
    QStringList executados;

    void SetUp() override
    {
        ZeraSessao(sessao);
        DefinePastaPrograma(pasta.Caminho());
        // Cleared before registering, so that a test starts with the recorders below and no
        // command left by another.
        Acoes::Limpa();
        for (const auto c : {Acoes::FechaPendencia, Acoes::FechaLogin, Acoes::FuncaoInicioBarra,
                             Acoes::MostraTelaInicial, Acoes::AbreRestauracao, Acoes::VerificaVersao,
                             Acoes::MostraMenuLateral})
            Acoes::Registra(c, [this, c] { executados << c.Nome(); });
    }
    // Runs before the members are destroyed, so windows go while the session and the services they
    // may use still exist. The deferred deletions must be delivered before the rest is reset. The
    // commands capture the fixture's address and may not outlive it.
    void TearDown() override
    {
        Janelas::DescarregaTodas();
        Descarte();
        DefineAoFalharConexao(nullptr);
        Acoes::Limpa();
        DefinePastaPrograma({});
        ZeraSessao(sessao);
    }
    // A failed ASSERT here leaves only this helper; the calling test is marked as failed but goes
    // on.
    void CriaBanco()
    {
        ASSERT_TRUE(CopiaBancoModelo(ModeloBancoNovo(), pasta.Arquivo("Norvat.mdb")));
    }
    // Files only, sorted by name. Comparing the full list also catches a journal, lock or work
    // file that a repair leaves behind.
    QStringList Arquivos() const { return QDir(pasta.Caminho()).entryList(QDir::Files, QDir::Name); }
    // Row counts of every table.
    QMap<QString, qint64> Contagens(const QString& arquivo)
    {
        QMap<QString, qint64> r;
        Banco b;
        EXPECT_TRUE(b.AbreArquivo(arquivo));
        // Tables that SQLite keeps for itself, such as sqlite_sequence, are left out because their
        // rows are not the shop's data.
        QSqlQuery q = b.Executa("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'");
        // The names are read to the end first, so no count runs while this query is still being
        // stepped through.
        QStringList tabelas;
        while (q.next())
            tabelas << q.value(0).toString();
        // A table name cannot be a bound parameter, so it goes into the text through Banco::Nome.
        for (const QString& t : tabelas)
            r[t] = b.Valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(Banco::Nome(t))).toLongLong();
        return r;
    }
};

TEST_F(ReconectaTeste, ConexaoFalhaMostraAvisoEReconexao)
{
    RegistraComandosPrincipal(sessao);
    // Registered again after RegistraComandosPrincipal, so that these two still land in executados
    // while the other commands are the program's own.
    for (const auto c : {Acoes::FechaPendencia, Acoes::FechaLogin})
        Acoes::Registra(c, [this, c] { executados << c.Nome(); });
    sessao.local.caminhoBanco = pasta.Caminho(); // no database there
    EXPECT_FALSE(ConectaModulo2(sessao));
    // The optional has to hold false: an empty one, meaning no result yet, would not compare
    // equal.
    EXPECT_EQ(sessao.local.conectado, std::optional<bool>(false));
    ASSERT_TRUE(Carregada<MensagenBd>());
    MensagenBd* m = Janela<MensagenBd>(sessao);
    EXPECT_EQ(m->windowTitle(), "Atenção,Banco de dados não localizado...");
    EXPECT_EQ(m->Timerad->interval(), 10000);
    EXPECT_TRUE(m->Timerad->isActive());
    EXPECT_TRUE(Carregada<Reconecta>());
    EXPECT_EQ(executados, (QStringList{"FechaPendencia", "FechaLogin"}));
    // A second failure brings the same notice forward.
    ConexaoJanela janela;
    EXPECT_FALSE(janela.Conecta(sessao));
    // Comparing pointers proves that the window was reused; a second notice with the same title
    // would fail. The closing commands do not run again either, so the list stays at two.
    EXPECT_EQ(Janela<MensagenBd>(sessao), m);
    EXPECT_EQ(executados.size(), 2);

    // Ten seconds later the notice goes and the reconnection window comes again.
    Reconecta* r = Janela<Reconecta>(sessao);
    // Closed first, so that finding the window loaded after the timer proves it was opened anew,
    // with its counter back at 10.
    r->Fecha();
    Descarte();
    m->Timerad_Timer();
    Descarte();
    EXPECT_FALSE(Carregada<MensagenBd>());
    ASSERT_TRUE(Carregada<Reconecta>());
    EXPECT_EQ(Janela<Reconecta>(sessao)->Contador, 10);
}

TEST_F(ReconectaTeste, ContagemRegressivaAntesDoLogin)
{
    Reconecta* r = Reconecta::Exibe(sessao);
    EXPECT_EQ(r->windowTitle(), "Reconectando ao banco de dados");
    EXPECT_EQ(r->Contatempo->interval(), 1300);
    EXPECT_TRUE(r->Contatempo->isActive());
    EXPECT_FALSE(r->Botao[Reconecta::Botoes::Restaurar]->isEnabled());
    EXPECT_FALSE(r->Botao[Reconecta::Botoes::Reparar]->isEnabled());
    QStringList legendas;
    // The caption shows the counter before it is lowered: the first tick writes "Cancela 10" and
    // leaves 9, the tenth writes "Cancela 1" and leaves 0. Only the eleventh tick, which finds 0,
    // tries to connect.
    for (int i = 0; i < 10; ++i) {
        r->Contatempo_Timer();
        legendas << r->Botao[Reconecta::Botoes::Conectar]->text();
    }
    EXPECT_EQ(legendas, (QStringList{"Cancela 10", "Cancela 9", "Cancela 8", "Cancela 7", "Cancela 6", "Cancela 5",
                                     "Cancela 4", "Cancela 3", "Cancela 2", "Cancela 1"}));
    EXPECT_TRUE(executados.isEmpty());
    r->Contatempo_Timer();
    EXPECT_EQ(r->Botao[Reconecta::Botoes::Conectar]->text(), "Conecta");
    // Nobody logged in yet: back to the start-up window, never the main window.
    EXPECT_EQ(executados, (QStringList{"MostraTelaInicial", "FuncaoInicioBarra"}));
    EXPECT_FALSE(Carregada<Principal>());
    // The window asks for its own deletion inside the tick, so it is gone only after the deferred
    // events are sent.
    Descarte();
    EXPECT_FALSE(Carregada<Reconecta>());
}

TEST_F(ReconectaTeste, ContagemRegressivaRecarregaPrincipal)
{
    CriaBanco();
    sessao.local.caminhoBanco = pasta.Caminho();
    // With the main window already loaded, a successful reconnection returns to it instead of the
    // start-up window. It is disabled here so that the test can see it being enabled again.
    Principal* p = Janela<Principal>(sessao);
    p->setEnabled(false);
    Reconecta* r = Reconecta::Exibe(sessao);
    // Skips the ten captions: a tick that finds 0 goes straight to connecting.
    r->Contador = 0;
    r->Contatempo_Timer();
    EXPECT_TRUE(p->isEnabled());
    EXPECT_EQ(executados, (QStringList{"VerificaVersao", "MostraMenuLateral", "FuncaoInicioBarra"}));
    EXPECT_EQ(sessao.empresa.TesteOk, "Conectado");
}

TEST_F(ReconectaTeste, ServidorParaEGravaConfiguracao)
{
    // The ini keys must be in place before Exibe, since the window takes its options and path from
    // them when it opens.
    GravaIni("Local", "Servidor", "True", ArquivoIni());
    GravaIni("Local", "Estacao", "False", ArquivoIni());
    Reconecta* r = Reconecta::Exibe(sessao);
    EXPECT_TRUE(r->OptOpcao[Reconecta::Opcoes::OpcaoServidor]->isChecked());
    EXPECT_EQ(r->TxtCaminho->text(), QDir::cleanPath(pasta.Caminho()));
    EXPECT_EQ(sessao.local.computador, NomeDoComputador());
    // Two ticks take the counter from 10 to 8, and cancelling keeps it there. The same button has
    // two roles: it cancels while the countdown runs and connects once it is stopped, which is why
    // ConectaCancela is called twice in this test.
    r->Contatempo_Timer();
    r->Contatempo_Timer();
    r->ConectaCancela();
    EXPECT_EQ(r->Botao[Reconecta::Botoes::Conectar]->text(), "Conecta");
    EXPECT_FALSE(r->Contatempo->isActive());
    EXPECT_TRUE(r->Botao[Reconecta::Botoes::Restaurar]->isEnabled());
    EXPECT_TRUE(r->Botao[Reconecta::Botoes::Reparar]->isEnabled());
    EXPECT_EQ(r->Contador, 8);
    r->Restaura();
    EXPECT_EQ(executados, QStringList{"AbreRestauracao"});
    // "Conecta": the keys are written (the server's path is the program folder) and the chain retried.
    GravaIni("Local", "Caminho", "velho", ArquivoIni());
    // The old path was put in the ini just before, so finding the program folder there afterwards
    // proves the key was written. The two start-up commands come in the opposite order to the one
    // the countdown gives.
    r->ConectaCancela();
    EXPECT_EQ(LeIni("Local", "Servidor", ArquivoIni()), "True");
    EXPECT_EQ(LeIni("Local", "Estacao", ArquivoIni()), "False");
    EXPECT_EQ(LeIni("Local", "Caminho", ArquivoIni()), pasta.Caminho());
    EXPECT_EQ(executados, (QStringList{"AbreRestauracao", "FuncaoInicioBarra", "MostraTelaInicial"}));
    Descarte();
    EXPECT_FALSE(Carregada<Reconecta>());
    EXPECT_EQ(sessao.local.caminhoBanco, pasta.Caminho()); // the running program goes to the place chosen
}

TEST_F(ReconectaTeste, EstacaoDeTrabalho)
{
    GravaIni("Local", "Servidor", "False", ArquivoIni());
    GravaIni("Local", "Estacao", "True", ArquivoIni());
    GravaIni("Local", "Caminho", "/mnt/servidor/Norvat", ArquivoIni());
    Reconecta* r = Reconecta::Exibe(sessao);
    EXPECT_TRUE(r->OptOpcao[Reconecta::Opcoes::OpcaoEstacao]->isChecked());
    EXPECT_EQ(r->TxtCaminho->text(), "/mnt/servidor/Norvat");
    // Pressed before the first tick, the button still cancels; the empty executados further down
    // shows that no recorded command ran.
    r->ConectaCancela();
    // Neither restore nor repair on a workstation.
    r->Restaura();
    r->Repara();
    // One refusal from each call, so neither button reaches its work on a workstation.
    EXPECT_EQ(servicos.Textos(), (QStringList{Estacao, Estacao}));
    EXPECT_EQ(servicos.mensagens[0].icone, Icone::Informacao);
    EXPECT_TRUE(executados.isEmpty());

    // Choosing the server shows this computer's share; the workstation option
    // reached from the keyboard asks for the server's name.
    r->OptOpcao_Click(Reconecta::Opcoes::OpcaoServidor);
    EXPECT_EQ(r->TxtCaminho->text(), QDir::cleanPath(pasta.Caminho()));
    // The server option is checked on purpose: the focus event alone must then move the choice to
    // the workstation.
    r->OptOpcao[Reconecta::Opcoes::OpcaoServidor]->setChecked(true);
    servicos.mensagens.clear();
    // Tab as the reason stands for arriving by keyboard. sendEvent delivers at once, so the window
    // need not be active on the screen.
    QFocusEvent foco(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(r->OptOpcao[Reconecta::Opcoes::OpcaoEstacao], &foco);
    ASSERT_EQ(servicos.Textos(), QStringList{"Digite o nome do computador servidor"});
    EXPECT_EQ(servicos.mensagens[0].titulo, "Reconexão do banco de dados.");
    EXPECT_TRUE(r->OptOpcao[Reconecta::Opcoes::OpcaoEstacao]->isChecked());
    // The suggested path holds a placeholder where the server's name goes; the user is expected to
    // type over it, as the next step does.
    EXPECT_EQ(r->TxtCaminho->text(), "/mnt/NomeServidor/Norvat");

    r->TxtCaminho->setText("/mnt/outro/Norvat");
    r->ConectaCancela();
    EXPECT_EQ(LeIni("Local", "Servidor", ArquivoIni()), "False");
    EXPECT_EQ(LeIni("Local", "Estacao", ArquivoIni()), "True");
    EXPECT_EQ(LeIni("Local", "Caminho", ArquivoIni()), "/mnt/outro/Norvat");
}

// Pages nobody uses any more: integrity_check reports them, a copy drops them.
void Danifica(const QString& pasta)
{
    // The connection closes at the end of this function, so the damage is in the file before a
    // repair or a byte comparison looks at it.
    Banco b;
    ASSERT_TRUE(b.Abre(pasta));
    // The index gets pages of its own. Removing its row from sqlite_master leaves those pages
    // allocated but reachable from nowhere, while the rows of OrdemServico stay whole. That is why
    // a copy can still save everything.
    b.ExecutaProprio("CREATE INDEX ix_dano ON OrdemServico (NomeCliente)");
    // SQLite refuses to change sqlite_master unless this is on; it is switched off again right
    // after the one deletion.
    b.Executa("PRAGMA writable_schema = ON");
    b.Altera("DELETE FROM sqlite_master WHERE name = 'ix_dano'");
    b.Executa("PRAGMA writable_schema = OFF");
}

// The mask drops the file type and keeps the permission, setuid, setgid and sticky bits. The
// struct starts zeroed, so a file that cannot be read gives 0 and fails a comparison with a real
// mode.
mode_t Modo(const QString& arquivo)
{
    struct stat s {};
    ::stat(QFile::encodeName(arquivo).constData(), &s);
    return s.st_mode & 07777;
}

TEST_F(ReconectaTeste, ReparoNoLugarGuardaTodasAsLinhas)
{
    CriaBanco();
    {
        // The inner block closes this connection before the repair, which has to find the file
        // free.
        Banco b;
        ASSERT_TRUE(b.Abre(pasta.Caminho()));
        Transacao t(b);
        for (int i = 0; i < 3000; ++i)
            b.Altera("INSERT INTO OrdemServico (CodOs, NomeCliente, Sintoma) VALUES (?, ?, ?)",
                      {i, QStringLiteral("CLIENTE %1").arg(i), QString(200, QLatin1Char('x'))});
        t.Confirma();
        // Codes run from 0 to 2999, so 1000 multiples of 3 go and 2000 rows stay. SQLite keeps the
        // freed pages in the file, which gives the compaction something to shrink.
        b.Altera("DELETE FROM OrdemServico WHERE CodOs % 3 = 0");
    }
    const QString original = pasta.Arquivo("Norvat.mdb");
    ::chmod(QFile::encodeName(original).constData(), 0600);
    // Counts and size are taken after the deletion; taken earlier, they would not describe the
    // file the repair receives.
    const auto antes = Contagens(original);
    const qint64 tamanhoAntes = QFileInfo(original).size();
    EXPECT_EQ(antes.value("OrdemServico"), 2000);

    // Sound: compacted in place, no copy, nothing asked, the permissions kept.
    int perguntas = 0;
    // The callback would agree, and counts its calls: a count of 0 means a sound file is compacted
    // without asking, not that the answer was no.
    const ResultadoReparo r = CompactaBanco(pasta.Caminho(), [&] { return ++perguntas, true; });
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.danificado);
    EXPECT_EQ(perguntas, 0);
    EXPECT_TRUE(r.copiaOriginal.isEmpty());
    EXPECT_EQ(Contagens(original), antes);
    EXPECT_LT(QFileInfo(original).size(), tamanhoAntes);
    EXPECT_EQ(Arquivos(), QStringList{"Norvat.mdb"});
    EXPECT_EQ(Modo(original), mode_t(0600));
}

TEST_F(ReconectaTeste, OutraConexaoAbertaSegueGravandoDepoisDoReparo)
{
    CriaBanco();
    Banco outra; // another workstation, with a window open
    ASSERT_TRUE(outra.Abre(pasta.Caminho()));
    outra.Altera("INSERT INTO OrdemServico (CodOs, NomeCliente) VALUES (1, 'ANTES')");
    // Runs with the other connection still open; a repair that swapped the file by renaming would
    // leave that connection writing to the old one.
    ASSERT_TRUE(CompactaBanco(pasta.Caminho()).ok);
    // Its next save goes to the same, repaired file.
    EXPECT_NO_THROW(outra.Altera("INSERT INTO OrdemServico (CodOs, NomeCliente) VALUES (2, 'DEPOIS')"));
    // A new connection opens whatever file has the name now, so it shows whether both saves
    // reached the same file.
    Banco nova;
    ASSERT_TRUE(nova.Abre(pasta.Caminho()));
    // The inner query sorts first so that the names are joined in code order.
    EXPECT_EQ(nova.Valor("SELECT group_concat(NomeCliente, ',') FROM (SELECT NomeCliente FROM OrdemServico "
                         "ORDER BY CodOs) AS o")
                  .toString(),
              "ANTES,DEPOIS");
}

// A repair while another workstation saves: the saves wait for the repair
// and go on; none fails, none is lost, the file stays sound.
TEST_F(ReconectaTeste, ReparoEnquantoOutraEstacaoGrava)
{
    CriaBanco();
    {
        Banco b;
        ASSERT_TRUE(b.Abre(pasta.Caminho()));
        Transacao t(b);
        for (int i = 0; i < 2000; ++i)
            b.Altera("INSERT INTO Contato (Nome, Endereco) VALUES (?, ?)",
                      {QStringLiteral("C %1").arg(i), QString(300, QLatin1Char('e'))});
        t.Confirma();
        // Half of the 2000 contacts go, so each repair has real work to do; the 1000 left are
        // counted at the end.
        b.Altera("DELETE FROM Contato WHERE Cod % 2 = 0");
    }
    const QString caminho = pasta.Caminho();
    // Shared between the two threads, hence atomic: one side sets the stop flag, the other counts
    // its saves and failures.
    std::atomic<bool> fim = false;
    std::atomic<int> gravadas = 0, falhas = 0;
    // The station opens its own connection inside its thread, because a Qt SQL connection may only
    // be used in the thread that created it. The lambda holds references to the locals here, so
    // the thread must end before they do.
    std::unique_ptr<QThread> estacao(QThread::create([&] {
        Banco b;
        if (!b.Abre(caminho)) {
            ++falhas;
            return;
        }
        // Stops only when told to and after at least 50 saves, so quick repairs cannot leave the
        // test with almost nothing saved.
        while (!fim || gravadas < 50) {
            try {
                Transacao t(b);
                // The code is chosen and used in one transaction, so that no other writer can take
                // the same number in between.
                const qint64 n = ProximoCodigo(t, QStringLiteral("OrdemServico"), QStringLiteral("CodOs"));
                b.Altera("INSERT INTO OrdemServico (CodOs, NomeCliente) VALUES (?, 'DURANTE')", {n});
                t.Confirma();
                // Counted only after the commit, so the number can be matched against the rows in
                // the file.
                ++gravadas;
            } catch (const ErroBanco&) {
                ++falhas;
            }
            QThread::usleep(2000); // the next save a moment later
        }
    }));
    estacao->start();
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(CompactaBanco(caminho).ok) << i;
    fim = true;
    // Waiting here ends the writing before the counters are read and the rows are counted.
    estacao->wait();
    EXPECT_EQ(falhas, 0);
    Banco b;
    ASSERT_TRUE(b.Abre(caminho));
    EXPECT_EQ(b.Valor("PRAGMA integrity_check").toString(), "ok");
    // As many rows as confirmed saves means none was lost; the distinct codes in the next check
    // show that none was given twice.
    EXPECT_EQ(b.Valor("SELECT count(*) FROM OrdemServico WHERE NomeCliente = 'DURANTE'").toInt(), gravadas.load());
    EXPECT_EQ(b.Valor("SELECT count(DISTINCT CodOs) FROM OrdemServico").toInt(), gravadas.load());
    EXPECT_EQ(b.Valor("SELECT count(*) FROM Contato").toInt(), 1000);
}

TEST_F(ReconectaTeste, BancoDanificadoSoETrocadoComConfirmacao)
{
    CriaBanco();
    {
        Banco b;
        ASSERT_TRUE(b.Abre(pasta.Caminho()));
        Transacao t(b);
        for (int i = 0; i < 2000; ++i)
            b.Altera("INSERT INTO OrdemServico (CodOs, NomeCliente) VALUES (?, ?)", {i, QStringLiteral("C%1").arg(i)});
        t.Confirma();
    }
    Danifica(pasta.Caminho());
    const QString original = pasta.Arquivo("Norvat.mdb");
    ::chmod(QFile::encodeName(original).constData(), 0640);
    // Read after the damage, so the comparisons below are with the damaged file exactly as the
    // repair finds it.
    const QByteArray bytesAntes = pasta.Le("Norvat.mdb");

    // Not confirmed (the other computers still open): nothing changes.
    ResultadoReparo r = CompactaBanco(pasta.Caminho(), [] { return false; });
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.danificado);
    EXPECT_EQ(pasta.Le("Norvat.mdb"), bytesAntes);
    EXPECT_EQ(Arquivos(), QStringList{"Norvat.mdb"});

    // The copy is damaged too: refused, the original untouched.
    r = CompactaBanco(pasta.Caminho(), [] { return true; }, [](const QString& copia) {
        QFile f(copia);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The file must be longer than 32768 bytes so that the write, from byte 12288 up to 28672,
        // falls inside it and overwrites content instead of extending it. The header at the start
        // stays whole.
        ASSERT_GT(f.size(), 4096 * 8);
        f.seek(4096 * 3);
        f.write(QByteArray(4096 * 4, char(0x5A)));
    });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(pasta.Le("Norvat.mdb"), bytesAntes);
    EXPECT_EQ(Arquivos(), QStringList{"Norvat.mdb"});

    // Another computer writes while the copy is made: the copy is stale, refused.
    r = CompactaBanco(pasta.Caminho(), [] { return true; }, [this](const QString&) {
        Banco outro;
        ASSERT_TRUE(outro.Abre(pasta.Caminho()));
        outro.Altera("INSERT INTO OrdemServico (CodOs) VALUES (99999)");
    });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(Arquivos(), QStringList{"Norvat.mdb"});
    // The 2000 rows plus the one written during the copy: swapping in the stale copy would have
    // lost that last row.
    EXPECT_EQ(Contagens(original).value("OrdemServico"), 2001);

    // Confirmed: the sound copy takes the name, with the original's
    // permissions; the original is kept dated.
    const QByteArray danificado = pasta.Le("Norvat.mdb");
    r = CompactaBanco(pasta.Caminho(), [] { return true; });
    ASSERT_TRUE(r.ok);
    // The dated name is compared in full, which holds only while the program's clock stands still
    // at that moment during the test.
    EXPECT_EQ(r.copiaOriginal, pasta.Arquivo("Norvat.mdb.20261214-093000.bak"));
    EXPECT_EQ(pasta.Le("Norvat.mdb.20261214-093000.bak"), danificado);
    EXPECT_EQ(Arquivos(), (QStringList{"Norvat.mdb", "Norvat.mdb.20261214-093000.bak"}));
    EXPECT_EQ(Contagens(original).value("OrdemServico"), 2001);
    EXPECT_EQ(Modo(original), mode_t(0640));
    EXPECT_EQ(Modo(r.copiaOriginal), mode_t(0640));
    Banco b;
    ASSERT_TRUE(b.Abre(pasta.Caminho()));
    EXPECT_EQ(b.Valor("PRAGMA integrity_check").toString(), "ok");
    b.Fecha();

    // No database at all.
    QFile::remove(original);
    // Consent does not help without a file: the result is a plain refusal, not an exception.
    EXPECT_FALSE(CompactaBanco(pasta.Caminho(), [] { return true; }).ok);
}

TEST_F(ReconectaTeste, BancoNovoSoParaODonoEOGrupoDaPasta)
{
    const QString arquivo = pasta.Arquivo("Norvat.mdb");
    QString erro;
    ASSERT_TRUE(CriaBancoNovo(arquivo, "ADMIN", "admin", &erro)) << erro.toStdString();
    // Read and write for owner and group, nothing for others. With the common umask of 022 a new
    // file would lack group write, so this mode has to be set explicitly.
    EXPECT_EQ(Modo(arquivo), mode_t(0660));
    struct stat a {}, p {};
    ::stat(QFile::encodeName(arquivo).constData(), &a);
    ::stat(QFile::encodeName(pasta.Caminho()).constData(), &p);
    // Group access only helps if the file belongs to the folder's group, whatever the main group
    // of the user who created it.
    EXPECT_EQ(a.st_gid, p.st_gid);
}

TEST_F(ReconectaTeste, SobrasDeReparoMortoSaemNoInicio)
{
    CriaBanco();
    QFile sobra(pasta.Arquivo("Norvat.mdb.reparo-abc"));
    ASSERT_TRUE(sobra.open(QIODevice::WriteOnly));
    sobra.write("x");
    sobra.close();
    // A repair still running keeps its work file.
    {
        // Holding the lock plays the running repair. Leaving the block releases it and QLockFile
        // removes its file, so the second call is free to clean and the final listing shows the
        // database alone.
        QLockFile emCurso(pasta.Arquivo("Norvat.mdb.reparo.lock"));
        ASSERT_TRUE(emCurso.tryLock(0));
        RemoveSobrasReparo(pasta.Caminho());
        EXPECT_TRUE(QFileInfo::exists(sobra.fileName()));
    }
    RemoveSobrasReparo(pasta.Caminho());
    EXPECT_EQ(Arquivos(), QStringList{"Norvat.mdb"});
}

TEST_F(ReconectaTeste, BotaoRepararNoServidor)
{
    CriaBanco();
    GravaIni("Local", "Servidor", "True", ArquivoIni());
    Reconecta* r = Reconecta::Exibe(sessao);
    // One tick lowers the counter from 10 to 9, and the cancel that follows enables the repair
    // button.
    r->Contatempo_Timer();
    r->ConectaCancela();
    r->Repara();
    EXPECT_TRUE(servicos.mensagens.empty());
    EXPECT_EQ(r->Botao[Reconecta::Botoes::Reparar]->text(), "Concluido");
    EXPECT_FALSE(r->Botao[Reconecta::Botoes::Restaurar]->isEnabled());
    EXPECT_FALSE(r->Botao[Reconecta::Botoes::Reparar]->isEnabled());
    EXPECT_TRUE(r->Contatempo->isActive());
    EXPECT_EQ(r->Contador, 9); // the countdown goes on from where it stopped

    // A failed repair says so and changes nothing.
    r->Contatempo_Timer();
    EXPECT_EQ(r->Botao[Reconecta::Botoes::Conectar]->text(), "Cancela 9");
    r->ConectaCancela();
    // The successful repair left the button disabled as "Concluido"; it is put back by hand to try
    // a second time.
    r->Botao[Reconecta::Botoes::Reparar]->setText("Reparar");
    r->Botao[Reconecta::Botoes::Reparar]->setEnabled(true);
    // Without the file the repair must fail. The button then keeps its caption and stays enabled
    // for another try.
    QFile::remove(pasta.Arquivo("Norvat.mdb"));
    r->Repara();
    EXPECT_EQ(servicos.Textos(), QStringList{"Não foi possivel fazer a reparar o Banco de dados no Servidor,\n"
                                             "ele pode estar sendo usado por outro computador\n"
                                             "Feche o programa Norvat em todas as máquinas."});
    EXPECT_EQ(servicos.mensagens[0].icone, Icone::Nenhum);
    EXPECT_EQ(r->Botao[Reconecta::Botoes::Reparar]->text(), "Reparar");
    EXPECT_TRUE(r->Botao[Reconecta::Botoes::Reparar]->isEnabled());
}

TEST_F(ReconectaTeste, NoServidorPostgreSQLOReparoNaoEPrecisoENaoTocaArquivos)
{
    CriaBanco();
    GravaIni("Local", "Servidor", "True", ArquivoIni());
    const QStringList antes = Arquivos();
    const auto contagens = Contagens(pasta.Arquivo("Norvat.mdb"));
    struct stat s {};
    ASSERT_EQ(::stat(QFile::encodeName(pasta.Arquivo("Norvat.mdb")).constData(), &s), 0);
    // Nothing is reached: the service need not exist.
    const QString servico = ServicoBanco(), base = BaseServidorBanco();
    DefineServidorBanco(QStringLiteral("servico-que-nao-existe"));
    Reconecta* r = Reconecta::Exibe(sessao);
    r->Contatempo_Timer();
    r->ConectaCancela();
    r->Repara();
    DefineServidorBanco(servico, base);
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_TRUE(servicos.mensagens[0].texto.contains("não é preciso reparar nem compactar"));
    EXPECT_EQ(r->Botao[Reconecta::Botoes::Reparar]->text(), "Reparar");
    EXPECT_TRUE(r->Botao[Reconecta::Botoes::Reparar]->isEnabled());
    EXPECT_EQ(Arquivos(), antes);
    // Taken before the rows are counted, as counting opens the file. Nanoseconds are compared too,
    // since a quick rewrite could fall within the same second.
    struct stat depois {};
    ::stat(QFile::encodeName(pasta.Arquivo("Norvat.mdb")).constData(), &depois);
    EXPECT_EQ(depois.st_mtim.tv_sec, s.st_mtim.tv_sec);
    EXPECT_EQ(depois.st_mtim.tv_nsec, s.st_mtim.tv_nsec);
    EXPECT_EQ(Contagens(pasta.Arquivo("Norvat.mdb")), contagens);
}

// On a server "Reparar" shows what the server's own check found, not a
// fixed text: here a sound database, or why it could not be checked.
TEST_F(ReconectaTeste, NoServidorPostgreSQLORepararMostraAVerificacao)
{
    // The fixture works on a file: this test's shop is a database of the
    // run's server, made from the same model, that the process opens.
    if (schema::ServicoDeTeste().isEmpty())
        GTEST_SKIP() << "só no servidor";
    CriaBanco();
    const QString base = schema::BaseDeTeste(ModeloBancoNovo());
    ASSERT_FALSE(base.isEmpty());
    DefineServidorBanco(schema::ServicoDeTeste(), base);
    // Its destructor also runs when an ASSERT leaves the test early. The order matters: windows go
    // first and the server choice is reset, and only then is the database dropped, because
    // PostgreSQL refuses to drop one that still has sessions.
    struct Volta {
        QString base;
        ~Volta()
        {
            Janelas::DescarregaTodas();
            Descarte();
            DefineServidorBanco({});
            schema::ApagaBaseDeTeste(base);
        }
    } volta{base};
    GravaIni("Local", "Servidor", "True", ArquivoIni());
    GravaIni("Local", "Banco", "PostgreSQL", ArquivoIni());
    GravaIni("Local", "Servico", schema::ServicoDeTeste(), ArquivoIni());
    Reconecta* r = Reconecta::Exibe(sessao);
    r->Contatempo_Timer();
    r->ConectaCancela();
    r->Repara();
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    const QString texto = servicos.mensagens[0].texto;
    EXPECT_TRUE(texto.startsWith("O banco de dados está num servidor PostgreSQL")) << texto.toStdString();
    // Either ending is accepted, because whether the check can run depends on the server the tests
    // use.
    EXPECT_TRUE(texto.endsWith("A verificação de integridade não encontrou problemas.")
                || texto.contains("Não foi possível verificar a integridade do banco de dados"))
        << texto.toStdString();
    EXPECT_EQ(servicos.mensagens[0].icone, Icone::Informacao);
}

} // namespace

} // namespace shell
