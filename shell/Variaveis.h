#pragma once
// The main program's shared state, by the names every window knows: where the
// database is, who is logged in and what that user may do, the company
// switches, the colours and the small values one window hands to another.
// Everything starts empty; ZeraVariaveis() brings it back there (tests).

#include <QString>
#include <QVariant>
#include <array>
#include <memory>
#include "shell/EspacoNomes.h"

namespace nucleo { class Banco; }

namespace shell {

namespace Variaveis {

// User rights: 1 allows, anything else refuses. Same names as the columns of
// table Usuario.
inline short Permanente = 0;
inline short ClienteLe = 0, ClienteAl = 0;
inline short OsEntLe = 0, OsEntAl = 0;
inline short OsSaiLe = 0, OsSaiAl = 0;
inline short OsTecLe = 0, OsTecAl = 0;
inline short ProdutoLe = 0, ProdutoAl = 0;
inline short FornecedorLe = 0, FornecedorAl = 0;
inline short FuncionarioLe = 0;
inline short chequeLe = 0, chequeAl = 0;
inline short ContaLe = 0, ContaAl = 0;
inline short FuncionarioAl = 0;
inline short Backup = 0;
inline short Configuracao = 0;
inline short TesteBackup = 0;
inline short VendasLe = 0, VendasAl = 0;
inline short Movimento = 0;
inline short PedidoLe = 0, PedidoAl = 0;
inline short Registro = 0;
inline short AltOrca = 0, AltOs = 0;
// -1: the user identifies again before each save or delete; 0: no.
inline short UsuarioSe = 0;

// One right: its column in Usuario and its variable.
struct Direito {
    const char* coluna;
    short* variavel;
};
// The rights in the order the login copies them (UsuarioSe included, which
// takes the column's own value).
extern const std::array<Direito, 31> DireitosLogin;

// Logged user and re-identification.
inline QString UsuarioLogado;
inline QString CodUsuarioLogado;
inline QString CodTecnicoAtual;
inline QString NomeTecnicoAtual;
inline QString FotoUsuario;
inline short TentativasSenha = 0;
inline QString ContextoSenha;
inline short UsuarioIdentificado = 0;
// Grows at every login and log-out: rights lent by a re-identification
// belong to the login they were lent in (Identificacao.h).
inline unsigned GeracaoLogin = 0;

// Database and place.
inline QString CaminhoBanco;
inline QString ServidorLocal;
// 1 after shared pair 1 opened, 0 after a failed connection, empty before.
inline QVariant BancoConectado;
inline QString ComputadorLocal;
inline QVariant CorFundoForm;
inline QVariant CorFundoCampo;

// Company switches (yes/no ones hold "True"/"False").
inline QVariant OsCaixa, PorcentSN;
inline QString DadoNota, AtivaSer, AtivaDef, DiaAviso, DataBackup, TipoLetra, DefineMenu, Menuusuario,
    OSAbrePesquisa, OSAbreCompleta, PastaImagem, NomeServidor, TesteOk, AtivaOs, AtivaOsFabrica;

// Hand-over values between windows.
inline QString CodOsAtual, CodOsAutAtual, NomeClienteAtual;
inline QVariant TipoFicha, NumeroCopias;
inline QString ModeloWord, EditaWord;
inline QVariant LinhaGrade, ColunaGrade1, ColunaGrade2, ColunaGrade3, ColunaGrade4;
inline QVariant LinhaConta;
inline QString CodVendaCheque;
inline short NovoCliente = 0;

// Back to the start of the run: every variable empty, connections closed.
void ZeraVariaveis();
// Every right and UsuarioSe to 0 (logout).
void ZeraDireitos();

} // namespace Variaveis

// A right allows only when it is exactly 1.
inline bool Permite(short direito) { return direito == 1; }

} // namespace shell
