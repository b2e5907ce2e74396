// The main window and its menus.
//
// Menu entries, the right each tests (none: always allowed) and the command
// (Acoes) each runs; the table itself is in Comandos.cpp, where the side menu
// finds it too. Entries whose command is registered by a later window stay
// disabled until it is.
//
//   mnunovo            ClienteAl      NovoCliente             Cliente, button 0
//   MnuPesCli          ClienteLe      AbrePesquisaCliente     PesquisaCliente (choices go to the customer register)
//   MnuNovoFor         FornecedorAl   NovoFornecedor          Fornecedor, button 0
//   MnuPesFor          FornecedorLe   AbrePesquisaFornecedor  PesquisaFornecedor
//   mnunovocheque      chequeAl       NovoCheque              RegCheque, button 0
//   mnupesquisacheque  chequeLe       AbrePesquisaCheque      PesquisaCheque
//   MnuFun             FuncionarioLe  AbreFuncionario         Funcionario
//   mnunovaos          OsEntAl        NovaOsEntrada           OrdemServicoEntrada, button 0; or, when
//                                     NovaOsPesquisaCliente   OSAbrePesquisa is "True", PesquisaCliente with
//                                                             the option "Tel" (choices go to a new order)
//   MnuPesOsEnt        OsEntLe        AbrePesquisaOsEntrada   PesquisaOs (flags set before: intake)
//   MnuOsSai           OsSaiLe        AbrePesquisaOsSaida     PesquisaOs (flags set after: exit)
//   MnuPesTec          OsTecLe        AbrePesquisaOsTecnico   PesquisaOs (flags set after: technician)
//   MnuNovoProd        ProdutoAl      NovoProduto             Produto, button 0
//   MnuPesProd         ProdutoLe      AbrePesquisaProduto     PesquisaProduto (choices go to the product register)
//   MnuPedido          PedidoLe       AbrePedidoMaterial      PedidoMaterial
//   MnuBusca           none           MostraBuscaRapida       BuscaRapida, with the focus (busca/)
//   MnuLateral         none           MostraMenuLateral       MenuLateral
//   MnuAp              none           MostraPendencia         Pendencia
//   MnuLogin           none           AbreLogin               Login, with the focus
//   MnuDefinir         none           (no command: disabled)
//   mnucontareceber    ContaLe        AbreContaReceber        ContaReceber
//   MnuMov             Movimento      AbreMovimento           Movimento
//   MnuVenda           VendasLe       AbreVendas              starts Kasslo (here)
//   MnuBack            Backup         AbreBackup              BackupDados, modal (server only)
//   MnuConf            Configuracao   AbreConfiguracao        ConfiguraSistema
//   MnuRest            Backup         AbreRestauracao         RestauraDados, modal (server only)
//   MnuAgenda          none           AbreAgenda              Agenda
//   MnuDef             none           AbreDefeito             Defeito
//   MnuNotas           none           AbreBlocoNotas          the desktop's text editor (here)
//   MnuCalc            none           AbreCalculadora         the desktop's calculator (here)
//   Mnuforum           none           AbreForum               the maker's forum page (here)
//   MnuVux             none           ProcuraAtualizacao      the version check, telling a missing server (here)
//   MnuSobre           none           AbreSobre               frmAbout (here)
//   mnusair            none           Sair                    closes the main window (here)
//
// Other commands registered here: MostraPrincipal, RecarregaPrincipal (runs
// MDIForm_Load again), CarregaFotoPrincipal (reads [Imagem] Foto again).
// Commands this window runs that others register: MostraMenuLateral (exit
// handling), AbreBackup.

