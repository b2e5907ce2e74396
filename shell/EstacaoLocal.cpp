#include "shell/EstacaoLocal.h"
#include "nucleo/Banco.h"
#include "nucleo/EstacoesBanco.h"
#include "nucleo/Ini.h"
#include "nucleo/SistemaArquivos.h"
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
#include <QSaveFile>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>
#include "shell/EspacoNomes.h"

namespace shell {

namespace {

Q_LOGGING_CATEGORY(registroRede, "norvat.rede")

const QString TituloBanco = QStringLiteral("Banco de dados");

// The registration of this run and what was told already.
struct Registro {
    std::unique_ptr<RegistroEstacoes> estacoes;
    QTimer* relogio = nullptr;
    bool recusada = false;
    bool riscoRegistrado = false;
    bool avisoPasta = false;
    bool riscoAvisado = false;
    QStringList outrasAvisadas;
    // The restore notice as this desk last read it (or wrote it).
    QByteArray restauracaoVista;
    QStringList gravandoAvisadas;
    QStringList relogiosAvisados;
};

Registro& Atual()
{
    static Registro r;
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
    }
    return r;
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
    if (feita.maquina == propria.maquina && feita.processo == propria.processo)
        return; // this program's own, shown when it was made
    MostraBancoRestaurado(TextoBancoRestaurado(feita.maquina, QDateTime::fromMSecsSinceEpoch(feita.quando),
                                               QFileInfo(feita.copia).fileName()));
}

} // namespace

void RegistraEstacao(const QString& pasta)
{
    Registro& r = Atual();
    // Registered there already: the desk keeps the time it began (a desk
    // that reconnects stays the first one).
    if (r.estacoes && ServicoBanco().isEmpty() && QDir::cleanPath(r.estacoes->PastaBanco()) == QDir::cleanPath(pasta)) {
        BateEstacao();
        return;
    }
    EncerraEstacao();
    if (!ServicoBanco().isEmpty() || pasta.isEmpty())
        return;
    Estacao propria = EstaEstacao(pasta);
    propria.inicio = Agora();
    propria.riscoAceito =
        ConverteBooleano(LeIni(QStringLiteral("Local"), QStringLiteral("AceitaRiscoPasta"), ArquivoIni()))
            .value_or(false);
    r.estacoes = std::make_unique<RegistroEstacoes>(pasta, propria);
    // What was restored before this desk came is no news to it.
    r.restauracaoVista = LeRestauracao(*r.estacoes).value_or(QByteArray());
    if (!r.relogio) {
        r.relogio = new QTimer(QCoreApplication::instance());
        r.relogio->setObjectName(QStringLiteral("BatidaEstacao"));
        r.relogio->setInterval(IntervaloBatidaMs);
        QObject::connect(r.relogio, &QTimer::timeout, [] { BateEstacao(); });
    }
    r.relogio->start();
    BateEstacao();
}

void BateEstacao()
{
    Registro& r = Atual();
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
    // The first desk, told of a later machine on such a share, and told
    // again when which of them write changes.
    if (s.falha.isEmpty() && s.arriscada && !s.Sozinha() && s.primeira
        && (s.outras != r.outrasAvisadas || s.gravando != r.gravandoAvisadas)) {
        r.outrasAvisadas = s.outras;
        r.gravandoAvisadas = s.gravando;
        Mensagem(TextoOutraEstacaoArriscada(s), Icone::Exclamacao, Botoes::Ok, TituloBanco);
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
    if (!r.estacoes)
        return;
    // Written as this desk saw it: no news to itself at its next beat.
    const Estacao& propria = r.estacoes->Propria();
    if (GravaAvisoRestauracao(r.estacoes->PastaBanco(), propria.maquina, propria.processo, Agora(), copiaSeguranca))
        r.restauracaoVista = LeRestauracao(*r.estacoes).value_or(QByteArray());
    else
        qCWarning(registroRede, "O aviso da restauração não pôde ser gravado em %s", qPrintable(r.estacoes->Pasta()));
}

bool GravaAvisoRestauracao(const QString& pastaBanco, const QString& maquina, qint64 processo, qint64 quando,
                           const QString& copiaSeguranca)
{
    const QDir pasta(QDir(pastaBanco).filePath(QStringLiteral("Estacoes")));
    if (!pasta.exists() && !QDir(pastaBanco).mkdir(QStringLiteral("Estacoes")))
        return false;
    const QByteArray texto = TextoRestauracao({maquina, processo, quando, copiaSeguranca});
    QSaveFile f(ArquivoRestauracao(pasta.path()));
    return f.open(QIODevice::WriteOnly) && f.write(texto) == texto.size() && f.commit();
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
    r.recusada = false;
    r.riscoRegistrado = false;
    r.avisoPasta = false;
    r.riscoAvisado = false;
    r.outrasAvisadas.clear();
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
