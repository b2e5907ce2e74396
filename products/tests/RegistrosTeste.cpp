/*
 * Drives the group and tax class windows by typing into their boxes and calling their button
 * methods, then checks the message raised, the grid and the rows stored. The fixture ties these
 * together: an answer goes into servicos.respostas before the call that asks, and
 * servicos.mensagens keeps what was shown. Rows written directly with Insere or Altera bypass the
 * windows, which shows when a window reads its tables again. Steps within a test build on one
 * another, so the rows and choices left by one block are the start of the next.
 */
#include "BancoProdutos.h"

#include "products/ClassificacaoAliquota.h"
#include "products/GrupoProduto.h"
#include "products/Produto.h"
#include "janelas/Mensagens.h"
#include "shell/Avisos.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include "products/EspacoNomes.h"

namespace products {

namespace {

// Rows of a grid, from the top.
constexpr int PrimeiraLinha = 0;
constexpr int SegundaLinha = 1;

class RegistrosTeste : public BancoProdutos {
protected:
    template <class T>
    T* Abre()
    {
        T* j = Janela<T>(sessao);
        Janelas::Mostra(j);
        return j;
    }
    // Reads through the model, so no painting is needed. An invalid index yields an empty text, so
    // a missing row looks like an empty cell; rowCount() tells the two apart.
    static QString Celula(QTableView* grade, int linha, int coluna)
    {
        return grade->model()->index(linha, coluna).data().toString();
    }
    // Gives an empty text when nothing was shown, since back() on an empty container is undefined.
    QString UltimaMensagem() const { return servicos.mensagens.empty() ? QString() : servicos.mensagens.back().texto; }
};

TEST_F(RegistrosTeste, GruposVaziosEInclusao)
{
    GrupoProduto* g = Abre<GrupoProduto>();
    EXPECT_FALSE(g->GradeGrupo->isEnabled());
    EXPECT_FALSE(g->Botao[GrupoProduto::Botoes::ExcluiCancela]->isEnabled());
    EXPECT_FALSE(g->TxtGrupo->isEnabled());
    EXPECT_FALSE(g->TxtSubGrupo->isEnabled());

    // "&Incluir", Enter only, "&Salvar".
    g->Incluir();
    EXPECT_EQ(g->Botao[GrupoProduto::Botoes::IncluiSalva]->text(), "&Salvar");
    EXPECT_EQ(g->Botao[GrupoProduto::Botoes::ExcluiCancela]->text(), "&Cancelar");
    QTest::keyClick(g->TxtGrupo, Qt::Key_Return);
    // Enter in the empty box adds no text, so the save is refused. The window stays in inclusion:
    // the next keys and Salvar store "Cabos" without another Incluir.
    g->Salvar();
    EXPECT_EQ(UltimaMensagem(), "Não permitido salvar GRUPO se estiver vazio");
    EXPECT_EQ(Conta("GrupoProdutos"), 0);

    QTest::keyClicks(g->TxtGrupo, "Cabos");
    g->Salvar();
    // Goes straight into the table, so the count of 3 after the next save shows that the grid was
    // read again.
    Insere("GrupoProdutos", {{"Grupo", "Áudio"}});
    g->Incluir();
    QTest::keyClicks(g->TxtGrupo, "Zinco");
    g->Salvar();
    ASSERT_EQ(g->GradeGrupo->model()->rowCount(), 3);
    // "Áudio" is sorted as if it began with a plain A; by character code Á comes after Z and the
    // row would be last.
    EXPECT_EQ(Celula(g->GradeGrupo, 0, 1), "Áudio");
    EXPECT_EQ(Celula(g->GradeGrupo, 1, 1), "Cabos");
    EXPECT_EQ(g->Botao[GrupoProduto::Botoes::IncluiSalva]->text(), "&Incluir");
    EXPECT_EQ(g->NovoGrupo + g->GrupoAlterado, 0);
    EXPECT_TRUE(g->Botao[GrupoProduto::Botoes::ExcluiCancela]->isEnabled());
}

TEST_F(RegistrosTeste, SubGruposDoGrupoEscolhido)
{
    Insere("GrupoProdutos", {{"CodGrupo", 7}, {"Grupo", "Cabos"}});
    Insere("GrupoProdutos", {{"CodGrupo", 8}, {"Grupo", "Placas"}});
    GrupoProduto* g = Abre<GrupoProduto>();

    // No group chosen.
    g->TabGrupo->setCurrentIndex(1);
    // Incluir and typing work without a group; it is the save that refuses, since a subgroup row
    // carries the code of its group.
    g->Incluir();
    EXPECT_EQ(g->NovoSubGrupo, 1);
    QTest::keyClicks(g->TxtSubGrupo, "Coaxial");
    g->Salvar();
    EXPECT_EQ(UltimaMensagem(), "Antes de adicionar um SUBGRUPO tem que escolher o grupo");
    EXPECT_EQ(Conta("SubGrupoProdutos"), 0);
    g->Cancelar();

    g->TabGrupo->setCurrentIndex(0);
    // Calls the grid's handler with the row, without a mouse click. The choice outlives the change
    // to the subgroup page, where Salvar stores code 7 with the new subgroup.
    g->GradeGrupo_Click(PrimeiraLinha);
    EXPECT_EQ(g->TxtCod->text(), "7");
    EXPECT_EQ(g->TxtGrupo->text(), "Cabos");
    g->TabGrupo->setCurrentIndex(1);
    g->Incluir();
    QTest::keyClicks(g->TxtSubGrupo, "Coaxial");
    g->Salvar();
    EXPECT_EQ(banco.Valor("SELECT CodGrupo FROM SubGrupoProdutos WHERE SubGrupo = 'Coaxial'").toString(), "7");
    ASSERT_EQ(g->GradeSubGrupo->model()->rowCount(), 1);
    EXPECT_EQ(Celula(g->GradeSubGrupo, 0, 1), "7");

    // Renaming the chosen subgroup.
    g->GradeSubGrupo_Click(PrimeiraLinha);
    // Qt drops key events sent to a disabled widget, so the box is enabled by hand. It already
    // holds the stored name with the caret at the end, so " RG6" is appended.
    g->TxtSubGrupo->setEnabled(true);
    QTest::keyClicks(g->TxtSubGrupo, " RG6");
    g->Salvar();
    EXPECT_EQ(Celula(g->GradeSubGrupo, 0, 0), "Coaxial RG6");
    EXPECT_EQ(Conta("SubGrupoProdutos"), 1);

    // Deleting on the subgroup page: at once, without a question.
    servicos.mensagens.clear();
    // The message list was emptied just before, so finding it empty afterwards shows that no
    // question was raised.
    g->Excluir();
    EXPECT_EQ(Conta("SubGrupoProdutos"), 0);
    EXPECT_TRUE(servicos.mensagens.empty());
    g->Excluir();
    EXPECT_EQ(UltimaMensagem(), "Não tem registro para excluir");
}

// Group 3 owns three subgroups and group 4 owns one, so the count tells the removal of one group's
// subgroups (4 to 1) from a wipe of the whole table (4 to 0).
TEST_F(RegistrosTeste, ExcluirGrupoLevaSubGrupos)
{
    Insere("GrupoProdutos", {{"CodGrupo", 3}, {"Grupo", "Informática"}});
    Insere("GrupoProdutos", {{"CodGrupo", 4}, {"Grupo", "Outro"}});
    for (const char* s : {"Teclados", "Mouses", "Cabos"})
        Insere("SubGrupoProdutos", {{"CodGrupo", "3"}, {"SubGrupo", s}});
    Insere("SubGrupoProdutos", {{"CodGrupo", "4"}, {"SubGrupo", "Fica"}});
    InsereProduto(1, "Teclado", {{"GrupoProduto", "Informática"}});
    GrupoProduto* g = Abre<GrupoProduto>();
    g->GradeGrupo_Click(PrimeiraLinha);

    servicos.respostas.push_back(Resposta::Nao);
    g->Excluir();
    ASSERT_FALSE(servicos.mensagens.empty());
    EXPECT_EQ(servicos.mensagens.back().texto,
              "Excluir registro Grupo  [ Informática ]  os itens de Sub grupo serão deletados .");
    EXPECT_EQ(servicos.mensagens.back().titulo, "Exclusão de registros");
    EXPECT_EQ(servicos.mensagens.back().icone, Icone::Pergunta);
    EXPECT_EQ(Conta("SubGrupoProdutos"), 4);

    // Nothing is queued this time, and the deletion goes through.
    g->Excluir();
    EXPECT_EQ(Conta("GrupoProdutos"), 1);
    EXPECT_EQ(Conta("SubGrupoProdutos"), 1);
    // The product holds the group's name as text, which stays after the group is gone.
    EXPECT_EQ(banco.Valor("SELECT GrupoProduto FROM Produto").toString(), "Informática");
    EXPECT_EQ(g->GradeGrupo->model()->rowCount(), 1);
}

TEST_F(RegistrosTeste, FecharGrupoRecarregaProduto)
{
    Produto* p = Abre<Produto>();
    EXPECT_EQ(p->ComboGrupo->count(), 0);
    p->NovoGrupo();
    GrupoProduto* g = SeCarregada<GrupoProduto>();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->TabGrupo->currentIndex(), 0);
    g->Incluir();
    QTest::keyClicks(g->TxtGrupo, "Cabos");

