/*
 * Drives the product window as a user would, by typed keys, button handlers and list choices, then
 * checks boxes, captions, messages and stored rows. Questions take their answers from
 * servicos.respostas and file dialogs from servicos.arquivos, so a test queues them before the
 * call that asks; what was shown gathers in servicos.mensagens and servicos.sugestoes. NovoProduto
 * and ProdutoAlterado hold the window's state, and button 2 reads "&Salvar" while there is an
 * entry to save and "&Excluir" otherwise. A save checks the right and the identification, writes,
 * and shows the row again from the database. The last test needs no window: it checks the bars of
 * an EAN-13 label.
 */
#include "BancoProdutos.h"

#include "janelas/Mensagens.h"
#include "platform/testes/CameraTeste.h"

#include "products/Produto.h"
#include "products/Produtos.h"
#include "products/RotuloEan13.h"
#include "shell/Avisos.h"
#include "shell/Identificacao.h"
#include "shell/SenhaPde.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include "products/EspacoNomes.h"

namespace products {

namespace {

// Entries of a list, from the top.
constexpr int PrimeiroItem = 0;
constexpr int SegundoItem = 1;

class ProdutoTeste : public BancoProdutos {
protected:
    void SetUp() override
    {
        BancoProdutos::SetUp();
        // Tests that start from Acoes::Executa("NovoProduto") depend on this registration.
        RegistraComandosProdutos(sessao);
    }

    // The window is really shown, because the tests send it keys and check visibility and focus.
    Produto* Abre()
    {
        Produto* p = Janela<Produto>(sessao);
        Janelas::Mostra(p);
        return p;
    }
    // For boxes that are line edits only: with another kind of widget the cast gives null.
    static QLineEdit* Caixa(Produto* p, int i) { return qobject_cast<QLineEdit*>(p->Text1[i]); }
    // The text keeps Qt's & shortcut mark, so expected captions must include it, as in "Sai&r".
    static QString Legenda(Produto* p, int i) { return p->Botao[i]->text(); }
    // Clears the box with key events, as a user would, so that the window's handling of keys and
    // edits runs; Digita adds to what is in a box, so tests call this first to replace a text.
    static void ApagaCaixa(QLineEdit* caixa)
    {
        caixa->selectAll();
        QTest::keyClick(caixa, Qt::Key_Backspace);
    }
    // Types a new product's description and saves it; returns its rowid.
    qint64 NovoPeloFormulario(Produto* p, const QString& descricao)
    {
        p->Incluir();
        Digita(p->Text1[Produto::Caixas::Descricao], descricao);
        p->Salvar();
        return banco.Valor("SELECT MAX(rowid) FROM Produto").toLongLong();
    }
    // Empty text when nothing was shown, since back() may not be called on an empty container.
    QString UltimaMensagem() const { return servicos.mensagens.empty() ? QString() : servicos.mensagens.back().texto; }
};

TEST_F(ProdutoTeste, TabelaVaziaPropoeCodigoUm)
{
    // The command opens the window and starts a new entry in one go, which is why a code is
    // already proposed and buttons 2 and 3 already read as save and cancel.
    ASSERT_TRUE(Acoes::Executa("NovoProduto"));
    Produto* p = SeCarregada<Produto>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->windowTitle(), "Cadastro de produto   0   registros");
    EXPECT_EQ(Caixa(p, 0)->text(), "1");
    EXPECT_EQ(p->NovoProduto, 1);
    EXPECT_EQ(Legenda(p, 2), "&Salvar");
    EXPECT_EQ(Legenda(p, 3), "&Cancelar");
    EXPECT_FALSE(p->Botao[Produto::Botoes::Incluir]->isEnabled());
    EXPECT_FALSE(p->Botao[Produto::Botoes::Reticencias]->isVisible());

