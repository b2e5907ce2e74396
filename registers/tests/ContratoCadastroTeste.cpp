// The register contract, once for every register built on the register
// window skeleton: the empty state, the right to save and delete, the close
// question, soft and physical delete, and no lost update between two
// workstations (the fixture's own connection plays the other workstation).

#include "BancoCadastros.h"

#include "janelas/Mensagens.h"
#include "registers/Cliente.h"
#include "registers/Fornecedor.h"
#include "shell/Avisos.h"
#include "shell/Funcoes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

// What the contract needs to know of each register.
struct RegistroCliente {
    using Janela = Cliente;
    static short& Direito() { return Variaveis::ClienteAl; }
    static QString Tabela() { return QStringLiteral("Cliente"); }
    static QString ColunaCodigo() { return QStringLiteral("CodCliente"); }
    static QString ColunaNome() { return QStringLiteral("NomeCliente"); }
    static constexpr int CaixaNome = 0;
    static constexpr int LimiteNome = 150;
    // Another box of the record and its column (stored as digits).
    static QString ColunaOutra() { return QStringLiteral("Telefone"); }
    static constexpr int CaixaOutra = 7;
};

struct RegistroFornecedor {
    using Janela = Fornecedor;
    static short& Direito() { return Variaveis::FornecedorAl; }
    static QString Tabela() { return QStringLiteral("Fornecedor"); }
    static QString ColunaCodigo() { return QStringLiteral("CodFornecedor"); }
    static QString ColunaNome() { return QStringLiteral("NomeEmpresa"); }
    static constexpr int CaixaNome = 0;
    static constexpr int LimiteNome = 90;
    static QString ColunaOutra() { return QStringLiteral("TelFax"); }
    static constexpr int CaixaOutra = 6;
};

template <class R>
struct ContratoCadastro : BancoCadastros {
    using J = typename R::Janela;

    void SetUp() override
    {
        BancoCadastros::SetUp();
        R::Direito() = 1;
    }

    qint64 InsereRegistro(const QString& nome, const QString& outra = {})
    {
        return Insere(R::Tabela(), {{R::ColunaCodigo(), 1}, {R::ColunaNome(), nome}, {R::ColunaOutra(), outra},
                                    {QStringLiteral("Excluidos"), 0}});
    }
    QVariant Coluna(const QString& coluna) { return Valor(R::Tabela(), R::ColunaCodigo(), 1, coluna); }

    J* Abre()
    {
        J* j = Janela<J>();
        Janelas::Mostra(j);
        return j;
    }
    void Digita(J* j, int caixa, const QString& texto)
    {
        if (auto* l = qobject_cast<QLineEdit*>(j->Text1[caixa]))
            l->selectAll();
        Tecla(j->Text1[caixa], texto);
    }
    QString Caixa(J* j, int caixa) { return JanelaCadastro::Texto(j->Text1[caixa]); }
};

using Registros = ::testing::Types<RegistroCliente, RegistroFornecedor>;
TYPED_TEST_SUITE(ContratoCadastro, Registros);

TYPED_TEST(ContratoCadastro, VazioSemNadaParaExcluir)
{
    auto* j = this->Abre();
    EXPECT_EQ(j->EstadoAtual(), JanelaCadastro::Estado::Vazio);
    EXPECT_FALSE(j->Botao[1]->isEnabled());
    EXPECT_FALSE(j->Text1[TypeParam::CaixaNome]->isEnabled());
    EXPECT_FALSE(j->RegistroMostrado());
    j->Botao_Click(0);
    EXPECT_EQ(j->EstadoAtual(), JanelaCadastro::Estado::Novo);
    this->Digita(j, TypeParam::CaixaNome, QStringLiteral("NOVO"));
    EXPECT_EQ(j->EstadoAtual(), JanelaCadastro::Estado::Novo);
    j->Botao_Click(1);
    EXPECT_EQ(this->Coluna(TypeParam::ColunaNome()).toString(), QStringLiteral("NOVO"));
    EXPECT_EQ(j->EstadoAtual(), JanelaCadastro::Estado::Mostrando);
}

TYPED_TEST(ContratoCadastro, SemDireitoNadaEhGravadoNemExcluido)
{
    this->InsereRegistro(QStringLiteral("ANA"));
    auto* j = this->Abre();
    TypeParam::Direito() = 0;
    this->Digita(j, TypeParam::CaixaNome, QStringLiteral("OUTRO"));
    EXPECT_EQ(j->EstadoAtual(), JanelaCadastro::Estado::Alterado);
    j->Botao_Click(1);
    EXPECT_TRUE(Carregada<Negado>());
    EXPECT_EQ(this->Coluna(TypeParam::ColunaNome()).toString(), QStringLiteral("ANA"));
    EXPECT_EQ(j->EstadoAtual(), JanelaCadastro::Estado::Mostrando);
    j->Botao_Click(1); // delete refused too
    EXPECT_EQ(this->Conta(TypeParam::Tabela(), QStringLiteral("Excluidos = 0")), 1);
}

