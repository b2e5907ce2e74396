#pragma once
// The backup viewer ("Teste cópia de segurança"): one table of a backup file,
// chosen among seven lists, shown without restoring it. The file is opened
// read-only and the list read a page at a time (TesteBackupDados); a list
// that cannot be shown leaves the grid as it was.

#include "nucleo/Sessao.h"
#include "admin/TesteBackupDados.h"

#include <QVector>
#include <QWidget>
#include <memory>
#include "admin/EspacoNomes.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace admin {

class TesteBackup : public QWidget {
    Q_OBJECT
public:
    explicit TesteBackup(Sessao& sessao);
    ~TesteBackup() override;
    static TesteBackup* Exibe(Sessao& sessao);

    void Form_Load();
    // Botao(AbrirCopia): picks the backup file.
    void AbreCopia();
    // Botao(Listar), once a file is chosen: lists the chosen table.
    void Lista();

    QTableView* Gride;
    QGroupBox* Frame1;
    QLineEdit* Text1;
    QComboBox* Combo1;
    // "Abrir Cópia Segurança" picks the file; "Ok" lists the chosen table.
    enum Botoes : int { AbrirCopia, Listar };
    QVector<QPushButton*> Botao;
    QString Caminho; // the chosen backup file

private:
    void MostraLista();
    // The model shown and the copy it reads (the model goes first).
    std::unique_ptr<CopiaAberta> copia_;
    std::unique_ptr<ModeloPaginado> modelo_;

protected:
    Sessao& sessao_;
};

} // namespace admin
