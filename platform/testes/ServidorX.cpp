// The virtual X server, its window manager, XTest typing and the screen read
// back (ServidorX.h).
#include "platform/testes/ServidorX.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include "platform/EspacoNomes.h"

namespace platform {

namespace {

// A program started with the test's process as its parent; it ends with it
// (a crash of the test leaves no server behind). <manter>: a descriptor the
// program keeps open; <erros>: where its standard error goes (else nowhere).
pid_t IniciaFilho(const std::vector<QByteArray>& argumentos, int manter = -1, int erros = -1)
{
    const pid_t pai = getpid();
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != pai)
        _exit(127);
    // Its own output out of the test's.
    const int nulo = open("/dev/null", O_RDWR);
    if (nulo >= 0) {
        dup2(nulo, STDIN_FILENO);
        dup2(nulo, STDOUT_FILENO);
        dup2(erros >= 0 ? erros : nulo, STDERR_FILENO);
    }
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != manter)
            close(fd);
    std::vector<char*> argv;
    for (const QByteArray& a : argumentos)
        argv.push_back(const_cast<char*>(a.constData()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

void TerminaFilho(long pid)
{
    if (pid <= 0)
        return;
    kill(pid_t(pid), SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid_t(pid), nullptr, WNOHANG) != 0)
            return;
        usleep(10000);
    }
    kill(pid_t(pid), SIGKILL);
    waitpid(pid_t(pid), nullptr, 0);
}

struct FechaDisplay {
    void operator()(Display* d) const
    {
        if (d)
            XCloseDisplay(d);
    }
};
using DisplayX = std::unique_ptr<Display, FechaDisplay>;

DisplayX AbreDisplay() { return DisplayX(XOpenDisplay(nullptr)); }

// How long a starting server or window manager may take before it counts as
// failed: on a machine with every core busy a new process gets a sliver of
// the processor, and the server compiles its keyboard map at start.
constexpr int EsperaPartidaMs = 120000;

// The last lines a program wrote on <arquivo> (its standard error).
QString FimDoArquivo(std::FILE* arquivo)
{
    if (!arquivo)
        return {};
    std::fflush(arquivo);
    std::rewind(arquivo);
    QByteArray texto;
    char bloco[4096];
    size_t n;
    while ((n = std::fread(bloco, 1, sizeof bloco, arquivo)) > 0)
        texto.append(bloco, qsizetype(n));
    return QString::fromLocal8Bit(texto.right(2000)).trimmed();
}

} // namespace

ServidorX::~ServidorX()
{
    TerminaFilho(gerenciador_);
    TerminaFilho(servidor_);
}

