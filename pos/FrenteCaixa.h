#pragma once
// FrenteCaixa ("Caixa principal"): the cashier window, the start-up window of
// Kasslo. It shows the till's state as the sale cycle (CicloVenda) keeps it,
// sends every button, function key, Enter and list choice to the cycle, and
// keeps the value boxes' own rules (the sale discount, the change, the
// CPF/CNPJ box). The steps that the sale records and the other point-of-sale
// windows provide (the order desk, the payment terms, the header writer, the
// receipt printout, the opening of a saved order, the customer register) are
// hand-overs set by the program (Ganchos); until one is set its command does
// nothing.

#include "nucleo/Sessao.h"
#include "pos/CicloVenda.h"
#include "pos/DadosVenda.h"
#include "pos/ItensCaixa.h"
#include "pos/ModeloLinhasVenda.h"
#include "platform/Palco.h"
#include "shell/Conectar.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QWidget>
#include <functional>
#include <memory>
#include "pos/EspacoNomes.h"

class QGridLayout;

namespace pos {

class FrenteCaixa : public QWidget, private TelaCaixa {
    Q_OBJECT
public:
    // The hand-overs to the windows and records of the other steps.
    struct Ganchos {
        std::function<void()> orcamentoPedido, formaPagamento, gravaTextoNota, abrePedidoOrcamento;
        // The receipt of the stored order numbered <numeroPedido>, in
        // <copias> copies ([Impressao] Venda).
        std::function<void(const QString& numeroPedido, const QString& copias)> imprimeComprovante;
        // The customer register; <cpfCnpj> non-empty: a new record with it.
        std::function<void(const QString& cpfCnpj)> cliente;
        // The customer register unloaded (a wrong CPF/CNPJ typed).
        std::function<void()> descarregaCliente;
        // A customer found by the CPF/CNPJ lookup (CodClientePedido is set).
        std::function<void()> adicionaCliente;
    };
    static Ganchos& ganchos();

    explicit FrenteCaixa(Sessao& sessao);
    ~FrenteCaixa() override;

    // Start-up: false when another copy runs (the program then ends).
    bool Form_Load();
    void UsuarioAtivado();
    // The command buttons; each runs the cycle's command of the same name
    // and mirrors the state it left.
    void InicioVenda();
    void Pedido();
    void Produto();
    void Calculadora();
    void Salva();
    void Finaliza();
    void CadastroCliente();
    void TrocaUsuario();
    void Sair();
    void FechaBusca();
    void FechaDescontoItem();
    void FechaDescontoGeral();
    void Remove();
    void Altera();
    void Imprimir();
    void Lped_Click();
    void ImprimeRecibo() override;
    void ListaPedidosPendentes();
    CicloVenda& Ciclo() { return *ciclo_; }
    // The header writer: saves the open sale, or finalises it once the
    // payment terms marked it finalised (their confirmation calls it).
    // Without a hand-over set it runs the cashier's own writer.
    void GravaTextoNota() override;
    // The customer whose code the CPF/CNPJ lookup found put on the sale.
    // <escolhido>: a customer chosen in the till's customer register or
    // picker (the open sale's CodClientePedido set) goes on the sale
    // whatever the CPF/CNPJ box holds; an empty box takes no chosen customer
    // off.
    void AdicionaCliente(bool escolhido = false);
    // A customer chosen in the till's register or picker, by its code.
    void EscolheCliente(const QString& codCliente);
    // The saved order the open sale names (its code and number) opened.
    void AbrePedidoOrcamento() override;
    // A stored order opened from the order search (refused while the list
    // has lines).
    void AbrePedido(const QString& codPedido, const QString& numeroPedido);
    // The open sale (the payment terms work on it).
    VendaAtual& Venda() { return ciclo_->Venda(); }
    // A product search (TxtBusca BuscaCodigo: bar code, BuscaDescricao:
    // description) and a pick of
    // the lookup list's row (0-based).
    void BuscaProduto(int indice);
    void EscolheBusca(int linha);
    // The fiscal coupon of the sale on screen, on the till's fiscal printer
    // (no button of the window runs it); the printer's last return code.
    int16_t EmiteCupomFiscal();
    // Mirrors the cycle's state into the controls.
    void Atualiza();
    // The stage the sale's windows and questions show on.
    Palco& PalcoCaixa() { return *palco_; }
    // The scans read and not sold yet, in order.
    const QStringList& Esperando() const { return esperando_; }

