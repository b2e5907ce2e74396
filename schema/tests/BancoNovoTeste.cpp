// A new database and the dialog that asks for its first user.

#include "AuxiliarEsquema.h"

#include "nucleo/Banco.h"
#include "nucleo/Senha.h"
#include "platform/testes/PastaTeste.h"
#include "platform/testes/ServicosTeste.h"
#include "schema/BancoNovo.h"
#include "schema/CriaBancoDialogo.h"
#include "schema/Esquema.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>
#include "schema/EspacoNomes.h"

namespace schema {

// Creates the file through CriaBancoNovo, then reads it back through a separate Banco, so what is
// checked is what reached the disk.
TEST(BancoNovo, TemAsTabelasAtuaisAEmpresaEOPrimeiroUsuarioComTodosOsDireitos)
{
    PastaTeste pasta;
    const QString caminho = pasta.Arquivo(QStringLiteral("Norvat.mdb"));
    QString erro;
    // The password goes in with a space on each side, yet "admin" without them must match further
    // down, so outer spaces don't count. A failure stops the test here, since the rest reads this
    // file.
    ASSERT_TRUE(CriaBancoNovo(caminho, QStringLiteral("ADMIN"), QStringLiteral(" admin "), &erro)) << erro.toStdString();
    // Listed before this test opens the database, so the folder shows only what the creation
    // itself left behind: one file and no temporary or journal file beside it.
    EXPECT_EQ(QDir(pasta.Caminho()).entryList(QDir::Files), QStringList({"Norvat.mdb"}));

    Banco b;
    ASSERT_TRUE(b.Abre(pasta.Caminho()));
    // The lists are compared whole and in order. An expected file that can't be opened reads as an
    // empty list, so it fails here instead of passing unnoticed.
    EXPECT_EQ(DescreveEsquema(b), EsquemaEsperado());
    EXPECT_EQ(b.Valor(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));

    EXPECT_EQ(b.Valor(QStringLiteral("SELECT count(*) FROM Empresa")).toInt(), 1);
    QSqlQuery e = b.Executa(QStringLiteral("SELECT TesteOk, DiaAviso, DefineMenu, AtivaOS, CodOS FROM Empresa"));
    ASSERT_TRUE(e.next());
    EXPECT_FALSE(e.value(0).toString().isEmpty());
    EXPECT_EQ(e.value(1).toString(), QStringLiteral("3"));
    EXPECT_EQ(e.value(2).toString().left(2), QStringLiteral("04"));
    EXPECT_EQ(e.value(3).toInt(), 0);
    EXPECT_EQ(e.value(4).toInt(), 0);

    EXPECT_EQ(b.Valor(QStringLiteral("SELECT count(*) FROM Usuario")).toInt(), 1);
    QSqlQuery u = b.Executa(QStringLiteral("SELECT * FROM Usuario"));
    ASSERT_TRUE(u.next());
    const QSqlRecord r = u.record();
    EXPECT_EQ(r.value(QStringLiteral("CodUsuario")).toInt(), 1);
    EXPECT_EQ(r.value(QStringLiteral("NomeUsuario")).toString(), QStringLiteral("ADMIN"));
    const QVariant senha = r.value(QStringLiteral("Senha"));
    EXPECT_FALSE(senha.toString().contains(QLatin1String("admin")));
    EXPECT_TRUE(ConfereSenha(QStringLiteral("admin"), senha));
    // Upper and lower case count in the password: "Admin" must not open what "admin" does.
    EXPECT_FALSE(ConfereSenha(QStringLiteral("Admin"), senha));
    EXPECT_EQ(r.value(QStringLiteral("UsuarioSe")).toInt(), 0);
    int direitos = 0;
    // The rights come from the schema's own list of yes/no columns, so a newly added one is
    // checked without touching this loop. UsuarioSe has the same type but is left out, as it must
    // be 0.
    for (const Esquema::Coluna& c : Esquema::ColunasFinais(QStringLiteral("Usuario"))) {
        if (c.tipo != Esquema::Tipo::SimNao || c.nome == QLatin1String("UsuarioSe"))
            continue;
        ++direitos;
        // A granted right is stored as exactly -1; a 1 would fail here.
        EXPECT_EQ(r.value(c.nome).toInt(), -1) << c.nome.toStdString();
    }
    // Keeps the loop from passing by matching nothing. Adding or removing a yes/no column of
    // Usuario means changing this number.
    EXPECT_EQ(direitos, 30);
    EXPECT_EQ(r.value(QStringLiteral("ImgFuncionario")).toString(), QStringLiteral(""));
    // A null also reads as an empty string, so the line above can't tell them apart; the column
    // must hold a real empty value.
    EXPECT_FALSE(r.value(QStringLiteral("ImgFuncionario")).isNull());
}

TEST(BancoNovo, NuncaSobreUmArquivoQueExiste)
{
    PastaTeste pasta;
    pasta.Escreve(QStringLiteral("Norvat.mdb"), "dados da loja");
    QString erro;
    EXPECT_FALSE(CriaBancoNovo(pasta.Arquivo(QStringLiteral("Norvat.mdb")), QStringLiteral("ADMIN"),
                               QStringLiteral("admin"), &erro));
    EXPECT_EQ(erro, QStringLiteral("Já existe um banco de dados nesta pasta."));
    // Compares the bytes, so a refusal that had already truncated or rewritten the file would
    // still fail.
    EXPECT_EQ(pasta.Le(QStringLiteral("Norvat.mdb")), QByteArray("dados da loja"));
}

TEST(BancoNovo, FalhaNaoDeixaArquivo)
{
    PastaTeste pasta;
    QString erro;
    // The parent folder doesn't exist, so the file can't be created there.
    EXPECT_FALSE(CriaBancoNovo(pasta.Arquivo(QStringLiteral("nao-existe/Norvat.mdb")), QStringLiteral("ADMIN"),
                               QStringLiteral("admin"), &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_FALSE(erro.contains(QLatin1String("admin")));
    // Folders count too: "nao-existe" must not have been made along the way.
    EXPECT_TRUE(QDir(pasta.Caminho()).isEmpty());
}

TEST(BancoNovo, ValidaPrimeiroUsuario)
{
    struct Caso {
        const char* usuario;
        const char* senha;
        const char* confirmacao;
        const char* recusa;
    };
    // An empty refusal means the input is accepted. Blank passwords come with an equal
    // confirmation, so the missing password is what gets reported, not a mismatch.
    const Caso casos[] = {
        {"", "abc", "abc", "Digite o nome do usuário."},
        {"   ", "abc", "abc", "Digite o nome do usuário."},
        {"ADMIN", "", "", "Digite a senha do usuário."},
        {"ADMIN", "  ", "  ", "Digite a senha do usuário."},
        {"ADMIN", "abc", "abd", "Senha não Confere"},
        {"ADMIN", "abc", "ABC", "Senha não Confere"},
        {"ADMIN", "abc", "abc", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ValidaPrimeiroUsuario(QString::fromUtf8(c.usuario), QString::fromUtf8(c.senha),
                                        QString::fromUtf8(c.confirmacao)),
                  QString::fromUtf8(c.recusa))
            << c.usuario << "/" << c.senha << "/" << c.confirmacao;
}

TEST(CriaBancoDialogo, PedeASenhaDuasVezesECriaOBanco)
{
    // Declared before the dialog, so it is destroyed after it and can collect its messages
    // throughout.
    ServicosTeste servicos;
    PastaTeste pasta;
    const QString caminho = pasta.Arquivo(QStringLiteral("Norvat.mdb"));
    CriaBancoDialogo dialogo(caminho);

    dialogo.Text1(CriaBancoDialogo::Caixas::Nome)->setText(QStringLiteral("ADMIN"));
    dialogo.Text1(CriaBancoDialogo::Caixas::Senha)->setText(QStringLiteral("segredo"));
    // Differs from the password only in the case of its last letter, which is enough to be
    // refused.
    dialogo.Text1(CriaBancoDialogo::Caixas::Confirma)->setText(QStringLiteral("segredO"));
    dialogo.Cria();
    EXPECT_EQ(servicos.Textos(), QStringList({"Senha não Confere"}));
    EXPECT_EQ(servicos.mensagens.back().icone, Icone::Exclamacao);
    EXPECT_TRUE(dialogo.Text1(CriaBancoDialogo::Caixas::Senha)->text().isEmpty());
    EXPECT_TRUE(dialogo.Text1(CriaBancoDialogo::Caixas::Confirma)->text().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(caminho));
    // Rejected is also a QDialog's starting result, so this shows only that the failed attempt
    // didn't accept the dialog.
    EXPECT_EQ(dialogo.result(), QDialog::Rejected);

    // The same dialog is used again and only the passwords are retyped: the name must have
    // survived the refusal, as the query for ADMIN below confirms.
    dialogo.Text1(CriaBancoDialogo::Caixas::Senha)->setText(QStringLiteral("segredo"));
    dialogo.Text1(CriaBancoDialogo::Caixas::Confirma)->setText(QStringLiteral("segredo"));
    dialogo.Cria();
    // Still the one message from the first attempt; success shows none.
    EXPECT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    ASSERT_TRUE(QFileInfo::exists(caminho));
    Banco b;
    ASSERT_TRUE(b.Abre(pasta.Caminho()));
    EXPECT_TRUE(ConfereSenha(QStringLiteral("segredo"),
                             b.Valor(QStringLiteral("SELECT Senha FROM Usuario WHERE NomeUsuario = 'ADMIN'"))));
}

TEST(CriaBancoDialogo, CancelarNaoCriaNada)
{
    ServicosTeste servicos;
    PastaTeste pasta;
    CriaBancoDialogo dialogo(pasta.Arquivo(QStringLiteral("Norvat.mdb")));
    dialogo.Text1(CriaBancoDialogo::Caixas::Nome)->setText(QStringLiteral("ADMIN"));
    dialogo.Cancela();
    // A dialog never answered has this result as well, so the empty folder and the absence of
    // messages are the stronger checks.
    EXPECT_EQ(dialogo.result(), QDialog::Rejected);
    EXPECT_TRUE(servicos.mensagens.empty());
    EXPECT_TRUE(QDir(pasta.Caminho()).isEmpty());
}

} // namespace schema
