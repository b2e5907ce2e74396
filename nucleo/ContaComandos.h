#pragma once
// The statements every database object of this program has run, on every
// thread (what Banco::Comandos counts on one object): the cost of an action
// in round trips, read before and after it.

#include <QtGlobal>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

quint64 ComandosDoPrograma();

} // namespace nucleo
