#include "nucleo/ConexaoArquivo.h"
#include "nucleo/TextosConexao.h"
#include "nucleo/ArquivoBanco.h"

#include "nucleo/CacheBanco.h"
#include "nucleo/Confere.h"
#include "nucleo/Dialeto.h"
#include "nucleo/EstacoesBanco.h"
#include "nucleo/FuncoesBanco.h"
#include "nucleo/SistemaArquivos.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>
#include <QUrl>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

// The file's own connection under the driver (null when closed).
sqlite3* ConexaoDoArquivo(const QSqlDatabase& db)
{
    if (!db.isValid() || !db.driver())
        return nullptr;
    const QVariant h = db.driver()->handle();
    return h.isValid() ? *static_cast<sqlite3* const*>(h.data()) : nullptr;
}

// Writing refused to this process's connections to the file, and a count
// that grows with every change of it (each connection applies the change
// at its next statement).
QMutex recusaTrava;
QString recusaMotivo;
QAtomicInteger<int> recusaVersao = 0;

// The page cache of the file's connections, in megabytes.
QAtomicInteger<int> cacheMegabytes = CacheBancoPadrao;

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

// Files found damaged by a fresh connection, with their size and time then:
// while they stay so, a damaged page is not checked again.
QMutex danificadosTrava;
QHash<QString, QPair<qint64, qint64>> danificados;

QPair<qint64, qint64> Marca(const QString& caminho)
{
    const QFileInfo info(caminho);
    return {info.size(), info.lastModified().toMSecsSinceEpoch()};
}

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

void DefineCacheBanco(int megabytes)
{
    cacheMegabytes = megabytes > 0 ? megabytes : CacheBancoPadrao;
}

int CacheBanco()
{
    return cacheMegabytes.loadRelaxed();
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

namespace {

void Finaliza(sqlite3_stmt* c)
{
    sqlite3_finalize(c);
}

// A kept statement readied for its next use: no read lock stays, no value.
void Reinicia(sqlite3_stmt* c)
{
    sqlite3_reset(c);
    sqlite3_clear_bindings(c);
}

} // namespace

// A row of a statement being stepped, read from the engine directly.
class ConexaoArquivo::Linha final : public LinhaMotor {
public:
    explicit Linha(sqlite3_stmt* c) : c_(c) {}
    int Colunas() override { return sqlite3_column_count(c_); }
    qint64 Inteiro(int i) override { return sqlite3_column_int64(c_, i); }
    QString Texto(int i) override
    {
        const auto* dados = reinterpret_cast<const char*>(sqlite3_column_text(c_, i));
        return dados ? QString::fromUtf8(dados, sqlite3_column_bytes(c_, i)) : QString();
    }
    QVariant Valor(int i) override
    {
        switch (sqlite3_column_type(c_, i)) {
        case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(c_, i)));
        case SQLITE_FLOAT: return QVariant(sqlite3_column_double(c_, i));
        case SQLITE_BLOB:
            return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(c_, i)), sqlite3_column_bytes(c_, i)));
        case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
        default: {
            const auto* dados = reinterpret_cast<const char*>(sqlite3_column_text(c_, i));
            return QVariant(QString::fromUtf8(dados, sqlite3_column_bytes(c_, i)));
        }
        }
    }
    void Celula(int i, Banco::Celula& d) override
    {
        using C = Banco::Celula;
        switch (sqlite3_column_type(c_, i)) {
        case SQLITE_INTEGER:
            d.tipo = C::Inteiro;
            d.inteiro = sqlite3_column_int64(c_, i);
            break;
        case SQLITE_FLOAT:
            d.tipo = C::Real;
            d.real = sqlite3_column_double(c_, i);
            break;
        case SQLITE_BLOB:
            d.tipo = C::Bytes;
            d.dados = sqlite3_column_blob(c_, i);
            d.tamanho = sqlite3_column_bytes(c_, i);
            break;
        case SQLITE_NULL: d.tipo = C::Nulo; break;
        default:
            d.tipo = C::Utf8;
            d.dados = sqlite3_column_text(c_, i);
            d.tamanho = sqlite3_column_bytes(c_, i);
        }
    }

private:
    sqlite3_stmt* c_;
};

ConexaoArquivo::ConexaoArquivo(const EstadoArquivo& estado) : estado_(estado) {}

// Every kept statement finalized before the connection closes.
ConexaoArquivo::~ConexaoArquivo()
{
    SoltaComandos();
}

