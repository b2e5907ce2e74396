#include "platform/Servicos.h"
#include "platform/LarguraTitulo.h"
#include "nucleo/Ini.h"
#include "platform/FocoTeclado.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QScreen>
#include <QHostAddress>
#include <QInputDialog>
#include <QCryptographicHash>
#include <QFile>
#include <QLockFile>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QMessageBox>
#include <QNetworkInterface>
#include <QPointer>
#include <QKeyEvent>
#include <QProcess>
#include <QPushButton>
#include <QSysInfo>
#include <QTimer>
#include <cstdlib>
#include <memory>
#include <unistd.h>
#include "platform/EspacoNomes.h"

namespace platform {

namespace {

Servicos producao;
Servicos* atual = nullptr;

QString Titulo(const QString& titulo)
{
    return titulo.isEmpty() ? QCoreApplication::applicationName() : titulo;
}

} // namespace

int LarguraTituloCaixa(const QString& titulo, const QFont& fonte)
{
    // The window manager writes the title in bold, beside the window's icon
    // and its buttons.
    QFont negrito = fonte;
    negrito.setBold(true);
    return QFontMetrics(negrito).horizontalAdvance(titulo) + 160;
}

namespace {

// A message box that shows its title whole: at least as wide as its title
// needs (the window manager cuts a title wider than its window), within the
// screen. The box sizes itself when shown: widened after it.
class CaixaMensagem : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* evento) override
    {
        QMessageBox::showEvent(evento);
        int largura = LarguraTituloCaixa(windowTitle(), font());
        if (const QScreen* tela = screen())
            largura = qMin(largura, tela->availableGeometry().width());
        if (width() < largura)
            setFixedWidth(largura);
    }
};

// The keys of a question answered by its letters alone: S presses "Sim", N
// "Não", at once; Enter and every other key typed into it answer nothing.
class SoLetras : public QObject {
public:
    SoLetras(QAbstractButton* sim, QAbstractButton* nao) : sim_(sim), nao_(nao) {}

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
            return false;
        switch (tecla->key()) {
        case Qt::Key_S: sim_->click(); return true;
        case Qt::Key_N: nao_->click(); return true;
        case Qt::Key_Escape: case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Left: case Qt::Key_Right:
        case Qt::Key_Space:
            return false;
        default: return true;
        }
    }

private:
    QAbstractButton* sim_;
    QAbstractButton* nao_;
};

