#include "nucleo/Ini.h"
#include "nucleo/PastasInstalacao.h"
#include "nucleo/Banco.h"
#include "nucleo/CacheBanco.h"
#include "nucleo/Valores.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStringConverter>
#include <QStringList>
#include <QUuid>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

struct Conteudo {
    QStringList linhas;
    bool utf8 = true;
    QString fimLinha = QStringLiteral("\r\n");
};

Conteudo Le(const QString& arquivo)
{
    Conteudo c;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return c;
    const QByteArray bytes = f.readAll();
    auto decod = QStringDecoder(QStringDecoder::Utf8);
    QString texto = decod(bytes);
    if (decod.hasError()) {
        c.utf8 = false;
        texto = QString::fromLatin1(bytes);
    }
    if (!texto.contains(QLatin1String("\r\n")) && texto.contains(QLatin1Char('\n')))
        c.fimLinha = QStringLiteral("\n");
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    c.linhas = texto.split(QLatin1Char('\n'));
    if (!c.linhas.isEmpty() && c.linhas.last().isEmpty())
        c.linhas.removeLast();
    return c;
}

// The section name of a "[name]" line, or a null string.
QString Secao(const QString& linha)
{
    const QString t = linha.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2).trimmed();
    return {};
}

bool EhChave(const QString& linha, const QString& chave, QString* valor = nullptr)
{
    const qsizetype igual = linha.indexOf(QLatin1Char('='));
    if (igual < 0 || linha.trimmed().startsWith(QLatin1Char(';')))
        return false;
    if (linha.left(igual).trimmed().compare(chave, Qt::CaseInsensitive) != 0)
        return false;
    if (valor) {
        QString v = linha.mid(igual + 1).trimmed();
        if (v.size() >= 2 && ((v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
                              || (v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\'')))))
            v = v.mid(1, v.size() - 2);
        *valor = v;
    }
    return true;
}

} // namespace

std::optional<QString> LeIniPresente(const QString& secao, const QString& chave, const QString& arquivo)
{
    const Conteudo c = Le(arquivo);
    bool dentro = false;
    for (const QString& linha : c.linhas) {
        const QString s = Secao(linha);
        if (!s.isNull()) {
            dentro = s.compare(secao, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString valor;
        if (dentro && EhChave(linha, chave, &valor))
            return valor.left(254);
    }
    return std::nullopt;
}

QString LeIni(const QString& secao, const QString& chave, const QString& arquivo)
{
    return LeIniPresente(secao, chave, arquivo).value_or(QString());
}

namespace {

// A new settings file, whole or not at all, made with its group and mode
// from the first instant: written under another name readable by its owner
// alone, given the folder's group and 0660, then renamed into place.
bool GravaIniNovo(const QString& arquivo, const QByteArray& bytes)
{
    const QFileInfo info(arquivo);
    const QByteArray temporario =
        QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".novo-")
                          + QUuid::createUuid().toString(QUuid::Id128).left(12));
    const int fd = ::open(temporario.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    struct stat pasta {};
    if (::stat(QFile::encodeName(info.absolutePath()).constData(), &pasta) == 0)
        (void)::fchown(fd, uid_t(-1), pasta.st_gid); // not a member: the owner's group stays
    bool ok = ::fchmod(fd, 0660) == 0;
    for (qsizetype feito = 0; ok && feito < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + feito, size_t(bytes.size() - feito));
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        feito += n > 0 ? n : 0;
    }
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporario.constData(), QFile::encodeName(arquivo).constData()) == 0;
    if (!ok)
        ::unlink(temporario.constData());
    return ok;
}

} // namespace

