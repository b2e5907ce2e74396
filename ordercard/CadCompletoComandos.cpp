// The card's commands (one slot a button), the delete, the prints, the photos
// and the closing of the window.

#include "ordercard/CadCompleto.h"

#include "janelas/Mensagens.h"
#include "orders/CobrancaSaida.h"
#include "orders/ImpressaoOs.h"
#include "orders/TotaisOs.h"
#include "ordercard/ImagemAmpliada.h"
#include "platform/Camera.h"
#include "nucleo/Ini.h"
#include "platform/Janelas.h"
#include "platform/Jpeg.h"
#include "platform/Servicos.h"
#include "nucleo/Valores.h"
#include "registers/PesquisaCliente.h"
#include "registers/PesquisaClienteDados.h"
#include "shell/Avisos.h"
#include "shell/OrdensAlteradas.h"
#include "shell/FotoCamera.h"
#include "shell/Funcoes.h"
#include "shell/Identificacao.h"
#include "nucleo/Sessao.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include "ordercard/EspacoNomes.h"

namespace ordercard {


namespace {

// The literals hold accented Portuguese text, so they are read as UTF-8 whatever the system's code
// page.
QString S(const char* t) { return QString::fromUtf8(t); }

const QString& PalavraSalvar = TextosCartao::PalavraSalvar;

void NaoTemItem() { Mensagem(S("Não tem item"), Icone::Informacao, platform::Botoes::Ok, S("Proibido")); }

} // namespace

void CadCompleto::IncluirOrdem()
{
    Incluir();
}

void CadCompleto::SalvarOrdem()
{
    Salvar();
}

void CadCompleto::RetirarAparelho()
{
    Retirar();
}

void CadCompleto::Imprimir()
{
    ImprimeEntrada(1);
}

void CadCompleto::Excluir()
{
    // True means the user has to identify first, so the command stops here; Salvar and closeEvent
    // treat the same call alike.
    if (PedeIdentificacao(sessao_, TextosCartao::PalavraExcluir))
        return;
    ExcluiOs();
}

void CadCompleto::Sair()
{
    CancelaOuFecha();
}

void CadCompleto::GarantiaConserto()
{
    Garantia();
}

void CadCompleto::Autorizado()
{
    Decisao(DecisaoCartao::Aprovado);
}

void CadCompleto::NaoAutorizado()
{
    Decisao(DecisaoCartao::Recusado);
}

void CadCompleto::AguardaAutorizacao()
{
    Decisao(DecisaoCartao::Indeciso);
}

void CadCompleto::EntregarAparelho()
{
    Entregar();
}

void CadCompleto::LocalizarCliente()
{
    // The search opens by name, starting from whatever the customer name box holds.
    PesquisaCliente::Abre(sessao_, {DestinoCliente::OrdemServico, PesquisaClienteDados::Nome, Texto(Caixas::NomeCliente)});
}

void CadCompleto::LocalizarOrdem()
{
    LocalizaOrdem();
}

void CadCompleto::RemoverPeca()
{
    RemovePeca();
}

// One button serves two cases in AlteraPeca: with PecaManual set it appends a typed line,
// otherwise it changes the line at linhaPeca_.
void CadCompleto::AdicionarPeca()
{
    AlteraPeca();
}

void CadCompleto::FecharPeca()
{
    Frame[Quadros::EntradaPeca]->hide();
    // Closing the frame ends manual entry too; otherwise the next AlteraPeca would append a line
    // instead of changing the chosen one.
    PecaManual = false;
}

void CadCompleto::Estoque()
{
    // AdicionaPecaLista passes this box on as the quantity of the product picked, so a quantity
    // left from an earlier line must go first.
    PoeTexto(Caixas::QuantidadePeca, QString());
    PecaManual = false;
    Acoes::Executa(Acoes::AbrePesquisaProdutoCompleta);
}

void CadCompleto::Manual()
{
    PecaManual = true;
    Frame[Quadros::EntradaPeca]->show();
    // The loop relies on DescricaoPeca, QuantidadePeca, DescontoPeca and ValorPeca being
    // neighbours in Caixas, in that order. A box inserted between them would be emptied and
    // enabled too.
    for (int i = Caixas::DescricaoPeca; i <= Caixas::ValorPeca; ++i) {
        PoeTexto(i, QString());
        Txt[i]->setEnabled(true);
    }
}

void CadCompleto::RemoverServico()
{
    RemoveServico();
}

void CadCompleto::AlterarServico()
{
    AlteraServico();
}

void CadCompleto::FecharServico()
{
    Frame[Quadros::EdicaoServico]->hide();
}

void CadCompleto::AdicionarServico()
{
    Frame[Quadros::ListaServicos]->show();
}

void CadCompleto::FecharServicos()
{
    Frame[Quadros::ListaServicos]->hide();
}

void CadCompleto::IniciaWebCam()
{
    Webcam();
}

void CadCompleto::VideoContinuo()
{
    // CapturaFoto stops TVideo to freeze the frame taken; this starts the preview again. With the
    // webcam off there is no source to read, so the click does nothing.
    if (camera_)
        TVideo->start();
}

void CadCompleto::AbrirArquivo()
{
    AbreArquivoFoto();
}

void CadCompleto::CapturarImagem()
{
    CapturaFoto();
}

void CadCompleto::ImprimirOrcamento()
{
    ImprimeOrcamento();
}

void CadCompleto::AmpliarFoto()
{
    Amplia();
}

// --- new order, save, cancel ---------------------------------------------------------

void CadCompleto::Incluir()
{
    // Common end of the three ways into a new order: it drops what belonged to the order shown,
    // marks the card as new and sets the buttons. Callers clear or keep the fields beforehand,
    // then name the control that gets the focus.
    auto novaOrdem = [this](QWidget* foco) {
        // The order begun is new: nothing of the order shown before is kept
        // as "shown", so its rights and locks do not judge the new one.
        mostrada_.reset();
        osEntregue_ = false;
        alteracao_ = {};
        ChekBloq->setChecked(false);
        OsNova = 1;
        TabDados->setCurrentIndex(0);
        SemDecisao();
        foco->setFocus();
        // Buttons 0 to 10 run from IncluirOrdem to EntregarAparelho. After the loop SalvarOrdem
        // (1) and Sair (5) are enabled again, so of that group a new order offers just save and
        // cancel. Reordering Botoes changes what this loop locks.
        for (int b = 0; b <= 10; ++b)
            Botao[b]->setEnabled(false);
        Botao[Botoes::SalvarOrdem]->setEnabled(true);
        // From here Sair cancels the new order instead of closing the window; CancelaOuFecha reads
        // this mode, not the caption.
        PoeModoSaida(ModoSaida::Cancela);
        Botao[Botoes::Sair]->setEnabled(true);
    };
    // Starts from an empty card for a different customer. The services are cleared both in
    // servicos_ and in LExec, because row numbers of the one are used as indexes into the other.
    // LocalizarCliente (11) lies outside the loop in novaOrdem and is enabled on its own.
    auto outroCliente = [this, &novaOrdem] {
        LimpaCampos();
        servicos_.clear();
        LExec->clear();
        DesbloqueiaCampos();
        novaOrdem(Txt[Caixas::CpfCnpj]);
        Botao[Botoes::LocalizarCliente]->setEnabled(true);
    };
    // Garantia sets this flag and has already run LimpaBancada, so customer and device stay on the
    // card without a question. The number is emptied because the old one belongs to the returned
    // order.
    if (RetornoGarantia == 1) {
        DesbloqueiaCampos();
        PoeTexto(Caixas::NumeroOs, QString());
        // The old order's storage place says it left the shop: the new
        // order gets its own.
        PoeTexto(Caixas::LocalArmazenado, QString());
        novaOrdem(Txt[Caixas::CpfCnpj]);
        return;
    }
    // Without a name there is no customer to keep, so the question about the same customer is
    // skipped.
    if (Texto(Caixas::NomeCliente).isEmpty()) {
        outroCliente();
        return;
    }
    if (Mensagem(S("Incluir mesmo cliente ?"), Icone::Informacao, platform::Botoes::SimNao) == Resposta::Sim) {
        LimpaOrdem();
        servicos_.clear();
        LExec->clear();
        DesbloqueiaCampos();
        // novaOrdem clears these again, but HabilitaAlteracao runs before it and would otherwise
        // judge the new order by the delivery state and locks of the one shown before.
        mostrada_.reset();
        osEntregue_ = false;
        ChekBloq->setChecked(false);
        HabilitaAlteracao();
        novaOrdem(Ctxt[Combos::Tipo]);
    } else {
        outroCliente();
    }
}

void CadCompleto::Salvar()
{
    // The totals are worked out from the current lines before GravaOs runs, as closeEvent does
    // too.
    CalculaTotais();
    if (PedeIdentificacao(sessao_, PalavraSalvar))
        return;
    GravaOs();
}

void CadCompleto::CancelaOuFecha()
{
    // Cancel returns the card to its initial state and leaves the window open. RetornoGarantia is
    // reset as well, or the next Incluir would take the guarantee path and keep the old customer
    // and device.
    if (modoSaida_ == ModoSaida::Cancela) {
        PoeModoSaida(ModoSaida::Fecha);
        RetornoGarantia = 0;
        EstadoInicial();
        return;
    }
    FechaJanela(this);
}

// --- commands that change the order: the guard first --------------------------------

void CadCompleto::Retirar()
{
    if (!HabilitaAlteracao())
        return;
    // The button is a switch: the new value is the opposite of the one shown. With no pick-up
    // marked, a click sets chamadoTecnico to true and shows the time box; a click on a marked one
    // sets false and hides it. The value waits in alteracao_ for the save.
    const bool chamado = !retiradaMarcada_;
    PoeRetirada(chamado, false);
    alteracao_.chamadoTecnico = chamado;
    DtHora->setVisible(chamado);
}

void CadCompleto::Garantia()
{
    // On an order already shown as guarantee the same button withdraws it. Just garantia is set to
    // false; the other pending values in alteracao_ stay as they are.
    if (decisaoMostrada_ == DecisaoCartao::Garantia) {
        if (!HabilitaAlteracao())
            return;
        for (int b : {Botoes::Imprimir, Botoes::Excluir, Botoes::Sair})
            Botao[b]->setEnabled(true);
        alteracao_.garantia = false;
        return;
    }
    if (Mensagem(S("Tem certeza que é garantia ?"), Icone::Exclamacao, platform::Botoes::SimNao) != Resposta::Sim)
        return;
    if (Mensagem(S("Quer gerar uma nova O.S para esse cliente ?"), Icone::Exclamacao, platform::Botoes::SimNao)
        == Resposta::Sim) {
        // The old number must be copied before Incluir empties NumeroOs. For a returned order
        // 1520, OsFabrica takes 1520 and the new order starts without a number of its own.
        PoeTexto(Caixas::OsFabrica, Texto(Caixas::NumeroOs));
        RetornoGarantia = 1;
        // This has to come before Incluir, whose guarantee path empties just the number and the
        // storage place and would carry the old bench work into the new order.
        LimpaBancada();
        Incluir();
        return;
    }
    if (!HabilitaAlteracao())
        return;
    // Guarantee on the same order. The values are copied one by one, so a pending value outside
    // these four, such as chamadoTecnico, survives. statusConserto is read below without a test,
    // so GarantiaNoCartao has to fill it.
    const AlteracaoCartao g = GarantiaNoCartao();
    alteracao_.aprovado = g.aprovado;
    alteracao_.recusado = g.recusado;
    alteracao_.garantia = g.garantia;
    alteracao_.statusConserto = g.statusConserto;
    PoeTexto(Caixas::DataContato, QString());
    // The four Situacoes are 0 to 3, so -1 names none of them; the status comes from the guarantee
    // sentence put into TxtStatus next.
    MarcaSituacao(-1);
    TxtStatus->setText(*g.statusConserto);
    PoeTexto(Caixas::LocalArmazenado, S("Retorno oficina"));
    PoeTexto(Caixas::Observacao, Texto(Caixas::Observacao) + S("\r\n") + S("APARELHO ESTÁ NA GARANTIA DA LOJA"));
    // The device is back in the shop. With the exit date empty, a later Entregar goes through the
    // amount and date steps again instead of passing straight to the print question.
    PoeTexto(Caixas::DataSaida, QString());
}

void CadCompleto::Decisao(DecisaoCartao decisao)
{
    if (!HabilitaAlteracao())
        return;
    // The three flags are replaced together, so no flag of an earlier decision stays beside the
    // new one. They wait in alteracao_ until the save; the contact date becomes today, also when
    // the quote is put back to undecided.
    const AlteracaoCartao d = AlteracaoDecisao(decisao);
    alteracao_.aprovado = d.aprovado;
    alteracao_.recusado = d.recusado;
    alteracao_.garantia = d.garantia;
    PoeTexto(Caixas::DataContato, DataMostrada(Sistema().Agora().date()));
}

void CadCompleto::Entregar()
{
    if (Mensagem(S("Entrega do produto ao cliente ?"), Icone::Pergunta, platform::Botoes::SimNao) != Resposta::Sim)
        return;
    // An approved quote goes straight to the checkout: no exit date is written here and no sheet
    // is offered.
    if (decisaoMostrada_ == DecisaoCartao::Aprovado && mostrada_) {
        EnviaAoCaixa();
        return;
    }
    // An exit date already in the box means the delivery was entered before, so amount, guard and
    // date are skipped and just the print question remains.
    if (Texto(Caixas::DataSaida).trimmed().isEmpty()) {
        // An amount to pay never leaves unnoticed: the checkout takes it
        // unless the clerk lets it go by name of the amount.
        Centavos valor =
            LeDinheiro(Texto(Caixas::ValorPagar))
                .value_or(CobrancaSaida::ValorAPagar(mostrada_ ? mostrada_->Texto(S("ValorPagar")) : QString()));
        // What earlier exits settled (booked at the checkout, or let go) is
        // not asked for again: a guarantee return owes what lies beyond it.
        if (mostrada_) {
            try {
                valor = valor - CobrancaSaida::JaAcertado(conexao_.banco(), mostrada_->Valor(S("CodOs")).toLongLong(),
                                                          mostrada_->Valor(S("CodOSAut")).toLongLong());
            } catch (const ErroBanco&) {
                // Unread, the whole amount is asked; the save checks it again.
            }
            // Earlier exits may have settled more than this order now shows: 120,00 to pay with
            // 150,00 settled gives -30,00, which becomes zero.
            valor = std::max(valor, Centavos());
        }
        // Without an order shown there is no key to tie a consent to or to send to the checkout,
        // so nothing is asked. The result is kept because it also decides below whether
        // semCobranca_ is filled.
        const bool pergunta = mostrada_ && CobrancaSaida::PedeCobranca(false, true, valor);
        // "Sim" lets the device leave without charge and goes on here; any other answer sends the
        // order to the checkout.
        if (pergunta
            && Mensagem(CobrancaSaida::PerguntaSemCobranca(valor), Icone::Exclamacao, platform::Botoes::SimNao)
                   != Resposta::Sim) {
            EnviaAoCaixa();
            return;
        }
        // The guard comes before both the consent and the exit date, so a refusal leaves neither
        // behind.
        if (!HabilitaAlteracao())
            return;
        if (pergunta)
            semCobranca_ = SemCobranca{mostrada_->Valor(S("CodOSAut")).toLongLong(), valor};
        PoeTexto(Caixas::DataSaida, DataMostrada(Sistema().Agora().date()));
    }
    if (Mensagem(S("Quer imprimir ordem serviço saída?"), Icone::Pergunta, platform::Botoes::SimNao) == Resposta::Sim)
        ImprimeEntrada(2);
}

// mostrada_ must hold an order, as it is read without a test. Entregar ensures this on both
// routes: by its own check for an approved quote, and through pergunta for an open amount.
void CadCompleto::EnviaAoCaixa()
{
    const Entregas::OsParaCaixa os{mostrada_->Valor(S("CodOs")).toLongLong(),
                                   mostrada_->Valor(S("CodOSAut")).toLongLong(), mostrada_->Texto(S("NomeCliente"))};
    // False means nothing took the order over. The window then stays open with the order on it; it
    // closes just when the checkout has received the number, key and name.
    if (!Acoes::Envia(Acoes::RegistraValorSaida, os)) {
        Mensagem(S("O registro do pagamento não está disponível; o aparelho não foi entregue."), Icone::Exclamacao);
        return;
    }
    FechaJanela(this);
}

void CadCompleto::LocalizaOrdem()
{
    bool ok = false;
    // An empty box or text such as "12a" is no number, and the search ends without a message.
    const qint64 numero = Texto(Caixas::NumeroOs).trimmed().toLongLong(&ok);
    if (!ok)
        return;
    try {
        const LeituraCartao l = CartaoDados(conexao_.banco()).PorNumero(numero);
        if (!l.ordem)
            return;
        // These are set just when an order was found, so a failed search leaves the current row
        // and count alone. MostraOs takes the row from corrente_, and the fields are unlocked once
        // it succeeds.
        corrente_ = l.ordem;
        registros_ = l.registros;
    } catch (const ErroBanco&) {
        return; // the search ends quietly
    }
    if (MostraOs())
        DesbloqueiaCampos();
}

// --- part and service lines ---------------------------------------------------------

void CadCompleto::RemovePeca()
{
    if (pecas_.isEmpty()) {
        NaoTemItem();
        return;
    }
    const int i = linhaPeca_;
    // linhaPeca_ is -1 until a line is chosen, and it may be left over from a longer list; both
    // cases end here.
    if (i < 0 || i >= pecas_.size())
        return;
    if (pecas_[i].controleEstoque) {
        Mensagem(S("Essa peça pode ser excluida somente pelo controle de estoque não é permitido a exclusão por "
                   "este formulário"),
                 Icone::Informacao, platform::Botoes::Ok, S("Controle de estoque"));
        Frame[Quadros::EntradaPeca]->hide();
        return;
    }
    liberacao_.Recolhe();
    // Removing a part asks for the altOrca right itself rather than going through
    // HabilitaAlteracao. Key 0 is used when no stored order is shown. A refusal also requests the
    // release for that key.
    const qint64 chave = mostrada_ ? mostrada_->Valor(S("CodOSAut")).toLongLong() : 0;
    if (!liberacao_.Efetivos(chave).altOrca) {
        Mensagem(S("Esta ordem de serviço já foi definido seu Status e valores e você não tem permissão para "
                   "alterar."),
                 Icone::Exclamacao);
        liberacao_.Pede(chave);
        return;
    }
    // A failed delete keeps the line: list and table still hold the same parts.
    try {
        // codPecAut 0 marks a line not stored yet, which just leaves the list. A stored part is
        // deleted from the database at once, without waiting for the card's save; RemoveServico,
        // by contrast, changes just the list in memory.
        if (pecas_[i].codPecAut != 0 && mostrada_)
            BancadaDados(conexao_.banco()).RemovePeca(CartaoDados::Chave(*mostrada_), pecas_[i].codPecAut);
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, Mensagens::ErroAoGravarPecas);
        return;
    }
    pecas_.removeAt(i);
    Excluido::Exibe(sessao_, S("Removido"));
    Frame[Quadros::EntradaPeca]->hide();
    CalculaTotais();
}

