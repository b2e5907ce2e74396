// The counter and the bench in a clerk's hands: the program started as
// main() starts it, a login, and real events on its windows (keys typed,
// Tab, button clicks, message boxes answered, pickers opened by their
// buttons), checking what each window shows and what is stored.

#include "apps/ProgramaNorvat.h"
#include "apps/tests/EntradaNorvat.h"
#include "delivery/Pendencia.h"
#include "delivery/PendenciaDados.h"
#include "delivery/PesquisaOs.h"
#include "delivery/PesquisaOsDados.h"
#include "nucleo/Ini.h"
#include "orders/OrdemServicoEntrada.h"
#include "orders/OrdemServicoTecnico.h"
#include "platform/Janelas.h"
#include "platform/saida/testes/ServicosSaidaTeste.h"
#include "products/PesquisaProduto.h"
#include "products/PesquisaProdutoDados.h"
#include "registers/PesquisaCliente.h"
#include "registers/PesquisaClienteDados.h"
#include "schema/testes/BancoLoja.h"
#include "shell/Acoes.h"
#include "shell/Funcoes.h"
#include "shell/Principal.h"
#include "shell/TelaInicial.h"
#include "shell/Variaveis.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include "apps/EspacoNomes.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace apps {

namespace {

class BalcaoNaMao : public LojaNorvat {
protected:
    void SetUp() override
    {
        PreparaLoja({{"AutoImpressora", "False"}, {"ImprimePadrao", "True"}, {"NOsEntrada", "1"},
                     {"AutoEntrada", "0"}});
        Insere(QStringLiteral("Produto"), {{"CodPeca", 102}, {"Descricao", "CAPACITOR 1000UF"},
                                           {"QuantidadeEstoque", "20"}, {"QuantidadeMinima", "2"},
                                           {"PrecoVenda", "12,50"}, {"PrecoCusto", "4,00"}, {"Excluidos", 0}});
        Insere(QStringLiteral("ServicoExecutado"),
               {{"CodServico", 7}, {"Servico", "TROCA DE COMPONENTES"}, {"ValorObra", "80,00"}});
        Insere(QStringLiteral("ServicoExecutado"),
               {{"CodServico", 8}, {"Servico", "LIMPEZA"}, {"ValorObra", "20,00"}});
        Insere(QStringLiteral("DefeitoReclamado"), {{"CodDefeito", 1}, {"Defeito", "NAO LIGA"}});

        EntraComTeclado();
    }

    // Types into the box that has the focus and leaves it with Tab.
    static void DigitaETab(QWidget* caixa, const QString& texto)
    {
        caixa->setFocus(Qt::TabFocusReason);
        Tecla(caixa, texto);
        QTest::keyClick(caixa, Qt::Key_Tab);
    }

    // A new order on the intake opened by the menu's command.
    OrdemServicoEntrada* NovaOrdem()
    {
        EXPECT_TRUE(Acoes::Executa(Acoes::NovaOsEntrada));
        OrdemServicoEntrada* e = SeCarregada<OrdemServicoEntrada>();
        EXPECT_TRUE(e);
        if (e) {
            EXPECT_EQ(e->EstadoAtual(), OrdemServicoEntrada::Estado::Nova);
        }
        return e;
    }

    // A defect of the catalogue typed in the intake's defect box and left
    // with Tab.
    static void AdicionaDefeito(OrdemServicoEntrada* e, const QString& defeito)
    {
        e->Combo2->setFocus(Qt::TabFocusReason);
        e->Combo2->lineEdit()->clear();
        QTest::keyClicks(e->Combo2->lineEdit(), defeito);
        QTest::keyClick(e->Combo2->lineEdit(), Qt::Key_Tab);
    }

    QVariant Os(qint64 codOs, const char* coluna)
    {
        return Valor(QStringLiteral("OrdemServico"), QStringLiteral("CodOs"), codOs, QString::fromLatin1(coluna));
    }
    qint64 CodOsAut(qint64 codOs) { return Os(codOs, "CodOSAut").toLongLong(); }

