/*
 * Reads, checks and saves the four catalogues: device types, brands, services and reported
 * defects. The listing, single-row and delete methods share small templates driven by a constant
 * that describes each table. Edits take another path: the typed texts come together in a
 * PendenciasCatalogo, ConferePendencias returns the first error in them, and Grava writes them
 * inside the caller's transaction. The check has to run before Grava, which turns unreadable
 * amounts into "0,00" instead of refusing them. Types and brands can be changed as well as added;
 * services and defects are only added or deleted.
 */
#include "admin/CatalogosDados.h"
#include "nucleo/Confere.h"
#include "nucleo/Valores.h"
#include "admin/EspacoNomes.h"

namespace admin {

namespace {

// Only a database NULL is replaced; a stored empty text comes back empty.
QString TextoOu(const QVariant& v, const QString& nulo)
{
    return v.isNull() ? nulo : v.toString();
}

// A whole-number code as stored: empty text gives <vazio>.
QVariant CodigoCatalogo(const QString& texto, const QVariant& vazio)
{
    // toLongLong gives 0 for text that is no number, so "12a" would be stored as 0. The
    // RegraCodigo check in ConferePendencias has to catch such text first.
    const QString t = texto.trimmed();
    return t.isEmpty() ? vazio : QVariant(t.toLongLong());
}

// The rules for typed codes and amounts, both refusing negative values.
const RegraValor RegraCodigo{TipoValor::Inteiro, 9, SinalValor::NaoNegativo};
const RegraValor RegraValorCatalogo{TipoValor::Dinheiro, 15, SinalValor::NaoNegativo};

// A catalogue table: its name, the column that numbers its rows and the
// columns a list or a picked row reads (the number first).
struct Catalogo {
    const char* tabela;
    const char* chave;
    // The readers take these columns by position, so changing the order or putting one in the
    // middle means changing the matching reader too.
    const char* colunas;
};
const Catalogo CatalogoTipos{"PorcenTecnico", "CodTipo", "CodTipo, Tipo, ValorTipo, porcentagem"};
const Catalogo CatalogoMarcas{"MarcaProduto", "CodMarca", "CodMarca, MarcaAparelho"};
// ValorObraMinimo is written by Grava but not read here, so a listed service carries no minimum.
const Catalogo CatalogoServicos{"ServicoExecutado", "Codigo", "Codigo, CodServico, Servico, ValorObra"};
const Catalogo CatalogoDefeitos{"DefeitoReclamado", "Codigo", "Codigo, CodDefeito, Defeito"};

// The catalogue's rows in the given order, each read by <le>.
template <class Linha, class Le>
QList<Linha> Lista(Banco& banco, const Catalogo& c, const char* ordem, Le le)
{
    // Table and column names can't be bound as parameters, so they are put into the text. They
    // come from the constants above and must not come from user input.
    QList<Linha> l;
    auto q = banco.Executa(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                               .arg(QLatin1String(c.colunas), QLatin1String(c.tabela), QLatin1String(ordem)));
    while (q.next())
        l.append(le(q));
    return l;
}

// The row numbered <codigo>, read by <le>.
template <class Linha, class Le>
std::optional<Linha> LinhaNumerada(Banco& banco, const Catalogo& c, qint64 codigo, Le le)
{
    // Unlike the names, the number is bound as a parameter.
    auto q = banco.Executa(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                               .arg(QLatin1String(c.colunas), QLatin1String(c.tabela), QLatin1String(c.chave)),
                           {codigo});
    // No row means it was deleted or never existed; the caller gets nullopt rather than an empty
    // record.
    if (!q.next())
        return std::nullopt;
    return le(q);
}

// True when a row was really removed; false means no row had that number, for instance because
// another computer deleted it first.
bool Exclui(Banco& banco, const Catalogo& c, qint64 codigo)
{
    return banco.Altera(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QLatin1String(c.tabela), QLatin1String(c.chave)),
                        {codigo})
        > 0;
}

// The percentage stays a raw QVariant, so a NULL in it is not lost and can still be told from "no"
// when Grava compares the values.
TipoAparelho LeTipoAparelho(const QSqlQuery& q)
{
    return {q.value(0).toLongLong(), TextoOu(q.value(1), {}), TextoOu(q.value(2), {}), q.value(3)};
}

MarcaAparelho LeMarcaAparelho(const QSqlQuery& q)
{
    return {q.value(0).toLongLong(), TextoOu(q.value(1), {})};
}

} // namespace

