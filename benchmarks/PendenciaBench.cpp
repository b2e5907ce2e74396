// The pending-work board and the order search on the ten-year sample shop
// (tools/Amostra, upgraded on open). The board: its counts and reminders,
// each category list and the visit list, each beside a floor written for
// the result the board shows, on its own read-only connection, the two
// timed in turns. The order search: each key on orders and on visits
// against a floor written for what the search shows (its first page and
// count), each first in every other turn.
// Medians over repeated runs or a sample of typed texts.
//
//   bench_pendencia <Norvat.mdb of the ten-year shop>

#include "nucleo/Dialeto.h"
#include "benchmarks/Protegida.h"
#include "benchmarks/BancoAmostra.h"
#include "benchmarks/MedeBusca.h"
#include "nucleo/FuncoesBanco.h"
#include "delivery/PendenciaDados.h"
#include "delivery/PesquisaOsDados.h"
#include "janelas/ModeloPaginado.h"
#include "nucleo/Banco.h"
#include "nucleo/Valores.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <array>
#include <numeric>
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

namespace {

constexpr int Voltas = 15;
constexpr int Pagina = 256; // the grid's first page (ModeloPaginado)

// Times <nosso> and <piso> in turns (after a warming run each): their
// medians in ms.
template <class F, class G>
std::pair<double, double> EmTurnos(F&& nosso, G&& piso)
{
    nosso();
    piso();
    return MedianasEmTurnos(Voltas, nosso, piso);
}

qint64 Inteiro(sqlite3* bd, const QString& sql, const QVariantList& valores = {})
{
    sqlite3_stmt* c = PreparaBruto(bd, sql);
    LigaValores(c, valores);
    const qint64 n = sqlite3_step(c) == SQLITE_ROW ? sqlite3_column_int64(c, 0) : 0;
    SoltaBruto(c);
    return n;
}

// The open orders (not deleted, still in the shop) of a state, through the
// partial index that holds exactly them.
QString Abertas(const char* indice, const char* estado)
{
    return QStringLiteral("FROM OrdemServico INDEXED BY %1 WHERE Excluidos = 0 AND Saida = 0 AND %2")
        .arg(QString::fromLatin1(indice), QString::fromLatin1(estado));
}

// What the board shows of its counts: the number of each button and the
// three reminders.
struct Painel {
    std::array<qint64, 10> itens{};
    bool entrega = false, recusado = false, solicitada = false;
    bool operator==(const Painel&) const = default;
    qint64 Soma() const { return std::accumulate(itens.begin(), itens.end(), qint64(0)); }
};

// The floor of a refresh: each button's exact count by the partial index of
// its state (an exact count must step the entries it counts: no design
// reads fewer), and each reminder as one look-up for its first qualifying
// row in a range of an index in date order.
Painel PisoContagem(sqlite3* bd, const QDateTime& agora, int diaAviso)
{
    Painel p;
    const auto conta = [&](const char* indice, const char* estado) {
        return Inteiro(bd, QStringLiteral("SELECT count(*) ") + Abertas(indice, estado));
    };
    p.itens[PendenciaDados::Autorizado] =
        conta("IxBusca_Os_Autorizado", "Aprovado <> 0 AND CONSERTADO = 0 AND DEVOLVER = 0");
    p.itens[PendenciaDados::AguardaPeca] = conta("IxBusca_Os_AguardaPeca", "AguardaPeca <> 0");
    p.itens[PendenciaDados::Consertado] = conta("IxBusca_Os_Consertado", "Aprovado <> 0 AND CONSERTADO <> 0");
    p.itens[PendenciaDados::Devolver] =
        conta("IxBusca_Os_Devolver", "DEVOLVER <> 0") + conta("IxBusca_Os_Recusado", "Recusado <> 0");
    p.itens[PendenciaDados::Pendente] =
        conta("IxBusca_Os_SemResposta", "Aprovado = 0 AND Recusado = 0 AND CONSERTADO <> 0")
        + conta("IxBusca_Os_Orcado", "Aprovado = 0 AND Recusado = 0 AND Orcamento <> 0");
    const char* fila = "CONSERTADO = 0 AND AguardaPeca = 0 AND Orcamento = 0 AND DEVOLVER = 0";
    p.itens[PendenciaDados::NaFila] = conta("IxBusca_Os_Pendencia", fila);
    p.itens[PendenciaDados::NaoAutorizado] = conta("IxBusca_Os_NaoAutorizado", "CONSERTADO <> 0 AND Recusado <> 0");
    p.recusado = p.itens[PendenciaDados::NaoAutorizado] > 0;
    const char* chamado = "CONSERTADO = 0 AND AguardaPeca = 0 AND Orcamento = 0 AND DEVOLVER = 0 AND "
                          "ChamadoTecnico <> 0";
    p.itens[PendenciaDados::Visitas] =
        conta("IxBusca_Os_Pendencia", chamado)
        + Inteiro(bd, QStringLiteral("SELECT count(*) FROM VisitaTecnico INDEXED BY IxBusca_Visita_Pendencia WHERE "
                                     "Excluidos = 0 AND Atendida = 0"));
    // Stored dates are "yyyy/MM/dd": the days up to a limit are the texts
    // before the next day's.
    const QString fmt = QString::fromLatin1(FormatoDataGravada);
    const QString limite = agora.date().addDays(diaAviso + 1).toString(fmt);
    const QString amanha = agora.date().addDays(1).toString(fmt);
    const QString hora = agora.time().toString(QStringLiteral("HH:mm"));
    p.entrega = Inteiro(bd,
                        QStringLiteral("SELECT count(*) FROM (SELECT 1 ")
                            + Abertas("IxBusca_Os_Autorizado", "Aprovado <> 0 AND CONSERTADO = 0 AND DEVOLVER = 0")
                            + QStringLiteral(" AND DataEntrega > '' AND DataEntrega < ? LIMIT 1)"),
                        {limite})
                > 0;
    p.solicitada =
        Inteiro(bd,
                QStringLiteral("SELECT count(*) FROM (SELECT 1 ") + Abertas("IxBusca_Os_Pendencia", chamado)
                    + QStringLiteral(" AND DataEntrega < ? AND HoraSolicitada <= ? LIMIT 1)"),
                {amanha, hora})
            > 0
        || Inteiro(bd,
                   QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM VisitaTecnico INDEXED BY IxBusca_Visita_Pendencia "
                                  "WHERE Excluidos = 0 AND Atendida = 0 AND DataSolicitada < ? AND "
                                  "HoraSolicitada <= ? LIMIT 1)"),
                   {amanha, hora})
               > 0;
    return p;
}

