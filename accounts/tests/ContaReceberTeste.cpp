// The accounts window: opening by its command and right, the modes, a
// search's caption, the pick forgotten on a refill (then the commands
// refuse), settling through the panel, the new-account frame, deleting.

#include "accounts/ComandosConta.h"
#include "accounts/ContaReceber.h"
#include "accounts/tests/BancoContas.h"
#include "nucleo/Ini.h"
#include "nucleo/TextosConexao.h"
#include "platform/testes/Teclado.h"
#include "platform/Janelas.h"
#include "platform/saida/testes/ServicosSaidaTeste.h"
#include "shell/Avisos.h"
#include "shell/Funcoes.h"
#include "shell/SenhaPde.h"
#include "nucleo/Sessao.h"

#include <QComboBox>
#include <QFileInfo>
#include <QScopeGuard>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QThread>
#include <functional>
#include <thread>
#include "accounts/EspacoNomes.h"

namespace accounts {

namespace {

class ContaReceberTeste : public BancoContas {
protected:
    ContaReceber* Abre()
    {
        RegistraComandosConta(sessao);
        sessao.Concede(Direito::ContaLe);
        sessao.Concede(Direito::ContaAl);
        sessao.usuario.nome = QStringLiteral("MARIA");
        EXPECT_TRUE(Acoes::Executa(Acoes::AbreContaReceber));
        return SeCarregada<ContaReceber>();
    }
    static void Busca(ContaReceber* j, const QString& tipo, const QString& nome = {})
    {
        j->Combo1->setCurrentText(tipo);
        j->Text1->setText(nome);
        j->Dt->setDate(QDate(2011, 2, 10));
        j->Busca();
    }
    // "Pagamento efetuados", the one row picked: the lines of its detail.
    static QStringList DetalheDoPago(ContaReceber* j)
    {
        Busca(j, "Pagamento efetuados");
        EXPECT_EQ(j->Modelo()->rowCount(), 1);
        if (j->Modelo()->rowCount() != 1)
            return {};
        j->EscolheLinha(0);
        QStringList detalhe;
        for (int i = 0; i < j->Ltd->count(); ++i)
            detalhe << j->Ltd->item(i)->text();
        return detalhe;
    }
};

TEST_F(ContaReceberTeste, OpensOnlyWithTheRightInReceivablesMode)
{
    RegistraComandosConta(sessao);
    sessao.Concede(Direito::ContaLe, false);
    Acoes::Executa(Acoes::AbreContaReceber);
    EXPECT_FALSE(Carregada<ContaReceber>());

    ContaReceber* j = Abre();
    ASSERT_TRUE(j);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Contas a receber"));
    EXPECT_EQ(j->Botao[ContaReceber::Botoes::Modo]->text(), QStringLiteral("Contas &Pagar"));
    EXPECT_EQ(j->Txt[ContaReceber::CaixasConta::Dias]->text(), QStringLiteral("28"));
    EXPECT_EQ(j->Dt->date(), QDate(2026, 12, 14));
    EXPECT_EQ(j->Combo1->currentText(), QStringLiteral("Busca por nome"));

    j->Modo();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Contas a pagar"));
    EXPECT_EQ(j->ModoReceber, 0);
    j->Modo();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Contas a receber"));
    EXPECT_EQ(j->Botao[ContaReceber::Botoes::Modo]->text(), QStringLiteral("Contas &Pagar"));
}

// The list shows only columns with a header, and a due date whole.
TEST_F(ContaReceberTeste, ListShowsHeadedColumnsAndWholeDates)
{
    LinhasDasListas();
    ContaReceber* j = Abre();
    for (const char* tipo : {"Mostrar todos", "Mostra cheque vencido"}) {
        Busca(j, QString::fromLatin1(tipo));
        QStringList mostradas;
        for (int c = 0; c < j->Grade->model()->columnCount(); ++c)
            if (!j->Grade->isColumnHidden(c))
                mostradas << j->Grade->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(mostradas, (QStringList{"Cliente/Titulo", "Vencimento"})) << tipo;
        ASSERT_GT(j->Grade->model()->rowCount(), 0);
        const QString data = j->Grade->model()->index(0, 1).data().toString();
        EXPECT_EQ(data.size(), 10) << tipo;
        const QFontMetrics letras(j->Grade->font());
        EXPECT_GT(j->Grade->columnWidth(1), letras.horizontalAdvance(data)) << tipo;
    }
}

TEST_F(ContaReceberTeste, RefillForgetsThePickAndSettlingThenRefuses)
{
    LinhasDasListas();
    ContaReceber* j = Abre();
    Busca(j, "Mostrar todos");
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Contas - 3 encontradas"));
    EXPECT_EQ(j->TipoListaConta, 1);
    j->EscolheLinha(0);
    ASSERT_TRUE(j->Escolhida());
    EXPECT_EQ(j->Text2[ContaReceber::CaixasPagamento::CliTit]->text(), QStringLiteral("0000007 - CARLA"));
    EXPECT_FALSE(j->Ltd->count() == 0);

    Busca(j, "Mostra cheque vencido");
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Cheques - 1 encontrados"));
    EXPECT_EQ(j->TipoListaConta, 2);
    EXPECT_FALSE(j->Escolhida());
    EXPECT_EQ(j->Ltd->count(), 0);
    EXPECT_TRUE(j->Text2[ContaReceber::CaixasPagamento::CliTit]->text().isEmpty());

    j->EfetuarPagamento();
    j->Text2[ContaReceber::CaixasPagamento::ValorPago]->setText("10");
    j->Confirma();
    EXPECT_EQ(Textos().last(), QStringLiteral("Selecione um registro"));
    EXPECT_EQ(Conta("ContasReceber", "Quitado = -1"), 1);
    EXPECT_EQ(Conta("CadastroCheque", "Quitado = -1"), 1);
    j->Excluir();
    EXPECT_EQ(Textos().last(), QStringLiteral("Escolha um registro"));
    EXPECT_EQ(servicos.mensagens.back().titulo, QStringLiteral("Proibido"));
    EXPECT_EQ(Conta("CadastroCheque"), 3);

    // A mode switch forgets it too; a cheque kind in payables mode does nothing.
    j->EscolheLinha(0);
    j->Modo();
    EXPECT_FALSE(j->Escolhida());
    Busca(j, "Mostra cheque vencido");
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Contas a pagar"));
    Busca(j, "Busca cheques por Titular");
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Contas a pagar"));
}

// The receipt goes through the one print choice: on a fresh install the
// printer dialog comes first (where a PDF file is chosen on a computer with
// no printer); printing at once with no printer names the cause.
TEST_F(ContaReceberTeste, ReceiptGoesThroughThePrintChoice)
{
    ServicosSaidaTeste saida;
    saida.semImpressora = true;
    DefinePastaPrograma(pasta.Caminho());
    const auto volta = qScopeGuard([] { DefinePastaPrograma(QString()); });
    banco.Altera("INSERT INTO Empresa (NomeEmpresa) VALUES ('LOJA')");
    Receber("ANA", "2011/02/10", false, "2011/01/10");
    ContaReceber* j = Abre();
    Busca(j, "Mostrar todos");
    j->EscolheLinha(0);

    const QString pdf = pasta.Arquivo(QStringLiteral("recibo.pdf"));
    saida.respostasImpressora.push_back(pdf);
    j->Imprimir();
    EXPECT_EQ(saida.dialogosImpressora, 1);
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(u'|').toStdString();
    EXPECT_GT(QFileInfo(pdf).size(), 0);

    GravaIni(QStringLiteral("Impressao"), QStringLiteral("AutoImpressora"), QStringLiteral("0"), ArquivoIni());
    saida.arquivoPdf.clear();
    j->Imprimir();
    EXPECT_EQ(saida.dialogosImpressora, 1);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Erro ao imprimir\nNenhuma impressora está instalada.")});
}

TEST_F(ContaReceberTeste, SettlesThroughThePanelAndRefreshes)
{
    const qint64 id = Receber("ANA", "2011/02/10", false, "2011/01/10");
    ContaReceber* j = Abre();
    Busca(j, "Mostrar todos");
    j->EscolheLinha(0);
    j->EfetuarPagamento();
    EXPECT_FALSE(j->Frame[ContaReceber::Quadros::Pagamento]->isHidden());
    j->Text2[ContaReceber::CaixasPagamento::ValorPago]->clear();
    j->Confirma();
    EXPECT_EQ(Textos().last(), QStringLiteral("Coloque o valor recebido"));

    j->Text2[ContaReceber::CaixasPagamento::ValorPago]->setText("150");
    j->Combo2->setCurrentText("PIX");
    servicos.respostas = {Resposta::Ok, Resposta::Nao}; // the change of 100,00, "imprimir recibo ?"
    j->Confirma();
    EXPECT_EQ(Textos().value(Textos().size() - 2), TextoTroco(Centavos(10000)));
    EXPECT_EQ(Textos().last(), QStringLiteral("imprimir recibo ?"));
    EXPECT_EQ(Valor("ContasReceber", "CodContAut", id, "ValorRecebido").toString(), QStringLiteral("150"));
    EXPECT_EQ(Valor("ContasReceber", "CodContAut", id, "TipoRecebimento").toString(), QStringLiteral("PIX"));
    // "Não" prints nothing; the row is stored all the same: the list is read
    // again (the settled row leaves the open ones) and the panel closes.
    EXPECT_TRUE(j->Frame[ContaReceber::Quadros::Pagamento]->isHidden());
    EXPECT_FALSE(j->Escolhida());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Contas - 0 encontradas"));

    // A date change on another row: the list is searched again.
    const qint64 outra = Receber("BIA", "2011/02/10", false, "2011/01/10");
    Busca(j, "Mostrar todos");
    j->EscolheLinha(0);
    ASSERT_EQ(j->Escolhida()->rowid, outra);
    j->AlterarData();
    j->DtA->setDate(QDate(2011, 6, 1));
    j->Confirma();
    EXPECT_EQ(Valor("ContasReceber", "CodContAut", outra, "DataVencimento").toString(), QStringLiteral("2011/06/01"));
    EXPECT_EQ(Valor("ContasReceber", "CodContAut", outra, "Quitado").toInt(), 0);
    EXPECT_TRUE(j->Frame[ContaReceber::Quadros::Pagamento]->isHidden());
    EXPECT_FALSE(j->Escolhida());
}

TEST_F(ContaReceberTeste, NewAccountFrameAndDeletion)
{
    Insere("Fornecedor", {{"CodFornecedor", 44}, {"NomeEmpresa", "ACME"}});
    ContaReceber* j = Abre();
    j->Modo();
    j->Incluir();
    EXPECT_FALSE(j->Frame[ContaReceber::Quadros::CadastroConta]->isHidden());
    ASSERT_EQ(j->CBCliFor->count(), 1);
    j->Incluir(); // a second load does not repeat the list
    EXPECT_EQ(j->CBCliFor->count(), 1);
    j->CBCliFor->setCurrentIndex(0);
    emit j->CBCliFor->activated(0);
    EXPECT_EQ(j->Txt[ContaReceber::CaixasConta::CodCliFor]->text(), QStringLiteral("44"));
    j->Txt[ContaReceber::CaixasConta::ValorTotal]->setText("100,00");
    j->Txt[ContaReceber::CaixasConta::Parcelas]->setText("1,5");
    j->Salvar();
    EXPECT_EQ(Conta("ContasPagar"), 0);
    EXPECT_FALSE(j->Frame[ContaReceber::Quadros::CadastroConta]->isHidden());
    j->Txt[ContaReceber::CaixasConta::Parcelas]->setText("3");
    j->Salvar();
    EXPECT_EQ(Conta("ContasPagar"), 3);
    // The parts add up to the amount: the cent left over on the first.
    EXPECT_EQ(Conta("ContasPagar", "ValorParcela = '33,33' AND Fornecedor = 'ACME' AND CodFor = '44'"), 2);
    EXPECT_EQ(Conta("ContasPagar", "ValorParcela = '33,34' AND NumeroParcela = '1 de 3' AND Fornecedor = 'ACME'"), 1);
    EXPECT_TRUE(j->Frame[ContaReceber::Quadros::CadastroConta]->isHidden());

    Busca(j, "Mostrar todos");
    j->EscolheLinha(1);
    const qint64 escolhida = j->Escolhida()->rowid;
    servicos.respostas.push_back(Resposta::Nao);
    j->Excluir();
    EXPECT_EQ(Conta("ContasPagar"), 3);
    j->Excluir();
    EXPECT_EQ(Conta("ContasPagar"), 2);
    EXPECT_EQ(Conta("ContasPagar", "Codigo = ?", {escolhida}), 0);
    EXPECT_FALSE(j->Escolhida());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Contas - 2 encontrados"));
}

// The frame's money boxes are read once at the save: a text that is no
// amount is refused at its box (the message names the field and quotes what
// was typed, the focus goes to the box), nothing is written; amounts typed
// in any accepted form are stored in the shop's form, an empty entry as 0.
TEST_F(ContaReceberTeste, NewAccountMoneyBoxThatIsNoAmountIsRefusedAtItsBox)
{
    Insere("Fornecedor", {{"CodFornecedor", 44}, {"NomeEmpresa", "ACME"}});
    ContaReceber* j = Abre();
    j->Modo();
    j->Incluir();
    j->CBCliFor->setCurrentIndex(0);
    emit j->CBCliFor->activated(0);
    j->Txt[ContaReceber::CaixasConta::Parcelas]->setText("2");
    struct Caso {
        const char* total;
        const char* entrada;
        int caixa;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"1,2,3", "", ContaReceber::CaixasConta::ValorTotal,
         "Valor total: digite um valor como 1.234,50.\nDigitado: \"1,2,3\""},
        {"abc", "dez", ContaReceber::CaixasConta::ValorTotal,
         "Valor total: digite um valor como 1.234,50.\nDigitado: \"abc\""},
        {"100,00", "dez", ContaReceber::CaixasConta::Entrada,
         "Valor Entrada: digite um valor como 1.234,50.\nDigitado: \"dez\""},
        {"100,00", "-5", ContaReceber::CaixasConta::Entrada,
         "Valor Entrada: não aceita valor negativo.\nDigitado: \"-5\""},
        {"", "", ContaReceber::CaixasConta::ValorTotal, "Coloque o valor total"},
        {"  ", "", ContaReceber::CaixasConta::ValorTotal, "Coloque o valor total"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        j->Txt[ContaReceber::CaixasConta::ValorTotal]->setText(QString::fromUtf8(c.total));
        j->Txt[ContaReceber::CaixasConta::Entrada]->setText(QString::fromUtf8(c.entrada));
        j->Botao[ContaReceber::Botoes::Salvar]->setFocus();
        const auto antes = servicos.mensagens.size();
        j->Salvar();
        ASSERT_EQ(servicos.mensagens.size(), antes + 1);
        EXPECT_EQ(servicos.mensagens.back().texto, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(j->focusWidget(), j->Txt[c.caixa]);
        EXPECT_FALSE(j->Frame[ContaReceber::Quadros::CadastroConta]->isHidden());
    }
    EXPECT_EQ(Conta("ContasPagar"), 0);

    j->Txt[ContaReceber::CaixasConta::ValorTotal]->setText(" 1500");
    j->Txt[ContaReceber::CaixasConta::Entrada]->setText("");
    j->Salvar();
    EXPECT_EQ(Conta("ContasPagar", "ValorTotal = '1.500,00' AND ValorParcela = '750,00' AND ValorEntrada = '0,00'"), 2);
    j->Incluir();
    j->CBCliFor->setCurrentIndex(0);
    emit j->CBCliFor->activated(0);
    j->Txt[ContaReceber::CaixasConta::ValorTotal]->setText("1.000,5");
    j->Txt[ContaReceber::CaixasConta::Parcelas]->setText("1");
    j->Txt[ContaReceber::CaixasConta::Entrada]->setText("200");
    j->Salvar();
    // The instalments cover the total less the down payment.
    EXPECT_EQ(Conta("ContasPagar", "ValorTotal = '1.000,50' AND ValorParcela = '800,50' AND ValorEntrada = '200,00'"), 1);
    EXPECT_EQ(Conta("ContasPagar"), 3);
}

TEST_F(ContaReceberTeste, ChangesNeedContaAlAndNoPassword)
{
    const qint64 id = Receber("ANA", "2011/02/10", false, "2011/01/10");
    ContaReceber* j = Abre();
    sessao.identificaAoGravar = true; // would have asked for the password
    sessao.identificacao.identificado = false;
    Busca(j, "Mostrar todos");
    using Comando = void (ContaReceber::*)();
    // <botao>: the button whose command <comando> is.
    const auto tenta = [&](int botao, Comando comando) {
        j->EscolheLinha(0);
        if (botao == ContaReceber::Botoes::Confirma)
            j->Text2[ContaReceber::CaixasPagamento::ValorPago]->setText("150");
        if (botao == ContaReceber::Botoes::Salvar) {
            if (j->CBCliFor->findText("BETO") < 0)
                j->CBCliFor->addItem("BETO");
            j->CBCliFor->setCurrentText("BETO");
            j->Txt[ContaReceber::CaixasConta::ValorTotal]->setText("100,00");
            j->Txt[ContaReceber::CaixasConta::Parcelas]->setText("1");
        }
        (j->*comando)();
    };
    struct Caso {
        Comando painel; // none: no panel opened first
        int botao;
        Comando comando;
    };
    const QVariant pagoAntes = Valor("ContasReceber", "CodContAut", id, "ValorRecebido");
    for (const Caso c :
         {Caso{&ContaReceber::EfetuarPagamento, ContaReceber::Botoes::Confirma, &ContaReceber::Confirma},
          Caso{&ContaReceber::AlterarData, ContaReceber::Botoes::Confirma, &ContaReceber::Confirma},
          Caso{nullptr, ContaReceber::Botoes::Excluir, &ContaReceber::Excluir},
          Caso{&ContaReceber::Incluir, ContaReceber::Botoes::Salvar, &ContaReceber::Salvar}}) {
        sessao.Concede(Direito::ContaAl, false);
        servicos.mensagens.clear();
        if (c.painel)
            (j->*c.painel)();
        tenta(c.botao, c.comando);
        EXPECT_TRUE(Carregada<Negado>()) << c.botao;
        EXPECT_TRUE(Textos().isEmpty()) << c.botao;
        Descarrega<Negado>();
        EXPECT_FALSE(Carregada<SenhaPde>()) << c.botao;
    }
    EXPECT_EQ(Conta("ContasReceber"), 1);
    EXPECT_EQ(Valor("ContasReceber", "CodContAut", id, "ValorRecebido"), pagoAntes);
    EXPECT_EQ(Valor("ContasReceber", "CodContAut", id, "DataVencimento").toString(), QStringLiteral("2011/02/10"));

    // With the right, each runs at once.
    sessao.Concede(Direito::ContaAl);
    j->EfetuarPagamento();
    servicos.respostas = {Resposta::Ok, Resposta::Nao}; // the change, "imprimir recibo ?"
    tenta(ContaReceber::Botoes::Confirma, &ContaReceber::Confirma);
    EXPECT_FALSE(Carregada<SenhaPde>());
    EXPECT_EQ(Valor("ContasReceber", "CodContAut", id, "ValorRecebido").toString(), QStringLiteral("150"));
    j->Incluir();
    tenta(ContaReceber::Botoes::Salvar, &ContaReceber::Salvar);
    EXPECT_EQ(Conta("ContasReceber"), 2);
    Busca(j, "Mostrar todos");
    tenta(ContaReceber::Botoes::Excluir, &ContaReceber::Excluir);
    EXPECT_EQ(Conta("ContasReceber"), 1);
    EXPECT_FALSE(Carregada<SenhaPde>());
}

// A payment below the instalment, as the clerk types it: the question names
// the rest; "Não" writes nothing; "Sim" settles the part paid and leaves the
// rest open. A settled instalment is shown settled and never offered for
// payment again; nothing paid is refused.
TEST_F(ContaReceberTeste, PaymentBelowTheInstalmentAsksAndLeavesTheRestOpen)
{
    const qint64 id = Receber("ANA", "2011/02/10", false, "2011/01/10",
                              {{"ValorParcela", "116,43"}, {"ValorTotal", "349,25"}});
    ContaReceber* j = Abre();
    Busca(j, "Mostrar todos");
    j->EscolheLinha(0);
    j->Botao[ContaReceber::Botoes::EfetuarPagamento]->click();
    ASSERT_EQ(j->focusWidget(), j->Text2[ContaReceber::CaixasPagamento::ValorPago]);
    EXPECT_EQ(j->Text2[ContaReceber::CaixasPagamento::ValorPago]->text(), QStringLiteral("116,43"));
    Digita(j->focusWidget(), QStringLiteral("0"));
    j->Botao[ContaReceber::Botoes::Confirma]->click();
    EXPECT_EQ(Textos().last(), TextoSemValor);
    EXPECT_EQ(Conta("ContasReceber", "Quitado = 0"), 1);

    Redigita(j->focusWidget(), QStringLiteral("50"));
    servicos.respostas = {Resposta::Nao}; // the rest
    j->Botao[ContaReceber::Botoes::Confirma]->click();
    EXPECT_EQ(Textos().last(), PerguntaResto(Centavos(6643)));
    EXPECT_EQ(Conta("ContasReceber"), 1);
    EXPECT_EQ(Valor("ContasReceber", "CodContAut", id, "Quitado").toInt(), 0);
    EXPECT_FALSE(j->Frame[ContaReceber::Quadros::Pagamento]->isHidden());

    servicos.respostas = {Resposta::Sim, Resposta::Nao}; // the rest, "imprimir recibo ?"
    j->Botao[ContaReceber::Botoes::Confirma]->click();
    EXPECT_EQ(Valor("ContasReceber", "CodContAut", id, "Quitado").toInt(), -1);
    EXPECT_EQ(Valor("ContasReceber", "CodContAut", id, "ValorRecebido").toString(), QStringLiteral("50"));
    EXPECT_EQ(Valor("ContasReceber", "CodContAut", id, "ValorParcela").toString(), QStringLiteral("50,00"));
    ASSERT_EQ(Conta("ContasReceber", "Quitado = 0 AND ValorParcela = '66,43' AND NumeroParcela = '1 de 3'"), 1);
    // The rest is listed open, for its amount.
    ASSERT_EQ(j->Modelo()->rowCount(), 1);
    j->EscolheLinha(0);
    EXPECT_EQ(j->Text2[ContaReceber::CaixasPagamento::Valor]->text(), QStringLiteral("66,43"));

    // The settled part: its receipt in the detail; "Efetuar pagamento" says
    // it is settled and opens no form.
    const QStringList detalhe = DetalheDoPago(j);
    EXPECT_TRUE(detalhe.contains(QStringLiteral("Valor pago: 50"))) << detalhe.join('|').toStdString();
    j->Botao[ContaReceber::Botoes::EfetuarPagamento]->click();
    EXPECT_EQ(Textos().last(), TextoJaQuitada);
    EXPECT_TRUE(j->Frame[ContaReceber::Quadros::Pagamento]->isHidden());
    EXPECT_EQ(Conta("ContasReceber"), 2);

    // Listed by name, the settled part and the open rest (same name, same
    // due date) are told apart.
    Busca(j, "Busca por nome", "ANA");
    ASSERT_EQ(j->Modelo()->rowCount(), 2);
    QStringList linhas;
    for (int r = 0; r < 2; ++r) {
        QStringList l;
        for (int c : {0, 1, 2})
            l << j->Modelo()->Texto(r, c);
        linhas << l.join(QLatin1Char('|'));
    }
    linhas.sort();
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("ANA|10/02/2011|"), QStringLiteral("ANA|10/02/2011|Quitado")}));
}

