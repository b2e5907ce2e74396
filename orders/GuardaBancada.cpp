/*
 * Decides whether the bench may edit an order, and with whose rights. VerificaBloqueio judges an
 * order's state against a set of rights, which LiberacaoOs::Efetivos supplies from the session
 * plus a release. A release goes through Pede, then Recolhe once it is granted, and lasts until
 * Encerra.
 */
#include "orders/GuardaBancada.h"
#include "shell/Identificacao.h"
#include "nucleo/Sessao.h"

#include <QWidget>
#include "orders/EspacoNomes.h"

namespace orders {

ResultadoGuarda VerificaBloqueio(const EstadoGuarda& e, const DireitosBancada& d)
{
    // Comes first because no right lifts it. The next two are independent: a finished order that
    // is also blocked needs both altOs and altOrca.
    if (e.excluida)
        return ResultadoGuarda::Excluida;
    if (e.finalizada && !d.altOs)
        return ResultadoGuarda::Finalizada;
    if (e.bloqueioMarcado && !d.altOrca)
        return ResultadoGuarda::Bloqueada;
    return ResultadoGuarda::Permite;
}

QString TextoGuarda(ResultadoGuarda r)
{
    switch (r) {
    case ResultadoGuarda::Finalizada: return TextosBancada::Finalizada;
    case ResultadoGuarda::Bloqueada: return TextosBancada::Bloqueada;
    case ResultadoGuarda::Excluida: return TextosBancada::Excluida;
    case ResultadoGuarda::Permite: break;
    }
    return {};
}

void LiberacaoOs::Pede(qint64 codOsAut)
{
    pedida_ = true;
    ordemPedida_ = codOsAut;
    PedeLiberacao(*sessao_, janela_);
}

bool LiberacaoOs::Recolhe()
{
    if (!pedida_ || !LiberacaoAltOs(*sessao_, janela_))
        return false;
    emprestados_ = {DireitoNaJanela(*sessao_, janela_, Direito::OsTecAl), DireitoNaJanela(*sessao_, janela_, Direito::AltOrca),
                    DireitoNaJanela(*sessao_, janela_, Direito::AltOs)};
    liberadoPor_ = UsuarioNaJanela(*sessao_, janela_);
    // The order is fixed at the request, so the rights go to the one asked for even if the window
    // has moved to another since.
    ordem_ = ordemPedida_;
    concedida_ = true;
    // Clearing the request makes a grant count once; another Recolhe returns false until Pede is
    // called again.
    pedida_ = false;
    return true;
}

DireitosBancada LiberacaoOs::Efetivos(qint64 codOsAut) const
{
    DireitosBancada d{sessao_->Permite(Direito::OsTecAl), sessao_->Permite(Direito::AltOrca), sessao_->Permite(Direito::AltOs)};
    if (concedida_ && codOsAut == ordem_) {
        // The release adds the lender's rights for this order only.
        d = {d.osTecAl || emprestados_.osTecAl, d.altOrca || emprestados_.altOrca, d.altOs || emprestados_.altOs};
    }
    return d;
}

QString LiberacaoOs::LiberadoPor(qint64 codOsAut) const
{
    return concedida_ && codOsAut == ordem_ ? liberadoPor_ : QString();
}

bool LiberacaoOs::Encerra()
{
    // Wipes the lent rights before ending the release, so from here on Efetivos gives just the
    // session's own rights.
    QWidget* janela = janela_;
    Sessao& sessao = *sessao_;
    *this = LiberacaoOs(sessao, janela);
    return EncerraLiberacao(sessao, janela);
}

} // namespace orders
