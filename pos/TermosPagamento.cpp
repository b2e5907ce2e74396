#include "pos/TermosPagamento.h"
#include "platform/Servicos.h"
#include "shell/Acoes.h"
#include "nucleo/Sessao.h"

#include "accounts/TabelaPagamento.h"
#include "pos/EspacoNomes.h"

namespace pos {

namespace {

// The window's height: full for two instalments or more; the fortnight debt
// leaves it as it was.
AlturaTermo Altura(const accounts::FormaPagamento& f)
{
    if (f.parcelas >= 2)
        return AlturaTermo::Cheia;
    return f.QuinzeDias() && !f.cheque ? AlturaTermo::Mantem : AlturaTermo::Curta;
}

TermoPagamento Termo(const accounts::FormaPagamento& f)
{
    return {f.nome, f.ExigeCliente(), Altura(f), f.parcelas, f.cheque, f.dias};
}

} // namespace

QStringList FormasPagamento()
{
    QStringList l;
    for (const accounts::FormaPagamento& f : accounts::FormasPagamento())
        l << f.nome;
    return l;
}

std::optional<TermoPagamento> TermoDa(const QString& texto)
{
    if (const auto f = accounts::FormaPorNome(texto))
        return Termo(*f);
    return std::nullopt;
}

QList<ParcelaMostrada> CalculaParcelas(const TermoPagamento& termo, Centavos valor, const QDate& hoje)
{
    QList<ParcelaMostrada> r;
    const auto forma = accounts::FormaPorNome(termo.forma);
    if (!forma)
        return r;
    // The shop's one split (the cents left over on the first) and chaining
    // of due dates.
    for (const ParcelaDividida& p : accounts::ParcelasDaForma(*forma, termo.parcelas, valor, hoje))
        r.append({p.valor, p.vencimento});
    return r;
}

Centavos ValorAParcelar(Centavos valorPagar, Centavos pago)
{
    return pago < valorPagar ? valorPagar - pago : Centavos();
}

QList<ParcelaReceber> ParcelasReceber(const QList<ParcelaMostrada>& parcelas, const DadosParcelas& d)
{
    QList<ParcelaReceber> r;
    const int n = int(parcelas.size());
    for (int k = 0; k < n; ++k) {
        ParcelaReceber p;
        p.codCliente = d.codCliente;
        p.nomeCliente = d.nomeCliente;
        p.valorParcela = DinheiroGravado(parcelas[k].valor);
        p.dataVencimento = DataGravada(parcelas[k].vencimento);
        p.numeroParcela = RotuloParcela(k + 1, n);
        p.dataCompra = DataGravada(d.hoje);
        p.valorTotal = DinheiroGravado(d.valorPagar);
        if (d.entrada > Centavos())
            p.valorEntrada = DinheiroGravado(d.entrada);
        p.tipoVenda = QString::fromLatin1(ContasReceber::TipoVenda);
        p.tipoPagamento = d.forma;
        p.funcionario = d.funcionario;
        r.append(p);
    }
    return r;
}

void SubstituiParcelasVenda(Transacao& t, const QString& codVenda, const QString& nomeCliente,
                            const QList<ParcelaReceber>& parcelas)
{
    ContasReceber::ApagaDaVenda(t, codVenda, QString::fromLatin1(ContasReceber::TipoVenda), nomeCliente);
    for (ParcelaReceber p : parcelas) {
        p.codVenda = codVenda;
        ContasReceber::Insere(t, p);
    }
}

PagamentoVenda::Escolha PagamentoVenda::Escolhe(const QString& texto, const QDate& hoje)
{
    const std::optional<TermoPagamento> termo = TermoDa(texto);
    if (!termo)
        return Escolha::NaoEntrada;
    if (termo->exigeCliente && venda_->cliente.CodClientePedido.isEmpty()) {
        Mensagem(QStringLiteral("Você não adicionou o cliente ao pedido de venda"), Icone::Exclamacao, Botoes::Ok,
                 QStringLiteral("Não permitido"));
        voltaDinheiro = true;
        return Escolha::SemCliente;
    }
    if (termo->altura != AlturaTermo::Mantem)
        altura = termo->altura;
    // What is paid now is no instalment's.
    parcelas = CalculaParcelas(*termo, ValorAParcelar(venda_->valorPagar, venda_->valorPago), hoje);
    QtdParcelas = termo->parcelas;
    PagamentoCheque = termo->cheque ? 1 : 0;
    return Escolha::Aplicada;
}

bool PagamentoVenda::FaltaCliente(const QString& texto) const
{
    const std::optional<TermoPagamento> termo = TermoDa(texto);
    return termo && termo->exigeCliente && venda_->cliente.CodClientePedido.isEmpty();
}

PagamentoVenda::Fim PagamentoVenda::Finaliza(const QString& texto, const QDate& hoje, const QString& funcionario,
                                             const std::function<void()>& gravaTextoNota)
{
    VendaAtual& venda = *venda_;
    if (texto.isEmpty() || !TermoDa(texto)) {
        Mensagem(QStringLiteral("Informe o tipo do pagamento"), Icone::Informacao, Botoes::Ok,
                 QStringLiteral("Forma de pagamento"));
        return Fim::Fica;
    }
    // What is recorded is the entry the box reads, worked out again from the
    // amount to pay as it is now.
    if (Escolhe(texto, hoje) != Escolha::Aplicada)
        return Fim::Fica;
    const ClientePedido cliente = venda.cliente;
    const Centavos valorPagar = venda.valorPagar;
    const Centavos aParcelar = ValorAParcelar(valorPagar, venda.valorPago);
    // Confirmed again after the sale was finished: the sale keeps the form
    // it was stored with.
    const bool jaFinalizada = venda.finalizado;
    venda.finalizado = true;
    if (!jaFinalizada)
        venda.formaPagamento = texto;
    DadosParcelas dados;
    dados.codCliente = cliente.CodClientePedido;
    dados.nomeCliente = cliente.NomeClientePedido;
    dados.forma = texto;
    dados.funcionario = funcionario;
    dados.valorPagar = valorPagar;
    dados.hoje = hoje;
    dados.entrada = valorPagar - aParcelar;
    venda.parcelas = ParcelasReceber(parcelas, dados);
    if (gravaTextoNota)
        gravaTextoNota();
    // The header writer empties the list once the sale and its instalments
    // are stored; a refusal leaves it (and writes nothing).
    const bool gravou = !venda.parcelas.has_value() && venda.finalizado;
    venda.parcelas.reset();
    if (!gravou)
        return Fim::Fica;
    if (PagamentoCheque != 1)
        return Fim::Fecha;
    if (Mensagem(QStringLiteral("Você quer cadastrar o cheque agora ?"), Icone::Exclamacao, Botoes::SimNao) !=
        Resposta::Sim)
        return Fim::Fica;
    Entregas::ChequeDoCaixa c;
    c.codCliente = cliente.CodClientePedido;
    c.nomeCliente = cliente.NomeClientePedido;
    // Cheques dated ahead hold what was not paid now; a cheque for today
    // pays the whole.
    c.valorTotal = QtdParcelas > 0 ? aParcelar : valorPagar;
    c.tipoVenda = QStringLiteral("Venda");
    c.plano = texto;
    c.codVenda = venda.numeroPedido;
    Acoes::Envia(Acoes::ChequeDoCaixa, c);
    return Fim::Fecha;
}

} // namespace pos