bool GravaIni(const QString& secao, const QString& chave, const QString& valor, const QString& arquivo)
{
    Conteudo c = Le(arquivo);
    const QString nova = chave + QLatin1Char('=') + valor;
    qsizetype inicio = -1, fim = -1; // lines of the section: (inicio, fim)
    for (qsizetype i = 0; i < c.linhas.size(); ++i) {
        const QString s = Secao(c.linhas.at(i));
        if (s.isNull())
            continue;
        if (inicio >= 0) {
            fim = i;
            break;
        }
        if (s.compare(secao, Qt::CaseInsensitive) == 0)
            inicio = i;
    }
    if (inicio >= 0 && fim < 0)
        fim = c.linhas.size();

    bool gravado = false;
    if (inicio >= 0) {
        for (qsizetype i = inicio + 1; i < fim; ++i) {
            if (EhChave(c.linhas.at(i), chave)) {
                c.linhas[i] = nova;
                gravado = true;
                break;
            }
        }
        if (!gravado) {
            // After the section's last non-blank line.
            qsizetype pos = fim;
            while (pos > inicio + 1 && c.linhas.at(pos - 1).trimmed().isEmpty())
                --pos;
            c.linhas.insert(pos, nova);
        }
    } else {
        c.linhas << (QLatin1Char('[') + secao + QLatin1Char(']')) << nova;
    }

    // The settings file is the shop's, as its database: a new one is
    // read-write for its owner and the folder's group only (0660), and a
    // rewritten one keeps its mode and group, whoever writes it.
    struct stat antes {};
    const QByteArray nome = QFile::encodeName(arquivo);
    const bool existia = ::stat(nome.constData(), &antes) == 0;
    const QString texto = c.linhas.join(c.fimLinha) + c.fimLinha;
    const QByteArray bytes = c.utf8 ? texto.toUtf8() : texto.toLatin1();
    if (!existia)
        return GravaIniNovo(arquivo, bytes);
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(bytes);
    if (!f.commit())
        return false;
    (void)::chown(nome.constData(), uid_t(-1), antes.st_gid); // not a member: the writer's group stays
    (void)::chmod(nome.constData(), antes.st_mode & 07777);
    return true;
}

namespace {
QString pastaDefinida;
}

void DefinePastaPrograma(const QString& pasta)
{
    pastaDefinida = pasta;
}

QString PastaExecutaveis()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

QString PastaDaInstalacao(const QString& executaveis)
{
    const QDir bin(executaveis);
    if (bin.dirName() != QLatin1String("bin"))
        return executaveis;
    const QString prefixo = QDir::cleanPath(bin.absoluteFilePath(QStringLiteral("..")));
    if (!QFileInfo(QDir(prefixo).filePath(QStringLiteral("share/norvat"))).isDir())
        return executaveis;
    if (prefixo == QLatin1String("/usr") || prefixo == QLatin1String("/usr/local"))
        return QStringLiteral("/var/lib/norvat");
    return QDir(prefixo).filePath(QStringLiteral("var/lib/norvat"));
}

QString PastaPrograma()
{
    if (!pastaDefinida.isEmpty())
        return pastaDefinida;
    const QString escolhida = qEnvironmentVariable("NORVAT_PASTA");
    if (!escolhida.isEmpty())
        return QDir(escolhida).absolutePath();
    return PastaDaInstalacao(PastaExecutaveis());
}

QString ArquivoIniUsuario()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::home().filePath(QStringLiteral(".config"));
    return QDir(base).filePath(QStringLiteral("norvat/Norvat.ini"));
}

QString ModeloWordPadrao(const QString& nome)
{
    const QDir executaveis(PastaExecutaveis());
    const QString instalado =
        QDir::cleanPath(executaveis.absoluteFilePath(QStringLiteral("../share/norvat/Documentos/") + nome));
    const QString daCompilacao = executaveis.absoluteFilePath(QStringLiteral("ModelosWord/") + nome);
    return !QFile::exists(instalado) && QFile::exists(daCompilacao) ? daCompilacao : instalado;
}

void PreparaPastaPrograma()
{
    const QString pasta = PastaPrograma();
    if (pasta == PastaExecutaveis())
        return;
    QDir().mkpath(pasta);
    // The version installed with the programs, until the updater writes its own.
    const QString versao = QDir(pasta).filePath(QStringLiteral("Versao.txt"));
    const QString instalada =
        QDir(PastaExecutaveis()).absoluteFilePath(QStringLiteral("../share/norvat/Versao.txt"));
    if (!QFile::exists(versao) && QFile::exists(instalada))
        QFile::copy(instalada, versao);
}