void CadCompleto::AdicionaPecaLista(const ProdutoEscolhido& produto)
{
    if (!HabilitaAlteracao())
        return;
    AdicionaProdutoLinhas(pecas_, produto, Texto(Caixas::QuantidadePeca));
    CalculaTotais();
}

namespace {

// A line's price and discount boxes, each read once here (blank is 0); one
// that is no amount is refused as the totals refuse a line (nullopt).
std::optional<std::pair<Centavos, Centavos>> LeValoresLinha(const QString& valor, const QString& desconto,
                                                           const QString& recusa)
{
    const auto v = LeDinheiro(valor);
    const auto d = LeDinheiro(desconto);
    if (!v || !d) {
        Mensagem(TextoErro(13, recusa), Icone::Critico, platform::Botoes::Ok, TextosCartao::TituloErroMostrar);
        return std::nullopt;
    }
    return std::pair{*v, *d};
}

} // namespace

// Manual mode appends a new line; otherwise the chosen line is changed. Both apply the change
// first and let CalculaTotais judge it: if it refuses, the list is put back and the totals are
// worked out again from the old lines.
void CadCompleto::AlteraPeca()
{
    // A lambda, so the boxes are read, and a bad amount reported, after the guard has let the
    // change through.
    const auto valores = [this] {
        return LeValoresLinha(Texto(Caixas::ValorPeca), Texto(Caixas::DescontoPeca),
                              RecusaValorPeca(Texto(Caixas::DescricaoPeca)));
    };
    if (PecaManual) {
        if (!HabilitaAlteracao())
            return;
        const auto v = valores();
        if (!v)
            return;
        // No code until it is stored ("0000" then): the line's description
        // and price stay open to change.
        LinhaPecaOs l;
        l.descricao = Texto(Caixas::DescricaoPeca);
        // A blank quantity means one piece; other text is kept as typed and left to the totals to
        // accept or refuse.
        l.quantidade = Texto(Caixas::QuantidadePeca).trimmed().isEmpty() ? S("1") : Texto(Caixas::QuantidadePeca);
        l.venda = v->first;
        l.desconto = v->second;
        pecas_.append(l);
        Txt[Caixas::DescricaoPeca]->setFocus();
        if (!CalculaTotais()) {
            pecas_.removeLast();
            CalculaTotais();
        }
        return;
    }
    const int i = linhaPeca_;
    if (i < 0 || i >= pecas_.size())
        return;
    const auto nova = LeQuantidadeOs(Texto(Caixas::QuantidadePeca));
    const auto atual = LeQuantidadeOs(pecas_[i].quantidade);
    // A quantity may stay or grow. From 3, entering 2 is refused, while 3 passes so that price or
    // description can be changed alone. Text that is no quantity counts as 0 and is refused for a
    // line that has more.
    if (nova.value_or(0) < atual.value_or(0)) {
        Mensagem(S("Você não pode diminuir este item,somente aumentar sua quantidade,somente pelo controle de "
                   "estoque,exclua e insira novamente."));
        Frame[Quadros::EntradaPeca]->hide();
        return;
    }
    if (!HabilitaAlteracao())
        return;
    const auto v = valores();
    if (!v)
        return;
    // The whole line is kept, so a refusal by the totals restores description, quantity, price and
    // discount together.
    const LinhaPecaOs antes = pecas_[i];
    pecas_[i].descricao = Texto(Caixas::DescricaoPeca);
    pecas_[i].quantidade = Texto(Caixas::QuantidadePeca);
    pecas_[i].venda = v->first;
    pecas_[i].desconto = v->second;
    if (!CalculaTotais()) {
        pecas_[i] = antes;
        CalculaTotais();
    }
}

