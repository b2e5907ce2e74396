#pragma once
// The till's benchmarks log in as the sample shop's ADMIN, through the
// till's own login window, before they time anything.
#include "nucleo/Sessao.h"
#include "platform/Janelas.h"
#include "pos/FrenteCaixa.h"
#include "pos/LoginCaixa.h"
#include "tools/Amostra.h"

#include <QCoreApplication>
#include <QListWidget>
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

// Logs <caixa> in as ADMIN; whether the session has that user then.
inline bool EntraComoAdmin(const Sessao& sessao, FrenteCaixa* caixa)
{
    LoginCaixa* l = SeCarregada<LoginCaixa>();
    if (!l) {
        caixa->TrocaUsuario();
        l = SeCarregada<LoginCaixa>();
    }
    if (!l)
        return false;
    const QList<QListWidgetItem*> achados = l->ListaUs->findItems(QStringLiteral("ADMIN"), Qt::MatchExactly);
    if (achados.size() != 1)
        return false;
    l->ListaUs->setCurrentItem(achados[0]);
    achados[0]->setSelected(true);
    l->TSenha->setText(QString::fromLatin1(tools::SenhaAmostra));
    l->EntraUsuario();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return sessao.usuario.nome == QLatin1String("ADMIN");
}

} // namespace benchmarks
