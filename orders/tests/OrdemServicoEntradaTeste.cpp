// The intake window: its states and buttons, the save and its refusals, the
// close question, the finished-order guard, deletion, the pick-up request,
// the customer hand-overs and the defect list.

#include "janelas/Mensagens.h"
#include "platform/saida/testes/ServicosSaidaTeste.h"
#include "nucleo/Dialeto.h"
#include "orders/CobrancaSaida.h"
#include "orders/OrdemServicoEntrada.h"
#include "nucleo/Ini.h"
#include "orders/tests/BancoOrdens.h"
#include "nucleo/ConfereDocumentos.h"
#include "platform/Janelas.h"
#include "shell/Acoes.h"
#include "shell/Avisos.h"
#include "shell/Funcoes.h"
#include "shell/Identificacao.h"
#include "shell/SenhaPde.h"

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTreeWidget>
#include <QTest>
#include "orders/EspacoNomes.h"

namespace orders {

namespace {

// The tests work the intake window through its methods, its widgets and simulated keys, then look
// at the window's state, the stored rows and the messages shown. Answers to questions are queued
// in servicos.respostas before the call that asks, and a question with nothing queued counts as
// yes. Messages pile up until a test clears them, so later checks list the earlier ones too. The
// state (Vazio, Nova, Vendo, Alterando) decides what IncluirCancelar and ExcluirSalvar do. After a
// close, Apaga runs before the test asks whether the window is still loaded.
class EntradaTeste : public BancoOrdens {
protected:
    // The base comes first because the commands are registered on the session it prepares. Without
    // them the tests that send a customer or run the new-order command would find nothing to
    // answer.
    void SetUp() override
    {
        BancoOrdens::SetUp();
        RegistraComandosOrdens(sessao);
    }

