// The customer register: the skeleton's states by caption, save and delete
// with rights and re-identification, the close question, masks that never
// change stored data, the CPF/CNPJ box, the hand-overs and the history.

#include "BancoCadastros.h"

#include "janelas/Mensagens.h"
#include "registers/Cliente.h"
#include "registers/ConfereCpfCnpj.h"
#include "shell/Acoes.h"
#include "shell/Avisos.h"
#include "shell/Identificacao.h"
#include "shell/Funcoes.h"
#include "shell/SenhaPde.h"
#include "platform/testes/AreaTeste.h"
#include "platform/testes/TelaInteira.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QTest>
#include "registers/EspacoNomes.h"

namespace registers {

namespace {

// Fixture for the window tests. The base supplies the session, the database and the collected
// messages; each test drives the window through its own methods or through keys and clicks, then
// reads the row back with Valor or Conta, so what is displayed and what is stored are checked
// apart. A question for which no answer is queued in servicos.respostas is taken as Yes.
struct ClienteTeste : BancoCadastros {
    using Caixas = Cliente::Caixas;
    using Botoes = Cliente::Botoes;

    void SetUp() override
    {
        // The base set-up comes first because the session the grants are made on belongs to it.
        // Tests about refusals withdraw ClienteAl again afterwards.
        BancoCadastros::SetUp();
        sessao.Concede(Direito::ClienteAl);
        sessao.Concede(Direito::ClienteLe);
    }

    // Gets the register for the fixture's session and shows it. The pointer is good only until the
    // window is closed and removed, so a test that closes it must call this again before going on.
    Cliente* Abre()
    {
        Cliente* c = Janela<Cliente>(sessao);
        Janelas::Mostra(c);
        return c;
    }

    // Reads through the register's own helper because the boxes are not all of one widget type:
    // the CPF/CNPJ one is a QLineEdit, while the remarks box takes line breaks.
    static QString T(const Cliente* c, int i) { return JanelaCadastro::Texto(c->Text1[i]); }
    // Joins the captions of the two double-purpose buttons so one comparison tells the state:
    // "&Incluir|&Excluir" at rest, "&Cancelar|&Salvar" during an entry or a change.
    static QString Legendas(const Cliente* c)
    {
        return c->Botao[Botoes::IncluiCancela]->text() + QLatin1Char('|') + c->Botao[Botoes::ExcluiSalva]->text();
    }
    // The argument is not used: the answer is whether a Cliente window is still loaded at all.
    // Apaga has to run before the question, as it does after the other closings in these tests.
    // When this returns true the caller's pointer must no longer be followed.
    bool Fechou(Cliente*)
    {
        Apaga();
        return !Carregada<Cliente>();
    }
};

// Walks from the Empty state through New to Showing, and checks what a first save writes beyond
// the typed boxes: code, date, user and the two flags.
TEST_F(ClienteTeste, TabelaVaziaEPrimeiroCliente)
{
    Cliente* c = Abre();
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Cadastro de cliente    0   registros"));
    EXPECT_EQ(Legendas(c), QStringLiteral("&Incluir|&Excluir"));
    EXPECT_FALSE(c->Botao[Botoes::ExcluiSalva]->isEnabled());
    EXPECT_FALSE(c->Botao[Botoes::NovaOs]->isEnabled());
    EXPECT_FALSE(c->Botao[Botoes::OsVisita]->isEnabled());
    EXPECT_FALSE(c->Text1[Caixas::Nome]->isEnabled());
    // "UF" is what the state list displays when no state is chosen. It must never reach the table,
    // which is why Estado is compared with an empty text after the save.
    EXPECT_EQ(c->Combo1->currentText(), QStringLiteral("UF"));

    c->Incluir();
    EXPECT_EQ(Legendas(c), QStringLiteral("&Cancelar|&Salvar"));
    EXPECT_EQ(c->Botao[Botoes::IncluiCancela]->toolTip(), QStringLiteral("Cancela a inclusão ou alteração do registro"));
    EXPECT_EQ(c->Botao[Botoes::ExcluiSalva]->toolTip(), QStringLiteral("Salva o cadastro"));
    EXPECT_TRUE(c->Botao[Botoes::ExcluiSalva]->isEnabled());
    EXPECT_TRUE(c->Incluindo());
    EXPECT_TRUE(c->Text1[Caixas::Nome]->isEnabled());
    // The apostrophe is deliberate: in a statement built by pasting the name between quotes it
    // would end the text early. The accents check the round trip through the database as well.
    Redigita(c->Text1[Caixas::Nome], QStringLiteral("José D'Ávila"));
    Redigita(c->Text1[Caixas::Cep], QStringLiteral("01310-100"));
    c->Salvar();

    EXPECT_EQ(Conta("Cliente"), 1);
    EXPECT_EQ(Valor("Cliente", "CodCliente", "1", "NomeCliente").toString(), QStringLiteral("José D'Ávila"));
    // The hyphen typed in 01310-100 is dropped on the way to the table, leaving the eight digits
    // 01310100.
    EXPECT_EQ(Valor("Cliente", "CodCliente", "1", "Cep").toString(), QStringLiteral("01310100"));
    // A new customer has no state until one is chosen (or the CEP, left, gives it).
    EXPECT_EQ(Valor("Cliente", "CodCliente", "1", "Estado").toString(), QString());
    // The date is stored year first, 2026/12/14, and displayed day first in the label, 14/12/2026.
    // The day is supplied by the fixture, not by this test.
    EXPECT_EQ(Valor("Cliente", "CodCliente", "1", "DataCadastro").toString(), QStringLiteral("2026/12/14"));
    EXPECT_EQ(Valor("Cliente", "CodCliente", "1", "Alterado").toString(), QStringLiteral("MARIA"));
    // Flags are kept as 0 for no and -1 for yes, in Excluidos as in BloqCliente.
    EXPECT_EQ(Valor("Cliente", "CodCliente", "1", "Excluidos").toInt(), 0);
    EXPECT_EQ(Valor("Cliente", "CodCliente", "1", "BloqCliente").toInt(), 0);
    EXPECT_TRUE(Carregada<Gravado>());
    // Showing the saved customer, with the history in the caption.
    EXPECT_EQ(c->Label2[Cliente::Informacoes::Codigo]->text(), QStringLiteral("1"));
    EXPECT_EQ(c->Label2[Cliente::Informacoes::DataCadastro]->text(), QStringLiteral("14/12/2026"));
    // The part after the dashes describes the record on display, so it appears now that one is
    // shown. At opening, with no record, the caption stopped at "registros".
    EXPECT_EQ(c->windowTitle(),
              QStringLiteral("Cadastro de cliente    1   registros  --  Histórico Cliente 0   -  Alterado por: MARIA"));
    EXPECT_EQ(Legendas(c), QStringLiteral("&Incluir|&Excluir"));
    EXPECT_TRUE(c->Botao[Botoes::NovaOs]->isEnabled());
    // Saving ends the New state, so the next press of the first button starts another record
    // instead of cancelling this one.
    EXPECT_FALSE(c->Incluindo());
    // A blank new customer: the caption counts no history of the one before.
    c->Incluir();
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Cadastro de cliente    1   registros"));
}

// Follows the two buttons through Showing, Changed and New, with a cancel out of each of the last
// two. The stored row is changed only by the final save.
TEST_F(ClienteTeste, EstadosPelasLegendas)
{
    InsereCliente(QStringLiteral("1"), QStringLiteral("ANA"), {{QStringLiteral("Cidade"), QStringLiteral("SANTOS")}});
    InsereCliente(QStringLiteral("2"), QStringLiteral("BRUNO"));
    Cliente* c = Abre();
    EXPECT_EQ(T(c, Caixas::Nome), QStringLiteral("ANA"));
    EXPECT_TRUE(c->Text1[Caixas::Nome]->isEnabled());

    // Showing -> Changed by an edit; only the captions change.
    Redigita(c->Text1[Caixas::Cidade], QStringLiteral("GUARUJÁ"));
    EXPECT_EQ(Legendas(c), QStringLiteral("&Cancelar|&Salvar"));
    EXPECT_TRUE(c->Alterado());
    // The tool tip separates the two ways into "&Cancelar": it keeps the resting text after an
    // edit, whereas Incluir replaces it with the one about cancelling.
    EXPECT_EQ(c->Botao[Botoes::IncluiCancela]->toolTip(), QStringLiteral("Inclui novo cadastro"));

    // "&Cancelar": the stored record again, flags cleared.
    c->Cancelar();
    // SANTOS comes from the stored row, so the cancel undoes the typing instead of just clearing
    // the flag.
    EXPECT_EQ(T(c, Caixas::Cidade), QStringLiteral("SANTOS"));
    EXPECT_EQ(Legendas(c), QStringLiteral("&Incluir|&Excluir"));
    EXPECT_FALSE(c->Alterado());

    // New, then cancelled: back to the current row.
    c->Incluir();
    EXPECT_TRUE(T(c, Caixas::Nome).isEmpty());
    // The code label stays blank during an entry, because a new customer gets a code only when
    // saved.
    EXPECT_TRUE(c->Label2[Cliente::Informacoes::Codigo]->text().isEmpty());
    c->Cancelar();
    EXPECT_EQ(T(c, Caixas::Nome), QStringLiteral("ANA"));

    // A click on the blocked box marks the record changed too.
    QTest::mouseClick(c->ChekCliente, Qt::LeftButton);
    EXPECT_EQ(Legendas(c), QStringLiteral("&Cancelar|&Salvar"));
    c->Salvar();
    // The tick is stored as -1, not 1. A query that looks for 1 would miss blocked customers.
    EXPECT_EQ(Valor("Cliente", "CodCliente", "1", "BloqCliente").toInt(), -1);
}

// Takes one save through two gates: the right to alter, then the renewed identification. A refusal
// at the first discards the edits, while a wait at the second keeps them on display for the retry.
TEST_F(ClienteTeste, SalvarExigeDireitoEReidentificacao)
{
    InsereCliente(QStringLiteral("1"), QStringLiteral("ANA"));
    Cliente* c = Abre();

    // The right is withdrawn while the window is already open, so this passes only if the save
    // itself asks for it, not just the opening.
    sessao.Concede(Direito::ClienteAl, false);
    Redigita(c->Text1[Caixas::Nome], QStringLiteral("ANA MARIA"));
    c->Salvar();
    EXPECT_TRUE(Carregada<Negado>());
    EXPECT_EQ(Valor("Cliente", "CodCliente", "1", "NomeCliente").toString(), QStringLiteral("ANA"));
    EXPECT_EQ(T(c, Caixas::Nome), QStringLiteral("ANA")); // the edits are dropped
    EXPECT_EQ(Legendas(c), QStringLiteral("&Incluir|&Excluir"));

    // A refused delete leaves the window as it was.
    c->Excluir();
    EXPECT_EQ(Conta("Cliente"), 1);
    // A soft delete would leave the row count at 1 too. The name still in its box is what shows
    // that the delete was refused.
    EXPECT_EQ(T(c, Caixas::Nome), QStringLiteral("ANA"));

    // UsuarioSe -1: the re-identification window first, nothing written.
    sessao.Concede(Direito::ClienteAl);
    sessao.identificaAoGravar = true;
    Redigita(c->Text1[Caixas::Nome], QStringLiteral("ANA MARIA"));
    c->Salvar();
    EXPECT_TRUE(Carregada<SenhaPde>());
    // The context word is the link back: the identification window knows nothing of this one
    // beyond "Cliente", and the resumption is looked up under the same word.
    EXPECT_EQ(sessao.identificacao.contexto, QStringLiteral("Cliente"));
    EXPECT_EQ(Valor("Cliente", "CodCliente", "1", "NomeCliente").toString(), QStringLiteral("ANA"));
    // The record must still count as changed here. Otherwise the second press of button 1 would
    // find "&Excluir" on it and delete the customer in place of saving.
    EXPECT_EQ(Legendas(c), QStringLiteral("&Cancelar|&Salvar"));
    // Accepted: the window presses button 1 again through the context word.
    sessao.identificacao.identificado = true;
    // Retomada gives back a callable that is run at once. The identified flag is set before it, so
    // this second pass writes instead of asking again.
    Retomada(QStringLiteral("Cliente"))();
    EXPECT_EQ(Valor("Cliente", "CodCliente", "1", "NomeCliente").toString(), QStringLiteral("ANA MARIA"));

    // A resumption after the window closed does nothing (it never deletes).
    Descarrega<Cliente>();
    Apaga();
    // The resumption has to look for the window when it runs. The one it was meant for is gone by
    // now, so a kept pointer would be followed into freed memory.
    Retomada(QStringLiteral("Cliente"))();
    EXPECT_FALSE(Carregada<Cliente>());
    EXPECT_EQ(Conta("Cliente"), 1);
}

TEST_F(ClienteTeste, NomeVazioRecusado)
{
    Cliente* c = Abre();
    c->Incluir();
    Redigita(c->Text1[Caixas::Cidade], QStringLiteral("SANTOS"));
    c->Salvar();
    // Exactly one message. The ASSERT stops the test before an empty list is indexed below.
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].texto, QStringLiteral("Coloque o nome do cliente"));
    EXPECT_EQ(servicos.mensagens[0].icone, Icone::Critico);
    EXPECT_EQ(servicos.mensagens[0].botoes, platform::Botoes::Ok);
    EXPECT_EQ(Conta("Cliente"), 0);
    // A refusal for a missing name keeps the entry open with the city typed, unlike a refusal for
    // a missing right, which puts the stored record back.
    EXPECT_TRUE(c->Incluindo());
    EXPECT_EQ(T(c, Caixas::Cidade), QStringLiteral("SANTOS"));
}

