#pragma once
// The register contract, written once for every register built on the
// register window skeleton (JanelaCadastro): the empty state, the right to
// save and delete, the close question, soft or physical delete, pasting
// into a box with a limit, and no lost update between two workstations (the
// fixture's own connection plays the other workstation).
//
// A folder's tests instantiate it with a list of traits, one per register
// (TracoCadastro<Fixture> gives the common values):
//
//   struct RegistroX : TracoCadastro<BancoY> {
//       using Janela = X;              // the window
//       using Base = BancoY;           // the folder's fixture
//       static std::optional<Direito> DireitoGrava(); // the right to save and delete (none: none)
//       static QString Tabela();
//       static QString ColunaNome();   // the column of box CaixaNome
//       static QString ColunaOutra();  // the column of box CaixaOutra
//       static constexpr int CaixaNome, CaixaOutra;
//       static constexpr int LimiteNome;   // characters the name box takes (0: none)
//       static constexpr int BotaoGrava;  // "&Excluir" (off while nothing is shown)
//       static constexpr bool ExclusaoLogica;        // soft delete without Permanente
//       static void Prepara(Base&);     // empties the table and sets what the register needs
//       static qint64 Insere(Base&, const QString& nome, const QString& outra); // rowid
//       static void Mostra(Janela*, qint64 linha); // optional: shows the row after opening
//   };
// A table with no column beside the name (a group) states TemOutra false; a
// register without the "Registro Salvo"/"Registro Excluído" notices states
// Avisos false.
//   INSTANTIATE_TYPED_TEST_SUITE_P(Pasta, ContratoCadastro, ::testing::Types<RegistroX, ...>);

#include "janelas/JanelaCadastro.h"
#include "janelas/Mensagens.h"
#include "platform/Janelas.h"
#include "platform/testes/Teclado.h"
#include "shell/Avisos.h"
#include "shell/Funcoes.h"
#include "nucleo/Sessao.h"

#include <optional>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include "janelas/EspacoNomes.h"

namespace janelas {

// What most registers share; a trait derives from it and states the rest.
template <class Fixture>
struct TracoCadastro {
    using Base = Fixture;
    static constexpr int CaixaNome = 0;
    static constexpr int LimiteNome = 0;
    static constexpr int BotaoGrava = 1;
    static constexpr bool ExclusaoLogica = true;
    static constexpr bool FechaAoSalvar = true; // "Sim" to the close question saves and closes
    static constexpr bool TemOutra = true;     // ColunaOutra and CaixaOutra exist
    static constexpr bool Avisos = true;       // the save and delete notices
    static void Prepara(Fixture&) {}
    // The question before deleting the record named so.
    static QString PerguntaExclusao(const QString& /*nome*/) { return Mensagens::SeraExcluido; }
};

template <class R>
class ContratoCadastro : public R::Base {
protected:
    using J = typename R::Janela;

    void SetUp() override
    {
        R::Base::SetUp();
        this->sessao.Concede(Direito::Permanente, false);
        if (R::DireitoGrava())
            this->sessao.Concede(*R::DireitoGrava());
        R::Prepara(*this);
    }

