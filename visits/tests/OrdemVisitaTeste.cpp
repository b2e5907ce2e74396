// The visit window: states and captions, showing without entering edit
// mode, a new visit from the customer register with material typed in the
// grid, the refused save that keeps "&Salvar" (no lost delete), the
// attended date in both forms, the product picker's choice, deletions,
// printing the sheet of what the window shows, the commands it registers,
// and, with the window shown and keys typed where the focus is: a customer
// chosen from the list keeps its name, Tab moves the cell editor along, a
// new visit's caption, the title of a failed save by its step and where the
// keyboard goes after a save.

#include "janelas/Mensagens.h"
#include "nucleo/Ini.h"
#include "nucleo/Dialeto.h"
#include "platform/saida/testes/ServicosSaidaTeste.h"
#include "registers/PesquisaCliente.h"
#include "schema/AtualizaBanco.h"
#include "shell/Funcoes.h"
#include "shell/Identificacao.h"
#include "visits/OrdemVisita.h"
#include "visits/Visitas.h"
#include "visits/tests/BancoVisitas.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include "visits/EspacoNomes.h"

namespace visits {

namespace {

// The material grid's first row and its description column.
constexpr int PrimeiraLinha = 0;
// The grid's columns, as the tests below use them: 0 description, 1 quantity, 2 price, 3 total, 4
// cost, 5 product code.
constexpr int ColunaDescricao = 0;

// Fixture for the window: a fixed clock gives the dates the tests expect, two users fill the
// technician list, and the customer ANA with code 007 is the only one registered. Tests that need
// more customers add them before opening the window.
class JanelaVisita : public BancoVisitas {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it creates the tables that the inserts below write
        // to.
        BancoVisitas::SetUp();
        servicos.agora = QDateTime(QDate(2026, 12, 14), QTime(10, 30));
        Insere("Usuario", {{"CodUsuario", "1"}, {"NomeUsuario", "MARIA"}});
        Insere("Usuario", {{"CodUsuario", "2"}, {"NomeUsuario", "JOSE"}});
        Insere("Cliente", {{"CodCliente", "007"}, {"NomeCliente", "ANA"}, {"Excluidos", 0}});
        // Without this the commands sent through Acoes and the resumption after identification
        // would have no handler to run.
        RegistraComandosVisitas(sessao);
    }

