// The card's data class without the window: what an order shows (field
// table, masks, the quote decision and its sentence, pick-up and delivery),
// the photo slots, the history and the delete by exact keys.

#include "BancoCartao.h"

#include "janelas/ModeloPaginado.h"

#include <QSqlDriver>
#include <functional>
#include <sqlite3.h>
#include "ordercard/CartaoDados.h"
#include "ordercard/EspacoNomes.h"

namespace ordercard {

namespace {

// Each test writes its own rows through the base class's Ordem and Insere, then checks what
// CartaoDados reads back from the same banco. No window takes part.
class CartaoDadosTeste : public BancoCartao {
protected:
    // Reads the order by its key and builds the view in one go, so a failure in either step comes
    // out of this call. The key must be one Ordem has returned, since the view is built from the
    // order found.
    VistaCartao Vista(qint64 codOsAut, int registros = 1)
    {
        const auto o = CartaoDados(banco).Le(codOsAut);
        EXPECT_TRUE(o.has_value());
        // The day, the time, the logged user and the card colour are fixed here rather than taken
        // from the clock or a session. That lets tests name the exact fallbacks: 14/12/2026,
        // 09:30, MARIA and 12345.
        return MontaVista(*o, {registros, QDate(2026, 12, 14), QTime(9, 30), QStringLiteral("MARIA"), 12345});
    }
};

TEST_F(CartaoDadosTeste, MostraOsCamposComMascarasEDatas)
{
    const qint64 k = Ordem(7, QStringLiteral("JOSÉ D'ÁVILA"), {"Fabrica", "TipoPorcentagem"},
                           {{"CodCliente", "31"},
                            {"CpfCnpj", "01234567890"},
                            {"Telefone", "1133334444"},
                            {"Celular", "11999998888"},
                            {"Tipo", "TELEVISOR"},
                            {"Marca", "SEMP"},
                            {"CodFabrica", "F-9"},
                            {"DataNota", "3/4/26"},
                            {"DataEntrada", "2026/12/01"},
                            {"DataSaida", "2026/12/10"},
                            {"DataEntrega", "2026/12/20"},
                            {"HoraSolicitada", "14:15"},
                            {"ServicoExecutado", "TROCA DO FLY"},
                            {"MaoObra", "50,00"},
                            {"ValorVenda", "10,00"},
                            {"ValorPagar", "1234,5"},
                            {"Img2Aparelho", "/fotos/72.jpg"},
                            {"OsAlterado", "JOAO"}});
    const VistaCartao v = Vista(k, 3);
    // Pairs of field index and expected text. The eleven digits 01234567890 become 012-345-678/90,
    // and 1234,5 gains its thousands point and second decimal as 1.234,50. The stored 2026/12/01
    // is turned round to 01/12/2026, while 3/4/26 stays as written. The name loses its apostrophe.
    // Field 30 joins the status and the decision sentence, which starts with its own space, hence
    // the two spaces.
    const QList<QPair<int, QString>> esperado = {
        {0, "7"},
        {1, "012-345-678/90"},
        {2, "JOSÉ DÁVILA"},
        {7, "(11)3333-4444"},
        {8, "(11)99999-8888"},
        {14, "3/4/26"},
        {22, "F-9"},
        {23, "01/12/2026"},
        {24, "10/12/2026"},
        {25, ""},
        {26, "10,00"},
        {27, "50,00"},
        {28, "1.234,50"},
        {29, "31"},
        {35, "TROCA DO FLY"},
        {39, "TROCA DO FLY"},
        {30, "Sem resposta...  CLIENTE AINDA NÃO AUTORIZOU O ORÇAMENTO"},
    };
    for (const auto& [i, t] : esperado)
        EXPECT_EQ(v.txt.value(i), t) << "Txt(" << i << ")";
    EXPECT_EQ(v.tipo, "TELEVISOR");
    EXPECT_EQ(v.marca, "SEMP");
    EXPECT_TRUE(v.fabrica);
    EXPECT_TRUE(v.tipoPorcentagem);
    // The order is written without a percentage value, and the card shows it as zero money rather
    // than as an empty field.
    EXPECT_EQ(v.valorPorcentagem, "0,00");
    EXPECT_EQ(v.statusConserto, "Sem resposta...");
    // The list counts from zero, so Img2Aparelho lands at index 1.
    EXPECT_EQ(v.imagens[1], "/fotos/72.jpg");
    EXPECT_EQ(v.tecnico, "MARIA"); // none stored: the logged user
    EXPECT_FALSE(v.codTecnico.has_value());
    EXPECT_EQ(v.dataEntrega, QDate(2026, 12, 20));
    EXPECT_EQ(v.hora, QTime(14, 15));
    EXPECT_EQ(v.decisao, DecisaoCartao::Indeciso);
    // The 3 is the count handed to Vista, not one read from the table, where this test has written
    // a single order so far.
    EXPECT_EQ(v.titulo, "Cadastro de Ordem de Serviço   3   registros  --------   Alterado por: JOAO");

    // A CNPJ fills its fourteen places; nothing stored shows nothing; no
    // delivery date shows today, no time the current one.
    const qint64 k2 = Ordem(8, "ANA", {}, {{"CpfCnpj", "12345678000199"}});
    const VistaCartao v2 = Vista(k2);
    // Fourteen digits are grouped 2-3-3-4/2, against 3-3-3/2 for the eleven digits above.
    EXPECT_EQ(v2.txt.value(1), "12-345-678-0001/99");
    EXPECT_EQ(v2.txt.value(7), "");
    EXPECT_EQ(v2.txt.value(28), "0,00");
    EXPECT_EQ(v2.dataEntrega, QDate(2026, 12, 14));
    EXPECT_EQ(v2.hora, QTime(9, 30));
}

// Several marks can be set on one order, and the strongest gives the decision: Devolver beats
// Garantia, Garantia beats Recusado, and Recusado beats Aprovado. With none of them set, the order
// is Indeciso.
TEST_F(CartaoDadosTeste, DecisaoUltimaRegraQueValeEAviso)
{
    const struct {
        QStringList sim;
        const char* legenda;
        const char* frase;
        // Expected only for an approved order still marked Orcamento or AguardaPeca. Approved and
        // CONSERTADO gives none, and neither does Orcamento without approval.
        bool aviso;
        // False once the order is under Garantia or Devolver; the customer's yes or no can still
        // be changed in the other cases.
        bool decisoes;
    } casos[] = {
        {{"Aprovado", "Orcamento"}, "Aprovado", " CLIENTE APROVOU ORÇAMENTO", true, true},
        {{"Aprovado", "AguardaPeca"}, "Aprovado", " CLIENTE APROVOU ORÇAMENTO", true, true},
        {{"Aprovado", "CONSERTADO"}, "Aprovado", " CLIENTE APROVOU ORÇAMENTO", false, true},
        {{"Orcamento"}, "Indeciso", " CLIENTE AINDA NÃO AUTORIZOU O ORÇAMENTO", false, true},
        {{"Aprovado", "Recusado"}, "Recusado", " CLIENTE NÃO AUTORIZOU O ORÇAMENTO", false, true},
        {{"Aprovado", "Recusado", "Garantia"}, "Garantia", " APARELHO ESTÁ NA GARANTIA", false, false},
        {{"Recusado", "Garantia", "DEVOLVER"}, "Devolver", " ESTÁ SEM DEFEITO OU SEM PEÇA PARA REPOSIÇÃO", false,
         false},
    };
    qint64 n = 1;
    for (const auto& c : casos) {
        // The status is stored here, so field 30 must start with it instead of the default "Sem
        // resposta..." that an order without one shows.
        const qint64 k = Ordem(n++, "ANA", c.sim, {{"StatusConserto", "TV JÁ ESTÁ ORÇAMENTADO"}});
        const VistaCartao v = Vista(k);
        const SeloDecisao selo = SeloDaDecisao(v.decisao);
        EXPECT_EQ(selo.legenda, QString::fromUtf8(c.legenda)) << c.sim.join(',').toStdString();
        EXPECT_EQ(v.txt.value(30), QStringLiteral("TV JÁ ESTÁ ORÇAMENTADO ") + QString::fromUtf8(c.frase));
        EXPECT_EQ(v.aviso, c.aviso) << c.sim.join(',').toStdString();
        EXPECT_EQ(v.decisoesHabilitadas, c.decisoes);
    }
}

// Saida outranks ChamadoTecnico when both are set. Only Saida makes the order delivered, and an
// order with neither keeps the decision sentence and the 12345 colour given to Vista.
TEST_F(CartaoDadosTeste, RetiradaEEntregaPintamOCartao)
{
    const struct {
        QStringList sim;
        const char* faixa;
        // A QVariant because the rows mix a plain number with the CoresCartao constants; both
        // sides are compared as 64-bit integers below.
        QVariant cor;
        bool entregue;
    } casos[] = {
        {{}, "Sem resposta...  CLIENTE AINDA NÃO AUTORIZOU O ORÇAMENTO", 12345, false},
        {{"ChamadoTecnico"}, "AGUARDANDO RETIRADA DO APARELHO NA CASA DO CLIENTE", CoresCartao::Amarelo, false},
        {{"Saida"}, "ESTE APARELHO JÁ FOI RETIRADO PELO CLIENTE", CoresCartao::AzulClaro, true},
        {{"ChamadoTecnico", "Saida"}, "ESTE APARELHO JÁ FOI RETIRADO PELO CLIENTE", CoresCartao::AzulClaro, true},
    };
    qint64 n = 1;
    for (const auto& c : casos) {
        const VistaCartao v = Vista(Ordem(n++, "ANA", c.sim));
        EXPECT_EQ(v.txt.value(30), QString::fromUtf8(c.faixa));
        EXPECT_EQ(v.corCartao.toLongLong(), c.cor.toLongLong());
        EXPECT_EQ(v.osEntregue, c.entregue);
    }
    EXPECT_EQ(LegendasDaRetirada(true, true).botao, "&Retirado");
    // With the first argument false, the second alone picks the label: true gives "Dia contato:",
    // false gives "Data Contato:".
    EXPECT_EQ(LegendasDaRetirada(false, true).etiqueta29, "Dia contato:");
    EXPECT_EQ(LegendasDaRetirada(false, false).etiqueta29, "Data Contato:");
}

TEST_F(CartaoDadosTeste, ValorQueNaoEhDinheiroFalhaAVista)
{
    const qint64 k = Ordem(1, "ANA", {}, {{"ValorPagar", "abc"}});
    // An order with no amount shows 0,00, but text that isn't a number must raise the error, so
    // that a damaged amount is never shown as zero.
    EXPECT_THROW(Vista(k), ErroBanco);
}

TEST_F(CartaoDadosTeste, PassosDasFotos)
{
    // Button 0 steps back and button 1 steps forward through slots 1 to 3; a step past either end,
    // or from slot 0, gives nothing. The captions name the neighbours of the new slot, held within
    // 1 to 3: arriving at 2 gives Foto 1 and Foto 3, arriving at 1 gives Foto 1 and Foto 2.
    const struct {
        int slot, botao;
        std::optional<int> novo;
        const char *anterior, *proximo;
    } casos[] = {
        {1, 0, std::nullopt, "", ""},
        {2, 0, 1, "Foto 1", "Foto 2"},
        {3, 0, 2, "Foto 1", "Foto 3"},
        {1, 1, 2, "Foto 1", "Foto 3"},
        {2, 1, 3, "Foto 2", "Foto 3"},
        {3, 1, std::nullopt, "", ""},
        {0, 1, std::nullopt, "", ""},
        {0, 0, std::nullopt, "", ""},
    };
    for (const auto& c : casos) {
        const auto p = PassoFoto(c.slot, c.botao);
        // Stops the test on a mismatch, so that past the check below both optionals hold a value
        // and can be read.
        ASSERT_EQ(p.has_value(), c.novo.has_value()) << c.slot << " " << c.botao;
        if (!p)
            continue;
        EXPECT_EQ(p->slot, *c.novo);
        EXPECT_EQ(p->anterior, c.anterior);
        EXPECT_EQ(p->proximo, c.proximo);
    }
    EXPECT_EQ(NomeFoto("12", "", 2), "122");
    // A slash in the second argument must not reach the name, or it would add folders to it.
    EXPECT_FALSE(NomeFoto("12", "../X/Y", 1).contains('/'));
}

// The opening: the lowest number not deleted, of a number given twice the
// first key; the caption counts the orders not deleted, whatever the mark.
TEST_F(CartaoDadosTeste, AberturaMostraOMenorNumeroAtivoEContaAsAtivas)
{
    CartaoDados d(banco);
    EXPECT_FALSE(d.Primeira().ordem.has_value());
    EXPECT_EQ(d.Primeira().registros, 0);
    Ordem(30, "ANA");
    // Orders 10 and 11 carry the deleted mark in two ways, by the list of marks and as a stored 1.
    // Both must be passed over, which leaves 20 as the lowest number and 30, 20 and 20 as the
    // three counted.
    Ordem(10, "BIA", {"Excluidos"});
    Ordem(11, "CAIO", {}, {{"Excluidos", 1}});
    const qint64 primeira = Ordem(20, "DIA");
    Ordem(20, "EVA");
    const LeituraCartao l = d.Primeira();
    ASSERT_TRUE(l.ordem.has_value());
    EXPECT_EQ(l.ordem->Valor("CodOSAut").toLongLong(), primeira);
    EXPECT_EQ(l.registros, 3);
    EXPECT_EQ(d.ContaAtivas(), 3);
}

TEST_F(CartaoDadosTeste, HistoricoDoClienteExatoComExcluidas)
{
    Ordem(3, "ANA", {}, {{"CodCliente", "7"}, {"Tipo", "RADIO"}, {"DataSaida", "2026/01/02"}});
    Ordem(4, "ANA", {"Excluidos"}, {{"CodCliente", "7"}});
    // Customer 77 must stay out of the search for 7: the code is matched whole, not by its start.
    Ordem(5, "ANA", {}, {{"CodCliente", "77"}});
    ModeloPaginado m;
    CartaoDados::ConsultaHistorico(m, &banco, "7");
    ASSERT_EQ(m.ContaTotal(), 2);
    m.LeTudo();
    EXPECT_EQ(m.Texto(0, 0), "3");
    EXPECT_EQ(m.Texto(0, 1), "RADIO");
    EXPECT_EQ(m.Texto(0, 5), "02/01/2026");
    EXPECT_EQ(m.Texto(1, 0), "4");
}

// A customer's history is read whole in one statement when it fits a page,
// and a longer one goes on to every order; either way in number order
// (rows written in another order), the deleted ones too.
TEST_F(CartaoDadosTeste, HistoricoEmOrdemCurtoOuMaiorQueUmaPagina)
{
    // Customer 7: three orders written out of order; customer 8: a page and
    // a half written from the highest number down; customer 9: none.
    for (qint64 n : {30, 10, 20})
        Ordem(n, "ANA", n == 20 ? QStringList{"Excluidos"} : QStringList{}, {{"CodCliente", "7"}});
    // Writes 1400 down to 1001, 400 rows, so row order is the exact reverse of number order and a
    // search that forgot to sort would show it.
    for (qint64 n = 1400; n > 1000; --n)
        Ordem(n, "BIA", {}, {{"CodCliente", "8"}});
    Ordem(99, "CAIO", {}, {{"CodCliente", "77"}});

    // The statements the file's engine runs for a search.
    QStringList lidos;
    // Runs a search and leaves in lidos the text of the statements it ran. On the server there is
    // no SQLite handle to trace, so the search just runs, and the checks on lidos are skipped
    // there too.
    const auto conta = [&](const std::function<void()>& busca) {
        lidos.clear();
        if (banco.NoServidor()) {
            busca();
            return;
        }
        // Qt hands the handle over as a QVariant holding a sqlite3*, so data() points to that
        // pointer and has to be read through once more.
        sqlite3* bd = *static_cast<sqlite3* const*>(banco.Conexao().driver()->handle().data());
        // SQLite takes a plain C function here, so the lambda can't capture; the list travels as
        // the context pointer and comes back as the second argument.
        sqlite3_trace_v2(
            bd, SQLITE_TRACE_STMT,
            [](unsigned, void* lista, void* comando, void*) {
                static_cast<QStringList*>(lista)->append(
                    QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(comando))));
                return 0;
            },
            &lidos);
        busca();
        // An empty mask takes the trace off. Without this, later statements on the connection
        // would go on appending to lidos, even after the test has ended and the list is gone.
        sqlite3_trace_v2(bd, 0, nullptr, nullptr);
    };