    qint64 InsereRegistro(const QString& nome, const QString& outra = {})
    {
        linha_ = R::Insere(*this, nome, outra);
        return linha_;
    }
    // A column of the row inserted, or of the only row when none was.
    QVariant Coluna(const QString& coluna)
    {
        if (linha_ == 0)
            return this->banco.Valor(
                QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid LIMIT 1").arg(Banco::Nome(coluna), R::Tabela()));
        return this->banco.Valor(
            QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(Banco::Nome(coluna), R::Tabela()), {linha_});
    }
    int Linhas() { return this->Conta(R::Tabela()); }

    J* Abre()
    {
        J* j = Janela<J>(this->sessao);
        Janelas::Mostra(j);
        // A register that opens with empty boxes shows the row as another
        // window hands it over.
        if constexpr (requires { R::Mostra(j, linha_); }) {
            if (linha_ != 0)
                R::Mostra(j, linha_);
        }
        return j;
    }
    QString Caixa(J* j, int caixa) { return JanelaCadastro::Texto(j->Text1[caixa]); }
    void Salva(J* j) { j->Salvar(); }
    void Exclui(J* j) { j->Excluir(); }

    qint64 linha_ = 0;
};

TYPED_TEST_SUITE_P(ContratoCadastro);

TYPED_TEST_P(ContratoCadastro, VazioSemNadaParaExcluir)
{
    auto* j = this->Abre();
    EXPECT_EQ(j->EstadoAtual(), JanelaCadastro::Estado::Vazio);
    EXPECT_FALSE(j->Botao[TypeParam::BotaoGrava]->isEnabled());
    EXPECT_FALSE(j->Text1[TypeParam::CaixaNome]->isEnabled());
    EXPECT_FALSE(j->RegistroMostrado());
    j->Incluir();
    EXPECT_EQ(j->EstadoAtual(), JanelaCadastro::Estado::Novo);
    Redigita(j->Text1[TypeParam::CaixaNome], QStringLiteral("NOVO"));
    EXPECT_EQ(j->EstadoAtual(), JanelaCadastro::Estado::Novo);
    if constexpr (requires { TypeParam::CompletaNovo(this, j); })
        TypeParam::CompletaNovo(this, j); // the other boxes a new record needs
    this->Salva(j);
    EXPECT_EQ(this->Linhas(), 1);
    EXPECT_EQ(this->Coluna(TypeParam::ColunaNome()).toString(), QStringLiteral("NOVO"));
    EXPECT_EQ(j->EstadoAtual(), JanelaCadastro::Estado::Mostrando);
}

TYPED_TEST_P(ContratoCadastro, SemDireitoNadaEhGravadoNemExcluido)
{
    this->InsereRegistro(QStringLiteral("ANA"));
    auto* j = this->Abre();
    if (!TypeParam::DireitoGrava()) {
        // A register that needs no right saves for anyone.
        Redigita(j->Text1[TypeParam::CaixaNome], QStringLiteral("OUTRO"));
        this->Salva(j);
        EXPECT_FALSE(Carregada<Negado>());
        EXPECT_EQ(this->Coluna(TypeParam::ColunaNome()).toString(), QStringLiteral("OUTRO"));
        return;
    }
    this->sessao.Concede(*TypeParam::DireitoGrava(), false);
    Redigita(j->Text1[TypeParam::CaixaNome], QStringLiteral("OUTRO"));
    EXPECT_EQ(j->EstadoAtual(), JanelaCadastro::Estado::Alterado);
    this->Salva(j);
    EXPECT_TRUE(Carregada<Negado>());
    EXPECT_EQ(this->Coluna(TypeParam::ColunaNome()).toString(), QStringLiteral("ANA"));
    EXPECT_EQ(j->EstadoAtual(), JanelaCadastro::Estado::Mostrando);
    this->Exclui(j); // delete refused too
    EXPECT_EQ(this->Linhas(), 1);
    EXPECT_EQ(this->Coluna(TypeParam::ColunaNome()).toString(), QStringLiteral("ANA"));
    if (TypeParam::ExclusaoLogica) {
        EXPECT_EQ(this->Coluna(QStringLiteral("Excluidos")).toInt(), 0);
    }
}

TYPED_TEST_P(ContratoCadastro, FecharAlteradoPergunta)
{
    this->InsereRegistro(QStringLiteral("ANA"));
    auto* j = this->Abre();
    Redigita(j->Text1[TypeParam::CaixaNome], QStringLiteral("OUTRO"));
    this->servicos.respostas.push_back(Resposta::Nao);
    FechaJanela(j);
    this->Apaga();
    EXPECT_EQ(this->Textos().last(), Mensagens::AlterouDesejaSalvar);
    EXPECT_FALSE(Carregada<typename TypeParam::Janela>());
    EXPECT_EQ(this->Coluna(TypeParam::ColunaNome()).toString(), QStringLiteral("ANA"));

    // "Sim" saves, then the window closes (or stays, where the register
    // keeps it open with the save's outcome).
    j = this->Abre();
    Redigita(j->Text1[TypeParam::CaixaNome], QStringLiteral("BIA"));
    this->servicos.respostas.push_back(Resposta::Sim);
    FechaJanela(j);
    this->Apaga();
    EXPECT_EQ(Carregada<typename TypeParam::Janela>(), !TypeParam::FechaAoSalvar);
    EXPECT_EQ(this->Coluna(TypeParam::ColunaNome()).toString(), QStringLiteral("BIA"));
}

TYPED_TEST_P(ContratoCadastro, ExclusaoLogicaOuFisica)
{
    this->InsereRegistro(QStringLiteral("ANA"));
    auto* j = this->Abre();
    this->servicos.respostas.push_back(Resposta::Sim);
    this->Exclui(j);
    EXPECT_TRUE(this->Textos().contains(TypeParam::PerguntaExclusao(QStringLiteral("ANA"))));
    EXPECT_EQ(Carregada<Excluido>(), TypeParam::Avisos);
    if (!TypeParam::ExclusaoLogica) {
        // Physical: the row goes, the list is empty.
        EXPECT_EQ(this->Linhas(), 0);
        EXPECT_EQ(j->EstadoAtual(), JanelaCadastro::Estado::Vazio);
        EXPECT_FALSE(j->Botao[TypeParam::BotaoGrava]->isEnabled());
        return;
    }
    EXPECT_EQ(this->Coluna(QStringLiteral("Excluidos")).toInt(), -1);
    EXPECT_EQ(j->EstadoAtual(), JanelaCadastro::Estado::Excluido);
    EXPECT_FALSE(j->Botao[TypeParam::BotaoGrava]->isEnabled());

    // With the right Permanente the row goes.
    this->banco.Altera(QStringLiteral("UPDATE %1 SET Excluidos = 0").arg(TypeParam::Tabela()));
    this->sessao.Concede(Direito::Permanente);
    Janelas::DescarregaTodas();
    this->Apaga();
    j = this->Abre();
    this->servicos.respostas.push_back(Resposta::Sim);
    this->Exclui(j);
    EXPECT_EQ(this->Linhas(), 0);
}

TYPED_TEST_P(ContratoCadastro, AlteracaoDeOutroComputadorNaoSePerde)
{
    const qint64 linha = this->InsereRegistro(QStringLiteral("ANA"), QStringLiteral("1133334444"));
    auto* j = this->Abre();
    ASSERT_EQ(this->Caixa(j, TypeParam::CaixaNome), QStringLiteral("ANA"));
    const auto muda = [&](const QString& coluna, const QString& valor) {
        this->banco.Altera(
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(TypeParam::Tabela(), Banco::Nome(coluna)),
            {valor, linha});
    };

    if constexpr (TypeParam::TemOutra) {
        // Another workstation changes the phone; this one edits the name: both stay.
        muda(TypeParam::ColunaOutra(), QStringLiteral("1155556666"));
        Redigita(j->Text1[TypeParam::CaixaNome], QStringLiteral("ANA MARIA"));
        this->Salva(j);
        EXPECT_EQ(Carregada<Gravado>(), TypeParam::Avisos);
        EXPECT_EQ(this->Coluna(TypeParam::ColunaNome()).toString(), QStringLiteral("ANA MARIA"));
        EXPECT_EQ(this->Coluna(TypeParam::ColunaOutra()).toString(), QStringLiteral("1155556666"));
    }

    // The same box changed elsewhere: told, nothing written, the stored row shown.
    muda(TypeParam::ColunaNome(), QStringLiteral("BEATRIZ"));
    Redigita(j->Text1[TypeParam::CaixaNome], QStringLiteral("CARLA"));
    if constexpr (TypeParam::TemOutra)
        Redigita(j->Text1[TypeParam::CaixaOutra], QStringLiteral("1177778888"));
    this->Salva(j);
    EXPECT_EQ(this->Textos().last(), Mensagens::AlteradoEmOutroComputador);
    EXPECT_EQ(this->Coluna(TypeParam::ColunaNome()).toString(), QStringLiteral("BEATRIZ"));
    if constexpr (TypeParam::TemOutra) {
        EXPECT_EQ(this->Coluna(TypeParam::ColunaOutra()).toString(), QStringLiteral("1155556666"));
    }
    EXPECT_EQ(this->Caixa(j, TypeParam::CaixaNome), QStringLiteral("BEATRIZ"));
    EXPECT_EQ(j->EstadoAtual(), JanelaCadastro::Estado::Mostrando);
}

TYPED_TEST_P(ContratoCadastro, ColarObedeceAoLimite)
{
    if (TypeParam::LimiteNome == 0)
        GTEST_SKIP() << "the name box of this register has no limit";
    this->InsereRegistro(QStringLiteral("ANA"));
    auto* j = this->Abre();
    auto* caixa = qobject_cast<QLineEdit*>(j->Text1[TypeParam::CaixaNome]);
    ASSERT_TRUE(caixa);
    QGuiApplication::clipboard()->setText(QString(10000, QLatin1Char('A')));
    caixa->selectAll();
    QKeyEvent cola(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QApplication::sendEvent(caixa, &cola);
    EXPECT_EQ(caixa->text().size(), TypeParam::LimiteNome);
    this->Salva(j);
    EXPECT_EQ(this->Coluna(TypeParam::ColunaNome()).toString(), QString(TypeParam::LimiteNome, QLatin1Char('A')));
}

REGISTER_TYPED_TEST_SUITE_P(ContratoCadastro, VazioSemNadaParaExcluir, SemDireitoNadaEhGravadoNemExcluido,
                            FecharAlteradoPergunta, ExclusaoLogicaOuFisica, AlteracaoDeOutroComputadorNaoSePerde,
                            ColarObedeceAoLimite);

} // namespace janelas
