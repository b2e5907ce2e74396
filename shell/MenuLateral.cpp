/*
 * Builds a dockside panel with clock, user picture and grouped menu, and turns each click, given
 * as a pair of group and item numbers, into a command. Lookup functions try the pair in a fixed
 * order: a special case for new service orders, the main menu's entries, then the panel's own
 * commands; group 7 is handled by a switch instead. The session supplies colour, opening group,
 * user data and the settings that steer the lookup. The registered commands load, fill, show and
 * place the window, in that order, and refresh the user's picture on request.
 */
#include "shell/MenuLateral.h"
#include "shell/Acoes.h"
#include "shell/BarraStatus.h"
#include "shell/Comandos.h"
#include "shell/Funcoes.h"
#include "shell/ProgramasDesktop.h"
#include "nucleo/Sessao.h"
#include "platform/Janelas.h"
#include "platform/Jpeg.h"
#include "platform/Medidas.h"
#include "platform/Servicos.h"
#include "nucleo/Valores.h"
#include "platform/Cores.h"
#include "menuctl/VerticalMenu.h"

#include <QApplication>
#include <QFrame>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include "shell/EspacoNomes.h"

namespace shell {


namespace {

// The section number becomes the FID query parameter, so 12 gives "/forum_topics.asp?FID=12" after
// the forum's address.
void AbreForumSecao(int secao)
{
    QUrl endereco(QString::fromLatin1(EnderecoForum) + QStringLiteral("/forum_topics.asp"));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("FID"), QString::number(secao));
    endereco.setQuery(q);
    Sistema().AbreEndereco(endereco);
}

// Items that the main menu has no entry for: the side menu's own commands.
const Comando* ComandoProprio(int grupo, int item)
{
    // Static storage matters here: the function hands out pointers to these rows, which must stay
    // valid after it returns. The pairs must not occur in EntradaDoMenu's table, because that one
    // is asked first and would hide them.
    static const struct {
        int grupo, item;
        Comando comando;
    } proprios[] = {
        {1, 5, {"SideRegistros", "", "Registros", "", Direito::Registro, Acoes::AbreRegistrosLogs.nome}},
        {4, 5, {"SideOsVisita", "", "O.S Visita", "", Direito::OsTecLe, Acoes::AbrePesquisaOsVisita.nome}},
        {5, 4, {"SideEstoque", "", "Controle estoque", "", Direito::ProdutoLe, Acoes::AbreEstoque.nome}},
        {5, 5, {"SideAlteraPreco", "", "Reajuste de preço", "", Direito::ProdutoLe, Acoes::AbreAlteraPreco.nome}},
        {9, 5, {"SideTesteBackup", "", "Teste Backup", "", Direito::TesteBackup, Acoes::AbreTesteBackup.nome}},
        {10, 2, {"SideProduto", "", "Produto", "", Direito::ProdutoLe, Acoes::AbrePesquisaProduto.nome}},
    };
    for (const auto& p : proprios)
        if (p.grupo == grupo && p.item == item)
            return &p.comando;
    // Null tells the click handler to go on to its next case.
    return nullptr;
}

// "Novo cadastro" of the service orders opens the complete card and presses
// its button 0 when the shop works with the card and does not start a new
// order with the customer search.
const Comando* NovaOsNoCartao(const Sessao& sessao_, int grupo, int item)
{
    // Static because its address is returned to the caller.
    static const Comando cartao{"SideNovaOsCompleta", "", "Novo cadastro", "", Direito::OsEntAl, Acoes::NovaOsCompleta.nome};
    // Both settings decide: with OSAbrePesquisa on, or OSAbreCompleta off, the result is null and
    // the same click falls through to "mnunovaos" in EntradaDoMenu.
    if (grupo == 4 && item == 1 && !sessao_.empresa.OSAbrePesquisa && sessao_.empresa.OSAbreCompleta)
        return &cartao;
    return nullptr;
}

// Items that run the main menu's entry of that name.
const char* EntradaDoMenu(int grupo, int item)
{
    // Two pairs may share an entry: 5/3 and 10/3 both run "MnuPedido". The gaps are deliberate
    // stops for the lookup: 10/2, for instance, is found in ComandoProprio, and group 7 in the
    // click handler's switch.
    static const struct {
        int grupo, item;
        const char* entrada;
    } mapa[] = {
        {1, 1, "mnunovocheque"}, {1, 2, "mnupesquisacheque"}, {1, 3, "mnucontareceber"}, {1, 4, "MnuMov"},
        {2, 1, "mnunovo"},       {2, 2, "MnuPesCli"},         {3, 1, "MnuNovoFor"},      {3, 2, "MnuPesFor"},
        {4, 1, "mnunovaos"},     {4, 2, "MnuPesOsEnt"},       {4, 3, "MnuOsSai"},        {4, 4, "MnuPesTec"},
        {5, 1, "MnuNovoProd"},   {5, 2, "MnuPesProd"},        {5, 3, "MnuPedido"},       {6, 1, "MnuBack"},
        {6, 2, "MnuConf"},       {6, 3, "MnuRest"},           {8, 1, "MnuLogin"},        {8, 2, "MnuFun"},
        {9, 1, "MnuAgenda"},     {9, 2, "MnuNotas"},          {9, 3, "MnuDef"},          {9, 4, "MnuCalc"},
        {10, 1, "MnuVenda"},     {10, 3, "MnuPedido"},
    };
    for (const auto& m : mapa)
        if (m.grupo == grupo && m.item == item)
            return m.entrada;
    return nullptr;
}

} // namespace

