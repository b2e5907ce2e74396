#include "nucleo/Banco.h"
#include "nucleo/Confere.h"
#include "nucleo/FuncoesBanco.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QUrl>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <limits>

#include <memory>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

QAtomicInteger<quint64> contadorConexoes;

int NumeroErro(const QSqlError& e)
{
    bool ok = false;
    const int n = e.nativeErrorCode().toInt(&ok);
    return ok ? n : 0;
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
    default:
        return textoMotor;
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
}

bool Banco::Abre(const QString& pasta)
{
    return AbreArquivo(QDir(pasta).filePath(QString::fromLatin1(NomeArquivo)));
}

bool Banco::AbreArquivo(const QString& caminho)
{
    return Conecta(caminho, false);
}

bool Banco::Cria(const QString& caminho)
{
    if (QFileInfo::exists(caminho)) {
        Fecha();
        erro_ = QStringLiteral("O arquivo já existe.");
        return false;
    }
    if (!Conecta(caminho, true))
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

bool Banco::Conecta(const QString& caminho, bool criando)
{
    Fecha();
    erro_.clear();
    caminho_ = caminho;
    const QFileInfo info(caminho);
    if (!criando && (!info.exists() || !info.isFile() || !info.isReadable())) {
        erro_ = QStringLiteral("Banco de dados não encontrado.");
        return false;
    }
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nomeConexao_);
    // A URI with mode=rw never creates a missing file, even if it vanished
    // between the check above and the open.
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    url.setQuery(criando ? QStringLiteral("mode=rwc") : QStringLiteral("mode=rw"));
    db_.setDatabaseName(url.toString(QUrl::FullyEncoded));
    db_.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=8000"));
    if (!db_.open()) {
        erro_ = QStringLiteral("Não foi possível abrir o banco de dados.");
        Fecha();
        return false;
    }
    try {
        Configura();
    } catch (const ErroBanco&) {
        erro_ = QStringLiteral("O arquivo não é um banco de dados válido.");
        Fecha();
        return false;
    }
    return true;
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
    const QVariant h = db_.driver()->handle();
    auto* raw = h.isValid() ? *static_cast<sqlite3* const*>(h.data()) : nullptr;
    if (!raw || !RegistraFuncoesBanco(raw))
        throw ErroBanco(QStringLiteral("Funções do banco não registradas."));
    sqlite3_busy_handler(raw, EsperaOcupado, nullptr);
    Executa(QStringLiteral("PRAGMA foreign_keys = OFF"));
    // Rollback journal: safe on a shared network folder, where WAL is not.
    Executa(QStringLiteral("PRAGMA journal_mode = DELETE"));
    // Reading the schema proves the file is a database.
    Executa(QStringLiteral("SELECT count(*) FROM sqlite_master"));
}

void Banco::Fecha()
{
    comandos_.reset(); // every kept statement finalized before the connection closes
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
    return db_.isValid() && db_.isOpen();
}

QSqlQuery Banco::Executa(const QString& sql, const QVariantList& valores)
{
    if (!Aberto())
        throw ErroBanco(QStringLiteral("Banco de dados desconectado."));
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    const auto falha = [&q] {
        const int numero = NumeroErro(q.lastError());
        return ErroBanco(DescricaoErroBanco(numero, q.lastError().text()), numero);
    };
    if (!q.prepare(sql))
        throw falha();
    // A text goes in with invalid Unicode replaced: on its way to the file a
    // lone surrogate would take the next character with it.
    for (const QVariant& v : valores)
        q.addBindValue(v.typeId() == QMetaType::QString ? QVariant(LimpaUnicode(v.toString())) : v);
    if (!q.exec())
        throw falha();
    return q;
}