bool ServidorX::Inicia(int largura, int altura)
{
    // The server writes the display number it took on the pipe.
    int canal[2];
    if (pipe(canal) != 0) {
        erro_ = QStringLiteral("pipe: %1").arg(errno);
        return false;
    }
    const QByteArray tela = QByteArray::number(largura) + 'x' + QByteArray::number(altura) + "x24";
    // Its standard error is kept: a server that does not start says why.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> erros(std::tmpfile(), &std::fclose);
    servidor_ = IniciaFilho({"Xvfb", "-displayfd", QByteArray::number(canal[1]), "-screen", "0", tela, "-nolisten", "tcp",
                        "-noreset", "+extension", "XTEST"},
                       canal[1], erros ? fileno(erros.get()) : -1);
    // A display stamps each key with the time it came from the device, not
    // the time the server got round to it: the virtual server goes before
    // the busy processes (where the system lets it), so a burst of keys
    // keeps its pace under load.
    if (servidor_ > 0)
        setpriority(PRIO_PROCESS, id_t(servidor_), -10);
    close(canal[1]);
    QByteArray numero;
    pollfd p{canal[0], POLLIN, 0};
    QElapsedTimer relogio;
    relogio.start();
    while (!numero.endsWith('\n') && relogio.elapsed() < EsperaPartidaMs) {
        if (poll(&p, 1, 100) <= 0)
            continue;
        char c;
        if (read(canal[0], &c, 1) != 1)
            break;
        numero += c;
    }
    close(canal[0]);
    if (servidor_ <= 0 || !numero.endsWith('\n')) {
        erro_ = QStringLiteral("O servidor X virtual (Xvfb) não iniciou em %1 ms: %2")
                    .arg(relogio.elapsed())
                    .arg(FimDoArquivo(erros.get()));
        return false;
    }
    display_ = QLatin1Char(':') + QString::fromLatin1(numero.trimmed());
    qputenv("DISPLAY", display_.toLatin1());
    gerenciador_ = IniciaFilho({"openbox", "--sm-disable"});
    if (gerenciador_ <= 0 || !EsperaGerenciador(EsperaPartidaMs)) {
        erro_ = QStringLiteral("O gerenciador de janelas (openbox) não iniciou em %1").arg(display_);
        return false;
    }
    // A scanner presses and lets go of each key: no key is held, so the
    // server repeats none, even when a loaded machine sends the let-go late.
    if (DisplayX d = AbreDisplay()) {
        XAutoRepeatOff(d.get());
        XSync(d.get(), False);
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}

bool ServidorX::EsperaGerenciador(int ms)
{
    QElapsedTimer relogio;
    relogio.start();
    DisplayX d = AbreDisplay();
    if (!d)
        return false;
    const Atom verifica = XInternAtom(d.get(), "_NET_SUPPORTING_WM_CHECK", False);
    while (relogio.elapsed() < ms) {
        Atom tipo = None;
        int formato = 0;
        unsigned long n = 0, resta = 0;
        unsigned char* dados = nullptr;
        if (XGetWindowProperty(d.get(), DefaultRootWindow(d.get()), verifica, 0, 1, False, XA_WINDOW, &tipo, &formato,
                               &n, &resta, &dados)
                == Success
            && dados) {
            XFree(dados);
            if (n == 1)
                return true;
        }
        usleep(20000);
    }
    return false;
}

std::vector<TeclaX> Teclas(const QString& texto)
{
    std::vector<TeclaX> r;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        TeclaX t;
        if (c == QLatin1Char('{')) {
            const qsizetype fim = texto.indexOf(QLatin1Char('}'), i + 1);
            if (fim > i + 1) {
                QStringList partes = texto.mid(i + 1, fim - i - 1).split(QLatin1Char('+'));
                const QString nome = partes.takeLast();
                for (const QString& m : partes) {
                    t.shift |= m == QLatin1String("Shift");
                    t.ctrl |= m == QLatin1String("Ctrl");
                    t.alt |= m == QLatin1String("Alt");
                }
                t.espera = nome == QLatin1String("Espera");
                if (!t.espera)
                    t.simbolo = XStringToKeysym(nome.toLatin1().constData());
                r.push_back(t);
                i = fim;
                continue;
            }
        }
        if (c == QLatin1Char('\n'))
            t.simbolo = XK_Return;
        else if (c == QLatin1Char('\t'))
            t.simbolo = XK_Tab;
        else if (c == QLatin1Char('\b'))
            t.simbolo = XK_BackSpace;
        else
            t.simbolo = c.unicode(); // the Latin-1 key symbols are the characters
        r.push_back(t);
    }
    return r;
}

struct TecladoX::Conexao {
    DisplayX d;
    KeyCode shift = 0, ctrl = 0, alt = 0;
};

TecladoX::TecladoX() : x_(std::make_unique<Conexao>())
{
    x_->d = AbreDisplay();
    if (x_->d) {
        x_->shift = XKeysymToKeycode(x_->d.get(), XK_Shift_L);
        x_->ctrl = XKeysymToKeycode(x_->d.get(), XK_Control_L);
        x_->alt = XKeysymToKeycode(x_->d.get(), XK_Alt_L);
    }
}

