#include "shell/EstacaoLocal.h"
#include "nucleo/Banco.h"
#include "nucleo/EstacoesBanco.h"
#include "nucleo/Ini.h"
#include "nucleo/SistemaArquivos.h"
#include "nucleo/Valores.h"
#include "platform/Servicos.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QLoggingCategory>
#include <QTimer>
#include <memory>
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
