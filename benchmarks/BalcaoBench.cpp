// The order desk's look-ups on the ten-year sample shop: the order search by
// each of its four keys (exact, with the user's wildcards, empty), the typed
// CPF/CNPJ and order number, the makers' list, and the point of sale's
// customer picker and its register's sales history, each beside the same
// result read by raw SQLite.
//
//   orderdesk_balcao_bench <Norvat.mdb of the ten-year shop>

#include "benchmarks/BancoAmostra.h"
#include "orderdesk/PesquisaPedidoDados.h"
#include "orderdesk/RegistrosPedido.h"
#include "nucleo/FuncoesBanco.h"
#include "nucleo/Valores.h"
#include "registers/PesquisaClienteDados.h"
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

namespace {

const QString ColunasLped = QStringLiteral("CodPedido, NumeroPedido, DataNota, NomeCliente, CPFCNPJ, ValorPagar, "
                                           "CodVendedor, NomeVendedor, Finalizado");

const QString Pedidos = QStringLiteral("CadastroNotaFiscal");

// A field equal to a typed text but for its letters' case, for a column
// whose index holds few distinct values (the sellers' codes): those values
// found by one seek each in the column's index (the next value after the
// last), the text tested on them alone.
QString IgualEntreValores(const QString& coluna, const QString& indice)
{
    return QStringLiteral("%1 IN (WITH RECURSIVE v(x) AS (SELECT min(%1) FROM CadastroNotaFiscal INDEXED BY %2 UNION "
                          "ALL SELECT (SELECT min(%1) FROM CadastroNotaFiscal INDEXED BY %2 WHERE %1 > x) FROM v WHERE x "
                          "IS NOT NULL) SELECT x FROM v WHERE length(x) = ? AND x LIKE ?)")
        .arg(coluna, indice);
}

// The floor of the order search, written for what the list shows (the
// first page in the order written and the hits counted up to the bound
// the list reads at once), each key by its best index: a seller's or a
// CPF/CNPJ's digits and an order number by the equal entries of their
// index (in rowid order), a seller's code with letters among the sellers'
// codes, the leading digits of a number by the ranges of the numbers that
// begin with them (up to the largest number stored), a name by the names'
// trigram index (in rowid order) and the pattern tested on the rows it
// gives, an empty field by the index's entries of Null and "". The hits'
// keys walked once (PisoUmaPassada).
qint64 PisoPedidos(sqlite3* bd, PesquisaPedidoDados::Chave chave, const QString& t, bool orcamento)
{
    using namespace PesquisaPedidoDados;
    const QString colunas = ColunasLped + QStringLiteral(", DataPedido");
    const char* const colunasChave[] = {"CodVendedor", "NumeroPedido", "NomeCliente", "CPFCNPJ"};
    const char* const indices[] = {"IxBusca_Nota_Vendedor", "IxBusca_Nota_Numero", "IxBusca_Nota_Nome", "IxBusca_Nota_Cpf"};
    const QString coluna = QLatin1String(colunasChave[chave]), indice = QLatin1String(indices[chave]);
    QString de = QStringLiteral("%1 INDEXED BY %2").arg(Pedidos, indice), onde;
    QVariantList v;
    bool emOrdem = false;
    const bool curinga = t.contains(QLatin1Char('%')) || t.contains(QLatin1Char('_'));
    if (t.isEmpty()) {
        // Null and "" are two ranges of the index, each in rowid order:
        // their keys walked one after the other; past the bound, the page
        // is the first rows of each range merged.
        const QVariant o = orcamento ? -1 : 0;
        const QString nulo = QStringLiteral("SELECT rowid FROM %1 WHERE %2 IS NULL AND Orcamento = ? AND Excluido = 0")
                                 .arg(de, coluna),
                      vazio = QStringLiteral("SELECT rowid FROM %1 WHERE %2 = '' AND Orcamento = ? AND Excluido = 0")
                                  .arg(de, coluna);
        return PisoUmaPassada(bd, Pedidos, colunas, nulo + QStringLiteral(" UNION ALL ") + vazio, {o, o},
                              QStringLiteral("%1 WHERE rowid IN (SELECT rowid FROM (%2 ORDER BY rowid LIMIT 256) UNION "
                                             "ALL SELECT rowid FROM (%3 ORDER BY rowid LIMIT 256))")
                                  .arg(Pedidos, nulo, vazio),
                              {o, o});
    } else if (chave == Numero && !curinga) {
        onde = QStringLiteral("NumeroPedido = ?");
        v << t.toLongLong();
        emOrdem = true;
    } else if (chave == Numero && (t.size() < 2 || !t.endsWith(QLatin1Char('%')) || t.startsWith(QLatin1Char('0'))
                                   || SoDigitos(t.chopped(1)) != t.chopped(1))) {
        onde = QStringLiteral("ifnull(NumeroPedido, '') LIKE ?");
        v << t;
    } else if (chave == Numero) {
        const QString digitos = t.chopped(1);
        const qint64 base = digitos.toLongLong();
        sqlite3_stmt* m = PreparaBruto(bd, QStringLiteral("SELECT max(NumeroPedido) FROM CadastroNotaFiscal"));
        sqlite3_step(m);
        const qint64 maior = sqlite3_column_int64(m, 0);
        SoltaBruto(m);
        QStringList faixas = {QStringLiteral("NumeroPedido = ?")};
        v << base;
        for (qint64 escala = 10, n = digitos.size() + 1; n <= 18 && base * escala <= maior; ++n, escala *= 10) {
            faixas << QStringLiteral("NumeroPedido BETWEEN ? AND ?");
            v << base * escala << base * escala + escala - 1;
        }
        onde = QLatin1Char('(') + faixas.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    } else if (chave == Nome) {
        // The names by their folded copies, the pattern folded alike: the
        // longest run without wildcards looks the copies up; the orders
        // whose copy is not written by their own index.
        const QString d = DobraBusca(t);
        QString trecho, atual;
        for (const QChar c : d + QLatin1Char('%')) {
            if (c == QLatin1Char('%') || c == QLatin1Char('_')) {
                if (atual.size() > trecho.size())
                    trecho = atual;
                atual.clear();
            } else {
                atual += c;
            }
        }
        const bool trigrama = trecho.toUcs4().size() >= 3;
        if (trigrama) {
            onde = QStringLiteral("rowid IN (SELECT rowid FROM BuscaNota WHERE BuscaNota MATCH ?) AND ");
            QString frase = trecho;
            frase.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            v << QStringLiteral("{NomeBusca} : \"%1\"").arg(frase);
        }
        if (curinga) {
            onde += QStringLiteral("ifnull(NomeBusca, '') LIKE ?");
        } else {
            onde += QStringLiteral("length(ifnull(NomeBusca, '')) = ? AND ifnull(NomeBusca, '') LIKE ?");
            v << d.size();
        }
        const QVariant o = orcamento ? -1 : 0;
        v << d << o;
        onde += QStringLiteral(" AND Orcamento = ? AND Excluido = 0");
        const QVariantList comCopia = v;
        v << d << o;
        const QString hits =
            QStringLiteral("SELECT rowid FROM %1 WHERE %2 UNION ALL SELECT rowid FROM %1 INDEXED BY "
                           "IxBusca_CadastroNotaFiscal_SemNomeBusca WHERE NomeBusca IS NULL AND NomeCliente IS NOT NULL "
                           "AND dobra(NomeCliente) LIKE ? AND Orcamento = ? AND Excluido = 0")
                .arg(Pedidos, onde);
        return PisoUmaPassada(bd, Pedidos, colunas, hits, v,
                              trigrama ? QString() : QStringLiteral("%1 NOT INDEXED WHERE %2").arg(Pedidos, onde),
                              comCopia);
    } else if (curinga) {
        onde = QStringLiteral("ifnull(%1, '') LIKE ?").arg(coluna);
        v << t;
    } else if (!TemLetra(t)) {
        onde = coluna + QStringLiteral(" = ?");
        v << t;
        emOrdem = true;
    } else {
        onde = IgualEntreValores(coluna, indice);
        v << t.size() << t;
    }
    onde += QStringLiteral(" AND Orcamento = ? AND Excluido = 0");
    v << (orcamento ? -1 : 0);
    return PisoUmaPassada(bd, Pedidos, colunas, QStringLiteral("SELECT rowid FROM %1 WHERE %2").arg(de, onde), v,
                          emOrdem ? QString() : QStringLiteral("%1 NOT INDEXED WHERE %2").arg(Pedidos, onde), v);
}

void MedePedido(Banco& banco, PesquisaPedidoDados::Chave chave, const char* texto, bool orcamento)
{
    const char* nomes[] = {"vendedor", "numero", "nome", "cpf"};
    const QString t = QString::fromUtf8(texto);
    const QByteArray nome =
        QStringLiteral("pesquisa pedido %1 \"%2\"%3").arg(QLatin1String(nomes[chave]), t, orcamento ? " orcamento" : "").toUtf8();
    sqlite3* bd = ConexaoPiso(banco);
    MedeBusca(
        nome.constData(),
        [&] {
            PesquisaPedidoDados::ModeloPedidos modelo;
            return qint64(PesquisaPedidoDados::Busca(modelo, banco, chave, t, orcamento));
        },
        [&] { return PisoPedidos(bd, chave, t, orcamento); });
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
        // A name with accents, typed with them and without.
        MedePedido(banco, Nome, "Antônia%", false);
        MedePedido(banco, Nome, "antonia%", false);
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
                // The range of the name's folded copy in its index, the
                // hits' keys walked once (PisoUmaPassada).
                const QString d = DobraBusca(parteNome);
                const QVariantList v{d, d + QChar(0xFFFF) + QChar(0xFFFF)};
                const QString onde = QStringLiteral("Excluidos = 0 AND NomeBusca >= ? AND NomeBusca < ?");
                return PisoUmaPassada(ConexaoPiso(banco), QStringLiteral("Cliente"),
                                      QStringLiteral("CodCliente, NomeCliente, Telefone, TelFax, Celular, CnpjCpf"),
                                      QStringLiteral("SELECT rowid FROM Cliente INDEXED BY IxBusca_Cliente_Nome WHERE ") + onde,
                                      v, QStringLiteral("Cliente NOT INDEXED WHERE ") + onde, v);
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
