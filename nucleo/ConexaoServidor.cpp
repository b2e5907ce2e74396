#include "nucleo/ConexaoServidor.h"
#include "nucleo/TextosConexao.h"

#include "nucleo/Confere.h"
#include "nucleo/DesfechoTransacao.h"
#include "nucleo/SessoesGuardadas.h"
#include "nucleo/Dialeto.h"
#include "nucleo/VigiaServidor.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <sys/socket.h>

#include <cerrno>

#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

// A value as the server takes it: texts with invalid Unicode replaced (as
// for the file), yes/no as 1/0.
QVariant ValorServidor(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString)
        return QVariant(LimpaUnicode(v.toString()));
    if (v.typeId() == QMetaType::Bool)
        return QVariant(qlonglong(v.toBool() ? 1 : 0));
    return v;
}

} // namespace

// The server's own connection under the driver (null when closed or not a
// server's).
PGconn* ConexaoDoServidor(const QSqlDatabase& db)
{
    if (!db.isValid() || !db.driver())
        return nullptr;
    const QVariant h = db.driver()->handle();
    // The driver names the type by its struct (pg_conn*).
    if (!h.isValid() || (qstrcmp(h.typeName(), "pg_conn*") != 0 && qstrcmp(h.typeName(), "PGconn*") != 0))
        return nullptr;
    return *static_cast<PGconn* const*>(h.data());
}

bool ConexaoEncerrada(const QSqlDatabase& db)
{
    PGconn* pg = ConexaoDoServidor(db);
    if (!pg)
        return false;
    if (PQstatus(pg) == CONNECTION_BAD)
        return true;
    const int soquete = PQsocket(pg);
    if (soquete < 0)
        return true;
    // What the server sent is peeked at, not taken: the driver reads it.
    char c;
    const ssize_t n = ::recv(soquete, &c, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n > 0)
        return false;
    if (n == 0)
        return true; // closed by the server
    return errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR;
}

