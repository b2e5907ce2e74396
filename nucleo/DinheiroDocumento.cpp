/*
 * Adds up the money tied to one document (its entries in Movimento, its titles in ContasReceber,
 * its cheques in CadastroCheque), words it as a refusal to delete, and deletes the open titles
 * with nothing received. The totals and the deletion walk the titles through the same function, so
 * both judge settled and received alike. Titles and cheques are found by number and title type,
 * Movimento by the type TipoMovimentoDoTitulo gives.
 */
#include "nucleo/DinheiroDocumento.h"

#include "nucleo/RegrasDocumento.h"

#include <QStringList>
#include <functional>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

// A value that gives no amount becomes a default Centavos, so its row still enters the counts.
Centavos Dinheiro(const QVariant& v)
{
    return LeDinheiroDocumento(v).value_or(Centavos());
}

// The titles of a document: <cada> gets each one's key, amount, whether it
// is settled and whether money was received on it.
void PercorreTitulos(Banco& banco, const QString& tipoTitulo, const QString& numero,
                     const std::function<void(qint64, Centavos, bool, bool)>& cada)
{
    banco.PercorreLinhas(QStringLiteral("SELECT CodContAut, ValorParcela, Quitado, ValorRecebido, ValorEntrada "
                                        "FROM ContasReceber WHERE CodVenda = ? AND TipoVenda = ? ORDER BY CodContAut"),
                         {numero, tipoTitulo}, [&cada](QVector<QVariant>& l) {
                             // The test is for zero, not for sign: a down payment in ValorEntrada
                             // alone marks the title as received, even with ValorRecebido at zero.
                             const bool recebido = !Dinheiro(l.at(3)).EhZero() || !Dinheiro(l.at(4)).EhZero();
                             cada(LeInteiro(l.at(0)), Dinheiro(l.at(1)), EhSim(l.at(2)), recebido);
                             return true;
                         });
}

} // namespace

DinheiroDocumento DinheiroDoDocumento(Banco& banco, const QString& tipoTitulo, const QString& numero,
                                      bool comLancamento)
{
    DinheiroDocumento d;
    if (comLancamento)
        banco.PercorreLinhas(QStringLiteral("SELECT ValorPagar FROM Movimento WHERE CodVenda = ? AND TipoVenda = ?"),
                             {numero, TipoMovimentoDoTitulo(tipoTitulo)}, [&d](QVector<QVariant>& l) {
                                 ++d.lancamentos;
                                 d.lancado += Dinheiro(l.at(0));
                                 return true;
                             });
    PercorreTitulos(banco, tipoTitulo, numero, [&d](qint64, Centavos valor, bool quitado, bool recebido) {
        // A settled title stops here, so each title falls in one group only. Three titles of
        // 50,00, one settled and one open with 10,00 received, give quitados 1 (50,00), abertos 2
        // (100,00) and abertosComDinheiro 1: the open total takes the whole ValorParcela, not what
        // remains.
        if (quitado) {
            ++d.quitados;
            d.valorQuitados += valor;
            return;
        }
        ++d.abertos;
        d.valorAbertos += valor;
        if (recebido)
            ++d.abertosComDinheiro;
    });
    banco.PercorreLinhas(QStringLiteral("SELECT ValorParcela FROM CadastroCheque WHERE CodVenda = ? AND TipoVenda = ? "
                                        "AND COALESCE(Excluidos, 0) = 0"),
                         {numero, tipoTitulo}, [&d](QVector<QVariant>& l) {
                             ++d.cheques;
                             d.valorCheques += Dinheiro(l.at(0));
                             return true;
                         });
    return d;
}

// Counts decide what is named, not amounts, so entries that cancel out to zero still appear.
// Expects at least one count above zero; otherwise nothing follows "há".
QString TextoDinheiroPreso(const QString& documento, const DinheiroDocumento& d)
{
    QStringList partes;
    if (d.lancamentos > 0)
        partes << QStringLiteral("o lançamento no movimento (%1)").arg(FormataDinheiro(d.lancado));
    if (d.quitados > 0)
        partes << QStringLiteral("%1 conta(s) a receber já recebida(s) (%2)")
                      .arg(d.quitados)
                      .arg(FormataDinheiro(d.valorQuitados));
    if (d.abertos > 0)
        partes << QStringLiteral("%1 conta(s) a receber em aberto (%2)").arg(d.abertos).arg(FormataDinheiro(d.valorAbertos));
    if (d.cheques > 0)
        partes << QStringLiteral("%1 cheque(s) (%2)").arg(d.cheques).arg(FormataDinheiro(d.valorCheques));
    // Both texts go in by one arg call, so a "%2" inside documento is not taken for a placeholder.
    return QStringLiteral("Não é possível excluir %1: há %2. Nada foi excluído.")
        .arg(documento, partes.join(QStringLiteral(", ")));
}

int ExcluiTitulosAbertos(Transacao& t, const QString& tipoTitulo, const QString& numero)
{
    if (!t.Escrevendo())
        throw ErroBanco(QStringLiteral("Exclusão fora de uma transação de escrita."));
    // The keys are gathered first, so no row is deleted while the query is still reading the
    // table.
    QList<qint64> chaves;
    PercorreTitulos(t.banco(), tipoTitulo, numero, [&chaves](qint64 chave, Centavos, bool quitado, bool recebido) {
        if (!quitado && !recebido)
            chaves << chave;
    });
    int n = 0;
    for (qint64 chave : chaves)
        n += t.banco().Altera(QStringLiteral("DELETE FROM ContasReceber WHERE CodContAut = ? AND COALESCE(Quitado, 0) = 0"),
                              {chave});
    return n;
}

} // namespace nucleo
