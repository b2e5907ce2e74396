/*
 * Holds the state of the order on screen and the rules that change it: the lines, the totals, the
 * enabled buttons and the stock the lines hold. A chosen product or line fills the editor, the
 * add, change and remove steps build a new list from it, and MoveEstoque must succeed before that
 * list replaces the old one. Two records drive the stock: tomado_ is what the order holds now,
 * gravado_ what its saved version holds, and cancelling goes back from the first to the second. A
 * save asks ValoresNota for the amounts and ends in PedidoGravado, which makes the two records
 * equal. The window is reached through tela_ and otherwise reads the state left here.
 */
#include "orderdesk/CicloPedido.h"

#include "pos/DadosVenda.h"
#include "pos/NotaFiscal.h"
#include "pos/ValoresCaixa.h"
#include "nucleo/Confere.h"
#include "platform/Servicos.h"
#include "orderdesk/EspacoNomes.h"

namespace orderdesk {

using namespace RegrasPedido;

namespace {

// The window's positions, as the cycle keeps them.
using BotaoTela = TelaPedido::Botoes;
using OpcaoTela = TelaPedido::OpcoesPedido;
using ValorTela = TelaPedido::Valores;
using ValorItemTela = TelaPedido::ValoresItem;

const QString TituloErro = QStringLiteral("Erro ao gravar item no pedido,Informe o erro ao suporte.");

void NaoTemItem()
{
    Mensagem(QStringLiteral("Não tem item"), Icone::Informacao, Botoes::Ok, QStringLiteral("Proibido"));
}

} // namespace

void CicloPedido::Carrega(bool conectado)
{
    // Lines this desk left unsaved when it last died hold stock no order
    // holds: it goes back before anything else.
    int devolvidos = 0;
    // Without a connection nothing is tried. A failure is told and the desk still opens, with no
    // notice of returned stock because the count stays 0.
    try {
        if (conectado)
            devolvidos = estoque_.DevolveDeixado();
    } catch (const ErroBanco& e) {
        Mensagem(QStringLiteral("Erro nº %1\n%2").arg(e.Numero()).arg(e.Texto()), Icone::Critico, Botoes::Ok, TituloErro);
    }
    if (devolvidos > 0)
        Mensagem(TextoDeixado, Icone::Informacao, Botoes::Ok, TituloDeixado);
    pedido_.finalizado = false;
    // Only a stored order prints.
    estado_.botao[BotaoTela::Imprime] = false;
    DesativaBotoes();
    LimpaItem();
}

void CicloPedido::EscolheCliente()
{
    tela_.AbrePesquisaCliente();
}

void CicloPedido::SalvaPedido()
{
    tela_.GravaPedido();
}

void CicloPedido::Imprime()
{
    tela_.ImprimePedido();
}

void CicloPedido::Sair()
{
    tela_.Fecha();
}

void CicloPedido::AbrePesquisa()
{
    tela_.AbrePesquisaPedido();
}

// True means refused and already told, so callers simply return, after undoing whatever they had
// changed.
bool CicloPedido::RecusaFinalizado()
{
    if (!pedido_.finalizado)
        return false;
    Mensagem(TextoFinalizado, Icone::Critico, Botoes::Ok, TituloFinalizado);
    return true;
}

// Enables these three and leaves the others alone: adding, changing and removing depend on what is
// chosen, and printing on the order being stored.
void CicloPedido::AtivaBotoes()
{
    for (int i : {BotaoTela::AdicionaCliente, BotaoTela::CancelaPedido, BotaoTela::SalvaPedido})
        estado_.botao[size_t(i)] = true;
}

void CicloPedido::DesativaBotoes()
{
    for (int i = 0; i <= 5; ++i)
        estado_.botao[size_t(i)] = false;
}

// Empties the editor but neither escolhido_ nor linhaPedido_. The blank description is what stops
// a second add or change after this.
void CicloPedido::LimpaItem()
{
    editor = {};
}

void CicloPedido::MostraAndamento()
{
    Mensagem(QStringLiteral("Pedido ativo detectado\n cancele ou continue o pedido \n para fechar este formulário"),
             Icone::Exclamacao, Botoes::Ok, QStringLiteral("Pedido em andamento"));
}

// Clears the order on screen without moving any stock; it merely forgets what was held. A caller
// must first have saved it or given it back, which is why NovoPedido refuses unsaved changes and
// CancelaPedido moves the stock beforehand. The finalised flag and the activity are left to the
// callers.
void CicloPedido::LimpaPedido()
{
    pedido_.cliente = {};
    pedido_.codVendedor.clear();
    pedido_.nomeVendedor.clear();
    pedido_.numeroPedido.clear();
    pedido_.codPedido.clear();
    estado_.botao[BotaoTela::Imprime] = false;
    estado_.titulo = EstadoTelaPedido::TituloNovo;
    estado_.codPedido = QStringLiteral("----------");
    estado_.valor = {"0,00", "0,00", "0,00"};
    estado_.valorItem = {"0,00", "0,00", "0,00"};
    totais_ = {};
    // With no kind selected, AdicionaItem refuses until the user picks sale or quote.
    estado_.opcao = {false, false, false};
    estado_.opcaoHabilitada = {true, true, true};
    linhas_.clear();
    linhaPedido_ = -1;
    // Nothing on screen holds stock any more: what was held is saved (or
    // was given back before).
    tomado_.clear();
    gravado_.clear();
    estado_.legendaLista = QString(54, QLatin1Char(' ')) + QStringLiteral("Lista de  produtos adicionados ao pedido.");
}

void CicloPedido::NovoPedido()
{
    // Unsaved lines would keep their stock with no order holding them.
    if (pedido_.Alterada()) {
        MostraAndamento();
        return;
    }
    pedido_.finalizado = false;
    AtivaBotoes();
    LimpaPedido();
}

// The stock a list should hold: its products for a sale (0), nothing for a quote. Switching a sale
// to a quote thus asks MoveEstoque for an empty set, which returns what was taken.
RegrasPedido::Retido CicloPedido::Desejado(const QList<LinhaVenda>& linhas, int tipo) const
{
    return tipo == 0 ? RetidoPor(linhas) : Retido();
}

// Brings the stock from what is held now to para and returns false, with the message shown, when
// that is refused or fails. Callers pass the whole set wanted, not a difference: raising a line
// from 2 to 5 pieces passes 5 while tomado_ still says 2.
bool CicloPedido::MoveEstoque(const RegrasPedido::Retido& para, bool confere)
{
    // Nothing to move means no database access. Edits to a quote end here, since it both holds and
    // wants nothing.
    if (para == tomado_)
        return true;
    try {
        estoque_.Move(tomado_, para, gravado_, confere);
    } catch (const ErroEstoquePedido& e) {
        Mensagem(e.Texto(), Icone::Critico, Botoes::Ok, QStringLiteral("Pedido menor que estoque"));
        return false;
    } catch (const ErroBanco& e) {
        Mensagem(QStringLiteral("Erro nº %1\n%2").arg(e.Numero()).arg(e.Texto()), Icone::Critico, Botoes::Ok, TituloErro);
        return false;
    }
    // Recorded only after the move succeeded. If it were set earlier, a failure would leave the
    // order claiming stock it never took, and a later cancel would return too much.
    tomado_ = para;
    return true;
}

// Checks run from the cheapest to the one with an effect: kind, chosen product, price, finalised
// order, product code, quantity. Stock moves after all of them, and the list and totals change
// last.
void CicloPedido::AdicionaItem()
{
    if (!estado_.opcao[OpcaoTela::Venda] && !estado_.opcao[OpcaoTela::Orcamento]) {
        Mensagem(QStringLiteral("Para continuar escolha se é venda ou orçamento"), Icone::Informacao, Botoes::Ok,
                 QStringLiteral("Pedido de venda e orçamento"));
        return;
    }
    if (editor.descricao.isEmpty() || !escolhido_) {
        Mensagem(QStringLiteral("Não tem item para adicionar"), Icone::Critico, Botoes::Ok,
                 QStringLiteral(" Localize um item"));
        tela_.Foca(TelaPedido::Foco::BuscaCodigo);
        return;
    }
    ItemBusca& item = *escolhido_;
    // The check compares the editor with the product's minimum price and names the field at fault:
    // 3 sends the focus to the quantity, other values to the discounted price.
    const Preco preco = ConferePreco(editor, item.minimo);
    if (preco.resultado != Preco::Aceito) {
        Mensagem(preco.mensagem, Icone::Critico, Botoes::Ok, preco.titulo);
        tela_.Foca(preco.campo == 3 ? TelaPedido::Foco::Quantidade : TelaPedido::Foco::ComDesconto);
        return;
    }
    descontoUnitario_ = preco.descontoUnitario;

    // IncluiItemLista: the refusals come before any stock moves.
    if (RecusaFinalizado())
        return;
    AtivaBotoes();
    if (item[BusCodPeca].trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Produto sem código não pode ser adicionado ao pedido."), Icone::Critico, Botoes::Ok,
                 TituloFinalizado);
        return;
    }
    // A quantity that cannot be read falls back to 1000, the same fallback as in AlteraItem.
    const qint64 quantidade = QuantidadeEditor(editor.quantidade).value_or(1000);
    // Tested against the availability that came with the search result, for quotes as well as
    // sales. MoveEstoque can still refuse a sale later.
    if (!EstoqueSuficiente(quantidade, item.disponivel)) {
        Mensagem(QStringLiteral("Quantidade pedida é menor que estoque"), Icone::Critico, Botoes::Ok,
                 QStringLiteral("Pedido menor que estoque"));
        return;
    }
    // Changes are made on a copy, so a refused stock move leaves the list on screen and its totals
    // as they were.
    QList<LinhaVenda> novas = linhas_;
    IncluiLinha(novas, item, quantidade, descontoUnitario_);
    if (!MoveEstoque(Desejado(novas, tipoPedido_)))
        return;
    linhas_ = novas;
    // Marks the order as unsaved, which makes PodeFechar and NovoPedido refuse and sends the lines
    // along on the next save.
    pedido_.atividade = VendaAtual::Atividade::Alterada;
    CalculaTotais();
    estado_.lprodHabilitado = true;
    LimpaItem();
    // The product is used up: another add needs a new choice from the results.
    escolhido_.reset();
    if (buscaPorCodigo_)
        tela_.Foca(TelaPedido::Foco::BuscaCodigo);
}

