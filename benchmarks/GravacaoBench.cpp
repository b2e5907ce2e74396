// What the search structures cost: on two copies of the ten-year sample
// shop, one with every search index, trigram index and whole copy of the
// amounts kept by triggers, the other without them (but for the counters'
// indexes), the time to save a customer (insert, then an update of name and
// phone), a service order (the same) and a counter sale's five lines, the
// two copies taking turns; the time the upgrade takes to build them all
// again on the whole shop; and the time each counter takes to give the next
// number; and the intake's save of a new order against a bare insert of
// its rows. Both copies are changed: give it files you can lose.
//
//   gravacao_bench <copy of the shop's Norvat.mdb> <another copy>

#include "benchmarks/BancoAmostra.h"
#include "checkout/RegistrosVenda.h"
#include "nucleo/FuncoesBanco.h"
#include "orders/OrdemServicoDados.h"
#include "registers/ClienteDados.h"
#include "schema/AtualizaBanco.h"
#include "schema/Esquema.h"

#include <QCoreApplication>
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

namespace {

const int Voltas = 200;

// One save of a customer: insert, then an update of name and phone.
qint64 GravaCliente(CadastroDados& dados)
{
    const Registro r = dados.Insere({{QStringLiteral("NomeCliente"), QStringLiteral("Cliente de Medida")},
                                     {QStringLiteral("Telefone"), QStringLiteral("1133334444")},
                                     {QStringLiteral("Celular"), QStringLiteral("11999990000")},
                                     {QStringLiteral("CnpjCpf"), QStringLiteral("12345678909")}});
    dados.Altera(r.linha, {{QStringLiteral("NomeCliente"), QStringLiteral("Cliente de Medida Alterado")},
                           {QStringLiteral("Telefone"), QStringLiteral("1144445555")}});
    return r.linha;
}

// The same for a service order, as the order windows write it.
qint64 GravaOrdem(Banco& banco)
{
    Transacao t(banco);
    const qint64 cod = ProximoCodigo(t, QStringLiteral("OrdemServico"), QStringLiteral("CodOs"));
    const QString nome = QStringLiteral("Cliente de Medida");
    banco.Altera(QStringLiteral("INSERT INTO OrdemServico (CodOs, CodCliente, NomeCliente, NomeBusca, Telefone, "
                                 "Celular, CpfCnpj, Tipo, Marca, Modelo, DataEntrada, Excluidos) VALUES (?, '1', ?, "
                                 "?, '1133334444', '11999990000', '12345678909', 'Televisor', 'Marca', 'M1', "
                                 "'2026/12/14', 0)"),
                  {cod, nome, DobraBusca(nome)});
    t.Confirma();
    Transacao u(banco);
    banco.Altera(QStringLiteral("UPDATE OrdemServico SET Telefone = '1144445555', StatusConserto = 'Pronto' WHERE "
                                 "CodOs = ?"),
                  {cod});
    u.Confirma();
    return cod;
}

// The same for a counter sale of five lines, written in one transaction as
// the till writes them.
qint64 GravaVenda(Banco& banco)
{
    Transacao t(banco);
    qint64 cod = 0;
    for (int i = 1; i <= 5; ++i) {
        VendaDetalhada l;
        l.codVenda = QStringLiteral("Venda de Medida");
        l.tipoVenda = QStringLiteral("Produto");
        l.codPeca = QString::number(i);
        l.quantidade = QString::number(i);
        l.descricao = QStringLiteral("PRODUTO DE MEDIDA");
        l.valorCusto = DinheiroGravado::DoTexto(QStringLiteral("10,00"));
        l.valorVenda = DinheiroGravado::DoTexto(QStringLiteral("25,90"));
        l.data = QStringLiteral("2026/12/14");
        l.hora = QStringLiteral("10:00:00");
        l.nomeCliente = QStringLiteral("Cliente de Medida");
        cod = RegistrosVenda::AcrescentaLinha(t, l);
    }
    t.Confirma();
    return cod;
}

// Median milliseconds of one save on each shop, the two taking turns:
// <com> with every search structure, <sem> without them.
std::pair<double, double> Alternadas(const std::function<qint64()>& com, const std::function<qint64()>& sem)
{
    return MedianasEmTurnos(Voltas, com, sem);
}

// Median milliseconds of reading the next number of each counter, inside
// the write transaction that would insert the row.
void ProximosNumeros(Banco& banco)
{
    const std::pair<const char*, const char*> contadores[] = {
        {"OrdemServico", "CodOs"}, {"Cliente", "CodCliente"}, {"VisitaTecnico", "CodManu"}, {"Produto", "CodPeca"}};
    for (const auto& [tabela, coluna] : contadores) {
        qint64 n = 0;
        const double ms = Mediana(Voltas, n, [&] {
            Transacao t(banco);
            return ProximoCodigo(t, QString::fromLatin1(tabela), QString::fromLatin1(coluna));
        });
        std::printf("proximo numero %s.%s: %.3f ms\n", tabela, coluna, ms);
    }
}

// The intake's save of a new order with two reported defects (its number
// taken in the write transaction, the order row and the defect rows), and,
// on a connection of its own, a bare insert of the same rows in one
// committed transaction: the stored rows of the first save written again
// as they are. The two take turns. Prints both and their ratio.
void OrdemContraInsercaoCrua(Banco& banco)
{
    using namespace orders;
    CamposOs c;
    c.nomeCliente = QStringLiteral("Cliente de Medida");
    c.codCliente = QStringLiteral("1");
    c.telefone = QStringLiteral("1133334444");
    c.tipo = QStringLiteral("Televisor");
    c.marca = QStringLiteral("Marca");
    c.modelo = QStringLiteral("M1");
    c.defeitos = {{QStringLiteral("1"), QStringLiteral("NAO LIGA")}, {QStringLiteral("2"), QStringLiteral("SEM SOM")}};
    OrdemServicoDados::OpcoesGravacao op;
    op.ativaDef = true;
    op.usuario = QStringLiteral("ADMIN");
    op.hoje = QDate(2026, 12, 14);
    const auto r = OrdemServicoDados::Grava(banco, c, nullptr, op);

    // The rows that save wrote, as the engine holds them, each as one
    // prepared insert of its columns (the key left to the engine).
    struct Linhas {
        QString sql;
        QVector<QVector<QVariant>> valores;
    };
    const auto le = [&banco](const QString& tabela, const QString& onde, const QVariantList& v, const char* chave) {
        Linhas l;
        QStringList nomes;
        banco.PercorreLinhas(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(tabela, onde), v,
                             [&](const QVector<QVariant>& linha) {
                                 l.valores << linha;
                                 return true;
                             });
        for (const QString& n : banco.Colunas(tabela))
            nomes << Banco::Nome(n);
        l.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(tabela, nomes.join(QStringLiteral(", ")),
                         QStringList(nomes.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        // The key column gets Null: the engine numbers the row.
        const qsizetype k = chave ? nomes.indexOf(Banco::Nome(QString::fromLatin1(chave))) : -1;
        for (auto& linha : l.valores)
            if (k >= 0)
                linha[k] = QVariant();
        return l;
    };
    const QList<Linhas> linhas = {
        le(QStringLiteral("OrdemServico"), QStringLiteral("CodOSAut = ?"), {r.codOsAut}, "CodOSAut"),
        le(QStringLiteral("SintomaOS"), QStringLiteral("CodOS = ?"), {r.codOs}, nullptr)};

    sqlite3* bd = nullptr;
    sqlite3_open_v2(sqlite3_db_filename(Bruto(banco), "main"), &bd, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(bd, "PRAGMA busy_timeout = 5000", nullptr, nullptr, nullptr);
    const auto crua = [&] {
        sqlite3_exec(bd, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const Linhas& l : linhas) {
            sqlite3_stmt* st = PreparaBruto(bd, l.sql);
            for (const auto& linha : l.valores) {
                LigaValores(st, QVariantList(linha.cbegin(), linha.cend()));
                sqlite3_step(st);
                sqlite3_reset(st);
            }
            SoltaBruto(st);
        }
        sqlite3_exec(bd, "COMMIT", nullptr, nullptr, nullptr);
        return qint64(0);
    };
    const auto pares = Alternadas([&] { return OrdemServicoDados::Grava(banco, c, nullptr, op).codOsAut; }, crua);
    sqlite3_close(bd);
    std::printf("gravacao ordem pela entrada (numero, ordem e dois defeitos): %.2f ms; insercao crua das suas linhas "
                "(%lld + %lld): %.2f ms; razao %.2f\n",
                pares.first, static_cast<long long>(linhas[0].valores.size()),
                static_cast<long long>(linhas[1].valores.size()), pares.second, pares.first / pares.second);
}

void Apaga(Banco& banco)
{
    banco.Altera(QStringLiteral("DELETE FROM VendaDetalhada WHERE CodVenda = 'Venda de Medida'"));
    banco.Altera(QStringLiteral("DELETE FROM Cliente WHERE NomeCliente LIKE 'Cliente de Medida%'"));
    banco.Altera(QStringLiteral("DELETE FROM OrdemServico WHERE NomeCliente = 'Cliente de Medida'"));
    banco.Altera(QStringLiteral("DELETE FROM SintomaOS WHERE NomeOs = 'Cliente de Medida'"));
}

} // namespace

} // namespace benchmarks

using namespace benchmarks;

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <copy of the shop> <another copy of the shop>\n", argv[0]);
        return 1;
    }
    return RodaMedidas(argc, argv, [&](Banco& banco) {
        AtualizaBanco(banco); // the counters' indexes of a copy made before them
        ProximosNumeros(banco);

        // The second copy without the search structures.
        Banco sem;
        if (!sem.AbreArquivo(QString::fromLocal8Bit(argv[2]))) {
            std::fprintf(stderr, "cannot open %s\n", argv[2]);
            return;
        }
        AtualizaBanco(sem);
        {
            // The counters' indexes stay: every save reads its next number
            // by them.
            Transacao t(sem);
            RemoveEstruturasBusca(sem);
            for (const Esquema::IndiceBusca& ix : Esquema::IndicesBusca())
                if (ix.nome.startsWith(QLatin1String("IxNumero_")))
                    sem.ExecutaProprio(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                                    .arg(Esquema::NomeDefinicao(ix.nome), Esquema::NomeDefinicao(ix.tabela), ix.expressao));
            t.Confirma();
        }
        CadastroDados dadosCom(banco, DescricaoCliente()), dadosSem(sem, DescricaoCliente());
        const auto cliente =
            Alternadas([&] { return GravaCliente(dadosCom); }, [&] { return GravaCliente(dadosSem); });
        const auto ordem = Alternadas([&] { return GravaOrdem(banco); }, [&] { return GravaOrdem(sem); });
        const auto venda = Alternadas([&] { return GravaVenda(banco); }, [&] { return GravaVenda(sem); });
        OrdemContraInsercaoCrua(banco);
        Apaga(banco);
        Apaga(sem);
        std::printf("gravacao cliente (inclui e altera): sem indices de busca %.2f ms, com %.2f ms\n", cliente.second,
                    cliente.first);
        std::printf("gravacao ordem (inclui e altera): sem indices de busca %.2f ms, com %.2f ms\n", ordem.second,
                    ordem.first);
        std::printf("gravacao venda (cinco linhas): sem indices de busca %.2f ms, com %.2f ms\n", venda.second,
                    venda.first);

        QElapsedTimer relogio;
        relogio.start();
        const int feitos = AtualizaBanco(sem);
        std::printf("indices de busca criados pela atualizacao (%d passos) em %.1f s\n", feitos, relogio.elapsed() / 1000.0);
    });
}
