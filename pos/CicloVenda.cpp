#include "pos/CicloVenda.h"
#include "pos/AcessoCaixa.h"
#include "pos/ValoresCaixa.h"
#include "nucleo/Confere.h"
#include "platform/Servicos.h"
#include "shell/Funcoes.h"
#include "nucleo/Sessao.h"

#include <QLocale>
#include "pos/EspacoNomes.h"

namespace pos {

namespace {

const QString TituloLivre = QStringLiteral("Caixa principal ---- Venda iniciada livre");
const QString EmAndamento =
    QStringLiteral("Venda em andamento,a item na lista de produto cancele ou libere antes de prosseguir");

QString TituloIniciada(const QDateTime& agora, const QString& usuario)
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return QStringLiteral("Caixa principal ---- Venda iniciada  --  ") + br.toString(agora.date(), QLocale::ShortFormat)
        + QStringLiteral(" -- ") + br.toString(agora.time(), QStringLiteral("HH:mm:ss")) + QStringLiteral("--- por : ")
        + usuario;
}

} // namespace

CicloVenda::EstadoCaixa CicloVenda::Estado() const
{
    if (estado_.legendaInicia == Cancela)
        return EstadoCaixa::Aberta;
    if (estado_.legendaInicia == Libera)
        return venda_.finalizado ? EstadoCaixa::Finalizada : EstadoCaixa::Salva;
    return EstadoCaixa::Livre;
}

void CicloVenda::Carrega()
{
    tela_.LimpaValores();
    LimpaVenda();
    estado_.titulo = QStringLiteral("Caixa principal ---- Venda livre");
    venda_.finalizado = false;
}

void CicloVenda::UsuarioAtivado()
{
    estado_.usuario = sessao_.usuario.nome;
    estado_.legendaSair = QStringLiteral("Lo&g Out");
    estado_.dicaSair = QStringLiteral("Clique para log off");
    ListaPedidosPendentes();
    // A sale started before the login names its user now.
    if (estado_.legendaInicia == Cancela && estado_.titulo.startsWith(QLatin1String("Caixa principal ---- Venda iniciada  --")))
        estado_.titulo = TituloIniciada(inicioVenda_, sessao_.usuario.nome);
    if (estado_.legendaInicia != Libera && linhas_.isEmpty())
        RetomaVendaAberta();
}

void CicloVenda::RetomaVendaAberta()
{
    std::optional<VendaGuardada> v;
    try {
        v = dados_.LeVendaAberta();
    } catch (const ErroBanco& e) {
        MensagemErroBusca(e);
        return;
    }
    if (!v)
        return;
    const QString pergunta = QStringLiteral("Este caixa tem uma venda em aberto com %1 item(ns) na lista.\n"
                                            "Clique Sim para continuar a venda e Não para cancelá-la.")
                                 .arg(v->linhas.size());
    if (Mensagem(pergunta, Icone::Pergunta, platform::Botoes::SimNao, QStringLiteral("Venda em aberto"))
        != Resposta::Sim) {
        try {
            dados_.DesfazVendaAberta();
        } catch (const ErroBanco& e) {
            MensagemErroGravacao(e, QStringLiteral("Cancelamento de venda"));
            return;
        }
        tela_.AvisoExcluido(QStringLiteral("Cancelando"));
        return;
    }
    // Continued through the one start: a sale of its own, or the stored
    // order it was, never the number of an order shown since.
    IniciaVenda(false);
    if (v->codPedido.isEmpty()) {
        PoeLinhas(v->linhas);
        return;
    }
    QList<LinhaVenda> guardadas;
    try {
        guardadas = dados_.ItensGuardados(v->codPedido, v->numeroPedido);
    } catch (const ErroBanco& e) {
        MensagemErroBusca(e);
    }
    venda_.codPedido = v->codPedido;
    venda_.numeroPedido = v->numeroPedido;
    PoePedidoAberto(v->linhas, guardadas);
    MostraTotais();
}