    QStringList Textos() const { return servicos.Textos(); }

};

// A visit marked as deleted counts as none: the window opens with zero records, its boxes locked,
// and only a new visit can be started.
TEST_F(JanelaVisita, SemVisitasJanelaVaziaETravada)
{
    InsereVisita(1, "ANA", {{"Excluidos", -1}});
    OrdemVisita* j = Janela<OrdemVisita>(sessao);
    EXPECT_EQ(j->windowTitle(), "Cadastro de Ordem de Visita   0   registros");
    EXPECT_TRUE(j->Text1_0->isReadOnly());
    EXPECT_FALSE(j->Combo1->isEnabled());
    EXPECT_TRUE(j->Botao[OrdemVisita::Botoes::IncluirVisita]->isEnabled());
    EXPECT_FALSE(j->Botao[OrdemVisita::Botoes::MarcaAtendida]->isEnabled());
    EXPECT_FALSE(j->Botao[OrdemVisita::Botoes::Excluir]->isEnabled());
    EXPECT_EQ(j->Combo2->count(), 2) << "the technicians are listed";
    // With no visit to take a technician from, the logged user is the one selected.
    EXPECT_EQ(j->Combo2->currentText(), "MARIA");
    EXPECT_EQ(j->Combo1->count(), 1);
    EXPECT_EQ(j->Text2[OrdemVisita::Caixas::MaoObra]->text(), "0,00");
    // One row stays in the empty grid, whereas a visit that has material gets exactly its own
    // rows.
    EXPECT_EQ(j->Grade->rowCount(), 1);
}

// Of visits 2 and 5 the lower number is shown. Filling the boxes must not count as an edit, or
// merely closing the window would ask about saving.
TEST_F(JanelaVisita, MostraAMenorSemEntrarEmEdicao)
{
    const qint64 v2 = InsereVisita(2, "BIA", {{"Tecnico", "JOSE"}, {"MaoObra", "40,00"}, {"Acaminho", -1},
                                              {"DataSolicitada", "2026/12/20"}, {"OsAlterado", "PEDRO"}});
    InsereVisita(5, "CAIO");
    InsereMaterial(2, "BIA", "CABO");
    InsereMaterial(2, "BIA", "FITA");
    // A part of an order with the same number and name: only its empty type tells it from the
    // visit's material, so the grid must hold two rows and not three.
    InsereMaterial(2, "BIA", "DA ORDEM", "");
    OrdemVisita* j = Janela<OrdemVisita>(sessao);
    ASSERT_TRUE(j->Visita());
    EXPECT_EQ(j->Visita()->rowid, v2);
    EXPECT_EQ(j->Label1[OrdemVisita::Rotulos::NumeroOs]->text(), "2");
    EXPECT_EQ(j->Combo1->currentText(), "BIA");
    EXPECT_EQ(j->Combo2->currentText(), "JOSE");
    EXPECT_TRUE(j->Option1[OrdemVisita::Opcoes::ACaminho]->isChecked());
    EXPECT_EQ(j->DTData->date(), QDate(2026, 12, 20));
    EXPECT_EQ(j->Grade->rowCount(), 2) << "no empty row after the material";
    EXPECT_EQ(j->windowTitle(), "Peças Aplicadas - 2 encontrados  --------   Alterado por: PEDRO");
    EXPECT_EQ(j->Text2[OrdemVisita::Caixas::ValorPecas]->text(), "0,00");
    // The material rows were inserted without prices, so the amount to pay is the labour of 40,00
    // alone.
    EXPECT_EQ(j->Text2[OrdemVisita::Caixas::ValorPagar]->text(), "40,00");
    EXPECT_EQ(j->VisitaAlterada(), 0);
    EXPECT_EQ(j->Botao[OrdemVisita::Botoes::Excluir]->text(), "&Excluir");
    FechaJanela(j);
    Apaga();
    EXPECT_TRUE(Textos().isEmpty()) << "closing without an edit asks nothing";
}

TEST_F(JanelaVisita, NovaVisitaDoCadastroComMaterialDigitado)
{
    // No window is open yet: the command has to create it, start a new visit and fill in the
    // customer.
    ASSERT_TRUE(Acoes::Envia(Acoes::NovaVisitaParaCliente, Entregas::ClienteParaVisita{"007", "ANA", "RUA A, 1"}));
    OrdemVisita* j = SeCarregada<OrdemVisita>();
    ASSERT_TRUE(j);
    EXPECT_EQ(j->VisitaNova(), 1);
    EXPECT_EQ(j->Botao[OrdemVisita::Botoes::Excluir]->text(), "&Salvar");
    EXPECT_EQ(j->Botao[OrdemVisita::Botoes::Sair]->text(), "&Cancelar");
    EXPECT_EQ(j->Label1[OrdemVisita::Rotulos::CodigoCliente]->text(), "007");
    j->Text2[OrdemVisita::Caixas::MaoObra]->setText("40,00");

    // Clicking a cell places the editor Text10 on it; typing goes there, and PulaCell moves on to
    // the next cell.
    j->Grade_Click(PrimeiraLinha, ColunaDescricao);
    Digita(j->Text10, "FIO");
    j->PulaCell();
    Digita(j->Text10, "3A");
    j->PulaCell();
    Digita(j->Text10, "2,5");
    j->PulaCell();
    // Quantity "3A" counts as 3, so 3 x 2,5 gives 7,50.
    EXPECT_EQ(j->Grade->item(0, 3)->text(), "7,50");
    j->PulaCell(); // from Total: a new row
    EXPECT_EQ(j->Grade->rowCount(), 2);
    EXPECT_EQ(j->Grade->currentRow(), 1);
    EXPECT_EQ(j->Grade->currentColumn(), 0);

    j->ExcluirSalvar();
    ASSERT_EQ(Conta("VisitaTecnico"), 1);
    EXPECT_EQ(Valor("VisitaTecnico", "CodManu", 1, "CodCliente").toString(), "007");
    EXPECT_EQ(Valor("VisitaTecnico", "CodManu", 1, "EndTel").toString(), "RUA A, 1");
    EXPECT_EQ(Valor("VisitaTecnico", "CodManu", 1, "ValorVenda").toString(), "7,50");
    // Labour 40,00 plus material 7,50.
    EXPECT_EQ(Valor("VisitaTecnico", "CodManu", 1, "ValorPagar").toString(), "47,50");
    // The technician and the requested date were never entered: they come from the logged user and
    // from the fixed clock.
    EXPECT_EQ(Valor("VisitaTecnico", "CodManu", 1, "Tecnico").toString(), "MARIA");
    EXPECT_EQ(Valor("VisitaTecnico", "CodManu", 1, "DataSolicitada").toString(), "2026/12/14");
    // The grid had a second, empty row when saving; it must not be stored.
    EXPECT_EQ(Descricoes(1, "ANA"), QStringList({"FIO"}));
    // The description was typed and not picked, so the row gets this fixed text in place of a
    // product code.
    EXPECT_EQ(Valor("PecasAplicadas", "CodOs", 1, "CodPeca").toString(), "S/COd");
    // One button saves in edit mode and deletes when a visit is merely shown, so a successful save
    // has to switch its caption and its action together.
    EXPECT_EQ(j->Botao[OrdemVisita::Botoes::Excluir]->text(), "&Excluir");
    EXPECT_EQ(j->Botao[OrdemVisita::Botoes::Sair]->text(), "Sai&r");
    EXPECT_EQ(j->Botao[OrdemVisita::Botoes::Sair]->toolTip(), "Fecha o formulário");
    EXPECT_EQ(j->VisitaAlterada(), 0);
    EXPECT_EQ(j->Label1[OrdemVisita::Rotulos::NumeroOs]->text(), "1");
}

// Buttons 2 and 4 act by the window's mode, whatever their captions say (a
// translation): cancel while new, delete and close while shown.
TEST_F(JanelaVisita, BotoesPeloModoNaoPelaLegenda)
{
    InsereVisita(1, "ANA");
    OrdemVisita* j = Janela<OrdemVisita>(sessao);
    j->IncluirVisita();
    ASSERT_EQ(j->VisitaNova(), 1);
    j->Botao[OrdemVisita::Botoes::Sair]->setText("Cancel");
    // In new mode this cancels: the window stays open, shows the earlier visit again and restores
    // the captions the test overwrote.
    j->SairCancelar();
    EXPECT_EQ(j->VisitaNova(), 0);
    EXPECT_EQ(j->Botao[OrdemVisita::Botoes::Excluir]->text(), "&Excluir");
    EXPECT_NE(SeCarregada<OrdemVisita>(), nullptr);

    servicos.respostas.push_back(Resposta::Sim); // "Registro será excluído,deseja excluir ?"
    j->Botao[OrdemVisita::Botoes::Excluir]->setText("Delete");
    j->ExcluirSalvar();
    EXPECT_EQ(Conta("VisitaTecnico", "Excluidos = 0"), 0);
    j->Botao[OrdemVisita::Botoes::Sair]->setText("Quit");
    // The same call with no new visit under way closes the window.
    j->SairCancelar();
    Apaga();
    EXPECT_EQ(SeCarregada<OrdemVisita>(), nullptr);
}

// A refused save has to stay in new mode. Had the button gone back to deleting, a second press
// would have struck ANA's visit, which was shown before.
TEST_F(JanelaVisita, SemNomeNaoGravaEMantemSalvar)
{
    InsereVisita(1, "ANA");
    OrdemVisita* j = Janela<OrdemVisita>(sessao);
    j->IncluirVisita();
    j->ExcluirSalvar();
    EXPECT_TRUE(Textos().contains("Coloque o nome do cliente"));
    EXPECT_EQ(Conta("VisitaTecnico"), 1);
    EXPECT_EQ(j->Botao[OrdemVisita::Botoes::Excluir]->text(), "&Salvar")
        << "the next press must not delete the shown visit";
    EXPECT_EQ(j->VisitaNova(), 1);
    j->Combo1->setEditText("BIA");
    j->ExcluirSalvar();
    EXPECT_EQ(Conta("VisitaTecnico"), 2);
    // The new visit gets number 2, following the stored 1, even though its first save was refused.
    EXPECT_EQ(Valor("VisitaTecnico", "CodManu", 2, "NomeCliente").toString(), "BIA");
}

// The attended date appears as year/month/day right after marking and as day/month/year once
// saved, yet it is stored as year/month/day in both cases.
TEST_F(JanelaVisita, DataAtendidaNasDuasFormas)
{
    const qint64 id = InsereVisita(1, "ANA");
    OrdemVisita* j = Janela<OrdemVisita>(sessao);
    servicos.respostas.push_back(Resposta::Sim);
    j->MarcaAtendida();
    EXPECT_EQ(j->Text1_1->text(), "2026/12/14");
    EXPECT_EQ(j->Botao[OrdemVisita::Botoes::Excluir]->text(), "&Salvar");
    j->ExcluirSalvar();
    EXPECT_EQ(Valor("VisitaTecnico", "rowid", id, "DataAtendida").toString(), "2026/12/14");
    EXPECT_EQ(Valor("VisitaTecnico", "rowid", id, "Atendida").toInt(), -1);
    EXPECT_EQ(j->Text1_1->text(), "14/12/2026");

    Tecla(j->Text1_1, "X");
    EXPECT_EQ(j->Text1_1->text(), "14/12/2026") << "letters are refused";
    j->Text1_1->clear();
    // Typed day first: 12/05/2024 is 12 May, stored as 2024/05/12.
    Tecla(j->Text1_1, "12/05/2024");
    EXPECT_EQ(j->VisitaAlterada(), 1);
    j->ExcluirSalvar();
    EXPECT_EQ(Valor("VisitaTecnico", "rowid", id, "DataAtendida").toString(), "2024/05/12");

    // Answering no takes the mark back: after the save the date is empty and Atendida is 0.
    servicos.respostas.push_back(Resposta::Nao);
    j->MarcaAtendida();
    j->ExcluirSalvar();
    EXPECT_EQ(Valor("VisitaTecnico", "rowid", id, "DataAtendida").toString(), "");
    EXPECT_EQ(Valor("VisitaTecnico", "rowid", id, "Atendida").toInt(), 0);
}

// A save that fails while storing the material says so in its title; a
// failure of the visit row keeps the form's title. Nothing is stored.
TEST_F(JanelaVisita, TituloDaFalhaPelaEtapa)
{
    // Each case makes the database refuse one kind of statement on one table, which decides the
    // step that fails and so the title expected.
    const struct {
        const char* evento;
        const char* tabela;
        const char* titulo;
    } casos[] = {
        {"INSERT", "PecasAplicadas", "Erro ao gravar pecas,informe ao suporte"},
        {"UPDATE", "VisitaTecnico", "Erro ao gravar formulário,Informe o erro ao suporte."},
    };
    const qint64 id = InsereVisita(1, "ANA");
    InsereMaterial(1, "ANA", "VELHO");
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.tabela);
        OrdemVisita* j = Janela<OrdemVisita>(sessao);
        // Both the material and the labour are changed, so the save has work to do in both tables
        // and reaches the step that is to fail.
        j->Grade_Click(PrimeiraLinha, ColunaDescricao);
        Digita(j->Text10, "NOVO");
        j->Text2[OrdemVisita::Caixas::MaoObra]->setText("10,00");
        // Created after the window has loaded, so only the save meets the refusal.
        for (const QString& s : DialetoDaConexao(banco).GatilhoRecusa(QStringLiteral("falha"), QStringLiteral("BEFORE"), QLatin1String(caso.evento), QLatin1String(caso.tabela),
                                                                    QString(), QStringLiteral("disco cheio")))
            banco.ExecutaProprio(s);
        servicos.mensagens.clear();
        j->ExcluirSalvar();
        ASSERT_FALSE(servicos.mensagens.empty());
        EXPECT_EQ(servicos.mensagens.back().titulo, QString::fromUtf8(caso.titulo));
        // Old material and empty labour together show that the whole save was undone, whichever
        // step failed.
        EXPECT_EQ(Descricoes(1, "ANA"), QStringList({"VELHO"}));
        EXPECT_EQ(Valor("VisitaTecnico", "rowid", id, "MaoObra").toString(), "");
        // Removed before the next round; otherwise the refusal on PecasAplicadas would still be
        // active when the visit row's failure is tested.
        for (const QString& s : DialetoDaConexao(banco).ApagaGatilho(QStringLiteral("falha"), QLatin1String(caso.tabela)))
            banco.ExecutaProprio(s);
        servicos.respostas.push_back(Resposta::Nao); // Mensagens::AlterouDesejaSalvar
        FechaJanela(j);
        Apaga();
    }
}

