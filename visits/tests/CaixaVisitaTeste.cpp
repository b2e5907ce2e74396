// A visit booked as a sale: the sale line and the movement row with the
// visit's values, "Pendente" while OsCaixa sends orders to the cash desk,
// one booking per visit, and a failure that leaves neither row nor the
// visit's change; the window offers the booking on "&Atendida".

#include "shell/Funcoes.h"
#include "nucleo/Dialeto.h"
#include "visits/CaixaVisita.h"
#include "visits/OrdemVisita.h"
#include "visits/Visitas.h"
#include "visits/tests/BancoVisitas.h"
#include "visits/EspacoNomes.h"

namespace visits {

namespace {

using namespace VisitaTecnico;

// Fixture on top of the visit database: the booking time is fixed, so the stored Data and Hora can
// be compared as exact text. The helpers save a visit together with its booking and read the two
// rows back.
class CaixaTeste : public BancoVisitas {
protected:
    const QDateTime agora{QDate(2026, 12, 14), QTime(15, 42, 7)};

    // Four different amounts, so a value stored in the wrong column shows: labour 50,00, sale
    // 30,00, cost 12,00, to pay 80,00.
    CamposVisita CamposAna()
    {
        CamposVisita c = Campos("ANA");
        c.maoObra = Centavos(5000);
        c.valorVenda = Centavos(3000);
        c.valorPecas = Centavos(1200);
        c.valorPagar = Centavos(8000);
        return c;
    }

    // Saves through Grava with the booking as its callback, inside the same transaction, so a
    // refused booking takes the visit's change with it. A null mostrada stores a new visit;
    // otherwise the given one is changed. The booked amount is the labour, not valorPagar.
    Visita GravaComCaixa(const CamposVisita& c, const Visita* mostrada, bool osCaixa)
    {
        return Grava(banco, c, mostrada, {}, "MARIA", [&](Transacao& t, const Visita& v) {
            CaixaVisita::Registra(t, v, c.maoObra, "MARIA", osCaixa, agora);
        });
    }

