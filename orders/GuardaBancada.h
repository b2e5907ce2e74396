#pragma once
// GuardaBancada: the edit guard of the bench and the release of a locked
// order by re-identification.
//
// The guard refuses an edit (the change does not happen) of an order that
// has left the shop without AltOs, of a blocked quote without AltOrca, and of
// a soft-deleted order (read-only at the bench). The save checks the same
// again (BancadaDados).
//
// A release ("LiberaAltOs") lends the identifying person's rights to ONE
// order in ONE window: LiberacaoOs keeps the logged user's own rights and
// name when the release is asked, takes the borrowed rights into itself when
// the re-identification window has granted it, and puts the user's own
// rights and name back at once, so no other window ever sees them. The window
// that holds it judges that order with them and records the releasing person
// with the save; closing the window ends the release (and, as the shop's
// rule says, asks the user to log in again).

#include "orders/BancadaDados.h"

#include <QString>
#include <QVector>

enum class ResultadoGuarda { Permite, Finalizada, Bloqueada, Excluida };

struct EstadoGuarda {
    bool finalizada = false;      // the order has left the shop
    bool bloqueioMarcado = false; // "Orçamento bloqueado" ticked
    bool excluida = false;        // soft-deleted
};

ResultadoGuarda VerificaBloqueio(const EstadoGuarda& estado, const DireitosBancada& direitos);
// The message of a refusal (empty for Permite).
QString TextoGuarda(ResultadoGuarda r);

class LiberacaoOs {
public:
    // Before the re-identification window opens with "LiberaAltOs" for the
    // order <codOsAut>: the logged user's own rights and name are kept.
    void Pede(qint64 codOsAut);
    // After it: when the re-identification granted the release, takes the
    // borrowed rights and name, puts the user's own back and returns true.
    bool Recolhe();
    // The rights the window judges order <codOsAut> with.
    DireitosBancada Efetivos(qint64 codOsAut) const;
    // Who released order <codOsAut> (empty when nobody).
    QString LiberadoPor(qint64 codOsAut) const;
    // A release was granted in this window.
    bool Concedida() const { return concedida_; }
    // The window closes: forgets the release; true when one was granted.
    bool Encerra();

private:
    bool pedida_ = false, concedida_ = false;
    qint64 ordemPedida_ = 0, ordem_ = 0;
    QVector<short> proprios_;
    QString nomeProprio_, liberadoPor_;
    DireitosBancada emprestados_;
};
