// The contact and supplier pickers: the whole table in name order, the
// choice by double click or any typed key, the hand-over by exact key to the
// address book and the supplier register, the empty table, the wheel, and
// the commands that open these windows under their rights.

#include "BancoPessoas.h"

#include "registers/Agenda.h"
#include "registers/Fornecedor.h"
#include "registers/Funcionario.h"
#include "registers/PesquisaLista.h"
#include "shell/Avisos.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableView>
#include "registers/EspacoNomes.h"

namespace registers {

namespace {

// Fixture for the two list pickers. Tests insert rows straight into the tables, open a picker on
// them, and then check both the picker and the register that receives the choice. Rows count from
// 1 in the helpers, as in Celula, while the grid's model counts from 0.
struct PesquisaListaTeste : BancoPessoas {
    qint64 InsereContato(const QString& nome, const QString& telefone = {})
    {
        return Insere(QStringLiteral("Contato"), {{QStringLiteral("Nome"), nome}, {QStringLiteral("Telefone"), telefone}});
    }
    // The seller is the company name with a V in front, so ANA gives VANA and the two columns
    // cannot be mistaken for each other. The tests pass -1 in excluido for a soft-deleted
    // supplier.
    void InsereFornecedor(qint64 codigo, const QString& nome, int excluido = 0)
    {
        Insere(QStringLiteral("Fornecedor"), {{QStringLiteral("CodFornecedor"), codigo},
                                              {QStringLiteral("NomeEmpresa"), nome},
                                              {QStringLiteral("NomeVendedor"), QStringLiteral("V") + nome},
                                              {QStringLiteral("Excluidos"), excluido}});
    }
    // The pointer serves only until a choice is made, because choosing closes the picker. Tests
    // that choose again call this again.
    template <class T>
    T* Abre()
    {
        T* p = Janela<T>(sessao);
        Janelas::Mostra(p);
        return p;
    }
    // The list starts at 0 although the grid rows start at 1: entry 0 is row 1, so an index found
    // in it needs 1 added before it goes to Escolhe.
    static QStringList Coluna(const PesquisaLista* p, int coluna)
    {
        QStringList r;
        for (int i = 1; i <= p->Linhas(); ++i)
            r << p->Celula(i, coluna);
        return r;
    }
    // Takes a row counted from 1 and moves the current cell there first, since the typed key
    // chooses the current row. Any character would do; the x has no meaning of its own.
    static void Escolhe(PesquisaLista* p, int linha)
    {
        p->Grade->setCurrentIndex(p->Grade->model()->index(linha - 1, 0));
        Tecla(p->Grade, QStringLiteral("x"));
    }
};

TEST_F(PesquisaListaTeste, ContatosPeloNomeEEscolhaVaiParaAAgenda)
{
    const qint64 bia = InsereContato(QStringLiteral("bia"), QStringLiteral("1111\n2222"));
    const qint64 ana = InsereContato(QStringLiteral("Ana"));
    const qint64 caio = InsereContato(QStringLiteral("CAIO"));
    for (int i = 0; i < 12; ++i)
        InsereContato(QStringLiteral("Z%1").arg(i, 2, 10, QLatin1Char('0')));
    // Sorts last: three names, then Z00 to Z11 in rows 4 to 15, then this one in row 16, the row
    // chosen further down.
    const qint64 ultimo = InsereContato(QStringLiteral("Zz"));
    auto* p = Abre<PesquisaContato>();
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Busca agenda - 16 encontrados"));
    // Letter case must not count in the order: by character code, CAIO would come before bia.
    EXPECT_EQ(Coluna(p, 0).mid(0, 3), QStringList({"Ana", "bia", "CAIO"}));
    EXPECT_EQ(p->Celula(2, 1), QStringLiteral("1111\n2222"));
    // The hidden column 3 holds the contact's key, which ties a row to its record.
    EXPECT_EQ(p->Celula(1, 3), QString::number(ana));
    EXPECT_TRUE(p->Grade->isColumnHidden(3));
    EXPECT_EQ(p->Grade->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Email"));
    EXPECT_TRUE(p->Grade->isEnabled());

    // A key right after opening chooses the first row.
    Tecla(p->Grade, QStringLiteral("\x1b"));
    // Even the Escape character counts as a choice: the picker closes and the address book opens
    // on Ana, instead of the window being dismissed.
    EXPECT_FALSE(Carregada<PesquisaContato>());
    Agenda* a = SeCarregada<Agenda>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Atual(), ana);

    // Another choice, then the same twice: shown each time.
    Apaga();
    p = Abre<PesquisaContato>();
    Escolhe(p, 16);
    EXPECT_EQ(a->Atual(), ultimo);
    for (int vez = 0; vez < 2; ++vez) {
        Apaga();
        p = Abre<PesquisaContato>();
        // Model row 2 is the third row, CAIO. The second pass chooses the contact already shown,
        // which must still leave it displayed.
        p->Grade->setCurrentIndex(p->Grade->model()->index(2, 0));
        p->Grade_DblClick();
        EXPECT_EQ(a->Atual(), caio);
        EXPECT_EQ(Agenda::Texto(a->Text1[Agenda::Caixas::NomeContato]), QStringLiteral("CAIO"));
    }
    EXPECT_EQ(a->windowTitle(), QStringLiteral("Agenda    16   contatos"));
    (void)bia;
}

TEST_F(PesquisaListaTeste, CodigoEscolhidoExatoNaoOQueOContem)
{
    // Contacts 1 to 15: choosing 5 must not show 15 (or 51).
    for (int i = 1; i <= 15; ++i)
        InsereContato(QStringLiteral("C%1").arg(i));
    auto* p = Abre<PesquisaContato>();
    // indexOf compares whole strings, so "5" does not match "15". In text order C1 and C10 to C15
    // come before C2, which puts C5 at index 10 and therefore in row 11.
    const int linha = int(Coluna(p, 3).indexOf(QStringLiteral("5"))) + 1;
    Escolhe(p, linha);
    EXPECT_EQ(SeCarregada<Agenda>()->Atual(), 5);
    EXPECT_EQ(Agenda::Texto(SeCarregada<Agenda>()->Text1[Agenda::Caixas::NomeContato]), QStringLiteral("C5"));
}

TEST_F(PesquisaListaTeste, TabelaVaziaNadaSeEscolhe)
{
    auto* p = Abre<PesquisaContato>();
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Busca agenda - 0 encontrados"));
    EXPECT_FALSE(p->Grade->isEnabled());
    Tecla(p->Grade, QStringLiteral("x"));
    // Calling the handler directly goes past the disabled grid, so the handler itself must cope
    // with having no row to choose.
    p->Grade_DblClick();
    EXPECT_TRUE(Carregada<PesquisaContato>());
    EXPECT_FALSE(Carregada<Agenda>());
    auto* f = Abre<PesquisaFornecedor>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Busca Fornecedores - 0 encontrados"));
}

TEST_F(PesquisaListaTeste, FornecedorEscolhidoNoCadastroDeFornecedores)
{
    InsereFornecedor(11, QStringLiteral("ANA"));
    InsereFornecedor(1, QStringLiteral("ANA"));
    InsereFornecedor(2, QStringLiteral("bolt"), -1); // soft-deleted: listed too
    InsereFornecedor(3, QStringLiteral("Casa"));
    auto* p = Abre<PesquisaFornecedor>();
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Busca Fornecedores - 4 encontrados"));
    EXPECT_EQ(Coluna(p, 0), QStringList({"ANA", "ANA", "bolt", "Casa"}));
    // Supplier 11 was inserted before supplier 1, yet 1 is listed first: equal names are ordered
    // by code.
    EXPECT_EQ(Coluna(p, 3), QStringList({"1", "11", "2", "3"}));
    EXPECT_EQ(Coluna(p, 1).front(), QStringLiteral("VANA"));
    QStringList cabecalhos;
    for (int i = 0; i < 4; ++i)
        cabecalhos << p->Grade->model()->headerData(i, Qt::Horizontal).toString();
    EXPECT_EQ(cabecalhos, QStringList({"Empresa", "Vendedor", "Produto", "Cod"}));

    // The supplier register is closed: the choice opens it on supplier 11.
    ASSERT_FALSE(Carregada<Fornecedor>());
    Escolhe(p, 2);
    EXPECT_FALSE(Carregada<PesquisaFornecedor>());
    Fornecedor* f = SeCarregada<Fornecedor>();
    ASSERT_NE(f, nullptr);
    // Both ANA suppliers have the seller VANA, so only the code tells which one was loaded.
    EXPECT_EQ(f->Label2->text(), QStringLiteral("11"));
    EXPECT_EQ(JanelaCadastro::Texto(f->Text1[Fornecedor::Caixas::Vendedores]), QStringLiteral("VANA"));
    // Then supplier 1 (a code contained in 11) and the deleted one.
    Apaga();
    Escolhe(Abre<PesquisaFornecedor>(), 1);
    EXPECT_EQ(f->Label2->text(), QStringLiteral("1"));
    Apaga();
    Escolhe(Abre<PesquisaFornecedor>(), 3);
    EXPECT_EQ(f->Label2->text(), QStringLiteral("2"));
}

TEST_F(PesquisaListaTeste, RodaDoMouse)
{
    for (int i = 0; i < 120; ++i)
        InsereContato(QStringLiteral("N%1").arg(i, 3, 10, QLatin1Char('0')));
    auto* p = Abre<PesquisaContato>();
    p->resize(420, 300);
    QScrollBar* barra = p->Grade->verticalScrollBar();
    ASSERT_EQ(barra->value(), 0);
    int rotacao = -120; // towards the user: down
    p->fMouseWheel(rotacao);
    // The step is measured from the first turn, not fixed here; the next check builds on it.
    const int passo = barra->value();
    EXPECT_GE(passo, 10);
    p->fMouseWheel(rotacao);
    // The second turn may already reach the end, hence the lower of two steps and the maximum.
    EXPECT_EQ(barra->value(), qMin(2 * passo, barra->maximum()));
    rotacao = 120;
    // Five turns up against two down ask for more than the way back, so the bar has to stop at 0.
    for (int i = 0; i < 5; ++i)
        p->fMouseWheel(rotacao);
    EXPECT_EQ(barra->value(), 0); // stops at row 1
    rotacao = -120;
    for (int i = 0; i < 50; ++i)
        p->fMouseWheel(rotacao);
    EXPECT_EQ(barra->value(), barra->maximum()); // as far as the grid scrolls
}

TEST_F(PesquisaListaTeste, ComandosComSeusDireitos)
{
    // One command, the right it needs (nullopt when it needs none) and a check that its window is
    // open. The check is a function because the window type is a template argument.
    struct Caso {
        const char* comando;
        std::optional<Direito> direito;
        std::function<bool()> aberta;
    };
    const Caso casos[] = {
        {"AbreFuncionario", Direito::FuncionarioLe, [] { return Carregada<Funcionario>(); }},
        {"AbrePesquisaFornecedor", Direito::FornecedorLe, [] { return Carregada<PesquisaFornecedor>(); }},
        {"AbreAgenda", std::nullopt, [] { return Carregada<Agenda>(); }},
        {"AbrePesquisaContato", std::nullopt, [] { return Carregada<PesquisaContato>(); }},
    };
    for (const Caso& c : casos) {
        // Without this, a command name that is not registered could pass the check that nothing
        // opened.
        ASSERT_TRUE(Acoes::Existe(QString::fromLatin1(c.comando))) << c.comando;
        if (c.direito) {
            sessao.Concede(*c.direito, false);
            Acoes::Executa(QString::fromLatin1(c.comando));
            EXPECT_FALSE(c.aberta()) << c.comando;
            EXPECT_TRUE(Carregada<Negado>()) << c.comando;
            // The refusal window has to go before the second run, which expects none to be loaded.
            Descarrega<Negado>();
            Apaga();
            sessao.Concede(*c.direito);
        }
        Acoes::Executa(QString::fromLatin1(c.comando));
        EXPECT_TRUE(c.aberta()) << c.comando;
        EXPECT_FALSE(Carregada<Negado>()) << c.comando;
    }
}

} // namespace

} // namespace registers
