// The bulk price change: the arithmetic on a table of cases, each filter on
// its own column, untouched products outside the filter, the whole change in
// one transaction, and the window's right, confirmation and messages.

#include "BancoProdutos.h"
#include "nucleo/Dialeto.h"

#include "products/AlteraPreco.h"
#include "products/AlteraPrecoDados.h"
#include "shell/Avisos.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include "products/EspacoNomes.h"

namespace products {

namespace {

// Checks the bulk price change on three levels: the static arithmetic and parsing, the statements
// run against seeded products, and the window that asks, runs and reports. SetUp writes seven
// products with texts that are easy to confuse: LG is a manufacturer, part of a description and a
// category. One product is soft-deleted, one has no price and one has a price outside the number
// format. Most database and window tests compare a snapshot of the sale prices taken before a run
// with the prices after it, so a write to a wrong row shows up too.
struct AlteraPrecoTeste : BancoProdutos {
    QHash<QString, qint64> p; // name -> rowid

    void SetUp() override
    {
        BancoProdutos::SetUp();
        p["monitor"] = Novo(1, "LG MONITOR", "SAMSUNG", "VIDEO", "100,00");
        p["cabo"] = Novo(2, "CABO", "LG", "ÁUDIO", "10,00");
        p["hdmi"] = Novo(3, "CABO HDMI", "lg eletronics", "VIDEO", "20,00");
        p["sony"] = Novo(4, "CABO", "SONY", "LG", "30,00");
        p["excluido"] = Novo(5, "CABO", "LG", "ÁUDIO", "40,00", -1);
        p["tv"] = Novo(6, "TV", "LG", nullptr, nullptr);
        p["antigo"] = Novo(7, "RELÉ", "OMRON", "AUTOMAÇÃO", "1234,5");
    }

    // A null categoria or venda leaves its column out of the insert, which is not the same as
    // storing an empty text. An excluido of -1 makes the product soft-deleted.
    qint64 Novo(qint64 codigo, const char* descricao, const char* fabricante, const char* categoria,
                const char* venda, int excluido = 0)
    {
        QHash<QString, QVariant> v{{"Excluidos", excluido}, {"Fabricante", QString::fromUtf8(fabricante)}};
        if (categoria)
            v.insert("Categoria", QString::fromUtf8(categoria));
        if (venda)
            v.insert("PrecoVenda", QString::fromUtf8(venda));
        return InsereProduto(codigo, QString::fromUtf8(descricao), v);
    }

    QString Venda(const char* nome) { return Coluna(p[nome], "PrecoVenda").toString(); }

    // The sale price of each seeded product by name. A null price reads as an empty text here, so
    // tv goes from "" to "0,00" when a run rewrites it.
    QHash<QString, QString> Vendas()
    {
        QHash<QString, QString> r;
        for (auto it = p.cbegin(); it != p.cend(); ++it)
            r.insert(it.key(), Coluna(it.value(), "PrecoVenda").toString());
        return r;
    }

