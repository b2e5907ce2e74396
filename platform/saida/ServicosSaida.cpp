/*
 * Decides where printed output goes and runs the outside programs it needs. The shared state is
 * destino_: EscolheImpressora replaces it after the dialog, and the document makers and ImprimePdf
 * read it, a chosen PDF file taking precedence over a printer. Documents for a printer come back
 * through a callback to ImprimePdf, which hands them to the lp command by way of ExecutaPrograma.
 */
#include "platform/saida/ServicosSaida.h"

#include "nucleo/saida/ErroSaida.h"
#include "platform/saida/SuperficieImpressora.h"

#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <algorithm>
#include "platform/EspacoNomes.h"

namespace platform {

namespace {
// The services put in place by DefineSaida, not owned here: they must outlive their use. Null
// brings back the built-in object in Saida(), which keeps its chosen destination while the program
// runs.
ServicosSaida* instalados = nullptr;

// The page of a printer: A4 portrait within the printer's own margins.
QPageLayout PaginaDaImpressora(const QString& nome)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(nome);
    if (info.isNull())
        return PaginaA4Padrao();
    QPrinter impressora(info, QPrinter::HighResolution);
    impressora.setPageSize(QPageSize(QPageSize::A4));
    impressora.setPageOrientation(QPageLayout::Portrait);
    QPageLayout pagina = impressora.pageLayout();
    if (pagina.margins(QPageLayout::Millimeter).isNull())
        pagina.setMargins(PaginaA4Padrao().margins(QPageLayout::Millimeter));
    return pagina;
}
} // namespace

ServicosSaida& Saida()
{
    static ServicosSaida producao;
    return instalados ? *instalados : producao;
}

void DefineSaida(ServicosSaida* servicos)
{
    instalados = servicos;
}

bool ServicosSaida::EscolheImpressora(QWidget* pai)
{
    QPrinter impressora(QPrinter::HighResolution);
    // The dialog opens on the previous choice; with none, Qt's default printer stands.
    if (!destino_.arquivoPdf.isEmpty()) {
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(destino_.arquivoPdf);
    } else if (!destino_.impressora.isEmpty()) {
        impressora.setPrinterName(destino_.impressora);
    }
    impressora.setPageLayout(destino_.pagina.value_or(PaginaA4Padrao()));
    QPrintDialog dialogo(&impressora, pai);
    dialogo.setWindowTitle(QStringLiteral("Imprimir"));
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    // Built from scratch so that an earlier PDF path does not survive the choice of a printer,
    // since it would win everywhere else. Cancel returns before this point and leaves the old
    // destination whole.
    DestinoImpressao novo;
    if (impressora.outputFormat() == QPrinter::PdfFormat && !impressora.outputFileName().isEmpty())
        novo.arquivoPdf = impressora.outputFileName();
    else
        novo.impressora = impressora.printerName();
    novo.pagina = impressora.pageLayout();
    destino_ = novo;
    return true;
}

QString ServicosSaida::ImpressoraAtual()
{
    if (!destino_.arquivoPdf.isEmpty())
        return destino_.arquivoPdf;
    return destino_.impressora.isEmpty() ? QPrinterInfo::defaultPrinterName() : destino_.impressora;
}

std::unique_ptr<SuperficieImpressao> ServicosSaida::NovoDocumento(const QString& titulo)
{
    if (!destino_.arquivoPdf.isEmpty())
        return std::make_unique<SuperficieImpressora>(destino_.arquivoPdf, titulo,
                                                      destino_.pagina.value_or(PaginaA4Padrao()));
    const QString nome = ImpressoraAtual();
    if (nome.isEmpty())  // no printer: the first output reports it
        return std::make_unique<SuperficieImpressora>(QString(), titulo);
    // Captures this, so these services must outlive the document. ImprimePdf reads destino_ when
    // the callback runs, not when the document is made.
    auto entrega = [this](const QString& arquivo, int copias, const QString& tituloJob) {
        ImprimePdf(arquivo, tituloJob, copias);
    };
    return std::make_unique<SuperficieImpressora>(entrega, titulo, destino_.pagina.value_or(PaginaDaImpressora(nome)));
}

