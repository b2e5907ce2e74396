/*
 * Gives the program's windows their common helpers, mostly free functions that work on the widget
 * or session they are passed. Database failures take their body from TextoErro and their title
 * from TituloErroBanco, and end in one of the MensagemErro boxes; texts of several lines go
 * through TextoMostrado into a box and through TextoGuardado out of it. Two pieces of state
 * outlive a call: the caption function CopiaArquivo uses and the window held by the wheel filter.
 * Neither is locked, so they belong to the interface thread.
 */
#include "shell/Funcoes.h"
#include "shell/LocaisBackup.h"
#include "nucleo/PastasInstalacao.h"
#include "nucleo/ArquivosTrabalho.h"
#include "nucleo/Banco.h"
#include "nucleo/TextosConexao.h"
#include "nucleo/Ini.h"
#include "nucleo/Confere.h"
#include "platform/Servicos.h"
#include "nucleo/Valores.h"
#include "platform/Cores.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSaveFile>
#include <QTextEdit>
#include <QThread>
#include <QWheelEvent>
#include <QWidget>
#include <sys/stat.h>
#include <unistd.h>
#include "shell/EspacoNomes.h"

namespace shell {

QVariant SoNumeros(const QVariant& valor)
{
    // Null stays null, so a caller can tell it from a text that has no digits.
    if (valor.isNull() || !valor.isValid())
        return QVariant();
    return SoDigitos(valor.toString());
}

namespace {

bool EhNumero(const QString& texto)
{
    // Digits with an optional sign, decimal separator and exponent, and
    // surrounding blanks, as the system's number test accepts.
    bool ok = false;
    QString t = texto.trimmed();
    // Only one separator may remain: "12,5" is read as 12.5, but "1.234,5" becomes "1.234.5" and
    // is refused.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    t.toDouble(&ok);
    return ok && !t.isEmpty();
}

int ValorDigito(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.unicode() - '0' : 0;
}

QString Caractere(const QString& s, int posicao) // 1-based; empty text when absent
{
    return posicao >= 1 && posicao <= s.size() ? QString(s.at(posicao - 1)) : QString();
}

// The CPF check digit of a base: weights 2.. from the right.
int DigitoCpf(const QString& base, int ate)
{
    // For "111444777" with ate 10 the weights 2 to 10 run from the last digit to the first: the
    // sum is 162, the remainder 8 and the digit 3.
    long soma = 0;
    for (int i = 2; i <= ate; ++i) {
        const int pos = base.size() - (i - 1) + 1; // i-1 counted from the right, 1-based
        // Positions before the start reuse the first character, and an empty base counts as 0, so
        // no index falls below zero.
        const QChar c = pos >= 1 ? base.at(pos - 1) : (base.isEmpty() ? QLatin1Char('0') : base.at(0));
        soma += i * ValorDigito(c);
    }
    const long r = soma - 11 * (soma / 11);
    // Remainders 0 and 1 would give 11 and 10, which are not single digits; both become 0.
    return (r == 0 || r == 1) ? 0 : int(11 - r);
}

// Empty until DefineLegendaCopia sets it, so it is tested before each call.
std::function<void(const QString&)> legendaCopia;

// Sits on the whole application and hands wheel events over the chosen window, or over a widget
// inside it, to that window's fMouseWheel. It only watches: the result is always false, so normal
// delivery goes on.
class FiltroRoda : public QObject {
public:
    // Becomes null by itself when the window is destroyed, so a late wheel event finds no dangling
    // pointer.
    QPointer<QWidget> janela;
    // Starts at the highest value, so a first event stamped 0 still counts as new.
    quint64 ultimo = ~quint64(0);
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        if (evento->type() == QEvent::Wheel && janela) {
            auto* w = qobject_cast<QWidget*>(alvo);
            // One forwarding per turn: an event the child ignores travels on
            // to its parents through this filter again.
            auto* roda = static_cast<QWheelEvent*>(evento);
            if (w && (w == janela || janela->isAncestorOf(w)) && roda->timestamp() != ultimo) {
                ultimo = roda->timestamp();
                if (auto* r = dynamic_cast<RecebeRodaMouse*>(janela.data())) {
                    // A named variable is needed because fMouseWheel takes its argument by
                    // reference.
                    int distancia = roda->angleDelta().y();
                    r->fMouseWheel(distancia);
                }
            }
        }
        return false;
    }
};

FiltroRoda& Roda()
{
    // Made and installed once, on the first call, and kept until the process ends. The application
    // object must exist by then, since the filter is installed on it.
    static auto* filtro = [] {
        auto* f = new FiltroRoda;
        qApp->installEventFilter(f);
        return f;
    }();
    return *filtro;
}

} // namespace

