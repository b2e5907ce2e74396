// A restore with two desks on one shop: the desk that restores is asked
// first, with the other desks that have the database open named, and told
// afterwards where the copy of the replaced database lies; a desk showing
// an order when another desk restores hears of it at its next beat, shows
// the restored order and is told who restored and where the replaced data
// went (at once on a server, whose desks listen for the notice there). A
// desk on the same computer as the one that restored is told too.
#include "apps/ProgramaNorvat.h"
#include "apps/tests/EntradaNorvat.h"
#include "apps/tests/LojaAmostra.h"
#include "admin/BackupDados.h"
#include "admin/CopiaSeguranca.h"
#include "nucleo/EstacoesBanco.h"
#include "delivery/OrdemServicoSaida.h"
#include "orders/OrdemServicoTecnico.h"
#include "shell/EstacaoLocal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSysInfo>
#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>
#include "apps/EspacoNomes.h"

namespace apps {

namespace {

const QString NomeDeB = QStringLiteral("CLIENTE GRAVADO NA OUTRA MESA");

class RestauracaoNaMao : public LojaAmostra {
protected:
    PastaTeste destino;
    OsAmostra os;
    OsAmostra entregue;

    void SetUp() override
    {
        PreparaLoja();
        LocalNoServidor(ArquivoIni()); // the program opens the test's database, on either engine
        os = Ordem(EstadoOs::Aberta);
        entregue = Ordem(EstadoOs::Entregue);
    }

    QString Arquivo() const { return pasta.Arquivo(QStringLiteral("Norvat.mdb")); }

    QString GeraUmBackup()
    {
        const QString b = destino.Arquivo(QStringLiteral("Norvat.Backup_Data_14-12-2026_Hora_0900"));
        EXPECT_TRUE(banco.NoServidor() ? admin::CopiaSeguranca::GeraBackup(banco, b)
                                       : admin::CopiaSeguranca::GeraBackup(Arquivo(), b));
        return b;
    }

    // The other desk's save of the order: the customer's name on it, and on
    // the order's parts, services and defects with it, as the order window
    // saves a corrected name.
    void GravaNaOutraMesa()
    {
        for (const OsAmostra& o : {os, entregue}) {
            Transacao t(banco);
            const QVariant codOs =
                banco.Valor(QStringLiteral("SELECT CodOs FROM OrdemServico WHERE CodOSAut = ?"), {o.codOsAut});
            const QString antes =
                banco.Valor(QStringLiteral("SELECT NomeCliente FROM OrdemServico WHERE CodOSAut = ?"), {o.codOsAut}).toString();
            banco.Altera(QStringLiteral("UPDATE OrdemServico SET NomeCliente = ? WHERE CodOSAut = ?"), {NomeDeB, o.codOsAut});
            banco.Altera(QStringLiteral("UPDATE PecasAplicadas SET NomeCliente = ? WHERE CodOs = ? AND NomeCliente = ?"),
                         {NomeDeB, codOs, antes});
            banco.Altera(QStringLiteral("UPDATE ServicoOS SET NomeOs = ? WHERE CodOS = ? AND NomeOs = ?"), {NomeDeB, codOs, antes});
            banco.Altera(QStringLiteral("UPDATE SintomaOS SET NomeOs = ? WHERE CodOS = ? AND NomeOs = ?"), {NomeDeB, codOs, antes});
            t.Confirma();
        }
    }

    QString NomeGravado()
    {
        return banco.Valor(QStringLiteral("SELECT NomeCliente FROM OrdemServico WHERE CodOSAut = ?"), {os.codOsAut})
            .toString();
    }

    // The bench shows the order; its customer's name as shown.
    QString NomeNaBancada()
    {
        auto* bancada = SeCarregada<OrdemServicoTecnico>();
        return bancada ? bancada->Label2[OrdemServicoTecnico::Rotulos::NomeCliente]->text() : QString();
    }