    // Closing right after the new-product command asks nothing.
    p->close();
    EXPECT_TRUE(servicos.mensagens.empty());
}

TEST_F(ProdutoTeste, SemDireitoNadaEGravado)
{
    // Withdraws the right before any window exists, so the command itself is tested first.
    sessao.Concede(Direito::ProdutoAl, false);
    // True means that the command was handled, not that the product window opened: the refusal
    // window comes up in its place.
    EXPECT_TRUE(Acoes::Executa("NovoProduto"));
    EXPECT_FALSE(Carregada<Produto>());
    EXPECT_TRUE(Carregada<Negado>());

    // A window already open refuses the save and drops the entry.
    const qint64 linha = InsereProduto(5, "Fonte");
    // Opening the window this way needs no right, so the save and the delete must each check it
    // for themselves.
    Produto* p = Abre();
    p->Incluir();
    Digita(p->Text1[Produto::Caixas::Descricao], "Novo");
    p->Salvar();
    EXPECT_EQ(Conta("Produto"), 1);
    EXPECT_EQ(p->NovoProduto, 0);
    EXPECT_EQ(Legenda(p, 2), "&Excluir");
    // And the delete.
    ASSERT_TRUE(p->RegistroMostrado());
    // The refused save has left new-entry mode and a stored product is shown, so this delete has a
    // row it could act on.
    p->Excluir();
    EXPECT_EQ(Coluna(linha, "Excluidos").toInt(), 0);
    EXPECT_TRUE(Textos().isEmpty()); // not even the question was asked
}

TEST_F(ProdutoTeste, NovoProdutoGravadoComPadroes)
{
    InsereProduto(123, "Existente");
    Produto* p = Abre();
    EXPECT_EQ(p->windowTitle(), "Cadastro de produto   1   registros");
    EXPECT_EQ(Caixa(p, 2)->text(), ""); // opens with empty boxes
    p->Incluir();
    EXPECT_EQ(Caixa(p, 0)->text(), "124");
    Digita(p->Text1[Produto::Caixas::Descricao], "Resistor 10K");
    // Typed without a thousands dot and with one decimal; stored and shown again as "1.234,50".
    Digita(p->Text1[Produto::Caixas::PrecoCusto], "1234,5");
    p->Salvar();
    ASSERT_EQ(Conta("Produto"), 2);
    // The code 124 is the proposal made from the existing 123, and the columns checked below
    // without having been typed hold the defaults.
    const qint64 linha = banco.Valor("SELECT rowid FROM Produto WHERE CodPeca = 124").toLongLong();
    EXPECT_EQ(Coluna(linha, "Descricao").toString(), "Resistor 10K");
    EXPECT_EQ(Coluna(linha, "PrecoCusto").toString(), "1.234,50");
    EXPECT_EQ(Coluna(linha, "CodEAN13").toLongLong(), 124);
    EXPECT_EQ(Coluna(linha, "Unidade").toString(), "UN");
    EXPECT_EQ(Coluna(linha, "QuantidadeEmbalagem").toString(), "1");
    EXPECT_EQ(Coluna(linha, "ValorComissao").toString(), "0");
    EXPECT_TRUE(Carregada<Gravado>());
    // Idle again, showing the new product.
    EXPECT_EQ(p->windowTitle(), "Cadastro de produto   2   registros");
    EXPECT_EQ(p->NovoProduto, 0);
    EXPECT_EQ(p->ProdutoAlterado, 0);
    EXPECT_EQ(Legenda(p, 2), "&Excluir");
    EXPECT_EQ(Legenda(p, 3), "Sai&r");
    EXPECT_EQ(p->Label2->text(), "124");
    EXPECT_EQ(Caixa(p, 10)->text(), "1.234,50");
    // The sale price was never typed. Its "0,00" shows that the boxes were filled again from the
    // stored row after the save.
    EXPECT_EQ(Caixa(p, 11)->text(), "0,00");
}

TEST_F(ProdutoTeste, SemProdutoMostradoNadaEGravado)
{
    const qint64 primeiro = InsereProduto(1, "Primeiro");
    Produto* p = Abre();
    // Right after opening: empty boxes, button 2 "&Excluir": the empty-code message.
    EXPECT_EQ(Legenda(p, 2), "&Excluir");
    // The empty code is noticed before the delete question is asked, so no answer is needed.
    p->Excluir();
    EXPECT_EQ(UltimaMensagem(), "Não pode ficar vazio a caixa código interno loja");
    EXPECT_EQ(Coluna(primeiro, "Excluidos").toInt(), 0);

    // The boxes are enabled; typing marks the record, but nothing shown is saved over.
    Digita(p->Text1[Produto::Caixas::Codigo], "1");
    Digita(p->Text1[Produto::Caixas::Descricao], "Outro");
    EXPECT_EQ(Legenda(p, 2), "&Salvar");
    // There is neither a shown row nor a new entry, so the save has no target. It must not take
    // the typed code 1 as a pointer to the existing product 1.
    p->Salvar();
    EXPECT_EQ(Coluna(primeiro, "Descricao").toString(), "Primeiro");
    EXPECT_EQ(Conta("Produto"), 1);
    EXPECT_TRUE(UltimaMensagem().startsWith("Nenhum produto mostrado para salvar"));

    // Cancelling shows the current product, which can then be edited.
    p->Cancelar();
    EXPECT_EQ(Caixa(p, 2)->text(), "Primeiro");
}

TEST_F(ProdutoTeste, CodigoDeOutroProdutoRecusado)
{
    InsereProduto(7, "Excluído", {{"Excluidos", -1}});
    Produto* p = Abre();
    p->Incluir();
    EXPECT_EQ(Caixa(p, 0)->text(), "8"); // soft-deleted codes count
    // The proposed 8 is replaced by hand. A code typed by the user is refused when taken, whereas
    // a proposed one would be exchanged for the next free code.
    ApagaCaixa(Caixa(p, 0));
    Digita(p->Text1[Produto::Caixas::Codigo], "7");
    Digita(p->Text1[Produto::Caixas::Descricao], "Novo");
    p->Salvar();
    EXPECT_EQ(Conta("Produto"), 1);
    EXPECT_TRUE(UltimaMensagem().contains("já pertence a outro produto"));
    // The entry stays to be corrected.
    EXPECT_EQ(p->NovoProduto, 1);
    EXPECT_EQ(Legenda(p, 2), "&Salvar");
    EXPECT_EQ(Caixa(p, 2)->text(), "Novo");
    // The key goes after the 7 that is still in the box, so the code becomes 71, which is free,
    // and the same entry can be saved.
    Digita(p->Text1[Produto::Caixas::Codigo], "1");
    p->Salvar();
    EXPECT_EQ(Conta("Produto", "CodPeca = 71"), 1);
}

TEST_F(ProdutoTeste, EstoqueAlteradoPorOutroSobreviveAoSalvar)
{
    const qint64 linha = InsereProduto(3, "Fonte", {{"QuantidadeEstoque", "5"}});
    Produto* p = Abre();
    // The rowid of the inserted row serves as the second part of the key, next to the code.
    ASSERT_TRUE(p->MostraPorChave("3", linha));
    EXPECT_EQ(Caixa(p, 5)->text(), "5");

    // The cashier sells two meanwhile.
    Banco caixa;
    ASSERT_TRUE(caixa.Abre(pasta.Caminho()));
    caixa.Altera("UPDATE Produto SET QuantidadeEstoque = '3' WHERE rowid = ?", {linha});

    // The text is added after "Fonte". The stock box is not touched and still shows the old 5 when
    // the save runs.
    Digita(p->Text1[Produto::Caixas::Descricao], " 12V");
    p->Salvar();
    EXPECT_EQ(Coluna(linha, "Descricao").toString(), "Fonte 12V");
    // An untouched stock box is left out of the update; writing its 5 would undo the sale.
    EXPECT_EQ(Coluna(linha, "QuantidadeEstoque").toString(), "3");
    EXPECT_EQ(Caixa(p, 5)->text(), "3"); // shown again after the save

    // A count typed by the user is stored.
    ApagaCaixa(Caixa(p, 5));
    // Now the stock box itself was edited, so its value is written over the 3 that the window
    // reloaded after the last save.
    Digita(p->Text1[Produto::Caixas::QuantidadeEstoque], "10");
    p->Salvar();
    EXPECT_EQ(Coluna(linha, "QuantidadeEstoque").toString(), "10");
}

TEST_F(ProdutoTeste, KitMontadoGravadoEMostrado)
{
    Produto* p = Abre();
    p->Incluir();
    Digita(p->Text1[Produto::Caixas::Descricao], "Kit solda");
    p->CriarKit();
    EXPECT_EQ(p->TabProduto->currentIndex(), 2);

    // Amounts are passed in cents: 1000 is 10,00.
    p->AdicionaItemLista("10", "Ferro", Centavos(1000), "Forn A");
    EXPECT_EQ(Janela<Gravado>()->Label1->text(), "Adicionado lista");
    // A code already in the list raises the quantity of its row instead of adding another. Two at
    // 10,00 make 20,00, and with the 5,50 of the next item box 20 shows 25,50.
    p->AdicionaItemLista("10", "Ferro", Centavos(1000), "Forn A");
    p->AdicionaItemLista("1", "Estanho", Centavos(550), "Forn B");
    ASSERT_EQ(p->Lprod->topLevelItemCount(), 2);
    EXPECT_EQ(p->Lprod->topLevelItem(0)->text(2), "2");
    EXPECT_EQ(p->Lprod->topLevelItem(0)->text(4), "20,00");
    EXPECT_EQ(Caixa(p, 20)->text(), "25,50");

    // The double-click handler works on the current item, so one is selected first. It takes out
    // the whole row, both units: 25,50 less 20,00 leaves 5,50.
    p->Lprod->setCurrentItem(p->Lprod->topLevelItem(0));
    p->Lprod_DblClick();
    EXPECT_EQ(Janela<Excluido>()->Label1->text(), "Removido");
    EXPECT_EQ(Caixa(p, 20)->text(), "5,50");
    // The item starts over with one unit, which brings the total to 5,50 + 10,00 = 15,50.
    p->AdicionaItemLista("10", "Ferro", Centavos(1000), "Forn A");
    p->Salvar();

    const qint64 kit = banco.Valor("SELECT rowid FROM Produto WHERE Descricao = 'Kit solda'").toLongLong();
    EXPECT_EQ(Coluna(kit, "KitProduto").toInt(), -1);
    EXPECT_EQ(Conta("KitVenda", "CodKit = ?", {Coluna(kit, "CodPeca")}), 2);
    // Shown again from the database.
    ASSERT_EQ(p->Lprod->topLevelItemCount(), 2);
    EXPECT_EQ(Caixa(p, 20)->text(), "15,50");
    // A row added once has its quantity as " 1", with a leading space, and the text comes back
    // unchanged from the database.
    EXPECT_EQ(p->Lprod->topLevelItem(0)->text(2), " 1");

    // Emptying the list.
    p->Lprod->setCurrentItem(p->Lprod->topLevelItem(0));
    p->Lprod_DblClick();
    p->Lprod->setCurrentItem(p->Lprod->topLevelItem(0));
    p->Lprod_DblClick();
    EXPECT_EQ(Caixa(p, 20)->text(), "0,00");
    // Drops the earlier messages so that the count below covers only the double-click on the empty
    // list.
    servicos.mensagens.clear();
    p->Lprod_DblClick();
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].texto, "Não tem item");
    EXPECT_EQ(servicos.mensagens[0].titulo, "Proibido");
    // Saving the emptied list clears the stored kit and its flag; the product itself stays.
    p->Salvar();
    EXPECT_EQ(Conta("KitVenda"), 0);
    EXPECT_EQ(Coluna(kit, "KitProduto").toInt(), 0);
}