QString DigitoModulo11(const QString& texto)
{
    if (!EhNumero(texto))
        return {};
    // Weights run 2 to 9 from the right and start again at 2. For "112223330001" the sum is 102,
    // 102 % 11 is 3, and the digit is 8. A sign or separator that passes the number test adds
    // nothing but still uses up a weight.
    int soma = 0, peso = 2;
    for (qsizetype i = texto.size() - 1; i >= 0; --i) {
        soma += peso * ValorDigito(texto.at(i));
        peso = peso == 9 ? 2 : peso + 1;
    }
    // The result lies between 1 and 11; 10 and 11 both become "0".
    const int d = 11 - soma % 11;
    return QString::number(d >= 10 ? 0 : d);
}

bool ValidaCnpj(const QString& texto)
{
    // An alphanumeric CNPJ, in either letter case, is checked on its
    // characters' codes; a numeric one as it always was.
    const QString alfanumerico = texto.left(14).toUpper();
    if (EhCnpjAlfanumerico(alfanumerico))
        return CnpjConfere(alfanumerico);
    // The second digit is worked out over thirteen characters, the first check digit included, so
    // the first is compared before it. 11222333000181 gives 8 from twelve characters and 1 from
    // thirteen.
    if (Caractere(texto, 13) != DigitoModulo11(texto.left(12)))
        return false;
    return Caractere(texto, 14) == DigitoModulo11(texto.left(13));
}

bool ValidaCpf(const QString& texto)
{
    const QString base = texto.left(9);
    bool valido = !texto.isEmpty();
    // Looks at the first eleven characters only; one that is not a digit brings the message, while
    // wrong check digits give false silently.
    for (QChar c : texto.left(11))
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            valido = false;
    if (!valido) {
        Mensagem(QStringLiteral("Tipo de dado incorreto."));
        return false;
    }
    const int d1 = DigitoCpf(base, 10);
    // Uses the digit just calculated, not the typed one, so the single comparison below covers
    // both. For 11144477735 the results are 3 and 5.
    const int d2 = DigitoCpf(base + QString::number(d1), 11);
    return texto.right(2) == QString::number(d1) + QString::number(d2);
}

void AbreFormAnimado(QWidget* janela, int passos, int pausa)
{
    if (!janela || janela->isMinimized() || janela->isMaximized() || janela->isFullScreen())
        return;
    const QRect final = janela->geometry();
    if (passos > 0) {
        // Whole-number division drops the remainder: a height of 605 in 10 steps grows by 60 and
        // stops at 600. The setGeometry after the loop restores the exact size.
        const int dH = final.height() / passos, dW = final.width() / passos;
        int h = 0, w = 0;
        for (int i = 1; i <= passos; ++i) {
            h += dH;
            w += dW;
            janela->setGeometry(final.left() + (final.width() - w) / 2, final.top() + (final.height() - h) / 2, w, h);
            janela->setVisible(true);
            // Draws at once; the loop does not return to the event loop, so a plain update would
            // not show the sizes between. The interface is held for the whole animation.
            janela->repaint();
            if (pausa > 0)
                QThread::msleep(static_cast<unsigned long>(pausa));
        }
    }
    janela->setGeometry(final);
}

