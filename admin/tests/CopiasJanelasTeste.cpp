// The backup, restore, backup viewer and record maintenance windows: what a
// click does, the messages of the faults, and who may open them.
#include "admin/BackupDados.h"
#include "admin/CopiaSeguranca.h"
#include "admin/RegistrosLogs.h"
#include "admin/TesteBackup.h"
#include "nucleo/PastasInstalacao.h"
#include "admin/TesteBackupDados.h"
#include "shell/Avisos.h"
#include "shell/EstacaoLocal.h"
#include "shell/Funcoes.h"
#include "nucleo/Sessao.h"
#include "nucleo/Ini.h"
#include "schema/testes/BancoLoja.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QDateEdit>
#include <QTableView>
#include <QProcess>
#include <QScopeGuard>
#include <libpq-fe.h>
#include <QTemporaryDir>
#include <cstdio>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#include "admin/EspacoNomes.h"

namespace admin {

namespace {


// The captions of a grid's columns.
QStringList Cabecalhos(const QAbstractItemModel& modelo)
{
    QStringList r;
    for (int c = 0; c < modelo.columnCount(); ++c)
        r << modelo.headerData(c, Qt::Horizontal).toString();
    return r;
}

// The texts the grid shows in the column headed <coluna>, every row.
QStringList TextosDaColuna(const QAbstractItemModel& modelo, const QString& coluna)
{
    QStringList r;
    // The heading must match exactly, case included. A heading that is not there gives -1, and the
    // test on c in the loop then makes the result an empty list rather than a read of column -1.
    const int c = int(Cabecalhos(modelo).indexOf(coluna));
    for (int i = 0; c >= 0 && i < modelo.rowCount(); ++i)
        r << modelo.data(modelo.index(i, c)).toString();
    return r;
}

// SHA-256 of the whole content, used to prove that a file was left untouched. A file that can't be
// opened gives an empty array, which differs from the 32-byte hash of an empty file.
QByteArray Soma(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

// Fixture for the window tests: a shop database, a folder for the program, one that receives the
// copies, and in executados the names of the main-window actions the code under test asked for, in
// call order.
struct CopiasTeste : BancoLoja<> {
    PastaTeste programa;
    PastaTeste destino;
    QStringList executados;

    void SetUp() override
    {
        PreparaBanco(ModeloBancoNovo());
        DefinePastaPrograma(programa.Caminho());
        // These actions belong to windows that are not built here, so each is replaced by a
        // recorder. The lambda keeps only the pointer c, which stays valid after the loop because
        // it points to a string literal.
        for (const char* c : {"RecarregaPrincipal", "FechaLogin", "FechaBuscaRapida", "FechaPendencia"})
            Acoes::RegistraBruto(QString::fromLatin1(c), typeid(Acoes::Nada),
                                 [this, c](const void*) { executados << c; });
        RegistraComandosCopias(sessao);
        // Every right the windows ask for is granted up front, so a test about refusal has to take
        // one away itself.
        for (Direito d : {Direito::Backup, Direito::TesteBackup, Direito::Registro})
            sessao.Concede(d);
        sessao.usuario.nome = QStringLiteral("ADMIN");
        // A known name to look for after a restore: the restore test changes it to 'Depois' and
        // expects 'Loja' back.
        banco.Altera(QStringLiteral("UPDATE Empresa SET NomeEmpresa = 'Loja'"));
    }
    QString Arquivo() const { return pasta.Arquivo(QStringLiteral("Norvat.mdb")); }
    // Makes a copy without going through the window, from the server connection or from the file,
    // whichever this run uses. It checks with EXPECT because ASSERT returns void and can't be used
    // in a function with a result; a failed copy still returns its path.
    QString GeraUmBackup()
    {
        const QString b = destino.Arquivo(QStringLiteral("Norvat.Backup_x"));
        EXPECT_TRUE(banco.NoServidor() ? CopiaSeguranca::GeraBackup(banco, b) : CopiaSeguranca::GeraBackup(Arquivo(), b));
        return b;
    }
};

TEST_F(CopiasTeste, BackupGravaOArquivoDatadoEADataDoUltimo)
{
    ASSERT_TRUE(Acoes::Executa(Acoes::AbreBackup));
    BackupDados* j = SeCarregada<BackupDados>();
    ASSERT_TRUE(j);
    EXPECT_TRUE(executados.contains("FechaLogin"));
    j->Drive1->setEditText(destino.Caminho());
    // The fixed clock decides the copy's name and the recorded day, so both can be compared as
    // literals below.
    servicos.agora = QDateTime(QDate(2026, 12, 13), QTime(14, 5));
    const QByteArray arquivoAntes = Soma(Arquivo());
    j->Iniciar_Click();
    if (banco.NoServidor()) {
        EXPECT_EQ(Soma(Arquivo()), arquivoAntes) << "a shop on a server has no file to compact";
    }
    // 14:05 becomes "Hora_14%05", the minute keeping its two digits. The percent sign is part of
    // the name: no arg() is applied to this literal, so it is not a place marker.
    const QString feito = destino.Arquivo(QStringLiteral("BackupNorvat/Norvat.Backup_Data_13-12-2026_Hora_14%05"));
    EXPECT_TRUE(QFileInfo::exists(feito));
    EXPECT_EQ(j->windowTitle(), "Concluido");
    EXPECT_TRUE(servicos.mensagens.empty());
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT DataBackup FROM Empresa")).toString(), "2026/12/13");
    // The day has to reach both the Empresa row and the session's own copy of it; otherwise the
    // open program would go on with the old date.
    EXPECT_EQ(sessao.empresa.DataBackup, QDate(2026, 12, 13));
    // The place is this user's own setting, not the machine's.
    EXPECT_EQ(LeIni("Local", "Backup", ArquivoIniUsuario()), destino.Caminho());
    EXPECT_EQ(LeIni("Local", "Backup", ArquivoIni()), "");
    // A second backup in the same minute asks before replacing the first.
    servicos.respostas = {Resposta::Nao};
    // The clock has not moved, so this click leads to the same file name and the question comes
    // up. No message had been shown before, so it is entry 0 and the cancellation is entry 1.
    j->Iniciar_Click();
    EXPECT_EQ(servicos.Textos().value(1), "Cópia cancelada");
    j->Fechar_Click();
    Apaga();
    EXPECT_FALSE(Carregada<BackupDados>());
    EXPECT_TRUE(executados.contains("RecarregaPrincipal"));
}

TEST_F(CopiasTeste, FazBackupGravaACopiaDatadaOuAvisaSemMudarODia)
{
    BackupDados* j = BackupDados::Exibe(sessao);
    j->UnidadeBackup = destino.Caminho();
    // FazBackup is called directly here, without Iniciar_Click, so the test sets the unit and
    // creates the BackupNorvat folder beforehand.
    ASSERT_TRUE(QDir().mkpath(PastaBackup(j->UnidadeBackup)));
    servicos.agora = QDateTime(QDate(2026, 12, 13), QTime(9, 30));
    j->FazBackup();
    EXPECT_TRUE(QFileInfo::exists(destino.Arquivo(QStringLiteral("BackupNorvat/Norvat.Backup_Data_13-12-2026_Hora_09%30"))));
    EXPECT_EQ(j->windowTitle(), "Concluido");
    EXPECT_EQ(sessao.empresa.DataBackup, QDate(2026, 12, 13));
    // No company row: the copy exists, the day is not recorded.
    banco.Altera(QStringLiteral("DELETE FROM Empresa"));
    // One day later at the same time: the second copy gets a name of its own, so no question about
    // replacing comes up, and a date wrongly moved on would show as the 14th.
    servicos.agora = QDateTime(QDate(2026, 12, 14), QTime(9, 30));
    j->FazBackup();
    EXPECT_TRUE(QFileInfo::exists(destino.Arquivo(QStringLiteral("BackupNorvat/Norvat.Backup_Data_14-12-2026_Hora_09%30"))));
    EXPECT_EQ(servicos.Textos(), QStringList{"Não foi possivel gravar o backup"});
    // The session must agree with the database: the update found no row, so it stays on the 13th
    // although a copy of the 14th exists.
    EXPECT_EQ(sessao.empresa.DataBackup, QDate(2026, 12, 13));
}

TEST_F(CopiasTeste, BackupEmLocalProtegidoAvisaDaPasta)
{
    BackupDados* j = BackupDados::Exibe(sessao);
    const QByteArray antes = Soma(Arquivo());
    // Root may create folders in "/", so for root the test uses /proc, where creating a folder
    // fails even for root.
    j->Drive1->setEditText(::geteuid() == 0 ? QStringLiteral("/proc") : QStringLiteral("/"));
    j->Iniciar_Click();
    EXPECT_EQ(servicos.Textos(), QStringList{"Não foi possivel criar a pasta BackupNorvat,certifique que o diisco não "
                                             "tem proteção contra gravação"});
    // The failure comes before the shop's file is touched, so its bytes are the same as before the
    // click.
    EXPECT_EQ(Soma(Arquivo()), antes);
    EXPECT_NE(j->windowTitle(), "Concluido");
}

// A user outside the shop's group (the shop's folder 2775 and its
// BackupNorvat 2770, of a group the user is not in; the database readable):
// told at start that it is not in the group that may write there, and a
// backup says so too, not that the disk is write-protected. Run in a
// process of its own as that user (CopiasForaDoGrupo).
TEST_F(CopiasTeste, ForaDoGrupoFilho)
{
    // The body gives up root for the rest of the process and would spoil the tests after it, so it
    // runs only when the parent test has set this variable.
    if (qEnvironmentVariableIsEmpty("NORVAT_COPIAS_FORA_DO_GRUPO"))
        GTEST_SKIP() << "run by CopiasForaDoGrupo.DizQueOUsuarioNaoEstaNoGrupo";
    // The same number is looked up by the parent test when it builds the expected messages; change
    // both together.
    const gid_t grupo = 4242;
    // Root stays the owner, so the user has only the rights of "others". The mode is set after the
    // owner because a change of owner or group may clear the set-group-ID bit.
    const auto pastaDoGrupo = [grupo](const QString& caminho, mode_t modo) {
        const QByteArray nome = QFile::encodeName(caminho);
        return ::chown(nome.constData(), 0, grupo) == 0 && ::chmod(nome.constData(), modo) == 0;
    };
    ASSERT_TRUE(pastaDoGrupo(pasta.Caminho(), 02775));
    ASSERT_EQ(::chmod(QFile::encodeName(Arquivo()).constData(), 0664), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(programa.Caminho()).constData(), 0755), 0);
    ASSERT_TRUE(pastaDoGrupo(destino.Caminho(), 02775));
    ASSERT_TRUE(QDir().mkpath(PastaBackup(destino.Caminho())));
    // With 2770 "others" can't even enter the folder, unlike its parent with 2775, which they may
    // read. It has to exist before its group and mode can be set, hence the mkpath first.
    ASSERT_TRUE(pastaDoGrupo(PastaBackup(destino.Caminho()), 02770));
    // The order matters: the extra groups go first, then the group, and the user last, because
    // after setuid the process no longer has the privilege to change its groups. Root's extra
    // groups would otherwise stay with the new user.
    ASSERT_EQ(::setgroups(0, nullptr), 0);
    ASSERT_EQ(::setgid(65534), 0);
    ASSERT_EQ(::setuid(65534), 0);

    // Cleared here and again before the backup, so the messages of the start and those of the
    // backup are printed under their own prefix.
    servicos.mensagens.clear();
    shell::RegistraEstacao(pasta.Caminho());
    // The parent can only see this process's output, so each message goes out on a line with a
    // prefix that it looks for: "inicio: " here and "backup: " below.
    for (const QString& t : servicos.Textos())
        std::printf("inicio: %s\n", t.toUtf8().constData());
    shell::EncerraEstacao();
    servicos.mensagens.clear();
    BackupDados* j = BackupDados::Exibe(sessao);
    j->Drive1->setEditText(destino.Caminho());
    j->Iniciar_Click();
    for (const QString& t : servicos.Textos())
        std::printf("backup: %s\n", t.toUtf8().constData());
    std::fflush(stdout);
}

// On a server, the restore's question names the other programs connected,
// also when they reach the server from this same address (here, all by
// the server's own socket): told apart by program, process and user.
TEST_F(CopiasTeste, RestauracaoNoServidorNomeiaOsOutrosDoMesmoEndereco)
{
    if (!banco.NoServidor())
        GTEST_SKIP() << "the server's; the shared file's desks are its registrations";
    // Another till and another Norvat, each a program of its own.
    QList<PGconn*> outros;
    // The application name carries program and process number: "Kasslo 4242" must come back in the
    // question as "Kasslo, processo 4242". The numbers are made up, since both connections really
    // belong to this test process.
    for (const char* nome : {"Kasslo 4242", "Norvat 4343"}) {
        const QByteArray parametros = QStringLiteral("service=%1 dbname=%2 application_name='%3'")
                                          .arg(schema::ServicoDeTeste(), baseServidor, QString::fromLatin1(nome))
                                          .toUtf8();
        PGconn* c = PQconnectdb(parametros.constData());
        ASSERT_EQ(PQstatus(c), CONNECTION_OK) << PQerrorMessage(c);
        outros << c;
    }
    // The connections must stay open while the question is put together, and be closed however the
    // test ends from here on, a failed check included.
    const auto fecha = qScopeGuard([&outros] {
        for (PGconn* c : outros)
            PQfinish(c);
    });
    RestauraDados* r = RestauraDados::Exibe(sessao);
    // Answering no makes ConfirmaRestauracao return false, so only the text of the question is
    // tested and nothing is restored. The copy it names is never created.
    servicos.respostas = {Resposta::Nao};
    EXPECT_FALSE(r->ConfirmaRestauracao(destino.Arquivo(QStringLiteral("Norvat.Backup_x"))));
    const QString pergunta = servicos.Textos().last();
    EXPECT_TRUE(pergunta.contains(QStringLiteral("O banco de dados está aberto também em: este computador (Kasslo, "
                                                 "processo 4242, usuário postgres), este computador (Norvat, "
                                                 "processo 4343, usuário postgres).")))
        << pergunta.toStdString();
    // This program's own connections are not another desk.
    EXPECT_FALSE(pergunta.contains(QStringLiteral("processo %1").arg(QCoreApplication::applicationPid())))
        << pergunta.toStdString();
}

TEST_F(CopiasTeste, QuemNaoPodeNaoAbre)
{
    // The Backup right governs both the backup and the restore window, so taking it away once must
    // stop both actions.
    sessao.Concede(Direito::Backup, false);
    Acoes::Executa(Acoes::AbreBackup);
    Acoes::Executa(Acoes::AbreRestauracao);
    sessao.Concede(Direito::TesteBackup, false);
    Acoes::Executa(Acoes::AbreTesteBackup);
    sessao.Concede(Direito::Registro, false);
    Acoes::Executa(Acoes::AbreRegistrosLogs);
    EXPECT_FALSE(Carregada<BackupDados>());
    EXPECT_FALSE(Carregada<RestauraDados>());
    EXPECT_FALSE(Carregada<admin::TesteBackup>());
    EXPECT_FALSE(Carregada<RegistrosLogs>());
    // Before any login the restore opens: no rights can be read then.
    sessao.usuario.nome.clear();
    Acoes::Executa(Acoes::AbreRestauracao);
    EXPECT_TRUE(Carregada<RestauraDados>());
    // A workstation is told the backup is the server's.
    sessao.Concede(Direito::Backup);
    // The right has just been given back, so the refusal can come only from this not being the
    // server.
    sessao.local.servidor = false;
    Acoes::Executa(Acoes::AbreBackup);
    EXPECT_FALSE(Carregada<BackupDados>());
    // Entry 0 is the first message of the whole test, so this also shows that the refusals for
    // lack of rights above were silent.
    EXPECT_TRUE(servicos.Textos().value(0).contains("estação de trabalho"));
}

TEST_F(CopiasTeste, RestauracaoRecusaOQueNaoEBackupERestauraOQueE)
{
    // The copy is taken while the company is still 'Loja'. The change to 'Depois' after it is what
    // the restore has to undo.
    const QString bom = GeraUmBackup();
    banco.Altera(QStringLiteral("UPDATE Empresa SET NomeEmpresa = 'Depois'"));
    // The name looks like that of a real copy and only the content is wrong, so the refusal has to
    // come from reading the file.
    QFile texto(destino.Arquivo(QStringLiteral("Norvat.Backup_texto")));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("nada");
    texto.close();
    RestauraDados* j = RestauraDados::Exibe(sessao);
    const QByteArray antes = Soma(Arquivo());

    // An empty path stands for a file dialog closed without a choice, which must end the click
    // with no message.
    servicos.arquivos = {QString()};
    j->Iniciar_Click(); // cancelled dialog
    EXPECT_TRUE(servicos.mensagens.empty());

    servicos.arquivos = {texto.fileName()};
    j->Iniciar_Click();
    // Just one message, a warning: the file is turned down before the question about restoring is
    // asked.
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].icone, Icone::Exclamacao);
    EXPECT_EQ(Soma(Arquivo()), antes);
    EXPECT_NE(j->windowTitle(), "Concluido");