// Follows the product code of a row, held in column 5: empty for typed text, set by the picker's
// choice, and cleared again by the first letter typed over the description.
TEST_F(JanelaVisita, ProdutoDoPesquisadorEDigitarApagaOCodigo)
{
    InsereVisita(1, "ANA");
    QString pesquisado;
    // This handler only notes the text it receives, so the test can tell whether the picker was
    // asked for, and with what.
    Acoes::Registra(Acoes::AbrePesquisaProdutoVisita, [&](const QString& texto) { pesquisado = texto; });
    OrdemVisita* j = Janela<OrdemVisita>(sessao);
    j->Grade_Click(PrimeiraLinha, ColunaDescricao);
    Digita(j->Text10, "RESIST\n");
    EXPECT_EQ(pesquisado, "RESIST") << "Enter on a typed description opens the picker with it";
    EXPECT_EQ(j->Grade->currentColumn(), 0);

    ProdutoEscolhido p;
    p.codPeca = "55";
    p.descricao = "RESISTOR 10K";
    p.precoVenda = "0,50";
    p.precoCusto = "0,10";
    // The choice goes to the row where the picker was asked for, filling description, price, cost
    // and code in one step.
    ASSERT_TRUE(Acoes::Envia(Acoes::ProdutoParaVisita, p));
    EXPECT_EQ(j->Grade->item(0, 0)->text(), "RESISTOR 10K");
    EXPECT_EQ(j->Grade->item(0, 2)->text(), "0,50");
    EXPECT_EQ(j->Grade->item(0, 4)->text(), "0,10");
    EXPECT_EQ(j->Grade->item(0, 5)->text(), "55");
    EXPECT_EQ(j->Grade->currentColumn(), 1) << "the picker's choice moves on";

    pesquisado.clear();
    j->Grade_Click(PrimeiraLinha, ColunaDescricao);
    Digita(j->Text10, "\n");
    // The row now holds code 55, so Enter has nothing to look up.
    EXPECT_TRUE(pesquisado.isEmpty()) << "a product row moves on without the picker";
    j->Grade_Click(PrimeiraLinha, ColunaDescricao);
    Digita(j->Text10, "S");
    // If code 55 stayed, the row would be saved as that product under another description.
    EXPECT_EQ(j->Grade->item(0, 5)->text(), "") << "a typed description names no product";
}

