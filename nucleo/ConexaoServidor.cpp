#include "nucleo/ConexaoServidor.h"

#include "nucleo/Confere.h"
#include "nucleo/DesfechoTransacao.h"
#include "nucleo/Dialeto.h"
#include "nucleo/VigiaServidor.h"

#include <QHash>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <libpq-fe.h>
#include <sqlite3.h>

#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

// A server's SQLSTATE as the engine codes the callers test (busy, full,
// read-only, damaged, cannot open), 0 for the others.
int CodigoDoEstado(const QString& estado)
{
    if (estado == QLatin1String("40001") || estado == QLatin1String("40P01") || estado == QLatin1String("55P03")
        || estado == QLatin1String("57014"))
        return SQLITE_BUSY;
    if (estado == QLatin1String("53100"))
        return SQLITE_FULL;
    if (estado == QLatin1String("25006") || estado == QLatin1String("42501"))
        return SQLITE_READONLY;
    if (estado.startsWith(QLatin1String("XX00")))
        return SQLITE_CORRUPT;
    if (estado.startsWith(QLatin1String("08")))
        return SQLITE_CANTOPEN;
    return 0;
}

// A failed statement of the server as the callers see it.
ErroBanco ErroDoServidor(const QSqlError& e)
{
    const QString estado = e.nativeErrorCode();
    return ErroBanco(DescricaoErroServidor(estado, e.databaseText()), CodigoDoEstado(estado));
}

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

EstadoServidor EstadoServidor::De(const QString& servico, const QString& base)
{
    EstadoServidor e;
    e.servico = servico;
    e.base = base;
    e.parametros = QStringLiteral("service=%1").arg(servico);
    if (!base.isEmpty())
        e.parametros += QStringLiteral(" dbname=%1").arg(base);
    return e;
}

// The statements kept prepared, by their text, and those being stepped now.
struct ConexaoServidor::Comandos {
    static constexpr int Maximo = 64;
    QHash<QString, QSqlQuery*> prontos;
    QSet<QSqlQuery*> emUso;

    ~Comandos()
    {
        for (QSqlQuery* q : std::as_const(prontos))
            delete q;
    }
    // The kept statement of <texto>, prepared on <c>'s connection the first
    // time; while that one is being stepped (a call made for one of its
    // rows), one of its own in <deste>, not kept. Throws ErroBanco.
    QSqlQuery* Pronto(ConexaoServidor& c, const QString& texto, std::unique_ptr<QSqlQuery>& deste)
    {
        QSqlQuery* q = prontos.value(texto);
        if (q && !emUso.contains(q))
            return q;
        auto novo = std::make_unique<QSqlQuery>(c.b_.db_);
        novo->setForwardOnly(false); // the rows whole (Direto)
        if (!novo->prepare(texto))
            throw c.Falha(novo->lastError());
        if (q) {
            deste = std::move(novo);
            return deste.get();
        }
        if (prontos.size() >= Maximo)
            Libera();
        q = novo.release();
        prontos.insert(texto, q);
        return q;
    }
    // Drops every kept statement not being stepped.
    void Libera()
    {
        for (auto i = prontos.begin(); i != prontos.end();) {
            if (emUso.contains(*i)) {
                ++i;
                continue;
            }
            delete *i;
            i = prontos.erase(i);
        }
    }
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
        if (!leitura || c.b_.transacoes_ == 0 || !c.b_.escrevendo_)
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
        PGconn* pg = ConexaoDoServidor(c.b_.db_);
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

ConexaoServidor::ConexaoServidor(Banco& banco, const EstadoServidor& estado) : b_(banco), estado_(estado) {}

// Every kept statement let go before the connection closes.
ConexaoServidor::~ConexaoServidor() = default;

QString ConexaoServidor::AjustesDaSessao()
{
    // The server's own search path stays (nothing of PostgreSQL's is
    // shadowed); a lock another workstation holds is waited for as on the
    // shared file. What is not a write transaction only reads: a write
    // given to a read is refused by the server itself, never run outside
    // the write lock (the write transactions say READ WRITE).
    return QStringLiteral("SELECT set_config('lock_timeout', '8s', false), "
                          "set_config('client_min_messages', 'warning', false), "
                          "set_config('default_transaction_read_only', 'on', false)");
}

bool ConexaoServidor::Conecta()
{
    QSqlDatabase& db = b_.db_;
    db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), b_.nomeConexao_);
    if (!db.isValid()) {
        b_.erro_ = QStringLiteral("O driver do PostgreSQL (pacote libqt6sql6-psql) não está instalado.");
        return false;
    }
    if (!estado_.base.isEmpty())
        db.setDatabaseName(estado_.base);
    // A server off the network is noticed in seconds: the connection's own
    // time limit, TCP keepalives and a limit on unanswered data on this
    // side, keepalives on the server's side (which then ends the session
    // and lets go of its locks). A statement waiting on a server that went
    // silent is cut by the watch (VigiaServidor).
    db.setConnectOptions(QStringLiteral("service=%1;connect_timeout=5;application_name=Norvat;keepalives=1;"
                                        "keepalives_idle=5;keepalives_interval=2;keepalives_count=3;"
                                        "tcp_user_timeout=10000;options='-c tcp_keepalives_idle=10 "
                                        "-c tcp_keepalives_interval=5 -c tcp_keepalives_count=3'")
                             .arg(estado_.servico));
    if (!db.open()) {
        b_.erro_ = QStringLiteral("Não foi possível conectar ao servidor de banco de dados: %1.")
                       .arg(MotivoConexaoServidor(db.lastError().driverText() + QLatin1Char(' ')
                                                  + db.lastError().databaseText()));
        return false;
    }
    try {
        Direto(AjustesDaSessao(), {});
    } catch (const ErroBanco& e) {
        b_.erro_ = e.Texto();
        return false;
    }
    return true;
}