// Gives an amount in the one form in which it is stored. Blank text counts as zero and gives
// "0,00"; text that LeDinheiro can't read gives nullopt, leaving the caller to decide.
std::optional<QString> ValorCatalogo(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return QStringLiteral("0,00");
    const auto c = LeDinheiro(texto);
    if (!c)
        return std::nullopt;
    return FormataDinheiro(*c);
}

// Looks only at the parts that are present and returns an empty text when nothing is wrong, also
// when nothing is pending.
QString ConferePendencias(const PendenciasCatalogo& p)
{
    // The labels are converted with fromUtf8 because some have accents, such as "Código" and
    // "Val/Mínimo".
    const auto confere = [](const RegraValor& r, const QString& texto, const char* campo) {
        return ConfereValor(r, texto, QString::fromUtf8(campo));
    };
    QList<ValorConferido> lista;
    if (p.tipo) {
        lista << ConfereValor(TipoValor::Texto, p.tipo->tipo, QStringLiteral("Tipo"), 50)
              << confere(RegraValorCatalogo, p.tipo->valor, "Valor");
    }
    if (p.marca)
        lista << ConfereValor(TipoValor::Texto, p.marca->marca, QStringLiteral("Marca"), 50);
    if (p.servico) {
        lista << confere(RegraCodigo, p.servico->codigo, "Código")
              << ConfereValor(TipoValor::Texto, p.servico->servico, QStringLiteral("Serviço executado"), 100)
              << confere(RegraValorCatalogo, p.servico->valor, "Val/Total")
              << confere(RegraValorCatalogo, p.servico->minimo, "Val/Mínimo");
    }
    if (p.defeito) {
        lista << confere(RegraCodigo, p.defeito->codigo, "Código")
              << ConfereValor(TipoValor::Texto, p.defeito->defeito, QStringLiteral("Defeito reclamado"), 100);
    }
    // The list follows the order in which the checks were added, so with several errors the user
    // hears of the first field, corrects it and then meets the next.
    for (const ValorConferido& v : lista)
        if (!v.valido)
            return v.mensagem;
    return {};
}

QList<TipoAparelho> CatalogosDados::Tipos()
{
    // PostgreSQL puts NULLs last in an ascending order unless told otherwise, so NULLS FIRST is
    // spelled out. The number as second key gives equal names a fixed order.
    return Lista<TipoAparelho>(banco_, CatalogoTipos, "Tipo NULLS FIRST, CodTipo NULLS FIRST", LeTipoAparelho);
}

QList<MarcaAparelho> CatalogosDados::Marcas()
{
    return Lista<MarcaAparelho>(banco_, CatalogoMarcas, "MarcaAparelho NULLS FIRST, CodMarca NULLS FIRST", LeMarcaAparelho);
}

QList<ItemCatalogo> CatalogosDados::Servicos()
{
    return Lista<ItemCatalogo>(banco_, CatalogoServicos, "Codigo NULLS FIRST", [](const QSqlQuery& q) {
        // A NULL description is shown as "1" and a NULL amount as "0,00"; a NULL code stays empty.
        return ItemCatalogo{q.value(0).toLongLong(), TextoOu(q.value(1), {}), TextoOu(q.value(2), QStringLiteral("1")),
                            TextoOu(q.value(3), QStringLiteral("0,00"))};
    });
}

QList<ItemCatalogo> CatalogosDados::Defeitos()
{
    return Lista<ItemCatalogo>(banco_, CatalogoDefeitos, "CodDefeito NULLS FIRST, Codigo NULLS FIRST", [](const QSqlQuery& q) {
        // Defects have no amount, so the last field of the shared ItemCatalogo is left empty.
        return ItemCatalogo{q.value(0).toLongLong(), TextoOu(q.value(1), {}), TextoOu(q.value(2), QStringLiteral("1")), {}};
    });
}

std::optional<TipoAparelho> CatalogosDados::LeTipo(qint64 codigo)
{
    // Uses the same reader as Tipos(), so a picked row and a listed one hold the same fields in
    // the same form.
    return LinhaNumerada<TipoAparelho>(banco_, CatalogoTipos, codigo, LeTipoAparelho);
}

std::optional<MarcaAparelho> CatalogosDados::LeMarca(qint64 codigo)
{
    return LinhaNumerada<MarcaAparelho>(banco_, CatalogoMarcas, codigo, LeMarcaAparelho);
}

