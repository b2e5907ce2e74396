// A settled receivable or payable keeps its row and its receipt whichever
// of the accounts' writers tries: the single delete by key (the accounts
// window's, the cheque register's) is refused with the database's own
// message, the window's delete says the row is settled, and a sale's titles
// replaced at the checkout or the till (the pay-later debt written again)
// replace only the open ones. Where no trigger of the database keeps them,
// the check before the commit refuses the delete of a booked document's
// settled title.

#include "accounts/MovimentoConta.h"
#include "accounts/RegistrosConta.h"
#include "accounts/tests/BancoContas.h"
#include "nucleo/Dialeto.h"
#include "accounts/EspacoNomes.h"

namespace accounts {

namespace {

class QuitadasGuardadas : public BancoContas {
protected:
    // The text of the refusal of <f> (a transaction of its own), or
    // "gravou".
    QString Recusa(const std::function<void(Transacao&)>& f)
    {
        try {
            Transacao t(banco);
            f(t);
            t.Confirma();
        } catch (const ErroBanco& e) {
            return e.Texto();
        }
        return QStringLiteral("gravou");
    }
    QString Recebido(qint64 linha)
    {
        return banco.Valor(QStringLiteral("SELECT ValorRecebido FROM ContasReceber WHERE CodContAut = ? AND Quitado <> 0"),
                           {linha})
            .toString();
    }
};

TEST_F(QuitadasGuardadas, ExclusaoPorChaveRecusadaComAMensagemDoBanco)
{
    const qint64 receber = Receber(QStringLiteral("ANA"), QStringLiteral("2026/12/20"), true, QStringLiteral("2026/12/01"),
                                   {{QStringLiteral("ValorRecebido"), QStringLiteral("50,00")}});
    const qint64 pagar = Pagar(QStringLiteral("ACME"), QStringLiteral("2026/12/20"), true, QStringLiteral("2026/12/01"),
                               {{QStringLiteral("ValorPago"), QStringLiteral("80,00")},
                                {QStringLiteral("ValorTotal"), QStringLiteral("80,00")}});
    EXPECT_EQ(Recusa([&](Transacao& t) { ContasReceber::Exclui(t, receber); }), TextoTituloQuitado());
    EXPECT_EQ(Recusa([&](Transacao& t) { ContasPagar::Exclui(t, pagar); }), TextoTituloQuitado());
    EXPECT_EQ(Recebido(receber), QStringLiteral("50,00"));
    EXPECT_EQ(banco.Inteiro(QStringLiteral("SELECT count(*) FROM ContasPagar WHERE Codigo = ? AND Quitado <> 0"), {pagar}),
              1);

    // The window's delete of the picked row: it says the row is settled.
    ContaEscolhida escolhida;
    escolhida.lista = TipoLista::Receber;
    escolhida.rowid = receber;
    try {
        ExcluiConta(banco, escolhida);
        ADD_FAILURE() << "excluiu";
    } catch (const ErroQuitacao& e) {
        EXPECT_EQ(e.Texto(), TextoQuitadaNaoExclui);
    }
    EXPECT_EQ(Recebido(receber), QStringLiteral("50,00"));
}

// The pay-later debt of an order written again at the checkout, or of a
// sale at the till: the settled title (a deposit received before) stays
// with its receipt, the open ones are replaced.
TEST_F(QuitadasGuardadas, TitulosDaVendaSubstituidosSoOsAbertos)
{
    const qint64 quitada = Receber(QStringLiteral("ANA"), QStringLiteral("2026/12/20"), true, QStringLiteral("2026/12/01"),
                                   {{QStringLiteral("ValorRecebido"), QStringLiteral("50,00")}});
    Receber(QStringLiteral("ANA"), QStringLiteral("2027/01/20"), false, QStringLiteral("2026/12/01"));
    ParcelaReceber p;
    p.codVenda = QStringLiteral("125");
    p.nomeCliente = QStringLiteral("ANA");
    p.tipoVenda = QString::fromLatin1(ContasReceber::TipoConserto);
    p.valorTotal = DinheiroGravado::DoTexto(QStringLiteral("150,00"));
    p.valorParcela = DinheiroGravado::DoTexto(QStringLiteral("100,00"));
    p.numeroParcela = RotuloParcela(1, 1);
    EXPECT_NO_THROW(ContasReceber::SubstituiDaVenda(banco, p.codVenda, p.tipoVenda, p.nomeCliente, {p}));
    EXPECT_EQ(Recebido(quitada), QStringLiteral("50,00"));
    EXPECT_EQ(banco.Inteiro(QStringLiteral("SELECT count(*) FROM ContasReceber WHERE CodVenda = '125' AND Quitado = 0")), 1);
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT ValorParcela FROM ContasReceber WHERE CodVenda = '125' AND Quitado = 0"))
                  .toString(),
              QStringLiteral("100,00"));
}

// Without the database's guard (dropped here), a booked order's settled
// title deleted by the same call is refused by the check, naming the
// order's amounts.
TEST_F(QuitadasGuardadas, SemGatilhoAConferenciaGuardaOQuitado)
{
    qint64 quitada = 0;
    {
        Transacao t(banco);
        Insere(QStringLiteral("Movimento"), {{QStringLiteral("TipoVenda"), QStringLiteral("Conserto")},
                                             {QStringLiteral("CodVenda"), QStringLiteral("125")},
                                             {QStringLiteral("ValorTotal"), QStringLiteral("150,00")},
                                             {QStringLiteral("ValorDesconto"), QStringLiteral("0,00")},
                                             {QStringLiteral("ValorPagar"), QStringLiteral("150,00")},
                                             {QStringLiteral("ValorPago"), QStringLiteral("50,00")}});
        quitada = Receber(QStringLiteral("ANA"), QStringLiteral("2026/12/20"), true, QStringLiteral("2026/12/01"),
                          {{QStringLiteral("ValorRecebido"), QStringLiteral("50,00")}});
        Receber(QStringLiteral("ANA"), QStringLiteral("2027/01/20"), false, QStringLiteral("2026/12/01"));
        t.Confirma();
    }
    for (const QString& sql : DialetoDaConexao(banco).ApagaGatilho(QStringLiteral("NorvatQuitado_ContasReceber_Apaga"),
                                                                    QStringLiteral("ContasReceber")))
        banco.ExecutaProprio(sql);
    EXPECT_EQ(Recusa([&](Transacao& t) { ContasReceber::Exclui(t, quitada); }),
              QStringLiteral("Conserto 125: pago 50,00 + a receber 50,00 + cheques 0,00 não confere com o valor a pagar "
                             "150,00. Nada foi gravado."));
    EXPECT_EQ(Recebido(quitada), QStringLiteral("50,00"));
}

} // namespace

} // namespace accounts
