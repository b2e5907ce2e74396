#include "nucleo/Banco.h"

#include "nucleo/ConexaoArquivo.h"
#include "nucleo/ConexaoServidor.h"
#include "nucleo/Dialeto.h"
#include "nucleo/SessoesGuardadas.h"
#include "nucleo/SistemaArquivos.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <sqlite3.h>

#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

QAtomicInteger<quint64> contadorConexoes;

// The server this process opens (an empty service: the shared file).
QMutex servidorTrava;
QString servidorServico;
QString servidorBase;

} // namespace

ErroBanco ErroLeituraQueEscreve()
{
    return ErroBanco(QStringLiteral("Uma instrução que altera o banco de dados foi dada como leitura."));
}

ErroBanco ErroSemChave()
{
    return ErroBanco(QStringLiteral("A inclusão não devolveu a chave do novo registro."));
}

ErroBanco ErroDesconectado()
{
    return ErroBanco(QStringLiteral("Banco de dados desconectado."));
}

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

bool ExecutaComValores(QSqlQuery& q, const QString& sql, const QVariantList& valores)
{
    if (valores.isEmpty())
        return q.exec(sql);
    if (!q.prepare(sql))
        return false;
    for (const QVariant& v : valores)
        q.addBindValue(v);
    return q.exec();
}

int NumeroErro(const QSqlError& e)
{
    bool ok = false;
    const int n = e.nativeErrorCode().toInt(&ok);
    return ok ? n : 0;
}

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

QString BaseServidorBanco()
{
    QMutexLocker trava(&servidorTrava);
    return servidorBase;
}

QString Banco::NovoNomeConexao()
{
    return QStringLiteral("norvat-%1").arg(contadorConexoes.fetchAndAddRelaxed(1));
}

Banco::Banco() : nomeConexao_(NovoNomeConexao()) {}

Banco::~Banco()
{
    Fecha();
    SessoesGuardadas::Esquece(this);
}

bool Banco::Abre(const QString& pasta)
{
    const QString servico = ServicoBanco();
    if (!servico.isEmpty())
        return AbreServidor(servico, BaseServidorBanco());
    return AbreArquivo(QDir(pasta).filePath(QString::fromLatin1(NomeArquivo)));
}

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
    // What the connection is, set once before either way of opening it.
    servidor_ = std::make_unique<ConexaoServidor>(*this, EstadoServidor::De(servico, base));
    if (SessoesGuardadas::Retoma(*this))
        return true;
    if (!servidor_->Conecta()) {
        const QString erro = erro_;
        Fecha();
        erro_ = erro;
        return false;
    }
    return true;
}

bool Banco::AbreArquivo(const QString& caminho)
{
    return AbreArquivoComo(caminho, AberturaArquivo::Existente);
}

bool Banco::AbreCopia(const QString& caminho)
{
    return AbreArquivoComo(caminho, AberturaArquivo::SoLeitura);
}

bool Banco::Cria(const QString& caminho)
{
    if (QFileInfo::exists(caminho)) {
        Fecha();
        erro_ = QStringLiteral("O arquivo já existe.");
        return false;
    }
    if (!AbreArquivoComo(caminho, AberturaArquivo::Novo))
        return false;
    PermissoesBancoNovo(caminho);
    return true;
}

bool Banco::AbreArquivoComo(const QString& caminho, AberturaArquivo modo)
{
    Fecha();
    erro_.clear();
    motor_ = MotorBanco::SQLite;
    caminho_ = caminho;
    EstadoArquivo estado;
    estado.caminho = caminho;
    estado.modo = modo;
    estado.soLeitura = modo == AberturaArquivo::SoLeitura;
    estado.conferindo = conferindo_;
    // Where the file lies: a failure on a network share may be the share
    // gone. Read once per opening, from the mount table (no access to the
    // share itself).
    estado.rede = modo != AberturaArquivo::Novo && !conferindo_
                  && LocalDaPasta(QFileInfo(caminho).absolutePath()).classe != ClasseArquivo::Local;
    arquivo_ = std::make_unique<ConexaoArquivo>(*this, estado);
    if (!arquivo_->Conecta()) {
        const QString erro = erro_;
        Fecha();
        erro_ = erro;
        return false;
    }
    return true;
}

