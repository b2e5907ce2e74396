// The address book: its states, saving, changing and deleting contacts, the
// CPF/CNPJ check, capitals with TipoLetra and the closing question.

#include "BancoPessoas.h"

#include "janelas/Mensagens.h"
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

// Opens the address book and reads both sides of it: T gives what a box shows, Contato what the
// table holds. Many tests compare the two after a save.
struct AgendaTeste : BancoPessoas {
    using Caixas = Agenda::Caixas;
    using Botoes = Agenda::Botoes;

    // Contacts should be inserted before this call, since the tests expect the first one by name
    // to be shown on opening.
    Agenda* Abre()
    {
        Agenda* a = Janela<Agenda>(sessao);
        Janelas::Mostra(a);
        return a;
    }
    static QString T(const Agenda* a, int i) { return Agenda::Texto(a->Text1[i]); }
    // The name replaces any "Nome" already in the extras. The tests use the returned number as the
    // contact's Cod.
    qint64 InsereContato(const QString& nome, QHash<QString, QVariant> extras = {})
    {
        extras.insert(QStringLiteral("Nome"), nome);
        return Insere(QStringLiteral("Contato"), extras);
    }
    // A column name cannot be bound as a parameter, so it is put into the SQL text; only the key
    // is bound. For a deleted contact the result is an invalid QVariant, which the delete test
    // relies on.
    QVariant Contato(qint64 cod, const char* coluna)
    {
        return banco.Valor(QStringLiteral("SELECT %1 FROM Contato WHERE Cod = ?").arg(QLatin1String(coluna)), {cod});
    }
};

// Takes one contact from the empty table through a new record to the saved state, checking the
// captions and enabled controls at each stage.
TEST_F(AgendaTeste, VaziaIncluiEGrava)
{
    Agenda* a = Abre();
    EXPECT_EQ(a->windowTitle(), QStringLiteral("Agenda    0   contatos"));
    // With no contact, boxes 0 to 3 are locked while 4 to 6 stay enabled, and there is nothing to
    // delete or search.
    for (int i = 0; i <= 3; ++i)
        EXPECT_FALSE(a->Text1[i]->isEnabled()) << i;
    for (int i = 4; i <= 6; ++i)
        EXPECT_TRUE(a->Text1[i]->isEnabled()) << i;
    EXPECT_FALSE(a->Botao[Botoes::ExcluiSalva]->isEnabled());
    EXPECT_FALSE(a->Botao[Botoes::Busca]->isEnabled());
    EXPECT_EQ(a->Botao[Botoes::Busca]->text(), QStringLiteral("&Busca"));
    EXPECT_EQ(a->Botao[Botoes::Sair]->text(), QStringLiteral("Sai&r"));

    // The same two buttons change roles: during a new record ExcluiSalva reads "&Salvar" and
    // IncluiCancela reads "&Cancelar". After the save the first one reads "&Excluir" again.
    a->Incluir();
    EXPECT_TRUE(a->Novo());
    EXPECT_TRUE(a->Text1[Caixas::NomeContato]->isEnabled());
    EXPECT_TRUE(a->Botao[Botoes::ExcluiSalva]->isEnabled());
    EXPECT_EQ(a->Botao[Botoes::ExcluiSalva]->text(), QStringLiteral("&Salvar"));
    EXPECT_EQ(a->Botao[Botoes::ExcluiSalva]->toolTip(), QStringLiteral("Salva registro"));
    EXPECT_EQ(a->Botao[Botoes::IncluiCancela]->text(), QStringLiteral("&Cancelar"));
    Redigita(a->Text1[Caixas::NomeContato], QStringLiteral("Oficina Leste"));
    EXPECT_TRUE(a->Alterado());
    // Typing changes only the first letter of the tooltip, from "Salva registro" to "salva
    // registro", so the comparison has to respect letter case.
    EXPECT_EQ(a->Botao[Botoes::ExcluiSalva]->toolTip(), QStringLiteral("salva registro"));
    Redigita(a->Text1[Caixas::Endereco], QStringLiteral("Rua B, 5\nCentro"));
    Redigita(a->Text1[Caixas::Telefones], QStringLiteral("3333-4444\n99999-0000"));
    Redigita(a->Text1[Caixas::NomeEmpresa], QStringLiteral("Leste Ltda"));
    Redigita(a->Text1[Caixas::IeRg], QStringLiteral("12.345"));
    a->Salvar();
    ASSERT_EQ(Conta(QStringLiteral("Contato")), 1);
    const qint64 cod = banco.Valor(QStringLiteral("SELECT Cod FROM Contato")).toLongLong();
    EXPECT_EQ(Contato(cod, "Nome").toString(), QStringLiteral("Oficina Leste"));
    // Line breaks typed as \n are stored as \r\n.
    EXPECT_EQ(Contato(cod, "Endereco").toString(), QStringLiteral("Rua B, 5\r\nCentro"));
    EXPECT_EQ(Contato(cod, "Telefone").toString(), QStringLiteral("3333-4444\r\n99999-0000"));
    EXPECT_EQ(Contato(cod, "NomeEmpresa").toString(), QStringLiteral("Leste Ltda"));
    EXPECT_EQ(Contato(cod, "IeRg").toString(), QStringLiteral("12.345"));
    // Boxes left untouched are stored as empty text, not Null. Both checks are needed, because
    // toString gives an empty text for Null too.
    for (const char* vazio : {"Email", "CPFCNPJ"}) {
        EXPECT_FALSE(Contato(cod, vazio).isNull()) << vazio;
        EXPECT_EQ(Contato(cod, vazio).toString(), QString()) << vazio;
    }
    EXPECT_TRUE(Carregada<Gravado>());
    EXPECT_EQ(a->windowTitle(), QStringLiteral("Agenda    1   contatos"));
    EXPECT_EQ(a->Label2->text(), QString::number(cod));
    EXPECT_FALSE(a->Alterado());
    EXPECT_EQ(a->Botao[Botoes::ExcluiSalva]->text(), QStringLiteral("&Excluir"));
    EXPECT_TRUE(a->Botao[Botoes::Busca]->isEnabled());
    EXPECT_TRUE(servicos.mensagens.empty());
}

