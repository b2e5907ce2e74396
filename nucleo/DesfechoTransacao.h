#pragma once
// Asks a server how one of its transactions ended, on a connection of its
// own, after the connection that sent its COMMIT was lost before the
// answer: so a save is told done only when it was, and refused only when it
// was not. A transaction still open there (its COMMIT not arrived) is ended
// first (its process), so it can never be done later.
//
//   DesfechoTransacao desfecho(QStringLiteral("service=norvat dbname=loja"));
//   switch (desfecho.Pergunta(transacao, processo)) ...

#include <QString>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

class DesfechoTransacao {
public:
    enum class Fim { Confirmada, Desfeita, Desconhecida };

    // <parametros>: libpq's connection parameters that reach the server and
    // database of the transaction (never libpq's default place).
    explicit DesfechoTransacao(const QString& parametros);

    // How transaction <transacao> of server process <processo> ended;
    // Desconhecida when the server could not be asked in a few seconds.
    Fim Pergunta(qint64 transacao, int processo) const;

private:
    QString parametros_;
};

} // namespace nucleo
