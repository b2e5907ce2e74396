// The technician's window: showing an order does not mark it changed, the
// save from the button, parts merged by exact code, the refused edit of a
// finished order and the release for that order and window only, a deleted
// order read-only, the commands it registers.

#include "orders/ComandosBancada.h"
#include "orders/EntregasOrdens.h"
#include "orders/OrdemServicoEntrada.h"
#include "orders/OrdemServicoTecnico.h"
#include "orders/Ordens.h"
#include "orders/tests/BancoBancada.h"
#include "shell/Acoes.h"
#include "shell/Funcoes.h"
#include "shell/Identificacao.h"
#include "orders/EspacoNomes.h"

namespace orders {

namespace {

class JanelaTecnico : public BancoBancada {
protected:
    ProdutoEscolhido Produto(const QString& codigo)
    {
        ProdutoEscolhido p;
        p.codPeca = codigo;
        p.descricao = QStringLiteral("PECA ") + codigo;
        p.precoVenda = QStringLiteral("10,00");
        p.precoCusto = QStringLiteral("4,00");
        return p;
    }
};

TEST_F(JanelaTecnico, MostrarNaoMarcaAlteradoEGravarPeloBotao)
{
    InsereProduto(5, "FUSIVEL", "10");
    const qint64 os = InsereOrdem(100, "ANA", {{"Orcamento", -1}, {"Tipo", "TV"}});
    OrdemServicoTecnico* j = Janela<OrdemServicoTecnico>(sessao);
    ASSERT_TRUE(j->Ordem());
    EXPECT_FALSE(j->Alterado());
    EXPECT_TRUE(j->Option1[OrdemServicoTecnico::Opcoes::Orcamento]->isChecked());
    EXPECT_EQ(j->Botao[OrdemServicoTecnico::Botoes::Sair]->text(), "Sai&r");
    EXPECT_TRUE(Textos().isEmpty());

    j->Option1[OrdemServicoTecnico::Opcoes::Consertado]->click();
    EXPECT_TRUE(j->Alterado());
    EXPECT_EQ(j->Text3->text(), "TV CONSERTADO");
    const ProdutoEscolhido p = Produto("5");
    j->AdicionaPecaLista(&p);
    j->Salvar();
    EXPECT_FALSE(j->Alterado());
    EXPECT_EQ(Estoque(5), "9");
    EXPECT_EQ(Valor("OrdemServico", "CodOSAut", os, "StatusConserto").toString(), "TV CONSERTADO");
    EXPECT_EQ(Valor("OrdemServico", "CodOSAut", os, "ValorPagar").toString(), "10,00");
    ASSERT_EQ(j->Pecas().size(), 1);
    EXPECT_GT(j->Pecas()[0].codPecAut, 0);
}

// The order frame's caption names the number, or none when it is Null; the
// frames and labels of the heading carry their tips.
TEST_F(JanelaTecnico, LegendaDoNumeroEDicasDoCabecalho)
{
    struct Caso {
        QVariant codOs;
        const char* legenda;
    };
    const Caso casos[] = {{QVariant(), "Código O.S:"}, {qint64(0), "Código da O.S: 0"}, {qint64(57), "Código da O.S: 57"}};
    for (const Caso& c : casos) {
        banco.Altera(QStringLiteral("DELETE FROM OrdemServico"));
        Insere(QStringLiteral("OrdemServico"), {{"CodOs", c.codOs}, {"NomeCliente", "ANA"}, {"Excluidos", 0}});
        OrdemServicoTecnico* j = Janela<OrdemServicoTecnico>(sessao);
        ASSERT_TRUE(j->Ordem()) << c.legenda;
        EXPECT_EQ(j->Frame3->title(), QString::fromUtf8(c.legenda));
        FechaJanela(j);
        Apaga();
    }
    OrdemServicoTecnico* j = Janela<OrdemServicoTecnico>(sessao);
    EXPECT_EQ(j->Frame3->toolTip(), QStringLiteral("Mostra os dados da ordem de serviço"));
    EXPECT_EQ(j->Frame2->toolTip(), QStringLiteral("Dados do cliente"));
    const char* dicas[6] = {"Nome do cliente",  "Telefone do cliene", "Descrição do produto",
                            "Marca do produto", "Modelo do produto",  "Data de entrada do produto na oficina"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(j->Label2[i]->toolTip(), QString::fromUtf8(dicas[i])) << i;
}

// The order's technician is shown as the list's entry: the focus leaving
// the box (which picks the entry its text names) changes nothing.
TEST_F(JanelaTecnico, SairDaCaixaDoTecnicoNaoAlteraAOrdem)
{
    Insere(QStringLiteral("Usuario"), {{"CodUsuario", 7}, {"NomeUsuario", "ANDRE"}});
    Insere(QStringLiteral("Usuario"), {{"CodUsuario", 8}, {"NomeUsuario", "VITORIA"}});
    InsereOrdem(100, "ANA", {{"Tecnico", "VITORIA"}, {"CodTecnico", "8"}});
    OrdemServicoTecnico* j = Janela<OrdemServicoTecnico>(sessao);
    ASSERT_TRUE(j->Ordem());
    ASSERT_EQ(j->Combo1->currentText(), "VITORIA");
    Foco(j->Combo1->lineEdit(), QEvent::FocusOut);
    EXPECT_FALSE(j->Alterado());
    EXPECT_EQ(j->Combo1->currentText(), "VITORIA");
    EXPECT_EQ(sessao.tecnico.codigo, "8");
    // Choosing another technician is a change.
    j->Combo1->setCurrentIndex(j->Combo1->findText("ANDRE"));
    emit j->Combo1->activated(j->Combo1->currentIndex());
    EXPECT_TRUE(j->Alterado());
    EXPECT_EQ(sessao.tecnico.codigo, "7");
}

// The exit button cancels a change by its mode, whatever its caption says
// (a translation), and closes otherwise.
TEST_F(JanelaTecnico, CancelarPeloModoNaoPelaLegenda)
{
    InsereOrdem(100, "ANA", {{"StatusConserto", "ANTES"}});
    OrdemServicoTecnico* j = Janela<OrdemServicoTecnico>(sessao);
    ASSERT_TRUE(j->Ordem());
    j->Option1[OrdemServicoTecnico::Opcoes::Consertado]->click();
    ASSERT_TRUE(j->Alterado());
    EXPECT_EQ(j->Botao[OrdemServicoTecnico::Botoes::Sair]->text(), "&Cancelar");
    j->Botao[OrdemServicoTecnico::Botoes::Sair]->setText("Cancel");
    j->Sair();
    EXPECT_FALSE(j->Alterado());
    EXPECT_EQ(j->Text3->text(), "ANTES");
    EXPECT_EQ(j->Botao[OrdemServicoTecnico::Botoes::Sair]->text(), "Sai&r");
    EXPECT_NE(SeCarregada<OrdemServicoTecnico>(), nullptr);
}

// A save refused for want of a repair status leaves the change to cancel:
// the exit button still reads "&Cancelar" and cancels it.
TEST_F(JanelaTecnico, SalvarRecusadoMantemCancelar)
{
    Insere(QStringLiteral("Usuario"), {{"CodUsuario", 7}, {"NomeUsuario", "ANDRE"}});
    InsereOrdem(100, "ANA", {{"StatusConserto", "ANTES"}});
    OrdemServicoTecnico* j = Janela<OrdemServicoTecnico>(sessao);
    ASSERT_TRUE(j->Ordem());
    // A change that sets no repair status: the technician picked.
    j->Combo1->setCurrentIndex(j->Combo1->findText("ANDRE"));
    emit j->Combo1->activated(j->Combo1->currentIndex());
    ASSERT_TRUE(j->Alterado());
    ASSERT_EQ(j->Botao[OrdemServicoTecnico::Botoes::Sair]->text(), "&Cancelar");
    j->Salvar();
    EXPECT_TRUE(Textos().contains("Defina a situação do conserto"));
    EXPECT_TRUE(j->Alterado());
    EXPECT_EQ(j->Botao[OrdemServicoTecnico::Botoes::Sair]->text(), "&Cancelar");
    j->Sair();
    EXPECT_FALSE(j->Alterado());
    EXPECT_EQ(j->Botao[OrdemServicoTecnico::Botoes::Sair]->text(), "Sai&r");
    EXPECT_NE(SeCarregada<OrdemServicoTecnico>(), nullptr) << "cancelled, not closed";
}

// A part typed by hand whose price or discount is no amount is refused by
// the box's text, nothing added and what was typed kept; mended, the line
// shows and stores its amounts.
TEST_F(JanelaTecnico, PecaDigitadaComValorQueNaoEValorERecusada)
{
    const qint64 os = InsereOrdem(100, "ANA", {{"Tipo", "TV"}});
    OrdemServicoTecnico* j = Janela<OrdemServicoTecnico>(sessao);
    using C = OrdemServicoTecnico::CaixasItem;
    struct Caso {
        const char *valor, *desconto, *recusado;
    };
    const Caso casos[] = {{"1,,00", "0,00", "1,,00"}, {"12,50", "abc", "abc"}, {"12,50", "1,2,3", "1,2,3"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.recusado);
        j->Manual();
        j->Text7[C::Peca]->setText(QStringLiteral("FUSIVEL"));
        j->Text7[C::Quantidade]->setText(QStringLiteral("2"));
        j->Text7[C::ValorPeca]->setText(QString::fromUtf8(c.valor));
        j->Text7[C::DescontoPeca]->setText(QString::fromUtf8(c.desconto));
        servicos.mensagens.clear();
        j->AdicionaItem();
        EXPECT_TRUE(Textos().contains(QStringLiteral("Valor inválido: \"%1\"").arg(QString::fromUtf8(c.recusado))))
            << Textos().join(u'|').toStdString();
        EXPECT_TRUE(j->Pecas().isEmpty());
        EXPECT_EQ(j->Text7[C::ValorPeca]->text(), QString::fromUtf8(c.valor));
        EXPECT_EQ(j->Text7[C::DescontoPeca]->text(), QString::fromUtf8(c.desconto));
    }
    j->Text7[C::DescontoPeca]->setText(QStringLiteral("0,5"));
    j->AdicionaItem();
    ASSERT_EQ(j->Pecas().size(), 1);
    EXPECT_EQ(j->LPeca->topLevelItem(0)->text(4), "12,50");
    EXPECT_EQ(j->LPeca->topLevelItem(0)->text(5), "0,50");
    EXPECT_EQ(j->LPeca->topLevelItem(0)->text(6), "24,00");
    EXPECT_EQ(j->Text2[OrdemServicoTecnico::Valores::ValorPecas]->text(), "24,00");
    j->Option1[OrdemServicoTecnico::Opcoes::Orcamento]->click();
    j->Salvar();
    EXPECT_EQ(Valor("OrdemServico", "CodOSAut", os, "ValorPagar").toString(), "24,00");
    EXPECT_EQ(Valor("PecasAplicadas", "CodOs", 100, "ValorVenda").toString(), "12,50");
    EXPECT_EQ(Valor("PecasAplicadas", "CodOs", 100, "ValorDesconto").toString(), "0,50");
    EXPECT_EQ(Valor("PecasAplicadas", "CodOs", 100, "ValorTotal").toString(), "24,00");
}

// A part taken from the product picker keeps the product's own minimum
// price as its lowest price ("V/Minimo"), not its cost; one without a
// minimum has none.
TEST_F(JanelaTecnico, PecaGuardaOMinimoDoProduto)
{
    const qint64 os = InsereOrdem(100, "ANA");
    OrdemServicoTecnico* j = Janela<OrdemServicoTecnico>(sessao);
    ProdutoEscolhido comMinimo = Produto("7");
    comMinimo.precoMinimo = QStringLiteral("8,50");
    const ProdutoEscolhido semMinimo = Produto("8");
    j->AdicionaPecaLista(&comMinimo);
    j->AdicionaPecaLista(&semMinimo);
    ASSERT_EQ(j->LPeca->topLevelItemCount(), 2);
    EXPECT_EQ(j->LPeca->topLevelItem(0)->text(7), "8,50");
    EXPECT_EQ(j->LPeca->topLevelItem(1)->text(7), "0,00");
    j->Option1[OrdemServicoTecnico::Opcoes::Orcamento]->click();
    j->Salvar();
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT ValorMinimo FROM PecasAplicadas WHERE CodOsAut = ? AND CodPeca = '7'"),
                          {os})
                  .toString(),
              "8,50");
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT ValorMinimo FROM PecasAplicadas WHERE CodOsAut = ? AND CodPeca = '8'"),
                          {os})
                  .toString(),
              "0,00");
}

