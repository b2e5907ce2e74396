// The card's save and lookups through the window: a CPF that finds nobody
// and then one that finds a customer never registers that customer again;
// the number warning; the saved order shown again.

#include "BancoCartao.h"
#include "nucleo/Dialeto.h"
#include "ordercard/CartaoDados.h"
#include "ordercard/GravaCartao.h"
#include "platform/Janelas.h"
#include "platform/testes/Teclado.h"
#include "shell/Avisos.h"

#include <QApplication>
#include <QTest>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include "ordercard/EspacoNomes.h"

namespace ordercard {

namespace {

class CadCompletoGrava : public BancoCartao {
protected:
    void SetUp() override
    {
        BancoCartao::SetUp();
        sessao.Concede(Direito::OsTecAl);
    }
};

TEST_F(CadCompletoGrava, ClienteAchadoDepoisDeUmaFaltaNaoDuplica)
{
    InsereCliente(QStringLiteral("9"), QStringLiteral("MARIA SILVA"),
                  {{"CnpjCpf", "52998224725"}, {"Telefone", "1133334444"}, {"BloqCliente", -1}});
    CadCompleto* c = Cartao();
    c->IncluirOrdem();
    ASSERT_EQ(c->OsNova, 1);
    c->PoeTexto(CadCompleto::Caixas::CpfCnpj, QStringLiteral("111.444.777-35"));
    c->Txt_LostFocus(CadCompleto::Caixas::CpfCnpj);
    EXPECT_EQ(c->ClienteNovo, 1);
    EXPECT_EQ(c->Texto(CadCompleto::Caixas::NomeCliente), "");

    c->PoeTexto(CadCompleto::Caixas::CpfCnpj, QStringLiteral("529.982.247-25"));
    c->Txt_LostFocus(CadCompleto::Caixas::CpfCnpj);
    EXPECT_EQ(c->ClienteNovo, 0);
    EXPECT_EQ(c->Texto(CadCompleto::Caixas::CodigoCliente), "9");
    EXPECT_EQ(c->Texto(CadCompleto::Caixas::NomeCliente), "MARIA SILVA");
    EXPECT_EQ(c->Texto(CadCompleto::Caixas::CpfCnpj), "52998224725");
    ASSERT_FALSE(servicos.mensagens.empty());
    EXPECT_EQ(servicos.mensagens.back().texto, "Cliente bloqueado,verifique o seu cadastro para saber o motivo.");

    c->Ctxt[CadCompleto::Combos::Tipo]->setEditText(QStringLiteral("TV"));
    ASSERT_TRUE(c->GravaOs());
    EXPECT_EQ(Conta("Cliente"), 1);
    EXPECT_EQ(Conta("OrdemServico", "CodCliente = '9' AND CodOs = 1"), 1);
    EXPECT_EQ(c->OsNova, 0);
    EXPECT_EQ(c->Texto(CadCompleto::Caixas::NumeroOs), "1"); // the saved order is shown
}

// The card's own wording for a CPF/CNPJ of a wrong length: no trailing
// quote, whatever the number of digits.
TEST_F(CadCompletoGrava, CpfCnpjDeTamanhoErrado)
{
    CadCompleto* c = Cartao();
    c->IncluirOrdem();
    for (const char* digitado : {"1234567890", "123456789012", "1234567890123"}) {
        SCOPED_TRACE(digitado);
        servicos.mensagens.clear();
        c->PoeTexto(CadCompleto::Caixas::CpfCnpj, QString::fromLatin1(digitado));
        c->Txt_LostFocus(CadCompleto::Caixas::CpfCnpj);
        ASSERT_EQ(servicos.mensagens.size(), 1u);
        EXPECT_EQ(servicos.mensagens[0].texto, "Tem que ser 11 numeros para CPF e 14 numeros para CNPJ");
        EXPECT_EQ(c->Texto(CadCompleto::Caixas::CpfCnpj), "");
    }
}

// A save that fails while storing the parts lines (or taking them from
// stock) says so in its title; a failure of the order itself keeps the
// form's title. Nothing of either save is stored.
TEST_F(CadCompletoGrava, TituloDaFalhaPelaEtapa)
{
    Insere("Produto", {{"CodPeca", "5"}, {"Descricao", "FUSIVEL"}, {"QuantidadeEstoque", "10"}, {"PrecoVenda", "2,00"}});
    const struct {
        const char* evento;
        const char* tabela;
        bool pecas; // the parts' title
    } casos[] = {
        {"INSERT", "PecasAplicadas", true},
        {"UPDATE", "Produto", true},
        {"UPDATE", "OrdemServico", false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.tabela);
        const qint64 k = Ordem(7, QStringLiteral("ANA"));
        CadCompleto* c = Cartao();
        ASSERT_TRUE(c->MostraOrdem(7, k));
        c->OptStatus[CadCompleto::Situacoes::Consertado]->click(); // "Consertado.": the stock is taken on this save
        ProdutoEscolhido p;
        p.codPeca = QStringLiteral("5");
        p.descricao = QStringLiteral("FUSIVEL");
        p.precoVenda = QStringLiteral("2,00");
        c->AdicionaPecaLista(p);
        ASSERT_EQ(c->Pecas().size(), 1);
        for (const QString& s : DialetoDaConexao(banco).GatilhoRecusa(QStringLiteral("falha"), QStringLiteral("BEFORE"), QLatin1String(caso.evento), QLatin1String(caso.tabela),
                                                                    QString(), QStringLiteral("disco cheio")))
            banco.ExecutaProprio(s);
        servicos.mensagens.clear();
        EXPECT_FALSE(c->GravaOs());
        ASSERT_FALSE(servicos.mensagens.empty());
        const QString titulo = servicos.mensagens.back().titulo;
        if (caso.pecas)
            EXPECT_EQ(titulo, "Erro ao gravar pecas,informe ao suporte");
        else
            EXPECT_TRUE(titulo.startsWith("Erro ao gravar formulário,")) << titulo.toStdString();
        EXPECT_EQ(Conta("PecasAplicadas"), 0);
        EXPECT_EQ(Valor("Produto", "CodPeca", "5", "QuantidadeEstoque").toString(), "10");
        for (const QString& s : DialetoDaConexao(banco).ApagaGatilho(QStringLiteral("falha"), QLatin1String(caso.tabela)))
            banco.ExecutaProprio(s);
        Janelas::DescarregaTodas();
        Apaga();
        banco.Altera(QStringLiteral("DELETE FROM OrdemServico"));
    }
}

// A product of the stock, as the picker hands it over.
ProdutoEscolhido Peca(const char* codigo, const char* descricao)
{
    ProdutoEscolhido p;
    p.codPeca = QString::fromLatin1(codigo);
    p.descricao = QString::fromLatin1(descricao);
    p.precoVenda = QStringLiteral("2,00");
    return p;
}

// Removing a part line on the card: its stored row and the line go, and the
// "Removido" notice shows; a delete the database refuses keeps both (list
// and table still hold the same parts) and says so under the parts' title.
TEST_F(CadCompletoGrava, RemovePecaAvisaRemovidoEFalhaComTituloDasPecas)
{
    sessao.Concede(Direito::AltOrca);
    Insere("Produto", {{"CodPeca", "5"}, {"Descricao", "FUSIVEL"}, {"QuantidadeEstoque", "10"}});
    Insere("Produto", {{"CodPeca", "6"}, {"Descricao", "RELE"}, {"QuantidadeEstoque", "10"}});
    const qint64 k = Ordem(7, QStringLiteral("ANA"));
    CadCompleto* c = Cartao();
    ASSERT_TRUE(c->MostraOrdem(7, k));
    c->OptStatus[CadCompleto::Situacoes::SoOrcamento]->click(); // "Orçamento.": nothing is taken from stock
    c->AdicionaPecaLista(Peca("5", "FUSIVEL"));
    c->AdicionaPecaLista(Peca("6", "RELE"));
    ASSERT_TRUE(c->GravaOs());
    ASSERT_EQ(Conta("PecasAplicadas"), 2);
    ASSERT_EQ(c->LPeca->topLevelItemCount(), 2);
    Janelas::DescarregaTodas();
    c = Cartao();
    ASSERT_TRUE(c->MostraOrdem(7, k));
    const auto escolhe = [c](int linha) {
        c->LPeca->setCurrentItem(c->LPeca->topLevelItem(linha));
        c->LPeca_DblClick();
    };

    for (const QString& s : DialetoDaConexao(banco).GatilhoRecusa(QStringLiteral("falha"), QStringLiteral("BEFORE"), QStringLiteral("DELETE"), QStringLiteral("PecasAplicadas"),
                                                                QString(), QStringLiteral("disco cheio")))
        banco.ExecutaProprio(s);
    servicos.mensagens.clear();
    escolhe(0);
    c->RemoverPeca();
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].titulo, "Erro ao gravar pecas,informe ao suporte");
    EXPECT_EQ(servicos.mensagens[0].icone, Icone::Critico);
    EXPECT_TRUE(servicos.mensagens[0].texto.startsWith("Erro nº ")) << servicos.mensagens[0].texto.toStdString();
    EXPECT_FALSE(Carregada<Excluido>());
    EXPECT_EQ(Conta("PecasAplicadas"), 2);
    EXPECT_EQ(c->LPeca->topLevelItemCount(), 2);
    for (const QString& s : DialetoDaConexao(banco).ApagaGatilho(QStringLiteral("falha"), QStringLiteral("PecasAplicadas")))
        banco.ExecutaProprio(s);

