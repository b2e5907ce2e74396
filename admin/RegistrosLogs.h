#pragma once
// The record maintenance window ("Manutenção de registros"): lists the
// soft-deleted records of one of five tables, or every record of a date or
// code range; a double-click marks or clears one record; "Excluir" deletes
// every record of a fresh listing after a question that gives their number.
// The rules and statements are RegistrosDados; the grid reads its rows a page
// at a time.

#include "nucleo/Sessao.h"
#include "admin/RegistrosDados.h"
#include "shell/Conectar.h"

#include <QHash>
#include <QIdentityProxyModel>
#include <QVector>
#include <QWidget>
#include <optional>
#include "admin/EspacoNomes.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace admin {

class RegistrosLogs : public QWidget {
    Q_OBJECT
public:
    explicit RegistrosLogs(Sessao& sessao);
    ~RegistrosLogs() override;
    static RegistrosLogs* Exibe(Sessao& sessao);

    void Form_Load();
    // Botao(Mostrar): lists the chosen log.
    void MostraRegistros();
    // Botao(Excluir): removes the listed records.
    void ExcluiRegistros();
    // Botao(Sair).
    void Fecha();
    void Combo2_Click();
    void Grade_DblClick(int linha);

    QComboBox* Combo1;
    QComboBox* Combo2;
    QDateEdit* DTInicio;
    QDateEdit* DTFim;
    enum Caixas : int { DaOs, AteOs };
    QLineEdit* Text1[2];
    QTableView* Grade;
    enum Botoes : int { Mostrar, Excluir, Imprimir, Sair };
    QVector<QPushButton*> Botao;
    QGroupBox* Frame;
    enum Rotulos : int { RotuloTipo, RotuloMostrar, RotuloDe, RotuloAte, RotuloDaOs, RotuloAteOs };
    QLabel* Label1[6];

    // The rows listed (for tests and the grid).
    ModeloPaginado& Modelo() { return modelo_; }
    // The text the grid shows in a cell.
    QString TextoGrade(int linha, int coluna) const;

private:
    // Lists as "&Mostrar" does; true when a listing of a table was made.
    bool Mostra();
    void Exclui();
    void MostraGrade(const QVector<Registros::ColunaGrade>& colunas);

    // The grid's texts, with the marks written by a double-click over them.
    class Marcas : public QIdentityProxyModel {
    public:
        using QIdentityProxyModel::QIdentityProxyModel;
        QVariant data(const QModelIndex& indice, int papel) const override;
        QHash<int, QString> coluna5;
    };

    ConexaoJanela conexao_;
    ModeloPaginado modelo_;
    Marcas marcas_;
    std::optional<Registros::Lista> lista_;

protected:
    Sessao& sessao_;
};

} // namespace admin
