// The cashier window and the till's login window, headless: start-up, the
// names of the controls, keys and boxes, and the login ladder with the rights.
#include "pos/FrenteCaixa.h"
#include "pos/LoginCaixa.h"
#include "pos/tests/TelaFalsa.h"
#include "nucleo/Dialeto.h"
#include "nucleo/Ini.h"
#include "platform/Janelas.h"
#include "platform/testes/Teclado.h"
#include "nucleo/Senha.h"
#include "shell/Avisos.h"

#include <QApplication>
#include <QDir>
#include "pos/EspacoNomes.h"

namespace pos {

namespace {

// Drives the cashier window and the login as an operator would, with keys, clicks and focus
// changes, then reads back the controls, the stored rows and the messages gathered in servicos.
// Tests open the till through Abre, which loads the form against the session and the ini file
// prepared in SetUp. Answers to questions must be queued in servicos.respostas before the action
// that asks them. The hooks of the two windows belong to the classes, not to one window, so
// TearDown has to clear them between tests.
class Janela : public BancoCaixa {
protected:
    void SetUp() override
    {
        BancoCaixa::SetUp();
        // The program folder is set before ArquivoIni() is asked for the path of the ini file.
        DefinePastaPrograma(pasta.Caminho());
        GravaIni("Local", "Servidor", "True", ArquivoIni());
        // Tests start with nobody logged in; those that need a user name set it themselves.
        sessao.usuario.nome.clear();
        // The cashier window is looked up when the login succeeds, not captured here, so a till
        // that is not loaded is simply skipped.
        LoginCaixa::DefineAoEntrar([] {
            if (FrenteCaixa* c = SeCarregada<FrenteCaixa>())
                c->UsuarioAtivado();
        });
    }
    void TearDown() override
    {
        // Some tests install hooks that capture their local variables by reference. Those
        // variables are gone by now, so the hooks are dropped before the base teardown can set off
        // a call to one.
        LoginCaixa::DefineAoEntrar(nullptr);
        FrenteCaixa::ganchos() = {};
        BancoCaixa::TearDown();
        DefinePastaPrograma({});
    }

    FrenteCaixa* Abre()
    {
        // The qualification is needed: inside this fixture the plain name Janela means the fixture
        // class itself.
        FrenteCaixa* c = platform::Janela<FrenteCaixa>(sessao);
        EXPECT_TRUE(c->Form_Load());
        return c;
    }

