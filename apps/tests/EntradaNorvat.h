// The tests of the assembled Norvat: what main() does, then ADMIN logs in
// through the login window; and the fixture of a new shop on the test's
// database, to which each test adds its own rows before the login.
#pragma once

#include "apps/ProgramaNorvat.h"
#include "apps/tests/LojaAmostra.h"
#include "platform/Janelas.h"
#include "platform/saida/testes/ServicosSaidaTeste.h"
#include "schema/testes/BancoLoja.h"
#include "shell/Principal.h"
#include "shell/TelaInicial.h"
#include "nucleo/Sessao.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>
#include "apps/EspacoNomes.h"

namespace apps {

inline void EntraNoNorvatComoAdmin(Sessao& sessao)
{
    PreparaNorvat(*qobject_cast<QApplication*>(QCoreApplication::instance()), sessao);
    IniciaProgramaNorvat(sessao);
    TelaInicial* login = SeCarregada<TelaInicial>();
    ASSERT_TRUE(login);
    login->CUsuario->setCurrentIndex(login->CUsuario->findText(QStringLiteral("ADMIN")));
    login->TxtSenha->setText(QStringLiteral("admin"));
    login->Entrar();
    ASSERT_EQ(sessao.usuario.nome, QStringLiteral("ADMIN"));
}

// The sample shop's start: what main() does, then ADMIN (code 1, the
// sample's password) logs in on the start-up window, which shows, gives way
// to the main window and is gone.
inline void EntraNaAmostraComoAdmin(Sessao& sessao)
{
    PreparaNorvat(*qApp, sessao);
    IniciaProgramaNorvat(sessao);
    Processa();
    TelaInicial* tela = SeCarregada<TelaInicial>();
    ASSERT_TRUE(tela);
    ASSERT_TRUE(tela->isVisible());
    const int admin = tela->CUsuario->findData(QStringLiteral("1"));
    ASSERT_GE(admin, 0);
    tela->CUsuario->setCurrentIndex(admin);
    tela->TxtSenha->setText(QString::fromLatin1(tools::SenhaAmostra));
    tela->Entrar();
    Processa();
    ASSERT_EQ(sessao.usuario.nome, QStringLiteral("ADMIN"));
    ASSERT_TRUE(Carregada<Principal>());
    ASSERT_FALSE(Carregada<TelaInicial>());
}

// A new shop whose database is the test's own, in the program's folder (the
// server's machine). SetUp calls PreparaLoja with the printing settings it
// wants, adds its rows, then Entra.
class LojaNorvat : public schema::BancoLoja<> {
protected:
    ServicosSaidaTeste saida;

    void PreparaLoja(std::initializer_list<std::pair<const char*, const char*>> impressao = {})
    {
        PreparaBanco(ModeloBancoNovo());
        DefinePastaPrograma(pasta.Caminho());
        for (const auto& [chave, valor] : impressao)
            GravaIni(QStringLiteral("Impressao"), QString::fromLatin1(chave), QString::fromLatin1(valor),
                     ArquivoIni());
        LocalNoServidor(ArquivoIni());
    }

    // What main() does and the login; the messages of the start are left
    // behind.
    void Entra()
    {
        EntraNoNorvatComoAdmin(sessao);
        if (HasFatalFailure())
            return;
        servicos.mensagens.clear();
    }

    void TearDown() override
    {
        schema::BancoLoja<>::TearDown();
        DefinePastaPrograma({});
    }

    // The login, then the main window has the keyboard, as on the desktop.
    void EntraComTeclado()
    {
        Entra();
        if (HasFatalFailure())
            return;
        Principal* principal = SeCarregada<Principal>();
        ASSERT_TRUE(principal);
        principal->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(principal));
        servicos.mensagens.clear();
    }

    // A mouse click on a button, which must be enabled.
    static void Clica(QPushButton* botao)
    {
        ASSERT_TRUE(botao->isEnabled()) << botao->text().toStdString();
        QTest::mouseClick(botao, Qt::LeftButton);
    }

    // The texts of the boxes shown since <desde>.
    QStringList TextosDesde(size_t desde) const
    {
        QStringList r;
        for (size_t i = desde; i < servicos.mensagens.size(); ++i)
            r << servicos.mensagens[i].texto;
        return r;
    }
};

} // namespace apps