    servicos.arquivos = {bom};
    j->Iniciar_Click();
    EXPECT_EQ(j->windowTitle(), "Concluido");
    // The question before, and where the replaced database was kept.
    ASSERT_EQ(servicos.mensagens.size(), 3u) << servicos.Textos().join(" | ").toStdString();
    EXPECT_EQ(servicos.mensagens[1].icone, Icone::Pergunta);
    EXPECT_TRUE(servicos.mensagens[2].texto.startsWith("Banco de dados restaurado.")) << servicos.mensagens[2].texto.toStdString();
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT NomeEmpresa FROM Empresa")).toString(), "Loja");
    // Exactly one kept database: the good restore set the old one aside, and the refused attempt
    // before it left none behind.
    EXPECT_EQ(QDir(pasta.Caminho()).entryList({QStringLiteral("Norvat.antes-restauracao-*")}).size(), 1);
}

TEST_F(CopiasTeste, VisorMostraUmaTabelaDaCopiaSemAsSenhas)
{
    for (int i = 0; i < 250; ++i)
        Insere(QStringLiteral("Cliente"), {{"CodCliente", QString::number(i + 1)}, {"NomeCliente", "C"}});
    const QString copia = GeraUmBackup();
    const QByteArray somaCopia = Soma(copia);
    admin::TesteBackup* j = admin::TesteBackup::Exibe(sessao);
    // Nothing can be listed until a copy has been opened, so the button starts disabled and
    // AbreCopia enables it.
    EXPECT_FALSE(j->Botao[TesteBackup::Botoes::Listar]->isEnabled());
    servicos.arquivos = {copia};
    j->AbreCopia();
    EXPECT_TRUE(j->Botao[TesteBackup::Botoes::Listar]->isEnabled());
    EXPECT_EQ(j->Text1->text(), copia);
    j->Combo1->setCurrentText(QStringLiteral("Cliente"));
    j->Lista();
    EXPECT_EQ(j->windowTitle(), "Lista de Backup Clientes - 250 encontrados");
    j->Combo1->setCurrentText(QStringLiteral("Usuário"));
    j->Lista();
    EXPECT_EQ(j->windowTitle(), "Lista de Backup Usuários - 1 encontrados");
    QAbstractItemModel* modelo = j->Gride->model();
    ASSERT_TRUE(modelo);
    EXPECT_EQ(modelo->rowCount(), 1);
    // The password column must be missing from the model itself, not just hidden in the grid; the
    // comparison ignores case so that another spelling of the heading can't slip by.
    EXPECT_FALSE(Cabecalhos(*modelo).contains(QStringLiteral("Senha"), Qt::CaseInsensitive));
    EXPECT_TRUE(Cabecalhos(*modelo).contains(QStringLiteral("NomeUsuario")));
    EXPECT_EQ(TextosDaColuna(*modelo, QStringLiteral("NomeUsuario")), QStringList{QStringLiteral("ADMIN")});
    // A text that is none of the lists leaves the grid as it was.
    j->Combo1->setEditText(QStringLiteral("Pedidos"));
    j->Lista();
    EXPECT_EQ(j->windowTitle(), "Lista de Backup Usuários - 1 encontrados");
    // The same model pointer as before shows that the list was not run again, which an unchanged
    // caption alone would not prove.
    EXPECT_EQ(j->Gride->model(), modelo);
    // The viewer is closed before the copy is hashed again, so a write made on closing would be
    // noticed too.
    Descarrega<admin::TesteBackup>();
    Apaga();
    EXPECT_EQ(Soma(copia), somaCopia);
}