    // The bench's window on an order, as the order search hands it over.
    OrdemServicoTecnico* Bancada(qint64 codOs)
    {
        EXPECT_TRUE(Acoes::Envia(Acoes::MostraOsTecnico, Entregas::OsParaTecnico{codOs, CodOsAut(codOs)}));
        OrdemServicoTecnico* t = SeCarregada<OrdemServicoTecnico>();
        EXPECT_TRUE(t && t->Ordem() && t->Ordem()->codOs == codOs);
        return t;
    }

    // An order of MARIA with only a typed complaint, saved at the counter.
    qint64 OrdemComSintomaDigitado(const QString& sintoma)
    {
        OrdemServicoEntrada* e = NovaOrdem();
        if (!e)
            return 0;
        DigitaETab(e->Text1[OrdemServicoEntrada::Caixas::Nome], QStringLiteral("MARIA"));
        DigitaETab(e->Text1[OrdemServicoEntrada::Caixas::SintomaCx], sintoma);
        QTest::mouseClick(e->Botao[OrdemServicoEntrada::Botoes::ExcluirSalvar], Qt::LeftButton);
        return e->Texto(OrdemServicoEntrada::Caixas::NumeroOs).toLongLong();
    }
};

// A typed complaint is what the order and the sheet hold; the defect list
// takes the box only while it has lines (and then the box takes no typing);
// the bench's save keeps a complaint it has no list for.
TEST_F(BalcaoNaMao, SintomaDigitadoFicaAteAListaDecidir)
{
    ASSERT_EQ(Variaveis::AtivaDef, QStringLiteral("True")); // a new shop keeps the defect list
    OrdemServicoEntrada* e = NovaOrdem();
    ASSERT_TRUE(e);
    DigitaETab(e->Text1[OrdemServicoEntrada::Caixas::Nome], QStringLiteral("MARIA"));
    DigitaETab(e->Text1[OrdemServicoEntrada::Caixas::SintomaCx], QStringLiteral("Nao liga, led vermelho pisca"));
    const QString digitado = e->Texto(OrdemServicoEntrada::Caixas::SintomaCx);
    ASSERT_EQ(digitado.toUpper(), QStringLiteral("NAO LIGA, LED VERMELHO PISCA"));

    // A defect listed: the box shows the list and refuses typing.
    AdicionaDefeito(e, QStringLiteral("NAO LIGA"));
    ASSERT_EQ(e->LDef->topLevelItemCount(), 1);
    auto* caixa = qobject_cast<QLineEdit*>(e->Text1[OrdemServicoEntrada::Caixas::SintomaCx]);
    EXPECT_TRUE(caixa->isReadOnly());
    EXPECT_EQ(e->Texto(OrdemServicoEntrada::Caixas::SintomaCx), QStringLiteral("NAO LIGA,"));
    caixa->setFocus();
    QTest::keyClicks(caixa, QStringLiteral("XYZ"));
    EXPECT_EQ(e->Texto(OrdemServicoEntrada::Caixas::SintomaCx), QStringLiteral("NAO LIGA,"));

    // The line taken off again: what was typed comes back, typeable.
    e->LDef->setCurrentItem(e->LDef->topLevelItem(0));
    e->LDef_DblClick();
    EXPECT_EQ(e->LDef->topLevelItemCount(), 0);
    EXPECT_FALSE(caixa->isReadOnly());
    EXPECT_EQ(e->Texto(OrdemServicoEntrada::Caixas::SintomaCx), digitado);

    Clica(e->Botao[OrdemServicoEntrada::Botoes::ExcluirSalvar]);
    const qint64 codOs = e->Texto(OrdemServicoEntrada::Caixas::NumeroOs).toLongLong();
    ASSERT_GT(codOs, 0);
    EXPECT_EQ(Os(codOs, "Sintoma").toString(), digitado);
    EXPECT_EQ(e->Texto(OrdemServicoEntrada::Caixas::SintomaCx), digitado) << "the saved order is shown again";
    // The intake sheet prints it.
    const size_t documentos = saida.documentos.size();
    Clica(e->Botao[OrdemServicoEntrada::Botoes::Imprimir]);
    ASSERT_EQ(saida.documentos.size(), documentos + 1);
    EXPECT_TRUE(saida.documentos.back()->Textos().contains(QStringLiteral("Sintoma: ") + digitado))
        << saida.documentos.back()->Textos().join(" | ").toStdString();

    // The bench saves the order (no defect listed there): the complaint stays.
    OrdemServicoTecnico* t = Bancada(codOs);
    ASSERT_TRUE(t);
    t->Option1[OrdemServicoTecnico::Opcoes::Orcamento]->click();
    Clica(t->Botao[OrdemServicoTecnico::Botoes::Salvar]);
    EXPECT_FALSE(t->Alterado()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Os(codOs, "Sintoma").toString(), digitado);
    FechaJanela(t);
    Apaga();

    // With a defect listed at the counter the list decides, box and order.
    e = SeCarregada<OrdemServicoEntrada>();
    ASSERT_TRUE(e);
    ASSERT_TRUE(e->MostraOrdem(codOs, CodOsAut(codOs)));
    AdicionaDefeito(e, QStringLiteral("NAO LIGA"));
    Clica(e->Botao[OrdemServicoEntrada::Botoes::ExcluirSalvar]);
    EXPECT_EQ(Os(codOs, "Sintoma").toString(), QStringLiteral("NAO LIGA,"));
    EXPECT_EQ(Conta(QStringLiteral("SintomaOS"), QStringLiteral("CodOS = ?"), {codOs}), 1);
    EXPECT_EQ(e->Texto(OrdemServicoEntrada::Caixas::SintomaCx), QStringLiteral("NAO LIGA,"));
    EXPECT_TRUE(caixa->isReadOnly());
}

// "&Incluir" after an order is shown: "Incluir mesmo cliente ?" Sim keeps
// the customer and starts the device empty, defects and colour included;
// Não starts everything empty, the defect box too.
TEST_F(BalcaoNaMao, IncluirMesmoClienteComecaSemAparelho)
{
    OrdemServicoEntrada* e = NovaOrdem();
    ASSERT_TRUE(e);
    DigitaETab(e->Text1[OrdemServicoEntrada::Caixas::Nome], QStringLiteral("MARIA"));
    DigitaETab(e->Combo1[OrdemServicoEntrada::Combos::Tipo]->lineEdit(), QStringLiteral("TV"));
    DigitaETab(e->Text1[OrdemServicoEntrada::Caixas::Cor], QStringLiteral("PRETO"));
    AdicionaDefeito(e, QStringLiteral("NAO LIGA"));
    ASSERT_EQ(e->LDef->topLevelItemCount(), 1);
    Clica(e->Botao[OrdemServicoEntrada::Botoes::ExcluirSalvar]);
    const qint64 primeira = e->Texto(OrdemServicoEntrada::Caixas::NumeroOs).toLongLong();
    ASSERT_GT(primeira, 0);
    ASSERT_EQ(e->Texto(OrdemServicoEntrada::Caixas::Nome), QStringLiteral("MARIA"));

    struct Caso {
        Resposta resposta;
        const char* nome; // the name box after the answer
    };
    for (const Caso c : {Caso{Resposta::Sim, "MARIA"}, Caso{Resposta::Nao, ""}}) {
        ASSERT_EQ(e->Botao[OrdemServicoEntrada::Botoes::IncluirCancelar]->text(), QStringLiteral("&Incluir"));
        servicos.respostas = {c.resposta};
        const size_t antes = servicos.mensagens.size();
        Clica(e->Botao[OrdemServicoEntrada::Botoes::IncluirCancelar]);
        ASSERT_GT(servicos.mensagens.size(), antes);
        EXPECT_EQ(servicos.mensagens[antes].texto, QStringLiteral("Incluir mesmo cliente ?"));
        EXPECT_EQ(e->EstadoAtual(), OrdemServicoEntrada::Estado::Nova);
        EXPECT_EQ(e->Texto(OrdemServicoEntrada::Caixas::Nome), QString::fromLatin1(c.nome));
        EXPECT_EQ(e->Combo1[OrdemServicoEntrada::Combos::Tipo]->currentText(), QString());
        EXPECT_EQ(e->Texto(OrdemServicoEntrada::Caixas::Cor), QString()) << "colour";
        EXPECT_EQ(e->LDef->topLevelItemCount(), 0);
        EXPECT_EQ(e->Combo2->currentText(), QString()) << "defect box";
        EXPECT_EQ(e->Texto(OrdemServicoEntrada::Caixas::SintomaCx), QString());
        EXPECT_FALSE(qobject_cast<QLineEdit*>(e->Text1[OrdemServicoEntrada::Caixas::SintomaCx])->isReadOnly());
        if (c.resposta == Resposta::Nao)
            break;
        // The new order of the same customer holds only what is typed now.
        DigitaETab(e->Text1[OrdemServicoEntrada::Caixas::SintomaCx], QStringLiteral("SEM SOM"));
        Clica(e->Botao[OrdemServicoEntrada::Botoes::ExcluirSalvar]);
        const qint64 segunda = e->Texto(OrdemServicoEntrada::Caixas::NumeroOs).toLongLong();
        ASSERT_GT(segunda, primeira);
        EXPECT_EQ(Os(segunda, "NomeCliente").toString(), QStringLiteral("MARIA"));
        EXPECT_EQ(Os(segunda, "CorProduto").toString(), QString());
        EXPECT_EQ(Os(segunda, "Sintoma").toString(), QStringLiteral("SEM SOM"));
        EXPECT_EQ(Conta(QStringLiteral("SintomaOS"), QStringLiteral("CodOS = ?"), {segunda}), 0);
        EXPECT_EQ(Conta(QStringLiteral("SintomaOS"), QStringLiteral("CodOS = ?"), {primeira}), 1);
    }
}

// Every picker opens with the cursor in its search box: the bench's
// "Est&oque" (typing "capacitor" and Enter finds it, Enter on the row adds
// it) and the intake's customer search.
TEST_F(BalcaoNaMao, PesquisaAbreComOCursorNaBusca)
{
    const qint64 codOs = OrdemComSintomaDigitado(QStringLiteral("NAO LIGA"));
    ASSERT_GT(codOs, 0);
    OrdemServicoTecnico* t = Bancada(codOs);
    ASSERT_TRUE(t);
    Clica(t->Botao[OrdemServicoTecnico::Botoes::Estoque]);
    PesquisaProduto* p = SeCarregada<PesquisaProduto>();
    ASSERT_TRUE(p);
    QLineEdit* busca = p->Text1[PesquisaProdutoDados::Descricao];
    ASSERT_EQ(QApplication::focusWidget(), busca);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("capacitor"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(p->Modelo->rowCount(), 1) << busca->text().toStdString();
    ASSERT_EQ(QApplication::focusWidget(), p->Grade);
    QTest::keyClick(p->Grade, Qt::Key_Return);
    ASSERT_EQ(t->Pecas().size(), 1);
    EXPECT_EQ(t->Pecas()[0].descricao, QStringLiteral("CAPACITOR 1000UF"));
    FechaJanela(p);
    Apaga();
    // Opened again by the button: the cursor is in the box again.
    Clica(t->Botao[OrdemServicoTecnico::Botoes::Estoque]);
    p = SeCarregada<PesquisaProduto>();
    ASSERT_TRUE(p);
    EXPECT_EQ(QApplication::focusWidget(), p->Text1[PesquisaProdutoDados::Descricao]);

    // The intake's customer search (the "..." beside the name).
    OrdemServicoEntrada* e = NovaOrdem();
    ASSERT_TRUE(e);
    Clica(e->Botao[OrdemServicoEntrada::Botoes::BuscaCliente]);
    PesquisaCliente* c = SeCarregada<PesquisaCliente>();
    ASSERT_TRUE(c);
    EXPECT_EQ(QApplication::focusWidget(), c->Text1[PesquisaClienteDados::Nome]);
}

// The order search reopened by "O.S Saída" starts empty ("601" typed is
// "601"), and by "O.S Entrada" after the visit search it is the order search
// again, its pick going to the intake.
TEST_F(BalcaoNaMao, PesquisaOsReabreVaziaNoModoDeQuemChama)
{
    const qint64 codOs = OrdemComSintomaDigitado(QStringLiteral("NAO LIGA"));
    ASSERT_EQ(codOs, 1);
    const auto abre = [](Acoes::Acao<> comando) {
        EXPECT_TRUE(Acoes::Executa(comando));
        PesquisaOs* p = SeCarregada<PesquisaOs>();
        EXPECT_TRUE(p);
        return p;
    };
    for (int vez = 0; vez < 2; ++vez) {
        PesquisaOs* p = abre(Acoes::AbrePesquisaOsSaida);
        ASSERT_TRUE(p);
        EXPECT_FALSE(p->ModoVisita());
        EXPECT_EQ(p->windowTitle(), QStringLiteral("Pesquisa Ordem Serviço"));
        QLineEdit* busca = p->Text1[PesquisaOsDados::Os];
        ASSERT_EQ(QApplication::focusWidget(), busca) << vez;
        EXPECT_EQ(busca->text(), QString()) << vez;
        EXPECT_EQ(p->Modelo->rowCount(), 0) << "the header alone";
        QTest::keyClicks(busca, QStringLiteral("1"));
        QTest::keyClick(busca, Qt::Key_Return);
        EXPECT_EQ(busca->text(), QStringLiteral("1"));
        EXPECT_EQ(p->windowTitle(), QStringLiteral("Busca Ordem Serviço - 1 encontrados")) << vez;
    }

    PesquisaOs* p = abre(Acoes::AbrePesquisaOsVisita);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->ModoVisita());
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Pesquisa O.S de Visita"));
    EXPECT_TRUE(p->Botao->isVisible());

    p = abre(Acoes::AbrePesquisaOsEntrada);
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->ModoVisita());
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Pesquisa Ordem Serviço"));
    EXPECT_FALSE(p->Botao->isVisible());
    for (QRadioButton* o : p->Option1)
        EXPECT_TRUE(o->isEnabled()) << o->text().toStdString();
    QWidget* foco = QApplication::focusWidget();
    ASSERT_TRUE(foco);
    ASSERT_TRUE(p->Text1.contains(qobject_cast<QLineEdit*>(foco)));
    p->Option1[PesquisaOsDados::Os]->click();
    QLineEdit* busca = p->Text1[PesquisaOsDados::Os];
    QTest::keyClicks(busca, QStringLiteral("1"));
    QTest::keyClick(busca, Qt::Key_Return);
    ASSERT_EQ(p->windowTitle(), QStringLiteral("Busca Ordem Serviço - 1 encontrados"));
    QTest::keyClick(p->Grade, Qt::Key_Return);
    OrdemServicoEntrada* e = SeCarregada<OrdemServicoEntrada>();
    ASSERT_TRUE(e);
    ASSERT_TRUE(e->OrdemAtual());
    EXPECT_EQ(*e->OrdemAtual(), CodOsAut(codOs));
}