QString NomeNoServidor()
{
    // Letters, digits and a few signs only: the name goes into the
    // connection's parameters.
    QString programa;
    for (const QChar c : QCoreApplication::applicationName())
        if (c.isLetterOrNumber() && c.unicode() < 128)
            programa += c;
        else if (c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.'))
            programa += c;
    if (programa.isEmpty())
        programa = QStringLiteral("Norvat");
    return QStringLiteral("%1 %2").arg(programa.left(40)).arg(QCoreApplication::applicationPid());
}

std::optional<EstadoServidor> EstadoServidor::De(const QString& servico, const QString& base)
{
    // Names only: nothing else goes into the connection's parameters.
    static const QRegularExpression nomeValido(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    if (!nomeValido.match(servico).hasMatch() || (!base.isEmpty() && !nomeValido.match(base).hasMatch()))
        return std::nullopt;
    EstadoServidor e;
    e.servico = servico;
    e.base = base;
    e.parametros = QStringLiteral("service=%1").arg(servico);
    if (!base.isEmpty())
        e.parametros += QStringLiteral(" dbname=%1").arg(base);
    return e;
}

namespace {

void Apaga(QSqlQuery* q)
{
    delete q;
}

void Termina(QSqlQuery* q)
{
    q->finish();
}

// The rows of a kept statement's run, taken whole as the driver gave them
// (values, Nulls, the columns' record): the statement is free again for
// its next run at once, which then costs the server one round trip (no
// PREPARE, no DEALLOCATE), while the caller reads the copy at leisure.
class LinhasCopiadas final : public QSqlResult {
public:
    explicit LinhasCopiadas(QSqlQuery& q) : QSqlResult(q.driver())
    {
        setQuery(q.lastQuery());
        setSelect(q.isSelect());
        setForwardOnly(false);
        campos_ = q.record();
        afetadas_ = q.numRowsAffected();
        const int n = campos_.count();
        if (q.size() > 0)
            linhas_.reserve(q.size());
        while (q.next()) {
            Linha l{QVector<QVariant>(n), QVector<bool>(n)};
            for (int i = 0; i < n; ++i) {
                l.nulo[i] = q.isNull(i);
                l.valores[i] = q.value(i);
            }
            linhas_.append(std::move(l));
        }
        setActive(true);
        setAt(QSql::BeforeFirstRow);
    }

protected:
    QVariant data(int i) override
    {
        const Linha* l = Atual();
        return l && i >= 0 && i < l->valores.size() ? l->valores.at(i) : QVariant();
    }
    bool isNull(int i) override
    {
        const Linha* l = Atual();
        return !l || i < 0 || i >= l->nulo.size() || l->nulo.at(i);
    }
    bool reset(const QString&) override { return false; }
    bool fetch(int i) override
    {
        if (i < 0 || i >= linhas_.size())
            return false;
        setAt(i);
        return true;
    }
    bool fetchFirst() override { return fetch(0); }
    bool fetchLast() override { return fetch(int(linhas_.size()) - 1); }
    int size() override { return int(linhas_.size()); }
    int numRowsAffected() override { return afetadas_; }
    QSqlRecord record() const override { return campos_; }

private:
    struct Linha {
        QVector<QVariant> valores;
        QVector<bool> nulo;
    };
    const Linha* Atual() const
    {
        const int i = at();
        return i >= 0 && i < linhas_.size() ? &linhas_.at(i) : nullptr;
    }

    QSqlRecord campos_;
    QList<Linha> linhas_;
    int afetadas_ = -1;
};

} // namespace

// A row of the server's statement: its rows came whole, each value handed
// over as the file's reader gives it.
class ConexaoServidor::Linha final : public LinhaMotor {
public:
    explicit Linha(QSqlQuery& q) : q_(q) {}
    // Every row has the statement's columns: its record is made once (the
    // driver builds it anew at each call).
    int Colunas() override
    {
        if (colunas_ < 0)
            colunas_ = q_.record().count();
        return colunas_;
    }
    qint64 Inteiro(int i) override { return LeInteiro(q_.value(i)); }
    QString Texto(int i) override
    {
        const QVariant v = q_.value(i);
        return v.isNull() ? QString() : v.toString();
    }
    QVariant Valor(int i) override { return ComoNoArquivo(q_.value(i)); }
    void Celula(int i, Banco::Celula& c) override
    {
        using C = Banco::Celula;
        // Kept for the row's call: the cells point into them.
        if (valores_.size() <= i) {
            valores_.resize(i + 1);
            textos_.resize(i + 1);
        }
        valores_[i] = ComoNoArquivo(q_.value(i));
        const QVariant& v = valores_.at(i);
        c = C{};
        if (v.isNull())
            return;
        switch (v.typeId()) {
        case QMetaType::LongLong:
            c.tipo = C::Inteiro;
            c.inteiro = v.toLongLong();
            break;
        case QMetaType::Double:
            c.tipo = C::Real;
            c.real = v.toDouble();
            break;
        case QMetaType::QByteArray: {
            const QByteArray& b = *static_cast<const QByteArray*>(v.constData());
            c.tipo = C::Bytes;
            c.dados = b.constData();
            c.tamanho = b.size();
            break;
        }
        default:
            textos_[i] = v.toString();
            c.tipo = textos_.at(i).isNull() ? C::Utf16Nulo : C::Utf16;
            c.dados = textos_.at(i).constData();
            c.tamanho = textos_.at(i).size();
        }
    }

private:
    QSqlQuery& q_;
    int colunas_ = -1;
    QVector<QVariant> valores_;
    QVector<QString> textos_;
};

// A read inside a write transaction runs in a savepoint made read-only, so
// the server itself refuses a write given to it, as the file's engine does
// (outside a write transaction the session's own transactions only read):
// begun before the statement, rolled back right after it ran (its rows
// already came whole), whatever it did.
struct ConexaoServidor::LeituraNaEscrita {
    ConexaoServidor& c;
    bool ativa = false;

    LeituraNaEscrita(ConexaoServidor& conexao, bool leitura) : c(conexao)
    {
        if (!leitura || !c.Escrevendo())
            return;
        Direto("SAVEPOINT norvat_leitura; SET TRANSACTION READ ONLY");
        ativa = true;
    }
    ~LeituraNaEscrita()
    {
        try {
            Termina();
        } catch (...) {
        }
    }
    LeituraNaEscrita(const LeituraNaEscrita&) = delete;
    LeituraNaEscrita& operator=(const LeituraNaEscrita&) = delete;

    // Back to the write transaction as it was before the read. Throws
    // ErroBanco (the connection lost).
    void Termina()
    {
        if (!ativa)
            return;
        ativa = false;
        Direto("ROLLBACK TO SAVEPOINT norvat_leitura; RELEASE SAVEPOINT norvat_leitura");
    }

    void Direto(const char* sql)
    {
        PGconn* pg = ConexaoDoServidor(c.Db());
        if (!pg)
            throw ErroBanco(TextoConexaoPerdida(), SQLITE_CANTOPEN);
        PGresult* r;
        {
            const auto vigia = c.Vigia();
            r = PQexec(pg, sql);
        }
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        const QString estado = ok ? QString() : QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE));
        PQclear(r);
        if (!ok)
            throw c.Falha(QSqlError(QString(), QString(), QSqlError::StatementError, estado));
    }
};