void CicloVenda::MostraTotais()
{
    valores_.PoeTotal(TotalPedido());
    tela_.MostraTotais(valores_);
}

bool CicloVenda::RecusaFinalizado(const QString& texto)
{
    if (!venda_.finalizado)
        return false;
    Mensagem(texto, Icone::Informacao, platform::Botoes::Ok, QStringLiteral("Atenção proibido"));
    return true;
}

void CicloVenda::LimpaVenda()
{
    venda_.cliente = {};
    venda_.codVendedor.clear();
    venda_.nomeVendedor.clear();
    venda_.numeroPedido.clear();
    venda_.numeroNota.clear();
    venda_.formaPagamento = QStringLiteral("Dinheiro");
    // The user box shows who is logged in.
    estado_.usuario = sessao_.usuario.nome;
    estado_.legendaItens = QStringLiteral("Item pedido.");
    tela_.LimpaTelaVenda();
}

void CicloVenda::IniciaVenda(bool limpaVenda)
{
    estado_.pedidoHabilitado = false;
    inicioVenda_ = Sistema().Agora();
    estado_.titulo = TituloIniciada(inicioVenda_, sessao_.usuario.nome);
    estado_.timePedido = true;
    estado_.imprimirVisivel = false;
    estado_.legendaInicia = Cancela;
    tela_.FocaItem();
    // Nothing of the order shown before (its number, code, state, seller,
    // payment) goes on: the header writer gives this sale a number of its
    // own. A customer identified at the till before the first item stays
    // unless the sale starts from the button.
    venda_.ComecaVenda(!limpaVenda);
    linhas_.clear();
    guardadas_.clear();
    venda_.itensGuardados.reset();
    itemSelecionado_ = -1;
    estado_.legendaItens = QStringLiteral("Item pedido.");
    if (limpaVenda)
        LimpaVenda();
    tela_.LimpaValores();
    estado_.finalizaHabilitado = false;
}

void CicloVenda::InicioVenda()
{
    // Nobody logged in: no sale starts (told, and the login opens).
    if (estado_.legendaInicia == Inicia && sessao_.usuario.nome.trimmed().isEmpty()) {
        RecusaSemDireito();
        return;
    }
    estado_.pedidoHabilitado = false;
    if (estado_.legendaInicia == Inicia)
        IniciaVenda(true);
    else if (estado_.legendaInicia == Cancela)
        ConfirmaCancelamento();
    else if (estado_.legendaInicia == Libera)
        LiberaCaixa();
}

void CicloVenda::Pedido()
{
    if (!linhas_.isEmpty())
        Mensagem(EmAndamento);
    else
        tela_.MostraOrcamentoPedido();
}

void CicloVenda::Produto()
{
    if (!RecusaFinalizado(QStringLiteral("Pedido finalizado,não permitido incluir produto")))
        tela_.MostraBuscaProduto(true);
}

void CicloVenda::Calculadora()
{
    tela_.IniciaCalculadora();
}

void CicloVenda::Salva()
{
    if (RecusaFinalizado(QStringLiteral("Pedido finalizado,não permitido")))
        return;
    MostraTotais();
    estado_.timePedido = false;
    tela_.FocaValorPago();
    tela_.GravaTextoNota();
}

void CicloVenda::Finaliza()
{
    if (RecusaFinalizado(QStringLiteral("Pedido finalizado,não permitido")))
        return;
    MostraTotais();
    venda_.valorPagar = valores_.pagar;
    estado_.timePedido = false;
    if (!valores_.pago) {
        Mensagem(QStringLiteral("Caixa valor pago está vazia"), Icone::Critico, platform::Botoes::Ok,
                 QStringLiteral("Digite o valor pago"));
        return;
    }
    // What the header writer would refuse whatever the form is refused
    // here. Less paid than the amount to pay is the payment terms' to
    // judge: a form in instalments takes the rest, any other is refused
    // when the sale is written.
    if (linhas_.isEmpty()) {
        Mensagem(QStringLiteral("Não tem lista de pedido,após colocar produtos na lista clique em salvar"));
        return;
    }
    if (RecusaSemDireito())
        return;
    venda_.valorPago = *valores_.pago;
    tela_.MostraFormaPagamento();
}

