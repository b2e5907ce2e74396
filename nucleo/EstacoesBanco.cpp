#include "nucleo/EstacoesBanco.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSysInfo>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

const QString Extensao = QStringLiteral(".estacao");

// Whether a program of this machine still runs.
bool ProcessoVivo(qint64 processo)
{
    return processo > 0 && (::kill(pid_t(processo), 0) == 0 || errno == EPERM);
}

QString Maquinas(const QStringList& nomes)
{
    if (nomes.size() == 1)
        return QStringLiteral("o computador %1").arg(nomes.first());
    QStringList todos = nomes;
    const QString ultimo = todos.takeLast();
    return QStringLiteral("os computadores %1 e %2").arg(todos.join(QStringLiteral(", ")), ultimo);
}

// A name that any filesystem takes.
QString NomeSeguro(const QString& texto)
{
    QString r = texto;
    static const QRegularExpression fora(QStringLiteral("[^A-Za-z0-9._-]"));
    r.replace(fora, QStringLiteral("_"));
    return r.isEmpty() ? QStringLiteral("maquina") : r;
}

} // namespace

SituacaoEstacoes AvaliaEstacoes(const Estacao& propria, const QList<Estacao>& registradas, qint64 agora)
{
    struct Mesa {
        QString maquina;
        qint64 inicio = 0;
        bool seguro = true;
        QString tipo;
    };
    const auto chave = [](const Estacao& e) { return e.maquina + QLatin1Char('\n') + e.montagem; };
    Mesa minha{propria.maquina, propria.inicio, propria.seguro, propria.tipo};
    QMap<QString, Mesa> outras;
    for (const Estacao& e : registradas) {
        if (e.maquina == propria.maquina && e.montagem == propria.montagem && e.processo == propria.processo)
            continue; // this program
        if (agora - e.batida > ValidadeBatidaMs)
            continue; // a desk gone
        if (chave(e) == chave(propria)) {
            // Another program of this desk: the desk began with the first.
            minha.inicio = std::min(minha.inicio, e.inicio);
            continue;
        }
        auto i = outras.find(chave(e));
        if (i == outras.end()) {
            outras.insert(chave(e), Mesa{e.maquina, e.inicio, e.seguro, e.tipo});
        } else {
            i->inicio = std::min(i->inicio, e.inicio);
            if (!e.seguro) {
                i->seguro = false;
                i->tipo = e.tipo;
            }
        }
    }
    SituacaoEstacoes s;
    s.riscoAceito = propria.riscoAceito;
    s.arriscada = !propria.seguro;
    s.tipo = propria.seguro ? QString() : propria.tipo;
    for (auto i = outras.cbegin(); i != outras.cend(); ++i) {
        const Mesa& m = i.value();
        if (!s.outras.contains(m.maquina))
            s.outras << m.maquina;
        if (!m.seguro) {
            s.arriscada = true;
            if (s.tipo.isEmpty())
                s.tipo = m.tipo;
        }
        // The first desk in use keeps writing; a tie goes by name.
        if (m.inicio < minha.inicio || (m.inicio == minha.inicio && i.key() < chave(propria)))
            s.primeira = false;
    }
    s.outras.sort();
    return s;
}

Estacao EstaEstacao(const QString& pasta)
{
    Estacao e;
    e.maquina = QSysInfo::machineHostName();
    struct stat info {};
    if (::stat(QFile::encodeName(pasta).constData(), &info) == 0)
        e.montagem = QString::number(quint64(info.st_dev), 16);
    const LocalArquivo local = LocalDaPasta(pasta);
    e.tipo = local.tipo;
    e.seguro = local.Seguro();
    e.processo = QCoreApplication::applicationPid();
    return e;
}

QString TextoEscritaRecusada(const SituacaoEstacoes& s)
{
    return QStringLiteral("Este computador não pode gravar no banco de dados agora: %1 já o usa, e a pasta "
                          "compartilhada (%2) não garante as travas entre computadores, o que pode perder gravações "
                          "e danificar o arquivo. Feche o programa no outro computador para gravar daqui, ou monte a "
                          "pasta pelo compartilhamento SMB ou NFS do sistema, ou passe a loja para um servidor "
                          "PostgreSQL (veja o README: MigraBanco).")
        .arg(Maquinas(s.outras), s.tipo);
}

QString TextoOutraEstacaoArriscada(const SituacaoEstacoes& s)
{
    return QStringLiteral("%1 também abriu o banco de dados, e a pasta compartilhada (%2) não garante as travas entre "
                          "computadores: esse tipo de pasta pode perder gravações entre computadores. Este computador "
                          "continua gravando; o outro não grava enquanto este estiver aberto. Para gravar em vários "
                          "computadores, monte a pasta pelo compartilhamento SMB ou NFS do sistema ou passe a loja "
                          "para um servidor PostgreSQL (veja o README: MigraBanco).")
        .arg(Maquinas(s.outras).replace(0, 1, QStringLiteral("O")), s.tipo);
}

