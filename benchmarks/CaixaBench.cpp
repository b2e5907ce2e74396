// Speed of the till on the ten-year sample shop. Measures the pending
// orders list the timer renews and the bar-code Enter that finds a product
// and puts it on the sale (lookup, stock taken in its own write
// transaction, the line added), each against the best design on raw SQLite
// on a connection of its own, the two taking turns (goal for the bar code:
// 10 ms, a scanner beeps faster than a person types). It writes stock: run
// it on a copy of the shop (roda.sh does).
//   pos_bench <Norvat.mdb of the ten-year shop>

#include "benchmarks/BancoAmostra.h"
#include "benchmarks/Medidas.h"
#include "pos/CicloVenda.h"
#include "pos/DadosVenda.h"
#include "platform/Servicos.h"
#include "nucleo/Sessao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

namespace {

constexpr int Voltas = 41;

// Message boxes are printed, never shown.
struct ServicosBancada : Servicos {
    Resposta Mensagem(const QString& texto, Icone, Botoes, const QString&) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(texto));
        return Resposta::Ok;
    }
};

} // namespace

} // namespace benchmarks

using namespace benchmarks;

int main(int argc, char** argv)
{
    return RodaMedidas(argc, argv, [](Banco& banco) {
    ServicosBancada servicos;
    DefineSistema(&servicos);
    sqlite3* db = ConexaoPiso(banco);
    // Bar codes of products on sale, spread over the shop's products.
    QStringList codigos;
    banco.PercorreTextos(QStringLiteral("SELECT rowid, CodEAN13 FROM Produto WHERE Excluidos = 0 AND CodEAN13 IS NOT "
                                        "NULL AND rowid % 613 = 0"),
                         {}, [&codigos](qint64, const QString& c) {
                             codigos << c;
                             return true;
                         });
    if (codigos.isEmpty()) {
        std::fprintf(stderr, "no product with a bar code\n");
        return;
    }
    DadosVendaBanco dados(banco);
    // The floor of the pending orders: the unfinished orders that are not
    // quotes, newest number first, by their partial index, every column
    // read as text.
    MedeBusca(
        "pedidos pendentes", [&] { return qint64(dados.ListaPedidosPendentes().size()); },
        [&] {
            return PassoBruto(db,
                              QStringLiteral("SELECT CodPedido, NumeroPedido, Finalizado, ValorPagar, NomeVendedor, "
                                             "NomeCliente, TipoVenda, DataPedido, HoraPedido FROM CadastroNotaFiscal "
                                             "INDEXED BY IxBusca_Nota_Pendente WHERE Finalizado = 0 AND Orcamento = 0 "
                                             "ORDER BY NumeroPedido DESC"),
                              {});
        },
        Voltas);

    const auto codigo = [&codigos](int i) { return codigos.at(i % codigos.size()); };
    int vez = 7, vezPiso = 7;
    MedeBusca(
        "codigo de barras", [&] { return qint64(dados.BuscaCodigoBarras(codigo(vez++)) ? 1 : 0); },
        [&] {
            return qint64(PassoBruto(db, "SELECT * FROM Produto WHERE CodEAN13 = ? AND Excluidos = 0",
                                     codigo(vezPiso++).toUtf8()));
        },
        Voltas);

    // The bar code Enter: a different product each time, put on one sale.
    // Its floor, on a connection of its own that writes: the product looked
    // up by its bar code, then one committed transaction that writes its
    // stock and keeps the new line of the open sale.
    Sessao sessao;
    sessao.Concede(Direito::VendasLe);
    TelaCaixaMuda tela;
    CicloVenda ciclo(sessao, tela, dados);
    ciclo.Carrega();
    sqlite3* escrita = nullptr;
    sqlite3_open_v2(sqlite3_db_filename(Bruto(banco), "main"), &escrita, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(escrita, "PRAGMA busy_timeout = 5000", nullptr, nullptr, nullptr);
    int posicao = 0;
    const auto enterCru = [&](const QString& ean) {
        sqlite3_stmt* st = PreparaBruto(escrita, QStringLiteral("SELECT rowid, * FROM Produto WHERE CodEAN13 = ? AND "
                                                                "Excluidos = 0"));
        LigaValores(st, {ean});
        qint64 id = 0;
        QByteArray estoque;
        if (sqlite3_step(st) == SQLITE_ROW) {
            id = sqlite3_column_int64(st, 0);
            for (int c = 1; c < sqlite3_column_count(st); ++c) {
                const unsigned char* t = sqlite3_column_text(st, c);
                if (qstrcmp(sqlite3_column_name(st, c), "QuantidadeEstoque") == 0 && t)
                    estoque = reinterpret_cast<const char*>(t);
            }
        }
        SoltaBruto(st);
        sqlite3_exec(escrita, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        PassoBruto(escrita, QStringLiteral("UPDATE Produto SET QuantidadeEstoque = ? WHERE rowid = ?"),
                   {QString::fromUtf8(estoque), id});
        PassoBruto(escrita,
                   QStringLiteral("INSERT INTO CaixaVendaAberta (Caixa, Posicao, CodPedido, NumeroPedido, Linha) "
                                  "VALUES ('piso', ?, '', '', ?)"),
                   {posicao++, ean});
        sqlite3_exec(escrita, "COMMIT", nullptr, nullptr, nullptr);
        return qint64(id != 0);
    };
    int volta = 0, voltaPiso = 0;
    MedeBusca(
        "codigo de barras e linha na venda",
        [&] {
            ciclo.EnterItem(0, codigo(volta++));
            return qint64(1);
        },
        [&] { return enterCru(codigo(voltaPiso++)); }, Voltas);
    std::printf("linhas na venda: %lld\n", static_cast<long long>(ciclo.Linhas().size()));
    PassoBruto(escrita, QStringLiteral("DELETE FROM CaixaVendaAberta WHERE Caixa = 'piso'"), {});
    sqlite3_close(escrita);
    {
        const auto p = dados.BuscaCodigoBarras(codigo(3));
        const double so = MedianaMs(Voltas, [&](int) { dados.TiraEstoque(*p, 1000, {p->Linha(1000)}, VendaAtual()); });
        std::printf("stock write alone (one committed transaction): mediana %.3f ms\n", so);
    }
    });
}
