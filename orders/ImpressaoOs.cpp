#include "orders/ImpressaoOs.h"

#include "nucleo/Ini.h"
#include "platform/Servicos.h"
#include "nucleo/Valores.h"
#include "nucleo/saida/ErroSaida.h"
#include "platform/saida/ListaImpressa.h"
#include "printing/FichaWord.h"

#include <QDir>
#include <optional>
#include "orders/EspacoNomes.h"

namespace orders {

namespace ImpressaoOs {

namespace {
QString Le(const QString& arquivo, const char* chave)
{
    return LeImpressao(QString::fromLatin1(chave), arquivo);
}

// A key that must read as yes or no; a failure that names it otherwise.
bool SimOuNao(const QString& arquivo, const char* chave)
{
    const QString valor = Le(arquivo, chave);
    const auto lido = ConverteBooleano(valor);
    if (!lido)
        throw ErroSaida(QStringLiteral("A opção %1 (em Norvat.ini) vale \"%2\", que não é True nem False.")
                            .arg(QString::fromLatin1(chave), valor.trimmed()));
    return *lido;
}

// The sheet or the template, once the printer is chosen.
Resultado ImprimeEscolhida(Sessao& sessao, const ChavesFicha& chaves, const ChaveOrdem& ordem, const QString& arquivo,
                           const QString& edita)
{
    if (SimOuNao(arquivo, "ImprimePadrao")) {
        bool ok = false;
        const QString texto = Le(arquivo, chaves.copias);
        const int copias = texto.trimmed().toInt(&ok);
        if (!ok || copias < 1)
            throw ErroSaida(QStringLiteral("O número de cópias %1 (em Norvat.ini) vale \"%2\"; use um número de 1 a 6.")
                                .arg(QString::fromLatin1(chaves.copias), texto.trimmed()));
        ImprimeFicha(sessao, chaves.tipo, copias, PedidoFicha::DaOrdem(ordem.codOs, ordem.nomeCliente));
        return Resultado::Impresso;
    }
    // The exit sheets print nothing and say nothing when their Abre key is
    // missing or neither yes nor no.
    std::optional<bool> abre;
    if (chaves.abreCalado)
        abre = ConverteBooleano(LeIni(QStringLiteral("Impressao"), QString::fromLatin1(chaves.abre), arquivo));
    else
        abre = SimOuNao(arquivo, chaves.abre);
    if (!abre)
        return Resultado::Cancelado;
    QString modelo;
    if (*abre) {
        // The name box starts with ".doc;.docx;", in the program folder.
        modelo = Sistema().EscolheArquivoAbrir(QString(), QDir(PastaPrograma()).filePath(QStringLiteral(".doc;.docx;")),
                                               QStringLiteral("Arquivos (.doc;docx;) (*.doc* *.docx*)"));
        if (modelo.isEmpty())
            return Resultado::Cancelado;
    } else {
        // No template of the shop's: the one installed with the program.
        modelo = Le(arquivo, chaves.modelo);
        if (modelo.trimmed().isEmpty())
            modelo = ModeloFichaPadrao(chaves.tipo);
    }
    // The template filler reports its own failures.
    return GeraFichaWord(sessao, chaves.tipo, ordem, modelo, edita) == ResultadoWord::Falhou ? Resultado::Erro
                                                                                     : Resultado::Impresso;
}
} // namespace

const ChavesFicha ChavesEntrada{"AbreEntrada", "EditaEntrada", "NOsEntrada", "OrdemEntrada", Ficha::Entrada};
const ChavesFicha ChavesSaida{"AbreDevo", "EditaDevo", "NOsSaida", "OrdemDevolucao", Ficha::Saida, true};
const ChavesFicha ChavesOrcamento{"AbreOrca", "EditaOrca", "NOsSaida", "OrdemOrcamento", Ficha::Orcamento};

Resultado Imprime(Sessao& sessao, const ChavesFicha& chaves, const ChaveOrdem& ordem, const QString& arquivo)
{
    const QString edita = Le(arquivo, chaves.edita);
    Resultado r = Resultado::Impresso;
    switch (ImprimeComEscolha(arquivo, nullptr, [&] { r = ImprimeEscolhida(sessao, chaves, ordem, arquivo, edita); })) {
    case ResultadoImpressao::Impresso:
        return r;
    case ResultadoImpressao::Cancelado:
        return Resultado::Cancelado;
    case ResultadoImpressao::Erro:
        break;
    }
    return Resultado::Erro;
}

} // namespace ImpressaoOs

} // namespace orders
