// The main program's windows on a clerk's screen, as shipped: a box the
// program fills shows its text from the start; a guarantee return saved,
// the exit window closed and the side menu's "Produto" opened run without a
// fault (the sequence the sanitizer build runs too); and the program, when
// it crashes, leaves a report and tells where it is.
#include "apps/ProgramaNorvat.h"
#include "apps/tests/EntradaNorvat.h"
#include "apps/tests/LojaAmostra.h"
#include "admin/ConfiguraSistema.h"
#include "busca/BuscaRapida.h"
#include "checkout/RegistraValorSaida.h"
#include "delivery/OrdemServicoSaida.h"
#include "delivery/Pendencia.h"
#include "orders/OrdemServicoEntrada.h"
#include "platform/Falhas.h"
#include "platform/testes/TelaInteira.h"
#include "platform/testes/TelaTeste.h"
#include "products/PesquisaProduto.h"
#include "menuctl/VerticalMenu.h"
#include "registers/Cliente.h"
#include "registers/PesquisaCliente.h"
#include "registers/PesquisaClienteDados.h"
#include "shell/Avisos.h"
#include "shell/MenuLateral.h"
#include "shell/Principal.h"

#include <QDirIterator>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QElapsedTimer>
#include <QProcess>
#include <QStyleOptionFrame>
#include <QThread>

#include <csignal>
#include <gtest/gtest.h>
#include "apps/EspacoNomes.h"

namespace apps {

namespace {

// The faults of the texts shown from their middle, among a window's.
QStringList DoMeio(QWidget* janela)
{
    QStringList r;
    for (const QString& f : FalhasDeTela(janela))
        if (f.contains(QStringLiteral("from its middle")))
            r << f;
    return r;
}

class TelasNaMao : public LojaAmostra {
protected:
    void SetUp() override
    {
        PreparaLoja();
        LocalNoServidor(ArquivoIni()); // the program opens the test's database, on either engine
    }

    // A delivered order shown in the exit window, and its guarantee return
    // begun ("Tem certeza que é garantia ?" Sim, "Quer gerar uma nova O.S
    // para esse cliente ?" Sim): the intake holding the new order. <antes>
    // is the number of orders before it.
    // The order shown in the exit window, as the search or the board hands
    // it over.
    OrdemServicoSaida* MostraNaSaida(const OsAmostra& os)
    {
        EXPECT_TRUE(
            Acoes::Envia(Acoes::MostraOsSaida, {QString::number(os.codOs), QString::number(os.codOsAut), {}}));
        Processa();
        return SeCarregada<OrdemServicoSaida>();
    }

