#pragma once
// CicloVenda: the cashier's sale cycle without widgets. It keeps the till's
// state (the captions and enabled states the cashier window shows, the open
// sale's lines) and runs the commands of the window's buttons, function keys
// and lists; the window only mirrors Tela() and answers the TelaCaixa calls
// (empty its boxes, open another window). Tests drive it with a recording
// TelaCaixa and a DadosVenda on a test database.
//
// The state of the till is Estado(); the caption of Botao(InicioVenda) shows it
// ("I&nicia venda" free, "Cance&la" sale open, "Liber&a" saved or
// finalised).

#include "nucleo/Sessao.h"
#include "pos/DadosVenda.h"
#include "pos/LinhaVenda.h"
#include "pos/ValoresCaixa.h"
#include "pos/VendaAtual.h"
#include "nucleo/Valores.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include "pos/EspacoNomes.h"

namespace pos {

// What the cycle asks of the window it drives.
class TelaCaixa {
public:
    virtual ~TelaCaixa() = default;
    // Empties the item line, the search boxes, the value boxes and the
    // user's name, and shows the shop's picture (the screen part of
    // LimpaVenda).
    virtual void LimpaTelaVenda() = 0;
    // TxtValor(0) to (4) emptied, the sale discount's options back to the
    // shop's defaults ("Desconto", "$") with their caption.
    virtual void LimpaValores() = 0;
    // The sale's amounts after the lines changed (the total, the amount to
    // pay; the discount applied when an entry is typed; the change when an
    // amount paid is).
    virtual void MostraTotais(const ValoresVenda& valores) = 0;
    virtual void FocaItem() = 0;
    virtual void FocaValorPago() = 0;
    // The windows and frames the buttons open.
    virtual void MostraLogin() = 0;
    virtual void LogOut() = 0;
    virtual void MostraOrcamentoPedido() = 0;
    virtual void MostraCliente() = 0;
    virtual void MostraBuscaProduto(bool mostra) = 0;
    virtual void MostraDescontoGeral(bool mostra) = 0;
    virtual void MostraAlteraItem(bool mostra) = 0;
    virtual void IniciaCalculadora() = 0;
    // The hand-overs to the sale records (saving, payment terms, printing).
    virtual void GravaTextoNota() = 0;
    // The requested quantity TxtBusca(2).
    virtual QString QuantidadeBusca() = 0;
    virtual void PoeQuantidadeBusca(const QString& texto) = 0;
    // A product was put on the sale: the item line shows it, its bar code
    // and quantity boxes are emptied.
    virtual void ItemAdicionado(const LinhaVenda& linha) = 0;
    // The deletion notice with the caller's text.
    virtual void AvisoExcluido(const QString& texto) = 0;
    // A scan refused (an unknown code, a finished sale, no stock): said on
    // the till's own notice line with a beep, never in a box that would take
    // the keys of the next scan.
    virtual void AvisoCaixa(const QString& texto) = 0;
    virtual void MostraFormaPagamento() = 0;
    virtual void ImprimeRecibo() = 0;
    virtual void AbrePedidoOrcamento() = 0;
    virtual void EncerraPrograma() = 0;
};

// A till window that shows nothing and opens nothing: the base of the
// stand-ins that answer only some of the cycle's calls (a benchmark, the
// generated shop day).
class TelaCaixaMuda : public TelaCaixa {
public:
    void LimpaTelaVenda() override {}
    void LimpaValores() override {}
    void MostraTotais(const ValoresVenda&) override {}
    void FocaItem() override {}
    void FocaValorPago() override {}
    void MostraLogin() override {}
    void LogOut() override {}
    void MostraOrcamentoPedido() override {}
    void MostraCliente() override {}
    void MostraBuscaProduto(bool) override {}
    void MostraDescontoGeral(bool) override {}
    void MostraAlteraItem(bool) override {}
    void IniciaCalculadora() override {}
    void GravaTextoNota() override {}
    QString QuantidadeBusca() override { return {}; }
    void PoeQuantidadeBusca(const QString&) override {}
    void ItemAdicionado(const LinhaVenda&) override {}
    void AvisoExcluido(const QString&) override {}
    void AvisoCaixa(const QString&) override {}
    void MostraFormaPagamento() override {}
    void ImprimeRecibo() override {}
    void AbrePedidoOrcamento() override {}
    void EncerraPrograma() override {}
};

// The captions and states the window shows.
struct EstadoTelaCaixa {
    QString legendaInicia = QStringLiteral("I&nicia venda"); // Botao(InicioVenda)
    bool pedidoHabilitado = true;                             // Botao(Pedido)
    bool finalizaHabilitado = false;                          // Botao(Finaliza)
    bool imprimirVisivel = true;                              // Botao(Imprimir)
    QString legendaSair = QStringLiteral("Sa&ir");            // Botao(Sair)
    QString dicaSair = QStringLiteral("Fecha o programa.");
    QString titulo = QStringLiteral("Caixa principal ---- Venda livre");
    QString usuario;                                          // txtInfo(Usuario)
    QString legendaItens = QStringLiteral("Item pedido.");    // Frame(ItensPedido)
    bool timePedido = true;                                   // TimePedido
    bool lpedHabilitado = false;
    bool lprodHabilitado = true;
};

class CicloVenda {
public:
    enum class EstadoCaixa { Livre, Aberta, Salva, Finalizada };