    servicos.mensagens.clear();
    escolhe(0);
    c->RemoverPeca();
    EXPECT_TRUE(servicos.mensagens.empty()) << servicos.Textos().join(u'|').toStdString();
    ASSERT_TRUE(Carregada<Excluido>());
    EXPECT_EQ(Janela<Excluido>()->Label1->text(), "Removido");
    EXPECT_EQ(Conta("PecasAplicadas", "CodPeca = '5'"), 0);
    ASSERT_EQ(c->LPeca->topLevelItemCount(), 1);
    EXPECT_EQ(c->LPeca->topLevelItem(0)->text(1), "RELE");
    EXPECT_EQ(Conta("PecasAplicadas", "CodPeca = '6'"), 1);
    EXPECT_EQ(Valor("Produto", "CodPeca", "5", "QuantidadeEstoque").toString(), "10");

    // A line never stored: no row to delete, the notice all the same.
    Janelas::Destroi(Janela<Excluido>());
    c->AdicionaPecaLista(Peca("5", "FUSIVEL"));
    ASSERT_EQ(c->LPeca->topLevelItemCount(), 2);
    escolhe(1);
    c->RemoverPeca();
    EXPECT_TRUE(Carregada<Excluido>());
    EXPECT_EQ(c->LPeca->topLevelItemCount(), 1);
    EXPECT_EQ(Conta("PecasAplicadas"), 1);
}

