// The sale cycle on a shop database: the state table of the till, the bar
// code, the cancellation's stock, the service-order line, the pending list.
#include "pos/tests/TelaFalsa.h"
#include "pos/DadosVenda.h"
#include "nucleo/ConfereDocumentos.h"
#include "platform/Janelas.h"
#include "shell/Avisos.h"

#include <QFile>
#include <QScopeGuard>
#include <optional>
#include "pos/EspacoNomes.h"

namespace pos {

namespace {

using Estado = CicloVenda::EstadoCaixa;

class Ciclo : public BancoCaixa {
protected:
    TelaFalsa tela;
    std::unique_ptr<DadosVendaBanco> dados;
    std::unique_ptr<CicloVenda> ciclo;

    void SetUp() override
    {
        BancoCaixa::SetUp();
        dados = std::make_unique<DadosVendaBanco>(banco);
        ciclo = std::make_unique<CicloVenda>(sessao, tela, *dados);
        ciclo->Carrega();
    }

    // A fresh shop and till for the next row of a table.
    void Reinicia()
    {
        ciclo.reset();
        dados.reset();
        banco.Fecha();
        QFile::remove(pasta.Arquivo("Norvat.mdb"));
        ApagaBaseDeTeste(baseServidor); // on a server, its database too
        tela = TelaFalsa();
        servicos.mensagens.clear();
        servicos.respostas.clear();
        SetUp();
    }

