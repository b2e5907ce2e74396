#pragma once
// Re-identification before a save or delete. A window that saves calls
//
//     if (PedeIdentificacao(sessao_, "Cliente")) return;   // SenhaPde is open; wait
//
// at the top of its save (or delete) command. When the user must identify
// again (the session's UsuarioSe) and has not yet (its identified flag off),
// this sets the session's context word, shows the re-identification window
// and returns true. When
// the right password is typed there, the window runs the command registered
// for that context word (RegistraRetomada), which presses the caller's button
// again; the save then runs with the identified flag on.
//
// The identifying person's rights and name are lent to that one resumed
// command (so its save records that person as the author); when it returns,
// the logged user's own rights and name are back.
//
// The release of a finished order or a quote for change ("LiberaAltOs") is
// asked by a window with PedeLiberacao(sessao_, this). The person who identifies then
// lends rights and name to that window alone, for as long as it stays open:
// the window reads them through DireitoNaJanela/UsuarioNaJanela, every other
// window keeps seeing the logged user's own. When the window closes, the
// release ends, "Você tem que se logar no sistema novamente." is shown and
// the user is logged out.

#include "nucleo/Sessao.h"
#include "shell/Usuarios.h"

#include <QString>
#include <functional>
#include "shell/EspacoNomes.h"

class QObject;
class QWidget;

namespace shell {

bool PedeIdentificacao(Sessao& sessao, const QString& contexto);

// What a context word resumes: normally a call to the slot of the window's
// button that asked. Registered once by the window's module.
void RegistraRetomada(const QString& contexto, std::function<void()> pressiona);
// The registered resumption of a word, or an empty function.
std::function<void()> Retomada(const QString& contexto);
// Runs the resumption of <contexto> with the rights and name of <pessoa>
// lent to it and the identified flag on; false when the word resumes nothing.
bool ExecutaRetomada(Sessao& sessao, const QString& contexto, const RegistroUsuario& pessoa);

// The rights a re-identification lends: those of customers, service orders,
// products, suppliers and sales, of changing quotes and finished orders,
// and the employee register's FuncionarioAl. The others, UsuarioSe and
// Permanente stay the logged user's.
bool DireitoEmprestavel(Direito direito);

// Lends <pessoa>'s rights and name to the session while it lives (one
// resumed command); then the logged user's come back, unless a login or
// log-out happened meanwhile.
class DireitosEmprestados {
public:
    DireitosEmprestados(Sessao& sessao, const RegistroUsuario& pessoa);
    ~DireitosEmprestados();
    DireitosEmprestados(const DireitosEmprestados&) = delete;
    DireitosEmprestados& operator=(const DireitosEmprestados&) = delete;

private:
    Sessao& sessao_;
    Direitos proprios_;
    QString nome_;
    unsigned geracao_;
};

// --- release of a finished order ("LiberaAltOs") ---------------------------

// Sets the context word to "LiberaAltOs" and shows the re-identification
// window for <janela>.
void PedeLiberacao(Sessao& sessao, QWidget* janela);
// Called by the re-identification window: the release for the window that
// asked, with <pessoa>'s rights and name. False when that window is gone.
bool ConcedeLiberacao(Sessao& sessao, const RegistroUsuario& pessoa);
// True while a release is in force for <janela>.
bool LiberacaoAltOs(const Sessao& sessao, const QObject* janela);
// A right as <janela> sees it: the lent value during its release, else the
// logged user's.
bool DireitoNaJanela(const Sessao& sessao, const QObject* janela, Direito direito);
// The name <janela> records as the author: the lending person's during its
// release, else the logged user's.
QString UsuarioNaJanela(const Sessao& sessao, const QObject* janela);
// Ends the release of <janela> (done by itself when the window is
// destroyed): the message and the log-out follow. False when none was in
// force.
bool EncerraLiberacao(Sessao& sessao, const QObject* janela);

} // namespace shell
