/*
 * Checks a till sale, stores it, and reads stored orders and customers back for the till. DaTela
 * freezes the till's state in a VendaAberta. GravaTextoNota has ConfereNota judge that snapshot
 * and answers the operator, then GravaVenda judges it again and writes header, items, movement and
 * instalments through one Transacao. VendaAtual is the state shared with the till: a successful
 * write puts the stored numbers in it, and a failed one clears its finalizado. When an order is
 * opened, LePedidoOrcamento loads it, and AbrePedidoOrcamento and PoeValoresCabecalho spread its
 * header over the sale and its amounts.
 */
#include "pos/GravacaoVenda.h"
#include "checkout/RegistrosVenda.h"
#include "pos/DadosVenda.h"
#include "pos/TermosPagamento.h"
#include "pos/ValoresCaixa.h"
#include "pos/VendaGuardada.h"
#include "platform/Servicos.h"
#include "nucleo/Valores.h"
#include "shell/Funcoes.h"
#include "nucleo/Sessao.h"

#include <QSqlQuery>
#include <algorithm>
#include <tuple>
#include "pos/EspacoNomes.h"

namespace pos {

namespace {

// Text that is not a whole number, or is too large for one, gives 0, which the callers here treat
// as no order: " 12 " gives 12, "12a" gives 0.
qint64 Numero(const QString& texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// Whether the stored items are the lines the till holds for them: the same
// products, quantities and amounts (in any order).
bool MesmosItens(const QList<CadastroPecasNota>& guardados, const QList<LinhaVenda>& linhas)
{
    using Chave = std::tuple<QString, QString, qint64, qint64, qint64>;
    // Codes are trimmed and amounts compared as numbers, so a difference in spacing or in how a
    // figure is written is no change. Description, cost and discount are not part of the key: a
    // change in those alone goes unnoticed here.
    const auto chave = [](const LinhaVenda& l) {
        return Chave{l.codigo.trimmed(), l.ean13.trimmed(), l.quantidade.Milesimos(), ValorLista(l.unitario).EmCentavos(),
                     ValorLista(l.total).EmCentavos()};
    };
    QList<Chave> a, b;
    for (const CadastroPecasNota& i : guardados)
        a << chave(i.Linha());
    for (const LinhaVenda& l : linhas)
        b << chave(l);
    // Sorting makes the order irrelevant but keeps duplicates: two lines of quantity 1 do not
    // match one line of quantity 2 of the same product.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

} // namespace

// Copies what the checks and the write need, so that both work on the same figures even if the
// till's state changes meanwhile. The amounts are taken as the till holds them; ConfereNota is
// what compares them with the lines.
VendaAberta VendaAberta::DaTela(const Sessao& sessao, const VendaAtual& atual, const QList<LinhaVenda>& linhas,
                                const ValoresVenda& valores, const QString& caixa)
{
    VendaAberta v;
    v.numeroPedido = atual.numeroPedido;
    v.codPedido = atual.codPedido;
    v.finaliza = atual.finalizado;
    v.itensMudaram = atual.Alterada();
    v.tipoVenda = atual.tipoVenda.isEmpty() ? QStringLiteral("Produto") : atual.tipoVenda;
    v.cliente = atual.cliente;
    v.codVendedor = atual.codVendedor;
    v.nomeVendedor = atual.nomeVendedor;
    v.codUsuario = sessao.usuario.codigo;
    v.usuario = sessao.usuario.nome;
    v.formaPagamento = atual.formaPagamento;
    v.total = valores.total;
    v.pagar = valores.pagar;
    v.desconto = valores.desconto;
    // An unfilled paid amount becomes zero for the arithmetic, and semPago remembers that it was
    // unfilled. A typed 0 is a valid down payment on an instalment sale; an empty box is not.
    v.pago = valores.pago.value_or(Centavos());
    v.troco = valores.troco;
    v.semPago = !valores.pago;
    v.percentual = valores.percentual;
    v.acrescimo = valores.acrescimo;
    v.linhas = linhas;
    v.caixa = caixa;
    // Instalments count only when the sale is being finished; a plain save leaves them out, so
    // GravaVenda does not touch the stored ones.
    if (v.finaliza)
        v.parcelas = atual.parcelas;
    // Only a sale that already has an order number has stored items to compare with; their
    // presence is what makes GravaVenda look for changes made at another computer.
    if (!v.numeroPedido.trimmed().isEmpty())
        v.itensGuardados = atual.itensGuardados;
    return v;
}

// Works out how the payment settles. With 80,00 to pay, 100,00 paid gives 20,00 of change and
// 50,00 paid gives none. aPrazo, the part left for later, is worked out only for a form with
// instalments; parcelas is the sum of the instalments actually held, zero when there are none.
AcertoVenda AcertoDaVenda(const VendaAberta& v)
{
    AcertoVenda a;
    // A payment form that TermoDa does not know counts as one without instalments, so it has to be
    // paid in full.
    const auto termo = TermoDa(v.formaPagamento);
    a.parcelada = termo && termo->parcelas > 0;
    a.troco = v.pago > v.pagar ? v.pago - v.pagar : Centavos();
    if (a.parcelada)
        a.aPrazo = ValorAParcelar(v.pagar, v.pago);
    if (v.parcelas)
        for (const ParcelaReceber& p : *v.parcelas)
            a.parcelas += p.valorParcela.Valor();
    return a;
}

// Returns the first rule broken, so the order of the tests decides which answer the operator gets.
// Passing podeVender as true skips only the test of the right, which lets callers ask about the
// amounts alone. A total of 50,00 with 5,00 in desconto must give 45,00 to pay as a discount, or
// 55,00 when acrescimo is set.
RecusaNota ConfereNota(const VendaAberta& v, bool podeVender)
{
    if (v.linhas.isEmpty())
        return RecusaNota::SemItens;
    if (!podeVender)
        return RecusaNota::SemDireito;
    // Nothing negative is stored: a discount never takes more than the total.
    const Centavos zero;
    // With acrescimo set, desconto is added to the total, so it may exceed it: 60,00 on a total of
    // 50,00 is refused as a discount but accepted as a surcharge.
    if (v.pagar < zero || v.desconto < zero || v.total < zero || (!v.acrescimo && v.desconto > v.total))
        return RecusaNota::DescontoMaior;
    // The amounts are those of the items written.
    if (v.total != CalculaTotais(v.linhas).total || v.pagar != (v.acrescimo ? v.total + v.desconto : v.total - v.desconto))
        return RecusaNota::ValoresMudaram;
    // Payment is judged only when finishing; an order can be saved with nothing paid.
    if (v.finaliza) {
        if (v.semPago)
            return RecusaNota::SemValorPago;
        const AcertoVenda a = AcertoDaVenda(v);
        if (!a.parcelada && v.pago < v.pagar)
            return RecusaNota::PagoMenor;
        // An instalment form with nothing left to pay later would have no instalments to store, so
        // the operator must lower the paid amount or choose another form.
        if (a.parcelada && a.aPrazo == zero)
            return RecusaNota::PagoCobreParcelas;
        // This also covers forms without instalments, where aPrazo is zero and instalments left
        // from an earlier choice are refused. An instalment sale that holds none is refused too:
        // their sum is zero while something is still owed.
        if (a.parcelas != a.aPrazo)
            return RecusaNota::ParcelasDiferem;
    }
    return RecusaNota::Nenhuma;
}

// Gives the words for a refusal, both for GravaTextoNota's message box and for the exception
// GravaVenda throws.
QString TextoRecusaNota(const VendaAberta& v, RecusaNota recusa)
{
    switch (recusa) {
    // These two have no text: the first is no refusal, and for a missing right the till opens the
    // login when nobody is logged in.
    case RecusaNota::Nenhuma:
    case RecusaNota::SemDireito:
        break;
    case RecusaNota::SemItens:
        return QStringLiteral("Não tem lista de pedido,após colocar produtos na lista clique em salvar");
    case RecusaNota::DescontoMaior:
        return QString::fromUtf8(TextoDescontoMaior);
    case RecusaNota::SemValorPago:
        return QStringLiteral("Caixa valor pago está vazia");
    case RecusaNota::PagoMenor:
        return QStringLiteral("Valor pago é menor que valor a pagar");
    case RecusaNota::ValoresMudaram:
        return QStringLiteral("Os valores da venda (total %1, a pagar %2) não são os dos itens (%3): nada foi gravado. "
                              "Confira os itens e o desconto e grave de novo.")
            .arg(FormataDinheiro(v.total), FormataDinheiro(v.pagar), FormataDinheiro(CalculaTotais(v.linhas).total));
    case RecusaNota::PagoCobreParcelas:
        return QStringLiteral("O valor pago (%1) cobre o valor a pagar (%2): não fica nada para %3. Nada foi gravado: "
                              "digite no valor pago só o que o cliente entrega agora (0 se nada) ou escolha "
                              "DINHEIRO-VISTA.")
            .arg(FormataDinheiro(v.pago), FormataDinheiro(v.pagar), v.formaPagamento);
    case RecusaNota::ParcelasDiferem: {
        // Worked out again from the same snapshot, so the message shows the very figures that
        // differ. The amount paid now is capped at the amount to pay: 100,00 handed over for 80,00
        // is shown as 80,00.
        const AcertoVenda a = AcertoDaVenda(v);
        return QStringLiteral("A venda mudou depois de \"Finaliza\": as parcelas somam %1 e o que fica para pagar "
                              "depois é %2 (a pagar %3, pago agora %4). Nada foi gravado: clique em \"Finaliza\" "
                              "do caixa de novo para refazer as parcelas.")
            .arg(FormataDinheiro(a.parcelas), FormataDinheiro(a.aPrazo), FormataDinheiro(v.pagar),
                 FormataDinheiro(v.pago < v.pagar ? v.pago : v.pagar));
    }
    }
    return {};
}

// Writes the sale and returns its numbers, or throws. The right to sell is not tested here, so the
// caller must have tested it, as GravaTextoNota does.
NotaGravada GravaVenda(Banco& banco, const VendaAberta& v, const QDateTime& agora)
{
    const TotaisVenda somas = CalculaTotais(v.linhas);
    CadastroNotaFiscal n;
    // Without an order number the code stays 0, which marks a new order and skips the comparison
    // with stored items below.
    n.codPedido = v.numeroPedido.trimmed().isEmpty() ? 0 : Numero(v.codPedido);
    n.cliente = v.cliente;
    LimpaClienteNota(n.cliente);
    // The sale's amounts, stored in the money form ("20" typed is "20,00").
    n.valorTotal = v.total;
    n.valorPagar = v.pagar;
    n.valorDesconto = v.desconto;
    n.valorPago = v.pago;
    n.valorTroco = v.troco;
    n.valorPeca = somas.bruto;
    n.valorDescontoPeca = somas.desconto;
    n.valorCusto = somas.custo;
    // The header's flag is the reverse of the till's: true means an amount, false a percentage.
    // PoeValoresCabecalho turns it back when the order is opened.
    n.formaDesconto = !v.percentual;
    n.acrescimoDesconto = v.acrescimo;
    // A finished sale keeps its payment form, so its receipt names it.
    n.formaPagamento = v.finaliza ? v.formaPagamento : QStringLiteral("");
    n.tipoVenda = v.tipoVenda;
    // The cashier is the logged-in user; v.caixa identifies the till and serves only to drop its
    // kept open sale further down.
    n.codCaixa = v.codUsuario;
    n.nomeCaixa = v.usuario;
    n.codVendedor = v.codUsuario; // a new row's seller
    n.nomeVendedor = v.usuario;
    const QString hoje = DataMovimento(agora.date());
    // The header's times in the one stored form, as the order desk writes
    // them ("HH:mm"); the movement rows keep their own.
    const QString hora = HoraGravada(agora.time());

    // The counter's rule for the sale as it is written now.
    const RecusaNota recusa = ConfereNota(v, true);
    if (recusa != RecusaNota::Nenhuma)
        throw ErroRegra(TextoRecusaNota(v, recusa));
    // The change given back: what was paid above the amount to pay, never
    // below zero (a down payment gives none back).
    const AcertoVenda acerto = AcertoDaVenda(v);
    n.valorTroco = acerto.troco;

    NotaGravada r;
    Transacao t(banco);
    // A stored order is written over only as this till knows it.
    if (n.codPedido > 0 && v.itensGuardados && v.tipoVenda != QLatin1String(TipoVendaConserto)) {
        // The stored rows are compared with the items this till knew as stored, not with v.linhas,
        // which may rightly differ after an edit here. The read comes after the transaction is
        // opened and before the first write.
        const qint64 numero = Numero(v.numeroPedido);
        if (!MesmosItens(LeItensPedido(banco, numero), *v.itensGuardados))
            throw ErroRegra(QStringLiteral("O pedido %1 foi alterado em outro computador depois que este caixa o abriu: "
                                           "nada foi gravado. Libere o caixa e abra o pedido de novo.")
                                .arg(numero));
    }
    // When the order was made: written by a save, and by a finalisation
    // that makes the row (a stored order keeps its own).
    n.dataPedido = hoje;
    n.horaPedido = hora;
    if (v.finaliza) {
        // Only a finalisation takes a note number, and it takes it within the transaction that
        // writes the header.
        n.numeroNota = ProximoNumeroNota(t);
        n.finalizado = true;
        n.dataNota = hoje;
        n.horaSaida = hora;
    }
    // The header has to go first: n.numeroPedido is not set before this call, and the items,
    // movement and instalments below are all written under it.
    GravaCabecalhoNota(t, n, v.finaliza ? EscritorNota::Finaliza : EscritorNota::Salva);
    if (v.itensMudaram)
        GravaItensPedido(t, n.numeroPedido, v.linhas);
    // The stock of the list now belongs to the stored order.
    if (!v.caixa.isEmpty())
        VendaAbertaCaixa::Esquece(t, v.caixa);
    if (v.finaliza) {
        // The movement must agree with the header, so it gets a copy with the cleaned customer and
        // the recalculated change instead of the till's own values.
        VendaAberta comNumero = v;
        comNumero.cliente = n.cliente;
        comNumero.troco = acerto.troco;
        r.reposicoes = RegistraMovimento(t, comNumero, n.numeroPedido, agora);
        if (v.parcelas)
            SubstituiParcelasVenda(t, QString::number(n.numeroPedido), v.cliente.NomeClientePedido, *v.parcelas);
    }
    // The numbers are handed out only after this succeeds; if it throws, the caller's VendaAtual
    // keeps the ones it had.
    t.Confirma();
    r.numeroPedido = n.numeroPedido;
    r.codPedido = n.codPedido;
    r.numeroNota = n.numeroNota;
    return r;
}

// Writes the sale's movement, its detailed lines and any re-order requests in the caller's
// transaction, and leaves confirming to the caller. Returns the descriptions of the products to
// re-order, for which the till shows notices.
QStringList RegistraMovimento(Transacao& t, const VendaAberta& v, qint64 numeroPedido, const QDateTime& agora)
{
    const TotaisVenda somas = CalculaTotais(v.linhas);
    const QString codVenda = QString::number(numeroPedido);
    const QString hoje = DataMovimento(agora.date());
    const QString hora = HoraMovimento(agora.time());
    // Code and name switch together: without a seller's name, both come from the logged-in user,
    // even if a seller's code is present.
    const bool semVendedor = v.nomeVendedor.isEmpty();
    const QString codFun = semVendedor ? v.codUsuario : v.codVendedor;
    const QString funcionario = semVendedor ? v.usuario : v.nomeVendedor;
    const bool conserto = v.tipoVenda == QLatin1String(TipoVendaConserto);

    Movimento m;
    m.codVenda = codVenda;
    m.pagamento = v.formaPagamento;
    m.valorTotal = v.total;
    m.valorPagar = v.pagar;
    m.valorDesconto = v.desconto;
    m.valorDescontoPeca = somas.desconto;
    m.valorPeca = somas.bruto;
    m.valorCusto = somas.custo;
    m.valorPago = v.pago;
    m.valorDiferenca = v.troco;
    m.data = hoje;
    // Any type other than a repair is recorded as a product sale in the movement, while the
    // detailed lines below keep the sale's own type.
    m.tipoVenda = QString::fromLatin1(conserto ? TipoVendaConserto : TipoVendaProduto);
    m.codFuncionario = codFun;
    m.funcionario = funcionario;
    m.codCaixa = v.codUsuario;
    m.caixa = v.usuario;
    m.codCliente = v.cliente.CodClientePedido;
    m.nomeCliente = v.cliente.NomeClientePedido;
    m.cpfCnpj = v.cliente.CnpjCpfClientePedido;
    m.hora = hora;
    if (conserto)
        RegistrosVenda::AcrescentaMovimento(t, m);
    else
        RegistrosVenda::RegravaMovimento(t, m);

    // The sale's lines are the list: one line per item, in list order.
    Banco& b = t.banco();
    // Clearing first keeps a repeated write from doubling the lines. The type is part of the
    // condition, so rows of another type under the same number stay.
    b.Escreve(QStringLiteral("DELETE FROM VendaDetalhada WHERE CodVenda = ? AND TipoVenda = ?"),
              {codVenda, QString::fromLatin1(TipoVendaProduto)});
    for (const LinhaVenda& l : v.linhas) {
        VendaDetalhada d;
        d.codVenda = codVenda;
        d.codPeca = l.codigo;
        d.quantidade = l.quantidade.Texto();
        d.descricao = l.descricao;
        // The list's figures as the list keeps them.
        d.valorVenda = l.unitario;
        d.valorTotal = l.total;
        d.departamento = l.departamento;
        d.valorCusto = l.custo;
        d.pecaDesconto = l.desconto;
        d.valorMinimo = l.minimo;
        d.fornecedor = l.fornecedor;
        d.modulo = l.grupo;
        d.tipoPagamento = v.formaPagamento;
        d.armazenado = l.armazenado.isNull() ? QStringLiteral("") : l.armazenado;
        d.data = hoje;
        d.tipoVenda = v.tipoVenda;
        d.codFun = codFun;
        d.vendedor = funcionario;
        d.codCaixa = v.codUsuario;
        d.caixa = v.usuario;
        d.codCli = v.cliente.CodClientePedido;
        d.nomeCliente = v.cliente.NomeClientePedido;
        d.hora = hora;
        RegistrosVenda::AcrescentaLinha(t, d);
    }

    // Re-order requests: the stock after this sale below the minimum.
    QStringList pedidos;
    for (const LinhaVenda& l : v.linhas) {
        if (!l.EhProduto())
            continue;
        std::optional<std::pair<QString, QString>> quantidades;
        b.PercorreLinhas(QStringLiteral("SELECT QuantidadeMinima, QuantidadeEstoque FROM Produto WHERE CodPeca = ? "
                                        "AND ifnull(CAST(CodEAN13 AS TEXT), '') = ? ORDER BY rowid LIMIT 1"),
                         {l.codigo.trimmed(), l.ean13.trimmed().isEmpty() ? QStringLiteral("") : l.ean13.trimmed()},
                         [&quantidades](const QVector<QVariant>& v) {
                             quantidades.emplace(v.at(0).toString(), v.at(1).toString());
                             return false;
                         });
        // A product no longer found by its code and EAN together makes no request and does not
        // stop the sale.
        if (!quantidades)
            continue;
        // A quantity that cannot be read counts as 0. A minimum of 5 with a stock of 3 makes a
        // request; a stock of exactly 5 does not.
        const qint64 minimo = LeQuantidadeGuardada(quantidades->first).value_or(0);
        const qint64 estoque = LeQuantidadeGuardada(quantidades->second).value_or(0);
        if (minimo <= estoque)
            continue;
        b.Escreve(QStringLiteral("INSERT INTO PedidoPeca (Descricao, Quantidade, DataPedido, Solicitado) "
                                 "VALUES (?, '1', ?, 'Estoque')"),
                  {l.descricao, hoje});
        pedidos << l.descricao;
    }
    return pedidos;
}

// Stores the sale for the till and tells the operator what went wrong. An empty result means this
// call stored nothing; otherwise atual has been brought up to date with the stored order.
std::optional<NotaGravada> GravaTextoNota(const Sessao& sessao, Banco& banco, VendaAtual& atual, const VendaAberta& venda,
                                         const QDateTime& agora)
{
    // A finished sale stays as it was stored: a second finalisation (the
    // payment terms confirmed again) is harmless.
    if (venda.finaliza && !venda.numeroPedido.trimmed().isEmpty()) {
        // This has to come before ConfereNota: the first finalisation drops the instalments from
        // atual, so a repeated instalment sale would be refused for a sum that no longer matches.
        std::optional<CadastroNotaFiscal> guardada;
        try {
            guardada = LeCabecalhoNota(banco, Numero(venda.codPedido));
        } catch (const ErroBanco& e) {
            MensagemErroGravacao(e, QStringLiteral("Erro ao gravar item no pedido,Informe o erro ao suporte."));
            atual.finalizado = false;
            return std::nullopt;
        }
        if (guardada && guardada->finalizado) {
            NotaGravada r;
            r.numeroPedido = guardada->numeroPedido;
            r.codPedido = guardada->codPedido;
            r.numeroNota = guardada->numeroNota;
            // Tells the till to refresh only, without the saved notice or a second automatic
            // print.
            r.jaFinalizada = true;
            atual.finalizado = true;
            atual.parcelas.reset(); // stored with the sale the first time
            return r;
        }
    }
    const RecusaNota recusa = ConfereNota(venda, sessao.Permite(Direito::VendasLe));
    switch (recusa) {
    case RecusaNota::Nenhuma:
        break;
    // Unlike the refusals that clear it, this one and the missing paid amount leave
    // atual.finalizado as it was.
    case RecusaNota::SemItens:
        Mensagem(QStringLiteral("Não tem lista de pedido,após colocar produtos na lista clique em salvar"));
        return std::nullopt;
    case RecusaNota::SemDireito:
        atual.finalizado = false;
        return std::nullopt;
    case RecusaNota::DescontoMaior:
        Mensagem(QString::fromUtf8(TextoDescontoMaior), Icone::Critico, Botoes::Ok,
                 QString::fromUtf8(TituloDescontoMaior));
        atual.finalizado = false;
        return std::nullopt;
    // No message here: the till has already moved the keyboard to the amount-paid box.
    case RecusaNota::SemValorPago:
        return std::nullopt;
    case RecusaNota::PagoMenor:
        Mensagem(QStringLiteral("Valor pago é menor que valor a pagar"), Icone::Critico, Botoes::Ok,
                 QStringLiteral("Atenção verificque valor"));
        atual.finalizado = false;
        return std::nullopt;
    case RecusaNota::ValoresMudaram:
    case RecusaNota::PagoCobreParcelas:
    case RecusaNota::ParcelasDiferem:
        Mensagem(TextoRecusaNota(venda, recusa), Icone::Critico, Botoes::Ok, TituloGravacaoRecusada);
        atual.finalizado = false;
        return std::nullopt;
    }
    try {
        const NotaGravada r = GravaVenda(banco, venda, agora);
        // From here on the sale is a stored order: the next save finds these numbers and writes
        // over the same row instead of making a new one.
        atual.numeroPedido = QString::number(r.numeroPedido);
        atual.codPedido = QString::number(r.codPedido);
        if (venda.finaliza)
            atual.numeroNota = QString::number(r.numeroNota);
        LimpaClienteNota(atual.cliente);
        if (venda.finaliza)
            atual.parcelas.reset(); // written with the sale
        return r;
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, QStringLiteral("Erro ao gravar item no pedido,Informe o erro ao suporte."));
        // The sale is open again after a failed write, and its instalments are kept, so finishing
        // can be tried once more.
        atual.finalizado = false;
        return std::nullopt;
    }
}

LinhaVenda LinhaDoItem(const CadastroPecasNota& i)
{
    return i.Linha();
}

// Header and items are found by different keys, codPedido and numeroPedido. A missing header
// leaves cabecalho empty, which the till checks before using it, and a number of 0 or less reads
// no items.
PedidoAberto LePedidoOrcamento(Banco& banco, qint64 codPedido, qint64 numeroPedido)
{
    PedidoAberto p;
    p.cabecalho = LeCabecalhoNota(banco, codPedido);
    if (numeroPedido > 0)
        for (const CadastroPecasNota& i : LeItensPedido(banco, numeroPedido))
            p.linhas.append(LinhaDoItem(i));
    return p;
}

// Takes over only the customer, the seller and the finished state; the amounts go through
// PoeValoresCabecalho.
void AbrePedidoOrcamento(VendaAtual& atual, const CadastroNotaFiscal& c)
{
    atual.cliente = c.cliente;
    atual.codVendedor = c.codVendedor;
    atual.nomeVendedor = c.nomeVendedor;
    atual.finalizado = c.finalizado;
}

void PoeValoresCabecalho(ValoresVenda& v, const CadastroNotaFiscal& c)
{
    v.total = ValorLista(c.valorTotal);
    v.pagar = ValorLista(c.valorPagar);
    v.desconto = ValorLista(c.valorDesconto);
    // A blank stored amount stays unset rather than zero, so finishing the opened order still asks
    // for the paid amount; a stored "0,00" counts as given.
    v.pago.reset();
    if (!c.valorPago.Texto().trimmed().isEmpty())
        v.pago = ValorLista(c.valorPago);
    v.troco = ValorLista(c.valorTroco);
    v.percentual = !c.formaDesconto;
    v.acrescimo = c.acrescimoDesconto;
}

// Gives nothing for a code that is not found or whose customer is marked in Excluidos.
std::optional<ClientePedido> LeClientePedido(Banco& banco, const QString& codCliente)
{
    auto q = banco.Executa(QStringLiteral("SELECT CodCliente, NomeCliente, Telefone, Celular, CnpjCpf, RGIE, Endereco, "
                                          "Complemento, Numero, Bairro, Estado, Cidade, Cep, Email FROM Cliente "
                                          "WHERE CodCliente = ? AND Excluidos = 0 ORDER BY rowid LIMIT 1"),
                           {codCliente});
    if (!q.next())
        return std::nullopt;
    ClientePedido c;
    // The order must follow the SELECT's columns one by one, since values are assigned by
    // position; a new column needs a change in the query, this list and the loop's limit.
    QString* campos[] = {&c.CodClientePedido, &c.NomeClientePedido, &c.TelefoneClientePedido,
                         &c.CelularClientePedido, &c.CnpjCpfClientePedido, &c.RGIEClientePedido,
                         &c.EnderecoClientePedido, &c.ComplementoClientePedido, &c.NumeroClientePedido,
                         &c.BairroClientePedido, &c.EstadoClientePedido, &c.CidadeClientePedido,
                         &c.CepClientePedido, &c.EmailClientePedido};
    for (int i = 0; i < 14; ++i)
        *campos[i] = q.value(i).isNull() ? QString() : q.value(i).toString();
    return c;
}

// The labels stay even when the customer is empty, as happens when the till clears the customer
// and sets the title again.
QString TituloCliente(const ClientePedido& c, const QString& inicio)
{
    return inicio + c.NomeClientePedido + QStringLiteral("-- CPF/CNPJ: ") + c.CnpjCpfClientePedido
        + QStringLiteral("-- TEL:") + c.TelefoneClientePedido;
}

} // namespace pos
