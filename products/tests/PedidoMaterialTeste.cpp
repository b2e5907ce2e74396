// Material orders: lines added, listed by supplier and removed by their own
// key, the stock review lines, the PedidoAl right, and the three outputs: the
// filled order document's table rows, the e-mail to the supplier found by its
// exact code, and the printed list of every line.

#include "BancoProdutos.h"
#include "platform/testes/Teclado.h"

#include "nucleo/Ini.h"
#include "nucleo/PastasInstalacao.h"
#include "platform/saida/DocumentoDocx.h"
#include "platform/saida/SuperficieGravacao.h"
#include "nucleo/saida/Zip.h"
#include "platform/saida/testes/ServicosSaidaTeste.h"
#include "products/PedidoMaterial.h"
#include "products/PedidoMaterialDados.h"
#include "shell/Avisos.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include "products/EspacoNomes.h"

namespace products {

namespace {

using Tipo = ChamadaImpressao::Tipo;

// Besides the database, the fixture replaces two surroundings: the output services, which record
// instead of printing, and the program folder, where the shop's template is looked for. A test
// that needs a template or a setting has to put it there first.
struct PedidoMaterialTeste : BancoProdutos {
    ServicosSaidaTeste saida;
    PastaTeste programa;

    void SetUp() override
    {
        BancoProdutos::SetUp();
        sessao.Concede(Direito::PedidoLe);
        sessao.Concede(Direito::PedidoAl);
        // The program folder is a temporary one, so a test starts without a shop template unless
        // it creates one.
        DefinePastaPrograma(programa.Caminho());
        // Whatever program is asked for, the answer is that it started, ended with code 0 and
        // printed a desktop entry name. The e-mail test relies on this to reach the command that
        // it checks.
        saida.responde = [](const QString&, const QStringList&) {
            ResultadoPrograma r;
            r.iniciou = r.terminou = true;
            r.codigo = 0;
            r.saida = QStringLiteral("thunderbird.desktop");
            return r;
        };
    }

    void TearDown() override
    {
        BancoProdutos::TearDown();
        // The program folder is set outside this object and would outlast it, so it is cleared for
        // the tests that follow.
        DefinePastaPrograma({});
    }

    qint64 Linha(qint64 cod, const QString& descricao, const QVariant& fornecedor = {},
                 const QVariant& quantidade = QStringLiteral("2"), const QVariant& solicitado = QStringLiteral("ANA"))
    {
        return Insere("PedidoPeca", {{"CodPedido", cod},
                                     {"Descricao", descricao},
                                     {"Quantidade", quantidade},
                                     {"CodVenda", QString::number(cod * 10)},
                                     {"Fornecedor", fornecedor},
                                     {"Solicitado", solicitado},
                                     {"DataPedido", "2026/12/01"}});
    }

    // The lines and suppliers that a test needs are inserted before this call, since the window is
    // read straight after it.
    PedidoMaterial* Abre()
    {
        PedidoMaterial* p = Janela<PedidoMaterial>(sessao);
        Janelas::Mostra(p);
        return p;
    }

