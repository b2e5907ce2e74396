// The register contract (janelas/testes/ContratoCadastro.h) over the product
// register: its buttons stand at 0 ("&Incluir") and 2 ("&Excluir"/"&Salvar"),
// it opens with empty boxes (the row is shown as the stock list hands it
// over) and its save compares each column with the product shown.

#include "BancoProdutos.h"

#include "janelas/testes/ContratoCadastro.h"
#include "products/ClassificacaoAliquota.h"
#include "products/GrupoProduto.h"
#include "products/Produto.h"

#include <QLineEdit>
#include <QTest>
#include "products/EspacoNomes.h"

namespace products {

namespace {

// The first row of a grid.
constexpr int PrimeiraLinha = 0;

struct CadastroProdutos : BancoProdutos {
    using BancoProdutos::banco;
    using BancoProdutos::Insere;
    using BancoProdutos::InsereProduto;
};

struct RegistroProduto : TracoCadastro<CadastroProdutos> {
    using Janela = Produto;
    static std::optional<Direito> DireitoGrava() { return Direito::ProdutoAl; }
    static QString Tabela() { return QStringLiteral("Produto"); }
    static QString ColunaNome() { return QStringLiteral("Descricao"); }
    static QString ColunaOutra() { return QStringLiteral("Equivalente"); }
    static constexpr int CaixaNome = 2;
    static constexpr int CaixaOutra = 3;
    static constexpr int BotaoGrava = 2;
    static qint64 Insere(CadastroProdutos& b, const QString& nome, const QString& outra)
    {
        return b.InsereProduto(1, nome, {{ColunaOutra(), outra}, {QStringLiteral("Excluidos"), 0}});
    }
    static void Mostra(Produto* j, qint64 linha) { j->MostraPorChave(QStringLiteral("1"), linha); }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Produtos, ContratoCadastro, ::testing::Types<RegistroProduto>);

namespace {

// The tax-class register: saves with button 0, cancels with button 1; a new
// class needs its rate; "Sim" to the close question keeps it open.
struct RegistroAliquota : TracoCadastro<CadastroProdutos> {
    using Janela = ClassificacaoAliquota;
    static std::optional<Direito> DireitoGrava() { return Direito::ProdutoAl; }
    static QString Tabela() { return QStringLiteral("ClassificaAliquota"); }
    static QString ColunaNome() { return QStringLiteral("Descricao"); }
    static QString ColunaOutra() { return QStringLiteral("ICMS"); }
    static constexpr int CaixaOutra = 1;
    static constexpr bool ExclusaoLogica = false;
    static constexpr bool FechaAoSalvar = false;
    static QString PerguntaExclusao(const QString& nome)
    {
        return QStringLiteral("Excluir registro classificação  [ %1 ]").arg(nome);
    }
    static void CompletaNovo(CadastroProdutos*, ClassificacaoAliquota* j) { QTest::keyClicks(j->TxtICMS, "18"); }
    static qint64 Insere(CadastroProdutos& b, const QString& nome, const QString& outra)
    {
        return b.Insere(QStringLiteral("ClassificaAliquota"), {{ColunaNome(), nome}, {ColunaOutra(), outra}});
    }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Aliquotas, ContratoCadastro, ::testing::Types<RegistroAliquota>);

namespace {

// The groups and subgroups register, on its group page: saves with button
// 0, cancels with button 1; it opens with empty boxes (the row is chosen in
// the grid); a group has no column beside its name; no notices; deletes are
// physical and take the subgroups along; "Sim" to the close question keeps
// it open.
struct RegistroGrupo : TracoCadastro<CadastroProdutos> {
    using Janela = GrupoProduto;
    static std::optional<Direito> DireitoGrava() { return Direito::ProdutoAl; }
    static QString Tabela() { return QStringLiteral("GrupoProdutos"); }
    static QString ColunaNome() { return QStringLiteral("Grupo"); }
    static constexpr int LimiteNome = 50;
    static constexpr bool ExclusaoLogica = false;
    static constexpr bool FechaAoSalvar = false;
    static constexpr bool TemOutra = false;
    static constexpr bool Avisos = false;
    static QString PerguntaExclusao(const QString& nome)
    {
        return QStringLiteral("Excluir registro Grupo  [ %1 ]  os itens de Sub grupo serão deletados .").arg(nome);
    }
    static qint64 Insere(CadastroProdutos& b, const QString& nome, const QString& /*outra*/)
    {
        return b.Insere(QStringLiteral("GrupoProdutos"), {{ColunaNome(), nome}});
    }
    static void Mostra(GrupoProduto* j, qint64 /*linha*/) { j->GradeGrupo_Click(PrimeiraLinha); }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Grupos, ContratoCadastro, ::testing::Types<RegistroGrupo>);

} // namespace products
