#pragma once
// The screen time of what staff do all day, as they wait for it: from the
// key event delivered to a window of the assembled program to the end of the
// window's next paint (the grid's visible rows filled, counts and totals
// shown), on the offscreen platform. Each action prints one line,
//   tela <name>: mediana <ms> ms p95 <ms> ms consulta <ms> ms
// the median and the 95th percentile over its turns, and beside them the
// median of the action's own reading alone (the data class's call that the
// window makes for it, on a connection of the measurement), taken in the
// same turns.
//
// The program is started as it starts (its Norvat.ini in a program folder of
// the measurement naming the shop, the login of ADMIN with the sample's
// password); message boxes are answered at once and counted (MensagensVistas).

#include "benchmarks/LinhaBusca.h"
#include "nucleo/ContaComandos.h"
#include "nucleo/Ini.h"
#include "platform/Servicos.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

// The application of a screen measurement: it notes when each paint ends.
class AplicacaoMedida : public QApplication {
public:
    AplicacaoMedida(int& argc, char** argv) : QApplication(argc, argv) { relogio_.start(); }

    bool notify(QObject* alvo, QEvent* evento) override
    {
        const QEvent::Type tipo = evento->type();
        const bool r = QApplication::notify(alvo, evento);
        if (tipo == QEvent::Paint || tipo == QEvent::UpdateRequest) {
            fimPintura_ = relogio_.nsecsElapsed();
            ++pinturas_;
        }
        return r;
    }
    qint64 Agora() const { return relogio_.nsecsElapsed(); }
    qint64 FimPintura() const { return fimPintura_; }
    qint64 Pinturas() const { return pinturas_; }

private:
    QElapsedTimer relogio_;
    qint64 fimPintura_ = 0;
    qint64 pinturas_ = 0;
};

// Message boxes answered at once (Ok, Sim), each counted; the real clock.
class ServicosMedida : public Servicos {
public:
    ServicosMedida() { DefineSistema(this); }
    ~ServicosMedida() override { DefineSistema(nullptr); }
    ServicosMedida(const ServicosMedida&) = delete;
    ServicosMedida& operator=(const ServicosMedida&) = delete;

    Resposta Mensagem(const QString& texto, Icone, Botoes botoes, const QString&) override
    {
        ++mensagens;
        ultima = texto;
        return botoes == Botoes::SimNao || botoes == Botoes::SimNaoCancelar || botoes == Botoes::SimNaoSemPadrao
                   ? Resposta::Sim
                   : Resposta::Ok;
    }
    std::optional<QString> Entrada(const QString&, const QString&, const QString& padrao) override { return padrao; }
    void Encerra() override {}
    bool IniciaPrograma(const QString&, bool) override { return true; }
    bool IniciaComando(const QString&, const QStringList&) override { return true; }
    bool AbreEndereco(const QUrl&) override { return true; }
    bool AbreArquivo(const QString&) override { return true; }
    QString EscolheArquivoAbrir(const QString&, const QString&, const QString&) override { return {}; }
    QString EscolheArquivoSalvar(const QString&, const QString&, const QString&) override { return {}; }

    int mensagens = 0;
    QString ultima;
};

// The program folder of the measurement: Norvat.ini naming the shop (the
// folder of <arquivo>, a workstation's settings), or the server's service
// and database when <servico> is given; NORVAT_PASTA points there, so the
// programs find it as their own.
class PastaMedida {
public:
    // <mais>: further lines of the file (other sections).
    PastaMedida(const QString& arquivo, const QString& servico = {}, const QString& base = {},
                const QByteArray& mais = {})
    {
        const QString ini = QDir(pasta_.path()).filePath(QStringLiteral("Norvat.ini"));
        QFile f(ini);
        f.open(QIODevice::WriteOnly);
        f.write("[Local]\r\n");
        if (servico.isEmpty()) {
            f.write("Servidor=False\r\nCaminho=" + QFileInfo(arquivo).absolutePath().toUtf8() + "\r\n");
        } else {
            f.write("Servidor=False\r\nBanco=PostgreSQL\r\nServico=" + servico.toUtf8() + "\r\n");
        }
        f.write(mais);
        f.close();
        qputenv("NORVAT_PASTA", pasta_.path().toUtf8());
        if (!servico.isEmpty())
            DefineServidorBanco(servico, base);
    }
    QString Caminho() const { return pasta_.path(); }