    // For vendas and cliente, -1 grants the right and 0 denies it. ChequeAl is fixed at denied and
    // ProdutoAl at granted, the latter so that a test can show the till does not take it over.
    void NovoUsuario(const QString& codigo, const QString& nome, QString senha, int vendas, int cliente)
    {
        // The password is stored encoded, while the login box is given the plain text.
        banco.Altera("INSERT INTO Usuario (CodUsuario, NomeUsuario, Senha, VendasLe, ClienteAl, ChequeAl, ProdutoAl) "
                      "VALUES (?, ?, ?, ?, ?, 0, -1)",
                      {codigo, nome, CodificaSenha(senha), vendas, cliente});
    }
};

TEST_F(Janela, PartidaNoServidorENaEstacao)
{
    // Caminho points somewhere else on purpose; otherwise the next check could not tell which of
    // the two settings was used.
    GravaIni("Local", "Caminho", "/outro/lugar", ArquivoIni());
    FrenteCaixa* c = Abre();
    EXPECT_EQ(sessao.local.caminhoBanco, pasta.Caminho()) << "Servidor True wins over Caminho";
    EXPECT_EQ(c->txtInfo[FrenteCaixa::Informacoes::Papel]->text(), "Servidor");
    EXPECT_EQ(c->txtInfo[FrenteCaixa::Informacoes::Usuario]->text(), "");
    EXPECT_EQ(c->windowTitle(), "Caixa principal ---- Venda livre");
    EXPECT_FALSE(c->Venda().finalizado);
    // Controls are found by object name with the index in brackets. The numbering has gaps, as the
    // missing Botao(12) shows, so an index must not be taken for a position.
    for (const char* nome : {"Botao(0)", "Botao(11)", "Botao(24)", "TxtValor(8)", "TxtItem(0)", "TxtBusca(2)", "LPed",
                             "LProd", "LBusca", "Frame(12)", "FormaDesconto(1)", "TipoDesconto(0)", "txtInfo(1)",
                             "Etiqueta(27)", "TxtCPFCNPJ", "TimePedido", "Trelogio"})
        EXPECT_TRUE(c->findChild<QObject*>(nome)) << nome;
    EXPECT_FALSE(c->findChild<QObject*>("Botao(12)"));
    EXPECT_TRUE(c->TimePedido->isActive());
    // The interval is in milliseconds: 65 seconds.
    EXPECT_EQ(c->TimePedido->interval(), 65000);
    // The window is unloaded before the ini changes, so that the next Abre loads the form anew and
    // reads the new settings.
    Janelas::DescarregaTodas();
    Apaga();

    // [Local] read as the main program reads it: a Servidor that is neither
    // true nor false is the server; a workstation's relative path starts at
    // the program folder, never at the working folder.
    struct Caso {
        // The paths are QString because they are built from the test folder at run time; papel is
        // the role shown in the window.
        const char* servidor;
        QString caminho;
        const char* papel;
        QString pastaBanco;
    };
    // With Servidor "0" and Caminho "dados" the database folder is "dados" under the program
    // folder. An empty path on a workstation gives the program folder itself.
    const Caso casos[] = {
        {"", "/outro/lugar", "Servidor", pasta.Caminho()},
        {"talvez", "/outro/lugar", "Servidor", pasta.Caminho()},
        {"False", pasta.Caminho(), "Estação trabalho", pasta.Caminho()},
        {"0", "dados", "Estação trabalho", QDir(pasta.Caminho()).filePath("dados")},
        {"False", "", "Estação trabalho", pasta.Caminho()},
    };
    // The working folder is moved away from the program folder, so a relative path resolved
    // against the wrong one gives a different result and fails.
    QDir::setCurrent(QDir::tempPath());
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.servidor) + " / " + k.caminho.toStdString());
        GravaIni("Local", "Servidor", k.servidor, ArquivoIni());
        GravaIni("Local", "Caminho", k.caminho, ArquivoIni());
        c = Abre();
        EXPECT_EQ(c->txtInfo[FrenteCaixa::Informacoes::Papel]->text(), QString::fromUtf8(k.papel));
        EXPECT_EQ(sessao.local.caminhoBanco, QDir(k.pastaBanco).absolutePath());
        Janelas::DescarregaTodas();
        Apaga();
    }

    servicos.outraCopia = true;
    // Form_Load is called directly because Abre expects it to succeed. With another copy running
    // it returns false and shows no message.
    EXPECT_FALSE(platform::Janela<FrenteCaixa>(sessao)->Form_Load());
    EXPECT_TRUE(servicos.mensagens.empty());
}

TEST_F(Janela, TeclasDeFuncaoECodigoDeBarras)
{
    // The stock of 3 and the price of 1.234,50 are the base of the figures below.
    NovoProduto(5, QStringLiteral("7895"), "3", 0, "1.234,50");
    sessao.usuario.nome = "ADMIN";
    sessao.usuario.codigo = "1";
    FrenteCaixa* c = Abre();
    Aperta(c->TxtValor[FrenteCaixa::Valores::ValorPago], Qt::Key_F1); // F1 from a value box starts the sale
    // One button starts and cancels the sale; its caption tells which of the two F1 will do next.
    EXPECT_EQ(c->Botao[FrenteCaixa::Botoes::InicioVenda]->text(), "Cance&la");
    EXPECT_FALSE(c->Botao[FrenteCaixa::Botoes::Pedido]->isEnabled());
    EXPECT_TRUE(c->windowTitle().startsWith("Caixa principal ---- Venda iniciada  --  "));
    Tecla(c->TxtItem[FrenteCaixa::Itens::CodigoBarra], "7895\n");
    ASSERT_EQ(c->LProd->model()->rowCount(), 1);
    EXPECT_EQ(c->LProd->model()->index(0, 0).data().toString(), "5");
    EXPECT_EQ(c->TxtValor[FrenteCaixa::Valores::Total]->text(), "1.234,50");
    EXPECT_EQ(c->TxtItem[FrenteCaixa::Itens::Unitario]->text(), "1.234,50");
    // The box is emptied after a sale, ready for the next code.
    EXPECT_EQ(c->TxtItem[FrenteCaixa::Itens::CodigoBarra]->text(), "");
    // Stock leaves at the scan, not at the finalisation: 3 becomes 2 here.
    EXPECT_EQ(Estoque(5), "2");

    // The sale discount: 10 % off, then a surcharge, then a half-typed entry.
    c->TipoDesconto[FrenteCaixa::Tipos::Percentual]->click();
    // Setting the text is enough to recalculate, without Enter: 10 % of 1.234,50 is 123,45,
    // leaving 1.111,05.
    c->TxtValor[FrenteCaixa::Valores::ValorDescontoGeral]->setText("10");
    EXPECT_EQ(c->TxtValor[FrenteCaixa::Valores::ValorDesconto]->text(), "123,45");
    EXPECT_EQ(c->TxtValor[FrenteCaixa::Valores::ValorPagar]->text(), "1.111,05");
    // Switching to a surcharge recalculates with the 10 still in the box: 1.234,50 + 123,45 =
    // 1.357,95.
    c->FormaDesconto[FrenteCaixa::Formas::Acrescimo]->click();
    EXPECT_EQ(c->Frame[FrenteCaixa::Quadros::Desconto]->title(), "&Acrécimo:");
    EXPECT_EQ(c->TxtValor[FrenteCaixa::Valores::ValorPagar]->text(), "1.357,95");
    c->TxtValor[FrenteCaixa::Valores::ValorDescontoGeral]->setText(",,");
    EXPECT_EQ(c->TxtValor[FrenteCaixa::Valores::ValorPagar]->text(), "1.234,50");
    // The dot separates thousands, so this is 1.300,00 and the change is 1.300,00 - 1.234,50 =
    // 65,50.
    c->TxtValor[FrenteCaixa::Valores::ValorPago]->setText("1.300");
    EXPECT_EQ(c->TxtValor[FrenteCaixa::Valores::ValorTroco]->text(), "65,50");

    // The close box warns while the sale is active; F1 then Yes cancels.
    EXPECT_FALSE(c->close());
    // The answer is queued first, because the question is asked while the key is being handled.
    servicos.respostas = {Resposta::Sim};
    Aperta(c->LProd, Qt::Key_F1);
    // Cancelling puts the scanned unit back into stock.
    EXPECT_EQ(Estoque(5), "3");
    EXPECT_EQ(c->Botao[FrenteCaixa::Botoes::InicioVenda]->text(), "I&nicia venda");
    // The caption after a cancelled sale differs from the "Venda livre" of a till just opened.
    EXPECT_EQ(c->windowTitle(), "Caixa principal ---- Venda iniciada livre");
    EXPECT_EQ(c->LProd->model()->rowCount(), 0);
    // F-keys do nothing in the customer box.
    Aperta(c->TxtCPFCNPJ, Qt::Key_F1);
    EXPECT_EQ(c->Botao[FrenteCaixa::Botoes::InicioVenda]->text(), "I&nicia venda");
}

