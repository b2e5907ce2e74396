// The order row as the intake saves, shows and deletes it; the pick-up
// request; exact keys with names that hold an apostrophe or a wildcard.

#include "orders/VisitaTecnico.h"
#include "nucleo/Confere.h"
#include "orders/tests/BancoOrdens.h"
#include "orders/EspacoNomes.h"

namespace orders {

namespace Dados = OrdemServicoDados;

namespace {

// The tests call the order's data functions directly, with no window between. A CamposOs of box
// texts goes into Dados::Grava, and the stored columns are read back through Coluna, Valor and
// Conta. A null third argument to Grava makes a new order; a row read earlier with Dados::Le
// updates that order and is also what the save compares the boxes with, so it has to be read
// before the boxes are changed. The tests share the fixture's connection banco, and the save day
// 2026/12/14 comes from its helpers.
class OrdemDadosTeste : public BancoOrdens {};

// The boxes are filled in the window's form, with masks, and checked in the stored form: documents
// and phones as bare digits, dates as yyyy/mm/dd, which sort as text in date order.
TEST_F(OrdemDadosTeste, NovaOrdemGravaAsColunasNaFormaGuardada)
{
    // The apostrophe would end a quoted SQL string early, and % and _ would match other names in a
    // LIKE. The defect codes are given as 7, then 3, so that the order given, the order stored and
    // the order read back can be told apart.
    CamposOs c = Campos(QStringLiteral("D'ÁVILA %_"),
                        {{QStringLiteral("7"), QStringLiteral("X")}, {QStringLiteral("3"), QStringLiteral("Y")}});
    c.cpfCnpj = QStringLiteral("529-982-247/25");
    c.telefone = QStringLiteral("(11)3333-4444");
    c.celular = QStringLiteral("(11)98888-7777");
    c.endereco = QStringLiteral("RUA A-FUNDOS");
    // An empty exit date is an order still in the shop; it must read back as empty text and not as
    // a date.
    c.dataSaida = QString();
    // This text must not survive: Sintoma is built from the defect list, last given first, with a
    // comma after each. X then Y gives "Y,X,".
    c.sintoma = QStringLiteral("é trocado pela lista");
    const auto r = Dados::Grava(banco, c, nullptr, Opcoes());

    EXPECT_EQ(r.codOs, 1);
    // Columns are read by codOsAut, the key of one row. The number codOs can be held by several
    // orders, so it would not pick out a single row.
    const auto texto = [&](const char* col) { return Coluna(r.codOsAut, QString::fromLatin1(col)).toString(); };
    EXPECT_EQ(texto("NomeCliente"), QStringLiteral("D'ÁVILA %_"));
    EXPECT_EQ(texto("CpfCnpj"), QStringLiteral("52998224725"));
    EXPECT_EQ(texto("Telefone"), QStringLiteral("1133334444"));
    EXPECT_EQ(texto("Celular"), QStringLiteral("11988887777"));
    EXPECT_EQ(texto("Sintoma"), QStringLiteral("Y,X,"));
    EXPECT_EQ(texto("ValorPorcentagem"), QStringLiteral("0,00"));
    EXPECT_EQ(texto("DataEntrada"), QStringLiteral("2026/12/14"));
    EXPECT_EQ(texto("DataSaida"), QString());
    EXPECT_EQ(texto("OsAlterado"), QStringLiteral("MARIA"));
    // Every status, decision and deletion column reads 0: the board's
    // pattern for orders not worked on matches six zeros.
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT CAST(CONSERTADO AS TEXT) || CAST(AguardaPeca AS TEXT) || "
                                         "CAST(Orcamento AS TEXT) || CAST(DEVOLVER AS TEXT) || CAST(Saida AS TEXT) || "
                                         "CAST(Excluidos AS TEXT) FROM OrdemServico WHERE CodOSAut = ?"),
                          {r.codOsAut})
                  .toString(),
              QStringLiteral("000000"));
    // The defects in list order, under the order's number.
    EXPECT_EQ(Dados::Defeitos(banco, 1),
              (QList<DefeitoOs>{{QStringLiteral("3"), QStringLiteral("Y")}, {QStringLiteral("7"), QStringLiteral("X")}}));
    // By rowid the lines read X, Y, the order they were given in (7, then 3). Defeitos above
    // returns 3 before 7, so its order comes from the read and not from the order of insertion.
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT group_concat(DefeitoOS, '') FROM (SELECT DefeitoOS FROM SintomaOS "
                                         "ORDER BY rowid) AS d"))
                  .toString(),
              QStringLiteral("XY"));
}

