#include "admin/CopiaSeguranca.h"
#include "nucleo/ArquivosTrabalho.h"
#include "nucleo/FuncoesBanco.h"
#include "nucleo/Banco.h"
#include "platform/Servicos.h"
#include "schema/AtualizaBanco.h"
#include "schema/CopiaBanco.h"
#include "schema/Esquema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <optional>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include "admin/EspacoNomes.h"

namespace admin {

namespace CopiaSeguranca {

namespace {

// A connection of our own on a file, straight on the engine: the backup API
// and a read-only opening that never writes the file (not even its journal
// mode) need the raw handle.
class Arquivo {
public:
    Arquivo(const QString& caminho, int modo, int esperaMs = 8000)
    {
        const int flags = modo | SQLITE_OPEN_URI;
        QByteArray uri = "file:" + QUrl::fromLocalFile(QFileInfo(caminho).absoluteFilePath()).toEncoded(QUrl::RemoveScheme);
        if (modo & SQLITE_OPEN_READONLY)
            uri += "?mode=ro";
        if (sqlite3_open_v2(uri.constData(), &db_, flags, nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            db_ = nullptr;
            return;
        }
        sqlite3_busy_timeout(db_, esperaMs);
        // The program's own functions and order of names: an index built
        // on them is read, checked and copied only where they exist.
        RegistraFuncoesBanco(db_);
    }
    ~Arquivo() { sqlite3_close(db_); }
    Arquivo(const Arquivo&) = delete;
    Arquivo& operator=(const Arquivo&) = delete;

    bool Aberto() const { return db_ != nullptr; }
    sqlite3* handle() const { return db_; }

    // Rows of the first column of a statement without values; nullopt when
    // the engine refused it.
    std::optional<QStringList> Linhas(const char* sql) const
    {
        if (!db_)
            return std::nullopt;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            return std::nullopt;
        }
        QStringList r;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            r << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            return std::nullopt;
        return r;
    }

private:
    sqlite3* db_ = nullptr;
};

QByteArray Local(const QString& caminho)
{
    return QFile::encodeName(caminho);
}

// Makes an empty file that only its owner can read: the copy of the database
// is written into it before it gets the database's own permissions.
bool CriaVazio(const QString& caminho)
{
    const int fd = ::open(Local(caminho).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool Sincroniza(const QString& caminho)
{
    const int fd = ::open(Local(caminho).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool Renomeia(const QString& de, const QString& para)
{
    if (::rename(Local(de).constData(), Local(para).constData()) != 0)
        return false;
    Sincroniza(QFileInfo(para).absolutePath()); // the folder's entry on disk too
    return true;
}

bool Integro(const QString& arquivo, const char* verificacao)
{
    const Arquivo a(arquivo, SQLITE_OPEN_READONLY);
    const auto linhas = a.Linhas(verificacao);
    return linhas && *linhas == QStringList{QStringLiteral("ok")};
}

// VACUUM INTO a new file that only the owner reads, checked and flushed.
bool CopiaCompactada(sqlite3* origem, const QString& destino,
                     const std::function<void(const QString&)>& depoisDaCopia = {})
{
    if (!CriaVazio(destino))
        return false;
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_prepare_v2(origem, "VACUUM INTO ?", -1, &st, nullptr) == SQLITE_OK;
    const QByteArray nome = Local(destino);
    if (ok) {
        sqlite3_bind_text(st, 1, nome.constData(), int(nome.size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(st) == SQLITE_DONE;
    }
    sqlite3_finalize(st);
    if (ok && depoisDaCopia)
        depoisDaCopia(destino);
    ok = ok && Integro(destino, "PRAGMA integrity_check") && Sincroniza(destino);
    if (!ok)
        QFile::remove(destino);
    return ok;
}

// The bytes of the database file <db> holds locked (its write lock, taken
// before any page of it was changed) into a new file <destino> that only
// the owner reads, flushed. Read through the engine's own open file: opening
// the database file once more and closing it would drop every lock this
// process holds on it.
bool CopiaTravado(sqlite3* db, const QString& destino)
{
    sqlite3_file* arquivo = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &arquivo) != SQLITE_OK || !arquivo
        || !arquivo->pMethods)
        return false;
    sqlite3_int64 tamanho = 0;
    if (arquivo->pMethods->xFileSize(arquivo, &tamanho) != SQLITE_OK || !CriaVazio(destino))
        return false;
    const int fd = ::open(Local(destino).constData(), O_WRONLY | O_CLOEXEC);
    bool ok = fd >= 0;
    QByteArray bloco(1 << 16, Qt::Uninitialized);
    for (sqlite3_int64 feito = 0; ok && feito < tamanho;) {
        const int n = int(qMin<sqlite3_int64>(bloco.size(), tamanho - feito));
        ok = arquivo->pMethods->xRead(arquivo, bloco.data(), n, feito) == SQLITE_OK;
        for (int escrito = 0; ok && escrito < n;) {
            const ssize_t w = ::write(fd, bloco.constData() + escrito, size_t(n - escrito));
            ok = w > 0;
            escrito += ok ? int(w) : 0;
        }
        feito += n;
    }
    if (fd >= 0) {
        ok = ok && ::fsync(fd) == 0;
        ::close(fd);
    }
    if (!ok)
        QFile::remove(destino);
    return ok;
}

// The safety copy's name in <pasta>: "Norvat.antes-restauracao-<now>",
// numbered when taken.
QString NomeCopiaSeguranca(const QString& pasta)
{
    const QString carimbo = Sistema().Agora().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString seguranca = QDir(pasta).filePath(QStringLiteral("Norvat.antes-restauracao-%1").arg(carimbo));
    for (int n = 2; QFileInfo::exists(seguranca); ++n)
        seguranca = QDir(pasta).filePath(QStringLiteral("Norvat.antes-restauracao-%1-%2").arg(carimbo).arg(n));
    return seguranca;
}

// A restore stopped by its caller.
struct Cancelada {};

// The session's wait for another workstation's lock, for one operation.
class EsperaServidor {
public:
    EsperaServidor(Banco& servidor, int esperaMs) : servidor_(servidor)
    {
        antes_ = servidor_.Valor(QStringLiteral("SELECT current_setting('lock_timeout')")).toString();
        Define(QStringLiteral("%1ms").arg(esperaMs));
    }
    ~EsperaServidor()
    {
        try {
            Define(antes_);
        } catch (const ErroBanco&) {
        }
    }
    EsperaServidor(const EsperaServidor&) = delete;
    EsperaServidor& operator=(const EsperaServidor&) = delete;

private:
    void Define(const QString& valor)
    {
        servidor_.ExecutaProprio(QStringLiteral("SELECT set_config('lock_timeout', ?, false)"), {valor});
    }
    Banco& servidor_;
    QString antes_;
};

} // namespace

QString NomeBackup(const QDateTime& quando)
{
    return QStringLiteral("Norvat.Backup_Data_%1_Hora_%2%%3")
        .arg(quando.date().toString(QStringLiteral("dd-MM-yyyy")), quando.time().toString(QStringLiteral("HH")),
             quando.time().toString(QStringLiteral("mm")));
}

Compactacao CompactaNoLugar(const QString& arquivoBanco, int esperaMs)
{
    if (!QFileInfo(arquivoBanco).isFile())
        return Compactacao::Falhou;
    const Arquivo banco(arquivoBanco, SQLITE_OPEN_READWRITE, esperaMs);
    if (!banco.Aberto())
        return Compactacao::Falhou;
    const int rc = sqlite3_exec(banco.handle(), "VACUUM", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        return Compactacao::Feita;
    const int base = rc & 0xff;
    return base == SQLITE_BUSY || base == SQLITE_LOCKED ? Compactacao::Ocupada : Compactacao::Falhou;
}

bool GeraBackup(const QString& arquivoBanco, const QString& destino,
                const std::function<void(const QString&)>& depoisDaCopia)
{
    if (!QFileInfo(arquivoBanco).isFile())
        return false;
    const Arquivo banco(arquivoBanco, SQLITE_OPEN_READWRITE);
    if (!banco.Aberto())
        return false;
    const ArquivoTrabalho trabalho(QFileInfo(destino).absolutePath(), QStringLiteral("Backup"));
    return trabalho.Travado() && CopiaCompactada(banco.handle(), trabalho.Caminho(), depoisDaCopia)
           && CopiaPermissoes(arquivoBanco, trabalho.Caminho()) && Renomeia(trabalho.Caminho(), destino);
}

QString TextoDataBackup(const QDate& dia)
{
    return dia.toString(QStringLiteral("yyyy/MM/dd"));
}

bool GravaDataBackup(Banco& banco, const QDate& dia)
{
    Transacao t(banco);
    const int n = banco.Altera(QStringLiteral("UPDATE Empresa SET DataBackup = ? WHERE rowid = (SELECT min(rowid) FROM Empresa)"),
                               {TextoDataBackup(dia)});
    t.Confirma();
    return n > 0;
}

QString ConfereBackup(const QString& arquivo)
{
    const QFileInfo info(arquivo);
    if (!info.isFile() || !info.isReadable())
        return QStringLiteral("Arquivo não encontrado");
    const Arquivo a(arquivo, SQLITE_OPEN_READONLY);
    const auto verificacao = a.Linhas("PRAGMA quick_check");
    if (!verificacao || *verificacao != QStringList{QStringLiteral("ok")})
        return QStringLiteral("O arquivo está danificado ou não é uma cópia do banco de dados.");
    const auto tabelas = a.Linhas("SELECT lower(name) FROM sqlite_master WHERE type = 'table'");
    if (!tabelas || !tabelas->contains(QStringLiteral("empresa")) || !tabelas->contains(QStringLiteral("usuario")))
        return QStringLiteral("O arquivo não é uma cópia do banco de dados do sistema.");
    const auto empresa = a.Linhas("SELECT count(*) FROM Empresa");
    if (!empresa || empresa->value(0).toLongLong() < 1)
        return QStringLiteral("O arquivo não é uma cópia do banco de dados do sistema.");
    return {};
}

ResultadoRestauracao RestauraBackup(const QString& backup, const QString& arquivoBanco, const Progresso& progresso,
                                    int esperaMs)
{
    ResultadoRestauracao r;
    const QFileInfo alvo(arquivoBanco);
    if (QFileInfo(backup).canonicalFilePath() == alvo.canonicalFilePath()) {
        r.estado = Restauracao::Recusada;
        r.motivo = QStringLiteral("O arquivo escolhido é o próprio banco de dados em uso.");
        return r;
    }
    r.motivo = ConfereBackup(backup);
    if (!r.motivo.isEmpty()) {
        r.estado = Restauracao::Recusada;
        return r;
    }
    const QString pasta = alvo.absolutePath();
    const QString seguranca = NomeCopiaSeguranca(pasta);

    const Arquivo origem(backup, SQLITE_OPEN_READONLY);
    if (!origem.Aberto())
        return r;

    // The copy goes into the working file itself; with no working file (or
    // one damaged beyond reading, moved aside under the safety copy's name),
    // into a new file renamed at the end, so the working name never holds
    // half a copy.
    bool existe = alvo.isFile();
    std::optional<Arquivo> alvoDb;
    sqlite3_backup* copia = nullptr;
    const auto termina = [&copia] {
        if (copia)
            sqlite3_backup_finish(copia); // an unfinished copy rolls the working file back
        copia = nullptr;
    };
    if (existe) {
        alvoDb.emplace(arquivoBanco, SQLITE_OPEN_READWRITE, esperaMs);
        copia = alvoDb->Aberto() ? sqlite3_backup_init(alvoDb->handle(), "main", origem.handle(), "main") : nullptr;
        // A first step of no pages takes the working file's write lock and
        // keeps it to the end of the copy: from here on no other workstation
        // writes (its saves wait, then hear the database is busy), so the
        // safety copy holds exactly what the restore replaces.
        const int rc = copia ? sqlite3_backup_step(copia, 0) : SQLITE_ERROR;
        if (rc == SQLITE_OK) {
            const ArquivoTrabalho trabalho(pasta, QStringLiteral("antes-restauracao"));
            if (!trabalho.Travado() || !CopiaTravado(alvoDb->handle(), trabalho.Caminho())
                || !Integro(trabalho.Caminho(), "PRAGMA integrity_check")
                || !CopiaPermissoes(arquivoBanco, trabalho.Caminho()) || !Renomeia(trabalho.Caminho(), seguranca)) {
                termina();
                return r;
            }
        } else {
            termina();
            alvoDb.reset();
            const int base = rc & 0xFF;
            if (base == SQLITE_BUSY || base == SQLITE_LOCKED)
                return r; // another workstation kept it: nothing changes
            const auto legivel = Arquivo(arquivoBanco, SQLITE_OPEN_READONLY).Linhas("SELECT count(*) FROM sqlite_master");
            if (legivel)
                return r; // a sound database we could not lock: nothing changes
            if (!Renomeia(arquivoBanco, seguranca))
                return r;
            existe = false;
        }
        r.copiaSeguranca = seguranca;
    }

    std::optional<ArquivoTrabalho> novo;
    if (!existe) {
        novo.emplace(pasta, QStringLiteral("mdb"));
        if (!novo->Travado() || !CriaVazio(novo->Caminho()) || !PermissoesBancoNovo(novo->Caminho()))
            return r;
        alvoDb.emplace(novo->Caminho(), SQLITE_OPEN_READWRITE, esperaMs);
        copia = alvoDb->Aberto() ? sqlite3_backup_init(alvoDb->handle(), "main", origem.handle(), "main") : nullptr;
    }
    bool ok = false;
    bool cancelada = false;
    if (copia) {
        int rc;
        while ((rc = sqlite3_backup_step(copia, 256)) == SQLITE_OK) {
            const int total = sqlite3_backup_pagecount(copia);
            if (progresso && !progresso(total - sqlite3_backup_remaining(copia), total)) {
                cancelada = true;
                break;
            }
        }
        ok = rc == SQLITE_DONE && sqlite3_backup_finish(copia) == SQLITE_OK;
        if (rc == SQLITE_DONE)
            copia = nullptr;
        termina();
    }
    alvoDb.reset();
    if (ok && !existe)
        ok = Sincroniza(novo->Caminho()) && Renomeia(novo->Caminho(), arquivoBanco);
    r.estado = ok ? Restauracao::Concluida : cancelada ? Restauracao::Cancelada : Restauracao::Falhou;
    return r;
}

bool GeraBackup(Banco& servidor, const QString& destino, const std::function<void(const QString&)>& depoisDaCopia,
                QString* motivo)
{
    if (!servidor.Aberto() || !servidor.NoServidor())
        return false;
    const ArquivoTrabalho trabalho(QFileInfo(destino).absolutePath(), QStringLiteral("Backup"));
    if (!trabalho.Travado())
        return false;
    try {
        CopiaParaArquivoNovo(servidor, trabalho.Caminho());
    } catch (const ErroBanco& e) {
        if (motivo)
            *motivo = e.Texto();
        return false;
    }
    if (depoisDaCopia)
        depoisDaCopia(trabalho.Caminho());
    return Integro(trabalho.Caminho(), "PRAGMA integrity_check") && Sincroniza(trabalho.Caminho())
           && Renomeia(trabalho.Caminho(), destino);
}

ResultadoRestauracao RestauraBackup(const QString& backup, Banco& servidor, const QString& pastaSeguranca,
                                    const Progresso& progresso, int esperaMs)
{
    ResultadoRestauracao r;
    if (!servidor.Aberto() || !servidor.NoServidor())
        return r;
    r.motivo = ConfereBackup(backup);
    if (!r.motivo.isEmpty()) {
        r.estado = Restauracao::Recusada;
        return r;
    }
    // The backup is read from a copy of its own, upgraded to the current tables.
    const ArquivoTrabalho copia(pastaSeguranca, QStringLiteral("restauracao"));
    if (!copia.Travado() || !QFile::copy(backup, copia.Caminho()))
        return r;
    QFile::setPermissions(copia.Caminho(), QFile::ReadOwner | QFile::WriteOwner);
    Banco origem;
    if (!origem.AbreArquivo(copia.Caminho()))
        return r;
    const QString seguranca = NomeCopiaSeguranca(pastaSeguranca);
    try {
        AtualizaBanco(origem);
        const EsperaServidor espera(servidor, esperaMs);
        // The shop's write lock from before the safety copy to the end: no
        // other workstation writes in between (its saves wait, then hear the
        // database is busy), so the safety copy holds exactly what the
        // restore replaces.
        Transacao escrita(servidor, Transacao::Escrita);
        if (!GeraBackup(servidor, seguranca))
            return r;
        r.copiaSeguranca = seguranca;
        const int total = int(Esquema::TodasTabelas().size());
        int feitas = 0;
        if (progresso && !progresso(0, total))
            throw Cancelada{};
        CopiaBanco(origem, servidor, [&](const TabelaCopiada& t) {
            // A value the server would keep otherwise (a text in a number
            // column, which the file holds as it is) is never lost quietly:
            // nothing is restored.
            if (t.alterados > 0) {
                r.motivo = QStringLiteral("A cópia de segurança tem %1 valor(es) na tabela %2 que o servidor de banco "
                                          "de dados não guarda como estão (texto numa coluna de número). Nada foi "
                                          "restaurado.")
                               .arg(t.alterados)
                               .arg(t.tabela);
                throw Cancelada{};
            }
            ++feitas;
            if (progresso && !progresso(qMin(feitas, total), total))
                throw Cancelada{};
        });
        escrita.Confirma();
        r.estado = Restauracao::Concluida;
    } catch (const Cancelada&) {
        r.estado = r.motivo.isEmpty() ? Restauracao::Cancelada : Restauracao::Recusada;
    } catch (const ErroBanco&) {
        r.estado = Restauracao::Falhou;
    }
    return r;
}

namespace {

QString Modo(mode_t m)
{
    QString r;
    const char letras[] = "rwxrwxrwx";
    for (int i = 0; i < 9; ++i)
        r += (m & (0400 >> i)) ? QLatin1Char(letras[i]) : QLatin1Char('-');
    return r;
}

QString NomeGrupo(gid_t g)
{
    const group* gr = ::getgrgid(g);
    return gr ? QString::fromLocal8Bit(gr->gr_name) : QString::number(g);
}

// Whether <u> has every bit asked of its class (owner, group or others) on
// what <info> describes, as the kernel judges it (the superuser always).
bool Permite(const struct stat& info, const UsuarioSistema& u, mode_t dono, mode_t grupo, mode_t outros)
{
    if (u.id == 0)
        return true;
    if (info.st_uid == u.id)
        return (info.st_mode & dono) == dono;
    if (u.grupos.contains(uint(info.st_gid)))
        return (info.st_mode & grupo) == grupo;
    return (info.st_mode & outros) == outros;
}

} // namespace

UsuarioSistema UsuarioSistema::DestaSessao()
{
    UsuarioSistema u;
    u.id = ::geteuid();
    const passwd* pw = ::getpwuid(u.id);
    u.nome = pw ? QString::fromLocal8Bit(pw->pw_name) : QString::number(u.id);
    u.grupos << uint(::getegid());
    gid_t grupos[256];
    const int n = ::getgroups(256, grupos);
    for (int i = 0; i < n; ++i)
        u.grupos << uint(grupos[i]);
    return u;
}

QString MotivoPastaBackup(const QString& pasta, const UsuarioSistema& usuario)
{
    // A folder not made yet is made in the one above it.
    QString lugar = QDir::cleanPath(pasta);
    struct stat info {};
    while (::stat(QFile::encodeName(lugar).constData(), &info) != 0) {
        const QString acima = QFileInfo(lugar).absolutePath();
        if (acima == lugar)
            return {};
        lugar = acima;
    }
    if (Permite(info, usuario, S_IWUSR | S_IXUSR, S_IWGRP | S_IXGRP, S_IWOTH | S_IXOTH))
        return {};
    const QString grupo = NomeGrupo(info.st_gid);
    // The folder's group may write there; this user is not in it.
    if (info.st_uid != usuario.id && (info.st_mode & (S_IWGRP | S_IXGRP)) == (S_IWGRP | S_IXGRP))
        return QStringLiteral("O usuário %1 não pode gravar na pasta %2: ela pertence ao grupo %3, que pode gravar "
                              "nela (permissões %4), mas o usuário %1 não está nesse grupo. Peça a quem administra "
                              "este computador que inclua o usuário %1 no grupo %3 (depois, saia da sessão e entre de "
                              "novo) e faça o backup outra vez, ou escolha outro local para o backup.")
            .arg(usuario.nome, QDir::toNativeSeparators(lugar), grupo, Modo(info.st_mode));
    return QStringLiteral("O usuário %1 não pode gravar na pasta %2 (grupo %3, permissões %4): peça a quem administra "
                          "este computador permissão de escrita nela, ou escolha outro local para o backup.")
        .arg(usuario.nome, QDir::toNativeSeparators(lugar), grupo, Modo(info.st_mode));
}

QString MotivoBackupImpossivel(const QString& arquivoBanco, const QString& pastaDestino, const UsuarioSistema& usuario)
{
    struct stat info {};
    if (::stat(QFile::encodeName(arquivoBanco).constData(), &info) == 0
        && !Permite(info, usuario, S_IRUSR | S_IWUSR, S_IRGRP | S_IWGRP, S_IROTH | S_IWOTH)) {
        const QString grupo = NomeGrupo(info.st_gid);
        return QStringLiteral("O usuário %1 não pode ler e gravar o arquivo do banco de dados %2: o arquivo pertence "
                              "ao grupo %3, com as permissões %4, e o usuário %1 não está nesse grupo. Peça a quem "
                              "administra este computador que inclua o usuário %1 no grupo %3 (depois, saia da "
                              "sessão e entre de novo) e faça o backup outra vez.")
            .arg(usuario.nome, QDir::toNativeSeparators(arquivoBanco), grupo, Modo(info.st_mode));
    }
    return MotivoPastaBackup(pastaDestino, usuario);
}

QStringList OutrosComputadores(Banco& servidor)
{
    if (!servidor.Aberto() || !servidor.NoServidor())
        return {};
    // Every other program with a session on the shop's database, this one's
    // own sessions left out: desks that reach the server from one address
    // (a terminal server, the server's own desk, a router's) are told apart
    // by their program and process ("Norvat 4121") and their user.
    QSqlQuery q = servidor.ExecutaProprio(QStringLiteral(
        "SELECT DISTINCT client_addr IS NOT DISTINCT FROM inet_client_addr(), "
        "COALESCE(client_hostname, host(client_addr), ''), application_name, usename FROM pg_stat_activity "
        "WHERE datname = current_database() AND pid <> pg_backend_pid() AND backend_type = 'client backend' "
        "AND NOT (application_name = current_setting('application_name') "
        "AND client_addr IS NOT DISTINCT FROM inet_client_addr()) ORDER BY 2, 3, 4"));
    QStringList r;
    while (q.next()) {
        const QString lugar = q.value(0).toBool() || q.value(1).toString().isEmpty() ? QStringLiteral("este computador")
                                                                                      : q.value(1).toString();
        // "Norvat 4121": the program and its process.
        const QString aplicacao = q.value(2).toString();
        const qsizetype espaco = aplicacao.lastIndexOf(QLatin1Char(' '));
        bool numero = false;
        if (espaco > 0)
            aplicacao.mid(espaco + 1).toLongLong(&numero);
        QStringList quem;
        if (numero)
            quem << aplicacao.left(espaco) << QStringLiteral("processo %1").arg(aplicacao.mid(espaco + 1));
        else if (!aplicacao.isEmpty())
            quem << aplicacao;
        if (!q.value(3).toString().isEmpty())
            quem << QStringLiteral("usuário %1").arg(q.value(3).toString());
        const QString nome = quem.isEmpty() ? lugar : QStringLiteral("%1 (%2)").arg(lugar, quem.join(QStringLiteral(", ")));
        if (!r.contains(nome))
            r << nome;
    }
    return r;
}

} // namespace CopiaSeguranca

} // namespace admin
