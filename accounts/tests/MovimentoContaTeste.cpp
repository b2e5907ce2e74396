// What the accounts window does with a pick and a new account: the detail
// and panels, settling each table, moving a due date, another workstation's
// change in between, deleting the picked row only, the new account's checks
// and instalments.

#include "accounts/MovimentoConta.h"
#include "accounts/tests/BancoContas.h"
#include "janelas/AlteraConferindo.h"
#include "nucleo/Dialeto.h"
#include "accounts/EspacoNomes.h"

namespace accounts {

namespace {

class MovimentoContaTeste : public BancoContas {
protected:
    ModeloContas modelo;

    // The pick of the row <rowid> in the list of kind <tipo>.
    ContaEscolhida Escolhe(bool receber, const QString& tipo, qint64 rowid, const QString& nome = {})
    {
        modelo.Preenche(banco, *ListasConta::MontaBusca(DialetoDaConexao(banco), receber, tipo, nome, QDate(2011, 2, 10)));
        modelo.LeTudo();
        for (int i = 0; i < modelo.rowCount(); ++i)
            if (modelo.Rowid(i) == rowid)
                return *EscolheConta(modelo, i);
        ADD_FAILURE() << "row not listed";
        return {};
    }

    static PagamentoConta Pagamento(const QString& valor, const QString& forma = {})
    {
        return {DinheiroGravado::DoTexto(valor), forma, QDate(2011, 2, 15), QStringLiteral("pago no balcão")};
    }
};

TEST_F(MovimentoContaTeste, DetailAndPanelsOfSettledAndOpenRows)
{
    const qint64 quitada = Receber("ANA", "2011/02/10", true, "2011/01/10",
                                   {{"DataPagamento", "2011/02/12"}, {"TipoRecebimento", "DINHEIRO"},
                                    {"ValorRecebido", "150"}, {"Observacao", "ok"}});
    const qint64 aberta = Receber("ANA", "2011/03/10", false, "2011/01/10");
    const qint64 cheque = Cheque("JOÃO", "2011/02/10", true, "2011/01/10", {{"DataPagamento", "2011/02/12"}});
    const qint64 pagar = Pagar("ACME", "2011/02/10", true, "2011/01/10", {{"TipoPagamento", "PIX"}});

    auto textos = [](const QList<LinhaDetalhe>& l) {
        QStringList r;
        for (const auto& x : l)
            r << x.texto;
        return r;
    };
    const QStringList receber = textos(DetalheConta(Escolhe(true, "Busca por nome", quitada, "ANA"), true));
    EXPECT_EQ(receber, (QStringList{" Cli/Tit: ANA", "Data compra: 10/01/2011", "Data vencimento: 10/02/2011",
                                    "Descrição,nº Venda/O.S: 125", "Valor total: 150,00",
                                    "Tipo pagamento: Pagar depois", "Origem:: Conserto", "Parcela: 1 de 3",
                                    "Valor parcela: 50,00",
                                    "-----------------------Dados do recibo----------------------",
                                    "Data pagamento: 12/02/2011", "Tipo recebimento: DINHEIRO", "Valor pago: 150",
                                    "Observação: ok"}));
    const QStringList cheques = textos(DetalheConta(Escolhe(true, "Mostra cheque compensado", cheque), true));
    EXPECT_EQ(cheques.count("Nº Cheque: 850001"), 2);
    const QStringList pagas = textos(DetalheConta(Escolhe(false, "Pagamento efetuados", pagar), false));
    EXPECT_TRUE(pagas.contains("Forma pagamento: PIX"));
    EXPECT_FALSE(pagas.join('|').contains("Nº Cheque"));
    // Not settled: no receipt lines; the panel proposes the instalment and today.
    const ContaEscolhida c = Escolhe(true, "Busca por nome", aberta, "ANA");
    EXPECT_EQ(DetalheConta(c, true).size(), 9);
    const PainelConta p = MostraPagamento(c, QDate(2026, 12, 14));
    EXPECT_EQ(p.valorPago, QStringLiteral("50,00"));
    EXPECT_EQ(p.pagoDia, QDate(2026, 12, 14));
    EXPECT_EQ(p.clienteTit, QStringLiteral("0000007 - ANA"));
    const ValoresRecibo r = ReciboConta(c, p.pagoDia, "PIX", "50,00", "obs");
    EXPECT_EQ(r.cliente, QStringLiteral("ANA"));
    EXPECT_EQ(r.dataVencimento, QStringLiteral("10/03/2011"));
    EXPECT_EQ(r.tipoPagamento, QStringLiteral("Pagar depois"));
    EXPECT_EQ(r.formaPagamento, QStringLiteral("PIX"));
}

TEST_F(MovimentoContaTeste, SettlesThePickedRowOfEachTableOnly)
{
    struct Caso {
        bool receber;
        const char* tipo;
        const char* tabela;
        const char* valor;
        const char* forma;
    };
    const Caso casos[] = {
        {true, "Mostrar todos", "ContasReceber", "ValorRecebido", "TipoRecebimento"},
        {true, "Busca cheques por data", "CadastroCheque", "ValorRecebido", "TipoRecebimento"},
        {false, "Mostrar todos", "ContasPagar", "ValorPago", "TipoPagamento"},
    };
    for (const Caso& c : casos) {
        // Two instalments alike in every key field: only the picked one.
        qint64 id = 0, gemea = 0;
        if (QLatin1String(c.tabela) == QLatin1String("ContasReceber")) {
            id = Receber("O'BRIEN", "2011/02/10", false, "2011/01/10");
            gemea = Receber("O'BRIEN", "2011/02/10", false, "2011/01/10");
        } else if (QLatin1String(c.tabela) == QLatin1String("CadastroCheque")) {
            id = Cheque("O'BRIEN", "2011/02/10", false, "2011/02/10");
            gemea = Cheque("O'BRIEN", "2011/02/10", false, "2011/02/10");
        } else {
            id = Pagar("O'BRIEN", "2011/02/10", false, "2011/01/10");
            gemea = Pagar("O'BRIEN", "2011/02/10", false, "2011/01/10");
        }
        QuitaConta(banco, Escolhe(c.receber, c.tipo, gemea), Pagamento("150"));
        const QString t = c.tabela;
        EXPECT_EQ(Valor(t, "rowid", gemea, c.valor).toString(), QStringLiteral("150")) << c.tabela;
        EXPECT_EQ(Valor(t, "rowid", gemea, c.forma).toString(), QStringLiteral("Não Informado")) << c.tabela;
        EXPECT_EQ(Valor(t, "rowid", gemea, "DataPagamento").toString(), QStringLiteral("2011/02/15"));
        EXPECT_EQ(Valor(t, "rowid", gemea, "Observacao").toString(), QStringLiteral("pago no balcão"));
        EXPECT_EQ(Valor(t, "rowid", gemea, "Quitado").toInt(), -1);
        EXPECT_EQ(Valor(t, "rowid", id, "Quitado").toInt(), 0) << c.tabela;
        EXPECT_TRUE(Valor(t, "rowid", id, c.valor).isNull()) << c.tabela;
    }
}

TEST_F(MovimentoContaTeste, DueDateMoveWritesOnlyTheDate)
{
    const qint64 id = Pagar("ACME", "2011/02/10", false, "2011/01/10");
    AlteraVencimento(banco, Escolhe(false, "Mostrar todos", id), QDate(2011, 4, 1));
    EXPECT_EQ(Valor("ContasPagar", "Codigo", id, "DataVencimento").toString(), QStringLiteral("2011/04/01"));
    EXPECT_EQ(Valor("ContasPagar", "Codigo", id, "Quitado").toInt(), 0);
    EXPECT_TRUE(Valor("ContasPagar", "Codigo", id, "DataPagamento").isNull());
}

TEST_F(MovimentoContaTeste, AnotherWorkstationsChangeIsNotOverwritten)
{
    const qint64 id = Receber("ANA", "2011/02/10", false, "2011/01/10");
    const ContaEscolhida c = Escolhe(true, "Mostrar todos", id);
    // Settled elsewhere after the list was filled: said so, nothing written.
    banco.Altera("UPDATE ContasReceber SET Quitado = -1, ValorRecebido = '50,00' WHERE CodContAut = ?", {id});
    try {
        QuitaConta(banco, c, Pagamento("10"));
        ADD_FAILURE() << "settled twice";
    } catch (const ErroBanco& e) {
        EXPECT_EQ(e.Texto(), TextoJaQuitada);
    }
    // Changed elsewhere, still open.
    banco.Altera("UPDATE ContasReceber SET Quitado = 0 WHERE CodContAut = ?", {id});
    EXPECT_THROW(QuitaConta(banco, c, Pagamento("10")), ErroRegistroAlterado);
    EXPECT_EQ(Valor("ContasReceber", "CodContAut", id, "ValorRecebido").toString(), QStringLiteral("50,00"));
    // Its due date moved elsewhere: neither a settlement nor a second move.
    const qint64 outra = Pagar("ACME", "2011/02/10", false, "2011/01/10");
    const ContaEscolhida p = Escolhe(false, "Mostrar todos", outra);
    banco.Altera("UPDATE ContasPagar SET DataVencimento = '2011/05/05' WHERE Codigo = ?", {outra});
    EXPECT_THROW(AlteraVencimento(banco, p, QDate(2011, 3, 3)), ErroRegistroAlterado);
    EXPECT_THROW(QuitaConta(banco, p, Pagamento("10")), ErroRegistroAlterado);
    EXPECT_EQ(Valor("ContasPagar", "Codigo", outra, "Quitado").toInt(), 0);
    // Deleted elsewhere.
    banco.Altera("DELETE FROM ContasPagar WHERE Codigo = ?", {outra});
    EXPECT_THROW(QuitaConta(banco, p, Pagamento("10")), ErroBanco);
    EXPECT_EQ(ExcluiConta(banco, p), 0);
}

TEST_F(MovimentoContaTeste, DeletionTakesThePickedRowAndItsTrueTwinsOnly)
{
    // Payables 1 and 11 due on one day: row 1 never takes row 11.
    QList<qint64> pagar;
    for (int i = 1; i <= 11; ++i)
        pagar << Pagar("ACME", "2011/02/10", false, "2011/01/10");
    EXPECT_EQ(ExcluiConta(banco, Escolhe(false, "Mostrar todos", pagar[0])), 1);
    EXPECT_EQ(Conta("ContasPagar"), 10);
    EXPECT_TRUE(Valor("ContasPagar", "Codigo", pagar[10], "Codigo").isValid());

    // Receivables: the twin with every key field equal goes with it; a
    // customer whose code merely ends alike, a longer name, stay.
    const qint64 a = Receber("ANA", "2011/02/10", false, "2011/01/10", {{"CodCliente", "7"}, {"CodVenda", "12"}});
    const qint64 gemea = Receber("ANA", "2011/02/10", false, "2011/01/10", {{"CodCliente", "7"}, {"CodVenda", "12"}});
    const qint64 c17 = Receber("ANA", "2011/02/10", false, "2011/01/10", {{"CodCliente", "17"}, {"CodVenda", "12"}});
    const qint64 longo =
        Receber("ANA MARIA", "2011/02/10", false, "2011/01/10", {{"CodCliente", "7"}, {"CodVenda", "12"}});
    // The till's sale 12 of the same customer, due the same day: another document.
    const qint64 venda12 = Receber("ANA", "2011/02/10", false, "2011/01/10",
                                   {{"CodCliente", "7"}, {"CodVenda", "12"}, {"TipoVenda", "Venda"}});
    EXPECT_EQ(ExcluiConta(banco, Escolhe(true, "Mostrar todos", a)), 2);
    EXPECT_TRUE(Valor("ContasReceber", "CodContAut", venda12, "CodContAut").isValid());
    EXPECT_FALSE(Valor("ContasReceber", "CodContAut", gemea, "CodContAut").isValid());
    EXPECT_TRUE(Valor("ContasReceber", "CodContAut", c17, "CodContAut").isValid());
    EXPECT_TRUE(Valor("ContasReceber", "CodContAut", longo, "CodContAut").isValid());

    // A held cheque leaves the cheque table.
    const qint64 ch = Cheque("D'ÁVILA", "2011/02/10", false, "2011/02/10");
    EXPECT_EQ(ExcluiConta(banco, Escolhe(true, "Busca cheques por Titular", ch, "d'ávila")), 1);
    EXPECT_EQ(Conta("CadastroCheque"), 0);
}

// The frame's checks in their order. (A money box whose text is no amount
// never gets this far: the window refuses it at its box.)
TEST_F(MovimentoContaTeste, NewAccountChecksInOrderAndRefusesBadCounts)
{
    NovaConta base;
    base.nome = "ACME";
    base.total = Centavos(10000);
    base.parcelas = "3";
    base.dias = "28";
    struct Caso {
        const char* campo;
        const char* valor;  // a text typed, or
        qint64 centavos;    // an amount (for "total" and "entrada"; -1: none)
        int caixa; // -2: accepted
        const char* mensagem;
    };
    const Caso casos[] = {
        {"nome", "", 0, -1, "Selecione um registro"},
        {"total", nullptr, -1, 4, "Coloque o valor total"},
        {"parcelas", "", 0, 5, "Coloque o numero de parcelas"},
        {"dias", "", 0, 3, "Coloque o numero de dias,para o calcular as datas de vencimento das parcelas"},
        {"parcelas", "0", 0, 5, nullptr},
        {"parcelas", "1,5", 0, 5, nullptr},
        {"dias", "2,5", 0, 3, nullptr},
        {"total", nullptr, -5000, 4, "Valor total: não aceita valor negativo.\nDigitado: \"-50,00\""},
        {"entrada", nullptr, -100, 6, "Valor Entrada: não aceita valor negativo.\nDigitado: \"-1,00\""},
        {"parcelas", "12", 0, -2, nullptr},
        {"dias", "0", 0, -2, nullptr},
    };
    for (const Caso& c : casos) {
        NovaConta n = base;
        const QLatin1String campo(c.campo);
        if (campo == QLatin1String("total"))
            n.total = c.centavos == -1 ? std::nullopt : std::optional<Centavos>(Centavos(c.centavos));
        else if (campo == QLatin1String("entrada"))
            n.entrada = Centavos(c.centavos);
        else
            (campo == QLatin1String("nome")       ? n.nome
             : campo == QLatin1String("parcelas") ? n.parcelas
                                                  : n.dias) = QString::fromUtf8(c.valor);
        const auto r = ConfereNovaConta(n);
        if (c.caixa == -2) {
            EXPECT_FALSE(r) << c.campo << " " << c.valor;
            continue;
        }
        ASSERT_TRUE(r) << c.campo << " " << c.caixa;
        EXPECT_EQ(r->caixa, c.caixa) << c.campo << " " << c.caixa;
        if (c.mensagem)
            EXPECT_EQ(r->mensagem, QString::fromUtf8(c.mensagem));
        else
            EXPECT_FALSE(r->mensagem.isEmpty());
    }
}

TEST_F(MovimentoContaTeste, NewAccountWritesItsInstalments)
{
    NovaConta n;
    n.receber = false;
    n.compra = QDate(2023, 12, 1);
    n.codigo = "3";
    n.nome = "PEÇAS O'BRIEN";
    n.total = Centavos(150000);
    n.parcelas = "3";
    n.dias = "30";
    n.usuario = "MARIA";
    n.hoje = QDate(2024, 1, 10);
    EXPECT_EQ(GravaNovaConta(banco, n), 3);
    auto q = banco.Executa("SELECT NumeroParcela, ValorParcela, DataVencimento, ValorTotal, CodDoc, ValorEntrada, "
                           "QtDias, DataCompra, Funcionario FROM ContasPagar ORDER BY Codigo NULLS FIRST");
    const QStringList datas = {"2024/02/09", "2024/03/10", "2024/04/09"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("%1 de 3").arg(i + 1));
        EXPECT_EQ(q.value(1).toString(), QStringLiteral("500,00"));
        EXPECT_EQ(q.value(2).toString(), datas[i]);
        EXPECT_EQ(q.value(3).toString(), QStringLiteral("1.500,00"));
        EXPECT_EQ(q.value(4).toString(), QString());
        EXPECT_EQ(q.value(5).toString(), QStringLiteral("0,00"));
        EXPECT_EQ(q.value(6).toString(), QStringLiteral("30"));
        EXPECT_EQ(q.value(7).toString(), QStringLiteral("2023/12/01"));
        EXPECT_EQ(q.value(8).toString(), QStringLiteral("MARIA"));
    }

