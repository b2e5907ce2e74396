// The books hold at every commit: a write through the plain layer (no data
// class, no window) that leaves a document unbalanced is refused with its
// amounts and nothing is written; settled titles and cheques keep their
// receipts whatever statement tries; a whole-table load still passes. On
// the file and, in the run's server variant, on the server.

#include "nucleo/Banco.h"
#include "nucleo/ConfereDocumentos.h"
#include "schema/BancoNovo.h"
#include "schema/testes/BancoServidor.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "schema/EspacoNomes.h"

namespace schema {

namespace {

class LivrosConferem : public ::testing::Test {
protected:
    QTemporaryDir pasta;
    Banco banco;
    QString base;

    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        const QString arquivo = pasta.filePath(QStringLiteral("Norvat.mdb"));
        QString erro;
        ASSERT_TRUE(CriaBancoNovo(arquivo, QStringLiteral("ADMIN"), QStringLiteral("admin"), &erro))
            << erro.toStdString();
        if (!ServicoDeTeste().isEmpty()) {
            base = BaseDeTeste(arquivo);
            ASSERT_FALSE(base.isEmpty());
            ASSERT_TRUE(banco.AbreServidor(ServicoDeTeste(), base)) << banco.Erro().toStdString();
        } else {
            ASSERT_TRUE(banco.AbreArquivo(arquivo)) << banco.Erro().toStdString();
        }
    }
    void TearDown() override
    {
        banco.Fecha();
        ApagaBaseDeTeste(base);
    }

