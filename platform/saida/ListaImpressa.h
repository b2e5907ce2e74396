#pragma once
// A paged list on the printer: a document in landscape, each page opened by
// its page line ("Página:  1" and two empty lines), rows of texts placed in
// columns on one line, and a new page before a row whose top is at or below
// the page-bottom limit (the printable height less a margin, in whole
// twips). A text is printed whole at its column: one wider than the column
// runs over its neighbour. The font is the caller's (Impressora()).
//
//   ListaImpressa lista(QStringLiteral("Pendência"), 500);
//   lista.Impressora().FontSize(8);
//   lista.LinhaPagina();
//   for (...) {
//       lista.ComecaLinha();                // new page first when needed
//       lista.Esquerda(200, codigo);        // left edge at x = 200
//       lista.Direita(150, telefone);       // right edge 150 twips from W
//       lista.TerminaLinha();
//   }
//   lista.Termina();                        // hands the document over
//
// The output throws ErroSaida as the print surface does; a list destroyed
// before Termina() is thrown away, nothing of it printed.
//
// ImprimeComEscolha is the print command of such a list, and of every other
// printout: the settings file says whether the printer dialog comes first,
// and a failure is told with its cause.

#include "platform/saida/SuperficieImpressao.h"

#include <QString>
#include <functional>
#include <memory>
#include "platform/EspacoNomes.h"

class QWidget;

namespace platform {

class ListaImpressa {
public:
    // A new document on the current printer (Saida()), in landscape.
    ListaImpressa(const QString& titulo, double margemInferior);

    SuperficieImpressao& Impressora() { return *documento_; }
    // The printable width, and the page-bottom limit, in twips.
    double Largura() const { return documento_->ScaleWidth(); }
    int Limite() const { return limite_; }
    // The number of the page being printed, from 1.
    int Pagina() const { return pagina_; }

    // The page line and two empty lines, in the current font.
    void LinhaPagina();
    // Begins a row at the current line, remembering its top; with
    // <testaPagina>, a row whose top is at or below the limit goes to a new
    // page, after its page line.
    void ComecaLinha(bool testaPagina = true);
    // A text of the row, left-aligned at x = n, or right-aligned so that it
    // ends n twips left of the printable width.
    void Esquerda(double n, const QString& texto);
    void Direita(double n, const QString& texto);
    void Coloca(bool direita, double n, const QString& texto) { direita ? Direita(n, texto) : Esquerda(n, texto); }
    // Ends the row: the position stands at the start of the next line.
    void TerminaLinha();
    // A filled rule 5 twips high across the page from the current line; the
    // position then stands at its lower edge.
    void Regua();
    // Ends the document, handing it to the printer.
    void Termina();

private:
    std::unique_ptr<SuperficieImpressao> documento_;
    int limite_ = 0;
    int pagina_ = 1;
    double topo_ = 0; // top of the current row
};

// How a print command ended.
enum class ResultadoImpressao {
    Impresso,  // <imprime> ran to its end
    Cancelado, // the user cancelled the printer dialog: nothing printed, nothing said
    Erro,      // told as "Erro ao imprimir" with its cause
};

// The print command of every printout: reads the key AutoImpressora of
// section Impressao of the settings file <ini> (LeImpressao: a fresh
// install shows the dialog); a true value ("1", "True") shows the printer
// dialog first, where a PDF file is one of the choices and Cancel ends the
// command quietly. A value that is no number and no truth word, or a failure
// of <imprime> (ErroSaida, ErroBanco or any other exception), shows "Erro ao
// imprimir" with what went wrong on the next line.
ResultadoImpressao ImprimeComEscolha(const QString& ini, QWidget* pai, const std::function<void()>& imprime);

// "Erro ao imprimir" and, on the next line, its cause (when there is one).
void MensagemErroImpressao(const QString& causa);

} // namespace platform
