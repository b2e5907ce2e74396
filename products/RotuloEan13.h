#pragma once
// RotuloEan13: the product window's bar-code label (Label2). Its text is the
// product's EAN-13 code; it is drawn as the code's bars with the digits
// under them, as the bar-code font of the shop's workstations showed it. A
// text of up to 13 digits is drawn as a 13-digit code (zeros in front); any
// other text is drawn as plain text.

#include <QLabel>
#include "products/EspacoNomes.h"

namespace products {

class RotuloEan13 : public QLabel {
    Q_OBJECT
public:
    explicit RotuloEan13(QWidget* pai = nullptr);

    // The 95 modules of a 13-digit code ('1' a bar, '0' a space), or empty
    // text when <digitos> is not 13 digits.
    static QString Modulos(const QString& digitos);
    // The label's text as the 13 digits it is drawn with, or empty text when
    // it is drawn as plain text.
    static QString Digitos(const QString& texto);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
};

} // namespace products
