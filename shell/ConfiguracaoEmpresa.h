#pragma once
#include <QVariant>
#include "nucleo/Sessao.h"
#include "shell/EspacoNomes.h"

namespace shell {

// The company switches at start-up: copies the behaviour switches of the one
// row of Empresa into the session (yes/no switches as booleans), with the
// defaults of the fields that may be empty, then runs the start-up version
// check and shows the side menu. The last step of the main
// window's load chain, so it runs again whenever that chain does.
//
// Any failure (no connection, no row, a missing column, an empty TesteOk)
// ends the step at once and silently: the switches read so far keep their new
// values, the others keep theirs, and neither the version check
// ("VerificaVersao") nor the side menu ("MostraMenuLateral") runs.

void CarregaConfiguracaoEmpresa(Sessao& sessao);

// The reminder days of Empresa.DiaAviso as a number (3 when the field is
// empty or not a number, as the settings window shows an empty field).
double DiasAviso(const QVariant& valor);

} // namespace shell
