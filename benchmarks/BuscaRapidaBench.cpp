// The quick search on the ten-year sample shop (300,000 service orders):
// for every key and a few typical texts, the grid's search (every hit's
// rowid, the first page, the count), as a search in the panel does, beside
// the same result read by raw SQLite.
//
//   bench_buscarapida <Norvat.mdb of the ten-year shop>

#include "benchmarks/BancoAmostra.h"
#include "busca/BuscaRapidaDados.h"
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

namespace {

const QString Campos = QStringLiteral("CodOs, NomeCliente, Telefone, Tipo, Marca, Modelo, CodOSAut");

// The same rowids, first page and count by raw SQLite; the phone key tries
// the mobile when the phone finds nothing, as the search does.
qint64 Piso(Banco& banco, ChaveBusca chave, const QString& texto, bool celular = false)
{
    QVariantList valores;
    const FonteBusca f = BuscaRapidaDados::Fonte(BuscaRapidaDados::Criterio(chave, texto, celular), valores);
    const qint64 n = PisoGrade(banco, QStringLiteral("OrdemServico"), Campos, f.de, f.onde, valores, f.ordem,
                               ModeloBusca::Pagina);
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
        [&] {
            ModeloBusca modelo;
            return modelo.Pesquisa(banco, chave, t);
        },
        [&] { return Piso(banco, chave, t); });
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
