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
// order in ONE window: the window asks it through the shell's PedeLiberacao,
// and LiberacaoOs takes the rights and name the re-identification lent that
// window (DireitoNaJanela, UsuarioNaJanela) for the order it was asked for;
// no other window ever sees them. The window judges that order with them and
// records the releasing person with the save; closing the window ends the
// release (and, as the shop's rule says, asks the user to log in again).
//
//     liberacao_.Pede(codOsAut); PedeLiberacao(this);   // asks
//     liberacao_.Recolhe(this);                         // after the grant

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
    // order <codOsAut>.
    void Pede(qint64 codOsAut);
    // After it: when the re-identification granted <janela> the release,
    // takes the lent rights and name for the order asked and returns true.
    bool Recolhe(const QObject* janela);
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
    QString liberadoPor_;
    DireitosBancada emprestados_;
};
