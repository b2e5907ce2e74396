#pragma once
// What the tests of the windows share: a shop database made by the schema
// module once per run and copied into a temporary folder for each test
// (the session's database folder names it), scripted desktop services, a connection of the
// test's own, and helpers to write and read rows and to type into boxes.
//
//   class BancoClientes : public BancoLoja<> {
//       void SetUp() override { PreparaBanco(ModeloBancoNovo()); ... }
//   };

#include "nucleo/Banco.h"
#include "nucleo/ConfereDocumentos.h"
#include "nucleo/EstruturaPrograma.h"
#include "nucleo/Ini.h"
#include "platform/Janelas.h"
#include "platform/testes/PastaTeste.h"
#include "platform/testes/Teclado.h"
#include "platform/testes/ServicosTeste.h"
#include "schema/AtualizaBanco.h"
#include "schema/BancoNovo.h"
#include "schema/testes/BancoServidor.h"
#include "shell/Acoes.h"
#include "shell/Conectar.h"
#include "nucleo/Sessao.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMap>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include "schema/EspacoNomes.h"

namespace schema {

// A model database made by <cria> once: once per test process, and once
// per build of the test program when ctest names a folder that outlives the
// processes (NORVAT_MODELOS_TESTE; ctest runs each test in a process of its
// own). The first process to finish one moves it into place; the others
// read it.
inline QString ModeloFeito(const QString& nome, const std::function<bool(const QString& arquivo)>& cria)
{
    static QTemporaryDir local;
    static QMap<QString, QString> feitos;
    if (feitos.contains(nome))
        return feitos.value(nome);
    QString pasta = qEnvironmentVariable("NORVAT_MODELOS_TESTE");
    QString arquivo;
    if (!pasta.isEmpty() && QDir().mkpath(pasta)) {
        // Named by the program's build, so a rebuilt schema makes new models.
        const QFileInfo programa(QCoreApplication::applicationFilePath());
        const QString prefixo = programa.fileName() + QLatin1Char('-');
        const QString chave = prefixo + QString::number(programa.lastModified().toMSecsSinceEpoch())
                              + QLatin1Char('-') + QString::number(programa.size()) + QLatin1Char('-');
        arquivo = QDir(pasta).filePath(chave + nome + QStringLiteral(".mdb"));
        if (!QFile::exists(arquivo)) {
            for (const QString& velho : QDir(pasta).entryList({prefixo + QLatin1Char('*')}, QDir::Files))
                if (!velho.startsWith(chave))
                    QFile::remove(QDir(pasta).filePath(velho));
            const QString temporario = arquivo + QLatin1Char('.') + QString::number(QCoreApplication::applicationPid());
            QFile::remove(temporario);
            if (!cria(temporario))
                return {};
            if (!QFile::rename(temporario, arquivo)) // another process was first
                QFile::remove(temporario);
        }
    } else {
        arquivo = local.filePath(nome + QStringLiteral(".mdb"));
        if (!cria(arquivo))
            return {};
    }
    if (!QFile::exists(arquivo))
        return {};
    feitos.insert(nome, arquivo);
    return arquivo;
}

// A new database (CriaBancoNovo) whose first user is ADMIN with this
// password.
inline QString ModeloBancoNovo(const QString& senha = QStringLiteral("admin"))
{
    const QString nome = QStringLiteral("novo-")
                         + QString::fromLatin1(QCryptographicHash::hash(senha.toUtf8(), QCryptographicHash::Sha1).toHex().left(12));
    return ModeloFeito(nome, [&senha](const QString& arquivo) {
        QString erro;
        if (!CriaBancoNovo(arquivo, QStringLiteral("ADMIN"), senha, &erro)) {
            ADD_FAILURE() << erro.toStdString();
            return false;
        }
        return true;
    });
}

// The base tables and the upgrade, with no rows at all.
inline QString ModeloBancoAtualizado()
{
    return ModeloFeito(QStringLiteral("atualizado"), [](const QString& arquivo) {
        Banco b;
        if (!b.Cria(arquivo))
            return false;
        CriaTabelasBase(b);
        AtualizaBanco(b);
        b.Fecha();
        return true;
    });
}

// Copies a model database to <arquivo>, writable by the test.
inline bool CopiaBancoModelo(const QString& modelo, const QString& arquivo)
{
    if (modelo.isEmpty() || !QFile::copy(modelo, arquivo))
        return false;
    return QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner);
}

// Back to a new session: every value empty, the shared connections closed.
inline void ZeraSessao(Sessao& sessao)
{
    for (int i = 1; i <= 5; ++i)
        DisconectaModulo(i);
    sessao = Sessao{};
}

template <class ServicosDoTeste = ServicosTeste>
class BancoLoja : public ::testing::Test {
protected:
    // The session the test's windows are given (the program's, in a run).
    Sessao sessao;
    PastaTeste pasta;
    ServicosDoTeste servicos;
    Banco banco;
    QString baseServidor; // the test's database on the run's server, if any

    // Copies the model into the test's folder, opens it and points the
    // session there; the session starts empty.
    void PreparaBanco(const QString& modelo)
    {
        ZeraSessao(sessao);
        ASSERT_FALSE(modelo.isEmpty());
        ASSERT_TRUE(CopiaBancoModelo(modelo, pasta.Arquivo(QStringLiteral("Norvat.mdb"))));
        sessao.local.caminhoBanco = pasta.Caminho();
        if (!ServicoDeTeste().isEmpty()) {
            baseServidor = BaseDeTeste(modelo);
            ASSERT_FALSE(baseServidor.isEmpty());
            DefineServidorBanco(ServicoDeTeste(), baseServidor);
        }
        ASSERT_TRUE(banco.Abre(pasta.Caminho())) << banco.Erro().toStdString();
        Acoes::Limpa();
    }

