#pragma once
// The key rules of the complete card's boxes (Txt 0..39) and combos (Ctxt
// 0..3), without widgets: what a typed key becomes, whether it is typed at
// all, whether it puts the card into its editing state (through the edit
// guard), whether it moves to the next field, and the defect-code shortcut
// of box 18. The order-number box (0) looks orders up: typing there never
// edits the order shown (its number is its own), Enter looks the number up.

#include <QChar>
#include <QList>
#include <QString>
#include <optional>
#include "ordercard/EspacoNomes.h"

namespace ordercard {

struct TeclaCartao {
    QChar tecla;              // the key the box receives (upper case when asked)
    bool digita = true;       // the key reaches the box
    bool edita = false;       // the card enters its editing state first
    bool proximo = false;     // the focus moves to the next field
    bool atalhoDefeito = false; // box 18: look the typed code up in the defect combo
    bool buscaOrdem = false;    // box 0: Enter looks the typed number up (outside the editing state)
};

namespace EntradaCartao {

inline constexpr char16_t Enter = 13;
inline constexpr char16_t Retrocesso = 8;

// A key typed in box <indice>. <maiusculas>: the TipoLetra switch.
TeclaCartao NaCaixa(int indice, QChar tecla, bool maiusculas);
// A key typed in combo <indice>. <porcentagem>: the PorcentSN switch (the
// device type is then picked from the list only).
TeclaCartao NoCombo(int indice, QChar tecla, bool maiusculas, bool porcentagem);

// The defect-code shortcut: the index of the first entry whose code equals
// the typed number (nullopt: none, or the text is not a number).
std::optional<int> DefeitoPeloCodigo(const QString& digitado, const QList<QString>& codigos);

} // namespace EntradaCartao

} // namespace ordercard