TecladoX::~TecladoX()
{
    if (fio_.joinable())
        fio_.join();
}

void TecladoX::Aperta(const TeclaX& tecla)
{
    Display* d = x_->d.get();
    const KeyCode codigo = XKeysymToKeycode(d, tecla.simbolo);
    if (!codigo)
        return;
    // A character on the key's second level is typed with Shift.
    const bool shift = tecla.shift || XkbKeycodeToKeysym(d, codigo, 0, 0) != tecla.simbolo;
    const std::pair<bool, KeyCode> modificadores[] = {{shift, x_->shift}, {tecla.ctrl, x_->ctrl}, {tecla.alt, x_->alt}};
    for (const auto& [usa, m] : modificadores)
        if (usa)
            XTestFakeKeyEvent(d, m, True, CurrentTime);
    XTestFakeKeyEvent(d, codigo, True, CurrentTime);
    XTestFakeKeyEvent(d, codigo, False, CurrentTime);
    for (const auto& [usa, m] : modificadores)
        if (usa)
            XTestFakeKeyEvent(d, m, False, CurrentTime);
    // Taken by the server before the next key's pause starts.
    XSync(d, False);
    ultima_ = std::chrono::steady_clock::now();
}

void TecladoX::Envia(std::vector<TeclaX> teclas, std::chrono::microseconds intervalo)
{
    if (fio_.joinable())
        fio_.join();
    if (!x_->d)
        return;
    digitando_ = true;
    fio_ = std::thread([this, teclas = std::move(teclas), intervalo] {
        // Keys at a scanner's pace whatever the load, as a scanner (a
        // device) types them: the thread that types goes before the busy
        // ones (where the system lets it).
        setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), -10);
        Display* d = x_->d.get();
        // The window that had the keyboard before the key a wait follows
        // was sent: read after it, the window that key opens may already
        // have the keyboard, and the wait would be for the one after it.
        Window antes = None;
        int volta = 0;
        for (size_t i = 0; i < teclas.size(); ++i) {
            if (i > 0)
                std::this_thread::sleep_for(intervalo);
            if (!teclas[i].espera) {
                if (i + 1 < teclas.size() && teclas[i + 1].espera)
                    XGetInputFocus(d, &antes, &volta);
                Aperta(teclas[i]);
                continue;
            }
            if (i == 0)
                XGetInputFocus(d, &antes, &volta);
            Window agora = None;
            const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            do {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                XGetInputFocus(d, &agora, &volta);
            } while ((agora == antes || agora == None || agora == PointerRoot)
                     && std::chrono::steady_clock::now() < limite);
        }
        digitando_ = false;
    });
}

void TecladoX::EsperaDigitar(std::chrono::milliseconds quieto)
{
    while (digitando_)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    if (fio_.joinable())
        fio_.join();
    // The last keys read and what they started done.
    QElapsedTimer parado;
    parado.start();
    while (parado.elapsed() < quieto.count()) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QApplication::sendPostedEvents();
        QThread::usleep(500);
    }
}

void TecladoX::PonteiroNoCanto()
{
    if (!x_->d)
        return;
    Display* d = x_->d.get();
    XTestFakeMotionEvent(d, -1, DisplayWidth(d, DefaultScreen(d)) - 1, DisplayHeight(d, DefaultScreen(d)) - 1,
                         CurrentTime);
    XSync(d, False);
}

void TecladoX::Clica(const QPoint& ponto)
{
    if (fio_.joinable())
        fio_.join();
    if (!x_->d)
        return;
    Display* d = x_->d.get();
    XTestFakeMotionEvent(d, -1, ponto.x(), ponto.y(), CurrentTime);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XSync(d, False);
}

