#pragma once
// The one line every search measurement prints, and the median of its times:
//   busca <name>: hits <n> mediana <ms> ms piso <ms> ms razao <r>

#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <vector>

// The median of the times (0 when there are none).
inline double MedianaDe(std::vector<double> tempos)
{
    std::sort(tempos.begin(), tempos.end());
    return tempos.empty() ? 0 : tempos[tempos.size() / 2];
}

// <piso>: the same result read by raw SQLite in the same run.
inline void ImprimeBusca(const char* nome, qint64 hits, double mediana, double piso, const char* nota = "")
{
    std::printf("busca %s: hits %lld mediana %.2f ms piso %.2f ms razao %.2f%s\n", nome, static_cast<long long>(hits),
                mediana, piso, piso > 0 ? mediana / piso : 0.0, nota);
    std::fflush(stdout);
}