    // The folder for a measurement's arguments, "<Norvat.mdb>" or
    // "--servidor <servico> <base>"; nullptr (the usage said) when they are
    // neither.
    static std::unique_ptr<PastaMedida> DosArgumentos(int argc, char** argv, const QByteArray& mais = {})
    {
        const bool servidor = argc > 3 && QByteArray(argv[1]) == "--servidor";
        if (argc < 2 || (QByteArray(argv[1]) == "--servidor" && !servidor)) {
            std::fprintf(stderr, "usage: %s <Norvat.mdb> | --servidor <servico> <base>\n", argv[0]);
            return nullptr;
        }
        if (servidor)
            return std::make_unique<PastaMedida>(QString(), QString::fromLocal8Bit(argv[2]),
                                                 QString::fromLocal8Bit(argv[3]), mais);
        return std::make_unique<PastaMedida>(QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath(), QString(),
                                             QString(), mais);
    }

private:
    QTemporaryDir pasta_;
};

// The value at fraction <q> of the sorted times (0.5 the median).
inline double Quantil(std::vector<double> t, double q)
{
    if (t.empty())
        return 0;
    std::sort(t.begin(), t.end());
    return t[size_t(std::lround(q * double(t.size() - 1)))];
}

// Delivers the events already posted (not timed): a measurement starts on a
// window at rest.
inline void Assenta(AplicacaoMedida& app, const std::function<bool()>& pronto = {})
{
    for (int i = 0; i < 400; ++i) {
        const qint64 antes = app.Pinturas();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (app.Pinturas() == antes && (!pronto || pronto()))
            return;
    }
}

// The ms from the delivery of <tecla> (the key event, sent to its widget as
// the window system sends it) to the end of the last paint that followed,
// once <pronto> holds (what the action shows is there: a count come from a
// thread of its own); the events are delivered until a pass paints nothing
// more.
inline double MedeAcao(AplicacaoMedida& app, const std::function<void()>& tecla,
                       const std::function<bool()>& pronto = {}, bool* pintou = nullptr)
{
    Assenta(app);
    const qint64 inicio = app.Agora();
    const qint64 antes = app.Pinturas();
    tecla();
    int calmas = 0;
    QElapsedTimer limite;
    limite.start();
    while (calmas < 3 && limite.elapsed() < 30000) {
        const qint64 p = app.Pinturas();
        QCoreApplication::processEvents();
        const bool feito = !pronto || pronto();
        calmas = app.Pinturas() == p && feito ? calmas + 1 : 0;
    }
    if (pintou)
        *pintou = app.Pinturas() > antes;
    const qint64 fim = app.Pinturas() > antes ? app.FimPintura() : app.Agora();
    return double(fim - inicio) / 1e6;
}

