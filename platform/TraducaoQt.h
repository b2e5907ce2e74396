#pragma once
#include "platform/EspacoNomes.h"

class QCoreApplication;

namespace platform {

// Qt's own texts (the standard dialogs' buttons, the context menu of a text
// box: Undo, Copy, Paste…) in Brazilian Portuguese, as the rest of the
// program, whatever the machine's language.

// Loads the translation installed with Qt (qtbase_pt_BR.qm, Debian package
// qt6-translations-l10n) into the application. False when it is missing:
// Qt's texts then stay in English and nothing else changes.
bool CarregaTraducaoQt(QCoreApplication& aplicacao);

} // namespace platform
