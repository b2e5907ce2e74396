// The save of the complete card: the hook the order's save fills.
//
// What a save has at hand when the Salvar command (or the closing question,
// or the "OrdemCompleta" re-identification) calls GravaOs:
//  - Mostrada(): the stored row as the card showed it (nullopt with OsNova 1:
//    a new order; RetornoGarantia 1: the new order of a guarantee return);
//  - the boxes (Texto(i), Ctxt, OptStatus, OptGarantia, ChekBloq, DTent,
//    DtHora, TxtImagem, TxtStatus, CodTecnicoAtual) and the lines
//    (Pecas(), Servicos(), Defeitos()), with the totals already computed;
//  - Alteracao(): the values the commands set (decision, guarantee,
//    pick-up, status sentence);
//  - the rights to judge it with: the release of this window
//    (LiberacaoOs, for the order shown) over the logged user's.
// After a stored save: show the order again (MostraOrdem by its keys), the
// "Registro Salvo" notice, and return true; a refusal or a failure returns
// false and keeps everything on the card.

#include "ordercard/CadCompleto.h"

#include "platform/Servicos.h"

bool CadCompleto::GravaOs()
{
    Mensagem(QStringLiteral("A gravação pelo cartão da ordem de serviço ainda não está disponível nesta versão."),
             Icone::Informacao);
    return false;
}