// The new-account frame in receivables mode: a customer's code typed fills
// its name; "Fechar" leaves the frame empty, so the next "Incluir" types a
// new account, not onto the one closed.
TEST_F(ContaReceberTeste, NewAccountFrameTakesTheCustomerByCodeAndClosesEmpty)
{
    Insere("Cliente", {{"CodCliente", "7"}, {"NomeCliente", "ANA SILVA"}, {"Excluidos", 0}});
    Insere("Cliente", {{"CodCliente", "8"}, {"NomeCliente", "BIA"}, {"Excluidos", -1}});
    ContaReceber* j = Abre();
    j->Botao[ContaReceber::Botoes::Incluir]->click();
    QLineEdit* codigo = j->Txt[ContaReceber::CaixasConta::CodCliFor];
    Digita(codigo, QStringLiteral("7"));
    emit codigo->editingFinished();
    EXPECT_EQ(j->CBCliFor->currentText(), QStringLiteral("ANA SILVA"));
    // A deleted customer's code, or none, leaves the name as it is.
    Redigita(codigo, QStringLiteral("8"));
    emit codigo->editingFinished();
    Redigita(codigo, QStringLiteral("99"));
    emit codigo->editingFinished();
    EXPECT_EQ(j->CBCliFor->currentText(), QStringLiteral("ANA SILVA"));
    Redigita(codigo, QStringLiteral("7"));
    Digita(j->Txt[ContaReceber::CaixasConta::Referente], QStringLiteral("Conserto"));
    Digita(j->Txt[ContaReceber::CaixasConta::Documento], QStringLiteral("50"));
    j->Botao[ContaReceber::Botoes::Fechar]->click();
    EXPECT_TRUE(j->Frame[ContaReceber::Quadros::CadastroConta]->isHidden());

    j->Botao[ContaReceber::Botoes::Incluir]->click();
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(j->Txt[i]->text(), i == ContaReceber::CaixasConta::Dias ? QStringLiteral("28") : QString()) << i;
    EXPECT_EQ(j->CBCliFor->currentText(), QString());
    Digita(codigo, QStringLiteral("7"));
    emit codigo->editingFinished();
    Digita(j->Txt[ContaReceber::CaixasConta::Referente], QStringLiteral("Conserto"));
    Digita(j->Txt[ContaReceber::CaixasConta::Documento], QStringLiteral("10"));
    Digita(j->Txt[ContaReceber::CaixasConta::ValorTotal], QStringLiteral("100"));
    Digita(j->Txt[ContaReceber::CaixasConta::Parcelas], QStringLiteral("1"));
    j->Botao[ContaReceber::Botoes::Salvar]->click();
    EXPECT_EQ(Conta("ContasReceber", "CodCliente = '7' AND NomeCliente = 'ANA SILVA' AND CodVenda = '10' "
                                     "AND TipoVenda = 'Conserto'"),
              1);
    EXPECT_EQ(Conta("ContasReceber"), 1);
}

