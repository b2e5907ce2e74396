/*
 * Lays out a list row by row on a landscape document from Saida() and runs a print job with its
 * error handling. ComecaLinha fixes topo_, which the column methods and TerminaLinha then share,
 * so each row needs that call first. The page test looks only at where a row starts, so a row
 * beginning just above limite_ is still printed there. The first page line is left to the caller;
 * ComecaLinha adds those after a page break.
 */
#include "platform/saida/ListaImpressa.h"

#include "nucleo/Banco.h"
#include "nucleo/Ini.h"
#include "nucleo/saida/ErroSaida.h"
#include "platform/Servicos.h"
#include "nucleo/Valores.h"
#include "platform/saida/ServicosSaida.h"

#include <cmath>
#include <exception>
#include <optional>
#include "platform/EspacoNomes.h"

namespace platform {

ListaImpressa::ListaImpressa(const QString& titulo, double margemInferior)
    : documento_(Saida().NovoDocumentoPaisagem(titulo))
{
    limite_ = int(std::lround(documento_->ScaleHeight() - margemInferior));
}

void ListaImpressa::LinhaPagina()
{
    documento_->Print(QStringLiteral("Página:  ") + QString::number(pagina_));
    documento_->Print();
    documento_->Print();
}

void ListaImpressa::ComecaLinha(bool testaPagina)
{
    if (testaPagina && documento_->CurrentY() >= limite_) {
        documento_->NewPage();
        ++pagina_;
        LinhaPagina();
    }
    topo_ = documento_->CurrentY();
}

void ListaImpressa::Esquerda(double n, const QString& texto)
{
    // The vertical position is set again for each text, so columns may be printed in any order on
    // the same row.
    documento_->CurrentX(n);
    documento_->CurrentY(topo_);
    documento_->PrintContinuo(texto);
}

void ListaImpressa::Direita(double n, const QString& texto)
{
    // The width is measured in the current font, so the font must be set before this call. With a
    // width of 15000, a text 1200 wide and n = 150, printing starts at 13650.
    Esquerda(documento_->ScaleWidth() - documento_->TextWidth(texto) - n, texto);
}

void ListaImpressa::TerminaLinha()
{
    documento_->CurrentX(0);
    documento_->CurrentY(topo_ + documento_->TextHeight());
}

void ListaImpressa::Regua()
{
    const double y = documento_->CurrentY();
    documento_->LineBF(0, y, documento_->ScaleWidth(), y + 5);
}

void ListaImpressa::Termina()
{
    documento_->EndDoc();
}

ResultadoImpressao ImprimeComEscolha(const QString& ini, QWidget* pai, const std::function<void()>& imprime)
{
    const QString valor = LeImpressao(QStringLiteral("AutoImpressora"), ini);
    const std::optional<bool> dialogo = ConverteBooleano(valor);
    // An unreadable setting is kept apart from false: it stops the command before the dialog and
    // before imprime.
    if (!dialogo) {
        MensagemErroImpressao(QStringLiteral("A opção \"Selecionar impressora\" (AutoImpressora, em Norvat.ini) "
                                             "vale \"%1\", que não é 1 nem 0.")
                                  .arg(valor.trimmed()));
        return ResultadoImpressao::Erro;
    }
    if (*dialogo && !Saida().EscolheImpressora(pai))
        return ResultadoImpressao::Cancelado;
    QString causa;
    try {
        imprime();
        return ResultadoImpressao::Impresso;
    } catch (const ErroSaida& e) {
        causa = e.Descricao();
    } catch (const ErroBanco& e) {
        causa = e.Texto();
    } catch (const std::exception& e) {
        causa = QString::fromUtf8(e.what());
    }
    MensagemErroImpressao(causa);
    return ResultadoImpressao::Erro;
}

void MensagemErroImpressao(const QString& causa)
{
    const QString texto = QStringLiteral("Erro ao imprimir");
    Mensagem(causa.trimmed().isEmpty() ? texto : texto + QLatin1Char('\n') + causa.trimmed());
}

} // namespace platform
