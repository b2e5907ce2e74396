// The tests of the assembled Kasslo: the login window's steps as the
// cashier takes them, what a test's end puts back, so the next test starts
// the program as main() would, and the fixture of a new shop whose till
// runs on the server's machine.
#pragma once

#include "apps/ProgramaKasslo.h"
#include "apps/tests/LojaAmostra.h"
#include "orderdesk/OrcamentoPedido.h"
#include "platform/Janelas.h"
#include "platform/saida/testes/ServicosSaidaTeste.h"
#include "pos/FormaPagamento.h"
#include "pos/FrenteCaixa.h"
#include "pos/ImpressoraFiscal.h"
#include "pos/LoginCaixa.h"
#include "schema/testes/BancoLoja.h"
#include "shell/Avisos.h"
#include "nucleo/Sessao.h"
#include "shell/Conectar.h"
#include "shell/EstacaoLocal.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>
#include "apps/EspacoNomes.h"

namespace apps {

// Logs the named user (password "admin") in through the login window,
// opening it from the till when it is not showing.
inline void EntraNoKasslo(Sessao& sessao, FrenteCaixa* caixa, const QString& nome)
{
    LoginCaixa* l = SeCarregada<LoginCaixa>();
    if (!l) {
        caixa->TrocaUsuario();
        l = SeCarregada<LoginCaixa>();
    }
    ASSERT_TRUE(l);
    const QList<QListWidgetItem*> achados = l->ListaUs->findItems(nome, Qt::MatchExactly);
    ASSERT_EQ(achados.size(), 1);
    l->ListaUs->setCurrentItem(achados[0]);
    achados[0]->setSelected(true);
    l->TSenha->setText(QStringLiteral("admin"));
    l->EntraUsuario();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(sessao.usuario.nome, nome);
}

inline void DesfazKasslo()
{
    LoginCaixa::DefineAoEntrar(nullptr);
    Negado::DefineAoFechar(nullptr);
    FrenteCaixa::ganchos() = {};
    OrcamentoPedido::ganchos() = {};
    FormaPagamento::GravaTextoNota() = nullptr;
    InstalaImpressoraFiscal(nullptr);
    DefineAoFalharConexao(nullptr);
    EncerraEstacao();
    DefinePastaPrograma({});
}

// A new shop on the test's database, the till on the server's machine.
// SetUp calls PreparaLoja, adds its rows, then AbreCaixa.
class LojaKasslo : public schema::BancoLoja<> {
protected:
    static constexpr qint64 ControleRemoto = 501;

    ServicosSaidaTeste saida;
    FrenteCaixa* caixa = nullptr;

    void PreparaLoja()
    {
        PreparaBanco(ModeloBancoNovo());
        DefinePastaPrograma(pasta.Caminho());
        CaixaNoServidor(ArquivoIni());
        LocalNoServidor(ArquivoIni());
    }

    // Ten remote controls at 25,00 (cost 9,00), sold by their bar code.
    void InsereControleRemoto()
    {
        Insere(QStringLiteral("Produto"), {{"CodPeca", ControleRemoto}, {"CodEAN13", "7891234567895"},
                                           {"Descricao", "CONTROLE REMOTO UNIVERSAL"}, {"QuantidadeEstoque", "10"},
                                           {"PrecoVenda", "25,00"}, {"PrecoCusto", "9,00"}, {"Excluidos", 0}});
    }

    // What main() does, on 14 December 2026 at 10:15: the cashier window.
    void AbreCaixa()
    {
        servicos.agora = QDateTime(QDate(2026, 12, 14), QTime(10, 15));
        PreparaKasslo(*qobject_cast<QApplication*>(QCoreApplication::instance()), sessao);
        ASSERT_TRUE(AbreKasslo(sessao));
        caixa = SeCarregada<FrenteCaixa>();
        ASSERT_TRUE(caixa);
    }

    void TearDown() override
    {
        schema::BancoLoja<>::TearDown();
        DesfazKasslo();
    }

    QString Estoque(qint64 cod = ControleRemoto)
    {
        return banco.Valor(QStringLiteral("SELECT QuantidadeEstoque FROM Produto WHERE CodPeca = ?"), {cod}).toString();
    }
    // A column of the sale's stored receipt row.
    QString Nota(qint64 numero, const char* coluna)
    {
        return banco
            .Valor(QStringLiteral("SELECT %1 FROM CadastroNotaFiscal WHERE NumeroPedido = ?").arg(QLatin1String(coluna)),
                   {numero})
            .toString();
    }
    qint64 UltimaNota() { return banco.Valor(QStringLiteral("SELECT MAX(NumeroPedido) FROM CadastroNotaFiscal")).toLongLong(); }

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
