#include "schema/EsquemaServidor.h"
#include "nucleo/NumeracaoBanco.h"

#include "nucleo/Banco.h"
#include "nucleo/ConfereDocumentos.h"
#include "nucleo/DialetoBanco.h"
#include "schema/Esquema.h"
#include "schema/VersaoEstrutura.h"

#include <QMap>
#include <QSqlQuery>
#include <QSqlField>
#include <QSqlDriver>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <optional>
#include "schema/EspacoNomes.h"

namespace schema {

using namespace Esquema;

namespace {

QString TipoServidor(Tipo tipo)
{
    switch (tipo) {
    case Tipo::Texto:
    case Tipo::Memo:
        return QStringLiteral("text");
    case Tipo::SimNao:
        return QStringLiteral("integer NOT NULL DEFAULT 0");
    case Tipo::Longo:
    case Tipo::Numerico:
    case Tipo::AutoNumero:
        return QStringLiteral("bigint");
    }
    return QStringLiteral("text");
}

QSet<QString> Existentes(Banco& b, const QString& sql, const QVariantList& valores = {})
{
    QSet<QString> r;
    QSqlQuery q = b.Executa(sql, valores);
    while (q.next())
        r.insert(q.value(0).toString().toLower());
    return r;
}

QString Filtro(bool soAtivos)
{
    return soAtivos ? QStringLiteral(" WHERE \"excluidos\" = 0") : QString();
}

// Makes an index unless one of that name exists.
int CriaIndiceServidor(Banco& b, const QSet<QString>& indices, const QString& nome, const QString& definicao)
{
    if (indices.contains(nome.toLower()))
        return 0;
    b.ExecutaProprio(QStringLiteral("CREATE INDEX %1 %2").arg(NomeServidor(nome), definicao));
    return 1;
}

// Makes the index <nome> by <sql> (IndicesServidor). Each index keeps the
// statement that made it as its comment: one made otherwise before (an
// earlier definition) is made again.
int CriaIndiceComChave(Banco& b, const QHash<QString, QString>& definidos, const QString& nome, const QString& sql)
{
    const auto feito = definidos.constFind(nome.toLower());
    if (feito != definidos.constEnd()) {
        if (*feito == sql)
            return 0;
        b.ExecutaProprio(QStringLiteral("DROP INDEX %1").arg(NomeServidor(nome)));
    }
    b.ExecutaProprio(sql);
    // A comment takes no bound value: the driver quotes the text.
    QSqlField comentario(QStringLiteral("sql"), QMetaType::fromType<QString>());
    comentario.setValue(sql);
    b.ExecutaProprio(QStringLiteral("COMMENT ON INDEX %1 IS %2")
                         .arg(NomeServidor(nome), b.Conexao().driver()->formatValue(comentario)));
    return 1;
}

// An index of the server keeps SQLite's order of Nulls (every key is
// ascending, its Nulls first: the order every statement's ORDER BY asks for)
// and ends with the row's key, as every index of the file does: an order
// "..., rowid" is read from it as it stands (a union of ranges merged in
// order, the first page without a sort).
QString DefinicaoComChave(const QString& nome, const QString& tabela, const QStringList& chaves, const QString& filtro)
{
    QStringList comNulos;
    for (const QString& c : chaves)
        comNulos << c + QStringLiteral(" NULLS FIRST");
    return QStringLiteral("CREATE INDEX %1 ON %2 (%3, rowid)%4")
        .arg(NomeServidor(nome), NomeServidor(tabela), comNulos.join(QStringLiteral(", ")), filtro);
}

// The trigger function of a table: its numbering column takes the row's key
// (or gives its own to the row), a folded name changed without its copy
// loses the copy, the whole copies of amounts follow the amounts.
QString CorpoGatilho(const QString& tabela, const QList<Coluna>& colunas)
{
    QStringList partes;
    for (const Coluna& c : colunas)
        if (c.tipo == Tipo::AutoNumero)
            partes << QStringLiteral("IF TG_OP = 'INSERT' THEN "
                                     "IF NEW.%1 IS NULL THEN NEW.%1 := NEW.rowid; "
                                     "ELSIF NEW.%1 <> NEW.rowid THEN NEW.rowid := NEW.%1; "
                                     "PERFORM pg_catalog.setval('%2', GREATEST(NEW.%1, "
                                     "(SELECT last_value FROM %2))); END IF; END IF;")
                          .arg(NomeServidor(c.nome), SequenciaServidor(tabela));
    for (const ColunaDobrada& d : ColunasDobradas())
        if (d.tabela.compare(tabela, Qt::CaseInsensitive) == 0)
            partes << QStringLiteral("IF TG_OP = 'UPDATE' THEN IF NEW.%2 IS NOT DISTINCT FROM OLD.%2 AND "
                                     "NEW.%1 IS DISTINCT FROM OLD.%1 THEN NEW.%2 := NULL; END IF; END IF;")
                          .arg(NomeServidor(d.origem), NomeServidor(d.coluna));
    for (const ValorInteiro& v : ValoresInteiros())
        if (v.tabela.compare(tabela, Qt::CaseInsensitive) == 0)
            partes << (v.unidades ? QStringLiteral("NEW.%2 := GREATEST(COALESCE(public.numero(NEW.%1, 4), 0) / 10000, 1);")
                                  : QStringLiteral("NEW.%2 := COALESCE(public.numero(NEW.%1, 2), 0);"))
                          .arg(NomeServidor(v.origem), NomeServidor(v.coluna));
    // The shares, from the whole copies just made (columns of the row).
    for (const ParteInteira& p : PartesInteiras()) {
        if (p.tabela.compare(tabela, Qt::CaseInsensitive) != 0)
            continue;
        QString expressao = p.expressao;
        for (const Coluna& c : colunas)
            expressao.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(c.nome),
                                                 QRegularExpression::CaseInsensitiveOption),
                              QStringLiteral("NEW.") + NomeServidor(c.nome));
        partes << QStringLiteral("NEW.%1 := %2;").arg(NomeServidor(p.coluna), expressao);
    }
    // What the row before holds, read again with every write of the row
    // (the row after a changed one is written again for it).
    for (const LinhaAnterior& a : LinhasAnteriores())
        if (a.tabela.compare(tabela, Qt::CaseInsensitive) == 0)
            partes << QStringLiteral("SELECT p.%2, (p.%3 IS NOT DISTINCT FROM NEW.%3)::integer INTO NEW.%4, NEW.%5 "
                                     "FROM %1 AS p WHERE p.rowid < NEW.rowid ORDER BY p.rowid DESC LIMIT 1; "
                                     "NEW.%5 := COALESCE(NEW.%5, 0);")
                          .arg(NomeServidor(tabela), NomeServidor(a.data), NomeServidor(a.venda),
                               NomeServidor(a.copia), NomeServidor(a.mesma));
    return partes.join(QLatin1Char(' '));
}

