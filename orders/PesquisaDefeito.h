#pragma once
// PesquisaDefeito: the picker of the solved-defects knowledge base. One grid
// lists every entry (brand, model, defect; the entry's number in a hidden
// column) by brand; a double click, or a key that types a character, hands
// the current entry (its brand and number) to the window that opened the
// picker and closes it. Arrow keys only move.

#include "nucleo/Sessao.h"
#include "janelas/JanelaBase.h"
#include "orders/PesquisaDefeitoDados.h"
#include "shell/Conectar.h"

#include <QWidget>
#include <functional>
#include "orders/EspacoNomes.h"

class QTableView;

namespace orders {

class PesquisaDefeito : public JanelaBase {
    Q_OBJECT
public:
    // Who receives the choice: the entry's brand and number.
    using Receptor = std::function<void(const QString& marca, qint64 codigo)>;

    explicit PesquisaDefeito(Sessao& sessao);

    // Opens (or brings forward) the picker for a receiver.
    static PesquisaDefeito* Abre(Sessao& sessao, Receptor receptor);

    void PreencheGrade();
    void RetornaDefeitoEscolhido();

    QTableView* Grade = nullptr;
    ModeloDefeitos* Modelo = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    ConexaoJanela conexao_;
    Receptor receptor_;
};

} // namespace orders
