#pragma once
// The quick search panel in the top-left corner of the main window: four
// boxes (order number, customer name, phone or mobile, CPF/CNPJ); Enter in a
// box searches by that box's key. One hit opens the order at once, several
// widen the panel to show them in a grid, none says "Nenhum item encontrado".
//
// An order is opened through the commands of the windows that show it, with
// its keys in CodOsAtual and CodOsAutAtual: "MostraOsSaida" (the exit
// window, which also receives the keys with the command) or, when OSAbreCompleta is on, "MostraOsCompletaImagem" (the
// complete card, on its page "Imagem aparelho"). "Clique mais" runs
// "AbrePesquisaOsSaida" (the full search, whose picks then go to the exit
// window).
//
// A search that finds several orders shows them in a new grid model, read
// on the panel's own connection; one that finds none or one leaves the grid
// as it was.

#include <array>
#include "nucleo/Sessao.h"
#include "busca/BuscaRapidaDados.h"
#include "shell/Conectar.h"
#include "shell/Funcoes.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QWidget>
#include <memory>
#include "busca/EspacoNomes.h"

namespace busca {

class BuscaRapida : public QWidget, public RecebeRodaMouse {
    Q_OBJECT
public:
    static constexpr int LarguraFechada = 1880; // twips
    static constexpr int LarguraAberta = 9210;
    static constexpr int Altura = 3375;

    explicit BuscaRapida(Sessao& sessao);
    // Shows the panel (loading it when needed) and gives it the focus.
    static BuscaRapida* Exibe(Sessao& sessao);

    // Enter in box <indice>: the search of that box's key.
    void Pesquisa(int indice);
    // Botao(Fecha) "<": closes the grid.
    void FechaGrade();
    // Botao(CliqueMais): the full search of service orders, for a user with
    // that right.
    void AbrePesquisaCompleta();
    // A double click or a key on the grid: opens the order of the row.
    void AbreLinha(int linha);
    void LimpaCampos();
    void fMouseWheel(int& distancia) override;

    // The panel's width in twips: LarguraFechada or LarguraAberta.
    int Largura() const { return largura_; }

    QLabel* Label1[4];
    enum Caixas : int { Ordem, Nome, Telefone, CpfCnpj };
    QLineEdit* Text1[4];
    // "<" closes the grid; "Clique mais" opens the full search.
    enum Botoes : int { Fecha, CliqueMais };
    QPushButton* Botao[2];
    QTableView* Grade;
    ModeloBusca* Modelo;
    // The grid's row last clicked or opened (from 1; 0: none yet), and the
    // columns the search shows.
    int LinhaGrade = 0;
    std::array<int, 4> ColunaGrade{};

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    bool event(QEvent* evento) override;

private:
    void Form_Load();
    void DefineLargura(int twips);
    // Shows the <total> hits of a search in <modelo>, read on conexao_.
    void MostraResultado(qint64 total, std::unique_ptr<ModeloBusca> modelo);
    void AbreOrdem(const QVariant& codOs, const QVariant& codOsAut, bool limpaCampos);

    int largura_ = LarguraFechada;
    // The panel's connection: its searches and the grid's pages.
    std::unique_ptr<ConexaoJanela> conexao_;

protected:
    Sessao& sessao_;
};

// Registers the panel's commands: MostraBuscaRapida, FocaBuscaRapida and
// FechaBuscaRapida.
void RegistraComandosBuscaRapida(Sessao& sessao);

} // namespace busca
