#pragma once
// JanelaBase: what every window of the main window shares, so no window
// writes it again:
//  - the first showing: the frame placed from the main window's measures and
//    grown from its centre (PosicionaEAnima), then fitted into the main
//    window's work area: a window larger than the area gets its content in a
//    scroll area, so no box or button is out of reach on a small screen;
//  - the keyboard of its entry boxes (TrataTeclado): Enter in one-line boxes
//    and lists moves on as Tab does (several-line boxes break the line);
//    with the upper-case switch (TipoLetra "True") letters typed into boxes
//    become capitals (lists keep what is typed); a length limit refuses
//    typed characters and cuts pasted text to what fits, but never cuts a
//    stored value shown; a key, a keyboard paste or a drop that would change
//    a box asks the window first (PodeEditar: the edit guard of a window
//    whose record may be locked), and a refused change does not happen;
//  - the colours (CorFundoForm, CorFundoCampo) through AplicaCores;
//  - the close question "Você alterou o registro,deseja salvar ?" (and the
//    other shared texts: janelas/Mensagens.h).

#include "nucleo/Sessao.h"
#include <QHash>
#include <QWidget>
#include <functional>
#include "janelas/EspacoNomes.h"

class QKeyEvent;

class QComboBox;

namespace janelas {

// Whether the key is Enter (of the main keys or the keypad).
bool EhEnter(const QKeyEvent* tecla);

class JanelaBase : public QWidget {
    Q_OBJECT
public:
    explicit JanelaBase(Sessao& sessao, QWidget* pai = nullptr);

    // The database was replaced under the window (a restore, on this desk
    // or another): the window shows its record again as it is stored now,
    // unless the user is typing one (whose save then meets the stored row).
    // Nothing here: a window that shows a record says how.
    Q_INVOKABLE virtual void RecarregaDados() {}

protected:
    // How the keyboard treats one box.
    struct OpcoesTeclado {
        bool maiusculas = true;          // letters typed become capitals (with the switch on)
        int limite = 0;                  // characters the user may type or paste (0: no limit)
        bool enterAvanca = true;         // false: Enter stays in a one-line box
        bool enterAvancaSempre = false;  // Enter moves on from a several-line box too
        bool maiusculasNaLista = false;  // a list's typed text becomes capitals too
        bool guarda = true;              // changes ask PodeEditar first
    };
    // Keyboard handling of an entry box (QLineEdit, QPlainTextEdit, QComboBox;
    // a button registered takes Enter as Tab).
    // <limite>: characters the user may type or paste (0: no limit);
    // <enterAvanca> false: Enter stays in a one-line box.
    void TrataTeclado(QWidget* caixa, bool maiusculas = true, int limite = 0, bool enterAvanca = true);
    void TrataTeclado(QWidget* caixa, const OpcoesTeclado& opcoes);
    void DefineLimiteTeclado(QWidget* caixa, int limite);
    // Turns the capitals off for every box of this window.
    void DefineMaiusculas(bool ligadas) { maiusculas_ = ligadas; }

    // Asked before a change of a box registered with TrataTeclado (and
    // guarda on) happens: a key that types (a letter once, as the capital it
    // becomes), erases or breaks the line, a paste, cut, undo or redo by
    // keyboard, a drop on a one-line box (a several-line box takes drops on
    // its viewport, which is not watched). Keys that only move, Enter moving on and read-only
    // boxes ask nothing. <caixa> is the registered box (the list, for its
    // line). False refuses the change: the box stays as it was. Allowed here.
    virtual bool PodeEditar(QWidget* caixa);

    // The close question of an edited record: true when the window may
    // close (not edited, answered "Não", or <grava> saved it).
    static bool PerguntaAoFechar(bool alterado, const std::function<bool()>& grava);

    // The first showing, once: placement, growth and fitting the work area.
    virtual void PrimeiraExibicao();
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    // The list (registered with TrataTeclado) whose leaving is being
    // handled: an item it takes then because its text names it is no
    // choice of the user's. None otherwise.
    const QComboBox* ListaSaindo() const { return listaSaindo_; }

private:
    const QComboBox* listaSaindo_ = nullptr;
    struct Teclado {
        QWidget* caixa = nullptr; // the box registered (a list for its line)
        OpcoesTeclado opcoes;
    };
    QHash<QObject*, Teclado> teclado_;
    QHash<QObject*, int> antes_; // a box's length when the user acted on it
    bool maiusculas_ = true;
    bool primeiraVez_ = true;

protected:
    Sessao& sessao_;
};

// Fits a window shown in the main window's MDI area into the area's visible
// part: when its frame is larger, the window's content moves into a scroll
// area and the frame shrinks to the area. Windows outside the area are left
// alone.
void CabeNaAreaDeTrabalho(QWidget* janela);

} // namespace janelas