ConexaoServidor::ConexaoServidor(const EstadoServidor& estado, bool guardavel)
    : estado_(estado), guardavel_(guardavel)
{
}

ConexaoServidor::~ConexaoServidor()
{
    // Every kept statement let go before the session closes or is kept. A
    // session that is not kept closes first, its driver with it: its
    // statements go with the session, with no round trip to a server that
    // may not answer.
    if (!guardavel_ || !PodeGuardar())
        Fecha();
    SoltaComandos();
    if (guardavel_)
        GuardaSessao();
}

std::unique_ptr<ConexaoMotor> ConexaoServidor::Nova() const
{
    return std::make_unique<ConexaoServidor>(estado_, guardavel_);
}

ErroBanco ConexaoServidor::ErroReabertura(const QString& motivo) const
{
    return ErroBanco(TextoReaberturaRecusada(motivo), SQLITE_CANTOPEN);
}

void ConexaoServidor::SoltaComandos()
{
    if (!comandos_)
        return;
    // Letting go of a statement prepared on the server is a round trip (the
    // driver's DEALLOCATE): watched as every statement, so a server that
    // hangs has the connection cut instead of holding the program.
    const auto vigia = Vigia();
    comandos_.reset();
    if (vigia && vigia->Cortou())
        MarcaPerdida();
}

bool ConexaoServidor::PodeGuardar()
{
    const QSqlDatabase db = Db();
    if (Perdida() || EmTransacao() || Ocupado() || !db.isValid() || !db.isOpen())
        return false;
    // Only a session between transactions is kept (one a window left in a
    // transaction of its own, BEGIN run as it stands, closes).
    PGconn* pg = ConexaoDoServidor(db);
    return pg && PQtransactionStatus(pg) == PQTRANS_IDLE && !ConexaoEncerrada(db);
}

bool ConexaoServidor::GuardaSessao()
{
    if (!PodeGuardar())
        return false;
    if (!SessoesGuardadas::Guarda(Nome(), estado_.servico, estado_.base))
        return false;
    EsqueceSessao();
    return true;
}

QString ConexaoServidor::AjustesDaSessao()
{
    // The server's own search path stays (nothing of PostgreSQL's is
    // shadowed); a lock another workstation holds is waited for as on the
    // shared file. What is not a write transaction only reads: a write
    // given to a read is refused by the server itself, never run outside
    // the write lock (the write transactions say READ WRITE). The server
    // compiles no statement to machine code (JIT): a desk's statements read
    // a page of rows or count an index's keys, and the compiling, which the
    // server starts by its estimate of a statement's cost, took longer than
    // the statement itself (a board's counts: 37 ms of which 30 compiling).
    return QStringLiteral("SELECT set_config('lock_timeout', '8s', false), "
                          "set_config('jit', 'off', false), "
                          "set_config('client_min_messages', 'warning', false), "
                          "set_config('default_transaction_read_only', 'on', false)");
}

