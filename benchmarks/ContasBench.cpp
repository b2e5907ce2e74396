// The accounts window's lists on the ten-year sample shop: every search kind
// of both modes (the seven payable kinds, the seven receivable kinds and the
// four cheque kinds), each beside the same result (every row's rowid, the
// first page, the count) read by raw SQLite.
//
//   contas_bench <Norvat.mdb of the ten-year shop>

#include "accounts/ListasConta.h"
#include "benchmarks/BancoAmostra.h"
#include "nucleo/Valores.h"
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

namespace {

void MedeLista(Banco& banco, bool receber, const QString& tipo, const QString& nome, const QDate& data)
{
    const auto busca = ListasConta::MontaBusca(receber, tipo, nome, data);
    if (!busca)
        return;
    const QString tabela = ListasConta::Tabela(busca->lista);
    QStringList colunas;
    for (const QString& c : ListasConta::Campos(busca->lista))
        colunas << (c.isEmpty() ? QStringLiteral("rowid") : c);
    const QString rotulo = QStringLiteral("contas %1 \"%2\"%3")
                               .arg(receber ? QStringLiteral("receber") : QStringLiteral("pagar"), tipo,
                                    nome.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(nome));
    const QString origem = busca->indice.isEmpty()
                               ? tabela
                               : QStringLiteral("%1 INDEXED BY %2").arg(tabela, busca->indice);
    MedeBusca(
        rotulo.toUtf8().constData(),
        [&] {
            ModeloContas modelo;
            modelo.Preenche(banco, *busca);
            return qint64(modelo.ContaTotal());
        },
        [&] {
            return PisoGrade(banco, tabela, colunas.join(QStringLiteral(", ")),
                             busca->origem.isEmpty() ? origem : busca->origem, busca->condicao, busca->valores,
                             busca->ordem);
        });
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
                if (porNome)
                    MedeLista(banco, receber, tipo, QStringLiteral("zzq"), dia);
            }
        }
    });
}