void PosicionaEAnima(QWidget* janela)
{
    // A window without a frame in the main window is neither moved nor animated.
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(janela->parentWidget())) {
        if (QMdiArea* area = moldura->mdiArea())
            moldura->move(area->window()->width() / 5, area->window()->y() / 54);
        // Runs when the event loop is next reached, after the caller has finished showing the
        // window. With the frame as context, the call is dropped if the frame is destroyed first.
        QTimer::singleShot(0, moldura, [moldura] { AbreFormAnimado(moldura, 10, 1); });
    }
}

void FechaJanela(QWidget* janela)
{
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(janela->parentWidget()))
        moldura->close();
    else
        janela->close();
}

void DefineLegendaCopia(std::function<void(const QString&)> legenda)
{
    // An empty function switches the captions off; whatever the function captures must live as
    // long as it stays set here.
    legendaCopia = std::move(legenda);
}

QString PastaBackup(const QString& local)
{
    return QDir(local).filePath(QStringLiteral("BackupNorvat"));
}

QString LocalBackupLoja(const Sessao& sessao)
{
    // On a PostgreSQL server the database has no folder: the program's.
    const QString dados = sessao.local.caminhoBanco.trimmed();
    // The path must be an existing folder; an empty one, or one that names something else, falls
    // back to the program's folder.
    return !dados.isEmpty() && QFileInfo(dados).isDir() ? QDir(dados).absolutePath() : PastaPrograma();
}

QString LocalBackupUsuario(const Sessao& sessao)
{
    const QString local = LeIni(QStringLiteral("Local"), QStringLiteral("Backup"), ArquivoIniUsuario()).trimmed();
    // Empty means the user has no place apart from the shop's. The paths are cleaned first, so
    // "/dados/loja/" and "/dados/loja" count as the same.
    return QDir::cleanPath(local) == QDir::cleanPath(LocalBackupLoja(sessao)) ? QString() : local;
}

void GravaLocalBackupUsuario(const Sessao& sessao, const QString& local)
{
    const bool daLoja = QDir::cleanPath(local) == QDir::cleanPath(LocalBackupLoja(sessao));
    const QString arquivo = ArquivoIniUsuario();
    // Choosing the shop's place with no settings file leaves nothing to undo, so no file is
    // created for it.
    if (daLoja && !QFileInfo::exists(arquivo))
        return;
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    // The shop's place is stored as empty text, not as its path, so the user keeps following it if
    // the shop's folder changes.
    GravaIni(QStringLiteral("Local"), QStringLiteral("Backup"), daLoja ? QString() : local, arquivo);
}

bool CriaPastaBackup(const Sessao& sessao, const QString& local)
{
    const QString pasta = PastaBackup(local);
    // Has to be read before mkpath, after which the folder exists either way.
    const bool nova = !QFileInfo(pasta).isDir();
    if (!QDir().mkpath(pasta))
        return false;
    // Only a folder just made in the shop's place gets the shared group and mode; an existing
    // folder, or one in the user's own place, keeps what it has.
    if (nova && QDir::cleanPath(local) == QDir::cleanPath(LocalBackupLoja(sessao))) {
        // The new folder takes the group of its parent and keeps its owner (uid -1). Mode 02770
        // opens it to owner and group alone, and its setgid bit passes the group on to files
        // created inside. Failures here are ignored: the writable test at the end decides the
        // result.
        struct stat dados {};
        const QByteArray nome = QFile::encodeName(pasta);
        if (::stat(QFile::encodeName(local).constData(), &dados) == 0)
            (void)::chown(nome.constData(), uid_t(-1), dados.st_gid);
        (void)::chmod(nome.constData(), 02770);
    }
    return QFileInfo(pasta).isWritable();
}

void RemoveSobrasCopias(const Sessao& sessao)
{
    RemoveSobrasTrabalho(sessao.local.caminhoBanco);
    RemoveSobrasTrabalho(PastaBackup(LocalBackupLoja(sessao)));
    const QString local = LocalBackupUsuario(sessao);
    // Empty when the user's place is the shop's, which was handled just above.
    if (!local.isEmpty())
        RemoveSobrasTrabalho(PastaBackup(local));
}

