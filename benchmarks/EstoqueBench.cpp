// Speed of the product picker's search and of the stock list on a sample
// database of 50,000 products (made by the schema module in a temporary
// folder): for each picker key and a few texts, the count plus the first
// page of the grid; for the stock list, "Mos&tra tudo" (the fill and the
// first page), a search, a filter and a find in the list. Run by hand:
//   products_bench [products]

#include "benchmarks/BancoAmostra.h"
#include "platform/Banco.h"
#include "products/EstoqueDados.h"
#include "products/PesquisaProdutoDados.h"
#include "registers/ModeloPaginado.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

const char* const Tipos[] = {"FUSÍVEL", "RESISTOR", "CAPACITOR", "TRANSISTOR", "CABO", "CONECTOR", "FONTE",
                             "PLACA", "TELA", "BATERIA", "ANTENA", "CONTROLE", "ALTO-FALANTE", "MOTOR", "RELÉ",
                             "CHAVE", "LÂMPADA", "DIODO", "BOBINA", "SENSOR"};
const char* const Marcas[] = {"PHILIPS", "SAMSUNG", "LG", "SONY", "PHILCO", "SEMP", "CCE", "GRADIENTE", "D'ÁVILA",
                              "ÉLGIN"};

void Preenche(Banco& banco, int quantos)
{
    Transacao t(banco);
    for (int i = 1; i <= quantos; ++i) {
        const QString descricao = QString::fromUtf8(Tipos[i % 20]) + QStringLiteral(" %1 %2")
                                      .arg(QString::fromUtf8(Marcas[(i / 20) % 10]))
                                      .arg(i % 997);
        banco.Executa(QStringLiteral("INSERT INTO Produto (CodPeca, CodOriginal, Descricao, Equivalente, Fabricante, "
                                     "QuantidadeEstoque, QuantidadeMinima, PrecoCusto, PrecoVenda, PrecoMinimo, "
                                     "Excluidos) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {qint64(7890000000000LL + i), QStringLiteral("OR-%1").arg(i * 7 % 100000),
                       descricao, QStringLiteral("EQ %1").arg(i % 4999), QString::fromUtf8(Marcas[i % 10]),
                       QString::number(i % 13), QString::number(i % 7), QStringLiteral("%1,50").arg(i % 300),
                       QStringLiteral("%1,90").arg(i % 500), QStringLiteral("%1,00").arg(i % 400),
                       i % 40 == 0 ? -1 : 0});
    }
    t.Confirma();
}

void MedePesquisa(Banco& banco, int chave, const char* texto)
{
    ModeloPaginado modelo;
    QElapsedTimer relogio;
    relogio.start();
    const int total = PesquisaProdutoDados::Busca(modelo, banco, chave, QString::fromUtf8(texto));
    std::printf("picker  %-14s %-12s %7d hits  opens in %5lld ms\n",
                qPrintable(PesquisaProdutoDados::Chaves().at(size_t(chave)).coluna), texto, total,
                static_cast<long long>(relogio.elapsed()));
}

template <class F>
void Mede(const char* nome, F&& f)
{
    QElapsedTimer relogio;
    relogio.start();
    const int n = f();
    std::printf("stock   %-40s %7d rows  in %5lld ms\n", nome, n, static_cast<long long>(relogio.elapsed()));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int quantos = argc > 1 ? std::atoi(argv[1]) : 50000;
    QTemporaryDir pasta;
    Banco banco;
    if (!PreparaAmostra(banco, pasta.filePath(QStringLiteral("Norvat.mdb")), quantos, "products", Preenche))
        return 1;

    using namespace PesquisaProdutoDados;
    for (int volta = 0; volta < 2; ++volta) {
        std::printf("-- run %d\n", volta + 1);
        MedePesquisa(banco, Descricao, "fusível");
        MedePesquisa(banco, Descricao, "D'ÁVILA 99");
        MedePesquisa(banco, Descricao, "ZZZ");
        MedePesquisa(banco, CodPeca, "7890000012");
        MedePesquisa(banco, CodOriginal, "or-123");
        MedePesquisa(banco, Equivalente, "EQ 4");

        ModeloEstoque estoque;
        Mede("show all (fill + first page)", [&] {
            estoque.MostraTudo(banco);
            return estoque.ContaTotal();
        });
        Mede("read every row's description", [&] {
            int n = 0;
            for (int i = 0; i < estoque.ContaTotal(); ++i)
                n += estoque.Texto(i, EstoqueDados::Descricao).isEmpty() ? 0 : 1;
            return n;
        });
        Mede("filter: at or below the minimum", [&] { return estoque.Filtra(FiltroEstoque::Baixo); });
        Mede("find in the list, no match (every row)", [&] {
            return estoque.Localiza(EstoqueDados::Descricao, QStringLiteral("ZZZ")) < 0 ? estoque.ContaTotal() : 0;
        });
        Mede("search: description begins with CABO", [&] {
            estoque.Busca(banco, 1, QStringLiteral("CABO"));
            return estoque.ContaTotal();
        });
        Mede("search: manufacturer begins with d'ávila", [&] {
            estoque.Busca(banco, 6, QStringLiteral("d'ávila"));
            return estoque.ContaTotal();
        });
    }
    return 0;
}
