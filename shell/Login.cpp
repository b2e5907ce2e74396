#include "shell/Login.h"
#include "shell/Acoes.h"
#include "shell/Avisos.h"
#include "shell/BarraStatus.h"
#include "shell/Entrada.h"
#include "shell/Funcoes.h"
#include "nucleo/Sessao.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "shell/EspacoNomes.h"

namespace shell {

Login::Login(Sessao& sessao)
    : JanelaLogin(sessao, QSize(125, 211), {"En&tra", "Sai", true}) // 1875 x 3165 twips
{
    AplicaCores(sessao_, this);
    Form_Load();
}

void Login::Form_Load()
{
    if (!AbreLista())
        return;
    try {
        PreencheLista(tentativas_);
    } catch (const ErroBanco&) {
        // The list stays as far as it got; the database-missing window leads
        // the user on.
        sessao_.local.conectado = false;
    }
}

void Login::EntraUsuario()
{
    ValidaLogin();
}

void Login::ValidaLogin()
{
    QListWidgetItem* item = ListaUs->currentItem();
    if (!ConfereUsuario(
            tentativas_,
            [this](Banco& b, const QString& codigo, const QString& senha) { return Usuarios(b).Entra(codigo, senha, sessao_); },
            [] { Descarrega<Login>(); }, [this] { LegendaUsuarioBarra(sessao_, QString()); }))
        return;
    Acoes::Executa(Acoes::CarregaImagemUsuario);
    LegendaUsuarioBarra(sessao_, item->text() + QStringLiteral(" Sair"));
    Acoes::Executa(Acoes::MostraBuscaRapida);
    Acoes::Executa(Acoes::MostraPendencia);
    Acoes::Executa(Acoes::FocaBuscaRapida);
    Descarrega<Login>();
}

void Login::SaiUsuario()
{
    sessao_.ZeraDireitos();
    TSenha->clear();
    LegendaUsuarioBarra(sessao_, QString());
    sessao_.usuario.foto = FotoPadrao();
    sessao_.usuario.nome.clear();
    Acoes::Executa(Acoes::CarregaImagemUsuario);
    Acoes::Executa(Acoes::FechaPendencia);
    Acoes::Executa(Acoes::FechaBuscaRapida);
}

void RegistraComandosLogin(Sessao& sessao)
{
    const auto abre = [&sessao] {
        Login* l = Janela<Login>(sessao);
        Janelas::Mostra(l);
        // At the top left corner, unless the quick search or another window
        // is there: then beside it, so what is typed for one never goes
        // into the other.
        if (QWidget* moldura = l->parentWidget()) {
            moldura->move(0, 0);
            Janelas::PoeLivre(moldura);
        }
        return l;
    };
    Acoes::Registra(Acoes::AbreLogin, [abre] { abre(); });
    Acoes::Registra(Acoes::FechaLogin, [] { Descarrega<Login>(); });
    Acoes::Registra(Acoes::SaiUsuario, [abre] { abre()->SaiUsuario(); });
    Acoes::Registra(Acoes::FuncaoInicioBarra, [&sessao] { Janela<BarraStatus>(sessao)->FuncaoInicioBarra(); });
    // "Acesso Negado", when it closes, leads to the change of user with no
    // user chosen, which asks "Selecione um usuário".
    Negado::DefineAoFechar([abre] { abre()->EntraUsuario(); });
}

} // namespace shell
