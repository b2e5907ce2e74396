#pragma once
// The Word-template filler: turns one service order into a document made from
// a template the shop prepared (.docx or .dotx; a legacy .doc through
// LibreOffice). The template's 41 "@" placeholders get the order's data and
// today's date; for a quote the first table of the template gets one row per
// applied part. Then the document is either printed and thrown away (through
// LibreOffice, its temporary files removed) or shown with the desktop's word
// processor after the user was offered to save a copy.
//
//   GeraFichaWord(sessao, Ficha::Orcamento, {codOs, nomeCliente}, modelo, LeIni(..."EditaOrca"...));
//
// The template file itself is never changed. GeraFichaWord reports its own
// failures in a message box and passes none to its caller.

#include "printing/ImprimeFicha.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include "printing/EspacoNomes.h"

namespace platform { class DocumentoDocx; }

namespace printing {

// The placeholders and the values the order gives them, in the order they
// are replaced. Throws ErroSaida when a money field holds text that is not a
// number.
QList<QPair<QString, QString>> ValoresFichaWord(const LinhaFicha& ordem, const QDate& hoje);

// Replaces the placeholders and, for a quote, fills the parts table.
void PreencheFichaWord(DocumentoDocx& documento, Ficha tipo, const LinhaFicha& ordem, const QList<LinhaFicha>& pecas,
                       const QDate& hoje);

// How a run ended.
enum class ResultadoWord {
    Impresso, // printed and thrown away
    Mostrado, // shown with the desktop's word processor (saved first when asked)
    Falhou,   // the failure was reported to the user
};

// The template installed with the program for a sheet (Entrada, Saida,
// Orcamento), used when the settings name none of the shop's.
QString ModeloFichaPadrao(Ficha tipo);

// editaWord: the chooser's edit key as read ("True": show; "False": print).
ResultadoWord GeraFichaWord(Sessao& sessao, Ficha tipo, const ChaveOrdem& ordem, const QString& modelo, const QString& editaWord);

} // namespace printing
