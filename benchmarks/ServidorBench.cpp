// The main searches of the windows on the ten-year sample shop loaded into a
// PostgreSQL server (benchmarks/roda.sh --postgresql): the customer picker,
// the order search, the product picker, the quick search, the receivables
// list and the movement browser's year totals, each run by the window's own
// search class on the shop's connection (the server chosen for the process,
// as Norvat.ini chooses it), beside a floor: the best statement for the same
// result written for PostgreSQL (the best index, the first page and the
// count bounded as the window bounds it), run on a connection of its own,
// the two taking turns.
//
//   bench_servidor <service> <database> [part of the lines' names]

#include "accounts/ListasConta.h"
#include "accounts/PesquisaChequeDados.h"
#include "benchmarks/BancoAmostra.h"
#include "busca/BuscaRapidaDados.h"
#include "checkout/ConsultaMovimento.h"
#include "delivery/PesquisaOsDados.h"
#include "nucleo/CondicoesBusca.h"
#include "nucleo/Valores.h"
#include "products/EstoqueDados.h"
#include "products/PesquisaProdutoDados.h"
#include "registers/PesquisaClienteDados.h"
#include "orders/VisitaTecnico.h"
#include "nucleo/Dialeto.h"
#include "orderdesk/PesquisaPedidoDados.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <map>
#include <memory>
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

namespace {

// The range of the texts that begin with <texto> folded, on a folded copy
// (the database's order is the characters' code order).
QVariantList Faixa(const QString& texto)
{
    const QString de = DobraBusca(texto);
    const char32_t ultimo = 0x10FFFF;
    return {de, de + QString::fromUcs4(&ultimo, 1)};
}

// The floor's own connection to the server, through Qt's driver with no
// layer of the shop between: each statement prepared once, every column of
// every row read as text.
class PisoServidor {
public:
    PisoServidor(const QString& servico, const QString& base)
    {
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("piso"));
        db_.setDatabaseName(base);
        // As the program's sessions are: no statement compiled to machine
        // code (JIT), which costs more than these statements take.
        db_.setConnectOptions(QStringLiteral("service=%1 options='-c jit=off'").arg(servico));
        if (!db_.open()) {
            std::fprintf(stderr, "floor: %s\n", qPrintable(db_.lastError().text()));
            std::exit(1);
        }
    }

    QSqlQuery& Roda(const QString& sql, const QVariantList& valores)
    {
        std::unique_ptr<QSqlQuery>& q = prontas_[sql];
        if (!q) {
            q = std::make_unique<QSqlQuery>(db_);
            q->setForwardOnly(true);
            if (!q->prepare(sql)) {
                std::fprintf(stderr, "floor: %s\n%s\n", qPrintable(q->lastError().text()), qPrintable(sql));
                std::exit(1);
            }
        }
        for (int i = 0; i < valores.size(); ++i)
            q->bindValue(i, valores.at(i));
        if (!q->exec()) {
            std::fprintf(stderr, "floor: %s\n%s\n", qPrintable(q->lastError().text()), qPrintable(sql));
            std::exit(1);
        }
        return *q;
    }

    qint64 Linhas(const QString& sql, const QVariantList& valores)
    {
        QSqlQuery& q = Roda(sql, valores);
        const int colunas = q.record().count();
        qint64 n = 0;
        while (q.next()) {
            for (int i = 0; i < colunas; ++i)
                q.value(i).toString();
            ++n;
        }
        q.finish();
        return n;
    }

    qint64 Numero(const QString& sql, const QVariantList& valores)
    {
        QSqlQuery& q = Roda(sql, valores);
        const qint64 n = q.next() ? q.value(0).toLongLong() : 0;
        q.finish();
        return n;
    }

    // A row of sums, every one read as a whole number; the first.
    qint64 Somas(const QString& sql, const QVariantList& valores)
    {
        QSqlQuery& q = Roda(sql, valores);
        qint64 n = 0;
        if (q.next()) {
            n = q.value(0).toLongLong();
            for (int i = 1; i < q.record().count(); ++i)
                q.value(i).toLongLong();
        }
        q.finish();
        return n;
    }

