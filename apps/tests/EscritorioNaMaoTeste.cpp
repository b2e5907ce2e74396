// The office work of a shop in a clerk's hands, in the program as shipped: a
// visit typed with its customer and material, an instalment settled, the
// cash summary of a day of mixed payments, the exports and the photos of an
// order. Each test drives the windows with real events (clicks, keys, the
// pop-up of a list) and checks what the screen shows and what is stored.

#include "apps/ProgramaNorvat.h"
#include "apps/tests/EntradaNorvat.h"
#include "accounts/ContaReceber.h"
#include "accounts/MovimentoConta.h"
#include "checkout/JanelaMovimento.h"
#include "checkout/RegistrosVenda.h"
#include "nucleo/ConfereDocumentos.h"
#include "nucleo/Ini.h"
#include "ordercard/CadCompleto.h"
#include "platform/Janelas.h"
#include "platform/Jpeg.h"
#include "platform/saida/PastaTrabalho.h"
#include "platform/saida/testes/DocumentosTeste.h"
#include "platform/saida/testes/PastaLida.h"
#include "platform/testes/CameraTeste.h"
#include "products/Estoque.h"
#include "schema/testes/BancoLoja.h"
#include "shell/Acoes.h"
#include "shell/FotoCamera.h"
#include "shell/Funcoes.h"
#include "shell/Inicio.h"
#include "shell/TelaInicial.h"
#include "nucleo/Sessao.h"
#include "visits/OrdemVisita.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <optional>
#include "apps/EspacoNomes.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace apps {

namespace {

using LeituraPasta::PastaLida;

class EscritorioNaMao : public LojaNorvat {
protected:
    void SetUp() override
    {
        PreparaLoja({{"AutoImpressora", "False"}, {"ImprimePadrao", "True"}, {"AutoEntrada", "0"}});
        Insere(QStringLiteral("Cliente"),
               {{"CodCliente", "1"}, {"NomeCliente", "ANA SOUZA"}, {"NomeBusca", "ana souza"},
                {"Endereco", "RUA DAS FLORES"}, {"Numero", "120"}, {"Bairro", "CENTRO"}, {"Cep", "01310100"},
                {"Cidade", "SÃO PAULO"}, {"Estado", "SP"}, {"Telefone", "1133334444"}, {"Excluidos", 0}});
        Insere(QStringLiteral("Produto"), {{"CodPeca", 101}, {"Descricao", "FUSIVEL 2A"}, {"QuantidadeEstoque", "3"},
                                           {"QuantidadeMinima", "1"}, {"PrecoVenda", "5,00"}, {"PrecoCusto", "1,00"},
                                           {"ValorComissao", "1,50"}, {"DataCompra", "2026/11/03"},
                                           {"Aliquota", "18"}, {"Excluidos", 0}});
        servicos.agora = QDateTime(QDate(2026, 12, 14), QTime(9, 0));

        Entra();
    }