void CicloVenda::CadastroCliente()
{
    if (!RecusaFinalizado(QStringLiteral("Pedido finalizado,não permitido")))
        tela_.MostraCliente();
}

void CicloVenda::TrocaUsuario()
{
    tela_.MostraLogin();
}

void CicloVenda::Sair()
{
    if (estado_.legendaSair == QLatin1String("Lo&g Out")) {
        // A sale with lines is released first (its unsaved lines with the
        // release's question); answered No, the user stays.
        if (!linhas_.isEmpty())
            LiberaCaixa();
        if (!linhas_.isEmpty())
            return;
        estado_.legendaSair = QStringLiteral("Sa&ir");
        estado_.dicaSair = QStringLiteral("Clique para sai do programa");
        tela_.LogOut();
        estado_.usuario = QStringLiteral("---------");
    } else if (PodeFechar()) {
        tela_.EncerraPrograma();
    }
}

void CicloVenda::FechaBusca()
{
    tela_.MostraBuscaProduto(false);
}

void CicloVenda::FechaDescontoItem()
{
    tela_.MostraAlteraItem(false);
    // A finalised sale's lines stay as they were sold.
    if (itemSelecionado_ >= 0 && itemSelecionado_ < linhas_.size() && !venda_.finalizado) {
        QList<LinhaVenda> novas = linhas_;
        LinhaVenda& l = novas[itemSelecionado_];
        l.descontoEmValor = true;
        l.desconto = Centavos();
        l.total = MultiplicaArredonda(ValorLista(l.unitario), l.quantidade.Milesimos(), 1000).value_or(Centavos());
        // The open sale keeps the line as the list shows it; a refused write
        // leaves both as they were.
        try {
            if (novas != linhas_)
                dados_.GuardaVendaAberta(novas, venda_);
            linhas_ = novas;
        } catch (const ErroBanco& e) {
            MensagemErroGravacao(e, QStringLiteral("Erro ao gravar item no pedido,Informe o erro ao suporte."));
        }
        // The total follows the line, so the customer is charged what
        // the list shows.
        MostraTotais();
    }
    itemSelecionado_ = -1;
}

void CicloVenda::FechaDescontoGeral()
{
    tela_.MostraDescontoGeral(false);
}

void CicloVenda::Remove()
{
    if (RemoveItem)
        RemoveItem();
}

void CicloVenda::Altera()
{
    if (AlteraItem)
        AlteraItem();
}

void CicloVenda::Imprimir()
{
    if (venda_.finalizado)
        tela_.ImprimeRecibo();
    else
        Mensagem(QStringLiteral("Finalize a venda antes de continuar"), Icone::Informacao, platform::Botoes::Ok,
                 QStringLiteral("Finalize a venda"));
}

void CicloVenda::TeclaFuncao(int tecla)
{
    // F1 to F12 in the order of the command row; F4, F8 and F11 stand on
    // buttons with nothing to do.
    static constexpr void (CicloVenda::*teclas[12])() = {
        &CicloVenda::InicioVenda, &CicloVenda::Pedido, &CicloVenda::Produto, nullptr,
        &CicloVenda::Calculadora, &CicloVenda::Salva, &CicloVenda::Finaliza, nullptr,
        &CicloVenda::CadastroCliente, &CicloVenda::TrocaUsuario, nullptr, &CicloVenda::Sair,
    };
    if (tecla >= 112 && tecla <= 123)
        if (const auto acao = teclas[tecla - 112])
            (this->*acao)();
}