// One action over its turns: <prepara>(i) sets the window up (not timed),
// <tecla>(i) delivers the key; <consulta>(i), when given, is the same
// reading by the data class alone, timed in the same turns (each first in
// every other turn). Prints the line. <mostra>, when given, says what the
// window shows after the last turn (the rows of its grid): with the
// environment variable NORVAT_TELAS_DETALHE set it is printed on the error
// output, with the turns that painted nothing.
inline void MedeTela(AplicacaoMedida& app, const char* nome, int voltas, const std::function<void(int)>& prepara,
                     const std::function<void(int)>& tecla, const std::function<void(int)>& consulta = {},
                     const std::function<bool()>& pronto = {}, const std::function<QString()>& mostra = {})
{
    // NORVAT_TELAS_SO=<text>: only the actions whose name holds it.
    const QString so = qEnvironmentVariable("NORVAT_TELAS_SO");
    if (!so.isEmpty() && !QString::fromUtf8(nome).contains(so))
        return;
    // NORVAT_TELAS_VOLTAS=<n>: n turns (to profile one action).
    if (qEnvironmentVariableIntValue("NORVAT_TELAS_VOLTAS") > 0)
        voltas = qEnvironmentVariableIntValue("NORVAT_TELAS_VOLTAS");
    std::vector<double> tela, leitura;
    int semPintura = 0;
    // The statements run by the action (every connection of the program,
    // from the key to the last paint) and by the reading alone.
    quint64 comandosTela = 0, comandosLeitura = 0;
    const auto umaTela = [&](int i) {
        if (prepara)
            prepara(i);
        Assenta(app, pronto);
        bool pintou = false;
        const quint64 antes = nucleo::ComandosDoPrograma();
        tela.push_back(MedeAcao(app, [&] { tecla(i); }, pronto, &pintou));
        comandosTela += nucleo::ComandosDoPrograma() - antes;
        semPintura += pintou ? 0 : 1;
    };
    const auto umaLeitura = [&](int i) {
        if (!consulta)
            return;
        const quint64 antes = nucleo::ComandosDoPrograma();
        QElapsedTimer r;
        r.start();
        consulta(i);
        leitura.push_back(r.nsecsElapsed() / 1e6);
        comandosLeitura += nucleo::ComandosDoPrograma() - antes;
    };
    // One turn of each that is not counted: the caches warm.
    umaTela(0);
    tela.clear();
    umaLeitura(0);
    leitura.clear();
    comandosTela = comandosLeitura = 0;
    for (int i = 0; i < voltas; ++i) {
        EmTurnos(i, [&] { umaTela(i); }, [&] { umaLeitura(i); });
    }
    std::printf("tela %s: mediana %.2f ms p95 %.2f ms consulta %.2f ms\n", nome, Quantil(tela, 0.5),
                Quantil(tela, 0.95), Quantil(leitura, 0.5));
    std::fflush(stdout);
    if (qEnvironmentVariableIsSet("NORVAT_TELAS_DETALHE"))
        std::fprintf(stderr, "  %s: %d turns painted nothing; statements per turn %.1f, reading %.1f; %s\n", nome,
                     semPintura, voltas > 0 ? double(comandosTela) / voltas : 0.0,
                     voltas > 0 && consulta ? double(comandosLeitura) / voltas : 0.0, mostra ? qPrintable(mostra()) : "");
}

// A key pressed and released on <alvo>, as the window system delivers it.
inline void Tecla(QWidget* alvo, int tecla, const QString& texto = {})
{
    QKeyEvent aperta(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    QCoreApplication::sendEvent(alvo, &aperta);
    QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
    QCoreApplication::sendEvent(alvo, &solta);
}
inline void Enter(QWidget* alvo) { Tecla(alvo, Qt::Key_Return, QStringLiteral("\r")); }

// A key as the cashier's keyboard or scanner sends it: posted to the widget
// that has the keyboard when it is sent (else the active window) and
// delivered by the event loop, so its time counts from the key, not from
// the widget's handler. False when no window would take it.
inline bool TeclaNoFoco(int tecla, const QString& texto = {}, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QWidget* alvo = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (!alvo)
        return false;
    QCoreApplication::postEvent(alvo, new QKeyEvent(QEvent::KeyPress, tecla, mod, texto));
    QCoreApplication::postEvent(alvo, new QKeyEvent(QEvent::KeyRelease, tecla, mod, texto));
    return true;
}
// The space bar on a button: its click.
inline void Espaco(QWidget* alvo) { Tecla(alvo, Qt::Key_Space, QStringLiteral(" ")); }

} // namespace benchmarks
