/*
 * Reads, saves, lists and deletes visit rows, and keeps each visit's material rows in step with
 * them. Three column tables pair a database column with its field in Visita and in CamposVisita;
 * LeLinha and both branches of Grava loop over them, so reading, inserting and updating share one
 * mapping. Grava and the two deletes each open one Transacao and confirm it as their last step,
 * while the helpers in the unnamed namespaces rely on their caller for that. A save goes in a
 * fixed order: the visit row, a fresh read of it, its material, then the caller's own step. Both
 * deletes pass through LiberaDinheiro before they touch the visit.
 */
#include "orders/VisitaTecnico.h"
#include "nucleo/DinheiroDocumento.h"
#include "nucleo/CondicoesBusca.h"
#include "nucleo/Dialeto.h"

#include "janelas/AlteraConferindo.h"
#include "janelas/ModeloPaginado.h"
#include "nucleo/FuncoesBanco.h"
#include "nucleo/Valores.h"
#include "registers/ClienteDados.h"

#include <QHash>
#include <QSqlRecord>
#include <QStringList>
#include "orders/EspacoNomes.h"

namespace orders {

namespace VisitaTecnico {

namespace {

// Latin-1 decoding turns each byte into one character, so only plain ASCII literals may go through
// here. Accented texts such as "Cód" use QStringLiteral instead.
QString S(const char* texto) { return QString::fromLatin1(texto); }

const QString NaoExisteMais = QStringLiteral("A visita não existe mais no banco de dados.");

// The text columns of a visit, with where each one lives in Visita and in
// CamposVisita.
struct ColunaTexto {
    // Serves both as the name in the SQL that Grava builds and as the key LeLinha looks up in the
    // record.
    const char* coluna;
    // Member pointers let one loop reach a different field on each pass: v.*c.lida is v.codCliente
    // for the first row of the table and v.nomeCliente for the second.
    QString Visita::*lida;
    QString CamposVisita::*escrita;
};
// A column listed here is read, inserted and compared on update with no other change. CodManu is
// left out on purpose of the loops: it is set once on insert and no update writes it.
const ColunaTexto ColunasTexto[] = {
    {"CodCliente", &Visita::codCliente, &CamposVisita::codCliente},
    {"NomeCliente", &Visita::nomeCliente, &CamposVisita::nomeCliente},
    {"EndTel", &Visita::endTel, &CamposVisita::endTel},
    {"Solicitacao", &Visita::solicitacao, &CamposVisita::solicitacao},
    {"DataSolicitada", &Visita::dataSolicitada, &CamposVisita::dataSolicitada},
    {"HoraSolicitada", &Visita::horaSolicitada, &CamposVisita::horaSolicitada},
    {"DataAtendida", &Visita::dataAtendida, &CamposVisita::dataAtendida},
    {"Tecnico", &Visita::tecnico, &CamposVisita::tecnico},
};

// The amounts of a visit: stored formatted, compared with the stored text.
struct ColunaDinheiro {
    // The two sides differ in type: lida holds the text exactly as stored, escrita the amount in
    // cents. Grava formats the cents before comparing, so 8000 becomes "80,00" and is set against
    // the stored text, not against a parsed number.
    const char* coluna;
    QString Visita::*lida;
    Centavos CamposVisita::*escrita;
};
const ColunaDinheiro ColunasDinheiro[] = {
    {"MaoObra", &Visita::maoObra, &CamposVisita::maoObra},
    {"ValorVenda", &Visita::valorVenda, &CamposVisita::valorVenda},
    {"ValorPagar", &Visita::valorPagar, &CamposVisita::valorPagar},
    {"ValorPecas", &Visita::valorPecas, &CamposVisita::valorPecas},
};

struct ColunaSimNao {
    const char* coluna;
    bool Visita::*lida;
    bool CamposVisita::*escrita;
};
// Atendida is not in this table because the window does not supply it: Grava derives it from
// dataAtendida, and LeLinha reads it separately.
const ColunaSimNao ColunasSimNao[] = {
    {"Aguarda", &Visita::aguarda, &CamposVisita::aguarda},
    {"Acaminho", &Visita::acaminho, &CamposVisita::acaminho},
    {"Orcamento", &Visita::orcamento, &CamposVisita::orcamento},
    {"Executado", &Visita::executado, &CamposVisita::executado},
};

// Builds names, marks and bound values in one pass, so the three lists stay aligned: two pairs
// give (a,b) VALUES (?,?) with two values. The list must not be empty, as that would leave empty
// parentheses in the SQL. RETURNING hands back the new rowid from the same statement, with no
// second query.
qint64 Insere(Banco& banco, const QString& tabela, const QList<QPair<QString, QVariant>>& valores)
{
    QStringList nomes, marcas;
    QVariantList dados;
    for (const auto& [coluna, valor] : valores) {
        nomes << Banco::Nome(coluna);
        marcas << S("?");
        dados << valor;
    }
    return Banco::Inserido(banco.Grava(S("INSERT INTO %1 (%2) VALUES (%3) RETURNING rowid")
                                             .arg(Banco::Nome(tabela), nomes.join(QLatin1Char(',')),
                                                  marcas.join(QLatin1Char(','))),
                                         dados));
}

// A visit's material reaches it by its number, never by the customer's name.
const QString CondicaoMaterial = QStringLiteral("CodOs = ? AND TipoVisita = 'VisitaTecnico'");

// The TipoVisita part of the condition spares the parts of a service order that has the same
// number. Finding no rows is normal and raises nothing, since the count is ignored.
void ApagaMaterial(Banco& banco, qint64 codManu)
{
    banco.Altera(S("DELETE FROM PecasAplicadas WHERE ") + CondicaoMaterial, {codManu});
}

// Only a truly empty text takes the default; one made of blanks is kept as it is.
QString OuPadrao(const QString& texto, const QString& padrao) { return texto.isEmpty() ? padrao : texto; }

void InsereMaterial(Banco& banco, qint64 codManu, const QString& nomeCliente, const QList<LinhaMaterial>& material)
{
    for (const LinhaMaterial& l : material) {
        // A row without a description is dropped whole, even when it carries a quantity or a
        // value.
        if (l.descricao.isEmpty())
            continue;
        // Empty cells are stored as defaults, not as empty text: a line with only a description is
        // saved with quantity "1", amounts "0,00" and code "S/COd", and comes back from
        // CarregaMaterial that way.
        Insere(banco, S("PecasAplicadas"),
               {{S("Descricao"), l.descricao},
                {S("CodOs"), codManu},
                {S("NomeCliente"), nomeCliente},
                {S("Quantidade"), OuPadrao(l.quantidade, S("1"))},
                {S("ValorVenda"), OuPadrao(l.valorUnitario, S("0,00"))},
                {S("ValorTotal"), OuPadrao(l.total, S("0,00"))},
                {S("ValorCusto"), OuPadrao(l.custo, S("0,00"))},
                {S("CodPeca"), OuPadrao(l.codPeca, S("S/COd"))},
                {S("TipoVisita"), TipoMaterial}});
    }
}

// The visit's material replaced by the grid's lines: the rows stored under
// the number the visit was shown with (<antes>, none for a new visit) and
// under its saved number go, the lines with a description come, under the
// saved customer's name.
void GravaMaterialVisita(Banco& banco, const Visita* antes, const Visita& gravada, const QList<LinhaMaterial>& material)
{
    // The old rows are deleted before the new ones go in, so this must run inside the caller's
    // transaction: only its rollback brings the old material back when an insert fails.
    try {
        if (antes)
            ApagaMaterial(banco, antes->codManu);
        // The save never changes the number of a shown visit, so this repeats the delete above
        // unless the row was renumbered elsewhere after it was shown. Clearing both numbers keeps
        // old lines from being left behind or mixed with the new ones.
        ApagaMaterial(banco, gravada.codManu);
        InsereMaterial(banco, gravada.codManu, gravada.nomeCliente, material);
    } catch (const ErroBanco& e) {
        // Text and number of the error are kept; only the type changes, so that a caller can tell
        // this step from a failure on the visit row.
        throw ErroGravaMaterial(e.Texto(), e.Numero());
    }
}

// The query must already stand on a row. Values are looked up by column name, so the order of
// SELECT * does not matter, and a Null turns into empty text, 0 or, through EhSim, a flag.
Visita LeLinha(const QSqlQuery& q)
{
    const QSqlRecord r = q.record();
    auto texto = [&](const char* coluna) { return r.value(S(coluna)).toString(); };
    Visita v;
    v.rowid = r.value(S("rowid")).toLongLong();
    v.codManu = r.value(S("CodManu")).toLongLong();
    for (const ColunaTexto& c : ColunasTexto)
        v.*c.lida = texto(c.coluna);
    for (const ColunaDinheiro& c : ColunasDinheiro)
        v.*c.lida = texto(c.coluna);
    for (const ColunaSimNao& c : ColunasSimNao)
        v.*c.lida = EhSim(r.value(S(c.coluna)));
    v.atendida = EhSim(r.value(S("Atendida")));
    v.osAlterado = texto("OsAlterado");
    v.excluida = EhSim(r.value(S("Excluidos")));
    return v;
}

QList<qint64> Rowids(Banco& banco, const QString& sql, const QVariantList& valores)
{
    QList<qint64> r;
    banco.PercorreInteiros(sql, valores, [&r](qint64 id) { r << id; });
    return r;
}

} // namespace

void ConsultaClientes(ModeloPaginado& modelo, Banco& banco, const QString& inicio)
{
    const Dialeto& d = DialetoDaConexao(banco);
    const QList<ModeloPaginado::Coluna> colunas = {{S("NomeCliente"), S("Nome"), {}},
                                                   {S("CodCliente"), QStringLiteral("Cód"), {}}};
    // The rowid breaks ties between customers of the same name. Without it their order would not
    // be fixed, and reading by key could skip or repeat one at a page border.
    const QString ordem = d.OrdemNomes(S("NomeCliente")) + S(", rowid");
    // A search of blanks only counts as no search and shows the whole list.
    const QString texto = inicio.trimmed();
    if (texto.isEmpty()) {
        // By key in the order of names, along the index that holds it, the
        // count bounded: no pass over every customer.
        modelo.UmPlanoPorBusca(false);
        modelo.ConsultaPorChave(&banco, S("Cliente"), colunas, S("Excluidos = 0"), {}, ordem, {}, {}, {},
                                S("IxBusca_Cliente_Lista"));
        return;
    }
    // The hits from the range of the folded name; on the file a bigger
    // result is walked in the order of names along that order's index.
    QVariantList valores;
    // ComecaDobrado also fills valores with what the marks in its conditions stand for, so f and
    // valores must be passed on together.
    const CondicoesBusca::Fonte f = CondicoesBusca::ComecaDobrado(d, S("Cliente"), S("NomeCliente"), S("NomeBusca"),
                                                                  S("IxBusca_Cliente_Nome"), texto, valores);
    // Each letter typed searches again: the server plans the statement once.
    modelo.UmPlanoPorBusca(f.umPlano);
    // In this branch the search condition sits inside the subquery that replaces the table, which
    // is why the page's own condition is just "true".
    if (banco.NoServidor()) {
        // The server's page is every hit sorted: its planner, taking the
        // hits as spread over the order of names, would walk that order's
        // index through every name before them.
        modelo.ConsultaPorChave(&banco, S("Cliente"), colunas, f.onde, valores, ordem, f.de,
                                S("(SELECT rowid, NomeCliente, CodCliente FROM Cliente WHERE %1 OFFSET 0) AS Cliente").arg(f.ondePagina), S("true"));
        return;
    }
    // On the file the table is read through the list index, in name order, and the page gets its
    // own form of the search condition instead.
    modelo.ConsultaPorChave(&banco, S("Cliente"), colunas, f.onde, valores, ordem, f.de,
                            S("Cliente") + d.PeloIndice(S("IxBusca_Cliente_Lista")), f.ondePagina);
}

std::optional<QString> EnderecoCliente(Banco& banco, const QString& codCliente, const QString& nomeCliente)
{
    return EndTelCliente(banco, codCliente, nomeCliente);
}

QList<ClienteDoNome> ClientesComNome(Banco& banco, const QString& nome)
{
    // A blank name returns before any statement runs; as a beginning it would match every
    // customer.
    const QString procurado = DobraBusca(nome.trimmed());
    QList<ClienteDoNome> r;
    if (procurado.isEmpty())
        return r;
    // The folded copy by its index; a name whose copy is not written yet
    // (another program wrote it) is compared folded here. (Both statements
    // stay prepared: the list asks for every name typed.)
    banco.PercorreLinhas(
        S("SELECT CodCliente, NomeCliente, NomeBusca FROM Cliente WHERE Excluidos = 0 AND NomeBusca = ? UNION ALL "
          "SELECT CodCliente, NomeCliente, NomeBusca FROM Cliente WHERE Excluidos = 0 AND NomeBusca IS NULL "
          "AND ") + CondicoesBusca::Dobrado(DialetoDaConexao(banco), S("NomeCliente")) + S(" LIKE ? ESCAPE '\\'"),
        {procurado, ComecaPadrao(procurado)}, [&](const QVector<QVariant>& l) {
            // Rows with a folded copy were already matched by equality in the SQL. Those without
            // one passed only the LIKE, which tests the beginning: searching "ANA" also lets "ANA
            // MARIA" through, and this comparison drops it.
            if (l.at(2).isNull() ? DobraBusca(l.at(1).toString().trimmed()) == procurado : true)
                r.append({l.at(0).toString(), l.at(1).toString()});
            // Returning false ends the walk, so at most two customers are collected.
            return r.size() < 2;
        });
    // An exact name wins over longer ones: with "ANA" and "ANA MARIA" registered, "ANA" gives one
    // result and the search by beginning never runs.
    if (!r.isEmpty())
        return r;
    // No one of that very name: those whose name begins with it.
    QVariantList valores;
    const CondicoesBusca::Fonte f = CondicoesBusca::ComecaDobrado(DialetoDaConexao(banco), S("Cliente"),
                                                                  S("NomeCliente"), S("NomeBusca"),
                                                                  S("IxBusca_Cliente_Nome"), nome.trimmed(), valores);
    // The inner select picks at most two rowids from the source ComecaDobrado chose, and the outer
    // one fetches their columns. No order is asked for, so which two come out of many is not
    // fixed; two results mean only that the name is not unique.
    banco.PercorreLinhas(S("SELECT CodCliente, NomeCliente FROM Cliente WHERE rowid IN (SELECT rowid FROM %1 "
                           "WHERE %2 LIMIT 2)")
                             .arg(f.de, f.onde),
                         valores, [&r](const QVector<QVariant>& l) {
                             r.append({l.at(0).toString(), l.at(1).toString()});
                             return r.size() < 2;
                         });
    return r;
}

QList<qint64> ListaVisitas(Banco& banco)
{
    // NULLS FIRST is written out because databases differ on where nulls sort by default. A visit
    // without a number therefore comes first, and LeLinha shows its number as 0.
    return Rowids(banco, S("SELECT rowid FROM VisitaTecnico WHERE Excluidos = 0 ORDER BY CodManu NULLS FIRST, rowid"),
                  {});
}

// Deleted visits are returned too, so a caller that cares must look at excluida. The rowid is
// asked for by name because * need not include it.
std::optional<Visita> Le(Banco& banco, qint64 rowid)
{
    QSqlQuery q = banco.Executa(S("SELECT rowid, * FROM VisitaTecnico WHERE rowid = ?"), {rowid});
    if (!q.next())
        return std::nullopt;
    return LeLinha(q);
}

// The name must equal the stored one as it is: nothing is trimmed or folded here, unlike in
// ClientesComNome.
QList<qint64> ProcuraVisita(Banco& banco, qint64 codManu, const QString& nomeCliente)
{
    return Rowids(banco, S("SELECT rowid FROM VisitaTecnico WHERE CodManu = ? AND NomeCliente = ? ORDER BY rowid"),
                  {codManu, nomeCliente});
}

QList<LinhaMaterial> CarregaMaterial(Banco& banco, qint64 codManu)
{
    QList<LinhaMaterial> linhas;
    banco.PercorreLinhas(S("SELECT Descricao, Quantidade, ValorVenda, ValorTotal, ValorCusto, CodPeca "
                           "FROM PecasAplicadas WHERE ")
                             + CondicaoMaterial + S(" ORDER BY rowid"),
                         {codManu}, [&linhas](const QVector<QVariant>& l) {
                             // The values fill LinhaMaterial by position, so the order of the
                             // SELECT must follow the order of its fields: ValorVenda lands in
                             // valorUnitario and ValorCusto in custo.
                             linhas << LinhaMaterial{l.at(0).toString(), l.at(1).toString(), l.at(2).toString(),
                                                     l.at(3).toString(), l.at(4).toString(), l.at(5).toString()};
                             return true;
                         });
    return linhas;
}

Visita Grava(Banco& banco, const CamposVisita& c, const Visita* mostrada, const QList<LinhaMaterial>& material,
             const QString& usuario, const std::function<void(Transacao&, const Visita&)>& depois)
{
    Transacao t(banco);
    // Any date of attendance marks the visit attended, and clearing the date takes the mark away
    // on the next save.
    const bool atendida = !c.dataAtendida.isEmpty();
    qint64 rowid = 0;
    if (!mostrada) {
        // The number is taken inside the transaction that also inserts the row, so the two are
        // confirmed or undone together.
        const qint64 numero = ProximoCodigo(t, S("VisitaTecnico"), S("CodManu"));
        QList<QPair<QString, QVariant>> valores = {{S("CodManu"), numero}};
        for (const ColunaTexto& col : ColunasTexto)
            valores.append({S(col.coluna), c.*col.escrita});
        for (const ColunaDinheiro& col : ColunasDinheiro)
            valores.append({S(col.coluna), FormataDinheiro(c.*col.escrita)});
        valores.append({S("Atendida"), SimNao(atendida)});
        valores.append({S("TipoFormulario"), S("Visita")});
        for (const ColunaSimNao& col : ColunasSimNao)
            valores.append({S(col.coluna), SimNao(c.*col.escrita)});
        valores.append({S("OsAlterado"), usuario});
        valores.append({S("Excluidos"), 0});
        // The name's folded copy, searched by its start.
        valores.append({S("NomeBusca"), DobraBusca(c.nomeCliente)});
        rowid = Insere(banco, S("VisitaTecnico"), valores);
    } else {
        rowid = mostrada->rowid;
        AlteracaoLinha a(S("VisitaTecnico"), QString(), rowid);
        // The text the window showed goes in as the expected old value beside the new one, which
        // is how a change made meanwhile at another workstation is noticed.
        for (const ColunaTexto& col : ColunasTexto)
            a.ConfereTexto(S(col.coluna), mostrada->*col.lida, c.*col.escrita);
        for (const ColunaDinheiro& col : ColunasDinheiro)
            a.ConfereTexto(S(col.coluna), mostrada->*col.lida, FormataDinheiro(c.*col.escrita));
        // Flags are compared here first, so an untouched one is left out of the update and cannot
        // cause a refusal.
        for (const ColunaSimNao& col : ColunasSimNao)
            if (mostrada->*col.lida != c.*col.escrita)
                a.Confere(S(col.coluna), SimNao(mostrada->*col.lida), SimNao(c.*col.escrita));
        // These columns carry no expected old value: whatever they hold now is overwritten, and
        // OsAlterado takes the name of whoever saved last.
        a.Escreve(S("Atendida"), SimNao(atendida));
        a.Escreve(S("TipoFormulario"), S("Visita"));
        a.Escreve(S("OsAlterado"), usuario);
        // The folded copy has to follow the name, or searches would go on finding the visit under
        // the old one.
        if (c.nomeCliente != mostrada->nomeCliente)
            a.Escreve(S("NomeBusca"), DobraBusca(c.nomeCliente));
        AlteraConferindoOuFalha(banco, a, NaoExisteMais);
    }
    // Read back so that the material, the callback and the caller work with the row as stored,
    // including the number a new visit has just received.
    const std::optional<Visita> gravada = Le(banco, rowid);
    if (!gravada)
        throw ErroBanco(NaoExisteMais);
    // The material the window showed, kept under the name it was shown
    // with: a renamed visit takes it along.
    GravaMaterialVisita(banco, mostrada, *gravada, material);
    // Runs before the confirmation, so an exception thrown here also undoes the visit and its
    // material.
    if (depois)
        depois(t, *gravada);
    t.Confirma();
    return *gravada;
}

namespace {

// Refuses the delete of a visit while money hangs on it; else takes its
// open titles with nothing received. The visit as it stands.
Visita LiberaDinheiro(Transacao& t, qint64 rowid)
{
    // Deleted visits are found as well, so one already marked can still be physically deleted.
    const std::optional<Visita> v = Le(t.banco(), rowid);
    if (!v)
        throw ErroBanco(NaoExisteMais);
    const QString numero = QString::number(v->codManu);
    const DinheiroDocumento d = DinheiroDoDocumento(t.banco(), S("Visita"), numero);
    // The check comes before the first write, so a refused delete has changed nothing. The titles
    // are looked up by the kind "Visita" and the number as text, not by rowid.
    if (!d.SoTitulosAbertos())
        throw ErroRegra(TextoDinheiroPreso(QStringLiteral("a visita %1").arg(numero), d));
    ExcluiTitulosAbertos(t, S("Visita"), numero);
    return *v;
}

} // namespace

void ExcluiLogico(Banco& banco, qint64 rowid, const QString& usuario)
{
    Transacao t(banco);
    LiberaDinheiro(t, rowid);
    // -1 is the stored form of yes, while the lists here select Excluidos = 0. A count of zero
    // rows means the visit is gone, and the throw leaves the removal of its titles unconfirmed.
    if (banco.Altera(S("UPDATE VisitaTecnico SET Excluidos = -1, OsAlterado = ? WHERE rowid = ?"), {usuario, rowid})
        == 0)
        throw ErroBanco(NaoExisteMais);
    t.Confirma();
}

void ExcluiFisico(Banco& banco, qint64 rowid)
{
    Transacao t(banco);
    // The visit is kept because its material is found by number, which could no longer be read
    // once the row is deleted.
    const Visita v = LiberaDinheiro(t, rowid);
    ApagaMaterial(banco, v.codManu);
    banco.Altera(S("DELETE FROM VisitaTecnico WHERE rowid = ?"), {rowid});
    t.Confirma();
}

// The time comes from the caller, so date and hour are taken from one same moment. dataAtendida
// stays empty, which makes Grava store the visit as not attended, and the user is recorded both as
// technician and as the last to change it.
qint64 GeraVisitaBusca(Banco& banco, const PedidoBusca& p, const QString& usuario, const QDateTime& agora)
{
    CamposVisita c;
    c.codCliente = p.codCliente;
    c.nomeCliente = p.nomeCliente;
    c.endTel = p.endereco;
    // The request takes two lines: the fixed text, then the entry order, ending in "nº 100" for
    // codOs "100".
    c.solicitacao = S("Buscar aparelho para conserto") + S("\r\n") + QStringLiteral("Ordem de Serviço de entrada nº ")
                    + p.codOs;
    c.dataSolicitada = DataGravada(agora.date());
    c.horaSolicitada = HoraGravada(agora.time());
    c.tecnico = usuario;
    c.aguarda = true;
    // The null pointer selects the insert branch of Grava, which assigns the number; the empty
    // list means no material is stored.
    return Grava(banco, c, nullptr, {}, usuario).codManu;
}

} // namespace VisitaTecnico

} // namespace orders
