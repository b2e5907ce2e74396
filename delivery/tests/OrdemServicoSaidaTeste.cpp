// The exit window's main paths: opening and the hand-overs by keys, a failed
// showing, the delivery on a table of order states and rights, answers with
// save and cancel, the finished-order lock and its release, the guarantee in
// place and as a new order through the intake, and the parts list's labour.

#include "delivery/ComandosEntrega.h"
#include "delivery/EntregasSaida.h"
#include "delivery/OrdemServicoSaida.h"
#include "delivery/tests/BancoSaida.h"
#include "orders/ImpressaoOs.h"
#include "orders/ComandosBancada.h"
#include "orders/ListaPecas.h"
#include "orders/ListaPecasDados.h"
#include "orders/OrdemServicoTecnico.h"
#include "orders/OrdemServicoEntrada.h"
#include "nucleo/Confere.h"
#include "nucleo/Ini.h"
#include "platform/saida/testes/ServicosSaidaTeste.h"
#include "janelas/Mensagens.h"
#include "shell/Avisos.h"
#include "shell/Funcoes.h"
#include "shell/SenhaPde.h"

#include "shell/Identificacao.h"
#include "shell/Usuarios.h"

#include <QCheckBox>
#include <stdexcept>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include "delivery/EspacoNomes.h"

namespace delivery {

namespace {

class OrdemServicoSaidaTeste : public BancoSaida {
protected:
    void SetUp() override
    {
        BancoSaida::SetUp();
        RegistraComandosEntrega(sessao);
        Acoes::Registra(Acoes::SaiUsuario, [this] { ++saidas; });
    }

    OrdemServicoSaida* Abre(qint64 codOs, qint64 codOsAut)
    {
        auto* j = Janela<OrdemServicoSaida>(sessao);
        EXPECT_TRUE(j->MostraOrdem(codOs, codOsAut));
        return j;
    }

    static bool Habilitado(OrdemServicoSaida* j, int i) { return j->Botao[i]->isEnabled(); }

    int saidas = 0;
};

TEST_F(OrdemServicoSaidaTeste, OpensOnTheLowestOrderAndShowsHandedOverKeys)
{
    Ordem(10, QStringLiteral("ANA"));
    const qint64 tres = Ordem(3, QStringLiteral("BRUNO"));
    const qint64 excluida = Ordem(1, QStringLiteral("D'ÁVILA"), {"Excluidos", "Saida"}, {{"CodCliente", "0000009"}});
    auto* j = Janela<OrdemServicoSaida>(sessao);
    ASSERT_TRUE(j->Mostrada());
    EXPECT_EQ(j->Mostrada()->codOsAut, tres);
    EXPECT_EQ(j->Texto(OrdemServicoSaida::Caixas::NumeroOs), QStringLiteral("3"));
    // A key that finds nothing leaves the order on screen.
    EXPECT_FALSE(j->MostraOrdem(3, excluida));
    EXPECT_EQ(j->Mostrada()->codOsAut, tres);
    // The customer's history: by number and customer code; the apostrophe is
    // part of the name, never of a statement.
    Entregas::OsEscolhida h;
    h.codOs = QStringLiteral("1");
    h.codCliente = QStringLiteral("0000009");
    ASSERT_TRUE(Acoes::Envia(Acoes::MostraOsSaida, h));
    EXPECT_EQ(j->Mostrada()->codOsAut, excluida);
    EXPECT_EQ(j->Texto(OrdemServicoSaida::Caixas::Nome), QStringLiteral("D'ÁVILA"));
    EXPECT_TRUE(j->TxtAviso->isVisible() || !j->isVisible());
    EXPECT_EQ(j->TxtAviso->text(), QStringLiteral("APARELHO JÁ FOI RETIRADO"));
    EXPECT_EQ(j->OsFinalizada, 1);
    // The quick search: by number and internal key.
    Entregas::OsEscolhida r;
    r.codOs = QStringLiteral("3");
    r.codOsAut = QString::number(tres);
    Acoes::Envia(Acoes::MostraOsSaida, r);
    EXPECT_EQ(j->Mostrada()->codOsAut, tres);
    EXPECT_EQ(j->OsFinalizada, 0);
    EXPECT_EQ(j->TxtAviso->text(), QString());
    EXPECT_EQ(j->Label2->text(), QStringLiteral("Indeciso"));
    // The board and the order search: by number and internal key.
    Entregas::OsEscolhida b;
    b.codOs = QStringLiteral("1");
    b.codOsAut = QString::number(excluida);
    Acoes::Envia(Acoes::MostraOsSaida, b);
    EXPECT_EQ(j->Mostrada()->codOsAut, excluida);
    b.codOsAut = QString::number(tres); // number and key of two orders: nothing
    Acoes::Envia(Acoes::MostraOsSaida, b);
    EXPECT_EQ(j->Mostrada()->codOsAut, excluida);
}

TEST_F(OrdemServicoSaidaTeste, PartsListCustomerAndCapitals)
{
    const qint64 os = Ordem(4, QStringLiteral("ANA"), {}, {{"CodCliente", ""}, {"MaoObra", "30,00"}});
    auto* j = Abre(4, os);
    std::optional<OsListaPecas> lista;
    Acoes::Registra(Acoes::AbreListaPecas, [&](const OsListaPecas& valor) { lista = valor; });
    j->PecasAplicadas();
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->codOsAut, os);
    EXPECT_EQ(lista->nomeCliente, QStringLiteral("ANA"));
    EXPECT_EQ(lista->maoObra, Centavos(3000));
    // An empty customer code: the button works and says there is no register.
    EXPECT_TRUE(Habilitado(j, OrdemServicoSaida::Botoes::CadastroCliente));
    j->CadastroCliente();
    EXPECT_EQ(servicos.mensagens.back().texto, QStringLiteral("Cliente não possui cadastro"));
    EXPECT_EQ(servicos.mensagens.back().titulo, QStringLiteral("Cadastro saída"));
    // Capitals in the observation; Enter moves on without entering the edit
    // state; keys in a read-only box do neither.
    sessao.empresa.TipoLetra = true;
    Tecla(j->Text1[OrdemServicoSaida::Caixas::Observacao], QStringLiteral("\n"));
    EXPECT_FALSE(j->Alterado());
    Tecla(j->Text1[OrdemServicoSaida::Caixas::Acessorios], QStringLiteral("x"));
    EXPECT_FALSE(j->Alterado());
    Tecla(j->Text1[OrdemServicoSaida::Caixas::Observacao], QStringLiteral("a"));
    EXPECT_TRUE(j->Alterado());
    EXPECT_EQ(j->Texto(OrdemServicoSaida::Caixas::Observacao), QStringLiteral("A"));
}

TEST_F(OrdemServicoSaidaTeste, FailedShowLeavesNothingEnabled)
{
    const qint64 boa = Ordem(2, QStringLiteral("ANA"), {"Aprovado"});
    const qint64 ruim = Ordem(5, QStringLiteral("BRUNO"), {"Saida"}, {{"ValorPagar", "abc"}});
    auto* j = Abre(2, boa);
    EXPECT_TRUE(Habilitado(j, OrdemServicoSaida::Botoes::Entregar));
    EXPECT_FALSE(j->MostraOrdem(5, ruim));
    EXPECT_EQ(servicos.mensagens.back().titulo,
              QStringLiteral("Erro ao carregar formulário,Informe o erro ao suporte."));
    EXPECT_FALSE(j->Mostrada());
    EXPECT_EQ(j->Texto(OrdemServicoSaida::Caixas::Nome), QString());
    EXPECT_EQ(j->OsFinalizada, 0);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Habilitado(j, i), i == OrdemServicoSaida::Botoes::Sair) << i;
    // A press of a disabled command does nothing (no stale "approved" order
    // goes to the checkout).
    bool caixa = false;
    Acoes::Registra(Acoes::RegistraValorSaida, [&](const OsParaCaixa&) { caixa = true; });
    const auto antes = servicos.mensagens.size();
    j->EntregarSalvar();
    EXPECT_FALSE(caixa);
    EXPECT_EQ(servicos.mensagens.size(), antes);
}

