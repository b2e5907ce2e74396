// The cheque register: its ways in (menu and right, customer picker,
// checkout), the plan, saving a set, a new set that never replaces the one
// shown, showing a cheque and deleting it (soft, physical, the point of
// sale's copy), and the close question.

#include "accounts/ComandosCheque.h"
#include "accounts/RegCheque.h"
#include "accounts/tests/BancoContas.h"
#include "janelas/Mensagens.h"
#include "platform/Janelas.h"
#include "platform/testes/Teclado.h"
#include "registers/PesquisaCliente.h"
#include "registers/PesquisaClienteDados.h"
#include "shell/Funcoes.h"
#include "nucleo/Sessao.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include "accounts/EspacoNomes.h"

namespace accounts {

namespace {

// Each test starts from a customer, a user and the cheque right, opens the register through the
// menu command and drives it by its boxes and buttons. Questions take their answers from
// servicos.respostas, so an answer must be queued before the call that asks. What was asked or
// refused is then read from servicos.mensagens, and what was written is read with Conta and Valor.
class RegChequeTeste : public BancoContas {
protected:
    void SetUp() override
    {
        BancoContas::SetUp();
        // CPF, telephone and Cep are stored as bare digits, and the tests below expect them with
        // their masks: 11144477735 is shown as 111-444-777/35. The apostrophe and the accents in
        // the name go through the reads and writes of most tests here, so a quoting mistake would
        // surface.
        Insere("Cliente", {{"CodCliente", "0000012"},
                           {"NomeCliente", "JOÃO D'ÁVILA"},
                           {"CnpjCpf", "11144477735"},
                           {"Telefone", "1133334444"},
                           {"Endereco", "RUA A"},
                           {"Numero", "10"},
                           {"Bairro", "CENTRO"},
                           {"Cep", "01234000"},
                           {"Cidade", "SÃO PAULO"},
                           {"Estado", "SP"},
                           {"Excluidos", 0}});
        // The user's name matters to the deletion test: a soft-deleted cheque must carry MARIA in
        // Funcionario.
        sessao.usuario.nome = QStringLiteral("MARIA");
        sessao.Concede(Direito::chequeAl);
    }

    // The options are fixed when the command is registered, so registration comes first. The
    // window is looked up afterwards because the command hands back no pointer, and the result is
    // null when no register was loaded.
    RegCheque* Abre(const OpcoesRegCheque& opcoes = {})
    {
        RegistraComandosCheque(sessao, opcoes);
        EXPECT_TRUE(Acoes::Executa(Acoes::NovoCheque));
        return SeCarregada<RegCheque>();
    }
    static QString T(RegCheque* j, int i) { return TextoCaixa(j->Text1[i]); }
    static void Poe(RegCheque* j, int i, const QString& s) { PoeTextoCaixa(j->Text1[i], s); }

