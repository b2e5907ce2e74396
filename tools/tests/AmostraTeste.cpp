// The sample shop keeps the counter's rule: every document its checkouts,
// counter sales and instalments booked balances. Each booked number of a
// small sample is written, row by row as the sample holds it, into an
// empty shop on the test's engine (its file, or the run's server) in one
// transaction: the check before every commit weighs each document the
// transaction wrote, against nothing before it, so a document that does
// not balance is refused and named.

#include "tools/Amostra.h"
#include "nucleo/Banco.h"
#include "nucleo/ConfereDocumentos.h"
#include "schema/BancoNovo.h"
#include "schema/Esquema.h"
#include "schema/testes/BancoServidor.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "tools/EspacoNomes.h"

namespace tools {

namespace {

// The rows of a document's number, table by table: the column that holds
// the number.
const std::pair<const char*, const char*> TabelasDoNumero[] = {
    {"OrdemServico", "CodOs"},           {"PecasAplicadas", "CodOs"},  {"CadastroPecasNota", "NumeroPedido"},
    {"ContasReceber", "CodVenda"},       {"CadastroCheque", "CodVenda"}, {"Movimento", "CodVenda"},
};

class AmostraTeste : public ::testing::Test {
protected:
    QTemporaryDir pasta, destino;
    Banco amostra, loja;
    QString base;

    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid() && destino.isValid());
        OpcoesAmostra o;
        o.pasta = pasta.path();
        o.clientes = 200;
        o.ordens = 400;
        o.produtos = 100;
        o.vendas = 150;
        o.anos = 1;
        QString erro;
        ASSERT_TRUE(GeraAmostra(o, &erro)) << erro.toStdString();
        ASSERT_TRUE(amostra.AbreArquivo(pasta.filePath(QStringLiteral("Norvat.mdb")))) << amostra.Erro().toStdString();
        const QString arquivo = destino.filePath(QStringLiteral("Norvat.mdb"));
        ASSERT_TRUE(schema::CriaBancoNovo(arquivo, QStringLiteral("ADMIN"), QStringLiteral("admin"), &erro))
            << erro.toStdString();
        if (!schema::ServicoDeTeste().isEmpty()) {
            base = schema::BaseDeTeste(arquivo);
            ASSERT_FALSE(base.isEmpty());
            ASSERT_TRUE(loja.AbreServidor(schema::ServicoDeTeste(), base)) << loja.Erro().toStdString();
        } else {
            ASSERT_TRUE(loja.AbreArquivo(arquivo)) << loja.Erro().toStdString();
        }
    }
    void TearDown() override
    {
        loja.Fecha();
        amostra.Fecha();
        schema::ApagaBaseDeTeste(base);
    }

    // Writes the sample's rows of <tabela> whose <coluna> is <numero> into
    // the shop (numbering columns aside: the shop gives its own).
    void Copia(const QString& tabela, const QString& coluna, const QVariant& numero)
    {
        QSet<QString> numeracoes;
        for (const schema::Esquema::Coluna& c : schema::Esquema::ColunasFinais(tabela))
            if (c.tipo == schema::Esquema::Tipo::AutoNumero)
                numeracoes.insert(c.nome.toLower());
        QSqlQuery q = amostra.Executa(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(Banco::Nome(tabela), Banco::Nome(coluna)),
                                      {numero});
        while (q.next()) {
            const QSqlRecord r = q.record();
            QStringList nomes, marcas;
            QVariantList valores;
            for (int i = 0; i < r.count(); ++i) {
                if (numeracoes.contains(r.fieldName(i).toLower()) || r.value(i).isNull())
                    continue;
                nomes << Banco::Nome(r.fieldName(i));
                marcas << QStringLiteral("?");
                valores << r.value(i);
            }
            loja.Altera(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(Banco::Nome(tabela), nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                        valores);
        }
    }
};

TEST_F(AmostraTeste, EveryBookedDocumentOfTheSampleBalances)
{
    QStringList numeros;
    QSqlQuery q = amostra.Executa(QStringLiteral("SELECT DISTINCT CodVenda FROM Movimento ORDER BY CodVenda"));
    while (q.next())
        numeros << q.value(0).toString();
    q.finish();
    const qint64 lancados = amostra.Inteiro(QStringLiteral("SELECT COUNT(*) FROM Movimento"));
    ASSERT_GT(lancados, 300); // orders delivered and counter sales
    QStringList recusas;
    for (const QString& numero : std::as_const(numeros)) {
        try {
            Transacao t(loja);
            for (const auto& [tabela, coluna] : TabelasDoNumero) {
                const QString c = QString::fromLatin1(coluna);
                const bool inteiro = c == QLatin1String("CodOs") || c == QLatin1String("NumeroPedido");
                Copia(QString::fromLatin1(tabela), c, inteiro ? QVariant(numero.toLongLong()) : QVariant(numero));
            }
            t.Confirma();
        } catch (const ErroBanco& e) {
            recusas << numero + QStringLiteral(": ") + e.Texto();
        }
    }
    EXPECT_TRUE(recusas.isEmpty()) << recusas.size() << " de " << numeros.size() << " números:\n"
                                   << recusas.mid(0, 20).join(QLatin1Char('\n')).toStdString();
    // What was written is the sample's, booking for booking.
    EXPECT_EQ(loja.Inteiro(QStringLiteral("SELECT COUNT(*) FROM Movimento")), lancados);
}

// The whole sample weighed as a shop's books check weighs it: every
// document holds.
TEST_F(AmostraTeste, TheSampleShopsBooksHold)
{
    qint64 documentos = 0;
    const QList<DocumentoQueNaoConfere> falhas = ConfereLivros(amostra, &documentos);
    EXPECT_GT(documentos, 500); // orders, sales, visits, titles and cheque sets
    QStringList textos;
    for (const DocumentoQueNaoConfere& f : falhas.mid(0, 20))
        textos << f.texto;
    EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << " de " << documentos << " documentos:\n"
                                  << textos.join(QLatin1Char('\n')).toStdString();
}

} // namespace

} // namespace tools