// Stock and a part's quantity on the card's saves. A part is taken from
// stock only by a save with "Consertado." selected; under another status a
// new part is stored with its quantity and nothing moves. A part already
// taken moves stock by the change of its quantity on any save: were the
// change moved only under "Consertado." while its quantity is stored on
// every save, a quantity raised under "Orçamento." would never leave stock
// (the order holds 3, stock would have lost 2).
TEST_F(CadCompletoGrava, EstoqueSegueAQuantidadeDaPeca)
{
    sessao.Concede(Direito::AltOrca);
    Insere("Produto", {{"CodPeca", "5"}, {"Descricao", "FUSIVEL"}, {"QuantidadeEstoque", "10"}});
    Insere("Produto", {{"CodPeca", "6"}, {"Descricao", "RELE"}, {"QuantidadeEstoque", "10"}});
    const qint64 k = Ordem(7, QStringLiteral("ANA"));
    CadCompleto* c = Cartao();
    const auto estoque = [this](const char* codigo) {
        return Valor("Produto", "CodPeca", QString::fromLatin1(codigo), "QuantidadeEstoque").toString();
    };
    const auto quantidade = [this](const char* codigo) {
        return Valor("PecasAplicadas", "CodPeca", QString::fromLatin1(codigo), "Quantidade").toString();
    };
    const auto mudaQuantidade = [c](int linha, const char* q) {
        c->LPeca->setCurrentItem(c->LPeca->topLevelItem(linha));
        c->LPeca_DblClick();
        c->PoeTexto(CadCompleto::Caixas::QuantidadePeca, QString::fromLatin1(q));
        c->AdicionarPeca();
    };

    ASSERT_TRUE(c->MostraOrdem(7, k));
    c->OptStatus[CadCompleto::Situacoes::Consertado]->click(); // "Consertado."
    c->PoeTexto(CadCompleto::Caixas::QuantidadePeca, QStringLiteral("2"));
    c->AdicionaPecaLista(Peca("5", "FUSIVEL"));
    ASSERT_TRUE(c->GravaOs());
    EXPECT_EQ(estoque("5"), "8");
    ASSERT_TRUE(c->HabilitaAlteracao());
    ASSERT_TRUE(c->GravaOs());
    EXPECT_EQ(estoque("5"), "8");

    // "Orçamento.": a new part is stored, not taken; the taken part's raise
    // leaves stock.
    ASSERT_TRUE(c->HabilitaAlteracao());
    c->OptStatus[CadCompleto::Situacoes::SoOrcamento]->click();
    c->PoeTexto(CadCompleto::Caixas::QuantidadePeca, QStringLiteral("4"));
    c->AdicionaPecaLista(Peca("6", "RELE"));
    mudaQuantidade(0, "3");
    ASSERT_TRUE(c->GravaOs());
    EXPECT_EQ(estoque("5"), "7");
    EXPECT_EQ(quantidade("5"), "3");
    EXPECT_EQ(estoque("6"), "10");
    EXPECT_EQ(quantidade("6"), "4");
    EXPECT_EQ(Valor("PecasAplicadas", "CodPeca", "6", "BaixaEstoque").toInt(), 0);

    // Saved again as it is: nothing moves.
    ASSERT_TRUE(c->HabilitaAlteracao());
    ASSERT_TRUE(c->GravaOs());
    EXPECT_EQ(estoque("5"), "7");
    EXPECT_EQ(estoque("6"), "10");

    // "Consertado." again: the new part is taken once, with its quantity.
    ASSERT_TRUE(c->HabilitaAlteracao());
    c->OptStatus[CadCompleto::Situacoes::Consertado]->click();
    ASSERT_TRUE(c->GravaOs());
    EXPECT_EQ(estoque("5"), "7");
    EXPECT_EQ(estoque("6"), "6");
    ASSERT_TRUE(c->HabilitaAlteracao());
    ASSERT_TRUE(c->GravaOs());
    EXPECT_EQ(estoque("6"), "6");
}

