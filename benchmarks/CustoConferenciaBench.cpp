// What the books' check before every commit costs a save, on either engine:
// the same save through the layer on two connections to the same shop, one
// with the check (its journal and the rules weighed at the commit) and one
// without it (ConferenciaDesligada: a switch only this measurement holds),
// taking turns in the same run. The saves: a till sale of three lines (its
// items, three products' stock and its booking), an order's checkout in
// three instalments (30/60/90: the order leaves, its booking and three
// receivables), the same checkout with two parts taken from the stock (their
// note lines), and a cheque set of three cheques not tied to a sale; then
// the cheque set again after 20,000 such sets were stored, the check's work
// being proportional to what the save touched, never to the shop's size.
// The goal: at most 1 ms more per save (median), at both sizes. On the
// file both connections write without waiting for the disk's flush (the
// same on both: the flush of a commit is far more than the check, and its
// noise would hide it). The shop is changed: give it a copy you can lose.
//
//   bench_custo_conferencia <copy of Norvat.mdb>
//   bench_custo_conferencia --servidor <servico> <base>
//
// Prints, as the searches do, for each save
//   busca custo_conferencia_<save>_<engine>: hits <saves> mediana <ms> ms piso <ms> ms razao <r> (custo <ms> ms, por par <ms> ms) p95 <ms> ms piso p95 <ms> ms
// the floor being the same save with the check off; the cost the difference
// of the medians, and the median of each save's difference with the one
// beside it.

#include "benchmarks/EmTurnos.h"
#include "benchmarks/Protegida.h"
#include "nucleo/Banco.h"
#include "nucleo/ConfereDocumentos.h"
#include "nucleo/Dialeto.h"
#include "schema/AtualizaBanco.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

// The check of <banco>'s connection switched off for good: no journal is
// kept and no commit is weighed. Only a measurement holds this type (the
// layer names it its friend): no setting, statement or program reaches it.
class ConferenciaDesligada {
public:
    explicit ConferenciaDesligada(Banco& banco) { CargaInteira::DesligaConferencia(banco); }
};

namespace {

const int Voltas = 200;
const int ConjuntosSoltos = 20000;

double Quantil(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(double(v.size()) * q))];
}

// Products whose stock the saves take (raised first, so that none goes
// below zero), and orders still in the shop, not booked.
struct Amostra {
    std::vector<qint64> produtos;
    std::vector<qint64> ordens; // CodOSAut
    std::vector<qint64> numerosOrdens;
    qint64 venda = 0;    // the next sale number to use
    qint64 conjunto = 0; // the next cheque set number
};

Amostra LeAmostra(Banco& banco)
{
    Amostra a;
    banco.PercorreLinhas(QStringLiteral("SELECT CodPecAUT FROM Produto ORDER BY CodPecAUT LIMIT 3"), {},
                         [&](QVector<QVariant>& v) {
                             a.produtos.push_back(LeInteiro(v[0]));
                             return true;
                         });
    banco.PercorreLinhas(
        QStringLiteral("SELECT CodOSAut, CodOs FROM OrdemServico o WHERE Saida = 0 AND COALESCE(DataSaida, '') = '' AND "
                       "NOT EXISTS (SELECT 1 FROM Movimento m WHERE m.CodVenda = CAST(o.CodOs AS TEXT) AND m.TipoVenda = "
                       "'Conserto') ORDER BY CodOSAut DESC LIMIT ?"),
        {4 * Voltas}, [&](QVector<QVariant>& v) {
            a.ordens.push_back(LeInteiro(v[0]));
            a.numerosOrdens.push_back(LeInteiro(v[1]));
            return true;
        });
    a.venda = std::max({MaiorCodigo(banco, QStringLiteral("Movimento"), QStringLiteral("CodVenda")).value_or(0),
                        MaiorCodigo(banco, QStringLiteral("CadastroPecasNota"), QStringLiteral("NumeroPedido")).value_or(0)})
              + 1000;
    a.conjunto = MaiorCodigo(banco, QStringLiteral("CadastroCheque"), QStringLiteral("CodCadastro")).value_or(0) + 1000;
    for (qint64 p : a.produtos)
        banco.Altera(QStringLiteral("UPDATE Produto SET QuantidadeEstoque = '1000000' WHERE CodPecAUT = ?"), {p});
    return a;
}

void BaixaEstoque(Banco& banco, qint64 produto)
{
    banco.Escreve(QStringLiteral("UPDATE Produto SET QuantidadeEstoque = CAST(CAST(QuantidadeEstoque AS INTEGER) - 1 "
                                 "AS TEXT) WHERE CodPecAUT = ?"),
                  {produto});
}

