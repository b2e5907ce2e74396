// The order desk's look-ups on the ten-year sample shop: the order search by
// each of its four keys (exact, with the user's wildcards, empty), the typed
// CPF/CNPJ and order number, the makers' list, and the point of sale's
// customer picker and its register's sales history, each beside the same
// result read by raw SQLite.
//
//   orderdesk_balcao_bench <Norvat.mdb of the ten-year shop>

#include "nucleo/Dialeto.h"
#include "benchmarks/BancoAmostra.h"
#include "orderdesk/PesquisaPedidoDados.h"
#include "orderdesk/RegistrosPedido.h"
#include "nucleo/CondicoesBusca.h"
#include "registers/PesquisaClienteDados.h"
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

namespace {

const QString ColunasLped = QStringLiteral("CodPedido, NumeroPedido, DataNota, NomeCliente, CPFCNPJ, ValorPagar, "
                                           "CodVendedor, NomeVendedor, Finalizado");

void MedePedido(Banco& banco, PesquisaPedidoDados::Chave chave, const char* texto, bool orcamento)
{
    const char* nomes[] = {"vendedor", "numero", "nome", "cpf"};
    const QString t = QString::fromUtf8(texto);
    const QByteArray nome =
        QStringLiteral("pesquisa pedido %1 \"%2\"%3").arg(QLatin1String(nomes[chave]), t, orcamento ? " orcamento" : "").toUtf8();
    MedeBusca(
        nome.constData(),
        [&] {
            PesquisaPedidoDados::ModeloPedidos modelo;
            return qint64(PesquisaPedidoDados::Busca(modelo, banco, chave, t, orcamento));
        },
        [&] {
            // The list shows no count: the first page, then the hits counted
            // up to the bound the model reads at once.
            QVariantList valores;
            const auto f = PesquisaPedidoDados::Condicao(DialetoDaConexao(banco), chave, t, orcamento, valores);
            sqlite3* bd = ConexaoPiso(banco);
            const qint64 n = PassoBruto(
                bd, QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY rowid LIMIT 256").arg(ColunasLped, f.de, f.onde),
                valores);
            if (n < 256)
                return n;
            const qint64 limite = ModeloPaginado::LimiteLeitura;
            sqlite3_stmt* c = PreparaBruto(
                bd, QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %2 LIMIT %3)").arg(f.de, f.onde).arg(limite + 1));
            LigaValores(c, valores);
            sqlite3_step(c);
            const qint64 total = sqlite3_column_int64(c, 0);
            SoltaBruto(c);
            return total > limite ? qint64(ModeloPaginado::LimiteContagem + 1) : total;
        });
}

// Every page of an order-number search read, as printing or a pass over the
// whole list reads it: the orders whose number begins with <digitos>. The
// floor: the hits' keys from the ranges of numbers of the number index
// (the number itself, then each longer number of those leading digits),
// then every hit's columns in the order they were written, in one
// statement.
void MedeLeTudo(Banco& banco, const QString& digitos)
{
    const QByteArray nome = QStringLiteral("pesquisa pedido numero \"%1%\" le tudo").arg(digitos).toUtf8();
    QStringList faixas = {QStringLiteral("NumeroPedido = ?")};
    QVariantList valores = {digitos.toLongLong()};
    qint64 escala = 10;
    for (qsizetype n = digitos.size() + 1; n <= 18; ++n, escala *= 10) {
        faixas << QStringLiteral("NumeroPedido BETWEEN ? AND ?");
        valores << digitos.toLongLong() * escala << digitos.toLongLong() * escala + escala - 1;
    }
    const QString todas =
        QStringLiteral("SELECT %1 FROM CadastroNotaFiscal WHERE rowid IN (SELECT rowid FROM CadastroNotaFiscal INDEXED BY "
                       "IxBusca_Nota_Numero WHERE (%2) AND Orcamento = 0 AND Excluido = 0) ORDER BY rowid")
            .arg(ColunasLped, faixas.join(QStringLiteral(" OR ")));
    MedeBusca(
        nome.constData(),
        [&] {
            PesquisaPedidoDados::ModeloPedidos modelo;
            PesquisaPedidoDados::Busca(modelo, banco, PesquisaPedidoDados::Numero, digitos + QLatin1Char('%'), false);
            modelo.LeTudo();
            return qint64(modelo.rowCount());
        },
        [&] { return PassoBruto(ConexaoPiso(banco), todas, valores); }, 5);
}

} // namespace

} // namespace benchmarks

using namespace benchmarks;

