// ConfereLoja: checks a whole shop's books, every document weighed by the
// same rules as the check before every commit (nucleo::ConfereLivros).
//
//   ConfereLoja --pasta DIR        the shop's file DIR/Norvat.mdb
//   ConfereLoja --servico NOME     the shop's server, by its connection
//               [--base BASE]      service (a database of it other than
//                                  the service's own)
//
// prints "documentos N nao-conferem M", then each document that does not
// hold and why. Exit status 0 when every document holds, 1 when some do
// not, 2 when the database could not be read.
#include "nucleo/Banco.h"
#include "nucleo/ConfereDocumentos.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include "tools/EspacoNomes.h"

namespace tools {

namespace {

int Erro(const QString& texto)
{
    std::fprintf(stderr, "ConfereLoja: %s\n", qPrintable(texto));
    return 2;
}

} // namespace

} // namespace tools

using namespace tools;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ConfereLoja"));
    QCommandLineParser linha;
    linha.setApplicationDescription(QStringLiteral("Confere os documentos de uma loja inteira."));
    linha.addHelpOption();
    const QCommandLineOption pasta(QStringLiteral("pasta"), QStringLiteral("Pasta do Norvat.mdb."), QStringLiteral("DIR"));
    const QCommandLineOption servico(QStringLiteral("servico"), QStringLiteral("Serviço de conexão do servidor."),
                                     QStringLiteral("NOME"));
    const QCommandLineOption base(QStringLiteral("base"), QStringLiteral("Banco do servidor, se não o do serviço."),
                                  QStringLiteral("BASE"));
    linha.addOptions({pasta, servico, base});
    linha.process(app);
    if (linha.isSet(pasta) == linha.isSet(servico))
        return Erro(QStringLiteral("informe --pasta DIR ou --servico NOME."));

    Banco banco;
    const bool aberto = linha.isSet(pasta)
                            ? banco.AbreCopia(QDir(linha.value(pasta)).filePath(QString::fromLatin1(Banco::NomeArquivo)))
                            : banco.AbreServidor(linha.value(servico), linha.value(base));
    if (!aberto)
        return Erro(banco.Erro());
    try {
        qint64 documentos = 0;
        const QList<DocumentoQueNaoConfere> falhas = ConfereLivros(banco, &documentos);
        std::printf("documentos %lld nao-conferem %lld\n", static_cast<long long>(documentos),
                    static_cast<long long>(falhas.size()));
        for (const DocumentoQueNaoConfere& f : falhas)
            std::printf("%s\n", f.texto.toUtf8().constData());
        return falhas.isEmpty() ? 0 : 1;
    } catch (const ErroBanco& e) {
        return Erro(e.Texto());
    }
}