// A scanned line shows while its write reaches the disk; a write refused
// takes it off again, the list and the total as they were.
TEST_F(Janela, LinhaRecusadaNaGravacaoSaiDaLista)
{
    NovoProduto(5, QStringLiteral("7895"), "3", 0, "10,00");
    NovoProduto(6, QStringLiteral("7896"), "3", 0, "2,00");
    FrenteCaixa* c = Abre();
    QLineEdit* barras = c->TxtItem[FrenteCaixa::Itens::CodigoBarra];
    Tecla(barras, "7895\n");
    ASSERT_EQ(c->LProd->model()->rowCount(), 1);
    int mostradas = 0;
    // The final row count cannot show that the line appeared and was taken off again, so the
    // insertions are counted as they happen.
    QObject::connect(c->LProd->model(), &QAbstractItemModel::rowsInserted, [&] { ++mostradas; });
    // A trigger makes the database refuse inserts into CaixaVendaAberta. The SQL comes from the
    // connection's dialect as a list of statements, run one after the other.
    for (const QString& s : DialetoDaConexao(banco).GatilhoRecusa(QStringLiteral("Falha"), QStringLiteral("BEFORE"),
                                                                QStringLiteral("INSERT"), QStringLiteral("CaixaVendaAberta"),
                                                                QString(), QStringLiteral("disco cheio")))
        banco.ExecutaProprio(s);
    servicos.mensagens.clear();
    Tecla(barras, "7896\n");
    EXPECT_EQ(mostradas, 1);
    ASSERT_EQ(c->LProd->model()->rowCount(), 1);
    EXPECT_EQ(c->LProd->model()->index(0, 0).data().toString(), "5");
    EXPECT_EQ(c->TxtValor[FrenteCaixa::Valores::Total]->text(), "10,00");
    // The refused line leaves the stock untouched as well.
    EXPECT_EQ(Estoque(6), "3");
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].titulo, "Erro ao gravar item no pedido,Informe o erro ao suporte.");
    // With the trigger gone the same scan must succeed, which shows that the refusal left nothing
    // behind to block the sale.
    for (const QString& s : DialetoDaConexao(banco).ApagaGatilho(QStringLiteral("Falha"), QStringLiteral("CaixaVendaAberta")))
        banco.ExecutaProprio(s);
    // Cleared so that the second scan starts from an empty box, whatever the refused one left in
    // it.
    barras->clear();
    Tecla(barras, "7896\n");
    ASSERT_EQ(c->LProd->model()->rowCount(), 2);
    EXPECT_EQ(c->LProd->model()->index(1, 0).data().toString(), "6");
    EXPECT_EQ(c->TxtValor[FrenteCaixa::Valores::Total]->text(), "12,00");
}

