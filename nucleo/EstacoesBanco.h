#pragma once
// The desks that use the shared file, each registered beside it while it
// runs: a small file per running program in the folder "Estacoes" of the
// shop's folder, with its machine (its name, the machine's id and the id of
// its boot), the mount through which it reaches the folder, what that mount
// is (SistemaArquivos), its place in the order of arrival and a heartbeat
// that changes at every beat. Nothing of it goes into the database: a desk
// whose locks do not reach the others must not write there to say it exists.
//
// No desk trusts another's clock: a registration is in use while this desk
// sees it change (judged on this desk's own monotonic clock), and the desk
// that came first is told by the order of arrival each desk took from the
// registrations it found. A heartbeat stamped ahead of this desk's clock is
// flagged (the two clocks disagree).
//
// Several desks where the locks of one do not reach another (any of them on
// a FUSE share, a share of an unknown type, a kernel share with local locks)
// can lose saves and damage the file: the desk that came first keeps
// writing, and every later one is refused writing (EscritaRecusada). The
// owner may accept the risk in Norvat.ini ([Local] AceitaRiscoPasta=True)
// only for a kind of share the program cannot identify: a share known to
// lose saves between computers never gets a second writer. A desk that
// cannot write or read the registrations is refused writing too, with why.
//
//   RegistroEstacoes registro(pasta, EstaEstacao(pasta));
//   const SituacaoEstacoes s = registro.Bate(agora);
//   if (s.Recusada()) DefineEscritaRecusada(TextoEscritaRecusada(s));

#include "nucleo/SistemaArquivos.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

// One running program's registration.
struct Estacao {
    QString maquina;   // the machine's name, as shown
    QString idMaquina; // the machine's id (/etc/machine-id); empty in an older registration
    QString idBoot;    // the id of the machine's current boot
    QString montagem;  // the mount it reaches the folder through, on its machine
    QString tipo;      // that mount's filesystem (SistemaArquivos)
    bool seguro = true; // its locks reach every desk
    bool perde = false; // a kind of share known to lose saves between computers
    qint64 processo = 0;
    qint64 inicio = 0; // milliseconds since 1970 (UTC), by its own clock
    qint64 batida = 0; // its last heartbeat, by its own clock
    qint64 contador = 0; // its heartbeats so far
    qint64 chegada = 0;  // its place in the order of arrival
    bool riscoAceito = false;
    bool grava = false; // it writes to the database (its own situation allows it)
};

// A registration that does not change for this long is a desk gone (closed
// without a word), on this desk's own clock.
constexpr qint64 ValidadeBatidaMs = 90000;
// How often a desk beats.
constexpr int IntervaloBatidaMs = 20000;
// A heartbeat stamped further ahead of this desk's clock than this is from
// a clock that disagrees.
constexpr qint64 ToleranciaRelogioMs = 60000;

// What the desks in use say of this one.
struct SituacaoEstacoes {
    bool arriscada = false; // this desk's locks, or another's, do not reach every desk
    bool perde = false;     // one of those shares is of a kind known to lose saves
    bool primeira = true;   // this machine came first among those in use
    QStringList outras;     // the other machines in use, by name
    QStringList mesas;      // the other desks in use, each by what tells it apart (two machines of one name are two)
    QStringList gravando;   // those of them that write to the database
    QStringList adiantadas; // those whose heartbeat came from ahead of this desk's clock
    QString tipo;           // the filesystem without safe locks, of this desk or another
    bool riscoAceito = false;
    // Why this desk's registration could not be written or the others' read
    // (then it must not write); empty when it could.
    QString falha;

    bool Sozinha() const { return outras.isEmpty(); }
    // Registration failed; or several machines where locks are not assured,
    // this one not the first, and the risk not accepted (or not acceptable,
    // the share known to lose saves): it must not write.
    bool Recusada() const
    {
        return !falha.isEmpty() || (arriscada && !Sozinha() && !primeira && (!riscoAceito || perde));
    }
    // The same with the risk accepted on a share of an unknown kind: it
    // writes, and that is logged.
    bool GravaComRisco() const { return falha.isEmpty() && arriscada && !Sozinha() && !primeira && riscoAceito && !perde; }
};

