// The card window: showing an order, the edit guard, the hand-overs, the
// status warning and the blink, photos and webcam, delete, printing and the
// closing.

#include "BancoCartao.h"

#include "janelas/Mensagens.h"
#include "janelas/ModeloPaginado.h"
#include "ordercard/ComandosCartao.h"
#include "orders/CobrancaSaida.h"
#include "ordercard/ImagemAmpliada.h"
#include "platform/Cores.h"
#include "platform/saida/testes/ServicosSaidaTeste.h"
#include "platform/testes/CameraTeste.h"
#include "shell/Avisos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>
#include "ordercard/EspacoNomes.h"

namespace ordercard {

namespace {

// The apostrophe is the point of this name: the card shows it as JOSÉ DÁVILA while the table keeps
// it, so a lookup that used the shown text would miss the row.
const QString Jose = QStringLiteral("JOSÉ D'ÁVILA");

// Drives the real card window on the test database: rows are seeded first, then the card's own
// slots are called, and the outcome is read from its widgets, from the messages recorded in
// servicos and from the tables. Answers to questions are queued in servicos.respostas before the
// call that asks them. The one addition to BancoCartao is a probe for read-only boxes.
class CadCompletoTeste : public BancoCartao {
protected:
    // Txt holds both QLineEdit and QPlainTextEdit boxes, and isReadOnly() is declared separately
    // in each class, so the widget type has to be found out before asking.
    bool SomenteLeitura(CadCompleto* c, int i)
    {
        if (auto* l = qobject_cast<QLineEdit*>(c->Txt[i]))
            return l->isReadOnly();
        // This cast is unchecked: whatever is not a QLineEdit is taken for a QPlainTextEdit, so
        // pass only indexes of boxes that are one of the two.
        return static_cast<QPlainTextEdit*>(c->Txt[i])->isReadOnly();
    }
};

// An order is shown by its number and its row key together; both must match, as the call with 99
// and a valid key shows further down.
TEST_F(CadCompletoTeste, MostraOrdemPelasChaves)
{
    // The flags leave separate traces on the card: Aprovado the decision label, ChamadoTecnico the
    // pick-up caption, OrdemBloqueada the tick box and Orcamento the selected status.
    const qint64 k = Ordem(12, Jose, {"Aprovado", "Orcamento", "ChamadoTecnico", "OrdemBloqueada"},
                           {{"CodCliente", "31"}, {"CpfCnpj", "01234567890"}, {"Tipo", "TV"},
                            {"StatusConserto", "TV JÁ ESTÁ ORÇAMENTADO"}});
    // Same number, another customer: a lookup by number alone could bring this row instead of the
    // one of k.
    Ordem(12, QStringLiteral("OUTRO"));
    CadCompleto* c = Cartao();
    // A card just loaded shows empty fields and does not blink.
    EXPECT_EQ(c->Texto(CadCompleto::Caixas::NumeroOs), "");
    EXPECT_FALSE(c->TAvisaOrcamento->isActive());

    // The third argument picks the tab to open, here 2, which the check of currentIndex() below
    // confirms.
    ASSERT_TRUE(c->MostraOrdem(12, k, 2));
    EXPECT_EQ(c->Texto(CadCompleto::Caixas::NumeroOs), "12");
    EXPECT_EQ(c->Texto(CadCompleto::Caixas::NomeCliente), "JOSÉ DÁVILA");
    // The eleven digits are grouped three, three, three and two: 01234567890 becomes
    // 012-345-678/90. The leading zero must survive, so the value cannot pass through a number on
    // its way.
    EXPECT_EQ(c->Texto(CadCompleto::Caixas::CpfCnpj), "012-345-678/90");
    // The situation box shows the pick-up phrase and not the StatusConserto text stored with the
    // order.
    EXPECT_EQ(c->Texto(CadCompleto::Caixas::SituacaoOs), "AGUARDANDO RETIRADA DO APARELHO NA CASA DO CLIENTE");
    EXPECT_EQ(c->Etiqueta[CadCompleto::Rotulos::DecisaoOrcamento]->text(), "Aprovado");
    EXPECT_EQ(c->Botao[CadCompleto::Botoes::RetirarAparelho]->text(), "&Retirado");
    EXPECT_EQ(c->Etiqueta[CadCompleto::Rotulos::DataContatoRotulo]->text(), "Hora combinada");
    EXPECT_FALSE(c->DtHora->isHidden());
    EXPECT_TRUE(c->ChekBloq->isChecked());
    EXPECT_TRUE(c->OptStatus[CadCompleto::Situacoes::SoOrcamento]->isChecked());
    EXPECT_TRUE(c->TAvisaOrcamento->isActive());
    EXPECT_EQ(c->TabDados->currentIndex(), 2);
    EXPECT_EQ(c->FotoAtual, 1);
    EXPECT_EQ(c->ModeloHistorico->ContaTotal(), 1);
    EXPECT_FALSE(SomenteLeitura(c, 2));

    // The blink: green, then yellow.
    c->TAvisaOrcamento_Timer();
    // The timer's handler is called by hand, so both colours are checked without waiting for real
    // ticks.
    EXPECT_EQ(NumeroCorWindows(c->Orca->palette().color(QPalette::Window)), CoresCartao::Verde);
    c->TAvisaOrcamento_Timer();
    EXPECT_EQ(NumeroCorWindows(c->Orca->palette().color(QPalette::Window)), CoresCartao::Amarelo);

    // A key that finds nothing leaves the card as it was.
    EXPECT_FALSE(c->MostraOrdem(99, k));
    EXPECT_EQ(c->Texto(CadCompleto::Caixas::NumeroOs), "12");

    // Clearing for a new order stops the blink.
    servicos.respostas.push_back(Resposta::Nao); // "Incluir mesmo cliente ?"
    // The queued Não means that the customer is not carried over to the new order, which is why
    // the name ends empty.
    c->IncluirOrdem();
    EXPECT_FALSE(c->TAvisaOrcamento->isActive());
    EXPECT_EQ(c->OsNova, 1);
    EXPECT_EQ(c->Texto(CadCompleto::Caixas::NomeCliente), "");
}

// A show that fails halfway must not leave one order's data under another's keys: the card goes
// empty, locked and without a shown order, and a later good show opens it again.
TEST_F(CadCompletoTeste, MostrarQueFalhaDeixaOCartaoVazioETravado)
{
    const qint64 boa = Ordem(1, "ANA", {}, {{"Tipo", "TV"}});
    // The row exists and its keys match; only "abc" in ValorPagar cannot be read as an amount. The
    // show therefore fails on the content, unlike a key that finds nothing, which leaves the card
    // as it was.
    const qint64 ruim = Ordem(2, "BIA", {}, {{"ValorPagar", "abc"}});
    CadCompleto* c = Cartao();
    ASSERT_TRUE(c->MostraOrdem(1, boa));
    EXPECT_FALSE(c->MostraOrdem(2, ruim));
    EXPECT_EQ(servicos.mensagens.back().titulo, TextosCartao::TituloErroMostrar);
    EXPECT_EQ(servicos.mensagens.back().icone, Icone::Critico);
    // ANA was on the card before the failure, so empty boxes prove that neither the old order nor
    // part of BIA remains.
    EXPECT_EQ(c->Texto(CadCompleto::Caixas::NomeCliente), "");
    EXPECT_EQ(c->Texto(CadCompleto::Caixas::NumeroOs), "");
    EXPECT_TRUE(SomenteLeitura(c, 2));
    EXPECT_FALSE(c->Mostrada().has_value());
    EXPECT_FALSE(c->Botao[CadCompleto::Botoes::SalvarOrdem]->isEnabled());
    // The lock belongs to the failed show and not to the window: the same card accepts a good
    // order straight afterwards.
    EXPECT_TRUE(c->MostraOrdem(1, boa));
    EXPECT_FALSE(SomenteLeitura(c, 2));
}

// Two locks are tested in a fixed order. A delivered order (Saida) needs AltOs, then a locked one
// (OrdemBloqueada) needs AltOrca. With both flags set, no right gives the Finalizada refusal,
// AltOs alone moves on to Bloqueada, AltOrca alone still stops at Finalizada, and both rights let
// the change pass.
TEST_F(CadCompletoTeste, GuardaPorDireitosFinalizadaEBloqueada)
{
    const QString finalizada = TextosBancada::Finalizada;
    const QString bloqueada = TextosBancada::Bloqueada;
    const struct {
        short altOs, altOrca;
        bool saida, bloqueio;
        QString recusa; // empty: the change passes
    } casos[] = {
        {0, 0, false, false, {}},
        {0, 0, true, false, finalizada},
        {1, 0, true, false, {}},
        {0, 0, false, true, bloqueada},
        {0, 1, false, true, {}},
        {0, 0, true, true, finalizada},
        {1, 0, true, true, bloqueada},
        {0, 1, true, true, finalizada},
        {1, 1, true, true, {}},
    };
    qint64 n = 1;
    for (const auto& caso : casos) {
        QStringList sim;
        if (caso.saida)
            sim << "Saida";
        if (caso.bloqueio)
            sim << "OrdemBloqueada";
        const qint64 k = Ordem(n, "ANA", sim);
        // Both rights are written on each turn, granted or taken away, because the session
        // outlives the card and would otherwise carry the previous case's rights into this one.
        sessao.Concede(Direito::AltOs, caso.altOs);
        sessao.Concede(Direito::AltOrca, caso.altOrca);
        CadCompleto* c = Cartao();
        ASSERT_TRUE(c->MostraOrdem(n, k));
        // Messages from showing the order are dropped here, so that back() below can only be one
        // raised by the guard.
        servicos.mensagens.clear();
        const bool passou = c->HabilitaAlteracao();
        // recusa serves as the expected result as well: an empty text means that the change passes
        // and the card enters edit mode.
        EXPECT_EQ(passou, caso.recusa.isEmpty()) << n;
        EXPECT_EQ(c->OsEmEdicao, passou ? 1 : 0) << n;
        if (!passou) {
            ASSERT_FALSE(servicos.mensagens.empty());
            EXPECT_EQ(servicos.mensagens.back().texto, caso.recusa) << n;
            EXPECT_EQ(servicos.mensagens.back().icone, Icone::Exclamacao);
            // A refusal also sets the identification context of the session, the same field that
            // the save and the delete fill with their own words.
            EXPECT_EQ(sessao.identificacao.contexto, "LiberaAltOs");
        } else {
            // Edit mode shows in three buttons at once: exit turns into cancel, save opens and
            // including another order closes.
            EXPECT_EQ(c->Botao[CadCompleto::Botoes::Sair]->text(), "&Cancelar");
            EXPECT_TRUE(c->Botao[CadCompleto::Botoes::SalvarOrdem]->isEnabled());
            EXPECT_FALSE(c->Botao[CadCompleto::Botoes::IncluirOrdem]->isEnabled());
        }
        // Whoever holds AltOrca sees the lock box unticked, refused or not.
        if (caso.altOrca == 1) {
            EXPECT_FALSE(c->ChekBloq->isChecked());
        }
        // The card is unloaded so that the next turn starts with a fresh window and not with one
        // still in edit mode.
        Janelas::DescarregaTodas();
        Apaga();
        ++n;
    }
}

TEST_F(CadCompletoTeste, DefeitoRecusadoPelaGuardaNaoSaiDaLista)
{
    // BancoCartao turns the list of defects off, and this test works on that list, so it is turned
    // on before the card loads.
    sessao.empresa.AtivaDef = true;
    const qint64 k = Ordem(5, "ANA", {"Saida"});
    InsereDefeito(5, "ANA", "1", "NAO LIGA");
    InsereDefeito(5, "ANA", "2", "SEM SOM");
    CadCompleto* c = Cartao();
    ASSERT_TRUE(c->MostraOrdem(5, k));
    ASSERT_EQ(c->LDef->topLevelItemCount(), 2);
    // The click handler is called without a mouse event, so the current item has to be set first;
    // it is the line the handler tries to remove.
    c->LDef->setCurrentItem(c->LDef->topLevelItem(0));
    c->LDef_Click();
    EXPECT_EQ(servicos.mensagens.back().texto, TextosBancada::Finalizada);
    EXPECT_EQ(c->LDef->topLevelItemCount(), 2);
    // A key typed into a box of that order changes nothing either.
    Tecla(c->Txt[CadCompleto::Caixas::LocalArmazenado], QStringLiteral("X"));
    EXPECT_EQ(c->Texto(CadCompleto::Caixas::LocalArmazenado), "");
    EXPECT_EQ(c->OsEmEdicao, 0);

    // The right is granted while the same card stays loaded, and the same click now passes: the
    // guard looks at the session when the change is tried, not when the order is shown.
    sessao.Concede(Direito::AltOs);
    c->LDef->setCurrentItem(c->LDef->topLevelItem(0));
    c->LDef_Click();
    ASSERT_EQ(c->LDef->topLevelItemCount(), 1);
    EXPECT_EQ(c->LDef->topLevelItem(0)->text(1), "SEM SOM");
    // The visible list and Defeitos() have to shrink together; a check of the widget alone would
    // miss a defect still held by the card.
    EXPECT_EQ(c->Defeitos().size(), 1);

    // Emptying the widget directly leaves the handler without a current item, which must end in a
    // message and not in a null item being used.
    c->LDef->clear();
    c->LDef_Click();
    EXPECT_EQ(servicos.mensagens.back().texto, "Não tem item");
    EXPECT_EQ(servicos.mensagens.back().titulo, "Proibido");
}

// Moving a repaired order to another status warns but does not forbid: the clicked option stays
// selected, while the phrase TV CONSERTADO is kept instead of one for the new status.
TEST_F(CadCompletoTeste, SituacaoConsertadaAvisaEMantemAFrase)
{
    const qint64 k = Ordem(3, "ANA", {"CONSERTADO"}, {{"Tipo", "TV"}, {"StatusConserto", "TV CONSERTADO"}});
    const qint64 k2 = Ordem(4, "ANA", {}, {{"Tipo", "RADIO"}});
    CadCompleto* c = Cartao();
    ASSERT_TRUE(c->MostraOrdem(3, k));
    // True as soon as the repaired order is shown, before a status is clicked, so it comes from
    // the stored order.
    EXPECT_TRUE(c->ConsertadoAnterior());
    c->OptStatus[CadCompleto::Situacoes::AguardaPeca]->click();
    EXPECT_EQ(servicos.mensagens.back().texto, TextosCartao::Consertado);
    EXPECT_TRUE(c->OptStatus[CadCompleto::Situacoes::AguardaPeca]->isChecked());
    EXPECT_FALSE(c->OptStatus[CadCompleto::Situacoes::Consertado]->isChecked());
    EXPECT_EQ(c->TxtStatus->text(), "TV CONSERTADO");

    ASSERT_TRUE(c->MostraOrdem(4, k2));
    c->OptStatus[CadCompleto::Situacoes::DevolverCliente]->click();
    // Order 4 was not repaired, so the click does write its phrase, built around the order's Tipo:
    // RADIO gives DEVOLVER RADIO AO CLIENTE.
    EXPECT_EQ(c->TxtStatus->text(), "DEVOLVER RADIO AO CLIENTE");

    // Clearing forgets the repaired order.
    ASSERT_TRUE(c->MostraOrdem(3, k));
    servicos.respostas.push_back(Resposta::Sim); // "Incluir mesmo cliente ?"
    c->IncluirOrdem();
    // Forgotten even after the Sim to the same customer; kept, it would make the new order count
    // as one already repaired.
    EXPECT_FALSE(c->ConsertadoAnterior());
}

TEST_F(CadCompletoTeste, FotoDaWebcamGravadaEmJpegEMostrada)
{
    CameraTeste camera;
    // One fixed, mostly green frame (10, 200, 30), so that the picture can be recognised after its
    // trip through the JPEG file.
    camera.quadro = CameraTeste::Quadro(QColor(10, 200, 30));
    const qint64 k = Ordem(8, "ANA", {}, {{"Marca", "SEMP"}});
    CadCompleto* c = Cartao();
    ASSERT_TRUE(c->MostraOrdem(8, k));

    c->IniciaWebCam();
    EXPECT_EQ(c->Botao[CadCompleto::Botoes::IniciaWebCam]->text(), "Encerra Web Cam");
    EXPECT_TRUE(c->TVideo->isActive());
    // A single tick called by hand is enough to bring a frame onto the card, with no need to run
    // the event loop.
    c->TVideo_Timer();
    EXPECT_EQ(c->ImagemMostrada().size(), QSize(320, 240));

    // The name is put together from order 8, brand SEMP and slot 1. It is queued as the answer to
    // the file question, so the capture writes into the test's own folder.
    const QString arquivo = pasta.Arquivo(QStringLiteral("8SEMP1.Jpg"));
    servicos.arquivos.push_back(arquivo);
    c->CapturarImagem();
    EXPECT_FALSE(c->TVideo->isActive()); // frozen
    ASSERT_TRUE(QFile::exists(arquivo));
    EXPECT_EQ(QImageReader(arquivo).format(), "jpeg");
    EXPECT_EQ(c->TxtImagem[CadCompleto::CaixasFoto::Foto1]->text(), arquivo);
    // A capture changes the order, so it puts the card in edit mode like a typed key does.
    EXPECT_EQ(c->OsEmEdicao, 1);

    // Enlarged: a still copy.
    c->AmpliarFoto();
    ASSERT_TRUE(Carregada<ImagemAmpliada>());
    EXPECT_EQ(Janela<ImagemAmpliada>()->Imagem().size(), QSize(320, 240));

    // The slot shows its file again; slot 2 without a file shows nothing.
    c->IniciaWebCam();
    // Exactly one disconnect after the start, the capture and this second call: a camera left
    // connected, or let go twice, would show in the count.
    EXPECT_EQ(camera.desconexoes, 1);
    c->FotoSeguinte();
    EXPECT_EQ(c->FotoAtual, 2);
    // The two buttons name the slots they lead to, so on slot 2 they read Foto 1 and Foto 3.
    EXPECT_EQ(c->BotImg[CadCompleto::BotoesFoto::FotoAnterior]->text(), "Foto 1");
    EXPECT_EQ(c->BotImg[CadCompleto::BotoesFoto::FotoSeguinte]->text(), "Foto 3");
    EXPECT_TRUE(c->ImagemMostrada().isNull());
    c->FotoAnterior();
    EXPECT_EQ(c->FotoAtual, 1);
    const QImage lida = c->ImagemMostrada();
    ASSERT_FALSE(lida.isNull());
    // JPEG loses detail, so the pixel is not compared exactly: the frame had green 200, and
    // anything above 150 still proves that the right picture came back.
    EXPECT_GT(qGreen(lida.pixel(100, 100)), 150);

    // A new order not yet saved: no camera, no capture.
    servicos.respostas.push_back(Resposta::Nao);
    c->IncluirOrdem();
    servicos.mensagens.clear();
    c->IniciaWebCam();
    c->CapturarImagem();
    // One message from each of the two calls; the caption checked last shows that the camera did
    // not start in spite of the request.
    ASSERT_EQ(servicos.mensagens.size(), 2u);
    EXPECT_EQ(servicos.mensagens[0].texto, TextosCartao::AntesDeCapturar);
    EXPECT_EQ(servicos.mensagens[0].titulo, TextosCartao::TituloCapturar);
    EXPECT_EQ(c->Botao[CadCompleto::Botoes::IniciaWebCam]->text(), "Inicia Web Cam");
}

// A close that is refused must leave the card whole, with the new order, the edit mode and the
// running camera as they were; a close that goes through must let all of them go.
TEST_F(CadCompletoTeste, FechoCanceladoPelaIdentificacaoGuardaOEstado)
{
    CameraTeste camera;
    const qint64 k = Ordem(8, "ANA");
    // With this switch on, the save stops to ask who the user is. A Sim to saving on close
    // therefore cannot finish at once, and close() has to return false.
    sessao.identificaAoGravar = true;
    CadCompleto* c = Cartao();
    Janelas::Mostra(c);
    ASSERT_TRUE(c->MostraOrdem(8, k));
    c->IniciaWebCam();
    servicos.respostas.push_back(Resposta::Sim); // "Incluir mesmo cliente ?"
    c->IncluirOrdem();
    ASSERT_EQ(c->OsNova, 1);
    ASSERT_EQ(c->OsEmEdicao, 1);

    servicos.respostas.push_back(Resposta::Sim); // Mensagens::AlterouDesejaSalvar
    EXPECT_FALSE(c->close());
    EXPECT_EQ(sessao.identificacao.contexto, TextosCartao::PalavraSalvar);
    // Resetting the modes or the camera before knowing that the close goes through would break
    // these four checks, and the user would return to a card that had lost its new order.
    EXPECT_EQ(c->OsNova, 1);
    EXPECT_EQ(c->OsEmEdicao, 1);
    EXPECT_EQ(camera.desconexoes, 0);
    EXPECT_EQ(c->Botao[CadCompleto::Botoes::IniciaWebCam]->text(), "Encerra Web Cam");

    // Não to saving gives the changes up, so no identification is needed: the close passes, OsNova
    // falls back to 0 and the camera is disconnected once.
    servicos.respostas.push_back(Resposta::Nao);
    EXPECT_TRUE(c->close());
    EXPECT_EQ(c->OsNova, 0);
    EXPECT_EQ(camera.desconexoes, 1);
}

TEST_F(CadCompletoTeste, ExcluiPeloCartao)
{
    const qint64 um = Ordem(1, "ANA");
    const qint64 dois = Ordem(2, "ANA");
    const qint64 doze = Ordem(12, "ANA");
    // Orders 2 and 12 have the same customer and the same part code, and one number ends in the
    // other. A delete that matched the parts by name, or the number only loosely, would take lines
    // of the wrong order.
    Insere("PecasAplicadas", {{"CodOs", 12}, {"NomeCliente", "ANA"}, {"CodPeca", "5"}});
    Insere("PecasAplicadas", {{"CodOs", 2}, {"NomeCliente", "ANA"}, {"CodPeca", "5"}});
    CadCompleto* c = Cartao();

    // Without the right: "Acesso Negado", nothing goes.
    sessao.Concede(Direito::OsEntAl, false);
    ASSERT_TRUE(c->MostraOrdem(2, dois));
    c->Excluir();
    EXPECT_TRUE(Carregada<Negado>());
    EXPECT_EQ(Conta("OrdemServico"), 3);

    // Soft: marked, the card empty and locked.
    sessao.Concede(Direito::OsEntAl);
    ASSERT_TRUE(c->MostraOrdem(12, doze));
    servicos.respostas.push_back(Resposta::Nao);
    c->Excluir();
    // Não leaves the flag at 0; the second round, answered Sim, sets it to -1, the stored form of
    // yes.
    EXPECT_EQ(Coluna(doze, "Excluidos").toInt(), 0);
    servicos.respostas.push_back(Resposta::Sim);
    c->Excluir();
    EXPECT_EQ(Coluna(doze, "Excluidos").toInt(), -1);
    // The soft delete also records the session's user, MARIA, as the one who changed the order.
    EXPECT_EQ(Coluna(doze, "OsAlterado").toString(), "MARIA");
    EXPECT_EQ(c->Texto(CadCompleto::Caixas::NumeroOs), "");
    EXPECT_TRUE(c->Botao[CadCompleto::Botoes::IncluirOrdem]->isEnabled());
    EXPECT_FALSE(c->Botao[CadCompleto::Botoes::Excluir]->isEnabled());
    EXPECT_EQ(c->Botao[CadCompleto::Botoes::Sair]->text(), "Sai&r");

    // Physical: order 2 and its own parts only; the card shows order 1.
    sessao.Concede(Direito::Permanente);
    // With Permanente the same Excluir() removes the row itself and the order's parts instead of
    // marking it.
    ASSERT_TRUE(c->MostraOrdem(2, dois));
    servicos.respostas.push_back(Resposta::Sim);
    c->Excluir();
    EXPECT_EQ(Conta("OrdemServico", "CodOSAut = ?", {dois}), 0);
    EXPECT_EQ(Conta("PecasAplicadas", "CodOs = 12"), 1);
    EXPECT_EQ(Conta("PecasAplicadas", "CodOs = 2"), 0);
    // Order 2 is gone and 12 is marked as deleted, so 1 is the only order left for the card to
    // move to.
    EXPECT_EQ(c->Texto(CadCompleto::Caixas::NumeroOs), "1");
    EXPECT_EQ(c->Mostrada()->Valor("CodOSAut").toLongLong(), um);

    // Re-identification resumes the delete, not the save.
    sessao.identificaAoGravar = true;
    c->Excluir();
    // The same switch holds up both the save and the delete; the context word is what tells them
    // apart afterwards.
    EXPECT_EQ(sessao.identificacao.contexto, TextosCartao::PalavraExcluir);
}

TEST_F(CadCompletoTeste, ImprimeEntradaSaidaEOrcamento)
{
    ServicosSaidaTeste saida;
    // Printing takes its settings from the INI file. BancoCartao has set the program folder to the
    // test's own, so ArquivoIni() points there and these values do not reach other tests.
    for (const auto& [chave, valor] : QList<QPair<QString, QString>>{{"AutoImpressora", "0"},
                                                                    {"ImprimePadrao", "True"},
                                                                    {"NOsEntrada", "1"},
                                                                    {"NOsSaida", "2"},
                                                                    {"AutoLinha", "0"}})
        GravaIni("Impressao", chave, valor, ArquivoIni());
    // Two orders carry number 12, and the printed Tipo tells which was found: TELEVISOR belongs to
    // this one, while RADIO would mean that the number alone had decided.
    const qint64 k = Ordem(12, Jose, {}, {{"Tipo", "TELEVISOR"}});
    Ordem(12, "OUTRO", {}, {{"Tipo", "RADIO"}});
    CadCompleto* c = Cartao();
    ASSERT_TRUE(c->MostraOrdem(12, k));

    c->Imprimir();
    EXPECT_EQ(Textos(), QStringList());
    ASSERT_EQ(saida.documentos.size(), 1u);
    EXPECT_EQ(saida.documentos.back()->titulo, "Ordem de serviço - entrada");
    // The stored name finds the order, though the card shows it without '.
    EXPECT_TRUE(saida.documentos.back()->Texto("Tipo: TELEVISOR"));

    c->ImprimirOrcamento();
    ASSERT_EQ(saida.documentos.size(), 2u);
    EXPECT_EQ(saida.documentos.back()->titulo, "Orçamento");

    servicos.respostas.push_back(Resposta::Sim); // "Entrega do produto ao cliente ?"
    servicos.respostas.push_back(Resposta::Sim); // "Quer imprimir ordem serviço saída?"
    c->EntregarAparelho();
    // The delivery adds one document, the third, although NOsSaida is 2: that setting does not
    // show up as a second document here.
    ASSERT_EQ(saida.documentos.size(), 3u);
    EXPECT_EQ(saida.documentos.back()->titulo, "Ordem de serviço - saída");
    EXPECT_EQ(c->Texto(CadCompleto::Caixas::DataSaida), "14/12/2026");
    EXPECT_EQ(c->OsEmEdicao, 1);
    EXPECT_EQ(Coluna(k, "DataSaida").toString(), ""); // stored only by a save
}

// The pick-up toggle and the exit button act by the card's modes, whatever
// their captions say (a translation).
TEST_F(CadCompletoTeste, BotoesPeloModoNaoPelaLegenda)
{
    const qint64 k = Ordem(12, "ANA");
    CadCompleto* c = Cartao();
    ASSERT_TRUE(c->MostraOrdem(12, k));
    EXPECT_EQ(c->Botao[CadCompleto::Botoes::RetirarAparelho]->text(), "&Retirar");
    // A foreign caption is put in on purpose: code that compared the text with "&Retirar" would
    // now take the wrong branch.
    c->Botao[CadCompleto::Botoes::RetirarAparelho]->setText("Pick up");
    c->RetirarAparelho();
    // Comparing with a filled optional keeps three states apart: true, false and no value at all.
    // The second call must give an explicit false, not just an empty value.
    EXPECT_EQ(c->Alteracao().chamadoTecnico, std::optional<bool>(true));
    EXPECT_EQ(c->Botao[CadCompleto::Botoes::RetirarAparelho]->text(), "&Retirado");
    EXPECT_EQ(c->Etiqueta[CadCompleto::Rotulos::DataContatoRotulo]->text(), "Hora combinada");
    c->RetirarAparelho();
    EXPECT_EQ(c->Alteracao().chamadoTecnico, std::optional<bool>(false));
    EXPECT_EQ(c->Botao[CadCompleto::Botoes::RetirarAparelho]->text(), "&Retirar");
    EXPECT_EQ(c->Etiqueta[CadCompleto::Rotulos::DataContatoRotulo]->text(), "Data Contato:");

    // The toggles above have put the card in edit mode, so its exit button now means cancel.
    EXPECT_EQ(c->Botao[CadCompleto::Botoes::Sair]->text(), "&Cancelar");
    c->Botao[CadCompleto::Botoes::Sair]->setText("Cancel");
    c->Sair();
    EXPECT_EQ(c->OsEmEdicao, 0);
    EXPECT_EQ(c->Botao[CadCompleto::Botoes::Sair]->text(), "Sai&r");
    // In edit mode Sair() only gives up the change; the window has to stay loaded, and another
    // press would be needed to leave.
    EXPECT_NE(SeCarregada<CadCompleto>(), nullptr);
}

TEST_F(CadCompletoTeste, EntregasAbremOCartao)
{
    // The card's commands must be registered before the first Envia. Cartao() is not called in
    // this test, because it is the action that has to load the window.
    RegistraComandosCartao(sessao);
    const qint64 k = Ordem(6, "ANA", {}, {{"CodCliente", "3"}});
    Insere("Cliente", {{"CodCliente", "3"}, {"NomeCliente", "ANA"}, {"Telefone", "1133334444"}});
    // The hand-over carries the order number, the row key as text, the customer code and the tab
    // to open, here 2.
    EXPECT_TRUE(Acoes::Envia(Acoes::MostraOsCompleta, Entregas::OsEscolhida{"6", QString::number(k), "3", 2}));
    CadCompleto* c = SeCarregada<CadCompleto>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Texto(CadCompleto::Caixas::NumeroOs), "6");
    EXPECT_EQ(c->TabDados->currentIndex(), 2);

