// A sale's cheques through the windows a clerk uses: the cheque register
// the checkout hands the plan to, and the accounts window that settles and
// deletes cheques. The sale's debt stays held once, whole (a set saved
// again with fewer cheques, or a second set for the same sale, is refused
// naming the amounts); a cheque paid in part does not block correcting its
// set's name; and a desk that picked a cheque or a set another desk
// deleted, settled or saved since is told so and touches nothing.

#include "accounts/ComandosCheque.h"
#include "accounts/ComandosConta.h"
#include "accounts/ContaReceber.h"
#include "accounts/RegCheque.h"
#include "accounts/tests/BancoContas.h"
#include "janelas/AlteraConferindo.h"
#include "janelas/Mensagens.h"
#include "platform/Janelas.h"
#include "platform/testes/Teclado.h"
#include "shell/Funcoes.h"
#include "nucleo/ConfereDocumentos.h"
#include "nucleo/Sessao.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "accounts/EspacoNomes.h"

namespace accounts {

namespace {

const QString Cliente = QStringLiteral("JOÃO D'ÁVILA");
const QString Plano3060 = QStringLiteral("CHEQUE-PRÉ 30/60");

class ConjuntoChequeTeste : public BancoContas {
protected:
    void SetUp() override
    {
        BancoContas::SetUp();
        Insere("Cliente", {{"CodCliente", "0000012"}, {"NomeCliente", Cliente}, {"CnpjCpf", "11144477735"},
                           {"Excluidos", 0}});
        sessao.usuario.nome = QStringLiteral("MARIA");
        for (Direito d : {Direito::chequeAl, Direito::ContaLe, Direito::ContaAl, Direito::Permanente})
            sessao.Concede(d);
        RegistraComandosCheque(sessao);
        RegistraComandosConta(sessao);
    }

    // The receivables a checkout wrote for a plan of two cheques of 150,00:
    // order or till sale <codVenda> of <tipoVenda>, 100,00 paid now.
    void Receber(const char* codVenda, const char* tipoVenda)
    {
        for (const char* k : {"1 de 2", "2 de 2"})
            Insere("ContasReceber", {{"CodVenda", codVenda}, {"TipoVenda", tipoVenda}, {"TipoPagamento", Plano3060},
                                     {"CodCliente", "0000012"}, {"NomeCliente", Cliente}, {"ValorParcela", "150,00"},
                                     {"ValorTotal", "400,00"}, {"ValorEntrada", "100,00"}, {"NumeroParcela", k},
                                     {"Quitado", 0}, {"Pendurado", 0}});
    }

    RegCheque* Registro()
    {
        if (auto* j = SeCarregada<RegCheque>())
            return j;
        EXPECT_TRUE(Acoes::Executa(Acoes::NovoCheque));
        return SeCarregada<RegCheque>();
    }

    // "Você quer cadastrar o cheque agora ?" → Sim at the checkout: the
    // register takes the sale; the clerk types the bank and the numbers
    // <primeiro>, <primeiro + 1> and saves.
    RegCheque* ChequesDoCaixa(const char* codVenda, const char* tipoVenda, int primeiro)
    {
        RegCheque* j = Registro();
        servicos.respostas.push_back(Resposta::Sim); // same holder
        Acoes::Envia(Acoes::ChequeDoCaixa, {QStringLiteral("0000012"), Cliente, Centavos(30000),
                                            QString::fromLatin1(tipoVenda), Plano3060, QString::fromLatin1(codVenda)});
        Redigita(j->Text1[RegCheque::Caixas::Banco], QStringLiteral("BANCO X"));
        Redigita(j->Text1[RegCheque::Caixas::Cheque], QString::number(primeiro));
        j->Botao[RegCheque::Botoes::OkPlano]->click();
        Redigita(j->Text6[RegCheque::Parcelas::Numero2], QString::number(primeiro + 1));
        j->Botao[RegCheque::Botoes::Salvar]->click();
        return j;
    }

    QString Vencimento(const char* numero)
    {
        return banco.Valor("SELECT DataVencimento FROM CadastroCheque WHERE NumeroCheque = ? ORDER BY rowid",
                           {QString::fromLatin1(numero)})
            .toString();
    }

    // The cheque picked in the cheque search: the register shows it.
    void MostraCheque(RegCheque* j, const QString& conjunto, const char* numero, const QString& nome = Cliente)
    {
        j->MostraCheque(QStringLiteral("0000012"), conjunto, nome, Vencimento(numero));
        ASSERT_TRUE(j->ChequeMostrado());
        ASSERT_EQ(TextoCaixa(j->Text1[RegCheque::Caixas::Cheque]), QString::fromLatin1(numero));
    }

