#pragma once
// The vertical menu's about box.

#include "menuctl/Global.h"

#include <QDialog>

namespace Lystra {

class LYSTRA_EXPORTA dlgAbout : public QDialog {
    Q_OBJECT
public:
    explicit dlgAbout(QWidget* parent = nullptr);
};

}  // namespace Lystra