int GrupoInicial(const QString& defineMenu)
{
    bool ok = false;
    // Two characters are tried first so that "10-..." gives 10 and not 1; trimming lets "4 " pass
    // as 4.
    const int n = defineMenu.left(2).trimmed().toInt(&ok);
    if (ok)
        return n;
    // Reached when the second character spoils the number: "4-Ordem" fails as "4-" and then gives
    // 4 from its first character. Text with no leading digit, or an empty setting, opens group 4.
    const int um = defineMenu.left(1).toInt(&ok);
    return ok ? um : 4;
}

MenuLateral::MenuLateral(Sessao& sessao) : sessao_(sessao)
{
    setObjectName(QStringLiteral("MenuLateral"));
    setWindowTitle(QStringLiteral("    Menu funções"));
    Frame = new QFrame(this);
    Frame->setObjectName(QStringLiteral("Frame"));
    auto* externo = new QVBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    externo->addWidget(Frame);
    auto* coluna = new QVBoxLayout(Frame);
    coluna->setContentsMargins(2, 2, 2, 2);
    Botao = new QPushButton(QStringLiteral("00:00"), Frame);
    Botao->setObjectName(QStringLiteral("Botao"));
    ImgUsuario = new QLabel(Frame);
    ImgUsuario->setObjectName(QStringLiteral("ImgUsuario"));
    ImgUsuario->setFixedSize(48, 48);
    // Scaling makes a photo of any size fill the fixed square.
    ImgUsuario->setScaledContents(true);
    Etiqueta = new QLabel(Frame);
    Etiqueta->setObjectName(QStringLiteral("Etiqueta"));
    Etiqueta->setAlignment(Qt::AlignCenter);
    // The member and the namespace share the name Lystra; before "::" the compiler considers only
    // namespaces and types, so this still names the class.
    Lystra = new Lystra::VerticalMenu(Frame);
    Lystra->setObjectName(QStringLiteral("Lystra"));
    Lystra->CarregaArquivo(QStringLiteral(":/menuctl/MenuLateral.lystra"));
    // Its captions follow the desktop's text size (8 points to the
    // desktop's 9), as every other text does.
    QFont letra = QApplication::font();
    // A 9-point desktop font gives 8 points, a 12-point one about 10.7.
    letra.setPointSizeF(letra.pointSizeF() * 8.0 / 9.0);
    Lystra->setFont(letra);
    // Its stored size is 1695 x 7575 twips; on a shorter area it keeps the
    // heads of its ten groups and a few items of the open one in sight, and
    // scrolls the items with its own arrows.
    Lystra->setMinimumSize(Medidas::Tamanho(1695, 4500));
    coluna->addWidget(Botao);
    coluna->addWidget(ImgUsuario, 0, Qt::AlignHCenter);
    coluna->addWidget(Etiqueta);
    // The stretch factor gives the menu the spare height, while the clock, picture and name keep
    // theirs.
    coluna->addWidget(Lystra, 1);
    connect(Lystra, &Lystra::VerticalMenu::MenuItemClick, this, &MenuLateral::Lystra_MenuItemClick);

    Trelogio = new QTimer(this);
    Trelogio->setObjectName(QStringLiteral("Trelogio"));
    // Two ticks a second keep the displayed minute at most about half a second late; until the
    // first tick the button shows its initial "00:00".
    Trelogio->setInterval(500);
    connect(Trelogio, &QTimer::timeout, this, &MenuLateral::Trelogio_Timer);
    Trelogio->start();
    resize(Medidas::Tamanho(1880, 10300));
}