// "Adiciona ser&viço executado" with a code typed adds that service; a code
// of no service says so and stays in the box; a code left typed goes in
// with the save; with nothing typed the button opens the catalogue.
TEST_F(BalcaoNaMao, ServicoDigitadoAntesDoBotaoEntra)
{
    ASSERT_EQ(Variaveis::AtivaSer, QStringLiteral("True"));
    const qint64 codOs = OrdemComSintomaDigitado(QStringLiteral("NAO LIGA"));
    ASSERT_GT(codOs, 0);
    OrdemServicoTecnico* t = Bancada(codOs);
    ASSERT_TRUE(t);

    t->Text8->setFocus();
    QTest::keyClicks(t->Text8, QStringLiteral("7"));
    Clica(t->Botao[OrdemServicoTecnico::Botoes::AdicionaServico]);
    ASSERT_EQ(t->LExec->topLevelItemCount(), 1);
    EXPECT_EQ(t->LExec->topLevelItem(0)->text(1), QStringLiteral("TROCA DE COMPONENTES"));
    EXPECT_EQ(t->Text8->text(), QString());
    EXPECT_EQ(t->Text2[OrdemServicoTecnico::Valores::MaoObra]->text(), QStringLiteral("80,00"));

    QTest::keyClicks(t->Text8, QStringLiteral("99"));
    const size_t antes = servicos.mensagens.size();
    Clica(t->Botao[OrdemServicoTecnico::Botoes::AdicionaServico]);
    ASSERT_EQ(servicos.mensagens.size(), antes + 1);
    EXPECT_EQ(servicos.mensagens[antes].texto, QStringLiteral("Nenhum serviço cadastrado com o código \"99\"."));
    EXPECT_EQ(t->Text8->text(), QStringLiteral("99"));
    EXPECT_EQ(t->LExec->topLevelItemCount(), 1);
    // Enter says the same.
    QTest::keyClick(t->Text8, Qt::Key_Return);
    EXPECT_EQ(servicos.mensagens.size(), antes + 2);

    // Typed and not added: the save adds it.
    t->Text8->clear();
    QTest::keyClicks(t->Text8, QStringLiteral("8"));
    t->Option1[OrdemServicoTecnico::Opcoes::Orcamento]->click();
    Clica(t->Botao[OrdemServicoTecnico::Botoes::Salvar]);
    EXPECT_FALSE(t->Alterado()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Conta(QStringLiteral("ServicoOS"), QStringLiteral("CodOS = ?"), {codOs}), 2);
    EXPECT_EQ(Os(codOs, "MaoObra").toString(), QStringLiteral("100,00"));

    // Nothing typed: the catalogue.
    ASSERT_EQ(t->Text8->text(), QString());
    EXPECT_FALSE(t->Frame6->isVisible());
    Clica(t->Botao[OrdemServicoTecnico::Botoes::AdicionaServico]);
    EXPECT_TRUE(QTest::qWaitFor([&] { return t->Frame6->isVisible(); }, 2000));
}