TEST_F(OrdemServicoSaidaTeste, MissingDatabaseLeavesTheWindowEmptyAndDisabled)
{
    BancoAusente();
    auto* j = Janela<OrdemServicoSaida>(sessao);
    EXPECT_EQ(sessao.local.conectado, std::optional<bool>(false));
    EXPECT_FALSE(j->Mostrada());
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Habilitado(j, i), i == OrdemServicoSaida::Botoes::Sair) << i;
}

TEST_F(OrdemServicoSaidaTeste, DeliveryByStateAndRight)
{
    // <pagar>: the amount to pay; <semCobranca>: the clerk lets it go on
    // the question that names it (asked only of an order that is not
    // approved and has an amount to pay).
    struct Caso {
        QStringList sim;
        short osSaiAl;
        bool cobrada, sai;
        const char* pagar = "0,00";
        bool semCobranca = false;
    };
    const Caso casos[] = {
        {{"Recusado"}, 1, false, true},  {{}, 1, false, true},           {{"Garantia"}, 1, false, true},
        {{"DEVOLVER", "Aprovado"}, 1, false, true}, {{"Recusado"}, 0, false, false},
        {{"Aprovado"}, 1, true, false},  {{"Aprovado"}, 0, true, false},
        {{"Aprovado"}, 1, true, false, "150,00"},
        {{"Recusado"}, 1, true, false, "150,00"},     {{}, 1, true, false, "150,00"},
        {{"DEVOLVER"}, 1, true, false, "150,00"},     {{"Recusado"}, 1, false, true, "150,00", true},
        {{"Garantia"}, 1, false, true, "150,00", true}, {{"Recusado"}, 0, false, false, "150,00"},
    };
    std::optional<OsParaCaixa> caixa;
    Acoes::Registra(Acoes::RegistraValorSaida, [&](const OsParaCaixa& valor) { caixa = valor; });
    servicos.agora = QDateTime(QDate(2026, 12, 14), QTime(18, 5, 7));
    int n = 100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sim.join(',').toStdString() + " OsSaiAl " + std::to_string(c.osSaiAl));
        caixa.reset();
        servicos.mensagens.clear();
        sessao.Concede(Direito::OsSaiAl, c.osSaiAl);
        const qint64 os = Ordem(++n, QStringLiteral("ANA"), c.sim, {{"ValorPagar", QString::fromLatin1(c.pagar)}});
        auto* j = Abre(n, os);
        const bool pergunta = QString::fromLatin1(c.pagar) != QStringLiteral("0,00") && !c.sim.contains("Aprovado");
        servicos.respostas = {Resposta::Sim, c.semCobranca ? Resposta::Sim : Resposta::Nao, Resposta::Nao};
        j->EntregarSalvar();
        Apaga();
        EXPECT_EQ(Coluna(os, "SemCobranca").toInt(), c.semCobranca ? -1 : 0);
        EXPECT_EQ(Coluna(os, "SemCobrancaPor").toString(), c.semCobranca ? sessao.usuario.nome : QString());
        EXPECT_EQ(caixa.has_value(), c.cobrada);
        if (c.cobrada) {
            EXPECT_EQ(caixa->codOsAut, os);
            EXPECT_EQ(caixa->nomeCliente, QStringLiteral("ANA"));
            EXPECT_FALSE(Carregada<OrdemServicoSaida>()); // handed over and closed
        }
        EXPECT_EQ(Coluna(os, "Saida").toInt(), c.sai ? -1 : 0);
        EXPECT_EQ(Coluna(os, "DataSaida").toString(), c.sai ? QStringLiteral("2026/12/14") : QString());
        if (c.sai) {
            EXPECT_EQ(Coluna(os, "Armazenado").toString(), QStringLiteral("Saiu 14/12/2026 18:05:07"));
            QStringList perguntas{"Entrega do produto ao cliente ?", "Quer imprimir ordem serviço saída?"};
            if (pergunta)
                perguntas.insert(1, PerguntaSemCobranca(Centavos(15000)));
            EXPECT_EQ(Textos(), perguntas);
            EXPECT_EQ(j->Label3[OrdemServicoSaida::Datas::DataSaida]->text(), QStringLiteral("14/12/2026"));
            EXPECT_EQ(j->Botao[OrdemServicoSaida::Botoes::Entregar]->text(), QStringLiteral("&Entregar"));
            EXPECT_EQ(j->Botao[OrdemServicoSaida::Botoes::Entregar]->toolTip(),
                      QStringLiteral("Clique para dar saída do produto"));
        } else if (!c.cobrada) {
            // Refused before the question: no question, no print.
            EXPECT_TRUE(Textos().isEmpty());
            EXPECT_TRUE(Carregada<Negado>());
        }
        Janelas::DescarregaTodas();
        Apaga();
    }
}

