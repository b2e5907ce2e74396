#pragma once
// The check of a typed value (ConfereValor) installed on a one-line box of a
// window that is not a register: a key that cannot lead to a value of the
// box's kind does nothing, a pasted or dropped text that cannot is refused
// with the message naming the field, and the box's length limit (the rule's,
// or the kind's own) cuts a pasted text as it cuts typing. Text set by the
// window itself (a stored value shown) is not checked here: the check at
// save (ConfereCaixa) sees every value that is about to be stored.

#include "nucleo/Confere.h"

#include <QLineEdit>
#include <QPointer>
#include <QValidator>
#include "shell/EspacoNomes.h"

namespace shell {

class ValidadorValor : public QValidator {
    Q_OBJECT
public:
    ValidadorValor(QLineEdit* caixa, const RegraValor& regra, const QString& campo);

    State validate(QString& texto, int& posicao) const override;
    void fixup(QString& texto) const override;

    const RegraValor& Regra() const { return regra_; }
    const QString& Campo() const { return campo_; }

protected:
    // Tells a key typed from a paste or a drop.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QPointer<QLineEdit> caixa_;
    RegraValor regra_;
    QString campo_;
    QString anterior_;     // the box's text before the edit being checked
    bool teclando_ = false; // the edit comes from a typed key
};

// Installs the check of <regra> on <caixa>; <campo> names the field in the
// messages (a label's caption, its colon dropped).
ValidadorValor* InstalaConferencia(QLineEdit* caixa, const RegraValor& regra, const QString& campo);

// The check at save of a box with InstalaConferencia: the value to store, or
// a refusal that has been shown (no icon, OK) with the focus back in the box.
ValorConferido ConfereCaixa(QLineEdit* caixa);
// The same check of a box the window fills itself (no typing to check),
// by <regra>, naming <campo>.
ValorConferido ConfereCaixa(QLineEdit* caixa, const RegraValor& regra, const QString& campo);

} // namespace shell