// The trigger function run after a row is written or deleted: the row after
// it reads again what its row before holds.
QString CorpoSeguinte(const LinhaAnterior& a)
{
    const QString seguinte = QStringLiteral("UPDATE %1 SET %2 = %2 WHERE rowid = (SELECT min(rowid) FROM %1 WHERE rowid > %3);");
    return QStringLiteral("BEGIN IF TG_OP = 'DELETE' THEN %1 ELSE %2 END IF; RETURN NULL; END")
        .arg(seguinte.arg(NomeServidor(a.tabela), NomeServidor(a.copia), QStringLiteral("OLD.rowid")),
             seguinte.arg(NomeServidor(a.tabela), NomeServidor(a.copia), QStringLiteral("NEW.rowid")));
}

// A trigger of <tabela> run <quando> ("BEFORE INSERT OR UPDATE"...) with
// the function of the same name <nome>: both made again whenever the
// function's body is not <definicao>. Returns 1 when they were.
int RefazGatilho(Banco& banco, const QString& nome, const QString& tabela, const QString& quando,
                 const QString& definicao)
{
    const QVariant atual = banco.Valor(
        QStringLiteral("SELECT prosrc FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                       "WHERE n.nspname = 'public' AND p.proname = ?"),
        {nome});
    if (atual.isValid() && atual.toString() == definicao)
        return 0;
    const QString funcao = QStringLiteral("public.\"%1\"").arg(nome), gatilho = QStringLiteral("\"%1\"").arg(nome);
    banco.ExecutaProprio(QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $f$%2$f$")
                             .arg(funcao, definicao));
    banco.ExecutaProprio(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(gatilho, NomeServidor(tabela)));
    banco.ExecutaProprio(QStringLiteral("CREATE TRIGGER %1 %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %4()")
                             .arg(gatilho, quando, NomeServidor(tabela), funcao));
    return 1;
}

// Drops what an earlier version made in the schema public under
// PostgreSQL's own names (SombrasServidor): the server's LIKE, substr(),
// max() and min() are its own again for every client. Returns the number of
// things dropped.
int RemoveSombras(Banco& banco)
{
    const auto conta = [&banco] {
        return banco.Inteiro(QStringLiteral(
            "SELECT (SELECT count(*) FROM pg_catalog.pg_operator o JOIN pg_catalog.pg_namespace n ON n.oid = "
            "o.oprnamespace WHERE n.nspname = 'public' AND o.oprname IN ('~~', '!~~', '||')) + (SELECT count(*) "
            "FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = "
            "'public' AND p.proname IN ('como', 'nao_como', 'como_texto', 'junta_numeros', 'substr', 'max', "
            "'min'))"));
    };
    const qint64 antes = conta();
    if (antes == 0)
        return 0;
    for (const QString& s : SombrasServidor())
        banco.ExecutaProprio(s);
    return int(antes - conta());
}

// The steps of the server's run as they are told: the work of each kind on
// one table, in the run's order; the pieces of one table that follow each
// other make one step.
class EtapasServidor {
public:
    explicit EtapasServidor(const AcompanhaAtualizacao& acompanha) : acompanha_(acompanha)
    {
        // The same walk as the run's, counting only.
        QString ultima;
        Percorre([&](const QString& tabela, const QString& oque) {
            const QString nome = Nome(tabela, oque);
            total_ += nome != ultima;
            ultima = nome;
        });
    }

    // Tells of the step of <oque> on <tabela> unless it is the one told last.
    void Anuncia(const QString& tabela, const QString& oque)
    {
        if (!acompanha_)
            return;
        const QString nome = Nome(tabela, oque);
        if (nome == ultima_)
            return;
        ultima_ = nome;
        acompanha_({nome, ++numero_, total_});
    }

    // The steps in the order AtualizaServidor runs them.
    static void Percorre(const std::function<void(const QString&, const QString&)>& etapa)
    {
        etapa(TextoBanco, TextoSombras);
        for (const QString& tabela : TodasTabelas())
            if (!ColunasFinais(tabela).isEmpty())
                etapa(tabela, TextoColunas);
        for (const LinhaAnterior& a : LinhasAnteriores())
            etapa(a.tabela, TextoAnteriores);
        for (const ValorInteiro& v : ValoresInteiros())
            etapa(v.tabela, TextoValores);
        for (const ColunaDobrada& d : ColunasDobradas())
            etapa(d.tabela, TextoNomes);
        for (const IndiceServidor& ix : IndicesServidor())
            etapa(ix.tabela, ix.busca ? TextoIndicesBusca : TextoIndices);
        for (const TextoBusca& tb : TextosBusca())
            etapa(tb.tabela, TextoBuscaTexto);
    }

    static inline const QString TextoBanco = QStringLiteral("Banco de dados");
    static inline const QString TextoSombras = QStringLiteral("operadores e funções do PostgreSQL");
    static inline const QString TextoColunas = QStringLiteral("tabela e colunas");
    static inline const QString TextoAnteriores = QStringLiteral("linhas anteriores");
    static inline const QString TextoValores = QStringLiteral("valores para os totais");
    static inline const QString TextoNomes = QStringLiteral("nomes para a busca");
    static inline const QString TextoIndices = QStringLiteral("índices");
    static inline const QString TextoIndicesBusca = QStringLiteral("índices de busca");
    static inline const QString TextoBuscaTexto = QStringLiteral("busca por texto");

private:
    static QString Nome(const QString& tabela, const QString& oque) { return tabela + QStringLiteral(": ") + oque; }

    AcompanhaAtualizacao acompanha_;
    QString ultima_;
    int numero_ = 0, total_ = 0;
};

} // namespace