TEST_F(CadCompletoGrava, ClienteNaoAchadoEhRegistradoNaGravacao)
{
    CadCompleto* c = Cartao();
    c->IncluirOrdem();
    c->PoeTexto(CadCompleto::Caixas::CpfCnpj, QStringLiteral("111.444.777-35"));
    c->Txt_LostFocus(CadCompleto::Caixas::CpfCnpj);
    ASSERT_EQ(c->ClienteNovo, 1);
    c->PoeTexto(CadCompleto::Caixas::NomeCliente, QStringLiteral("JOÃO D'ÁVILA"));
    ASSERT_TRUE(c->GravaOs());
    EXPECT_EQ(c->ClienteNovo, 0);
    EXPECT_EQ(Valor("Cliente", "CodCliente", "1", "NomeCliente").toString(), "JOÃO DÁVILA");
    EXPECT_EQ(Valor("Cliente", "CodCliente", "1", "CnpjCpf").toString(), "11144477735");
    // Saved again: no second customer.
    ASSERT_TRUE(c->HabilitaAlteracao());
    ASSERT_TRUE(c->GravaOs());
    EXPECT_EQ(Conta("Cliente"), 1);
}

// The card shows a customer's name without its apostrophe; saving an order
// whose name the user did not touch keeps the stored name, so the order
// keeps its parts, services and defects (found by number and name).
TEST_F(CadCompletoGrava, NomeComApostrofoNaoMudaAoSalvar)
{
    const qint64 k = Ordem(7, QStringLiteral("JOÃO D'ÁVILA"), {}, {{"Tipo", "TV"}});
    Insere("PecasAplicadas", {{"CodOs", 7}, {"NomeCliente", "JOÃO D'ÁVILA"}, {"CodPeca", "5"}, {"Quantidade", "1"}});
    CadCompleto* c = Cartao();
    ASSERT_TRUE(c->MostraOrdem(7, k));
    ASSERT_EQ(c->Texto(CadCompleto::Caixas::NomeCliente), "JOÃO DÁVILA");
    ASSERT_EQ(c->Pecas().size(), 1);
    ASSERT_TRUE(c->HabilitaAlteracao());
    c->PoeTexto(CadCompleto::Caixas::Observacao, QStringLiteral("CLIENTE LIGOU"));
    ASSERT_TRUE(c->GravaOs());
    EXPECT_EQ(Coluna(k, "NomeCliente").toString(), QStringLiteral("JOÃO D'ÁVILA"));
    EXPECT_EQ(Coluna(k, "Observacao").toString(), QStringLiteral("CLIENTE LIGOU"));
    ASSERT_TRUE(c->MostraOrdem(7, k));
    EXPECT_EQ(c->Pecas().size(), 1);

    // A name the user changes is saved as typed.
    ASSERT_TRUE(c->HabilitaAlteracao());
    c->PoeTexto(CadCompleto::Caixas::NomeCliente, QStringLiteral("JOÃO DÁVILA SILVA"));
    ASSERT_TRUE(c->GravaOs());
    EXPECT_EQ(Coluna(k, "NomeCliente").toString(), QStringLiteral("JOÃO DÁVILA SILVA"));
}

