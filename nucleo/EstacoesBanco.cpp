#include "nucleo/EstacoesBanco.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSysInfo>
#include <QUuid>
#include <algorithm>
#include <optional>
#include <utility>
#include <cerrno>
#include <cstdio>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

const QString Extensao = QStringLiteral(".estacao");

// Whether a program of this machine and boot still runs.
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

QString Maiuscula(QString texto)
{
    if (!texto.isEmpty())
        texto[0] = texto[0].toUpper();
    return texto;
}

// A name that any filesystem takes.
QString NomeSeguro(const QString& texto)
{
    QString r = texto;
    static const QRegularExpression fora(QStringLiteral("[^A-Za-z0-9._-]"));
    r.replace(fora, QStringLiteral("_"));
    return r.isEmpty() ? QStringLiteral("maquina") : r;
}

// The first line of a small system file (an id), or empty.
QString PrimeiraLinha(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readLine(200)).trimmed();
}

// One identity for this process when the machine gives none: it is then a
// machine of its own (never taken for another program of this one).
QString IdAvulso()
{
    return QStringLiteral("avulso-") + QUuid::createUuid().toString(QUuid::Id128);
}

// Why a system call failed, as a desk is told.
QString MotivoSistema(int erro)
{
    switch (erro) {
    case EACCES:
    case EPERM: return QStringLiteral("sem permissão");
    case EROFS: return QStringLiteral("a pasta só pode ser lida");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("disco cheio");
    case ENOENT: return QStringLiteral("pasta não encontrada");
    case EIO: return QStringLiteral("erro de leitura ou gravação");
    default: return QStringLiteral("erro %1 do sistema").arg(erro);
    }
}

// This process's user outside the group of <pasta> (or of the folder it is
// made in), a group that may write there (a file: read and write it): the
// user's name and the group's.
std::optional<std::pair<QString, QString>> ForaDoGrupoQueGrava(const QString& pasta)
{
    QString lugar = QDir::cleanPath(pasta);
    struct stat info {};
    while (::stat(QFile::encodeName(lugar).constData(), &info) != 0) {
        const QString acima = QFileInfo(lugar).absolutePath();
        if (acima == lugar)
            return std::nullopt;
        lugar = acima;
    }
    const uid_t eu = ::geteuid();
    const mode_t grava = S_ISDIR(info.st_mode) ? (S_IWGRP | S_IXGRP) : (S_IRGRP | S_IWGRP);
    if (eu == 0 || info.st_uid == eu || (info.st_mode & grava) != grava)
        return std::nullopt;
    if (::getegid() == info.st_gid)
        return std::nullopt;
    gid_t grupos[256];
    const int n = ::getgroups(256, grupos);
    for (int i = 0; i < n; ++i)
        if (grupos[i] == info.st_gid)
            return std::nullopt;
    const passwd* pw = ::getpwuid(eu);
    const group* gr = ::getgrgid(info.st_gid);
    return std::pair{pw ? QString::fromLocal8Bit(pw->pw_name) : QString::number(eu),
                     gr ? QString::fromLocal8Bit(gr->gr_name) : QString::number(info.st_gid)};
}

} // namespace

QString TextoForaDoGrupo(const QString& caminho)
{
    const auto fora = ForaDoGrupoQueGrava(caminho);
    if (!fora)
        return {};
    return QStringLiteral("O usuário %1 não está no grupo %2, que pode usar o banco de dados. Peça a quem administra "
                          "este computador que inclua o usuário %1 no grupo %2 (depois, saia da sessão e entre de "
                          "novo).")
        .arg(fora->first, fora->second);
}