// Another desk corrects the customer's name ("ANA" -> "ANA SILVA") while
// the bench holds the order with a new part: the save is told as a change
// made at another computer, nothing of it is stored under the old name,
// and the order is shown again as stored; saved again, the part goes with
// the order under its name.
TEST_F(JanelaTecnico, NomeCorrigidoEmOutraMesaEAlteracaoEmOutroComputador)
{
    InsereProduto(5, "FUSIVEL", "10");
    const qint64 os = InsereOrdem(100, "ANA", {{"Tipo", "TV"}});
    OrdemServicoTecnico* j = Janela<OrdemServicoTecnico>(sessao);
    ASSERT_TRUE(j->Ordem());
    const ProdutoEscolhido p = Produto("5");
    j->AdicionaPecaLista(&p);
    j->Option1[OrdemServicoTecnico::Opcoes::Orcamento]->click();
    // The other desk.
    banco.Altera(QStringLiteral("UPDATE OrdemServico SET NomeCliente = 'ANA SILVA' WHERE CodOSAut = ?"), {os});
    servicos.mensagens.clear();
    j->Salvar();
    EXPECT_EQ(Textos(), QStringList{Mensagens::AlteradoEmOutroComputador});
    EXPECT_EQ(Conta("PecasAplicadas"), 0);
    EXPECT_EQ(Estoque(5), "10");

    j->AdicionaPecaLista(&p);
    j->Option1[OrdemServicoTecnico::Opcoes::Orcamento]->click();
    servicos.mensagens.clear();
    j->Salvar();
    EXPECT_FALSE(Textos().contains(Mensagens::AlteradoEmOutroComputador)) << Textos().join(u'|').toStdString();
    EXPECT_EQ(Conta("PecasAplicadas", "CodOs = 100 AND NomeCliente = 'ANA SILVA'"), 1);
    EXPECT_EQ(Conta("PecasAplicadas"), 1);
}