// The rights decide what deleting does: ordinarily the visit is only marked, with Permanente the
// row and its material are removed, and without OsTecAl nothing happens.
TEST_F(JanelaVisita, ExcluirLogicoEFisico)
{
    const qint64 a = InsereVisita(1, "ANA");
    InsereMaterial(1, "ANA", "CABO");
    OrdemVisita* j = Janela<OrdemVisita>(sessao);
    servicos.respostas.push_back(Resposta::Sim);
    j->ExcluirSalvar();
    EXPECT_EQ(Valor("VisitaTecnico", "rowid", a, "Excluidos").toInt(), -1);
    EXPECT_EQ(Valor("VisitaTecnico", "rowid", a, "OsAlterado").toString(), "MARIA");
    // A marked visit keeps its material; only the visit row changes, and it records who deleted
    // it.
    EXPECT_EQ(Conta("PecasAplicadas"), 1);
    EXPECT_FALSE(j->Botao[OrdemVisita::Botoes::Excluir]->isEnabled());
    EXPECT_TRUE(j->Combo1->currentText().isEmpty());
    FechaJanela(j);
    Apaga();

    const qint64 b = InsereVisita(2, "BIA");
    InsereMaterial(2, "BIA", "FITA");
    sessao.Concede(Direito::Permanente);
    j = Janela<OrdemVisita>(sessao);
    // ANA's visit is marked as deleted and therefore skipped, so BIA's is shown.
    ASSERT_EQ(j->Visita()->rowid, b);
    servicos.respostas.push_back(Resposta::Sim);
    j->ExcluirSalvar();
    // What remains is ANA's marked visit and, below, her CABO; BIA's visit and FITA are gone for
    // good.
    EXPECT_EQ(Conta("VisitaTecnico"), 1);
    EXPECT_EQ(Conta("PecasAplicadas"), 1);

    sessao.Concede(Direito::OsTecAl, false);
    InsereVisita(3, "CAIO");
    FechaJanela(j);
    Apaga();
    j = Janela<OrdemVisita>(sessao);
    j->ExcluirSalvar();
    // The two rows are ANA's marked visit and CAIO's, which the refused deletion left in place.
    EXPECT_EQ(Conta("VisitaTecnico"), 2) << "without the right nothing is deleted";
}