// A receivable in three instalments due the same day, the first settled:
// "Excluir" on the second takes that one only; a settled one is refused
// before the question.
TEST_F(ContaReceberTeste, DeletionTakesThePickedInstalmentNeverASettledOne)
{
    ContaReceber* j = Abre();
    j->Botao[ContaReceber::Botoes::Incluir]->click();
    Digita(j->CBCliFor->lineEdit(), QStringLiteral("ANA"));
    Redigita(j->Txt[ContaReceber::CaixasConta::Dias], QStringLiteral("0"));
    Redigita(j->Txt[ContaReceber::CaixasConta::ValorTotal], QStringLiteral("300"));
    Redigita(j->Txt[ContaReceber::CaixasConta::Parcelas], QStringLiteral("3"));
    j->Botao[ContaReceber::Botoes::Salvar]->click();
    ASSERT_EQ(Conta("ContasReceber", "ValorParcela = '100,00' AND DataVencimento = '2026/12/14'"), 3);
    const qint64 primeira = banco.Valor("SELECT CodContAut FROM ContasReceber WHERE NumeroParcela = '1 de 3'").toLongLong();
    const qint64 segunda = banco.Valor("SELECT CodContAut FROM ContasReceber WHERE NumeroParcela = '2 de 3'").toLongLong();
    const auto escolhe = [&](qint64 rowid) {
        for (int i = 0; i < j->Modelo()->rowCount(); ++i)
            if (j->Modelo()->Rowid(i) == rowid)
                j->EscolheLinha(i);
        ASSERT_TRUE(j->Escolhida());
        ASSERT_EQ(j->Escolhida()->rowid, rowid);
    };
    Busca(j, "Mostrar todos");
    j->Modelo()->LeTudo();
    escolhe(primeira);
    j->Botao[ContaReceber::Botoes::EfetuarPagamento]->click();
    Redigita(j->focusWidget(), QStringLiteral("100"));
    servicos.respostas = {Resposta::Nao}; // "imprimir recibo ?"
    j->Botao[ContaReceber::Botoes::Confirma]->click();
    ASSERT_EQ(Valor("ContasReceber", "CodContAut", primeira, "Quitado").toInt(), -1);

    Busca(j, "Mostrar todos");
    j->Modelo()->LeTudo();
    escolhe(segunda);
    servicos.respostas = {Resposta::Sim};
    j->Botao[ContaReceber::Botoes::Excluir]->click();
    EXPECT_EQ(Conta("ContasReceber"), 2);
    EXPECT_EQ(Conta("ContasReceber", "CodContAut = ?", {segunda}), 0);
    EXPECT_EQ(Valor("ContasReceber", "CodContAut", primeira, "ValorRecebido").toString(), QStringLiteral("100"));

    Busca(j, "Pagamento efetuados");
    j->Modelo()->LeTudo();
    escolhe(primeira);
    servicos.mensagens.clear();
    j->Botao[ContaReceber::Botoes::Excluir]->click();
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Esta parcela já está quitada, não pode ser excluída.")});
    EXPECT_EQ(Conta("ContasReceber"), 2);
}