// Changes the line chosen in LProd_Click. The minimum price comes from the line itself rather than
// from the last search result, so a line of a reopened order can be changed without searching for
// its product again.
void CicloPedido::AlteraItem()
{
    if (RecusaFinalizado())
        return;
    AtivaBotoes();
    if (linhaPedido_ < 0 || linhaPedido_ >= linhas_.size()) {
        NaoTemItem();
        return;
    }
    if (editor.descricao.isEmpty()) {
        Mensagem(QStringLiteral("Não tem item para adicionar"), Icone::Critico, Botoes::Ok,
                 QStringLiteral(" Localize um item"));
        tela_.Foca(TelaPedido::Foco::BuscaCodigo);
        return;
    }
    pedido_.atividade = VendaAtual::Atividade::Alterada;
    const Preco preco = ConferePreco(editor, linhas_.at(linhaPedido_).minimo);
    if (preco.resultado != Preco::Aceito) {
        Mensagem(preco.mensagem, Icone::Critico, Botoes::Ok, preco.titulo);
        tela_.Foca(preco.campo == 3 ? TelaPedido::Foco::Quantidade : TelaPedido::Foco::ComDesconto);
        return;
    }
    descontoUnitario_ = preco.descontoUnitario;
    QList<LinhaVenda> novas = linhas_;
    // AlteraLinha edits the copy in place; the other lines keep their positions, so linhaPedido_
    // stays valid afterwards.
    AlteraLinha(novas[linhaPedido_], QuantidadeEditor(editor.quantidade).value_or(1000), descontoUnitario_);
    if (!MoveEstoque(Desejado(novas, tipoPedido_)))
        return;
    linhas_ = novas;
    CalculaTotais();
    LimpaItem();
}

