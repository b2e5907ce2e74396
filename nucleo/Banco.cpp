#include "nucleo/Banco.h"
#include "nucleo/ConexaoGuardada.h"
#include "nucleo/CacheBanco.h"
#include "nucleo/Confere.h"
#include "nucleo/FuncoesBanco.h"
#include "nucleo/DialetoBanco.h"
#include "nucleo/Dialeto.h"
#include "nucleo/SistemaArquivos.h"
#include "nucleo/VigiaServidor.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QThread>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpressionMatch>
#include <QSet>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <QThread>
#include <QUrl>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cmath>
#include <limits>

#include <memory>
#include <vector>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

// The file's own connection under the driver (null when closed); only for
// a connection to the file.
sqlite3* ConexaoDoArquivo(const QSqlDatabase& db)
{
    const QVariant h = db.driver()->handle();
    return h.isValid() ? *static_cast<sqlite3* const*>(h.data()) : nullptr;
}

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

QAtomicInteger<quint64> contadorConexoes;

// The connections whose server session is kept open when they close
// (GuardaConexaoAoFechar), by their object.
QMutex guardadasTrava;
QSet<const Banco*> conexoesGuardadas;

bool GuardaAoFechar(const Banco* b)
{
    const QMutexLocker trava(&guardadasTrava);
    return conexoesGuardadas.contains(b);
}
// Writing refused to this process's connections to the file, and a count
// that grows with every change of it (each connection applies the change
// at its next statement).
QMutex recusaTrava;
QString recusaMotivo;
QAtomicInteger<int> recusaVersao = 0;

// The server this process opens (an empty service: the shared file).
QMutex servidorTrava;
QString servidorServico;
QString servidorBase;
// The page cache of the file's connections, in megabytes.
QAtomicInteger<int> cacheMegabytes = CacheBancoPadrao;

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