    // The count a window shows (ContaLimitada) of the rows of <de> WHERE
    // <onde>, never reading past the model's bound.
    qint64 Conta(const QString& de, const QString& onde, const QVariantList& valores)
    {
        return ContaLimitada(Numero(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %2 LIMIT %3) s")
                                        .arg(de, onde)
                                        .arg(ModeloPaginado::LimiteLeitura + 1),
                                    valores));
    }

    // A grid's first page (<colunas> in <ordem>) and its bounded count.
    qint64 Pagina(const QString& de, const QString& onde, const QString& colunas, const QString& ordem,
                  const QVariantList& valores, int pagina = 256)
    {
        const qint64 n =
            Linhas(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT %5").arg(colunas, de, onde, ordem).arg(pagina),
                   valores);
        return n < pagina ? n : Conta(de, onde, valores);
    }

    // The same for the rows not deleted of <tabela> whose name's folded
    // copy begins with <texto> (its index's range), in key order.
    qint64 PaginaComeca(const QString& tabela, const QString& colunas, const QString& texto, int pagina = 256)
    {
        return Pagina(tabela, QStringLiteral("excluidos = 0 AND nomebusca >= ? AND nomebusca < ?"), colunas,
                      QStringLiteral("rowid"), Faixa(texto), pagina);
    }

    // The same for "contains" <texto> in <coluna> of <tabela> (rows that
    // pass <filtro>, when given), as the server reads it best: a text of
    // three characters or more by its trigram index, every hit first (the
    // planner would otherwise walk the key's order hoping to meet hits
    // early); a shorter one, which no index serves, by a test on each row.
    qint64 PaginaContem(const QString& tabela, const QString& filtro, const QString& coluna, const QString& texto,
                        const QString& colunas, const QString& ordem, int pagina = 256)
    {
        const bool trigramas = texto.size() >= 3;
        const QString onde = (filtro.isEmpty() ? QString() : filtro + QStringLiteral(" AND "))
                             + (trigramas ? QStringLiteral("%1 ILIKE ?") : QStringLiteral("strpos(lower(%1), ?) > 0"))
                                   .arg(coluna);
        const QVariantList v{trigramas ? ContemPadrao(texto) : texto.toLower()};
        if (trigramas)
            return Pagina(QStringLiteral("(SELECT * FROM %1 WHERE %2 OFFSET 0) h").arg(tabela, onde), QStringLiteral("true"),
                          colunas, ordem, v, pagina);
        return Pagina(tabela, onde, colunas, ordem, v, pagina);
    }

private:
    QSqlDatabase db_;
    std::map<QString, std::unique_ptr<QSqlQuery>> prontas_;
};

// The lines run: those whose name holds the program's third argument (all
// when there is none).
QString Filtro;

bool Escolhida(const char* nome)
{
    return QString::fromUtf8(nome).contains(Filtro);
}

// One line, when chosen: ours and the floor taking turns (MedeBusca), 31
// turns: a few milliseconds over a socket vary more than on a file.
template <class F, class G>
void Mede(const QByteArray& nome, F&& nosso, G&& piso, const char* nota = "")
{
    if (Escolhida(nome.constData()))
        MedeBusca(nome.constData(), std::forward<F>(nosso), std::forward<G>(piso), 31, nota);
}

const QString ColunasCliente = QStringLiteral("codcliente, nomecliente, telefone, celular, telfax, cnpjcpf");

void MedeCliente(Banco& banco, PisoServidor& piso, int chave, const char* texto)
{
    using namespace PesquisaClienteDados;
    // The columns of the picker's keys, in the order of its key box.
    const char* const colunasChave[] = {"CodCliente", "NomeCliente", "Telefone", "TelFax", "Celular", "CnpjCpf"};
    const QString t = QString::fromUtf8(texto);
    const QString coluna = QString::fromLatin1(colunasChave[chave]).toLower();
    const QByteArray nome = QStringLiteral("cliente %1 \"%2\"").arg(QLatin1String(colunasChave[chave]), t).toUtf8();
    Mede(
        nome,
        [&] {
            ModeloPaginado modelo;
            return qint64(Busca(modelo, banco, chave, t));
        },
        [&] {
            if (chave == Nome)
                return piso.PaginaComeca(QStringLiteral("cliente"), ColunasCliente, t);
            return piso.PaginaContem(QStringLiteral("cliente"), QStringLiteral("excluidos = 0"), coluna, t, ColunasCliente,
                                     QStringLiteral("rowid"));
        });
}