void CopiaArquivo(const QString& origem, const QString& destino)
{
    auto legenda = [](const QString& t) {
        if (legendaCopia)
            legendaCopia(t);
    };
    QFile entrada(origem);
    if (!entrada.open(QIODevice::ReadOnly)) {
        legenda(QStringLiteral("Cópia cancelada"));
        Mensagem(QStringLiteral("Cópia cancelada"), Icone::Critico);
        return;
    }
    // The user is asked before anything is opened for writing, so a refusal leaves the existing
    // file untouched.
    if (QFile::exists(destino)
        && Mensagem(QStringLiteral("O arquivo já existe. Deseja substituí-lo?\n%1").arg(destino), Icone::Pergunta,
                    Botoes::SimNao)
            != Resposta::Sim) {
        legenda(QStringLiteral("Cópia cancelada"));
        Mensagem(QStringLiteral("Cópia cancelada"), Icone::Critico);
        return;
    }
    legenda(QStringLiteral("Copiando arquivo..."));
    // Written beside the target and renamed at the end: an interrupted copy
    // never leaves a half file under the target's name.
    QSaveFile saida(destino);
    // A target that cannot be opened skips the loop and ends in the common failure message below.
    bool ok = saida.open(QIODevice::WriteOnly);
    std::unique_ptr<QProgressDialog> progresso;
    // Widgets need a QApplication; under a plain QCoreApplication the copy runs without a progress
    // window.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        progresso = std::make_unique<QProgressDialog>(QStringLiteral("Copiando arquivo..."),
                                                      QStringLiteral("Cancelar"), 0, 1000);
        // The window is shown only for copies expected to take longer than half a second. Being
        // modal, it handles pending events in setValue, which is how a click on Cancelar gets
        // noticed.
        progresso->setMinimumDuration(500);
        progresso->setWindowModality(Qt::ApplicationModal);
    }
    // At least 1, so a source that reports size 0 cannot cause a division by zero.
    const qint64 total = qMax<qint64>(1, entrada.size());
    qint64 copiado = 0;
    QByteArray bloco;
    // Reads blocks of 1 MiB. An empty block means either the end or a read error, which is why the
    // source's error is tested after the loop.
    while (ok && !(bloco = entrada.read(1 << 20)).isEmpty()) {
        ok = saida.write(bloco) == bloco.size();
        copiado += bloco.size();
        if (progresso) {
            // Multiplies before dividing to keep the thousandths: 3 MiB of 4 MiB gives 750.
            progresso->setValue(int(copiado * 1000 / total));
            // A cancelled copy takes the same way out as a failed write.
            if (progresso->wasCanceled())
                ok = false;
        }
    }
    if (entrada.error() != QFile::NoError)
        ok = false;
    // Only commit puts the new file under the target's name, and it can fail too, so its result
    // counts. Otherwise the writing is dropped and an older target stays as it was.
    if (ok)
        ok = saida.commit();
    else
        saida.cancelWriting();
    if (!ok) {
        Mensagem(QStringLiteral("Falha na cópia!!!"), Icone::Critico);
        legenda(QStringLiteral("Falha na cópia"));
    }
}

void NomeComputador(QString& nome)
{
    nome = NomeDoComputador();
}

void AtivaRodaMouse(QWidget* janela)
{
    Roda().janela = janela;
}

void DesativaRodaMouse()
{
    Roda().janela = nullptr;
}

void AcompanhaRodaMouse(QWidget* janela, const QEvent* evento)
{
    // Other events are ignored, so a window may pass on whatever its event() receives.
    if (evento->type() == QEvent::WindowActivate)
        AtivaRodaMouse(janela);
    else if (evento->type() == QEvent::WindowDeactivate)
        DesativaRodaMouse();
}

void PoeTextoPreenchendo(QWidget* caixa, const QString& texto, bool& preenchendo)
{
    // The earlier value is put back rather than false, so a call made during a larger fill does
    // not end that fill's protection.
    const bool antes = preenchendo;
    preenchendo = true;
    PoeTextoCaixa(caixa, texto);
    preenchendo = antes;
}