void CicloVenda::ConfirmaCancelamento()
{
    if (Mensagem(QStringLiteral("Você quer cancelar este pedido ?"), Icone::Pergunta, platform::Botoes::SimNaoSemPadrao,
                 QStringLiteral("Cancelamento de venda"))
        != Resposta::Sim)
        return;
    estado_.imprimirVisivel = false;
    estado_.legendaInicia = Inicia;
    tela_.FocaItem();
    CancelaVenda();
    if (!linhas_.isEmpty()) {
        // The stock could not be given back: the sale stays as it was.
        estado_.legendaInicia = Cancela;
        return;
    }
    tela_.LimpaValores();
    venda_.atividade = VendaAtual::Atividade::Parada;
    venda_.finalizado = false;
    estado_.titulo = TituloLivre;
    estado_.pedidoHabilitado = true;
    ListaPedidosPendentes();
}

QList<LinhaVenda> CicloVenda::LinhasNaoGuardadas() const
{
    // Per product (its code and bar code): the list's quantity less the
    // stored order's.
    QList<LinhaVenda> r;
    const auto soma = [&r](const LinhaVenda& l, int sinal) {
        if (!l.EhProduto())
            return;
        const qint64 q = sinal * l.quantidade.Milesimos();
        for (LinhaVenda& x : r)
            if (x.MesmoProduto(l.codigo, l.ean13)) {
                x.quantidade = QuantidadeGravada(x.quantidade.Milesimos() + q);
                return;
            }
        LinhaVenda nova = l;
        nova.quantidade = QuantidadeGravada(q);
        r.append(nova);
    };
    for (const LinhaVenda& l : linhas_)
        soma(l, 1);
    for (const LinhaVenda& l : guardadas_)
        soma(l, -1);
    r.removeIf([](const LinhaVenda& l) { return l.quantidade.Milesimos() == 0; });
    return r;
}

bool CicloVenda::DevolveNaoGuardadas(const QString& titulo)
{
    try {
        // The stock comes back and the till's open sale is forgotten in one
        // transaction.
        const QList<LinhaVenda> soltas = venda_.finalizado ? QList<LinhaVenda>() : LinhasNaoGuardadas();
        if (soltas.isEmpty())
            dados_.EsqueceVendaAberta();
        else
            dados_.DevolveEstoque(soltas, {}, venda_);
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, titulo);
        return false;
    }
    return true;
}

void CicloVenda::CancelaVenda()
{
    if (!venda_.finalizado) {
        if (!DevolveNaoGuardadas(QStringLiteral("Cancelamento de venda")))
            return;
        if (!linhas_.isEmpty())
            tela_.AvisoExcluido(QStringLiteral("Cancelando"));
    }
    venda_.finalizado = false;
    venda_.atividade = VendaAtual::Atividade::Parada;
    LimpaVenda();
    linhas_.clear();
    guardadas_.clear();
    venda_.itensGuardados.reset();
    itemSelecionado_ = -1;
}

void CicloVenda::LiberaCaixa()
{
    // Lines put on the list since the order was stored hold stock no order
    // holds: the cashier is asked before they go, and their stock comes
    // back with them.
    const bool soltas = !venda_.finalizado && !LinhasNaoGuardadas().isEmpty();
    if (soltas
        && Mensagem(QStringLiteral("Há item(ns) na lista que não foram salvos no pedido.\n"
                                   "Clique Sim para liberar o caixa devolvendo-os ao estoque e Não para continuar."),
                    Icone::Pergunta, platform::Botoes::SimNaoSemPadrao, QStringLiteral("Liberar caixa"))
            != Resposta::Sim)
        return;
    if (!DevolveNaoGuardadas(QStringLiteral("Erro ao gravar item no pedido,Informe o erro ao suporte.")))
        return;
    if (soltas)
        tela_.AvisoExcluido(QStringLiteral("Cancelando"));
    // The next scan goes to the item line (moved first: the boxes left
    // behind are emptied after).
    tela_.FocaItem();
    estado_.legendaInicia = Inicia;
    linhas_.clear();
    guardadas_.clear();
    venda_.itensGuardados.reset();
    itemSelecionado_ = -1;
    LimpaVenda();
    tela_.LimpaValores();
    venda_.atividade = VendaAtual::Atividade::Parada;
    venda_.finalizado = false;
    estado_.titulo = TituloLivre;
    estado_.pedidoHabilitado = true;
    // The list as the sale's storing left it, unless that renewal failed.
    if (!listaDaVenda_)
        ListaPedidosPendentes();
    listaDaVenda_ = false;
}

