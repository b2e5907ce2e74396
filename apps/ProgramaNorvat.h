#pragma once
// The main program as a library: main() only makes the application and calls
// these, so a test links exactly what Norvat links and runs the same start.
#include "nucleo/Sessao.h"
#include "apps/EspacoNomes.h"

class QApplication;

namespace apps {

// Everything Norvat sets up before its start-up: Qt's Portuguese texts, the
// offer to create a database on the server, every command of its windows,
// which read and change <sessao> (the program's one session: it outlives
// every window).
void PreparaNorvat(QApplication& app, Sessao& sessao);

// The start-up proper (connection, login, main window).
void IniciaProgramaNorvat(Sessao& sessao);

} // namespace apps
