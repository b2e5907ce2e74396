/*
 * Checks CPF and CNPJ numbers, cleans accents and punctuation out of text, and decides how the
 * cashier's document box reacts when it is left. ConfereSaidaCpfCnpj reduces the typed text to its
 * bare characters, sorts it by length, hands 11 or 14 characters to ValidaCpfCnpj and masks what
 * passes. RemoveAcentos stands apart from that path, and no call leaves state for the next.
 */
#include "pos/Documentos.h"
#include "nucleo/Confere.h"
#include "nucleo/Valores.h"

#include <utility>
#include "pos/EspacoNomes.h"

namespace pos {

bool ValidaCpfCnpj(const QString& numero)
{
    QString t = numero;
    t.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-'));
    if (t.size() == 11) {
        // Eleven equal digits satisfy the CPF check-digit arithmetic, so they need a refusal of
        // their own.
        if (t == QString(11, t.at(0)))
            return false;
        return CpfConfere(t);
    }
    if (t.size() == 14) {
        t = t.toUpper();
        if (t == QStringLiteral("00000000000000"))
            return false;
        return CnpjConfere(t);
    }
    return false;
}

QString RemoveAcentos(QString& texto, bool semBrancos)
{
    using Troca = std::pair<const char*, const char*>;
    static const Troca letras[] = {
        {"á", "a"}, {"à", "a"}, {"â", "a"}, {"ã", "a"}, {"ä", "a"}, {"é", "e"}, {"è", "e"}, {"ê", "e"},
        {"ë", "e"}, {"í", "i"}, {"ì", "i"}, {"î", "i"}, {"ï", "i"}, {"ó", "o"}, {"ò", "o"}, {"ô", "o"},
        {"õ", "o"}, {"ö", "o"}, {"ú", "u"}, {"ù", "u"}, {"û", "u"}, {"ü", "u"}, {"ç", "c"}, {"´", ""},
        {"Á", "A"}, {"À", "A"}, {"Â", "A"}, {"Ã", "A"}, {"Ä", "A"}, {"É", "E"}, {"È", "E"}, {"Ê", "E"},
        {"Ë", "E"}, {"Í", "I"}, {"Ì", "I"}, {"Î", "I"}, {"Ï", "I"}, {"Ó", "O"}, {"Ò", "O"}, {"Ô", "O"},
        {"Õ", "O"}, {"Ö", "O"}, {"Ú", "U"}, {"Ù", "U"}, {"Û", "U"}, {"Ü", "U"}, {"Ç", "C"},
    };
    // Applied in order: "nº" must precede "º", which would leave the "n" behind, and "-", which
    // then removes the dash "nº" became.
    static const Troca simbolos[] = {
        {"nº", "-"}, {"Nº", "-"}, {"'", ""}, {"ª", ""}, {"º", ""}, {".", ""}, {"-", ""}, {"(", ""}, {")", ""},
        {"*", ""}, {"/", ""}, {"\\", ""}, {":", " "}, {"@", ""}, {"%", ""}, {"&", ""}, {"+", ""}, {"[", ""},
        {"]", ""}, {"{", ""}, {"}", ""}, {">", ""}, {"<", ""}, {"$", ""}, {"#", ""}, {"!", ""}, {"°", ""},
        {"?", ""}, {"\"", ""}, {"=", " "}, {",", " "},
    };
    for (const auto& [de, para] : letras)
        texto.replace(QString::fromUtf8(de), QString::fromUtf8(para));
    // Runs before the symbols, so the blanks made from ":", "=" and "," stay: "a: b" becomes "a:b"
    // here and "a b" below.
    if (semBrancos)
        texto.remove(QLatin1Char(' '));
    for (const auto& [de, para] : simbolos)
        texto.replace(QString::fromUtf8(de), QString::fromUtf8(para));
    for (const char* corrida : {"    ", "   ", "  "})
        texto.replace(QLatin1String(corrida), QLatin1String(" "));
    return texto;
}

SaidaCpfCnpj ConfereSaidaCpfCnpj(const QString& digitado)
{
    SaidaCpfCnpj r;
    // Digits alone; an alphanumeric CNPJ keeps its letters.
    const QString numero = CaracteresCpfCnpj(digitado);
    r.texto = numero;
    const auto n = numero.size();
    if (n == 0 || n >= 15)
        return r;
    if (n != 11 && n != 14) {
        r.acao = SaidaCpfCnpj::Recusa;
        r.texto.clear();
        r.mensagem = QStringLiteral("Tem que ser 11 numeros para CPF e 14 numeros para CNPJ");
        if (n == 12)
            r.mensagem += QLatin1Char('"');
        return r;
    }
    const bool cpf = n == 11;
    // Room for the mask: 11 characters and 3 separators make 14, 14 and 4 make 18. Set before the
    // check, so a refused number changes the box's length too.
    r.tamanho = cpf ? 14 : 18;
    if (!ValidaCpfCnpj(numero)) {
        r.acao = SaidaCpfCnpj::Recusa;
        r.texto.clear();
        r.mensagem = cpf ? QStringLiteral("CPF com DV incorreto !!!") : QStringLiteral("CNPJ com DV incorreto !!! ");
        r.titulo = QStringLiteral("Verifique se o número está correto");
        r.icone = Icone::Critico;
        r.limpaCliente = true;
        return r;
    }
    r.acao = SaidaCpfCnpj::Aceita;
    r.texto = MascaraCpfCnpj(numero);
    return r;
}

} // namespace pos