TEST_F(ProdutoTeste, ExclusaoLogicaGuardaKitEFisicaApaga)
{
    const qint64 kit = InsereProduto(20, "Kit", {{"KitProduto", -1}});
    InsereKit(20, "1", "2", "3,00");
    // The second kit checks that each delete touches only the rows of its own code.
    const qint64 outro = InsereProduto(21, "Outro kit", {{"KitProduto", -1}});
    InsereKit(21, "1", "1", "3,00");
    Produto* p = Abre();
    ASSERT_TRUE(p->MostraPorChave("20", kit));
    EXPECT_EQ(p->Lprod->topLevelItemCount(), 1);
    p->Excluir(); // "&Excluir", answered Sim
    EXPECT_EQ(Textos().last(), "Registro será excluído,deseja excluir ?");
    EXPECT_EQ(Coluna(kit, "Excluidos").toInt(), -1);
    EXPECT_EQ(Conta("KitVenda", "CodKit = 20"), 1);
    EXPECT_TRUE(Carregada<Excluido>());
    // Cleared and disabled; nothing can be saved into the deleted row.
    EXPECT_FALSE(p->Text1[Produto::Caixas::Descricao]->isEnabled());
    EXPECT_FALSE(p->Botao[Produto::Botoes::ExcluiSalva]->isEnabled());
    // With no record shown, a later save or delete has nothing to act on.
    EXPECT_FALSE(p->RegistroMostrado());
    EXPECT_EQ(Legenda(p, 3), "Sai&r");

    // Answering No deletes nothing.
    ASSERT_TRUE(p->MostraPorChave("21", outro));
    // Queued for the next question only. The first delete had no answer queued and was taken as a
    // yes.
    servicos.respostas.push_back(Resposta::Nao);
    p->Excluir();
    EXPECT_TRUE(Coluna(outro, "CodPeca").isValid());

    // The same button now deletes physically: with this right the row and its kit go, without it
    // the product is only marked. The kit of the soft-deleted product 20 must survive this.
    sessao.Concede(Direito::Permanente);
    p->Excluir();
    EXPECT_FALSE(Coluna(outro, "CodPeca").isValid());
    EXPECT_EQ(Conta("KitVenda", "CodKit = 21"), 0);
    EXPECT_EQ(Conta("KitVenda", "CodKit = 20"), 1);
}

