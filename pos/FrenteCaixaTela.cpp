// What the sale shows on the till's window: the lines, the values, the
// pending orders, the login and the windows the sale opens.
#include "pos/FrenteCaixa.h"
#include "pos/AcessoCaixa.h"
#include "pos/GravacaoVenda.h"
#include "pos/FormaPagamento.h"
#include "pos/ImpressoraFiscal.h"
#include "pos/LoginCaixa.h"
#include "pos/ValoresCaixa.h"
#include "nucleo/Ini.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "shell/Avisos.h"
#include "shell/Funcoes.h"
#include "shell/ProgramasDesktop.h"
#include "nucleo/Sessao.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QPixmap>
#include <QPointer>
#include <algorithm>
#include "pos/EspacoNomes.h"

namespace pos {

void FrenteCaixa::LimpaTelaVenda()
{
    // A code scanned onto the finished sale is the next sale's first item:
    // it stays in the bar-code box, selected, for Enter.
    const QString esperando =
        esperaProximaVenda_ && TxtItem[Itens::CodigoBarra]->text() == codigoRecusado_ ? codigoRecusado_ : QString();
    esperaProximaVenda_ = false;
    for (QLineEdit* c : TxtBusca)
        c->clear();
    for (QLineEdit* c : TxtItem)
        c->clear();
    codigoRecusado_ = esperando;
    if (!esperando.isEmpty()) {
        TxtItem[Itens::CodigoBarra]->setText(esperando);
        TxtItem[Itens::CodigoBarra]->selectAll();
    }
    // The amounts go with the boxes that show them.
    ciclo_->Valores().Esvazia();
    for (QLineEdit* c : TxtValor)
        c->clear();
    txtInfo[Informacoes::Usuario]->clear();
    LinhaAviso->clear();
    // The customer's number goes with the customer.
    TxtCPFCNPJ->clear();
    MostraZeros();
    const QString foto = LeIni(QStringLiteral("Imagem"), QStringLiteral("FotoImprimir"), ArquivoIni());
    QPixmap imagem;
    if (!foto.isEmpty() && !imagem.load(foto))
        imagem.load(QDir(PastaPrograma()).filePath(QStringLiteral("Norvat.ico")));
    ImgLogo->setPixmap(imagem);
}

void FrenteCaixa::LimpaValores()
{
    // The discount typed for the last sale goes with its values, and its
    // options go back to the shop's defaults: a discount, as an amount.
    ciclo_->Valores().Esvazia();
    TxtValor[Valores::ValorDescontoGeral]->clear();
    FormaDesconto[Formas::DescontoForma]->setChecked(true);
    TipoDesconto[Tipos::Reais]->setChecked(true);
    for (int i = 0; i <= 4; ++i)
        TxtValor[i]->clear();
    for (QLineEdit* c : Text2)
        c->clear();
    MostraZeros();
}

void FrenteCaixa::MostraZeros()
{
    // What the boxes' change events show for an empty total, amount to pay
    // and discount (clearing an empty box raises no change).
    for (int i = 0; i <= 2; ++i)
        TxtValor_Change(i);
}

void FrenteCaixa::MostraTotais(const ValoresVenda& v)
{
    TxtValor[Valores::Total]->setText(FormataDinheiro(v.total));
    const TotaisVenda somas = CalculaTotais(ciclo_->Linhas());
    Text2[Somas::Bruto]->setText(FormataDinheiro(somas.bruto));
    Text2[Somas::DescontoItens]->setText(FormataDinheiro(somas.desconto));
    Text2[Somas::Custo]->setText(FormataDinheiro(somas.custo));
    // The amount to pay keeps the sale's discount or surcharge: a typed entry
    // was applied to the new total; without one (an opened order) the
    // discount held stays.
    if (v.entrada)
        PoeTextoPreenchendo(TxtValor[Valores::ValorDesconto], FormataDinheiro(v.desconto), preenchendo_);
    TxtValor[Valores::ValorPagar]->setText(FormataDinheiro(v.pagar));
    // And the change follows the amount to pay.
    if (v.pago)
        TxtValor[Valores::ValorTroco]->setText(FormataDinheiro(v.troco));
}

Centavos FrenteCaixa::Valor(int indice) const
{
    return LeCaixaValor(TxtValor[indice]->text());
}

std::optional<Centavos> FrenteCaixa::ValorCaixa(int indice) const
{
    return LeCaixaPreenchida(TxtValor[indice]->text());
}

void FrenteCaixa::MostraPrecoPor(const PrecoLido& r)
{
    if (r.por)
        PoeTextoPreenchendo(TxtValor[Valores::PrecoPor], FormataDinheiro(*r.por), preenchendo_);
}

void FrenteCaixa::MostraTroco()
{
    ValoresVenda& v = ciclo_->Valores();
    v.PoePago(ValorCaixa(Valores::ValorPago));
    TxtValor[Valores::ValorTroco]->setText(FormataDinheiro(v.troco));
}

void FrenteCaixa::FocaItem()
{
    // Asked while a window of the sale is up (the payment terms finishing
    // the sale): the box takes the keyboard when it goes.
    palco_->DevolveA(TxtItem[Itens::CodigoBarra]);
    TxtItem[Itens::CodigoBarra]->setFocus();
}

void FrenteCaixa::FocaValorPago()
{
    TxtValor[Valores::ValorPago]->setEnabled(true);
    palco_->DevolveA(TxtValor[Valores::ValorPago]);
    TxtValor[Valores::ValorPago]->setFocus();
}

void FrenteCaixa::MostraLogin()
{
    Janelas::Mostra(Janela<LoginCaixa>(sessao_));
}

void FrenteCaixa::LogOut()
{
    LoginCaixa::Sai(sessao_);
}

void FrenteCaixa::MostraOrcamentoPedido()
{
    if (ganchos().orcamentoPedido)
        ganchos().orcamentoPedido();
}

void FrenteCaixa::MostraCliente()
{
    if (ganchos().cliente)
        ganchos().cliente(QString());
}

void FrenteCaixa::MostraBuscaProduto(bool mostra)
{
    Frame[Quadros::ListaProduto]->setVisible(mostra);
    if (!mostra) {
        // Closed: the keys go back to the bar code.
        FocaItem();
        return;
    }
    // The list opens with every column as wide as its head, at any text size.
    QHeaderView* cabecalho = LBusca->header();
    const int margem = cabecalho->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecalho);
    for (int c = 0; c < cabecalho->count(); ++c) {
        if (cabecalho->isSectionHidden(c))
            continue;
        const QString titulo = modeloBusca_->headerData(c, Qt::Horizontal).toString();
        const int precisa = cabecalho->fontMetrics().size(Qt::TextShowMnemonic, titulo).width() + 2 * margem;
        if (cabecalho->sectionSize(c) < precisa)
            cabecalho->resizeSection(c, precisa);
    }
    // The keys go where the search is typed; a new search replaces the
    // last one.
    TxtBusca[Buscas::BuscaDescricao]->setFocus(Qt::OtherFocusReason);
    TxtBusca[Buscas::BuscaDescricao]->selectAll();
}