// Codes are compared here as text but must grow as numbers. As text "9" sorts after "10", so a
// highest code taken by text order would stay at 9 and hand out 10 twice.
TEST_F(ClienteTeste, NovoCodigoDepoisDoNoveEhDez)
{
    for (int i = 1; i <= 9; ++i)
        InsereCliente(QString::number(i), QStringLiteral("C%1").arg(i));
    Cliente* c = Abre();
    EXPECT_EQ(c->Label2[Cliente::Informacoes::Codigo]->text(), QStringLiteral("1"));
    // Two saves are needed. The first gets 10 even from a text comparison, since 9 is then the
    // highest either way; only the second, which must get 11, tells the orders apart.
    for (const char* nome : {"DEZ", "ONZE"}) {
        c->Incluir();
        Redigita(c->Text1[Caixas::Nome], QString::fromLatin1(nome));
        c->Salvar();
    }
    EXPECT_EQ(Valor("Cliente", "NomeCliente", "DEZ", "CodCliente").toString(), QStringLiteral("10"));
    EXPECT_EQ(Valor("Cliente", "NomeCliente", "ONZE", "CodCliente").toString(), QStringLiteral("11"));
    // After a save the window is on the new customer, no longer on code 1 with which it opened.
    EXPECT_EQ(c->Label2[Cliente::Informacoes::Codigo]->text(), QStringLiteral("11"));
    EXPECT_TRUE(c->windowTitle().startsWith(QStringLiteral("Cadastro de cliente    11   registros")));

    // The highest code soft-deleted: the next customer gets 12.
    banco.Altera(QStringLiteral("UPDATE Cliente SET Excluidos = -1 WHERE CodCliente = '11'"));
    c->Incluir();
    Redigita(c->Text1[Caixas::Nome], QStringLiteral("DOZE"));
    c->Salvar();
    // The deleted row keeps code 11 in the table, so the next number has to count deleted rows
    // too. Leaving them out would give 11 to a second customer.
    EXPECT_EQ(Valor("Cliente", "NomeCliente", "DOZE", "CodCliente").toString(), QStringLiteral("12"));
}

