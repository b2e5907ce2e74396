#pragma once
// Shared by the speed measurements: the ten-year sample shop (made once by
// GeraAmostra, see roda.sh, and reused by every measurement), the median of
// several runs, and the floor: the same result read by raw SQLite (the
// engine's own calls, no Qt) in the same run.
//
// Each search prints one line:
//   busca <name>: hits <n> mediana <ms> ms piso <ms> ms razao <r>
// the goal being a median of at most 50 ms and at most twice the floor.

#include "benchmarks/LinhaBusca.h"
#include "benchmarks/Protegida.h"
#include "nucleo/Banco.h"
#include "nucleo/CacheBanco.h"
#include "nucleo/FuncoesBanco.h"
#include "nucleo/Ini.h"
#include "schema/AtualizaBanco.h"
#include "schema/VersaoEstrutura.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QDir>
#include <QSqlDriver>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <algorithm>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>
#include <utility>
#include <vector>
#include <QDate>
#include "nucleo/Valores.h"
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

// The movement browser's year totals are measured over one-year periods
// ending on each of the last <meses> months of the shop's sales (the newest
// first); none when the shop has no sale.
using Periodo = std::pair<QDate, QDate>;
inline std::vector<Periodo> PeriodosDeUmAno(Banco& banco, int meses = 7)
{
    std::vector<Periodo> r;
    const QDate fim = LeData(banco.Valor(QStringLiteral("SELECT MAX(Data) FROM VendaDetalhada")).toString());
    if (!fim.isValid())
        return r;
    for (int m = 0; m < meses; ++m)
        r.emplace_back(fim.addMonths(-m).addYears(-1).addDays(1), fim.addMonths(-m));
    return r;
}

// A new database of the current tables at <arquivo>, for a measurement that
// makes its own small sample.
inline bool CriaBancoAmostra(Banco& banco, const QString& arquivo)
{
    if (!banco.Cria(arquivo))
        return false;
    CriaTabelasBase(banco);
    AtualizaBanco(banco);
    return true;
}

// The sample of <quantos> <oque> at <arquivo>, filled by <preenche>(banco,
// quantos); prints how long the tables and the fill took. False (said on the
// error output) when the database cannot be made.
template <class F>
bool PreparaAmostra(Banco& banco, const QString& arquivo, int quantos, const char* oque, F&& preenche)
{
    QElapsedTimer relogio;
    relogio.start();
    if (!CriaBancoAmostra(banco, arquivo)) {
        std::fprintf(stderr, "cannot create the sample database\n");
        return false;
    }
    preenche(banco, quantos);
    std::printf("sample of %d %s made in %lld ms\n", quantos, oque, static_cast<long long>(relogio.elapsed()));
    return true;
}

// Opens the sample shop named by the first argument (or NORVAT_AMOSTRA):
// the Norvat.mdb file itself, with the connection settings the programs
// get from a Norvat.ini beside it (a fresh install's when there is none),
// brought up as a program's start brings an older one. False (said on the error output) when missing.
inline bool AbreAmostra(Banco& banco, int argc, char** argv)
{
    QString arquivo = argc > 1 ? QString::fromLocal8Bit(argv[1]) : qEnvironmentVariable("NORVAT_AMOSTRA");
    // The settings of the shop's folder (a fresh install's when it has none).
    const QString pasta = QFileInfo(arquivo).absolutePath();
    AplicaLocalBanco(QDir(pasta).filePath(QStringLiteral("Norvat.ini")), pasta);
    if (arquivo.isEmpty() || !banco.AbreArquivo(arquivo)) {
        std::fprintf(stderr, "usage: %s <ten-year sample Norvat.mdb> (made by benchmarks/roda.sh)\n", argv[0]);
        return false;
    }
    // A shop made before the newest structures gets them (once), as a
    // program's start brings it up.
    if (ConfereEstrutura(banco) == Estrutura::MaisNova) {
        std::fprintf(stderr, "%s\n", qPrintable(TextoBancoMaisNovo(VersaoGravada(banco))));
        return false;
    }
    return true;
}

