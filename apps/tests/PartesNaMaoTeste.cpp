// The main program as shipped, on the sample shop, logged in as ADMIN:
// behaviours of single windows checked through the windows themselves
// (their buttons, boxes and lists, the commands that open them):
//  - a printing key the settings file holds empty is refused by name, one
//    it does not hold prints as on a fresh install;
//  - the card's part lines: the "Removido" notice, the parts' title of a
//    failed removal, and the stock that follows a part's quantity;
//  - the accounts window's purchase-date search finds the dates that
//    contain the day chosen;
//  - the checkout with no order keeps printing and closing, not registering;
//  - the cash summary and the sale-items window open grown from their
//    centre on the form's colour.

#include "apps/ProgramaNorvat.h"
#include "nucleo/ConfereDocumentos.h"
#include "nucleo/Dialeto.h"
#include "apps/tests/EntradaNorvat.h"
#include "apps/tests/LojaAmostra.h"
#include "accounts/ContaReceber.h"
#include "checkout/JanelaMovimento.h"
#include "checkout/MovimentoSimples.h"
#include "checkout/RegistraValorSaida.h"
#include "ordercard/CadCompleto.h"
#include "shell/Avisos.h"
#include "shell/JanelaMdi.h"
#include "shell/Principal.h"
#include "shell/TelaInicial.h"

#include <QCheckBox>
#include <QResizeEvent>
#include <QDateEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include "apps/EspacoNomes.h"

namespace apps {

namespace {

// The sizes a window's frame takes, in order, from its creation on.
class TamanhosDaMoldura : public QObject {
public:
    explicit TamanhosDaMoldura(const char* janela) : janela_(janela) { qApp->installEventFilter(this); }
    ~TamanhosDaMoldura() override { qApp->removeEventFilter(this); }
    QList<QSize> tamanhos;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Resize)
            if (auto* moldura = qobject_cast<QMdiSubWindow*>(objeto);
                moldura && moldura->widget() && moldura->widget()->objectName() == QLatin1String(janela_))
                tamanhos << static_cast<QResizeEvent*>(evento)->size();
        return false;
    }

private:
    const char* janela_;
};

class PartesNaMao : public LojaAmostra {
protected:
    void SetUp() override
    {
        PreparaLoja();
        LocalNoServidor(ArquivoIni()); // the program opens the test's database, on either engine
    }

    // What main() does, then ADMIN logs in on the start-up window.
    void Inicia()
    {
        EntraNaAmostraComoAdmin(sessao);
        servicos.mensagens.clear();
    }

    // The card showing the order, opened as the order searches open it.
    CadCompleto* Cartao(const OsAmostra& os)
    {
        EXPECT_TRUE(Acoes::Envia(Acoes::MostraOsCompleta,
                                 Entregas::OsEscolhida{QString::number(os.codOs), QString::number(os.codOsAut), {}, -1}));
        Processa();
        CadCompleto* c = SeCarregada<CadCompleto>();
        EXPECT_TRUE(c);
        if (c) {
            EXPECT_EQ(c->Texto(CadCompleto::Caixas::NumeroOs), QString::number(os.codOs));
        }
        return c;
    }

    // The section Impressao of the settings file holds exactly these keys.
    void Impressao(const QList<QPair<const char*, const char*>>& chaves)
    {
        const QString ini = ArquivoIni();
        QFile arquivo(ini);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        arquivo.write("[Local]\r\nServidor=True\r\n[Impressao]\r\n");
        for (const auto& [chave, valor] : chaves)
            arquivo.write(QByteArray(chave) + '=' + QByteArray(valor) + "\r\n");
        arquivo.close();
        LocalNoServidor(ini);
    }

    QString Estoque(const QString& codPeca)
    {
        return banco.Valor(QStringLiteral("SELECT QuantidadeEstoque FROM Produto WHERE CodPeca = ?"), {codPeca})
            .toString();
    }
};

