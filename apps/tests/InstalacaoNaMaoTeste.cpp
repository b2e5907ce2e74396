// The main program as a new shop gets it from the package, in real windows:
// the version it shows is the build's, the Word documents a window offers
// come out of the templates installed with it, the backups go to the shop's
// folder and a user's own choice stays that user's, the backup reminder
// counts from the creation or the last restore, and an update check that
// cannot reach its server says so.

#include "apps/ProgramaNorvat.h"
#include "admin/BackupDados.h"
#include "admin/CopiaSeguranca.h"
#include "nucleo/Banco.h"
#include "nucleo/Ini.h"
#include "nucleo/PastasInstalacao.h"
#include "platform/Janelas.h"
#include "platform/saida/DocumentoDocx.h"
#include "platform/saida/testes/ModeloDocx.h"
#include "platform/saida/testes/ServicosSaidaTeste.h"
#include "products/PedidoMaterial.h"
#include "schema/BancoNovo.h"
#include "schema/testes/BancoLoja.h"
#include "shell/Acoes.h"
#include "shell/Funcoes.h"
#include "shell/LocaisBackup.h"
#include "shell/Principal.h"
#include "shell/TelaInicial.h"
#include "nucleo/Sessao.h"
#include "shell/Versao.h"
#include "shell/frmAbout.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>
#include "apps/EspacoNomes.h"

#ifndef NORVAT_VERSAO_ESPERADA
#error "the build's version (CMakeLists.txt) is given to this test"
#endif

namespace apps {

namespace {

class InstalacaoNaMao : public BancoLoja<> {
protected:
    ServicosSaidaTeste saida;
    // This test's user, with settings of their own.
    QTemporaryDir configuracaoUsuario;
    QByteArray configuracaoAntes = qgetenv("XDG_CONFIG_HOME");

    void SetUp() override
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuracaoUsuario.path()));
        // The server of a shop just installed: the database in the program's
        // folder, the installed version beside it.
        PreparaBanco(ModeloBancoNovo());
        DefinePastaPrograma(pasta.Caminho());
        pasta.Escreve(QStringLiteral("Versao.txt"), NORVAT_VERSAO_ESPERADA "\n");
        GravaIni(QStringLiteral("Local"), QStringLiteral("Servidor"), QStringLiteral("True"), ArquivoIni());
        LocalNoServidor(ArquivoIni());
        servicos.agora = QDateTime(QDate(2026, 12, 14), QTime(9, 0));
        PreparaNorvat(*qobject_cast<QApplication*>(QCoreApplication::instance()), sessao);
        IniciaProgramaNorvat(sessao);
    }

    void TearDown() override
    {
        BancoLoja<>::TearDown();
        DefinePastaPrograma({});
        qputenv("XDG_CONFIG_HOME", configuracaoAntes);
    }

    void Entra()
    {
        TelaInicial* login = SeCarregada<TelaInicial>();
        ASSERT_TRUE(login);
        login->CUsuario->setCurrentIndex(login->CUsuario->findText(QStringLiteral("ADMIN")));
        login->TxtSenha->setText(QStringLiteral("admin"));
        login->Botao[TelaInicial::Botoes::Entra]->click();
        ASSERT_EQ(sessao.usuario.nome, QStringLiteral("ADMIN"));
        servicos.mensagens.clear();
    }

    template <class T>
    static T* AbrePorComando(Acoes::Acao<> comando)
    {
        EXPECT_TRUE(Acoes::Executa(comando)) << comando.nome;
        return SeCarregada<T>();
    }

    static QStringList Itens(const QComboBox* c)
    {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    }

    static struct stat Situacao(const QString& caminho)
    {
        struct stat s {};
        EXPECT_EQ(::stat(QFile::encodeName(caminho).constData(), &s), 0) << caminho.toStdString();
        return s;
    }
};

// The login window and "Sobre" show the build's one version.
TEST_F(InstalacaoNaMao, VersaoMostradaEADaCompilacao)
{
    TelaInicial* login = SeCarregada<TelaInicial>();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->Etiqueta[TelaInicial::Etiquetas::EtiquetaVersao]->text(), QStringLiteral("Norvat ver " NORVAT_VERSAO_ESPERADA));
    Entra();
    frmAbout* sobre = AbrePorComando<frmAbout>(Acoes::AbreSobre);
    ASSERT_TRUE(sobre);
    EXPECT_EQ(sobre->lblVersion->text(), QStringLiteral("Version " NORVAT_VERSAO_ESPERADA));
}