void Banco::Fecha()
{
    const bool guardada = SessoesGuardadas::Guarda(*this);
    reabre_.reset();
    // Every kept statement let go before the connection closes.
    arquivo_.reset();
    servidor_.reset();
    transacoes_ = 0;
    escrevendo_ = false;
    if (guardada)
        return;
    if (db_.isValid()) {
        db_.close();
        db_ = QSqlDatabase();
    }
    if (QSqlDatabase::contains(nomeConexao_))
        QSqlDatabase::removeDatabase(nomeConexao_);
}

bool Banco::Aberto() const
{
    // A server's connection that was lost stays valid with its driver
    // closed: it is opened again by the next statement.
    return reabre_.has_value() || (db_.isValid() && (db_.isOpen() || motor_ == MotorBanco::PostgreSQL));
}

void Banco::MarcaServidorPerdido()
{
    if (reabre_ || !servidor_)
        return;
    Abertura a;
    a.motor = MotorBanco::PostgreSQL;
    a.servico = servidor_->Estado().servico;
    a.base = servidor_->Estado().base;
    reabre_ = a;
}

void Banco::Reconecta()
{
    if (arquivo_)
        arquivo_->AplicaRecusa();
    if (transacoes_ > 0 || reconectando_)
        return; // a transaction never goes on in another connection
    if (!reabre_ && servidor_ && db_.isValid() && !db_.isOpen())
        MarcaServidorPerdido();
    if (!reabre_)
        return;
    // Not while a statement of this connection is being stepped (a call
    // made for one of its rows): that one goes on with the connection it has.
    if ((arquivo_ && arquivo_->Ocupado()) || (servidor_ && servidor_->Ocupado()))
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

QSqlQuery Banco::ExecutaProprio(const QString& sql, const QVariantList& valores)
{
    Reconecta();
    if (servidor_)
        return servidor_->Proprio(sql, valores);
    if (!arquivo_)
        throw ErroDesconectado();
    return arquivo_->Direto(sql, valores);
}

qint64 Banco::Inserido(QSqlQuery& q)
{
    // The INSERT said "RETURNING rowid": its row is the new key. The
    // statement is finished then, so no write of it stays pending.
    const bool tem = q.isActive() && q.isSelect() && q.next();
    const qint64 r = tem ? LeInteiro(q.value(0)) : 0;
    q.finish();
    if (!tem)
        throw ErroSemChave();
    return r;
}

QSqlQuery Banco::Executa(const QString& sql, const QVariantList& valores)
{
    Reconecta();
    if (servidor_)
        return servidor_->Executa(sql, valores, UsoComando::Leitura);
    if (!arquivo_ || !Aberto())
        throw ErroDesconectado();
    return arquivo_->Executa(sql, valores, UsoComando::Leitura);
}

QSqlQuery Banco::Grava(const QString& sql, const QVariantList& valores)
{
    Reconecta();
    if (servidor_)
        return servidor_->Executa(sql, valores, UsoComando::Escrita);
    if (!arquivo_ || !Aberto())
        throw ErroDesconectado();
    return arquivo_->Executa(sql, valores, UsoComando::Escrita);
}

void Banco::PercorreInteiros(const QString& sql, const QVariantList& valores, const std::function<void(qint64)>& cada)
{
    Reconecta();
    if (servidor_)
        return servidor_->PercorreInteiros(sql, valores, cada);
    if (!arquivo_)
        throw ErroDesconectado();
    arquivo_->PercorreInteiros(sql, valores, cada);
}

void Banco::PercorreTextos(const QString& sql, const QVariantList& valores,
                           const std::function<bool(qint64, const QString&)>& cada)
{
    Reconecta();
    if (servidor_)
        return servidor_->PercorreTextos(sql, valores, cada);
    if (!arquivo_)
        throw ErroDesconectado();
    arquivo_->PercorreTextos(sql, valores, cada);
}

void Banco::PercorreLinhas(const QString& sql, const QVariantList& valores,
                           const std::function<bool(QVector<QVariant>&)>& cada)
{
    Reconecta();
    if (servidor_)
        return servidor_->PercorreLinhas(sql, valores, cada);
    if (!arquivo_)
        throw ErroDesconectado();
    arquivo_->PercorreLinhas(sql, valores, cada);
}

void Banco::PercorreCelulas(const QString& sql, const QVariantList& valores,
                            const std::function<bool(const Celula*, int)>& cada)
{
    Reconecta();
    if (servidor_)
        return servidor_->PercorreCelulas(sql, valores, cada);
    if (!arquivo_)
        throw ErroDesconectado();
    arquivo_->PercorreCelulas(sql, valores, cada);
}

qint64 Banco::Inteiro(const QString& sql, const QVariantList& valores, qint64 seNada)
{
    Reconecta();
    if (servidor_)
        return servidor_->Inteiro(sql, valores, seNada);
    if (!arquivo_)
        throw ErroDesconectado();
    return arquivo_->Inteiro(sql, valores, seNada);
}

QVariant Banco::Valor(const QString& sql, const QVariantList& valores)
{
    QSqlQuery q = Executa(sql, valores);
    if (!q.next())
        return QVariant();
    // The server's driver may give a whole number as unsigned or short: a
    // value reads as the file's reader gives it.
    return NoServidor() && !q.value(0).isNull() ? ConexaoServidor::ComoNoArquivo(q.value(0)) : q.value(0);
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

int Banco::Escreve(const QString& sql, const QVariantList& valores)
{
    Reconecta();
    if (servidor_) {
        if (!Aberto())
            throw ErroDesconectado();
        return servidor_->Escreve(sql, valores);
    }
    if (!arquivo_)
        throw ErroDesconectado();
    return arquivo_->Escreve(sql, valores);
}

qint64 Banco::Insere(const QString& sql, const QVariantList& valores)
{
    Reconecta();
    if (servidor_) {
        if (!Aberto())
            throw ErroDesconectado();
        return servidor_->Insere(sql, valores);
    }
    if (!arquivo_)
        throw ErroDesconectado();
    return arquivo_->Insere(sql, valores);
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
    if (banco_.servidor_)
        banco_.servidor_->Inicia(tipo == Escrita);
    else if (banco_.arquivo_)
        banco_.arquivo_->Inicia(tipo == Escrita);
    else
        throw ErroDesconectado();
    ativa_ = true;
    ++banco_.transacoes_;
    banco_.escrevendo_ = tipo == Escrita;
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
    if (banco_.servidor_)
        banco_.servidor_->Confirma(tipo_ == Escrita);
    else if (banco_.arquivo_)
        banco_.arquivo_->Confirma();
    else
        throw ErroDesconectado();
    ativa_ = false;
    --banco_.transacoes_;
    banco_.escrevendo_ = false;
}

void Transacao::Desfaz()
{
    if (!ativa_)
        return;
    ativa_ = false;
    --banco_.transacoes_;
    banco_.escrevendo_ = false;
    if (banco_.servidor_)
        banco_.servidor_->Desfaz();
    else if (banco_.arquivo_)
        banco_.arquivo_->Desfaz();
}

bool BancoComUsuarios(Banco& banco)
{
    try {
        return banco.TabelaExiste(QStringLiteral("Usuario")) && banco.Existe(QStringLiteral("SELECT 1 FROM Usuario LIMIT 1"));
    } catch (const ErroBanco&) {
        return false;
    }
}

} // namespace nucleo