void CadCompleto::RemoveServico()
{
    if (servicos_.isEmpty()) {
        NaoTemItem();
        return;
    }
    // With nothing selected Qt returns -1. The row serves as index into servicos_, so LExec must
    // list the services in the same order.
    const int i = LExec->indexOfTopLevelItem(LExec->currentItem());
    // The guard is tested last: a click without a selected line neither starts editing nor brings
    // up a refusal.
    if (i < 0 || i >= servicos_.size() || !HabilitaAlteracao())
        return;
    servicos_.removeAt(i);
    Excluido::Exibe(sessao_, S("Removido"));
    Frame[Quadros::EdicaoServico]->hide();
    CalculaTotais();
}

void CadCompleto::AlteraServico()
{
    // The line selected in the services list itself.
    const int i = LExec->indexOfTopLevelItem(LExec->currentItem());
    if (i < 0 || i >= servicos_.size() || !HabilitaAlteracao())
        return;
    // Both amounts are read before the line is touched; the service code just goes into the
    // refusal message.
    const auto valores = LeValoresLinha(Text7[CaixasServico::ValorObraServico]->text(),
                                        Text7[CaixasServico::DescontoServico]->text(),
                                        RecusaValorServico(servicos_[i].codigo));
    if (!valores)
        return;
    const LinhaServicoOs antes = servicos_[i];
    servicos_[i].valorObra = valores->first;
    servicos_[i].valorDesconto = valores->second;
    Frame[Quadros::EdicaoServico]->hide();
    if (!CalculaTotais()) {
        servicos_[i] = antes;
        CalculaTotais();
    }
}