    n.receber = true;
    n.nome = "ANA";
    n.total = Centavos(20000001);
    n.parcelas = "1";
    EXPECT_EQ(GravaNovaConta(banco, n), 1);
    auto r = banco.Executa("SELECT ValorParcela, TipoPagamento, TipoVenda, CodCliente, Quitado FROM ContasReceber");
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(0).toString(), QStringLiteral("200.000,01"));
    EXPECT_EQ(r.value(1).toString(), QStringLiteral("Não informado"));
    EXPECT_EQ(r.value(2).toString(), QStringLiteral("Não informado"));
    EXPECT_EQ(r.value(3).toString(), QStringLiteral("3"));
    EXPECT_EQ(r.value(4).toInt(), 0);
}

TEST_F(MovimentoContaTeste, SupplierListByNameWithoutUnnamed)
{
    Insere("Fornecedor", {{"CodFornecedor", 7}, {"NomeEmpresa", "ZETA"}});
    Insere("Fornecedor", {{"CodFornecedor", 2}, {"NomeEmpresa", "ÁGUA LTDA"}});
    Insere("Fornecedor", {{"CodFornecedor", 5}});
    const auto lista = Fornecedores(banco);
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[0].first, 2);
    EXPECT_EQ(lista[1].second, QStringLiteral("ZETA"));
}

} // namespace

} // namespace accounts
