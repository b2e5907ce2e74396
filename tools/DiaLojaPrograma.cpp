// DiaLoja --semente S --passos N [--postgresql] [--todos] [--guarda DIR]: a
// generated day of a small shop (tools/DiaLoja.h) on a database of its own,
// a file in a temporary folder or, with --postgresql, a database of the
// run's test server (NORVAT_TESTE_SERVICO, PGSERVICEFILE); with --guarda the
// shop is made in DIR (new or empty) and kept, its server database too
// (named on a line "base NOME"). Prints
//   dia-loja semente S passos N violacoes V
// then each violation with the step that caused it. Exit status 0 with no
// violation, 2 with any, 1 when the day could not start.
#include "tools/DiaLoja.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <cstdio>
#include "tools/EspacoNomes.h"

int main(int argc, char** argv)
{
    // The windows work unseen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The unseen platform's notes on what it cannot do say nothing of the day.
    qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
        if (tipo == QtDebugMsg || texto.startsWith(QLatin1String("This plugin does not support"))
            || texto.startsWith(QLatin1String("QStandardPaths:")))
            return;
        std::fprintf(stderr, "%s\n", qPrintable(texto));
    });
    QApplication app(argc, argv);
    QCommandLineParser opcoes;
    opcoes.addHelpOption();
    opcoes.addOption({QStringLiteral("semente"), QStringLiteral("A semente do gerador."), QStringLiteral("S")});
    opcoes.addOption({QStringLiteral("passos"), QStringLiteral("Quantos passos o dia tem."), QStringLiteral("N")});
    opcoes.addOption({QStringLiteral("postgresql"), QStringLiteral("A loja no servidor de teste.")});
    opcoes.addOption({QStringLiteral("mostra"), QStringLiteral("Mostra cada passo.")});
    opcoes.addOption({QStringLiteral("todos"), QStringLiteral("Todos os caminhos, também os desligados.")});
    opcoes.addOption({QStringLiteral("guarda"), QStringLiteral("Faz a loja nesta pasta e a guarda."), QStringLiteral("DIR")});
    opcoes.process(app);
    bool ok1 = false, ok2 = false;
    const quint64 semente = opcoes.value(QStringLiteral("semente")).toULongLong(&ok1);
    const int passos = opcoes.value(QStringLiteral("passos")).toInt(&ok2);
    if (!ok1 || !ok2 || passos < 0) {
        std::fprintf(stderr, "DiaLoja: use --semente S --passos N [--postgresql] [--todos]\n");
        return 1;
    }
    const bool mostra = opcoes.isSet(QStringLiteral("mostra"));
    tools::DiaLoja dia(semente, opcoes.isSet(QStringLiteral("postgresql")));
    if (opcoes.isSet(QStringLiteral("todos")))
        dia.LigaTodos();
    if (opcoes.isSet(QStringLiteral("guarda")))
        dia.Guarda(QDir(opcoes.value(QStringLiteral("guarda"))).absolutePath());
    QString erro;
    if (!dia.Prepara(&erro)) {
        std::fprintf(stderr, "DiaLoja: %s\n", qPrintable(erro));
        return 1;
    }
    for (int i = 1; i <= passos; ++i) {
        const QString acao = dia.Passo(i);
        if (mostra)
            std::printf("passo %d: %s\n", i, qPrintable(acao));
    }
    dia.ConfereTudo();
    const auto& v = dia.Violacoes();
    std::printf("dia-loja semente %llu passos %d violacoes %lld\n", static_cast<unsigned long long>(semente), passos,
                static_cast<long long>(v.size()));
    for (const tools::Violacao& x : v)
        std::printf("passo %d (%s): %s\n", x.passo, qPrintable(x.acao), qPrintable(x.texto));
    if (opcoes.isSet(QStringLiteral("guarda")) && !dia.BaseNoServidor().isEmpty())
        std::printf("base %s\n", qPrintable(dia.BaseNoServidor()));
    return v.isEmpty() ? 0 : 2;
}
