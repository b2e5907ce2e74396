#pragma once
// DiaLoja: a generated day of a small shop. A seeded generator (the same
// seed gives the same day) picks each step among the shop's work, done
// through the data classes, window commands and windows the programs use:
// intake, bench (parts added and removed, repaired or quoted), the
// customer's answer, delivery through the exit window and the checkout in
// every payment form, guarantee returns, receivables settled, and the sales
// of two tills (scans, unknown codes, discounts and surcharges, cancel,
// release, a till stopped and started again). Two desks work on two
// connections of their own, one step of each after the other.
//
// After every step the shop is checked against the day's own model
// (ConfereLoja): what each violation names and the step that caused it
// are kept.
//
//   DiaLoja dia(semente, servidor);
//   if (!dia.Prepara(&erro)) ...
//   for (int i = 1; i <= passos; ++i) dia.Passo(i);
//   dia.Violacoes();

#include "nucleo/Banco.h"
#include "nucleo/Valores.h"

#include <QString>
#include <QStringList>
#include <memory>
#include "tools/EspacoNomes.h"

namespace tools {

struct Violacao {
    int passo = 0;
    QString acao; // what the step did
    QString texto;
};

class DiaLoja {
public:
    // <servidor>: the shop lives on the test server of the run
    // (NORVAT_TESTE_SERVICO with PGSERVICEFILE), else in a file of a
    // temporary folder.
    DiaLoja(quint64 semente, bool servidor);
    ~DiaLoja();
    DiaLoja(const DiaLoja&) = delete;
    DiaLoja& operator=(const DiaLoja&) = delete;

    // The shop made in <pasta> (a new or empty folder) and kept there after
    // the day, its server database too, for the books to be checked again
    // (ConfereLoja). Before Prepara.
    void Guarda(const QString& pasta);
    // The day's database on the server (empty on the file).
    QString BaseNoServidor() const;
    // The shop made and the program started with its user logged in. False
    // (with the reason) when it could not be.
    bool Prepara(QString* erro);
    // Step <n>: one piece of work chosen by the generator, then the checks.
    // What the step did (its own text).
    QString Passo(int n);
    // Every order and sale checked again, at the end of the day (the steps
    // check those they touched, and all of them every 250 steps).
    void ConfereTudo();
    // Every path the day knows driven, also those left out by default
    // (a deposit before the checkout, the bench's extra on a guarantee
    // return, a refused visit booking counted), before the first step.
    void LigaTodos();
    // Every violation so far, in the order found.
    const QList<Violacao>& Violacoes() const;
    // The shop's database as the checks read it: the checker's own tests
    // change rows there behind the program's back.
    Banco& BancoDaLoja();

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

} // namespace tools
