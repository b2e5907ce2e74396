// Speed of the till on the ten-year sample shop. Measures the pending
// orders list the timer renews and the bar-code Enter that finds a product
// and puts it on the sale (lookup, stock taken in its own write
// transaction, the line added), each against the same lookup on raw SQLite
// (goal for the bar code: 10 ms, a scanner beeps faster than a person
// types). It writes stock: run it on a copy of the shop (roda.sh does).
//   pos_bench <Norvat.mdb of the ten-year shop>

#include "benchmarks/BancoAmostra.h"
#include "benchmarks/Medidas.h"
#include "pos/CicloVenda.h"
#include "pos/DadosVenda.h"
#include "pos/VariaveisCaixa.h"
#include "platform/Servicos.h"
#include "shell/Variaveis.h"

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

// A window that shows nothing.
struct TelaMuda : TelaCaixa {
    void LimpaTelaVenda() override {}
    void LimpaValores() override {}
    void MostraTotais(Centavos) override {}
    void FocaItem() override {}
    void FocaValorPago() override {}
    void MostraLogin() override {}
    void LogOut() override {}
    void MostraOrcamentoPedido() override {}
    void MostraCliente() override {}
    void MostraBuscaProduto(bool) override {}
    void MostraDescontoGeral(bool) override {}
    void MostraAlteraItem(bool) override {}
    void IniciaCalculadora() override {}
    void GravaTextoNota() override {}
    QString ValorCaixa(int) override { return {}; }
    QString QuantidadeBusca() override { return {}; }
    void PoeQuantidadeBusca(const QString&) override {}
    void ItemAdicionado(const LinhaVenda&) override {}
    void AvisoExcluido(const QString&) override {}
    void MostraFormaPagamento() override {}
    void ImprimeRecibo() override {}
    void AbrePedidoOrcamento() override {}
    void EncerraPrograma() override {}
};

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
    int hits = 0;
    const double lista = MedianaMs(Voltas, [&](int) { hits = dados.ListaPedidosPendentes().size(); });
    const double pisoLista = MedianaMs(Voltas, [&](int) {
        PassoBruto(db, "SELECT CodPedido, NumeroPedido, Finalizado, ValorPagar, NomeVendedor, NomeCliente, TipoVenda, "
                  "DataPedido, HoraPedido FROM CadastroNotaFiscal WHERE Finalizado = 0 AND Orcamento = 0 "
                  "ORDER BY +NumeroPedido DESC",
              QByteArray());
    });
    LinhaBusca("pedidos pendentes", hits, lista, pisoLista);

    const auto codigo = [&codigos](int i) { return codigos.at(i % codigos.size()); };
    const double busca = MedianaMs(Voltas, [&](int i) { hits = dados.BuscaCodigoBarras(codigo(i + 7)) ? 1 : 0; });
    const double pisoBusca = MedianaMs(Voltas, [&](int i) {
        PassoBruto(db, "SELECT * FROM Produto WHERE CodEAN13 = ? AND Excluidos = 0", codigo(i + 7).toUtf8());
    });
    LinhaBusca("codigo de barras", hits, busca, pisoBusca);

    // The bar code Enter: a different product each time, put on one sale.
    Variaveis::VendasLe = 1;
    TelaMuda tela;
    CicloVenda ciclo(tela, dados);
    ciclo.Carrega();
    const double adiciona = MedianaMs(Voltas, [&](int i) { ciclo.EnterItem(0, codigo(i)); });
    {
        const auto p = dados.BuscaCodigoBarras(codigo(3));
        const double so = MedianaMs(Voltas, [&](int) { dados.TiraEstoque(*p, 1000, {p->Linha(QStringLiteral("1"))}); });
        std::printf("stock write alone (one committed transaction): mediana %.3f ms\n", so);
    }
    hits = ciclo.Linhas().size();
    const double pisoCodigo = MedianaMs(Voltas, [&](int i) {
        PassoBruto(db, "SELECT * FROM Produto WHERE CodEAN13 = ? AND Excluidos = 0", codigo(i).toUtf8());
    });
    // Its floor is the lookup on raw SQLite: the stock write that follows is
    // a committed transaction, whose cost is the disk's (printed above).
    LinhaBusca("codigo de barras e linha na venda", hits, adiciona, pisoCodigo);
    });
}
