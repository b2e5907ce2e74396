// A crash leaves a report and starts the notice; the notice tells where
// the report is.
#include "platform/Falhas.h"
#include "platform/testes/ServicosTeste.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>
#include "platform/EspacoNomes.h"

namespace platform {

namespace {

QString Le(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A program that writes the report's path it was given into <arquivo>.
QString ProgramaAviso(const QString& pasta, const QString& arquivo)
{
    const QString caminho = QDir(pasta).filePath(QStringLiteral("aviso.sh"));
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write("#!/bin/sh\nprintf '%s' \"$" + QByteArray(VariavelAvisoFalha) + "\" > '" + QFile::encodeName(arquivo) + "'\n");
    f.close();
    f.setPermissions(f.permissions() | QFile::ExeOwner);
    return caminho;
}

struct Caso {
    const char* nome;
    int sinal;
    void (*falha)();
};

} // namespace

// A process that crashes, in every way the handler takes: it ends by that
// signal, its report holds the program, the version, the signal and the
// calls, and the notice started with the report's path.
TEST(Falhas, CadaFalhaDeixaRelatorioEAviso)
{
    const Caso casos[] = {
        {"SIGSEGV", SIGSEGV, [] { raise(SIGSEGV); }},
        {"SIGABRT", SIGABRT, [] { std::abort(); }},
        {"SIGFPE", SIGFPE, [] { raise(SIGFPE); }},
        {"SIGBUS", SIGBUS, [] { raise(SIGBUS); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir pasta;
        const QString relatorios = pasta.filePath(QStringLiteral("falhas"));
        const QString avisado = pasta.filePath(QStringLiteral("avisado.txt"));
        const QString aviso = ProgramaAviso(pasta.path(), avisado);
        ASSERT_FALSE(aviso.isEmpty());
        const pid_t filho = fork();
        ASSERT_GE(filho, 0);
        if (filho == 0) {
            // No core of the test's own crash.
            rlimit nenhum {};
            setrlimit(RLIMIT_CORE, &nenhum);
            GuardaFalhas({QStringLiteral("Norvat"), QStringLiteral("9.8.7"), relatorios, aviso});
            c.falha();
            _exit(0);
        }
        int estado = 0;
        ASSERT_EQ(waitpid(filho, &estado, 0), filho);
        ASSERT_TRUE(WIFSIGNALED(estado)) << "exit " << WEXITSTATUS(estado);
        EXPECT_EQ(WTERMSIG(estado), c.sinal);

        const QStringList achados = QDir(relatorios).entryList({QStringLiteral("Norvat-*-%1.txt").arg(filho)}, QDir::Files);
        ASSERT_EQ(achados.size(), 1) << QDir(relatorios).entryList().join(' ').toStdString();
        const QString relatorio = QDir(relatorios).filePath(achados.first());
        const QString texto = Le(relatorio);
        EXPECT_TRUE(texto.startsWith(QStringLiteral("Norvat 9.8.7\n"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Sinal: %1").arg(QString::fromLatin1(c.nome)))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Processo: %1\n").arg(filho))) << texto.toStdString();
        // The calls, one a line, after their heading.
        const QString chamadas = texto.section(QStringLiteral("Chamadas:\n"), 1);
        EXPECT_GE(chamadas.count(QLatin1Char('\n')), 3) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Núcleo (core) do sistema: "))) << texto.toStdString();

        // The notice runs on its own after the crash.
        QElapsedTimer relogio;
        relogio.start();
        while (!QFile::exists(avisado) && relogio.elapsed() < 10000)
            QThread::msleep(20);
        QThread::msleep(20);
        EXPECT_EQ(Le(avisado), QDir(relatorios).absoluteFilePath(achados.first()));
    }
}

// The copy started after a crash tells where the report is, once, through
// the message service.
TEST(Falhas, AvisoDizOndeEstaORelatorio)
{
    ServicosTeste servicos;
    EXPECT_FALSE(AvisoDeFalhaPedido());
    EXPECT_EQ(AvisaFalha(QStringLiteral("Norvat")), 0);
    EXPECT_TRUE(servicos.mensagens.empty());

    qputenv(VariavelAvisoFalha, "/home/loja/.local/share/Norvat/falhas/Norvat-1765800000-4242.txt");
    EXPECT_TRUE(AvisoDeFalhaPedido());
    EXPECT_EQ(AvisaFalha(QStringLiteral("Kasslo")), 0);
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens.front().texto,
              QStringLiteral("O Kasslo foi fechado por um erro inesperado.\n\nUm relatório do erro foi salvo no arquivo:\n"
                             "/home/loja/.local/share/Norvat/falhas/Norvat-1765800000-4242.txt\n\nEnvie este arquivo ao "
                             "suporte. Abra o Kasslo de novo para continuar o trabalho."));
    EXPECT_EQ(servicos.mensagens.front().icone, Icone::Critico);
    EXPECT_EQ(servicos.mensagens.front().titulo, QStringLiteral("Kasslo"));
    // Told once: a program it starts does not tell again.
    EXPECT_FALSE(AvisoDeFalhaPedido());
}

} // namespace platform
