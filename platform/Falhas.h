#pragma once
// What a crash leaves behind. Once GuardaFalhas has run, a fatal signal
// (an invalid memory access, an abort, an illegal or arithmetic
// instruction) writes a report into the reports folder: the program and
// its version, the time, the signal, the calls that led to it and where
// the system keeps its core; starts a new copy of the program that only
// tells the user where the report is (the copy that crashed can no longer
// show a window); and ends with the signal, so the system keeps its core
// as it is set to (the report names where). The reports' folder exists
// once the handlers are in place.
//
//   int main(int argc, char** argv)
//   {
//       QApplication app(argc, argv);
//       if (AvisoDeFalhaPedido())            // the copy started to tell
//           return AvisaFalha(QStringLiteral("Norvat"));
//       GuardaFalhas({QStringLiteral("Norvat"), versao, PastaFalhas(), ProgramaEmExecucao()});
//       ...

#include <QString>
#include "platform/EspacoNomes.h"

namespace platform {

// The environment variable that hands the report's path to the copy of
// the program that tells the user.
inline constexpr char VariavelAvisoFalha[] = "NORVAT_AVISO_FALHA";

struct OpcoesFalhas {
    QString programa; // its name, in the report and the notice
    QString versao;
    QString pasta;    // where the reports go (made if missing)
    QString aviso;    // the program started with the report's path; empty: none
};

// The reports' folder the shop is told to send from: "falhas" in the
// user's data folder of Norvat (both programs write there).
QString PastaFalhas();
// This program's executable.
QString ProgramaEmExecucao();

// Installs the handlers; a later call replaces the options.
void GuardaFalhas(const OpcoesFalhas& opcoes);

// The report a copy of the program was started to tell of (empty: none).
QString RelatorioAvisado();
inline bool AvisoDeFalhaPedido() { return !RelatorioAvisado().isEmpty(); }
// The text that tells of it.
QString TextoAvisoFalha(const QString& programa, const QString& relatorio);
// Tells the user of the report (through the message service); returns the
// program's exit code.
int AvisaFalha(const QString& programa);

} // namespace platform
