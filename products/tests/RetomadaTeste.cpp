// Every context word that resumes a save, through the real windows: a clerk
// without the right to change, who must identify before each save, has a
// manager identify once. The one resumed save runs with the manager's rights
// and records the manager as its author; then the clerk's own rights and
// name are back, and the next save asks again.

#include "BancoProdutos.h"

#include "products/Produto.h"
#include "products/Produtos.h"
#include "registers/Cadastros.h"
#include "registers/Cliente.h"
#include "registers/Fornecedor.h"
#include "registers/Funcionario.h"
#include "registers/Pessoas.h"
#include "shell/Identificacao.h"
#include "shell/SenhaPde.h"

#include <QLineEdit>
#include <QTest>
#include <functional>
#include "products/EspacoNomes.h"

namespace products {

namespace {

// The re-identification window's boxes (shell's SenhaPde).
constexpr int CaixaCodigo = 0;
constexpr int CaixaSenha = 1;

struct RetomadaTeste : BancoProdutos {
    void SetUp() override
    {
        BancoProdutos::SetUp();
        RegistraComandosCadastros(sessao);
        RegistraComandosPessoas(sessao);
        RegistraComandosProdutos(sessao);
        // The clerk: reads everything, changes nothing, identifies before
        // each save. ADMIN (code 1, every right) is the manager.
        sessao.usuario.nome = QStringLiteral("CAIXA");
        sessao.usuario.codigo = QStringLiteral("5");
        sessao.identificaAoGravar = true;
        for (Direito le : {Direito::ClienteLe, Direito::FornecedorLe, Direito::FuncionarioLe, Direito::ProdutoLe})
            sessao.Concede(le);
        for (Direito al : {Direito::ClienteAl, Direito::FornecedorAl, Direito::FuncionarioAl, Direito::ProdutoAl,
                           Direito::AltOs})
            sessao.Concede(al, false);
        Insere(QStringLiteral("Cliente"), {{"CodCliente", "1"}, {"NomeCliente", "ANA"}, {"Excluidos", 0}});
        Insere(QStringLiteral("Fornecedor"), {{"CodFornecedor", 1}, {"NomeEmpresa", "UM"}, {"Excluidos", 0}});
        produto_ = InsereProduto(9, QStringLiteral("Cabo"));
    }

    void Identifica()
    {
        ASSERT_TRUE(Carregada<SenhaPde>());
        SenhaPde* s = Janela<SenhaPde>(sessao);
        s->Text1[CaixaCodigo]->setText(QStringLiteral("1"));
        s->ProcuraUsuario();
        s->Text1[CaixaSenha]->setText(QStringLiteral("admin"));
        s->Continuar();
    }

    qint64 produto_ = 0;

public:
    using BancoProdutos::Coluna;
    using BancoProdutos::Valor;
    using BancoProdutos::sessao;
};

struct Caso {
    const char* palavra;
    Direito direito;
    std::function<void(RetomadaTeste&)> edita; // opens the window and types
    std::function<void(RetomadaTeste&)> salva;  // presses the save button
    std::function<QVariant(RetomadaTeste&)> gravado;
    QString esperado;
};

TEST_F(RetomadaTeste, CadaPalavraRodaUmaVezComOsDireitosEmprestados)
{
    const Caso casos[] = {
        {"Cliente", Direito::ClienteAl,
         [](RetomadaTeste& t) {
             Cliente* c = Janela<Cliente>(t.sessao);
             Janelas::Mostra(c);
             Redigita(c->Text1[Cliente::Caixas::Nome], QStringLiteral("ANA MARIA"));
         },
         [](RetomadaTeste& t) { Janela<Cliente>(t.sessao)->Salvar(); },
         [](RetomadaTeste& t) {
             return t.Valor("Cliente", "CodCliente", "1", "NomeCliente").toString() + '/'
                 + t.Valor("Cliente", "CodCliente", "1", "Alterado").toString();
         },
         QStringLiteral("ANA MARIA/ADMIN")},
        {"Fornecedor", Direito::FornecedorAl,
         [](RetomadaTeste& t) {
             Fornecedor* f = Janela<Fornecedor>(t.sessao);
             Janelas::Mostra(f);
             Redigita(f->Text1[Fornecedor::Caixas::Empresa], QStringLiteral("UM SA"));
         },
         [](RetomadaTeste& t) { Janela<Fornecedor>(t.sessao)->Salvar(); },
         [](RetomadaTeste& t) { return t.Valor("Fornecedor", "CodFornecedor", 1, "NomeEmpresa"); },
         QStringLiteral("UM SA")},
        {"Funcionario", Direito::FuncionarioAl,
         [](RetomadaTeste& t) {
             Funcionario* f = Janela<Funcionario>(t.sessao);
             Janelas::Mostra(f);
             Redigita(f->Text1[Funcionario::Caixas::Funcao], QStringLiteral("Dono"));
         },
         [](RetomadaTeste& t) { Janela<Funcionario>(t.sessao)->Salvar(); },
         [](RetomadaTeste& t) { return t.Valor("Usuario", "CodUsuario", "1", "Funcao"); },
         QStringLiteral("Dono")},
        {"Produto", Direito::ProdutoAl,
         [](RetomadaTeste& t) {
             Produto* p = Janela<Produto>(t.sessao);
             Janelas::Mostra(p);
             ASSERT_TRUE(p->MostraPorChave(QStringLiteral("9"), t.produto_));
             QTest::keyClicks(p->Text1[Produto::Caixas::Descricao], QStringLiteral(" USB"));
         },
         [](RetomadaTeste& t) { Janela<Produto>(t.sessao)->Salvar(); },
         [](RetomadaTeste& t) { return t.Coluna(t.produto_, "Descricao"); },
         QStringLiteral("Cabo USB")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.palavra);
        const QVariant antes = c.gravado(*this);
        c.edita(*this);
        c.salva(*this);
        EXPECT_EQ(sessao.identificacao.contexto, QString::fromLatin1(c.palavra));
        EXPECT_EQ(c.gravado(*this), antes); // nothing before the identification
        Identifica();
        // Saved once, with the manager's right, under the manager's name...
        EXPECT_EQ(c.gravado(*this).toString(), c.esperado);
        EXPECT_FALSE(Carregada<SenhaPde>());
        // ...and the clerk is back, with the clerk's own rights.
        EXPECT_EQ(sessao.usuario.nome, QStringLiteral("CAIXA"));
        EXPECT_EQ(sessao.usuario.codigo, QStringLiteral("5"));
        EXPECT_FALSE(sessao.Permite(c.direito));
        EXPECT_FALSE(sessao.Permite(Direito::AltOs));
        EXPECT_TRUE(sessao.identificaAoGravar);
        EXPECT_FALSE(sessao.identificacao.identificado);
        // The next save asks again.
        EXPECT_TRUE(PedeIdentificacao(sessao, QString::fromLatin1(c.palavra)));
        Janela<SenhaPde>(sessao)->Cancelar();
        Janelas::DescarregaTodas();
        Apaga();
        servicos.mensagens.clear();
    }
}

} // namespace

} // namespace products