    // The accounts window on "Busca cheques por Titular", the cheque with
    // key <id> picked.
    ContaReceber* EscolheCheque(qint64 id)
    {
        ContaReceber* r = SeCarregada<ContaReceber>();
        if (!r) {
            EXPECT_TRUE(Acoes::Executa(Acoes::AbreContaReceber));
            r = SeCarregada<ContaReceber>();
        }
        r->Combo1->setCurrentText(QStringLiteral("Busca cheques por Titular"));
        r->Text1->setText(QStringLiteral("JOÃO"));
        r->Busca();
        r->Modelo()->LeTudo();
        for (int i = 0; i < r->Modelo()->rowCount(); ++i)
            if (r->Modelo()->Rowid(i) == id)
                r->EscolheLinha(i);
        EXPECT_TRUE(r->Escolhida() && r->Escolhida()->rowid == id);
        return r;
    }

    // The whole debt again on "CHEQUE-PRÉ 30/60" (300,00, the second cheque
    // numbered 101), saved: the register takes it without a word.
    void SalvaConjuntoInteiro(RegCheque* j)
    {
        Redigita(j->Text1[RegCheque::Caixas::ValorTotal], QStringLiteral("300"));
        j->Combo1->setCurrentText(Plano3060);
        j->Botao[RegCheque::Botoes::OkPlano]->click();
        Redigita(j->Text6[RegCheque::Parcelas::Numero2], QStringLiteral("101"));
        servicos.mensagens.clear();
        j->Botao[RegCheque::Botoes::Salvar]->click();
        EXPECT_TRUE(Textos().isEmpty()) << Textos().join('|').toStdString();
        EXPECT_EQ(j->ChequeAlterado, 0);
    }

    // Settles the picked cheque paying <valor> (a part: the rest stays owed).
    void Quita(ContaReceber* r, const QString& valor, bool parte = false)
    {
        r->Botao[ContaReceber::Botoes::EfetuarPagamento]->click();
        Redigita(r->Text2[ContaReceber::CaixasPagamento::ValorPago], valor);
        servicos.respostas.clear();
        if (parte)
            servicos.respostas.push_back(Resposta::Sim); // the rest stays owed
        servicos.respostas.push_back(Resposta::Nao);     // "imprimir recibo ?"
        r->Botao[ContaReceber::Botoes::Confirma]->click();
    }

    qint64 Chave(const char* numero, const char* condicao = "1 = 1")
    {
        return banco.Valor(QStringLiteral("SELECT rowid FROM CadastroCheque WHERE NumeroCheque = ? AND %1 ORDER BY rowid")
                               .arg(QLatin1String(condicao)),
                           {QString::fromLatin1(numero)})
            .toLongLong();
    }