bool ConexaoServidor::Ocupado() const
{
    return comandos_ && !comandos_->emUso.isEmpty();
}

ErroBanco ConexaoServidor::Falha(const QSqlError& erro)
{
    // The server ended the session (a restart, a stop, the connection
    // killed: 57P0x) or the connection broke (08xxx): libpq may tell only at
    // the next statement, so the connection is marked lost now.
    const QString estado = erro.nativeErrorCode();
    const QSqlDatabase& db = b_.db_;
    PGconn* conexao = ConexaoDoServidor(db);
    const bool perdida = !db.isOpen() || (conexao && PQstatus(conexao) == CONNECTION_BAD)
                         || estado.startsWith(QLatin1String("08")) || estado.startsWith(QLatin1String("57P0"));
    if (perdida && !b_.reabre_ && db.isValid())
        b_.MarcaServidorPerdido();
    if (perdida)
        return ErroBanco(TextoConexaoPerdida(), SQLITE_CANTOPEN);
    return ErroDoServidor(erro);
}

std::unique_ptr<VigiaComando> ConexaoServidor::Vigia()
{
    PGconn* conexao = ConexaoDoServidor(b_.db_);
    if (!conexao)
        return {};
    return std::make_unique<VigiaComando>(conexao, estado_.parametros);
}

