// A damaged page read by a connection opened before the file was lost and
// back (a share that reconnected) is the connection's, not the file's: the
// file is checked on a fresh connection before it is called damaged, and
// the next statement reads through a new connection. Only a file that fails
// the check on a fresh connection is reported damaged.
#include "nucleo/Banco.h"
#include "platform/testes/PastaTeste.h"

#include <QFile>
#include <gtest/gtest.h>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

int Paginas(Banco& b)
{
    return int(b.Inteiro(QStringLiteral("PRAGMA page_count")));
}

// Adds a page of filler to <b>.
void Enche(Banco& b)
{
    b.Altera(QStringLiteral("INSERT INTO Enchimento (x) VALUES (zeroblob(3000))"));
}

class ArquivoPerdido : public ::testing::Test {
protected:
    PastaTeste pasta;
    QString Vivo() const { return pasta.Arquivo(QStringLiteral("Norvat.mdb")); }

    // Two whole databases of the same size: the one a connection reads
    // first (table T at the start of the file), and the one the file holds
    // afterwards (an indexed table first, T after it), with the header's
    // change counter of the first, so a connection that kept pages of the
    // first sees no change and mixes them with pages of the second, as a
    // connection over a share that reconnected under it.
    QByteArray antes, depois;
    void SetUp() override
    {
        const QString a = pasta.Arquivo(QStringLiteral("antes.mdb")), d = pasta.Arquivo(QStringLiteral("depois.mdb"));
        Banco ba, bd;
        ASSERT_TRUE(ba.Cria(a));
        ASSERT_TRUE(bd.Cria(d));
        const QString linha = QStringLiteral("x").repeated(200);
        bd.ExecutaProprio(QStringLiteral("CREATE TABLE U (x TEXT)"));
        bd.ExecutaProprio(QStringLiteral("CREATE INDEX IxU ON U (x)"));
        {
            Transacao t(bd);
            for (int i = 0; i < 3000; ++i)
                bd.Altera(QStringLiteral("INSERT INTO U (x) VALUES (?)"),
                           {QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')) + linha.left(150)});
            t.Confirma();
        }
        for (Banco* b : {&ba, &bd}) {
            b->ExecutaProprio(QStringLiteral("CREATE TABLE T (a INTEGER PRIMARY KEY, b TEXT)"));
            Transacao t(*b);
            for (int i = 0; i < 2000; ++i)
                b->Altera(QStringLiteral("INSERT INTO T (a, b) VALUES (?, ?)"), {i, linha});
            t.Confirma();
            b->ExecutaProprio(QStringLiteral("CREATE TABLE Enchimento (x BLOB)"));
        }
        while (Paginas(ba) != Paginas(bd))
            Enche(Paginas(ba) < Paginas(bd) ? ba : bd);
        ba.Fecha();
        bd.Fecha();
        QFile fa(a), fd(d);
        ASSERT_TRUE(fa.open(QIODevice::ReadOnly) && fd.open(QIODevice::ReadOnly));
        antes = fa.readAll();
        depois = fd.readAll();
        ASSERT_EQ(antes.size(), depois.size());
        depois.replace(24, 4, antes.mid(24, 4));
        depois.replace(92, 4, antes.mid(92, 4));
        ASSERT_TRUE(QFile::copy(a, Vivo()));
    }

    // The file's bytes written in place (the same file, as the share sees it).
    void Escreve(const QByteArray& bytes)
    {
        QFile f(Vivo());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    template <class F>
    static std::optional<ErroBanco> Falha(F acao)
    {
        try {
            acao();
        } catch (const ErroBanco& e) {
            return e;
        }
        return std::nullopt;
    }
};

} // namespace

TEST_F(ArquivoPerdido, PaginaDanificadaDeConexaoAntigaSobreArquivoIntegro)
{
    Banco banco;
    ASSERT_TRUE(banco.AbreArquivo(Vivo()));
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT length(b) FROM T WHERE a = 1")).toInt(), 200);
    Escreve(depois);

    const auto erro = Falha([&] { banco.Inteiro(QStringLiteral("SELECT sum(length(b)) FROM T")); });
    ASSERT_TRUE(erro);
    EXPECT_FALSE(erro->Texto().contains(QStringLiteral("danificado"))) << erro->Texto().toStdString();
    EXPECT_TRUE(erro->Texto().contains(QStringLiteral("o arquivo está íntegro"))) << erro->Texto().toStdString();
    EXPECT_NE(erro->Numero() & 0xFF, 11);
    // The next statement reads through a fresh connection.
    EXPECT_EQ(banco.Inteiro(QStringLiteral("SELECT count(*) FROM T")), 2000);
    EXPECT_EQ(banco.Inteiro(QStringLiteral("SELECT count(*) FROM U")), 3000);
}

TEST_F(ArquivoPerdido, ArquivoQueFalhaNaConferenciaEDanificado)
{
    // Pages in the middle of T overwritten: every connection sees them.
    QByteArray estragado = antes;
    for (int pagina = 20; pagina < 40; ++pagina)
        estragado.replace(pagina * 4096, 4096, QByteArray(4096, '\x5a'));
    Escreve(estragado);
    Banco banco;
    ASSERT_TRUE(banco.AbreArquivo(Vivo()));
    for (int vez = 0; vez < 2; ++vez) {
        const auto erro = Falha([&] { banco.Inteiro(QStringLiteral("SELECT sum(length(b)) FROM T")); });
        ASSERT_TRUE(erro);
        EXPECT_EQ(erro->Texto(), QStringLiteral("O arquivo do banco de dados está danificado. Use \"Reparar\" no servidor."));
        EXPECT_EQ(erro->Numero() & 0xFF, 11);
    }
}

} // namespace nucleo
