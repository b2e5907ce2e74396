#pragma once
// OrdemServicoTecnico ("Ordem serviço do técnico"): the bench window of one
// service order. The technician records the defect found, the services, the
// parts applied, the repair status, the technician and the notes, and saves.
// The window only reads its controls and shows results: the totals are
// TotaisOs', the statements and the one-transaction save BancadaDados', the
// edit guard and the release GuardaBancada's.
//
// Public entry points: each button's slot does what a click does (the
// re-identification resumes the save with Salvar); AdicionaPecaLista takes the
// product picker's choice; MostraOrdem opens an order by its number and
// internal key (the order search and the parts list of the exit window).
//
// Showing an order sets the status options without running the edit guard
// and without marking the window changed; a soft-deleted order is shown
// read-only; an edit the guard refuses does not happen.

#include "nucleo/Sessao.h"
#include "janelas/JanelaBase.h"
#include "orders/BancadaDados.h"
#include "orders/GuardaBancada.h"
#include "shell/Acoes.h"
#include "shell/Conectar.h"

#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QWidget>
#include "orders/EspacoNomes.h"

namespace orders {

class OrdemServicoTecnico : public JanelaBase {
    Q_OBJECT
public:
    explicit OrdemServicoTecnico(Sessao& sessao);
    ~OrdemServicoTecnico() override;

    // The buttons, one slot each (Sair cancels a change under way).
    void Salvar();
    void Autorizado();
    void Sair();
    void Estoque();
    void Manual();
    void AdicionaServico();
    void RemoveItem();
    void AdicionaItem();
    void FechaItem();
    void RemoveServico();
    void AlteraServico();
    void FechaServico();
    // The product picker's choice: a new line, or one more of the line with
    // exactly that code. Without a product (nullptr) the typed part of the
    // entry frame is added as a new line.
    void AdicionaPecaLista(const ProdutoEscolhido* produto = nullptr);
    // Brings the order <codOs>/<codOsAut> onto the window; nothing changes
    // when there is no such order.
    bool MostraOrdem(qint64 codOs, qint64 codOsAut);
    // The order shown, read again (a restore under the window).
    void RecarregaDados() override;

    // Whether the window holds unsaved changes (RegistroAlterado).
    bool Alterado() const { return alterado_; }
    const QList<LinhaPecaOs>& Pecas() const { return pecas_; }
    const std::optional<OrdemBancada>& Ordem() const { return ordem_; }
    // The edit guard: true when the change may happen (and the window is
    // then changing); a refusal says why and offers the release.
    bool VerificaBloqueioOrdem();

    QGroupBox *Frame1, *Frame2, *Frame3, *Frame4, *Frame5, *Frame6, *Frame7, *Frame8;
    // The order's customer and device; Aprovacao is the customer's answer
    // to the quote (or the guarantee).
    enum Rotulos : int {
        NomeCliente, TelefoneCliente, DescricaoProduto, MarcaProduto, ModeloProduto, DataEntrada, Aprovacao
    };
    QLabel* Label2[7];
    QComboBox *Combo1, *Combo2;
    enum Caixas : int { Sintoma, ServicoExecutado, Local, Observacao, ServicoReal, DefeitoConstatado };
    QPlainTextEdit* Text1[6];
    // The repair status, in the order of SituacaoConserto.
    enum Opcoes : int { Consertado, Orcamento, AguardaPeca, Devolver };
    QRadioButton* Option1[4];
    QLineEdit* Text3;
    enum Valores : int { MaoObra, ValorPecas, ValorPagar };
    QLineEdit* Text2[3];
    QLineEdit *Text9, *Text11, *Text8;
    // The part entry frame (Peca to ValorPeca) and the service entry frame.
    enum CaixasItem : int { Peca, Quantidade, DescontoPeca, ValorPeca, Servico, DescontoServico, ValorServico };
    QLineEdit* Text7[7];
    QTreeWidget *LPeca, *LExec, *LServ, *Ldef;
    QCheckBox* ChekBloq;
    // Sair reads "&Cancelar" while a change is under way. AdicionaItem to
    // FechaItem are the part entry frame's, RemoveServico to FechaServico
    // the service entry frame's.
    struct Botoes {
        enum Indice : int {
            Salvar, Autorizado, Sair, Estoque, Manual, AdicionaServico, RemoveItem, AdicionaItem, FechaItem,
            RemoveServico, AlteraServico, FechaServico
        };
    };
    QVector<QPushButton*> Botao;

private:
    // A button's action, with the release gathered first and a database
    // failure shown.
    void Comando(const std::function<void()>& acao);
    void MontaControles();
    // The builder's areas, in the order the window is made.
    void MontaCabecalho();
    void MontaTextos();
    void MontaSituacao();
    void MontaValores();
    void MontaListas();
    void MontaEntradas();
    void MontaBotoes();
    void MontaQuadrosItens();
    void MontaGrade();
    void CarregaCatalogos(); // technicians, defects, services (AtivaSer)
    void CarregaTecnicos();
    void CarregaDefeitos();
    void CarregaServicos();
    void MostraOs();
    void PreencheListas(); // services, defects, then CarregaPecasOs
    void CarregaPecasOs();  // the stored part lines, then the totals
    bool CalculaTotais();
    bool GravaServicoTecnico();
    void RemovePeca();
    void AplicaEntradaPeca();
    void Option1_Click(int indice);
    // Adds the catalogue line (false: the edit guard refused).
    bool AdicionaServicoLista(int linhaCatalogo);
    // The service code typed in Text8: exactly that catalogue code is added
    // and the box emptied (true); a code of no service is told and stays
    // in the box (false). An empty box adds nothing (true).
    bool AdicionaServicoDigitado();
    void AdicionaDefeito();
    void LPeca_DblClick();
    void LExec_DblClick();
    void Text2_LostFocus(int indice);
    void Text7_LostFocus(int indice);
    void PedeLiberacao();
    void MostraErro(const ErroBanco& e, const QString& titulo);
    SituacaoConserto Situacao() const;
    // The exit button's mode: closes, or cancels the change the guard let
    // through; EstadoVisualizando and EstadoAlterando set it with the caption.
    enum class ModoSaida { Fecha, Cancela };
    void EstadoVisualizando();
    void EstadoAlterando();
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    bool PodeEditar(QWidget* caixa) override; // the order's lock
    void closeEvent(QCloseEvent* e) override;

    ConexaoJanela conexao_;
    std::optional<OrdemBancada> ordem_;
    QList<LinhaPecaOs> pecas_;
    QList<LinhaServicoOs> servicos_;
    QList<LinhaServicoOs> servicosGravados_; // the order's lines as stored when shown
    QList<LinhaDefeitoOs> defeitos_;
    QList<ItemCatalogo> catalogoServicos_;
    LiberacaoOs liberacao_{sessao_, this};
    bool alterado_ = false;       // RegistroAlterado
    ModoSaida modoSaida_ = ModoSaida::Fecha;
    bool pecaDigitada_ = false;   // PecaDigitada
    bool mostrando_ = false;      // filling the controls from the order
    bool autorizado_ = false;     // "Orça/Autori&zado" pressed since the show
    bool consertadoAoMostrar_ = false;
    bool osFinalizada_ = false;
    SituacaoConserto situacaoAceita_ = SituacaoConserto::Nenhuma; // the status the guard last let through
    int linhaPeca_ = -1;          // the parts line the entry frame edits
    int linhaServico_ = -1;       // the services line the entry frame edits
};

} // namespace orders