std::unique_ptr<ConexaoMotor> ConexaoArquivo::Nova() const
{
    EstadoArquivo e = estado_;
    if (e.modo == AberturaArquivo::Novo)
        e.modo = AberturaArquivo::Existente;
    return std::make_unique<ConexaoArquivo>(e);
}

ErroBanco ConexaoArquivo::ErroReabertura(const QString&) const
{
    // Another file put in the database's place: told for what it is.
    if (const QString naoBanco = TextoNaoEBanco(estado_.caminho); !naoBanco.isEmpty())
        return ErroBanco(naoBanco, SQLITE_NOTADB);
    return ErroBanco(TextoArquivoInacessivel(), SQLITE_CANTOPEN);
}

void ConexaoArquivo::SoltaComandos()
{
    comandos_.reset();
}

sqlite3* ConexaoArquivo::Bruta() const
{
    return ConexaoDoArquivo(Db());
}

bool ConexaoArquivo::Liga()
{
    const QFileInfo info(estado_.caminho);
    // A file that is there (or behind a folder closed to this user) but
    // this user may not read is told as such, never as a database missing
    // (whose way out is a restore).
    if (estado_.modo != AberturaArquivo::Novo && ArquivoSemPermissao(estado_.caminho)) {
        const QString fora = TextoForaDoGrupo(estado_.caminho);
        DefineErro(QStringLiteral("Este usuário do computador não tem permissão para abrir o banco de dados %1. ")
                       .arg(QDir::toNativeSeparators(info.absoluteFilePath()))
                   + (!fora.isEmpty() ? fora
                                      : QStringLiteral("Peça a quem administra a pasta que dê a este usuário "
                                                       "permissão de leitura e escrita no arquivo.")));
        return false;
    }
    if (estado_.modo != AberturaArquivo::Novo && (!info.exists() || !info.isFile() || !info.isReadable())) {
        DefineErro(QStringLiteral("Banco de dados não encontrado."));
        return false;
    }
    // A file of another kind under the database's name is told for what it
    // is, not taken for a damaged page or a share gone.
    if (estado_.modo != AberturaArquivo::Novo) {
        if (const QString naoBanco = TextoNaoEBanco(estado_.caminho); !naoBanco.isEmpty()) {
            DefineErro(naoBanco);
            return false;
        }
    }
    // Where the file lies: a failure on a network share may be the share
    // gone. Read once per opening, from the mount table (no access to the
    // share itself).
    rede_ = estado_.modo != AberturaArquivo::Novo && !estado_.conferindo
            && LocalDaPasta(info.absolutePath()).classe != ClasseArquivo::Local;
    QSqlDatabase& db = Sql();
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Nome());
    // A URI with mode=rw (or ro) never creates a missing file, even if it
    // vanished between the check above and the open.
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    url.setQuery(estado_.modo == AberturaArquivo::Novo       ? QStringLiteral("mode=rwc")
                 : estado_.modo == AberturaArquivo::SoLeitura ? QStringLiteral("mode=ro")
                                                              : QStringLiteral("mode=rw"));
    db.setDatabaseName(url.toString(QUrl::FullyEncoded));
    db.setConnectOptions(estado_.SoLeitura()
                             ? QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=8000")
                             : QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=8000"));
    if (!db.open()) {
        DefineErro(QStringLiteral("Não foi possível abrir o banco de dados."));
        return false;
    }
    try {
        configurando_ = true;
        Configura();
        configurando_ = false;
    } catch (const ErroBanco& e) {
        configurando_ = false;
        const int base = e.Numero() & 0xFF;
        DefineErro(base == SQLITE_NOTADB || base == SQLITE_CORRUPT || base == 0
                       ? QStringLiteral("O arquivo não é um banco de dados válido.")
                       : e.Texto());
        return false;
    }
    recusaVersao_ = -1;
    recusaAplicada_.clear();
    AntesDoComando();
    return true;
}

bool ConexaoArquivo::AjustaSoLeitura(bool ligado)
{
    sqlite3* raw = Bruta();
    return raw
           && sqlite3_exec(raw, ligado ? "PRAGMA query_only = 1" : "PRAGMA query_only = 0", nullptr, nullptr, nullptr)
                  == SQLITE_OK;
}

void ConexaoArquivo::AntesDoComando()
{
    // A reading transaction keeps query_only on until it ends.
    if (configurando_ || estado_.conferindo || estado_.SoLeitura() || Lendo() || !Db().isValid() || !Db().isOpen())
        return;
    const int versao = recusaVersao.loadAcquire();
    if (versao == recusaVersao_)
        return;
    const QString motivo = EscritaRecusada();
    // A connection that may not write: every write fails read-only, and
    // Falha says why.
    if (!AjustaSoLeitura(!motivo.isEmpty()))
        return; // tried again at the next statement
    recusaAplicada_ = motivo;
    recusaVersao_ = versao;
}