// The visit window's customer list as a name's start is typed: the hits by
// the range of the folded copy, counted as the list bounds them, the first
// page in the order of names.
void MedeListaClientes(Banco& banco, PisoServidor& piso, const char* texto)
{
    const QString t = QString::fromUtf8(texto);
    Mede(
        QStringLiteral("visitas lista clientes \"%1\"").arg(t).toUtf8(),
        [&] {
            ModeloPaginado modelo;
            VisitaTecnico::ConsultaClientes(modelo, banco, t);
            return qint64(modelo.ContaTotal());
        },
        [&] {
            return piso.Pagina(QStringLiteral("cliente"), QStringLiteral("excluidos = 0 AND nomebusca >= ? AND nomebusca < ?"),
                               QStringLiteral("nomecliente, codcliente"),
                               QStringLiteral("nomecliente COLLATE public.ptbr, rowid"), Faixa(t));
        });
}

void MedeOs(Banco& banco, PisoServidor& piso, int chave, const QString& t)
{
    const QByteArray nome =
        QStringLiteral("pesquisaos %1 \"%2\"").arg(chave == PesquisaOsDados::Os ? "os" : "nome", t).toUtf8();
    const QString colunas =
        QStringLiteral("codos, nomecliente, telefone, tipo, marca, modelo, codcliente, revendedor, codosaut");
    Mede(
        nome,
        [&] {
            const auto c = PesquisaOsDados::Monta(DialetoDaConexao(banco), chave, t, false);
            ModeloPaginado modelo;
            modelo.UmPlanoPorBusca(c->umPlano);
            modelo.ConsultaOrdenada(&banco, c->tabela, c->colunas, c->condicao, c->valores, c->ordem, c->origem,
                                    c->indice);
            return qint64(modelo.ContaTotal());
        },
        [&] {
            if (chave == PesquisaOsDados::Os)
                return piso.PaginaContem(QStringLiteral("ordemservico"), QStringLiteral("excluidos = 0"),
                                         QStringLiteral("codos::text"), t, colunas,
                                         QStringLiteral("codos NULLS FIRST, rowid"));
            return piso.PaginaComeca(QStringLiteral("ordemservico"), colunas, t);
        });
}

void MedeProduto(Banco& banco, PisoServidor& piso, const char* texto)
{
    using namespace PesquisaProdutoDados;
    const QString t = QString::fromUtf8(texto);
    const QByteArray nome = QStringLiteral("produto Descricao \"%1\"").arg(t).toUtf8();
    Mede(
        nome,
        [&] {
            ModeloPaginado modelo;
            return qint64(Busca(modelo, banco, Descricao, t));
        },
        [&] {
            return piso.PaginaContem(QStringLiteral("produto"), QStringLiteral("excluidos = 0"), QStringLiteral("descricao"), t,
                               QStringLiteral("armazenado, codpeca, codoriginal, descricao, equivalente, precovenda, "
                                              "revendedor, precocusto, valordesconto, precominimo, aliquota, categoria, "
                                              "grupoproduto, unidade, subgrupoproduto, codpecaut"),
                                     QStringLiteral("rowid"));
        });
}

