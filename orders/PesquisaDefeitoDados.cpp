#include "orders/PesquisaDefeitoDados.h"
#include "orders/EspacoNomes.h"

namespace orders {

ModeloDefeitos::ModeloDefeitos(QObject* pai) : ModeloPaginado(pai) {}

int ModeloDefeitos::Preenche(Banco& banco)
{
    static const QList<ModeloPaginado::Coluna> colunas = {
        {QStringLiteral("Marca"), QStringLiteral("Marca"), {}},
        {QStringLiteral("Modelo"), QStringLiteral("Modelo"), {}},
        {QStringLiteral("Defeito"), QStringLiteral("Defeito"), {}},
        {QStringLiteral("CodDefeito"), QStringLiteral("Cod"), {}},
    };
    ConsultaOrdenada(&banco, QStringLiteral("DefeitoSolucionado"), colunas, QStringLiteral("true"), {},
                     QStringLiteral("Marca, CodDefeito"));
    return Total();
}

} // namespace orders