void ConexaoArquivo::Configura()
{
    sqlite3* raw = Bruta();
    if (!raw || !RegistraFuncoesBanco(raw) || !RegistraCargaInteira(raw, &carga))
        throw ErroBanco(QStringLiteral("Funções do banco não registradas."));
    sqlite3_busy_handler(raw, EsperaOcupado, nullptr);
    Proprio(QStringLiteral("PRAGMA foreign_keys = OFF"), {});
    // Rollback journal: safe on a shared network folder, where WAL is not.
    // (A file only read keeps the journal it has.)
    if (!estado_.SoLeitura())
        Proprio(QStringLiteral("PRAGMA journal_mode = DELETE"), {});
    // A page cache sized for a shop's searches (the engine's own default is
    // 2 MB); no memory-mapping, unsafe on a network share.
    Proprio(QStringLiteral("PRAGMA cache_size = %1").arg(-qint64(CacheBanco()) * 1024), {});
    Proprio(QStringLiteral("PRAGMA mmap_size = 0"), {});
    // Reading the schema proves the file is a database.
    Proprio(QStringLiteral("SELECT count(*) FROM sqlite_master"), {});
}

bool ConexaoArquivo::Ocupado() const
{
    return comandos_ && comandos_->Ocupado();
}

bool ConexaoArquivo::ArquivoMudou()
{
    sqlite3* raw = Bruta();
    int mudou = 0;
    if (raw && sqlite3_file_control(raw, "main", SQLITE_FCNTL_HAS_MOVED, &mudou) == SQLITE_OK && mudou)
        return true;
    // The folder or the file gone from its path.
    struct stat agora {};
    return ::stat(QFile::encodeName(estado_.caminho).constData(), &agora) != 0;
}

std::optional<bool> ConexaoArquivo::ArquivoIntegro()
{
    const QString& caminho = estado_.caminho;
    {
        QMutexLocker trava(&danificadosTrava);
        const auto i = danificados.constFind(caminho);
        if (i != danificados.constEnd() && *i == Marca(caminho))
            return false;
    }
    EstadoArquivo estado;
    estado.caminho = caminho;
    estado.modo = AberturaArquivo::SoLeitura;
    estado.conferindo = true;
    ConexaoArquivo nova(estado);
    if (!nova.Conecta())
        return std::nullopt;
    QString resultado;
    try {
        QSqlQuery q = nova.Executa(QStringLiteral("PRAGMA quick_check"), {}, UsoComando::Leitura);
        resultado = q.next() ? q.value(0).toString() : QString();
    } catch (const ErroBanco& e) {
        if ((e.Numero() & 0xFF) != SQLITE_CORRUPT && (e.Numero() & 0xFF) != SQLITE_NOTADB)
            return std::nullopt; // busy, gone again: not known
        resultado = e.Texto();
    }
    const bool integro = resultado == QLatin1String("ok");
    if (!integro) {
        QMutexLocker trava(&danificadosTrava);
        danificados.insert(caminho, Marca(caminho));
    }
    return integro;
}