TEST_F(ProdutoTeste, ProdutoEntregueNoEstadoNovo)
{
    // The parts of both keys, and of the wrong key tried below, run together to 12345, so only a
    // match on each part finds the right product.
    Insere("Produto", {{"CodPecAUT", 345}, {"CodPeca", 12}, {"Descricao", "doze"}});
    Insere("Produto", {{"CodPecAUT", 45}, {"CodPeca", 123}, {"Descricao", "cento e vinte e três"}});
    Produto* p = Abre();
    p->Incluir();
    // Kept to check that showing an existing product during a new entry leaves the title as it
    // was.
    const QString titulo = p->windowTitle();
    // A key without a product returns false, and the entry in progress goes on.
    EXPECT_FALSE(p->MostraPorChave("1", 2345));
    ASSERT_TRUE(p->MostraPorChave("12", 345));
    EXPECT_EQ(Caixa(p, 2)->text(), "doze");
    EXPECT_EQ(Legenda(p, 2), "&Salvar");
    EXPECT_EQ(Legenda(p, 3), "&Cancelar");
    // The boxes now show a stored product, but the window is still adding one, so a save would
    // insert and not update.
    EXPECT_EQ(p->NovoProduto, 1);
    EXPECT_EQ(p->windowTitle(), titulo);
    // Saving it as a new product would copy the code: refused.
    p->Salvar();
    EXPECT_EQ(Conta("Produto"), 2);
    // A repeated hand-over reloads.
    Digita(p->Text1[Produto::Caixas::Descricao], "xx");
    // The window that is already open is used again: p stays valid and the typed "xx" is thrown
    // away.
    ASSERT_TRUE(Produto::AbrePorChave(sessao, "12", 345));
    EXPECT_EQ(Caixa(p, 2)->text(), "doze");
}