void CicloPedido::RemoveItem()
{
    if (linhas_.isEmpty()) {
        NaoTemItem();
        return;
    }
    if (RecusaFinalizado())
        return;
    // After a removal no line is chosen until one is clicked.
    if (linhaPedido_ < 0 || linhaPedido_ >= linhas_.size()) {
        NaoTemItem();
        return;
    }
    const QString descricao = linhas_.at(linhaPedido_).descricao;
    // Asked before anything changes: an answer other than yes leaves line, stock and selection as
    // they are.
    if (Mensagem(QStringLiteral("Remove este produto da lista: ") + descricao.toUpper(), Icone::Pergunta,
                 Botoes::SimNao, QStringLiteral("Exclui item do pedido"))
        != Resposta::Sim)
        return;
    QList<LinhaVenda> novas = linhas_;
    novas.removeAt(linhaPedido_);
    if (!MoveEstoque(Desejado(novas, tipoPedido_)))
        return;
    linhas_ = novas;
    tela_.AvisoExcluido(QStringLiteral("Removido"));
    pedido_.atividade = VendaAtual::Atividade::Alterada;
    CalculaTotais();
    // The index would now point to the next line: after removing row 1 of three, the old row 2
    // sits at 1, and a second click would remove it unasked for.
    linhaPedido_ = -1;
    estado_.botao[BotaoTela::AlteraItem] = estado_.botao[BotaoTela::RemoveItem] = false;
    LimpaItem();
}

