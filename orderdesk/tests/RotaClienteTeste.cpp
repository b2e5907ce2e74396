// Where the point of sale's customer picker and register hand a customer:
// the origin (cashier, order desk, cheque register) against the customer
// chosen, the origin forgotten when the order desk closes, and the register
// itself (soft delete only, no question on closing, the sales history).
#include "orderdesk/ClienteCaixa.h"
#include "orderdesk/OrcamentoPedido.h"
#include "orderdesk/RotaCliente.h"
#include "orderdesk/tests/BancoPedido.h"
#include "registers/PesquisaCliente.h"
#include "registers/PesquisaClienteDados.h"
#include "shell/Acoes.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include "orderdesk/EspacoNomes.h"

namespace orderdesk {

namespace {

class Rota : public BancoPedido {
protected:
    QStringList caixa, cheque;

    void SetUp() override
    {
        BancoPedido::SetUp();
        sessao.Concede(Direito::ClienteAl);
        Insere("Cliente", {{"CodCliente", "1"}, {"NomeCliente", "ANA"}, {"NomeBusca", "ana"}, {"Excluidos", 0}});
        Insere("Cliente", {{"CodCliente", "2"}, {"NomeCliente", "BIA"}, {"NomeBusca", "bia"}, {"Excluidos", 0},
                           {"Alterado", "MARIA"}});
        RotaCliente::Caixa().adicionaCliente = [this](const QString& codigo) { caixa << codigo; };
        Acoes::Registra(Acoes::ClienteParaCheque, [this](const Entregas::ClienteEscolhido& c) { cheque << c.codigo; });
    }
    void TearDown() override
    {
        Janelas::DescarregaTodas();
        Apaga();
        RotaCliente::Caixa() = {};
        RotaCliente::OrigemPesquisa = RotaCliente::Origem::Nenhuma;
        Acoes::Limpa();
        sessao.Concede(Direito::ClienteAl, false);
        sessao.Concede(Direito::Permanente, false);
        BancoPedido::TearDown();
    }
    // Finds the customer by name in the open picker and chooses it.
    static void Escolhe(PesquisaCliente* p, const QString& nome)
    {
        const int chave = PesquisaClienteDados::Nome;
        p->Option1[chave]->click();
        p->Text1[chave]->setText(nome);
        p->Busca(chave);
        ASSERT_GT(p->Modelo->rowCount(), 0);
        p->Grade->setCurrentIndex(p->Modelo->index(0, 0));
        p->RetornaClienteEscolhido();
    }
    // The customer of the desk's order (none when the desk is not open).
    static QString ClienteDoPedido() { return PedidoDoBalcao().NomeClientePedido; }
    static QString CodigoDoPedido() { return PedidoDoBalcao().CodClientePedido; }
    static ClientePedido PedidoDoBalcao()
    {
        OrcamentoPedido* o = SeCarregada<OrcamentoPedido>();
        return o ? o->Ciclo().Pedido().cliente : ClientePedido();
    }
};

TEST_F(Rota, OrigemContraClienteEscolhido)
{
    enum Abertura { PeloCaixa, PeloBalcao, PeloCheque };
    struct Caso {
        Abertura abertura;
        QString nome;
        QStringList caixa, cheque;
        QString pedido;  // the order's customer afterwards
        QString codigo;  // the order's CodClientePedido afterwards
    } casos[] = {
        {PeloCaixa, "ANA", {"1"}, {}, "", ""},
        {PeloBalcao, "BIA", {}, {}, "BIA", "2"},
        // A customer chosen for a cheque never touches the open order.
        {PeloCheque, "ANA", {}, {"1"}, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome.toStdString() + " " + std::to_string(int(c.abertura)));
        caixa.clear();
        cheque.clear();
        PesquisaCliente* p = c.abertura == PeloCaixa    ? RotaCliente::AbrePesquisaCliente(sessao, RotaCliente::Origem::Caixa)
                             : c.abertura == PeloBalcao ? RotaCliente::AbrePesquisaCliente(sessao, RotaCliente::Origem::Balcao)
                                                        : RotaCliente::AbrePesquisaClienteCheque(sessao);
        Escolhe(p, c.nome);
        EXPECT_EQ(caixa, c.caixa);
        EXPECT_EQ(cheque, c.cheque);
        EXPECT_EQ(ClienteDoPedido(), c.pedido);
        EXPECT_EQ(CodigoDoPedido(), c.codigo);
        Janelas::DescarregaTodas();
        Apaga();
    }
}

TEST_F(Rota, ChequeDepoisDoBalcaoNaoTrocaOClienteDoPedido)
{
    PesquisaCliente* p = RotaCliente::AbrePesquisaCliente(sessao, RotaCliente::Origem::Balcao);
    Escolhe(p, "BIA");
    EXPECT_EQ(ClienteDoPedido(), "BIA");
    // The picker stays open; the cheque register opens it for itself.
    p = RotaCliente::AbrePesquisaClienteCheque(sessao);
    Escolhe(p, "ANA");
    EXPECT_EQ(cheque, QStringList({"1"}));
    EXPECT_EQ(ClienteDoPedido(), "BIA");
    EXPECT_EQ(CodigoDoPedido(), "2");
}

TEST_F(Rota, BalcaoFechadoEsqueceAOrigem)
{
    PesquisaCliente* p = RotaCliente::AbrePesquisaCliente(sessao, RotaCliente::Origem::Balcao);
    Janela<OrcamentoPedido>(sessao)->close();
    EXPECT_EQ(RotaCliente::OrigemPesquisa, RotaCliente::Origem::Nenhuma);
    Escolhe(p, "BIA");
    EXPECT_EQ(ClienteDoPedido(), "");
}

TEST_F(Rota, NovoClienteDoSeletorVaiParaQuemAbriu)
{
    PesquisaCliente* p = RotaCliente::AbrePesquisaCliente(sessao, RotaCliente::Origem::Balcao);
    p->Text1[PesquisaClienteDados::Nome]->setText("CARLA");
    p->NovoCliente();
    EXPECT_FALSE(Carregada<PesquisaCliente>());
    ClienteCaixa* c = SeCarregada<ClienteCaixa>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Origem(), RotaCliente::Origem::Balcao);
    EXPECT_EQ(c->Incluindo(), true);
    EXPECT_EQ(JanelaCadastro::Texto(c->Text1[ClienteCaixa::Caixas::Nome]), "CARLA");
    c->Salvar();
    ASSERT_EQ(Conta("Cliente", "NomeCliente = 'CARLA'"), 1);
    // "Adiconar no &pedido": the customer last shown to the order desk.
    c->MostraCliente(Valor("Cliente", "NomeCliente", "CARLA", "CodCliente").toString());
    c->AdicionarNoPedido();
    EXPECT_EQ(ClienteDoPedido(), "CARLA");
}

TEST_F(Rota, CadastroDoCaixa)
{
    Insere("CadastroNotaFiscal", {{"NumeroPedido", 8}, {"CodCliente", "2"}, {"TipoVenda", "Produto"},
                                  {"ValorPagar", "5,00"}, {"CodVendedor", "7"}, {"NomeVendedor", "ADMIN"}});
    sessao.Concede(Direito::Permanente);
    ClienteCaixa* c = RotaCliente::AbreCadastro(sessao, RotaCliente::Origem::Caixa);
    EXPECT_EQ(c->Botao.size(), 4);
    EXPECT_EQ(c->Botao[ClienteCaixa::Botoes::AdicionarPedido]->text(), "Adiconar no &pedido");
    EXPECT_FALSE(c->findChild<QWidget*>("ChekCliente"));
    ASSERT_TRUE(c->MostraCliente("2"));
    EXPECT_EQ(c->windowTitle(), "Cadastro de cliente    1   registros  --  Histórico Cliente 1   -  Aletrado por: MARIA");
    EXPECT_EQ(c->ModeloHistorico->Texto(0, 0), "8");
    EXPECT_EQ(c->ModeloHistorico->headerData(3, Qt::Horizontal).toString(), "Pagamneto");
    c->AdicionarNoPedido();
    EXPECT_EQ(caixa, QStringList({"2"}));

    // Closing drops typing without a question; deleting is soft even with
    // Permanente.
    static_cast<QLineEdit*>(c->Text1[ClienteCaixa::Caixas::Nome])->setText("X");
    const auto antes = servicos.mensagens.size();
    c->close();
    EXPECT_EQ(servicos.mensagens.size(), antes);
    c = RotaCliente::AbreCadastro(sessao, RotaCliente::Origem::Caixa);
    ASSERT_TRUE(c->MostraCliente("2"));
    servicos.respostas = {Resposta::Sim};
    c->Excluir();
    EXPECT_EQ(Valor("Cliente", "CodCliente", "2", "Excluidos").toInt(), -1);
}

} // namespace

} // namespace orderdesk