// A list longer than a page: the caption counts every row at once, and the
// grid shows them all in the list's order (codes as the copy stores them,
// an empty code first), each page read as it is scrolled to; the copy is
// neither changed nor held once the viewer is closed.
TEST_F(CopiasTeste, VisorMostraUmaListaLongaNaOrdemDaLista)
{
    // 113 and 301 share no factor, so i from 1 to 300 gives each code from 1 to 300 once, but
    // shuffled: 113, 226, 38 and so on. Insertion order therefore can't pass for the list's order.
    for (int i = 1; i <= 300; ++i)
        Insere(QStringLiteral("Cliente"),
               {{"CodCliente", QString::number((i * 113) % 301)}, {"NomeCliente", QStringLiteral("CLIENTE %1").arg(i)}});
    Insere(QStringLiteral("Cliente"), {{"NomeCliente", "SEM CÓDIGO"}});
    const QString copia = GeraUmBackup();
    const QByteArray somaCopia = Soma(copia);
    QStringList esperados;
    // The expected order is read from the shop's database. The row without a code comes first, and
    // rowid would settle equal codes.
    auto q = banco.Executa(QStringLiteral("SELECT NomeCliente FROM Cliente ORDER BY CodCliente NULLS FIRST, rowid"));
    while (q.next())
        esperados << q.value(0).toString();
    ASSERT_EQ(esperados.size(), 301);
    EXPECT_EQ(esperados.first(), QStringLiteral("SEM CÓDIGO"));

    admin::TesteBackup* j = admin::TesteBackup::Exibe(sessao);
    servicos.arquivos = {copia};
    j->AbreCopia();
    j->Combo1->setCurrentText(QStringLiteral("Cliente"));
    j->Lista();
    EXPECT_EQ(j->windowTitle(), "Lista de Backup Clientes - 301 encontrados");
    QAbstractItemModel* modelo = j->Gride->model();
    ASSERT_TRUE(modelo);
    EXPECT_EQ(modelo->rowCount(), 301);
    j->Gride->scrollToBottom();
    EXPECT_EQ(TextosDaColuna(*modelo, QStringLiteral("NomeCliente")), esperados);
    const QStringList codigos = TextosDaColuna(*modelo, QStringLiteral("CodCliente"));
    EXPECT_EQ(codigos.value(0), QString());
    // Codes are text, so they sort character by character: 1, 10, 100, and not 1, 2, 3.
    EXPECT_EQ(codigos.value(1), QStringLiteral("1"));
    EXPECT_EQ(codigos.value(2), QStringLiteral("10"));
    EXPECT_EQ(codigos.value(3), QStringLiteral("100"));
    Descarrega<admin::TesteBackup>();
    EXPECT_EQ(Soma(copia), somaCopia);
    EXPECT_TRUE(QFile::remove(copia));
}

