#pragma once
// Scriptable output services for tests: the printer dialog answers from a
// queue, every print document is a recording surface kept in `documentos`
// (or a real PDF when `arquivoPdf` is set) on the page of Destino() (A4
// portrait when none), and programs are not run but
// recorded and answered by `responde`. Installs itself on construction and
// puts the production services back on destruction.

#include "platform/saida/ServicosSaida.h"
#include "platform/saida/SuperficieGravacao.h"

#include <QMap>
#include <deque>
#include <functional>
#include <optional>
#include <vector>
#include "platform/EspacoNomes.h"

namespace platform {

class ServicosSaidaTeste : public ServicosSaida {
public:
    ServicosSaidaTeste();
    ~ServicosSaidaTeste() override;

    bool EscolheImpressora(QWidget* pai) override;
    QString ImpressoraAtual() override;
    std::unique_ptr<SuperficieImpressao> NovoDocumento(const QString& titulo) override;
    ResultadoPrograma ExecutaPrograma(const QString& programa, const QStringList& argumentos, int limiteMs) override;
    QString LocalizaPrograma(const QString& nome) override;

    // The last document (nullptr when none was created).
    const GravacaoImpressao* UltimoDocumento() const;

    // Next answers of the printer dialog: a printer's name, a PDF file's path
    // (ending ".pdf": the dialog's print to file, kept in arquivoPdf), or
    // nullopt for Cancel. An empty queue answers OK with the printer already
    // chosen.
    std::deque<std::optional<QString>> respostasImpressora;
    int dialogosImpressora = 0;
    QString impressora = QStringLiteral("Impressora Teste");
    bool semImpressora = false; // documents fail at their first output
    QString arquivoPdf;         // set: documents are drawn into this PDF file
    std::vector<std::shared_ptr<GravacaoImpressao>> documentos;

    // Programs "installed": name -> path. None by default.
    QMap<QString, QString> programas;
    // Programs run: the program followed by its arguments.
    std::vector<QStringList> execucoes;
    // Answers a run; by default a success with no output.
    std::function<ResultadoPrograma(const QString&, const QStringList&)> responde;
};

} // namespace platform
