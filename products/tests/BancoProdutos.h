#pragma once
// Fixture of the product tests: a new shop database made by the schema
// module (once per run, copied for each test) in a temporary folder that
// CaminhoBanco names, scripted desktop services, the products' commands,
// and helpers that write and read rows through a connection of the test's
// own.

#include "schema/testes/BancoLoja.h"
#include "products/EspacoNomes.h"

namespace products {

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

class BancoProdutos : public BancoLoja<ServicosProdutos> {
protected:
    void SetUp() override
    {
        PreparaBanco(ModeloBancoNovo());
        sessao.usuario.nome = QStringLiteral("MARIA");
        sessao.identificaAoGravar = false;
        sessao.Concede(Direito::ProdutoLe);
        sessao.Concede(Direito::ProdutoAl);
        sessao.empresa.TipoLetra = false;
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
};

} // namespace products
