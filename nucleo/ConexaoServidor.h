#pragma once
// The connection to a PostgreSQL server: how a session is opened and set,
// its statements kept prepared, its reads and writes (one writer at a time,
// as on the file), the watch over a statement and the inquiry after a
// COMMIT whose answer was lost, and what a failure means (a session lost is
// opened again at the next statement). A window's session may be kept for
// the next window (SessoesGuardadas). What both engines share is
// ConexaoMotor's.

#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

#include "nucleo/ConexaoMotor.h"
#include "nucleo/EspacoNomes.h"

struct pg_conn;

namespace nucleo {

class VigiaComando;

// The server's own connection under the driver (null when closed or not a
// server's).
pg_conn* ConexaoDoServidor(const QSqlDatabase& db);
// Whether the server's connection under <db> is known gone without asking
// the server (it closed the connection, or the network reported it
// broken): a look at the connection's socket that never waits, so a
// server that hangs is not waited for. False for a connection that is
// only idle, and for one that is not a server's.
bool ConexaoEncerrada(const QSqlDatabase& db);
// How this process names itself to the server (application_name): its
// program and process number ("Norvat 4121"), so that the desks that reach
// the server from one address are told apart.
QString NomeNoServidor();
// The names the shop's programs give their sessions, as a pattern of the
// server's regular expressions: a program and its process, or "Norvat"
// alone (the name every program gave before). Other clients (psql, a
// dump) name themselves otherwise.
inline const QString PadraoNomeNoServidor = QStringLiteral("^([A-Za-z0-9_.-]+ [0-9]+|Norvat)$");

// What a connection to a server is, in one place: the connection service
// of pg_service.conf and the database (empty: the service's own), checked
// as names (nothing else ever goes into libpq's parameters), and libpq's
// parameters that reach them. Every part that reaches the server (the
// session, the watch's probe, the inquiry after a lost COMMIT, the look of
// the status strip) reads them from here.
struct EstadoServidor {
    QString servico, base;
    // libpq's parameters that reach this server and database.
    QString parametros;
    // nullopt when <servico> or <base> is not a plain name.
    static std::optional<EstadoServidor> De(const QString& servico, const QString& base);
};

class ConexaoServidor final : public ConexaoMotor {
public:
    // <guardavel>: a window's connection, whose session may be taken from
    // and left to the kept ones (GuardaConexaoAoFechar).
    ConexaoServidor(const EstadoServidor& estado, bool guardavel);
    ~ConexaoServidor() override;

    MotorBanco Motor() const override { return MotorBanco::PostgreSQL; }
    QString Descricao() const override { return QStringLiteral("service=") + estado_.servico; }
    std::unique_ptr<ConexaoMotor> Nova() const override;
    ErroBanco ErroReabertura(const QString& motivo) const override;
    bool Ocupado() const override;
    // Between transactions, a session the server ended while the connection
    // was idle (a restart of the server, the session killed) is marked lost,
    // so the statement runs on a new session (Banco) instead of failing.
    void AntesDoComando() override;
    // The settings every session of the program starts with, as one
    // statement (a new session, and a kept one reset as new).
    static QString AjustesDaSessao();