QString TextoPastaArriscada(const QString& tipo)
{
    return QStringLiteral("O banco de dados está numa pasta compartilhada (%1) que não garante as travas entre "
                          "computadores e pode perder as últimas gravações se a conexão de rede cair. Para usar o "
                          "banco em mais de um computador, monte a pasta pelo compartilhamento SMB ou NFS do sistema "
                          "ou passe a loja para um servidor PostgreSQL (veja o README: MigraBanco).")
        .arg(tipo);
}

RegistroEstacoes::RegistroEstacoes(QString pasta, Estacao propria)
    : pasta_(std::move(pasta)), propria_(std::move(propria))
{
    arquivo_ = QDir(Pasta()).filePath(QStringLiteral("%1-%2-%3")
                                          .arg(NomeSeguro(propria_.maquina), NomeSeguro(propria_.montagem))
                                          .arg(propria_.processo)
                                      + Extensao);
}

RegistroEstacoes::~RegistroEstacoes()
{
    QFile::remove(arquivo_);
}

QString RegistroEstacoes::Pasta() const
{
    return QDir(pasta_).filePath(QStringLiteral("Estacoes"));
}

QByteArray RegistroEstacoes::Texto(const Estacao& e)
{
    QByteArray t;
    t += "maquina=" + e.maquina.toUtf8() + '\n';
    t += "montagem=" + e.montagem.toUtf8() + '\n';
    t += "tipo=" + e.tipo.toUtf8() + '\n';
    t += "seguro=" + QByteArray(e.seguro ? "1" : "0") + '\n';
    t += "processo=" + QByteArray::number(e.processo) + '\n';
    t += "inicio=" + QByteArray::number(e.inicio) + '\n';
    t += "batida=" + QByteArray::number(e.batida) + '\n';
    t += "risco=" + QByteArray(e.riscoAceito ? "1" : "0") + '\n';
    return t;
}

std::optional<Estacao> RegistroEstacoes::Le(const QByteArray& texto)
{
    Estacao e;
    int achados = 0;
    for (const QByteArray& linha : texto.split('\n')) {
        const qsizetype igual = linha.indexOf('=');
        if (igual <= 0)
            continue;
        const QByteArray chave = linha.left(igual);
        const QByteArray valor = linha.mid(igual + 1);
        bool ok = true;
        if (chave == "maquina")
            e.maquina = QString::fromUtf8(valor);
        else if (chave == "montagem")
            e.montagem = QString::fromUtf8(valor);
        else if (chave == "tipo")
            e.tipo = QString::fromUtf8(valor);
        else if (chave == "seguro")
            e.seguro = valor == "1";
        else if (chave == "processo")
            e.processo = valor.toLongLong(&ok);
        else if (chave == "inicio")
            e.inicio = valor.toLongLong(&ok);
        else if (chave == "batida")
            e.batida = valor.toLongLong(&ok);
        else if (chave == "risco")
            e.riscoAceito = valor == "1";
        else
            continue;
        if (!ok)
            return std::nullopt;
        ++achados;
    }
    if (achados < 8 || e.maquina.isEmpty())
        return std::nullopt;
    return e;
}

SituacaoEstacoes RegistroEstacoes::Bate(qint64 agora)
{
    propria_.batida = agora;
    const QDir pasta(Pasta());
    // The shop's folder itself is never made (a share away, a test's
    // folder gone): only the registrations' folder in it.
    if (!QDir(pasta_).exists() || (!pasta.exists() && !QDir(pasta_).mkdir(QStringLiteral("Estacoes"))))
        return ultima_;
    {
        QSaveFile f(arquivo_);
        if (!f.open(QIODevice::WriteOnly) || f.write(Texto(propria_)) < 0 || !f.commit())
            return ultima_;
    }
    QList<Estacao> registradas;
    const QFileInfoList arquivos = pasta.entryInfoList({QStringLiteral("*") + Extensao}, QDir::Files);
    for (const QFileInfo& info : arquivos) {
        if (info.absoluteFilePath() == QFileInfo(arquivo_).absoluteFilePath())
            continue;
        QFile f(info.absoluteFilePath());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const std::optional<Estacao> e = Le(f.readAll());
        f.close();
        if (!e)
            continue;
        // A program of this machine that is gone, or any registration long
        // dead: taken away.
        const bool morta = (e->maquina == propria_.maquina && !ProcessoVivo(e->processo))
                           || agora - e->batida > 10 * ValidadeBatidaMs;
        if (morta) {
            QFile::remove(info.absoluteFilePath());
            continue;
        }
        registradas << *e;
    }
    ultima_ = AvaliaEstacoes(propria_, registradas, agora);
    return ultima_;
}

void RegistroEstacoes::RegistraRisco(const SituacaoEstacoes& s, qint64 agora)
{
    QFile log(QDir(Pasta()).filePath(QStringLiteral("risco.log")));
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    log.write(QStringLiteral("%1 %2 grava no banco de dados com o risco aceito ([Local] AceitaRiscoPasta): pasta "
                             "compartilhada %3 em uso também por %4\n")
                  .arg(QDateTime::fromMSecsSinceEpoch(agora, Qt::UTC).toString(Qt::ISODate), propria_.maquina,
                       s.tipo, s.outras.join(QStringLiteral(", ")))
                  .toUtf8());
}

} // namespace nucleo