    // Points the programs at a database that cannot be opened (a folder
    // without the file; on the run's server, a database that does not
    // exist), or back at the test's own.
    void BancoAusente(bool ausente = true)
    {
        sessao.local.caminhoBanco = ausente ? pasta.Arquivo(QStringLiteral("nada")) : pasta.Caminho();
        if (!baseServidor.isEmpty())
            DefineServidorBanco(ServicoDeTeste(), ausente ? QStringLiteral("nao_existe") : baseServidor);
    }

    // On the run's server, the settings file <ini> names that server
    // ([Local] Banco, Servico), so a program started as shipped opens the
    // test's database there too.
    void LocalNoServidor(const QString& ini)
    {
        if (baseServidor.isEmpty())
            return;
        GravaIni(QStringLiteral("Local"), QStringLiteral("Banco"), QStringLiteral("PostgreSQL"), ini);
        GravaIni(QStringLiteral("Local"), QStringLiteral("Servico"), ServicoDeTeste(), ini);
    }

    void TearDown() override
    {
        Janelas::DescarregaTodas();
        Apaga();
        banco.Fecha();
        Acoes::Limpa();
        ZeraSessao(sessao);
        // The next test's program starts anew.
        DefineEstruturaDoPrograma(0);
        if (!baseServidor.isEmpty()) {
            DefineServidorBanco({});
            ApagaBaseDeTeste(baseServidor);
            baseServidor.clear();
        }
    }

    // Destroys the windows whose deletion is pending.
    static void Apaga() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Types a text into a box key by key, as the user does.
    static void Tecla(QWidget* alvo, const QString& texto) { Digita(alvo, texto); }

    // The focus leaving (or entering) a control for a reason of the user's.
    static void Foco(QWidget* alvo, QEvent::Type tipo, Qt::FocusReason motivo = Qt::TabFocusReason)
    {
        QFocusEvent e(tipo, motivo);
        QApplication::sendEvent(alvo, &e);
    }

    // Inserts a row with the given columns (the others take their defaults).
    qint64 Insere(const QString& tabela, const QHash<QString, QVariant>& valores)
    {
        QStringList nomes, marcas;
        QVariantList dados;
        for (auto it = valores.constBegin(); it != valores.constEnd(); ++it) {
            nomes << Banco::Nome(it.key());
            marcas << QStringLiteral("?");
            dados << it.value();
        }
        auto q = banco.Grava(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING rowid")
                                   .arg(Banco::Nome(tabela), nomes.join(','), marcas.join(',')),
                               dados);
        return Banco::Inserido(q);
    }

    // A state no window makes (an older shop's rows, a table lost, a value
    // that cannot be read): written as a restore writes, in a whole-table
    // load, past the check before every commit.
    void ComoCarga(const std::function<void()>& escreve)
    {
        nucleo::Transacao t(banco);
        nucleo::CargaInteira carga(banco);
        escreve();
        t.Confirma();
    }
    void ComoCarga(const QString& sql, const QVariantList& valores = {})
    {
        ComoCarga([&] { banco.ExecutaProprio(sql, valores); });
    }

    // A column of the row with this code (the first one, by rowid).
    QVariant Valor(const QString& tabela, const QString& colunaCodigo, const QVariant& codigo, const QString& coluna)
    {
        return banco.Valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY rowid")
                               .arg(Banco::Nome(coluna), Banco::Nome(tabela), Banco::Nome(colunaCodigo)),
                           {codigo});
    }

    // Rows of a table, or of those that meet a condition of the test's own
    // with its bound values.
    int Conta(const QString& tabela, const QString& condicao = {}, const QVariantList& valores = {})
    {
        QStringList partes = {QStringLiteral("SELECT COUNT(*) FROM"), Banco::Nome(tabela)};
        if (!condicao.isEmpty())
            partes << QStringLiteral("WHERE") << condicao;
        return banco.Valor(partes.join(QLatin1Char(' ')), valores).toInt();
    }

    QStringList Textos() const { return servicos.Textos(); }

    // The columns of the rows that meet <condicao>, in rowid order, as
    // stored: "Coluna=texto", or "Coluna=Null" for a Null, one row after
    // another, joined by Juntas, so a whole stored form compares (and a
    // failure prints) at once.
    std::string Gravadas(const QString& tabela, const QStringList& colunas, const QString& condicao,
                         const QVariantList& valores = {})
    {
        QStringList nomes;
        for (const QString& c : colunas)
            nomes << Banco::Nome(c);
        auto q = banco.Executa(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY rowid")
                                   .arg(nomes.join(','), Banco::Nome(tabela), condicao),
                               valores);
        QStringList r;
        while (q.next())
            for (int i = 0; i < colunas.size(); ++i)
                r << colunas[i] + QLatin1Char('=')
                        + (q.value(i).isNull() ? QStringLiteral("Null") : q.value(i).toString());
        return Juntas(r);
    }
    static std::string Juntas(const QStringList& partes) { return partes.join(QStringLiteral(" | ")).toStdString(); }
};

} // namespace schema