    const struct {
        const char* cliente;
        int total;
        qint64 primeira, ultima;
    } casos[] = {{"7", 3, 10, 30}, {"8", 400, 1001, 1400}, {"9", 0, 0, 0}};
    // One model serves all the searches, so each must replace the rows of the one before; customer
    // 9 has to come out empty right after the 400 rows of customer 8.
    ModeloPaginado m;
    for (const auto& c : casos) {
        conta([&] { CartaoDados::ConsultaHistorico(m, &banco, QString::fromLatin1(c.cliente)); });
        ASSERT_EQ(m.ContaTotal(), c.total) << c.cliente;
        // Up to 256 rows, the total and the rows must come from a single statement. The 400-row
        // history needs more, and their number isn't checked.
        if (!banco.NoServidor() && c.total <= 256) {
            EXPECT_EQ(lidos.size(), 1) << c.cliente << ": " << lidos.join(QLatin1Char('\n')).toStdString();
        }
        m.LeTudo();
        ASSERT_EQ(m.rowCount(), c.total) << c.cliente;
        if (c.total == 0)
            continue;
        EXPECT_EQ(m.Texto(0, 0).toLongLong(), c.primeira) << c.cliente;
        EXPECT_EQ(m.Texto(c.total - 1, 0).toLongLong(), c.ultima) << c.cliente;
        // Strictly rising numbers also show that no row is repeated where one page meets the next.
        for (int i = 1; i < c.total; ++i)
            ASSERT_LT(m.Texto(i - 1, 0).toLongLong(), m.Texto(i, 0).toLongLong()) << c.cliente << " row " << i;
    }