    // The tests do not own the window returned here and none of them deletes it: it goes by
    // closing or by DescarregaTodas.
    OrdemServicoEntrada* Abre()
    {
        auto* j = Janela<OrdemServicoEntrada>(sessao);
        Janelas::Mostra(j);
        return j;
    }
    // The cast is not checked at run time, so the index has to be that of a single-line box.
    static QLineEdit* Caixa(OrdemServicoEntrada* j, int i) { return static_cast<QLineEdit*>(j->Text1[i]); }
    // Returns the captions of the enabled buttons in index order, so one comparison checks
    // captions and states together. Button 3 is left out, and the tests say nothing of it through
    // this list.
    static QStringList Habilitados(OrdemServicoEntrada* j)
    {
        QStringList r;
        for (int i : {0, 1, 2, 4, 5})
            if (j->Botao[i]->isEnabled())
                r << j->Botao[i]->text();
        return r;
    }
};

TEST_F(EntradaTeste, AbreVaziaComContagemESemBotoesDeOrdem)
{
    InsereOrdem(1, QStringLiteral("ANA"));
    InsereOrdem(2, QStringLiteral("JOÃO"));
    InsereOrdem(3, QStringLiteral("EXCLUÍDA"), {{"Excluidos", -1}});
    auto* j = Abre();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Cadastro de Ordem de Serviço   2   registros"));
    EXPECT_EQ(j->EstadoAtual(), OrdemServicoEntrada::Estado::Vazio);
    EXPECT_EQ(j->Texto(OrdemServicoEntrada::Caixas::Nome), QString());
    // The prompt is placeholder text. The box itself stays empty, so the prompt cannot be taken
    // for a chosen type.
    EXPECT_EQ(j->Combo1[OrdemServicoEntrada::Combos::Tipo]->lineEdit()->placeholderText(),
              QStringLiteral("Selecione ao lado o Tipo -->"));
    // Nothing shown: only "&Incluir" acts; delete, print and visit wait.
    EXPECT_EQ(Habilitados(j), QStringList{QStringLiteral("&Incluir")});
    // Calling the methods directly goes round the disabled buttons: the methods themselves must do
    // nothing, and ask nothing, while no order is shown.
    j->ExcluirSalvar();
    j->Visita();
    EXPECT_TRUE(servicos.mensagens.empty());
    EXPECT_EQ(Conta(QStringLiteral("OrdemServico"), QStringLiteral("Excluidos = 0")), 2);
}

TEST_F(EntradaTeste, NovaOrdemGravadaEMostrada)
{
    // The highest number is 41, so the order saved below is expected under 42.
    InsereOrdem(41, QStringLiteral("ANA"));
    auto* j = Abre();
    j->IncluirCancelar();
    EXPECT_EQ(j->EstadoAtual(), OrdemServicoEntrada::Estado::Nova);
    EXPECT_EQ(Habilitados(j), (QStringList{QStringLiteral("&Cancelar"), QStringLiteral("&Salvar"), QString("...")}));
    Tecla(j->Text1[OrdemServicoEntrada::Caixas::Nome], QStringLiteral("D'ÁVILA"));
    j->PoeTexto(OrdemServicoEntrada::Caixas::Endereco, QStringLiteral("RUA A"));
    j->PoeTexto(OrdemServicoEntrada::Caixas::Telefone, QStringLiteral("(11)3333-4444"));
    j->Combo1[OrdemServicoEntrada::Combos::Tipo]->setEditText(QStringLiteral("TV"));
    // Saved from the keyboard on "&Salvar", which then becomes "&Excluir".
    j->Botao[OrdemServicoEntrada::Botoes::ExcluirSalvar]->setFocus();
    // Space presses the button that has the focus, so the save runs with the focus where a
    // keyboard user would have it. That matters for the focus check at the end.
    QTest::keyClick(j->Botao[OrdemServicoEntrada::Botoes::ExcluirSalvar], Qt::Key_Space);
    ASSERT_EQ(Conta(QStringLiteral("OrdemServico"), QStringLiteral("CodOs = 42")), 1);
    EXPECT_EQ(Valor("OrdemServico", "CodOs", 42, "NomeCliente").toString(), QStringLiteral("D'ÁVILA"));
    EXPECT_EQ(Valor("OrdemServico", "CodOs", 42, "Telefone").toString(), QStringLiteral("1133334444"));
    EXPECT_EQ(Valor("OrdemServico", "CodOs", 42, "Marca").toString(), QString()); // the prompt is not stored
    EXPECT_EQ(j->EstadoAtual(), OrdemServicoEntrada::Estado::Vendo);
    EXPECT_EQ(j->Texto(OrdemServicoEntrada::Caixas::NumeroOs), QStringLiteral("42"));
    // The count goes from 1 to 2 with the save, and the name after it is the user who saved.
    EXPECT_EQ(j->windowTitle(),
              QStringLiteral("Cadastro de Ordem de Serviço   2   registros  --------   Alterado por: MARIA"));
    EXPECT_EQ(j->Botao[OrdemServicoEntrada::Botoes::ExcluirSalvar]->text(), QStringLiteral("&Excluir"));
    // The entry date is locked once the order is stored.
    EXPECT_FALSE(j->Text5[OrdemServicoEntrada::Datas::DataEntrada]->isEnabled());
    // The keyboard is on the next order's "&Incluir", not on "&Excluir".
    ASSERT_TRUE(j->focusWidget());
    // Had the focus stayed on the same button, a second press of Space would have begun a delete
    // of the order just saved.
    EXPECT_EQ(j->focusWidget(), j->Botao[OrdemServicoEntrada::Botoes::IncluirCancelar])
        << j->focusWidget()->objectName().toStdString();
}

// The caption counts the orders not deleted, before a new order's save and
// after it alike (a deleted order is not counted again by the save).
TEST_F(EntradaTeste, ContagemDepoisDaGravacaoSemAsExcluidas)
{
    InsereOrdem(1, QStringLiteral("ANA"));
    InsereOrdem(2, QStringLiteral("JOÃO"));
    InsereOrdem(3, QStringLiteral("EXCLUÍDA"), {{"Excluidos", -1}});
    auto* j = Abre();
    // Only the start of the caption is compared, because a shown order adds the name of the user
    // after the count.
    EXPECT_TRUE(j->windowTitle().startsWith(QStringLiteral("Cadastro de Ordem de Serviço   2   registros")));
    j->IncluirCancelar();
    Tecla(j->Text1[OrdemServicoEntrada::Caixas::Nome], QStringLiteral("BIA"));
    j->Combo1[OrdemServicoEntrada::Combos::Tipo]->setEditText(QStringLiteral("TV"));
    j->ExcluirSalvar();
    // Two active orders and BIA make 3. Counting the deleted one as well would give 4.
    ASSERT_EQ(Conta(QStringLiteral("OrdemServico"), QStringLiteral("Excluidos = 0")), 3);
    EXPECT_TRUE(j->windowTitle().startsWith(QStringLiteral("Cadastro de Ordem de Serviço   3   registros")))
        << j->windowTitle().toStdString();
}

// Buttons 0 and 1 act by the window's mode, whatever their captions say (a
// translation): the new order is saved, then the next click on 0 begins one.
TEST_F(EntradaTeste, BotoesPeloModoNaoPelaLegenda)
{
    InsereOrdem(41, QStringLiteral("ANA"));
    auto* j = Abre();
    // The caption is changed before the click, so a method that read it would find neither
    // "&Incluir" nor "&Cancelar".
    j->Botao[OrdemServicoEntrada::Botoes::IncluirCancelar]->setText(QStringLiteral("Add"));
    j->IncluirCancelar();
    EXPECT_EQ(j->EstadoAtual(), OrdemServicoEntrada::Estado::Nova);
    Tecla(j->Text1[OrdemServicoEntrada::Caixas::Nome], QStringLiteral("BIA"));
    j->PoeTexto(OrdemServicoEntrada::Caixas::Endereco, QStringLiteral("RUA A"));
    j->PoeTexto(OrdemServicoEntrada::Caixas::Telefone, QStringLiteral("(11)3333-4444"));
    j->Combo1[OrdemServicoEntrada::Combos::Tipo]->setEditText(QStringLiteral("TV"));
    j->Botao[OrdemServicoEntrada::Botoes::ExcluirSalvar]->setText(QStringLiteral("Save"));
    j->ExcluirSalvar();
    EXPECT_EQ(Conta(QStringLiteral("OrdemServico"), QStringLiteral("CodOs = 42")), 1);
    EXPECT_EQ(j->EstadoAtual(), OrdemServicoEntrada::Estado::Vendo);
    // The caption now says the opposite of what the mode does. With an order shown, the click must
    // still begin a new one.
    j->Botao[OrdemServicoEntrada::Botoes::IncluirCancelar]->setText(QStringLiteral("&Cancelar"));
    j->IncluirCancelar();
    EXPECT_EQ(j->EstadoAtual(), OrdemServicoEntrada::Estado::Nova);
    j->Botao[OrdemServicoEntrada::Botoes::IncluirCancelar]->setText(QStringLiteral("&Incluir"));
    // Cancelling a new order goes back to the order shown before it, not to an empty window.
    j->IncluirCancelar();
    EXPECT_EQ(j->EstadoAtual(), OrdemServicoEntrada::Estado::Vendo);
}

TEST_F(EntradaTeste, SemNomeOuSemDireitoNadaEGravado)
{
    auto* j = Abre();
    j->IncluirCancelar();
    // Something other than the name is filled in, so what refuses the save is the missing name and
    // not an untouched form.
    Tecla(j->Text1[OrdemServicoEntrada::Caixas::Modelo], QStringLiteral("LCD"));
    j->ExcluirSalvar();
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Coloque o nome do cliente")});
    EXPECT_EQ(j->EstadoAtual(), OrdemServicoEntrada::Estado::Nova);

    // The right is taken away while the window is open with a new order, so it has to be tested at
    // the save and not just when the window opens.
    sessao.Concede(Direito::OsEntAl, false);
    // A new customer is announced so that a save that wrote the customer before testing the right
    // would leave a row to count.
    j->ClienteNovo = 1;
    j->PoeTexto(OrdemServicoEntrada::Caixas::Nome, QStringLiteral("ANA"));
    j->ExcluirSalvar();
    EXPECT_EQ(Conta(QStringLiteral("OrdemServico")), 0);
    EXPECT_EQ(Conta(QStringLiteral("Cliente")), 0); // the right is tested before any write
    // The refusal shows itself as the loaded Negado window.
    EXPECT_TRUE(Carregada<Negado>());
}

TEST_F(EntradaTeste, FecharDepoisDeGravacaoRecusadaNaoPerdeODigitado)
{
    auto* j = Abre();
    j->IncluirCancelar();
    Tecla(j->Text1[OrdemServicoEntrada::Caixas::Modelo], QStringLiteral("LCD"));
    // Yes to the close question starts a save, which is refused for want of a name. The close has
    // to stop there, or the typed model would be lost.
    servicos.respostas.push_back(Resposta::Sim);
    j->Sair();
    Apaga();
    // The order matters: first the close question, then the refusal of the save it started.
    EXPECT_EQ(Textos(), (QStringList{janelas::Mensagens::AlterouDesejaSalvar,
                                     QStringLiteral("Coloque o nome do cliente")}));
    ASSERT_TRUE(Carregada<OrdemServicoEntrada>());
    EXPECT_EQ(j->Texto(OrdemServicoEntrada::Caixas::Modelo), QStringLiteral("LCD"));

    // Answer No: the window closes without saving.
    servicos.respostas.push_back(Resposta::Nao);
    // The same close again, now answered No.
    j->Sair();
    Apaga();
    EXPECT_FALSE(Carregada<OrdemServicoEntrada>());
    EXPECT_EQ(Conta(QStringLiteral("OrdemServico")), 0);
}

TEST_F(EntradaTeste, GanchoMostraAOrdemComDefeitos)
{
    const qint64 id = InsereOrdem(12, QStringLiteral("ANA"),
                                  {{"CpfCnpj", "52998224725"}, {"DataEntrada", "2026/03/05"}, {"Saida", 0},
                                   {"Fabrica", 0}, {"OsAlterado", "JOSÉ"}});
    // The order exists, number and key both right, but it is deleted, so MostraOrdem must return
    // false for it.
    const qint64 excluida = InsereOrdem(13, QStringLiteral("RITA"), {{"Excluidos", -1}});
    InsereDefeito(12, QStringLiteral("ANA"), QStringLiteral("2"), QStringLiteral("SEM SOM"));
    auto* j = Abre();
    EXPECT_FALSE(j->MostraOrdem(13, excluida));
    // The number exists and the key does not. The number alone is not enough to show an order.
    EXPECT_FALSE(j->MostraOrdem(12, id + 100));
    ASSERT_TRUE(j->MostraOrdem(12, id));
    EXPECT_EQ(j->Texto(OrdemServicoEntrada::Caixas::Nome), QStringLiteral("ANA"));
    EXPECT_EQ(j->Texto(OrdemServicoEntrada::Caixas::CpfCnpj), QStringLiteral("529-982-247/25"));
    EXPECT_EQ(j->Text5[OrdemServicoEntrada::Datas::DataEntrada]->text(), QStringLiteral("05/03/2026"));
    ASSERT_EQ(j->LDef->topLevelItemCount(), 1);
    EXPECT_EQ(j->LDef->topLevelItem(0)->text(1), QStringLiteral("SEM SOM"));
    // The name comes from the row's own OsAlterado, JOSÉ, and not from the user in the session.
    // The deleted order 13 is not in the count.
    EXPECT_EQ(j->windowTitle(),
              QStringLiteral("Cadastro de Ordem de Serviço   1   registros  --------   Alterado por: JOSÉ"));
    EXPECT_EQ(Habilitados(j), (QStringList{QStringLiteral("&Incluir"), QStringLiteral("&Excluir"),
                                           QStringLiteral("I&mprimir"), QStringLiteral("&Visita")}));
    // Saida is 0, so the window does not treat the order as finished and its boxes can be changed.
    EXPECT_EQ(j->OsFinalizada, 0);
}

// A finished order is held by the same guard for typing and for deleting. Both show the refusal,
// set the release word and leave the order as it was, until a user with the right grants a
// release.
TEST_F(EntradaTeste, OrdemFinalizadaPedeLiberacaoComAPalavraCerta)
{
    const qint64 id = InsereOrdem(12, QStringLiteral("ANA"), {{"Saida", -1}});
    auto* j = Abre();
    ASSERT_TRUE(j->MostraOrdem(12, id));
    EXPECT_EQ(j->OsFinalizada, 1);
    // The text is compared letter by letter, so it has to stay as the window words it.
    const QString recusa =
        QStringLiteral("Está ordem de serviço já foi finalizada,você não tem permissão para alterar.");
    // Typing: refused, the release is offered.
    Tecla(j->Text1[OrdemServicoEntrada::Caixas::Modelo], QStringLiteral("X"));
    EXPECT_EQ(Textos(), QStringList{recusa});
    // The context tells the identification what is being released. A word left from another
    // request would send the release elsewhere.
    EXPECT_EQ(sessao.identificacao.contexto, QStringLiteral("LiberaAltOs"));
    EXPECT_TRUE(Carregada<SenhaPde>());
    EXPECT_EQ(j->EstadoAtual(), OrdemServicoEntrada::Estado::Vendo);
    // Deleting: the same, with the release word set (not a stale one).
    Descarrega<SenhaPde>();
    // A word from another request is put in place so that the delete has to set its own.
    sessao.identificacao.contexto = QStringLiteral("OrdemTecnico");
    j->ExcluirSalvar();
    // The list was not cleared, so it holds the refusal of the typing and that of the delete.
    EXPECT_EQ(Textos(), (QStringList{recusa, recusa}));
    EXPECT_EQ(sessao.identificacao.contexto, QStringLiteral("LiberaAltOs"));
    EXPECT_EQ(Conta(QStringLiteral("OrdemServico"), QStringLiteral("Excluidos = 0")), 1);
    // With the right (a release), typing changes the order and closing logs out.
    RegistroUsuario chefe;
    chefe.nome = QStringLiteral("CHEFE");
    // The release is granted on the rights of the user who identifies himself, here just AltOs,
    // and not on those of the session's user.
    chefe.direitos = {{"AltOs", -1}};
    ASSERT_TRUE(ConcedeLiberacao(sessao, chefe));
    Tecla(j->Text1[OrdemServicoEntrada::Caixas::Modelo], QStringLiteral("Y"));
    // The same kind of typing that was refused above now opens the change.
    EXPECT_EQ(j->EstadoAtual(), OrdemServicoEntrada::Estado::Alterando);
    servicos.respostas.push_back(Resposta::Nao);
    j->Sair();
    Apaga();
    EXPECT_EQ(Textos().last(), QStringLiteral("Você tem que se logar no sistema novamente."));
    // The release does not outlast the window: after the close it no longer counts.
    EXPECT_FALSE(LiberacaoAltOs(sessao, j));
}

TEST_F(EntradaTeste, ExclusaoLogicaEFisica)
{
    const qint64 a = InsereOrdem(1, QStringLiteral("ANA"), {{"Saida", 0}});
    const qint64 b = InsereOrdem(2, QStringLiteral("JOÃO"), {{"Saida", 0}});
    InsereDefeito(2, QStringLiteral("JOÃO"), QStringLiteral("1"), QStringLiteral("X"));
    auto* j = Abre();
    ASSERT_TRUE(j->MostraOrdem(1, a));
    // The first delete is answered No and must leave the row alone. It uses up the one queued
    // answer.
    servicos.respostas.push_back(Resposta::Nao);
    j->ExcluirSalvar();
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Registro será excluído,deseja excluir ?")});
    EXPECT_EQ(Coluna(a, QStringLiteral("Excluidos")).toInt(), 0);
    // Nothing is queued this time, so the question counts as yes and the order is marked as
    // deleted.
    j->ExcluirSalvar();
    EXPECT_EQ(Coluna(a, QStringLiteral("Excluidos")).toInt(), -1);
    EXPECT_EQ(Coluna(a, QStringLiteral("OsAlterado")).toString(), QStringLiteral("MARIA"));
    EXPECT_EQ(j->EstadoAtual(), OrdemServicoEntrada::Estado::Vazio);
    EXPECT_EQ(Habilitados(j), QStringList{QStringLiteral("&Incluir")});

    // With this right the same button removes the rows instead of marking them.
    sessao.Concede(Direito::Permanente);
    ASSERT_TRUE(j->MostraOrdem(2, b));
    j->ExcluirSalvar();
    // The order left is number 1, marked as deleted but still in its table. Number 2 and its
    // defect line are gone.
    EXPECT_EQ(Conta(QStringLiteral("OrdemServico")), 1);
    EXPECT_EQ(Conta(QStringLiteral("SintomaOS")), 0);
}

// Excluir keeps an order's money: a settled deposit, the booking of a
// delivery charged at the counter, a cheque or a title with money received
// on it refuses the delete, naming what hangs on the order, and nothing goes
// (the order stays shown); an open title with nothing received goes with
// the order. Soft and physical deletes alike.
TEST_F(EntradaTeste, ExcluirNuncaDeixaODinheiroDaOrdem)
{
    struct Caso {
        const char* nome;
        const char* tabela; // the row that hangs on the order
        QHash<QString, QVariant> linha;
        const char* recusa; // nullptr: the order and its open title go
    };
    // The plain open title that the cases build on. CodVenda 400 and TipoVenda "Conserto" tie it
    // to the order made in the loop.
    const QHash<QString, QVariant> titulo = {{"CodVenda", "400"}, {"TipoVenda", "Conserto"}, {"NomeCliente", "ANA"},
                                             {"ValorParcela", "50,00"}, {"ValorTotal", "50,00"}};
    // The base is taken by value, so titulo stays as it is for the next case. Inserting a key
    // already there replaces its value.
    const auto com = [](QHash<QString, QVariant> base, const QHash<QString, QVariant>& mais) {
        for (auto it = mais.constBegin(); it != mais.constEnd(); ++it)
            base.insert(it.key(), it.value());
        return base;
    };
    // The amount in brackets is that of the row, not the money received: the title with 20,00 paid
    // in is named with its 50,00.
    const Caso casos[] = {
        {"depósito quitado", "ContasReceber", com(titulo, {{"Quitado", -1}, {"ValorRecebido", "50,00"}}),
         "há 1 conta(s) a receber já recebida(s) (50,00)"},
        {"entrada recebida numa conta em aberto", "ContasReceber", com(titulo, {{"ValorEntrada", "20,00"}}),
         "há 1 conta(s) a receber em aberto (50,00)"},
        {"saída cobrada no caixa", "Movimento",
         {{"CodVenda", "400"}, {"TipoVenda", "Conserto"}, {"ValorTotal", "120,00"}, {"ValorPagar", "120,00"},
          {"ValorPago", "120,00"}, {"Pagamento", "DINHEIRO-VISTA"}},
         "há o lançamento no movimento (120,00)"},
        {"cheque", "CadastroCheque",
         {{"CodVenda", "400"}, {"TipoVenda", "Conserto"}, {"CodCadastro", "1"}, {"ValorParcela", "50,00"},
          {"ValorTotal", "50,00"}},
         "há 1 cheque(s) (50,00)"},
        {"conta em aberto sem nada recebido", "ContasReceber", titulo, nullptr},
    };
    // The right to change finished orders is given so that a refusal here can come only from the
    // money and not from the finished-order guard.
    sessao.Concede(Direito::AltOs);
    for (const bool fisica : {false, true}) {
        // The second argument grants or withdraws the right, so the first round deletes by marking
        // and the second by removing.
        sessao.Concede(Direito::Permanente, fisica);
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.nome) + (fisica ? " (física)" : " (lógica)"));
            qint64 a = 0;
            {
                // The shop as the case wants it, written as a load.
                Transacao t(banco);
                // The transaction and the load end with this block, before the window opens, so
                // the window reads rows already committed.
                CargaInteira carga(banco);
                for (const char* tabela : {"OrdemServico", "ContasReceber", "Movimento", "CadastroCheque"})
                    banco.Altera(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
                // The key differs from turn to turn while the number stays 400, so the window is
                // given the key of this turn's order.
                a = InsereOrdem(400, QStringLiteral("ANA"), {{"ValorPagar", "120,00"}});
                Insere(QString::fromLatin1(c.tabela), c.linha);
                t.Confirma();
            }
            auto* j = Abre();
            ASSERT_TRUE(j->MostraOrdem(400, a));
            servicos.mensagens.clear();
            // Assigned, not appended: an answer left from the turn before cannot slip into this
            // one.
            servicos.respostas = {Resposta::Sim};
            j->ExcluirSalvar();
            const QString pergunta = QStringLiteral("Registro será excluído,deseja excluir ?");
            if (c.recusa) {
                // The question comes first and the refusal follows a Yes, so the money is examined
                // after the user has confirmed.
                EXPECT_EQ(Textos(), (QStringList{pergunta, QStringLiteral("Não é possível excluir a ordem de serviço "
                                                                          "400: %1. Nada foi excluído.")
                                                                   .arg(QString::fromUtf8(c.recusa))}));
                EXPECT_EQ(Conta(QStringLiteral("OrdemServico"), QStringLiteral("Excluidos = 0")), 1);
                // The row that caused the refusal is still there too, and the order stays on the
                // screen.
                EXPECT_EQ(Conta(QString::fromLatin1(c.tabela)), 1);
                EXPECT_EQ(j->EstadoAtual(), OrdemServicoEntrada::Estado::Vendo);
            } else {
                // value(0) gives an empty text when no message came, so a missing question shows
                // as a difference and not as a read past the end.
                EXPECT_EQ(Textos().value(0), pergunta);
                EXPECT_EQ(Conta(QStringLiteral("OrdemServico"), QStringLiteral("Excluidos = 0")), 0);
                EXPECT_EQ(Conta(QStringLiteral("ContasReceber")), 0);
            }
            // The windows go before the next turn empties the tables, so the next case starts with
            // a window that shows nothing.
            Janelas::DescarregaTodas();
        }
    }
}

