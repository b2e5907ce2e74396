// The address book: its states, saving, changing and deleting contacts, the
// CPF/CNPJ check, capitals with TipoLetra and the closing question.

#include "BancoPessoas.h"

#include "registers/Agenda.h"
#include "registers/PesquisaLista.h"
#include "shell/Avisos.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include "registers/EspacoNomes.h"

namespace registers {

namespace {

struct AgendaTeste : BancoPessoas {
    Agenda* Abre()
    {
        Agenda* a = Janela<Agenda>();
        Janelas::Mostra(a);
        return a;
    }
    static QString T(const Agenda* a, int i) { return Agenda::Texto(a->Text1[i]); }
    static void Digita(Agenda* a, int i, const QString& texto)
    {
        if (auto* l = qobject_cast<QLineEdit*>(a->Text1[i]))
            l->selectAll();
        Tecla(a->Text1[i], texto);
    }
    qint64 InsereContato(const QString& nome, QHash<QString, QVariant> extras = {})
    {
        extras.insert(QStringLiteral("Nome"), nome);
        return Insere(QStringLiteral("Contato"), extras);
    }
    QVariant Contato(qint64 cod, const char* coluna)
    {
        return banco.Valor(QStringLiteral("SELECT %1 FROM Contato WHERE Cod = ?").arg(QLatin1String(coluna)), {cod});
    }
};

TEST_F(AgendaTeste, VaziaIncluiEGrava)
{
    Agenda* a = Abre();
    EXPECT_EQ(a->windowTitle(), QStringLiteral("Agenda    0   contatos"));
    for (int i = 0; i <= 3; ++i)
        EXPECT_FALSE(a->Text1[i]->isEnabled()) << i;
    for (int i = 4; i <= 6; ++i)
        EXPECT_TRUE(a->Text1[i]->isEnabled()) << i;
    EXPECT_FALSE(a->Botao[1]->isEnabled());
    EXPECT_FALSE(a->Botao[2]->isEnabled());
    EXPECT_EQ(a->Botao[2]->text(), QStringLiteral("&Busca"));
    EXPECT_EQ(a->Botao[3]->text(), QStringLiteral("Sai&r"));

    a->Botao_Click(0);
    EXPECT_TRUE(a->Novo());
    EXPECT_TRUE(a->Text1[0]->isEnabled());
    EXPECT_TRUE(a->Botao[1]->isEnabled());
    EXPECT_EQ(a->Botao[1]->text(), QStringLiteral("&Salvar"));
    EXPECT_EQ(a->Botao[1]->toolTip(), QStringLiteral("Salva registro"));
    EXPECT_EQ(a->Botao[0]->text(), QStringLiteral("&Cancelar"));
    Digita(a, 0, QStringLiteral("Oficina Leste"));
    EXPECT_TRUE(a->Alterado());
    EXPECT_EQ(a->Botao[1]->toolTip(), QStringLiteral("salva registro"));
    Digita(a, 1, QStringLiteral("Rua B, 5\nCentro"));
    Digita(a, 2, QStringLiteral("3333-4444\n99999-0000"));
    Digita(a, 4, QStringLiteral("Leste Ltda"));
    Digita(a, 6, QStringLiteral("12.345"));
    a->Botao_Click(1);
    ASSERT_EQ(Conta(QStringLiteral("Contato")), 1);
    const qint64 cod = banco.Valor(QStringLiteral("SELECT Cod FROM Contato")).toLongLong();
    EXPECT_EQ(Contato(cod, "Nome").toString(), QStringLiteral("Oficina Leste"));
    EXPECT_EQ(Contato(cod, "Endereco").toString(), QStringLiteral("Rua B, 5\r\nCentro"));
    EXPECT_EQ(Contato(cod, "Telefone").toString(), QStringLiteral("3333-4444\r\n99999-0000"));
    EXPECT_EQ(Contato(cod, "NomeEmpresa").toString(), QStringLiteral("Leste Ltda"));
    EXPECT_EQ(Contato(cod, "IeRg").toString(), QStringLiteral("12.345"));
    for (const char* vazio : {"Email", "CPFCNPJ"}) {
        EXPECT_FALSE(Contato(cod, vazio).isNull()) << vazio;
        EXPECT_EQ(Contato(cod, vazio).toString(), QString()) << vazio;
    }
    EXPECT_TRUE(Carregada<Gravado>());
    EXPECT_EQ(a->windowTitle(), QStringLiteral("Agenda    1   contatos"));
    EXPECT_EQ(a->Label2->text(), QString::number(cod));
    EXPECT_FALSE(a->Alterado());
    EXPECT_EQ(a->Botao[1]->text(), QStringLiteral("&Excluir"));
    EXPECT_TRUE(a->Botao[2]->isEnabled());
    EXPECT_TRUE(servicos.mensagens.empty());
}

TEST_F(AgendaTeste, AlteraCancelaEExcluiPeloNome)
{
    const qint64 carla = InsereContato(QStringLiteral("carla"), {{QStringLiteral("Email"), QStringLiteral("c@x")}});
    const qint64 ana = InsereContato(QStringLiteral("Ana"));
    const qint64 beto = InsereContato(QStringLiteral("BETO"));
    Agenda* a = Abre();
    // The first by name, whatever the case of its letters.
    EXPECT_EQ(a->Atual(), ana);
    EXPECT_EQ(a->windowTitle(), QStringLiteral("Agenda    3   contatos"));
    // Cancel brings the stored values back.
    Digita(a, 0, QStringLiteral("Outra"));
    EXPECT_EQ(a->Botao[0]->text(), QStringLiteral("&Cancelar"));
    a->Botao_Click(0);
    EXPECT_EQ(T(a, 0), QStringLiteral("Ana"));
    EXPECT_FALSE(a->Alterado());
    // A change is written into the contact shown.
    ASSERT_TRUE(a->MostraContato(carla));
    qobject_cast<QPlainTextEdit*>(a->Text1[3])->moveCursor(QTextCursor::End);
    Digita(a, 3, QStringLiteral("\nc2@x"));
    a->Botao_Click(1);
    EXPECT_EQ(Contato(carla, "Email").toString(), QStringLiteral("c@x\r\nc2@x"));
    EXPECT_EQ(Contato(carla, "Nome").toString(), QStringLiteral("carla"));
    EXPECT_EQ(Conta(QStringLiteral("Contato")), 3);
    // Delete: the question; the contact before by name is shown.
    servicos.respostas = {Resposta::Nao};
    a->Botao_Click(1);
    EXPECT_EQ(Conta(QStringLiteral("Contato")), 3);
    a->Botao_Click(1);
    EXPECT_EQ(Conta(QStringLiteral("Contato")), 2);
    EXPECT_FALSE(Contato(carla, "Nome").isValid());
    EXPECT_EQ(a->Atual(), beto);
    EXPECT_TRUE(Carregada<Excluido>());
    EXPECT_EQ(Textos().back(), QStringLiteral("Registro será excluído,deseja excluir ?"));
    EXPECT_EQ(a->windowTitle(), QStringLiteral("Agenda    2   contatos"));
    // The first deleted: the next one. The only one deleted: the empty state.
    a->MostraContato(ana);
    a->Botao_Click(1);
    EXPECT_EQ(a->Atual(), beto);
    a->Botao_Click(1);
    EXPECT_FALSE(a->Atual());
    EXPECT_EQ(a->windowTitle(), QStringLiteral("Agenda    0   contatos"));
    EXPECT_FALSE(a->Botao[2]->isEnabled());
    EXPECT_FALSE(a->Text1[0]->isEnabled());
}

TEST_F(AgendaTeste, ConferenciaDoCpfCnpj)
{
    struct Caso {
        QString digitado;
        QString fica;     // the box afterwards
        QString mensagem; // empty: none
    };
    const Caso casos[] = {
        {"111.444.777-35", "111-444-777/35", ""},
        {"11144477736", "", "CPF com DV incorreto !!!"},
        // After a CPF the box takes 14 characters, after a CNPJ 18.
        {"11.222.333/0001-81", "", "CPF com DV incorreto !!!"}, // "11.222.333/000" typed
        {"11222333000181", "11-222-333-0001/81", ""},
        {"11222333000180", "", "CNPJ com DV incorreto !!! "},
        {"12345", "", "Tem que ser 11 numeros para CPF e 14 numeros para CNPJ"},
        {"123456789012", "", "Tem que ser 11 numeros para CPF e 14 numeros para CNPJ\""},
        {"1234567890123", "", "Tem que ser 11 numeros para CPF e 14 numeros para CNPJ"},
        {"123456789012345", "123456789012345", ""},
        {"sem numero", "", ""},
    };
    InsereContato(QStringLiteral("Ana"));
    Agenda* a = Abre();
    for (const Caso& c : casos) {
        servicos.mensagens.clear();
        Digita(a, 5, c.digitado);
        Foco(a->Text1[5], QEvent::FocusOut);
        EXPECT_EQ(T(a, 5), c.fica) << c.digitado.toStdString();
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(servicos.mensagens.empty()) << c.digitado.toStdString();
        } else {
            ASSERT_EQ(servicos.mensagens.size(), 1u) << c.digitado.toStdString();
            EXPECT_EQ(servicos.mensagens.front().texto, c.mensagem);
            EXPECT_EQ(servicos.mensagens.front().icone, Icone::Nenhum);
        }
    }
    // Leaving the box again re-checks and keeps the same mask.
    Digita(a, 5, QStringLiteral("11144477735"));
    Foco(a->Text1[5], QEvent::FocusOut);
    Foco(a->Text1[5], QEvent::FocusOut);
    EXPECT_EQ(T(a, 5), QStringLiteral("111-444-777/35"));
    a->Botao_Click(1);
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT CPFCNPJ FROM Contato")).toString(), QStringLiteral("111-444-777/35"));
}

TEST_F(AgendaTeste, LetrasMaiusculasEnterELimite)
{
    Variaveis::TipoLetra = QStringLiteral("True");
    Agenda* a = Abre();
    a->Botao_Click(0);
    Digita(a, 0, QStringLiteral("joão ação"));
    EXPECT_EQ(T(a, 0), QStringLiteral("JOÃO AÇÃO"));
    Digita(a, 1, QStringLiteral("rua\nb"));
    EXPECT_EQ(T(a, 1), QStringLiteral("RUA\r\nB"));
    // The one-line boxes take 49 characters typed; a stored longer text is
    // shown whole.
    Digita(a, 4, QString(60, QLatin1Char('X')));
    EXPECT_EQ(T(a, 4).size(), 49);
    a->Botao_Click(1);
    const QString longo(80, QLatin1Char('Y'));
    banco.Altera(QStringLiteral("UPDATE Contato SET NomeEmpresa = ?"), {longo});
    a->MostraContato(banco.Valor(QStringLiteral("SELECT Cod FROM Contato")).toLongLong());
    EXPECT_EQ(T(a, 4), longo);
    // Enter in the name box does not mark the contact changed.
    Tecla(a->Text1[0], QStringLiteral("\n"));
    EXPECT_FALSE(a->Alterado());
}

TEST_F(AgendaTeste, FecharPerguntaSoDepoisDeDigitar)
{
    const qint64 ana = InsereContato(QStringLiteral("Ana"));
    Agenda* a = Abre();
    EXPECT_TRUE(a->close());
    EXPECT_TRUE(servicos.mensagens.empty());
    Apaga();

    a = Abre();
    Digita(a, 4, QStringLiteral("Firma"));
    servicos.respostas = {Resposta::Nao};
    EXPECT_TRUE(a->close());
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Você alterou o registro,deseja salvar ?")});
    EXPECT_EQ(servicos.mensagens.back().icone, Icone::Exclamacao);
    EXPECT_EQ(Contato(ana, "NomeEmpresa").toString(), QString());
    Apaga();

    a = Abre();
    Digita(a, 4, QStringLiteral("Firma"));
    EXPECT_TRUE(a->close()); // Sim: saved first
    EXPECT_EQ(Contato(ana, "NomeEmpresa").toString(), QStringLiteral("Firma"));
}

TEST_F(AgendaTeste, BuscaAbreOSeletorDeContatos)
{
    InsereContato(QStringLiteral("Ana"));
    Agenda* a = Abre();
    a->Botao_Click(2);
    EXPECT_TRUE(Carregada<PesquisaContato>());
    EXPECT_EQ(SeCarregada<PesquisaContato>()->windowTitle(), QStringLiteral("Busca agenda - 1 encontrados"));
}

} // namespace