#include "shell/Principal.h"
#include "shell/EstacaoLocal.h"
#include "shell/Acoes.h"
#include "shell/Avisos.h"
#include "shell/Comandos.h"
#include "shell/ConfiguracaoEmpresa.h"
#include "shell/Conectar.h"
#include "shell/ImagemPrincipal.h"
#include "shell/MensagenBd.h"
#include "nucleo/ArquivoBanco.h"
#include <QDir>
#include "shell/ProgramasDesktop.h"
#include "nucleo/Sessao.h"
#include "shell/Versao.h"
#include "shell/frmAbout.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "nucleo/Valores.h"
#include "platform/Cores.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include "shell/EspacoNomes.h"

namespace shell {


namespace {

struct NomeMenu {
    const char* legenda;
    const char* nome;
};
const NomeMenu NomesMenus[] = {
    {"&Cadastros", "MnuCad"}, {"C&liente", "MnuCli"}, {"&Fornecedor", "Mnufor"}, {"Che&que", "mnucheque"},
    {"&Ordem serviço", "MnuOs"}, {"&Produto", "MnuProd"}, {"&Menus", "MnuLat"}, {"&Vendas", "MnuVend"},
    {"&Sistema", "MnuSis"}, {"&Utilitário", "MnuUtil"}, {"A&juda", "MnuAjuda"},
};

QString NomeDoMenu(const QString& legenda)
{
    for (const NomeMenu& n : NomesMenus)
        if (QString::fromUtf8(n.legenda) == legenda)
            return QString::fromLatin1(n.nome);
    return legenda;
}

} // namespace

Principal::Principal(Sessao& sessao) : sessao_(sessao)
{
    setObjectName(QStringLiteral("Principal"));
    setWindowTitle(QStringLiteral("Norvat"));
    AreaMdi = new QMdiArea(this);
    AreaMdi->setObjectName(QStringLiteral("AreaMdi"));
    setCentralWidget(AreaMdi);
    AreaMdi->viewport()->installEventFilter(this);
    Janelas::DefineAreaMdi(AreaMdi);
    MontaMenus();
    resize(1024, 720);
    // Alt and a letter: the active window's own accelerators come first.
    qApp->installEventFilter(this);
}

Principal::~Principal()
{
    qApp->removeEventFilter(this);
    if (Janelas::AreaMdi() == AreaMdi)
        Janelas::DefineAreaMdi(nullptr);
}

Principal* Principal::Exibe(Sessao& sessao)
{
    const bool nova = !Carregada<Principal>();
    Principal* p = Janela<Principal>(sessao);
    if (nova) {
        p->showMaximized();
        p->MDIForm_Load();
    } else {
        p->show();
        p->raise();
        p->activateWindow();
    }
    return p;
}

QMenu* Principal::Submenu(const QString& caminho)
{
    if (QMenu* m = menus_.value(caminho))
        return m;
    const int corte = caminho.lastIndexOf(QLatin1Char('>'));
    const QString legenda = corte < 0 ? caminho : caminho.mid(corte + 1);
    QMenu* m = corte < 0 ? menuBar()->addMenu(legenda) : Submenu(caminho.left(corte))->addMenu(legenda);
    m->setObjectName(NomeDoMenu(legenda));
    m->menuAction()->setObjectName(m->objectName());
    entradas_.insert(m->objectName(), m->menuAction());
    menus_.insert(caminho, m);
    connect(m, &QMenu::aboutToShow, this, &Principal::AtualizaMenus);
    return m;
}

void Principal::MontaMenus()
{
    for (const Comando& c : Comandos()) {
        const QString menu = QString::fromUtf8(c.menu);
        QAction* a = nullptr;
        if (QLatin1String(c.nome) == QLatin1String("M")) {
            a = Submenu(menu)->addSeparator();
        } else if (menu.isEmpty()) {
            a = menuBar()->addAction(QString::fromUtf8(c.legenda));
        } else {
            a = Submenu(menu)->addAction(QString::fromUtf8(c.legenda));
        }
        a->setObjectName(QString::fromLatin1(c.nome));
        if (*c.atalho)
            a->setShortcut(QKeySequence(QString::fromLatin1(c.atalho)));
        const Comando* comando = &c;
        connect(a, &QAction::triggered, this, [this, comando] { ExecutaComando(sessao_, *comando); });
        entradas_.insert(a->objectName(), a);
    }
    AtualizaMenus();
}

void Principal::AtualizaMenus()
{
    for (const Comando& c : Comandos())
        if (QLatin1String(c.nome) != QLatin1String("M"))
            if (QAction* a = entradas_.value(QString::fromLatin1(c.nome)))
                a->setEnabled(ComandoDisponivel(sessao_, c));
}

QAction* Principal::Entrada(const QString& nome) const
{
    return entradas_.value(nome);
}

void Principal::MDIForm_Load()
{
    IniciaPrincipal();
}

void Principal::IniciaPrincipal()
{
    // This desk among those using the shop's folder (a folder chosen anew
    // is registered anew).
    RegistraEstacao(sessao_.local.caminhoBanco);
    AtualizaMenus();
    CarregaCores(sessao_);
    AplicaCorFundo();
    // The background picture lies on the client area, below every child window.
    ImagemPrincipal* imagem = Janela<ImagemPrincipal>(sessao_);
    if (imagem->parentWidget() != AreaMdi->viewport()) {
        imagem->setParent(AreaMdi->viewport());
        imagem->show();
    }
    PosicionaImagem();
    CarregaConfiguracaoEmpresa(sessao_);
}

void Principal::AplicaCorFundo()
{
    const QColor fundo = CorWindows(sessao_.local.corFundoForm, QColor());
    if (fundo.isValid())
        AreaMdi->setBackground(fundo);
}

void Principal::PosicionaImagem()
{
    ImagemPrincipal* imagem = SeCarregada<ImagemPrincipal>();
    if (!imagem || imagem->parentWidget() != AreaMdi->viewport())
        return;
    imagem->AplicaCores();
    imagem->setGeometry(AreaMdi->viewport()->rect());
    imagem->lower();
}

QWidget* Principal::AceleradorDaJanela(const QKeyEvent* tecla) const
{
    if (tecla->modifiers() != Qt::AltModifier || tecla->key() < Qt::Key_0 || tecla->key() > Qt::Key_Z)
        return nullptr;
    QMdiSubWindow* ativa = AreaMdi->activeSubWindow();
    QWidget* janela = ativa ? ativa->widget() : nullptr;
    QWidget* foco = QApplication::focusWidget();
    if (!janela || !foco || !ativa->isAncestorOf(foco))
        return nullptr;
    const QKeySequence procurada(QKeyCombination(Qt::AltModifier, Qt::Key(tecla->key())));
    for (QAbstractButton* b : janela->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() && QKeySequence::mnemonic(b->text()) == procurada)
            return b;
    for (QLabel* l : janela->findChildren<QLabel*>())
        if (l->buddy() && l->isVisible() && l->buddy()->isEnabled() && QKeySequence::mnemonic(l->text()) == procurada)
            return l;
    return nullptr;
}

bool Principal::eventFilter(QObject* alvo, QEvent* evento)
{
    if (evento->type() == QEvent::ShortcutOverride || evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (QWidget* w = AceleradorDaJanela(tecla)) {
            // Taken from the menu bar here, pressed when the key arrives.
            evento->accept();
            if (evento->type() == QEvent::KeyPress) {
                if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                    b->setFocus(Qt::ShortcutFocusReason);
                    b->click();
                } else if (auto* l = qobject_cast<QLabel*>(w)) {
                    l->buddy()->setFocus(Qt::ShortcutFocusReason);
                }
            }
            return true;
        }
        return false;
    }
    if (alvo == AreaMdi->viewport() && evento->type() == QEvent::Resize)
        PosicionaImagem();
    return QMainWindow::eventFilter(alvo, evento);
}

