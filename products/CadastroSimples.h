#pragma once
// CadastroSimples: the small registers opened from the product window
// (groups and subgroups, tax classes) on the register window skeleton
// (JanelaCadastro), with the three buttons of Botoes.
//
// What they share: the caption without a count, the right ProdutoAl with
// no re-identification, no tooltips, "Não tem registro para excluir" when
// the page shows no row, their own title on a failed delete ("Exclusão de
// registros"), the first showing at a quarter of the main window, and the
// close question whose "Sim" saves and keeps the window open; whatever the
// answer, the product window's lists are reloaded (AoFechar).

#include "nucleo/Sessao.h"
#include "janelas/JanelaCadastro.h"

#include <QList>
#include "products/EspacoNomes.h"

class QLineEdit;
class QStandardItemModel;
class QTableView;

namespace products {

class CadastroSimples : public JanelaCadastro {
    Q_OBJECT
public:
    // The buttons Botao (the skeleton's array): "&Incluir" starts a new row
    // and "&Salvar" saves it; "&Excluir" deletes the chosen row and
    // "&Cancelar" drops the entry.
    // "&Fechar" closes (Sair).
    enum Botoes : int { IncluiSalva, ExcluiCancela, Fechar };

    // "&Excluir" acts on the row the register chooses (AntesDeExcluir);
    // "Não tem registro para excluir" when the page shows none.
    void Excluir() override;

    // A box named <nome> (read-only: a code the database gives).
    static QLineEdit* NovaCaixa(QWidget* pai, const char* nome, bool leitura);
    // A read-only grid named <nome> over <modelo>, its columns <larguras> twips wide.
    static QTableView* NovaGrade(QWidget* pai, const char* nome, QStandardItemModel* modelo, const QList<int>& larguras);
    // The first showing of a small register: at a quarter of the main
    // window, fitted into its work area.
    static void PosicionaNoQuarto(QWidget* janela);

protected:
    // <abreVazio>: the boxes stay empty until a row is chosen; <avisos>: the
    // "Registro Salvo" / "Registro Excluído" notices.
    CadastroSimples(Sessao& sessao, const QString& titulo, const QString& tituloErroGravacao, DescricaoCadastro descricao,
                    bool abreVazio, bool avisos);

    // Before "&Excluir" acts on the page shown (the register may choose its row).
    virtual void AntesDeExcluir() {}
    // The window closes or stays after the close question: the product
    // window's lists follow.
    virtual void AoFechar() {}

    void FalhaExclusao(const ErroBanco& erro) override;
    void PrimeiraExibicao() override;
    void closeEvent(QCloseEvent* evento) override;
};

} // namespace products