    OrdemServicoEntrada* RetornoDeGarantia(qint64& antes)
    {
        auto* saida = MostraNaSaida(Ordem(EstadoOs::Entregue));
        if (!saida)
            return nullptr;
        antes = banco.Valor(QStringLiteral("SELECT COUNT(*) FROM OrdemServico")).toLongLong();
        servicos.respostas = {Resposta::Sim, Resposta::Sim};
        saida->GarantiaConserto();
        Processa();
        return SeCarregada<OrdemServicoEntrada>();
    }
};

// The settings' address and the exit window's "Situação do conserto", longer
// than their boxes, show their start, at both text sizes; the restore
// window shows its title whole.
TEST_F(TelasNaMao, CaixasPreenchidasMostramOInicio)
{
    const QString endereco = QStringLiteral("Rua da Sete de Setembro, 3038 - Sala 12, Edifício Comercial Centro - Jardim "
                                            "das Palmeiras");
    const QString situacao = QStringLiteral("Computador JÁ ESTÁ ORÇAMENTADO, aguardando a resposta do cliente desde segunda");
    banco.Altera(QStringLiteral("UPDATE Empresa SET EnderecoEmpresa = ?"), {endereco});
    const OsAmostra os = Ordem(EstadoOs::Orcamento);
    banco.Altera(QStringLiteral("UPDATE OrdemServico SET StatusConserto = ? WHERE CodOSAut = ?"), {situacao, os.codOsAut});
    EmCadaTamanhoDeLetra([&](double) {
        EntraNaAmostraComoAdmin(sessao);
        if (HasFatalFailure())
            return;

        ASSERT_TRUE(Acoes::Executa(Acoes::AbreConfiguracao));
        Processa();
        auto* conf = SeCarregada<ConfiguraSistema>();
        ASSERT_TRUE(conf);
        QLineEdit* caixa = conf->Text1[ConfiguraSistema::Caixas::Endereco];
        ASSERT_EQ(caixa->text(), endereco);
        EXPECT_GT(caixa->fontMetrics().horizontalAdvance(endereco), caixa->width()) << "the box holds it whole";
        EXPECT_EQ(caixa->cursorPosition(), 0);
        EXPECT_TRUE(DoMeio(conf).isEmpty()) << DoMeio(conf).join('\n').toStdString();
        Descarrega<ConfiguraSistema>();

        auto* saida = MostraNaSaida(os);
        ASSERT_TRUE(saida);
        auto* situacaoCaixa = qobject_cast<QLineEdit*>(saida->Text1[OrdemServicoSaida::Caixas::SituacaoConserto]);
        ASSERT_TRUE(situacaoCaixa);
        EXPECT_EQ(situacaoCaixa->text(), situacao);
        EXPECT_TRUE(DoMeio(saida).isEmpty()) << DoMeio(saida).join('\n').toStdString();
        Descarrega<OrdemServicoSaida>();

        ASSERT_TRUE(Acoes::Executa(Acoes::AbreRestauracao));
        Processa();
        QWidget* restaura = nullptr;
        for (QWidget* j : JanelasVisiveis())
            if (j->windowTitle() == QStringLiteral("Restaura Backup"))
                restaura = j;
        ASSERT_TRUE(restaura);
        QStringList titulo;
        for (const QString& f : FalhasDeTela(restaura))
            if (f.contains(QStringLiteral("title")))
                titulo << f;
        EXPECT_TRUE(titulo.isEmpty()) << titulo.join('\n').toStdString();
        restaura->close();
        Processa();
        TerminaPrograma(sessao);
    });
}

// Whether a one-line box shows its whole text in its room.
bool MostraInteiro(const QLineEdit* e)
{
    QStyleOptionFrame o;
    o.initFrom(e);
    o.rect = e->rect();
    o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
    const QRect conteudo = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e).marginsRemoved(e->textMargins());
    return e->fontMetrics().horizontalAdvance(e->text()) <= conteudo.width();
}

// A customer's long name and the status the bench writes for a device of a
// long type show whole, at both text sizes: on the exit window ("Situação
// do conserto") and on the checkout ("Nome:").
TEST_F(TelasNaMao, NomeESituacaoLongosAparecemInteiros)
{
    const OsAmostra os = Ordem(EstadoOs::Consertada);
    const QString nome = QStringLiteral("Raimunda da Moura Oliveira dos Santos");
    const QString tipo = QStringLiteral("Lava-louças industrial");
    {
        // The customer's name as the order desk corrects it: the order's
        // lines carry it too.
        Transacao t(banco);
        banco.Altera(QStringLiteral("UPDATE OrdemServico SET NomeCliente = ?, Tipo = ?, StatusConserto = ? WHERE CodOSAut = ?"),
                     {nome, tipo, tipo + QStringLiteral(" CONSERTADO"), os.codOsAut});
        banco.Altera(QStringLiteral("UPDATE PecasAplicadas SET NomeCliente = ? WHERE CodOs = ? AND COALESCE(TipoVisita, '') = ''"),
                     {nome, os.codOs});
        banco.Altera(QStringLiteral("UPDATE ServicoOS SET NomeOs = ? WHERE CodOS = ?"), {nome, os.codOs});
        banco.Altera(QStringLiteral("UPDATE SintomaOS SET NomeOs = ? WHERE CodOS = ?"), {nome, os.codOs});
        banco.Altera(QStringLiteral("UPDATE Cliente SET NomeCliente = ? WHERE CodCliente = ?"), {nome, os.codCliente});
        t.Confirma();
    }
    EmCadaTamanhoDeLetra([&](double) {
        EntraNaAmostraComoAdmin(sessao);
        if (HasFatalFailure())
            return;
        auto* saida = MostraNaSaida(os);
        ASSERT_TRUE(saida);
        auto* situacao = qobject_cast<QLineEdit*>(saida->Text1[OrdemServicoSaida::Caixas::SituacaoConserto]);
        ASSERT_TRUE(situacao);
        EXPECT_EQ(situacao->text(), tipo + QStringLiteral(" CONSERTADO"));
        EXPECT_TRUE(MostraInteiro(situacao)) << situacao->width();
        EXPECT_TRUE(FalhasDeTela(saida).isEmpty()) << FalhasDeTela(saida).join('\n').toStdString();
        Descarrega<OrdemServicoSaida>();

        ASSERT_TRUE(Acoes::Envia(Acoes::RegistraValorSaida, Entregas::OsParaCaixa{os.codOs, os.codOsAut, nome}));
        Processa();
        auto* caixa = SeCarregada<checkout::RegistraValorSaida>();
        ASSERT_TRUE(caixa);
        QLineEdit* nomeCaixa = caixa->Txt[checkout::RegistraValorSaida::Caixas::Nome];
        EXPECT_EQ(nomeCaixa->text(), nome);
        EXPECT_TRUE(MostraInteiro(nomeCaixa)) << nomeCaixa->width();
        EXPECT_TRUE(FalhasDeTela(caixa).isEmpty()) << FalhasDeTela(caixa).join('\n').toStdString();
        servicos.respostas = {Resposta::Nao, Resposta::Nao};
        Descarrega<checkout::RegistraValorSaida>();
        TerminaPrograma(sessao);
    });
}

// A repaired order still in the shop, whose customer was called, opened in
// the exit window at both text sizes: the exit date's cell stands empty
// under "Data saída:" and the contact date under "Data Contato:", each date
// in a cell of its own below its caption.
TEST_F(TelasNaMao, SaidaSemDataDeSaidaMostraOContatoNaSuaColuna)
{
    const OsAmostra os = Ordem(EstadoOs::Consertada);
    banco.Altera(QStringLiteral("UPDATE OrdemServico SET DataContato = ?, DataSaida = NULL WHERE CodOSAut = ?"),
                 {QStringLiteral("2026/12/14"), os.codOsAut});
    EmCadaTamanhoDeLetra([&](double) {
        EntraNaAmostraComoAdmin(sessao);
        if (HasFatalFailure())
            return;
        auto* saida = MostraNaSaida(os);
        ASSERT_TRUE(saida);
        using Rotulos = OrdemServicoSaida::Rotulos;
        using Datas = OrdemServicoSaida::Datas;
        const struct {
            Rotulos legenda;
            Datas data;
            QString legendaEsperada, valor;
        } colunas[] = {
            {Rotulos::DataSaidaRotulo, Datas::DataSaida, QStringLiteral("Data saída:"), QString()},
            {Rotulos::DataContatoRotulo, Datas::DataContato, QStringLiteral("Data Contato:"), QStringLiteral("14/12/2026")},
        };
        const int larguraData = saida->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000"));
        QList<QRect> celulas;
        for (const auto& c : colunas) {
            QLabel* legenda = saida->Label1[c.legenda];
            QLabel* data = saida->Label3[c.data];
            ASSERT_EQ(legenda->text(), c.legendaEsperada);
            EXPECT_EQ(data->text(), c.valor) << c.legendaEsperada.toStdString();
            ASSERT_TRUE(data->isVisible());
            const QRect l(legenda->mapTo(saida, QPoint(0, 0)), legenda->size());
            const QRect d(data->mapTo(saida, QPoint(0, 0)), data->size());
            // Below its caption, starting where the caption starts, as wide as a date.
            EXPECT_GT(d.top(), l.top()) << c.legendaEsperada.toStdString();
            EXPECT_EQ(d.left(), l.left()) << c.legendaEsperada.toStdString();
            EXPECT_GE(data->contentsRect().width(), larguraData) << c.legendaEsperada.toStdString();
            EXPECT_NE(data->frameShape(), QFrame::NoFrame) << c.legendaEsperada.toStdString();
            celulas << d;
        }
        // The contact date lies wholly right of the exit date's caption and cell.
        const QRect legendaSaida(saida->Label1[Rotulos::DataSaidaRotulo]->mapTo(saida, QPoint(0, 0)),
                                 saida->Label1[Rotulos::DataSaidaRotulo]->size());
        EXPECT_GT(celulas[1].left(), celulas[0].right());
        EXPECT_GT(celulas[1].left(), legendaSaida.right());
        EXPECT_TRUE(FalhasDeTela(saida).isEmpty()) << FalhasDeTela(saida).join('\n').toStdString();
        Descarrega<OrdemServicoSaida>();
        TerminaPrograma(sessao);
    });
}

// The side menu at both text sizes, each group opened by a click on its
// button: every button shows its caption whole, and the open group shows
// every item whole with its caption, no scroll arrow hiding one.
TEST_F(TelasNaMao, MenuLateralMostraCadaGrupoInteiro)
{
    EmCadaTamanhoDeLetra([&](double) {
        EntraNaAmostraComoAdmin(sessao);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Acoes::Executa(Acoes::MostraMenuLateral));
        Processa();
        auto* menu = SeCarregada<MenuLateral>();
        ASSERT_TRUE(menu);
        Lystra::VerticalMenu* lystra = menu->Lystra;
        Lystra::Menus& grupos = lystra->Grupos();
        ASSERT_EQ(grupos.Count(), 10);
        const QFontMetrics letra(lystra->font());
        QFont negrito = lystra->font();
        negrito.setBold(true);
        const QFontMetrics letraNegrito(negrito);
        for (int g = 1; g <= grupos.Count(); ++g) {
            Lystra::VMenu* grupo = grupos.Item(g);
            const Lystra::Retangulo botao = grupo->ButtonRect();
            QTest::mouseClick(lystra, Qt::LeftButton, {}, QPoint((botao.Left + botao.Right) / 2, (botao.Top + botao.Bottom) / 2));
            Processa();
            lystra->grab(); // painted as the screen shows it
            ASSERT_EQ(lystra->MenuCur(), g) << grupo->Caption.toStdString();
            EXPECT_FALSE(grupo->DownArrow.IsDisplayed || grupo->UpArrow.IsDisplayed)
                << grupo->Caption.toStdString() << ": items behind an arrow";
            for (int k = 1; k <= grupos.Count(); ++k)
                EXPECT_LE(letraNegrito.horizontalAdvance(grupos.Caption(k)), lystra->width())
                    << grupos.Caption(k).toStdString() << " cut";
            for (int i = 1; i <= grupo->MenuItemCount(); ++i) {
                const Lystra::MenuItem* item = grupo->MenuItemItem(i);
                EXPECT_TRUE(item->Visible && !item->Cut) << item->Caption.toStdString() << " hidden";
                EXPECT_GE(item->CaptionX, 0) << item->Caption.toStdString() << " cut";
                EXPECT_LE(letra.horizontalAdvance(item->Caption), lystra->width()) << item->Caption.toStdString() << " cut";
                EXPECT_LE(item->CaptionY + letra.height(), grupos.LowerButtonsTop())
                    << item->Caption.toStdString() << " under the buttons below";
            }
        }
        TerminaPrograma(sessao);
    });
}

