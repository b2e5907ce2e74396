/*
 * Turns a list of shown and new column values into one checked update of a single row.
 */
#include "orders/GravaAlteradas.h"
#include "orders/EspacoNomes.h"

namespace orders {

bool GravaAlteradas(Banco& banco, const QString& tabela, const QString& colunaChave, const QVariant& chave,
                    const QList<ColunaAlterada>& colunas)
{
    AlteracaoLinha a(tabela, colunaChave, chave);
    for (const ColunaAlterada& c : colunas) {
        const QString nome = QString::fromLatin1(c.coluna);
        // Tested first, so a column marked this way is compared as a plain value even when <texto>
        // is also set.
        if (c.sempre)
            a.Confere(nome, c.mostrado, c.novo);
        else if (c.texto)
            a.ConfereTexto(nome, c.mostrado.toString(), c.novo.toString());
        else
            a.ConfereSeMudou(nome, c.mostrado, c.novo);
    }
    // With nothing to change no statement is run and the save counts as successful.
    return a.Vazia() || AlteraConferindo(banco, a) == ResultadoAlteracao::Gravado;
}

} // namespace orders