// The new order of a guarantee return, saved with the returned order's
// boxes: entered on the day of the save, not left the shop, a factory
// order; its dates are not the returned order's.
TEST_F(OrdemDadosTeste, RetornoDeGarantiaEntraHojeSemSaida)
{
    // A factory number and two dates that differ from the save day are put in the boxes, so a date
    // copied from them would show in the stored row.
    CamposOs c = Campos(QStringLiteral("ANA"), {{QStringLiteral("1"), QStringLiteral("NAO LIGA")}});
    c.dataEntrada = QStringLiteral("02/11/2026");
    c.dataSaida = QStringLiteral("01/12/2026");
    c.codFabrica = QStringLiteral("7");
    Dados::OpcoesGravacao op = Opcoes();
    // This flag makes the save put its own day in place of the typed entry date and drop the typed
    // exit date, which also leaves Saida at 0.
    op.retornoGarantia = true;
    const auto r = Dados::Grava(banco, c, nullptr, op);
    const auto texto = [&](const char* col) { return Coluna(r.codOsAut, QString::fromLatin1(col)).toString(); };
    EXPECT_EQ(texto("DataEntrada"), QStringLiteral("2026/12/14"));
    EXPECT_EQ(texto("DataSaida"), QString());
    EXPECT_EQ(texto("Saida"), QStringLiteral("0"));
    // Yes is stored as -1 and no as 0 in these columns. The factory number typed stays beside the
    // flag.
    EXPECT_EQ(texto("Fabrica"), QStringLiteral("-1"));
    EXPECT_EQ(texto("CodFabrica"), QStringLiteral("7"));
    // Not a guarantee return: the dates typed are the order's.
    op.retornoGarantia = false;
    // A null original again, so the same boxes give a second order; the flag is the one thing that
    // changed. The typed 01/12/2026 is now stored as 2026/12/01.
    const auto outra = Dados::Grava(banco, c, nullptr, op);
    EXPECT_EQ(Coluna(outra.codOsAut, QStringLiteral("DataSaida")).toString(), QStringLiteral("2026/12/01"));
}

