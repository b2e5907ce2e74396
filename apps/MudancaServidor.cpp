#include "apps/MudancaServidor.h"

#include "nucleo/ArquivoBanco.h"
#include "nucleo/ArquivosTrabalho.h"
#include "nucleo/Banco.h"
#include "nucleo/Confere.h"
#include "nucleo/ConfereDocumentos.h"
#include "nucleo/ConexaoServidor.h"
#include "nucleo/CopiaEmMassa.h"
#include "nucleo/EstacoesBanco.h"
#include "schema/AtualizaBanco.h"
#include "schema/CopiaBanco.h"
#include "schema/Esquema.h"
#include "schema/EsquemaServidor.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSysInfo>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>
#include <atomic>
#include <QSqlDriver>
#include <QSqlField>
#include <cerrno>
#include <charconv>
#include <memory>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <optional>
#include <sqlite3.h>
#include <fcntl.h>
#include <unistd.h>
#include "apps/EspacoNomes.h"

namespace apps {

using namespace Esquema;

namespace {

// ---------------------------------------------------------------------------
// What the owner sees on the terminal.

void Linha(const QString& texto);

// The progress of the rows: on a terminal one line rewritten in place; else
// (a log, a test) a line every few seconds. Each table done gets its line.
class Progresso {
public:
    explicit Progresso(qint64 total) : total_(qMax<qint64>(total, 1)), terminal_(::isatty(STDOUT_FILENO) == 1)
    {
        relogio_.start();
        ultima_.start();
    }

    void Tabela(const QString& tabela, qint64 linhas)
    {
        tabela_ = tabela;
        daTabela_ = linhas;
        feitasTabela_ = 0;
    }

    void Avanca(qint64 linhas = 1)
    {
        feitasTabela_ += linhas;
        feitas_ += linhas;
        if ((feitas_ & 1023) == 0 && ultima_.elapsed() >= (terminal_ ? 200 : 2000)) {
            ultima_.restart();
            Mostra();
        }
    }

    // The table copied: its line.
    void Copiada(const QString& tabela, qint64 linhas)
    {
        Limpa();
        Linha(QStringLiteral("%1: %2 linhas").arg(tabela, -24).arg(linhas));
    }

    void Limpa()
    {
        if (terminal_ && mostrou_) {
            std::fputs("\r\033[K", stdout);
            mostrou_ = false;
        }
    }

    static QString Tempo(qint64 ms)
    {
        const qint64 s = (ms + 999) / 1000;
        if (s < 60)
            return QStringLiteral("%1 s").arg(s);
        return QStringLiteral("%1 min %2 s").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
    }

    // A step of a long piece of work, shown as the rows are.
    void Mostra(const QString& texto)
    {
        if (ultima_.elapsed() < (terminal_ ? 200 : 2000))
            return;
        ultima_.restart();
        Escreve(texto);
    }

private:
    void Escreve(const QString& texto)
    {
        if (terminal_) {
            std::fputs(("\r\033[K" + texto).toUtf8().constData(), stdout);
            mostrou_ = true;
        } else {
            std::fputs((texto + QLatin1Char('\n')).toUtf8().constData(), stdout);
        }
        std::fflush(stdout);
    }

    void Mostra()
    {
        const qint64 passado = relogio_.elapsed();
        const qint64 falta = feitas_ > 0 ? qint64(double(passado) * double(total_ - feitas_) / double(feitas_)) : 0;
        const QString texto = QStringLiteral("%1: %2 de %3 linhas (%4% de tudo); falta cerca de %5")
                                  .arg(tabela_)
                                  .arg(feitasTabela_)
                                  .arg(daTabela_)
                                  .arg(qMin<qint64>(100, feitas_ * 100 / total_))
                                  .arg(Tempo(falta));
        Escreve(texto);
    }

