/*
 * Looks up a column's size in the final schema and pairs that limit with the text to be checked.
 */
#include "janelas/ValoresGravados.h"

#include "schema/Esquema.h"
#include "janelas/EspacoNomes.h"

namespace janelas {

RegraValor RegraColuna(const QString& tabela, const QString& coluna)
{
    RegraValor r;
    for (const Esquema::Coluna& c : Esquema::ColunasFinais(tabela))
        if (c.nome.compare(coluna, Qt::CaseInsensitive) == 0) {
            // A column of another type keeps the default rule, just as a name not found does.
            if (c.tipo == Esquema::Tipo::Texto)
                r.limite = c.tamanho;
            break;
        }
    return r;
}

ValorGravado TextoColuna(const QString& tabela, const QString& coluna, const QString& texto, const QString& campo)
{
    return {RegraColuna(tabela, coluna), texto, campo};
}

} // namespace janelas