// --- delete ---------------------------------------------------------------------------

void CadCompleto::ExcluiOs()
{
    if (!mostrada_)
        return;
    // A refusal for lack of the right also returns the card to its initial state, unlike a "no" to
    // the question below, which leaves it as it was.
    if (!sessao_.Permite(Direito::OsEntAl)) {
        Negado::Exibe(sessao_);
        EstadoInicial();
        return;
    }
    if (Mensagem(Mensagens::SeraExcluido, Icone::Informacao, platform::Botoes::SimNao) != Resposta::Sim)
        return;
    // The user's Permanente right, not a question, decides which kind of delete Exclui carries out
    // and how the card is set afterwards.
    const bool fisica = sessao_.Permite(Direito::Permanente);
    const qint64 chave = mostrada_->Valor(S("CodOSAut")).toLongLong();
    std::optional<qint64> proxima;
    try {
        CartaoDados dados(conexao_.banco());
        proxima = dados.Exclui(chave, fisica, sessao_.usuario.nome);
        if (fisica) {
            // After a physical delete the row held here is gone, so it is replaced by the order
            // Exclui names as next. With no next order the row is empty and the count is 0.
            corrente_ = proxima ? dados.Le(*proxima) : std::nullopt;
            registros_ = corrente_ ? dados.ContaAtivas() : 0;
        }
    } catch (const ErroRegra& e) {
        // Money hangs on the order: nothing was deleted, the card stays.
        Mensagem(e.Texto(), Icone::Exclamacao);
        return;
    } catch (const ErroBanco& e) {
        // Unlike the rule refusal above, a database error empties the card, so no order stays on
        // it after a delete of unknown outcome.
        Mensagem(S("Sem registro") + QString::number(e.Numero()) + QLatin1Char('\n') + e.Texto(), Icone::Critico,
                 platform::Botoes::Ok, TextosCartao::TituloErroExcluir);
        LimpaCampos();
        EstadoInicial();
        return;
    }
    if (fisica) {
        EstadoInicial();
    } else {
        // For the other kind of delete the card is emptied and locked by hand. Both edit flags go
        // back to 0, so closing the window does not ask to save, and IncluirOrdem is free for a
        // new order.
        mostrada_.reset();
        LimpaCampos();
        BloqueiaCampos();
        OsNova = 0;
        OsEmEdicao = 0;
        Botao[Botoes::IncluirOrdem]->setEnabled(true);
        for (int b : {Botoes::SalvarOrdem, Botoes::RetirarAparelho, Botoes::Imprimir, Botoes::Excluir})
            Botao[b]->setEnabled(false);
        PoeModoSaida(ModoSaida::Fecha);
        Botao[Botoes::Sair]->setEnabled(true);
    }
    LDef->clear();
    defeitos_.clear();
    Excluido::Exibe(sessao_);
    // Reached just after a successful delete, since the refusals and errors above have returned.
    AvisaOrdensAlteradas();
}