    // The exit window shows the delivered order; its customer's name as shown.
    QString NomeNaSaida()
    {
        auto* saida = SeCarregada<OrdemServicoSaida>();
        auto* nome = saida ? qobject_cast<QLineEdit*>(saida->Text1[OrdemServicoSaida::Caixas::Nome]) : nullptr;
        return nome ? nome->text() : QString();
    }

    void MostraNaSaida()
    {
        ASSERT_TRUE(Acoes::Envia(Acoes::MostraOsSaida,
                                 {QString::number(entregue.codOs), QString::number(entregue.codOsAut), {}}));
        Processa();
        ASSERT_TRUE(SeCarregada<OrdemServicoSaida>());
    }

    // Another desk saves an order after the backup; both open windows show
    // what it saved; the boxes shown so far are set aside.
    void OutraMesaGravaDepoisDoBackup()
    {
        GravaNaOutraMesa();
        RecarregaJanelasAbertas();
        ASSERT_EQ(NomeNaBancada(), NomeDeB);
        ASSERT_EQ(NomeNaSaida(), NomeDeB);
        servicos.mensagens.clear();
    }

    // Logged in, a backup made, the order at the bench and the delivered one
    // in the exit window: the backup's path.
    QString BackupComAsJanelasAbertas()
    {
        EntraNaAmostraComoAdmin(sessao);
        if (HasFatalFailure())
            return {};
        const QString backup = GeraUmBackup();
        MostraNaBancada();
        MostraNaSaida();
        return backup;
    }

    // Another desk restores <backup> (on the server, through a connection of
    // its own) and announces it as that desk (<maquina>, <processo>, <id>).
    void OutraMesaRestaura(const QString& backup, const QString& maquina, qint64 processo, const QString& id,
                           const QDateTime& quando, QString& copia)
    {
        const admin::CopiaSeguranca::ResultadoRestauracao r =
            banco.NoServidor() ? admin::CopiaSeguranca::RestauraBackup(backup, banco, destino.Caminho())
                               : admin::CopiaSeguranca::RestauraBackup(backup, Arquivo());
        ASSERT_EQ(r.estado, admin::CopiaSeguranca::Restauracao::Concluida);
        copia = r.copiaSeguranca;
        ASSERT_TRUE(GravaAvisoRestauracao(pasta.Caminho(), maquina, processo, quando.toMSecsSinceEpoch(), copia, id));
    }

    // The notice reaches this desk: at its next beat on the shared file, as
    // it comes on a server.
    void EsperaAviso()
    {
        if (banco.NoServidor())
            EXPECT_TRUE(QTest::qWaitFor([&] { return !servicos.mensagens.empty(); }, 5000)) << "no notice from the server";
        else
            BateEstacao();
        Processa();
    }

    void MostraNaBancada()
    {
        ASSERT_TRUE(Acoes::Envia(Acoes::MostraOsTecnico, Entregas::OsParaTecnico{os.codOs, os.codOsAut}));
        Processa();
        ASSERT_TRUE(SeCarregada<OrdemServicoTecnico>());
    }

