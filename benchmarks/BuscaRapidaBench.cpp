// The quick search on the ten-year sample shop (300,000 service orders):
// for every key and a few typical texts, the first page of the grid with
// the number of hits, as a search in the panel does, beside the same result
// read by raw SQLite.
//
//   bench_buscarapida <Norvat.mdb of the ten-year shop>

#include "benchmarks/BancoAmostra.h"
#include "nucleo/CondicoesBusca.h"
#include "nucleo/Banco.h"
#include "shell/BuscaRapidaDados.h"

#include <QCoreApplication>

namespace {

const QString Campos = QStringLiteral("rowid, CodOs, NomeCliente, Telefone, Tipo, Marca, Modelo, CodOSAut");

qint64 Piso(Banco& banco, ChaveBusca chave, const QString& texto, bool celular = false)
{
    const CriterioBusca c = BuscaRapidaDados::Criterio(chave, texto, celular);
    QVariantList valores;
    if (chave == ChaveBusca::Ordem) {
        // The ranges of the number one after the other, each in the order of
        // its index, then the count of each.
        QStringList paginas, contas;
        const qint64 n = texto.toLongLong();
        qint64 escala = 1;
        for (qsizetype extra = 0; extra <= 18 - texto.size(); ++extra, escala *= 10) {
            paginas << QStringLiteral("SELECT * FROM (SELECT %1 FROM OrdemServico INDEXED BY IxBusca_Os_Codigo WHERE Excluidos = 0 AND CodOs "
                                      "BETWEEN %2 AND %3 ORDER BY CodOs, rowid LIMIT %4)")
                           .arg(Campos)
                           .arg(n * escala)
                           .arg(n * escala + escala - 1)
                           .arg(ModeloBusca::Pagina);
            contas << QStringLiteral("(SELECT count(*) FROM OrdemServico INDEXED BY IxBusca_Os_Codigo WHERE Excluidos = 0 AND CodOs BETWEEN %1 AND %2)")
                          .arg(n * escala)
                          .arg(n * escala + escala - 1);
        }
        sqlite3* bd = Bruto(banco);
        const qint64 linhas = PassoBruto(
            bd, QStringLiteral("SELECT * FROM (%1) LIMIT %2").arg(paginas.join(QStringLiteral(" UNION ALL ")))
                    .arg(ModeloBusca::Pagina),
            {});
        if (linhas < ModeloBusca::Pagina)
            return linhas;
        qint64 total = 0;
        banco.PercorreInteiros(QStringLiteral("SELECT ") + contas.join(QStringLiteral(" + ")), {},
                               [&total](qint64 v) { total = v; });
        return total;
    }
    const CondicoesBusca::Fonte f = chave == ChaveBusca::Nome
        ? CondicoesBusca::ComecaDobrado(QStringLiteral("OrdemServico"), c.coluna, QStringLiteral("NomeBusca"),
                                        QStringLiteral("IxBusca_Os_Nome"), texto,
                                        valores)
        : CondicoesBusca::ContemTexto({QStringLiteral("OrdemServico"), QStringLiteral("BuscaOs"), true,
                                       QStringLiteral("IxBusca_Os_Numeros")},
                                      c.coluna, texto, valores);
    const qint64 n = PisoPagina(banco, QStringLiteral("OrdemServico"), Campos,
                                QStringLiteral("rowid IN (SELECT rowid FROM %1 WHERE %2)").arg(f.de, f.onde), valores,
                                ModeloBusca::Pagina, f.de, f.onde);
    if (n == 0 && chave == ChaveBusca::Telefone && !celular)
        return Piso(banco, chave, texto, true);
    return n;
}

void Mede(Banco& banco, ChaveBusca chave, const char* texto)
{
    static const char* const nomes[] = {"ordem", "nome", "telefone", "cpfcnpj"};
    const QString t = QString::fromUtf8(texto);
    const QByteArray nome = QStringLiteral("rapida %1 \"%2\"").arg(QString::fromLatin1(nomes[int(chave)]), t).toUtf8();
    MedeBusca(
        nome.constData(),
        [&] { return BuscaRapidaDados::Pesquisa(banco, chave, t, ModeloBusca::Pagina).total; },
        [&] { return Piso(banco, chave, t); });
}

} // namespace

int main(int argc, char** argv)
{
    return RodaMedidas(argc, argv, [](Banco& banco) {
        Mede(banco, ChaveBusca::Ordem, "1");
        Mede(banco, ChaveBusca::Ordem, "123");
        Mede(banco, ChaveBusca::Ordem, "250000");
        Mede(banco, ChaveBusca::Ordem, "9999999");
        Mede(banco, ChaveBusca::Nome, "maria");
        Mede(banco, ChaveBusca::Nome, "a");
        Mede(banco, ChaveBusca::Nome, "GUSTAVO DIAS");
        Mede(banco, ChaveBusca::Nome, "ÍRIS");
        Mede(banco, ChaveBusca::Telefone, "3426016662");
        Mede(banco, ChaveBusca::Telefone, "9999");
        Mede(banco, ChaveBusca::Telefone, "999");
        Mede(banco, ChaveBusca::Telefone, "99");
        Mede(banco, ChaveBusca::Telefone, "00000000");
        Mede(banco, ChaveBusca::CpfCnpj, "15129481445");
        Mede(banco, ChaveBusca::CpfCnpj, "123");
        Mede(banco, ChaveBusca::CpfCnpj, "1");
    });
}