// --- prints ----------------------------------------------------------------------------

namespace {
// The order a sheet is about: its number and the customer's name as stored
// (the card shows the name without apostrophes).
ChaveOrdem ChaveImpressao(const std::optional<LinhaFicha>& mostrada, const QString& numero, const QString& nome)
{
    // The stored name is used while the number box still shows that order's number. Once another
    // number is typed, the name in the box goes with it, so the sheet does not mix the two orders.
    if (mostrada && mostrada->Texto(S("CodOs")) == numero)
        return {numero, mostrada->Texto(S("NomeCliente"))};
    return {numero, nome};
}
} // namespace

void CadCompleto::ImprimeEntrada(int tipoFicha)
{
    const ChaveOrdem ordem = ChaveImpressao(mostrada_, Texto(Caixas::NumeroOs), Texto(Caixas::NomeCliente));
    // 2 picks the exit sheet, which Entregar asks for; other values pick the entry sheet, as
    // Imprimir does with 1.
    ImpressaoOs::Imprime(sessao_, tipoFicha == 2 ? ImpressaoOs::ChavesSaida : ImpressaoOs::ChavesEntrada, ordem, ArquivoIni());
}

void CadCompleto::ImprimeOrcamento()
{
    const ChaveOrdem ordem = ChaveImpressao(mostrada_, Texto(Caixas::NumeroOs), Texto(Caixas::NomeCliente));
    ImpressaoOs::Imprime(sessao_, ImpressaoOs::ChavesOrcamento, ordem, ArquivoIni());
}