bool EsperaTeclado(const QWidget* janela, int ms)
{
    DisplayX d = AbreDisplay();
    if (!d || !janela)
        return false;
    // A panel inside a window has the keyboard when its window has it and
    // the focused box is the panel's (its own X window is never asked for:
    // that would make the panel a native window of its own).
    const QWidget* topo = janela->window();
    const Window alvo = Window(topo->winId());
    const auto noPainel = [&] {
        const QWidget* foco = QApplication::focusWidget();
        return topo == janela || (foco && (foco == janela || janela->isAncestorOf(foco)));
    };
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < ms) {
        Window foco = None;
        int volta = 0;
        XGetInputFocus(d.get(), &foco, &volta);
        if (foco == alvo && topo->isActiveWindow() && noPainel())
            return true;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(500);
    }
    return false;
}

namespace {

// <id> named as the program knows it, or as the X server does.
QString NomeJanelaX(Display* d, Window id)
{
    if (id == None)
        return QStringLiteral("nenhuma");
    if (id == PointerRoot)
        return QStringLiteral("PointerRoot");
    if (id == DefaultRootWindow(d))
        return QStringLiteral("raiz");
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->internalWinId() && Window(w->internalWinId()) == id)
            return QStringLiteral("%1 (%2%3)")
                .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                     w->isVisible() ? QString() : QStringLiteral(", oculta"));
    return QStringLiteral("0x%1 (de fora do programa)").arg(qulonglong(id), 0, 16);
}

} // namespace

QString OndeEstaOTeclado()
{
    DisplayX d = AbreDisplay();
    if (!d)
        return QStringLiteral("sem display");
    Window foco = None;
    int volta = 0;
    XGetInputFocus(d.get(), &foco, &volta);
    QString ativaGerenciador = QStringLiteral("?");
    Atom tipo = None;
    int formato = 0;
    unsigned long n = 0, resta = 0;
    unsigned char* dados = nullptr;
    if (XGetWindowProperty(d.get(), DefaultRootWindow(d.get()), XInternAtom(d.get(), "_NET_ACTIVE_WINDOW", False), 0, 1,
                           False, XA_WINDOW, &tipo, &formato, &n, &resta, &dados)
            == Success
        && dados) {
        if (n == 1)
            ativaGerenciador = NomeJanelaX(d.get(), Window(*reinterpret_cast<unsigned long*>(dados)));
        XFree(dados);
    }
    const QWidget* ativa = QApplication::activeWindow();
    const QWidget* box = QApplication::focusWidget();
    return QStringLiteral("foco X: %1; ativa para o gerenciador: %2; ativa no programa: %3; caixa com o teclado: %4")
        .arg(NomeJanelaX(d.get(), foco), ativaGerenciador,
             ativa ? QString::fromLatin1(ativa->metaObject()->className()) : QStringLiteral("nenhuma"),
             box ? box->objectName() : QStringLiteral("nenhuma"));
}

struct LeitorTela::Conexao {
    DisplayX d;
};

LeitorTela::LeitorTela() : x_(std::make_unique<Conexao>()) { x_->d = AbreDisplay(); }

LeitorTela::~LeitorTela() = default;

QImage LeitorTela::Le(const QRect& regiao)
{
    Display* d = x_->d.get();
    if (!d || regiao.isEmpty())
        return {};
    XImage* img = XGetImage(d, DefaultRootWindow(d), regiao.x(), regiao.y(), unsigned(regiao.width()),
                            unsigned(regiao.height()), AllPlanes, ZPixmap);
    if (!img)
        return {};
    QImage r(regiao.size(), QImage::Format_RGB32);
    for (int y = 0; y < regiao.height(); ++y) {
        auto* linha = reinterpret_cast<QRgb*>(r.scanLine(y));
        for (int x = 0; x < regiao.width(); ++x)
            linha[x] = QRgb(XGetPixel(img, x, y)) | 0xff000000u;
    }
    XDestroyImage(img);
    return r;
}

} // namespace platform
