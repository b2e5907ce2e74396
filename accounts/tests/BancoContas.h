#pragma once
// A shop database with rows of the three account lists: receivables,
// payables and cheques held, written field by field as their writers do.

#include "nucleo/ConfereDocumentos.h"
#include "schema/testes/BancoLoja.h"
#include "accounts/EspacoNomes.h"

namespace accounts {

class BancoContas : public BancoLoja<> {
protected:
    void SetUp() override { PreparaBanco(ModeloBancoAtualizado()); }

    qint64 Receber(const QString& nome, const QString& vencimento, bool quitado, const QString& compra,
                   const QHash<QString, QVariant>& mais = {})
    {
        QHash<QString, QVariant> v = {{"NomeCliente", nome},          {"DataVencimento", vencimento},
                                      {"Quitado", quitado ? -1 : 0}, {"DataCompra", compra},
                                      {"CodCliente", "0000007"},      {"CodVenda", "125"},
                                      {"ValorParcela", "50,00"},      {"ValorTotal", "150,00"},
                                      {"NumeroParcela", "1 de 3"},    {"TipoVenda", "Conserto"},
                                      {"TipoPagamento", "Pagar depois"}};
        v.insert(mais);
        return Insere("ContasReceber", v);
    }
    qint64 Pagar(const QString& nome, const QString& vencimento, bool quitado, const QString& compra,
                 const QHash<QString, QVariant>& mais = {})
    {
        QHash<QString, QVariant> v = {{"Fornecedor", nome},           {"DataVencimento", vencimento},
                                      {"Quitado", quitado ? -1 : 0}, {"DataCompra", compra},
                                      {"CodFor", "3"},                {"CodDoc", QStringLiteral("NF %1").arg(87 + ++pagas_)},
                                      {"ValorParcela", "80,00"},      {"NumeroParcela", "1 de 1"},
                                      {"TipoConta", "Boleto"},
                                      {"Referente", "Peças"}};
        v.insert(mais);
        // A document of its own (NF 88, NF 89... in the order of the
        // calls), whose total is its instalment, as a payable typed by hand
        // in one instalment is saved.
        if (!mais.contains(QStringLiteral("ValorTotal")))
            v.insert(QStringLiteral("ValorTotal"), v.value(QStringLiteral("ValorParcela")));
        return Insere("ContasPagar", v);
    }
    // A cheque of a set of its own (sets 1, 2, 3... in the order of the
    // calls), whose total is its amount, as the register saves a set.
    qint64 Cheque(const QString& titular, const QString& vencimento, bool quitado, const QString& compra,
                  const QHash<QString, QVariant>& mais = {})
    {
        QHash<QString, QVariant> v = {{"TitularConta", titular},      {"NomeCliente", "CLIENTE"},
                                      {"DataVencimento", vencimento}, {"Quitado", quitado ? -1 : 0},
                                      {"DataCompra", compra},         {"CodCliente", "0000009"},
                                      {"CodVenda", "0000"},           {"CodCadastro", QString::number(++conjuntos_)},
                                      {"NumeroCheque", "850001"},     {"ValorParcela", "100,00"},
                                      {"NumeroParcela", "1 de 2"},    {"Excluidos", 0}};
        v.insert(mais);
        if (!mais.contains(QStringLiteral("ValorTotal")))
            v.insert(QStringLiteral("ValorTotal"), v.value(QStringLiteral("ValorParcela")));
        return Insere("CadastroCheque", v);
    }

    // The rows every list test reads: four receivables, four payables (the
    // same names and dates), three cheques.
    int conjuntos_ = 0;
    int pagas_ = 0;

    void LinhasDasListas()
    {
        Receber("ANA", "2011/03/05", false, "2011/02/10");
        Receber("BRUNO D'ÁVILA", "2011/01/20", true, "2011/02/10");
        Receber("CARLA", "2011/02/10", false, "2011/02/01");
        Receber("ana maria", "2011/02/11", false, "2011/02/10");
        Pagar("ANA", "2011/03/05", false, "2011/02/10");
        Pagar("BRUNO D'ÁVILA", "2011/01/20", true, "2011/02/10");
        Pagar("CARLA", "2011/02/10", false, "2011/02/01");
        Pagar("ana maria", "2011/02/11", false, "2011/02/10");
        Cheque("JOÃO", "2011/02/10", false, "2011/02/10");
        Cheque("joão d'ávila", "2011/01/05", true, "2011/02/10");
        Cheque("PEDRO", "2011/03/01", false, "2011/02/01");
    }
};

} // namespace accounts
