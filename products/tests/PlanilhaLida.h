#pragma once
// Reads back what the workbook writer produced: for each cell of each sheet,
// its value, whether it is text, a formula, its number format and borders
// (the shared reader's cells, with their style laid flat).

#include "platform/saida/testes/PastaLida.h"
#include "products/EspacoNomes.h"

namespace products {

struct CelulaLida {
    QString valor;
    bool texto = false;
    bool formula = false;
    QString formatoNumero;
    bool bordas = false;
};

struct PlanilhaLida {
    QStringList planilhas;
    QMap<QString, CelulaLida> celulas; // "Estoque!A1"

    explicit PlanilhaLida(const QString& caminho)
    {
        const LeituraPasta::PastaLida pasta(caminho);
        planilhas = pasta.planilhas;
        for (auto c = pasta.celulas.cbegin(); c != pasta.celulas.cend(); ++c)
            celulas[c.key()] = {c->valor, c->texto, c->formula, c->estilo.formatoNumero, c->estilo.bordas};
    }

    bool Tem(const QString& ref) const { return celulas.contains(ref); }
    CelulaLida Celula(const QString& ref) const { return celulas.value(ref); }
};

} // namespace products