TEST_F(EntradaTeste, VisitaPedeNomeEnderecoEConfirmacao)
{
    const qint64 id = InsereOrdem(7, QStringLiteral("ANA"), {{"Saida", 0}});
    auto* j = Abre();
    ASSERT_TRUE(j->MostraOrdem(7, id));
    j->Visita();
    // The name is there from the order, so the first thing missing is the address, and no question
    // is asked before it is filled.
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Coloque o endereço do cliente")});
    j->PoeTexto(OrdemServicoEntrada::Caixas::Endereco, QStringLiteral("RUA A"));
    servicos.respostas.push_back(Resposta::Sim);
    j->Visita();
    // mid(1) skips the address message still in the list. The visit is the first one, hence number
    // 1.
    EXPECT_EQ(Textos().mid(1), (QStringList{QStringLiteral("Buscar aparelho no domicílio ?"),
                                            QStringLiteral("OS de visita nº  1")}));
    EXPECT_EQ(Valor("VisitaTecnico", "CodManu", 1, "Solicitacao").toString(),
              QStringLiteral("Buscar aparelho para conserto\r\nOrdem de Serviço de entrada nº 7"));
    // Re-identification first when the user must identify.
    sessao.identificaAoGravar = true;
    j->Visita();
    EXPECT_EQ(sessao.identificacao.contexto, QStringLiteral("EntradaVisita"));
    // While the user has not identified himself no second visit is written.
    EXPECT_EQ(Conta(QStringLiteral("VisitaTecnico")), 1);
    // Stands for a successful identification. The resumed action is then run by its context name,
    // and asks its question again before it writes.
    sessao.identificacao.identificado = true;
    servicos.respostas.push_back(Resposta::Sim);
    Retomada(QStringLiteral("EntradaVisita"))();
    EXPECT_EQ(Conta(QStringLiteral("VisitaTecnico")), 2);
}