    // A customer (holder too), bank data and a plan of three cheques.
    void Preenche(RegCheque* j, const QString& plano = QStringLiteral("CHEQUE-PRÉ 30/60/90"))
    {
        // The hand-over on the next line asks the question about the holder at once. Sim fills
        // Titular and its CPF from the customer, which spares the tests from typing them.
        servicos.respostas.push_back(Resposta::Sim); // same holder
        Acoes::Envia(Acoes::ClienteParaCheque, {QStringLiteral("0000012"), QStringLiteral("JOÃO D'ÁVILA")});
        Poe(j, RegCheque::Caixas::Banco, QStringLiteral("BANCO X"));
        Poe(j, RegCheque::Caixas::Cheque, QStringLiteral("850001"));
        Poe(j, RegCheque::Caixas::ValorTotal, QStringLiteral("100"));
        j->Combo1->setCurrentText(plano);
        // The plan is worked out only after customer, bank, number and total are in their boxes.
        // Here 100,00 over 30/60/90 becomes 33,34, 33,33 and 33,33, and the frame with the lines
        // comes up.
        j->OkPlano();
        // The plan gives the first cheque the number from the Cheque box, 850001, so the loop
        // types only the following ones: k = 1 puts 850002 in Text6[9] and k = 2 puts 850003 in
        // Text6[10]. The last pass fills a fourth number, which a plan of three cheques does not
        // store.
        for (int k = 1; k < 4; ++k)
            PoeTextoCaixa(j->Text6[k + 8], QStringLiteral("85000%1").arg(k + 1));
    }
};

TEST_F(RegChequeTeste, MenuNeedsTheRightAndStartsANewSet)
{
    sessao.Concede(Direito::chequeAl, false);
    RegistraComandosCheque(sessao);
    // The command reports true even when the right is missing. The refusal shows only in the
    // register not being loaded, so the next check is the one that counts.
    EXPECT_TRUE(Acoes::Executa(Acoes::NovoCheque));
    EXPECT_EQ(SeCarregada<RegCheque>(), nullptr);
    Apaga();

    sessao.Concede(Direito::chequeAl);
    RegCheque* j = Abre();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Cadastro de cheques"));
    // Seven zeros mark a set that has no number yet. Saving replaces them with the number the set
    // was stored under, and later tests use this label to tell whether a save took place.
    EXPECT_EQ(j->Label2->text(), QStringLiteral("0000000"));
    // The tests run on a fixed day, 14/12/2026. The due dates expected further down, 14/01, 14/02
    // and 14/03/2027, are counted from it.
    EXPECT_EQ(T(j, RegCheque::Caixas::DataCompra), QStringLiteral("14/12/2026"));
    EXPECT_EQ(T(j, RegCheque::Caixas::ValorTotal), QStringLiteral("0,00"));
    EXPECT_EQ(T(j, RegCheque::Caixas::ValorCheque), QStringLiteral("0,00"));
    EXPECT_EQ(j->Combo2->currentText(), QStringLiteral("Conserto"));
    EXPECT_FALSE(j->Botao[RegCheque::Botoes::Busca]->isEnabled());
}

TEST_F(RegChequeTeste, CustomerHandOverAlwaysLoadsAndAsksAboutTheHolder)
{
    RegCheque* j = Abre();
    // With Sim the customer's name and CPF are copied to the holder's boxes. The second half of
    // the test answers Nao and finds Titular empty, with the customer loaded all the same.
    servicos.respostas.push_back(Resposta::Sim);
    Acoes::Envia(Acoes::ClienteParaCheque, {QStringLiteral("0000012"), QStringLiteral("JOÃO D'ÁVILA")});
    EXPECT_EQ(j->Label1_14->text(), QStringLiteral("0000012"));
    EXPECT_EQ(T(j, RegCheque::Caixas::CpfCnpj), QStringLiteral("111-444-777/35"));
    EXPECT_EQ(T(j, RegCheque::Caixas::TelCel), QStringLiteral("(11)3333-4444"));
    EXPECT_EQ(T(j, RegCheque::Caixas::Titular), QStringLiteral("JOÃO D'ÁVILA"));
    EXPECT_EQ(T(j, RegCheque::Caixas::CpfCnpjTitular), QStringLiteral("111-444-777/35"));
    // The address box joins six fields of the customer's row into three lines. The breaks are CR
    // LF and belong to the comparison, as does the mask that turns 01234000 into 01-234-000.
    EXPECT_EQ(T(j, RegCheque::Caixas::EnderecoTel), QStringLiteral("RUA A-Nº 10\r\nCENTRO-Cep: 01-234-000\r\nSÃO PAULO SP"));
    EXPECT_EQ(servicos.mensagens.back().texto, QStringLiteral("O nome do cliente é o mesmo do titular da conta ?"));

    // "&Incluir" empties the boxes; the same customer again loads again.
    j->Incluir();
    EXPECT_TRUE(T(j, RegCheque::Caixas::Nome).isEmpty());
    servicos.respostas.push_back(Resposta::Nao);
    Acoes::Envia(Acoes::ClienteParaCheque, {QStringLiteral("0000012"), QStringLiteral("JOÃO D'ÁVILA")});
    EXPECT_EQ(T(j, RegCheque::Caixas::Nome), QStringLiteral("JOÃO D'ÁVILA"));
    EXPECT_TRUE(T(j, RegCheque::Caixas::Titular).isEmpty());
}

TEST_F(RegChequeTeste, PlanChecksThenFillsTheLines)
{
    RegCheque* j = Abre();
    // A plan is chosen but no customer, so the refusal must be about the customer and the frame
    // with the cheque lines must stay hidden.
    j->Combo1->setCurrentText(QStringLiteral("CHEQUE-VISTA"));
    j->OkPlano();
    EXPECT_EQ(servicos.mensagens.back().texto, QStringLiteral("Selecione um cliente"));
    EXPECT_TRUE(j->Frame->isHidden());
    // There is still no customer, yet with the plan emptied the message is about the payment type.
    // That fixes the order of the checks: plan first, customer second.
    j->Combo1->setCurrentText(QString());
    j->OkPlano();
    EXPECT_EQ(servicos.mensagens.back().texto, QStringLiteral("Informe o tipo de pagamento"));

    Preenche(j, QStringLiteral("CHEQUE-PRÉ 30/60"));
    // isHidden() reads the frame's own flag, so the result does not depend on the register being
    // on the screen.
    EXPECT_FALSE(j->Frame->isHidden());
    EXPECT_EQ(T(j, RegCheque::Caixas::ValorTotal), QStringLiteral("100,00"));
    EXPECT_EQ(TextoCaixa(j->Text6[RegCheque::Parcelas::Valor1]), QStringLiteral("50,00"));
    // The 60 of the plan counts as two calendar months, not sixty days: from 14/12/2026 it gives
    // 14/02/2027, where sixty days would give 12/02/2027. ParcelasIguais, used for receivables,
    // counts in days instead.
    EXPECT_EQ(TextoCaixa(j->Text6[RegCheque::Parcelas::Vencimento2]), QStringLiteral("14/02/2027"));
    EXPECT_EQ(TextoCaixa(j->Text6[RegCheque::Parcelas::Numero1]), QStringLiteral("850001"));
    EXPECT_EQ(j->QuantidadeCheques, 2);

    // A total that is no money is refused, naming the field.
    Poe(j, RegCheque::Caixas::ValorTotal, QStringLiteral("dez"));
    // The count is taken beforehand so that the test can demand exactly one new message. Looking
    // at the last message alone would let a second one slip by.
    const auto antes = servicos.mensagens.size();
    j->Combo1_Click();
    ASSERT_EQ(servicos.mensagens.size(), antes + 1);
    EXPECT_TRUE(servicos.mensagens.back().texto.contains(QStringLiteral("Valor total")));
    // The refused calculation leaves the earlier plan of two cheques as it was instead of clearing
    // it.
    EXPECT_EQ(j->QuantidadeCheques, 2);
}

TEST_F(RegChequeTeste, SaveWritesTheSetAndANewSetNeverReplacesIt)
{
    RegCheque* j = Abre();
    Preenche(j);
    j->Salvar();
    // The number is given at the save, not when the set is begun: the label goes from 0000000 to
    // 1.
    EXPECT_EQ(j->Label2->text(), QStringLiteral("1"));
    // The frame with the lines is hidden again once the set is stored. This is why tests that save
    // the same set a second time call OkPlano once more.
    EXPECT_TRUE(j->Frame->isHidden());
    EXPECT_EQ(Conta("CadastroCheque", "CodCadastro = '1'"), 3);
    // A set typed in the register without an order is stored with sale number 0000, which marks a
    // cheque belonging to no sale.
    EXPECT_EQ(Valor("CadastroCheque", "CodCadastro", "1", "CodVenda").toString(), QStringLiteral("0000"));

    // "&Incluir" for the same customer: a second set beside the first.
    j->Incluir();
    // Back at zeros, the register no longer points to set 1. If the number stayed in the label,
    // the next save would replace the first set, as saving a shown set does.
    EXPECT_EQ(j->Label2->text(), QStringLiteral("0000000"));
    Preenche(j);
    j->Salvar();
    EXPECT_EQ(j->Label2->text(), QStringLiteral("2"));
    EXPECT_EQ(Conta("CadastroCheque", "CodCadastro = '1'"), 3);
    EXPECT_EQ(Conta("CadastroCheque", "CodCadastro = '2'"), 3);
    EXPECT_EQ(Conta("CadastroCheque"), 6);
}

// A money box whose text is no amount is refused at its box when the plan
// is computed or the set saved: the message names the field and quotes what
// was typed, the focus goes to the box, nothing is written.
TEST_F(RegChequeTeste, MoneyBoxThatIsNoAmountIsRefusedAtItsBox)
{
    // The box is named by its object name, because findChild looks it up that way, and the button
    // by its index in Botao. The message holds accented text in UTF-8 and is read with fromUtf8,
    // while the two plain ASCII fields go through fromLatin1.
    struct Caso {
        const char* caixa;
        const char* digitado;
        int botao;
        const char* mensagem;
    };
    // Both buttons are tried on the total and on the cheque value, since each path has to refuse
    // by itself. 1,2,3 has two commas. 10,555 is a readable number with three decimals, so it gets
    // a message of its own. 1e308 would pass as a floating-point number but is no amount in the
    // shop's form.
    const Caso casos[] = {
        {"Text1(10)", "abc", RegCheque::Botoes::Salvar,
         "Valor total: digite um valor como 1.234,50.\nDigitado: \"abc\""},
        {"Text1(10)", "1,2,3", RegCheque::Botoes::OkPlano,
         "Valor total: digite um valor como 1.234,50.\nDigitado: \"1,2,3\""},
        {"Text1(11)", "dez", RegCheque::Botoes::OkPlano,
         "Valor do cheque: digite um valor como 1.234,50.\nDigitado: \"dez\""},
        {"Text1(11)", "dez", RegCheque::Botoes::Salvar,
         "Valor do cheque: digite um valor como 1.234,50.\nDigitado: \"dez\""},
        {"Text6(0)", "abc", RegCheque::Botoes::Salvar,
         "Valor do cheque 1: digite um valor como 1.234,50.\nDigitado: \"abc\""},
        {"Text6(1)", "10,555", RegCheque::Botoes::Salvar,
         "Valor do cheque 2: o valor aceita no máximo 2 casas decimais.\nDigitado: \"10,555\""},
        {"Text6(2)", "1e308", RegCheque::Botoes::Salvar,
         "Valor do cheque 3: digite um valor como 1.234,50.\nDigitado: \"1e308\""},
    };
    RegCheque* j = Abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        // Each case begins with a new set and a good plan, so that the bad text left by the case
        // before cannot cause the refusal.
        j->Incluir();
        Preenche(j);
        QWidget* caixa = j->findChild<QWidget*>(QString::fromLatin1(c.caixa));
        ASSERT_TRUE(caixa);
        // The focus goes to the box, the text is typed, and the focus then moves to the button, as
        // it would for a clerk. click() does not move the focus by itself, and without the move
        // the later check that it came back to the box would prove nothing.
        caixa->setFocus();
        Redigita(caixa, QString::fromLatin1(c.digitado));
        j->Botao[c.botao]->setFocus();
        const auto antes = servicos.mensagens.size();
        j->Botao[c.botao]->click();
        ASSERT_EQ(servicos.mensagens.size(), antes + 1);
        EXPECT_EQ(servicos.mensagens.back().texto, QString::fromUtf8(c.mensagem)) << servicos.mensagens.back().texto.toStdString();
        EXPECT_EQ(servicos.mensagens.back().titulo, QStringLiteral("Cadastro de cheques"));
        // focusWidget() gives the child of the register that was last given the focus, so the
        // check also holds when the window is not the active one.
        EXPECT_EQ(j->focusWidget(), caixa);
        // A refused save must not use up a number: the set still shows zeros.
        EXPECT_EQ(j->Label2->text(), QStringLiteral("0000000"));
    }
    // Counted after all seven cases, so a single row written by one of them would show here.
    EXPECT_EQ(Conta("CadastroCheque"), 0);

