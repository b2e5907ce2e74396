/*
 * Turns sale records into SQL and back for two tables, Movimento and VendaDetalhada. One column
 * table per record type pairs each column name with a member, and the templates below build their
 * statements from it, so both records share the same insert, update and select code. Writing
 * collects the set members as names and bound values; reading selects the columns in table order
 * and fills the record by position. The public functions at the end just supply the table, its key
 * column and the column table. Writers work inside the caller's transaction and leave confirming
 * it to the caller.
 */
#include "checkout/RegistrosVenda.h"

#include "nucleo/FuncoesBanco.h"
#include "nucleo/Valores.h"

#include <type_traits>
#include <variant>
#include "checkout/EspacoNomes.h"

namespace checkout {

namespace {

// A record's columns: the table's name for each member, written one way
// (a text as it is, an amount as its stored text).
template <class Registro>
struct Coluna {
    const char* nome;
    // Holds one of two kinds of pointer to member, and the kind held decides how Texto and Poe
    // convert the value.
    std::variant<TextoVenda Registro::*, DinheiroVenda Registro::*> membro;

    // The member's stored text; nullopt when unset.
    std::optional<QString> Texto(const Registro& r) const
    {
        // get_if gives a pointer to the stored member pointer, hence the two stars: one reaches
        // the member pointer, the other applies it to the record.
        if (const auto* t = std::get_if<TextoVenda Registro::*>(&membro))
            return r.**t;
        const DinheiroVenda& d = r.*std::get<DinheiroVenda Registro::*>(membro);
        if (!d)
            return std::nullopt;
        return d->Texto();
    }
    // Puts a stored text (not Null) back into the member.
    void Poe(Registro& r, const QString& texto) const
    {
        // The assignment engages the optional, so a column that held empty text comes back as a
        // set, empty member, distinct from nullopt.
        if (const auto* t = std::get_if<TextoVenda Registro::*>(&membro))
            r.**t = texto;
        else
            r.*std::get<DinheiroVenda Registro::*>(membro) = DinheiroGravado::DoTexto(texto);
    }
};

// The order here is also the order of the selected columns, since ListaColunas and LeRegistro both
// walk this list. codMov and tipoPorcentagem are absent because their types fit neither kind of
// Coluna; the templates handle them apart.
const QList<Coluna<Movimento>>& ColunasMovimento()
{
    // Built on the first call and kept for the program's life, so the reference returned stays
    // valid.
    static const QList<Coluna<Movimento>> c = {
        {"CodVenda", &Movimento::codVenda},
        {"TipoVenda", &Movimento::tipoVenda},
        {"Data", &Movimento::data},
        {"Hora", &Movimento::hora},
        {"ValorTotal", &Movimento::valorTotal},
        {"ValorPagar", &Movimento::valorPagar},
        {"ValorDesconto", &Movimento::valorDesconto},
        {"ValorDescontoPeca", &Movimento::valorDescontoPeca},
        {"ValorPeca", &Movimento::valorPeca},
        {"ValorCusto", &Movimento::valorCusto},
        {"ValorPago", &Movimento::valorPago},
        {"ValorDiferenca", &Movimento::valorDiferenca},
        {"ValorMaoObra", &Movimento::valorMaoObra},
        {"ValorPorcTecnico", &Movimento::valorPorcTecnico},
        {"TipoAparelho", &Movimento::tipoAparelho},
        {"CodTecnico", &Movimento::codTecnico},
        {"NomeTecnico", &Movimento::nomeTecnico},
        {"CodFuncionario", &Movimento::codFuncionario},
        {"Funcionario", &Movimento::funcionario},
        {"CodCaixa", &Movimento::codCaixa},
        {"Caixa", &Movimento::caixa},
        {"CodCliente", &Movimento::codCliente},
        {"NomeCliente", &Movimento::nomeCliente},
        {"CpfCnpj", &Movimento::cpfCnpj},
        {"Pagamento", &Movimento::pagamento},
        {"CodOSAUT", &Movimento::codOsAut},
        {"CodVenAUT", &Movimento::codVenAut},
        {"Fornecedor", &Movimento::fornecedor},
        {"ValorMinimo", &Movimento::valorMinimo},
    };
    return c;
}

// Works as ColunasMovimento does, with codDet and tipoPorcentagem handled apart. NomeBusca has no
// entry: Preenchidas derives it from NomeCliente, and it is not read back.
const QList<Coluna<VendaDetalhada>>& ColunasLinha()
{
    static const QList<Coluna<VendaDetalhada>> c = {
        {"CodVenda", &VendaDetalhada::codVenda},
        {"CodOSAUT", &VendaDetalhada::codOsAut},
        {"TipoVenda", &VendaDetalhada::tipoVenda},
        {"CodPeca", &VendaDetalhada::codPeca},
        {"Quantidade", &VendaDetalhada::quantidade},
        {"Descricao", &VendaDetalhada::descricao},
        {"Unidade", &VendaDetalhada::unidade},
        {"ValorCusto", &VendaDetalhada::valorCusto},
        {"ValorVenda", &VendaDetalhada::valorVenda},
        {"ValorMinimo", &VendaDetalhada::valorMinimo},
        {"PecaDesconto", &VendaDetalhada::pecaDesconto},
        {"ValorTotal", &VendaDetalhada::valorTotal},
        {"MaoObra", &VendaDetalhada::maoObra},
        {"Departamento", &VendaDetalhada::departamento},
        {"Fornecedor", &VendaDetalhada::fornecedor},
        {"Modulo", &VendaDetalhada::modulo},
        {"Armazenado", &VendaDetalhada::armazenado},
        {"Tecnico", &VendaDetalhada::tecnico},
        {"CodTec", &VendaDetalhada::codTec},
        {"Tipo", &VendaDetalhada::tipo},
        {"ValorPorcentagem", &VendaDetalhada::valorPorcentagem},
        {"CodFun", &VendaDetalhada::codFun},
        {"Vendedor", &VendaDetalhada::vendedor},
        {"CodCaixa", &VendaDetalhada::codCaixa},
        {"Caixa", &VendaDetalhada::caixa},
        {"CodCli", &VendaDetalhada::codCli},
        {"NomeCliente", &VendaDetalhada::nomeCliente},
        {"TipoPagamento", &VendaDetalhada::tipoPagamento},
        {"Data", &VendaDetalhada::data},
        {"Hora", &VendaDetalhada::hora},
        {"PorcentagemVendedor", &VendaDetalhada::porcentagemVendedor},
        {"CodVenAUT", &VendaDetalhada::codVenAut},
    };
    return c;
}

// The set members of a record as column names and values.
template <class Registro>
void Preenchidas(const Registro& r, const QList<Coluna<Registro>>& colunas, QStringList& nomes, QVariantList& valores)
{
    // Names and values are appended in pairs, so position i of one list belongs to position i of
    // the other; the placeholders of both INSERT and UPDATE rely on it.
    for (const auto& c : colunas)
        if (const std::optional<QString> v = c.Texto(r)) {
            nomes << Banco::Nome(QString::fromLatin1(c.nome));
            // Qt's SQL drivers bind a null QString as Null. A member that is set but holds a null
            // string becomes an empty, non-null text, so it stays different from an unset one.
            valores << (v->isNull() ? QString(QLatin1String("")) : *v);
            // A sale line's customer with the folded copy its search reads.
            if constexpr (std::is_same_v<Registro, VendaDetalhada>)
                if (qstrcmp(c.nome, "NomeCliente") == 0) {
                    // Must follow the push of the name itself, because the folded copy is made
                    // from the last value. Both columns are written together or not at all, so a
                    // rewrite without a customer leaves the old pair in step.
                    nomes << QStringLiteral("NomeBusca");
                    valores << DobraBusca(valores.last().toString());
                }
        }
    // Tests whether the optional is set, not its value: a member set to false is written too, and
    // can clear a yes stored earlier.
    if (r.tipoPorcentagem) {
        nomes << QStringLiteral("TipoPorcentagem");
        valores << SimNao(*r.tipoPorcentagem);
    }
}

// Appends one row made of the set members and returns the number Insere gives for it. The record's
// own number member is not looked at.
template <class Registro>
qint64 Acrescenta(Transacao& t, const char* tabela, const Registro& r, const QList<Coluna<Registro>>& colunas)
{
    QStringList nomes;
    QVariantList valores;
    Preenchidas(r, colunas, nomes, valores);
    QString sql;
    // With no member set there is no column list to write, and SQL does not accept an empty one;
    // DEFAULT VALUES still appends a row.
    if (nomes.isEmpty()) {
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING rowid").arg(QString::fromLatin1(tabela));
    } else {
        QStringList marcas;
        for (qsizetype i = 0; i < nomes.size(); ++i)
            marcas << QStringLiteral("?");
        // Only table and column names enter the text; the values travel bound. Two set members
        // give "(?,?)" with two values in the same order.
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING rowid")
                  .arg(QString::fromLatin1(tabela), nomes.join(QLatin1Char(',')), marcas.join(QLatin1Char(',')));
    }
    return t.banco().Insere(sql, valores);
}

// Rewrites the set members of the row numbered <linha>.
template <class Registro>
void Regrava(Transacao& t, const char* tabela, const char* chave, qint64 linha, const Registro& r,
             const QList<Coluna<Registro>>& colunas)
{
    QStringList nomes;
    QVariantList valores;
    Preenchidas(r, colunas, nomes, valores);
    // An UPDATE needs at least one assignment, so a record with nothing set leaves the row as it
    // is.
    if (nomes.isEmpty())
        return;
    QStringList atribuicoes;
    for (const QString& n : nomes)
        atribuicoes << n + QStringLiteral(" = ?");
    // Goes in last because the placeholder of the WHERE comes after those of the SET.
    valores << linha;
    t.banco().Escreve(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                          .arg(QString::fromLatin1(tabela), atribuicoes.join(QLatin1Char(',')), QString::fromLatin1(chave)),
                      valores);
}

// "col = ?" for a set key, "ifnull(col, '') = ''" for an unset one.
void CondicaoChave(const char* coluna, const TextoVenda& chave, QStringList& condicoes, QVariantList& valores)
{
    // An unset key and an empty one are treated alike. Comparing with "= ?" would miss rows
    // holding Null, since in SQL nothing equals Null; the other branch binds no value for that
    // reason.
    if (chave && !chave->isEmpty()) {
        condicoes << QStringLiteral("%1 = ?").arg(QString::fromLatin1(coluna));
        valores << *chave;
    } else {
        condicoes << QStringLiteral("ifnull(%1, '') = ''").arg(QString::fromLatin1(coluna));
    }
}

template <class Registro>
QString ListaColunas(const char* chave, const QList<Coluna<Registro>>& colunas)
{
    // Key first, then the columns in table order, then TipoPorcentagem: LeRegistro reads by these
    // positions, so a change here needs the same change there.
    QStringList nomes = {QString::fromLatin1(chave)};
    for (const auto& c : colunas)
        nomes << QString::fromLatin1(c.nome);
    nomes << QStringLiteral("TipoPorcentagem");
    return nomes.join(QLatin1Char(','));
}

// Builds a record from the row the query stands on, which must come from a select made with
// ListaColunas over the same column table.
template <class Registro>
Registro LeRegistro(const QSqlQuery& q, qint64 Registro::* numero, const QList<Coluna<Registro>>& colunas)
{
    Registro r;
    r.*numero = q.value(0).toLongLong();
    int i = 1;
    for (const auto& c : colunas) {
        // The index advances for Null columns too, otherwise later values would land in the wrong
        // members. For Movimento, position 0 is CodMov, 1 is CodVenda and 29 is ValorMinimo.
        const QVariant v = q.value(i++);
        if (!v.isNull())
            c.Poe(r, v.toString());
    }
    // The loop leaves i just past the table's last column, which is TipoPorcentagem: position 30
    // for Movimento, 33 for VendaDetalhada.
    const QVariant tipo = q.value(i);
    if (!tipo.isNull())
        r.tipoPorcentagem = EhSim(tipo);
    return r;
}

// Reads the rows matching a condition, in key order; an empty list when none match. The condition
// is pasted into the SQL as it stands, so values belong in <valores>, one for each "?" and in the
// same order.
template <class Registro>
QList<Registro> LeVarios(Banco& banco, const char* tabela, const char* chave, qint64 Registro::* numero,
                         const QList<Coluna<Registro>>& colunas, const QString& condicao, const QVariantList& valores)
{
    auto q = banco.Executa(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 NULLS FIRST")
                               .arg(ListaColunas(chave, colunas), QString::fromLatin1(tabela), condicao,
                                    QString::fromLatin1(chave)),
                           valores);
    QList<Registro> r;
    while (q.next())
        r << LeRegistro(q, numero, colunas);
    return r;
}

// The row numbered <numero>, if any.
template <class Registro>
std::optional<Registro> LeNumerado(Banco& banco, const char* tabela, const char* chave, qint64 Registro::* numero,
                                   const QList<Coluna<Registro>>& colunas, qint64 linha)
{
    const auto r = LeVarios(banco, tabela, chave, numero, colunas,
                            QStringLiteral("%1 = ?").arg(QString::fromLatin1(chave)), {linha});
    if (r.isEmpty())
        return std::nullopt;
    return r.first();
}

// Rewrites the first row (by <chave>) whose <chaves> hold the record's
// values (CondicaoChave), or appends the record when there is none; the
// row's number.
template <class Registro>
qint64 RegravaPelasChaves(Transacao& t, const char* tabela, const char* chave, const Registro& r,
                          std::initializer_list<Coluna<Registro>> chaves, const QList<Coluna<Registro>>& colunas)
{
    // Search and write go through the same transaction. If rows 4 and 9 both hold the record's
    // keys, row 4 is rewritten, row 9 stays untouched and 4 is returned.
    QStringList condicoes;
    QVariantList valores;
    for (const auto& c : chaves)
        CondicaoChave(c.nome, c.Texto(r), condicoes, valores);
    // Keys are given from 1 on: none found reads 0.
    const qint64 linha = t.banco().Inteiro(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %1 NULLS FIRST LIMIT 1")
                                               .arg(QString::fromLatin1(chave), QString::fromLatin1(tabela),
                                                    condicoes.join(" AND ")),
                                           valores, 0);
    if (linha <= 0)
        return Acrescenta(t, tabela, r, colunas);
    Regrava(t, tabela, chave, linha, r, colunas);
    return linha;
}

} // namespace

QString DataMovimento(const QDate& dia)
{
    return DataGravada(dia);
}

// Uses the 24-hour clock with leading zeros: four minutes and five seconds past three in the
// afternoon gives "15:04:05". An invalid QTime gives an empty string.
QString HoraMovimento(const QTime& hora)
{
    return hora.toString(QLatin1String(FormatoHoraMovimento));
}

namespace RegistrosVenda {

qint64 AcrescentaMovimento(Transacao& t, const Movimento& m)
{
    return Acrescenta(t, "Movimento", m, ColunasMovimento());
}

qint64 AcrescentaLinha(Transacao& t, const VendaDetalhada& l)
{
    return Acrescenta(t, "VendaDetalhada", l, ColunasLinha());
}

// Members left unset keep what the found row held, so finalising a sale again with fewer members
// does not erase the others.
qint64 RegravaMovimento(Transacao& t, const Movimento& m)
{
    return RegravaPelasChaves(t, "Movimento", "CodMov", m,
                              {{"CodVenda", &Movimento::codVenda}, {"TipoVenda", &Movimento::tipoVenda}},
                              ColunasMovimento());
}

// The part code is among the keys, so two lines of one sale with the same part and kind share a
// row: the second call rewrites what the first wrote. A line without a part code looks for a row
// whose CodPeca is Null or empty.
qint64 RegravaLinha(Transacao& t, const VendaDetalhada& l)
{
    return RegravaPelasChaves(t, "VendaDetalhada", "CodDet", l,
                              {{"CodVenda", &VendaDetalhada::codVenda},
                               {"CodPeca", &VendaDetalhada::codPeca},
                               {"TipoVenda", &VendaDetalhada::tipoVenda}},
                              ColunasLinha());
}

// Plain equality on both columns: unlike the keys of RegravaMovimento, an empty argument does not
// find rows holding Null.
QList<Movimento> MovimentosDaVenda(Banco& banco, const QString& codVenda, const QString& tipoVenda)
{
    return LeVarios(banco, "Movimento", "CodMov", &Movimento::codMov, ColunasMovimento(),
                    QStringLiteral("CodVenda = ? AND TipoVenda = ?"), {codVenda, tipoVenda});
}

QList<VendaDetalhada> LinhasDaVenda(Banco& banco, const QString& codVenda, const QString& tipoVenda)
{
    return LeVarios(banco, "VendaDetalhada", "CodDet", &VendaDetalhada::codDet, ColunasLinha(),
                    QStringLiteral("CodVenda = ? AND TipoVenda = ?"), {codVenda, tipoVenda});
}

// Gives nullopt when no row has this number, so callers must test the result before using it.
std::optional<Movimento> LeMovimento(Banco& banco, qint64 codMov)
{
    return LeNumerado(banco, "Movimento", "CodMov", &Movimento::codMov, ColunasMovimento(), codMov);
}

std::optional<VendaDetalhada> LeLinha(Banco& banco, qint64 codDet)
{
    return LeNumerado(banco, "VendaDetalhada", "CodDet", &VendaDetalhada::codDet, ColunasLinha(), codDet);
}

} // namespace RegistrosVenda

} // namespace checkout