    qint64 total_;
    qint64 feitas_ = 0;
    QString tabela_;
    qint64 daTabela_ = 0, feitasTabela_ = 0;
    bool terminal_;
    bool mostrou_ = false;
    QElapsedTimer relogio_, ultima_;
};

void Linha(const QString& texto)
{
    std::fputs((texto + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

int Erro(const QString& texto)
{
    std::fputs(QStringLiteral("MudaServidor: %1\n").arg(texto).toUtf8().constData(), stderr);
    return 1;
}

// ---------------------------------------------------------------------------
// The digest of a table: for each column, the sum over the rows of a hash
// of the column's value (its text, as the text format of the server's copy
// carries it once taken back from its escapes) seeded by the row's key, so
// it does not depend on the order the rows come in and names the column
// that differs. The hash is the server's own hash of a text
// (hashtextextended): the server sums it over a table's rows itself, in one
// statement that its processes share, without handing over the rows.

// The server's hash of <bytes> with <semente> (Bob Jenkins' lookup3, as
// the server computes it on a little-endian machine; HashConfere tells
// whether a server computes it so).
qint64 HashServidor(QByteArrayView bytes, quint64 semente)
{
    const auto rota = [](quint32 x, int k) { return (x << k) | (x >> (32 - k)); };
    const auto mistura = [&](quint32& a, quint32& b, quint32& c) {
        a -= c; a ^= rota(c, 4); c += b;
        b -= a; b ^= rota(a, 6); a += c;
        c -= b; c ^= rota(b, 8); b += a;
        a -= c; a ^= rota(c, 16); c += b;
        b -= a; b ^= rota(a, 19); a += c;
        c -= b; c ^= rota(b, 4); b += a;
    };
    const auto palavra = [](const unsigned char* p) {
        return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
    };
    const unsigned char* k = reinterpret_cast<const unsigned char*>(bytes.data());
    quint32 falta = quint32(bytes.size());
    quint32 a, b, c;
    a = b = c = 0x9e3779b9u + falta + 3923095u;
    if (semente != 0) {
        a += quint32(semente >> 32);
        b += quint32(semente);
        mistura(a, b, c);
    }
    for (; falta >= 12; falta -= 12, k += 12) {
        a += palavra(k);
        b += palavra(k + 4);
        c += palavra(k + 8);
        mistura(a, b, c);
    }
    // The last bytes (c's lowest byte stays the length's).
    switch (falta) {
    case 11: c += quint32(k[10]) << 24; [[fallthrough]];
    case 10: c += quint32(k[9]) << 16; [[fallthrough]];
    case 9: c += quint32(k[8]) << 8; [[fallthrough]];
    case 8: b += palavra(k + 4); a += palavra(k); break;
    case 7: b += quint32(k[6]) << 16; [[fallthrough]];
    case 6: b += quint32(k[5]) << 8; [[fallthrough]];
    case 5: b += k[4]; [[fallthrough]];
    case 4: a += palavra(k); break;
    case 3: a += quint32(k[2]) << 16; [[fallthrough]];
    case 2: a += quint32(k[1]) << 8; [[fallthrough]];
    case 1: a += k[0]; break;
    default: break;
    }
    c ^= b; c -= rota(b, 14);
    a ^= c; a -= rota(c, 11);
    b ^= a; b -= rota(a, 25);
    c ^= b; c -= rota(b, 16);
    a ^= c; a -= rota(c, 4);
    b ^= a; b -= rota(a, 14);
    c ^= b; c -= rota(b, 24);
    return qint64((quint64(b) << 32) | c);
}

// What an empty (Null) value counts for.
constexpr qint64 HashNulo = 7428915262001;

struct Digesto {
    QVector<quint64> colunas; // the key first
    qint64 linhas = 0;
    qint64 chave = 0;

    explicit Digesto(qsizetype n = 0) : colunas(n, 0) {}
    void Chave(qint64 rowid)
    {
        char numero[24];
        const auto r = std::to_chars(numero, numero + sizeof numero, rowid);
        chave = rowid;
        colunas[0] += quint64(HashServidor(QByteArrayView(numero, r.ptr - numero), 0));
        ++linhas;
    }
    void Campo(qsizetype i, QByteArrayView valor) { colunas[i] += quint64(HashServidor(valor, quint64(chave))); }
    void Nulo(qsizetype i) { colunas[i] += quint64(HashNulo); }
    // A field as the text format carries it (escaped, or Null).
    void CampoTexto(qsizetype i, QByteArrayView campo)
    {
        if (!campo.contains('\\')) {
            Campo(i, campo);
            return;
        }
        if (DesescapaCampo(campo, valor_))
            Campo(i, valor_);
        else
            Nulo(i);
    }
    // The digest of other rows of the same table added.
    void Soma(const Digesto& outro)
    {
        for (qsizetype i = 0; i < colunas.size() && i < outro.colunas.size(); ++i)
            colunas[i] += outro.colunas.at(i);
        linhas += outro.linhas;
    }
    // A whole line of the text format: its fields parted by tabs.
    void LinhaTexto(QByteArrayView linha)
    {
        qsizetype i = 0, inicio = 0;
        for (qsizetype p = 0; p <= linha.size(); ++p) {
            if (p < linha.size() && linha[p] != '\t')
                continue;
            const QByteArrayView campo = linha.sliced(inicio, p - inicio);
            if (i == 0) {
                qint64 n = 0;
                std::from_chars(campo.data(), campo.data() + campo.size(), n);
                Chave(n);
            } else if (i < colunas.size()) {
                CampoTexto(i, campo);
            }
            ++i;
            inicio = p + 1;
        }
    }

private:
    QByteArray valor_;
};

// The columns of a table that differ, by name (the key is "rowid").
QStringList Diferentes(const Digesto& a, const Digesto& b, const QStringList& nomes)
{
    QStringList r;
    for (qsizetype i = 0; i < a.colunas.size() && i < b.colunas.size(); ++i)
        if (a.colunas.at(i) != b.colunas.at(i))
            r << nomes.value(i);
    return r;
}

// ---------------------------------------------------------------------------
// The tables and columns moved.

struct TabelaMovida {
    QString tabela;
    QList<Coluna> colunas; // those both sides have, in the description's order
    QVector<bool> conferida; // by column: compared at the end (a folded name is the engine's own copy)
    qint64 linhas = 0;       // rows read
    qint64 alterados = 0;    // values the destination's column could not take as they were
    Digesto enviado, lido;
    QStringList Nomes() const
    {
        QStringList r = {QStringLiteral("rowid")};
        for (const Coluna& c : colunas)
            r << c.nome;
        return r;
    }
};

bool Inteira(Tipo t)
{
    return t == Tipo::SimNao || t == Tipo::Longo || t == Tipo::Numerico || t == Tipo::AutoNumero;
}

bool Dobrada(const QString& tabela, const QString& coluna)
{
    for (const ColunaDobrada& d : ColunasDobradas())
        if (d.tabela.compare(tabela, Qt::CaseInsensitive) == 0 && d.coluna.compare(coluna, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QList<TabelaMovida> TabelasDosDois(Banco& origem, Banco& destino)
{
    QList<TabelaMovida> r;
    for (const TabelaComum& comum : TabelasComuns(origem, destino)) {
        TabelaMovida t;
        t.tabela = comum.tabela;
        t.colunas = comum.colunas;
        t.conferida << true;
        for (const Coluna& c : comum.colunas)
            t.conferida << !Dobrada(comum.tabela, c.nome);
        t.enviado = t.lido = Digesto(t.colunas.size() + 1);
        r << t;
    }
    return r;
}

QString ListaServidor(const TabelaMovida& t)
{
    QStringList r = {QStringLiteral("rowid")};
    for (const Coluna& c : t.colunas)
        r << NomeServidor(c.nome);
    return r.join(QStringLiteral(", "));
}

QString ListaArquivo(const TabelaMovida& t)
{
    QStringList r = {QStringLiteral("rowid")};
    for (const Coluna& c : t.colunas)
        r << Banco::Nome(c.nome);
    return r.join(QStringLiteral(", "));
}

// The digests compared, column by column (the folded names left out): the
// lines that tell what differs; empty when all agree.
QStringList ConfereDigestos(const QList<TabelaMovida>& tabelas)
{
    QStringList r;
    for (const TabelaMovida& t : tabelas) {
        Digesto a = t.enviado, b = t.lido;
        for (qsizetype i = 0; i < t.conferida.size(); ++i)
            if (!t.conferida.at(i))
                a.colunas[i] = b.colunas[i] = 0;
        if (a.linhas != b.linhas)
            r << QStringLiteral("DIFERENÇA em %1: %2 linhas lidas, %3 no destino").arg(t.tabela).arg(a.linhas).arg(b.linhas);
        else if (const QStringList d = Diferentes(a, b, t.Nomes()); !d.isEmpty())
            r << QStringLiteral("DIFERENÇA em %1: os valores das colunas %2 não são os da origem")
                     .arg(t.tabela, d.join(QStringLiteral(", ")));
    }
    return r;
}

// Whether the server hashes a text as HashServidor does (a server of
// another byte order does not).
bool HashConfere(Banco& servidor)
{
    const QByteArray provas[] = {QByteArrayLiteral("7"), QByteArrayLiteral("0,50"), QByteArrayLiteral("José d'Ávila"),
                                 QByteArrayLiteral("uma linha\tcom tab e um texto de mais de doze bytes")};
    qint64 semente = -987654321012LL;
    for (const QByteArray& prova : provas) {
        semente = semente * 31 + 7;
        const QString doServidor =
            servidor
                .Valor(QStringLiteral(
                           "SELECT CAST(hashtextextended(CAST(? AS text) COLLATE \"C\", CAST(? AS bigint)) AS text)"),
                       {QString::fromUtf8(prova), QString::number(semente)})
                .toString();
        if (doServidor != QString::number(HashServidor(prova, quint64(semente))))
            return false;
    }
    return true;
}

// A sum of the server's (a numeric of any size, or Null for no rows) as
// the digest keeps it: modulo 2^64.
quint64 SomaDoServidor(const QString& texto)
{
    quint64 r = 0;
    const bool negativo = texto.startsWith(QLatin1Char('-'));
    for (const QChar c : texto)
        if (c.isDigit())
            r = r * 10 + quint64(c.digitValue());
    return negativo ? quint64(0) - r : r;
}

// The digests of the rows in the server (inside the move's transaction),
// summed by the server itself, one statement a table, its processes
// sharing a big table; where the server hashes otherwise, every row read
// back through its copy and hashed here.
void DigestosDoServidor(Banco& servidor, QList<TabelaMovida>& tabelas)
{
    if (!HashConfere(servidor)) {
        Linha(QStringLiteral("(O servidor calcula os resumos dos valores de outro modo: cada linha é lida de volta.)"));
        for (TabelaMovida& tm : tabelas)
            LeCopiaServidor(servidor,
                            QStringLiteral("COPY %1 (%2) TO STDOUT").arg(NomeServidor(tm.tabela), ListaServidor(tm)),
                            [&tm](QByteArrayView linha) { tm.lido.LinhaTexto(linha); });
        return;
    }
    servidor.ExecutaProprio(QStringLiteral("SET LOCAL max_parallel_workers_per_gather = 4"));
    for (TabelaMovida& tm : tabelas) {
        QStringList somas = {QStringLiteral("count(*)"),
                             QStringLiteral("CAST(sum(hashtextextended(CAST(rowid AS text) COLLATE \"C\", 0)) AS text)")};
        for (const Coluna& c : std::as_const(tm.colunas))
            somas << QStringLiteral("CAST(sum(COALESCE(hashtextextended(CAST(%1 AS text) COLLATE \"C\", rowid), %2)) AS text)")
                         .arg(NomeServidor(c.nome))
                         .arg(HashNulo);
        QSqlQuery q = servidor.ExecutaProprio(
            QStringLiteral("SELECT %1 FROM %2").arg(somas.join(QStringLiteral(", ")), NomeServidor(tm.tabela)));
        if (!q.next())
            throw ErroBanco(QStringLiteral("O servidor não somou as linhas de %1.").arg(tm.tabela));
        tm.lido.linhas = q.value(0).toLongLong();
        for (qsizetype i = 0; i < tm.lido.colunas.size(); ++i)
            tm.lido.colunas[i] = SomaDoServidor(q.value(int(i) + 1).toString());
    }
}

// ---------------------------------------------------------------------------
// A value of the file as the server's column takes it (the file may keep a
// text in a number column, which the server refuses, or a number in a text
// one), written into the copy. Returns false when the value could not be
// taken as it was (a text that is no number went empty, a fraction lost).

bool SoAscii(const char* p, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80 || p[i] == 0)
            return false;
    return true;
}

bool EscreveCelula(CargaServidor& carga, const Banco::Celula& c, Tipo tipo)
{
    using C = Banco::Celula;
    if (Inteira(tipo)) {
        const auto vazio = [&] {
            if (tipo == Tipo::SimNao)
                carga.Inteiro(0);
            else
                carga.Nulo();
        };
        switch (c.tipo) {
        case C::Nulo:
        case C::Utf16Nulo:
            vazio();
            return true;
        case C::Inteiro:
            carga.Inteiro(c.inteiro);
            return true;
        case C::Real:
            carga.Inteiro(qint64(c.real));
            return c.real == double(qint64(c.real));
        default: {
            const QString texto = (c.tipo == C::Utf16 ? QString(static_cast<const QChar*>(c.dados), c.tamanho)
                                                      : QString::fromUtf8(static_cast<const char*>(c.dados), c.tamanho))
                                      .trimmed();
            bool ok = false;
            const qlonglong n = texto.toLongLong(&ok);
            if (ok) {
                carga.Inteiro(n);
                return true;
            }
            vazio();
            return texto.isEmpty();
        }
        }
    }
    switch (c.tipo) {
    case C::Nulo:
    case C::Utf16Nulo:
        carga.Nulo();
        return true;
    case C::Inteiro:
        carga.Texto(QByteArray::number(c.inteiro));
        return true;
    case C::Real:
        carga.Texto(QVariant(c.real).toString().toUtf8());
        return true;
    case C::Utf8:
    case C::Bytes: {
        const char* p = static_cast<const char*>(c.dados);
        if (SoAscii(p, c.tamanho))
            carga.Texto(p, c.tamanho);
        else
            carga.Texto(LimpaUnicode(QString::fromUtf8(p, c.tamanho)).toUtf8());
        return true;
    }
    case C::Utf16:
        carga.Texto(LimpaUnicode(QString(static_cast<const QChar*>(c.dados), c.tamanho)).toUtf8());
        return true;
    }
    return true;
}

// ---------------------------------------------------------------------------
// The desks that have the shop open.

// On the server: the programs connected to its database (every session of
// the programs names its program and process, NomeNoServidor), this
// process's own sessions left out, by the computer they came from: each
// program once, however many sessions it holds (the watch of its
// statements keeps one of its own).
QStringList MesasNoServidor(Banco& servidor)
{
    QStringList r;
    QSqlQuery q = servidor.ExecutaProprio(
        QStringLiteral("SELECT COALESCE(client_hostname, host(client_addr), ''), count(DISTINCT application_name) "
                       "FROM pg_stat_activity "
                       "WHERE datname = current_database() AND application_name ~ ? AND pid <> pg_backend_pid() "
                       "AND NOT (application_name = current_setting('application_name') "
                       "AND client_addr IS NOT DISTINCT FROM inet_client_addr()) "
                       "GROUP BY 1 ORDER BY 1"),
        {PadraoNomeNoServidor});
    while (q.next()) {
        const QString maquina = q.value(0).toString().isEmpty() ? QStringLiteral("o próprio servidor (conexão local)")
                                                                : q.value(0).toString();
        r << QStringLiteral("%1 (%2 %3)")
                 .arg(maquina)
                 .arg(q.value(1).toLongLong())
                 .arg(q.value(1).toLongLong() == 1 ? QStringLiteral("conexão") : QStringLiteral("conexões"));
    }
    return r;
}

// In the shop's folder: the desks registered there (EstacoesBanco). A
// program of this machine is in use while its process lives; another
// machine's while its registration changes, watched for as long as a
// registration may stand still (about a minute and a half) when needed.
QStringList MesasNaPasta(const QString& pasta)
{
    const QDir dir(QDir(pasta).filePath(QStringLiteral("Estacoes")));
    if (!dir.exists())
        return {};
    const Estacao propria = EstaEstacao(pasta);
    struct Vista {
        QString nome;
        QByteArray texto;
        Estacao estacao;
    };
    QList<Vista> outras;
    QStringList abertas;
    for (const QString& nome : dir.entryList({QStringLiteral("*.estacao")}, QDir::Files)) {
        QFile f(dir.filePath(nome));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray texto = f.readAll();
        const std::optional<Estacao> e = RegistroEstacoes::Le(texto);
        if (!e)
            continue;
        const bool mesmaMaquina = !e->idMaquina.isEmpty() && e->idMaquina == propria.idMaquina && e->idBoot == propria.idBoot;
        if (mesmaMaquina) {
            if (e->processo > 0 && (::kill(pid_t(e->processo), 0) == 0 || errno == EPERM))
                abertas << QStringLiteral("%1 (este computador, processo %2)").arg(e->maquina).arg(e->processo);
        } else {
            outras.append({nome, texto, *e});
        }
    }
    if (!abertas.isEmpty() || outras.isEmpty())
        return abertas;
    QStringList maquinas;
    for (const Vista& v : std::as_const(outras))
        maquinas << v.estacao.maquina;
    maquinas.removeDuplicates();
    Linha(QStringLiteral("Vendo se %1 ainda está com o banco de dados aberto (até %2)...")
              .arg(maquinas.join(QStringLiteral(", ")), Progresso::Tempo(ValidadeBatidaMs + 5000)));
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < ValidadeBatidaMs + 5000) {
        QThread::msleep(500);
        for (const Vista& v : std::as_const(outras)) {
            QFile f(dir.filePath(v.nome));
            if (!f.open(QIODevice::ReadOnly))
                continue; // taken away by its program: closed
            if (f.readAll() != v.texto)
                abertas << v.estacao.maquina;
        }
        if (!abertas.isEmpty())
            break;
    }
    abertas.removeDuplicates();
    return abertas;
}

int RecusaMesas(const QStringList& mesas, const QString& onde)
{
    return Erro(QStringLiteral("o banco de dados da loja está aberto %1 em: %2. Feche o Norvat e o Kasslo nesses "
                               "computadores e execute a mudança de novo.")
                    .arg(onde, mesas.join(QStringLiteral("; "))));
}

// ---------------------------------------------------------------------------
// A move that did not finish: on the server a table of its own, made before
// the move's transaction and dropped inside it; in a folder a file beside
// the database, taken away at the end.

const QString TabelaMarca = QStringLiteral("mudanca_em_curso");
const QString ArquivoMarca = QStringLiteral(".MudaServidor-em-curso");

QString TextoMarca(const QString& origem)
{
    return QStringLiteral("%1|%2|%3")
        .arg(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")), QSysInfo::machineHostName(), origem);
}

QString TextoInterrompida(const QString& marca, const QString& destino)
{
    const QStringList p = marca.split(QLatin1Char('|'));
    return QStringLiteral("A mudança anterior para %1 (começada em %2 no computador %3, de %4) não terminou: nada "
                          "dela ficou no destino, que está como estava antes dela.")
        .arg(destino, p.value(0), p.value(1), p.value(2));
}

QString MarcaNoServidor(Banco& servidor)
{
    if (!servidor.TabelaExiste(TabelaMarca))
        return {};
    QSqlQuery q = servidor.ExecutaProprio(QStringLiteral("SELECT texto FROM %1").arg(NomeServidor(TabelaMarca)));
    return q.next() ? q.value(0).toString() : QStringLiteral("||");
}

void GravaMarcaNoServidor(Banco& servidor, const QString& texto)
{
    servidor.ExecutaProprio(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (texto text)").arg(NomeServidor(TabelaMarca)));
    Transacao t(servidor, Transacao::Escrita);
    servidor.ExecutaProprio(QStringLiteral("DELETE FROM %1").arg(NomeServidor(TabelaMarca)));
    servidor.ExecutaProprio(QStringLiteral("INSERT INTO %1 (texto) VALUES (?)").arg(NomeServidor(TabelaMarca)), {texto});
    t.Confirma();
}

void ApagaMarcaNoServidor(Banco& servidor)
{
    servidor.ExecutaProprio(QStringLiteral("DROP TABLE IF EXISTS %1").arg(NomeServidor(TabelaMarca)));
}

// ---------------------------------------------------------------------------
// The file to the server.

// The indexes of the shop's tables on the server (the key's constraint
// apart), with their statements and comments, to be made again after the
// rows are in.
struct IndiceGuardado {
    QString nome, definicao, comentario;
};
struct ChaveGuardada {
    QString tabela, nome, definicao;
};

void RetiraIndices(Banco& servidor, const QList<TabelaMovida>& tabelas, QList<IndiceGuardado>& indices,
                   QList<ChaveGuardada>& chaves)
{
    QStringList nomes;
    for (const TabelaMovida& t : tabelas)
        nomes << t.tabela.toLower();
    QSqlQuery q = servidor.ExecutaProprio(QStringLiteral(
        "SELECT i.relname, pg_get_indexdef(i.oid), COALESCE(obj_description(i.oid, 'pg_class'), ''), t.relname, "
        "COALESCE(c.conname, ''), COALESCE(pg_get_constraintdef(c.oid), '') FROM pg_index x "
        "JOIN pg_class i ON i.oid = x.indexrelid JOIN pg_class t ON t.oid = x.indrelid "
        "JOIN pg_namespace n ON n.oid = t.relnamespace LEFT JOIN pg_constraint c ON c.conindid = i.oid "
        "AND c.conrelid = t.oid WHERE n.nspname = 'public' AND t.relname = ANY (string_to_array(?, ',')) "
        "ORDER BY i.relname"),
        {nomes.join(QLatin1Char(','))});
    while (q.next()) {
        if (!q.value(4).toString().isEmpty())
            chaves.append({q.value(3).toString(), q.value(4).toString(), q.value(5).toString()});
        else
            indices.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    }
    for (const ChaveGuardada& c : std::as_const(chaves))
        servidor.ExecutaProprio(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2")
                                    .arg(NomeServidor(c.tabela), NomeServidor(c.nome)));
    for (const IndiceGuardado& i : std::as_const(indices))
        servidor.ExecutaProprio(QStringLiteral("DROP INDEX %1").arg(NomeServidor(i.nome)));
}

void RefazIndices(Banco& servidor, const QList<IndiceGuardado>& indices, const QList<ChaveGuardada>& chaves)
{
    Progresso etapas(0);
    int feitos = 0;
    const qsizetype total = chaves.size() + indices.size();
    for (const ChaveGuardada& c : chaves) {
        etapas.Mostra(QStringLiteral("%1: chave (%2 de %3)").arg(c.tabela).arg(++feitos).arg(total));
        servidor.ExecutaProprio(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 %3")
                                    .arg(NomeServidor(c.tabela), NomeServidor(c.nome), c.definicao));
    }
    for (const IndiceGuardado& i : indices) {
        etapas.Mostra(QStringLiteral("índice %1 (%2 de %3)").arg(i.nome).arg(++feitos).arg(total));
        servidor.ExecutaProprio(i.definicao);
        if (!i.comentario.isEmpty()) {
            // A comment takes no bound value: the driver quotes the text.
            QSqlField comentario(QStringLiteral("sql"), QMetaType::fromType<QString>());
            comentario.setValue(i.comentario);
            servidor.ExecutaProprio(QStringLiteral("COMMENT ON INDEX %1 IS %2")
                                        .arg(NomeServidor(i.nome), servidor.Conexao().driver()->formatValue(comentario)));
        }
    }
    etapas.Limpa();
}

// Whether any table of the shop in <banco> holds a row.
bool TemLinhas(Banco& banco)
{
    for (const QString& tabela : TodasTabelas())
        if (banco.TabelaExiste(tabela)
            && banco.Existe(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(Banco::Nome(tabela))))
            return true;
    return false;
}

int ParaServidor(const QString& pasta, const QString& servico, const QString& base, bool substitui)
{
    const QString arquivo = QDir(pasta).filePath(QString::fromLatin1(Banco::NomeArquivo));
    if (const QString naoBanco = TextoNaoEBanco(arquivo); !naoBanco.isEmpty())
        return Erro(naoBanco);
    Banco servidor;
    if (!servidor.AbreServidor(servico, base))
        return Erro(servidor.Erro());
    if (const QStringList mesas = MesasNoServidor(servidor); !mesas.isEmpty())
        return RecusaMesas(mesas, QStringLiteral("no servidor (serviço %1)").arg(servico));
    if (const QStringList mesas = MesasNaPasta(pasta); !mesas.isEmpty())
        return RecusaMesas(mesas, QStringLiteral("na pasta %1").arg(pasta));
    if (const QString marca = MarcaNoServidor(servidor); !marca.isEmpty())
        Linha(TextoInterrompida(marca, QStringLiteral("o servidor (serviço %1)").arg(servico)));
    if (!substitui && TemLinhas(servidor))
        return Erro(QStringLiteral("o banco de dados do serviço %1 já tem dados; use --substitui para trocá-los.")
                        .arg(servico));

    // The file as it is now: read in one state (one reading transaction),
    // never written. A file of older tables is read from a copy of its own
    // brought up to date.
    Banco origem;
    if (!origem.AbreCopia(arquivo))
        return Erro(QStringLiteral("%1: %2").arg(arquivo, origem.Erro()));
    RemoveSobrasTrabalho(QDir::tempPath());
    std::optional<ArquivoTrabalho> copia;
    if (VersaoGravada(origem) != VersaoEstrutura) {
        copia.emplace(QDir::tempPath(), QStringLiteral("mudanca"));
        if (!copia->Travado())
            return Erro(QStringLiteral("não foi possível criar a cópia de trabalho em %1.").arg(QDir::tempPath()));
        {
            // The copy holds the shop's data: only its owner may read it.
            QFile vazio(copia->Caminho());
            if (!vazio.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
                return Erro(QStringLiteral("não foi possível criar a cópia de trabalho %1.").arg(copia->Caminho()));
        }
        Linha(QStringLiteral("Lendo %1 e atualizando as suas tabelas numa cópia...").arg(arquivo));
        origem.ExecutaForaDeTransacao(QStringLiteral("VACUUM INTO ?"), {copia->Caminho()});
        origem.Fecha();
        if (!origem.AbreArquivo(copia->Caminho()))
            return Erro(origem.Erro());
        AtualizaBanco(origem);
    }
    Transacao leitura(origem, Transacao::Leitura);

    GravaMarcaNoServidor(servidor, TextoMarca(arquivo));
    QList<TabelaMovida> tabelas;
    QStringList diferencas;
    QStringList reescritas; // tables whose rows were written again after the copy
    {
        Transacao t(servidor, Transacao::Escrita);
        Linha(QStringLiteral("Criando as tabelas no servidor (serviço %1)...").arg(servico));
        // The memory each index build sorts in: half the server's buffers
        // (a server's buffers are about a quarter of its memory), up to
        // 512 MB, and never less than the server's own setting. A server
        // of small memory keeps its own figure.
        servidor.ExecutaProprio(QStringLiteral(
            "SELECT set_config('maintenance_work_mem', "
            "(GREATEST(pg_size_bytes(current_setting('maintenance_work_mem')), "
            "LEAST(536870912, pg_size_bytes(current_setting('shared_buffers')) / 2)) / 1024)::bigint || 'kB', true)"));
        // The indexes of the big tables sorted by a few of the server's
        // processes at once.
        servidor.ExecutaProprio(QStringLiteral("SET LOCAL max_parallel_maintenance_workers = 4"));
        AtualizaServidor(servidor);
        // Whole tables replaced by the file's: settled rows among them.
        CargaInteira carga(servidor);
        tabelas = TabelasDosDois(origem, servidor);
        QStringList nomes;
        for (const TabelaMovida& tm : std::as_const(tabelas))
            nomes << NomeServidor(tm.tabela);
        // Emptied in this transaction: the rows then go in already marked
        // visible to every reader (COPY FREEZE), with no cleaning after.
        servidor.ExecutaProprio(QStringLiteral("TRUNCATE %1").arg(nomes.join(QStringLiteral(", "))));
        QList<IndiceGuardado> indices;
        QList<ChaveGuardada> chaves;
        RetiraIndices(servidor, tabelas, indices, chaves);

        qint64 total = 0;
        for (TabelaMovida& tm : tabelas) {
            tm.linhas = origem.Inteiro(QStringLiteral("SELECT count(*) FROM %1").arg(Banco::Nome(tm.tabela)));
            total += tm.linhas;
        }
        Linha(QStringLiteral("Copiando %1 para o serviço %2 (%3 linhas):").arg(arquivo, servico).arg(total));
        Progresso progresso(total);
        for (TabelaMovida& tm : tabelas) {
            progresso.Tabela(tm.tabela, tm.linhas);
            // The triggers keep the copies of a row's values as it is
            // written: the rows come with them, made by the file's own.
            servidor.ExecutaProprio(QStringLiteral("ALTER TABLE %1 DISABLE TRIGGER USER").arg(NomeServidor(tm.tabela)));
            CargaServidor carga(servidor, QStringLiteral("COPY %1 (%2) FROM STDIN (FREEZE)")
                                              .arg(NomeServidor(tm.tabela), ListaServidor(tm)));
            const qsizetype n = tm.colunas.size();
            // The table's folded copies (their columns and those of their
            // names among those moved), and the rows that came with a name
            // but without its copy.
            struct Dobrada {
                ColunaDobrada dobrada;
                qsizetype origem, copia;
            };
            QList<Dobrada> dobradas;
            for (const ColunaDobrada& d : ColunasDobradas()) {
                if (d.tabela.compare(tm.tabela, Qt::CaseInsensitive) != 0)
                    continue;
                const auto posicao = [&tm](const QString& nome) {
                    for (qsizetype i = 0; i < tm.colunas.size(); ++i)
                        if (tm.colunas.at(i).nome.compare(nome, Qt::CaseInsensitive) == 0)
                            return i + 1;
                    return qsizetype(-1);
                };
                dobradas.append({d, posicao(d.origem), posicao(d.coluna)});
            }
            QVector<qint64> semCopia(dobradas.size(), 0);
            const auto vazia = [](const Banco::Celula& c) {
                return c.tipo == Banco::Celula::Nulo || c.tipo == Banco::Celula::Utf16Nulo;
            };
            origem.PercorreCelulas(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                       .arg(ListaArquivo(tm), Banco::Nome(tm.tabela)),
                                   {}, [&](const Banco::Celula* c, int) {
                                       carga.Inteiro(c[0].inteiro);
                                       tm.enviado.Chave(c[0].inteiro);
                                       for (qsizetype i = 0; i < n; ++i) {
                                           if (!EscreveCelula(carga, c[i + 1], tm.colunas.at(i).tipo))
                                               ++tm.alterados;
                                           tm.enviado.CampoTexto(i + 1, carga.UltimoCampo());
                                       }
                                       carga.FimLinha();
                                       for (qsizetype i = 0; i < dobradas.size(); ++i) {
                                           const Dobrada& d = dobradas.at(i);
                                           // (A copy the file does not have: every row wants it.)
                                           if (d.origem < 0 || d.copia < 0
                                               || (!vazia(c[d.origem]) && vazia(c[d.copia])))
                                               ++semCopia[i];
                                       }
                                       progresso.Avanca();
                                       return true;
                                   });
            carga.Termina();
            // The folded copies of names the file had not written yet (a
            // search there makes them when it needs them): the server's
            // searches read them. Only where a row came without its copy.
            for (qsizetype i = 0; i < semCopia.size(); ++i)
                if (const ColunaDobrada& d = dobradas.at(i).dobrada;
                    semCopia.at(i) > 0
                    && servidor.Altera(
                        QStringLiteral("UPDATE %1 SET %2 = public.dobra(%3) WHERE %3 IS NOT NULL AND %2 IS NULL")
                            .arg(NomeServidor(d.tabela), NomeServidor(d.coluna), NomeServidor(d.origem)))
                           > 0)
                    reescritas << NomeServidor(d.tabela);
            servidor.ExecutaProprio(QStringLiteral("ALTER TABLE %1 ENABLE TRIGGER USER").arg(NomeServidor(tm.tabela)));
            progresso.Copiada(tm.tabela, tm.enviado.linhas);
        }
        Linha(QStringLiteral("Conferindo os valores de cada coluna no servidor..."));
        DigestosDoServidor(servidor, tabelas);
        diferencas = ConfereDigestos(tabelas);
        if (!diferencas.isEmpty()) {
            for (const QString& d : std::as_const(diferencas))
                Linha(d);
            t.Desfaz();
            ApagaMarcaNoServidor(servidor);
            Linha(QStringLiteral("Conferência: os valores no servidor não são os do arquivo; nada foi gravado no "
                                 "servidor."));
            return 2;
        }
        Linha(QStringLiteral("Criando os índices e as estruturas de busca..."));
        RefazIndices(servidor, indices, chaves);
        AcertaSequencias(servidor);
        // The planner's figures of the new rows (only the shop's tables:
        // the server's own catalogs are the server's). The rows went in
        // already marked visible to every reader: an index alone answers
        // a count from the start, with no cleaning after.
        Linha(QStringLiteral("Atualizando as estatísticas do servidor..."));
        servidor.ExecutaProprio(QStringLiteral("ANALYZE %1").arg(nomes.join(QStringLiteral(", "))));
        ApagaMarcaNoServidor(servidor);
        t.Confirma();
    }
    leitura.Confirma();
    // The rows written again after the copy marked visible to every reader
    // too (the copied ones already are).
    reescritas.removeDuplicates();
    if (!reescritas.isEmpty())
        servidor.ExecutaForaDeTransacao(QStringLiteral("VACUUM %1").arg(reescritas.join(QStringLiteral(", "))));
    // The counts again, on a connection of its own.
    Banco conferencia;
    if (!conferencia.AbreServidor(servico, base))
        return Erro(conferencia.Erro());
    int diferentes = 0;
    qint64 linhas = 0;
    for (const TabelaMovida& tm : std::as_const(tabelas)) {
        const qint64 n = conferencia.Inteiro(QStringLiteral("SELECT count(*) FROM %1").arg(Banco::Nome(tm.tabela)));
        linhas += n;
        if (n != tm.enviado.linhas) {
            ++diferentes;
            Linha(QStringLiteral("DIFERENÇA em %1: %2 linhas lidas, %3 no destino").arg(tm.tabela).arg(tm.enviado.linhas).arg(n));
        } else if (tm.alterados > 0) {
            ++diferentes;
            Linha(QStringLiteral("DIFERENÇA em %1: %2 valores não cabiam no tipo da coluna (texto que não é número "
                                 "numa coluna de número) e foram gravados vazios")
                      .arg(tm.tabela)
                      .arg(tm.alterados));
        }
    }
    if (diferentes > 0) {
        Linha(QStringLiteral("Conferência: %1 de %2 tabelas diferentes da origem.").arg(diferentes).arg(tabelas.size()));
        return 2;
    }
    Linha(QStringLiteral("Conferência: %1 tabelas, %2 linhas, todas iguais à origem (o número de linhas e os valores "
                         "de cada coluna).")
              .arg(tabelas.size())
              .arg(linhas));
    return 0;
}

// ---------------------------------------------------------------------------
// The server to a file.

// The file's own connection for the load: one transaction of prepared
// inserts on a new file that takes its name only when whole, so the
// engine's journal and syncs are of no use there.
class CargaArquivo {
public:
    explicit CargaArquivo(const QString& caminho)
    {
        // One thread alone uses it: no locks of the engine's own.
        if (sqlite3_open_v2(QFile::encodeName(caminho).constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            nullptr)
            != SQLITE_OK)
            throw ErroBanco(DescricaoErroBanco(db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN));
        Executa("PRAGMA journal_mode = OFF");
        Executa("PRAGMA synchronous = OFF");
        Executa("PRAGMA cache_size = -262144");
        Executa("PRAGMA locking_mode = EXCLUSIVE");
        Executa("BEGIN");
    }
    ~CargaArquivo()
    {
        if (comando_)
            sqlite3_finalize(comando_);
        if (db_)
            sqlite3_close(db_);
    }
    CargaArquivo(const CargaArquivo&) = delete;
    CargaArquivo& operator=(const CargaArquivo&) = delete;

    void Executa(const char* sql)
    {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw ErroBanco(DescricaoErroBanco(sqlite3_extended_errcode(db_)), sqlite3_extended_errcode(db_));
    }
    void Prepara(const QString& sql)
    {
        if (comando_)
            sqlite3_finalize(comando_);
        comando_ = nullptr;
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &comando_, nullptr) != SQLITE_OK)
            throw ErroBanco(DescricaoErroBanco(sqlite3_extended_errcode(db_)), sqlite3_extended_errcode(db_));
    }
    sqlite3_stmt* Comando() { return comando_; }
    void Grava()
    {
        const int r = sqlite3_step(comando_);
        sqlite3_reset(comando_);
        if (r != SQLITE_DONE)
            throw ErroBanco(DescricaoErroBanco(sqlite3_extended_errcode(db_)), sqlite3_extended_errcode(db_));
    }
    void Confirma() { Executa("COMMIT"); }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* comando_ = nullptr;
};

// A connection to the work file of a move, named only when whole: its
// journal kept in memory (the upgrade's steps may still be undone), no
// syncs, and the engine's own small page cache, by which it also sizes the
// sorts of its index builds: they then sort the rows in small runs merged
// through the system's file cache, not as one list of a whole table held in
// the connection's memory, nor on threads of their own that a busy machine
// cannot run at once (the ten-year shop's indexes in 21 s, against 79 s with
// a cache of 1 GB, its sorts in memory and four sorting threads).
void ParaArquivoNovo(Banco& destino)
{
    destino.ExecutaForaDeTransacao(QStringLiteral("PRAGMA journal_mode = MEMORY"));
    destino.ExecutaProprio(QStringLiteral("PRAGMA synchronous = OFF"));
    destino.ExecutaProprio(QStringLiteral("PRAGMA cache_size = -2000"));
}

// The rows of a table of the file read again, each value as the server's
// text of it, into <d>: those whose key lies in [<de>, <ate>].
void DigestoDoArquivo(Banco& arquivo, const TabelaMovida& t, qint64 de, qint64 ate, Digesto& d)
{
    QByteArray campo;
    char numero[32];
    arquivo.PercorreCelulas(
        QStringLiteral("SELECT %1 FROM %2 WHERE rowid BETWEEN ? AND ?").arg(ListaArquivo(t), Banco::Nome(t.tabela)),
        {de, ate}, [&](const Banco::Celula* c, int n) {
            d.Chave(c[0].inteiro);
            for (int i = 1; i < n; ++i) {
                switch (c[i].tipo) {
                case Banco::Celula::Nulo:
                case Banco::Celula::Utf16Nulo:
                    d.Nulo(i);
                    break;
                case Banco::Celula::Inteiro: {
                    const auto r = std::to_chars(numero, numero + sizeof numero, c[i].inteiro);
                    d.Campo(i, QByteArrayView(numero, r.ptr - numero));
                    break;
                }
                case Banco::Celula::Real:
                    campo = QVariant(c[i].real).toString().toUtf8();
                    d.Campo(i, campo);
                    break;
                case Banco::Celula::Utf16:
                    campo = QString(static_cast<const QChar*>(c[i].dados), c[i].tamanho).toUtf8();
                    d.Campo(i, campo);
                    break;
                default:
                    d.Campo(i, QByteArrayView(static_cast<const char*>(c[i].dados), c[i].tamanho));
                }
            }
            return true;
        });
}

// The digests of every table of the file <caminho>, read again by a few
// readers, each on a connection of its own, a piece of a table (a range of
// its keys) at a time: a digest is a sum over the rows, so the pieces'
// digests add up to the table's. Empty, or why the file could not be read.
QString DigestosDoArquivo(const QString& caminho, QList<TabelaMovida>& tabelas)
{
    struct Pedaco {
        qsizetype tabela;
        qint64 de, ate;
        Digesto digesto;
    };
    // Pieces of about this many keys: the big tables shared among the
    // readers, a piece's statement negligible beside its rows.
    constexpr qint64 PorPedaco = 100000;
    QList<Pedaco> pedacos;
    {
        Banco arquivo;
        if (!arquivo.AbreCopia(caminho))
            return arquivo.Erro();
        try {
            for (qsizetype t = 0; t < tabelas.size(); ++t) {
                QSqlQuery q = arquivo.ExecutaProprio(
                    QStringLiteral("SELECT min(rowid), max(rowid) FROM %1").arg(Banco::Nome(tabelas.at(t).tabela)));
                if (!q.next() || q.value(0).isNull())
                    continue;
                const qint64 menor = q.value(0).toLongLong(), maior = q.value(1).toLongLong();
                for (qint64 de = menor; de <= maior; de += PorPedaco)
                    pedacos.append({t, de, std::min(maior, de + PorPedaco - 1),
                                    Digesto(tabelas.at(t).colunas.size() + 1)});
            }
        } catch (const ErroBanco& e) {
            return e.Texto();
        }
    }
    std::atomic<qsizetype> proximo = 0;
    Pedaco* const cada = pedacos.data(); // the list no longer shared
    const qsizetype total = pedacos.size();
    const TabelaMovida* const descricoes = tabelas.constData();
    QMutex trava;
    QString falha;
    const auto le = [&] {
        Banco arquivo;
        if (!arquivo.AbreCopia(caminho)) {
            const QMutexLocker l(&trava);
            falha = arquivo.Erro();
            return;
        }
        try {
            for (qsizetype i = proximo++; i < total; i = proximo++)
                DigestoDoArquivo(arquivo, descricoes[cada[i].tabela], cada[i].de, cada[i].ate, cada[i].digesto);
        } catch (const ErroBanco& e) {
            const QMutexLocker l(&trava);
            falha = e.Texto();
        }
    };
    const int leitores = qBound(1, QThread::idealThreadCount() / 2, 4);
    QList<QThread*> threads;
    for (int i = 0; i < leitores; ++i) {
        threads << QThread::create(le);
        threads.last()->start();
    }
    for (QThread* t : std::as_const(threads)) {
        t->wait();
        delete t;
    }
    for (const Pedaco& p : std::as_const(pedacos))
        tabelas[p.tabela].lido.Soma(p.digesto);
    return falha;
}

// Rows of the server's copy on their way to the file: a batch of whole
// lines of the text format (each line's end kept) of one table.
struct Lote {
    qsizetype tabela = -1; // in the list of tables moved; -1 ends the load
    QByteArray linhas;
    QVector<qsizetype> fins;
};

// The batches between the reader of the server's copy and the writer of
// the file, a few at a time: the reader waits while the writer is behind.
class FilaLotes {
public:
    // False when the writer stopped.
    bool Poe(Lote lote)
    {
        QMutexLocker l(&trava_);
        while (fila_.size() >= Maximo && !parada_)
            espaco_.wait(&trava_);
        if (parada_)
            return false;
        fila_.append(std::move(lote));
        tem_.wakeOne();
        return true;
    }
    // False once stopped and nothing is left.
    bool Tira(Lote& lote)
    {
        QMutexLocker l(&trava_);
        while (fila_.isEmpty() && !parada_)
            tem_.wait(&trava_);
        if (fila_.isEmpty())
            return false;
        lote = fila_.takeFirst();
        espaco_.wakeOne();
        return true;
    }
    // The writer failed (or the reader did): nothing more is taken.
    void Para()
    {
        QMutexLocker l(&trava_);
        parada_ = true;
        fila_.clear();
        tem_.wakeAll();
        espaco_.wakeAll();
    }

private:
    static constexpr qsizetype Maximo = 8;
    QMutex trava_;
    QWaitCondition tem_, espaco_;
    QList<Lote> fila_;
    bool parada_ = false;
};

// The writer's side: the rows of each batch into the file, one prepared
// insert a table, the fields bound where they lie (a field with an escape
// taken back to its value first). Returns why it failed, or nothing.
QString GravaLotes(const QString& caminho, const QList<TabelaMovida>& tabelas, FilaLotes& fila)
{
    try {
        CargaArquivo carga(caminho);
        qsizetype atual = -1;
        sqlite3_stmt* c = nullptr;
        QVector<QByteArray> valores;
        QVector<bool> inteiras;
        Lote lote;
        while (fila.Tira(lote)) {
            if (lote.tabela < 0) {
                carga.Prepara(QStringLiteral("SELECT 1"));
                carga.Confirma();
                return {};
            }
            if (lote.tabela != atual) {
                atual = lote.tabela;
                const TabelaMovida& tm = tabelas.at(atual);
                const QString marcas = QStringList(tm.colunas.size() + 1, QStringLiteral("?")).join(QLatin1Char(','));
                carga.Prepara(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(Banco::Nome(tm.tabela), ListaArquivo(tm), marcas));
                c = carga.Comando();
                valores = QVector<QByteArray>(tm.colunas.size() + 1);
                inteiras = QVector<bool>(tm.colunas.size() + 1, true);
                for (qsizetype i = 0; i < tm.colunas.size(); ++i)
                    inteiras[i + 1] = Inteira(tm.colunas.at(i).tipo);
            }
            const qsizetype n = valores.size();
            const char* const dados = lote.linhas.constData();
            qsizetype inicioLinha = 0;
            for (const qsizetype fim : std::as_const(lote.fins)) {
                qsizetype i = 0, inicio = inicioLinha;
                for (qsizetype p = inicioLinha; p <= fim && i < n; ++p) {
                    if (p < fim && dados[p] != '\t')
                        continue;
                    const QByteArrayView campo(dados + inicio, p - inicio);
                    inicio = p + 1;
                    const int marca = int(i) + 1;
                    QByteArrayView valor = campo;
                    bool nulo = false;
                    if (campo.contains('\\')) {
                        nulo = !DesescapaCampo(campo, valores[i]);
                        valor = valores[i];
                    }
                    if (nulo) {
                        sqlite3_bind_null(c, marca);
                    } else if (inteiras.at(i)) {
                        qint64 numero = 0;
                        std::from_chars(valor.data(), valor.data() + valor.size(), numero);
                        sqlite3_bind_int64(c, marca, numero);
                    } else {
                        sqlite3_bind_text(c, marca, valor.data(), int(valor.size()), SQLITE_STATIC);
                    }
                    ++i;
                }
                carga.Grava();
                inicioLinha = fim + 1;
            }
        }
        return QStringLiteral("A cópia para o arquivo foi interrompida.");
    } catch (const ErroBanco& e) {
        fila.Para();
        return e.Texto();
    }
}

// Writes the server's rows into the file <caminho> (its tables made, its
// indexes and search structures not yet): one table after another through
// the server's bulk copy, in the server's one reading transaction, read
// here while a thread of its own writes them into the file.
void CarregaArquivo(Banco& servidor, const QString& caminho, QList<TabelaMovida>& tabelas)
{
    Transacao leitura(servidor, Transacao::Leitura);
    qint64 total = 0;
    for (TabelaMovida& tm : tabelas) {
        tm.linhas = servidor.Inteiro(QStringLiteral("SELECT count(*) FROM %1").arg(NomeServidor(tm.tabela)));
        total += tm.linhas;
    }
    Linha(QStringLiteral("(%1 linhas)").arg(total));
    Progresso progresso(total);
    FilaLotes fila;
    QString falha;
    bool gravadorParou = false;
    std::unique_ptr<QThread> gravador(
        QThread::create([&, lista = tabelas] { falha = GravaLotes(caminho, lista, fila); }));
    gravador->start();
    const auto espera = [&] {
        gravador->wait();
        if (!falha.isEmpty())
            throw ErroBanco(falha);
    };
    constexpr qsizetype PorLote = 4096;
    try {
        for (qsizetype t = 0; t < tabelas.size(); ++t) {
            TabelaMovida& tm = tabelas[t];
            progresso.Tabela(tm.tabela, tm.linhas);
            Lote lote;
            lote.tabela = t;
            LeCopiaServidor(
                servidor, QStringLiteral("COPY %1 (%2) TO STDOUT").arg(NomeServidor(tm.tabela), ListaServidor(tm)),
                [&](QByteArrayView linha) {
                    tm.enviado.LinhaTexto(linha);
                    lote.linhas.append(linha);
                    lote.fins.append(lote.linhas.size());
                    lote.linhas.append('\n');
                    if (lote.fins.size() == PorLote) {
                        // The writer's failure ends the copy (its rows are
                        // still drained from the connection).
                        if (!fila.Poe(std::move(lote))) {
                            gravadorParou = true;
                            throw ErroBanco(QStringLiteral("A cópia para o arquivo foi interrompida."));
                        }
                        lote = Lote();
                        lote.tabela = t;
                    }
                    progresso.Avanca();
                });
            if (!lote.fins.isEmpty() && !fila.Poe(std::move(lote)))
                gravadorParou = true;
            progresso.Copiada(tm.tabela, tm.enviado.linhas);
        }
    } catch (const ErroBanco&) {
        fila.Para();
        gravador->wait();
        // The writer's own failure says why it stopped.
        if (gravadorParou && !falha.isEmpty())
            throw ErroBanco(falha);
        throw;
    }
    Lote fim;
    fila.Poe(std::move(fim));
    espera();
    leitura.Confirma();
}

// The file's (or folder's) data on the disk.
bool NoDisco(const QString& caminho)
{
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool gravado = ::fsync(fd) == 0;
    ::close(fd);
    return gravado;
}

int ParaPasta(const QString& servico, const QString& base, const QString& pasta, bool substitui)
{
    Banco servidor;
    if (!servidor.AbreServidor(servico, base))
        return Erro(servidor.Erro());
    if (!ServidorTemTabelas(servidor))
        return Erro(QStringLiteral("o banco de dados do serviço %1 não tem as tabelas do sistema.").arg(servico));
    if (const QStringList mesas = MesasNoServidor(servidor); !mesas.isEmpty())
        return RecusaMesas(mesas, QStringLiteral("no servidor (serviço %1)").arg(servico));
    if (!QDir().mkpath(pasta))
        return Erro(QStringLiteral("não foi possível criar a pasta %1.").arg(pasta));
    if (const QStringList mesas = MesasNaPasta(pasta); !mesas.isEmpty())
        return RecusaMesas(mesas, QStringLiteral("na pasta %1").arg(pasta));
    const QString marca = QDir(pasta).filePath(ArquivoMarca);
    if (QFile f(marca); f.open(QIODevice::ReadOnly)) {
        Linha(TextoInterrompida(QString::fromUtf8(f.readAll()).trimmed(), pasta));
        f.close();
        f.remove();
    }
    // The work files of a move killed before.
    RemoveSobrasTrabalho(pasta);
    const QString arquivo = QDir(pasta).filePath(QString::fromLatin1(Banco::NomeArquivo));
    if (QFileInfo::exists(arquivo)) {
        if (const QString naoBanco = TextoNaoEBanco(arquivo); !naoBanco.isEmpty())
            return Erro(naoBanco);
        Banco destino;
        if (!destino.AbreArquivo(arquivo))
            return Erro(QStringLiteral("%1: %2").arg(arquivo, destino.Erro()));
        if (!substitui && TemLinhas(destino))
            return Erro(QStringLiteral("%1 já tem dados; use --substitui para trocá-los.").arg(arquivo));
    }
    {
        QSaveFile m(marca);
        if (!m.open(QIODevice::WriteOnly) || m.write(TextoMarca(QStringLiteral("serviço ") + servico).toUtf8()) < 0
            || !m.commit())
            return Erro(QStringLiteral("não foi possível gravar na pasta %1.").arg(pasta));
    }
    // The new file takes the database's name only when whole (the one
    // there before, if any, is kept until then).
    const ArquivoTrabalho novo(pasta, QStringLiteral("mudanca"));
    if (!novo.Travado())
        return Erro(QStringLiteral("não foi possível gravar na pasta %1.").arg(pasta));
    QList<TabelaMovida> tabelas;
    QStringList gatilhos;
    {
        Banco destino;
        if (!destino.Cria(novo.Caminho()))
            return Erro(destino.Erro());
        ParaArquivoNovo(destino);
        CriaTabelasBase(destino);
        AtualizaBanco(destino);
        // Its indexes and trigram indexes are made after the rows, by the
        // upgrade again (each made when absent). The triggers that keep
        // the copies of a row's values (the rows come with them) are made
        // again as they were, so that the upgrade finds them whole and does
        // not write every row again.
        GravaVersaoEstrutura(destino, 0);
        QStringList feitos;
        {
            QSqlQuery q = destino.ExecutaProprio(QStringLiteral(
                "SELECT type, name, sql FROM sqlite_master WHERE type IN ('index', 'trigger') AND sql IS NOT NULL"));
            while (q.next()) {
                const bool indice = q.value(0).toString() == QLatin1String("index");
                feitos << QStringLiteral("DROP %1 IF EXISTS %2")
                              .arg(indice ? QStringLiteral("INDEX") : QStringLiteral("TRIGGER"),
                                   NomeDefinicao(q.value(1).toString()));
                // (The trigram indexes' own triggers are made by the
                // upgrade, which fills their indexes.)
                const QString nome = q.value(1).toString();
                const bool deBusca = std::any_of(TextosBusca().begin(), TextosBusca().end(), [&](const TextoBusca& tb) {
                    return nome.startsWith(tb.nome + QLatin1Char('_'), Qt::CaseInsensitive);
                });
                if (!indice && !deBusca)
                    gatilhos << q.value(2).toString();
            }
        }
        for (const TextoBusca& tb : TextosBusca())
            feitos << QStringLiteral("DROP TABLE IF EXISTS %1").arg(NomeDefinicao(tb.nome));
        for (const QString& f : std::as_const(feitos))
            destino.ExecutaProprio(f);
        tabelas = TabelasDosDois(servidor, destino);
    }
    Linha(QStringLiteral("Copiando o serviço %1 para %2:").arg(servico, arquivo));
    CarregaArquivo(servidor, novo.Caminho(), tabelas);
    Linha(QStringLiteral("Criando os índices e as estruturas de busca..."));
    {
        Banco destino;
        if (!destino.AbreArquivo(novo.Caminho()))
            return Erro(destino.Erro());
        ParaArquivoNovo(destino);
        for (const QString& g : std::as_const(gatilhos))
            destino.ExecutaProprio(g);
        Progresso etapas(0);
        AtualizaBanco(destino, {}, [&etapas](const EtapaAtualizacao& e) {
            etapas.Mostra(QStringLiteral("%1 (%2 de %3)").arg(e.nome).arg(e.numero).arg(e.total));
        });
        etapas.Limpa();
    }
    Linha(QStringLiteral("Conferindo os valores de cada coluna no arquivo..."));
    if (const QString falha = DigestosDoArquivo(novo.Caminho(), tabelas); !falha.isEmpty())
        return Erro(falha);
    if (const QStringList diferencas = ConfereDigestos(tabelas); !diferencas.isEmpty()) {
        for (const QString& d : diferencas)
            Linha(d);
        QFile::remove(marca);
        Linha(QStringLiteral("Conferência: os valores do arquivo não são os do servidor; o arquivo não foi gravado."));
        return 2;
    }
    PermissoesBancoNovo(novo.Caminho());
    // Written without the engine's syncs: on the disk before it takes the
    // database's name.
    if (!NoDisco(novo.Caminho()))
        return Erro(QStringLiteral("não foi possível gravar o arquivo novo no disco (%1).").arg(novo.Caminho()));
    if (QFileInfo::exists(arquivo))
        QFile::remove(arquivo);
    if (!QFile::rename(novo.Caminho(), arquivo))
        return Erro(QStringLiteral("não foi possível dar o nome %1 ao arquivo novo.").arg(arquivo));
    NoDisco(pasta); // the new name
    QFile::remove(marca);
    qint64 linhas = 0;
    for (const TabelaMovida& tm : std::as_const(tabelas))
        linhas += tm.enviado.linhas;
    Linha(QStringLiteral("Conferência: %1 tabelas, %2 linhas, todas iguais à origem (o número de linhas e os valores "
                         "de cada coluna).")
              .arg(tabelas.size())
              .arg(linhas));
    return 0;
}

} // namespace

int ExecutaMudaServidor(const QStringList& argumentos)
{
    QCommandLineParser linha;
    linha.setApplicationDescription(QStringLiteral(
        "Muda o banco de dados da loja do arquivo compartilhado (Norvat.mdb) para um servidor PostgreSQL, ou de "
        "volta:\n"
        "  MudaServidor --de <pasta com Norvat.mdb> --para <serviço>\n"
        "  MudaServidor --de-servico <serviço> --para-pasta <pasta>\n"
        "Feche antes o Norvat e o Kasslo em todos os computadores: a mudança não começa enquanto algum estiver com "
        "o banco aberto, e diz quais. O serviço é um serviço de conexão do pg_service.conf (a senha no ~/.pgpass). "
        "As tabelas do destino são criadas ou atualizadas; a mudança é uma transação só (se falhar ou for "
        "interrompida, o destino fica como estava, e a próxima execução avisa). Um destino que já tem dados só é "
        "trocado com --substitui. Mostra o andamento (a tabela, as linhas feitas e o tempo que falta) e, no fim, "
        "confere o número de linhas e os valores de cada coluna de cada tabela: sai com 0 quando tudo confere, 2 "
        "quando algo difere (ou havia valores que o destino não aceita como estavam) e 1 em caso de erro."));
    linha.addHelpOption();
    const QCommandLineOption de(QStringLiteral("de"), QStringLiteral("Pasta do Norvat.mdb de origem."),
                                QStringLiteral("pasta"));
    const QCommandLineOption para(QStringLiteral("para"), QStringLiteral("Serviço de conexão do servidor de destino."),
                                  QStringLiteral("serviço"));
    const QCommandLineOption deServico(QStringLiteral("de-servico"),
                                       QStringLiteral("Serviço de conexão do servidor de origem."),
                                       QStringLiteral("serviço"));
    const QCommandLineOption paraPasta(QStringLiteral("para-pasta"),
                                       QStringLiteral("Pasta onde gravar o Norvat.mdb de destino."),
                                       QStringLiteral("pasta"));
    const QCommandLineOption substitui(QStringLiteral("substitui"),
                                       QStringLiteral("Troca os dados que o destino já tiver."));
    const QCommandLineOption base(QStringLiteral("base"),
                                  QStringLiteral("Outro banco de dados do servidor do serviço, no lugar do que o "
                                                 "serviço indica."),
                                  QStringLiteral("banco"));
    linha.addOptions({de, para, deServico, paraPasta, substitui, base});
    linha.process(QStringList{QStringLiteral("MudaServidor")} + argumentos);

    const bool ida = linha.isSet(de) && linha.isSet(para) && !linha.isSet(deServico) && !linha.isSet(paraPasta);
    const bool volta = linha.isSet(deServico) && linha.isSet(paraPasta) && !linha.isSet(de) && !linha.isSet(para);
    if (!ida && !volta)
        return Erro(QStringLiteral("use --de <pasta> --para <serviço>, ou --de-servico <serviço> --para-pasta <pasta> "
                                   "(--help para mais)"));
    QElapsedTimer relogio;
    relogio.start();
    int r;
    try {
        r = ida ? ParaServidor(QDir(linha.value(de)).absolutePath(), linha.value(para), linha.value(base),
                               linha.isSet(substitui))
                : ParaPasta(linha.value(deServico), linha.value(base), QDir(linha.value(paraPasta)).absolutePath(),
                            linha.isSet(substitui));
    } catch (const ErroBanco& e) {
        // Nothing of the move kept: its mark goes too, when it can.
        try {
            if (ida) {
                Banco servidor;
                if (servidor.AbreServidor(linha.value(para), linha.value(base)))
                    ApagaMarcaNoServidor(servidor);
            } else {
                QFile::remove(QDir(QDir(linha.value(paraPasta)).absolutePath()).filePath(ArquivoMarca));
            }
        } catch (const ErroBanco&) {
        }
        return Erro(QStringLiteral("a mudança falhou; o destino ficou como estava: %1").arg(e.Texto()));
    }
    if (r != 1)
        Linha(QStringLiteral("Tempo: %1").arg(Progresso::Tempo(relogio.elapsed())));
    return r;
}

} // namespace apps