// The contacts go in as carla, Ana, BETO but are expected in the order Ana, BETO, carla, so
// insertion order cannot pass for name order.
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
    Redigita(a->Text1[Caixas::NomeContato], QStringLiteral("Outra"));
    EXPECT_EQ(a->Botao[Botoes::IncluiCancela]->text(), QStringLiteral("&Cancelar"));
    a->Cancelar();
    EXPECT_EQ(T(a, Caixas::NomeContato), QStringLiteral("Ana"));
    EXPECT_FALSE(a->Alterado());
    // A change is written into the contact shown.
    ASSERT_TRUE(a->MostraContato(carla));
    // The cursor goes to the end so that the new line is added after the stored "c@x" and does not
    // take its place.
    qobject_cast<QPlainTextEdit*>(a->Text1[Caixas::Email])->moveCursor(QTextCursor::End);
    Redigita(a->Text1[Caixas::Email], QStringLiteral("\nc2@x"));
    a->Salvar();
    EXPECT_EQ(Contato(carla, "Email").toString(), QStringLiteral("c@x\r\nc2@x"));
    EXPECT_EQ(Contato(carla, "Nome").toString(), QStringLiteral("carla"));
    EXPECT_EQ(Conta(QStringLiteral("Contato")), 3);
    // Delete: the question; the contact before by name is shown.
    servicos.respostas = {Resposta::Nao};
    // The queued Nao answers only this first question, and all three contacts stay. The next
    // Excluir finds the queue empty, and the expected deletion shows that this counts as a yes.
    a->Excluir();
    EXPECT_EQ(Conta(QStringLiteral("Contato")), 3);
    a->Excluir();
    EXPECT_EQ(Conta(QStringLiteral("Contato")), 2);
    EXPECT_FALSE(Contato(carla, "Nome").isValid());
    // Carla was last by name, so the contact before her, BETO, takes her place.
    EXPECT_EQ(a->Atual(), beto);
    EXPECT_TRUE(Carregada<Excluido>());
    EXPECT_EQ(Textos().back(), QStringLiteral("Registro será excluído,deseja excluir ?"));
    EXPECT_EQ(a->windowTitle(), QStringLiteral("Agenda    2   contatos"));
    // The first deleted: the next one. The only one deleted: the empty state.
    a->MostraContato(ana);
    a->Excluir();
    EXPECT_EQ(a->Atual(), beto);
    a->Excluir();
    EXPECT_FALSE(a->Atual());
    EXPECT_EQ(a->windowTitle(), QStringLiteral("Agenda    0   contatos"));
    EXPECT_FALSE(a->Botao[Botoes::Busca]->isEnabled());
    EXPECT_FALSE(a->Text1[Caixas::NomeContato]->isEnabled());
}

