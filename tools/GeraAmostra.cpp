// GeraAmostra: creates a sample shop database for development and
// benchmarks.
//
//   GeraAmostra --pasta DIR --clientes N [--ordens M] [--produtos P]
//               [--vendas V] [--anos A]
//
// makes DIR/Norvat.mdb with N customers, M service orders (twice N when not
// given), P products, V counter sales (half of M) over the last A years, and
// prints the first user's name and password. The ten-year shop of the
// benchmarks: --clientes 100000 --ordens 300000 --produtos 50000
// --vendas 280000 --anos 10.
#include "tools/Amostra.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>
#include "tools/EspacoNomes.h"

namespace tools {

namespace {

int Erro(const QString& texto)
{
    std::fprintf(stderr, "GeraAmostra: %s\n", qPrintable(texto));
    return 1;
}

} // namespace

} // namespace tools

using namespace tools;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("GeraAmostra"));
    QCommandLineParser linha;
    linha.setApplicationDescription(QStringLiteral("Cria um banco de dados de exemplo (Norvat.mdb)."));
    linha.addHelpOption();
    const QCommandLineOption pasta(QStringLiteral("pasta"), QStringLiteral("Pasta onde criar o Norvat.mdb."),
                                   QStringLiteral("DIR"));
    const QCommandLineOption clientes(QStringLiteral("clientes"), QStringLiteral("Número de clientes."),
                                      QStringLiteral("N"));
    const QCommandLineOption ordens(QStringLiteral("ordens"),
                                    QStringLiteral("Número de ordens de serviço (o dobro dos clientes se omitido)."),
                                    QStringLiteral("M"));
    const QCommandLineOption produtos(QStringLiteral("produtos"), QStringLiteral("Número de produtos."),
                                      QStringLiteral("P"));
    const QCommandLineOption vendas(QStringLiteral("vendas"), QStringLiteral("Número de vendas de balcão."),
                                    QStringLiteral("V"));
    const QCommandLineOption anos(QStringLiteral("anos"), QStringLiteral("Anos de movimento da loja."),
                                  QStringLiteral("A"));
    linha.addOptions({pasta, clientes, ordens, produtos, vendas, anos});
    linha.process(app);

    if (!linha.isSet(pasta) || !linha.isSet(clientes))
        return Erro(QStringLiteral("use --pasta DIR --clientes N [--ordens M]"));
    OpcoesAmostra opcoes;
    opcoes.pasta = QDir(linha.value(pasta)).absolutePath();
    bool ok = false;
    opcoes.clientes = linha.value(clientes).toInt(&ok);
    if (!ok || opcoes.clientes < 1)
        return Erro(QStringLiteral("--clientes deve ser um número maior que zero"));
    if (linha.isSet(ordens)) {
        opcoes.ordens = linha.value(ordens).toInt(&ok);
        if (!ok || opcoes.ordens < 0)
            return Erro(QStringLiteral("--ordens deve ser um número maior ou igual a zero"));
    }

    const std::pair<const QCommandLineOption*, int*> numeros[] = {
        {&produtos, &opcoes.produtos}, {&vendas, &opcoes.vendas}, {&anos, &opcoes.anos}};
    for (const auto& [opcao, valor] : numeros) {
        if (!linha.isSet(*opcao))
            continue;
        *valor = linha.value(*opcao).toInt(&ok);
        if (!ok || *valor < (opcao == &anos ? 1 : 0))
            return Erro(QStringLiteral("--%1 deve ser um número válido").arg(opcao->names().first()));
    }

    QElapsedTimer relogio;
    relogio.start();
    QString erro;
    if (!GeraAmostra(opcoes, &erro))
        return Erro(erro);
    std::fprintf(stderr, "GeraAmostra: %s criado em %.1f s\n",
                 qPrintable(QDir(opcoes.pasta).filePath(QStringLiteral("Norvat.mdb"))), relogio.elapsed() / 1000.0);
    std::printf("Usuário: %s\nSenha: %s\n", UsuarioAmostra, SenhaAmostra);
    return 0;
}
