#pragma once
// GravaAlteradas: the several-workstations rule for one row. Only the
// columns whose new value differs from the one the window showed are
// written, in one statement that also checks each of them still holds the
// shown value; when another workstation changed one, nothing is written and
// false is returned (the caller tells the user and shows the row again).
// Run it inside the save's write transaction.

#include "platform/Banco.h"

#include <QList>
#include <QString>
#include <QVariant>

struct ColunaAlterada {
    const char* coluna;
    QVariant mostrado, novo;
    bool texto = true; // texts compare Null as empty and are stored as text, never Null
};

bool GravaAlteradas(Banco& banco, const QString& tabela, const QString& colunaChave, const QVariant& chave,
                    const QList<ColunaAlterada>& colunas);
