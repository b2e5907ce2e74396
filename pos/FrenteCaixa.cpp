#include "pos/FrenteCaixa.h"
#include "pos/Documentos.h"
#include "pos/ImpressoraFiscal.h"
#include "pos/InicioCaixa.h"
#include "pos/ValoresCaixa.h"
#include "janelas/MotivoFoco.h"
#include "nucleo/Ini.h"
#include "platform/Servicos.h"
#include "shell/Avisos.h"
#include "shell/Funcoes.h"
#include "nucleo/Sessao.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <algorithm>
#include <tuple>
#include <utility>
#include "pos/EspacoNomes.h"

namespace pos {

namespace {

// Whether two pending orders show the same row.
bool MesmoPedido(const PedidoPendente& x, const PedidoPendente& y)
{
    const auto campos = [](const PedidoPendente& p) {
        return std::tie(p.codAuto, p.pedido, p.situacao, p.valorPagar, p.vendedor, p.cliente, p.tipoVenda, p.data,
                        p.hora);
    };
    return campos(x) == campos(y);
}

// Whether two lists of pending orders show the same rows.
bool MesmosPedidos(const QList<PedidoPendente>& a, const QList<PedidoPendente>& b)
{
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(), MesmoPedido);
}

// <lista>, showing <mostrados>, made to show <pendentes>: only the rows
// between the first and the last that differ are made anew (a save or a
// finalisation adds or takes one order of a shop's hundreds); the order
// chosen before stays chosen while it is listed.
void MostraPendentes(QTreeWidget* lista, const QList<PedidoPendente>& mostrados, const QList<PedidoPendente>& pendentes)
{
    const QString escolhido = lista->currentItem() ? lista->currentItem()->text(0) : QString();
    qsizetype inicio = 0, fim = 0;
    if (lista->topLevelItemCount() == mostrados.size()) {
        while (inicio < mostrados.size() && inicio < pendentes.size()
               && MesmoPedido(mostrados[inicio], pendentes[inicio]))
            ++inicio;
        while (fim < mostrados.size() - inicio && fim < pendentes.size() - inicio
               && MesmoPedido(mostrados[mostrados.size() - 1 - fim], pendentes[pendentes.size() - 1 - fim]))
            ++fim;
        for (qsizetype i = mostrados.size() - inicio - fim; i > 0; --i)
            delete lista->takeTopLevelItem(int(inicio));
    } else {
        lista->clear();
    }
    QList<QTreeWidgetItem*> itens;
    itens.reserve(pendentes.size() - inicio - fim);
    for (qsizetype i = inicio; i < pendentes.size() - fim; ++i) {
        const PedidoPendente& p = pendentes[i];
        itens << new QTreeWidgetItem(
            QStringList{p.codAuto, p.pedido, p.situacao, p.valorPagar, p.vendedor, p.cliente, p.tipoVenda, p.data, p.hora});
    }
    lista->insertTopLevelItems(int(inicio), itens);
    QTreeWidgetItem* atual = nullptr;
    if (!escolhido.isEmpty())
        for (qsizetype i = 0; i < pendentes.size() && !atual; ++i)
            if (pendentes[i].codAuto == escolhido)
                atual = lista->topLevelItem(int(i));
    if (atual) {
        if (lista->currentItem() != atual)
            lista->setCurrentItem(atual);
    } else if (lista->currentItem()) {
        lista->setCurrentItem(nullptr);
        lista->clearSelection();
    }
}

// "De:": the chosen line's unit price, as the item frame shows it.
Centavos PrecoDaEscolhida(const CicloVenda& ciclo)
{
    const int i = ciclo.ItemSelecionado();
    return i >= 0 && i < ciclo.Linhas().size() ? ValorLista(ciclo.Linhas().at(i).unitario) : Centavos();
}

} // namespace

FrenteCaixa::Ganchos& FrenteCaixa::ganchos()
{
    static Ganchos g;
    return g;
}