bool ConexaoServidor::Liga()
{
    // A window's connection takes a kept session of the same service and
    // database when there is one.
    if (guardavel_) {
        const QString guardada = SessoesGuardadas::Retoma(estado_.servico, estado_.base);
        if (!guardada.isEmpty()) {
            TomaNome(guardada);
            return true;
        }
    }
    QSqlDatabase& db = Sql();
    db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), Nome());
    if (!db.isValid()) {
        DefineErro(QStringLiteral("O driver do PostgreSQL (pacote libqt6sql6-psql) não está instalado."));
        return false;
    }
    // A server off the network is noticed in seconds: the connection's own
    // time limit, TCP keepalives and a limit on unanswered data on this
    // side, keepalives on the server's side (which then ends the session
    // and lets go of its locks). A statement waiting on a server that went
    // silent is cut by the watch (VigiaServidor).
    const QString extras = QStringLiteral("application_name='%1' keepalives=1 ").arg(NomeNoServidor())
                           + QStringLiteral("keepalives_idle=5 keepalives_interval=2 keepalives_count=3 "
                                            "tcp_user_timeout=10000 options='-c tcp_keepalives_idle=10 "
                                            "-c tcp_keepalives_interval=5 -c tcp_keepalives_count=3'");
    db.setConnectOptions(estado_.parametros + QStringLiteral(" connect_timeout=5 ") + extras);
    // A server that just hung (a statement was cut for it) and still does
    // not answer the watch is not waited for again.
    if (ServidorCalado(estado_.parametros)) {
        DefineErro(QStringLiteral("Não foi possível conectar ao servidor de banco de dados: %1.")
                       .arg(MotivoConexaoServidor(QStringLiteral("timeout expired"))));
        return false;
    }
    if (!db.open()) {
        DefineErro(TextoConexaoRecusada(db.lastError().driverText() + QLatin1Char(' ') + db.lastError().databaseText()));
        return false;
    }
    // The watch opens its own connection to the server beside it.
    SessaoAberta(Nome(), estado_.parametros, extras);
    try {
        Direto(AjustesDaSessao(), {});
    } catch (const ErroBanco& e) {
        DefineErro(e.Texto());
        return false;
    }
    return true;
}

void ConexaoServidor::AntesDoComando()
{
    if (Perdida() || EmTransacao() || Ocupado())
        return;
    const QSqlDatabase db = Db();
    PGconn* pg = ConexaoDoServidor(db);
    if (!pg || PQtransactionStatus(pg) != PQTRANS_IDLE)
        return;
    // A connection that listens has the server's notices read by the
    // driver: what came is the driver's.
    if (db.driver() && !db.driver()->subscribedToNotifications().isEmpty())
        return;
    // The server's farewell (its last message before it closes the
    // session) is taken in, so the close behind it is seen.
    const int soquete = PQsocket(pg);
    char c;
    if (soquete >= 0 && ::recv(soquete, &c, 1, MSG_PEEK | MSG_DONTWAIT) > 0)
        PQconsumeInput(pg);
    if (ConexaoEncerrada(db))
        MarcaPerdida();
}

bool ConexaoServidor::Ocupado() const
{
    return comandos_ && comandos_->Ocupado();
}