    // A row written as a statement of any data class would.
    qint64 Movimento(const QString& tipo, const QString& cod, const QString& total, const QString& desconto,
                     const QString& pagar, const QString& pago, const QString& troco = QStringLiteral("0,00"))
    {
        return banco.Insere(QStringLiteral("INSERT INTO Movimento (TipoVenda, CodVenda, ValorTotal, ValorDesconto, "
                                           "ValorPagar, ValorPago, ValorDiferenca) VALUES (?, ?, ?, ?, ?, ?, ?) "
                                           "RETURNING rowid"),
                            {tipo, cod, total, desconto, pagar, pago, troco});
    }
    qint64 Receber(const QString& tipo, const QString& cod, const QString& parcela, const QString& total = {},
                   bool quitado = false)
    {
        return banco.Insere(QStringLiteral("INSERT INTO ContasReceber (TipoVenda, CodVenda, NomeCliente, ValorParcela, "
                                           "ValorTotal, ValorEntrada, Quitado, ValorRecebido) VALUES (?, ?, 'ANA', ?, "
                                           "?, '0,00', ?, ?) RETURNING rowid"),
                            {tipo, cod, parcela, total.isEmpty() ? parcela : total, quitado ? -1 : 0,
                             quitado ? parcela : QString()});
    }
    qint64 Cheque(const QString& cadastro, const QString& tipo, const QString& cod, const QString& numero,
                  const QString& parcela, const QString& total)
    {
        return banco.Insere(QStringLiteral("INSERT INTO CadastroCheque (CodCadastro, NomeCliente, TipoVenda, CodVenda, "
                                           "NumeroCheque, ValorParcela, ValorTotal, Quitado, Excluidos) VALUES (?, "
                                           "'ANA', ?, ?, ?, ?, ?, 0, 0) RETURNING rowid"),
                            {cadastro, tipo, cod, numero, parcela, total});
    }
    int Conta(const QString& sql, const QVariantList& valores = {})
    {
        return int(banco.Inteiro(QStringLiteral("SELECT count(*) FROM ") + sql, valores));
    }
    // The text of the refusal of <grava> (a transaction of its own), or
    // "gravou" when it was committed. A refusal that is not the rules' (the
    // program's own checks and triggers) is marked "ErroBanco: ".
    QString Recusa(const std::function<void()>& grava)
    {
        try {
            Transacao t(banco);
            grava();
            t.Confirma();
        } catch (const ErroRegra& e) {
            return e.Texto();
        } catch (const ErroBanco& e) {
            return (e.DasRegras() ? QString() : QStringLiteral("ErroBanco: ")) + e.Texto();
        }
        return QStringLiteral("gravou");
    }
};

// Issue item 5: paid in full at the till and also owed in instalments.
TEST_F(LivrosConferem, VendaPagaEInteiraEmContasARecebereRecusadaSemGravarNada)
{
    EXPECT_EQ(Recusa([&] {
                  Movimento(QStringLiteral("Produto"), QStringLiteral("12"), QStringLiteral("452,15"),
                            QStringLiteral("0,00"), QStringLiteral("452,15"), QStringLiteral("452,15"));
                  Receber(QStringLiteral("Venda"), QStringLiteral("12"), QStringLiteral("226,08"), QStringLiteral("452,15"));
                  Receber(QStringLiteral("Venda"), QStringLiteral("12"), QStringLiteral("226,07"), QStringLiteral("452,15"));
              }),
              QStringLiteral("Venda 12: pago 452,15 + a receber 452,15 + cheques 0,00 não confere com o valor a pagar "
                             "452,15. Nada foi gravado."));
    EXPECT_EQ(Conta(QStringLiteral("Movimento")), 0);
    EXPECT_EQ(Conta(QStringLiteral("ContasReceber")), 0);
    // Nothing paid now: the instalments are the debt.
    EXPECT_EQ(Recusa([&] {
                  Movimento(QStringLiteral("Produto"), QStringLiteral("12"), QStringLiteral("452,15"),
                            QStringLiteral("0,00"), QStringLiteral("452,15"), QStringLiteral("0,00"));
                  Receber(QStringLiteral("Venda"), QStringLiteral("12"), QStringLiteral("226,08"), QStringLiteral("452,15"));
                  Receber(QStringLiteral("Venda"), QStringLiteral("12"), QStringLiteral("226,07"), QStringLiteral("452,15"));
              }),
              QStringLiteral("gravou"));
    // Change given on a sale paid in cash holds as well; a second booking
    // of the same sale does not.
    EXPECT_EQ(Recusa([&] {
                  Movimento(QStringLiteral("Produto"), QStringLiteral("13"), QStringLiteral("84,10"),
                            QStringLiteral("0,00"), QStringLiteral("84,10"), QStringLiteral("100,00"));
              }),
              QStringLiteral("gravou"));
    EXPECT_EQ(Recusa([&] {
                  Movimento(QStringLiteral("Produto"), QStringLiteral("13"), QStringLiteral("84,10"),
                            QStringLiteral("0,00"), QStringLiteral("84,10"), QStringLiteral("100,00"));
              }),
              QStringLiteral("Venda 13 lançado 2 vezes no movimento. Nada foi gravado."));
    EXPECT_EQ(Conta(QStringLiteral("Movimento WHERE CodVenda = '13'")), 1);
}

// A write outside a transaction is checked as well.
TEST_F(LivrosConferem, GravacaoForaDeTransacaoTambemEConferida)
{
    EXPECT_EQ(Recusa([&] {
                  Movimento(QStringLiteral("Conserto"), QStringLiteral("29"), QStringLiteral("150,00"),
                            QStringLiteral("50,00"), QStringLiteral("150,00"), QStringLiteral("100,00"));
              }),
              QStringLiteral("gravou"));
    try {
        banco.Altera(QStringLiteral("UPDATE Movimento SET ValorTotal = '200,00' WHERE CodVenda = '29'"));
        ADD_FAILURE() << "gravou";
    } catch (const ErroRegra& e) {
        EXPECT_EQ(e.Texto(), QStringLiteral("Conserto 29: pago 100,00 + a receber 0,00 + cheques 0,00 não confere com o "
                                            "valor a pagar 150,00. Nada foi gravado."));
    }
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT ValorTotal FROM Movimento WHERE CodVenda = '29'")).toString(),
              QStringLiteral("150,00"));
}

