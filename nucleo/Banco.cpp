#include "nucleo/Banco.h"

#include "nucleo/ConexaoArquivo.h"
#include "nucleo/ContaComandos.h"
#include "nucleo/ConfereDocumentos.h"
#include "nucleo/ConexaoServidor.h"
#include "nucleo/Dialeto.h"
#include "nucleo/EstruturaPrograma.h"
#include "nucleo/SessoesGuardadas.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QSqlError>
#include <QSqlRecord>
#include <atomic>
#include <sqlite3.h>

#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

// The server this process opens (an empty service: the shared file).
QMutex servidorTrava;
QString servidorServico;
QString servidorBase;

// The structure version this program knows (0: not checked).
std::atomic<int> estruturaDoPrograma{0};

} // namespace

void DefineEstruturaDoPrograma(int versao)
{
    estruturaDoPrograma.store(qMax(0, versao), std::memory_order_relaxed);
}

int EstruturaDoPrograma()
{
    return estruturaDoPrograma.load(std::memory_order_relaxed);
}

QString TextoEstruturaMaisNova(qint64 gravada, int doPrograma)
{
    return QStringLiteral("O banco de dados foi atualizado por uma versão mais nova do Norvat depois que este "
                          "programa foi aberto (estrutura %1; este programa conhece até a %2). Nada foi gravado. "
                          "Feche o programa e instale a versão mais nova neste computador.")
        .arg(gravada)
        .arg(doPrograma);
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

Banco::Banco() = default;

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
    const std::optional<EstadoServidor> estado = EstadoServidor::De(servico, base);
    if (!estado) {
        erro_ = QStringLiteral("Nome de serviço de banco de dados inválido.");
        return false;
    }
    return AbreCom(std::make_unique<ConexaoServidor>(*estado, SessoesGuardadas::Marcada(this)));
}

bool Banco::AbreArquivo(const QString& caminho)
{
    Fecha();
    return AbreCom(std::make_unique<ConexaoArquivo>(EstadoArquivo{caminho, AberturaArquivo::Existente}));
}

bool Banco::AbreCopia(const QString& caminho)
{
    Fecha();
    return AbreCom(std::make_unique<ConexaoArquivo>(EstadoArquivo{caminho, AberturaArquivo::SoLeitura}));
}

bool Banco::Cria(const QString& caminho)
{
    Fecha();
    if (QFileInfo::exists(caminho)) {
        erro_ = QStringLiteral("O arquivo já existe.");
        return false;
    }
    if (!AbreCom(std::make_unique<ConexaoArquivo>(EstadoArquivo{caminho, AberturaArquivo::Novo})))
        return false;
    PermissoesBancoNovo(caminho);
    return true;
}

bool Banco::AbreCom(std::unique_ptr<ConexaoMotor> conexao)
{
    erro_.clear();
    if (!conexao->Conecta()) {
        erro_ = conexao->Erro();
        return false;
    }
    conexao_ = std::move(conexao);
    return true;
}

void Banco::Fecha()
{
    // Every kept statement let go before the connection closes (or its
    // session is kept for the next window).
    conexao_.reset();
}

bool Banco::Aberto() const
{
    // A connection that was lost stays, to be opened again by the next
    // statement.
    return conexao_ && conexao_->Aberta();
}

bool Banco::EmTransacao() const
{
    return conexao_ && conexao_->EmTransacao();
}

MotorBanco Banco::Motor() const
{
    return conexao_ ? conexao_->Motor() : MotorBanco::SQLite;
}

QString Banco::Caminho() const
{
    return conexao_ ? conexao_->Descricao() : QString();
}

QSqlDatabase Banco::Conexao() const
{
    return conexao_ ? conexao_->Db() : QSqlDatabase();
}

ConexaoMotor& Banco::Ligada()
{
    if (!conexao_ || !conexao_->Aberta())
        throw ErroDesconectado();
    conexao_->DefinePlanoUnico(planoUnico_);
    conexao_->AntesDoComando();
    // A transaction never goes on in another connection; nor a statement
    // being stepped (a call made for one of its rows).
    if (!conexao_->Perdida() || conexao_->EmTransacao())
        return *conexao_;
    if (conexao_->Ocupado())
        throw ErroBanco(DescricaoErroBanco(SQLITE_CANTOPEN, {}), SQLITE_CANTOPEN);
    std::unique_ptr<ConexaoMotor> nova = conexao_->Nova();
    conexao_->Desliga();
    if (!nova->Conecta()) {
        // Still away: the next statement tries again.
        erro_ = nova->Erro();
        throw conexao_->ErroReabertura(erro_);
    }
    conexao_ = std::move(nova);
    conexao_->DefinePlanoUnico(planoUnico_);
    return *conexao_;
}

namespace {
std::atomic<quint64> comandosDoPrograma{0};
} // namespace