// A printing key present in Norvat.ini but empty stops the print with
// "Erro ao imprimir" naming the key, before any printer dialog; a key the
// file does not hold reads as a fresh install's (the dialog, 2 copies of
// the intake sheet).
TEST_F(PartesNaMao, ChaveDeImpressaoVaziaDizErroAoImprimir)
{
    Inicia();
    ASSERT_FALSE(HasFatalFailure());
    const OsAmostra os = Ordem(EstadoOs::Orcamento);
    CadCompleto* c = Cartao(os);
    ASSERT_TRUE(c);
    struct Caso {
        const char* nome;
        QList<QPair<const char*, const char*>> chaves;
        void (CadCompleto::*botao)(); // the intake sheet or the quote
        const char* chave;
    };
    const Caso casos[] = {
        {"dialog switch empty, quote", {{"AutoImpressora", ""}}, &CadCompleto::ImprimirOrcamento, "AutoImpressora"},
        {"dialog switch empty, intake", {{"AutoImpressora", ""}, {"NOsEntrada", "1"}}, &CadCompleto::Imprimir,
         "AutoImpressora"},
        {"quote copies empty", {{"AutoImpressora", "0"}, {"ImprimePadrao", "True"}, {"NOsSaida", ""}},
         &CadCompleto::ImprimirOrcamento, "NOsSaida"},
        {"intake copies empty", {{"AutoImpressora", "0"}, {"ImprimePadrao", "True"}, {"NOsEntrada", ""}},
         &CadCompleto::Imprimir, "NOsEntrada"},
        {"sheet switch empty", {{"AutoImpressora", "0"}, {"ImprimePadrao", ""}}, &CadCompleto::ImprimirOrcamento,
         "ImprimePadrao"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        Impressao(k.chaves);
        servicos.mensagens.clear();
        saida.documentos.clear();
        saida.dialogosImpressora = 0;
        (c->*k.botao)();
        Processa();
        ASSERT_EQ(servicos.mensagens.size(), 1u) << servicos.Textos().join(u'|').toStdString();
        const QStringList linhas = servicos.mensagens[0].texto.split(u'\n');
        ASSERT_EQ(linhas.size(), 2);
        EXPECT_EQ(linhas[0], QStringLiteral("Erro ao imprimir"));
        EXPECT_TRUE(linhas[1].contains(QString::fromLatin1(k.chave))) << linhas[1].toStdString();
        EXPECT_EQ(saida.dialogosImpressora, 0);
        EXPECT_TRUE(saida.documentos.empty());
    }

    // The keys absent: the printer dialog, then two intake sheets.
    Impressao({{"AutoLinha", "0"}});
    servicos.mensagens.clear();
    c->Imprimir();
    Processa();
    EXPECT_TRUE(servicos.mensagens.empty()) << servicos.Textos().join(u'|').toStdString();
    EXPECT_EQ(saida.dialogosImpressora, 1);
    ASSERT_FALSE(saida.documentos.empty());
    EXPECT_EQ(saida.UltimoDocumento()->Textos().count(QStringLiteral("Nome: ") + os.nomeCliente), 2);
}

// The card's part lines. Removing one shows "Removido"; a removal the
// database refuses keeps the line and its row and says so under "Erro ao
// gravar pecas,informe ao suporte". Stock: taken once on a save with
// "Consertado." selected; a taken part whose quantity is raised under
// "Orçamento." moves by the difference (moved only under "Consertado." the
// raise would never leave stock, the stored quantity being rewritten on
// every save); a new part under "Orçamento." is stored, not taken.
TEST_F(PartesNaMao, CartaoRemovePecaAvisaEEstoqueSegueAQuantidade)
{
    Inicia();
    ASSERT_FALSE(HasFatalFailure());
    const OsAmostra os = Ordem(EstadoOs::Aberta);
    const ProdutoEscolhido produto = Produto();
    banco.Altera(QStringLiteral("DELETE FROM PecasAplicadas WHERE CodOs = ?"), {os.codOs});
    banco.Altera(QStringLiteral("UPDATE Produto SET QuantidadeEstoque = '10', QuantidadeMinima = '0' WHERE CodPeca = ?"),
                  {produto.codPeca});
    const QString cod = produto.codPeca;
    CadCompleto* c = Cartao(os);
    ASSERT_TRUE(c);
    const auto pecasDaOrdem = [&] {
        return banco.Inteiro(QStringLiteral("SELECT COUNT(*) FROM PecasAplicadas WHERE CodOs = ?"), {os.codOs});
    };
    const auto escolhe = [c](int linha) {
        c->LPeca->setCurrentItem(c->LPeca->topLevelItem(linha));
        c->LPeca_DblClick();
    };

    // "Consertado.": the part of quantity 2 leaves stock once.
    ASSERT_TRUE(c->HabilitaAlteracao());
    c->OptStatus[CadCompleto::Situacoes::Consertado]->click();
    c->PoeTexto(CadCompleto::Caixas::QuantidadePeca, QStringLiteral("2"));
    c->AdicionaPecaLista(produto);
    ASSERT_TRUE(c->GravaOs());
    EXPECT_EQ(Estoque(cod), QStringLiteral("8"));
    ASSERT_TRUE(c->HabilitaAlteracao());
    ASSERT_TRUE(c->GravaOs());
    EXPECT_EQ(Estoque(cod), QStringLiteral("8"));

    // "Orçamento.": raised to 3, stock follows; a part typed by hand is
    // stored and never touches stock.
    ASSERT_TRUE(c->HabilitaAlteracao());
    c->OptStatus[CadCompleto::Situacoes::SoOrcamento]->click();
    escolhe(0);
    c->PoeTexto(CadCompleto::Caixas::QuantidadePeca, QStringLiteral("3"));
    c->AdicionarPeca();
    c->Manual(); // "&Manual"
    c->PoeTexto(CadCompleto::Caixas::DescricaoPeca, QStringLiteral("PARAFUSO"));
    c->PoeTexto(CadCompleto::Caixas::ValorPeca, QStringLiteral("1,00"));
    c->AdicionarPeca();
    ASSERT_TRUE(c->GravaOs());
    EXPECT_EQ(Estoque(cod), QStringLiteral("7"));
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT Quantidade FROM PecasAplicadas WHERE CodOs = ? AND CodPeca = ?"),
                          {os.codOs, cod})
                  .toString(),
              QStringLiteral("3"));
    ASSERT_EQ(pecasDaOrdem(), 2);
    ASSERT_EQ(c->LPeca->topLevelItemCount(), 2);

    // The typed part removed: a refused delete first, then the notice.
    const int digitada = c->LPeca->topLevelItem(0)->text(0) == QLatin1String("0000") ? 0 : 1;
    for (const QString& s : DialetoDaConexao(banco).GatilhoRecusa(QStringLiteral("falha"), QStringLiteral("BEFORE"), QStringLiteral("DELETE"), QStringLiteral("PecasAplicadas"),
                                                                QString(), QStringLiteral("disco cheio")))
        banco.ExecutaProprio(s);
    servicos.mensagens.clear();
    escolhe(digitada);
    c->RemoverPeca();
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].titulo, QStringLiteral("Erro ao gravar pecas,informe ao suporte"));
    EXPECT_EQ(servicos.mensagens[0].icone, Icone::Critico);
    EXPECT_FALSE(Carregada<Excluido>());
    EXPECT_EQ(pecasDaOrdem(), 2);
    EXPECT_EQ(c->LPeca->topLevelItemCount(), 2);
    for (const QString& s : DialetoDaConexao(banco).ApagaGatilho(QStringLiteral("falha"), QStringLiteral("PecasAplicadas")))
        banco.ExecutaProprio(s);

    servicos.mensagens.clear();
    escolhe(digitada);
    c->RemoverPeca();
    EXPECT_TRUE(servicos.mensagens.empty()) << servicos.Textos().join(u'|').toStdString();
    ASSERT_TRUE(Carregada<Excluido>());
    EXPECT_EQ(Janela<Excluido>()->Label1->text(), QStringLiteral("Removido"));
    EXPECT_EQ(pecasDaOrdem(), 1);
    ASSERT_EQ(c->LPeca->topLevelItemCount(), 1);
    EXPECT_EQ(c->LPeca->topLevelItem(0)->text(0), cod);
    EXPECT_EQ(Estoque(cod), QStringLiteral("7"));
}