    static inline const QString Inicia = QStringLiteral("I&nicia venda");
    static inline const QString Cancela = QStringLiteral("Cance&la");
    static inline const QString Libera = QStringLiteral("Liber&a");

    // The till window's command buttons (FrenteCaixa::Botao), by position.
    // InicioVenda starts, cancels or frees the sale (its caption says which);
    // FechaBusca, FechaDescontoItem and FechaDescontoGeral are the "X" of the
    // product search, the item price frame and the sale discount frame;
    // Relogio shows the clock.
    struct Botoes {
        enum : int {
            InicioVenda, Pedido, Produto, Utilitario, Calculadora, Salva, Finaliza, Configura, CadastroCliente,
            Usuario, MenuFiscal, Sair, FechaBusca = 15, FechaDescontoItem, FechaDescontoGeral, Relogio, Remove = 22,
            Altera, Imprimir
        };
    };

    // The sale of the user logged in <sessao>.
    CicloVenda(const Sessao& sessao, TelaCaixa& tela, DadosVenda& dados) : sessao_(sessao), tela_(tela), dados_(dados) {}

    // Who sells.
    const Sessao& SessaoCaixa() const { return sessao_; }

    const EstadoTelaCaixa& Tela() const { return estado_; }
    // The open sale; the payment terms and the header writer work on it.
    VendaAtual& Venda() { return venda_; }
    const VendaAtual& Venda() const { return venda_; }
    EstadoCaixa Estado() const;
    const QList<LinhaVenda>& Linhas() const { return linhas_; }
    // The sale's amounts: the total follows the lines; the window keeps
    // what the cashier types into them and shows them; the header writer
    // takes them as they are.
    ValoresVenda& Valores() { return valores_; }
    const ValoresVenda& Valores() const { return valores_; }
    const QList<PedidoPendente>& Pendentes() const { return pendentes_; }

