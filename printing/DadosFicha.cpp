/*
 * Reads from the database what the sheets print and hands it over as LinhaFicha rows, which map
 * lower-case column names to values. Queries go through Linhas, which binds the values and copies
 * the rows out; the public readers add the table, the filter and the order. A single row is
 * returned as an optional, and OrdemExistente turns its absence into an error. The payment reader
 * works from an order row that was already read.
 */
#include "printing/DadosFicha.h"

#include "nucleo/saida/ErroSaida.h"
#include "shell/Conectar.h"
#include "nucleo/Valores.h"

#include <QSqlRecord>
#include "printing/EspacoNomes.h"

namespace printing {

// A failed connection becomes an exception, so a caller that gets past this call has an open
// connection.
void ConectaParaImprimir(Sessao& sessao, Banco& banco)
{
    if (!AbreConexao(banco, sessao))
        throw ErroSaida(QStringLiteral("Não foi possível conectar ao banco de dados."), 3709);
}

LinhaFicha::LinhaFicha(const QSqlRecord& registro)
{
    // Keys are lowered here and in each lookup, so the case of a column name does not matter. If a
    // result holds the same name twice, the later column wins.
    for (int i = 0; i < registro.count(); ++i)
        valores_.insert(registro.fieldName(i).toLower(), registro.value(i));
}

LinhaFicha::LinhaFicha(const QHash<QString, QVariant>& valores)
{
    for (auto it = valores.constBegin(); it != valores.constEnd(); ++it)
        valores_.insert(it.key().toLower(), it.value());
}

QVariant LinhaFicha::Valor(const QString& coluna) const
{
    // An unknown column gives an invalid QVariant, which counts as null, so it cannot be told from
    // a stored NULL.
    return valores_.value(coluna.toLower());
}

QString LinhaFicha::Texto(const QString& coluna) const
{
    const QVariant v = Valor(coluna);
    return v.isNull() ? QString() : v.toString();
}

// Differs from NaoEhNao only for a null value: Sim gives false and NaoEhNao true. For both, zero
// is no, another number is yes, and text that is not a number converts to 0 and is no.
bool LinhaFicha::Sim(const QString& coluna) const
{
    const QVariant v = Valor(coluna);
    return !v.isNull() && v.toLongLong() != 0;
}

bool LinhaFicha::NaoEhNao(const QString& coluna) const
{
    const QVariant v = Valor(coluna);
    return v.isNull() || v.toLongLong() != 0;
}

void LinhaFicha::Define(const QString& coluna, const QVariant& valor)
{
    valores_.insert(coluna.toLower(), valor);
}

QList<LinhaFicha> DadosFicha::Linhas(const QString& sql, const QVariantList& valores)
{
    // The values fill the "?" places in order. Each record is copied, so the list stays usable
    // after the query is gone, and no rows give an empty list.
    QSqlQuery q = banco_.Executa(sql, valores);
    QList<LinhaFicha> r;
    while (q.next())
        r << LinhaFicha(q.record());
    return r;
}

std::optional<LinhaFicha> DadosFicha::Empresa()
{
    const auto r = Linhas(QStringLiteral("SELECT * FROM Empresa ORDER BY rowid LIMIT 1"), {});
    if (r.isEmpty())
        return std::nullopt;
    return r.first();
}

std::optional<LinhaFicha> DadosFicha::Ordem(const ChaveOrdem& chave)
{
    // Order numbers are whole numbers: any other text (an empty box) names no
    // order, whatever the engine makes of comparing it with a number.
    bool numero = false;
    // Blanks around the number are accepted: " 12 " gives 12, while "12a", an empty text or a
    // number too large for 64 bits gives nothing.
    const qint64 codOs = chave.codOs.trimmed().toLongLong(&numero);
    if (!numero)
        return std::nullopt;
    // Number and client name both have to match, so a right number with another name finds no
    // order.
    const auto r = Linhas(QStringLiteral("SELECT * FROM OrdemServico WHERE CodOs = ? AND NomeCliente = ? "
                                         "ORDER BY rowid LIMIT 1"),
                          {codOs, chave.nomeCliente});
    if (r.isEmpty())
        return std::nullopt;
    return r.first();
}

LinhaFicha DadosFicha::OrdemExistente(const ChaveOrdem& chave)
{
    // Text that is no number and an order that does not exist end in the same error.
    std::optional<LinhaFicha> ordem = Ordem(chave);
    if (!ordem)
        throw ErroSaida(
            QStringLiteral("A ordem de serviço %1 de %2 não foi encontrada.").arg(chave.codOs, chave.nomeCliente), 3021);
    return *ordem;
}

QList<LinhaFicha> DadosFicha::PecasOrdem(const ChaveOrdem& chave)
{
    // In SQL a NULL compared with <> is not true, so without ifnull the parts that have no
    // TipoVisita would be dropped.
    return Linhas(QStringLiteral("SELECT CodPeca, Descricao, Quantidade, ValorVenda, ValorTotal FROM PecasAplicadas "
                                 "WHERE CodOs = ? AND ifnull(TipoVisita, '') <> 'VisitaTecnico' ORDER BY rowid"),
                  {chave.codOs});
}

PagamentoFicha DadosFicha::PagamentoOrdem(const LinhaFicha& ordem)
{
    // The kind of a repair order's money rows: its number alone would also
    // name a till sale's.
    const QString tipo = QStringLiteral("Conserto");
    const QString codVenda = ordem.Texto(QStringLiteral("CodOs"));
    PagamentoFicha r;
    // The highest CodMov is taken as the current payment; without a row, forma stays empty.
    const auto movimento = Linhas(QStringLiteral("SELECT Pagamento FROM Movimento WHERE CodVenda = ? AND TipoVenda = ? "
                                                 "ORDER BY CodMov DESC LIMIT 1"),
                                  {codVenda, tipo});
    if (!movimento.isEmpty())
        r.forma = movimento.first().Texto(QStringLiteral("Pagamento"));
    r.parcelas = Linhas(QStringLiteral("SELECT NumeroParcela, ValorParcela, DataVencimento, Quitado FROM ContasReceber "
                                       "WHERE CodVenda = ? AND TipoVenda = ? ORDER BY CodContAut"),
                        {codVenda, tipo});
    // A cheque without a value in Excluidos counts as not excluded. Excluded cheques are neither
    // listed nor added to the amount owed.
    r.cheques = Linhas(QStringLiteral("SELECT NumeroCheque, NomeBanco, ValorParcela, DataVencimento, Quitado FROM "
                                      "CadastroCheque WHERE CodVenda = ? AND TipoVenda = ? AND ifnull(Excluidos, 0) = 0 "
                                      "ORDER BY rowid"),
                       {codVenda, tipo});
    // What is still owed: the instalments and cheques not yet settled.
    for (const QList<LinhaFicha>* linhas : {&r.parcelas, &r.cheques})
        for (const LinhaFicha& l : *linhas)
            if (!l.Sim(QStringLiteral("Quitado")))
                r.devido = r.devido + DinheiroOuZero(l.Texto(QStringLiteral("ValorParcela")));
    // With instalments of 100,00 settled and 50,00 open, and an open cheque of 30,00, devido is
    // 80,00. A missing Quitado counts as open.
    return r;
}

QList<LinhaFicha> DadosFicha::MaterialVisita(const QString& numeroVisita)
{
    // The counterpart of PecasOrdem on the same table: TipoVisita keeps a visit's material apart
    // from the parts of an order with the same number.
    return Linhas(QStringLiteral("SELECT CodPeca, Descricao, Quantidade, ValorVenda, ValorTotal FROM PecasAplicadas "
                                 "WHERE CodOs = ? AND TipoVisita = 'VisitaTecnico' ORDER BY rowid"),
                  {numeroVisita});
}

} // namespace printing