    // Column 3 of the list holds the description. Reading it in list order checks the selection
    // and the sorting together.
    static QStringList Descricoes(const PedidoMaterial* p)
    {
        QStringList r;
        for (int i = 0; i < p->LvProd->topLevelItemCount(); ++i)
            r << p->LvProd->topLevelItem(i)->text(3);
        return r;
    }
};

// The comparison is strict and numeric: 9 is below 10, while 10 against 10 is not. An empty or
// unreadable value on either side gives false, so here an empty stock does not count as zero.
// "1.000" is one thousand and not below 999.
TEST(PedidoMaterialDados, AbaixoDoMinimo)
{
    const struct {
        const char* estoque;
        const char* minimo;
        bool abaixo;
    } casos[] = {
        {"9", "10", true},   {"10", "9", false}, {"10", "10", false}, {"2,5", "3", true},
        {"-1", "0", true},   {"", "5", false},   {"5", "", false},    {"abc", "3", false},
        {"1.000", "999", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(AbaixoDoMinimo(QString::fromUtf8(c.estoque), QString::fromUtf8(c.minimo)), c.abaixo)
            << c.estoque << " " << c.minimo;
}

TEST(PedidoMaterialDados, CorpoDoEmail)
{
    const QString bloco = CorpoEmailPedido({LinhaPedido{1, "123", "2", "FUSIVEL 2A", {}, {}, {}}});
    // The code is padded on the left to 14 characters: "123" gets 11 underscores, "7" gets 13 and
    // an empty code 14. Twelve more always follow before the quantity in these cases, and the
    // block ends with a line of 140 asterisks.
    EXPECT_EQ(bloco, QStringLiteral("Cód:") + QString(11, '_') + "123" + QString(12, '_') + "Quantidade:_2" +
                         QString(30, '_') + "Produto:_FUSIVEL 2A" + QString(10, '_') + "\r\n" + QString(140, '*'));
    // A long description leaves no underscores before "Produto:_"; blocks
    // follow each other directly; an empty code still has its block.
    const QString longa(45, 'X');
    const QString dois = CorpoEmailPedido(
        {LinhaPedido{1, "", "1", longa, {}, {}, {}}, LinhaPedido{2, "7", "10", "A", {}, {}, {}}});
    // With a description of 45 characters nothing separates the quantity from "Produto:_", while
    // the one of 10 characters above had 30 underscores there.
    EXPECT_TRUE(dois.startsWith(QStringLiteral("Cód:") + QString(14, '_') + QString(12, '_') + "Quantidade:_1" +
                                "Produto:_" + longa));
    EXPECT_TRUE(dois.contains(QString(140, '*') + QStringLiteral("Cód:") + QString(13, '_') + "7"));
    EXPECT_TRUE(CorpoEmailPedido({}).isEmpty());
}

TEST_F(PedidoMaterialTeste, QuantidadeConferidaAoDigitarColarEIncluir)
{
    PedidoMaterial* p = Abre();
    p->Text1[PedidoMaterial::Caixas::Descricao]->setText(QStringLiteral("FUSÍVEL"));
    QLineEdit* quant = p->Text1[PedidoMaterial::Caixas::Quantidade];
    // Typed keys are filtered one by one: the letters and the minus sign are dropped and only the
    // 3 remains.
    Digita(quant, QStringLiteral("abc-3"));
    EXPECT_EQ(quant->text(), "3");

    // Pasted: refused with the field named, the box as it was.
    for (const QString& colado : {QStringLiteral("abc"), QStringLiteral("-3"), QStringLiteral("12,34,56")}) {
        // Cleared on each round, so that exactly one message can be demanded for each refused
        // text.
        servicos.mensagens.clear();
        quant->selectAll();
        // Inserting over the selection brings the whole text in at once, as a paste does, so it is
        // judged as a whole and not key by key.
        quant->insert(colado);
        // Lets queued events run before the box and the messages are read.
        QCoreApplication::processEvents();
        EXPECT_EQ(quant->text(), "3");
        ASSERT_EQ(Textos().size(), 1) << colado.toStdString();
        EXPECT_TRUE(Textos()[0].startsWith(QStringLiteral("Quant: "))) << Textos()[0].toStdString();
    }
    // Whatever reached the box otherwise is checked at the add: nothing written.
    for (const QString& ruim : {QStringLiteral("0"), QStringLiteral("-3"), QStringLiteral("abc"),
                                QStringLiteral("12,34,56"), QString(30, '9')}) {
        servicos.mensagens.clear();
        // Setting the text from code gets past the checks made on typing and pasting, so Incluir
        // has to judge it again. The 30 nines are all digits and are still refused.
        quant->setText(ruim);
        p->Incluir();
        ASSERT_EQ(Textos().size(), 1) << ruim.toStdString();
        EXPECT_TRUE(Textos()[0].startsWith(QStringLiteral("Quant: "))) << Textos()[0].toStdString();
        EXPECT_EQ(Conta("PedidoPeca"), 0);
    }
    // A code longer than its column is cut as it is pasted.
    p->Text1[PedidoMaterial::Caixas::Codigo]->insert(QString(40, '7'));
    EXPECT_EQ(p->Text1[PedidoMaterial::Caixas::Codigo]->text(), QString(15, '7'));

    quant->setText(QStringLiteral("2,50"));
    p->Incluir();
    // The quantity is stored without its trailing zero. The refused attempts wrote nothing, so
    // this is the table's only row.
    EXPECT_EQ(banco.Valor("SELECT Quantidade FROM PedidoPeca").toString(), "2,5");
}

TEST_F(PedidoMaterialTeste, IncluiPedeDescricaoQuantidadeEDireito)
{
    Insere("Fornecedor", {{"CodFornecedor", 3}, {"NomeEmpresa", "ALFA PECAS"}});
    PedidoMaterial* p = Abre();
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Pedido de Material."));
    p->Text1[PedidoMaterial::Caixas::Codigo]->setText("45");
    // The boxes are filled in stages to show the order of the checks: first the description, then
    // the quantity, and the right only once both are given.
    p->Incluir();
    EXPECT_EQ(Textos(), QStringList{"Coloque o nome do produto"});
    p->Text1[PedidoMaterial::Caixas::Descricao]->setText(QStringLiteral("FUSÍVEL"));
    p->Incluir();
    EXPECT_EQ(Textos().last(), "Coloque a quantidade");
    EXPECT_EQ(Conta("PedidoPeca"), 0);

    p->Text1[PedidoMaterial::Caixas::Quantidade]->setText("3");
    p->Combo1->setEditText("ALFA PECAS");
    sessao.Concede(Direito::PedidoAl, false);
    p->Incluir();
    EXPECT_TRUE(Carregada<Negado>());
    EXPECT_EQ(Conta("PedidoPeca"), 0);

    sessao.Concede(Direito::PedidoAl);
    // The refused attempt left the boxes as they were, so the same entry is added now without
    // being typed again.
    p->Incluir();
    auto q = banco.Executa("SELECT Descricao, Quantidade, DataPedido, Solicitado, CodVenda, Fornecedor FROM PedidoPeca");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("FUSÍVEL"));
    EXPECT_EQ(q.value(1).toString(), "3");
    // The day is stored with the year first and shown in the list as 14/12/2026. The requester is
    // not typed in this window: the line gets MARIA without any box being filled with the name.
    EXPECT_EQ(q.value(2).toString(), "2026/12/14");
    EXPECT_EQ(q.value(3).toString(), "MARIA");
    EXPECT_EQ(q.value(4).toString(), "45");
    EXPECT_EQ(q.value(5).toString(), "ALFA PECAS");
    // Ends the reading query before the test goes on.
    q.finish();
    EXPECT_TRUE(Carregada<Gravado>());
    ASSERT_EQ(p->LvProd->topLevelItemCount(), 1);
    EXPECT_EQ(p->LvProd->topLevelItem(0)->text(6), "14/12/2026");
    // The boxes and the supplier are emptied after a successful add.
    for (QLineEdit* t : p->Text1)
        EXPECT_TRUE(t->text().isEmpty());
    EXPECT_TRUE(p->Combo1->currentText().isEmpty());
}

TEST_F(PedidoMaterialTeste, RevisaoDoEstoque)
{
    // The lambda lets each product state its stock and minimum as text or as nothing, since the
    // review has to cope with both.
    const auto produto = [&](qint64 cod, const char* d, const QVariant& est, const QVariant& min, int excl = 0) {
        InsereProduto(cod, QString::fromUtf8(d),
                      {{"QuantidadeEstoque", est}, {"QuantidadeMinima", min}, {"Excluidos", excl}});
    };
    // Stocks 9 and 10 against 10 and 9 tell numbers from texts: compared as texts, ANTENA would be
    // below its minimum and CABO would not.
    produto(1, "CABO", "9", "10");
    produto(2, "ANTENA", "10", "9");
    produto(3, "BATERIA", "10", "10");
    // A missing stock, like the unreadable one of ZENER, gives no order line, because it cannot be
    // compared with the minimum.
    produto(4, "DIODO", QVariant(), "3");
    produto(5, "ÂMBAR", "0", "1", -1); // soft-deleted products are reviewed too
    produto(6, "ZENER", "x", "1");
    Linha(1, "MANUAL");
    PedidoMaterial* p = Abre();

    sessao.Concede(Direito::PedidoAl, false);
    p->RevisarEstoque();
    // Without the right the review adds nothing: the one line is the manual one.
    EXPECT_EQ(Conta("PedidoPeca"), 1);
    sessao.Concede(Direito::PedidoAl);

    p->RevisarEstoque();
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Pedido de material - 3 encontrados"));
    // The line already there stays first, followed by the new ones by description: ÂMBAR is
    // product 5 and CABO product 1, so they are not in code order. The accented letter sorts with
    // A, before C.
    EXPECT_EQ(Descricoes(p), (QStringList{"MANUAL", QStringLiteral("ÂMBAR"), "CABO"}));
    auto q = banco.Executa("SELECT Quantidade, DataPedido, Solicitado, CodVenda, Fornecedor FROM PedidoPeca "
                           "WHERE Descricao = 'CABO'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "1");
    EXPECT_EQ(q.value(1).toString(), "2026/12/14");
    EXPECT_EQ(q.value(2).toString(), "MARIA");
    // A review line has neither a product code nor a supplier; both stay null and not merely
    // empty.
    EXPECT_TRUE(q.value(3).isNull());
    EXPECT_TRUE(q.value(4).isNull());
    q.finish();
    // A second review adds the lines again.
    p->RevisarEstoque();
    // The first review left three lines and the second adds ÂMBAR and CABO once more, which makes
    // five.
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Pedido de material - 5 encontrados"));
}

TEST_F(PedidoMaterialTeste, ListaPorFornecedorEFornecedores)
{
    Insere("Fornecedor", {{"CodFornecedor", 2}, {"NomeEmpresa", "BETA ALFA"}});
    // A soft-deleted supplier is still offered in the box. It is also inserted second and expected
    // before BETA ALFA, so the names must be sorted.
    Insere("Fornecedor", {{"CodFornecedor", 1}, {"NomeEmpresa", "ALFA PECAS"}, {"Excluidos", -1}});
    Linha(1, "A", "ALFA PECAS");
    Linha(2, "B", "BETA ALFA");
    Linha(3, "C", QVariant());
    Linha(4, "D", "GAMA");
    Linha(5, "E", "alfa");
    PedidoMaterial* p = Abre();
    EXPECT_EQ(Descricoes(p), (QStringList{"A", "B", "C", "D", "E"}));
    ASSERT_EQ(p->Combo1->count(), 3);
    // The first entry is blank, so that the box can stand for no supplier. The others carry the
    // supplier's code as their data.
    EXPECT_EQ(p->Combo1->itemText(0), QString());
    EXPECT_EQ(p->Combo1->itemText(1), "ALFA PECAS");
    EXPECT_EQ(p->Combo1->itemData(1).toLongLong(), 1);
    EXPECT_EQ(p->Combo1->itemText(2), "BETA ALFA");

    p->ListaFornecedor();
    EXPECT_EQ(Textos(), QStringList{"Selecione um fornecedor para mostrar a lista de peças referente a ele."});
    p->Combo1->setEditText("ALFA");
    p->ListaFornecedor();
    // The supplier's name is matched anywhere in the text and without regard to case: "ALFA" finds
    // "ALFA PECAS", "BETA ALFA" and "alfa". A line without a supplier is not found.
    EXPECT_EQ(Descricoes(p), (QStringList{"A", "B", "E"}));
    p->Combo1->setEditText("100%");
    p->ListaFornecedor();
    EXPECT_TRUE(Descricoes(p).isEmpty());
    // The box still holds "100%", so AtualizarLista shows all the lines whatever is written there.
    p->AtualizarLista();
    EXPECT_EQ(Descricoes(p).size(), 5);
}

TEST_F(PedidoMaterialTeste, RemoveSoALinhaDaChave)
{
    // The keys 5, 15 and 50 all contain the digit 5, so a removal that matched part of the key
    // would take more than one line.
    Linha(5, QStringLiteral("relé"));
    Linha(15, "QUINZE");
    Linha(50, "CINQUENTA");
    PedidoMaterial* p = Abre();
    p->LvProd->setCurrentItem(p->LvProd->topLevelItem(0));

    // The answer No leaves the line in place. Only this one answer is queued; the later removal
    // goes through without another being set.
    servicos.respostas = {Resposta::Nao};
    p->LvProd_DblClick();
    // The message shows the description in capitals, accent included, although it is stored as
    // "relé".
    EXPECT_EQ(servicos.mensagens.back().texto, QStringLiteral("Confirma exclusão \n\nRELÉ"));
    EXPECT_EQ(servicos.mensagens.back().titulo, "Remover Item");
    EXPECT_EQ(Conta("PedidoPeca"), 3);

    sessao.Concede(Direito::PedidoAl, false);
    p->LvProd_DblClick();
    EXPECT_TRUE(Carregada<Negado>());
    EXPECT_EQ(Conta("PedidoPeca"), 3);

    sessao.Concede(Direito::PedidoAl);
    p->LvProd_DblClick();
    EXPECT_EQ(Conta("PedidoPeca"), 2);
    // Counting the two other keys shows that the right line went, not just that one fewer remains.
    EXPECT_EQ(Conta("PedidoPeca", "CodPedido IN (15, 50)"), 2);
    EXPECT_EQ(Descricoes(p), (QStringList{"QUINZE", "CINQUENTA"}));
    EXPECT_TRUE(Carregada<Excluido>());

    // A line removed meanwhile elsewhere.
    banco.Altera("DELETE FROM PedidoPeca WHERE CodPedido = 15");
    // The window still shows QUINZE, because its list has not been read since the row was deleted
    // behind it.
    p->LvProd->setCurrentItem(p->LvProd->topLevelItem(0));
    p->LvProd_DblClick();
    EXPECT_EQ(Textos().last(), QStringLiteral("Não foi possível excluir este item"));
    // A failed removal leaves the list on screen as it was, the vanished line included.
    EXPECT_EQ(Descricoes(p), (QStringList{"QUINZE", "CINQUENTA"}));

    banco.Altera("DELETE FROM PedidoPeca");
    p->AtualizarLista();
    // With no line in the list there is nothing to confirm, so the message comes at once and under
    // a different title from the question.
    p->LvProd_DblClick();
    EXPECT_EQ(Textos().last(), QStringLiteral("Sem itens para remover!"));
    EXPECT_EQ(servicos.mensagens.back().titulo, "Remover");
}

TEST_F(PedidoMaterialTeste, EmailParaOFornecedorDeCodigoExato)
{
    // The codes 1, 10 and 21 all contain the digit 1, and "AAA VINTE E UM" contains the name "UM"
    // and sorts before it. A lookup by part of the code or name could pick the wrong address.
    Insere("Fornecedor", {{"CodFornecedor", 1}, {"NomeEmpresa", "UM"}, {"EmailVendas", "um@pecas.com.br"}});
    Insere("Fornecedor", {{"CodFornecedor", 10}, {"NomeEmpresa", "DEZ"}, {"EmailVendas", "dez@pecas.com.br"}});
    Insere("Fornecedor", {{"CodFornecedor", 21}, {"NomeEmpresa", "AAA VINTE E UM"}, {"EmailVendas", "x@y.com"}});
    Insere("Fornecedor", {{"CodFornecedor", 4}, {"NomeEmpresa", "SEM EMAIL"}});
    Linha(1, "FUSIVEL 2A", "UM", "2");
    PedidoMaterial* p = Abre();
    const struct {
        const char* fornecedor;
        const char* destinatario;
    } casos[] = {{"UM", "um@pecas.com.br"}, {"", ""}, {"SEM EMAIL", ""}, {"DIGITADO", ""}};
    for (const auto& c : casos) {
        servicos.comandos.clear();
        // An empty name finds the blank first entry. "DIGITADO" is not in the list, so findText
        // gives -1 and the name is written into the box as free text.
        p->Combo1->setCurrentIndex(p->Combo1->findText(QString::fromUtf8(c.fornecedor)));
        if (p->Combo1->currentIndex() < 0)
            p->Combo1->setEditText(QString::fromUtf8(c.fornecedor));
        p->EnviarEmail();
        ASSERT_EQ(servicos.comandos.size(), 1) << c.fornecedor;
        const QString comando = servicos.comandos[0];
        EXPECT_TRUE(comando.startsWith("xdg-email --utf8 --subject Pedido Material --body ")) << comando.toStdString();
        // The body is built from the lines in the window, so it is compared with the same function
        // applied to the same lines.
        EXPECT_TRUE(comando.contains(CorpoEmailPedido(p->Linhas())));
        const QString fim = QString::fromUtf8(c.destinatario);
        // Without an address the command ends with the body, whose last characters are the 140
        // asterisks. With one, a single space and the address follow the last asterisk.
        if (fim.isEmpty())
            EXPECT_TRUE(comando.endsWith(QString(140, '*'))) << c.fornecedor;
        else
            EXPECT_TRUE(comando.endsWith(QStringLiteral("* ") + fim)) << c.fornecedor;
    }
    // A supplier without an address is no error: the message is prepared without a recipient and
    // nothing is said.
    EXPECT_TRUE(Textos().isEmpty());
}

// --- the order document -----------------------------------------------------------

QByteArray Documento(const QString& corpo)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                      "<w:body>") +
           corpo.toUtf8() + "<w:sectPr/></w:body></w:document>";
}

// The shop's template: a heading and a table of a caption row and an empty
// row of three cells.
void CriaModelo(const QString& caminho)
{
    // An empty cell has a paragraph but no text run, so the code that fills the table cannot count
    // on finding a text element to replace. The text is put into the XML as it is, so it must hold
    // no markup characters.
    const auto celula = [](const QString& t) {
        return QStringLiteral("<w:tc><w:p>") +
               (t.isEmpty() ? QString() : QStringLiteral("<w:r><w:t>%1</w:t></w:r>").arg(t)) +
               QStringLiteral("</w:p></w:tc>");
    };
    const QString corpo = QStringLiteral("<w:p><w:r><w:t>Pedido de material</w:t></w:r></w:p><w:tbl>") +
                          QStringLiteral("<w:tr>") + celula("Código") + celula("Quant") + celula("Descrição") +
                          QStringLiteral("</w:tr><w:tr>") + celula({}) + celula({}) + celula({}) +
                          QStringLiteral("</w:tr></w:tbl>");
    // The package has the three parts that a minimal document needs: the content types, the
    // relationship that names the main part, and the main part itself.
    GravaZip(caminho,
             {{QStringLiteral("[Content_Types].xml"),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
               "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
               "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
               "ContentType=\"application/xml\"/><Override PartName=\"/word/document.xml\" "
               "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
               "</Types>"},
              {QStringLiteral("_rels/.rels"),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
               "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
               "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
               "Target=\"word/document.xml\"/></Relationships>"},
              {QStringLiteral("word/document.xml"), Documento(corpo)}});
}

// The rows of the document's first table, each as its cells' texts.
QList<QStringList> LinhasDaTabela(const QString& arquivo)
{
    const QList<EntradaZip> zip = LeZip(arquivo);
    const EntradaZip* parte = EntradaNomeada(zip, QStringLiteral("word/document.xml"));
    QList<QStringList> linhas;
    // A file without the main part gives no rows, which fails the comparisons instead of crashing
    // the test.
    if (!parte)
        return linhas;
    QXmlStreamReader r(parte->dados);
    // Texts before the table, such as the heading, are passed over until the table starts. Inside
    // it, a row element opens a list, a cell adds an empty text and each text element is joined to
    // the last cell, so a cell split into several runs is read whole. The end of the table stops
    // the reading, so a second table would be ignored.
    bool naTabela = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"tbl")
            naTabela = true;
        else if (!naTabela)
            continue;
        else if (r.isStartElement() && r.name() == u"tr")
            linhas << QStringList();
        else if (r.isStartElement() && r.name() == u"tc")
            linhas.last() << QString();
        else if (r.isStartElement() && r.name() == u"t")
            linhas.last().last() += r.readElementText();
        else if (r.isEndElement() && r.name() == u"tbl")
            break;
    }
    // Malformed XML also ends the loop, so the error is checked here; otherwise a damaged document
    // would just look like a shorter table.
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return linhas;
}

