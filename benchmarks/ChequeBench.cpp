// The cheque search's six keys on the ten-year sample shop, each beside the
// same first page and count read by raw SQLite.
//
//   cheque_bench <Norvat.mdb of the ten-year shop>

#include "accounts/PesquisaChequeDados.h"
#include "benchmarks/BancoAmostra.h"
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

namespace {

const QString ColunasGrade = QStringLiteral(
    "CodCliente, NomeCliente, TitularConta, NumeroConta, NumeroCheque, CPFCNPJTitular, CodCadastro, DataVencimento");

// The columns of the search's keys, in the order of its key box.
const char* const ColunasChave[] = {"CodCliente", "NomeCliente", "TitularConta", "NumeroConta", "NumeroCheque",
                                    "CPFCNPJTitular"};

void MedePesquisa(Banco& banco, int chave, const QString& texto)
{
    using namespace PesquisaChequeDados;
    const QString coluna = QString::fromLatin1(ColunasChave[chave]);
    const QString nome = QStringLiteral("cheque %1 \"%2\"").arg(coluna, texto);
    // The names by their folded copies, with the text folded alike.
    const QString dobrada = chave == Nome ? QStringLiteral("NomeBusca")
                            : chave == Titular ? QStringLiteral("TitularBusca")
                                               : QString();
    MedeBusca(
        nome.toUtf8().constData(),
        [&] {
            ModeloPaginado modelo;
            return qint64(Busca(modelo, banco, chave, texto));
        },
        // The trigram index of the cheques' keys holds the cheques not
        // deleted only; short texts scan the narrow index of the keys.
        [&] {
            return dobrada.isEmpty()
                       ? PisoContem(banco, QStringLiteral("CadastroCheque"), ColunasGrade, coluna, texto,
                                    QStringLiteral("BuscaCheque"), true, QStringLiteral("IxBusca_Cheque_Chaves"))
                       : PisoContem(banco, QStringLiteral("CadastroCheque"), ColunasGrade, dobrada, DobraBusca(texto),
                                    QStringLiteral("BuscaCheque"), true, QStringLiteral("IxBusca_Cheque_Chaves"));
        });
}

} // namespace

} // namespace benchmarks

using namespace benchmarks;

int main(int argc, char** argv)
{
    return RodaMedidas(argc, argv, [](Banco& banco) {
        using namespace PesquisaChequeDados;
        // Texts taken from the shop's own cheques: a part of a field of a
        // row in the middle.
        const qint64 meio = banco.Valor(QStringLiteral("SELECT max(rowid) / 2 FROM CadastroCheque")).toLongLong();
        const auto campo = [&](const char* c) {
            return banco.Valor(QStringLiteral("SELECT %1 FROM CadastroCheque WHERE rowid >= ? ORDER BY rowid LIMIT 1")
                                   .arg(QLatin1String(c)),
                               {meio})
                .toString();
        };
        MedePesquisa(banco, Codigo, campo("CodCliente").right(4));
        MedePesquisa(banco, Codigo, QStringLiteral("7"));
        MedePesquisa(banco, Nome, campo("NomeCliente").section(QLatin1Char(' '), 0, 0));
        MedePesquisa(banco, Nome, QStringLiteral("d'"));
        MedePesquisa(banco, Titular, campo("TitularConta").section(QLatin1Char(' '), -1));
        // Names with accents, typed with them and without.
        MedePesquisa(banco, Nome, QStringLiteral("João"));
        MedePesquisa(banco, Nome, QStringLiteral("joao"));
        MedePesquisa(banco, Titular, QStringLiteral("Antônia"));
        MedePesquisa(banco, Titular, QStringLiteral("antonia"));
        MedePesquisa(banco, Conta, campo("NumeroConta").left(4));
        MedePesquisa(banco, Cheque, campo("NumeroCheque").right(5));
        MedePesquisa(banco, CpfCnpj, campo("CPFCNPJTitular").mid(3, 5));
        MedePesquisa(banco, CpfCnpj, QStringLiteral("99"));
    });
}