TEST_F(OrdemServicoSaidaTeste, DeliveredOrderOnlyOffersThePrint)
{
    const qint64 os = Ordem(4, QStringLiteral("ANA"), {"Recusado", "Saida"},
                            {{"DataSaida", "2026/12/01"}, {"Armazenado", "Saiu 01/12/2026"}});
    auto* j = Abre(4, os);
    ServicosSaidaTeste saida;
    for (const auto& [chave, valor] : {std::pair{"AutoImpressora", "0"}, {"ImprimePadrao", "True"}, {"NOsSaida", "2"}, {"AutoLinha", "0"}})
        GravaIni(QStringLiteral("Impressao"), QString::fromLatin1(chave), QString::fromLatin1(valor), ArquivoIni());
    servicos.respostas = {Resposta::Sim, Resposta::Sim};
    j->EntregarSalvar();
    // One exit sheet of order 4, in two copies.
    ASSERT_EQ(saida.documentos.size(), 1u);
    EXPECT_EQ(saida.documentos.front()->Textos().count(QStringLiteral("Nome: ANA")), 2);
    EXPECT_EQ(Coluna(os, "DataSaida").toString(), QStringLiteral("2026/12/01"));
    EXPECT_EQ(Coluna(os, "Armazenado").toString(), QStringLiteral("Saiu 01/12/2026"));
    EXPECT_TRUE(Coluna(os, "OsAlterado").isNull());
}

TEST_F(OrdemServicoSaidaTeste, AnswerThenSaveOrCancel)
{
    const qint64 os = Ordem(4, QStringLiteral("ANA"), {"Recusado"});
    auto* j = Abre(4, os);
    j->NaoAutorizado();
    EXPECT_EQ(j->Botao[OrdemServicoSaida::Botoes::Entregar]->text(), QStringLiteral("Sal&var"));
    EXPECT_EQ(j->Botao[OrdemServicoSaida::Botoes::Sair]->text(), QStringLiteral("&Cancelar"));
    j->SairCancelar(); // cancel: nothing stored
    EXPECT_FALSE(j->Alterado());
    EXPECT_EQ(j->Botao[OrdemServicoSaida::Botoes::Entregar]->text(), QStringLiteral("&Entregar"));
    EXPECT_EQ(Coluna(os, "Contato").toInt(), 0);

    j->Autorizado();
    j->EntregarSalvar(); // save
    EXPECT_EQ(Coluna(os, "Aprovado").toInt(), -1);
    EXPECT_EQ(Coluna(os, "Recusado").toInt(), 0);
    EXPECT_EQ(Coluna(os, "Contato").toInt(), -1);
    EXPECT_EQ(Coluna(os, "DataContato").toString(), QStringLiteral("2026/12/14"));
    EXPECT_EQ(Coluna(os, "OsAlterado").toString(), QStringLiteral("MARIA"));
    EXPECT_EQ(j->Label2->text(), QStringLiteral("Aprovado"));
    EXPECT_TRUE(Carregada<Gravado>());

    // Typing in the observation enters the edit state; the save without
    // OsSaiAl is refused, drops the change and shows the stored order.
    Tecla(j->Text1[OrdemServicoSaida::Caixas::Observacao], QStringLiteral("x"));
    EXPECT_TRUE(j->Alterado());
    sessao.Concede(Direito::OsSaiAl, false);
    j->EntregarSalvar();
    EXPECT_TRUE(Carregada<Negado>());
    EXPECT_FALSE(j->Alterado());
    EXPECT_EQ(j->Texto(OrdemServicoSaida::Caixas::Observacao), QString());
    EXPECT_TRUE(Coluna(os, "Observacao").isNull());
}

TEST_F(OrdemServicoSaidaTeste, FinishedOrderLockAndRelease)
{
    const qint64 os = Ordem(4, QStringLiteral("ANA"), {"Saida"}, {{"DataSaida", "2026/12/01"}});
    auto* j = Abre(4, os);
    Tecla(j->Text1[OrdemServicoSaida::Caixas::Local], QStringLiteral("a"));
    EXPECT_EQ(Textos().last(), TextosSaida::Finalizada);
    // The refused key does not land.
    EXPECT_EQ(j->Texto(OrdemServicoSaida::Caixas::Local), QStringLiteral("PRATELEIRA 3"));
    EXPECT_FALSE(j->Alterado());
    EXPECT_EQ(sessao.identificacao.contexto, QStringLiteral("LiberaAltOs"));
    EXPECT_TRUE(Carregada<SenhaPde>());
    // A paste from the menu is refused alike and put back.
    static_cast<QPlainTextEdit*>(j->Text1[OrdemServicoSaida::Caixas::Observacao])
        ->insertPlainText(QStringLiteral("COLADO"));
    EXPECT_EQ(Textos().last(), TextosSaida::Finalizada);
    EXPECT_EQ(j->Texto(OrdemServicoSaida::Caixas::Observacao), QString());
    EXPECT_FALSE(j->Alterado());
    // A manager releases: the re-identification loads the manager's rights
    // and name and sets the release.
    RegistroUsuario gerente;
    gerente.nome = QStringLiteral("GERENTE");
    gerente.direitos = {{"AltOs", -1}};
    ASSERT_TRUE(ConcedeLiberacao(sessao, gerente));
    j->Autorizado();
    // The clerk's own rights and name are back at once; the release holds
    // for this order in this window.
    EXPECT_FALSE(sessao.Permite(Direito::AltOs));
    EXPECT_EQ(sessao.usuario.nome, QStringLiteral("MARIA"));
    EXPECT_TRUE(j->Alterado());
    j->EntregarSalvar();
    EXPECT_EQ(Coluna(os, "Aprovado").toInt(), -1);
    EXPECT_EQ(Coluna(os, "OsAlterado").toString(), QStringLiteral("MARIA"));
    EXPECT_EQ(Conta(QStringLiteral("UsuarioLog"), QStringLiteral("NomeUsuario = 'GERENTE'")), 1);
    // Closing ends the release and asks for a new login.
    j->close();
    Apaga();
    EXPECT_EQ(Textos().last(), QStringLiteral("Você tem que se logar no sistema novamente."));
    EXPECT_EQ(saidas, 1);
}

