// The sale-items window beside the movement browser: opened and filled by a
// "++Simples" listing only, a copy of exactly the listed sales in its
// nineteen columns ("Venda Produtos" for a sale without a customer's name),
// refilled (not added to) by each listing, kept when the browser lists
// something else, and closed with the browser.

#include "checkout/JanelaMovimento.h"
#include "checkout/MovimentoSimples.h"
#include "checkout/RegistrosVenda.h"
#include "nucleo/ConfereDocumentos.h"
#include "platform/Janelas.h"
#include "schema/testes/BancoLoja.h"
#include "nucleo/Sessao.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QTableView>
#include "checkout/EspacoNomes.h"

namespace checkout {

namespace {

using M = ModeloMovimentoSimples;

class MovimentoSimplesTeste : public BancoLoja<> {
protected:
    void SetUp() override
    {
        PreparaBanco(ModeloBancoNovo());
        dia = servicos.agora.date();
        // Movement rows alone, with no document they balance: written as a load.
        Transacao t(banco);
        CargaInteira carga(banco);
        struct Venda {
            const char* codigo;
            const char* cliente; // nullptr: Null
            const char* total;
        };
        for (const Venda& v : {Venda{"12", "ANA", "100,00"}, Venda{"112", "D'ÁVILA", "50,00"},
                               Venda{"13", nullptr, "1.234,56"}, Venda{"14", "", "0,40"}}) {
            Movimento m;
            m.codVenda = QString::fromLatin1(v.codigo);
            if (v.cliente)
                m.nomeCliente = QString::fromUtf8(v.cliente);
            m.valorTotal = m.valorPagar = DinheiroGravado::DoTexto(QString::fromLatin1(v.total));
            m.valorDesconto = DinheiroGravado::DoTexto(QStringLiteral("1,00"));
            m.valorPago = DinheiroGravado::DoTexto(QStringLiteral("200,00"));
            m.valorDiferenca = DinheiroGravado::DoTexto(QStringLiteral("3,50"));
            m.pagamento = QStringLiteral("Dinheiro");
            m.tipoVenda = QStringLiteral("Produto");
            m.caixa = QStringLiteral("CAIXA");
            m.hora = QStringLiteral("10:00:00");
            m.data = DataMovimento(dia);
            RegistrosVenda::AcrescentaMovimento(t, m);
        }
        t.Confirma();
        sessao.Concede(Direito::Movimento);
        janela = Janela<JanelaMovimento>(sessao);
    }

    // The cells of the sale-items list, row by row, in the given columns.
    static QList<QStringList> Linhas(const MovimentoSimples* itens, std::initializer_list<int> colunas)
    {
        QList<QStringList> linhas;
        const ModeloMovimentoSimples* m = itens->Modelo;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList l;
            for (int c : colunas)
                l << m->data(m->index(r, c)).toString();
            linhas << l;
        }
        return linhas;
    }

    QDate dia;
    JanelaMovimento* janela = nullptr;
};

TEST_F(MovimentoSimplesTeste, PlusSimpleListingCopiesEachListedSaleOnce)
{
    // The two other modes never open it.
    janela->Mostrar();
    janela->Option2_Click(JanelaMovimento::Modos::Simples);
    janela->Mostrar();
    EXPECT_FALSE(Carregada<MovimentoSimples>());

    janela->Option2_Click(JanelaMovimento::Modos::MaisSimples);
    janela->Mostrar();
    auto* itens = SeCarregada<MovimentoSimples>();
    ASSERT_TRUE(itens);
    EXPECT_EQ(itens->windowTitle(), QStringLiteral("Lista de produdos e serviço efetuados pelo caixa"));
    EXPECT_EQ(itens->Modelo->headerData(M::Descricao, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
    EXPECT_EQ(itens->Modelo->headerData(M::Troco, Qt::Horizontal).toString(), QStringLiteral("Val/Troco"));
    const QString data = DataMostrada(dia);
    const QList<QStringList> esperadas = {
        {"12", "ANA", "1", "100,00", "1,00", "200,00", "3,50", "Dinheiro", "Produto", "CAIXA", data, "10:00:00", "ANA"},
        {"112", "D'ÁVILA", "1", "50,00", "1,00", "200,00", "3,50", "Dinheiro", "Produto", "CAIXA", data, "10:00:00",
         "D'ÁVILA"},
        {"13", "Venda Produtos", "1", "1.234,56", "1,00", "200,00", "3,50", "Dinheiro", "Produto", "CAIXA", data,
         "10:00:00", ""},
        {"14", "Venda Produtos", "1", "0,40", "1,00", "200,00", "3,50", "Dinheiro", "Produto", "CAIXA", data,
         "10:00:00", ""},
    };
    const auto colunas = {int(M::CodVenda), int(M::Descricao), int(M::Quantidade), int(M::Total), int(M::Desconto),
                          int(M::Pago),     int(M::Troco),     int(M::FormaPagamento), int(M::TipoVenda),
                          int(M::Caixa),    int(M::Data),      int(M::Hora),          int(M::Cliente)};
    EXPECT_EQ(Linhas(itens, colunas), esperadas);
    EXPECT_TRUE(itens->LMov->isColumnHidden(M::Cod));
    EXPECT_FALSE(itens->LMov->isColumnHidden(M::Cliente));
    EXPECT_EQ(itens->Modelo->data(itens->Modelo->index(0, M::Total), Qt::TextAlignmentRole).value<Qt::Alignment>() &
                  Qt::AlignRight,
              Qt::AlignRight);

    // Listing again shows each sale once, not twice.
    janela->Mostrar();
    EXPECT_EQ(Linhas(itens, colunas), esperadas);
}

TEST_F(MovimentoSimplesTeste, CodeSearchListsThatSaleOnlyAndTheCopyStaysUntilTheNextListing)
{
    janela->Option2_Click(JanelaMovimento::Modos::MaisSimples);
    janela->TxtBusca[JanelaMovimento::Buscas::Codigo]->setText(QStringLiteral("12"));
    janela->BuscaCodigo();
    auto* itens = SeCarregada<MovimentoSimples>();
    ASSERT_TRUE(itens);
    EXPECT_EQ(Linhas(itens, {M::CodVenda, M::Descricao}), (QList<QStringList>{{"12", "ANA"}}));

    // The browser lists something else: the copy is kept.
    janela->Option2_Click(JanelaMovimento::Modos::Detalhada);
    janela->Mostrar();
    EXPECT_EQ(Linhas(itens, {M::CodVenda}), (QList<QStringList>{{"12"}}));

    // A range with no sales: the window still shows, with no rows.
    janela->Option2_Click(JanelaMovimento::Modos::MaisSimples);
    janela->DtDe->setDate(dia.addDays(1));
    janela->DtAte->setDate(dia.addDays(1));
    janela->Mostrar();
    ASSERT_EQ(SeCarregada<MovimentoSimples>(), itens);
    EXPECT_EQ(itens->Modelo->rowCount(), 0);

    // Closing the browser closes it.
    janela->close();
    Apaga();
    EXPECT_FALSE(Carregada<MovimentoSimples>());
}

} // namespace

} // namespace checkout
