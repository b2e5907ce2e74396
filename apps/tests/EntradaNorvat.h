// The tests of the assembled Norvat: what main() does, then the sample
// shop's ADMIN logs in through the login window.
#pragma once

#include "apps/ProgramaNorvat.h"
#include "platform/Janelas.h"
#include "shell/TelaInicial.h"
#include "shell/Variaveis.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>
#include "apps/EspacoNomes.h"

namespace apps {

inline void EntraNoNorvatComoAdmin()
{
    PreparaNorvat(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    IniciaProgramaNorvat();
    TelaInicial* login = SeCarregada<TelaInicial>();
    ASSERT_TRUE(login);
    login->CUsuario->setCurrentIndex(login->CUsuario->findText(QStringLiteral("ADMIN")));
    login->TxtSenha->setText(QStringLiteral("admin"));
    login->Botao_Click(TelaInicial::Botoes::Entra);
    ASSERT_EQ(Variaveis::UsuarioLogado, QStringLiteral("ADMIN"));
}

} // namespace apps
