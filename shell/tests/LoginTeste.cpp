/*
 * Drives the start-up login, the change of user and the re-identification before a save, against a
 * database copied into a temporary folder. Each test fills a window's widgets, calls its methods
 * directly, and then reads the outcome from three places: the shared session, the recorded
 * services (messages, shutdowns, started programs) and the list of commands that ran. A shutdown
 * is just counted, so a test goes on after it. The later fixture builds on the first one, with a
 * user already logged in and a save that is resumed once somebody identifies. Windows, commands
 * and callbacks are global to the process, so they have to be undone before the next test.
 */
#include "shell/Acoes.h"
#include "shell/BarraStatus.h"
#include "shell/Identificacao.h"
#include "shell/Inicio.h"
#include "shell/Login.h"
#include "shell/SenhaPde.h"
#include "shell/TelaInicial.h"
#include "shell/Funcoes.h"
#include "shell/LocaisBackup.h"
#include "shell/Usuarios.h"
#include "nucleo/Sessao.h"
#include "shell/Avisos.h"
#include "nucleo/Ini.h"
#include "platform/Janelas.h"
#include "nucleo/Senha.h"
#include "platform/testes/PastaTeste.h"
#include "platform/testes/ServicosTeste.h"
#include "schema/BancoNovo.h"
#include "schema/testes/BancoLoja.h"

#include <QCoreApplication>
#include <functional>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QAbstractItemView>
#include <QTest>
#include <gtest/gtest.h>
#include "shell/EspacoNomes.h"

namespace shell {

namespace {

// A shop with ADMIN (code 1, every right) and two more users.
struct LoginTeste : ::testing::Test {
    // Handed to the windows by reference: what a login writes here is what the tests read.
    Sessao sessao;
    PastaTeste pasta;
    // Plays the user and the system. Answers queued in respostas are used in order, one for each
    // question.
    ServicosTeste servicos;
    QStringList comandos;
    // Declared after pasta, so it is destroyed before the folder that holds its file.
    Banco banco;

    // The order matters: the program folder is named and the model copied before the database can
    // be opened, and the users need it open. A failed ASSERT here makes gtest skip the test body.
    void SetUp() override
    {
        ZeraSessao(sessao);
        DefinePastaPrograma(pasta.Caminho());
        ASSERT_TRUE(CopiaBancoModelo(ModeloBancoNovo(), pasta.Arquivo("Norvat.mdb")));
        ASSERT_TRUE(banco.Abre(pasta.Caminho()));
        // In these maps -1 grants a right and 0 refuses it. A right left out is not updated, so it
        // keeps what the INSERT gave it.
        NovoUsuario("2", "O'BRIEN %", "chave", {{"ClienteLe", -1}, {"ClienteAl", 0}, {"UsuarioSe", -1}});
        NovoUsuario("3", "BEATRIZ", "b3", {{"ClienteAl", -1}, {"AltOs", -1}});
        Acoes::Limpa();
        RegistraComandosLogin(sessao);
        // The recorders note just the command's name, in the order of the calls. The lambda copies
        // c, because the loop variable is gone by the time a command runs.
        for (const auto c : {Acoes::MostraPrincipal, Acoes::MostraBuscaRapida, Acoes::MostraPendencia,
                             Acoes::FechaPendencia, Acoes::FechaBuscaRapida, Acoes::CarregaImagemUsuario,
                             Acoes::FocaBuscaRapida})
            Acoes::Registra(c, [this, c] { comandos << c.Nome(); });
    }
    void TearDown() override
    {
        // Windows go first, while the session and the database they use still exist. No event loop
        // runs between tests, so the deferred deletes are flushed by hand; otherwise a window
        // could outlive its session.
        Janelas::DescarregaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DefinePastaPrograma({});
        Acoes::Limpa();
        Negado::DefineAoFechar(nullptr);
        ZeraSessao(sessao);
    }

    void NovoUsuario(const QString& codigo, const QString& nome, QString senha, const QVariantMap& direitos)
    {
        // The values are bound, so the apostrophe in O'BRIEN % needs no escaping. A column name
        // can't be bound, which is why the rights below go into the SQL text through Banco::Nome.
        banco.Altera("INSERT INTO Usuario (CodUsuario, NomeUsuario, Senha) VALUES (?, ?, ?)",
                      {codigo, nome, CodificaSenha(senha)});
        for (auto it = direitos.begin(); it != direitos.end(); ++it)
            banco.Altera(QStringLiteral("UPDATE Usuario SET %1 = ? WHERE CodUsuario = ?").arg(Banco::Nome(it.key())),
                          {it.value(), codigo});
    }