// Issue item 1: a cheque set saved again with one cheque fewer drops the
// debt of the order it pays.
TEST_F(LivrosConferem, ConjuntoDeChequesComUmChequeAMenosRecusado)
{
    qint64 c100 = 0, c101 = 0;
    ASSERT_EQ(Recusa([&] {
                  Movimento(QStringLiteral("Conserto"), QStringLiteral("8"), QStringLiteral("400,00"),
                            QStringLiteral("0,00"), QStringLiteral("400,00"), QStringLiteral("100,00"));
                  c100 = Cheque(QStringLiteral("3"), QStringLiteral("Conserto"), QStringLiteral("8"), QStringLiteral("100"),
                                QStringLiteral("150,00"), QStringLiteral("300,00"));
                  c101 = Cheque(QStringLiteral("3"), QStringLiteral("Conserto"), QStringLiteral("8"), QStringLiteral("101"),
                                QStringLiteral("150,00"), QStringLiteral("300,00"));
              }),
              QStringLiteral("gravou"));
    // Settling an open cheque is no change of a settled one.
    banco.Altera(QStringLiteral("UPDATE CadastroCheque SET Quitado = -1, ValorRecebido = '150,00' WHERE rowid = ?"), {c100});
    EXPECT_EQ(Recusa([&] {
                  banco.Altera(QStringLiteral("DELETE FROM CadastroCheque WHERE rowid = ?"), {c101});
                  banco.Altera(QStringLiteral("UPDATE CadastroCheque SET ValorTotal = '150,00' WHERE CodCadastro = '3'"));
              }),
              QStringLiteral("Conserto 8: pago 100,00 + a receber 0,00 + cheques 150,00 não confere com o valor a pagar "
                             "400,00. Nada foi gravado."));
    EXPECT_EQ(Conta(QStringLiteral("CadastroCheque WHERE CodCadastro = '3' AND ValorTotal = '300,00'")), 2);
    // The set alone must add up too.
    EXPECT_EQ(Recusa([&] {
                  banco.Altera(QStringLiteral("UPDATE CadastroCheque SET ValorParcela = '140,00' WHERE rowid = ?"), {c101});
              }),
              QStringLiteral("Conserto 8: pago 100,00 + a receber 0,00 + cheques 290,00 não confere com o valor a pagar "
                             "400,00. Nada foi gravado."));
}

// Issue item 2: a second cheque set for the same sale.
TEST_F(LivrosConferem, SegundoConjuntoDeChequesParaAMesmaVendaRecusado)
{
    qint64 r1 = 0, r2 = 0;
    ASSERT_EQ(Recusa([&] {
                  Movimento(QStringLiteral("Produto"), QStringLiteral("12"), QStringLiteral("300,00"),
                            QStringLiteral("0,00"), QStringLiteral("300,00"), QStringLiteral("0,00"));
                  r1 = Receber(QStringLiteral("Venda"), QStringLiteral("12"), QStringLiteral("150,00"), QStringLiteral("300,00"));
                  r2 = Receber(QStringLiteral("Venda"), QStringLiteral("12"), QStringLiteral("150,00"), QStringLiteral("300,00"));
              }),
              QStringLiteral("gravou"));
    // The receivables taken over by a cheque plan: the debt held once.
    ASSERT_EQ(Recusa([&] {
                  banco.Altera(QStringLiteral("DELETE FROM ContasReceber WHERE rowid IN (?, ?)"), {r1, r2});
                  Cheque(QStringLiteral("4"), QStringLiteral("Venda"), QStringLiteral("12"), QStringLiteral("200"),
                         QStringLiteral("150,00"), QStringLiteral("300,00"));
                  Cheque(QStringLiteral("4"), QStringLiteral("Venda"), QStringLiteral("12"), QStringLiteral("201"),
                         QStringLiteral("150,00"), QStringLiteral("300,00"));
              }),
              QStringLiteral("gravou"));
    EXPECT_EQ(Recusa([&] {
                  Cheque(QStringLiteral("5"), QStringLiteral("Venda"), QStringLiteral("12"), QStringLiteral("300"),
                         QStringLiteral("150,00"), QStringLiteral("300,00"));
                  Cheque(QStringLiteral("5"), QStringLiteral("Venda"), QStringLiteral("12"), QStringLiteral("301"),
                         QStringLiteral("150,00"), QStringLiteral("300,00"));
              }),
              QStringLiteral("Venda 12: pago 0,00 + a receber 0,00 + cheques 600,00 não confere com o valor a pagar "
                             "300,00. Nada foi gravado."));
    EXPECT_EQ(Conta(QStringLiteral("CadastroCheque")), 2);
}