TEST_F(OrdemServicoSaidaTeste, GuaranteeInPlaceAndUndo)
{
    const qint64 os =
        Ordem(4, QStringLiteral("ANA"), {"Aprovado", "CONSERTADO"}, {{"Observacao", "RISCO\r\nTELA"}});
    auto* j = Abre(4, os);
    servicos.respostas = {Resposta::Sim, Resposta::Nao};
    j->GarantiaConserto();
    EXPECT_EQ(j->Texto(OrdemServicoSaida::Caixas::Local), QStringLiteral("Retorno oficina"));
    // Every line break of the note, the new one and the stored ones, is CR LF.
    const QString nota = QStringLiteral("APARELHO ESTÁ NA GARANTIA DA LOJA\r\nRISCO\r\nTELA");
    EXPECT_EQ(j->Texto(OrdemServicoSaida::Caixas::Observacao), nota);
    j->EntregarSalvar();
    EXPECT_EQ(Coluna(os, "Observacao").toString(), nota);
    EXPECT_EQ(Coluna(os, "Garantia").toInt(), -1);
    EXPECT_EQ(Coluna(os, "Aprovado").toInt(), 0);
    EXPECT_EQ(Coluna(os, "StatusConserto").toString(), QStringLiteral("Garantia pendente.."));
    EXPECT_EQ(Coluna(os, "Armazenado").toString(), QStringLiteral("Retorno oficina"));
    EXPECT_EQ(j->Label2->text(), QStringLiteral("Garantia"));
    for (int i : {3, 4, 5})
        EXPECT_FALSE(Habilitado(j, i));
    // Undo: no question.
    const auto antes = servicos.mensagens.size();
    j->GarantiaConserto();
    EXPECT_EQ(servicos.mensagens.size(), antes);
    for (int i : {3, 4, 5})
        EXPECT_TRUE(Habilitado(j, i));
    j->EntregarSalvar();
    EXPECT_EQ(Coluna(os, "Garantia").toInt(), 0);
}

TEST_F(OrdemServicoSaidaTeste, GuaranteeAsNewOrderThroughTheIntake)
{
    const qint64 os = Ordem(4, QStringLiteral("ANA"), {"Aprovado", "Saida"},
                            {{"DataSaida", "2026/12/01"}, {"Marca", "SONY"}});
    auto* j = Abre(4, os);
    servicos.respostas = {Resposta::Sim, Resposta::Sim};
    j->GarantiaConserto();
    EXPECT_FALSE(j->Alterado());
    EXPECT_EQ(j->Label2->text(), QStringLiteral("Aprovado"));
    auto* entrada = SeCarregada<OrdemServicoEntrada>();
    ASSERT_TRUE(entrada);
    EXPECT_EQ(entrada->RetornoGarantia, 1);
    EXPECT_EQ(entrada->Texto(17), QStringLiteral("4"));
    EXPECT_TRUE(entrada->Check1->isChecked());
    servicos.respostas.clear();
    entrada->ExcluirSalvar();
    EXPECT_EQ(Conta(QStringLiteral("OrdemServico")), 2);
    const qint64 nova = banco.Valor(QStringLiteral("SELECT MAX(CodOSAut) FROM OrdemServico")).toLongLong();
    EXPECT_NE(nova, os);
    EXPECT_EQ(Coluna(nova, "CodFabrica").toString(), QStringLiteral("4"));
    EXPECT_EQ(Coluna(nova, "Fabrica").toInt(), -1);
    EXPECT_EQ(Coluna(nova, "Garantia").toInt(), -1);
    EXPECT_EQ(Coluna(nova, "Marca").toString(), QStringLiteral("SONY"));
    // The old order is untouched.
    EXPECT_EQ(Coluna(os, "Garantia").toInt(), 0);
}

TEST_F(OrdemServicoSaidaTeste, LabourFromThePartsListIsSaved)
{
    const qint64 os = Ordem(4, QStringLiteral("ANA"), {"Aprovado"}, {{"MaoObra", "50,00"}, {"ValorPagar", "80,00"}});
    auto* j = Abre(4, os);
    EXPECT_EQ(j->Text2[OrdemServicoSaida::Valores::MaoObra]->text(), QStringLiteral("50,00"));
    ASSERT_TRUE(Acoes::Envia(Acoes::GravaMaoObraSaida,
                                MaoObraSaida{os, Centavos(125000), Centavos(128000)}));
    EXPECT_EQ(Coluna(os, "MaoObra").toString(), QStringLiteral("1.250,00"));
    EXPECT_EQ(Coluna(os, "ValorPagar").toString(), QStringLiteral("1.280,00"));
    EXPECT_EQ(j->Text2[OrdemServicoSaida::Valores::ValorPagar]->text(), QStringLiteral("1.280,00"));
    EXPECT_FALSE(j->Alterado());
    // For another order nothing is written.
    Acoes::Envia(Acoes::GravaMaoObraSaida, MaoObraSaida{os + 1, Centavos(100), Centavos(100)});
    EXPECT_EQ(Coluna(os, "MaoObra").toString(), QStringLiteral("1.250,00"));
}

