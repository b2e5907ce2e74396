/*
 * Changes the lines of the open sale so that stock, stored sale and shown list agree. Each
 * operation edits its own copy of ciclo_.Linhas(), so a refusal or an early return leaves the list
 * as it was. The copy goes to dados_ first and reaches ciclo_.PoeLinhas only when that call raised
 * no ErroBanco and refused nothing. The free functions do the arithmetic in whole cents and
 * thousandths, and the class adds the checks, the messages and the order of the writes.
 */
#include "pos/ItensCaixa.h"
#include "pos/AcessoCaixa.h"
#include "pos/ValoresCaixa.h"
#include "platform/Servicos.h"
#include "shell/Funcoes.h"
#include "nucleo/Sessao.h"
#include "pos/EspacoNomes.h"

namespace pos {

namespace {

const QString TituloErroItem = QStringLiteral("Erro ao gravar item no pedido,Informe o erro ao suporte.");

qint64 Quantidade(const LinhaVenda& l)
{
    return l.quantidade.Milesimos();
}

// quantity (thousandths) × amount, in cents.
Centavos Vezes(qint64 quantidade, Centavos valor)
{
    // No result from MultiplicaArredonda counts as 0. For 1,5 units at 2,50: 1500 × 250 / 1000 =
    // 375 cents.
    return MultiplicaArredonda(valor, quantidade, 1000).value_or(Centavos());
}

ProdutoVenda ProdutoDaLinha(const LinhaVenda& l)
{
    ProdutoVenda p;
    p.codPeca = l.codigo;
    p.ean13 = l.ean13;
    return p;
}

} // namespace

TotaisVenda CalculaTotais(const QList<LinhaVenda>& linhas)
{
    TotaisVenda t;
    for (const LinhaVenda& l : linhas) {
        const qint64 q = Quantidade(l);
        // The order total adds the line totals as kept, so it may differ from bruto less desconto:
        // 2 units at 10,00 with a copied discount of 1,00 and a line total of 20,00 give bruto
        // 20,00, desconto 2,00 and total 20,00.
        t.bruto += Vezes(q, ValorLista(l.unitario));
        t.desconto += Vezes(q, ValorLista(l.desconto));
        t.custo += Vezes(q, ValorLista(l.custo));
        t.total += ValorLista(l.total);
    }
    return t;
}

std::optional<RecusaPreco> ConferePreco(const LinhaVenda& linha, Centavos de, Centavos por)
{
    // An equal price passes; a higher one would become a negative discount in AplicaPreco.
    if (por > de)
        return RecusaPreco{QStringLiteral("Valor desconto não pode ser maior que o valor de venda"),
                           QStringLiteral("Cancelamento de venda")};
    // Below zero is below any minimum (a pasted "-5" included).
    if (por < Centavos() || ValorLista(linha.minimo) > por)
        return RecusaPreco{QStringLiteral("Valor desconto não pode ser menor que o valor minímo de venda"),
                           QStringLiteral(" Valor minimo de ") + linha.minimo.Texto()};
    return std::nullopt;
}

Centavos PrecoDaLinha(const LinhaVenda& linha)
{
    const Centavos unitario = ValorLista(linha.unitario);
    const Centavos liquido = unitario - ValorLista(linha.desconto);
    // A total of 18,00 for 2 units at 10,00 less 1,00 yields 9,00; a total of 20,00 yields 10,00.
    // Quantity 0 would match any net price when the total is zero, so it is left out.
    const qint64 q = Quantidade(linha);
    // A discount copied from the product is not in the total: the line
    // sells at its unit price.
    if (liquido != unitario && q > 0 && Vezes(q, liquido) == ValorLista(linha.total))
        return liquido;
    return unitario;
}

void AplicaPreco(LinhaVenda& linha, Centavos de, Centavos por)
{
    linha.variavel = por;
    linha.desconto = de - por;
    linha.descontoEmValor = true;
    // Needs the new discount and the new quantity already on the line. With <de> and the unit
    // price at 10,00, <por> 8,50 and 2 units, the discount is 1,50 and the total 17,00.
    const Centavos liquido = ValorLista(linha.unitario) - ValorLista(linha.desconto);
    linha.total = Vezes(Quantidade(linha), liquido);
}

bool ItensCaixa::RecusaFinalizado()
{
    if (!ciclo_.Venda().finalizado)
        return false;
    Mensagem(QStringLiteral("Pedido finalizado,não permitido"), Icone::Informacao, Botoes::Ok,
             QStringLiteral("Atenção proibido"));
    return true;
}

bool ItensCaixa::PodeMoverEstoque()
{
    // Nothing that moves stock runs without a user who may sell.
    return ConfereDireitoVenda(ciclo_.SessaoCaixa()) == DireitoVenda::Permitido;
}

bool ItensCaixa::PrecoAceito(const LinhaVenda& l, Centavos de, std::optional<Centavos> por, PrecoLido& r)
{
    // Set before the check, so a refused price still goes back to the caller, with feito false.
    r.por = por ? *por : ValorLista(l.unitario);
    const auto recusa = ConferePreco(l, de, *r.por);
    if (recusa)
        Mensagem(recusa->mensagem, Icone::Critico, Botoes::Ok, recusa->titulo);
    return !recusa;
}

PrecoLido ItensCaixa::NovoPreco(int linha, Centavos de, std::optional<Centavos> por)
{
    PrecoLido r;
    QList<LinhaVenda> linhas = ciclo_.Linhas();
    if (linha < 0 || linha >= linhas.size() || RecusaFinalizado())
        return r;
    LinhaVenda& l = linhas[linha];
    if (!PrecoAceito(l, de, por, r))
        return r;
    AplicaPreco(l, de, *r.por);
    if (!PoeLinhasGuardando(linhas))
        return r;
    r.feito = true;
    return r;
}

bool ItensCaixa::PoeLinhasGuardando(const QList<LinhaVenda>& linhas)
{
    // A till that stops now finds the new price in its open sale.
    try {
        dados_.GuardaVendaAberta(linhas, ciclo_.Venda());
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, TituloErroItem);
        return false;
    }
    ciclo_.Venda().atividade = VendaAtual::Atividade::Alterada;
    ciclo_.PoeLinhas(linhas);
    return true;
}

