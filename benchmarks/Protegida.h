#pragma once
// The main of a measurement: a save refused (by the rules or the database)
// or a failure of the database that no measurement caught ends it with its
// text and 1, the lines measured before it printed, instead of ending the
// process unexplained.
//
//   int main(int argc, char** argv)
//   {
//       return RodaProtegida(argv[0], [&] { return Mede(argc, argv); });
//   }

#include "nucleo/Banco.h"

#include <cstdio>
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

template <class F>
int RodaProtegida(const char* programa, F&& corpo)
{
    try {
        return corpo();
    } catch (const ErroBanco& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s: %s: %s\n", programa,
                     e.DasRegras() ? "gravação recusada" : "erro do banco de dados", qPrintable(e.Texto()));
        return 1;
    }
}

} // namespace benchmarks