// The backup the window writes (of the file, or of the server on a server
// run) opens in the viewer with the rows of the shop's database, for every
// list: their number, order and texts.
TEST_F(CopiasTeste, BackupDaJanelaMostraNoVisorAsMesmasLinhas)
{
    // One list of the viewer and the table behind it: the entry in the combo, the table, its code
    // column, whether that code is a number or text, and the text column to compare.
    struct Caso {
        const char* item;
        const char* tabela;
        const char* codigo; // nullptr: numbered by the table
        bool codigoNumero;
        const char* texto;
    };
    const Caso casos[] = {
        {"Agenda", "Contato", nullptr, false, "Nome"},
        {"Cliente", "Cliente", "CodCliente", false, "NomeCliente"},
        {"Fornecedor", "Fornecedor", "CodFornecedor", true, "NomeEmpresa"},
        {"Ordem Serviço", "OrdemServico", "CodOs", true, "NomeCliente"},
        {"Produto", "Produto", "CodPeca", false, "Descricao"},
        {"Usuário", "Usuario", nullptr, false, "NomeUsuario"},
        {"Movimento", "VendaDetalhada", "CodVenda", false, "Descricao"},
    };
    for (const Caso& c : casos) {
        if (QLatin1String(c.tabela) == QLatin1String("Usuario"))
            continue; // the shop's own user
        for (int i = 1; i <= 3; ++i) {
            // Accents, an apostrophe and double quotes, as in Ação d'Ávila "Cliente" 2, are what a
            // wrong encoding or quoting on the way to the copy would damage.
            QHash<QString, QVariant> linha{{c.texto, QStringLiteral("Ação d'Ávila \"%1\" %2").arg(c.item).arg(i)}};
            // A numeric code gets 1, 2, 3 and a text code 00001, 00002, 00003. Where codigo is
            // null the column is left out and the table numbers the row.
            if (c.codigo)
                linha.insert(c.codigo, c.codigoNumero ? QVariant(i) : QVariant(QStringLiteral("0000%1").arg(i)));
            Insere(c.tabela, linha);
        }
    }
    BackupDados* janela = BackupDados::Exibe(sessao);
    janela->UnidadeBackup = destino.Caminho();
    ASSERT_TRUE(QDir().mkpath(PastaBackup(janela->UnidadeBackup)));
    servicos.agora = QDateTime(QDate(2026, 12, 13), QTime(9, 30));
    janela->FazBackup();
    ASSERT_EQ(janela->windowTitle(), "Concluido");
    const QString copia = destino.Arquivo(QStringLiteral("BackupNorvat/Norvat.Backup_Data_13-12-2026_Hora_09%30"));

    admin::TesteBackup* visor = admin::TesteBackup::Exibe(sessao);
    servicos.arquivos = {copia};
    visor->AbreCopia();
    for (const Caso& c : casos) {
        // Caption and sort column come from the program's own description of the list, so the test
        // follows a change there. The item is decoded as UTF-8 because some names have accents.
        const ListaBackup* lista = ProcuraListaBackup(QString::fromUtf8(c.item));
        ASSERT_TRUE(lista) << c.item;
        visor->Combo1->setCurrentText(lista->item);
        visor->Lista();
        const int linhas = Conta(c.tabela);
        // Without a row on either side the comparison of texts below would pass while proving
        // nothing.
        EXPECT_GT(linhas, 0) << c.item;
        EXPECT_EQ(visor->windowTitle(), lista->legenda + QString::number(linhas) + QStringLiteral(" encontrados"));
        QAbstractItemModel* modelo = visor->Gride->model();
        ASSERT_TRUE(modelo);
        const QStringList vistos = TextosDaColuna(*modelo, QString::fromLatin1(c.texto));
        QStringList vivos;
        auto q = banco.Executa(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 NULLS FIRST")
                                   .arg(Banco::Nome(c.texto), Banco::Nome(c.tabela), Banco::Nome(lista->ordem)));
        while (q.next())
            vivos << q.value(0).toString();
        EXPECT_EQ(vistos, vivos) << c.item;
    }
    Descarrega<admin::TesteBackup>();
    Apaga();
}