bool CicloVenda::RecusaSemDireito()
{
    switch (ConfereDireitoVenda(sessao_)) {
    case DireitoVenda::Permitido:
        return false;
    case DireitoVenda::SemLogin:
        tela_.MostraLogin();
        return true;
    case DireitoVenda::Negado:
        return true;
    }
    return true;
}

void CicloVenda::EnterItem(int indice, const QString& texto)
{
    // A bar code scanned by a user who may not sell, or with nobody logged
    // in, starts nothing; nor does an Enter on nothing with nobody there.
    const bool semLogin = sessao_.usuario.nome.trimmed().isEmpty();
    if (indice == 0 && estado_.legendaInicia == Inicia && semLogin && texto.trimmed().isEmpty())
        return;
    if (indice == 0 && estado_.legendaInicia == Inicia && RecusaSemDireito())
        return;
    if (estado_.legendaInicia == Inicia)
        IniciaVenda(false);
    if (indice == 0) {
        AdicionaCodigoBarras(texto);
    } else if (indice == 3) {
        tela_.PoeQuantidadeBusca(texto);
        tela_.FocaItem();
    }
}

void CicloVenda::AdicionaCodigoBarras(const QString& codigo)
{
    // Enter on an empty box looks nothing up.
    if (codigo.trimmed().isEmpty())
        return;
    std::optional<ProdutoVenda> produto;
    try {
        produto = dados_.BuscaCodigoBarras(codigo);
    } catch (const ErroBanco& e) {
        MensagemErroBusca(e);
        return;
    }
    if (!produto) {
        tela_.AvisoCaixa(QStringLiteral("Produto não encontrado"));
        return;
    }
    ConfereItem(*produto, codigo);
}

void CicloVenda::EscolheProduto(const ProdutoVenda& produto)
{
    if (estado_.legendaInicia == Inicia && RecusaSemDireito())
        return;
    if (estado_.legendaInicia == Inicia)
        IniciaVenda(false);
    ConfereItem(produto, produto.ean13);
}