TEST_F(PedidoMaterialTeste, DocumentoComUmaLinhaDaTabelaPorItem)
{
    QDir(programa.Caminho()).mkpath(QStringLiteral("Documentos"));
    CriaModelo(programa.Arquivo(QStringLiteral("Documentos/pedido.docx")));
    Insere("Fornecedor", {{"CodFornecedor", 1}, {"NomeEmpresa", "ALFA"}});
    // The angle brackets and the ampersand have to be escaped in the document's XML and come back
    // unchanged when it is read.
    Linha(1, QStringLiteral("CABO <RCA> & PLUG"), "ALFA");
    Linha(2, "OUTRO", "BETA");
    // This line has no quantity; the document shows it as 1.
    Linha(3, QStringLiteral("FUSÍVEL"), "ALFA", QVariant());
    PedidoMaterial* p = Abre();
    p->Combo1->setEditText("ALFA");
    p->ListaFornecedor(); // the supplier's lines only

    servicos.respostas = {Resposta::Nao};
    p->EnviarWord();
    EXPECT_EQ(servicos.mensagens.back().texto, "Deseja salvar o arquivo gerado no Word");
    EXPECT_EQ(servicos.mensagens.back().titulo, "Pedido de Material");
    // Declining to save still opens the generated document, and the waiting window is already
    // gone.
    ASSERT_EQ(servicos.enderecos.size(), 1);
    EXPECT_FALSE(Carregada<Aguarde>());
    // The table has the caption row, one row for each of ALFA's two lines and the template's empty
    // row, which stays last. The first column holds the product codes 10 and 30, not the keys 1
    // and 3.
    EXPECT_EQ(LinhasDaTabela(servicos.enderecos[0]),
              (QList<QStringList>{{QStringLiteral("Código"), "Quant", QStringLiteral("Descrição")},
                                  {"10", "2", QStringLiteral("CABO <RCA> & PLUG")},
                                  {"30", "1", QStringLiteral("FUSÍVEL")},
                                  {"", "", ""}}));

    // Saved under the chosen name and the day.
    servicos.respostas = {Resposta::Sim};
    servicos.arquivos = {pasta.Arquivo(QStringLiteral("Pedido"))};
    p->EnviarWord();
    // The name chosen was just "Pedido"; the day, written with underscores, and the extension are
    // added to it.
    const QString salvo = pasta.Arquivo(QStringLiteral("Pedido 14_12_2026.docx"));
    ASSERT_EQ(servicos.enderecos.size(), 2);
    EXPECT_EQ(servicos.enderecos[1], salvo);
    EXPECT_EQ(LinhasDaTabela(salvo).size(), 4);

    // A cancelled save dialog: nothing saved, nothing opened, nothing said.
    const int mensagens = int(servicos.mensagens.size());
    servicos.respostas = {Resposta::Sim};
    servicos.arquivos = {QString()};
    p->EnviarWord();
    EXPECT_EQ(servicos.enderecos.size(), 2);
    // The one additional message is the question whether to save, asked before the dialog.
    EXPECT_EQ(int(servicos.mensagens.size()), mensagens + 1);
}

