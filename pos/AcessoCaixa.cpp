#include "pos/AcessoCaixa.h"
#include "shell/Avisos.h"
#include "shell/Variaveis.h"
#include "platform/Servicos.h"
#include "pos/EspacoNomes.h"

namespace pos {

ResultadoLogin EntraCaixa(Banco& banco, const QString& codigo, const QString& senha)
{
    const ResultadoLogin r = Usuarios(banco).Entra(codigo, senha);
    if (r != ResultadoLogin::Entrou)
        return r;
    // Only the three rights of the till stay.
    const short cliente = Variaveis::ClienteAl, cheque = Variaveis::chequeAl, vendas = Variaveis::VendasLe;
    Variaveis::ZeraDireitos();
    Variaveis::ClienteAl = cliente;
    Variaveis::chequeAl = cheque;
    Variaveis::VendasLe = vendas;
    return r;
}

void SaiCaixa()
{
    Variaveis::ClienteAl = 0;
    Variaveis::chequeAl = 0;
    Variaveis::VendasLe = 0;
    Variaveis::UsuarioLogado.clear();
}

DireitoVenda ConfereDireitoVenda()
{
    if (Permite(Variaveis::VendasLe))
        return DireitoVenda::Permitido;
    if (Variaveis::UsuarioLogado.trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Você não fez o login no sistema"));
        return DireitoVenda::SemLogin;
    }
    // Logged in, but not allowed to sell: the right is what is missing.
    Negado::Exibe();
    return DireitoVenda::Negado;
}

} // namespace pos