// A till sale of three lines: 3 x 28,05 = 84,15, paid 100,00 with change.
void VendaCaixa(Banco& banco, const Amostra& a, qint64 numero)
{
    Transacao t(banco);
    for (qint64 p : a.produtos) {
        banco.Insere(QStringLiteral("INSERT INTO CadastroPecasNota (NumeroPedido, CodPeca, Quantidade, ValorItemTotal, "
                                    "TipoVenda) VALUES (?, ?, '1', '28,05', 'Produto') RETURNING rowid"),
                     {numero, QString::number(p)});
        BaixaEstoque(banco, p);
    }
    banco.Insere(QStringLiteral("INSERT INTO Movimento (TipoVenda, CodVenda, ValorTotal, ValorDesconto, ValorPagar, "
                                "ValorPago, ValorDiferenca, Data) VALUES ('Produto', ?, '84,15', '0,00', '84,15', "
                                "'100,00', '15,85', '2026/12/17') RETURNING rowid"),
                 {QString::number(numero)});
    t.Confirma();
}

// An order's checkout: 300,00, 90,00 paid now and three receivables of
// 70,00; with <pecas>, two parts taken from the stock.
void SaidaOrdem(Banco& banco, const Amostra& a, qint64 chave, qint64 numero, bool pecas)
{
    Transacao t(banco);
    const QString cod = QString::number(numero);
    banco.Escreve(QStringLiteral("UPDATE OrdemServico SET Saida = -1, DataSaida = '2026/12/17', ValorPagar = '300,00' "
                                 "WHERE CodOSAut = ?"),
                  {chave});
    if (pecas)
        for (int i = 0; i < 2; ++i) {
            BaixaEstoque(banco, a.produtos[size_t(i)]);
            banco.Insere(QStringLiteral("INSERT INTO CadastroPecasNota (NumeroOS, CodPeca, Quantidade, ValorItemTotal, "
                                        "TipoVenda) VALUES (?, ?, '1', '50,00', 'Conserto') RETURNING rowid"),
                         {numero, QString::number(a.produtos[size_t(i)])});
        }
    banco.Insere(QStringLiteral("INSERT INTO Movimento (TipoVenda, CodVenda, ValorTotal, ValorDesconto, ValorPagar, "
                                "ValorPago, Data) VALUES ('Conserto', ?, '300,00', '0,00', '300,00', '90,00', "
                                "'2026/12/17') RETURNING rowid"),
                 {cod});
    for (int dias : {30, 60, 90})
        banco.Insere(QStringLiteral("INSERT INTO ContasReceber (TipoVenda, CodVenda, NomeCliente, ValorTotal, "
                                    "ValorParcela, ValorEntrada, Quitado, NumeroParcela) VALUES ('Conserto', ?, "
                                    "'CLIENTE DE MEDIDA', '300,00', '70,00', '90,00', 0, ?) RETURNING rowid"),
                     {cod, QStringLiteral("%1 dias").arg(dias)});
    t.Confirma();
}

// A cheque set of three cheques not tied to a sale (stored under sale code
// 0000): 3 x 100,00.
void ConjuntoCheques(Banco& banco, qint64 conjunto)
{
    Transacao t(banco);
    for (int i = 1; i <= 3; ++i)
        banco.Insere(QStringLiteral("INSERT INTO CadastroCheque (CodCadastro, NomeCliente, TipoVenda, CodVenda, "
                                    "NumeroCheque, ValorParcela, ValorTotal, Quitado, Excluidos) VALUES (?, 'CLIENTE DE "
                                    "MEDIDA', 'Venda', '0000', ?, '100,00', '300,00', 0, 0) RETURNING rowid"),
                     {QString::number(conjunto), QString::number(conjunto * 10 + i)});
    t.Confirma();
}

// <quantos> sets of two cheques not tied to a sale, numbered from
// <primeiro>, in one transaction.
void ConjuntosSemVenda(Banco& banco, qint64 primeiro, int quantos)
{
    Transacao t(banco);
    banco.Altera(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
                                "INSERT INTO CadastroCheque (CodCadastro, NomeCliente, TipoVenda, CodVenda, NumeroCheque, "
                                "ValorParcela, ValorTotal, Quitado, Excluidos) SELECT CAST(i + ? AS TEXT), 'CONJUNTO "
                                "SOLTO', 'Venda', '0000', CAST(2 * (i + ?) + p AS TEXT), '30,00', '60,00', 0, 0 FROM n, "
                                "(SELECT 0 AS p UNION ALL SELECT 1) d"),
                 {quantos, primeiro, primeiro});
    t.Confirma();
}