// Writes every pending part through <t> without committing or rolling back. A false result may
// come after an earlier part was written: if the type is saved and the brand then fails, the
// type's change is already in the transaction, so the caller must not commit it.
bool CatalogosDados::Grava(Transacao& t, const PendenciasCatalogo& p)
{
    Banco& b = t.banco();
    if (p.tipo) {
        const EdicaoTipo& e = *p.tipo;
        // An empty name is not refused but saved as a visible prompt to fill it in.
        const QString tipo = e.tipo.isEmpty() ? QStringLiteral("Coloque o tipo") : e.tipo;
        const QString valor = ValorCatalogo(e.valor).value_or(QStringLiteral("0,00"));
        const int porcento = SimNao(e.porcentagem);
        // Without a number the entry is a new row; with one, that row is changed.
        if (!e.codigo) {
            b.Altera(QStringLiteral("INSERT INTO PorcenTecnico (Tipo, ValorTipo, porcentagem) VALUES (?, ?, ?)"),
                      {tipo, valor, porcento});
        } else {
            // The values the user saw when editing began, set against the new ones, so that
            // AlteraConferindo can tell whether the row may still be written.
            const ValoresLinha mostrados{{QStringLiteral("Tipo"), e.mostrado.tipo},
                                         {QStringLiteral("ValorTipo"), e.mostrado.valor},
                                         {QStringLiteral("porcentagem"), e.mostrado.porcentagem}};
            const ValoresLinha novos{{QStringLiteral("Tipo"), tipo},
                                     {QStringLiteral("ValorTipo"), valor},
                                     {QStringLiteral("porcentagem"), porcento}};
            // The percentage is compared as yes or no, since its stored form may differ from the
            // number SimNao gives; the rest is compared as text. A null first value equals
            // nothing, so a field that was NULL counts as changed.
            const auto igual = [](const QString& nome, const QVariant& a, const QVariant& d) {
                if (nome == QLatin1String("porcentagem"))
                    return !a.isNull() && EhSim(a) == EhSim(d);
                return !a.isNull() && a.toString() == d.toString();
            };
            AlteracaoLinha a(QString::fromLatin1(CatalogoTipos.tabela), QString::fromLatin1(CatalogoTipos.chave), *e.codigo);
            a.ConfereAlteradas(mostrados, novos, igual);
            if (AlteraConferindo(b, a) != ResultadoAlteracao::Gravado)
                return false;
        }
    }
    if (p.marca) {
        const EdicaoMarca& e = *p.marca;
        const QString marca = e.marca.isEmpty() ? QStringLiteral("Coloque a Marca") : e.marca;
        if (!e.codigo) {
            b.Altera(QStringLiteral("INSERT INTO MarcaProduto (MarcaAparelho) VALUES (?)"), {marca});
        } else {
            // Passes no comparison of its own, as the brand is a single text field.
            AlteracaoLinha a(QString::fromLatin1(CatalogoMarcas.tabela), QString::fromLatin1(CatalogoMarcas.chave), *e.codigo);
            a.ConfereAlteradas({{QStringLiteral("MarcaAparelho"), e.mostrado.marca}},
                               {{QStringLiteral("MarcaAparelho"), marca}});
            if (AlteraConferindo(b, a) != ResultadoAlteracao::Gravado)
                return false;
        }
    }
    // Services carry no row number here, so each save adds a row.
    if (p.servico) {
        const NovoServico& s = *p.servico;
        b.Altera(QStringLiteral("INSERT INTO ServicoExecutado (CodServico, Servico, ValorObra, ValorObraMinimo) "
                                 "VALUES (?, ?, ?, ?)"),
                  {CodigoCatalogo(s.codigo, QVariant()), s.servico,
                   ValorCatalogo(s.valor).value_or(QStringLiteral("0,00")),
                   ValorCatalogo(s.minimo).value_or(QStringLiteral("0,00"))});
    }
    if (p.defeito) {
        const NovoDefeito& d = *p.defeito;
        // A blank defect code is stored as 0, while a blank service code above is stored as NULL.
        b.Altera(QStringLiteral("INSERT INTO DefeitoReclamado (CodDefeito, Defeito) VALUES (?, ?)"),
                  {CodigoCatalogo(d.codigo, QVariant(0)), d.defeito});
    }
    // Also the answer when nothing was pending.
    return true;
}

// The four deletes work directly on banco_ and take no Transacao, unlike Grava.
bool CatalogosDados::ExcluiTipo(qint64 codigo)
{
    return Exclui(banco_, CatalogoTipos, codigo);
}

bool CatalogosDados::ExcluiMarca(qint64 codigo)
{
    return Exclui(banco_, CatalogoMarcas, codigo);
}

bool CatalogosDados::ExcluiServico(qint64 codigo)
{
    return Exclui(banco_, CatalogoServicos, codigo);
}

bool CatalogosDados::ExcluiDefeito(qint64 codigo)
{
    return Exclui(banco_, CatalogoDefeitos, codigo);
}

} // namespace admin
