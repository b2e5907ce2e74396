// The order search: each key on orders and visits (apostrophes, wildcards
// typed as text, soft-deleted rows), and the routing of a pick by the
// command that opened the search.

#include "delivery/ComandosEntrega.h"
#include "delivery/PesquisaOs.h"
#include "delivery/PesquisaOsDados.h"
#include "delivery/RotaOs.h"
#include "delivery/tests/BancoSaida.h"
#include "platform/testes/AreaTeste.h"
#include "schema/AtualizaBanco.h"
#include "shell/Acoes.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include "delivery/EspacoNomes.h"

namespace delivery {

using namespace PesquisaOsDados;

class PesquisaOsTeste : public BancoSaida {
protected:
    void SetUp() override
    {
        BancoSaida::SetUp();
        Ordem(1234, QStringLiteral("D'ÁVILA"), {},
              {{"Telefone", "1133334444"}, {"Marca", "Sony"}, {"Modelo", "KDL-40"}, {"Revendedor", "LOJA 10%"},
               {"CodCliente", "0000077"}});
        Ordem(5123, QStringLiteral("ANA"), {}, {{"Telefone", "1199998888"}, {"Marca", "SONY"}, {"Modelo", "X_1"},
               {"Revendedor", QStringLiteral("Peças Lima")}});
        Ordem(9999, QStringLiteral("D'ÁVILA APAGADA"), {}, {{"Excluidos", -1}, {"Marca", "Sony"}});
        Insere("VisitaTecnico", {{"CodManu", 123}, {"NomeCliente", "D'ÁVILA"}, {"CodCliente", "0000077"},
                                 {"Excluidos", 0}});
        Insere("VisitaTecnico", {{"CodManu", 124}, {"NomeCliente", "D'ÁVILA"}, {"Excluidos", -1}});
        AtualizaBanco(banco); // the folded names of the rows written here
    }
    QStringList Busca(int chave, const QString& texto, bool visita = false)
    {
        const auto c = Monta(DialetoDaConexao(banco), chave, texto, visita);
        if (!c)
            return {QStringLiteral("-")};
        ModeloPaginado m;
        m.UmPlanoPorBusca(c->umPlano);
        m.ConsultaOrdenada(&banco, c->tabela, c->colunas, c->condicao, c->valores, c->ordem, c->origem, c->indice);
        m.LeTudo();
        QStringList r;
        const Layout l = LayoutDaChave(chave, visita);
        for (int i = 0; i < m.rowCount(); ++i)
            r << m.Texto(i, l.numero);
        return r;
    }
};

TEST_F(PesquisaOsTeste, ChavesDasOrdens)
{
    struct Caso {
        int chave;
        QString texto;
        QStringList achados;
    };
    const Caso casos[] = {
        {Os, "23", {"1234", "5123"}},
        {Os, "%", {}},
        {Nome, QStringLiteral("d'á"), {"1234"}},
        {Nome, "'", {}},
        {Tel, "3333", {"1234"}},
        {Marca, "son", {"1234", "5123"}},
        {Modelo, "X_", {"5123"}},
        {Modelo, "X%", {}},
        {Revendedor, "loja 10%", {"1234"}},
        {Revendedor, QStringLiteral("PEÇ"), {"5123"}},
        {Revendedor, QStringLiteral("Ç"), {}},
        {CodCliente, "77", {"1234"}},
        {Tipo, "tv", {"1234", "5123"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Busca(c.chave, c.texto), c.achados) << c.chave << " " << c.texto.toStdString();
}

// A name typed without its accents finds the orders of the accented name,
// and one typed with them the name stored without.
TEST_F(PesquisaOsTeste, NomeSemAcentoAchaOAcentuado)
{
    Ordem(777, QStringLiteral("JOÃO SILVA"));
    Ordem(778, QStringLiteral("JOAO SOUZA"));
    AtualizaBanco(banco);
    EXPECT_EQ(Busca(Nome, QStringLiteral("joao")), QStringList({"777", "778"}));
    EXPECT_EQ(Busca(Nome, QStringLiteral("João S")), QStringList({"777", "778"}));
    EXPECT_EQ(Busca(Nome, QStringLiteral("joao si")), QStringList({"777"}));
}

// Three characters or more of a number or a customer code are looked up in
// the trigram index: still anywhere in the value, in number order, deleted
// orders left out, rows written after the index was made found too.
TEST_F(PesquisaOsTeste, NumeroECodigoDoClientePeloIndiceDeTrigramas)
{
    Ordem(41230, QStringLiteral("BRUNO"), {}, {{"CodCliente", "Cli-077a"}});
    Ordem(21299, QStringLiteral("CAIO"), {}, {{"CodCliente", "CLI-99"}});
    struct Caso {
        int chave;
        QString texto;
        QStringList achados;
    };
    const Caso casos[] = {
        {Os, "123", {"1234", "5123", "41230"}},
        {Os, "999", {}},
        {Os, "12%", {}},
        {Os, "1299", {"21299"}},
        {CodCliente, "0077", {"1234"}},
        {CodCliente, "077", {"1234", "41230"}},
        {CodCliente, "cli-", {"41230", "21299"}},
        {CodCliente, "77A", {"41230"}},
        {CodCliente, "i_9", {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Busca(c.chave, c.texto), c.achados) << c.chave << " " << c.texto.toStdString();
    banco.Altera(QStringLiteral("UPDATE OrdemServico SET Excluidos = -1 WHERE CodOs = 41230"));
    EXPECT_EQ(Busca(Os, "123"), QStringList({"1234", "5123"}));
    EXPECT_EQ(Busca(CodCliente, "077"), QStringList({"1234"}));
}

// One plan serves every text only where the search's statement is the same
// whatever the text: three characters or more in a trigram index, a range
// of the folded name; a shorter text tests every row.
TEST_F(PesquisaOsTeste, UmPlanoSoOndeATextoNaoMudaOPlano)
{
    const struct {
        int chave;
        const char* texto;
        bool visita;
        bool umPlano;
    } casos[] = {
        {Os, "123", false, true},      {Os, "12", false, false},   {CodCliente, "077", false, true},
        {CodCliente, "07", false, false}, {Nome, "an", false, true}, {Tel, "3333", false, true},
        {Tel, "33", false, false},     {Marca, "son", false, false}, {Nome, "an", true, true},
        {Os, "123", true, false},
    };
    for (const auto& c : casos) {
        const auto consulta = Monta(DialetoDaConexao(banco), c.chave, QString::fromLatin1(c.texto), c.visita);
        ASSERT_TRUE(consulta.has_value());
        EXPECT_EQ(consulta->umPlano, c.umPlano) << c.chave << " " << c.texto << " " << c.visita;
    }
}

TEST_F(PesquisaOsTeste, ChavesDasVisitas)
{
    EXPECT_EQ(Busca(Os, "12", true), QStringList({"123"}));
    EXPECT_EQ(Busca(Nome, QStringLiteral("D'Á"), true), QStringList({"123"}));
    EXPECT_EQ(Busca(CodCliente, "0000", true), QStringList({"123"}));
    EXPECT_EQ(Busca(Marca, "S", true), QStringList({"-"}));
    EXPECT_EQ(Busca(Revendedor, "L", true), QStringList({"-"}));
}

// Visits by the start of the name (by its folded copy, whatever the letter
// case, accented letters too; a row another program wrote or renamed without the copy
// found as it now reads) and of the customer code (digits by the code's
// index, other texts as typed), deleted visits left out.
TEST_F(PesquisaOsTeste, VisitasPeloInicioDoNomeEDoCodigo)
{
    Insere("VisitaTecnico", {{"CodManu", 125}, {"NomeCliente", QStringLiteral("joão d'ávila")},
                             {"CodCliente", "0001%"}, {"Excluidos", 0}});
    Insere("VisitaTecnico", {{"CodManu", 126}, {"NomeCliente", "MARIA"}, {"CodCliente", "Cli-9"}, {"Excluidos", 0}});
    AtualizaBanco(banco);
    // Written afterwards without the copy, and renamed elsewhere.
    Insere("VisitaTecnico", {{"CodManu", 127}, {"NomeCliente", QStringLiteral("Davi")}, {"CodCliente", "00007"},
                             {"Excluidos", 0}});
    banco.Altera(QStringLiteral("UPDATE VisitaTecnico SET NomeCliente = 'JOANA' WHERE CodManu = 126"));
    struct Caso {
        int chave;
        QString texto;
        QStringList achados;
    };
    const Caso casos[] = {
        {Nome, QStringLiteral("d'á"), {"123"}},
        {Nome, QStringLiteral("DA"), {"127"}},
        {Nome, QStringLiteral("JOÃO D"), {"125"}},
        {Nome, QStringLiteral("joao d"), {"125"}},
        {Nome, QStringLiteral("jo"), {"125", "126"}},
        {Nome, QStringLiteral("MARIA"), {}},
        {Nome, QStringLiteral("_"), {}},
        {Nome, QString(), {"123", "125", "126", "127"}},
        {CodCliente, "0000", {"123", "127"}},
        {CodCliente, "0001%", {"125"}},
        {CodCliente, "0%", {}},
        {CodCliente, "cli", {"126"}},
        {CodCliente, QString(), {"123", "125", "126", "127"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Busca(c.chave, c.texto, true), c.achados) << c.chave << " " << c.texto.toStdString();
}

TEST_F(PesquisaOsTeste, RotaDaPesquisa)
{
    struct Caso {
        OrigemOs origem;
        bool completa;
        RotaOs rota;
    };
    const Caso casos[] = {
        {OrigemOs::Saida, false, {ReceptorOs::Saida, 0}},     {OrigemOs::Saida, true, {ReceptorOs::Completa, 2}},
        {OrigemOs::Entrada, false, {ReceptorOs::Entrada, 0}}, {OrigemOs::Entrada, true, {ReceptorOs::Completa, 0}},
        {OrigemOs::Tecnico, true, {ReceptorOs::Tecnico, 0}},  {OrigemOs::Visita, true, {ReceptorOs::Visita, 0}},
        {OrigemOs::Nenhuma, false, {ReceptorOs::Nenhum, 0}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Rotas::DaPesquisa(c.origem, c.completa), c.rota) << int(c.origem);
}

TEST_F(PesquisaOsTeste, EscolhaVaiParaQuemAbriuPorUltimo)
{
    QList<Entregas::OsEscolhida> saida;
    QList<Entregas::OsParaTecnico> tecnico;
    Acoes::Registra(Acoes::MostraOsSaida, [&](const Entregas::OsEscolhida& o) { saida << o; });
    Acoes::Registra(Acoes::MostraOsTecnico, [&](const Entregas::OsParaTecnico& o) { tecnico << o; });
    PesquisaOs* p = Janela<PesquisaOs>(sessao);
    p->DefineOrigem(OrigemOs::Saida);
    p->Text1[Nome]->setText(QStringLiteral("D'Á"));
    p->Option1_Click(Nome);
    p->Text1[Nome]->setText(QStringLiteral("D'Á"));
    p->Pesquisa(Nome);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Busca Ordem Serviço - 1 encontrados"));
    p->RetornaOsEscolhida(0);
    p->DefineOrigem(OrigemOs::Tecnico);
    p->RetornaOsEscolhida(0);
    ASSERT_EQ(saida.size(), 1);
    EXPECT_EQ(saida[0].codOs, "1234");
    ASSERT_EQ(tecnico.size(), 1);
    EXPECT_EQ(tecnico[0].codOs, 1234);
    // Closed: no receiver until a command opens it again.
    p->close();
    p->RetornaOsEscolhida(0);
    EXPECT_EQ(saida.size() + tecnico.size(), 2);
}

// "Busca por Tel" typed in the window finds an order by the customer's
// phone or mobile, typed masked, bare or in part; an order whose phone and
// mobile both hold the number is listed once, a deleted one not at all.
TEST_F(PesquisaOsTeste, TelefoneAchaPeloFixoEPeloCelular)
{
    Ordem(7001, QStringLiteral("JOANA"), {}, {{"Telefone", "1132223333"}, {"Celular", "11987654321"}});
    Ordem(7002, QStringLiteral("TATIANE"), {}, {{"Celular", "21987654321"}});
    Ordem(7003, QStringLiteral("BRUNO"), {}, {{"Telefone", "1155556666"}, {"Celular", "1155556666"}});
    Ordem(7004, QStringLiteral("APAGADA"), {}, {{"Celular", "11987654321"}, {"Excluidos", -1}});
    AreaTeste area;
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    PesquisaOs* p = Janela<PesquisaOs>(sessao);
    Janelas::Mostra(p);
    p->Abre(OrigemOs::Saida);
    struct Caso {
        const char* texto;
        QStringList achados;
    };
    const Caso casos[] = {
        {"(11)98765-4321", {"7001"}},
        {"11987654321", {"7001"}},
        {"98765-4321", {"7001", "7002"}},
        {"4321", {"7001", "7002"}},
        {"87", {"7001", "7002"}},
        {"(11)3222-3333", {"7001"}},
        {"3333", {"1234", "7001"}},
        {"5555", {"7003"}},
        {"(11)5555-6666", {"7003"}},
        {"0000", {}},
    };
    for (const Caso& c : casos) {
        p->Option1_Click(Tel);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.texto));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QStringList achados;
        for (int i = 0; i < p->Modelo->rowCount(); ++i)
            achados << p->Modelo->Texto(i, 0);
        EXPECT_EQ(achados, c.achados) << c.texto;
        EXPECT_EQ(p->windowTitle(), Legenda(c.achados.size(), false)) << c.texto;
    }
    // The data search alone, on each form of the number.
    EXPECT_EQ(Busca(Tel, QStringLiteral("(21)98765-4321")), QStringList({"7002"}));
    EXPECT_EQ(Busca(Tel, QStringLiteral("2198765")), QStringList({"7002"}));
}

// Opened again, the search forgets the earlier hits: the grid shows the
// pickers' first header alone, one column as wide as the window's, and is
// disabled until the next search.
TEST_F(PesquisaOsTeste, AbrirDeNovoMostraSoOCabecalho)
{
    PesquisaOs* p = Janela<PesquisaOs>(sessao);
    p->DefineOrigem(OrigemOs::Saida);
    p->Option1_Click(Nome);
    p->Text1[Nome]->setText(QStringLiteral("D'Á"));
    p->Pesquisa(Nome);
    ASSERT_GT(p->Modelo->rowCount(), 0);
    ASSERT_TRUE(p->Grade->isEnabled());
    p->Abre(OrigemOs::Saida);
    EXPECT_EQ(p->Modelo->rowCount(), 0);
    EXPECT_EQ(p->Modelo->columnCount(), 1);
    EXPECT_EQ(p->Modelo->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("Escolha um item acima,digite e aperte enter"));
    EXPECT_FALSE(p->Grade->isEnabled());
}

// F7, F8 and Shift+F3 open the search with the cursor in its search box,
// also when it was open already behind another window.
TEST_F(PesquisaOsTeste, AbreComOCursorNaCaixaDeBusca)
{
    RegistraComandosEntrega(sessao);
    AreaTeste area;
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    auto* outra = new QWidget;
    outra->setAttribute(Qt::WA_DeleteOnClose);
    auto* caixa = new QLineEdit(outra);
    for (const auto acao : {Acoes::AbrePesquisaOsEntrada, Acoes::AbrePesquisaOsSaida, Acoes::AbrePesquisaOsTecnico}) {
        Janelas::Mostra(outra);
        caixa->setFocus();
        ASSERT_TRUE(caixa->hasFocus());
        Acoes::Executa(acao);
        PesquisaOs* p = SeCarregada<PesquisaOs>();
        ASSERT_TRUE(p);
        QLineEdit* busca = nullptr;
        for (QLineEdit* t : p->Text1)
            if (t->isVisible())
                busca = t;
        ASSERT_TRUE(busca) << acao.Nome().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), busca) << acao.Nome().toStdString();
    }
}

} // namespace delivery