int main(int argc, char** argv)
{
    return RodaMedidas(argc, argv, [](Banco& banco) {
        using namespace PesquisaPedidoDados;
        QString cpf, nome, codCliente;
        qint64 numero = 0;
        {
            auto q = banco.Executa(QStringLiteral("SELECT CPFCNPJ, NomeCliente, CodCliente FROM CadastroNotaFiscal "
                                                  "WHERE CPFCNPJ <> '' ORDER BY rowid LIMIT 1 OFFSET 1000"));
            if (q.next())
                cpf = q.value(0).toString(), nome = q.value(1).toString(), codCliente = q.value(2).toString();
            numero = banco.Valor(QStringLiteral("SELECT MAX(NumeroPedido) FROM CadastroNotaFiscal")).toLongLong() / 2;
        }
        const QByteArray n = QByteArray::number(numero), c = cpf.toUtf8(), nm = nome.toUtf8();
        const QByteArray prefixo = nome.left(4).toUtf8() + '%', sufixo = '%' + nome.section(' ', -1).toUtf8();
        MedePedido(banco, Vendedor, "5", false);
        MedePedido(banco, Vendedor, "5", true);
        MedePedido(banco, Vendedor, "7", false);
        MedePedido(banco, Vendedor, "Cód/Vendedor", false);
        MedePedido(banco, Numero, n.constData(), false);
        MedePedido(banco, Numero, (n.left(n.size() - 1) + '%').constData(), false);
        MedeLeTudo(banco, QStringLiteral("12"));
        MedeLeTudo(banco, QStringLiteral("1"));
        MedePedido(banco, Nome, nm.constData(), false);
        MedePedido(banco, Nome, prefixo.constData(), false);
        MedePedido(banco, Nome, sufixo.constData(), false);
        MedePedido(banco, Nome, "", false);
        MedePedido(banco, CpfCnpj, c.constData(), false);
        MedePedido(banco, CpfCnpj, "", false);

        // The order desk's typed CPF/CNPJ and order number, and the makers.
        const QString cpfCliente =
            banco.Valor(QStringLiteral("SELECT CnpjCpf FROM Cliente WHERE CnpjCpf <> '' ORDER BY rowid LIMIT 1 OFFSET 500"))
                .toString();
        MedeBusca(
            "pedido cpf/cnpj digitado",
            [&] { return qint64(RegistrosPedido::ClientesPorCpfCnpj(banco, cpfCliente).size()); },
            [&] {
                return PassoBruto(ConexaoPiso(banco), QStringLiteral("SELECT CodCliente FROM Cliente WHERE CnpjCpf = ? AND Excluidos = 0"),
                                  {cpfCliente});
            });
        MedeBusca(
            "pedido numero digitado",
            [&] { return qint64(RegistrosPedido::PedidosPorNumero(banco, QString::number(numero)).size()); },
            [&] {
                return PassoBruto(ConexaoPiso(banco),
                                  QStringLiteral("SELECT CodPedido FROM CadastroNotaFiscal WHERE NumeroPedido = ? AND Excluido = 0"),
                                  {numero});
            });
        MedeBusca(
            "pedido fabricantes",
            [&] { return qint64(RegistrosPedido::ListaFornecedores(banco).size()); },
            [&] { return PassoBruto(ConexaoPiso(banco), QStringLiteral("SELECT NomeEmpresa FROM Fornecedor"), {}); });

        // The point of sale's customer picker (the main program's) and its
        // register's sales history.
        const QString parteNome = nome.section(' ', 0, 0);
        MedeBusca(
            "caixa pesquisa cliente nome",
            [&] {
                ModeloPaginado modelo;
                return qint64(PesquisaClienteDados::Busca(modelo, banco, PesquisaClienteDados::Nome, parteNome));
            },
            [&] {
                QVariantList valores;
                const CondicoesBusca::Fonte f = CondicoesBusca::ComecaDobrado(
                    DialetoDaConexao(banco), QStringLiteral("Cliente"), QStringLiteral("NomeCliente"), QStringLiteral("NomeBusca"),
                    QStringLiteral("IxBusca_Cliente_Nome"), parteNome, valores);
                return PisoPagina(banco, QStringLiteral("Cliente"), QStringLiteral("CodCliente, NomeCliente, Telefone, "
                                                                                   "TelFax, Celular, CnpjCpf"),
                                  QStringLiteral("rowid IN (SELECT rowid FROM %1 WHERE %2)").arg(f.de, f.onde), valores, 256,
                                  f.de, f.onde);
            });
        MedeBusca(
            "caixa cadastro cliente historico",
            [&] {
                ModeloPaginado modelo;
                return qint64(HistoricoVendasCliente(modelo).Preenche(banco, codCliente));
            },
            [&] {
                return PisoPagina(banco, QStringLiteral("CadastroNotaFiscal"),
                                  QStringLiteral("NumeroPedido, TipoVenda, ValorPagar, FormaPagamento, CodVendedor, NomeVendedor"),
                                  QStringLiteral("CodCliente = ?"), {codCliente}, 256);
            });
    });
}