PrecoLido ItensCaixa::AlteraItem(int linha, Centavos de, std::optional<Centavos> por, QString& quantidade)
{
    PrecoLido r;
    if (linha < 0 || linha >= ciclo_.Linhas().size() || RecusaFinalizado() || !PodeMoverEstoque())
        return r;
    if (quantidade.trimmed().isEmpty())
        quantidade = QStringLiteral("1");
    // Zero and negative quantities are refused, so this change cannot empty a line; RemoveItem
    // takes it out.
    const auto nova = LeQuantidade(quantidade);
    if (!nova || *nova <= 0) {
        Mensagem(QStringLiteral("Quantidade inválida: ") + CitaDigitado(quantidade), Icone::Critico, Botoes::Ok,
                 QStringLiteral("Altera item"));
        return r;
    }
    QList<LinhaVenda> linhas = ciclo_.Linhas();
    LinhaVenda& l = linhas[linha];
    // "Por:" as the frame showed it: the quantity alone changes.
    const Centavos propria = PrecoDaLinha(l);
    // An empty "Por:" is not the same price: it goes through PrecoAceito with the unit price. The
    // same price skips the minimum check, so a line already below its minimum can still change
    // quantity.
    const bool mesmoPreco = por && *por == propria;
    if (mesmoPreco)
        r.por = propria;
    else if (!PrecoAceito(l, de, por, r))
        return r;
    // Taken before the line gets its new quantity: from 2 to 5 gives 3000 to take out, from 5 to 2
    // gives -3000 to give back.
    const qint64 diferenca = *nova - Quantidade(l);
    const ProdutoVenda produto = ProdutoDaLinha(l);
    const bool produtoMove = diferenca != 0 && l.EhProduto();
    l.quantidade = QuantidadeGravada(*nova);
    if (mesmoPreco)
        l.total = Vezes(*nova, propria);
    else
        AplicaPreco(l, de, *r.por);
    // Price-only changes and service-order lines move no stock and are just stored with the open
    // sale.
    if (!produtoMove) {
        if (PoeLinhasGuardando(linhas))
            r.feito = true;
        return r;
    }
    // The new lines go along with the stock movement, so this path does not call
    // PoeLinhasGuardando.
    try {
        // More of it leaves only when the stock as stored holds it.
        if (!dados_.TiraEstoque(produto, diferenca, linhas, ciclo_.Venda())) {
            Mensagem(QStringLiteral("Quantidade pedida é menor que estoque"), Icone::Critico, Botoes::Ok,
                     QStringLiteral("Pedido menor que estoque"));
            return r;
        }
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, TituloErroItem);
        return r;
    }
    ciclo_.Venda().atividade = VendaAtual::Atividade::Alterada;
    ciclo_.PoeLinhas(linhas);
    r.feito = true;
    return r;
}

bool ItensCaixa::RemoveItem(int linha)
{
    QList<LinhaVenda> linhas = ciclo_.Linhas();
    if (linhas.isEmpty()) {
        Mensagem(QStringLiteral("Não tem item"), Icone::Informacao, Botoes::Ok, QStringLiteral("Proibido"));
        return false;
    }
    if (linha < 0 || linha >= linhas.size() || RecusaFinalizado() || !PodeMoverEstoque())
        return false;
    if (Mensagem(QStringLiteral("Remove este produto da lista: ") + linhas[linha].descricao.toUpper(),
                 Icone::Pergunta, Botoes::SimNao, QStringLiteral("Exclui item do pedido"))
        != Resposta::Sim)
        return false;
    // Copied before removeAt, because DevolveEstoque takes the removed line as well as the list
    // without it.
    const LinhaVenda removida = linhas[linha];
    linhas.removeAt(linha);
    try {
        dados_.DevolveEstoque({removida}, linhas, ciclo_.Venda());
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, TituloErroItem);
        return false;
    }
    ciclo_.Venda().atividade = VendaAtual::Atividade::Alterada;
    ciclo_.PoeLinhas(linhas);
    return true;
}

} // namespace pos
