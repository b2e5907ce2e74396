#pragma once
// OrdemVisita ("Agendamento de visita"): one technician's visit at a
// customer's home at a time: customer, address and phones, the request, the
// day and hour, the technician, the progress, the day it was attended, the
// values and the material used (the grid Grade with its cell editor Text10).
//
// The window reads its controls and shows results; numbering, the save of
// the visit with its material in one transaction, the exact material key and
// the deletions are VisitaTecnico's, the money TotaisVisita's.
//
// Public entry points: each button's slot does what a click does (the
// re-identification resumes the save with ExcluirSalvar, the save's button); AbreVisita opens a visit by
// its number and customer name (the board and the order search);
// RecebeProduto takes the product picker's choice into the current material
// row and moves on (PulaCell).
//
// "&Atendida" answered Yes offers, to a user with the sales right, to book
// the visit as a sale (CaixaVisita) with the next save, in its transaction.
//
// Showing a visit never enters edit mode; a save that is refused (no
// customer name, no right, a bad value, another workstation's change) keeps
// the typed data and the "&Salvar"/"&Cancelar" captions.

#include "nucleo/Sessao.h"
#include "janelas/JanelaBase.h"
#include "orders/VisitaTecnico.h"
#include "shell/Acoes.h"
#include "shell/Conectar.h"
#include "visits/TotaisVisita.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimeEdit>
#include "visits/EspacoNomes.h"

namespace janelas { class ModeloPaginado; }

namespace visits {

class OrdemVisita : public JanelaBase {
    Q_OBJECT
public:
    explicit OrdemVisita(Sessao& sessao);
    ~OrdemVisita() override;

    // The buttons. ExcluirSalvar and SairCancelar do what their caption says
    // at the moment ("&Excluir"/"&Salvar", "Sai&r"/"&Cancelar").
    void IncluirVisita();
    void MarcaAtendida();
    void ExcluirSalvar();
    void Imprimir();
    void SairCancelar();
    // Opens the visits with exactly this number and customer name (deleted
    // ones too) and shows the first; nothing changes when none matches.
    bool AbreVisita(qint64 numero, const QString& nomeCliente);
    // The customer register's "O.S &Visita": a new visit with its customer.
    void NovaVisitaCliente(const Entregas::ClienteParaVisita& cliente);
    // The product picker's choice, into row LinhaMaterial; then PulaCell.
    void RecebeProduto(const ProdutoEscolhido& produto);
    // Moves to the next cell (after "Total", to the next row's description,
    // adding a row at the end) and places the editor there.
    void PulaCell();
    // A click on a cell of the material grid: the row becomes LinhaMaterial
    // and the editor is placed over the cell.
    void Grade_Click(int linha, int coluna);

    // The visit shown (none while a new one is entered or the set is empty).
    const std::optional<VisitaTecnico::Visita>& Visita() const { return visita_; }
    int VisitaNova() const { return visitaNova_; }
    int VisitaAlterada() const { return visitaAlterada_; }
    // LinhaMaterial: the grid row (from 0) the last grid event recorded.
    int LinhaMaterialAtual() const { return linhaMaterial_; }
    // The grid's data rows as material lines.
    QList<VisitaTecnico::LinhaMaterial> Material() const;

