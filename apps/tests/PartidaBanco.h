#pragma once
// What the tests of a program's start with the shop's database share: the
// program folder of a server or of a workstation (on the run's server too),
// and the database one structure version older (a column the upgrade adds
// is missing) or newer than the program.

#include "nucleo/CacheBanco.h"
#include "nucleo/Ini.h"
#include "platform/Janelas.h"
#include "schema/VersaoEstrutura.h"
#include "schema/testes/BancoLoja.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDriver>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include "apps/EspacoNomes.h"

namespace apps {

class PartidaBanco : public schema::BancoLoja<> {
protected:
    // The column an older release lacks (the upgrade adds it).
    const QString tabelaAntiga = QStringLiteral("OrdemServico"), colunaAntiga = QStringLiteral("DefeitoReal");

    void SetUp() override
    {
        PreparaBanco(schema::ModeloBancoNovo());
        DefinePastaPrograma(pasta.Caminho());
        GravaIni(QStringLiteral("Local"), QStringLiteral("Servidor"), QStringLiteral("True"), ArquivoIni());
        LocalNoServidor(ArquivoIni());
    }

    void TearDown() override
    {
        schema::BancoLoja<>::TearDown();
        DefinePastaPrograma({});
        DefineCacheBanco(0);
    }

    // This machine is a workstation reaching the server's folder.
    void Estacao()
    {
        GravaIni(QStringLiteral("Local"), QStringLiteral("Servidor"), QStringLiteral("False"), ArquivoIni());
        GravaIni(QStringLiteral("Local"), QStringLiteral("Caminho"), pasta.Caminho(), ArquivoIni());
    }

    // The database as an older release left it.
    void FazAntigo()
    {
        banco.ExecutaProprio(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(tabelaAntiga, colunaAntiga));
        schema::GravaVersaoEstrutura(banco, schema::VersaoEstrutura - 1);
        ASSERT_FALSE(TemColunaAntiga());
    }

    bool TemColunaAntiga()
    {
        return banco.Colunas(tabelaAntiga).contains(colunaAntiga, Qt::CaseInsensitive);
    }

    int Versao() { return schema::VersaoGravada(banco); }

    // A text saved over the shop's database file (on the shared file; false
    // on the server, which has no such file).
    bool TrocaPorTexto()
    {
        if (banco.NoServidor())
            return false;
        banco.Fecha();
        QFile f(pasta.Arquivo(QStringLiteral("Norvat.mdb")));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        f.write("Lista de clientes da loja\nJOAO 9999-1234\n");
        return true;
    }
    // What the programs say of it.
    QString TextoTroca() const
    {
        return QStringLiteral("O arquivo %1 não é um banco de dados do sistema").arg(pasta.Arquivo(QStringLiteral("Norvat.mdb")));
    }

    // The texts of the message boxes shown.
    QStringList Mensagens() const
    {
        QStringList r;
        for (const MensagemMostrada& m : servicos.mensagens)
            r << m.texto;
        return r;
    }

    // The page cache of every connection to the file the program opened
    // (the test's own aside), in KiB as the engine reports it.
    QList<qint64> CachesDoPrograma()
    {
        QList<qint64> r;
        for (const QString& nome : QSqlDatabase::connectionNames()) {
            QSqlDatabase db = QSqlDatabase::database(nome, false);
            if (nome == banco.Conexao().connectionName() || !db.isOpen() || db.driverName() != QLatin1String("QSQLITE"))
                continue;
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("PRAGMA cache_size")) && q.next())
                r << q.value(0).toLongLong();
        }
        return r;
    }
};

} // namespace apps
