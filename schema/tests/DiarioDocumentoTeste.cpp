// A document booked in the movement keeps its money and stock in every row
// that carries them: a repair order that left (its labour, parts, services,
// discount and what it received; the commission base its booking keeps;
// its checkout's lines and header) and a finalised till sale (its header,
// items, detailed lines and booking). Each statement that changes one of
// them through the plain layer is refused at commit and nothing is
// written; the rows' other columns, a document not yet booked and an order
// back in the shop on a guarantee stay free. On the file and, in the run's
// server variant, on the server.

#include "nucleo/Banco.h"
#include "nucleo/ConfereDocumentos.h"
#include "LivrosConferemBase.h"

#include <QStringList>
#include <gtest/gtest.h>
#include "schema/EspacoNomes.h"

namespace schema {

namespace {

class DiarioDocumento : public LivrosConferem {
protected:
    void SetUp() override
    {
        LivrosConferem::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(Recusa([&] {
                      OrdemLancada(32);
                      VendaFinalizada(12);
                  }),
                  QStringLiteral("gravou"));
    }

    // Repair order <cod>: 100,00 of labour (one service) and a part of
    // 50,00 from stock, out of the shop, paid 150,00 at its checkout.
    void OrdemLancada(int cod)
    {
        const QString n = QString::number(cod);
        banco.Insere(QStringLiteral("INSERT INTO OrdemServico (CodOs, NomeCliente, MaoObra, ValorVenda, ValorPecas, "
                                    "ValorPagar, ValorPago, ValorDesconto, ValorDescontoPeca, Saida, DataSaida) VALUES "
                                    "(?, 'ANA', '100,00', '50,00', '20,00', '150,00', '150,00', '0,00', '0,00', -1, "
                                    "'2026/12/10') RETURNING rowid"),
                     {cod});
        banco.Insere(QStringLiteral("INSERT INTO ServicoOS (CodOS, NomeOs, CodServico, Servico, ValorObra, ValorDesconto) "
                                    "VALUES (?, 'ANA', '3', 'TROCA DE TELA', '100,00', '0,00') RETURNING rowid"),
                     {cod});
        banco.Insere(QStringLiteral("INSERT INTO PecasAplicadas (CodOs, NomeCliente, CodPeca, Quantidade, ValorCusto, "
                                    "ValorVenda, ValorTotal) VALUES (?, 'ANA', '501', '1', '20,00', '50,00', '50,00') "
                                    "RETURNING rowid"),
                     {cod});
        banco.Insere(QStringLiteral("INSERT INTO Movimento (TipoVenda, CodVenda, ValorTotal, ValorDesconto, ValorPagar, "
                                    "ValorPago, ValorDiferenca, ValorMaoObra, ValorPeca, ValorCusto) VALUES ('Conserto', "
                                    "?, '150,00', '0,00', '150,00', '150,00', '0,00', '100,00', '50,00', '20,00') "
                                    "RETURNING rowid"),
                     {n});
        banco.Insere(QStringLiteral("INSERT INTO VendaDetalhada (CodVenda, TipoVenda, CodPeca, Quantidade, ValorVenda, "
                                    "ValorTotal) VALUES (?, 'Conserto', '501', '1', '50,00', '50,00') RETURNING rowid"),
                     {n});
        banco.Insere(QStringLiteral("INSERT INTO VendaDetalhada (CodVenda, TipoVenda, Quantidade, MaoObra) VALUES (?, "
                                    "'Conserto', '1', '100,00') RETURNING rowid"),
                     {n});
        banco.Insere(QStringLiteral("INSERT INTO CadastroNotaFiscal (NumeroOS, TipoVenda, Finalizado, ValorTotal, "
                                    "ValorMaoObra, ValorPeca, ValorPagar, ValorPago) VALUES (?, 'Conserto', -1, "
                                    "'150,00', '100,00', '50,00', '150,00', '150,00') RETURNING rowid"),
                     {cod});
    }

    // Till sale <pedido>: one unit of product 701 at 80,00, paid in cash;
    // three units left in stock.
    void VendaFinalizada(int pedido)
    {
        const QString n = QString::number(pedido);
        banco.Insere(QStringLiteral("INSERT INTO Produto (CodPeca, Descricao, QuantidadeEstoque) VALUES ('701', "
                                    "'CARREGADOR', '3') RETURNING rowid"));
        banco.Insere(QStringLiteral("INSERT INTO CadastroNotaFiscal (NumeroPedido, TipoVenda, Finalizado, ValorTotal, "
                                    "ValorDesconto, ValorPagar, ValorPago, ValorTroco) VALUES (?, 'Produto', -1, "
                                    "'80,00', '0,00', '80,00', '80,00', '0,00') RETURNING rowid"),
                     {pedido});
        banco.Insere(QStringLiteral("INSERT INTO CadastroPecasNota (NumeroPedido, CodPeca, Quantidade, ValorVenda, "
                                    "ValorItemTotal, TipoVenda) VALUES (?, '701', '1', '80,00', '80,00', 'Produto') "
                                    "RETURNING rowid"),
                     {pedido});
        banco.Insere(QStringLiteral("INSERT INTO VendaDetalhada (CodVenda, TipoVenda, CodPeca, Quantidade, ValorVenda, "
                                    "ValorTotal) VALUES (?, 'Produto', '701', '1', '80,00', '80,00') RETURNING rowid"),
                     {n});
        Movimento(QStringLiteral("Produto"), n, QStringLiteral("80,00"), QStringLiteral("0,00"), QStringLiteral("80,00"),
                  QStringLiteral("80,00"));
    }

