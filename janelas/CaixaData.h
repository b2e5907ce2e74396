#pragma once
// TrataCaixaData: a date box ("dd/MM/yyyy") that takes a date typed digit by
// digit from wherever the caret is. Qt's date box types into the section
// the cursor is in and checks each section against the others as it goes:
// "20/01/2027" typed with the day selected became "20/12/0000", a separator
// typed after a section it had already left skipped the next one, and a day
// the month shown does not have (31 over a November) was cut. With the box
// treated:
//  - the typing starts in the section the caret is in (the first one when
//    more than one section is selected: a whole date typed over the one
//    shown);
//  - a section ends when its digits are full (two, four for the year) or a
//    separator is typed; a separator right after a full section is that
//    move, nothing more;
//  - what is not typed stays as shown; when the typing ends (Enter, Tab, the
//    focus leaving, another key) a day the month lacks becomes its last day.

#include <QDateTimeEdit>
#include "janelas/EspacoNomes.h"

namespace janelas {

void TrataCaixaData(QDateTimeEdit* caixa);

} // namespace janelas
