// The supplier register: its differences from the skeleton, the digits-only
// columns, the deleted state after a soft delete and the exact look-up.

#include "BancoCadastros.h"

#include "janelas/Mensagens.h"
#include "registers/Fornecedor.h"
#include "shell/Avisos.h"
#include "shell/Identificacao.h"
#include "shell/SenhaPde.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include "registers/EspacoNomes.h"

namespace registers {

namespace {

// GoogleTest builds a new fixture for each TEST_F and calls SetUp first, so every test starts with
// both supplier rights granted and takes away what it wants to see refused.
struct FornecedorTeste : BancoCadastros {
    using Caixas = Fornecedor::Caixas;
    using Botoes = Fornecedor::Botoes;

    void SetUp() override
    {
        // The base goes first, so that the rights are granted on a session it has already set up.
        BancoCadastros::SetUp();
        sessao.Concede(Direito::FornecedorAl);
        sessao.Concede(Direito::FornecedorLe);
    }
    Fornecedor* Abre()
    {
        // Rows must be inserted before this call when a test expects them in the window's first
        // record or title. After a close that goes through, the old pointer is finished and the
        // window has to be taken from here again.
        Fornecedor* f = Janela<Fornecedor>(sessao);
        Janelas::Mostra(f);
        return f;
    }
    static QString T(const Fornecedor* f, int i) { return JanelaCadastro::Texto(f->Text1[i]); }
    // Reads from the database and not from the window, so a check with V proves what was stored,
    // while T gives the text as the box shows it.
    QVariant V(qint64 codigo, const char* coluna)
    {
        return Valor(QStringLiteral("Fornecedor"), QStringLiteral("CodFornecedor"), codigo, QString::fromLatin1(coluna));
    }
};

TEST_F(FornecedorTeste, VazioEPrimeiroFornecedor)
{
    Fornecedor* f = Abre();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de fornecedor    0   registros"));
    // With no record the boxes 0 to 15 are locked and box 16, the reseller, stays open. After a
    // deletion box 16 is locked as well.
    for (int i = 0; i <= 15; ++i)
        EXPECT_FALSE(f->Text1[i]->isEnabled()) << i;
    EXPECT_TRUE(f->Text1[Caixas::Revendedor]->isEnabled()); // the reseller box
    EXPECT_FALSE(f->Botao[Botoes::ExcluiSalva]->isEnabled());
    EXPECT_TRUE(f->Botao[Botoes::Sair]->isEnabled());
    EXPECT_EQ(f->Botao[Botoes::Sair]->text(), QStringLiteral("Sa&ir"));
    // Box 16 is reached only after the buttons.
    auto proximo = [](QWidget* w) {
        // Qt's focus chain also holds widgets that Tab skips, such as labels, so the loop steps on
        // until the policy has the TabFocus bit. It ignores whether a widget is enabled, which
        // matters because most boxes are disabled here.
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
        return w;
    };
    EXPECT_EQ(proximo(f->Text1[Caixas::EmailVendas]), f->Text1[Caixas::TelVendas]);
    EXPECT_EQ(proximo(f->Text1[Caixas::Observacao]), f->Botao[Botoes::IncluiCancela]);
    EXPECT_EQ(proximo(f->Botao[Botoes::Sair]), f->Text1[Caixas::Revendedor]);

    // No name is required; the six number columns keep digits only.
    f->Incluir();
    Redigita(f->Text1[Caixas::CnpjCpf], QStringLiteral("11.222.333/0001-81"));
    Redigita(f->Text1[Caixas::Celular], QStringLiteral("(11) 98765-4321"));
    // Text without a single digit is stored as nothing. The check through toString() accepts both
    // NULL and an empty string.
    Redigita(f->Text1[Caixas::TelVendas], QStringLiteral("sem numero"));
    // The line break typed as \n is stored as \r\n.
    Redigita(f->Text1[Caixas::Vendedores], QStringLiteral("JOAO\nPEDRO"));
    Redigita(f->Text1[Caixas::Revendedor], QStringLiteral("REVENDA"));
    f->Salvar();
    EXPECT_TRUE(servicos.mensagens.empty());
    ASSERT_EQ(Conta(QStringLiteral("Fornecedor")), 1);
    EXPECT_EQ(V(1, "NomeEmpresa").toString(), QString());
    EXPECT_EQ(V(1, "CnpjCpf").toString(), QStringLiteral("11222333000181"));
    EXPECT_EQ(V(1, "Celular").toString(), QStringLiteral("11987654321"));
    EXPECT_EQ(V(1, "TelVendas").toString(), QString());
    EXPECT_EQ(V(1, "NomeVendedor").toString(), QStringLiteral("JOAO\r\nPEDRO"));
    EXPECT_EQ(V(1, "NomeRevendedor").toString(), QStringLiteral("REVENDA"));
    EXPECT_EQ(V(1, "Excluidos").toInt(), 0);
    EXPECT_EQ(f->Label2->text(), QStringLiteral("1"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de fornecedor    1   registros"));
    // Saving shows the record again with its mask: the 14 stored digits are grouped 2-3-3-4/2. The
    // typed punctuation is not what comes back.
    EXPECT_EQ(T(f, Caixas::CnpjCpf), QStringLiteral("11-222-333-0001/81"));
    EXPECT_EQ(T(f, Caixas::Celular), QStringLiteral("(11)98765-4321"));
}

TEST_F(FornecedorTeste, MascarasEDigitos)
{
    InsereFornecedor(41, QStringLiteral("ACME"),
                     {{QStringLiteral("CnpjCpf"), QStringLiteral("11144477735")},
                      {QStringLiteral("TelFax"), QStringLiteral("1133334444")},
                      {QStringLiteral("TelSAC"), QStringLiteral("08007771234")},
                      {QStringLiteral("IE"), QStringLiteral("123.456")}});
    Fornecedor* f = Abre();
    // Eleven digits take the CPF grouping 3-3-3/2, so 11144477735 becomes 111-444-777/35.
    EXPECT_EQ(T(f, Caixas::CnpjCpf), QStringLiteral("111-444-777/35"));
    EXPECT_EQ(T(f, Caixas::TelFax), QStringLiteral("(11)3333-4444"));
    // The phone mask goes by position: two digits in brackets, the last four after the dash and
    // the rest between. 08007771234 therefore gives (08)00777-1234.
    EXPECT_EQ(T(f, Caixas::TelSac), QStringLiteral("(08)00777-1234"));
    // Only the name is edited, yet saving must turn the untouched masked boxes back into plain
    // digits. IE is not a digits-only column and keeps its dot.
    Redigita(f->Text1[Caixas::Empresa], QStringLiteral("ACME LTDA"));
    f->Salvar();
    EXPECT_EQ(V(41, "CnpjCpf").toString(), QStringLiteral("11144477735"));
    EXPECT_EQ(V(41, "TelSAC").toString(), QStringLiteral("08007771234")); // the leading zero stays
    EXPECT_EQ(V(41, "IE").toString(), QStringLiteral("123.456"));
    EXPECT_EQ(V(41, "NomeEmpresa").toString(), QStringLiteral("ACME LTDA"));

    // A new supplier after code 41: 42, plain digits.
    f->Incluir();
    Redigita(f->Text1[Caixas::Empresa], QStringLiteral("NOVA"));
    f->Salvar();
    // Looked up by name because the code is the value under test: the highest code, 41, plus one.
    EXPECT_EQ(Valor(QStringLiteral("Fornecedor"), QStringLiteral("NomeEmpresa"), QStringLiteral("NOVA"),
                    QStringLiteral("CodFornecedor"))
                  .toLongLong(),
              42);
}

TEST_F(FornecedorTeste, CaixaCpfCnpjGuardaOTextoDigitado)
{
    InsereFornecedor(1, QStringLiteral("ACME"));
    Fornecedor* f = Abre();
    Redigita(f->Text1[Caixas::CnpjCpf], QStringLiteral("111.444.777-35"));
    // The handler is called directly, so the check does not depend on real focus changes. The text
    // holds 11 digits once the punctuation is ignored, so it passes and stays exactly as typed.
    f->Text1_LostFocus(Caixas::CnpjCpf);
    EXPECT_TRUE(servicos.mensagens.empty());
    EXPECT_EQ(T(f, Caixas::CnpjCpf), QStringLiteral("111.444.777-35"));
    // Only five digits, neither 11 nor 14, so leaving the box gives the message and clears it.
    Redigita(f->Text1[Caixas::CnpjCpf], QStringLiteral("12.345"));
    f->Text1_LostFocus(Caixas::CnpjCpf);
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].texto, QStringLiteral("Tem que ser 11 numeros para CPF e 14 numeros para CNPJ"));
    EXPECT_TRUE(T(f, Caixas::CnpjCpf).isEmpty());
}

TEST_F(FornecedorTeste, ExclusaoLogicaLevaAoEstadoExcluido)
{
    InsereFornecedor(1, QStringLiteral("ACME"), {{QStringLiteral("Produto"), QStringLiteral("TELAS")}});
    InsereFornecedor(2, QStringLiteral("BETA"));
    Fornecedor* f = Abre();
    // Excluir acts on the record shown, so the test stops here if that is not ACME; otherwise the
    // checks on code 1 would mislead.
    ASSERT_EQ(T(f, Caixas::Empresa), QStringLiteral("ACME"));
    f->Excluir();
    // The row stays in the table and only its flag changes; -1 stands for true.
    EXPECT_EQ(V(1, "Excluidos").toInt(), -1);
    EXPECT_TRUE(Carregada<Excluido>());
    for (int i = 0; i <= 16; ++i)
        EXPECT_FALSE(f->Text1[i]->isEnabled()) << i;
    EXPECT_FALSE(f->Botao[Botoes::ExcluiSalva]->isEnabled());
    EXPECT_TRUE(f->Label2->text().isEmpty());
    EXPECT_FALSE(f->RegistroMostrado());

    // Whatever is pressed now, the deleted row keeps its data.
    f->Excluir();
    f->close();
    Apaga();
    EXPECT_EQ(V(1, "NomeEmpresa").toString(), QStringLiteral("ACME"));
    EXPECT_EQ(V(1, "Produto").toString(), QStringLiteral("TELAS"));
    EXPECT_EQ(Conta(QStringLiteral("Fornecedor")), 2);

    // Reopened: the deleted supplier is out of the list.
    f = Abre();
    // The table still has two rows, but the list and the title count leave out the flagged one.
    EXPECT_EQ(T(f, Caixas::Empresa), QStringLiteral("BETA"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de fornecedor    1   registros"));
    // With this right Excluir removes the row itself. BETA goes, and the one row left is the
    // flagged ACME, so the table counts 1 and the title 0.
    sessao.Concede(Direito::Permanente);
    f->Excluir();
    EXPECT_EQ(Conta(QStringLiteral("Fornecedor")), 1);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de fornecedor    0   registros"));
}

TEST_F(FornecedorTeste, VazioComRevendedorDigitadoNaoGravaNadaAoFechar)
{
    Fornecedor* f = Abre();
    Redigita(f->Text1[Caixas::Revendedor], QStringLiteral("X"));
    // Typing turns the button into Salvar even without a record, but it stays disabled.
    EXPECT_EQ(f->Botao[Botoes::ExcluiSalva]->text(), QStringLiteral("&Salvar"));
    EXPECT_FALSE(f->Botao[Botoes::ExcluiSalva]->isEnabled());
    f->close(); // "Yes": there is no supplier to save into
    Apaga();
    // The failed save cancels the close, so the window is still loaded and f is still valid for
    // the second attempt.
    EXPECT_TRUE(Carregada<Fornecedor>());
    EXPECT_EQ(servicos.mensagens.front().texto, janelas::Mensagens::AlterouDesejaSalvar);
    EXPECT_EQ(servicos.mensagens.back().titulo, QStringLiteral("Erro ao gravar,Informe o erro ao suporte."));
    EXPECT_EQ(Conta(QStringLiteral("Fornecedor")), 0);
    // The answer must be queued before close() asks its question. No discards the typed text and
    // lets the window go.
    servicos.respostas.push_back(Resposta::Nao);
    f->close();
    Apaga();
    EXPECT_FALSE(Carregada<Fornecedor>());
}

TEST_F(FornecedorTeste, DireitoReidentificacaoEBusca)
{
    InsereFornecedor(11, QStringLiteral("ONZE"));
    InsereFornecedor(1, QStringLiteral("UM"), {{QStringLiteral("Excluidos"), -1}});
    Fornecedor* f = Abre();
    EXPECT_EQ(T(f, Caixas::Empresa), QStringLiteral("ONZE"));
    // The code must match exactly: 1 may not find 11. The look-up also reaches a deleted supplier,
    // which the list had skipped in favour of ONZE.
    ASSERT_TRUE(f->MostraFornecedor(QStringLiteral("1"), QStringLiteral("UM")));
    EXPECT_EQ(T(f, Caixas::Empresa), QStringLiteral("UM"));
    EXPECT_EQ(f->Label2->text(), QStringLiteral("1"));

    sessao.Concede(Direito::FornecedorAl, false);
    Redigita(f->Text1[Caixas::Empresa], QStringLiteral("UM SA"));
    f->Salvar();
    EXPECT_TRUE(Carregada<Negado>());
    EXPECT_EQ(V(1, "NomeEmpresa").toString(), QStringLiteral("UM"));

    sessao.Concede(Direito::FornecedorAl);
    // Salvar now stops at the SenhaPde window with the row unchanged, and the context records
    // which register is waiting.
    sessao.identificaAoGravar = true;
    Redigita(f->Text1[Caixas::Empresa], QStringLiteral("UM SA"));
    f->Salvar();
    EXPECT_TRUE(Carregada<SenhaPde>());
    EXPECT_EQ(sessao.identificacao.contexto, QStringLiteral("Fornecedor"));
    EXPECT_EQ(V(1, "NomeEmpresa").toString(), QStringLiteral("UM"));
    // Stands in for a completed identification and must be set before the resumed action runs.
    // Retomada returns a callable, and the second pair of brackets carries out the pending save.
    sessao.identificacao.identificado = true;
    Retomada(QStringLiteral("Fornecedor"))();
    EXPECT_EQ(V(1, "NomeEmpresa").toString(), QStringLiteral("UM SA"));
}

TEST_F(FornecedorTeste, ComandoNovoFornecedor)
{
    // SetUp granted this right, so it is withdrawn first. The command must then load Negado
    // without ever opening the supplier window.
    sessao.Concede(Direito::FornecedorAl, false);
    Acoes::Executa(Acoes::NovoFornecedor);
    EXPECT_TRUE(Carregada<Negado>());
    EXPECT_FALSE(Carregada<Fornecedor>());
    sessao.Concede(Direito::FornecedorAl);
    Acoes::Executa(Acoes::NovoFornecedor);
    // An assertion that stops the test, because SeCarregada is dereferenced next. The command
    // opens the window already in inclusion, with the name box ready for typing.
    ASSERT_TRUE(Carregada<Fornecedor>());
    EXPECT_TRUE(SeCarregada<Fornecedor>()->Incluindo());
    EXPECT_TRUE(SeCarregada<Fornecedor>()->Text1[Fornecedor::Caixas::Empresa]->isEnabled());
}

} // namespace

} // namespace registers
