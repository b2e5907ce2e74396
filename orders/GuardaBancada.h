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
// order in ONE window: the re-identification grants it to the window that
// asked (shell/Identificacao.h: PedeLiberacao, DireitoNaJanela); LiberacaoOs
// takes the lent rights for the order it was asked for, so the window judges
// that order with them and records the releasing person with the save. No
// other window ever sees them; closing the window ends the release (and, as
// the shop's rule says, asks the user to log in again).

#include "nucleo/Sessao.h"
#include "orders/BancadaDados.h"

#include <QString>
#include <QVector>
#include "orders/EspacoNomes.h"

class QWidget;

namespace orders {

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
    // The window the release is asked for and lent to, in <sessao>.
    LiberacaoOs(Sessao& sessao, QWidget* janela) : sessao_(&sessao), janela_(janela) {}

    // Opens the re-identification window with "LiberaAltOs" for the order
    // <codOsAut>.
    void Pede(qint64 codOsAut);
    // After it: when the re-identification granted the release, takes the
    // lent rights and name for the order asked and returns true.
    bool Recolhe();
    // The rights the window judges order <codOsAut> with.
    DireitosBancada Efetivos(qint64 codOsAut) const;
    // Who released order <codOsAut> (empty when nobody).
    QString LiberadoPor(qint64 codOsAut) const;
    // A release was granted in this window.
    bool Concedida() const { return concedida_; }
    // The window closes: ends the release (the message and the log-out
    // follow); true when one was in force.
    bool Encerra();

private:
    Sessao* sessao_;
    QWidget* janela_;
    bool pedida_ = false, concedida_ = false;
    qint64 ordemPedida_ = 0, ordem_ = 0;
    QString liberadoPor_;
    DireitosBancada emprestados_;
};

} // namespace orders