QString TextoErro(int numero, const QString& texto)
{
    // The description goes in last, so a "%1" inside it is not taken for a place to fill.
    return QStringLiteral("Erro nº %1\n%2").arg(numero).arg(texto);
}

QString TextoErro(const ErroBanco& erro)
{
    // A refused value, a save the rules refused: told as it is (the message
    // names the field, or why).
    if (dynamic_cast<const ErroValor*>(&erro) || erro.DasRegras())
        return erro.Texto();
    return TextoErro(erro.Numero(), erro.Texto());
}

// The first match wins: a refusal by the rules, then the known texts, then the error code, and the
// window's own title last.
QString TituloErroBanco(const ErroBanco& erro, const QString& titulo)
{
    // A refusal by the rules: the database and the network did their part.
    if (erro.DasRegras())
        return TituloGravacaoRecusada;
    if (erro.Texto() == TextoDesfechoIncerto())
        return QStringLiteral("Gravação sem confirmação do servidor");
    // Without the test for empty, an error with no text would match when no refusal is in force.
    if (!EscritaRecusada().isEmpty() && erro.Texto() == EscritaRecusada())
        return QStringLiteral("Gravação recusada neste computador");
    // The engine's code for a database not reached (SQLITE_CANTOPEN), which
    // a lost server connection also carries.
    constexpr int NaoAlcancado = 14;
    // SQLite's extended codes keep the primary code in the low byte: 526 & 0xFF is 14. The service
    // name then chooses between the file and the server wording.
    if ((erro.Numero() & 0xFF) == NaoAlcancado)
        return ServicoBanco().isEmpty() ? QStringLiteral("Banco de dados inacessível")
                                        : QStringLiteral("Conexão com o servidor de banco de dados perdida");
    if (erro.Numero() == 0 && erro.Texto() == QLatin1String("Banco de dados desconectado."))
        return QStringLiteral("Banco de dados desconectado");
    return titulo;
}

void MensagemErroGravacao(const ErroBanco& erro, const QString& titulo)
{
    // Whichever step of the save found the server gone, the save tells
    // that nothing of it was written.
    if (const QString texto = TextoDaGravacao(erro); texto != erro.Texto()) {
        // Keeps the original number, so the title can still recognise a lost connection by its
        // code.
        const ErroBanco gravacao(texto, erro.Numero());
        Mensagem(TextoErro(gravacao), Icone::Critico, Botoes::Ok, TituloErroBanco(gravacao, titulo));
        return;
    }
    Mensagem(TextoErro(erro), Icone::Critico, Botoes::Ok, TituloErroBanco(erro, titulo));
}

void MensagemErroCarga(int numero, const QString& texto)
{
    // A lost connection or a database not reached says so in its title.
    Mensagem(TextoErro(numero, texto), Icone::Critico, Botoes::Ok,
             TituloErroBanco(ErroBanco(texto, numero),
                             QStringLiteral("Erro ao carregar formulário,Informe o erro ao suporte.")));
}

void MensagemErroBusca(const ErroBanco& erro)
{
    Mensagem(TextoErro(erro), Icone::Critico, Botoes::Ok,
             TituloErroBanco(erro, QStringLiteral("Erro ao fazer a busca,tente de novo,Informe o erro ao suporte.")));
}

