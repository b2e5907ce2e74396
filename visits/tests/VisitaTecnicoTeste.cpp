// The visit records: numbering, the exact material key, the one-transaction
// save (old row and material kept on failure), totals that do not grow over
// repeated loads and saves, the no-lost-update check, deletions.

#include "janelas/AlteraConferindo.h"
#include "janelas/ModeloPaginado.h"
#include "nucleo/Dialeto.h"
#include "visits/TotaisVisita.h"
#include "visits/tests/BancoVisitas.h"
#include "visits/EspacoNomes.h"

namespace visits {

namespace {

using namespace VisitaTecnico;

// Exercises the storage functions against a database reached through the fixture's banco, and the
// money arithmetic of TotaisVisita on plain lines without one. The database tests mostly write
// with Grava or the Insere helpers, then read back both through Le or CarregaMaterial and straight
// from the tables, so a fault hidden by the loading code still shows. Each TEST_F gets its own
// fixture object, and the expected numbers and row counts assume that the tables start empty.
class VisitaDados : public BancoVisitas {};

// Builds a material line as typed into the grid. The fourth field, the total, is left empty, so
// any total seen later was filled in by the code under test. Only the description is read as
// UTF-8; the other texts must stay within Latin-1.
LinhaMaterial Linha(const char* descricao, const char* quantidade, const char* unitario, const char* custo = "",
                    const char* codigo = "")
{
    return {QString::fromUtf8(descricao), QString::fromLatin1(quantidade), QString::fromLatin1(unitario), QString(),
            QString::fromLatin1(custo), QString::fromLatin1(codigo)};
}

TEST_F(VisitaDados, NumeraPeloUltimoNumeroDadoMaisUm)
{
    EXPECT_EQ(Grava(banco, Campos("ANA"), nullptr, {}, "MARIA").codManu, 1);
    // Visits 2 to 9 go in behind Grava's back, with 9 marked as deleted. The next number must
    // still be 10, so numbering has to count rows inserted directly and rows deleted softly.
    for (int n = 2; n <= 9; ++n)
        InsereVisita(n, "BIA", {{"Excluidos", n == 9 ? -1 : 0}}); // the highest one deleted softly
    EXPECT_EQ(Grava(banco, Campos("ANA"), nullptr, {}, "MARIA").codManu, 10);
    // With row 10 physically gone the highest stored visit is 9, and a plain maximum plus one
    // would give 10 again. Getting 11 needs a trace of the last number that outlives the row.
    ExcluiFisico(banco, ProcuraVisita(banco, 10, "ANA").value(0));
    EXPECT_EQ(Grava(banco, Campos("ANA"), nullptr, {}, "MARIA").codManu, 11)
        << "a removed last number is never handed out again";
    const Visita v = *Le(banco, ProcuraVisita(banco, 11, "ANA").value(0));
    EXPECT_EQ(v.tecnico, "JOSE");
    EXPECT_EQ(v.osAlterado, "MARIA");
    EXPECT_TRUE(v.aguarda);
    EXPECT_FALSE(v.atendida);
    EXPECT_EQ(Valor("VisitaTecnico", "CodManu", 11, "TipoFormulario").toString(), "Visita");
}

// The name's folded copy (searched by its start) is written with the name:
// on a new visit, on a rename, and left as is by a save that keeps the name.
TEST_F(VisitaDados, CopiaDobradaDoNomeAcompanhaONome)
{
    Visita v = Grava(banco, Campos("JOÃO D'ÁVILA"), nullptr, {}, "MARIA");
    EXPECT_EQ(Valor("VisitaTecnico", "CodManu", v.codManu, "NomeBusca").toString(), QStringLiteral("joao d'avila"));
    CamposVisita c = Campos("Ana Maria");
    v = Grava(banco, c, &v, {}, "MARIA");
    EXPECT_EQ(Valor("VisitaTecnico", "CodManu", v.codManu, "NomeBusca").toString(), QStringLiteral("ana maria"));
    // The name stays the same and only the technician changes, so this save has something to write
    // while the folded copy must come through untouched.
    c.tecnico = QStringLiteral("PEDRO");
    v = Grava(banco, c, &v, {}, "MARIA");
    EXPECT_EQ(Valor("VisitaTecnico", "CodManu", v.codManu, "NomeBusca").toString(), QStringLiteral("ana maria"));
}

// The customers' list of the visit offers every name that begins with the
// text typed, whatever its letter case and accents; a typed name finds the
// customer of that name spelt with or without them.
TEST_F(VisitaDados, ListaDeClientesIgnoraAcentos)
{
    // Customer 3 has no folded copy, so it can be found only if the search also copes with NULL
    // there. MARIA matches none of the texts and would expose a missing filter.
    banco.Altera(QStringLiteral("INSERT INTO Cliente (CodCliente, NomeCliente, NomeBusca, Excluidos) VALUES "
                                "('1', 'JOANA PEREIRA', 'joana pereira', 0), ('2', 'JOÃO SILVA', 'joao silva', 0), "
                                "('3', 'JOSÉ LIMA', NULL, 0), ('4', 'MARIA', 'maria', 0)"));
    struct Caso {
        const char* texto;
        QStringList nomes;
    };
    // The names are compared in order, so the sorting of the list is checked too. "joão" folds to
    // "joao", which leaves out JOANA, while the shorter "Joa" takes both.
    const Caso casos[] = {
        {"Joa", {QStringLiteral("JOANA PEREIRA"), QStringLiteral("JOÃO SILVA")}},
        {"joão", {QStringLiteral("JOÃO SILVA")}},
        {"JOAO S", {QStringLiteral("JOÃO SILVA")}},
        {"jose", {QStringLiteral("JOSÉ LIMA")}}, // its copy not written yet
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        janelas::ModeloPaginado modelo;
        ConsultaClientes(modelo, banco, QString::fromUtf8(c.texto));
        QStringList nomes;
        for (int i = 0; i < modelo.rowCount(); ++i)
            nomes << modelo.Texto(i, 0);
        EXPECT_EQ(nomes, c.nomes);
    }
    const QList<ClienteDoNome> joao = ClientesComNome(banco, QStringLiteral("Joao Silva"));
    ASSERT_EQ(joao.size(), 1);
    EXPECT_EQ(joao[0].nome, QStringLiteral("JOÃO SILVA"));
    const QList<ClienteDoNome> jose = ClientesComNome(banco, QStringLiteral("jose lima"));
    ASSERT_EQ(jose.size(), 1);
    EXPECT_EQ(jose[0].codigo, QStringLiteral("3"));
}

// A visit's material reaches it by its number, whatever name a row was
// stored under (an older spelling); another visit's and an order's parts of
// the same number are not its own.
TEST_F(VisitaDados, MaterialSoDaPropriaVisita)
{
    const qint64 id = InsereVisita(1, "ANA");
    InsereVisita(11, "ANA");
    InsereMaterial(1, "ANA", "PROPRIO");
    InsereMaterial(1, "ANA S.", "NOME ANTIGO");
    InsereMaterial(11, "ANA", "VISITA 11");
    // This row shares both number and name with the visit's own material, so only the column set
    // by the last argument can keep it apart.
    InsereMaterial(1, "ANA", "PECA DA ORDEM", "");

    const QList<LinhaMaterial> lidas = CarregaMaterial(banco, 1);
    ASSERT_EQ(lidas.size(), 2);
    EXPECT_EQ(lidas[0].descricao, "PROPRIO");
    EXPECT_EQ(lidas[1].descricao, "NOME ANTIGO");

    const Visita v = *Le(banco, id);
    // Saving replaces the whole material of the visit, including the row under the older spelling;
    // otherwise that row would come back beside NOVO at the next load.
    Grava(banco, Campos("ANA"), &v, {Linha("NOVO", "2", "1,00")}, "MARIA");
    EXPECT_EQ(Descricoes(1, "ANA"), QStringList({"NOVO"}));
    EXPECT_TRUE(Descricoes(1, "ANA S.").isEmpty());
    EXPECT_EQ(Descricoes(11, "ANA"), QStringList({"VISITA 11"}));
    EXPECT_EQ(Descricoes(1, "ANA", ""), QStringList({"PECA DA ORDEM"}));

    ExcluiFisico(banco, id);
    EXPECT_TRUE(Descricoes(1, "ANA").isEmpty());
    // Of the three rows left after the save, only NOVO goes with the visit; the part of visit 11
    // and the order's part remain.
    EXPECT_EQ(Conta("PecasAplicadas"), 2);
    EXPECT_EQ(Conta("VisitaTecnico"), 1);
}

TEST_F(VisitaDados, GravaMaterialComPadroesESemLinhaVazia)
{
    // The middle line is wholly empty and must be dropped, while CABO, with only a description, is
    // kept and gets the defaults.
    QList<LinhaMaterial> grade = {Linha("CABO", "", ""), Linha("", "", ""), Linha("FUSIVEL", "2", "1,50", "0,40", "77")};
    const Visita v = Grava(banco, Campos("ANA"), nullptr, grade, "MARIA");
    const QList<LinhaMaterial> lidas = CarregaMaterial(banco, v.codManu);
    ASSERT_EQ(lidas.size(), 2);
    EXPECT_EQ(lidas[0], (LinhaMaterial{"CABO", "1", "0,00", "0,00", "0,00", "S/COd"}));
    // The total is stored as 0,00 although 2 x 1,50 is 3,00: Grava fills an empty total with the
    // default and does not calculate it. That is left to CalculaTotais.
    EXPECT_EQ(lidas[1], (LinhaMaterial{"FUSIVEL", "2", "1,50", "0,00", "0,40", "77"}));
}

TEST_F(VisitaDados, TotaisNaoCrescemAoCarregarEGravar)
{
    // Parts are 3 x 2,50 + 3 x 2,50 = 15,00 and cost is 3 x 2,00 + 3 x 1,00 = 9,00. With labour of
    // 40,00 the amount to pay is 55,00.
    QList<LinhaMaterial> grade = {Linha("FIO", "3", "2,50", "2,00"), Linha("FITA", "3", "2,50", "1,00")};
    CamposVisita c = Campos("ANA");
    c.maoObra = Centavos(4000);
    Visita v = Grava(banco, c, nullptr, grade, "MARIA");
    for (int vez = 0; vez < 3; ++vez) {
        QList<LinhaMaterial> lidas = CarregaMaterial(banco, v.codManu);
        const TotaisVisita::Totais t = TotaisVisita::CalculaTotais(lidas, c.maoObra);
        c.valorVenda = t.pecas;
        c.valorPecas = t.custo;
        c.valorPagar = t.pagar;
        EXPECT_EQ((QStringList{FormataDinheiro(c.valorVenda), FormataDinheiro(c.valorPecas), FormataDinheiro(c.valorPagar)}),
                  (QStringList{"15,00", "9,00", "55,00"}))
            << "round " << vez;
        // The cost in the line must stay the unit cost. If 3 x 2,00 were written back as 6,00, the
        // next round would multiply it again.
        EXPECT_EQ(lidas[0].custo, "2,00");
        EXPECT_EQ(lidas[0].total, "7,50");
        // The returned visit becomes the base of the next save, since Grava compares the stored
        // row with the one it is handed.
        v = Grava(banco, c, &v, lidas, "MARIA");
    }
    EXPECT_EQ(v.valorPecas, "9,00");
    EXPECT_EQ(v.valorPagar, "55,00");
}

TEST_F(VisitaDados, FalhaAoGravarMaterialDeixaOAntigo)
{
    const Visita v = Grava(banco, Campos("ANA"), nullptr, {Linha("VELHO", "1", "5,00")}, "MARIA");
    // The trigger refuses just the line RUIM, so a save fails in its material step. BOM stands
    // before it in the grid, to show that a good line does not survive the failure either.
    for (const QString& s : DialetoDaConexao(banco).GatilhoRecusa(QStringLiteral("falha"), QStringLiteral("BEFORE"), QStringLiteral("INSERT"), QStringLiteral("PecasAplicadas"),
                                                                QStringLiteral("new.Descricao = 'RUIM'"), QStringLiteral("disco cheio")))
        banco.ExecutaProprio(s);
    CamposVisita c = Campos("ANA");
    c.tecnico = QStringLiteral("PEDRO");
    EXPECT_THROW(Grava(banco, c, &v, {Linha("BOM", "1", "1,00"), Linha("RUIM", "1", "1,00")}, "MARIA"), ErroBanco);
    EXPECT_EQ(Descricoes(v.codManu, "ANA"), QStringList({"VELHO"}));
    EXPECT_EQ(Le(banco, v.rowid)->tecnico, "JOSE");
    EXPECT_THROW(Grava(banco, Campos("BIA"), nullptr, {Linha("RUIM", "1", "1,00")}, "MARIA"), ErroBanco);
    EXPECT_EQ(Conta("VisitaTecnico"), 1) << "a new visit whose material fails is not stored";
}

TEST_F(VisitaDados, NaoSobrescreveAlteracaoDeOutroComputador)
{
    const Visita v = Grava(banco, Campos("ANA"), nullptr, {Linha("VELHO", "1", "5,00")}, "MARIA");
    // Changes the row directly while v still holds JOSE, as another workstation would between this
    // one's load and save.
    banco.Altera("UPDATE VisitaTecnico SET Tecnico = 'OUTRO' WHERE rowid = ?", {v.rowid});
    CamposVisita c = Campos("ANA");
    c.tecnico = QStringLiteral("PEDRO");
    // Base JOSE, stored OUTRO and new PEDRO all differ, which is the conflict. The empty grid
    // passed along must not take effect either, so VELHO is checked below.
    EXPECT_THROW(Grava(banco, c, &v, {}, "MARIA"), ErroRegistroAlterado);
    EXPECT_EQ(Le(banco, v.rowid)->tecnico, "OUTRO");
    EXPECT_EQ(Descricoes(v.codManu, "ANA"), QStringList({"VELHO"}));
    // A column this workstation did not change is no conflict.
    c.tecnico = QStringLiteral("JOSE");
    c.solicitacao = QStringLiteral("TROCAR TOMADA");
    // The technician in c equals the one in v, so it counts as unchanged and the stored OUTRO is
    // kept; the returned visit shows the row as stored, not as passed in.
    EXPECT_EQ(Grava(banco, c, &v, {}, "MARIA").tecnico, "OUTRO");
}

TEST_F(VisitaDados, RenomearLevaOMaterialEExcluirLogicoMantem)
{
    const Visita v = Grava(banco, Campos("ANA"), nullptr, {Linha("CABO", "1", "5,00")}, "MARIA");
    // The material is found by number, yet its rows also carry the customer's name, so a rename
    // has to rewrite them.
    const Visita r = Grava(banco, Campos("ANA PAULA"), &v, CarregaMaterial(banco, v.codManu), "MARIA");
    EXPECT_TRUE(Descricoes(v.codManu, "ANA").isEmpty());
    EXPECT_EQ(Descricoes(v.codManu, "ANA PAULA"), QStringList({"CABO"}));
    // A logical deletion only marks the row and records who did it: the list hides the visit, but
    // lookup by number and name still finds it and its material stays.
    ExcluiLogico(banco, r.rowid, "JOAO");
    EXPECT_TRUE(Le(banco, r.rowid)->excluida);
    EXPECT_EQ(Le(banco, r.rowid)->osAlterado, "JOAO");
    EXPECT_TRUE(ListaVisitas(banco).isEmpty());
    EXPECT_EQ(ProcuraVisita(banco, r.codManu, "ANA PAULA"), QList<qint64>({r.rowid})) << "the hook finds it";
    EXPECT_EQ(Descricoes(v.codManu, "ANA PAULA"), QStringList({"CABO"}));
}

// One cell-leaving case: the line before, the index of the column left, and the line expected
// after. The line's fields run description, quantity, unit price, total, cost, code.
struct CasoCelula {
    const char* caso;
    LinhaMaterial antes;
    int coluna;
    LinhaMaterial depois;
};

TEST(TotaisVisita, SaidaDaCelula)
{
    // Leaving quantity (1) or unit price (2) recalculates the total; leaving the description (0)
    // only formats the price, so the 9 stays. The total has its own format, without thousands
    // point or leading zero: 2 x 1000 gives 2000,00 beside a price of 1.000,00, and 1 x 0,5 gives
    // ,50. An unreadable quantity such as "1,," is kept as typed and counts as zero.
    const CasoCelula casos[] = {
        {"quantidade vazia", {"A", "", "10", "", "", ""}, 1, {"A", "1", "10,00", "10,00", "", ""}},
        {"2 x 10", {"A", "2", "10", "", "", ""}, 2, {"A", "2", "10,00", "20,00", "", ""}},
        {"meio", {"A", "1", "0,5", "", "", ""}, 1, {"A", "1", "0,50", ",50", "", ""}},
        {"milhar sem ponto", {"A", "2", "1000", "", "", ""}, 1, {"A", "2", "1.000,00", "2000,00", "", ""}},
        {"descrição só formata", {"A", "2", "3", "9", "", ""}, 0, {"A", "2", "3,00", "9", "", ""}},
        {"dois vírgulas conta zero", {"A", "1,,", "3", "", "", ""}, 1, {"A", "1,,", "3,00", ",00", "", ""}},
    };
    for (const CasoCelula& c : casos) {
        LinhaMaterial l = c.antes;
        TotaisVisita::SaiDaCelula(l, c.coluna);
        EXPECT_EQ(l, c.depois) << c.caso;
    }
}

TEST(TotaisVisita, LinhaVaziaTomaPadroes)
{
    QList<LinhaMaterial> linhas = {LinhaMaterial{}};
    EXPECT_EQ(TotaisVisita::CalculaTotais(linhas, TotaisVisita::LeValor("")),
              (TotaisVisita::Totais{Centavos(), Centavos(), Centavos()}));
    // Quantity and the money columns get defaults here, but the code stays empty; S/COd appears
    // only once the line is saved.
    EXPECT_EQ(linhas[0], (LinhaMaterial{"", "1", "0,00", "0,00", "0,00", ""}));
    EXPECT_EQ(TotaisVisita::FormataCaixa("1234,5"), "1234,50");
    // Text that is not a number comes back unchanged, so the user's typing is not lost.
    EXPECT_EQ(TotaisVisita::FormataCaixa("1,,2"), "1,,2");
}

} // namespace

} // namespace visits