void Imprime(const QString& nome, const std::vector<double>& com, const std::vector<double>& sem)
{
    const double m = Quantil(com, 0.5), p = Quantil(sem, 0.5);
    // Each save against its neighbour without the check: what a busy
    // machine did meanwhile weighs on both.
    std::vector<double> pares;
    for (size_t i = 0; i < com.size() && i < sem.size(); ++i)
        pares.push_back(com[i] - sem[i]);
    std::printf("busca %s: hits %lld mediana %.3f ms piso %.3f ms razao %.2f (custo %.3f ms, por par %.3f ms) p95 "
                "%.3f ms piso p95 %.3f ms\n",
                qPrintable(nome), static_cast<long long>(com.size()), m, p, p > 0 ? m / p : 0.0, m - p,
                Quantil(pares, 0.5), Quantil(com, 0.95), Quantil(sem, 0.95));
    std::fflush(stdout);
}

bool Abre(Banco& banco, int argc, char** argv)
{
    const bool ok = argc > 3 && QByteArray(argv[1]) == "--servidor"
                        ? banco.AbreServidor(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]))
                        : banco.AbreArquivo(QString::fromLocal8Bit(argv[1]));
    if (!ok)
        std::fprintf(stderr, "%s\n", qPrintable(banco.Erro()));
    return ok;
}

int Mede(int argc, char** argv)
{
    if (argc < 2 || (QByteArray(argv[1]) == "--servidor" && argc < 4)) {
        std::fprintf(stderr, "uso: %s <cópia de Norvat.mdb> | --servidor <servico> <base>\n", argv[0]);
        return 2;
    }
    Banco com, sem;
    if (!Abre(com, argc, argv) || !Abre(sem, argc, argv))
        return 1;
    ConferenciaDesligada desligada(sem);
    // On the file the disk's flush of each commit (tens of ms on a busy
    // machine, far more than the check) is left out, alike on both
    // connections.
    if (!com.NoServidor())
        for (Banco* b : {&com, &sem})
            b->ExecutaProprio(QStringLiteral("PRAGMA synchronous = OFF"));
    schema::ConfereEstrutura(com);
    const QString motor = com.NoServidor() ? QStringLiteral("servidor") : QStringLiteral("arquivo");
    Amostra a = LeAmostra(com);
    if (a.produtos.size() < 3 || a.ordens.size() < size_t(4 * Voltas)) {
        std::fprintf(stderr, "a loja não tem produtos ou ordens em aberto bastantes\n");
        return 1;
    }
    const auto mede = [](std::vector<double>& tempos, const std::function<void()>& f) {
        QElapsedTimer relogio;
        relogio.start();
        f();
        tempos.push_back(double(relogio.nsecsElapsed()) / 1e6);
    };
    // Each save on both connections, taking turns; a save of its own numbers
    // (or order) each time.
    const auto par = [&](const QString& nome, const std::function<void(Banco&, int)>& grava) {
        std::vector<double> tCom, tSem;
        for (int i = 0; i < Voltas; ++i)
            EmTurnos(
                size_t(i), [&] { mede(tCom, [&] { grava(com, 2 * i); }); },
                [&] { mede(tSem, [&] { grava(sem, 2 * i + 1); }); });
        Imprime(QStringLiteral("custo_conferencia_%1_%2").arg(nome, motor), tCom, tSem);
    };
    par(QStringLiteral("venda_caixa"), [&](Banco& b, int k) { VendaCaixa(b, a, a.venda + k); });
    a.venda += 2 * Voltas;
    par(QStringLiteral("saida"), [&](Banco& b, int k) { SaidaOrdem(b, a, a.ordens[size_t(k)], a.numerosOrdens[size_t(k)], false); });
    par(QStringLiteral("saida_pecas"), [&](Banco& b, int k) {
        SaidaOrdem(b, a, a.ordens[size_t(2 * Voltas + k)], a.numerosOrdens[size_t(2 * Voltas + k)], true);
    });
    par(QStringLiteral("cheques"), [&](Banco& b, int k) { ConjuntoCheques(b, a.conjunto + k); });
    a.conjunto += 2 * Voltas;
    // The same set among 20,000 sets not tied to a sale.
    ConjuntosSemVenda(sem, a.conjunto, ConjuntosSoltos);
    a.conjunto += ConjuntosSoltos;
    par(QStringLiteral("cheques_20000"), [&](Banco& b, int k) { ConjuntoCheques(b, a.conjunto + k); });
    return 0;
}

} // namespace

} // namespace benchmarks

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return benchmarks::RodaProtegida(argv[0], [&] { return benchmarks::Mede(argc, argv); });
}