TEST_F(CadCompletoGrava, SemNomeNaoGrava)
{
    CadCompleto* c = Cartao();
    c->IncluirOrdem();
    EXPECT_FALSE(c->GravaOs());
    ASSERT_FALSE(servicos.mensagens.empty());
    EXPECT_EQ(servicos.mensagens.back().texto, "Coloque o nome do cliente");
    EXPECT_EQ(Conta("OrdemServico"), 0);
}

TEST_F(CadCompletoGrava, NumeroExistenteAvisa)
{
    Ordem(12, QStringLiteral("ANA"), {"Excluidos"}, {{"CodCliente", "12"}, {"Tipo", "TV"}});
    CadCompleto* c = Cartao();
    c->IncluirOrdem();
    c->PoeTexto(CadCompleto::Caixas::NumeroOs, QStringLiteral("12"));
    c->Txt_LostFocus(CadCompleto::Caixas::NumeroOs);
    ASSERT_FALSE(servicos.mensagens.empty());
    EXPECT_EQ(servicos.mensagens.back().texto, "12-ANA-TV");
    EXPECT_EQ(servicos.mensagens.back().titulo, "Este numero já existe");
}

} // namespace

namespace {

TEST_F(CadCompletoGrava, TeclasDasCaixas)
{
    CadCompleto* c = Cartao();
    c->IncluirOrdem();
    auto* numero = static_cast<QLineEdit*>(c->Txt[CadCompleto::Caixas::NumeroOs]);
    Tecla(numero, QStringLiteral("a5x,"));
    EXPECT_EQ(numero->text(), "5,");

    c->Ctxt[CadCompleto::Combos::Defeito]->addItem(QStringLiteral("NAO LIGA"), QStringLiteral("12"));
    c->Ctxt[CadCompleto::Combos::Defeito]->addItem(QStringLiteral("SEM SOM"), QStringLiteral("123"));
    c->Ctxt[CadCompleto::Combos::Defeito]->setCurrentIndex(-1);
    c->PoeTexto(CadCompleto::Caixas::CodigoDefeito, QStringLiteral("123"));
    Tecla(c->Txt[CadCompleto::Caixas::CodigoDefeito], QStringLiteral("\n"));
    EXPECT_EQ(c->Ctxt[CadCompleto::Combos::Defeito]->currentText(), "SEM SOM");
}

// Keys typed one by one into whatever widget has the keyboard at each.
void NoFoco(const QString& texto)
{
    for (const QChar c : texto) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        platform::Digita(QApplication::focusWidget(), QString(c));
    }
}