// Hostile values handed to the save straight (a paste past the window, a
// caller without the window's checks): each refused naming its field,
// nothing stored.
TEST_F(OrdemDadosTeste, ValoresHostisNaoSaoGuardados)
{
    // The pointer to member names the box to spoil, so one loop can put the value into a new order
    // and into a shown one. The last field is the name the error text must begin with.
    struct Caso {
        QString CamposOs::*caixa;
        QString valor;
        const char* campo;
    };
    // The dates include days no month has and a real date, 01/01/1800, that is out of range.
    // "1e308" and "NaN" are numbers to a general parser, yet not amounts. MaximoTextoLivre + 1 is
    // the first length past the limit of a free text.
    const Caso casos[] = {
        {&CamposOs::dataEntrada, "31/02/2025", "Data entrada"},
        {&CamposOs::dataEntrada, "00/00/0000", "Data entrada"},
        {&CamposOs::dataEntrada, "abc", "Data entrada"},
        {&CamposOs::dataSaida, "32/01/2025", "Data saída"},
        {&CamposOs::dataNota, "31/04/2025", "Data da nota"},
        {&CamposOs::dataNota, "abc", "Data da nota"},
        {&CamposOs::dataNota, "01/01/1800", "Data da nota"},
        {&CamposOs::valorPorcentagem, "abc", "Valor/Porcentagem"},
        {&CamposOs::valorPorcentagem, "-50,00", "Valor/Porcentagem"},
        {&CamposOs::valorPorcentagem, "1e308", "Valor/Porcentagem"},
        {&CamposOs::valorPorcentagem, "NaN", "Valor/Porcentagem"},
        {&CamposOs::nomeCliente, QString(100003, QLatin1Char('A')), "Nome"},
        {&CamposOs::modelo, QString(100003, QLatin1Char('M')), "Modelo"},
        {&CamposOs::observacao, QString(MaximoTextoLivre + 1, QLatin1Char('O')), "Observação"},
        {&CamposOs::observacao, QString(100003, QLatin1Char('O')), "Observação"},
        {&CamposOs::estadoAparelho, QString(MaximoTextoLivre + 1, QLatin1Char('E')), "Estado do aparelho"},
        {&CamposOs::acessorio, QString(MaximoTextoLivre + 1, QLatin1Char('A')), "Acessórios"},
        {&CamposOs::telefone, "abc", "Telefone"},
    };
    // The order stored beforehand is read once here and compared with its row after the loop, so a
    // refused save that still wrote a column would show.
    const qint64 existente = InsereOrdem(5, QStringLiteral("ANA"));
    const OrdemLida mostrada = *Dados::Le(banco, existente);
    for (const Caso& c : casos) {
        // Some values are 100003 characters long; the trace keeps the first 20 so that a failure
        // stays readable.
        SCOPED_TRACE(c.valor.left(20).toStdString());
        CamposOs nova = Campos(QStringLiteral("JOSÉ"));
        // The member access in c.caixa binds before .*, so this assigns to the box of nova that
        // the case points at.
        nova.*c.caixa = c.valor;
        auto op = Opcoes();
        // With a new customer announced the save would also insert a Cliente row; the count of 0
        // at the end shows that a refused order leaves none behind.
        op.clienteNovo = true;
        try {
            Dados::Grava(banco, nova, nullptr, op);
            // Reached when Grava returned without an exception. The loop goes on, so one value let
            // through does not hide the cases after it.
            ADD_FAILURE() << "guardado";
        } catch (const ErroValor& e) {
            // The colon closes the field's name, so an error for a field whose name merely begins
            // the same does not pass. The names hold accents and are read as UTF-8.
            EXPECT_TRUE(e.Texto().startsWith(QString::fromUtf8(c.campo) + QLatin1Char(':'))) << e.Texto().toStdString();
        }
        // The same value typed over a shown order.
        CamposOs alterada = Dados::CamposDe(mostrada);
        alterada.*c.caixa = c.valor;
        // The boxes come from the shown row, so the spoiled one is the only difference. The same
        // mostrada serves each turn because no save is expected to go through.
        EXPECT_THROW(Dados::Grava(banco, alterada, &mostrada, Opcoes()), ErroValor);
    }
    EXPECT_EQ(Conta("OrdemServico"), 1);
    EXPECT_EQ(Conta("Cliente"), 0);
    EXPECT_EQ(Dados::Le(banco, existente)->valores, mostrada.valores);
}

