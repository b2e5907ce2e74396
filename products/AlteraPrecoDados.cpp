/*
 * Reads and rewrites one price column of the Produto rows that three text filters select.
 * Seleciona is the shared core: Previa counts over its rows and ReajustaPrecos computes over them,
 * so both work on the same selection. NovoPreco works out a single price and gives nullopt for one
 * it cannot handle. A run checks the value, computes the whole list of new texts inside a
 * transaction and then writes it, so a refusal comes before the first UPDATE.
 */
#include "products/AlteraPrecoDados.h"
#include "nucleo/Dialeto.h"

#include "products/RegrasPreco.h"
#include "products/EspacoNomes.h"

namespace products {

namespace {

const QString Todos = QStringLiteral("Todos");

// Venda leaves the switch by its break and shares the last return with a number outside the enum,
// so the sale price is the fallback column.
QString Coluna(CampoPreco campo)
{
    switch (campo) {
    case CampoPreco::Custo:
        return QStringLiteral("PrecoCusto");
    case CampoPreco::Venda:
        break;
    case CampoPreco::Minimo:
        return QStringLiteral("PrecoMinimo");
    }
    return QStringLiteral("PrecoVenda");
}

// There is no DISTINCT and no test of Excluidos: a manufacturer with five products appears five
// times, and soft-deleted products contribute their values too.
QStringList Lista(Banco& banco, const QString& coluna)
{
    QStringList lista{Todos};
    QSqlQuery q = banco.Executa(QStringLiteral("SELECT %1 FROM Produto WHERE %1 IS NOT NULL AND %1 <> '' "
                                               "ORDER BY %2 NULLS FIRST, rowid")
                                    .arg(Banco::Nome(coluna), DialetoDaConexao(banco).OrdemNomes(Banco::Nome(coluna))));
    while (q.next())
        lista << q.value(0).toString();
    return lista;
}

// A filter text as the selection takes it: "Todos" leaves the column free.
QString Filtro(const QString& texto)
{
    return texto == Todos ? QString() : texto;
}

} // namespace

ListasFiltroPreco AlteraPrecoDados::CarregaFiltros()
{
    // A list that cannot be read stays with "Todos" alone; the others still fill.
    ListasFiltroPreco listas;
    const auto carrega = [&](QStringList& destino, const char* coluna) {
        try {
            destino = Lista(banco_, QString::fromLatin1(coluna));
        } catch (const ErroBanco&) {
            destino = QStringList{Todos};
        }
    };
    carrega(listas.descricoes, "Descricao");
    carrega(listas.fabricantes, "Fabricante");
    carrega(listas.categorias, "Categoria");
    return listas;
}

bool AlteraPrecoDados::TodosOsProdutos(const FiltrosPreco& filtros)
{
    return filtros.descricao == Todos && filtros.fabricante == Todos && filtros.categoria == Todos;
}

QSqlQuery AlteraPrecoDados::Seleciona(const FiltrosPreco& filtros, CampoPreco campo)
{
    const QString coluna = Banco::Nome(Coluna(campo));
    if (TodosOsProdutos(filtros))
        return banco_.Executa(QStringLiteral("SELECT rowid, %1 FROM Produto ORDER BY CodPeca NULLS FIRST, rowid").arg(coluna));
    const Dialeto& dialeto = DialetoDaConexao(banco_);
    QStringList condicoes{QStringLiteral("Excluidos = 0")};
    QVariantList valores;
    const QString d = Filtro(filtros.descricao);
    const QString f = Filtro(filtros.fabricante);
    const QString c = Filtro(filtros.categoria);
    if (!d.isEmpty()) {
        // ifnull turns a missing description into '', so the comparison has a text to work on.
        // Condition and value are appended in pairs, in the same order, because the values bind by
        // position.
        condicoes << dialeto.Parece(QStringLiteral("ifnull(Descricao, '')")) ;
        valores << ComecaPadrao(d);
    }
    if (!f.isEmpty()) {
        condicoes << dialeto.Parece(QStringLiteral("ifnull(Fabricante, '')")) ;
        valores << ContemPadrao(f);
    }
    if (!c.isEmpty()) {
        condicoes << dialeto.Parece(QStringLiteral("ifnull(Categoria, '')")) ;
        valores << ContemPadrao(c);
    }
    return banco_.Executa(QStringLiteral("SELECT rowid, %1 FROM Produto WHERE %2 ORDER BY CodPeca NULLS FIRST, rowid")
                              .arg(coluna, condicoes.join(QStringLiteral(" AND "))),
                          valores);
}

PreviaReajuste AlteraPrecoDados::Previa(const FiltrosPreco& filtros, CampoPreco campo)
{
    PreviaReajuste p;
    QSqlQuery q = Seleciona(filtros, campo);
    while (q.next()) {
        ++p.encontrados;
        // Adding 0 tests whether the stored price can be used at all. The adjustment is not known
        // here, so a run over the same rows may still be refused for its value.
        if (NovoPreco(q.value(1), false, 0))
            ++p.alteraveis;
    }
    return p;
}

std::optional<QString> AlteraPrecoDados::RecusaValor(bool percentual, qint64 valor)
{
    // In hundredths of a percent, -9999 (-99,99 %) passes and -10000 is refused; 100000 passes and
    // 100001 is refused. The limit is formatted as "1.000,00" and chopped(3) drops the ",00".
    if (percentual && (valor <= -10000 || valor > MaiorPercentual))
        return QStringLiteral("O percentual deve ser maior que -100% e no máximo %1%.")
            .arg(FormataDinheiro(Centavos(MaiorPercentual)).chopped(3));
    if (!percentual && (Centavos(valor) > MaiorValor || Centavos(valor) < -MaiorValor))
        return TextoValorGrande();
    return std::nullopt;
}

int AlteraPrecoDados::ReajustaPrecos(const FiltrosPreco& filtros, CampoPreco campo, bool percentual, qint64 valor)
{
    if (const auto recusa = RecusaValor(percentual, valor))
        throw ReajusteRecusado(*recusa);
    Transacao t(banco_);
    // Only the prices whose stored text changes are written and counted.
    QList<QPair<qint64, QString>> novos;
    {
        // The query lives in this inner block so that the SELECT is finished before the UPDATEs
        // start on the same table.
        QSqlQuery q = Seleciona(filtros, campo);
        while (q.next()) {
            const QVariant atual = q.value(1);
            // The trial with 0 separates the two causes of nullopt: past this test, nullopt from
            // the real adjustment means that the result is too large.
            if (!NovoPreco(atual, false, 0))
                continue; // not a number: left as it is
            const auto novo = NovoPreco(atual, percentual, valor);
            if (!novo)
                throw ReajusteRecusado(TextoValorGrande());
            if (*novo < Centavos())
                throw ReajusteRecusado(QStringLiteral("O reajuste deixaria preços negativos; nada foi alterado."));
            const QString texto = FormataDinheiro(*novo);
            if (atual.isNull() || atual.toString() != texto)
                novos.append({q.value(0).toLongLong(), texto});
        }
    }
    const QString sql = QStringLiteral("UPDATE Produto SET %1 = ? WHERE rowid = ?").arg(Banco::Nome(Coluna(campo)));
    for (const auto& [linha, preco] : std::as_const(novos))
        banco_.Altera(sql, {preco, linha});
    t.Confirma();
    return int(novos.size());
}

std::optional<qint64> AlteraPrecoDados::LeValor(const QString& texto)
{
    return RegrasPreco::LeNumero(texto, 2);
}

std::optional<Centavos> AlteraPrecoDados::NovoPreco(const QVariant& atual, bool percentual, qint64 valor)
{
    // Trimmed before the empty test, so a price made of blanks counts as 0,00 just like a null.
    const QString texto = atual.isNull() ? QString() : atual.toString().trimmed();
    const auto antigo = texto.isEmpty() ? std::optional<Centavos>(Centavos()) : LeDinheiro(texto);
    if (!antigo)
        return std::nullopt;
    // 10 % arrives as 1000, so 1.234,50 gives 123450 * 11000 / 10000 = 135795, or 1.357,95. With
    // 0,05 the result is 5.5 cents, which rounds to 6.
    if (percentual) // old + value% of old, rounded once
        return MultiplicaArredonda(*antigo, 10000 + valor, 10000);
    return SomaValores(*antigo, Centavos(valor));
}

} // namespace products
