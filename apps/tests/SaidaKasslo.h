// The tests of the assembled Kasslo: what a test's end puts back, so the
// next test starts the program as main() would.
#pragma once

#include "orderdesk/OrcamentoPedido.h"
#include "platform/Janelas.h"
#include "pos/FormaPagamento.h"
#include "pos/FrenteCaixa.h"
#include "pos/ImpressoraFiscal.h"
#include "pos/LoginCaixa.h"
#include "pos/VariaveisCaixa.h"
#include "shell/Avisos.h"
#include "apps/EspacoNomes.h"

namespace apps {

inline void DesfazKasslo()
{
    LoginCaixa::DefineAoEntrar(nullptr);
    Negado::DefineAoFechar(nullptr);
    FrenteCaixa::ganchos() = {};
    OrcamentoPedido::ganchos() = {};
    FormaPagamento::GravaTextoNota() = nullptr;
    InstalaImpressoraFiscal(nullptr);
    VariaveisCaixa::ZeraVariaveisCaixa();
    DefinePastaPrograma({});
}

} // namespace apps
