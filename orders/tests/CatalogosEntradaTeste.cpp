// The intake's look-ups: the CPF/CNPJ entry, the customer by CPF/CNPJ and by
// code, the device-type value by code, and the catalogues extended with a
// typed name.

#include "orders/CatalogosEntrada.h"
#include "orders/tests/BancoOrdens.h"
#include "orders/EspacoNomes.h"

namespace orders {

using namespace CatalogosEntrada;

namespace {

// Adds nothing to BancoOrdens; it gives these tests a suite name of their own.
class CatalogosTeste : public BancoOrdens {};

TEST(EntradaCpfCnpj, RegrasDaCaixa)
{
    const QString curta = QStringLiteral("Tem que ser 11 numeros para CPF e 14 numeros para CNPJ");
    struct Caso {
        const char* digitado;
        QString texto, mensagem;
        int limite;
        bool busca;
    };
    // Punctuation is dropped before the digits are counted. Eleven digits give limit 14, the
    // length of "529-982-247/25", and fourteen give 18, the length of "11-222-333-0001/81", even
    // when the check digit fails. Eleven zeros pass because their check digits work out to zero.
    // Fifteen digits go through unmasked and are still searched, while an empty entry gives
    // neither message nor search. Messages are compared whole, including the closing quote for
    // twelve digits and the trailing space for CNPJ.
    const Caso casos[] = {
        {"529.982.247-25", "529-982-247/25", "", 14, true},
        {"52998224724", "", "CPF com DV incorreto !!!", 14, false},
        {"00000000000", "000-000-000/00", "", 14, true},
        {"11.222.333/0001-81", "11-222-333-0001/81", "", 18, true},
        {"11222333000180", "", "CNPJ com DV incorreto !!! ", 18, false},
        {"123456789012", "", curta + QLatin1Char('"'), 0, false},
        {"1234567890123", "", curta, 0, false},
        {"123", "", curta, 0, false},
        {"123456789012345", "123456789012345", "", 0, true},
        {"", "", "", 0, false},
    };
    for (const Caso& c : casos) {
        // Names the entry in a failure, since the EXPECT lines let the loop go on.
        SCOPED_TRACE(c.digitado);
        const EntradaCpfCnpj r = ConfereCpfCnpjEntrada(QString::fromLatin1(c.digitado));
        EXPECT_EQ(r.texto, c.texto);
        EXPECT_EQ(r.mensagem, c.mensagem);
        EXPECT_EQ(r.limite, c.limite);
        EXPECT_EQ(r.busca, c.busca);
        // Derived rather than listed in the table: focus goes back exactly when there is a
        // message, so an empty entry lets the user move on.
        EXPECT_EQ(r.devolveFoco, !c.mensagem.isEmpty());
    }
}

TEST_F(CatalogosTeste, ClientePorCpfCnpjExatoComRua)
{
    // Excluidos is set as well, yet the customer must still be found; BloqCliente -1 is what has
    // to come out as bloqueado.
    InsereCliente(QStringLiteral("3"), QStringLiteral("D'ÁVILA"),
                  {{"CnpjCpf", "52998224725"}, {"Endereco", "RUA A"}, {"Numero", "10"}, {"Telefone", "1133334444"},
                   {"Excluidos", -1}, {"BloqCliente", -1}});
    // Begins with the same eleven digits, so a search by prefix could return this customer
    // instead.
    InsereCliente(QStringLiteral("4"), QStringLiteral("OUTRO"), {{"CnpjCpf", "529982247250"}});
    const auto c = ClientePorCpfCnpj(banco, QStringLiteral("52998224725"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->codigo, QStringLiteral("3"));
    EXPECT_EQ(c->nome, QStringLiteral("D'ÁVILA"));
    EXPECT_EQ(c->endereco, QStringLiteral("RUA A-")); // the number set, no complement
    EXPECT_EQ(c->telefone, QStringLiteral("(11)3333-4444"));
    EXPECT_TRUE(c->bloqueado);
    // Ten of the eleven digits must not match, nor may "%" act as a wildcard.
    EXPECT_FALSE(ClientePorCpfCnpj(banco, QStringLiteral("5299822472")));
    EXPECT_FALSE(ClientePorCpfCnpj(banco, QStringLiteral("%")));
}

TEST_F(CatalogosTeste, ClientePorCodigoNuncaAchaOutro)
{
    // Code 11 goes in first and shares the name, so a partial match on "1" or a search by name
    // could return RUA ONZE. The complement FUNDOS without a number adds nothing to the address.
    InsereCliente(QStringLiteral("11"), QStringLiteral("ANA"), {{"Endereco", "RUA ONZE"}});
    InsereCliente(QStringLiteral("1"), QStringLiteral("ANA"), {{"Endereco", "RUA UM"}, {"Complemento", "FUNDOS"}});
    const auto c = ClientePorCodigo(banco, QStringLiteral("1"), QStringLiteral("ANA"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->endereco, QStringLiteral("RUA UM"));
    // A known name does not make up for an unknown code, and a null code finds nobody.
    EXPECT_FALSE(ClientePorCodigo(banco, QStringLiteral("2"), QStringLiteral("ANA")));
    EXPECT_FALSE(ClientePorCodigo(banco, QString()));
}

TEST_F(CatalogosTeste, ValorDoTipoPeloCodigo)
{
    // Code 15 comes first with the same Tipo, so a loose match on 5 would show up as "30,00"
    // instead of "10".
    Insere(QStringLiteral("PorcenTecnico"), {{"CodTipo", 15}, {"Tipo", "TV"}, {"ValorTipo", "30,00"}, {"porcentagem", 0}});
    Insere(QStringLiteral("PorcenTecnico"), {{"CodTipo", 5}, {"Tipo", "TV"}, {"ValorTipo", "10"}, {"porcentagem", -1}});
    const auto v = ValorDoTipo(banco, 5);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->valor, QStringLiteral("10"));
    EXPECT_TRUE(v->porcentagem);
    EXPECT_FALSE(ValorDoTipo(banco, 6));
    // Both rows are called TV and both are listed: equal names are not merged.
    EXPECT_EQ(Tipos(banco).size(), 2);
}

TEST_F(CatalogosTeste, NomesDigitadosEntramNoCatalogo)
{
    Insere(QStringLiteral("PorcenTecnico"), {{"Tipo", "Televisão"}});
    EXPECT_FALSE(AdicionaTipo(banco, QStringLiteral("TELEVISÃO"))); // letter case aside
    EXPECT_FALSE(AdicionaTipo(banco, PromptTipo));
    EXPECT_FALSE(AdicionaTipo(banco, QStringLiteral("  ")));
    EXPECT_TRUE(AdicionaTipo(banco, QStringLiteral("RÁDIO D'ÉPOCA")));
    EXPECT_TRUE(AdicionaTipo(banco, QStringLiteral("TV_")));
    EXPECT_FALSE(AdicionaMarca(banco, PromptMarca));
    EXPECT_TRUE(AdicionaMarca(banco, QStringLiteral("PHILCO'S")));
    EXPECT_FALSE(AdicionaMarca(banco, QStringLiteral("philco's")));
    EXPECT_EQ(Marcas(banco), QStringList{QStringLiteral("PHILCO'S")});
    // The row inserted above plus the two accepted names; the refused ones left no row behind.
    EXPECT_EQ(Conta(QStringLiteral("PorcenTecnico")), 3);
}

// The steps build on each other: every code expected here depends on the rows left by the lines
// before it.
TEST_F(CatalogosTeste, DefeitoConfirmado)
{
    // An empty catalogue gives code 1.
    auto d = ConfirmaDefeito(banco, QStringLiteral("NÃO LIGA"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->codigo, 1);
    EXPECT_TRUE(d->novo);
    // The same text, any case: the entry that exists.
    d = ConfirmaDefeito(banco, QStringLiteral("não liga"));
    EXPECT_EQ(d->codigo, 1);
    EXPECT_FALSE(d->novo);
    // A new one takes the highest code + 1, also when it is on an older row.
    Insere(QStringLiteral("DefeitoReclamado"), {{"CodDefeito", 40}, {"Defeito", "SEM SOM"}});
    // Inserted after 40, so taking the last row's code + 1 would give 8 instead of 41.
    Insere(QStringLiteral("DefeitoReclamado"), {{"CodDefeito", 7}, {"Defeito", "SEM COR"}});
    d = ConfirmaDefeito(banco, QStringLiteral("TELA 100%"));
    EXPECT_EQ(d->codigo, 41);
    EXPECT_FALSE(ConfirmaDefeito(banco, PromptDefeito));
    EXPECT_FALSE(ConfirmaDefeito(banco, QString()));
    // NÃO LIGA, the two inserted rows and TELA 100%; the repeated text, the prompt and the null
    // text added nothing.
    EXPECT_EQ(Defeitos(banco).size(), 4);
}

} // namespace

} // namespace orders