// A shop without a template of its own gets the one installed with the
// program: the document opens, no "Erro nº 53".
TEST_F(PedidoMaterialTeste, SemModeloDaLojaUsaOInstalado)
{
    // Checked first, so that a missing installed template fails here and is not taken for a fault
    // in the choice of template.
    ASSERT_TRUE(QFileInfo::exists(ModeloWordPadrao(QStringLiteral("pedido.docx"))));
    Linha(1, QStringLiteral("FUSÍVEL"));
    PedidoMaterial* p = Abre();
    servicos.respostas = {Resposta::Nao};
    p->EnviarWord();
    EXPECT_EQ(servicos.Textos(), QStringList{"Deseja salvar o arquivo gerado no Word"});
    ASSERT_EQ(servicos.enderecos.size(), 1);
    EXPECT_TRUE(DocumentoDocx::AbreModelo(servicos.enderecos[0]).Texto().startsWith("Pedido de Material"));
    const QList<QStringList> linhas = LinhasDaTabela(servicos.enderecos[0]);
    ASSERT_EQ(linhas.size(), 3);
    // The item fills row 1, the description being the third cell. The value() call gives an empty
    // text if the row has fewer cells, so a wrong layout fails the comparison without a crash.
    EXPECT_EQ(linhas[1].value(2), QStringLiteral("FUSÍVEL"));
    EXPECT_FALSE(Carregada<Aguarde>());
}