ErroBanco ConexaoArquivo::Falha(int numeroDado, const QString& textoMotor)
{
    int numero = numeroDado;
    // The engine's own code, extended when the driver gave its primary one.
    if (sqlite3* raw = Bruta()) {
        const int estendido = sqlite3_extended_errcode(raw);
        if ((estendido & 0xFF) == (numero & 0xFF))
            numero = estendido;
    }
    const int base = numero & 0xFF;
    if (estado_.conferindo)
        return ErroBanco(DescricaoErroBanco(numero, textoMotor), numero);
    // A write inside a reading transaction (query_only), as the server
    // refuses it.
    if (base == SQLITE_READONLY && Lendo())
        return ErroEscritaNaLeitura();
    // This machine may not write there (EscritaRecusada): why.
    if (base == SQLITE_READONLY && !recusaAplicada_.isEmpty())
        return ErroBanco(recusaAplicada_, numero);
    // Held by another program of this same computer (the kernel's table of
    // locks shows it): named, not taken for another computer.
    if (base == SQLITE_BUSY)
        if (const std::optional<TravaLocal> trava = TravaNesteComputador(estado_.caminho))
            return ErroBanco(TextoOcupadoNesteComputador(trava->programa, trava->processo), numero);
    const bool arquivo = base == SQLITE_IOERR || base == SQLITE_CANTOPEN || base == SQLITE_READONLY
                         || base == SQLITE_CORRUPT || base == SQLITE_NOTADB;
    if (!arquivo)
        return ErroBanco(DescricaoErroBanco(numero, textoMotor), numero);
    // The file opened is no longer at its path (its folder moved, its share
    // gone and the mount point empty), or a network share failed to read or
    // write: the share left the network. Opened again by the next statement.
    if (ArquivoMudou() || (rede_ && (base == SQLITE_IOERR || base == SQLITE_CANTOPEN))) {
        MarcaPerdida();
        // Another file put in its place, not the share gone.
        if (const QString naoBanco = TextoNaoEBanco(estado_.caminho); !naoBanco.isEmpty())
            return ErroBanco(naoBanco, SQLITE_NOTADB);
        return ErroBanco(TextoArquivoInacessivel(), SQLITE_CANTOPEN);
    }
    if (base == SQLITE_CORRUPT || base == SQLITE_NOTADB) {
        // Another file put in the database's place while it was open.
        if (const QString naoBanco = TextoNaoEBanco(estado_.caminho); !naoBanco.isEmpty()) {
            MarcaPerdida();
            return ErroBanco(naoBanco, SQLITE_NOTADB);
        }
        // A damaged page on a connection opened before the file was lost
        // and back (a share that reconnected) is this connection's, not the
        // file's: a fresh connection checks the file before it is called
        // damaged.
        const std::optional<bool> integro = ArquivoIntegro();
        if (integro == false)
            return ErroBanco(DescricaoErroBanco(numero, textoMotor), numero);
        MarcaPerdida();
        if (integro == true)
            return ErroBanco(QStringLiteral("A leitura do banco de dados falhou nesta conexão (a pasta compartilhada "
                                            "saiu da rede e voltou?), mas o arquivo está íntegro. Tente de novo."),
                             SQLITE_IOERR);
        return ErroBanco(TextoArquivoInacessivel(), SQLITE_CANTOPEN);
    }
    // Opened again by the next statement: an I/O error or a file that could
    // not be opened may be gone by then.
    MarcaPerdida();
    return ErroBanco(DescricaoErroBanco(numero, textoMotor), numero);
}

bool ConexaoArquivo::ForaDaConferencia(const QString& sql)
{
    sqlite3* raw = Bruta();
    if (!raw)
        return false;
    const QByteArray texto = sql.toUtf8();
    sqlite3_stmt* comando = nullptr;
    if (sqlite3_prepare_v2(raw, texto.constData(), int(texto.size()), &comando, nullptr) != SQLITE_OK || !comando) {
        sqlite3_finalize(comando);
        return false; // the statement's own run says why
    }
    const bool le = sqlite3_stmt_readonly(comando) != 0;
    sqlite3_finalize(comando);
    return le;
}

QSqlQuery ConexaoArquivo::Proprio(const QString& sql, const QVariantList& valores)
{
    QSqlQuery q(Db());
    q.setForwardOnly(true);
    if (!ExecutaComValores(q, sql, valores))
        throw Falha(NumeroErro(q.lastError()), q.lastError().databaseText());
    return q;
}