quint64 ComandosDoPrograma()
{
    return comandosDoPrograma.load(std::memory_order_relaxed);
}

ConexaoMotor& Banco::Comando()
{
    ConexaoMotor& c = Ligada();
    ++comandos_;
    comandosDoPrograma.fetch_add(1, std::memory_order_relaxed);
    return c;
}

PlanoUnico::PlanoUnico(Banco& banco, bool unico) : banco_(banco), antes_(banco.planoUnico_)
{
    banco_.planoUnico_ = unico;
}

PlanoUnico::~PlanoUnico()
{
    banco_.planoUnico_ = antes_;
}

namespace {

// The rows of a write that ran in a transaction of its own, handed over
// after its commit: read whole before it (a statement of the file still
// stepped would keep the commit from ending), then given again by a read of
// their values.
QSqlQuery LinhasDepoisDoCommit(Banco& banco, QSqlQuery& q, Transacao& t)
{
    QList<QVariantList> linhas;
    int colunas = 0;
    if (q.isActive() && q.isSelect()) {
        colunas = q.record().count();
        while (q.next()) {
            QVariantList l;
            for (int i = 0; i < colunas; ++i)
                l << q.value(i);
            linhas << l;
        }
    }
    q.finish();
    t.Confirma();
    if (colunas == 0)
        return std::move(q);
    QStringList selects;
    QVariantList valores;
    for (const QVariantList& l : std::as_const(linhas)) {
        selects << QStringLiteral("SELECT ") + QStringList(colunas, QStringLiteral("?")).join(QStringLiteral(", "));
        valores += l;
    }
    if (selects.isEmpty())
        selects << QStringLiteral("SELECT ") + QStringList(colunas, QStringLiteral("NULL")).join(QStringLiteral(", "))
                       + QStringLiteral(" WHERE 1 = 0");
    return banco.Executa(selects.join(QStringLiteral(" UNION ALL ")), valores);
}

} // namespace

QSqlQuery Banco::ExecutaProprio(const QString& sql, const QVariantList& valores)
{
    if (!EmTransacao() && !Ligada().ForaDaConferencia(sql)) {
        Transacao t(*this);
        QSqlQuery q = Comando().Proprio(sql, valores);
        return LinhasDepoisDoCommit(*this, q, t);
    }
    return Comando().Proprio(sql, valores);
}

QSqlQuery Banco::ExecutaForaDeTransacao(const QString& sql, const QVariantList& valores)
{
    return Comando().Proprio(sql, valores);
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
    return Comando().Executa(sql, valores, UsoComando::Leitura);
}

namespace {

// A write given to a reading transaction is refused before it runs, alike on
// both engines.
ConexaoMotor& ParaGravar(ConexaoMotor& c)
{
    if (c.Lendo())
        throw ErroEscritaNaLeitura();
    return c;
}

} // namespace

QSqlQuery Banco::Grava(const QString& sql, const QVariantList& valores)
{
    if (!EmTransacao()) {
        Transacao t(*this);
        QSqlQuery q = ParaGravar(Comando()).Executa(sql, valores, UsoComando::Escrita);
        return LinhasDepoisDoCommit(*this, q, t);
    }
    return ParaGravar(Comando()).Executa(sql, valores, UsoComando::Escrita);
}

void Banco::PercorreInteiros(const QString& sql, const QVariantList& valores, const std::function<void(qint64)>& cada)
{
    Comando().PercorreInteiros(sql, valores, cada);
}

void Banco::PercorreTextos(const QString& sql, const QVariantList& valores,
                           const std::function<bool(qint64, const QString&)>& cada)
{
    Comando().PercorreTextos(sql, valores, cada);
}

void Banco::PercorreLinhas(const QString& sql, const QVariantList& valores,
                           const std::function<bool(QVector<QVariant>&)>& cada)
{
    Comando().PercorreLinhas(sql, valores, cada);
}

void Banco::PercorreCelulas(const QString& sql, const QVariantList& valores,
                            const std::function<bool(const Celula*, int)>& cada)
{
    Comando().PercorreCelulas(sql, valores, cada);
}

qint64 Banco::Inteiro(const QString& sql, const QVariantList& valores, qint64 seNada)
{
    return Comando().Inteiro(sql, valores, seNada);
}

// A single value or a row's presence is read by a statement kept prepared,
// as the Percorre* reads are: the searches and a register's browsing ask
// the same thing again and again, and neither engine then compiles nor
// (the server) plans it anew. The value reads as the file's reader gives it.
QVariant Banco::Valor(const QString& sql, const QVariantList& valores)
{
    QVariant r;
    Comando().Percorre(sql, valores, [&r](LinhaMotor& l) {
        r = l.Valor(0);
        return false;
    });
    return r;
}

