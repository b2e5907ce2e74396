#pragma once
// CadastroSimples: the group register's window (opened from the product
// window; the tax-class register is on the register window skeleton and
// shares only PosicionaNoQuarto). Three buttons:
//
//   button 0  "&Incluir" starts a new row / "&Salvar" saves
//   button 1  "&Excluir" deletes the chosen row / "&Cancelar" drops the entry
//   button 2  "&Fechar"
//
// the name boxes (Enter moves to the next box, a typed letter is a capital
// when the upper-case switch is on: JanelaBase), and the first showing at a
// quarter of the main window. Whether a row is being typed is the window's
// state; the captions only show it.

#include "janelas/JanelaBase.h"

#include <QVector>

class QLineEdit;
class QPushButton;

class CadastroSimples : public JanelaBase {
    Q_OBJECT
public:
    virtual void Botao_Click(int Index) = 0;

    QVector<QPushButton*> Botao;

protected:
    CadastroSimples() = default;

    // A box named <nome>; one that is not read-only takes the keys above.
    QLineEdit* NovaCaixa(const char* nome, bool leitura);
    // The three buttons, each calling Botao_Click with its index.
    void CriaBotoes();
    // "&Salvar" and "&Cancelar": a row is being typed.
    void MostraEdicao();
    // "&Incluir" and "&Excluir": nothing is being typed.
    void MostraOcioso();
    // Nothing is being typed: button 0 includes, button 1 deletes.
    bool BotaoIncluir() const { return !editando_; }
    bool BotaoExcluir() const { return !editando_; }

    void PrimeiraExibicao() override;

public:
    // The first showing of a small register: at a quarter of the main
    // window, fitted into its work area.
    static void PosicionaNoQuarto(QWidget* janela);

private:
    bool editando_ = false;
};