    // Brings the till into a state: free, open (a product line), saved or
    // finalised (as the header writer reports).
    void Leva(Estado e)
    {
        if (e == Estado::Livre)
            return;
        NovoProduto(900, QStringLiteral("7890000000900"), "50");
        ciclo->EnterItem(0, "7890000000900");
        if (e == Estado::Livre || e == Estado::Aberta)
            return;
        if (e == Estado::Finalizada)
            ciclo->Venda().finalizado = true;
        ciclo->NotaGravada(e == Estado::Finalizada);
    }
};

TEST_F(Ciclo, TabelaDeEstados)
{
    const QString livre = "Caixa principal ---- Venda iniciada livre";
    const QString iniciada = "Caixa principal ---- Venda iniciada  --  14/12/2026 -- 09:30:00--- por : ADMIN";
    struct Caso {
        Estado de; int tecla; Resposta resposta; Estado para;
        const char* legenda; bool pedido; bool finaliza; bool imprimir; int ativo; const char* titulo;
    };
    const Caso casos[] = {
        // F1 starts, cancels (Yes), keeps (No), releases.
        {Estado::Livre, 112, Resposta::Sim, Estado::Aberta, "Cance&la", false, false, false, 1, "iniciada"},
        {Estado::Aberta, 112, Resposta::Sim, Estado::Livre, "I&nicia venda", true, false, false, 0, "livre"},
        {Estado::Aberta, 112, Resposta::Nao, Estado::Aberta, "Cance&la", false, false, false, 1, "iniciada"},
        {Estado::Salva, 112, Resposta::Sim, Estado::Livre, "I&nicia venda", true, true, false, 0, "livre"},
        {Estado::Finalizada, 112, Resposta::Sim, Estado::Livre, "I&nicia venda", true, true, true, 0, "livre"},
        // F3, F4, F8, F11 (a command button with nothing to do) change no state.
        {Estado::Aberta, 114, Resposta::Sim, Estado::Aberta, "Cance&la", false, false, false, 1, "iniciada"},
        {Estado::Aberta, 115, Resposta::Sim, Estado::Aberta, "Cance&la", false, false, false, 1, "iniciada"},
        {Estado::Salva, 119, Resposta::Sim, Estado::Salva, "Liber&a", false, true, false, 1, "iniciada"},
        {Estado::Finalizada, 122, Resposta::Sim, Estado::Finalizada, "Liber&a", false, true, true, 1, "iniciada"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << int(c.de) << " F" << (c.tecla - 111));
        Reinicia();
        Leva(c.de);
        servicos.respostas = {c.resposta};
        ciclo->TeclaFuncao(c.tecla);
        const auto& t = ciclo->Tela();
        EXPECT_EQ(ciclo->Estado(), c.para);
        EXPECT_EQ(t.legendaInicia, c.legenda);
        EXPECT_EQ(t.pedidoHabilitado, c.pedido);
        EXPECT_EQ(t.finalizaHabilitado, c.finaliza);
        EXPECT_EQ(t.imprimirVisivel, c.imprimir);
        EXPECT_EQ(AtivoDe(ciclo->Venda()), c.ativo);
        EXPECT_EQ(t.titulo, QString(c.titulo) == "livre" ? livre : iniciada);
    }
}

TEST_F(Ciclo, ComandosRecusadosEMensagens)
{
    // Free at start-up: print answers "Finalize a venda...", exit ends the program.
    EXPECT_EQ(ciclo->Tela().titulo, "Caixa principal ---- Venda livre");
    ciclo->Imprimir();
    ciclo->Sair();
    EXPECT_EQ(Textos(), QStringList({"Finalize a venda antes de continuar"}));
    EXPECT_TRUE(tela.pedidos.contains("EncerraPrograma"));

    // A sale with a line: F2 asks to cancel first, exit and close warn.
    tela.pedidos.clear();
    Leva(Estado::Aberta);
    ciclo->TeclaFuncao(113);
    ciclo->Sair();
    EXPECT_FALSE(ciclo->PodeFechar());
    EXPECT_EQ(servicos.mensagens.at(1).texto,
              "Venda em andamento,a item na lista de produto cancele ou libere antes de prosseguir");
    EXPECT_EQ(servicos.mensagens.at(2).titulo, "Pedido em andamento");
    EXPECT_EQ(servicos.mensagens.at(2).texto,
              "Pedido ativo detectado\n cancele ou continue o pedido \n para fechar este formulário");
    EXPECT_FALSE(tela.pedidos.contains("EncerraPrograma"));

    // Finalised: changes refused, print prints.
    ciclo->NotaGravada(true);
    ciclo->Venda().finalizado = true;
    servicos.mensagens.clear();
    for (void (CicloVenda::*comando)() :
         {&CicloVenda::Produto, &CicloVenda::Salva, &CicloVenda::Finaliza, &CicloVenda::CadastroCliente})
        ((*ciclo).*comando)();
    ciclo->Imprimir();
    EXPECT_EQ(Textos(), QStringList({"Pedido finalizado,não permitido incluir produto", "Pedido finalizado,não permitido",
                                     "Pedido finalizado,não permitido", "Pedido finalizado,não permitido"}));
    EXPECT_EQ(servicos.mensagens.at(0).titulo, "Atenção proibido");
    EXPECT_TRUE(tela.pedidos.contains("ImprimeRecibo"));
    EXPECT_FALSE(tela.pedidos.contains("GravaTextoNota"));
}

TEST_F(Ciclo, FinalizaConfereAntesDaFormaDePagamento)
{
    Leva(Estado::Aberta); // one line of 10,00
    servicos.mensagens.clear();
    ciclo->Finaliza();
    // Less than the amount to pay: the payment terms judge it (a form in
    // instalments takes the rest; one paid at once is refused as the sale
    // is written).
    ciclo->Valores().PoePago(Centavos(500));
    ciclo->Finaliza();
    EXPECT_EQ(tela.pedidos.count("MostraFormaPagamento"), 1);
    EXPECT_EQ(ciclo->Venda().valorPago, Centavos(500));
    sessao.Concede(Direito::VendasLe, false);
    ciclo->Valores().PoePago(Centavos(1000));
    ciclo->Finaliza();
    // The logged user lacks the right: "Acesso Negado", no login asked.
    EXPECT_TRUE(Carregada<Negado>());
    EXPECT_FALSE(tela.pedidos.contains("MostraLogin"));
    sessao.Concede(Direito::VendasLe);
    ciclo->Finaliza();
    EXPECT_EQ(Textos(), QStringList({"Caixa valor pago está vazia"}));
    EXPECT_EQ(tela.pedidos.count("MostraFormaPagamento"), 2);
    EXPECT_EQ(ciclo->Venda().valorPagar, Centavos(1000));
    EXPECT_EQ(ciclo->Venda().valorPago, Centavos(1000));
    EXPECT_FALSE(ciclo->Tela().timePedido);
}

// A log out with lines on the list asks the release's question first: No
// keeps the sale and the user; Yes gives the stock back, then logs out.
TEST_F(Ciclo, LogOutComVendaPerguntaAntes)
{
    const QString pergunta = "Há item(ns) na lista que não foram salvos no pedido.\n"
                             "Clique Sim para liberar o caixa devolvendo-os ao estoque e Não para continuar.";
    ciclo->UsuarioAtivado();
    EXPECT_EQ(ciclo->Tela().legendaSair, "Lo&g Out");
    EXPECT_EQ(ciclo->Tela().usuario, "ADMIN");
    Leva(Estado::Aberta);
    EXPECT_EQ(Estoque(900), "49");
    servicos.respostas.push_back(Resposta::Nao);
    ciclo->TeclaFuncao(123);
    EXPECT_EQ(Textos(), QStringList{pergunta});
    EXPECT_EQ(ciclo->Tela().legendaSair, "Lo&g Out");
    EXPECT_EQ(ciclo->Tela().usuario, "ADMIN");
    EXPECT_FALSE(tela.pedidos.contains("LogOut"));
    EXPECT_EQ(ciclo->Linhas().size(), 1);
    EXPECT_EQ(Estoque(900), "49");

    ciclo->TeclaFuncao(123); // answered Sim
    EXPECT_EQ(ciclo->Tela().legendaSair, "Sa&ir");
    EXPECT_EQ(ciclo->Tela().dicaSair, "Clique para sai do programa");
    EXPECT_EQ(ciclo->Tela().usuario, "---------");
    EXPECT_TRUE(tela.pedidos.contains("LogOut"));
    EXPECT_EQ(ciclo->Linhas().size(), 0);
    EXPECT_EQ(ciclo->Estado(), Estado::Livre);
    EXPECT_EQ(Estoque(900), "50");
}

// Scans the till refuses are said on its notice line, never in a box: a
// finished sale, an unknown code; Enter on an empty box says nothing.
TEST_F(Ciclo, LeiturasRecusadasNaLinhaDeAviso)
{
    ciclo->UsuarioAtivado();
    ciclo->EnterItem(0, "");
    ciclo->EnterItem(0, "   ");
    EXPECT_EQ(tela.avisos, QStringList());
    Leva(Estado::Finalizada);
    servicos.mensagens.clear();
    ciclo->EnterItem(0, "7890000000900");
    ciclo->EnterItem(0, "7890000000999");
    EXPECT_EQ(tela.avisos, QStringList({"Este pedido já foi finalizado inicie outro.", "Produto não encontrado"}));
    EXPECT_EQ(Textos(), QStringList());
    EXPECT_EQ(ciclo->Linhas().size(), 1);
    EXPECT_EQ(Estoque(900), "49");
}

// An empty sale, or one already finalised, logs out at once.
TEST_F(Ciclo, LogOutSemItensSoltosNaoPergunta)
{
    for (const Estado e : {Estado::Livre, Estado::Finalizada}) {
        ciclo->UsuarioAtivado();
        Leva(e);
        servicos.mensagens.clear();
        ciclo->TeclaFuncao(123);
        EXPECT_EQ(Textos(), QStringList());
        EXPECT_EQ(ciclo->Tela().legendaSair, "Sa&ir");
        EXPECT_EQ(ciclo->Estado(), Estado::Livre);
    }
}

TEST_F(Ciclo, CodigoDeBarrasPulaExcluidosETomaEstoque)
{
    NovoProduto(1, QStringLiteral("7891000000001"), "5", -1);  // deleted: never sold
    NovoProduto(2, QStringLiteral("7891000000001"), "5");
    NovoProduto(3, QStringLiteral("7891000000010"), "2,5");
    ciclo->EnterItem(0, "7891000000001"); // starts the sale and adds product 2
    EXPECT_EQ(ciclo->Estado(), Estado::Aberta);
    EXPECT_FALSE(tela.pedidos.contains("LimpaTelaVenda") && tela.pedidos.lastIndexOf("LimpaTelaVenda") > 1)
        << "Enter starts the sale without emptying the customer";
    ciclo->EnterItem(0, "7891000000001"); // the same line grows
    ciclo->EnterItem(0, "7891%");         // typed % is no wildcard
    ciclo->EnterItem(0, "7891_00000001"); // nor is '_'
    ciclo->EnterItem(0, "78910000000017891000000001"); // two codes run together: more than a number holds
    ASSERT_EQ(ciclo->Linhas().size(), 1);
    EXPECT_EQ(ciclo->Linhas()[0].Texto(ColCodigo), "2");
    EXPECT_EQ(ciclo->Linhas()[0].Texto(ColQt), "2");
    EXPECT_EQ(ciclo->Linhas()[0].Texto(ColValTotal), "20,00");
    EXPECT_EQ(tela.avisos, QStringList({"Produto não encontrado", "Produto não encontrado", "Produto não encontrado"}));
    EXPECT_EQ(Textos(), QStringList()) << "a refused scan opens no box";
    EXPECT_EQ(Estoque(1), "5");
    EXPECT_EQ(Estoque(2), "3");
    EXPECT_EQ(tela.total, Centavos(2000));

    // A requested quantity: checked, and taken as typed.
    servicos.mensagens.clear();
    tela.quantidadeBusca = "1,5";
    ciclo->EnterItem(0, "7891000000010");
    tela.quantidadeBusca = "abc";
    ciclo->EnterItem(0, "7891000000010");
    tela.quantidadeBusca = "2";
    ciclo->EnterItem(0, "7891000000010");
    EXPECT_EQ(Estoque(3), "1");
    EXPECT_EQ(ciclo->Linhas()[1].Texto(ColQt), "1,5");
    EXPECT_EQ(ciclo->Linhas()[1].Texto(ColValTotal), "15,00");
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_TRUE(servicos.mensagens[0].texto.startsWith("Quantidade")) << servicos.mensagens[0].texto.toStdString();
    EXPECT_EQ(tela.avisos.last(), "Quantidade pedida é menor que estoque");
}

// A bar code kept as text (the file's number column holds a text too; the
// server's holds numbers only): found as typed, its wildcards plain text.
TEST_F(Ciclo, CodigoDeBarrasDeTextoSemCuringas)
{
    if (banco.NoServidor())
        GTEST_SKIP() << "a number column of the server holds numbers only";
    NovoProduto(4, QStringLiteral("78910%"), "9"); // typed % is plain text
    NovoProduto(5, QStringLiteral("A_B"), "9");
    ciclo->EnterItem(0, "78910%");
    ciclo->EnterItem(0, "7891%");         // no product has that code
    ciclo->EnterItem(0, "AXB");           // '_' is no wildcard
    ciclo->EnterItem(0, "a_b");           // letters without regard to case
    ASSERT_EQ(ciclo->Linhas().size(), 2);
    EXPECT_EQ(ciclo->Linhas()[0].Texto(ColCodigo), "4");
    EXPECT_EQ(ciclo->Linhas()[1].Texto(ColCodigo), "5");
    EXPECT_EQ(tela.avisos, QStringList({"Produto não encontrado", "Produto não encontrado"}));
    EXPECT_EQ(Estoque(4), "8");
    EXPECT_EQ(Estoque(5), "8");
}

TEST_F(Ciclo, SemDireitoDeVenderNadaSai)
{
    NovoProduto(7, QStringLiteral("123"), "4");
    sessao.Concede(Direito::VendasLe, false);
    // Logged in without the right to sell: "Acesso Negado", and no sale
    // starts.
    ASSERT_FALSE(sessao.usuario.nome.isEmpty());
    ciclo->EnterItem(0, "123");
    EXPECT_TRUE(Textos().isEmpty());
    EXPECT_TRUE(Carregada<Negado>());
    EXPECT_FALSE(tela.pedidos.contains("MostraLogin"));
    EXPECT_EQ(ciclo->Estado(), CicloVenda::EstadoCaixa::Livre);
    EXPECT_TRUE(ciclo->Linhas().isEmpty());
    EXPECT_EQ(Estoque(7), "4");
    // Nobody logged in: the login is asked for.
    sessao.usuario.nome.clear();
    ciclo->EnterItem(0, "123");
    EXPECT_EQ(Textos(), QStringList({"Você não fez o login no sistema"}));
    EXPECT_TRUE(tela.pedidos.contains("MostraLogin"));
    EXPECT_TRUE(ciclo->Linhas().isEmpty());
    EXPECT_EQ(Estoque(7), "4");
}

TEST_F(Ciclo, CancelamentoDevolveSoProdutos)
{
    struct Caso { bool finalizada; const char* estoque10; const char* estoque11; bool aviso; };
    const Caso casos[] = {{false, "10", "7", true}, {true, "9", "5", false}};
    for (const auto& c : casos) {
        Reinicia();
        NovoProduto(10, QStringLiteral("100"), "10");
        NovoProduto(11, QVariant(), "7"); // no bar code: found by its code alone
        NovoProduto(12, QStringLiteral("12"), "3");
        ciclo->EnterItem(0, "100");
        // A line of product 11 as a reopened order brings it, and a
        // service-order line whose code is the number of product 12.
        QList<LinhaVenda> linhas = ciclo->Linhas();
        LinhaVenda semEan;
        semEan.PoeTexto(ColCodigo, "11");
        semEan.PoeTexto(ColQt, "2");
        linhas.append(semEan);
        LinhaVenda os;
        os.PoeTexto(ColCodigo, "12");
        os.PoeTexto(ColQt, "1");
        os.PoeTexto(ColVendaTipo, "Conserto");
        linhas.append(os);
        ciclo->PoeLinhas(linhas);
        banco.Altera("UPDATE Produto SET QuantidadeEstoque = '5' WHERE CodPeca = 11");
        if (c.finalizada)
            ciclo->Venda().finalizado = true;
        servicos.respostas = {Resposta::Sim};
        ciclo->InicioVenda();
        EXPECT_EQ(Estoque(10), c.estoque10) << c.finalizada;
        EXPECT_EQ(Estoque(11), c.estoque11) << c.finalizada;
        EXPECT_EQ(Estoque(12), "3") << "a service-order line never moves stock";
        EXPECT_EQ(tela.pedidos.contains("AvisoExcluido Cancelando"), c.aviso);
        EXPECT_TRUE(ciclo->Linhas().isEmpty());
        EXPECT_FALSE(ciclo->Venda().finalizado);
        EXPECT_EQ(AtivoDe(ciclo->Venda()), 0);
        EXPECT_EQ(servicos.mensagens.back().texto, "Você quer cancelar este pedido ?");
        EXPECT_EQ(servicos.mensagens.back().titulo, "Cancelamento de venda");
    }
}

TEST_F(Ciclo, CancelamentoVazioNaoAvisa)
{
    ciclo->InicioVenda();
    servicos.respostas = {Resposta::Sim};
    ciclo->InicioVenda();
    EXPECT_FALSE(tela.pedidos.join(',').contains("AvisoExcluido"));
    EXPECT_EQ(ciclo->Estado(), Estado::Livre);
}

class Pendentes : public Ciclo {
protected:
    void Pedido(qint64 numero, int finalizado, int orcamento, const QVariant& cliente, const QVariant& tipo,
                const QVariant& data = QVariant())
    {
        Insere("CadastroNotaFiscal", {{"NumeroPedido", numero}, {"Finalizado", finalizado}, {"Orcamento", orcamento},
                                      {"NomeCliente", cliente}, {"TipoVenda", tipo}, {"ValorPagar", "12,50"},
                                      {"ValorTotal", "12,50"}, {"NomeVendedor", "ANA"}, {"DataPedido", data},
                                      {"HoraPedido", "10:15"}, {"NumeroOS", numero * 10}});
    }
};

TEST_F(Pendentes, ListaEEscolha)
{
    // The rows of LPed chosen (the list runs newest first).
    enum Linha : int { Primeira, Segunda, Terceira };
    ciclo->ListaPedidosPendentes();
    EXPECT_FALSE(ciclo->Tela().lpedHabilitado);
    ciclo->Lped_Click(Linha::Primeira);
    EXPECT_EQ(Textos(), QStringList({"Não tem item a exibir"}));

    Pedido(11, 0, 0, QVariant(), "Conserto", "2026/12/01");
    Pedido(12, 0, 0, "JOÃO", "Conserto");
    Pedido(13, 0, -1, "QUOTE", "Produto");
    Pedido(14, -1, 0, "FINAL", "Produto");
    Pedido(15, 0, 0, "MARIA", QVariant());
    ciclo->ListaPedidosPendentes();
    const auto& p = ciclo->Pendentes();
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(p[0].pedido, "15");
    EXPECT_EQ(p[1].pedido, "12");
    EXPECT_EQ(p[2].pedido, "11");
    EXPECT_EQ(p[2].tipoVenda, "Produto") << "no customer name shows Produto";
    EXPECT_EQ(p[2].data, "01/12/2026");
    EXPECT_EQ(p[1].data, "");
    EXPECT_EQ(p[1].situacao, "Pendente");
    EXPECT_EQ(p[1].valorPagar, "12,50");
    EXPECT_TRUE(ciclo->Tela().lpedHabilitado);

    // A service-order bill becomes one line, read by its CodPedido.
    ciclo->Lped_Click(Linha::Segunda);
    EXPECT_EQ(ciclo->Venda().numeroPedido, "12");
    EXPECT_EQ(ciclo->Venda().tipoVenda, "Conserto");
    EXPECT_EQ(ciclo->Venda().linhaPedido, 2);
    EXPECT_EQ(ciclo->Tela().legendaItens, "Ordem serviço: 12");
    ASSERT_EQ(ciclo->Linhas().size(), 1);
    const LinhaVenda& l = ciclo->Linhas()[0];
    EXPECT_EQ(l.Texto(ColCodigo), "120");
    EXPECT_EQ(l.Texto(ColDescricao), "JOÃO");
    EXPECT_EQ(l.Texto(ColQt), "1");
    EXPECT_EQ(l.Texto(ColUn), "UN");
    EXPECT_EQ(l.Texto(ColValTotal), "12,50");
    EXPECT_EQ(l.Texto(ColVendaTipo), "Conserto");
    EXPECT_EQ(tela.total, Centavos(1250));

    // With a line on the sale another choice is refused.
    servicos.mensagens.clear();
    ciclo->Lped_Click(Linha::Terceira);
    EXPECT_EQ(Textos(), QStringList({"Venda em andamento,a item na lista de produto cancele ou libere antes de prosseguir"}));

    // A Produto order goes to the opening of saved orders.
    ciclo->PoeLinhas({});
    ciclo->Lped_Click(Linha::Terceira);
    EXPECT_TRUE(tela.pedidos.contains("AbrePedidoOrcamento"));
    EXPECT_EQ(ciclo->Venda().numeroPedido, "11");
}

TEST_F(Pendentes, BancoInacessivelGuardaALista)
{
    Pedido(21, 0, 0, "ANA", "Produto");
    ciclo->ListaPedidosPendentes();
    ASSERT_EQ(ciclo->Pendentes().size(), 1);
    {
        // (A table the books' journal watches goes only in a whole-table load.)
        Transacao t(banco);
        CargaInteira carga(banco);
        banco.ExecutaProprio("ALTER TABLE CadastroNotaFiscal RENAME TO Outra");
        t.Confirma();
    }
    ciclo->ListaPedidosPendentes();
    ciclo->ListaPedidosPendentes(); // the timer again: one message only
    EXPECT_EQ(ciclo->Pendentes().size(), 1);
    EXPECT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].icone, Icone::Critico);
}