TEST_F(Janela, BuscaPrecoSalvaEAbrePedido)
{
    NovoProduto(5, QStringLiteral("7895"), "3", 0, "10,00");
    NovoProduto(6, QStringLiteral("7896"), "3", 0, "2,00");
    sessao.usuario.nome = "ADMIN";
    sessao.usuario.codigo = "1";
    sessao.Concede(Direito::VendasLe);
    FrenteCaixa* c = Abre();

    // The description search lists both; Enter on the second row adds it.
    Tecla(c->TxtBusca[FrenteCaixa::Buscas::BuscaDescricao], "produto\n");
    ASSERT_EQ(c->LBusca->model()->rowCount(), 2);
    EXPECT_EQ(c->TxtItem[FrenteCaixa::Itens::CodigoPeca]->text(), QStringLiteral("6")); // the last one found
    EXPECT_EQ(c->LBusca->model()->index(1, 1).data().toString(), QStringLiteral("PRODUTO 6"));
    EXPECT_TRUE(c->LBusca->isEnabled());
    Tecla(c->LBusca, "x"); // typing in the list does nothing
    // Row 1 is PRODUTO 6. The current row has to be set first, as Enter in the list adds the
    // chosen one.
    c->LBusca->setCurrentIndex(c->LBusca->model()->index(1, 0));
    Aperta(c->LBusca, Qt::Key_Return);
    // Enter in the list starts the sale by itself; F1 was not pressed before it.
    EXPECT_EQ(c->Botao[FrenteCaixa::Botoes::InicioVenda]->text(), "Cance&la");
    ASSERT_EQ(c->LProd->model()->rowCount(), 1);
    EXPECT_EQ(c->LProd->model()->index(0, 0).data().toString(), "6");
    EXPECT_EQ(Estoque(6), "2");
    // The quantity box adds the row chosen in the list.
    c->LBusca->setCurrentIndex(c->LBusca->model()->index(0, 0));
    Tecla(c->TxtBusca[FrenteCaixa::Buscas::BuscaQuantidade], "2\n");
    EXPECT_EQ(c->LProd->model()->rowCount(), 2);
    EXPECT_EQ(Estoque(5), "1");
    // One unit at 2,00 and two at 10,00 make 22,00.
    EXPECT_EQ(c->TxtValor[FrenteCaixa::Valores::Total]->text(), "22,00");

    // A new price for the first line: the totals follow.
    c->LProd->setCurrentIndex(c->LProd->model()->index(1, 0));
    // Row 1 holds product 5 with quantity 2, since product 6 was added first. The click handler is
    // called before the price is typed, so that the new price has a line to go to: 2,00 + 2 x 9,00
    // = 20,00.
    c->Ciclo().ClicaLProd(1);
    Tecla(c->TxtValor[FrenteCaixa::Valores::PrecoPor], "9\n");
    EXPECT_EQ(c->TxtValor[FrenteCaixa::Valores::PrecoPor]->text(), "9,00");
    EXPECT_EQ(c->TxtValor[FrenteCaixa::Valores::Total]->text(), "20,00");
    EXPECT_EQ(c->TxtValor[FrenteCaixa::Valores::ValorPagar]->text(), "20,00");

    // Saved: header and items; released and opened again from the list.
    c->Salva();
    // A saved order gives the same button its third meaning, to release the order.
    EXPECT_EQ(c->Botao[FrenteCaixa::Botoes::InicioVenda]->text(), "Liber&a");
    EXPECT_EQ(Valor("CadastroNotaFiscal", "NumeroPedido", 1, "ValorTotal").toString(), "20,00");
    EXPECT_EQ(banco.Valor("SELECT COUNT(*) FROM CadastroPecasNota WHERE NumeroPedido = 1").toInt(), 2);
    // Releasing asks for confirmation, here answered with Yes.
    servicos.respostas = {Resposta::Sim};
    c->InicioVenda();
    EXPECT_EQ(c->Botao[FrenteCaixa::Botoes::InicioVenda]->text(), "I&nicia venda");
    c->ListaPedidosPendentes();
    // Releasing takes the order off the till but not out of the database, so it is listed as
    // pending.
    ASSERT_EQ(c->LPed->topLevelItemCount(), 1);
    c->LPed->setCurrentItem(c->LPed->topLevelItem(0));
    // The handler opens the current item of the list, which is why the item is chosen on the line
    // above.
    c->Lped_Click();
    EXPECT_EQ(c->LProd->model()->rowCount(), 2);
    EXPECT_EQ(c->Botao[FrenteCaixa::Botoes::InicioVenda]->text(), "Liber&a");
    EXPECT_TRUE(c->Botao[FrenteCaixa::Botoes::Finaliza]->isEnabled());
    EXPECT_EQ(c->TxtValor[FrenteCaixa::Valores::ValorPagar]->text(), "20,00");
    EXPECT_EQ(c->Venda().numeroPedido, "1");
}

