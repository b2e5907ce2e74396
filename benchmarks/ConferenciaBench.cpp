// What the check before every commit costs (the counter's rule of each
// document the transaction touched): on a copy of the ten-year sample
// shop, the save of an order's checkout (its movement row and two
// receivables, one write transaction) through the layer, which checks it,
// and the same statements on raw SQLite (the engine's own calls on a
// connection of its own, no journal, no check) as the floor, taking turns;
// then the settling of one of its receivables likewise; then a repair
// order's whole checkout (its row marked as left, two parts taken from the
// stock, their note lines, the movement row and two receivables), on
// orders of the shop that have not left. The goal: at most 1 ms more per
// save. The copy is changed: give it a file you can lose.
//
//   conferencia_bench <copy of the shop's Norvat.mdb>
//
// Prints, as the searches do,
//   busca conferencia_<save>: hits <saves> mediana <ms> ms piso <ms> ms razao <r> (custo <ms> ms) p95 <ms> ms piso p95 <ms> ms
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

double Quantil(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(double(v.size()) * q))];
}

// One checkout: 300,00 of which 100,00 paid now and two receivables.
const char* const SqlMovimento =
    "INSERT INTO Movimento (TipoVenda, CodVenda, ValorTotal, ValorDesconto, ValorPagar, ValorPago, Data) VALUES "
    "('Conserto', ?, '300,00', '0,00', '300,00', '100,00', '2026/12/17') RETURNING rowid";
const char* const SqlParcela =
    "INSERT INTO ContasReceber (TipoVenda, CodVenda, NomeCliente, ValorTotal, ValorParcela, ValorEntrada, Quitado) "
    "VALUES ('Conserto', ?, 'CLIENTE DE MEDIDA', '300,00', '100,00', '100,00', 0) RETURNING rowid";
// The rest of an order's checkout: the order leaves, a part's stock goes
// down by one and its note line is written.
const char* const SqlOrdemSai =
    "UPDATE OrdemServico SET Saida = -1, DataSaida = '2026/12/17', ValorPagar = '300,00' WHERE CodOSAut = ?";
const char* const SqlEstoque =
    "UPDATE Produto SET QuantidadeEstoque = CAST(CAST(QuantidadeEstoque AS INTEGER) - 1 AS TEXT) WHERE CodPecAUT = ?";
const char* const SqlNota =
    "INSERT INTO CadastroPecasNota (NumeroOS, NomeCliente, CodPeca, Quantidade, ValorItemTotal, TipoVenda) VALUES "
    "(?, 'CLIENTE DE MEDIDA', '1', '1', '100,00', 'Conserto') RETURNING rowid";
// The two products the checkouts take, their stock raised first.
const qint64 Pecas[] = {1, 2};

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

// An order that has not left: its key and number.
struct Ordem {
    qint64 chave, numero;
};

void GravaSaidaComPecas(Banco& banco, const Ordem& o, std::vector<qint64>& parcelas)
{
    Transacao t(banco);
    const QString cod = QString::number(o.numero);
    banco.Altera(QString::fromLatin1(SqlOrdemSai), {o.chave});
    for (qint64 peca : Pecas) {
        banco.Altera(QString::fromLatin1(SqlEstoque), {peca});
        banco.Insere(QString::fromLatin1(SqlNota), {o.numero});
    }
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
        // The settled rows' triggers read the connection's load mark: never
        // a load here.
        if (!RegistraCargaInteira(bd_, &semCarga_))
            Falha();
        Executa("PRAGMA journal_mode = DELETE");
        movimento_ = Prepara(SqlMovimento);
        parcela_ = Prepara(SqlParcela);
        quita_ = Prepara(SqlQuita);
        ordem_ = Prepara(SqlOrdemSai);
        estoque_ = Prepara(SqlEstoque);
        nota_ = Prepara(SqlNota);
    }
    ~Bruto()
    {
        for (sqlite3_stmt* c : {movimento_, parcela_, quita_, ordem_, estoque_, nota_})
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
    void GravaSaidaComPecas(const Ordem& o, std::vector<qint64>& parcelas)
    {
        const QByteArray cod = QByteArray::number(o.numero);
        Executa("BEGIN IMMEDIATE");
        Muda(ordem_, o.chave);
        for (qint64 peca : Pecas) {
            Muda(estoque_, peca);
            sqlite3_bind_int64(nota_, 1, o.numero);
            if (sqlite3_step(nota_) != SQLITE_ROW)
                Falha();
            while (sqlite3_step(nota_) == SQLITE_ROW) {
            }
            sqlite3_reset(nota_);
        }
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
    void Muda(sqlite3_stmt* c, qint64 chave)
    {
        sqlite3_bind_int64(c, 1, chave);
        if (sqlite3_step(c) != SQLITE_DONE)
            Falha();
        sqlite3_reset(c);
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
    const bool semCarga_ = false;
    sqlite3_stmt *movimento_ = nullptr, *parcela_ = nullptr, *quita_ = nullptr, *ordem_ = nullptr, *estoque_ = nullptr,
                 *nota_ = nullptr;
};

void Imprime(const char* nome, const std::vector<double>& com, const std::vector<double>& sem)
{
    const double m = Quantil(com, 0.5), p = Quantil(sem, 0.5);
    std::printf("busca %s: hits %lld mediana %.3f ms piso %.3f ms razao %.2f (custo %.3f ms) p95 %.3f ms piso p95 "
                "%.3f ms\n",
                nome, static_cast<long long>(com.size()), m, p, p > 0 ? m / p : 0.0, m - p, Quantil(com, 0.95),
                Quantil(sem, 0.95));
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
        // Orders that have not left nor been booked; the parts' stock
        // raised so that no checkout takes it below zero.
        std::vector<Ordem> ordens;
        banco.PercorreLinhas(
            QStringLiteral("SELECT CodOSAut, CodOs FROM OrdemServico o WHERE Saida = 0 AND COALESCE(DataSaida, '') = '' "
                           "AND NOT EXISTS (SELECT 1 FROM Movimento m WHERE m.CodVenda = CAST(o.CodOs AS TEXT) AND "
                           "m.TipoVenda = 'Conserto') ORDER BY CodOSAut LIMIT ?"),
            {2 * Voltas}, [&ordens](QVector<QVariant>& v) {
                ordens.push_back({LeInteiro(v[0]), LeInteiro(v[1])});
                return true;
            });
        for (qint64 peca : Pecas)
            banco.Altera(QStringLiteral("UPDATE Produto SET QuantidadeEstoque = '100000' WHERE CodPecAUT = ?"), {peca});
        std::vector<double> pecasCom, pecasSem;
        for (size_t i = 0; i + 1 < ordens.size(); i += 2) {
            const auto nosso = [&] { mede(pecasCom, [&] { GravaSaidaComPecas(banco, ordens[i], parcelasCom); }); };
            const auto piso = [&] { mede(pecasSem, [&] { bruto.GravaSaidaComPecas(ordens[i + 1], parcelasSem); }); };
            EmTurnos(i / 2, nosso, piso);
        }
        Imprime("conferencia_saida", com, sem);
        Imprime("conferencia_quitacao", quitaCom, quitaSem);
        Imprime("conferencia_saida_pecas", pecasCom, pecasSem);
    } catch (const ErroBanco& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Texto()));
        return 1;
    }
    return 0;
}