TEST_F(AgendaTeste, ConferenciaDoCpfCnpj)
{
    struct Caso {
        QString digitado;
        QString fica;     // the box afterwards
        QString mensagem; // empty: none
    };
    // The cases share one window, so their order matters. The third depends on the 14-character
    // limit left by the CPF before it: "11.222.333/000" holds 11 digits and is checked as a CPF.
    // Fifteen digits stay as typed without a message, while a text with no digits is cleared, also
    // without one.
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
        // Emptied for each case, so that the expected count of one message belongs to this case
        // alone.
        servicos.mensagens.clear();
        Redigita(a->Text1[Caixas::CpfCnpj], c.digitado);
        // The check runs when the box loses focus, so typing alone would not start it.
        Foco(a->Text1[Caixas::CpfCnpj], QEvent::FocusOut);
        EXPECT_EQ(T(a, Caixas::CpfCnpj), c.fica) << c.digitado.toStdString();
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(servicos.mensagens.empty()) << c.digitado.toStdString();
        } else {
            ASSERT_EQ(servicos.mensagens.size(), 1u) << c.digitado.toStdString();
            // Message texts are compared exactly, down to their trailing characters.
            EXPECT_EQ(servicos.mensagens.front().texto, c.mensagem);
            EXPECT_EQ(servicos.mensagens.front().icone, Icone::Nenhum);
        }
    }
    // Leaving the box again re-checks and keeps the same mask.
    Redigita(a->Text1[Caixas::CpfCnpj], QStringLiteral("11144477735"));
    Foco(a->Text1[Caixas::CpfCnpj], QEvent::FocusOut);
    Foco(a->Text1[Caixas::CpfCnpj], QEvent::FocusOut);
    EXPECT_EQ(T(a, Caixas::CpfCnpj), QStringLiteral("111-444-777/35"));
    a->Salvar();
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT CPFCNPJ FROM Contato")).toString(), QStringLiteral("111-444-777/35"));
}

TEST_F(AgendaTeste, LetrasMaiusculasEnterELimite)
{
    // Set before the window is opened; the fixture leaves it false. Accented letters must be
    // raised too: "joão ação" becomes "JOÃO AÇÃO".
    sessao.empresa.TipoLetra = true;
    Agenda* a = Abre();
    a->Incluir();
    Redigita(a->Text1[Caixas::NomeContato], QStringLiteral("joão ação"));
    EXPECT_EQ(T(a, Caixas::NomeContato), QStringLiteral("JOÃO AÇÃO"));
    Redigita(a->Text1[Caixas::Endereco], QStringLiteral("rua\nb"));
    EXPECT_EQ(T(a, Caixas::Endereco), QStringLiteral("RUA\r\nB"));
    // The one-line boxes take 49 characters typed; a stored longer text is
    // shown whole.
    Redigita(a->Text1[Caixas::NomeEmpresa], QString(60, QLatin1Char('X')));
    EXPECT_EQ(T(a, Caixas::NomeEmpresa).size(), 49);
    a->Salvar();
    const QString longo(80, QLatin1Char('Y'));
    // Writing straight to the table goes round the typing limit of 49 and stores 80 characters. No
    // WHERE is needed, as this test has only one contact. MostraContato then reads the row again.
    banco.Altera(QStringLiteral("UPDATE Contato SET NomeEmpresa = ?"), {longo});
    a->MostraContato(banco.Valor(QStringLiteral("SELECT Cod FROM Contato")).toLongLong());
    EXPECT_EQ(T(a, Caixas::NomeEmpresa), longo);
    // Enter in the name box does not mark the contact changed.
    Tecla(a->Text1[Caixas::NomeContato], QStringLiteral("\n"));
    EXPECT_FALSE(a->Alterado());
}