// The stock list: every product, and those whose description begins with a
// text. The list holds every row's key and shows the exact count: the floor
// is that count and the first page, the description by its folded copy's
// range.
void MedeEstoque(Banco& banco, PisoServidor& piso)
{
    const QString colunas =
        QStringLiteral("codpeca, codoriginal, modulo, descricao, unidade, fabricante, quantidadeestoque, quantidademinima, "
                       "quantidadereservada, precocusto, precovenda, precominimo, valorcomissao, equivalente, armazenado, "
                       "armazenadoestoque, categoria, revendedor, notafiscal, datacompra, aliquota, observacao, codpecaut");
    ModeloEstoque estoque;
    const auto mede = [&](const QByteArray& nome, const std::function<void()>& nosso, const QString& onde,
                          const QString& ordem, const QVariantList& v) {
        Mede(
            nome,
            [&] {
                nosso();
                return qint64(estoque.ContaTotal());
            },
            [&] {
                const qint64 n = piso.Numero(QStringLiteral("SELECT count(*) FROM produto WHERE %1").arg(onde), v);
                piso.Linhas(QStringLiteral("SELECT %1 FROM produto WHERE %2 ORDER BY %3 LIMIT 256").arg(colunas, onde, ordem),
                            v);
                return n;
            },
            "  (floor: count and first page; the list keeps every row's key for its scroll bar, printing and export)");
    };
    // The code's order with its Nulls first, as the index of the code keeps
    // them (and the list shows them): the index gives the page unsorted.
    mede("estoque mostra tudo", [&] { estoque.MostraTudo(banco); }, QStringLiteral("excluidos = 0"),
         QStringLiteral("codpeca NULLS FIRST, rowid"), {});
    // Typed with and without the accent: one range of the folded copy.
    for (const char* t : {"CABO", "Fusível", "fusivel"}) {
        const QString texto = QString::fromUtf8(t);
        mede(QStringLiteral("estoque Descricao \"%1\"").arg(texto).toUtf8(), [&] { estoque.Busca(banco, 1, texto); },
             QStringLiteral("excluidos = 0 AND descricaobusca >= ? AND descricaobusca < ?"), QStringLiteral("rowid"),
             Faixa(texto));
    }
}

const QString ColunasRapida = QStringLiteral("codos, nomecliente, telefone, tipo, marca, modelo, codosaut");

// The quick search's floor by order number: the orders whose number begins
// with the text, as ranges of the number index (the number, then each
// tenfold range after it) in number order, up to a page and the count's
// bound.
qint64 PisoRapidaOrdem(PisoServidor& piso, const QString& texto)
{
    const int pagina = ModeloBusca::Pagina;
    const qint64 n = texto.toLongLong(), limite = ModeloPaginado::LimiteLeitura + 1;
    qint64 lidas = 0, conta = 0, escala = 1;
    for (qsizetype extra = 0; extra <= 18 - texto.size() && conta < limite; ++extra, escala *= 10) {
        const QVariantList v{n * escala, n * escala + escala - 1};
        if (lidas < pagina)
            lidas += piso.Linhas(QStringLiteral("SELECT %1 FROM ordemservico WHERE excluidos = 0 AND codos BETWEEN ? "
                                                "AND ? ORDER BY codos NULLS FIRST LIMIT %2")
                                     .arg(ColunasRapida)
                                     .arg(pagina - lidas),
                                 v);
        conta += piso.Numero(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM ordemservico WHERE excluidos = 0 "
                                            "AND codos BETWEEN ? AND ? LIMIT %1) s")
                                 .arg(limite - conta),
                             v);
    }
    return ContaLimitada(conta);
}

