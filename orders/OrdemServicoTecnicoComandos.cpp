// The commands, list events, key rules and closing of the technician's
// window (OrdemServicoTecnico.h). Every command catches its failures: nothing
// escapes a slot.

#include "orders/Defeito.h"
#include "janelas/Mensagens.h"
#include "orders/ComandosBancada.h"
#include "orders/EntregasOrdens.h"
#include "orders/ListaPecas.h"
#include "orders/OrdemServicoTecnico.h"
#include "orders/TotaisOs.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "shell/Acoes.h"
#include "shell/Avisos.h"
#include "shell/OrdensAlteradas.h"
#include "shell/Funcoes.h"
#include "shell/Identificacao.h"
#include "nucleo/Sessao.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include "orders/EspacoNomes.h"

namespace orders {

namespace {

const QString& TituloErroGravar = Mensagens::ErroAoGravarFormulario;

void NaoTemItem()
{
    Mensagem(QStringLiteral("Não tem item"), Icone::Informacao, platform::Botoes::Ok, QStringLiteral("Proibido"));
}

// A money box of the bench, read once where it was typed: blank is 0; a text
// that is no amount is refused (the message shown, the focus back in the
// box, what was typed kept).
std::optional<Centavos> LeCaixaValor(QLineEdit* caixa)
{
    // LeDinheiro gives no value for text it cannot read, which is what separates a bad entry from
    // a zero. The message quotes at most the first 40 characters, so a long paste does not swell
    // the box.
    const auto v = LeDinheiro(caixa->text());
    if (!v) {
        Mensagem(QStringLiteral("Valor inválido: \"%1\"").arg(caixa->text().left(40)), Icone::Critico);
        caixa->setFocus();
    }
    return v;
}

} // namespace

// The slots pass their bodies here as lambdas, so a throw ends in a message instead of passing
// through Qt's event loop, which does not support exceptions. The release is gathered before the
// action, so the guards the action calls already work with it.
void OrdemServicoTecnico::Comando(const std::function<void()>& acao)
{
    try {
        liberacao_.Recolhe();
        acao();
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, TituloErroGravar);
    } catch (const std::exception& e) {
        Mensagem(TextoErro(0, QString::fromLocal8Bit(e.what())), Icone::Critico, platform::Botoes::Ok, TituloErroGravar);
    }
}

void OrdemServicoTecnico::Salvar()
{
    Comando([this] {
        // A true answer means the save must wait. The key is the one RegistraComandosBancada
        // registers, and its resumption calls Salvar again from the top, so nothing before this
        // point may change the window.
        if (PedeIdentificacao(sessao_, QStringLiteral("OrdemTecnico")))
            return;
        // The window leaves the cancel mode before the outcome is known. Each path that does not
        // save must therefore call EstadoAlterando while alterado_ still stands, or the exit
        // button would close instead of cancelling.
        EstadoVisualizando();
        // A save refused or failed leaves the changes to cancel.
        if (Situacao() == SituacaoConserto::Nenhuma) {
            Mensagem(QStringLiteral("Defina a situação do conserto"), Icone::Critico);
            if (alterado_)
                EstadoAlterando();
            return;
        }
        if (!GravaServicoTecnico() && alterado_)
            EstadoAlterando();
    });
}

void OrdemServicoTecnico::Autorizado()
{
    Comando([this] {
        if (!ordem_ || !VerificaBloqueioOrdem())
            return;
        // Nothing is stored by the click itself. The mark travels as g.autorizado in the next
        // GravaServicoTecnico.
        autorizado_ = true;
    });
}

void OrdemServicoTecnico::Sair()
{
    Comando([this] {
        // One button has two meanings, and modoSaida_ decides, not alterado_. Cancelling drops the
        // change mark and shows the same order again by its two keys, which replaces the edited
        // lines with the stored ones; the window stays open.
        if (modoSaida_ == ModoSaida::Cancela) {
            EstadoVisualizando();
            alterado_ = false;
            if (ordem_)
                MostraOrdem(ordem_->codOs, ordem_->codOsAut);
        } else {
            FechaJanela(this);
        }
    });
}

