// The cheque search: its right, the six keys (anywhere in the field, typed
// apostrophes and '%' as characters, soft-deleted cheques never listed), the
// four grid layouts, and the hand-over back to the register.

#include "accounts/ComandosCheque.h"
#include "accounts/PesquisaCheque.h"
#include "accounts/PesquisaChequeDados.h"
#include "accounts/RegCheque.h"
#include "accounts/tests/BancoContas.h"
#include "platform/Janelas.h"
#include "shell/Funcoes.h"
#include "nucleo/Sessao.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include "accounts/EspacoNomes.h"

namespace accounts {

namespace {

// Drives the cheque search window over three cheques, two listed and one soft-deleted, and checks
// what its grid shows. A test first registers the commands and grants the right, since the window
// is opened through its command and then looked up among the loaded ones. Searches go through the
// window's own handlers, in the order choose key, type text, search. The chosen row is finally
// handed to the register window, whose boxes are read back.
class PesquisaChequeTeste : public BancoContas {
protected:
    void SetUp() override
    {
        // The base class goes first, because the inserts below need what it sets up.
        BancoContas::SetUp();
        // Cheque(holder, due, settled, purchase, more): customer "CLIENTE" 0000009, set 1.
        Cheque("JOÃO D'ÁVILA", "2027/01/14", false, "2026/12/14",
               {{"NumeroConta", "45678-9"}, {"NumeroCheque", "850001"}, {"CPFCNPJTitular", "11144477735"},
                {"NomeCliente", "ANA D'ÁVILA"}, {"CodCliente", "0000012"}});
        Cheque("MARIA 100%", "2027/02/14", false, "2026/12/14",
               {{"NumeroConta", "1200-0"}, {"NumeroCheque", "850002"}, {"CPFCNPJTitular", "11222333000181"},
                {"CodCadastro", "2"}});
        // Soft-deleted: its fields hold every searched text, and zeros.
        Cheque("JOÃO D'ÁVILA 0", "2027/03/14", false, "2026/12/14",
               {{"NumeroConta", "45678-90"}, {"NumeroCheque", "8500010"}, {"CPFCNPJTitular", "11144477735"},
                {"NomeCliente", "ANA D'ÁVILA 0"}, {"CodCliente", "0000012"}, {"Excluidos", -1}});
    }

    // Searches as a user would and returns the number of rows in the grid. The text must be set
    // after Option1_Click, which empties what was typed.
    static int Busca(PesquisaCheque* j, int chave, const QString& texto)
    {
        j->Option1[chave]->setChecked(true);
        // setChecked does not emit clicked, so the handler is called by hand.
        j->Option1_Click(chave);
        j->Text1[chave]->setText(texto);
        j->Busca(chave);
        return j->Modelo->rowCount();
    }
};

TEST_F(PesquisaChequeTeste, SixKeysFindNotDeletedChequesAnywhereInTheField)
{
    struct Caso {
        int chave;
        const char* texto;
        int achados;
    };
    // The soft-deleted cheque would add a hit to several of these: "8500" would give 3 and "0001"
    // would give 2. As a wildcard, the '%' in "10%0" would match "100%", and '_' in "A_" would
    // match "AR" in MARIA, so both expect 0.
    const Caso casos[] = {
        {PesquisaChequeDados::Codigo, "12", 1},
        {PesquisaChequeDados::Codigo, "0000009", 1},
        {PesquisaChequeDados::Nome, "d'ávila", 1}, // apostrophe, letters whatever their case
        {PesquisaChequeDados::Nome, "CLIENTE", 1},
        {PesquisaChequeDados::Titular, "JOÃO D'", 1},
        {PesquisaChequeDados::Titular, "100%", 1},  // '%' typed is a character
        {PesquisaChequeDados::Titular, "10%0", 0},
        {PesquisaChequeDados::Titular, "A_", 0},
        {PesquisaChequeDados::Conta, "678", 1},
        {PesquisaChequeDados::Cheque, "8500", 2},
        {PesquisaChequeDados::Cheque, "0001", 1},
        {PesquisaChequeDados::CpfCnpj, "444", 1},
        {PesquisaChequeDados::CpfCnpj, "11.222.333/0001", 1}, // a typed mask
        {PesquisaChequeDados::Nome, "'", 1},
        {PesquisaChequeDados::Nome, "'; DROP TABLE CadastroCheque; --", 0},
    };
    // Commands and right must be in place before the action runs.
    RegistraComandosCheque(sessao);
    sessao.Concede(Direito::chequeLe);
    ASSERT_TRUE(Acoes::Executa(Acoes::AbrePesquisaCheque));
    auto* j = SeCarregada<PesquisaCheque>();
    ASSERT_NE(j, nullptr);
    for (const Caso& c : casos)
        EXPECT_EQ(Busca(j, c.chave, QString::fromUtf8(c.texto)), c.achados) << c.chave << " " << c.texto;
    // The text with DROP TABLE was searched for as plain characters; the three rows, the
    // soft-deleted one included, are still there.
    EXPECT_EQ(Conta("CadastroCheque"), 3);
    Busca(j, PesquisaChequeDados::Cheque, QStringLiteral("8500"));
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Busca Cheque - 2 cheques encontrados"));
    EXPECT_TRUE(j->Grade->isEnabled());
    // No hit still updates the title with a 0, and the empty grid is disabled so that nothing can
    // be chosen from it.
    Busca(j, PesquisaChequeDados::Cheque, QStringLiteral("xyz"));
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Busca Cheque - 0 cheques encontrados"));
    EXPECT_FALSE(j->Grade->isEnabled());
}

TEST_F(PesquisaChequeTeste, RightLayoutsAndHandOverToTheRegister)
{
    RegistraComandosCheque(sessao);
    sessao.Concede(Direito::chequeLe, false);
    // The action reports true even without the right; the refusal shows in no window being loaded.
    EXPECT_TRUE(Acoes::Executa(Acoes::AbrePesquisaCheque));
    EXPECT_EQ(SeCarregada<PesquisaCheque>(), nullptr);
    sessao.Concede(Direito::chequeLe);
    Acoes::Executa(Acoes::AbrePesquisaCheque);
    auto* j = SeCarregada<PesquisaCheque>();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->Option1[PesquisaCheque::Chaves::Conta]->text(), QStringLiteral("Nº Conta"));

