/*
 * Reads and writes the rows of one register table, with SQL built at run time from a
 * DescricaoCadastro. FiltroAtivos and ValoresFiltro together define the active rows; the count,
 * the first row and the neighbours go through them, while lookups by rowid or code do not. A row
 * travels as a Registro: rowid, code and a map of the described columns. Insert, update and
 * physical delete come in pairs, one opening and confirming its own write transaction, the other
 * joining the caller's. Inserts and updates check the texts and add the folded names before
 * writing.
 */
#include "janelas/CadastroDados.h"

#include "janelas/Mensagens.h"

#include "nucleo/Confere.h"
#include "nucleo/Dialeto.h"
#include "nucleo/FuncoesBanco.h"

#include <QSqlRecord>
#include "janelas/EspacoNomes.h"

namespace janelas {

namespace {

// The values with the folded copies of the names among them.
QHash<QString, QVariant> ComDobradas(const DescricaoCadastro& d, QHash<QString, QVariant> valores)
{
    // The folded column is rewritten only when its name is among the values, so a partial update
    // leaves it alone. A value the caller gave for it is replaced, and a Null name gives a Null
    // copy.
    for (auto it = d.dobradas.constBegin(); it != d.dobradas.constEnd(); ++it)
        if (valores.contains(it.key())) {
            const QVariant nome = valores.value(it.key());
            valores.insert(it.value(), nome.isNull() ? QVariant() : QVariant(DobraBusca(nome.toString())));
        }
    return valores;
}

// Every text a register writes is free text no longer than free text's own
// limit (the window checks each box's own size): the first refusal, naming
// its column, stops the write before anything is written.
void ConfereTextos(const QHash<QString, QVariant>& valores)
{
    QList<ValorGravado> textos;
    for (auto it = valores.constBegin(); it != valores.constEnd(); ++it)
        if (it.value().typeId() == QMetaType::QString)
            textos.append({RegraValor{}, it.value().toString(), it.key()});
    ExigeValores(textos);
}

} // namespace

DescricaoCadastro DescricaoCodigoAutomatico(const QString& tabela, const QString& colunaCodigo,
                                            const QStringList& colunas, const QString& ordem)
{
    DescricaoCadastro d;
    d.tabela = tabela;
    d.colunaCodigo = colunaCodigo;
    d.codigoNumerico = true;
    // With an automatic code, Insere leaves the code column out and reports the new rowid as the
    // code.
    d.codigoAutomatico = true;
    d.colunas = colunas;
    d.excluiLogico = false;
    d.ordem = ordem;
    return d;
}

CadastroDados::CadastroDados(Banco& banco, DescricaoCadastro descricao) : banco_(banco), d_(std::move(descricao)) {}

QString CadastroDados::Tabela() const
{
    return Banco::Nome(d_.tabela);
}

QString CadastroDados::Codigo() const
{
    return Banco::Nome(d_.colunaCodigo);
}

void CadastroDados::FiltraLista(const QString& coluna, const QVariant& valor)
{
    // An empty coluna removes the filter. With a column set, a Null valor matches no row, because
    // the test is a plain =.
    colunaFiltro_ = coluna;
    valorFiltro_ = valor;
}

QString CadastroDados::FiltroAtivos() const
{
    // The text holds one placeholder exactly when ValoresFiltro returns one value, and the queries
    // place it before their own placeholders. It can be empty, so callers add WHERE or AND only
    // when it is not.
    QStringList partes;
    if (d_.excluiLogico)
        partes << QStringLiteral("Excluidos = 0");
    if (!colunaFiltro_.isEmpty())
        partes << Banco::Nome(colunaFiltro_) + QStringLiteral(" = ?");
    return partes.join(QStringLiteral(" AND "));
}

QVariantList CadastroDados::ValoresFiltro() const
{
    return colunaFiltro_.isEmpty() ? QVariantList{} : QVariantList{valorFiltro_};
}

QString CadastroDados::ColunasSelect() const
{
    // LeLinha reads by position: 0 is the rowid, 1 the code and i + 2 the described column i. A
    // change of order here has to be made there too.
    QStringList nomes{QStringLiteral("rowid"), Codigo()};
    for (const QString& c : d_.colunas)
        nomes << Banco::Nome(c);
    return nomes.join(QStringLiteral(", "));
}

Registro CadastroDados::LeLinha(const QSqlQuery& q) const
{
    Registro r;
    r.linha = q.value(0).toLongLong();
    r.codigo = q.value(1).toString();
    for (int i = 0; i < d_.colunas.size(); ++i)
        r.valores.insert(d_.colunas.at(i), q.value(i + 2));
    return r;
}

QVariant CadastroDados::ValorCodigo(qint64 codigo) const
{
    return d_.codigoNumerico ? QVariant(codigo) : QVariant(QString::number(codigo));
}

int CadastroDados::ContaAtivos()
{
    const QString filtro = FiltroAtivos();
    return banco_
        .Valor(QStringLiteral("SELECT COUNT(*) FROM %1%2")
                   .arg(Tabela(), filtro.isEmpty() ? QString() : QStringLiteral(" WHERE ") + filtro),
               ValoresFiltro())
        .toInt();
}

std::optional<qint64> CadastroDados::PrimeiroAtivo()
{
    const QString filtro = FiltroAtivos();
    const QVariant v = banco_.Valor(QStringLiteral("SELECT rowid FROM %1%2 ORDER BY %3 NULLS FIRST, rowid LIMIT 1")
                                        .arg(Tabela(),
                                             filtro.isEmpty() ? QString() : QStringLiteral(" WHERE ") + filtro,
                                             Ordem()),
                                    ValoresFiltro());
    if (!v.isValid())
        return std::nullopt;
    return v.toLongLong();
}

QString CadastroDados::Ordem() const
{
    const Dialeto& d = DialetoDaConexao(banco_);
    // Without a described order the code sorts as a number: 9 before 10, where text would put 10
    // first.
    return d_.ordem.isEmpty() ? d.Inteiro(Codigo()) : d.OrdemNomes(d_.ordem);
}

std::optional<Registro> CadastroDados::LeAtual(std::optional<qint64>& posicao, bool soEncontrado, int& total)
{
    std::optional<Registro> atual;
    try {
        // posicao is input and output: when it is empty or its row is gone, it moves to the first
        // active row, unless soEncontrado asks for that row alone. Le does not apply the active
        // filter, so a logically deleted row at posicao is still returned.
        if (posicao)
            atual = Le(*posicao);
        if (!atual && !soEncontrado) {
            posicao = PrimeiroAtivo();
            if (posicao)
                atual = Le(*posicao);
        }
        total = soEncontrado ? (atual ? 1 : 0) : ContaAtivos();
    } catch (const ErroBanco&) {
        // A database error becomes an empty result; total, assigned last, keeps the value the
        // caller passed in.
        atual.reset();
    }
    return atual;
}

std::optional<qint64> CadastroDados::VizinhoAtivo(const QString& codigo, qint64 linha, bool anterior)
{
    const QString filtro = FiltroAtivos();
    if (!d_.ordem.isEmpty()) {
        // The row's place in the order the description names (the row is
        // still there: a neighbour is looked for before a delete).
        const QVariant chave =
            banco_.Valor(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(Ordem(), Tabela()), {linha});
        if (!chave.isValid())
            return std::nullopt;
        const QString sinal = anterior ? QStringLiteral("<") : QStringLiteral(">");
        // Rows sharing a key are told apart by rowid. From rowid 3, with rows 3 and 7 both keyed
        // Ana, going forward finds 7: the key is equal and 7 > 3. Going back, both sort directions
        // reverse, so LIMIT 1 still takes the nearest row.
        const QVariant v = banco_.Valor(
            QStringLiteral("SELECT rowid FROM %1 WHERE %2(%3 %4 ? OR (%3 = ? AND rowid %4 ?))"
                           " ORDER BY %3 %5, rowid %6 LIMIT 1")
                .arg(Tabela(), filtro.isEmpty() ? QString() : filtro + QStringLiteral(" AND "), Ordem(), sinal,
                     anterior ? QStringLiteral("DESC NULLS LAST") : QStringLiteral("NULLS FIRST"),
                     anterior ? QStringLiteral("DESC") : QString()),
            ValoresFiltro() + QVariantList{chave, chave, linha});
        if (!v.isValid() || v.isNull())
            return std::nullopt;
        return v.toLongLong();
    }
    // The code read as a number, as the table's index of it reads it.
    const Dialeto& d = DialetoDaConexao(banco_);
    const QString numero = d.Inteiro(Codigo()), valor = d.Inteiro(QStringLiteral("?"));
    // The pair comparison decides; the bound on the code alone excludes nothing more, but is a
    // plain range that an index can serve. Forward from code 12 at rowid 40, (12, 41) and (13, 5)
    // qualify and (12, 39) does not. codigo is bound once for each test, and the starting row need
    // not exist any more.
    const QString sql =
        QStringLiteral("SELECT rowid FROM %1 WHERE %2%3 %4= %5 AND (%3, rowid) %4 (%5, ?)"
                       " ORDER BY %3 %6, rowid %7 LIMIT 1")
            .arg(Tabela(), filtro.isEmpty() ? QString() : filtro + QStringLiteral(" AND "), numero,
                 anterior ? QStringLiteral("<") : QStringLiteral(">"), valor,
                 anterior ? QStringLiteral("DESC NULLS LAST") : QStringLiteral("NULLS FIRST"),
                 anterior ? QStringLiteral("DESC") : QString());
    const QVariant v = banco_.Valor(sql, ValoresFiltro() + QVariantList{codigo, codigo, linha});
    if (!v.isValid())
        return std::nullopt;
    return v.toLongLong();
}

std::optional<Registro> CadastroDados::Le(qint64 linha)
{
    QSqlQuery q =
        banco_.Executa(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(ColunasSelect(), Tabela()), {linha});
    if (!q.next())
        return std::nullopt;
    return LeLinha(q);
}

std::optional<Registro> CadastroDados::LePorCodigo(const QString& codigo, const QString& colunaNome,
                                                    const QString& nome)
{
    const QString chave = codigo.trimmed();
    if (chave.isEmpty())
        return std::nullopt;
    QVariant valor = chave;
    if (d_.codigoNumerico) {
        bool ok = false;
        // Text such as 12a is no numeric code, so it finds nothing instead of being searched for
        // as 0.
        const qint64 n = chave.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        valor = n;
    }
    QString ordem = QStringLiteral("rowid");
    QVariantList valores{valor};
    if (!colunaNome.isEmpty()) {
        // Among rows with the same code, the one whose name equals nome comes first, a Null name
        // goes last and rowid settles ties. The name only sets the order: when none matches, the
        // code still finds a row.
        ordem = QStringLiteral("(%1 = ?) DESC NULLS LAST, rowid").arg(Banco::Nome(colunaNome));
        valores << nome;
    }
    QSqlQuery q = banco_.Executa(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4 LIMIT 1").arg(ColunasSelect(), Tabela(), Codigo(), ordem),
        valores);
    if (!q.next())
        return std::nullopt;
    return LeLinha(q);
}

std::optional<Registro> CadastroDados::LePorChave(const QString& codigo, qint64 linha)
{
    QVariant valor = codigo.trimmed();
    if (d_.codigoNumerico) {
        bool ok = false;
        valor = codigo.trimmed().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
    }
    // Rowid and code must both agree, so a rowid that now holds another code gives no record
    // instead of a different row.
    QSqlQuery q = banco_.Executa(
        QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ? AND %3 = ?").arg(ColunasSelect(), Tabela(), Codigo()),
        {linha, valor});
    if (!q.next())
        return std::nullopt;
    return LeLinha(q);
}

Registro CadastroDados::Insere(const QHash<QString, QVariant>& valores)
{
    Transacao t(banco_, Transacao::Escrita);
    Registro r = Insere(t, valores);
    t.Confirma();
    return r;
}

Registro CadastroDados::Insere(Transacao& t, const QHash<QString, QVariant>& valores)
{
    ConfereTextos(valores);
    QStringList nomes, marcas;
    QVariantList dados;
    qint64 codigo = 0;
    if (!d_.codigoAutomatico) {
        codigo = ProximoCodigo(t, d_.tabela, d_.colunaCodigo);
        nomes << Codigo();
        marcas << QStringLiteral("?");
        dados << ValorCodigo(codigo);
    }
    const QHash<QString, QVariant> todos = ComDobradas(d_, valores);
    for (auto it = todos.constBegin(); it != todos.constEnd(); ++it) {
        // The code was added above or is left to the database; taking it from the caller's values
        // too, in any letter case, could name the column twice.
        if (it.key().compare(d_.colunaCodigo, Qt::CaseInsensitive) == 0)
            continue;
        nomes << Banco::Nome(it.key());
        marcas << QStringLiteral("?");
        dados << it.value();
    }
    if (d_.excluiLogico && !valores.contains(QStringLiteral("Excluidos"))) {
        nomes << QStringLiteral("Excluidos");
        marcas << QStringLiteral("?");
        dados << 0;
    }
    QSqlQuery q = banco_.Grava(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING rowid")
                                     .arg(Tabela(), nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                                 dados);
    Registro r;
    r.linha = Banco::Inserido(q);
    // With an automatic code, rowid 57 is reported as code "57". The values returned are the
    // caller's own, without the folded copies or an Excluidos added here.
    r.codigo = QString::number(d_.codigoAutomatico ? r.linha : codigo);
    r.valores = valores;
    return r;
}

void CadastroDados::Altera(qint64 linha, const QHash<QString, QVariant>& valores,
                           const QHash<QString, QVariant>& conferidos)
{
    if (valores.isEmpty())
        return;
    Transacao t(banco_, Transacao::Escrita);
    Altera(t, linha, valores, conferidos);
    t.Confirma();
}

void CadastroDados::Altera(Transacao& /*t*/, qint64 linha, const QHash<QString, QVariant>& valores,
                           const QHash<QString, QVariant>& conferidos)
{
    // With nothing to write, the row is not even looked for, so a missing one goes unreported.
    if (valores.isEmpty())
        return;
    ConfereTextos(valores);
    // The empty key column selects the rowid. Only conferidos is checked, with Null kept apart
    // from the empty text.
    AlteracaoLinha a(d_.tabela, {}, linha);
    a.valores = ComDobradas(d_, valores);
    a.conferidos = conferidos;
    AlteraConferindoOuFalha(banco_, a);
}

void CadastroDados::ExcluiLogico(qint64 linha, const QHash<QString, QVariant>& extras)
{
    if (!d_.excluiLogico)
        throw ErroBanco(QStringLiteral("Esta tabela não tem exclusão lógica."));
    QHash<QString, QVariant> valores = extras;
    // Inserted after the extras, so it replaces any Excluidos among them. FiltroAtivos asks for 0,
    // so the row drops out of the active ones.
    valores.insert(QStringLiteral("Excluidos"), -1);
    Altera(linha, valores);
}

void CadastroDados::ExcluiFisico(qint64 linha)
{
    Transacao t(banco_, Transacao::Escrita);
    ExcluiFisico(t, linha);
    t.Confirma();
}

void CadastroDados::ExcluiFisico(Transacao& /*t*/, qint64 linha)
{
    const int n = banco_.Altera(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(Tabela()), {linha});
    // A rowid names at most one row, so anything but 1 means it was already gone. The exception
    // leaves the other overload before its Confirma.
    if (n != 1)
        throw ErroBanco(Mensagens::RegistroNaoEncontrado);
}

} // namespace janelas