void OrdemServicoTecnico::Estoque()
{
    Comando([this] {
        // AdicionaPecaLista hands this box's text to AdicionaProdutoLinhas when the picker's
        // choice arrives, so a quantity left over from an earlier entry would go in with the new
        // product.
        Text7[CaixasItem::Quantidade]->clear();
        pecaDigitada_ = false;
        Acoes::Executa(Acoes::AbrePesquisaProdutoOs);
    });
}

void OrdemServicoTecnico::Manual()
{
    Comando([this] {
        // With this flag set, AdicionaItem appends a new typed line through AdicionaPecaLista, and
        // RemoveItem does nothing. While it is clear, both act on the line linhaPeca_.
        pecaDigitada_ = true;
        Frame7->show();
        // Indexes 0 to 3 are the part frame's boxes, Peca to ValorPeca; 4 to 6 belong to the
        // service frame. They are enabled again because LPeca_DblClick disables the description
        // and the price for a part that has a code.
        for (int i = 0; i < 4; ++i) {
            Text7[i]->clear();
            Text7[i]->setEnabled(true);
        }
    });
}

void OrdemServicoTecnico::AdicionaServico()
{
    Comando([this] {
        // A code typed beside the button is the service to add; with
        // none, the catalogue opens to choose from.
        if (!Text8->text().trimmed().isEmpty()) {
            AdicionaServicoDigitado();
            return;
        }
        Frame6->show();
    });
}

void OrdemServicoTecnico::RemoveItem()
{
    Comando([this] {
        RemovePeca();
    });
}

void OrdemServicoTecnico::AdicionaItem()
{
    Comando([this] {
        AplicaEntradaPeca();
    });
}

void OrdemServicoTecnico::FechaItem()
{
    Comando([this] {
        Frame7->hide();
        pecaDigitada_ = false;
    });
}

void OrdemServicoTecnico::RemoveServico()
{
    Comando([this] {
        // The line removed is the one selected in the list, not linhaServico_, which belongs to
        // the entry frame. With lines present but none selected, i is -1 and the click does
        // nothing.
        const int i = LExec->currentIndex().isValid() ? LExec->currentIndex().row() : -1;
        if (servicos_.isEmpty()) {
            NaoTemItem();
            return;
        }
        if (i < 0 || !VerificaBloqueioOrdem())
            return;
        // The line leaves only the window's list here; the stored order changes when
        // GravaServicoTecnico sends servicos_ with the save.
        servicos_.removeAt(i);
        Excluido::Exibe(sessao_, QStringLiteral("Removido"));
        Frame8->hide();
        CalculaTotais();
    });
}

void OrdemServicoTecnico::AlteraServico()
{
    Comando([this] {
        // linhaServico_ is set by the double click on the list and may no longer match it, so the
        // range is checked before use. The short circuit also keeps the edit guard from starting a
        // change when there is no line to alter.
        if (linhaServico_ < 0 || linhaServico_ >= servicos_.size() || !VerificaBloqueioOrdem())
            return;
        const auto desconto = LeCaixaValor(Text7[CaixasItem::DescontoServico]);
        // The price is read only after the discount proved valid, so two bad boxes give one
        // message and the focus stays in the first. Neither field is assigned until both amounts
        // are known.
        const auto valor = desconto ? LeCaixaValor(Text7[CaixasItem::ValorServico]) : std::nullopt;
        if (!valor)
            return;
        servicos_[linhaServico_].valorDesconto = *desconto;
        servicos_[linhaServico_].valorObra = *valor;
        Frame8->hide();
        CalculaTotais();
    });
}

void OrdemServicoTecnico::FechaServico()
{
    Comando([this] {
        Frame8->hide();
    });
}

