#pragma once
// After this program's own save, deletion or delivery of a service order or
// a visit, the windows that count orders (the pending-work board) count
// again. The counting window's subsystem sets the receiver at start; a save
// calls AvisaOrdensAlteradas(). Other workstations' changes wait for the
// board's own timer.

#include <functional>
#include "shell/EspacoNomes.h"

namespace shell {

inline std::function<void()>& ReceptorOrdensAlteradas()
{
    static std::function<void()> receptor;
    return receptor;
}

inline void AvisaOrdensAlteradas()
{
    if (const auto& receptor = ReceptorOrdensAlteradas())
        receptor();
}

} // namespace shell