// The same button deletes in two ways. Without the Permanente right the row is only marked; with
// it the row is removed and a neighbour is shown. The steps build on each other: ANA is marked,
// BRUNO removed, then CARLA removed.
TEST_F(ClienteTeste, ExclusaoLogicaEFisica)
{
    InsereCliente(QStringLiteral("1"), QStringLiteral("ANA"));
    InsereCliente(QStringLiteral("2"), QStringLiteral("BRUNO"));
    InsereCliente(QStringLiteral("3"), QStringLiteral("CARLA"));
    Cliente* c = Abre();
    // Kept to compare after the soft delete, which leaves the caption as it was, with its count of
    // 3.
    const QString legenda = c->windowTitle();

    // Soft: the row is marked with who deleted it; the Deleted state.
    c->Excluir();
    EXPECT_EQ(servicos.mensagens.back().texto, QStringLiteral("Registro será excluído,deseja excluir ?"));
    EXPECT_EQ(servicos.mensagens.back().icone, Icone::Informacao);
    EXPECT_EQ(servicos.mensagens.back().botoes, platform::Botoes::SimNao);
    // The row is still there and only its flag has changed, so the name can be read back further
    // down.
    EXPECT_EQ(Valor("Cliente", "CodCliente", "1", "Excluidos").toInt(), -1);
    // Alterado holds the session's user for a deletion as it does for a save.
    EXPECT_EQ(Valor("Cliente", "CodCliente", "1", "Alterado").toString(), QStringLiteral("MARIA"));
    EXPECT_TRUE(Carregada<Excluido>());
    EXPECT_TRUE(T(c, Caixas::Nome).isEmpty());
    EXPECT_FALSE(c->Text1[Caixas::Nome]->isEnabled());
    EXPECT_FALSE(c->Botao[Botoes::ExcluiSalva]->isEnabled());
    EXPECT_FALSE(c->Botao[Botoes::NovaOs]->isEnabled());
    EXPECT_FALSE(c->Botao[Botoes::OsVisita]->isEnabled());
    EXPECT_EQ(c->Botao[Botoes::IncluiCancela]->text(), QStringLiteral("&Incluir"));
    EXPECT_EQ(c->windowTitle(), legenda);
    // With no record on display, the button handlers have nothing to act on, even when they are
    // called directly as in the next step and not through the disabled button.
    EXPECT_FALSE(c->RegistroMostrado());
    // Nothing can be written into the deleted row: button 1 finds no record.
    c->Excluir();
    EXPECT_EQ(Valor("Cliente", "CodCliente", "1", "NomeCliente").toString(), QStringLiteral("ANA"));
    // "&Incluir" then "&Cancelar" shows the next customer, not the deleted one.
    c->Incluir();
    EXPECT_TRUE(c->Botao[Botoes::ExcluiSalva]->isEnabled());
    c->Cancelar();
    // The marked row has left the list, so cancelling lands on BRUNO, now the first live customer.
    EXPECT_EQ(T(c, Caixas::Nome), QStringLiteral("BRUNO"));

    // Answering No deletes nothing.
    servicos.respostas.push_back(Resposta::Nao);
    // The answer is queued before the call because the question is asked inside it. The first
    // delete, with nothing queued, went ahead as a Yes.
    c->Excluir();
    EXPECT_EQ(Valor("Cliente", "CodCliente", "2", "Excluidos").toInt(), 0);

    // Physical with Permanente: the row goes; the next one is shown.
    sessao.Concede(Direito::Permanente);
    c->Excluir();
    // An invalid value means that no row has code 2 any more, whereas a soft-deleted row would
    // still give its name.
    EXPECT_FALSE(Valor("Cliente", "CodCliente", "2", "NomeCliente").isValid());
    EXPECT_EQ(T(c, Caixas::Nome), QStringLiteral("CARLA"));
    // The count is of live customers: CARLA alone, with ANA still in the table but marked as
    // deleted.
    EXPECT_TRUE(c->windowTitle().startsWith(QStringLiteral("Cadastro de cliente    1   registros")));
    // Of the only row: the Empty state.
    c->Excluir();
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Cadastro de cliente    0   registros"));
    EXPECT_FALSE(c->Botao[Botoes::ExcluiSalva]->isEnabled());
    EXPECT_FALSE(c->Text1[Caixas::Nome]->isEnabled());
    EXPECT_EQ(Conta("Cliente"), 1); // ANA, soft-deleted, stays
}

// With no next row to show, a physical delete falls back to the one before: from CARLA to BRUNO,
// then from BRUNO to ANA.
TEST_F(ClienteTeste, ExclusaoFisicaMostraOAnterior)
{
    InsereCliente(QStringLiteral("1"), QStringLiteral("ANA"));
    InsereCliente(QStringLiteral("2"), QStringLiteral("BRUNO"));
    Cliente* c = Abre();
    c->Incluir();
    Redigita(c->Text1[Caixas::Nome], QStringLiteral("CARLA"));
    c->Salvar();
    // The case depends on the new customer being last in the list, so the test stops here if it
    // was not saved and shown as code 3.
    ASSERT_EQ(c->Label2[Cliente::Informacoes::Codigo]->text(), QStringLiteral("3"));

    sessao.Concede(Direito::Permanente);
    c->Excluir();
    EXPECT_EQ(T(c, Caixas::Nome), QStringLiteral("BRUNO"));
    c->Excluir();
    EXPECT_EQ(T(c, Caixas::Nome), QStringLiteral("ANA"));
    EXPECT_TRUE(c->windowTitle().startsWith(QStringLiteral("Cadastro de cliente    1   registros")));

    // A record found by a look-up is the whole list: after it, nothing.
    InsereCliente(QStringLiteral("4"), QStringLiteral("DORA"));
    ASSERT_TRUE(c->MostraCliente(QStringLiteral("4")));
    c->Excluir();
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Cadastro de cliente    0   registros"));
    EXPECT_FALSE(c->Botao[Botoes::ExcluiSalva]->isEnabled());
    // The window is empty but the table is not. ANA is still stored; she is just outside the
    // one-record list that the look-up made.
    EXPECT_EQ(Conta("Cliente"), 1);
}

// Runs the close question through No, Yes, a Yes that cannot be carried out, and a Yes that must
// wait for identification. The rule is that unsaved edits are lost only by answering No.
TEST_F(ClienteTeste, FecharPerguntaESoFechaQuandoGravou)
{
    InsereCliente(QStringLiteral("1"), QStringLiteral("ANA"));

    // No: closes without writing.
    Cliente* c = Abre();
    Redigita(c->Text1[Caixas::Cidade], QStringLiteral("SANTOS"));
    servicos.respostas.push_back(Resposta::Nao);
    c->Sair();
    EXPECT_EQ(servicos.mensagens.back().texto, janelas::Mensagens::AlterouDesejaSalvar);
    EXPECT_EQ(servicos.mensagens.back().icone, Icone::Exclamacao);
    // From here the old pointer is dead, which is why the register is opened anew for the next
    // case.
    EXPECT_TRUE(Fechou(c));
    EXPECT_EQ(Valor("Cliente", "CodCliente", "1", "Cidade").toString(), QString());

    // Yes: writes, then closes.
    c = Abre();
    Redigita(c->Text1[Caixas::Cidade], QStringLiteral("SANTOS"));
    // No answer is queued, so the question counts as answered Yes.
    c->Sair();
    EXPECT_TRUE(Fechou(c));
    EXPECT_EQ(Valor("Cliente", "CodCliente", "1", "Cidade").toString(), QStringLiteral("SANTOS"));

    // Yes, but the save is refused (empty name; no right): the window stays
    // open with the edits.
    c = Abre();
    Redigita(c->Text1[Caixas::Nome], QString());
    // The Backspace makes sure the box is empty when the save runs, so the refusal comes from the
    // missing name.
    QTest::keyClick(c->Text1[Caixas::Nome], Qt::Key_Backspace);
    Redigita(c->Text1[Caixas::Cidade], QStringLiteral("GUARUJÁ"));
    c->Sair();
    EXPECT_FALSE(Fechou(c));
    EXPECT_EQ(T(c, Caixas::Cidade), QStringLiteral("GUARUJÁ"));
    Redigita(c->Text1[Caixas::Nome], QStringLiteral("ANA"));
    sessao.Concede(Direito::ClienteAl, false);
    // Closes the window directly instead of through Sair. Both ways must ask the question and
    // respect a refused save.
    c->close();
    EXPECT_FALSE(Fechou(c));
    // This differs from pressing "&Salvar" without the right, which puts the stored record back.
    // When the save comes from closing, the edits stay so that the user can still choose what to
    // do with them.
    EXPECT_EQ(T(c, Caixas::Cidade), QStringLiteral("GUARUJÁ"));
    EXPECT_TRUE(c->Alterado());
    EXPECT_EQ(Valor("Cliente", "CodCliente", "1", "Cidade").toString(), QStringLiteral("SANTOS"));

    // Yes with re-identification due: stays open; the resumed button 1 saves.
    sessao.Concede(Direito::ClienteAl);
    sessao.identificaAoGravar = true;
    c->close();
    EXPECT_FALSE(Fechou(c));
    EXPECT_TRUE(Carregada<SenhaPde>());
    sessao.identificacao.identificado = true;
    // The resumption repeats button 1, not the close. It saves GUARUJÁ only because the window was
    // left in the Changed state.
    Retomada(QStringLiteral("Cliente"))();
    EXPECT_EQ(Valor("Cliente", "CodCliente", "1", "Cidade").toString(), QStringLiteral("GUARUJÁ"));
}