// Another desk reaches the instalment this window shows open first: it pays
// part of it, or all of it, or deletes it. This desk's payment and deletion
// say what happened there, once, in plain words (no error number, no
// support title), the deletion before its question, and the list shows the
// rows as they are now.
TEST_F(ContaReceberTeste, InstalmentChangedAtAnotherDeskIsToldAsItIs)
{
    const auto outraMesa = [this](const std::function<void(Banco&)>& faz) {
        Banco outra;
        ASSERT_TRUE(outra.Abre(pasta.Caminho())) << outra.Erro().toStdString();
        faz(outra);
    };
    const auto paga = [](const char* valor) {
        return PagamentoConta{DinheiroGravado::DoTexto(QString::fromLatin1(valor)), QStringLiteral("PIX"),
                              QDate(2011, 2, 12), QString()};
    };
    Receber("ANA", "2011/02/10", false, "2011/01/10", {{"ValorParcela", "116,43"}, {"ValorTotal", "349,25"}});
    ContaReceber* j = Abre();

    // Paid in part there: what was paid and what is left, and the rest is
    // listed.
    Busca(j, "Mostrar todos");
    j->EscolheLinha(0);
    const ContaEscolhida vista = *j->Escolhida();
    outraMesa([&](Banco& b) { QuitaConta(b, vista, paga("50")); });
    j->Botao[ContaReceber::Botoes::EfetuarPagamento]->click();
    size_t antes = servicos.mensagens.size();
    j->Botao[ContaReceber::Botoes::Confirma]->click();
    ASSERT_EQ(servicos.mensagens.size(), antes + 1) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Textos().last(), TextoPagaEmParte(Centavos(5000), Centavos(6643)));
    EXPECT_EQ(servicos.mensagens.back().titulo, QString());
    EXPECT_EQ(Conta("ContasReceber", "Quitado = 0 AND ValorParcela = '66,43'"), 1);
    EXPECT_TRUE(j->Frame[ContaReceber::Quadros::Pagamento]->isHidden());
    ASSERT_EQ(j->Modelo()->rowCount(), 1);
    j->EscolheLinha(0);
    EXPECT_EQ(j->Text2[ContaReceber::CaixasPagamento::Valor]->text(), QStringLiteral("66,43"));

    // Paid whole there: the deletion refuses at once, no question first.
    const ContaEscolhida resto = *j->Escolhida();
    outraMesa([&](Banco& b) { QuitaConta(b, resto, paga("66,43")); });
    antes = servicos.mensagens.size();
    servicos.respostas = {Resposta::Sim};
    j->Botao[ContaReceber::Botoes::Excluir]->click();
    ASSERT_EQ(servicos.mensagens.size(), antes + 1) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Textos().last(), TextoQuitadaNaoExclui);
    EXPECT_EQ(Conta("ContasReceber"), 2);
    servicos.respostas.clear();

    // Deleted there: said once, with no error number under a title for
    // the support.
    const qint64 outro = Receber("BIA", "2011/02/10", false, "2011/01/10");
    Busca(j, "Mostrar todos");
    j->Modelo()->LeTudo();
    for (int i = 0; i < j->Modelo()->rowCount(); ++i)
        if (j->Modelo()->Rowid(i) == outro)
            j->EscolheLinha(i);
    ASSERT_TRUE(j->Escolhida());
    ASSERT_EQ(j->Escolhida()->rowid, outro);
    const ContaEscolhida excluida = *j->Escolhida();
    outraMesa([&](Banco& b) { ASSERT_EQ(ExcluiConta(b, excluida), 1); });
    j->Botao[ContaReceber::Botoes::EfetuarPagamento]->click();
    antes = servicos.mensagens.size();
    j->Botao[ContaReceber::Botoes::Confirma]->click();
    ASSERT_EQ(servicos.mensagens.size(), antes + 1) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Textos().last(), TextoContaExcluida);
    EXPECT_FALSE(Textos().last().contains(QStringLiteral("Erro nº")));
    EXPECT_EQ(servicos.mensagens.back().titulo, QString());
    EXPECT_EQ(Conta("ContasReceber", "CodContAut = ?", {outro}), 0);
}