// The main of a measurement: the application, the sample shop opened (1 when
// it cannot be), then <mede>(banco). A save refused (by the rules or the
// database) that no measurement caught ends it with its text and 1, the
// lines measured before it printed.
template <class F>
int RodaMedidas(int argc, char** argv, F&& mede)
{
    QCoreApplication app(argc, argv);
    Banco banco;
    if (!AbreAmostra(banco, argc, argv))
        return 1;
    return RodaProtegida(argv[0], [&] {
        mede(banco);
        return 0;
    });
}

// The milliseconds of the median of <voltas> runs of <f> (after one run that
// warms the cache); <hits> gets what the last run returned.
template <class F>
double Mediana(int voltas, qint64& hits, F&& f)
{
    hits = f();
    std::vector<double> tempos;
    for (int i = 0; i < voltas; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        hits = f();
        tempos.push_back(relogio.nsecsElapsed() / 1e6);
    }
    return MedianaDe(std::move(tempos));
}

// The medians in ms of <voltas> runs of <a> and of <b>, the two taking
// turns, so that a busy machine weighs on both alike.
template <class F, class G>
std::pair<double, double> MedianasEmTurnos(int voltas, F&& a, G&& b)
{
    std::vector<double> ta, tb;
    const auto mede = [](auto&& f, std::vector<double>& t) {
        QElapsedTimer relogio;
        relogio.start();
        f();
        t.push_back(relogio.nsecsElapsed() / 1e6);
    };
    for (int i = 0; i < voltas; ++i) {
        EmTurnos(i, [&] { mede(a, ta); }, [&] { mede(b, tb); });
    }
    return {MedianaDe(std::move(ta)), MedianaDe(std::move(tb))};
}

// One measured line: <nosso> is the program's own search, <piso> the same
// result by raw SQLite; both return the number of hits. The two run in
// turns, each first in every other turn (after one warming run each), so
// a busy machine weighs on both alike.
// <seNaoVence>, printed when the floor is not faster than the program, says
// why it cannot be.
template <class F, class G>
void MedeBusca(const char* nome, F&& nosso, G&& piso, int voltas = 11, const char* nota = "",
               const char* seNaoVence = "")
{
    qint64 hits = nosso(), hitsPiso = piso();
    std::vector<double> tempos, temposPiso;
    const auto mede = [](auto&& f, qint64& h, std::vector<double>& t) {
        QElapsedTimer relogio;
        relogio.start();
        h = f();
        t.push_back(relogio.nsecsElapsed() / 1e6);
    };
    // Each goes first in every other turn: neither always finds the cache
    // the other left.
    for (int i = 0; i < voltas; ++i) {
        EmTurnos(i, [&] { mede(nosso, hits, tempos); }, [&] { mede(piso, hitsPiso, temposPiso); });
    }
    const double m = MedianaDe(std::move(tempos)), p = MedianaDe(std::move(temposPiso));
    QByteArray texto = QByteArray(hits == hitsPiso ? "" : "  (FLOOR HITS DIFFER)") + nota;
    if (p >= m && *seNaoVence)
        texto += QByteArray("  (") + seNaoVence + ')';
    ImprimeBusca(nome, hits, m, p, texto.constData());
}

// The raw handle of a connection.
inline sqlite3* Bruto(Banco& banco)
{
    const QVariant h = banco.Conexao().driver()->handle();
    return *static_cast<sqlite3* const*>(h.data());
}

