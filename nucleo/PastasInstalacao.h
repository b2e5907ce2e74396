#pragma once
// Where the installed programs find what came with them and what belongs to
// the person using the computer, beside the program folder of nucleo/Ini.h.

#include <QString>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

// The settings of the person using this computer, apart from the machine's
// Norvat.ini: <the user's configuration folder>/norvat/Norvat.ini (as
// $XDG_CONFIG_HOME or ~/.config give it). Holds one person's own choices,
// such as the folder of their backups.
QString ArquivoIniUsuario();

// The default Word template <nome> installed with the programs
// (<prefix>/share/norvat/Documentos beside <prefix>/bin; a build keeps them in
// build/bin/ModelosWord), used while the shop has no template of its own.
QString ModeloWordPadrao(const QString& nome);

} // namespace nucleo
