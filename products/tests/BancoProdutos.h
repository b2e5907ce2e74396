#pragma once
// Fixture of the product tests: a new shop database made by the schema
// module (once per run, copied for each test) in a temporary folder that
// CaminhoBanco names, scripted desktop services, the products' commands,
// and helpers that write and read rows through a connection of the test's
// own.

#include "platform/Banco.h"
#include "platform/Janelas.h"
#include "platform/testes/PastaTeste.h"
#include "platform/testes/ServicosTeste.h"
#include "schema/BancoNovo.h"
#include "shell/Acoes.h"
#include "shell/Variaveis.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

inline QString ModeloBancoProdutos()
{
    static QTemporaryDir pasta;
    static const QString caminho = [] {
        const QString arquivo = pasta.filePath(QStringLiteral("Norvat.mdb"));
        QString erro;
        if (!CriaBancoNovo(arquivo, QStringLiteral("ADMIN"), QStringLiteral("admin"), &erro))
            return QString();
        return arquivo;
    }();
    return caminho;
}

// The scripted services, also keeping the names the file dialogs proposed.
class ServicosProdutos : public ServicosTeste {
public:
    QStringList sugestoes;
    QString EscolheArquivoAbrir(const QString& titulo, const QString& pasta, const QString& filtro) override
    {
        sugestoes << pasta;
        return ServicosTeste::EscolheArquivoAbrir(titulo, pasta, filtro);
    }
    QString EscolheArquivoSalvar(const QString& titulo, const QString& sugestao, const QString& filtro) override
    {
        sugestoes << sugestao;
        return ServicosTeste::EscolheArquivoAbrir(titulo, sugestao, filtro);
    }
};

class BancoProdutos : public ::testing::Test {
protected:
    PastaTeste pasta;
    ServicosProdutos servicos;
    Banco banco;

    void SetUp() override
    {
        Variaveis::ZeraVariaveis();
        const QString modelo = ModeloBancoProdutos();
        ASSERT_FALSE(modelo.isEmpty());
        ASSERT_TRUE(QFile::copy(modelo, pasta.Arquivo(QStringLiteral("Norvat.mdb"))));
        QFile::setPermissions(pasta.Arquivo(QStringLiteral("Norvat.mdb")), QFile::ReadOwner | QFile::WriteOwner);
        Variaveis::CaminhoBanco = pasta.Caminho();
        ASSERT_TRUE(banco.Abre(pasta.Caminho()));
        Variaveis::UsuarioLogado = QStringLiteral("MARIA");
        Variaveis::UsuarioSe = 0;
        Variaveis::ProdutoLe = 1;
        Variaveis::ProdutoAl = 1;
        Variaveis::TipoLetra = QStringLiteral("False");
        Acoes::Limpa();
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

    // Inserts a row with the given columns; returns its rowid.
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

    qint64 InsereProduto(qint64 codigo, const QString& descricao, QHash<QString, QVariant> extras = {})
    {
        extras.insert(QStringLiteral("CodPeca"), codigo);
        extras.insert(QStringLiteral("Descricao"), descricao);
        return Insere(QStringLiteral("Produto"), extras);
    }

    void InsereKit(qint64 codKit, const QString& codPeca, const QString& quantidade, const QString& valor)
    {
        Insere(QStringLiteral("KitVenda"), {{"CodKit", codKit},
                                            {"CodPeca", codPeca},
                                            {"Descricao", "Item " + codPeca},
                                            {"Quantidade", quantidade},
                                            {"ValorVenda", valor},
                                            {"ValorTotal", valor},
                                            {"Fornecedor", "Forn"}});
    }

    // A column of the product row with this rowid.
    QVariant Coluna(qint64 linha, const QString& coluna)
    {
        return banco.Valor(QStringLiteral("SELECT %1 FROM Produto WHERE rowid = ?").arg(Banco::Nome(coluna)), {linha});
    }

    int Conta(const QString& tabela, const QString& condicao = {}, const QVariantList& valores = {})
    {
        return banco
            .Valor(QStringLiteral("SELECT COUNT(*) FROM %1%2")
                       .arg(Banco::Nome(tabela), condicao.isEmpty() ? QString() : " WHERE " + condicao),
                   valores)
            .toInt();
    }

    QStringList Textos() const { return servicos.Textos(); }
};