// The floor's own read-only connection to the file of <banco> (one per file,
// open until the program ends), with the same page cache and functions.
inline sqlite3* ConexaoPiso(Banco& banco)
{
    static QHash<QString, sqlite3*> abertas;
    const QString arquivo = QString::fromUtf8(sqlite3_db_filename(Bruto(banco), "main"));
    sqlite3*& bd = abertas[arquivo];
    if (!bd) {
        if (sqlite3_open_v2(arquivo.toUtf8().constData(), &bd, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "floor: cannot open %s\n", qPrintable(arquivo));
            std::exit(1);
        }
        // The page cache of the program's connections.
        const QByteArray cache = "PRAGMA cache_size = " + QByteArray::number(-qint64(CacheBanco()) * 1024);
        sqlite3_exec(bd, cache.constData(), nullptr, nullptr, nullptr);
        // The shop's LIKE (every letter's case) and functions, as on every
        // connection of the program.
        RegistraFuncoesBanco(bd);
    }
    return bd;
}



// Runs a statement by the engine's own calls, reading every column of every
// row as text (as a grid shows it); returns the rows.
inline qint64 PassoBruto(sqlite3* bd, const QString& sql, const QVariantList& valores)
{
    sqlite3_stmt* c = PreparaBruto(bd, sql);
    LigaValores(c, valores);
    qint64 linhas = 0;
    const int colunas = sqlite3_column_count(c);
    while (sqlite3_step(c) == SQLITE_ROW) {
        ++linhas;
        for (int i = 0; i < colunas; ++i)
            sqlite3_column_text(c, i);
    }
    SoltaBruto(c);
    return linhas;
}

// The floor of a search shown a page at a time: the first page of <pagina>
// rows of <colunas> (rowid order, unless <ordem> says otherwise) and, only
// when that page is full, the count (over <deConta> WHERE <ondeConta> when
// given: the hits' own source).
inline qint64 PisoPagina(Banco& banco, const QString& tabela, const QString& colunas, const QString& condicao,
                         const QVariantList& valores, int pagina, const QString& deConta = {},
                         const QString& ondeConta = {}, const QString& ordem = QStringLiteral("rowid"))
{
    sqlite3* bd = ConexaoPiso(banco);
    QVariantList v = valores;
    v << pagina;
    const qint64 n = PassoBruto(bd,
                                QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT ?")
                                    .arg(colunas, tabela, condicao, ordem),
                                v);
    if (n < pagina)
        return n;
    sqlite3_stmt* c = PreparaBruto(bd, QStringLiteral("SELECT count(*) FROM %1 WHERE %2")
                                           .arg(deConta.isEmpty() ? tabela : deConta,
                                                deConta.isEmpty() ? condicao : ondeConta));
    LigaValores(c, valores);
    sqlite3_step(c);
    const qint64 total = sqlite3_column_int64(c, 0);
    SoltaBruto(c);
    return total;
}

// The count of a statement "SELECT count(*) ..." with <valores>, on <bd>.
inline qint64 ContaPiso(sqlite3* bd, const QString& conta, const QVariantList& valores)
{
    sqlite3_stmt* c = PreparaBruto(bd, conta);
    LigaValores(c, valores);
    sqlite3_step(c);
    const qint64 n = sqlite3_column_int64(c, 0);
    SoltaBruto(c);
    return n;
}

// The columns "a, b" of a statement as "<t>.a, <t>.b".
inline QString ComAlias(const QString& colunas, const QString& t)
{
    QStringList r;
    for (const QString& c : colunas.split(QLatin1Char(',')))
        r << t + QLatin1Char('.') + c.trimmed();
    return r.join(QStringLiteral(", "));
}

// The count a window shows, bounded as the pickers bound it: exact up to
// ModeloPaginado::LimiteLeitura, else LimiteContagem + 1 ("mais de 1.000").
inline qint64 ContaLimitada(qint64 n)
{
    return n > ModeloPaginado::LimiteLeitura ? ModeloPaginado::LimiteContagem + 1 : n;
}

// The bounded count of the hits of <hits> (a statement without LIMIT).
inline qint64 ContaBruta(sqlite3* bd, const QString& hits, const QVariantList& valores)
{
    sqlite3_stmt* c =
        PreparaBruto(bd, QStringLiteral("SELECT count(*) FROM (%1 LIMIT %2)").arg(hits).arg(ModeloPaginado::LimiteLeitura + 1));
    LigaValores(c, valores);
    sqlite3_step(c);
    const qint64 n = sqlite3_column_int64(c, 0);
    SoltaBruto(c);
    return ContaLimitada(n);
}