// The quick search with several hits widens and shows its grid and its
// "<" button whole beside the boxes, at both text sizes; "<" collapses it
// again to the column of boxes, its title whole.
TEST_F(TelasNaMao, BuscaRapidaAbreEFechaInteira)
{
    // A customer with more than one order, by the start of the name.
    auto q = banco.Executa(QStringLiteral("SELECT NomeCliente FROM OrdemServico WHERE Excluidos = 0 GROUP BY NomeCliente "
                                          "HAVING COUNT(*) > 1 ORDER BY NomeCliente LIMIT 1"));
    ASSERT_TRUE(q.next());
    const QString nome = q.value(0).toString();
    EmCadaTamanhoDeLetra([&](double) {
        EntraNaAmostraComoAdmin(sessao);
        if (HasFatalFailure())
            return;
        auto* busca = SeCarregada<BuscaRapida>();
        ASSERT_TRUE(busca);
        EXPECT_TRUE(FalhasDeTela(busca).isEmpty()) << FalhasDeTela(busca).join('\n').toStdString();
        EXPECT_FALSE(busca->Grade->isVisible());
        busca->Text1[BuscaRapida::Caixas::Nome]->setText(nome);
        busca->Pesquisa(BuscaRapida::Caixas::Nome);
        Processa();
        EXPECT_EQ(busca->Largura(), BuscaRapida::LarguraAberta);
        QPushButton* fecha = busca->Botao[BuscaRapida::Botoes::Fecha];
        EXPECT_TRUE(busca->Grade->isVisible());
        EXPECT_TRUE(fecha->isVisible());
        EXPECT_GE(fecha->width(), fecha->fontMetrics().horizontalAdvance(QStringLiteral("<")));
        EXPECT_TRUE(busca->rect().contains(fecha->geometry())) << "\"<\" lies outside the panel";
        EXPECT_TRUE(FalhasDeTela(busca).isEmpty()) << FalhasDeTela(busca).join('\n').toStdString();
        fecha->click();
        Processa();
        EXPECT_EQ(busca->Largura(), BuscaRapida::LarguraFechada);
        EXPECT_FALSE(busca->Grade->isVisible());
        EXPECT_TRUE(FalhasDeTela(busca).isEmpty()) << FalhasDeTela(busca).join('\n').toStdString();
        TerminaPrograma(sessao);
    });
}

