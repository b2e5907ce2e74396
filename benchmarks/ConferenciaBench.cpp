// What the check before every commit costs (the counter's rule of each
// document the transaction touched): on a copy of the ten-year sample
// shop, the save of an order's checkout (its movement row and two
// receivables, one write transaction) through the layer, which checks it,
// and the same statements on raw SQLite (the engine's own calls on a
// connection of its own, no journal, no check) as the floor, taking turns;
// then the settling of one of its receivables likewise. The goal: at most
// 1 ms more per save. The copy is changed: give it a file you can lose.
//
//   conferencia_bench <copy of the shop's Norvat.mdb>
//
// Prints, as the searches do,
//   busca conferencia_<save>: hits <saves> mediana <ms> ms piso <ms> ms razao <r> (custo <ms> ms)
// the floor being the same save on raw SQLite.

#include "nucleo/Banco.h"
#include "nucleo/FuncoesBanco.h"
#include "schema/AtualizaBanco.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <functional>
#include <sqlite3.h>
#include <algorithm>
#include <cstdio>
#include <vector>
#include "benchmarks/EmTurnos.h"
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

namespace {

const int Voltas = 300;

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// One checkout: 300,00 of which 100,00 paid now and two receivables.
const char* const SqlMovimento =
    "INSERT INTO Movimento (TipoVenda, CodVenda, ValorTotal, ValorDesconto, ValorPagar, ValorPago, Data) VALUES "
    "('Conserto', ?, '300,00', '0,00', '300,00', '100,00', '2026/12/17') RETURNING rowid";
const char* const SqlParcela =
    "INSERT INTO ContasReceber (TipoVenda, CodVenda, NomeCliente, ValorTotal, ValorParcela, ValorEntrada, Quitado) "
    "VALUES ('Conserto', ?, 'CLIENTE DE MEDIDA', '300,00', '100,00', '100,00', 0) RETURNING rowid";
const char* const SqlQuita = "UPDATE ContasReceber SET Quitado = -1, ValorRecebido = '100,00', DataPagamento = "
                             "'2026/12/17' WHERE CodContAut = ?";

void GravaSaida(Banco& banco, qint64 numero, std::vector<qint64>& parcelas)
{
    Transacao t(banco);
    const QString cod = QString::number(numero);
    banco.Insere(QString::fromLatin1(SqlMovimento), {cod});
    for (int i = 0; i < 2; ++i)
        parcelas.push_back(banco.Insere(QString::fromLatin1(SqlParcela), {cod}));
    t.Confirma();
}

void Quita(Banco& banco, qint64 parcela)
{
    Transacao t(banco);
    banco.Altera(QString::fromLatin1(SqlQuita), {parcela});
    t.Confirma();
}

// The floor: raw SQLite, its statements kept prepared.
class Bruto {
public:
    explicit Bruto(const QByteArray& arquivo)
    {
        if (sqlite3_open_v2(arquivo.constData(), &bd_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            Falha();
        sqlite3_busy_timeout(bd_, 8000);
        // The collation and functions the shop's indexes use.
        if (!RegistraFuncoesBanco(bd_))
            Falha();
        Executa("PRAGMA journal_mode = DELETE");
        movimento_ = Prepara(SqlMovimento);
        parcela_ = Prepara(SqlParcela);
        quita_ = Prepara(SqlQuita);
    }
    ~Bruto()
    {
        for (sqlite3_stmt* c : {movimento_, parcela_, quita_})
            sqlite3_finalize(c);
        sqlite3_close(bd_);
    }
    void GravaSaida(qint64 numero, std::vector<qint64>& parcelas)
    {
        const QByteArray cod = QByteArray::number(numero);
        Executa("BEGIN IMMEDIATE");
        Passo(movimento_, cod);
        for (int i = 0; i < 2; ++i)
            parcelas.push_back(Passo(parcela_, cod));
        Executa("COMMIT");
    }
    void Quita(qint64 parcela)
    {
        Executa("BEGIN IMMEDIATE");
        sqlite3_bind_int64(quita_, 1, parcela);
        if (sqlite3_step(quita_) != SQLITE_DONE)
            Falha();
        sqlite3_reset(quita_);
        Executa("COMMIT");
    }

private:
    [[noreturn]] void Falha()
    {
        std::fprintf(stderr, "floor: %s\n", sqlite3_errmsg(bd_));
        std::exit(1);
    }
    void Executa(const char* sql)
    {
        if (sqlite3_exec(bd_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            Falha();
    }
    sqlite3_stmt* Prepara(const char* sql)
    {
        sqlite3_stmt* c = nullptr;
        if (sqlite3_prepare_v3(bd_, sql, -1, SQLITE_PREPARE_PERSISTENT, &c, nullptr) != SQLITE_OK)
            Falha();
        return c;
    }
    qint64 Passo(sqlite3_stmt* c, const QByteArray& cod)
    {
        sqlite3_bind_text(c, 1, cod.constData(), int(cod.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(c) != SQLITE_ROW)
            Falha();
        const qint64 r = sqlite3_column_int64(c, 0);
        while (sqlite3_step(c) == SQLITE_ROW) {
        }
        sqlite3_reset(c);
        return r;
    }

    sqlite3* bd_ = nullptr;
    sqlite3_stmt *movimento_ = nullptr, *parcela_ = nullptr, *quita_ = nullptr;
};

void Imprime(const char* nome, const std::vector<double>& com, const std::vector<double>& sem)
{
    const double m = Mediana(com), p = Mediana(sem);
    std::printf("busca %s: hits %lld mediana %.3f ms piso %.3f ms razao %.2f (custo %.3f ms)\n", nome,
                static_cast<long long>(com.size()), m, p, p > 0 ? m / p : 0.0, m - p);
    std::fflush(stdout);
}

} // namespace

} // namespace benchmarks

int main(int argc, char** argv)
{
    using namespace benchmarks;
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: conferencia_bench <cópia de Norvat.mdb>\n");
        return 2;
    }
    Banco banco;
    if (!banco.AbreArquivo(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "%s\n", qPrintable(banco.Erro()));
        return 1;
    }
    try {
        schema::ConfereEstrutura(banco);
        qint64 numero = banco.Inteiro(QStringLiteral("SELECT max(CAST(CodVenda AS INTEGER)) FROM Movimento")) + 1000;
        Bruto bruto(QFile::encodeName(QString::fromLocal8Bit(argv[1])));
        std::vector<double> com, sem, quitaCom, quitaSem;
        std::vector<qint64> parcelasCom, parcelasSem;
        const auto mede = [](std::vector<double>& tempos, const std::function<void()>& f) {
            QElapsedTimer relogio;
            relogio.start();
            f();
            tempos.push_back(relogio.nsecsElapsed() / 1e6);
        };
        for (int i = 0; i < Voltas; ++i) {
            const auto nosso = [&] { mede(com, [&] { GravaSaida(banco, ++numero, parcelasCom); }); };
            const auto piso = [&] { mede(sem, [&] { bruto.GravaSaida(++numero, parcelasSem); }); };
            EmTurnos(i, nosso, piso);
        }
        for (int i = 0; i < Voltas; ++i) {
            const auto nosso = [&] { mede(quitaCom, [&] { Quita(banco, parcelasCom.at(2 * i)); }); };
            const auto piso = [&] { mede(quitaSem, [&] { bruto.Quita(parcelasSem.at(2 * i)); }); };
            EmTurnos(i, nosso, piso);
        }
        Imprime("conferencia_saida", com, sem);
        Imprime("conferencia_quitacao", quitaCom, quitaSem);
    } catch (const ErroBanco& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Texto()));
        return 1;
    }
    return 0;
}
