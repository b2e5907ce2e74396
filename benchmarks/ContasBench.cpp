// The accounts window's lists on the ten-year sample shop: every search kind
// of both modes (the seven payable kinds, the seven receivable kinds and the
// four cheque kinds), each beside the same result (the first page and the
// bounded count) read by raw SQLite.
//
//   contas_bench <Norvat.mdb of the ten-year shop>

#include "accounts/ListasConta.h"
#include "benchmarks/BancoAmostra.h"
#include "nucleo/Valores.h"
#include "nucleo/Dialeto.h"
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

namespace {

// The floor of a list, written for what the window shows: the rows of the
// kind in the window's order, the first page and the count bounded as the
// window bounds it. Open rows
// by due date; a name (its trigram index for three characters or more, the
// letters' case checked on the rows it gives, its hits walked once in rowid
// order); open rows due up to or from
// the day; settled rows in the order written; open rows whose purchase date
// contains the day.
qint64 Piso(Banco& banco, const QString& tabela, const QString& colunas, const QString& tipo, const QString& nome,
            const QString& dia)
{
    const QString abertas = QStringLiteral("Quitado = 0");
    const QString porVencimento = QStringLiteral("DataVencimento, rowid");
    QString onde, ordem = porVencimento;
    QVariantList valores;
    if (tipo == QLatin1String("Mostrar todos")) {
        onde = abertas;
    } else if (tipo == QLatin1String("Busca por nome") || tipo == QLatin1String("Busca cheques por Titular")) {
        // The name's folded copy, searched with the text folded alike.
        const QString origem = tabela == QLatin1String("ContasPagar")      ? QStringLiteral("Fornecedor")
                               : tabela == QLatin1String("CadastroCheque") ? QStringLiteral("TitularConta")
                                                                            : QStringLiteral("NomeCliente");
        const QString coluna = tabela == QLatin1String("ContasPagar")      ? QStringLiteral("FornecedorBusca")
                               : tabela == QLatin1String("CadastroCheque") ? QStringLiteral("TitularBusca")
                                                                            : QStringLiteral("NomeBusca");
        const QString trigrama = tabela == QLatin1String("ContasPagar")      ? QStringLiteral("BuscaContaPagar")
                                 : tabela == QLatin1String("CadastroCheque") ? QStringLiteral("BuscaContaCheque")
                                                                              : QStringLiteral("BuscaContaReceber");
        const QString dobrado = DobraBusca(nome);
        const bool letras = TemLetra(dobrado);
        const QString contem = letras ? QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(coluna)
                                      : QStringLiteral("instr(%1, ?) > 0").arg(coluna);
        if (dobrado.toUcs4().size() >= 3) {
            QString frase = dobrado;
            frase.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            valores << QStringLiteral("{%1} : \"%2\"").arg(coluna, frase);
            onde = QStringLiteral("rowid IN (SELECT rowid FROM %1 WHERE %1 MATCH ?)").arg(trigrama);
            if (letras)
                onde += QStringLiteral(" AND ") + contem;
        } else {
            onde = contem;
        }
        if (letras || dobrado.toUcs4().size() < 3)
            valores << (letras ? QVariant(ContemPadrao(dobrado)) : QVariant(dobrado));
        // And the rows whose copy is not written, by their own index.
        valores << ContemPadrao(dobrado);
        const QString semCopia =
            QStringLiteral("SELECT rowid FROM %1 INDEXED BY IxBusca_%1_Sem%2 WHERE %2 IS NULL AND %3 IS NOT NULL AND "
                           "dobra(%3) LIKE ? ESCAPE '\\'")
                .arg(tabela, coluna, origem);
        // The hits' keys walked once and sorted.
        return PisoUmaPassada(ConexaoPiso(banco), tabela, colunas,
                              QStringLiteral("SELECT rowid FROM %1 WHERE %2 UNION ALL %3").arg(tabela, onde, semCopia),
                              valores);
    } else if (tipo == QLatin1String("Vencidos") || tipo == QLatin1String("Busca data abaixo")
               || tipo == QLatin1String("Mostra cheque vencido")) {
        onde = abertas + QStringLiteral(" AND DataVencimento <= ?");
        valores << dia;
    } else if (tipo == QLatin1String("Busca data acima")) {
        onde = abertas + QStringLiteral(" AND DataVencimento >= ?");
        valores << dia;
    } else if (tipo == QLatin1String("Pagamento efetuados") || tipo == QLatin1String("Mostra cheque compensado")) {
        onde = QStringLiteral("Quitado = -1");
        ordem = QStringLiteral("rowid");
    } else {
        // Open rows whose purchase date contains the day: the narrow index
        // of the purchase dates tested entry by entry, once, its hits
        // sorted by due date; a page not filled holds every hit, so it is
        // the count, else the count follows, bounded.
        const QString de = QStringLiteral("%1 INDEXED BY IxBusca_%1_Compra").arg(tabela);
        onde = QStringLiteral("instr(DataCompra, ?) > 0 AND ") + abertas;
        valores << dia;
        const qint64 pagina = PassoBruto(ConexaoPiso(banco),
                                         QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT 256")
                                             .arg(colunas, de, onde, porVencimento),
                                         valores);
        if (pagina < 256)
            return pagina;
        return ContaBruta(ConexaoPiso(banco), QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(de, onde), valores);
    }
    return PisoPrimeiraPagina(ConexaoPiso(banco), QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(tabela, onde),
                              QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4").arg(colunas, tabela, onde, ordem),
                              valores);
}

// The columns each list shows (the row's key where it shows none of its
// own).
QString ColunasLista(const QString& tabela)
{
    if (tabela == QLatin1String("ContasPagar"))
        return QStringLiteral("Fornecedor, DataVencimento, rowid, DataCompra, ValorTotal, ValorParcela, CodDoc, "
                              "NumeroParcela, DataPagamento, Referente, TipoConta, TipoPagamento, rowid, Funcionario, "
                              "rowid, Observacao, Quitado, rowid, CodFor, Codigo");
    return QStringLiteral("%1, DataVencimento, rowid, DataCompra, ValorTotal, ValorParcela, CodVenda, NumeroParcela, "
                          "DataPagamento, TipoVenda, TipoPagamento, TipoRecebimento, ValorRecebido, ValorTroco, TaxaJuros, "
                          "Observacao, Quitado, Funcionario, CodCliente, %2")
        .arg(tabela == QLatin1String("CadastroCheque") ? QStringLiteral("TitularConta") : QStringLiteral("NomeCliente"),
             tabela == QLatin1String("CadastroCheque") ? QStringLiteral("NumeroCheque") : QStringLiteral("rowid"));
}

void MedeLista(Banco& banco, bool receber, const QString& tipo, const QString& nome, const QDate& data)
{
    const auto busca = ListasConta::MontaBusca(DialetoDaConexao(banco), receber, tipo, nome, data);
    if (!busca)
        return;
    // The cheque kinds list the cheques.
    const QString tabela = tipo.contains(QLatin1String("cheque")) ? QStringLiteral("CadastroCheque")
                           : receber                              ? QStringLiteral("ContasReceber")
                                                                  : QStringLiteral("ContasPagar");
    const QString colunas = ColunasLista(tabela);
    const QString rotulo = QStringLiteral("contas %1 \"%2\"%3")
                               .arg(receber ? QStringLiteral("receber") : QStringLiteral("pagar"), tipo,
                                    nome.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(nome));
    const QString dia = DataGravada(data);
    MedeBusca(
        rotulo.toUtf8().constData(),
        [&] {
            ModeloContas modelo;
            modelo.Preenche(banco, *busca);
            return qint64(modelo.ContaTotal());
        },
        [&] { return Piso(banco, tabela, colunas, tipo, nome, dia); });
}

} // namespace

} // namespace benchmarks