ErroBanco ConexaoServidor::Falha(const QSqlError& erro)
{
    // The server ended the session (a restart, a stop, the connection
    // killed: 57P0x) or the connection broke (08xxx): libpq may tell only at
    // the next statement, so the connection is marked lost now.
    const QString estado = erro.nativeErrorCode();
    const QSqlDatabase db = Db();
    PGconn* conexao = ConexaoDoServidor(db);
    // A failure with no state of the server's is libpq's own: the
    // connection broke under the statement (the server stopped, its
    // process ended) when libpq's words say so.
    const auto quebrada = [&] {
        if (!estado.isEmpty())
            return false;
        const QString texto = (erro.databaseText() + QLatin1Char(' ') + erro.driverText() + QLatin1Char(' ')
                               + (conexao ? QString::fromLocal8Bit(PQerrorMessage(conexao)) : QString()))
                                  .toLower();
        for (const char* parte : {"server closed the connection", "terminating connection", "connection reset",
                                  "broken pipe", "could not receive data", "could not send data",
                                  "no connection to the server", "connection not open", "ssl syscall",
                                  "lost synchronization", "server conn crashed", "connection to server was lost"})
            if (texto.contains(QLatin1String(parte)))
                return true;
        return false;
    };
    const bool perdida = !db.isOpen() || (conexao && PQstatus(conexao) == CONNECTION_BAD)
                         || estado.startsWith(QLatin1String("08")) || estado.startsWith(QLatin1String("57P0"))
                         || quebrada();
    if (perdida) {
        if (db.isValid())
            MarcaPerdida();
        // Lost before a save's COMMIT: the server undid all of it.
        return ErroBanco(Escrevendo() || escritaSozinha_ ? TextoGravacaoPerdida() : TextoConexaoPerdida(),
                         SQLITE_CANTOPEN);
    }
    // A write inside a reading transaction, refused by the server as the
    // file refuses it.
    if (estado == QLatin1String("25006") && Lendo())
        return ErroEscritaNaLeitura();
    return ErroServidor(estado, erro.databaseText());
}

std::unique_ptr<VigiaComando> ConexaoServidor::Vigia()
{
    PGconn* conexao = ConexaoDoServidor(Db());
    if (!conexao)
        return {};
    return std::make_unique<VigiaComando>(conexao, estado_.parametros);
}

QSqlQuery ConexaoServidor::Direto(const QString& sql, const QVariantList& valores)
{
    QSqlQuery q(Db());
    // The rows come whole (a forward-only query of the driver streams them,
    // and the next statement on the connection loses them).
    q.setForwardOnly(false);
    bool ok;
    {
        const auto vigia = Vigia();
        ok = ExecutaComValores(q, sql, valores);
    }
    if (!ok)
        throw Falha(q.lastError());
    return q;
}

bool ConexaoServidor::ForaDaConferencia(const QString&)
{
    if (!documentos_)
        Percorre(DialetoDoMotor().ContaTabelas(1), {QStringLiteral("Movimento")}, [this](LinhaMotor& l) {
            documentos_ = l.Inteiro(0) > 0;
            return false;
        });
    return !documentos_;
}

QSqlQuery ConexaoServidor::Proprio(const QString& sql, const QVariantList& valores)
{
    if (Db().isOpen())
        AjustaPlano();
    if (EmTransacao() || !Db().isOpen())
        return Direto(sql, valores);
    // A definition outside a transaction: the server's own transaction of
    // the statement may write (a session's transactions only read). A
    // session whose read-only default cannot be turned back on is not
    // trusted again: it goes, and the next statement opens a new one.
    Direto(QStringLiteral("SET default_transaction_read_only = off"), {});
    const auto volta = [this] {
        try {
            Direto(QStringLiteral("SET default_transaction_read_only = on"), {});
        } catch (...) {
            if (Ocupado())
                MarcaPerdida();
            else
                Desliga();
            throw;
        }
    };
    QSqlQuery q;
    try {
        q = Direto(sql, valores);
    } catch (...) {
        try {
            volta();
        } catch (...) {
        }
        throw;
    }
    volta();
    return q;
}

bool ConexaoServidor::LeEstruturaAqui()
{
    if (!ConfereEstrutura())
        return false;
    if (!temVersao_) {
        QSqlQuery q = Direto(QStringLiteral("SELECT to_regclass('versao_estrutura') IS NOT NULL"), {});
        temVersao_ = q.next() && q.value(0).toBool();
    }
    return temVersao_;
}