    // Every row of the documents' tables, as stored.
    QStringList Retrato()
    {
        QStringList r;
        for (const char* tabela : {"OrdemServico", "ServicoOS", "PecasAplicadas", "Movimento", "CadastroNotaFiscal",
                                   "CadastroPecasNota", "VendaDetalhada", "Produto", "ContasReceber"}) {
            banco.PercorreLinhas(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QString::fromLatin1(tabela)), {},
                                 [&](QVector<QVariant>& v) {
                                     QStringList linha{QString::fromLatin1(tabela)};
                                     for (const QVariant& x : v)
                                         linha << (x.isNull() ? QStringLiteral("<nulo>") : x.toString());
                                     r << linha.join(QLatin1Char('|'));
                                     return true;
                                 });
        }
        return r;
    }

    struct Caso {
        const char* nome;
        QList<const char*> comandos;
        const char* resultado;
    };
    // Each case in a transaction of its own: its result, and (refused)
    // nothing written.
    void Confere(const QList<Caso>& casos)
    {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            const QStringList antes = Retrato();
            const QString r = Recusa([&] {
                for (const char* sql : c.comandos)
                    banco.Altera(QString::fromUtf8(sql));
            });
            EXPECT_EQ(r, QString::fromUtf8(c.resultado));
            if (r != QLatin1String("gravou")) {
                EXPECT_EQ(Retrato(), antes);
            }
        }
    }
};

const char* const OrdemValor = "Conserto 32 já tem lançamento no movimento: o seu valor não pode mudar. Nada foi gravado.";
const char* const OrdemLancamento =
    "Conserto 32 já tem lançamento no movimento: o seu lançamento não pode mudar. Nada foi gravado.";
const char* const OrdemPeca =
    "Conserto 32 já tem lançamento no movimento: uma peça aplicada não pode mudar. Nada foi gravado.";
const char* const OrdemServicoMuda =
    "Conserto 32 já tem lançamento no movimento: um serviço da ordem não pode mudar. Nada foi gravado.";
const char* const OrdemLinha =
    "Conserto 32 já tem lançamento no movimento: uma linha da sua venda detalhada não pode mudar. Nada foi gravado.";
const char* const OrdemNota =
    "Conserto 32 já tem lançamento no movimento: o cabeçalho da sua nota não pode mudar. Nada foi gravado.";
const char* const VendaNota =
    "Venda 12 já tem lançamento no movimento: o cabeçalho da sua nota não pode mudar. Nada foi gravado.";
const char* const VendaItem = "Venda 12 já tem lançamento no movimento: um item da sua nota não pode mudar. Nada foi gravado.";
const char* const VendaLinha =
    "Venda 12 já tem lançamento no movimento: uma linha da sua venda detalhada não pode mudar. Nada foi gravado.";