// The window's size and text size never choose, load or change a record.
// At 100 % and 125 %: the side menu's Cliente > "Novo cadastro" opens a
// blank new record, and the walk-in's name typed and saved is a new
// customer (the first one is kept as stored); a customer opened from the
// customer search by Enter opens unchanged, and "Sair" asks nothing.
TEST_F(TelasNaMao, NovoCadastroEmBrancoEClienteDaPesquisaSemAlteracao)
{
    auto primeiro = banco.Executa(QStringLiteral("SELECT CodCliente, NomeCliente FROM Cliente WHERE Excluidos = 0 "
                                                 "ORDER BY rowid LIMIT 1"));
    ASSERT_TRUE(primeiro.next());
    const QString codigo = primeiro.value(0).toString(), nome = primeiro.value(1).toString();
    primeiro.finish();
    const auto espera = [] {
        for (int i = 0; i < 20; ++i) {
            Processa();
            QTest::qWait(20);
        }
    };
    EmCadaTamanhoDeLetra([&](double tamanho) {
        EntraNaAmostraComoAdmin(sessao);
        if (HasFatalFailure())
            return;
        // The main window has the keyboard, as on the desktop.
        Principal* principal = SeCarregada<Principal>();
        principal->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(principal));
        ASSERT_TRUE(Acoes::Executa(Acoes::MostraMenuLateral));
        Processa();
        auto* menu = SeCarregada<MenuLateral>();
        ASSERT_TRUE(menu);
        servicos.mensagens.clear();
        const int antes = banco.Valor(QStringLiteral("SELECT COUNT(*) FROM Cliente")).toInt();
        menu->Lystra_MenuItemClick(2, 1); // Cliente > Novo cadastro
        espera();
        auto* c = SeCarregada<registers::Cliente>();
        ASSERT_TRUE(c);
        EXPECT_TRUE(c->Incluindo()) << tamanho;
        std::printf("[ cliente  ] %.0f %%: %s\n", tamanho,
                    c->findChild<QScrollArea*>(QStringLiteral("Rolagem")) ? "scrolls" : "whole");
        // The keyboard in the name box: a space typed presses no button.
        EXPECT_EQ(c->focusWidget(), c->Text1[registers::Cliente::Caixas::Nome]) << tamanho;
        EXPECT_EQ(c->Label2[registers::Cliente::Informacoes::Codigo]->text(), QString());
        for (int i = 0; i < c->Text1.size(); ++i)
            EXPECT_EQ(registers::Cliente::Texto(c->Text1[i]), QString()) << "box " << i << " at " << tamanho;
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("CLIENTE DE BALCAO"));
        EXPECT_TRUE(c->Incluindo()) << tamanho;
        QTest::mouseClick(c->Botao[registers::Cliente::Botoes::ExcluiSalva], Qt::LeftButton);
        espera();
        EXPECT_EQ(banco.Valor(QStringLiteral("SELECT COUNT(*) FROM Cliente")).toInt(), antes + 1);
        EXPECT_EQ(banco.Valor(QStringLiteral("SELECT NomeCliente FROM Cliente WHERE CodCliente = ?"), {codigo}).toString(),
                  nome);
        c->Sair();
        espera();
        EXPECT_FALSE(Carregada<registers::Cliente>());

        // The customer search, a name typed, Enter, Enter on the hit.
        ASSERT_TRUE(Acoes::Executa(Acoes::AbrePesquisaCliente));
        espera();
        auto* p = SeCarregada<registers::PesquisaCliente>();
        ASSERT_TRUE(p);
        p->Option1[registers::PesquisaClienteDados::Nome]->click();
        ASSERT_EQ(QApplication::focusWidget(), p->Text1[registers::PesquisaClienteDados::Nome]);
        QTest::keyClicks(QApplication::focusWidget(), nome);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        espera();
        ASSERT_GT(p->Modelo->rowCount(), 0) << p->Text1[registers::PesquisaClienteDados::Nome]->text().toStdString() << " / " << nome.toStdString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        espera();
        c = SeCarregada<registers::Cliente>();
        ASSERT_TRUE(c);
        EXPECT_EQ(registers::Cliente::Texto(c->Text1[registers::Cliente::Caixas::Nome]), nome);
        EXPECT_FALSE(c->Alterado()) << tamanho;
        EXPECT_FALSE(qobject_cast<QPushButton*>(QApplication::focusWidget())) << tamanho;
        // The clerk leaves with the mouse: nothing was changed.
        servicos.mensagens.clear();
        QTest::mouseClick(c->Botao[registers::Cliente::Botoes::Sair], Qt::LeftButton);
        espera();
        EXPECT_FALSE(Carregada<registers::Cliente>()) << tamanho;
        EXPECT_TRUE(servicos.Textos().isEmpty()) << servicos.Textos().join(" / ").toStdString();
        if (Carregada<registers::Cliente>())
            Descarrega<registers::Cliente>();
        TerminaPrograma(sessao);
    });
}