TEST_F(JanelaVisita, ImprimeOQueAJanelaMostra)
{
    ServicosSaidaTeste saida;
    // Points the program folder at the test's own folder, so the settings written below are the
    // ones the print reads. The last line of the test resets it for the tests that follow.
    DefinePastaPrograma(pasta.Caminho());
    banco.Altera("INSERT INTO Empresa (NomeEmpresa) VALUES ('LOJA')");
    // The number of copies, which is why the text typed below is expected twice.
    GravaIni("Impressao", "Visita", "2", ArquivoIni());
    GravaIni("Impressao", "AutoLinha", "0", ArquivoIni());
    GravaIni("Impressao", "FotoImp", "0", ArquivoIni());
    InsereVisita(4, "ANA", {{"MaoObra", "40,00"}});
    InsereMaterial(4, "ANA", "CABO");
    OrdemVisita* j = Janela<OrdemVisita>(sessao);
    // Put in the box but never saved, so finding it on paper proves the sheet is made from the
    // window and not from the stored row.
    j->Text1_0->setPlainText("TROCAR TOMADA");
    j->Imprimir();
    ASSERT_TRUE(saida.UltimoDocumento());
    EXPECT_EQ(saida.dialogosImpressora, 1) << "no AutoImpressora key: the printer dialog first";
    const QStringList textos = saida.UltimoDocumento()->Textos();
    EXPECT_EQ(std::count_if(textos.begin(), textos.end(), [](const QString& t) { return t.contains("TROCAR TOMADA"); }),
              2)
        << "two copies of what the window shows";
    EXPECT_TRUE(textos.join('|').contains("CABO"));

    // The one print choice of every printout decides, not AutoVisita.
    GravaIni("Impressao", "AutoVisita", "0", ArquivoIni());
    GravaIni("Impressao", "AutoImpressora", "1", ArquivoIni());
    // An empty answer is a cancelled printer dialog. The dialog count still rises, but no document
    // may be added.
    saida.respostasImpressora.push_back(std::nullopt);
    const size_t antes = saida.documentos.size();
    j->Imprimir();
    EXPECT_EQ(saida.dialogosImpressora, 2);
    EXPECT_EQ(saida.documentos.size(), antes) << "the cancelled dialog prints nothing";
    // A value that is no valid choice has to stop the print with a message naming the key. It is
    // the only message of the whole test, so the cancelled print was silent.
    GravaIni("Impressao", "AutoImpressora", "talvez", ArquivoIni());
    j->Imprimir();
    ASSERT_EQ(Textos().size(), 1);
    EXPECT_TRUE(Textos().at(0).startsWith("Erro ao imprimir\n"));
    EXPECT_TRUE(Textos().at(0).contains("AutoImpressora"));
    DefinePastaPrograma(QString());
}

// The save stops to ask who is saving, and the resumption then completes it for the person
// identified. The visit must carry JOSE's name although MARIA is logged in.
TEST_F(JanelaVisita, RetomadaDaIdentificacaoGrava)
{
    InsereVisita(1, "ANA");
    sessao.identificaAoGravar = true;
    OrdemVisita* j = Janela<OrdemVisita>(sessao);
    j->Text2[OrdemVisita::Caixas::MaoObra]->setText("10,00");
    // Qt's setText does not emit textEdited, so the signal is sent by hand to make the change
    // count as the user's own.
    emit j->Text2[OrdemVisita::Caixas::MaoObra]->textEdited("10,00");
    j->ExcluirSalvar();
    EXPECT_EQ(sessao.identificacao.contexto, "OrdemVisita");
    // Nothing may be written before the person is known.
    EXPECT_EQ(Valor("VisitaTecnico", "CodManu", 1, "MaoObra").toString(), "");
    RegistroUsuario pessoa;
    pessoa.nome = QStringLiteral("JOSE");
    // The identified person brings their own right to change visits.
    pessoa.direitos = {{"OsTecAl", -1}};
    ASSERT_TRUE(ExecutaRetomada(sessao, "OrdemVisita", pessoa));
    EXPECT_EQ(Valor("VisitaTecnico", "CodManu", 1, "MaoObra").toString(), "10,00");
    EXPECT_EQ(Valor("VisitaTecnico", "CodManu", 1, "OsAlterado").toString(), "JOSE");
}

