// The pending-work board and the order search on the sample shop
// (tools/Amostra): a board refresh (the counts and reminders), each category
// list and the visit list, and each key of the order search on orders and
// on visits, each against the same statements on raw SQLite in the same run
// (the floor; the number and customer-code keys against a lookup of their
// own in the trigram index). Medians over repeated runs or a sample of typed
// texts. The shop must have been upgraded by the schema tool.
//
//   bench_pendencia [pasta] [clientes] [ordens]

#include "benchmarks/MedeBusca.h"
#include "nucleo/FuncoesBanco.h"
#include "delivery/PendenciaDados.h"
#include "delivery/PesquisaOsDados.h"
#include "janelas/ModeloPaginado.h"
#include "nucleo/Banco.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

namespace {

// The rowids of a grid's search, as ModeloPaginado reads them.
QString Chaves(const QString& tabela, const QString& origem, const QString& indice, const QString& condicao,
               const QString& ordem)
{
    const QString de = !origem.isEmpty() ? origem
                       : indice.isEmpty() ? tabela
                                          : QStringLiteral("%1 INDEXED BY %2").arg(tabela, indice);
    return QStringLiteral("SELECT rowid FROM %1 WHERE %2 ORDER BY %3").arg(de, condicao, ordem);
}

// The columns a grid shows.
QString Nomes(const QList<ModeloPaginado::Coluna>& colunas)
{
    QStringList nomes;
    for (const ModeloPaginado::Coluna& c : colunas)
        nomes << c.nome;
    return nomes.join(QStringLiteral(", "));
}

} // namespace

} // namespace benchmarks

