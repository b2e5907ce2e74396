/*
 * Builds the shared login form and checks the chosen user over a connection the window owns. A
 * derived class calls AbreLista and, when that succeeds, PreencheLista, which reads through the
 * same connection. Its EntraUsuario, reached by the button or by Enter, can then call
 * ConfereUsuario. The attempt count belongs to the caller and is passed by reference.
 */
#include "shell/JanelaLogin.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include "shell/EspacoNomes.h"

namespace shell {

JanelaLogin::JanelaLogin(Sessao& sessao, QSize tamanho, Botoes botoes) : sessao_(sessao)
{
    setObjectName(QStringLiteral("Login"));
    setWindowTitle(QStringLiteral("Login de usuário"));
    resize(tamanho);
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
    // With ladoALado off, linha stays the column itself, so the buttons stack under the password
    // box; with it on, they get a row of their own.
    QBoxLayout* linha = coluna;
    if (botoes.ladoALado) {
        linha = new QHBoxLayout;
        coluna->addLayout(linha);
    }
    const char* legendas[] = {botoes.entra, botoes.sai};
    // The index ties caption, button and Logs value together: 0 is Entrar, 1 is Sair.
    for (int i = 0; i < 2; ++i) {
        Log[i] = new QPushButton(QString::fromUtf8(legendas[i]), this);
        Log[i]->setObjectName(QStringLiteral("Log(%1)").arg(i));
        linha->addWidget(Log[i]);
    }
    connect(Log[Logs::Entrar], &QPushButton::clicked, this, [this] { EntraUsuario(); });
    connect(Log[Logs::Sair], &QPushButton::clicked, this, [this] { SaiUsuario(); });
    connect(ListaUs, &QListWidget::itemClicked, this, [this] { TSenha->setFocus(); });
}

JanelaLogin::~JanelaLogin()
{
    conexao_.Disconecta();
}

bool JanelaLogin::AbreLista()
{
    ListaUs->clear();
    return conexao_.Conecta(sessao_);
}

void JanelaLogin::PreencheLista(short& tentativas)
{
    // An empty list leaves the count as it was.
    if (PreencheUsuarios(ListaUs, conexao_.banco()) > 0)
        tentativas = 0;
}

bool JanelaLogin::ConfereUsuario(short& tentativas, const EntraLogin& entra, const std::function<void()>& descarrega,
                                 const std::function<void()>& aoErrar)
{
    // The database was away when the window loaded: it is tried again.
    // Still away, the failed connection says why (as every failed
    // connection does); back, the users are listed for the user to choose.
    if (!conexao_.Conectado()) {
        // Even a successful reconnection ends in false: the list has just been refilled, so the
        // user has to choose and press again.
        if (!AbreLista())
            return false;
        try {
            PreencheLista(tentativas);
        } catch (const ErroBanco& e) {
            ErroLogin(e.Texto(), e.Numero());
        }
        // Leaves no row current, so the next attempt cannot go through with a user nobody picked.
        ListaUs->setCurrentRow(-1);
        return false;
    }
    return ConfereLogin(sessao_, ListaUs, TSenha, tentativas, conexao_.Conectado() ? &conexao_.banco() : nullptr, entra,
                        descarrega, aoErrar);
}

bool JanelaLogin::eventFilter(QObject* alvo, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // Key_Return is the main key and Key_Enter the one on the keypad.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (alvo == ListaUs) {
                TSenha->setFocus();
                // Returning true ends the event here, so the list does not handle Enter as well.
                return true;
            }
            if (alvo == TSenha) {
                EntraUsuario();
                return true;
            }
        }
    }
    return QWidget::eventFilter(alvo, evento);
}

} // namespace shell
