// The key rules of the card's boxes and combos on a table of typed keys, and
// the defect-code shortcut.

#include "ordercard/EntradaCartao.h"

#include <gtest/gtest.h>
#include "ordercard/EspacoNomes.h"

namespace ordercard {

namespace {

using namespace EntradaCartao;

// One typed key and what the rules must answer to it. combo picks the function under test, NoCombo
// or NaCaixa, and indice counts separately in the two, so box 0 and combo 0 are different rows.
// porcentagem reaches NoCombo alone and changes nothing for a box.
struct CasoTecla {
    const char* nome;
    bool combo;
    int indice;
    char16_t tecla;
    bool maiusculas, porcentagem;
    char16_t recebida; // 0: discarded
    bool edita, proximo;
};

// The rows are filled by position, so a field added in the middle of CasoTecla shifts every value
// after it.
const CasoTecla Casos[] = {
    {"letra no nome", false, 2, u'a', false, false, u'a', true, false},
    {"letra no nome em maiusculas", false, 2, u'a', true, false, u'A', true, false},
    {"acentuada em maiusculas", false, 3, u'ç', true, false, u'Ç', true, false},
    {"enter no nome passa", false, 2, Enter, false, false, 0, false, true},
    {"enter na observacao quebra linha", false, 20, Enter, false, false, Enter, true, false},
    {"enter no servico real quebra linha", false, 36, Enter, false, false, Enter, true, false},
    {"letra no numero da ordem", false, 0, u'x', false, false, 0, false, false},
    // The number box looks orders up: nothing typed there edits the order.
    {"digito no numero da ordem nao edita", false, 0, u'7', false, false, u'7', false, false},
    {"retrocesso no numero da ordem nao edita", false, 0, Retrocesso, false, false, Retrocesso, false, false},
    {"enter no numero da ordem", false, 0, Enter, false, false, Enter, false, true},
    {"virgula na mao de obra", false, 27, u',', false, false, u',', true, false},
    {"ponto no valor a pagar", false, 28, u'.', false, false, 0, false, false},
    {"letra no telefone", false, 7, u'a', false, false, 0, false, false},
    {"retrocesso no celular", false, 8, Retrocesso, false, false, Retrocesso, true, false},
    {"enter no telefone passa sem descartar", false, 7, Enter, false, false, Enter, false, true},
    {"letra no defeito constatado nao edita", false, 37, u'a', false, false, u'a', false, false},
    {"retrocesso no orcamento passado edita", false, 38, Retrocesso, false, false, Retrocesso, true, false},
    {"letra no codigo de defeito nao edita", false, 18, u'1', false, false, u'1', false, false},
    {"enter no codigo de defeito", false, 18, Enter, false, false, 0, false, true},
    {"tipo livre", true, 0, u'a', true, false, u'A', true, false},
    {"tipo so da lista", true, 0, u'a', false, true, 0, false, false},
    {"retrocesso no tipo da lista", true, 0, Retrocesso, false, true, Retrocesso, false, false},
    {"enter no tipo da lista", true, 0, Enter, false, true, 0, false, true},
    {"marca", true, 1, u'b', false, true, u'b', true, false},
    {"enter no tecnico", true, 3, Enter, false, false, 0, false, true},
};

TEST(EntradaCartao, TabelaDeTeclas)
{
    for (const CasoTecla& c : Casos) {
        // The table holds plain char16_t values, which are wrapped in QChar at the call.
        const TeclaCartao r = c.combo ? NoCombo(c.indice, QChar(c.tecla), c.maiusculas, c.porcentagem)
                                      : NaCaixa(c.indice, QChar(c.tecla), c.maiusculas);
        // The key in the answer counts only when digita is set; otherwise 0 is compared. Enter in
        // box 2 expects 0 with proximo true: the key is swallowed and the focus still moves on.
        EXPECT_EQ(r.digita ? r.tecla.unicode() : 0, c.recebida) << c.nome;
        EXPECT_EQ(r.edita, c.edita) << c.nome;
        EXPECT_EQ(r.proximo, c.proximo) << c.nome;
        // Only Enter in the number box looks the order up.
        EXPECT_EQ(r.buscaOrdem, !c.combo && c.indice == 0 && c.tecla == Enter) << c.nome;
    }
}

TEST(EntradaCartao, AtalhoDoCodigoDeDefeitoPorNumeroExato)
{
    // The expected results below are positions in this list: "12" is 0, "123" is 1 and "7" is 2.
    const QList<QString> codigos{"12", "123", "7"};
    // "12" comes first and is a prefix of "123", so a search by prefix would answer 0 here.
    EXPECT_EQ(DefeitoPeloCodigo("123", codigos), 1);
    EXPECT_EQ(DefeitoPeloCodigo(" 12 ", codigos), 0);
    // Leading zeros do not matter: "007" finds "7" at position 2, so codes are compared as
    // numbers.
    EXPECT_EQ(DefeitoPeloCodigo("007", codigos), 2);
    // "1" begins two of the codes and equals none, which must give no answer rather than the first
    // near match.
    EXPECT_EQ(DefeitoPeloCodigo("1", codigos), std::nullopt);
    EXPECT_EQ(DefeitoPeloCodigo("ab", codigos), std::nullopt);
    EXPECT_TRUE(NaCaixa(18, QChar(Enter), false).atalhoDefeito);
}

} // namespace

} // namespace ordercard