TEST_F(OrdemDadosTeste, MostraComMascarasDatasENulos)
{
    // The row is inserted in its stored form, bare digits and yyyy/mm/dd, with no
    // ValorPorcentagem, to see what CamposDe makes of each column for the boxes.
    const qint64 id = InsereOrdem(12, QStringLiteral("ANA"),
                                  {{"CpfCnpj", "01234567890"}, {"Telefone", "33334444"}, {"Celular", "11988887777"},
                                   {"DataEntrada", "2026/03/05"}, {"Fabrica", 0}, {"Saida", -1},
                                   {"TipoPorcentagem", 0}, {"CodFabrica", "77"}});
    const auto o = Dados::Le(banco, id);
    ASSERT_TRUE(o);
    const CamposOs c = Dados::CamposDe(*o);
    EXPECT_EQ(c.codOs, QStringLiteral("12"));
    // Eleven digits are grouped 3-3-3/2. The leading zero is kept, so the document is treated as
    // text and not as a number.
    EXPECT_EQ(c.cpfCnpj, QStringLiteral("012-345-678/90"));
    // Eight digits have no area code, and the mask fills it with 00: 33334444 is shown as
    // (00)3333-4444.
    EXPECT_EQ(c.telefone, QStringLiteral("(00)3333-4444"));
    EXPECT_EQ(c.celular, QStringLiteral("(11)98888-7777"));
    EXPECT_EQ(c.dataEntrada, QStringLiteral("05/03/2026"));
    EXPECT_EQ(c.valorPorcentagem, QStringLiteral("0,00")); // Null
    EXPECT_FALSE(c.fabrica);
    EXPECT_TRUE(o->Finalizada());
    // A CNPJ of another length takes the CNPJ mask.
    banco.Altera(QStringLiteral("UPDATE OrdemServico SET CpfCnpj = '1234567890'"));
    // Ten digits are filled with zeros on the left to fourteen, 00001234567890, and then grouped
    // 2-3-3-4/2.
    EXPECT_EQ(Dados::CamposDe(*Dados::Le(banco, id)).cpfCnpj, QStringLiteral("00-001-234-5678/90"));
}

// Saving over a shown order that has not left the shop clears its contact date and contact flag
// and puts the defect list of the boxes in place of the stored one.
TEST_F(OrdemDadosTeste, OrdemMostradaSemSaidaZeraContatoEReescreveDefeitos)
{
    const qint64 id = InsereOrdem(5, QStringLiteral("ANA"),
                                  {{"DataContato", "2026/01/02"}, {"Contato", -1}, {"Telefone", "33334444"},
                                   {"DataEntrada", "2026/01/01"}, {"Saida", 0}, {"Fabrica", 0}});
    InsereDefeito(5, QStringLiteral("ANA"), QStringLiteral("1"), QStringLiteral("VELHO"));
    // Order 55 of the same customer begins with the digit 5, so a match on part of the number, or
    // on the name alone, would take this line along with those of order 5.
    InsereDefeito(55, QStringLiteral("ANA"), QStringLiteral("1"), QStringLiteral("DE OUTRA"));
    const auto o = Dados::Le(banco, id);
    CamposOs c = Dados::CamposDe(*o);
    c.modelo = QStringLiteral("LCD 40");
    // The list is replaced whole. VELHO is not in it and must be gone after the save, not kept
    // beside NOVO.
    c.defeitos = {{QStringLiteral("2"), QStringLiteral("NOVO")}};
    Dados::Grava(banco, c, &*o, Opcoes());

    EXPECT_EQ(Coluna(id, QStringLiteral("Modelo")).toString(), QStringLiteral("LCD 40"));
    // A Null and an empty text both read as an empty string here, so this holds for either way of
    // clearing the date.
    EXPECT_EQ(Coluna(id, QStringLiteral("DataContato")).toString(), QString());
    EXPECT_EQ(Coluna(id, QStringLiteral("Contato")).toInt(), 0);
    // A phone shown through its mask and not edited keeps its stored digits.
    EXPECT_EQ(Coluna(id, QStringLiteral("Telefone")).toString(), QStringLiteral("33334444"));
    EXPECT_EQ(Coluna(id, QStringLiteral("DataEntrada")).toString(), QStringLiteral("2026/01/01"));
    EXPECT_EQ(Dados::Defeitos(banco, 5),
              (QList<DefeitoOs>{{QStringLiteral("2"), QStringLiteral("NOVO")}}));
    EXPECT_EQ(Conta(QStringLiteral("SintomaOS"), QStringLiteral("DefeitoOS = 'DE OUTRA'")), 1);
}

