#include "registers/Entregas.h"

#include "shell/Acoes.h"

#include <utility>

namespace Entregas {

namespace {
std::any& Guardado()
{
    static std::any valor;
    return valor;
}
} // namespace

bool Envia(const QString& comando, std::any valor)
{
    if (!Acoes::Existe(comando))
        return false;
    // A receiver may hand something on in turn: the outer value comes back.
    std::any anterior = std::exchange(Guardado(), std::move(valor));
    struct Restaura {
        std::any& destino;
        std::any valor;
        ~Restaura() { destino = std::move(valor); }
    } restaura{Guardado(), std::move(anterior)};
    return Acoes::Executa(comando);
}

const std::any& Atual()
{
    return Guardado();
}

} // namespace Entregas