// "Busca data de compra" lists the open accounts whose purchase date
// contains the day chosen (one stored with its time too), not another day's.
TEST_F(PartesNaMao, ContasAchamADataDeCompraQueContemODia)
{
    {
        // The sample's settled titles go too: a state no window makes.
        Transacao t(banco);
        CargaInteira carga(banco);
        banco.Altera(QStringLiteral("DELETE FROM ContasReceber"));
        t.Confirma();
    }
    const auto conta = [this](const char* nome, const char* compra, int quitado) {
        Insere(QStringLiteral("ContasReceber"),
               {{"NomeCliente", nome}, {"DataVencimento", "2026/12/30"}, {"DataCompra", compra},
                {"Quitado", quitado}, {"ValorParcela", "10,00"}, {"ValorTotal", "10,00"}});
    };
    conta("DIA EXATO", "2026/11/03", 0);
    conta("COM HORA", "2026/11/03 10h", 0);
    conta("QUITADA", "2026/11/03", -1);
    conta("OUTRO DIA", "2026/11/04", 0);
    Inicia();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Acoes::Executa(Acoes::AbreContaReceber));
    Processa();
    ContaReceber* j = SeCarregada<ContaReceber>();
    ASSERT_TRUE(j);
    ASSERT_EQ(j->ModoReceber, 1);
    j->Dt->setDate(QDate(2026, 11, 3));
    j->Combo1->setCurrentIndex(j->Combo1->findText(QStringLiteral("Busca data de compra")));
    j->Busca();
    Processa();
    QStringList nomes;
    for (int i = 0; i < j->Modelo()->rowCount(); ++i)
        nomes << j->Modelo()->Texto(i, 0);
    nomes.sort();
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("COM HORA"), QStringLiteral("DIA EXATO")}));
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Contas - 2 encontradas"));
}