namespace {

// Another workstation changes a contact's phone while this one edits the
// name: both stay. The same box changed there: told, nothing written, the
// stored contact shown.
TEST_F(AgendaTeste, AlteracaoDeOutroComputadorNaoSePerde)
{
    const qint64 ana = InsereContato(QStringLiteral("ANA"), {{QStringLiteral("Telefone"), QStringLiteral("1111")}});
    Agenda* a = Abre();
    ASSERT_EQ(T(a, 0), QStringLiteral("ANA"));
    banco.Altera(QStringLiteral("UPDATE Contato SET Telefone = '2222' WHERE Cod = ?"), {ana});
    Digita(a, 0, QStringLiteral("ANA PAULA"));
    a->Botao_Click(1);
    EXPECT_EQ(Contato(ana, "Nome").toString(), QStringLiteral("ANA PAULA"));
    EXPECT_EQ(Contato(ana, "Telefone").toString(), QStringLiteral("2222"));

    banco.Altera(QStringLiteral("UPDATE Contato SET Nome = 'BEATRIZ' WHERE Cod = ?"), {ana});
    Digita(a, 0, QStringLiteral("CARLA"));
    a->Botao_Click(1);
    EXPECT_EQ(Textos().last(), QStringLiteral("Este registro foi alterado em outro computador. Ele será mostrado de novo; "
                                              "refaça a alteração."));
    EXPECT_EQ(Contato(ana, "Nome").toString(), QStringLiteral("BEATRIZ"));
    EXPECT_EQ(T(a, 0), QStringLiteral("BEATRIZ"));
    EXPECT_FALSE(a->Alterado());
}

} // namespace

} // namespace registers