bool Banco::Existe(const QString& sql, const QVariantList& valores)
{
    bool existe = false;
    Comando().Percorre(sql, valores, [&existe](LinhaMotor&) {
        existe = true;
        return false;
    });
    return existe;
}

// A write given outside a transaction runs in one of its own, so that its
// commit is checked as every other (ConfereDocumentos).
int Banco::Altera(const QString& sql, const QVariantList& valores)
{
    if (!EmTransacao()) {
        Transacao t(*this);
        QSqlQuery q = Grava(sql, valores);
        const int n = q.numRowsAffected();
        q.finish();
        t.Confirma();
        return n;
    }
    return Grava(sql, valores).numRowsAffected();
}

int Banco::Escreve(const QString& sql, const QVariantList& valores)
{
    if (!EmTransacao()) {
        Transacao t(*this);
        const int n = ParaGravar(Comando()).Escreve(sql, valores);
        t.Confirma();
        return n;
    }
    return ParaGravar(Comando()).Escreve(sql, valores);
}

qint64 Banco::Insere(const QString& sql, const QVariantList& valores)
{
    if (!EmTransacao()) {
        Transacao t(*this);
        const qint64 r = ParaGravar(Comando()).Insere(sql, valores);
        t.Confirma();
        return r;
    }
    return ParaGravar(Comando()).Insere(sql, valores);
}

bool Banco::TabelaExiste(const QString& tabela)
{
    return Ligada().DialetoDoMotor().TabelaExiste(*this, tabela);
}

QStringList Banco::Colunas(const QString& tabela)
{
    return Ligada().DialetoDoMotor().Colunas(*this, tabela);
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
    // Every statement names its table and columns through here: the names
    // already given are kept (the program's constants, a few hundred), for
    // the whole run (never destroyed: a name may be asked for while the
    // program ends).
    static QBasicMutex trava;
    static auto* const dados = new QHash<QString, QString>;
    {
        const QMutexLocker guarda(&trava);
        const auto achado = dados->constFind(identificador);
        if (achado != dados->cend())
            return *achado;
    }
    // A letter or '_', then letters, digits and '_', by code point.
    bool valido = !identificador.isEmpty();
    for (qsizetype i = 0; valido && i < identificador.size(); ++i) {
        const bool primeiro = i == 0;
        char32_t c = identificador.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < identificador.size() && identificador.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(identificador.at(i), identificador.at(i + 1));
            ++i;
        } else if (QChar::isSurrogate(c)) {
            c = 0; // half of a pair: no character
        }
        valido = c == U'_' || (primeiro ? QChar::isLetter(c) : QChar::isLetterOrNumber(c));
    }
    if (!valido)
        throw ErroBanco(QStringLiteral("Nome inválido no banco de dados: %1").arg(identificador));
    // The server folds a plain name to small letters, and holds every name
    // so: a quoted one is written in small letters too.
    bool simples = true;
    for (QChar c : identificador)
        simples = simples && c.unicode() < 128;
    const QString nome = simples && !PalavrasReservadas().contains(identificador.toLower())
                             ? identificador
                             : QLatin1Char('"') + identificador.toLower() + QLatin1Char('"');
    const QMutexLocker guarda(&trava);
    if (dados->size() >= 4096)
        dados->clear();
    dados->insert(identificador, nome);
    return nome;
}

// ---------------------------------------------------------------------------

Transacao::Transacao(Banco& banco, Tipo tipo) : banco_(banco), tipo_(tipo)
{
    // A connection lost since the last statement: its first statement
    // opens it again.
    ConexaoMotor& c = banco_.Ligada();
    c.Inicia(tipo == Escrita);
    ativa_ = true;
    if (tipo == Escrita && !c.semConferencia) {
        try {
            PreparaDiario(c);
        } catch (...) {
            try {
                Desfaz();
            } catch (...) {
            }
            throw;
        }
    }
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
    if (!banco_.conexao_)
        throw ErroDesconectado();
    // The books hold: a document this transaction leaves unbalanced is
    // refused before anything is written (it is undone by Desfaz or the
    // destructor).
    if (tipo_ == Escrita && !banco_.conexao_->semConferencia)
        ConfereAntesDeConfirmar(*banco_.conexao_);
    banco_.conexao_->Confirma();
    ativa_ = false;
    if (tipo_ == Escrita)
        DiarioTerminado(*banco_.conexao_, true);
}

void Transacao::AceitaEstoqueNegativo()
{
    if (ativa_ && banco_.conexao_)
        banco_.conexao_->estoqueLivre = true;
}

void Transacao::Desfaz()
{
    if (!ativa_)
        return;
    ativa_ = false;
    // The connection's count goes down once the engine holds no
    // transaction (ConexaoMotor::Desfaz).
    if (banco_.conexao_) {
        if (tipo_ == Escrita)
            DiarioTerminado(*banco_.conexao_, false);
        banco_.conexao_->Desfaz();
    }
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