    EXPECT_TRUE(Acoes::Envia(Acoes::NovaOsCompletaParaCliente,
                             Entregas::ClienteEscolhido{"3", "ANA", Entregas::ClienteEscolhido::NovaOs::Sempre}));
    EXPECT_EQ(c->OsNova, 1);
    EXPECT_EQ(c->Texto(CadCompleto::Caixas::CodigoCliente), "3");
    // The hand-over brings only code and name, so the telephone was looked up in Cliente by code
    // 3; its ten digits are then shown with area code and hyphen.
    EXPECT_EQ(c->Texto(CadCompleto::Caixas::Telefone), "(11)3333-4444");
    EXPECT_EQ(c->TabDados->currentIndex(), 0);

    // A customer not found empties the customer block.
    c->RecebeCliente("99", "NINGUEM");
    EXPECT_EQ(c->Texto(CadCompleto::Caixas::CodigoCliente), "");
    EXPECT_EQ(c->Texto(CadCompleto::Caixas::Telefone), "");

    ProdutoEscolhido p;
    p.codPeca = "44";
    p.descricao = "FLY";
    p.precoVenda = "10,00";
    EXPECT_TRUE(Acoes::Envia(Acoes::ProdutoParaOsCompleta, p));
    EXPECT_TRUE(Acoes::Envia(Acoes::ProdutoParaOsCompleta, p));
    // The second hand-over of part 44 does not add a line but raises the quantity of the first: 2
    // times 10,00 makes the total of 20,00.
    ASSERT_EQ(c->Pecas().size(), 1);
    EXPECT_EQ(c->Pecas()[0].quantidade, "2");
    EXPECT_EQ(c->Texto(CadCompleto::Caixas::TotalPecas), "20,00");
}

// Without the services list the labour is typed into its box: the box is
// open like the others, takes digits and the comma, and the save writes it
// as money with the amount to pay.
TEST_F(CadCompletoTeste, MaoDeObraDigitadaSemListaDeServicos)
{
    sessao.Concede(Direito::OsTecAl);
    const qint64 k = Ordem(12, "ANA");
    Insere("PecasAplicadas", {{"CodOs", 12}, {"NomeCliente", "ANA"}, {"CodOsAut", k}, {"CodPeca", "5"},
                              {"Descricao", "FUSIVEL"}, {"Quantidade", "1"}, {"ValorVenda", "10,00"}});
    CadCompleto* c = Cartao();
    ASSERT_TRUE(c->MostraOrdem(12, k));
    ASSERT_EQ(c->Pecas().size(), 1);
    // The 29 boxes, labour included, must be open; the trace names the index of a box that is not.
    for (int i = 0; i <= 28; ++i)
        EXPECT_FALSE(SomenteLeitura(c, i)) << "Txt(" << i << ")";
    auto* mao = static_cast<QLineEdit*>(c->Txt[CadCompleto::Caixas::MaoObra]);
    mao->selectAll();
    // selectAll() makes the typing replace the old content, and the key filter of the box drops
    // the letter, so 3a5 leaves 35.
    Tecla(mao, "3a5");
    EXPECT_EQ(mao->text(), "35");
    EXPECT_EQ(c->OsEmEdicao, 1);
    c->SalvarOrdem();
    EXPECT_EQ(c->Texto(CadCompleto::Caixas::MaoObra), "35,00");
    // Labour 35,00 plus one part at 10,00 gives 45,00. The box and the table are both checked,
    // since the save has to write the same text it shows.
    EXPECT_EQ(c->Texto(CadCompleto::Caixas::ValorPagar), "45,00");
    EXPECT_EQ(Valor("OrdemServico", "CodOSAut", k, "MaoObra").toString(), "35,00");
    EXPECT_EQ(Valor("OrdemServico", "CodOSAut", k, "ValorPagar").toString(), "45,00");
}

// A guarantee order takes no quote decision, however it reaches the card.
TEST_F(CadCompletoTeste, GarantiaSemDecisaoTambemPelaEntrega)
{
    RegistraComandosCartao(sessao);
    const struct {
        bool garantia;
    } casos[] = {{true}, {false}};
    qint64 numero = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.garantia ? "garantia" : "sem garantia");
        ++numero;
        const qint64 k = Ordem(numero, "ANA", caso.garantia ? QStringList{"Garantia"} : QStringList{});
        ASSERT_TRUE(Acoes::Envia(Acoes::MostraOsCompleta,
                                 Entregas::OsEscolhida{QString::number(numero), QString::number(k), "", -1}));
        // The card is not unloaded between the two cases, so the second order arrives on the card
        // the guarantee order left behind, and the buttons closed for that one have to open again.
        CadCompleto* c = SeCarregada<CadCompleto>();
        ASSERT_TRUE(c);
        ASSERT_EQ(c->Texto(CadCompleto::Caixas::NumeroOs), QString::number(numero));
        // Buttons 7, 8 and 9 are closed for the guarantee order and open for the other; 2 to 6 and
        // 10 must be open for both, so that the rule does not spread to its neighbours.
        for (int b = 2; b <= 10; ++b)
            EXPECT_EQ(c->Botao[b]->isEnabled(), b < 7 || b > 9 || !caso.garantia) << "Botao(" << b << ")";
    }
}