// Number and name must both match in full: 2 is not taken for 12, nor "AN" for "ANA".
TEST_F(JanelaVisita, AbreVisitaPeloNumeroENomeExatos)
{
    InsereVisita(2, "ANA");
    const qint64 doze = InsereVisita(12, "ANA");
    // Opening by key also reaches a deleted visit, which the window skips when it chooses one by
    // itself.
    const qint64 excluida = InsereVisita(2, "ANA MARIA", {{"Excluidos", -1}});
    OrdemVisita* j = Janela<OrdemVisita>(sessao);
    ASSERT_TRUE(j->AbreVisita(12, "ANA"));
    EXPECT_EQ(j->Visita()->rowid, doze);
    ASSERT_TRUE(j->AbreVisita(2, "ANA MARIA"));
    EXPECT_EQ(j->Visita()->rowid, excluida);
    EXPECT_FALSE(j->AbreVisita(2, "AN"));
    EXPECT_EQ(j->Visita()->rowid, excluida) << "no match changes nothing";
}

// The window shown and active, as the user has it: keys go to the control
// that has the focus.
OrdemVisita* JanelaAtiva(Sessao& sessao)
{
    // Qt reports a focus widget only for an active window, hence the wait. A failed wait is
    // recorded and the window is still returned, so the caller's test goes on.
    OrdemVisita* j = Janela<OrdemVisita>(sessao);
    Janelas::Mostra(j);
    j->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(j));
    return j;
}

// Both forms send to whatever has the focus at that moment, so a widget must have it: call them
// after JanelaAtiva and a focus change, not on a window that was merely created.
void TeclaNoFoco(const QString& texto) { Digita(QApplication::focusWidget(), texto); }
void TeclaNoFoco(Qt::Key tecla) { Aperta(QApplication::focusWidget(), tecla); }

// However the user chooses a customer of the "Nome" list (a click in the
// list, the arrow keys over a typed name, the wheel), the box shows the
// customer's name beside its code, and the save stores both.
TEST_F(JanelaVisita, ClienteEscolhidoNaListaFicaNaCaixa)
{
    // The list reads ANA, BRUNO, so the second customer is at row 1. Choosing a row other than the
    // first shows that a real selection took place.
    Insere("Cliente", {{"CodCliente", "301"}, {"NomeCliente", "BRUNO"}, {"Excluidos", 0}});
    const struct {
        const char* jeito;
        std::function<void(QComboBox*)> escolhe;
    } casos[] = {
        {"clique na lista",
         [](QComboBox* c) {
             // The list has to be open before the click, since the position is worked out from the
             // row's place in the visible view.
             c->showPopup();
             QAbstractItemView* v = c->view();
             const QModelIndex bruno = v->model()->index(1, 0);
             QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(bruno).center());
         }},
        // (the list holds the names that begin with what is typed)
        {"setas sobre um nome digitado",
         [](QComboBox* c) {
             c->setFocus();
             // "BR" narrows the list to BRUNO alone, and the arrow then selects that entry over
             // the typed letters.
             QTest::keyClicks(c->lineEdit(), "BR");
             QTest::keyClick(c, Qt::Key_Down);
         }},
        {"roda do mouse",
         [](QComboBox* c) {
             c->setCurrentIndex(0);
             // One notch of a wheel is 120 units, and a negative value turns it towards the user:
             // from row 0, ANA, to row 1, BRUNO.
             QWheelEvent roda(QPointF(5, 5), c->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(c, &roda);
         }},
    };
    // Each case saves one new visit in the same database, so the visit numbers run 1, 2, 3 along
    // with the cases.
    qint64 numero = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.jeito);
        OrdemVisita* j = JanelaAtiva(sessao);
        j->IncluirVisita();
        caso.escolhe(j->Combo1);
        EXPECT_EQ(j->Label1[OrdemVisita::Rotulos::CodigoCliente]->text(), "301");
        EXPECT_EQ(j->Combo1->currentText(), "BRUNO");
        j->ExcluirSalvar();
        EXPECT_FALSE(Textos().contains("Coloque o nome do cliente"));
        ++numero;
        EXPECT_EQ(Valor("VisitaTecnico", "CodManu", numero, "NomeCliente").toString(), "BRUNO");
        EXPECT_EQ(Valor("VisitaTecnico", "CodManu", numero, "CodCliente").toString(), "301");
    }
}

