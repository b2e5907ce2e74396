#pragma once
// Shared by the speed measurements of the windows' look-ups: the median of a
// sample of keys, the same statement on raw SQLite as the floor, and the
// line every measurement prints:
//   busca <name>: hits <n> mediana <ms> ms piso <ms> ms razao <r>

#include "tools/Amostra.h"
#include "nucleo/CacheBanco.h"
#include "nucleo/FuncoesBanco.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMetaType>
#include <QString>
#include <QVariantList>
#include "benchmarks/LinhaBusca.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <tuple>
#include <sqlite3.h>
#include <utility>
#include <vector>
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

inline double Mediana(std::vector<double> v)
{
    return MedianaDe(std::move(v));
}

// Times <f> for each key; returns the median in ms and the hits of the last.
template <class Chave>
std::pair<double, qint64> Mede(const std::vector<Chave>& chaves, const std::function<qint64(const Chave&)>& f)
{
    std::vector<double> tempos;
    qint64 acertos = 0;
    for (const Chave& c : chaves) {
        QElapsedTimer relogio;
        relogio.start();
        acertos = f(c);
        tempos.push_back(relogio.nsecsElapsed() / 1e6);
    }
    return {Mediana(tempos), acertos};
}

// Times <nosso> and <piso> on each key in turns, each first on every other
// key, so that a busy machine weighs on both alike; the median in ms and
// the hits of the last key of each.
template <class Chave>
std::pair<std::pair<double, qint64>, std::pair<double, qint64>>
MedeEmTurnos(const std::vector<Chave>& chaves, const std::function<qint64(const Chave&)>& nosso,
             const std::function<qint64(const Chave&)>& piso)
{
    std::vector<double> tn, tp;
    qint64 hn = 0, hp = 0;
    const auto mede = [](const std::function<qint64(const Chave&)>& f, const Chave& c, qint64& h, std::vector<double>& t) {
        QElapsedTimer relogio;
        relogio.start();
        h = f(c);
        t.push_back(relogio.nsecsElapsed() / 1e6);
    };
    for (size_t i = 0; i < chaves.size(); ++i) {
        EmTurnos(i, [&] { mede(nosso, chaves[i], hn, tn); }, [&] { mede(piso, chaves[i], hp, tp); });
    }
    return {{Mediana(tn), hn}, {Mediana(tp), hp}};
}

// Raw SQLite: prepares, binds and steps through every row.
class Cru {
public:
    explicit Cru(const QString& arquivo)
    {
        sqlite3_open_v2(arquivo.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr);
        // The page cache of the program's connections.
        const QByteArray cache = "PRAGMA cache_size = " + QByteArray::number(-qint64(nucleo::CacheBanco()) * 1024);
        sqlite3_exec(db_, cache.constData(), nullptr, nullptr, nullptr);
        // The shop's LIKE (every letter's case) and functions, as on every
        // connection of the program.
        RegistraFuncoesBanco(db_);
    }
    ~Cru() { sqlite3_close(db_); }
    Cru(const Cru&) = delete;
    Cru& operator=(const Cru&) = delete;

    qint64 Linhas(const char* sql, const QVariantList& valores)
    {
        sqlite3_stmt* st = PreparaBruto(db_, QString::fromUtf8(sql));
        for (int i = 0; i < valores.size(); ++i) {
            if (valores[i].typeId() == QMetaType::QString) {
                const QByteArray t = valores[i].toString().toUtf8();
                sqlite3_bind_text(st, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_int64(st, i + 1, valores[i].toLongLong());
            }
        }
        qint64 n = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                sqlite3_column_text(st, c);
            ++n;
        }
        SoltaBruto(st);
        return n;
    }

    sqlite3* Bruto() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

inline void Linha(const char* nome, qint64 acertos, double mediana, double piso)
{
    ImprimeBusca(nome, acertos, mediana, piso);
}

// The folder of the sample shop (tools/Amostra): argv[1] (the folder or its
// Norvat.mdb) or <temporaria>;
// made there with argv[2] customers and argv[3] orders (60,000 and 300,000
// by default, about ten years of a busy shop) unless it is there already.
// Empty text when it cannot be made.
inline QString PastaAmostra(int argc, char** argv, const QString& temporaria)
{
    QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporaria;
    // The shop's Norvat.mdb itself names its folder; a file of another name
    // is no shop (a sample is never made beside it).
    if (QFileInfo(pasta).isFile()) {
        if (QFileInfo(pasta).fileName() != QLatin1String("Norvat.mdb")) {
            std::fprintf(stderr, "%s não é um Norvat.mdb: dê a pasta da loja ou o seu Norvat.mdb\n", qPrintable(pasta));
            return {};
        }
        pasta = QFileInfo(pasta).absolutePath();
    }
    QDir().mkpath(pasta);
    if (QFileInfo::exists(QDir(pasta).filePath(QStringLiteral("Norvat.mdb"))))
        return pasta;
    OpcoesAmostra op;
    op.pasta = pasta;
    op.clientes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 60000;
    op.ordens = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 300000;
    QElapsedTimer gera;
    gera.start();
    QString erro;
    if (!GeraAmostra(op, &erro)) {
        std::fprintf(stderr, "não foi possível criar a amostra: %s\n", qPrintable(erro));
        return {};
    }
    std::printf("amostra com %d clientes e %d ordens gerada em %.1f s\n", op.clientes, op.ordens,
                gera.elapsed() / 1000.0);
    return pasta;
}

} // namespace benchmarks