void MedeRapida(Banco& banco, PisoServidor& piso, ChaveBusca chave, const char* texto)
{
    static const char* const nomes[] = {"ordem", "nome", "telefone", "cpfcnpj"};
    const QString t = QString::fromUtf8(texto);
    const QByteArray nome = QStringLiteral("rapida %1 \"%2\"").arg(QString::fromLatin1(nomes[int(chave)]), t).toUtf8();
    Mede(
        nome,
        [&] {
            ModeloBusca modelo;
            return modelo.Pesquisa(banco, chave, t);
        },
        [&]() -> qint64 {
            const int pagina = ModeloBusca::Pagina;
            switch (chave) {
            case ChaveBusca::Ordem: return PisoRapidaOrdem(piso, t);
            case ChaveBusca::Nome:
                return piso.PaginaComeca(QStringLiteral("ordemservico"), ColunasRapida, t, pagina);
            case ChaveBusca::Telefone: {
                const qint64 n = piso.PaginaContem(QStringLiteral("ordemservico"), QStringLiteral("excluidos = 0"),
                                                   QStringLiteral("telefone"), t, ColunasRapida, QStringLiteral("rowid"),
                                                   pagina);
                return n > 0 ? n
                             : piso.PaginaContem(QStringLiteral("ordemservico"), QStringLiteral("excluidos = 0"),
                                                 QStringLiteral("celular"), t, ColunasRapida, QStringLiteral("rowid"),
                                                 pagina);
            }
            case ChaveBusca::CpfCnpj:
                return piso.PaginaContem(QStringLiteral("ordemservico"), QStringLiteral("excluidos = 0"),
                                         QStringLiteral("cpfcnpj"), t, ColunasRapida, QStringLiteral("rowid"), pagina);
            }
            return 0;
        });
}

// The accounts window's name lists (receivables, payables, cheques by
// holder): "contains" in the name's folded copy, the text folded alike.
void MedeConta(Banco& banco, PisoServidor& piso, bool receber, const QString& tipo, const QString& nome)
{
    const auto busca = ListasConta::MontaBusca(DialetoDaConexao(banco), receber, tipo, nome, QDate::currentDate());
    const bool cheque = tipo.contains(QLatin1String("cheque"));
    const QString tabela = cheque ? QStringLiteral("cadastrocheque") : receber ? QStringLiteral("contasreceber")
                                                                                : QStringLiteral("contaspagar");
    const QString copia = cheque ? QStringLiteral("titularbusca") : receber ? QStringLiteral("nomebusca")
                                                                             : QStringLiteral("fornecedorbusca");
    const QString colunas =
        receber ? QStringLiteral("%1, datavencimento, rowid, datacompra, valortotal, valorparcela, codvenda, "
                                 "numeroparcela, datapagamento, tipovenda, tipopagamento, tiporecebimento, valorrecebido, "
                                 "valortroco, taxajuros, observacao, quitado, funcionario, codcliente, %2")
                      .arg(cheque ? QStringLiteral("titularconta") : QStringLiteral("nomecliente"),
                           cheque ? QStringLiteral("numerocheque") : QStringLiteral("rowid"))
                : QStringLiteral("fornecedor, datavencimento, rowid, datacompra, valortotal, valorparcela, coddoc, "
                                 "numeroparcela, datapagamento, referente, tipoconta, tipopagamento, rowid, funcionario, "
                                 "rowid, observacao, quitado, rowid, codfor, codigo");
    const QByteArray rotulo = QStringLiteral("contas %1 \"%2\" \"%3\"")
                                  .arg(receber ? QStringLiteral("receber") : QStringLiteral("pagar"), tipo, nome)
                                  .toUtf8();
    Mede(
        rotulo,
        [&] {
            ModeloContas modelo;
            modelo.Preenche(banco, *busca);
            return qint64(modelo.ContaTotal());
        },
        [&] { return piso.PaginaContem(tabela, {}, copia, DobraBusca(nome), colunas, QStringLiteral("rowid")); });
}

// The cheque search by the customer's name, in its folded copy.
void MedeChequeNome(Banco& banco, PisoServidor& piso, const QString& nome)
{
    const QByteArray rotulo = QStringLiteral("cheque NomeCliente \"%1\"").arg(nome).toUtf8();
    Mede(
        rotulo,
        [&] {
            ModeloPaginado modelo;
            return qint64(PesquisaChequeDados::Busca(modelo, banco, PesquisaChequeDados::Nome, nome));
        },
        [&] {
            return piso.PaginaContem(QStringLiteral("cadastrocheque"), QStringLiteral("excluidos = 0"),
                                     QStringLiteral("nomebusca"), DobraBusca(nome),
                                     QStringLiteral("codcliente, nomecliente, titularconta, numeroconta, numerocheque, "
                                                    "cpfcnpjtitular, codcadastro, datavencimento"),
                                     QStringLiteral("rowid"));
        });
}

