#pragma once
// GravaCartao: the save of the complete service-order card, as ONE write
// transaction (BEGIN IMMEDIATE) that chains the intake's save and the bench's
// save of orders/:
//
//   new customer -> order row (numbers from the last order or the company
//   counter, factory number) -> reported defects -> bench columns ->
//   services -> reported defects -> new applied parts -> stock write-off
//
// A failure anywhere rolls everything back: no customer, no number, no row,
// no part and no stock change is left of it. The rights:
//  - without the intake right (OsEntAl) a NEW order writes nothing at all
//    (the bench work could only land on another order); an existing order
//    keeps its intake columns and the chain goes on with the bench;
//  - without the bench right (OsTecAl) the intake part is stored and the
//    bench, parts and stock are left as they are (a refusal, not a failure).
// The several-workstations rule holds for both halves: the intake columns
// the card changed are checked against what it showed; the bench columns
// must still hold what the card showed (else nothing is written).
// A stored order keeps its number: a save that would give it another one
// (or the number of another order) writes nothing (RecusaNumeroCartao).

#include "orders/BancadaDados.h"
#include "orders/OrdemServicoDados.h"
#include "printing/DadosFicha.h"

#include <QDate>
#include <functional>
#include <optional>
#include "ordercard/EspacoNomes.h"

namespace ordercard {

struct GravacaoCartao {
    std::optional<LinhaFicha> mostrada; // the stored row as the card showed it; nullopt: a new order
    CamposOs campos;                    // the intake boxes
    OrdemServicoDados::OpcoesGravacao opcoes;
    // The bench half: texts, status, totals and lines (its <mostrada> is
    // filled by the save from the row the intake half wrote).
    GravacaoBancada bancada;
    bool osEntAl = false, osTecAl = false;
};

// A save of a stored order under another number.
class RecusaNumeroCartao : public ErroBanco {
public:
    explicit RecusaNumeroCartao(const QString& numero);
};

struct ResultadoCartao {
    bool gravada = false;       // something was stored
    bool entradaNegada = false; // the intake right was missing
    bool bancadaNegada = false; // the bench right was missing: bench not stored
    OrdemServicoDados::ResultadoGravacao ordem;
    ResultadoBancada bancada;
};

class GravaCartao {
public:
    explicit GravaCartao(Banco& banco) : banco_(banco) {}

    // Throws RecusaBancada (locks, another workstation's change),
    // ErroRegistroAlterado or ErroBanco; nothing is written then. The part
    // lines of g.bancada get their row ids.
    ResultadoCartao Grava(GravacaoCartao& g, const QDate& hoje);

    // Tests: called between the steps of the save with the step's name
    // ("entrada", then the bench's "ordem", "servicos", "defeitos",
    // "pecas", "baixa").
    std::function<void(const char*)> aoPassar;

private:
    Banco& banco_;
};

} // namespace ordercard
