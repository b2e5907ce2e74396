/*
 * Runs a print job from the request to the finished pages. ImprimeFicha gathers the settings
 * through AmbienteAtual, connects to the database, opens the job and lets DesenhaFichas draw the
 * copies; it then ends the job, or kills it if anything was thrown. DesenhaFichas itself neither
 * ends nor kills the job, so whoever calls it must do so.
 */
#include "printing/ImprimeFicha.h"

#include "nucleo/Ini.h"
#include "nucleo/Valores.h"
#include "nucleo/saida/ErroSaida.h"
#include "platform/saida/ServicosSaida.h"
#include "platform/saida/SuperficieImpressao.h"
#include "printing/Cabecalho.h"
#include "printing/CorposFicha.h"
#include "printing/DesenhoFicha.h"
#include "nucleo/Sessao.h"

#include <QImageReader>
#include "printing/EspacoNomes.h"

namespace printing {

namespace {

// The main window's logo: the picture named by [Imagem] Foto.
QImage LogoDaEmpresa()
{
    const QString caminho = LeIni(QStringLiteral("Imagem"), QStringLiteral("Foto"), ArquivoIni());
    if (caminho.isEmpty())
        return QImage();
    // A picture that cannot be read gives a null image, the same as no path at all, and does not
    // stop the print.
    QImageReader leitor(caminho);
    return leitor.read();
}

QString Titulo(Ficha tipo)
{
    switch (tipo) {
    case Ficha::Entrada: return QStringLiteral("Ordem de serviço - entrada");
    case Ficha::Saida: return QStringLiteral("Ordem de serviço - saída");
    case Ficha::Orcamento: return QStringLiteral("Orçamento");
    case Ficha::Visita: return QStringLiteral("Visita técnica");
    case Ficha::Recibo: return QStringLiteral("Recibo");
    }
    return QStringLiteral("Ficha");
}

} // namespace

bool OpcaoSimNao(const QString& valor, const QString& opcao)
{
    const std::optional<bool> sim = ConverteBooleano(valor);
    if (!sim)
        throw ErroSaida(QStringLiteral("A opção %1 do Norvat.ini deve ser sim ou não (1 ou 0, True ou False); "
                                       "está \"%2\".")
                            .arg(opcao, valor),
                        13);
    return *sim;
}

AmbienteFicha AmbienteAtual(const Sessao& sessao, Ficha tipo)
{
    AmbienteFicha a;
    // The receipt skips this check and keeps autoLinha false, so a bad AutoLinha does not stop a
    // receipt.
    if (tipo != Ficha::Recibo) {
        a.autoLinha = OpcaoSimNao(LeImpressao(QStringLiteral("AutoLinha"), ArquivoIni()),
                                  QStringLiteral("AutoLinha da seção [Impressao]"));
    }
    // Kept as a function so that the file is read at each call. A value that is neither yes nor no
    // counts as no here, where AutoLinha would throw.
    a.fotoImp = [] { return ConverteBooleano(LeImpressao(QStringLiteral("FotoImp"), ArquivoIni())).value_or(false); };
    a.logo = LogoDaEmpresa();
    a.usuario = sessao.usuario.nome;
    a.dadoNota = sessao.empresa.DadoNota;
    return a;
}

void DesenhaFichas(SuperficieImpressao& impressora, DadosFicha& dados, Ficha tipo, int copias,
                   const PedidoFicha& pedido, const AmbienteFicha& ambiente)
{
    DesenhoFicha d(impressora, ambiente.autoLinha);
    impressora.Print();
    // With copias at 0 or below no copy is drawn and the job holds only the opening empty line.
    for (int copia = 1; copia <= copias; ++copia) {
        const std::optional<LinhaFicha> empresa = dados.Empresa();
        if (!empresa)
            throw ErroSaida(QStringLiteral("Os dados da empresa não estão cadastrados."), 3021);
        const bool comLogo = ambiente.fotoImp && ambiente.fotoImp();
        if (tipo == Ficha::Recibo)
            CabecalhoCompacto(d, *empresa, comLogo, ambiente.logo);
        else
            CabecalhoCompleto(d, *empresa, comLogo, ambiente.logo);
        switch (tipo) {
        case Ficha::Entrada:
        case Ficha::Saida:
        case Ficha::Orcamento: {
            // Read again for each copy, after the header is drawn; a missing order therefore
            // throws with part of a page in the job, which the caller has to discard.
            const LinhaFicha ordem = dados.OrdemExistente(pedido.ordem);
            if (tipo == Ficha::Entrada)
                CorpoEntrada(d, ordem, *empresa, ambiente);
            else if (tipo == Ficha::Saida)
                CorpoSaida(d, ordem, dados.PagamentoOrdem(ordem), *empresa, ambiente);
            else
                CorpoOrcamento(d, ordem, dados.PecasOrdem(pedido.ordem), ambiente);
            break;
        }
        case Ficha::Visita:
            CorpoVisita(d, pedido.visita, dados.MaterialVisita(pedido.visita.numero), ambiente);
            break;
        case Ficha::Recibo:
            CorpoRecibo(d, pedido.recibo);
            break;
        }
        impressora.Print();
        impressora.Print();
    }
}

void ImprimeFicha(Sessao& sessao, Ficha tipo, const QString& copias, const PedidoFicha& pedido)
{
    bool ok = false;
    // Blanks around the number are accepted: " 2 " gives 2, while "2,5" and empty text fail.
    const int n = copias.trimmed().toInt(&ok);
    if (!ok)
        throw ErroSaida(QStringLiteral("O número de cópias \"%1\" não é um número.").arg(copias), 13);
    ImprimeFicha(sessao, tipo, n, pedido);
}

void ImprimeFicha(Sessao& sessao, Ficha tipo, int copias, const PedidoFicha& pedido)
{
    // The settings and the connection come before NovoDocumento because both can throw, and at
    // this point there is no job to kill.
    const AmbienteFicha ambiente = AmbienteAtual(sessao, tipo);
    Banco banco;
    ConectaParaImprimir(sessao, banco);
    DadosFicha dados(banco);
    std::unique_ptr<SuperficieImpressao> impressora = Saida().NovoDocumento(Titulo(tipo));
    try {
        DesenhaFichas(*impressora, dados, tipo, copias, pedido, ambiente);
        // Inside the try, so that a failure while ending the job also kills it.
        impressora->EndDoc();
    } catch (const ErroBanco& e) {
        impressora->KillDoc();
        // Database errors are passed on as ErroSaida with the same text and number, so callers
        // handle one type for both.
        throw ErroSaida(e.Texto(), e.Numero());
    } catch (...) {
        impressora->KillDoc();
        throw;
    }
}

} // namespace printing
