#include "shell/Inicio.h"
#include "shell/Login.h"
#include "shell/TelaInicial.h"
#include "platform/Janelas.h"

namespace {
std::function<void(const QString&)> criaBanco;
}

void DefineCriacaoBanco(std::function<void(const QString& pasta)> cria)
{
    criaBanco = std::move(cria);
}

void OfereceBancoNovo(const QString& pasta)
{
    if (criaBanco)
        criaBanco(pasta);
}

void IniciaNorvat()
{
    RegistraComandosLogin();
    TelaInicial* tela = Janela<TelaInicial>();
    tela->Form_Load();
    Janelas::Mostra(tela);
}
