/*
 * Fills and empties the shared variables declared in the header. DireitosLogin ties column names
 * to the addresses of their variables, so ZeraDireitos clears the rights in one loop;
 * ZeraVariaveis starts with that, then resets the remaining state and closes the shared
 * connections.
 */
#include "shell/Variaveis.h"
#include "shell/Conectar.h"
#include "shell/EspacoNomes.h"

namespace shell {

namespace Variaveis {

// The size must equal the number of entries: with fewer, the rest would hold null pointers that
// ZeraDireitos writes through.
const std::array<Direito, 31> DireitosLogin = {{
    {"ClienteLe", &ClienteLe},     {"ClienteAl", &ClienteAl},         {"OsEntLe", &OsEntLe},
    {"OsEntAl", &OsEntAl},         {"OsSaiLe", &OsSaiLe},             {"OsSaiAl", &OsSaiAl},
    {"OsTecLe", &OsTecLe},         {"OsTecAl", &OsTecAl},             {"ProdutoLe", &ProdutoLe},
    {"ProdutoAl", &ProdutoAl},     {"FornecedorLe", &FornecedorLe},   {"FornecedorAl", &FornecedorAl},
    {"FuncionarioLe", &FuncionarioLe}, {"FuncionarioAl", &FuncionarioAl}, {"Backup", &Backup},
    {"Configuracao", &Configuracao}, {"TesteBackup", &TesteBackup},   {"VendasLe", &VendasLe},
    {"VendasAl", &VendasAl},       {"Movimento", &Movimento},         {"Registro", &Registro},
    {"PedidoLe", &PedidoLe},       {"PedidoAl", &PedidoAl},           {"UsuarioSe", &UsuarioSe},
    {"Permanente", &Permanente},   {"chequeLe", &chequeLe},           {"chequeAl", &chequeAl},
    {"ContaLe", &ContaLe},         {"ContaAl", &ContaAl},             {"AltOrca", &AltOrca},
    {"AltOs", &AltOs},
}};

void ZeraDireitos()
{
    // The counter goes up even on a full reset and is not set back to 0, so rights lent under an
    // earlier login don't match the new one.
    ++GeracaoLogin;
    for (const Direito& d : DireitosLogin)
        *d.variavel = 0;
}

void ZeraVariaveis()
{
    ZeraDireitos();
    UsuarioLogado.clear();
    CodUsuarioLogado.clear();
    CodTecnicoAtual.clear();
    NomeTecnicoAtual.clear();
    FotoUsuario.clear();
    TentativasSenha = 0;
    ContextoSenha.clear();
    UsuarioIdentificado = 0;

    for (int i = 1; i <= 5; ++i)
        DisconectaModulo(i);
    CaminhoBanco.clear();
    ServidorLocal.clear();
    // Empty rather than 0, since 0 records a connection that failed.
    BancoConectado = QVariant();
    ComputadorLocal.clear();
    CorFundoForm = QVariant();
    CorFundoCampo = QVariant();

    OsCaixa = QVariant();
    PorcentSN = QVariant();
    // A new text switch must join this list, or its value outlives the reset.
    for (QString* s : {&DadoNota, &AtivaSer, &AtivaDef, &DiaAviso, &DataBackup, &TipoLetra, &DefineMenu,
                       &Menuusuario, &OSAbrePesquisa, &OSAbreCompleta, &PastaImagem, &NomeServidor, &TesteOk,
                       &AtivaOs, &AtivaOsFabrica})
        s->clear();

    CodOsAtual.clear();
    CodOsAutAtual.clear();
    NomeClienteAtual.clear();
    ModeloWord.clear();
    EditaWord.clear();
    CodVendaCheque.clear();
    NovoCliente = 0;
    for (QVariant* v : {&TipoFicha, &NumeroCopias, &LinhaGrade, &ColunaGrade1, &ColunaGrade2, &ColunaGrade3,
                        &ColunaGrade4, &LinhaConta})
        *v = QVariant();
}

} // namespace Variaveis

} // namespace shell