// --- photos and the webcam ------------------------------------------------------------------

bool CadCompleto::NovaOsBloqueiaCamera()
{
    // True means blocked, with the message already shown, so callers just return.
    if (OsNova != 1)
        return false;
    Mensagem(TextosCartao::AntesDeCapturar, Icone::Informacao, platform::Botoes::Ok, TextosCartao::TituloCapturar);
    return true;
}

void CadCompleto::Webcam()
{
    // The caption is the on/off state here: a text other than "Inicia Web Cam" means running. It
    // must match the text DesligaCamera writes, or the button would no longer start the camera.
    if (Botao[Botoes::IniciaWebCam]->text() != S("Inicia Web Cam")) {
        DesligaCamera();
        return;
    }
    if (NovaOsBloqueiaCamera())
        return;
    camera_ = NovaFonteQuadros();
    if (!camera_->Conecta()) {
        // No camera: said so; the button, the preview and the photo stay.
        camera_.reset();
        Mensagem(TextoSemCamera, Icone::Exclamacao, platform::Botoes::Ok, TituloCamera);
        return;
    }
    TVideo->start();
    Botao[Botoes::IniciaWebCam]->setText(S("Encerra Web Cam"));
}

void CadCompleto::DesligaCamera()
{
    // IniciaWebCam is button 25, so the list needs at least 26 entries. With the tests on TVideo
    // and camera_, this can run before the controls exist and more than once.
    if (Botao.size() > 25)
        Botao[Botoes::IniciaWebCam]->setText(S("Inicia Web Cam"));
    if (TVideo)
        TVideo->stop();
    if (camera_) {
        camera_->Desconecta();
        camera_.reset();
    }
}

