/*
 * Does the engine-independent half of a connection and leaves the rest to virtual calls. Conecta
 * runs the subclass's Liga, the read adapters all narrow one Percorre to simpler row shapes, and
 * the writes go through GravaGuardado. Inicia, Confirma and Desfaz wrap the engine's own steps
 * with a count that is 0 or 1 and the flags that end with the transaction. Statements must be let
 * go before Fecha drops the driver's connection they run on.
 */
#include "nucleo/ConexaoMotor.h"

#include "nucleo/Dialeto.h"
#include "nucleo/EstruturaPrograma.h"
#include "nucleo/VigiaServidor.h"

#include <QAtomicInteger>

#include <optional>

#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

// Relaxed order is enough: only the uniqueness of each number matters. Qt's connection registry is
// shared by the whole process, and adding a name twice would replace the earlier connection.
QAtomicInteger<quint64> contadorConexoes;

QString NovoNomeConexao()
{
    return QStringLiteral("norvat-%1").arg(contadorConexoes.fetchAndAddRelaxed(1));
}

} // namespace

ErroBanco ErroLeituraQueEscreve()
{
    return ErroBanco(QStringLiteral("Uma instrução que altera o banco de dados foi dada como leitura."));
}

ErroBanco ErroEscritaNaLeitura()
{
    return ErroBanco(QStringLiteral("Uma gravação foi dada numa transação que só lê o banco de dados."));
}

ErroBanco ErroSemChave()
{
    return ErroBanco(QStringLiteral("A inclusão não devolveu a chave do novo registro."));
}

ErroBanco ErroDesconectado()
{
    return ErroBanco(QStringLiteral("Banco de dados desconectado."));
}

// A bool gives false here, so callers such as ComoNoArquivo turn it into 1 or 0 in a case of their
// own.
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

// Codes that are not decimal give 0 too: "25006" gives 25006, but "57P01" gives 0, so server
// states are compared as text instead.
int NumeroErro(const QSqlError& e)
{
    bool ok = false;
    const int n = e.nativeErrorCode().toInt(&ok);
    return ok ? n : 0;
}

ConexaoMotor::ConexaoMotor() : nome_(NovoNomeConexao()) {}

// SoltaComandos is virtual and the subclass is already gone here, so each subclass lets go of its
// statements in its own destructor.
ConexaoMotor::~ConexaoMotor()
{
    Fecha();
}

const Dialeto& ConexaoMotor::DialetoDoMotor() const
{
    return DialetoDe(Motor());
}

bool ConexaoMotor::Conecta()
{
    erro_.clear();
    if (Liga())
        return true;
    SoltaComandos();
    Fecha();
    return false;
}

void ConexaoMotor::Fecha()
{
    if (db_.isValid() && db_.isOpen())
        db_.close();
    // This handle must go before removeDatabase, which expects no QSqlDatabase still holding the
    // connection.
    db_ = QSqlDatabase();
    // An empty name (after EsqueceSessao) or one never registered skips this, which lets Fecha run
    // twice and leaves a kept session open.
    if (!nome_.isEmpty() && QSqlDatabase::contains(nome_)) {
        QSqlDatabase::removeDatabase(nome_);
        SessaoFechada(nome_);
    }
}

void ConexaoMotor::Desliga()
{
    SoltaComandos();
    Fecha();
    // Fecha left db_ invalid; this flag alone keeps Aberta() true so that the connection can be
    // opened again.
    perdida_ = true;
    transacoes_ = 0;
    escrevendo_ = false;
}

void ConexaoMotor::TomaNome(const QString& nome)
{
    // Must run before nome_ changes, since Fecha removes the connection registered under the
    // current name.
    Fecha();
    nome_ = nome;
    // False: the handle is fetched without trying to open it.
    db_ = QSqlDatabase::database(nome_, false);
}

void ConexaoMotor::EsqueceSessao()
{
    db_ = QSqlDatabase();
    nome_.clear();
}

void ConexaoMotor::PercorreInteiros(const QString& sql, const QVariantList& valores,
                                    const std::function<void(qint64)>& cada)
{
    Percorre(sql, valores, [&cada](LinhaMotor& l) {
        cada(l.Inteiro(0));
        return true;
    });
}

