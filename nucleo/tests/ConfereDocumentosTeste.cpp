// The check before every commit, on the layer alone: a database of only the
// tables that carry a document's money and stock (made here, with the settled rows'
// triggers and, on the server, the journal's triggers the schema upgrade
// makes), written by plain statements. A document off by a cent, a cheque
// set that does not add up (tied to a sale or not), a title changed alone,
// a settled title deleted where no trigger keeps it: each refused at the
// commit, nothing written; what holds, and the write-off of an open title,
// goes through. On the engine of the test run.

#include "nucleo/Banco.h"
#include "nucleo/ConfereDocumentos.h"
#include "nucleo/Dialeto.h"
#include "nucleo/DialetoBanco.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

// Decides the engine for the whole fixture: an empty value makes SetUp create a database file, and
// a value is passed on to AbreServidor as the service to open.
QString ServicoDoTeste()
{
    return qEnvironmentVariable("NORVAT_TESTE_SERVICO");
}

// gtest builds a new fixture object for each test, so no test finds another's rows. On a server
// the database name holds only the process id, so tests of one process use the same name in turn,
// and each must drop it before the next creates it.
class ConfereDocumentos : public ::testing::Test {
protected:
    void SetUp() override
    {
        // In this branch base_ stays empty, which is how TearDown knows there is no server
        // database to drop.
        if (ServicoDoTeste().isEmpty()) {
            ASSERT_TRUE(pasta_.isValid());
            ASSERT_TRUE(banco.Cria(pasta_.filePath(QStringLiteral("Norvat.mdb")))) << banco.Erro().toStdString();
        } else {
            base_ = QStringLiteral("confere_documentos_%1").arg(QCoreApplication::applicationPid());
            // A connection opened without a base name, since the test's own database does not
            // exist yet.
            Banco admin;
            ASSERT_TRUE(admin.AbreServidor(ServicoDoTeste())) << admin.Erro().toStdString();
            // Clears what a broken run with the same process id may have left; FORCE ends sessions
            // still connected to it, which would otherwise block the drop. PostgreSQL allows
            // neither this nor CREATE DATABASE inside a transaction block.
            admin.ExecutaForaDeTransacao(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(base_));
            admin.ExecutaForaDeTransacao(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' "
                                                        "LOCALE_PROVIDER libc LOCALE 'C.UTF-8'")
                                             .arg(base_));
            ASSERT_TRUE(banco.AbreServidor(ServicoDoTeste(), base_)) << banco.Erro().toStdString();
            for (const QString& sql : InstrucoesServidor())
                banco.ExecutaProprio(sql);
        }
        const Dialeto& d = DialetoDaConexao(banco);
        // Each table with the columns the check reads of it (text, as the
        // shop keeps them; an order's and a sale's numbers and the flags
        // numbers).
        const auto tabela = [&](const char* nome, const char* textos, const char* sims = "") {
            // The match is case-sensitive, so both spellings are listed: OrdemServico and
            // PecasAplicadas have CodOs, ServicoOS has CodOS. A name missing here becomes TEXT, as
            // CodVenda does on purpose.
            static const QStringList numeros{QStringLiteral("CodOs"), QStringLiteral("CodOS"),
                                             QStringLiteral("NumeroPedido"), QStringLiteral("NumeroOS")};
            QStringList colunas;
            for (const QString& c : QString::fromLatin1(textos).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                colunas << c + (numeros.contains(c) ? QStringLiteral(" INTEGER") : QStringLiteral(" TEXT"));
            // SkipEmptyParts matters for tables without flags: splitting the default "" would
            // otherwise give one empty part and so a column with no name. The default of 0 lets
            // the inserts below leave out flags.
            for (const QString& c : QString::fromLatin1(sims).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                colunas << c + QStringLiteral(" INTEGER NOT NULL DEFAULT 0");
            banco.ExecutaProprio(d.CriaTabela(QString::fromLatin1(nome), colunas.join(QStringLiteral(", "))));
        };
        // Columns shared by both title tables. The trailing space keeps the last name apart from
        // the names appended to it.
        const char* titulo = "ValorParcela ValorTotal ValorEntrada DataCompra DataPagamento ";
        tabela("Movimento", "TipoVenda CodVenda ValorTotal ValorDesconto ValorPagar ValorPago Hora ValorDiferenca "
                            "ValorMaoObra ValorPeca ValorDescontoPeca ValorCusto ValorPorctecnico");
        tabela("ContasReceber",
               (QByteArray(titulo) + "TipoVenda CodVenda NomeCliente ValorRecebido ValorTroco TipoRecebimento").constData(),
               "Quitado");
        tabela("ContasPagar", (QByteArray(titulo) + "CodDoc Fornecedor ValorPago").constData(), "Quitado");
        tabela("CadastroCheque",
               "CodCadastro TipoVenda CodVenda NumeroCheque ValorParcela ValorTotal ValorRecebido ValorTroco "
               "DataPagamento TipoRecebimento",
               "Quitado Excluidos");
        // What the check reads of an order and a sale besides.
        tabela("OrdemServico", "CodOs NomeCliente ValorPagar DataSaida MaoObra ValorVenda ValorPecas ValorPago "
                               "ValorDesconto ValorDescontoPeca ValorSemCobranca",
               "Saida");
        tabela("CadastroPecasNota", "NumeroPedido NumeroOS TipoVenda CodPeca Quantidade ValorVenda ValorDesconto "
                                    "ValorVariavel ValorItemTotal");
        tabela("PecasAplicadas", "CodOs TipoVisita NomeCliente CodPeca Quantidade ValorVenda ValorDesconto ValorTotal");
        tabela("Produto", "CodPeca Descricao QuantidadeEstoque");
        tabela("ServicoOS", "CodOS CodServico ValorObra ValorDesconto");
        tabela("CadastroNotaFiscal", "NumeroPedido NumeroOS TipoVenda ValorTotal ValorDesconto ValorPagar ValorPago "
                                     "ValorTroco ValorMaoObra ValorPeca ValorDescontoPeca");
        tabela("VendaDetalhada", "CodVenda TipoVenda CodPeca Quantidade ValorVenda PecaDesconto ValorTotal MaoObra");
        // Comes after every table, because a trigger can only be created on a table that exists.
        for (const QString& sql : EstruturaDocumentos(banco))
            banco.ExecutaProprio(sql);
    }

    void TearDown() override
    {
        // Closed before the drop, and before pasta_ removes its folder: banco is declared ahead of
        // pasta_, so its own destructor would run only after the folder's.
        banco.Fecha();
        if (base_.isEmpty())
            return;
        // Also reached when SetUp failed halfway, since gtest still calls TearDown then. base_ is
        // set before the server is first opened, and IF EXISTS covers a database that was never
        // created.
        Banco admin;
        if (admin.AbreServidor(ServicoDoTeste()))
            admin.ExecutaForaDeTransacao(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(base_));
    }

    // The statements of one transaction, each with its values; the text of
    // the check's refusal, "gravou" when it was committed, or the database's
    // own refusal marked "ErroBanco: ".
    using Comandos = QList<QPair<QString, QVariantList>>;
    // Turns each outcome into text, so that a test compares one string and can tell the check's
    // refusal (ErroRegra) from the database's own (ErroBanco).
    QString Grava(const Comandos& comandos)
    {
        try {
            // Lives inside the try, so a refused transaction is already ended when the handler
            // returns and the caller can query the same connection.
            Transacao t(banco);
            for (const auto& c : comandos)
                banco.Altera(c.first, c.second);
            // The document is weighed here and not row by row, so a passing imbalance does no
            // harm: order 3 has only 50,00 of its 100,00 after the first insert, and the title for
            // the other 50,00 follows.
            t.Confirma();
        } catch (const ErroRegra& e) {
            return e.Texto();
        } catch (const ErroBanco& e) {
            return QStringLiteral("ErroBanco: ") + e.Texto();
        }
        return QStringLiteral("gravou");
    }
    // Adds up the four tables the builders below insert into. It counts rows only, so it shows an
    // insert that stayed behind but not a changed value.
    int Linhas()
    {
        return int(banco.Inteiro(QStringLiteral("SELECT (SELECT count(*) FROM Movimento) + (SELECT count(*) FROM "
                                                "ContasReceber) + (SELECT count(*) FROM ContasPagar) + (SELECT "
                                                "count(*) FROM CadastroCheque)")));
    }

    Banco banco;

private:
    QTemporaryDir pasta_;
    QString base_;
};

using Comando = QPair<QString, QVariantList>;

// pagar is bound twice, as ValorTotal and as ValorPagar, with discount and difference at zero. The
// row thus agrees with itself, and only pago, titles and cheques decide whether the document adds
// up.
Comando Movimento(const char* tipo, const char* cod, const char* pagar, const char* pago)
{
    return {QStringLiteral("INSERT INTO Movimento (TipoVenda, CodVenda, ValorTotal, ValorDesconto, ValorPagar, ValorPago, "
                           "ValorDiferenca) VALUES (?, ?, ?, '0,00', ?, ?, '0,00')"),
            {QString::fromLatin1(tipo), QString::fromLatin1(cod), QString::fromLatin1(pagar), QString::fromLatin1(pagar),
             QString::fromLatin1(pago)}};
}

// total is the whole document's and is repeated on each instalment, not split among them: two
// titles of 50,00 both carry 100,00. A settled title gets Quitado -1 and its full instalment as
// received; an open one gets 0 and a null text.
Comando Receber(const char* tipo, const char* cod, const char* parcela, bool quitado = false,
                const char* total = "100,00")
{
    return {QStringLiteral("INSERT INTO ContasReceber (TipoVenda, CodVenda, NomeCliente, DataCompra, ValorParcela, "
                           "ValorTotal, ValorEntrada, Quitado, ValorRecebido) VALUES (?, ?, 'ANA', '2026/12/17', ?, ?, "
                           "'0,00', ?, ?)"),
            {QString::fromLatin1(tipo), QString::fromLatin1(cod), QString::fromLatin1(parcela),
             QString::fromLatin1(total), quitado ? -1 : 0,
             quitado ? QString::fromLatin1(parcela) : QString()}};
}

// Always an open title of a 100,00 bill with no down payment, so the instalments given for one doc
// must reach 100,00 together.
Comando Pagar(const char* doc, const char* parcela)
{
    return {QStringLiteral("INSERT INTO ContasPagar (CodDoc, Fornecedor, DataCompra, ValorTotal, ValorEntrada, "
                           "ValorParcela, Quitado) VALUES (?, 'ACME', '2026/12/17', '100,00', '0,00', ?, 0)"),
            {QString::fromLatin1(doc), QString::fromLatin1(parcela)}};
}

// conjunto is the set's number and cod the sale's; the cases pass "0000" for a set tied to no
// sale. total is the set's and is repeated on each cheque. The type is 'Venda' even for a sale
// whose Movimento row says "Produto".
Comando Cheque(const char* conjunto, const char* cod, const char* parcela, const char* total)
{
    return {QStringLiteral("INSERT INTO CadastroCheque (CodCadastro, TipoVenda, CodVenda, ValorParcela, ValorTotal, "
                           "Quitado, Excluidos) VALUES (?, 'Venda', ?, ?, ?, 0, 0)"),
            {QString::fromLatin1(conjunto), QString::fromLatin1(cod), QString::fromLatin1(parcela),
             QString::fromLatin1(total)}};
}

// Adds the ending shared by the check's refusals. The text is read as UTF-8 because of its
// accents, while the builders above take plain ASCII.
QString Recusa(const char* texto)
{
    return QString::fromUtf8(texto) + QStringLiteral(". Nada foi gravado.");
}

// Each document written whole in one transaction: what adds up goes
// through, a cent off (either way) or a cheque set weighed by another
// number than its own does not.
TEST_F(ConfereDocumentos, CadaDocumentoSomaAteOCentavo)
{
    // Expected texts leave out the ending that Recusa adds. In the last case sale 11 itself holds,
    // 0,00 paid plus two cheques of 50,00 against 100,00, so only set 12 can be refused: its
    // cheques make 100,00 and its total says 150,00.
    const struct {
        const char* nome;
        Comandos comandos;
        const char* resultado;
    } casos[] = {
        {"venda paga", {Movimento("Produto", "1", "100,00", "100,00")}, "gravou"},
        {"venda paga um centavo a menos",
         {Movimento("Produto", "2", "100,00", "99,99")},
         "Venda 2: pago 99,99 + a receber 0,00 + cheques 0,00 não confere com o valor a pagar 100,00"},
        {"ordem a receber",
         {Movimento("Conserto", "3", "100,00", "50,00"), Receber("Conserto", "3", "50,00")},
         "gravou"},
        {"ordem a receber um centavo a mais",
         {Movimento("Conserto", "4", "100,00", "50,00"), Receber("Conserto", "4", "50,01")},
         "Conserto 4: pago 50,00 + a receber 50,01 + cheques 0,00 não confere com o valor a pagar 100,00"},
        {"visita um centavo a menos",
         {Movimento("Visita", "5", "100,00", "50,00"), Receber("Visita", "5", "49,99")},
         "Visita 5: pago 50,00 + a receber 49,99 + cheques 0,00 não confere com o valor a pagar 100,00"},
        {"conta a receber digitada", {Receber("Diversos", "6", "50,00"), Receber("Diversos", "6", "50,00")}, "gravou"},
        {"conta a receber digitada um centavo a menos",
         {Receber("Diversos", "7", "50,00"), Receber("Diversos", "7", "49,99")},
         "Diversos 7: parcelas 99,99 + entrada 0,00 não conferem com o total 100,00"},
        {"conta a pagar digitada um centavo a mais",
         {Pagar("NF-8", "50,00"), Pagar("NF-8", "50,01")},
         "Conta a pagar NF-8: parcelas 100,01 + entrada 0,00 não conferem com o total 100,00"},
        {"cheques soltos", {Cheque("9", "0000", "50,00", "100,00"), Cheque("9", "0000", "50,00", "100,00")}, "gravou"},
        {"cheques soltos um centavo a menos",
         {Cheque("10", "0000", "50,00", "100,00"), Cheque("10", "0000", "49,99", "100,00")},
         "Conjunto de cheques 10: os cheques somam 99,99 e o total do conjunto é 100,00"},
        {"cheques de uma venda que confere, o conjunto não",
         {Movimento("Produto", "11", "100,00", "0,00"), Cheque("12", "11", "50,00", "150,00"),
          Cheque("12", "11", "50,00", "150,00")},
         "Conjunto de cheques 12: os cheques somam 100,00 e o total do conjunto é 150,00"},
    };
    // The cases share one database and the accepted ones stay in it, so each needs document and
    // set numbers of its own; a reused number would bring earlier rows into the sum.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int antes = Linhas();
        const QString r = Grava(c.comandos);
        // Wrapped in QByteArray to compare the characters; two bare const char pointers would be
        // compared by address.
        if (QByteArray(c.resultado) == "gravou") {
            EXPECT_EQ(r.toStdString(), "gravou");
        } else {
            EXPECT_EQ(r.toStdString(), Recusa(c.resultado).toStdString());
            // A refusal must take back the whole document, including rows that were fine by
            // themselves, such as the Movimento of order 4.
            EXPECT_EQ(Linhas(), antes);
        }
    }
}