// The order desk's order search by a customer's name (a whole-field
// pattern, folded as the copies are). The floor: the longest run without
// wildcards in the copies' trigram index, every hit first, the pattern
// tested on them, the page in key order and the bounded count.
void MedePedidoNome(Banco& banco, PisoServidor& piso, const QString& padrao)
{
    const QByteArray rotulo = QStringLiteral("pesquisa pedido nome \"%1\"").arg(padrao).toUtf8();
    const QString dobrado = DobraBusca(padrao);
    QString trecho;
    for (const QString& parte : dobrado.split(QRegularExpression(QStringLiteral("[%_]"))))
        if (parte.size() > trecho.size())
            trecho = parte;
    Mede(
        rotulo,
        [&] {
            PesquisaPedidoDados::ModeloPedidos modelo;
            return qint64(PesquisaPedidoDados::Busca(modelo, banco, PesquisaPedidoDados::Nome, padrao, false));
        },
        [&] {
            return piso.Pagina(QStringLiteral("(SELECT * FROM cadastronotafiscal WHERE nomebusca ILIKE ? AND nomebusca "
                                              "LIKE ? AND orcamento = 0 AND excluido = 0 OFFSET 0) h"),
                               QStringLiteral("true"),
                               QStringLiteral("codpedido, numeropedido, datanota, nomecliente, cpfcnpj, valorpagar, "
                                              "codvendedor, nomevendedor, finalizado, datapedido"),
                               QStringLiteral("rowid"), {ContemPadrao(trecho), dobrado});
        });
}

// The movement browser's detailed list of a year searched by a customer's
// name: the names' folded copies in their trigram index, every hit first,
// then the period.
void MedeMovimentoCliente(Banco& banco, PisoServidor& piso, const QString& nome)
{
    const std::vector<Periodo> periodos = PeriodosDeUmAno(banco);
    if (periodos.empty())
        return;
    const QByteArray rotulo = QStringLiteral("movimento_ano_busca_cliente \"%1\"").arg(nome).toUtf8();
    // Each side walks the periods in turn.
    std::size_t i = 0, j = 0;
    Mede(
        rotulo,
        [&] {
            const Periodo& p = periodos[i++ % periodos.size()];
            FiltroMovimento f;
            f.modo = ModoMovimento::Detalhada;
            f.de = p.first;
            f.ate = p.second;
            f.busca = BuscaMovimento::Cliente;
            f.texto = nome;
            ModeloMovimento modelo;
            ConsultaMovimento::Lista(banco, f, modelo);
            return qint64(modelo.rowCount());
        },
        [&] {
            const Periodo& p = periodos[j++ % periodos.size()];
            // Every line of the period, one row per unit, as the list
            // shows them.
            return piso.Linhas(QStringLiteral("SELECT v.* FROM vendadetalhada v CROSS JOIN generate_series(1, "
                                              "v.quantidadeunidades) WHERE v.rowid = ANY (ARRAY(SELECT rowid FROM "
                                              "vendadetalhada WHERE nomebusca ILIKE ?)) AND v.data >= ? AND v.data <= ? "
                                              "ORDER BY v.data, v.coddet"),
                               {ContemPadrao(DobraBusca(nome)), DataGravada(p.first), DataGravada(p.second)});
        });
}