void Banco::Percorre(const QString& sql, const QVariantList& valores, const std::function<bool(sqlite3_stmt*)>& cada)
{
    if (!Aberto())
        throw ErroBanco(QStringLiteral("Banco de dados desconectado."));
    const QVariant h = db_.driver()->handle();
    auto* raw = h.isValid() ? *static_cast<sqlite3* const*>(h.data()) : nullptr;
    if (!raw)
        throw ErroBanco(QStringLiteral("Banco de dados desconectado."));
    const auto falha = [raw] { return ErroBanco(QString::fromUtf8(sqlite3_errmsg(raw)), sqlite3_extended_errcode(raw)); };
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

void Banco::PercorreInteiros(const QString& sql, const QVariantList& valores, const std::function<void(qint64)>& cada)
{
    Percorre(sql, valores, [&cada](sqlite3_stmt* c) {
        cada(sqlite3_column_int64(c, 0));
        return true;
    });
}

void Banco::PercorreTextos(const QString& sql, const QVariantList& valores,
                           const std::function<bool(qint64, const QString&)>& cada)
{
    Percorre(sql, valores, [&cada](sqlite3_stmt* c) {
        const auto* dados = reinterpret_cast<const char*>(sqlite3_column_text(c, 1));
        return cada(sqlite3_column_int64(c, 0), dados ? QString::fromUtf8(dados, sqlite3_column_bytes(c, 1)) : QString());
    });
}

void Banco::PercorreLinhas(const QString& sql, const QVariantList& valores,
                           const std::function<bool(const QVector<QVariant>&)>& cada)
{
    QVector<QVariant> linha;
    Percorre(sql, valores, [&](sqlite3_stmt* c) {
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

qint64 Banco::Inteiro(const QString& sql, const QVariantList& valores, qint64 seNada)
{
    qint64 r = seNada;
    Percorre(sql, valores, [&r](sqlite3_stmt* c) {
        r = sqlite3_column_int64(c, 0);
        return false;
    });
    return r;
}

QVariant Banco::Valor(const QString& sql, const QVariantList& valores)
{
    QSqlQuery q = Executa(sql, valores);
    return q.next() ? q.value(0) : QVariant();
}

bool Banco::Existe(const QString& sql, const QVariantList& valores)
{
    QSqlQuery q = Executa(sql, valores);
    return q.next();
}

int Banco::Altera(const QString& sql, const QVariantList& valores)
{
    return Executa(sql, valores).numRowsAffected();
}

bool Banco::TabelaExiste(const QString& tabela)
{
    return Existe(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"), {tabela});
}

QStringList Banco::Colunas(const QString& tabela)
{
    QStringList r;
    QSqlQuery q = Executa(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {tabela});
    while (q.next())
        r << q.value(0).toString();
    return r;
}

QString Banco::Nome(const QString& identificador)
{
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!valido.match(identificador).hasMatch())
        throw ErroBanco(QStringLiteral("Nome inválido no banco de dados: %1").arg(identificador));
    return QLatin1Char('[') + identificador + QLatin1Char(']');
}

// ---------------------------------------------------------------------------

Transacao::Transacao(Banco& banco, Tipo tipo) : banco_(banco), tipo_(tipo)
{
    if (banco_.transacoes_ > 0)
        throw ErroBanco(QStringLiteral("Transação já aberta nesta conexão."));
    banco_.Executa(tipo == Escrita ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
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
    banco_.Executa(QStringLiteral("COMMIT"));
    ativa_ = false;
    --banco_.transacoes_;
}

void Transacao::Desfaz()
{
    if (!ativa_)
        return;
    ativa_ = false;
    --banco_.transacoes_;
    if (banco_.Aberto())
        banco_.Executa(QStringLiteral("ROLLBACK"));
}

QString NumeroDoCodigo(const QString& coluna)
{
    // Spelled as the indexes spell it: the engine matches an indexed
    // expression by its text, the type name included.
    return QStringLiteral("CAST(%1 AS INTEGER)").arg(Banco::Nome(coluna));
}

std::optional<qint64> MaiorCodigo(Banco& banco, const QString& tabela, const QString& coluna)
{
    const QVariant v = banco.Valor(
        QStringLiteral("SELECT MAX(%1) FROM %2").arg(NumeroDoCodigo(coluna), Banco::Nome(tabela)));
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

bool CodigoEmUso(Banco& banco, const QString& tabela, const QString& coluna, qint64 numero)
{
    return banco.Existe(QStringLiteral("SELECT 1 FROM %2 WHERE %1 = ? LIMIT 1").arg(NumeroDoCodigo(coluna), Banco::Nome(tabela)),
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