TEST_F(EntradaTeste, ClienteDoSeletorEDoCadastro)
{
    // Two customers called ANA, with codes 11 and 1: picking by name, or by part of the code,
    // could bring RUA ONZE instead of RUA UM.
    InsereCliente(QStringLiteral("11"), QStringLiteral("ANA"), {{"Endereco", "RUA ONZE"}});
    InsereCliente(QStringLiteral("1"), QStringLiteral("ANA"),
                  {{"Endereco", "RUA UM"}, {"CnpjCpf", "52998224725"}, {"Telefone", "1133334444"}});
    auto* j = Abre();
    ASSERT_TRUE(Acoes::Envia(Acoes::ClienteParaOsEntrada,
                                Entregas::ClienteEscolhido{QStringLiteral("1"), QStringLiteral("ANA"),
                                                           Entregas::ClienteEscolhido::NovaOs::SeNenhumaEmCurso}));
    // The window was empty, so the hand-over began a new order by itself, as SeNenhumaEmCurso
    // allows.
    EXPECT_EQ(j->EstadoAtual(), OrdemServicoEntrada::Estado::Nova);
    EXPECT_EQ(j->Texto(OrdemServicoEntrada::Caixas::CodCliente), QStringLiteral("1"));
    EXPECT_EQ(j->Texto(OrdemServicoEntrada::Caixas::Endereco), QStringLiteral("RUA UM"));
    EXPECT_EQ(j->Texto(OrdemServicoEntrada::Caixas::Telefone), QStringLiteral("(11)3333-4444"));
    // On this path the CPF stays as bare digits, while the phone gets its mask. The register's
    // hand-over further down shows the CPF masked.
    EXPECT_EQ(j->Texto(OrdemServicoEntrada::Caixas::CpfCnpj), QStringLiteral("52998224725"));
    // The customer is already registered, so saving must not create it again.
    EXPECT_EQ(j->ClienteNovo, 0);

    // The register's "Nova &O.S": a new order with its boxes copied.
    Janelas::DescarregaTodas();
    Apaga();
    ASSERT_TRUE(Acoes::Envia(Acoes::NovaOsEntradaParaCliente,
                                Entregas::ClienteParaOs{"5", "RITA", "52998224725", "RUA B-FUNDOS", "9", "CENTRO",
                                                        "SANTOS", "1333334444", ""}));
    // No window was opened by hand here: the command itself has to load it, and a null would mean
    // that it did not.
    auto* k = SeCarregada<OrdemServicoEntrada>();
    ASSERT_TRUE(k);
    EXPECT_EQ(k->EstadoAtual(), OrdemServicoEntrada::Estado::Nova);
    EXPECT_EQ(k->Texto(OrdemServicoEntrada::Caixas::Nome), QStringLiteral("RITA"));
    EXPECT_EQ(k->Texto(OrdemServicoEntrada::Caixas::CpfCnpj), QStringLiteral("529-982-247/25"));
    EXPECT_EQ(k->Texto(OrdemServicoEntrada::Caixas::Endereco), QStringLiteral("RUA B-FUNDOS"));
}

TEST_F(EntradaTeste, CpfDigitadoAchaOClienteOuMarcaNovo)
{
    InsereCliente(QStringLiteral("3"), QStringLiteral("ANA"),
                  {{"CnpjCpf", "52998224725"}, {"BloqCliente", -1}, {"Endereco", "RUA A"}});
    auto* j = Abre();
    j->IncluirCancelar();
    // The punctuation differs from the window's mask, and the customer is stored as bare digits,
    // so the lookup must compare digits alone.
    j->PoeTexto(OrdemServicoEntrada::Caixas::CpfCnpj, QStringLiteral("529.982.247-25"));
    // Setting the text moves no focus, so the check that runs on leaving the box is called
    // directly.
    j->Text1_LostFocus(OrdemServicoEntrada::Caixas::CpfCnpj);
    EXPECT_EQ(j->Texto(OrdemServicoEntrada::Caixas::CpfCnpj), QStringLiteral("529-982-247/25"));
    EXPECT_EQ(j->Texto(OrdemServicoEntrada::Caixas::Nome), QStringLiteral("ANA"));
    // A blocked customer is filled in all the same; the block is a warning and does not stop the
    // order.
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Cliente bloqueado,verifique o seu cadastro para saber o motivo.")});
    EXPECT_EQ(j->ClienteNovo, 0);
    // 14 is the length of a masked CPF, 529-982-247/25. A masked CNPJ, 11-222-333-0001/81, takes
    // the 18 expected below.
    EXPECT_EQ(Caixa(j, 21)->maxLength(), 14);

    j->PoeTexto(OrdemServicoEntrada::Caixas::CpfCnpj, QStringLiteral("11222333000181"));
    j->Text1_LostFocus(OrdemServicoEntrada::Caixas::CpfCnpj);
    // No customer has this CNPJ, so the save is to register one.
    EXPECT_EQ(j->ClienteNovo, 1);
    EXPECT_EQ(Caixa(j, 21)->maxLength(), 18);
    // Saving registers the customer under the next code.
    j->PoeTexto(OrdemServicoEntrada::Caixas::Nome, QStringLiteral("EMPRESA NOVA"));
    j->ExcluirSalvar();
    // The one customer so far has code 3, so the new one gets 4.
    EXPECT_EQ(Valor("Cliente", "CodCliente", "4", "CnpjCpf").toString(), QStringLiteral("11222333000181"));
    // Cleared after the save, so that saving again does not register the same customer twice.
    EXPECT_EQ(j->ClienteNovo, 0);
}

