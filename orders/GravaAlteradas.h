#pragma once
// GravaAlteradas: the service order's form of the shared no-lost-update
// save (janelas/AlteraConferindo) for a list of columns, each with the value
// the window showed and the new one: only the columns that differ (or are
// marked to go with them) are written, each checked to still hold the shown
// value; when another
// workstation changed one, nothing is written and false is returned (the
// caller tells the user and shows the row again). Run it inside the save's
// write transaction.

#include "janelas/AlteraConferindo.h"

#include <QList>
#include <QString>
#include <QVariant>
#include "orders/EspacoNomes.h"

namespace orders {

struct ColunaAlterada {
    const char* coluna;
    QVariant mostrado, novo;
    bool texto = true; // texts compare Null as empty and are stored as text, never Null
    // Written and checked even when the new value is the one shown: a column
    // that belongs with others the save changes.
    bool sempre = false;
};

bool GravaAlteradas(Banco& banco, const QString& tabela, const QString& colunaChave, const QVariant& chave,
                    const QList<ColunaAlterada>& colunas);

} // namespace orders