// An amount handed over that may not be stored (below zero, beyond the
// largest amount) is refused naming its field; nothing is written. (A labour
// box whose text is no amount is refused by the parts list: see
// ListaPecasNaSaida.)
TEST_F(OrdemServicoSaidaTeste, LabourOrAmountThatIsNoAmountIsRefusedByName)
{
    const qint64 os = Ordem(4, QStringLiteral("ANA"), {"Aprovado"}, {{"MaoObra", "50,00"}, {"ValorPagar", "80,00"}});
    struct Caso {
        Centavos maoObra;
        Centavos pagar;
        const char* campo;
    };
    const Caso casos[] = {
        {Centavos(125000), Centavos(-1234), "Valor à pagar"},
        {Centavos(125000), MaximoDinheiro + Centavos(1), "Valor à pagar"},
        {MaximoDinheiro + Centavos(1), Centavos(128000), "Mão obra"},
        {Centavos(-500), Centavos(128000), "Mão obra"},
    };
    Abre(4, os);
    for (const Caso& c : casos) {
        SCOPED_TRACE(FormataDinheiro(c.pagar).toStdString());
        servicos.mensagens.clear();
        Acoes::Envia(Acoes::GravaMaoObraSaida, MaoObraSaida{os, c.maoObra, c.pagar});
        ASSERT_FALSE(servicos.mensagens.empty());
        EXPECT_TRUE(servicos.mensagens.back().texto.startsWith(QString::fromUtf8(c.campo) + QLatin1Char(':')))
            << servicos.mensagens.back().texto.toStdString();
        EXPECT_EQ(Coluna(os, "MaoObra").toString(), QStringLiteral("50,00"));
        EXPECT_EQ(Coluna(os, "ValorPagar").toString(), QStringLiteral("80,00"));
    }
}

// A labour change in the parts list: every allowed key puts the exit window
// in its edit state and every totals run writes the amount to pay into it,
// so the order is saved (labour and matching amount) before it can be
// delivered; cancelling drops the change in both windows; "&Incluir peças"
// closes the exit window with its own question, asked once.
class ListaPecasNaSaida : public OrdemServicoSaidaTeste {
protected:
    void SetUp() override
    {
        OrdemServicoSaidaTeste::SetUp();
        orders::RegistraComandosBancada(sessao);
        sessao.Concede(Direito::AltOrca);
        sessao.Concede(Direito::OsTecLe);
        os = Ordem(4, QStringLiteral("ANA"), {"Aprovado"}, {{"MaoObra", "50,00"}, {"ValorPagar", "80,00"}});
        Insere(QStringLiteral("PecasAplicadas"), {{"CodOs", 4}, {"NomeCliente", "ANA"}, {"CodPeca", "5"},
                                                  {"Quantidade", "2"}, {"ValorVenda", "15,00"}});
        saida = Abre(4, os);
        saida->PecasAplicadas();
        lista = SeCarregada<ListaPecas>();
        ASSERT_TRUE(lista);
        ASSERT_EQ(MaoObraLista()->text(), QStringLiteral("50,00"));
    }
    // The parts list's labour box.
    QLineEdit* MaoObraLista() const { return lista->Text2[ListaPecas::Caixas::MaoObra]; }

    qint64 os = 0;
    OrdemServicoSaida* saida = nullptr;
    ListaPecas* lista = nullptr;
};

TEST_F(ListaPecasNaSaida, LabourKeyEntersTheEditStateAndTheSaveGoesFirst)
{
    Tecla(MaoObraLista(), QStringLiteral("9"));
    EXPECT_TRUE(saida->Alterado());
    EXPECT_EQ(saida->Botao[OrdemServicoSaida::Botoes::Entregar]->text(), QStringLiteral("Sal&var"));
    EXPECT_EQ(saida->Botao[OrdemServicoSaida::Botoes::Sair]->text(), QStringLiteral("&Cancelar"));
    // Leaving the box totals: the exit window shows labour + parts.
    Redigita(MaoObraLista(), QStringLiteral("70"));
    Foco(MaoObraLista(), QEvent::FocusOut);
    EXPECT_EQ(saida->Text2[OrdemServicoSaida::Valores::ValorPagar]->text(), QStringLiteral("100,00"));
    EXPECT_EQ(Coluna(os, "ValorPagar").toString(), QStringLiteral("80,00"));

    // "&Entregar" is "Sal&var" now: the save stores the typed labour (even
    // one typed after the last totals run) with its matching amount.
    bool caixa = false;
    Acoes::Registra(Acoes::RegistraValorSaida, [&](const Entregas::OsParaCaixa&) { caixa = true; });
    Redigita(MaoObraLista(), QStringLiteral("75"));
    saida->EntregarSalvar();
    EXPECT_FALSE(caixa);
    EXPECT_EQ(Coluna(os, "MaoObra").toString(), QStringLiteral("75,00"));
    EXPECT_EQ(Coluna(os, "ValorPagar").toString(), QStringLiteral("105,00"));
    EXPECT_FALSE(saida->Alterado());
    EXPECT_FALSE(lista->Alterado());
    EXPECT_EQ(saida->Botao[OrdemServicoSaida::Botoes::Entregar]->text(), QStringLiteral("&Entregar"));
    // Then the delivery goes to the checkout, and closing asks nothing more.
    servicos.mensagens.clear();
    saida->EntregarSalvar();
    EXPECT_TRUE(caixa);
    Apaga();
    EXPECT_FALSE(Carregada<ListaPecas>());
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Entrega do produto ao cliente ?")});
}

