#pragma once
// The commands of the main program that the menus, the side menu and other
// windows share, by name ("AbrePesquisaCliente", "NovaOsEntrada", ...). Each
// subsystem registers the commands that open its windows (apps/Norvat.cpp
// calls the registering functions at start); an entry whose command is not
// registered stays disabled. The right a command tests is checked by the
// command itself, so every way of reaching it refuses alike.

#include <QString>
#include <QStringList>
#include <functional>

namespace Acoes {

void Registra(const QString& nome, std::function<void()> acao);
bool Existe(const QString& nome);
// Runs the command; false when it is not registered.
bool Executa(const QString& nome);
QStringList Nomes();
// Forgets every command (tests).
void Limpa();

} // namespace Acoes
