#pragma once
// Fixture of the exit window's tests: the orders' database and clerk, with
// the exit rights, and a helper that writes an order in one of the states the
// counter meets.

#include "orders/tests/BancoOrdens.h"
#include "delivery/EspacoNomes.h"

namespace delivery {

class BancoSaida : public BancoOrdens {
protected:
    void SetUp() override
    {
        BancoOrdens::SetUp();
        sessao.Concede(Direito::OsSaiLe);
        sessao.Concede(Direito::OsSaiAl);
        sessao.Concede(Direito::AltOs, false);
    }

    // An order of customer <nome> (code <codCliente>) with the given flags
    // set to yes (-1) and the other columns given.
    qint64 Ordem(qint64 codOs, const QString& nome, const QStringList& sim = {}, QHash<QString, QVariant> extras = {})
    {
        for (const QString& c : sim)
            extras.insert(c, -1);
        if (!extras.contains(QStringLiteral("CodCliente")))
            extras.insert(QStringLiteral("CodCliente"), QStringLiteral("0000007"));
        if (!extras.contains(QStringLiteral("ValorPagar")))
            extras.insert(QStringLiteral("ValorPagar"), QStringLiteral("150,00"));
        extras.insert(QStringLiteral("Tipo"), QStringLiteral("TV"));
        if (!extras.contains(QStringLiteral("Armazenado")))
            extras.insert(QStringLiteral("Armazenado"), QStringLiteral("PRATELEIRA 3"));
        extras.insert(QStringLiteral("DataEntrada"), QStringLiteral("2026/12/01"));
        return InsereOrdem(codOs, nome, extras);
    }
};

} // namespace delivery
