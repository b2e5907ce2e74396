// The parts-list window beside the exit window, the quote print's choice,
// and the knowledge-base window with the defect search's hook.

#include "orders/Defeito.h"
#include "orders/ComandosBancada.h"
#include "orders/EntregasOrdens.h"
#include "platform/saida/testes/ServicosSaidaTeste.h"
#include "orders/ListaPecas.h"
#include "orders/PesquisaDefeito.h"
#include "orders/OrdemServicoTecnico.h"
#include "orders/tests/BancoBancada.h"
#include "nucleo/Ini.h"
#include "shell/Acoes.h"
#include "shell/Funcoes.h"
#include "orders/EspacoNomes.h"

namespace orders {

namespace {

// Opens the real windows over the fixture's database, types into them as a user would, and checks
// the boxes together with the rows or messages behind them. The tests that open a window through
// Acoes call RegistraComandosBancada first. Each answer to a question is queued in
// servicos.respostas just before the step that asks it, so the order of those lines matters. Print
// jobs land in a recorder, where their title, text and copies can be counted.
TEST_F(BancoBancada, ListaPecasMostraATotalizaComoABancadaEGravaPelaSaida)
{
    RegistraComandosBancada(sessao);
    const qint64 os = InsereOrdem(100, "ANA", {{"MaoObra", "50,00"}});
    InserePeca(100, "ANA", "5", "2", {{"ValorVenda", "10,00"}, {"ValorDesconto", "1,00"}});
    // A technician's visit material is left out of the list: the title counts 1 part and the total
    // ignores this row.
    InserePeca(100, "ANA", "6", "1", {{"TipoVisita", "VisitaTecnico"}});
    ASSERT_TRUE(Acoes::Envia(Acoes::AbreListaPecas, OsListaPecas{100, os, "ANA", Centavos(5000)}));
    ListaPecas* j = SeCarregada<ListaPecas>();
    ASSERT_TRUE(j);
    EXPECT_EQ(j->windowTitle(), "Peças Aplicadas - 1 encontrados");
    // The discount applies per unit: 2 x (10,00 - 1,00) = 18,00. With the labour of 50,00 the
    // amount to pay is 68,00.
    EXPECT_EQ(j->Text2[ListaPecas::Caixas::ValorPecas]->text(), "18,00");
    EXPECT_EQ(FormataDinheiro(j->ValorPagar()), "68,00");

    // Without AltOrca the labour box refuses the key and offers the release.
    sessao.Concede(Direito::AltOrca, false);
    Tecla(j->Text2[ListaPecas::Caixas::MaoObra], "9");
    EXPECT_EQ(j->Text2[ListaPecas::Caixas::MaoObra]->text(), "50,00");
    EXPECT_TRUE(Textos().contains("Você não tem autorização para alterar o orçamento."));
    EXPECT_FALSE(j->Alterado());

    // With it, the typed labour is handed to the exit window's save.
    sessao.Concede(Direito::AltOrca);
    // The box still holds 50,00, so it is emptied for the typed 80 to be the whole value.
    j->Text2[ListaPecas::Caixas::MaoObra]->clear();
    Tecla(j->Text2[ListaPecas::Caixas::MaoObra], "80");
    EXPECT_TRUE(j->Alterado());
    MaoObraSaida recebida;
    // Stands in for the exit window, and must be registered before the close that sends the
    // labour.
    Acoes::Registra(Acoes::GravaMaoObraSaida, [&recebida](const MaoObraSaida& valor) {
        if (const auto* m = &valor)
            recebida = *m;
    });
    // Closing with changed labour asks first, so the answer has to be waiting.
    servicos.respostas.push_back(Resposta::Sim);
    FechaJanela(j);
    Apaga();
    EXPECT_EQ(recebida.codOsAut, os);
    EXPECT_EQ(FormataDinheiro(recebida.maoObra), "80,00");
    // The new labour plus the unchanged parts: 80,00 + 18,00.
    EXPECT_EQ(FormataDinheiro(recebida.valorPagar), "98,00");
    EXPECT_FALSE(Carregada<ListaPecas>());
}

TEST_F(BancoBancada, OrcamentoImpressoComAsChavesDoOrcamento)
{
    ServicosSaidaTeste saida;
    const qint64 os = InsereOrdem(100, "ANA");
    InserePeca(100, "ANA", "0000", "1", {{"Descricao", "FUSÍVEL"}, {"ValorVenda", "5,00"}, {"ValorTotal", "5,00"}});
    // Points the settings file into the test's own folder, so it comes before ArquivoIni(); the
    // last line of the test clears it again for later tests.
    DefinePastaPrograma(pasta.Caminho());
    const QString ini = ArquivoIni();
    ListaPecas* j = Janela<ListaPecas>(sessao);
    j->MostraOrdem({100, os, "ANA", Centavos()});
    // No keys yet: the printer dialog, then one copy of the quote.
    j->Imprimir();
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(u'|').toStdString();
    EXPECT_EQ(saida.dialogosImpressora, 1);
    ASSERT_EQ(saida.documentos.size(), 1u);
    EXPECT_EQ(saida.documentos.front()->Textos().count(QStringLiteral("Nome: ANA")), 1);
    // Dropped so that the next count sees the second print alone.
    saida.documentos.clear();
    GravaIni("Impressao", "AutoImpressora", "0", ini);
    GravaIni("Impressao", "ImprimePadrao", "True", ini);
    GravaIni("Impressao", "AutoLinha", "0", ini);
    // The two copy counts differ on purpose: 2 copies prove that the quote reads NOsSaida, while 5
    // would mean NOsEntrada.
    GravaIni("Impressao", "NOsSaida", "2", ini);
    GravaIni("Impressao", "NOsEntrada", "5", ini);
    j->Imprimir();
    // The quote sheet with the order's part, as many copies as the exit sheet.
    ASSERT_EQ(saida.documentos.size(), 1u);
    const GravacaoImpressao& doc = *saida.documentos.front();
    EXPECT_EQ(doc.titulo, QStringLiteral("Orçamento"));
    EXPECT_TRUE(doc.Terminado());
    EXPECT_EQ(doc.Textos().count(QStringLiteral("Nome: ANA")), 2);
    EXPECT_EQ(doc.Textos().count(QStringLiteral("FUSÍVEL")), 2);
    DefinePastaPrograma(QString());
}

TEST_F(BancoBancada, JanelaDoBancoDeDefeitos)
{
    RegistraComandosBancada(sessao);
    ASSERT_TRUE(Acoes::Executa(Acoes::AbreDefeito));
    Defeito* j = SeCarregada<Defeito>();
    ASSERT_TRUE(j);
    EXPECT_EQ(j->windowTitle(), "Cadastro de defeito    0   registros");
    EXPECT_EQ(j->EstadoAtual(), Defeito::Estado::Vazio);
    EXPECT_FALSE(j->Botao[Defeito::Botoes::ExcluirSalvar]->isEnabled());

    // Both buttons have two roles that depend on the state: here IncluirCancelar begins an entry
    // and ExcluirSalvar saves it.
    for (const char* marca : {"SONY", "LG"}) {
        j->IncluirCancelar();
        Tecla(j->Text1[Defeito::Caixas::Marca], marca);
        Tecla(j->Text1[Defeito::Caixas::DescricaoDefeito], "NAO LIGA");
        j->ExcluirSalvar();
    }
    EXPECT_EQ(j->windowTitle(), "Cadastro de defeito    2   registros");
    EXPECT_EQ(Conta("DefeitoSolucionado"), 2);

    // The search's choice shows exactly that entry; a change saves it.
    const qint64 sony = banco.Valor("SELECT CodDefeito FROM DefeitoSolucionado WHERE Marca = 'SONY'").toLongLong();
    ASSERT_TRUE(Acoes::Envia(Acoes::MostraDefeito, DefeitoEscolhido{sony, "SONY"}));
    EXPECT_EQ(TextoCaixa(j->Text1[Defeito::Caixas::Marca]), "SONY");
    Tecla(j->Text1[Defeito::Caixas::Solucao], "FUSIVEL");
    // In this state ExcluirSalvar saves; on an entry shown unchanged it deletes.
    EXPECT_EQ(j->EstadoAtual(), Defeito::Estado::Alterado);
    j->ExcluirSalvar();
    EXPECT_EQ(Valor("DefeitoSolucionado", "CodDefeito", sony, "Solucao").toString(), "FUSIVEL");

    servicos.respostas.push_back(Resposta::Sim);
    // Showing the entry afresh leaves nothing to save, so the next ExcluirSalvar is a delete and
    // uses the queued Sim.
    ASSERT_TRUE(j->MostraEntrada(sony));
    j->ExcluirSalvar();
    EXPECT_EQ(Conta("DefeitoSolucionado"), 1);
    EXPECT_EQ(Conta("DefeitoSolucionado", "Marca = 'LG'"), 1);
    EXPECT_FALSE(j->MostraEntrada(sony));

    // "&Busca" opens the defect search; its choice shows exactly that entry.
    const qint64 lg = banco.Valor("SELECT CodDefeito FROM DefeitoSolucionado WHERE Marca = 'LG'").toLongLong();
    j->Busca();
    PesquisaDefeito* busca = SeCarregada<PesquisaDefeito>();
    ASSERT_TRUE(busca);
    // LG is the only entry left, so the search needs no row picked before returning its choice.
    busca->RetornaDefeitoEscolhido();
    EXPECT_EQ(TextoCaixa(j->Text1[Defeito::Caixas::Marca]), "LG");
    EXPECT_EQ(j->Label2->text(), QString::number(lg));
}

} // namespace

} // namespace orders
