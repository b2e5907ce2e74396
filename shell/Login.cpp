#include "shell/Login.h"
#include "shell/Acoes.h"
#include "shell/Avisos.h"
#include "shell/BarraStatus.h"
#include "shell/Entrada.h"
#include "shell/Funcoes.h"
#include "shell/Variaveis.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"

#include <QKeyEvent>
#include <QVBoxLayout>

Login::Login()
{
    setObjectName(QStringLiteral("Login"));
    setWindowTitle(QStringLiteral("Login de usuário"));
    resize(125, 211); // 1875 x 3165 twips
    auto* coluna = new QVBoxLayout(this);
    ListaUs = new QListWidget(this);
    ListaUs->setObjectName(QStringLiteral("ListaUs"));
    ListaUs->installEventFilter(this);
    TSenha = new QLineEdit(this);
    TSenha->setObjectName(QStringLiteral("TSenha"));
    TSenha->setEchoMode(QLineEdit::Password);
    TSenha->installEventFilter(this);
    coluna->addWidget(ListaUs, 1);
    coluna->addWidget(TSenha);
    const char* legendas[] = {"En&tra", "Sai"};
    auto* botoes = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        Log[i] = new QPushButton(QString::fromUtf8(legendas[i]), this);
        Log[i]->setObjectName(QStringLiteral("Log(%1)").arg(i));
        connect(Log[i], &QPushButton::clicked, this, [this, i] { Log_Click(i); });
        botoes->addWidget(Log[i]);
    }
    coluna->addLayout(botoes);
    connect(ListaUs, &QListWidget::itemClicked, this, [this] { TSenha->setFocus(); });
    AplicaCores(this);
    Form_Load();
}

Login::~Login()
{
    conexao_.Disconecta();
}

void Login::Form_Load()
{
    ListaUs->clear();
    if (!conexao_.Conecta())
        return;
    try {
        if (PreencheUsuarios(ListaUs, conexao_.banco()) > 0)
            tentativas_ = 0;
    } catch (const ErroBanco&) {
        // The list stays as far as it got; the database-missing window leads
        // the user on.
        Variaveis::BancoConectado = 0;
    }
}

bool Login::eventFilter(QObject* alvo, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (alvo == ListaUs) {
                TSenha->setFocus();
                return true;
            }
            if (alvo == TSenha) {
                Log_Click(0);
                return true;
            }
        }
    }
    return QWidget::eventFilter(alvo, evento);
}

void Login::Log_Click(int indice)
{
    if (indice == 0)
        ValidaLogin();
    else if (indice == 1)
        SaiUsuario();
}

void Login::ValidaLogin()
{
    QListWidgetItem* item = ListaUs->currentItem();
    if (!ConfereLogin(
            ListaUs, TSenha, tentativas_, conexao_.Conectado() ? &conexao_.banco() : nullptr,
            [](Banco& b, const QString& codigo, const QString& senha) { return Usuarios(b).Entra(codigo, senha); },
            [] { Descarrega<Login>(); }, [] { LegendaUsuarioBarra(QString()); }))
        return;
    Acoes::Executa(Acoes::CarregaImagemUsuario);
    LegendaUsuarioBarra(item->text() + QStringLiteral(" Sair"));
    Acoes::Executa(Acoes::MostraBuscaRapida);
    Acoes::Executa(Acoes::MostraPendencia);
    Acoes::Executa(Acoes::FocaBuscaRapida);
    Descarrega<Login>();
}

void Login::SaiUsuario()
{
    Variaveis::ZeraDireitos();
    TSenha->clear();
    LegendaUsuarioBarra(QString());
    Variaveis::FotoUsuario = FotoPadrao();
    Variaveis::UsuarioLogado.clear();
    Acoes::Executa(Acoes::CarregaImagemUsuario);
    Acoes::Executa(Acoes::FechaPendencia);
    Acoes::Executa(Acoes::FechaBuscaRapida);
}

void RegistraComandosLogin()
{
    const auto abre = [] {
        Login* l = Janela<Login>();
        Janelas::Mostra(l);
        if (QWidget* moldura = l->parentWidget())
            moldura->move(0, 0);
        return l;
    };
    Acoes::Registra(Acoes::AbreLogin, [abre] { abre(); });
    Acoes::Registra(Acoes::FechaLogin, [] { Descarrega<Login>(); });
    Acoes::Registra(Acoes::SaiUsuario, [abre] { abre()->Log_Click(1); });
    Acoes::Registra(Acoes::FuncaoInicioBarra, [] { Janela<BarraStatus>()->FuncaoInicioBarra(); });
    // "Acesso Negado", when it closes, leads to the change of user with no
    // user chosen, which asks "Selecione um usuário".
    Negado::DefineAoFechar([abre] { abre()->Log_Click(0); });
}
