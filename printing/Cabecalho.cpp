/*
 * Draws the company lines at the top of a sheet from one company row, whose columns decide what is
 * printed and how. Both layouts send the same constant line descriptions through a local lambda
 * that checks the print flag and writes to the surface d.p. The full layout also takes bold and
 * size from the row for each line, while the compact one sets a single size, so a line added or
 * removed has to be changed in both.
 */
#include "printing/Cabecalho.h"

#include "nucleo/Valores.h"
#include "platform/saida/SuperficieImpressao.h"
#include "printing/DadosFicha.h"
#include "printing/DesenhoFicha.h"
#include "printing/ImprimeAlinhado.h"
#include "printing/EspacoNomes.h"

namespace printing {

namespace {

// One line of the header: its print flag, bold flag, size field and default size.
struct LinhaCabecalho {
    const char* imprime;
    const char* negrito;
    const char* tamanho;
    double padrao;
};

// The strings are column names looked up at run time, whatever their case. A misspelt one raises
// no error: it reads as a missing value, so a flag counts as yes and a size becomes the default.
constexpr LinhaCabecalho Nome{"ImpriNome", "NomeNegrito", "NomeTamanho", 12};
constexpr LinhaCabecalho Endereco{"ImpriEndereco", "EnderecoNegrito", "EnderecoTamanho", 10};
constexpr LinhaCabecalho Site{"ImpriSite", "SiteNegrito", "SiteTamanho", 10};
constexpr LinhaCabecalho Sac{"ImpriSAC", "SacNegrito", "SacTamanho", 10};
constexpr LinhaCabecalho Suporte{"ImpriSuporte", "SuporteNegrito", "SuporteTamanho", 10};
constexpr LinhaCabecalho Vendas{"ImpriVendas", "VendasNegrito", "VendasTamanho", 10};
constexpr LinhaCabecalho CpfCnpj{"ImpriCPFCNPJ", "CpfCnpjNegrito", "CpfCnpjTamanho", 8};

// The size field as points; no value or not a number: the default.
double Tamanho(const LinhaFicha& e, const char* campo, double padrao)
{
    const QString t = e.Texto(QLatin1String(campo)).trimmed();
    bool ok = false;
    // A decimal comma is read as a point, so "10,5" gives 10.5. "0" and "-2" fail the v > 0 test,
    // and "1.234,5" becomes "1.234.5", which is no number; all three give padrao.
    const double v = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok && v > 0 ? v : padrao;
}

QString Junta(const LinhaFicha& e, const char* a, const char* b)
{
    // The dash stays when a side is empty: two empty fields print "-".
    return e.Texto(QLatin1String(a)) + QLatin1Char('-') + e.Texto(QLatin1String(b));
}

bool TemCpfCnpj(const LinhaFicha& e)
{
    return !e.Texto(QStringLiteral("CpfCnpj")).isEmpty();
}

QString LinhaCpfCnpj(const LinhaFicha& e)
{
    return TextoCpfCnpj(e.Texto(QStringLiteral("CpfCnpj")), e.Texto(QStringLiteral("IE")));
}

} // namespace

QString TextoCpfCnpj(const QString& cpfCnpj, const QString& ie)
{
    // The length is counted in characters, so the number has to come without punctuation. Any
    // length but 11, zero included, gets the C.N.P.J label.
    const QString rotulo = cpfCnpj.size() == 11 ? QStringLiteral("C.P.F: ") : QStringLiteral("C.N.P.J: ");
    return rotulo + MascaraCpfCnpj(cpfCnpj) + QStringLiteral("--I.E: ") + ie;
}

void DesenhaLogo(DesenhoFicha& d, const QImage& logo)
{
    d.p.PaintPicture(logo, 100, 200, 1000, 800);
}

void CabecalhoCompleto(DesenhoFicha& d, const LinhaFicha& e, bool comLogo, const QImage& logo)
{
    // Bold and size are set for every line, printed or not.
    auto linha = [&](const LinhaCabecalho& l, const QString& texto, bool imprime) {
        // A bold flag without a value counts as yes here.
        d.p.FontBold(e.NaoEhNao(QLatin1String(l.negrito)));
        d.p.FontSize(Tamanho(e, l.tamanho, l.padrao));
        if (imprime && e.NaoEhNao(QLatin1String(l.imprime)))
            ImprimeAlinhado(d.p, texto, QStringLiteral("Centro"));
    };
    linha(Nome, e.Texto(QStringLiteral("NomeEmpresa")), true);
    linha(Endereco, e.Texto(QStringLiteral("EnderecoEmpresa")), true);
    linha(Site, Junta(e, "Site", "Telefone"), true);
    if (comLogo)
        DesenhaLogo(d, logo);
    linha(Sac, Junta(e, "EmailSac", "TelSAC"), true);
    linha(Suporte, Junta(e, "EmailSuporte", "TelSuporte"), true);
    linha(Vendas, Junta(e, "EmailVendas", "TelVendas"), true);
    // The text is built either way; the last argument keeps a label without a number off the
    // sheet.
    linha(CpfCnpj, LinhaCpfCnpj(e), TemCpfCnpj(e));
    // Ends the bold that the last line may have left on, before the body is drawn.
    d.p.FontBold(false);
    d.p.Print();
    d.Regua();
}

void CabecalhoCompacto(DesenhoFicha& d, const LinhaFicha& e, bool comLogo, const QImage& logo)
{
    d.p.FontSize(8);
    if (comLogo)
        DesenhaLogo(d, logo);
    auto linha = [&](const LinhaCabecalho& l, const QString& texto, bool imprime) {
        // X is set again for each line, so each starts at the same margin.
        d.p.CurrentX(100);
        if (imprime && e.NaoEhNao(QLatin1String(l.imprime)))
            d.p.Print(texto);
    };
    linha(Nome, e.Texto(QStringLiteral("NomeEmpresa")), true);
    linha(Endereco, e.Texto(QStringLiteral("EnderecoEmpresa")), true);
    linha(Site, Junta(e, "Site", "Telefone"), true);
    linha(Sac, Junta(e, "EmailSac", "TelSAC"), true);
    linha(Suporte, Junta(e, "EmailSuporte", "TelSuporte"), true);
    linha(Vendas, Junta(e, "EmailVendas", "TelVendas"), true);
    linha(CpfCnpj, LinhaCpfCnpj(e), TemCpfCnpj(e));
    d.p.Print();
    d.ReguaSempre();
}

} // namespace printing