    // The same in the order the rows were written: the first page is the
    // first rows written, the longer history's highest numbers first.
    const QList<ModeloPaginado::Coluna> colunas = {{QStringLiteral("CodOs"), QStringLiteral("O.S"), {}}};
    for (const auto& c : casos) {
        // Set ahead of each search made directly on the model. Customer 8 checks that its 400 rows
        // still arrive whole with it on.
        m.PoucasLinhas(true);
        conta([&] {
            m.Consulta(&banco, QStringLiteral("OrdemServico"), colunas, QStringLiteral("CodCliente = ?"),
                       {QString::fromLatin1(c.cliente)});
        });
        ASSERT_EQ(m.ContaTotal(), c.total) << c.cliente;
        if (!banco.NoServidor() && c.total <= 256) {
            EXPECT_EQ(lidos.size(), 1) << c.cliente;
        }
        m.LeTudo();
        ASSERT_EQ(m.rowCount(), c.total) << c.cliente;
        for (int i = 1; i < c.total; ++i)
            ASSERT_LT(m.Rowid(i - 1), m.Rowid(i)) << c.cliente << " row " << i;
        if (c.total > 0) {
            EXPECT_EQ(m.Texto(0, 0).toLongLong(), c.total == 400 ? 1400 : 30) << c.cliente;
        }
    }