void MenuLateral::Form_Load()
{
    const QColor fundo = CorWindows(sessao_.local.corFundoForm, QColor());
    // Without a valid colour the widgets keep their palettes and the menu its own background.
    if (fundo.isValid()) {
        for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(Frame), static_cast<QWidget*>(Etiqueta)}) {
            QPalette p = w->palette();
            p.setColor(QPalette::Window, fundo);
            w->setPalette(p);
            // A child widget does not paint its palette's Window colour by itself, so the colour
            // would not show without this.
            w->setAutoFillBackground(true);
        }
        Lystra->setCorFundo(static_cast<int>(NumeroCorWindows(fundo)));
    }
    Lystra->setMenuCur(GrupoInicial(sessao_.empresa.DefineMenu));
    CarregaImagemUsuario();
}

void MenuLateral::CarregaImagemUsuario()
{
    // A photo stored with a server path is looked up in the picture folder.
    const QString caminho =
        LocalizaImagem(sessao_.usuario.foto, PastaImagens(sessao_.empresa.PastaImagem, sessao_.local.caminhoBanco));
    // When the lookup finds no file, the stored path is tried just as it was saved.
    const QImage foto = CarregaImagem(caminho.isEmpty() ? sessao_.usuario.foto : caminho);
    if (!foto.isNull())
        ImgUsuario->setPixmap(QPixmap::fromImage(foto));
    Etiqueta->setText(sessao_.usuario.nome);
}

void MenuLateral::Trelogio_Timer()
{
    // Clock and date come from a single reading, so they cannot disagree around midnight.
    const QDateTime agora = Sistema().Agora();
    Botao->setText(agora.time().toString(QStringLiteral("HH:mm")));
    // The status bar may not be loaded; when it is, each tick rewrites its date, which therefore
    // changes with the day.
    if (BarraStatus* barra = SeCarregada<BarraStatus>())
        barra->Botao[BarraStatus::Botoes::Data]->setText(TextoDataBarra(agora.date()));
}

void MenuLateral::Lystra_MenuItemClick(int MenuNumber, int MenuItem)
{
    // This must come first: pair 4/1 is also in EntradaDoMenu's table, which would otherwise
    // answer before the complete card is considered.
    if (const Comando* cartao = NovaOsNoCartao(sessao_, MenuNumber, MenuItem)) {
        ExecutaComando(sessao_, *cartao, false);
        return;
    }
    if (const char* entrada = EntradaDoMenu(MenuNumber, MenuItem)) {
        ExecutaComando(sessao_, QString::fromLatin1(entrada), false);
        return;
    }
    if (const Comando* proprio = ComandoProprio(MenuNumber, MenuItem)) {
        ExecutaComando(sessao_, *proprio, false);
        return;
    }
    // Group 7 has no row in the lookup tables, so its clicks arrive here and run directly rather
    // than through ExecutaComando. Any other unmatched pair does nothing.
    if (MenuNumber == 7) {
        switch (MenuItem) {
        case 1: Sistema().AbreEndereco(QUrl(QString::fromLatin1(EnderecoFabricante))); break;
        case 2: Sistema().AbreEndereco(QUrl(QString::fromLatin1(EnderecoForum))); break;
        case 3: AbreForumSecao(12); break;
        case 4: AbreForumSecao(32); break;
        case 5: Mensagem(QStringLiteral("Em desenvolvimento,logo estará disponível")); break;
        default: break;
        }
    }
}

void RegistraComandosMenuLateral(Sessao& sessao)
{
    // The session is captured by reference and must outlive the registered command.
    Acoes::Registra(Acoes::MostraMenuLateral, [&sessao] {
        // Has to be read before Janela, which loads the window and would make the answer true
        // every time.
        const bool nova = !Carregada<MenuLateral>();
        MenuLateral* menu = Janela<MenuLateral>(sessao);
        if (nova)
            menu->Form_Load();
        Janelas::Mostra(menu);
        // A tool-window frame without minimise or maximise, at the top right.
        if (auto* moldura = qobject_cast<QMdiSubWindow*>(menu->parentWidget())) {
            if (nova) {
                Janelas::DefineMolduraFerramenta(menu);
                const int largura = menu->sizeHint().expandedTo(Medidas::Tamanho(1880, 10300)).width();
                // The widest of three wins: the layout's hint, 1880 twips and the room the title
                // needs, so neither larger text nor the caption is cut. Only a fresh window is
                // sized this way.
                moldura->resize(qMax(largura, Janelas::LarguraParaTitulo(menu)), moldura->height());
            }
            // Along the right edge, as tall as the area; the other windows
            // open left of it.
            Janelas::DefineFaixaDireita(moldura);
        }
    });
    Acoes::Registra(Acoes::CarregaImagemUsuario, [] {
        // With the menu closed there is nothing to refresh: Form_Load reads the current user when
        // it is next opened.
        if (MenuLateral* menu = SeCarregada<MenuLateral>())
            menu->CarregaImagemUsuario();
    });
}

} // namespace shell
