/*
 * Gives the label for this computer's role and reads the receipt's copies, as text, through
 * LeImpressao.
 */
#include "pos/InicioCaixa.h"
#include "nucleo/Ini.h"
#include "pos/EspacoNomes.h"

namespace pos {

QString PapelComputador(bool servidor)
{
    return servidor ? QStringLiteral("Servidor") : QStringLiteral("Estação trabalho");
}

QString LeCopiasRecibo(const QString& arquivoIni)
{
    return LeImpressao(QStringLiteral("Venda"), arquivoIni);
}

} // namespace pos
