#include "pos/LoginCaixa.h"
#include "pos/AcessoCaixa.h"
#include "platform/Janelas.h"
#include "platform/Palco.h"
#include "platform/Servicos.h"
#include "shell/Entrada.h"
#include "nucleo/Sessao.h"
#include <QApplication>
#include <QScreen>
#include <algorithm>
#include "pos/EspacoNomes.h"

namespace pos {

namespace {
std::function<void()>& AoEntrar()
{
    static std::function<void()> acao;
    return acao;
}
} // namespace

LoginCaixa::LoginCaixa(Sessao& sessao)
    : JanelaLogin(sessao, QSize(137, 232), {"Log&in", "Log&out", false}) // 2055 x 3480 twips
{
    // The designed size cuts the caption and the names: the window is made
    // wide enough for its caption and tall enough for a few users.
    setWindowFlag(Qt::Dialog);
    const int legenda = fontMetrics().horizontalAdvance(windowTitle());
    setMinimumSize(std::max(260, legenda + 140), 320);
    resize(minimumSize());
    // The user the list's focus frame stands on is the one chosen (Tab into
    // the list, the arrows): the password's Enter logs that user in.
    connect(ListaUs, &QListWidget::currentItemChanged, this, [](QListWidgetItem* atual) {
        if (atual && !atual->isSelected())
            atual->setSelected(true);
    });
    // On the till's window a scan read while the login is up waits for the
    // till (sold once the user is in); what else is typed is the login's.
    Palco::DefineTeclas(this, {Palco::Teclas::Tipo::SemLeituras, {}, 8});
    Form_Load();
}

void LoginCaixa::showEvent(QShowEvent* e)
{
    JanelaLogin::showEvent(e);
    // The password box takes the keys typed as the login opens (a password
    // typed at once is never lost to the list).
    TSenha->setFocus(Qt::OtherFocusReason);
    // A panel of the till's window is placed by it.
    if (!isWindow())
        return;
    // Over the window it was opened from (the till), else the screen.
    QRect area;
    if (const QWidget* origem = JanelaDeOrigem())
        area = origem->frameGeometry();
    else if (QScreen* tela = screen())
        area = tela->availableGeometry();
    if (area.isValid()) {
        QRect r = frameGeometry();
        r.moveCenter(area.center());
        move(r.topLeft());
    }
}

const QWidget* LoginCaixa::JanelaDeOrigem() const
{
    const QWidget* ativa = QApplication::activeWindow();
    if (ativa && ativa != this && ativa->isVisible())
        return ativa;
    // No window has the keyboard yet (the program's start): the till.
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && w->objectName() == QLatin1String("FrenteCaixa"))
            return w;
    return nullptr;
}

void LoginCaixa::DefineAoEntrar(std::function<void()> acao)
{
    AoEntrar() = std::move(acao);
}

void LoginCaixa::Form_Load()
{
    if (!AbreLista())
        return;
    try {
        PreencheLista(tentativas_);
    } catch (const ErroBanco& e) {
        ErroLogin(e.Texto(), e.Numero());
    }
    ListaUs->setCurrentRow(-1);
}

void LoginCaixa::EntraUsuario()
{
    ValidaLogin();
}

void LoginCaixa::SaiUsuario()
{
    Sai(sessao_);
}

void LoginCaixa::Sai(Sessao& sessao)
{
    SaiCaixa(sessao);
    if (LoginCaixa* janela = SeCarregada<LoginCaixa>()) {
        janela->TSenha->clear();
        Descarrega<LoginCaixa>();
    }
}

void LoginCaixa::ValidaLogin()
{
    const auto entra = [this](Banco& banco, const QString& codigo, const QString& senha) {
        return EntraCaixa(sessao_, banco, codigo, senha);
    };
    if (!ConfereUsuario(tentativas_, entra, [] { Descarrega<LoginCaixa>(); }))
        return;
    Descarrega<LoginCaixa>();
    if (AoEntrar())
        AoEntrar()();
}

} // namespace pos