// A new visit typed as the user types it: the name, then the material row
// with Tab from cell to cell. Each value lands in its own column and the
// totals read as money.
TEST_F(JanelaVisita, MaterialDigitadoComTabCadaValorNaSuaColuna)
{
    OrdemVisita* j = JanelaAtiva(sessao);
    j->IncluirVisita();
    j->Combo1->setFocus();
    TeclaNoFoco("CARLA");
    TeclaNoFoco(Qt::Key_Tab);
    QTest::mouseClick(j->Grade->viewport(), Qt::LeftButton, {},
                      j->Grade->visualRect(j->Grade->model()->index(0, 0)).center());
    // The click must hand the keyboard to the cell editor; otherwise the keys that follow would go
    // to another control.
    ASSERT_EQ(QApplication::focusWidget(), j->Text10);
    TeclaNoFoco("FIO");
    TeclaNoFoco(Qt::Key_Tab);
    TeclaNoFoco("2");
    TeclaNoFoco(Qt::Key_Tab);
    TeclaNoFoco("10");
    TeclaNoFoco(Qt::Key_Tab);
    // Tab stops on the total too, so one more is needed to leave the row.
    EXPECT_EQ(j->Grade->currentColumn(), 3);
    TeclaNoFoco(Qt::Key_Tab);
    const QStringList linha = {j->Grade->item(0, 0)->text(), j->Grade->item(0, 1)->text(),
                               j->Grade->item(0, 2)->text(), j->Grade->item(0, 3)->text()};
    // The typed "10" is rewritten as money, and 2 x 10,00 gives 20,00.
    EXPECT_EQ(linha, QStringList({"FIO", "2", "10,00", "20,00"}));
    EXPECT_EQ(j->Grade->currentRow(), 1) << "Tab after the total goes on to a new row";
    EXPECT_EQ(j->Grade->currentColumn(), 0);

    // No customer of that name: asked, and saved with the name alone.
    servicos.respostas = {Resposta::Sim};
    j->ExcluirSalvar();
    EXPECT_EQ(Textos(), QStringList{"Cliente não cadastrado. Salvar a visita sem o cadastro do cliente ?"});
    // The key is 1 in both tables, because the material row carries the number of its visit, the
    // first in this database.
    const auto coluna = [this](const char* tabela, const char* chave, const char* c) {
        return Valor(tabela, chave, 1, c).toString();
    };
    const QStringList visita = {coluna("VisitaTecnico", "CodManu", "NomeCliente"),
                                coluna("VisitaTecnico", "CodManu", "CodCliente"),
                                coluna("VisitaTecnico", "CodManu", "ValorVenda"),
                                coluna("VisitaTecnico", "CodManu", "ValorPagar")};
    // The customer code stays empty, and with no labour entered the amount to pay equals the
    // material's 20,00.
    EXPECT_EQ(visita, QStringList({"CARLA", "", "20,00", "20,00"}));
    EXPECT_EQ(Descricoes(1, "CARLA"), QStringList({"FIO"}));
    EXPECT_EQ(coluna("PecasAplicadas", "CodOs", "Quantidade"), "2");
    EXPECT_EQ(coluna("PecasAplicadas", "CodOs", "ValorTotal"), "20,00");
}

// A new visit's caption speaks of no visit shown before, whichever way it
// is started.
TEST_F(JanelaVisita, NovaVisitaSemALegendaDaAnterior)
{
    InsereVisita(1, "ANA", {{"OsAlterado", "PEDRO"}});
    // The count stays at 1 while the new visit is being typed, since it is not stored yet.
    const QString titulo = QStringLiteral("Cadastro de Ordem de Visita   1   registros");
    const QString daVisita = QStringLiteral("Peças Aplicadas - 0 encontrados  --------   Alterado por: PEDRO");
    OrdemVisita* j = Janela<OrdemVisita>(sessao);
    EXPECT_EQ(j->windowTitle(), daVisita);
    j->IncluirVisita();
    EXPECT_EQ(j->windowTitle(), titulo);
    j->SairCancelar(); // Cancelar: the visit shown again, with its caption
    EXPECT_EQ(j->windowTitle(), daVisita);
    FechaJanela(j);
    Apaga();

    // The second way in: the window is opened by the command, with ANA's stored visit and PEDRO's
    // name there to leak into the caption.
    ASSERT_TRUE(Acoes::Envia(Acoes::NovaVisitaParaCliente, Entregas::ClienteParaVisita{"007", "ANA", "RUA A, 1"}));
    j = SeCarregada<OrdemVisita>();
    ASSERT_TRUE(j);
    EXPECT_EQ(j->windowTitle(), titulo);
}

