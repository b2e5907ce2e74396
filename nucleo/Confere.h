#pragma once
// ConfereValor: the one check of each kind of typed value (whole number,
// quantity, money, date, time, CPF/CNPJ, phone, CEP, free text). Windows call
// it while the user types or pastes and again at save, so nothing a key
// filter lets through (a paste, a drop) reaches the database unchecked.
//
// A refusal names the field and quotes at most 40 characters of what was
// typed. Where a window has its own message for a value, the window shows
// that one instead and uses only `valido`/`valor` (and `recusa`, to tell a
// text that is no number from a number out of bounds).
//
// An empty text is always valid (an empty value): whether a box may be left
// empty is the window's rule, with its own message.
//
// Stored forms (`valor`): whole number "123"; quantity without grouping or
// trailing decimal zeros ("1.000,50" -> "1000,5"); money "1.234,50"; date
// "yyyy/MM/dd"; time "HH:mm"; CPF/CNPJ its digits, or the fourteen upper-case
// characters of an alphanumeric CNPJ; phone and CEP their digits; text with
// invalid Unicode replaced.

#include "nucleo/Banco.h"
#include "nucleo/Valores.h"

#include <QList>
#include <QString>
#include <optional>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

enum class TipoValor {
    Texto,      // free text: length limit, invalid Unicode replaced
    Inteiro,    // whole number (digits, optional sign)
    Quantidade, // quantity: whole or with a decimal comma, > 0 unless allowed
    Dinheiro,   // money "1.234,50"
    Data,       // a real calendar date, "dd/MM/yyyy" or stored form
    Hora,       // "HH:mm"
    CpfCnpj,    // CPF or CNPJ (numeric or alphanumeric)
    Telefone,   // phone digits
    Cep,        // CEP digits
};

// Which signs a number may have. DoTipo: a quantity must be above zero,
// every other number may be zero but not negative.
enum class SinalValor { DoTipo, Positivo, NaoNegativo, Qualquer };

// The rule of one box.
struct RegraValor {
    TipoValor tipo = TipoValor::Texto;
    int limite = 0; // characters allowed; 0: the kind's own limit only (free text: MaximoTextoLivre)
    SinalValor sinal = SinalValor::DoTipo;
};

// Why a value was refused.
enum class RecusaValor {
    Nenhuma,
    Formato,  // not a value of its kind (letters in a number, two commas, 31/02/2026)
    Tamanho,  // longer than the box allows
    Sinal,    // zero or negative where not allowed
    Maximo,   // a number beyond the kind's maximum
    Digito,   // CPF/CNPJ with wrong check digits
};

struct ValorConferido {
    bool valido = true;
    QString valor;    // the value as it is to be stored (normalised)
    QString mensagem; // the refusal, naming the field (empty when valid)
    RecusaValor recusa = RecusaValor::Nenhuma;
};

// The largest amounts and sizes a box takes: money up to 999.999.999,99,
// quantities up to 999.999.999 with three decimals, whole numbers up to 18
// digits.
inline constexpr Centavos MaximoDinheiro{99'999'999'999};
inline constexpr int MaximoDigitosQuantidade = 9;
inline constexpr int CasasQuantidade = 3;
inline constexpr int MaximoDigitosInteiro = 18;
// Free text without a size of its own (a memo box, an observation): at most
// what a memo field ever let a user type.
inline constexpr int MaximoTextoLivre = 65'535;

// Checks <texto> typed into the field <campo> (its caption, for the
// message). <limite>: characters allowed, 0 for no limit.
ValorConferido ConfereValor(TipoValor tipo, const QString& texto, const QString& campo, int limite = 0);
ValorConferido ConfereValor(const RegraValor& regra, const QString& texto, const QString& campo);

// A value a data class is about to write, with the rule of its kind and the
// field's caption (named by a refusal).
struct ValorGravado {
    RegraValor regra;
    QString texto;
    QString campo;
};

// A value refused by a data class's write: nothing was written. Its text is
// the refusal, naming the field.
class ErroValor : public ErroBanco {
public:
    explicit ErroValor(const QString& mensagem) : ErroBanco(mensagem) {}
};

// The first refusal among <valores> (in their order); nullopt when every one
// is valid.
std::optional<ValorConferido> PrimeiraRecusa(const QList<ValorGravado>& valores);
// Every data class checks what it writes with this before writing anything:
// throws ErroValor with the first refusal.
void ExigeValores(const QList<ValorGravado>& valores);

// What a box may hold while the user is still typing: Aceito (a complete,
// valid value), Incompleto (not yet valid, but more typing can make it so:
// "1," or "12/0"), Invalido (no typing after it gives a value: a letter in a
// number, a second comma, a 19th digit, "31/02/2026").
enum class EstadoDigitacao { Invalido, Incompleto, Aceito };
EstadoDigitacao ConfereDigitacao(const RegraValor& regra, const QString& texto);

// The most characters a box of this rule needs (its `limite` when set).
int TamanhoMaximo(const RegraValor& regra);

// The longest text a value of the kind shows (a CNPJ's, a mobile number's
// picture, a date); empty for kinds of no fixed picture.
QString TextoMaisLongo(TipoValor tipo);

// The refusal text: "<campo>: <motivo>." and the typed text quoted, cut at
// 40 characters.
QString MensagemRecusa(const QString& campo, const QString& motivo, const QString& texto);

// The text with lone UTF-16 surrogates and other invalid code points
// (noncharacters, NUL) replaced by U+FFFD, so a broken character never eats
// its neighbour.
QString LimpaUnicode(const QString& texto);

// The two check digits of a CNPJ base of twelve characters (digits or
// upper-case letters, each weighing its character code minus 48; weights
// 2..9 from the right, repeating): "" when the base is not twelve such
// characters.
QString DigitosCnpj(const QString& base);
// Whether the fourteen characters are a CNPJ with right check digits
// (numeric or alphanumeric; letters upper-case).
bool CnpjConfere(const QString& cnpj);
// Whether the eleven digits are a CPF with right check digits.
bool CpfConfere(const QString& cpf);

} // namespace nucleo
