#pragma once
// What the start-up login and the change of user share: the reaction to a
// wrong password (the notice with its text, the fourth ends the program), to
// an older database, and to any other failure.

#include "shell/Usuarios.h"

class QLineEdit;

// Counts one wrong password in <contador> and shows the notice; the fourth
// ends the program. The typed password is selected so typing replaces it.
void SenhaErrada(short& contador, QLineEdit* senha);
// "O Banco de dados vai ser reconfigurado..." then Tabulon starts and the
// program ends.
void ReconfiguraBanco();
// A failure of the login itself: the message the user sees.
void ErroLogin(const QString& descricao, int numero = 0);
// The caption of the status strip's user button (index 1).
void LegendaUsuarioBarra(const QString& texto);