// --- the printed list --------------------------------------------------------------

TEST_F(PedidoMaterialTeste, ImpressaoSegueAConfiguracao)
{
    // One window goes through all the settings in turn. The file is changed between prints without
    // reopening it, so the setting is read for each print. The counters and messages add up from
    // step to step, which makes the order of these blocks part of the test.
    Linha(1, "A");
    PedidoMaterial* p = Abre();
    p->Imprimir(); // no AutoImpressora yet: the printer dialog, then the list
    EXPECT_TRUE(Textos().isEmpty());
    EXPECT_EQ(saida.dialogosImpressora, 1);
    ASSERT_EQ(saida.documentos.size(), 1u);
    // Cleared so that the next check sees only what the following print produces.
    saida.documentos.clear();

    GravaIni("Impressao", "AutoImpressora", "talvez", ArquivoIni());
    p->Imprimir();
    ASSERT_EQ(Textos().size(), 1);
    // A setting that cannot be read as yes or no stops the print with a message instead of falling
    // back to one of them.
    EXPECT_TRUE(Textos().at(0).startsWith("Erro ao imprimir\n"));
    EXPECT_TRUE(saida.documentos.empty());

    GravaIni("Impressao", "AutoImpressora", "True", ArquivoIni());
    // An empty answer stands for a cancelled printer dialog: the dialog was shown, which raises
    // the count to 2, but nothing is printed and no further message appears.
    saida.respostasImpressora = {std::nullopt};
    p->Imprimir();
    EXPECT_EQ(saida.dialogosImpressora, 2);
    EXPECT_TRUE(saida.documentos.empty());
    EXPECT_EQ(Textos().size(), 1);

    GravaIni("Impressao", "AutoImpressora", "False", ArquivoIni());
    p->Imprimir();
    // The count stays at 2: with the setting off, the list is printed without the dialog.
    EXPECT_EQ(saida.dialogosImpressora, 2);
    ASSERT_EQ(saida.documentos.size(), 1u);
    EXPECT_TRUE(saida.documentos[0]->Terminado());

    saida.semImpressora = true;
    p->Imprimir();
    EXPECT_EQ(Textos().last(), "Erro ao imprimir\nNenhuma impressora está instalada.");
}