FrenteCaixa::FrenteCaixa(Sessao& sessao) : sessao_(sessao)
{
    setObjectName(QStringLiteral("FrenteCaixa"));
    setWindowTitle(QStringLiteral("Caixa principal"));
    dados_ = std::make_unique<DadosVendaBanco>(conexao_.banco());
    TelaCaixa& tela = *this;
    ciclo_ = std::make_unique<CicloVenda>(sessao_, tela, *dados_);
    itens_ = std::make_unique<ItensCaixa>(*ciclo_, *dados_);
    ciclo_->RemoveItem = [this] {
        if (itens_->RemoveItem(ciclo_->ItemSelecionado()))
            Excluido::Exibe(sessao_, QStringLiteral("Removido"));
        FechaPrecoItem();
    };
    ciclo_->AlteraItem = [this] {
        QString quantidade = TxtValor[Valores::QuantidadeItem]->text();
        const PrecoLido r = itens_->AlteraItem(ciclo_->ItemSelecionado(), PrecoDaEscolhida(*ciclo_),
                                               ValorCaixa(Valores::PrecoPor), quantidade);
        MostraPrecoPor(r);
        PoeTextoPreenchendo(TxtValor[Valores::QuantidadeItem], quantidade, preenchendo_);
        if (r.feito)
            FechaPrecoItem();
    };
    MontaJanela();
    palco_ = new Palco(this, corpo_);
    palco_->DefineFocoPadrao(TxtItem[Itens::CodigoBarra]);
}

FrenteCaixa::~FrenteCaixa()
{
    conexao_.Disconecta();
}


bool FrenteCaixa::Form_Load()
{
    if (Sistema().OutraCopiaAberta(QStringLiteral("Kasslo")))
        return false;
    const LocalBanco local = LeLocalBanco(ArquivoIni(), PastaPrograma());
    sessao_.local.caminhoBanco = local.pasta;
    txtInfo[Informacoes::Papel]->setText(PapelComputador(local.servidor));
    QString nome;
    NomeComputador(nome);
    Etiqueta27->setText(nome);
    // The till's own connection, on the folder just read.
    conexao_.Conecta(sessao_);
    ConfiguraImpressoraFiscal(ArquivoIni());
    ciclo_->Carrega();
    CarregaCores(sessao_);
    // The clock shows the time from the start, not blank until its first tick.
    MostraRelogio();
    Trelogio->start();
    TimePedido->start();
    // The notice of every finalisation, made once: showing it is cheap.
    AguardeBaixa::Prepara(sessao_);
    Atualiza();
    // The bar-code box takes the keys from the start: a scan, or F10 for the
    // login.
    TxtItem[Itens::CodigoBarra]->setFocus(Qt::OtherFocusReason);
    return true;
}

void FrenteCaixa::UsuarioAtivado()
{
    // A login read the database: the till's own connection, if it could
    // not open before, opens now.
    conexao_.Reabre(sessao_, true);
    ciclo_->UsuarioAtivado();
    Atualiza();
    // The first scan after the login goes to the bar-code box; the scans
    // read before it sell now.
    FocaItem();
    VendeEsperando();
}

void FrenteCaixa::Comando(void (CicloVenda::*acao)())
{
    conexao_.Reabre(sessao_, true);
    ((*ciclo_).*acao)();
    Atualiza();
}

void FrenteCaixa::InicioVenda()
{
    const bool livre = ciclo_->Estado() == CicloVenda::EstadoCaixa::Salva
        || ciclo_->Estado() == CicloVenda::EstadoCaixa::Finalizada;
    Comando(&CicloVenda::InicioVenda);
    // "Liber&a": a scan read onto the finished sale is the next sale's
    // first item.
    if (livre && ciclo_->Estado() == CicloVenda::EstadoCaixa::Livre) {
        if (!codigoRecusado_.isEmpty() && TxtItem[Itens::CodigoBarra]->text() == codigoRecusado_)
            esperando_.prepend(std::exchange(codigoRecusado_, {}));
        VendeEsperando();
    }
}
void FrenteCaixa::Pedido() { Comando(&CicloVenda::Pedido); }
void FrenteCaixa::Produto() { Comando(&CicloVenda::Produto); }
void FrenteCaixa::Calculadora() { Comando(&CicloVenda::Calculadora); }
void FrenteCaixa::Salva() { Comando(&CicloVenda::Salva); }
void FrenteCaixa::Finaliza() { Comando(&CicloVenda::Finaliza); }
void FrenteCaixa::CadastroCliente() { Comando(&CicloVenda::CadastroCliente); }
void FrenteCaixa::TrocaUsuario() { Comando(&CicloVenda::TrocaUsuario); }
void FrenteCaixa::Sair() { Comando(&CicloVenda::Sair); }
void FrenteCaixa::FechaBusca() { Comando(&CicloVenda::FechaBusca); }
void FrenteCaixa::FechaDescontoItem() { Comando(&CicloVenda::FechaDescontoItem); }
void FrenteCaixa::FechaDescontoGeral() { Comando(&CicloVenda::FechaDescontoGeral); }
void FrenteCaixa::Remove() { Comando(&CicloVenda::Remove); }
void FrenteCaixa::Altera() { Comando(&CicloVenda::Altera); }
void FrenteCaixa::Imprimir() { Comando(&CicloVenda::Imprimir); }

