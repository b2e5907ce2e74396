#pragma once
// A print surface that draws nothing and records every output with its
// numbers: the resolved position in twips, the font size, bold, face and the
// page. Widths come from the same font metrics as the painting surface, so
// the positions a sheet computes are the ones it would print. Tests read the
// calls, or compare Transcricao() with a saved expected text.

#include "platform/saida/SuperficieImpressao.h"

#include <QPageLayout>
#include <QSize>
#include <memory>
#include <vector>
#include "platform/EspacoNomes.h"

namespace platform {

struct ChamadaImpressao {
    enum Tipo { Inicio, Texto, Linha, Caixa, CaixaCheia, Figura, NovaPagina, Fim, Aborto, Copias };
    Tipo tipo = Texto;
    int pagina = 1;
    double x = 0;
    double y = 0;
    double x2 = 0;  // lines and boxes: the second corner; pictures: x + width
    double y2 = 0;
    QString texto;  // texts: the printed line
    double tamanho = 0;
    bool negrito = false;
    QString fonte;
    QSize figura;   // pictures: the size of the image drawn
    int copias = 0; // Copias: the count set
};

// What one document recorded; it outlives the surface, so a test can read it
// after the code under test has destroyed its surface.
struct GravacaoImpressao {
    QString titulo;
    QString impressora;
    std::vector<ChamadaImpressao> chamadas;

    // The calls of one kind, in order.
    std::vector<ChamadaImpressao> DoTipo(ChamadaImpressao::Tipo tipo) const;
    // The printed texts, in order.
    QStringList Textos() const;
    // The first recorded text equal to t (nullptr when none).
    const ChamadaImpressao* Texto(const QString& t) const;
    bool Terminado() const;  // ended with EndDoc
    bool Abortado() const;   // thrown away
    // One line per call, numbers with at most two decimals, e.g.
    //   texto p1 x=200 y=240 10pt negrito "Nome"
    QString Transcricao() const;
};

// The printable area of an A4 page with the margins the painting surface
// gives a PDF file, in twips.
QSizeF AreaA4Twips();
// The printable area of a page, in twips, as the painting surface has it.
QSizeF AreaTwips(const QPageLayout& pagina);

class SuperficieGravacao : public SuperficieImpressao {
public:
    explicit SuperficieGravacao(std::shared_ptr<GravacaoImpressao> gravacao = nullptr,
                                double largura = AreaA4Twips().width(), double altura = AreaA4Twips().height());
    ~SuperficieGravacao() override;

    const GravacaoImpressao& Gravacao() const { return *gravacao_; }
    // Makes the first output fail as on a computer without a printer.
    void SimulaSemImpressora(bool sem = true) { semImpressora_ = sem; }
    std::shared_ptr<GravacaoImpressao> GravacaoCompartilhada() const { return gravacao_; }

protected:
    void AbreDispositivo() override;
    void DesenhaTexto(double x, double y, const QString& linha, const QFont& fonte) override;
    void DesenhaLinha(double x1, double y1, double x2, double y2) override;
    void DesenhaCaixa(double x1, double y1, double x2, double y2, bool cheia) override;
    void DesenhaFigura(const QImage& figura, double x, double y, double largura, double altura) override;
    void PaginaDispositivo() override;
    void FechaDispositivo() override;
    void AbortaDispositivo() override;
    void CopiasDispositivo(int n) override;

private:
    ChamadaImpressao Nova(ChamadaImpressao::Tipo tipo) const;
    std::shared_ptr<GravacaoImpressao> gravacao_;
    bool semImpressora_ = false;
};

} // namespace platform