    enum Quadros : int { EnderecoTelefones, Solicitacao, QuadroMaterial, QuadroCliente, QuadroValores, Andamento };
    QGroupBox* Frame[6];
    enum Opcoes : int { Aguarda, ACaminho, Orcamento, Executado };
    QRadioButton* Option1[4];
    QDateEdit* DTData;
    QTimeEdit* DTHora;
    QComboBox *Combo1, *Combo2;
    // CodigoCliente and NumeroOs show the visit's; SemRotulo is hidden.
    enum Rotulos : int {
        CodigoCliente, NumeroOs, SemRotulo, AgendadoPara, HoraRotulo, MaoObraRotulo, ValorPecasRotulo,
        ValorPagarRotulo, OsRotulo, NomeCodigo, AtendidaDia, TecnicoRotulo
    };
    QLabel* Label1[12];
    enum Caixas : int { MaoObra, ValorPecas, ValorPagar };
    QLineEdit* Text2[3];
    QLineEdit* Text9;
    QPlainTextEdit *Text1_0, *Text1_2;
    QLineEdit* Text1_1;
    QTableWidget* Grade;
    QLineEdit* Text6;
    QLineEdit* Text10;
    struct Botoes {
        enum Indice : int {
            IncluirVisita, MarcaAtendida,
            Excluir, // "&Salvar" while editing
            Imprimir,
            Sair // "&Cancelar" while editing
        };
    };
    QVector<QPushButton*> Botao;

private:
    // The window's controls, in parts.
    void MontaControles();
    void MontaQuadros();
    void MontaAgenda();
    void MontaCliente();
    void MontaValores();
    void MontaTextos();
    void MontaMaterial();
    void MontaBotoes();
    void DispoeControles();
    void TrataTeclas();
    void LigaEdicao();
    void EstadoInicial();
    // "Cadastro de Ordem de Visita   N   registros", N the visits of the set.
    void LegendaRegistros();
    void EstadoVazio();
    void MostraVisita();
    void LimpaCampos();
    void LayoutGrade();
    void BloqueiaCampos();
    void LiberaCampos();
    void CarregaClientes();
    // The customer list narrowed to the names that begin with what is typed.
    void FiltraClientes();
    void CarregaTecnicos();
    // Buttons Excluir and Sair have two modes: "&Excluir" / "Sai&r" while a visit is
    // only shown, "&Salvar" / "&Cancelar" while one is new or changed.
    // HabilitaAlteracao and RestauraLegendas set the mode with the captions.
    enum class ModoBotoes { Mostra, Edita };
    void HabilitaAlteracao();
    void RestauraLegendas();
    void Incluir();
    void Atendida();
    void GravaVisita();
    void ExcluiVisita();
    void Imprime();
    void Cancela();
    void CalculaTotais();
    // "Valor peças", the cost and "Valor à pagar" of the grid as it stands,
    // after each edited cell and labour; the cells themselves unchanged.
    void AtualizaTotais();
    // The totals into their boxes, in the money format.
    void MostraTotais(const TotaisVisita::Totais& t);
    // A customer picked from the list: its code, and its address and phones
    // into an address box that is empty or holds the previous pick's.
    void EscolheCliente(int indice);
    // A customer taken by code and name (one found by the typed name, or the
    // picker's choice): the code, the stored name, and the address and
    // phones as EscolheCliente puts them.
    void TomaCliente(const QString& codigo, const QString& nome);
    // The save of a visit whose name was typed, not picked: one customer of
    // that name is taken; several open the customer picker (no save); none
    // asks whether to save without the register's customer. True: the save
    // goes on.
    bool ConfereClienteDigitado();
    void CarregaMaterialVisita();
    bool LeCampos(VisitaTecnico::CamposVisita& campos);
    void RecarregaConjunto(qint64 rowid);

    // The material grid.
    QString Celula(int linha, int coluna) const;
    void PoeCelula(int linha, int coluna, const QString& texto);
    VisitaTecnico::LinhaMaterial LinhaGrade(int linha) const;
    void PoeLinhaGrade(int linha, const VisitaTecnico::LinhaMaterial& l);
    void PosicionaEditor(bool seleciona = true);
    void Grade_LeaveCell(int linha, int coluna);
    bool Grade_KeyPress(QKeyEvent* tecla);
    bool Text10_KeyPress(QKeyEvent* tecla);
    bool RegraDigitacao(QChar c);
    void AbrePesquisaProduto();
    void Avanca(bool calculaAoAcrescentar);

    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void closeEvent(QCloseEvent* e) override;

    ConexaoJanela conexao_;
    ModeloPaginado* clientes_ = nullptr;
    QList<qint64> conjunto_; // the visit set: rowids, its current row atual_
    int atual_ = -1;
    std::optional<VisitaTecnico::Visita> visita_;
    int visitaNova_ = 0;     // VisitaNova
    int visitaAlterada_ = 0; // VisitaAlterada
    ModoBotoes modoBotoes_ = ModoBotoes::Mostra;
    int linhaMaterial_ = 1;  // LinhaMaterial
    bool mostrando_ = false; // the window fills its own controls
    bool registraCaixa_ = false; // the next save also books the visit as a sale
    QString legenda_;            // "Cadastro de Ordem de Visita   N   registros"
    QString endTelEscolhido_;    // the address box as the last customer pick filled it
};

} // namespace visits
