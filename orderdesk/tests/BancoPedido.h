#pragma once
// What the order desk's tests share: a shop database with products, and the product searches run as the
// window runs them.
#include "orderdesk/DadosPedido.h"
#include "schema/testes/BancoLoja.h"
#include "orderdesk/EspacoNomes.h"

namespace orderdesk {

class BancoPedido : public BancoLoja<> {
protected:
    void SetUp() override
    {
        PreparaBanco(ModeloBancoNovo());
        Variaveis::UsuarioLogado = QStringLiteral("ADMIN");
    }
    void TearDown() override
    {
        BancoLoja<>::TearDown();
    }

    struct Produto {
        qint64 codigo;
        QVariant ean;
        QString descricao, estoque, preco;
        int excluido = 0;
        QString categoria = {}, fabricante = {}, minimo = {};
    };
    void NovoProduto(const Produto& p)
    {
        // An empty text is a field without value.
        const auto v = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
        Insere("Produto", {{"CodPeca", p.codigo}, {"CodEAN13", p.ean}, {"Descricao", p.descricao},
                           {"QuantidadeEstoque", v(p.estoque)}, {"PrecoVenda", v(p.preco)}, {"Excluidos", p.excluido},
                           {"Categoria", v(p.categoria)}, {"Fabricante", v(p.fabricante)}, {"PrecoMinimo", v(p.minimo)}});
    }
    QString Estoque(qint64 codigo) { return Valor("Produto", "CodPeca", codigo, "QuantidadeEstoque").toString(); }

    // The descriptions a search lists, in order.
    QStringList Busca(BuscaPedido::Modo modo, const QString& texto)
    {
        BuscaPedido::ModeloBusca modelo;
        const int n = BuscaPedido::Busca(modelo, banco, modo, texto);
        modelo.LeTudo();
        QStringList r;
        for (int i = 0; i < n; ++i)
            r << modelo.Item(i)[BusDescricao];
        return r;
    }
    // The first item a search lists.
    ItemBusca Item(BuscaPedido::Modo modo, const QString& texto)
    {
        BuscaPedido::ModeloBusca modelo;
        EXPECT_GT(BuscaPedido::Busca(modelo, banco, modo, texto), 0) << texto.toStdString();
        return modelo.Item(0);
    }
};

} // namespace orderdesk
