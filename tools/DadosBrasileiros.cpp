/*
 * Draws sample people, firms, addresses, contacts and document numbers from fixed word lists,
 * using the Sorteio the caller passes in. That one source is shared, so the calls made and their
 * order decide the result: an extra draw shifts what the same seed gives afterwards. CPF, CNPJ and
 * EAN-13 numbers start as random digits, and their check digits are then computed from those. An
 * Endereco carries its Cidade, which the phone functions need for the area code, so make the
 * address first when the two should match.
 */
#include "tools/DadosBrasileiros.h"
#include "nucleo/Confere.h"

#include <QList>
#include "tools/EspacoNomes.h"

namespace tools {

namespace {

// Um picks by index with even odds, so adding, removing or reordering entries in these lists
// changes what a seed produces. A list must not be empty, or Um would ask for an index from 0 to
// -1. Qt reads the literals as UTF-8, so the file must stay in that encoding.
const QStringList nomesMasculinos = {
    "José", "João", "Antônio", "Francisco", "Carlos", "Paulo", "Pedro", "Lucas", "Luiz", "Marcos", "Luís",
    "Gabriel", "Rafael", "Daniel", "Marcelo", "Bruno", "Eduardo", "Felipe", "Raimundo", "Rodrigo", "Manoel",
    "Mateus", "André", "Fernando", "Fábio", "Leonardo", "Gustavo", "Guilherme", "Leandro", "Tiago", "Anderson",
    "Ricardo", "Márcio", "Jorge", "Sebastião", "Alexandre", "Roberto", "Edson", "Diego", "Vitor", "Sérgio",
    "Cláudio", "Renato", "Samuel", "Otávio", "Henrique", "Caio", "Vinícius", "Murilo", "Igor", "Wellington",
};
const QStringList nomesFemininos = {
    "Maria", "Ana", "Francisca", "Antônia", "Adriana", "Juliana", "Márcia", "Fernanda", "Patrícia", "Aline",
    "Sandra", "Camila", "Amanda", "Bruna", "Jéssica", "Letícia", "Júlia", "Luciana", "Vanessa", "Mariana",
    "Gabriela", "Vera", "Vitória", "Larissa", "Cláudia", "Beatriz", "Luana", "Rita", "Sônia", "Renata", "Eliane",
    "Josefa", "Simone", "Natália", "Cristiane", "Carla", "Débora", "Rosângela", "Jaqueline", "Rosa", "Daniela",
    "Aparecida", "Marlene", "Terezinha", "Raimunda", "Andréia", "Fabiana", "Lúcia", "Raquel", "Tatiane",
};
const QStringList sobrenomes = {
    "Silva", "Santos", "Oliveira", "Souza", "Rodrigues", "Ferreira", "Alves", "Pereira", "Lima", "Gomes",
    "Costa", "Ribeiro", "Martins", "Carvalho", "Almeida", "Lopes", "Soares", "Fernandes", "Vieira", "Barbosa",
    "Rocha", "Dias", "Nascimento", "Andrade", "Moreira", "Nunes", "Marques", "Machado", "Mendes", "Freitas",
    "Cardoso", "Ramos", "Gonçalves", "Santana", "Teixeira", "Araújo", "Pinto", "Correia", "Cavalcanti", "Monteiro",
    "Moura", "Campos", "Batista", "Azevedo", "Xavier", "Brandão", "Farias", "Peixoto", "Siqueira", "Toledo",
};
const QStringList preposicoes = {"da", "dos", "de", "do"};

// State, area code and CEP prefix sit in one row so that they agree with the city. Keep two digits
// in the area code and five in the prefix: phone and CEP lengths are built on them. They are text
// because a prefix such as 01310 starts with zero.
const QList<Cidade> cidades = {
    {"São Paulo", "SP", "11", "01310"},      {"Guarulhos", "SP", "11", "07010"},
    {"Campinas", "SP", "19", "13010"},       {"Santo André", "SP", "11", "09010"},
    {"Osasco", "SP", "11", "06010"},         {"Ribeirão Preto", "SP", "16", "14010"},
    {"Sorocaba", "SP", "15", "18010"},       {"Rio de Janeiro", "RJ", "21", "20040"},
    {"Niterói", "RJ", "21", "24020"},        {"Belo Horizonte", "MG", "31", "30110"},
    {"Uberlândia", "MG", "34", "38400"},     {"Contagem", "MG", "31", "32010"},
    {"Curitiba", "PR", "41", "80010"},       {"Londrina", "PR", "43", "86010"},
    {"Porto Alegre", "RS", "51", "90010"},   {"Caxias do Sul", "RS", "54", "95010"},
    {"Florianópolis", "SC", "48", "88010"},  {"Joinville", "SC", "47", "89201"},
    {"Salvador", "BA", "71", "40010"},       {"Feira de Santana", "BA", "75", "44001"},
    {"Recife", "PE", "81", "50010"},         {"Fortaleza", "CE", "85", "60010"},
    {"Goiânia", "GO", "62", "74003"},        {"Brasília", "DF", "61", "70040"},
    {"Belém", "PA", "91", "66010"},          {"Manaus", "AM", "92", "69005"},
    {"Vitória", "ES", "27", "29010"},        {"Natal", "RN", "84", "59010"},
    {"João Pessoa", "PB", "83", "58010"},    {"Campo Grande", "MS", "67", "79002"},
};
// A repeated entry raises its odds: "Rua" comes up three times in seven.
const QStringList tiposDeRua = {"Rua", "Rua", "Rua", "Avenida", "Travessa", "Alameda", "Praça"};
const QStringList nomesDeRua = {
    "das Flores", "XV de Novembro", "Sete de Setembro", "Tiradentes", "São João", "Brasil", "Getúlio Vargas",
    "Santos Dumont", "Rui Barbosa", "Dom Pedro II", "da Consolação", "Marechal Deodoro", "Duque de Caxias",
    "Barão do Rio Branco", "Castro Alves", "José Bonifácio", "das Palmeiras", "dos Andradas", "Independência",
    "Presidente Vargas", "Bahia", "Amazonas", "Paraná", "Goiás", "das Acácias", "dos Ipês", "Monteiro Lobato",
    "Machado de Assis", "Cecília Meireles", "Carlos Gomes", "Olavo Bilac", "Padre Anchieta", "Princesa Isabel",
};
const QStringList bairros = {
    "Centro", "Jardim América", "Vila Nova", "Santa Cecília", "Boa Vista", "Jardim Paulista", "Vila Mariana",
    "São José", "Santo Antônio", "Bela Vista", "Liberdade", "Cidade Nova", "Jardim das Flores", "Planalto",
    "Vila Industrial", "Parque São Jorge", "Alto da Boa Vista", "Santa Mônica", "Industrial", "Vila Real",
    "Jardim Europa", "Cohab", "Morada do Sol", "Nova Esperança", "Bom Retiro", "Floresta", "Cristo Rei",
};
const QStringList complementos = {"Apto 12", "Apto 304", "Casa 2", "Fundos", "Bloco B apto 21", "Sala 5",
                                  "Loja 3", "Apto 1101"};
const QStringList ramosDeEmpresa = {"Eletrônica", "Distribuidora", "Comercial", "Importadora", "Componentes",
                                    "Peças", "Atacadista", "Eletro"};
const QStringList sufixosDeEmpresa = {"Ltda", "Ltda", "Ltda", "S.A.", "ME", "EIRELI", "Comércio Ltda"};
const QStringList lugaresDeEmpresa = {"Santa Ifigênia", "Paulista", "do Brasil", "Nordeste", "Sul", "Central",
                                      "Minas", "Capital", "Nacional", "Bandeirantes", "Guanabara", "Pampa"};
const QStringList dominios = {"gmail.com", "hotmail.com", "yahoo.com.br", "uol.com.br", "bol.com.br",
                              "outlook.com", "terra.com.br", "ig.com.br"};

// Form D splits an accented letter into its base letter and combining marks, and the loop drops
// the marks: "João" becomes "Joao" and "ç" becomes "c".
QString SemAcentos(const QString& s)
{
    QString d = s.normalized(QString::NormalizationForm_D);
    QString r;
    for (QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing)
            r += c;
    return r;
}

// Weighted sum of the digits, reduced to one check digit. `pesos` needs at least one weight per
// digit, since it is read at the same index.
int Modulo11(const QString& digitos, const QList<int>& pesos)
{
    int soma = 0;
    for (qsizetype i = 0; i < digitos.size(); ++i)
        soma += digitos.at(i).digitValue() * pesos.at(i);
    // Remainders 0 and 1 give 0, because 11 - r would have two digits; 2 to 10 give 9 down to 1.
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

} // namespace

QString Sorteio::Digitos(int quantos)
{
    QString r;
    r.reserve(quantos);
    for (int i = 0; i < quantos; ++i)
        r += QChar(char16_t(u'0' + Entre(0, 9)));
    return r;
}

// For 123456789 the first sum is 210, remainder 1, so d1 is 0. The second sum is 255, remainder 2,
// so d2 is 9, and the result is "09".
QString DigitosCpf(const QString& base9)
{
    const int d1 = Modulo11(base9, {10, 9, 8, 7, 6, 5, 4, 3, 2});
    // The second digit also covers the first, so d1 must be appended before this sum, which has
    // ten weights.
    const int d2 = Modulo11(base9 + QString::number(d1), {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
    return QString::number(d1) + QString::number(d2);
}

// Weights alternate 1 and 3 from the left, and `base12` must hold at least twelve digits.
// 789000000001 sums to 7 + 24 + 9 + 3 = 43, so the digit is 7.
QChar DigitoEan13(const QString& base12)
{
    int soma = 0;
    for (qsizetype i = 0; i < 12; ++i)
        soma += base12.at(i).digitValue() * (i % 2 == 0 ? 1 : 3);
    // The outer remainder turns 10 into 0 when the sum is a multiple of ten: 789000000000 sums to
    // 40 and gives 0.
    return QChar(char16_t(u'0' + (10 - soma % 10) % 10));
}

QString NovoCpf(Sorteio& s)
{
    // Nine equal digits are drawn again: 111111111 would get check digits 11, a CPF of one
    // repeated digit, which passes the arithmetic but is conventionally rejected.
    QString base;
    do
        base = s.Digitos(9);
    while (base.count(base.at(0)) == 9);
    return base + DigitosCpf(base);
}

QString NovoCnpj(Sorteio& s)
{
    QString base;
    do
        base = s.Digitos(8);
    while (base.count(base.at(0)) == 8);
    // 0001 is the head office's branch number. It must be in place before the check digits, which
    // cover all twelve digits.
    base += QStringLiteral("0001");
    return base + DigitosCnpj(base);
}

QString NovoEan13(Sorteio& s)
{
    const QString base = QStringLiteral("789") + s.Digitos(9);
    return base + DigitoEan13(base);
}

// The coin chooses the list first, so the two lists weigh the same whatever their lengths.
QString PrimeiroNome(Sorteio& s)
{
    return s.Chance(0.5) ? s.Um(nomesMasculinos) : s.Um(nomesFemininos);
}

// The result has at least a given name and a surname, as in "Maria Silva", and at its longest
// looks like "Ana Rita da Silva Souza". Email relies on there being a first word.
QString NomePessoa(Sorteio& s)
{
    QString nome = PrimeiroNome(s);
    // The second given name has a coin of its own, so it may come from the other list.
    if (s.Chance(0.25))
        nome += QLatin1Char(' ') + s.Um(s.Chance(0.5) ? nomesMasculinos : nomesFemininos);
    if (s.Chance(0.5))
        nome += QLatin1Char(' ') + s.Um(preposicoes);
    nome += QLatin1Char(' ') + s.Um(sobrenomes);
    if (s.Chance(0.6))
        nome += QLatin1Char(' ') + s.Um(sobrenomes);
    return nome;
}

QString NomeEmpresa(Sorteio& s)
{
    const QString meio = s.Chance(0.5) ? s.Um(sobrenomes) : s.Um(lugaresDeEmpresa);
    return s.Um(ramosDeEmpresa) + QLatin1Char(' ') + meio + QLatin1Char(' ') + s.Um(sufixosDeEmpresa);
}

Endereco NovoEndereco(Sorteio& s)
{
    Endereco e;
    e.rua = s.Um(tiposDeRua) + QLatin1Char(' ') + s.Um(nomesDeRua);
    e.numero = QString::number(s.Entre(1, 3500));
    e.complemento = s.Chance(0.25) ? s.Um(complementos) : QString();
    e.bairro = s.Um(bairros);
    e.cidade = s.Um(cidades);
    // The city must already be chosen: its five digits plus three drawn ones make the eight-digit
    // CEP. Street and district are drawn independently of the city.
    e.cep = e.cidade.prefixoCep + s.Digitos(3);
    return e;
}

QString Telefone(Sorteio& s, const Cidade& c)
{
    // Landline numbers start with 2 to 5 after the area code: "11", then "3", then seven digits
    // make ten.
    return c.ddd + QString::number(s.Entre(2, 5)) + s.Digitos(7);
}

QString Celular(Sorteio& s, const Cidade& c)
{
    // The leading 9 marks a mobile, and the next digit stays within 6 to 9: 2 + 1 + 1 + 7 digits
    // make eleven.
    return c.ddd + QStringLiteral("9") + QString::number(s.Entre(6, 9)) + s.Digitos(7);
}

// Uses the first and last words of the name, so middle names and prepositions drop out: "João da
// Silva Souza" gives joao.souza or joaosouza, sometimes with a number from 1 to 99. `nome` must
// contain a word, because the first part is read unchecked.
QString Email(Sorteio& s, const QString& nome)
{
    const QStringList partes = SemAcentos(nome).toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString usuario = partes.first();
    if (partes.size() > 1)
        usuario += (s.Chance(0.5) ? QStringLiteral(".") : QString()) + partes.last();
    if (s.Chance(0.4))
        usuario += QString::number(s.Entre(1, 99));
    return usuario + QLatin1Char('@') + s.Um(dominios);
}

// Gives the form 12.345.678-9. The digit after the hyphen is drawn like the others, not computed
// from them.
QString NovoRg(Sorteio& s)
{
    return s.Digitos(2) + QLatin1Char('.') + s.Digitos(3) + QLatin1Char('.') + s.Digitos(3) + QLatin1Char('-')
        + s.Digitos(1);
}

} // namespace tools