    // An order by an expression, from the highest number down.
    for (const auto& c : casos) {
        m.PoucasLinhas(true);
        conta([&] {
            // The cast sorts by value, where text would put 1400 below 30; rowid settles the order
            // between rows that share a number.
            m.ConsultaOrdenada(&banco, QStringLiteral("OrdemServico"), colunas, QStringLiteral("CodCliente = ?"),
                               {QString::fromLatin1(c.cliente)}, QStringLiteral("CAST(CodOs AS INTEGER) DESC, rowid"));
        });
        ASSERT_EQ(m.ContaTotal(), c.total) << c.cliente;
        if (!banco.NoServidor() && c.total <= 256) {
            EXPECT_EQ(lidos.size(), 1) << c.cliente;
        }
        m.LeTudo();
        ASSERT_EQ(m.rowCount(), c.total) << c.cliente;
        if (c.total == 0)
            continue;
        // The order runs downwards, so the expected ends swap: for customer 7, 30 comes first and
        // 10 last.
        EXPECT_EQ(m.Texto(0, 0).toLongLong(), c.ultima) << c.cliente;
        EXPECT_EQ(m.Texto(c.total - 1, 0).toLongLong(), c.primeira) << c.cliente;
        for (int i = 1; i < c.total; ++i)
            ASSERT_GT(m.Texto(i - 1, 0).toLongLong(), m.Texto(i, 0).toLongLong()) << c.cliente << " row " << i;
    }
}