QSqlQuery ConexaoArquivo::Executa(const QString& sql, const QVariantList& valores, UsoComando uso)
{
    QSqlQuery q(Db());
    q.setForwardOnly(true);
    const auto falha = [this, &q] { return Falha(NumeroErro(q.lastError()), q.lastError().databaseText()); };
    if (!q.prepare(sql))
        throw falha();
    // A read that would write is refused before it runs: the engine, not
    // the statement's text, says what it does.
    if (uso == UsoComando::Leitura) {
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

void ConexaoArquivo::Passa(const QString& sql, const QVariantList& valores, UsoComando uso,
                           const std::function<bool(sqlite3_stmt*)>& cada)
{
    sqlite3* raw = Bruta();
    if (!raw)
        throw ErroDesconectado();
    const auto falha = [this, raw] {
        return Falha(sqlite3_extended_errcode(raw), QString::fromUtf8(sqlite3_errmsg(raw)));
    };
    if (!comandos_)
        comandos_ = std::make_unique<ComandosGuardados<sqlite3_stmt>>(Finaliza, Reinicia);
    sqlite3_stmt* comando = comandos_->Livre(sql);
    bool fica = comando != nullptr;
    if (!comando) {
        const QByteArray texto = sql.toUtf8();
        if (sqlite3_prepare_v3(raw, texto.constData(), int(texto.size()), SQLITE_PREPARE_PERSISTENT, &comando,
                               nullptr)
            != SQLITE_OK) {
            sqlite3_finalize(comando);
            throw falha();
        }
        fica = comandos_->Guarda(sql, comando);
    }
    // A read that would write is refused before it runs: the engine, not
    // the statement's text, says what it does.
    if (uso == UsoComando::Leitura && !sqlite3_stmt_readonly(comando)) {
        if (!fica)
            sqlite3_finalize(comando);
        throw ErroLeituraQueEscreve();
    }
    const auto uso_ = comandos_->Usa(comando, fica);
    for (int i = 0; i < valores.size(); ++i) {
        const QVariant& v = valores.at(i);
        int r;
        if (!v.isValid() || v.isNull()) {
            r = sqlite3_bind_null(comando, i + 1);
        } else if (v.typeId() == QMetaType::QString) {
            const QByteArray t = v.toString().toUtf8();
            r = sqlite3_bind_text(comando, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
            r = sqlite3_bind_double(comando, i + 1, v.toDouble());
        } else if (EhNumeroInteiro(v) || v.typeId() == QMetaType::Bool) {
            r = sqlite3_bind_int64(comando, i + 1, v.toLongLong());
        } else {
            // Anything else (a date) as its text, as Executa's driver binds it.
            const QByteArray t = v.toString().toUtf8();
            r = sqlite3_bind_text(comando, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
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

void ConexaoArquivo::Percorre(const QString& sql, const QVariantList& valores,
                              const std::function<bool(LinhaMotor&)>& cada)
{
    Passa(sql, valores, UsoComando::Leitura, [&cada](sqlite3_stmt* c) {
        Linha l(c);
        return cada(l);
    });
}

int ConexaoArquivo::GravaGuardado(const QString& sql, const QVariantList& valores,
                                  const std::function<void(LinhaMotor&)>& cada)
{
    Passa(sql, ValoresGuardados(valores), UsoComando::Escrita, [&cada](sqlite3_stmt* c) {
        Linha l(c);
        cada(l);
        return true;
    });
    sqlite3* raw = Bruta();
    return raw ? sqlite3_changes(raw) : 0;
}

void ConexaoArquivo::ComecaNoMotor(bool escrita)
{
    const Dialeto& d = DialetoDoMotor();
    for (const QString& sql : escrita ? d.InicioEscrita() : QStringList{d.InicioLeitura()})
        Executa(sql, {}, UsoComando::Escrita);
    // With the write lock held the header read is the last writer's: a
    // structure a newer program made since this one started refuses the
    // save here, before it writes (a statement kept prepared, read from
    // the engine's cache).
    if (escrita && ConfereEstrutura()) {
        try {
            ConfereEstrutura(Inteiro(EstruturaGravada(), {}, 0));
        } catch (...) {
            try {
                DesfazNoMotor();
            } catch (...) {
            }
            throw;
        }
    }
    // A reading transaction only reads, as on the server: the engine
    // refuses a write until it ends.
    if (!escrita && !AjustaSoLeitura(true)) {
        try {
            DesfazNoMotor();
        } catch (...) {
        }
        throw ErroBanco(DescricaoErroBanco(SQLITE_BUSY), SQLITE_BUSY);
    }
}

void ConexaoArquivo::ConfirmaNoMotor(bool escrita)
{
    try {
        Executa(QStringLiteral("COMMIT"), {}, UsoComando::Escrita);
    } catch (const ErroBanco& e) {
        // The engine undid the transaction by itself (an I/O error, a full
        // disk): nothing of it was written.
        if ((e.Numero() & 0xFF) == SQLITE_ERROR)
            throw ErroBanco(QStringLiteral("A gravação não foi concluída: o banco de dados desfez a operação e "
                                           "nada foi gravado. Tente de novo."),
                            e.Numero());
        throw;
    }
    if (!escrita)
        AjustaSoLeitura(!recusaAplicada_.isEmpty());
}

void ConexaoArquivo::DesfazNoMotor()
{
    if (!Db().isValid() || !Db().isOpen())
        return;
    QSqlQuery q(Db());
    const bool ok = q.exec(QStringLiteral("ROLLBACK"));
    if (Lendo())
        AjustaSoLeitura(!recusaAplicada_.isEmpty());
    if (!ok)
        throw Falha(NumeroErro(q.lastError()), q.lastError().databaseText());
}

bool ConexaoArquivo::TransacaoNoMotor() const
{
    sqlite3* raw = Bruta();
    return raw && !sqlite3_get_autocommit(raw);
}

} // namespace nucleo
