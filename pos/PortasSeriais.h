#pragma once
// The serial ports of this computer, for the choice of the till's printer
// port: the ports that exist, as the system names them (ttyS0, ttyUSB0...),
// in natural order. The probe is a seam so tests give their own ports.

#include <QStringList>
#include <functional>
#include "pos/EspacoNomes.h"

namespace pos {

// The ports the system reports (Qt Serial Port).
QStringList PortasDoSistema();
// The list for the box: the ports of <fonte> (default: the system's), each
// once, in natural order (ttyS2 before ttyS10).
QStringList ListaPortasSeriais(const std::function<QStringList()>& fonte = PortasDoSistema);

} // namespace pos
