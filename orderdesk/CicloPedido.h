#pragma once
// CicloPedido: the order desk's rules without widgets. It keeps what the
// window OrcamentoPedido shows (captions, the enabled buttons and options,
// the item editor, the order's lines and value boxes) and runs its commands:
// the ten buttons, the sale/quote/search options, a line or a result chosen,
// the editor's price check and the order discount. The window mirrors Tela()
// and answers the TelaPedido calls; tests drive the cycle with a recording
// TelaPedido on a test database.
//
// Stock: a sale order holds its lines' quantities. The cycle keeps what the
// order holds in stock now (the saved sale-order lines plus the unsaved lines
// on screen) and what its saved version holds; every change moves only the
// difference, in one transaction, before the screen changes (a failed move
// changes nothing). A quote holds nothing; cancelling goes back to what the
// saved version holds; a finalised order never moves stock. What the desk
// holds beyond its saved version is written down with every move
// (EstoquePedido), so a desk killed with unsaved lines gives their stock
// back when it starts again (Carrega), and says so.
//
// The open order is the desk's own (a VendaAtual handed by reference, never
// the till's sale): finalised (every change refused), changed since it was
// saved, its number, customer and seller.

#include "orderdesk/DadosPedido.h"
#include "orderdesk/RegrasPedido.h"
#include "pos/VendaAtual.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>
#include "orderdesk/EspacoNomes.h"

namespace pos { struct CadastroNotaFiscal; }

namespace orderdesk {

// What the cycle asks of the window it drives.
class TelaPedido {
public:
    virtual ~TelaPedido() = default;
    // The window's buttons (Botao), order kinds (OptPedido) and value boxes
    // (TxtValor, TxtValorItem) by position; the cycle keeps their state in
    // the same positions.
    enum Botoes : int {
        Adiciona, AlteraItem, RemoveItem, AdicionaCliente, CancelaPedido, SalvaPedido, Imprime, Sair, NovoPedido,
        AbrePesquisa
    };
    enum OpcoesPedido : int { Venda, Orcamento, BuscaNumero };
    enum Valores : int { Total, Desconto, Pagar };
    enum ValoresItem : int { ValorPeca, DescontoPeca, ValorCusto };
    enum class Foco { BuscaCodigo, Quantidade, ComDesconto, Adiciona, Desconto };
    virtual void Foca(Foco foco) = 0;
    // The deletion notice with the caller's text ("Removido", "Cancelando").
    virtual void AvisoExcluido(const QString& texto) = 0;
    // The wait notice with the text; an empty text closes it.
    virtual void AguardeBaixa(const QString& texto) = 0;
    // The commands the later steps provide: the customer picker, saving,
    // the order search, the receipt printout, closing the window.
    virtual void AbrePesquisaCliente() = 0;
    virtual void GravaPedido() = 0;
    virtual void AbrePesquisaPedido() = 0;
    virtual void ImprimePedido() = 0;
    virtual void Fecha() = 0;
    // The stored orders changed (saved, cancelled): the lists that show
    // them are renewed at once.
    virtual void PedidosMudaram() {}
};

struct EstadoTelaPedido {
    static inline const QString TituloNovo = QStringLiteral("Lista de pedido venda ou  orçamento");
    QString titulo = TituloNovo;
    QString codPedido = QStringLiteral("0000000"); // TxtCodPedido
    QString legendaLista;                            // Frame(QuadroLista)
    std::array<bool, 10> botao = {false, false, false, false, false, false, true, true, true, false};
    std::array<bool, 3> opcao = {false, false, false};       // OptPedido selected
    std::array<bool, 3> opcaoHabilitada = {true, true, true};
    bool txtPedidoHabilitado = false;
    std::array<QString, 3> valor = {"0,00", "0,00", "0,00"};     // TxtValor
    std::array<QString, 3> valorItem = {"0,00", "0,00", "0,00"}; // TxtValorItem
    bool lprodHabilitado = true;
};

class CicloPedido {
public:
    static inline const QString TextoFinalizado = QStringLiteral("Este pedido já foi finalizado inicie outro.");
    static inline const QString TituloFinalizado = QStringLiteral("Proibido adicionar.");
    // A save of an order the till finalised while it stood open here.
    static QString TextoFinalizadoNoCaixa(const QString& numero)
    {
        return QStringLiteral("O pedido %1 foi finalizado no caixa: nada foi gravado. Inicie outro pedido.").arg(numero);
    }
    static inline const QString TextoDeixado =
        QStringLiteral("Este balcão foi fechado com um pedido que não foi salvo:\n"
                       "o estoque dos seus itens voltou para o cadastro.");
    static inline const QString TituloDeixado = QStringLiteral("Pedido não salvo");

    CicloPedido(TelaPedido& tela, EstoquePedido& estoque, VendaAtual& pedido)
        : tela_(tela), estoque_(estoque), pedido_(pedido) {}