bool Principal::MDIForm_QueryUnload()
{
    // Days since the last backup; a date that cannot be read counts as an
    // overdue backup (the shop has never made one).
    const QDate ultimo = sessao_.empresa.DataBackup;
    const QDate hoje = Sistema().Agora().date();
    const bool atrasado = !ultimo.isValid() || ultimo.daysTo(hoje) > 2;
    if (atrasado
        && Mensagem(QStringLiteral("O backup já não é feito a mais de um dia,deseja fazer agora ?"), Icone::Pergunta,
                    Botoes::SimNao)
            == Resposta::Sim) {
        Acoes::Executa(Acoes::MostraMenuLateral);
        if (!EhServidor(sessao_))
            AvisaEstacaoDeTrabalho(false);
        else if (TemDireito(sessao_, Direito::Backup))
            Acoes::Executa(Acoes::AbreBackup);
        return false;
    }
    if (Mensagem(QStringLiteral("Você quer sair do programa ?"), Icone::Exclamacao, Botoes::SimNao) == Resposta::Sim) {
        Sistema().Encerra();
        return true;
    }
    Acoes::Executa(Acoes::MostraMenuLateral);
    return false;
}

void Principal::closeEvent(QCloseEvent* evento)
{
    // Ending the program is Encerra's: the window itself never closes.
    MDIForm_QueryUnload();
    evento->ignore();
}