// The board counts when it opens and after this program's own saves; its
// 65-second timer stays for the other workstations.
TEST_F(BalcaoNaMao, QuadroContaAoAbrirEAposGravar)
{
    OrdemComSintomaDigitado(QStringLiteral("NAO LIGA"));
    Descarrega<Pendencia>();
    Apaga();
    EXPECT_TRUE(Acoes::Executa(Acoes::MostraPendencia));
    Pendencia* p = SeCarregada<Pendencia>();
    ASSERT_TRUE(p);
    QPushButton* fila = p->Botao[PendenciaDados::NaFila];
    EXPECT_TRUE(QTest::qWaitFor([&] { return fila->text() == QStringLiteral("1 itens,Ver"); }, 10000))
        << fila->text().toStdString();
    EXPECT_TRUE(p->TimerAparelho->isActive());
    EXPECT_EQ(p->TimerAparelho->interval(), 65000);

    // Another order at the counter.
    OrdemComSintomaDigitado(QStringLiteral("SEM SOM"));
    ASSERT_EQ(Conta(QStringLiteral("OrdemServico")), 2) << Textos().join(" | ").toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return fila->text() == QStringLiteral("2 itens,Ver"); }, 10000))
        << fila->text().toStdString();
    // The bench marks one waiting for a part.
    OrdemServicoTecnico* t = Bancada(1);
    ASSERT_TRUE(t);
    t->Option1[OrdemServicoTecnico::Opcoes::AguardaPeca]->click();
    Clica(t->Botao[OrdemServicoTecnico::Botoes::Salvar]);
    QPushButton* peca = p->Botao[PendenciaDados::AguardaPeca];
    EXPECT_TRUE(QTest::qWaitFor([&] { return peca->text() == QStringLiteral("1 itens,Ver"); }, 10000))
        << peca->text().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return fila->text() == QStringLiteral("1 itens,Ver"); }, 10000))
        << fila->text().toStdString();
    EXPECT_TRUE(p->TimerAparelho->isActive());
}

} // namespace

} // namespace apps
