#include "pos/LoginCaixa.h"
#include "pos/AcessoCaixa.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "shell/Entrada.h"
#include "shell/Variaveis.h"
#include "pos/EspacoNomes.h"

namespace pos {

namespace {
std::function<void()>& AoEntrar()
{
    static std::function<void()> acao;
    return acao;
}
} // namespace

LoginCaixa::LoginCaixa()
    : JanelaLogin(QSize(137, 232), {"Log&in", "Log&out", false}) // 2055 x 3480 twips
{
    Form_Load();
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
    if (!ConfereUsuario(tentativas_, EntraCaixa, [] { Descarrega<LoginCaixa>(); }))
        return;
    Descarrega<LoginCaixa>();
    if (AoEntrar())
        AoEntrar()();
}

} // namespace pos