// A deposit received before the checkout, the rest paid with money that
// needs change: what stayed with the shop is what was handed over less the
// change. The same money with no change given back (the deposit charged
// again), or a change that gives back more than was over, is refused.
TEST_F(LivrosConferem, DepositoAntesDoCaixaEOTrocoDoQueSobrou)
{
    const struct {
        const char* cod;
        const char* troco;
        const char* resultado;
    } casos[] = {
        {"40", "15,00", "gravou"},
        {"41", "0,00", "Conserto 41: pago 107,75 + a receber 50,00 + cheques 0,00 não confere com o valor a pagar "
                       "142,75. Nada foi gravado."},
        {"42", "40,00", "Conserto 42: pago 67,75 + a receber 50,00 + cheques 0,00 não confere com o valor a pagar "
                        "142,75. Nada foi gravado."},
        // An old exit keeps a debt paid later as a negative difference.
        {"43", "-35,00", "gravou"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cod);
        const QString cod = QString::fromLatin1(c.cod);
        const bool deve = QByteArray(c.troco).startsWith('-');
        EXPECT_EQ(Recusa([&] {
                      Receber(QStringLiteral("Conserto"), cod, QStringLiteral("50,00"), QStringLiteral("50,00"), true);
                      if (deve)
                          Receber(QStringLiteral("Conserto"), cod, QStringLiteral("35,00"), QStringLiteral("35,00"));
                      Movimento(QStringLiteral("Conserto"), cod, QStringLiteral("142,75"), QStringLiteral("0,00"),
                                QStringLiteral("142,75"), deve ? QStringLiteral("57,75") : QStringLiteral("107,75"),
                                QString::fromLatin1(c.troco));
                  }),
                  QString::fromUtf8(c.resultado));
    }
    EXPECT_EQ(Conta(QStringLiteral("Movimento")), 2);
}

// Issue item 6, and a receipt whose title is gone: the database itself
// keeps a settled title and a settled cheque, whatever statement tries.
TEST_F(LivrosConferem, TituloEChequeQuitadosGuardamSeusRecebimentos)
{
    qint64 quitada = 0, aberta = 0, cheque = 0;
    ASSERT_EQ(Recusa([&] {
                  Movimento(QStringLiteral("Conserto"), QStringLiteral("11"), QStringLiteral("200,00"),
                            QStringLiteral("0,00"), QStringLiteral("200,00"), QStringLiteral("0,00"));
                  quitada = Receber(QStringLiteral("Conserto"), QStringLiteral("11"), QStringLiteral("50,00"),
                                    QStringLiteral("200,00"), true);
                  aberta = Receber(QStringLiteral("Conserto"), QStringLiteral("11"), QStringLiteral("50,00"),
                                   QStringLiteral("200,00"));
                  cheque = Cheque(QStringLiteral("6"), QStringLiteral("Conserto"), QStringLiteral("11"),
                                  QStringLiteral("400"), QStringLiteral("100,00"), QStringLiteral("100,00"));
                  banco.Altera(QStringLiteral("UPDATE CadastroCheque SET Quitado = -1 WHERE rowid = ?"), {cheque});
              }),
              QStringLiteral("gravou"));
    const QString titulo = TextoTituloQuitado();
    const QString doCheque = TextoChequeQuitado();
    const struct {
        const char* sql;
        qint64* linha;
        QString texto;
    } casos[] = {
        {"DELETE FROM ContasReceber WHERE rowid = ?", &quitada, titulo},
        {"UPDATE ContasReceber SET ValorRecebido = '0,00' WHERE rowid = ?", &quitada, titulo},
        {"UPDATE ContasReceber SET Quitado = 0 WHERE rowid = ?", &quitada, titulo},
        {"UPDATE ContasReceber SET CodVenda = '12' WHERE rowid = ?", &quitada, titulo},
        {"DELETE FROM CadastroCheque WHERE rowid = ?", &cheque, doCheque},
        {"UPDATE CadastroCheque SET Excluidos = -1 WHERE rowid = ?", &cheque, doCheque},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Recusa([&] { banco.Altera(QString::fromLatin1(c.sql), {*c.linha}); }), c.texto) << c.sql;
        // Outside a transaction too.
        try {
            banco.Altera(QString::fromLatin1(c.sql), {*c.linha});
            ADD_FAILURE() << c.sql;
        } catch (const ErroBanco& e) {
            EXPECT_TRUE(e.DasRegras()) << c.sql;
            EXPECT_EQ(e.Texto(), c.texto) << c.sql;
        }
    }
    EXPECT_EQ(Conta(QStringLiteral("ContasReceber WHERE Quitado <> 0 AND ValorRecebido = '50,00' AND CodVenda = '11'")), 1);
    EXPECT_EQ(Conta(QStringLiteral("CadastroCheque WHERE Quitado <> 0 AND Excluidos = 0")), 1);
    // A name corrected is no change of the receipt.
    EXPECT_EQ(Recusa([&] {
                  banco.Altera(QStringLiteral("UPDATE ContasReceber SET NomeCliente = 'ANA SILVA' WHERE rowid = ?"), {quitada});
              }),
              QStringLiteral("gravou"));
    // The open one deleted on its own: the shop's write-off.
    EXPECT_EQ(Recusa([&] { banco.Altera(QStringLiteral("DELETE FROM ContasReceber WHERE rowid = ?"), {aberta}); }),
              QStringLiteral("gravou"));
}