// Lends NovoDocumento a landscape page by changing destino_ for the length of the call. The page
// chosen in the dialog comes first, then the printer's own, or the standard A4 for a PDF file.
std::unique_ptr<SuperficieImpressao> ServicosSaida::NovoDocumentoPaisagem(const QString& titulo)
{
    const DestinoImpressao antes = destino_;
    QPageLayout pagina = destino_.pagina ? *destino_.pagina
                         : destino_.arquivoPdf.isEmpty() ? PaginaDaImpressora(ImpressoraAtual())
                                                         : PaginaA4Padrao();
    pagina.setOrientation(QPageLayout::Landscape);
    destino_.pagina = pagina;
    // Restores the destination even when NovoDocumento throws; otherwise later portrait documents
    // would come out in landscape.
    const auto volta = qScopeGuard([&] { destino_ = antes; });
    return NovoDocumento(titulo);
}

void ServicosSaida::ImprimePdf(const QString& arquivoPdf, const QString& titulo, int copias)
{
    if (!destino_.arquivoPdf.isEmpty()) {
        // QFile::copy refuses to overwrite, so an existing file has to go first.
        QFile::remove(destino_.arquivoPdf);
        if (!QFile::copy(arquivoPdf, destino_.arquivoPdf))
            throw ErroSaida(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(destino_.arquivoPdf), 75);
        return;
    }
    const QString nome = ImpressoraAtual();
    if (nome.isEmpty())
        throw ErroSaida(QStringLiteral("Nenhuma impressora está instalada."), 482);
    // At least one copy is asked for: a count of 0 or less is sent as 1.
    QStringList args{QStringLiteral("-d"), nome, QStringLiteral("-n"), QString::number(std::max(copias, 1))};
    if (!titulo.isEmpty())
        args << QStringLiteral("-t") << titulo;
    // The -- ends the options, so a file name starting with a dash is still read as a file.
    args << QStringLiteral("--") << arquivoPdf;
    const ResultadoPrograma r = ExecutaPrograma(QStringLiteral("lp"), args, 120000);
    if (!r.iniciou)
        throw ErroSaida(QStringLiteral("O programa de impressão (lp, do CUPS) não está instalado."), 482);
    if (!r.Sucesso())
        throw ErroSaida(QStringLiteral("A impressora %1 não aceitou o documento.").arg(nome), 482);
}

// Blocks the caller until the program ends: up to 30 seconds to start, then limiteMs, then 5 more
// seconds after a kill. A result without iniciou means it never started; one with iniciou but
// without exit code or output being read means it ran out of time.
ResultadoPrograma ServicosSaida::ExecutaPrograma(const QString& programa, const QStringList& argumentos, int limiteMs)
{
    ResultadoPrograma r;
    QProcess processo;
    processo.setProgram(programa);
    processo.setArguments(argumentos);
    processo.start(QIODevice::ReadOnly);
    if (!processo.waitForStarted(30000))
        return r;
    r.iniciou = true;
    if (!processo.waitForFinished(limiteMs)) {
        processo.kill();
        processo.waitForFinished(5000);
        return r;
    }
    r.terminou = processo.exitStatus() == QProcess::NormalExit;
    r.codigo = processo.exitCode();
    // QProcess gathers both streams while waiting, so a program with much output does not stall on
    // a full pipe before this read.
    r.saida = QString::fromUtf8(processo.readAllStandardOutput());
    r.erros = QString::fromUtf8(processo.readAllStandardError());
    return r;
}

QString ServicosSaida::LocalizaPrograma(const QString& nome)
{
    return QStandardPaths::findExecutable(nome);
}

} // namespace platform