TEST_F(ProdutoTeste, ReidentificacaoAntesDeSalvar)
{
    const qint64 linha = InsereProduto(9, "Cabo");
    // Both settings are needed to stop the save: identification is asked for at each save, and the
    // user is not identified yet.
    sessao.identificaAoGravar = true;
    sessao.identificacao.identificado = false;
    Produto* p = Abre();
    ASSERT_TRUE(p->MostraPorChave("9", linha));
    Digita(p->Text1[Produto::Caixas::Descricao], " USB");
    p->Salvar();
    EXPECT_TRUE(Carregada<SenhaPde>());
    // The context names the window whose action is to be resumed once the user is identified.
    EXPECT_EQ(sessao.identificacao.contexto, "Produto");
    EXPECT_EQ(Coluna(linha, "Descricao").toString(), "Cabo");
    // The identification succeeds and presses button 2 again.
    sessao.identificacao.identificado = true;
    // Runs the step kept under that context. The typed " USB" must still be in the box, because
    // the resumed save reads it from there.
    Retomada("Produto")();
    EXPECT_EQ(Coluna(linha, "Descricao").toString(), "Cabo USB");
}

TEST_F(ProdutoTeste, FecharPerguntaSeAlterado)
{
    const qint64 linha = InsereProduto(4, "Antes");
    Produto* p = Abre();
    ASSERT_TRUE(p->MostraPorChave("4", linha));
    Digita(p->Text1[Produto::Caixas::Descricao], "!");
    // Queued before close(), because the question is asked while the window is closing.
    servicos.respostas.push_back(Resposta::Nao);
    EXPECT_TRUE(p->close());
    EXPECT_EQ(Textos().last(), janelas::Mensagens::AlterouDesejaSalvar);
    EXPECT_EQ(Coluna(linha, "Descricao").toString(), "Antes");
    Apaga();

    p = Abre();
    ASSERT_TRUE(p->MostraPorChave("4", linha));
    Digita(p->Text1[Produto::Caixas::Descricao], "!");
    // With a yes the save runs inside close(), so the row is already written when the call
    // returns.
    servicos.respostas.push_back(Resposta::Sim);
    EXPECT_TRUE(p->close());
    EXPECT_EQ(Coluna(linha, "Descricao").toString(), "Antes!");
    Apaga();

    // A save that cannot complete keeps the window open with the entry.
    p = Abre();
    ASSERT_TRUE(p->MostraPorChave("4", linha));
    ApagaCaixa(Caixa(p, 10));
    Digita(p->Text1[Produto::Caixas::PrecoCusto], "1,2,3");
    servicos.respostas.push_back(Resposta::Sim);
    // QWidget::close() returns false when the window turns the close event down, which is how a
    // failed save keeps the entry from being lost.
    EXPECT_FALSE(p->close());
    EXPECT_EQ(servicos.mensagens.back().titulo, "Erro ao GRAVAR formulário,Informe o erro ao suporte.");
    // The text stays as typed, not reformatted or reset, so the user can correct it.
    EXPECT_EQ(Caixa(p, 10)->text(), "1,2,3");
}

TEST_F(ProdutoTeste, EdicoesMarcamAlteracao)
{
    Insere("Fornecedor", {{"CodFornecedor", 1}, {"NomeEmpresa", "Alfa"}, {"NomeRevendedor", "Revenda"}});
    const qint64 linha = InsereProduto(2, "Produto");
    Produto* p = Abre();
    // Runs one edit on a freshly shown product. The edit before it may have left the window
    // waiting for save or cancel, so that is cancelled first; the flag then starts at 0 and only
    // the edit under test can set it. A failed ASSERT leaves the lambda, not the whole test, and
    // it needs the void return.
    const auto marca = [&](const std::function<void()>& edicao, const char* nome) {
        ASSERT_TRUE(p->MostraPorChave("2", linha));
        if (Legenda(p, 3) == "&Cancelar")
            p->Cancelar();
        ASSERT_EQ(p->ProdutoAlterado, 0);
        edicao();
        EXPECT_EQ(p->ProdutoAlterado, 1) << nome;
        EXPECT_EQ(Legenda(p, 2), "&Salvar") << nome;
    };
    marca([&] { Digita(p->Text1[Produto::Caixas::CodNcm], "8517"); }, "NCM");
    marca([&] { Digita(p->ComboFabricante->lineEdit(), "X"); }, "fabricante digitado");
    // Qt sends activated when the user picks an entry and not when code calls setCurrentIndex, so
    // the signal is emitted by hand.
    marca([&] { emit p->ComboFabricante->activated(0); }, "fabricante escolhido");
    marca([&] { emit p->Combo1->activated(0); }, "fornecedor escolhido");
    marca([&] { emit p->ComboSubGrupo->activated(0); }, "subgrupo");
    marca([&] { emit p->ComboUnidade->activated(3); }, "unidade");
    marca([&] { p->Check1->click(); }, "comissão");
    marca([&] { Digita(p->Text1[Produto::Caixas::Observacao], "obs"); }, "observação");

    // The NCM alone can be saved.
    ASSERT_TRUE(p->MostraPorChave("2", linha));
    Digita(p->Text1[Produto::Caixas::CodNcm], "8517");
    p->Salvar();
    EXPECT_EQ(Coluna(linha, "CodNCM").toString(), "8517");
}