// The pending orders' list follows the stored orders whatever changed
// among them: an order saved or finished, a value changed, the lot gone;
// the row chosen stays chosen while its order is listed.
TEST_F(Janela, ListaPendentesSegueOsPedidos)
{
    FrenteCaixa* c = Abre();
    const auto novo = [&](int numero, const QString& valor) {
        return Insere("CadastroNotaFiscal", {{"NumeroPedido", numero}, {"ValorPagar", valor}, {"Finalizado", 0},
                                             {"Orcamento", 0}, {"Excluido", 0}, {"NomeVendedor", "ADMIN"},
                                             {"DataPedido", "2026/12/16"}, {"HoraPedido", "10:00"}});
    };
    // Orders 1 to 6 are worth 1,00 to 6,00, so a row's value tells which order it belongs to.
    for (int n = 1; n <= 6; ++n)
        novo(n, QStringLiteral("%1,00").arg(n));
    // Flattens the list on screen, one string per row with its columns joined by bars, so that a
    // stale cell shows up in the comparison.
    const auto linhas = [&] {
        QStringList r;
        for (int i = 0; i < c->LPed->topLevelItemCount(); ++i) {
            QStringList colunas;
            for (int k = 0; k < c->LPed->columnCount(); ++k)
                colunas << c->LPed->topLevelItem(i)->text(k);
            r << colunas.join(QLatin1Char('|'));
        }
        return r;
    };
    // Builds the same strings from the orders as the sale cycle reads them. The fields must stand
    // in the order of the list's columns, or equal data would compare as different.
    const auto esperadas = [&] {
        QStringList r;
        for (const PedidoPendente& p : c->Ciclo().Pendentes())
            r << QStringList{p.codAuto, p.pedido, p.situacao, p.valorPagar, p.vendedor, p.cliente, p.tipoVenda, p.data,
                             p.hora}
                     .join(QLatin1Char('|'));
        return r;
    };
    const auto pedidos = [&] {
        QStringList r;
        for (int i = 0; i < c->LPed->topLevelItemCount(); ++i)
            r << c->LPed->topLevelItem(i)->text(1);
        return r.join(QLatin1Char(' '));
    };
    // An empty text means that no row is chosen.
    const auto escolhido = [&] { return c->LPed->currentItem() ? c->LPed->currentItem()->text(1) : QString(); };
    c->ListaPedidosPendentes();
    ASSERT_EQ(pedidos(), "6 5 4 3 2 1");
    // The highest number comes first, so row 2 is order 4.
    c->LPed->setCurrentItem(c->LPed->topLevelItem(2));
    ASSERT_EQ(escolhido(), "4");

    // A step is a change to the stored orders, followed by the order numbers and the chosen order
    // expected after the refresh.
    struct Passo {
        const char* muda;
        QVariantList valores;
        const char* pedidos;
        const char* escolhido;
    };
    // The steps build on one another. Once order 4 is finished the choice becomes empty instead of
    // moving to a neighbour, and it stays empty. The last step brings back 2 and 8 alone, because
    // 7 and 1 are still marked as deleted.
    const Passo passos[] = {
        {"INSERT INTO CadastroNotaFiscal (NumeroPedido, ValorPagar, Finalizado, Orcamento, Excluido) "
         "VALUES (7, '7,00', 0, 0, 0)", {}, "7 6 5 4 3 2 1", "4"},
        {"UPDATE CadastroNotaFiscal SET Finalizado = -1 WHERE NumeroPedido = ?", {5}, "7 6 4 3 2 1", "4"},
        {"UPDATE CadastroNotaFiscal SET ValorPagar = '30,00' WHERE NumeroPedido = ?", {3}, "7 6 4 3 2 1", "4"},
        {"UPDATE CadastroNotaFiscal SET Excluido = -1 WHERE NumeroPedido IN (?, ?)", {7, 1}, "6 4 3 2", "4"},
        {"UPDATE CadastroNotaFiscal SET Finalizado = -1 WHERE NumeroPedido = ?", {4}, "6 3 2", ""},
        {"INSERT INTO CadastroNotaFiscal (NumeroPedido, ValorPagar, Finalizado, Orcamento, Excluido) "
         "VALUES (8, '8,00', 0, 0, 0)", {}, "8 6 3 2", ""},
        {"UPDATE CadastroNotaFiscal SET Finalizado = -1", {}, "", ""},
        {"UPDATE CadastroNotaFiscal SET Finalizado = 0 WHERE NumeroPedido IN (?, ?)", {2, 8}, "8 2", ""},
    };
    for (const Passo& p : passos) {
        // The change goes straight to the database, behind the window's back, so the list has to
        // be refreshed before it is read.
        banco.Altera(QString::fromUtf8(p.muda), p.valores);
        c->ListaPedidosPendentes();
        EXPECT_EQ(pedidos(), p.pedidos) << p.muda;
        // The numbers alone would miss the step that changes order 3 to 30,00; the full rows catch
        // it.
        EXPECT_EQ(linhas(), esperadas()) << p.muda;
        EXPECT_EQ(escolhido(), p.escolhido) << p.muda;
    }
}

