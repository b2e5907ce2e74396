#include "shell/Inicio.h"
#include "platform/Servicos.h"

void IniciaNorvat()
{
    Mensagem(QStringLiteral("Norvat ver 3.0.1"), Icone::Informacao);
    Sistema().Encerra();
}
