// Parts out for an order: the applied-part row a send writes, the product and
// order the boxes show, the right, the three listings, and the removal of a
// listed applied part by its own key.

#include "BancoProdutos.h"
#include "platform/testes/Teclado.h"

#include "products/SaidaProduto.h"
#include "products/SaidaProdutoDados.h"
#include "products/RegrasPreco.h"
#include "orders/Ordens.h"
#include "nucleo/Valores.h"
#include "shell/Avisos.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include "products/EspacoNomes.h"

namespace products {

namespace {

// Data rows of the grid, from the top.
constexpr int PrimeiraLinha = 0;
constexpr int SegundaLinha = 1;

struct SaidaProdutoTeste : BancoProdutos {
    qint64 os123 = 0;

    void SetUp() override
    {
        BancoProdutos::SetUp();
        // The service orders compute an order's totals from its parts, as the
        // program registers it at start.
        orders::RegistraTotaisOsDasPecas();
        sessao.Concede(Direito::OsTecAl);
        InsereProduto(45, QStringLiteral("FUSÍVEL"),
                      {{"PrecoVenda", "10,50"}, {"PrecoCusto", "6,00"}, {"PrecoMinimo", "9,00"}, {"Aliquota", "18"},
                       {"Revendedor", "SUL"}, {"Categoria", QStringLiteral("ELÉTRICA")}, {"Armazenado", "A1"},
                       {"Modulo", "M"}, {"Unidade", "PC"}});
        InsereProduto(345, QStringLiteral("RELÉ"), {{"PrecoVenda", "3,00"}});
        InsereProduto(99, QStringLiteral("ANTIGO"), {{"PrecoVenda", "1,00"}, {"Excluidos", -1}});
        os123 = Insere("OrdemServico", {{"CodOs", 123}, {"NomeCliente", "MARIA"}, {"Tipo", "TV"}, {"Marca", "LG"}});
        Insere("OrdemServico", {{"CodOs", 12}, {"NomeCliente", QStringLiteral("JOÃO")}});
        Insere("PecasAplicadas", {{"CodOs", 12}, {"NomeCliente", QStringLiteral("JOÃO")}, {"CodPeca", "345"}, {"Descricao", QStringLiteral("RELÉ")},
                                  {"Quantidade", "1"}});
        Insere("CadastroPecasNota", {{"NumeroOS", 123}, {"CodPeca", "45"}, {"Descricao", "FATURADO"},
                                     {"Quantidade", "2"}, {"Armazenado", "B2"}});
        Insere("CadastroPecasNota", {{"NumeroPedido", 777}, {"CodPeca", "345"}, {"Descricao", "VENDIDO"},
                                     {"Quantidade", "1"}});
    }

    SaidaProduto* Abre()
    {
        SaidaProduto* s = Janela<SaidaProduto>(sessao);
        Janelas::Mostra(s);
        return s;
    }

    // Types the code and the order number; the order is looked up with Enter.
    static void Prepara(SaidaProduto* s, const QString& codigo, const QString& quantidade, const QString& os)
    {
        s->TxtBusca[SaidaProduto::Buscas::CodigoPeca]->setText(codigo);
        s->TxtBusca[SaidaProduto::Buscas::Quantidade]->setText(quantidade);
        s->TxtBusca[SaidaProduto::Buscas::OrdemServico]->setText(os);
        s->TxtBusca_Enter(2);
    }

    int Aplicadas(const QString& condicao = QStringLiteral("true"), const QVariantList& valores = {})
    {
        return Conta("PecasAplicadas", condicao, valores);
    }

