// The movement browser window: opened by its command only with the right,
// the totals under the list, the cash summary of a simple listing, and the
// delete that asks first and removes only the rows a search listed.

#include "checkout/JanelaMovimento.h"
#include "checkout/RegistrosVenda.h"
#include "nucleo/Ini.h"
#include "platform/Janelas.h"
#include "platform/testes/AreaTeste.h"
#include "platform/saida/PastaTrabalho.h"
#include "platform/saida/testes/ServicosSaidaTeste.h"
#include "schema/testes/BancoLoja.h"
#include "shell/Acoes.h"
#include "shell/JanelaMdi.h"
#include "nucleo/Sessao.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QCoreApplication>
#include <QFrame>
#include <QMdiArea>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include "platform/saida/testes/DocumentosTeste.h"

#include <QDir>
#include "checkout/EspacoNomes.h"

namespace checkout {

namespace {

// Drives the movement browser and its cash summary against a test database, calling the window's
// own methods and reading back its widgets, the table counts and what the fake services recorded.
// Every test starts from the same sale, code 40: three lines and one movement row on one day, with
// the right to open the window granted. Answers to questions and printer dialogs are queued before
// the call that asks for them. Several tests build on their own earlier steps, such as a search
// before a delete, so the order of calls within them matters.
class JanelaMovimentoTeste : public BancoLoja<> {
protected:
    void SetUp() override
    {
        PreparaBanco(ModeloBancoNovo());
        // The lines and the movement row share the day of the fixture's clock, so one day's
        // listing covers them.
        const QDate dia = servicos.agora.date();
        Transacao t(banco);
        // Three lines of 2 x 1.234,56 make 7.407,36, and their cost is 3 x 2 x 0,40 = 2,40. Only
        // one line has the module PLACA, which lets a search single it out.
        for (const char* modulo : {"PLACA", "CI", "CI"}) {
            VendaDetalhada l;
            l.codVenda = QStringLiteral("40");
            l.quantidade = QStringLiteral("2");
            l.valorVenda = DinheiroGravado::DoTexto(QStringLiteral("1.234,56"));
            l.valorCusto = DinheiroGravado::DoTexto(QStringLiteral("0,40"));
            l.modulo = QString::fromLatin1(modulo);
            l.data = DataMovimento(dia);
            RegistrosVenda::AcrescentaLinha(t, l);
        }
        Movimento m;
        m.codVenda = QStringLiteral("40");
        // The movement row repeats the sum of the lines and is fully paid in cash, so the cash
        // summary can be checked against the same 7.407,36.
        m.valorTotal = m.valorPagar = m.valorPago = DinheiroGravado::DoTexto(QStringLiteral("7.407,36"));
        m.pagamento = QStringLiteral("DINHEIRO-VISTA");
        m.data = DataMovimento(dia);
        RegistrosVenda::AcrescentaMovimento(t, m);
        t.Confirma();
        RegistraComandosMovimento(sessao);
        sessao.Concede(Direito::Movimento);
    }
    int Conta(const char* tabela)
    {
        // A table name cannot be a bound parameter, so it is pasted into the statement; pass only
        // fixed table names here.
        return int(banco.Inteiro(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))));
    }
};

TEST_F(JanelaMovimentoTeste, OpensOnlyWithTheRight)
{
    // SetUp has already granted the right, so it is withdrawn first. The refusal must be checked
    // before the window is ever opened, since a loaded window would hide it.
    sessao.Concede(Direito::Movimento, false);
    Acoes::Executa(Acoes::AbreMovimento);
    EXPECT_FALSE(Carregada<JanelaMovimento>());
    sessao.Concede(Direito::Movimento);
    Acoes::Executa(Acoes::AbreMovimento);
    EXPECT_TRUE(Carregada<JanelaMovimento>());
}