// Titles of a stored document: one changed alone is weighed; a settled one
// deleted where no trigger of the database keeps it is no write-off; an
// open one deleted alone is.
TEST_F(ConfereDocumentos, TituloSozinhoEQuitadoSemGatilho)
{
    // Settled titles count as well as open ones: 0,00 paid + 50,00 settled + 50,00 open = 100,00.
    // The rest of the test builds on these rows, hence ASSERT.
    ASSERT_EQ(Grava({Movimento("Conserto", "20", "100,00", "0,00"), Receber("Conserto", "20", "50,00", true),
                     Receber("Conserto", "20", "50,00")}),
              QStringLiteral("gravou"));
    // There is exactly one settled and one open title, so each query gives a single row, and the
    // statements below touch that title alone.
    const qint64 quitada = banco.Inteiro(QStringLiteral("SELECT rowid FROM ContasReceber WHERE Quitado <> 0"));
    const qint64 aberta = banco.Inteiro(QStringLiteral("SELECT rowid FROM ContasReceber WHERE Quitado = 0"));
    // Only the title is written, yet its stored document is summed again: 50,00 settled + 49,99 =
    // 99,99.
    EXPECT_EQ(Grava({{QStringLiteral("UPDATE ContasReceber SET ValorParcela = '49,99' WHERE rowid = ?"), {aberta}}}),
              Recusa("Conserto 20: pago 0,00 + a receber 99,99 + cheques 0,00 não confere com o valor a pagar 100,00"));
    // Moving the title to another number must also weigh the document it left: order 20 keeps only
    // the settled 50,00.
    EXPECT_EQ(Grava({{QStringLiteral("UPDATE ContasReceber SET CodVenda = '21' WHERE rowid = ?"), {aberta}}}),
              Recusa("Conserto 20: pago 0,00 + a receber 50,00 + cheques 0,00 não confere com o valor a pagar 100,00"));
    // The database's guard of settled rows: then without it.
    EXPECT_EQ(Grava({{QStringLiteral("DELETE FROM ContasReceber WHERE rowid = ?"), {quitada}}}),
              QStringLiteral("ErroBanco: ") + TextoTituloQuitado());
    // The dialect returns a list, so every statement in it has to run before the trigger is gone.
    // The table is named because PostgreSQL drops a trigger by name and table.
    for (const QString& sql : DialetoDaConexao(banco).ApagaGatilho(QStringLiteral("NorvatQuitado_ContasReceber_Apaga"),
                                                                    QStringLiteral("ContasReceber")))
        banco.ExecutaProprio(sql);
    // The same delete now gets as far as the check, which finds 50,00 left of 100,00 and refuses
    // it.
    EXPECT_EQ(Grava({{QStringLiteral("DELETE FROM ContasReceber WHERE rowid = ?"), {quitada}}}),
              Recusa("Conserto 20: pago 0,00 + a receber 50,00 + cheques 0,00 não confere com o valor a pagar 100,00"));
    // This also leaves 50,00 of 100,00, but the deleted title was open, so it passes as a
    // write-off. The earlier refusals were undone, so both titles were still there.
    EXPECT_EQ(Grava({{QStringLiteral("DELETE FROM ContasReceber WHERE rowid = ?"), {aberta}}}), QStringLiteral("gravou"));
    // The settled title survived its refused delete; only the open one is gone.
    EXPECT_EQ(banco.Inteiro(QStringLiteral("SELECT count(*) FROM ContasReceber WHERE Quitado <> 0")), 1);
}

} // namespace

} // namespace nucleo