QString NomeServidor(const QString& nome)
{
    Banco::Nome(nome); // refuses anything but a plain name
    return QLatin1Char('"') + nome.toLower() + QLatin1Char('"');
}

QList<IndiceServidor> IndicesServidor()
{
    QList<IndiceServidor> r;
    for (const Esquema::Indice& ix : Indices())
        r.append({ix.Nome(), DefinicaoComChave(ix.Nome(), ix.tabela, {NomeServidor(ix.coluna)}, QString()), ix.tabela,
                  false});
    // A table's numbering column is the file's key itself (a row found by
    // it at once); on the server it is a column of its own beside the key,
    // and a row looked up by it (a sale by its CodPedido) would be read from
    // the whole table: each has its index.
    for (const QString& tabela : TodasTabelas())
        for (const Coluna& c : ColunasFinais(tabela))
            if (c.tipo == Tipo::AutoNumero) {
                const QString nome = QStringLiteral("IxChave_") + tabela;
                r.append({nome, DefinicaoComChave(nome, tabela, {NomeServidor(c.nome)}, QString()), tabela, false});
            }
    // A filter of its own, as the file's index has it.
    for (const IndiceBusca& ix : IndicesBuscaServidor()) {
        const QString filtro = ix.filtro.isEmpty() ? Filtro(ix.soAtivos) : QStringLiteral(" WHERE ") + ix.filtro;
        // The board's visits are listed by requested date, then in the
        // order they were written: the server keeps that order in the
        // index, the rest it shows beside each key (the file's engine sorts
        // the day's few visits itself; the server would sort them all).
        if (ix.nome == QLatin1String("IxBusca_Visita_Pendencia")) {
            r.append({ix.nome,
                      QStringLiteral("CREATE INDEX %1 ON %2 (DataSolicitada NULLS FIRST, rowid) INCLUDE "
                                     "(HoraSolicitada, CodManu, NomeCliente)%3")
                          .arg(NomeServidor(ix.nome), NomeServidor(ix.tabela), filtro),
                      ix.tabela, true});
            continue;
        }
        r.append({ix.nome, DefinicaoComChave(ix.nome, ix.tabela, ix.expressao.split(QStringLiteral(", ")), filtro),
                  ix.tabela, true});
        // The board's queue lists its orders in the order they were
        // written. The file's engine sorts the few entries of the queue's
        // own index; the server's planner would rather walk the whole table
        // in the order of its key, past every order that left long ago, to
        // the queue at its end. The queue's rows by their key alone give it
        // the first page.
        if (ix.nome == QLatin1String("IxBusca_Os_Pendencia")) {
            const QString nome = QStringLiteral("IxBusca_Os_Fila");
            r.append({nome,
                      QStringLiteral("CREATE INDEX %1 ON %2 (rowid) WHERE %3")
                          .arg(NomeServidor(nome), NomeServidor(ix.tabela), ix.filtro),
                      ix.tabela, true});
            // The board's pick-ups: the queue's orders with a technician's
            // call. The file's engine finds them at the head of the queue's
            // index (the call is its first column); the server's cannot
            // range over "<> 0" and would read every order of the queue from
            // the table to keep the few called. Their own rows by key.
            const QString retirar = QStringLiteral("IxBusca_Os_Retirar");
            r.append({retirar,
                      QStringLiteral("CREATE INDEX %1 ON %2 (rowid) WHERE %3 AND ChamadoTecnico <> 0")
                          .arg(NomeServidor(retirar), NomeServidor(ix.tabela), ix.filtro),
                      ix.tabela, true});
        }
    }
    return r;
}