void CadCompleto::AbreArquivoFoto()
{
    if (!HabilitaAlteracao())
        return;
    const QString pasta = PastaImagens(sessao_.empresa.PastaImagem, sessao_.local.caminhoBanco);
    const QString arquivo = Sistema().EscolheArquivoAbrir(
        QString(),
        QDir(pasta).filePath(NomeFoto(Texto(Caixas::NumeroOs), Ctxt[Combos::Marca]->currentText(), FotoAtual)),
        S("Imagem (*.BMP *.bmp *.ICO *.ico *.JPG *.jpg *.Jpg *.jpeg)"));
    if (arquivo.isEmpty())
        return; // cancelled
    // The file is loaded before it is copied, so one that is no readable picture does not reach
    // the picture folder.
    const QImage imagem = CarregaImagem(arquivo);
    if (imagem.isNull()) {
        Mensagem(S("Não foi possível abrir a imagem: ") + CitaDigitado(arquivo));
        return;
    }
    // The photo is kept in the shop's picture folder, by its path there, so
    // every workstation shows it: a file from elsewhere is copied in first.
    QString guardado;
    try {
        guardado = GuardaNaPastaImagens(arquivo, pasta,
                                        NomeFoto(Texto(Caixas::NumeroOs), Ctxt[Combos::Marca]->currentText(), FotoAtual));
    } catch (const ErroSaveJPG&) {
        Mensagem(S("Não foi possível copiar a imagem para a pasta de imagens: ") + QDir::toNativeSeparators(pasta),
                 Icone::Critico);
        return;
    }
    // The picture changes after the copy has succeeded; a failed copy leaves the photo shown and
    // its path as they were.
    imagem_ = imagem;
    PoeFotoNaCaixa();
    // Slots count from 1 and the path boxes from 0: slot 2 writes TxtImagem[1]. At slot 0 no order
    // has been shown, so the picture appears but no path is kept.
    if (FotoAtual >= 1 && FotoAtual <= 3)
        TxtImagem[FotoAtual - 1]->setText(guardado);
}