void FrenteCaixa::MostraDescontoGeral(bool mostra)
{
    Frame[Quadros::DescontoVenda]->setVisible(mostra);
}

void FrenteCaixa::MostraAlteraItem(bool mostra)
{
    const int i = ciclo_->ItemSelecionado();
    if (mostra && i >= 0) {
        const LinhaVenda& l = ciclo_->Linhas().at(i);
        Frame[Quadros::DescontoItem]->setTitle(QStringLiteral("Desconto do item: ") + l.descricao);
        TxtValor[Valores::PrecoDe]->setText(l.unitario.Texto());
        // This line's own price: nothing typed for another line stays.
        PoeTextoPreenchendo(TxtValor[Valores::PrecoPor], FormataDinheiro(PrecoDaLinha(l)), preenchendo_);
        TxtValor[Valores::QuantidadeItem]->setText(l.quantidade.Texto());
        Frame[Quadros::DescontoItem]->show();
        TxtValor[Valores::PrecoPor]->setFocus();
        // Selected: the price typed replaces it.
        TxtValor[Valores::PrecoPor]->selectAll();
    } else if (!mostra) {
        FechaPrecoItem();
    }
}

void FrenteCaixa::IniciaCalculadora()
{
    // As the main program says it when no calculator can be started.
    if (!IniciaProgramaDesktop(ProgramaDesktop::Calculadora))
        Mensagem(QStringLiteral("Não foi possível iniciar a calculadora."), Icone::Critico);
}