QSqlQuery ConexaoServidor::Direto(const QString& sql, const QVariantList& valores)
{
    if (!b_.Aberto())
        throw ErroDesconectado();
    QSqlQuery q(b_.db_);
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

QSqlQuery ConexaoServidor::Proprio(const QString& sql, const QVariantList& valores)
{
    if (b_.transacoes_ > 0 || !b_.db_.isOpen())
        return Direto(sql, valores);
    // A definition outside a transaction: the server's own transaction of
    // the statement may write (a session's transactions only read).
    Direto(QStringLiteral("SET default_transaction_read_only = off"), {});
    const auto volta = [this] { Direto(QStringLiteral("SET default_transaction_read_only = on"), {}); };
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

void ConexaoServidor::IniciaEscrita()
{
    // The transaction begins, then takes the lock (the dialect's).
    const QStringList inicio = DialetoDe(MotorBanco::PostgreSQL).InicioEscrita();
    Direto(inicio.constFirst(), {});
    try {
        for (qsizetype i = 1; i < inicio.size(); ++i)
            Direto(inicio.at(i), {});
    } catch (...) {
        try {
            Desfaz();
        } catch (...) {
        }
        throw;
    }
}

void ConexaoServidor::Inicia(bool escrita)
{
    // The file's write lock is one lock of the whole database: on the
    // server every write transaction (and every write outside one) takes
    // the same lock, so numbering and read-then-write hold as there. A
    // reading transaction sees one state of the data throughout.
    if (escrita)
        IniciaEscrita();
    else
        Direto(DialetoDe(MotorBanco::PostgreSQL).InicioLeitura(), {});
}

void ConexaoServidor::Confirma(bool escrita)
{
    if (escrita)
        ConfirmaEscrita();
    else
        Direto(QStringLiteral("COMMIT"), {});
}

void ConexaoServidor::ConfirmaEscrita()
{
    // The transaction's number and the server's process, to ask about it.
    qint64 transacao = 0;
    {
        QSqlQuery q = Direto(QStringLiteral("SELECT txid_current()"), {});
        if (q.next())
            transacao = q.value(0).toLongLong();
    }
    PGconn* pg = ConexaoDoServidor(b_.db_);
    const int processo = pg ? PQbackendPID(pg) : 0;
    try {
        Direto(QStringLiteral("COMMIT"), {});
    } catch (const ErroBanco&) {
        // The server answered: the transaction was refused and undone.
        if (!b_.reabre_ || transacao == 0)
            throw;
        const DesfechoTransacao::Fim fim = DesfechoTransacao(estado_.parametros).Pergunta(transacao, processo);
        if (fim == DesfechoTransacao::Fim::Confirmada)
            return;
        if (fim == DesfechoTransacao::Fim::Desfeita)
            throw;
        throw ErroBanco(TextoDesfechoIncerto(), SQLITE_CANTOPEN);
    }
}

void ConexaoServidor::Desfaz()
{
    if (!b_.db_.isValid() || !b_.db_.isOpen())
        return; // a lost connection took its transaction with it
    QSqlQuery q(b_.db_);
    if (!q.exec(QStringLiteral("ROLLBACK")))
        throw Falha(q.lastError());
}

QSqlQuery ConexaoServidor::Executa(const QString& sql, const QVariantList& valores, UsoComando uso)
{
    // One writer at a time, as on the shared file: a write outside a
    // transaction takes the same lock a write transaction takes.
    const bool sozinho = b_.transacoes_ == 0 && uso == UsoComando::Escrita;
    if (sozinho)
        IniciaEscrita();
    QSqlQuery q(b_.db_);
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
                Desfaz();
            } catch (...) {
            }
        }
        throw e;
    }
    if (sozinho)
        ConfirmaEscrita();
    return q;
}