// As the desks take it: the bench shows order 100 of ANA, which already
// holds a part; the intake desk corrects the name to "ANA SILVA" through its
// window and saves; the bench, still showing ANA, adds a part and saves:
// told as a change made at another computer (not the books' rule), the order
// shown again under its new name with the part it held; the part added and
// saved again is stored with the order, and the order's parts, reached by
// its number, add up to what it charges.
TEST_F(JanelaTecnico, NomeCorrigidoNaEntradaDepoisBancadaGrava)
{
    RegistraComandosOrdens(sessao);
    InsereProduto(5, "FUSIVEL", "10");
    InsereProduto(6, "CAPACITOR", "10");
    const qint64 os = InsereOrdem(100, "ANA", {{"Tipo", "TV"}, {"Saida", 0}});
    InserePeca(100, "ANA", "6", "1", {{"CodOsAut", os}});
    OrdemServicoTecnico* bancada = Janela<OrdemServicoTecnico>(sessao);
    ASSERT_TRUE(bancada->MostraOrdem(100, os));
    ASSERT_EQ(bancada->Pecas().size(), 1);

    auto* entrada = Janela<OrdemServicoEntrada>(sessao);
    Janelas::Mostra(entrada);
    ASSERT_TRUE(entrada->MostraOrdem(100, os));
    QWidget* nome = entrada->Text1[OrdemServicoEntrada::Caixas::Nome];
    nome->setFocus();
    static_cast<QLineEdit*>(nome)->selectAll();
    Tecla(nome, QStringLiteral("ANA SILVA"));
    entrada->ExcluirSalvar();
    ASSERT_EQ(Valor("OrdemServico", "CodOSAut", os, "NomeCliente").toString(), "ANA SILVA");
    FechaJanela(entrada);

    const ProdutoEscolhido p = Produto("5");
    bancada->AdicionaPecaLista(&p);
    bancada->Option1[OrdemServicoTecnico::Opcoes::Orcamento]->click();
    servicos.mensagens.clear();
    bancada->Salvar();
    EXPECT_EQ(Textos(), QStringList{Mensagens::AlteradoEmOutroComputador});
    ASSERT_TRUE(bancada->Ordem());
    EXPECT_EQ(bancada->Ordem()->nomeCliente, "ANA SILVA");
    EXPECT_EQ(bancada->Pecas().size(), 1);

    bancada->AdicionaPecaLista(&p);
    bancada->Option1[OrdemServicoTecnico::Opcoes::Orcamento]->click();
    servicos.mensagens.clear();
    bancada->Salvar();
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(u'|').toStdString();
    EXPECT_EQ(Conta("PecasAplicadas", "CodOs = 100 AND NomeCliente = 'ANA SILVA'"), 2);
    EXPECT_EQ(Conta("PecasAplicadas"), 2);
    EXPECT_EQ(bancada->Pecas().size(), 2);
    EXPECT_EQ(Valor("OrdemServico", "CodOSAut", os, "ValorPagar").toString(), "20,00");
}