    static QStringList Linhas(const SaidaProduto* s)
    {
        QStringList r;
        for (const ItemSaida& i : s->Itens())
            r << i.codPeca + QLatin1Char(' ') + i.descricao;
        return r;
    }
};

TEST(SaidaProdutoDados, ValorTotalSemFormato)
{
    const struct {
        const char* quantidade;
        const char* preco;
        std::optional<QString> total;
    } casos[] = {
        {"2", "10,50", QStringLiteral("21")},     {"1", "10,50", QStringLiteral("10,5")},
        {"3", "10,25", QStringLiteral("30,75")},  {"1,5", "10,00", QStringLiteral("15")},
        {"2", "", QStringLiteral("0")},           {"2", "1.234,50", QStringLiteral("2469")},
        {"0,333", "3,00", QStringLiteral("1")},   {"1,2,3", "10", std::nullopt},
    };
    for (const auto& c : casos)
        EXPECT_EQ(SaidaProdutoDados::ValorTotal(QString::fromUtf8(c.quantidade),
                                                RegrasPreco::PrecoGravado(QString::fromUtf8(c.preco))),
                  c.total)
            << c.quantidade << " x " << c.preco;
    // A total past the largest amount is refused, never wrapped.
    try {
        SaidaProdutoDados::ValorTotal("99999999999999", Centavos(100'000'000'000));
        ADD_FAILURE() << "sem recusa";
    } catch (const ErroEnvioPeca& e) {
        EXPECT_EQ(e.motivo, ErroEnvioPeca::ValorGrande);
        EXPECT_EQ(e.Texto(), TextoValorGrande());
    }
}

TEST_F(SaidaProdutoTeste, EnviaGravaAPecaAplicadaDaOrdem)
{
    SaidaProduto* s = Abre();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Saída de prduto."));
    Prepara(s, "45", "", "123");
    EXPECT_EQ(s->Dcliente[SaidaProduto::DadosOrdem::NomeCliente]->text(), "MARIA");
    EXPECT_EQ(s->Dcliente[SaidaProduto::DadosOrdem::TipoMarca]->text(), "TV-LG");
    EXPECT_EQ(s->Dcliente[SaidaProduto::DadosOrdem::CodOsAut]->text(), QString::number(os123));
    s->Envia();
    EXPECT_EQ(s->TxtBusca[SaidaProduto::Buscas::Quantidade]->text(), "1");
    ASSERT_EQ(Aplicadas("CodOs = 123"), 1);
    auto q = banco.Executa("SELECT CodOs, NomeCliente, CodOsAut, CodPeca, Descricao, Quantidade, ValorCusto, "
                           "ValorVenda, ValorDesconto, ValorTotal, ValorMinimo, Aliquota, Fornecedor, Departamento, "
                           "Armazenado, Modulo, Unidade, ControleEstoque, BaixaEstoque FROM PecasAplicadas "
                           "WHERE CodOs = 123");
    ASSERT_TRUE(q.next());
    const QStringList esperado{"123", "MARIA", QString::number(os123), "45", QStringLiteral("FUSÍVEL"), "1", "6,00",
                               "10,50", "0,00", "10,5", "9,00", "18", "SUL", QStringLiteral("ELÉTRICA"), "A1",
                               "M", "PC", "1", "0"};
    for (int i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(q.value(i).toString(), esperado[i]) << i;
    q.finish(); // the test's own reading must not hold the file
    // No stock changes here.
    EXPECT_TRUE(Coluna(banco.Valor("SELECT rowid FROM Produto WHERE CodPeca = 45").toLongLong(), "QuantidadeEstoque")
                    .isNull());
    // The saved notice names the part; the order boxes empty, but the internal key.
    Gravado* aviso = SeCarregada<Gravado>();
    ASSERT_NE(aviso, nullptr);
    EXPECT_TRUE(aviso->Label2->isVisibleTo(aviso));
    EXPECT_EQ(aviso->Label2->text(), QStringLiteral("FUSÍVEL"));
    EXPECT_TRUE(s->TxtBusca[SaidaProduto::Buscas::OrdemServico]->text().isEmpty());
    EXPECT_TRUE(s->Dcliente[SaidaProduto::DadosOrdem::NomeCliente]->text().isEmpty());
    EXPECT_TRUE(s->Dcliente[SaidaProduto::DadosOrdem::TipoMarca]->text().isEmpty());
    EXPECT_EQ(s->Dcliente[SaidaProduto::DadosOrdem::CodOsAut]->text(), QString::number(os123));
    EXPECT_EQ(s->TxtBusca[SaidaProduto::Buscas::CodigoPeca]->text(), "45");

    // The same part again: a second row; quantity 2 gives 21.
    Prepara(s, "45", "2", "123");
    s->Envia();
    EXPECT_EQ(Aplicadas("CodOs = 123"), 2);
    EXPECT_EQ(banco.Valor("SELECT ValorTotal FROM PecasAplicadas WHERE CodOs = 123 AND Quantidade = '2'").toString(),
              "21");
}

TEST_F(SaidaProdutoTeste, EnvioRecusadoNaoGravaNada)
{
    SaidaProduto* s = Abre();
    struct Caso {
        const char* codigo;
        const char* quantidade;
        const char* os;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"46", "1", "123", "Não foi encontrado!"},               // no product with the code the box shows
        {"", "1", "123", "Não foi encontrado!"},
        {"4", "1", "123", "Não foi encontrado!"},                 // never a code that merely begins alike
        {"45", "1", "", "Digite o numero da ordem de serviço"},
        {"45", "1,2,3", "123", "Houve um erro nada foi executado,tente outra vez."},
    };
    for (const Caso& c : casos) {
        servicos.mensagens.clear();
        s->TxtBusca[SaidaProduto::Buscas::CodigoPeca]->setText(QString::fromUtf8(c.codigo));
        s->TxtBusca[SaidaProduto::Buscas::Quantidade]->setText(QString::fromUtf8(c.quantidade));
        s->TxtBusca[SaidaProduto::Buscas::OrdemServico]->setText(QString::fromUtf8(c.os));
        s->Envia();
        EXPECT_EQ(Textos(), QStringList{QString::fromUtf8(c.mensagem)}) << c.codigo << "/" << c.os;
        EXPECT_EQ(Aplicadas(), 1) << c.codigo;
    }
    // An order number that no order has (the box was not left, so no lookup ran).
    servicos.mensagens.clear();
    s->TxtBusca[SaidaProduto::Buscas::CodigoPeca]->setText("45");
    s->TxtBusca[SaidaProduto::Buscas::OrdemServico]->setText("124");
    s->Envia();
    EXPECT_EQ(Textos(), QStringList{"Ordem serviço não encontrada"});
    EXPECT_EQ(Aplicadas(), 1);

    // Without the workshop's change right: "Acesso Negado", nothing written.
    servicos.mensagens.clear();
    sessao.Concede(Direito::OsTecAl, false);
    Prepara(s, "45", "1", "123");
    s->Envia();
    EXPECT_TRUE(Carregada<Negado>());
    EXPECT_TRUE(Textos().isEmpty());
    EXPECT_EQ(Aplicadas(), 1);
}

TEST_F(SaidaProdutoTeste, ListaDeProdutosPoeOCodigoNaCaixa)
{
    SaidaProduto* s = Abre();
    ASSERT_EQ(s->CProduto->count(), 3); // soft-deleted products too
    const int rele = s->CProduto->findText(QStringLiteral("RELÉ"));
    ASSERT_GE(rele, 0);
    s->CProduto_Click(rele);
    EXPECT_EQ(s->TxtBusca[SaidaProduto::Buscas::CodigoPeca]->text(), "345");
    s->TxtBusca[SaidaProduto::Buscas::OrdemServico]->setText("123");
    s->Envia();
    EXPECT_EQ(banco.Valor("SELECT CodPeca FROM PecasAplicadas WHERE CodOs = 123").toString(), "345");
    // Enter on a code shows its description in the list.
    s->TxtBusca[SaidaProduto::Buscas::CodigoPeca]->setText("45");
    s->TxtBusca_Enter(0);
    EXPECT_EQ(s->CProduto->currentText(), QStringLiteral("FUSÍVEL"));
    s->TxtBusca[SaidaProduto::Buscas::CodigoPeca]->setText("46");
    s->TxtBusca_Enter(0);
    EXPECT_EQ(Textos().last(), "Não foi encontrado!");
    EXPECT_TRUE(s->TxtBusca[SaidaProduto::Buscas::CodigoPeca]->text().isEmpty());
}

TEST_F(SaidaProdutoTeste, OrdemNaoEncontradaLimpaONumero)
{
    SaidaProduto* s = Abre();
    Prepara(s, "45", "", "999");
    ASSERT_EQ(Textos(), QStringList{"Ordem serviço não encontrada"});
    EXPECT_EQ(servicos.mensagens[0].titulo, QStringLiteral("Saída produto"));
    EXPECT_TRUE(s->TxtBusca[SaidaProduto::Buscas::OrdemServico]->text().isEmpty());
}

TEST_F(SaidaProdutoTeste, QuantidadeAcimaDeZero)
{
    SaidaProduto* s = Abre();
    // Pasted past the key filter: refused at once, with the field named.
    for (const QString& colado : {QStringLiteral("-3"), QStringLiteral("abc"), QStringLiteral("12,34,56")}) {
        servicos.mensagens.clear();
        s->TxtBusca[SaidaProduto::Buscas::Quantidade]->clear();
        s->TxtBusca[SaidaProduto::Buscas::Quantidade]->insert(colado);
        QCoreApplication::processEvents();
        EXPECT_TRUE(s->TxtBusca[SaidaProduto::Buscas::Quantidade]->text().isEmpty()) << colado.toStdString();
        ASSERT_EQ(Textos().size(), 1);
        EXPECT_TRUE(Textos()[0].startsWith(QStringLiteral("Quantidade: "))) << Textos()[0].toStdString();
    }
    // Zero or below at the send: named, nothing written.
    for (const char* ruim : {"0", "-3", "0,000"}) {
        Prepara(s, "45", ruim, "123");
        servicos.mensagens.clear();
        s->Envia();
        EXPECT_EQ(Textos(), QStringList{QStringLiteral("Quantidade: o valor tem que ser maior que zero.\nDigitado: \"%1\"")
                                            .arg(ruim)});
        EXPECT_EQ(Aplicadas("CodOs = 123"), 0);
    }
    SaidaProdutoDados dados(banco);
    EXPECT_THROW(dados.EnviaPeca("123", "45", "-1"), ErroEnvioPeca);
    EXPECT_EQ(Aplicadas("CodOs = 123"), 0);
}

TEST_F(SaidaProdutoTeste, SoDigitosEVirgulaNasCaixas)
{
    SaidaProduto* s = Abre();
    for (QLineEdit* t : s->TxtBusca) {
        Digita(t, QStringLiteral("1a,2B.3 %"));
        EXPECT_EQ(t->text(), "1,23") << t->objectName().toStdString();
    }
}

TEST_F(SaidaProdutoTeste, ModosEListagens)
{
    SaidaProduto* s = Abre();
    Prepara(s, "45", "1", "123");
    s->Envia();

    s->OptTipo_Click(SaidaProduto::VerOs);
    EXPECT_EQ(s->Etiqueta[SaidaProduto::Etiquetas::EtiquetaCodigo]->text(), "Numero OS:");
    EXPECT_EQ(s->Botao[SaidaProduto::Botoes::Envia]->text(), "&Mostra");
    EXPECT_FALSE(s->CProduto->isEnabled());
    EXPECT_FALSE(s->TxtBusca[SaidaProduto::Buscas::OrdemServico]->isEnabled());
    s->TxtBusca[SaidaProduto::Buscas::CodigoPeca]->setText("123");
    s->Envia(); // the order's applied parts
    EXPECT_EQ(Linhas(s), QStringList{QStringLiteral("45 FUSÍVEL")});
    EXPECT_TRUE(s->Grade->isVisibleTo(s));
    s->TxtBusca_Enter(0); // the items billed for it
    EXPECT_EQ(Linhas(s), QStringList{"45 FATURADO"});
    EXPECT_EQ(s->Grade->item(0, 0)->text(), "B2");
    EXPECT_EQ(s->Grade->item(0, 3)->text(), "2");

    s->OptTipo_Click(SaidaProduto::Venda);
    EXPECT_EQ(s->Etiqueta[SaidaProduto::Etiquetas::EtiquetaCodigo]->text(), QStringLiteral("Código venda:"));
    s->TxtBusca[SaidaProduto::Buscas::CodigoPeca]->setText("777");
    s->Envia();
    EXPECT_EQ(Linhas(s), QStringList{"345 VENDIDO"});
    s->TxtBusca[SaidaProduto::Buscas::CodigoPeca]->setText("778");
    s->TxtBusca_Enter(0);
    EXPECT_TRUE(Linhas(s).isEmpty());
    EXPECT_FALSE(s->Grade->isVisibleTo(s));

    s->OptTipo_Click(SaidaProduto::Oficina);
    EXPECT_EQ(s->Botao[SaidaProduto::Botoes::Envia]->text(), "&Envia");
    EXPECT_TRUE(s->CProduto->isEnabled());
}

TEST_F(SaidaProdutoTeste, ExcluiSoAPecaListadaPelaChave)
{
    SaidaProduto* s = Abre();
    for (int i = 0; i < 2; ++i) {
        Prepara(s, "45", "1", "123");
        s->Envia();
    }
    s->OptTipo_Click(SaidaProduto::VerOs);
    s->TxtBusca[SaidaProduto::Buscas::CodigoPeca]->setText("123");
    s->Envia();
    ASSERT_EQ(s->Itens().size(), 2);
    EXPECT_FALSE(s->Botao[SaidaProduto::Botoes::Excluir]->isEnabled());
    s->Grade_Click(SegundaLinha);
    EXPECT_TRUE(s->Botao[SaidaProduto::Botoes::Excluir]->isEnabled());
    const qint64 chave = s->Itens()[1].chave;
    // The number typed afterwards does not matter: the listed order does.
    s->TxtBusca[SaidaProduto::Buscas::CodigoPeca]->setText("12");
    servicos.mensagens.clear();
    s->Excluir();
    // The question only: no stock left for the user to put back by hand.
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].texto, QStringLiteral("Confirma exclusão \n\n O.S: 45 - FUSÍVEL"));
    EXPECT_EQ(servicos.mensagens[0].titulo, "Excluir registro");
    EXPECT_EQ(Aplicadas("CodPecAut = ?", {chave}), 0);
    EXPECT_EQ(Aplicadas("CodOs = 123"), 1);
    EXPECT_EQ(Aplicadas("CodOs = 12 AND CodPeca = '345'"), 1); // part 345 of order 12 untouched
    EXPECT_EQ(s->Itens().size(), 1);                              // listed again
    EXPECT_FALSE(s->Botao[SaidaProduto::Botoes::Excluir]->isEnabled());

    // No: nothing removed.
    s->Grade_Click(PrimeiraLinha);
    servicos.respostas = {Resposta::Nao};
    s->Excluir();
    EXPECT_EQ(Aplicadas("CodOs = 123"), 1);

    // Without the right: "Acesso Negado", nothing removed.
    sessao.Concede(Direito::OsTecAl, false);
    s->Grade_Click(PrimeiraLinha);
    s->Excluir();
    EXPECT_TRUE(Carregada<Negado>());
    EXPECT_EQ(Aplicadas("CodOs = 123"), 1);
}

// Order 6 and technical visit 6 are numbered apart; the visit's material
// (CodOs 6, TipoVisita "VisitaTecnico") is neither listed under order 6 nor
// removed from it, even for the same customer.
TEST_F(SaidaProdutoTeste, VerOsNaoMostraNemExcluiMaterialDeVisita)
{
    Insere("OrdemServico", {{"CodOs", 6}, {"NomeCliente", "ANA"}, {"MaoObra", "50,00"}});
    Insere("PecasAplicadas", {{"CodOs", 6}, {"NomeCliente", "ANA"}, {"CodPeca", "345"},
                              {"Descricao", QStringLiteral("RELÉ")}, {"Quantidade", "1"}, {"ValorVenda", "3,00"}});
    Insere("PecasAplicadas", {{"CodOs", 6}, {"NomeCliente", "ANA"}, {"CodPeca", "45"}, {"Descricao", "CABO VISITA"},
                              {"Quantidade", "2"}, {"ValorVenda", "8,00"}, {"TipoVisita", "VisitaTecnico"}});
    SaidaProduto* s = Abre();
    s->OptTipo_Click(SaidaProduto::VerOs);
    s->TxtBusca[SaidaProduto::Buscas::CodigoPeca]->setText("6");
    s->Envia();
    EXPECT_EQ(Linhas(s), QStringList{QStringLiteral("345 RELÉ")});
    s->Grade_Click(PrimeiraLinha);
    s->Excluir();
    EXPECT_EQ(Aplicadas("CodOs = 6 AND ifnull(TipoVisita, '') = ''"), 0);
    EXPECT_EQ(Aplicadas("CodOs = 6 AND TipoVisita = 'VisitaTecnico'"), 1);
    EXPECT_TRUE(Linhas(s).isEmpty());
    // The order's totals count its own parts only: none left.
    EXPECT_EQ(banco.Valor("SELECT ValorPagar FROM OrdemServico WHERE CodOs = 6").toString(), "50,00");
    EXPECT_EQ(banco.Valor("SELECT ValorVenda FROM OrdemServico WHERE CodOs = 6").toString(), "0,00");
}

// A part sent to an order ("Oficina") or taken off it ("Ver O.S" ->
// "Excluir") changes what the order charges: its stored totals follow its
// parts at once, with the bench's rule (parts at price less discount, cost,
// discount, labour + parts).
TEST_F(SaidaProdutoTeste, TotaisDaOrdemSeguemAsPecasEnviadasERemovidas)
{
    const qint64 os602 = Insere("OrdemServico", {{"CodOs", 602}, {"NomeCliente", "CARLA"}, {"MaoObra", "171,50"},
                                                 {"ValorVenda", "90,00"}, {"ValorPecas", "50,00"},
                                                 {"ValorDescontoPeca", "10,00"}, {"ValorPagar", "261,50"}});
    // A part the bench stored, and a visit's material under the same number.
    Insere("PecasAplicadas", {{"CodOs", 602}, {"NomeCliente", "CARLA"}, {"CodPeca", "0000"}, {"Descricao", "TELA"},
                              {"Quantidade", "1"}, {"ValorVenda", "100,00"}, {"ValorDesconto", "10,00"},
                              {"ValorCusto", "50,00"}, {"ValorTotal", "90,00"}});
    Insere("PecasAplicadas", {{"CodOs", 602}, {"NomeCliente", "CARLA"}, {"CodPeca", "345"}, {"Descricao", "VISITA"},
                              {"Quantidade", "1"}, {"ValorVenda", "40,00"}, {"TipoVisita", "VisitaTecnico"}});
    const auto totais = [&] {
        auto q = banco.Executa("SELECT MaoObra, ValorVenda, ValorPecas, ValorDescontoPeca, ValorPagar "
                               "FROM OrdemServico WHERE CodOSAut = ?",
                               {os602});
        EXPECT_TRUE(q.next());
        QStringList r;
        for (int i = 0; i < 5; ++i)
            r << q.value(i).toString();
        return r;
    };

    SaidaProduto* s = Abre();
    Prepara(s, "45", "2", "602"); // 2 x 10,50, cost 6,00
    s->Envia();
    EXPECT_EQ(totais(), (QStringList{"171,50", "111,00", "62,00", "10,00", "282,50"}));
    Prepara(s, "345", "", "602"); // 1 x 3,00
    s->Envia();
    EXPECT_EQ(totais(), (QStringList{"171,50", "114,00", "62,00", "10,00", "285,50"}));

    s->OptTipo_Click(SaidaProduto::VerOs);
    s->TxtBusca[SaidaProduto::Buscas::CodigoPeca]->setText("602");
    s->Envia();
    ASSERT_EQ(Linhas(s), (QStringList{"0000 TELA", QStringLiteral("45 FUSÍVEL"), QStringLiteral("345 RELÉ")}));
    for (const int linha : {PrimeiraLinha, PrimeiraLinha}) { // the screen, then the fuse
        s->Grade_Click(linha);
        servicos.mensagens.clear();
        s->Excluir();
        EXPECT_EQ(servicos.mensagens.size(), 1u);
    }
    EXPECT_EQ(Linhas(s), QStringList{QStringLiteral("345 RELÉ")});
    EXPECT_EQ(totais(), (QStringList{"171,50", "3,00", "0,00", "0,00", "174,50"}));

    // A stored line that cannot be totalled refuses the send: neither the
    // part nor the totals are written.
    Insere("PecasAplicadas", {{"CodOs", 602}, {"NomeCliente", "CARLA"}, {"CodPeca", "0000"}, {"Descricao", "RUIM"},
                              {"Quantidade", "x"}, {"ValorVenda", "1,00"}});
    s->OptTipo_Click(SaidaProduto::Oficina);
    Prepara(s, "45", "1", "602");
    servicos.mensagens.clear();
    s->Envia();
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].texto, QStringLiteral("Houve um erro nada foi executado,tente outra vez."));
    EXPECT_EQ(Aplicadas("CodOs = 602 AND CodPeca = '45'"), 0);
    EXPECT_EQ(totais(), (QStringList{"171,50", "3,00", "0,00", "0,00", "174,50"}));
}