    // Both readers look up sale number 1, so they suit tests where the first booking in an empty
    // database is the one examined.
    QVariant Linha(const char* coluna) { return Valor("VendaDetalhada", "CodVenda", "1", coluna); }
    QVariant Mov(const char* coluna) { return Valor("Movimento", "CodVenda", "1", coluna); }
};

// Every money column of both rows as stored: grouped, "0,00" for a zero,
// Null where the booking writes nothing.
TEST_F(CaixaTeste, ColunasDeDinheiroComoGravadas)
{
    CamposVisita c = CamposAna();
    // 123450 cents must come back as "1.234,50", with the thousands separator. The zero sale value
    // below must be stored as "0,00" and not as Null.
    c.maoObra = Centavos(123450);
    c.valorVenda = Centavos();
    c.valorPecas = Centavos(100000);
    GravaComCaixa(c, nullptr, false);
    EXPECT_EQ(Gravadas("VendaDetalhada", {"ValorCusto", "ValorVenda", "ValorMinimo", "PecaDesconto", "ValorTotal",
                                          "MaoObra", "ValorPorcentagem"},
                       "CodVenda = '1'"),
              Juntas({"ValorCusto=1.000,00", "ValorVenda=0,00", "ValorMinimo=Null", "PecaDesconto=Null",
                           "ValorTotal=1.234,50", "MaoObra=1.234,50", "ValorPorcentagem=0,00"}));
    EXPECT_EQ(Gravadas("Movimento", {"ValorTotal", "ValorPagar", "ValorDesconto", "ValorPeca", "ValorCusto",
                                     "ValorPago", "ValorMaoObra", "ValorPorcTecnico"},
                       "CodVenda = '1'"),
              Juntas({"ValorTotal=1.234,50", "ValorPagar=1.234,50", "ValorDesconto=Null", "ValorPeca=Null",
                           "ValorCusto=Null", "ValorPago=1.234,50", "ValorMaoObra=Null", "ValorPorcTecnico=Null"}));
}

// The visit's 30,00 and 12,00 go to the sale line's own columns, while both totals are the 50,00
// of labour. The 80,00 to pay appears in neither row.
TEST_F(CaixaTeste, LinhaEMovimentoComOsValoresDaVisita)
{
    GravaComCaixa(CamposAna(), nullptr, false);
    const QList<QPair<const char*, QString>> linha = {
        {"codpeca", "1"},         {"Quantidade", "1"},           {"Descricao", "ANA"},
        {"ValorTotal", "50,00"},  {"ValorCusto", "12,00"},       {"Data", "2026/12/14"},
        {"TipoVenda", "Visita"},  {"ValorVenda", "30,00"},       {"ValorPorcentagem", "0,00"},
        {"MaoObra", "50,00"},     {"Tecnico", "JOSE"},           {"Departamento", "Domicilio"},
        {"Hora", "15:42:07"}};
    for (const auto& [coluna, esperado] : linha)
        EXPECT_EQ(Linha(coluna).toString(), esperado) << coluna;
    const QList<QPair<const char*, QString>> mov = {
        {"ValorTotal", "50,00"}, {"ValorPagar", "50,00"},          {"Data", "2026/12/14"},
        {"TipoVenda", "Visita"}, {"NomeCliente", "ANA"},           {"Caixa", "Entregue por MARIA"},
        {"Hora", "15:42:07"}};
    for (const auto& [coluna, esperado] : mov)
        EXPECT_EQ(Mov(coluna).toString(), esperado) << coluna;
}

// The switch changes the movement's Hora only; the sale line keeps the real time.
TEST_F(CaixaTeste, PendenteComOsCaixaLigado)
{
    GravaComCaixa(CamposAna(), nullptr, true);
    EXPECT_EQ(Mov("Hora").toString(), "Pendente");
    EXPECT_EQ(Linha("Hora").toString(), "15:42:07");
    const QList<QPair<QVariant, bool>> casos = {{"True", true}, {"1", true}, {1, true},      {"False", false},
                                                {"0", false},   {0, false},  {QVariant(), false}};
    // The stored switch as the start-up reads it into the session.
    for (const auto& [valor, ligado] : casos)
        EXPECT_EQ(SimNao(valor), ligado) << valor.toString().toStdString();
}

// The visit is recognised by number and full name together, so "ANA MARIA" with number 1 counts as
// not booked.
TEST_F(CaixaTeste, RegistraUmaVezSo)
{
    // The returned visit is handed to the second save, which makes that one a change of the same
    // row and not a new visit.
    const Visita v = GravaComCaixa(CamposAna(), nullptr, false);
    EXPECT_TRUE(CaixaVisita::JaRegistrada(banco, 1, "ANA"));
    EXPECT_FALSE(CaixaVisita::JaRegistrada(banco, 1, "ANA MARIA"));
    CamposVisita c = CamposAna();
    c.solicitacao = QStringLiteral("SEGUNDA VEZ");
    try {
        GravaComCaixa(c, &v, false);
        ADD_FAILURE() << "booked twice";
    } catch (const ErroBanco& e) {
        EXPECT_EQ(e.Texto(), CaixaVisita::TextoJaRegistrada);
    }
    EXPECT_EQ(Conta("Movimento"), 1);
    EXPECT_EQ(Conta("VendaDetalhada"), 1);
    // The second save carried a new solicitacao; finding it empty proves the booking's exception
    // undid the visit's update too.
    EXPECT_EQ(Le(banco, v.rowid)->solicitacao, "") << "the refused save wrote nothing";
}

TEST_F(CaixaTeste, FalhaNoMovimentoNaoDeixaNada)
{
    // The trigger makes the database refuse the movement row, so whatever the transaction wrote
    // for the visit and the sale line has to be rolled back.
    for (const QString& s : DialetoDaConexao(banco).GatilhoRecusa(QStringLiteral("falha"), QStringLiteral("BEFORE"), QStringLiteral("INSERT"), QStringLiteral("Movimento"),
                                                                QString(), QStringLiteral("disco cheio")))
        banco.ExecutaProprio(s);
    EXPECT_THROW(GravaComCaixa(CamposAna(), nullptr, false), ErroBanco);
    EXPECT_EQ(Conta("VendaDetalhada"), 0);
    EXPECT_EQ(Conta("VisitaTecnico"), 0);
}

TEST_F(CaixaTeste, JanelaOfereceAoAtender)
{
    // The base fixture does not grant this right, and without it the window never offers the
    // booking.
    sessao.Concede(Direito::VendasAl);
    RegistraComandosVisitas(sessao);
    InsereVisita(1, "ANA", {{"MaoObra", "50,00"}});
    OrdemVisita* j = Janela<OrdemVisita>(sessao);
    // The first answer confirms the visit as attended, the second accepts the booking.
    servicos.respostas = {Resposta::Sim, Resposta::Sim};
    j->MarcaAtendida();
    j->ExcluirSalvar();
    EXPECT_EQ(Conta("Movimento"), 1);
    EXPECT_EQ(Mov("ValorPagar").toString(), "50,00");
    EXPECT_EQ(Valor("VisitaTecnico", "CodManu", 1, "Atendida").toInt(), -1);

    // Marking the booked visit again brings the notice at once, and the save that follows must
    // leave the single movement as it is.
    servicos.respostas = {Resposta::Sim, Resposta::Sim};
    j->MarcaAtendida();
    EXPECT_TRUE(servicos.Textos().contains(CaixaVisita::TextoJaRegistrada));
    j->ExcluirSalvar();
    EXPECT_EQ(Conta("Movimento"), 1);

    sessao.Concede(Direito::VendasAl, false);
    // Messages are counted from here, so exactly one more means the attended question came alone,
    // with no offer after it.
    const size_t perguntas = servicos.mensagens.size();
    servicos.respostas = {Resposta::Sim};
    j->MarcaAtendida();
    EXPECT_EQ(servicos.mensagens.size(), perguntas + 1) << "without the sales right nothing is offered";
}

} // namespace

} // namespace visits