// A mask is for display only. The boxes show punctuation that the table does not hold, so a save
// has to turn each one back into the stored form, including the boxes nobody touched.
TEST_F(ClienteTeste, MascarasNaoMudamOGravado)
{
    InsereCliente(QStringLiteral("1"), QStringLiteral("ANA"),
                  {{QStringLiteral("Cep"), QStringLiteral("01310100")},
                   {QStringLiteral("Telefone"), QStringLiteral("1133334444")},
                   {QStringLiteral("Celular"), QStringLiteral("11987654321")},
                   {QStringLiteral("TelFax"), QStringLiteral("3333-4444 ramal 2")},
                   {QStringLiteral("CnpjCpf"), QStringLiteral("11144477735")}});
    Cliente* c = Abre();
    EXPECT_EQ(T(c, Caixas::Cep), QStringLiteral("01-310-100"));
    // Ten digits split as 2, 4 and 4, and the eleven of the mobile number as 2, 5 and 4.
    EXPECT_EQ(T(c, Caixas::Telefone), QStringLiteral("(11)3333-4444"));
    EXPECT_EQ(T(c, Caixas::Celular), QStringLiteral("(11)98765-4321"));
    EXPECT_EQ(T(c, Caixas::TelFax), QStringLiteral("3333-4444 ramal 2")); // not a number: shown as stored
    // Eleven digits are grouped as 3, 3, 3 and 2, with a slash before the check digits.
    EXPECT_EQ(T(c, Caixas::CpfCnpj), QStringLiteral("111-444-777/35"));

    // Only the name edited: every masked box writes back what was stored.
    Redigita(c->Text1[Caixas::Nome], QStringLiteral("ANA PAULA"));
    c->Salvar();
    EXPECT_EQ(Valor("Cliente", "CodCliente", "1", "Cep").toString(), QStringLiteral("01310100"));
    EXPECT_EQ(Valor("Cliente", "CodCliente", "1", "Telefone").toString(), QStringLiteral("1133334444"));
    EXPECT_EQ(Valor("Cliente", "CodCliente", "1", "Celular").toString(), QStringLiteral("11987654321"));
    // Text that is no plain number has to go back word for word. Keeping only its digits would
    // turn it into 333344442 and lose the extension.
    EXPECT_EQ(Valor("Cliente", "CodCliente", "1", "TelFax").toString(), QStringLiteral("3333-4444 ramal 2"));
    EXPECT_EQ(Valor("Cliente", "CodCliente", "1", "CnpjCpf").toString(), QStringLiteral("11144477735"));
    EXPECT_EQ(Valor("Cliente", "CodCliente", "1", "NomeCliente").toString(), QStringLiteral("ANA PAULA"));

    // An edited masked box stores its digits.
    Redigita(c->Text1[Caixas::Telefone], QStringLiteral("(13) 3222-1111"));
    c->Salvar();
    EXPECT_EQ(Valor("Cliente", "CodCliente", "1", "Telefone").toString(), QStringLiteral("1332221111"));
    // What was typed with a space after the bracket is shown after the save in the register's own
    // mask, built again from the digits.
    EXPECT_EQ(T(c, Caixas::Telefone), QStringLiteral("(13)3222-1111"));
}

// One entry typed into the CPF/CNPJ box, with what the check must answer for it.
struct CasoCpfCnpj {
    const char* digitado;
    bool mascara; // customer's rule
    // What the box should hold afterwards, which is empty when the entry is rejected.
    const char* texto;
    // Empty when there is nothing to tell the user. The check must hand the focus back exactly
    // when this is not empty.
    const char* mensagem;
    // Length the box is given: 14 is the size of a masked CPF such as 111-444-777/35, and 18 that
    // of a masked CNPJ such as 11-222-333-0001/81. It is 0 when the entry fits neither.
    int limite;
};

