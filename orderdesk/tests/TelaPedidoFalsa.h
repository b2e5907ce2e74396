/*
 * Stands in for the order desk's window: the calls the rules make on the screen are appended to
 * lists that a test compares afterwards.
 */
#pragma once
// A recording order desk screen for the rules' tests.
#include "orderdesk/CicloPedido.h"

#include <QStringList>
#include "orderdesk/EspacoNomes.h"

namespace orderdesk {

class TelaFalsa : public TelaPedido {
public:
    QList<Foco> focos;
    QStringList avisos, aguardes;
    // Five calls share this list, so their order shows too: opening the customer search and then
    // saving leaves cliente, grava.
    QStringList comandos;
    void Foca(Foco foco) override { focos << foco; }
    void AvisoExcluido(const QString& texto) override { avisos << texto; }
    void AguardeBaixa(const QString& texto) override { aguardes << texto; }
    void AbrePesquisaCliente() override { comandos << "cliente"; }
    void GravaPedido() override { comandos << "grava"; }
    void AbrePesquisaPedido() override { comandos << "pesquisa"; }
    void ImprimePedido() override { comandos << "imprime"; }
    void Fecha() override { comandos << "fecha"; }
};

} // namespace orderdesk