QString SequenciaServidor(const QString& tabela)
{
    return QStringLiteral("public.\"%1_rowid_seq\"").arg(tabela.toLower());
}

bool ServidorTemTabelas(Banco& banco)
{
    return banco.TabelaExiste(QStringLiteral("Empresa")) && banco.TabelaExiste(QStringLiteral("Usuario"));
}

int AtualizaServidor(Banco& banco, const AcompanhaAtualizacao& acompanha)
{
    if (!banco.NoServidor())
        throw ErroBanco(QStringLiteral("O banco de dados não está num servidor."));
    // Inside a write transaction of the caller's (a shop moved to the
    // server makes its tables in the move's one transaction), in that one.
    std::optional<Transacao> t;
    if (!banco.EmTransacao())
        t.emplace(banco, Transacao::Escrita);
    // Whole tables made and filled: not a change of any document.
    CargaInteira carga(banco);
    RecusaBancoMaisNovo(banco);
    const bool refazNomes = VersaoGravada(banco) < VersaoNomesSemAcento;
    int feitos = 0;
    EtapasServidor etapas(acompanha);
    for (const QString& s : InstrucoesServidor())
        banco.ExecutaProprio(s);
    etapas.Anuncia(EtapasServidor::TextoBanco, EtapasServidor::TextoSombras);
    feitos += RemoveSombras(banco);

    const QSet<QString> tabelas = Existentes(
        banco, QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = 'public' "
                              "AND table_type = 'BASE TABLE'"));
    for (const QString& tabela : TodasTabelas()) {
        const QList<Coluna> colunas = ColunasFinais(tabela);
        if (colunas.isEmpty())
            continue;
        etapas.Anuncia(tabela, EtapasServidor::TextoColunas);
        if (!tabelas.contains(tabela.toLower())) {
            QStringList definicoes = {QStringLiteral("rowid bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")};
            for (const Coluna& c : colunas)
                definicoes << NomeServidor(c.nome) + QLatin1Char(' ') + TipoServidor(c.tipo);
            banco.ExecutaProprio(QStringLiteral("CREATE TABLE %1 (%2)")
                                     .arg(NomeServidor(tabela), definicoes.join(QStringLiteral(", "))));
            ++feitos;
        } else {
            const QSet<QString> existentes =
                Existentes(banco, QStringLiteral("SELECT column_name FROM information_schema.columns WHERE "
                                                 "table_schema = 'public' AND table_name = ?"),
                           {tabela.toLower()});
            for (const Coluna& c : colunas)
                if (!existentes.contains(c.nome.toLower())) {
                    banco.ExecutaProprio(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                             .arg(NomeServidor(tabela), NomeServidor(c.nome), TipoServidor(c.tipo)));
                    // A numbering column added to rows that exist: each
                    // takes its row's key, as a new row does.
                    if (c.tipo == Tipo::AutoNumero)
                        banco.ExecutaProprio(QStringLiteral("UPDATE %1 SET %2 = rowid WHERE %2 IS NULL")
                                                 .arg(NomeServidor(tabela), NomeServidor(c.nome)));
                    ++feitos;
                }
        }
        // The trigger: made again whenever its body differs.
        const QString corpo = CorpoGatilho(tabela, colunas);
        if (!corpo.isEmpty())
            feitos += RefazGatilho(banco, QStringLiteral("gatilho_%1").arg(tabela.toLower()), tabela,
                                   QStringLiteral("BEFORE INSERT OR UPDATE"),
                                   QStringLiteral("BEGIN %1 RETURN NEW; END").arg(corpo));
    }

    // Rows written before a copy existed get it.
    for (const LinhaAnterior& a : LinhasAnteriores()) {
        etapas.Anuncia(a.tabela, EtapasServidor::TextoAnteriores);
        feitos += RefazGatilho(banco, QStringLiteral("gatilho_%1_seguinte").arg(a.tabela.toLower()), a.tabela,
                               QStringLiteral("AFTER INSERT OR DELETE OR UPDATE OF %1, %2")
                                   .arg(NomeServidor(a.venda), NomeServidor(a.data)),
                               CorpoSeguinte(a));
        feitos += banco.Altera(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %3 IS NULL")
                                   .arg(NomeServidor(a.tabela), NomeServidor(a.copia), NomeServidor(a.mesma)))
                   > 0;
    }
    for (const ValorInteiro& v : ValoresInteiros()) {
        etapas.Anuncia(v.tabela, EtapasServidor::TextoValores);
        feitos += banco.Altera(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %3 IS NULL")
                                   .arg(NomeServidor(v.tabela), NomeServidor(v.origem), NomeServidor(v.coluna)))
                   > 0;
    }
    for (const ColunaDobrada& d : ColunasDobradas()) {
        etapas.Anuncia(d.tabela, EtapasServidor::TextoNomes);
        // Copies folded by an older rule (accents kept) are written again.
        feitos += banco.Altera(QStringLiteral("UPDATE %1 SET %2 = public.dobra(%3) WHERE %3 IS NOT NULL AND (%2 IS NULL "
                                              "OR (%4 AND %2 IS DISTINCT FROM public.dobra(%3)))")
                                   .arg(NomeServidor(d.tabela), NomeServidor(d.coluna), NomeServidor(d.origem),
                                        refazNomes ? QStringLiteral("true") : QStringLiteral("false")))
                   > 0;
    }

    const QSet<QString> indices =
        Existentes(banco, QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = 'public'"));
    // The indexes made before, with the statement that made each.
    QHash<QString, QString> definidos;
    {
        QSqlQuery q = banco.Executa(QStringLiteral(
            "SELECT c.relname, COALESCE(obj_description(c.oid, 'pg_class'), '') FROM pg_class c JOIN pg_namespace n "
            "ON n.oid = c.relnamespace WHERE n.nspname = 'public' AND c.relkind = 'i'"));
        while (q.next())
            definidos.insert(q.value(0).toString().toLower(), q.value(1).toString());
    }
    for (const IndiceServidor& ix : IndicesServidor()) {
        etapas.Anuncia(ix.tabela, ix.busca ? EtapasServidor::TextoIndicesBusca : EtapasServidor::TextoIndices);
        feitos += CriaIndiceComChave(banco, definidos, ix.nome, ix.sql);
    }
    // The trigram tables of the file: a view of the same name over the rows
    // searched, and a trigram index of each column.
    for (const TextoBusca& tb : TextosBusca()) {
        etapas.Anuncia(tb.tabela, EtapasServidor::TextoBuscaTexto);
        // A view of other columns (an earlier version's: a name before its
        // folded copy was searched) goes, with the trigram indexes of the
        // columns it no longer holds.
        QSet<QString> esperadas = {QStringLiteral("rowid")};
        for (const QString& c : tb.colunas)
            esperadas.insert(c.toLower());
        QSet<QString> naVisao;
        {
            QSqlQuery q = banco.Executa(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE "
                                                       "table_schema = 'public' AND table_name = ?"),
                                        {tb.nome.toLower()});
            while (q.next())
                naVisao.insert(q.value(0).toString().toLower());
        }
        if (!naVisao.isEmpty() && naVisao != esperadas) {
            banco.ExecutaProprio(QStringLiteral("DROP VIEW %1").arg(NomeServidor(tb.nome)));
            for (const QString& c : std::as_const(naVisao)) {
                const QString velho = QStringLiteral("%1_%2").arg(tb.nome, c).toLower();
                if (!esperadas.contains(c) && indices.contains(velho))
                    banco.ExecutaProprio(QStringLiteral("DROP INDEX %1").arg(NomeServidor(velho)));
            }
            ++feitos;
        }
        QStringList lista = {QStringLiteral("rowid")};
        for (const QString& c : tb.colunas) {
            lista << NomeServidor(c);
            feitos += CriaIndiceServidor(banco, indices, QStringLiteral("%1_%2").arg(tb.nome, c),
                             QStringLiteral("ON %1 USING gin ((%2::text) gin_trgm_ops)%3")
                                 .arg(NomeServidor(tb.tabela), NomeServidor(c), Filtro(tb.soAtivos)));
        }
        const QString visao = QStringLiteral("SELECT %1 FROM %2%3")
                                  .arg(lista.join(QStringLiteral(", ")), NomeServidor(tb.tabela), Filtro(tb.soAtivos));
        if (naVisao == esperadas)
            continue;
        banco.ExecutaProprio(QStringLiteral("CREATE VIEW %1 AS %2").arg(NomeServidor(tb.nome), visao));
        ++feitos;
    }
    // The settled titles' and cheques' guard and the journal of the
    // commit check, made again at every upgrade.
    for (const QString& sql : EstruturaDocumentos(banco))
        banco.ExecutaProprio(sql);
    // The counters of the codes start past every code in use.
    SemeiaNumeracao(banco);
    GravaVersaoEstrutura(banco, VersaoEstrutura);
    if (t)
        t->Confirma();
    return feitos;
}

void AcertaSequencias(Banco& banco)
{
    for (const QString& tabela : TodasTabelas()) {
        if (ColunasFinais(tabela).isEmpty() || !banco.TabelaExiste(tabela))
            continue;
        banco.ExecutaProprio(QStringLiteral("SELECT pg_catalog.setval('%1', GREATEST(COALESCE((SELECT max(rowid) FROM %2), "
                                            "0), 1), (SELECT count(*) > 0 FROM %2))")
                                 .arg(SequenciaServidor(tabela), NomeServidor(tabela)));
    }
}

} // namespace schema