    TelaInicial* Abre()
    {
        // Form_Load is called by hand, so the start runs without the window being shown.
        TelaInicial* t = Janela<TelaInicial>(sessao);
        t->Form_Load();
        return t;
    }
    void Escolhe(TelaInicial* t, const QString& nome)
    {
        // An unknown name gives -1 from findText, which leaves nobody chosen.
        t->CUsuario->setCurrentIndex(t->CUsuario->findText(nome));
    }
    // Empty when the window isn't loaded, so a missing message shows up as a failed comparison.
    QString TextoInvalida() { return Carregada<Invalida>() ? Janela<Invalida>()->Label1->text() : QString(); }
};

// The start on the server removes what a killed backup or restore left, in
// the program folder and in the backup folder, and nothing else.
TEST_F(LoginTeste, InicioNoServidorRemoveSobrasDeCopias)
{
    const QString local = pasta.Arquivo("pendrive");
    GravaLocalBackupUsuario(sessao, local); // this user's place of backups
    ASSERT_EQ(LocalBackupUsuario(sessao), local);
    // The backup folder is derived from the place of backups, and neither exists yet: mkpath makes
    // the whole path.
    const QDir backups(PastaBackup(local));
    ASSERT_TRUE(QDir().mkpath(backups.path()));
    const auto escreve = [](const QString& arquivo) {
        QFile f(arquivo);
        return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
    };
    // The two dotted .tmp names are unfinished work and must go. The third has neither the dot nor
    // the ending: it is a finished copy and must stay.
    for (const char* nome : {".Norvat.antes-restauracao-1.tmp", ".Norvat.mdb-2.tmp", "Norvat.antes-restauracao-20261214-100000"})
        ASSERT_TRUE(escreve(pasta.Arquivo(QString::fromLatin1(nome))));
    for (const char* nome : {".Norvat.Backup-3.tmp", "Norvat.Backup_Data_13-12-2026_Hora_14%05"})
        ASSERT_TRUE(escreve(backups.filePath(QString::fromLatin1(nome))));
    Abre();
    // A name that starts with a dot is hidden on Unix. Without QDir::Hidden the list would be
    // empty even if nothing had been removed, and the check would prove nothing.
    EXPECT_EQ(QDir(pasta.Caminho()).entryList({".Norvat*"}, QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(backups.entryList(QDir::Files | QDir::Hidden), QStringList{"Norvat.Backup_Data_13-12-2026_Hora_14%05"});
    EXPECT_TRUE(QFileInfo::exists(pasta.Arquivo("Norvat.antes-restauracao-20261214-100000")));
    EXPECT_TRUE(QFileInfo::exists(pasta.Arquivo("Norvat.mdb")));
}

// A desk's start (the database in another computer's folder) removes what a
// killed backup left too: in the shop's folder and in its place of backups.
TEST_F(LoginTeste, InicioNaMesaRemoveSobrasDeCopias)
{
    // Servidor = False makes this start a desk's. Caminho names the same temporary folder, which
    // so plays the shop's folder on the other computer.
    ASSERT_TRUE(GravaIni(QStringLiteral("Local"), QStringLiteral("Servidor"), QStringLiteral("False"), ArquivoIni()));
    ASSERT_TRUE(GravaIni(QStringLiteral("Local"), QStringLiteral("Caminho"), pasta.Caminho(), ArquivoIni()));
    const QString local = pasta.Arquivo("pendrive");
    GravaLocalBackupUsuario(sessao, local);
    const QDir backups(PastaBackup(local));
    ASSERT_TRUE(QDir().mkpath(backups.path()));
    const auto escreve = [](const QString& arquivo) {
        QFile f(arquivo);
        return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
    };
    // One leftover in each folder, so a cleaning that visits just one of them fails.
    ASSERT_TRUE(escreve(pasta.Arquivo(".Norvat.Backup-4.tmp")));
    ASSERT_TRUE(escreve(backups.filePath(".Norvat.Backup-5.tmp")));
    Abre();
    EXPECT_EQ(QDir(pasta.Caminho()).entryList({".Norvat*"}, QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(backups.entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_TRUE(QFileInfo::exists(pasta.Arquivo("Norvat.mdb")));
}

// The first start on the server: the database made with its first user
// there, the login has that user chosen (the password is what is left to
// type).
TEST_F(LoginTeste, PrimeiroInicioEscolheOUsuarioCriado)
{
    // The fixture's own connection is closed before its file is taken away.
    banco.Fecha();
    ASSERT_TRUE(QFile::remove(pasta.Arquivo("Norvat.mdb")));
    // Takes the place of asking for the first user. It must return the name that the login should
    // choose. EXPECT is used because ASSERT returns without a value, which a lambda returning
    // QString can't do.
    DefineCriacaoBanco([](const QString& local) {
        QString erro;
        EXPECT_TRUE(schema::CriaBancoNovo(QDir(local).filePath("Norvat.mdb"), "Maria", "segredo", &erro))
            << erro.toStdString();
        return QStringLiteral("Maria");
    });
    TelaInicial* t = Abre();
    // Removed before the checks, so that a failed ASSERT can't leave it installed for the next
    // test.
    DefineCriacaoBanco(nullptr);
    ASSERT_GE(t->CUsuario->currentIndex(), 0);
    EXPECT_EQ(t->CUsuario->currentText().toUpper(), QStringLiteral("MARIA"));
    // A start with the database already there chooses nobody.
    Descarrega<TelaInicial>();
    // Nothing was created this time, so there is no name to choose and the index stays at -1.
    EXPECT_EQ(Abre()->CUsuario->currentIndex(), -1);
}

// Wrong passwords one to three each show their own text and leave the program running; the fourth
// ends it.
TEST_F(LoginTeste, QuatroSenhasErradasEncerram)
{
    TelaInicial* t = Abre();
    // ADMIN from the model plus the two users added in SetUp.
    EXPECT_EQ(t->CUsuario->count(), 3);
    Escolhe(t, "ADMIN");
    const char* textos[] = {"Você tem mais 3 tentativas\r\n", "Esta é sua segunda tentativa\r\n",
                            "Esta é sua última tentativa\r\n"};
    for (const char* texto : textos) {
        t->TxtSenha->setText("errada");
        t->Entrar();
        EXPECT_EQ(TextoInvalida(), QString::fromUtf8(texto));
        EXPECT_EQ(servicos.encerramentos, 0);
        EXPECT_TRUE(sessao.usuario.nome.isEmpty()); // never set by a failed attempt
    }
    t->TxtSenha->setText("errada");
    t->Entrar();
    // The start-up window counts in the session, unlike the Login window, which has a counter of
    // its own.
    EXPECT_EQ(sessao.identificacao.tentativas, 4);
    EXPECT_EQ(servicos.encerramentos, 1);
    EXPECT_TRUE(comandos.isEmpty());
}

// A user chosen in the list: the cursor goes to the password box, which
// empties itself for the typing.
TEST_F(LoginTeste, UsuarioEscolhidoLevaOCursorASenha)
{
    TelaInicial* t = Abre();
    // Focus is given only inside an active window, so this test, unlike the others, has to show it
    // and wait.
    t->show();
    t->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(t));
    t->CUsuario->setFocus();
    ASSERT_TRUE(t->CUsuario->hasFocus());
    // The arrows go through the users and stay in the list.
    QTest::keyClick(t->CUsuario, Qt::Key_Down);
    QTest::keyClick(t->CUsuario, Qt::Key_Down);
    // From -1, the first Down goes to 0 and the second to 1.
    EXPECT_EQ(t->CUsuario->currentIndex(), 1);
    EXPECT_TRUE(t->CUsuario->hasFocus());
    QCoreApplication::processEvents();
    // Picked with the mouse in the open list.
    t->CUsuario->showPopup();
    QAbstractItemView* lista = t->CUsuario->view();
    ASSERT_TRUE(lista->isVisible());
    const QRect item = lista->visualRect(lista->model()->index(2, 0));
    // visualRect is in the viewport's coordinates, so the click goes to the viewport and not to
    // the list itself.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_EQ(t->CUsuario->currentIndex(), 2);
    EXPECT_TRUE(t->TxtSenha->hasFocus());
    EXPECT_EQ(t->TxtSenha->text(), QString());
    EXPECT_EQ(t->TxtSenha->echoMode(), QLineEdit::Password);
    // Enter on the list.
    t->CUsuario->setFocus();
    // Enter changes no choice here: index 2 was already current, and the cursor must move all the
    // same.
    QTest::keyClick(t->CUsuario, Qt::Key_Return);
    EXPECT_TRUE(t->TxtSenha->hasFocus());
}

TEST_F(LoginTeste, TresErradasDepoisCertaEntra)
{
    TelaInicial* t = Abre();
    Escolhe(t, "ADMIN");
    // Leaves the counter at 3, the last value from which a right password still gets in.
    for (int i = 0; i < 3; ++i) {
        t->TxtSenha->setText("x");
        t->Entrar();
    }
    // The blanks around the password don't count: "admin" is what is compared.
    t->TxtSenha->setText("  admin ");
    t->Entrar();
    EXPECT_EQ(servicos.encerramentos, 0);
    EXPECT_EQ(sessao.usuario.nome, "ADMIN");
    EXPECT_EQ(sessao.usuario.codigo, "1");
    // The technician starts out as the user who logged in.
    EXPECT_EQ(sessao.tecnico.codigo, "1");
    EXPECT_EQ(sessao.tecnico.nome, "ADMIN");
    EXPECT_TRUE(sessao.Permite(Direito::ClienteAl));
    EXPECT_FALSE(sessao.identificaAoGravar);
    // The comparison includes the order: the main window comes first, then the quick search, then
    // the pending items.
    EXPECT_EQ(comandos, QStringList({"MostraPrincipal", "MostraBuscaRapida", "MostraPendencia"}));
    EXPECT_EQ(Janela<BarraStatus>(sessao)->Botao[BarraStatus::Botoes::Usuario]->text(), "ADMIN  Sair");
    EXPECT_FALSE(Carregada<TelaInicial>());
}

TEST_F(LoginTeste, NomeComApostrofoECuringaEntraPeloCodigo)
{
    TelaInicial* t = Abre();
    // The apostrophe would end a quoted SQL text and the % would match other names, so a login
    // that searched by name could fail or find the wrong user.
    Escolhe(t, "O'BRIEN %");
    t->TxtSenha->setText("chave");
    t->Entrar();
    EXPECT_TRUE(servicos.mensagens.empty()) << servicos.Textos().join('|').toStdString();
    EXPECT_EQ(sessao.usuario.codigo, "2");
    // Rights: yes -> 1, no -> 0; UsuarioSe keeps -1.
    EXPECT_TRUE(sessao.Permite(Direito::ClienteLe));
    EXPECT_FALSE(sessao.Permite(Direito::ClienteAl));
    EXPECT_TRUE(sessao.identificaAoGravar);
}

TEST_F(LoginTeste, DireitoNuloPermite)
{
    Usuarios u(banco);
    // Calls the login without a window, by code and password.
    ASSERT_EQ(u.Entra("3", "b3", sessao), ResultadoLogin::Entrou);
    EXPECT_TRUE(sessao.Permite(Direito::AltOs));
    // BEATRIZ was never given ProdutoAl. A right left unset is refused, while a null one, below,
    // allows.
    EXPECT_FALSE(sessao.Permite(Direito::ProdutoAl));
    // With no photo registered, the path falls back to the icon in the program folder.
    EXPECT_EQ(sessao.usuario.foto, pasta.Arquivo("Norvat.ico"));
    // An older database may hold a null right: it allows.
    RegistroUsuario r;
    // A default QVariant is how a database null arrives. The 0 beside it shows that null is not
    // simply read as "no".
    r.direitos = {{"ClienteAl", QVariant()}, {"ClienteLe", 0}, {"UsuarioSe", -1}};
    CopiaDireitos(sessao, r);
    EXPECT_TRUE(sessao.Permite(Direito::ClienteAl));
    EXPECT_FALSE(sessao.Permite(Direito::ClienteLe));
    EXPECT_TRUE(sessao.identificaAoGravar);
}

TEST_F(LoginTeste, SemUsuarioEscolhidoPerguntaECancelarEncerra)
{
    TelaInicial* t = Abre();
    t->TxtSenha->setText("admin");
    // OK answers the first question and Cancel the second, so two attempts give two messages but
    // one shutdown.
    servicos.respostas = {Resposta::Ok, Resposta::Cancelar};
    t->Entrar();
    t->Entrar();
    // Asserted, because the lines below index the list.
    ASSERT_EQ(servicos.mensagens.size(), 2u);
    EXPECT_EQ(servicos.mensagens[0].texto, "Selecione um usuário");
    EXPECT_EQ(servicos.mensagens[0].titulo, "Usuário");
    EXPECT_EQ(servicos.mensagens[0].icone, Icone::Critico);
    EXPECT_EQ(servicos.encerramentos, 1);
}

TEST_F(LoginTeste, BancoAntigoIniciaTabulon)
{
    // Dropped before the start, so the login meets a table that lacks a right it needs.
    banco.ExecutaProprio("ALTER TABLE Usuario DROP COLUMN AltOs");
    TelaInicial* t = Abre();
    Escolhe(t, "ADMIN");
    t->TxtSenha->setText("admin");
    t->Entrar();
    EXPECT_EQ(servicos.Textos(), QStringList({"O Banco de dados vai ser reconfigurado,o programa vai ser fechado,"
                                              "reinicie após 20 segundos"}));
    EXPECT_EQ(servicos.programas, QStringList({"Tabulon"}));
    EXPECT_EQ(servicos.encerramentos, 1);
}

TEST_F(LoginTeste, SegundaCopiaRecusadaSoComUsuarios)
{
    // Set before Abre, since the look for another copy is part of the start.
    servicos.outraCopia = true;
    Abre();
    EXPECT_EQ(servicos.Textos(), QStringList({"Programa já está aberto"}));
    EXPECT_EQ(servicos.mensagens[0].titulo, "Sistema NORVAT");
    EXPECT_EQ(servicos.encerramentos, 1);
    // Unloaded so that the next Abre begins with a new window.
    Descarrega<TelaInicial>();

    servicos.mensagens.clear();
    banco.Altera("DELETE FROM Usuario");
    TelaInicial* t = Abre();
    EXPECT_EQ(t->CUsuario->count(), 0);
    EXPECT_TRUE(servicos.mensagens.empty());
    // Still the 1 from the first half: with no users in the table, the second copy is let in.
    EXPECT_EQ(servicos.encerramentos, 1);
}

TEST_F(LoginTeste, EstacaoSemBancoNaPasta)
{
    // A folder that exists but holds no database, so the connection fails for lack of the file.
    PastaTeste vazia;
    GravaIni("Local", "Servidor", "False", ArquivoIni());
    GravaIni("Local", "Caminho", vazia.Caminho(), ArquivoIni());
    int falhas = 0;
    DefineAoFalharConexao([&] { ++falhas; });
    TelaInicial* t = Abre();
    // The callback holds a reference to a local variable, so it must not outlast this test.
    DefineAoFalharConexao(nullptr);
    EXPECT_EQ(sessao.local.caminhoBanco, vazia.Caminho());
    // An explicit false says that the connection was tried and failed, which is different from no
    // value at all.
    EXPECT_EQ(sessao.local.conectado, std::optional<bool>(false));
    EXPECT_EQ(falhas, 1);
    EXPECT_EQ(t->CUsuario->count(), 0);
    // A desk must not create a database where it expected to find one.
    EXPECT_FALSE(QFile::exists(vazia.Arquivo("Norvat.mdb")));
}

TEST_F(LoginTeste, TrocaDeUsuarioTemContadorProprio)
{
    // No start-up window ran in this test, so the database's folder is given by hand.
    sessao.local.caminhoBanco = pasta.Caminho();
    // If the two windows shared a counter, the first wrong password below would be the fourth and
    // would end the program.
    sessao.identificacao.tentativas = 3; // three wrong at the start-up window
    Login* l = Janela<Login>(sessao);
    l->ListaUs->setCurrentRow(0);
    for (int i = 0; i < 3; ++i) {
        l->TSenha->setText("x");
        l->EntraUsuario();
    }
    EXPECT_EQ(l->Tentativas(), 3);
    EXPECT_EQ(servicos.encerramentos, 0);
    EXPECT_EQ(TextoInvalida(), "Esta é sua última tentativa\r\n");
    l->TSenha->setText("x");
    l->EntraUsuario();
    EXPECT_EQ(servicos.encerramentos, 1);
}

TEST_F(LoginTeste, TrocaDeUsuarioEntraESai)
{
    sessao.local.caminhoBanco = pasta.Caminho();
    Login* l = Janela<Login>(sessao);
    // Nothing chosen: the question, and OK chooses the first name.
    l->ListaUs->setCurrentRow(-1);
    // A Qt list keeps the current row and the selection apart, so both are cleared.
    l->ListaUs->clearSelection();
    // Typed once: the second EntraUsuario uses the same text, after the question has been
    // answered.
    l->TSenha->setText("b3");
    l->EntraUsuario();
    EXPECT_EQ(servicos.Textos(), QStringList({"Selecione um usuário"}));
    EXPECT_EQ(l->ListaUs->currentItem()->text(), "ADMIN");
    ASSERT_EQ(l->ListaUs->item(1)->text(), "BEATRIZ");
    l->ListaUs->setCurrentRow(1);
    l->EntraUsuario();
    EXPECT_EQ(sessao.usuario.nome, "BEATRIZ");
    EXPECT_EQ(Janela<BarraStatus>(sessao)->Botao[BarraStatus::Botoes::Usuario]->text(), "BEATRIZ Sair");
    EXPECT_FALSE(Carregada<Login>());

    // Logout from the status strip.
    comandos.clear();
    Janela<BarraStatus>(sessao)->MostraUsuario();
    EXPECT_EQ(servicos.mensagens.back().titulo, "Desativar usuário");
    EXPECT_TRUE(sessao.usuario.nome.isEmpty());
    EXPECT_FALSE(sessao.Permite(Direito::AltOs));
    EXPECT_FALSE(sessao.identificaAoGravar);
    // The log-out clears the name and the rights but leaves the code, so an empty name is what
    // tells that nobody is logged in.
    EXPECT_EQ(sessao.usuario.codigo, "3");
    EXPECT_EQ(Janela<BarraStatus>(sessao)->Botao[BarraStatus::Botoes::Usuario]->text(), "");
    EXPECT_TRUE(comandos.contains("FechaPendencia"));
    EXPECT_TRUE(Carregada<Login>());
}

TEST_F(LoginTeste, NegadoLevaATrocaDeUsuario)
{
    sessao.local.caminhoBanco = pasta.Caminho();
    // Meant for the question that the Login window asks when nobody is chosen; Cancel there ends
    // the program.
    servicos.respostas = {Resposta::Cancelar};
    TemDireito(sessao, Direito::ClienteLe);
    // The timer's turn is called directly instead of waited for. It takes the user from the
    // refusal to the Login window.
    Janela<Negado>()->Timerad_Timer();
    EXPECT_TRUE(Carregada<Login>());
    EXPECT_EQ(servicos.Textos(), QStringList({"Selecione um usuário"}));
    EXPECT_EQ(servicos.encerramentos, 1);
}

TEST(BarraStatusTexto, LocalDoComputador)
{
    EXPECT_EQ(TextoLocal(true, "LOJA1", "192.168.0.2", "Ok", "SRV"), "Servidor : LOJA1 -_- IP : 192.168.0.2 -_- Ok");
    EXPECT_EQ(TextoLocal(false, "CAIXA", "192.168.0.3", "Ok", "SRV"),
              "Estação de trabalho CAIXA-IP : 192.168.0.3 Ok ao SRV");
    // An empty state still leaves the separator before it.
    EXPECT_EQ(TextoLocal(true, "LOJA1", "10.0.0.1", "", ""), "Servidor : LOJA1 -_- IP : 10.0.0.1 -_- ");
    EXPECT_EQ(TextoDataBarra(QDate(2026, 12, 14)), "segunda-feira 14 dezembro 2026");
}

// A window of the test's own that saves through the re-identification and
// notes the name and rights its save ran with.
struct JanelaQueSalva {
    explicit JanelaQueSalva(Sessao& s) : sessao(s) {}
    Sessao& sessao;
    int salvos = 0;
    QString autor;
    bool clienteAl = false, altOs = false, usuarioSe = false;
    // Runs inside the save, while the lent name and rights are in force.
    std::function<void()> durante;
    // Its only button: the save.
    void Salva()
    {
        // True means that the identification was asked for and this call must stop. The resumed
        // call comes through here again, gets false and goes on to save.
        if (PedeIdentificacao(sessao, "Cliente"))
            return;
        ++salvos;
        EXPECT_TRUE(sessao.identificacao.identificado);
        // Copied now, because the session gets its own user back once the save returns.
        autor = sessao.usuario.nome;
        clienteAl = sessao.Permite(Direito::ClienteAl);
        altOs = sessao.Permite(Direito::AltOs);
        usuarioSe = sessao.identificaAoGravar;
        if (durante)
            durante();
    }
};

// Starts with O'BRIEN logged in: his UsuarioSe of -1 is what makes a save ask who is saving.
struct SenhaPdeTeste : LoginTeste {
    JanelaQueSalva janela{sessao};
    void SetUp() override
    {
        LoginTeste::SetUp();
        sessao.local.caminhoBanco = pasta.Caminho();
        Usuarios u(banco);
        ASSERT_EQ(u.Entra("2", "chave", sessao), ResultadoLogin::Entrou); // UsuarioSe = -1
        // The name must be the one that Salva passes to PedeIdentificacao, since the resumption is
        // looked up by it.
        RegistraRetomada("Cliente", [this] { janela.Salva(); });
    }
    // Follows the order of the screen: the code is looked up before the password is compared.
    // After a success the window is unloaded, so the returned pointer is for use after a failure.
    SenhaPde* Identifica(const QString& codigo, const QString& senha)
    {
        SenhaPde* s = Janela<SenhaPde>(sessao);
        s->Text1[SenhaPde::Caixas::Codigo]->setText(codigo);
        s->ProcuraUsuario();
        s->Text1[SenhaPde::Caixas::Senha]->setText(senha);
        s->Continuar();
        return s;
    }
    // The logged user's own name and rights (O'BRIEN: no ClienteAl, no AltOs).
    void EsperaProprios()
    {
        EXPECT_EQ(sessao.usuario.nome, "O'BRIEN %");
        EXPECT_EQ(sessao.usuario.codigo, "2");
        EXPECT_FALSE(sessao.Permite(Direito::ClienteAl));
        EXPECT_TRUE(sessao.Permite(Direito::ClienteLe));
        EXPECT_FALSE(sessao.Permite(Direito::AltOs));
        EXPECT_TRUE(sessao.identificaAoGravar);
    }
};

// The first Salva just asks. BEATRIZ's identification runs it again once under her name and
// rights, and O'BRIEN's come back afterwards.
TEST_F(SenhaPdeTeste, RetomadaRodaComDireitosEmprestadosEDepoisVoltamOsProprios)
{
    janela.Salva();
    EXPECT_EQ(janela.salvos, 0);
    EXPECT_EQ(sessao.identificacao.contexto, "Cliente");
    ASSERT_TRUE(Carregada<SenhaPde>());
    Identifica("3", "b3");
    // The one resumed save ran as BEATRIZ, with her rights...
    EXPECT_EQ(janela.salvos, 1);
    EXPECT_EQ(janela.autor, "BEATRIZ");
    EXPECT_TRUE(janela.clienteAl);
    EXPECT_TRUE(janela.altOs);
    EXPECT_TRUE(janela.usuarioSe); // kept from the logged user
    // ...and then the logged user is back, and the next save asks again.
    EXPECT_FALSE(sessao.identificacao.identificado);
    EXPECT_FALSE(Carregada<SenhaPde>());
    EsperaProprios();
    janela.Salva();
    // Still 1: the loan covered a single save.
    EXPECT_EQ(janela.salvos, 1);
    EXPECT_TRUE(Carregada<SenhaPde>());
}

TEST_F(SenhaPdeTeste, LoginDuranteARetomadaNaoEDesfeito)
{
    // A command that logs out while it runs: nothing lent comes back after it.
    janela.durante = [this] { Janela<Login>(sessao)->SaiUsuario(); };
    janela.Salva();
    Identifica("3", "b3");
    EXPECT_EQ(janela.salvos, 1);
    // The end of the resumed save would normally put O'BRIEN back. After a log-out it must restore
    // neither him nor BEATRIZ.
    EXPECT_TRUE(sessao.usuario.nome.isEmpty());
    EXPECT_FALSE(sessao.Permite(Direito::ClienteAl));
    EXPECT_FALSE(sessao.Permite(Direito::AltOs));
}

TEST_F(SenhaPdeTeste, LiberaAltOsValeSoParaAJanelaQuePediuAteElaFechar)
{
    // On the heap, because closing it halfway through is part of the test.
    auto* pediu = new QWidget;
    QWidget outra;
    PedeLiberacao(sessao, pediu);
    EXPECT_EQ(sessao.identificacao.contexto, "LiberaAltOs");
    ASSERT_TRUE(Carregada<SenhaPde>());
    Identifica("3", "b3");
    // The context is not "Cliente", so the registered save is not resumed.
    EXPECT_EQ(janela.salvos, 0); // nothing pressed
    EXPECT_FALSE(Carregada<SenhaPde>());
    // The window that asked sees BEATRIZ's rights and name...
    EXPECT_EQ(LiberacaoAltOs(sessao, pediu), true);
    EXPECT_EQ(DireitoNaJanela(sessao, pediu, Direito::AltOs), true);
    EXPECT_EQ(DireitoNaJanela(sessao, pediu, Direito::ClienteAl), true);
    EXPECT_TRUE(sessao.identificaAoGravar);
    EXPECT_EQ(UsuarioNaJanela(sessao, pediu), "BEATRIZ");
    // ...every other window, and the session, the logged user's.
    EXPECT_EQ(LiberacaoAltOs(sessao, &outra), false);
    EXPECT_EQ(DireitoNaJanela(sessao, &outra, Direito::AltOs), false);
    EXPECT_EQ(UsuarioNaJanela(sessao, &outra), "O'BRIEN %");
    EsperaProprios();
    EXPECT_TRUE(servicos.mensagens.empty());

    // Closing that window ends the release: the message, then the log-out.
    delete pediu;
    EXPECT_EQ(servicos.Textos(), QStringList{"Você tem que se logar no sistema novamente."});
    EXPECT_EQ(servicos.mensagens[0].icone, Icone::Exclamacao);
    EXPECT_TRUE(sessao.usuario.nome.isEmpty());
    EXPECT_FALSE(sessao.Permite(Direito::ClienteLe));
}

TEST_F(SenhaPdeTeste, LiberacaoTerminaComOLogoutEComAJanelaFechadaAntes)
{
    auto* pediu = new QWidget;
    PedeLiberacao(sessao, pediu);
    Identifica("3", "b3");
    ASSERT_EQ(LiberacaoAltOs(sessao, pediu), true);
    // A log-out (or another login) ends every release.
    Janela<Login>(sessao)->SaiUsuario();
    // The window is still open, yet the release is gone: it depends on the login as well as on the
    // window.
    EXPECT_EQ(LiberacaoAltOs(sessao, pediu), false);
    EXPECT_EQ(DireitoNaJanela(sessao, pediu, Direito::AltOs), false);
    delete pediu;
    // With the release already over, closing the window has nothing left to end, so there is no
    // message and no second log-out.
    EXPECT_TRUE(servicos.mensagens.empty());

    // The asking window closed before anyone identified: nothing is lent.
    Usuarios(banco).Entra("2", "chave", sessao);
    auto* fechada = new QWidget;
    PedeLiberacao(sessao, fechada);
    delete fechada;
    // The identification succeeds and closes its window, but the one it was meant for no longer
    // exists.
    Identifica("3", "b3");
    EXPECT_FALSE(Carregada<SenhaPde>());
    EsperaProprios();
}

TEST_F(SenhaPdeTeste, FalhaNaoTrocaOUsuarioEQuartaEncerra)
{
    janela.Salva();
    // A refused password keeps the window loaded, so s can still be read. It shows BEATRIZ's name
    // while the session stays O'BRIEN's.
    SenhaPde* s = Identifica("3", "errada");
    EXPECT_EQ(s->Label1[SenhaPde::Rotulos::NomeUsuario]->text(), "BEATRIZ");
    EXPECT_EQ(sessao.usuario.nome, "O'BRIEN %");
    EXPECT_EQ(TextoInvalida(), "Você tem mais 3 tentativas\r\n");
    Identifica("3", "errada");
    Identifica("3", "errada");
    EXPECT_EQ(servicos.encerramentos, 0);
    // The fourth failure ends the program, as at the start-up login.
    Identifica("3", "errada");
    EXPECT_EQ(servicos.encerramentos, 1);
    EXPECT_EQ(janela.salvos, 0);
    EXPECT_EQ(sessao.usuario.nome, "O'BRIEN %");
}

TEST_F(SenhaPdeTeste, CodigoErradoEVazio)
{
    SenhaPde* s = Janela<SenhaPde>(sessao);
    // With the code box empty there is nobody to look up, so the user is asked for the number.
    s->ProcuraUsuario();
    EXPECT_EQ(servicos.Textos(), QStringList({"Digite seu numero de cadastro"}));
    s->Text1[SenhaPde::Caixas::Codigo]->setText("99");
    s->ProcuraUsuario();
    EXPECT_EQ(s->Label1[SenhaPde::Rotulos::NomeUsuario]->text(), "Usuário errado");
    // The password of the user found by the typed code is the one compared:
    // code 1 with BEATRIZ's password does not pass.
    sessao.identificacao.contexto = "Cliente";
    // The context is set by hand so that a wrongly accepted password would resume the save and
    // show in salvos.
    Identifica("1", "b3");
    EXPECT_EQ(janela.salvos, 0);
    s->Cancelar();
    EXPECT_FALSE(Carregada<SenhaPde>());
}

} // namespace

} // namespace shell