    // The searched column next to the name; the CPF/CNPJ through its mask.
    struct Caso {
        int chave;
        int colunaTitular, colunaCpf;
    };
    // By account or cheque number the holder moves from column 2 to 3 to make room for the
    // searched column. By CPF/CNPJ that number itself moves from column 5 to 2.
    for (const Caso& c : {Caso{0, 2, 5}, Caso{3, 3, 5}, Caso{4, 3, 5}, Caso{5, 3, 2}}) {
        j->Option1_Click(c.chave);
        // Each text finds just the first cheque, so row 0 can be compared with one holder and one
        // CPF.
        j->Text1[c.chave]->setText(c.chave == 0 ? QStringLiteral("12") : c.chave == 3 ? QStringLiteral("45678-9")
                                                : c.chave == 4 ? QStringLiteral("850001") : QStringLiteral("111"));
        j->Busca(c.chave);
        ASSERT_EQ(j->Modelo->rowCount(), 1) << c.chave;
        EXPECT_EQ(j->Modelo->Texto(0, c.colunaTitular), QStringLiteral("JOÃO D'ÁVILA")) << c.chave;
        EXPECT_EQ(j->Modelo->Texto(0, c.colunaCpf), QStringLiteral("111-444-777/35")) << c.chave;
        // ColunaGrade must follow the layout: entry 0 gives the holder's column and entry 3 the
        // CPF/CNPJ's.
        EXPECT_EQ(j->ColunaGrade[0], c.colunaTitular);
        EXPECT_EQ(j->ColunaGrade[3], c.colunaCpf);
    }
    // Choosing a key empties what was typed.
    j->Option1_Click(PesquisaCheque::Chaves::Nome);
    // The box still held "111" from the last case of the loop.
    EXPECT_TRUE(j->Text1[PesquisaCheque::Chaves::CpfCnpj]->text().isEmpty());

    // The choice shows that cheque in the register; choosing it again reloads.
    j->Grade->setCurrentIndex(j->Modelo->index(0, 0));
    j->RetornaChequeEscolhido();
    auto* r = SeCarregada<RegCheque>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(TextoCaixa(r->Text1[RegCheque::Caixas::Cheque]), QStringLiteral("850001"));
    EXPECT_EQ(r->Label2->text(), QStringLiteral("1"));
    // Spoils the box on purpose; if the second choice merely showed the open register again, the
    // "x" would remain.
    PoeTextoCaixa(r->Text1[RegCheque::Caixas::Cheque], QStringLiteral("x"));
    j->RetornaChequeEscolhido();
    EXPECT_EQ(TextoCaixa(r->Text1[RegCheque::Caixas::Cheque]), QStringLiteral("850001"));
}

} // namespace

} // namespace accounts