// A part typed by hand whose price or discount is no amount is refused
// naming the part, as the totals name a line; nothing is added and what was
// typed stays in the boxes.
TEST_F(CadCompletoTeste, PecaDigitadaComValorQueNaoEValor)
{
    sessao.Concede(Direito::OsTecAl);
    const qint64 k = Ordem(12, "ANA");
    CadCompleto* c = Cartao();
    ASSERT_TRUE(c->MostraOrdem(12, k));
    const struct {
        const char *valor, *desconto;
    } casos[] = {{"3,,00", ""}, {"3,00", "abc"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.valor);
        c->Manual();
        c->PoeTexto(CadCompleto::Caixas::DescricaoPeca, "CAPACITOR");
        c->PoeTexto(CadCompleto::Caixas::ValorPeca, QString::fromUtf8(caso.valor));
        c->PoeTexto(CadCompleto::Caixas::DescontoPeca, QString::fromUtf8(caso.desconto));
        servicos.mensagens.clear();
        c->AdicionarPeca();
        ASSERT_FALSE(servicos.mensagens.empty());
        // The first case spoils the price and the second only the discount, yet both are reported
        // with the same words, naming the part and not the box.
        EXPECT_TRUE(servicos.mensagens.back().texto.contains("Valor da peça CAPACITOR não é um número"))
            << servicos.mensagens.back().texto.toStdString();
        EXPECT_EQ(servicos.mensagens.back().titulo, TextosCartao::TituloErroMostrar);
        EXPECT_TRUE(c->Pecas().isEmpty());
        EXPECT_EQ(c->Texto(CadCompleto::Caixas::ValorPeca), QString::fromUtf8(caso.valor));
        EXPECT_EQ(c->Texto(CadCompleto::Caixas::DescontoPeca), QString::fromUtf8(caso.desconto));
    }
    // Only the discount is corrected, because the good price 3,00 is still in its box from the
    // refused second case. The line then totals 3,00 less 0,50, which is 2,50.
    c->PoeTexto(CadCompleto::Caixas::DescontoPeca, "0,5");
    c->AdicionarPeca();
    ASSERT_EQ(c->Pecas().size(), 1);
    EXPECT_EQ(c->LPeca->topLevelItem(0)->text(4), "3,00");
    EXPECT_EQ(c->LPeca->topLevelItem(0)->text(5), "0,50");
    EXPECT_EQ(c->Texto(CadCompleto::Caixas::TotalPecas), "2,50");
}