void RegistraComandosPrincipal(Sessao& sessao)
{
    DefineAoFalharConexao([&sessao] {
        // Another file under the database's name: no network nor place to
        // reconnect to; told for what it is, as at the start.
        if (ServicoBanco().isEmpty()
            && !TextoNaoEBanco(QDir(sessao.local.caminhoBanco).filePath(QString::fromLatin1(Banco::NomeArquivo))).isEmpty()) {
            AvisaFalhaConexao();
            return;
        }
        MensagenBd::Exibe(sessao);
    });
    Acoes::Registra(Acoes::MostraPrincipal, [&sessao] { Principal::Exibe(sessao); });
    Acoes::Registra(Acoes::RecarregaPrincipal, [] {
        if (Principal* p = SeCarregada<Principal>())
            p->MDIForm_Load();
    });
    Acoes::Registra(Acoes::AbreVendas, [] {
        if (!Sistema().IniciaPrograma(QStringLiteral("Kasslo")))
            Mensagem(QStringLiteral("Não foi possível iniciar o programa Kasslo."), Icone::Critico);
    });
    Acoes::Registra(Acoes::AbreBlocoNotas, [] {
        if (!IniciaProgramaDesktop(ProgramaDesktop::Editor))
            Mensagem(QStringLiteral("Não foi possível iniciar o bloco de notas."), Icone::Critico);
    });
    Acoes::Registra(Acoes::AbreCalculadora, [] {
        if (!IniciaProgramaDesktop(ProgramaDesktop::Calculadora))
            Mensagem(QStringLiteral("Não foi possível iniciar a calculadora."), Icone::Critico);
    });
    Acoes::Registra(Acoes::AbreForum, [] {
        if (!Sistema().AbreEndereco(QUrl(QString::fromLatin1(EnderecoForum))))
            Mensagem(QStringLiteral("Não foi possível abrir a página do fórum."), Icone::Critico);
    });
    Acoes::Registra(Acoes::VerificaVersao, [&sessao] { VerificaVersao(sessao); });
    Acoes::Registra(Acoes::ProcuraAtualizacao, [&sessao] { VerificaVersao(sessao, true); });
    Acoes::Registra(Acoes::AbreSobre, [&sessao] { Janelas::Mostra(Janela<frmAbout>(sessao)); });
    Acoes::Registra(Acoes::Sair, [] {
        if (Principal* p = SeCarregada<Principal>())
            p->close();
    });
    Acoes::Registra(Acoes::CarregaFotoPrincipal, [] {
        if (ImagemPrincipal* i = SeCarregada<ImagemPrincipal>())
            i->CarregaFoto();
    });
}

} // namespace shell