void FrenteCaixa::ListaPedidosPendentes()
{
    // The timer's turn also connects a till that opened while the database
    // was away, once it is back (no word while it is not).
    conexao_.Reabre(sessao_, true);
    ciclo_->ListaPedidosPendentes();
    Atualiza();
}

void FrenteCaixa::Lped_Click()
{
    QTreeWidgetItem* atual = LPed->currentItem();
    ciclo_->Lped_Click(atual && atual->isSelected() ? LPed->indexOfTopLevelItem(atual) : -1);
    Atualiza();
}

void FrenteCaixa::ImprimeRecibo()
{
    if (ganchos().imprimeComprovante)
        ganchos().imprimeComprovante(Venda().numeroPedido, LeCopiasRecibo(ArquivoIni()));
}

void FrenteCaixa::Atualiza()
{
    const EstadoTelaCaixa& t = ciclo_->Tela();
    Botao[Botoes::InicioVenda]->setText(t.legendaInicia);
    Botao[Botoes::Pedido]->setEnabled(t.pedidoHabilitado);
    Botao[Botoes::Finaliza]->setEnabled(t.finalizaHabilitado);
    Botao[Botoes::Imprimir]->setVisible(t.imprimirVisivel);
    Botao[Botoes::Sair]->setText(t.legendaSair);
    Botao[Botoes::Sair]->setToolTip(t.dicaSair);
    setWindowTitle(t.titulo);
    txtInfo[Informacoes::Usuario]->setText(t.usuario);
    Frame[Quadros::ItensPedido]->setTitle(t.legendaItens);
    if (t.timePedido != TimePedido->isActive())
        t.timePedido ? TimePedido->start() : TimePedido->stop();

    // Only the rows that changed are repainted; as when the list is made
    // anew, no line stays chosen.
    if (modeloLinhas_->MudaLinhas(ciclo_->Linhas()))
        LProd->selectionModel()->clear();
    LProd->setEnabled(t.lprodHabilitado);

    const QList<PedidoPendente>& pendentes = ciclo_->Pendentes();
    if (!MesmosPedidos(pendentes, pedidosMostrados_) || LPed->topLevelItemCount() != pendentes.size()) {
        MostraPendentes(LPed, pedidosMostrados_, pendentes);
        pedidosMostrados_ = pendentes;
    }
    LPed->setEnabled(t.lpedHabilitado);
}