namespace {

QString TextoSemRegistro(const QString& pasta, int erro)
{
    QString texto = QStringLiteral("Este computador não pode gravar no banco de dados: não foi possível gravar o seu "
                                   "registro na pasta %1 (%2), e sem ele os outros computadores não saberiam que este "
                                   "também grava. ")
                        .arg(QDir::toNativeSeparators(pasta), MotivoSistema(erro));
    // The group may write there, this user is not in it: the user joins
    // the group (the group's permissions are right).
    if (erro == EACCES || erro == EPERM)
        if (const auto fora = ForaDoGrupoQueGrava(pasta))
            return texto
                   + QStringLiteral("O usuário %1 não está no grupo %2, que pode gravar nessa pasta. Peça a quem "
                                    "administra este computador que inclua o usuário %1 no grupo %2 (depois, saia da "
                                    "sessão e entre de novo).")
                         .arg(fora->first, fora->second);
    return texto
           + QStringLiteral("Peça a quem administra a pasta que dê ao grupo do arquivo Norvat.mdb permissão de escrita "
                            "na pasta %1 e nos arquivos dela.")
                 .arg(QDir::toNativeSeparators(pasta));
}

QString TextoSemLeitura(const QString& caminho, int erro)
{
    const QString texto = QStringLiteral("Este computador não pode gravar no banco de dados: não foi possível ler %1 "
                                         "(%2), e sem isso não se sabe que outros computadores gravam nele. ")
                              .arg(QDir::toNativeSeparators(caminho), MotivoSistema(erro));
    // The group may use it, this user is not in it: the user joins the
    // group (the group's permissions are right).
    if (erro == EACCES || erro == EPERM)
        if (const QString fora = TextoForaDoGrupo(caminho); !fora.isEmpty())
            return texto + fora;
    return texto
           + QStringLiteral("Peça a quem administra a pasta que dê ao grupo do arquivo Norvat.mdb permissão de leitura e "
                            "escrita na pasta dos registros e nos arquivos dela.");
}

// The group and the modes the registrations take from the database file
// (or from the shop's folder before there is one): a file readable and
// writable by the database's group when the group may read or write the
// database, in a folder that keeps the group for every file made in it.
// Users outside the group may at most read (and list the folder) when they
// may read the database: nothing made here is ever writable by them.
struct Permissoes {
    gid_t grupo = gid_t(-1);
    mode_t arquivo = 0600;
    mode_t pasta = 0700;
};

Permissoes PermissoesDoBanco(const QString& pastaBanco)
{
    Permissoes p;
    struct stat m {};
    const QByteArray banco = QFile::encodeName(QDir(pastaBanco).filePath(QStringLiteral("Norvat.mdb")));
    if (::stat(banco.constData(), &m) != 0 && ::stat(QFile::encodeName(pastaBanco).constData(), &m) != 0)
        return p;
    p.grupo = m.st_gid;
    p.arquivo = 0600;
    p.pasta = 0700 | S_ISGID;
    if (m.st_mode & (S_IRGRP | S_IWGRP)) {
        p.arquivo |= 0060;
        p.pasta |= 0070;
    }
    if (m.st_mode & S_IROTH) {
        p.arquivo |= 0004;
        p.pasta |= 0005;
    }
    return p;
}

// Makes the folder <caminho> with the group and the mode whole: made under
// another name readable by its owner alone, given them, then renamed into
// place (never over a folder another program made meanwhile). The errno of
// the failure, or 0 (also when the folder was there).
int CriaPastaInteira(const QByteArray& caminho, const Permissoes& p)
{
    const QFileInfo info(QFile::decodeName(caminho));
    const QByteArray temporario =
        QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('-')
                          + QUuid::createUuid().toString(QUuid::Id128).left(12));
    if (::mkdir(temporario.constData(), 0700) != 0)
        return errno;
    if (p.grupo != gid_t(-1))
        (void)::chown(temporario.constData(), uid_t(-1), p.grupo); // not a member: the owner's group stays
    (void)::chmod(temporario.constData(), p.pasta);
    int erro = 0;
    if (::renameat2(AT_FDCWD, temporario.constData(), AT_FDCWD, caminho.constData(), RENAME_NOREPLACE) != 0) {
        erro = errno;
        // A filesystem without that kind of rename: renamed only where
        // there is nothing yet.
        if (erro == EINVAL || erro == ENOSYS) {
            struct stat ja {};
            if (::stat(caminho.constData(), &ja) == 0)
                erro = EEXIST;
            else
                erro = ::rename(temporario.constData(), caminho.constData()) == 0 ? 0 : errno;
        }
    }
    if (erro != 0)
        ::rmdir(temporario.constData());
    return erro == EEXIST || erro == ENOTEMPTY ? 0 : erro;
}