// A payment above the instalment: the change is told before the receipt's
// question, stored, shown in the settled row's detail and printed.
TEST_F(ContaReceberTeste, ChangeIsToldStoredAndShown)
{
    const qint64 id = Receber("ANA", "2011/02/10", false, "2011/01/10", {{"ValorParcela", "116,43"}});
    ContaReceber* j = Abre();
    Busca(j, "Mostrar todos");
    j->EscolheLinha(0);
    j->Botao[ContaReceber::Botoes::EfetuarPagamento]->click();
    Redigita(j->focusWidget(), QStringLiteral("150"));
    servicos.respostas = {Resposta::Ok, Resposta::Nao}; // the change, "imprimir recibo ?"
    j->Botao[ContaReceber::Botoes::Confirma]->click();
    const QStringList textos = Textos();
    ASSERT_GE(textos.size(), 2);
    EXPECT_EQ(textos[textos.size() - 2], TextoTroco(Centavos(3357)));
    EXPECT_EQ(textos.last(), QStringLiteral("imprimir recibo ?"));
    EXPECT_EQ(Valor("ContasReceber", "CodContAut", id, "ValorTroco").toString(), QStringLiteral("33,57"));
    const QStringList detalhe = DetalheDoPago(j);
    EXPECT_TRUE(detalhe.contains(QStringLiteral("Troco: 33,57"))) << detalhe.join('|').toStdString();
}

