/*
 * Prepares a database and session for checkout tests and offers helpers that insert orders, parts
 * and products, build a matching registration request and count rows. SetUp extends the orders'
 * fixture with rights, user codes and a fixed clock. The default order and the request agree on
 * customer, total and technician's code or moment where both carry them, so a test states just
 * what differs.
 */
#pragma once
// Fixture of the checkout's tests: the orders' database with the exit
// rights, an approved order with parts of every kind, the products they
// name, and a registration request as the window would make it.

#include "checkout/RegistroCaixa.h"
#include "orders/tests/BancoOrdens.h"
#include "checkout/EspacoNomes.h"

namespace checkout {

class BancoCaixa : public BancoOrdens {
protected:
    void SetUp() override
    {
        BancoOrdens::SetUp();
        sessao.Concede(Direito::OsSaiLe);
        sessao.Concede(Direito::OsSaiAl);
        sessao.usuario.codigo = QStringLiteral("3");
        sessao.tecnico.codigo = QStringLiteral("5");
        // The same moment Pedido puts in its request, so dates and times written by a test can be
        // compared with constants.
        servicos.agora = QDateTime(QDate(2026, 12, 14), QTime(15, 4, 5));
    }

    void TearDown() override
    {
        // Clears whatever a test installed here, so that it does not carry over into the next
        // test.
        RegistroCaixa::DefineAntesDaEtapa({});
        BancoOrdens::TearDown();
    }

    qint64 NovaOrdem(qint64 codOs, const QString& nome, QHash<QString, QVariant> extras = {})
    {
        // The amounts fit together: 1.034,56 of sale plus 200,00 of labour is the 1.234,56 to pay.
        // TipoPorcentagem -1 makes the commission of 10 a percentage.
        QHash<QString, QVariant> base = {
            {"CodCliente", "7"},           {"CpfCnpj", "12345678909"},  {"ValorPagar", "1.234,56"},
            {"MaoObra", "200,00"},         {"ValorVenda", "1.034,56"},  {"ValorPecas", "600,00"},
            {"ValorDescontoPeca", "0,00"}, {"Tipo", "TV"},              {"Tecnico", "JOSÉ"},
            {"Armazenado", "PRATELEIRA 3"}, {"ValorPorcentagem", "10"}, {"TipoPorcentagem", -1},
            {"Aprovado", -1},              {"DataEntrada", "2026/12/01"}, {"Modelo", "X1"},
        };
        // Inserting an existing key replaces its value, so extras win over the defaults:
        // {"Aprovado", 0} gives an order not approved.
        for (auto it = extras.constBegin(); it != extras.constEnd(); ++it)
            base.insert(it.key(), it.value());
        return InsereOrdem(codOs, nome, base);
    }

    // The amounts are fixed: the total of 40,00 fits a quantity of 2 at 20,00 and does not follow
    // other quantities.
    qint64 Peca(qint64 codOs, const QString& nome, const QString& codPeca, const QString& quantidade,
                bool baixada = false, const QString& descricao = QStringLiteral("PEÇA"))
    {
        return Insere(QStringLiteral("PecasAplicadas"),
                      {{"CodOs", codOs}, {"NomeCliente", nome}, {"CodPeca", codPeca}, {"Quantidade", quantidade},
                       {"Descricao", descricao}, {"ValorCusto", "10,00"}, {"ValorVenda", "20,00"},
                       {"ValorTotal", "40,00"}, {"ValorDesconto", "0,00"}, {"Grupo", "TELAS"},
                       {"BaixaEstoque", baixada ? -1 : 0}});
    }

    // The code is stored as a number, so it must be numeric text; toLongLong turns anything else
    // into 0.
    void Produto(const QString& codPeca, const QString& estoque, const QString& minimo = QStringLiteral("0"))
    {
        Insere(QStringLiteral("Produto"), {{"CodPeca", codPeca.toLongLong()}, {"Descricao", "PRODUTO " + codPeca},
                                          {"QuantidadeEstoque", estoque}, {"QuantidadeMinima", minimo}});
    }

    QString Estoque(const QString& codPeca)
    {
        return Valor(QStringLiteral("Produto"), QStringLiteral("CodPeca"), codPeca.toLongLong(),
                     QStringLiteral("QuantidadeEstoque"))
            .toString();
    }

    PedidoRegistro Pedido(qint64 codOs, qint64 codOsAut, const QString& nome, const QString& forma = {})
    {
        // The total is in cents: 123456 is the 1.234,56 of NovaOrdem's default order. The CPF has
        // the same digits as the order's, punctuated differently.
        PedidoRegistro p;
        p.codOs = codOs;
        p.codOsAut = codOsAut;
        p.codCliente = QStringLiteral("7");
        p.nomeCliente = nome;
        p.cpfCnpj = QStringLiteral("123-456-789/09");
        p.total = Centavos(123456);
        p.desconto = Centavos();
        p.pago = Centavos(123456);
        p.troco = Centavos();
        p.forma = forma;
        // Instalments take the whole: nothing is paid now.
        if (const auto f = FormaPorNome(forma); f && f->parcelas > 0) {
            p.parcelas = ParcelasDaForma(*f, Centavos(123456), QDate(2026, 12, 14));
            p.pago = Centavos();
        }
        p.codUsuario = QStringLiteral("3");
        p.usuario = QStringLiteral("MARIA");
        p.codTecnico = QStringLiteral("5");
        p.agora = QDateTime(QDate(2026, 12, 14), QTime(15, 4, 5));
        return p;
    }

    // Rows the registration writes, table by table.
    QList<int> Escritas()
    {
        // Counts come in the fixed order of the names below, so lists taken before and after a
        // registration compare directly: index 0 is Cliente, 4 VendaDetalhada, 6 Movimento.
        QList<int> r;
        for (const char* t : {"Cliente", "ContasReceber", "PedidoPeca", "CadastroPecasNota", "VendaDetalhada",
                              "CadastroNotaFiscal", "Movimento"})
            r << Conta(QString::fromLatin1(t));
        return r;
    }
};

} // namespace checkout
