// The order search: the two kinds' labels and the flag each lists, the four
// keys as whole-field patterns (wildcards typed by the user), the nine
// columns as the list shows them, and the hand-over of the chosen header.
#include "orderdesk/OrcamentoPedido.h"
#include "orderdesk/PesquisaPedido.h"
#include "orderdesk/RegistrosPedido.h"
#include "orderdesk/tests/BancoPedido.h"
#include "orderdesk/EspacoNomes.h"

namespace orderdesk {

namespace {

using namespace PesquisaPedidoDados;

class Pesquisa : public BancoPedido {
protected:
    void SetUp() override
    {
        BancoPedido::SetUp();
        // CodPedido 1..4: two sale orders, a quote, a deleted sale order.
        Nota(10, 0, 0, "JOÃO SILVA", "12345678909", "5", "2024/03/05", "15,00");
        Nota(11, 0, -1, {}, {}, "6", "2024/03/06", {});
        Nota(12, -1, 0, "JOÃO SILVA", "12345678909", "5", "2024/03/07", "9,00");
        Nota(13, 0, 0, "JOÃO SILVA", "12345678909", "5", "2024/03/08", "1,00", -1);
    }
    void TearDown() override
    {
        Janelas::DescarregaTodas();
        Apaga();
        BancoPedido::TearDown();
    }
    void Nota(int numero, int orcamento, int finalizado, const QVariant& nome, const QVariant& cpf, const QString& vendedor,
              const QString& data, const QVariant& valor, int excluido = 0)
    {
        Insere("CadastroNotaFiscal", {{"NumeroPedido", numero}, {"Orcamento", orcamento}, {"Finalizado", finalizado},
                                      {"NomeCliente", nome}, {"CPFCNPJ", cpf}, {"CodVendedor", vendedor},
                                      {"NomeVendedor", "ADMIN"}, {"DataNota", data}, {"ValorPagar", valor},
                                      {"Excluido", excluido}});
    }
    // The order numbers a search lists.
    QStringList Numeros(Chave chave, const QString& texto, bool orcamento)
    {
        ModeloPedidos m;
        const int n = PesquisaPedidoDados::Busca(m, banco, chave, texto, orcamento);
        m.LeTudo();
        QStringList r;
        for (int i = 0; i < n; ++i)
            r << m.TextoLista(i, ColNumero);
        return r;
    }
};

TEST_F(Pesquisa, RotulosEscolhemOTipo)
{
    EXPECT_EQ(Tipos(), QStringList({"Pedido venda.", "Pedido orçamento."}));
    EXPECT_FALSE(ListaOrcamentos(0));
    EXPECT_TRUE(ListaOrcamentos(1));

    PesquisaPedido* p = PesquisaPedido::Abre(sessao, RotaCliente::Origem::Balcao);
    EXPECT_TRUE(p->OptPedido[PesquisaPedido::OpcoesPedido::PedidoVenda]->isChecked());
    p->txtBusca[Vendedor]->setText("5");
    p->txtBusca_Enter(Vendedor);
    ASSERT_EQ(p->Modelo->rowCount(), 1);
    EXPECT_EQ(p->Modelo->TextoLista(0, ColNumero), "10");
    p->OptPedido[PesquisaPedido::OpcoesPedido::PedidoOrcamento]->setChecked(true);
    p->txtBusca_Enter(Vendedor);
    ASSERT_EQ(p->Modelo->rowCount(), 1);
    EXPECT_EQ(p->Modelo->TextoLista(0, ColNumero), "12");
}

TEST_F(Pesquisa, ChavesComoCampoInteiro)
{
    struct Caso {
        Chave chave;
        QString texto;
        bool orcamento;
        QStringList numeros;
    } casos[] = {
        {Vendedor, "5", false, {"10"}},
        {Vendedor, "Cód/Vendedor", false, {}},
        {Numero, "11", false, {"11"}},
        {Numero, "1%", false, {"10", "11"}},
        {Numero, "%1", false, {"11"}},
        {Numero, "0%", false, {}},
        {Numero, "13", false, {}}, // deleted
        {Nome, "joão silva", false, {"10"}},
        {Nome, "JOÃO", false, {}},
        {Nome, "JOÃO%", true, {"12"}},
        {Nome, "%silva", false, {"10"}},
        {Nome, "", false, {"11"}},
        {CpfCnpj, "12345678909", true, {"12"}},
        {CpfCnpj, "", false, {"11"}},
        {CpfCnpj, "O'Brien", false, {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Numeros(c.chave, c.texto, c.orcamento), c.numeros) << c.chave << " " << c.texto.toStdString();
}

// A seller's code with letters is the whole field but for the letters'
// case, among codes of other lengths, other cases and Null, on orders
// written out of code order.
// A customer's name, a whole-field pattern, matches typed with its accents
// or without and in any case: the orders the desk saves by the folded copy
// the save writes with the name, an order another program wrote without it
// by its name folded.
TEST_F(Pesquisa, NomeSemAcentoNemCaixa)
{
    for (const char* nome : {"João Pereira", "Maria da Conceição"}) {
        CadastroNotaFiscal nota;
        nota.valorTotal = DinheiroGravado::DoTexto("10,00");
        nota.cliente.NomeClientePedido = QString::fromUtf8(nome);
        RegistrosPedido::GravaPedido(banco, nota, nullptr);
    }
    EXPECT_EQ(banco.Inteiro("SELECT count(*) FROM CadastroNotaFiscal WHERE NomeBusca = 'joao pereira'"), 1);
    struct Caso {
        QString texto;
        QStringList numeros;
    } casos[] = {
        {"joao pereira", {"14"}}, {"JOÃO PEREIRA", {"14"}}, {"joão%", {"10", "14"}}, {"%conceicao", {"15"}},
        {"MARIA DA CONCEIÇÃO", {"15"}}, {"joao", {}}, {"joao silva", {"10"}}, {"%ã%", {"10", "14", "15"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Numeros(Nome, c.texto, false), c.numeros) << c.texto.toStdString();
}

TEST_F(Pesquisa, CodigoDeVendedorComLetras)
{
    Nota(20, 0, 0, {}, {}, "ana", "2024/03/09", {});
    Nota(21, 0, 0, {}, {}, "ANAS", "2024/03/09", {});
    Nota(22, 0, 0, {}, {}, "An", "2024/03/09", {});
    Nota(23, 0, 0, {}, {}, "Ana", "2024/03/09", {});
    Nota(24, -1, 0, {}, {}, "ANA", "2024/03/09", {});
    Nota(25, 0, 0, {}, {}, "João", "2024/03/09", {});
    Nota(26, 0, 0, {}, {}, "JOÃO", "2024/03/09", {});
    Nota(27, 0, 0, {}, {}, "ANA", "2024/03/09", {}, -1);
    Insere("CadastroNotaFiscal", {{"NumeroPedido", 28}, {"Orcamento", 0}, {"Excluido", 0}});
    const struct {
        QString texto;
        bool orcamento;
        QStringList numeros;
    } casos[] = {
        {"aNa", false, {"20", "23"}},
        {"aNa", true, {"24"}},
        {"an", false, {"22"}},
        {"anas", false, {"21"}},
        {"JOÃO", false, {"25", "26"}},
        {"Zé", false, {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Numeros(Vendedor, c.texto, c.orcamento), c.numeros) << c.texto.toStdString();
}

TEST_F(Pesquisa, ColunasDaLista)
{
    ModeloPedidos m;
    ASSERT_EQ(PesquisaPedidoDados::Busca(m, banco, Numero, "1_", false), 2);
    // The nine shown, and the order date read beside them (never shown).
    EXPECT_EQ(m.columnCount(), 10);
    EXPECT_EQ(m.headerData(6, Qt::Horizontal).toString(), "Cód\\Funcionário");
    EXPECT_EQ(m.TextoLista(0, ColData), "05/03/2024");
    EXPECT_EQ(m.TextoLista(0, ColStatus), "Pendente");
    EXPECT_EQ(m.TextoLista(1, ColCliente), "1");
    EXPECT_EQ(m.TextoLista(1, ColValorPagar), "0,00");
    EXPECT_EQ(m.TextoLista(1, ColCpfCnpj), "");
    EXPECT_EQ(m.TextoLista(1, ColStatus), "Finalizado");
}

// A number typed by its leading digits with more hits than the list reads
// at once, written out of number order among orders the search leaves out:
// page after page as the list scrolls, then every page at once, each hit
// comes once, in the order the orders were written.
TEST_F(Pesquisa, NumeroPeloInicioLeCadaAchadoUmaVezEmOrdem)
{
    QStringList esperados = {"10", "11"};
    {
        QVector<qint64> numeros{1};
        for (qint64 n = 14; n <= 19; ++n)
            numeros << n;
        for (qint64 n = 100; n <= 199; ++n)
            numeros << n;
        for (qint64 n = 1000; n <= 1999; ++n)
            numeros << n;
        for (qint64 n = 10000; n <= 17999; ++n)
            numeros << n;
        const qsizetype total = numeros.size();
        Transacao t(banco);
        for (qsizetype i = 0; i < total; ++i) {
            const qint64 n = numeros.at(i * 7919 % total);
            Insere("CadastroNotaFiscal", {{"NumeroPedido", n}, {"Orcamento", 0}, {"Excluido", 0}});
            esperados << QString::number(n);
            if (i % 500 == 0) {
                // A quote, a deleted order and another number.
                Insere("CadastroNotaFiscal", {{"NumeroPedido", n}, {"Orcamento", -1}, {"Excluido", 0}});
                Insere("CadastroNotaFiscal", {{"NumeroPedido", n}, {"Orcamento", 0}, {"Excluido", -1}});
                Insere("CadastroNotaFiscal", {{"NumeroPedido", 20000 + i}, {"Orcamento", 0}, {"Excluido", 0}});
            }
        }
        t.Confirma();
    }
    ASSERT_GT(esperados.size(), ModeloPaginado::LimiteLeitura);
    // Pages of 100: more of them than the list keeps, the first ones read
    // again as they are shown.
    const struct {
        int pagina, rolagens;
    } casos[] = {{256, 0}, {256, 2}, {100, 2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pagina * 10 + c.rolagens);
        ModeloPedidos m;
        m.DefineTamanhoPagina(c.pagina);
        // Its keys are read whole at once: the count is exact.
        EXPECT_EQ(PesquisaPedidoDados::Busca(m, banco, Numero, "1%", false), esperados.size());
        EXPECT_EQ(m.rowCount(), c.pagina);
        for (int i = 0; i < c.rolagens; ++i)
            m.fetchMore();
        EXPECT_EQ(m.rowCount(), c.pagina * (c.rolagens + 1));
        m.LeTudo();
        EXPECT_FALSE(m.canFetchMore());
        ASSERT_EQ(m.rowCount(), esperados.size());
        for (int i = 0; i < m.rowCount(); ++i)
            ASSERT_EQ(m.TextoLista(i, ColNumero), esperados.at(i)) << i;
    }
}

// An empty field is Null in some orders and "" in others, written mixed,
// with more hits than the list reads at once: the first page, the pages as
// the list scrolls and then every page at once list each hit once, in the
// order the orders were written, for each key searched by an empty text.
TEST_F(Pesquisa, CampoVazioNuloOuBrancoEmOrdem)
{
    // Each key's value in order i: Null, "" or a value, in patterns of
    // different lengths, so that the two kinds of empty interleave.
    const auto valor = [](int i, int ciclo, int nulos, const char* cheio) -> QVariant {
        const int k = i % ciclo;
        if (k < nulos)
            return QVariant();
        return k + 1 < ciclo ? QVariant(QStringLiteral("")) : QVariant(QString::fromLatin1(cheio));
    };
    const struct {
        Chave chave;
        int ciclo, nulos;
        const char* cheio;
    } chaves[] = {{Vendedor, 7, 3, "5"}, {Nome, 3, 1, "ANA"}, {CpfCnpj, 5, 2, "12345678909"}};
    QMap<Chave, QStringList> esperados;
    for (const auto& c : chaves)
        esperados[c.chave] = Numeros(c.chave, "", false);
    {
        Transacao t(banco);
        for (int i = 0; i < 13000; ++i) {
            const QString numero = QString::number(100 + i);
            const auto v = [&](int k) { return valor(i, chaves[k].ciclo, chaves[k].nulos, chaves[k].cheio); };
            // Now and then a quote and a deleted order, both left out.
            const int orcamento = i % 997 == 5 ? -1 : 0, excluido = i % 991 == 7 ? -1 : 0;
            Insere("CadastroNotaFiscal", {{"NumeroPedido", 100 + i}, {"Orcamento", orcamento}, {"Excluido", excluido},
                                          {"CodVendedor", v(0)}, {"NomeCliente", v(1)}, {"CPFCNPJ", v(2)}});
            for (int k = 0; k < 3; ++k)
                if (orcamento == 0 && excluido == 0 && v(k).toString().isEmpty())
                    esperados[chaves[k].chave] << numero;
        }
        t.Confirma();
    }
    for (const auto& c : chaves) {
        const QStringList& esperado = esperados.value(c.chave);
        ASSERT_GT(esperado.size(), ModeloPaginado::LimiteLeitura);
        for (const int rolagens : {0, 3}) {
            SCOPED_TRACE(QStringLiteral("chave %1, %2 rolagens").arg(c.chave).arg(rolagens).toStdString());
            ModeloPedidos m;
            m.DefineTamanhoPagina(100);
            EXPECT_EQ(PesquisaPedidoDados::Busca(m, banco, c.chave, "", false), ModeloPaginado::LimiteContagem + 1);
            for (int i = 0; i < rolagens; ++i)
                m.fetchMore();
            ASSERT_EQ(m.rowCount(), 100 * (rolagens + 1));
            for (int i = 0; i < m.rowCount(); ++i)
                ASSERT_EQ(m.TextoLista(i, ColNumero), esperado.at(i)) << i;
            m.LeTudo();
            EXPECT_FALSE(m.canFetchMore());
            ASSERT_EQ(m.rowCount(), esperado.size());
            for (int i = 0; i < m.rowCount(); ++i)
                ASSERT_EQ(m.TextoLista(i, ColNumero), esperado.at(i)) << i;
        }
    }
}

TEST_F(Pesquisa, EscolhidoVaiParaQuemAbriu)
{
    PesquisaPedido* p = PesquisaPedido::Abre(sessao, RotaCliente::Origem::Balcao);
    p->Lped_DblClick();
    EXPECT_EQ(Textos().last(), "não tem item a exibir");
    p->txtBusca[Numero]->setText("10");
    p->txtBusca_Enter(Numero);
    ASSERT_TRUE(p->Lped->isEnabled());
    p->Lped_DblClick();
    OrcamentoPedido* balcao = SeCarregada<OrcamentoPedido>();
    ASSERT_TRUE(balcao);
    EXPECT_EQ(balcao->TxtCodPedido->text(), "10");
    EXPECT_EQ(balcao->Ciclo().Pedido().codPedido, "1");
    EXPECT_TRUE(Carregada<PesquisaPedido>());

    // Opened by the cashier, the choice goes to the cashier's receiver.
    QStringList caixa;
    RotaCliente::Caixa().abrePedido = [&](const QString& c, const QString& n) { caixa << c + "/" + n; };
    PesquisaPedido::Abre(sessao, RotaCliente::Origem::Caixa);
    p->Lped_DblClick();
    EXPECT_EQ(caixa, QStringList({"1/10"}));
    RotaCliente::Caixa() = {};

    // A search without hits leaves the list empty and disabled.
    p->txtBusca[Numero]->setText("999");
    p->txtBusca_Enter(Numero);
    EXPECT_FALSE(p->Lped->isEnabled());
    EXPECT_EQ(p->Modelo->rowCount(), 0);
}

} // namespace

} // namespace orderdesk
