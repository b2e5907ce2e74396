/*
 * Reads the quote's print keys from the settings into one value, whose ok turns true only after
 * the truth values needed on the chosen path have converted.
 */
#include "orders/ImprimeOrcamento.h"
#include "platform/Ini.h"
#include "platform/Valores.h"

EscolhaOrcamento LeEscolhaOrcamento(const QString& arquivo)
{
    EscolhaOrcamento e;
    auto le = [&arquivo](const char* chave) { return LeIni(QStringLiteral("Impressao"), QString::fromLatin1(chave), arquivo); };
    const auto automatica = ConverteBooleano(le("AutoImpressora"));
    const QString abre = le("AbreOrca");
    e.editaWord = le("EditaOrca");
    const auto padrao = ConverteBooleano(le("ImprimePadrao"));
    if (!automatica || !padrao)
        return e;
    e.dialogoImpressora = *automatica;
    e.fichaPadrao = *padrao;
    if (e.fichaPadrao) {
        e.copias = le("NOsSaida");
    } else {
        // AbreOrca is judged only on the template path, so an unreadable value there does not stop
        // the built-in sheet.
        const auto escolhe = ConverteBooleano(abre);
        if (!escolhe)
            return e;
        e.escolheModelo = *escolhe;
        if (!e.escolheModelo)
            e.modeloWord = le("OrdemOrcamento");
    }
    e.ok = true;
    return e;
}