void CadCompleto::CapturaFoto()
{
    if (NovaOsBloqueiaCamera())
        return;
    // No picture from the camera: said so, no dialog, the photo shown stays.
    const QImage quadro = QuadroParaCapturar(camera_.get());
    if (quadro.isNull())
        return;
    TVideo->stop(); // the preview freezes on the frame taken
    imagem_ = quadro;
    PoeFotoNaCaixa();
    // The guard comes after the frame is shown: on a refusal the picture stays in view, but no
    // file is written and no path changes.
    if (!HabilitaAlteracao())
        return;
    const QString arquivo =
        GravaFotoCapturada(sessao_, imagem_,
                           NomeFoto(Texto(Caixas::NumeroOs), Ctxt[Combos::Marca]->currentText(), FotoAtual) + S(".Jpg"));
    if (arquivo.isEmpty())
        return;
    if (FotoAtual >= 1 && FotoAtual <= 3)
        TxtImagem[FotoAtual - 1]->setText(CaminhoNaPastaImagens(arquivo, PastaImagens(sessao_.empresa.PastaImagem, sessao_.local.caminhoBanco)));
}

void CadCompleto::Amplia()
{
    ImagemAmpliada* ampliada = Janela<ImagemAmpliada>();
    Janelas::Mostra(ampliada);
    // The large view gets the picture now on the card, which may be a captured frame that was not
    // stored.
    ampliada->MostraImagem(imagem_);
}

// --- closing ------------------------------------------------------------------------------

void CadCompleto::closeEvent(QCloseEvent* evento)
{
    // The question comes up just while editing. Answering no closes the window without saving the
    // changes; answering yes closes it once GravaOs has stored the order.
    if (OsEmEdicao == 1) {
        if (Mensagem(Mensagens::AlterouDesejaSalvar, Icone::Exclamacao, platform::Botoes::SimNao) == Resposta::Sim) {
            // Re-identification first: the close is cancelled and the card
            // keeps its order, its new-order state and its camera; the
            // resumed save runs on them.
            if (PedeIdentificacao(sessao_, PalavraSalvar)) {
                evento->ignore();
                return;
            }
            CalculaTotais();
            if (!GravaOs()) {
                evento->ignore();
                return;
            }
        }
    }
    // This must come after the exits above that cancel the close: it ends the new-order state, the
    // camera and the release, which a card that stays open still needs.
    FechamentoReal();
    JanelaBase::closeEvent(evento);
}

void CadCompleto::FechamentoReal()
{
    OsNova = 0;
    RetornoGarantia = 0;
    DesligaCamera();
    // The blinking quote warning must not go on behind a closed window.
    TAvisaOrcamento->stop();
    liberacao_.Encerra();
}

} // namespace ordercard