// The till left idle while the server ends its connection (as a server
// that stops does to every client) or its file is closed: the pending
// list's next turn tells it under the title of a lost connection, not the
// form's "Erro ao carregar formulário", and keeps the list it had.
TEST_F(Pendentes, ConexaoPerdidaTemOTituloDaConexao)
{
    Pedido(21, 0, 0, "ANA", "Produto");
    ciclo->ListaPedidosPendentes();
    ASSERT_EQ(ciclo->Pendentes().size(), 1);
    const bool servidor = banco.NoServidor();
    std::optional<Banco> admin;
    if (servidor) {
        // A session ended while idle is replaced at the next turn, unseen;
        // with no new session to be had, the turn tells it.
        admin.emplace();
        ASSERT_TRUE(admin->AbreServidor(schema::ServicoDeTeste()));
        admin->ExecutaForaDeTransacao(QStringLiteral("SELECT pg_terminate_backend(?, 5000)"),
                              {banco.Inteiro(QStringLiteral("SELECT pg_backend_pid()"))});
        ciclo->ListaPedidosPendentes();
        EXPECT_EQ(servicos.mensagens.size(), 0u) << servicos.mensagens.front().texto.toStdString();
        admin->ExecutaForaDeTransacao(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS false").arg(baseServidor));
        admin->ExecutaForaDeTransacao(QStringLiteral("SELECT pg_terminate_backend(?, 5000)"),
                              {banco.Inteiro(QStringLiteral("SELECT pg_backend_pid()"))});
    } else {
        banco.Fecha();
    }
    const auto volta = qScopeGuard([&] {
        if (admin)
            admin->ExecutaForaDeTransacao(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS true").arg(baseServidor));
    });
    ciclo->ListaPedidosPendentes();
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].titulo, servidor ? QStringLiteral("Conexão com o servidor de banco de dados perdida")
                                                     : QStringLiteral("Banco de dados desconectado"));
    EXPECT_EQ(ciclo->Pendentes().size(), 1);
}

} // namespace

} // namespace pos
