#include "platform/saida/Posicoes.h"

#include <cmath>
#include "platform/EspacoNomes.h"

namespace platform {

long long ArredondaPar(double valor)
{
    // nearbyint follows the rounding mode, which is to-nearest-even unless
    // someone changed it; do not depend on that.
    const double piso = std::floor(valor);
    const double resto = valor - piso;
    long long n = static_cast<long long>(piso);
    if (resto > 0.5 || (resto == 0.5 && (n % 2 != 0)))
        ++n;
    return n;
}

double XCentro(double W, double w)
{
    // The difference is taken in single precision, as the printer's own
    // measures are.
    const float d = static_cast<float>(W) - static_cast<float>(w);
    return static_cast<double>(ArredondaPar(d) / 2);
}

double XTerco(double W, double w)
{
    const float d = static_cast<float>(W) - static_cast<float>(w);
    return static_cast<double>(ArredondaPar(d) / 3);
}

double XDireita(double W, double w, double margem)
{
    return static_cast<double>(static_cast<float>(W) - static_cast<float>(w) - static_cast<float>(margem));
}

double XColuna(double W, double w, double divisor)
{
    const float d = static_cast<float>(W) - static_cast<float>(w);
    return static_cast<double>(static_cast<float>(static_cast<double>(d) / divisor));
}

} // namespace platform
