// The shop's books checked whole by the developer's program: a shop whose
// documents hold says so and ends well; one with a document off by a cent
// names it and ends with an error status. On the file and, in the run's
// server variant, on the server.

#include "nucleo/Banco.h"
#include "nucleo/ConfereDocumentos.h"
#include "schema/BancoNovo.h"
#include "schema/testes/BancoServidor.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "tools/EspacoNomes.h"

namespace tools {

namespace {

TEST(ConfereLojaPrograma, ContaOsDocumentosENomeiaOsQueNaoConferem)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath(QStringLiteral("Norvat.mdb"));
    QString erro;
    ASSERT_TRUE(CriaBancoNovo(arquivo, QStringLiteral("ADMIN"), QStringLiteral("admin"), &erro)) << erro.toStdString();
    QString base;
    Banco banco;
    if (!ServicoDeTeste().isEmpty()) {
        base = BaseDeTeste(arquivo);
        ASSERT_TRUE(banco.AbreServidor(ServicoDeTeste(), base)) << banco.Erro().toStdString();
    } else {
        ASSERT_TRUE(banco.AbreArquivo(arquivo)) << banco.Erro().toStdString();
    }
    const auto roda = [&](QString* saida) {
        QProcess p;
        const QStringList argumentos = base.isEmpty()
                                           ? QStringList{QStringLiteral("--pasta"), pasta.path()}
                                           : QStringList{QStringLiteral("--servico"), ServicoDeTeste(),
                                                         QStringLiteral("--base"), base};
        p.start(QStringLiteral(CONFERE_LOJA), argumentos);
        EXPECT_TRUE(p.waitForFinished(-1));
        *saida = QString::fromUtf8(p.readAllStandardOutput());
        return p.exitCode();
    };
    const auto movimento = [&](const char* cod, const char* total, const char* pago) {
        banco.Insere(QStringLiteral("INSERT INTO Movimento (TipoVenda, CodVenda, ValorTotal, ValorDesconto, ValorPagar, "
                                    "ValorPago) VALUES ('Conserto', ?, ?, '0,00', ?, ?) RETURNING rowid"),
                     {QString::fromLatin1(cod), QString::fromLatin1(total), QString::fromLatin1(total),
                      QString::fromLatin1(pago)});
    };
    movimento("1", "452,15", "452,15");
    QString saida;
    EXPECT_EQ(roda(&saida), 0);
    EXPECT_EQ(saida, QStringLiteral("documentos 1 nao-conferem 0\n"));
    // A document of an older version, off by a cent.
    {
        Transacao t(banco);
        CargaInteira carga(banco);
        movimento("2", "452,15", "452,14");
        t.Confirma();
    }
    EXPECT_EQ(roda(&saida), 1);
    EXPECT_EQ(saida.toStdString(), QStringLiteral("documentos 2 nao-conferem 1\nConserto 2: pago 452,14 + a receber 0,00 + cheques "
                                    "0,00 não confere com o valor a pagar 452,15\n").toStdString());
    banco.Fecha();
    ApagaBaseDeTeste(base);
}

} // namespace

} // namespace tools
