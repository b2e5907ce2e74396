#include "pos/LoginCaixa.h"
#include "pos/AcessoCaixa.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "shell/Entrada.h"
#include "shell/Variaveis.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace {
std::function<void()>& AoEntrar()
{
    static std::function<void()> acao;
    return acao;
}
} // namespace

LoginCaixa::LoginCaixa()
{
    setObjectName(QStringLiteral("Login"));
    setWindowTitle(QStringLiteral("Login de usuário"));
    resize(137, 232); // 2055 x 3480 twips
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
    const char* legendas[] = {"Log&in", "Log&out"};
    for (int i = 0; i < 2; ++i) {
        Log[i] = new QPushButton(QString::fromLatin1(legendas[i]), this);
        Log[i]->setObjectName(QStringLiteral("Log(%1)").arg(i));
        connect(Log[i], &QPushButton::clicked, this, [this, i] { Log_Click(i); });
        coluna->addWidget(Log[i]);
    }
    connect(ListaUs, &QListWidget::itemClicked, this, [this] { TSenha->setFocus(); });
    Form_Load();
}

LoginCaixa::~LoginCaixa()
{
    conexao_.Disconecta();
}

void LoginCaixa::DefineAoEntrar(std::function<void()> acao)
{
    AoEntrar() = std::move(acao);
}

void LoginCaixa::Form_Load()
{
    ListaUs->clear();
    if (!conexao_.Conecta())
        return;
    try {
        if (PreencheUsuarios(ListaUs, conexao_.banco()) > 0)
            tentativas_ = 0;
    } catch (const ErroBanco& e) {
        ErroLogin(e.Texto(), e.Numero());
    }
    ListaUs->setCurrentRow(-1);
}

bool LoginCaixa::eventFilter(QObject* alvo, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (alvo == ListaUs)
                TSenha->setFocus();
            else if (alvo == TSenha)
                Log_Click(0);
            return true;
        }
    }
    return QWidget::eventFilter(alvo, evento);
}

void LoginCaixa::Log_Click(int Index)
{
    if (Index == 0)
        ValidaLogin();
    else if (Index == 1)
        Sai();
}

void LoginCaixa::Sai()
{
    SaiCaixa();
    if (LoginCaixa* janela = SeCarregada<LoginCaixa>()) {
        janela->TSenha->clear();
        Descarrega<LoginCaixa>();
    }
}

void LoginCaixa::ValidaLogin()
{
    if (!ConfereLogin(ListaUs, TSenha, tentativas_, conexao_.Conectado() ? &conexao_.banco() : nullptr, EntraCaixa,
                      [] { Descarrega<LoginCaixa>(); }))
        return;
    Descarrega<LoginCaixa>();
    if (AoEntrar())
        AoEntrar()();
}