// Writes <texto> to <arquivo> whole or not at all, with the group and mode
// given: the errno of the failure, or 0.
int GravaInteiro(const QString& arquivo, const QByteArray& texto, const Permissoes& p)
{
    const QByteArray destino = QFile::encodeName(arquivo);
    const QByteArray temporario = QFile::encodeName(QFileInfo(arquivo).absolutePath() + QStringLiteral("/.")
                                                    + QFileInfo(arquivo).fileName() + QStringLiteral(".novo"));
    const int fd = ::open(temporario.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    int erro = 0;
    if (p.grupo != gid_t(-1))
        (void)::fchown(fd, uid_t(-1), p.grupo);
    if (::fchmod(fd, p.arquivo) != 0)
        erro = errno;
    qsizetype feito = 0;
    while (erro == 0 && feito < texto.size()) {
        const ssize_t n = ::write(fd, texto.constData() + feito, size_t(texto.size() - feito));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            erro = n < 0 ? errno : EIO;
        else
            feito += n;
    }
    if (::close(fd) != 0 && erro == 0)
        erro = errno;
    if (erro == 0 && ::rename(temporario.constData(), destino.constData()) != 0)
        erro = errno;
    if (erro != 0)
        ::unlink(temporario.constData());
    return erro;
}

// The whole of a file: nullopt with errno set when it cannot be read.
std::optional<QByteArray> LeInteiro(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        const int erro = errno;
        errno = erro != 0 ? erro : EACCES;
        return std::nullopt;
    }
    QByteArray texto = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        errno = EIO;
        return std::nullopt;
    }
    return texto;
}

// One desk: its machine and mount (the programs of one desk share them).
QString ChaveMesa(const Estacao& e)
{
    const QString maquina =
        e.idMaquina.isEmpty() ? QStringLiteral("nome:") + e.maquina : e.idMaquina;
    return maquina + QLatin1Char('\n') + e.montagem;
}

bool MesmaMaquinaEBoot(const Estacao& a, const Estacao& b)
{
    return !a.idMaquina.isEmpty() && a.idMaquina == b.idMaquina && !a.idBoot.isEmpty() && a.idBoot == b.idBoot;
}

} // namespace

