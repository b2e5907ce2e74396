/*
 * Keeps the state of a print job (position, font, page, open or closed) and turns the sheets'
 * calls into device calls with resolved positions. Each output first passes through GaranteAberto,
 * which opens the device once; text is then split into lines, measured, and moved to a new page
 * when it does not fit. EndDoc and KillDoc close the job and reset page and position but keep the
 * font and copies, so the next output starts another document.
 */
#include "platform/saida/SuperficieImpressao.h"

#include <QRegularExpression>
#include <algorithm>
#include "platform/EspacoNomes.h"

namespace platform {

QStringList QuebraLinhas(const QString& texto)
{
    // CR LF comes first in the pattern so that the pair counts as one break. An empty text still
    // gives one empty line, which is why Print() with no text moves down one line.
    static const QRegularExpression quebra(QStringLiteral("\r\n|\n|\r"));
    return texto.split(quebra);
}

SuperficieImpressao::SuperficieImpressao(double largura, double altura) : largura_(largura), altura_(altura)
{
}

SuperficieImpressao::~SuperficieImpressao() = default;

void SuperficieImpressao::FontSize(double pontos)
{
    // A size below one point cannot be drawn; the printer takes its smallest.
    tamanho_ = std::max(pontos, 1.0);
    MudouFonte();
}

void SuperficieImpressao::FontBold(bool negrito)
{
    negrito_ = negrito;
    MudouFonte();
}

void SuperficieImpressao::FontName(const QString& nome)
{
    fonte_ = nome.isEmpty() ? QString::fromLatin1(FontePadraoImpressao) : nome;
    MudouFonte();
}

void SuperficieImpressao::Copies(int n)
{
    copias_ = std::max(n, 1);
    CopiasDispositivo(copias_);
}

// Pixel sizes are whole twips: 10 points give 200 pixels, 8.25 points give 165.
QFont SuperficieImpressao::FonteAtual() const
{
    QFont fonte(fonte_);
    // One pixel is one twip: 1 point = 20 twips.
    fonte.setPixelSize(std::max(1, static_cast<int>(tamanho_ * 20.0 + 0.5)));
    fonte.setBold(negrito_);
    fonte.setHintingPreference(QFont::PreferNoHinting);
    fonte.setStyleStrategy(QFont::PreferOutline);
    return fonte;
}

// Each font setter must end here, or TextWidth and AlturaLinha would go on measuring with the old
// font.
void SuperficieImpressao::MudouFonte()
{
    metricas_.reset();
}

double SuperficieImpressao::TextWidth(const QString& texto) const
{
    if (!metricas_)
        metricas_ = std::make_unique<QFontMetricsF>(FonteAtual());
    double maior = 0;
    for (const QString& linha : QuebraLinhas(texto))
        maior = std::max(maior, metricas_->horizontalAdvance(linha));
    return maior;
}

double SuperficieImpressao::AlturaLinha() const
{
    if (!metricas_)
        metricas_ = std::make_unique<QFontMetricsF>(FonteAtual());
    return metricas_->lineSpacing();
}

double SuperficieImpressao::TextHeight(const QString& texto) const
{
    return AlturaLinha() * QuebraLinhas(texto).size();
}

void SuperficieImpressao::GaranteAberto()
{
    if (aberto_)
        return;
    AbreDispositivo();  // throws when the printer cannot take the job
    // Set only after the device has opened: if opening throws, the job stays closed, the
    // destructor aborts nothing and the next output tries again.
    aberto_ = true;
    pagina_ = 1;
}

void SuperficieImpressao::Print(const QString& texto)
{
    GaranteAberto();
    const double altura = AlturaLinha();
    const double inicio = x_;
    const QStringList linhas = QuebraLinhas(texto);
    const QFont fonte = FonteAtual();
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        // With a height of 16000 and lines of 230, a line at Y 15800 would end at 16030 and so
        // goes to a new page. At Y 0 it is drawn even if too tall, since another page would not
        // help.
        if (y_ > 0 && y_ + altura > altura_)
            NewPage();
        if (!linhas[i].isEmpty())
            DesenhaTexto(inicio, y_, linhas[i], fonte);
        y_ += altura;
    }
    x_ = 0;
}

void SuperficieImpressao::PrintContinuo(const QString& texto)
{
    GaranteAberto();
    const double altura = AlturaLinha();
    const QStringList linhas = QuebraLinhas(texto);
    const QFont fonte = FonteAtual();
    double inicio = x_;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (y_ > 0 && y_ + altura > altura_)
            NewPage();
        if (!linhas[i].isEmpty())
            DesenhaTexto(inicio, y_, linhas[i], fonte);
        if (i + 1 < linhas.size()) {
            y_ += altura;
        } else {
            // Only X moves after the last line, so the next text continues beside it.
            x_ = inicio + TextWidth(linhas[i]);
        }
    }
}

void SuperficieImpressao::Line(double x1, double y1, double x2, double y2)
{
    GaranteAberto();
    DesenhaLinha(x1, y1, x2, y2);
    x_ = x2;
    y_ = y2;
}

void SuperficieImpressao::LineB(double x1, double y1, double x2, double y2)
{
    GaranteAberto();
    DesenhaCaixa(x1, y1, x2, y2, false);
    x_ = x2;
    y_ = y2;
}

void SuperficieImpressao::LineBF(double x1, double y1, double x2, double y2)
{
    GaranteAberto();
    DesenhaCaixa(x1, y1, x2, y2, true);
    x_ = x2;
    y_ = y2;
}

void SuperficieImpressao::PaintPicture(const QImage& figura, double x, double y, double largura, double altura)
{
    GaranteAberto();
    if (!figura.isNull())
        DesenhaFigura(figura, x, y, largura, altura);
}

void SuperficieImpressao::NewPage()
{
    // On a closed job this opens page 1 and leaves it blank; output continues on page 2.
    GaranteAberto();
    PaginaDispositivo();
    ++pagina_;
    x_ = 0;
    y_ = 0;
}

void SuperficieImpressao::EndDoc()
{
    if (aberto_) {
        // Cleared before the device call, so a failed close is not followed by an abort from the
        // destructor.
        aberto_ = false;
        FechaDispositivo();
    }
    pagina_ = 1;
    x_ = 0;
    y_ = 0;
}

void SuperficieImpressao::KillDoc()
{
    if (aberto_) {
        aberto_ = false;
        AbortaDispositivo();
    }
    pagina_ = 1;
    x_ = 0;
    y_ = 0;
}

void SuperficieImpressao::AbortaSeAberto() noexcept
{
    try {
        KillDoc();
    } catch (...) {
    }
}

} // namespace platform