// Collects the window into one GravacaoBancada and hands it to BancadaDados. False means nothing
// was saved; alterado_ then tells the callers whether there are still changes to keep. Salvar uses
// it to return to the cancel mode, closeEvent to hold the window open.
bool OrdemServicoTecnico::GravaServicoTecnico()
{
    if (!ordem_)
        return false;
    const DireitosBancada direitos = liberacao_.Efetivos(ordem_->codOsAut);
    if (!TemDireito(sessao_, direitos.osTecAl)) {
        // Without the right the changes are given up, not kept pending: with the mark cleared,
        // Salvar stays in the viewing state and closeEvent lets the window close.
        alterado_ = false;
        return false;
    }
    // A service code typed and not added yet goes in with the save, or
    // stops it with the reason.
    if (sessao_.empresa.AtivaSer && !Text8->text().trimmed().isEmpty()
        && !AdicionaServicoDigitado())
        return false;
    // The typed code had to be settled first, because adding it changes servicos_ and recalculates
    // the totals, and both the text built from the list and the money boxes are read below.
    const bool listaDefeitos = sessao_.empresa.AtivaDef;
    const bool listaServicos = sessao_.empresa.AtivaSer;
    // The defect list decides the complaint only when it has lines; else the
    // complaint the order holds (typed at the counter) stays.
    if (listaDefeitos && !defeitos_.isEmpty()) {
        QStringList textos;
        for (const LinhaDefeitoOs& d : defeitos_)
            textos << d.defeito;
        PoeTextoCaixa(Text1[Caixas::Sintoma], TextoDaLista(textos));
    }
    // Unlike the defects, the services text is rebuilt even from an empty list, so removing the
    // last service also replaces the text. Both texts must be put in their boxes before g.sintoma
    // and g.servicoExecutado are read back from them.
    if (listaServicos) {
        QStringList textos;
        for (const LinhaServicoOs& s : servicos_)
            textos << s.servico;
        PoeTextoCaixa(Text1[Caixas::ServicoExecutado], TextoDaLista(textos));
    }
    GravacaoBancada g;
    g.mostrada = *ordem_;
    g.tecnico = Combo1->currentText().isEmpty() ? sessao_.tecnico.nome : Combo1->currentText();
    g.codTecnico = sessao_.tecnico.codigo;
    g.armazenado = TextoCaixa(Text1[Caixas::Local]);
    g.observacao = TextoCaixa(Text1[Caixas::Observacao]);
    g.servicoReal = TextoCaixa(Text1[Caixas::ServicoReal]);
    g.defeitoReal = TextoCaixa(Text1[Caixas::DefeitoConstatado]);
    g.sintoma = TextoCaixa(Text1[Caixas::Sintoma]);
    g.servicoExecutado = TextoCaixa(Text1[Caixas::ServicoExecutado]);
    g.statusConserto = Text3->text();
    // The money boxes, each read once here.
    const std::pair<QLineEdit*, Centavos GravacaoBancada::*> valores[] = {
        {Text2[Valores::MaoObra], &GravacaoBancada::maoObra},
        {Text2[Valores::ValorPecas], &GravacaoBancada::valorVenda},
        {Text2[Valores::ValorPagar], &GravacaoBancada::valorPagar},
        {Text9, &GravacaoBancada::valorPecas},
        {Text11, &GravacaoBancada::valorDescontoPeca},
    };
    // The loop ends at the first box that is no amount. LeCaixaValor has already told the user and
    // placed the focus, and since Grava comes later, nothing has reached the database.
    for (const auto& [caixa, destino] : valores) {
        const auto valor = LeCaixaValor(caixa);
        if (!valor)
            return false;
        g.*destino = *valor;
    }
    g.situacao = Situacao();
    g.autorizado = autorizado_;
    g.listaServicos = listaServicos;
    g.listaDefeitos = listaDefeitos;
    g.servicos = servicos_;
    g.defeitos = defeitos_;
    g.pecas = pecas_;
    g.direitos = direitos;
    g.liberadoPor = liberacao_.LiberadoPor(ordem_->codOsAut);
    ResultadoBancada r;
    try {
        Ampulheta ampulheta;
        r = BancadaDados(conexao_.banco()).Grava(g);
    } catch (const RecusaBancada& e) {
        Mensagem(e.Texto(), Icone::Exclamacao);
        // A refusal because the order was altered brings the stored order back onto the window, so
        // the next attempt starts from a fresh ordem_. Other refusals leave the window's contents
        // alone for the user to correct.
        if (e.motivo == RecusaBancada::Alterada)
            MostraOrdem(ordem_->codOs, ordem_->codOsAut);
        return false;
    } catch (const ErroBanco& e) {
        // Handled here and not left to Comando, because Salvar needs the false return to go back
        // to the cancel mode; an exception passing through would skip that step.
        MensagemErroGravacao(e, TituloErroGravar);
        return false;
    }
    alterado_ = false;
    AvisaOrdensAlteradas();
    if (r.pedidos.isEmpty()) {
        Gravado::Exibe(sessao_);
    } else {
        // When the save produced stock requests, the notice carries the last of them; earlier ones
        // in the list are not shown.
        Gravado* aviso = Gravado::Exibe(sessao_, QStringLiteral("Pedido estoque"));
        aviso->Label2->setText(r.pedidos.last());
        aviso->Label2->show();
    }
    // The order is shown again so that ordem_ and the lines reflect what was just stored: the next
    // save sends *ordem_ as g.mostrada.
    MostraOrdem(ordem_->codOs, ordem_->codOsAut);
    return true;
}