TEST_F(ProdutoTeste, TeclasDasCaixas)
{
    Produto* p = Abre();
    p->Incluir();
    p->Cancelar();
    p->Incluir();
    // Starting, cancelling and starting again fills and clears the boxes from code, which must not
    // count as an edit.
    EXPECT_EQ(p->ProdutoAlterado, 0);
    // Letters and the dot are dropped while typing, so six keys leave "1,5"; the comma is kept.
    Digita(p->Text1[Produto::Caixas::PrecoCusto], "a.1,5x");
    EXPECT_EQ(Caixa(p, 10)->text(), "1,5");
    EXPECT_EQ(p->ProdutoAlterado, 1);
    // This box takes digits alone: the hyphen disappears.
    Digita(p->Text1[Produto::Caixas::CodDun14], "12-3");
    EXPECT_EQ(Caixa(p, 18)->text(), "123");

    // Set after the window was opened, so the setting has to be read while typing and not once at
    // opening.
    sessao.empresa.TipoLetra = true;
    Digita(p->Text1[Produto::Caixas::Descricao], "cabo");
    EXPECT_EQ(Caixa(p, 2)->text(), "CABO");

    // Enter moves on from the description, not from the invoice box.
    p->Text1[Produto::Caixas::Descricao]->setFocus();
    QTest::keyClick(p->Text1[Produto::Caixas::Descricao], Qt::Key_Return);
    // focusWidget() gives the child that holds the window's focus even if the window is not the
    // active one, so the check does not depend on the desktop.
    EXPECT_NE(p->focusWidget(), p->Text1[Produto::Caixas::Descricao]);
    p->Text1[Produto::Caixas::NotaFiscal]->setFocus();
    QTest::keyClick(p->Text1[Produto::Caixas::NotaFiscal], Qt::Key_Return);
    EXPECT_EQ(p->focusWidget(), p->Text1[Produto::Caixas::NotaFiscal]);
}

TEST_F(ProdutoTeste, RegrasDePrecoNasCaixas)
{
    Produto* p = Abre();
    p->Incluir();
    Digita(p->Text1[Produto::Caixas::PrecoCusto], "10");
    // Typing does not move the focus, so the handler that applies the price rules is called
    // directly here and below.
    p->Text1_LostFocus(Produto::Caixas::PrecoCusto);
    EXPECT_EQ(Caixa(p, 10)->text(), "10,00");
    Digita(p->Text1[Produto::Caixas::PrecoVenda], "15");
    // Leaving the sale price works out the margin from the cost: (15 - 10) / 10 is 50,00%.
    p->Text1_LostFocus(Produto::Caixas::PrecoVenda);
    EXPECT_EQ(Caixa(p, 11)->text(), "15,00");
    EXPECT_EQ(Caixa(p, 12)->text(), "50,00%");
    ApagaCaixa(Caixa(p, 12));
    Digita(p->Text1[Produto::Caixas::Lucro], "30");
    // The other direction: a typed margin sets the sale price, 10,00 plus 30% being 13,00, and
    // replaces the 15,00 typed before.
    p->Text1_LostFocus(Produto::Caixas::Lucro);
    EXPECT_EQ(Caixa(p, 11)->text(), "13,00");
    EXPECT_EQ(Caixa(p, 12)->text(), "30,00%");
    Digita(p->Text1[Produto::Caixas::ValorComissao], "5");
    // This box multiplies what was typed by one hundred, 5 giving "500,00%", while the margin box
    // reads 30 as "30,00%".
    p->Text1_LostFocus(Produto::Caixas::ValorComissao);
    EXPECT_EQ(Caixa(p, 19)->text(), "500,00%");
    p->Text1_GotFocus(Produto::Caixas::PrecoMinimo);
    EXPECT_EQ(Caixa(p, 12)->text(), "30,00%"); // a failure on the minimum box leaves the sale margin

    // The rules' rewriting is saved with the record.
    p->Salvar();
    // The product just added is the newest row, so the highest rowid finds it.
    const qint64 linha = banco.Valor("SELECT MAX(rowid) FROM Produto").toLongLong();
    EXPECT_EQ(Coluna(linha, "PrecoVenda").toString(), "13,00");
    EXPECT_EQ(Coluna(linha, "PorcentagemLucro").toString(), "30,00%");
    EXPECT_EQ(Coluna(linha, "ValorComissao").toString(), "500,00%");
}