// A labour typed that is no amount: saving from the exit window or closing
// the parts list says so naming the labour, writes nothing and keeps what
// was typed; mended, it is saved with its matching amount.
TEST_F(ListaPecasNaSaida, LabourThatIsNoAmountIsRefusedAndKept)
{
    const QString naoNumero = QStringLiteral("Mão de obra não é um número");
    for (const char* digitado : {"1,2,3", "abc"}) {
        SCOPED_TRACE(digitado);
        Redigita(MaoObraLista(), QString::fromUtf8(digitado));
        ASSERT_TRUE(saida->Alterado());
        servicos.mensagens.clear();
        saida->EntregarSalvar();
        ASSERT_FALSE(servicos.mensagens.empty());
        EXPECT_TRUE(servicos.mensagens.back().texto.contains(naoNumero)) << Textos().join(u'|').toStdString();
        EXPECT_EQ(MaoObraLista()->text(), QString::fromUtf8(digitado));
        EXPECT_TRUE(saida->Alterado());
        // Closing the parts list asks, and the answer to save is refused too:
        // the list stays open.
        servicos.mensagens.clear();
        servicos.respostas.push_back(Resposta::Sim);
        FechaJanela(lista);
        Apaga();
        ASSERT_TRUE(Carregada<ListaPecas>());
        EXPECT_TRUE(Textos().join(u'|').contains(naoNumero)) << Textos().join(u'|').toStdString();
        EXPECT_EQ(MaoObraLista()->text(), QString::fromUtf8(digitado));
        EXPECT_EQ(Coluna(os, "MaoObra").toString(), QStringLiteral("50,00"));
        EXPECT_EQ(Coluna(os, "ValorPagar").toString(), QStringLiteral("80,00"));
    }
    Redigita(MaoObraLista(), QStringLiteral("1.000"));
    saida->EntregarSalvar();
    EXPECT_EQ(Coluna(os, "MaoObra").toString(), QStringLiteral("1.000,00"));
    EXPECT_EQ(Coluna(os, "ValorPagar").toString(), QStringLiteral("1.030,00"));
    EXPECT_EQ(MaoObraLista()->text(), QStringLiteral("1.000,00"));
}

TEST_F(ListaPecasNaSaida, CancelDropsTheLabourChangeInBothWindows)
{
    Redigita(MaoObraLista(), QStringLiteral("70"));
    Foco(MaoObraLista(), QEvent::FocusOut);
    ASSERT_TRUE(saida->Alterado());
    saida->SairCancelar();
    EXPECT_FALSE(saida->Alterado());
    EXPECT_FALSE(lista->Alterado());
    EXPECT_EQ(MaoObraLista()->text(), QStringLiteral("50,00"));
    EXPECT_EQ(saida->Text2[OrdemServicoSaida::Valores::ValorPagar]->text(), QStringLiteral("80,00"));
    servicos.mensagens.clear();
    FechaJanela(lista);
    Apaga();
    EXPECT_TRUE(Textos().isEmpty());
    EXPECT_EQ(Coluna(os, "MaoObra").toString(), QStringLiteral("50,00"));
}

TEST_F(ListaPecasNaSaida, IncluirPecasClosesTheExitWindowAskingOnce)
{
    Redigita(MaoObraLista(), QStringLiteral("70"));
    servicos.mensagens.clear();
    servicos.respostas.push_back(Resposta::Sim);
    lista->IncluirPecas();
    Apaga();
    EXPECT_FALSE(Carregada<OrdemServicoSaida>());
    EXPECT_FALSE(Carregada<ListaPecas>());
    EXPECT_TRUE(Carregada<orders::OrdemServicoTecnico>());
    EXPECT_EQ(Textos().count(Mensagens::AlterouDesejaSalvar), 1);
    EXPECT_EQ(Coluna(os, "MaoObra").toString(), QStringLiteral("70,00"));
    EXPECT_EQ(Coluna(os, "ValorPagar").toString(), QStringLiteral("100,00"));
}

// A failure of the exit without charge outside its save (here the clock)
// carries the exit's own title; nothing is stored and no print is offered.
TEST_F(OrdemServicoSaidaTeste, ExitFailureShowsItsOwnTitle)
{
    struct RelogioQuebrado : ServicosTeste {
        bool quebra = false;
        QDateTime Agora() override
        {
            if (quebra)
                throw std::runtime_error("relogio parado");
            return ServicosTeste::Agora();
        }
    };
    const qint64 os = Ordem(4, QStringLiteral("ANA"), {"Recusado"}, {{"ValorPagar", "0,00"}});
    auto* j = Abre(4, os);
    {
        RelogioQuebrado relogio;
        relogio.quebra = true;
        j->EntregarSalvar();
        ASSERT_EQ(relogio.mensagens.size(), 2u);
        EXPECT_EQ(relogio.mensagens[0].texto, QStringLiteral("Entrega do produto ao cliente ?"));
        EXPECT_EQ(relogio.mensagens[1].titulo,
                  QStringLiteral("Erro ao enviar ao movimwento caixa,\r\nhouve uma perda na comunicação ao banco de "
                                 "dados,\r\ninforme o erro ao suporte.\r\nFECHE O FORMULÁRIO E TENTE NOVAMENTE"));
        EXPECT_EQ(relogio.mensagens[1].icone, Icone::Critico);
        EXPECT_TRUE(relogio.mensagens[1].texto.contains(QStringLiteral("relogio parado")));
    }
    DefineSistema(&servicos);
    EXPECT_EQ(Coluna(os, "Saida").toInt(), 0);
}

TEST_F(OrdemServicoSaidaTeste, ReidentificationResumesTheDelivery)
{
    const qint64 os = Ordem(4, QStringLiteral("ANA"), {"Recusado"}, {{"ValorPagar", "0,00"}});
    auto* j = Abre(4, os);
    sessao.identificaAoGravar = true;
    j->EntregarSalvar();
    EXPECT_TRUE(Carregada<SenhaPde>());
    EXPECT_EQ(sessao.identificacao.contexto, QStringLiteral("OrdemSaida"));
    EXPECT_TRUE(Textos().isEmpty());
    // The identification presses button 1 again.
    sessao.identificacao.identificado = true;
    servicos.respostas = {Resposta::Sim, Resposta::Nao};
    Retomada(QStringLiteral("OrdemSaida"))();
    EXPECT_EQ(Coluna(os, "Saida").toInt(), -1);
}