// Two ways out. A stored sale that holds stock is cancelled in the database after a question.
// Other orders not yet finalised drop their unsaved changes without a question, and a stored quote
// is then just taken off the screen. A finalised order moves no stock and is cleared.
void CicloPedido::CancelaPedido()
{
    // gravado_ is empty for an order never saved and for one saved as a quote, so both skip this
    // branch.
    if (!pedido_.finalizado && !gravado_.isEmpty() && !pedido_.numeroPedido.trimmed().isEmpty()) {
        // A stored sale order holding its stock: cancelled on the desk's
        // word it gives its stock back and leaves the pending list, so the
        // till never charges an order whose goods went back to the shelf.
        if (Mensagem(QStringLiteral("Você quer cancelar este pedido ?"), Icone::Pergunta, Botoes::SimNao,
                     QStringLiteral("Cancelamento de venda"))
            != Resposta::Sim)
            return;
        bool cancelado = false;
        try {
            // Passes what is held now, unsaved changes included. With 2 pieces saved and 5 now on
            // the list, all 5 go back, not just the 2.
            cancelado = estoque_.CancelaGravado(tomado_, pedido_.numeroPedido);
        } catch (const ErroBanco& e) {
            Mensagem(QStringLiteral("Erro nº %1\n%2").arg(e.Numero()).arg(e.Texto()), Icone::Critico, Botoes::Ok, TituloErro);
            return;
        }
        // A false answer is told as an order already finalised, and the order stays on screen with
        // its stock records unchanged.
        if (!cancelado) {
            Mensagem(TextoFinalizado, Icone::Critico, Botoes::Ok, TituloFinalizado);
            return;
        }
        tela_.AvisoExcluido(QStringLiteral("Cancelando"));
        tomado_.clear();
        gravado_.clear();
        pedido_.finalizado = false;
        DesativaBotoes();
        pedido_.atividade = VendaAtual::Atividade::Parada;
        LimpaPedido();
        // Told only on this path, because the one below changes no stored order.
        tela_.PedidosMudaram();
        return;
    }
    if (!pedido_.finalizado) {
        // Back to what the saved version holds (nothing for an order never
        // saved, or saved as a quote): the unsaved differences only.
        const bool devolve = tomado_ != gravado_;
        // devolve is worked out before this call because a successful move makes tomado_ equal to
        // gravado_. For 2 pieces saved and 5 on the list, the move returns 3. On failure the order
        // stays open so that cancelling can be tried again.
        if (!MoveEstoque(gravado_, false))
            return;
        if (devolve)
            tela_.AvisoExcluido(QStringLiteral("Cancelando"));
    }
    pedido_.finalizado = false;
    DesativaBotoes();
    pedido_.atividade = VendaAtual::Atividade::Parada;
    LimpaPedido();
}

