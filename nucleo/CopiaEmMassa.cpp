/*
 * Moves rows to and from a PostgreSQL server through libpq's text COPY. For a load, fields are
 * escaped into a buffer, rows are sent in large pieces, and the server's verdict is read at the
 * end. A load runs from construction through fields and row ends to Termina; destroyed before
 * that, it cancels the copy. A read hands raw lines to a callback. Both hold the database's own
 * connection, so every path must take the remaining results before another statement can run.
 */
#include "nucleo/CopiaEmMassa.h"

#include "nucleo/Banco.h"
#include "nucleo/ConexaoServidor.h"

#include <libpq-fe.h>
#include <optional>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

// What is sent at a time: big enough that the calls cost nothing beside
// the rows, small enough to stay in the caches.
constexpr qsizetype TamanhoEnvio = 1 << 20;

// Throws unless the database is an open one on a server and its connection is alive, so callers
// can use the pointer unchecked.
PGconn* DoBanco(Banco& banco)
{
    if (!banco.NoServidor() || !banco.Aberto())
        throw ErroBanco(QStringLiteral("A cópia em massa precisa de um banco de dados num servidor."));
    PGconn* pg = ConexaoDoServidor(banco.Conexao());
    if (!pg || PQstatus(pg) != CONNECTION_OK)
        throw ErroBanco(TextoConexaoPerdida());
    return pg;
}

// The failure of a result (or of the connection when there is none).
ErroBanco FalhaDe(PGconn* pg, PGresult* r)
{
    // A lost connection wins over whatever the result says, so callers see one same error for it.
    if (PQstatus(pg) == CONNECTION_BAD)
        return ErroBanco(TextoConexaoPerdida());
    const char* estado = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    const QString texto = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(pg));
    return ErroServidor(estado ? QString::fromLatin1(estado) : QStringLiteral("XX000"), texto);
}

// Reads the results left after a copy; the first failure, if any.
void Resultados(PGconn* pg, qint64* linhas = nullptr)
{
    std::optional<ErroBanco> falha;
    // Reads until libpq returns null even after a failure: stopping early would leave the
    // connection busy. The throw therefore waits until after the loop.
    while (PGresult* r = PQgetResult(pg)) {
        if (PQresultStatus(r) != PGRES_COMMAND_OK && !falha)
            falha = FalhaDe(pg, r);
        else if (linhas)
            *linhas = QByteArray(PQcmdTuples(r)).toLongLong();
        PQclear(r);
    }
    if (falha)
        throw *falha;
    if (PQstatus(pg) == CONNECTION_BAD)
        throw ErroBanco(TextoConexaoPerdida());
}

// Starts <comando>, which must answer <esperado>.
void Inicia(PGconn* pg, const QString& comando, ExecStatusType esperado)
{
    PGresult* r = PQexec(pg, comando.toUtf8().constData());
    const ExecStatusType status = PQresultStatus(r);
    if (status != esperado) {
        // Built before PQclear, because the error's text and state are read from the result.
        const ErroBanco e = FalhaDe(pg, r);
        PQclear(r);
        // A copy started anyway (another kind than asked) is ended.
        if (status == PGRES_COPY_IN)
            PQputCopyEnd(pg, "recusada");
        Resultados(pg);
        throw e;
    }
    PQclear(r);
}

} // namespace

// Appends to what saida already holds, copying unescaped runs whole. A tab between a and b becomes
// a, backslash, t, b, so a raw tab or line feed in the buffer is only ever a separator.
void EscapaCampo(const char* utf8, qsizetype tamanho, QByteArray& saida)
{
    const qsizetype antes = saida.size();
    saida.reserve(antes + tamanho + 8);
    const char* inicio = utf8;
    const char* fim = utf8 + tamanho;
    for (const char* p = utf8; p < fim; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        char troca;
        switch (c) {
        case '\\': troca = '\\'; break;
        case '\b': troca = 'b'; break;
        case '\f': troca = 'f'; break;
        case '\n': troca = 'n'; break;
        case '\r': troca = 'r'; break;
        case '\t': troca = 't'; break;
        case '\v': troca = 'v'; break;
        // Continues the for loop, leaving the byte in the run that starts at inicio.
        default: continue;
        }
        saida.append(inicio, p - inicio);
        saida.append('\\');
        saida.append(troca);
        inicio = p + 1;
    }
    saida.append(inicio, fim - inicio);
}

// Returns false for NULL, with valor empty; an empty string gives true. The marker is compared
// before unescaping: a text that really is \N arrives with its backslash doubled, so the two can't
// be confused.
bool DesescapaCampo(QByteArrayView campo, QByteArray& valor)
{
    valor.clear();
    if (campo == QByteArrayView("\\N"))
        return false;
    valor.reserve(campo.size());
    for (qsizetype i = 0; i < campo.size(); ++i) {
        const char c = campo[i];
        // A lone backslash at the end has nothing to escape and is kept.
        if (c != '\\' || i + 1 == campo.size()) {
            valor.append(c);
            continue;
        }
        const char e = campo[++i];
        switch (e) {
        case 'b': valor.append('\b'); break;
        case 'f': valor.append('\f'); break;
        case 'n': valor.append('\n'); break;
        case 'r': valor.append('\r'); break;
        case 't': valor.append('\t'); break;
        case 'v': valor.append('\v'); break;
        default: valor.append(e); break;
        }
    }
    return true;
}