    // Yes: the window stays open and saves; the product's list already shows the group.
    servicos.respostas.push_back(Resposta::Sim);
    // After a Yes the window refuses to close, so close() returns false although the save has
    // already happened. The second close() finds nothing pending and succeeds.
    EXPECT_FALSE(g->close());
    EXPECT_EQ(UltimaMensagem(), janelas::Mensagens::AlterouDesejaSalvar);
    EXPECT_EQ(Conta("GrupoProdutos"), 1);
    ASSERT_EQ(p->ComboGrupo->count(), 1);
    EXPECT_EQ(p->ComboGrupo->itemText(0), "Cabos");
    EXPECT_TRUE(g->close());
    Apaga();

    // Opened on the subgroup page; closed after the product window went.
    p->NovoSubGrupo();
    g = SeCarregada<GrupoProduto>();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->TabGrupo->currentIndex(), 1);
    // The product window goes first, so p must not be used after this, and the group window has to
    // close without a product list to reload.
    EXPECT_TRUE(p->close());
    Apaga();
    EXPECT_TRUE(g->close());
}

TEST_F(RegistrosTeste, GrupoESubGrupoNumaGravacao)
{
    Insere("GrupoProdutos", {{"CodGrupo", 7}, {"Grupo", "Cabos"}});
    Insere("GrupoProdutos", {{"CodGrupo", 8}, {"Grupo", "Placas"}});
    Insere("SubGrupoProdutos", {{"CodGrupo", "7"}, {"SubGrupo", "Coaxial"}});
    GrupoProduto* g = Abre<GrupoProduto>();
    // Reads the row with the lowest rowid, whatever order the grid shows, so it keeps following
    // group 7 and its subgroup through the renames.
    const auto nome = [&](const char* tabela, const char* coluna) {
        return banco.Valor(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid LIMIT 1").arg(coluna, tabela)).toString();
    };

    // A name typed before a row is chosen renames the grid's current row.
    EXPECT_TRUE(g->TxtCod->text().isEmpty());
    // The box is empty before a click, so the typed text becomes the whole name: "Cabos" turns
    // into "Cabos e fios" and the count stays 2.
    QTest::keyClicks(g->TxtGrupo, "Cabos e fios");
    g->Salvar();
    EXPECT_EQ(nome("GrupoProdutos", "Grupo"), "Cabos e fios");
    EXPECT_EQ(Conta("GrupoProdutos"), 2);

    // The subgroup page lists the subgroups of the group shown; typing on
    // both pages, one save writes both.
    g->GradeGrupo_Click(PrimeiraLinha);
    EXPECT_EQ(g->TxtCod->text(), "7");
    EXPECT_EQ(g->TxtSubGrupo->text(), "Coaxial");
    QTest::keyClicks(g->TxtGrupo, "!");
    g->TabGrupo->setCurrentIndex(1);
    QTest::keyClicks(g->TxtSubGrupo, " RG6");
    EXPECT_EQ(g->GrupoAlterado + g->SubGrupoAlterado, 2);
    g->Salvar();
    EXPECT_EQ(nome("GrupoProdutos", "Grupo"), "Cabos e fios!");
    EXPECT_EQ(nome("SubGrupoProdutos", "SubGrupo"), "Coaxial RG6");
    EXPECT_EQ(nome("SubGrupoProdutos", "CodGrupo"), "7");

    // The subgroup changed on another workstation: nothing of the save is written.
    banco.Altera("UPDATE SubGrupoProdutos SET SubGrupo = 'Coaxial 75'");
    g->TabGrupo->setCurrentIndex(0);
    QTest::keyClicks(g->TxtGrupo, "?");
    g->TabGrupo->setCurrentIndex(1);
    QTest::keyClicks(g->TxtSubGrupo, "?");
    // Only the subgroup row clashes, yet the group's "?" is not stored either: both changes stand
    // or fall together. The subgroup box then shows the table's value in place of the typed text.
    g->Salvar();
    EXPECT_EQ(UltimaMensagem(), Mensagens::AlteradoEmOutroComputador);
    EXPECT_EQ(nome("GrupoProdutos", "Grupo"), "Cabos e fios!");
    EXPECT_EQ(g->TxtSubGrupo->text(), "Coaxial 75");

    // A new group started on its page is saved from the subgroup page.
    g->TabGrupo->setCurrentIndex(0);
    g->Incluir();
    QTest::keyClicks(g->TxtGrupo, "Fontes");
    g->TabGrupo->setCurrentIndex(1);
    EXPECT_EQ(g->NovoGrupo, 1);
    g->Salvar();
    EXPECT_EQ(Conta("GrupoProdutos"), 3);
    EXPECT_EQ(g->Botao[GrupoProduto::Botoes::IncluiSalva]->text(), "&Incluir");

    // A group without subgroups: the subgroup page is empty.
    g->TabGrupo->setCurrentIndex(0);
    // Sorted by name the rows are "Cabos e fios!", "Fontes", "Placas", so the new group is row 1.
    g->GradeGrupo_Click(SegundaLinha); // "Fontes"
    EXPECT_EQ(g->TxtGrupo->text(), "Fontes");
    EXPECT_EQ(g->GradeSubGrupo->model()->rowCount(), 0);
    EXPECT_FALSE(g->TxtSubGrupo->isEnabled());
    EXPECT_TRUE(g->TxtSubGrupo->text().isEmpty());
}

TEST_F(RegistrosTeste, AliquotasIncluidasEAlteradas)
{
    ClassificacaoAliquota* a = Abre<ClassificacaoAliquota>();
    EXPECT_FALSE(a->Botao[ClassificacaoAliquota::Botoes::ExcluiCancela]->isEnabled());
    EXPECT_FALSE(a->TxtDescricao->isEnabled());

    a->Incluir();
    QTest::keyClicks(a->TxtDescricao, "Tributado 18");
    // The refused save keeps the description, so typing the rate is enough for the next save to
    // pass.
    a->Salvar();
    EXPECT_EQ(UltimaMensagem(), "Não permitido salvar ALIQUOTA se estiver vazio");
    QTest::keyClicks(a->TxtICMS, "18");
    a->Salvar();
    a->Incluir();
    QTest::keyClicks(a->TxtDescricao, "Reduzido");
    QTest::keyClicks(a->TxtICMS, "17,5");
    a->Salvar();
    ASSERT_EQ(a->GradeAliquota->model()->rowCount(), 2);
    EXPECT_EQ(Celula(a->GradeAliquota, 0, 1), "Reduzido");
    EXPECT_EQ(Celula(a->GradeAliquota, 0, 2), "175");
    EXPECT_EQ(Celula(a->GradeAliquota, 1, 2), "18");

    // Changing another row writes into it; no row is added.
    a->GradeAliquota_Click(SegundaLinha);
    EXPECT_EQ(a->TxtDescricao->text(), "Tributado 18");
    // Selects the old rate so that the 0 replaces it instead of being added to "18".
    a->TxtICMS->selectAll();
    QTest::keyClicks(a->TxtICMS, "0");
    a->Salvar();
    EXPECT_EQ(Conta("ClassificaAliquota"), 2);
    // A rate of 0 reads back as an empty text. toString() gives the same for NULL, so the check
    // accepts either.
    EXPECT_EQ(banco.Valor("SELECT ICMS FROM ClassificaAliquota WHERE Descricao = 'Tributado 18'").toString(), "");

    // A description emptied is refused.
    a->GradeAliquota_Click(PrimeiraLinha);
    a->TxtDescricao->selectAll();
    QTest::keyClick(a->TxtDescricao, Qt::Key_Backspace);
    a->Salvar();
    EXPECT_EQ(UltimaMensagem(), "Não permitido salvar Descrição se estiver vazio");
    a->Cancelar();
    EXPECT_EQ(a->Botao[ClassificacaoAliquota::Botoes::IncluiSalva]->text(), "&Incluir");

    // Deleting asks; No deletes nothing.
    a->GradeAliquota_Click(PrimeiraLinha);
    servicos.respostas.push_back(Resposta::Nao);
    a->Excluir();
    EXPECT_EQ(servicos.mensagens.back().texto, "Excluir registro classificação  [ Reduzido ]");
    EXPECT_EQ(Conta("ClassificaAliquota"), 2);
    a->Excluir();
    EXPECT_EQ(Conta("ClassificaAliquota"), 1);
}

TEST_F(RegistrosTeste, FecharAliquotaRecarregaListasDoProduto)
{
    Produto* p = Abre<Produto>();
    p->NovaClassificacao();
    ClassificacaoAliquota* a = SeCarregada<ClassificacaoAliquota>();
    ASSERT_TRUE(a);
    a->Incluir();
    QTest::keyClicks(a->TxtDescricao, "Isento");
    QTest::keyClicks(a->TxtICMS, "0");
    a->Salvar();
    // Written past both windows, so the product's list can show it only if closing the tax class
    // window also reloads the groups.
    Insere("GrupoProdutos", {{"Grupo", "Novo grupo"}});
    // One unsaved character makes close() ask. After the No the window closes and the stored
    // description remains without the "!".
    QTest::keyClicks(a->TxtDescricao, "!");
    servicos.respostas.push_back(Resposta::Nao);
    EXPECT_TRUE(a->close());
    // Reloaded whatever the answer: the exempt class and then the groups.
    ASSERT_EQ(p->ComboAliquota->count(), 1);
    EXPECT_EQ(p->ComboAliquota->itemData(0).toLongLong(), 0);
    EXPECT_EQ(p->ComboGrupo->count(), 1);
    EXPECT_EQ(banco.Valor("SELECT Descricao FROM ClassificaAliquota").toString(), "Isento");
}

TEST_F(RegistrosTeste, SemDireitoNadaEGravado)
{
    Insere("GrupoProdutos", {{"Grupo", "Cabos"}});
    Insere("ClassificaAliquota", {{"Descricao", "Isento"}});
    // With ProdutoAl withdrawn and ProdutoLe given, both windows still open, but each save and
    // delete must leave the tables as they were.
    sessao.Concede(Direito::ProdutoAl, false);
    sessao.Concede(Direito::ProdutoLe);

    GrupoProduto* g = Abre<GrupoProduto>();
    g->Incluir();
    QTest::keyClicks(g->TxtGrupo, "Placas");
    g->Salvar();
    g->Excluir(); // the refused save left nothing typed
    g->GradeGrupo_Click(PrimeiraLinha);
    g->Excluir(); // delete
    EXPECT_EQ(Conta("GrupoProdutos"), 1);
    EXPECT_EQ(banco.Valor("SELECT Grupo FROM GrupoProdutos").toString(), "Cabos");

    ClassificacaoAliquota* a = Abre<ClassificacaoAliquota>();
    a->Incluir();
    QTest::keyClicks(a->TxtDescricao, "Tributado");
    QTest::keyClicks(a->TxtICMS, "18");
    a->Salvar();
    a->Excluir();
    a->GradeAliquota_Click(PrimeiraLinha);
    a->Excluir();
    EXPECT_EQ(Conta("ClassificaAliquota"), 1);
    EXPECT_TRUE(Carregada<Negado>());
    EXPECT_TRUE(Textos().isEmpty()); // not even the delete question
}

} // namespace

} // namespace products
