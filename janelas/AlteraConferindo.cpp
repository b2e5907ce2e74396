/*
 * Builds and runs the single conditional UPDATE or DELETE behind a save over a shown row. Callers
 * fill an AlteracaoLinha, whose methods sort columns into values to write, values to check and
 * checks made as text. Condicoes turns the checks into the WHERE clause, so testing and writing
 * happen in one statement. When that statement touches no row, a second query by key alone tells a
 * changed row from a missing one, and Lanca turns either outcome into an exception for the
 * throwing variants. No transaction is opened here; the caller's has to span both queries.
 */
#include "janelas/AlteraConferindo.h"

#include "platform/Servicos.h"

#include <QStringList>
#include "janelas/EspacoNomes.h"

namespace janelas {

namespace {

// A text bound as text, never as Null.
QVariant ComoTexto(const QString& t)
{
    // A bound Null could never match, since Condicoes wraps a text column in ifnull(col, ''),
    // which yields no Null.
    return t.isNull() ? QVariant(QString::fromLatin1("")) : QVariant(t);
}

} // namespace

ErroRegistroAlterado::ErroRegistroAlterado() : ErroBanco(Mensagens::AlteradoEmOutroComputador) {}

void AvisaAlteradoEmOutro(const std::function<void()>& mostraDeNovo)
{
    Mensagem(Mensagens::AlteradoEmOutroComputador, Icone::Exclamacao);
    if (mostraDeNovo)
        mostraDeNovo();
}

AlteracaoLinha::AlteracaoLinha(QString tabela_, QString colunaChave_, QVariant chave_)
    : tabela(std::move(tabela_)), colunaChave(std::move(colunaChave_)), chave(std::move(chave_))
{
}

void AlteracaoLinha::Escreve(const QString& coluna, const QVariant& valor)
{
    valores.insert(coluna, valor);
}

void AlteracaoLinha::Confere(const QString& coluna, const QVariant& mostrado, const QVariant& novo)
{
    // Each map holds one entry per column, so a second call for the same column replaces both the
    // value to write and the value to check.
    valores.insert(coluna, novo);
    conferidos.insert(coluna, mostrado);
}

void AlteracaoLinha::ConfereSeMudou(const QString& coluna, const QVariant& mostrado, const QVariant& novo)
{
    if (mostrado != novo)
        Confere(coluna, mostrado, novo);
}

void AlteracaoLinha::ConfereTexto(const QString& coluna, const QString& mostrado, const QString& novo)
{
    // An untouched box adds neither a write nor a condition. A null QString and "" compare equal
    // here, so that difference alone records nothing.
    if (mostrado == novo)
        return;
    Confere(coluna, ComoTexto(mostrado), ComoTexto(novo));
    textos.insert(coluna);
}

void AlteracaoLinha::ConfereLido(const QString& coluna, const QVariant& lido)
{
    conferidos.insert(coluna, lido);
}

void AlteracaoLinha::ConfereTextoLido(const QString& coluna, const QString& lido)
{
    conferidos.insert(coluna, ComoTexto(lido));
    textos.insert(coluna);
}

void AlteracaoLinha::ConfereAlteradas(
    const QHash<QString, QVariant>& mostrados, const QHash<QString, QVariant>& novos,
    const std::function<bool(const QString&, const QVariant&, const QVariant&)>& igual)
{
    // A column present only in mostrados is ignored, and one missing from it counts as Null
    // before. Without igual, the number 5 and the text "5" are the same, while Null and "" differ
    // and are recorded.
    for (auto it = novos.constBegin(); it != novos.constEnd(); ++it) {
        const QVariant antes = mostrados.value(it.key());
        const bool mesmo = igual ? igual(it.key(), antes, it.value())
                                 : (antes.isNull() == it.value().isNull() && antes.toString() == it.value().toString());
        if (!mesmo)
            Confere(it.key(), antes, it.value());
    }
}

namespace {

QString ChaveDe(const AlteracaoLinha& a)
{
    return a.colunaChave.isEmpty() ? QStringLiteral("rowid") : Banco::Nome(a.colunaChave);
}

bool Existe(Banco& banco, const AlteracaoLinha& a)
{
    return banco.Existe(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(Banco::Nome(a.tabela), ChaveDe(a)),
                        {a.chave});
}

// "<key> = ? AND <col> IS NOT DISTINCT FROM ? AND ...", with its values.
QString Condicoes(const AlteracaoLinha& a, QVariantList& dados)
{
    // Each condition is appended together with its value, so placeholders and dados stay in step
    // whatever order the hash yields. IS NOT DISTINCT FROM lets a Null match a Null, which = would
    // not.
    QStringList condicoes{ChaveDe(a) + QStringLiteral(" = ?")};
    dados << a.chave;
    for (auto it = a.conferidos.constBegin(); it != a.conferidos.constEnd(); ++it) {
        const QString nome = Banco::Nome(it.key());
        condicoes << (a.textos.contains(it.key()) ? QStringLiteral("ifnull(%1, '') IS NOT DISTINCT FROM ?").arg(nome)
                                                  : nome + QStringLiteral(" IS NOT DISTINCT FROM ?"));
        dados << it.value();
    }
    return condicoes.join(QStringLiteral(" AND "));
}

void Lanca(ResultadoAlteracao r, const QString& semLinha)
{
    switch (r) {
    case ResultadoAlteracao::Gravado:
        return;
    case ResultadoAlteracao::AlteradoEmOutro:
        throw ErroRegistroAlterado();
    case ResultadoAlteracao::SemLinha:
        // Nothing failed: the row is gone (another workstation deleted it),
        // told as it is, not as an error of the database.
        throw ErroRegra(semLinha);
    }
}

} // namespace

ResultadoAlteracao AlteraConferindo(Banco& banco, const AlteracaoLinha& a)
{
    // An UPDATE needs at least one column in SET, so this case looks for the key alone and does
    // not test conferidos.
    if (a.valores.isEmpty())
        return Existe(banco, a) ? ResultadoAlteracao::Gravado : ResultadoAlteracao::SemLinha;

    QStringList pares;
    QVariantList dados, dadosCondicao;
    for (auto it = a.valores.constBegin(); it != a.valores.constEnd(); ++it) {
        pares << Banco::Nome(it.key()) + QStringLiteral(" = ?");
        dados << it.value();
    }
    const QString condicoes = Condicoes(a, dadosCondicao);
    // The placeholders of SET come before those of WHERE, hence the order of the two lists. For
    // one edited column the values bound are new, key, old.
    const int n = banco.Altera(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(Banco::Nome(a.tabela), pares.join(QStringLiteral(", ")), condicoes),
        dados + dadosCondicao);
    if (n > 0)
        return ResultadoAlteracao::Gravado;
    return Existe(banco, a) ? ResultadoAlteracao::AlteradoEmOutro : ResultadoAlteracao::SemLinha;
}

ResultadoAlteracao ExcluiConferindo(Banco& banco, const AlteracaoLinha& a)
{
    QVariantList dados;
    const QString condicoes = Condicoes(a, dados);
    const int n = banco.Altera(QStringLiteral("DELETE FROM %1 WHERE %2").arg(Banco::Nome(a.tabela), condicoes), dados);
    if (n > 0)
        return ResultadoAlteracao::Gravado;
    return Existe(banco, a) ? ResultadoAlteracao::AlteradoEmOutro : ResultadoAlteracao::SemLinha;
}

void ExcluiConferindoOuFalha(Banco& banco, const AlteracaoLinha& exclusao, const QString& semLinha)
{
    Lanca(ExcluiConferindo(banco, exclusao), semLinha);
}

ResultadoAlteracao AlteraConferindo(Banco& banco, const QString& tabela, const QString& colunaChave,
                                    const QVariant& chave, const QHash<QString, QVariant>& valores,
                                    const QHash<QString, QVariant>& conferidos)
{
    AlteracaoLinha a(tabela, colunaChave, chave);
    // textos stays empty on this path, so a stored Null does not match a checked empty text.
    a.valores = valores;
    a.conferidos = conferidos;
    return AlteraConferindo(banco, a);
}

void AlteraConferindoOuFalha(Banco& banco, const AlteracaoLinha& alteracao, const QString& semLinha)
{
    Lanca(AlteraConferindo(banco, alteracao), semLinha);
}

} // namespace janelas