    enum Informacoes : int { Usuario, Papel }; // Papel: the computer's role (server, terminal)
    QLineEdit* txtInfo[2];
    QLabel* Etiqueta0;
    QLabel* Etiqueta27;
    QLabel* ImgLogo;
    enum Quadros : int {
        Pagar, Desconto, Pago, Troco = 4, ItensPedido, Pendentes, ListaProduto = 9, Item,
        DescontoVenda = 12, Tipo, Forma, DescontoItem
    };
    QGroupBox* Frame[16] = {};
    enum Buscas : int { BuscaCodigo, BuscaDescricao, BuscaQuantidade };
    QLineEdit* TxtBusca[3];
    QTreeView* LBusca;
    QLineEdit* TxtCPFCNPJ;
    // The till's notice line under the item line: a refused scan is said
    // there (with a beep), the keyboard stays where the cashier types.
    QLabel* LinhaAviso;
    // The cycle takes the buttons' clicks: the names are its own.
    using Botoes = CicloVenda::Botoes;
    QPushButton* Botao[25] = {};
    // Vezes: the "X" box (how many of the next item); CodigoPeca: hidden,
    // the code of the product last found.
    enum Itens : int { CodigoBarra, Descricao, Unitario, Vezes, CodigoPeca };
    QLineEdit* TxtItem[5];
    QTreeWidget* LPed;
    QTreeView* LProd;
    // ValorDescontoGeral: the discount or surcharge typed (% or $); PrecoDe,
    // PrecoPor, QuantidadeItem: the item price frame.
    enum Valores : int {
        Total, ValorPagar, ValorDesconto, ValorPago, ValorTroco, ValorDescontoGeral, PrecoDe, PrecoPor, QuantidadeItem
    };
    QLineEdit* TxtValor[9];
    // The sums of the lines: gross value, the items' discounts, cost.
    enum Somas : int { Bruto, DescontoItens, Custo };
    QLineEdit* Text2[3];
    enum Formas : int { DescontoForma, Acrescimo };
    QRadioButton* FormaDesconto[2];
    enum Tipos : int { Percentual, Reais };
    QRadioButton* TipoDesconto[2];
    QTimer* Trelogio;
    QTimer* TimePedido;

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    // A command of the cycle, then the state it left on screen.
    void Comando(void (CicloVenda::*acao)());
    void MontaJanela();
    // The window by areas, top to bottom, in the order the controls are made.
    void MontaTopo(QGridLayout* grade);
    void MontaBotoes(QGridLayout* grade);
    void MontaItem(QGridLayout* grade);
    void MontaBusca(QGridLayout* grade);
    void MontaItens(QGridLayout* grade);
    void MontaPendentes(QGridLayout* grade);
    void MontaValores(QGridLayout* grade);
    void MontaDesconto(QGridLayout* grade);
    void MontaPreco(QGridLayout* grade);
    void MontaRelogios();
    void MostraRelogio();
    // Frame <i> with its caption.
    QGroupBox* Moldura(int i, const QString& legenda);
    void TxtValor_Change(int Index);
    void MostraZeros();
    void TxtValor_GotFocus(int Index);
    // The keys a value box takes: digits and the comma (QuantidadeItem:
    // digits only; ValorTroco and PrecoDe: any).
    static bool AceitaTecla(int Index, const QString& texto);
    void TxtValor_Enter(int Index);
    void TxtCPFCNPJ_Enter();
    void TxtCPFCNPJ_LostFocus();
    // The sale discount or surcharge into boxes 2 and 1; false when it is
    // refused (above the total): then neither is applied.
    bool CalculaDescontoGeral();
    // A refused discount: the frame open, its box focused and selected.
    void FocaDescontoGeral();
    void DescontoOpcao_Click();
    // The amount typed in TxtValor(i) (LeCaixaValor: empty or unreadable
    // is 0), and the same with nothing typed told apart (nullopt).
    Centavos Valor(int indice) const;
    std::optional<Centavos> ValorCaixa(int indice) const;
    // The sale discount's options as chosen, into the sale's amounts.
    void LeOpcoesDesconto();
    // TxtValor(ValorTroco): the amount paid less the amount to pay.
    void MostraTroco();
    // "Por:" shows the price a change read.
    void MostraPrecoPor(const PrecoLido& r);
    // A bar code read into TxtItem(CodigoBarra) (or into a value box): the
    // item added, or the refused code left selected for the next scan.
    void Escaneia(const QString& codigo);
    static bool PareceCodigoBarras(const QString& texto);
    // The item price frame closed; the focus back on the item line.
    void FechaPrecoItem();
    // A finished step hands the keys back to the bar-code box, the till's
    // window active again once the window that ended it has gone.
    void ProntoParaVenda();
    // The captions of the sale discount frames follow FormaDesconto.
    void MostraLegendaDesconto();
    // Nobody logged in: a key typed for the till opens the login, which
    // takes it (and the digits typed just before it, with no Enter yet).
    bool PassaAoLogin(QObject* alvo, QKeyEvent* tecla);
    // The scans that wait, sold while the till can take them; the notice
    // line says how many still wait.
    void VendeEsperando();