// Part lines: a pick with an empty quantity box gets " 1"; a line typed by
// hand has no code until it is stored, which leaves its description and
// price open to change; the stored row gets "0000".
TEST_F(CadCompletoTeste, LinhasDePecaEscolhidaEDigitada)
{
    sessao.Concede(Direito::OsTecAl);
    const qint64 k = Ordem(12, "ANA");
    CadCompleto* c = Cartao();
    ASSERT_TRUE(c->MostraOrdem(12, k));
    ProdutoEscolhido p;
    p.codPeca = "44";
    p.descricao = "FLY";
    p.precoVenda = "10,00";
    c->PoeTexto(CadCompleto::Caixas::QuantidadePeca, QString());
    c->AdicionaPecaLista(p);
    ASSERT_EQ(c->Pecas().size(), 1);
    // The blank belongs to the text expected for a picked part. The line typed by hand gets "1"
    // without it, and the row saved below also holds '1'.
    EXPECT_EQ(c->LPeca->topLevelItem(0)->text(2), " 1");
    EXPECT_EQ(c->Texto(CadCompleto::Caixas::TotalPecas), "10,00");

    c->Manual(); // "&Manual"
    c->PoeTexto(CadCompleto::Caixas::DescricaoPeca, "CAPACITOR");
    c->PoeTexto(CadCompleto::Caixas::ValorPeca, "3,00");
    c->AdicionarPeca();
    ASSERT_EQ(c->Pecas().size(), 2);
    EXPECT_EQ(c->LPeca->topLevelItem(1)->text(0), "");
    EXPECT_EQ(c->LPeca->topLevelItem(1)->text(2), "1");
    // The picked part gives 10,00 and the typed one 1 times 3,00, together 13,00.
    EXPECT_EQ(c->Texto(CadCompleto::Caixas::TotalPecas), "13,00");

    const struct {
        int linha;
        bool aberta; // description and price open to change
    } abre[] = {{1, true}, {0, false}};
    // The open line is tried before the closed one, so the second turn must really disable the
    // boxes and cannot pass on their earlier state.
    for (const auto& a : abre) {
        SCOPED_TRACE(a.linha);
        c->LPeca->setCurrentItem(c->LPeca->topLevelItem(a.linha));
        c->LPeca_DblClick();
        EXPECT_EQ(c->Txt[CadCompleto::Caixas::DescricaoPeca]->isEnabled(), a.aberta);
        EXPECT_EQ(c->Txt[CadCompleto::Caixas::ValorPeca]->isEnabled(), a.aberta);
        EXPECT_EQ(c->Texto(CadCompleto::Caixas::DescricaoPeca), a.linha == 1 ? "CAPACITOR" : "FLY");
    }

    c->SalvarOrdem();
    EXPECT_EQ(Conta("PecasAplicadas", "CodPeca = '0000' AND Descricao = 'CAPACITOR'"), 1);
    EXPECT_EQ(Conta("PecasAplicadas", "CodPeca = '44' AND Quantidade = '1'"), 1);
    ASSERT_EQ(c->LPeca->topLevelItemCount(), 2);
    EXPECT_EQ(c->LPeca->topLevelItem(1)->text(0), "0000") << "the stored line shows its code";
}