// The check digits work modulo 11. For 111444777 the weights 10 down to 2 give 162, which leaves
// 8, so the first digit is 11 - 8 = 3. With that 3 added and weights from 11 down to 2 the sum is
// 204, which leaves 6, so the second is 5. Hence 35 passes and 36 fails.
TEST(ConfereCpfCnpj, CasosDaCaixa)
{
    // With the mask rule an accepted number is rewritten in the register's form; without it the
    // text stays as typed. Wrong check digits empty the box under both rules. Nine, twelve or
    // thirteen digits are refused, while fifteen pass unchecked. In a CNPJ a letter counts as its
    // character code less 48, so A is 17, and 12ABC34501DE gives 459, remainder 8, first digit 3.
    const CasoCpfCnpj casos[] = {
        {"111.444.777-35", true, "111-444-777/35", "", 14},
        {"11144477735", false, "11144477735", "", 14},
        {"111.444.777-35", false, "111.444.777-35", "", 14},
        {"11144477736", true, "", "CPF com DV incorreto !!!", 14},
        {"11.222.333/0001-81", true, "11-222-333-0001/81", "", 18},
        {"11222333000182", true, "", "CNPJ com DV incorreto !!! ", 18},
        {"11222333000182", false, "", "CNPJ com DV incorreto !!! ", 18},
        {"123456789", true, "", "Tem que ser 11 numeros para CPF e 14 numeros para CNPJ", 0},
        {"123456789012", true, "", "Tem que ser 11 numeros para CPF e 14 numeros para CNPJ", 0},
        {"1234567890123", false, "", "Tem que ser 11 numeros para CPF e 14 numeros para CNPJ", 0},
        {"abc", false, "", "Tem que ser 11 numeros para CPF e 14 numeros para CNPJ", 0},
        {"abc", true, "", "", 0},
        {"123.456.789.012.345", true, "123456789012345", "", 0},
        {"123.456.789.012.345", false, "123.456.789.012.345", "", 0},
        {"", true, "", "", 0},
        // Alphanumeric CNPJ: letters kept (upper-cased), the same mask.
        {"12.abc.345/01de-35", true, "12-ABC-345-01DE/35", "", 18},
        {"12ABC34501DE35", true, "12-ABC-345-01DE/35", "", 18},
        {"12.abc.345/01de-35", false, "12.abc.345/01de-35", "", 18},
        {"12.ABC.345/01DE-36", true, "", "CNPJ com DV incorreto !!! ", 18},
        {"12.ABC.345/01DE-36", false, "", "CNPJ com DV incorreto !!! ", 18},
    };
    for (const auto& caso : casos) {
        // The cases share the same assertions, so the typed text is put into the trace to tell
        // which one failed.
        SCOPED_TRACE(caso.digitado);
        const ResultadoCpfCnpj r = ConfereCpfCnpj(QString::fromUtf8(caso.digitado), caso.mascara);
        EXPECT_EQ(r.texto, QString::fromUtf8(caso.texto));
        EXPECT_EQ(r.mensagem, QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(r.limite, caso.limite);
        // Ties the focus to the message in both directions: an error sends the user back to the
        // box, and an accepted entry lets them move on.
        EXPECT_EQ(r.devolveFoco, !r.mensagem.isEmpty());
    }
}

// The same check seen from the window: the message, the emptied box, the length limit it leaves
// behind, and what a later save stores.
TEST_F(ClienteTeste, CaixaCpfCnpjAoSair)
{
    InsereCliente(QStringLiteral("1"), QStringLiteral("ANA"),
                  {{QStringLiteral("CnpjCpf"), QStringLiteral("11222333000181")}});
    Cliente* c = Abre();
    EXPECT_EQ(T(c, Caixas::CpfCnpj), QStringLiteral("11-222-333-0001/81"));

    Redigita(c->Text1[Caixas::CpfCnpj], QStringLiteral("111.444.777-36"));
    // The handler is called directly, so the test does not depend on where the keyboard focus is.
    c->Text1_LostFocus(Caixas::CpfCnpj);
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].texto, QStringLiteral("CPF com DV incorreto !!!"));
    EXPECT_EQ(servicos.mensagens[0].icone, Icone::Nenhum);
    EXPECT_TRUE(T(c, Caixas::CpfCnpj).isEmpty());

    Redigita(c->Text1[Caixas::CpfCnpj], QStringLiteral("111.444.777-35"));
    c->Text1_LostFocus(Caixas::CpfCnpj);
    EXPECT_EQ(T(c, Caixas::CpfCnpj), QStringLiteral("111-444-777/35"));
    // From now on the box takes 14 characters; a longer stored value is still
    // shown whole.
    auto* caixa = qobject_cast<QLineEdit*>(c->Text1[Caixas::CpfCnpj]);
    // Puts the cursor at the end with nothing selected, so the two digits would be appended if
    // there were room. The box already holds its 14 characters and must refuse them.
    caixa->end(false);
    Tecla(caixa, QStringLiteral("99"));
    EXPECT_EQ(T(c, Caixas::CpfCnpj), QStringLiteral("111-444-777/35"));
    c->Salvar();
    EXPECT_EQ(Valor("Cliente", "CodCliente", "1", "CnpjCpf").toString(), QStringLiteral("11144477735"));
    InsereCliente(QStringLiteral("2"), QStringLiteral("BIA"), {{QStringLiteral("CnpjCpf"), QStringLiteral("11222333000181")}});
    c->MostraCliente(QStringLiteral("2"));
    // The limit of 14 from the CPF must not act on a record being loaded. A QLineEdit whose
    // maxLength stayed at 14 would cut this text to 11-222-333-000, and the next save could then
    // store the shortened number.
    EXPECT_EQ(T(c, Caixas::CpfCnpj), QStringLiteral("11-222-333-0001/81"));

    // A stored number with wrong digits, emptied by the check, is not written back.
    banco.Altera(QStringLiteral("UPDATE Cliente SET CnpjCpf = '11144477736' WHERE CodCliente = '2'"));
    // The row was changed behind the window, so it is shown again to load the wrong number, which
    // ends in 6 where the check digits call for 5.
    c->MostraCliente(QStringLiteral("2"));
    c->Text1_LostFocus(Caixas::CpfCnpj);
    Redigita(c->Text1[Caixas::Nome], QStringLiteral("BIANCA"));
    c->Salvar();
    // The rule that an untouched masked box keeps its stored value gives way here: once the check
    // has emptied the box, the emptiness is what gets saved.
    EXPECT_EQ(Valor("Cliente", "CodCliente", "2", "CnpjCpf").toString(), QString());
}