TEST_F(CopiasTeste, ManutencaoListaMarcaEExcluiOsListados)
{
    // Excluidos holds -1 for a deleted order and 0 for a live one: orders 1 to 3 are listed and
    // order 4 has to survive the deletion.
    for (int i = 1; i <= 4; ++i)
        Insere(QStringLiteral("OrdemServico"),
               {{"CodOs", i}, {"NomeCliente", QStringLiteral("N%1").arg(i)}, {"Excluidos", i == 4 ? 0 : -1}});
    ASSERT_TRUE(Acoes::Executa(Acoes::AbreRegistrosLogs));
    RegistrosLogs* j = SeCarregada<RegistrosLogs>();
    ASSERT_TRUE(j);
    EXPECT_EQ(j->windowTitle(), "Ordem Serviço excluídos - 3 encontrados");
    EXPECT_EQ(j->Combo2->currentText(), "Excluidos");
    EXPECT_FALSE(j->DTInicio->isEnabled());
    EXPECT_EQ(j->TextoGrade(0, 1), "N1");

    // Grid rows count from 0, so row 1 is order 2, as the title "2 N2" confirms.
    const int segundaLinha = 1;
    servicos.respostas = {Resposta::Nao};
    j->Grade_DblClick(segundaLinha);
    EXPECT_EQ(servicos.mensagens.back().titulo, "2 N2");
    // Answering no clears the mark in the grid and in the table, but the row stays listed.
    // Answering yes afterwards puts back -1, so three orders are again there to delete.
    EXPECT_EQ(j->TextoGrade(1, 5), "Não");
    EXPECT_EQ(Valor("OrdemServico", "CodOs", 2, "Excluidos").toInt(), 0);
    servicos.respostas = {Resposta::Sim};
    j->Grade_DblClick(segundaLinha);
    EXPECT_EQ(Valor("OrdemServico", "CodOs", 2, "Excluidos").toInt(), -1);

    servicos.respostas = {Resposta::Nao};
    // Refused first: the question gives the number of rows at stake and all four orders remain.
    // Only the yes that follows deletes the three marked ones.
    j->ExcluiRegistros();
    EXPECT_TRUE(servicos.mensagens.back().texto.endsWith("Registros: 3"));
    EXPECT_EQ(Conta("OrdemServico"), 4);
    servicos.respostas = {Resposta::Sim};
    j->ExcluiRegistros();
    EXPECT_EQ(Conta("OrdemServico"), 1);
    EXPECT_EQ(j->windowTitle(), "Ordem Serviço excluídos - 0 encontrados");
    EXPECT_FALSE(j->Grade->isEnabled());

    // A typed code that is no number lists nothing and deletes nothing.
    j->Combo2->setCurrentText(QStringLiteral("Selecionar por Cod"));
    j->Combo2_Click();
    // Pasted as it stands into a condition, this text would hold for every row. It has to be
    // recognised as no number before it gets near a query.
    j->Text1[RegistrosLogs::Caixas::DaOs]->setText(QStringLiteral("1 OR 1=1"));
    j->Text1[RegistrosLogs::Caixas::AteOs]->setText(QStringLiteral("9"));
    // The number of messages must not grow: with nothing listed, not even the question is asked.
    // The one order left shows that nothing was deleted.
    const size_t vistas = servicos.mensagens.size();
    j->ExcluiRegistros();
    EXPECT_EQ(servicos.mensagens.size(), vistas);
    EXPECT_EQ(Conta("OrdemServico"), 1);

    j->Combo1->setCurrentText(QStringLiteral("Registro de Produtos"));
    j->Combo2->setCurrentText(QStringLiteral("Selecionar por data"));
    j->MostraRegistros();
    EXPECT_EQ(servicos.mensagens.back().texto, "Este formulário não tem opçao de data.");
    j->Combo1->setCurrentText(QStringLiteral("Atividades usuários"));
    j->MostraRegistros();
    EXPECT_EQ(servicos.mensagens.back().texto, "Não disponivel");
    // The caption changes to the chosen list even though the list is not available, with a count
    // of 0 instead of the previous one.
    EXPECT_EQ(j->windowTitle(), "Logs usuários - 0 encontrados");
}

