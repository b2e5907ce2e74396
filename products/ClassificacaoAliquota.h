#pragma once
// ClassificacaoAliquota: the register of tax classes ("Classificação
// alíquota"), opened from the product window. A grid of the classes, the
// boxes of the chosen one (code, description, ICMS rate) and three buttons:
//
//   button 0  "&Incluir" starts a new class / "&Salvar" saves
//   button 1  "&Excluir" deletes the chosen class / "&Cancelar" drops the entry
//   button 2  "&Fechar"
//
// Typing in the description or the rate marks the class changed; the save
// writes the description and the rate's digits into a new row or the chosen
// one; saving and deleting need the right ProdutoAl. Closing reloads an open product window's tax-class and group lists.
// The rules and statements are AliquotaDados'.

#include "products/AliquotaDados.h"
#include "products/CadastroSimples.h"
#include "shell/Conectar.h"

#include <QVector>
#include <memory>

class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;

class ClassificacaoAliquota : public CadastroSimples {
    Q_OBJECT
public:
    ClassificacaoAliquota();

    void Botao_Click(int Index) override;
    // Choosing a row of the grid.
    void GradeAliquota_Click(int linha);

    QVector<QLabel*> Etiqueta;
    QLineEdit* TxtCod = nullptr;
    QLineEdit* TxtDescricao = nullptr;
    QLineEdit* TxtICMS = nullptr;
    QTableView* GradeAliquota = nullptr;

    short NovaAliquota = 0;
    short AliquotaAlterada = 0;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void LimpaCampos();
    void MostraAliquotas();
    void GravaAliquota();
    void ExcluiAliquota();
    void Ocioso();

    ConexaoJanela conexao_;
    std::unique_ptr<AliquotaDados> dados_;
    QStandardItemModel* modelo_ = nullptr;
    QList<LinhaAliquota> linhas_;
};
