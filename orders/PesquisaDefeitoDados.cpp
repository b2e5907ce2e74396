/*
 * Loads the solved-defect list into the paged model with one ordered query and reports how many
 * entries it holds.
 */
#include "orders/PesquisaDefeitoDados.h"
#include "nucleo/Dialeto.h"
#include "orders/EspacoNomes.h"

namespace orders {

ModeloDefeitos::ModeloDefeitos(QObject* pai) : ModeloPaginado(pai) {}

int ModeloDefeitos::Preenche(Banco& banco)
{
    // The order must match the Coluna enum, because Marca and Codigo read cells by those
    // positions. CodDefeito also breaks ties between entries of one brand.
    static const QList<ModeloPaginado::Coluna> colunas = {
        {QStringLiteral("Marca"), QStringLiteral("Marca"), {}},
        {QStringLiteral("Modelo"), QStringLiteral("Modelo"), {}},
        {QStringLiteral("Defeito"), QStringLiteral("Defeito"), {}},
        {QStringLiteral("CodDefeito"), QStringLiteral("Cod"), {}},
    };
    // The brands in the order of names, as DefeitoDados steps them.
    ConsultaOrdenada(&banco, QStringLiteral("DefeitoSolucionado"), colunas, QStringLiteral("true"), {},
                     DialetoDaConexao(banco).OrdemNomes(QStringLiteral("Marca")) + QStringLiteral(", CodDefeito"));
    return Total();
}

} // namespace orders