void FrenteCaixa::GravaTextoNota()
{
    if (ganchos().gravaTextoNota) {
        ganchos().gravaTextoNota();
        return;
    }
    const VendaAberta venda = VendaAberta::DaTela(sessao_, Venda(), ciclo_->Linhas(), ciclo_->Valores(), dados_->Caixa());
    if (ConfereNota(venda, sessao_.Permite(Direito::VendasLe)) == RecusaNota::SemDireito
        && ConfereDireitoVenda(sessao_) == DireitoVenda::SemLogin)
        MostraLogin();
    if (venda.finaliza && ConfereNota(venda, true) == RecusaNota::SemValorPago)
        FocaValorPago();
    // The finalisation records the sale's movement: the wait notice stays
    // up while it is written.
    const bool registra = venda.finaliza && ConfereNota(venda, sessao_.Permite(Direito::VendasLe)) == RecusaNota::Nenhuma;
    if (registra)
        AguardeBaixa::Exibe(sessao_, QStringLiteral("Registrando movimento"));
    const auto r = pos::GravaTextoNota(sessao_, conexao_.banco(), Venda(), venda, Sistema().Agora());
    if (registra)
        AguardeBaixa::Recolhe();
    if (!r) {
        if (venda.finaliza && ConfereNota(venda, true) == RecusaNota::PagoMenor)
            FocaValorPago();
        if (ConfereNota(venda, true) == RecusaNota::DescontoMaior)
            FocaDescontoGeral();
        Atualiza();
        return;
    }
    if (r->jaFinalizada) {
        Atualiza();
        return;
    }
    if (venda.finaliza) {
        // The finished sale shows what was stored (paid, change) until the
        // next sale starts.
        const std::pair<int, Centavos> mostrados[] = {{Valores::Total, venda.total},
                                                       {Valores::ValorPagar, venda.pagar},
                                                       {Valores::ValorDesconto, venda.desconto},
                                                       {Valores::ValorPago, venda.pago},
                                                       {Valores::ValorTroco, venda.troco}};
        for (const auto& [caixa, valor] : mostrados)
            PoeTextoPreenchendo(TxtValor[caixa], FormataDinheiro(valor), preenchendo_);
    }
    Gravado::Exibe(sessao_);
    for (const QString& produto : r->reposicoes)
        if (Gravado* aviso = Gravado::Exibe(sessao_, QStringLiteral("Pedido estoque"))) {
            aviso->Label2->setText(produto);
            aviso->Label2->show();
        }
    ciclo_->NotaGravada(venda.finaliza);
    Atualiza();
    // The sale is over: the next keys (F1, a scan) go to the bar-code box,
    // not to the amount paid.
    if (venda.finaliza)
        ProntoParaVenda();
    if (venda.finaliza && LeImpressao(QStringLiteral("AutoVenda"), ArquivoIni()).trimmed() == QLatin1String("1"))
        Imprimir();
}

void FrenteCaixa::EscolheCliente(const QString& codCliente)
{
    Venda().cliente.CodClientePedido = codCliente;
    AdicionaCliente(true);
}

void FrenteCaixa::AbrePedido(const QString& codPedido, const QString& numeroPedido)
{
    ciclo_->AbrePedido(codPedido, numeroPedido, QStringLiteral("Produto"));
    Atualiza();
}

void FrenteCaixa::AdicionaCliente(bool escolhido)
{
    ClientePedido& Cliente = Venda().cliente;
    std::optional<ClientePedido> c;
    try {
        c = LeClientePedido(conexao_.banco(), Cliente.CodClientePedido);
    } catch (const ErroBanco& e) {
        MensagemErroBusca(e);
        return;
    }
    const QString inicio = QStringLiteral("Lista de pedido venda ou  orçamento para:  ");
    if (c) {
        Cliente = *c;
        ciclo_->PoeTitulo(TituloCliente(Cliente, inicio));
    }
    if (escolhido ? c.has_value() : !TxtCPFCNPJ->text().isEmpty()) {
        Mensagem(QStringLiteral("Nome: ") + Cliente.NomeClientePedido + QStringLiteral("\r\n Tel:  ") + Cliente.TelefoneClientePedido
                     + QStringLiteral("\r\n End:  ") + Cliente.EnderecoClientePedido + QStringLiteral("\r\n Bairro:  ")
                     + Cliente.BairroClientePedido + QStringLiteral("\r\n Cidade:  ") + Cliente.CidadeClientePedido
                     + QStringLiteral("\r\n CPF/CNPJ: ") + Cliente.CnpjCpfClientePedido,
                 Icone::Informacao, platform::Botoes::Ok, QStringLiteral("Registro cliente"));
    } else if (!escolhido) {
        Cliente = {};
        ciclo_->PoeTitulo(TituloCliente(Cliente, inicio));
    }
    Atualiza();
}

