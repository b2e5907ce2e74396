/*
 * Keeps the sale history grid in step with the customer shown, and passes that customer's code on
 * to the origin set beforehand.
 */
#include "orderdesk/ClienteCaixa.h"

#include "orderdesk/RegistrosPedido.h"
#include "platform/Janelas.h"

#include "shell/JanelaMdi.h"

#include <QTableView>
#include "orderdesk/EspacoNomes.h"

namespace orderdesk {

ClienteCaixa::ClienteCaixa(Sessao& sessao) : Cliente(sessao, Variante::Kasslo)
{
    HistoricoVendasCliente(*ModeloHistorico).Limpa();
    const int larguras[] = {900, 1100, 1000, 1000, 1400};
    for (int i = 0; i < 5; ++i)
        Grade->setColumnWidth(i, Twips(larguras[i]));
    // Runs last: in this constructor's body the overrides below already apply, and the emptying
    // above cannot wipe a history filled by the load.
    Carrega();
}

void ClienteCaixa::AposMostrar(const Registro& registro)
{
    HistoricoVendasCliente historico(*ModeloHistorico);
    const int documentos = historico.Preenche(banco(), registro.codigo); // errors: the showing's message
    setWindowTitle(HistoricoVendasCliente::Legenda(TotalLista(), documentos, registro.Texto(QStringLiteral("Alterado"))));
    // A count of 0 leaves the grid disabled, the same state LimpaExtras sets.
    Grade->setEnabled(documentos > 0);
}

void ClienteCaixa::LimpaExtras()
{
    // Without a model the dereference below would be invalid.
    if (!ModeloHistorico)
        return;
    HistoricoVendasCliente(*ModeloHistorico).Limpa();
    Grade->setEnabled(false);
}

void ClienteCaixa::AdicionarNoPedido()
{
    if (!RegistroMostrado())
        return;
    // The customer last shown (not what the boxes hold now).
    RotaCliente::EntregaCliente(sessao_, origem_, RegistroMostrado()->codigo);
}

} // namespace orderdesk