// "Entregar" on an order with an amount to pay: approved, or "Não" on the
// question that names the amount, hands it to the checkout (nothing stored
// here); "Sim" fills the exit date and the save stores the delivery without
// charge with who confirmed it. Nothing to pay: no question.
TEST_F(CadCompletoTeste, EntregaComValorAPagarPassaPeloCaixaOuSemCobranca)
{
    sessao.Concede(Direito::OsTecAl);
    const struct {
        const char* nome;
        QStringList sim;
        const char* pagar;
        std::optional<Resposta> pergunta; // the answer to the question naming the amount
        bool caixa;                       // handed to the checkout
    } casos[] = {
        {"indeciso, sem cobrança", {}, "530,25", Resposta::Sim, false},
        {"recusado, para o caixa", {"Recusado"}, "530,25", Resposta::Nao, true},
        {"aprovado", {"Aprovado"}, "530,25", std::nullopt, true},
        {"nada a pagar", {"Recusado"}, "0,00", std::nullopt, false},
    };
    std::optional<Entregas::OsParaCaixa> caixa;
    // The test registers itself as the checkout. An empty caixa means that nothing was handed
    // over, and the reset on each turn keeps one case's hand-over from counting in the next.
    Acoes::Registra(Acoes::RegistraValorSaida, [&](const Entregas::OsParaCaixa& o) { caixa = o; });
    qint64 numero = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        caixa.reset();
        servicos.mensagens.clear();
        const QString pagar = QString::fromLatin1(caso.pagar);
        const qint64 k = Ordem(++numero, "ANA", caso.sim, {{"MaoObra", pagar}, {"ValorPagar", pagar}});
        CadCompleto* c = Cartao();
        ASSERT_TRUE(c->MostraOrdem(numero, k));
        // The assignment replaces the whole queue. A case that goes to the checkout never reaches
        // the print question, so its last answer stays unused and would otherwise be taken by the
        // next order.
        servicos.respostas = {Resposta::Sim}; // "Entrega do produto ao cliente ?"
        if (caso.pergunta)
            servicos.respostas.push_back(*caso.pergunta);
        servicos.respostas.push_back(Resposta::Nao); // "Quer imprimir ordem serviço saída?"
        c->EntregarAparelho();
        QStringList perguntas{"Entrega do produto ao cliente ?"};
        // Centavos counts cents, so 53025 is the 530,25 of the order; the question must name
        // exactly that amount.
        if (caso.pergunta)
            perguntas << CobrancaSaida::PerguntaSemCobranca(Centavos(53025));
        if (!caso.caixa)
            perguntas << "Quer imprimir ordem serviço saída?";
        // The whole list is compared, so a question too many, one missing or a changed order fails
        // as well as a wrong wording.
        EXPECT_EQ(Textos(), perguntas);
        EXPECT_EQ(caixa.has_value(), caso.caixa);
        if (caso.caixa) {
            EXPECT_EQ(caixa->codOs, numero);
            EXPECT_EQ(caixa->codOsAut, k);
            Apaga();
            // The hand-over must have unloaded the card, so c is not used again in this branch.
            EXPECT_EQ(SeCarregada<CadCompleto>(), nullptr);
        } else {
            EXPECT_EQ(c->Texto(CadCompleto::Caixas::DataSaida), "14/12/2026");
            c->SalvarOrdem();
            Apaga();
        }
        // An empty optional compares unequal to a value, so this is true only for the case
        // answered Sim. The order with nothing to pay is delivered too, but without the mark.
        const bool semCobranca = caso.pergunta == Resposta::Sim;
        // ValorPagar keeps its amount in all four cases: a delivery without charge is recorded by
        // SemCobranca and the clerk's name, not by setting the debt to zero.
        EXPECT_EQ(Gravadas("OrdemServico", {"Saida", "DataSaida", "ValorPagar", "SemCobranca", "SemCobrancaPor"},
                           "CodOSAut = ?", {k}),
                  Juntas({caso.caixa ? "Saida=0" : "Saida=-1",
                          caso.caixa ? "DataSaida=Null" : "DataSaida=2026/12/14", "ValorPagar=" + pagar,
                          semCobranca ? "SemCobranca=-1" : "SemCobranca=0",
                          semCobranca ? "SemCobrancaPor=MARIA" : "SemCobrancaPor=Null"}));
        Descarrega<CadCompleto>();
    }
}