// Two changes to one order are merged when they touch different boxes and refused when they touch
// the same one. The save can tell them apart because it has the row as it was read.
TEST_F(OrdemDadosTeste, AlteracaoDeOutroComputadorNaoSePerde)
{
    const qint64 id = InsereOrdem(5, QStringLiteral("ANA"), {{"Telefone", "1133334444"}, {"Modelo", "A"}});
    const auto o = Dados::Le(banco, id);
    // A second connection to the same database file plays the other computer. It writes after o
    // was read, so o is out of date on purpose.
    Banco outro;
    ASSERT_TRUE(outro.Abre(sessao.local.caminhoBanco));
    outro.Altera(QStringLiteral("UPDATE OrdemServico SET Telefone = '1199990000' WHERE CodOSAut = ?"), {id});

    // Another box changed here: both changes stay.
    CamposOs c = Dados::CamposDe(*o);
    c.modelo = QStringLiteral("B");
    // The phone box still holds the number o was read with, so it counts as not edited here and
    // does not go over the 1199990000 written meanwhile.
    Dados::Grava(banco, c, &*o, Opcoes());
    EXPECT_EQ(Coluna(id, QStringLiteral("Telefone")).toString(), QStringLiteral("1199990000"));
    EXPECT_EQ(Coluna(id, QStringLiteral("Modelo")).toString(), QStringLiteral("B"));

    // The same box changed there and here: refused, nothing written.
    const auto o2 = Dados::Le(banco, id);
    outro.Altera(QStringLiteral("UPDATE OrdemServico SET Modelo = 'C' WHERE CodOSAut = ?"), {id});
    CamposOs c2 = Dados::CamposDe(*o2);
    c2.modelo = QStringLiteral("D");
    // The brand does not clash with anything. It is changed as well to show that a refusal drops
    // the whole save and not just the column in conflict.
    c2.marca = QStringLiteral("SONY");
    EXPECT_THROW(Dados::Grava(banco, c2, &*o2, Opcoes()), RegistroAlteradoFora);
    EXPECT_EQ(Coluna(id, QStringLiteral("Modelo")).toString(), QStringLiteral("C"));
    EXPECT_EQ(Coluna(id, QStringLiteral("Marca")).toString(), QString());
}

TEST_F(OrdemDadosTeste, ClienteNovoRecebeOProximoCodigo)
{
    // Codes 9 and 10 tell a numeric maximum from a text one: as text "9" sorts after "10" and the
    // next code would be 10 again. The deleted customer's code still counts, so the new one is 11.
    InsereCliente(QStringLiteral("9"), QStringLiteral("ANA"));
    InsereCliente(QStringLiteral("10"), QStringLiteral("JOÃO"), {{"Excluidos", -1}});
    auto op = Opcoes();
    op.clienteNovo = true;
    CamposOs c = Campos(QStringLiteral("D'ÁVILA"));
    c.cpfCnpj = QStringLiteral("529-982-247/25");
    c.ncasa = QStringLiteral("12");
    const auto r = Dados::Grava(banco, c, nullptr, op);
    EXPECT_TRUE(r.clienteCriado);
    EXPECT_EQ(r.codCliente, QStringLiteral("11"));
    EXPECT_EQ(Valor("Cliente", "CodCliente", "11", "NomeCliente").toString(), QStringLiteral("D'ÁVILA"));
    EXPECT_EQ(Valor("Cliente", "CodCliente", "11", "CnpjCpf").toString(), QStringLiteral("52998224725"));
    EXPECT_EQ(Valor("Cliente", "CodCliente", "11", "Numero").toString(), QStringLiteral("12"));
    EXPECT_EQ(Valor("Cliente", "CodCliente", "11", "Excluidos").toInt(), 0);
    // The order is stored with the code the save has just given out, though the boxes did not hold
    // it.
    EXPECT_EQ(Coluna(r.codOsAut, QStringLiteral("CodCliente")).toString(), QStringLiteral("11"));
}

