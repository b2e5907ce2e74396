#include "pos/AcessoCaixa.h"
#include "shell/Avisos.h"
#include "nucleo/Sessao.h"
#include "platform/Palco.h"
#include "platform/Servicos.h"
#include "pos/EspacoNomes.h"

namespace pos {

ResultadoLogin EntraCaixa(Sessao& sessao, Banco& banco, const QString& codigo, const QString& senha)
{
    // The password's check runs beside the window, which keeps painting
    // (a notice of the try before stays seen); the keys typed meanwhile
    // wait in the window's queue.
    const ResultadoLogin r = Usuarios(banco).Entra(codigo, senha, sessao, [](const std::function<bool()>& checa) {
        return Palco::Aguarda(checa);
    });
    if (r != ResultadoLogin::Entrou)
        return r;
    // Only the three rights of the till stay.
    const bool cliente = sessao.Permite(Direito::ClienteAl), cheque = sessao.Permite(Direito::chequeAl),
               vendas = sessao.Permite(Direito::VendasLe);
    sessao.ZeraDireitos();
    sessao.Concede(Direito::ClienteAl, cliente);
    sessao.Concede(Direito::chequeAl, cheque);
    sessao.Concede(Direito::VendasLe, vendas);
    return r;
}

void SaiCaixa(Sessao& sessao)
{
    sessao.Concede(Direito::ClienteAl, false);
    sessao.Concede(Direito::chequeAl, false);
    sessao.Concede(Direito::VendasLe, false);
    sessao.usuario.nome.clear();
}

DireitoVenda ConfereDireitoVenda(const Sessao& sessao)
{
    if (sessao.Permite(Direito::VendasLe))
        return DireitoVenda::Permitido;
    if (sessao.usuario.nome.trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Você não fez o login no sistema"));
        return DireitoVenda::SemLogin;
    }
    // Logged in, but not allowed to sell: the right is what is missing.
    Negado::Exibe(sessao);
    return DireitoVenda::Negado;
}

} // namespace pos