void ConexaoServidor::IniciaEscrita()
{
    // A connection lost from here on loses a save: told so (Falha).
    const EscritaSozinha marca(escritaSozinha_);
    // The transaction begins, then takes the lock (the dialect's). The
    // statement that takes it also reads the structure's version the
    // database keeps: a newer program's upgrade since this one started
    // refuses the save before it writes, at no cost of its own.
    const QStringList inicio = DialetoDoMotor().InicioEscrita();
    Direto(inicio.constFirst(), {});
    try {
        for (qsizetype i = 1; i < inicio.size(); ++i) {
            if (i + 1 < inicio.size() || !LeEstruturaAqui()) {
                Direto(inicio.at(i), {});
                continue;
            }
            QSqlQuery q = Direto(QStringLiteral("%1, (%2)").arg(inicio.at(i), EstruturaGravada()), {});
            if (q.next())
                ConfereEstrutura(LeInteiro(q.value(q.record().count() - 1)));
        }
    } catch (const ErroBanco& e) {
        try {
            DesfazNoMotor();
        } catch (...) {
        }
        // The lock held by another program of this same computer: named.
        if ((e.Numero() & 0xFF) == SQLITE_BUSY)
            if (const std::optional<QString> quem = TravaDesteComputador())
                throw ErroBanco(TextoOcupadoNesteComputador(quem->section(QLatin1Char(' '), 0, -2),
                                                            quem->section(QLatin1Char(' '), -1).toLongLong()),
                                e.Numero());
        throw;
    } catch (...) {
        try {
            DesfazNoMotor();
        } catch (...) {
        }
        throw;
    }
}

std::optional<QString> ConexaoServidor::TravaDesteComputador()
{
    // The write lock's holder (the dialect's advisory lock) connected from
    // this computer's own address: its name on the server (NomeNoServidor).
    try {
        QSqlQuery q = Direto(QStringLiteral(
                                 "SELECT a.application_name FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid "
                                 "WHERE l.locktype = 'advisory' AND l.granted AND l.classid = 0 AND l.objid = 7447 "
                                 "AND l.database = (SELECT oid FROM pg_database WHERE datname = current_database()) "
                                 "AND a.pid <> pg_backend_pid() AND a.client_addr IS NOT DISTINCT FROM inet_client_addr()"),
                             {});
        if (q.next() && q.value(0).toString().contains(QLatin1Char(' ')))
            return q.value(0).toString();
    } catch (const ErroBanco&) {
    }
    return std::nullopt;
}

void ConexaoServidor::ComecaNoMotor(bool escrita)
{
    // The file's write lock is one lock of the whole database: on the
    // server every write transaction (and every write outside one) takes
    // the same lock, so numbering and read-then-write hold as there. A
    // reading transaction sees one state of the data throughout, and only
    // reads (the session's default).
    if (escrita)
        IniciaEscrita();
    else
        Direto(DialetoDoMotor().InicioLeitura(), {});
}

void ConexaoServidor::ConfirmaNoMotor(bool escrita)
{
    if (escrita)
        ConfirmaEscrita();
    else
        Direto(QStringLiteral("COMMIT"), {});
}

void ConexaoServidor::ConfirmaEscrita()
{
    // The transaction's number and the server's process, to ask about it.
    // Read with them, the structure's version as it is now: an upgrade
    // that held the lock while this transaction waited for it (its start
    // read the version before) refuses the save too, undone.
    qint64 transacao = 0;
    {
        const bool confere = ConfereEstrutura() && temVersao_;
        QSqlQuery q = Direto(confere ? QStringLiteral("SELECT txid_current(), (%1)").arg(EstruturaGravada())
                                     : QStringLiteral("SELECT txid_current()"),
                             {});
        if (q.next()) {
            transacao = q.value(0).toLongLong();
            if (confere) {
                try {
                    ConfereEstrutura(LeInteiro(q.value(1)));
                } catch (...) {
                    try {
                        DesfazNoMotor();
                    } catch (...) {
                    }
                    throw;
                }
            }
        }
    }
    PGconn* pg = ConexaoDoServidor(Db());
    const int processo = pg ? PQbackendPID(pg) : 0;
    try {
        Direto(QStringLiteral("COMMIT"), {});
    } catch (const ErroBanco&) {
        // The server answered: the transaction was refused and undone.
        if (!Perdida() || transacao == 0)
            throw;
        const DesfechoTransacao::Fim fim = DesfechoTransacao(estado_.parametros).Pergunta(transacao, processo);
        if (fim == DesfechoTransacao::Fim::Confirmada)
            return;
        if (fim == DesfechoTransacao::Fim::Desfeita)
            throw;
        throw ErroBanco(TextoDesfechoIncerto(), SQLITE_CANTOPEN);
    }
}

