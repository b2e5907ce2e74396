/*
 * Moves orders and customers between the database and the order on screen, which belongs to
 * CicloPedido and is changed here through references. On a save the cycle supplies the checked
 * amounts, the record is completed and written, and the cycle is told afterwards, so a failed
 * write leaves its state unsaved. On opening, the stored order is read in full before anything on
 * screen is replaced. The two look-ups end in the same paths as a direct choice: a customer goes
 * through AdicionaCliente and an order through AbrePedidoOrcamento. Database errors are caught and
 * shown here, and callers get a plain result.
 */
#include "orderdesk/BalcaoPedido.h"

#include "orderdesk/RegistrosPedido.h"
#include "platform/Servicos.h"
#include "nucleo/Valores.h"
#include "pos/GravacaoVenda.h"
#include "pos/NotaFiscal.h"
#include "shell/Avisos.h"
#include "shell/Funcoes.h"
#include "nucleo/Sessao.h"
#include "orderdesk/EspacoNomes.h"

namespace orderdesk {

namespace {

void Erro(const ErroBanco& e, const QString& titulo)
{
    Mensagem(QStringLiteral("Erro nº %1\n%2").arg(e.Numero()).arg(e.Texto()), Icone::Critico, Botoes::Ok,
             TituloErroBanco(e, titulo));
}

} // namespace

// Refusals come first, then the record is filled, written in one call and reported back to the
// cycle. Each false return has already shown its message, so the caller adds none.
bool BalcaoPedido::GravaPedido()
{
    VendaAtual& pedido = ciclo_.Pedido();
    if (ciclo_.Linhas().isEmpty()) {
        Mensagem(QStringLiteral("Não tem lista de pedido,após colocar produtos na lista clique em salvar"));
        return false;
    }
    if (pedido.finalizado) {
        Mensagem(CicloPedido::TextoFinalizado, Icone::Critico, Botoes::Ok, CicloPedido::TituloFinalizado);
        return false;
    }
    CadastroNotaFiscal nota;
    // A blank number marks an order never stored. A stored one passes its own code and number on,
    // and these make the write update it.
    const bool novo = pedido.numeroPedido.isEmpty();
    if (!novo) {
        nota.codPedido = pedido.codPedido.toLongLong();
        nota.numeroPedido = pedido.numeroPedido.toLongLong();
    } else {
        nota.codVendedor = sessao_.usuario.codigo;
        nota.nomeVendedor = sessao_.usuario.nome;
    }
    // Recalculates the totals and checks the discount box. On a bad discount it has already shown
    // the message and moved the focus.
    if (!ciclo_.ValoresNota(nota))
        return false;
    // The cleaning below works on this copy, so the customer shown on screen keeps its texts.
    nota.cliente = pedido.cliente;
    LimpaClienteNota(nota.cliente, true);
    // The order leaves the desk with no payment: paid amount and change are zero and the form of
    // payment is empty.
    nota.valorTroco = nota.valorPago = Centavos();
    nota.formaDesconto = true;
    nota.acrescimoDesconto = false;
    nota.formaPagamento.clear();
    // One reading of the clock serves both fields, so a save at midnight cannot join the old date
    // to the new time.
    const QDateTime agora = Sistema().Agora();
    nota.dataPedido = DataGravada(agora.date());
    nota.horaPedido = HoraGravada(agora.time());
    nota.tipoVenda = QStringLiteral("Produto");
    nota.codCaixa = sessao_.usuario.codigo;
    nota.nomeCaixa = sessao_.usuario.nome;
    // The lines go with the header when they changed since the last save
    // (a new order's always).
    const bool linhas = novo || pedido.Alterada();
    try {
        // A null list means that the stored lines are left alone and the header alone is written.
        RegistrosPedido::GravaPedido(banco_, nota, linhas ? &ciclo_.Linhas() : nullptr, balcao_);
    } catch (const ErroBanco& e) {
        // The till finalised the order while it stood open here: that is
        // what the clerk is told, and the order is shown as finalised.
        bool finalizado = false;
        // A new order has no stored row to ask about. If the question itself fails, the inner
        // catch drops that error and the first one is reported.
        if (!novo) {
            try {
                finalizado = NotaFinalizada(banco_, nota.codPedido);
            } catch (const ErroBanco&) {
            }
        }
        if (finalizado) {
            // From here on the cycle refuses changes to the lines, as it would for an order opened
            // already finalised.
            pedido.finalizado = true;
            Mensagem(CicloPedido::TextoFinalizadoNoCaixa(pedido.numeroPedido), Icone::Critico, Botoes::Ok,
                     CicloPedido::TituloFinalizado);
            return false;
        }
        Erro(e, QStringLiteral("Erro ao gravar pedido,Informe o erro ao suporte."));
        return false;
    }
    // Both keys must be in place before PedidoGravado, which copies the number to the screen.
    pedido.numeroPedido = QString::number(nota.numeroPedido);
    pedido.codPedido = QString::number(nota.codPedido);
    ciclo_.PedidoGravado(linhas);
    Gravado::Exibe(sessao_);
    return true;
}

void BalcaoPedido::AdicionaCliente()
{
    // The code to look up is taken from the order itself, so a caller sets CodClientePedido first,
    // as BuscaCpfCnpj does. When no customer is found, the order keeps the data it had and the box
    // shows that.
    ClientePedido& Cliente = ciclo_.Pedido().cliente;
    try {
        if (const auto c = LeClientePedido(banco_, Cliente.CodClientePedido)) {
            Cliente = *c;
            ciclo_.DefineTitulo(pos::TituloCliente(Cliente, TituloCliente));
        }
    } catch (const ErroBanco& e) {
        Erro(e, QStringLiteral("Erro adicionar cliente ao no pedido,Informe o erro ao suporte."));
        return;
    }
    const QString quebra = QStringLiteral("\r\n");
    Mensagem(QStringLiteral("Nome: ") + Cliente.NomeClientePedido + quebra + QStringLiteral(" Tel:  ")
                 + Cliente.TelefoneClientePedido + quebra + QStringLiteral(" End:  ") + Cliente.EnderecoClientePedido
                 + quebra + QStringLiteral(" Bairro:  ") + Cliente.BairroClientePedido + quebra
                 + QStringLiteral(" Cidade:  ") + Cliente.CidadeClientePedido + quebra + QStringLiteral(" CPF/CNPJ: ")
                 + Cliente.CnpjCpfClientePedido,
             Icone::Informacao, Botoes::Ok, QStringLiteral("Registro cliente"));
}

bool BalcaoPedido::AbrePedidoOrcamento(const QString& codPedido, const QString& numeroPedido)
{
    // Lines not yet saved hold stock of their own: a stored order must not
    // take their place unseen.
    if (ciclo_.Pedido().Alterada()) {
        Mensagem(QStringLiteral("Pedido ativo detectado\n cancele ou continue o pedido \n para fechar este formulário"),
                 Icone::Exclamacao, Botoes::Ok, QStringLiteral("Pedido em andamento"));
        return false;
    }
    PedidoAberto lido;
    try {
        // Read into a local first: a failed read or a missing header returns with the order on
        // screen untouched.
        lido = LePedidoOrcamento(banco_, codPedido.toLongLong(), numeroPedido.toLongLong());
    } catch (const ErroBanco& e) {
        MensagemErroBusca(e);
        return false;
    }
    if (!lido.cabecalho) {
        Mensagem(QStringLiteral("Pedido não encontrado."), Icone::Informacao, Botoes::Ok, QStringLiteral("Busca pedido"));
        return false;
    }
    const CadastroNotaFiscal& n = *lido.cabecalho;
    // Set before AbreGravado, which shows the number it finds in the order.
    ciclo_.Pedido().codPedido = codPedido;
    ciclo_.Pedido().numeroPedido = numeroPedido;
    pos::AbrePedidoOrcamento(ciclo_.Pedido(), n); // the customer, the seller, the finalised state
    ciclo_.DefineTitulo(pos::TituloCliente(ciclo_.Pedido().cliente, TituloCliente));
    // The stored quote flag becomes the cycle's kind: 1 for a quote, which holds no stock, and 0
    // for a sale, whose lines count as already held.
    ciclo_.AbreGravado(lido.linhas, n.orcamento ? 1 : 0, n.finalizado, n.valorDesconto.Texto());
    return true;
}

void BalcaoPedido::BuscaCpfCnpj(const QString& texto)
{
    QStringList codigos;
    try {
        codigos = RegistrosPedido::ClientesPorCpfCnpj(banco_, texto);
    } catch (const ErroBanco& e) {
        MensagemErroBusca(e);
        return;
    }
    if (codigos.size() == 1) {
        ciclo_.Pedido().cliente.CodClientePedido = codigos.first();
        AdicionaCliente();
    } else if (codigos.isEmpty()) {
        Mensagem(QStringLiteral("Não encontrado"), Icone::Informacao, Botoes::Ok, QStringLiteral("Busca cliente"));
    }
}

// Nenhum covers more than an empty result: a failed search and an order that AbrePedidoOrcamento
// refused or could not read give it too, and those have already shown their message.
BalcaoPedido::Numero BalcaoPedido::BuscaNumero(const QString& texto)
{
    QList<RegistrosPedido::ChavePedido> achados;
    try {
        achados = RegistrosPedido::PedidosPorNumero(banco_, texto);
    } catch (const ErroBanco& e) {
        MensagemErroBusca(e);
        return Numero::Nenhum;
    }
    if (achados.size() > 1)
        return Numero::Varios;
    if (achados.isEmpty())
        return Numero::Nenhum;
    return AbrePedidoOrcamento(QString::number(achados.first().codPedido), QString::number(achados.first().numeroPedido))
        ? Numero::Aberto
        : Numero::Nenhum;
}

} // namespace orderdesk
