/*
 * Turns one key press into a TeclaCartao, a set of flags that the caller carries out; no state is
 * kept between keys. NaCaixa and NoCombo first settle the letter case, then recognise Enter and
 * Backspace, and the index picks the rule. When box 18 reports atalhoDefeito, DefeitoPeloCodigo
 * can match the typed code to a list entry.
 */
#include "ordercard/EntradaCartao.h"
#include "ordercard/EspacoNomes.h"

namespace ordercard {

namespace EntradaCartao {

namespace {
QChar Maiuscula(QChar c, bool maiusculas)
{
    if (!maiusculas)
        return c;
    // Upper-casing can lengthen the text: "ß" becomes "SS", which does not fit one QChar, so the
    // typed character is kept.
    const QString t = QString(c).toUpper();
    return t.size() == 1 ? t.at(0) : c;
}

// Accepts ASCII digits and the comma; a dot or a minus sign is not numeric here.
bool Numerica(QChar c) { return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(','); }
} // namespace

TeclaCartao NaCaixa(int indice, QChar tecla, bool maiusculas)
{
    TeclaCartao r;
    r.tecla = Maiuscula(tecla, maiusculas);
    const bool enter = r.tecla.unicode() == Enter;
    const bool retrocesso = r.tecla.unicode() == Retrocesso;
    // Box 18 and the indexes without a case keep this value, so there only Backspace starts
    // editing.
    r.edita = retrocesso;
    switch (indice) {
    case 1: case 2: case 3: case 4: case 5: case 6:
    case 9: case 10: case 11: case 12: case 13: case 14: case 15: case 16: case 17:
    case 19: case 21: case 22: case 23: case 24: case 35:
        if (enter) {
            r.proximo = true;
            r.digita = false;
            r.edita = false;
        } else {
            r.edita = true;
        }
        return r;
    // Enter has no special role in these two boxes: it is typed like other keys and the focus
    // stays.
    case 20: case 36:
        r.edita = true;
        return r;
    case 0:
        // The number box finds orders; what is typed there changes none.
        r.edita = false;
        if (enter) {
            r.buscaOrdem = true;
            r.proximo = true;
        } else if (!Numerica(r.tecla) && !retrocesso) {
            r.digita = false;
        }
        return r;
    // Here "5" is typed and edits, "a" is dropped without starting an edit, and Enter moves on
    // without one.
    case 7: case 8: case 27: case 28:
        if (Numerica(r.tecla) || retrocesso) {
            r.edita = true;
        } else if (enter) {
            // The key is not discarded: a one-line box ignores it.
            r.proximo = true;
        } else {
            r.digita = false;
        }
        return r;
    case 18:
        if (enter) {
            r.atalhoDefeito = true;
            r.proximo = true;
            r.digita = false;
        }
        return r;
    default:
        return r;
    }
}

TeclaCartao NoCombo(int indice, QChar tecla, bool maiusculas, bool porcentagem)
{
    TeclaCartao r;
    r.tecla = Maiuscula(tecla, maiusculas);
    const bool enter = r.tecla.unicode() == Enter;
    const bool retrocesso = r.tecla.unicode() == Retrocesso;
    // Handled before the edit flag is set, so leaving a combo with Enter does not start editing.
    if (enter) {
        r.proximo = true;
        r.digita = false;
        return r;
    }
    if (indice == 0 && porcentagem) {
        r.digita = retrocesso; // picked from the list only
        return r;
    }
    r.edita = true;
    return r;
}

std::optional<int> DefeitoPeloCodigo(const QString& digitado, const QList<QString>& codigos)
{
    bool ok = false;
    const qint64 n = digitado.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    for (int i = 0; i < codigos.size(); ++i) {
        bool okCodigo = false;
        // Codes compare as numbers, so "7" finds "007". okCodigo is needed because a failed
        // conversion yields 0, and a typed "0" would otherwise match a code such as "abc".
        if (codigos[i].trimmed().toLongLong(&okCodigo) == n && okCodigo)
            return i;
    }
    return std::nullopt;
}

} // namespace EntradaCartao

} // namespace ordercard