// The year totals of the movement browser in both modes, over one-year
// periods ending on different months of the last year. The floors: plain
// sums of the whole copies over the period's range of the covering index;
// for the movement rows, each sale's discount counted once (on the first
// row of each run of one sale in key order).
void MedeTotais(Banco& banco, PisoServidor& piso)
{
    const std::vector<Periodo> periodos = PeriodosDeUmAno(banco);
    if (periodos.empty())
        return;
    const auto filtro = [](ModoMovimento modo, const Periodo& p) {
        FiltroMovimento f;
        f.de = p.first;
        f.ate = p.second;
        f.modo = modo;
        return f;
    };
    const auto valores = [](const Periodo& p) { return QVariantList{DataGravada(p.first), DataGravada(p.second)}; };
    const auto mede = [&](const char* nome, ModoMovimento modo, const std::function<qint64(const Periodo&)>& chao) {
        if (!Escolhida(nome))
            return;
        std::vector<double> tn, tp;
        qint64 hits = 0, hitsPiso = 0;
        ConsultaMovimento::Totais(banco, filtro(modo, periodos.front()));
        chao(periodos.front());
        for (int volta = 0; volta < 2; ++volta)
            for (const Periodo& p : periodos) {
                QElapsedTimer r;
                r.start();
                hits = ConsultaMovimento::Totais(banco, filtro(modo, p)).valores[0];
                tn.push_back(r.nsecsElapsed() / 1e6);
                r.restart();
                hitsPiso = chao(p);
                tp.push_back(r.nsecsElapsed() / 1e6);
            }
        ImprimeBusca(nome, hits, MedianaDe(tn), MedianaDe(tp), hits == hitsPiso ? "" : "  (FLOOR HITS DIFFER)");
    };
    mede("movimento_ano_totais_detalhada", ModoMovimento::Detalhada, [&](const Periodo& p) {
        return piso.Somas(QStringLiteral("SELECT SUM(quantidadeunidades), SUM(quantidadeunidades * valorcustocentesimos), "
                                         "SUM(quantidadeunidades * valorvendacentesimos), SUM(quantidadeunidades * "
                                         "pecadescontocentesimos), SUM(quantidadeunidades * maoobracentesimos), "
                                         "SUM(quantidadeunidades * partetecnicocentesimos), SUM(quantidadeunidades * "
                                         "partevendedorcentesimos) FROM vendadetalhada WHERE data >= ? AND data <= ?"),
                          valores(p));
    });
    // The same as the file's floor: one pass of the covering index, the
    // rows whose row before is not in the period looking for the row listed
    // before them down the keys (not below the period's first key, read from
    // the date's index: the server would walk the whole key for it).
    mede("movimento_ano_totais_simples", ModoMovimento::Simples, [&](const Periodo& p) {
        return piso.Somas(
            QStringLiteral(
                "SELECT count(*), SUM(valorcustocentesimos), SUM(valorpecacentesimos), SUM(valordescontopecacentesimos), "
                "SUM(valormaoobracentesimos), SUM(partetecnicocentesimos), SUM(partevendedorcentesimos), "
                "SUM(valortotalcentesimos), SUM(valorpagarcentesimos), SUM(valordescontocentesimos), "
                "SUM(valorpagocentesimos), SUM(valordiferencacentesimos), SUM(CASE WHEN valordescontocentesimos = 0 "
                "THEN 0 WHEN anteriordata BETWEEN ? AND ? THEN anteriormesmavenda * valordescontocentesimos ELSE "
                "COALESCE((SELECT (p.codvenda IS NOT DISTINCT FROM m.codvenda)::integer * m.valordescontocentesimos "
                "FROM movimento p WHERE p.rowid < m.rowid AND p.rowid >= (SELECT min(rowid + 0) FROM movimento WHERE data "
                "BETWEEN ? AND ?) AND p.data BETWEEN ? AND ? ORDER BY p.rowid DESC LIMIT 1), 0) END) FROM "
                "movimento AS m WHERE data BETWEEN ? AND ?"),
            valores(p) + valores(p) + valores(p) + valores(p));
    });
}

} // namespace

} // namespace benchmarks