    AlteraPreco* Abre()
    {
        AlteraPreco* a = Janela<AlteraPreco>(sessao);
        Janelas::Mostra(a);
        return a;
    }
};

// Amounts and percentages both come in hundredths: 1000 is 10,00 or 10,00 %. In the 0,10 case the
// price is 10 hundredths, -25 % takes off 2,5, and 7,5 rounds to 8, giving 0,08. NovoPreco itself
// applies no limits: -150 % yields a price here, although RecusaValor accepts nothing at or below
// -100 %.
TEST(AlteraPrecoDados, NovoPrecoPorPercentualEPorValor)
{
    const struct {
        QVariant atual;
        bool percentual;
        qint64 valor; // hundredths
        const char* novo;
    } casos[] = {
        {"19,99", true, 1000, "21,99"},     // 19,99 + 1,999 = 21,989
        {"100,00", true, -1000, "90,00"},
        {"10,00", false, 500, "15,00"},
        {"10,00", false, -250, "7,50"},
        {"1.234,50", true, 1000, "1.357,95"},
        {"0,10", true, -2500, "0,08"},     // 0,075: half away from zero
        {"0,01", true, -15000, "-0,01"},   // -0,005: half away from zero
        {"0,03", true, 3333, "0,04"},      // 0,039999
        {"", false, 500, "5,00"},          // an empty price counts as 0,00
        {QVariant(), true, 1000, "0,00"},  // so does a null one
        {"10,005", false, 0, "10,01"},     // the stored value read in two decimals
        {"1234,5", false, 0, "1.234,50"},  // rewritten in the number format
    };
    for (const auto& c : casos) {
        const auto novo = AlteraPrecoDados::NovoPreco(c.atual, c.percentual, c.valor);
        ASSERT_TRUE(novo.has_value()) << c.atual.toString().toStdString();
        EXPECT_EQ(FormataDinheiro(*novo), QString::fromUtf8(c.novo)) << c.atual.toString().toStdString();
    }
    EXPECT_FALSE(AlteraPrecoDados::NovoPreco(QStringLiteral("abc"), false, 100));
}

// The typed value becomes hundredths, so 1.000,5 is 100050. An empty box gives nullopt, whereas an
// empty stored price counts as 0,00 in NovoPreco. A percent sign makes the text unreadable too.
TEST(AlteraPrecoDados, ValorDigitado)
{
    const struct {
        const char* texto;
        std::optional<qint64> valor;
    } casos[] = {{"10", 1000},      {"-2,50", -250},          {"0,00", 0},
                 {"1.000,5", 100050}, {"", std::nullopt},      {"abc", std::nullopt},
                 {"1,2,3", std::nullopt}, {"10%", std::nullopt}};
    for (const auto& c : casos)
        EXPECT_EQ(AlteraPrecoDados::LeValor(QString::fromUtf8(c.texto)), c.valor) << c.texto;
}

TEST_F(AlteraPrecoTeste, CadaFiltroSoNaSuaColuna)
{
    AlteraPrecoDados dados(banco);
    const struct {
        const char* d;
        const char* f;
        const char* c;
        int encontrados;
    } casos[] = {
        {"Todos", "Todos", "Todos", 7}, // every product, soft-deleted ones too
        {"Todos", "LG", "Todos", 3},    // cabo, hdmi, tv: not "LG MONITOR", not the category "LG", not deleted
        {"CABO", "LG", "Todos", 2},     // cabo, hdmi
        {"Todos", "Todos", "video", 2}, // monitor, hdmi
        {"cabo", "Todos", "Todos", 3},  // begins with: cabo, hdmi, sony
        {"ABO", "Todos", "Todos", 0},
        {"todos", "Todos", "Todos", 0}, // another letter case is text to match
        {"", "", "", 6},                // empty texts select every product not deleted
    };
    for (const auto& c : casos) {
        const FiltrosPreco f{QString::fromUtf8(c.d), QString::fromUtf8(c.f), QString::fromUtf8(c.c)};
        EXPECT_EQ(dados.Previa(f, CampoPreco::Venda).encontrados, c.encontrados) << c.d << "/" << c.f << "/" << c.c;
    }
}

TEST_F(AlteraPrecoTeste, SoOsFiltradosMudam)
{
    AlteraPrecoDados dados(banco);
    const auto antes = Vendas();
    // The result counts changed rows. tv had no price and 10 % of zero is still zero, but its
    // stored text becomes 0,00, so it is the third.
    EXPECT_EQ(dados.ReajustaPrecos({"Todos", "LG", "Todos"}, CampoPreco::Venda, true, 1000), 3);
    auto esperado = antes;
    esperado["cabo"] = "11,00";
    esperado["hdmi"] = "22,00";
    esperado["tv"] = "0,00";
    EXPECT_EQ(Vendas(), esperado);
    // Another field is another column; the others stay.
    EXPECT_EQ(dados.ReajustaPrecos({"Todos", "Todos", "VIDEO"}, CampoPreco::Minimo, false, 500), 2);
    EXPECT_EQ(Coluna(p["monitor"], "PrecoMinimo").toString(), "5,00");
    EXPECT_EQ(Coluna(p["hdmi"], "PrecoMinimo").toString(), "5,00");
    EXPECT_TRUE(Coluna(p["cabo"], "PrecoMinimo").isNull());
    EXPECT_EQ(Vendas(), esperado);
    // None of the seven had a cost yet, so adding 1,00 to zero changes them all, the soft-deleted
    // one included.
    EXPECT_EQ(dados.ReajustaPrecos({"Todos", "Todos", "Todos"}, CampoPreco::Custo, false, 100), 7);
    EXPECT_EQ(Coluna(p["excluido"], "PrecoCusto").toString(), "1,00");
}

TEST_F(AlteraPrecoTeste, UmPrecoIlegivelFicaENaoConta)
{
    banco.Altera("UPDATE Produto SET PrecoVenda = 'abc' WHERE rowid = ?", {p["cabo"]});
    AlteraPrecoDados dados(banco);
    // cabo, hdmi and sony match, but alteraveis leaves out cabo, whose price is no number. The run
    // passes over that row and goes on instead of failing, so its count agrees with the preview.
    const auto previa = dados.Previa({"CABO", "Todos", "Todos"}, CampoPreco::Venda);
    EXPECT_EQ(previa.encontrados, 3);
    EXPECT_EQ(previa.alteraveis, 2);
    EXPECT_EQ(dados.ReajustaPrecos({"CABO", "Todos", "Todos"}, CampoPreco::Venda, false, 100), 2);
    EXPECT_EQ(Venda("cabo"), "abc");
    EXPECT_EQ(Venda("hdmi"), "21,00");
}

TEST_F(AlteraPrecoTeste, UmaFalhaNoMeioNaoMudaNada)
{
    // The fourth product by code refuses its update: the three before it
    // must not keep theirs.
    for (const QString& s : DialetoDaConexao(banco).GatilhoRecusa(QStringLiteral("falha"), QStringLiteral("BEFORE"), QStringLiteral("UPDATE OF PrecoVenda"), QStringLiteral("Produto"),
                                                                QStringLiteral("old.rowid = %1").arg(p["sony"]), QStringLiteral("recusado")))
        banco.ExecutaProprio(s);
    const auto antes = Vendas();
    AlteraPrecoDados dados(banco);
    // 10 % more takes sony from 30,00 to 33,00, so its row has to be written and the trigger
    // fires. Equal snapshots afterwards show that the earlier updates were rolled back.
    EXPECT_THROW(dados.ReajustaPrecos({"Todos", "Todos", "Todos"}, CampoPreco::Venda, true, 1000), ErroBanco);
    EXPECT_EQ(Vendas(), antes);
}

// On the percentage side, -9999 (-99,99 %) and 100000 (1.000 %) are the last values accepted,
// -10000 and 100001 the first refused. The letter in recusa picks the expected text: p for the
// percentage message, g for the amount message, empty for an accepted value.
TEST_F(AlteraPrecoTeste, LimitesDoReajuste)
{
    AlteraPrecoDados dados(banco);
    const QString percentual = "O percentual deve ser maior que -100% e no máximo 1.000%.";
    const struct {
        bool percentual;
        qint64 valor; // hundredths
        const char* recusa;
    } casos[] = {
        {true, -10000, "p"},          {true, -25000, "p"}, {true, 9999999999999900, "p"},
        {true, 100001, "p"},          {true, -9999, ""},   {true, 100000, ""},
        {true, 0, ""},                {false, -500, ""},   {false, 100000000000000000, "g"},
    };
    for (const auto& c : casos) {
        const auto r = AlteraPrecoDados::RecusaValor(c.percentual, c.valor);
        const QString esperado = QString::fromLatin1(c.recusa) == "p" ? percentual
                                 : QString::fromLatin1(c.recusa) == "g" ? TextoValorGrande()
                                                                        : QString();
        EXPECT_EQ(r.value_or(QString()), esperado) << c.percentual << " " << c.valor;
    }

    // Refused values and results change nothing.
    const auto antes = Vendas();
    // ReajustaPrecos applies the limits itself, so a caller that skips RecusaValor is refused as
    // well.
    EXPECT_THROW(dados.ReajustaPrecos({"Todos", "Todos", "Todos"}, CampoPreco::Venda, true, -25000), ReajusteRecusado);
    EXPECT_THROW(dados.ReajustaPrecos({"Todos", "Todos", "Todos"}, CampoPreco::Venda, true, 9999999999999900),
                 ReajusteRecusado);
    // -15,00 would make the cable (10,00) negative: the whole run is refused.
    EXPECT_THROW(dados.ReajustaPrecos({"CABO", "Todos", "Todos"}, CampoPreco::Venda, false, -1500), ReajusteRecusado);
    // A price near the largest amount cannot grow past it.
    banco.Altera("UPDATE Produto SET PrecoVenda = ? WHERE rowid = ?",
                 {FormataDinheiro(MaiorValor / 2), p["sony"]});
    auto comSony = antes;
    comSony["sony"] = FormataDinheiro(MaiorValor / 2);
    try {
        // 1.000 % is an accepted percentage, so this refusal comes from a result: half of
        // MaiorValor would grow to eleven times itself. The other products would have fitted, yet
        // they keep their prices too.
        dados.ReajustaPrecos({"Todos", "Todos", "Todos"}, CampoPreco::Venda, true, 100000);
        ADD_FAILURE() << "sem recusa";
    } catch (const ReajusteRecusado& e) {
        EXPECT_EQ(e.Texto(), TextoValorGrande());
    }
    EXPECT_EQ(Vendas(), comSony);

    // 0 % changes nothing and counts nothing; -99,99 % keeps prices >= 0.
    EXPECT_EQ(dados.ReajustaPrecos({"CABO", "Todos", "Todos"}, CampoPreco::Venda, true, 0), 0);
    // 10,00 less 99,99 % is 0,001, which rounds to 0,00. This is why the percentage may come close
    // to -100 % without making a price negative.
    EXPECT_EQ(dados.ReajustaPrecos({"CABO", "Todos", "Todos"}, CampoPreco::Venda, true, -9999), 3);
    EXPECT_EQ(Venda("cabo"), "0,00");
    EXPECT_EQ(Venda("hdmi"), "0,00");
}

// A percentage out of range gives one message and leaves the window open for another try. No
// question is asked before the refusal, since the message list must hold that single text.
TEST_F(AlteraPrecoTeste, JanelaRecusaPercentualForaDosLimites)
{
    const auto antes = Vendas();
    AlteraPreco* a = Abre();
    a->OptValor[AlteraPreco::Valores::Percentual]->setChecked(true);
    for (const char* valor : {"-250", "-100", "99999999999999"}) {
        servicos.mensagens.clear();
        a->TxtValor->setText(valor);
        a->Reajuste();
        ASSERT_EQ(Textos(), QStringList{"O percentual deve ser maior que -100% e no máximo 1.000%."}) << valor;
        EXPECT_EQ(servicos.mensagens[0].icone, Icone::Exclamacao);
        EXPECT_EQ(Vendas(), antes);
        EXPECT_TRUE(Carregada<AlteraPreco>());
    }
    // 0 %: nothing changed, and the count says so.
    servicos.mensagens.clear();
    a->TxtValor->setText("0");
    a->Reajuste();
    EXPECT_EQ(Textos().last(), "Registros alterados 2"); // the two prices not yet in the number format
    servicos.mensagens.clear();
    // A finished run closes the window, so the second run needs a new one. The first run already
    // rewrote both texts, which leaves nothing to count.
    a = Abre();
    a->OptValor[AlteraPreco::Valores::Percentual]->setChecked(true);
    a->TxtValor->setText("0");
    a->Reajuste();
    EXPECT_EQ(Textos().last(), "Registros alterados 0");
}

TEST_F(AlteraPrecoTeste, ListasDosFiltros)
{
    AlteraPrecoDados dados(banco);
    const ListasFiltroPreco l = dados.CarregaFiltros();
    EXPECT_EQ(l.descricoes, (QStringList{"Todos", "CABO", "CABO", "CABO", "CABO HDMI", "LG MONITOR", "RELÉ", "TV"}));
    EXPECT_EQ(l.fabricantes,
              (QStringList{"Todos", "LG", "LG", "LG", "lg eletronics", "OMRON", "SAMSUNG", "SONY"}));
    EXPECT_EQ(l.categorias, (QStringList{"Todos", "ÁUDIO", "ÁUDIO", "AUTOMAÇÃO", "LG", "VIDEO", "VIDEO"}));
}

// Reajuste checks the right first, then the value, then asks, and writes only after a Yes. The
// same window is taken through these stages in turn, so each stop before the Yes must leave both
// the prices and the window as they were.
TEST_F(AlteraPrecoTeste, JanelaPedeDireitoEConfirmacao)
{
    const auto antes = Vendas();
    AlteraPreco* a = Abre();
    EXPECT_EQ(a->windowTitle(), QStringLiteral("Reajuste de preço"));
    EXPECT_TRUE(a->OptAjuste[AlteraPreco::Ajustes::Venda]->isChecked());
    EXPECT_TRUE(a->OptValor[AlteraPreco::Valores::Quantia]->isChecked());
    EXPECT_EQ(a->TxtValor->text(), "0,00");
    for (QComboBox* c : a->CSeleciona)
        EXPECT_EQ(c->currentText(), "Todos");
    a->OptValor[AlteraPreco::Valores::Percentual]->setChecked(true);
    a->TxtValor->setText("10");
    a->CSeleciona[AlteraPreco::Selecoes::Fabricante]->setEditText("LG");

    // Without the right to change products: "Acesso Negado", nothing asked.
    sessao.Concede(Direito::ProdutoAl, false);
    a->Reajuste();
    EXPECT_TRUE(Carregada<Negado>());
    EXPECT_TRUE(servicos.mensagens.empty());
    EXPECT_EQ(Vendas(), antes);

    // A value that is not a number: refused before anything.
    sessao.Concede(Direito::ProdutoAl);
    a->TxtValor->setText("dez");
    a->Reajuste();
    ASSERT_EQ(Textos(), QStringList{"Tipo de dado incorreto."});
    EXPECT_EQ(Vendas(), antes);
    EXPECT_TRUE(Carregada<AlteraPreco>());

    // The question says how many products change; No changes nothing.
    a->TxtValor->setText("10");
    servicos.mensagens.clear();
    servicos.respostas = {Resposta::Nao};
    a->Reajuste();
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].texto, "Serão alterados os preços de 3 produtos. Deseja continuar ?");
    EXPECT_EQ(servicos.mensagens[0].botoes, platform::Botoes::SimNao);
    EXPECT_EQ(servicos.mensagens[0].titulo, QStringLiteral("Reajuste de preço"));
    EXPECT_EQ(Vendas(), antes);
    Apaga();
    EXPECT_TRUE(Carregada<AlteraPreco>());