// Switches between sale, quote and search by number. The first two change the kind at once and
// then move the stock to match, going back to the old state if that fails; the search neither
// changes the kind nor touches stock.
void CicloPedido::OptPedido_Click(int indice)
{
    // A copy of the whole state, since the kind, the enabled options and the buttons change before
    // it is known whether the stock can follow.
    const EstadoTelaPedido antes = estado_;
    const int tipoAntes = tipoPedido_;
    switch (indice) {
    case OpcaoTela::Venda:
        tipoPedido_ = 0;
        estado_.opcao = {true, false, false};
        estado_.opcaoHabilitada = {false, true, false};
        estado_.txtPedidoHabilitado = false;
        break;
    case OpcaoTela::Orcamento:
        tipoPedido_ = 1;
        estado_.opcao = {false, true, false};
        estado_.opcaoHabilitada = {true, false, false};
        estado_.txtPedidoHabilitado = false;
        break;
    case OpcaoTela::BuscaNumero:
        // A search would replace the list, so it is refused while there are lines, saved or not.
        if (!linhas_.isEmpty()) {
            MostraAndamento();
            return;
        }
        estado_.opcao = {false, false, true};
        estado_.txtPedidoHabilitado = true;
        estado_.opcaoHabilitada[OpcaoTela::Venda] = estado_.opcaoHabilitada[OpcaoTela::Orcamento] = false;
        estado_.botao[BotaoTela::AbrePesquisa] = true;
        return;
    default:
        return;
    }
    // MovimentaEstoquePedido: a refused or failed switch leaves the kind
    // (and its stock) as it was.
    if (RecusaFinalizado()) {
        estado_ = antes;
        tipoPedido_ = tipoAntes;
        return;
    }
    AtivaBotoes();
    // With no lines there is no stock to move; the chosen kind stands and the order does not count
    // as changed.
    if (linhas_.isEmpty())
        return;
    tela_.AguardeBaixa(tipoPedido_ == 0 ? QStringLiteral("Dando baixa no estoque...Aguarde")
                                        : QStringLiteral("Repondo estoque...Aguarde"));
    // From quote to sale this takes the stock of every line, and from sale to quote it returns it.
    const bool movido = MoveEstoque(Desejado(linhas_, tipoPedido_));
    tela_.AguardeBaixa(QString());
    if (!movido) {
        // Also undoes the buttons that AtivaBotoes enabled above, as they are part of the copied
        // state.
        estado_ = antes;
        tipoPedido_ = tipoAntes;
        return;
    }
    // Choosing the kind already in force is no change and must not block closing the window.
    if (tipoAntes != tipoPedido_)
        pedido_.atividade = VendaAtual::Atividade::Alterada;
}

void CicloPedido::LProd_Click(int linha)
{
    if (linhas_.isEmpty()) {
        Mensagem(QStringLiteral("Não tem item no pedido"), Icone::Critico, Botoes::Ok, QStringLiteral("Proibido"));
        return;
    }
    if (linha < 0 || linha >= linhas_.size())
        return;
    // Kept for AlteraItem and RemoveItem, which act on this index and not on the editor's code.
    linhaPedido_ = linha;
    const LinhaVenda& l = linhas_.at(linha);
    editor.codigo = l.codigo;
    editor.descricao = l.descricao;
    editor.quantidade = l.quantidade.Texto();
    editor.unitario = l.unitario.Texto();
    // The line stores the discount per unit, while the editor shows the price after it: 10,00 with
    // a discount of 1,50 appears as 8,50.
    editor.comDesconto = FormataDinheiro(ValorLista(l.unitario) - ValorLista(l.desconto));
    editor.total = l.total.Texto();
    // A line from the list can be changed or removed but not added again; EscolheResultado sets
    // the opposite.
    estado_.botao[BotaoTela::AlteraItem] = estado_.botao[BotaoTela::RemoveItem] = true;
    estado_.botao[BotaoTela::Adiciona] = false;
}

void CicloPedido::ResultadoListado(int itens)
{
    itensBusca_ = itens;
}

