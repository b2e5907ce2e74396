#pragma once
// What the sheets read from the database: the company row, one service order
// by its number and customer, the parts applied to an order and the material
// of a technical visit. Every statement binds its values and compares each
// key column with "=", so a customer named "D'ÁVILA" prints like any other and
// one order never picks up the rows of another.

#include "nucleo/Banco.h"
#include "nucleo/Sessao.h"
#include "nucleo/Valores.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include "printing/EspacoNomes.h"

class QSqlRecord;

namespace printing {

// The order a service-order sheet or document is about, as the asking window
// shows it: its number (CodOs) and the customer's name (NomeCliente).
struct ChaveOrdem {
    QString codOs;
    QString nomeCliente;
};

// One row read for a sheet: its columns by name, in any letter case. A column
// that is absent reads like one without value (Null).
class LinhaFicha {
public:
    LinhaFicha() = default;
    explicit LinhaFicha(const QSqlRecord& registro);
    explicit LinhaFicha(const QHash<QString, QVariant>& valores);

    QVariant Valor(const QString& coluna) const;
    bool Nulo(const QString& coluna) const { return Valor(coluna).isNull(); }
    // The stored text; Null is empty text.
    QString Texto(const QString& coluna) const;
    // A yes/no column that holds yes (any number but 0).
    bool Sim(const QString& coluna) const;
    // A yes/no column that is not an explicit no: yes, or no value at all.
    bool NaoEhNao(const QString& coluna) const;

    void Define(const QString& coluna, const QVariant& valor);

private:
    QHash<QString, QVariant> valores_; // keys in small letters
};

// Opens the shop's database for a print into banco (a failure is told to the
// database-missing window, as every opening is); throws ErroSaida when it
// cannot be opened.
void ConectaParaImprimir(Sessao& sessao, Banco& banco);

// How an order that left through the checkout was paid: the payment form
// of its movement row and its receivables (NumeroParcela, ValorParcela,
// DataVencimento), both found by the order's kind ("Conserto") and number.
// Empty for an order that never went through the checkout.
struct PagamentoFicha {
    QString forma;
    QList<LinhaFicha> parcelas;
    // The cheques the order was paid with (NumeroCheque, NomeBanco,
    // ValorParcela, DataVencimento), and what its instalments and cheques
    // still owe.
    QList<LinhaFicha> cheques;
    Centavos devido;
};

class DadosFicha {
public:
    explicit DadosFicha(Banco& banco) : banco_(banco) {}

    // The company row (the first one), or nullopt when the table is empty.
    std::optional<LinhaFicha> Empresa();
    // The order with this number and customer (the first such row).
    std::optional<LinhaFicha> Ordem(const ChaveOrdem& chave);
    // The same; throws ErroSaida (3021) when there is none.
    LinhaFicha OrdemExistente(const ChaveOrdem& chave);
    // The parts applied to the order, by its number, in the order they were
    // written; the material of a visit that shares the number is not among
    // them.
    QList<LinhaFicha> PecasOrdem(const ChaveOrdem& chave);
    // The payment of the order <ordem> (a row read by Ordem).
    PagamentoFicha PagamentoOrdem(const LinhaFicha& ordem);
    // The material of the visit with this number.
    QList<LinhaFicha> MaterialVisita(const QString& numeroVisita);

private:
    QList<LinhaFicha> Linhas(const QString& sql, const QVariantList& valores);
    Banco& banco_;
};

} // namespace printing