void FrenteCaixa::BuscaProduto(int indice)
{
    BuscaCaixa achados;
    try {
        achados = dados_->PaginaProdutos(*modeloBusca_,
                                         indice == 0 ? ChaveBuscaProduto::CodigoBarras : ChaveBuscaProduto::Descricao,
                                         TxtBusca[indice]->text());
    } catch (const ErroBanco& e) {
        MensagemErroBusca(e);
        return;
    }
    if (achados.total > 0)
        TxtItem[Itens::CodigoPeca]->setText(achados.ultimoCodigo);
    LBusca->setEnabled(achados.total > 0);
    // The description shows whole.
    LBusca->setColumnWidth(1, std::max(LBusca->columnWidth(1), static_cast<QAbstractItemView*>(LBusca)->sizeHintForColumn(1)));
}

void FrenteCaixa::EscolheBusca(int linha)
{
    if (linha < 0 || linha >= modeloBusca_->rowCount())
        return;
    const ProdutoVenda p = modeloBusca_->Produto(linha);
    TxtItem[Itens::CodigoPeca]->setText(p.codPeca);
    TxtItem[Itens::CodigoBarra]->setText(p.ean13);
    TxtItem[Itens::Descricao]->setText(p.descricao);
    TxtItem[Itens::Unitario]->setText(FormataDinheiro(ValorLista(p.precoVenda)));
    const QList<LinhaVenda> antes = ciclo_->Linhas();
    ciclo_->EscolheProduto(p);
    Atualiza();
    // Sold: the next scan goes to the bar-code box (the list stays for
    // another pick).
    if (ciclo_->Linhas() != antes)
        FocaItem();
}

QString FrenteCaixa::QuantidadeBusca()
{
    return TxtBusca[Buscas::BuscaQuantidade]->text();
}

void FrenteCaixa::PoeQuantidadeBusca(const QString& texto)
{
    TxtBusca[Buscas::BuscaQuantidade]->setText(texto);
    // The quantity taken or refused leaves the "X" box for the next item.
    if (texto.isEmpty())
        TxtItem[Itens::Vezes]->clear();
}

void FrenteCaixa::ItemAdicionado(const LinhaVenda& linha)
{
    TxtItem[Itens::Descricao]->setText(linha.descricao);
    TxtItem[Itens::Unitario]->setText(FormataDinheiro(ValorLista(linha.unitario)));
    TxtItem[Itens::CodigoPeca]->setText(linha.codigo);
    TxtItem[Itens::CodigoBarra]->clear();
    TxtItem[Itens::Vezes]->clear();
}

void FrenteCaixa::LinhasGravando(const QList<LinhaVenda>& linhas)
{
    // The scanned line is painted now, while its write reaches the disk;
    // a refused write takes it off again (Atualiza after the command).
    if (!modeloLinhas_->MudaLinhas(linhas))
        return;
    LProd->selectionModel()->clear();
    LProd->viewport()->repaint();
}

void FrenteCaixa::AvisoExcluido(const QString& texto)
{
    Excluido::Exibe(sessao_, texto);
}

void FrenteCaixa::AvisoCaixa(const QString& texto)
{
    LinhaAviso->setText(texto);
    QApplication::beep();
}

void FrenteCaixa::ProntoParaVenda()
{
    // The next keys (F1, the next scan) go to the bar-code box once the
    // payment terms that ended the sale have gone.
    FocaItem();
}

void FrenteCaixa::MostraFormaPagamento()
{
    if (!ganchos().formaPagamento)
        return;
    ganchos().formaPagamento();
}