    // Left empty, a money box asks for its value as before.
    j->Incluir();
    Preenche(j);
    // An empty box is a different case from a box with bad text: the message asks for the value
    // and quotes nothing, but the focus goes to the box in the same way.
    Poe(j, RegCheque::Caixas::ValorCheque, QString());
    j->Botao[RegCheque::Botoes::Salvar]->click();
    EXPECT_EQ(servicos.mensagens.back().texto, QStringLiteral("Coloque o valor do cheque"));
    EXPECT_EQ(j->focusWidget(), j->Text1[RegCheque::Caixas::ValorCheque]);
    EXPECT_EQ(Conta("CadastroCheque"), 0);
}

// Amounts typed in any accepted form are stored in the shop's form.
TEST_F(RegChequeTeste, TypedAmountsAreStoredInTheShopsForm)
{
    RegCheque* j = Abre();
    Preenche(j);
    // The total and the three values are changed after the plan was worked out for 100,00. The
    // save has to take what the boxes hold now and not work the plan out again. The parts agree
    // with the new total: 400,00 + 300,50 + 299,50 = 1.000,00.
    Poe(j, RegCheque::Caixas::ValorTotal, QStringLiteral("1000"));
    Redigita(j->Text6[RegCheque::Parcelas::Valor1], QStringLiteral("400"));
    Redigita(j->Text6[RegCheque::Parcelas::Valor2], QStringLiteral("300,5"));
    // The leading space is on purpose: it is accepted and must not reach the stored text.
    Redigita(j->Text6[RegCheque::Parcelas::Valor3], QStringLiteral(" 299,50"));
    j->Botao[RegCheque::Botoes::Salvar]->click();
    ASSERT_EQ(Conta("CadastroCheque", "CodCadastro = '1'"), 3);
    // Ordering by rowid gives the rows in the order they were written, so each value can be
    // matched to its cheque.
    auto q = banco.Executa("SELECT ValorTotal, ValorParcela FROM CadastroCheque ORDER BY rowid");
    QStringList gravados;
    while (q.next())
        gravados << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString();
    // Every row of the set repeats the set's total beside the cheque's own value, both with
    // thousands point and two decimals.
    EXPECT_EQ(gravados, (QStringList{"1.000,00|400,00", "1.000,00|300,50", "1.000,00|299,50"}));
}

TEST_F(RegChequeTeste, CheckoutHandOverCarriesTheOrderAndThePointOfSaleSellsLoose)
{
    RegCheque* j = Abre();
    servicos.respostas.push_back(Resposta::Nao);
    // The hand-over carries customer, name, amount in cents, kind of sale, plan and order number.
    // No receivable of order 125 exists here, so the register takes the amount handed over: 150000
    // cents show as 1.500,00.
    Acoes::Envia(Acoes::ChequeDoCaixa, {QStringLiteral("0000012"), QStringLiteral("JOÃO D'ÁVILA"),
                                        Centavos(150000), QStringLiteral("Conserto"),
                                        QStringLiteral("CHEQUE-PRÉ 30"), QStringLiteral("125")});
    EXPECT_EQ(T(j, RegCheque::Caixas::ValorTotal), QStringLiteral("1.500,00"));
    EXPECT_EQ(j->Combo1->currentText(), QStringLiteral("CHEQUE-PRÉ 30"));
    EXPECT_TRUE(j->Frame->isHidden()); // the plan is not computed
    Poe(j, RegCheque::Caixas::Banco, QStringLiteral("BANCO X"));
    Poe(j, RegCheque::Caixas::Cheque, QStringLiteral("1"));
    // The holder was answered with Nao, so the name has to be typed before the plan is worked out.
    Poe(j, RegCheque::Caixas::Titular, QStringLiteral("JOÃO"));
    j->OkPlano();
    j->Salvar();
    EXPECT_EQ(Valor("CadastroCheque", "CodCadastro", "1", "CodVenda").toString(), QStringLiteral("125"));
    // A plan of one cheque puts the whole total on it.
    EXPECT_EQ(Valor("CadastroCheque", "CodCadastro", "1", "ValorParcela").toString(), QStringLiteral("1.500,00"));

    // At the point of sale a sale's cheques keep the sale's number too.
    j->DefineOpcoes(OpcoesRegCheque::PontoDeVenda());
    Acoes::Envia(Acoes::ChequeDoCaixa, {QStringLiteral("0000012"), QStringLiteral("JOÃO D'ÁVILA"),
                                        Centavos(150000), QStringLiteral("Conserto"),
                                        QStringLiteral("CHEQUE-PRÉ 30"), QStringLiteral("126")});
    Poe(j, RegCheque::Caixas::Banco, QStringLiteral("BANCO X"));
    Poe(j, RegCheque::Caixas::Cheque, QStringLiteral("2"));
    Poe(j, RegCheque::Caixas::Titular, QStringLiteral("JOÃO"));
    j->OkPlano();
    j->Salvar();
    // No Incluir was called between the two hand-overs, and the register still showed the set of
    // order 125. One row for each order shows that the second hand-over began a new set instead of
    // replacing the first.
    EXPECT_EQ(Conta("CadastroCheque", "CodVenda = '125'"), 1);
    EXPECT_EQ(Conta("CadastroCheque", "CodVenda = '126'"), 1);
    // A cheque of no sale sells loose.
    j->Incluir();
    Preenche(j, QStringLiteral("CHEQUE-VISTA"));
    j->Salvar();
    ASSERT_EQ(Conta("CadastroCheque", "CodVenda = '126'"), 1);
    // The number of loose cheques is compared with the whole table less the two sale cheques, so
    // it does not depend on how many rows the plan writes. The next check makes sure that there is
    // at least one, or zero would equal zero.
    EXPECT_EQ(Conta("CadastroCheque", "CodVenda = '0000'"), Conta("CadastroCheque") - 2);
    EXPECT_GT(Conta("CadastroCheque"), 2);
}

// A set saved again with its customer's name corrected replaces itself (its
// number, three cheques, not six); cut to two cheques while the third is
// settled, the save is refused with the cheque named and the set stays.
TEST_F(RegChequeTeste, SetSavedAgainReplacesItselfAndKeepsASettledCheque)
{
    RegCheque* j = Abre();
    Preenche(j);
    j->Botao[RegCheque::Botoes::Salvar]->click();
    ASSERT_EQ(j->Label2->text(), QStringLiteral("1"));
    ASSERT_EQ(Conta("CadastroCheque"), 3);

    // Only the name changes while the label still holds number 1. The save must find the set by
    // that number, since the customer's name no longer matches the stored rows.
    Redigita(j->Text1[RegCheque::Caixas::Nome], QStringLiteral("JOAO DAVILA"));
    j->OkPlano();
    // Working the plan out again rebuilds the lines, so the second and third numbers are typed
    // once more. The first comes from the Cheque box.
    for (int k = 1; k < 3; ++k)
        PoeTextoCaixa(j->Text6[k + 8], QStringLiteral("85000%1").arg(k + 1));
    j->Botao[RegCheque::Botoes::Salvar]->click();
    EXPECT_EQ(j->Label2->text(), QStringLiteral("1"));
    EXPECT_EQ(Conta("CadastroCheque"), 3);
    EXPECT_EQ(Conta("CadastroCheque", "CodCadastro = '1' AND NomeCliente = 'JOAO DAVILA'"), 3);

    // Cheque 850003 settled meanwhile (another window or desk): the save
    // over the set as the register read it is refused, and the register
    // shows the set as stored.
    banco.Altera("UPDATE CadastroCheque SET Quitado = -1, ValorRecebido = '33,33', DataPagamento = '2027/03/14' "
                 "WHERE NumeroCheque = '850003'");
    // Tries to save the set with two cheques instead of three, which would drop 850003. The
    // messages are cleared just before the click, so that Textos() afterwards holds only what the
    // save itself said.
    const auto cortaParaDois = [&] {
        j->Combo1->setCurrentText(QStringLiteral("CHEQUE-PRÉ 30/60"));
        j->OkPlano();
        PoeTextoCaixa(j->Text6[RegCheque::Parcelas::Numero2], QStringLiteral("850002"));
        servicos.mensagens.clear();
        j->Botao[RegCheque::Botoes::Salvar]->click();
    };
    // The first try meets rows that differ from what the register read, and is refused for that
    // reason alone. The register then reads the set again, which is what ChequeMostrado() confirms
    // below.
    cortaParaDois();
    EXPECT_EQ(Textos(), QStringList{Mensagens::AlteradoEmOutroComputador});
    EXPECT_EQ(Conta("CadastroCheque"), 3);
    ASSERT_TRUE(j->ChequeMostrado());
    // The second try starts from the fresh rows, so it passes the check for changes by others and
    // reaches the rule under test: a settled cheque cannot be dropped from its set. The message
    // names its number and value.
    cortaParaDois();
    ASSERT_EQ(Textos().size(), 1);
    EXPECT_TRUE(Textos().first().startsWith(QStringLiteral("O cheque nº 850003 (33,33) já está quitado")))
        << Textos().first().toStdString();
    EXPECT_EQ(Conta("CadastroCheque"), 3);
    // The payment recorded on the cheque is still there, so the refused save did not rewrite the
    // row with the register's values.
    EXPECT_EQ(Conta("CadastroCheque", "NumeroCheque = '850003' AND Quitado = -1 AND ValorRecebido = '33,33'"), 1);
}

// The checkout's cheque plan: order 86 (927,75) "CHEQUE-PRÉ 30/60" wrote two
// open receivables; "Você quer cadastrar o cheque agora ?" → Sim hands the
// register the order. The register takes what the order owes on that plan,
// and the saved cheques take over the receivables: the debt is held once.
TEST_F(RegChequeTeste, CheckoutChequePlanIsHeldOnceByTheCheques)
{
    const QString plano = QStringLiteral("CHEQUE-PRÉ 30/60");
    // 927,75 does not divide evenly by two, so the first receivable holds the extra cent: 463,88 +
    // 463,87 = 927,75. The cheques must later come out with the same two values.
    for (const char* valor : {"463,88", "463,87"})
        Insere("ContasReceber", {{"CodVenda", "86"}, {"TipoVenda", "Conserto"}, {"TipoPagamento", plano},
                                 {"CodCliente", "0000012"}, {"NomeCliente", "JOÃO D'ÁVILA"}, {"ValorParcela", valor},
                                 {"ValorTotal", "927,75"}, {"Quitado", 0}, {"Pendurado", 0}});
    RegCheque* j = Abre();
    servicos.respostas.push_back(Resposta::Sim); // same holder
    Acoes::Envia(Acoes::ChequeDoCaixa, {QStringLiteral("0000012"), QStringLiteral("JOÃO D'ÁVILA"), Centavos(92775),
                                        QStringLiteral("Conserto"), plano, QStringLiteral("86")});
    EXPECT_EQ(T(j, RegCheque::Caixas::ValorTotal), QStringLiteral("927,75"));
    Redigita(j->Text1[RegCheque::Caixas::Banco], QStringLiteral("BANCO X"));
    Redigita(j->Text1[RegCheque::Caixas::Cheque], QStringLiteral("000101"));
    j->Botao[RegCheque::Botoes::OkPlano]->click();
    Redigita(j->Text6[RegCheque::Parcelas::Numero2], QStringLiteral("000102"));
    j->Botao[RegCheque::Botoes::Salvar]->click();
    // Each cheque carries the order's number and is open. Together with the empty count of
    // receivables below, this shows that the debt moved to the cheques and was neither doubled nor
    // lost.
    EXPECT_EQ(Conta("CadastroCheque", "CodVenda = '86' AND Quitado = 0"), 2);
    EXPECT_EQ(Conta("CadastroCheque", "ValorParcela IN ('463,88', '463,87')"), 2);
    EXPECT_EQ(Conta("ContasReceber", "CodVenda = '86'"), 0);

    // Shown again later in the register, its name corrected and saved: the
    // cheques still pay order 86.
    const QString conjunto = j->Label2->text();
    // Incluir puts the label back to zeros, which is why the set's number was kept just before. It
    // also empties the register, so what is shown next can only come from the stored rows.
    j->Incluir();
    // A cheque is found by customer, set number, name and due date, the date in its stored form.
    // The due date tells apart the cheques of one set, so it is read from the row of cheque
    // 000101.
    j->MostraCheque(QStringLiteral("0000012"), conjunto, QStringLiteral("JOÃO D'ÁVILA"),
                    Valor("CadastroCheque", "NumeroCheque", "000101", "DataVencimento").toString());
    ASSERT_TRUE(j->ChequeMostrado());
    Redigita(j->Text1[RegCheque::Caixas::Nome], QStringLiteral("JOAO DAVILA"));
    j->Combo1->setCurrentText(plano);
    j->Botao[RegCheque::Botoes::OkPlano]->click();
    Redigita(j->Text6[RegCheque::Parcelas::Numero2], QStringLiteral("000102"));
    j->Botao[RegCheque::Botoes::Salvar]->click();
    EXPECT_EQ(Conta("CadastroCheque", "CodCadastro = ? AND NomeCliente = 'JOAO DAVILA'", {conjunto}), 2);
    // This time no checkout handed the order over. The number and the kind of sale must have come
    // from the stored cheques and survived the replacement of the rows.
    EXPECT_EQ(Conta("CadastroCheque", "CodVenda = '86' AND TipoVenda = 'Conserto' AND Quitado = 0"), 2);
    EXPECT_EQ(Conta("ContasReceber", "CodVenda = '86'"), 0);

    // Order 87 left to pay later (1.234,56, 234,56 paid now): the debt of
    // 1.000,00 goes to the cheques of the plan the clerk then picks.
    Insere("ContasReceber", {{"CodVenda", "87"}, {"TipoVenda", "Conserto"}, {"TipoPagamento", "Pagar depois"},
                             {"NomeCliente", "JOÃO D'ÁVILA"}, {"ValorParcela", "1.000,00"}, {"ValorTotal", "1.234,56"},
                             {"Quitado", 0}, {"Pendurado", -1}});
    servicos.respostas.push_back(Resposta::Sim); // same holder
    Acoes::Envia(Acoes::ChequeDoCaixa, {QStringLiteral("0000012"), QStringLiteral("JOÃO D'ÁVILA"), Centavos(123456),
                                        QStringLiteral("Conserto"), QStringLiteral("Pagar depois"), QStringLiteral("87")});
    // The checkout handed over the sale's full 1.234,56, but 234,56 was already paid. The open
    // receivable of 1.000,00 decides the amount, not the figure handed over.
    EXPECT_EQ(T(j, RegCheque::Caixas::ValorTotal), QStringLiteral("1.000,00"));
    Redigita(j->Text1[RegCheque::Caixas::Banco], QStringLiteral("BANCO X"));
    Redigita(j->Text1[RegCheque::Caixas::Cheque], QStringLiteral("000201"));
    // The receivable was written as Pagar depois and the cheques follow another plan. It must
    // still be taken over at the save, or the 1.000,00 would be owed twice.
    j->Combo1->setCurrentText(plano);
    j->Botao[RegCheque::Botoes::OkPlano]->click();
    Redigita(j->Text6[RegCheque::Parcelas::Numero2], QStringLiteral("000202"));
    j->Botao[RegCheque::Botoes::Salvar]->click();
    EXPECT_EQ(Conta("CadastroCheque", "CodVenda = '87' AND ValorParcela = '500,00'"), 2);
    EXPECT_EQ(Conta("ContasReceber", "CodVenda = '87'"), 0);
}

TEST_F(RegChequeTeste, ShowsAChequeAndDeletesOnlyItOnce)
{
    RegCheque* j = Abre();
    Preenche(j);
    j->Salvar();
    j->Incluir();

    // The date picks the second cheque: bought on 14/12/2026, due two months later, number 850002
    // with 33,33. The register was emptied first, so the values checked below come from this call.
    j->MostraCheque(QStringLiteral("0000012"), QStringLiteral("1"), QStringLiteral("JOÃO D'ÁVILA"),
                    QStringLiteral("2027/02/14"));
    ASSERT_TRUE(j->ChequeMostrado());
    EXPECT_EQ(T(j, RegCheque::Caixas::Cheque), QStringLiteral("850002"));
    EXPECT_EQ(T(j, RegCheque::Caixas::ValorCheque), QStringLiteral("33,33"));
    EXPECT_EQ(T(j, RegCheque::Caixas::DataCompra), QStringLiteral("14/12/2026"));
    EXPECT_EQ(j->DtVen->date(), QDate(2027, 2, 14));
    EXPECT_EQ(j->Label2->text(), QStringLiteral("1"));
    EXPECT_EQ(j->ChequeAberto, 1);

    // Its plan is the list's entry: leaving the plan box works no plan out
    // over the cheque shown.
    const QString plano = j->Combo1->currentText();
    // With an empty plan box the next step would have nothing to work out and would pass for the
    // wrong reason.
    ASSERT_FALSE(plano.isEmpty());
    // Collects the text of every line edit in the register, including those inside combo boxes and
    // date fields, so that a change in any of them shows when the two lists are compared.
    const auto caixas = [j] {
        QStringList textos;
        for (QLineEdit* caixa : j->findChildren<QLineEdit*>())
            textos << caixa->text();
        return textos;
    };
    const QStringList mostradas = caixas();
    // Leaving the plan box is what could start a new plan. The event is sent to the combo's inner
    // line edit, because an editable combo box takes its typing there.
    Foco(j->Combo1->lineEdit(), QEvent::FocusOut);
    EXPECT_EQ(caixas(), mostradas);
    EXPECT_EQ(j->Combo1->currentText(), plano);
    EXPECT_FALSE(j->Frame->isVisibleTo(j));

    // Soft deletion by a user without Permanente.
    sessao.Concede(Direito::Permanente, false);
    servicos.respostas.push_back(Resposta::Sim);
    j->Excluir();
    EXPECT_EQ(Conta("CadastroCheque", "Excluidos <> 0 AND Funcionario = 'MARIA' AND NumeroCheque = '850002'"), 1);
    // After the deletion the register holds nothing, and this is what keeps a second Excluir from
    // asking or marking again.
    EXPECT_FALSE(j->ChequeMostrado());
    EXPECT_TRUE(T(j, RegCheque::Caixas::Nome).isEmpty());
    // A second delete has nothing shown: no question, nothing deleted.
    const auto antes = servicos.mensagens.size();
    j->Excluir();
    EXPECT_EQ(servicos.mensagens.size(), antes);
    EXPECT_EQ(Conta("CadastroCheque"), 3);

    // Physical deletion with Permanente; the point of sale's copy stays soft.
    j->MostraCheque(QStringLiteral("0000012"), QStringLiteral("1"), QStringLiteral("JOÃO D'ÁVILA"),
                    QStringLiteral("2027/01/14"));
    j->DefineOpcoes(OpcoesRegCheque::PontoDeVenda());
    // The user now holds the right to delete for good, yet the options of the point of sale take
    // precedence: there are still three rows, two of them marked.
    sessao.Concede(Direito::Permanente);
    servicos.respostas.push_back(Resposta::Sim);
    j->Excluir();
    EXPECT_EQ(Conta("CadastroCheque"), 3);
    EXPECT_EQ(Conta("CadastroCheque", "Excluidos <> 0"), 2);
    // Back with the default options, the same right removes the row itself. Two rows are left, the
    // ones that were only marked.
    j->DefineOpcoes({});
    j->MostraCheque(QStringLiteral("0000012"), QStringLiteral("1"), QStringLiteral("JOÃO D'ÁVILA"),
                    QStringLiteral("2027/03/14"));
    servicos.respostas.push_back(Resposta::Sim);
    j->Excluir();
    EXPECT_EQ(Conta("CadastroCheque"), 2);

    // Without chequeAl: "Acesso Negado" and no question.
    j->MostraCheque(QStringLiteral("0000012"), QStringLiteral("1"), QStringLiteral("JOÃO D'ÁVILA"),
                    QStringLiteral("2027/01/14"));
    sessao.Concede(Direito::chequeAl, false);
    const auto semDireito = servicos.mensagens.size();
    j->Excluir();
    EXPECT_EQ(servicos.mensagens.size(), semDireito);
    EXPECT_EQ(Conta("CadastroCheque"), 2);
}

TEST_F(RegChequeTeste, CloseQuestionSavesOnYesOrKeepsTheWindowOpen)
{
    RegCheque* j = Abre();
    // The flag is set by hand to stand for typed changes; it is what makes closing ask whether to
    // save.
    j->ChequeAlterado = 1;
    // "Sim" without a plan: the window stays, with the plan's message.
    servicos.respostas.push_back(Resposta::Sim);
    // close() returns false when the window refuses to close. A Sim that cannot be carried out
    // must keep the window open, or the typed data would be lost.
    EXPECT_FALSE(j->close());
    EXPECT_EQ(servicos.mensagens.back().texto, QStringLiteral("Selecione um cliente"));
    Preenche(j);
    // Preenche queued and used up its own answer about the holder, so this one is left for the
    // close question. Sim now saves the three cheques and lets the window go.
    servicos.respostas.push_back(Resposta::Sim);
    EXPECT_TRUE(j->close());
    EXPECT_EQ(Conta("CadastroCheque"), 3);
    Apaga();

    j = Abre();
    j->ChequeAlterado = 1;
    // Nao closes the register at once, although no customer or plan was entered.
    servicos.respostas.push_back(Resposta::Nao);
    EXPECT_TRUE(j->close());
}

// After a save the register closes without asking; its customer search
// closes once a customer is picked, the register holding the customer.
TEST_F(RegChequeTeste, SavedClosesWithoutAskingAndThePickClosesTheSearch)
{
    RegCheque* j = Abre();
    j->AbrePesquisaCliente();
    PesquisaCliente* p = SeCarregada<PesquisaCliente>();
    ASSERT_TRUE(p);
    p->Option1_Click(PesquisaClienteDados::Codigo);
    // The short code 12 must find customer 0000012, so the search cannot compare the typed text as
    // it stands.
    p->Text1[PesquisaClienteDados::Codigo]->setText(QStringLiteral("12"));
    p->Busca(PesquisaClienteDados::Codigo);
    // Stops the test if nothing was found, since the next line selects the first row of the
    // result.
    ASSERT_GT(p->Modelo->rowCount(), 0);
    p->Grade->setCurrentIndex(p->Modelo->index(0, 0));
    servicos.respostas.push_back(Resposta::Sim); // same holder
    // Handing the chosen customer back runs the register's holder question, answered by the Sim
    // queued above, and then closes the search.
    p->RetornaClienteEscolhido();
    EXPECT_FALSE(Carregada<PesquisaCliente>());
    EXPECT_EQ(j->Label1_14->text(), QStringLiteral("0000012"));

    j->ChequeAlterado = 1; // typed
    Preenche(j);
    j->Salvar();
    EXPECT_EQ(Conta("CadastroCheque"), 3);
    // Counted after the save, so that its own messages do not matter. An equal count after close()
    // shows that Salvar cleared the change flag set above; otherwise the close question would add
    // one.
    const auto perguntas = servicos.mensagens.size();
    EXPECT_TRUE(j->close());
    EXPECT_EQ(servicos.mensagens.size(), perguntas);
}

} // namespace

} // namespace accounts