    // A key that is no character (Tab, Enter, Down) pressed and released.
    static void Aperta(QWidget* alvo, int tecla, const QString& texto = {})
    {
        QKeyEvent aperta(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
        QApplication::sendEvent(alvo, &aperta);
        QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
        QApplication::sendEvent(alvo, &solta);
    }

    // A left click at <ponto> of <alvo>.
    static void Clica(QWidget* alvo, const QPoint& ponto)
    {
        const QPointF local(ponto), global(alvo->mapToGlobal(ponto));
        QMouseEvent aperta(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(alvo, &aperta);
        QMouseEvent solta(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(alvo, &solta);
    }

    static void ClicaCelula(QAbstractItemView* grade, int linha, int coluna)
    {
        Clica(grade->viewport(), grade->visualRect(grade->model()->index(linha, coluna)).center());
    }

    // Chooses the entry <texto> of a combo's list through its pop-up.
    static void EscolheNaLista(QComboBox* combo, const QString& texto)
    {
        const int i = combo->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        combo->showPopup();
        QAbstractItemView* lista = combo->view();
        lista->setCurrentIndex(combo->model()->index(i, combo->modelColumn()));
        Aperta(lista, Qt::Key_Return, QStringLiteral("\r"));
    }

    static void Digita(QLineEdit* caixa, const QString& texto)
    {
        caixa->setFocus();
        caixa->selectAll();
        Tecla(caixa, texto);
    }

    QString Coluna(const char* tabela, const char* coluna, const QString& onde = QStringLiteral("1 = 1"))
    {
        return banco.Valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                               .arg(QLatin1String(coluna), QLatin1String(tabela), onde))
            .toString();
    }
};

// A visit: the customer found by name fills "Endereço,telefones"; "Valor
// peças" and "Valor à pagar" follow each typed cell and the labour; the
// caption counts the saved visit's material; the material taken moves
// no stock (the visit's material is a record of what was used, as the
// shop's visit rules keep it).
TEST_F(EscritorioNaMao, VisitaComClienteDaListaTotaisACadaCelulaELegendaPropria)
{
    visits::OrdemVisita* j = Janela<visits::OrdemVisita>(sessao);
    Janelas::Mostra(j);
    j->Botao[visits::OrdemVisita::Botoes::IncluirVisita]->click(); // "&Incluir"
    ASSERT_EQ(j->VisitaNova(), 1);
    EscolheNaLista(j->Combo1, QStringLiteral("ANA SOUZA"));
    EXPECT_EQ(j->Label1[visits::OrdemVisita::Rotulos::CodigoCliente]->text(), QStringLiteral("1"));
    const QString endereco = TextoCaixa(j->Text1_2);
    EXPECT_TRUE(endereco.contains(QStringLiteral("RUA DAS FLORES nº 120"))) << endereco.toStdString();
    EXPECT_TRUE(endereco.contains(QStringLiteral("(11)3333-4444"))) << endereco.toStdString();
    EXPECT_TRUE(endereco.contains(QStringLiteral("SÃO PAULO/SP"))) << endereco.toStdString();

    // The first material row typed cell by cell: the totals follow each key.
    ClicaCelula(j->Grade, 0, 0);
    ASSERT_TRUE(j->Text10->isVisible());
    Tecla(j->Text10, QStringLiteral("CABO"));
    Aperta(j->Text10, Qt::Key_Tab, QStringLiteral("\t"));
    ASSERT_EQ(j->Grade->currentColumn(), 1);
    Tecla(j->Text10, QStringLiteral("2"));
    Aperta(j->Text10, Qt::Key_Tab, QStringLiteral("\t"));
    ASSERT_EQ(j->Grade->currentColumn(), 2);
    Tecla(j->Text10, QStringLiteral("7"));
    EXPECT_EQ(j->Text2[visits::OrdemVisita::Caixas::ValorPecas]->text(), QStringLiteral("14,00"));
    EXPECT_EQ(j->Text2[visits::OrdemVisita::Caixas::ValorPagar]->text(), QStringLiteral("14,00"));
    Tecla(j->Text10, QStringLiteral(",5"));
    EXPECT_EQ(j->Text2[visits::OrdemVisita::Caixas::ValorPecas]->text(), QStringLiteral("15,00"));
    Aperta(j->Text10, Qt::Key_Backspace);
    Aperta(j->Text10, Qt::Key_Backspace);
    EXPECT_EQ(j->Text2[visits::OrdemVisita::Caixas::ValorPecas]->text(), QStringLiteral("14,00"))
        << "a key taken back counts too";
    Tecla(j->Text10, QStringLiteral(",50"));
    Digita(j->Text2[visits::OrdemVisita::Caixas::MaoObra], QStringLiteral("40"));
    EXPECT_EQ(j->Text2[visits::OrdemVisita::Caixas::ValorPecas]->text(), QStringLiteral("15,00"));
    EXPECT_EQ(j->Text2[visits::OrdemVisita::Caixas::ValorPagar]->text(), QStringLiteral("55,00"));

    // A product from the picker on the next row: a description typed, Enter
    // opens the picker, whose choice fills the row.
    ClicaCelula(j->Grade, 0, 3);
    Aperta(j->Text10, Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_EQ(j->Grade->rowCount(), 2);
    ASSERT_EQ(j->Grade->currentRow(), 1);
    Tecla(j->Text10, QStringLiteral("FUS"));
    Aperta(j->Text10, Qt::Key_Return, QStringLiteral("\r"));
    ProdutoEscolhido fusivel;
    fusivel.codPeca = QStringLiteral("101");
    fusivel.descricao = QStringLiteral("FUSIVEL 2A");
    fusivel.precoVenda = QStringLiteral("5,00");
    fusivel.precoCusto = QStringLiteral("1,00");
    j->RecebeProduto(fusivel);
    EXPECT_EQ(j->Text2[visits::OrdemVisita::Caixas::ValorPecas]->text(), QStringLiteral("20,00"));
    EXPECT_EQ(j->Text2[visits::OrdemVisita::Caixas::ValorPagar]->text(), QStringLiteral("60,00"));

    j->Botao[visits::OrdemVisita::Botoes::Excluir]->click(); // "&Salvar"
    EXPECT_FALSE(Textos().contains(QStringLiteral("Coloque o nome do cliente")));
    ASSERT_EQ(Conta(QStringLiteral("VisitaTecnico")), 1);
    EXPECT_EQ(Coluna("VisitaTecnico", "EndTel"), endereco);
    EXPECT_EQ(Coluna("VisitaTecnico", "CodCliente"), QStringLiteral("1"));
    EXPECT_EQ(Coluna("VisitaTecnico", "ValorVenda"), QStringLiteral("20,00"));
    EXPECT_EQ(Coluna("VisitaTecnico", "ValorPagar"), QStringLiteral("60,00"));
    EXPECT_EQ(Conta(QStringLiteral("PecasAplicadas"), QStringLiteral("TipoVisita = 'VisitaTecnico'")), 2);
    EXPECT_EQ(Coluna("Produto", "QuantidadeEstoque"), QStringLiteral("3")) << "a visit's material moves no stock";
    // The caption counts the saved visit's material, with who saved it.
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Peças Aplicadas - 2 encontrados  --------   Alterado por: ADMIN"));
    EXPECT_EQ(TextoCaixa(j->Text1_2), endereco);
    EXPECT_EQ(j->Text2[visits::OrdemVisita::Caixas::ValorPecas]->text(), QStringLiteral("20,00"));
    EXPECT_EQ(j->Text2[visits::OrdemVisita::Caixas::ValorPagar]->text(), QStringLiteral("60,00"));
    EXPECT_EQ(j->Botao[visits::OrdemVisita::Botoes::Excluir]->text(), QStringLiteral("&Excluir"));

    // An address typed by hand is kept when the customer is chosen after it.
    j->Botao[visits::OrdemVisita::Botoes::IncluirVisita]->click();
    j->Text1_2->setFocus();
    Tecla(j->Text1_2, QStringLiteral("SITIO BOA VISTA"));
    EscolheNaLista(j->Combo1, QStringLiteral("ANA SOUZA"));
    EXPECT_EQ(TextoCaixa(j->Text1_2), QStringLiteral("SITIO BOA VISTA"));
    EXPECT_EQ(j->Label1[visits::OrdemVisita::Rotulos::CodigoCliente]->text(), QStringLiteral("1"));
}

// Receivables: "Confirma" settles, the list shows it settled and the panel
// closes whether or not the receipt is printed; the same instalment picked
// again is said to be settled already, never "changed at another computer".
TEST_F(EscritorioNaMao, ParcelaQuitadaApareceQuitadaESegundaQuitacaoDizQueJaEsta)
{
    Insere(QStringLiteral("ContasReceber"),
           {{"CodCliente", "1"}, {"CodVenda", "55"}, {"NomeCliente", "ANA SOUZA"}, {"DataCompra", "2026/11/14"},
            {"DataVencimento", "2026/12/14"}, {"ValorTotal", "150,00"}, {"ValorParcela", "150,00"},
            {"NumeroParcela", "1 de 1"}, {"Quitado", 0}, {"Pendurado", 0}});
    ASSERT_TRUE(Acoes::Executa(Acoes::AbreContaReceber));
    accounts::ContaReceber* j = SeCarregada<accounts::ContaReceber>();
    ASSERT_TRUE(j);
    Janelas::Mostra(j);
    j->Combo1->setCurrentText(QStringLiteral("Busca por nome"));
    Digita(j->Text1, QStringLiteral("ANA"));
    j->Botao[accounts::ContaReceber::Botoes::Busca]->click();
    ASSERT_EQ(j->Modelo()->rowCount(), 1);
    ClicaCelula(j->Grade, 0, 0);
    ASSERT_TRUE(j->Escolhida());
    EXPECT_FALSE(j->Escolhida()->Quitada());
    j->Botao[accounts::ContaReceber::Botoes::EfetuarPagamento]->click(); // "Efe&tuar pagamento"
    ASSERT_FALSE(j->Frame[accounts::ContaReceber::Quadros::Pagamento]->isHidden());
    Digita(j->Text2[accounts::ContaReceber::CaixasPagamento::ValorPago], QStringLiteral("150"));
    j->Combo2->setCurrentText(QString());
    servicos.respostas = {Resposta::Nao}; // "imprimir recibo ?"
    j->Botao[accounts::ContaReceber::Botoes::Confirma]->click(); // "C&onfirma"
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("imprimir recibo ?")});
    EXPECT_EQ(Coluna("ContasReceber", "Quitado").toInt(), -1);
    EXPECT_EQ(Coluna("ContasReceber", "ValorRecebido"), QStringLiteral("150"));
    // An empty payment form is stored as the shop's rules say.
    EXPECT_EQ(Coluna("ContasReceber", "TipoRecebimento"), QStringLiteral("Não Informado"));
    // The panel closed, the list read again: the row shows its payment.
    EXPECT_TRUE(j->Frame[accounts::ContaReceber::Quadros::Pagamento]->isHidden());
    EXPECT_FALSE(j->Escolhida());
    ASSERT_EQ(j->Modelo()->rowCount(), 1);
    ClicaCelula(j->Grade, 0, 0);
    ASSERT_TRUE(j->Escolhida());
    EXPECT_TRUE(j->Escolhida()->Quitada());
    bool recibo = false;
    for (int i = 0; i < j->Ltd->count(); ++i)
        recibo = recibo || j->Ltd->item(i)->text().contains(QStringLiteral("Dados do recibo"));
    EXPECT_TRUE(recibo) << "the detail shows the receipt's data";

    // Settling it again: said to be settled, no form opened, nothing written.
    servicos.mensagens.clear();
    j->Botao[accounts::ContaReceber::Botoes::EfetuarPagamento]->click();
    EXPECT_EQ(Textos(), QStringList{accounts::TextoJaQuitada});
    EXPECT_TRUE(j->Frame[accounts::ContaReceber::Quadros::Pagamento]->isHidden());
    EXPECT_EQ(Coluna("ContasReceber", "ValorRecebido"), QStringLiteral("150"));
}

// The cash summary's "Valor de dinheiro no caixa" is the cash taken: what the
// cash sales brought in less the change, the discount counted once, and the
// cash handed over on a debt; card and cheque sales none.
TEST_F(EscritorioNaMao, ResumoDoCaixaMostraODinheiroRecebido)
{
    struct Venda {
        const char* cod;
        const char* forma;
        const char* total;
        const char* pagar;
        const char* desconto;
        const char* pago;
        const char* troco;
    };
    const Venda vendas[] = {
        {"1", "Dinheiro", "100,00", "90,00", "10,00", "100,00", "10,00"},            // the till: 90,00
        {"2", "CARTÃO CRÉDITO", "50,00", "50,00", "0,00", "50,00", "0,00"},          // none
        {"3", "DINHEIRO-VISTA", "200,00", "200,00", "20,00", "180,00", "0,00"},      // the counter: 180,00
        {"4", "CHEQUE-VISTA", "70,00", "70,00", "0,00", "70,00", "0,00"},            // none
        {"5", "Pagar depois", "60,00", "60,00", "0,00", "20,00", "-40,00"},          // 20,00 handed over
        {"6", "DINHEIRO-VISTA", "1.041,68", "1.041,68", "0,00", "1.100,00", "58,32"}, // 1.041,68
    };
    {
        // Rows of each kind the summary weighs, without their titles: a
        // state no window makes, written as a load.
        Transacao t(banco);
        CargaInteira carga(banco);
        for (const Venda& v : vendas) {
            checkout::Movimento m;
            m.codVenda = QString::fromLatin1(v.cod);
            m.tipoVenda = QStringLiteral("Produto");
            m.pagamento = QString::fromUtf8(v.forma);
            m.valorTotal = DinheiroGravado::DoTexto(QString::fromLatin1(v.total));
            m.valorPagar = DinheiroGravado::DoTexto(QString::fromLatin1(v.pagar));
            m.valorDesconto = DinheiroGravado::DoTexto(QString::fromLatin1(v.desconto));
            m.valorPago = DinheiroGravado::DoTexto(QString::fromLatin1(v.pago));
            m.valorDiferenca = DinheiroGravado::DoTexto(QString::fromLatin1(v.troco));
            m.data = DataMovimento(servicos.agora.date());
            RegistrosVenda::AcrescentaMovimento(t, m);
        }
        t.Confirma();
    }
    ASSERT_TRUE(Acoes::Executa(Acoes::AbreMovimento));
    JanelaMovimento* m = SeCarregada<JanelaMovimento>();
    ASSERT_TRUE(m);
    Janelas::Mostra(m);
    m->DtDe->setDate(servicos.agora.date());
    m->DtAte->setDate(servicos.agora.date());
    m->Option2[JanelaMovimento::Modos::Simples]->click(); // "Simples"
    m->Botao[JanelaMovimento::Botoes::Mostrar]->click();
    ASSERT_EQ(m->Modelo->rowCount(), 6);
    FluxoCaixa* caixa = SeCarregada<FluxoCaixa>();
    ASSERT_TRUE(caixa);
    QStringList resumo;
    for (QLineEdit* t : caixa->TxtValor)
        resumo << t->text();
    // total, cash in the till, discount, paid, change
    EXPECT_EQ(resumo, (QStringList{"1.521,68", "1.331,68", "30,00", "1.520,00", "28,32"})) << resumo.join(" ").toStdString();
}

// Exports: numbers and days are number and date cells; the workbook goes to
// the user's documents folder and the message says where; a stock export
// that cannot be written says why.
class ExportaParaDocumentos : public EscritorioNaMao {
protected:
    // A Brazilian desktop: the documents folder is "Documentos".
    QTemporaryDir casa;
    std::optional<DocumentosTeste> documentos;

