#include "pos/AcessoCaixa.h"
#include "shell/Avisos.h"
#include "nucleo/Sessao.h"
#include "platform/Servicos.h"
#include "pos/EspacoNomes.h"

namespace pos {

ResultadoLogin EntraCaixa(Banco& banco, const QString& codigo, const QString& senha)
{
    const ResultadoLogin r = Usuarios(banco).Entra(codigo, senha);
    if (r != ResultadoLogin::Entrou)
        return r;
    // Only the three rights of the till stay.
    const short cliente = sessao_.Permite(Direito::ClienteAl), cheque = sessao_.Permite(Direito::chequeAl), vendas = sessao_.Permite(Direito::VendasLe);
    sessao_.ZeraDireitos();
    sessao_.Concede(Direito::ClienteAl, cliente);
    sessao_.Concede(Direito::chequeAl, cheque);
    sessao_.Concede(Direito::VendasLe, vendas);
    return r;
}

void SaiCaixa()
{
    sessao_.Concede(Direito::ClienteAl, false);
    sessao_.Concede(Direito::chequeAl, false);
    sessao_.Concede(Direito::VendasLe, false);
    sessao_.usuario.nome.clear();
}

DireitoVenda ConfereDireitoVenda()
{
    if (sessao_.Permite(Direito::VendasLe))
        return DireitoVenda::Permitido;
    if (sessao_.usuario.nome.trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Você não fez o login no sistema"));
        return DireitoVenda::SemLogin;
    }
    // Logged in, but not allowed to sell: the right is what is missing.
    Negado::Exibe(sessao_);
    return DireitoVenda::Negado;
}

} // namespace pos