// The limit a check set fits what it checked: typed again, the box takes a
// formatted CNPJ after a CPF (and a CPF after a CNPJ); a handed-over CNPJ is
// never cut by a CPF's limit.
TEST_F(EntradaTeste, LimiteDoCpfCnpjSegueODigitado)
{
    struct Caso {
        const char* primeiro;
        const char* depois;
        const char* mostrado;
        int limite;
    };
    // Short then long, and long then short. The first pair is the tight one: 18 characters have to
    // go into a box that the first check limited to 14.
    const Caso casos[] = {
        {"529.982.247-25", "11.222.333/0001-81", "11-222-333-0001/81", 18},
        {"11.222.333/0001-81", "529.982.247-25", "529-982-247/25", 14},
    };
    auto* j = Abre();
    j->IncluirCancelar();
    for (const Caso& c : casos) {
        servicos.mensagens.clear();
        j->PoeTexto(OrdemServicoEntrada::Caixas::CpfCnpj, QString::fromLatin1(c.primeiro));
        j->Text1_LostFocus(OrdemServicoEntrada::Caixas::CpfCnpj);
        // The box is entered again before the typing, as a user would. The text it holds is then
        // selected, so the keys replace it instead of adding to it.
        Foco(j->Text1[OrdemServicoEntrada::Caixas::CpfCnpj], QEvent::FocusIn);
        Caixa(j, 21)->selectAll();
        Tecla(j->Text1[OrdemServicoEntrada::Caixas::CpfCnpj], QString::fromLatin1(c.depois));
        // Checked before the box is left: the text must be in whole as typed, because the check
        // would otherwise work on a cut number.
        EXPECT_EQ(j->Texto(OrdemServicoEntrada::Caixas::CpfCnpj), QString::fromLatin1(c.depois)) << c.depois;
        j->Text1_LostFocus(OrdemServicoEntrada::Caixas::CpfCnpj);
        EXPECT_EQ(j->Texto(OrdemServicoEntrada::Caixas::CpfCnpj), QString::fromLatin1(c.mostrado));
        EXPECT_EQ(Caixa(j, 21)->maxLength(), c.limite);
        // Both numbers are accepted, so neither check has anything to say.
        EXPECT_TRUE(Textos().isEmpty()) << Textos().join('|').toStdString();
    }
    // The register's new order for a CNPJ customer while the box holds a
    // CPF's limit: the CNPJ is shown whole.
    j->PoeTexto(OrdemServicoEntrada::Caixas::CpfCnpj, QStringLiteral("529.982.247-25"));
    j->Text1_LostFocus(OrdemServicoEntrada::Caixas::CpfCnpj);
    // The case depends on this limit. The 14 bare digits of the CNPJ would fit it, but the 18
    // characters of the masked form would not.
    ASSERT_EQ(Caixa(j, 21)->maxLength(), 14);
    ASSERT_TRUE(Acoes::Envia(Acoes::NovaOsEntradaParaCliente,
                             Entregas::ClienteParaOs{"8", "LOJA", "11222333000181", "", "", "", "", "", ""}));
    EXPECT_EQ(j->Texto(OrdemServicoEntrada::Caixas::Nome), QStringLiteral("LOJA"));
    EXPECT_EQ(j->Texto(OrdemServicoEntrada::Caixas::CpfCnpj), QStringLiteral("11-222-333-0001/81"));
}

// Closing the window after a customer was handed to it, the focus in the
// CPF box: the close looks nothing up on the closed connection.
TEST_F(EntradaTeste, FecharComFocoNoCpfNaoBuscaNada)
{
    InsereCliente(QStringLiteral("1"), QStringLiteral("ANA"), {{"CnpjCpf", "52998224725"}});
    // Inside the main window's area, as the program shows it.
    QMdiArea area;
    Janelas::DefineAreaMdi(&area);
    area.show();
    area.activateWindow();
    // A widget has the keyboard focus only inside the active window, so without this wait the
    // focus check below could not hold.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    auto* j = Abre();
    ASSERT_TRUE(Acoes::Envia(Acoes::ClienteParaOsEntrada,
                             Entregas::ClienteEscolhido{QStringLiteral("1"), QStringLiteral("ANA"),
                                                        Entregas::ClienteEscolhido::NovaOs::SeNenhumaEmCurso}));
    j->Text1[OrdemServicoEntrada::Caixas::CpfCnpj]->setFocus();
    ASSERT_TRUE(j->Text1[OrdemServicoEntrada::Caixas::CpfCnpj]->hasFocus());
    // What the hand-over may have shown is dropped, so that the loop at the end sees just the
    // messages of the close.
    servicos.mensagens.clear();
    servicos.respostas.push_back(Resposta::Nao); // no save, should it ask
    FechaJanela(j);
    Apaga();
    EXPECT_FALSE(Carregada<OrdemServicoEntrada>());
    // The question about unsaved changes may appear or not. Any other text would mean that leaving
    // the CPF box ran its lookup during the close.
    for (const MensagemMostrada& m : servicos.mensagens)
        EXPECT_EQ(m.texto, Mensagens::AlterouDesejaSalvar) << m.titulo.toStdString();
    Janelas::DefineAreaMdi(nullptr);
}

// The focus leaving the CPF/CNPJ box as the window closes looks nothing up
// (the window's connection is closed by then).
TEST_F(EntradaTeste, FecharComOCpfNaCaixaNaoBuscaNada)
{
    InsereCliente(QStringLiteral("3"), QStringLiteral("ANA"), {{"CnpjCpf", "52998224725"}});
    auto* j = Abre();
    j->IncluirCancelar();
    // The CPF of a registered customer, so a lookup on leaving the box would find ANA and fill in
    // the name.
    j->PoeTexto(OrdemServicoEntrada::Caixas::CpfCnpj, QStringLiteral("529.982.247-25"));
    servicos.respostas = {Resposta::Nao};
    j->close();
    // The window has to be closed before the focus event is sent, for that is the order under
    // test. Apaga is not called, since j is still used below.
    ASSERT_FALSE(j->isVisible());
    Foco(j->Text1[OrdemServicoEntrada::Caixas::CpfCnpj], QEvent::FocusOut);
    // No message at all is expected, neither from a lookup nor from the close.
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(j->Texto(OrdemServicoEntrada::Caixas::Nome), QString());
}

TEST_F(EntradaTeste, DefeitosDaListaECatalogo)
{
    auto* j = Abre();
    j->IncluirCancelar();
    // A defect typed into an empty catalogue gets code 1.
    j->Combo2->setEditText(QStringLiteral("NÃO LIGA"));
    j->Combo2_LostFocus();
    ASSERT_EQ(j->LDef->topLevelItemCount(), 1);
    EXPECT_EQ(j->LDef->topLevelItem(0)->text(0), QStringLiteral("1"));
    Insere(QStringLiteral("DefeitoReclamado"), {{"CodDefeito", 12}, {"Defeito", "SEM SOM"}});
    Insere(QStringLiteral("DefeitoReclamado"), {{"CodDefeito", 123}, {"Defeito", "SEM COR"}});
    // Code 12 listed does not hide code 1 or 123: exact codes.
    j->Combo2->setEditText(QStringLiteral("sem som"));
    j->Combo2_LostFocus();
    j->Combo2->setEditText(QStringLiteral("SEM COR"));
    j->Combo2_LostFocus();
    // SEM SOM is listed already, from the text in small letters. Entering it again must not add a
    // second line, which is why the codes below are just three.
    j->Combo2->setEditText(QStringLiteral("SEM SOM"));
    j->Combo2_LostFocus();
    QStringList codigos;
    for (int i = 0; i < j->LDef->topLevelItemCount(); ++i)
        codigos << j->LDef->topLevelItem(i)->text(0);
    EXPECT_EQ(codigos, (QStringList{"1", "12", "123"}));
    // A code typed in Text9 picks the catalogue entry.
    j->Text9->setText(QStringLiteral("123"));
    j->Text9_Enter();
    EXPECT_EQ(j->Combo2->currentText(), QStringLiteral("SEM COR"));
    // Removing a line.
    j->LDef->setCurrentItem(j->LDef->topLevelItem(0));
    // The first line is the one with code 1. The two left are what the save stores.
    j->LDef_DblClick();
    EXPECT_EQ(j->LDef->topLevelItemCount(), 2);
    j->PoeTexto(OrdemServicoEntrada::Caixas::Nome, QStringLiteral("ANA"));
    j->ExcluirSalvar();
    // The list reads 12 SEM SOM, then 123 SEM COR, and the text is built from the last line to the
    // first.
    EXPECT_EQ(Valor("OrdemServico", "CodOs", 1, "Sintoma").toString(), QStringLiteral("SEM COR,SEM SOM,"));
    EXPECT_EQ(Conta(QStringLiteral("SintomaOS"), QStringLiteral("CodOS = 1")), 2);
}