SituacaoEstacoes AvaliaEstacoes(const Estacao& propria, const QList<Estacao>& registradas, qint64 agora)
{
    struct Mesa {
        QString maquina;
        qint64 chegada = 0;
        bool seguro = true;
        bool perde = false;
        bool grava = false;
        bool adiantada = false;
        QString tipo;
    };
    Mesa minha{propria.maquina, propria.chegada, propria.seguro, propria.perde, true, false, propria.tipo};
    QMap<QString, Mesa> outras;
    for (const Estacao& e : registradas) {
        if (MesmaMaquinaEBoot(e, propria) && e.montagem == propria.montagem && e.processo == propria.processo)
            continue; // this program
        const bool adiantada = e.batida - agora > ToleranciaRelogioMs;
        if (ChaveMesa(e) == ChaveMesa(propria)) {
            // Another program of this desk: the desk came with the first.
            minha.chegada = std::min(minha.chegada, e.chegada);
            continue;
        }
        auto i = outras.find(ChaveMesa(e));
        if (i == outras.end()) {
            outras.insert(ChaveMesa(e), Mesa{e.maquina, e.chegada, e.seguro, e.perde, e.grava, adiantada, e.tipo});
        } else {
            i->chegada = std::min(i->chegada, e.chegada);
            i->grava = i->grava || e.grava;
            i->adiantada = i->adiantada || adiantada;
            if (!e.seguro && (i->seguro || e.perde)) {
                i->seguro = false;
                i->perde = i->perde || e.perde;
                i->tipo = e.tipo;
            }
        }
    }
    SituacaoEstacoes s;
    s.riscoAceito = propria.riscoAceito;
    s.arriscada = !propria.seguro;
    s.perde = !propria.seguro && propria.perde;
    s.tipo = propria.seguro ? QString() : propria.tipo;
    for (auto i = outras.cbegin(); i != outras.cend(); ++i) {
        const Mesa& m = i.value();
        s.mesas << i.key();
        if (!s.outras.contains(m.maquina))
            s.outras << m.maquina;
        if (m.grava && !s.gravando.contains(m.maquina))
            s.gravando << m.maquina;
        if (m.adiantada && !s.adiantadas.contains(m.maquina))
            s.adiantadas << m.maquina;
        if (!m.seguro) {
            s.arriscada = true;
            // A share known to lose saves names the kind.
            if (s.tipo.isEmpty() || (m.perde && !s.perde))
                s.tipo = m.tipo;
            s.perde = s.perde || m.perde;
        }
        // The first desk in use keeps writing; a tie goes by the desk's key.
        if (m.chegada < minha.chegada || (m.chegada == minha.chegada && i.key() < ChaveMesa(propria)))
            s.primeira = false;
    }
    s.outras.sort();
    s.gravando.sort();
    s.adiantadas.sort();
    return s;
}

Estacao EstaEstacao(const QString& pasta)
{
    return EstaEstacao(pasta, LocalDaPasta(pasta));
}