// An order that left and was booked: its labour, discount, what it
// received, its services and parts, the commission base of its booking,
// and its checkout's lines and header keep what was booked.
TEST_F(DiarioDocumento, OrdemQueSaiuLancadaGuardaSeuDinheiro)
{
    Confere({
        {"mão de obra", {"UPDATE OrdemServico SET MaoObra = '900,00' WHERE CodOs = 32"}, OrdemValor},
        {"desconto", {"UPDATE OrdemServico SET ValorDesconto = '50,00' WHERE CodOs = 32"}, OrdemValor},
        {"valor pago", {"UPDATE OrdemServico SET ValorPago = '1,00' WHERE CodOs = 32"}, OrdemValor},
        {"valor das peças", {"UPDATE OrdemServico SET ValorVenda = '0,00', ValorDescontoPeca = '50,00' WHERE CodOs = 32"},
         OrdemValor},
        {"mão de obra do movimento (comissão)", {"UPDATE Movimento SET ValorMaoObra = '900,00' WHERE CodVenda = '32'"},
         OrdemLancamento},
        {"peças do movimento (comissão)", {"UPDATE Movimento SET ValorPeca = '0,00' WHERE CodVenda = '32'"},
         OrdemLancamento},
        {"total e pago do movimento baixados juntos",
         {"UPDATE Movimento SET ValorTotal = '100,00', ValorPagar = '100,00', ValorPago = '100,00' WHERE CodVenda = '32'"},
         OrdemLancamento},
        {"serviço", {"UPDATE ServicoOS SET ValorObra = '900,00' WHERE CodOS = 32"}, OrdemServicoMuda},
        {"serviço apagado", {"DELETE FROM ServicoOS WHERE CodOS = 32"}, OrdemServicoMuda},
        {"peça 1 × 50 → 9 × 999",
         {"UPDATE PecasAplicadas SET Quantidade = '9', ValorVenda = '999,00', ValorTotal = '8.991,00' WHERE CodOs = 32"},
         OrdemPeca},
        {"peça apagada", {"DELETE FROM PecasAplicadas WHERE CodOs = 32"}, OrdemPeca},
        {"peça acrescentada",
         {"INSERT INTO PecasAplicadas (CodOs, NomeCliente, CodPeca, Quantidade, ValorVenda, ValorTotal) VALUES (32, "
          "'ANA', '502', '1', '10,00', '10,00')"},
         OrdemPeca},
        {"linha da venda detalhada", {"UPDATE VendaDetalhada SET MaoObra = '1,00' WHERE CodVenda = '32'"}, OrdemLinha},
        {"cabeçalho da nota", {"UPDATE CadastroNotaFiscal SET ValorPagar = '1,00' WHERE NumeroOS = 32"}, OrdemNota},
        // What carries no money, and the same amounts written again.
        {"anotação", {"UPDATE OrdemServico SET OsAlterado = 'ADMIN', Armazenado = 'B2' WHERE CodOs = 32"}, "gravou"},
        {"o mesmo valor escrito de outra forma",
         {"UPDATE OrdemServico SET MaoObra = '100', ValorPago = '150,0' WHERE CodOs = 32",
          "UPDATE PecasAplicadas SET Quantidade = '1,000', Descricao = 'TELA' WHERE CodOs = 32"},
         "gravou"},
        {"apagado e escrito de novo igual",
         {"DELETE FROM ServicoOS WHERE CodOS = 32",
          "INSERT INTO ServicoOS (CodOS, NomeOs, CodServico, Servico, ValorObra, ValorDesconto) VALUES (32, 'ANA', '3', "
          "'TROCA DE TELA', '100,00', '0,00')"},
         "gravou"},
    });
}

// Back in the shop on a guarantee, the order's money is open again (its
// extra is booked in a movement row of its own as it leaves); an order
// not booked is free as well.
TEST_F(DiarioDocumento, OrdemDeVoltaOuSemLancamentoMuda)
{
    Confere({
        {"de volta na garantia",
         {"UPDATE OrdemServico SET Saida = 0, DataSaida = NULL WHERE CodOs = 32",
          "UPDATE PecasAplicadas SET Quantidade = '2', ValorTotal = '100,00' WHERE CodOs = 32",
          "UPDATE OrdemServico SET ValorVenda = '100,00', ValorPagar = '200,00' WHERE CodOs = 32"},
         "gravou"},
        {"sai de novo sem a nova peça lançada",
         {"UPDATE OrdemServico SET Saida = -1, DataSaida = '2026/12/20' WHERE CodOs = 32"}, "gravou"},
        {"e então guarda o que tem",
         {"UPDATE PecasAplicadas SET Quantidade = '3' WHERE CodOs = 32"}, OrdemPeca},
    });
    ASSERT_EQ(Recusa([&] {
                  banco.Insere(QStringLiteral("INSERT INTO OrdemServico (CodOs, NomeCliente, MaoObra, ValorPagar, Saida) "
                                              "VALUES (33, 'BETO', '10,00', '10,00', 0) RETURNING rowid"));
                  banco.Insere(QStringLiteral("INSERT INTO PecasAplicadas (CodOs, NomeCliente, Quantidade, ValorTotal) "
                                              "VALUES (33, 'BETO', '1', '5,00') RETURNING rowid"));
              }),
              QStringLiteral("gravou"));
    Confere({
        {"ordem na bancada",
         {"UPDATE PecasAplicadas SET Quantidade = '4', ValorTotal = '20,00' WHERE CodOs = 33",
          "UPDATE OrdemServico SET MaoObra = '90,00', ValorPagar = '110,00' WHERE CodOs = 33"},
         "gravou"},
    });
}

