#pragma once
// OrcamentoPedido ("Lista de pedido venda ou  orçamento"): the order desk of
// Kasslo, where a seller writes a sale order or a quote line by line from
// the products found in the catalogue. The window shows what its rules
// (CicloPedido) keep and sends them every button, option, list choice and
// value box; the product searches fill the result list LBusca a page at a
// time (BuscaPedido).
//
// Saving, reopening a stored order and putting a customer on it are
// BalcaoPedido's; the customer picker and the order search hand their
// choices back through RotaCliente (AdicionaCliente, AbrePedidoOrcamento).
// The receipt printout is a hand-over set by the program (Ganchos), and so
// may the customer picker and the order search be (tests); unset, they open
// the point of sale's own.

#include "nucleo/Sessao.h"
#include "janelas/JanelaBase.h"
#include "orderdesk/BalcaoPedido.h"
#include "orderdesk/CicloPedido.h"
#include "orderdesk/DadosPedido.h"
#include "pos/ModeloLinhasVenda.h"
#include "shell/Conectar.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTreeView>
#include <functional>
#include <memory>
#include "orderdesk/EspacoNomes.h"

class QGridLayout;

namespace orderdesk {

class OrcamentoPedido : public JanelaBase, private TelaPedido {
    Q_OBJECT
public:
    struct Ganchos {
        // "&Adiciona cliente", "&Salva pedido", "Abre pesqsuisa".
        std::function<void()> adicionaCliente, gravaPedido, pesquisaPedido;
        // The receipt of the stored order numbered <numeroPedido>, in
        // <copias> copies ([Impressao] Venda).
        std::function<void(const QString& numeroPedido, const QString& copias)> imprimeComprovante;
        // The stored orders changed: the program renews its lists (the
        // till's pending orders).
        std::function<void()> pedidosMudaram;
    };
    static Ganchos& ganchos();

    explicit OrcamentoPedido(Sessao& sessao);
    ~OrcamentoPedido() override;
    // Whether the desk's connection opened (a failure was told then).
    bool Conectado() const { return conexao_.Conectado(); }

    // The buttons' commands, each the rules' command of the button
    // (EscolheCliente: "&Adiciona cliente").
    void Adiciona();
    void AlteraItem();
    void RemoveItem();
    void EscolheCliente();
    void CancelaPedido();
    void SalvaPedido();
    void Imprime();
    void Sair();
    void NovoPedido();
    void AbrePesquisa();
    void OptPedido_Click(int Index);
    // Enter in a search box txtBusca(Index), and in the maker's box.
    void txtBusca_Enter(int Index);
    void CCtxtFornecedor_Enter();
    // A result item chosen (row from 0).
    void LBusca_Click(int linha);
    void LProd_Click();
    CicloPedido& Ciclo() { return *ciclo_; }
    // The customer <codCliente> put on the order (its title and the
    // "Registro cliente" box).
    void AdicionaCliente(const QString& codCliente);
    // A stored order shown again (refused while the list has unsaved
    // changes).
    bool AbrePedidoOrcamento(const QString& codPedido, const QString& numeroPedido);
    // The makers' choice list from the suppliers.
    void ListaFornecedores();
    // Enter in TxtCPFCNPJ and in TxtPedido.
    void TxtCPFCNPJ_Enter();
    void TxtPedido_Enter();
    // Mirrors the rules' state into the controls.
    void Atualiza();

    QLineEdit* TxtCodPedido;
    QLineEdit* TxtPedido;
    // The positions the rules (TelaPedido) name, for the arrays they keep.
    using OpcoesPedido = TelaPedido::OpcoesPedido;
    QRadioButton* OptPedido[3];
    enum Quadros : int { QuadroBusca, QuadroItem, QuadroLista, QuadroCliente };
    QGroupBox* Frame[4];
    QLineEdit* TxtCPFCNPJ;
    using Valores = TelaPedido::Valores;
    QLineEdit* TxtValor[3];
    using ValoresItem = TelaPedido::ValoresItem;
    QLineEdit* TxtValorItem[3];
    QTreeView* LProd;
    using Botoes = TelaPedido::Botoes;
    QVector<QPushButton*> Botao;
    // The item editor (EditorItem's fields).
    enum Itens : int { CodigoItem, DescricaoItem, Unitario, Quantidade, ComDesconto, TotalItem };
    QLineEdit* TxtItem[6];
    enum CaixasBusca : int { BuscaCodigo, BuscaDescricao, BuscaDepartamento };
    QLineEdit* txtBusca[3];
    QComboBox* CCtxtFornecedor;
    // By search kind: BuscaPedido::Modo.
    QRadioButton* OptBusca[4];
    QTableView* LBusca;
    BuscaPedido::ModeloBusca* ModeloLBusca;
    ModeloLinhasVenda* modeloLinhas_ = nullptr; // the rows of LProd

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    // Esc: "Sai&r pedido", as its close box.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void MontaJanela();
    // The builder's areas, in the order the window is made.
    void MontaPedido(QGridLayout* grade);
    void MontaQuadros();
    void MontaBusca(QGridLayout* grade);
    void MontaItem(QGridLayout* grade);
    void MontaLista(QGridLayout* grade);
    void MontaValores(QGridLayout* grade);
    void MontaBotoes(QGridLayout* grade);
    void Busca(BuscaPedido::Modo modo, const QString& texto);
    void LeEditor();
    // A command of the rules with the editor's text read first, then the
    // state it left on screen.
    void Comando(void (CicloPedido::*acao)());
    void PintaCampo(QLineEdit* caixa, bool destaque);
    // The key filter of the value boxes: digits, Backspace and the comma;
    // Enter moves on. True when the key is taken.
    bool TeclaValor(QKeyEvent* tecla);
    void MostraLinhas();

    // TelaPedido
    void Foca(Foco foco) override;
    void AvisoExcluido(const QString& texto) override;
    void AguardeBaixa(const QString& texto) override;
    void AbrePesquisaCliente() override;
    void GravaPedido() override;
    void PedidosMudaram() override;
    void AbrePesquisaPedido() override;
    void ImprimePedido() override;
    void Fecha() override;

    ConexaoJanela conexao_;
    std::unique_ptr<EstoquePedidoBanco> estoque_;
    // The desk's own order: the till's sale is never this one.
    VendaAtual pedido_;
    std::unique_ptr<CicloPedido> ciclo_;
    std::unique_ptr<BalcaoPedido> balcao_;
    bool preenchendo_ = false; // the window writes its own boxes
    bool conferindo_ = false;  // a value check's message is up
};

} // namespace orderdesk