// A guarantee return on the card after a delivery let go without charge
// (300,00), its labour raised to 350,00: "Entregar aparelho" names only the
// 50,00 added since, and the save lets that go as well.
TEST_F(CadCompletoTeste, RetornoDeGarantiaDepoisDeEntregaSemCobrancaPedeSoOAcrescentado)
{
    sessao.Concede(Direito::OsTecAl);
    // The starting state after the earlier delivery: 350,00 to pay, of which 300,00 were already
    // let go. The question below must therefore name 350,00 less 300,00, that is 5000 cents.
    const qint64 k = Ordem(16, "ANA", {"Garantia"},
                           {{"MaoObra", "350,00"}, {"ValorPagar", "350,00"}, {"SemCobranca", -1},
                            {"ValorSemCobranca", "300,00"}});
    CadCompleto* c = Cartao();
    ASSERT_TRUE(c->MostraOrdem(16, k));
    servicos.respostas = {Resposta::Sim, Resposta::Sim, Resposta::Nao};
    c->EntregarAparelho();
    EXPECT_EQ(Textos(), (QStringList{"Entrega do produto ao cliente ?", CobrancaSaida::PerguntaSemCobranca(Centavos(5000)),
                                     "Quer imprimir ordem serviço saída?"}));
    c->SalvarOrdem();
    // What is stored as let go grows to the whole 350,00, not to the 50,00 just confirmed.
    EXPECT_EQ(Gravadas("OrdemServico", {"Saida", "ValorPagar", "ValorSemCobranca"}, "CodOSAut = ?", {k}),
              "Saida=-1 | ValorPagar=350,00 | ValorSemCobranca=350,00");
}

