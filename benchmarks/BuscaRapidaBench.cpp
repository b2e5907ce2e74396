// The quick search on a generated shop database (300,000 service orders by
// default, one in twenty soft-deleted): for each key and a few typical texts,
// the time to read the first page of the grid with the number of hits, as a
// search in the panel does. Median of several runs.
//
//   bench_buscarapida [pasta] [ordens]
//
// The database is made in <pasta> (a temporary folder when none is given)
// and reused when it is there already.

#include "shell/BuscaRapidaDados.h"
#include "benchmarks/BancoAmostra.h"
#include "platform/Banco.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const char* const Nomes[] = {"MARIA", "JOSÉ", "ANA", "JOÃO", "ANTÔNIO", "FRANCISCA", "CARLOS", "PAULO",
                             "LUCAS", "LUIZ", "MARCOS", "LUÍS", "GABRIEL", "RAFAEL", "DANIEL", "MÁRCIA"};
const char* const Sobrenomes[] = {"SILVA", "SANTOS", "OLIVEIRA", "SOUZA", "RODRIGUES", "FERREIRA", "ALVES",
                                  "PEREIRA", "LIMA", "GOMES", "COSTA", "RIBEIRO", "MARTINS", "CARVALHO"};
const char* const Tipos[] = {"TV", "MICROONDAS", "NOTEBOOK", "CELULAR", "GELADEIRA", "SOM", "MONITOR"};

QString Digitos(QRandomGenerator& g, int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += QChar(u'0' + g.bounded(10));
    return s;
}

bool GeraBanco(const QString& arquivo, int ordens)
{
    Banco b;
    if (!CriaBancoAmostra(b, arquivo))
        return false;
    QRandomGenerator g(42);
    Transacao t(b);
    for (int i = 1; i <= ordens; ++i) {
        const QString nome = QStringLiteral("%1 %2 %3")
                                 .arg(QString::fromUtf8(Nomes[g.bounded(16)]), QString::fromUtf8(Sobrenomes[g.bounded(14)]),
                                      QString::fromUtf8(Sobrenomes[g.bounded(14)]));
        const bool soCelular = g.bounded(4) == 0;
        b.Executa(QStringLiteral("INSERT INTO OrdemServico (CodOs, NomeCliente, Telefone, Celular, CpfCnpj, Tipo, "
                                 "Marca, Modelo, Excluidos) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {i, nome, soCelular ? QString() : QStringLiteral("11") + Digitos(g, 8),
                   QStringLiteral("119") + Digitos(g, 8), Digitos(g, 11), QString::fromUtf8(Tipos[g.bounded(7)]),
                   QStringLiteral("MARCA %1").arg(g.bounded(50)), QStringLiteral("MOD-%1").arg(g.bounded(1000)),
                   g.bounded(20) == 0 ? -1 : 0});
    }
    t.Confirma();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temporaria;
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporaria.path();
    const int ordens = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 300000;
    QDir().mkpath(pasta);
    const QString arquivo = QDir(pasta).filePath(QString::fromLatin1(Banco::NomeArquivo));
    if (!QFileInfo::exists(arquivo)) {
        QElapsedTimer gera;
        gera.start();
        if (!GeraBanco(arquivo, ordens)) {
            std::fprintf(stderr, "não foi possível criar %s\n", qPrintable(arquivo));
            return 1;
        }
        std::printf("banco com %d ordens gerado em %.1f s\n", ordens, gera.elapsed() / 1000.0);
    }

    struct Caso {
        ChaveBusca chave;
        const char* rotulo;
        const char* texto;
    };
    const Caso casos[] = {
        {ChaveBusca::Ordem, "ordem exata", "123456"}, {ChaveBusca::Ordem, "ordem começo", "12"},
        {ChaveBusca::Nome, "nome", "MARIA SILVA"},    {ChaveBusca::Nome, "nome curto", "jo"},
        {ChaveBusca::Telefone, "telefone", "34567"},  {ChaveBusca::Telefone, "celular", "1199999"},
        {ChaveBusca::Telefone, "nada", "00000000000"}, {ChaveBusca::CpfCnpj, "cpf", "4567890"},
    };
    std::printf("%-14s %-13s %9s %10s %10s\n", "chave", "texto", "acertos", "mediana ms", "máximo ms");
    for (const Caso& c : casos) {
        std::vector<double> tempos;
        qint64 total = 0;
        for (int rodada = 0; rodada < 5; ++rodada) {
            QElapsedTimer relogio;
            relogio.start();
            Banco b; // a fresh connection for every search, as the panel opens one
            if (!b.Abre(pasta))
                return 1;
            total = BuscaRapidaDados::Pesquisa(b, c.chave, QString::fromUtf8(c.texto), ModeloBusca::Pagina).total;
            tempos.push_back(relogio.nsecsElapsed() / 1e6);
        }
        std::sort(tempos.begin(), tempos.end());
        std::printf("%-14s %-13s %9lld %10.1f %10.1f\n", c.rotulo, c.texto, static_cast<long long>(total),
                    tempos[tempos.size() / 2], tempos.back());
    }
    return 0;
}
