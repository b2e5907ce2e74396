#pragma once
// Re-identification before a save or delete. A window that saves calls
//
//     if (PedeIdentificacao("Cliente")) return;   // SenhaPde is open; wait
//
// at the top of its save (or delete) command. When the user must identify
// again (UsuarioSe = -1) and has not yet (UsuarioIdentificado = 0), this sets
// ContextoSenha, shows the re-identification window and returns true. When
// the right password is typed there, the window runs the command registered
// for that context word (RegistraRetomada), which presses the caller's button
// again; the save then runs with UsuarioIdentificado = 1.

#include <QString>
#include <functional>

bool PedeIdentificacao(const QString& contexto);

// What a context word resumes: normally a call to the window's Botao_Click
// with the button's index. Registered once by the window's module.
void RegistraRetomada(const QString& contexto, std::function<void()> pressiona);
// The registered resumption of a word, or an empty function.
std::function<void()> Retomada(const QString& contexto);