int NumeroErro(const QSqlError& e)
{
    bool ok = false;
    const int n = e.nativeErrorCode().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

void DefineServidorBanco(const QString& servico, const QString& base)
{
    QMutexLocker trava(&servidorTrava);
    servidorServico = servico.trimmed();
    servidorBase = base.trimmed();
}

QString ServicoBanco()
{
    QMutexLocker trava(&servidorTrava);
    return servidorServico;
}

void DefineCacheBanco(int megabytes)
{
    cacheMegabytes = megabytes > 0 ? megabytes : CacheBancoPadrao;
}

int CacheBanco()
{
    return cacheMegabytes.loadRelaxed();
}

QString BaseServidorBanco()
{
    QMutexLocker trava(&servidorTrava);
    return servidorBase;
}

QString DescricaoErroServidor(const QString& estado, const QString& textoMotor)
{
    if (estado == QLatin1String("40001") || estado == QLatin1String("40P01"))
        return QStringLiteral("Outro computador alterou os mesmos dados ao mesmo tempo. Tente de novo.");
    if (estado == QLatin1String("55P03") || estado == QLatin1String("57014"))
        return DescricaoErroBanco(SQLITE_BUSY, textoMotor);
    if (estado == QLatin1String("53100"))
        return QStringLiteral("O disco do servidor de banco de dados está cheio. Libere espaço e tente de novo.");
    if (estado == QLatin1String("42501"))
        return QStringLiteral("O usuário do servidor de banco de dados não tem permissão para esta operação.");
    if (estado.startsWith(QLatin1String("08")) || estado == QLatin1String("57P01"))
        return TextoConexaoPerdida();
    if (estado.startsWith(QLatin1String("XX00")))
        return QStringLiteral("O servidor de banco de dados encontrou dados danificados.");
    // A trigger of the program's own refusing a row says why itself.
    if (estado == QLatin1String("P0001") && !textoMotor.isEmpty())
        return textoMotor;
    if (estado.startsWith(QLatin1String("23")))
        return QStringLiteral("O servidor de banco de dados recusou a gravação: um valor não é aceito pela tabela (%1).")
            .arg(estado);
    if (estado.startsWith(QLatin1String("57P")) || estado.startsWith(QLatin1String("53")))
        return QStringLiteral("O servidor de banco de dados não está aceitando a operação agora (%1). "
                              "Tente de novo em instantes.")
            .arg(estado);
    // Otherwise the server's text is English, and may carry the values:
    // never shown.
    if (estado.isEmpty())
        return QStringLiteral("O servidor de banco de dados não concluiu a operação.");
    return QStringLiteral("O servidor de banco de dados recusou a operação (código %1).").arg(estado);
}

QString TextoConexaoPerdida()
{
    return QStringLiteral("A conexão com o servidor de banco de dados foi perdida. Tente de novo em instantes.");
}

QString TextoDesfechoIncerto()
{
    return QStringLiteral("A conexão com o servidor de banco de dados foi perdida ao confirmar a gravação, e não foi "
                          "possível saber se ela foi concluída. Confira os dados antes de gravar de novo.");
}

QString TextoArquivoInacessivel()
{
    return QStringLiteral("O arquivo do banco de dados não está acessível (a pasta compartilhada saiu da rede?). "
                          "Tente de novo em instantes.");
}

void DefineEscritaRecusada(const QString& motivo)
{
    QMutexLocker trava(&recusaTrava);
    if (recusaMotivo == motivo)
        return;
    recusaMotivo = motivo;
    recusaVersao.fetchAndAddOrdered(1);
}

QString EscritaRecusada()
{
    QMutexLocker trava(&recusaTrava);
    return recusaMotivo;
}

namespace {

// A failed statement of the server as the callers see it.
ErroBanco ErroDoServidor(const QSqlError& e)
{
    const QString estado = e.nativeErrorCode();
    return ErroBanco(DescricaoErroServidor(estado, e.databaseText()), CodigoDoEstado(estado));
}

} // namespace

QString DescricaoErroBanco(int numero, const QString& textoMotor)
{
    switch (numero & 0xFF) {
    case SQLITE_BUSY:
        return QStringLiteral("O banco de dados está ocupado por outro computador. Tente de novo em instantes.");
    case SQLITE_LOCKED:
        return QStringLiteral("O banco de dados está bloqueado por outra operação. Tente de novo em instantes.");
    case SQLITE_READONLY:
        return QStringLiteral("O banco de dados só pode ser lido: verifique as permissões da pasta e do arquivo "
                              "Norvat.mdb no servidor.");
    case SQLITE_FULL:
        return QStringLiteral("O disco do banco de dados está cheio. Libere espaço e tente de novo.");
    case SQLITE_CORRUPT:
        return QStringLiteral("O arquivo do banco de dados está danificado. Use \"Reparar\" no servidor.");
    case SQLITE_NOTADB:
        return QStringLiteral("O arquivo Norvat.mdb não é um banco de dados.");
    case SQLITE_IOERR:
        return QStringLiteral("Erro de leitura ou gravação no disco do banco de dados.");
    case SQLITE_CANTOPEN:
        return QStringLiteral("Não foi possível abrir o arquivo do banco de dados.");
    case SQLITE_CONSTRAINT:
        // A trigger of the program's own refusing a row says why itself.
        if (numero == SQLITE_CONSTRAINT_TRIGGER && !textoMotor.isEmpty())
            return textoMotor;
        return QStringLiteral("O banco de dados recusou a gravação: um valor não é aceito pela tabela.");
    case SQLITE_PROTOCOL:
    case SQLITE_NOLFS:
    case SQLITE_NOMEM:
        return QStringLiteral("O banco de dados não concluiu a operação (erro %1). Tente de novo em instantes.")
            .arg(numero);
    default:
        // The engine's text is English, and may name the tables: never
        // shown.
        return QStringLiteral("O banco de dados recusou a operação (erro %1).").arg(numero);
    }
}

// The statements kept prepared, by their text, and those being stepped now
// (a call inside another's row takes a statement of its own then).
struct Banco::Comandos {
    static constexpr int Maximo = 64;
    QHash<QString, sqlite3_stmt*> prontos;
    QSet<sqlite3_stmt*> emUso;

    ~Comandos() { Libera(); }
    // Finalizes every kept statement not being stepped.
    void Libera()
    {
        for (auto i = prontos.begin(); i != prontos.end();) {
            if (emUso.contains(*i)) {
                ++i;
                continue;
            }
            sqlite3_finalize(*i);
            i = prontos.erase(i);
        }
    }
};

ErroBanco::ErroBanco(const QString& texto, int numero)
    : std::runtime_error(texto.toStdString()), texto_(texto), numero_(numero)
{
}

Banco::Banco()
    : nomeConexao_(QStringLiteral("norvat-%1").arg(contadorConexoes.fetchAndAddRelaxed(1)))
{
}

Banco::~Banco()
{
    Fecha();
    const QMutexLocker trava(&guardadasTrava);
    conexoesGuardadas.remove(this);
}

void GuardaConexaoAoFechar(Banco& banco)
{
    const QMutexLocker trava(&guardadasTrava);
    conexoesGuardadas.insert(&banco);
}

bool Banco::Abre(const QString& pasta)
{
    const QString servico = ServicoBanco();
    if (!servico.isEmpty())
        return AbreServidor(servico, BaseServidorBanco());
    return AbreArquivo(QDir(pasta).filePath(QString::fromLatin1(NomeArquivo)));
}

QString MotivoConexaoServidor(const QString& texto)
{
    const QString t = texto.toLower();
    const auto tem = [&t](std::initializer_list<const char*> partes) {
        for (const char* p : partes)
            if (t.contains(QLatin1String(p)))
                return true;
        return false;
    };
    if (tem({"definition of service", "service file"}))
        return QStringLiteral("o serviço de conexão não está no arquivo pg_service.conf deste computador");
    if (tem({"password authentication failed", "no password supplied", "authentication failed"}))
        return QStringLiteral("o servidor recusou o usuário ou a senha (veja o arquivo ~/.pgpass)");
    if (tem({"no pg_hba.conf entry"}))
        return QStringLiteral("o servidor não aceita conexões deste computador (pg_hba.conf)");
    if (t.contains(QLatin1String("does not exist")) && t.contains(QLatin1String("database")))
        return QStringLiteral("o banco de dados não existe no servidor");
    if (t.contains(QLatin1String("role")) && t.contains(QLatin1String("does not exist")))
        return QStringLiteral("o usuário não existe no servidor");
    if (tem({"too many clients", "too many connections", "remaining connection slots"}))
        return QStringLiteral("o servidor atingiu o limite de conexões");
    if (tem({"not currently accepting connections"}))
        return QStringLiteral("o banco de dados não está aceitando conexões agora (tente de novo em instantes)");
    if (tem({"starting up", "shutting down", "in recovery mode", "not yet accepting"}))
        return QStringLiteral("o servidor está iniciando ou parando (tente de novo em instantes)");
    // Not reached: no route, no answer in time, an unknown name.
    if (tem({"could not translate host name", "name or service not known", "temporary failure in name resolution",
             "no address associated"}))
        return QStringLiteral("o nome do servidor não foi encontrado na rede (veja o host do serviço em "
                              "pg_service.conf)");
    if (tem({"timeout expired", "timed out", "no route to host", "network is unreachable", "host is unreachable",
             "network is down"}))
        return QStringLiteral("o servidor não respondeu (verifique se ele está ligado e na rede)");
    // Reached, and nothing there takes the connection.
    if (tem({"connection refused"}))
        return QStringLiteral("o servidor recusou a conexão (o PostgreSQL não está em execução nele ou não aceita "
                              "conexões pela rede: veja listen_addresses)");
    if (tem({"no such file or directory"}))
        return QStringLiteral("o servidor de banco de dados não está em execução neste computador");
    if (tem({"server closed the connection", "connection reset", "broken pipe", "could not receive data",
             "could not send data", "ssl syscall"}))
        return QStringLiteral("o servidor fechou a conexão (tente de novo em instantes)");
    return QStringLiteral("o servidor não completou a conexão");
}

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

struct Banco::ComandosServidor {
    static constexpr int Maximo = 64;
    QHash<QString, QSqlQuery*> prontos;
    QSet<QSqlQuery*> emUso;

    ~ComandosServidor()
    {
        for (QSqlQuery* q : std::as_const(prontos))
            delete q;
    }
    // The kept statement of <texto>, prepared on <db> the first time; while
    // that one is being stepped (a call made for one of its rows), one of
    // its own in <deste>, not kept. Throws ErroBanco.
    QSqlQuery* Pronto(Banco& b, const QString& texto, std::unique_ptr<QSqlQuery>& deste)
    {
        QSqlQuery* q = prontos.value(texto);
        if (q && !emUso.contains(q))
            return q;
        auto novo = std::make_unique<QSqlQuery>(b.db_);
        novo->setForwardOnly(false); // the rows whole (ExecutaDireto)
        if (!novo->prepare(texto))
            throw b.FalhaServidor(novo->lastError());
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

    // A write on the server with its statement kept prepared as the
    // readings' are (a write repeated in a transaction, an item line per
    // item, is prepared once); outside a transaction it takes the write
    // lock as Grava does. <feito> reads the statement before it is
    // finished. Throws ErroBanco, the lone write rolled back.
    static void Escreve(Banco& b, const QString& sql, const QVariantList& valores,
                        const std::function<void(QSqlQuery&)>& feito)
    {
        b.Reconecta();
        if (!b.Aberto())
            throw ErroBanco(QStringLiteral("Banco de dados desconectado."));
        if (!b.comandosServidor_)
            b.comandosServidor_ = std::make_unique<ComandosServidor>();
        const bool sozinho = b.transacoes_ == 0;
        if (sozinho)
            b.BeginEscritaServidor();
        try {
            ComandosServidor& c = *b.comandosServidor_;
            std::unique_ptr<QSqlQuery> deste;
            QSqlQuery* q = c.Pronto(b, sql, deste);
            c.emUso.insert(q);
            ComandosServidor* comandos = &c;
            const auto solta = [comandos](QSqlQuery* usado) {
                comandos->emUso.remove(usado);
                usado->finish();
            };
            const std::unique_ptr<QSqlQuery, decltype(solta)> guarda(q, solta);
            for (int i = 0; i < valores.size(); ++i)
                q->bindValue(i, ValorServidor(valores.at(i)));
            bool ok;
            {
                const auto vigia = b.Vigia();
                ok = q->exec();
            }
            if (!ok)
                throw b.FalhaServidor(q->lastError());
            feito(*q);
        } catch (...) {
            if (sozinho) {
                try {
                    b.DesfazTransacao();
                } catch (...) {
                }
            }
            throw;
        }
        if (sozinho)
            b.ConfirmaServidor();
    }

    // The server connections of windows kept open after they closed (see
    // ConexaoGuardada.h): each by its connection's name, with its kept
    // statements, for the service and database it was opened on. Only the
    // program's main thread keeps and takes them (a connection serves the
    // thread that made it).
    struct Guardada {
        QString nome, servico, base;
        std::unique_ptr<ComandosServidor> comandos;
    };
    static constexpr int MaximoGuardadas = 4;
    static std::vector<Guardada>& Guardadas()
    {
        static std::vector<Guardada> g;
        return g;
    }
    static bool NaLinhaPrincipal()
    {
        return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    }
    static void Descarta(Guardada& g)
    {
        g.comandos.reset();
        {
            QSqlDatabase db = QSqlDatabase::database(g.nome, false);
            if (db.isValid())
                db.close();
        }
        QSqlDatabase::removeDatabase(g.nome);
    }
    // Keeps <b>'s session open as it closes, when it may be kept; takes a
    // kept session of the service and database <b> opens (true), checked.
    static bool Guarda(Banco& b);
    static bool Retoma(Banco& b, const QString& base);
    // Closes every kept connection (the application ends).
    static void DescartaGuardadas()
    {
        std::vector<Guardada> todas;
        todas.swap(Guardadas());
        for (Guardada& g : todas)
            Descarta(g);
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

bool Banco::AbreServidor(const QString& servico, const QString& base)
{
    Fecha();
    erro_.clear();
    caminho_ = QStringLiteral("service=") + servico;
    static const QRegularExpression nomeValido(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    if (!nomeValido.match(servico).hasMatch() || (!base.isEmpty() && !nomeValido.match(base).hasMatch())) {
        erro_ = QStringLiteral("Nome de serviço de banco de dados inválido.");
        return false;
    }
    motor_ = MotorBanco::PostgreSQL;
    soLeitura_ = false;
    if (ComandosServidor::Retoma(*this, base))
        return true;
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nomeConexao_);
    if (!db_.isValid()) {
        erro_ = QStringLiteral("O driver do PostgreSQL (pacote libqt6sql6-psql) não está instalado.");
        Fecha();
        return false;
    }
    if (!base.isEmpty())
        db_.setDatabaseName(base);
    // A server off the network is noticed in seconds: the connection's own
    // time limit, TCP keepalives and a limit on unanswered data on this
    // side, keepalives on the server's side (which then ends the session
    // and lets go of its locks). A statement waiting on a server that went
    // silent is cut by the watch (VigiaServidor).
    db_.setConnectOptions(QStringLiteral("service=%1;connect_timeout=5;application_name=Norvat;keepalives=1;"
                                         "keepalives_idle=5;keepalives_interval=2;keepalives_count=3;"
                                         "tcp_user_timeout=10000;options='-c tcp_keepalives_idle=10 "
                                         "-c tcp_keepalives_interval=5 -c tcp_keepalives_count=3'")
                              .arg(servico));
    parametrosServidor_ = QStringLiteral("service=%1").arg(servico);
    if (!base.isEmpty())
        parametrosServidor_ += QStringLiteral(" dbname=%1").arg(base);
    if (!db_.open()) {
        erro_ = QStringLiteral("Não foi possível conectar ao servidor de banco de dados: %1.")
                    .arg(MotivoConexaoServidor(db_.lastError().driverText() + QLatin1Char(' ')
                                               + db_.lastError().databaseText()));
        Fecha();
        return false;
    }
    try {
        // The server's own search path stays (nothing of PostgreSQL's is
        // shadowed); a lock another workstation holds is waited for as on
        // the shared file.
        ExecutaProprio(QStringLiteral("SET lock_timeout = '8s'"));
        ExecutaProprio(QStringLiteral("SET client_min_messages = warning"));
        // What is not a write transaction only reads: a write given to a
        // read is refused by the server itself, never run outside the
        // write lock (the write transactions say READ WRITE).
        ExecutaDireto(QStringLiteral("SET default_transaction_read_only = on"), {});
    } catch (const ErroBanco& e) {
        erro_ = e.Texto();
        Fecha();
        return false;
    }
    return true;
}

QSqlQuery Banco::ExecutaProprio(const QString& sql, const QVariantList& valores)
{
    Reconecta();
    if (!NoServidor() || transacoes_ > 0 || !db_.isOpen())
        return ExecutaDireto(sql, valores);
    // A definition outside a transaction: the server's own transaction of
    // the statement may write (a session's transactions only read).
    ExecutaDireto(QStringLiteral("SET default_transaction_read_only = off"), {});
    const auto volta = [this] { ExecutaDireto(QStringLiteral("SET default_transaction_read_only = on"), {}); };
    QSqlQuery q;
    try {
        q = ExecutaDireto(sql, valores);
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

QSqlQuery Banco::ExecutaDireto(const QString& sql, const QVariantList& valores)
{
    if (!Aberto())
        throw ErroBanco(QStringLiteral("Banco de dados desconectado."));
    QSqlQuery q(db_);
    // The server's rows come whole (a forward-only query of its driver
    // streams them, and the next statement on the connection loses them).
    q.setForwardOnly(!NoServidor());
    bool ok;
    {
        const auto vigia = Vigia();
        if (valores.isEmpty()) {
            ok = q.exec(sql);
        } else {
            ok = q.prepare(sql);
            for (const QVariant& v : valores)
                q.addBindValue(v);
            ok = ok && q.exec();
        }
    }
    if (!ok) {
        if (NoServidor())
            throw FalhaServidor(q.lastError());
        throw FalhaArquivo(NumeroErro(q.lastError()), q.lastError().databaseText());
    }
    return q;
}

namespace {

ErroBanco ErroLeituraQueEscreve()
{
    return ErroBanco(QStringLiteral("Uma instrução que altera o banco de dados foi dada como leitura."));
}

ErroBanco SemChave()
{
    return ErroBanco(QStringLiteral("A inclusão não devolveu a chave do novo registro."));
}

} // namespace

qint64 Banco::Inserido(QSqlQuery& q)
{
    // The INSERT said "RETURNING rowid": its row is the new key. The
    // statement is finished then, so no write of it stays pending.
    const bool tem = q.isActive() && q.isSelect() && q.next();
    const qint64 r = tem ? LeInteiro(q.value(0)) : 0;
    q.finish();
    if (!tem)
        throw SemChave();
    return r;
}

bool Banco::AbreArquivo(const QString& caminho)
{
    return Conecta(caminho, Abrindo::Existente);
}

bool Banco::AbreCopia(const QString& caminho)
{
    return Conecta(caminho, Abrindo::SoLeitura);
}

bool Banco::Cria(const QString& caminho)
{
    if (QFileInfo::exists(caminho)) {
        Fecha();
        erro_ = QStringLiteral("O arquivo já existe.");
        return false;
    }
    if (!Conecta(caminho, Abrindo::Novo))
        return false;
    PermissoesBancoNovo(caminho);
    return true;
}

bool CopiaPermissoes(const QString& modelo, const QString& arquivo)
{
    struct stat m {};
    if (::stat(QFile::encodeName(modelo).constData(), &m) != 0)
        return false;
    const QByteArray destino = QFile::encodeName(arquivo);
    // The group first: changing it may clear the set-id bits chmod then sets.
    if (::chown(destino.constData(), uid_t(-1), m.st_gid) != 0) {
        struct stat d {};
        if (::stat(destino.constData(), &d) != 0 || d.st_gid != m.st_gid)
            return false;
    }
    return ::chmod(destino.constData(), m.st_mode & 07777) == 0;
}

bool PermissoesBancoNovo(const QString& arquivo)
{
    const QByteArray destino = QFile::encodeName(arquivo);
    struct stat pasta {};
    if (::stat(QFile::encodeName(QFileInfo(arquivo).absolutePath()).constData(), &pasta) == 0)
        (void)::chown(destino.constData(), uid_t(-1), pasta.st_gid); // not a member: the owner's group stays
    return ::chmod(destino.constData(), 0660) == 0;
}

bool Banco::Conecta(const QString& caminho, Abrindo modo)
{
    Fecha();
    erro_.clear();
    motor_ = MotorBanco::SQLite;
    caminho_ = caminho;
    soLeitura_ = modo == Abrindo::SoLeitura;
    const QFileInfo info(caminho);
    if (modo != Abrindo::Novo && (!info.exists() || !info.isFile() || !info.isReadable())) {
        erro_ = QStringLiteral("Banco de dados não encontrado.");
        return false;
    }
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nomeConexao_);
    // A URI with mode=rw (or ro) never creates a missing file, even if it
    // vanished between the check above and the open.
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    url.setQuery(modo == Abrindo::Novo       ? QStringLiteral("mode=rwc")
                 : modo == Abrindo::SoLeitura ? QStringLiteral("mode=ro")
                                              : QStringLiteral("mode=rw"));
    db_.setDatabaseName(url.toString(QUrl::FullyEncoded));
    db_.setConnectOptions(soLeitura_ ? QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=8000")
                                     : QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=8000"));
    if (!db_.open()) {
        erro_ = QStringLiteral("Não foi possível abrir o banco de dados.");
        Fecha();
        return false;
    }
    try {
        configurando_ = true;
        Configura();
        configurando_ = false;
    } catch (const ErroBanco& e) {
        configurando_ = false;
        const int base = e.Numero() & 0xFF;
        erro_ = base == SQLITE_NOTADB || base == SQLITE_CORRUPT || base == 0
                    ? QStringLiteral("O arquivo não é um banco de dados válido.")
                    : e.Texto();
        Fecha();
        return false;
    }
    // Where the file lies: a failure on a network share may be the share
    // gone. Read once per opening, from the mount table (no access to the
    // share itself).
    redeArquivo_ = modo != Abrindo::Novo && !conferindo_
                   && LocalDaPasta(info.absolutePath()).classe != ClasseArquivo::Local;
    recusaVersao_ = -1;
    recusaAplicada_.clear();
    AplicaRecusa();
    return true;
}

void Banco::AplicaRecusa()
{
    if (configurando_ || conferindo_ || soLeitura_ || motor_ != MotorBanco::SQLite || !db_.isValid()
        || !db_.isOpen())
        return;
    const int versao = recusaVersao.loadAcquire();
    if (versao == recusaVersao_)
        return;
    sqlite3* raw = ConexaoDoArquivo(db_);
    if (!raw)
        return;
    const QString motivo = EscritaRecusada();
    // A connection that may not write: every write fails read-only, and
    // FalhaArquivo says why.
    if (sqlite3_exec(raw, motivo.isEmpty() ? "PRAGMA query_only = 0" : "PRAGMA query_only = 1", nullptr, nullptr,
                     nullptr)
        != SQLITE_OK)
        return; // tried again at the next statement
    recusaAplicada_ = motivo;
    recusaVersao_ = versao;
}

namespace {

// How long a statement waits for the lock another workstation holds.
constexpr int EsperaMaximaMs = 8000;

// Waits for a busy database in short, slightly varied steps, so that every
// workstation waiting gets its turn soon after the lock is released (the
// engine's own wait grows to 100 ms steps, and a waiter can then lose every
// turn to busier ones until it gives up). False after EsperaMaximaMs.
int EsperaOcupado(void*, int vezes)
{
    constexpr int passoMedioMs = 2;
    if (vezes * passoMedioMs >= EsperaMaximaMs)
        return 0;
    ::usleep(useconds_t(1000 + QRandomGenerator::global()->bounded(2000)));
    return 1;
}

} // namespace

void Banco::Configura()
{
    sqlite3* raw = ConexaoDoArquivo(db_);
    if (!raw || !RegistraFuncoesBanco(raw))
        throw ErroBanco(QStringLiteral("Funções do banco não registradas."));
    sqlite3_busy_handler(raw, EsperaOcupado, nullptr);
    ExecutaDireto(QStringLiteral("PRAGMA foreign_keys = OFF"), {});
    // Rollback journal: safe on a shared network folder, where WAL is not.
    // (A file only read keeps the journal it has.)
    if (!soLeitura_)
        ExecutaDireto(QStringLiteral("PRAGMA journal_mode = DELETE"), {});
    // A page cache sized for a shop's searches (the engine's own default is
    // 2 MB); no memory-mapping, unsafe on a network share.
    ExecutaDireto(QStringLiteral("PRAGMA cache_size = %1").arg(-qint64(CacheBanco()) * 1024), {});
    ExecutaDireto(QStringLiteral("PRAGMA mmap_size = 0"), {});
    // Reading the schema proves the file is a database.
    ExecutaDireto(QStringLiteral("SELECT count(*) FROM sqlite_master"), {});
}

bool Banco::ComandosServidor::Guarda(Banco& b)
{
    using C = ComandosServidor;
    if (b.motor_ != MotorBanco::PostgreSQL || !b.db_.isValid() || !b.db_.isOpen() || b.reabre_ || b.transacoes_ > 0
        || !C::NaLinhaPrincipal() || !GuardaAoFechar(&b))
        return false;
    if (b.comandosServidor_ && !b.comandosServidor_->emUso.isEmpty())
        return false;
    std::vector<C::Guardada>& g = C::Guardadas();
    // The oldest goes first (one of a database no longer opened, or one
    // the server ended).
    if (int(g.size()) >= C::MaximoGuardadas) {
        C::Descarta(g.front());
        g.erase(g.begin());
    }
    static bool limpeza = false;
    if (!limpeza) {
        limpeza = true;
        qAddPostRoutine(&C::DescartaGuardadas);
    }
    g.push_back({b.nomeConexao_, b.caminho_, b.db_.databaseName(), std::move(b.comandosServidor_)});
    b.db_ = QSqlDatabase();
    // The kept session keeps its name: this object takes a new one.
    b.nomeConexao_ = QStringLiteral("norvat-%1").arg(contadorConexoes.fetchAndAddRelaxed(1));
    return true;
}

bool Banco::ComandosServidor::Retoma(Banco& b, const QString& base)
{
    using C = ComandosServidor;
    if (!C::NaLinhaPrincipal() || !GuardaAoFechar(&b))
        return false;
    std::vector<C::Guardada>& g = C::Guardadas();
    // The newest of the service and database first.
    for (auto i = g.size(); i-- > 0;) {
        if (g[i].servico != b.caminho_ || g[i].base != base)
            continue;
        C::Guardada tomada = std::move(g[i]);
        g.erase(g.begin() + qsizetype(i));
        QSqlDatabase db = QSqlDatabase::database(tomada.nome, false);
        // The session as a new one starts (whatever was set on it since),
        // which proves it is still there: one the server ended is closed.
        bool viva = db.isValid() && db.isOpen();
        if (viva) {
            QSqlQuery q(db);
            viva = q.exec(QStringLiteral("SELECT set_config('lock_timeout', '8s', false), "
                                         "set_config('client_min_messages', 'warning', false), "
                                         "set_config('default_transaction_read_only', 'on', false)"));
        }
        if (!viva) {
            db = QSqlDatabase();
            C::Descarta(tomada);
            continue;
        }
        if (QSqlDatabase::contains(b.nomeConexao_))
            QSqlDatabase::removeDatabase(b.nomeConexao_);
        b.nomeConexao_ = tomada.nome;
        b.db_ = db;
        b.comandosServidor_ = std::move(tomada.comandos);
        return true;
    }
    return false;
}

void Banco::Fecha()
{
    if (ComandosServidor::Guarda(*this)) {
        reabre_.reset();
        comandos_.reset();
        transacoes_ = 0;
        return;
    }
    reabre_.reset();
    comandos_.reset(); // every kept statement finalized before the connection closes
    comandosServidor_.reset();
    if (db_.isValid()) {
        db_.close();
        db_ = QSqlDatabase();
    }
    if (QSqlDatabase::contains(nomeConexao_))
        QSqlDatabase::removeDatabase(nomeConexao_);
    transacoes_ = 0;
}

bool Banco::Aberto() const
{
    // A server's connection that was lost stays valid with its driver
    // closed: it is opened again by the next statement.
    return reabre_.has_value() || (db_.isValid() && (db_.isOpen() || motor_ == MotorBanco::PostgreSQL));
}

void Banco::MarcaArquivoPerdido()
{
    if (motor_ != MotorBanco::SQLite || reabre_ || !db_.isValid())
        return;
    Abertura a;
    a.caminho = caminho_;
    a.soLeitura = soLeitura_;
    reabre_ = a;
}

bool Banco::ArquivoMudou()
{
    sqlite3* raw = db_.isValid() ? ConexaoDoArquivo(db_) : nullptr;
    int mudou = 0;
    if (raw && sqlite3_file_control(raw, "main", SQLITE_FCNTL_HAS_MOVED, &mudou) == SQLITE_OK && mudou)
        return true;
    // The folder or the file gone from its path.
    struct stat agora {};
    return ::stat(QFile::encodeName(caminho_).constData(), &agora) != 0;
}

namespace {

// Files found damaged by a fresh connection, with their size and time then:
// while they stay so, a damaged page is not checked again.
QMutex danificadosTrava;
QHash<QString, QPair<qint64, qint64>> danificados;

QPair<qint64, qint64> Marca(const QString& caminho)
{
    const QFileInfo info(caminho);
    return {info.size(), info.lastModified().toMSecsSinceEpoch()};
}

} // namespace

std::optional<bool> Banco::ArquivoIntegro()
{
    {
        QMutexLocker trava(&danificadosTrava);
        const auto i = danificados.constFind(caminho_);
        if (i != danificados.constEnd() && *i == Marca(caminho_))
            return false;
    }
    Banco nova;
    nova.conferindo_ = true;
    if (!nova.AbreCopia(caminho_))
        return std::nullopt;
    QString resultado;
    try {
        resultado = nova.Valor(QStringLiteral("PRAGMA quick_check")).toString();
    } catch (const ErroBanco& e) {
        if ((e.Numero() & 0xFF) != SQLITE_CORRUPT && (e.Numero() & 0xFF) != SQLITE_NOTADB)
            return std::nullopt; // busy, gone again: not known
        resultado = e.Texto();
    }
    const bool integro = resultado == QLatin1String("ok");
    if (!integro) {
        QMutexLocker trava(&danificadosTrava);
        danificados.insert(caminho_, Marca(caminho_));
    }
    return integro;
}

ErroBanco Banco::FalhaArquivo(int numeroDado, const QString& textoMotor)
{
    int numero = numeroDado;
    // The engine's own code, extended when the driver gave its primary one.
    if (sqlite3* raw = db_.isValid() ? ConexaoDoArquivo(db_) : nullptr) {
        const int estendido = sqlite3_extended_errcode(raw);
        if ((estendido & 0xFF) == (numero & 0xFF))
            numero = estendido;
    }
    const int base = numero & 0xFF;
    if (conferindo_ || motor_ != MotorBanco::SQLite)
        return ErroBanco(DescricaoErroBanco(numero, textoMotor), numero);
    // This machine may not write there (EscritaRecusada): why.
    if (base == SQLITE_READONLY && !recusaAplicada_.isEmpty())
        return ErroBanco(recusaAplicada_, numero);
    const bool arquivo = base == SQLITE_IOERR || base == SQLITE_CANTOPEN || base == SQLITE_READONLY
                         || base == SQLITE_CORRUPT || base == SQLITE_NOTADB;
    if (!arquivo)
        return ErroBanco(DescricaoErroBanco(numero, textoMotor), numero);
    // The file opened is no longer at its path (its folder moved, its share
    // gone and the mount point empty), or a network share failed to read or
    // write: the share left the network. Opened again by the next statement.
    if (ArquivoMudou() || (redeArquivo_ && (base == SQLITE_IOERR || base == SQLITE_CANTOPEN))) {
        MarcaArquivoPerdido();
        return ErroBanco(TextoArquivoInacessivel(), SQLITE_CANTOPEN);
    }
    if (base == SQLITE_CORRUPT || base == SQLITE_NOTADB) {
        // A damaged page on a connection opened before the file was lost
        // and back (a share that reconnected) is this connection's, not the
        // file's: a fresh connection checks the file before it is called
        // damaged.
        const std::optional<bool> integro = ArquivoIntegro();
        if (integro == false)
            return ErroBanco(DescricaoErroBanco(numero, textoMotor), numero);
        MarcaArquivoPerdido();
        if (integro == true)
            return ErroBanco(QStringLiteral("A leitura do banco de dados falhou nesta conexão (a pasta compartilhada "
                                            "saiu da rede e voltou?), mas o arquivo está íntegro. Tente de novo."),
                             SQLITE_IOERR);
        return ErroBanco(TextoArquivoInacessivel(), SQLITE_CANTOPEN);
    }
    // Opened again by the next statement: an I/O error or a file that could
    // not be opened may be gone by then.
    MarcaArquivoPerdido();
    return ErroBanco(DescricaoErroBanco(numero, textoMotor), numero);
}

ErroBanco Banco::FalhaServidor(const QSqlError& erro)
{
    // The server ended the session (a restart, a stop, the connection
    // killed: 57P0x) or the connection broke (08xxx): libpq may tell only at
    // the next statement, so the connection is marked lost now.
    const QString estado = erro.nativeErrorCode();
    PGconn* conexao = ConexaoDoServidor(db_);
    const bool perdida = !db_.isOpen() || (conexao && PQstatus(conexao) == CONNECTION_BAD)
                         || estado.startsWith(QLatin1String("08")) || estado.startsWith(QLatin1String("57P0"));
    if (perdida && !reabre_ && db_.isValid() && motor_ == MotorBanco::PostgreSQL) {
        Abertura a;
        a.motor = MotorBanco::PostgreSQL;
        a.servico = caminho_.mid(int(qstrlen("service=")));
        a.base = db_.databaseName();
        reabre_ = a;
    }
    if (perdida)
        return ErroBanco(TextoConexaoPerdida(), SQLITE_CANTOPEN);
    return ErroDoServidor(erro);
}

std::unique_ptr<VigiaComando> Banco::Vigia()
{
    if (motor_ != MotorBanco::PostgreSQL)
        return {};
    PGconn* conexao = ConexaoDoServidor(db_);
    if (!conexao)
        return {};
    return std::make_unique<VigiaComando>(conexao, parametrosServidor_);
}

namespace {

// How a transaction of the server ended, asked by a connection of its own
// (<parametros>, libpq's) after the one that sent its COMMIT was lost:
// "committed", "aborted", or empty when the server could not be asked in
// a few seconds. A transaction still open there (its COMMIT not arrived)
// is ended first (its process, <processo>), so it can never be done later.
QString DesfechoTransacao(const QString& parametros, qint64 transacao, int processo)
{
    const QByteArray conexao = (parametros + QStringLiteral(" connect_timeout=%1 application_name=Norvat")
                                                 .arg(TempoSondaS))
                                   .toUtf8();
    QElapsedTimer tempo;
    tempo.start();
    while (tempo.elapsed() < 4 * EsperaSondaMs) {
        PGconn* pg = PQconnectdb(conexao.constData());
        if (PQstatus(pg) == CONNECTION_OK) {
            const QByteArray xid = QByteArray::number(transacao);
            const QByteArray pid = QByteArray::number(processo);
            QString desfecho;
            for (int vez = 0; vez < 2 && desfecho.isEmpty(); ++vez) {
                const char* valores[1] = {xid.constData()};
                PGresult* r = PQexecParams(pg, "SELECT txid_status($1::bigint)", 1, nullptr, valores, nullptr,
                                           nullptr, 0);
                const QString estado = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1
                                           ? QString::fromUtf8(PQgetvalue(r, 0, 0))
                                           : QString();
                PQclear(r);
                if (estado == QLatin1String("committed") || estado == QLatin1String("aborted")) {
                    desfecho = estado;
                } else if (estado == QLatin1String("in progress") && vez == 0) {
                    const char* processos[1] = {pid.constData()};
                    PQclear(PQexecParams(pg, "SELECT pg_terminate_backend($1::int)", 1, nullptr, processos, nullptr,
                                         nullptr, 0));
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
            return desfecho;
        }
        PQfinish(pg);
        QThread::msleep(200);
    }
    return {};
}

} // namespace

void Banco::ConfirmaServidor()
{
    // The transaction's number and the server's process, to ask about it.
    qint64 transacao = 0;
    {
        QSqlQuery q = ExecutaDireto(QStringLiteral("SELECT txid_current()"), {});
        if (q.next())
            transacao = q.value(0).toLongLong();
    }
    PGconn* pg = ConexaoDoServidor(db_);
    const int processo = pg ? PQbackendPID(pg) : 0;
    const QString parametros = parametrosServidor_;
    try {
        ExecutaDireto(QStringLiteral("COMMIT"), {});
    } catch (const ErroBanco&) {
        // The server answered: the transaction was refused and undone.
        if (!reabre_ || transacao == 0)
            throw;
        const QString desfecho = DesfechoTransacao(parametros, transacao, processo);
        if (desfecho == QLatin1String("committed"))
            return;
        if (desfecho == QLatin1String("aborted"))
            throw;
        throw ErroBanco(TextoDesfechoIncerto(), SQLITE_CANTOPEN);
    }
}

void Banco::DesfazTransacao()
{
    if (!db_.isValid() || !db_.isOpen())
        return; // a lost connection took its transaction with it
    QSqlQuery q(db_);
    if (!q.exec(QStringLiteral("ROLLBACK"))) {
        if (NoServidor())
            throw FalhaServidor(q.lastError());
        throw FalhaArquivo(NumeroErro(q.lastError()), q.lastError().databaseText());
    }
}

void Banco::Reconecta()
{
    AplicaRecusa();
    if (transacoes_ > 0 || reconectando_)
        return; // a transaction never goes on in another connection
    if (!reabre_ && motor_ == MotorBanco::PostgreSQL && db_.isValid() && !db_.isOpen()) {
        Abertura a;
        a.motor = MotorBanco::PostgreSQL;
        a.servico = caminho_.mid(int(qstrlen("service=")));
        a.base = db_.databaseName();
        reabre_ = a;
    }
    if (!reabre_)
        return;
    // Not while a statement of this connection is being stepped (a call
    // made for one of its rows): that one goes on with the connection it has.
    if ((comandos_ && !comandos_->emUso.isEmpty()) || (comandosServidor_ && !comandosServidor_->emUso.isEmpty()))
        throw ErroBanco(DescricaoErroBanco(SQLITE_CANTOPEN, {}), SQLITE_CANTOPEN);
    const Abertura a = *reabre_;
    reconectando_ = true;
    const bool ok = a.motor == MotorBanco::PostgreSQL ? AbreServidor(a.servico, a.base)
                    : a.soLeitura                     ? AbreCopia(a.caminho)
                                                      : AbreArquivo(a.caminho);
    reconectando_ = false;
    if (ok)
        return;
    // Still away: the next statement tries again.
    const QString motivo = erro_;
    reabre_ = a;
    throw ErroBanco(a.motor == MotorBanco::PostgreSQL
                        ? QStringLiteral("A conexão com o servidor de banco de dados foi perdida. %1").arg(motivo)
                        : TextoArquivoInacessivel(),
                    SQLITE_CANTOPEN);
}

void Banco::PercorreServidor(const QString& sql, const QVariantList& valores, const std::function<bool(QSqlQuery&)>& cada)
{
    Reconecta();
    const QString& texto = sql;
    if (!comandosServidor_)
        comandosServidor_ = std::make_unique<ComandosServidor>();
    ComandosServidor& c = *comandosServidor_;
    std::unique_ptr<QSqlQuery> deste; // one of a nested call, not kept
    const auto vigia = Vigia();
    QSqlQuery* q = c.Pronto(*this, texto, deste);
    c.emUso.insert(q);
    ComandosServidor* comandos = &c;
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
        throw FalhaServidor(q->lastError());
    }
    while (q->next())
        if (!cada(*q))
            return;
    // The rows end, or the connection broke while they came.
    if (q->lastError().isValid())
        throw FalhaServidor(q->lastError());
}

QSqlQuery Banco::BeginEscritaServidor()
{
    // The transaction begins, then takes the lock (the dialect's).
    const QStringList inicio = DialetoDe(motor_).InicioEscrita();
    ExecutaDireto(inicio.constFirst(), {});
    try {
        QSqlQuery q;
        for (qsizetype i = 1; i < inicio.size(); ++i)
            q = ExecutaDireto(inicio.at(i), {});
        return q;
    } catch (...) {
        try {
            DesfazTransacao();
        } catch (...) {
        }
        throw;
    }
}

QSqlQuery Banco::ExecutaServidor(const QString& sql, const QVariantList& valores, Uso uso)
{
    // One writer at a time, as on the shared file: a write outside a
    // transaction takes the same lock a write transaction takes.
    const bool sozinho = transacoes_ == 0 && uso == Uso::Escrita;
    if (sozinho)
        BeginEscritaServidor();
    QSqlQuery q(db_);
    q.setForwardOnly(false); // the rows whole (ExecutaDireto)
    bool ok;
    {
        const auto vigia = Vigia();
        ok = q.prepare(sql);
        if (ok) {
            for (const QVariant& v : valores)
                q.addBindValue(ValorServidor(v));
            ok = q.exec();
        }
    }
    if (!ok) {
        ErroBanco e = uso == Uso::Leitura && q.lastError().nativeErrorCode() == QLatin1String("25006")
                          ? ErroLeituraQueEscreve()
                          : FalhaServidor(q.lastError());
        if (sozinho) {
            try {
                DesfazTransacao();
            } catch (...) {
            }
        }
        throw e;
    }
    if (sozinho)
        ConfirmaServidor();
    return q;
}

QSqlQuery Banco::ExecutaArquivo(const QString& sql, const QVariantList& valores, Uso uso)
{
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    const auto falha = [this, &q] { return FalhaArquivo(NumeroErro(q.lastError()), q.lastError().databaseText()); };
    if (!q.prepare(sql))
        throw falha();
    // A read that would write is refused before it runs: the engine, not
    // the statement's text, says what it does.
    if (uso == Uso::Leitura) {
        const QVariant h = q.result() ? q.result()->handle() : QVariant();
        auto* comando = h.isValid() ? *static_cast<sqlite3_stmt* const*>(h.data()) : nullptr;
        if (comando && !sqlite3_stmt_readonly(comando))
            throw ErroLeituraQueEscreve();
    }
    // A text goes in with invalid Unicode replaced: on its way to the file a
    // lone surrogate would take the next character with it.
    for (const QVariant& v : valores)
        q.addBindValue(v.typeId() == QMetaType::QString ? QVariant(LimpaUnicode(v.toString())) : v);
    if (!q.exec())
        throw falha();
    return q;
}

QSqlQuery Banco::Executa(const QString& sql, const QVariantList& valores)
{
    Reconecta();
    if (!Aberto())
        throw ErroBanco(QStringLiteral("Banco de dados desconectado."));
    return NoServidor() ? ExecutaServidor(sql, valores, Uso::Leitura) : ExecutaArquivo(sql, valores, Uso::Leitura);
}

QSqlQuery Banco::Grava(const QString& sql, const QVariantList& valores)
{
    Reconecta();
    if (!Aberto())
        throw ErroBanco(QStringLiteral("Banco de dados desconectado."));
    return NoServidor() ? ExecutaServidor(sql, valores, Uso::Escrita) : ExecutaArquivo(sql, valores, Uso::Escrita);
}

void Banco::Percorre(const QString& sql, const QVariantList& valores, Uso uso,
                     const std::function<bool(sqlite3_stmt*)>& cada)
{
    Reconecta();
    if (!Aberto())
        throw ErroBanco(QStringLiteral("Banco de dados desconectado."));
    if (NoServidor())
        throw ErroBanco(QStringLiteral("Leitura direta do arquivo num servidor."));
    sqlite3* raw = ConexaoDoArquivo(db_);
    if (!raw)
        throw ErroBanco(QStringLiteral("Banco de dados desconectado."));
    const auto falha = [this, raw] {
        return FalhaArquivo(sqlite3_extended_errcode(raw), QString::fromUtf8(sqlite3_errmsg(raw)));
    };
    if (!comandos_)
        comandos_ = std::make_unique<Comandos>();
    sqlite3_stmt* comando = comandos_->prontos.value(sql);
    const bool guardado = comando && !comandos_->emUso.contains(comando);
    if (!guardado) {
        const QByteArray texto = sql.toUtf8();
        comando = nullptr;
        if (sqlite3_prepare_v3(raw, texto.constData(), int(texto.size()), SQLITE_PREPARE_PERSISTENT, &comando,
                               nullptr)
            != SQLITE_OK) {
            sqlite3_finalize(comando);
            throw falha();
        }
        if (!comandos_->prontos.contains(sql)) {
            if (comandos_->prontos.size() >= Comandos::Maximo)
                comandos_->Libera();
            comandos_->prontos.insert(sql, comando);
        }
    }
    const bool fica = comandos_->prontos.value(sql) == comando;
    // A read that would write is refused before it runs: the engine, not
    // the statement's text, says what it does.
    if (uso == Uso::Leitura && !sqlite3_stmt_readonly(comando)) {
        if (!fica)
            sqlite3_finalize(comando);
        throw ErroLeituraQueEscreve();
    }
    comandos_->emUso.insert(comando);
    // Kept statements are reset (no read lock stays) and their values
    // cleared; one of a nested call goes away.
    Comandos* comandos = comandos_.get();
    const auto solta = [comandos, fica](sqlite3_stmt* c) {
        comandos->emUso.remove(c);
        if (fica) {
            sqlite3_reset(c);
            sqlite3_clear_bindings(c);
        } else {
            sqlite3_finalize(c);
        }
    };
    const std::unique_ptr<sqlite3_stmt, decltype(solta)> guarda(comando, solta);
    for (int i = 0; i < valores.size(); ++i) {
        const QVariant& v = valores.at(i);
        int r;
        if (!v.isValid() || v.isNull()) {
            r = sqlite3_bind_null(comando, i + 1);
        } else if (v.typeId() == QMetaType::QString) {
            const QByteArray t = v.toString().toUtf8();
            r = sqlite3_bind_text(comando, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        } else if (v.typeId() == QMetaType::Double) {
            r = sqlite3_bind_double(comando, i + 1, v.toDouble());
        } else {
            r = sqlite3_bind_int64(comando, i + 1, v.toLongLong());
        }
        if (r != SQLITE_OK)
            throw falha();
    }
    int r;
    while ((r = sqlite3_step(comando)) == SQLITE_ROW)
        if (!cada(comando))
            return;
    if (r != SQLITE_DONE)
        throw falha();
}

namespace {

// A whole number of any width.
bool EhNumeroInteiro(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong: return true;
    default: return false;
    }
}

// A value of the server as the file's reader gives it: whole numbers as
// qlonglong, reals as double, texts as QString, Null as a null QString.
QVariant ComoNoArquivo(const QVariant& v)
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

} // namespace

void Banco::PercorreInteiros(const QString& sql, const QVariantList& valores, const std::function<void(qint64)>& cada)
{
    if (NoServidor()) {
        PercorreServidor(sql, valores, [&cada](QSqlQuery& q) {
            cada(LeInteiro(q.value(0)));
            return true;
        });
        return;
    }
    Percorre(sql, valores, Uso::Leitura, [&cada](sqlite3_stmt* c) {
        cada(sqlite3_column_int64(c, 0));
        return true;
    });
}

void Banco::PercorreTextos(const QString& sql, const QVariantList& valores,
                           const std::function<bool(qint64, const QString&)>& cada)
{
    if (NoServidor()) {
        PercorreServidor(sql, valores, [&cada](QSqlQuery& q) {
            return cada(LeInteiro(q.value(0)), q.value(1).isNull() ? QString() : q.value(1).toString());
        });
        return;
    }
    Percorre(sql, valores, Uso::Leitura, [&cada](sqlite3_stmt* c) {
        const auto* dados = reinterpret_cast<const char*>(sqlite3_column_text(c, 1));
        return cada(sqlite3_column_int64(c, 0), dados ? QString::fromUtf8(dados, sqlite3_column_bytes(c, 1)) : QString());
    });
}

void Banco::PercorreLinhas(const QString& sql, const QVariantList& valores,
                           const std::function<bool(QVector<QVariant>&)>& cada)
{
    QVector<QVariant> linha;
    if (NoServidor()) {
        PercorreServidor(sql, valores, [&](QSqlQuery& q) {
            const int n = q.record().count();
            linha.resize(n);
            for (int i = 0; i < n; ++i)
                linha[i] = ComoNoArquivo(q.value(i));
            return cada(linha);
        });
        return;
    }
    Percorre(sql, valores, Uso::Leitura, [&](sqlite3_stmt* c) {
        const int n = sqlite3_column_count(c);
        linha.resize(n);
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(c, i)) {
            case SQLITE_INTEGER:
                linha[i] = QVariant(qlonglong(sqlite3_column_int64(c, i)));
                break;
            case SQLITE_FLOAT:
                linha[i] = QVariant(sqlite3_column_double(c, i));
                break;
            case SQLITE_BLOB:
                linha[i] = QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(c, i)),
                                               sqlite3_column_bytes(c, i)));
                break;
            case SQLITE_NULL:
                linha[i] = QVariant(QMetaType::fromType<QString>());
                break;
            default: {
                const auto* dados = reinterpret_cast<const char*>(sqlite3_column_text(c, i));
                linha[i] = QVariant(QString::fromUtf8(dados, sqlite3_column_bytes(c, i)));
            }
            }
        }
        return cada(linha);
    });
}

void Banco::PercorreCelulas(const QString& sql, const QVariantList& valores,
                            const std::function<bool(const Celula*, int)>& cada)
{
    QVector<Celula> celulas;
    if (NoServidor()) {
        // The driver gives value objects: kept for the row's call, each
        // handed over as the file's reader would give it.
        QVector<QVariant> linha;
        QVector<QString> textos;
        PercorreServidor(sql, valores, [&](QSqlQuery& q) {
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
        return;
    }
    Percorre(sql, valores, Uso::Leitura, [&](sqlite3_stmt* c) {
        const int n = sqlite3_column_count(c);
        celulas.resize(n);
        for (int i = 0; i < n; ++i) {
            Celula& d = celulas[i];
            switch (sqlite3_column_type(c, i)) {
            case SQLITE_INTEGER:
                d.tipo = Celula::Inteiro;
                d.inteiro = sqlite3_column_int64(c, i);
                break;
            case SQLITE_FLOAT:
                d.tipo = Celula::Real;
                d.real = sqlite3_column_double(c, i);
                break;
            case SQLITE_BLOB:
                d.tipo = Celula::Bytes;
                d.dados = sqlite3_column_blob(c, i);
                d.tamanho = sqlite3_column_bytes(c, i);
                break;
            case SQLITE_NULL:
                d.tipo = Celula::Nulo;
                break;
            default:
                d.tipo = Celula::Utf8;
                d.dados = sqlite3_column_text(c, i);
                d.tamanho = sqlite3_column_bytes(c, i);
            }
        }
        return cada(celulas.constData(), n);
    });
}

qint64 Banco::Inteiro(const QString& sql, const QVariantList& valores, qint64 seNada)
{
    qint64 r = seNada;
    if (NoServidor()) {
        PercorreServidor(sql, valores, [&r](QSqlQuery& q) {
            r = LeInteiro(q.value(0));
            return false;
        });
        return r;
    }
    Percorre(sql, valores, Uso::Leitura, [&r](sqlite3_stmt* c) {
        r = sqlite3_column_int64(c, 0);
        return false;
    });
    return r;
}

QVariant Banco::Valor(const QString& sql, const QVariantList& valores)
{
    QSqlQuery q = Executa(sql, valores);
    if (!q.next())
        return QVariant();
    // The server's driver may give a whole number as unsigned or short: a
    // value reads as the file's reader gives it.
    return NoServidor() && !q.value(0).isNull() ? ComoNoArquivo(q.value(0)) : q.value(0);
}

bool Banco::Existe(const QString& sql, const QVariantList& valores)
{
    QSqlQuery q = Executa(sql, valores);
    return q.next();
}

int Banco::Altera(const QString& sql, const QVariantList& valores)
{
    return Grava(sql, valores).numRowsAffected();
}

namespace {

// A value bound to a kept statement as Executa's driver binds it: texts with
// invalid Unicode replaced (a null text as Null), yes/no and whole numbers as
// integers, reals as reals, anything else (a date) as its text.
QVariantList ValoresGuardados(const QVariantList& valores)
{
    QVariantList r;
    r.reserve(valores.size());
    for (const QVariant& v : valores) {
        if (!v.isValid() || v.isNull()) {
            r << QVariant();
            continue;
        }
        if (EhNumeroInteiro(v)) {
            r << QVariant(v.toLongLong());
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::QString: {
            // A null text is Null, as the driver binds it.
            const QString texto = v.toString();
            r << (texto.isNull() ? QVariant() : QVariant(LimpaUnicode(texto)));
            break;
        }
        case QMetaType::Double:
        case QMetaType::Float: r << QVariant(v.toDouble()); break;
        case QMetaType::Bool: r << QVariant(v.toLongLong()); break;
        default: r << QVariant(v.toString());
        }
    }
    return r;
}

} // namespace

int Banco::Escreve(const QString& sql, const QVariantList& valores)
{
    if (NoServidor()) {
        int n = 0;
        ComandosServidor::Escreve(*this, sql, valores, [&n](QSqlQuery& q) { n = q.numRowsAffected(); });
        return n;
    }
    Percorre(sql, ValoresGuardados(valores), Uso::Escrita, [](sqlite3_stmt*) { return true; });
    sqlite3* raw = ConexaoDoArquivo(db_);
    return raw ? sqlite3_changes(raw) : 0;
}

qint64 Banco::Insere(const QString& sql, const QVariantList& valores)
{
    if (NoServidor()) {
        qint64 chave = 0;
        ComandosServidor::Escreve(*this, sql, valores, [&chave](QSqlQuery& q) { chave = Inserido(q); });
        return chave;
    }
    std::optional<qint64> chave;
    Percorre(sql, ValoresGuardados(valores), Uso::Escrita, [&chave](sqlite3_stmt* c) {
        if (!chave)
            chave = sqlite3_column_int64(c, 0);
        return true;
    });
    // Neither engine tells the key of a statement without "RETURNING
    // rowid" alike (the file's last insert, the server's nothing).
    if (!chave)
        throw SemChave();
    return *chave;
}

bool Banco::TabelaExiste(const QString& tabela)
{
    if (NoServidor())
        return Existe(QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema = 'public' "
                                     "AND table_name = lower(?)"),
                      {tabela});
    return Existe(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"), {tabela});
}

QStringList Banco::Colunas(const QString& tabela)
{
    QStringList r;
    // The server's own catalog, in its own dialect.
    QSqlQuery q = NoServidor() ? Executa(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE "
                                                        "table_schema = 'public' AND table_name = lower(?) "
                                                        "AND column_name <> 'rowid' ORDER BY ordinal_position"),
                                         {tabela})
                               : Executa(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {tabela});
    while (q.next())
        r << q.value(0).toString();
    return r;
}

namespace {

// The words either engine keeps for itself (the server's reserved ones and
// SQLite's keywords): a name that is one is read as a name only in quotes.
const QSet<QString>& PalavrasReservadas()
{
    static const QSet<QString> palavras = [] {
        QSet<QString> r;
        for (const char* p :
             {// The server's reserved words (and those reserved for types and functions).
              "all", "analyse", "analyze", "and", "any", "array", "as", "asc", "asymmetric", "authorization", "binary",
              "both", "case", "cast", "check", "collate", "collation", "column", "concurrently", "constraint", "create",
              "cross", "current_catalog", "current_date", "current_role", "current_schema", "current_time",
              "current_timestamp", "current_user", "default", "deferrable", "desc", "distinct", "do", "else", "end",
              "except", "false", "fetch", "for", "foreign", "freeze", "from", "full", "grant", "group", "having",
              "ilike", "in", "initially", "inner", "intersect", "into", "is", "isnull", "join", "lateral", "leading",
              "left", "like", "limit", "localtime", "localtimestamp", "natural", "not", "notnull", "null", "offset",
              "on", "only", "or", "order", "outer", "overlaps", "placing", "primary", "references", "returning",
              "right", "select", "session_user", "similar", "some", "symmetric", "table", "tablesample", "then", "to",
              "trailing", "true", "union", "unique", "user", "using", "variadic", "verbose", "when", "where", "window",
              "with",
              // SQLite's keywords.
              "abort", "action", "add", "after", "alter", "always", "attach", "autoincrement", "before", "begin",
              "between", "by", "cascade", "commit", "conflict", "current", "database", "deferred", "delete", "detach",
              "each", "escape", "exclude", "exclusive", "exists", "explain", "fail", "filter", "first", "following",
              "generated", "glob", "groups", "if", "ignore", "immediate", "index", "indexed", "insert", "instead", "key",
              "last", "match", "materialized", "no", "nothing", "nulls", "of", "others", "over", "partition", "plan",
              "pragma", "preceding", "query", "raise", "range", "recursive", "regexp", "reindex", "release", "rename",
              "replace", "restrict", "rollback", "row", "rows", "savepoint", "set", "temp", "temporary", "ties",
              "transaction", "trigger", "unbounded", "update", "vacuum", "values", "view", "virtual", "without"})
            r.insert(QString::fromLatin1(p));
        return r;
    }();
    return palavras;
}

} // namespace

QString Banco::Nome(const QString& identificador)
{
    static const QRegularExpression valido(QStringLiteral("^[\\p{L}_][\\p{L}\\p{N}_]*$"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    if (!valido.match(identificador).hasMatch())
        throw ErroBanco(QStringLiteral("Nome inválido no banco de dados: %1").arg(identificador));
    // The server folds a plain name to small letters, and holds every name
    // so: a quoted one is written in small letters too.
    bool simples = true;
    for (QChar c : identificador)
        simples = simples && c.unicode() < 128;
    if (simples && !PalavrasReservadas().contains(identificador.toLower()))
        return identificador;
    return QLatin1Char('"') + identificador.toLower() + QLatin1Char('"');
}

// ---------------------------------------------------------------------------

Transacao::Transacao(Banco& banco, Tipo tipo) : banco_(banco), tipo_(tipo)
{
    if (banco_.transacoes_ > 0)
        throw ErroBanco(QStringLiteral("Transação já aberta nesta conexão."));
    banco_.Reconecta(); // a connection lost since the last statement: its first statement opens it again
    if (banco_.NoServidor()) {
        // The file's write lock is one lock of the whole database: on the
        // server every write transaction (and every write outside one) takes
        // the same lock, so numbering and read-then-write hold as there. A
        // reading transaction sees one state of the data throughout.
        if (tipo == Escrita) {
            banco_.BeginEscritaServidor();
        } else {
            banco_.ExecutaDireto(DialetoDaConexao(banco_).InicioLeitura(), {});
        }
    } else {
        const Dialeto& d = DialetoDaConexao(banco_);
        for (const QString& sql : tipo == Escrita ? d.InicioEscrita() : QStringList{d.InicioLeitura()})
            banco_.ExecutaArquivo(sql, {}, Banco::Uso::Escrita);
    }
    ativa_ = true;
    ++banco_.transacoes_;
}

Transacao::~Transacao()
{
    if (ativa_) {
        try {
            Desfaz();
        } catch (...) {
        }
    }
}

void Transacao::Confirma()
{
    if (!ativa_)
        throw ErroBanco(QStringLiteral("Transação não está aberta."));
    if (banco_.NoServidor()) {
        if (tipo_ == Escrita)
            banco_.ConfirmaServidor();
        else
            banco_.ExecutaDireto(QStringLiteral("COMMIT"), {});
    } else {
        try {
            banco_.ExecutaArquivo(QStringLiteral("COMMIT"), {}, Banco::Uso::Escrita);
        } catch (const ErroBanco& e) {
            // The engine undid the transaction by itself (an I/O error, a
            // full disk): nothing of it was written.
            if ((e.Numero() & 0xFF) == SQLITE_ERROR)
                throw ErroBanco(QStringLiteral("A gravação não foi concluída: o banco de dados desfez a operação e "
                                               "nada foi gravado. Tente de novo."),
                                e.Numero());
            throw;
        }
    }
    ativa_ = false;
    --banco_.transacoes_;
}

void Transacao::Desfaz()
{
    if (!ativa_)
        return;
    ativa_ = false;
    --banco_.transacoes_;
    banco_.DesfazTransacao();
}

qint64 LeInteiro(const QVariant& valor)
{
    constexpr qint64 maior = std::numeric_limits<qint64>::max();
    constexpr qint64 menor = std::numeric_limits<qint64>::min();
    if (!valor.isValid() || valor.isNull())
        return 0;
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
        return valor.toLongLong();
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar: {
        const qulonglong v = valor.toULongLong();
        return v > qulonglong(maior) ? maior : qint64(v);
    }
    case QMetaType::Bool:
        return valor.toBool() ? 1 : 0;
    case QMetaType::Double:
    case QMetaType::Float: {
        // As SQLite cuts a real: toward zero, the ends of the range beyond it.
        const double d = valor.toDouble();
        if (std::isnan(d))
            return 0;
        if (d <= -9223372036854775808.0)
            return menor;
        if (d >= 9223372036854775808.0)
            return maior;
        return qint64(d);
    }
    default:
        break;
    }
    // A text (a server's numeric comes as one too): the whole number at its
    // start, as SQLite's own reading of a text.
    const QString t = valor.toString();
    qsizetype i = 0;
    while (i < t.size() && (t.at(i) == QLatin1Char(' ') || (t.at(i).unicode() >= 9 && t.at(i).unicode() <= 13)))
        ++i;
    bool negativo = false;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+'))) {
        negativo = t.at(i) == QLatin1Char('-');
        ++i;
    }
    // Summed as a negative number, whose range reaches the smallest one.
    qint64 v = 0;
    bool cheio = false;
    for (; i < t.size() && t.at(i) >= QLatin1Char('0') && t.at(i) <= QLatin1Char('9'); ++i) {
        const int d = t.at(i).unicode() - '0';
        if (cheio || v < (menor + d) / 10) {
            cheio = true;
            continue;
        }
        v = v * 10 - d;
    }
    if (cheio)
        return negativo ? menor : maior;
    if (negativo)
        return v;
    return v == menor ? maior : -v;
}

bool BancoComUsuarios(Banco& banco)
{
    try {
        return banco.TabelaExiste(QStringLiteral("Usuario")) && banco.Existe(QStringLiteral("SELECT 1 FROM Usuario LIMIT 1"));
    } catch (const ErroBanco&) {
        return false;
    }
}

QString NumeroDoCodigo(const QString& coluna)
{
    Banco::Nome(coluna); // refuses anything but a plain name
    return QStringLiteral("CAST([%1] AS INTEGER)").arg(coluna);
}

QString NumeroDoCodigo(const Dialeto& dialeto, const QString& coluna)
{
    return dialeto.Inteiro(Banco::Nome(coluna));
}

std::optional<qint64> MaiorCodigo(Banco& banco, const QString& tabela, const QString& coluna)
{
    const QVariant v = banco.Valor(QStringLiteral("SELECT MAX(%1) FROM %2")
                                       .arg(NumeroDoCodigo(DialetoDaConexao(banco), coluna), Banco::Nome(tabela)));
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

bool CodigoEmUso(Banco& banco, const QString& tabela, const QString& coluna, qint64 numero)
{
    return banco.Existe(QStringLiteral("SELECT 1 FROM %2 WHERE %1 = ? LIMIT 1")
                            .arg(NumeroDoCodigo(DialetoDaConexao(banco), coluna), Banco::Nome(tabela)),
                        {numero});
}

qint64 ProximoCodigo(Transacao& t, const QString& tabela, const QString& coluna)
{
    if (!t.Escrevendo())
        throw ErroBanco(QStringLiteral("Novo código fora de uma transação de escrita."));
    const qint64 maior = MaiorCodigo(t.banco(), tabela, coluna).value_or(0);
    if (maior >= std::numeric_limits<qint64>::max())
        throw ErroBanco(QStringLiteral("Não há mais números livres para um novo registro."));
    return qMax<qint64>(maior, 0) + 1;
}

QString EscapaLike(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            r += QLatin1Char('\\');
        r += c;
    }
    return r;
}

QString ContemPadrao(const QString& texto)
{
    return QLatin1Char('%') + EscapaLike(texto) + QLatin1Char('%');
}

QString ComecaPadrao(const QString& texto)
{
    return EscapaLike(texto) + QLatin1Char('%');
}

bool TemLetra(const QString& texto)
{
    for (QChar c : texto)
        if (c.isLetter())
            return true;
    return false;
}

} // namespace nucleo