// The rule: this desk among the other registrations in use (read at <agora>,
// this desk's clock; the programs of one machine and mount are one desk,
// which came with the first of them).
SituacaoEstacoes AvaliaEstacoes(const Estacao& propria, const QList<Estacao>& registradas, qint64 agora);

// This process's registration for the shop's folder <pasta>: its machine,
// its mount (the folder's device) and what that mount is.
Estacao EstaEstacao(const QString& pasta);
// The same with the mount found in <local> (a mount table of the caller's).
Estacao EstaEstacao(const QString& pasta, const LocalArquivo& local);

// The texts a desk shows: writing refused to it; the first desk told that
// another machine came on such a share (and whether that one writes too); a
// desk alone on such a share told once what it risks; a desk writing with
// the risk accepted; another machine's clock ahead of this one's.
QString TextoEscritaRecusada(const SituacaoEstacoes& s);
// This process's user outside the group of <caminho> (a folder the group
// may write in, a file it may read and write), the shop's group: the user,
// the group and the way in (the user added to the group). Empty when the
// user is in it, owns it, or the group may not use it.
QString TextoForaDoGrupo(const QString& caminho);
QString TextoOutraEstacaoArriscada(const SituacaoEstacoes& s);
QString TextoPastaArriscada(const QString& tipo);
QString TextoGravaComRisco(const SituacaoEstacoes& s);
QString TextoRelogioAdiantado(const SituacaoEstacoes& s);

class RegistroEstacoes {
public:
    RegistroEstacoes(QString pasta, Estacao propria);
    // Takes this program's registration away.
    ~RegistroEstacoes();
    RegistroEstacoes(const RegistroEstacoes&) = delete;
    RegistroEstacoes& operator=(const RegistroEstacoes&) = delete;

    // Writes this program's heartbeat and reads every registration: what
    // they say of this desk. <agora> is the wall clock written in the
    // heartbeat; <monotonico> (milliseconds, never going back) judges which
    // registrations still change. The first form takes this registry's own
    // monotonic clock. A shop folder that is not there (the share away)
    // keeps the last answer; a registration that cannot be written, or a
    // folder or registration that cannot be read, refuses writing (falha).
    SituacaoEstacoes Bate(qint64 agora);
    SituacaoEstacoes Bate(qint64 agora, qint64 monotonico);
    const Estacao& Propria() const { return propria_; }
    // The shop's folder, and the folder of the registrations in it.
    QString PastaBanco() const { return pasta_; }
    QString Pasta() const;
    // This program's registration file.
    QString Arquivo() const { return arquivo_; }
    // Writes <texto> whole as the file <nome> of the registrations' folder of
    // the shop's folder <pastaBanco> (made when missing), with the group and
    // mode of the registrations. False when it could not.
    static bool GravaNaPasta(const QString& pastaBanco, const QString& nome, const QByteArray& texto);
    // Adds a line to the folder's log of writes made with the risk accepted.
    void RegistraRisco(const SituacaoEstacoes& s, qint64 agora);

    // The text of a registration, and back (an unreadable one: nullopt).
    static QByteArray Texto(const Estacao& e);
    static std::optional<Estacao> Le(const QByteArray& texto);

private:
    struct Vista {
        QByteArray texto;   // what the registration said when last read
        qint64 mudou = 0;   // when it was last seen to change (monotonic)
    };
    std::optional<QString> CriaPasta();
    std::optional<QString> GravaPropria();
    std::optional<QString> LeOutras(QList<Estacao>& vivas, qint64 monotonico);

    QString pasta_;
    QString arquivo_;
    Estacao propria_;
    SituacaoEstacoes ultima_;
    bool chegou_ = false;
    QHash<QString, Vista> vistas_;
    QElapsedTimer relogio_;
};

} // namespace nucleo
