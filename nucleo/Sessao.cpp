/*
 * Ties each right to its column and clears a session's user and rights. Both resets advance the
 * login generation, so it moves on even when the rest returns to its defaults.
 */
#include "nucleo/Sessao.h"
#include "nucleo/Valores.h"
#include "nucleo/EspacoNomes.h"

namespace nucleo {

const std::array<Direito, QuantosDireitos>& TodosDireitos()
{
    static const std::array<Direito, QuantosDireitos> todos = [] {
        std::array<Direito, QuantosDireitos> r{};
        for (int i = 0; i < QuantosDireitos; ++i)
            r[std::size_t(i)] = Direito(i);
        return r;
    }();
    return todos;
}

const char* ColunaDireito(Direito direito)
{
    // Indexed by the enum's value, so the order must follow Direito exactly. A name left out still
    // compiles: later ones shift and the last entry becomes null.
    static const char* const colunas[QuantosDireitos] = {
        "ClienteLe", "ClienteAl", "OsEntLe", "OsEntAl", "OsSaiLe", "OsSaiAl", "OsTecLe", "OsTecAl",
        "ProdutoLe", "ProdutoAl", "FornecedorLe", "FornecedorAl", "FuncionarioLe", "FuncionarioAl",
        "Backup", "Configuracao", "TesteBackup", "VendasLe", "VendasAl", "Movimento", "Registro",
        "PedidoLe", "PedidoAl", "Permanente", "chequeLe", "chequeAl", "ContaLe", "ContaAl", "AltOrca", "AltOs",
    };
    return colunas[int(direito)];
}

void Sessao::ZeraDireitos()
{
    ++identificacao.geracaoLogin;
    direitos.Zera();
    identificaAoGravar = false;
}

void Sessao::ZeraUsuario()
{
    ZeraDireitos();
    usuario = {};
    tecnico = {};
    // Carried over the reset, because a count restarted at zero could match rights lent in an
    // earlier login.
    const unsigned geracao = identificacao.geracaoLogin;
    identificacao = {};
    identificacao.geracaoLogin = geracao;
}

bool SimNao(const QVariant& valor)
{
    return EhSim(valor);
}

} // namespace nucleo