TEST_F(OrdemServicoSaidaTeste, ClosingWithChangesAsks)
{
    const qint64 os = Ordem(4, QStringLiteral("ANA"));
    auto* j = Abre(4, os);
    Tecla(j->Text1[OrdemServicoSaida::Caixas::Local], QStringLiteral("B"));
    servicos.respostas = {Resposta::Sim};
    j->close();
    Apaga();
    EXPECT_FALSE(Carregada<OrdemServicoSaida>());
    EXPECT_EQ(Coluna(os, "Armazenado").toString(), QStringLiteral("PRATELEIRA 3B"));

    // A user who must identify: the window stays open.
    j = Abre(4, os);
    Tecla(j->Text1[OrdemServicoSaida::Caixas::Local], QStringLiteral("C"));
    sessao.identificaAoGravar = true;
    servicos.respostas = {Resposta::Sim};
    j->close();
    Apaga();
    EXPECT_TRUE(Carregada<OrdemServicoSaida>());
    EXPECT_TRUE(Carregada<SenhaPde>());
}

TEST_F(OrdemServicoSaidaTeste, AnotherOrderArrivingAsksForTheUnsavedChanges)
{
    const qint64 a = Ordem(4, QStringLiteral("ANA"));
    const qint64 b = Ordem(5, QStringLiteral("BRUNO"));
    auto* j = Abre(4, a);
    Tecla(j->Text1[OrdemServicoSaida::Caixas::Local], QStringLiteral("X"));
    servicos.respostas = {Resposta::Sim};
    EXPECT_TRUE(j->MostraOrdem(5, b));
    EXPECT_EQ(Coluna(a, "Armazenado").toString(), QStringLiteral("PRATELEIRA 3X"));
    EXPECT_EQ(j->Mostrada()->codOsAut, b);
    Tecla(j->Text1[OrdemServicoSaida::Caixas::Local], QStringLiteral("Y"));
    servicos.respostas = {Resposta::Nao};
    EXPECT_TRUE(j->MostraOrdem(4, a));
    EXPECT_EQ(Coluna(b, "Armazenado").toString(), QStringLiteral("PRATELEIRA 3"));
    EXPECT_EQ(j->Texto(OrdemServicoSaida::Caixas::Local), QStringLiteral("PRATELEIRA 3X"));
}

// Two desks: this one shows an order with nothing to pay; the bench of
// another desk stores labour 100,00 on it. "Entregar" here decides on the
// stored order: the question names the 100,00, and "Não" hands it to the
// checkout; nothing leaves uncharged.
TEST_F(OrdemServicoSaidaTeste, DeliveryDecidesOnTheStoredOrderNotTheOneShown)
{
    const qint64 os = Ordem(7, QStringLiteral("ANA"), {}, {{"ValorPagar", "0,00"}, {"MaoObra", "0,00"}});
    auto* j = Abre(7, os);
    ASSERT_EQ(j->Text2[OrdemServicoSaida::Valores::ValorPagar]->text(), QStringLiteral("0,00"));
    // The other desk.
    banco.Altera(QStringLiteral("UPDATE OrdemServico SET MaoObra = '100,00', ValorPagar = '100,00' WHERE CodOSAut = ?"),
                 {os});
    std::optional<OsParaCaixa> caixa;
    Acoes::Registra(Acoes::RegistraValorSaida, [&](const OsParaCaixa& valor) { caixa = valor; });
    servicos.respostas = {Resposta::Sim, Resposta::Nao};
    j->Botao[OrdemServicoSaida::Botoes::Entregar]->click();
    Apaga();
    EXPECT_EQ(Textos(), (QStringList{QStringLiteral("Entrega do produto ao cliente ?"),
                                     PerguntaSemCobranca(Centavos(10000))}));
    ASSERT_TRUE(caixa);
    EXPECT_EQ(caixa->codOsAut, os);
    EXPECT_EQ(Coluna(os, "Saida").toInt(), 0);
    EXPECT_EQ(Coluna(os, "SemCobranca").toInt(), 0);
}