TEST_F(JanelaTecnico, PecaJuntaSoPeloCodigoExato)
{
    InsereOrdem(100, "ANA");
    OrdemServicoTecnico* j = Janela<OrdemServicoTecnico>(sessao);
    const ProdutoEscolhido p123 = Produto("123"), p12 = Produto("12");
    j->AdicionaPecaLista(&p123);
    j->AdicionaPecaLista(&p12);
    j->AdicionaPecaLista(&p12);
    ASSERT_EQ(j->Pecas().size(), 2);
    EXPECT_EQ(j->Pecas()[0].quantidade, " 1") << "an empty quantity box gives a blank and the digit one";
    EXPECT_EQ(j->Pecas()[1].codigo, "12");
    EXPECT_EQ(j->Pecas()[1].quantidade, "2");
    EXPECT_EQ(j->Text2[OrdemServicoTecnico::Valores::ValorPecas]->text(), "30,00");
}

TEST_F(JanelaTecnico, OrdemFinalizadaRecusaEALiberacaoValeSoParaElaNestaJanela)
{
    Insere("Usuario", {{"CodUsuario", 9}, {"NomeUsuario", "CHEFE"}, {"AltOs", -1}, {"AltOrca", -1}, {"OsTecAl", -1}});
    const qint64 os = InsereOrdem(100, "ANA", {{"Saida", -1}, {"Observacao", "X"}});
    OrdemServicoTecnico* j = Janela<OrdemServicoTecnico>(sessao);
    ASSERT_TRUE(j->Ordem());
    Tecla(j->Text1[OrdemServicoTecnico::Caixas::Observacao], "Z");
    EXPECT_EQ(j->Text1[OrdemServicoTecnico::Caixas::Observacao]->toPlainText(), "X")
        << "the refused key does not reach the box";
    EXPECT_FALSE(j->Alterado());
    EXPECT_TRUE(Textos().contains("Esta ordem de serviço foi finalizada,você não tem permissão para alterar."));
    EXPECT_EQ(sessao.identificacao.contexto, "LiberaAltOs");

    // The re-identification grants the release (as SenhaPde does).
    RegistroUsuario chefe;
    chefe.nome = QStringLiteral("CHEFE");
    chefe.direitos = {{"AltOs", -1}, {"AltOrca", -1}, {"OsTecAl", -1}};
    ASSERT_TRUE(ConcedeLiberacao(sessao, chefe));
    j->Option1[OrdemServicoTecnico::Opcoes::AguardaPeca]->click();
    EXPECT_TRUE(j->Alterado());
    EXPECT_FALSE(sessao.Permite(Direito::AltOs)) << "the user's own rights are back for every other window";
    EXPECT_EQ(sessao.usuario.nome, "MARIA");
    j->Salvar();
    EXPECT_EQ(Valor("OrdemServico", "CodOSAut", os, "AguardaPeca").toInt(), -1);
    EXPECT_EQ(Conta("UsuarioLog", "NomeUsuario = 'CHEFE'"), 1);

    // Closing ends the release and asks the user to log in again.
    servicos.respostas.clear();
    FechaJanela(j);
    Apaga();
    EXPECT_TRUE(Textos().contains("Você tem que se logar no sistema novamente."));
}