void CicloVenda::ConfereItem(const ProdutoVenda& produtoEscolhido, const QString& codigo)
{
    const ProdutoVenda* produto = &produtoEscolhido;
    if (RecusaSemDireito())
        return;
    if (venda_.finalizado) {
        tela_.AvisoCaixa(QStringLiteral("Este pedido já foi finalizado inicie outro."));
        return;
    }
    if (codigo.trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Nenhum código digitado"), Icone::Informacao);
        return;
    }
    // The requested quantity, checked as every typed quantity is.
    const QString pedida = tela_.QuantidadeBusca().trimmed();
    qint64 quantidade = 1000;
    if (!pedida.isEmpty()) {
        const ValorConferido v = ConfereValor(TipoValor::Quantidade, pedida, QStringLiteral("Quantidade"));
        if (!v.valido) {
            Mensagem(v.mensagem);
            return;
        }
        const auto lida = LeQuantidade(v.valor);
        if (!lida) {
            // Zero and negative quantities never reach the stock.
            Mensagem(QStringLiteral("Quantidade inválida: ") + CitaDigitado(pedida));
            return;
        }
        quantidade = *lida;
    }
    const auto semEstoque = [this] {
        tela_.AvisoCaixa(QStringLiteral("Quantidade pedida é menor que estoque"));
        // The refused quantity is not asked again of the next scan.
        tela_.PoeQuantidadeBusca(QString());
    };
    // The stock the list read; the write checks it again as stored.
    const qint64 disponivel = LeQuantidadeGuardada(produto->estoque).value_or(0);
    if (pedida.isEmpty() ? disponivel <= 0 : quantidade > disponivel) {
        semEstoque();
        return;
    }
    // The same product (exact code and bar code) raises its line.
    QList<LinhaVenda> novas = linhas_;
    LinhaVenda* mesma = nullptr;
    for (LinhaVenda& l : novas)
        if (l.EhProduto() && l.MesmoProduto(produto->codPeca, produto->ean13))
            mesma = &l;
    if (mesma) {
        const qint64 nova = mesma->quantidade.Milesimos() + quantidade;
        mesma->quantidade = QuantidadeGravada(nova);
        mesma->total = MultiplicaArredonda(ValorLista(mesma->unitario), nova, 1000).value_or(Centavos());
    } else {
        novas.append(produto->Linha(quantidade));
        mesma = &novas.last();
    }
    const LinhaVenda adicionada = *mesma;
    tela_.LinhasGravando(novas);
    // The stock and the line are written together: a till that stops
    // between them leaves neither.
    try {
        // Another till may have sold what the list showed.
        if (!dados_.TiraEstoque(*produto, quantidade, novas, venda_, pedida.isEmpty())) {
            semEstoque();
            return;
        }
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, QStringLiteral("Erro ao gravar item no pedido,Informe o erro ao suporte."));
        return;
    }
    linhas_ = novas;
    tela_.ItemAdicionado(adicionada);
    tela_.PoeQuantidadeBusca(QString());
    MostraTotais();
    estado_.lprodHabilitado = true;
    venda_.atividade = VendaAtual::Atividade::Alterada;
}

bool CicloVenda::PodeAlterar()
{
    return !RecusaFinalizado(QStringLiteral("Pedido finalizado,não permitido"));
}

void CicloVenda::Lped_Click(int linha)
{
    if (pendentes_.isEmpty()) {
        Mensagem(QStringLiteral("Não tem item a exibir"));
        return;
    }
    if (!linhas_.isEmpty()) {
        Mensagem(EmAndamento);
        return;
    }
    if (linha < 0 || linha >= pendentes_.size())
        return; // nothing chosen
    const PedidoPendente& p = pendentes_.at(linha);
    AbrePedido(p.codAuto, p.pedido, p.tipoVenda, linha + 1);
}

bool CicloVenda::AbrePedido(const QString& codPedido, const QString& numeroPedido, const QString& tipoVenda,
                            int linhaPedido)
{
    if (!linhas_.isEmpty()) {
        Mensagem(EmAndamento);
        return false;
    }
    // The order chosen replaces whatever sale the till had open (it has
    // no lines): its own number, code and kind.
    const VendaAtual::Atividade atividade = venda_.atividade;
    venda_.ComecaVenda(false);
    venda_.atividade = atividade;
    venda_.linhaPedido = linhaPedido;
    venda_.codPedido = codPedido;
    venda_.numeroPedido = numeroPedido;
    venda_.tipoVenda = tipoVenda;
    if (venda_.tipoVenda == QLatin1String("Produto"))
        tela_.AbrePedidoOrcamento();
    else
        AdicionaOrdemServico();
    return true;
}

