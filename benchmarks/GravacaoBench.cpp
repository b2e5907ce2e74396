// What the search indexes cost: on a copy of the ten-year sample shop, the
// time to save a customer (insert, then an update of name and phone), a
// service order (the same) and a counter sale's five lines, with every
// search index and trigram index in place and then without them, and the
// time the upgrade takes to build them all on the whole shop; and the time
// each counter takes to give the next number. The copy is
// changed: give it a file you can lose.
//
//   gravacao_bench <copy of the ten-year shop's Norvat.mdb>

#include "benchmarks/BancoAmostra.h"
#include "checkout/RegistrosVenda.h"
#include "nucleo/FuncoesBanco.h"
#include "registers/ClienteDados.h"
#include "schema/AtualizaBanco.h"

#include <QCoreApplication>
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

namespace {

const int Voltas = 200;

// Median milliseconds of saving one customer: insert and update.
double GravaClientes(Banco& banco)
{
    CadastroDados dados(banco, DescricaoCliente());
    qint64 n = 0;
    return Mediana(Voltas, n, [&] {
        const Registro r = dados.Insere({{QStringLiteral("NomeCliente"), QStringLiteral("Cliente de Medida")},
                                         {QStringLiteral("Telefone"), QStringLiteral("1133334444")},
                                         {QStringLiteral("Celular"), QStringLiteral("11999990000")},
                                         {QStringLiteral("CnpjCpf"), QStringLiteral("12345678909")}});
        dados.Altera(r.linha, {{QStringLiteral("NomeCliente"), QStringLiteral("Cliente de Medida Alterado")},
                               {QStringLiteral("Telefone"), QStringLiteral("1144445555")}});
        return r.linha;
    });
}

// The same for a service order, as the order windows write it.
double GravaOrdens(Banco& banco)
{
    qint64 n = 0;
    return Mediana(Voltas, n, [&] {
        Transacao t(banco);
        const qint64 cod = ProximoCodigo(t, QStringLiteral("OrdemServico"), QStringLiteral("CodOs"));
        const QString nome = QStringLiteral("Cliente de Medida");
        banco.Executa(QStringLiteral("INSERT INTO OrdemServico (CodOs, CodCliente, NomeCliente, NomeBusca, Telefone, "
                                     "Celular, CpfCnpj, Tipo, Marca, Modelo, DataEntrada, Excluidos) VALUES (?, '1', ?, "
                                     "?, '1133334444', '11999990000', '12345678909', 'Televisor', 'Marca', 'M1', "
                                     "'2026/12/14', 0)"),
                      {cod, nome, DobraBusca(nome)});
        t.Confirma();
        Transacao u(banco);
        banco.Executa(QStringLiteral("UPDATE OrdemServico SET Telefone = '1144445555', StatusConserto = 'Pronto' WHERE "
                                     "CodOs = ?"),
                      {cod});
        u.Confirma();
        return cod;
    });
}

// The same for a counter sale of five lines, written in one transaction as
// the till writes them (the movement browser's index of date and quantity
// is the only search index of the sale lines).
double GravaVendas(Banco& banco)
{
    qint64 n = 0;
    return Mediana(Voltas, n, [&] {
        Transacao t(banco);
        qint64 cod = 0;
        for (int i = 1; i <= 5; ++i) {
            VendaDetalhada l;
            l.codVenda = QStringLiteral("Venda de Medida");
            l.tipoVenda = QStringLiteral("Produto");
            l.codPeca = QString::number(i);
            l.quantidade = QString::number(i);
            l.descricao = QStringLiteral("PRODUTO DE MEDIDA");
            l.valorCusto = QStringLiteral("10,00");
            l.valorVenda = QStringLiteral("25,90");
            l.data = QStringLiteral("2026/12/14");
            l.hora = QStringLiteral("10:00:00");
            cod = RegistrosVenda::AcrescentaLinha(t, l);
        }
        t.Confirma();
        return cod;
    });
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

void Apaga(Banco& banco)
{
    banco.Executa(QStringLiteral("DELETE FROM VendaDetalhada WHERE CodVenda = 'Venda de Medida'"));
    banco.Executa(QStringLiteral("DELETE FROM Cliente WHERE NomeCliente LIKE 'Cliente de Medida%'"));
    banco.Executa(QStringLiteral("DELETE FROM OrdemServico WHERE NomeCliente = 'Cliente de Medida'"));
}

} // namespace

} // namespace benchmarks

using namespace benchmarks;

int main(int argc, char** argv)
{
    return RodaMedidas(argc, argv, [](Banco& banco) {
        banco.Executa(QStringLiteral("PRAGMA synchronous = NORMAL"));

        AtualizaBanco(banco); // the counters' indexes of a copy made before them
        ProximosNumeros(banco);
        const double clienteCom = GravaClientes(banco), ordemCom = GravaOrdens(banco), vendaCom = GravaVendas(banco);
        Apaga(banco);
        {
            Transacao t(banco);
            RemoveEstruturasBusca(banco);
            t.Confirma();
        }
        const double clienteSem = GravaClientes(banco), ordemSem = GravaOrdens(banco), vendaSem = GravaVendas(banco);
        Apaga(banco);
        std::printf("gravacao cliente (inclui e altera): sem indices de busca %.2f ms, com %.2f ms\n", clienteSem, clienteCom);
        std::printf("gravacao ordem (inclui e altera): sem indices de busca %.2f ms, com %.2f ms\n", ordemSem, ordemCom);
        std::printf("gravacao venda (cinco linhas): sem indices de busca %.2f ms, com %.2f ms\n", vendaSem, vendaCom);

        QElapsedTimer relogio;
        relogio.start();
        const int feitos = AtualizaBanco(banco);
        std::printf("indices de busca criados pela atualizacao (%d passos) em %.1f s\n", feitos, relogio.elapsed() / 1000.0);
    });
}
