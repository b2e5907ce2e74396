// MigraBanco: moves a shop's database between its shared file and a
// PostgreSQL server, both ways, by the copy the backups use.
//
//   MigraBanco --de <pasta com Norvat.mdb> --para <serviço>
//   MigraBanco --de-servico <serviço> --para-pasta <pasta>
//
// The destination's tables are made or upgraded first; the copy is one
// transaction on each side (a failed copy leaves the destination as it
// was). The source file is read from a copy of its own made by the engine
// (VACUUM INTO, one consistent state even while a workstation writes) and
// upgraded there, so it is never written; a server's copy ends with VACUUM
// ANALYZE of the shop's tables. A destination that already holds
// rows is refused unless --substitui. One line per table as it is copied,
// then the row counts of the destination read again and compared with the
// rows read, and the values the destination could not take as they were:
// exit status 0 when all agree, 2 when any differs, 1 on error.
#include "nucleo/ArquivoBanco.h"
#include "nucleo/ArquivosTrabalho.h"
#include "nucleo/Banco.h"
#include "schema/AtualizaBanco.h"
#include "schema/CopiaBanco.h"
#include "schema/Esquema.h"
#include "schema/EsquemaServidor.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include "tools/EspacoNomes.h"

namespace tools {

namespace {

int Erro(const QString& texto)
{
    std::fprintf(stderr, "MigraBanco: %s\n", qPrintable(texto));
    return 1;
}

void Linha(const QString& texto)
{
    std::printf("%s\n", qPrintable(texto));
    std::fflush(stdout);
}

// Whether any table of the shop in <banco> holds a row.
bool TemLinhas(Banco& banco)
{
    for (const QString& tabela : Esquema::TodasTabelas())
        if (banco.TabelaExiste(tabela)
            && banco.Existe(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(Banco::Nome(tabela))))
            return true;
    return false;
}

void MostraTabela(const TabelaCopiada& t)
{
    Linha(QStringLiteral("%1: %2 linhas").arg(t.tabela, -24).arg(t.origem));
}

// The counts of the destination, read again on a connection of its own,
// against the rows read from the source. 0 when all agree, else 2.
int Confere(const QList<TabelaCopiada>& copiadas, Banco& destino)
{
    int diferentes = 0;
    qint64 linhas = 0;
    for (const TabelaCopiada& t : copiadas) {
        const qint64 n = destino.Inteiro(QStringLiteral("SELECT count(*) FROM %1").arg(Banco::Nome(t.tabela)));
        linhas += n;
        if (n != t.origem) {
            ++diferentes;
            Linha(QStringLiteral("DIFERENÇA em %1: %2 linhas lidas, %3 no destino").arg(t.tabela).arg(t.origem).arg(n));
        } else if (t.alterados > 0) {
            ++diferentes;
            Linha(QStringLiteral("DIFERENÇA em %1: %2 valores não cabiam no tipo da coluna (texto que não é número "
                                 "numa coluna de número) e foram gravados vazios")
                      .arg(t.tabela)
                      .arg(t.alterados));
        }
    }
    if (diferentes > 0) {
        Linha(QStringLiteral("Conferência: %1 de %2 tabelas diferentes da origem.").arg(diferentes).arg(copiadas.size()));
        return 2;
    }
    Linha(QStringLiteral("Conferência: %1 tabelas, %2 linhas, todas iguais à origem.").arg(copiadas.size()).arg(linhas));
    return 0;
}

int ParaServidor(const QString& pasta, const QString& servico, bool substitui)
{
    const QString arquivo = QDir(pasta).filePath(QString::fromLatin1(Banco::NomeArquivo));
    if (const QString naoBanco = TextoNaoEBanco(arquivo); !naoBanco.isEmpty())
        return Erro(naoBanco);
    Banco fonte;
    if (!fonte.AbreArquivo(arquivo))
        return Erro(QStringLiteral("%1: %2").arg(arquivo, fonte.Erro()));
    Banco servidor;
    if (!servidor.AbreServidor(servico))
        return Erro(servidor.Erro());
    if (!substitui && TemLinhas(servidor))
        return Erro(QStringLiteral("o banco de dados do serviço %1 já tem dados; use --substitui para trocá-los.")
                        .arg(servico));
    // The file as it is now, in a copy of its own brought up to date.
    const ArquivoTrabalho copia(QDir::tempPath(), QStringLiteral("migracao"));
    if (!copia.Travado())
        return Erro(QStringLiteral("não foi possível criar a cópia de trabalho em %1.").arg(QDir::tempPath()));
    // The copy holds the shop's data: only its owner may read it.
    QFile vazio(copia.Caminho());
    if (!vazio.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
        return Erro(QStringLiteral("não foi possível criar a cópia de trabalho %1.").arg(copia.Caminho()));
    vazio.close();
    fonte.ExecutaProprio(QStringLiteral("VACUUM INTO ?"), {copia.Caminho()});
    fonte.Fecha();
    Banco origem;
    if (!origem.AbreArquivo(copia.Caminho()))
        return Erro(origem.Erro());
    AtualizaBanco(origem);
    Linha(QStringLiteral("Criando as tabelas no servidor (serviço %1)...").arg(servico));
    AtualizaBanco(servidor);
    Linha(QStringLiteral("Copiando %1 para o serviço %2:").arg(arquivo, servico));
    const QList<TabelaCopiada> copiadas = CopiaBanco(origem, servidor, MostraTabela);
    // The planner's figures of the new rows, and the rows marked visible to
    // every reader (an index alone then answers a count): without them the
    // first searches walk whole tables until the server's own cleaning
    // comes round.
    // Only the shop's tables: a bare VACUUM would walk every table of the
    // database, the server's own catalogs too, and warn for each that the
    // shop's user may not clean.
    Linha(QStringLiteral("Atualizando as estatísticas do servidor..."));
    QStringList tabelas;
    for (const TabelaCopiada& t : copiadas)
        tabelas << Banco::Nome(t.tabela);
    if (!tabelas.isEmpty())
        servidor.ExecutaProprio(QStringLiteral("VACUUM ANALYZE %1").arg(tabelas.join(QStringLiteral(", "))));
    Banco conferencia;
    if (!conferencia.AbreServidor(servico))
        return Erro(conferencia.Erro());
    return Confere(copiadas, conferencia);
}

int ParaPasta(const QString& servico, const QString& pasta, bool substitui)
{
    Banco servidor;
    if (!servidor.AbreServidor(servico))
        return Erro(servidor.Erro());
    if (!ServidorTemTabelas(servidor))
        return Erro(QStringLiteral("o banco de dados do serviço %1 não tem as tabelas do sistema.").arg(servico));
    if (!QDir().mkpath(pasta))
        return Erro(QStringLiteral("não foi possível criar a pasta %1.").arg(pasta));
    const QString arquivo = QDir(pasta).filePath(QString::fromLatin1(Banco::NomeArquivo));
    QList<TabelaCopiada> copiadas;
    if (QFileInfo::exists(arquivo)) {
        if (const QString naoBanco = TextoNaoEBanco(arquivo); !naoBanco.isEmpty())
            return Erro(naoBanco);
        Banco destino;
        if (!destino.AbreArquivo(arquivo))
            return Erro(QStringLiteral("%1: %2").arg(arquivo, destino.Erro()));
        if (!substitui && TemLinhas(destino))
            return Erro(QStringLiteral("%1 já tem dados; use --substitui para trocá-los.").arg(arquivo));
        AtualizaBanco(destino);
        Linha(QStringLiteral("Copiando o serviço %1 para %2:").arg(servico, arquivo));
        copiadas = CopiaBanco(servidor, destino, MostraTabela);
    } else {
        // A new file takes its name only when it is whole.
        const ArquivoTrabalho novo(pasta, QStringLiteral("mdb"));
        if (!novo.Travado())
            return Erro(QStringLiteral("não foi possível gravar na pasta %1.").arg(pasta));
        Linha(QStringLiteral("Copiando o serviço %1 para %2:").arg(servico, arquivo));
        copiadas = CopiaParaArquivoNovo(servidor, novo.Caminho(), MostraTabela);
        if (!QFile::rename(novo.Caminho(), arquivo))
            return Erro(QStringLiteral("não foi possível dar o nome %1 ao arquivo novo.").arg(arquivo));
    }
    Banco conferencia;
    if (!conferencia.AbreArquivo(arquivo))
        return Erro(conferencia.Erro());
    return Confere(copiadas, conferencia);
}

} // namespace

} // namespace tools

using namespace tools;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("MigraBanco"));
    QCommandLineParser linha;
    linha.setApplicationDescription(QStringLiteral(
        "Leva o banco de dados de uma loja do arquivo compartilhado (Norvat.mdb) para um servidor PostgreSQL, "
        "ou de volta:\n"
        "  MigraBanco --de <pasta com Norvat.mdb> --para <serviço>\n"
        "  MigraBanco --de-servico <serviço> --para-pasta <pasta>\n"
        "O serviço é um serviço de conexão do pg_service.conf (a senha no ~/.pgpass). As tabelas do destino são "
        "criadas ou atualizadas; a cópia é uma transação só (se falhar, os dados do destino ficam como estavam). Um destino "
        "que já tem dados só é trocado com --substitui. Mostra uma linha por tabela e, no fim, confere o número "
        "de linhas de cada tabela: sai com 0 quando todas conferem, 2 quando alguma difere (ou tinha valores que o "
        "destino não aceita como estavam) e 1 em caso de erro."));
    linha.addHelpOption();
    const QCommandLineOption de(QStringLiteral("de"), QStringLiteral("Pasta do Norvat.mdb de origem."),
                                QStringLiteral("pasta"));
    const QCommandLineOption para(QStringLiteral("para"), QStringLiteral("Serviço de conexão do servidor de destino."),
                                  QStringLiteral("serviço"));
    const QCommandLineOption deServico(QStringLiteral("de-servico"),
                                       QStringLiteral("Serviço de conexão do servidor de origem."),
                                       QStringLiteral("serviço"));
    const QCommandLineOption paraPasta(QStringLiteral("para-pasta"),
                                       QStringLiteral("Pasta onde gravar o Norvat.mdb de destino."),
                                       QStringLiteral("pasta"));
    const QCommandLineOption substitui(QStringLiteral("substitui"),
                                       QStringLiteral("Troca os dados que o destino já tiver."));
    linha.addOptions({de, para, deServico, paraPasta, substitui});
    linha.process(app);

    const bool ida = linha.isSet(de) && linha.isSet(para) && !linha.isSet(deServico) && !linha.isSet(paraPasta);
    const bool volta = linha.isSet(deServico) && linha.isSet(paraPasta) && !linha.isSet(de) && !linha.isSet(para);
    if (!ida && !volta)
        return Erro(QStringLiteral("use --de <pasta> --para <serviço>, ou --de-servico <serviço> --para-pasta <pasta> "
                                   "(--help para mais)"));
    QElapsedTimer relogio;
    relogio.start();
    int r;
    try {
        r = ida ? ParaServidor(QDir(linha.value(de)).absolutePath(), linha.value(para), linha.isSet(substitui))
                : ParaPasta(linha.value(deServico), QDir(linha.value(paraPasta)).absolutePath(), linha.isSet(substitui));
    } catch (const ErroBanco& e) {
        return Erro(QStringLiteral("a cópia falhou; os dados do destino não foram trocados: %1").arg(e.Texto()));
    }
    if (r != 1)
        std::fprintf(stderr, "MigraBanco: %.1f s\n", relogio.elapsed() / 1000.0);
    return r;
}