// A name typed in part: the customer list narrows to the names that begin
// with it as it is typed; the save takes the one customer it names, shows
// the picker for several, and asks only for a name that no customer's
// begins with.
TEST_F(JanelaVisita, NomeDigitadoEmParteAchaOCliente)
{
    Insere("Cliente", {{"CodCliente", "11"}, {"NomeCliente", "JOANA PEREIRA"}, {"Excluidos", 0}});
    Insere("Cliente", {{"CodCliente", "12"}, {"NomeCliente", "TATIANE LIMA"}, {"Excluidos", 0}});
    Insere("Cliente", {{"CodCliente", "13"}, {"NomeCliente", QStringLiteral("Tatiane Rocha")}, {"Excluidos", 0}});
    // Deleted customers must not be offered: if this one were, "joa" would find two names and the
    // save would open the picker.
    Insere("Cliente", {{"CodCliente", "14"}, {"NomeCliente", "JOANA APAGADA"}, {"Excluidos", -1}});
    AtualizaBanco(banco); // the folded names
    const auto lista = [](OrdemVisita* j) {
        QStringList r;
        for (int i = 0; i < j->Combo1->count(); ++i)
            r << j->Combo1->itemText(i);
        return r;
    };
    const auto coluna = [this](qint64 visita, const char* c) {
        return Valor("VisitaTecnico", "CodManu", visita, c).toString();
    };
    OrdemVisita* j = JanelaAtiva(sessao);
    j->IncluirVisita();
    // Starting a visit puts the keyboard in the name box, which is why the test types at once
    // without setting the focus.
    ASSERT_EQ(QApplication::focusWidget(), j->Combo1);
    // ANA from the set-up and the three customers above that are not deleted.
    EXPECT_EQ(lista(j).size(), 4) << "every customer before a letter is typed";
    TeclaNoFoco("joa");
    EXPECT_EQ(lista(j), QStringList({"JOANA PEREIRA"}));
    EXPECT_EQ(j->Combo1->currentText().toUpper(), QStringLiteral("JOA")) << "the list never replaces what is typed";
    // Two more letters after the list was rebuilt: "joa" and "na" only join to JOANA, with the
    // cursor at 5, if the rebuilding left text and cursor alone.
    TeclaNoFoco("na");
    EXPECT_EQ(j->Combo1->currentText().toUpper(), QStringLiteral("JOANA"));
    EXPECT_EQ(j->Combo1->lineEdit()->cursorPosition(), 5);
    servicos.mensagens.clear();
    j->ExcluirSalvar();
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(" / ").toStdString();
    EXPECT_EQ(coluna(1, "CodCliente"), QStringLiteral("11"));
    // The box held just "joana"; the save completes it to the registered name.
    EXPECT_EQ(coluna(1, "NomeCliente"), QStringLiteral("JOANA PEREIRA"));

    // Two names begin so: the picker shows both, nothing is saved yet.
    j->IncluirVisita();
    TeclaNoFoco("Tatiane");
    // One name is stored in capitals and the other in mixed case; both are found.
    EXPECT_EQ(lista(j).size(), 2);
    j->ExcluirSalvar();
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(" / ").toStdString();
    registers::PesquisaCliente* p = SeCarregada<registers::PesquisaCliente>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Modelo->rowCount(), 2);
    EXPECT_EQ(Conta(QStringLiteral("VisitaTecnico")), 1);
    // The picker is closed without a choice and the unsaved visit cancelled, so the last part
    // starts from the shown visit.
    Descarrega<registers::PesquisaCliente>();
    j->SairCancelar();

    // No name begins so: the question, as before; the list is empty, and
    // whole again once the name is cleared.
    j->IncluirVisita();
    TeclaNoFoco("Zeze");
    EXPECT_TRUE(lista(j).isEmpty());
    // Answering no abandons the save but leaves the typed name in the box, where it is then erased
    // letter by letter, four in all.
    servicos.respostas = {Resposta::Nao};
    j->ExcluirSalvar();
    EXPECT_EQ(Textos(), QStringList{"Cliente não cadastrado. Salvar a visita sem o cadastro do cliente ?"});
    EXPECT_EQ(Conta(QStringLiteral("VisitaTecnico")), 1);
    j->Combo1->setFocus();
    for (int i = 0; i < 4; ++i)
        TeclaNoFoco(Qt::Key_Backspace);
    EXPECT_EQ(lista(j).size(), 4);
}

// Saved from the keyboard on "&Salvar", which then deletes: the keyboard
// goes on to "&Incluir", so the next key starts a new visit and asks nothing
// about deleting the one saved. A save made while a box has the keyboard
// leaves it in that box.
TEST_F(JanelaVisita, TecladoDepoisDeSalvarVaiParaIncluir)
{
    OrdemVisita* j = JanelaAtiva(sessao);
    // The same button under both captions, so its text tells which action the next press would
    // take.
    QPushButton* salvar = j->Botao[OrdemVisita::Botoes::Excluir];
    QPushButton* incluir = j->Botao[OrdemVisita::Botoes::IncluirVisita];
    j->IncluirVisita();
    j->Combo1->setFocus();
    TeclaNoFoco("ANA");
    salvar->setFocus();
    ASSERT_EQ(salvar->text(), "&Salvar");
    // Space presses the button that has the focus, as a keyboard user would.
    TeclaNoFoco(Qt::Key_Space);
    ASSERT_EQ(Conta("VisitaTecnico", "Excluidos = 0"), 1);
    EXPECT_EQ(salvar->text(), "&Excluir");
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget(), incluir) << QApplication::focusWidget()->objectName().toStdString();
    // If the focus had stayed on the first button, this key would ask about deleting the visit
    // just saved.
    TeclaNoFoco(Qt::Key_Space);
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(" / ").toStdString();
    EXPECT_EQ(j->VisitaNova(), 1);
    EXPECT_EQ(Conta("VisitaTecnico", "Excluidos = 0"), 1);

    j->Combo1->setFocus();
    TeclaNoFoco("ANA");
    QLineEdit* maoObra = j->Text2[OrdemVisita::Caixas::MaoObra];
    maoObra->setFocus();
    // Selected first so that the typed 10 replaces the amount in the box instead of being added to
    // it.
    maoObra->selectAll();
    TeclaNoFoco("10");
    // Called directly, so the labour box keeps the focus throughout and the save has no reason to
    // move it.
    j->ExcluirSalvar();
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(" / ").toStdString();
    EXPECT_EQ(j->Combo1->currentText(), "ANA");
    EXPECT_EQ(Conta("VisitaTecnico", "Excluidos = 0"), 2);
    EXPECT_EQ(QApplication::focusWidget(), maoObra);
}

} // namespace

} // namespace visits