CargaServidor::CargaServidor(Banco& banco, const QString& comando)
{
    if (!banco.EmTransacao())
        throw ErroBanco(QStringLiteral("A cópia em massa precisa de uma transação aberta."));
    PGconn* pg = DoBanco(banco);
    Inicia(pg, comando, PGRES_COPY_IN);
    conexao_ = pg;
    aberta_ = true;
    buffer_.reserve(TamanhoEnvio + 65536);
}

// Ending with a message makes the server fail the COPY, so none of its rows stay and the
// surrounding transaction is left aborted. The results are dropped unread, since a destructor must
// not throw.
CargaServidor::~CargaServidor()
{
    if (!aberta_)
        return;
    PGconn* pg = static_cast<PGconn*>(conexao_);
    PQputCopyEnd(pg, "interrompida");
    while (PGresult* r = PQgetResult(pg))
        PQclear(r);
}

void CargaServidor::Separa()
{
    if (!primeiro_)
        buffer_.append('\t');
    primeiro_ = false;
    // Taken after the tab, so UltimoCampo starts at the field's own first byte.
    inicioCampo_ = buffer_.size();
}

void CargaServidor::Nulo()
{
    Separa();
    buffer_.append("\\N", 2);
}

void CargaServidor::Inteiro(qint64 n)
{
    Separa();
    char texto[24];
    char* p = texto + sizeof texto;
    const bool negativo = n < 0;
    // Negated as unsigned, since the lowest qint64 has no positive counterpart. Digits are written
    // from the end backwards: -42 puts down 2, 4, then the sign.
    quint64 u = negativo ? quint64(0) - quint64(n) : quint64(n);
    do {
        *--p = char('0' + u % 10);
        u /= 10;
    } while (u);
    if (negativo)
        *--p = '-';
    buffer_.append(p, texto + sizeof texto - p);
}

void CargaServidor::Texto(const char* utf8, qsizetype tamanho)
{
    Separa();
    EscapaCampo(utf8, tamanho, buffer_);
}

// The field as escaped, not the original text. The view points into the buffer: use it before the
// next field or FimLinha, which may move, extend or empty it.
QByteArrayView CargaServidor::UltimoCampo() const
{
    return QByteArrayView(buffer_).sliced(inicioCampo_);
}

void CargaServidor::FimLinha()
{
    buffer_.append('\n');
    primeiro_ = true;
    // Checked only between rows, so the buffer may pass the limit by the length of the last row.
    if (buffer_.size() >= TamanhoEnvio)
        Envia();
}

void CargaServidor::Envia()
{
    PGconn* pg = static_cast<PGconn*>(conexao_);
    if (!buffer_.isEmpty() && PQputCopyData(pg, buffer_.constData(), int(buffer_.size())) != 1) {
        // Marks the copy as over before throwing, so the destructor won't try to end it again.
        aberta_ = false;
        const ErroBanco e = FalhaDe(pg, nullptr);
        while (PGresult* r = PQgetResult(pg))
            PQclear(r);
        throw e;
    }
    buffer_.clear();
}

// Sends the remainder, ends the copy and returns the row count the server reports. A bad row sent
// earlier may only be reported here, so the load isn't known to have succeeded until this returns.
qint64 CargaServidor::Termina()
{
    Envia();
    PGconn* pg = static_cast<PGconn*>(conexao_);
    aberta_ = false;
    if (PQputCopyEnd(pg, nullptr) != 1) {
        const ErroBanco e = FalhaDe(pg, nullptr);
        while (PGresult* r = PQgetResult(pg))
            PQclear(r);
        throw e;
    }
    qint64 linhas = 0;
    Resultados(pg, &linhas);
    return linhas;
}

// Each line reaches cada still escaped and without its line feed: 1, tab, x, line feed counts 4
// bytes and is passed as 3. The view is valid only during the call, as the memory is freed right
// after it.
void LeCopiaServidor(Banco& banco, const QString& comando, const std::function<void(QByteArrayView linha)>& cada)
{
    PGconn* pg = DoBanco(banco);
    Inicia(pg, comando, PGRES_COPY_OUT);
    std::optional<std::exception_ptr> falhaLeitor;
    for (;;) {
        char* dados = nullptr;
        const int n = PQgetCopyData(pg, &dados, 0);
        if (n < 0)
            break; // -1: done; -2: failed (the result says why)
        if (!falhaLeitor) {
            try {
                // Without the line's end.
                cada(QByteArrayView(dados, n > 0 && dados[n - 1] == '\n' ? n - 1 : n));
            } catch (...) {
                // The remaining rows are still fetched, but no longer passed on, so the connection
                // ends up free. The exception is rethrown at the end, unless the server itself
                // failed, which is thrown first.
                falhaLeitor = std::current_exception();
            }
        }
        PQfreemem(dados);
    }
    Resultados(pg);
    if (falhaLeitor)
        std::rethrow_exception(*falhaLeitor);
}

} // namespace nucleo