QString LeImpressao(const QString& chave, const QString& arquivo)
{
    // A key the file holds is read as it stands, empty or not: the printout
    // that reads it tells what is wrong with it.
    if (const std::optional<QString> valor = LeIniPresente(QStringLiteral("Impressao"), chave, arquivo))
        return *valor;
    static const QHash<QString, QString> inicio = [] {
        QHash<QString, QString> h;
        const auto poe = [&h](const char* k, const char* v) { h.insert(QString::fromLatin1(k).toLower(), QString::fromLatin1(v)); };
        poe("NOsEntrada", "2");
        for (const char* k : {"NOsSaida", "Venda", "Visita", "AutoImpressora"})
            poe(k, "1");
        for (const char* k : {"AutoEntrada", "AutoSaida", "AutoVenda", "AutoVisita", "AutoLinha", "FotoImp"})
            poe(k, "0");
        poe("ImprimePadrao", "True");
        poe("ImprimeWord", "False");
        for (const char* d : {"Entrada", "Saida", "Orca", "Devo"}) {
            poe(QByteArray("Direto").append(d).constData(), "True");
            poe(QByteArray("Abre").append(d).constData(), "False");
            poe(QByteArray("Edita").append(d).constData(), "False");
        }
        return h;
    }();
    return inicio.value(chave.toLower());
}

LocalBanco LeLocalBanco(const QString& arquivoIni, const QString& pastaPrograma)
{
    LocalBanco r;
    const QString secao = QStringLiteral("Local");
    r.textoServidor = LeIni(secao, QStringLiteral("Servidor"), arquivoIni);
    r.servidor = ConverteBooleano(r.textoServidor).value_or(true);
    const QDir programa(QDir(pastaPrograma).absolutePath());
    r.pasta = r.servidor ? programa.path()
                         : QDir::cleanPath(programa.absoluteFilePath(LeIni(secao, QStringLiteral("Caminho"), arquivoIni)));
    r.postgresql = LeIni(secao, QStringLiteral("Banco"), arquivoIni).trimmed().compare(QLatin1String("PostgreSQL"),
                                                                                     Qt::CaseInsensitive)
                   == 0;
    if (r.postgresql)
        r.servico = LeIni(secao, QStringLiteral("Servico"), arquivoIni).trimmed();
    return r;
}

namespace {

// What the process keeps of the memory it frees: up to 64 MB stays for the
// next use. A list of thousands of rows built and dropped at every refresh
// (the board's visits) would otherwise hand its memory back to the system
// and take it again page by page, a fault each (costly on a virtual
// machine), several times the cost of reading its rows; and a big block
// comes from that memory, not from a mapping of its own made and dropped.
void MantemMemoriaLiberada()
{
#ifdef __GLIBC__
    // The largest threshold the C library takes for its own mappings.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

} // namespace

LocalBanco AplicaLocalBanco(const QString& arquivoIni, const QString& pastaPrograma)
{
    const LocalBanco r = LeLocalBanco(arquivoIni, pastaPrograma);
    // A server named by no service reads as the service "norvat".
    const QString servico = r.postgresql ? (r.servico.isEmpty() ? QStringLiteral("norvat") : r.servico) : QString();
    DefineServidorBanco(servico, servico == ServicoBanco() ? BaseServidorBanco() : QString());
    // The file's page cache, in megabytes, and the memory kept between lists.
    DefineCacheBanco(LeIni(QStringLiteral("Local"), QStringLiteral("CacheBanco"), arquivoIni).trimmed().toInt());
    MantemMemoriaLiberada();
    return r;
}

QString ArquivoIni()
{
    return QDir(PastaPrograma()).filePath(QStringLiteral("Norvat.ini"));
}

} // namespace nucleo