// The user "nobody", outside the group 4242 of the shop's folders.
TEST(CopiasForaDoGrupo, DizQueOUsuarioNaoEstaNoGrupo)
{
    // The child changes the group of folders and then its own user, and both need root.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may run the test as another user";
    // The child's temporary folders and home, taken away by this process.
    QTemporaryDir temporaria;
    ASSERT_TRUE(temporaria.isValid());
    // QTemporaryDir creates a folder only its owner can enter. The child drops root half way
    // through and must still reach its folders and settings inside it.
    ASSERT_EQ(::chmod(QFile::encodeName(temporaria.path()).constData(), 0777), 0);
    ASSERT_TRUE(QDir(temporaria.path()).mkpath(QStringLiteral("casa")));
    ASSERT_EQ(::chmod(QFile::encodeName(temporaria.filePath(QStringLiteral("casa"))).constData(), 0777), 0);
    QProcess filho;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("NORVAT_COPIAS_FORA_DO_GRUPO"), QStringLiteral("1"));
    ambiente.insert(QStringLiteral("TMPDIR"), temporaria.path());
    ambiente.insert(QStringLiteral("HOME"), temporaria.filePath(QStringLiteral("casa")));
    // If set, this variable would take precedence over HOME and send the child's settings to the
    // real user's folder.
    ambiente.remove(QStringLiteral("XDG_CONFIG_HOME"));
    // A runner that splits the tests into shards hands these down. With a single test selected,
    // the child could then belong to another shard, run nothing and print nothing.
    ambiente.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    ambiente.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    filho.setProcessEnvironment(ambiente);
    // The same program runs again with just the child test. The filter holds its name as text, so
    // renaming the test means changing it here too.
    filho.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=CopiasTeste.ForaDoGrupoFilho")});
    ASSERT_TRUE(filho.waitForFinished(120000));
    const QString saida = QString::fromUtf8(filho.readAllStandardOutput());
    QStringList inicio, backup;
    for (const QString& linha : saida.split(QLatin1Char('\n'))) {
        // Both prefixes are 8 characters long, so mid(8) leaves the bare message. The test
        // framework's own lines match neither and are dropped.
        if (linha.startsWith(QStringLiteral("inicio: ")))
            inicio << linha.mid(8);
        else if (linha.startsWith(QStringLiteral("backup: ")))
            backup << linha.mid(8);
    }
    // The message is expected to name the group as the system knows it, or by its number when, as
    // is usual for 4242, no such group is registered.
    const group* g = ::getgrgid(4242);
    const QString grupo = g ? QString::fromLocal8Bit(g->gr_name) : QStringLiteral("4242");
    // A child that stopped early or was skipped prints no backup line, so its failure shows up
    // here, with its output. The check also guards the reads of backup[0] below.
    ASSERT_EQ(backup.size(), 1) << saida.toStdString();
    EXPECT_TRUE(backup[0].startsWith(QStringLiteral("O usuário nobody não pode gravar na pasta ")))
        << backup[0].toStdString();
    EXPECT_TRUE(backup[0].contains(QStringLiteral("inclua o usuário nobody no grupo %1").arg(grupo)))
        << backup[0].toStdString();
    EXPECT_FALSE(backup[0].contains(QStringLiteral("proteção contra gravação"))) << backup[0].toStdString();
    // On the shared file, the start says why this user may not write (on a
    // server the database itself is the server's to allow).
    if (qEnvironmentVariableIsEmpty("NORVAT_TESTE_SERVICO")) {
        ASSERT_EQ(inicio.size(), 1) << saida.toStdString();
        // The name of the group appears twice in the text, and a single arg() fills both %1.
        EXPECT_TRUE(inicio[0].contains(
            QStringLiteral("O usuário nobody não está no grupo %1, que pode gravar nessa pasta. Peça a quem "
                           "administra este computador que inclua o usuário nobody no grupo %1")
                .arg(grupo)))
            << inicio[0].toStdString();
        // The folder is 2775, so its group can already write there. Advice to give the group that
        // right would send the administrator the wrong way.
        EXPECT_FALSE(inicio[0].contains(QStringLiteral("dê ao grupo"))) << inicio[0].toStdString();
    }
}

} // namespace

} // namespace admin
