#pragma once
// The desktop programs the menus start in place of the system's own notepad,
// calculator and system information: the program named in Norvat.ini,
// section [Programas] (keys Editor, Calculadora, InfoSistema), or else the
// first of the usual desktop programs found on this computer.

#include <QString>
#include <QStringList>
#include "shell/EspacoNomes.h"

namespace shell {

enum class ProgramaDesktop { Editor, Calculadora, InfoSistema };

// The program to start: the setting, or the first candidate found; empty
// when there is none.
QString ProgramaEscolhido(ProgramaDesktop qual, const QString& arquivoIni = {});
// Starts it without arguments; false when there is none or it did not start.
bool IniciaProgramaDesktop(ProgramaDesktop qual);

// The maker's web pages.
inline constexpr const char* EnderecoFabricante = "https://www.norvat.com.br";
inline constexpr const char* EnderecoForum = "https://www.norvat.com.br/forum";

} // namespace shell
