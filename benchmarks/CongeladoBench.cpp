// The screen time of a save when the shop's server hangs (every process of
// it stopped, its connections open: a server machine that froze), in the
// assembled main program with its real message box: from the server's stop
// to the end of the box's first paint. The server is one of the
// measurement's own (schema/testes/ServidorCongelavel.h), with a new shop
// made on it; the save is clicked as the server stops.
//
//   bench_servidor_congelado [voltas]
//
// Prints
//   tela servidor congelado: mediana <ms> ms p95 <ms> ms sabida <ms> ms pintada <ms> ms
// from the stop to the box painted (the goal: at most 1 s), with, as
// medians, "sabida" the time from the stop to the loss known (the watch of
// the statements) and "pintada" from the loss known to the box painted; and
//   tela servidor congelado gravacao seguinte: mediana <ms> ms p95 <ms> ms
// from the save clicked again, the server still stopped, to its box painted
// (the goal: at most 1 s too).
// With NORVAT_TELAS_DETALHE set, every event that kept the screen's thread
// longer than 300 ms is printed.

#include "apps/ProgramaNorvat.h"
#include "benchmarks/Protegida.h"
#include "benchmarks/MedeTela.h"
#include "nucleo/Banco.h"
#include "platform/Janelas.h"
#include "registers/Cliente.h"
#include "schema/BancoNovo.h"
#include "schema/testes/BancoServidor.h"
#include "schema/testes/ServidorCongelavel.h"
#include "shell/Acoes.h"
#include "shell/MensagenBd.h"
#include "shell/Reconecta.h"
#include "shell/TelaInicial.h"
#include "nucleo/Sessao.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

namespace {

// The application of the measurement: the end of the message box's first
// paint, and (detailed) the events that kept the thread long.
class AplicacaoCongelada : public AplicacaoMedida {
public:
    using AplicacaoMedida::AplicacaoMedida;

    bool notify(QObject* alvo, QEvent* evento) override
    {
        const QEvent::Type tipo = evento->type();
        const bool detalhe = qEnvironmentVariableIsSet("NORVAT_TELAS_DETALHE");
        QString nome;
        if (detalhe)
            nome = QStringLiteral("%1 \"%2\" evento %3")
                       .arg(QString::fromLatin1(alvo->metaObject()->className()), alvo->objectName())
                       .arg(int(tipo));
        const qint64 inicio = Agora();
        const bool r = AplicacaoMedida::notify(alvo, evento);
        const qint64 fim = Agora();
        if (detalhe && fim - inicio > 300'000'000)
            std::fprintf(stderr, "  %.0f ms em %s\n", double(fim - inicio) / 1e6, qPrintable(nome));
        // The box, or the window that tells the database is not reached.
        if ((tipo == QEvent::Paint || tipo == QEvent::Show) && alvo->isWidgetType()) {
            bool dela = false;
            for (const QObject* o = alvo; o && !dela; o = o->parent())
                dela = qobject_cast<const QMessageBox*>(o) || o->objectName() == QLatin1String("MensagenBd");
            if (dela) {
                if (tipo == QEvent::Show && caixaPedida == 0)
                    caixaPedida = inicio;
                if (tipo == QEvent::Paint && caixaPintada == 0)
                    caixaPintada = fim;
            }
        }
        return r;
    }

    qint64 caixaPedida = 0;
    qint64 caixaPintada = 0;
};

// The real message boxes of the program, each answered by its first button
// once painted; when the first was asked for.
class ServicosCongelados : public Servicos {
public:
    explicit ServicosCongelados(AplicacaoCongelada& app) : app_(app) { DefineSistema(this); }
    ~ServicosCongelados() override { DefineSistema(nullptr); }
    ServicosCongelados(const ServicosCongelados&) = delete;
    ServicosCongelados& operator=(const ServicosCongelados&) = delete;

    Resposta Mensagem(const QString& texto, Icone icone, Botoes botoes, const QString& titulo) override
    {
        ++mensagens;
        ultima = texto;
        if (app_.caixaPedida == 0)
            app_.caixaPedida = app_.Agora();
        // Answered at the first turn of the box's loop after its paint.
        QTimer resposta;
        QObject::connect(&resposta, &QTimer::timeout, [this] {
            if (app_.caixaPintada == 0)
                return;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* caixa = qobject_cast<QMessageBox*>(w); caixa && caixa->isVisible() && !caixa->buttons().isEmpty())
                    caixa->buttons().first()->click();
        });
        resposta.start(1);
        return Servicos::Mensagem(texto, icone, botoes, titulo);
    }
    std::optional<QString> Entrada(const QString&, const QString&, const QString& padrao) override { return padrao; }
    void Encerra() override {}
    bool IniciaPrograma(const QString&, bool) override { return true; }
    bool IniciaComando(const QString&, const QStringList&) override { return true; }
    bool AbreEndereco(const QUrl&) override { return true; }
    bool AbreArquivo(const QString&) override { return true; }

    int mensagens = 0;
    QString ultima;

private:
    AplicacaoCongelada& app_;
};

bool Entra(Sessao& sessao, const QString& senha)
{
    apps::IniciaProgramaNorvat(sessao);
    QCoreApplication::processEvents();
    TelaInicial* tela = SeCarregada<TelaInicial>();
    if (!tela)
        return false;
    tela->CUsuario->setCurrentIndex(tela->CUsuario->findText(QStringLiteral("ADMIN")));
    tela->TxtSenha->setText(senha);
    tela->Entrar();
    QCoreApplication::processEvents();
    return sessao.usuario.nome == QLatin1String("ADMIN");
}

