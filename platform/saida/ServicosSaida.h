#pragma once
// What the output code asks of the desktop beyond Servicos: the printer
// dialog and the printer chosen in it, a new print document on that printer,
// and running a program of the system to its end (LibreOffice, lp, xdg-mime).
// Code calls Saida(); tests install ServicosSaidaTeste (platform/saida/testes)
// to script the dialog, record the documents and the programs run.

#include "platform/saida/SuperficieImpressao.h"

#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include "platform/EspacoNomes.h"

class QWidget;

namespace platform {

// Where the next print documents go.
struct DestinoImpressao {
    QString impressora;                // a printer by name; empty: the system's default printer
    QString arquivoPdf;                // set: a PDF file instead of a printer (the dialog's "print to file")
    std::optional<QPageLayout> pagina; // the page chosen in the dialog; none: A4 portrait
};

struct ResultadoPrograma {
    bool iniciou = false;  // false: the program is missing or could not start
    bool terminou = false; // false: it was still running at the time limit and was ended
    int codigo = -1;
    QString saida;         // its standard output
    QString erros;         // its standard error
    bool Sucesso() const { return iniciou && terminou && codigo == 0; }
};

class ServicosSaida {
public:
    virtual ~ServicosSaida() = default;

    // The printer dialog. The printer chosen becomes the one every later
    // document goes to. Returns false on Cancel, which is an answer, not a
    // failure: the caller simply prints nothing.
    virtual bool EscolheImpressora(QWidget* pai = nullptr);
    const DestinoImpressao& Destino() const { return destino_; }
    void DefineDestino(const DestinoImpressao& destino) { destino_ = destino; }
    // The printer the next document goes to ("" when none is installed).
    virtual QString ImpressoraAtual();

    // A new document on the current printer. Nothing reaches the printer
    // before EndDoc; a document destroyed unfinished is thrown away. When no
    // printer is installed the first output throws ErroSaida (482).
    virtual std::unique_ptr<SuperficieImpressao> NovoDocumento(const QString& titulo);
    // The same on the current page turned to landscape (the paged lists);
    // the printer's page for later documents is left as it was.
    std::unique_ptr<SuperficieImpressao> NovoDocumentoPaisagem(const QString& titulo);

    // Sends a finished PDF file to the current printer (through CUPS' lp),
    // or copies it to the PDF file chosen in the dialog. Throws ErroSaida
    // (482) when there is no printer or it refuses the file.
    void ImprimePdf(const QString& arquivoPdf, const QString& titulo, int copias = 1);

    // Runs a program with its arguments (never through a shell) and waits for
    // its end, at most limiteMs; a program still running then is ended.
    virtual ResultadoPrograma ExecutaPrograma(const QString& programa, const QStringList& argumentos,
                                              int limiteMs = 60000);
    // The full path of an installed program, or empty text.
    virtual QString LocalizaPrograma(const QString& nome);

protected:
    DestinoImpressao destino_;
};

// The services in use; the production ones until a test installs others.
ServicosSaida& Saida();
// Installs services (nullptr: back to production). Not owned.
void DefineSaida(ServicosSaida* servicos);

} // namespace platform