// A stretch of a list's floor: the rows of a state's partial index (narrowed
// by <mais>) that have a number or a promised date, in <ordem>.
struct TrechoPiso {
    const char* indice;
    const char* estado;
    const char* ordem;
};

// The floor of a list: what the board shows of it, the first page of its
// grid's columns, read straight from the partial index of each stretch in
// the list's order, stopping at the page. The rowids of that page.
QVector<qint64> PisoLista(sqlite3* bd, const std::vector<TrechoPiso>& trechos, const QString& colunas)
{
    QVector<qint64> ids;
    for (const TrechoPiso& t : trechos) {
        if (ids.size() >= Pagina)
            break;
        sqlite3_stmt* c = PreparaBruto(
            bd, QStringLiteral("SELECT rowid, %1 %2 AND (COALESCE(CodOs, '') <> '' OR COALESCE(DataEntrega, '') <> '') "
                               "ORDER BY %3 LIMIT %4")
                    .arg(colunas, Abertas(t.indice, t.estado), QString::fromLatin1(t.ordem))
                    .arg(Pagina - ids.size()));
        const int k = sqlite3_column_count(c);
        while (sqlite3_step(c) == SQLITE_ROW) {
            ids.push_back(sqlite3_column_int64(c, 0));
            for (int i = 1; i < k; ++i)
                sqlite3_column_text(c, i);
        }
        SoltaBruto(c);
    }
    return ids;
}

} // namespace

} // namespace benchmarks

using namespace benchmarks;