TEST_F(PedidoMaterialTeste, ListaImpressaComTodasAsLinhas)
{
    // "0" is accepted as a setting, unlike the word refused in the test above.
    GravaIni("Impressao", "AutoImpressora", "0", ArquivoIni());
    Linha(1, "CABO", "ALFA", "3", "ANA");
    Linha(2, QVariant().toString(), "BETA", QVariant(), QVariant());
    // Makes sure that the description is null in the table. This line then lacks all three printed
    // values, and each appears as "***".
    banco.Altera("UPDATE PedidoPeca SET Descricao = NULL WHERE CodPedido = 2");
    for (int i = 3; i < 90; ++i)
        Linha(i, QStringLiteral("ITEM %1").arg(i));
    PedidoMaterial* p = Abre();
    p->Combo1->setEditText("ALFA");
    p->ListaFornecedor(); // the list shows one line; the print holds every line
    p->Imprimir();
    const GravacaoImpressao* g = saida.UltimoDocumento();
    ASSERT_NE(g, nullptr);
    const QStringList textos = g->Textos();
    EXPECT_EQ(textos.mid(0, 10), (QStringList{"Página: 1", QStringLiteral("Descrição"), "Quantidade",
                                              "Solicitado por:", "CABO", "3", "ANA", "***", "***", "***"}));
    EXPECT_EQ(textos.count(QStringLiteral("ITEM 89")), 1);
    EXPECT_EQ(textos.count(QStringLiteral("ITEM 3")), 1);

    SuperficieGravacao medida;
    const double W = medida.ScaleWidth();
    const double H = medida.ScaleHeight();
    // The line height is taken before the size is changed to 8, because page 1 starts in the
    // surface's initial font: the captions stand two of those lines down.
    const double l10 = medida.TextHeight();
    medida.FontSize(8);
    const double l8 = medida.TextHeight();
    const ChamadaImpressao* titulo = g->Texto(QStringLiteral("Descrição"));
    EXPECT_EQ(titulo->x, 200);
    EXPECT_DOUBLE_EQ(titulo->y, 2 * l10);
    EXPECT_EQ(titulo->tamanho, 8);
    const ChamadaImpressao* quantidade = g->Texto(QStringLiteral("Quantidade"));
    // The middle column is centred on the page width, and the last one below ends 200 twips before
    // the right edge, as far as the first starts from the left.
    EXPECT_NEAR(quantidade->x, (W - medida.TextWidth("Quantidade")) / 2, 1);
    const ChamadaImpressao* solicitado = g->Texto(QStringLiteral("Solicitado por:"));
    EXPECT_NEAR(solicitado->x + medida.TextWidth("Solicitado por:"), W - 200, 0.01);
    // A rule under the heading and under each line, 5 twips thick, edge to edge.
    const auto regras = g->DoTipo(Tipo::CaixaCheia);
    // One rule belongs to the heading and one to each of the 89 lines.
    ASSERT_EQ(regras.size(), 1u + 89u);
    EXPECT_EQ(regras[0].x, 0);
    EXPECT_EQ(regras[0].x2, W);
    EXPECT_DOUBLE_EQ(regras[0].y, 2 * l10 + l8);
    EXPECT_DOUBLE_EQ(regras[0].y2 - regras[0].y, 5);
    // The first line starts where the heading's rule ends: the two initial lines, the caption's
    // height and the 5 twips of the rule.
    EXPECT_DOUBLE_EQ(g->Texto(QStringLiteral("CABO"))->y, 2 * l10 + l8 + 5);
    // Later pages: their number and two empty lines, no heading.
    ASSERT_GE(g->DoTipo(Tipo::NovaPagina).size(), 1u);
    std::vector<ChamadaImpressao> pagina2;
    for (const ChamadaImpressao& c : g->DoTipo(Tipo::Texto))
        if (c.pagina == 2)
            pagina2.push_back(c);
    ASSERT_FALSE(pagina2.empty());
    EXPECT_EQ(pagina2[0].texto, QStringLiteral("Página: 2"));
    EXPECT_EQ(pagina2[0].tamanho, 8);
    // From page 2 on the number is already in 8 points, so the first item stands three of the
    // small lines down: the number and two empty ones.
    EXPECT_DOUBLE_EQ(pagina2[1].y, 3 * l8);
    EXPECT_TRUE(pagina2[1].texto.startsWith("ITEM"));
    // A line may start at most one step past the bottom limit, a step being the text height plus
    // the 5 twips of its rule.
    for (const ChamadaImpressao& c : g->DoTipo(Tipo::Texto))
        EXPECT_LT(c.y, H - 1440 + l8 + 5);
    EXPECT_EQ(textos.count(QStringLiteral("Descrição")), 1);
}

} // namespace

} // namespace products
