#pragma once
// Shared by the speed measurements: a sample database made by the schema
// module (the base tables and the upgrade), filled by the measurement's own
// routine, with the time that took.

#include "platform/Banco.h"
#include "schema/AtualizaBanco.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

// A new database at <arquivo> with the tables of the current version; false
// when the file cannot be made.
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
    if (!banco.Cria(arquivo)) {
        std::fprintf(stderr, "cannot create the sample database\n");
        return false;
    }
    QElapsedTimer relogio;
    relogio.start();
    CriaTabelasBase(banco);
    AtualizaBanco(banco);
    preenche(banco, quantos);
    std::printf("sample of %d %s made in %lld ms\n", quantos, oque, static_cast<long long>(relogio.elapsed()));
    return true;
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
    std::sort(tempos.begin(), tempos.end());
    return tempos[tempos.size() / 2];
}

// The rows of a statement read with SQLite's own interface (every column
// fetched as text, as a grid shows it): the floor of a measurement. -1 when
// the statement is refused.
inline qint64 LinhasCruasSqlite(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        return -1;
    qint64 n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            QString valor = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                              sqlite3_column_bytes(st, c));
            (void)valor;
        }
        ++n;
    }
    sqlite3_finalize(st);
    return n;
}

// The sample database of a measurement: <pasta>/Norvat.mdb, made by
// <gera>(arquivo, quantos) when it is not there yet. <pasta> and <quantos>
// come from the first two arguments when given. Empty text (said on the
// error output) when it cannot be made.
template <class F>
QString ArquivoAmostra(int argc, char** argv, const QString& temporaria, int padrao, F&& gera)
{
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporaria;
    const int quantos = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : padrao;
    QDir().mkpath(pasta);
    const QString arquivo = QDir(pasta).filePath(QString::fromLatin1(Banco::NomeArquivo));
    if (!QFileInfo::exists(arquivo) && !gera(arquivo, quantos)) {
        std::fprintf(stderr, "não foi possível criar %s\n", qPrintable(arquivo));
        return {};
    }
    return arquivo;
}