TEST_F(Janela, CaixaCpfCnpj)
{
    FrenteCaixa* c = Abre();
    c->TxtCPFCNPJ->setText("123.456.789-09");
    // The check runs when the box loses the focus; setting the text does not set it off.
    Foco(c->TxtCPFCNPJ, QEvent::FocusOut);
    EXPECT_EQ(c->TxtCPFCNPJ->text(), "123-456-789/09");
    // The sale keeps the box's text (the header stores its digits).
    EXPECT_EQ(c->Venda().cliente.CnpjCpfClientePedido, "123-456-789/09");
    // A wrong check digit takes the number off the sale and closes the
    // customer register; a wrong length does neither.
    int descarregados = 0;
    // Counts how often the till asks for the customer register to be closed.
    FrenteCaixa::ganchos().descarregaCliente = [&] { ++descarregados; };
    c->TxtCPFCNPJ->setText("1234");
    Foco(c->TxtCPFCNPJ, QEvent::FocusOut);
    EXPECT_EQ(c->Venda().cliente.CnpjCpfClientePedido, "123-456-789/09");
    EXPECT_EQ(descarregados, 0);
    c->TxtCPFCNPJ->setText("11222333000182");
    Foco(c->TxtCPFCNPJ, QEvent::FocusOut);
    EXPECT_EQ(c->TxtCPFCNPJ->text(), "");
    EXPECT_EQ(c->Venda().cliente.CnpjCpfClientePedido, "");
    EXPECT_EQ(descarregados, 1);
    // Both refusals left their message, the wrong length first.
    EXPECT_EQ(Textos(), QStringList({"Tem que ser 11 numeros para CPF e 14 numeros para CNPJ", "CNPJ com DV incorreto !!! "}));

    // Enter: one live customer is put on the sale; none asks to register.
    QStringList recebidos;
    // The hook gets no argument and reads the code from the sale, so the customer must already be
    // there when it is called.
    FrenteCaixa::ganchos().adicionaCliente = [&] { recebidos << c->Venda().cliente.CodClientePedido; };
    FrenteCaixa::ganchos().cliente = [&](const QString& cpf) { recebidos << "novo " + cpf; };
    // Customer 7 is live and customer 8 is marked as deleted, so the second CPF counts as not
    // found although its row exists.
    Insere("Cliente", {{"CodCliente", "7"}, {"CnpjCpf", "52998224725"}, {"Excluidos", 0}});
    Insere("Cliente", {{"CodCliente", "8"}, {"CnpjCpf", "11144477735"}, {"Excluidos", -1}});
    // One answer is enough: the first CPF finds its customer without a question.
    servicos.respostas = {Resposta::Sim};
    for (const char* cpf : {"52998224725", "11144477735"}) {
        c->TxtCPFCNPJ->setText(cpf);
        Aperta(c->TxtCPFCNPJ, Qt::Key_Return);
    }
    EXPECT_EQ(recebidos, QStringList({"7", "novo 11144477735"}));
    EXPECT_EQ(servicos.mensagens.back().titulo, "Registro não encontrado");
}

// A customer chosen in the till's register goes on the sale whatever the
// CPF/CNPJ box holds; the box's own lookup with an empty box takes the
// customer off.
TEST_F(Janela, ClienteEscolhidoFicaNaVenda)
{
    Insere("Cliente", {{"CodCliente", "7"}, {"NomeCliente", "ANA"}, {"CnpjCpf", "52998224725"}, {"Excluidos", 0}});
    FrenteCaixa* c = Abre();
    // The empty box is the point of the test: the choice must not depend on its text.
    ASSERT_TRUE(c->TxtCPFCNPJ->text().isEmpty());
    c->EscolheCliente("7");
    EXPECT_EQ(c->Venda().cliente.NomeClientePedido, "ANA");
    EXPECT_TRUE(c->windowTitle().contains("ANA")) << c->windowTitle().toStdString();
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].titulo, "Registro cliente");

    // The same empty box now removes the customer, and does so without a further message.
    c->AdicionaCliente();
    EXPECT_EQ(c->Venda().cliente.CodClientePedido, "");
    EXPECT_EQ(servicos.mensagens.size(), 1u);
}