// Keys typed one by one into whatever widget has the keyboard at each.
void NoFoco(const QString& texto)
{
    for (const QChar c : texto) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        platform::Digita(QApplication::focusWidget(), QString(c));
    }
}

void Clica(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

// The row <linha> of the grid clicked with the mouse.
void ClicaLinha(SaidaProduto* s, int linha)
{
    QApplication::processEvents(); // the grid laid out at its new height
    const QRect r = s->Grade->visualRect(s->Grade->model()->index(linha, 2));
    QTest::mouseClick(s->Grade->viewport(), Qt::LeftButton, {}, r.center());
}

// An order's applied parts listed as the user lists them: "Ver O.S", its
// number typed, "&Mostra".
void ListaPelaTela(SaidaProduto* s, const QString& numero)
{
    s->OptTipo[SaidaProduto::VerOs]->click();
    s->TxtBusca[SaidaProduto::Buscas::CodigoPeca]->setFocus();
    s->TxtBusca[SaidaProduto::Buscas::CodigoPeca]->selectAll();
    NoFoco(numero);
    Clica(s->Botao[SaidaProduto::Botoes::Envia]);
}

// A part taken off as the user takes it: the order listed, a row clicked,
// "E&xcluir", Yes.
void ExcluiPelaTela(SaidaProduto* s, const QString& numero, int linha)
{
    ListaPelaTela(s, numero);
    ASSERT_GT(s->Itens().size(), linha);
    ClicaLinha(s, linha);
    ASSERT_TRUE(s->Botao[SaidaProduto::Botoes::Excluir]->isEnabled());
    Clica(s->Botao[SaidaProduto::Botoes::Excluir]);
}

// An order delivered and charged 67,50 at the checkout (its part's stock
// left then) stays as it was charged: neither a send ("Oficina", typed as
// the user types) nor a removal ("Ver O.S", "E&xcluir") writes anything,
// and the user is told why. An order that leaves while the window shows it
// (another desk's checkout) is refused alike.
TEST_F(SaidaProdutoTeste, OrdemQueSaiuNaoMudaNestaJanela)
{
    banco.Altera("UPDATE Produto SET QuantidadeEstoque = '10' WHERE CodPeca = '45'");
    Insere("OrdemServico", {{"CodOs", 700}, {"NomeCliente", "PAULO"}, {"MaoObra", "46,50"}, {"ValorVenda", "21,00"},
                            {"ValorPecas", "12,00"}, {"ValorPagar", "67,50"}, {"ValorPago", "67,50"}, {"Saida", -1}});
    Insere("PecasAplicadas", {{"CodOs", 700}, {"NomeCliente", "PAULO"}, {"CodPeca", "45"},
                              {"Descricao", QStringLiteral("FUSÍVEL")}, {"Quantidade", "2"}, {"ValorVenda", "10,50"},
                              {"ValorCusto", "6,00"}, {"ValorTotal", "21"}, {"BaixaEstoque", -1},
                              {"ControleEstoque", -1}});
    const auto estado = [&](int os) {
        return QStringList{banco.Valor("SELECT ValorPagar FROM OrdemServico WHERE CodOs = ?", {os}).toString(),
                           banco.Valor("SELECT ValorVenda FROM OrdemServico WHERE CodOs = ?", {os}).toString(),
                           QString::number(Aplicadas("CodOs = ?", {os})),
                           banco.Valor("SELECT QuantidadeEstoque FROM Produto WHERE CodPeca = '45'").toString()};
    };
    const QStringList antes{"67,50", "21,00", "1", "10"};
    ASSERT_EQ(estado(700), antes);

    SaidaProduto* s = Abre();
    QApplication::setActiveWindow(s);
    s->TxtBusca[SaidaProduto::Buscas::CodigoPeca]->setFocus();
    // Code, quantity and order, each with Enter: the order is looked up
    // and "&Envia" has the keyboard; Space presses it.
    NoFoco("45\n3\n700\n");
    ASSERT_EQ(QApplication::focusWidget(), s->Botao[SaidaProduto::Botoes::Envia]);
    EXPECT_EQ(s->Dcliente[SaidaProduto::DadosOrdem::NomeCliente]->text(), "PAULO");
    servicos.mensagens.clear();
    NoFoco(" ");
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].texto, SaidaProdutoDados::TextoOrdemSaiu("700"));
    EXPECT_EQ(servicos.mensagens[0].texto,
              QStringLiteral("A ordem de serviço 700 já saiu da loja:\nas suas peças não podem mais ser alteradas."));
    EXPECT_EQ(servicos.mensagens[0].titulo, QStringLiteral("Saída produto"));
    EXPECT_EQ(estado(700), antes);
    EXPECT_EQ(SeCarregada<Gravado>(), nullptr);

    servicos.mensagens.clear();
    ExcluiPelaTela(s, "700", PrimeiraLinha);
    ASSERT_EQ(servicos.mensagens.size(), 2u); // the question, then the refusal
    EXPECT_EQ(servicos.mensagens[1].texto, SaidaProdutoDados::TextoOrdemSaiu("700"));
    EXPECT_EQ(servicos.mensagens[1].titulo, QStringLiteral("Excluir registro"));
    EXPECT_EQ(estado(700), antes);

    // Order 123 is on the screen while the checkout of another desk
    // delivers it: the removal and the send shown before are refused.
    SaidaProdutoDados outra(banco);
    outra.EnviaPeca("123", "345", "1");
    ListaPelaTela(s, "123");
    ClicaLinha(s, PrimeiraLinha);
    banco.Altera("UPDATE OrdemServico SET Saida = -1 WHERE CodOs = 123");
    servicos.mensagens.clear();
    Clica(s->Botao[SaidaProduto::Botoes::Excluir]);
    ASSERT_EQ(servicos.mensagens.size(), 2u);
    EXPECT_EQ(servicos.mensagens[1].texto, SaidaProdutoDados::TextoOrdemSaiu("123"));
    EXPECT_EQ(Aplicadas("CodOs = 123"), 1);

    banco.Altera("UPDATE OrdemServico SET Saida = 0 WHERE CodOs = 123");
    s->OptTipo[SaidaProduto::Oficina]->click();
    for (QLineEdit* caixa : s->TxtBusca)
        caixa->clear();
    s->TxtBusca[SaidaProduto::Buscas::CodigoPeca]->setFocus();
    NoFoco("45\n1\n123\n");
    EXPECT_EQ(s->Dcliente[SaidaProduto::DadosOrdem::NomeCliente]->text(), "MARIA");
    banco.Altera("UPDATE OrdemServico SET Saida = -1 WHERE CodOs = 123");
    servicos.mensagens.clear();
    NoFoco(" ");
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].texto, SaidaProdutoDados::TextoOrdemSaiu("123"));
    EXPECT_EQ(Aplicadas("CodOs = 123"), 1);
}