// With the services list on, an order whose labour was typed where no list
// is kept (no service lines) shows that labour; "Entregar aparelho" names it
// in the question and the save keeps it, delivered without charge by the
// clerk's word.
TEST_F(CadCompletoTeste, ListaDeServicosNaoApagaAMaoDeObraGravada)
{
    sessao.Concede(Direito::OsTecAl);
    // With the list on, labour can come from the sum of the service lines. This order has no
    // lines, and an empty sum would wipe out the 40,75 that was stored.
    sessao.empresa.AtivaSer = true;
    const qint64 k = Ordem(14, "ANA", {}, {{"MaoObra", "40,75"}, {"ValorPagar", "40,75"}});
    CadCompleto* c = Cartao();
    ASSERT_TRUE(c->MostraOrdem(14, k));
    ASSERT_EQ(c->Texto(CadCompleto::Caixas::MaoObra), "40,75");
    ASSERT_EQ(c->Texto(CadCompleto::Caixas::ValorPagar), "40,75");
    servicos.respostas = {Resposta::Sim, Resposta::Sim, Resposta::Nao};
    c->EntregarAparelho();
    EXPECT_EQ(Textos(), (QStringList{"Entrega do produto ao cliente ?", CobrancaSaida::PerguntaSemCobranca(Centavos(4075)),
                                     "Quer imprimir ordem serviço saída?"}));
    c->SalvarOrdem();
    EXPECT_EQ(Gravadas("OrdemServico", {"Saida", "MaoObra", "ValorPagar", "SemCobranca"}, "CodOSAut = ?", {k}),
              "Saida=-1 | MaoObra=40,75 | ValorPagar=40,75 | SemCobranca=-1");
}