// The floor of a search whose window shows its first <pagina> rows and the
// count of its hits (bounded as a picker bounds it, ContaLimitada, when
// <limitada>; else exact), written as the best plan when its index does not
// give the rows in the window's order: one walk of the index's entries
// (<hits>: "SELECT rowid FROM ... WHERE ..." by the best index) keeps the
// hits' keys in memory and counts them, the smallest <pagina> of them are
// picked there, and those rows are read by key. (In the engine alone the
// same takes longer: keeping the keys in a temporary table and sorting them
// there costs more than the walk.) With <porColuna>, the hits' statement
// gives a second column, and the window's order is that column's (Nulls
// first, numbers, then texts), then the key's. When the walk stops at the
// bound with hits left, the first page (in rowid order) may lie past the
// keys kept: it is then read by walking <dePagina> ("Tabela NOT INDEXED
// WHERE ...", with <valoresPagina>) in rowid order; an empty <dePagina>
// says the walk gives the hits in rowid order already (a trigram index), so
// the keys kept hold the page. Every column is read as text. Returns the
// count.
inline qint64 PisoUmaPassada(sqlite3* bd, const QString& tabela, const QString& colunas, const QString& hits,
                             const QVariantList& valores, const QString& dePagina = {},
                             const QVariantList& valoresPagina = {}, int pagina = 256, bool limitada = true,
                             bool porColuna = false)
{
    const int limite = ModeloPaginado::LimiteLeitura;
    struct Chave {
        int classe = 0; // 0 Null, 1 number, 2 text
        double numero = 0;
        QByteArray texto;
        qint64 rowid = 0;
        bool operator<(const Chave& o) const
        {
            if (classe != o.classe)
                return classe < o.classe;
            if (classe == 1 && numero != o.numero)
                return numero < o.numero;
            if (classe == 2 && texto != o.texto)
                return texto < o.texto;
            return rowid < o.rowid;
        }
    };
    std::vector<Chave> chaves;
    sqlite3_stmt* c =
        PreparaBruto(bd, limitada ? hits + QStringLiteral(" LIMIT %1").arg(limite + 1) : hits);
    LigaValores(c, valores);
    while (sqlite3_step(c) == SQLITE_ROW) {
        Chave k;
        k.rowid = sqlite3_column_int64(c, 0);
        if (porColuna) {
            switch (sqlite3_column_type(c, 1)) {
            case SQLITE_NULL: break;
            case SQLITE_INTEGER:
            case SQLITE_FLOAT:
                k.classe = 1;
                k.numero = sqlite3_column_double(c, 1);
                break;
            default:
                k.classe = 2;
                k.texto = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(c, 1)), sqlite3_column_bytes(c, 1));
            }
        }
        chaves.push_back(std::move(k));
    }
    SoltaBruto(c);
    const qint64 n = qint64(chaves.size());
    if (limitada && !dePagina.isEmpty() && n > limite) {
        PassoBruto(bd, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid LIMIT %3").arg(colunas, dePagina).arg(pagina),
                   valoresPagina);
        return ContaLimitada(n);
    }
    const auto fim = chaves.begin() + std::min<qint64>(n, pagina);
    std::partial_sort(chaves.begin(), fim, chaves.end());
    // The page's rows in one statement, by their keys (the places left
    // over stay Null and find nothing).
    QStringList marcas;
    for (int i = 0; i < pagina; ++i)
        marcas << QStringLiteral("?");
    sqlite3_stmt* linhas = PreparaBruto(
        bd, QStringLiteral("SELECT %1 FROM %2 WHERE rowid IN (%3)").arg(colunas, tabela, marcas.join(QLatin1Char(','))));
    int i = 0;
    for (auto k = chaves.begin(); k != fim; ++k)
        sqlite3_bind_int64(linhas, ++i, k->rowid);
    const int nc = sqlite3_column_count(linhas);
    while (sqlite3_step(linhas) == SQLITE_ROW)
        for (int c = 0; c < nc; ++c)
            sqlite3_column_text(linhas, c);
    SoltaBruto(linhas);
    return limitada ? ContaLimitada(n) : n;
}