    void SetUp() override
    {
        EscritorioNaMao::SetUp();
        documentos.emplace(casa.path(), QStringLiteral("Documentos"));
    }
    void TearDown() override
    {
        documentos.reset();
        EscritorioNaMao::TearDown();
    }
    QString Documentos() const { return documentos->Caminho(); }
    static bool Numero(const PastaLida& p, const QString& celula, double valor)
    {
        const auto it = p.celulas.constFind(celula);
        return it != p.celulas.constEnd() && !it->texto && !it->formula && qFuzzyCompare(it->valor.toDouble(), valor);
    }
};

TEST_F(ExportaParaDocumentos, EstoqueComNumerosEDatasNosDocumentos)
{
    ASSERT_TRUE(Acoes::Executa(Acoes::AbreEstoque));
    products::Estoque* e = SeCarregada<products::Estoque>();
    ASSERT_TRUE(e);
    Janelas::Mostra(e);
    e->Botao[products::Estoque::Botoes::MostrarTudo]->click(); // every product
    servicos.mensagens.clear();
    e->Botao[products::Estoque::Botoes::Excel]->click(); // Excel
    const QString caminho = QDir(Documentos()).filePath(QStringLiteral("Estoque.xlsx"));
    ASSERT_TRUE(QFile::exists(caminho)) << Textos().join(" | ").toStdString();
    EXPECT_EQ(servicos.enderecos, QStringList{caminho});
    EXPECT_EQ(Textos(), QStringList{TextoPlanilhaAberta(caminho)});
    const PastaLida p(caminho);
    EXPECT_TRUE(p.celulas.value(QStringLiteral("Estoque!A3")).texto) << "a code stays a text";
    EXPECT_TRUE(Numero(p, QStringLiteral("Estoque!G3"), 3)) << "Qtd/Estoque";
    EXPECT_TRUE(Numero(p, QStringLiteral("Estoque!H3"), 1)) << "Qtd/Minima";
    EXPECT_TRUE(Numero(p, QStringLiteral("Estoque!K3"), 5)) << "Valor venda";
    EXPECT_TRUE(Numero(p, QStringLiteral("Estoque!M3"), 1.5)) << "Valor comissão";
    EXPECT_TRUE(Numero(p, QStringLiteral("Estoque!U3"), 18)) << "ICMS";
    EXPECT_TRUE(Numero(p, QStringLiteral("Estoque!T3"), double(QDate(1899, 12, 30).daysTo(QDate(2026, 11, 3)))))
        << "Data Nota";
    EXPECT_EQ(p.celulas.value(QStringLiteral("Estoque!T3")).estilo.formatoNumero, QStringLiteral("dd/mm/yyyy"));

    // A second export beside the first, not over it.
    servicos.mensagens.clear();
    e->Botao[products::Estoque::Botoes::Excel]->click();
    EXPECT_TRUE(QFile::exists(QDir(Documentos()).filePath(QStringLiteral("Estoque (2).xlsx"))));

    // A documents folder that cannot be made: the failure says why.
    QDir(Documentos()).removeRecursively();
    QFile bloqueio(Documentos());
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    servicos.mensagens.clear();
    servicos.enderecos.clear();
    e->Botao[products::Estoque::Botoes::Excel]->click();
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_TRUE(servicos.mensagens[0].texto.contains(QStringLiteral("Não foi possível gravar a planilha")))
        << servicos.mensagens[0].texto.toStdString();
    EXPECT_EQ(servicos.mensagens[0].icone, Icone::Critico);
    EXPECT_TRUE(servicos.enderecos.isEmpty());
}

TEST_F(ExportaParaDocumentos, MovimentoComQuantidadesEDatasNosDocumentos)
{
    {
        Transacao t(banco);
        checkout::VendaDetalhada l;
        l.codVenda = QStringLiteral("40");
        l.tipoVenda = QStringLiteral("Produto");
        l.quantidade = QStringLiteral("2");
        l.descricao = QStringLiteral("FIO");
        l.valorVenda = DinheiroGravado::DoTexto(QStringLiteral("10,00"));
        l.valorCusto = DinheiroGravado::DoTexto(QStringLiteral("4,00"));
        l.data = DataMovimento(servicos.agora.date());
        RegistrosVenda::AcrescentaLinha(t, l);
        t.Confirma();
    }
    ASSERT_TRUE(Acoes::Executa(Acoes::AbreMovimento));
    JanelaMovimento* m = SeCarregada<JanelaMovimento>();
    ASSERT_TRUE(m);
    Janelas::Mostra(m);
    m->DtDe->setDate(servicos.agora.date());
    m->DtAte->setDate(servicos.agora.date());
    m->Botao[JanelaMovimento::Botoes::Mostrar]->click();
    ASSERT_EQ(m->Modelo->rowCount(), 2);
    servicos.mensagens.clear();
    m->Botao[JanelaMovimento::Botoes::Excel]->click(); // "Excel"
    const QString caminho = QDir(Documentos()).filePath(QStringLiteral("Movimento.xlsx"));
    ASSERT_TRUE(QFile::exists(caminho)) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Textos(), QStringList{TextoPlanilhaAberta(caminho)});
    const PastaLida p(caminho);
    // Sheet columns from the list's column 3: "Quantidade" is E, "Data" AA.
    // One row per unit sold, each of quantity 1.
    EXPECT_TRUE(Numero(p, QStringLiteral("Movimento!E6"), 1)) << "Quantidade";
    EXPECT_TRUE(Numero(p, QStringLiteral("Movimento!E7"), 1)) << "Quantidade";
    EXPECT_TRUE(Numero(p, QStringLiteral("Movimento!AA6"), double(QDate(1899, 12, 30).daysTo(servicos.agora.date()))))
        << "Data";
    EXPECT_TRUE(p.celulas.value(QStringLiteral("Movimento!A6")).texto) << "the sale's code stays a text";
}

// Photos of an order: no camera is said and changes nothing; a photo from a
// file is copied into the shared picture folder and stored by its path
// there, shown before and after the save; the caption keeps the count.
TEST_F(EscritorioNaMao, FotoDaOrdemSemCameraEDeArquivoNaPastaCompartilhada)
{
    Insere(QStringLiteral("OrdemServico"),
           {{"CodOs", 8}, {"NomeCliente", "ANA SOUZA"}, {"CodCliente", "1"}, {"Marca", "SEMP"}, {"Tipo", "TV"},
            {"Excluidos", 0}});
    Insere(QStringLiteral("OrdemServico"), {{"CodOs", 9}, {"NomeCliente", "BIA"}, {"Tipo", "TV"}, {"Excluidos", 0}});
    const qint64 aut = banco.Valor(QStringLiteral("SELECT CodOSAut FROM OrdemServico WHERE CodOs = 8")).toLongLong();
    CameraTeste camera;
    camera.semDispositivo = true;
    ordercard::CadCompleto* c = Janela<ordercard::CadCompleto>(sessao);
    Janelas::Mostra(c);
    ASSERT_TRUE(c->MostraOrdem(8, aut));
    // The card holds the order found: its count, not the table's.
    const QString legenda = QStringLiteral("Cadastro de Ordem de Serviço   1   registros");
    ASSERT_TRUE(c->windowTitle().startsWith(legenda)) << c->windowTitle().toStdString();
    const QImage antes = c->ImagemMostrada();

    // No camera: said so; the button, the preview and the picture stay.
    servicos.mensagens.clear();
    c->Botao[ordercard::CadCompleto::Botoes::IniciaWebCam]->click();
    EXPECT_EQ(Textos(), QStringList{TextoSemCamera});
    EXPECT_EQ(c->Botao[ordercard::CadCompleto::Botoes::IniciaWebCam]->text(), QStringLiteral("Inicia Web Cam"));
    EXPECT_FALSE(c->TVideo->isActive());
    servicos.mensagens.clear();
    c->Botao[ordercard::CadCompleto::Botoes::CapturarImagem]->click(); // "Captura": no dialog for nothing
    EXPECT_EQ(Textos(), QStringList{TextoSemQuadro});
    EXPECT_TRUE(servicos.dialogosArquivo.empty());
    EXPECT_EQ(c->ImagemMostrada(), antes);
    EXPECT_EQ(c->TxtImagem[ordercard::CadCompleto::CaixasFoto::Foto1]->text(), QString());
    EXPECT_EQ(c->OsEmEdicao, 0);

    // A photo chosen from a folder of this computer only.
    QImage foto(64, 48, QImage::Format_RGB32);
    foto.fill(QColor(20, 200, 40));
    QDir(pasta.Caminho()).mkpath(QStringLiteral("meus"));
    const QString origem = pasta.Arquivo(QStringLiteral("meus/celular.jpg"));
    SaveJPG(foto, origem, 90);
    servicos.arquivos = {origem};
    c->Botao[ordercard::CadCompleto::Botoes::AbrirArquivo]->click();
    const QString imagens = PastaImagens(sessao.empresa.PastaImagem, sessao.local.caminhoBanco);
    const QString guardado = c->TxtImagem[ordercard::CadCompleto::CaixasFoto::Foto1]->text();
    EXPECT_EQ(guardado, QStringLiteral("8SEMP1.jpg"));
    EXPECT_TRUE(QFile::exists(QDir(imagens).filePath(guardado))) << imagens.toStdString();
    ASSERT_FALSE(c->ImagemMostrada().isNull()) << "shown before the save";
    EXPECT_GT(qGreen(c->ImagemMostrada().pixel(30, 20)), 150);

    c->Botao[ordercard::CadCompleto::Botoes::SalvarOrdem]->click(); // "&Salvar"
    EXPECT_EQ(Coluna("OrdemServico", "Img1Aparelho", QStringLiteral("CodOs = 8")), QStringLiteral("8SEMP1.jpg"));
    EXPECT_TRUE(c->windowTitle().startsWith(legenda)) << c->windowTitle().toStdString();
    ASSERT_FALSE(c->ImagemMostrada().isNull()) << "shown after the save, from the shared folder";
    EXPECT_GT(qGreen(c->ImagemMostrada().pixel(30, 20)), 150);
    // Another workstation, whose own folders differ, finds it by the path stored.
    QFile::remove(origem);
    EXPECT_FALSE(CarregaImagem(LocalizaImagem(QStringLiteral("8SEMP1.jpg"), imagens)).isNull());
}

} // namespace

} // namespace apps