// Reached from the picker's action as well as from the entry frame, so it cannot rely on Comando
// and has its own catch for database failures. Both paths end in the same totals check, which can
// still undo the addition.
void OrdemServicoTecnico::AdicionaPecaLista(const ProdutoEscolhido* produto)
{
    try {
        if (!ordem_ || !VerificaBloqueioOrdem())
            return;
        // The copy is the way back: when CalculaTotais refuses the new lines, the list is restored
        // whole and the totals are calculated again from it. This also covers a picked product
        // that only raised the quantity of an existing line.
        const QList<LinhaPecaOs> antes = pecas_;
        if (produto) {
            AdicionaProdutoLinhas(pecas_, *produto, Text7[CaixasItem::Quantidade]->text());
        } else {
            // A blank quantity counts as one, while a typed 0, a negative number or unreadable
            // text is refused. The boxes keep their contents on a refusal, since they are cleared
            // only after the totals were accepted.
            if (Text7[CaixasItem::Quantidade]->text().trimmed().isEmpty())
                Text7[CaixasItem::Quantidade]->setText(QStringLiteral("1"));
            const auto q = LeQuantidadeOs(Text7[CaixasItem::Quantidade]->text());
            if (!q || *q <= 0) {
                Mensagem(QStringLiteral("Quantidade inválida: \"%1\"").arg(Text7[CaixasItem::Quantidade]->text().left(40)), Icone::Critico);
                return;
            }
            const auto venda = LeCaixaValor(Text7[CaixasItem::ValorPeca]);
            const auto desconto = venda ? LeCaixaValor(Text7[CaixasItem::DescontoPeca]) : std::nullopt;
            if (!desconto)
                return;
            // No code is set on a typed part. LPeca_DblClick relies on the empty code to let its
            // description and price be edited later.
            LinhaPecaOs l;
            l.descricao = Text7[CaixasItem::Peca]->text();
            l.quantidade = FormaQuantidade(*q);
            l.venda = *venda;
            l.desconto = *desconto;
            pecas_.append(l);
        }
        if (!CalculaTotais()) {
            pecas_ = antes;
            CalculaTotais();
            return;
        }
        Gravado::Exibe(sessao_, QStringLiteral("Adicionado lista"));
        for (int i = 0; i < 4; ++i)
            Text7[i]->clear();
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, TituloErroGravar);
    }
}

void OrdemServicoTecnico::RemovePeca()
{
    // While a new part is being typed, the entry frame stands for no line of the list, so there is
    // nothing to remove.
    if (pecaDigitada_)
        return;
    if (pecas_.isEmpty()) {
        NaoTemItem();
        return;
    }
    if (linhaPeca_ < 0 || linhaPeca_ >= pecas_.size())
        return;
    if (pecas_[linhaPeca_].controleEstoque) {
        Mensagem(QStringLiteral("Essa peça pode ser excluida somente pelo controle de estoque não é permitido a "
                                "exclusão por este formulário"),
                 Icone::Informacao, platform::Botoes::Ok, QStringLiteral("Controle de estoque"));
        return;
    }
    liberacao_.Recolhe();
    // This right is checked apart from the general edit guard and before it. After the offer of a
    // release the removal is not resumed: the user presses the button again, and Comando gathers
    // the release first.
    if (!liberacao_.Efetivos(ordem_->codOsAut).altOrca) {
        Mensagem(QStringLiteral("Esta ordem de serviço já foi definido seu Status e valores e você não tem "
                                "permissão para alterar."),
                 Icone::Exclamacao);
        PedeLiberacao();
        return;
    }
    if (!VerificaBloqueioOrdem())
        return;
    // The removal goes to BancadaDados at once, without waiting for Salvar. It comes before the
    // list is touched, so a database failure leaves the line on the window and Comando shows the
    // error.
    BancadaDados(conexao_.banco()).RemovePeca(*ordem_, pecas_[linhaPeca_].codPecAut);
    pecas_.removeAt(linhaPeca_);
    // The rows after the removed one have moved up, so the old index would now point at another
    // part.
    linhaPeca_ = -1;
    Excluido::Exibe(sessao_, QStringLiteral("Removido"));
    Frame7->hide();
    CalculaTotais();
}