void ConexaoServidor::Percorre(const QString& sql, const QVariantList& valores,
                               const std::function<bool(QSqlQuery&)>& cada)
{
    if (!comandos_)
        comandos_ = std::make_unique<Comandos>();
    Comandos& c = *comandos_;
    std::unique_ptr<QSqlQuery> deste; // one of a nested call, not kept
    const auto vigia = Vigia();
    LeituraNaEscrita leitura(*this, true);
    QSqlQuery* q = c.Pronto(*this, sql, deste);
    c.emUso.insert(q);
    Comandos* comandos = &c;
    const auto solta = [comandos](QSqlQuery* feito) {
        comandos->emUso.remove(feito);
        feito->finish();
    };
    const std::unique_ptr<QSqlQuery, decltype(solta)> guarda(q, solta);
    for (int i = 0; i < valores.size(); ++i)
        q->bindValue(i, ValorServidor(valores.at(i)));
    if (!q->exec()) {
        if (q->lastError().nativeErrorCode() == QLatin1String("25006"))
            throw ErroLeituraQueEscreve();
        throw Falha(q->lastError());
    }
    // The rows came whole: a call made for one of them may write.
    leitura.Termina();
    while (q->next())
        if (!cada(*q))
            return;
    // The rows end, or the connection broke while they came.
    if (q->lastError().isValid())
        throw Falha(q->lastError());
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

void ConexaoServidor::PercorreInteiros(const QString& sql, const QVariantList& valores,
                                       const std::function<void(qint64)>& cada)
{
    Percorre(sql, valores, [&cada](QSqlQuery& q) {
        cada(LeInteiro(q.value(0)));
        return true;
    });
}

void ConexaoServidor::PercorreTextos(const QString& sql, const QVariantList& valores,
                                     const std::function<bool(qint64, const QString&)>& cada)
{
    Percorre(sql, valores, [&cada](QSqlQuery& q) {
        return cada(LeInteiro(q.value(0)), q.value(1).isNull() ? QString() : q.value(1).toString());
    });
}

void ConexaoServidor::PercorreLinhas(const QString& sql, const QVariantList& valores,
                                     const std::function<bool(QVector<QVariant>&)>& cada)
{
    QVector<QVariant> linha;
    Percorre(sql, valores, [&](QSqlQuery& q) {
        const int n = q.record().count();
        linha.resize(n);
        for (int i = 0; i < n; ++i)
            linha[i] = ComoNoArquivo(q.value(i));
        return cada(linha);
    });
}

void ConexaoServidor::PercorreCelulas(const QString& sql, const QVariantList& valores,
                                      const std::function<bool(const Banco::Celula*, int)>& cada)
{
    using Celula = Banco::Celula;
    QVector<Celula> celulas;
    // The driver gives value objects: kept for the row's call, each handed
    // over as the file's reader would give it.
    QVector<QVariant> linha;
    QVector<QString> textos;
    Percorre(sql, valores, [&](QSqlQuery& q) {
        const int n = q.record().count();
        linha.resize(n);
        textos.resize(n);
        celulas.resize(n);
        for (int i = 0; i < n; ++i) {
            linha[i] = ComoNoArquivo(q.value(i));
            const QVariant& v = linha.at(i);
            Celula& c = celulas[i];
            c = Celula{};
            if (v.isNull())
                continue;
            switch (v.typeId()) {
            case QMetaType::LongLong:
                c.tipo = Celula::Inteiro;
                c.inteiro = v.toLongLong();
                break;
            case QMetaType::Double:
                c.tipo = Celula::Real;
                c.real = v.toDouble();
                break;
            case QMetaType::QByteArray: {
                const QByteArray& b = *static_cast<const QByteArray*>(v.constData());
                c.tipo = Celula::Bytes;
                c.dados = b.constData();
                c.tamanho = b.size();
                break;
            }
            default:
                textos[i] = v.toString();
                c.tipo = textos.at(i).isNull() ? Celula::Utf16Nulo : Celula::Utf16;
                c.dados = textos.at(i).constData();
                c.tamanho = textos.at(i).size();
            }
        }
        return cada(celulas.constData(), n);
    });
}

qint64 ConexaoServidor::Inteiro(const QString& sql, const QVariantList& valores, qint64 seNada)
{
    qint64 r = seNada;
    Percorre(sql, valores, [&r](QSqlQuery& q) {
        r = LeInteiro(q.value(0));
        return false;
    });
    return r;
}

void ConexaoServidor::EscreveGuardado(const QString& sql, const QVariantList& valores,
                                      const std::function<void(QSqlQuery&)>& feito)
{
    if (!comandos_)
        comandos_ = std::make_unique<Comandos>();
    const bool sozinho = b_.transacoes_ == 0;
    if (sozinho)
        IniciaEscrita();
    try {
        Comandos& c = *comandos_;
        std::unique_ptr<QSqlQuery> deste;
        QSqlQuery* q = c.Pronto(*this, sql, deste);
        c.emUso.insert(q);
        Comandos* comandos = &c;
        const auto solta = [comandos](QSqlQuery* usado) {
            comandos->emUso.remove(usado);
            usado->finish();
        };
        const std::unique_ptr<QSqlQuery, decltype(solta)> guarda(q, solta);
        for (int i = 0; i < valores.size(); ++i)
            q->bindValue(i, ValorServidor(valores.at(i)));
        bool ok;
        {
            const auto vigia = Vigia();
            ok = q->exec();
        }
        if (!ok)
            throw Falha(q->lastError());
        feito(*q);
    } catch (...) {
        if (sozinho) {
            try {
                Desfaz();
            } catch (...) {
            }
        }
        throw;
    }
    if (sozinho)
        ConfirmaEscrita();
}

int ConexaoServidor::Escreve(const QString& sql, const QVariantList& valores)
{
    int n = 0;
    EscreveGuardado(sql, valores, [&n](QSqlQuery& q) { n = q.numRowsAffected(); });
    return n;
}

qint64 ConexaoServidor::Insere(const QString& sql, const QVariantList& valores)
{
    qint64 chave = 0;
    EscreveGuardado(sql, valores, [&chave](QSqlQuery& q) { chave = Banco::Inserido(q); });
    return chave;
}

} // namespace nucleo
