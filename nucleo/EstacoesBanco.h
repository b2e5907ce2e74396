#pragma once
// The desks that use the shared file, each registered beside it while it
// runs: a small file per running program in the folder "Estacoes" of the
// shop's folder, with its machine, the mount through which it reaches the
// folder, what that mount is (SistemaArquivos), when it began and its last
// heartbeat. Nothing of it goes into the database: a desk whose locks do
// not reach the others must not write there to say it exists.
//
// Several desks where the locks of one do not reach another (any of them on
// a FUSE share, a share of an unknown type, a kernel share with local locks)
// can lose saves and damage the file: the desk that came first keeps
// writing, and every later one is refused writing (EscritaRecusada) unless
// the owner accepted the risk in Norvat.ini ([Local] AceitaRiscoPasta=True).
//
//   RegistroEstacoes registro(pasta, EstaEstacao(pasta));
//   const SituacaoEstacoes s = registro.Bate(agora);
//   if (s.Recusada()) DefineEscritaRecusada(TextoEscritaRecusada(s));

#include "nucleo/SistemaArquivos.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

// One running program's registration.
struct Estacao {
    QString maquina;   // the machine's name
    QString montagem;  // the mount it reaches the folder through, on its machine
    QString tipo;      // that mount's filesystem (SistemaArquivos)
    bool seguro = true; // its locks reach every desk
    qint64 processo = 0;
    qint64 inicio = 0; // milliseconds since 1970 (UTC)
    qint64 batida = 0;
    bool riscoAceito = false;
};

// A heartbeat older than this is a desk gone (closed without a word).
constexpr qint64 ValidadeBatidaMs = 90000;
// How often a desk beats.
constexpr int IntervaloBatidaMs = 20000;

// What the desks in use say of this one.
struct SituacaoEstacoes {
    bool arriscada = false; // this desk's locks, or another's, do not reach every desk
    bool primeira = true;   // this machine came first among those in use
    QStringList outras;     // the other machines in use, by name
    QString tipo;           // the filesystem without safe locks, of this desk or another
    bool riscoAceito = false;

    bool Sozinha() const { return outras.isEmpty(); }
    // Several machines where locks are not assured, this one not the first,
    // and the risk not accepted: it must not write.
    bool Recusada() const { return arriscada && !Sozinha() && !primeira && !riscoAceito; }
    // The same with the risk accepted: it writes, and that is logged.
    bool GravaComRisco() const { return arriscada && !Sozinha() && !primeira && riscoAceito; }
};

// The rule: this desk among the others registered at <agora> (entries of
// this machine whose program is gone, or whose heartbeat is older than
// ValidadeBatidaMs, are not in use; the programs of one machine and mount
// are one desk).
SituacaoEstacoes AvaliaEstacoes(const Estacao& propria, const QList<Estacao>& registradas, qint64 agora);

// This process's registration for the shop's folder <pasta>: its machine,
// its mount (the folder's device) and what that mount is.
Estacao EstaEstacao(const QString& pasta);

// The texts a desk shows: writing refused to it; the first desk told that
// another machine came on such a share; a desk alone on such a share told
// once what it risks.
QString TextoEscritaRecusada(const SituacaoEstacoes& s);
QString TextoOutraEstacaoArriscada(const SituacaoEstacoes& s);
QString TextoPastaArriscada(const QString& tipo);

class RegistroEstacoes {
public:
    RegistroEstacoes(QString pasta, Estacao propria);
    // Takes this program's registration away.
    ~RegistroEstacoes();
    RegistroEstacoes(const RegistroEstacoes&) = delete;
    RegistroEstacoes& operator=(const RegistroEstacoes&) = delete;

    // Writes this program's heartbeat and reads every registration: what
    // they say of this desk. A folder that cannot be written or read
    // (the share away) keeps the last answer.
    SituacaoEstacoes Bate(qint64 agora);
    const Estacao& Propria() const { return propria_; }
    // The shop's folder, and the folder of the registrations in it.
    QString PastaBanco() const { return pasta_; }
    QString Pasta() const;
    // Adds a line to the folder's log of writes made with the risk accepted.
    void RegistraRisco(const SituacaoEstacoes& s, qint64 agora);

    // The text of a registration, and back (an unreadable one: nullopt).
    static QByteArray Texto(const Estacao& e);
    static std::optional<Estacao> Le(const QByteArray& texto);

private:
    QString pasta_;
    QString arquivo_;
    Estacao propria_;
    SituacaoEstacoes ultima_;
};

} // namespace nucleo
