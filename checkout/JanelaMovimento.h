#pragma once
// The movement browser (window "Movimento"): lists the sale lines (detailed
// mode, one row per unit sold) or the movement rows (the two simple modes)
// of a period, by a fixed view or by one field search, with the twelve
// totals under the list and, in the simple modes, the cash summary
// (FluxoCaixa) and, in "++Simples", the sale-items window
// (MovimentoSimples). "&Excluir" deletes exactly the rows listed, after the
// question; "&Imprime" prints the view's report (checkout/RelatorioMovimento).
// The rules and statements are in checkout/ConsultaMovimento.h.
//
// Opened by the command AbreMovimento (right Movimento):
//   RegistraComandosMovimento();  Acoes::Executa(Acoes::AbreMovimento);

#include "nucleo/Sessao.h"
#include "checkout/ConsultaMovimento.h"
#include "shell/Conectar.h"

#include <QWidget>
#include "checkout/EspacoNomes.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QHBoxLayout;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace checkout {

// The cash summary of the last simple listing: total, money in the till,
// discount, paid, change. Like the sale-items window it opens grown from its
// centre, on the form's colour (CorFundoForm).
class FluxoCaixa : public QWidget {
    Q_OBJECT
public:
    explicit FluxoCaixa(Sessao& sessao);
    void Mostra(const std::array<Centavos, 5>& valores);
    enum Valores : int { TotalVenda, DinheiroCaixa, Desconto, Pago, Troco };
    QVector<QLineEdit*> TxtValor;

protected:
    Sessao& sessao_;
};

class JanelaMovimento : public QWidget {
    Q_OBJECT
public:
    explicit JanelaMovimento(Sessao& sessao);

    // The buttons' commands: Mostrar lists by the view, Imprimir prints
    // (checkout/RelatorioMovimento), BuscaCodigo to BuscaFornecedor are the
    // field searches, AbreBusca and FechaBusca show and hide their panel,
    // Excel the workbook.
    void Mostrar();
    void Imprimir();
    void Excluir();
    void Sair();
    void BuscaCodigo();
    void BuscaCodPeca();
    void BuscaModulo();
    void BuscaDescricao();
    void BuscaTecnico();
    void BuscaVendedor();
    void BuscaCaixa();
    void BuscaCliente();
    void BuscaFornecedor();
    void FechaBusca();
    void AbreBusca();
    void Excel();
    void Option2_Click(int Index);

    enum Modos : int { Detalhada, Simples, MaisSimples };
    QVector<QRadioButton*> Option2;
    QDateEdit* DtDe = nullptr;
    QDateEdit* DtAte = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* CModulo = nullptr;
    QComboBox* CTec = nullptr;
    enum Buscas : int { Codigo, CodPeca, Descricao, Cliente, Fornecedor };
    QVector<QLineEdit*> TxtBusca;
    QFrame* Frame3 = nullptr;
    struct Botoes {
        enum : int {
            Mostrar, Imprimir, Excluir, Sair, BuscaCodigo, BuscaCodPeca, BuscaModulo, BuscaDescricao, BuscaTecnico,
            BuscaVendedor, BuscaCaixa, BuscaCliente, BuscaFornecedor, FechaBusca, AbreBusca, Excel
        };
    };
    QVector<QPushButton*> Botao;
    QTableView* LMov = nullptr;
    ModeloMovimento* Modelo = nullptr;
    // The totals under the list; Label3 holds their captions, in the same order.
    enum Totais : int {
        QtItens, ValorCusto, ValorVenda, ValDesconto, ValVendido, LucroProduto, MaoObra, ValTecnico, LucroMaoObra,
        ValVendedor, LucroTotal, DescontoTotal
    };
    QVector<QLabel*> Label3;
    QVector<QLabel*> EtValor;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    ModoMovimento Modo() const;
    // Lists by <f> and totals the rows; false when it failed (a message).
    bool ListaPor(const FiltroMovimento& f);
    // <f> in the period of DtDe and DtAte, listed.
    void ListaNoPeriodo(FiltroMovimento f);
    // A field search: <busca> for <texto> in the mode chosen, when it has
    // something to look for.
    void Procura(BuscaMovimento busca, const QString& texto);
    void ExcluiLista();
    // The report of the view, after the printer dialog when the settings
    // file asks for it.
    void Imprime();
    // The list as a workbook, opened with the desktop's spreadsheet program.
    void ExportaExcel();
    void CarregaFuncionarios();
    // The window by areas, in the order the controls are made.
    QHBoxLayout* MontaTopo();
    QFrame* MontaBusca();
    QTableView* MontaLista();
    QGroupBox* MontaTotais();
    void LigaComandos();
    QPushButton* CriaBotao(int i, const QString& legenda, const QString& dica, QWidget* pai);
    // The sale-items window with a copy of the list ("++Simples").
    void MostraItens();

    ConexaoJanela conexao_;
    std::optional<FiltroMovimento> listado_;

protected:
    Sessao& sessao_;
};

void RegistraComandosMovimento(Sessao& sessao);

} // namespace checkout