// A logical delete sets Excluidos to -1 and records the user; the order and its defect lines stay
// in their tables. The order leaves the active count, 0, and stays in the full count, 1.
TEST_F(OrdemDadosTeste, ExclusaoLogicaMantemTudo)
{
    const qint64 id = InsereOrdem(1, QStringLiteral("ANA"));
    InsereDefeito(1, QStringLiteral("ANA"), QStringLiteral("1"), QStringLiteral("X"));
    Dados::ExcluiLogico(banco, id, QStringLiteral("MARIA"));
    EXPECT_EQ(Coluna(id, QStringLiteral("Excluidos")).toInt(), -1);
    EXPECT_EQ(Coluna(id, QStringLiteral("OsAlterado")).toString(), QStringLiteral("MARIA"));
    EXPECT_EQ(Conta(QStringLiteral("SintomaOS")), 1);
    EXPECT_FALSE(Dados::LeEntregue(banco, 1, id));
    EXPECT_EQ(Dados::ContaAtivas(banco), 0);
    EXPECT_EQ(Dados::ContaTodas(banco), 1);
}

TEST_F(OrdemDadosTeste, ExclusaoFisicaLevaSoOsFilhosDaOrdem)
{
    const qint64 id1 = InsereOrdem(1, QStringLiteral("ANA"));
    // Numbers 11 and 21 contain the digit 1 and belong to the same customer, so their parts,
    // defects and services would go too if the number were matched in part.
    InsereOrdem(11, QStringLiteral("ANA"));
    InsereOrdem(21, QStringLiteral("ANA"));
    for (qint64 os : {1, 11, 21}) {
        Insere(QStringLiteral("PecasAplicadas"), {{"CodOs", os}, {"NomeCliente", "ANA"}, {"Descricao", "PECA"}});
        InsereDefeito(os, QStringLiteral("ANA"), QStringLiteral("1"), QStringLiteral("X"));
        Insere(QStringLiteral("ServicoOS"), {{"CodOS", os}, {"NomeOs", "ANA"}, {"Servico", "S"}});
    }
    // The visit numbered 1 of ANA keeps its material.
    Insere(QStringLiteral("PecasAplicadas"),
           {{"CodOs", 1}, {"NomeCliente", "ANA"}, {"TipoVisita", "VisitaTecnico"}, {"Descricao", "MATERIAL"}});
    // A stock row that is read again after the delete: its quantity must still be 5.
    Insere(QStringLiteral("Produto"), {{"CodPeca", 1}, {"QuantidadeEstoque", "5"}});

    Dados::ExcluiFisico(banco, id1);
    EXPECT_EQ(Conta(QStringLiteral("OrdemServico")), 2);
    // The line left under number 1 is the visit's material. With the parts of orders 11 and 21
    // that makes the three counted next.
    EXPECT_EQ(Conta(QStringLiteral("PecasAplicadas"), QStringLiteral("CodOs = 1")), 1);
    EXPECT_EQ(Conta(QStringLiteral("PecasAplicadas")), 3);
    EXPECT_EQ(Conta(QStringLiteral("SintomaOS")), 2);
    EXPECT_EQ(Conta(QStringLiteral("ServicoOS")), 2);
    EXPECT_EQ(Valor("Produto", "CodPeca", 1, "QuantidadeEstoque").toString(), QStringLiteral("5"));
    // The row is gone by now, and deleting by a key that finds nothing raises an error instead of
    // passing as done.
    EXPECT_THROW(Dados::ExcluiFisico(banco, id1), ErroBanco);
}