// Closes the window three times: unchanged, changed with the answer no, and changed with the
// answer yes.
TEST_F(AgendaTeste, FecharPerguntaSoDepoisDeDigitar)
{
    const qint64 ana = InsereContato(QStringLiteral("Ana"));
    Agenda* a = Abre();
    EXPECT_TRUE(a->close());
    EXPECT_TRUE(servicos.mensagens.empty());
    Apaga();

    a = Abre();
    Redigita(a->Text1[Caixas::NomeEmpresa], QStringLiteral("Firma"));
    // Answering no still lets the window close, but the typed "Firma" is dropped.
    servicos.respostas = {Resposta::Nao};
    EXPECT_TRUE(a->close());
    EXPECT_EQ(Textos(), QStringList{janelas::Mensagens::AlterouDesejaSalvar});
    EXPECT_EQ(servicos.mensagens.back().icone, Icone::Exclamacao);
    // Null and empty text both compare equal to QString(), so this shows only that nothing was
    // written.
    EXPECT_EQ(Contato(ana, "NomeEmpresa").toString(), QString());
    Apaga();

    a = Abre();
    Redigita(a->Text1[Caixas::NomeEmpresa], QStringLiteral("Firma"));
    EXPECT_TRUE(a->close()); // Sim: saved first
    EXPECT_EQ(Contato(ana, "NomeEmpresa").toString(), QStringLiteral("Firma"));
}

TEST_F(AgendaTeste, BuscaAbreOSeletorDeContatos)
{
    InsereContato(QStringLiteral("Ana"));
    Agenda* a = Abre();
    a->Busca();
    EXPECT_TRUE(Carregada<PesquisaContato>());
    // The caption shows that the picker was filled as well as loaded: PreencheGrade puts the row
    // count, here 1, after "Busca agenda - ".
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
    ASSERT_EQ(T(a, Caixas::NomeContato), QStringLiteral("ANA"));
    // Changed behind the open window, which read 1111. If the save wrote back every box, the 2222
    // expected below would be lost.
    banco.Altera(QStringLiteral("UPDATE Contato SET Telefone = '2222' WHERE Cod = ?"), {ana});
    Redigita(a->Text1[Caixas::NomeContato], QStringLiteral("ANA PAULA"));
    a->Salvar();
    EXPECT_EQ(Contato(ana, "Nome").toString(), QStringLiteral("ANA PAULA"));
    EXPECT_EQ(Contato(ana, "Telefone").toString(), QStringLiteral("2222"));

    // The window last knew the name as "ANA PAULA", its own save, so BEATRIZ in the table is a
    // conflict in the very box being edited. CARLA must not be written.
    banco.Altera(QStringLiteral("UPDATE Contato SET Nome = 'BEATRIZ' WHERE Cod = ?"), {ana});
    Redigita(a->Text1[Caixas::NomeContato], QStringLiteral("CARLA"));
    a->Salvar();
    EXPECT_EQ(Textos().last(), QStringLiteral("Este registro foi alterado em outro computador. Ele será mostrado de novo; "
                                              "refaça a alteração."));
    EXPECT_EQ(Contato(ana, "Nome").toString(), QStringLiteral("BEATRIZ"));
    EXPECT_EQ(T(a, Caixas::NomeContato), QStringLiteral("BEATRIZ"));
    // Showing the stored contact again also clears the changed state, so the user starts over from
    // BEATRIZ.
    EXPECT_FALSE(a->Alterado());
}

} // namespace

} // namespace registers
