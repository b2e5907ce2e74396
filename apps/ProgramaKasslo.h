#pragma once
// The point-of-sale program as a library: main() only makes the application
// and calls these, so a test links exactly what Kasslo links and runs the
// same start.
#include "nucleo/Sessao.h"
#include "apps/EspacoNomes.h"

class QApplication;

namespace apps {

// Everything Kasslo sets up before its cashier window opens: the login after
// "Acesso Negado", the customer register and picker, the order desk, the
// payment terms, the cheque register with the till's options, the receipt.
void PreparaKasslo(QApplication& app, Sessao& sessao);

// Opens the cashier window; false when another copy runs (end without a
// word: <outraCopia> set) or the shop's database cannot be used (the user
// was told why: a failed start, which ends the program with a failure).
bool AbreKasslo(Sessao& sessao, bool* outraCopia = nullptr);

} // namespace apps
