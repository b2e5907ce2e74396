#pragma once
// ContaReceber ("Contas a receber"): the shop's money owed and owing and the
// customers' cheques it holds. Two modes (receivables, payables); the grid
// lists rows of ContasReceber, ContasPagar or CadastroCheque by the search
// kind (ListasConta); picking a row shows its detail (Ltd) and fills the
// settle and date panels; the commands settle it, move its due date, delete
// it, print its receipt, or record a new account split into instalments.
//
// The pick is the table row of the grid row clicked (not a grid position):
// a new search, a mode switch or a deletion forgets it, together with the
// detail and the panels, and every command that needs one refuses without
// it. No right is tested inside (the menu entry tests ContaLe); settling,
// saving and deleting ask for re-identification (context "ContaReceber")
// when the user must identify again. The rules and statements live in
// ListasConta and MovimentoConta.

#include "nucleo/Sessao.h"
#include "accounts/MovimentoConta.h"
#include "janelas/JanelaBase.h"
#include "shell/Conectar.h"

#include <QVector>
#include <optional>
#include "accounts/EspacoNomes.h"

class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace accounts {

class ContaReceber : public JanelaBase {
    Q_OBJECT
public:
    explicit ContaReceber(Sessao& sessao);
    ~ContaReceber() override;

    // The buttons' commands. EfetuarPagamento and AlterarData open the
    // settle panel (the second with the date change); Confirma settles or
    // moves the due date; Cancelar closes the panel; Modo switches between
    // receivables and payables; Incluir opens the new-account frame, Salvar
    // records it, Fechar closes it.
    void EfetuarPagamento();
    void Imprimir();
    void Sair();
    void Busca();
    void Excluir();
    void AlterarData();
    void Confirma();
    void Cancelar();
    void Modo();
    void Incluir();
    void Salvar();
    void Fechar();
    // The search of the kind in Combo1 (the search button and choosing a kind).
    void BuscaContas();
    // A click or a move to grid row <linha>: the pick, the detail, the panels.
    void EscolheLinha(int linha);
    // The deletion after "Sim". Settling, moving a due date, deleting and
    // adding an account need ContaAl ("Acesso Negado" otherwise).
    void ExcluiConta();

    short ModoReceber = 1;
    // The kind of the last list filled (0 before the first).
    int TipoListaConta = 0;
    const std::optional<ContaEscolhida>& Escolhida() const { return escolhida_; }
    ModeloContas* Modelo() const { return modelo_; }

    QTableView* Grade = nullptr;
    QListWidget* Ltd = nullptr;
    QComboBox* Combo1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QDateEdit* Dt = nullptr;
    // Modo: the switch between receivables and payables.
    struct Botoes {
        enum : int {
            EfetuarPagamento, Imprimir, Sair, Busca, Excluir, AlterarData, Confirma, Cancelar, Modo, Incluir, Salvar,
            Fechar
        };
    };
    QVector<QPushButton*> Botao;
    // Pagamento: the settle panel; TrocaData (the date change) sits in its
    // foot; CadastroConta: the new account.
    enum Quadros : int { Pagamento, TrocaData, CadastroConta };
    QGroupBox* Frame[3] = {};
    // The settle and date panels' boxes.
    enum CaixasPagamento : int { CodVend, CliTit, Parcela, Valor, Vencimento, ValorPago, Observacao, DataAtual };
    QLineEdit* Text2[8] = {}; // Observacao is a several-line box: Obs
    QPlainTextEdit* Obs = nullptr; // Text2(Observacao)
    QComboBox* Combo2 = nullptr;
    QDateEdit* DtR = nullptr;
    QDateEdit* DtA = nullptr;
    QDateEdit* DtCompra = nullptr;
    // The new account's boxes.
    enum CaixasConta : int { CodCliFor, Referente, Documento, Dias, ValorTotal, Parcelas, Entrada };
    QLineEdit* Txt[7] = {};
    QComboBox* CBCliFor = nullptr;
    QComboBox* CbConta = nullptr;

private:
    void MontaJanela();
    // The window by areas, in the order the controls are made.
    void MontaBotoes();
    void MontaBusca();
    void MontaPagamento();
    void MontaCadastroConta();
    void MontaDisposicao();
    void LimpaCampos();
    void CarregaFornecedores();
    // "&Fechar": the new-account frame's inputs as a new load leaves them.
    void LimpaCadastroConta();
    // A receivable's customer code typed: its name into the name combo.
    void MostraNomeDoCodigo();
    void PreparaGrade();
    void EsqueceEscolha();
    void MostraRecibo();
    void EfetuaPagamento();
    void IncluiConta();
    // Reads the money box Txt(<caixa>) of the new-account frame: none when
    // empty; false when it holds no amount (refused naming <campo>, the
    // focus in the box).
    bool LeValorConta(int caixa, const QString& campo, std::optional<Centavos>& valor);
    void Imprime();
    bool ExigeEscolha(const QString& texto, const QString& titulo, int icone);
    void TrocaModo();

    ConexaoJanela conexao_;
    ModeloContas* modelo_ = nullptr;
    std::optional<ContaEscolhida> escolhida_;
};

} // namespace accounts
