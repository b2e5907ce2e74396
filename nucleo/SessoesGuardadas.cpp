#include "nucleo/SessoesGuardadas.h"

#include "nucleo/ConexaoGuardada.h"
#include "nucleo/ConexaoServidor.h"
#include "nucleo/VigiaServidor.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QSqlQuery>
#include <QThread>
#include <libpq-fe.h>

#include <optional>
#include <vector>

#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

// The connections whose server session is kept open when they close, by
// their object.
QMutex marcadasTrava;
QSet<const Banco*> marcadas;

struct Guardada {
    QString nome, servico, base;
};

constexpr int MaximoGuardadas = 4;

std::vector<Guardada>& Guardadas()
{
    static std::vector<Guardada> g;
    return g;
}

bool NaLinhaPrincipal()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

void Descarta(Guardada& g)
{
    {
        QSqlDatabase db = QSqlDatabase::database(g.nome, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(g.nome);
    SessaoFechada(g.nome);
}

// Closes every kept connection (the application ends).
void DescartaGuardadas()
{
    std::vector<Guardada> todas;
    todas.swap(Guardadas());
    for (Guardada& g : todas)
        Descarta(g);
}

} // namespace

void GuardaConexaoAoFechar(Banco& banco)
{
    const QMutexLocker trava(&marcadasTrava);
    marcadas.insert(&banco);
}

bool SessoesGuardadas::Marcada(const Banco* b)
{
    const QMutexLocker trava(&marcadasTrava);
    return marcadas.contains(b);
}

void SessoesGuardadas::Esquece(const Banco* b)
{
    const QMutexLocker trava(&marcadasTrava);
    marcadas.remove(b);
}

bool SessoesGuardadas::Guarda(const QString& nome, const QString& servico, const QString& base)
{
    if (!NaLinhaPrincipal())
        return false;
    std::vector<Guardada>& g = Guardadas();
    // The oldest goes first (one of a database no longer opened, or one the
    // server ended).
    if (int(g.size()) >= MaximoGuardadas) {
        Descarta(g.front());
        g.erase(g.begin());
    }
    static bool limpeza = false;
    if (!limpeza) {
        limpeza = true;
        qAddPostRoutine(&DescartaGuardadas);
    }
    g.push_back({nome, servico, base});
    return true;
}

QString SessoesGuardadas::Retoma(const QString& servico, const QString& base)
{
    if (!NaLinhaPrincipal())
        return {};
    std::vector<Guardada>& g = Guardadas();
    // The newest of the service and database first.
    for (auto i = g.size(); i-- > 0;) {
        if (g[i].servico != servico || g[i].base != base)
            continue;
        Guardada tomada = std::move(g[i]);
        g.erase(g.begin() + qsizetype(i));
        bool viva;
        {
            QSqlDatabase db = QSqlDatabase::database(tomada.nome, false);
            // The session as a new one starts, whatever a window left on it
            // (its settings, temporary tables, prepared statements, cursors,
            // LISTEN, advisory locks: DISCARD ALL resets each), with the
            // program's settings; which proves it is still there: one the
            // server ended, or that cannot be reset, is closed.
            // Watched as every statement: a server that hangs has it cut.
            viva = db.isValid() && db.isOpen() && !ConexaoEncerrada(db);
            if (viva) {
                const std::optional<EstadoServidor> estado = EstadoServidor::De(servico, base);
                QSqlQuery q(db);
                std::optional<VigiaComando> vigia;
                if (estado)
                    vigia.emplace(ConexaoDoServidor(db), estado->parametros);
                viva = q.exec(QStringLiteral("DISCARD ALL")) && q.exec(ConexaoServidor::AjustesDaSessao());
            }
        }
        if (!viva) {
            Descarta(tomada);
            continue;
        }
        return tomada.nome;
    }
    return {};
}

} // namespace nucleo