TYPED_TEST(ContratoCadastro, FecharAlteradoPergunta)
{
    this->InsereRegistro(QStringLiteral("ANA"));
    auto* j = this->Abre();
    this->Digita(j, TypeParam::CaixaNome, QStringLiteral("OUTRO"));
    this->servicos.respostas.push_back(Resposta::Nao);
    FechaJanela(j);
    this->Apaga();
    EXPECT_EQ(this->Textos().last(), Mensagens::AlterouDesejaSalvar);
    EXPECT_FALSE(Carregada<typename TypeParam::Janela>());
    EXPECT_EQ(this->Coluna(TypeParam::ColunaNome()).toString(), QStringLiteral("ANA"));

    // "Sim" saves, then the window closes.
    j = this->Abre();
    this->Digita(j, TypeParam::CaixaNome, QStringLiteral("BIA"));
    this->servicos.respostas.push_back(Resposta::Sim);
    FechaJanela(j);
    this->Apaga();
    EXPECT_FALSE(Carregada<typename TypeParam::Janela>());
    EXPECT_EQ(this->Coluna(TypeParam::ColunaNome()).toString(), QStringLiteral("BIA"));
}

TYPED_TEST(ContratoCadastro, ExclusaoLogicaOuFisica)
{
    this->InsereRegistro(QStringLiteral("ANA"));
    auto* j = this->Abre();
    this->servicos.respostas.push_back(Resposta::Sim);
    j->Botao_Click(1);
    EXPECT_EQ(this->Textos().contains(Mensagens::SeraExcluido), true);
    EXPECT_EQ(this->Coluna(QStringLiteral("Excluidos")).toInt(), -1);
    EXPECT_EQ(j->EstadoAtual(), JanelaCadastro::Estado::Excluido);
    EXPECT_FALSE(j->Botao[1]->isEnabled());

    // With the right Permanente the row goes.
    this->banco.Altera(QStringLiteral("UPDATE %1 SET Excluidos = 0").arg(TypeParam::Tabela()));
    Variaveis::Permanente = 1;
    Janelas::DescarregaTodas();
    this->Apaga();
    j = this->Abre();
    this->servicos.respostas.push_back(Resposta::Sim);
    j->Botao_Click(1);
    EXPECT_EQ(this->Conta(TypeParam::Tabela()), 0);
}

TYPED_TEST(ContratoCadastro, AlteracaoDeOutroComputadorNaoSePerde)
{
    this->InsereRegistro(QStringLiteral("ANA"), QStringLiteral("1133334444"));
    auto* j = this->Abre();
    ASSERT_EQ(this->Caixa(j, TypeParam::CaixaNome), QStringLiteral("ANA"));

    // Another workstation changes the phone; this one edits the name: both stay.
    this->banco.Altera(QStringLiteral("UPDATE %1 SET %2 = '1155556666'").arg(TypeParam::Tabela(), TypeParam::ColunaOutra()));
    this->Digita(j, TypeParam::CaixaNome, QStringLiteral("ANA MARIA"));
    j->Botao_Click(1);
    EXPECT_TRUE(Carregada<Gravado>());
    EXPECT_EQ(this->Coluna(TypeParam::ColunaNome()).toString(), QStringLiteral("ANA MARIA"));
    EXPECT_EQ(this->Coluna(TypeParam::ColunaOutra()).toString(), QStringLiteral("1155556666"));

    // The same box changed elsewhere: told, nothing written, the stored row shown.
    this->banco.Altera(QStringLiteral("UPDATE %1 SET %2 = 'BEATRIZ'").arg(TypeParam::Tabela(), TypeParam::ColunaNome()));
    this->Digita(j, TypeParam::CaixaNome, QStringLiteral("CARLA"));
    this->Digita(j, TypeParam::CaixaOutra, QStringLiteral("1177778888"));
    j->Botao_Click(1);
    EXPECT_EQ(this->Textos().last(), Mensagens::AlteradoEmOutroComputador);
    EXPECT_EQ(this->Coluna(TypeParam::ColunaNome()).toString(), QStringLiteral("BEATRIZ"));
    EXPECT_EQ(this->Coluna(TypeParam::ColunaOutra()).toString(), QStringLiteral("1155556666"));
    EXPECT_EQ(this->Caixa(j, TypeParam::CaixaNome), QStringLiteral("BEATRIZ"));
    EXPECT_EQ(j->EstadoAtual(), JanelaCadastro::Estado::Mostrando);
}

TYPED_TEST(ContratoCadastro, ColarObedeceAoLimite)
{
    this->InsereRegistro(QStringLiteral("ANA"));
    auto* j = this->Abre();
    auto* caixa = qobject_cast<QLineEdit*>(j->Text1[TypeParam::CaixaNome]);
    ASSERT_TRUE(caixa);
    QGuiApplication::clipboard()->setText(QString(10000, QLatin1Char('A')));
    caixa->selectAll();
    QKeyEvent cola(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QApplication::sendEvent(caixa, &cola);
    EXPECT_EQ(caixa->text().size(), TypeParam::LimiteNome);
    j->Botao_Click(1);
    EXPECT_EQ(this->Coluna(TypeParam::ColunaNome()).toString(), QString(TypeParam::LimiteNome, QLatin1Char('A')));
}

} // namespace