// Keeps its own copy of the result, so a new search does not alter the product being edited.
void CicloPedido::EscolheResultado(const ItemBusca& item)
{
    escolhido_ = item;
    editor.codigo = item[BusEAN13];
    editor.descricao = item[BusDescricao];
    // A product without a discounted price (none, or zero) sells at its
    // unit price.
    const bool semDesconto = item.comDesconto.Valor() == Centavos(0);
    editor.comDesconto = semDesconto ? item[BusValUnidade] : item[BusValorDesconto];
    editor.unitario = item[BusValUnidade];
    estado_.botao[BotaoTela::AlteraItem] = estado_.botao[BotaoTela::RemoveItem] = false;
    estado_.botao[BotaoTela::Adiciona] = true;
}

// True lets the focus leave the price box. A refusal shows the message and sends the focus back to
// the field at fault.
bool CicloPedido::ConferePrecoEditor(bool enter)
{
    // An emptied editor (the item just added) holds no price to check: the
    // seller can always leave the box.
    if (itensBusca_ == 0 || !escolhido_ || editor.descricao.isEmpty())
        return true;
    ItemBusca& item = *escolhido_;
    // A product without a minimum price gets zero before the check. It is written to the kept
    // copy, so AdicionaItem later checks against the same value.
    if (item[BusPrecoMinimo].isEmpty())
        item.PoeTexto(BusPrecoMinimo, QStringLiteral("0,00"));
    const Preco preco = ConferePreco(editor, item.minimo);
    if (preco.resultado != Preco::Aceito) {
        Mensagem(preco.mensagem, Icone::Critico, Botoes::Ok, preco.titulo);
        tela_.Foca(preco.campo == 3 ? TelaPedido::Foco::Quantidade : TelaPedido::Foco::ComDesconto);
        return false;
    }
    descontoUnitario_ = preco.descontoUnitario;
    if (enter)
        tela_.Foca(TelaPedido::Foco::Adiciona);
    return true;
}

// Runs on each new text of the discount box and keeps it as typed. With a total of 100,00, typing
// 10,00 makes the amount to pay 90,00.
void CicloPedido::DescontoDigitado(const QString& texto)
{
    estado_.valor[ValorTela::Desconto] = texto;
    // A text that reads as no amount keeps the last amount to pay.
    if (const auto desconto = LeDinheiro(texto))
        estado_.valor[ValorTela::Pagar] = FormataDinheiro(ValorPagar(totais_.total, *desconto));
}

bool CicloPedido::DescontoSai()
{
    return ConfereDesconto().has_value();
}

// Returns the discount as an amount, or nothing after showing the reason and moving the focus. It
// relies on totais_ being current, which is why ValoresNota recalculates first.
std::optional<Centavos> CicloPedido::ConfereDesconto()
{
    // An emptied box means no discount. Going through DescontoDigitado also updates the amount to
    // pay.
    if (estado_.valor[ValorTela::Desconto].trimmed().isEmpty())
        DescontoDigitado(QStringLiteral("0,00"));
    const ValorConferido v = ConfereValor(RegraValor{TipoValor::Dinheiro, 0, SinalValor::NaoNegativo},
                                          estado_.valor[ValorTela::Desconto], QStringLiteral("Valor desconto $:"));
    if (!v.valido) {
        Mensagem(v.mensagem, Icone::Critico, Botoes::Ok, QStringLiteral("proibido verifique o valor"));
        tela_.Foca(TelaPedido::Foco::Desconto);
        return std::nullopt;
    }
    const Centavos desconto = LeDinheiro(v.valor).value_or(Centavos());
    if (!DescontoPermitido(totais_.total, desconto)) {
        Mensagem(QStringLiteral("valor de desconto é maior que valor à pagar"), Icone::Critico, Botoes::Ok,
                 QStringLiteral("proibido verifique o valor"));
        tela_.Foca(TelaPedido::Foco::Desconto);
        return std::nullopt;
    }
    // Rewrites the box in the money form, so what is shown is the very amount returned.
    DescontoDigitado(FormataDinheiro(desconto));
    return desconto;
}

bool CicloPedido::PodeFechar()
{
    if (!pedido_.Alterada())
        return true;
    MostraAndamento();
    return false;
}

