/*
 * Gathers the command registrations of the start-up windows and shows the first window. The
 * function that creates a database is handed in through DefineCriacaoBanco, so this code calls it
 * without depending on the module behind it.
 */
#include "shell/Inicio.h"
#include "shell/Acoes.h"
#include "shell/Login.h"
#include "shell/MenuLateral.h"
#include "shell/Principal.h"
#include "shell/TelaInicial.h"
#include "platform/Janelas.h"
#include "shell/EspacoNomes.h"

namespace shell {

namespace {
std::function<QString(const QString&)> criaBanco;
}

void DefineCriacaoBanco(std::function<QString(const QString& pasta)> cria)
{
    criaBanco = std::move(cria);
}

QString OfereceBancoNovo(const QString& pasta)
{
    // With no function set, the caller gets the same empty string as when no user was created.
    return criaBanco ? criaBanco(pasta) : QString();
}

namespace {
void MostraTelaInicial(Sessao& sessao)
{
    TelaInicial* tela = Janela<TelaInicial>(sessao);
    tela->Form_Load();
    Janelas::Mostra(tela);
}
} // namespace

void RegistraComandosInicio(Sessao& sessao)
{
    RegistraComandosLogin(sessao);
    RegistraComandosPrincipal(sessao);
    RegistraComandosMenuLateral(sessao);
    // The reconnection reloads the start-up window when nobody logged in yet.
    Acoes::Registra(Acoes::MostraTelaInicial, [&sessao] { MostraTelaInicial(sessao); });
}

void IniciaNorvat(Sessao& sessao)
{
    MostraTelaInicial(sessao);
}

} // namespace shell
