#pragma once
// The point of sale's CPF/CNPJ check, its text cleaning for the notes, and
// the rule of the cashier's CPF/CNPJ box when the cashier leaves it.

#include "platform/Servicos.h"

#include <QString>
#include "pos/EspacoNomes.h"

namespace pos {

// True when the text, without '.', '/' and '-', is a CPF of eleven digits or
// a CNPJ of fourteen characters (digits, or the alphanumeric form: twelve
// characters 0-9/A-Z and two check digits) whose check digits are right.
// Eleven repeated digits and fourteen zeros are refused; blanks are not
// removed, so a number typed with a blank is refused.
bool ValidaCpfCnpj(const QString& numero);

// Accented letters to plain ones, punctuation removed (":", "=", "," become a
// blank), blanks removed too when <semBrancos>, then runs of blanks shortened.
// Changes the caller's text and returns it.
QString RemoveAcentos(QString& texto, bool semBrancos);

// What the CPF/CNPJ box does when the cashier leaves it.
struct SaidaCpfCnpj {
    enum Acao {
        Nada,        // empty box, or 15 characters and more: nothing more
        Recusa,      // wrong length or check digits: message, box emptied, focus back
        Aceita,      // shown in its mask and put on the sale
    } acao = Nada;
    QString texto;     // what the box shows afterwards
    int tamanho = 0;   // the box's new maximum length (0: unchanged)
    QString mensagem, titulo;
    Icone icone = Icone::Nenhum;
    bool limpaCliente = false; // a wrong number: the sale's number is emptied
};
SaidaCpfCnpj ConfereSaidaCpfCnpj(const QString& digitado);

} // namespace pos