void OrdemServicoTecnico::AplicaEntradaPeca()
{
    if (pecaDigitada_) {
        // The focus moves before the addition, not after it, so that a money box refused by
        // LeCaixaValor can still take the focus for itself. When the part is accepted, the cursor
        // is ready for the next description.
        Text7[CaixasItem::Peca]->setFocus();
        AdicionaPecaLista(nullptr);
        return;
    }
    if (linhaPeca_ < 0 || linhaPeca_ >= pecas_.size())
        return;
    LinhaPecaOs& l = pecas_[linhaPeca_];
    const auto nova = LeQuantidadeOs(Text7[CaixasItem::Quantidade]->text());
    const auto atual = LeQuantidadeOs(l.quantidade);
    if (!nova || *nova <= 0) {
        Mensagem(QStringLiteral("Quantidade inválida: \"%1\"").arg(Text7[CaixasItem::Quantidade]->text().left(40)), Icone::Critico);
        return;
    }
    // Quantities may only grow or stay equal: with 2 on the line, typing 1 is refused, while 2 or
    // 3 passes and lets the discount or price be changed. If the line's own quantity cannot be
    // read, this comparison is skipped.
    if (atual && *nova < *atual) {
        Mensagem(QStringLiteral("Você não pode diminuir este item,somente aumentar sua quantidade,somente pelo "
                                "controle de estoque,exclua e insira novamente."));
        return;
    }
    if (!VerificaBloqueioOrdem())
        return;
    const auto desconto = LeCaixaValor(Text7[CaixasItem::DescontoPeca]);
    const auto venda = desconto ? LeCaixaValor(Text7[CaixasItem::ValorPeca]) : std::nullopt;
    if (!venda)
        return;
    // Kept so the line can be put back if CalculaTotais refuses the new values; the second
    // calculation then brings the totals back in step with the restored line.
    const LinhaPecaOs antes = l;
    l.descricao = Text7[CaixasItem::Peca]->text();
    l.quantidade = FormaQuantidade(*nova);
    l.desconto = *desconto;
    l.venda = *venda;
    if (!CalculaTotais()) {
        pecas_[linhaPeca_] = antes;
        CalculaTotais();
    }
}

void OrdemServicoTecnico::Option1_Click(int indice)
{
    // MostraOrdem also sets the options while it fills the controls; without this test, showing an
    // order would run the edit guard and mark a change.
    if (mostrando_ || !ordem_)
        return;
    if (consertadoAoMostrar_ && indice != 0) {
        Mensagem(QStringLiteral("Esta ordem de seviço esta marcada como CONSERTADO,não é recomendado mudar de "
                                "status,as peças aplicadas no conserto deram baixa no estoque,caso mude retorne as "
                                "peças aplicadas para o estoque."));
        return;
    }
    if (!VerificaBloqueioOrdem()) {
        // Refused: the status stays as it was; nothing else is touched.
        const int antes = static_cast<int>(situacaoAceita_);
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
        // lifted while the former choice is put back. When the accepted status matches none of the
        // four, all end up unchecked.
        for (QRadioButton* o : Option1)
            o->setAutoExclusive(false);
        for (int i = 0; i < 4; ++i)
            Option1[i]->setChecked(i == antes);
        for (QRadioButton* o : Option1)
            o->setAutoExclusive(true);
        return;
    }
    // Remembered only after the guard agreed, because this is the value a later refusal goes back
    // to.
    situacaoAceita_ = static_cast<SituacaoConserto>(indice);
    Text3->setText(TextoSituacao(static_cast<SituacaoConserto>(indice), Label2[Rotulos::DescricaoProduto]->text()));
}

