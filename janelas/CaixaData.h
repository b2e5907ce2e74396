#pragma once
// TrataCaixaData: a date box ("dd/MM/yyyy") that takes a whole date typed
// over the date it shows. Qt's date box types into the section the cursor
// is in: a date typed over the selected text ("01/11/2026" over
// "15/11/2026") went partly into the wrong sections, a separator typed after
// a section it had already left skipped the next one, and a day the month
// shown does not have (31 over a November) was cut. With the box treated:
//  - a digit typed over a selection wider than one section starts the date
//    anew from its first section, on a month that has every day;
//  - a separator typed where the box already moved to the next section is
//    taken as that move (nothing more);
//  - when the typing ends (Enter, Tab, the focus leaving) a month or year
//    not typed is the one the box showed before.

#include <QDateTimeEdit>
#include "janelas/EspacoNomes.h"

namespace janelas {

void TrataCaixaData(QDateTimeEdit* caixa);

} // namespace janelas