// The server stops in the middle of a payment in part: the paid row
// already changed, the rest's new row on its way (held on the server by a
// trigger until the stop). One box says the connection was lost and that
// nothing was saved; read back with the server there again, the
// instalment is as it was and no rest's row exists; the same window then
// pays it.
TEST_F(ContaReceberTeste, ServerStoppedInTheMiddleOfAPaymentWritesNothingOfIt)
{
    if (baseServidor.isEmpty())
        GTEST_SKIP() << "the server's session ended under a save; the file's share gone is Reconexao's";
    const qint64 id = Receber("ANA", "2011/02/10", false, "2011/01/10", {{"ValorParcela", "116,43"}});
    banco.ExecutaProprio(QStringLiteral("CREATE FUNCTION insere_devagar() RETURNS trigger LANGUAGE plpgsql AS "
                                        "$$ BEGIN PERFORM pg_sleep(120); RETURN NEW; END $$"));
    banco.ExecutaProprio(QStringLiteral("CREATE TRIGGER devagar BEFORE INSERT ON ContasReceber FOR EACH ROW "
                                        "EXECUTE FUNCTION insere_devagar()"));
    Banco admin;
    ASSERT_TRUE(admin.AbreServidor(schema::ServicoDeTeste())) << admin.Erro().toStdString();
    const auto aceita = [&](bool sim) {
        admin.ExecutaForaDeTransacao(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS %2")
                                 .arg(baseServidor, sim ? QStringLiteral("true") : QStringLiteral("false")));
    };
    const auto volta = qScopeGuard([&] { aceita(true); });

    ContaReceber* j = Abre();
    Busca(j, "Mostrar todos");
    j->EscolheLinha(0);
    j->Botao[ContaReceber::Botoes::EfetuarPagamento]->click();
    Redigita(j->focusWidget(), QStringLiteral("50"));
    // The server stops once the rest's row is being written: no new
    // session is let in, every one it had is ended.
    std::thread servidor([base = baseServidor] { schema::ParaQuandoGravacaoDorme(base); });
    servicos.respostas = {Resposta::Sim}; // the rest
    size_t antes = servicos.mensagens.size();
    j->Botao[ContaReceber::Botoes::Confirma]->click();
    servidor.join();
    const QStringList textos = Textos().mid(qsizetype(antes));
    ASSERT_EQ(textos.size(), 2) << textos.join(" | ").toStdString();
    EXPECT_EQ(textos[0], PerguntaResto(Centavos(6643)));
    EXPECT_EQ(textos[1], TextoErro(14, TextoGravacaoPerdida()));
    EXPECT_EQ(servicos.mensagens.back().titulo, QStringLiteral("Conexão com o servidor de banco de dados perdida"));
    EXPECT_FALSE(j->Frame[ContaReceber::Quadros::Pagamento]->isHidden());
    EXPECT_EQ(j->Text2[ContaReceber::CaixasPagamento::ValorPago]->text(), QStringLiteral("50"));

    // The server back: nothing of the payment was written (read on a
    // session of after the stop: the test's own, ended with the others,
    // may learn it only at its next statement).
    aceita(true);
    {
        Banco depois;
        ASSERT_TRUE(depois.Abre(pasta.Caminho())) << depois.Erro().toStdString();
        depois.ExecutaProprio(QStringLiteral("DROP TRIGGER devagar ON ContasReceber"));
        EXPECT_EQ(depois.Inteiro(QStringLiteral("SELECT count(*) FROM ContasReceber")), 1);
        EXPECT_EQ(depois.Inteiro(QStringLiteral("SELECT Quitado FROM ContasReceber WHERE CodContAut = ?"), {id}), 0);
        EXPECT_EQ(depois.Valor(QStringLiteral("SELECT ValorParcela FROM ContasReceber WHERE CodContAut = ?"), {id})
                      .toString(),
                  QStringLiteral("116,43"));
    }
    // The test's own connection learns it so.
    try {
        banco.Inteiro(QStringLiteral("SELECT 1"));
    } catch (const ErroBanco&) {
    }

    // The same window pays it.
    servicos.respostas = {Resposta::Sim, Resposta::Nao}; // the rest, "imprimir recibo ?"
    antes = servicos.mensagens.size();
    j->Botao[ContaReceber::Botoes::Confirma]->click();
    EXPECT_EQ(Textos().mid(qsizetype(antes)), (QStringList{PerguntaResto(Centavos(6643)), QStringLiteral("imprimir recibo ?")}));
    EXPECT_EQ(Valor("ContasReceber", "CodContAut", id, "Quitado").toInt(), -1);
    EXPECT_EQ(Valor("ContasReceber", "CodContAut", id, "ValorParcela").toString(), QStringLiteral("50,00"));
    EXPECT_EQ(Conta("ContasReceber", "Quitado = 0 AND ValorParcela = '66,43'"), 1);
}