    // Another machine's program registered beside the shared file, beating.
    void RegistraOutraMaquina(const QString& maquina)
    {
        Estacao outra = EstaEstacao(pasta.Caminho());
        outra.maquina = maquina;
        // Another computer: its own machine and boot.
        outra.idMaquina = QStringLiteral("maquina-") + maquina;
        outra.idBoot = QStringLiteral("boot-") + maquina;
        outra.processo = 1;
        const qint64 agora = Sistema().Agora().toMSecsSinceEpoch();
        outra.inicio = agora - 60000;
        outra.batida = agora - 1000;
        ASSERT_TRUE(QDir(pasta.Caminho()).mkpath(QStringLiteral("Estacoes")));
        QFile f(pasta.Arquivo(QStringLiteral("Estacoes/%1-x-1.estacao").arg(maquina)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(RegistroEstacoes::Texto(outra));
    }

    QStringList CopiasDeSeguranca() const
    {
        return QDir(pasta.Caminho()).entryList({QStringLiteral("Norvat.antes-restauracao-*")}, QDir::Files);
    }

    admin::RestauraDados* AbreRestauracao()
    {
        EXPECT_TRUE(Acoes::Executa(Acoes::AbreRestauracao));
        Processa();
        return SeCarregada<admin::RestauraDados>();
    }
};

// A desk in a process of its own, run by the test below: it registers on
// the shop's database (on a server it listens there for restores) and ends
// as the program does, its application first.
TEST(MesaQueTermina, Registra)
{
    const QString pasta = qEnvironmentVariable("NORVAT_MESA_PASTA");
    if (pasta.isEmpty())
        GTEST_SKIP() << "run by RestauracaoNaMao.MesaQueOuveTerminaSemFalha";
    schema::UsaBaseDoPai();
    RegistraEstacao(pasta);
    std::printf("registrada\n");
}

// A desk that registered (and on a server listens for restores) ends
// cleanly when its program ends: no crash at the exit, which would leave a
// crash report and start a copy to tell of it each time the program is
// closed.
TEST_F(RestauracaoNaMao, MesaQueOuveTerminaSemFalha)
{
    QProcessEnvironment ambiente = schema::AmbienteDoFilho(baseServidor);
    ambiente.insert(QStringLiteral("NORVAT_MESA_PASTA"), pasta.Caminho());
    QProcess filho;
    filho.setProcessEnvironment(ambiente);
    filho.setProcessChannelMode(QProcess::MergedChannels);
    filho.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=MesaQueTermina.Registra")});
    ASSERT_TRUE(filho.waitForFinished(60000));
    const std::string saida = filho.readAll().toStdString();
    EXPECT_EQ(filho.exitStatus(), QProcess::NormalExit) << saida;
    EXPECT_EQ(filho.exitCode(), 0) << saida;
    EXPECT_NE(saida.find("registrada"), std::string::npos) << saida;
    EXPECT_NE(saida.find("[  PASSED  ] 1 test"), std::string::npos) << saida;
}

// The other desk of the test below, in a process of its own: the main
// program as shipped on the shop's folder, ADMIN logged in, restores the
// backup through its restore window ("Sim" to its question, which names the
// desk that idles).
TEST(MesaQueRestaura, RestauraPelaJanela)
{
    const QString pasta = qEnvironmentVariable("NORVAT_MESA_PASTA");
    const QString backup = qEnvironmentVariable("NORVAT_MESA_BACKUP");
    if (pasta.isEmpty() || backup.isEmpty())
        GTEST_SKIP() << "run by RestauracaoNaMao.MesaParadaDuranteRestauracaoSoMostraOAviso";
    schema::UsaBaseDoPai();
    DefinePastaPrograma(pasta);
    ServicosTeste servicos;
    ServicosSaidaTeste saida;
    Sessao sessao;
    EntraNaAmostraComoAdmin(sessao);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Acoes::Executa(Acoes::AbreRestauracao));
    Processa();
    auto* j = SeCarregada<admin::RestauraDados>();
    ASSERT_TRUE(j);
    servicos.arquivos = {backup};
    j->Iniciar->click();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Concluido")) << servicos.Textos().join(" | ").toStdString();
    // The question named the desk that idles, a program of this same
    // computer (on a server, by its process).
    ASSERT_FALSE(servicos.mensagens.empty());
    const QString pergunta = servicos.mensagens.front().texto;
    EXPECT_TRUE(pergunta.contains(QStringLiteral("O banco de dados está aberto também em: este computador")))
        << pergunta.toStdString();
    if (!schema::ServicoDeTeste().isEmpty()) {
        EXPECT_TRUE(pergunta.contains(QStringLiteral(", processo %1,").arg(qEnvironmentVariable("NORVAT_MESA_OUTRA"))))
            << pergunta.toStdString();
    }
    TerminaPrograma(sessao);
    DefinePastaPrograma({});
}

// This desk idles on its event loop, the bench and the exit window showing
// orders, while another desk restores a backup in a process of its own (the
// program as shipped, through its restore window): the one box this desk
// shows is the notice of the restore (at once on a server, at its next beat
// on the shared file), and both windows show the restored orders. So too
// on a server that ended this desk's sessions while it idled (restarted):
// the windows read the restored orders on new sessions, with no box of a
// lost connection.
TEST_F(RestauracaoNaMao, MesaParadaDuranteRestauracaoSoMostraOAviso)
{
    const QString backup = BackupComAsJanelasAbertas();
    ASSERT_FALSE(HasFatalFailure());
    for (const bool sessoesEncerradas : {false, true}) {
        if (sessoesEncerradas && !banco.NoServidor())
            break;
        SCOPED_TRACE(sessoesEncerradas ? "sessões encerradas pelo servidor" : "sessões abertas");
        OutraMesaGravaDepoisDoBackup();
        ASSERT_FALSE(HasFatalFailure());
        // Every session of this desk but the one that listens for the
        // notices (and the test's own).
        if (sessoesEncerradas) {
            ASSERT_GT(banco.Inteiro(QStringLiteral("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity "
                                                   "WHERE datname = current_database() AND pid <> pg_backend_pid() "
                                                   "AND query NOT LIKE 'LISTEN%'")),
                      0);
        }

        QProcessEnvironment ambiente = schema::AmbienteDoFilho(baseServidor);
        ambiente.insert(QStringLiteral("NORVAT_MESA_PASTA"), pasta.Caminho());
        ambiente.insert(QStringLiteral("NORVAT_MESA_BACKUP"), backup);
        ambiente.insert(QStringLiteral("NORVAT_MESA_OUTRA"), QString::number(QCoreApplication::applicationPid()));
        QProcess outra;
        outra.setProcessEnvironment(ambiente);
        outra.setProcessChannelMode(QProcess::MergedChannels);
        outra.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=MesaQueRestaura.*")});
        ASSERT_TRUE(outra.waitForStarted());
        // Idle: only the program's own timers and notices run here.
        const bool ouviu = QTest::qWaitFor(
            [&] { return outra.state() == QProcess::NotRunning && !servicos.mensagens.empty(); },
            3 * IntervaloBatidaMs + 60000);
        const std::string saida = outra.readAll().toStdString();
        ASSERT_EQ(outra.exitCode(), 0) << saida;
        ASSERT_NE(saida.find("[  PASSED  ] 1 test"), std::string::npos) << saida;
        ASSERT_TRUE(ouviu) << "no notice of the restore";
        Processa();
        const QStringList textos = servicos.Textos();
        ASSERT_EQ(textos.size(), 1) << textos.join(" | ").toStdString();
        EXPECT_TRUE(textos[0].startsWith(QStringLiteral("O banco de dados foi restaurado de uma cópia de segurança "
                                                        "pelo computador %1, em ")
                                             .arg(QSysInfo::machineHostName())))
            << textos[0].toStdString();
        EXPECT_EQ(NomeNaBancada(), os.nomeCliente);
        EXPECT_EQ(NomeNaSaida(), entregue.nomeCliente);
    }
    TerminaPrograma(sessao);
}

// Desk A restores while desk B (OFICINA-2) has the database open and saved
// an order since the backup: the question names OFICINA-2 and, answered
// "Não", changes nothing; answered "Sim", the order is back as in the
// backup, B's save is in the copy of the replaced database, whose place the
// message names, and the order open on A shows the restored customer.
TEST_F(RestauracaoNaMao, PerguntaNomeandoAsMesasEDizOndeFicouOSubstituido)
{
    EntraNaAmostraComoAdmin(sessao);
    ASSERT_FALSE(HasFatalFailure());
    const QString backup = GeraUmBackup();
    if (!banco.NoServidor())
        RegistraOutraMaquina(QStringLiteral("OFICINA-2"));
    GravaNaOutraMesa();
    MostraNaBancada();
    ASSERT_EQ(NomeNaBancada(), NomeDeB);

    admin::RestauraDados* j = AbreRestauracao();
    ASSERT_TRUE(j);
    servicos.mensagens.clear();
    servicos.arquivos = {backup};
    servicos.respostas = {Resposta::Nao};
    j->Iniciar->click();
    ASSERT_EQ(servicos.mensagens.size(), 1u) << servicos.Textos().join(" | ").toStdString();
    const MensagemMostrada pergunta = servicos.mensagens[0];
    EXPECT_EQ(pergunta.icone, Icone::Pergunta);
    EXPECT_EQ(pergunta.botoes, Botoes::SimNao);
    EXPECT_TRUE(pergunta.texto.contains(QDir::toNativeSeparators(backup))) << pergunta.texto.toStdString();
    EXPECT_TRUE(pergunta.texto.endsWith(QStringLiteral("Deseja restaurar o banco de dados ?")));
    if (!banco.NoServidor()) {
        EXPECT_TRUE(pergunta.texto.contains(QStringLiteral("aberto também em: OFICINA-2.")))
            << pergunta.texto.toStdString();
    }
    EXPECT_EQ(NomeGravado(), NomeDeB) << "answered \"Não\": nothing restored";
    EXPECT_TRUE(CopiasDeSeguranca().isEmpty());
    EXPECT_NE(j->windowTitle(), QStringLiteral("Concluido"));

    servicos.mensagens.clear();
    servicos.arquivos = {backup};
    j->Iniciar->click();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Concluido"));
    EXPECT_EQ(NomeGravado(), os.nomeCliente);
    ASSERT_EQ(CopiasDeSeguranca().size(), 1);
    const QString copia = pasta.Arquivo(CopiasDeSeguranca().first());
    ASSERT_EQ(servicos.mensagens.size(), 2u) << servicos.Textos().join(" | ").toStdString();
    EXPECT_EQ(servicos.mensagens[0].icone, Icone::Pergunta);
    EXPECT_EQ(servicos.mensagens[1].texto,
              QStringLiteral("Banco de dados restaurado. O banco de dados que foi substituído está guardado em:\n%1")
                  .arg(QDir::toNativeSeparators(copia)));
    EXPECT_EQ(servicos.mensagens[1].icone, Icone::Informacao);
    // The replaced data, B's save with it, is in that copy.
    {
        Banco guardado;
        ASSERT_TRUE(guardado.AbreArquivo(copia));
        EXPECT_EQ(guardado.Valor(QStringLiteral("SELECT NomeCliente FROM OrdemServico WHERE CodOSAut = ?"), {os.codOsAut})
                      .toString(),
                  NomeDeB);
    }
    // The order open on this desk shows what is stored now.
    EXPECT_EQ(NomeNaBancada(), os.nomeCliente);
    j->Fechar->click();
    Processa();
    TerminaPrograma(sessao);
}

// This desk shows orders that were saved after the backup, at the bench and
// in the exit window; another desk restores the backup: at this desk's next
// beat (on a server, at once) both windows show the restored orders and the
// user is told who restored and where the replaced data went, once. The
// other desk is another machine (OFICINA-2), then another program of this
// very computer, even one with this program's process number (each in a
// namespace of its own).
TEST_F(RestauracaoNaMao, OutraMesaRestauraEEstaMostraORestauradoEAvisa)
{
    const QString backup = BackupComAsJanelasAbertas();
    ASSERT_FALSE(HasFatalFailure());
    struct Mesa {
        QString maquina;
        qint64 processo;
        QString id;
    };
    const QString esta = QSysInfo::machineHostName();
    const Mesa mesas[] = {{QStringLiteral("OFICINA-2"), 1, QString()},
                          {esta, QCoreApplication::applicationPid() + 1, QStringLiteral("outra-execucao")},
                          {esta, QCoreApplication::applicationPid(), QStringLiteral("outro-namespace")}};
    for (const Mesa& m : mesas) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(m.maquina).arg(m.processo).toStdString());
        OutraMesaGravaDepoisDoBackup();
        ASSERT_FALSE(HasFatalFailure());