TEST_F(JanelaMovimentoTeste, ListsWithTotalsAndDeletesOnlyTheSearchedRowsAfterAsking)
{
    auto* j = Janela<JanelaMovimento>(sessao);
    j->Mostrar();
    // The detailed list gives two rows for a sale line, so three lines make six.
    EXPECT_EQ(j->Modelo->rowCount(), 6);
    EXPECT_EQ(j->EtValor[JanelaMovimento::Totais::QtItens]->text(), QStringLiteral("6"));
    EXPECT_EQ(j->EtValor[JanelaMovimento::Totais::ValorVenda]->text(), QStringLiteral("7.407,36"));
    EXPECT_EQ(j->EtValor[JanelaMovimento::Totais::ValorCusto]->text(), QStringLiteral("2,40"));

    j->CModulo->setCurrentText(QStringLiteral("PLACA"));
    j->BuscaModulo();
    ASSERT_EQ(j->Modelo->rowCount(), 2);

    // The answer is queued before the delete asks. With No, the three lines stay in the table.
    servicos.respostas.push_back(Resposta::Nao);
    j->Excluir();
    EXPECT_EQ(Conta("VendaDetalhada"), 3);

    // With Yes, the one PLACA line goes and the two CI lines remain. The sale's movement row is
    // not touched.
    servicos.respostas.push_back(Resposta::Sim);
    j->Excluir();
    EXPECT_EQ(Conta("VendaDetalhada"), 2);
    EXPECT_EQ(Conta("Movimento"), 1);
    EXPECT_EQ(j->Modelo->rowCount(), 0); // the search listed again

    // The simple mode lists the movement row and fills the cash summary.
    j->Option2_Click(JanelaMovimento::Modos::Simples);
    j->Mostrar();
    EXPECT_EQ(j->Modelo->rowCount(), 1);
    // The test does not open the summary itself; listing in simple mode has to have loaded it.
    auto* caixa = SeCarregada<FluxoCaixa>();
    ASSERT_TRUE(caixa);
    EXPECT_EQ(caixa->TxtValor[FluxoCaixa::Valores::TotalVenda]->text(), QStringLiteral("7.407,36"));
    EXPECT_EQ(caixa->TxtValor[FluxoCaixa::Valores::DinheiroCaixa]->text(), QStringLiteral("7.407,36"));

    // The workbook is written in the user's documents and opened; the
    // message says where; the counter counts its rows.
    const DocumentosTeste documentos(pasta.Caminho());
    // A text that is no number shows that the export really rewrites the counter.
    j->EtValor[JanelaMovimento::Totais::QtItens]->setText(QStringLiteral("x"));
    j->Excel();
    EXPECT_EQ(j->EtValor[JanelaMovimento::Totais::QtItens]->text(), QString::number(j->Modelo->rowCount()));
    ASSERT_EQ(servicos.enderecos.size(), 1);
    EXPECT_EQ(servicos.enderecos.at(0), QDir(documentos.Caminho()).filePath(QStringLiteral("Movimento.xlsx")));
    EXPECT_EQ(servicos.mensagens.back().texto, TextoPlanilhaAberta(servicos.enderecos.at(0)));
    // No spreadsheet program opens it: the user is told where it is.
    servicos.abreArquivos = false;
    // The first workbook still exists, so the second gets a numbered name instead of overwriting
    // it. The attempt to open it is still recorded, and the file stays on disk although opening
    // fails.
    j->Excel();
    ASSERT_EQ(servicos.enderecos.size(), 2);
    EXPECT_EQ(servicos.enderecos.at(1), QDir(documentos.Caminho()).filePath(QStringLiteral("Movimento (2).xlsx")));
    EXPECT_TRUE(QFileInfo::exists(servicos.enderecos.at(1)));
    EXPECT_EQ(servicos.mensagens.back().texto, TextoPlanilhaSalva(servicos.enderecos.at(1)));
}

