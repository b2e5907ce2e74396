/*
 * Turns a fatal signal into a report file and a notice to the user. GuardaFalhas runs while the
 * program is healthy: it copies names and paths into static buffers and installs Trata. On a
 * signal, Trata writes the report from those buffers, starts the notice program and raises the
 * signal again. The new process finds the report's path in its environment, where AvisaFalha reads
 * it and shows the message.
 */
#include "platform/Falhas.h"
#include "platform/Servicos.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <csignal>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>
#include "platform/EspacoNomes.h"

extern char** environ;

namespace platform {

namespace {

// Everything the handler writes is made ready beforehand: a handler may
// only call what is safe inside a signal (no allocation, no Qt).
constexpr size_t Tamanho = 1024;
struct Preparado {
    char programa[128] = {};
    char cabecalho[512] = {}; // "Norvat 3.0.1\n"
    char pasta[Tamanho] = {};
    char aviso[Tamanho] = {};
    char nucleo[Tamanho] = {}; // the system's core pattern
};
Preparado preparado;
// Set on entry to Trata and never cleared: a different fatal signal raised while the report is
// being written then ends the process instead of starting a second report.
volatile sig_atomic_t tratando = 0;
char pilhaSinal[64 * 1024];

constexpr int Sinais[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

const char* NomeSinal(int sinal)
{
    switch (sinal) {
    case SIGSEGV: return "SIGSEGV (acesso inválido à memória)";
    case SIGBUS: return "SIGBUS (erro de barramento)";
    case SIGILL: return "SIGILL (instrução ilegal)";
    case SIGFPE: return "SIGFPE (erro aritmético)";
    case SIGABRT: return "SIGABRT (programa abortado)";
    }
    return "sinal";
}

// Appends text to a fixed buffer.
void Junta(char* destino, size_t tamanho, const char* texto)
{
    // The buffer must already hold a terminated string. Text that does not fit is cut, with room
    // kept for the terminator: in a buffer of 8 holding "abcde", adding "xyz" stores only "xy".
    size_t n = strnlen(destino, tamanho);
    for (; *texto && n + 1 < tamanho; ++texto)
        destino[n++] = *texto;
    destino[n] = '\0';
}

void JuntaNumero(char* destino, size_t tamanho, unsigned long long numero)
{
    char digitos[24];
    int n = 0;
    // Digits come out lowest first and are reversed below: 507 is collected as 7, 0, 5. Testing at
    // the end makes zero give "0".
    do {
        digitos[n++] = char('0' + numero % 10);
        numero /= 10;
    } while (numero && n < 23);
    char texto[24];
    for (int i = 0; i < n; ++i)
        texto[i] = digitos[n - 1 - i];
    texto[n] = '\0';
    Junta(destino, tamanho, texto);
}

void Escreve(int fd, const char* texto)
{
    size_t falta = strlen(texto);
    while (falta > 0) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped; an
        // error gives up the rest.
        const ssize_t n = write(fd, texto, falta);
        if (n <= 0)
            return;
        texto += n;
        falta -= size_t(n);
    }
}

// Starts the copy that tells the user, with the report's path in its
// environment; the copy outlives this one.
void IniciaAviso(const char* relatorio)
{
    if (!preparado.aviso[0])
        return;
    static char variavel[Tamanho + 64];
    variavel[0] = '\0';
    Junta(variavel, sizeof variavel, VariavelAvisoFalha);
    Junta(variavel, sizeof variavel, "=");
    Junta(variavel, sizeof variavel, relatorio);
    static char* ambiente[512];
    size_t n = 0;
    ambiente[n++] = variavel;
    // An inherited value of the variable is left out, so the copy finds only the new path. The
    // last slot is kept for the null that execve needs, which limits the inherited entries to 510.
    for (char** e = environ; e && *e && n + 1 < std::size(ambiente); ++e)
        if (strncmp(*e, VariavelAvisoFalha, strlen(VariavelAvisoFalha)) != 0)
            ambiente[n++] = *e;
    ambiente[n] = nullptr;
    const pid_t filho = fork();
    if (filho == 0) {
        setsid(); // not ended with this one's group
        char* argumentos[] = {preparado.aviso, nullptr};
        execve(preparado.aviso, argumentos, ambiente);
        // Reached only when execve fails. _exit skips the exit handlers and the buffered output
        // inherited from the crashed process.
        _exit(127);
    }
}

void Trata(int sinal)
{
    if (tratando) {
        signal(sinal, SIG_DFL);
        raise(sinal);
        return;
    }
    tratando = 1;
    // <pasta>/<programa>-<seconds since 1970>-<process>.txt
    static char relatorio[Tamanho + 128];
    relatorio[0] = '\0';
    Junta(relatorio, sizeof relatorio, preparado.pasta);
    Junta(relatorio, sizeof relatorio, "/");
    Junta(relatorio, sizeof relatorio, preparado.programa);
    Junta(relatorio, sizeof relatorio, "-");
    JuntaNumero(relatorio, sizeof relatorio, static_cast<unsigned long long>(time(nullptr)));
    Junta(relatorio, sizeof relatorio, "-");
    JuntaNumero(relatorio, sizeof relatorio, static_cast<unsigned long long>(getpid()));
    Junta(relatorio, sizeof relatorio, ".txt");
    // O_EXCL refuses a name that already exists, so an earlier report is not overwritten. When
    // opening fails the message still goes to standard error, but no notice starts, as there is no
    // report to show.
    const int fd = open(relatorio, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
        static char linha[256];
        Escreve(fd, preparado.cabecalho);
        linha[0] = '\0';
        Junta(linha, sizeof linha, "Hora (segundos desde 1970, UTC): ");
        JuntaNumero(linha, sizeof linha, static_cast<unsigned long long>(time(nullptr)));
        Junta(linha, sizeof linha, "\nProcesso: ");
        JuntaNumero(linha, sizeof linha, static_cast<unsigned long long>(getpid()));
        Junta(linha, sizeof linha, "\nSinal: ");
        Junta(linha, sizeof linha, NomeSinal(sinal));
        Junta(linha, sizeof linha, "\nChamadas:\n");
        Escreve(fd, linha);
        void* chamadas[64];
        const int n = backtrace(chamadas, 64);
        // Writes straight to the descriptor; backtrace_symbols would allocate memory, which may
        // hang or fail if the heap was damaged.
        backtrace_symbols_fd(chamadas, n, fd);
        Escreve(fd, "Núcleo (core) do sistema: ");
        // The pattern read from /proc ends with its own newline, so the fallback text carries one
        // too.
        Escreve(fd, preparado.nucleo[0] ? preparado.nucleo : "(não informado)\n");
        close(fd);
    }
    Escreve(STDERR_FILENO, preparado.programa);
    Escreve(STDERR_FILENO, ": erro fatal, ");
    Escreve(STDERR_FILENO, NomeSinal(sinal));
    Escreve(STDERR_FILENO, "; relatório em ");
    Escreve(STDERR_FILENO, fd >= 0 ? relatorio : "(não foi possível gravar)");
    Escreve(STDERR_FILENO, "\n");
    if (fd >= 0)
        IniciaAviso(relatorio);
    // Ends with the signal itself: the system writes its core.
    signal(sinal, SIG_DFL);
    // The signal is blocked while its own handler runs, so it stays pending and ends the process
    // when Trata returns.
    raise(sinal);
}

void Copia(char* destino, size_t tamanho, const QString& texto)
{
    const QByteArray b = QFile::encodeName(texto);
    destino[0] = '\0';
    // Text that does not fit leaves the buffer empty, because a shortened path would name another
    // file. A text of exactly tamanho bytes is refused too, since the terminator needs one.
    if (size_t(b.size()) < tamanho)
        Junta(destino, tamanho, b.constData());
}

} // namespace

QString PastaFalhas()
{
    const QString dados = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(dados.isEmpty() ? QDir::homePath() : dados).filePath(QStringLiteral("Norvat/falhas"));
}

QString ProgramaEmExecucao()
{
    // This link leads to the running binary, so the result does not depend on the current folder
    // or on how the program was started.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

void GuardaFalhas(const OpcoesFalhas& opcoes)
{
    Copia(preparado.programa, sizeof preparado.programa, opcoes.programa);
    Copia(preparado.cabecalho, sizeof preparado.cabecalho, opcoes.programa + QLatin1Char(' ') + opcoes.versao + QLatin1Char('\n'));
    // Made absolute now, because the current folder may be another one by the time of a crash.
    Copia(preparado.pasta, sizeof preparado.pasta, QDir(opcoes.pasta).absolutePath());
    Copia(preparado.aviso, sizeof preparado.aviso, opcoes.aviso);
    QFile padrao(QStringLiteral("/proc/sys/kernel/core_pattern"));
    if (padrao.open(QIODevice::ReadOnly))
        Copia(preparado.nucleo, sizeof preparado.nucleo, QString::fromLocal8Bit(padrao.readAll()));
    // The first call loads what the walk of the stack needs, outside a
    // signal.
    void* chamadas[4];
    backtrace(chamadas, 4);
    // Its own stack: a stack overflow leaves none to run on.
    stack_t pilha {};
    pilha.ss_sp = pilhaSinal;
    pilha.ss_size = sizeof pilhaSinal;
    // An alternate stack belongs to the calling thread alone; a signal in another thread runs
    // Trata on that thread's own stack.
    sigaltstack(&pilha, nullptr);
    struct sigaction acao {};
    acao.sa_handler = Trata;
    sigemptyset(&acao.sa_mask);
    // SA_ONSTACK selects the stack set above. SA_RESETHAND puts the default action back as soon as
    // Trata is entered for that signal.
    acao.sa_flags = SA_ONSTACK | SA_RESETHAND;
    for (int sinal : Sinais)
        sigaction(sinal, &acao, nullptr);
    QDir().mkpath(opcoes.pasta);
}

QString RelatorioAvisado()
{
    return qEnvironmentVariable(VariavelAvisoFalha);
}

QString TextoAvisoFalha(const QString& programa, const QString& relatorio)
{
    // Both places of %1 receive the program's name. Passing the two values in one call keeps a
    // "%2" inside the name from being replaced.
    return QStringLiteral("O %1 foi fechado por um erro inesperado.\n\nUm relatório do erro foi salvo no arquivo:\n%2\n\n"
                          "Envie este arquivo ao suporte. Abra o %1 de novo para continuar o trabalho.")
        .arg(programa, QDir::toNativeSeparators(relatorio));
}

int AvisaFalha(const QString& programa)
{
    const QString relatorio = RelatorioAvisado();
    // Removed once read, so that programs started from this one do not take themselves for the
    // notice copy.
    qunsetenv(VariavelAvisoFalha);
    if (relatorio.isEmpty())
        return 0;
    Sistema().Mensagem(TextoAvisoFalha(programa, relatorio), Icone::Critico, Botoes::Ok, programa);
    return 0;
}

} // namespace platform
