// The company header in its two forms: a table of variants of the company
// row and the two settings, each compared as the list of what is drawn (text
// with its size and bold, the logo, the rule).

#include "platform/saida/Posicoes.h"
#include "platform/saida/SuperficieGravacao.h"
#include "printing/Cabecalho.h"
#include "printing/DadosFicha.h"
#include "printing/DesenhoFicha.h"

#include <gtest/gtest.h>
#include "printing/EspacoNomes.h"

namespace printing {

namespace {

using Tipo = ChamadaImpressao::Tipo;

// The company row of a shop that fills everything and prints every line,
// with the sizes and bold flags of a new database.
QHash<QString, QVariant> EmpresaCompleta()
{
    // Each variant is a small change to this row, so a new value here alters nearly every expected
    // list. Flags are -1 for on and 0 for off; sizes are text, which lets a variant hold one that
    // is no number.
    return {
        {"NomeEmpresa", "ELETRO NORVAT"}, {"EnderecoEmpresa", "Rua A, 1"}, {"Site", "norvat.com"},
        {"Telefone", "3333-4444"}, {"EmailSac", "sac@n"}, {"TelSAC", "0800"}, {"EmailSuporte", "sup@n"},
        {"TelSuporte", "5555"}, {"EmailVendas", "ven@n"}, {"TelVendas", "6666"}, {"CpfCnpj", "12345678000195"},
        {"IE", "110"}, {"ImpriNome", -1}, {"ImpriEndereco", -1}, {"ImpriSite", -1}, {"ImpriSAC", -1},
        {"ImpriSuporte", -1}, {"ImpriVendas", -1}, {"ImpriCPFCNPJ", -1}, {"NomeNegrito", -1},
        {"EnderecoNegrito", 0}, {"SiteNegrito", 0}, {"SacNegrito", 0}, {"SuporteNegrito", 0},
        {"VendasNegrito", 0}, {"CpfCnpjNegrito", 0}, {"NomeTamanho", "12"}, {"EnderecoTamanho", "10"},
        {"SiteTamanho", "10"}, {"SacTamanho", "10"}, {"SuporteTamanho", "10"}, {"VendasTamanho", "10"},
        {"CpfCnpjTamanho", "8"},
    };
}

// What one header draws, one item a line: "text|size|b" (b when bold), the
// logo's rectangle, the rule's X span and height. Checks the X of every text
// on the way (centred in the full header, 100 in the compact one).
QStringList Desenhado(bool compacto, bool autoLinha, bool logo, const QHash<QString, QVariant>& muda,
                      QString* erro = nullptr)
{
    // The surface records calls instead of printing them. AutoLinha goes in through DesenhoFicha,
    // while the logo flag goes straight to the header function.
    SuperficieGravacao p;
    DesenhoFicha d(p, autoLinha);
    LinhaFicha empresa(EmpresaCompleta());
    // Changes overwrite single fields of the full row; an invalid QVariant leaves the field
    // present but without value.
    for (auto it = muda.constBegin(); it != muda.constEnd(); ++it)
        empresa.Define(it.key(), it.value());
    // The picture is real even when logo is false, so in those variants only the flag can keep it
    // off the sheet.
    QImage figura(20, 16, QImage::Format_RGB32);
    figura.fill(Qt::red);
    if (compacto)
        CabecalhoCompacto(d, empresa, logo, figura);
    else
        CabecalhoCompleto(d, empresa, logo, figura);
    QStringList r;
    // Calls of any other type are passed over, so the list says nothing about them.
    for (const ChamadaImpressao& c : p.Gravacao().chamadas) {
        if (c.tipo == Tipo::Texto) {
            r << QStringLiteral("%1|%2%3").arg(c.texto).arg(c.tamanho).arg(c.negrito ? "|b" : "");
            // Text width depends on size and weight, so the expected centre is measured on a fresh
            // surface set to the recorded font; the font of p has moved on by now.
            const double xEsperado = compacto ? 100 : XCentro(p.ScaleWidth(), [&] {
                SuperficieGravacao m;
                m.FontSize(c.tamanho);
                m.FontBold(c.negrito);
                return m.TextWidth(c.texto);
            }());
            // Wrong positions are gathered in the caller's string instead of failing here, so one
            // run reports every misplaced line and the text list stays free of coordinates.
            if (c.x != xEsperado && erro)
                *erro += QStringLiteral("%1 em x=%2, esperado %3\n").arg(c.texto).arg(c.x).arg(xEsperado);
        } else if (c.tipo == Tipo::Figura) {
            r << QStringLiteral("logo (%1,%2)-(%3,%4)").arg(c.x).arg(c.y).arg(c.x2).arg(c.y2);
        } else if (c.tipo == Tipo::CaixaCheia) {
            // A right edge equal to the surface width is written as W, which keeps the expected
            // text independent of the paper: a 5-twip rule across the sheet reads "regua 0-W 5".
            r << QStringLiteral("regua %1-%2 %3")
                     .arg(c.x)
                     .arg(c.x2 == p.ScaleWidth() ? QStringLiteral("W") : QString::number(c.x2))
                     .arg(c.y2 - c.y);
        }
    }
    // The header ends with bold off, below its last item.
    if (!compacto && p.FontBold() && erro)
        *erro += QStringLiteral("negrito ficou ligado\n");
    return r;
}

} // namespace

TEST(Cabecalho, VariantesCompletoECompacto)
{
    const QString nome = QStringLiteral("ELETRO NORVAT|12|b");
    const QString endereco = QStringLiteral("Rua A, 1|10");
    const QString site = QStringLiteral("norvat.com-3333-4444|10");
    const QString logo = QStringLiteral("logo (100,200)-(1100,1000)");
    const QString sac = QStringLiteral("sac@n-0800|10");
    const QString suporte = QStringLiteral("sup@n-5555|10");
    const QString vendas = QStringLiteral("ven@n-6666|10");
    // Fourteen digits are cut 2-3-3-4/2, so 12345678000195 becomes 12-345-678-0001/95, with the
    // I.E joined on after two hyphens.
    const QString cnpj = QStringLiteral("C.N.P.J: 12-345-678-0001/95--I.E: 110|8");
    const QString regua = QStringLiteral("regua 0-W 5");
    // An invalid QVariant stands for a column without value, which the header treats differently
    // from 0: a print flag without value still prints, and a bold flag without value is bold.
    const QVariant nada;

    struct Caso {
        const char* nome;
        bool compacto;
        bool autoLinha;
        bool logo;
        // Fields that differ from EmpresaCompleta; an empty hash runs the row as it is.
        QHash<QString, QVariant> muda;
        QStringList esperado;
    };
    // The three flags are compact, AutoLinha and logo, and the items stand in drawing order: the
    // full header puts the logo after the site, the compact one starts with it. The full header
    // draws its rule only with AutoLinha, the compact one even without. Compact text is size 8 and
    // not bold whatever the row says. A missing or unreadable size falls back to 10, or to 8 for
    // the CPF/CNPJ. Eleven digits count as a CPF; the twelve of 345678000195 are padded to
    // 00345678000195 and masked as a CNPJ.
    const Caso casos[] = {
        {"completo, tudo ligado", false, true, true, {},
         {nome, endereco, site, logo, sac, suporte, vendas, cnpj, regua}},
        {"completo sem AutoLinha nem logo", false, false, false, {},
         {nome, endereco, site, sac, suporte, vendas, cnpj}},
        {"nome desligado", false, false, false, {{"ImpriNome", 0}},
         {endereco, site, sac, suporte, vendas, cnpj}},
        {"endereço desligado", false, false, false, {{"ImpriEndereco", 0}},
         {nome, site, sac, suporte, vendas, cnpj}},
        {"site desligado", false, false, false, {{"ImpriSite", 0}}, {nome, endereco, sac, suporte, vendas, cnpj}},
        {"SAC desligado", false, false, false, {{"ImpriSAC", 0}}, {nome, endereco, site, suporte, vendas, cnpj}},
        {"suporte desligado", false, false, false, {{"ImpriSuporte", 0}}, {nome, endereco, site, sac, vendas, cnpj}},
        {"vendas desligado", false, false, false, {{"ImpriVendas", 0}}, {nome, endereco, site, sac, suporte, cnpj}},
        {"CPF/CNPJ desligado", false, false, false, {{"ImpriCPFCNPJ", 0}},
         {nome, endereco, site, sac, suporte, vendas}},
        {"sinal de impressão sem valor imprime", false, false, false, {{"ImpriNome", nada}},
         {nome, endereco, site, sac, suporte, vendas, cnpj}},
        {"negrito sem valor é negrito, tamanhos", false, false, false,
         {{"EnderecoNegrito", nada}, {"NomeNegrito", 0}, {"NomeTamanho", "16"}, {"SiteTamanho", nada},
          {"SacTamanho", "grande"}, {"CpfCnpjTamanho", nada}},
         {"ELETRO NORVAT|16", "Rua A, 1|10|b", site, sac, suporte, vendas, cnpj}},
        {"CPF de onze dígitos, sem I.E", false, false, false, {{"CpfCnpj", "01234567890"}, {"IE", nada}},
         {nome, endereco, site, sac, suporte, vendas, "C.P.F: 012-345-678/90--I.E: |8"}},
        {"CNPJ curto recebe zeros", false, false, false, {{"CpfCnpj", "345678000195"}},
         {nome, endereco, site, sac, suporte, vendas, "C.N.P.J: 00-345-678-0001/95--I.E: 110|8"}},
        {"sem CPF/CNPJ não há linha", false, false, false, {{"CpfCnpj", nada}},
         {nome, endereco, site, sac, suporte, vendas}},
        {"site e telefone sem valor", false, false, false, {{"Site", nada}, {"Telefone", nada}, {"EmailSac", nada}},
         {nome, endereco, "-|10", "-0800|10", suporte, vendas, cnpj}},
        {"nome sem valor sai como linha vazia", false, false, false, {{"NomeEmpresa", nada}},
         {endereco, site, sac, suporte, vendas, cnpj}},
        {"tudo desligado, com régua", false, true, false,
         {{"ImpriNome", 0}, {"ImpriEndereco", 0}, {"ImpriSite", 0}, {"ImpriSAC", 0}, {"ImpriSuporte", 0},
          {"ImpriVendas", 0}, {"ImpriCPFCNPJ", 0}},
         {regua}},
        {"compacto, tudo ligado", true, false, true, {},
         {logo, "ELETRO NORVAT|8", "Rua A, 1|8", "norvat.com-3333-4444|8", "sac@n-0800|8", "sup@n-5555|8",
          "ven@n-6666|8", "C.N.P.J: 12-345-678-0001/95--I.E: 110|8", regua}},
        {"compacto sem logo, linhas desligadas: régua sempre", true, false, false,
         {{"ImpriNome", 0}, {"ImpriSite", 0}, {"ImpriSAC", 0}, {"ImpriSuporte", 0}, {"ImpriVendas", 0},
          {"ImpriCPFCNPJ", 0}},
         {"Rua A, 1|8", regua}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QString erro;
        // Joining the items gives one text per side, so a missing or swapped line shows up in the
        // failure message.
        EXPECT_EQ(Desenhado(c.compacto, c.autoLinha, c.logo, c.muda, &erro).join('\n').toStdString(),
                  c.esperado.join('\n').toStdString());
        // Kept apart from the list check, so a line with the right text in the wrong place still
        // fails.
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    }
}

TEST(Cabecalho, LinhasSeguemUmaAbaixoDaOutraEALinhaVaziaFica)
{
    // A name without value still takes its line: the address goes one
    // 12-point line lower than the top.
    SuperficieGravacao p;
    // AutoLinha is on, since the checks at the end need the rule to be the last call.
    DesenhoFicha d(p, true);
    LinhaFicha empresa(EmpresaCompleta());
    empresa.Define(QStringLiteral("NomeEmpresa"), QVariant());
    CabecalhoCompleto(d, empresa, false, QImage());
    SuperficieGravacao m;
    // The name keeps its size 12 and bold from the row even without text, so the height has to be
    // measured with both.
    m.FontSize(12);
    m.FontBold(true);
    EXPECT_NEAR(p.Gravacao().Texto(QStringLiteral("Rua A, 1"))->y, m.TextHeight(), 0.001);
    // The rule is the last thing drawn; the body starts 5 twips below its top.
    const ChamadaImpressao& regua = p.Gravacao().chamadas.back();
    EXPECT_EQ(regua.tipo, Tipo::CaixaCheia);
    // The rule is 5 high, so the body begins exactly at its lower edge.
    EXPECT_EQ(p.CurrentY(), regua.y + 5);
    EXPECT_FALSE(p.FontBold());
    // The CPF/CNPJ line is size 8 as well, so this check passes whether the header sets 8 at its
    // end or just leaves it.
    EXPECT_EQ(p.FontSize(), 8);
}

} // namespace printing