// The floor of a grid: what the window shows, written as the plain best
// plan for it when the index named gives the window's order — the
// <colunas> of the first <pagina> rows of <tabela> that match <onde> over
// <de> (the table itself, or "table INDEXED BY index") in <ordem>, read
// straight in that order and stopping at the page, every column read as
// text, then, only when the page is full, the exact count of the hits for
// the caption (an index holding the condition counts its entries alone).
// <de> naming another origin (a trigram index) gives the rows whose rowids
// it holds. On the floor's own connection <bd>; returns the count.
inline qint64 PisoGrade(sqlite3* bd, const QString& tabela, const QString& colunas, const QString& de,
                        const QString& onde, const QVariantList& valores, const QString& ordem = QStringLiteral("rowid"),
                        int pagina = 256)
{
    const QString origem = de.section(QLatin1Char(' '), 0, 0);
    const QString fonte = origem.compare(tabela, Qt::CaseInsensitive) == 0
                              ? QStringLiteral("%1 WHERE %2").arg(de, onde)
                              : QStringLiteral("%1 WHERE rowid IN (SELECT rowid FROM %2 WHERE %3)").arg(tabela, de, onde);
    const qint64 linhas =
        PassoBruto(bd, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 LIMIT %4").arg(colunas, fonte, ordem).arg(pagina),
                   valores);
    if (linhas < pagina)
        return linhas;
    return ContaPiso(bd, QStringLiteral("SELECT count(*) FROM %1").arg(fonte), valores);
}

// The same on the floor's own connection to the file of <banco>.
inline qint64 PisoGrade(Banco& banco, const QString& tabela, const QString& colunas, const QString& de,
                        const QString& onde, const QVariantList& valores, const QString& ordem = QStringLiteral("rowid"),
                        int pagina = 256)
{
    return PisoGrade(ConexaoPiso(banco), tabela, colunas, de, onde, valores, ordem, pagina);
}

// The floor of a "contains" search of one column, written for what the
// window shows: the rows of <tabela> not deleted whose <coluna> holds
// <texto> (letters in any case), the <colunas> of the first 256 in the
// order they were written, and the exact count. A text of three
// characters or more is found by the trigram index <trigrama> (of the rows
// not deleted alone when <trigramaSoAtivos>), its letters' case checked on
// the rows it gives, the hits walked once in the index's rowid order
// (PisoUmaPassada); a shorter one by the narrow partial index <curto> of
// the searched columns for the count and, when there are hits, by walking
// the table in rowid order for the page. On the floor's own connection;
// returns the count.
inline qint64 PisoContem(Banco& banco, const QString& tabela, const QString& colunas, const QString& coluna,
                         const QString& texto, const QString& trigrama, bool trigramaSoAtivos, const QString& curto)
{
    sqlite3* bd = ConexaoPiso(banco);
    const bool letras = TemLetra(texto);
    const QString contem = letras ? QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(coluna)
                                  : QStringLiteral("instr(%1, ?) > 0").arg(coluna);
    const QVariant padrao = letras ? QVariant(ContemPadrao(texto)) : QVariant(texto);
    if (texto.toUcs4().size() >= 3) {
        QString frase = texto;
        frase.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        QVariantList valores{QStringLiteral("{%1} : \"%2\"").arg(coluna, frase)};
        QString hits;
        if (letras || !trigramaSoAtivos) {
            hits = QStringLiteral("SELECT rowid FROM %1 WHERE rowid IN (SELECT rowid FROM %2 WHERE %2 MATCH ?)")
                       .arg(tabela, trigrama);
            if (!trigramaSoAtivos)
                hits += QStringLiteral(" AND Excluidos = 0");
            if (letras) {
                valores << padrao;
                hits += QStringLiteral(" AND ") + contem;
            }
        } else {
            // The index's match is the exact one, and its rows the hits.
            hits = QStringLiteral("SELECT rowid FROM %1 WHERE %1 MATCH ?").arg(trigrama);
        }
        return PisoUmaPassada(bd, tabela, colunas, hits, valores, {}, {}, 256, false);
    }
    // The count first, by the narrow index: no hit, no walk of the table.
    const QVariantList valores{padrao};
    const qint64 n = ContaPiso(
        bd, QStringLiteral("SELECT count(*) FROM %1 INDEXED BY %2 WHERE Excluidos = 0 AND %3").arg(tabela, curto, contem),
        valores);
    if (n > 0)
        PassoBruto(bd,
                   QStringLiteral("SELECT %1 FROM %2 NOT INDEXED WHERE Excluidos = 0 AND %3 ORDER BY rowid LIMIT 256")
                       .arg(colunas, tabela, contem),
                   valores);
    return n;
}