// Taking a part off an order still in the shop: a part whose stock left
// when the order was saved as repaired goes back to its product's stock in
// the same transaction; a part whose stock never left moves none (no unit
// appears that never existed), and no message asks the user to do it by hand.
TEST_F(SaidaProdutoTeste, PecaTiradaDevolveSoOEstoqueQueSaiu)
{
    banco.Altera("UPDATE Produto SET QuantidadeEstoque = '8' WHERE CodPeca = '45'");
    banco.Altera("UPDATE Produto SET QuantidadeEstoque = '5' WHERE CodPeca = '345'");
    Insere("OrdemServico", {{"CodOs", 701}, {"NomeCliente", "RUTE"}, {"MaoObra", "40,00"}, {"CONSERTADO", -1}});
    Insere("PecasAplicadas", {{"CodOs", 701}, {"NomeCliente", "RUTE"}, {"CodPeca", "45"},
                              {"Descricao", QStringLiteral("FUSÍVEL")}, {"Quantidade", "2"}, {"ValorVenda", "10,50"},
                              {"ValorTotal", "21"}, {"BaixaEstoque", -1}, {"ControleEstoque", -1}});
    Insere("PecasAplicadas", {{"CodOs", 701}, {"NomeCliente", "RUTE"}, {"CodPeca", "345"},
                              {"Descricao", QStringLiteral("RELÉ")}, {"Quantidade", "1,5"}, {"ValorVenda", "3,00"},
                              {"ValorTotal", "4,5"}, {"ControleEstoque", 1}});
    Insere("PecasAplicadas", {{"CodOs", 701}, {"NomeCliente", "RUTE"}, {"CodPeca", "0000"}, {"Descricao", "TELA"},
                              {"Quantidade", "1"}, {"ValorVenda", "90,00"}, {"ValorTotal", "90"},
                              {"BaixaEstoque", -1}});
    const auto estoque = [&](const char* codigo) {
        return banco.Valor("SELECT QuantidadeEstoque FROM Produto WHERE CodPeca = ?", {QString::fromLatin1(codigo)})
            .toString();
    };
    SaidaProduto* s = Abre();
    QApplication::setActiveWindow(s);
    servicos.mensagens.clear();
    for (int i = 0; i < 3; ++i)
        ExcluiPelaTela(s, "701", PrimeiraLinha);
    EXPECT_EQ(Aplicadas("CodOs = 701"), 0);
    EXPECT_EQ(estoque("45"), "10"); // 8 + the 2 that had left
    EXPECT_EQ(estoque("345"), "5"); // never left: unchanged
    ASSERT_EQ(servicos.mensagens.size(), 3u);
    for (const auto& m : servicos.mensagens)
        EXPECT_EQ(m.titulo, QStringLiteral("Excluir registro"));
    EXPECT_EQ(banco.Valor("SELECT ValorPagar FROM OrdemServico WHERE CodOs = 701").toString(), "40,00");

    // A stock that is no number stops the removal: nothing is written.
    Insere("PecasAplicadas", {{"CodOs", 701}, {"NomeCliente", "RUTE"}, {"CodPeca", "45"}, {"Descricao", "F2"},
                              {"Quantidade", "1"}, {"BaixaEstoque", -1}});
    banco.Altera("UPDATE Produto SET QuantidadeEstoque = 'dez' WHERE CodPeca = '45'");
    servicos.mensagens.clear();
    ExcluiPelaTela(s, "701", PrimeiraLinha);
    EXPECT_EQ(Aplicadas("CodOs = 701"), 1);
    EXPECT_EQ(estoque("45"), "dez");
    ASSERT_EQ(servicos.mensagens.size(), 2u);
    EXPECT_EQ(servicos.mensagens[1].icone, Icone::Critico);
}

TEST_F(SaidaProdutoTeste, ItensFaturadosOuDeVendaNaoSeExcluem)
{
    SaidaProduto* s = Abre();
    s->OptTipo_Click(SaidaProduto::VerOs);
    s->TxtBusca[SaidaProduto::Buscas::CodigoPeca]->setText("12");
    s->Envia();
    s->TxtBusca[SaidaProduto::Buscas::CodigoPeca]->setText("123");
    s->TxtBusca_Enter(0); // billed items of order 123
    ASSERT_EQ(s->Itens().size(), 1);
    s->Grade_Click(PrimeiraLinha);
    EXPECT_FALSE(s->Botao[SaidaProduto::Botoes::Excluir]->isEnabled());
    s->Excluir();
    EXPECT_EQ(Aplicadas(), 1);
    EXPECT_TRUE(Textos().isEmpty());
}

} // namespace

} // namespace products