void CicloVenda::AdicionaOrdemServico()
{
    linhas_.clear();
    guardadas_.clear();
    venda_.itensGuardados.reset();
    itemSelecionado_ = -1;
    estado_.legendaItens = QStringLiteral("Ordem serviço: ") + venda_.numeroPedido;
    std::optional<CabecalhoOrdem> c;
    try {
        c = dados_.LeCabecalho(venda_.codPedido);
    } catch (const ErroBanco& e) {
        MensagemErroBusca(e);
    }
    if (c) {
        LinhaVenda l;
        l.codigo = c->numeroOS;
        l.descricao = c->nomeCliente;
        l.quantidade = QuantidadeGravada(1000);
        l.unidade = QStringLiteral("UN");
        // The order's total as its header keeps it.
        l.unitario = DinheiroGravado::DoTexto(c->valorTotal);
        l.desconto = Centavos();
        l.total = l.unitario;
        l.vendaTipo = c->tipoVenda.isEmpty() ? QStringLiteral("Conserto") : c->tipoVenda;
        linhas_.append(l);
    }
    estado_.lprodHabilitado = !linhas_.isEmpty();
    MostraTotais();
}

void CicloVenda::ListaPedidosPendentes()
{
    try {
        pendentes_ = dados_.ListaPedidosPendentes();
        erroLista_ = false;
    } catch (const ErroBanco& e) {
        // The last list stays; the message is shown once until a renewal
        // succeeds again (the timer renews every 65 seconds).
        if (!erroLista_)
            MensagemErroCarga(e.Numero(), e.Texto());
        erroLista_ = true;
    }
    estado_.lpedHabilitado = !pendentes_.isEmpty();
}

void CicloVenda::ClicaLProd(int linha)
{
    if (linhas_.isEmpty()) {
        Mensagem(QStringLiteral("Não tem item no pedido"), Icone::Critico, platform::Botoes::Ok,
                 QStringLiteral("Proibido"));
        return;
    }
    if (RecusaFinalizado(QStringLiteral("Pedido finalizado,não permitido")))
        return;
    if (linha < 0 || linha >= linhas_.size())
        return;
    itemSelecionado_ = linha;
    tela_.MostraAlteraItem(true);
}

void CicloVenda::NotaGravada(bool finalizada)
{
    estado_.legendaInicia = Libera;
    estado_.finalizaHabilitado = true;
    estado_.timePedido = true;
    // The list is now what the order stores: its stock is the order's.
    guardadas_ = linhas_;
    venda_.itensGuardados = guardadas_;
    if (finalizada)
        estado_.imprimirVisivel = true;
    // The list follows this till's own save or finalisation at once.
    ListaPedidosPendentes();
    listaDaVenda_ = !erroLista_;
}

bool CicloVenda::PodeFechar()
{
    if (!venda_.Alterada())
        return true;
    Mensagem(QStringLiteral("Pedido ativo detectado\n cancele ou continue o pedido \n para fechar este formulário"),
             Icone::Exclamacao, platform::Botoes::Ok, QStringLiteral("Pedido em andamento"));
    return false;
}

QString CicloVenda::TextoRelogio(const QDateTime& agora)
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return br.toString(agora.date(), QStringLiteral("dddd dd MMMM yyyy")) + QStringLiteral("  ----  ")
        + br.toString(agora.time(), QStringLiteral("HH:mm:ss"));
}

void CicloVenda::PoeLinhas(const QList<LinhaVenda>& linhas)
{
    linhas_ = linhas;
    itemSelecionado_ = -1;
    estado_.lprodHabilitado = !linhas_.isEmpty();
    MostraTotais();
}

Centavos CicloVenda::TotalPedido() const
{
    Centavos total;
    for (const LinhaVenda& l : linhas_)
        total += ValorLista(l.total);
    return total;
}

void CicloVenda::PoePedidoAberto(const QList<LinhaVenda>& linhas, const QList<LinhaVenda>& guardadas)
{
    linhas_ = linhas;
    guardadas_ = guardadas;
    venda_.itensGuardados = guardadas;
    itemSelecionado_ = -1;
    estado_.lprodHabilitado = !linhas_.isEmpty();
    if (linhas_.isEmpty())
        return;
    estado_.legendaInicia = Libera;
    estado_.pedidoHabilitado = false;
    estado_.finalizaHabilitado = true;
}

} // namespace pos
