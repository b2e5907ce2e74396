#pragma once
// GrupoProduto: the register of product groups and subgroups ("Cadastro de
// grupo e subgrupo do produto"), opened from the product window on its
// "Grupo" or "SubGrupo" page. Each page has a grid and a name box; the
// buttons work on the page shown:
//
//   button 0  "&Incluir" starts a new row / "&Salvar" saves
//   button 1  "&Excluir" deletes the chosen row / "&Cancelar" drops the entry
//   button 2  "&Fechar"
//
// Four flags say what "&Salvar" writes: a new group or subgroup ("&Incluir"
// on its page), a typed group or subgroup name (a new row's name, or the new
// name of the row chosen in the grid). The flags survive a change of page. A
// subgroup belongs to the group shown in "Cód:" (chosen in the group grid).
// Deleting a group deletes its subgroups (after a question); a subgroup is
// deleted at once. Saving and deleting need the right ProdutoAl. Closing reloads an open product window's group list.
// The rules and statements are GrupoProdutoDados'.

#include "products/CadastroSimples.h"
#include "products/GrupoProdutoDados.h"
#include "shell/Conectar.h"

#include <QVector>
#include <memory>

class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTabWidget;
class QTableView;

class GrupoProduto : public CadastroSimples {
    Q_OBJECT
public:
    GrupoProduto();

    void Botao_Click(int Index) override;
    // Choosing a row of a grid (a click or a move of its current row).
    void GradeGrupo_Click(int linha);
    void GradeSubGrupo_Click(int linha);

    QTabWidget* TabGrupo = nullptr;
    QVector<QLabel*> Etiqueta;
    QLineEdit* TxtCod = nullptr;
    QLineEdit* TxtGrupo = nullptr;
    QLineEdit* TxtCodSub = nullptr;
    QLineEdit* TxtSubGrupo = nullptr;
    QTableView* GradeGrupo = nullptr;
    QTableView* GradeSubGrupo = nullptr;

    short NovoGrupo = 0;
    short GrupoAlterado = 0;
    short NovoSubGrupo = 0;
    short SubGrupoAlterado = 0;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void LimpaCampos();
    void MostraGrupos();
    void MostraSubGrupos();
    void GravaGrupo();
    void ExcluiGrupo();
    void Marca(bool grupo);
    void Ocioso();
    bool PaginaSubGrupo() const;

    ConexaoJanela conexao_;
    std::unique_ptr<GrupoProdutoDados> dados_;
    QStandardItemModel* modeloGrupos_ = nullptr;
    QStandardItemModel* modeloSubGrupos_ = nullptr;
    QList<LinhaGrupo> grupos_;
    QList<LinhaSubGrupo> subGrupos_;
};