// A finalised till sale of 80,00: its header's amount to pay, its detailed
// lines' total, an item's quantity with the stock left as it was, its
// items all deleted; and a product deleted and made again with stock
// below zero.
TEST_F(DiarioDocumento, VendaFinalizadaGuardaSeuDinheiroESeuEstoque)
{
    Confere({
        {"valor a pagar do cabeçalho 80 → 10", {"UPDATE CadastroNotaFiscal SET ValorPagar = '10,00' WHERE NumeroPedido = 12"},
         VendaNota},
        {"total da venda detalhada 80 → 1", {"UPDATE VendaDetalhada SET ValorTotal = '1,00' WHERE CodVenda = '12'"},
         VendaLinha},
        {"quantidade do item 1 → 5 e o estoque igual",
         {"UPDATE CadastroPecasNota SET Quantidade = '5' WHERE NumeroPedido = 12"}, VendaItem},
        {"quantidade da linha detalhada 1 → 5", {"UPDATE VendaDetalhada SET Quantidade = '5' WHERE CodVenda = '12'"},
         VendaLinha},
        {"todos os itens apagados", {"DELETE FROM CadastroPecasNota WHERE NumeroPedido = 12"}, VendaItem},
        {"itens e linhas apagados",
         {"DELETE FROM VendaDetalhada WHERE CodVenda = '12'", "DELETE FROM CadastroPecasNota WHERE NumeroPedido = 12"},
         VendaItem},
        {"linha detalhada posta de novo com outro total",
         {"DELETE FROM VendaDetalhada WHERE CodVenda = '12'",
          "INSERT INTO VendaDetalhada (CodVenda, TipoVenda, CodPeca, Quantidade, ValorVenda, ValorTotal) VALUES ('12', "
          "'Produto', '701', '1', '80,00', '1,00')"},
         VendaLinha},
        {"levado a outra venda", {"UPDATE CadastroPecasNota SET NumeroPedido = 99 WHERE NumeroPedido = 12"}, VendaItem},
        {"produto apagado e feito de novo com -3",
         {"DELETE FROM Produto WHERE CodPeca = '701'",
          "INSERT INTO Produto (CodPeca, Descricao, QuantidadeEstoque) VALUES ('701', 'CARREGADOR', '-3')"},
         "Estoque insuficiente: o produto 701 (CARREGADOR) tem 0 em estoque e ficaria com -3. Nada foi gravado."},
        // What carries no money.
        {"pedido marcado excluído", {"UPDATE CadastroNotaFiscal SET Excluido = -1 WHERE NumeroPedido = 12"}, "gravou"},
        {"descrição do item", {"UPDATE CadastroPecasNota SET Descricao = 'CARREGADOR USB' WHERE NumeroPedido = 12"},
         "gravou"},
        // The movement window's deletes: the detailed rows listed, or the
        // booking whole (the document is then no longer booked).
        {"linhas da venda detalhada apagadas", {"DELETE FROM VendaDetalhada WHERE CodVenda = '12'"}, "gravou"},
        {"lançamento apagado com os itens",
         {"DELETE FROM Movimento WHERE CodVenda = '12'", "DELETE FROM CadastroPecasNota WHERE NumeroPedido = 12"},
         "gravou"},
    });
}

// A sale not yet finalised (no booking) changes freely; finalised, it is
// held.
TEST_F(DiarioDocumento, PedidoAbertoMudaAteSerLancado)
{
    ASSERT_EQ(Recusa([&] {
                  banco.Insere(QStringLiteral("INSERT INTO CadastroNotaFiscal (NumeroPedido, TipoVenda, Finalizado, "
                                              "ValorTotal, ValorPagar) VALUES (13, 'Produto', 0, '20,00', '20,00') "
                                              "RETURNING rowid"));
                  banco.Insere(QStringLiteral("INSERT INTO CadastroPecasNota (NumeroPedido, CodPeca, Quantidade, "
                                              "ValorItemTotal, TipoVenda) VALUES (13, '701', '1', '20,00', 'Produto') "
                                              "RETURNING rowid"));
              }),
              QStringLiteral("gravou"));
    Confere({
        {"pedido aberto",
         {"UPDATE CadastroPecasNota SET Quantidade = '2', ValorItemTotal = '40,00' WHERE NumeroPedido = 13",
          "UPDATE CadastroNotaFiscal SET ValorTotal = '40,00', ValorPagar = '40,00' WHERE NumeroPedido = 13"},
         "gravou"},
        {"finalizado",
         {"UPDATE CadastroNotaFiscal SET Finalizado = -1, ValorPago = '40,00' WHERE NumeroPedido = 13",
          "INSERT INTO Movimento (TipoVenda, CodVenda, ValorTotal, ValorDesconto, ValorPagar, ValorPago) VALUES "
          "('Produto', '13', '40,00', '0,00', '40,00', '40,00')"},
         "gravou"},
        {"finalizado e depois mudado",
         {"UPDATE CadastroNotaFiscal SET ValorPagar = '30,00' WHERE NumeroPedido = 13"},
         "Venda 13 já tem lançamento no movimento: o cabeçalho da sua nota não pode mudar. Nada foi gravado."},
    });
}

} // namespace

} // namespace schema
