#include "orders/ImpressaoOs.h"

#include "platform/Ini.h"
#include "platform/Servicos.h"
#include "platform/Valores.h"
#include "shell/Variaveis.h"

#include <exception>

namespace ImpressaoOs {

namespace {
ImprimeFichaFn& Impressora()
{
    static ImprimeFichaFn f;
    return f;
}
GeraFichaWordFn& Gerador()
{
    static GeraFichaWordFn f;
    return f;
}
EscolheImpressoraFn& Dialogo()
{
    static EscolheImpressoraFn f;
    return f;
}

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

const ChavesFicha ChavesEntrada{"AbreEntrada", "EditaEntrada", "NOsEntrada", "OrdemEntrada", FichaEntrada};

void DefineImprimeFicha(ImprimeFichaFn f) { Impressora() = std::move(f); }
void DefineGeraFichaWord(GeraFichaWordFn f) { Gerador() = std::move(f); }
void DefineEscolheImpressora(EscolheImpressoraFn f) { Dialogo() = std::move(f); }

Resultado Imprime(const ChavesFicha& chaves, const PedidoFicha& pedido, const QString& arquivo)
{
    const auto autoImpressora = ConverteBooleano(Le(arquivo, "AutoImpressora"));
    const QString edita = Le(arquivo, chaves.edita);
    Variaveis::EditaWord = edita;
    if (!autoImpressora)
        return Falha();
    if (*autoImpressora && Dialogo() && !Dialogo()())
        return Resultado::Cancelado;
    const auto padrao = ConverteBooleano(Le(arquivo, "ImprimePadrao"));
    if (!padrao)
        return Falha();
    Variaveis::CodOsAtual = pedido.codOs;
    Variaveis::NomeClienteAtual = pedido.nomeCliente;
    if (*padrao) {
        bool ok = false;
        const int copias = Le(arquivo, chaves.copias).trimmed().toInt(&ok);
        if (!ok || copias < 1 || !Impressora())
            return Falha();
        Variaveis::NumeroCopias = copias;
        try {
            Impressora()(chaves.tipo, copias, pedido);
        } catch (const std::exception&) {
            return Falha();
        }
        return Resultado::Impresso;
    }
    // The template: from here on a failure ends the print without a word.
    QString modelo;
    if (ConverteBooleano(Le(arquivo, chaves.abre)).value_or(false)) {
        modelo = Sistema().EscolheArquivoAbrir(QString(), QString(),
                                               QStringLiteral("Arquivos (.doc;docx;) (*.doc* *.docx*)"));
        if (modelo.isEmpty())
            return Resultado::Cancelado;
    } else {
        modelo = Le(arquivo, chaves.modelo);
    }
    Variaveis::ModeloWord = modelo;
    if (!Gerador())
        return Resultado::Cancelado;
    try {
        Gerador()(chaves.tipo, modelo, edita, pedido);
    } catch (const std::exception&) {
        return Resultado::Cancelado;
    }
    return Resultado::Impresso;
}

} // namespace ImpressaoOs