TEST_F(EntradaTeste, TipoEscolhidoCopiaOValorPeloCodigo)
{
    // Two types share the name TV, with codes 15 and 5 and different values, so the name cannot
    // tell which value to copy.
    Insere(QStringLiteral("PorcenTecnico"), {{"CodTipo", 15}, {"Tipo", "TV"}, {"ValorTipo", "30,00"}, {"porcentagem", 0}});
    Insere(QStringLiteral("PorcenTecnico"), {{"CodTipo", 5}, {"Tipo", "TV"}, {"ValorTipo", "10"}, {"porcentagem", -1}});
    auto* j = Abre();
    j->IncluirCancelar();
    ASSERT_EQ(j->Combo1[OrdemServicoEntrada::Combos::Tipo]->count(), 2);
    // The code is kept as the item's data. findData gives -1 when it is not there, which the next
    // line catches before the index is used.
    const int cinco = j->Combo1[OrdemServicoEntrada::Combos::Tipo]->findData(qint64(5));
    ASSERT_GE(cinco, 0);
    j->Combo1[OrdemServicoEntrada::Combos::Tipo]->setCurrentIndex(cinco);
    // The index was set by the program, so the handler of a user's choice is called by hand to
    // copy the value.
    j->Combo1_Click(OrdemServicoEntrada::Combos::Tipo);
    EXPECT_EQ(j->Texto(OrdemServicoEntrada::Caixas::ValorTipoCx), QStringLiteral("10"));
    j->PoeTexto(OrdemServicoEntrada::Caixas::Nome, QStringLiteral("ANA"));
    j->ExcluirSalvar();
    // The value is stored as it stands in the type's row, "10" and not "10,00", and the row's
    // percentage flag of -1 goes with it.
    EXPECT_EQ(Valor("OrdemServico", "CodOs", 1, "ValorPorcentagem").toString(), QStringLiteral("10"));
    EXPECT_EQ(Valor("OrdemServico", "CodOs", 1, "TipoPorcentagem").toInt(), -1);
}

TEST_F(EntradaTeste, ComandoNovaOsPedeODireito)
{
    sessao.Concede(Direito::OsEntAl, false);
    // The command answers true even without the right: it was found and run, and the refusal shows
    // as a window that did not open.
    ASSERT_TRUE(Acoes::Executa(Acoes::NovaOsEntrada));
    EXPECT_FALSE(Carregada<OrdemServicoEntrada>());
    sessao.Concede(Direito::OsEntAl);
    ASSERT_TRUE(Acoes::Executa(Acoes::NovaOsEntrada));
    ASSERT_TRUE(Carregada<OrdemServicoEntrada>());
    // The command opens the window with a new order already begun, not in the empty state.
    EXPECT_EQ(Janela<OrdemServicoEntrada>(sessao)->EstadoAtual(), OrdemServicoEntrada::Estado::Nova);
}

TEST_F(EntradaTeste, NumeroDaOrdemSoAceitaDigitosEVirgula)
{
    auto* j = Abre();
    j->IncluirCancelar();
    // The letter is dropped as it is typed, while the digits and the comma go through.
    Tecla(j->Text1[OrdemServicoEntrada::Caixas::NumeroOs], QStringLiteral("1a2,3"));
    EXPECT_EQ(j->Texto(OrdemServicoEntrada::Caixas::NumeroOs), QStringLiteral("12,3"));
    // The order is inserted after the window opened, so the check on leaving the box has to ask
    // the database and not a list read at the start.
    InsereOrdem(5, QStringLiteral("ANA"), {{"CodCliente", "7"}, {"Tipo", "TV"}});
    j->PoeTexto(OrdemServicoEntrada::Caixas::NumeroOs, QStringLiteral("5"));
    j->Text1_LostFocus(OrdemServicoEntrada::Caixas::NumeroOs);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("7-ANA-TV")});
    // The warning itself is in the title; the text names the order that has the number.
    EXPECT_EQ(servicos.mensagens.back().titulo, QStringLiteral("Este numero já existe"));
}

TEST_F(EntradaTeste, FalhaNaGravacaoMostraOErroENadaFica)
{
    // The dialect supplies the statements of a trigger that refuses inserts into SintomaOS. The
    // save then fails at the defect lines, and whatever it wrote besides must be undone with it.
    for (const QString& s : DialetoDaConexao(banco).GatilhoRecusa(QStringLiteral("recusa"), QStringLiteral("BEFORE"), QStringLiteral("INSERT"), QStringLiteral("SintomaOS"),
                                                                QString(), QStringLiteral("disco cheio")))
        banco.ExecutaProprio(s);
    auto* j = Abre();
    j->IncluirCancelar();
    j->ClienteNovo = 1;
    Tecla(j->Text1[OrdemServicoEntrada::Caixas::Nome], QStringLiteral("ANA"));
    // Without a defect the save would have no line for SintomaOS, and the trigger would not fire.
    j->Combo2->setEditText(QStringLiteral("NÃO LIGA"));
    j->Combo2_LostFocus();
    j->ExcluirSalvar();
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    // Only the start is compared, since the number and text that follow depend on the database.
    EXPECT_TRUE(servicos.mensagens[0].texto.startsWith(QStringLiteral("Erro nº ")));
    EXPECT_EQ(servicos.mensagens[0].icone, Icone::Critico);
    EXPECT_EQ(servicos.mensagens[0].titulo,
              QStringLiteral("Erro ao gravar formulário,\nhouve uma perda na comunicação ao banco de dados,\n"
                             "informe o erro ao suporte.\nFECHE O FORMULÁRIO E TENTE NOVAMENTE"));
    EXPECT_EQ(Conta(QStringLiteral("OrdemServico")), 0);
    EXPECT_EQ(Conta(QStringLiteral("Cliente")), 0);
    // The window still holds the new order and still knows that the customer is new, so the save
    // can be tried again without typing anything twice.
    EXPECT_EQ(j->EstadoAtual(), OrdemServicoEntrada::Estado::Nova);
    EXPECT_EQ(j->ClienteNovo, 1);
    // The close question's Yes keeps the window open after the failure.
    servicos.respostas.push_back(Resposta::Sim);
    // The trigger is still in place, so the save begun by the Yes fails as well and the close has
    // to stop.
    j->Sair();
    Apaga();
    EXPECT_TRUE(Carregada<OrdemServicoEntrada>());
}

TEST_F(EntradaTeste, AlteracaoDeOutroComputadorEAvisadaEMostradaDeNovo)
{
    const qint64 id = InsereOrdem(7, QStringLiteral("ANA"), {{"Saida", 0}, {"Modelo", "A"}});
    auto* j = Abre();
    ASSERT_TRUE(j->MostraOrdem(7, id));
    // Written after the window read the order, to the same column that is typed over next, so the
    // two changes cannot both stand.
    banco.Altera(QStringLiteral("UPDATE OrdemServico SET Modelo = 'OUTRO' WHERE CodOSAut = ?"), {id});
    Tecla(j->Text1[OrdemServicoEntrada::Caixas::Modelo], QStringLiteral("B"));
    j->ExcluirSalvar();
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Este registro foi alterado em outro computador. Ele será "
                                                   "mostrado de novo; refaça a alteração.")});
    EXPECT_EQ(Coluna(id, QStringLiteral("Modelo")).toString(), QStringLiteral("OUTRO"));
    // The typed B is given up and the stored value is shown, so the user redoes the change on the
    // current row.
    EXPECT_EQ(j->Texto(OrdemServicoEntrada::Caixas::Modelo), QStringLiteral("OUTRO"));
    EXPECT_EQ(j->EstadoAtual(), OrdemServicoEntrada::Estado::Vendo);
}