    // Yes: the change, the count, and the window closes.
    servicos.mensagens.clear();
    servicos.respostas = {Resposta::Sim};
    a->Reajuste();
    EXPECT_EQ(Textos().last(), "Registros alterados 3");
    EXPECT_EQ(servicos.mensagens.back().icone, Icone::Informacao);
    EXPECT_EQ(Venda("cabo"), "11,00");
    EXPECT_EQ(Venda("monitor"), "100,00");
    Apaga();
    EXPECT_FALSE(Carregada<AlteraPreco>());
}

// With nothing found the window skips the question, reports zero and closes, unlike a refused
// value, which leaves it open.
TEST_F(AlteraPrecoTeste, NenhumProdutoEncontrado)
{
    AlteraPreco* a = Abre();
    a->CSeleciona[AlteraPreco::Selecoes::Descricao]->setEditText("XYZ");
    a->Reajuste();
    EXPECT_EQ(Textos(), (QStringList{"Nenhum produto encontrado", "Registros alterados 0"}));
    EXPECT_EQ(servicos.mensagens[0].icone, Icone::Exclamacao);
    Apaga();
    EXPECT_FALSE(Carregada<AlteraPreco>());
}

TEST_F(AlteraPrecoTeste, ValoresPadraoReescrevemTodosNoFormatoDeNumero)
{
    AlteraPreco* a = Abre();
    a->Reajuste(); // the question is answered Yes
    EXPECT_EQ(Textos().first(), "Serão alterados os preços de 7 produtos. Deseja continuar ?");
    // Only the two prices not yet in the number format changed.
    EXPECT_EQ(Textos().last(), "Registros alterados 2");
    EXPECT_EQ(Venda("antigo"), "1.234,50");
    EXPECT_EQ(Venda("excluido"), "40,00");
    EXPECT_EQ(Venda("tv"), "0,00");
}

} // namespace

} // namespace products
