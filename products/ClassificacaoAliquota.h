#pragma once
// ClassificacaoAliquota: the register of tax classes ("Classificação
// alíquota"), opened from the product window, one of the small registers
// (CadastroSimples, on the register window skeleton). A grid of the classes by description, the
// boxes of the chosen one (code, description, ICMS rate) and the three
// buttons of CadastroSimples::Botoes.
//
// Choosing a row of the grid shows its class; typing in the description or
// the rate marks it changed; the save writes the description and the rate's
// digits (AliquotaDados's rules and messages); deleting is physical, after
// the register's own question; saving and deleting need the right
// ProdutoAl. Closing reloads an open product window's tax-class and group
// lists; "Sim" to the close question saves and keeps the window open.

#include "products/AliquotaDados.h"
#include "products/CadastroSimples.h"

#include <QVector>
#include "products/EspacoNomes.h"

class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;

namespace products {

class ClassificacaoAliquota : public CadastroSimples {
    Q_OBJECT
public:
    explicit ClassificacaoAliquota(Sessao& sessao);

    // Choosing a row of the grid.
    void GradeAliquota_Click(int linha);

    enum Etiquetas : int { Codigo, Descricao, Icms };
    QVector<QLabel*> Etiqueta;
    QLineEdit* TxtCod = nullptr;
    QLineEdit* TxtDescricao = nullptr;
    QLineEdit* TxtICMS = nullptr;
    QTableView* GradeAliquota = nullptr;

protected:
    bool ConfereAntesDeGravar() override;
    void ComplementaGravacao(QHash<QString, QVariant>& valores, bool novo) override;
    void AposMostrar(const Registro& registro) override;
    void LimpaExtras() override;
    bool ConfirmaExclusao(const Registro& alvo) override;
    void AoFechar() override;

private:
    void MostraAliquotas();

    QStandardItemModel* modelo_ = nullptr;
    QList<LinhaAliquota> linhas_;
    bool recarregando_ = false;
};

} // namespace products
