// The quick search on the ten-year sample shop (300,000 service orders):
// for every key and a few typical texts, the grid's search (the first page
// and the bounded count), as a search in the panel does, beside the same
// result read by raw SQLite on its own connection.
//
//   bench_buscarapida <Norvat.mdb of the ten-year shop>

#include "benchmarks/BancoAmostra.h"
#include "busca/BuscaRapidaDados.h"
#include "nucleo/FuncoesBanco.h"

#include <limits>
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

namespace {

const QString Campos = QStringLiteral("CodOs, NomeCliente, Telefone, Tipo, Marca, Modelo, CodOSAut");

// The floor, written for the result the panel shows (a bounded count and
// the first page of 200), each key by its best index: an order number by
// its ranges (the number, then each tenfold range after it, up to the
// largest number stored) walked in order in the number's partial index,
// stopping at the page and at the count's bound; the name by its folded
// copy's index; a number of three digits or more by the orders' trigram
// index (only orders not deleted), a shorter one by the narrow index of the
// numbers. The hits' keys are walked once (PisoUmaPassada). The phone key
// tries the mobile when the phone finds nothing, as the search does.
qint64 Piso(sqlite3* bd, ChaveBusca chave, const QString& texto, bool celular = false)
{
    const int pagina = ModeloBusca::Pagina;
    switch (chave) {
    case ChaveBusca::Ordem: {
        const qint64 n = texto.toLongLong();
        qint64 lidas = 0, conta = 0;
        const qint64 limite = ModeloPaginado::LimiteLeitura + 1;
        sqlite3_stmt* m = PreparaBruto(bd, QStringLiteral("SELECT max(CodOs) FROM OrdemServico"));
        sqlite3_step(m);
        const qint64 maior = sqlite3_column_type(m, 0) == SQLITE_INTEGER ? sqlite3_column_int64(m, 0)
                                                                         : std::numeric_limits<qint64>::max();
        SoltaBruto(m);
        qint64 escala = 1;
        for (qsizetype extra = 0; extra <= 18 - texto.size() && conta < limite && (extra == 0 || n * escala <= maior);
             ++extra, escala *= 10) {
            const QVariantList v{n * escala, n * escala + escala - 1};
            if (lidas < pagina)
                lidas += PassoBruto(bd,
                                    QStringLiteral("SELECT %1 FROM OrdemServico INDEXED BY IxBusca_Os_Codigo WHERE "
                                                   "Excluidos = 0 AND CodOs BETWEEN ? AND ? ORDER BY CodOs LIMIT %2")
                                        .arg(Campos)
                                        .arg(pagina - lidas),
                                    v);
            sqlite3_stmt* c = PreparaBruto(bd, QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM OrdemServico "
                                                              "INDEXED BY IxBusca_Os_Codigo WHERE Excluidos = 0 AND "
                                                              "CodOs BETWEEN ? AND ? LIMIT %1)")
                                                   .arg(limite - conta));
            LigaValores(c, v);
            sqlite3_step(c);
            conta += sqlite3_column_int64(c, 0);
            SoltaBruto(c);
        }
        return ContaLimitada(conta);
    }
    case ChaveBusca::Nome: {
        const QString de = DobraBusca(texto);
        const QVariantList v{de, de + QChar(0xFFFF) + QChar(0xFFFF)};
        const QString onde = QStringLiteral("Excluidos = 0 AND NomeBusca >= ? AND NomeBusca < ?");
        return PisoUmaPassada(bd, QStringLiteral("OrdemServico"), Campos,
                              QStringLiteral("SELECT rowid FROM OrdemServico INDEXED BY IxBusca_Os_Nome WHERE ") + onde, v,
                              QStringLiteral("OrdemServico NOT INDEXED WHERE ") + onde, v, pagina);
    }
    case ChaveBusca::Telefone:
    case ChaveBusca::CpfCnpj: break;
    }
    const QString coluna = chave == ChaveBusca::CpfCnpj ? QStringLiteral("CpfCnpj")
                           : celular                   ? QStringLiteral("Celular")
                                                       : QStringLiteral("Telefone");
    qint64 n = 0;
    if (texto.size() >= 3) {
        n = PisoUmaPassada(bd, QStringLiteral("OrdemServico"), Campos,
                           QStringLiteral("SELECT rowid FROM BuscaOs WHERE BuscaOs MATCH ?"),
                           {QStringLiteral("{%1} : \"%2\"").arg(coluna, texto)}, {}, {}, pagina);
    } else {
        const QString onde = QStringLiteral("Excluidos = 0 AND instr(%1, ?) > 0").arg(coluna);
        n = PisoUmaPassada(bd, QStringLiteral("OrdemServico"), Campos,
                           QStringLiteral("SELECT rowid FROM OrdemServico INDEXED BY IxBusca_Os_Numeros WHERE ") + onde,
                           {texto}, QStringLiteral("OrdemServico NOT INDEXED WHERE ") + onde, {texto}, pagina);
    }
    if (n == 0 && chave == ChaveBusca::Telefone && !celular)
        return Piso(bd, chave, texto, true);
    return n;
}

void Mede(Banco& banco, ChaveBusca chave, const char* texto)
{
    static const char* const nomes[] = {"ordem", "nome", "telefone", "cpfcnpj"};
    const QString t = QString::fromUtf8(texto);
    const QByteArray nome = QStringLiteral("rapida %1 \"%2\"").arg(QString::fromLatin1(nomes[int(chave)]), t).toUtf8();
    MedeBusca(
        nome.constData(),
        [&] {
            ModeloBusca modelo;
            return modelo.Pesquisa(banco, chave, t);
        },
        [&, bd = ConexaoPiso(banco)] { return Piso(bd, chave, t); }, 11, "",
        "same index and the same one walk of the hits' keys");
}

} // namespace

} // namespace benchmarks

using namespace benchmarks;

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
        Mede(banco, ChaveBusca::Nome, "JOÃO");
        Mede(banco, ChaveBusca::Nome, "joao"); // the same names typed without the accent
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
