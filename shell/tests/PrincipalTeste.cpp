#include "shell/Acoes.h"
#include "shell/Avisos.h"
#include "shell/Comandos.h"
#include "shell/ImagemPrincipal.h"
#include "shell/JanelaMdi.h"
#include "shell/MenuLateral.h"
#include "shell/Principal.h"
#include "nucleo/Sessao.h"
#include "shell/Versao.h"
#include "shell/frmAbout.h"
#include "nucleo/Ini.h"
#include "platform/Janelas.h"
#include "platform/testes/TelaTeste.h"
#include "platform/testes/PastaTeste.h"
#include "platform/testes/ServicosTeste.h"
#include "schema/BancoNovo.h"
#include "schema/testes/BancoLoja.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include "shell/EspacoNomes.h"

namespace shell {

namespace {

const QString Estacao = QStringLiteral("Este computador está definodo como estação de trabalho, \n"
                                       "está função só é acessível do Servidor(computador principal)");

void Descarte()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct PrincipalTeste : ::testing::Test {
    Sessao sessao;
    PastaTeste pasta;
    ServicosTeste servicos;
    QStringList executados;
    // The flags as each command saw them when it ran.

    void SetUp() override
    {
        ZeraSessao(sessao);
        DefinePastaPrograma(pasta.Caminho());
        Acoes::Limpa();
        Negado::DefineAoFechar(nullptr);
    }
    void TearDown() override
    {
        Janelas::DescarregaTodas();
        Descarte();
        Acoes::Limpa();
        DefinePastaPrograma({});
        ZeraSessao(sessao);
    }
    // Registers every command of the table as a recorder.
    void RegistraTodos()
    {
        for (const Comando& c : Comandos())
            for (const char* a : {c.acao, c.acaoPesquisa})
                if (a)
                    Acoes::Registra(Acoes::Acao<>{a}, [this, a] { executados << a; });
        Acoes::Registra(Acoes::MostraMenuLateral, [this] { executados << Acoes::MostraMenuLateral.Nome(); });
    }
};

TEST_F(PrincipalTeste, CadaEntradaRecusaSemSeuDireito)
{
    RegistraTodos();
    sessao.local.servidor = true;
    int comDireito = 0;
    for (const Comando& c : Comandos()) {
        if (!c.direito)
            continue;
        ++comDireito;
        {
            executados.clear();
            servicos.mensagens.clear();
            Descarrega<Negado>();
            Descarte();
            sessao.Concede(*c.direito, false);
            EXPECT_FALSE(ExecutaComando(sessao, c)) << c.nome;
            EXPECT_TRUE(executados.isEmpty()) << c.nome;
            ASSERT_TRUE(Carregada<Negado>()) << c.nome;
            EXPECT_EQ(Janela<Negado>()->Label1->text(), "Acesso Negado");
        }
        sessao.Concede(*c.direito);
        executados.clear();
        EXPECT_TRUE(ExecutaComando(sessao, c)) << c.nome;
        EXPECT_EQ(executados, QStringList{QString::fromLatin1(c.acao)}) << c.nome;
        sessao.Concede(*c.direito, false);
    }
    EXPECT_EQ(comDireito, 20);
}

TEST_F(PrincipalTeste, EntradasSemDireitoSempreAbrem)
{
    RegistraTodos();
    for (const char* nome : {"MnuBusca", "MnuLateral", "MnuAp", "MnuLogin", "MnuAgenda", "MnuDef", "MnuNotas",
                             "MnuCalc", "Mnuforum", "MnuVux", "MnuSobre", "mnusair"}) {
        executados.clear();
        EXPECT_TRUE(ExecutaComando(sessao, QString::fromLatin1(nome))) << nome;
        EXPECT_EQ(executados.size(), 1) << nome;
    }
    EXPECT_FALSE(Carregada<Negado>());
    // "Definir menu" has no command.
    EXPECT_FALSE(ExecutaComando(sessao, QStringLiteral("MnuDefinir")));
}

TEST_F(PrincipalTeste, BackupERestauracaoSoNoServidor)
{
    RegistraTodos();
    sessao.Concede(Direito::Backup);
    for (const char* servidor : {"False", "false"}) {
        sessao.local.servidor = ConverteBooleano(QString::fromLatin1(servidor)).value_or(true);
        for (const char* nome : {"MnuBack", "MnuRest"}) {
            servicos.mensagens.clear();
            sessao.Concede(Direito::Backup, false); // not even tested on a workstation
            EXPECT_FALSE(ExecutaComando(sessao, QString::fromLatin1(nome)));
            ASSERT_EQ(servicos.Textos(), QStringList{Estacao});
            EXPECT_EQ(servicos.mensagens[0].icone, Icone::Informacao);
            EXPECT_FALSE(Carregada<Negado>());
        }
    }
    EXPECT_TRUE(executados.isEmpty());
    // On the server (or with no setting at all, as the start-up reads it) the right decides.
    for (const char* servidor : {"True", ""}) {
        sessao.local.servidor = ConverteBooleano(QString::fromLatin1(servidor)).value_or(true);
        sessao.Concede(Direito::Backup);
        EXPECT_TRUE(ExecutaComando(sessao, QStringLiteral("MnuBack")));
        EXPECT_TRUE(ExecutaComando(sessao, QStringLiteral("MnuRest")));
    }
    EXPECT_EQ(executados, (QStringList{"AbreBackup", "AbreRestauracao", "AbreBackup", "AbreRestauracao"}));
}

TEST_F(PrincipalTeste, PesquisasDeOrdemPorSeuComando)
{
    RegistraTodos();
    for (Direito d : {Direito::OsEntLe, Direito::OsSaiLe, Direito::OsEntAl, Direito::ClienteLe})
        sessao.Concede(d);

    // The order searches: each entry runs its own command, which tells the
    // search where its picks go.
    ExecutaComando(sessao, QStringLiteral("MnuPesOsEnt"));
    ExecutaComando(sessao, QStringLiteral("MnuOsSai"));
    EXPECT_EQ(executados.mid(executados.size() - 2), QStringList({"AbrePesquisaOsEntrada", "AbrePesquisaOsSaida"}));

    // New order: the intake window, or the customer picker when the company asks for it.
    sessao.empresa.OSAbrePesquisa = false;
    executados.clear();
    ExecutaComando(sessao, QStringLiteral("mnunovaos"));
    sessao.empresa.OSAbrePesquisa = true;
    ExecutaComando(sessao, QStringLiteral("mnunovaos"));
    EXPECT_EQ(executados, (QStringList{"NovaOsEntrada", "NovaOsPesquisaCliente"}));
}

TEST_F(PrincipalTeste, MenuComEntradasDesabilitadasAteORegistro)
{
    Principal p(sessao);
    const QStringList nomes = {"MnuCad", "MnuCli", "Mnufor", "mnucheque", "MnuOs", "MnuProd", "MnuLat",
                               "MnuVend", "MnuSis", "MnuUtil", "MnuAjuda"};
    for (const QString& n : nomes)
        EXPECT_TRUE(p.Entrada(n)) << n.toStdString();
    ASSERT_TRUE(p.Entrada("mnunovo"));
    EXPECT_EQ(p.Entrada("mnunovo")->text(), "&Novo");
    EXPECT_EQ(p.Entrada("mnunovo")->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(p.Entrada("MnuBack")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F2));
    EXPECT_EQ(p.Entrada("MnuPesTec")->text(), "Pesquisa O.S Técnico");
    EXPECT_FALSE(p.Entrada("mnunovo")->isEnabled());
    EXPECT_FALSE(p.Entrada("MnuDefinir")->isEnabled());

    // A window registered later enables its entry the next time the menu opens.
    int abertos = 0;
    Acoes::Registra(Acoes::NovoCliente, [&] { ++abertos; });
    QMenu* cadastros = p.findChild<QMenu*>("MnuCad");
    ASSERT_TRUE(cadastros);
    emit cadastros->aboutToShow();
    EXPECT_TRUE(p.Entrada("mnunovo")->isEnabled());
    sessao.Concede(Direito::ClienteAl);
    p.Entrada("mnunovo")->trigger();
    EXPECT_EQ(abertos, 1);
    sessao.Concede(Direito::ClienteAl, false);
    p.Entrada("mnunovo")->trigger();
    EXPECT_EQ(abertos, 1);
    EXPECT_TRUE(Carregada<Negado>());
}

TEST_F(PrincipalTeste, SaidaLembraDoBackupAtrasado)
{
    RegistraTodos();
    Principal p(sessao);
    servicos.agora = QDateTime(QDate(2026, 12, 14), QTime(18, 0));
    sessao.local.servidor = true;

    // Two days: only the exit question. "No" keeps the program and shows the side menu.
    sessao.empresa.DataBackup = QDate(2026, 12, 12);
    servicos.respostas = {Resposta::Nao};
    EXPECT_FALSE(p.MDIForm_QueryUnload());
    EXPECT_EQ(servicos.Textos(), QStringList{"Você quer sair do programa ?"});
    EXPECT_EQ(servicos.mensagens[0].icone, Icone::Exclamacao);
    EXPECT_EQ(executados, QStringList{"MostraMenuLateral"});

    // Three days (in the shown form too): the reminder comes first; "No" goes on to the question.
    for (const char* data : {"2026/12/11", "11/12/2026", ""}) {
        servicos.mensagens.clear();
        sessao.empresa.DataBackup = LeData(QString::fromLatin1(data));
        servicos.respostas = {Resposta::Nao, Resposta::Sim};
        EXPECT_TRUE(p.MDIForm_QueryUnload()) << data;
        EXPECT_EQ(servicos.Textos(), (QStringList{"O backup já não é feito a mais de um dia,deseja fazer agora ?",
                                                  "Você quer sair do programa ?"}));
        EXPECT_EQ(servicos.mensagens[0].icone, Icone::Pergunta);
    }
    EXPECT_EQ(servicos.encerramentos, 3);

    // Yes to the reminder: the backup window on the server with the right...
    executados.clear();
    servicos.mensagens.clear();
    sessao.empresa.DataBackup = QDate(2026, 12, 1);
    sessao.Concede(Direito::Backup);
    servicos.respostas = {Resposta::Sim};
    EXPECT_FALSE(p.MDIForm_QueryUnload());
    EXPECT_EQ(executados, (QStringList{"MostraMenuLateral", "AbreBackup"}));
    EXPECT_EQ(servicos.mensagens.size(), 1u);
    // ... "Acesso Negado" without it ...
    executados.clear();
    sessao.Concede(Direito::Backup, false);
    servicos.respostas = {Resposta::Sim};
    EXPECT_FALSE(p.MDIForm_QueryUnload());
    EXPECT_EQ(executados, QStringList{"MostraMenuLateral"});
    EXPECT_TRUE(Carregada<Negado>());
    // ... and the workstation message on a workstation. The program stays open.
    servicos.mensagens.clear();
    sessao.local.servidor = false;
    servicos.respostas = {Resposta::Sim};
    EXPECT_FALSE(p.MDIForm_QueryUnload());
    EXPECT_EQ(servicos.Textos().last(), QString(Estacao).replace("definodo", "definido"));
    EXPECT_EQ(servicos.encerramentos, 3);
}

TEST_F(PrincipalTeste, CargaLeCoresImagemEEmpresa)
{
    ASSERT_TRUE(CopiaBancoModelo(ModeloBancoNovo(), pasta.Arquivo("Norvat.mdb")));
    QImage figura(40, 30, QImage::Format_RGB32);
    figura.fill(Qt::red);
    ASSERT_TRUE(figura.save(pasta.Arquivo("fundo.png")));
    GravaIni("Imagem", "Foto", pasta.Arquivo("fundo.png"), ArquivoIni());
    GravaIni("CorFundo", "0", "255", ArquivoIni());
    sessao.local.caminhoBanco = pasta.Caminho();
    int versoes = 0, menus = 0;
    Acoes::Registra(Acoes::VerificaVersao, [&] { ++versoes; });
    Acoes::Registra(Acoes::MostraMenuLateral, [&] { ++menus; });

    Principal* p = Janela<Principal>(sessao);
    p->resize(800, 600);
    p->show();
    p->MDIForm_Load();
    EXPECT_EQ(sessao.local.corFundoForm, std::optional<qint64>(255));
    EXPECT_EQ(sessao.empresa.TesteOk, "Conectado");
    EXPECT_EQ(versoes, 1);
    EXPECT_EQ(menus, 1);
    ImagemPrincipal* imagem = SeCarregada<ImagemPrincipal>();
    ASSERT_TRUE(imagem);
    EXPECT_EQ(imagem->parentWidget(), p->AreaMdi->viewport());
    EXPECT_FALSE(imagem->Logo->pixmap().isNull());
    EXPECT_EQ(imagem->geometry(), p->AreaMdi->viewport()->rect());
    // Every resize keeps the picture over the whole client area.
    p->resize(500, 420);
    QCoreApplication::processEvents();
    EXPECT_EQ(imagem->geometry(), p->AreaMdi->viewport()->rect());
    EXPECT_EQ(imagem->Logo->geometry(), imagem->rect());

    // The chain runs again when another window asks for it.
    RegistraComandosPrincipal(sessao);
    Acoes::Registra(Acoes::VerificaVersao, [&] { ++versoes; });
    Acoes::Registra(Acoes::MostraMenuLateral, [&] { ++menus; });
    Acoes::Executa("RecarregaPrincipal");
    EXPECT_EQ(versoes, 2);
    EXPECT_EQ(SeCarregada<ImagemPrincipal>(), imagem);
}

TEST_F(PrincipalTeste, ImagemDeFundoIgnoraCaminhoInvalido)
{
    ImagemPrincipal imagem(sessao);
    const QString ini = pasta.Arquivo("outro.ini");
    EXPECT_TRUE(imagem.Logo->pixmap().isNull());
    QImage figura(8, 8, QImage::Format_RGB32);
    figura.fill(Qt::blue);
    ASSERT_TRUE(figura.save(pasta.Arquivo("a.png")));
    GravaIni("Imagem", "Foto", pasta.Arquivo("a.png"), ini);
    imagem.CarregaFoto(ini);
    EXPECT_FALSE(imagem.Logo->pixmap().isNull());
    // A path that names no picture: Logo keeps what it had, and no message.
    pasta.Escreve("b.png", "não é uma figura");
    for (const QString& caminho : {pasta.Arquivo("b.png"), pasta.Arquivo("nada.png")}) {
        GravaIni("Imagem", "Foto", caminho, ini);
        imagem.CarregaFoto(ini);
        EXPECT_FALSE(imagem.Logo->pixmap().isNull());
    }
    GravaIni("Imagem", "Foto", "", ini);
    imagem.CarregaFoto(ini);
    EXPECT_TRUE(imagem.Logo->pixmap().isNull());
    EXPECT_TRUE(servicos.mensagens.empty());
}

TEST_F(PrincipalTeste, ComandosProprios)
{
    RegistraComandosPrincipal(sessao);
    sessao.Concede(Direito::VendasLe);
    servicos.programas.clear();
    EXPECT_TRUE(ExecutaComando(sessao, QStringLiteral("MnuVenda")));
    EXPECT_EQ(servicos.programas, QStringList{"Kasslo"});
    EXPECT_TRUE(ExecutaComando(sessao, QStringLiteral("Mnuforum")));
    EXPECT_EQ(servicos.enderecos.size(), 1);
    GravaIni("Programas", "Calculadora", "minha-calc", ArquivoIni());
    EXPECT_TRUE(ExecutaComando(sessao, QStringLiteral("MnuCalc")));
    EXPECT_EQ(servicos.comandos.last(), "minha-calc");
    EXPECT_TRUE(ExecutaComando(sessao, QStringLiteral("MnuSobre")));
    EXPECT_TRUE(Carregada<frmAbout>());

    // "Atualizar Norvat" without an update server says so; the check at
    // start-up stays silent.
    servicos.mensagens.clear();
    Acoes::Executa(Acoes::VerificaVersao);
    EXPECT_TRUE(servicos.mensagens.empty());
    EXPECT_TRUE(ExecutaComando(sessao, QStringLiteral("MnuVux")));
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens.back().texto, QString::fromUtf8(SemServidorAtualizacao));
}

// A window of the work area: fixed controls and no layout, like the board,
// or a layout, like a register; it may close itself as "Sai&r" does.
QWidget* NovaJanela(bool comLayout, QSize tamanho = {})
{
    auto* j = new QWidget;
    j->setAttribute(Qt::WA_DeleteOnClose);
    if (comLayout) {
        auto* l = new QVBoxLayout(j);
        for (int i = 0; i < 6; ++i)
            l->addWidget(new QLineEdit(j));
        l->addWidget(new QPushButton(QStringLiteral("Sai&r"), j));
    } else {
        (new QPushButton(QStringLiteral("0 Itens,Ver"), j))->setGeometry(4, 40, 113, 28);
    }
    if (tamanho.isValid())
        j->resize(tamanho);
    return j;
}

// On a 1366 x 768 desktop: each window opens at its own size inside the
// work area (left of the side menu), none opens maximised because another
// one is, and a window that closes itself leaves no empty frame.
TEST_F(PrincipalTeste, JanelasAbremEmSeuTamanhoEFechamPorInteiro)
{
    RegistraComandosMenuLateral(sessao);
    auto* p = Janela<Principal>(sessao);
    p->setGeometry(0, 0, 1366, 738);
    p->show();
    QMdiArea* area = p->AreaMdi;
    Acoes::Executa(Acoes::MostraMenuLateral);
    auto* menu = MolduraDe(Janela<MenuLateral>(sessao));
    ASSERT_NE(menu, static_cast<QWidget*>(Janela<MenuLateral>(sessao)));
    const QRect vista = area->viewport()->rect();
    EXPECT_EQ(menu->geometry().right(), vista.right());
    const QRect trabalho = Janelas::AreaTrabalho();
    EXPECT_EQ(trabalho.right(), menu->x() - 1);

    struct Caso {
        const char* nome;
        bool comLayout;
        QSize tamanho;
        QPoint lugar;
    };
    const Caso casos[] = {
        {"quadro estreito", false, {125, 460}, {0, 226}},
        {"cadastro com layout", true, {}, {-1, -1}},
        {"maior que a area", false, {1600, 900}, {-1, -1}},
        {"encostada a direita", true, {600, 300}, {1300, 10}},
    };
    for (const Caso& c : casos) {
        QWidget* j = NovaJanela(c.comLayout, c.tamanho);
        if (c.lugar.x() >= 0)
            j->move(c.lugar);
        Janelas::Mostra(j);
        QWidget* m = MolduraDe(j);
        ASSERT_NE(m, j) << c.nome;
        EXPECT_FALSE(m->isMaximized()) << c.nome;
        EXPECT_TRUE(trabalho.contains(m->geometry())) << c.nome;
        EXPECT_FALSE(m->geometry().intersects(menu->geometry())) << c.nome;
        EXPECT_GE(j->height(), j->minimumSizeHint().height()) << c.nome;
        EXPECT_GE(j->width(), j->minimumSizeHint().width()) << c.nome;
        if (c.tamanho.isValid() && c.tamanho.width() < trabalho.width() && c.tamanho.height() < trabalho.height()) {
            EXPECT_EQ(j->size(), c.tamanho) << c.nome;
        }
        // Maximised, the next window still opens at its own size.
        m->showMaximized();
    }

    // "Sai&r": the window closes itself; its frame goes with it.
    QWidget* j = NovaJanela(true);
    Janelas::Mostra(j);
    const auto frames = area->subWindowList().size();
    QPointer<QWidget> moldura = MolduraDe(j);
    j->close();
    Descarte(); // the window
    QCoreApplication::processEvents();
    Descarte(); // its frame
    EXPECT_TRUE(moldura.isNull());
    EXPECT_EQ(area->subWindowList().size(), frames - 1);
    for (QMdiSubWindow* s : area->subWindowList())
        EXPECT_TRUE(s->widget()) << "empty frame";

    // The main window grows: the side menu keeps to the right edge, whole.
    p->resize(1600, 738);
    EXPECT_EQ(menu->geometry().right(), area->viewport()->width() - 1);
    EXPECT_LE(menu->geometry().bottom(), area->viewport()->height() - 1);
    EXPECT_EQ(Janelas::AreaTrabalho().right(), menu->x() - 1);
}

// Alt and a letter: the active window's own button (or box label) takes
// the key before the main menu's entry of the same letter; a letter the
// window does not use still opens the main menu.
TEST_F(PrincipalTeste, AceleradorDaJanelaVenceOMenu)
{
    auto* p = Janela<Principal>(sessao);
    p->show();
    p->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p));
    auto* j = new QWidget;
    j->setAttribute(Qt::WA_DeleteOnClose);
    auto* l = new QVBoxLayout(j);
    auto* caixa = new QLineEdit(j);
    auto* outra = new QLineEdit(j);
    auto* rotulo = new QLabel(QStringLiteral("&Nome:"), j);
    rotulo->setBuddy(outra);
    auto* salvar = new QPushButton(QStringLiteral("&Salvar"), j);
    auto* desligado = new QPushButton(QStringLiteral("&Utilitário"), j);
    desligado->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{caixa, rotulo, outra, salvar, desligado})
        l->addWidget(w);
    int salvos = 0;
    QObject::connect(salvar, &QPushButton::clicked, [&salvos] { ++salvos; });
    Janelas::Mostra(j);
    caixa->setFocus();
    ASSERT_TRUE(caixa->hasFocus());

    QTest::keyClick(caixa, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(salvos, 1);
    EXPECT_TRUE(p->menuBar()->activeAction() == nullptr);
    EXPECT_EQ(caixa->text(), QString());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(outra->hasFocus());

    // A disabled button of the window leaves its letter to the main menu.
    QTest::keyClick(outra, Qt::Key_U, Qt::AltModifier);
    ASSERT_TRUE(p->menuBar()->activeAction());
    EXPECT_EQ(p->menuBar()->activeAction()->objectName(), QStringLiteral("MnuUtil"));
}

