#include "shell/EstacaoLocal.h"
#include "nucleo/Banco.h"
#include "nucleo/EstacoesBanco.h"
#include "nucleo/Ini.h"
#include "nucleo/SistemaArquivos.h"
#include "nucleo/VigiaServidor.h"
#include "nucleo/ConexaoServidor.h"
#include "nucleo/Valores.h"
#include "platform/Servicos.h"
#include "shell/Acoes.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QSqlDriver>
#include <QSysInfo>
#include <QThread>
#include <QTimer>
#include <QUuid>
#include <QWidget>
#include <atomic>
#include <memory>
#include <optional>
#include "shell/EspacoNomes.h"

namespace shell {

namespace {

Q_LOGGING_CATEGORY(registroRede, "norvat.rede")

const QString TituloBanco = QStringLiteral("Banco de dados");
// The server's channel on which a restore is announced to every desk.
const QString CanalRestauracao = QStringLiteral("norvat_restauracao");

// The registration of this run and what was told already.
struct Registro {
    std::unique_ptr<RegistroEstacoes> estacoes;
    QTimer* relogio = nullptr;
    bool recusada = false;
    bool riscoRegistrado = false;
    bool avisoPasta = false;
    bool riscoAvisado = false;
    QStringList mesasAvisadas;
    // The restore notice as this desk last read it (or wrote it).
    QByteArray restauracaoVista;
    QStringList gravandoAvisadas;
    QStringList relogiosAvisados;
    // On a database server: the connection that hears the restores
    // announced, and the driver it listens through.
    std::unique_ptr<Banco> escuta;
    QPointer<QSqlDriver> ouvinte;
    QString pastaEscuta; // the session's folder (empty: not on a server)
    QString chaveEscuta; // the service and database listened to
    bool sondando = false; // the server asked, off the screen's thread
};

// What tells this run apart from every other program, of this machine or
// another (two programs of one machine may even share a process number,
// each in a namespace of its own).
const QString& IdExecucao()
{
    static const QString id = QUuid::createUuid().toString(QUuid::Id128);
    return id;
}

Registro& Atual()
{
    static Registro r;
    // The desk leaves with the application, while the engines' drivers are
    // still there: a listening connection closed later, among the program's
    // last destructions, would close on a driver already gone.
    static const bool encerraComAplicacao = [] {
        qAddPostRoutine(EncerraEstacao);
        return true;
    }();
    Q_UNUSED(encerraComAplicacao);
    return r;
}

qint64 Agora()
{
    return Sistema().Agora().toMSecsSinceEpoch();
}

// The notice of the last restore, beside the registrations: which desk
// made it, when, and the safety copy it left.
struct Restauracao {
    QString maquina;
    qint64 processo = 0;
    qint64 quando = 0;
    QString copia;
    QString id; // the run that restored (absent from an older notice)
};

QString ArquivoRestauracao(const QString& pastaEstacoes)
{
    return QDir(pastaEstacoes).filePath(QStringLiteral("restauracao"));
}

// The notice's bytes; nullopt when it cannot be read (none yet: empty).
std::optional<QByteArray> LeRestauracao(const RegistroEstacoes& estacoes)
{
    QFile f(ArquivoRestauracao(estacoes.Pasta()));
    if (!f.exists())
        return QByteArray();
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

QByteArray TextoRestauracao(const Restauracao& r)
{
    QByteArray t;
    t += "maquina=" + r.maquina.toUtf8() + '\n';
    t += "processo=" + QByteArray::number(r.processo) + '\n';
    t += "quando=" + QByteArray::number(r.quando) + '\n';
    t += "copia=" + r.copia.toUtf8() + '\n';
    if (!r.id.isEmpty())
        t += "id=" + r.id.toUtf8() + '\n';
    return t;
}

Restauracao Interpreta(const QByteArray& texto)
{
    Restauracao r;
    for (const QByteArray& linha : texto.split('\n')) {
        const qsizetype igual = linha.indexOf('=');
        if (igual <= 0)
            continue;
        const QByteArray chave = linha.left(igual);
        const QString valor = QString::fromUtf8(linha.mid(igual + 1));
        if (chave == "maquina")
            r.maquina = valor;
        else if (chave == "processo")
            r.processo = valor.toLongLong();
        else if (chave == "quando")
            r.quando = valor.toLongLong();
        else if (chave == "copia")
            r.copia = valor;
        else if (chave == "id")
            r.id = valor;
    }
    return r;
}

// Whether the notice is of a restore this program made (shown when made).
bool Propria(const Restauracao& feita, const QString& maquina, qint64 processo)
{
    if (!feita.id.isEmpty())
        return feita.id == IdExecucao();
    return feita.maquina == maquina && feita.processo == processo;
}

void MostraRestauracao(const Restauracao& feita)
{
    MostraBancoRestaurado(TextoBancoRestaurado(feita.maquina, QDateTime::fromMSecsSinceEpoch(feita.quando),
                                               QFileInfo(feita.copia).fileName()));
}

// A restore made by another desk since this one last looked: its notice.
void ConfereRestauracao(Registro& r)
{
    const std::optional<QByteArray> lida = LeRestauracao(*r.estacoes);
    if (!lida || lida->isEmpty() || *lida == r.restauracaoVista)
        return;
    r.restauracaoVista = *lida;
    const Restauracao feita = Interpreta(*lida);
    const Estacao& propria = r.estacoes->Propria();
    if (!Propria(feita, propria.maquina, propria.processo))
        MostraRestauracao(feita);
}

// On a database server every program listens on the server's channel: a
// restore announced there is heard at once. The connection that listens is
// checked at every beat: lost (the server restarted), it is opened and
// listens again.
void OuveRestauracao(const QString& canal, QSqlDriver::NotificationSource, const QVariant& texto)
{
    if (canal != CanalRestauracao)
        return;
    const Restauracao feita = Interpreta(texto.toString().toUtf8());
    if (feita.maquina.isEmpty() || Propria(feita, QSysInfo::machineHostName(), QCoreApplication::applicationPid()))
        return;
    MostraRestauracao(feita);
}

// The listening connection let go (its session's LISTEN with it).
void FechaEscuta(Registro& r, bool viva)
{
    if (viva && r.ouvinte && r.ouvinte->subscribedToNotifications().contains(CanalRestauracao))
        r.ouvinte->unsubscribeFromNotification(CanalRestauracao);
    if (r.ouvinte)
        QObject::disconnect(r.ouvinte.data(), &QSqlDriver::notification, nullptr, nullptr);
    r.ouvinte.clear();
    r.escuta.reset();
    r.chaveEscuta.clear();
}

// Opens the listening connection to the session's server and listens.
void AbreEscuta(Registro& r)
{
    auto escuta = std::make_unique<Banco>();
    if (!escuta->Abre(r.pastaEscuta)) {
        qCWarning(registroRede, "Não foi possível ouvir os avisos de restauração do servidor");
        return;
    }
    r.escuta = std::move(escuta);
    r.chaveEscuta = ServicoBanco() + QLatin1Char('\n') + BaseServidorBanco();
    QSqlDriver* driver = r.escuta->Conexao().driver();
    if (!driver)
        return;
    r.ouvinte = driver;
    QObject::connect(driver, &QSqlDriver::notification, driver, &OuveRestauracao);
    if (!driver->subscribeToNotification(CanalRestauracao))
        qCWarning(registroRede, "Não foi possível ouvir os avisos de restauração do servidor");
}

// At every beat: the listening connection still answers and listens (a
// session the connection opened again listens again); lost, the server is
// asked off the screen's thread whether it answers, and the connection is
// opened again when it does.
void ConfereEscuta(Registro& r)
{
    if (r.pastaEscuta.isEmpty())
        return; // not on a server
    // Looked at without a statement: a server that hangs is not waited for
    // on the screen's thread (a connection it ended, or the network broke,
    // is seen all the same).
    if (r.escuta && (!r.escuta->Aberto() || ConexaoEncerrada(r.escuta->Conexao())))
        FechaEscuta(r, false);
    if (r.escuta) {
        QSqlDriver* driver = r.escuta->Conexao().driver();
        if (driver && driver != r.ouvinte) {
            if (r.ouvinte)
                QObject::disconnect(r.ouvinte.data(), &QSqlDriver::notification, nullptr, nullptr);
            r.ouvinte = driver;
            QObject::connect(driver, &QSqlDriver::notification, driver, &OuveRestauracao);
        }
        if (driver && !driver->subscribedToNotifications().contains(CanalRestauracao)
            && !driver->subscribeToNotification(CanalRestauracao))
            qCWarning(registroRede, "Não foi possível ouvir os avisos de restauração do servidor");
        return;
    }
    if (r.sondando)
        return;
    r.sondando = true;
    auto alcancavel = std::make_shared<std::atomic<bool>>(false);
    QThread* sonda = QThread::create([alcancavel, servico = ServicoBanco(), base = BaseServidorBanco(),
                                      pasta = r.pastaEscuta] { *alcancavel = BancoAlcancavel(servico, base, pasta); });
    QObject::connect(sonda, &QThread::finished, QCoreApplication::instance(), [sonda, alcancavel] {
        sonda->deleteLater();
        Registro& atual = Atual();
        atual.sondando = false;
        if (*alcancavel && !atual.escuta && !atual.pastaEscuta.isEmpty())
            AbreEscuta(atual);
    });
    sonda->start();
}

// The beat's timer, made once and started.
void ComecaBatida(Registro& r)
{
    if (!r.relogio) {
        r.relogio = new QTimer(QCoreApplication::instance());
        r.relogio->setObjectName(QStringLiteral("BatidaEstacao"));
        r.relogio->setInterval(IntervaloBatidaMs);
        QObject::connect(r.relogio, &QTimer::timeout, [] { BateEstacao(); });
    }
    r.relogio->start();
    BateEstacao();
}

} // namespace

void RegistraEstacao(const QString& pasta)
{
    Registro& r = Atual();
    if (!ServicoBanco().isEmpty()) {
        // On a server: listening already to this shop's database, or from
        // now on.
        if (r.escuta && r.pastaEscuta == pasta
            && r.chaveEscuta == ServicoBanco() + QLatin1Char('\n') + BaseServidorBanco()) {
            BateEstacao();
            return;
        }
        EncerraEstacao();
        r.pastaEscuta = pasta.isEmpty() ? QStringLiteral(".") : pasta;
        AbreEscuta(r);
        ComecaBatida(r);
        return;
    }
    // Registered there already: the desk keeps the time it began (a desk
    // that reconnects stays the first one).
    if (r.estacoes && QDir::cleanPath(r.estacoes->PastaBanco()) == QDir::cleanPath(pasta)) {
        BateEstacao();
        return;
    }
    EncerraEstacao();
    if (pasta.isEmpty())
        return;
    Estacao propria = EstaEstacao(pasta);
    propria.inicio = Agora();
    propria.riscoAceito =
        ConverteBooleano(LeIni(QStringLiteral("Local"), QStringLiteral("AceitaRiscoPasta"), ArquivoIni()))
            .value_or(false);
    r.estacoes = std::make_unique<RegistroEstacoes>(pasta, propria);
    // What was restored before this desk came is no news to it.
    r.restauracaoVista = LeRestauracao(*r.estacoes).value_or(QByteArray());
    ComecaBatida(r);
}

void BateEstacao()
{
    Registro& r = Atual();
    ConfereEscuta(r);
    if (!r.estacoes)
        return;
    const qint64 agora = Agora();
    const SituacaoEstacoes s = r.estacoes->Bate(agora);
    // A later machine on a share without safe locks: no write from here.
    if (s.Recusada()) {
        const QString motivo = TextoEscritaRecusada(s);
        DefineEscritaRecusada(motivo);
        if (!r.recusada) {
            r.recusada = true;
            qCWarning(registroRede, "%s", qPrintable(motivo));
            Mensagem(motivo, Icone::Exclamacao, Botoes::Ok, TituloBanco);
        }
    } else {
        DefineEscritaRecusada({});
        r.recusada = false;
    }
    if (s.GravaComRisco() && !r.riscoRegistrado) {
        r.riscoRegistrado = true;
        r.estacoes->RegistraRisco(s, agora);
        qCWarning(registroRede, "Gravando com o risco aceito ([Local] AceitaRiscoPasta): pasta %s em uso também por %s",
                  qPrintable(s.tipo), qPrintable(s.outras.join(QStringLiteral(", "))));
    }
    // A later machine writing with the risk accepted: told once that it
    // does, and that the first one writes too.
    if (s.GravaComRisco() && !r.riscoAvisado) {
        r.riscoAvisado = true;
        Mensagem(TextoGravaComRisco(s), Icone::Exclamacao, Botoes::Ok, TituloBanco);
    }
    // The first desk, told of each desk that comes later on such a share
    // (one that left and comes again, or another machine of the same name,
    // too), and told again when which of them write changes.
    if (s.falha.isEmpty()) {
        bool chegou = false;
        for (const QString& m : s.mesas)
            chegou = chegou || !r.mesasAvisadas.contains(m);
        if (s.arriscada && !s.Sozinha() && s.primeira && (chegou || s.gravando != r.gravandoAvisadas)) {
            r.gravandoAvisadas = s.gravando;
            Mensagem(TextoOutraEstacaoArriscada(s), Icone::Exclamacao, Botoes::Ok, TituloBanco);
        }
        r.mesasAvisadas = s.mesas;
        if (s.Sozinha())
            r.gravandoAvisadas.clear();
    }
    // Another machine's clock ahead of this one's: told once for each.
    if (!s.adiantadas.isEmpty() && s.adiantadas != r.relogiosAvisados) {
        bool nova = false;
        for (const QString& m : s.adiantadas)
            nova = nova || !r.relogiosAvisados.contains(m);
        r.relogiosAvisados = s.adiantadas;
        if (nova) {
            qCWarning(registroRede, "%s", qPrintable(TextoRelogioAdiantado(s)));
            Mensagem(TextoRelogioAdiantado(s), Icone::Exclamacao, Botoes::Ok, TituloBanco);
        }
    }
    // Alone on such a share: told once per kind of share.
    const Estacao& propria = r.estacoes->Propria();
    if (s.falha.isEmpty() && !propria.seguro && s.Sozinha() && !r.avisoPasta) {
        r.avisoPasta = true;
        const QString ini = ArquivoIni();
        if (LeIni(QStringLiteral("Local"), QStringLiteral("AvisoPasta"), ini) != propria.tipo) {
            Mensagem(TextoPastaArriscada(propria.tipo), Icone::Exclamacao, Botoes::Ok, TituloBanco);
            GravaIni(QStringLiteral("Local"), QStringLiteral("AvisoPasta"), propria.tipo, ini);
        }
    }
    ConfereRestauracao(r);
}

QStringList EstacoesComBanco()
{
    Registro& r = Atual();
    if (!r.estacoes)
        return {};
    const qint64 agora = Agora();
    const SituacaoEstacoes s = r.estacoes->Bate(agora);
    const Estacao& propria = r.estacoes->Propria();
    const QString esta = QStringLiteral("este computador");
    QStringList nomes;
    for (const QString& m : s.outras)
        nomes << (m == propria.maquina ? esta : m);
    // Another program of this machine still beating (the beat has taken
    // away the registrations of programs gone).
    if (!nomes.contains(esta)) {
        const QDir pasta(r.estacoes->Pasta());
        for (const QFileInfo& info : pasta.entryInfoList({QStringLiteral("*.estacao")}, QDir::Files)) {
            QFile f(info.absoluteFilePath());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const std::optional<Estacao> e = RegistroEstacoes::Le(f.readAll());
            if (e && e->maquina == propria.maquina && e->processo != propria.processo
                && agora - e->batida <= ValidadeBatidaMs) {
                nomes << esta;
                break;
            }
        }
    }
    return nomes;
}

void AnunciaRestauracao(const QString& copiaSeguranca)
{
    Registro& r = Atual();
    if (!ServicoBanco().isEmpty()) {
        const QString pasta = r.pastaEscuta;
        if (!GravaAvisoRestauracao(pasta, QSysInfo::machineHostName(), QCoreApplication::applicationPid(), Agora(),
                                   copiaSeguranca, IdExecucao()))
            qCWarning(registroRede, "O aviso da restauração não pôde ser enviado pelo servidor");
        return;
    }
    if (!r.estacoes)
        return;
    // Written as this desk saw it: no news to itself at its next beat.
    const Estacao& propria = r.estacoes->Propria();
    if (GravaAvisoRestauracao(r.estacoes->PastaBanco(), propria.maquina, propria.processo, Agora(), copiaSeguranca,
                              IdExecucao()))
        r.restauracaoVista = LeRestauracao(*r.estacoes).value_or(QByteArray());
    else
        qCWarning(registroRede, "O aviso da restauração não pôde ser gravado em %s", qPrintable(r.estacoes->Pasta()));
}

bool GravaAvisoRestauracao(const QString& pastaBanco, const QString& maquina, qint64 processo, qint64 quando,
                           const QString& copiaSeguranca, const QString& id)
{
    const QByteArray texto = TextoRestauracao({maquina, processo, quando, copiaSeguranca, id});
    if (!ServicoBanco().isEmpty()) {
        // Heard by every program listening on the server now.
        Banco servidor;
        try {
            if (!servidor.Abre(pastaBanco))
                return false;
            servidor.ExecutaProprio(QStringLiteral("SELECT pg_notify(CAST(? AS text), CAST(? AS text))"),
                                    {CanalRestauracao, QString::fromUtf8(texto)});
            return true;
        } catch (const ErroBanco&) {
            return false;
        }
    }
    return RegistroEstacoes::GravaNaPasta(pastaBanco, QStringLiteral("restauracao"), texto);
}

void RecarregaJanelasAbertas()
{
    QList<QPointer<QWidget>> janelas;
    for (QWidget* w : QApplication::allWidgets())
        if (w->metaObject()->indexOfMethod("RecarregaDados()") >= 0)
            janelas << w;
    for (const QPointer<QWidget>& w : janelas)
        if (w)
            QMetaObject::invokeMethod(w.data(), "RecarregaDados", Qt::DirectConnection);
}

void MostraBancoRestaurado(const QString& texto)
{
    // The main window's load reads the company and its switches again.
    Acoes::Executa(Acoes::RecarregaPrincipal);
    RecarregaJanelasAbertas();
    Mensagem(texto, Icone::Informacao, Botoes::Ok, TituloBanco);
}

QString TextoBancoRestaurado(const QString& maquina, const QDateTime& quando, const QString& copiaSeguranca)
{
    return QStringLiteral("O banco de dados foi restaurado de uma cópia de segurança pelo computador %1, em %2 às "
                          "%3. As janelas abertas mostram agora os dados restaurados; o que não estiver neles foi "
                          "guardado no arquivo %4, na pasta do banco de dados.")
        .arg(maquina, quando.toString(QStringLiteral("dd/MM/yyyy")), quando.toString(QStringLiteral("HH:mm")),
             copiaSeguranca);
}

void EncerraEstacao()
{
    Registro& r = Atual();
    if (r.relogio)
        r.relogio->stop();
    r.estacoes.reset();
    FechaEscuta(r, r.escuta && r.chaveEscuta == ServicoBanco() + QLatin1Char('\n') + BaseServidorBanco());
    r.pastaEscuta.clear();
    r.recusada = false;
    r.riscoRegistrado = false;
    r.avisoPasta = false;
    r.riscoAvisado = false;
    r.mesasAvisadas.clear();
    r.restauracaoVista.clear();
    r.gravandoAvisadas.clear();
    r.relogiosAvisados.clear();
    DefineEscritaRecusada({});
}

QString DescricaoLocalBanco(const QString& pasta)
{
    const QString servico = ServicoBanco();
    if (!servico.isEmpty())
        return QStringLiteral("servidor PostgreSQL (serviço %1)").arg(servico);
    if (pasta.isEmpty() || !QDir(pasta).exists())
        return QStringLiteral("pasta não encontrada");
    return LocalDaPasta(pasta).Descricao();
}

} // namespace shell