Estacao EstaEstacao(const QString& pasta, const LocalArquivo& local)
{
    Estacao e;
    e.maquina = QSysInfo::machineHostName();
    e.idMaquina = PrimeiraLinha(QStringLiteral("/etc/machine-id"));
    if (e.idMaquina.isEmpty())
        e.idMaquina = PrimeiraLinha(QStringLiteral("/var/lib/dbus/machine-id"));
    e.idBoot = PrimeiraLinha(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    if (e.idMaquina.isEmpty() || e.idBoot.isEmpty()) {
        e.idMaquina = IdAvulso();
        e.idBoot = e.idMaquina;
    }
    struct stat info {};
    if (::stat(QFile::encodeName(pasta).constData(), &info) == 0)
        e.montagem = QString::number(quint64(info.st_dev), 16);
    e.tipo = local.tipo;
    e.seguro = local.Seguro();
    e.perde = local.PerdeGravacoes();
    e.processo = QCoreApplication::applicationPid();
    return e;
}

QString TextoEscritaRecusada(const SituacaoEstacoes& s)
{
    if (!s.falha.isEmpty())
        return s.falha;
    QString texto = QStringLiteral("Este computador não pode gravar no banco de dados agora: %1 já o usa, e a pasta "
                                   "compartilhada (%2) não garante as travas entre computadores, o que pode perder "
                                   "gravações e danificar o arquivo. Feche o programa no outro computador para gravar "
                                   "daqui, ou monte a pasta pelo compartilhamento SMB ou NFS do sistema, ou passe a "
                                   "loja para um servidor PostgreSQL (veja o README: MudaServidor).")
                        .arg(Maquinas(s.outras), s.tipo);
    if (s.riscoAceito && s.perde)
        texto += QStringLiteral(" A configuração AceitaRiscoPasta não vale para este tipo de pasta, que perde "
                                "gravações entre computadores.");
    return texto;
}

QString TextoOutraEstacaoArriscada(const SituacaoEstacoes& s)
{
    if (!s.gravando.isEmpty())
        return QStringLiteral("%1 também abriu o banco de dados e também grava nele (a configuração dele aceita o "
                              "risco: AceitaRiscoPasta), e a pasta compartilhada (%2) não garante as travas entre "
                              "computadores: gravações deste e do outro computador podem se perder e o arquivo pode "
                              "ser danificado. Feche o programa num dos computadores, ou monte a pasta pelo "
                              "compartilhamento SMB ou NFS do sistema ou passe a loja para um servidor PostgreSQL "
                              "(veja o README: MudaServidor).")
            .arg(Maiuscula(Maquinas(s.gravando)), s.tipo);
    return QStringLiteral("%1 também abriu o banco de dados, e a pasta compartilhada (%2) não garante as travas entre "
                          "computadores: esse tipo de pasta pode perder gravações entre computadores. Este computador "
                          "continua gravando; o outro não grava enquanto este estiver aberto. Para gravar em vários "
                          "computadores, monte a pasta pelo compartilhamento SMB ou NFS do sistema ou passe a loja "
                          "para um servidor PostgreSQL (veja o README: MudaServidor).")
        .arg(Maiuscula(Maquinas(s.outras)), s.tipo);
}

QString TextoPastaArriscada(const QString& tipo)
{
    return QStringLiteral("O banco de dados está numa pasta compartilhada (%1) que não garante as travas entre "
                          "computadores e pode perder as últimas gravações se a conexão de rede cair. Para usar o "
                          "banco em mais de um computador, monte a pasta pelo compartilhamento SMB ou NFS do sistema "
                          "ou passe a loja para um servidor PostgreSQL (veja o README: MudaServidor).")
        .arg(tipo);
}

QString TextoGravaComRisco(const SituacaoEstacoes& s)
{
    return QStringLiteral("%1 também usa o banco de dados, e a pasta compartilhada (%2) não garante as travas entre "
                          "computadores. Este computador grava assim mesmo, porque a configuração aceita o risco "
                          "(AceitaRiscoPasta): gravações deste e do outro computador podem se perder e o arquivo pode "
                          "ser danificado.")
        .arg(Maiuscula(Maquinas(s.outras)), s.tipo);
}

QString TextoRelogioAdiantado(const SituacaoEstacoes& s)
{
    const QString quem = s.adiantadas.size() == 1
                             ? QStringLiteral("O relógio d%1 está adiantado").arg(Maquinas(s.adiantadas))
                             : QStringLiteral("Os relógios d%1 estão adiantados").arg(Maquinas(s.adiantadas));
    return QStringLiteral("%1 mais de um minuto em relação ao deste computador: as datas e horas que os computadores "
                          "gravam não vão concordar. Acerte o relógio dos computadores (de preferência pela "
                          "sincronização automática de horário).")
        .arg(quem);
}

RegistroEstacoes::RegistroEstacoes(QString pasta, Estacao propria)
    : pasta_(std::move(pasta)), propria_(std::move(propria))
{
    relogio_.start();
    arquivo_ = QDir(Pasta()).filePath(QStringLiteral("%1-%2-%3-%4-%5")
                                          .arg(NomeSeguro(propria_.maquina), NomeSeguro(propria_.idMaquina).left(32),
                                               NomeSeguro(propria_.idBoot).left(36), NomeSeguro(propria_.montagem))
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
    t += "idmaquina=" + e.idMaquina.toUtf8() + '\n';
    t += "boot=" + e.idBoot.toUtf8() + '\n';
    t += "montagem=" + e.montagem.toUtf8() + '\n';
    t += "tipo=" + e.tipo.toUtf8() + '\n';
    t += "seguro=" + QByteArray(e.seguro ? "1" : "0") + '\n';
    t += "perde=" + QByteArray(e.perde ? "1" : "0") + '\n';
    t += "processo=" + QByteArray::number(e.processo) + '\n';
    t += "inicio=" + QByteArray::number(e.inicio) + '\n';
    t += "batida=" + QByteArray::number(e.batida) + '\n';
    t += "contador=" + QByteArray::number(e.contador) + '\n';
    t += "chegada=" + QByteArray::number(e.chegada) + '\n';
    t += "risco=" + QByteArray(e.riscoAceito ? "1" : "0") + '\n';
    t += "grava=" + QByteArray(e.grava ? "1" : "0") + '\n';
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
        bool essencial = true;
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
        else {
            // Written by this version onwards: absent from an older one.
            essencial = false;
            if (chave == "idmaquina")
                e.idMaquina = QString::fromUtf8(valor);
            else if (chave == "boot")
                e.idBoot = QString::fromUtf8(valor);
            else if (chave == "perde")
                e.perde = valor == "1";
            else if (chave == "contador")
                e.contador = valor.toLongLong(&ok);
            else if (chave == "chegada")
                e.chegada = valor.toLongLong(&ok);
            else if (chave == "grava")
                e.grava = valor == "1";
        }
        if (!ok)
            return std::nullopt;
        if (essencial)
            ++achados;
    }
    if (achados < 8 || e.maquina.isEmpty())
        return std::nullopt;
    // An older program writes unless refused, and may be on any kind of
    // share: it counts as writing.
    if (!texto.contains("\ngrava="))
        e.grava = true;
    return e;
}

std::optional<QString> RegistroEstacoes::CriaPasta()
{
    const QByteArray pasta = QFile::encodeName(Pasta());
    struct stat info {};
    if (::stat(pasta.constData(), &info) != 0) {
        if (const int erro = CriaPastaInteira(pasta, PermissoesDoBanco(pasta_)))
            return TextoSemRegistro(Pasta(), erro);
    } else if ((info.st_mode & S_IWOTH) && info.st_uid == ::geteuid()) {
        // Made so by an earlier version: writable by anyone no longer.
        (void)::chmod(pasta.constData(), PermissoesDoBanco(pasta_).pasta);
    }
    return std::nullopt;
}

bool RegistroEstacoes::GravaNaPasta(const QString& pastaBanco, const QString& nome, const QByteArray& texto)
{
    const Permissoes p = PermissoesDoBanco(pastaBanco);
    const QByteArray pasta = QFile::encodeName(QDir(pastaBanco).filePath(QStringLiteral("Estacoes")));
    struct stat info {};
    if (::stat(pasta.constData(), &info) != 0 && CriaPastaInteira(pasta, p) != 0)
        return false;
    return GravaInteiro(QDir(QFile::decodeName(pasta)).filePath(nome), texto, p) == 0;
}

std::optional<QString> RegistroEstacoes::GravaPropria()
{
    if (const std::optional<QString> f = CriaPasta())
        return f;
    if (const int erro = GravaInteiro(arquivo_, Texto(propria_), PermissoesDoBanco(pasta_)))
        return TextoSemRegistro(Pasta(), erro);
    return std::nullopt;
}

std::optional<QString> RegistroEstacoes::LeOutras(QList<Estacao>& vivas, qint64 monotonico)
{
    const QByteArray pasta = QFile::encodeName(Pasta());
    DIR* d = ::opendir(pasta.constData());
    if (!d)
        return TextoSemLeitura(Pasta(), errno);
    QStringList nomes;
    errno = 0;
    while (const dirent* item = ::readdir(d)) {
        const QString nome = QFile::decodeName(item->d_name);
        if (nome.endsWith(Extensao) && !nome.startsWith(QLatin1Char('.')))
            nomes << nome;
    }
    const int erroLista = errno;
    ::closedir(d);
    if (erroLista != 0)
        return TextoSemLeitura(Pasta(), erroLista);
    const QString propriaNome = QFileInfo(arquivo_).fileName();
    QHash<QString, Vista> vistas;
    for (const QString& nome : std::as_const(nomes)) {
        if (nome == propriaNome)
            continue;
        const QString caminho = QDir(Pasta()).filePath(nome);
        errno = 0;
        const std::optional<QByteArray> texto = LeInteiro(caminho);
        if (!texto) {
            if (errno == ENOENT)
                continue; // taken away by its program meanwhile
            return TextoSemLeitura(caminho, errno);
        }
        // Seen to change now, or as it was: a registration first seen counts
        // as changing now (in use until it is seen to stand still).
        Vista v = vistas_.value(nome, Vista{QByteArray(), monotonico});
        if (v.texto != *texto) {
            v.texto = *texto;
            v.mudou = monotonico;
        }
        const bool parada = monotonico - v.mudou > ValidadeBatidaMs;
        const std::optional<Estacao> e = Le(*texto);
        // A program of this machine and boot that is gone, or a registration
        // that has not changed for long: taken away.
        if ((e && MesmaMaquinaEBoot(*e, propria_) && !ProcessoVivo(e->processo))
            || monotonico - v.mudou > 10 * ValidadeBatidaMs) {
            QFile::remove(caminho);
            continue;
        }
        vistas.insert(nome, v);
        if (parada)
            continue; // standing still: a desk gone
        // A registration that cannot be understood (damaged, or of another
        // version) while it changes: a desk nobody can tell about.
        if (!e) {
            vistas_.insert(nome, v);
            return TextoSemLeitura(caminho, EIO);
        }
        vivas << *e;
    }
    vistas_ = vistas;
    return std::nullopt;
}

SituacaoEstacoes RegistroEstacoes::Bate(qint64 agora)
{
    return Bate(agora, relogio_.elapsed());
}

SituacaoEstacoes RegistroEstacoes::Bate(qint64 agora, qint64 monotonico)
{
    // The shop's folder itself is never made (a share away, a test's
    // folder gone): only the registrations' folder in it.
    if (!QDir(pasta_).exists())
        return ultima_;
    const auto recusa = [this](const QString& motivo) {
        SituacaoEstacoes s = ultima_;
        s.falha = motivo;
        ultima_ = s;
        propria_.grava = false;
        return s;
    };
    QList<Estacao> vivas;
    if (!chegou_) {
        // The place in the order of arrival, taken before this program's
        // registration is first written: after every registration found.
        if (const std::optional<QString> f = CriaPasta())
            return recusa(*f);
        if (const std::optional<QString> f = LeOutras(vivas, monotonico))
            return recusa(*f);
        qint64 ultima = 0;
        for (const Estacao& e : std::as_const(vivas))
            ultima = std::max(ultima, e.chegada);
        propria_.chegada = ultima + 1;
        chegou_ = true;
        vivas.clear();
    }
    propria_.batida = agora;
    ++propria_.contador;
    if (const std::optional<QString> f = GravaPropria())
        return recusa(*f);
    if (const std::optional<QString> f = LeOutras(vivas, monotonico))
        return recusa(*f);
    ultima_ = AvaliaEstacoes(propria_, vivas, agora);
    // The others told whether this desk writes.
    const bool grava = !ultima_.Recusada();
    if (grava != propria_.grava) {
        propria_.grava = grava;
        if (const std::optional<QString> f = GravaPropria())
            return recusa(*f);
    }
    return ultima_;
}

void RegistroEstacoes::RegistraRisco(const SituacaoEstacoes& s, qint64 agora)
{
    const QString caminho = QDir(Pasta()).filePath(QStringLiteral("risco.log"));
    // A new log is made readable by its owner alone, then given the group
    // and the mode.
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() && info.st_size == 0) {
        const Permissoes p = PermissoesDoBanco(pasta_);
        if (p.grupo != gid_t(-1))
            (void)::fchown(fd, uid_t(-1), p.grupo);
        (void)::fchmod(fd, p.arquivo);
    }
    QFile log;
    if (!log.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return;
    }
    log.write(QStringLiteral("%1 %2 grava no banco de dados com o risco aceito ([Local] AceitaRiscoPasta): pasta "
                             "compartilhada %3 em uso também por %4\n")
                  .arg(QDateTime::fromMSecsSinceEpoch(agora, Qt::UTC).toString(Qt::ISODate), propria_.maquina,
                       s.tipo, s.outras.join(QStringLiteral(", ")))
                  .toUtf8());
}

} // namespace nucleo
