#pragma once
// The notice that the database was not found. Every failed opening of the
// database shows it (Conectar's AoFalharConexao); when it loads it closes the
// pending-work board ("FechaPendencia") and the change-of-user window
// ("FechaLogin") and shows the reconnection window; ten seconds later it
// closes itself and shows the reconnection window again (bringing it forward,
// or loading it afresh when it was closed meanwhile). On a shop whose
// database is on a server it tells the server's reason and advice instead
// of the shared file's; a database file that is there but did not open
// (this user may not read it) is told with its reason, never with the
// advice to restore it.

#include "nucleo/Sessao.h"
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include "shell/EspacoNomes.h"

namespace shell {

// The notice's text on a shop whose database is on a server: why the
// connection failed (<motivo>) and the server's advice.
QString TextoServidorFora(const QString& motivo, const QString& servico);

class MensagenBd : public QWidget {
    Q_OBJECT
public:
    explicit MensagenBd(Sessao& sessao);
    // Shows the notice; when it is open already, only brings it forward.
    static MensagenBd* Exibe(Sessao& sessao);
    void Timerad_Timer();

    QLabel* Label1;
    QTimer* Timerad;

private:
    void Form_Load();

protected:
    Sessao& sessao_;
};

} // namespace shell
