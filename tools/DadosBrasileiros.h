#pragma once
// Building blocks of realistic Brazilian sample data: a repeatable random
// source, people's and firms' names, addresses with their city, state, area
// code and CEP, and tax numbers and bar codes with valid check digits.

#include <QDate>
#include <QString>
#include <QStringList>
#include <random>
#include "tools/EspacoNomes.h"

namespace tools {

// A repeatable random source: the same seed gives the same shop.
class Sorteio {
public:
    explicit Sorteio(quint64 semente) : gerador_(semente) {}
    // A whole number from a to b, both included.
    qint64 Entre(qint64 a, qint64 b) { return std::uniform_int_distribution<qint64>(a, b)(gerador_); }
    bool Chance(double probabilidade) { return std::uniform_real_distribution<double>(0, 1)(gerador_) < probabilidade; }
    template <class Lista>
    const auto& Um(const Lista& lista)
    {
        return lista[static_cast<qsizetype>(Entre(0, qsizetype(lista.size()) - 1))];
    }
    QString Digitos(int quantos);

private:
    std::mt19937_64 gerador_;
};

struct Cidade {
    QString nome;
    QString uf;
    QString ddd;
    QString prefixoCep; // the first five digits
};

struct Endereco {
    QString rua;
    QString numero;
    QString complemento;
    QString bairro;
    QString cep; // digits
    Cidade cidade;
};

// Check digits by the published modulo-11 rules; `base` holds digits only.
// (A CNPJ's: DigitosCnpj of nucleo/Confere.h.)
QString DigitosCpf(const QString& base9);
QChar DigitoEan13(const QString& base12);

// An eleven-digit CPF or a fourteen-digit CNPJ with valid check digits.
QString NovoCpf(Sorteio& s);
QString NovoCnpj(Sorteio& s);
// A thirteen-digit EAN-13 of a Brazilian maker (prefix 789).
QString NovoEan13(Sorteio& s);

QString NomePessoa(Sorteio& s);
QString PrimeiroNome(Sorteio& s);
QString NomeEmpresa(Sorteio& s);
Endereco NovoEndereco(Sorteio& s);
// Phones as digits: a landline of 10 digits, a mobile of 11.
QString Telefone(Sorteio& s, const Cidade& c);
QString Celular(Sorteio& s, const Cidade& c);
QString Email(Sorteio& s, const QString& nome);
// A state registration (IE) or an identity card (RG) number as typed.
QString NovoRg(Sorteio& s);

} // namespace tools
