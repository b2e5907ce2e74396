#pragma once
// A work area for window tests: an MDI area of the given size, shown and
// registered as the one windows open in, unregistered when it goes. The
// default is what a 1366 x 768 desktop leaves below the menu bar and above
// the status strip.

#include <QMdiArea>
#include "platform/Janelas.h"
#include "platform/EspacoNomes.h"

namespace platform {

struct AreaTeste : QMdiArea {
    explicit AreaTeste(QSize tamanho = {1366, 620})
    {
        resize(tamanho);
        show();
        Janelas::DefineAreaMdi(this);
    }
    ~AreaTeste() override { Janelas::DefineAreaMdi(nullptr); }
};

} // namespace platform
