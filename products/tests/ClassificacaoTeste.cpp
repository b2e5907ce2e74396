/*
 * Tests the product classification data: the lists offered to the product window, and the saving
 * and deleting of groups, subgroups and tax classes. The rule tests call the static checks without
 * a database, where an empty message means the save may go ahead. The database tests save through
 * Grava, which returns the key of a row it adds, and then use that key to change or delete the
 * row.
 */
#include "BancoProdutos.h"

#include "products/AliquotaDados.h"
#include "products/GrupoProdutoDados.h"
#include "products/ListasProdutoDados.h"
#include "products/EspacoNomes.h"

namespace products {

namespace {

using ClassificacaoTeste = BancoProdutos;

TEST_F(ClassificacaoTeste, ListasDoProduto)
{
    Insere("Fornecedor", {{"CodFornecedor", 1}, {"NomeEmpresa", "Beta"}, {"NomeRevendedor", "Revenda Sul"}});
    Insere("Fornecedor", {{"CodFornecedor", 2}, {"NomeEmpresa", "Alfa"}});
    Insere("Fornecedor", {{"CodFornecedor", 3}, {"NomeEmpresa", "Ávila"}, {"Excluidos", -1}});
    Insere("ClassificaAliquota", {{"Descricao", "Tributado 18"}, {"ICMS", "18"}});
    Insere("ClassificaAliquota", {{"Descricao", "Isento"}, {"ICMS", ""}});
    Insere("ClassificaAliquota", {{"Descricao", "Nulo"}});
    const qint64 info = Insere("GrupoProdutos", {{"Grupo", "Informática"}});
    Insere("GrupoProdutos", {{"Grupo", "Áudio"}});
    Insere("SubGrupoProdutos", {{"CodGrupo", QString::number(info)}, {"SubGrupo", "Teclados"}});
    Insere("SubGrupoProdutos", {{"CodGrupo", QString::number(info)}, {"SubGrupo", "Cabos"}});
    // The group key is stored as text. This key merely begins with the digits of the other one (1
    // and 11, for instance), so it shows that SubGrupos compares the whole key, not its start.
    Insere("SubGrupoProdutos", {{"CodGrupo", QString::number(info) + "1"}, {"SubGrupo", "Outro grupo"}});

    ListasProdutoDados l(banco);
    const auto f = l.Fornecedores();
    ASSERT_EQ(f.size(), 3);
    EXPECT_EQ(f[0].empresa, "Alfa");
    EXPECT_EQ(f[0].revendedor, "");
    EXPECT_EQ(f[1].empresa, "Ávila"); // soft-deleted suppliers listed; Portuguese order
    EXPECT_EQ(f[2].revendedor, "Revenda Sul");

    // An exempt class (empty rate) carries 0 and the list goes on.
    const auto a = l.Aliquotas();
    ASSERT_EQ(a.size(), 3);
    EXPECT_EQ(a[0].descricao, "Isento");
    EXPECT_EQ(a[0].icms, 0);
    EXPECT_EQ(a[1].icms, 0);
    EXPECT_EQ(a[2].icms, 18);

    const auto g = l.Grupos();
    ASSERT_EQ(g.size(), 2);
    EXPECT_EQ(g[0].grupo, "Áudio");
    EXPECT_EQ(g[1].codigo, info);
    EXPECT_EQ(l.SubGrupos(QString::number(info)), (QStringList{"Cabos", "Teclados"}));
    EXPECT_TRUE(l.SubGrupos("").isEmpty());

    // The rate is read as a whole number: 18,5 loses its decimals and a text that is no number
    // gives 0.
    EXPECT_EQ(ListasProdutoDados::IcmsInteiro("175"), 175);
    EXPECT_EQ(ListasProdutoDados::IcmsInteiro("18,5"), 18);
    EXPECT_EQ(ListasProdutoDados::IcmsInteiro("x"), 0);
}

TEST(GrupoProdutoRegras, MensagensDaGravacao)
{
    const QString grupo = "Não permitido salvar GRUPO se estiver vazio";
    const QString sub = "Não permitido salvar SUBGRUPO se estiver vazio";
    const QString escolha = "Antes de adicionar um SUBGRUPO tem que escolher o grupo";
    // The flags come in pairs, new row and name changed, first for the group and then for the
    // subgroup. The group name, the subgroup name and the chosen group's code follow. Either flag
    // of a pair is enough to require that pair's name.
    struct {
        GravacaoGrupo g;
        QString mensagem;
    } casos[] = {
        {{true, false, false, false, "", "", "", {}, {}}, grupo},          // "&Incluir", nothing typed
        {{false, true, false, false, "", "", "3", {}, {}}, grupo},         // a name erased
        {{false, false, true, false, "", "", "3", {}, {}}, sub},
        {{false, false, false, true, "", "", "3", {}, {}}, sub},
        {{false, false, true, true, "", "Coaxial", "", {}, {}}, escolha},  // no group chosen
        {{true, true, false, false, "Cabos", "", "", {}, {}}, ""},
        {{false, false, true, true, "", "Coaxial", "7", {}, {}}, ""},
        {{false, true, false, true, "", "", "", {}, {}}, grupo},           // the group's message first
    };
    for (const auto& c : casos)
        EXPECT_EQ(GrupoProdutoDados::ConfereGravacao(c.g), c.mensagem) << c.mensagem.toStdString();
}

TEST_F(ClassificacaoTeste, GruposGravadosEExcluidos)
{
    GrupoProdutoDados d(banco);
    GravacaoGrupo g;
    g.novoGrupo = g.grupoAlterado = true;
    g.grupo = "Cabos";
    const auto novo = d.Grava(g);
    ASSERT_TRUE(novo.grupo);
    const QString cod = QString::number(*novo.grupo);

    GravacaoGrupo s;
    // Only the subgroup flags are set, so these saves leave the group table alone. The struct is
    // used again further down for the second group, with just codGrupo and subGrupo replaced.
    s.novoSubGrupo = s.subGrupoAlterado = true;
    s.codGrupo = cod;
    for (const char* nome : {"Coaxial", "HDMI", "Rede"}) {
        s.subGrupo = nome;
        EXPECT_TRUE(d.Grava(s).subGrupo);
    }
    ASSERT_EQ(d.SubGrupos(cod).size(), 3);
    EXPECT_EQ(d.SubGrupos(cod)[0].codGrupo, cod);

    // Without a new row the name goes into the chosen row.
    GravacaoGrupo r;
    // With novoGrupo left false, Grava updates the row named by grupoAtual and returns no group
    // key, since no row was added.
    r.grupoAlterado = true;
    r.grupo = "Cabos e fios";
    r.grupoAtual = *novo.grupo;
    EXPECT_FALSE(d.Grava(r).grupo);
    ASSERT_EQ(d.Grupos().size(), 1);
    EXPECT_EQ(d.Grupos()[0].grupo, "Cabos e fios");

    // A flag without its name flag writes nothing.
    GravacaoGrupo nada;
    nada.novoGrupo = true;
    nada.grupo = "x";
    d.Grava(nada);
    EXPECT_EQ(d.Grupos().size(), 1);

    // Another group with a subgroup, then the cascade.
    g.grupo = "Áudio";
    // g still carries both group flags from the first save, so the new name alone makes this a
    // second insert.
    const auto outro = d.Grava(g);
    s.codGrupo = QString::number(*outro.grupo);
    s.subGrupo = "Caixas";
    d.Grava(s);
    d.ExcluiSubGrupo(d.SubGrupos(cod)[0].codigo);
    EXPECT_EQ(d.SubGrupos(cod).size(), 2);
    // The first group still has two subgroups at this point. Deleting it must take both along,
    // which leaves one group and one subgroup, Áudio and Caixas.
    d.ExcluiGrupo(*novo.grupo);
    EXPECT_EQ(Conta("GrupoProdutos"), 1);
    EXPECT_EQ(Conta("SubGrupoProdutos"), 1); // the other group's subgroup stays
}

TEST(AliquotaRegras, MensagensEFormato)
{
    const QString descricao = "Não permitido salvar Descrição se estiver vazio";
    const QString aliquota = "Não permitido salvar ALIQUOTA se estiver vazio";
    // The description is required whenever something is saved, and its message comes first. The
    // rate is required only for a new class: with the new-row flag false, an empty rate passes, so
    // an exempt class can be edited.
    struct {
        GravacaoAliquota g;
        QString mensagem;
    } casos[] = {
        {{false, true, "", "18", 1}, descricao},
        {{true, false, "", "", {}}, descricao},
        {{true, true, "Tributado", "", {}}, aliquota},
        {{true, true, "Tributado", "18", {}}, ""},
        {{false, true, "Tributado", "", 1}, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(AliquotaDados::ConfereGravacao(c.g), c.mensagem) << c.mensagem.toStdString();
    // The stored rate keeps digits only and drops leading zeros: 018 becomes 18, and 0 becomes an
    // empty text, which is how an exempt class is stored.
    for (const auto& [texto, gravado] : std::vector<std::pair<QString, QString>>{
             {"18", "18"}, {"17,5", "175"}, {"0", ""}, {"018", "18"}, {"abc", ""}, {"12%", "12"}})
        EXPECT_EQ(AliquotaDados::FormataIcms(texto), gravado) << texto.toStdString();
}

TEST_F(ClassificacaoTeste, AliquotasGravadas)
{
    AliquotaDados d(banco);
    const auto nova = d.Grava({true, true, "Tributado 18", "18", {}});
    ASSERT_TRUE(nova);
    const auto isento = d.Grava({true, true, "Isento", "0", {}});
    auto l = d.Aliquotas();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].descricao, "Isento");
    EXPECT_EQ(l[0].icms, "");
    EXPECT_EQ(l[1].icms, "18");
    // Changing a class writes into that row; no row is added.
    d.Grava({false, true, "Tributado 17,5", "17,5", *nova});
    // The list is read again because l is a copy from before the change. The order by description
    // still puts Isento first, so the changed class stays at index 1.
    l = d.Aliquotas();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[1].icms, "175");
    EXPECT_FALSE(d.Grava({true, false, "x", "1", {}})); // nothing typed: nothing written
    // The key returned by the insert picks the row to delete, so the changed class is the one that
    // remains.
    d.Exclui(*isento);
    EXPECT_EQ(Conta("ClassificaAliquota"), 1);
}

} // namespace

} // namespace products