// On a 1366 x 768 desktop, at its own size, the search panel opens with
// every row whole: no box squeezed, no button cut, no two controls on top
// of each other.
TEST_F(JanelaMovimentoTeste, SearchPanelOpensWholeAtItsOwnSize)
{
    AreaTeste area;
    auto* j = Janela<JanelaMovimento>(sessao);
    Janelas::Mostra(j);
    // Showing a window only queues layout work; the events are run so that the sizes measured
    // below are the final ones.
    QCoreApplication::processEvents();
    j->AbreBusca();
    QCoreApplication::processEvents();
    ASSERT_TRUE(j->Frame3->isVisible());
    // Only direct children are compared: a nested one lies inside its parent and would count as an
    // overlap.
    QList<QWidget*> controles;
    for (QWidget* w : j->Frame3->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible())
            controles << w;
    // Keeps the loops below from passing on an empty or nearly empty panel.
    ASSERT_GE(controles.size(), 20);
    for (QWidget* w : controles) {
        const QString nome = w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName();
        EXPECT_GE(w->height(), w->minimumSizeHint().height()) << nome.toStdString();
        if (qobject_cast<QPushButton*>(w)) {
            EXPECT_GE(w->width(), w->minimumSizeHint().width()) << nome.toStdString();
        }
        for (QWidget* outro : controles) {
            if (outro != w) {
                EXPECT_FALSE(w->geometry().intersects(outro->geometry()))
                    << nome.toStdString() << " / " << outro->objectName().toStdString();
            }
        }
    }
    // The frame around the window is measured, so its title and borders must fit in the desktop
    // too.
    EXPECT_TRUE(QRect(QPoint(0, 0), area.viewport()->size()).contains(MolduraDe(j)->geometry()));
}

// The cash summary stacks its five coloured frames in a fixed order, each
// frame naming the total its box holds.
TEST_F(JanelaMovimentoTeste, CashSummaryStacksItsFramesInOrder)
{
    struct Linha {
        const char* legenda;
        int indice;
        QRgb cor;
    };
    // The position in this array is the place in the stack, while indice points into TxtValor; the
    // two orders differ, as the second frame holds box 3.
    const Linha esperado[] = {
        {"Valor total da venda:", 0, qRgb(0xFF, 0xC0, 0x80)},
        {"Valor pago pelo cliente:", 3, qRgb(0x00, 0xFF, 0x00)},
        {"Desconto valor à pagar :", 2, qRgb(0xFF, 0xFF, 0x00)},
        {"Valor dado de troco :", 4, qRgb(0xC0, 0xC0, 0xFF)},
        {"Valor de dinheiro no caixa:", 1, qRgb(0xC0, 0xC0, 0x00)},
    };
    auto* c = Janela<FluxoCaixa>(sessao);
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Fluxo do caixa."));
    c->resize(400, 400);
    c->show();
    // Starts below zero so that a first frame at the very top, y = 0, still passes.
    int acima = -1;
    for (int q = 0; q < 5; ++q) {
        const Linha& l = esperado[q];
        auto* quadro = c->findChild<QFrame*>(QStringLiteral("Frame(%1)").arg(q));
        ASSERT_TRUE(quadro) << q;
        auto* legenda = quadro->findChild<QLabel*>();
        ASSERT_TRUE(legenda) << q;
        EXPECT_EQ(legenda->text(), QString::fromUtf8(l.legenda));
        // The buddy ties the caption to its box, and the parent check puts that box in the same
        // frame, so a swapped pair of totals is caught.
        EXPECT_EQ(legenda->buddy(), c->TxtValor[l.indice]) << q;
        EXPECT_EQ(c->TxtValor[l.indice]->parentWidget(), quadro) << q;
        EXPECT_EQ(quadro->palette().color(QPalette::Window).rgb(), l.cor) << q;
        EXPECT_GT(quadro->y(), acima) << q;
        acima = quadro->y();
    }
}

