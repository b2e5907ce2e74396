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
#include "shell/Conectar.h"

#include <QVector>
#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

class ClassificacaoAliquota : public QWidget {
    Q_OBJECT
public:
    ClassificacaoAliquota();

    void Botao_Click(int Index);
    // Choosing a row of the grid.
    void GradeAliquota_Click(int linha);

    QVector<QLabel*> Etiqueta;
    QLineEdit* TxtCod = nullptr;
    QLineEdit* TxtDescricao = nullptr;
    QLineEdit* TxtICMS = nullptr;
    QTableView* GradeAliquota = nullptr;
    QVector<QPushButton*> Botao;

    short NovaAliquota = 0;
    short AliquotaAlterada = 0;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void LimpaCampos();
    void MostraAliquotas();
    void GravaAliquota();
    void ExcluiAliquota();
    void Ocioso();
    int LinhaAtual() const;

    ConexaoJanela conexao_;
    std::unique_ptr<AliquotaDados> dados_;
    QStandardItemModel* modelo_ = nullptr;
    QList<LinhaAliquota> linhas_;
    bool primeiraVez_ = true;
};