void FrenteCaixa::closeEvent(QCloseEvent* e)
{
    if (!ciclo_->PodeFechar()) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

void FrenteCaixa::keyPressEvent(QKeyEvent* e)
{
    // A key typed that no box of the window took (a box that only shows,
    // such as the desk's order number) reaches the window: it is told, not
    // dropped in silence.
    const QString texto = e->text();
    if (!texto.isEmpty() && texto.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        AvisoCaixa(QStringLiteral("Esta caixa não aceita digitação: o que foi digitado não foi usado"));
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool FrenteCaixa::eventFilter(QObject* alvo, QEvent* evento)
{
    const auto indice = [](QLineEdit* const* caixas, int n, QObject* o) {
        for (int i = 0; i < n; ++i)
            if (caixas[i] == o)
                return i;
        return -1;
    };
    const int item = indice(TxtItem, 5, alvo);
    const int busca = indice(TxtBusca, 3, alvo);
    const int valor = indice(TxtValor, 9, alvo);
    if (evento->type() == QEvent::Shortcut && (alvo == Frame[Quadros::Desconto] || alvo == Frame[Quadros::DescontoVenda])) {
        // Both discount frames read "&Desconto:" (or "&Acrécimo:"): their
        // key always goes to the sale's discount, whichever frame shows.
        TxtValor[Valores::ValorDesconto]->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if ((item >= 0 || busca >= 0 || valor >= 0 || alvo == TxtCPFCNPJ || alvo == LPed || alvo == LProd)
            && PassaAoLogin(alvo, k))
            return true;
        // F1..F12 press the command buttons from the lists and the boxes.
        if (k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F12
            && (alvo == LPed || alvo == LProd || item >= 0 || busca >= 0 || valor >= 0)) {
            // The cycle takes the key by its code, F1 = 112; F1 as its
            // button (a code waiting for the next sale sells on "Liber&a").
            if (k->key() == Qt::Key_F1) {
                InicioVenda();
                return false;
            }
            ciclo_->TeclaFuncao(112 + (k->key() - Qt::Key_F1));
            Atualiza();
            return false;
        }
        // Alt+D ("&Desconto:") from the boxes and lists: the sale's
        // discount, as the frames' shortcut does (read here in its turn,
        // whatever the shortcuts of the panels that were up before it).
        if (k->key() == Qt::Key_D && (k->modifiers() & Qt::AltModifier)
            && (alvo == LPed || alvo == LProd || item >= 0 || busca >= 0 || valor >= 0 || alvo == TxtCPFCNPJ)
            && TxtValor[Valores::ValorDesconto]->isEnabled()) {
            TxtValor[Valores::ValorDesconto]->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
        // Esc in the product search closes it, as its own button does.
        if (k->key() == Qt::Key_Escape && (busca >= 0 || alvo == LBusca)) {
            FechaBusca();
            return true;
        }
        if (enter && item == Itens::CodigoBarra) {
            Escaneia(TxtItem[item]->text());
            return true;
        }
        if (item == Itens::CodigoBarra && !codigoRecusado_.isEmpty() && !k->text().isEmpty()
            && k->text().at(0).isPrint()) {
            // A refused code is never joined with what is typed next: the
            // first key of the next scan (or of a code typed by hand)
            // replaces it, wherever the cursor was left.
            if (TxtItem[item]->text() == codigoRecusado_)
                TxtItem[item]->clear();
            codigoRecusado_.clear();
        }
        if (enter && item >= 0) {
            if (!conexao_.Reabre(sessao_))
                return true;
            ciclo_->EnterItem(item, TxtItem[item]->text());
            Atualiza();
            return true;
        }
        if (enter && busca == Buscas::BuscaCodigo && !ciclo_->PodeAlterar())
            return true;
        if (enter && busca == Buscas::BuscaQuantidade && PareceCodigoBarras(TxtBusca[busca]->text())) {
            // A bar code read into the quantity asked is a scan.
            const QString codigo = TxtBusca[busca]->text();
            TxtBusca[busca]->clear();
            Escaneia(codigo);
            return true;
        }
        if (enter && busca == Buscas::BuscaQuantidade) {
            // The product chosen in the list is the product sold; with no
            // choice the single row found, else the list takes the choice.
            const QModelIndex atual = LBusca->currentIndex();
            if (atual.isValid() && LBusca->selectionModel()->isSelected(atual))
                EscolheBusca(atual.row());
            else if (modeloBusca_->rowCount() == 1)
                EscolheBusca(0);
            else if (LBusca->isEnabled())
                LBusca->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (enter && busca >= 0) {
            BuscaProduto(busca);
            return true;
        }
        if (alvo == LBusca) {
            // Typing in the list does not search; Enter picks the row.
            const QModelIndex atual = LBusca->currentIndex();
            if (enter && atual.isValid() && LBusca->selectionModel()->isSelected(atual))
                EscolheBusca(atual.row());
            return !(k->key() == Qt::Key_Up || k->key() == Qt::Key_Down || k->key() == Qt::Key_PageUp
                     || k->key() == Qt::Key_PageDown || k->key() == Qt::Key_Home || k->key() == Qt::Key_End
                     || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab);
        }
        if (enter && valor == Valores::PrecoPor) {
            const PrecoLido r =
                itens_->NovoPreco(ciclo_->ItemSelecionado(), PrecoDaEscolhida(*ciclo_), ValorCaixa(Valores::PrecoPor));
            MostraPrecoPor(r);
            if (r.feito)
                FechaPrecoItem();
            Atualiza();
            return true;
        }
        if (enter && alvo == TxtCPFCNPJ) {
            TxtCPFCNPJ_Enter();
            return true;
        }
        if (enter && alvo == LPed) {
            Lped_Click();
            return true;
        }
        if ((enter || k->key() == Qt::Key_Space) && alvo == LProd) {
            // The keyboard's click on the chosen line: its price frame.
            const QModelIndex atual = LProd->currentIndex();
            ciclo_->ClicaLProd(atual.isValid() ? atual.row() : -1);
            Atualiza();
            return true;
        }
        if (enter && valor >= 0 && (PareceCodigoBarras(TxtValor[valor]->text()) || PareceCodigoBarras(digitados_))) {
            // A bar code read into a value box is a scan, not an amount (the
            // box keeps what it held before it).
            QString texto = TxtValor[valor]->text();
            const QString codigo = PareceCodigoBarras(texto) ? texto : digitados_;
            texto.chop(codigo.size());
            TxtValor[valor]->setText(texto);
            digitados_.clear();
            Escaneia(codigo);
            return true;
        }
        if (enter && valor >= 0) {
            digitados_.clear();
            TxtValor_Enter(valor);
            return true;
        }
        if (valor >= 0 && !AceitaTecla(valor, k->text()))
            return true; // discarded: the box never sees it
        // The digits typed one after the other at the end of a value box
        // (a scan read onto the amount it holds).
        if (valor >= 0 && k->text().size() == 1 && k->text().at(0).isDigit()
            && TxtValor[valor]->cursorPosition() == TxtValor[valor]->text().size() && !TxtValor[valor]->hasSelectedText())
            digitados_ = (alvo == digitadosEm_ ? digitados_ : QString()) + k->text();
        else if (valor >= 0 && k->key() != Qt::Key_Shift && k->key() != Qt::Key_Control && k->key() != Qt::Key_Alt
                 && k->key() != Qt::Key_Meta)
            digitados_.clear();
        if (valor >= 0)
            digitadosEm_ = alvo;
    } else if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) {
        // A box is entered by the cashier moving to it (Tab, a click, the
        // program's own focus call); the window coming back to the front or
        // a closed panel hands the keyboard back to the box it was in, and
        // what was typed there stays.
        const bool entrou = (alvo == TxtCPFCNPJ || valor >= 0) && Entrou(alvo, evento);
        if (evento->type() == QEvent::FocusIn) {
            if (!entrou)
                ;
            else if (alvo == TxtCPFCNPJ) {
                // Typed afresh: a CNPJ after a CPF is not cut to a CPF's length.
                TxtCPFCNPJ->clear();
                TxtCPFCNPJ->setMaxLength(18);
            }
            else if (valor >= 0)
                TxtValor_GotFocus(valor);
        } else if (alvo == TxtCPFCNPJ && (MovidoPeloUsuario(evento) || QApplication::focusWidget())) {
            // Checked when the keyboard goes to another box (the cashier moving
            // on, a panel of the till opening over it); the window losing the
            // keyboard for a moment (the window manager) leaves what is being
            // typed as it is.
            TxtCPFCNPJ_LostFocus();
        } else if ((valor == Valores::ValorDesconto || valor == Valores::ValorPago)
                   && MovidoPeloUsuario(evento)) {
            // The discount and the amount paid are never left empty (by the
            // cashier moving on: the window losing the keyboard for a moment
            // leaves what is being typed as it is).
            if (TxtValor[valor]->text().trimmed().isEmpty())
                TxtValor[valor]->setText(QStringLiteral("0,00"));
        }
    }
    return QWidget::eventFilter(alvo, evento);
}

void FrenteCaixa::TxtValor_Change(int Index)
{
    if (preenchendo_)
        return;
    switch (Index) {
    case Valores::Total:
    case Valores::ValorPagar:
    case Valores::ValorDesconto:
        if (TxtValor[Index]->text().isEmpty()) {
            preenchendo_ = true;
            TxtValor[Index]->setText(QStringLiteral("0,00"));
            preenchendo_ = false;
        }
        // The discount typed is the sale's.
        if (Index == Valores::ValorDesconto)
            ciclo_->Valores().desconto = Valor(Index);
        return;
    case Valores::ValorPago:
        if (TxtValor[Valores::ValorPagar]->text().isEmpty())
            TxtValor[Valores::ValorPagar]->setText(QStringLiteral("0,00"));
        MostraTroco();
        return;
    case Valores::ValorDescontoGeral:
        ciclo_->Valores().entrada = ValorCaixa(Index);
        CalculaDescontoGeral();
        return;
    case Valores::PrecoPor:
        TxtValor[Valores::ValorDesconto]->clear();
        return;
    default:
        return;
    }
}

bool FrenteCaixa::AceitaTecla(int Index, const QString& texto)
{
    // Keys that type nothing (Backspace, arrows, Delete, shortcuts) pass.
    if (texto.isEmpty() || !texto.at(0).isPrint())
        return true;
    if (Index == Valores::ValorTroco || Index == Valores::PrecoDe)
        return true; // no filter
    for (QChar c : texto)
        if (!c.isDigit() && !(c == QLatin1Char(',') && Index != Valores::QuantidadeItem))
            return false;
    return true;
}

void FrenteCaixa::TxtValor_Enter(int Index)
{
    switch (Index) {
    case Valores::ValorDesconto:
    case Valores::ValorPago:
        // The value written back in the money form; the amount paid keeps
        // the focus, the discount hands it on.
        TxtValor[Index]->setText(FormataDinheiro(Valor(Index)));
        if (Index == Valores::ValorDesconto)
            focusNextChild();
        return;
    case Valores::ValorDescontoGeral:
        if (!CalculaDescontoGeral()) {
            Mensagem(QString::fromUtf8(TextoDescontoMaior), Icone::Critico, platform::Botoes::Ok,
                     QString::fromUtf8(TituloDescontoMaior));
            FocaDescontoGeral();
            return;
        }
        Frame[Quadros::DescontoVenda]->hide();
        FocaItem();
        return;
    case Valores::ValorTroco:
    case Valores::PrecoDe:
        return;
    default:
        focusNextChild();
        return;
    }
}

void FrenteCaixa::TxtValor_GotFocus(int Index)
{
    if (Index == Valores::ValorDesconto)
        Frame[Quadros::DescontoVenda]->show();
    else if (Index == Valores::ValorPago)
        TxtValor[Valores::ValorPago]->clear();
    else if (Index == Valores::PrecoPor)
        TxtValor[Valores::ValorDesconto]->clear();
}

bool FrenteCaixa::CalculaDescontoGeral()
{
    ValoresVenda& v = ciclo_->Valores();
    const bool aceito = v.AplicaDesconto();
    PoeTextoPreenchendo(TxtValor[Valores::ValorDesconto], FormataDinheiro(v.desconto), preenchendo_);
    TxtValor[Valores::ValorPagar]->setText(FormataDinheiro(v.pagar));
    return aceito;
}

void FrenteCaixa::FocaDescontoGeral()
{
    Frame[Quadros::DescontoVenda]->show();
    palco_->DevolveA(TxtValor[Valores::ValorDescontoGeral]);
    TxtValor[Valores::ValorDescontoGeral]->setFocus();
    TxtValor[Valores::ValorDescontoGeral]->selectAll();
}

void FrenteCaixa::DescontoOpcao_Click()
{
    CalculaDescontoGeral();
}

void FrenteCaixa::LeOpcoesDesconto()
{
    ValoresVenda& v = ciclo_->Valores();
    v.percentual = TipoDesconto[Tipos::Percentual]->isChecked();
    v.acrescimo = FormaDesconto[Formas::Acrescimo]->isChecked();
}

void FrenteCaixa::TxtCPFCNPJ_Enter()
{
    if (!ciclo_->PodeAlterar())
        return;
    const QString texto = TxtCPFCNPJ->text();
    QStringList codigos;
    try {
        codigos = dados_->ClientesPorCpfCnpj(texto);
    } catch (const ErroBanco& e) {
        MensagemErroBusca(e);
        return;
    }
    if (codigos.size() == 1) {
        Venda().cliente.CodClientePedido = codigos.first();
        if (ganchos().adicionaCliente)
            ganchos().adicionaCliente();
        else
            AdicionaCliente();
    } else if (codigos.isEmpty()) {
        if (Mensagem(QStringLiteral("Você quer cadastrar este cliente ? Clique Sim para abrir o cadastro cliente e Não para "
                                    "incluir somente o numero do CPJ-CNPJ no pedido"),
                     Icone::Pergunta, platform::Botoes::SimNao, QStringLiteral("Registro não encontrado"))
                == Resposta::Sim
            && ganchos().cliente)
            ganchos().cliente(texto);
    }
    // The CPF or CNPJ done (the box checked as it loses the keyboard): the
    // next scan goes to the bar-code box.
    FocaItem();
}

void FrenteCaixa::TxtCPFCNPJ_LostFocus()
{
    const SaidaCpfCnpj s = ConfereSaidaCpfCnpj(TxtCPFCNPJ->text());
    if (s.tamanho)
        TxtCPFCNPJ->setMaxLength(s.tamanho);
    if (s.acao == SaidaCpfCnpj::Nada) {
        TxtCPFCNPJ->setText(s.texto);
        return;
    }
    TxtCPFCNPJ->setText(s.texto);
    if (s.acao == SaidaCpfCnpj::Aceita) {
        // The sale keeps the box's text; the header writer stores its
        // characters alone.
        Venda().cliente.CnpjCpfClientePedido = TxtCPFCNPJ->text();
        return;
    }
    Mensagem(s.mensagem, s.icone, platform::Botoes::Ok, s.titulo);
    if (s.limpaCliente) {
        // A wrong number: off the sale, and the customer register opened
        // for it (the lookup's "Sim") closes with it.
        Venda().cliente.CnpjCpfClientePedido.clear();
        if (ganchos().descarregaCliente)
            ganchos().descarregaCliente();
    }
    TxtCPFCNPJ->setFocus();
}

bool FrenteCaixa::PareceCodigoBarras(const QString& texto)
{
    // Bar codes run from 8 (EAN-8) to 14 digits; no amount or quantity
    // typed at a till does.
    const QString t = texto.trimmed();
    return t.size() >= 8 && t.size() <= 14 && SoDigitos(t) == t;
}

void FrenteCaixa::Escaneia(const QString& codigo)
{
    QLineEdit* caixa = TxtItem[Itens::CodigoBarra];
    LinhaAviso->clear();
    if (caixa->text() != codigo)
        caixa->setText(codigo);
    caixa->setFocus(Qt::OtherFocusReason);
    // The database away since the till opened: told why, the code kept
    // (selected, so the next scan replaces it).
    if (!conexao_.Reabre(sessao_)) {
        caixa->selectAll();
        return;
    }
    const bool semLogin = sessao_.usuario.nome.trimmed().isEmpty();
    ciclo_->EnterItem(Itens::CodigoBarra, codigo);
    Atualiza();
    // Read with nobody logged in: sold once the login is done.
    if (semLogin && sessao_.usuario.nome.trimmed().isEmpty() && !codigo.trimmed().isEmpty()
        && caixa->text() == codigo)
        esperando_.append(codigo);
    // A refused code stays selected, so the next scan replaces it; one
    // refused because the sale is finished waits there for the next sale.
    codigoRecusado_ = caixa->text();
    esperaProximaVenda_ = !codigoRecusado_.isEmpty() && ciclo_->Estado() == CicloVenda::EstadoCaixa::Finalizada;
    if (!codigoRecusado_.isEmpty())
        caixa->selectAll();
}

void FrenteCaixa::FechaPrecoItem()
{
    Frame[Quadros::DescontoItem]->hide();
    // The next scan goes to the item line.
    FocaItem();
}

void FrenteCaixa::MostraLegendaDesconto()
{
    const QString legenda = FormaDesconto[Formas::Acrescimo]->isChecked() ? QStringLiteral("&Acrécimo:")
                                                                          : QStringLiteral("&Desconto:");
    Frame[Quadros::DescontoVenda]->setTitle(legenda);
    Frame[Quadros::Desconto]->setTitle(legenda);
}

} // namespace pos