// "Valor Entrada" typed in the new-account frame, receivables and payables:
// the instalments cover the total less it, each row stores it; a down
// payment of the whole is refused at its box.
TEST_F(ContaReceberTeste, DownPaymentTypedIsStoredAndLeftOutOfTheInstalments)
{
    ContaReceber* j = Abre();
    for (const bool receber : {true, false}) {
        SCOPED_TRACE(receber ? "receber" : "pagar");
        if (!receber)
            j->Botao[ContaReceber::Botoes::Modo]->click();
        j->Botao[ContaReceber::Botoes::Incluir]->click();
        j->CBCliFor->setCurrentText(QString());
        Digita(j->CBCliFor->lineEdit(), QStringLiteral("ANA"));
        Redigita(j->Txt[ContaReceber::CaixasConta::ValorTotal], QStringLiteral("1000"));
        Redigita(j->Txt[ContaReceber::CaixasConta::Parcelas], QStringLiteral("4"));
        Redigita(j->Txt[ContaReceber::CaixasConta::Entrada], QStringLiteral("1000"));
        servicos.mensagens.clear();
        j->Botao[ContaReceber::Botoes::Salvar]->click();
        EXPECT_EQ(Textos(), QStringList{TextoEntradaMaior});
        EXPECT_EQ(j->focusWidget(), j->Txt[ContaReceber::CaixasConta::Entrada]);
        Redigita(j->focusWidget(), QStringLiteral("200"));
        j->Botao[ContaReceber::Botoes::Salvar]->click();
        const QString t = receber ? "ContasReceber" : "ContasPagar";
        EXPECT_EQ(Conta(t), 4);
        EXPECT_EQ(Conta(t, "ValorTotal = '1.000,00' AND ValorEntrada = '200,00' AND ValorParcela = '200,00'"), 4);
    }
}