Ampulheta::Ampulheta()
{
    // Qt stacks override cursors, so nested objects each undo their own. Restoring in the
    // destructor also covers early returns and exceptions.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

Ampulheta::~Ampulheta()
{
    QApplication::restoreOverrideCursor();
}

bool DigitaMaiuscula(const Sessao& sessao, QObject* alvo, const QKeyEvent* tecla)
{
    if (!sessao.empresa.TipoLetra)
        return false;
    const QString texto = tecla->text();
    // Keys without printable text, such as Backspace or Enter, go on unchanged.
    if (texto.isEmpty() || !texto.at(0).isPrint())
        return false;
    const QString maiusculo = texto.toUpper();
    // This also ends the recursion: the key sent again below may come back through here, is
    // already in capitals and is let through.
    if (maiusculo == texto)
        return false;
    QKeyEvent outra(QEvent::KeyPress, tecla->key(), tecla->modifiers(), maiusculo, tecla->isAutoRepeat(),
                    ushort(tecla->count()));
    QApplication::sendEvent(alvo, &outra);
    return true;
}

QString TextoGuardado(const QString& texto)
{
    // Reduced to LF first, so an existing CR LF does not become CR CR LF.
    QString r = TextoMostrado(texto);
    r.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return r;
}

QString TextoMostrado(const QString& texto)
{
    QString r = texto;
    // Pairs go before lone CRs; the other way round, each CR LF would count as two breaks.
    r.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    r.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return r;
}

QString TextoCaixa(const QWidget* caixa)
{
    if (auto* l = qobject_cast<const QLineEdit*>(caixa))
        return l->text();
    // Only this kind of box needs its breaks converted; a kind not listed here gives empty text.
    if (auto* p = qobject_cast<const QPlainTextEdit*>(caixa))
        return TextoGuardado(p->toPlainText());
    if (auto* c = qobject_cast<const QComboBox*>(caixa))
        return c->currentText();
    if (auto* r = qobject_cast<const QLabel*>(caixa))
        return r->text();
    return {};
}

void PoeTextoCaixa(QWidget* caixa, const QString& texto)
{
    // A widget of another kind is left as it is, and setEditText changes a list box only when it
    // is editable.
    if (auto* l = qobject_cast<QLineEdit*>(caixa))
        l->setText(texto);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(caixa))
        p->setPlainText(TextoMostrado(texto));
    else if (auto* c = qobject_cast<QComboBox*>(caixa))
        c->setEditText(texto);
    else if (auto* r = qobject_cast<QLabel*>(caixa))
        r->setText(texto);
}

void MostraNaLista(QComboBox* lista, const QString& texto)
{
    // Case matters: "ana" does not select "Ana" but is shown as typed text.
    const int i = lista->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0)
        lista->setCurrentIndex(i);
    else
        lista->setCurrentText(texto);
}

QVector<QPushButton*> CriaMatrizBotoes(QWidget* janela, const QStringList& legendas,
                                       const std::function<void(int)>& clique)
{
    QVector<QPushButton*> botoes;
    for (int i = 0; i < legendas.size(); ++i) {
        // The window owns the buttons as their parent; placing them is left to the caller.
        auto* b = new QPushButton(legendas[i], janela);
        b->setObjectName(QStringLiteral("Botao(%1)").arg(i));
        // Each click carries its own copy of the index, and the connection ends with the window.
        if (clique)
            QObject::connect(b, &QPushButton::clicked, janela, [clique, i] { clique(i); });
        botoes << b;
    }
    return botoes;
}

void PintaFundoForm(const Sessao& sessao, QWidget* janela)
{
    const QColor fundo = CorWindows(sessao.local.corFundoForm, QColor());
    if (!fundo.isValid())
        return;
    QPalette p = janela->palette();
    p.setColor(QPalette::Window, fundo);
    janela->setPalette(p);
    // Qt does not paint a child widget's background by itself, so the palette alone might not
    // show.
    janela->setAutoFillBackground(true);
}

void AplicaCores(const Sessao& sessao, QWidget* janela)
{
    if (!janela)
        return;
    // Done before the field colour is checked, because either colour may be set without the other.
    PintaFundoForm(sessao, janela);
    const QColor campo = CorWindows(sessao.local.corFundoCampo, QColor());
    if (!campo.isValid())
        return;
    const auto pinta = [&](QWidget* w) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, campo);
        w->setPalette(p);
    };
    // The search goes through all levels but finds only fields that already exist, so call this
    // once the window is built.
    for (auto* w : janela->findChildren<QLineEdit*>())
        pinta(w);
    for (auto* w : janela->findChildren<QTextEdit*>())
        pinta(w);
    for (auto* w : janela->findChildren<QPlainTextEdit*>())
        pinta(w);
    for (auto* w : janela->findChildren<QComboBox*>())
        pinta(w);
    for (auto* w : janela->findChildren<QAbstractItemView*>())
        pinta(w);
}

} // namespace shell
