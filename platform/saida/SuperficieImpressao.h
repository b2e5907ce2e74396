#pragma once
// The printer as the sheets draw on it: positions in twips (1/1440 inch) from
// the top-left corner of the printable area, a current position (CurrentX,
// CurrentY), the current font (size, bold, face) and the calls of the
// system's printer: Print a text that ends its line, TextWidth, Line and the
// filled box, PaintPicture, NewPage, EndDoc and KillDoc.
//
// The job opens with the first output. A surface destroyed with its job still
// open aborts it, so a failure that leaves a sheet half drawn never sends it to
// the printer. The font is Liberation Sans unless a caller names another;
// widths are measured with the real font metrics, the same for the painting
// surface (SuperficieImpressora) and the recording one (SuperficieGravacao).

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include "platform/EspacoNomes.h"

namespace platform {

inline constexpr double TwipsPorPolegada = 1440.0;
inline constexpr const char* FontePadraoImpressao = "Liberation Sans";
inline constexpr double TamanhoPadraoImpressao = 10.0;

class SuperficieImpressao {
public:
    virtual ~SuperficieImpressao();
    SuperficieImpressao(const SuperficieImpressao&) = delete;
    SuperficieImpressao& operator=(const SuperficieImpressao&) = delete;

    // The printable area, in twips.
    double ScaleWidth() const { return largura_; }
    double ScaleHeight() const { return altura_; }

    double CurrentX() const { return x_; }
    double CurrentY() const { return y_; }
    void CurrentX(double x) { x_ = x; }
    void CurrentY(double y) { y_ = y; }

    double FontSize() const { return tamanho_; }
    void FontSize(double pontos);
    bool FontBold() const { return negrito_; }
    void FontBold(bool negrito);
    QString FontName() const { return fonte_; }
    void FontName(const QString& nome);

    // Copies the printer makes of the whole document (the sheets print their
    // copies themselves; this is the printer's own count).
    int Copies() const { return copias_; }
    void Copies(int n);

    // The page being drawn, from 1.
    int Page() const { return pagina_; }
    // True between the first output and EndDoc/KillDoc.
    bool DocumentoAberto() const { return aberto_; }

    // Width of the text in the current font (the widest of its lines).
    double TextWidth(const QString& texto) const;
    // Height of the text: one line height per line.
    double TextHeight(const QString& texto = QString()) const;

    // Prints the text with its top at CurrentY from CurrentX and ends the
    // line: afterwards X = 0 and Y has moved down one line height per line
    // of the text. Line breaks inside the text (CR LF, LF or CR) start a new
    // line at the X where the text started. An empty text only moves Y down.
    // A line that would end below the printable area goes to a new page first.
    void Print(const QString& texto = QString());
    // Prints the text without ending the line: X moves to the text's end.
    void PrintContinuo(const QString& texto);

    // A line from (x1, y1) to (x2, y2); afterwards the position is (x2, y2).
    void Line(double x1, double y1, double x2, double y2);
    // The outline of the box (x1, y1)-(x2, y2); afterwards (x2, y2).
    void LineB(double x1, double y1, double x2, double y2);
    // The box filled in the fore colour (black); afterwards (x2, y2).
    void LineBF(double x1, double y1, double x2, double y2);
    // The picture scaled into the rectangle; the position does not move.
    void PaintPicture(const QImage& figura, double x, double y, double largura, double altura);

    // Ends the page; the next output goes to the top of a new one.
    void NewPage();
    // Ends the document and hands it to the printer. Without output nothing
    // is printed.
    void EndDoc();
    // Throws the open document away; nothing of it is printed.
    void KillDoc();

    // The font of the current state, sized in twips (one pixel = one twip).
    QFont FonteAtual() const;

protected:
    SuperficieImpressao(double largura, double altura);

    // What a device does. The base keeps the state and calls these with
    // positions in twips.
    virtual void AbreDispositivo() = 0;
    virtual void DesenhaTexto(double x, double y, const QString& linha, const QFont& fonte) = 0;
    virtual void DesenhaLinha(double x1, double y1, double x2, double y2) = 0;
    virtual void DesenhaCaixa(double x1, double y1, double x2, double y2, bool cheia) = 0;
    virtual void DesenhaFigura(const QImage& figura, double x, double y, double largura, double altura) = 0;
    virtual void PaginaDispositivo() = 0;
    virtual void FechaDispositivo() = 0;
    virtual void AbortaDispositivo() = 0;
    virtual void CopiasDispositivo(int) {}

    // For the destructors of the devices: aborts a job still open.
    void AbortaSeAberto() noexcept;
    void DefineArea(double largura, double altura)
    {
        largura_ = largura;
        altura_ = altura;
    }

private:
    void GaranteAberto();
    void MudouFonte();
    double AlturaLinha() const;

    double largura_;
    double altura_;
    double x_ = 0;
    double y_ = 0;
    double tamanho_ = TamanhoPadraoImpressao;
    bool negrito_ = false;
    QString fonte_ = QString::fromLatin1(FontePadraoImpressao);
    int copias_ = 1;
    int pagina_ = 1;
    bool aberto_ = false;
    mutable std::unique_ptr<QFontMetricsF> metricas_;  // measures of the current font, made on first use
};

// The lines of a text broken at CR LF, LF or CR.
QStringList QuebraLinhas(const QString& texto);

} // namespace platform
