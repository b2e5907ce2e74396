#pragma once
// Fixture of the register tests: a shop database made by the schema module
// (base tables and the upgrade, built once per run and copied for each
// test) in a temporary folder that CaminhoBanco names, scripted desktop
// services, the registers' commands, and helpers that write and read rows
// straight through a connection of the test's own.

#include "platform/Banco.h"
#include "platform/Janelas.h"
#include "platform/testes/PastaTeste.h"
#include "platform/testes/ServicosTeste.h"
#include "registers/Cadastros.h"
#include "schema/AtualizaBanco.h"
#include "shell/Acoes.h"
#include "shell/Variaveis.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

inline QString ModeloBancoCadastros()
{
    static QTemporaryDir pasta;
    static const QString caminho = [] {
        const QString arquivo = pasta.filePath(QStringLiteral("modelo.mdb"));
        Banco b;
        if (!b.Cria(arquivo))
            return QString();
        CriaTabelasBase(b);
        AtualizaBanco(b);
        return arquivo;
    }();
    return caminho;
}

class BancoCadastros : public ::testing::Test {
protected:
    PastaTeste pasta;
    ServicosTeste servicos;
    Banco banco;

    void SetUp() override
    {
        Variaveis::ZeraVariaveis();
        const QString modelo = ModeloBancoCadastros();
        ASSERT_FALSE(modelo.isEmpty());
        ASSERT_TRUE(QFile::copy(modelo, pasta.Arquivo(QStringLiteral("Norvat.mdb"))));
        QFile::setPermissions(pasta.Arquivo(QStringLiteral("Norvat.mdb")), QFile::ReadOwner | QFile::WriteOwner);
        Variaveis::CaminhoBanco = pasta.Caminho();
        ASSERT_TRUE(banco.Abre(pasta.Caminho()));
        Variaveis::UsuarioLogado = QStringLiteral("MARIA");
        Variaveis::UsuarioSe = 0;
        Variaveis::TipoLetra = QStringLiteral("False");
        Variaveis::OSAbreCompleta = QStringLiteral("False");
        Variaveis::OSAbrePesquisa = QStringLiteral("False");
        Acoes::Limpa();
        RegistraComandosCadastros();
    }

    void TearDown() override
    {
        Janelas::DescarregaTodas();
        Apaga();
        banco.Fecha();
        Acoes::Limpa();
        Variaveis::ZeraVariaveis();
    }

    // Destroys the windows whose deletion is pending.
    static void Apaga() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Inserts a row with the given columns (the others take the empty text
    // or, for yes/no columns, 0).
    qint64 Insere(const QString& tabela, const QHash<QString, QVariant>& valores)
    {
        QStringList nomes, marcas;
        QVariantList dados;
        for (auto it = valores.constBegin(); it != valores.constEnd(); ++it) {
            nomes << Banco::Nome(it.key());
            marcas << QStringLiteral("?");
            dados << it.value();
        }
        auto q = banco.Executa(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(Banco::Nome(tabela), nomes.join(','), marcas.join(',')),
                               dados);
        return q.lastInsertId().toLongLong();
    }

    qint64 InsereCliente(const QString& codigo, const QString& nome, QHash<QString, QVariant> extras = {})
    {
        extras.insert(QStringLiteral("CodCliente"), codigo);
        extras.insert(QStringLiteral("NomeCliente"), nome);
        if (!extras.contains(QStringLiteral("Excluidos")))
            extras.insert(QStringLiteral("Excluidos"), 0);
        return Insere(QStringLiteral("Cliente"), extras);
    }

    qint64 InsereFornecedor(qint64 codigo, const QString& nome, QHash<QString, QVariant> extras = {})
    {
        extras.insert(QStringLiteral("CodFornecedor"), codigo);
        extras.insert(QStringLiteral("NomeEmpresa"), nome);
        if (!extras.contains(QStringLiteral("Excluidos")))
            extras.insert(QStringLiteral("Excluidos"), 0);
        return Insere(QStringLiteral("Fornecedor"), extras);
    }

    // A column of the row with this code (the first one, by rowid).
    QVariant Valor(const QString& tabela, const QString& colunaCodigo, const QVariant& codigo, const QString& coluna)
    {
        return banco.Valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY rowid")
                               .arg(Banco::Nome(coluna), Banco::Nome(tabela), Banco::Nome(colunaCodigo)),
                           {codigo});
    }

    int Conta(const QString& tabela)
    {
        return banco.Valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(Banco::Nome(tabela))).toInt();
    }

    QStringList Textos() const { return servicos.Textos(); }

    // Types a text into a widget key by key, as the keyboard does (letters
    // with accents too, which QTest::keyClicks refuses).
    static void Tecla(QWidget* alvo, const QString& texto)
    {
        for (QChar ch : texto) {
            int codigo = ch.toUpper().unicode() <= 0xff ? ch.toUpper().unicode() : int(Qt::Key_unknown);
            QString escrito(ch);
            if (ch == QLatin1Char('\n')) {
                codigo = Qt::Key_Return;
                escrito = QStringLiteral("\r");
            }
            QKeyEvent aperta(QEvent::KeyPress, codigo, Qt::NoModifier, escrito);
            QApplication::sendEvent(alvo, &aperta);
            QKeyEvent solta(QEvent::KeyRelease, codigo, Qt::NoModifier, escrito);
            QApplication::sendEvent(alvo, &solta);
        }
    }
};
