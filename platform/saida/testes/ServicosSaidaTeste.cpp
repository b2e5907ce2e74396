/*
 * Answers output requests from fields the test sets and records what was asked. The object is the
 * installed service for exactly its own lifetime. A dialog answer changes the printer or the PDF
 * path, and NovoDocumento later reads that state to choose between a PDF surface and a recording
 * one.
 */
#include "platform/saida/testes/ServicosSaidaTeste.h"

#include "platform/saida/SuperficieImpressora.h"
#include "platform/EspacoNomes.h"

namespace platform {

ServicosSaidaTeste::ServicosSaidaTeste()
{
    DefineSaida(this);
}

ServicosSaidaTeste::~ServicosSaidaTeste()
{
    DefineSaida(nullptr);
}

bool ServicosSaidaTeste::EscolheImpressora(QWidget*)
{
    ++dialogosImpressora;
    if (respostasImpressora.empty())
        return true;
    const std::optional<QString> resposta = respostasImpressora.front();
    respostasImpressora.pop_front();
    if (!resposta)
        return false;
    // arquivoPdf stays set when a later answer names a printer, so documents keep going to the PDF
    // until the test clears it.
    if (resposta->endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        arquivoPdf = *resposta;
    else
        impressora = *resposta;
    return true;
}

QString ServicosSaidaTeste::ImpressoraAtual()
{
    return semImpressora ? QString() : impressora;
}

std::unique_ptr<SuperficieImpressao> ServicosSaidaTeste::NovoDocumento(const QString& titulo)
{
    if (!arquivoPdf.isEmpty())
        return std::make_unique<SuperficieImpressora>(arquivoPdf, titulo, destino_.pagina.value_or(PaginaA4Padrao()));
    // documentos holds a share of the recording, so it stays readable after the surface is
    // destroyed. PDF documents return earlier and are not listed.
    auto gravacao = std::make_shared<GravacaoImpressao>();
    gravacao->titulo = titulo;
    gravacao->impressora = ImpressoraAtual();
    documentos.push_back(gravacao);
    // The page chosen for the document (landscape lists), else A4 portrait.
    const QSizeF area = destino_.pagina ? AreaTwips(*destino_.pagina) : AreaA4Twips();
    auto superficie = std::make_unique<SuperficieGravacao>(gravacao, area.width(), area.height());
    superficie->SimulaSemImpressora(semImpressora);
    return superficie;
}

ResultadoPrograma ServicosSaidaTeste::ExecutaPrograma(const QString& programa, const QStringList& argumentos, int)
{
    // Recorded before responde is called, so the answer function already finds its own run in the
    // list.
    execucoes.push_back(QStringList{programa} + argumentos);
    if (responde)
        return responde(programa, argumentos);
    ResultadoPrograma r;
    r.iniciou = true;
    r.terminou = true;
    r.codigo = 0;
    return r;
}

QString ServicosSaidaTeste::LocalizaPrograma(const QString& nome)
{
    return programas.value(nome);
}

const GravacaoImpressao* ServicosSaidaTeste::UltimoDocumento() const
{
    return documentos.empty() ? nullptr : documentos.back().get();
}

} // namespace platform
