// The parts-list window beside the exit window, the quote print's choice,
// and the knowledge-base window with the defect search's hook.

#include "orders/Defeito.h"
#include "orders/ComandosBancada.h"
#include "orders/EntregasOrdens.h"
#include "orders/ImprimeOrcamento.h"
#include "orders/ListaPecas.h"
#include "orders/OrdemServicoTecnico.h"
#include "orders/tests/BancoBancada.h"
#include "platform/Ini.h"
#include "registers/Entregas.h"
#include "shell/Acoes.h"
#include "shell/Funcoes.h"

namespace {

TEST_F(BancoBancada, ListaPecasMostraATotalizaComoABancadaEGravaPelaSaida)
{
    RegistraComandosBancada();
    const qint64 os = InsereOrdem(100, "ANA", {{"MaoObra", "50,00"}});
    InserePeca(100, "ANA", "5", "2", {{"ValorVenda", "10,00"}, {"ValorDesconto", "1,00"}});
    InserePeca(100, "ANA", "6", "1", {{"TipoVisita", "VisitaTecnico"}});
    ASSERT_TRUE(Entregas::Envia(EntregasOrdens::AbreListaPecas, OsListaPecas{100, os, "ANA", "50,00"}));
    ListaPecas* j = SeCarregada<ListaPecas>();
    ASSERT_TRUE(j);
    EXPECT_EQ(j->windowTitle(), "Peças Aplicadas - 1 encontrados");
    EXPECT_EQ(j->Text2[1]->text(), "18,00");
    EXPECT_EQ(j->ValorPagar(), "68,00");

    // Without AltOrca the labour box refuses the key and offers the release.
    Variaveis::AltOrca = 0;
    Tecla(j->Text2[0], "9");
    EXPECT_EQ(j->Text2[0]->text(), "50,00");
    EXPECT_TRUE(Textos().contains("Você não tem autorização para alterar o orçamento."));
    EXPECT_FALSE(j->Alterado());

    // With it, the typed labour is handed to the exit window's save.
    Variaveis::AltOrca = 1;
    j->Text2[0]->clear();
    Tecla(j->Text2[0], "80");
    EXPECT_TRUE(j->Alterado());
    MaoObraSaida recebida;
    Acoes::Registra(EntregasOrdens::GravaMaoObraSaida, [&recebida] {
        if (const auto* m = Entregas::Recebe<MaoObraSaida>())
            recebida = *m;
    });
    servicos.respostas.push_back(Resposta::Sim);
    FechaJanela(j);
    Apaga();
    EXPECT_EQ(recebida.codOsAut, os);
    EXPECT_EQ(recebida.maoObra, "80,00");
    EXPECT_EQ(recebida.valorPagar, "98,00");
    EXPECT_FALSE(Carregada<ListaPecas>());
}

TEST_F(BancoBancada, EscolhaDaImpressaoDoOrcamento)
{
    const QString ini = pasta.Arquivo("Norvat.ini");
    EXPECT_FALSE(LeEscolhaOrcamento(ini).ok) << "empty keys: Erro ao imprimir";
    GravaIni("Impressao", "AutoImpressora", "0", ini);
    GravaIni("Impressao", "ImprimePadrao", "True", ini);
    GravaIni("Impressao", "NOsSaida", "2", ini);
    EscolhaOrcamento e = LeEscolhaOrcamento(ini);
    EXPECT_TRUE(e.ok);
    EXPECT_TRUE(e.fichaPadrao);
    EXPECT_FALSE(e.dialogoImpressora);
    EXPECT_EQ(e.copias, "2");
    GravaIni("Impressao", "ImprimePadrao", "false", ini);
    EXPECT_FALSE(LeEscolhaOrcamento(ini).ok) << "Word without AbreOrca";
    GravaIni("Impressao", "AbreOrca", "False", ini);
    GravaIni("Impressao", "OrdemOrcamento", "/modelos/orc.docx", ini);
    GravaIni("Impressao", "AutoImpressora", "1", ini);
    e = LeEscolhaOrcamento(ini);
    EXPECT_TRUE(e.ok);
    EXPECT_TRUE(e.dialogoImpressora);
    EXPECT_FALSE(e.escolheModelo);
    EXPECT_EQ(e.modeloWord, "/modelos/orc.docx");
}

TEST_F(BancoBancada, JanelaDoBancoDeDefeitos)
{
    RegistraComandosBancada();
    ASSERT_TRUE(Acoes::Executa(EntregasOrdens::AbreDefeito));
    Defeito* j = SeCarregada<Defeito>();
    ASSERT_TRUE(j);
    EXPECT_EQ(j->windowTitle(), "Cadastro de defeito    0   registros");
    EXPECT_EQ(j->EstadoAtual(), Defeito::Estado::Vazio);
    EXPECT_FALSE(j->Botao[1]->isEnabled());

    for (const char* marca : {"SONY", "LG"}) {
        j->Botao_Click(0);
        Tecla(j->Text1[0], marca);
        Tecla(j->Text1[3], "NAO LIGA");
        j->Botao_Click(1);
    }
    EXPECT_EQ(j->windowTitle(), "Cadastro de defeito    2   registros");
    EXPECT_EQ(Conta("DefeitoSolucionado"), 2);

    // The search's choice shows exactly that entry; a change saves it.
    const qint64 sony = banco.Valor("SELECT CodDefeito FROM DefeitoSolucionado WHERE Marca = 'SONY'").toLongLong();
    ASSERT_TRUE(Entregas::Envia(EntregasOrdens::MostraDefeito, DefeitoEscolhido{sony, "SONY"}));
    EXPECT_EQ(TextoCaixa(j->Text1[0]), "SONY");
    Tecla(j->Text1[4], "FUSIVEL");
    EXPECT_EQ(j->EstadoAtual(), Defeito::Estado::Alterado);
    j->Botao_Click(1);
    EXPECT_EQ(Valor("DefeitoSolucionado", "CodDefeito", sony, "Solucao").toString(), "FUSIVEL");

    servicos.respostas.push_back(Resposta::Sim);
    ASSERT_TRUE(j->MostraEntrada(sony));
    j->Botao_Click(1);
    EXPECT_EQ(Conta("DefeitoSolucionado"), 1);
    EXPECT_EQ(Conta("DefeitoSolucionado", "Marca = 'LG'"), 1);
    EXPECT_FALSE(j->MostraEntrada(sony));
}

} // namespace