// The customer's name corrected at intake ("ANA" -> "ANA SILVA") is written
// on the order's parts, services and reported defects in the same save:
// they reach the order by its number, whatever name they were stored
// under (a part left under an older spelling by an earlier version). Order
// 112 of ANA keeps its own.
TEST_F(EntradaTeste, NomeCorrigidoLevaAsLinhasDaOrdem)
{
    const qint64 id = InsereOrdem(12, QStringLiteral("ANA"), {{"Saida", 0}, {"Tipo", "TV"}});
    InsereOrdem(112, QStringLiteral("ANA"), {{"Saida", 0}});
    // Both orders get the same parts, services and defects under the same name. Number 112 ends in
    // 12, so a match on part of the number would rename its lines too.
    for (int os : {12, 112}) {
        Insere(QStringLiteral("PecasAplicadas"), {{"CodOs", os}, {"NomeCliente", "ANA"},
                                                  {"CodPeca", "501"}, {"Quantidade", "2"}, {"Descricao", "TELA"}});
        Insere(QStringLiteral("ServicoOS"), {{"CodOS", os}, {"NomeOs", "ANA"},
                                             {"CodServico", "1"}, {"Servico", "TROCA DE TELA"}});
        InsereDefeito(os, QStringLiteral("ANA"), QStringLiteral("1"), QStringLiteral("NAO LIGA"));
    }
    {
        // The part under the older spelling is written as a load, apart from the rows above. Its
        // name matches neither the old nor the new name of the order.
        Transacao t(banco);
        CargaInteira carga(banco);
        Insere(QStringLiteral("PecasAplicadas"), {{"CodOs", 12}, {"NomeCliente", "ANA S."},
                                                  {"CodPeca", "502"}, {"Quantidade", "1"}, {"Descricao", "FONTE"}});
        t.Confirma();
    }
    auto* j = Abre();
    ASSERT_TRUE(j->MostraOrdem(12, id));
    auto* nome = Caixa(j, OrdemServicoEntrada::Caixas::Nome);
    nome->setFocus();
    // The old name is selected so that the typed one replaces it; otherwise the two would be
    // joined.
    nome->selectAll();
    Tecla(nome, QStringLiteral("ANA SILVA"));
    j->ExcluirSalvar();
    ASSERT_EQ(Coluna(id, QStringLiteral("NomeCliente")).toString(), QStringLiteral("ANA SILVA"));
    // Counts the parts, the services and the defects of one order under one exact name, as three
    // texts in that order, so a single comparison covers the three tables.
    const auto linhas = [this](int os, const char* nome) {
        return QStringList{
            QString::number(Conta(QStringLiteral("PecasAplicadas"), QStringLiteral("CodOs = ? AND NomeCliente = ?"),
                                  {os, QString::fromUtf8(nome)})),
            QString::number(Conta(QStringLiteral("ServicoOS"), QStringLiteral("CodOS = ? AND NomeOs = ?"),
                                  {os, QString::fromUtf8(nome)})),
            QString::number(Conta(QStringLiteral("SintomaOS"), QStringLiteral("CodOS = ? AND NomeOs = ?"),
                                  {os, QString::fromUtf8(nome)}))};
    };
    // Two parts: TELA, stored under ANA, and FONTE, stored under "ANA S.". Lines found by the old
    // name would have given 1.
    EXPECT_EQ(linhas(12, "ANA SILVA"), (QStringList{"2", "1", "1"}));
    EXPECT_EQ(linhas(12, "ANA"), (QStringList{"0", "0", "0"}));
    EXPECT_EQ(linhas(112, "ANA"), (QStringList{"1", "1", "1"}));
    EXPECT_EQ(linhas(112, "ANA SILVA"), (QStringList{"0", "0", "0"}));
    // The order shown again lists its defects by its number.
    ASSERT_TRUE(j->MostraOrdem(12, id));
    EXPECT_EQ(j->LDef->topLevelItemCount(), 1);
}

TEST_F(EntradaTeste, IdentificacaoAntesDeGravarRetomaOBotao)
{
    sessao.identificaAoGravar = true;
    auto* j = Abre();
    j->IncluirCancelar();
    j->PoeTexto(OrdemServicoEntrada::Caixas::Nome, QStringLiteral("ANA"));
    // The save stops before it writes, leaves its context for the password window and waits to be
    // resumed.
    j->ExcluirSalvar();
    EXPECT_EQ(sessao.identificacao.contexto, QStringLiteral("OrdemEntrada"));
    EXPECT_TRUE(Carregada<SenhaPde>());
    EXPECT_EQ(Conta(QStringLiteral("OrdemServico")), 0);
    sessao.identificacao.identificado = true;
    // Runs what the window left to be done after the identification. The flag is set first because
    // the resumed save would otherwise have no identified user.
    Retomada(QStringLiteral("OrdemEntrada"))();
    EXPECT_EQ(Conta(QStringLiteral("OrdemServico")), 1);
    EXPECT_EQ(j->EstadoAtual(), OrdemServicoEntrada::Estado::Vendo);
}

// The same customer's new order keeps the customer only: the device, its
// colour and its defects start empty.
TEST_F(EntradaTeste, IncluirMesmoClienteGuardaSoOCliente)
{
    const qint64 id = InsereOrdem(7, QStringLiteral("ANA"),
                                  {{"Saida", 0}, {"Endereco", "RUA A"}, {"CorProduto", "PRETO"}, {"Modelo", "LCD"}});
    InsereDefeito(7, QStringLiteral("ANA"), QStringLiteral("1"), QStringLiteral("X"));
    auto* j = Abre();
    ASSERT_TRUE(j->MostraOrdem(7, id));
    // Yes to "Incluir mesmo cliente ?", which is asked when a new order is begun from a shown one.
    servicos.respostas.push_back(Resposta::Sim);
    j->IncluirCancelar();
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Incluir mesmo cliente ?")});
    EXPECT_EQ(j->Texto(OrdemServicoEntrada::Caixas::Nome), QStringLiteral("ANA"));
    EXPECT_EQ(j->Texto(OrdemServicoEntrada::Caixas::Endereco), QStringLiteral("RUA A"));
    EXPECT_EQ(j->Texto(OrdemServicoEntrada::Caixas::Cor), QString());
    EXPECT_EQ(j->LDef->topLevelItemCount(), 0);
    EXPECT_EQ(j->Texto(OrdemServicoEntrada::Caixas::Modelo), QString());
    // The number is not carried over: the new order gets its own when it is saved.
    EXPECT_EQ(j->Texto(OrdemServicoEntrada::Caixas::NumeroOs), QString());
    // Queued before the cancel, so it also shows that cancelling asks nothing: the answer is still
    // there for the second click, which begins an empty order.
    servicos.respostas.push_back(Resposta::Nao);
    j->IncluirCancelar(); // "&Cancelar": the order shown again
    j->IncluirCancelar();
    EXPECT_EQ(j->Texto(OrdemServicoEntrada::Caixas::Nome), QString());
    EXPECT_EQ(j->LDef->topLevelItemCount(), 0);
}

TEST_F(EntradaTeste, RetornoDeGarantiaGuardaOsCamposEMarcaFabrica)
{
    const qint64 id = InsereOrdem(7, QStringLiteral("ANA"), {{"Saida", -1}, {"Modelo", "LCD"}, {"Fabrica", 0}});
    // Makes 20 the highest number, so the return is expected as 21 and cannot be mistaken for the
    // finished order 7.
    InsereOrdem(20, QStringLiteral("RITA"));
    auto* j = Abre();
    j->RetornoDeGarantia(7, id);
    EXPECT_TRUE(servicos.mensagens.empty()); // never refused as finished
    EXPECT_EQ(j->EstadoAtual(), OrdemServicoEntrada::Estado::Nova);
    EXPECT_EQ(j->Texto(OrdemServicoEntrada::Caixas::Modelo), QStringLiteral("LCD"));
    EXPECT_EQ(j->Texto(OrdemServicoEntrada::Caixas::NumeroOs), QString());
    // The number of the returned order moves to the factory box, which leaves the order's own
    // number free for the save.
    EXPECT_EQ(j->Texto(OrdemServicoEntrada::Caixas::NumeroFabrica), QStringLiteral("7"));
    j->ExcluirSalvar();
    EXPECT_EQ(Valor("OrdemServico", "CodOs", 21, "Modelo").toString(), QStringLiteral("LCD"));
    EXPECT_EQ(Valor("OrdemServico", "CodOs", 21, "Fabrica").toInt(), -1);
    EXPECT_EQ(Valor("OrdemServico", "CodOs", 21, "CodFabrica").toString(), QStringLiteral("7"));
    // Cleared by the save, so the next new order is not stored as a guarantee return too.
    EXPECT_EQ(j->RetornoGarantia, 0);
}

TEST_F(EntradaTeste, ImpressaoAutomaticaDepoisDeGravar)
{
    ServicosSaidaTeste saida;
    // The settings file is looked for in the program's folder, so the folder is pointed at the
    // test's own before anything is written, and set back at the end.
    DefinePastaPrograma(pasta.Caminho());
    // The first key turns on the printing after a save, and NOsEntrada asks for two copies. The
    // first pair names its type so that the braces after it can be read as pairs.
    for (const auto& [k, v] : {std::pair{"AutoEntrada", "1"}, {"AutoImpressora", "False"}, {"ImprimePadrao", "True"},
                               {"NOsEntrada", "2"}, {"AutoLinha", "0"}})
        GravaIni(QStringLiteral("Impressao"), QString::fromLatin1(k), QString::fromLatin1(v), ArquivoIni());
    auto* j = Abre();
    j->IncluirCancelar();
    j->PoeTexto(OrdemServicoEntrada::Caixas::Nome, QStringLiteral("ANA"));
    j->ExcluirSalvar();
    // The intake sheet of the order just saved, twice.
    ASSERT_EQ(saida.documentos.size(), 1u);
    const GravacaoImpressao& doc = *saida.documentos.front();
    EXPECT_EQ(doc.titulo, QStringLiteral("Ordem de serviço - entrada"));
    EXPECT_TRUE(doc.Terminado());
    // Both copies are in the one document, so the customer's line is counted twice.
    EXPECT_EQ(doc.Textos().count(QStringLiteral("Nome: ANA")), 2);
    EXPECT_TRUE(doc.Texto(QStringLiteral("O.S: 1")));
    // "0" or no key: no print.
    GravaIni(QStringLiteral("Impressao"), QStringLiteral("AutoEntrada"), QStringLiteral("0"), ArquivoIni());
    servicos.respostas.push_back(Resposta::Nao); // "Incluir mesmo cliente ?"
    j->IncluirCancelar();
    j->PoeTexto(OrdemServicoEntrada::Caixas::Nome, QStringLiteral("JOÃO"));
    j->ExcluirSalvar();
    // Shows that the second save did take place; without this, a refused save would look the same
    // as one that does not print.
    EXPECT_EQ(Conta(QStringLiteral("OrdemServico"), QStringLiteral("Excluidos = 0")), 2);
    EXPECT_EQ(saida.documentos.size(), 1u);
    DefinePastaPrograma({});
}