// To be called after linhas_ has been replaced, since it sums that list and not a copy being
// worked on.
void CicloPedido::CalculaTotais()
{
    const Totais& t = totais_ = RegrasPedido::CalculaTotais(linhas_);
    estado_.valorItem = {FormataDinheiro(t.pecas), FormataDinheiro(t.descontos), FormataDinheiro(t.custo)};
    estado_.valor[ValorTela::Total] = FormataDinheiro(t.total);
    // Repeats the typed discount against the new total. If the total falls from 100,00 to 80,00
    // with 10,00 in the box, the amount to pay goes from 90,00 to 70,00.
    DescontoDigitado(estado_.valor[ValorTela::Desconto]);
}

// Fills in the amounts and the kind; the caller sets the rest. When the discount is refused it
// returns false before writing anything to nota.
bool CicloPedido::ValoresNota(CadastroNotaFiscal& nota)
{
    CalculaTotais();
    const std::optional<Centavos> desconto = ConfereDesconto();
    if (!desconto)
        return false;
    // The lines' sums as computed; the discount as typed and the amount to
    // pay it leaves, in the money form.
    nota.valorTotal = totais_.total;
    nota.valorDesconto = *desconto;
    nota.valorPagar = ValorPagar(totais_.total, *desconto);
    nota.valorPeca = totais_.pecas;
    nota.valorDescontoPeca = totais_.descontos;
    nota.valorCusto = totais_.custo;
    // AbreGravado receives this flag back as its kind, so the two must keep the same meaning of 1.
    nota.orcamento = tipoPedido_ == 1;
    return true;
}

// Call it after the write has succeeded and the number is in pedido_. What is held becomes the
// saved version, so a later cancel goes back to this point and not to an earlier save.
void CicloPedido::PedidoGravado(bool linhas)
{
    gravado_ = tomado_;
    estado_.codPedido = pedido_.numeroPedido;
    estado_.botao[BotaoTela::Imprime] = true;
    // A save of the header alone happens when the lines had no changes, so there is no activity to
    // end.
    if (linhas) {
        pedido_.atividade = VendaAtual::Atividade::Parada;
        DesativaBotoes();
    }
}

// Puts a stored order in place of the current one without returning any stock, so the caller must
// have refused unsaved changes before. The order's number must already be set in pedido_.
void CicloPedido::AbreGravado(const QList<LinhaVenda>& linhas, int tipo, bool finalizado, const QString& desconto)
{
    linhas_ = linhas;
    tipoPedido_ = tipo;
    linhaPedido_ = -1;
    estado_.opcao = {tipo == 0, tipo == 1, false};
    // Leaves just the other kind to click: a sale enables quote, a quote enables sale, and the
    // search stays off while this order is open.
    estado_.opcaoHabilitada = {tipo != 0, tipo == 0, false};
    estado_.txtPedidoHabilitado = false;
    pedido_.finalizado = finalizado;
    pedido_.atividade = VendaAtual::Atividade::Parada;
    // A stored sale order holds its lines' stock already; a quote nothing.
    tomado_ = gravado_ = Desejado(linhas_, tipoPedido_);
    // Has to precede CalculaTotais, which derives the amount to pay from this text.
    estado_.valor[ValorTela::Desconto] = desconto.isEmpty() ? QStringLiteral("0,00") : desconto;
    estado_.codPedido = pedido_.numeroPedido;
    estado_.botao[BotaoTela::Imprime] = true;
    estado_.lprodHabilitado = !linhas_.isEmpty();
    estado_.legendaLista = QString(54, QLatin1Char(' ')) + QStringLiteral("Lista de  produtos adicionados ao pedido contém ( ")
        + QString::number(linhas_.size()) + QStringLiteral(" ) adicionados.");
    CalculaTotais();
    LimpaItem();
    // A finalised order is shown for reading and printing: the message explains why, and the
    // editing buttons are not enabled.
    if (finalizado)
        Mensagem(TextoFinalizado, Icone::Critico, Botoes::Ok, TituloFinalizado);
    else
        AtivaBotoes();
}

} // namespace orderdesk
