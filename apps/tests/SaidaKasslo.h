// The tests of the assembled Kasslo: the login window's steps as the
// cashier takes them, and what a test's end puts back, so the next test
// starts the program as main() would.
#pragma once

#include "orderdesk/OrcamentoPedido.h"
#include "platform/Janelas.h"
#include "pos/FormaPagamento.h"
#include "pos/FrenteCaixa.h"
#include "pos/ImpressoraFiscal.h"
#include "pos/LoginCaixa.h"
#include "pos/VariaveisCaixa.h"
#include "shell/Avisos.h"
#include "shell/Variaveis.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>
#include "apps/EspacoNomes.h"

namespace apps {

// Logs the named user (password "admin") in through the login window,
// opening it from the till when it is not showing.
inline void EntraNoKasslo(FrenteCaixa* caixa, const QString& nome)
{
    LoginCaixa* l = SeCarregada<LoginCaixa>();
    if (!l) {
        caixa->Botao_Click(FrenteCaixa::Botoes::Usuario);
        l = SeCarregada<LoginCaixa>();
    }
    ASSERT_TRUE(l);
    const QList<QListWidgetItem*> achados = l->ListaUs->findItems(nome, Qt::MatchExactly);
    ASSERT_EQ(achados.size(), 1);
    l->ListaUs->setCurrentItem(achados[0]);
    achados[0]->setSelected(true);
    l->TSenha->setText(QStringLiteral("admin"));
    l->Log_Click(LoginCaixa::Logs::Login);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Variaveis::UsuarioLogado, nome);
}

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