// A guarantee return saved from the exit window, the exit window closed,
// then the side menu's "Produto": each step shows what it should and the
// program goes on (this sequence once ended the program without a word;
// the sanitizer build runs it too).
TEST_F(TelasNaMao, GarantiaSalvaSaidaFechadaEProdutoDoMenu)
{
    EntraNaAmostraComoAdmin(sessao);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(Acoes::Executa(Acoes::MostraMenuLateral));
    qint64 antes = 0;
    auto* entrada = RetornoDeGarantia(antes);
    ASSERT_TRUE(entrada);
    ASSERT_TRUE(entrada->isVisible());
    servicos.respostas.clear();
    entrada->ExcluirSalvar();
    Processa();
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT COUNT(*) FROM OrdemServico")).toLongLong(), antes + 1);

    ASSERT_TRUE(Acoes::Executa(Acoes::FechaSaida));
    Processa();
    EXPECT_FALSE(Carregada<OrdemServicoSaida>());

    auto* menu = SeCarregada<MenuLateral>();
    ASSERT_TRUE(menu);
    menu->Lystra_MenuItemClick(10, 2); // "Venda" > "Produto"
    Processa();
    auto* produtos = SeCarregada<PesquisaProduto>();
    ASSERT_TRUE(produtos);
    EXPECT_TRUE(produtos->isVisible());
    EXPECT_TRUE(FalhasDeTela(produtos).isEmpty()) << FalhasDeTela(produtos).join('\n').toStdString();
    // The program is still there for the next step.
    EXPECT_TRUE(Carregada<Principal>());
    EXPECT_EQ(servicos.encerramentos, 0);
}

