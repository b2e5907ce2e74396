#pragma once
// The commands of the main menu as plain data: for each entry its name, its
// place in the menu bar, its caption and shortcut, the right it tests and the
// command (Acoes) that opens its window. The menu bar of Principal is built
// from this table and the side menu runs the same entries through
// ExecutaComando, so both ways refuse and open alike.
//
// ExecutaComando does what the entry does: the server test (backup and
// restore), the right (TemDireito: "Acesso Negado" unless it is 1), the
// service-order picker's origin flags the entry sets before or after showing
// its window, and then the command. A command only shows its window (and presses its button 0
// for the "&Novo" entries); it is registered by the subsystem that owns the
// window. An entry whose command is not registered is disabled.

#include <QString>
#include <optional>
#include "nucleo/Sessao.h"
#include <vector>
#include "shell/EspacoNomes.h"

namespace shell {

struct Comando {
    const char* nome;    // the entry's name: "mnunovo", "MnuPesCli", ...
    const char* menu;    // its submenu path in the menu bar, levels joined by '>'; empty: top level
    const char* legenda; // its caption, with the access key
    const char* atalho;  // shortcut (QKeySequence text), or empty
    std::optional<Direito> direito; // the right the user must have, or none tested
    const char* acao;    // the command that opens its window (Acoes::….nome), or nullptr (no command)
    bool servidor = false;                 // only on the server (backup, restore)
    void (*antes)() = nullptr;             // origin flags set before the command
    void (*depois)() = nullptr;            // origin flags set after the command
    const char* acaoPesquisa = nullptr;    // the command when OSAbrePesquisa is "True" (new order)
};

// Every entry, in the order of the menu bar. A separator has the name "M".
const std::vector<Comando>& Comandos();
// The entry of that name, or nullptr.
const Comando* ProcuraComando(const QString& nome);

// The command the entry runs now (the new service order depends on the
// company switch OSAbrePesquisa); empty when it has none.
QString AcaoDoComando(const Sessao& sessao, const Comando& comando);
// True when the entry's command is registered.
bool ComandoDisponivel(const Sessao& sessao, const Comando& comando);

// Runs the entry as a click on it does. Returns false when it was refused
// (workstation, right) or its command is not registered.
// <textoDoMenu>: the workstation notice in the menu's own wording ("definodo"),
// else the side menu's ("definido").
bool ExecutaComando(Sessao& sessao, const Comando& comando, bool textoDoMenu = true);
bool ExecutaComando(Sessao& sessao, const QString& nome, bool textoDoMenu = true);

// True on the computer that holds the database: [Local] Servidor as read at
// start-up converts to true, or does not convert at all (no settings file),
// as the start-up then takes the database from the program folder.
bool EhServidor(const Sessao& sessao);
// "Este computador está definodo como estação de trabalho, ..." (the menu's
// own wording) or "... definido ..." (the exit reminder and the reconnection).
void AvisaEstacaoDeTrabalho(bool textoDoMenu);

} // namespace shell