// While a box waits for its answer, what is typed in the program is the
// box's and the other windows take no click. The box is not modal to Qt:
// Qt drops the keys that reach a window a modal box blocks, and until the
// window manager hands the box the keyboard (and for the keys the program
// had taken but not yet read when the box opened) they reach the window
// behind it.
class SoACaixa : public QObject {
public:
    explicit SoACaixa(QWidget* caixa) : caixa_(caixa) { qApp->installEventFilter(this); }
    ~SoACaixa() override { qApp->removeEventFilter(this); }
    SoACaixa(const SoACaixa&) = delete;
    SoACaixa& operator=(const SoACaixa&) = delete;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        if (!alvo->isWidgetType())
            return false;
        const QEvent::Type tipo = evento->type();
        const bool tecla = tipo == QEvent::KeyPress || tipo == QEvent::KeyRelease || tipo == QEvent::ShortcutOverride;
        if (!caixa_ || !caixa_->isVisible()) {
            // Answered: what is typed next waits until the program has done
            // what the answer asks (it may move the keyboard).
            if (!tecla || !FilaTeclas::PrimeiraEntrega(alvo) || FilaTeclas::DoPrograma().Entregando(evento))
                return false;
            if (tipo == QEvent::ShortcutOverride)
                evento->accept();
            else
                FilaTeclas::DoPrograma().Poe(evento);
            return true;
        }
        auto* widget = static_cast<QWidget*>(alvo);
        const QWidget* janela = widget->window();
        // The keys that wait their turn first.
        if (janela == caixa_ || caixa_->isAncestorOf(widget)
            || (tecla && !FilaTeclas::DoPrograma().Vazia() && !FilaTeclas::DoPrograma().Entregando(evento)))
            return false;
        switch (tipo) {
        case QEvent::ShortcutOverride:
            // No shortcut of the window behind: the key is the box's.
            evento->accept();
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            // Taken where Qt first delivers it, not again from its parents.
            if (!FilaTeclas::PrimeiraEntrega(alvo))
                return true;
            QWidget* destino = caixa_->focusWidget() ? caixa_->focusWidget() : caixa_.data();
            FilaTeclas::DoPrograma().Envia(destino, evento);
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            return true;
        case QEvent::Close:
            // Nor is a window behind it closed from its title bar meanwhile
            // (the program may still close one itself).
            if (evento->spontaneous() && widget->isWindow()) {
                evento->ignore();
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    QPointer<QWidget> caixa_;
};

} // namespace

Servicos& Sistema()
{
    return atual ? *atual : producao;
}

void DefineSistema(Servicos* servicos)
{
    atual = servicos;
}

Resposta Servicos::Mensagem(const QString& texto, Icone icone, Botoes botoes, const QString& titulo)
{
    QWidget* origem = QApplication::activeWindow();
    // Asked while no window is active (the window manager has not handed
    // the keyboard back yet): over the window it goes back to.
    if (origem && !origem->isVisible())
        origem = nullptr;
    if (!origem && FilaTeclas::Espera())
        origem = FilaTeclas::DoPrograma().JanelaDoTeclado();
    // Kept a moment after it closes (then deleted): a key the display sent
    // it just before it closed still reaches the program, which hands it on
    // (FocoTeclado.h) instead of losing it with the box.
    auto* caixa = new CaixaMensagem(origem);
    // The answer hands the keyboard back to the window the box was opened
    // over before the box goes: the keys typed at once reach it.
    QWidget* volta = origem;
    QObject::connect(caixa, &QMessageBox::buttonClicked, caixa, [volta = QPointer<QWidget>(volta)] {
        if (volta && volta->isVisible())
            PassaTeclado(volta);
    });
    caixa->setWindowTitle(Titulo(titulo));
    caixa->setText(texto);
    switch (icone) {
    case Icone::Nenhum: caixa->setIcon(QMessageBox::NoIcon); break;
    case Icone::Critico: caixa->setIcon(QMessageBox::Critical); break;
    case Icone::Pergunta: caixa->setIcon(QMessageBox::Question); break;
    case Icone::Exclamacao: caixa->setIcon(QMessageBox::Warning); break;
    case Icone::Informacao: caixa->setIcon(QMessageBox::Information); break;
    }
    struct Opcao { QMessageBox::StandardButton botao; Resposta resposta; const char* texto; };
    std::vector<Opcao> opcoes;
    switch (botoes) {
    case Botoes::Ok: opcoes = {{QMessageBox::Ok, Resposta::Ok, "OK"}}; break;
    case Botoes::OkCancelar:
        opcoes = {{QMessageBox::Ok, Resposta::Ok, "OK"}, {QMessageBox::Cancel, Resposta::Cancelar, "Cancelar"}};
        break;
    case Botoes::SimNao:
    case Botoes::SimNaoSemPadrao:
        opcoes = {{QMessageBox::Yes, Resposta::Sim, "&Sim"}, {QMessageBox::No, Resposta::Nao, "&Não"}};
        break;
    case Botoes::SimNaoCancelar:
        opcoes = {{QMessageBox::Yes, Resposta::Sim, "&Sim"},
                  {QMessageBox::No, Resposta::Nao, "&Não"},
                  {QMessageBox::Cancel, Resposta::Cancelar, "Cancelar"}};
        break;
    case Botoes::RepetirCancelar:
        opcoes = {{QMessageBox::Retry, Resposta::Repetir, "&Repetir"},
                  {QMessageBox::Cancel, Resposta::Cancelar, "Cancelar"}};
        break;
    }
    QMessageBox::StandardButtons todos;
    for (const auto& o : opcoes)
        todos |= o.botao;
    caixa->setStandardButtons(todos);
    for (const auto& o : opcoes)
        caixa->button(o.botao)->setText(QString::fromUtf8(o.texto));
    std::unique_ptr<SoLetras> letras;
    if (botoes == Botoes::SimNaoSemPadrao) {
        // Enter presses no button; the letters of "&Sim" and "&Não" do.
        letras = std::make_unique<SoLetras>(caixa->button(QMessageBox::Yes), caixa->button(QMessageBox::No));
        caixa->installEventFilter(letras.get());
        for (const auto& o : opcoes)
            if (auto* b = qobject_cast<QPushButton*>(caixa->button(o.botao))) {
                b->setAutoDefault(false);
                b->installEventFilter(letras.get());
            }
        caixa->setEscapeButton(QMessageBox::No);
    } else {
        caixa->setDefaultButton(opcoes.front().botao);
    }
    // The box takes the keyboard as soon as it shows, not when the window
    // manager gets to it (the keys typed meanwhile would go to the window
    // it blocks).
    QTimer foco;
    int tentativas = 0;
    QObject::connect(&foco, &QTimer::timeout, caixa, [&] {
        if (PassaTeclado(caixa) || ++tentativas > 400)
            foco.stop();
    });
    foco.start(2);
    int escolhido = QMessageBox::Cancel;
    if (!FilaTeclas::Espera()) {
        // No display that hands the keyboard over late: a modal box.
        escolhido = caixa->exec();
    } else {
        FilaTeclas& fila = FilaTeclas::DoPrograma();
        const QPointer<QWidget> caixaAntes = fila.Caixa();
        {
            SoACaixa soACaixa(caixa);
            QEventLoop espera;
            QObject::connect(caixa, &QDialog::finished, &espera, [&](int r) {
                escolhido = r;
                // The keys typed after the answer wait until the program has
                // done what the answer asks (the code after the question).
                fila.Retem();
                espera.quit();
            });
            caixa->setWindowModality(Qt::NonModal);
            caixa->show();
            fila.DefineCaixa(caixa);
            espera.exec(QEventLoop::DialogExec);
        }
        // Back to the question this one was asked inside, if any.
        fila.DefineCaixa(caixaAntes);
        QTimer::singleShot(0, &fila, [&fila] { fila.Solta(); });
    }
    letras.reset();
    QTimer::singleShot(1000, caixa, &QObject::deleteLater);
    for (const auto& o : opcoes)
        if (escolhido == o.botao)
            return o.resposta;
    // Closing the box answers as its Cancel (or its only) button.
    return botoes == Botoes::Ok ? Resposta::Ok
                                : (botoes == Botoes::SimNao || botoes == Botoes::SimNaoSemPadrao ? Resposta::Nao
                                                                                                  : Resposta::Cancelar);
}

std::optional<QString> Servicos::Entrada(const QString& texto, const QString& titulo, const QString& padrao)
{
    bool ok = false;
    const QString r = QInputDialog::getText(QApplication::activeWindow(), Titulo(titulo), texto, QLineEdit::Normal,
                                            padrao, &ok);
    if (!ok)
        return std::nullopt;
    return r;
}

void Servicos::Encerra()
{
    // The database needs no closing: every write is its own transaction, and
    // an interrupted one is rolled back by the engine.
    std::fflush(nullptr);
    std::quick_exit(0);
}

bool Servicos::IniciaPrograma(const QString& nome, bool minimizado)
{
    Q_UNUSED(minimizado);
    // The programs beside this one; a downloaded installer in the program folder.
    QString caminho = QDir(PastaExecutaveis()).filePath(nome);
    if (!QFileInfo(caminho).isExecutable())
        caminho = QDir(PastaPrograma()).filePath(nome);
    if (!QFileInfo(caminho).isExecutable())
        return false;
    return QProcess::startDetached(caminho, {}, PastaPrograma());
}

bool Servicos::IniciaComando(const QString& programa, const QStringList& argumentos)
{
    return QProcess::startDetached(programa, argumentos);
}

bool Servicos::AbreEndereco(const QUrl& endereco)
{
    return QDesktopServices::openUrl(endereco);
}

bool Servicos::AbreArquivo(const QString& caminho)
{
    // The desktop starts the program of the file's type without telling
    // whether one exists: ask first where the desktop can be asked.
    const QString consulta = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (!consulta.isEmpty()) {
        const QString tipo = QMimeDatabase().mimeTypeForFile(caminho).name();
        QProcess p;
        p.start(consulta, {QStringLiteral("query"), QStringLiteral("default"), tipo});
        if (p.waitForFinished(3000) && p.exitStatus() == QProcess::NormalExit
            && p.readAllStandardOutput().trimmed().isEmpty())
            return false;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
}

QDateTime Servicos::Agora()
{
    return QDateTime::currentDateTime();
}

QString Servicos::EscolheArquivoAbrir(const QString& titulo, const QString& pasta, const QString& filtro)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), titulo, pasta, filtro);
}