    // TelaCaixa
    void LimpaTelaVenda() override;
    void LimpaValores() override;
    void MostraTotais(const ValoresVenda& valores) override;
    void FocaItem() override;
    void FocaValorPago() override;
    void MostraLogin() override;
    void LogOut() override;
    void MostraOrcamentoPedido() override;
    void MostraCliente() override;
    void MostraBuscaProduto(bool mostra) override;
    void MostraDescontoGeral(bool mostra) override;
    void MostraAlteraItem(bool mostra) override;
    void IniciaCalculadora() override;
    QString QuantidadeBusca() override;
    void PoeQuantidadeBusca(const QString& texto) override;
    void ItemAdicionado(const LinhaVenda& linha) override;
    void LinhasGravando(const QList<LinhaVenda>& linhas) override;
    void AvisoExcluido(const QString& texto) override;
    void AvisoCaixa(const QString& texto) override;
    void MostraFormaPagamento() override;
    void EncerraPrograma() override;

    ConexaoJanela conexao_;
    // The till's own controls, under the panels of its stage.
    QWidget* corpo_ = nullptr;
    // The windows and questions of a sale, shown inside this one (Palco.h).
    Palco* palco_ = nullptr;
    // Scans read where they could not be sold yet (nobody logged in, a
    // question or a window of the till up): sold in order once the till can.
    QStringList esperando_;
    std::unique_ptr<DadosVendaBanco> dados_;
    std::unique_ptr<CicloVenda> ciclo_;
    std::unique_ptr<ItensCaixa> itens_;
    ModeloBuscaCaixa* modeloBusca_ = nullptr; // the rows of LBusca
    ModeloLinhasVenda* modeloLinhas_ = nullptr; // the rows of LProd
    bool preenchendo_ = false; // the window writes its own boxes
    // The code the last scan left refused in the bar-code box (empty: none);
    // with esperaProximaVenda_, refused because the sale was finished: it
    // stays for the next sale.
    QString codigoRecusado_;
    // The digits typed last, one after the other, at the end of the value
    // box <digitadosEm_> (a scan is told from an amount by its Enter).
    QString digitados_;
    QObject* digitadosEm_ = nullptr;
    bool esperaProximaVenda_ = false;
    // The pending orders LPed shows: it is filled anew only when they
    // change (hundreds of rows in a busy shop, and every key comes to
    // Atualiza).
    QList<PedidoPendente> pedidosMostrados_;

protected:
    Sessao& sessao_;
};

} // namespace pos