// A guarantee return of an order that left through the checkout (349,25:
// one instalment settled with 50,00, one open): in place, no new order,
// saved, then delivered. It carries nothing to pay: no question of an
// amount, no checkout; the first repair's movement, sale lines and titles
// (the settled one with its receipt) stay as they were.
TEST_F(OrdemServicoSaidaTeste, GuaranteeReturnLeavesWithoutBookingTheOldSaleAgain)
{
    const qint64 os = Ordem(601, QStringLiteral("ANA"), {"Aprovado", "Saida", "DtEntrega"},
                            {{"ValorPagar", "349,25"}, {"MaoObra", "149,25"}, {"DataSaida", "2026/12/01"},
                             {"Armazenado", "Saiu 01/12/2026 10:00:00"}});
    {
        // The booking, its sale line and its titles: one document, written whole.
        Transacao t(banco);
        Insere(QStringLiteral("Movimento"), {{"CodVenda", "601"}, {"TipoVenda", "Conserto"}, {"ValorTotal", "349,25"},
                                             {"ValorPagar", "349,25"}, {"ValorPago", "100,00"},
                                             {"Pagamento", "30/60 DIAS"}, {"Data", "2026/12/01"}});
        Insere(QStringLiteral("VendaDetalhada"), {{"CodVenda", "601"}, {"TipoVenda", "Conserto"},
                                                  {"Descricao", "MÃO DE OBRA O.S: 601"}, {"MaoObra", "149,25"}});
        Insere(QStringLiteral("ContasReceber"),
               {{"CodVenda", "601"}, {"TipoVenda", "Conserto"}, {"NomeCliente", "ANA"}, {"ValorParcela", "124,63"},
                {"NumeroParcela", "1 de 2"}, {"Quitado", -1}, {"ValorRecebido", "50,00"}});
        Insere(QStringLiteral("ContasReceber"),
               {{"CodVenda", "601"}, {"TipoVenda", "Conserto"}, {"NomeCliente", "ANA"}, {"ValorParcela", "124,62"},
                {"NumeroParcela", "2 de 2"}, {"Quitado", 0}});
        t.Confirma();
    }
    const QStringList colunasContas{"NumeroParcela", "ValorParcela", "Quitado", "ValorRecebido"};
    const std::string contas = Gravadas("ContasReceber", colunasContas, "CodVenda = '601'");
    sessao.Concede(Direito::AltOs); // the finished order is changed by one entitled to
    std::optional<OsParaCaixa> caixa;
    Acoes::Registra(Acoes::RegistraValorSaida, [&](const OsParaCaixa& valor) { caixa = valor; });
    auto* j = Abre(601, os);
    // "Tem certeza que é garantia ?" Sim, "Quer gerar uma nova O.S ..." Não.
    servicos.respostas = {Resposta::Sim, Resposta::Nao};
    j->Botao[OrdemServicoSaida::Botoes::GarantiaConserto]->click();
    j->Botao[OrdemServicoSaida::Botoes::Entregar]->click(); // "Sal&var"
    EXPECT_EQ(Coluna(os, "Garantia").toInt(), -1);
    EXPECT_EQ(Coluna(os, "Saida").toInt(), 0);
    EXPECT_EQ(Coluna(os, "ValorPagar").toString(), QStringLiteral("349,25"));
    // "Entrega do produto ao cliente ?" Sim, then no amount is asked;
    // "Quer imprimir ordem serviço saída?" Não.
    servicos.mensagens.clear();
    servicos.respostas = {Resposta::Sim, Resposta::Nao};
    j->Botao[OrdemServicoSaida::Botoes::Entregar]->click();
    Apaga();
    EXPECT_EQ(Textos(), (QStringList{QStringLiteral("Entrega do produto ao cliente ?"),
                                     QStringLiteral("Quer imprimir ordem serviço saída?")}));
    EXPECT_FALSE(caixa);
    EXPECT_EQ(Coluna(os, "Saida").toInt(), -1);
    EXPECT_EQ(Coluna(os, "SemCobranca").toInt(), 0);
    EXPECT_EQ(Conta(QStringLiteral("Movimento"), QStringLiteral("CodVenda = '601'")), 1);
    EXPECT_EQ(Conta(QStringLiteral("VendaDetalhada"), QStringLiteral("CodVenda = '601'")), 1);
    EXPECT_EQ(Gravadas("ContasReceber", colunasContas, "CodVenda = '601'"), contas);
}

// A guarantee return after a delivery let go without charge: order 396,
// quoted 300,00 and not approved, leaves "sem cobrança"; back on a
// guarantee in place, its labour raised to 350,00 at the bench. "Entregar"
// asks only for the 50,00 added after the first delivery, and "Não" hands
// the order to the checkout; let go again, the 50,00 are added to what its
// exits let go.
TEST_F(OrdemServicoSaidaTeste, GuaranteeReturnAfterAFreeDeliveryChargesOnlyWhatWasAdded)
{
    const qint64 os = Ordem(396, QStringLiteral("ANA"), {}, {{"ValorPagar", "300,00"}, {"MaoObra", "300,00"}});
    std::optional<OsParaCaixa> caixa;
    Acoes::Registra(Acoes::RegistraValorSaida, [&](const OsParaCaixa& valor) { caixa = valor; });
    auto* j = Abre(396, os);
    // "Entrega do produto ao cliente ?" Sim, the amount Sim, the print Não.
    servicos.respostas = {Resposta::Sim, Resposta::Sim, Resposta::Nao};
    j->Botao[OrdemServicoSaida::Botoes::Entregar]->click();
    Apaga();
    ASSERT_EQ(Coluna(os, "Saida").toInt(), -1);
    EXPECT_EQ(Coluna(os, "SemCobranca").toInt(), -1);
    EXPECT_EQ(Coluna(os, "ValorSemCobranca").toString(), QStringLiteral("300,00"));
    EXPECT_FALSE(caixa);

    sessao.Concede(Direito::AltOs);
    // "Tem certeza que é garantia ?" Sim, "Quer gerar uma nova O.S ..." Não.
    servicos.respostas = {Resposta::Sim, Resposta::Nao};
    j->Botao[OrdemServicoSaida::Botoes::GarantiaConserto]->click();
    j->Botao[OrdemServicoSaida::Botoes::Entregar]->click(); // "Sal&var"
    ASSERT_EQ(Coluna(os, "Saida").toInt(), 0);
    // The bench raises the labour.
    banco.Altera(QStringLiteral("UPDATE OrdemServico SET MaoObra = '350,00', ValorPagar = '350,00' WHERE CodOSAut = ?"),
                 {os});
    j = Abre(396, os);
    servicos.mensagens.clear();
    servicos.respostas = {Resposta::Sim, Resposta::Nao};
    j->Botao[OrdemServicoSaida::Botoes::Entregar]->click();
    Apaga();
    EXPECT_EQ(Textos(), (QStringList{QStringLiteral("Entrega do produto ao cliente ?"),
                                     PerguntaSemCobranca(Centavos(5000))}));
    ASSERT_TRUE(caixa);
    EXPECT_EQ(caixa->codOsAut, os);
    EXPECT_EQ(Coluna(os, "Saida").toInt(), 0);

    // Let go again: the 50,00 join what was let go.
    j = Abre(396, os);
    servicos.mensagens.clear();
    servicos.respostas = {Resposta::Sim, Resposta::Sim, Resposta::Nao};
    j->Botao[OrdemServicoSaida::Botoes::Entregar]->click();
    Apaga();
    EXPECT_EQ(Coluna(os, "Saida").toInt(), -1);
    EXPECT_EQ(Coluna(os, "ValorSemCobranca").toString(), QStringLiteral("350,00"));
    EXPECT_EQ(Conta(QStringLiteral("Movimento"), QStringLiteral("CodVenda = '396'")), 0);
}

} // namespace

} // namespace delivery