// A guarantee return saved while the type box has the keyboard:
// "Registro Salvo" shows, the keyboard stays in the type box (what is
// typed next goes there), and the saved order is shown as saved: the box
// does not choose its item again, nothing asks to save on leaving.
TEST_F(TelasNaMao, AvisoDeGravadoNaoMudaAJanelaDeTras)
{
    EntraNaAmostraComoAdmin(sessao);
    if (HasFatalFailure())
        return;
    Principal* principal = SeCarregada<Principal>();
    principal->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(principal));
    qint64 antes = 0;
    auto* entrada = RetornoDeGarantia(antes);
    ASSERT_TRUE(entrada);
    servicos.respostas.clear();
    servicos.mensagens.clear();
    QComboBox* tipo = entrada->Combo1[OrdemServicoEntrada::Combos::Tipo];
    ASSERT_FALSE(tipo->currentText().isEmpty());
    tipo->setFocus(Qt::TabFocusReason);
    Processa();
    ASSERT_TRUE(tipo->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == tipo);
    entrada->ExcluirSalvar(); // "&Salvar" by a key that leaves the focus where it is
    for (int i = 0; i < 5; ++i) {
        Processa();
        QTest::qWait(20);
    }
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT COUNT(*) FROM OrdemServico")).toLongLong(), antes + 1);
    EXPECT_TRUE(Carregada<Gravado>()) << "no notice";
    QWidget* foco = QApplication::focusWidget();
    EXPECT_TRUE(foco == tipo || tipo->isAncestorOf(foco)) << (foco ? foco->objectName().toStdString() : "none");
    EXPECT_NE(entrada->EstadoAtual(), OrdemServicoEntrada::Estado::Alterando);
    EXPECT_EQ(entrada->Botao[OrdemServicoEntrada::Botoes::ExcluirSalvar]->text(), QStringLiteral("&Excluir"));
    EXPECT_TRUE(servicos.Textos().isEmpty()) << servicos.Textos().join(" / ").toStdString();
    entrada->Sair();
    Processa();
    EXPECT_FALSE(Carregada<OrdemServicoEntrada>());
    EXPECT_TRUE(servicos.Textos().isEmpty()) << servicos.Textos().join(" / ").toStdString();
}