// The notices stand centred across the main window, above the status
// strip and below the menu bar, whichever window saved (on a screen as
// wide as the main window: TelaTeste.h).
TEST_F(PrincipalTeste, AvisosCentradosAcimaDaBarra)
{
    auto* p = Janela<Principal>(sessao);
    p->setGeometry(0, 0, 1366, 738);
    p->show();
    QWidget* vista = p->AreaMdi->viewport();
    const QRect area(vista->mapToGlobal(QPoint(0, 0)), vista->size());
    const int centro = p->mapToGlobal(QPoint(p->width() / 2, 0)).x();
    for (QWidget* aviso : std::initializer_list<QWidget*>{Gravado::Exibe(sessao, QStringLiteral("Adicionado lista")),
                                                           Excluido::Exibe(sessao), Negado::Exibe(sessao)}) {
        const QRect onde = aviso->frameGeometry();
        EXPECT_LE(qAbs(onde.center().x() - centro), 1) << aviso->objectName().toStdString();
        EXPECT_TRUE(area.contains(onde)) << aviso->objectName().toStdString();
        EXPECT_GT(onde.top(), area.top() + area.height() / 2) << aviso->objectName().toStdString();
    }
}

// A window laid out by a layout opens whole: its title fits beside the
// frame's buttons and no row of its content is cut at the bottom, as a
// window of the work area and as a window of its own.
TEST_F(PrincipalTeste, TituloECorpoCabem)
{
    auto* p = Janela<Principal>(sessao);
    p->setGeometry(0, 0, 1366, 738);
    p->show();
    QFont fonte = QApplication::font("QMdiSubWindowTitleBar");
    fonte.setBold(true);
    const QFontMetrics letras(fonte);
    struct Caso {
        const char* titulo;
        bool naArea;
    };
    const Caso casos[] = {
        {"Norvat", false},
        {"Restaura Backup", false},
        {"Escolha a forma de pagamento.", true},
        {"Escolha a forma de pagamento.", false},
    };
    for (const Caso& c : casos) {
        auto* j = new QWidget;
        j->setAttribute(Qt::WA_DeleteOnClose);
        j->setWindowTitle(QString::fromUtf8(c.titulo));
        auto* l = new QVBoxLayout(j);
        for (int k = 0; k < 5; ++k)
            l->addWidget(new QLineEdit(j));
        l->addWidget(new QPushButton(QStringLiteral("Ok"), j));
        j->resize(90, 60); // the design's size, smaller than its content
        if (!c.naArea)
            j->setWindowFlag(Qt::Dialog);
        Janelas::Mostra(j);
        QWidget* m = MolduraDe(j);
        EXPECT_EQ(m != j, c.naArea) << c.titulo;
        EXPECT_GE(j->height(), j->minimumSizeHint().height()) << c.titulo;
        EXPECT_GE(m->width(), letras.horizontalAdvance(j->windowTitle())) << c.titulo;
        Janelas::Destroi(j);
    }
}

} // namespace

} // namespace shell