// "Enviar Word" of the material order on a fresh install: the installed
// template, no "Erro nº 53"; the shop's own template, once there, replaces it.
TEST_F(InstalacaoNaMao, PedidoNoWordComOModeloInstaladoOuODaLoja)
{
    Entra();
    Insere(QStringLiteral("PedidoPeca"), {{"CodPedido", 1}, {"CodVenda", "10"}, {"Quantidade", "2"},
                                          {"Descricao", QStringLiteral("CAPACITOR 1000UF")}, {"Solicitado", "ADMIN"},
                                          {"DataPedido", "2026/12/14"}});
    products::PedidoMaterial* p = AbrePorComando<products::PedidoMaterial>(Acoes::AbrePedidoMaterial);
    ASSERT_TRUE(p);
    servicos.respostas = {Resposta::Nao}; // "Deseja salvar o arquivo gerado no Word"
    p->Botao[products::PedidoMaterial::Botoes::EnviarWord]->click();
    EXPECT_EQ(servicos.Textos(), QStringList{"Deseja salvar o arquivo gerado no Word"});
    ASSERT_EQ(servicos.enderecos.size(), 1);
    const QString texto = DocumentoDocx::AbreModelo(servicos.enderecos[0]).Texto();
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Pedido de Material"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("CAPACITOR 1000UF"))) << texto.toStdString();

    QDir(pasta.Caminho()).mkpath(QStringLiteral("Documentos"));
    GravaModeloDocx(pasta.Arquivo(QStringLiteral("Documentos/pedido.docx")),
                    ParagrafoDocx(QStringLiteral("Pedido da Loja do Zé"))
                        + QStringLiteral("<w:tbl><w:tr><w:tc><w:p/></w:tc><w:tc><w:p/></w:tc><w:tc><w:p/></w:tc>"
                                         "</w:tr></w:tbl>"));
    servicos.mensagens.clear();
    servicos.respostas = {Resposta::Nao};
    p->Botao[products::PedidoMaterial::Botoes::EnviarWord]->click();
    ASSERT_EQ(servicos.enderecos.size(), 2);
    EXPECT_EQ(servicos.Textos(), QStringList{"Deseja salvar o arquivo gerado no Word"});
    EXPECT_TRUE(DocumentoDocx::AbreModelo(servicos.enderecos[1]).Texto().startsWith(QStringLiteral("Pedido da Loja do Zé")));
}

// The backup window offers the shop's folder beside the data first; the
// backup made there lands in a folder the staff's group may use, and the
// machine's Norvat.ini gets no user's folder. A folder a user types is that
// user's own choice: offered to them next time, not to the next user.
TEST_F(InstalacaoNaMao, BackupNaPastaDaLojaEEscolhaDeCadaUsuario)
{
    // The data folder belongs to the staff's group (another group than the
    // tester's own where the system lets us).
    const gid_t equipe = ::geteuid() == 0 ? gid_t(100) : ::getegid();
    ASSERT_EQ(::chown(QFile::encodeName(pasta.Caminho()).constData(), uid_t(-1), equipe), 0);
    Entra();
    admin::BackupDados* b = AbrePorComando<admin::BackupDados>(Acoes::AbreBackup);
    ASSERT_TRUE(b);
    const QString loja = QDir(pasta.Caminho()).absolutePath();
    EXPECT_EQ(b->Drive1->currentText(), loja);
    servicos.agora = QDateTime(QDate(2026, 12, 14), QTime(18, 5));
    b->Iniciar->click();
    EXPECT_EQ(b->windowTitle(), QStringLiteral("Concluido"));
    EXPECT_TRUE(servicos.mensagens.empty()) << servicos.Textos().join(" | ").toStdString();
    const QString pastaBackups = pasta.Arquivo(QStringLiteral("BackupNorvat"));
    EXPECT_TRUE(QFileInfo::exists(QDir(pastaBackups).filePath(QStringLiteral("Norvat.Backup_Data_14-12-2026_Hora_18%05"))));
    const struct stat s = Situacao(pastaBackups);
    EXPECT_EQ(s.st_mode & 07777, mode_t(02770));
    EXPECT_EQ(s.st_gid, equipe);
    EXPECT_EQ(LeIni(QStringLiteral("Local"), QStringLiteral("Backup"), ArquivoIni()), QString());
    b->Fechar->click();
    Apaga();

    // This user's own folder.
    PastaTeste pendrive;
    b = AbrePorComando<admin::BackupDados>(Acoes::AbreBackup);
    ASSERT_TRUE(b);
    b->Drive1->setEditText(pendrive.Caminho());
    servicos.agora = QDateTime(QDate(2026, 12, 14), QTime(18, 10));
    b->Iniciar->click();
    EXPECT_EQ(b->windowTitle(), QStringLiteral("Concluido"));
    EXPECT_TRUE(QFileInfo::exists(pendrive.Arquivo(QStringLiteral("BackupNorvat/Norvat.Backup_Data_14-12-2026_Hora_18%10"))));
    EXPECT_EQ(LeIni(QStringLiteral("Local"), QStringLiteral("Backup"), ArquivoIni()), QString());
    EXPECT_EQ(LeIni(QStringLiteral("Local"), QStringLiteral("Backup"), ArquivoIniUsuario()), pendrive.Caminho());
    b->Fechar->click();
    Apaga();
    b = AbrePorComando<admin::BackupDados>(Acoes::AbreBackup);
    ASSERT_TRUE(b);
    EXPECT_EQ(Itens(b->Drive1).mid(0, 2), (QStringList{pendrive.Caminho(), loja}));
    b->Fechar->click();
    Apaga();

    // Another user of this computer (their own settings folder) is offered
    // the shop's folder, not the first user's.
    QTemporaryDir outroUsuario;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(outroUsuario.path()));
    b = AbrePorComando<admin::BackupDados>(Acoes::AbreBackup);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Drive1->currentText(), loja);
    EXPECT_FALSE(Itens(b->Drive1).contains(pendrive.Caminho()));
    b->Fechar->click();
    Apaga();
}