    // A definition or a statement of the server's own dialect: outside a
    // transaction, its own transaction may write. By its use: a read inside
    // a write transaction runs in a read-only savepoint; a write outside a
    // transaction takes the write lock.
    QSqlQuery Proprio(const QString& sql, const QVariantList& valores) override;
    bool ForaDaConferencia(const QString& sql) override;
    QSqlQuery Executa(const QString& sql, const QVariantList& valores, UsoComando uso) override;
    // Kept statements of the driver, watched while they run; their rows come
    // whole.
    void Percorre(const QString& sql, const QVariantList& valores,
                  const std::function<bool(LinhaMotor&)>& cada) override;
    int GravaGuardado(const QString& sql, const QVariantList& valores,
                      const std::function<void(LinhaMotor&)>& cada) override;
    QVariant ValorLido(const QVariant& v) const override { return v.isNull() ? v : ComoNoArquivo(v); }
    // A value read as the file's reader gives it.
    static QVariant ComoNoArquivo(const QVariant& v);

private:
    // The database holds the documents' tables (known once seen).
    bool documentos_ = false;
    class Linha;
    struct LeituraNaEscrita;
    // Marks, while it lives, a write of its own transaction under way (a
    // write outside a transaction, or the beginning of one): a connection
    // lost meanwhile loses that save.
    struct EscritaSozinha {
        bool& marca;
        bool antes;
        explicit EscritaSozinha(bool& m, bool ligada = true) : marca(m), antes(m) { marca = marca || ligada; }
        ~EscritaSozinha() { marca = antes; }
        EscritaSozinha(const EscritaSozinha&) = delete;
        EscritaSozinha& operator=(const EscritaSozinha&) = delete;
    };
    bool escritaSozinha_ = false;
    // A kept session of a window's connection, or a new one with the
    // program's settings.
    bool Liga() override;
    // A statement as it stands on the connection, its rows whole.
    QSqlQuery Direto(const QString& sql, const QVariantList& valores);
    // The kept statement of <sql>, prepared the first time; while that one
    // is being stepped, one of its own in <deste>, not kept.
    QSqlQuery* Pronto(const QString& sql, std::unique_ptr<QSqlQuery>& deste, bool& guardado);
    // A read by a kept statement (Pronto), its rows handed over whole: a
    // statement read again costs one round trip, as the Percorre* reads do.
    QSqlQuery LeGuardado(const QString& sql, const QVariantList& valores);
    void SoltaComandos() override;
    // Begins a transaction holding the server's one write lock (the file's
    // BEGIN IMMEDIATE); a lock not had leaves no transaction.
    void IniciaEscrita();
    // The name on the server (NomeNoServidor) of the program of this
    // computer that holds the write lock, when one does.
    std::optional<QString> TravaDesteComputador();
    // The write lock after BEGIN READ WRITE; REPEATABLE READ for a reading
    // one (read-only, the session's default); a COMMIT whose answer was
    // lost is asked about (ConfirmaEscrita).
    void ComecaNoMotor(bool escrita) override;
    QString EstruturaGravada() const override { return QStringLiteral("SELECT max(versao) FROM versao_estrutura"); }
    // Whether this write reads the structure's version: the program's start
    // found its own, and the database keeps one (a database being made,
    // the move's or a test's, has no table of it yet: asked at each write
    // until it has).
    bool LeEstruturaAqui();
    bool temVersao_ = false;
    void ConfirmaNoMotor(bool escrita) override;
    void DesfazNoMotor() override;
    // Whether libpq's session is inside a transaction.
    bool TransacaoNoMotor() const override;
    // COMMIT of a write transaction: when the connection is lost before its
    // answer, the inquiry asks the server how it ended, so the save is told
    // done only when it was, and refused only when it was not.
    void ConfirmaEscrita();
    // The failure of a statement: a connection the server closed or the
    // watch cut reads as lost, in Portuguese, whatever libpq said.
    ErroBanco Falha(const QSqlError& erro);
    std::unique_ptr<VigiaComando> Vigia();
    // Leaves the session to the kept ones when it may be kept.
    bool GuardaSessao();
    // Whether the session may be kept for the next window: open, between
    // transactions, no statement being stepped, not closed by the server.
    bool PodeGuardar();
    // Before a statement: the session told to keep one plan for every
    // value while PlanoUnico() holds, and to choose by itself again after
    // (one statement on the connection, only when that changes).
    void AjustaPlano();

    const EstadoServidor estado_;
    const bool guardavel_;
    std::unique_ptr<ComandosGuardados<QSqlQuery>> comandos_;
    // What the session was told: one plan for every value (false: the
    // server's own choice, as a session begins). Unknown after a
    // transaction was undone (which undoes a setting made inside it).
    std::optional<bool> planoDaSessao_ = false;
};

} // namespace nucleo