// Vizinha takes a number and a key and returns the key of the order to show next: the lower number
// if there is one, otherwise the higher.
TEST_F(OrdemDadosTeste, VizinhaEAvisoDeNumeroRepetido)
{
    const qint64 a = InsereOrdem(3, QStringLiteral("ANA"), {{"CodCliente", "7"}, {"Tipo", "TV"}});
    const qint64 b = InsereOrdem(5, QStringLiteral("JOÃO"));
    const qint64 c = InsereOrdem(9, QStringLiteral("RITA"));
    // The deleted order 4 lies between 3 and 5 and must be skipped, so the neighbour of 5 is 3.
    InsereOrdem(4, QStringLiteral("EXCLUÍDA"), {{"Excluidos", -1}});
    EXPECT_EQ(Dados::Vizinha(banco, 5, b), a);
    EXPECT_EQ(Dados::Vizinha(banco, 3, a), b);
    EXPECT_EQ(Dados::Vizinha(banco, 9, c), b);
    // A number given twice: the neighbour by key within it first.
    const qint64 d = InsereOrdem(5, QStringLiteral("LIA"));
    EXPECT_EQ(Dados::Vizinha(banco, 5, d), b);
    EXPECT_EQ(Dados::Vizinha(banco, 3, a), b);
    InsereOrdem(3, QStringLiteral("REPETIDA"), {{"Excluidos", -1}});
    const qint64 e = InsereOrdem(3, QStringLiteral("MAIS UMA"));
    // Three orders now hold number 3. The deleted one is passed over, and the active one with a
    // later key comes before the move to number 5.
    EXPECT_EQ(Dados::Vizinha(banco, 3, a), e);
    EXPECT_EQ(Dados::NumeroExistente(banco, QStringLiteral("3")), QStringLiteral("7-ANA-TV"));
    // A deleted order still occupies its number. The text is code, name and type joined by
    // hyphens, so an empty code and type leave a hyphen at either end.
    EXPECT_EQ(Dados::NumeroExistente(banco, QStringLiteral("4")), QStringLiteral("-EXCLUÍDA-"));
    EXPECT_EQ(Dados::NumeroExistente(banco, QStringLiteral("33")), QString());
    // The typed text is compared as a value. Were it pasted into the SQL, the OR would match every
    // order.
    EXPECT_EQ(Dados::NumeroExistente(banco, QStringLiteral("3' OR 1=1")), QString());
}

TEST_F(OrdemDadosTeste, PedidoDeBuscaGravaUmaVisita)
{
    // One-digit hour and minutes, to see that the stored time is filled to "09:05".
    const QDateTime agora(QDate(2026, 12, 14), QTime(9, 5));
    EXPECT_EQ(VisitaTecnico::GeraVisitaBusca(banco, {"7", "ANA", "RUA A", ""}, "MARIA", agora), 1);
    Insere(QStringLiteral("VisitaTecnico"), {{"CodManu", 57}});
    // The visit's number is the highest in the table plus one: 1 when it is empty, 58 after 57.
    EXPECT_EQ(VisitaTecnico::GeraVisitaBusca(banco, {"7", "D'ÁVILA", "RUA B", "12"}, "MARIA", agora), 58);
    const auto v = [&](qint64 n, const char* col) { return Valor("VisitaTecnico", "CodManu", n, col); };
    // With no order number the text stops after "nº ". The lines are parted by CR and LF.
    EXPECT_EQ(v(1, "Solicitacao").toString(),
              QStringLiteral("Buscar aparelho para conserto\r\nOrdem de Serviço de entrada nº "));
    EXPECT_EQ(v(58, "Solicitacao").toString(),
              QStringLiteral("Buscar aparelho para conserto\r\nOrdem de Serviço de entrada nº 12"));
    EXPECT_EQ(v(58, "NomeCliente").toString(), QStringLiteral("D'ÁVILA"));
    EXPECT_EQ(v(58, "EndTel").toString(), QStringLiteral("RUA B"));
    EXPECT_EQ(v(58, "DataSolicitada").toString(), QStringLiteral("2026/12/14"));
    EXPECT_EQ(v(58, "HoraSolicitada").toString(), QStringLiteral("09:05"));
    EXPECT_EQ(v(58, "TipoFormulario").toString(), QStringLiteral("Visita"));
    EXPECT_EQ(v(58, "MaoObra").toString(), QStringLiteral("0,00"));
    EXPECT_EQ(v(58, "Aguarda").toInt(), -1);
    EXPECT_EQ(v(58, "Atendida").toInt(), 0);
    EXPECT_EQ(v(58, "Excluidos").toInt(), 0);
    EXPECT_EQ(v(58, "Tecnico").toString(), QStringLiteral("MARIA"));
    EXPECT_EQ(v(58, "OsAlterado").toString(), QStringLiteral("MARIA"));
}

} // namespace

} // namespace orders