static int Mede(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Banco banco;
    if (!AbreAmostra(banco, argc, argv))
        return 1;
    sqlite3* bd = ConexaoPiso(banco);
    const QDateTime agora = QDateTime::currentDateTime();
    constexpr int diaAviso = 2;

    // A board refresh: the counts and the reminders, checked against the
    // floor's once.
    {
        const auto nosso = [&] {
            const auto c = PendenciaDados::Conta(banco, agora, diaAviso);
            Painel p;
            p.itens = c.itens;
            p.entrega = c.entrega;
            p.recusado = c.recusado;
            p.solicitada = c.solicitada;
            return p;
        };
        const Painel a = nosso(), b = PisoContagem(bd, agora, diaAviso);
        const auto [m, p] = EmTurnos(nosso, [&] { return PisoContagem(bd, agora, diaAviso); });
        ImprimeBusca("pendencia_contagem", a.Soma(), m, p,
                     a == b ? "  (same index; the floor's counts are separate statements, the board's one)"
                            : "  (FLOOR HITS DIFFER)");
    }

    // The category lists.
    const char* nomes[] = {"pendencia_autorizado", "pendencia_aguarda_peca", "pendencia_consertado",
                           "pendencia_devolver",   "pendencia_pendente",     "pendencia_na_fila",
                           "pendencia_nao_autorizado"};
    const char* porNumero = "CodOs, rowid";
    const std::vector<TrechoPiso> trechos[] = {
        {{"IxBusca_Os_Autorizado", "Aprovado <> 0 AND CONSERTADO = 0 AND DEVOLVER = 0", "DataEntrega, rowid"}},
        {{"IxBusca_Os_AguardaPeca", "AguardaPeca <> 0", porNumero}},
        {{"IxBusca_Os_Consertado", "Aprovado <> 0 AND CONSERTADO <> 0", porNumero}},
        {{"IxBusca_Os_Devolver", "DEVOLVER <> 0", porNumero},
         {"IxBusca_Os_Recusado", "Recusado <> 0 AND DEVOLVER = 0", "rowid"}},
        {{"IxBusca_Os_SemResposta", "Aprovado = 0 AND Recusado = 0 AND CONSERTADO <> 0", porNumero},
         {"IxBusca_Os_Orcado", "Aprovado = 0 AND Recusado = 0 AND Orcamento <> 0 AND CONSERTADO = 0", porNumero}},
        {{"IxBusca_Os_Pendencia", "CONSERTADO = 0 AND AguardaPeca = 0 AND Orcamento = 0 AND DEVOLVER = 0", "rowid"}},
        {{"IxBusca_Os_NaoAutorizado", "CONSERTADO <> 0 AND Recusado <> 0", porNumero}},
    };
    // The columns of the board's grid.
    const QString colunas = QStringLiteral("CodOs, NomeCliente, Tipo, Modelo, Telefone, Celular, DataContato, DataEntrega, "
                                           "CodOSAut, ValorPagar, Img1Aparelho, CONSERTADO, Orcamento, AguardaPeca, "
                                           "DEVOLVER, ServicoExecutado, Aprovado, Recusado");
    for (int b = 0; b <= PendenciaDados::NaoAutorizado; ++b) {
        // The board's list: its first page, read by key in the list's order.
        const auto abre = [&](ModeloPaginado& modelo) {
            modelo.ConsultaEmTrechos(&banco, QStringLiteral("OrdemServico"), PendenciaDados::ColunasOs(),
                                     PendenciaDados::CondicaoLista(b), PendenciaDados::TrechosLista(DialetoDaConexao(banco), b));
        };
        ModeloPaginado todo;
        abre(todo);
        QVector<qint64> primeira;
        for (int i = 0; i < todo.rowCount(); ++i)
            primeira << todo.Rowid(i);
        todo.LeTudo();
        const bool igual = PisoLista(bd, trechos[b], colunas) == primeira;
        const auto [m, p] = EmTurnos(
            [&] {
                ModeloPaginado modelo;
                abre(modelo);
                return modelo.rowCount();
            },
            [&] { return PisoLista(bd, trechos[b], colunas).size(); });
        ImprimeBusca(nomes[b], todo.rowCount(), m, p,
                     !igual                         ? "  (FLOOR HITS DIFFER)"
                     : b == PendenciaDados::NaFila ? "  (same index; its rowid order sorts the queue's entries)"
                                                    : "  (same index; the board's page is read by key)");
    }

    // The visit list: every open visit and every pick-up (the board shows
    // them all, no page): the visits from the index that holds them and
    // what the list shows, in date order; the pick-ups by the queue's index.
    {
        const auto piso = [&] {
            return PassoBruto(bd,
                              QStringLiteral("SELECT CodManu, NomeCliente, DataSolicitada, HoraSolicitada FROM "
                                             "VisitaTecnico INDEXED BY IxBusca_Visita_Pendencia WHERE Excluidos = 0 "
                                             "AND Atendida = 0 ORDER BY DataSolicitada, rowid"),
                              {})
                   + PassoBruto(bd,
                                QStringLiteral("SELECT CodOs, NomeCliente, DataEntrega, HoraSolicitada, CodOSAut ")
                                    + Abertas("IxBusca_Os_Pendencia",
                                              "CONSERTADO = 0 AND AguardaPeca = 0 AND Orcamento = 0 AND DEVOLVER = 0 "
                                              "AND ChamadoTecnico <> 0")
                                    + QStringLiteral(" ORDER BY rowid"),
                                {});
        };
        const qint64 hits = PendenciaDados::ListaVisitas(banco).size(), hitsPiso = piso();
        const auto [m, p] = EmTurnos([&] { return PendenciaDados::ListaVisitas(banco).size(); }, piso);
        ImprimeBusca("pendencia_visitas", hits, m, p,
                     hits == hitsPiso ? "  (same covering index; the board turns every date and time into its text)"
                                      : "  (FLOOR HITS DIFFER)");
    }

    // The order search: typed texts taken from stored rows.
    std::vector<QStringList> amostras(PesquisaOsDados::TotalChaves);
    {
        QSqlQuery q = banco.Executa(QStringLiteral(
            "SELECT CodOs, NomeCliente, CASE WHEN CodOSAut % 2 = 0 AND Celular <> '' THEN Celular ELSE Telefone END, "
            "Tipo, Marca, Modelo, CodCliente, Revendedor FROM OrdemServico WHERE CodOSAut % 9973 = 7"));
        while (q.next() && amostras[0].size() < 30) {
            const int tamanhos[] = {4, 3, 4, 2, 2, 3, 5, 3};
            for (int k = 0; k < PesquisaOsDados::TotalChaves; ++k) {
                QString t = q.value(k).toString();
                if (k == 2)
                    t = t.mid(2, tamanhos[k]);
                else
                    t = t.left(tamanhos[k]);
                if (!t.isEmpty())
                    amostras[size_t(k)] << t;
            }
        }
    }
    // The texts were read through the program's connection, whose page cache
    // now holds the orders: the floor's connection reads them too.
    PassoBruto(bd,
               QStringLiteral("SELECT CodOs, NomeCliente, Telefone, Tipo, Marca, Modelo, CodCliente, Revendedor FROM "
                              "OrdemServico WHERE CodOSAut % 9973 = 7"),
               {});
    const char* chaves[] = {"pesquisaos_os", "pesquisaos_nome", "pesquisaos_tel", "pesquisaos_tipo",
                            "pesquisaos_marca", "pesquisaos_modelo", "pesquisaos_cod_cliente", "pesquisaos_revendedor"};
    // The floors, written for what the search shows: the orders (or visits)
    // not deleted that match, the first page in the window's order and the
    // count, on the floor's own connection. The columns of each layout.
    const QString os = QStringLiteral("CodOs, NomeCliente, Telefone, Tipo, Marca, Modelo, CodCliente, Revendedor, CodOSAut");
    const QString porCliente =
        QStringLiteral("CodCliente, NomeCliente, CodOs, Telefone, Tipo, Marca, Modelo, Revendedor, CodOSAut");
    const QString ordens = QStringLiteral("OrdemServico");
    const char32_t ultimo = 0x10FFFF;
    const QString depois = QString::fromUcs4(&ultimo, 1);
    // "Begins with" on a column of a case-blind index of the orders not
    // deleted: the range of the text, the letters' case checked on it; the
    // index's order is not the window's, so the hits' keys are walked once
    // (PisoUmaPassada).
    const auto comeca = [&](const char* campo, const char* indice, const QString& colunas, const QString& t) {
        return PisoUmaPassada(bd, ordens, colunas,
                              QStringLiteral("SELECT rowid FROM OrdemServico INDEXED BY %2 WHERE Excluidos = 0 AND %1 >= ? "
                                             "COLLATE NOCASE AND %1 < ? COLLATE NOCASE AND %1 LIKE ? ESCAPE '\\'")
                                  .arg(QLatin1String(campo), QLatin1String(indice)),
                              {t, t + depois, ComecaPadrao(t)}, {}, {}, Pagina, false);
    };
    // The start of a name by the range of its folded copy, or, in a row
    // written without the copy, by the name itself.
    const auto nome = [&](const QString& tabela, const QString& indice, const QString& colunas, const QString& t) {
        const QString d = DobraBusca(t);
        const QVariantList v{d, d + depois, ComecaPadrao(d)};
        const QString faixa = QStringLiteral("SELECT rowid FROM %1 INDEXED BY %2 WHERE Excluidos = 0 AND NomeBusca >= ? AND "
                                             "NomeBusca < ?")
                                  .arg(tabela, indice);
        const QString semCopia = QStringLiteral("SELECT rowid FROM %1 INDEXED BY %2 WHERE Excluidos = 0 AND NomeBusca IS "
                                                "NULL AND dobra(NomeCliente) LIKE ? ESCAPE '\\'")
                                     .arg(tabela, indice);
        // The index's order is not the window's: the hits' keys walked once.
        return PisoUmaPassada(bd, tabela, colunas, faixa + QStringLiteral(" UNION ALL ") + semCopia, v, {}, {}, Pagina,
                              false);
    };
    const std::function<qint64(const QString&)> pisos[PesquisaOsDados::TotalChaves] = {
        // The number: the trigram index of the codes (digits: its match is
        // the exact one, and it holds the orders not deleted alone), in the
        // order of the numbers; a short text on the narrow index of the
        // number, in its order.
        [&](const QString& t) {
            if (t.toUcs4().size() >= 3)
                return PisoUmaPassada(bd, ordens, os,
                                      QStringLiteral("SELECT rowid, CodOs FROM OrdemServico WHERE rowid IN (SELECT rowid "
                                                     "FROM BuscaOsCodigo WHERE BuscaOsCodigo MATCH ?)"),
                                      {QStringLiteral("{CodOs} : \"%1\"").arg(t)}, {}, {}, Pagina, false, true);
            return PisoGrade(bd, ordens, os, QStringLiteral("OrdemServico INDEXED BY IxBusca_Os_Codigo"),
                             QStringLiteral("Excluidos = 0 AND instr(CodOs, ?) > 0"), {t}, QStringLiteral("CodOs, rowid"));
        },
        [&](const QString& t) { return nome(ordens, QStringLiteral("IxBusca_Os_Nome"), os, t); },
        // The phone or the mobile: one match of the trigram index on both
        // columns (digits: its match is the exact one, and it holds the
        // orders not deleted alone); a short text on the narrow index.
        [&](const QString& t) {
            if (t.toUcs4().size() >= 3)
                return PisoUmaPassada(bd, ordens, os,
                                      QStringLiteral("SELECT rowid FROM BuscaOs WHERE BuscaOs MATCH ?"),
                                      {QStringLiteral("{Telefone Celular} : \"%1\"").arg(t)}, {}, {}, Pagina, false);
            const QVariantList v{t, t};
            const QString contem = QStringLiteral("(instr(Telefone, ?) > 0 OR instr(Celular, ?) > 0)");
            const qint64 n = ContaPiso(bd,
                                       QStringLiteral("SELECT count(*) FROM OrdemServico INDEXED BY IxBusca_Os_Numeros "
                                                      "WHERE Excluidos = 0 AND ") + contem,
                                       v);
            if (n > 0)
                PassoBruto(bd,
                           QStringLiteral("SELECT %1 FROM OrdemServico NOT INDEXED WHERE Excluidos = 0 AND %2 ORDER BY "
                                          "rowid LIMIT 256")
                               .arg(os, contem),
                           v);
            return n;
        },
        [&](const QString& t) {
            return comeca("Tipo", "IxBusca_Os_Tipo",
                          QStringLiteral("CodOs, NomeCliente, Tipo, Telefone, Marca, Modelo, CodCliente, Revendedor, CodOSAut"),
                          t);
        },
        [&](const QString& t) {
            return comeca("Marca", "IxBusca_Os_Marca",
                          QStringLiteral("CodOs, NomeCliente, Marca, Telefone, Tipo, Modelo, CodCliente, Revendedor, CodOSAut"),
                          t);
        },
        [&](const QString& t) {
            return comeca("Modelo", "IxBusca_Os_Modelo",
                          QStringLiteral("CodOs, NomeCliente, Modelo, Telefone, Tipo, Marca, CodCliente, Revendedor, CodOSAut"),
                          t);
        },
        [&](const QString& t) {
            return PisoContem(banco, ordens, porCliente, QStringLiteral("CodCliente"), t, QStringLiteral("BuscaOsCodigo"),
                              true, QStringLiteral("IxBusca_Os_Cliente"));
        },
        [&](const QString& t) { return comeca("Revendedor", "IxBusca_Os_Revendedor", porCliente, t); },
    };
    // The visits: the number by the narrow index of the number (a
    // "contains" test on its entries) in its order, the name by the range
    // of its folded copy, the customer code by the range of the code's
    // index, in the order written.
    const QString colunasVisita = QStringLiteral("CodManu, NomeCliente");
    const QString visitas = QStringLiteral("VisitaTecnico");
    const std::function<qint64(const QString&)> pisosVisita[] = {
        [&](const QString& t) {
            return PisoGrade(bd, visitas, colunasVisita, QStringLiteral("VisitaTecnico INDEXED BY IxVisitaTecnico_CodManu"),
                             QStringLiteral("Excluidos = 0 AND instr(CodManu, ?) > 0"), {t},
                             QStringLiteral("CodManu, rowid"));
        },
        [&](const QString& t) { return nome(visitas, QStringLiteral("IxBusca_Visita_Nome"), colunasVisita, t); },
        [&](const QString& t) {
            return PisoUmaPassada(bd, visitas, colunasVisita,
                                  QStringLiteral("SELECT rowid FROM VisitaTecnico INDEXED BY IxBusca_Visita_Cliente WHERE "
                                                 "Excluidos = 0 AND CodCliente >= ? AND CodCliente < ? AND CodCliente "
                                                 "LIKE ? ESCAPE '\\'"),
                                  {t, t + depois, ComecaPadrao(t)}, {}, {}, Pagina, false);
        },
    };
    // Ours and the floor on each text, taking turns, each first in every
    // other turn.
    const auto mede = [&](int chave, bool visita, const char* nomeLinha, const QStringList& textos) {
        if (textos.isEmpty())
            return;
        std::vector<double> tn, tp;
        qint64 hits = 0, hitsPiso = 0;
        const auto nosso = [&](const QString& t) {
            QElapsedTimer r;
            r.start();
            const auto c = PesquisaOsDados::Monta(DialetoDaConexao(banco), chave, t, visita);
            ModeloPaginado modelo;
            modelo.UmPlanoPorBusca(c->umPlano);
            modelo.ConsultaOrdenada(&banco, c->tabela, c->colunas, c->condicao, c->valores, c->ordem, c->origem,
                                    c->indice);
            hits = modelo.ContaTotal();
            tn.push_back(r.nsecsElapsed() / 1e6);
        };
        const auto piso = [&](const QString& t) {
            QElapsedTimer r;
            r.start();
            hitsPiso = visita ? pisosVisita[chave == PesquisaOsDados::Os ? 0 : chave == PesquisaOsDados::Nome ? 1 : 2](t)
                              : pisos[chave](t);
            tp.push_back(r.nsecsElapsed() / 1e6);
        };
        int i = 0;
        for (const QString& t : textos) {
            if (i++ % 2 == 0) {
                nosso(t);
                piso(t);
            } else {
                piso(t);
                nosso(t);
            }
        }
        ImprimeBusca(nomeLinha, hits, MedianaDe(tn), MedianaDe(tp), hits == hitsPiso ? "" : "  (FLOOR HITS DIFFER)");
    };
    for (int k = 0; k < PesquisaOsDados::TotalChaves; ++k)
        mede(k, false, chaves[k], amostras[size_t(k)]);
    // The same names' starts typed in small letters without their accents.
    QStringList semAcento;
    for (const QString& t : amostras[PesquisaOsDados::Nome])
        semAcento << DobraBusca(t);
    mede(PesquisaOsDados::Nome, false, "pesquisaos_nome_sem_acento", semAcento);
    QStringList visitasOs, nomesVisita;
    {
        QSqlQuery q = banco.Executa(
            QStringLiteral("SELECT CodManu, NomeCliente FROM VisitaTecnico WHERE CodManu % 397 = 3 LIMIT 30"));
        while (q.next()) {
            visitasOs << q.value(0).toString().left(3);
            nomesVisita << q.value(1).toString().left(3);
        }
    }
    mede(PesquisaOsDados::Os, true, "pesquisaos_visita_os", visitasOs);
    mede(PesquisaOsDados::Nome, true, "pesquisaos_visita_nome", nomesVisita);
    QStringList visitaSemAcento;
    for (const QString& t : nomesVisita)
        visitaSemAcento << DobraBusca(t);
    mede(PesquisaOsDados::Nome, true, "pesquisaos_visita_nome_sem_acento", visitaSemAcento);
    mede(PesquisaOsDados::CodCliente, true, "pesquisaos_visita_cod_cliente", amostras[PesquisaOsDados::CodCliente]);
    return 0;
}

int main(int argc, char** argv)
{
    return RodaProtegida(argv[0], [&] { return Mede(argc, argv); });
}