    const EstadoTelaPedido& Tela() const { return estado_; }
    // The order on the desk (its number, state, customer).
    VendaAtual& Pedido() { return pedido_; }
    const VendaAtual& Pedido() const { return pedido_; }
    const QList<LinhaVenda>& Linhas() const { return linhas_; }
    // -1 before the first choice, 0 sale order, 1 quote.
    int TipoPedido() const { return tipoPedido_; }
    int LinhaPedido() const { return linhaPedido_; }
    // The item editor TxtItem(0..5); the window writes what is typed.
    EditorItem editor;

    // Start-up: the stock of lines this desk left unsaved given back, said.
    // <conectado> false: the desk's connection did not open (its failure
    // told once, where it opened): nothing is read.
    void Carrega(bool conectado = true);
    // The commands of the window's buttons (TelaPedido::Botoes).
    // "&Adiciona" puts the item edited on the list.
    void AdicionaItem();
    void AlteraItem();
    void RemoveItem();
    // "&Adiciona cliente": the customer picker.
    void EscolheCliente();
    void CancelaPedido();
    // "&Salva pedido", "&Imprime pedido", "Sai&r pedido" and "Abre
    // pesqsuisa": the window's saving, printout, closing and order search.
    void SalvaPedido();
    void Imprime();
    void Sair();
    void AbrePesquisa();
    // "&Novo pedido": refused while the list has unsaved lines.
    void NovoPedido();
    // An option of OptPedido selected (by the user or by code).
    void OptPedido_Click(int indice);
    // A line of LProd chosen (from 0; -1 none).
    void LProd_Click(int linha);
    // The result list now holds <itens> items (a search ran).
    void ResultadoListado(int itens);
    // A result item chosen (CarregaItemBusca); <codigo>: the code search is
    // the kind of the last search (OptBusca(BuscaPedido::Codigo)).
    void EscolheResultado(const ItemBusca& item);
    void DefineBuscaPorCodigo(bool codigo) { buscaPorCodigo_ = codigo; }
    // The price check of TxtItem(ComDesconto): on Enter the focus then goes to
    // "&Adiciona". False when refused (the focus is back in the box).
    bool ConferePrecoEditor(bool enter);
    // The order discount box TxtValor(Desconto): typed, and left.
    void DescontoDigitado(const QString& texto);
    bool DescontoSai();
    // The close check: false keeps the window open.
    bool PodeFechar();

    // For saving and reopening:
    //  - CalculaTotais: the totals recomputed from the lines (run it before
    //    the header takes them);
    //  - PedidoGravado: the lines on screen are now the saved version (its
    //    stock is what they hold); PedidoAtivo becomes 0;
    //  - AbreGravado: a stored order shown again, its lines and kind as
    //    stored and the order discount <desconto>; a stored sale order already
    //    holds its lines' stock, so nothing moves.
    void CalculaTotais();
    //  - ValoresNota: what the header takes from this window, the totals
    //    recomputed and the order discount checked again first (false, said,
    //    when it is refused): ValorTotal, ValorDesconto, ValorPagar,
    //    ValorPeca, ValorDescontoPeca, ValorCusto and Orcamento;
    bool ValoresNota(CadastroNotaFiscal& nota);
    //    <linhas>: the lines were written too (the list's buttons Adiciona
    //    to SalvaPedido then go off until the next change).
    void PedidoGravado(bool linhas = true);
    //    Shows the stored order's number and its lines' count; a finalised
    //    one is said ("Este pedido já foi finalizado inicie outro.").
    void AbreGravado(const QList<LinhaVenda>& linhas, int tipo, bool finalizado, const QString& desconto);
    // The window's title (the customer put on the order).
    void DefineTitulo(const QString& titulo) { estado_.titulo = titulo; }

private:
    bool RecusaFinalizado();
    // DescontoSai's check: the order discount as the amount it reads, or
    // nullopt (said, the focus back in its box) when it is refused.
    std::optional<Centavos> ConfereDesconto();
    void AtivaBotoes();
    void DesativaBotoes();
    void LimpaItem();
    // The desk emptied for a new order.
    void LimpaPedido();
    // What the lines on screen are to hold in stock for the kind.
    RegrasPedido::Retido Desejado(const QList<LinhaVenda>& linhas, int tipo) const;
    // Moves the stock to <para>; false (said) when the move failed.
    // <confere>: what the order takes more of is checked against the stored
    // stock (a refusal is said with the stock's message).
    bool MoveEstoque(const RegrasPedido::Retido& para, bool confere = true);
    void MovimentaEstoquePedido(int tipoAnterior);
    void MostraAndamento();

    TelaPedido& tela_;
    EstoquePedido& estoque_;
    VendaAtual& pedido_;
    EstadoTelaPedido estado_;
    QList<LinhaVenda> linhas_;
    RegrasPedido::Totais totais_; // the lines' sums, as CalculaTotais last made them (TxtValor(Total) shows its total)
    int tipoPedido_ = -1;
    int linhaPedido_ = -1;
    std::optional<ItemBusca> escolhido_; // the result item at LinhaBusca
    int itensBusca_ = 0;
    bool buscaPorCodigo_ = false;
    Centavos descontoUnitario_;
    RegrasPedido::Retido tomado_;  // what the order holds in stock now
    RegrasPedido::Retido gravado_; // what its saved version holds
};

} // namespace orderdesk