TEST_F(ClienteTeste, TecladoMaiusculasEEnter)
{
    InsereCliente(QStringLiteral("1"), QStringLiteral("ANA"));
    // The upper-case setting belongs to the company, not to the window. It is set before the
    // register is opened.
    sessao.empresa.TipoLetra = true;
    Cliente* c = Abre();
    Redigita(c->Text1[Caixas::Email], QStringLiteral("ana@loja.com.br"));
    EXPECT_EQ(T(c, Caixas::Email), QStringLiteral("ANA@LOJA.COM.BR"));
    Redigita(c->Text1[Caixas::Observacao], QStringLiteral("ação"));
    // The conversion has to cover accented letters too, so ç and ã become Ç and Ã.
    EXPECT_EQ(T(c, Caixas::Observacao), QStringLiteral("AÇÃO"));
    Tecla(c->Combo1->lineEdit(), QStringLiteral("sp"));
    // The state list is left out of the upper-casing. Only the ending is compared because the box
    // may already hold text before the typed letters.
    EXPECT_TRUE(c->Combo1->currentText().endsWith(QStringLiteral("sp")));

    c->activateWindow();
    // Qt reports hasFocus only in an active window, so the focus checks below mean nothing until
    // this one is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(c));
    // Enter moves on in one-line boxes and in the state list, without marking a change.
    c->Cancelar();
    // A fresh entry, so that Alterado starts out false and a change wrongly marked by Enter would
    // show.
    c->Incluir();
    c->Text1[Caixas::Cidade]->setFocus();
    QTest::keyClick(c->Text1[Caixas::Cidade], Qt::Key_Return);
    EXPECT_TRUE(c->Combo1->hasFocus());
    // The list is editable, so the key goes to its inner line edit, while the focus is asked of
    // the list itself.
    QTest::keyClick(c->Combo1->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(c->Text1[Caixas::Telefone]->hasFocus());
    EXPECT_FALSE(c->Alterado());
    // In the remarks Enter breaks the line and marks the record changed.
    c->Text1[Caixas::Observacao]->setFocus();
    QTest::keyClick(c->Text1[Caixas::Observacao], Qt::Key_Return);
    EXPECT_TRUE(c->Text1[Caixas::Observacao]->hasFocus());
    // A line break comes out of the remarks as the pair CR LF, the same break used in the address
    // texts handed to other windows.
    EXPECT_EQ(T(c, Caixas::Observacao), QStringLiteral("\r\n"));
    EXPECT_TRUE(c->Alterado());
    // The name takes 150 characters typed.
    c->Cancelar();
    Redigita(c->Text1[Caixas::Nome], QString(160, QLatin1Char('A')));
    // Ten of the 160 typed characters are turned away while typing, so nothing has to be cut at
    // the save.
    EXPECT_EQ(T(c, Caixas::Nome).size(), 150);
}

// The hand-over texts are built from plain fields, so they can be checked without a window or a
// database. Empty parts keep their separators, which makes the result depend on position.
TEST(ClienteDados, TextosEntregues)
{
    CamposCliente c;
    c.codigo = QStringLiteral("12");
    c.nome = QStringLiteral("ANA");
    c.endereco = QStringLiteral("RUA A");
    c.numero = QStringLiteral("10");
    c.complemento = QString();
    c.bairro = QStringLiteral("CENTRO");
    c.cep = QStringLiteral("01-310-100");
    c.cidade = QStringLiteral("SANTOS");
    c.estado = QStringLiteral("SP");
    c.telefone = QStringLiteral("(13)3222-1111");
    c.celular = QString();
    c.cpfCnpj = QStringLiteral("11144477735");
    const Entregas::ClienteParaOs os = MontaClienteParaOs(c);
    // Street and complement are joined with a dash that stays even when the complement is empty:
    // "RUA A-" here, and "RUA A-AP 3" when there is one.
    EXPECT_EQ(os.endereco, QStringLiteral("RUA A-"));
    EXPECT_EQ(os.codigo, QStringLiteral("12"));
    EXPECT_EQ(os.cpfCnpj, QStringLiteral("11144477735"));
    // The complement has a line to itself, so an empty one leaves a blank line, and a missing
    // mobile number leaves "Cel: " with nothing after it.
    EXPECT_EQ(MontaEndTel(c), QStringLiteral("Tel: (13)3222-1111  Cel: \r\nRUA A nº 10\r\n\r\nCENTRO-01-310-100\r\nSANTOS/SP"));
    EXPECT_EQ(LegendaHistorico(3, 0, QString()),
              QStringLiteral("Cadastro de cliente    3   registros  --  Histórico Cliente 0   -  Alterado por: "));
}

// The address and phones of a stored customer, as the visit takes them when
// the customer is chosen from its list: masked as the register shows them;
// nothing for a code that is gone.
TEST_F(ClienteTeste, EnderecoETelefonesDoClienteGuardado)
{
    Insere(QStringLiteral("Cliente"),
           {{"CodCliente", "12"}, {"NomeCliente", "ANA"}, {"Endereco", "RUA A"}, {"Numero", "10"},
            {"Bairro", "CENTRO"}, {"Cep", "01310100"}, {"Cidade", "SANTOS"}, {"Estado", "SP"},
            {"Telefone", "1332221111"}, {"Excluidos", 0}});
    // The table holds bare digits, yet the text matches the one built from masked fields:
    // 1332221111 becomes (13)3222-1111. Complement and mobile, absent from the row, read as empty.
    EXPECT_EQ(EndTelCliente(banco, QStringLiteral("12"), QStringLiteral("ANA")),
              QStringLiteral("Tel: (13)3222-1111  Cel: \r\nRUA A nº 10\r\n\r\nCENTRO-01-310-100\r\nSANTOS/SP"));
    // The code decides, not the name: ANA exists, but under 12. The result converts to false, so
    // the caller can tell a missing customer from one with an empty address.
    EXPECT_FALSE(EndTelCliente(banco, QStringLiteral("99"), QStringLiteral("ANA")));
}

TEST_F(ClienteTeste, NovaOsEVisitaEntregamOCliente)
{
    InsereCliente(QStringLiteral("7"), QStringLiteral("ANA"),
                  {{QStringLiteral("Endereco"), QStringLiteral("RUA A")},
                   {QStringLiteral("Complemento"), QStringLiteral("AP 3")},
                   {QStringLiteral("Numero"), QStringLiteral("10")},
                   {QStringLiteral("Telefone"), QStringLiteral("1332221111")},
                   {QStringLiteral("Celular"), QStringLiteral("13988887777")},
                   {QStringLiteral("CnpjCpf"), QStringLiteral("11144477735")},
                   {QStringLiteral("Estado"), QStringLiteral("SP")},
                   {QStringLiteral("Cidade"), QStringLiteral("SANTOS")},
                   {QStringLiteral("BloqCliente"), -1}});
    // Each starts empty and is filled only by its receiver, so testing it tells whether the
    // hand-over took place.
    std::optional<Entregas::ClienteParaOs> paraOs;
    std::optional<Entregas::ClienteEscolhido> paraCartao;
    std::optional<Entregas::ClienteParaVisita> paraVisita;
    // The receivers write to this test's local variables by reference and must not outlive it.
    // They are cleared before the end.
    Acoes::Registra(Acoes::NovaOsEntradaParaCliente, [&](const Entregas::ClienteParaOs& v) { paraOs = v; });
    Acoes::Registra(Acoes::NovaOsCompletaParaCliente, [&](const Entregas::ClienteEscolhido& v) { paraCartao = v; });
    Acoes::Registra(Acoes::NovaVisitaParaCliente, [&](const Entregas::ClienteParaVisita& v) { paraVisita = v; });

    Cliente* c = Abre();
    c->NovaOs(); // a blocked customer is handed over all the same
    ASSERT_TRUE(paraOs);
    EXPECT_EQ(paraOs->codigo, QStringLiteral("7"));
    EXPECT_EQ(paraOs->nome, QStringLiteral("ANA"));
    EXPECT_EQ(paraOs->endereco, QStringLiteral("RUA A-AP 3"));
    EXPECT_EQ(paraOs->numero, QStringLiteral("10"));
    // The order gets the phone as bare digits, while the visit's text further down carries it
    // masked.
    EXPECT_EQ(paraOs->telefone, QStringLiteral("1332221111"));
    EXPECT_EQ(paraOs->celular, QStringLiteral("13988887777"));
    EXPECT_EQ(paraOs->cpfCnpj, QStringLiteral("11144477735"));
    EXPECT_EQ(paraOs->cidade, QStringLiteral("SANTOS"));

    // Switched while the window is open: the next press must already go to the card, so the
    // setting is read at each press and not once at opening.
    sessao.empresa.OSAbreCompleta = true;
    c->NovaOs();
    ASSERT_TRUE(paraCartao);
    EXPECT_EQ(paraCartao->codigo, QStringLiteral("7"));
    EXPECT_EQ(paraCartao->nome, QStringLiteral("ANA"));
    EXPECT_EQ(paraCartao->novaOs, Entregas::ClienteEscolhido::NovaOs::Sempre);

    c->OsVisita();
    ASSERT_TRUE(paraVisita);
    EXPECT_EQ(paraVisita->codigo, QStringLiteral("7"));
    // District and postal code are both empty, so only the dash that joins them remains on that
    // line.
    EXPECT_EQ(paraVisita->endTel,
              QStringLiteral("Tel: (13)3222-1111  Cel: (13)98888-7777\r\nRUA A nº 10\r\nAP 3\r\n-\r\nSANTOS/SP"));

    // Without a receiver (the window not built yet) nothing happens.
    Acoes::Limpa();
    // Envia answers false when nobody is registered. The window has to get through the same
    // situation without failing, which the next call tries.
    EXPECT_FALSE(Acoes::Envia(Acoes::NovaVisitaParaCliente, Entregas::ClienteParaVisita{}));
    c->OsVisita();
}

// The customer shown, an order made for her in another window, then her
// register taken up again: its history lists the new order (the record
// shown stays as it was, unchanged).
TEST_F(ClienteTeste, HistoricoAtualizadoAoVoltarParaAJanela)
{
    InsereCliente(QStringLiteral("1"), QStringLiteral("ANA"));
    AreaTeste area;
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    Cliente* c = Abre();
    ASSERT_EQ(T(c, Caixas::Nome), QStringLiteral("ANA"));
    // The baseline: the row that turns up later can only come from reading the history again.
    EXPECT_EQ(c->ModeloHistorico->rowCount(), 0);
    auto* outra = new QWidget;
    // Nothing else here deletes this window, so closing it at the end also frees it.
    outra->setAttribute(Qt::WA_DeleteOnClose);
    Janelas::Mostra(outra);
    // The register must really have lost its place as the active window. Without that, showing it
    // again would be no return and the test would prove nothing.
    ASSERT_EQ(area.activeSubWindow()->widget(), outra);
    Insere(QStringLiteral("OrdemServico"), {{QStringLiteral("CodOs"), 500},
                                           {QStringLiteral("CodCliente"), QStringLiteral("1")},
                                           {QStringLiteral("NomeCliente"), QStringLiteral("ANA")},
                                           {QStringLiteral("Tipo"), QStringLiteral("TV")},
                                           {QStringLiteral("Excluidos"), 0}});
    // The register is already open, so this only brings it to the front. That return is what makes
    // it read the history again.
    Janelas::Mostra(c);
    ASSERT_EQ(area.activeSubWindow()->widget(), c);
    ASSERT_EQ(c->ModeloHistorico->rowCount(), 1);
    EXPECT_EQ(c->ModeloHistorico->Texto(0, 0), QStringLiteral("500"));
    EXPECT_TRUE(c->Grade->isEnabled());
    // Reading the history again must not pass for an edit, or closing would ask about saving
    // changes nobody made.
    EXPECT_FALSE(c->Alterado());
    outra->close();
}

// The codes 1 and 11 are chosen so that matching on the beginning of a code would mix the two
// customers' orders. The history must go by the whole code.
TEST_F(ClienteTeste, HistoricoDoCliente)
{
    InsereCliente(QStringLiteral("1"), QStringLiteral("ANA"), {{QStringLiteral("Alterado"), QStringLiteral("JOSE")}});
    InsereCliente(QStringLiteral("11"), QStringLiteral("ONZE"));
    // Inserts one order with a null serial number and an amount kept as Brazilian-style text, to
    // see how the grid displays both.
    auto os = [this](int cod, const QString& cliente, const QString& tipo, int excluida) {
        Insere(QStringLiteral("OrdemServico"),
               {{QStringLiteral("CodOs"), cod},
                {QStringLiteral("CodCliente"), cliente},
                {QStringLiteral("Tipo"), tipo},
                {QStringLiteral("Marca"), QStringLiteral("MARCA")},
                {QStringLiteral("NumeroSerie"), QVariant()},
                {QStringLiteral("ValorPagar"), QStringLiteral("1.234,50")},
                {QStringLiteral("Excluidos"), excluida}});
    };
    os(100, QStringLiteral("1"), QStringLiteral("TV"), 0);
    os(101, QStringLiteral("11"), QStringLiteral("RADIO"), 0);
    os(102, QStringLiteral("1"), QStringLiteral("DVD"), -1);

    Cliente* c = Abre();
    // Two orders are counted for customer 1: 100 and the deleted 102. Order 101 belongs to
    // customer 11.
    EXPECT_EQ(c->windowTitle(),
              QStringLiteral("Cadastro de cliente    2   registros  --  Histórico Cliente 2   -  Alterado por: JOSE"));
    ASSERT_EQ(c->ModeloHistorico->rowCount(), 2);
    EXPECT_TRUE(c->Grade->isEnabled());
    EXPECT_EQ(c->ModeloHistorico->Texto(0, 0), QStringLiteral("100"));
    EXPECT_EQ(c->ModeloHistorico->Texto(0, 1), QStringLiteral("TV"));
    // The null serial number is shown as an empty cell.
    EXPECT_EQ(c->ModeloHistorico->Texto(0, 3), QString());
    // The amount appears exactly as stored. It is text, not a number formatted for the grid.
    EXPECT_EQ(c->ModeloHistorico->Texto(0, 4), QStringLiteral("1.234,50"));
    EXPECT_EQ(c->ModeloHistorico->Texto(1, 1), QStringLiteral("DVD")); // deleted orders are listed
    EXPECT_EQ(c->ModeloHistorico->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Série"));

    // Opening a row: the exit window, or the card on page 2.
    std::optional<Entregas::OsEscolhida> saida, cartao;
    Acoes::Registra(Acoes::MostraOsSaida, [&](const Entregas::OsEscolhida& v) { saida = v; });
    Acoes::Registra(Acoes::MostraOsCompleta, [&](const Entregas::OsEscolhida& v) { cartao = v; });
    c->Grade->setCurrentIndex(c->ModeloHistorico->index(1, 0));
    // Opens the current row, so the row has to be selected first. Index 1 is order 102, which
    // shows that a deleted order can be opened too.
    c->Grade_DblClick();
    ASSERT_TRUE(saida);
    EXPECT_EQ(saida->codOs, QStringLiteral("102"));
    EXPECT_EQ(saida->codCliente, QStringLiteral("1"));
    EXPECT_EQ(c->LinhaGrade, 2);
    sessao.empresa.OSAbreCompleta = true;
    // Enter in the grid does the same as a double click. With the setting just changed, the order
    // goes to the card and no longer to the exit window.
    QTest::keyClick(c->Grade, Qt::Key_Return);
    ASSERT_TRUE(cartao);
    EXPECT_EQ(cartao->codOs, QStringLiteral("102"));
    EXPECT_FALSE(cartao->codOsAut.isEmpty());
    EXPECT_EQ(cartao->pagina, 2);

    // Customer 11 found by its exact code: one order, and the look-up's count.
    ASSERT_TRUE(c->MostraCliente(QStringLiteral("11"), QStringLiteral("ONZE")));
    EXPECT_EQ(T(c, Caixas::Nome), QStringLiteral("ONZE"));
    // The 1 is the size of the look-up's result, not of the table, which still holds two
    // customers.
    EXPECT_EQ(c->windowTitle(),
              QStringLiteral("Cadastro de cliente    1   registros  --  Histórico Cliente 1   -  Alterado por: "));
    EXPECT_EQ(c->ModeloHistorico->rowCount(), 1);

    // A customer without orders: header only, grid disabled.
    c->Incluir();
    // A customer not yet saved has no orders, so the previous one's rows must not linger beside
    // the blank boxes.
    EXPECT_EQ(c->ModeloHistorico->rowCount(), 0);
    EXPECT_FALSE(c->Grade->isEnabled());
}

// The state a CEP gives, by the post office's ranges, at their edges; a
// short or unknown CEP gives none.
TEST(EstadoDoCep, FaixasDosCorreios)
{
    // Neighbouring values test the borders: 19999-999 is still SP and 20000-000 already RJ. The
    // hyphen is optional. The codes beginning with 69 belong to three states, so the first two
    // digits are not enough. 00999-999 lies below the first range, and 1301 is too short.
    const std::pair<const char*, const char*> casos[] = {
        {"01310-100", "SP"}, {"13010100", "SP"}, {"19999-999", "SP"}, {"20000-000", "RJ"}, {"69010-000", "AM"},
        {"69300-000", "RR"}, {"69900-000", "AC"}, {"70040-010", "DF"}, {"73700-000", "GO"}, {"76800-000", "RO"},
        {"88010-400", "SC"}, {"99999-999", "RS"}, {"00999-999", ""},  {"1301", ""},        {"", ""},
    };
    for (const auto& [cep, estado] : casos)
        EXPECT_EQ(EstadoDoCep(QString::fromLatin1(cep)), QString::fromLatin1(estado)) << cep;
}

// The look-up must reach a customer that the normal list hides, and must not take 11 for 1.
TEST_F(ClienteTeste, MostraClientePeloCodigoExato)
{
    InsereCliente(QStringLiteral("11"), QStringLiteral("ONZE"));
    InsereCliente(QStringLiteral("1"), QStringLiteral("UM"), {{QStringLiteral("Excluidos"), -1}});
    Cliente* c = Abre();
    // The list opened by the window leaves out the deleted UM, so ONZE is the first one shown.
    EXPECT_EQ(T(c, Caixas::Nome), QStringLiteral("ONZE"));
    ASSERT_TRUE(c->MostraCliente(QStringLiteral("1"), QStringLiteral("UM")));
    EXPECT_EQ(T(c, Caixas::Nome), QStringLiteral("UM"));
    EXPECT_EQ(c->Label2[Cliente::Informacoes::Codigo]->text(), QStringLiteral("1"));
    // Not found: nothing changes.
    EXPECT_FALSE(c->MostraCliente(QStringLiteral("2")));
    // A failed look-up must leave the current record alone, since a caller may try a code that no
    // longer exists.
    EXPECT_EQ(T(c, Caixas::Nome), QStringLiteral("UM"));
    // Shown again: reloaded.
    banco.Altera(QStringLiteral("UPDATE Cliente SET NomeCliente = 'UM NOVO' WHERE CodCliente = '1'"));
    // The same code again is no reason to skip the work: the row may have been changed elsewhere,
    // and the new name has to appear.
    c->MostraCliente(QStringLiteral("1"));
    EXPECT_EQ(T(c, Caixas::Nome), QStringLiteral("UM NOVO"));
}

TEST_F(ClienteTeste, DentroDaAreaMdi)
{
    InsereCliente(QStringLiteral("1"), QStringLiteral("ANA"));
    QMdiArea area;
    area.resize(1000, 800);
    area.show();
    // From here Mostra puts windows inside this area, which is why the register's parent below is
    // an MDI frame.
    Janelas::DefineAreaMdi(&area);
    Cliente* c = Abre();
    auto* moldura = qobject_cast<QMdiSubWindow*>(c->parentWidget());
    ASSERT_TRUE(moldura);
    Redigita(c->Text1[Caixas::Cidade], QStringLiteral("SANTOS"));
    // The frame's close box asks as "Sai&r" does; a refused save keeps both open.
    sessao.Concede(Direito::ClienteAl, false);
    moldura->close();
    Apaga();
    ASSERT_TRUE(Carregada<Cliente>());
    // The question was taken as Yes, but the save was refused for lack of the right, so both the
    // frame and the register have to survive the close.
    EXPECT_EQ(area.subWindowList().size(), 1);
    servicos.respostas.push_back(Resposta::Nao);
    c->Sair();
    Apaga();
    EXPECT_FALSE(Carregada<Cliente>());
    // The frame has to go together with the register, or an empty shell would stay in the area.
    EXPECT_TRUE(area.subWindowList().isEmpty());
    // The area is a local object and dies with this test, so the shared setting has to be cleared
    // before a later one uses it.
    Janelas::DefineAreaMdi(nullptr);
}

TEST_F(ClienteTeste, ComandosDoMenu)
{
    InsereCliente(QStringLiteral("1"), QStringLiteral("ANA"));
    sessao.Concede(Direito::ClienteAl, false);
    // The command counts as run even though access was denied: the result says that it was
    // handled, not that a window opened.
    EXPECT_TRUE(Acoes::Executa(Acoes::NovoCliente));
    EXPECT_TRUE(Carregada<Negado>());
    EXPECT_FALSE(Carregada<Cliente>());

    sessao.Concede(Direito::ClienteAl);
    Acoes::Executa(Acoes::NovoCliente);
    ASSERT_TRUE(Carregada<Cliente>());
    // The menu command does not stop at showing the register; it goes straight into a new record.
    EXPECT_TRUE(SeCarregada<Cliente>()->Incluindo());
    // Pressed again while an entry is under way: button 0 reads "&Cancelar".
    Acoes::Executa(Acoes::NovoCliente);
    // The command works like a press of the first button, so a second one cancels the entry and
    // returns to ANA.
    EXPECT_FALSE(SeCarregada<Cliente>()->Incluindo());
    EXPECT_EQ(T(SeCarregada<Cliente>(), 0), QStringLiteral("ANA"));
}

// A new customer saved with a click on "&Salvar": the keyboard leaves that
// button (now "&Excluir") for "&Incluir", so a space typed next starts a
// new record and deletes nothing.
TEST_F(ClienteTeste, SalvarNovoNaoDeixaOFocoEmExcluir)
{
    InsereCliente(QStringLiteral("1"), QStringLiteral("ANA"));
    AreaTeste area;
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    ASSERT_TRUE(Acoes::Executa(Acoes::NovoCliente));
    Cliente* c = SeCarregada<Cliente>();
    ASSERT_TRUE(c);
    // The keys go to whatever has the focus, so the name arrives only if the command left the
    // keyboard in the name box.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("BIA"));
    // A real click is needed, because it moves the focus onto the button. Calling Salvar would
    // leave the focus elsewhere and miss the case.
    QTest::mouseClick(c->Botao[Botoes::ExcluiSalva], Qt::LeftButton);
    for (int i = 0; i < 5; ++i) { // the notice shows and goes on without the keyboard
        QCoreApplication::processEvents();
        QTest::qWait(10);
    }
    EXPECT_EQ(Conta(QStringLiteral("Cliente")), 2);
    EXPECT_EQ(Legendas(c), QStringLiteral("&Incluir|&Excluir"));
    EXPECT_NE(QApplication::focusWidget(), c->Botao[Botoes::ExcluiSalva]);
    EXPECT_EQ(QApplication::focusWidget(), c->Botao[Botoes::IncluiCancela]);
    // Emptied so that a message found later can only come from the space typed next.
    servicos.mensagens.clear();
    // Space presses the focused button. On "&Excluir" it would ask about deleting, so an empty
    // message list and two live customers show that it reached "&Incluir".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(c->Incluindo());
    EXPECT_TRUE(servicos.Textos().isEmpty()) << servicos.Textos().join(" / ").toStdString();
    EXPECT_EQ(Conta(QStringLiteral("Cliente"), QStringLiteral("Excluidos = 0")), 2);
}

// The window's size and text size never choose, load or change a record.
// In a work area too low for the whole register at 125 % (it scrolls), at
// 100 % and 125 %: "Novo cadastro" leaves the keyboard in the name box, so
// a name typed with its spaces is the new customer's and the one shown
// before is kept; a customer shown from elsewhere keeps the keyboard off
// the buttons, and leaving its state box unchanged changes nothing.
TEST_F(ClienteTeste, TamanhoDaLetraNaoMudaORegistro)
{
    InsereCliente(QStringLiteral("1"), QStringLiteral("ANA"), {{"Observacao", QStringLiteral("CLIENTE ANTIGA")},
                                                             {"Estado", "SP"}, {"Cep", "01310100"}});
    // Gives queued events and short timers time to run, since focus and layout may settle only
    // after the call that shows a window.
    const auto espera = [] {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QTest::qWait(10);
        }
    };
    EmCadaTamanhoDeLetra([&](double tamanho) {
        AreaTeste area({1366, 500});
        area.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
        servicos.mensagens.clear();
        // The table is carried from one text size to the next and each pass adds a customer, so
        // the count is compared with the one taken here, not with a fixed number.
        const int antes = Conta(QStringLiteral("Cliente"));
        ASSERT_TRUE(Acoes::Executa(Acoes::NovoCliente));
        espera();
        Cliente* c = SeCarregada<Cliente>();
        ASSERT_TRUE(c);
        if (tamanho > 100) {
            EXPECT_TRUE(c->findChild<QScrollArea*>(QStringLiteral("Rolagem"))) << "the register fits: no scrolling";
        }
        EXPECT_TRUE(c->Incluindo());
        EXPECT_EQ(QApplication::focusWidget(), c->Text1[Caixas::Nome]) << tamanho;
        // The spaces matter: if the focus had slipped to a button, each would press it and could
        // cancel the entry or save it half typed.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("JOSE DA SILVA"));
        EXPECT_TRUE(c->Incluindo()) << tamanho;
        EXPECT_EQ(T(c, Caixas::Nome), QStringLiteral("JOSE DA SILVA"));
        EXPECT_EQ(c->Label2[Cliente::Informacoes::Codigo]->text(), QString());
        c->Salvar();
        espera();
        EXPECT_EQ(Conta(QStringLiteral("Cliente")), antes + 1);
        // The new name must not have been written over the customer shown before the command.
        EXPECT_EQ(Valor("Cliente", "CodCliente", "1", "NomeCliente").toString(), QStringLiteral("ANA"));
        FechaJanela(c);
        Apaga();
        // An ASSERT inside the lambda leaves only the current pass; the remaining text sizes may
        // still run.
        ASSERT_FALSE(Carregada<Cliente>());

        // A customer shown from elsewhere (the search's Enter): unchanged.
        Cliente* m = Janela<Cliente>(sessao);
        // The record is loaded before the window is shown, so showing it must not replace ANA with
        // another row or mark her as changed.
        ASSERT_TRUE(m->MostraCliente(QStringLiteral("1")));
        Janelas::Mostra(m);
        m->setFocus();
        espera();
        EXPECT_FALSE(qobject_cast<QPushButton*>(QApplication::focusWidget())) << tamanho;
        m->Combo1->setFocus(Qt::TabFocusReason);
        // Leaving the state list runs its leave handling. With SP stored and nothing typed, that
        // must not count as an edit.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_FALSE(m->Alterado()) << tamanho;
        EXPECT_EQ(Legendas(m), QStringLiteral("&Incluir|&Excluir"));
        servicos.mensagens.clear();
        m->Sair();
        Apaga();
        EXPECT_FALSE(Carregada<Cliente>());
        // No question on closing confirms from outside that the record was never taken as changed.
        EXPECT_TRUE(servicos.Textos().isEmpty()) << servicos.Textos().join(" / ").toStdString();
        // If the close failed, the window is unloaded here so that the next text size does not
        // start with the old one still open.
        if (Carregada<Cliente>())
            Descarrega<Cliente>();
    });
}

} // namespace

} // namespace registers