// The median time of seven runs of <roda>, in ms; <hits> is what the last
// run returned.
inline double MedianaMs(const std::function<qint64()>& roda, qint64& hits)
{
    std::vector<double> tempos;
    for (int rodada = 0; rodada < 7; ++rodada) {
        QElapsedTimer relogio;
        relogio.start();
        hits = roda();
        tempos.push_back(relogio.nsecsElapsed() / 1e6);
    }
    return MedianaDe(std::move(tempos));
}

// The rows of a statement read with SQLite's own interface (every column
// fetched as text, as a grid shows it), with <valores> bound: the floor of a
// measurement. -1 when the statement is refused.
inline qint64 LinhasCruasSqlite(sqlite3* db, const char* sql, const QVariantList& valores = {})
{
    sqlite3_stmt* st = PreparaBruto(db, QString::fromUtf8(sql));
    LigaValores(st, valores);
    qint64 n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            QString valor = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                              sqlite3_column_bytes(st, c));
            (void)valor;
        }
        ++n;
    }
    SoltaBruto(st);
    return n;
}

// The sample database of a measurement: <pasta>/Norvat.mdb, made by
// <gera>(arquivo, quantos) when it is not there yet. <pasta> (or its
// Norvat.mdb) and <quantos> come from the first two arguments when given. Empty text (said on the
// error output) when it cannot be made.
template <class F>
QString ArquivoAmostra(int argc, char** argv, const QString& temporaria, int padrao, F&& gera)
{
    QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporaria;
    // The shop's Norvat.mdb itself names its folder.
    if (QFileInfo(pasta).isFile())
        pasta = QFileInfo(pasta).absolutePath();
    const int quantos = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : padrao;
    QDir().mkpath(pasta);
    const QString arquivo = QDir(pasta).filePath(QString::fromLatin1(Banco::NomeArquivo));
    if (!QFileInfo::exists(arquivo) && !gera(arquivo, quantos)) {
        std::fprintf(stderr, "não foi possível criar %s\n", qPrintable(arquivo));
        return {};
    }
    return arquivo;
}

// The floor of a search whose window shows a first page and a bounded
// count: the count of <hits> (ContaBruta) and the first <pagina> rows of
// <primeiraPagina> (a statement with its ORDER BY, without LIMIT), every
// column read as text. Both take <valores>. Returns the count.
inline qint64 PisoPrimeiraPagina(sqlite3* bd, const QString& hits, const QString& primeiraPagina,
                                 const QVariantList& valores, int pagina = 256)
{
    const qint64 n = ContaBruta(bd, hits, valores);
    if (n > 0)
        PassoBruto(bd, primeiraPagina + QStringLiteral(" LIMIT %1").arg(pagina), valores);
    return n;
}

} // namespace benchmarks
