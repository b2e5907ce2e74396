#pragma once
// The captions of the register windows' buttons that change with the state
// of the record ("&Incluir" becomes "&Salvar" or "&Cancelar" while a record
// is being typed); a window compares a button's caption with them to know
// its state.

#include <QString>
#include "shell/EspacoNomes.h"

namespace shell {

inline const QString LegendaIncluir = QStringLiteral("&Incluir");
inline const QString LegendaExcluir = QStringLiteral("&Excluir");
inline const QString LegendaSalvar = QStringLiteral("&Salvar");
inline const QString LegendaCancelar = QStringLiteral("&Cancelar");
inline const QString LegendaSair = QStringLiteral("Sai&r");

} // namespace shell