// The receipt printed after a settlement shows the row and the payment
// just recorded.
class ReciboContaTeste : public ContaReceberTeste {
protected:
    ServicosSaidaTeste saida;
    void SetUp() override
    {
        PreparaBanco(ModeloBancoNovo());
        DefinePastaPrograma(pasta.Caminho());
    }
};

TEST_F(ReciboContaTeste, SettlementPrintsItsReceipt)
{
    Receber("ANA", "2011/02/10", false, "2011/01/10");
    ContaReceber* j = Abre();
    Busca(j, "Mostrar todos");
    j->EscolheLinha(0);
    j->EfetuarPagamento();
    j->Text2[ContaReceber::CaixasPagamento::ValorPago]->setText("150");
    j->Combo2->setCurrentText("PIX");
    j->DtR->setDate(QDate(2011, 2, 15));
    servicos.respostas.push_back(Resposta::Sim);
    j->Confirma();
    ASSERT_TRUE(saida.UltimoDocumento());
    const QStringList linhas = saida.UltimoDocumento()->Textos();
    for (const char* esperada : {"Cli/Tit: ANA", "Data vencimento: 10/02/2011", "Tipo recebimento: Pagar depois",
                                 "Data pagamento: 15/02/2011", "Tipo recebimento: PIX", "Valor pago: 150",
                                 "Troco: 100,00"})
        EXPECT_TRUE(linhas.contains(QString::fromUtf8(esperada))) << esperada;
    EXPECT_FALSE(j->Escolhida());
    // Without a pick, "Im&primir" refuses.
    j->Imprimir();
    EXPECT_EQ(Textos().last(), QStringLiteral("Selecione um registro"));
}

} // namespace

} // namespace accounts