// An account typed by hand adds up to its total.
TEST_F(LivrosConferem, ContaDigitadaQueNaoSomaOTotalRecusada)
{
    const auto conta = [&](const QString& doc, const QStringList& parcelas) {
        for (const QString& p : parcelas)
            banco.Insere(QStringLiteral("INSERT INTO ContasPagar (CodDoc, Fornecedor, DataCompra, ValorTotal, "
                                        "ValorEntrada, ValorParcela, Quitado) VALUES (?, 'ACME', '2026/12/17', "
                                        "'1.234,56', '234,56', ?, 0) RETURNING rowid"),
                         {doc, p});
    };
    EXPECT_EQ(Recusa([&] { conta(QStringLiteral("NF-10"), {QStringLiteral("500,00"), QStringLiteral("500,00")}); }),
              QStringLiteral("gravou"));
    EXPECT_EQ(Recusa([&] { conta(QStringLiteral("NF-11"), {QStringLiteral("500,00"), QStringLiteral("400,00")}); }),
              QStringLiteral("Conta a pagar NF-11: parcelas 900,00 + entrada 234,56 não conferem com o total 1.234,56. "
                             "Nada foi gravado."));
    EXPECT_EQ(Conta(QStringLiteral("ContasPagar")), 2);
}

// A document stored unbalanced by an older version is left as it was: its
// other titles are still settled, but no change may move it further off.
TEST_F(LivrosConferem, DocumentoAntigoDesequilibradoSoNaoPodePiorar)
{
    qint64 parcela = 0;
    {
        Transacao t(banco);
        CargaInteira carga(banco);
        Movimento(QStringLiteral("Conserto"), QStringLiteral("40"), QStringLiteral("300,00"), QStringLiteral("0,00"),
                  QStringLiteral("300,00"), QStringLiteral("0,00"));
        parcela = Receber(QStringLiteral("Conserto"), QStringLiteral("40"), QStringLiteral("100,00"));
        t.Confirma();
    }
    EXPECT_EQ(Recusa([&] {
                  banco.Altera(QStringLiteral("UPDATE ContasReceber SET Quitado = -1, ValorRecebido = '100,00' WHERE "
                                              "rowid = ?"),
                               {parcela});
              }),
              QStringLiteral("gravou"));
    EXPECT_EQ(Recusa([&] { Receber(QStringLiteral("Conserto"), QStringLiteral("40"), QStringLiteral("50,00")); }),
              QStringLiteral("Conserto 40: pago 0,00 + a receber 150,00 + cheques 0,00 não confere com o valor a pagar "
                             "300,00. Nada foi gravado."));
    EXPECT_EQ(Recusa([&] { Receber(QStringLiteral("Conserto"), QStringLiteral("40"), QStringLiteral("200,00")); }),
              QStringLiteral("gravou"));
}

// A restore or a move to the server replaces whole tables, settled rows
// among them; the passage it opens closes with its commit.
TEST_F(LivrosConferem, CargaInteiraSubstituiQuitadosEFechaAPassagem)
{
    const qint64 quitada = Receber(QStringLiteral("Deposito"), QStringLiteral("1"), QStringLiteral("50,00"),
                                   QStringLiteral("50,00"), true);
    {
        Transacao t(banco);
        CargaInteira carga(banco);
        banco.ExecutaProprio(QStringLiteral("DELETE FROM ContasReceber"));
        Receber(QStringLiteral("Deposito"), QStringLiteral("1"), QStringLiteral("50,00"), QStringLiteral("50,00"), true);
        t.Confirma();
    }
    EXPECT_EQ(Conta(QStringLiteral("ContasReceber WHERE rowid = ?"), {quitada}), 0);
    EXPECT_EQ(Conta(QStringLiteral("LiberacaoQuitados")), 0);
    EXPECT_EQ(Recusa([&] { banco.Altera(QStringLiteral("DELETE FROM ContasReceber")); }),
              TextoTituloQuitado());
    // Nor does a load that goes on in its transaction leave it open.
    {
        Transacao t(banco);
        {
            CargaInteira carga(banco);
        }
        EXPECT_EQ(Conta(QStringLiteral("LiberacaoQuitados")), 0);
        t.Confirma();
    }
    EXPECT_EQ(Conta(QStringLiteral("ContasReceber")), 1);
}