// The number box finds orders and never renumbers the one shown. Clicked,
// its number is selected (what is typed replaces it; Ctrl+A selects it
// again); typed and Enter, the order of that number is shown and the card
// stays idle, so a delivered order is never saved from a lookup. A stored
// order changed and saved keeps its number whatever the box holds, and the
// save itself refuses to give it another one.
TEST_F(CadCompletoGrava, CaixaDoNumeroSoProcuraOrdens)
{
    sessao.Concede(Direito::AltOs); // the card would let a delivered order change
    const qint64 um = Ordem(1, QStringLiteral("PEDRO"), {"Saida", "DtEntrega"}, {{"Tipo", "TV"}, {"ValorPagar", "67,50"}});
    Insere("ServicoOS", {{"CodOS", 1}, {"NomeOs", "PEDRO"}, {"CodServico", "7"}, {"Servico", "TROCA"},
                         {"ValorObra", "50,00"}});
    const qint64 outra = Ordem(132, QStringLiteral("ANA"), {}, {{"Tipo", "SOM"}});
    CadCompleto* c = Cartao();
    Janelas::Mostra(c);
    QApplication::setActiveWindow(c);
    ASSERT_TRUE(c->MostraOrdem(1, um));
    auto* numero = qobject_cast<QLineEdit*>(c->Txt[CadCompleto::Caixas::NumeroOs]);
    ASSERT_NE(numero, nullptr);

    QTest::mouseClick(numero, Qt::LeftButton, {}, QPoint(numero->width() - 4, numero->height() / 2));
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), numero);
    EXPECT_EQ(numero->selectedText(), "1");
    NoFoco(QStringLiteral("132"));
    EXPECT_EQ(numero->text(), "132");
    EXPECT_EQ(c->OsEmEdicao, 0);
    numero->setCursorPosition(1);
    platform::Aperta(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    EXPECT_EQ(numero->selectedText(), "132");
    servicos.mensagens.clear();
    NoFoco(QStringLiteral("\n"));
    EXPECT_EQ(c->Texto(CadCompleto::Caixas::NomeCliente), "ANA");
    EXPECT_EQ(c->Texto(CadCompleto::Caixas::NumeroOs), "132");
    EXPECT_EQ(c->OsEmEdicao, 0);
    EXPECT_FALSE(c->Botao[CadCompleto::Botoes::SalvarOrdem]->isEnabled());
    // Back to order 1 the same way; a number of no order leaves it shown.
    numero->setFocus();
    numero->selectAll();
    NoFoco(QStringLiteral("1\n"));
    EXPECT_EQ(c->Texto(CadCompleto::Caixas::NomeCliente), "PEDRO");
    numero->setFocus();
    numero->selectAll();
    NoFoco(QStringLiteral("999\n"));
    EXPECT_EQ(c->Texto(CadCompleto::Caixas::NomeCliente), "PEDRO");
    EXPECT_EQ(c->OsEmEdicao, 0);
    EXPECT_FALSE(c->Botao[CadCompleto::Botoes::SalvarOrdem]->isEnabled());
    EXPECT_EQ(Conta("OrdemServico", "CodOs = 1"), 1);
    EXPECT_EQ(Conta("OrdemServico", "CodOs = 132"), 1);
    EXPECT_EQ(Conta("OrdemServico", "CodOs = 999"), 0);

    // Order 132 changed (its model typed) with the number of order 1 typed
    // in the box, then "Salvar": it stays 132.
    ASSERT_TRUE(c->MostraOrdem(132, outra));
    c->Txt[CadCompleto::Caixas::Modelo]->setFocus();
    NoFoco(QStringLiteral("X1"));
    ASSERT_EQ(c->OsEmEdicao, 1);
    numero->setFocus();
    numero->selectAll();
    NoFoco(QStringLiteral("1"));
    ASSERT_TRUE(c->Botao[CadCompleto::Botoes::SalvarOrdem]->isEnabled());
    QTest::mouseClick(c->Botao[CadCompleto::Botoes::SalvarOrdem], Qt::LeftButton);
    EXPECT_EQ(banco.Valor("SELECT CodOs FROM OrdemServico WHERE CodOSAut = ?", {outra}).toString(), "132");
    EXPECT_EQ(banco.Valor("SELECT Modelo FROM OrdemServico WHERE CodOSAut = ?", {outra}).toString(), "X1");
    EXPECT_EQ(banco.Valor("SELECT CodOs FROM OrdemServico WHERE CodOSAut = ?", {um}).toString(), "1");
    EXPECT_EQ(Conta("OrdemServico", "CodOs = 1"), 1);
    EXPECT_EQ(Conta("ServicoOS", "CodOS = 1"), 1);
    EXPECT_EQ(Conta("ServicoOS", "CodOS = 132"), 0);

    // The save refuses a stored order under another number (an existing
    // one or a new one): nothing is written.
    for (const char* outroNumero : {"132", "1132"}) {
        GravacaoCartao g;
        g.mostrada = CartaoDados(banco).Le(um);
        ASSERT_TRUE(g.mostrada);
        g.campos.codOs = QString::fromLatin1(outroNumero);
        g.campos.nomeCliente = QStringLiteral("PEDRO");
        g.osEntAl = g.osTecAl = true;
        EXPECT_THROW(GravaCartao(banco).Grava(g, QDate(2026, 12, 16)), RecusaNumeroCartao) << outroNumero;
        EXPECT_EQ(banco.Valor("SELECT CodOs FROM OrdemServico WHERE CodOSAut = ?", {um}).toString(), "1");
        EXPECT_EQ(Conta("OrdemServico", "CodOs = 132"), 1);
    }
}

