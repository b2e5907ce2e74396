/*
 * Settles, over a separate short-lived connection, whether a transaction committed. Pergunta keeps
 * trying to connect until its time is up, reads txid_status, and when the transaction is still in
 * progress ends the server process and reads the status again. What cannot be settled comes out as
 * Desconhecida, and a connection is closed before the next try or the return.
 */
#include "nucleo/DesfechoTransacao.h"
#include "nucleo/ConexaoServidor.h"

#include "nucleo/VigiaServidor.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QThread>
#include <libpq-fe.h>

#include "nucleo/EspacoNomes.h"

namespace nucleo {

DesfechoTransacao::DesfechoTransacao(const QString& parametros) : parametros_(parametros) {}

DesfechoTransacao::Fim DesfechoTransacao::Pergunta(qint64 transacao, int processo) const
{
    // An empty parameter list would reach libpq's default place, not the
    // shop's server: nothing is asked then.
    if (parametros_.trimmed().isEmpty())
        return Fim::Desconhecida;
    // Added after the caller's parameters because libpq keeps the last value of a repeated
    // keyword.
    const QByteArray conexao = (parametros_ + QStringLiteral(" connect_timeout=%1 application_name='%2'")
                                                  .arg(TempoSondaS)
                                                  .arg(NomeNoServidor()))
                                   .toUtf8();
    QElapsedTimer tempo;
    tempo.start();
    // The clock is read between attempts, so one begun just before the limit still runs its
    // course.
    while (tempo.elapsed() < 4 * EsperaSondaMs) {
        PGconn* pg = PQconnectdb(conexao.constData());
        if (PQstatus(pg) == CONNECTION_OK) {
            const QByteArray xid = QByteArray::number(transacao);
            const QByteArray pid = QByteArray::number(processo);
            Fim fim = Fim::Desconhecida;
            // The second round reads the verdict after the process was ended; if the transaction
            // is still in progress then, the break leaves Desconhecida.
            for (int vez = 0; vez < 2 && fim == Fim::Desconhecida; ++vez) {
                const char* valores[1] = {xid.constData()};
                PGresult* r = PQexecParams(pg, "SELECT txid_status($1::bigint)", 1, nullptr, valores, nullptr,
                                           nullptr, 0);
                // txid_status is null for a transaction too old to be remembered; it becomes an
                // empty text here.
                const QString estado = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1
                                           ? QString::fromUtf8(PQgetvalue(r, 0, 0))
                                           : QString();
                PQclear(r);
                if (estado == QLatin1String("committed")) {
                    fim = Fim::Confirmada;
                } else if (estado == QLatin1String("aborted")) {
                    fim = Fim::Desfeita;
                } else if (estado == QLatin1String("in progress") && vez == 0) {
                    const char* processos[1] = {pid.constData()};
                    PQclear(PQexecParams(pg, "SELECT pg_terminate_backend($1::int)", 1, nullptr, processos, nullptr,
                                         nullptr, 0));
                    // pg_terminate_backend only sends a signal, so the process is watched until
                    // gone, for 100 x 20 ms, about 2 s.
                    for (int i = 0; i < 100; ++i) {
                        PGresult* a = PQexecParams(pg, "SELECT 1 FROM pg_stat_activity WHERE pid = $1::int", 1,
                                                   nullptr, processos, nullptr, nullptr, 0);
                        const bool vivo = PQresultStatus(a) == PGRES_TUPLES_OK && PQntuples(a) > 0;
                        PQclear(a);
                        if (!vivo)
                            break;
                        QThread::msleep(20);
                    }
                } else {
                    break;
                }
            }
            PQfinish(pg);
            return fim;
        }
        PQfinish(pg);
        QThread::msleep(200);
    }
    return Fim::Desconhecida;
}

} // namespace nucleo