using namespace benchmarks;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temporaria;
    const QString pasta = PastaAmostra(argc, argv, temporaria.path());
    if (pasta.isEmpty())
        return 1;
    Banco banco;
    if (!banco.Abre(pasta))
        return 1;
    Cru cru(QDir(pasta).filePath(QString::fromLatin1(Banco::NomeArquivo)));
    const QDateTime agora = QDateTime::currentDateTime();
    const std::vector<int> vezes(15, 0);

    // A board refresh.
    QList<QByteArray> contagem;
    for (const QString& s : PendenciaDados::ConsultasContagem())
        contagem << s.toUtf8();
    auto m = Mede<int>(vezes, [&](const int&) {
        const auto c = PendenciaDados::Conta(banco, agora, 2);
        qint64 n = 0;
        for (qint64 v : c.itens)
            n += v;
        return n;
    });
    auto p = Mede<int>(vezes, [&](const int&) {
        qint64 n = 0;
        for (const QByteArray& s : contagem)
            n += cru.Linhas(s.constData(), {});
        return n;
    });
    Linha("pendencia_contagem", m.second, m.first, p.first);

    // The category lists.
    const char* nomes[] = {"pendencia_autorizado", "pendencia_aguarda_peca", "pendencia_consertado",
                           "pendencia_devolver",   "pendencia_pendente",     "pendencia_na_fila",
                           "pendencia_nao_autorizado"};
    for (int b = 0; b <= PendenciaDados::NaoAutorizado; ++b) {
        const auto l = PendenciaDados::Lista(b);
        const QString chaves = Chaves(QStringLiteral("OrdemServico"), l.origem, l.indice, l.condicao, l.ordem);
        const QString colunas = Nomes(PendenciaDados::ColunasOs());
        m = Mede<int>(vezes, [&](const int&) {
            ModeloPaginado modelo;
            modelo.ConsultaOrdenada(&banco, QStringLiteral("OrdemServico"), PendenciaDados::ColunasOs(), l.condicao, {},
                                    l.ordem, l.origem, l.indice);
            return qint64(modelo.ContaTotal());
        });
        p = Mede<int>(vezes, [&](const int&) { return cru.Grade(chaves, {}, colunas, QStringLiteral("OrdemServico")); });
        Linha(nomes[b], m.second, m.first, p.first);
    }
    m = Mede<int>(vezes, [&](const int&) { return qint64(PendenciaDados::ListaVisitas(banco).size()); });
    p = Mede<int>(vezes, [&](const int&) {
        return cru.Linhas("SELECT CodManu, NomeCliente, DataSolicitada, HoraSolicitada FROM VisitaTecnico INDEXED BY "
                          "IxBusca_Visita_Pendencia WHERE Excluidos = 0 AND Atendida = 0 ORDER BY DataSolicitada, rowid",
                          {})
               + cru.Linhas("SELECT CodOs, NomeCliente, DataEntrega, HoraSolicitada, CodOSAut FROM OrdemServico "
                            "INDEXED BY IxBusca_Os_Pendencia WHERE Excluidos = 0 AND Saida = 0 AND CONSERTADO = 0 "
                            "AND AguardaPeca = 0 AND Orcamento = 0 AND DEVOLVER = 0 AND ChamadoTecnico <> 0 "
                            "ORDER BY rowid",
                            {});
    });
    Linha("pendencia_visitas", m.second, m.first, p.first);

    // The order search: typed texts taken from stored rows.
    std::vector<QStringList> amostras(PesquisaOsDados::TotalChaves);
    {
        QSqlQuery q = banco.Executa(QStringLiteral(
            "SELECT CodOs, NomeCliente, Telefone, Tipo, Marca, Modelo, CodCliente, Revendedor FROM OrdemServico "
            "WHERE CodOSAut % 9973 = 7"));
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
    const char* chaves[] = {"pesquisaos_os", "pesquisaos_nome", "pesquisaos_tel", "pesquisaos_tipo",
                            "pesquisaos_marca", "pesquisaos_modelo", "pesquisaos_cod_cliente", "pesquisaos_revendedor"};
    // The number and the customer code: the rows of the trigram index, each
    // row read by its rowid (the typed texts are digits: the index's match is
    // the exact one), written apart from the search's statement.
    const QString colunasOs = Nomes(PesquisaOsDados::Monta(PesquisaOsDados::Os, {}, false)->colunas);
    const QString colunasCliente = Nomes(PesquisaOsDados::Monta(PesquisaOsDados::CodCliente, {}, false)->colunas);
    const auto trigrama = [](const char* coluna, const QString& t) {
        return QVariantList{QStringLiteral("{%1} : \"%2\"").arg(QString::fromLatin1(coluna), t)};
    };
    const std::function<qint64(const QString&)> pisos[PesquisaOsDados::TotalChaves] = {
        [&](const QString& t) {
            return cru.Grade(QStringLiteral("SELECT o.rowid FROM BuscaOsCodigo b JOIN OrdemServico o ON o.rowid = b.rowid "
                                            "WHERE BuscaOsCodigo MATCH ? ORDER BY o.CodOs, o.rowid"),
                             trigrama("CodOs", t), colunasOs, QStringLiteral("OrdemServico"));
        },
        {}, {}, {}, {}, {},
        [&](const QString& t) {
            return cru.Grade(QStringLiteral("SELECT rowid FROM BuscaOsCodigo WHERE BuscaOsCodigo MATCH ? ORDER BY rowid"),
                             trigrama("CodCliente", t), colunasCliente, QStringLiteral("OrdemServico"));
        },
        {},
    };
    // The visit keys' floors, written for the result the search shows (the
    // hits' keys in its order, then the first page): the number by the
    // narrow index of the number (a "contains" test on its entries), the
    // name by the range of its folded copy, the customer code by the range
    // of the code's index, each hit in rowid order.
    const QString colunasVisita = QStringLiteral("CodManu, NomeCliente");
    const QString tabelaVisita = QStringLiteral("VisitaTecnico");
    const char32_t ultimo = 0x10FFFF;
    const QString depois = QString::fromUcs4(&ultimo, 1);
    const std::function<qint64(const QString&)> pisosVisita[] = {
        [&](const QString& t) {
            return cru.Grade(QStringLiteral("SELECT rowid FROM VisitaTecnico INDEXED BY IxVisitaTecnico_CodManu WHERE "
                                            "instr(CodManu, ?) > 0 AND Excluidos = 0 ORDER BY CodManu, rowid"),
                             {t}, colunasVisita, tabelaVisita);
        },
        [&](const QString& t) {
            const QString de = DobraBusca(t);
            return GradeBruta(cru.Bruto(),
                              QStringLiteral("SELECT rowid FROM VisitaTecnico INDEXED BY IxBusca_Visita_Nome WHERE "
                                             "Excluidos = 0 AND NomeBusca >= ? AND NomeBusca < ?"),
                              {de, de + depois}, colunasVisita, tabelaVisita, 256, true);
        },
        [&](const QString& t) {
            return GradeBruta(cru.Bruto(),
                              QStringLiteral("SELECT rowid FROM VisitaTecnico INDEXED BY IxBusca_Visita_Cliente WHERE "
                                             "Excluidos = 0 AND CodCliente >= ? AND CodCliente < ?"),
                              {t, t + depois}, colunasVisita, tabelaVisita, 256, true);
        },
    };
    // Ours and the floor on each text, taking turns.
    const auto mede = [&](int chave, bool visita, const char* nome, const QStringList& textos) {
        if (textos.isEmpty())
            return;
        std::vector<double> tn, tp;
        qint64 hits = 0, hitsPiso = 0;
        for (const QString& t : textos) {
            QElapsedTimer r;
            r.start();
            const auto c = PesquisaOsDados::Monta(chave, t, visita);
            ModeloPaginado modelo;
            modelo.ConsultaOrdenada(&banco, c->tabela, c->colunas, c->condicao, c->valores, c->ordem, c->origem,
                                    c->indice);
            hits = modelo.ContaTotal();
            tn.push_back(r.nsecsElapsed() / 1e6);
            r.restart();
            if (visita) {
                hitsPiso = pisosVisita[chave == PesquisaOsDados::Os ? 0 : chave == PesquisaOsDados::Nome ? 1 : 2](t);
            } else if (pisos[chave]) {
                hitsPiso = pisos[chave](t);
            } else {
                const auto d = PesquisaOsDados::Monta(chave, t, visita);
                hitsPiso = cru.Grade(Chaves(d->tabela, d->origem, d->indice, d->condicao, d->ordem), d->valores,
                                     Nomes(d->colunas), d->tabela);
            }
            tp.push_back(r.nsecsElapsed() / 1e6);
        }
        ImprimeBusca(nome, hits, MedianaDe(tn), MedianaDe(tp), hits == hitsPiso ? "" : "  (FLOOR HITS DIFFER)");
    };
    for (int k = 0; k < PesquisaOsDados::TotalChaves; ++k)
        mede(k, false, chaves[k], amostras[size_t(k)]);
    QStringList visitas, nomesVisita;
    {
        QSqlQuery q = banco.Executa(
            QStringLiteral("SELECT CodManu, NomeCliente FROM VisitaTecnico WHERE CodManu % 397 = 3 LIMIT 30"));
        while (q.next()) {
            visitas << q.value(0).toString().left(3);
            nomesVisita << q.value(1).toString().left(3);
        }
    }
    mede(PesquisaOsDados::Os, true, "pesquisaos_visita_os", visitas);
    mede(PesquisaOsDados::Nome, true, "pesquisaos_visita_nome", nomesVisita);
    mede(PesquisaOsDados::CodCliente, true, "pesquisaos_visita_cod_cliente", amostras[PesquisaOsDados::CodCliente]);
    return 0;
}