    // The cheques as stored: "number value settled name", by key.
    QStringList Cheques()
    {
        QStringList r;
        auto q = banco.Executa("SELECT NumeroCheque, ValorParcela, Quitado, NomeCliente, Excluidos FROM CadastroCheque "
                               "ORDER BY rowid");
        while (q.next())
            r << QStringLiteral("%1 %2 %3%4 %5")
                     .arg(q.value(0).toString(), q.value(1).toString(),
                          EhSim(q.value(2)) ? QStringLiteral("quitado") : QStringLiteral("aberto"),
                          EhSim(q.value(4)) ? QStringLiteral(" excluído") : QString(), q.value(3).toString());
        return r;
    }
};

// Order 8 (400,00, 100,00 paid now) on "CHEQUE-PRÉ 30/60": cheques 100 and
// 101 of 150,00 take over its receivables; cheque 100 is settled. The set
// opened in the register and saved as "CHEQUE-PRÉ 30" of 150,00 would leave
// 150,00 owed nowhere: refused, naming the amounts, nothing written. Saved
// again whole (its name corrected) it goes through, the settled cheque kept.
TEST_F(ConjuntoChequeTeste, SetSavedAgainWithFewerChequesKeepsTheOrdersDebt)
{
    Receber("8", "Conserto");
    RegCheque* j = ChequesDoCaixa("8", "Conserto", 100);
    const QString conjunto = j->Label2->text();
    ASSERT_EQ(Cheques(), (QStringList{"100 150,00 aberto " + Cliente, "101 150,00 aberto " + Cliente}));
    ASSERT_EQ(Conta("ContasReceber"), 0);

    ContaReceber* r = EscolheCheque(Chave("100"));
    Quita(r, QStringLiteral("150,00"));
    ASSERT_EQ(Conta("CadastroCheque", "NumeroCheque = '100' AND Quitado <> 0"), 1);

    j->Incluir();
    MostraCheque(j, conjunto, "100");
    j->Combo1->setCurrentText(QStringLiteral("CHEQUE-PRÉ 30"));
    Redigita(j->Text1[RegCheque::Caixas::ValorTotal], QStringLiteral("150"));
    j->Botao[RegCheque::Botoes::OkPlano]->click();
    servicos.mensagens.clear();
    j->Botao[RegCheque::Botoes::Salvar]->click();
    EXPECT_EQ(Textos(), QStringList{QStringLiteral(
                            "Os cheques somam 150,00, mas este conjunto guarda 300,00 a receber da ordem 8: o que falta "
                            "não ficaria em cheque nem em conta. Faça os cheques somarem 300,00.")});
    EXPECT_EQ(Cheques(), (QStringList{"100 150,00 quitado " + Cliente, "101 150,00 aberto " + Cliente}));
    EXPECT_EQ(Conta("ContasReceber"), 0);
    EXPECT_EQ(j->ChequeAlterado, 1) << "the window still holds what was typed";

    // The whole debt again, the customer's name corrected: saved; the settled
    // cheque keeps its key and its settlement.
    const qint64 quitado = Chave("100");
    Redigita(j->Text1[RegCheque::Caixas::Nome], QStringLiteral("JOAO DAVILA"));
    SalvaConjuntoInteiro(j);
    EXPECT_EQ(Cheques(), (QStringList{"100 150,00 quitado JOAO DAVILA", "101 150,00 aberto JOAO DAVILA"}));
    EXPECT_EQ(Chave("100"), quitado);
    EXPECT_EQ(Valor("CadastroCheque", "rowid", quitado, "ValorRecebido").toString(), QStringLiteral("150,00"));
    EXPECT_EQ(Conta("CadastroCheque", "CodVenda = '8' AND TipoVenda = 'Conserto' AND CodCadastro = ?", {conjunto}), 2);
}

// Sale 12 of the till (two open receivables of 150,00): its cheques take
// them over once; a second set for the same sale, one after the other or
// handed over to two desks at once, is refused: 600,00 in cheques for a
// 300,00 debt never comes about.
TEST_F(ConjuntoChequeTeste, SecondSetForOneSaleIsRefused)
{
    Receber("12", "Venda");
    RegCheque* j = ChequesDoCaixa("12", "Venda", 200);
    ASSERT_EQ(Conta("CadastroCheque", "CodVenda = '12' AND TipoVenda = 'Venda'"), 2);
    ASSERT_EQ(Conta("ContasReceber"), 0);

    const QString dupla = QStringLiteral("A venda 12 já tem 300,00 a receber em cheques ou contas: estes cheques "
                                         "(300,00) seriam cobrados duas vezes. Para mudar os cheques, abra o conjunto "
                                         "já gravado.");
    servicos.mensagens.clear();
    ChequesDoCaixa("12", "Venda", 300);
    EXPECT_EQ(Textos().last(), dupla);
    EXPECT_EQ(Conta("CadastroCheque"), 2);
    EXPECT_EQ(Conta("CadastroCheque", "NumeroCheque IN ('300', '301')"), 0);

    // Two desks handed the same sale before either saved: the second save
    // finds the first one's cheques.
    Receber("13", "Venda");
    j->Incluir();
    servicos.respostas.push_back(Resposta::Sim); // same holder
    Acoes::Envia(Acoes::ChequeDoCaixa, {QStringLiteral("0000012"), Cliente, Centavos(30000), QStringLiteral("Venda"),
                                        Plano3060, QStringLiteral("13")});
    ASSERT_EQ(TextoCaixa(j->Text1[RegCheque::Caixas::ValorTotal]), QStringLiteral("300,00"));
    Redigita(j->Text1[RegCheque::Caixas::Banco], QStringLiteral("BANCO X"));
    Redigita(j->Text1[RegCheque::Caixas::Cheque], QStringLiteral("400"));
    j->Botao[RegCheque::Botoes::OkPlano]->click();
    Redigita(j->Text6[RegCheque::Parcelas::Numero2], QStringLiteral("401"));
    {
        ConjuntoCheque outra;
        outra.codCliente = QStringLiteral("0000012");
        outra.nomeCliente = Cliente;
        outra.cpfCnpjCliente = QStringLiteral("11144477735");
        outra.nomeBanco = QStringLiteral("BANCO Y");
        outra.numeroCheque = QStringLiteral("500");
        outra.titularConta = Cliente;
        outra.valorTotal = Centavos(30000);
        outra.valorCheque = Centavos();
        outra.tipoVenda = QStringLiteral("Venda");
        outra.tipoPagamento = Plano3060;
        outra.codVenda = QStringLiteral("13");
        outra.funcionario = QStringLiteral("PEDRO");
        outra.codCadastro = QString::fromLatin1(CadastroCheque::SemConjunto);
        const auto plano = CadastroCheque::CalculaPlano(Plano3060, Centavos(30000), QDate(2026, 12, 14));
        outra.quantidadeCheques = 2;
        outra.linhas = CadastroCheque::LinhasDoPlano(*plano);
        outra.linhas[0].numero = QStringLiteral("500");
        outra.linhas[1].numero = QStringLiteral("501");
        CadastroCheque::GravaConjunto(banco, outra, QDate(2026, 12, 14));
    }
    ASSERT_EQ(Conta("ContasReceber"), 0);
    servicos.mensagens.clear();
    j->Botao[RegCheque::Botoes::Salvar]->click();
    EXPECT_EQ(Textos(), QStringList{QString(dupla).replace(QStringLiteral("venda 12"), QStringLiteral("venda 13"))});
    EXPECT_EQ(Conta("CadastroCheque", "CodVenda = '13'"), 2);
    EXPECT_EQ(Conta("CadastroCheque", "NumeroCheque IN ('400', '401')"), 0);
}

// Cheque 100 paid in part (50,00 of 150,00) in the accounts window: its
// settled part and the rest owed. The set's customer name corrected and
// saved under the same plan goes through: the cheque's two rows keep their
// keys, amounts and settlement, and take the new name.
TEST_F(ConjuntoChequeTeste, ChequePaidInPartDoesNotBlockCorrectingTheName)
{
    Receber("8", "Conserto");
    RegCheque* j = ChequesDoCaixa("8", "Conserto", 100);
    const QString conjunto = j->Label2->text();
    ContaReceber* r = EscolheCheque(Chave("100"));
    Quita(r, QStringLiteral("50"), true);
    ASSERT_EQ(Cheques(), (QStringList{"100 50,00 quitado " + Cliente, "101 150,00 aberto " + Cliente,
                                      "100 100,00 aberto " + Cliente}));
    const qint64 parte = Chave("100", "Quitado <> 0"), resto = Chave("100", "Quitado = 0");

    j->Incluir();
    MostraCheque(j, conjunto, "101");
    Redigita(j->Text1[RegCheque::Caixas::Nome], QStringLiteral("JOAO DAVILA"));
    Redigita(j->Text1[RegCheque::Caixas::Cheque], QStringLiteral("100"));
    SalvaConjuntoInteiro(j);
    EXPECT_EQ(Cheques(), (QStringList{"100 50,00 quitado JOAO DAVILA", "101 150,00 aberto JOAO DAVILA",
                                      "100 100,00 aberto JOAO DAVILA"}));
    EXPECT_EQ(Chave("100", "Quitado <> 0"), parte);
    EXPECT_EQ(Chave("100", "Quitado = 0"), resto);
    EXPECT_EQ(Valor("CadastroCheque", "rowid", parte, "ValorRecebido").toString(), QStringLiteral("50"));
    EXPECT_EQ(Conta("CadastroCheque", "CodVenda = '8' AND CodCadastro = ?", {conjunto}), 3);
    EXPECT_EQ(Conta("ContasReceber"), 0);
}

// Desk A lists the cheques and picks the last one; desk B deletes it and
// desk C saves a new set. Desk A's settlement and deletion touch neither
// the new cheque nor anything else: desk A is told the cheque was deleted
// at another computer.
TEST_F(ConjuntoChequeTeste, PickedChequeDeletedAtAnotherDeskIsNeverAnotherOne)
{
    Cheque("JOÃO", "2011/02/10", false, "2011/02/10", {{"NumeroCheque", "700"}});
    const qint64 ultimo = Cheque("JOÃO", "2011/03/10", false, "2011/02/10", {{"NumeroCheque", "701"}});
    ContaReceber* r = EscolheCheque(ultimo);
    ASSERT_TRUE(r->Escolhida());

    const auto mostrado = CadastroCheque::Le(banco, ultimo);
    ASSERT_TRUE(mostrado);
    ASSERT_TRUE(CadastroCheque::Exclui(banco, *mostrado, true, QString()));
    const qint64 novo = Cheque("JOÃO", "2011/03/10", false, "2011/02/10",
                               {{"NumeroCheque", "900"}, {"NomeCliente", "OUTRO CLIENTE"}, {"CodCadastro", "2"}});
    EXPECT_NE(novo, ultimo) << "a deleted cheque's key was given to another cheque";

    servicos.mensagens.clear();
    Quita(r, QStringLiteral("100,00"));
    EXPECT_EQ(Textos(), QStringList{Mensagens::RegistroNaoEncontrado});
    EXPECT_EQ(Conta("CadastroCheque", "Quitado <> 0"), 0);

    r = EscolheCheque(Chave("700"));
    banco.Altera("DELETE FROM CadastroCheque WHERE NumeroCheque = '700'");
    servicos.mensagens.clear();
    servicos.respostas = {Resposta::Sim};
    r->Botao[ContaReceber::Botoes::Excluir]->click();
    EXPECT_EQ(Textos().last(), Mensagens::RegistroNaoEncontrado);
    EXPECT_EQ(Cheques(), QStringList{"900 100,00 aberto OUTRO CLIENTE"});
}

// Desk A shows a cheque in the register (or lists it in the accounts
// window); desk B settles or changes it. Desk A's "&Excluir" and its
// settlement are refused with the no-lost-update message, nothing is
// touched, and the register shows the cheque as stored. A settled cheque
// is never deleted.
TEST_F(ConjuntoChequeTeste, ChequeChangedAtAnotherDeskIsNotDeletedNorSettled)
{
    Receber("8", "Conserto");
    RegCheque* j = ChequesDoCaixa("8", "Conserto", 100);
    const QString conjunto = j->Label2->text();
    j->Incluir();
    MostraCheque(j, conjunto, "101");

    // Desk B moves its due date in the accounts window's rules.
    banco.Altera("UPDATE CadastroCheque SET DataVencimento = '2027/06/01' WHERE NumeroCheque = '101'");
    servicos.mensagens.clear();
    servicos.respostas = {Resposta::Sim};
    j->Botao[RegCheque::Botoes::Excluir]->click();
    EXPECT_EQ(Textos(), (QStringList{Mensagens::SeraExcluido, Mensagens::AlteradoEmOutroComputador}));
    EXPECT_EQ(Conta("CadastroCheque", "Excluidos = 0"), 2);
    ASSERT_TRUE(j->ChequeMostrado());
    EXPECT_EQ(j->DtVen->date(), QDate(2027, 6, 1));

    // Shown as stored, it is deleted (Permanente: the row goes).
    servicos.respostas = {Resposta::Sim};
    j->Botao[RegCheque::Botoes::Excluir]->click();
    EXPECT_EQ(Conta("CadastroCheque", "NumeroCheque = '101'"), 0);
    EXPECT_EQ(j->Label2->text(), QString::fromLatin1(CadastroCheque::SemConjunto));

    // Cheque 100 listed in the accounts window, then its holder corrected at
    // desk B: the list's settlement is refused (the whole row read is
    // compared, not only what a settlement writes).
    ContaReceber* r = EscolheCheque(Chave("100"));
    banco.Altera("UPDATE CadastroCheque SET TitularConta = 'JOÃO DÁVILA' WHERE NumeroCheque = '100'");
    servicos.mensagens.clear();
    Quita(r, QStringLiteral("150,00"));
    EXPECT_EQ(Textos().first(), Mensagens::AlteradoEmOutroComputador);
    EXPECT_EQ(Conta("CadastroCheque", "Quitado <> 0"), 0);

    // Settled: the register refuses to delete it.
    r = EscolheCheque(Chave("100"));
    Quita(r, QStringLiteral("150,00"));
    ASSERT_EQ(Conta("CadastroCheque", "Quitado <> 0"), 1);
    MostraCheque(j, conjunto, "100");
    servicos.mensagens.clear();
    j->Botao[RegCheque::Botoes::Excluir]->click();
    EXPECT_EQ(Textos(), QStringList{nucleo::TextoChequeQuitado()});
    EXPECT_EQ(Conta("CadastroCheque", "NumeroCheque = '100' AND Quitado <> 0 AND Excluidos = 0"), 1);
}

// Two desks show the same set; desk B saves it (the name corrected) first.
// Desk A's save is refused with the no-lost-update message, B's rows stay,
// and desk A then shows the set as B stored it; saved again from there, it
// goes through.
TEST_F(ConjuntoChequeTeste, SecondDeskSavingTheSameSetIsTold)
{
    RegCheque* j = Registro();
    j->Incluir();
    servicos.respostas.push_back(Resposta::Sim); // same holder
    Acoes::Envia(Acoes::ClienteParaCheque, {QStringLiteral("0000012"), Cliente});
    Redigita(j->Text1[RegCheque::Caixas::Banco], QStringLiteral("BANCO X"));
    Redigita(j->Text1[RegCheque::Caixas::Cheque], QStringLiteral("100"));
    Redigita(j->Text1[RegCheque::Caixas::ValorTotal], QStringLiteral("300"));
    j->Combo1->setCurrentText(Plano3060);
    j->Botao[RegCheque::Botoes::OkPlano]->click();
    Redigita(j->Text6[RegCheque::Parcelas::Numero2], QStringLiteral("101"));
    j->Botao[RegCheque::Botoes::Salvar]->click();
    const QString conjunto = j->Label2->text();
    ASSERT_EQ(Conta("CadastroCheque", "CodCadastro = ?", {conjunto}), 2);

    // Desk B: the set as it read it, saved with the name corrected.
    {
        ConjuntoCheque b;
        const auto lidos = CadastroCheque::DoNumero(banco, conjunto);
        const ChequeGravado& g = lidos.first();
        b.codCliente = g.codCliente;
        b.nomeCliente = QStringLiteral("JOAO DAVILA");
        b.cpfCnpjCliente = g.cpfCnpjCliente;
        b.nomeBanco = g.nomeBanco;
        b.numeroCheque = g.numeroCheque;
        b.titularConta = g.titularConta;
        b.valorTotal = g.valorTotal.Valor();
        b.valorCheque = g.valorParcela.Valor();
        b.tipoVenda = g.tipoVenda;
        b.tipoPagamento = g.tipoPagamento;
        b.funcionario = QStringLiteral("PEDRO");
        b.codCadastro = conjunto;
        b.lidos = lidos;
        b.quantidadeCheques = 2;
        for (int k = 0; k < 2; ++k) {
            b.linhas[k].valor = lidos[k].valorParcela.Valor();
            b.linhas[k].vencimento = MostraData(lidos[k].dataVencimento);
            b.linhas[k].numero = lidos[k].numeroCheque;
        }
        EXPECT_EQ(CadastroCheque::GravaConjunto(banco, b, QDate(2026, 12, 14)), conjunto);
        // Desk B's own second save, from the set as it stored it: refused
        // too when its read is stale.
        EXPECT_THROW(CadastroCheque::GravaConjunto(banco, b, QDate(2026, 12, 14)), ErroRegistroAlterado);
    }

    // Desk A, still on the set as it saved it: its address typed, saved.
    Redigita(j->Text1[RegCheque::Caixas::TelCel], QStringLiteral("(11) 9999-0000"));
    j->Botao[RegCheque::Botoes::OkPlano]->click();
    Redigita(j->Text6[RegCheque::Parcelas::Numero2], QStringLiteral("101"));
    servicos.mensagens.clear();
    j->Botao[RegCheque::Botoes::Salvar]->click();
    EXPECT_EQ(Textos(), QStringList{Mensagens::AlteradoEmOutroComputador});
    EXPECT_EQ(Conta("CadastroCheque", "CodCadastro = ? AND NomeCliente = 'JOAO DAVILA' AND Funcionario = 'PEDRO'",
                    {conjunto}),
              2);
    EXPECT_EQ(Conta("CadastroCheque", "TelCel = '(11) 9999-0000'"), 0);
    // Shown again as stored: B's name.
    ASSERT_TRUE(j->ChequeMostrado());
    EXPECT_EQ(TextoCaixa(j->Text1[RegCheque::Caixas::Nome]), QStringLiteral("JOAO DAVILA"));

    Redigita(j->Text1[RegCheque::Caixas::TelCel], QStringLiteral("(11) 9999-0000"));
    SalvaConjuntoInteiro(j);
    EXPECT_EQ(Conta("CadastroCheque", "CodCadastro = ? AND TelCel = '(11) 9999-0000'", {conjunto}), 2);
}

} // namespace

} // namespace accounts