// "&Imprime": the settings file says whether the printer dialog comes
// first (Cancel prints nothing); the view picks the report; a key that is
// no yes or no, or a printer that fails, is told and nothing is printed.
TEST_F(JanelaMovimentoTeste, PrintsTheReportOfTheViewOnThePrinterChosen)
{
    ServicosSaidaTeste saida;
    DefinePastaPrograma(pasta.Caminho());
    // Restores the program folder even when an ASSERT leaves the test early, so later tests do not
    // read this settings file.
    const auto volta = qScopeGuard([] { DefinePastaPrograma(QString()); });
    auto* j = Janela<JanelaMovimento>(sessao);
    j->Mostrar();

    // A value that is neither yes nor no stops the print before any document is begun, and the
    // message names the key.
    GravaIni(QStringLiteral("Impressao"), QStringLiteral("AutoImpressora"), QStringLiteral("talvez"), ArquivoIni());
    j->Imprimir();
    ASSERT_EQ(Textos().size(), 1);
    EXPECT_TRUE(Textos().at(0).startsWith(QStringLiteral("Erro ao imprimir\n"))) << Textos().at(0).toStdString();
    EXPECT_TRUE(Textos().at(0).contains(QStringLiteral("AutoImpressora")));
    EXPECT_TRUE(saida.documentos.empty());

    GravaIni(QStringLiteral("Impressao"), QStringLiteral("AutoImpressora"), QStringLiteral("1"), ArquivoIni());
    // An empty answer stands for Cancel: the dialog is counted, but no document and no further
    // message follow.
    saida.respostasImpressora.push_back(std::nullopt);
    j->Imprimir();
    EXPECT_EQ(saida.dialogosImpressora, 1);
    EXPECT_TRUE(saida.documentos.empty());
    EXPECT_EQ(Textos().size(), 1);

    saida.respostasImpressora.push_back(QStringLiteral("Balcao"));
    j->Imprimir();
    ASSERT_EQ(saida.documentos.size(), 1u);
    const GravacaoImpressao& detalhado = *saida.UltimoDocumento();
    EXPECT_TRUE(detalhado.Terminado());
    EXPECT_EQ(detalhado.impressora, QStringLiteral("Balcao"));
    EXPECT_TRUE(detalhado.Texto(QStringLiteral("Val/Custo")));
    EXPECT_EQ(detalhado.Textos().count(QStringLiteral("40")), 6); // every row
    // The totals with their values: items 6, sale 7.407,36.
    const QStringList t = detalhado.Textos();
    // A total is drawn right after its caption, so the text at the next position is its value.
    EXPECT_EQ(t.value(t.indexOf(QStringLiteral("Qt/Itens:")) + 1), QStringLiteral("6"));
    EXPECT_EQ(t.value(t.indexOf(QStringLiteral("Valor Venda:")) + 1), QStringLiteral("7.407,36"));

    GravaIni(QStringLiteral("Impressao"), QStringLiteral("AutoImpressora"), QStringLiteral("0"), ArquivoIni());
    j->Option2_Click(JanelaMovimento::Modos::Simples);
    j->Mostrar();
    j->Imprimir();
    // With the key at 0 no dialog comes up: the count stays at two, one cancelled and one
    // answered.
    EXPECT_EQ(saida.dialogosImpressora, 2);
    ASSERT_EQ(saida.documentos.size(), 2u);
    EXPECT_TRUE(saida.UltimoDocumento()->Texto(QStringLiteral("Nome Cliente")));
    EXPECT_TRUE(saida.UltimoDocumento()->Terminado());

    saida.semImpressora = true;
    j->Imprimir();
    // The second message of the whole test, after the one about the bad key. The last document is
    // now an unfinished one, unlike the two before it.
    EXPECT_EQ(Textos().size(), 2);
    EXPECT_EQ(Textos().last(), QStringLiteral("Erro ao imprimir\nNenhuma impressora está instalada."));
    EXPECT_FALSE(saida.UltimoDocumento()->Terminado());
}

} // namespace

} // namespace checkout
