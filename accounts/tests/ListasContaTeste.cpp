// Every search kind of the accounts window on one small shop: the rows it
// lists, in its order, and the count caption.

#include "accounts/ListasConta.h"
#include "accounts/RegistrosConta.h"
#include "accounts/tests/BancoContas.h"
#include "nucleo/Dialeto.h"
#include "accounts/EspacoNomes.h"

namespace accounts {

namespace {

class ListasContaTeste : public BancoContas {
protected:
    void SetUp() override
    {
        BancoContas::SetUp();
        LinhasDasListas();
    }

    // Column 0 of the rows listed; nullopt when the kind is not the mode's.
    std::optional<QStringList> Lista(bool receber, const QString& tipo, const QString& nome = {},
                                     QString* legenda = nullptr, TipoLista* lista = nullptr)
    {
        const auto busca = ListasConta::MontaBusca(DialetoDaConexao(banco), receber, tipo, nome, QDate(2011, 2, 10));
        if (!busca)
            return std::nullopt;
        ModeloContas m;
        m.Preenche(banco, *busca);
        m.LeTudo();
        QStringList r;
        for (int i = 0; i < m.rowCount(); ++i)
            r << m.Texto(i, 0);
        if (legenda)
            *legenda = ListasConta::Legenda(*m.Lista(), m.ContaTotal());
        if (lista)
            *lista = *m.Lista();
        return r;
    }
};

TEST_F(ListasContaTeste, EachKindListsItsRowsInItsOrderWithItsCaption)
{
    struct Caso {
        bool receber;
        const char* tipo;
        const char* nome;
        QStringList nomes;
        const char* legenda;
        TipoLista lista;
    };
    const QStringList abertasPorVencimento = {"CARLA", "ana maria", "ANA"};
    const Caso casos[] = {
        {true, "Mostrar todos", "", abertasPorVencimento, "Contas - 3 encontradas", TipoLista::Receber},
        {true, "Busca por nome", "ana", {"ANA", "ana maria"}, "Contas - 2 encontradas", TipoLista::Receber},
        {true, "Busca por nome", "", {"ANA", "BRUNO D'ÁVILA", "CARLA", "ana maria"}, "Contas - 4 encontradas",
         TipoLista::Receber},
        {true, "Busca por nome", "D'ÁV", {"BRUNO D'ÁVILA"}, "Contas - 1 encontradas", TipoLista::Receber},
        {true, "Vencidos", "", {"CARLA"}, "Contas - 1 encontradas", TipoLista::Receber},
        {true, "Pagamento efetuados", "", {"BRUNO D'ÁVILA"}, "Contas - 1 encontradas", TipoLista::Receber},
        {true, "Busca data de compra", "", {"ana maria", "ANA"}, "Contas - 2 encontradas", TipoLista::Receber},
        {true, "Busca data acima", "", abertasPorVencimento, "Contas - 3 encontradas", TipoLista::Receber},
        {true, "Busca data abaixo", "", {"CARLA"}, "Contas - 1 encontradas", TipoLista::Receber},
        {true, "Busca cheques por Titular", "JOÃO", {"JOÃO", "joão d'ávila"}, "Cheques - 2 encontrados",
         TipoLista::Cheques},
        {true, "Busca cheques por data", "", {"JOÃO"}, "Cheques - 1 encontrados", TipoLista::Cheques},
        {true, "Mostra cheque vencido", "", {"JOÃO"}, "Cheques - 1 encontrados", TipoLista::Cheques},
        {true, "Mostra cheque compensado", "", {"joão d'ávila"}, "Cheques - 1 encontrados", TipoLista::Cheques},
        {false, "Mostrar todos", "", abertasPorVencimento, "Contas - 3 encontrados", TipoLista::Pagar},
        {false, "Busca por nome", "ANA", {"ANA", "ana maria"}, "Contas - 2 encontrados", TipoLista::Pagar},
        {false, "Vencidos", "", {"CARLA"}, "Contas - 1 encontrados", TipoLista::Pagar},
        {false, "Pagamento efetuados", "", {"BRUNO D'ÁVILA"}, "Contas - 1 encontrados", TipoLista::Pagar},
        {false, "Busca data de compra", "", {"ana maria", "ANA"}, "Contas - 2 encontrados", TipoLista::Pagar},
        {false, "Busca data acima", "", abertasPorVencimento, "Contas - 3 encontrados", TipoLista::Pagar},
        {false, "Busca data abaixo", "", {"CARLA"}, "Contas - 1 encontrados", TipoLista::Pagar},
        {true, "Busca por nome", "50%_", {}, "Contas - 0 encontradas", TipoLista::Receber},
    };
    for (const Caso& c : casos) {
        QString legenda;
        TipoLista lista{};
        const auto nomes = Lista(c.receber, QString::fromUtf8(c.tipo), QString::fromUtf8(c.nome), &legenda, &lista);
        ASSERT_TRUE(nomes) << c.tipo;
        EXPECT_EQ(*nomes, c.nomes) << c.tipo << " " << c.nome;
        EXPECT_EQ(legenda, QString::fromUtf8(c.legenda)) << c.tipo;
        EXPECT_EQ(lista, c.lista) << c.tipo;
    }
    // The cheque kinds are no search of the payables mode; an unknown text
    // none of either.
    for (const char* tipo : {"Busca cheques por Titular", "Busca cheques por data", "Mostra cheque vencido",
                             "Mostra cheque compensado", "busca por nome"})
        EXPECT_FALSE(Lista(false, QString::fromUtf8(tipo), "JOÃO")) << tipo;
    EXPECT_FALSE(Lista(true, "Outra coisa"));
}

// "Busca por nome" finds a name typed with its accents or without, in any
// case: the rows the data classes write by the folded copy they write with
// the name, a row another program wrote without it by its name folded.
TEST_F(ListasContaTeste, NomeAchadoSemAcentoNemCaixa)
{
    {
        Transacao t(banco, Transacao::Escrita);
        for (const char* nome : {"João da Silva", "JOÃO PEREIRA", "Maria da Conceição"}) {
            ParcelaReceber r;
            r.nomeCliente = QString::fromUtf8(nome);
            r.dataVencimento = QStringLiteral("2011/02/12");
            ContasReceber::Insere(t, r);
            ParcelaPagar p;
            p.fornecedor = QString::fromUtf8(nome);
            p.dataVencimento = QStringLiteral("2011/02/12");
            ContasPagar::Insere(t, p);
        }
        t.Confirma();
    }
    EXPECT_EQ(banco.Inteiro(QStringLiteral("SELECT count(*) FROM ContasReceber WHERE NomeBusca = 'joao pereira'")), 1);
    EXPECT_EQ(banco.Inteiro(QStringLiteral("SELECT count(*) FROM ContasPagar WHERE FornecedorBusca = 'maria da conceicao'")),
              1);
    struct Caso {
        const char* texto;
        QStringList nomes;
    };
    const Caso casos[] = {
        {"joao", {"João da Silva", "JOÃO PEREIRA"}},
        {"JOÃO", {"João da Silva", "JOÃO PEREIRA"}},
        {"joão p", {"JOÃO PEREIRA"}},
        {"conceicao", {"Maria da Conceição"}},
        {"CONCEIÇÃO", {"Maria da Conceição"}},
        {"ão", {"João da Silva", "JOÃO PEREIRA", "Maria da Conceição"}},
        {"d'avila", {"BRUNO D'ÁVILA"}}, // written without its copy
    };
    for (const bool receber : {true, false})
        for (const Caso& c : casos)
            EXPECT_EQ(Lista(receber, QStringLiteral("Busca por nome"), QString::fromUtf8(c.texto)), c.nomes)
                << c.texto << (receber ? " receber" : " pagar");
}

// The purchase-date kinds list the open rows whose purchase date contains
// the date chosen: one written with its time or a blank before it too; a
// settled one, or another day, not.
TEST_F(ListasContaTeste, DataDeCompraContemADataEscolhida)
{
    Receber("DIEGO", "2011/04/01", false, "2011/02/10 14h");
    Receber("EDU", "2011/04/02", false, " 2011/02/10");
    Receber("FABIO", "2011/04/03", true, "2011/02/10 09h");
    Receber("GIL", "2011/04/04", false, "2011/02/1");
    Pagar("DIEGO", "2011/04/01", false, "2011/02/10 14h");
    Pagar("EDU", "2011/04/02", false, " 2011/02/10");
    Pagar("FABIO", "2011/04/03", true, "2011/02/10 09h");
    Pagar("GIL", "2011/04/04", false, "2011/02/1");
    Cheque("HUGO", "2011/04/05", false, "2011/02/10 10h");
    Cheque("IVO", "2011/04/06", false, "2011/2/10");
    const QStringList contas = {"ana maria", "ANA", "DIEGO", "EDU"};
    EXPECT_EQ(*Lista(true, "Busca data de compra"), contas);
    EXPECT_EQ(*Lista(false, "Busca data de compra"), contas);
    EXPECT_EQ(*Lista(true, "Busca cheques por data"), (QStringList{"JOÃO", "HUGO"}));
}

// The list is read a page at a time, each page after the last row shown:
// rows of one due date and rows without one (first, as the order puts them)
// come once each, in the order of the whole list, whatever the page size.
// The caption's count stops at its bound.
TEST_F(ListasContaTeste, PaginasSeguemAOrdemDaListaEALegendaTemLimite)
{
    for (int i = 0; i < 5; ++i) {
        Receber(QStringLiteral("MESMO DIA %1").arg(i), "2011/02/10", false, "2011/02/01");
        Receber(QStringLiteral("SEM DATA %1").arg(i), {}, false, "2011/02/01", {{"DataVencimento", QVariant()}});
        Pagar(QStringLiteral("MESMO DIA %1").arg(i), "2011/02/10", false, "2011/02/01");
    }
    for (bool receber : {true, false}) {
        const auto busca = ListasConta::MontaBusca(DialetoDaConexao(banco), receber, QStringLiteral("Mostrar todos"), {}, QDate(2011, 2, 10));
        ModeloContas inteiro;
        inteiro.Preenche(banco, *busca);
        inteiro.LeTudo();
        QVector<qint64> esperados;
        for (int i = 0; i < inteiro.rowCount(); ++i)
            esperados << inteiro.Rowid(i);
        EXPECT_EQ(esperados.size(), receber ? 13 : 8);
        for (int pagina : {1, 2, 3}) {
            ModeloContas m;
            m.DefineTamanhoPagina(pagina);
            m.Preenche(banco, *busca);
            EXPECT_EQ(m.rowCount(), pagina);
            m.LeTudo();
            QVector<qint64> lidos;
            for (int i = 0; i < m.rowCount(); ++i)
                lidos << m.Rowid(i);
            EXPECT_EQ(lidos, esperados) << receber << " " << pagina;
            EXPECT_EQ(ListasConta::Legenda(*m.Lista(), m.ContaTotal()),
                      receber ? QStringLiteral("Contas - 13 encontradas") : QStringLiteral("Contas - 8 encontrados"));
        }
        if (receber) {
            // Rows without a due date first, then by due date and as written.
            EXPECT_EQ(inteiro.Texto(0, 0), QStringLiteral("SEM DATA 0"));
            EXPECT_EQ(inteiro.Texto(4, 0), QStringLiteral("SEM DATA 4"));
            EXPECT_EQ(inteiro.Texto(5, 0), QStringLiteral("CARLA"));
            EXPECT_EQ(inteiro.Texto(6, 0), QStringLiteral("MESMO DIA 0"));
        }
    }
    EXPECT_EQ(ListasConta::Legenda(TipoLista::Receber, ModeloPaginado::LimiteContagem + 1),
              QStringLiteral("Contas - mais de 1.000 encontradas"));
    EXPECT_EQ(ListasConta::Legenda(TipoLista::Cheques, 1000), QStringLiteral("Cheques - 1000 encontrados"));
}

TEST_F(ListasContaTeste, GridColumnsFollowTheListLayout)
{
    ModeloContas m;
    m.Preenche(banco, *ListasConta::MontaBusca(DialetoDaConexao(banco), false, "Pagamento efetuados", {}, QDate(2011, 2, 10)));
    ASSERT_EQ(m.rowCount(), 1);
    EXPECT_EQ(m.columnCount(), 20);
    EXPECT_EQ(m.Texto(0, 1), QStringLiteral("20/01/2011"));
    EXPECT_EQ(m.Texto(0, 3), QStringLiteral("10/02/2011"));
    EXPECT_EQ(m.Texto(0, 6), QStringLiteral("NF 89"));
    EXPECT_EQ(m.Texto(0, 9), QStringLiteral("Peças"));
    EXPECT_EQ(m.Texto(0, 10), QStringLiteral("Boleto"));
    EXPECT_EQ(m.Texto(0, 18), QStringLiteral("3"));
    EXPECT_EQ(m.Texto(0, 19).toLongLong(), m.Rowid(0)); // Codigo
    for (int c : {8, 12, 14, 17})
        EXPECT_TRUE(m.Texto(0, c).isEmpty()) << c;
    // Beside the due date, a settled row says so.
    EXPECT_EQ(m.Texto(0, 2), QStringLiteral("Quitado"));

    m.Preenche(banco, *ListasConta::MontaBusca(DialetoDaConexao(banco), true, "Mostra cheque compensado", {}, QDate(2011, 2, 10)));
    EXPECT_EQ(m.Texto(0, 19), QStringLiteral("850001"));
    EXPECT_EQ(m.Texto(0, 18), QStringLiteral("0000009"));
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Cliente/Titulo"));
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Vencimento"));
}

} // namespace

} // namespace accounts