// An exit date typed by hand, or one let go for an amount the same save
// then changes, never lets an amount to pay leave uncharged: the save is
// refused naming the amount, nothing is stored and the card keeps what was
// typed.
TEST_F(CadCompletoTeste, SaidaSemCaixaNemConfirmacaoNaoEGravada)
{
    sessao.Concede(Direito::OsTecAl);
    const qint64 k = Ordem(12, "ANA", {"Recusado"}, {{"MaoObra", "530,25"}, {"ValorPagar", "530,25"}});
    CadCompleto* c = Cartao();
    ASSERT_TRUE(c->MostraOrdem(12, k));
    auto* saida = static_cast<QLineEdit*>(c->Txt[CadCompleto::Caixas::DataSaida]);
    // The date is typed straight into the box, which bypasses EntregarAparelho() and its
    // questions; the save is then the last place where the unpaid amount can be noticed.
    Tecla(saida, "15/12/2026");
    EXPECT_EQ(c->OsEmEdicao, 1);
    c->SalvarOrdem();
    EXPECT_EQ(Textos(), QStringList{CobrancaSaida::SaidaSemPagamento(Centavos(53025)).Texto()});
    EXPECT_EQ(servicos.mensagens.back().icone, Icone::Exclamacao);
    EXPECT_EQ(c->Texto(CadCompleto::Caixas::DataSaida), "15/12/2026");
    // Still in edit mode after the refusal, so the user can correct the date or go through the
    // delivery without typing it all again.
    EXPECT_EQ(c->OsEmEdicao, 1);

    // Let go for 530,25, then the labour typed makes it 35,00 in the same save.
    servicos.mensagens.clear();
    // The date left over from the first part is emptied, so the one saved next can only come from
    // EntregarAparelho().
    saida->clear();
    servicos.respostas = {Resposta::Sim, Resposta::Sim, Resposta::Nao};
    c->EntregarAparelho();
    auto* mao = static_cast<QLineEdit*>(c->Txt[CadCompleto::Caixas::MaoObra]);
    mao->selectAll();
    Tecla(mao, "35");
    c->SalvarOrdem();
    // The clerk's word was given for 530,25, and by the time of the save the amount is 35,00. Even
    // a lower amount is not covered by it, so the refusal names the new one, 3500 cents.
    EXPECT_EQ(Textos().last(), CobrancaSaida::SaidaSemPagamento(Centavos(3500)).Texto());
    // The row is as it was seeded, labour included: neither refused save has written a part of its
    // changes.
    EXPECT_EQ(Gravadas("OrdemServico", {"Saida", "DataSaida", "MaoObra", "ValorPagar", "SemCobranca"}, "CodOSAut = ?",
                       {k}),
              "Saida=0 | DataSaida=Null | MaoObra=530,25 | ValorPagar=530,25 | SemCobranca=0");
}

} // namespace

} // namespace ordercard
