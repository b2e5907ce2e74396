#pragma once
// The till's login rules: the main program's user check (Usuarios::Entra,
// with its shared password routine) and the three rights the point of sale
// keeps, ClienteAl, chequeAl and VendasLe. The name, the code and the rights
// are set together, and only after the password passes; a wrong password
// leaves everything as it was.

#include "nucleo/Sessao.h"
#include "shell/Usuarios.h"
#include "pos/EspacoNomes.h"

namespace pos {

ResultadoLogin EntraCaixa(Sessao& sessao, Banco& banco, const QString& codigo, const QString& senha);
// The logout: the three rights 0, the user's name empty (the code stays).
void SaiCaixa(Sessao& sessao);
// Whether the logged user may sell (VendasLe). Nobody logged in: "Você não
// fez o login no sistema" (the caller opens the login window); a user
// without the right: "Acesso Negado". Either way the caller starts nothing.
enum class DireitoVenda { Permitido, SemLogin, Negado };
DireitoVenda ConfereDireitoVenda(const Sessao& sessao);

} // namespace pos
