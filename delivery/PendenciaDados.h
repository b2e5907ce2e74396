#pragma once
// The pending-work board's rules and statements, without a window: the
// counts of its category buttons and its three reminders, the statements of
// its category lists, the visit list, the status word of a listed order and
// the save of the customer's answer and the repair status of one order.
//
// The counts and lists read only the open orders (not deleted, still in
// the shop: Saida = 0) and the visits not yet attended, each state by its
// own partial index (schema/Esquema: IxBusca_Os_Autorizado and the others,
// IxBusca_Visita_Pendencia): a count steps only the entries it counts, a
// list reads its rows in its own order. A date or time that does not parse
// keeps its row out of the reminders; only a real database failure is an
// error (ErroBanco).

#include "janelas/AlteraConferindo.h"
#include "janelas/ModeloPaginado.h"
#include "nucleo/Banco.h"
#include "nucleo/Dialeto.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include "delivery/EspacoNomes.h"

namespace delivery {

namespace PendenciaDados {

// The category buttons (indexes of the board's button array).
enum Botao { Autorizado = 0, AguardaPeca = 1, Consertado = 2, Devolver = 3, Pendente = 4, NaFila = 5,
             NaoAutorizado = 6, Recolhe = 7, Imprime = 8, Visitas = 9 };

struct Contagem {
    std::array<qint64, 10> itens{}; // by button (7 and 8 count nothing)
    bool entrega = false;           // a promised date within DiaAviso days (button 0 blinks)
    bool recusado = false;          // a repair refused by the customer (button 6)
    bool solicitada = false;        // a pick-up or visit whose day and time have come (button 9)
};

// The count of every button and the reminders, at <agora>, with the
// reminder starting <diaAviso> days before a promised date.
Contagem Conta(Banco& banco, const QDateTime& agora, double diaAviso);
// The caption of a counting button.
QString Legenda(qint64 itens);

// The columns of an order list: the grid's sixteen, then the two answers the
// save checks (hidden).
enum ColunaOs { CodOs = 0, NomeCliente, Tipo, Modelo, Telefone, Celular, DataContato, DataEntrega, CodOsAut,
                ValorPagar, Imagem, ColConsertado, ColOrcamento, ColAguardaPeca, ColDevolver, Servico,
                ColAprovado, ColRecusado, TotalColunasOs };
QList<ModeloPaginado::Coluna> ColunasOs();

// The list of a category button (0 to 6): the stretches of OrdemServico
// rows it shows one after the other, each in its order from the partial
// index of its state (for ModeloPaginado::ConsultaEmTrechos, the index hint
// in the dialect <d> of the connection), and the condition all its rows pass.
QList<ModeloPaginado::Trecho> TrechosLista(const Dialeto& d, int botao);
QString CondicaoLista(int botao);

// A row of the visit list: a visit not yet attended ("Visita") or a device
// to be fetched from the customer ("Retirar").
struct LinhaVisita {
    qint64 numero = 0;   // CodManu, or CodOs of a pick-up
    QString nome;
    QString tipo;        // "Visita" or "Retirar"
    QString dataHora;    // "dd/MM/yyyy--HH:mm"
    qint64 codOsAut = 0; // pick-ups only
};
// The visits by requested date, then the pick-ups.
QList<LinhaVisita> ListaVisitas(Banco& banco);
// The sixteen headers of the grid in the order lists and in the visit list.
QStringList CabecalhosOs();
QStringList CabecalhosVisita();

// The status word shown for a listed order from its four flags (repaired,
// quoted, waiting for a part, to be returned); nullopt when the flags are
// no single status (the shown word stays).
std::optional<QString> PalavraStatus(bool consertado, bool orcamento, bool aguardaPeca, bool devolver);

// The order of a listed row, as the list showed it.
struct OsMostrada {
    qint64 codOs = 0;
    qint64 codOsAut = 0;
    QVariant consertado, orcamento, aguardaPeca, devolver, aprovado, recusado, dataEntrega;
};
// What the user chose: the answer (1 authorised, 2 refused, 3 undecided, 0
// none), the status (1 waiting for a part, 2 repaired, 3 quoted, 4 to be
// returned, 0 none) and the promised date.
struct EscolhaStatus {
    int resposta = 0;
    int status = 0;
    QDate dataEntrega;
};
// Writes the status and answer chosen, the promised date and today as the
// contact date into the order, in one write transaction; a flag or date that
// another workstation changed since the list showed it writes nothing
// (AlteradoEmOutro).
ResultadoAlteracao GravaStatus(Banco& banco, const OsMostrada& os, const EscolhaStatus& escolha, const QDate& hoje);

} // namespace PendenciaDados

} // namespace delivery
