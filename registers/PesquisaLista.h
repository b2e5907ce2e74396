#pragma once
// The two list pickers, one design: a grid of a whole table (no search box),
// filled once when the picker opens on a connection held only while it
// fills. A double click on a row, or any key that types a character in the
// grid (Enter, Escape, a letter...; arrows only move), hands the row to the
// one window the picker serves and closes the picker:
//
//   PesquisaContato     contacts by name   -> the address book (Agenda)
//   PesquisaFornecedor  suppliers by name  -> the supplier register
//
// The hand-over is by the row's key, so the receiver shows exactly the
// chosen record, also when it is chosen twice in a row. The mouse wheel
// pages the grid (fMouseWheel) while the picker is active.

#include "nucleo/Sessao.h"
#include "registers/PesquisaListaDados.h"
#include "shell/Funcoes.h"

#include <QWidget>
#include "registers/EspacoNomes.h"

class QTableView;

namespace registers {

class ModeloLista;

class PesquisaLista : public QWidget, public RecebeRodaMouse {
    Q_OBJECT
public:
    ~PesquisaLista() override;

    // Grid handlers, doing what the user's action does.
    void Grade_Click();
    void Grade_DblClick();
    // A key typed in the grid (the key itself is not looked at).
    void Grade_KeyPress();
    void fMouseWheel(int& rotacao) override;

    // Data rows of the grid, and a cell's text (rows from 1, as LinhaGrade).
    int Linhas() const;
    QString Celula(int linha, int coluna) const;

    QTableView* Grade = nullptr;
    // The row clicked or chosen (from 1; 0: none yet).
    int LinhaGrade = 0;

protected:
    PesquisaLista(Sessao& sessao, const DescricaoLista& descricao, const QString& nome);
    // Hands the row LinhaGrade to the receiver.
    virtual void Retorna() = 0;
    // Unloads the picker (its own type's registry slot).
    virtual void Descarrega() = 0;

    bool event(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void PreencheGrade();
    void Escolhe();

    const DescricaoLista& descricao_;
    ModeloLista* modelo_ = nullptr;

protected:
    Sessao& sessao_;
};

class PesquisaContato : public PesquisaLista {
    Q_OBJECT
public:
    explicit PesquisaContato(Sessao& sessao);
    void RetornaContatoEscolhido();

protected:
    void Retorna() override { RetornaContatoEscolhido(); }
    void Descarrega() override;
};

class PesquisaFornecedor : public PesquisaLista {
    Q_OBJECT
public:
    explicit PesquisaFornecedor(Sessao& sessao);
    void RetornaFornecedorEscolhido();

protected:
    void Retorna() override { RetornaFornecedorEscolhido(); }
    void Descarrega() override;
};

} // namespace registers