TEST_F(ProdutoTeste, ClassificacaoTributariaPreencheIcms)
{
    // An empty rate in the class table stands for zero and must not stop the lists from loading.
    Insere("ClassificaAliquota", {{"Descricao", "Isento"}, {"ICMS", ""}});
    Insere("ClassificaAliquota", {{"Descricao", "Tributado 18"}, {"ICMS", "18"}});
    Insere("GrupoProdutos", {{"Grupo", "Informática"}});
    Produto* p = Abre();
    // A 0 % class keeps the tax-class list and the group list loading.
    ASSERT_EQ(p->ComboAliquota->count(), 2);
    EXPECT_EQ(p->ComboGrupo->count(), 1);
    EXPECT_TRUE(Textos().isEmpty());

    p->Incluir();
    p->ComboAliquota->setCurrentIndex(1);
    // Setting the index from code only changes the display; the handler is what copies the rate of
    // the class.
    p->ComboAliquota_Click(SegundoItem);
    EXPECT_EQ(Caixa(p, 15)->text(), "18");
    EXPECT_EQ(p->ProdutoAlterado, 1);
    // The same rate takes three forms: "18" as copied from the class, "18,00" in the box once the
    // focus leaves it, and "18" again in the table.
    p->Text1_LostFocus(Produto::Caixas::Icms);
    EXPECT_EQ(Caixa(p, 15)->text(), "18,00");
    p->Salvar();
    const qint64 linha = banco.Valor("SELECT MAX(rowid) FROM Produto").toLongLong();
    EXPECT_EQ(Coluna(linha, "Aliquota").toString(), "18");
    EXPECT_EQ(Coluna(linha, "DescricaoAliquota").toString(), "Tributado 18");

    p->Incluir();
    p->ComboAliquota->setCurrentIndex(0);
    p->ComboAliquota_Click(PrimeiroItem);
    // The empty rate of the class shows as "0" in the box, and the save turns that zero back into
    // empty text.
    EXPECT_EQ(Caixa(p, 15)->text(), "0");
    p->Salvar();
    EXPECT_EQ(banco.Valor("SELECT Aliquota FROM Produto WHERE DescricaoAliquota = 'Isento'").toString(), "");
}

TEST_F(ProdutoTeste, GrupoEscolhidoCarregaSubGrupos)
{
    // The rowid of the group is what its subgroups refer to, kept as text in CodGrupo.
    const qint64 g3 = Insere("GrupoProdutos", {{"Grupo", "Informática"}});
    const qint64 g4 = Insere("GrupoProdutos", {{"Grupo", "Áudio"}});
    for (const char* s : {"Teclados", "Cabos"})
        Insere("SubGrupoProdutos", {{"CodGrupo", QString::number(g3)}, {"SubGrupo", s}});
    Insere("SubGrupoProdutos", {{"CodGrupo", QString::number(g4)}, {"SubGrupo", "Caixas"}});
    Produto* p = Abre();
    // No subgroup is offered until a group has been chosen.
    EXPECT_EQ(p->ComboSubGrupo->count(), 0);
    // Searched by its text, so the test does not depend on the order in which the groups are
    // listed.
    const int info = p->ComboGrupo->findText("Informática");
    p->ComboGrupo->setCurrentIndex(info);
    p->ComboGrupo_Click(info);
    // The window remembers the group's number, which lets a later call without an entry load the
    // same subgroups again.
    EXPECT_EQ(p->CodGrupoEscolhido, QString::number(g3));
    ASSERT_EQ(p->ComboSubGrupo->count(), 2);
    // Inserted second but listed first: the subgroups come in order of name. The one belonging to
    // the other group is absent.
    EXPECT_EQ(p->ComboSubGrupo->itemText(0), "Cabos");
    EXPECT_EQ(p->ProdutoAlterado, 1);
    p->ComboGrupo_Click(-1); // no entry: the same group's subgroups again
    EXPECT_EQ(p->ComboSubGrupo->count(), 2);
}