TEST_F(Janela, LoginEscadaEDireitos)
{
    NovoUsuario("2", "CAIXA", "c2", -1, 0);
    FrenteCaixa* c = Abre();
    // The right is withdrawn first, so that finding it later proves the login granted it.
    sessao.Concede(Direito::VendasLe, false);
    c->TrocaUsuario();
    LoginCaixa* l = SeCarregada<LoginCaixa>();
    ASSERT_TRUE(l);
    EXPECT_EQ(l->objectName(), "Login");
    EXPECT_EQ(l->Log[LoginCaixa::Logs::Entrar]->text(), "Log&in");
    // CAIXA joins a user that is already in the test database.
    ASSERT_EQ(l->ListaUs->count(), 2);

    // No user chosen: the question, OK selects the first; not counted.
    l->EntraUsuario();
    EXPECT_EQ(Textos(), QStringList({"Selecione um usuário"}));
    EXPECT_EQ(LoginCaixa::Tentativas(), 0);
    EXPECT_TRUE(l->ListaUs->item(0)->isSelected());

    // Three wrong passwords: the ladder; the name is never taken.
    const int caixa = l->ListaUs->item(0)->text() == "CAIXA" ? 0 : 1;
    l->ListaUs->setCurrentRow(caixa);
    l->ListaUs->item(caixa)->setSelected(true);
    // The loop stops one short of the limit: a fourth wrong password would close the program.
    for (const char* texto : {"Você tem mais 3 tentativas", "Esta é sua segunda tentativa", "Esta é sua última tentativa"}) {
        l->TSenha->setText("errada");
        l->EntraUsuario();
        ASSERT_TRUE(SeCarregada<Invalida>());
        EXPECT_EQ(SeCarregada<Invalida>()->Label1->text().trimmed(), QString::fromUtf8(texto));
        EXPECT_EQ(sessao.usuario.nome, "");
        EXPECT_FALSE(sessao.Permite(Direito::VendasLe));
    }
    EXPECT_EQ(servicos.encerramentos, 0);

    // The right password (blanks around it do not matter).
    l->TSenha->setText("  c2 ");
    // A correct password is still accepted after three failures.
    l->EntraUsuario();
    Apaga();
    EXPECT_FALSE(SeCarregada<LoginCaixa>());
    EXPECT_EQ(sessao.usuario.nome, "CAIXA");
    EXPECT_EQ(sessao.usuario.codigo, "2");
    EXPECT_TRUE(sessao.Permite(Direito::VendasLe));
    EXPECT_FALSE(sessao.Permite(Direito::ClienteAl));
    EXPECT_FALSE(sessao.Permite(Direito::chequeAl));
    // The user's row does grant ProdutoAl, yet the session stays without it.
    EXPECT_FALSE(sessao.Permite(Direito::ProdutoAl)) << "the till keeps three rights only";
    EXPECT_EQ(c->txtInfo[FrenteCaixa::Informacoes::Usuario]->text(), "CAIXA");
    // While a user is logged in the exit button logs out; its caption returns to leaving the
    // program afterwards.
    EXPECT_EQ(c->Botao[FrenteCaixa::Botoes::Sair]->text(), "Lo&g Out");

    // Log out from the cashier window.
    c->Sair();
    EXPECT_EQ(sessao.usuario.nome, "");
    EXPECT_FALSE(sessao.Permite(Direito::VendasLe));
    // Logging out clears the name and the sales right but leaves the user code in the session.
    EXPECT_EQ(sessao.usuario.codigo, "2");
    EXPECT_EQ(c->txtInfo[FrenteCaixa::Informacoes::Usuario]->text(), "---------");
    EXPECT_EQ(c->Botao[FrenteCaixa::Botoes::Sair]->text(), "Sa&ir");
}