TEST_F(CartaoDadosTeste, ExcluiPelasChavesExatas)
{
    // Order 2 of ANA and order 12 of ANA share "2ANA" at the end of their keys;
    // a visit numbered 2 of ANA keeps its material in the same table.
    const qint64 dois = Ordem(2, "ANA");
    const qint64 doze = Ordem(12, "ANA");
    Ordem(1, "BIA");
    // TipoVisita tells the owners apart: empty for an order's material, VisitaTecnico for a
    // visit's, even when number and customer are the same.
    auto peca = [this](qint64 os, const char* tipo) {
        Insere("PecasAplicadas", {{"CodOs", os}, {"NomeCliente", "ANA"}, {"CodPeca", "9"}, {"TipoVisita", tipo}});
    };
    peca(2, "");
    // The same part twice, so the physical delete must clear all the matching rows and not just
    // one.
    peca(2, "");
    peca(12, "");
    peca(2, "VisitaTecnico");
    InsereDefeito(2, "ANA", "1", "NAO LIGA");
    InsereDefeito(12, "ANA", "1", "NAO LIGA");

    CartaoDados d(banco);
    // Soft: the mark and who did it; the rows stay.
    d.Exclui(doze, false, "JOAO");
    // The mark is written as -1, while the opening test also stores it as 1; readers have to
    // accept both.
    EXPECT_EQ(Coluna(doze, "Excluidos").toInt(), -1);
    EXPECT_EQ(Coluna(doze, "OsAlterado").toString(), "JOAO");
    EXPECT_EQ(Conta("PecasAplicadas", "CodOs = 12"), 1);

    // Physical: exactly order 2's own rows, in one go.
    const auto proxima = d.Exclui(dois, true, "JOAO");
    EXPECT_EQ(Conta("OrdemServico", "CodOSAut = ?", {dois}), 0);
    EXPECT_EQ(Conta("PecasAplicadas", "CodOs = 2 AND ifnull(TipoVisita, '') = ''"), 0);
    EXPECT_EQ(Conta("PecasAplicadas", "CodOs = 2 AND TipoVisita = 'VisitaTecnico'"), 1);
    EXPECT_EQ(Conta("PecasAplicadas", "CodOs = 12"), 1);
    EXPECT_EQ(Conta("SintomaOS", "CodOS = 12"), 1);
    EXPECT_EQ(Conta("SintomaOS", "CodOS = 2"), 0);
    ASSERT_TRUE(proxima.has_value()); // the previous order not deleted: 1 of BIA
    EXPECT_EQ(Coluna(*proxima, "CodOs").toInt(), 1);

    // The key is gone by now, and deleting it again must raise an error rather than pass as a
    // delete of no rows.
    EXPECT_THROW(d.Exclui(dois, true, "JOAO"), ErroBanco);
}

} // namespace

} // namespace ordercard