// The board's list open and wide, then each search from the menu: the
// search opens in front of the board, and a click on its search box
// reaches that box, not the board's own search.
TEST_F(TelasNaMao, PesquisasAbremNaFrenteDoQuadro)
{
    EmCadaTamanhoDeLetra([&](double tamanho) {
        EntraNaAmostraComoAdmin(sessao);
        if (HasFatalFailure())
            return;
        Principal* principal = SeCarregada<Principal>();
        principal->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(principal));
        auto* quadro = SeCarregada<Pendencia>();
        ASSERT_TRUE(quadro);
        quadro->VerConsertados();
        for (int i = 0; i < 10; ++i) {
            Processa();
            QTest::qWait(20);
        }
        for (const auto& [acao, nome] : {std::pair{Acoes::AbrePesquisaOsSaida, "PesquisaOs"},
                                         std::pair{Acoes::AbrePesquisaCliente, "PesquisaCliente"}}) {
            ASSERT_TRUE(Acoes::Executa(acao));
            for (int i = 0; i < 10; ++i) {
                Processa();
                QTest::qWait(20);
            }
            QMdiArea* area = Janelas::AreaMdi();
            const QList<QMdiSubWindow*> pilha = area->subWindowList(QMdiArea::StackingOrder);
            ASSERT_FALSE(pilha.isEmpty());
            EXPECT_EQ(pilha.last()->widget()->objectName().toStdString(), nome) << tamanho;
            QWidget* foco = QApplication::focusWidget();
            ASSERT_TRUE(foco);
            EXPECT_EQ(foco->window(), principal);
            EXPECT_FALSE(quadro->isAncestorOf(foco)) << foco->objectName().toStdString();
            const QPoint centro = foco->mapTo(area->viewport(), foco->rect().center());
            QWidget* sob = area->viewport()->childAt(centro);
            EXPECT_EQ(sob, foco) << (sob ? sob->objectName().toStdString() : "none") << " " << nome;
        }
        TerminaPrograma(sessao);
    });
}