// "I&mprimir" on a computer whose printing settings were never saved: the
// printer dialog (where a PDF file is chosen, no printer being installed),
// then the intake sheet; no "Erro ao imprimir".
TEST_F(EntradaTeste, ImprimirNumaInstalacaoNova)
{
    ServicosSaidaTeste saida;
    saida.semImpressora = true;
    DefinePastaPrograma(pasta.Caminho());
    // The case needs a folder with no settings file; one left there would make this an
    // installation already set up.
    ASSERT_FALSE(QFile::exists(ArquivoIni()));
    auto* j = Abre();
    j->IncluirCancelar();
    j->PoeTexto(OrdemServicoEntrada::Caixas::Nome, QStringLiteral("ANA"));
    j->ExcluirSalvar();
    EXPECT_TRUE(saida.documentos.empty()) << "nothing printed by itself";
    const QString pdf = pasta.Arquivo(QStringLiteral("entrada.pdf"));
    // The path is the answer the printer dialog will give, so it is queued before the printing
    // starts.
    saida.respostasImpressora.push_back(pdf);
    j->Imprimir();
    EXPECT_EQ(saida.dialogosImpressora, 1);
    EXPECT_FALSE(Textos().contains(QStringLiteral("Erro ao imprimir"))) << Textos().join(u'|').toStdString();
    // The size of a file that does not exist is 0, so this also checks that the file was made.
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    DefinePastaPrograma({});
}

TEST_F(EntradaTeste, SemOrdemMostradaDigitarNaoAbreAlteracao)
{
    InsereOrdem(1, QStringLiteral("ANA"));
    auto* j = Abre();
    // Keys in a list box and in a text box, since either could open a change. With no order shown
    // there is no row for the change to be saved to.
    Tecla(j->Combo1[OrdemServicoEntrada::Combos::Marca]->lineEdit(), QStringLiteral("SONY"));
    Tecla(j->Text1[OrdemServicoEntrada::Caixas::Bairro], QStringLiteral("CENTRO"));
    EXPECT_EQ(j->EstadoAtual(), OrdemServicoEntrada::Estado::Vazio);
    EXPECT_FALSE(j->Botao[OrdemServicoEntrada::Botoes::ExcluirSalvar]->isEnabled());
    // Called directly although the button is disabled: it must neither save what was typed nor
    // delete the stored order.
    j->ExcluirSalvar();
    EXPECT_EQ(Conta(QStringLiteral("OrdemServico")), 1);
}

TEST_F(EntradaTeste, MaiusculasEUmaRecusaPorTecla)
{
    // With this setting typed text turns to capitals, the accented letter included: "é" becomes
    // "É".
    sessao.empresa.TipoLetra = true;
    const qint64 id = InsereOrdem(7, QStringLiteral("ANA"), {{"Saida", -1}});
    auto* j = Abre();
    j->IncluirCancelar();
    Tecla(j->Text1[OrdemServicoEntrada::Caixas::Modelo], QStringLiteral("lcd é"));
    Tecla(j->Text1[OrdemServicoEntrada::Caixas::Observacao], QStringLiteral("a\nb"));
    EXPECT_EQ(j->Texto(OrdemServicoEntrada::Caixas::Modelo), QStringLiteral("LCD É"));
    // A line break typed as LF is kept in the box as CR and LF.
    EXPECT_EQ(j->Texto(OrdemServicoEntrada::Caixas::Observacao), QStringLiteral("A\r\nB"));
    j->IncluirCancelar();
    ASSERT_TRUE(j->MostraOrdem(7, id));
    Tecla(j->Text1[OrdemServicoEntrada::Caixas::NumeroSerie], QStringLiteral("xy"));
    // Two keys, two refusals: a key that showed the message twice would give 4. The typing and the
    // cancel before it add none.
    EXPECT_EQ(servicos.mensagens.size(), 2u);
}

TEST_F(EntradaTeste, ComPorcentagemOTipoSoVemDaLista)
{
    // With percentages in use the type carries a value, so it has to be chosen from the list; the
    // brand can still be typed.
    sessao.empresa.PorcentSN = true;
    auto* j = Abre();
    j->IncluirCancelar();
    Tecla(j->Combo1[OrdemServicoEntrada::Combos::Tipo]->lineEdit(), QStringLiteral("TV"));
    Tecla(j->Combo1[OrdemServicoEntrada::Combos::Marca]->lineEdit(), QStringLiteral("SONY"));
    EXPECT_EQ(j->Combo1[OrdemServicoEntrada::Combos::Tipo]->currentText(), QString());
    EXPECT_EQ(j->Combo1[OrdemServicoEntrada::Combos::Marca]->currentText(), QStringLiteral("SONY"));
}

// An exit date typed on a shown order (double click opens the box) is
// stored only when nothing is left to pay: with an amount to pay the save is
// refused naming it, nothing is written and the window keeps what was typed.
TEST_F(EntradaTeste, DataDeSaidaDigitadaComValorAPagarNaoEGravada)
{
    // Two orders that differ only in the amount left to pay, with whether the exit date is
    // expected to be stored.
    const struct {
        const char* pagar;
        bool grava;
    } casos[] = {{"530,25", false}, {"0,00", true}};
    // Raised before each insert, because the order of the first turn is still in the table: the
    // orders are 1 and 2.
    qint64 numero = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.pagar);
        servicos.mensagens.clear();
        const qint64 id = InsereOrdem(++numero, QStringLiteral("ANA"),
                                      {{"Saida", 0}, {"ValorPagar", QString::fromLatin1(caso.pagar)}});
        auto* j = Abre();
        ASSERT_TRUE(j->MostraOrdem(numero, id));
        QTest::mouseDClick(j->Text5[OrdemServicoEntrada::Datas::DataSaida], Qt::LeftButton);
        // The date box has to be open before the keys are sent, or the typed date would not reach
        // it.
        ASSERT_TRUE(j->Text5[OrdemServicoEntrada::Datas::DataSaida]->isEnabled());
        Tecla(j->Text5[OrdemServicoEntrada::Datas::DataSaida], QStringLiteral("14/12/2026"));
        EXPECT_EQ(j->EstadoAtual(), OrdemServicoEntrada::Estado::Alterando);
        j->ExcluirSalvar();
        if (caso.grava) {
            // The typed date also marks the order as out, with Saida at -1, and 14/12/2026 is
            // stored as 2026/12/14.
            EXPECT_EQ(Gravadas(QStringLiteral("OrdemServico"), {"Saida", "DataSaida", "SemCobranca"},
                               QStringLiteral("CodOSAut = ?"), {id}),
                      "Saida=-1 | DataSaida=2026/12/14 | SemCobranca=0");
        } else {
            // 530,25 is 53025 in cents. The expected text is taken from the error itself, so its
            // wording is kept in one place.
            EXPECT_EQ(Textos(), QStringList{CobrancaSaida::SaidaSemPagamento(Centavos(53025)).Texto()});
            EXPECT_EQ(servicos.mensagens.back().icone, Icone::Exclamacao);
            // The three columns read as they did before the save: no date, and the order still in
            // the shop.
            EXPECT_EQ(Gravadas(QStringLiteral("OrdemServico"), {"Saida", "DataSaida", "SemCobranca"},
                               QStringLiteral("CodOSAut = ?"), {id}),
                      "Saida=0 | DataSaida=Null | SemCobranca=0");
            EXPECT_EQ(j->Text5[OrdemServicoEntrada::Datas::DataSaida]->text(), QStringLiteral("14/12/2026"));
            EXPECT_EQ(j->EstadoAtual(), OrdemServicoEntrada::Estado::Alterando);
            // The refused change is still open, so the close would ask about saving. No lets the
            // window go without a second refusal.
            servicos.respostas.push_back(Resposta::Nao);
            j->Sair();
        }
        Apaga();
        Janelas::DescarregaTodas();
    }
}

} // namespace

} // namespace orders