void ConexaoServidor::DesfazNoMotor()
{
    // A setting made inside the transaction goes with it.
    planoDaSessao_.reset();
    if (!Db().isValid() || !Db().isOpen())
        return; // a lost connection took its transaction with it
    QSqlQuery q(Db());
    if (!q.exec(QStringLiteral("ROLLBACK")))
        throw Falha(q.lastError());
}

bool ConexaoServidor::TransacaoNoMotor() const
{
    PGconn* pg = ConexaoDoServidor(Db());
    if (!pg || PQstatus(pg) == CONNECTION_BAD)
        return false;
    const PGTransactionStatusType t = PQtransactionStatus(pg);
    return t == PQTRANS_INTRANS || t == PQTRANS_INERROR || t == PQTRANS_ACTIVE;
}

void ConexaoServidor::AjustaPlano()
{
    const bool unico = PlanoUnico();
    if (planoDaSessao_ == unico)
        return;
    Direto(unico ? QStringLiteral("SET plan_cache_mode = force_generic_plan") : QStringLiteral("SET plan_cache_mode = auto"),
           {});
    planoDaSessao_ = unico;
}

QSqlQuery ConexaoServidor::Executa(const QString& sql, const QVariantList& valores, UsoComando uso)
{
    if (uso == UsoComando::Leitura)
        return LeGuardado(sql, valores);
    // One writer at a time, as on the shared file: a write outside a
    // transaction takes the same lock a write transaction takes.
    AjustaPlano();
    const bool sozinho = !EmTransacao() && uso == UsoComando::Escrita;
    const EscritaSozinha marca(escritaSozinha_, sozinho);
    if (sozinho)
        IniciaEscrita();
    QSqlQuery q(Db());
    q.setForwardOnly(false); // the rows whole (Direto)
    bool ok;
    {
        LeituraNaEscrita leitura(*this, uso == UsoComando::Leitura);
        {
            const auto vigia = Vigia();
            ok = q.prepare(sql);
            if (ok) {
                for (const QVariant& v : valores)
                    q.addBindValue(ValorServidor(v));
                ok = q.exec();
            }
        }
        if (ok)
            leitura.Termina();
    }
    if (!ok) {
        ErroBanco e = uso == UsoComando::Leitura && q.lastError().nativeErrorCode() == QLatin1String("25006")
                          ? ErroLeituraQueEscreve()
                          : Falha(q.lastError());
        if (sozinho) {
            try {
                DesfazNoMotor();
            } catch (...) {
            }
        }
        throw e;
    }
    if (sozinho)
        ConfirmaEscrita();
    return q;
}

QSqlQuery ConexaoServidor::LeGuardado(const QString& sql, const QVariantList& valores)
{
    AjustaPlano();
    LeituraNaEscrita leitura(*this, true);
    std::unique_ptr<QSqlQuery> deste; // one of a nested call, not kept
    bool guardado = false;
    QSqlQuery* q = nullptr;
    bool ok;
    {
        const auto vigia = Vigia();
        q = Pronto(sql, deste, guardado);
        for (int i = 0; i < valores.size(); ++i)
            q->bindValue(i, ValorServidor(valores.at(i)));
        ok = q->exec();
    }
    if (!ok) {
        const QSqlError erro = q->lastError();
        if (guardado)
            q->finish();
        if (erro.nativeErrorCode() == QLatin1String("25006"))
            throw ErroLeituraQueEscreve();
        throw Falha(erro);
    }
    leitura.Termina();
    if (!guardado)
        return std::move(*deste); // <q>: its rows go to the caller, prepared for it alone
    QSqlQuery r(new LinhasCopiadas(*q));
    q->finish();
    return r;
}

