// The books hold at every commit: a write through the plain layer (no data
// class, no window) that leaves a document unbalanced is refused with its
// amounts and nothing is written; settled titles and cheques keep their
// receipts whatever statement tries; a whole-table load still passes. On
// the file and, in the run's server variant, on the server.

#include "nucleo/Banco.h"
#include "nucleo/ConfereDocumentos.h"
#include "nucleo/Dialeto.h"
#include "schema/AtualizaBanco.h"
#include "schema/BancoNovo.h"
#include "schema/VersaoEstrutura.h"
#include "schema/testes/BancoServidor.h"
#include "LivrosConferemBase.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "schema/EspacoNomes.h"

namespace schema {

namespace {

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

// On the server a commit reads the journal only when the journal's
// triggers said they wrote to it: a database whose triggers are older
// (they wrote without saying so) gets the new ones from its upgrade, and
// the check refuses an unbalanced sale again.
TEST_F(LivrosConferem, DiarioDeTriggersAntigosVoltaAConferirDepoisDaAtualizacao)
{
    if (!banco.NoServidor())
        GTEST_SKIP() << "só no servidor";
    const QString aviso = QStringLiteral("PERFORM pg_catalog.set_config('norvat.diario_escrito', '1', true); ");
    QStringList funcoes;
    {
        QSqlQuery q = banco.ExecutaProprio(QStringLiteral("SELECT pg_catalog.pg_get_functiondef(oid) FROM "
                                                          "pg_catalog.pg_proc WHERE proname LIKE 'norvat\\_diario\\_%'"));
        while (q.next())
            funcoes << q.value(0).toString();
    }
    ASSERT_GE(funcoes.size(), 5);
    for (QString f : std::as_const(funcoes)) {
        ASSERT_TRUE(f.contains(aviso)) << f.toStdString();
        banco.ExecutaProprio(f.remove(aviso));
    }
    GravaVersaoEstrutura(banco, 12);
    EXPECT_EQ(ConfereEstrutura(banco), Estrutura::Atualizada);

    EXPECT_EQ(Recusa([&] {
                  Movimento(QStringLiteral("Produto"), QStringLiteral("12"), QStringLiteral("452,15"),
                            QStringLiteral("0,00"), QStringLiteral("452,15"), QStringLiteral("452,15"));
                  Receber(QStringLiteral("Venda"), QStringLiteral("12"), QStringLiteral("226,08"), QStringLiteral("452,15"));
              }),
              QStringLiteral("Venda 12: pago 452,15 + a receber 226,08 + cheques 0,00 não confere com o valor a pagar "
                             "452,15. Nada foi gravado."));
    EXPECT_EQ(Conta(QStringLiteral("Movimento")), 0);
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

// Every write of the layer is checked: Grava and ExecutaProprio outside a
// transaction run in one of their own, as Altera does.
TEST_F(LivrosConferem, GravaEExecutaProprioForaDeTransacaoConferidos)
{
    ASSERT_EQ(Recusa([&] {
                  Movimento(QStringLiteral("Conserto"), QStringLiteral("32"), QStringLiteral("150,00"),
                            QStringLiteral("0,00"), QStringLiteral("150,00"), QStringLiteral("150,00"));
              }),
              QStringLiteral("gravou"));
    const QString texto = QStringLiteral("Conserto 32: pago 150,00 + a receber 0,00 + cheques 0,00 não confere com o "
                                         "valor a pagar 200,00. Nada foi gravado.");
    const std::function<void(const QString&)> modos[] = {
        [&](const QString& sql) { banco.Grava(sql); },
        [&](const QString& sql) { banco.ExecutaProprio(sql); },
        [&](const QString& sql) { banco.Grava(sql + QStringLiteral(" RETURNING rowid")); },
    };
    for (const auto& modo : modos) {
        try {
            modo(QStringLiteral("UPDATE Movimento SET ValorTotal = '200,00', ValorPagar = '200,00' WHERE CodVenda = '32'"));
            ADD_FAILURE() << "gravou";
        } catch (const ErroRegra& e) {
            EXPECT_EQ(e.Texto(), texto);
        }
    }
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT ValorTotal FROM Movimento WHERE CodVenda = '32'")).toString(),
              QStringLiteral("150,00"));
    // A write that holds goes on giving its rows.
    const qint64 linha = Banco::Inserido(banco.Grava(
        QStringLiteral("INSERT INTO Movimento (TipoVenda, CodVenda, ValorTotal, ValorDesconto, ValorPagar, ValorPago) "
                       "VALUES ('Conserto', '33', '10,00', '0,00', '10,00', '10,00') RETURNING rowid")));
    EXPECT_EQ(banco.Inteiro(QStringLiteral("SELECT rowid FROM Movimento WHERE CodVenda = '33'")), linha);
    QSqlQuery q = banco.ExecutaProprio(QStringLiteral("UPDATE Movimento SET Hora = '10:00' WHERE CodVenda = '33' "
                                                      "RETURNING CodVenda"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("33"));
}

// The journal cannot be switched off by a statement of an ordinary
// transaction, nor settled rows opened: the commit that follows is refused.
// (A trigger of the file's journal dropped, or made again doing nothing;
// the server's setting.)
TEST_F(LivrosConferem, DiarioDesligadoPorUmComandoRecusado)
{
    ASSERT_EQ(Recusa([&] {
                  Movimento(QStringLiteral("Conserto"), QStringLiteral("32"), QStringLiteral("150,00"),
                            QStringLiteral("0,00"), QStringLiteral("150,00"), QStringLiteral("150,00"));
              }),
              QStringLiteral("gravou"));
    const qint64 quitada = Receber(QStringLiteral("Deposito"), QStringLiteral("1"), QStringLiteral("60,00"),
                                   QStringLiteral("60,00"), true);
    QStringList desligam;
    if (banco.NoServidor())
        desligam = {QStringLiteral("SELECT set_config('norvat.diario', '0', true)"),
                    QStringLiteral("SELECT set_config('norvat.carga', '1', true)")};
    else
        desligam = {QStringLiteral("DROP TRIGGER temp.NorvatDiario_Movimento_U"),
                    QStringLiteral("DROP TRIGGER temp.NorvatDiario_Movimento_U\nCREATE TEMP TRIGGER "
                                   "NorvatDiario_Movimento_U AFTER UPDATE ON main.Movimento BEGIN SELECT 1; END")};
    for (const QString& desliga : std::as_const(desligam)) {
        SCOPED_TRACE(desliga.toStdString());
        EXPECT_EQ(Recusa([&] {
                      for (const QString& sql : desliga.split(QLatin1Char('\n')))
                          banco.ExecutaProprio(sql);
                      banco.Altera(QStringLiteral("UPDATE Movimento SET ValorTotal = '200,00', ValorPagar = '200,00' "
                                                  "WHERE CodVenda = '32'"));
                      if (desliga.contains(QLatin1String("norvat.carga")))
                          banco.Altera(QStringLiteral("UPDATE ContasReceber SET ValorRecebido = '1,00' WHERE rowid = ?"),
                                       {quitada});
                  }),
                  TextoDiarioDesligado());
    }
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT ValorTotal FROM Movimento WHERE CodVenda = '32'")).toString(),
              QStringLiteral("150,00"));
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT ValorRecebido FROM ContasReceber WHERE rowid = ?"), {quitada}).toString(),
              QStringLiteral("60,00"));
}

// Settled rows open only inside a whole-table load of the same
// transaction: a row of a table named as the older release's (a table of
// the database, or the server's session's own), written by an ordinary
// transaction, opens nothing; the file's INSERT OR REPLACE and the server's
// TRUNCATE meet the same guard as a delete.
TEST_F(LivrosConferem, QuitadosSoAbremNaCargaInteira)
{
    const qint64 quitada = Receber(QStringLiteral("Deposito"), QStringLiteral("1"), QStringLiteral("60,00"),
                                   QStringLiteral("60,00"), true);
    const QString titulo = TextoTituloQuitado();
    for (const char* tabela : {"CREATE TABLE IF NOT EXISTS LiberacaoQuitados (Motivo TEXT)",
                               "CREATE TEMP TABLE IF NOT EXISTS LiberacaoQuitados (Motivo TEXT)"}) {
        SCOPED_TRACE(tabela);
        banco.ExecutaProprio(QString::fromLatin1(tabela));
        banco.ExecutaProprio(QStringLiteral("INSERT INTO LiberacaoQuitados (Motivo) VALUES ('carga')"));
        EXPECT_EQ(Recusa([&] {
                      banco.Altera(QStringLiteral("UPDATE ContasReceber SET ValorRecebido = '1,00' WHERE rowid = ?"),
                                   {quitada});
                  }),
                  titulo);
        banco.ExecutaProprio(QStringLiteral("DROP TABLE LiberacaoQuitados"));
    }
    if (banco.NoServidor()) {
        EXPECT_EQ(Recusa([&] { banco.ExecutaProprio(QStringLiteral("TRUNCATE ContasReceber")); }), TextoTabelaInteira());
        EXPECT_EQ(Recusa([&] { banco.ExecutaProprio(QStringLiteral("TRUNCATE Movimento")); }), TextoTabelaInteira());
    } else {
        EXPECT_EQ(Recusa([&] {
                      banco.Altera(QStringLiteral("INSERT OR REPLACE INTO ContasReceber (rowid, TipoVenda, CodVenda, "
                                                  "Quitado) VALUES (?, 'Deposito', '1', 0)"),
                                   {quitada});
                  }),
                  titulo);
    }
    EXPECT_EQ(Conta(QStringLiteral("ContasReceber WHERE rowid = ? AND ValorRecebido = '60,00' AND Quitado <> 0"),
                    {quitada}),
              1);
}

// No stored text turns the rule off: a booking marked "Pendente" is
// weighed as any other.
TEST_F(LivrosConferem, TextoGuardadoNaoDesligaARegra)
{
    ASSERT_EQ(Recusa([&] {
                  Movimento(QStringLiteral("Conserto"), QStringLiteral("34"), QStringLiteral("150,00"),
                            QStringLiteral("0,00"), QStringLiteral("150,00"), QStringLiteral("100,00"));
                  Receber(QStringLiteral("Conserto"), QStringLiteral("34"), QStringLiteral("50,00"));
              }),
              QStringLiteral("gravou"));
    EXPECT_EQ(Recusa([&] { banco.Altera(QStringLiteral("UPDATE Movimento SET Hora = 'Pendente' WHERE CodVenda = '34'")); }),
              QStringLiteral("gravou"));
    EXPECT_EQ(Recusa([&] {
                  banco.Altera(QStringLiteral("UPDATE Movimento SET ValorTotal = '80,00' WHERE CodVenda = '34'"));
              }),
              QStringLiteral("Conserto 34: pago 80,00 + a receber 50,00 + cheques 0,00 não confere com o valor a pagar "
                             "80,00. Nada foi gravado."));
}

// A sale's number is the number its code reads as, as the numbering reads
// it: a title under '012' or ' 12' is sale 12's. A cheque set not tied to a
// sale (stored under 0000) is weighed as the set it is.
TEST_F(LivrosConferem, NumeroDaVendaLidoComoNumero)
{
    ASSERT_EQ(Recusa([&] {
                  Movimento(QStringLiteral("Produto"), QStringLiteral("12"), QStringLiteral("100,00"),
                            QStringLiteral("0,00"), QStringLiteral("100,00"), QStringLiteral("100,00"));
              }),
              QStringLiteral("gravou"));
    for (const char* codigo : {"012", " 12", "12 "}) {
        SCOPED_TRACE(codigo);
        EXPECT_EQ(Recusa([&] { Receber(QStringLiteral("Venda"), QString::fromLatin1(codigo), QStringLiteral("50,00")); }),
                  QStringLiteral("Venda 12: pago 100,00 + a receber 50,00 + cheques 0,00 não confere com o valor a "
                                 "pagar 100,00. Nada foi gravado."));
    }
    EXPECT_EQ(Conta(QStringLiteral("ContasReceber")), 0);
    EXPECT_EQ(Recusa([&] {
                  Cheque(QStringLiteral("7"), QStringLiteral("Venda"), QStringLiteral("0000"), QStringLiteral("1"),
                         QStringLiteral("30,00"), QStringLiteral("60,00"));
                  Cheque(QStringLiteral("7"), QStringLiteral("Venda"), QStringLiteral("0000"), QStringLiteral("2"),
                         QStringLiteral("30,00"), QStringLiteral("60,00"));
              }),
              QStringLiteral("gravou"));
    EXPECT_EQ(Recusa([&] {
                  Cheque(QStringLiteral("8"), QStringLiteral("Venda"), QStringLiteral("0000"), QStringLiteral("3"),
                         QStringLiteral("30,00"), QStringLiteral("60,00"));
              }),
              QStringLiteral("Conjunto de cheques 8: os cheques somam 30,00 e o total do conjunto é 60,00. Nada foi "
                             "gravado."));
}

// A cent is a cent: a difference of 0,01 is refused for every kind of
// document (an order, a till sale, a desk sale's items, an account typed by
// hand to receive or to pay, a cheque set), and the same document that
// adds up goes through.
TEST_F(LivrosConferem, UmCentavoDeDiferencaRecusadoEmTodoDocumento)
{
    const auto movimento = [&](const char* tipo, const char* cod, const char* pagar, const char* pago) {
        Movimento(QString::fromLatin1(tipo), QString::fromLatin1(cod), QString::fromLatin1(pagar), QStringLiteral("0,00"),
                  QString::fromLatin1(pagar), QString::fromLatin1(pago));
    };
    const auto item = [&](int pedido, const char* total) {
        banco.Insere(QStringLiteral("INSERT INTO CadastroPecasNota (NumeroPedido, CodPeca, Quantidade, ValorItemTotal, "
                                    "TipoVenda) VALUES (?, '701', '1', ?, 'Produto') RETURNING rowid"),
                     {pedido, QString::fromLatin1(total)});
    };
    const auto conta = [&](const char* tabela, const char* doc, const char* parcela) {
        if (QByteArray(tabela) == "ContasPagar")
            banco.Insere(QStringLiteral("INSERT INTO ContasPagar (CodDoc, Fornecedor, DataCompra, ValorTotal, ValorEntrada, "
                                        "ValorParcela, Quitado) VALUES (?, 'ACME', '2026/12/17', '452,15', '0,00', ?, 0) "
                                        "RETURNING rowid"),
                         {QString::fromLatin1(doc), QString::fromLatin1(parcela)});
        else
            banco.Insere(QStringLiteral("INSERT INTO ContasReceber (TipoVenda, CodVenda, NomeCliente, DataCompra, "
                                        "ValorTotal, ValorEntrada, ValorParcela, Quitado) VALUES ('Diversos', ?, 'ANA', "
                                        "'2026/12/17', '452,15', '0,00', ?, 0) RETURNING rowid"),
                         {QString::fromLatin1(doc), QString::fromLatin1(parcela)});
    };
    // Each case written twice: adding up (<certo>), then a cent short under
    // the next number.
    struct Caso {
        const char* nome;
        std::function<void(bool certo)> grava;
        const char* recusa;
    };
    const auto valor = [](bool certo) { return certo ? "452,15" : "452,14"; };
    const Caso casos[] = {
        {"ordem", [&](bool certo) { movimento("Conserto", certo ? "60" : "61", "452,15", valor(certo)); },
         "Conserto 61: pago 452,14 + a receber 0,00 + cheques 0,00 não confere com o valor a pagar 452,15"},
        {"venda no caixa", [&](bool certo) { movimento("Produto", certo ? "62" : "63", "452,15", valor(certo)); },
         "Venda 63: pago 452,14 + a receber 0,00 + cheques 0,00 não confere com o valor a pagar 452,15"},
        {"venda do balcão",
         [&](bool certo) {
             const int pedido = certo ? 64 : 65;
             item(pedido, "452,15");
             movimento("Produto", QByteArray::number(pedido).constData(), valor(certo), valor(certo));
         },
         "Venda 65: os itens gravados somam 452,15 e a venda lançada no movimento é de 452,14"},
        {"conta a receber", [&](bool certo) { conta("ContasReceber", certo ? "66" : "67", valor(certo)); },
         "Diversos 67: parcelas 452,14 + entrada 0,00 não conferem com o total 452,15"},
        {"conta a pagar", [&](bool certo) { conta("ContasPagar", certo ? "NF-68" : "NF-69", valor(certo)); },
         "Conta a pagar NF-69: parcelas 452,14 + entrada 0,00 não conferem com o total 452,15"},
        {"conjunto de cheques",
         [&](bool certo) {
             const QString conjunto = certo ? QStringLiteral("70") : QStringLiteral("71");
             Cheque(conjunto, QStringLiteral("Venda"), QStringLiteral("0000"), conjunto + QStringLiteral("1"),
                    QStringLiteral("226,07"), QStringLiteral("452,15"));
             Cheque(conjunto, QStringLiteral("Venda"), QStringLiteral("0000"), conjunto + QStringLiteral("2"),
                    certo ? QStringLiteral("226,08") : QStringLiteral("226,07"), QStringLiteral("452,15"));
         },
         "Conjunto de cheques 71: os cheques somam 452,14 e o total do conjunto é 452,15"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Recusa([&] { c.grava(true); }).toStdString(), "gravou");
        EXPECT_EQ(Recusa([&] { c.grava(false); }).toStdString(), std::string(c.recusa) + ". Nada foi gravado.");
    }
}

// A title changed alone, nothing else of its document touched, is weighed;
// so is a settled title deleted where no trigger of the database keeps it
// (the shop's write-off is of open titles only).
TEST_F(LivrosConferem, TituloMudadoSozinhoOuQuitadoApagadoSemGatilho)
{
    qint64 aberta = 0, quitada = 0;
    ASSERT_EQ(Recusa([&] {
                  Movimento(QStringLiteral("Conserto"), QStringLiteral("80"), QStringLiteral("150,00"),
                            QStringLiteral("0,00"), QStringLiteral("150,00"), QStringLiteral("50,00"));
                  aberta = Receber(QStringLiteral("Conserto"), QStringLiteral("80"), QStringLiteral("50,00"));
                  quitada = Receber(QStringLiteral("Conserto"), QStringLiteral("80"), QStringLiteral("50,00"),
                                    QStringLiteral("50,00"), true);
              }),
              QStringLiteral("gravou"));
    EXPECT_EQ(Recusa([&] {
                  banco.Altera(QStringLiteral("UPDATE ContasReceber SET ValorParcela = '40,00' WHERE rowid = ?"), {aberta});
              }),
              QStringLiteral("Conserto 80: pago 50,00 + a receber 90,00 + cheques 0,00 não confere com o valor a pagar "
                             "150,00. Nada foi gravado."));
    for (const QString& sql : DialetoDaConexao(banco).ApagaGatilho(QStringLiteral("NorvatQuitado_ContasReceber_Apaga"),
                                                                    QStringLiteral("ContasReceber")))
        banco.ExecutaProprio(sql);
    EXPECT_EQ(Recusa([&] { banco.Altera(QStringLiteral("DELETE FROM ContasReceber WHERE rowid = ?"), {quitada}); }),
              QStringLiteral("Conserto 80: pago 50,00 + a receber 50,00 + cheques 0,00 não confere com o valor a pagar "
                             "150,00. Nada foi gravado."));
    // The open one deleted on its own: the write-off.
    EXPECT_EQ(Recusa([&] { banco.Altera(QStringLiteral("DELETE FROM ContasReceber WHERE rowid = ?"), {aberta}); }),
              QStringLiteral("gravou"));
}

// An older shop's documents that do not hold are listed once, by its
// upgrade, in a text file beside the database; the whole shop's check
// names them as the check before a commit would.
TEST_F(LivrosConferem, AtualizacaoListaOsDocumentosQueNaoConferem)
{
    ASSERT_EQ(Recusa([&] {
                  Movimento(QStringLiteral("Conserto"), QStringLiteral("90"), QStringLiteral("100,00"),
                            QStringLiteral("0,00"), QStringLiteral("100,00"), QStringLiteral("100,00"));
              }),
              QStringLiteral("gravou"));
    {
        Transacao t(banco);
        CargaInteira carga(banco);
        Movimento(QStringLiteral("Produto"), QStringLiteral("91"), QStringLiteral("452,15"), QStringLiteral("0,00"),
                  QStringLiteral("452,15"), QStringLiteral("452,14"));
        Cheque(QStringLiteral("9"), QStringLiteral("Venda"), QStringLiteral("0000"), QStringLiteral("1"),
               QStringLiteral("10,00"), QStringLiteral("20,00"));
        t.Confirma();
    }
    qint64 documentos = 0;
    const QList<DocumentoQueNaoConfere> falhas = ConfereLivros(banco, &documentos);
    EXPECT_EQ(documentos, 3);
    ASSERT_EQ(falhas.size(), 2);
    EXPECT_EQ(falhas[0].documento, QStringLiteral("Venda 91"));
    EXPECT_EQ(falhas[1].documento, QStringLiteral("Cheques 9"));

    const QString arquivo = ArquivoDocumentosQueNaoConferem(banco);
    QFile::remove(arquivo);
    GravaVersaoEstrutura(banco, 14);
    EXPECT_EQ(ConfereEstrutura(banco), Estrutura::Atualizada);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    const QString texto = QString::fromUtf8(f.readAll());
    f.close();
    EXPECT_TRUE(texto.contains(QStringLiteral("documentos 3 nao-conferem 2\n"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Venda 91: pago 452,14 + a receber 0,00 + cheques 0,00 não confere com o "
                                              "valor a pagar 452,15\n")))
        << texto.toStdString();
    // Once: an upgrade of a current structure does not list them again.
    QFile::remove(arquivo);
    EXPECT_EQ(ConfereEstrutura(banco), Estrutura::Atual);
    EXPECT_FALSE(QFile::exists(arquivo));
}

// A commit refused and tried again in the same transaction is refused
// again: what the transaction wrote is checked until it is undone.
TEST_F(LivrosConferem, ConfirmacaoRecusadaERecusadaDeNovo)
{
    const QString texto = QStringLiteral("Venda 12: pago 452,15 + a receber 226,08 + cheques 0,00 não confere com o valor "
                                         "a pagar 452,15. Nada foi gravado.");
    {
        Transacao t(banco);
        Movimento(QStringLiteral("Produto"), QStringLiteral("12"), QStringLiteral("452,15"), QStringLiteral("0,00"),
                  QStringLiteral("452,15"), QStringLiteral("452,15"));
        Receber(QStringLiteral("Venda"), QStringLiteral("12"), QStringLiteral("226,08"), QStringLiteral("452,15"));
        for (int vez = 1; vez <= 2; ++vez) {
            SCOPED_TRACE(vez);
            try {
                t.Confirma();
                ADD_FAILURE() << "gravou";
            } catch (const ErroRegra& e) {
                EXPECT_EQ(e.Texto(), texto);
            }
        }
    }
    EXPECT_EQ(Conta(QStringLiteral("Movimento")), 0);
    EXPECT_EQ(Conta(QStringLiteral("ContasReceber")), 0);
    // The next transaction starts with nothing of it.
    EXPECT_EQ(Recusa([&] {
                  Movimento(QStringLiteral("Produto"), QStringLiteral("13"), QStringLiteral("84,10"),
                            QStringLiteral("0,00"), QStringLiteral("84,10"), QStringLiteral("100,00"));
              }),
              QStringLiteral("gravou"));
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

// A deposit larger than the bill: its surplus is given back at the checkout
// as the change of a payment of nothing, and the booking balances. A change
// that gives back less or more than the surplus, or a change with no
// deposit behind it, is refused.
TEST_F(LivrosConferem, DepositoMaiorQueAContaEDevolvidoComoTroco)
{
    const struct {
        const char* cod;
        const char* deposito; // settled before the checkout; none when empty
        const char* troco;
        const char* resultado;
    } casos[] = {
        {"50", "200,00", "20,00", "gravou"},
        {"51", "200,00", "10,00", "Conserto 51: pago -10,00 + a receber 200,00 + cheques 0,00 não confere com o valor "
                                  "a pagar 180,00. Nada foi gravado."},
        {"52", "200,00", "30,00", "Conserto 52: pago -30,00 + a receber 200,00 + cheques 0,00 não confere com o valor "
                                  "a pagar 180,00. Nada foi gravado."},
        {"53", "", "20,00", "Conserto 53: pago -20,00 + a receber 0,00 + cheques 0,00 não confere com o valor a pagar "
                            "180,00. Nada foi gravado."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cod);
        const QString cod = QString::fromLatin1(c.cod);
        EXPECT_EQ(Recusa([&] {
                      if (*c.deposito)
                          Receber(QStringLiteral("Conserto"), cod, QString::fromLatin1(c.deposito),
                                  QString::fromLatin1(c.deposito), true);
                      Movimento(QStringLiteral("Conserto"), cod, QStringLiteral("180,00"), QStringLiteral("0,00"),
                                QStringLiteral("180,00"), QStringLiteral("0,00"), QString::fromLatin1(c.troco));
                  }),
                  QString::fromUtf8(c.resultado));
    }
    EXPECT_EQ(Conta(QStringLiteral("Movimento")), 1);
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
    EXPECT_EQ(Recusa([&] { banco.Altera(QStringLiteral("DELETE FROM ContasReceber")); }),
              TextoTituloQuitado());
    // Nor does a load that goes on in its transaction leave it open.
    {
        Transacao t(banco);
        {
            CargaInteira carga(banco);
        }
        try {
            banco.Altera(QStringLiteral("DELETE FROM ContasReceber"));
            ADD_FAILURE() << "apagou";
        } catch (const ErroBanco& e) {
            EXPECT_EQ(e.Texto(), TextoTituloQuitado());
        }
    }
    EXPECT_EQ(Conta(QStringLiteral("ContasReceber")), 1);
    EXPECT_EQ(Conta(QStringLiteral("ContasReceber WHERE ValorRecebido = '50,00'")), 1);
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

// The last unit sold twice, or an order's part taken from an empty shelf:
// a transaction that lowers a product's stock below zero is refused naming
// the product and both quantities, and the stock stays. Stock that goes up,
// stock already below zero left alone, and a transaction that puts back
// what it took pass; so does a write-off the shop makes without asking.
TEST_F(LivrosConferem, EstoqueQueATransacaoBaixaNaoFicaAbaixoDeZero)
{
    const auto produto = [&](const char* codigo, const char* descricao, const char* estoque) {
        return banco.Insere(QStringLiteral("INSERT INTO Produto (CodPeca, Descricao, QuantidadeEstoque) VALUES (?, ?, ?) "
                                           "RETURNING rowid"),
                            {QString::fromLatin1(codigo), QString::fromLatin1(descricao), QString::fromLatin1(estoque)});
    };
    const auto estoque = [&](qint64 linha, const QString& quantidade) {
        banco.Altera(QStringLiteral("UPDATE Produto SET QuantidadeEstoque = ? WHERE rowid = ?"), {quantidade, linha});
    };
    const auto guardado = [&](qint64 linha) {
        return banco.Valor(QStringLiteral("SELECT QuantidadeEstoque FROM Produto WHERE rowid = ?"), {linha}).toString();
    };
    qint64 p702 = 0, p703 = 0;
    ASSERT_EQ(Recusa([&] { p702 = produto("702", "CABO HDMI", "1"); }), QStringLiteral("gravou"));
    // A product made with its stock below zero, or deleted and made again
    // so: refused as a stock lowered.
    EXPECT_EQ(Recusa([&] { produto("703", "FONTE 12V", "-3"); }),
              QStringLiteral("Estoque insuficiente: o produto 703 (FONTE 12V) tem 0 em estoque e ficaria com -3. Nada foi "
                             "gravado."));
    EXPECT_EQ(Recusa([&] {
                  banco.Altera(QStringLiteral("DELETE FROM Produto WHERE rowid = ?"), {p702});
                  banco.Altera(QStringLiteral("INSERT INTO Produto (rowid, CodPeca, Descricao, QuantidadeEstoque) VALUES "
                                              "(?, '702', 'CABO HDMI', '-3')"),
                               {p702});
              }),
              QStringLiteral("Estoque insuficiente: o produto 702 (CABO HDMI) tem 1 em estoque e ficaria com -3. Nada foi "
                             "gravado."));
    {
        Transacao t(banco);
        t.AceitaEstoqueNegativo();
        p703 = produto("703", "FONTE 12V", "-3");
        t.Confirma();
    }

    struct Caso {
        const char* nome;
        QList<const char*> passos; // the stock written, one after the other
        bool produto703;
        const char* resultado;
    };
    const Caso casos[] = {
        {"a última unidade vendida duas vezes", {"-1"}, false,
         "Estoque insuficiente: o produto 702 (CABO HDMI) tem 1 em estoque e ficaria com -1. Nada foi gravado."},
        {"uma fração", {"0,5", "-0,25"}, false,
         "Estoque insuficiente: o produto 702 (CABO HDMI) tem 1 em estoque e ficaria com -0,25. Nada foi gravado."},
        {"até zero", {"0"}, false, "gravou"},
        {"tirado e devolvido na mesma transação", {"-2", "0"}, false, "gravou"},
        {"já negativo e sobe", {"-1"}, true, "gravou"},
        {"já negativo e desce", {"-2"}, true,
         "Estoque insuficiente: o produto 703 (FONTE 12V) tem -1 em estoque e ficaria com -2. Nada foi gravado."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const qint64 linha = c.produto703 ? p703 : p702;
        const QString antes = guardado(linha);
        const QString r = Recusa([&] {
            for (const char* q : c.passos)
                estoque(linha, QString::fromLatin1(q));
        });
        EXPECT_EQ(r, QString::fromUtf8(c.resultado));
        EXPECT_EQ(guardado(linha), r == QLatin1String("gravou") ? QString::fromLatin1(c.passos.constLast()) : antes);
    }

    // Another column of a product below zero is written as before.
    EXPECT_EQ(Recusa([&] {
                  banco.Altera(QStringLiteral("UPDATE Produto SET Descricao = 'FONTE 12V 2A' WHERE rowid = ?"), {p703});
              }),
              QStringLiteral("gravou"));
    // A write-off the shop makes without asking may go below zero; the next
    // transaction is checked again.
    {
        Transacao t(banco);
        t.AceitaEstoqueNegativo();
        estoque(p702, QStringLiteral("-1"));
        t.Confirma();
    }
    EXPECT_EQ(guardado(p702), QStringLiteral("-1"));
    EXPECT_EQ(Recusa([&] { estoque(p702, QStringLiteral("-2")); }),
              QStringLiteral("Estoque insuficiente: o produto 702 (CABO HDMI) tem -1 em estoque e ficaria com -2. Nada "
                             "foi gravado."));

    // Several products in one transaction: each is weighed, and the first
    // the transaction took below zero is named.
    qint64 p704 = 0, p705 = 0;
    ASSERT_EQ(Recusa([&] {
                  p704 = produto("704", "BATERIA", "2");
                  p705 = produto("705", "TELA", "1");
              }),
              QStringLiteral("gravou"));
    EXPECT_EQ(Recusa([&] {
                  estoque(p705, QStringLiteral("0"));
                  estoque(p704, QStringLiteral("-1"));
              }),
              QStringLiteral("Estoque insuficiente: o produto 704 (BATERIA) tem 2 em estoque e ficaria com -1. Nada foi "
                             "gravado."));
    EXPECT_EQ(Recusa([&] {
                  estoque(p705, QStringLiteral("-1"));
                  estoque(p704, QStringLiteral("-1"));
              }),
              QStringLiteral("Estoque insuficiente: o produto 705 (TELA) tem 1 em estoque e ficaria com -1. Nada foi "
                             "gravado."));
    EXPECT_EQ(guardado(p704), QStringLiteral("2"));
    EXPECT_EQ(guardado(p705), QStringLiteral("1"));
}

// A till or desk sale is booked with the items it stores: a finalisation
// whose movement books other items than those stored (an order another
// desk changed meanwhile), or an item added to a sale already booked, is
// refused naming both amounts. An order not yet booked may change; an
// order's checkout lines under the same number are not the sale's; a sale
// of an older version that never matched may be touched as long as it
// does not grow worse.
TEST_F(LivrosConferem, VendaFinalizadaLancaOsItensGravados)
{
    const auto item = [&](int pedido, const char* total, const char* tipo = "Produto") {
        return banco.Insere(QStringLiteral("INSERT INTO CadastroPecasNota (NumeroPedido, CodPeca, Quantidade, "
                                           "ValorItemTotal, TipoVenda) VALUES (?, '701', '1', ?, ?) RETURNING rowid"),
                            {pedido, QString::fromLatin1(total), QString::fromLatin1(tipo)});
    };
    const auto finaliza = [&](int pedido, const char* total) {
        return Movimento(QStringLiteral("Produto"), QString::number(pedido), QString::fromLatin1(total),
                         QStringLiteral("0,00"), QString::fromLatin1(total), QString::fromLatin1(total));
    };
    // Sold as stored.
    EXPECT_EQ(Recusa([&] {
                  item(40, "50,00");
                  item(40, "34,10");
                  finaliza(40, "84,10");
              }),
              QStringLiteral("gravou"));
    // The desk's order of two items, changed by another desk before the
    // till (which holds the two) finalises it.
    EXPECT_EQ(Recusa([&] {
                  item(41, "50,00");
                  item(41, "34,10");
              }),
              QStringLiteral("gravou"));
    EXPECT_EQ(Recusa([&] { item(41, "100,00"); }), QStringLiteral("gravou"));
    EXPECT_EQ(Recusa([&] { finaliza(41, "84,10"); }),
              QStringLiteral("Venda 41: os itens gravados somam 184,10 e a venda lançada no movimento é de 84,10. Nada "
                             "foi gravado."));
    EXPECT_EQ(Conta(QStringLiteral("Movimento WHERE CodVenda = '41'")), 0);
    // An item put on a sale already booked.
    EXPECT_EQ(Recusa([&] { item(40, "10,00"); }),
              QStringLiteral("Venda 40: os itens gravados somam 94,10 e a venda lançada no movimento é de 84,10. Nada "
                             "foi gravado."));
    // An order's checkout under the same number is not the sale's.
    EXPECT_EQ(Recusa([&] { item(40, "10,00", "Conserto"); }), QStringLiteral("gravou"));

    // Of an older version: its items never added up to its booking.
    qint64 movimento = 0;
    {
        Transacao t(banco);
        CargaInteira carga(banco);
        item(42, "60,00");
        movimento = finaliza(42, "50,00");
        t.Confirma();
    }
    EXPECT_EQ(Recusa([&] {
                  banco.Altera(QStringLiteral("UPDATE Movimento SET Hora = '10:00' WHERE rowid = ?"), {movimento});
              }),
              QStringLiteral("gravou"));
    EXPECT_EQ(Recusa([&] { item(42, "5,00"); }),
              QStringLiteral("Venda 42: os itens gravados somam 65,00 e a venda lançada no movimento é de 50,00. Nada "
                             "foi gravado."));
}

// A repair order's parts are kept under its number and its customer's name:
// a name corrected without taking them along, or a part written under
// another name, is refused naming both names. The parts taken along in the
// same transaction, a visit's material under the same number, and an order
// of an older version whose parts were already left behind pass.
TEST_F(LivrosConferem, PecasDaOrdemFicamNoNomeDoCliente)
{
    const auto ordem = [&](int codOs, const char* nome) {
        return banco.Insere(QStringLiteral("INSERT INTO OrdemServico (CodOs, NomeCliente, ValorPagar, Saida) VALUES "
                                           "(?, ?, '0,00', 0) RETURNING rowid"),
                            {codOs, QString::fromLatin1(nome)});
    };
    const auto peca = [&](int codOs, const char* nome, const char* tipoVisita = "") {
        return banco.Insere(QStringLiteral("INSERT INTO PecasAplicadas (CodOs, NomeCliente, CodPeca, Quantidade, "
                                           "TipoVisita) VALUES (?, ?, '501', '2', ?) RETURNING rowid"),
                            {codOs, QString::fromLatin1(nome), QString::fromLatin1(tipoVisita)});
    };
    const auto renomeia = [&](int codOs, const char* nome) {
        banco.Altera(QStringLiteral("UPDATE OrdemServico SET NomeCliente = ? WHERE CodOs = ?"),
                     {QString::fromLatin1(nome), codOs});
    };
    const auto levaPecas = [&](int codOs, const char* de, const char* para) {
        banco.Altera(QStringLiteral("UPDATE PecasAplicadas SET NomeCliente = ? WHERE CodOs = ? AND NomeCliente = ?"),
                     {QString::fromLatin1(para), codOs, QString::fromLatin1(de)});
    };
    ASSERT_EQ(Recusa([&] {
                  ordem(12, "ANA");
                  peca(12, "ANA");
              }),
              QStringLiteral("gravou"));

    EXPECT_EQ(Recusa([&] { renomeia(12, "ANA SILVA"); }),
              QStringLiteral("Conserto 12: 1 peça(s) aplicada(s) ficariam no nome de \"ANA\" e a ordem é de \"ANA "
                             "SILVA\". Nada foi gravado."));
    EXPECT_EQ(Conta(QStringLiteral("OrdemServico WHERE NomeCliente = 'ANA'")), 1);
    EXPECT_EQ(Recusa([&] { peca(12, "BETO"); }),
              QStringLiteral("Conserto 12: 1 peça(s) aplicada(s) ficariam no nome de \"BETO\" e a ordem é de \"ANA\". "
                             "Nada foi gravado."));
    EXPECT_EQ(Recusa([&] {
                  renomeia(12, "ANA SILVA");
                  levaPecas(12, "ANA", "ANA SILVA");
              }),
              QStringLiteral("gravou"));
    EXPECT_EQ(Recusa([&] { peca(12, "JOSE", "VisitaTecnico"); }), QStringLiteral("gravou"));

    // Of an older version: a part already left under an old name.
    {
        Transacao t(banco);
        CargaInteira carga(banco);
        ordem(13, "BETO SOUZA");
        peca(13, "BETO");
        t.Confirma();
    }
    EXPECT_EQ(Recusa([&] {
                  banco.Altera(QStringLiteral("UPDATE OrdemServico SET ValorPagar = '10,00' WHERE CodOs = 13"));
              }),
              QStringLiteral("gravou"));
    EXPECT_EQ(Recusa([&] { peca(13, "B."); }),
              QStringLiteral("Conserto 13: 2 peça(s) aplicada(s) ficariam no nome de \"BETO\" e a ordem é de \"BETO "
                             "SOUZA\". Nada foi gravado."));
}

} // namespace

} // namespace schema
