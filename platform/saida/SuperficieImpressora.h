#pragma once
// The print surface that draws: QPainter on a QPrinter writing a PDF. The
// document is drawn into a private temporary file; EndDoc then either hands
// that file to the printer (the delivery given by the printer service, which
// sends it to CUPS) or moves it to the PDF file asked for. KillDoc, or a
// surface destroyed with its job open, throws the file away, so nothing of a
// failed sheet reaches the printer.

#include "platform/saida/SuperficieImpressao.h"

#include <QPageLayout>
#include <QPainter>
#include <functional>
#include <memory>
#include "platform/EspacoNomes.h"

class QPrinter;

namespace platform {

// A4 portrait with 6.35 mm margins: the page of a PDF document and of a
// printer that reports no margins.
QPageLayout PaginaA4Padrao();

class SuperficieImpressora : public SuperficieImpressao {
public:
    // Hands the finished PDF (a temporary file, removed afterwards) to the
    // printer; throws ErroSaida when the printer does not take it.
    using Entrega = std::function<void(const QString& arquivoPdf, int copias, const QString& titulo)>;

    // A document written to the PDF file arquivoPdf when it ends.
    explicit SuperficieImpressora(const QString& arquivoPdf, const QString& titulo = QString(),
                                  const QPageLayout& pagina = PaginaA4Padrao());
    // A document handed to a printer when it ends.
    SuperficieImpressora(Entrega entrega, const QString& titulo, const QPageLayout& pagina = PaginaA4Padrao());
    ~SuperficieImpressora() override;

protected:
    void AbreDispositivo() override;
    void DesenhaTexto(double x, double y, const QString& linha, const QFont& fonte) override;
    void DesenhaLinha(double x1, double y1, double x2, double y2) override;
    void DesenhaCaixa(double x1, double y1, double x2, double y2, bool cheia) override;
    void DesenhaFigura(const QImage& figura, double x, double y, double largura, double altura) override;
    void PaginaDispositivo() override;
    void FechaDispositivo() override;
    void AbortaDispositivo() override;

private:
    void Prepara(const QPageLayout& pagina);

    QString destino_;
    Entrega entrega_;
    QString titulo_;
    QString temporario_;
    std::unique_ptr<QPrinter> impressora_;
    QPainter pintor_;
};

} // namespace platform