TEST_F(CadCompletoGrava, LinhasEntramUmaVezPeloCodigoExato)
{
    Insere("ServicoExecutado", {{"CodServico", "123"}, {"Servico", "TROCA TELA"}, {"ValorObra", "50,00"}});
    Insere("ServicoExecutado", {{"CodServico", "12"}, {"Servico", "LIMPEZA"}, {"ValorObra", "20,00"}});
    sessao.empresa.AtivaSer = true;
    CadCompleto* c = Cartao();
    c->IncluirOrdem();
    ASSERT_EQ(c->LServ->topLevelItemCount(), 2);
    for (int vez = 0; vez < 2; ++vez) {
        c->LServ->setCurrentItem(c->LServ->topLevelItem(0)); // 123
        c->LServ_DblClick();
    }
    c->LServ->setCurrentItem(c->LServ->topLevelItem(1)); // 12: not the line of 123
    c->LServ_DblClick();
    ASSERT_EQ(c->Servicos().size(), 2);
    EXPECT_EQ(c->Servicos()[0].codigo, "123");
    EXPECT_EQ(c->Servicos()[1].codigo, "12");
    EXPECT_EQ(c->Texto(CadCompleto::Caixas::MaoObra), "70,00");
}

TEST_F(CadCompletoGrava, CatalogosCrescemComOQueFoiDigitado)
{
    CadCompleto* c = Cartao();
    c->IncluirOrdem();
    c->Ctxt[CadCompleto::Combos::Tipo]->setEditText(QStringLiteral("TV 29'"));
    c->Ctxt_LostFocus(CadCompleto::Combos::Tipo);
    c->Ctxt[CadCompleto::Combos::Marca]->setEditText(QString());
    c->Ctxt_LostFocus(CadCompleto::Combos::Marca);
    c->Ctxt[CadCompleto::Combos::Marca]->setEditText(QStringLiteral("ACME"));
    c->Ctxt_LostFocus(CadCompleto::Combos::Marca);
    c->Ctxt_LostFocus(CadCompleto::Combos::Marca);
    EXPECT_EQ(Conta("PorcenTecnico", "Tipo = 'TV 29\"'"), 1);
    EXPECT_EQ(Conta("MarcaProduto"), 1); // the empty name is not kept
    // A defect typed into an empty catalogue gets code 1 and joins the order.
    c->Ctxt[CadCompleto::Combos::Defeito]->setEditText(QStringLiteral("NAO LIGA"));
    c->Ctxt_LostFocus(CadCompleto::Combos::Defeito);
    EXPECT_EQ(Conta("DefeitoReclamado", "CodDefeito = 1 AND Defeito = 'NAO LIGA'"), 1);
    ASSERT_EQ(c->Defeitos().size(), 1);
    EXPECT_EQ(c->Defeitos()[0].codigo, "1");
    c->Ctxt[CadCompleto::Combos::Defeito]->setEditText(QStringLiteral("nao liga"));
    c->Ctxt_LostFocus(CadCompleto::Combos::Defeito);
    EXPECT_EQ(c->Defeitos().size(), 1);
    EXPECT_EQ(Conta("DefeitoReclamado"), 1);
}

TEST_F(CadCompletoGrava, ValorDoTecnicoPeloCodigoExatoDoTipo)
{
    Insere("PorcenTecnico", {{"CodTipo", 1}, {"Tipo", "TV"}, {"ValorTipo", "10,00"}, {"porcentagem", -1}});
    Insere("PorcenTecnico", {{"CodTipo", 11}, {"Tipo", "TV"}, {"ValorTipo", "99,00"}, {"porcentagem", 0}});
    CadCompleto* c = Cartao();
    c->IncluirOrdem();
    c->TxtTipo[CadCompleto::CaixasTipo::CodigoTipo]->setText(QStringLiteral("1"));
    c->TxtTipo_Change();
    EXPECT_EQ(c->Text1->text(), "10,00");
    EXPECT_TRUE(c->Option1->isChecked());
    c->TxtTipo[CadCompleto::CaixasTipo::CodigoTipo]->setText(QStringLiteral("11"));
    c->TxtTipo_Change();
    EXPECT_EQ(c->Text1->text(), "99,00");
    EXPECT_FALSE(c->Option1->isChecked());
}

} // namespace

} // namespace ordercard
