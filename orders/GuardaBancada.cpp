#include "orders/GuardaBancada.h"
#include "shell/Identificacao.h"
#include "nucleo/Sessao.h"

#include <QWidget>
#include "orders/EspacoNomes.h"

namespace orders {

ResultadoGuarda VerificaBloqueio(const EstadoGuarda& e, const DireitosBancada& d)
{
    if (e.excluida)
        return ResultadoGuarda::Excluida;
    if (e.finalizada && !Permite(d.altOs))
        return ResultadoGuarda::Finalizada;
    if (e.bloqueioMarcado && !Permite(d.altOrca))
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
    PedeLiberacao(janela_);
}

bool LiberacaoOs::Recolhe()
{
    if (!pedida_ || LiberacaoAltOs(janela_) != 1)
        return false;
    emprestados_ = {DireitoNaJanela(sessao_, janela_, Direito::OsTecAl), DireitoNaJanela(sessao_, janela_, Direito::AltOrca),
                    DireitoNaJanela(sessao_, janela_, Direito::AltOs)};
    liberadoPor_ = UsuarioNaJanela(janela_);
    ordem_ = ordemPedida_;
    concedida_ = true;
    pedida_ = false;
    return true;
}

DireitosBancada LiberacaoOs::Efetivos(qint64 codOsAut) const
{
    DireitosBancada d{sessao_.Permite(Direito::OsTecAl), sessao_.Permite(Direito::AltOrca), sessao_.Permite(Direito::AltOs)};
    if (concedida_ && codOsAut == ordem_) {
        // The release adds the lender's rights for this order only.
        auto junta = [](short a, short b) -> short { return Permite(a) || Permite(b) ? 1 : 0; };
        d = {junta(d.osTecAl, emprestados_.osTecAl), junta(d.altOrca, emprestados_.altOrca),
             junta(d.altOs, emprestados_.altOs)};
    }
    return d;
}

QString LiberacaoOs::LiberadoPor(qint64 codOsAut) const
{
    return concedida_ && codOsAut == ordem_ ? liberadoPor_ : QString();
}

bool LiberacaoOs::Encerra()
{
    QWidget* janela = janela_;
    *this = LiberacaoOs(janela);
    return EncerraLiberacao(janela);
}

} // namespace orders