bool OrdemServicoTecnico::AdicionaServicoLista(int linhaCatalogo)
{
    if (linhaCatalogo < 0 || linhaCatalogo >= catalogoServicos_.size() || !VerificaBloqueioOrdem())
        return false;
    const ItemCatalogo& s = catalogoServicos_[linhaCatalogo];
    bool ja = false;
    // A service appears once per code. Choosing it again appends nothing but still counts as a
    // success, so the notice appears and AdicionaServicoDigitado empties its box.
    for (const LinhaServicoOs& l : servicos_)
        ja = ja || l.codigo == s.codigo;
    if (!ja)
        servicos_.append({s.codigo, s.texto, s.valor, Centavos(), Centavos(), s.minimo});
    CalculaTotais();
    Gravado::Exibe(sessao_, QStringLiteral("Adicionado lista"));
    return true;
}

bool OrdemServicoTecnico::AdicionaServicoDigitado()
{
    const QString codigo = Text8->text().trimmed();
    if (codigo.isEmpty())
        return true;
    for (int i = 0; i < catalogoServicos_.size(); ++i)
        if (catalogoServicos_[i].codigo == codigo) {
            // The code was found but the guard refused the change: the text stays in Text8, and a
            // save under way stops on the false return.
            if (!AdicionaServicoLista(i))
                return false;
            Text8->clear();
            return true;
        }
    Mensagem(QStringLiteral("Nenhum serviço cadastrado com o código \"%1\".").arg(codigo.left(40)),
             Icone::Exclamacao);
    Text8->setFocus();
    Text8->selectAll();
    return false;
}

void OrdemServicoTecnico::AdicionaDefeito()
{
    const QString texto = Combo2->currentText().trimmed();
    if (texto.isEmpty() || !ordem_)
        return;
    try {
        // The catalogue is asked before the edit guard, so leaving the box with text that matches
        // no defect neither starts a change nor shows a message.
        const auto d = BancadaDados(conexao_.banco()).DefeitoCatalogo(texto);
        if (!d)
            return;
        bool ja = false;
        for (const LinhaDefeitoOs& l : defeitos_)
            ja = ja || l.codigo == d->codigo;
        if (!VerificaBloqueioOrdem())
            return;
        if (!ja) {
            defeitos_.append({d->codigo, d->texto});
            auto* item = new QTreeWidgetItem(QStringList{d->codigo, d->texto});
            Ldef->addTopLevelItem(item);
        }
        Gravado::Exibe(sessao_, QStringLiteral("Adicionado lista"));
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, TituloErroGravar);
    }
}

void OrdemServicoTecnico::LPeca_DblClick()
{
    if (ChekBloq->isChecked())
        return;
    Frame8->hide();
    if (pecas_.isEmpty()) {
        NaoTemItem();
        return;
    }
    // Without a current row this is -1, which AdicionaItem and RemoveItem reject by their own
    // range checks.
    linhaPeca_ = LPeca->currentIndex().row();
    if (linhaPeca_ < 0 || linhaPeca_ >= pecas_.size())
        return;
    const LinhaPecaOs& l = pecas_[linhaPeca_];
    // A line without a code was typed by hand, so its description and price stay open. For a
    // catalogue part only the quantity and the discount can be edited.
    const bool digitada = l.codigo.isEmpty();
    Text7[CaixasItem::Peca]->setEnabled(digitada);
    Text7[CaixasItem::ValorPeca]->setEnabled(digitada);
    Text7[CaixasItem::Quantidade]->setEnabled(true);
    Text7[CaixasItem::DescontoPeca]->setEnabled(true);
    Text7[CaixasItem::Peca]->setText(l.descricao);
    Text7[CaixasItem::Quantidade]->setText(l.quantidade);
    Text7[CaixasItem::DescontoPeca]->setText(FormataDinheiro(l.desconto));
    Text7[CaixasItem::ValorPeca]->setText(FormataDinheiro(l.venda));
    pecaDigitada_ = false;
    Frame7->show();
}