QSqlQuery* ConexaoServidor::Pronto(const QString& sql, std::unique_ptr<QSqlQuery>& deste, bool& guardado)
{
    if (!comandos_)
        comandos_ = std::make_unique<ComandosGuardados<QSqlQuery>>(Apaga, Termina);
    if (QSqlQuery* q = comandos_->Livre(sql)) {
        guardado = true;
        return q;
    }
    auto novo = std::make_unique<QSqlQuery>(Db());
    novo->setForwardOnly(false); // the rows whole (Direto)
    if (!novo->prepare(sql))
        throw Falha(novo->lastError());
    guardado = comandos_->Guarda(sql, novo.get());
    if (guardado)
        return novo.release();
    deste = std::move(novo);
    return deste.get();
}

void ConexaoServidor::Percorre(const QString& sql, const QVariantList& valores,
                               const std::function<bool(LinhaMotor&)>& cada)
{
    std::unique_ptr<QSqlQuery> deste; // one of a nested call, not kept
    AjustaPlano();
    const auto vigia = Vigia();
    LeituraNaEscrita leitura(*this, true);
    bool guardado = false;
    QSqlQuery* q = Pronto(sql, deste, guardado);
    // One used once is finished by the guard and deleted by <deste>.
    const auto uso = comandos_->Usa(q, true);
    for (int i = 0; i < valores.size(); ++i)
        q->bindValue(i, ValorServidor(valores.at(i)));
    if (!q->exec()) {
        if (q->lastError().nativeErrorCode() == QLatin1String("25006"))
            throw ErroLeituraQueEscreve();
        throw Falha(q->lastError());
    }
    // The rows came whole: a call made for one of them may write.
    leitura.Termina();
    Linha linha(*q);
    while (q->next())
        if (!cada(linha))
            return;
    // The rows end, or the connection broke while they came.
    if (q->lastError().isValid())
        throw Falha(q->lastError());
}

int ConexaoServidor::GravaGuardado(const QString& sql, const QVariantList& valores,
                                   const std::function<void(LinhaMotor&)>& cada)
{
    AjustaPlano();
    const bool sozinho = !EmTransacao();
    const EscritaSozinha marca(escritaSozinha_, sozinho);
    if (sozinho)
        IniciaEscrita();
    int n = 0;
    try {
        std::unique_ptr<QSqlQuery> deste;
        bool guardado = false;
        QSqlQuery* q = Pronto(sql, deste, guardado);
        const auto uso = comandos_->Usa(q, true);
        for (int i = 0; i < valores.size(); ++i)
            q->bindValue(i, ValorServidor(valores.at(i)));
        bool ok;
        {
            const auto vigia = Vigia();
            ok = q->exec();
        }
        if (!ok)
            throw Falha(q->lastError());
        n = q->numRowsAffected();
        Linha linha(*q);
        while (q->isSelect() && q->next())
            cada(linha);
    } catch (...) {
        if (sozinho) {
            try {
                DesfazNoMotor();
            } catch (...) {
            }
        }
        throw;
    }
    if (sozinho)
        ConfirmaEscrita();
    return n;
}

QVariant ConexaoServidor::ComoNoArquivo(const QVariant& v)
{
    if (v.isNull())
        return QVariant(QMetaType::fromType<QString>());
    if (EhNumeroInteiro(v))
        return QVariant(v.toLongLong());
    switch (v.typeId()) {
    case QMetaType::Bool:
        return QVariant(qlonglong(v.toBool() ? 1 : 0));
    case QMetaType::Double:
    case QMetaType::Float:
        return QVariant(v.toDouble());
    case QMetaType::QByteArray:
        return v;
    default:
        return QVariant(v.toString());
    }
}

} // namespace nucleo