        const QDateTime quando(QDate(2026, 12, 14), QTime(10, 5));
        QString copia;
        OutraMesaRestaura(backup, m.maquina, m.processo, m.id, quando, copia);
        ASSERT_FALSE(HasFatalFailure());
        if (!banco.NoServidor()) {
            EXPECT_EQ(NomeNaBancada(), NomeDeB) << "told before its beat";
        }

        EsperaAviso();
        EXPECT_EQ(NomeNaBancada(), os.nomeCliente);
        EXPECT_EQ(NomeNaSaida(), entregue.nomeCliente);
        EXPECT_EQ(servicos.Textos(),
                  QStringList{QStringLiteral("O banco de dados foi restaurado de uma cópia de segurança pelo computador "
                                             "%1, em 14/12/2026 às 10:05. As janelas abertas mostram agora os dados "
                                             "restaurados; o que não estiver neles foi guardado no arquivo %2, na "
                                             "pasta do banco de dados.")
                                  .arg(m.maquina, QFileInfo(copia).fileName())});
        BateEstacao();
        Processa();
        EXPECT_EQ(servicos.mensagens.size(), 1u) << "told once";
    }
    TerminaPrograma(sessao);
}

// The desk that restores shows the restored rows in every window it has open
// (the exit window too): an order saved after the backup leaves it empty.
TEST_F(RestauracaoNaMao, MesaQueRestauraMostraORestauradoNaSaida)
{
    EntraNaAmostraComoAdmin(sessao);
    ASSERT_FALSE(HasFatalFailure());
    const QString backup = GeraUmBackup();
    // The delivered order was saved after the backup: the backup lacks it.
    {
        Banco copia;
        ASSERT_TRUE(copia.AbreArquivo(backup));
        // A backup of before the order: a state of the rows no save makes.
        Transacao t(copia);
        CargaInteira carga(copia);
        ASSERT_EQ(copia.Altera(QStringLiteral("DELETE FROM OrdemServico WHERE CodOSAut = ?"), {entregue.codOsAut}), 1);
        t.Confirma();
    }
    MostraNaSaida();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(NomeNaSaida(), entregue.nomeCliente);

    admin::RestauraDados* j = AbreRestauracao();
    ASSERT_TRUE(j);
    servicos.arquivos = {backup};
    j->Iniciar->click();
    ASSERT_EQ(j->windowTitle(), QStringLiteral("Concluido")) << servicos.Textos().join(" | ").toStdString();
    EXPECT_EQ(NomeNaSaida(), QString()) << "the order is not in the restored data";
    j->Fechar->click();
    Processa();
    TerminaPrograma(sessao);
}

// The desk that restores is not told by its own notice; a desk that starts
// after a restore is not told of it either.
TEST_F(RestauracaoNaMao, AvisoDaPropriaMesaOuDeAntesNaoSeRepete)
{
    ASSERT_TRUE(GravaAvisoRestauracao(pasta.Caminho(), QStringLiteral("OFICINA-2"), 1,
                                      Sistema().Agora().toMSecsSinceEpoch(), QStringLiteral("Norvat.antes-restauracao-x")));
    EntraNaAmostraComoAdmin(sessao);
    ASSERT_FALSE(HasFatalFailure());
    servicos.mensagens.clear();
    BateEstacao();
    EXPECT_TRUE(servicos.mensagens.empty()) << servicos.Textos().join(" | ").toStdString();
    const QString backup = GeraUmBackup();
    admin::RestauraDados* j = AbreRestauracao();
    ASSERT_TRUE(j);
    servicos.arquivos = {backup};
    j->Iniciar->click();
    ASSERT_EQ(j->windowTitle(), QStringLiteral("Concluido")) << servicos.Textos().join(" | ").toStdString();
    servicos.mensagens.clear();
    BateEstacao();
    QTest::qWait(banco.NoServidor() ? 1000 : 0); // its own notice, back from the server
    Processa();
    EXPECT_TRUE(servicos.mensagens.empty()) << servicos.Textos().join(" | ").toStdString();
    j->Fechar->click();
    Processa();
    TerminaPrograma(sessao);
}

} // namespace

} // namespace apps
