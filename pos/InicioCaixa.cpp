#include "pos/InicioCaixa.h"
#include "nucleo/Ini.h"
#include "pos/EspacoNomes.h"

namespace pos {

QString PapelComputador(bool servidor)
{
    return servidor ? QStringLiteral("Servidor") : QStringLiteral("Estação trabalho");
}

EscolhaRecibo LeEscolhaRecibo(const QString& arquivoIni)
{
    EscolhaRecibo r;
    bool ok = false;
    const double auto_ = LeIni(QStringLiteral("Impressao"), QStringLiteral("AutoImpressora"), arquivoIni).trimmed().toDouble(&ok);
    r.mostraDialogo = ok && auto_ == 1.0;
    r.copias = LeIni(QStringLiteral("Impressao"), QStringLiteral("Venda"), arquivoIni);
    return r;
}

} // namespace pos
