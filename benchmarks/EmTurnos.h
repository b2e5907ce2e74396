#pragma once
// Two measures taken side by side, turn after turn.

#include <cstddef>

namespace benchmarks {

// Turn <i> of two measures taken side by side: each goes first in every
// other turn, so neither always finds the cache the other left and a busy
// machine weighs on both alike.
template <class A, class B>
void EmTurnos(size_t i, A&& a, B&& b)
{
    if (i % 2 == 0) {
        a();
        b();
    } else {
        b();
        a();
    }
}

} // namespace benchmarks