// A repair order that has left, its exit booked, keeps the amount to pay it
// was booked with: its labour changed afterwards (raised or lowered) is
// refused naming both amounts, and nothing is written. The same amount
// written again, an order back in the shop on a guarantee (its extra is
// booked in a movement row of its own as it leaves again), and an order
// that left without a booking go through.
TEST_F(LivrosConferem, OrdemQueSaiuLancadaGuardaOValorAPagar)
{
    const auto ordem = [&](int codOs, const QString& pagar) {
        return banco.Insere(QStringLiteral("INSERT INTO OrdemServico (CodOs, NomeCliente, ValorPagar, MaoObra, Saida, "
                                           "DataSaida) VALUES (?, 'ANA', ?, ?, -1, '2026/12/10') RETURNING rowid"),
                            {codOs, pagar, pagar});
    };
    const auto valor = [&](qint64 linha, const QString& pagar) {
        banco.Altera(QStringLiteral("UPDATE OrdemServico SET MaoObra = ?, ValorPagar = ? WHERE rowid = ?"),
                     {pagar, pagar, linha});
    };
    qint64 os29 = 0, os30 = 0;
    ASSERT_EQ(Recusa([&] {
                  os29 = ordem(29, QStringLiteral("150,00"));
                  Movimento(QStringLiteral("Conserto"), QStringLiteral("29"), QStringLiteral("150,00"),
                            QStringLiteral("50,00"), QStringLiteral("150,00"), QStringLiteral("100,00"));
                  os30 = ordem(30, QStringLiteral("80,00"));
              }),
              QStringLiteral("gravou"));

    struct Caso {
        const char* pagar;
        const char* resultado;
    };
    const Caso casos[] = {
        {"200,00", "Conserto 29 já saiu com o valor a pagar 150,00 lançado no movimento: o valor a pagar não pode "
                   "passar a 200,00. Nada foi gravado."},
        {"100,00", "Conserto 29 já saiu com o valor a pagar 150,00 lançado no movimento: o valor a pagar não pode "
                   "passar a 100,00. Nada foi gravado."},
        {"150", "gravou"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pagar);
        EXPECT_EQ(Recusa([&] { valor(os29, QString::fromLatin1(c.pagar)); }), QString::fromUtf8(c.resultado));
    }
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT MaoObra FROM OrdemServico WHERE rowid = ?"), {os29}).toString(),
              QStringLiteral("150"));

    // Left without a booking: nothing was booked to fall short of.
    EXPECT_EQ(Recusa([&] { valor(os30, QStringLiteral("95,00")); }), QStringLiteral("gravou"));

    // Back on a guarantee, 50,00 more of labour; it leaves again with the
    // extra booked on its own.
    EXPECT_EQ(Recusa([&] {
                  banco.Altera(QStringLiteral("UPDATE OrdemServico SET Saida = 0, DataSaida = NULL WHERE rowid = ?"), {os29});
              }),
              QStringLiteral("gravou"));
    EXPECT_EQ(Recusa([&] { valor(os29, QStringLiteral("200,00")); }), QStringLiteral("gravou"));
    EXPECT_EQ(Recusa([&] {
                  Movimento(QStringLiteral("Conserto"), QStringLiteral("29"), QStringLiteral("50,00"),
                            QStringLiteral("0,00"), QStringLiteral("50,00"), QStringLiteral("50,00"));
                  banco.Altera(QStringLiteral("UPDATE OrdemServico SET Saida = -1, DataSaida = '2026/12/20' WHERE rowid = ?"),
                               {os29});
              }),
              QStringLiteral("gravou"));
}

// A cheque's number is never given again, so a desk holding a deleted
// cheque never reaches another one.
TEST_F(LivrosConferem, NumeroDoChequeNuncaEReusado)
{
    const qint64 a = Cheque(QStringLiteral("7"), QStringLiteral("Deposito"), QStringLiteral("2"), QStringLiteral("1"),
                            QStringLiteral("10,00"), QStringLiteral("10,00"));
    banco.Altera(QStringLiteral("DELETE FROM CadastroCheque WHERE rowid = ?"), {a});
    const qint64 b = Cheque(QStringLiteral("8"), QStringLiteral("Deposito"), QStringLiteral("3"), QStringLiteral("2"),
                            QStringLiteral("10,00"), QStringLiteral("10,00"));
    EXPECT_GT(b, a);
    EXPECT_EQ(banco.Inteiro(QStringLiteral("SELECT CodChequeAut FROM CadastroCheque WHERE rowid = ?"), {b}), b);
}

} // namespace

} // namespace schema