TEST_F(JanelaTecnico, OrdemExcluidaSoParaConsulta)
{
    const qint64 os = InsereOrdem(100, "ANA", {{"Excluidos", -1}, {"Observacao", "X"}});
    InsereOrdem(200, "BIA");
    OrdemServicoTecnico* j = Janela<OrdemServicoTecnico>(sessao);
    ASSERT_TRUE(j->MostraOrdem(100, os));
    EXPECT_FALSE(j->Botao[OrdemServicoTecnico::Botoes::Salvar]->isEnabled());
    Tecla(j->Text1[OrdemServicoTecnico::Caixas::Observacao], "Z");
    EXPECT_EQ(j->Text1[OrdemServicoTecnico::Caixas::Observacao]->toPlainText(), "X");
    EXPECT_FALSE(j->Alterado());
}

TEST_F(JanelaTecnico, ComandosRegistradosERetomada)
{
    RegistraComandosBancada(sessao);
    const qint64 os = InsereOrdem(100, "ANA");
    InsereOrdem(50, "BIA");
    EXPECT_TRUE(Acoes::Existe(Acoes::AbreOsTecnico.Nome()));
    EXPECT_TRUE(Acoes::Existe(Acoes::ProdutoParaOsTecnico.Nome()));
    ASSERT_TRUE(Acoes::Envia(Acoes::MostraOsTecnico, OsParaTecnico{100, os}));
    OrdemServicoTecnico* j = SeCarregada<OrdemServicoTecnico>();
    ASSERT_TRUE(j);
    EXPECT_EQ(j->Ordem()->codOs, 100);
    ASSERT_TRUE(Acoes::Envia(Acoes::ProdutoParaOsTecnico, Produto("7")));
    EXPECT_EQ(j->Pecas().size(), 1);

    // The re-identification resumes the save.
    sessao.identificaAoGravar = true;
    j->Option1[OrdemServicoTecnico::Opcoes::Devolver]->click();
    j->Salvar();
    EXPECT_EQ(Conta("PecasAplicadas"), 0) << "waits for the identification";
    sessao.identificacao.identificado = true;
    Retomada("OrdemTecnico")();
    EXPECT_EQ(Conta("PecasAplicadas"), 1);
    EXPECT_EQ(Valor("OrdemServico", "CodOSAut", os, "DEVOLVER").toInt(), -1);
}

} // namespace