void Digita(QWidget* caixa, const QString& texto)
{
    // As typed (the window marks the box changed).
    if (auto* l = qobject_cast<QLineEdit*>(caixa)) {
        l->setFocus();
        l->selectAll();
        for (const QChar c : texto)
            Tecla(l, 0, QString(c));
    }
}

} // namespace

} // namespace benchmarks

using namespace benchmarks;

static int Mede(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const int voltas = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 9;
    Sessao sessao;
    AplicacaoCongelada app(argc, argv);
    schema::ServidorCongelavel servidor;
    if (!servidor.Inicia()) {
        std::fprintf(stderr, "the measurement's own server did not start\n");
        return 1;
    }
    // A new shop on it.
    QTemporaryDir modelos;
    const QString senha = QStringLiteral("admin");
    const QString modelo = modelos.filePath(QStringLiteral("Norvat.mdb"));
    QString erro;
    if (!schema::CriaBancoNovo(modelo, QStringLiteral("ADMIN"), senha, &erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    const QString base = schema::BaseDeTeste(modelo);
    if (base.isEmpty())
        return 1;
    int status = 0;
    {
        PastaMedida pasta(QString(), QString::fromLatin1(schema::ServidorCongelavel::Servico), base);
        ServicosCongelados servicos(app);
        apps::PreparaNorvat(app, sessao);
        if (!Entra(sessao, senha)) {
            std::fprintf(stderr, "login failed (%s)\n", qPrintable(servicos.ultima));
            return 1;
        }
        Assenta(app);
        Acoes::Executa(Acoes::NovoCliente);
        Cliente* c = SeCarregada<Cliente>();
        if (!c)
            return 1;
        Digita(c->Text1[Cliente::Caixas::Nome], QStringLiteral("JOÃO D'ÁVILA"));
        Digita(c->Text1[Cliente::Caixas::Endereco], QStringLiteral("RUA 0"));
        c->Salvar();

        std::vector<double> depoisDeSabida, desdeAParada, ateSaber, seguinte;
        for (int i = 0; i < voltas && status == 0; ++i) {
            c = SeCarregada<Cliente>();
            if (!c) {
                status = 1;
                break;
            }
            // The desk at rest, the change typed; the server stops and the
            // save is clicked.
            Digita(c->Text1[Cliente::Caixas::Endereco], QStringLiteral("RUA %1").arg(i + 1));
            Assenta(app);
            servicos.mensagens = 0;
            app.caixaPedida = 0;
            app.caixaPintada = 0;
            const qint64 parada = app.Agora();
            servidor.Congela();
            QTimer::singleShot(0, c, [c] { c->Salvar(); });
            QElapsedTimer limite;
            limite.start();
            while ((app.caixaPintada == 0 || app.caixaPedida == 0) && limite.elapsed() < 120000)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            if (app.caixaPintada == 0 || app.caixaPedida == 0) {
                std::fprintf(stderr, "turn %d: no box painted (%d messages)\n", i, servicos.mensagens);
                status = 1;
            } else {
                depoisDeSabida.push_back(double(app.caixaPintada - app.caixaPedida) / 1e6);
                desdeAParada.push_back(double(app.caixaPintada - parada) / 1e6);
                ateSaber.push_back(double(app.caixaPedida - parada) / 1e6);
                if (qEnvironmentVariableIsSet("NORVAT_TELAS_DETALHE"))
                    std::fprintf(stderr, "turn %d: known after %.0f ms, painted %.0f ms later: %s\n", i,
                                 ateSaber.back(), depoisDeSabida.back(), qPrintable(SeCarregada<MensagenBd>() ? SeCarregada<MensagenBd>()->Label1->text().left(90) : servicos.ultima.left(90)));
            }
            while (limite.elapsed() < 120000 && QApplication::activeModalWidget())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            // The save clicked again while the server still hangs: its box.
            if (status == 0) {
                app.caixaPedida = 0;
                app.caixaPintada = 0;
                const qint64 clique = app.Agora();
                QTimer::singleShot(0, c, [c] { c->Salvar(); });
                while ((app.caixaPintada == 0 || app.caixaPedida == 0) && limite.elapsed() < 120000)
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
                if (app.caixaPintada != 0)
                    seguinte.push_back(double(app.caixaPintada - clique) / 1e6);
                while (limite.elapsed() < 120000 && QApplication::activeModalWidget())
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            }
            // Back: the save's answer taken, the next save goes through.
            servidor.Descongela();
            Descarrega<MensagenBd>();
            Descarrega<Reconecta>();
            for (int tentativa = 0; tentativa < 20; ++tentativa) {
                servicos.mensagens = 0;
                c->Salvar();
                Assenta(app);
                if (servicos.mensagens == 0)
                    break;
            }
        }
        if (status == 0) {
            std::printf("tela servidor congelado: mediana %.2f ms p95 %.2f ms sabida %.2f ms pintada %.2f ms\n",
                        Quantil(desdeAParada, 0.5), Quantil(desdeAParada, 0.95), Quantil(ateSaber, 0.5),
                        Quantil(depoisDeSabida, 0.5));
            if (!seguinte.empty())
                std::printf("tela servidor congelado gravacao seguinte: mediana %.2f ms p95 %.2f ms\n",
                            Quantil(seguinte, 0.5), Quantil(seguinte, 0.95));
            std::fflush(stdout);
        }
        Janelas::DescarregaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    servidor.Descongela();
    schema::ApagaBaseDeTeste(base);
    return status;
}

int main(int argc, char** argv)
{
    return RodaProtegida(argv[0], [&] { return Mede(argc, argv); });
}
