// The check before every commit, each of its rules on its own: a cent is a
// cent for every kind of document (refused at the commit and listed by the
// whole shop's check); a cheque set is weighed by its own number, tied to a
// sale or not; a settled title, cheque or receipt is kept by the check
// itself where no trigger of the database keeps it (only open titles are
// written off); a title changed alone, nothing else of its document
// touched, is weighed. On the file and, in the run's server variant, on the
// server.

#include "nucleo/Dialeto.h"
#include "nucleo/Valores.h"
#include "LivrosConferemBase.h"
#include "schema/EspacoNomes.h"

namespace schema {

namespace {

class ConfereFaltas : public LojaNova {
protected:
    qint64 Movimento(const QString& tipo, const QString& cod, const QString& pagar, const QString& pago)
    {
        return banco.Insere(QStringLiteral("INSERT INTO Movimento (TipoVenda, CodVenda, ValorTotal, ValorDesconto, "
                                           "ValorPagar, ValorPago, ValorDiferenca) VALUES (?, ?, ?, '0,00', ?, ?, "
                                           "'0,00') RETURNING rowid"),
                            {tipo, cod, pagar, pagar, pago});
    }
    qint64 Receber(const QString& tipo, const QString& cod, const QString& parcela, bool quitado = false,
                   const QString& total = QStringLiteral("452,15"), const QString& entrada = QStringLiteral("0,00"))
    {
        return banco.Insere(QStringLiteral("INSERT INTO ContasReceber (TipoVenda, CodVenda, NomeCliente, DataCompra, "
                                           "ValorParcela, ValorTotal, ValorEntrada, Quitado, ValorRecebido) VALUES (?, ?, "
                                           "'ANA', '2026/12/17', ?, ?, ?, ?, ?) RETURNING rowid"),
                            {tipo, cod, parcela, total, entrada, quitado ? -1 : 0, quitado ? parcela : QString()});
    }
    qint64 Pagar(const QString& doc, const QString& parcela, bool quitado = false,
                 const QString& entrada = QStringLiteral("0,00"))
    {
        return banco.Insere(QStringLiteral("INSERT INTO ContasPagar (CodDoc, Fornecedor, DataCompra, ValorTotal, "
                                           "ValorEntrada, ValorParcela, Quitado, ValorPago) VALUES (?, 'ACME', "
                                           "'2026/12/17', '452,15', ?, ?, ?, ?) RETURNING rowid"),
                            {doc, entrada, parcela, quitado ? -1 : 0, quitado ? parcela : QString()});
    }
    qint64 Cheque(const QString& conjunto, const QString& tipo, const QString& cod, const QString& parcela,
                  const QString& total, bool quitado = false)
    {
        return banco.Insere(QStringLiteral("INSERT INTO CadastroCheque (CodCadastro, NomeCliente, TipoVenda, CodVenda, "
                                           "NumeroCheque, ValorParcela, ValorTotal, Quitado, Excluidos, ValorRecebido) "
                                           "VALUES (?, 'ANA', ?, ?, ?, ?, ?, ?, 0, ?) RETURNING rowid"),
                            {conjunto, tipo, cod, QString::number(++cheques_), parcela, total, quitado ? -1 : 0,
                             quitado ? parcela : QString()});
    }
    qint64 Item(qint64 pedido, const QString& total)
    {
        return banco.Insere(QStringLiteral("INSERT INTO CadastroPecasNota (NumeroPedido, CodPeca, Quantidade, "
                                           "ValorItemTotal, TipoVenda) VALUES (?, '701', '1', ?, 'Produto') RETURNING "
                                           "rowid"),
                            {pedido, total});
    }
    // The same, written by an old version's load: nothing is weighed.
    void Carrega(const std::function<void()>& grava)
    {
        Transacao t(banco);
        CargaInteira carga(banco);
        grava();
        t.Confirma();
    }
    // The database's own guard of settled rows taken away: only the check
    // before the commit is left to keep them.
    void TiraGatilhosDosQuitados()
    {
        const Dialeto& d = DialetoDaConexao(banco);
        for (const char* tabela : {"ContasReceber", "ContasPagar", "CadastroCheque"})
            for (const char* quando : {"Apaga", "Altera", "Substitui"})
                for (const QString& sql : d.ApagaGatilho(QStringLiteral("NorvatQuitado_%1_%2").arg(
                                                             QString::fromLatin1(tabela), QString::fromLatin1(quando)),
                                                         QString::fromLatin1(tabela)))
                    banco.ExecutaProprio(sql);
    }

private:
    int cheques_ = 0;
};

QString Refused(const QString& texto)
{
    return texto + QStringLiteral(". Nada foi gravado.");
}

// A cent is a cent: for every kind of document, written whole and balanced
// it goes through, a cent short or a cent over it is refused naming its
// amounts with nothing written, and the same rows of an old version's load
// are listed by the whole shop's check.
TEST_F(ConfereFaltas, UmCentavoAMaisOuAMenosRecusadoEmCadaDocumento)
{
    // <desvio>: -1, 0 or +1 cent on the document's one free amount; <n>
    // its number.
    struct Caso {
        const char* nome;
        std::function<void(int desvio, int n)> grava;
        std::function<QString(int desvio, int n)> recusa;
        const char* documento; // as the shop's check names it, "%1" its number
    };
    const auto dinheiro = [](qint64 centavos) { return FormataDinheiro(Centavos(centavos)); };
    const auto n_ = [](int n) { return QString::number(n); };
    // A booked document of 452,15: 100,00 paid now and the rest owed.
    const auto lancado = [&](const char* movimento, const char* titulo) {
        return [&, movimento, titulo](int desvio, int n) {
            Movimento(QString::fromLatin1(movimento), n_(n), QStringLiteral("452,15"), QStringLiteral("100,00"));
            Receber(QString::fromLatin1(titulo), n_(n), dinheiro(35215 + desvio));
        };
    };
    const auto textoLancado = [&](const char* nome) {
        return [&, nome](int desvio, int n) {
            return QStringLiteral("%1 %2: pago 100,00 + a receber %3 + cheques 0,00 não confere com o valor a pagar 452,15")
                .arg(QString::fromLatin1(nome), n_(n), dinheiro(35215 + desvio));
        };
    };
    const Caso casos[] = {
        {"ordem", lancado("Conserto", "Conserto"), textoLancado("Conserto"), "Conserto %1"},
        {"venda no caixa", lancado("Produto", "Venda"), textoLancado("Venda"), "Venda %1"},
        {"visita", lancado("Visita", "Visita"), textoLancado("Visita"), "Visita %1"},
        {"venda do balcão",
         [&](int desvio, int n) {
             Item(n, QStringLiteral("300,00"));
             Item(n, dinheiro(15215 + desvio));
             Movimento(QStringLiteral("Produto"), n_(n), QStringLiteral("452,15"), QStringLiteral("452,15"));
         },
         [&](int desvio, int n) {
             return QStringLiteral("Venda %1: os itens gravados somam %2 e a venda lançada no movimento é de 452,15")
                 .arg(n_(n), dinheiro(45215 + desvio));
         },
         "Venda %1"},
        {"conta a receber digitada",
         [&](int desvio, int n) {
             Receber(QStringLiteral("Diversos"), n_(n), QStringLiteral("176,08"), false, QStringLiteral("452,15"),
                     QStringLiteral("100,00"));
             Receber(QStringLiteral("Diversos"), n_(n), dinheiro(17607 + desvio), false, QStringLiteral("452,15"),
                     QStringLiteral("100,00"));
         },
         [&](int desvio, int n) {
             return QStringLiteral("Diversos %1: parcelas %2 + entrada 100,00 não conferem com o total 452,15")
                 .arg(n_(n), dinheiro(35215 + desvio));
         },
         "Diversos %1"},
        {"conta a pagar digitada",
         [&](int desvio, int n) {
             Pagar(QStringLiteral("NF-%1").arg(n), QStringLiteral("176,08"), false, QStringLiteral("100,00"));
             Pagar(QStringLiteral("NF-%1").arg(n), dinheiro(17607 + desvio), false, QStringLiteral("100,00"));
         },
         [&](int desvio, int n) {
             return QStringLiteral("Conta a pagar NF-%1: parcelas %2 + entrada 100,00 não conferem com o total 452,15")
                 .arg(n_(n), dinheiro(35215 + desvio));
         },
         "Conta a pagar NF-%1"},
        {"conjunto de cheques",
         [&](int desvio, int n) {
             Cheque(n_(n), QStringLiteral("Venda"), QStringLiteral("0000"), QStringLiteral("226,08"),
                    QStringLiteral("452,15"));
             Cheque(n_(n), QStringLiteral("Venda"), QStringLiteral("0000"), dinheiro(22607 + desvio),
                    QStringLiteral("452,15"));
         },
         [&](int desvio, int n) {
             return QStringLiteral("Conjunto de cheques %1: os cheques somam %2 e o total do conjunto é 452,15")
                 .arg(n_(n), dinheiro(45215 + desvio));
         },
         "Cheques %1"},
        {"cheques de uma ordem",
         [&](int desvio, int n) {
             Movimento(QStringLiteral("Conserto"), n_(n), QStringLiteral("452,15"), QStringLiteral("0,00"));
             Cheque(n_(n + 500), QStringLiteral("Conserto"), n_(n), QStringLiteral("226,08"), QStringLiteral("452,15"));
             Cheque(n_(n + 500), QStringLiteral("Conserto"), n_(n), dinheiro(22607 + desvio),
                    dinheiro(45215 + desvio));
         },
         [&](int desvio, int n) {
             return QStringLiteral("Conserto %1: pago 0,00 + a receber 0,00 + cheques %2 não confere com o valor a pagar "
                                   "452,15")
                 .arg(n_(n), dinheiro(45215 + desvio));
         },
         "Conserto %1"},
    };
    int numero = 100;
    QStringList esperados;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const int certo = ++numero;
        EXPECT_EQ(Recusa([&] { c.grava(0, certo); }), QStringLiteral("gravou"));
        for (int desvio : {-1, 1}) {
            SCOPED_TRACE(desvio);
            const int n = ++numero;
            EXPECT_EQ(Recusa([&] { c.grava(desvio, n); }), Refused(c.recusa(desvio, n)));
            // The same rows loaded whole: the shop's check names the document.
            Carrega([&] { c.grava(desvio, n); });
            esperados << QString::fromLatin1(c.documento).arg(n);
        }
    }
    QStringList listados;
    for (const DocumentoQueNaoConfere& d : ConfereLivros(banco))
        listados << d.documento;
    listados.sort();
    esperados.sort();
    EXPECT_EQ(listados.join(QLatin1Char('\n')).toStdString(), esperados.join(QLatin1Char('\n')).toStdString());
}

// A cheque set is weighed by its own number, whatever sale it pays: its
// live cheques add up to the total they carry, tied to a sale or not (a set
// not tied to one is stored under sale 0000), also when the sale it pays
// balances, and when one cheque is changed or moved to another set later.
TEST_F(ConfereFaltas, ConjuntoDeChequesPesadoPeloSeuNumero)
{
    const QString venda = QStringLiteral("Venda"), solto = QStringLiteral("0000");
    // Not tied to a sale.
    EXPECT_EQ(Recusa([&] {
                  Cheque(QStringLiteral("31"), venda, solto, QStringLiteral("100,00"), QStringLiteral("200,00"));
                  Cheque(QStringLiteral("31"), venda, solto, QStringLiteral("100,00"), QStringLiteral("200,00"));
              }),
              QStringLiteral("gravou"));
    EXPECT_EQ(Recusa([&] {
                  Cheque(QStringLiteral("32"), venda, solto, QStringLiteral("100,00"), QStringLiteral("300,00"));
                  Cheque(QStringLiteral("32"), venda, solto, QStringLiteral("100,00"), QStringLiteral("300,00"));
              }),
              Refused(QStringLiteral("Conjunto de cheques 32: os cheques somam 200,00 e o total do conjunto é 300,00")));
    // Paying sale 9, which balances with them, while the set says 300,00.
    EXPECT_EQ(Recusa([&] {
                  Movimento(QStringLiteral("Produto"), QStringLiteral("9"), QStringLiteral("200,00"), QStringLiteral("0,00"));
                  Cheque(QStringLiteral("33"), venda, QStringLiteral("9"), QStringLiteral("100,00"), QStringLiteral("300,00"));
                  Cheque(QStringLiteral("33"), venda, QStringLiteral("9"), QStringLiteral("100,00"), QStringLiteral("300,00"));
              }),
              Refused(QStringLiteral("Conjunto de cheques 33: os cheques somam 200,00 e o total do conjunto é 300,00")));
    EXPECT_EQ(Conta(QStringLiteral("CadastroCheque WHERE CodCadastro IN ('32', '33')")), 0);
    EXPECT_EQ(Conta(QStringLiteral("Movimento")), 0);

    // Set 31 stored; one of its cheques changed alone, or moved to set 34.
    const qint64 primeiro =
        banco.Inteiro(QStringLiteral("SELECT min(rowid) FROM CadastroCheque WHERE CodCadastro = '31'"));
    ASSERT_EQ(Recusa([&] {
                  Cheque(QStringLiteral("34"), venda, solto, QStringLiteral("50,00"), QStringLiteral("150,00"));
                  Cheque(QStringLiteral("34"), venda, solto, QStringLiteral("100,00"), QStringLiteral("150,00"));
              }),
              QStringLiteral("gravou"));
    EXPECT_EQ(Recusa([&] {
                  banco.Altera(QStringLiteral("UPDATE CadastroCheque SET ValorParcela = '99,99' WHERE rowid = ?"), {primeiro});
              }),
              Refused(QStringLiteral("Conjunto de cheques 31: os cheques somam 199,99 e o total do conjunto é 200,00")));
    EXPECT_EQ(Recusa([&] {
                  banco.Altera(QStringLiteral("UPDATE CadastroCheque SET CodCadastro = '34' WHERE rowid = ?"), {primeiro});
              }),
              Refused(QStringLiteral("Conjunto de cheques 31: os cheques somam 100,00 e o total do conjunto é 200,00")));
    EXPECT_EQ(Conta(QStringLiteral("CadastroCheque WHERE CodCadastro = '31' AND ValorParcela = '100,00'")), 2);
}

// Where no trigger of the database keeps settled rows, the check keeps
// them: a settled title, payable or cheque deleted (or a cheque marked
// deleted) on its own is no write-off, and its document is weighed; so is
// its amount changed. The open ones deleted on their own are the shop's
// write-off and go through.
TEST_F(ConfereFaltas, QuitadosSemGatilhoGuardadosPelaConferencia)
{
    qint64 receberQuitada = 0, receberAberta = 0, pagarQuitada = 0, pagarAberta = 0, chequeQuitado = 0,
           chequeAberto = 0;
    ASSERT_EQ(Recusa([&] {
                  Movimento(QStringLiteral("Conserto"), QStringLiteral("21"), QStringLiteral("452,15"),
                            QStringLiteral("152,15"));
                  receberQuitada = Receber(QStringLiteral("Conserto"), QStringLiteral("21"), QStringLiteral("100,00"), true);
                  receberAberta = Receber(QStringLiteral("Conserto"), QStringLiteral("21"), QStringLiteral("100,00"));
                  chequeQuitado = Cheque(QStringLiteral("22"), QStringLiteral("Conserto"), QStringLiteral("21"),
                                         QStringLiteral("50,00"), QStringLiteral("100,00"), true);
                  chequeAberto = Cheque(QStringLiteral("22"), QStringLiteral("Conserto"), QStringLiteral("21"),
                                        QStringLiteral("50,00"), QStringLiteral("100,00"));
                  pagarQuitada = Pagar(QStringLiteral("NF-23"), QStringLiteral("226,08"), true);
                  pagarAberta = Pagar(QStringLiteral("NF-23"), QStringLiteral("226,07"));
              }),
              QStringLiteral("gravou"));
    TiraGatilhosDosQuitados();

    const QString ordem = QStringLiteral("Conserto 21: pago 152,15 + a receber %1 + cheques %2 não confere com o valor a "
                                         "pagar 452,15");
    const QString pagar = QStringLiteral("Conta a pagar NF-23: parcelas 226,07 + entrada 0,00 não conferem com o total "
                                         "452,15");
    const struct {
        const char* sql;
        qint64* linha;
        QString recusa;
    } casos[] = {
        {"DELETE FROM ContasReceber WHERE rowid = ?", &receberQuitada, ordem.arg(QStringLiteral("100,00"), QStringLiteral("100,00"))},
        {"UPDATE ContasReceber SET ValorParcela = '10,00' WHERE rowid = ?", &receberQuitada,
         ordem.arg(QStringLiteral("110,00"), QStringLiteral("100,00"))},
        {"DELETE FROM ContasPagar WHERE rowid = ?", &pagarQuitada, pagar},
        {"DELETE FROM CadastroCheque WHERE rowid = ?", &chequeQuitado,
         ordem.arg(QStringLiteral("200,00"), QStringLiteral("50,00"))},
        {"UPDATE CadastroCheque SET Excluidos = -1 WHERE rowid = ?", &chequeQuitado,
         ordem.arg(QStringLiteral("200,00"), QStringLiteral("50,00"))},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(Recusa([&] { banco.Altera(QString::fromLatin1(c.sql), {*c.linha}); }), Refused(c.recusa));
    }
    EXPECT_EQ(Conta(QStringLiteral("ContasReceber WHERE Quitado <> 0 AND ValorParcela = '100,00'")), 1);
    EXPECT_EQ(Conta(QStringLiteral("ContasPagar WHERE Quitado <> 0")), 1);
    EXPECT_EQ(Conta(QStringLiteral("CadastroCheque WHERE Quitado <> 0 AND Excluidos = 0")), 1);

    // The open ones, each on its own: the write-off.
    EXPECT_EQ(Recusa([&] { banco.Altera(QStringLiteral("DELETE FROM ContasReceber WHERE rowid = ?"), {receberAberta}); }),
              QStringLiteral("gravou"));
    EXPECT_EQ(Recusa([&] { banco.Altera(QStringLiteral("DELETE FROM ContasPagar WHERE rowid = ?"), {pagarAberta}); }),
              QStringLiteral("gravou"));
    EXPECT_EQ(Recusa([&] {
                  banco.Altera(QStringLiteral("UPDATE CadastroCheque SET Excluidos = -1 WHERE rowid = ?"), {chequeAberto});
              }),
              QStringLiteral("gravou"));
}

// A title changed alone, nothing else of its document touched, is weighed:
// its amount, the document it is under, for an order, a till sale, a visit,
// an account typed by hand to pay and a cheque paying an order.
TEST_F(ConfereFaltas, TituloMudadoSozinhoRecusado)
{
    qint64 ordem = 0, venda = 0, visita = 0, pagar = 0, cheque = 0;
    ASSERT_EQ(Recusa([&] {
                  Movimento(QStringLiteral("Conserto"), QStringLiteral("41"), QStringLiteral("452,15"),
                            QStringLiteral("100,00"));
                  ordem = Receber(QStringLiteral("Conserto"), QStringLiteral("41"), QStringLiteral("352,15"));
                  Movimento(QStringLiteral("Produto"), QStringLiteral("42"), QStringLiteral("452,15"),
                            QStringLiteral("100,00"));
                  venda = Receber(QStringLiteral("Venda"), QStringLiteral("42"), QStringLiteral("352,15"));
                  Movimento(QStringLiteral("Visita"), QStringLiteral("43"), QStringLiteral("452,15"),
                            QStringLiteral("100,00"));
                  visita = Receber(QStringLiteral("Visita"), QStringLiteral("43"), QStringLiteral("352,15"));
                  Pagar(QStringLiteral("NF-44"), QStringLiteral("226,08"));
                  pagar = Pagar(QStringLiteral("NF-44"), QStringLiteral("226,07"));
                  Movimento(QStringLiteral("Conserto"), QStringLiteral("45"), QStringLiteral("452,15"),
                            QStringLiteral("100,00"));
                  cheque = Cheque(QStringLiteral("46"), QStringLiteral("Conserto"), QStringLiteral("45"),
                                  QStringLiteral("352,15"), QStringLiteral("352,15"));
              }),
              QStringLiteral("gravou"));
    const auto texto = [](const char* doc, const char* titulos, const char* cheques = "0,00") {
        return Refused(QStringLiteral("%1: pago 100,00 + a receber %2 + cheques %3 não confere com o valor a pagar 452,15")
                           .arg(QString::fromLatin1(doc), QString::fromLatin1(titulos), QString::fromLatin1(cheques)));
    };
    const struct {
        const char* sql;
        qint64* linha;
        QString recusa;
    } casos[] = {
        {"UPDATE ContasReceber SET ValorParcela = '352,14' WHERE rowid = ?", &ordem, texto("Conserto 41", "352,14")},
        {"UPDATE ContasReceber SET CodVenda = '47' WHERE rowid = ?", &ordem, texto("Conserto 41", "0,00")},
        {"UPDATE ContasReceber SET TipoVenda = 'Visita' WHERE rowid = ?", &ordem, texto("Conserto 41", "0,00")},
        {"UPDATE ContasReceber SET ValorParcela = '352,16' WHERE rowid = ?", &venda, texto("Venda 42", "352,16")},
        {"UPDATE ContasReceber SET CodVenda = '41' WHERE rowid = ?", &visita, texto("Visita 43", "0,00")},
        {"UPDATE ContasPagar SET ValorParcela = '226,06' WHERE rowid = ?", &pagar,
         Refused(QStringLiteral("Conta a pagar NF-44: parcelas 452,14 + entrada 0,00 não conferem com o total 452,15"))},
        {"UPDATE CadastroCheque SET ValorParcela = '352,14', ValorTotal = '352,14' WHERE rowid = ?", &cheque,
         texto("Conserto 45", "0,00", "352,14")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(Recusa([&] { banco.Altera(QString::fromLatin1(c.sql), {*c.linha}); }), c.recusa);
    }
    EXPECT_EQ(Conta(QStringLiteral("ContasReceber WHERE ValorParcela = '352,15'")), 3);
    EXPECT_EQ(Conta(QStringLiteral("ContasPagar WHERE ValorParcela = '226,07'")), 1);
    EXPECT_EQ(Conta(QStringLiteral("CadastroCheque WHERE ValorParcela = '352,15'")), 1);
}

} // namespace

} // namespace schema