// "O backup já não é feito a mais de um dia" counts from the database's
// creation and from the last restore, as from the last backup.
TEST_F(InstalacaoNaMao, LembreteDoBackupContaDaCriacaoEDaRestauracao)
{
    // A database made today holds today as its last backup.
    {
        PastaTeste nova;
        const QString servico = ServicoBanco(), base = BaseServidorBanco();
        DefineServidorBanco({});
        servicos.agora = QDateTime(QDate(2026, 12, 20), QTime(8, 0));
        QString erro;
        ASSERT_TRUE(schema::CriaBancoNovo(nova.Arquivo(QStringLiteral("Norvat.mdb")), QStringLiteral("ADMIN"),
                                          QStringLiteral("segredo1"), &erro))
            << erro.toStdString();
        Banco b;
        ASSERT_TRUE(b.Abre(nova.Caminho()));
        EXPECT_EQ(b.Valor(QStringLiteral("SELECT DataBackup FROM Empresa")).toString(), QStringLiteral("2026/12/20"));
        b.Fecha();
        if (!servico.isEmpty())
            DefineServidorBanco(servico, base);
    }

    // A backup a week old restored today: leaving the program asks only
    // whether to leave.
    banco.Altera(QStringLiteral("UPDATE Empresa SET DataBackup = '2026/12/01'"));
    servicos.agora = QDateTime(QDate(2026, 12, 7), QTime(9, 0));
    Entra();
    ASSERT_EQ(sessao.empresa.DataBackup, QDate(2026, 12, 1));
    PastaTeste destino;
    const QString copia = destino.Arquivo(QStringLiteral("Norvat.Backup_Data_01-12-2026_Hora_18%00"));
    ASSERT_TRUE(banco.NoServidor() ? admin::CopiaSeguranca::GeraBackup(banco, copia)
                                   : admin::CopiaSeguranca::GeraBackup(pasta.Arquivo(QStringLiteral("Norvat.mdb")), copia));
    servicos.agora = QDateTime(QDate(2026, 12, 14), QTime(10, 0));
    admin::RestauraDados* r = AbrePorComando<admin::RestauraDados>(Acoes::AbreRestauracao);
    ASSERT_TRUE(r);
    servicos.arquivos = {copia};
    r->Iniciar->click();
    EXPECT_EQ(r->windowTitle(), QStringLiteral("Concluido")) << servicos.Textos().join(" | ").toStdString();
    EXPECT_EQ(sessao.empresa.DataBackup, QDate(2026, 12, 14));
    {
        Banco b;
        ASSERT_TRUE(b.Abre(pasta.Caminho()));
        EXPECT_EQ(b.Valor(QStringLiteral("SELECT DataBackup FROM Empresa")).toString(), QStringLiteral("2026/12/14"));
    }
    r->Fechar->click();
    Apaga();

    servicos.mensagens.clear();
    servicos.agora = QDateTime(QDate(2026, 12, 15), QTime(18, 0));
    servicos.respostas = {Resposta::Nao};
    Principal* principal = SeCarregada<Principal>();
    ASSERT_TRUE(principal);
    EXPECT_FALSE(principal->MDIForm_QueryUnload());
    EXPECT_EQ(servicos.Textos(), QStringList{"Você quer sair do programa ?"});
}

// "Procurar atualização" with a server nobody answers at: the user is told
// the server could not be reached (the check at start stays silent).
TEST_F(InstalacaoNaMao, AtualizacaoComServidorForaDeAlcanceAvisa)
{
    // A port where nothing listens on this machine.
    GravaIni(QStringLiteral("Atualizacao"), QStringLiteral("Servidor"), QStringLiteral("https://127.0.0.1:1"),
             ArquivoIni());
    Entra();
    Acoes::Executa(Acoes::VerificaVersao);
    EXPECT_TRUE(servicos.mensagens.empty()) << servicos.Textos().join(" | ").toStdString();
    Acoes::Executa(Acoes::ProcuraAtualizacao);
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].texto, QStringLiteral("Não foi possível conectar ao servidor de atualização "
                                                          "127.0.0.1.\nVerifique a conexão com a internet e tente "
                                                          "novamente."));
    EXPECT_EQ(servicos.mensagens[0].titulo, QStringLiteral("Atualizar Norvat"));
    EXPECT_EQ(servicos.mensagens[0].icone, Icone::Exclamacao);
}

} // namespace

} // namespace apps
