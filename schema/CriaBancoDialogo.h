#pragma once
// Asks, on the server that holds no database yet, for the first user's name
// and password (typed twice) and creates the new database with them. It only
// gathers the input: the checks and the creation are in BancoNovo.

#include <QDialog>
#include <QString>
#include "schema/EspacoNomes.h"

class QLineEdit;
class QPushButton;

namespace schema {

class CriaBancoDialogo : public QDialog {
    Q_OBJECT
public:
    // <caminho> is the full path of the database file to create.
    explicit CriaBancoDialogo(const QString& caminho, QWidget* parent = nullptr);

    // "&Criar" checks the boxes and creates the database (the dialog is
    // accepted once it exists).
    void Cria();
    // "&Cancelar" closes without creating.
    void Cancela();

    // The boxes and the buttons, by their positions in Text1 and Botao.
    enum Caixas : int { Nome, Senha, Confirma };
    QLineEdit* Text1(int indice) const { return text1_[indice]; }
    enum Botoes : int { Criar, Cancelar };
    QPushButton* Botao(int indice) const { return botao_[indice]; }

private:
    QString caminho_;
    QLineEdit* text1_[3] = {};
    QPushButton* botao_[2] = {};
};

} // namespace schema
