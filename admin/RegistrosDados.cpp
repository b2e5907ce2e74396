/*
 * Turns the choices of the maintenance window into a Lista and runs the reading, marking and
 * deleting that work from it. PreparaLista matches the texts against Definicoes, lets MontaColunas
 * lay out the grid, and builds an SQL condition with its bound values. Only a Preparo of type
 * Listar carries a condition, so only that one may go on to ListaChaves and ExcluiDefinitivo.
 * Those two share the condition and values of the same Lista, which is how a deletion stays within
 * what was listed. MarcaExcluido uses just the table and key names and finds its record by keys.
 */
#include "admin/RegistrosDados.h"
#include "nucleo/Banco.h"
#include "nucleo/Valores.h"
#include "nucleo/Dialeto.h"

#include <QRegularExpression>
#include "admin/EspacoNomes.h"

namespace admin {

namespace Registros {

namespace {

// One entry for each table that has a soft-delete mark. The strings are table and column names or
// texts shown to the user; user input is not among them, and the names go into statements through
// Banco::Nome.
struct Definicao {
    Tabela tabela;
    const char* texto;       // entry of Combo1
    const char* nome;        // table
    const char* codigo;      // code column
    // Only tested for null: any name here switches the code range to a numeric comparison, while
    // the column compared is still codigo.
    const char* codigoTexto; // the code is stored as text: compared as a number
    const char* data;        // date column, or nullptr: no date range
    const char* chave2;      // second key column
    const char* prefixo;
};

// The order here is the order of the entries in Combo1, because TextosTabela walks this array.
// Each texto must be unique, as TabelaDoTexto stops at the first match. Atividades has no entry,
// since it has no table to list.
const Definicao Definicoes[] = {
    {Tabela::OrdemServico, "Registro de Ordem Serviço", "OrdemServico", "CodOs", nullptr, "DataEntrada", "CodOSAut",
     "Ordem Serviço excluídos - "},
    {Tabela::Cliente, "Registro de Clientes", "Cliente", "CodCliente", "CodCliente", "DataCadastro", "NomeCliente",
     "Clientes excluídos - "},
    {Tabela::Fornecedor, "Registro de Fornecedores", "Fornecedor", "CodFornecedor", nullptr, nullptr, "NomeEmpresa",
     "Fornecedor excluídos - "},
    {Tabela::Produto, "Registro de Produtos", "Produto", "CodPeca", nullptr, nullptr, "Descricao",
     "Produtos excluídos - "},
    {Tabela::Visita, "Registro de Visita Técnico", "VisitaTecnico", "CodManu", nullptr, "DataSolicitada",
     "NomeCliente", "Ordem Visita excluídos - "},
};

// Gives nullptr for Atividades. PreparaLista dereferences the result untested because it has
// already returned for Atividades, and the other values TabelaDoTexto can give come from this same
// array.
const Definicao* DefinicaoDe(Tabela t)
{
    for (const Definicao& d : Definicoes)
        if (d.tabela == t)
            return &d;
    return nullptr;
}

// The heading is left empty here; MontaColunas copies it from the grid headings once both lists
// are complete.
ModeloPaginado::Coluna Campo(const char* nome, std::function<QString(const QVariant&)> mostra = {})
{
    return {QString::fromLatin1(nome), QString(), std::move(mostra)};
}

// A column with nothing in it (any column of the table, shown empty).
ModeloPaginado::Coluna Vazia()
{
    // Holds a place so that later columns keep their position: the window counts on column 5 for
    // the mark and on fixed positions for the keys. The value read is thrown away by the
    // formatter.
    return Campo("rowid", [](const QVariant&) { return QString(); });
}

QString Data(const QVariant& v)
{
    return MostraData(v.toString());
}

// Accepts a whole number with an optional minus and blanks around it. The limit of 18 digits keeps
// each accepted text within qint64, so the conversion cannot overflow. " 42 " gives 42; an empty
// text, "12a" or 19 digits give nullopt.
std::optional<qint64> Inteiro(const QString& texto)
{
    static const QRegularExpression numero(QStringLiteral("^\\s*-?\\d{1,18}\\s*$"));
    if (!numero.match(texto).hasMatch())
        return std::nullopt;
    return texto.trimmed().toLongLong();
}

ColunaGrade G(const char* titulo, int largura)
{
    return {QString::fromUtf8(titulo), largura};
}

// Fills the seven columns and their headings in step, position by position. Position 0 is the
// code, and position 5 is the cell the window overwrites after a marking. Moving a column means
// adjusting colunaChave2 in PreparaLista and the 5 used by the window.
void MontaColunas(Lista& l, Modo modo)
{
    switch (l.tabela) {
    case Tabela::OrdemServico:
    case Tabela::Cliente: {
        const bool os = l.tabela == Tabela::OrdemServico;
        if (os)
            l.colunas = {Campo("CodOs"),      Campo("NomeCliente"), Campo("Tipo"),     Campo("ValorPagar"),
                         Campo("DataEntrada", Data), Campo("OsAlterado"), Campo("CodOSAut")};
        else
            l.colunas = {Campo("CodCliente"), Campo("NomeCliente"), Campo("Telefone"), Vazia(),
                         Campo("DataCadastro", Data), Campo("Alterado"), Vazia()};
        // A width of 1 hides what does not apply: customers have no value, so position 3 is hidden
        // for them. The mode then picks one of positions 4 and 5: a date listing shows the date,
        // the others show position 5.
        l.grade = {G("Código", os ? 900 : 1000), G("Nome", os ? 3400 : 6500), G(os ? "Tipo" : "Telefone", os ? 3200 : 1200),
                   G("Valor", os ? 1000 : 1)};
        if (modo == Modo::Data)
            l.grade << G("Data", 1100) << G("Alterado por", 1);
        else if (modo == Modo::Codigo)
            l.grade << G("", 1) << G("Alterado por por", 1000);
        else
            l.grade << G("", 1) << G("Excluido por", 1000);
        break;
    }
    case Tabela::Fornecedor:
        l.colunas = {Campo("CodFornecedor"), Campo("NomeEmpresa"), Campo("NomeVendedor"), Vazia(), Vazia(),
                     Campo("Excluidos", TextoMarca), Vazia()};
        l.grade = {G("Código", 900), G("Nome Empresa", 3900), G("Vendedor", 3900), G("Valor", 1), G("", 1),
                   G("Excluido", 1100)};
        break;
    case Tabela::Produto:
        l.colunas = {Campo("CodPeca"), Campo("Descricao"), Campo("Armazenado"), Campo("PrecoVenda"), Vazia(),
                     Campo("Excluidos", TextoMarca), Vazia()};
        l.grade = {G("Código", 900), G("Descrição", 3400), G("Local", 3400), G("Valor", 1000), G("", 1),
                   G("Excluido", 1100)};
        break;
    case Tabela::Visita:
        l.colunas = {Campo("CodManu"),
                     Campo("NomeCliente"),
                     Campo("Solicitacao"),
                     Campo("ValorPagar"),
                     Campo("DataSolicitada", [](const QVariant& v) { return QLatin1Char(' ') + Data(v); }),
                     Campo("Excluidos", TextoMarca),
                     Vazia()};
        l.grade = {G("Código", 900), G("Nome", 3400), G("Solicitação", 3400), G("Valor", 1000)};
        if (modo == Modo::Data)
            l.grade << G("Data", 1100) << G("Excluido", 1);
        else
            l.grade << G("", 1) << G("Excluido", 1100);
        break;
    case Tabela::Atividades:
        break;
    }
    // Each table case above leaves six headings, so this brings them to seven, matching the seven
    // data columns.
    l.grade << G("", 0);
    // Stops at the shorter list, so Atividades, with no columns and a single heading, passes
    // through without an index out of range.
    for (int i = 0; i < l.colunas.size() && i < l.grade.size(); ++i)
        l.colunas[i].cabecalho = l.grade[i].titulo;
}

} // namespace

const QStringList& TextosTabela()
{
    // Built once, on the first call, from Definicoes with the activities entry last.
    static const QStringList t = [] {
        QStringList r;
        for (const Definicao& d : Definicoes)
            r << QString::fromUtf8(d.texto);
        r << QStringLiteral("Atividades usuários");
        return r;
    }();
    return t;
}

const QStringList& TextosModo()
{
    static const QStringList t{QStringLiteral("Selecionar por data"), QStringLiteral("Selecionar por Cod")};
    return t;
}

// The comparison is exact, including case and accents. Combo1 is editable, so a typed text may
// match nothing and give nullopt, which PreparaLista turns into Nada.
std::optional<Tabela> TabelaDoTexto(const QString& texto)
{
    for (const Definicao& d : Definicoes)
        if (texto == QString::fromUtf8(d.texto))
            return d.tabela;
    if (texto == QStringLiteral("Atividades usuários"))
        return Tabela::Atividades;
    return std::nullopt;
}

std::optional<Modo> ModoDoTexto(const QString& texto)
{
    // Tested apart from TextosModo because this text is the starting choice and not an entry of
    // the list.
    if (texto == QStringLiteral("Excluidos"))
        return Modo::Excluidos;
    if (texto == TextosModo().at(0))
        return Modo::Data;
    if (texto == TextosModo().at(1))
        return Modo::Codigo;
    return std::nullopt;
}

// A null or non-numeric mark reads as 0 and so as "Não"; -1 reads as "Excluido". This agrees with
// the condition of Modo::Excluidos, which a null does not meet either.
QString TextoMarca(const QVariant& excluidos)
{
    return excluidos.toLongLong() != 0 ? QStringLiteral("Excluido") : QStringLiteral("Não");
}

QVector<ColunaGrade> GradeAtividades()
{
    return {G("Cód/Log", 900),   G("Nome", 2500),         G("Data/Hora", 2500),
            G("Formulário", 1500), G("Cód Registro", 1000), G("Atividade", 1500)};
}

Preparo PreparaLista(const Dialeto& dialeto, const QString& textoTabela, const QString& textoModo, const QDate& de, const QDate& ate,
                     const QString& codigoDe, const QString& codigoAte)
{
    Preparo p;
    const auto tabela = TabelaDoTexto(textoTabela);
    // Decided before the mode is looked at, so activities answer the same whatever Combo2 holds.
    if (tabela == Tabela::Atividades) {
        p.tipo = Preparo::Atividades;
        return p;
    }
    const auto modo = ModoDoTexto(textoModo);
    if (!tabela || !modo)
        return p;
    const Definicao& d = *DefinicaoDe(*tabela);
    Lista& l = p.lista;
    l.tabela = *tabela;
    l.nomeTabela = QString::fromLatin1(d.nome);
    l.prefixo = QString::fromUtf8(d.prefixo);
    l.chave1 = QString::fromLatin1(d.codigo);
    l.chave2 = QString::fromLatin1(d.chave2);
    // Must follow MontaColunas: CodOSAut is the last column, 6, for service orders, while the
    // second key of the other tables is the name or description in column 1. The first key stays
    // at its default, 0.
    l.colunaChave2 = *tabela == Tabela::OrdemServico ? 6 : 1;
    // Done before the mode is checked, so a Preparo that ends as CodigoInvalido still carries
    // headings for the window to show.
    MontaColunas(l, *modo);
    switch (*modo) {
    case Modo::Excluidos:
        // "<> 0" as two ranges of a subquery, so the index on the mark
        // serves it whatever order the rows are read in.
        l.condicao = QStringLiteral("rowid IN (SELECT rowid FROM %1 WHERE Excluidos < 0 OR Excluidos > 0)")
                         .arg(Banco::Nome(l.nomeTabela));
        break;
    case Modo::Data:
        if (!d.data) {
            p.tipo = Preparo::SemData;
            return p;
        }
        // Texts with the year first and fixed widths sort as dates do: "2024/01/31" comes before
        // "2024/02/01". Both ends are included, and a start later than the end finds nothing.
        l.condicao = QStringLiteral("%1 >= ? AND %1 <= ?").arg(Banco::Nome(QString::fromLatin1(d.data)));
        l.valores = {de.toString(QStringLiteral("yyyy/MM/dd")), ate.toString(QStringLiteral("yyyy/MM/dd"))};
        break;
    case Modo::Codigo: {
        const auto a = Inteiro(codigoDe), b = Inteiro(codigoAte);
        if (!a || !b) {
            p.tipo = Preparo::CodigoInvalido;
            return p;
        }
        const QString coluna = Banco::Nome(l.chave1);
        // As text, "9" is not between "1" and "10", so a code stored as text is wrapped by the
        // dialect's integer expression before the comparison.
        l.condicao = d.codigoTexto ? QStringLiteral("%1 BETWEEN ? AND ?").arg(dialeto.Inteiro(coluna))
                                   : QStringLiteral("%1 BETWEEN ? AND ?").arg(coluna);
        // Bound in the order typed: 20 to 10 is accepted but matches no row.
        l.valores = {*a, *b};
        break;
    }
    }
    p.tipo = Preparo::Listar;
    return p;
}

QVector<Chave> ListaChaves(Banco& banco, const Lista& lista)
{
    QVector<Chave> r;
    // The order of the selected columns is the order of the Chave fields filled below.
    QSqlQuery q = banco.Executa(QStringLiteral("SELECT rowid, %1, %2 FROM %3 WHERE %4 ORDER BY rowid")
                                    .arg(Banco::Nome(lista.chave1), Banco::Nome(lista.chave2),
                                         Banco::Nome(lista.nomeTabela), lista.condicao),
                                lista.valores);
    while (q.next())
        r.push_back({q.value(0).toLongLong(), q.value(1), q.value(2)});
    return r;
}

int ExcluiDefinitivo(Banco& banco, const Lista& lista, const QVector<Chave>& chaves)
{
    // IS NOT DISTINCT FROM lets a null key match a null, which "=" would never do. The parentheses
    // keep a condition containing OR from escaping the key tests.
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE rowid = ? AND %2 IS NOT DISTINCT FROM ? AND %3 IS NOT DISTINCT FROM ? AND (%4)")
                            .arg(Banco::Nome(lista.nomeTabela), Banco::Nome(lista.chave1), Banco::Nome(lista.chave2),
                                 lista.condicao);
    Transacao t(banco);
    int n = 0;
    // The values follow the question marks: the row and its two keys, then those of the condition.
    // A code range thus binds five values. A record that no longer matches adds 0 to the count.
    for (const Chave& c : chaves)
        n += banco.Altera(sql, QVariantList{c.rowid, c.chave1, c.chave2} + lista.valores);
    t.Confirma();
    return n;
}

bool MarcaExcluido(Banco& banco, const Lista& lista, const Chave& chave, bool excluido)
{
    const QString tabela = Banco::Nome(lista.nomeTabela);
    // The subquery picks a single row even when several share the keys. False sorts before true,
    // so the row with the given rowid wins, else the lowest rowid. With rows 5 and 9 sharing keys,
    // rowid 9 marks row 9, and a vanished 12 marks row 5.
    const QString sql =
        QStringLiteral("UPDATE %1 SET Excluidos = ? WHERE rowid = (SELECT rowid FROM %1 WHERE %2 IS NOT DISTINCT FROM ? AND %3 IS NOT DISTINCT FROM ? "
                       "ORDER BY rowid <> ? NULLS FIRST, rowid LIMIT 1)")
            .arg(tabela, Banco::Nome(lista.chave1), Banco::Nome(lista.chave2));
    Transacao t(banco);
    // The listing's condition is left out on purpose of the keys: a row can be marked or cleared
    // even if it has stopped meeting that condition.
    const int n = banco.Altera(sql, {excluido ? -1 : 0, chave.chave1, chave.chave2, chave.rowid});
    t.Confirma();
    return n > 0;
}

} // namespace Registros

} // namespace admin