    // Start-up steps after the window's own (LimpaValores, LimpaVenda, the
    // caption, PedidoFinalizado "False").
    void Carrega();
    // The hand-over from the login window. A sale this till left open (it
    // stopped before the save) is offered to be resumed or cancelled.
    void UsuarioAtivado();
    void RetomaVendaAberta();
    // The commands of the window's buttons, named as the buttons; none
    // looks at its button's state. Utilitario, Configura, MenuFiscal and
    // Relogio have none.
    // InicioVenda starts, cancels or frees the sale, as its caption says.
    void InicioVenda();
    void Pedido();
    void Produto();
    void Calculadora();
    void Salva();
    void Finaliza();
    void CadastroCliente();
    // Botao(Usuario): the login window.
    void TrocaUsuario();
    // Logs out, or ends the program when nobody is logged in.
    void Sair();
    void FechaBusca();
    void FechaDescontoItem();
    void FechaDescontoGeral();
    void Remove();
    void Altera();
    void Imprimir();
    // F1..F12 (key codes 112..123) in the lists and the value, item and
    // search boxes: the command of the button in that place of the row.
    void TeclaFuncao(int tecla);
    // Enter in the bar-code box TxtItem(0) (index 0) or the other item boxes.
    void EnterItem(int indice, const QString& texto);
    // A product picked in the lookup list LBusca: starts a sale when the
    // till is free, then adds it as the bar code Enter does (its bar code,
    // the stock shown in the list).
    void EscolheProduto(const ProdutoVenda& produto);
    // The finalised sale refuses a change ("Pedido finalizado,não
    // permitido"): the customer lookup and the code search check it first.
    bool PodeAlterar();
    // A pending order chosen in LPed (row 0-based, -1: none selected).
    void Lped_Click(int linha);
    // A stored order opened at the till (from LPed or the order search):
    // refused while the list has lines ("Venda em andamento..."); else it
    // replaces the open sale. <linhaPedido>: its row in LPed from 1 (0:
    // none).
    bool AbrePedido(const QString& codPedido, const QString& numeroPedido, const QString& tipoVenda,
                    int linhaPedido = 0);
    // Renews LPed; an unreachable database keeps the last list and says so.
    void ListaPedidosPendentes();
    // A click on LProd (row 0-based): the item's price frame opens.
    void ClicaLProd(int linha);
    int ItemSelecionado() const { return itemSelecionado_; }
    // The header writer's report: the order was written (finalised or not).
    void NotaGravada(bool finalizada);
    // Steps of the item list that the sale records provide (remove and
    // change an item, Botao(Remove) and Botao(Altera)).
    std::function<void()> RemoveItem, AlteraItem;
    // The close box: false keeps the window open.
    bool PodeFechar();
    // The clock's text.
    static QString TextoRelogio(const QDateTime& agora);

    // The service-order line and the cancellation, also called by other
    // steps of the window.
    void AdicionaOrdemServico();
    void CancelaVenda();

    // The lines as another step left them (the saved order opened, the item
    // changed); the totals follow.
    void PoeLinhas(const QList<LinhaVenda>& linhas);
    Centavos TotalPedido() const;
    // A saved order opened with its lines (the header's boxes are the
    // window's): with lines the till reads "Liber&a", "&Pedido" off and
    // "&Finaliza" on; without, the list is off. <guardadas>: the lines as
    // the order stores them (what holds stock under its number).
    void PoePedidoAberto(const QList<LinhaVenda>& linhas, const QList<LinhaVenda>& guardadas);
    void PoePedidoAberto(const QList<LinhaVenda>& linhas) { PoePedidoAberto(linhas, linhas); }
    // The stock the list holds beyond what its stored order holds, per
    // product line (the quantity may be negative: a stored item taken off
    // the list); empty when every line is stored.
    QList<LinhaVenda> LinhasNaoGuardadas() const;
    // The window's caption (the customer or the opened order).
    void PoeTitulo(const QString& titulo) { estado_.titulo = titulo; }

private:
    bool RecusaFinalizado(const QString& texto);
    // The amounts follow the lines' total, and the window shows them.
    void MostraTotais();
    // Gives back the stock of the lines never stored and forgets the till's
    // open sale; false (said) when the database refused.
    bool DevolveNaoGuardadas(const QString& titulo);
    // A user who may not sell: the message (and, with nobody logged in, the
    // login window); true when refused.
    bool RecusaSemDireito();
    // The one start of every new sale (F1, Enter, a scan, a product picked,
    // a sale continued after a stop): a sale of its own, with no number and
    // nothing of the order shown before. <limpaVenda>: the screen and the
    // customer too (F1).
    void IniciaVenda(bool limpaVenda);
    void LimpaVenda();
    void ConfirmaCancelamento();
    void LiberaCaixa();
    void AdicionaCodigoBarras(const QString& codigo);
    void ConfereItem(const ProdutoVenda& produto, const QString& codigo);

    const Sessao& sessao_;
    TelaCaixa& tela_;
    DadosVenda& dados_;
    EstadoTelaCaixa estado_;
    VendaAtual venda_;
    QList<LinhaVenda> linhas_;
    ValoresVenda valores_;
    // The lines as the stored order of the sale holds them (empty: a sale
    // never stored).
    QList<LinhaVenda> guardadas_;
    QList<PedidoPendente> pendentes_;
    int itemSelecionado_ = -1;
    QDateTime inicioVenda_; // the moment the open sale started
    bool erroLista_ = false; // the last renewal failed (its message was shown)
    // LPed was renewed as this till stored the sale on screen: freeing the
    // till after it need not read it again.
    bool listaDaVenda_ = false;
};

} // namespace pos