TEST_F(ProdutoTeste, FotoDeArquivoECaptura)
{
    const qint64 linha = InsereProduto(789, "Fonte", {{"CodEAN13", 789}});
    sessao.empresa.PastaImagem = pasta.Arquivo("Imagem");
    Produto* p = Abre();
    ASSERT_TRUE(p->MostraPorChave("789", linha));
    EXPECT_TRUE(p->Foto().isNull()); // no picture stored: an empty picture

    // Cancelling the dialog changes nothing.
    p->Arquivo();
    // No file was queued, so the dialog counts as cancelled, but the name it proposed is still
    // recorded.
    ASSERT_EQ(servicos.sugestoes.size(), 1);
    EXPECT_EQ(servicos.sugestoes[0], QDir(pasta.Arquivo("Imagem")).filePath("789Fonte.Jpg"));
    EXPECT_EQ(p->ProdutoAlterado, 0);
    EXPECT_EQ(p->TxtImagem->text(), "");

    // The webcam's frame saved as a JPEG file; its path is stored with the save.
    CameraTeste camera;
    camera.quadro = CameraTeste::Quadro();
    // The button starts the camera and becomes its own stop button; the TVideo timer is active
    // while the live picture runs.
    p->WebCam();
    EXPECT_EQ(Legenda(p, 10), "Encerra");
    EXPECT_TRUE(p->TVideo->isActive());
    const QString arquivo = pasta.Arquivo("Imagem/789Fonte.Jpg");
    // Queued as the dialog's answer; it must be there before Capturar, which asks for the file
    // name.
    servicos.arquivos.push_back(arquivo);
    p->Capturar();
    // Capturing stops the live picture, and Video starts it again without a new press of the
    // webcam button.
    EXPECT_FALSE(p->TVideo->isActive());
    EXPECT_FALSE(QImage(arquivo, "JPEG").isNull());
    EXPECT_EQ(p->TxtImagem->text(), arquivo);
    EXPECT_EQ(p->ProdutoAlterado, 1);
    p->Video();
    EXPECT_TRUE(p->TVideo->isActive());
    p->WebCam();
    EXPECT_EQ(Legenda(p, 10), "WebCam");
    // One disconnection for the whole sequence, the capture and the resumed picture included.
    EXPECT_EQ(camera.desconexoes, 1);
    p->Salvar();
    EXPECT_EQ(Coluna(linha, "FotoImagem").toString(), arquivo);
    EXPECT_FALSE(p->Foto().isNull());

    // A picture file that went away: every field shown, then the message.
    QFile::remove(arquivo);
    // Still true with the picture missing: the product was found and shown, and the failed picture
    // is reported apart.
    ASSERT_TRUE(p->MostraPorChave("789", linha));
    EXPECT_EQ(Caixa(p, 2)->text(), "Fonte");
    EXPECT_EQ(servicos.mensagens.back().titulo, "Erro ao carregar formulário,Informe o erro ao suporte.");

    // A file chosen from the dialog marks the product.
    servicos.arquivos.push_back("/fotos/outra.jpg");
    p->Arquivo();
    EXPECT_EQ(p->ProdutoAlterado, 1);
    EXPECT_EQ(p->TxtImagem->text(), "/fotos/outra.jpg");
    Janelas::DescarregaTodas(); // before the webcam goes
    Apaga();
}

TEST_F(ProdutoTeste, NomePropostoEDialogoCancelado)
{
    sessao.empresa.PastaImagem = pasta.Arquivo("Imagem");
    CameraTeste camera;
    camera.quadro = CameraTeste::Quadro();
    Produto* p = Abre();
    p->Incluir();
    Digita(p->Text1[Produto::Caixas::Descricao], "Resistor 10K/5%");
    // A cancelled save dialog after a capture changes nothing and writes no file.
    p->WebCam();
    // The typed description has already marked the entry, so the flag is compared with its value
    // before the capture and not with 0.
    const short antes = p->ProdutoAlterado;
    p->Capturar();
    ASSERT_EQ(servicos.sugestoes.size(), 1);
    // The slash cannot be part of a file name and is left out. No number goes in front, although a
    // new entry has a proposed code in its box.
    EXPECT_EQ(servicos.sugestoes[0], QDir(pasta.Arquivo("Imagem")).filePath("Resistor 10K5%.Jpg"));
    EXPECT_EQ(p->TxtImagem->text(), "");
    EXPECT_EQ(p->ProdutoAlterado, antes);
    EXPECT_TRUE(QDir(pasta.Arquivo("Imagem")).entryList(QDir::Files).isEmpty());
    // Closing disconnects the webcam.
    servicos.respostas.push_back(Resposta::Nao);
    p->close();
    EXPECT_EQ(camera.conexoes, 1);
    EXPECT_GE(camera.desconexoes, 1);
    EXPECT_EQ(camera.fontesVivas, 0);
    Apaga();
}

TEST(RotuloEan13, Modulos)
{
    const QString zeros = RotuloEan13::Modulos("0000000000000");
    // The width is fixed: 3 for the start guard, 6 × 7 for the left half, 5 for the centre, 6 × 7
    // for the right half and 3 for the end guard make 95.
    ASSERT_EQ(zeros.size(), 95);
    EXPECT_EQ(zeros, "101" + QString("0001101").repeated(6) + "01010" + QString("1110010").repeated(6) + "101");
    // The first digit picks the left parities: 9 -> L G G L G L.
    const QString nove = RotuloEan13::Modulos("9111111111111");
    // Skips the three modules of the start guard and takes two digits of seven. Both are 1, yet
    // the patterns differ, because the leading 9 puts the second one in the other parity set.
    EXPECT_EQ(nove.mid(3, 14), "0011001" "0110011");
    // Short codes are filled with zeros on the left up to thirteen digits.
    EXPECT_EQ(RotuloEan13::Digitos("123"), "0000000000123");
    // A single character that is not a digit empties the whole result.
    EXPECT_EQ(RotuloEan13::Digitos("12A"), "");
    // Modulos does not fill up a short code as Digitos does: five digits give an empty text, so
    // pass it the thirteen digits.
    EXPECT_EQ(RotuloEan13::Modulos("12345"), "");
}

} // namespace

} // namespace products