using namespace benchmarks;

int main(int argc, char** argv)
{
    return RodaMedidas(argc, argv, [](Banco& banco) {
        // For each table a day of the shop's busy past: its latest due date
        // minus a year.
        const auto umAnoAntes = [&banco](const char* tabela) {
            const QDate d = LeData(banco.Valor(QStringLiteral("SELECT max(DataVencimento) FROM %1").arg(QLatin1String(tabela)))
                                       .toString());
            return d.isValid() ? d.addYears(-1) : QDate::currentDate();
        };
        const QDate compra = LeData(
            banco.Valor(QStringLiteral("SELECT DataCompra FROM ContasReceber ORDER BY rowid DESC LIMIT 1")).toString());
        const QDate compraPagar = LeData(
            banco.Valor(QStringLiteral("SELECT DataCompra FROM ContasPagar ORDER BY rowid DESC LIMIT 1")).toString());
        const QDate compraCheque = LeData(
            banco.Valor(QStringLiteral("SELECT DataCompra FROM CadastroCheque ORDER BY rowid DESC LIMIT 1")).toString());
        const QString nome = banco.Valor(QStringLiteral("SELECT NomeCliente FROM ContasReceber ORDER BY rowid LIMIT 1"))
                                 .toString()
                                 .section(QLatin1Char(' '), 0, 0);
        const QString fornecedor =
            banco.Valor(QStringLiteral("SELECT Fornecedor FROM ContasPagar ORDER BY rowid LIMIT 1")).toString().left(5);
        const QString titular = banco.Valor(QStringLiteral("SELECT TitularConta FROM CadastroCheque ORDER BY rowid LIMIT 1"))
                                    .toString()
                                    .section(QLatin1Char(' '), -1);
        for (bool receber : {false, true}) {
            for (const QString& tipo : ListasConta::TiposBusca()) {
                const bool porNome = tipo == QLatin1String("Busca por nome");
                const bool porTitular = tipo == QLatin1String("Busca cheques por Titular");
                const bool porCompra = tipo == QLatin1String("Busca data de compra");
                const bool chequeCompra = tipo == QLatin1String("Busca cheques por data");
                const bool cheque = tipo.contains(QLatin1String("cheque"));
                const QDate data = umAnoAntes(cheque ? "CadastroCheque" : receber ? "ContasReceber" : "ContasPagar");
                const QDate dia = porCompra ? (receber ? compra : compraPagar) : chequeCompra ? compraCheque : data;
                MedeLista(banco, receber, tipo, porNome ? (receber ? nome : fornecedor) : porTitular ? titular : QString(),
                          dia);
                if (porNome) {
                    MedeLista(banco, receber, tipo, QStringLiteral("zzq"), dia);
                    // A name with accents, typed with them and without.
                    MedeLista(banco, receber, tipo, receber ? QStringLiteral("João") : QStringLiteral("Eletrônica"), dia);
                    MedeLista(banco, receber, tipo, receber ? QStringLiteral("joao") : QStringLiteral("eletronica"), dia);
                }
                if (porTitular) {
                    MedeLista(banco, receber, tipo, QStringLiteral("Antônia"), dia);
                    MedeLista(banco, receber, tipo, QStringLiteral("antonia"), dia);
                }
            }
        }
    });
}
