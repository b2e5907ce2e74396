// The record maintenance's rules: what each listing holds, marking by exact
// keys (12/ANA is not 2/ANA), the purge of exactly the listed rows, and code
// boxes that cannot change the statement.
#include "admin/RegistrosDados.h"
#include "schema/testes/BancoLoja.h"
#include "nucleo/Dialeto.h"
#include "admin/EspacoNomes.h"

namespace admin {

using namespace Registros;

namespace {

// Runs the maintenance rules against a database prepared before each test. The helpers insert
// customers and service orders, with Excluidos -1 for a marked record and 0 for a live one, and
// turn a choice of table and mode into a Lista. ListaChaves reads that Lista into keys, and the
// same Lista and keys then go to MarcaExcluido or ExcluiDefinitivo. The tests judge the outcome by
// counting and reading the rows left in the tables, not by the return value alone.
struct RegistrosTeste : BancoLoja<> {
    void SetUp() override { PreparaBanco(ModeloBancoAtualizado()); }

    // Gives back the result of Insere, which the purge test uses as the new row's rowid.
    qint64 Cliente(const QString& codigo, const QString& nome, int excluido, const QString& data = {})
    {
        return Insere(QStringLiteral("Cliente"), {{QStringLiteral("CodCliente"), codigo},
                                                  {QStringLiteral("NomeCliente"), nome},
                                                  {QStringLiteral("Excluidos"), excluido},
                                                  {QStringLiteral("DataCadastro"), data}});
    }
    qint64 Os(qint64 codigo, const QString& nome, int excluido, const QString& data = {})
    {
        return Insere(QStringLiteral("OrdemServico"), {{QStringLiteral("CodOs"), codigo},
                                                       {QStringLiteral("NomeCliente"), nome},
                                                       {QStringLiteral("Excluidos"), excluido},
                                                       {QStringLiteral("DataEntrada"), data}});
    }
    // The dates are fixed to January 2026, so only rows dated in that month can come up in a
    // listing by date; de and ate matter to the listing by code.
    Lista Prepara(const QString& tabela, const QString& modo, const QString& de = {}, const QString& ate = {})
    {
        const Preparo p =
            PreparaLista(DialetoDaConexao(banco), tabela, modo, QDate(2026, 1, 1), QDate(2026, 1, 31), de, ate);
        // ASSERT_EQ needs a function that returns void, so a wrong kind is only reported here and
        // the test goes on with whatever list came back.
        EXPECT_EQ(p.tipo, Preparo::Listar);
        return p.lista;
    }
    // Keeps the order of the listing, so comparing the result with a QStringList checks the order
    // as well as the content.
    QStringList Codigos(const Lista& l)
    {
        QStringList r;
        for (const Chave& c : ListaChaves(banco, l))
            r << c.chave1.toString();
        return r;
    }
};

TEST_F(RegistrosTeste, CadaModoListaSeusRegistros)
{
    // The dates sit on the edges of the window: orders 1 and 2 on its first and last day, 3 one
    // day after it and 12 one day before it.
    Os(1, "ANA", -1, "2026/01/01");
    Os(2, "BIA", 0, "2026/01/31");
    Os(3, "CAIO", -1, "2026/02/01");
    Os(12, "DANI", 0, "2025/12/31");
    Cliente("9", "ANA", -1, "2026/01/15");
    Cliente("10", "BIA", 0, "2026/01/16");
    Cliente("100", "CAIO", -1, "2026/03/01");
    const QString os = QStringLiteral("Registro de Ordem Serviço"), cli = QStringLiteral("Registro de Clientes");
    EXPECT_EQ(Codigos(Prepara(os, "Excluidos")), (QStringList{"1", "3"}));
    // Both end days count, and the mark plays no part: order 1 is marked and order 2 is not.
    EXPECT_EQ(Codigos(Prepara(os, "Selecionar por data")), (QStringList{"1", "2"}));
    // Both ends of the range are included. Compared as text, "2" to "12" would be an empty range.
    EXPECT_EQ(Codigos(Prepara(os, "Selecionar por Cod", "2", "12")), (QStringList{"2", "3", "12"}));
    EXPECT_EQ(Codigos(Prepara(cli, "Excluidos")), (QStringList{"9", "100"}));
    EXPECT_EQ(Codigos(Prepara(cli, "Selecionar por data")), (QStringList{"9", "10"}));
    // Customer codes are text: the range is numeric all the same (9 to 10, not "10" < "9").
    EXPECT_EQ(Codigos(Prepara(cli, "Selecionar por Cod", "9", "10")), (QStringList{"9", "10"}));
}

TEST_F(RegistrosTeste, EscolhasQueNaoListam)
{
    const QDate d(2026, 1, 1);
    // Each row is a choice and the kind of answer it must get. Table names must match whole
    // ("Registro de Cliente" lists nothing), and a code must be a number from end to end, though
    // spaces around it are accepted, as in " 1 ".
    struct Caso {
        const char* tabela;
        const char* modo;
        const char* de;
        const char* ate;
        Preparo::Tipo tipo;
    } casos[] = {
        {"Registro de Fornecedores", "Selecionar por data", "", "", Preparo::SemData},
        {"Registro de Produtos", "Selecionar por data", "", "", Preparo::SemData},
        {"Atividades usuários", "Excluidos", "", "", Preparo::Atividades},
        {"Atividades usuários", "qualquer", "", "", Preparo::Atividades},
        {"Registro de Cliente", "Excluidos", "", "", Preparo::Nada},
        {"Registro de Clientes", "Todos", "", "", Preparo::Nada},
        {"Registro de Clientes", "Selecionar por Cod", "", "5", Preparo::CodigoInvalido},
        {"Registro de Clientes", "Selecionar por Cod", "1 AND 9 OR 1=1", "5", Preparo::CodigoInvalido},
        {"Registro de Ordem Serviço", "Selecionar por Cod", "1", "9) OR (1=1", Preparo::CodigoInvalido},
        {"Registro de Ordem Serviço", "Selecionar por Cod", "abc", "9", Preparo::CodigoInvalido},
        {"Registro de Visita Técnico", "Selecionar por Cod", " 1 ", "9", Preparo::Listar},
    };
    // The loop goes on after a mismatch, so the message names the row that failed. Only the
    // dialect is needed here, not the test's database.
    for (const Caso& c : casos)
        EXPECT_EQ(PreparaLista(DialetoDe(MotorBanco::SQLite), QString::fromUtf8(c.tabela), QString::fromUtf8(c.modo), d, d,
                               QString::fromUtf8(c.de), QString::fromUtf8(c.ate))
                      .tipo,
                  c.tipo)
            << c.tabela << " " << c.modo << " " << c.de;
}

TEST_F(RegistrosTeste, MarcacaoPelaChaveExata)
{
    // The three records share a code or a name: 2/ANA is the tail of 12/ANA and the start of
    // 2/ANAC, so a loose comparison would touch more than one.
    Cliente("2", "ANA", -1);
    Cliente("12", "ANA", -1);
    Cliente("2", "ANAC", -1);
    const Lista l = Prepara(QStringLiteral("Registro de Clientes"), QStringLiteral("Excluidos"));
    // The indexes below count on the order of insertion: chaves[0] is 2/ANA and chaves[2] is
    // 2/ANAC.
    const QVector<Chave> chaves = ListaChaves(banco, l);
    ASSERT_EQ(chaves.size(), 3);
    // Passing false writes 0 and passing true writes -1; exactly one row may change.
    EXPECT_TRUE(MarcaExcluido(banco, l, chaves[0], false));
    EXPECT_EQ(Conta("Cliente", "Excluidos = 0"), 1);
    EXPECT_EQ(Valor("Cliente", "Excluidos", 0, "NomeCliente"), "ANA");
    EXPECT_EQ(Valor("Cliente", "Excluidos", 0, "CodCliente"), "2");
    EXPECT_TRUE(MarcaExcluido(banco, l, chaves[0], true));
    EXPECT_EQ(Conta("Cliente", "Excluidos = -1"), 3);
    // A record renumbered meanwhile is still found by its keys; one that is
    // gone is reported.
    Chave outra = chaves[2];
    // No row has this rowid, so only the code and the name can lead to the record.
    outra.rowid = 999;
    EXPECT_TRUE(MarcaExcluido(banco, l, outra, false));
    EXPECT_EQ(Conta("Cliente", "Excluidos = 0 AND NomeCliente = 'ANAC'"), 1);
    // Here the rowid does exist but belongs to 12/ANA; a rowid whose keys disagree must not be
    // enough.
    Chave sumida{chaves[1].rowid, QStringLiteral("12"), QStringLiteral("BETO")};
    EXPECT_FALSE(MarcaExcluido(banco, l, sumida, false));
    // Service orders by their number and automatic number.
    const qint64 aut = Os(7, "X", -1);
    Os(7, "Y", -1);
    const Lista lo = Prepara(QStringLiteral("Registro de Ordem Serviço"), QStringLiteral("Excluidos"));
    // Both orders have number 7, so the automatic number, given as the second key, is what tells X
    // from Y.
    EXPECT_TRUE(MarcaExcluido(banco, lo, {aut, 7, aut}, false));
    EXPECT_EQ(Conta("OrdemServico", "Excluidos = 0"), 1);
    EXPECT_EQ(Valor("OrdemServico", "Excluidos", 0, "NomeCliente"), "X");
}

TEST_F(RegistrosTeste, ExclusaoApagaExatamenteOsRegistrosListados)
{
    Os(1, "A", -1);
    Os(2, "B", -1);
    Os(3, "C", -1);
    Os(4, "D", 0);
    const Lista l = Prepara(QStringLiteral("Registro de Ordem Serviço"), QStringLiteral("Excluidos"));
    const QVector<Chave> listados = ListaChaves(banco, l);
    ASSERT_EQ(listados.size(), 3);
    // The return value is the number of rows deleted; order 4, never marked, must remain.
    EXPECT_EQ(ExcluiDefinitivo(banco, l, listados), 3);
    EXPECT_EQ(Conta("OrdemServico"), 1);
    EXPECT_EQ(Valor("OrdemServico", "CodOs", 4, "NomeCliente"), "D");

    // Between the listing and the deletion another workstation restores one
    // record and deletes softly a new one: neither is purged.
    Cliente("1", "A", -1);
    const qint64 restaurado = Cliente("2", "B", -1);
    const Lista lc = Prepara(QStringLiteral("Registro de Clientes"), QStringLiteral("Excluidos"));
    // These keys are read before the two changes below, so they hold customers 1 and 2 but not 3.
    const QVector<Chave> chaves = ListaChaves(banco, lc);
    banco.Altera(QStringLiteral("UPDATE Cliente SET Excluidos = 0 WHERE rowid = ?"), {restaurado});
    Cliente("3", "C", -1);
    // A row goes only if it was listed and is still marked: 2 has lost its mark and 3 was never
    // listed, so one row is deleted and two stay.
    EXPECT_EQ(ExcluiDefinitivo(banco, lc, chaves), 1);
    EXPECT_EQ(Conta("Cliente"), 2);
    EXPECT_EQ(Conta("Cliente", "CodCliente = '1'"), 0);
}

TEST_F(RegistrosTeste, ColunasDaGrade)
{
    Insere(QStringLiteral("Fornecedor"),
           {{"CodFornecedor", 5}, {"NomeEmpresa", "Peças SA"}, {"NomeVendedor", "Rui"}, {"Excluidos", -1}});
    const Lista l = Prepara(QStringLiteral("Registro de Fornecedores"), QStringLiteral("Excluidos"));
    // The checks below index into both lists, so the test stops here if either has another size.
    ASSERT_EQ(l.colunas.size(), 7);
    ASSERT_EQ(l.grade.size(), 7);
    EXPECT_EQ(l.grade[1].titulo, "Nome Empresa");
    EXPECT_EQ(l.grade[5].titulo, "Excluido");
    EXPECT_EQ(l.prefixo, "Fornecedor excluídos - ");
    ModeloPaginado m;
    // The Lista alone carries what the paged model needs: table, columns, condition and bound
    // values.
    m.Consulta(&banco, l.nomeTabela, l.colunas, l.condicao, l.valores);
    ASSERT_EQ(m.ContaTotal(), 1);
    EXPECT_EQ(m.Texto(0, 1), "Peças SA");
    EXPECT_EQ(m.Texto(0, 3), "");
    // The grid shows the stored -1 as a word.
    EXPECT_EQ(m.Texto(0, 5), "Excluido");
    const Lista c = Prepara(QStringLiteral("Registro de Clientes"), QStringLiteral("Selecionar por Cod"), "1", "2");
    EXPECT_EQ(c.grade[5].titulo, "Alterado por por");
    EXPECT_EQ(c.grade[4].largura, 1);
    // No visit is inserted: the titles belong to the prepared list, not to the rows.
    const Lista v = Prepara(QStringLiteral("Registro de Visita Técnico"), QStringLiteral("Selecionar por data"));
    EXPECT_EQ(v.grade[4].titulo, "Data");
    EXPECT_EQ(GradeAtividades().size(), 6);
}

} // namespace

} // namespace admin