void FrenteCaixa::AbrePedidoOrcamento()
{
    if (ganchos().abrePedidoOrcamento) {
        ganchos().abrePedidoOrcamento();
        return;
    }
    PedidoAberto p;
    try {
        p = LePedidoOrcamento(conexao_.banco(), Venda().codPedido.toLongLong(), Venda().numeroPedido.toLongLong());
    } catch (const ErroBanco& e) {
        MensagemErroBusca(e);
        return;
    }
    ciclo_->PoePedidoAberto(p.linhas);
    if (p.cabecalho) {
        const CadastroNotaFiscal& c = *p.cabecalho;
        pos::AbrePedidoOrcamento(Venda(), c);
        TipoDesconto[c.formaDesconto ? 1 : 0]->setChecked(true);
        FormaDesconto[c.acrescimoDesconto ? 1 : 0]->setChecked(true);
        // The header's amounts are the sale's; the boxes show them as the
        // header keeps them.
        PoeValoresCabecalho(ciclo_->Valores(), c);
        const QString caixas[] = {c.valorTotal.Texto(), c.valorPagar.Texto(), c.valorDesconto.Texto(),
                                  c.valorPago.Texto(), c.valorTroco.Texto()};
        for (int i = 0; i < 5; ++i)
            PoeTextoPreenchendo(TxtValor[i], caixas[i], preenchendo_);
        ciclo_->PoeTitulo(TituloCliente(Venda().cliente, QStringLiteral("Caixa principal --- Lista de pedido venda para:  ")));
    }
    Atualiza();
}

int16_t FrenteCaixa::EmiteCupomFiscal()
{
    QList<ItemCupom> itens;
    for (const LinhaVenda& l : ciclo_->Linhas())
        itens.append({l.codigo, l.descricao, l.aliquota, l.quantidade.Texto(), l.unitario.Texto(), l.desconto.Texto()});
    return pos::EmiteCupomFiscal(ImpressoraFiscalAtual(), Venda().cliente.CnpjCpfClientePedido, itens, Venda().formaPagamento,
                          TxtValor[Valores::ValorPago]->text());
}

void FrenteCaixa::EncerraPrograma()
{
    Sistema().Encerra();
}

} // namespace pos

namespace pos {

bool FrenteCaixa::PassaAoLogin(QObject* alvo, QKeyEvent* tecla)
{
    const QString texto = tecla->text();
    if (!sessao_.usuario.nome.trimmed().isEmpty() || texto.size() != 1 || !texto.at(0).isPrint()
        || texto.at(0).isDigit() || (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    // A scan waits for the login in the bar-code box; letters typed are a
    // password, never shown in a box of the till.
    MostraLogin();
    LoginCaixa* login = SeCarregada<LoginCaixa>();
    if (!login || palco_->Topo() != login)
        return false;
    QLineEdit* barras = TxtItem[Itens::CodigoBarra];
    if (alvo == barras && !barras->text().isEmpty() && barras->text() != codigoRecusado_
        && !esperando_.contains(barras->text())) {
        login->TSenha->insert(barras->text());
        barras->clear();
    }
    QApplication::sendEvent(login->TSenha, tecla);
    return true;
}

void FrenteCaixa::VendeEsperando()
{
    QLineEdit* barras = TxtItem[Itens::CodigoBarra];
    while (!esperando_.isEmpty() && !palco_->Topo() && !sessao_.usuario.nome.trimmed().isEmpty()
           && !esperaProximaVenda_) {
        const QString codigo = esperando_.takeFirst();
        LinhaAviso->clear();
        Escaneia(codigo);
        // Not sold and not told (the database away): it waits again.
        if (barras->text() == codigo && LinhaAviso->text().isEmpty() && !esperaProximaVenda_) {
            esperando_.prepend(codigo);
            break;
        }
    }
    if (esperando_.isEmpty())
        return;
    if (barras->text().isEmpty()) {
        barras->setText(esperando_.first());
        barras->selectAll();
    }
    AvisoCaixa(esperando_.size() == 1 ? QStringLiteral("Código lido aguardando a venda: %1").arg(esperando_.first())
                                      : QStringLiteral("%1 códigos lidos aguardando a venda").arg(esperando_.size()));
}

} // namespace pos
