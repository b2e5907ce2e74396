#include "orders/ImpressaoOs.h"

#include "nucleo/Ini.h"
#include "platform/Servicos.h"
#include "nucleo/Valores.h"
#include "platform/saida/ServicosSaida.h"
#include "printing/FichaWord.h"

#include <QDir>
#include <exception>
#include "orders/EspacoNomes.h"

namespace orders {

namespace ImpressaoOs {

namespace {
QString Le(const QString& arquivo, const char* chave)
{
    return LeIni(QStringLiteral("Impressao"), QString::fromLatin1(chave), arquivo);
}

Resultado Falha()
{
    Mensagem(QStringLiteral("Erro ao imprimir"));
    return Resultado::Erro;
}
} // namespace

const ChavesFicha ChavesEntrada{"AbreEntrada", "EditaEntrada", "NOsEntrada", "OrdemEntrada", Ficha::Entrada};
const ChavesFicha ChavesSaida{"AbreDevo", "EditaDevo", "NOsSaida", "OrdemDevolucao", Ficha::Saida};
const ChavesFicha ChavesOrcamento{"AbreOrca", "EditaOrca", "NOsSaida", "OrdemOrcamento", Ficha::Orcamento};

Resultado Imprime(const ChavesFicha& chaves, const ChaveOrdem& ordem, const QString& arquivo)
{
    const auto autoImpressora = ConverteBooleano(Le(arquivo, "AutoImpressora"));
    const QString edita = Le(arquivo, chaves.edita);
    if (!autoImpressora)
        return Falha();
    if (*autoImpressora && !Saida().EscolheImpressora())
        return Resultado::Cancelado;
    const auto padrao = ConverteBooleano(Le(arquivo, "ImprimePadrao"));
    if (!padrao)
        return Falha();
    if (*padrao) {
        bool ok = false;
        const int copias = Le(arquivo, chaves.copias).trimmed().toInt(&ok);
        if (!ok || copias < 1)
            return Falha();
        try {
            ImprimeFicha(chaves.tipo, copias, PedidoFicha::DaOrdem(ordem.codOs, ordem.nomeCliente));
        } catch (const std::exception&) {
            return Falha();
        }
        return Resultado::Impresso;
    }
    const auto abre = ConverteBooleano(Le(arquivo, chaves.abre));
    if (!abre)
        return Falha();
    QString modelo;
    if (*abre) {
        // The name box starts with ".doc;.docx;", in the program folder.
        modelo = Sistema().EscolheArquivoAbrir(QString(), QDir(PastaPrograma()).filePath(QStringLiteral(".doc;.docx;")),
                                               QStringLiteral("Arquivos (.doc;docx;) (*.doc* *.docx*)"));
        if (modelo.isEmpty())
            return Resultado::Cancelado;
    } else {
        modelo = Le(arquivo, chaves.modelo);
    }
    return GeraFichaWord(chaves.tipo, ordem, modelo, edita) == ResultadoWord::Falhou ? Resultado::Erro
                                                                                     : Resultado::Impresso;
}

} // namespace ImpressaoOs

} // namespace orders