void OrdemServicoTecnico::LExec_DblClick()
{
    Frame7->hide();
    // The part frame is being left, so the typed-part mode must end with it; otherwise a later
    // AdicionaItem would append a line instead of editing one.
    pecaDigitada_ = false;
    if (servicos_.isEmpty()) {
        NaoTemItem();
        return;
    }
    linhaServico_ = LExec->currentIndex().row();
    if (linhaServico_ < 0 || linhaServico_ >= servicos_.size())
        return;
    const LinhaServicoOs& s = servicos_[linhaServico_];
    Text7[CaixasItem::Servico]->setText(s.servico);
    Text7[CaixasItem::DescontoServico]->setText(FormataDinheiro(s.valorDesconto));
    Text7[CaixasItem::ValorServico]->setText(FormataDinheiro(s.valorObra));
    Frame8->show();
}

void OrdemServicoTecnico::Text2_LostFocus(int indice)
{
    const auto v = FormaDinheiroCaixa(Text2[indice]->text());
    if (!v) {
        Mensagem(QStringLiteral("Valor inválido: \"%1\"").arg(Text2[indice]->text().left(40)), Icone::Critico);
        return;
    }
    Text2[indice]->setText(*v);
    // Index 0 is MaoObra, the only one of the three boxes whose edit recalculates the totals here.
    if (indice == 0)
        CalculaTotais();
}

void OrdemServicoTecnico::Text7_LostFocus(int indice)
{
    if (indice == CaixasItem::Peca || indice == CaixasItem::Quantidade || indice == CaixasItem::Servico)
        return;
    QLineEdit* caixa = Text7[indice];
    if (caixa->text().trimmed().isEmpty())
        caixa->setText(QStringLiteral("0,00"));
    // A part being typed has no line yet and so no minimum to compare with; its discount is
    // checked when AdicionaPecaLista reads the box.
    if (indice == CaixasItem::DescontoPeca && pecaDigitada_)
        return;
    if (indice == CaixasItem::DescontoPeca || indice == CaixasItem::DescontoServico) {
        const bool peca = indice == CaixasItem::DescontoPeca;
        const int linha = peca ? linhaPeca_ : linhaServico_;
        // The minimum comes from the line the entry frame edits. An index outside the list gives a
        // zero amount instead of reading past the end.
        const Centavos minimo = peca ? (linha >= 0 && linha < pecas_.size() ? pecas_[linha].minimo : Centavos())
                                     : (linha >= 0 && linha < servicos_.size() ? servicos_[linha].valorMinimo : Centavos());
        // A box that is no amount is left to the box's own check below.
        const auto valor = LeDinheiro(Text7[peca ? CaixasItem::ValorPeca : CaixasItem::ValorServico]->text());
        const auto desconto = LeDinheiro(caixa->text());
        if (valor && desconto && !DescontoPermitido(*valor, *desconto, minimo)) {
            Mensagem(QStringLiteral("Desconto não pode ser menor que o valor mínimo permitido."), Icone::Critico,
                     platform::Botoes::Ok, QStringLiteral("Mínimo de: ") + FormataDinheiro(minimo));
            caixa->setFocus();
            return;
        }
    }
    const auto v = FormaDinheiroCaixa(caixa->text());
    if (!v) {
        Mensagem(QStringLiteral("Valor inválido: \"%1\"").arg(caixa->text().left(40)), Icone::Critico);
        caixa->setFocus();
        return;
    }
    caixa->setText(*v);
}

bool OrdemServicoTecnico::eventFilter(QObject* alvo, QEvent* evento)
{
    // The lost-focus work runs first and the event still goes on to the base, so the controls
    // finish their own handling. Leaving the editable part of Combo2 is what adds a defect.
    if (evento->type() == QEvent::FocusOut) {
        for (int i = 0; i < 3; ++i)
            if (alvo == Text2[i])
                Text2_LostFocus(i);
        for (int i = 0; i < 7; ++i)
            if (alvo == Text7[i])
                Text7_LostFocus(i);
        if (alvo == Combo2->lineEdit())
            AdicionaDefeito();
        return JanelaBase::eventFilter(alvo, evento);
    }
    if (evento->type() == QEvent::FocusIn) {
        // Reaching an option gathers the release before the click is judged, because Option1_Click
        // is not wrapped in Comando.
        for (QRadioButton* o : Option1)
            if (alvo == o && !mostrando_)
                liberacao_.Recolhe();
        return JanelaBase::eventFilter(alvo, evento);
    }
    if (alvo == Text8 && evento->type() == QEvent::KeyPress && EhEnter(static_cast<QKeyEvent*>(evento))) {
        AdicionaServicoDigitado();
        // The key is consumed, so the base does not also treat this Enter as a Tab and move on
        // from the box.
        return true;
    }
    // Enter as Tab, capitals and the lock before a change: the window base.
    return JanelaBase::eventFilter(alvo, evento);
}

