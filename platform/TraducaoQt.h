#pragma once
#include "platform/EspacoNomes.h"

class QCoreApplication;
class QString;

namespace platform {

// Qt's own texts (the standard dialogs' buttons, the printer dialog, the
// context menu of a text box: Undo, Copy, Paste…) in Brazilian Portuguese,
// as the rest of the program, whatever the machine's language.

// Loads the translations installed with Qt (qt_pt_BR.qm with the modules it
// names, else qtbase_pt_BR.qm; Debian package qt6-translations-l10n) into
// the application. False when they are missing: Qt's texts then stay in
// English and nothing else changes.
bool CarregaTraducaoQt(QCoreApplication& aplicacao);

// What every program does first, right after creating its application:
// gives it its name and loads Qt's translations.
void IniciaAplicacao(QCoreApplication& aplicacao, const QString& nome);

} // namespace platform