TEST_F(Janela, VendaAntesDoLoginLevaAoLoginENomeiaOUsuario)
{
    NovoUsuario("2", "CAIXA", "c2", -1, 0);
    NovoProduto(5, QStringLiteral("7895"), "3", 0, "10,00");
    // This is what blocks the sale: another test here scans and sells with an empty user name, so
    // the missing name alone does not stop it.
    sessao.Concede(Direito::VendasLe, false);
    FrenteCaixa* c = Abre();
    // The till gets a real size and is shown, because the position of the login is measured
    // against it below.
    c->resize(1000, 700);
    c->move(40, 30);
    c->show();

    // A sale before anybody logged in: the message, then the login, a
    // panel of the till's window, readable and in the middle of the till.
    Tecla(c->TxtItem[FrenteCaixa::Itens::CodigoBarra], "7895\n");
    EXPECT_EQ(Textos(), QStringList({"Você não fez o login no sistema"}));
    EXPECT_EQ(c->LProd->model()->rowCount(), 0);
    EXPECT_EQ(Estoque(5), "3");
    LoginCaixa* l = SeCarregada<LoginCaixa>();
    ASSERT_TRUE(l);
    ASSERT_TRUE(l->isVisible());
    EXPECT_EQ(l->windowTitle(), "Login de usuário");
    // The login shares the till's top-level window; it does not open one of its own.
    EXPECT_EQ(l->window(), c);
    EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->windowTitle()) + 100);
    EXPECT_GE(l->height(), 300);
    // Its frame (the title as its head) in the middle, the login whole
    // inside the till.
    const QWidget* moldura = l->parentWidget();
    ASSERT_TRUE(moldura);
    // A few pixels are allowed for rounding when the frame is centred.
    EXPECT_LE((moldura->geometry().center() - c->rect().center()).manhattanLength(), 4);
    // The login sits inside its frame, so its corner is converted to the till's coordinates before
    // the comparison.
    EXPECT_TRUE(c->rect().contains(QRect(l->mapTo(c, QPoint(0, 0)), l->size())));

    // The login names the user in the open sale's caption.
    const int caixa = l->ListaUs->item(0)->text() == "CAIXA" ? 0 : 1;
    l->ListaUs->setCurrentRow(caixa);
    l->ListaUs->item(caixa)->setSelected(true);
    l->TSenha->setText("c2");
    l->EntraUsuario();
    Apaga();
    // The whole caption is compared, date and time included, so the till's clock has to stand
    // still during the test.
    EXPECT_EQ(c->windowTitle(), "Caixa principal ---- Venda iniciada  --  14/12/2026 -- 09:30:00--- por : CAIXA");
    EXPECT_EQ(c->txtInfo[FrenteCaixa::Informacoes::Usuario]->text(), "CAIXA");
    // The code scanned before the login waited in its box: sold now.
    EXPECT_EQ(c->LProd->model()->rowCount(), 1);
    EXPECT_EQ(c->TxtItem[FrenteCaixa::Itens::CodigoBarra]->text(), "");
    // The waiting code is sold once, 3 to 2; the fresh scan that follows takes the stock to 1.
    EXPECT_EQ(Estoque(5), "2");
    Tecla(c->TxtItem[FrenteCaixa::Itens::CodigoBarra], "7895\n");
    EXPECT_EQ(Estoque(5), "1");
}

TEST_F(Janela, QuartaSenhaErradaEncerra)
{
    Abre();
    LoginCaixa* l = platform::Janela<LoginCaixa>(sessao);
    l->ListaUs->setCurrentRow(0);
    l->ListaUs->item(0)->setSelected(true);
    // Three failures still leave a try, as the ladder test shows; the fourth ends the program.
    for (int i = 0; i < 4; ++i) {
        l->TSenha->setText("errada");
        l->EntraUsuario();
    }
    // The closing is counted by the test's services, so the test itself goes on.
    EXPECT_EQ(servicos.encerramentos, 1);
    EXPECT_EQ(sessao.usuario.nome, "");
}

TEST_F(Janela, BancoAntigoChamaTabulon)
{
    Abre();
    LoginCaixa* l = platform::Janela<LoginCaixa>(sessao);
    // The column is dropped after the login window is made, so the old layout is met when the user
    // tries to enter.
    banco.ExecutaProprio("ALTER TABLE Usuario DROP COLUMN ContaAl");
    l->ListaUs->setCurrentRow(0);
    l->ListaUs->item(0)->setSelected(true);
    l->TSenha->setText("admin");
    l->EntraUsuario();
    // The till starts Tabulon, asks to be closed and tells the user to start again later; no
    // second try is made.
    EXPECT_EQ(servicos.programas, QStringList({"Tabulon"}));
    EXPECT_EQ(servicos.encerramentos, 1);
    EXPECT_EQ(Textos(), QStringList({"O Banco de dados vai ser reconfigurado,o programa vai ser fechado,reinicie após 20 "
                                     "segundos"}));
}

} // namespace

} // namespace pos
