#pragma once
// GrupoProduto: the register of product groups and subgroups ("Cadastro de
// grupo e subgrupo do produto"), opened from the product window on its
// "Grupo" or "SubGrupo" page, one of the small registers (CadastroSimples,
// on the register window skeleton) with a page per table: page 0 the groups, page 1 the
// subgroups of the group shown in "Cód:". Each page has a grid and a name
// box; the buttons (CadastroSimples::Botoes) work on the page shown.
//
// What is typed stays pending across a change of page, and "&Salvar" writes
// both pages in one transaction (the register's refusals first:
// GrupoProdutoDados::ConfereGravacao). The four flags show what a save
// writes: a new group or subgroup ("&Incluir" on its page), a typed group or
// subgroup name (a new row's name, or the new name of the row chosen in the
// grid). A subgroup belongs to the group shown in "Cód:" (chosen in the
// group grid). It opens with empty boxes; a name typed before a row is
// chosen renames the grid's current row. Deleting a group deletes its
// subgroups (after a question); a subgroup is deleted at once; deletes are
// physical. Saving and deleting need the right ProdutoAl. No notices.
// Closing asks about typed names ("Sim" saves and keeps the window open) and
// reloads an open product window's group list.

#include "products/CadastroSimples.h"
#include "products/GrupoProdutoDados.h"

#include <QVector>
#include "products/EspacoNomes.h"

class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTabWidget;
class QTableView;

namespace products {

class GrupoProduto : public CadastroSimples {
    Q_OBJECT
public:
    explicit GrupoProduto(Sessao& sessao);

    // The skeleton's commands, each followed by the new-and-changed flags.
    void Incluir() override;
    void Salvar() override;
    void Cancelar() override;
    void Excluir() override;
    void Sair() override;
    // Choosing a row of a grid (a click or a move of its current row).
    void GradeGrupo_Click(int linha);
    void GradeSubGrupo_Click(int linha);

    QTabWidget* TabGrupo = nullptr;
    enum Etiquetas : int { CodGrupo, NomeGrupo, NomeSubGrupo, CodSubGrupo };
    QVector<QLabel*> Etiqueta;
    QLineEdit* TxtCod = nullptr;
    QLineEdit* TxtGrupo = nullptr;
    QLineEdit* TxtCodSub = nullptr;
    QLineEdit* TxtSubGrupo = nullptr;
    QTableView* GradeGrupo = nullptr;
    QTableView* GradeSubGrupo = nullptr;

    // What the next save writes (1: yes), as the register's state shows it.
    short NovoGrupo = 0;
    short GrupoAlterado = 0;
    short NovoSubGrupo = 0;
    short SubGrupoAlterado = 0;

protected:
    bool ConfereAntesDeGravar() override;
    bool ConfirmaExclusao(const Registro& alvo) override;
    void ApagaRegistro(const Registro& alvo, bool logica) override;
    void AposMostrarPagina(int pagina, const Registro* registro) override;
    void AntesDeExcluir() override;
    void AoFechar() override;

private:
    static constexpr int PaginaGrupo = 0;
    static constexpr int PaginaSubGrupo = 1;

    void MostraGrupos();
    void MostraSubGrupos();
    // The grid's current row becomes the page's shown row when none is
    // shown yet (a name typed, or a delete, before a row was chosen).
    void EscolheLinhaDaGrade(int pagina);
    void AtualizaIndicadores();

    QStandardItemModel* modeloGrupos_ = nullptr;
    QStandardItemModel* modeloSubGrupos_ = nullptr;
    QList<LinhaGrupo> grupos_;
    QList<LinhaSubGrupo> subGrupos_;
    bool recarregandoGrupos_ = false;
    bool recarregandoSubGrupos_ = false;
};

} // namespace products