// The checkout handed an order that is not there: emptied boxes, the paid
// box, "Pendurar divida.", "&Imprimir" and "Sai&r" as the window was made;
// "&Registra" off, as a registration would write a sale of no order.
// "&Imprimir" says the order was not found; "Sai&r" closes.
TEST_F(PartesNaMao, CaixaSemOrdemImprimeESaiMasNaoRegistra)
{
    Inicia();
    ASSERT_FALSE(HasFatalFailure());
    Impressao({{"AutoImpressora", "0"}, {"ImprimePadrao", "True"}, {"NOsSaida", "1"}, {"AutoLinha", "0"}});
    const qint64 maior = banco.Inteiro(QStringLiteral("SELECT MAX(CodOSAut) FROM OrdemServico"));
    const qint64 movimentos = banco.Inteiro(QStringLiteral("SELECT COUNT(*) FROM Movimento"));
    ASSERT_TRUE(Acoes::Envia(Acoes::RegistraValorSaida,
                             Entregas::OsParaCaixa{maior + 7, maior + 7, QStringLiteral("NINGUÉM")}));
    Processa();
    RegistraValorSaida* j = SeCarregada<RegistraValorSaida>();
    ASSERT_TRUE(j);
    EXPECT_TRUE(servicos.mensagens.empty()) << servicos.Textos().join(u'|').toStdString();
    EXPECT_FALSE(j->Botao[RegistraValorSaida::Botoes::Registra]->isEnabled());
    EXPECT_TRUE(j->Botao[RegistraValorSaida::Botoes::Imprimir]->isEnabled());
    EXPECT_TRUE(j->Botao[RegistraValorSaida::Botoes::Sair]->isEnabled());
    EXPECT_TRUE(j->Txt[RegistraValorSaida::Caixas::Pago]->isEnabled());
    EXPECT_TRUE(j->OptPagar->isEnabled());
    for (int i : {10, 11, 12, 17})
        EXPECT_EQ(j->Txt[i]->text(), QStringLiteral("0,00")) << i;
    EXPECT_EQ(j->Txt[RegistraValorSaida::Caixas::NumeroOs]->text(), QString());

    j->Botao[RegistraValorSaida::Botoes::Imprimir]->click();
    Processa();
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_TRUE(servicos.mensagens[0].texto.startsWith(QStringLiteral("Erro ao imprimir\nA ordem de serviço")))
        << servicos.mensagens[0].texto.toStdString();
    EXPECT_EQ(banco.Inteiro(QStringLiteral("SELECT COUNT(*) FROM Movimento")), movimentos);

    j->Botao[RegistraValorSaida::Botoes::Sair]->click();
    Processa();
    EXPECT_FALSE(Carregada<RegistraValorSaida>());
}

// The movement browser's "++Simples": the cash summary and the sale-items
// window open grown from their centre (small frames first, then the full
// size) on the form's colour of the settings file.
TEST_F(PartesNaMao, FluxoEMovimentoSimplesAbremAnimadosNaCorDoForm)
{
    GravaIni(QStringLiteral("CorFundo"), QStringLiteral("0"), QStringLiteral("255"), ArquivoIni());
    Inicia();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(sessao.local.corFundoForm, std::optional<qint64>(255));
    TamanhosDaMoldura fluxo("FluxoCaixa"), itens("MovimentoSimples");
    ASSERT_TRUE(Acoes::Executa(Acoes::AbreMovimento));
    Processa();
    JanelaMovimento* m = SeCarregada<JanelaMovimento>();
    ASSERT_TRUE(m);
    m->Option2[JanelaMovimento::Modos::MaisSimples]->click(); // "++Simples"
    m->Mostrar();
    Processa();

    const struct {
        QWidget* janela;
        const TamanhosDaMoldura& tamanhos;
    } janelas[] = {{SeCarregada<FluxoCaixa>(), fluxo}, {SeCarregada<MovimentoSimples>(), itens}};
    for (const auto& [janela, t] : janelas) {
        ASSERT_TRUE(janela);
        SCOPED_TRACE(janela->objectName().toStdString());
        EXPECT_TRUE(janela->isVisible());
        EXPECT_TRUE(janela->autoFillBackground());
        EXPECT_EQ(janela->palette().color(QPalette::Window), QColor(255, 0, 0));
        const QSize final = MolduraDe(janela)->size();
        ASSERT_GE(t.tamanhos.size(), 10) << "no growing frame";
        EXPECT_EQ(t.tamanhos.last(), final);
        const auto menor = std::min_element(t.tamanhos.cbegin(), t.tamanhos.cend(), [](QSize a, QSize b) {
            return a.width() * a.height() < b.width() * b.height();
        });
        EXPECT_LE(menor->width(), final.width() / 5);
        EXPECT_LE(menor->height(), final.height() / 5);
    }
}

} // namespace

} // namespace apps
