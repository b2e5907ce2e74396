#include "platform/Servicos.h"
#include "platform/LarguraTitulo.h"
#include "nucleo/Ini.h"
#include "platform/FocoTeclado.h"
#include "platform/Palco.h"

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
#include <QVBoxLayout>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <unistd.h>
#include <utility>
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

// Hands the keyboard to the box it watches as soon as the display shows it:
// tried when it shows, paints or is activated, until the display has it.
class TomaTeclado : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        const QEvent::Type tipo = evento->type();
        if (!feito_ && alvo->isWidgetType()
            && (tipo == QEvent::Show || tipo == QEvent::Paint || tipo == QEvent::WindowActivate))
            feito_ = PassaTeclado(static_cast<QWidget*>(alvo));
        return false;
    }

private:
    bool feito_ = false;
};

// The keys of a question: a button's letter presses it at once, Enter its
// default button (with none, Enter answers nothing), Esc, Tab, the arrows
// and Space as a box takes them. Asked inside the till's window, only these
// keys reach it (Palco.h): what else is typed waits for the window.
class TeclasPergunta : public QObject {
public:
    TeclasPergunta(QMessageBox* caixa, bool semPadrao) : QObject(caixa), semPadrao_(semPadrao)
    {
        for (QAbstractButton* b : caixa->buttons()) {
            const QString t = b->text();
            const qsizetype i = t.indexOf(QLatin1Char('&'));
            if (i >= 0 && i + 1 < t.size())
                letras_.append({t.at(i + 1).toUpper(), b});
        }
    }
    // The letters that answer it.
    QString Letras() const
    {
        QString r;
        for (const auto& [letra, botao] : letras_)
            r += letra;
        return r;
    }

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier))
            return false;
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)
            return semPadrao_;
        const QString texto = tecla->text();
        if (texto.size() == 1 && texto.at(0).isLetter())
            for (const auto& [letra, botao] : letras_)
                if (letra == texto.at(0).toUpper()) {
                    botao->click();
                    return true;
                }
        return false;
    }

private:
    bool semPadrao_;
    QList<std::pair<QChar, QAbstractButton*>> letras_;
};

