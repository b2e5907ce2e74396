#pragma once
// Where a service order or a visit chosen in a list opens: the rules of the
// pending-work board's rows and of the order search's picks, and the
// hand-over to the receiving window (shell/Acoes.h).
//
// The board routes a row by the list it shows (the lists of the bench
// "Autorizado", "Aguarda peça", "Na Fila", "Não Autorizado" and the visit
// list to the technician's side; "Consertado", "Devolver" and "Pendente" to
// the exit side), by the row's kind (column "Tipo": "Visita", "Retirar") and
// by the company switch OSAbreCompleta. The order search routes a pick by
// the command that opened it last (its origin) and OSAbreCompleta.

#include "nucleo/Sessao.h"
#include <QString>
#include "delivery/EspacoNomes.h"

namespace delivery {

enum class ReceptorOs { Nenhum, Saida, Completa, Entrada, Tecnico, Visita };

// Which side of the shop opened a list or a search.
enum class OrigemOs { Nenhuma, Saida, Entrada, Tecnico, Visita };

// The receiver and the page of the complete card it opens on.
struct RotaOs {
    ReceptorOs receptor = ReceptorOs::Nenhum;
    int pagina = 0;
    bool operator==(const RotaOs&) const = default;
};

namespace Rotas {

// A row of the board: <origem> Saida or Tecnico (the list shown), <tipo> the
// row's column 2 (compared exactly).
RotaOs DaLinhaPendencia(OrigemOs origem, bool abreCompleta, const QString& tipo);
// A pick of the order search.
RotaOs DaPesquisa(OrigemOs origem, bool abreCompleta);
// The company switch OSAbreCompleta.
bool AbreCompleta(const Sessao& sessao);

// Hands the order (or the visit: <numero> is its number, <nome> its
// customer) to the receiver; false when nothing received it (no receiver,
// its window not yet in this build, or a right refused).
bool Envia(Sessao& sessao, const RotaOs& rota, qint64 numero, qint64 codOsAut, const QString& nome);

} // namespace Rotas

} // namespace delivery
