#include "pos/InicioCaixa.h"
#include "nucleo/Ini.h"
#include "pos/EspacoNomes.h"

namespace pos {

LocalBanco LeLocalBanco(const QString& arquivoIni, const QString& pastaPrograma)
{
    const bool servidor =
        LeIni(QStringLiteral("Local"), QStringLiteral("Servidor"), arquivoIni).trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    if (servidor)
        return {pastaPrograma, QStringLiteral("Servidor")};
    return {LeIni(QStringLiteral("Local"), QStringLiteral("Caminho"), arquivoIni), QStringLiteral("Estação trabalho")};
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