namespace {

TEST_F(JanelaTecnico, SituacaoRecusadaVoltaSemPerderOQueFoiDigitado)
{
    sessao.Concede(Direito::AltOrca, false);
    InsereOrdem(100, "ANA", {{"Orcamento", -1}, {"OrdemBloqueada", -1}});
    OrdemServicoTecnico* j = Janela<OrdemServicoTecnico>(sessao);
    j->Text1[OrdemServicoTecnico::Caixas::DefeitoConstatado]->setPlainText(QStringLiteral("FONTE QUEIMADA"));
    j->Option1[OrdemServicoTecnico::Opcoes::AguardaPeca]->click();
    EXPECT_TRUE(j->Option1[OrdemServicoTecnico::Opcoes::Orcamento]->isChecked());
    EXPECT_FALSE(j->Alterado());
    EXPECT_EQ(j->Text1[OrdemServicoTecnico::Caixas::DefeitoConstatado]->toPlainText(), "FONTE QUEIMADA");
    EXPECT_TRUE(Textos().contains(
        "Esta ordem de serviço foi definido seu Status e valores,você não tem permissão para alterar."));
}

} // namespace

namespace {

TEST_F(JanelaTecnico, ServicoEDefeitoPeloCodigoExato)
{
    sessao.empresa.AtivaSer = true;
    sessao.empresa.AtivaDef = true;
    Insere("ServicoExecutado", {{"CodServico", 12}, {"Servico", "TROCA"}, {"ValorObra", "30,00"}});
    Insere("ServicoExecutado", {{"CodServico", 1}, {"Servico", "LIMPEZA"}, {"ValorObra", "50,00"}});
    Insere("DefeitoReclamado", {{"CodDefeito", 12}, {"Defeito", "SEM SOM"}});
    Insere("DefeitoReclamado", {{"CodDefeito", 1}, {"Defeito", "NAO LIGA"}});
    InsereOrdem(100, "ANA");
    OrdemServicoTecnico* j = Janela<OrdemServicoTecnico>(sessao);

    // By code in Text8: "01" finds nothing, "12" then "1" are two lines.
    for (const char* codigo : {"01", "12", "1", "1"}) {
        j->Text8->setText(QString::fromLatin1(codigo));
        Tecla(j->Text8, "\n");
    }
    ASSERT_EQ(j->LExec->topLevelItemCount(), 2);
    EXPECT_EQ(j->LExec->topLevelItem(1)->text(0), "1");
    EXPECT_EQ(j->Text2[OrdemServicoTecnico::Valores::MaoObra]->text(), "80,00");

    // Reported defects: 12 listed does not make 1 "already listed".
    for (const char* texto : {"SEM SOM", "NAO LIGA"}) {
        j->Combo2->setEditText(QString::fromLatin1(texto));
        Foco(j->Combo2->lineEdit(), QEvent::FocusOut);
    }
    ASSERT_EQ(j->Ldef->topLevelItemCount(), 2);
    EXPECT_EQ(j->Ldef->topLevelItem(1)->text(0), "1");

    j->Option1[OrdemServicoTecnico::Opcoes::AguardaPeca]->click();
    j->Salvar();
    EXPECT_EQ(Conta("ServicoOS", "CodOS = 100 AND NomeOs = 'ANA'"), 2);
    EXPECT_EQ(Conta("SintomaOS", "CodOS = 100 AND NomeOs = 'ANA'"), 2);
    EXPECT_EQ(Valor("OrdemServico", "CodOs", 100, "Sintoma").toString(), "NAO LIGA,SEM SOM,");
    EXPECT_EQ(Valor("OrdemServico", "CodOs", 100, "ServicoExecutado").toString(), "LIMPEZA,TROCA,");
}

} // namespace

} // namespace orders