using namespace benchmarks;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <service> <database>\n", argv[0]);
        return 2;
    }
    const QString servico = QString::fromLocal8Bit(argv[1]), base = QString::fromLocal8Bit(argv[2]);
    if (argc > 3)
        Filtro = QString::fromLocal8Bit(argv[3]);
    DefineServidorBanco(servico, base);
    Banco banco;
    if (!banco.Abre(QString())) {
        std::fprintf(stderr, "%s\n", qPrintable(banco.Erro()));
        return 1;
    }
    PisoServidor piso(servico, base);
    try {
        using namespace PesquisaClienteDados;
        MedeCliente(banco, piso, Nome, "maria");
        MedeCliente(banco, piso, Nome, "ANTÔNIA J");
        MedeCliente(banco, piso, Nome, "antonia j"); // the same names typed without the accent
        MedeCliente(banco, piso, Nome, "joao");
        MedeCliente(banco, piso, Nome, "carlos nascimento");
        MedeCliente(banco, piso, Nome, "a");
        MedeCliente(banco, piso, CpfCnpj, "123");
        MedeCliente(banco, piso, CpfCnpj, "0001");
        MedeCliente(banco, piso, CpfCnpj, "1");

        for (const char* t : {"Joã", "joa", "maria da", "jo", "ma"})
            MedeListaClientes(banco, piso, t);

        // Texts of stored orders: a number's middle digits, a name's start.
        const qint64 meio = banco.Inteiro(QStringLiteral("SELECT count(*) FROM OrdemServico")) / 2;
        const QString numero = banco.Valor(QStringLiteral("SELECT CodOs FROM OrdemServico WHERE Excluidos = 0 ORDER BY "
                                                          "rowid LIMIT 1 OFFSET ?"),
                                           {meio})
                                   .toString();
        const QString cliente = banco.Valor(QStringLiteral("SELECT NomeCliente FROM OrdemServico WHERE Excluidos = 0 "
                                                           "ORDER BY rowid LIMIT 1 OFFSET ?"),
                                            {meio})
                                    .toString();
        MedeOs(banco, piso, PesquisaOsDados::Os, numero.mid(1, 4));
        MedeOs(banco, piso, PesquisaOsDados::Os, numero);
        MedeOs(banco, piso, PesquisaOsDados::Nome, cliente.left(3));
        MedeOs(banco, piso, PesquisaOsDados::Nome, cliente);
        // The same name typed in small letters without its accents.
        MedeOs(banco, piso, PesquisaOsDados::Nome, DobraBusca(cliente));

        MedeProduto(banco, piso, "fusível");
        MedeProduto(banco, piso, "magnetron 900");
        MedeProduto(banco, piso, "zzz");
        MedeProduto(banco, piso, "a");

        MedeEstoque(banco, piso);

        MedeRapida(banco, piso, ChaveBusca::Ordem, "1");
        MedeRapida(banco, piso, ChaveBusca::Ordem, "123");
        MedeRapida(banco, piso, ChaveBusca::Nome, "maria");
        MedeRapida(banco, piso, ChaveBusca::Nome, "a");
        MedeRapida(banco, piso, ChaveBusca::Nome, "JOÃO");
        MedeRapida(banco, piso, ChaveBusca::Nome, "joao");
        MedeRapida(banco, piso, ChaveBusca::Telefone, "9999");
        MedeRapida(banco, piso, ChaveBusca::CpfCnpj, "123");

        const QString devedor = banco.Valor(QStringLiteral("SELECT NomeCliente FROM ContasReceber ORDER BY rowid LIMIT 1"))
                                    .toString()
                                    .section(QLatin1Char(' '), 0, 0);
        MedeConta(banco, piso, true, QStringLiteral("Busca por nome"), devedor);
        // Names with accents, typed with them and without, in every name
        // search that reads a folded copy by "contains".
        for (const char* nome : {"João", "joao"}) {
            MedeConta(banco, piso, true, QStringLiteral("Busca por nome"), QString::fromUtf8(nome));
            MedeChequeNome(banco, piso, QString::fromUtf8(nome));
        }
        for (const char* nome : {"Eletrônica", "eletronica"})
            MedeConta(banco, piso, false, QStringLiteral("Busca por nome"), QString::fromUtf8(nome));
        for (const char* nome : {"Antônia", "antonia"}) {
            MedeConta(banco, piso, true, QStringLiteral("Busca cheques por Titular"), QString::fromUtf8(nome));
            MedeMovimentoCliente(banco, piso, QString::fromUtf8(nome));
        }
        for (const char* padrao : {"Antônia%", "antonia%"})
            MedePedidoNome(banco, piso, QString::fromUtf8(padrao));

        MedeTotais(banco, piso);
    } catch (const ErroBanco& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Texto()));
        return 1;
    }
    return 0;
}
