// The employee register: browsing by name, the rights editor's 31 boxes and
// the pair rule, the password (never shown, kept when empty, hashed when
// typed), the right FuncionarioAl, physical deletion and the last user who
// may change employees, and the change-of-user window.

#include "BancoPessoas.h"

#include "janelas/Mensagens.h"
#include "nucleo/Senha.h"
#include "registers/Funcionario.h"
#include "shell/Avisos.h"
#include "shell/Identificacao.h"
#include "shell/SenhaPde.h"
#include "shell/Usuarios.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include "registers/EspacoNomes.h"

namespace registers {

namespace {

struct FuncionarioTeste : BancoPessoas {
    using Caixas = Funcionario::Caixas;
    using Botoes = Funcionario::Botoes;

    void SetUp() override
    {
        BancoPessoas::SetUp();
        sessao.Concede(Direito::FuncionarioLe);
        sessao.Concede(Direito::FuncionarioAl);
    }
    Funcionario* Abre()
    {
        Funcionario* f = Janela<Funcionario>(sessao);
        Janelas::Mostra(f);
        return f;
    }
    static QString T(const Funcionario* f, int i) { return JanelaCadastro::Texto(f->Text1[i]); }
    static QCheckBox* Caixa(Funcionario* f, const CaixaDireito& c)
    {
        return (c.matriz == 1 ? f->Check1 : c.matriz == 2 ? f->Check2 : f->Check3)[c.indice];
    }
    // Shows the employee of this code by browsing from the first by name.
    static void VaiPara(Funcionario* f, const QString& codigo)
    {
        for (QString antes; antes != f->Label2->text();) {
            antes = f->Label2->text();
            f->Volta();
        }
        for (int i = 0; i < 50 && f->Label2->text() != codigo; ++i)
            f->Avanca();
        ASSERT_EQ(f->Label2->text(), codigo);
    }
    // Every right column of the row 0 but the given ones.
    QHash<QString, QVariant> SoDireitos(const QStringList& marcados)
    {
        QHash<QString, QVariant> v;
        for (const CaixaDireito& c : FuncionarioDados::CaixasDireitos())
            v.insert(QString::fromLatin1(c.coluna), marcados.contains(QLatin1String(c.coluna)) ? -1 : 0);
        return v;
    }
};

TEST_F(FuncionarioTeste, AbrePeloPrimeiroNomeENavegaPelosNomes)
{
    InsereUsuario(2, QStringLiteral("carlos"));
    InsereUsuario(3, QStringLiteral("Álvaro"));
    InsereUsuario(10, QStringLiteral("bruno"));
    Funcionario* f = Abre();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de funcionário    4   registros"));
    // ADMIN, Álvaro, bruno, carlos: letter case and accents do not move a name.
    QStringList vistos{f->Label2->text() + T(f, Caixas::Nome)};
    for (int i = 0; i < 4; ++i) {
        f->Avanca();
        vistos << f->Label2->text() + T(f, Caixas::Nome);
    }
    EXPECT_EQ(vistos, QStringList({"1ADMIN", "3Álvaro", "10bruno", "2carlos", "2carlos"}));
    f->Volta();
    EXPECT_EQ(T(f, Caixas::Nome), QStringLiteral("bruno"));
    for (int i = 0; i < 4; ++i)
        f->Volta();
    EXPECT_EQ(T(f, Caixas::Nome), QStringLiteral("ADMIN"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de funcionário    4   registros"));
    EXPECT_EQ(f->Botao[Botoes::IncluiCancela]->text(), QStringLiteral("&Incluir"));
    EXPECT_EQ(f->Botao[Botoes::ExcluiSalva]->text(), QStringLiteral("&Excluir"));
    EXPECT_TRUE(servicos.mensagens.empty());
}

TEST_F(FuncionarioTeste, CadaCaixaDeDireitoComSuaColuna)
{
    const auto& caixas = FuncionarioDados::CaixasDireitos();
    // The controls by name, in their frames, with their captions.
    Funcionario* f = Abre();
    int nomes = 0;
    for (const CaixaDireito& c : caixas) {
        QCheckBox* k = Caixa(f, c);
        ASSERT_NE(k, nullptr);
        const char* matriz = c.matriz == 1 ? "Check1" : c.matriz == 2 ? "Check2" : "Check3";
        EXPECT_EQ(k->objectName(), QStringLiteral("%1(%2)").arg(QLatin1String(matriz)).arg(c.indice));
        EXPECT_EQ(k->parentWidget(), f->Base[c.moldura]) << c.coluna;
        nomes += f->findChildren<QCheckBox*>(k->objectName()).size();
    }
    EXPECT_EQ(nomes, 31);
    EXPECT_EQ(f->Base[Funcionario::Quadros::AlterarOs]->title(), QStringLiteral("Alterar \"O.S\" depis do orçamento ou entrega."));
    EXPECT_EQ(f->Check1[Funcionario::Leituras::Permanente]->text(), QStringLiteral("Sim"));
    EXPECT_EQ(f->Check2[Funcionario::Alteracoes::AlteraKasslo]->toolTip(),
              QStringLiteral("Permite que o Ponto de vendas seja aberto para leitura ,exclusão e alteração"));
    Janelas::DescarregaTodas();
    Apaga();

    // Showing: each column ticks its own box and no other.
    for (const CaixaDireito& c : caixas)
        InsereUsuario(100 + (&c - caixas.data()), QStringLiteral("Z%1").arg(QLatin1String(c.coluna)),
                      SoDireitos({QString::fromLatin1(c.coluna)}));
    f = Abre();
    for (const CaixaDireito& c : caixas) {
        VaiPara(f, QString::number(100 + (&c - caixas.data())));
        for (const CaixaDireito& outra : caixas)
            EXPECT_EQ(Caixa(f, outra)->isChecked(), &outra == &c) << c.coluna << " / " << outra.coluna;
    }
}

TEST_F(FuncionarioTeste, GravaCadaCaixaNaSuaColunaComARegraDosPares)
{
    const auto& caixas = FuncionarioDados::CaixasDireitos();
    InsereUsuario(2, QStringLiteral("BIA"), SoDireitos({}));
    Funcionario* f = Abre();
    for (const CaixaDireito& c : caixas) {
        VaiPara(f, QStringLiteral("2"));
        for (const CaixaDireito& outra : caixas)
            ASSERT_FALSE(Caixa(f, outra)->isChecked());
        Caixa(f, c)->click(); // ticks it and marks the employee changed
        ASSERT_EQ(f->Botao[Botoes::ExcluiSalva]->text(), QStringLiteral("&Salvar")) << c.coluna;
        f->Salvar();
        // A change right also stores its read right; nothing else is tied.
        QString leitura;
        for (const ParDireitos& p : FuncionarioDados::Pares())
            if (QLatin1String(p.alteracao) == QLatin1String(c.coluna))
                leitura = QString::fromLatin1(p.leitura);
        for (const CaixaDireito& outra : caixas) {
            const QString coluna = QString::fromLatin1(outra.coluna);
            const bool esperado = &outra == &c || coluna == leitura;
            EXPECT_EQ(Usuario(2, coluna).toInt(), esperado ? -1 : 0) << c.coluna << " / " << outra.coluna;
            // The save shows the stored row again.
            EXPECT_EQ(Caixa(f, outra)->isChecked(), esperado) << c.coluna << " / " << outra.coluna;
        }
        banco.Altera(QStringLiteral("UPDATE Usuario SET %1 = 0 WHERE CodUsuario = 2").arg(c.coluna));
        if (!leitura.isEmpty())
            banco.Altera(QStringLiteral("UPDATE Usuario SET %1 = 0 WHERE CodUsuario = 2").arg(leitura));
        f->Volta(); // shows it again from the database
    }
}

TEST_F(FuncionarioTeste, RegraDosParesEmTabela)
{
    struct Caso {
        bool leitura, alteracao;
        int guardaLe, guardaAl;
    };
    const Caso casos[] = {
        {false, false, 0, 0},
        {true, false, -1, 0},
        {false, true, -1, -1},
        {true, true, -1, -1},
    };
    for (const ParDireitos& p : FuncionarioDados::Pares()) {
        for (const Caso& c : casos) {
            QHash<QString, QVariant> v{{QString::fromLatin1(p.leitura), c.leitura ? -1 : 0},
                                       {QString::fromLatin1(p.alteracao), c.alteracao ? -1 : 0},
                                       {QStringLiteral("AltOrca"), 0},
                                       {QStringLiteral("AltOs"), -1}};
            FuncionarioDados::AplicaRegraDosPares(v);
            EXPECT_EQ(v.value(QString::fromLatin1(p.leitura)).toInt(), c.guardaLe) << p.leitura;
            EXPECT_EQ(v.value(QString::fromLatin1(p.alteracao)).toInt(), c.guardaAl) << p.alteracao;
            EXPECT_EQ(v.value(QStringLiteral("AltOrca")).toInt(), 0); // not a pair
        }
    }
    // Unticking the read box while the change box stays ticked: the read
    // right stays and its box reappears ticked.
    InsereUsuario(2, QStringLiteral("BIA"), SoDireitos({"ClienteLe", "ClienteAl"}));
    Funcionario* f = Abre();
    VaiPara(f, QStringLiteral("2"));
    ASSERT_TRUE(f->Check1[Funcionario::Leituras::LeCliente]->isChecked());
    f->Check1[Funcionario::Leituras::LeCliente]->click();
    f->Salvar();
    EXPECT_EQ(Usuario(2, QStringLiteral("ClienteLe")).toInt(), -1);
    EXPECT_TRUE(f->Check1[Funcionario::Leituras::LeCliente]->isChecked());
}

TEST_F(FuncionarioTeste, DireitoNuloApareceMarcadoETabMarcaAlteracao)
{
    // Only a false value unticks a box (the columns of a new database are
    // never Null; an older one may hold Null, which the logins allow).
    EXPECT_TRUE(FuncionarioDados::CaixaMarcada(QVariant()));
    EXPECT_TRUE(FuncionarioDados::CaixaMarcada(-1));
    EXPECT_FALSE(FuncionarioDados::CaixaMarcada(0));
    InsereUsuario(2, QStringLiteral("BIA"), SoDireitos({"PedidoAl"}));
    Funcionario* f = Abre();
    VaiPara(f, QStringLiteral("2"));
    EXPECT_TRUE(f->Check2[Funcionario::Alteracoes::AlteraPedido]->isChecked());
    EXPECT_FALSE(f->Check1[Funcionario::Leituras::LePedido]->isChecked());
    EXPECT_EQ(fechaLogin, 0);
    // Moving onto a rights box with Tab marks the employee changed without
    // ticking it; the browse and webcam buttons wait for a save or cancel.
    Foco(f->Check1[Funcionario::Leituras::LeOsEntrada], QEvent::FocusIn, Qt::TabFocusReason);
    EXPECT_TRUE(f->Alterado());
    EXPECT_FALSE(f->Check1[Funcionario::Leituras::LeOsEntrada]->isChecked());
    EXPECT_EQ(f->Botao[Botoes::ExcluiSalva]->text(), QStringLiteral("&Salvar"));
    for (int i = 3; i <= 7; ++i)
        EXPECT_FALSE(f->Botao[i]->isEnabled()) << i;
    EXPECT_EQ(fechaLogin, 1);
    f->Cancelar();
    EXPECT_FALSE(f->Alterado());
    for (int i = 3; i <= 7; ++i)
        EXPECT_TRUE(f->Botao[i]->isEnabled()) << i;
    // The focus coming back with the window does not mark anything.
    Foco(f->Check1[Funcionario::Leituras::LeOsEntrada], QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    EXPECT_FALSE(f->Alterado());
}

TEST_F(FuncionarioTeste, SenhaNuncaMostradaVaziaMantemDigitadaViraHash)
{
    Funcionario* f = Abre();
    ASSERT_EQ(T(f, Caixas::Nome), QStringLiteral("ADMIN"));
    EXPECT_EQ(T(f, Caixas::Senha), QString());
    EXPECT_EQ(T(f, Caixas::Confirma), QString());
    EXPECT_EQ(qobject_cast<QLineEdit*>(f->Text1[Caixas::Senha])->echoMode(), QLineEdit::Password);
    const QVariant antiga = Usuario(1, QStringLiteral("Senha"));

    // An edit without touching the password keeps the stored one.
    Redigita(f->Text1[Caixas::Funcao], QStringLiteral("Gerente"));
    f->Salvar();
    EXPECT_EQ(Usuario(1, QStringLiteral("Funcao")).toString(), QStringLiteral("Gerente"));
    EXPECT_EQ(Usuario(1, QStringLiteral("Senha")), antiga);
    EXPECT_EQ(T(f, Caixas::Senha), QString());

    // A typed and confirmed password is stored as a hash of itself.
    Redigita(f->Text1[Caixas::Senha], QStringLiteral(" nova123 "));
    Redigita(f->Text1[Caixas::Confirma], QStringLiteral(" nova123 "));
    f->Salvar();
    const QString guardada = Usuario(1, QStringLiteral("Senha")).toString();
    EXPECT_TRUE(guardada.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_FALSE(guardada.contains(QStringLiteral("nova123")));
    EXPECT_EQ(T(f, Caixas::Senha), QString()); // shown again: empty
    EXPECT_EQ(T(f, Caixas::Confirma), QString());

    // The login takes the new password and no longer the old one.
    Usuarios usuarios(banco);
    EXPECT_EQ(usuarios.Entra(QStringLiteral("1"), QStringLiteral("segredo"), sessao), ResultadoLogin::SenhaErrada);
    EXPECT_EQ(usuarios.Entra(QStringLiteral("1"), QStringLiteral("nova123"), sessao), ResultadoLogin::Entrou);
    EXPECT_TRUE(servicos.mensagens.empty());
}

TEST_F(FuncionarioTeste, ConfirmacaoDaSenha)
{
    Funcionario* f = Abre();
    const QVariant antiga = Usuario(1, QStringLiteral("Senha"));
    // Leaving the confirmation box with another text (case counts).
    Redigita(f->Text1[Caixas::Senha], QStringLiteral("Abc"));
    Redigita(f->Text1[Caixas::Confirma], QStringLiteral("abc"));
    Foco(f->Text1[Caixas::Confirma], QEvent::FocusOut);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Senha não Confere")});
    EXPECT_EQ(servicos.mensagens.back().icone, Icone::Nenhum);
    EXPECT_EQ(T(f, Caixas::Senha), QString());
    EXPECT_EQ(T(f, Caixas::Confirma), QString());
    // Leaving another box never checks.
    Redigita(f->Text1[Caixas::Senha], QStringLiteral("xyz"));
    Foco(f->Text1[Caixas::Senha], QEvent::FocusOut);
    EXPECT_EQ(servicos.mensagens.size(), 1u);
    // The save checks too: a password typed without its confirmation is
    // not stored.
    f->Salvar();
    EXPECT_EQ(Textos().size(), 2);
    EXPECT_EQ(Textos().back(), QStringLiteral("Senha não Confere"));
    EXPECT_EQ(Usuario(1, QStringLiteral("Senha")), antiga);
    EXPECT_TRUE(f->Alterado());
    EXPECT_FALSE(Carregada<Gravado>());
}

TEST_F(FuncionarioTeste, NovoFuncionarioComProximoCodigoESemSenhaNaoEntra)
{
    InsereUsuario(7, QStringLiteral("ZECA"));
    Funcionario* f = Abre();
    f->Incluir();
    EXPECT_EQ(f->Botao[Botoes::IncluiCancela]->text(), QStringLiteral("&Cancelar"));
    EXPECT_EQ(f->Botao[Botoes::ExcluiSalva]->text(), QStringLiteral("&Salvar"));
    EXPECT_EQ(f->Label2->text(), QString());
    // Saved right away: every text empty, every right false, no password.
    f->Salvar();
    ASSERT_EQ(Conta(QStringLiteral("Usuario")), 3);
    EXPECT_EQ(f->Label2->text(), QStringLiteral("8"));
    for (const char* coluna : {"NomeUsuario", "Sobrenome", "Endereco", "Telefone", "Celular", "Funcao", "Observacao",
                               "ImgFuncionario"}) {
        const QVariant v = Usuario(8, QString::fromLatin1(coluna));
        EXPECT_FALSE(v.isNull()) << coluna;
        EXPECT_EQ(v.toString(), QString()) << coluna;
    }
    for (const CaixaDireito& c : FuncionarioDados::CaixasDireitos())
        EXPECT_EQ(Usuario(8, QString::fromLatin1(c.coluna)).toInt(), 0) << c.coluna;
    EXPECT_TRUE(Usuario(8, QStringLiteral("Senha")).isNull());
    Usuarios usuarios(banco);
    EXPECT_EQ(usuarios.Entra(QStringLiteral("8"), QString(), sessao), ResultadoLogin::SenhaErrada);

    // A new employee with a password, typed as it came (no capitals).
    f->Incluir();
    Redigita(f->Text1[Caixas::Nome], QStringLiteral("joão"));
    Redigita(f->Text1[Caixas::Endereco], QStringLiteral("Rua A\n12"));
    Redigita(f->Text1[Caixas::Senha], QStringLiteral("s3nha"));
    Redigita(f->Text1[Caixas::Confirma], QStringLiteral("s3nha"));
    f->Check2[Funcionario::Alteracoes::AlteraOsEntrada]->click();
    f->Salvar();
    EXPECT_EQ(Usuario(9, QStringLiteral("NomeUsuario")).toString(), QStringLiteral("joão"));
    EXPECT_EQ(Usuario(9, QStringLiteral("Endereco")).toString(), QStringLiteral("Rua A\r\n12"));
    EXPECT_EQ(Usuario(9, QStringLiteral("OsEntLe")).toInt(), -1);
    EXPECT_EQ(usuarios.Entra(QStringLiteral("9"), QStringLiteral("s3nha"), sessao), ResultadoLogin::Entrou);
    EXPECT_TRUE(sessao.Permite(Direito::OsEntAl));
    EXPECT_FALSE(sessao.Permite(Direito::ClienteLe));
}

TEST_F(FuncionarioTeste, SemFuncionarioAlNadaEGravadoNemExcluido)
{
    InsereUsuario(2, QStringLiteral("BIA"));
    sessao.Concede(Direito::FuncionarioAl, false);
    Funcionario* f = Abre();
    VaiPara(f, QStringLiteral("2"));
    Redigita(f->Text1[Caixas::Funcao], QStringLiteral("Caixa"));
    Redigita(f->Text1[Caixas::Senha], QStringLiteral("x"));
    f->Check3[Funcionario::Sistemas::Backup]->click();
    f->Salvar();
    EXPECT_TRUE(Carregada<Negado>());
    EXPECT_EQ(Usuario(2, QStringLiteral("Funcao")).toString(), QString());
    EXPECT_EQ(Usuario(2, QStringLiteral("Backup")).toInt(), 0);
    EXPECT_TRUE(Usuario(2, QStringLiteral("Senha")).isNull());
    Descarrega<Negado>();
    // Delete: refused before the question.
    VaiPara(f, QStringLiteral("2"));
    f->Excluir();
    EXPECT_TRUE(Carregada<Negado>());
    EXPECT_EQ(Conta(QStringLiteral("Usuario")), 2);
    EXPECT_TRUE(servicos.mensagens.empty());
    // Saving through the closing question: refused, the window stays open.
    Redigita(f->Text1[Caixas::Funcao], QStringLiteral("Caixa"));
    EXPECT_FALSE(f->close());
    EXPECT_EQ(Usuario(2, QStringLiteral("Funcao")).toString(), QString());
    EXPECT_EQ(abreLogin, 0);
}

TEST_F(FuncionarioTeste, ReidentificacaoAntesDeGravar)
{
    sessao.identificaAoGravar = true;
    sessao.identificacao.identificado = false;
    Funcionario* f = Abre();
    const QString antes = Usuario(1, QStringLiteral("Funcao")).toString();
    Redigita(f->Text1[Caixas::Funcao], QStringLiteral("Dono"));
    f->Salvar();
    EXPECT_TRUE(Carregada<SenhaPde>());
    EXPECT_EQ(sessao.identificacao.contexto, QStringLiteral("Funcionario"));
    EXPECT_EQ(Usuario(1, QStringLiteral("Funcao")).toString(), antes);
    // Identified: the resumption presses the save again.
    sessao.identificacao.identificado = true;
    Retomada(QStringLiteral("Funcionario"))();
    EXPECT_EQ(Usuario(1, QStringLiteral("Funcao")).toString(), QStringLiteral("Dono"));
}

TEST_F(FuncionarioTeste, ExclusaoFisicaMostraOAnteriorPeloNome)
{
    InsereUsuario(2, QStringLiteral("CARLA"));
    InsereUsuario(3, QStringLiteral("BETO"));
    InsereUsuario(4, QStringLiteral("DORA"));
    Funcionario* f = Abre();
    VaiPara(f, QStringLiteral("2")); // ADMIN, BETO, CARLA, DORA
    servicos.respostas = {Resposta::Nao};
    f->Excluir();
    EXPECT_EQ(Conta(QStringLiteral("Usuario")), 4);
    EXPECT_EQ(servicos.mensagens.back().texto, QStringLiteral("Registro será excluído,deseja excluir ?"));
    EXPECT_EQ(servicos.mensagens.back().icone, Icone::Informacao);
    f->Excluir();
    EXPECT_EQ(Conta(QStringLiteral("Usuario")), 3);
    EXPECT_FALSE(banco.Existe(QStringLiteral("SELECT 1 FROM Usuario WHERE CodUsuario = 2")));
    EXPECT_EQ(T(f, Caixas::Nome), QStringLiteral("BETO"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de funcionário    3   registros"));
    EXPECT_TRUE(Carregada<Excluido>());
    // The first by name deleted: the next one is shown. Browsing goes on.
    banco.Altera(QStringLiteral("UPDATE Usuario SET NomeUsuario = 'ZÉ' WHERE CodUsuario = 1"));
    f->Volta();
    EXPECT_EQ(T(f, Caixas::Nome), QStringLiteral("BETO"));
    f->Excluir();
    EXPECT_EQ(T(f, Caixas::Nome), QStringLiteral("DORA"));
    f->Avanca();
    EXPECT_EQ(T(f, Caixas::Nome), QStringLiteral("ZÉ"));
    EXPECT_TRUE(f->Botao[Botoes::Volta]->isEnabled());
}

TEST_F(FuncionarioTeste, UltimoQuePodeAlterarFuncionariosFica)
{
    InsereUsuario(2, QStringLiteral("BIA"), SoDireitos({"FuncionarioLe"}));
    Funcionario* f = Abre();
    ASSERT_EQ(T(f, Caixas::Nome), QStringLiteral("ADMIN"));
    const QString funcao = Usuario(1, QStringLiteral("Funcao")).toString();
    // Deleting the only user with FuncionarioAl: refused, no question.
    f->Excluir();
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_TRUE(Textos().front().contains(QStringLiteral("não pode ser excluído")));
    EXPECT_EQ(Conta(QStringLiteral("Usuario")), 2);
    // Taking the right away from that user: refused, nothing written.
    f->Check2[Funcionario::Alteracoes::AlteraFuncionario]->click();
    Redigita(f->Text1[Caixas::Funcao], QStringLiteral("Dono"));
    f->Salvar();
    EXPECT_EQ(servicos.mensagens.size(), 2u);
    EXPECT_EQ(Usuario(1, QStringLiteral("FuncionarioAl")).toInt(), -1);
    EXPECT_EQ(Usuario(1, QStringLiteral("Funcao")).toString(), funcao);
    f->Cancelar();
    // Once another user holds it, both go.
    banco.Altera(QStringLiteral("UPDATE Usuario SET FuncionarioAl = -1 WHERE CodUsuario = 2"));
    f->Check2[Funcionario::Alteracoes::AlteraFuncionario]->click();
    f->Salvar();
    EXPECT_EQ(Usuario(1, QStringLiteral("FuncionarioAl")).toInt(), 0);
    EXPECT_EQ(Usuario(1, QStringLiteral("FuncionarioLe")).toInt(), -1);
    f->Excluir();
    EXPECT_EQ(Conta(QStringLiteral("Usuario")), 1);
}

TEST_F(FuncionarioTeste, AlteracaoFechaLoginEFecharReabre)
{
    Funcionario* f = Abre();
    EXPECT_EQ(fechaLogin, 0);
    for (int i = 3; i <= 7; ++i)
        EXPECT_TRUE(f->Botao[i]->isEnabled()) << i;
    Redigita(f->Text1[Caixas::Observacao], QStringLiteral("obs\nlinha"));
    EXPECT_EQ(T(f, Caixas::Observacao), QStringLiteral("obs\r\nlinha")); // Enter breaks the line here
    EXPECT_GE(fechaLogin, 1);
    for (int i = 3; i <= 7; ++i)
        EXPECT_FALSE(f->Botao[i]->isEnabled()) << i;
    // Closing an edited employee asks; No writes nothing; the change-of-user
    // window comes back.
    servicos.respostas = {Resposta::Nao};
    EXPECT_TRUE(f->close());
    EXPECT_EQ(Textos(), QStringList{janelas::Mensagens::AlterouDesejaSalvar});
    EXPECT_EQ(Usuario(1, QStringLiteral("Observacao")).toString(), QString());
    EXPECT_EQ(abreLogin, 1);
}

TEST_F(FuncionarioTeste, TabelaVazia)
{
    banco.Altera(QStringLiteral("DELETE FROM Usuario"));
    Funcionario* f = Abre();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de funcionário    0   registros"));
    for (int i = 3; i <= 7; ++i)
        EXPECT_FALSE(f->Botao[i]->isEnabled()) << i;
    for (int i = 0; i <= 8; ++i)
        EXPECT_FALSE(f->Text1[i]->isEnabled()) << i;
    EXPECT_FALSE(f->Check1[Funcionario::Leituras::LeCliente]->isEnabled());
    EXPECT_TRUE(f->Check1[Funcionario::Leituras::AlteraOrcamento]->isEnabled());
    EXPECT_TRUE(f->Check3[Funcionario::Sistemas::Registros]->isEnabled());
    EXPECT_FALSE(f->Check3[Funcionario::Sistemas::TesteBackup]->isEnabled());
    // The first employee gets the code 1.
    f->Incluir();
    EXPECT_TRUE(f->Text1[Caixas::Senha]->isEnabled());
    EXPECT_TRUE(f->Check1[Funcionario::Leituras::LeCliente]->isEnabled());
    Redigita(f->Text1[Caixas::Nome], QStringLiteral("PRIMEIRO"));
    f->Salvar();
    EXPECT_EQ(Usuario(1, QStringLiteral("NomeUsuario")).toString(), QStringLiteral("PRIMEIRO"));
    EXPECT_EQ(f->Label2->text(), QStringLiteral("1"));
}

} // namespace

namespace {

// Another workstation grants a right while this one edits the name: the
// right stays; the same right changed both here and there is told.
TEST_F(FuncionarioTeste, DireitoAlteradoEmOutroComputadorSobrevive)
{
    InsereUsuario(2, QStringLiteral("BIA"), SoDireitos({}));
    Funcionario* f = Abre();
    VaiPara(f, QStringLiteral("2"));
    const CaixaDireito& primeiro = FuncionarioDados::CaixasDireitos().front();
    const QString coluna = QString::fromLatin1(primeiro.coluna);
    banco.Altera(QStringLiteral("UPDATE Usuario SET %1 = -1 WHERE CodUsuario = 2").arg(coluna));
    Redigita(f->Text1[Caixas::Nome], QStringLiteral("BIANCA"));
    f->Salvar();
    EXPECT_EQ(Usuario(2, QStringLiteral("NomeUsuario")).toString(), QStringLiteral("BIANCA"));
    EXPECT_EQ(Usuario(2, coluna).toInt(), -1);

    // Here the box is ticked off while the other workstation ticks it off and on again.
    VaiPara(f, QStringLiteral("2"));
    ASSERT_TRUE(Caixa(f, primeiro)->isChecked());
    banco.Altera(QStringLiteral("UPDATE Usuario SET %1 = 0, NomeUsuario = 'BEATRIZ' WHERE CodUsuario = 2").arg(coluna));
    Caixa(f, primeiro)->click();
    f->Salvar();
    EXPECT_EQ(Textos().last(), QStringLiteral("Este registro foi alterado em outro computador. Ele será mostrado de novo; "
                                              "refaça a alteração."));
    EXPECT_EQ(Usuario(2, QStringLiteral("NomeUsuario")).toString(), QStringLiteral("BEATRIZ"));
    EXPECT_EQ(T(f, Caixas::Nome), QStringLiteral("BEATRIZ"));
}

// A small screen: the window is taller than the main window's work area, so
// its content scrolls inside a frame that fits the area; "Volta" and
// "Avança" stay reachable.
TEST_F(FuncionarioTeste, JanelaCabeNaAreaDeTrabalho)
{
    QMdiArea area;
    area.resize(1000, 300);
    area.show();
    Janelas::DefineAreaMdi(&area);
    Funcionario* f = Abre();
    QCoreApplication::processEvents();
    auto* moldura = qobject_cast<QMdiSubWindow*>(f->parentWidget());
    ASSERT_TRUE(moldura);
    const QRect livre(QPoint(0, 0), area.viewport()->size());
    EXPECT_TRUE(livre.contains(moldura->geometry())) << moldura->geometry().height();
    auto* rolagem = f->findChild<QScrollArea*>(QStringLiteral("Rolagem"));
    ASSERT_TRUE(rolagem);
    for (int i : {3, 4}) {
        EXPECT_TRUE(rolagem->widget()->isAncestorOf(f->Botao[i]));
        rolagem->ensureWidgetVisible(f->Botao[i]);
        const QRect onde(f->Botao[i]->mapTo(rolagem->viewport(), QPoint(0, 0)), f->Botao[i]->size());
        EXPECT_TRUE(rolagem->viewport()->rect().contains(onde)) << i;
    }
    Janelas::DescarregaTodas();
    Apaga();
    Janelas::DefineAreaMdi(nullptr);
}

} // namespace

} // namespace registers