// A box answered goes once the window it was asked over has the keyboard
// again. Until then, the keys the display still sends to the box (typed
// at once after the answer, before the keyboard moved back) are that
// window's, in their order: never lost to a box that has gone.
class DevolveTeclas : public QObject {
public:
    DevolveTeclas(QWidget* caixa, QWidget* volta) : QObject(caixa), caixa_(caixa), volta_(volta)
    {
        qApp->installEventFilter(this);
        volta->installEventFilter(this);
        // A window manager that never gives it back: the box goes anyway.
        QTimer::singleShot(2000, this, [this] { Termina(); });
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        const QEvent::Type tipo = evento->type();
        if (alvo == volta_ && (tipo == QEvent::WindowActivate || tipo == QEvent::Hide)) {
            Termina();
            return false;
        }
        if (tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease && tipo != QEvent::ShortcutOverride)
            return false;
        if (!caixa_ || !volta_ || !evento->spontaneous())
            return false;
        const bool daCaixa = alvo == static_cast<QObject*>(caixa_->windowHandle())
            || (alvo->isWidgetType() && static_cast<QWidget*>(alvo)->window() == caixa_);
        if (!daCaixa)
            return false;
        if (tipo != QEvent::ShortcutOverride) {
            QWidget* destino = volta_->focusWidget() ? volta_->focusWidget() : volta_.data();
            std::unique_ptr<QEvent> copia(evento->clone());
            QApplication::sendEvent(destino, copia.get());
        }
        return true;
    }

private:
    void Termina()
    {
        if (feito_)
            return;
        feito_ = true;
        if (caixa_)
            caixa_->deleteLater();
    }
    QPointer<QWidget> caixa_;
    QPointer<QWidget> volta_;
    bool feito_ = false;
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

namespace {

struct Opcao {
    QMessageBox::StandardButton botao;
    Resposta resposta;
    const char* texto;
};

// The box's text, icon, title and buttons; the buttons it shows.
std::vector<Opcao> MontaCaixa(QMessageBox* caixa, const QString& texto, Icone icone, Botoes botoes,
                              const QString& titulo)
{
    caixa->setWindowTitle(Titulo(titulo));
    caixa->setText(texto);
    switch (icone) {
    case Icone::Nenhum: caixa->setIcon(QMessageBox::NoIcon); break;
    case Icone::Critico: caixa->setIcon(QMessageBox::Critical); break;
    case Icone::Pergunta: caixa->setIcon(QMessageBox::Question); break;
    case Icone::Exclamacao: caixa->setIcon(QMessageBox::Warning); break;
    case Icone::Informacao: caixa->setIcon(QMessageBox::Information); break;
    }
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
    if (botoes == Botoes::SimNaoSemPadrao) {
        // No button is the default: Enter answers nothing.
        for (const auto& o : opcoes)
            if (auto* b = qobject_cast<QPushButton*>(caixa->button(o.botao)))
                b->setAutoDefault(false);
        caixa->setEscapeButton(QMessageBox::No);
    } else {
        caixa->setDefaultButton(opcoes.front().botao);
    }
    return opcoes;
}

Resposta RespostaDe(int escolhido, const std::vector<Opcao>& opcoes, Botoes botoes)
{
    for (const auto& o : opcoes)
        if (escolhido == o.botao)
            return o.resposta;
    // Closing the box answers as its Cancel (or its only) button.
    return botoes == Botoes::Ok ? Resposta::Ok
                                : (botoes == Botoes::SimNao || botoes == Botoes::SimNaoSemPadrao ? Resposta::Nao
                                                                                                  : Resposta::Cancelar);
}

// The question inside the stage's window, as a panel over what it holds: a
// state of the window, whose keys come from its queue in their turn (the
// keys typed before it showed included). Answered, it goes at once: the keys
// after its answer are applied to the state the answer leaves.
Resposta PerguntaNoPalco(Palco& palco, const QString& texto, Icone icone, Botoes botoes, const QString& titulo)
{
    auto* painel = new QWidget(palco.Janela());
    painel->setObjectName(QStringLiteral("PainelPergunta"));
    painel->setWindowTitle(Titulo(titulo));
    painel->setFocusPolicy(Qt::StrongFocus);
    auto* caixa = new QMessageBox(painel);
    caixa->setWindowFlags(Qt::Widget);
    caixa->setObjectName(QStringLiteral("Pergunta"));
    const std::vector<Opcao> opcoes = MontaCaixa(caixa, texto, icone, botoes, titulo);
    auto* leiaute = new QVBoxLayout(painel);
    leiaute->setContentsMargins(0, 0, 0, 0);
    leiaute->addWidget(caixa);
    auto* teclas = new TeclasPergunta(caixa, botoes == Botoes::SimNaoSemPadrao);
    for (QWidget* w : {static_cast<QWidget*>(painel), static_cast<QWidget*>(caixa)})
        w->installEventFilter(teclas);
    for (QAbstractButton* b : caixa->buttons())
        b->installEventFilter(teclas);
    Palco::DefineTeclas(painel, {Palco::Teclas::Tipo::Pergunta, teclas->Letras()});
    int escolhido = -1;
    QPointer<QWidget> vivo(painel);
    QEventLoop espera;
    QObject::connect(caixa, &QDialog::finished, &espera, [&](int r) {
        escolhido = r;
        if (vivo)
            vivo->hide();
        espera.quit();
    });
    QWidget* antes = palco.Janela()->focusWidget();
    caixa->show();
    palco.Abre(painel, antes);
    if (QPushButton* padrao = caixa->defaultButton(); padrao && escolhido == -1)
        padrao->setFocus(Qt::ActiveWindowFocusReason);
    if (escolhido == -1)
        espera.exec(QEventLoop::DialogExec);
    if (vivo) {
        vivo->hide();
        vivo->deleteLater();
    }
    return RespostaDe(escolhido, opcoes, botoes);
}

} // namespace

Resposta Servicos::Mensagem(const QString& texto, Icone icone, Botoes botoes, const QString& titulo)
{
    // A program that keeps its work in one window asks inside it.
    if (Palco* palco = Palco::Ativo())
        return PerguntaNoPalco(*palco, texto, icone, botoes, titulo);
    QWidget* origem = QApplication::activeWindow();
    if (origem && !origem->isVisible())
        origem = nullptr;
    auto* caixa = new CaixaMensagem(origem);
    // The answer hands the keyboard back to the window the box was opened
    // over before the box goes: the keys typed at once reach it.
    QObject::connect(caixa, &QMessageBox::buttonClicked, caixa, [volta = QPointer<QWidget>(origem)] {
        if (volta && volta->isVisible())
            PassaTeclado(volta);
    });
    const std::vector<Opcao> opcoes = MontaCaixa(caixa, texto, icone, botoes, titulo);
    {
        // A button's letter answers at once (the box's own would press it
        // after a moment's animation, and the keys typed meanwhile would
        // be lost to the box); without a default button Enter presses none.
        auto* teclas = new TeclasPergunta(caixa, botoes == Botoes::SimNaoSemPadrao);
        caixa->installEventFilter(teclas);
        for (QAbstractButton* b : caixa->buttons())
            b->installEventFilter(teclas);
    }
    // The box takes the keyboard as soon as the display shows it, not when
    // the window manager gets to it (the keys typed meanwhile would go to
    // the window it blocks).
    caixa->installEventFilter(new TomaTeclado(caixa));
    const int escolhido = caixa->exec();
    if (origem && origem->isVisible() && QApplication::activeWindow() != origem)
        new DevolveTeclas(caixa, origem);
    else
        caixa->deleteLater();
    return RespostaDe(escolhido, opcoes, botoes);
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
