/*
 * Turns a print job into a list of calls that can be queried or written out as text, drawing
 * nothing. The base class resolves positions, page breaks and font state and then calls the device
 * overrides here, which append entries built by Nova to a shared record. Because the record is
 * held by shared_ptr, a caller who keeps a copy can still read it after the surface is gone. The
 * area functions give recorded pages the size of painted ones.
 */
#include "platform/saida/SuperficieGravacao.h"

#include "nucleo/saida/ErroSaida.h"

#include <QPageLayout>
#include <QPageSize>
#include "platform/EspacoNomes.h"

namespace platform {

QSizeF AreaTwips(const QPageLayout& pagina)
{
    // The painting surface draws a PDF at 1200 dots per inch; the same
    // numbers here keep both surfaces equal.
    const QRect r = pagina.paintRectPixels(1200);
    // The area is in whole dots before it becomes twips: one dot is 1440 / 1200 = 1.2 twips, so
    // 1000 dots give 1200 twips. Another rounding could move a page break on one surface only.
    return QSizeF(r.width() * TwipsPorPolegada / 1200.0, r.height() * TwipsPorPolegada / 1200.0);
}

// Each 6.35 mm margin is a quarter inch, or 360 twips. Keep the margins equal to those of
// PaginaA4Padrao.
QSizeF AreaA4Twips()
{
    // The painting surface gives a PDF an A4 page with 6.35 mm margins.
    return AreaTwips(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(6.35, 6.35, 6.35, 6.35),
                                 QPageLayout::Millimeter));
}

std::vector<ChamadaImpressao> GravacaoImpressao::DoTipo(ChamadaImpressao::Tipo tipo) const
{
    std::vector<ChamadaImpressao> r;
    for (const auto& c : chamadas)
        if (c.tipo == tipo)
            r.push_back(c);
    return r;
}

// One entry per printed line, not per Print call: the base splits at line breaks and skips empty
// lines, so A, an empty line and B give two entries.
QStringList GravacaoImpressao::Textos() const
{
    QStringList r;
    for (const auto& c : chamadas)
        if (c.tipo == ChamadaImpressao::Texto)
            r << c.texto;
    return r;
}

// Matches one whole line exactly. The pointer aims into chamadas, so it holds only until the next
// recorded call, which may move the vector's storage.
const ChamadaImpressao* GravacaoImpressao::Texto(const QString& t) const
{
    for (const auto& c : chamadas)
        if (c.tipo == ChamadaImpressao::Texto && c.texto == t)
            return &c;
    return nullptr;
}

bool GravacaoImpressao::Terminado() const
{
    return !chamadas.empty() && chamadas.back().tipo == ChamadaImpressao::Fim;
}

bool GravacaoImpressao::Abortado() const
{
    return !chamadas.empty() && chamadas.back().tipo == ChamadaImpressao::Aborto;
}