// The base asks this before it lets a box change, which puts typing under the same guard as the
// buttons.
bool OrdemServicoTecnico::PodeEditar(QWidget*)
{
    return VerificaBloqueioOrdem();
}

void OrdemServicoTecnico::closeEvent(QCloseEvent* e)
{
    try {
        const bool fecha = PerguntaAoFechar(alterado_, [this] {
            // Closing stops when identification is needed. The registered resumption then runs
            // Salvar, which saves but does not close, so the user closes the window again
            // afterwards.
            if (PedeIdentificacao(sessao_, QStringLiteral("OrdemTecnico")))
                return false;
            if (Situacao() == SituacaoConserto::Nenhuma) {
                Mensagem(QStringLiteral("Defina a situação do conserto"), Icone::Critico);
                return false;
            }
            // The close waits for a save that did not happen.
            return GravaServicoTecnico() || !alterado_;
        });
        if (!fecha) {
            e->ignore();
            return;
        }
    } catch (const ErroBanco& erro) {
        MensagemErroGravacao(erro, TituloErroGravar);
        e->ignore();
        return;
    }
    // The release ends only once the close is certain; the paths that ignore the event return
    // earlier and keep it for the order still open.
    liberacao_.Encerra();
    QWidget::closeEvent(e);
}

// Connects the action names other windows use to this bench. The handlers hold the session by
// reference, so it must outlive the registered actions.
void RegistraComandosBancada(Sessao& sessao)
{
    Acoes::Registra(Acoes::AbreOsTecnico, [&sessao] {
        if (!TemDireito(sessao, Direito::OsTecLe))
            return;
        OrdemServicoTecnico* j = Janela<OrdemServicoTecnico>(sessao);
        Janelas::Mostra(j);
    });
    Acoes::Registra(Acoes::MostraOsTecnico, [&sessao](const OsParaTecnico& valor) {
        const auto* os = &valor;
        if (!os)
            return;
        OrdemServicoTecnico* j = Janela<OrdemServicoTecnico>(sessao);
        j->MostraOrdem(os->codOs, os->codOsAut);
        Janelas::Mostra(j);
    });
    Acoes::Registra(Acoes::ProdutoParaOsTecnico, [&sessao](const ProdutoEscolhido& valor) {
        const auto* p = &valor;
        // The choice is delivered only to a technician's window already loaded. If it was closed
        // while the picker was open, the product is dropped and no window is created for it.
        if (OrdemServicoTecnico* j = SeCarregada<OrdemServicoTecnico>(); j && p)
            j->AdicionaPecaLista(p);
    });
    Acoes::Registra(Acoes::AbreListaPecas, [&sessao](const OsListaPecas& valor) {
        const auto* os = &valor;
        if (!os)
            return;
        ListaPecas* j = Janela<ListaPecas>(sessao);
        j->MostraOrdem(*os);
        Janelas::Mostra(j);
    });
    Acoes::Registra(Acoes::AbreDefeito, [&sessao] { Janelas::Mostra(Janela<Defeito>(sessao)); });
    Acoes::Registra(Acoes::MostraDefeito, [&sessao](const DefeitoEscolhido& valor) {
        const auto* d = &valor;
        Defeito* j = Janela<Defeito>(sessao);
        if (d)
            j->MostraEntrada(d->codDefeito);
        Janelas::Mostra(j);
    });
    // The name must match the one given to PedeIdentificacao in Salvar and closeEvent. If the
    // window is gone by then, the resumption does nothing.
    RegistraRetomada(QStringLiteral("OrdemTecnico"), [&sessao] {
        if (OrdemServicoTecnico* j = SeCarregada<OrdemServicoTecnico>())
            j->Salvar();
    });
}

} // namespace orders
