#include "platform/saida/ListaImpressa.h"

#include "nucleo/Ini.h"
#include "platform/Servicos.h"
#include "nucleo/Valores.h"
#include "platform/saida/ServicosSaida.h"

#include <cmath>
#include <exception>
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
    documento_->CurrentX(n);
    documento_->CurrentY(topo_);
    documento_->PrintContinuo(texto);
}

void ListaImpressa::Direita(double n, const QString& texto)
{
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

bool ImprimeComEscolha(const QString& ini, QWidget* pai, const std::function<void()>& imprime)
{
    return ImprimeConforme(ConverteBooleano(LeIni(QStringLiteral("Impressao"), QStringLiteral("AutoImpressora"), ini)),
                           pai, imprime);
}

bool ImprimeConforme(std::optional<bool> dialogo, QWidget* pai, const std::function<void()>& imprime)
{
    if (!dialogo) {
        Mensagem(QStringLiteral("Erro ao imprimir"));
        return false;
    }
    if (*dialogo && !Saida().EscolheImpressora(pai))
        return false;
    try {
        imprime();
    } catch (const std::exception&) {
        Mensagem(QStringLiteral("Erro ao imprimir"));
        return false;
    }
    return true;
}

} // namespace platform