static QString Numero(double v)
{
    QString s = QString::number(v, 'f', 2);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    // A tiny negative such as -0.001 has been trimmed to -0 by now; writing 0 keeps rounding noise
    // out of the transcript.
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

QString GravacaoImpressao::Transcricao() const
{
    QString r;
    for (const auto& c : chamadas) {
        const QString p = QStringLiteral("p%1").arg(c.pagina);
        switch (c.tipo) {
        case ChamadaImpressao::Inicio:
            r += QStringLiteral("inicio\n");
            break;
        case ChamadaImpressao::Texto:
            // One arg call replaces all the markers in a single pass, so a printed text that
            // itself contains %1 is kept as it is.
            r += QStringLiteral("texto %1 x=%2 y=%3 %4pt%5 \"%6\"\n")
                     .arg(p, Numero(c.x), Numero(c.y), Numero(c.tamanho),
                          c.negrito ? QStringLiteral(" negrito") : QString(), c.texto);
            break;
        case ChamadaImpressao::Linha:
        case ChamadaImpressao::Caixa:
        case ChamadaImpressao::CaixaCheia: {
            const char* nome = c.tipo == ChamadaImpressao::Linha ? "linha"
                               : c.tipo == ChamadaImpressao::Caixa ? "caixa"
                                                                   : "caixa-cheia";
            r += QStringLiteral("%1 %2 (%3,%4)-(%5,%6)\n")
                     .arg(QLatin1String(nome), p, Numero(c.x), Numero(c.y), Numero(c.x2), Numero(c.y2));
            break;
        }
        case ChamadaImpressao::Figura:
            r += QStringLiteral("figura %1 (%2,%3)-(%4,%5) %6x%7\n")
                     .arg(p, Numero(c.x), Numero(c.y), Numero(c.x2), Numero(c.y2))
                     .arg(c.figura.width())
                     .arg(c.figura.height());
            break;
        case ChamadaImpressao::NovaPagina:
            r += QStringLiteral("nova-pagina %1\n").arg(p);
            break;
        case ChamadaImpressao::Fim:
            r += QStringLiteral("fim\n");
            break;
        case ChamadaImpressao::Aborto:
            r += QStringLiteral("aborto\n");
            break;
        case ChamadaImpressao::Copias:
            r += QStringLiteral("copias %1\n").arg(c.copias);
            break;
        }
    }
    return r;
}

// A null record is replaced by a new one, so the overrides can use gravacao_ unchecked.
SuperficieGravacao::SuperficieGravacao(std::shared_ptr<GravacaoImpressao> gravacao, double largura, double altura)
    : SuperficieImpressao(largura, altura),
      gravacao_(gravacao ? std::move(gravacao) : std::make_shared<GravacaoImpressao>())
{
}

// The abort has to start here: once this destructor has finished, the virtual AbortaDispositivo no
// longer resolves to this class.
SuperficieGravacao::~SuperficieGravacao()
{
    AbortaSeAberto();
}

ChamadaImpressao SuperficieGravacao::Nova(ChamadaImpressao::Tipo tipo) const
{
    ChamadaImpressao c;
    c.tipo = tipo;
    c.pagina = Page();
    c.tamanho = FontSize();
    c.negrito = FontBold();
    c.fonte = FontName();
    return c;
}

void SuperficieGravacao::AbreDispositivo()
{
    // Thrown before anything is recorded; the base stays closed, so destruction adds no Aborto.
    if (semImpressora_)
        throw ErroSaida(QStringLiteral("Nenhuma impressora está instalada."), 482);
    gravacao_->chamadas.push_back(Nova(ChamadaImpressao::Inicio));
    gravacao_->chamadas.back().pagina = 1;
}

void SuperficieGravacao::DesenhaTexto(double x, double y, const QString& linha, const QFont&)
{
    ChamadaImpressao c = Nova(ChamadaImpressao::Texto);
    c.x = x;
    c.y = y;
    c.texto = linha;
    gravacao_->chamadas.push_back(c);
}

void SuperficieGravacao::DesenhaLinha(double x1, double y1, double x2, double y2)
{
    ChamadaImpressao c = Nova(ChamadaImpressao::Linha);
    c.x = x1;
    c.y = y1;
    c.x2 = x2;
    c.y2 = y2;
    gravacao_->chamadas.push_back(c);
}

void SuperficieGravacao::DesenhaCaixa(double x1, double y1, double x2, double y2, bool cheia)
{
    ChamadaImpressao c = Nova(cheia ? ChamadaImpressao::CaixaCheia : ChamadaImpressao::Caixa);
    c.x = x1;
    c.y = y1;
    c.x2 = x2;
    c.y2 = y2;
    gravacao_->chamadas.push_back(c);
}

void SuperficieGravacao::DesenhaFigura(const QImage& figura, double x, double y, double largura, double altura)
{
    ChamadaImpressao c = Nova(ChamadaImpressao::Figura);
    c.x = x;
    c.y = y;
    c.x2 = x + largura;
    c.y2 = y + altura;
    c.figura = figura.size();
    gravacao_->chamadas.push_back(c);
}

void SuperficieGravacao::PaginaDispositivo()
{
    ChamadaImpressao c = Nova(ChamadaImpressao::NovaPagina);
    // The base raises its page number only after this returns, so the number is worked out here:
    // leaving page 1 records p2.
    c.pagina = Page() + 1;
    gravacao_->chamadas.push_back(c);
}

void SuperficieGravacao::FechaDispositivo()
{
    gravacao_->chamadas.push_back(Nova(ChamadaImpressao::Fim));
}

void SuperficieGravacao::AbortaDispositivo()
{
    gravacao_->chamadas.push_back(Nova(ChamadaImpressao::Aborto));
}

void SuperficieGravacao::CopiasDispositivo(int n)
{
    ChamadaImpressao c = Nova(ChamadaImpressao::Copias);
    c.copias = n;
    gravacao_->chamadas.push_back(c);
}

} // namespace platform
