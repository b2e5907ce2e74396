#pragma once
// DefeitoDados: the solved-defects knowledge base (table DefeitoSolucionado):
// the entries by brand, one entry by its exact number (the search window's
// hook opens exactly the chosen entry, never 11 for 1), adding, changing and
// deleting one entry. A change writes only the boxes that changed, each
// checked against what the window showed; when another workstation changed
// one of them nothing is written (ErroBanco with the shared text).

#include "nucleo/Banco.h"

#include <QList>
#include <QString>
#include <optional>
#include "orders/EspacoNomes.h"

namespace orders {

struct EntradaDefeito {
    qint64 codDefeito = 0; // 0: not stored yet
    QString marca, modelo, tipo, defeito, solucao, observacao;
    bool operator==(const EntradaDefeito&) const = default;
};

class DefeitoDados {
public:
    explicit DefeitoDados(Banco& banco) : banco_(banco) {}

    // Every entry's number, by brand (the window's browsing order).
    QList<qint64> Codigos();
    std::optional<EntradaDefeito> Le(qint64 codDefeito);
    // Adds <e> (codDefeito 0) or changes the entry <mostrada> showed to <e>.
    // Returns the entry's number.
    qint64 Grava(const EntradaDefeito& e, const EntradaDefeito& mostrada = {});
    // Deletes the entry for good; false when it was already gone.
    bool Exclui(qint64 codDefeito);

private:
    Banco& banco_;
};

} // namespace orders