void ConexaoMotor::PercorreTextos(const QString& sql, const QVariantList& valores,
                                  const std::function<bool(qint64, const QString&)>& cada)
{
    Percorre(sql, valores, [&cada](LinhaMotor& l) { return cada(l.Inteiro(0), l.Texto(1)); });
}

void ConexaoMotor::PercorreLinhas(const QString& sql, const QVariantList& valores,
                                  const std::function<bool(QVector<QVariant>&)>& cada)
{
    QVector<QVariant> linha;
    Percorre(sql, valores, [&](LinhaMotor& l) {
        const int n = l.Colunas();
        // Sized again for each row because <cada> gets the vector itself and may empty it by
        // moving it away.
        linha.resize(n);
        for (int i = 0; i < n; ++i)
            linha[i] = l.Valor(i);
        return cada(linha);
    });
}

void ConexaoMotor::PercorreCelulas(const QString& sql, const QVariantList& valores,
                                   const std::function<bool(const Banco::Celula*, int)>& cada)
{
    QVector<Banco::Celula> celulas;
    Percorre(sql, valores, [&](LinhaMotor& l) {
        const int n = l.Colunas();
        celulas.resize(n);
        for (int i = 0; i < n; ++i)
            l.Celula(i, celulas[i]);
        return cada(celulas.constData(), n);
    });
}

qint64 ConexaoMotor::Inteiro(const QString& sql, const QVariantList& valores, qint64 seNada)
{
    qint64 r = seNada;
    Percorre(sql, valores, [&r](LinhaMotor& l) {
        r = l.Inteiro(0);
        return false;
    });
    return r;
}

int ConexaoMotor::Escreve(const QString& sql, const QVariantList& valores)
{
    return GravaGuardado(sql, valores, [](LinhaMotor&) {});
}

qint64 ConexaoMotor::Insere(const QString& sql, const QVariantList& valores)
{
    // Optional, so a key of 0 still counts as given. With several rows the first wins: keys 7 and
    // 8 return 7.
    std::optional<qint64> chave;
    GravaGuardado(sql, valores, [&chave](LinhaMotor& l) {
        if (!chave)
            chave = l.Inteiro(0);
    });
    // Neither engine tells the key of a statement without "RETURNING
    // rowid" alike (the file's last insert, the server's nothing).
    if (!chave)
        throw ErroSemChave();
    return *chave;
}

void ConexaoMotor::ConfereEstrutura(qint64 gravada)
{
    const int doPrograma = EstruturaDoPrograma();
    // Zero means no version to compare. With 12 in the program, 13 is refused while 12 and 11
    // pass.
    if (doPrograma > 0 && gravada > doPrograma)
        throw ErroRegra(TextoEstruturaMaisNova(gravada, doPrograma));
}

void ConexaoMotor::Inicia(bool escrita)
{
    if (transacoes_ > 0)
        throw ErroBanco(QStringLiteral("Transação já aberta nesta conexão."));
    ComecaNoMotor(escrita);
    // Counted only after the engine began: if that throws, EmTransacao() stays false and nothing
    // is left to undo.
    ++transacoes_;
    escrevendo_ = escrita;
}

void ConexaoMotor::Confirma()
{
    if (transacoes_ == 0)
        throw ErroBanco(QStringLiteral("Transação não está aberta."));
    // If this throws, the count and flags stay as they were, so Desfaz still finds a transaction
    // to undo.
    ConfirmaNoMotor(escrevendo_);
    transacoes_ = 0;
    escrevendo_ = false;
    carga = cargaNaTransacao = false;
}

void ConexaoMotor::Desfaz()
{
    if (transacoes_ == 0)
        return;
    try {
        DesfazNoMotor();
    } catch (...) {
        // The engine may still hold the transaction (a write one with the
        // database's write lock, which every other desk then waits for):
        // closing the connection ends it. One whose statement is being
        // stepped closes at the next statement outside it.
        if (TransacaoNoMotor()) {
            // A Percorre further up the stack still holds its statement, which Desliga would
            // delete under it.
            if (Ocupado())
                perdida_ = true;
            else
                Desliga();
        }
        transacoes_ = 0;
        escrevendo_ = false;
        carga = cargaNaTransacao = false;
        throw;
    }
    transacoes_ = 0;
    escrevendo_ = false;
    carga = cargaNaTransacao = false;
}

} // namespace nucleo