QString Servicos::EscolheArquivoSalvar(const QString& titulo, const QString& sugestao, const QString& filtro)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), titulo, sugestao, filtro);
}

QString ArquivoTravaCopia(const QString& programa, const QString& pasta)
{
    // The user's own runtime folder where there is one; the system's
    // temporary folder otherwise, with the user in the name.
    QString lugar = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (lugar.isEmpty())
        lugar = QDir::tempPath();
    const QByteArray chave = QFile::encodeName(QDir(pasta).absolutePath());
    const QString resumo =
        QString::fromLatin1(QCryptographicHash::hash(chave, QCryptographicHash::Sha256).toHex().left(16));
    return QDir(lugar).filePath(QStringLiteral("%1-%2-%3.lock").arg(programa).arg(::getuid()).arg(resumo));
}

std::unique_ptr<QLockFile> TravaCopiaUnica(const QString& programa, const QString& pasta)
{
    auto t = std::make_unique<QLockFile>(ArquivoTravaCopia(programa, pasta));
    t->setStaleLockTime(0); // a dead holder is still detected
    if (!t->tryLock(0))
        return nullptr;
    return t;
}

bool Servicos::OutraCopiaAberta(const QString& programa)
{
    static std::unique_ptr<QLockFile> trava;
    if (trava)
        return false;
    trava = TravaCopiaUnica(programa, PastaPrograma());
    return !trava;
}

QString NomeDoComputador()
{
    return QSysInfo::machineHostName().section(QLatin1Char('.'), 0, 0).left(15);
}

QString EnderecoLocal()
{
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (!a.isLoopback() && a.protocol() == QAbstractSocket::IPv4Protocol)
            return a.toString();
    return QStringLiteral("127.0.0.1");
}

} // namespace platform