// The shipped program, ended by an invalid memory access while it shows
// its start-up window: it ends by that signal, leaves its report in the
// user's folder of reports, and a new copy of it starts to tell the user
// where the report is.
TEST_F(TelasNaMao, FalhaDoProgramaDeixaRelatorioEAviso)
{
    const QString programa = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Norvat"));
    ASSERT_TRUE(QFile::exists(programa)) << programa.toStdString();
    QTemporaryDir dados;
    const QString relatorios = QDir(dados.path()).filePath(QStringLiteral("Norvat/falhas"));
    QProcess norvat;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ambiente.insert(QStringLiteral("XDG_DATA_HOME"), dados.path());
    ambiente.insert(QStringLiteral("NORVAT_PASTA"), pasta.Caminho());
    ambiente.remove(QString::fromLatin1(VariavelAvisoFalha));
    norvat.setProcessEnvironment(ambiente);
    norvat.setWorkingDirectory(dados.path());
    norvat.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    norvat.start(programa, {});
    ASSERT_TRUE(norvat.waitForStarted(10000));
    // The reports' folder is there once the crash handlers are.
    QElapsedTimer relogio;
    relogio.start();
    while (!QFileInfo::exists(relatorios) && relogio.elapsed() < 30000 && norvat.state() == QProcess::Running)
        QThread::msleep(20);
    ASSERT_TRUE(QFileInfo::exists(relatorios));
    ASSERT_EQ(norvat.state(), QProcess::Running);
    const qint64 pid = norvat.processId();
    ::kill(pid_t(pid), SIGSEGV);
    ASSERT_TRUE(norvat.waitForFinished(30000));
    EXPECT_EQ(norvat.exitStatus(), QProcess::CrashExit);

    const QStringList achados = QDir(relatorios).entryList({QStringLiteral("Norvat-*-%1.txt").arg(pid)}, QDir::Files);
    ASSERT_EQ(achados.size(), 1) << QDir(relatorios).entryList().join(' ').toStdString();
    const QString relatorio = QDir(relatorios).absoluteFilePath(achados.first());
    QFile f(relatorio);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Norvat " NORVAT_VERSAO_ESPERADA "\n"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Sinal: SIGSEGV"))) << texto.toStdString();

    // The copy that tells: a process of this program with the report's
    // path, which this test ends once found.
    const QByteArray procurada = QByteArray(VariavelAvisoFalha) + '=' + QFile::encodeName(relatorio);
    qint64 aviso = 0;
    relogio.restart();
    while (aviso == 0 && relogio.elapsed() < 30000) {
        for (const QString& numero : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool ok = false;
            const qint64 outro = numero.toLongLong(&ok);
            if (!ok)
                continue;
            QFile env(QStringLiteral("/proc/%1/environ").arg(outro));
            if (env.open(QIODevice::ReadOnly) && env.readAll().split('\0').contains(procurada))
                aviso = outro;
        }
        if (aviso == 0)
            QThread::msleep(50);
    }
    ASSERT_GT(aviso, 0) << "no copy of the program tells of the crash";
    EXPECT_EQ(QFileInfo(QStringLiteral("/proc/%1/exe").arg(aviso)).canonicalFilePath(), QFileInfo(programa).canonicalFilePath());
    ::kill(pid_t(aviso), SIGKILL);
}

} // namespace

} // namespace apps
