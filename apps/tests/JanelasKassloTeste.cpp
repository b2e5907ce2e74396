// Every window of the till opens on the sample shop the way the cashier
// reaches it, started as Kasslo starts (the cashier window, then the login
// through "Usuá&rio"), shows its record where it shows one, and closes: no
// crash, no dialog left modal, no message but those the row expects, and no
// English caption of Qt's own ("Lo&g Out" is the till's own caption). On a
// 1366 x 768 screen, with the desktop's font at 100 % and then, in the same
// run, at 125 % (the steps taken again, the windows laid out anew), every
// window shown lies inside the screen where the program put it, whole,
// without scrolling, and shows its captions, masked texts and a few rows
// of each list whole, its buttons in reach and its boxes' texts from their
// start (FalhasDeTela). With NORVAT_IMAGENS_TELA set to a folder, a
// picture of each is saved there.
#include "apps/ProgramaKasslo.h"
#include "apps/tests/LojaAmostra.h"
#include "platform/testes/TelaInteira.h"
#include "platform/testes/TelaTeste.h"
#include "platform/testes/Teclado.h"
#include "orderdesk/ClienteCaixa.h"
#include "orderdesk/OrcamentoPedido.h"
#include "orderdesk/RotaCliente.h"
#include "pos/ConfiguraCaixa.h"
#include "pos/FormaPagamento.h"
#include "pos/FrenteCaixa.h"
#include "pos/LoginCaixa.h"
#include "pos/TesteSql.h"
#include "schema/Esquema.h"
#include "shell/Avisos.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include "apps/EspacoNomes.h"

namespace apps {

namespace {

// The confirmation of the customer put on a sale ("Nome: ..."): its start.
const QString RegistroCliente = QStringLiteral("Nome: *");

// The texts shown against those expected; an expected text ending in '*'
// is the start of the one shown.
bool MensagensEsperadas(const QStringList& vistas, const QStringList& esperadas)
{
    if (vistas.size() != esperadas.size())
        return false;
    for (qsizetype i = 0; i < vistas.size(); ++i) {
        const QString& e = esperadas.at(i);
        if (e.endsWith(QLatin1Char('*')) ? !vistas.at(i).startsWith(e.chopped(1)) : vistas.at(i) != e)
            return false;
    }
    return true;
}

// The till's own captions in English.
const QStringList CaptionsDoCaixa = {QStringLiteral("Lo&g Out")};

class JanelasKasslo;

// One row: the steps the cashier takes, the window that shows at the end,
// a text of the record it shows, and the message boxes on the way (and on
// closing), in order.
struct Linha {
    std::string nome;
    std::function<void(JanelasKasslo&)> passos;
    QString janela; // objectName of the window that shows
    std::function<QString(JanelasKasslo&)> registro = {};
    QStringList mensagens = {};
    std::deque<Resposta> respostas = {};
    std::function<void(JanelasKasslo&)> confere = {};
};

void PrintTo(const Linha& l, std::ostream* os)
{
    *os << l.nome;
}

class JanelasKasslo : public LojaAmostra, public ::testing::WithParamInterface<Linha> {
public:
    using LojaAmostra::sessao;
    QPair<QString, QString> cliente;
    QString cpfCliente;
    ProdutoEscolhido produto;
    ServicosSaidaTeste& Saida() { return saida; }
    ServicosTeste& Servicos() { return servicos; }

    FrenteCaixa* Caixa() { return SeCarregada<FrenteCaixa>(); }

    // "Usuá&rio", then ADMIN and the password, "Log&in".
    void Entra()
    {
        Caixa()->TrocaUsuario();
        Processa();
        LoginCaixa* login = SeCarregada<LoginCaixa>();
        ASSERT_TRUE(login);
        int admin = -1;
        for (int i = 0; i < login->ListaUs->count(); ++i)
            if (login->ListaUs->item(i)->data(Qt::UserRole).toString() == QLatin1String("1"))
                admin = i;
        ASSERT_GE(admin, 0);
        login->ListaUs->setCurrentRow(admin);
        login->TSenha->setText(QString::fromLatin1(tools::SenhaAmostra));
        login->EntraUsuario();
        Processa();
        ASSERT_EQ(sessao.usuario.nome, QStringLiteral("ADMIN"));
        ASSERT_FALSE(Carregada<LoginCaixa>());
    }

    // The sample customer on the sale, by its CPF/CNPJ and Enter.
    void PoeCliente()
    {
        FrenteCaixa* c = Caixa();
        c->TxtCPFCNPJ->setText(cpfCliente);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(c->TxtCPFCNPJ, &enter);
    }

    // A sale of one product with stock, for the sample customer, paid with
    // 10.000,00.
    void Vende()
    {
        FrenteCaixa* c = Caixa();
        c->InicioVenda(); // "I&nicia venda"
        PoeCliente();
        c->TxtBusca[FrenteCaixa::Buscas::BuscaDescricao]->setText(produto.descricao);
        c->BuscaProduto(1);
        ASSERT_GT(c->LBusca->model()->rowCount(), 0);
        c->EscolheBusca(0);
        ASSERT_GT(c->LProd->model()->rowCount(), 0);
        c->TxtValor[FrenteCaixa::Valores::ValorPago]->setText(QStringLiteral("10.000,00"));
        Processa();
    }

    // A saved counter sale of the pending list beside the sale, opened by a
    // click.
    PedidoPendente pendente;
    int PendenteDaAmostra()
    {
        FrenteCaixa* c = Caixa();
        c->ListaPedidosPendentes();
        const QList<PedidoPendente>& lista = c->Ciclo().Pendentes();
        for (int i = 0; i < lista.size(); ++i)
            if (lista.at(i).tipoVenda == QLatin1String("Produto")) {
                pendente = lista.at(i);
                return i;
            }
        ADD_FAILURE() << "no saved sale in the sample";
        return -1;
    }
    void AbrePendente()
    {
        FrenteCaixa* c = Caixa();
        const int linha = PendenteDaAmostra();
        ASSERT_GE(linha, 0);
        ASSERT_LT(linha, c->LPed->topLevelItemCount());
        c->LPed->setCurrentItem(c->LPed->topLevelItem(linha));
        c->LPed->topLevelItem(linha)->setSelected(true);
        c->Lped_Click();
    }

    // "&Finaliza": the payment terms, with this form chosen.
    FormaPagamento* Finaliza(const QString& forma)
    {
        Caixa()->Finaliza();
        Processa();
        FormaPagamento* f = SeCarregada<FormaPagamento>();
        EXPECT_TRUE(f);
        if (!f)
            return nullptr;
        f->CForma->setCurrentText(forma);
        f->CForma_Click();
        Processa();
        return f;
    }

protected:
    void SetUp() override
    {
        PreparaLoja();
        RotaCliente::OrigemPesquisa = RotaCliente::Origem::Nenhuma;
        cliente = Cliente();
        cpfCliente = banco.Valor(QStringLiteral("SELECT CnpjCpf FROM Cliente WHERE CodCliente = ?"), {cliente.first}).toString();
        produto = Produto();
    }

    // The program ended (its windows unloaded), ready to start again.
    void Termina()
    {
        TerminaPrograma(sessao);
    }

    // What Kasslo's main() does, then the cashier logs in.
    void Inicia(bool entra = true)
    {
        PreparaKasslo(*qApp, sessao);
        ASSERT_TRUE(AbreKasslo(sessao));
        Processa();
        ASSERT_TRUE(Caixa());
        ASSERT_TRUE(Caixa()->isVisible());
        if (entra)
            Entra();
    }
};

// Every window shown fits the screen whole, without scrolling, and shows
// its texts whole; a picture of each when asked for.
void ConfereTelas(const std::string& caso)
{
    const QString pasta = qEnvironmentVariable("NORVAT_IMAGENS_TELA");
    for (QWidget* j : JanelasVisiveis()) {
        GuardaImagem(j, pasta, QString::fromStdString(caso) + QLatin1Char('-') + j->objectName());
        const QStringList falhas = FalhasDeTela(j);
        EXPECT_TRUE(falhas.isEmpty()) << falhas.join('\n').toStdString();
        EXPECT_FALSE(j->findChild<QScrollArea*>(QStringLiteral("Rolagem")))
            << j->objectName().toStdString() << " scrolls: its content is taller or wider than the screen";
    }
}

QWidget* Visivel(const QString& nome)
{
    for (QWidget* j : JanelasVisiveis())
        if (j->objectName() == nome)
            return j;
    return nullptr;
}

std::vector<Linha> Linhas()
{
    return {
        {"Login", [](JanelasKasslo& t) { t.Caixa()->TrocaUsuario(); }, QStringLiteral("Login")},
        {"AcessoNegadoFicaNoCaixa",
         [](JanelasKasslo& t) {
             Negado::Exibe(t.sessao);
             Processa();
             // The notice closes by itself at its timer's tick.
             if (Negado* n = SeCarregada<Negado>())
                 n->Timerad_Timer();
         },
         // The cashier stays where they were: no login opens by itself.
         QStringLiteral("FrenteCaixa")},
        {"OrcamentoPedido", [](JanelasKasslo& t) { t.Caixa()->Pedido(); }, QStringLiteral("OrcamentoPedido")},
        {"PesquisaPedido",
         [](JanelasKasslo& t) {
             t.Caixa()->Pedido();
             Processa();
             Janela<OrcamentoPedido>(t.sessao)->AbrePesquisa();
         },
         QStringLiteral("PesquisaPedido")},
        {"PedidoDoBalcaoImpresso",
         [](JanelasKasslo& t) {
             t.Caixa()->Pedido();
             Processa();
             t.PendenteDaAmostra();
             RotaCliente::EntregaPedido(t.sessao, RotaCliente::Origem::Balcao, t.pendente.codAuto, t.pendente.pedido);
             Processa();
             Janela<OrcamentoPedido>(t.sessao)->Imprime(); // "&Imprimir"
         },
         QStringLiteral("OrcamentoPedido"), [](JanelasKasslo& t) { return t.pendente.cliente; }, {}, {},
         [](JanelasKasslo& t) { EXPECT_EQ(t.Saida().documentos.size(), 1u); }},
        {"PesquisaClienteDoPedido",
         [](JanelasKasslo& t) {
             t.Caixa()->Pedido();
             Processa();
             Janela<OrcamentoPedido>(t.sessao)->EscolheCliente();
         },
         QStringLiteral("PesquisaCliente")},
        {"CadastroCliente", [](JanelasKasslo& t) { t.Caixa()->CadastroCliente(); }, QStringLiteral("Cliente")},
        {"ClienteNaVenda",
         [](JanelasKasslo& t) {
             t.Caixa()->InicioVenda();
             t.PoeCliente();
         },
         QStringLiteral("FrenteCaixa"), [](JanelasKasslo& t) { return t.cliente.second; },
         {RegistroCliente, QStringLiteral("Você quer cancelar este pedido ?")}, {Resposta::Ok, Resposta::Sim}},
        {"ClienteNovoPeloCpf",
         [](JanelasKasslo& t) {
             t.Caixa()->TxtCPFCNPJ->setText(QStringLiteral("11144477735"));
             QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
             QApplication::sendEvent(t.Caixa()->TxtCPFCNPJ, &enter);
         },
         QStringLiteral("Cliente"), [](JanelasKasslo&) { return QStringLiteral("11144477735"); },
         {QStringLiteral("Você quer cadastrar este cliente ? Clique Sim para abrir o cadastro cliente e Não para incluir "
                         "somente o numero do CPJ-CNPJ no pedido")},
         {Resposta::Sim}},
        {"ClienteDoCadastroNaVenda",
         [](JanelasKasslo& t) {
             t.Caixa()->InicioVenda();
             t.Caixa()->CadastroCliente(); // "&Clien&te"
             Processa();
             auto* cadastro = SeCarregada<ClienteCaixa>();
             ASSERT_TRUE(cadastro);
             ASSERT_TRUE(cadastro->MostraCliente(t.cliente.first));
             cadastro->AdicionarNoPedido(); // "Adiconar no &pedido"
         },
         QStringLiteral("FrenteCaixa"), [](JanelasKasslo& t) { return t.cliente.second; },
         {RegistroCliente, QStringLiteral("Você quer cancelar este pedido ?")}, {Resposta::Ok, Resposta::Sim}},
        {"PedidoPendente", [](JanelasKasslo& t) { t.AbrePendente(); }, QStringLiteral("FrenteCaixa"),
         [](JanelasKasslo& t) { return t.pendente.cliente; }},
        {"FormaPagamento",
         [](JanelasKasslo& t) {
             t.Vende();
             t.Finaliza(QStringLiteral("DINHEIRO-VISTA"));
         },
         QStringLiteral("FormaPagamento"), {}, {RegistroCliente, QStringLiteral("Você quer cancelar este pedido ?")},
         {Resposta::Ok, Resposta::Sim}},
        {"CadastroChequeDaVenda",
         [](JanelasKasslo& t) {
             t.Vende();
             // All of it in a cheque dated ahead: nothing handed over now.
             t.Caixa()->TxtValor[FrenteCaixa::Valores::ValorPago]->setText(QStringLiteral("0"));
             if (FormaPagamento* f = t.Finaliza(QStringLiteral("CHEQUE-PRÉ 30")))
                 f->Finaliza();
         },
         QStringLiteral("RegCheque"), [](JanelasKasslo& t) { return t.cliente.second; },
         {RegistroCliente, QStringLiteral("Você quer cadastrar o cheque agora ?"),
          QStringLiteral("O nome do cliente é o mesmo do titular da conta ?")},
         {Resposta::Ok, Resposta::Sim, Resposta::Sim}},
        {"Comprovante",
         [](JanelasKasslo& t) {
             t.Vende();
             if (FormaPagamento* f = t.Finaliza(QStringLiteral("DINHEIRO-VISTA")))
                 f->Finaliza();
             Processa();
             t.Caixa()->Imprimir(); // "I&mprimir"
         },
         QStringLiteral("FrenteCaixa"), [](JanelasKasslo& t) { return t.produto.descricao; }, {RegistroCliente}, {},
         [](JanelasKasslo& t) { EXPECT_EQ(t.Saida().documentos.size(), 1u); }},
        {"Calculadora", [](JanelasKasslo& t) { t.Caixa()->Calculadora(); }, QStringLiteral("FrenteCaixa"), {}, {}, {},
         [](JanelasKasslo& t) { EXPECT_EQ(t.Servicos().comandos, QStringList{QStringLiteral("gnome-calculator")}); }},
        // No window of the till opens these two: shown as they are.
        {"ConfiguraSistema", [](JanelasKasslo& t) { Janelas::Mostra(Janela<Kasslo::ConfiguraSistema>(t.sessao)); },
         QStringLiteral("ConfiguraSistema")},
        {"testeSQL", [](JanelasKasslo&) { Janelas::Mostra(Janela<testeSQL>()); }, QStringLiteral("testeSQL")},
        // "Lo&g Out", then "Sa&ir" ends the program.
        {"SaiDoCaixa",
         [](JanelasKasslo& t) {
             t.Caixa()->Sair();
             t.Caixa()->Sair();
         },
         QStringLiteral("FrenteCaixa"), {}, {}, {},
         [](JanelasKasslo& t) {
             EXPECT_EQ(t.Servicos().encerramentos, 1);
             EXPECT_TRUE(t.sessao.usuario.nome.isEmpty());
         }},
    };
}

TEST_P(JanelasKasslo, AbreMostraEFecha)
{
    const Linha& linha = GetParam();
    GravaIni(QStringLiteral("Programas"), QStringLiteral("Calculadora"), QStringLiteral("gnome-calculator"), ArquivoIni());
    LetraAmpliada letra(TamanhosLetra[0]);
    Inicia();
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(QStringLiteral(" / ")).toStdString();
    EmCadaTamanhoDeLetra([&](double tamanho) {
        // Kasslo started again at this size (in this run), the cashier
        // window laid out anew.
        if (tamanho != TamanhosLetra[0]) {
            Termina();
            Inicia();
        }
        if (HasFatalFailure())
            return;
        GuardaModal modal;
        servicos.mensagens.clear();
        servicos.comandos.clear();
        servicos.encerramentos = 0;
        saida.documentos.clear();
        servicos.respostas = linha.respostas;

        linha.passos(*this);
        Processa();
        if (HasFatalFailure())
            return;
        QWidget* janela = Visivel(linha.janela);
        std::printf("[ janela   ] %s: %s \"%s\"\n", linha.nome.c_str(), qPrintable(linha.janela),
                    janela ? qPrintable(janela->windowTitle()) : "(none)");
        ASSERT_TRUE(janela) << linha.janela.toStdString() << " is not shown";
        if (linha.registro) {
            EXPECT_TRUE(MostraTexto(janela, linha.registro(*this))) << linha.registro(*this).toStdString();
        }
        EXPECT_TRUE(InglesNasJanelas(CaptionsDoCaixa).isEmpty())
            << InglesNasJanelas(CaptionsDoCaixa).join('\n').toStdString();
        ConfereTelas(linha.nome + (tamanho == 100 ? "-100" : "-125"));

        // The cashier closes what opened (the cashier window stays).
        for (QWidget* j : JanelasVisiveis())
            if (j != Caixa())
                j->close();
        Processa();
        // An open sale is cancelled so the till is free again.
        if (Caixa() && Caixa()->Botao[FrenteCaixa::Botoes::InicioVenda]->text() == QStringLiteral("Cance&la"))
            Caixa()->InicioVenda();
        Processa();

        EXPECT_TRUE(MensagensEsperadas(Textos(), linha.mensagens))
            << Textos().join(QStringLiteral(" / ")).toStdString() << "\nexpected: "
            << linha.mensagens.join(QStringLiteral(" / ")).toStdString();
        EXPECT_TRUE(InglesNasMensagens().isEmpty()) << InglesNasMensagens().join('\n').toStdString();
        EXPECT_TRUE(modal.modais.isEmpty()) << modal.modais.join('\n').toStdString();
        if (linha.confere)
            linha.confere(*this);
    });
}

INSTANTIATE_TEST_SUITE_P(Caixa, JanelasKasslo, ::testing::ValuesIn(Linhas()),
                         [](const ::testing::TestParamInfo<Linha>& info) { return info.param.nome; });

// A step that opens a state of the cashier window: a click on one of its
// controls (by name), or a key typed into what has the keyboard then.
struct Passo {
    QString controle; // the control clicked ("Botao(2)", "TxtValor(2)")
    int tecla = 0;    // a key typed instead (Qt::Key)
};

// A state of the cashier window (a panel, a list) that its buttons, boxes or
// keys open, after the login; each step checked at both text sizes.
struct EstadoCaixa {
    std::string nome;
    std::vector<Passo> passos;
};

void PrintTo(const EstadoCaixa& e, std::ostream* os)
{
    *os << e.nome;
}

std::vector<EstadoCaixa> EstadosCaixa()
{
    const auto clica = [](const char* controle) { return Passo{QString::fromLatin1(controle)}; };
    return {
        // "I&nicia venda", then "P&roduto": the products' search
        {"BuscaProduto", {clica("Botao(0)"), clica("Botao(2)")}},
        // the sale's discount, opened by its box
        {"DescontoVenda", {clica("Botao(0)"), clica("TxtValor(2)")}},
        // both
        {"BuscaProdutoEDesconto", {clica("Botao(0)"), clica("Botao(2)"), clica("TxtValor(2)")}},
    };
}

class EstadosDoCaixa : public LojaAmostra, public ::testing::WithParamInterface<EstadoCaixa> {
protected:
    void SetUp() override
    {
        PreparaLoja();
        RotaCliente::OrigemPesquisa = RotaCliente::Origem::Nenhuma;
    }
};

// Each state at the desktop's own text size, then at 125 %: the cashier
// window keeps every control in sight and every text whole, and opening it
// changed no record.
TEST_P(EstadosDoCaixa, CabemNaTelaSemMudarNada)
{
    const EstadoCaixa& estado = GetParam();
    const QStringList antes = Retrato(banco);
    EmCadaTamanhoDeLetra([&](double tamanho) {
        GuardaModal modal;
        PreparaKasslo(*qApp, sessao);
        ASSERT_TRUE(AbreKasslo(sessao));
        Processa();
        FrenteCaixa* caixa = SeCarregada<FrenteCaixa>();
        ASSERT_TRUE(caixa);
        caixa->TrocaUsuario();
        Processa();
        LoginCaixa* login = SeCarregada<LoginCaixa>();
        ASSERT_TRUE(login);
        for (int i = 0; i < login->ListaUs->count(); ++i)
            if (login->ListaUs->item(i)->data(Qt::UserRole).toString() == QLatin1String("1"))
                login->ListaUs->setCurrentRow(i);
        login->TSenha->setText(QString::fromLatin1(tools::SenhaAmostra));
        login->EntraUsuario();
        Processa();
        ASSERT_EQ(sessao.usuario.nome, QStringLiteral("ADMIN"));
        servicos.mensagens.clear();
        for (const Passo& p : estado.passos) {
            SCOPED_TRACE(p.controle.isEmpty() ? QStringLiteral("key %1").arg(p.tecla).toStdString()
                                              : p.controle.toStdString());
            if (p.tecla) {
                QWidget* foco = QApplication::focusWidget();
                ASSERT_TRUE(foco) << OndeTeclado();
                QTest::keyClick(foco, Qt::Key(p.tecla));
            } else {
                auto* controle = caixa->findChild<QWidget*>(p.controle);
                ASSERT_TRUE(controle);
                ASSERT_TRUE(controle->isVisible() && controle->isEnabled());
                ClicaComoUsuario(controle);
            }
            Processa();
            const QStringList falhas = FalhasDeTela(caixa, true);
            EXPECT_TRUE(falhas.isEmpty()) << falhas.join('\n').toStdString();
            GuardaImagem(caixa, qEnvironmentVariable("NORVAT_IMAGENS_TELA"),
                         QStringLiteral("%1-%2-%3").arg(QString::fromStdString(estado.nome)).arg(tamanho).arg(p.controle));
        }
        EXPECT_TRUE(servicos.mensagens.empty()) << Textos().join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(Retrato(banco), antes) << "opening the states changed a record";
        // The sale is cancelled and the program ends.
        servicos.respostas = {Resposta::Sim};
        if (caixa->Botao[FrenteCaixa::Botoes::InicioVenda]->text() == QStringLiteral("Cance&la"))
            caixa->InicioVenda();
        Processa();
        EXPECT_TRUE(modal.modais.isEmpty()) << modal.modais.join('\n').toStdString();
        TerminaPrograma(sessao);
    });
}

INSTANTIATE_TEST_SUITE_P(Caixa, EstadosDoCaixa, ::testing::ValuesIn(EstadosCaixa()),
                         [](const ::testing::TestParamInfo<EstadoCaixa>& info) { return info.param.nome; });

// The start: the cashier window, nobody logged in, in Portuguese; then
// logged in.
class PartidaKasslo : public JanelasKasslo {};

TEST_F(PartidaKasslo, CaixaAntesEDepoisDoLogin)
{
    EmCadaTamanhoDeLetra([&](double tamanho) {
        Inicia(false);
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(sessao.usuario.nome.isEmpty());
        EXPECT_TRUE(InglesNasJanelas(CaptionsDoCaixa).isEmpty())
            << InglesNasJanelas(CaptionsDoCaixa).join('\n').toStdString();
        Entra();
        if (HasFatalFailure())
            return;
        EXPECT_EQ(Caixa()->Botao[FrenteCaixa::Botoes::Sair]->text(), QStringLiteral("Lo&g Out"));
        ConfereTelas(tamanho == 100 ? "partida-100" : "partida-125");
        EXPECT_TRUE(InglesNasJanelas(CaptionsDoCaixa).isEmpty())
            << InglesNasJanelas(CaptionsDoCaixa).join('\n').toStdString();
        EXPECT_TRUE(Textos().isEmpty()) << Textos().join(QStringLiteral(" / ")).toStdString();
        Termina();
    });
}

// The till's item list shows every column of an item whole, its long
// description included, at both text sizes.
TEST_F(PartidaKasslo, ItensMostramTodasAsColunas)
{
    LocalNoServidor(ArquivoIni()); // the till reads the renamed product on either engine
    const QString descricao = QStringLiteral("Circuito integrado LA4440 12V");
    banco.Altera(QStringLiteral("UPDATE Produto SET Descricao = ? WHERE CodPeca = ?"), {descricao, produto.codPeca});
    produto.descricao = descricao;
    EmCadaTamanhoDeLetra([&](double) {
        Inicia();
        if (HasFatalFailure())
            return;
        servicos.respostas = {Resposta::Ok};
        Vende();
        if (HasFatalFailure())
            return;
        QTreeView* itens = Caixa()->LProd;
        ASSERT_EQ(itens->model()->rowCount(), 1);
        Processa();
        const QHeaderView* cabecalho = itens->header();
        for (int c = 0; c < cabecalho->count(); ++c) {
            if (cabecalho->isSectionHidden(c))
                continue;
            const QString texto = itens->model()->index(0, c).data().toString();
            const int direita = cabecalho->sectionViewportPosition(c) + cabecalho->sectionSize(c);
            EXPECT_LE(direita, itens->viewport()->width())
                << "column " << itens->model()->headerData(c, Qt::Horizontal).toString().toStdString() << " runs off the list";
            EXPECT_GE(cabecalho->sectionSize(c), itens->fontMetrics().horizontalAdvance(texto))
                << "column " << itens->model()->headerData(c, Qt::Horizontal).toString().toStdString() << " cuts \""
                << texto.toStdString() << '"';
        }
        servicos.respostas = {Resposta::Sim};
        Caixa()->InicioVenda(); // "Cance&la"
        Processa();
        Termina();
    });
}

// The pending orders' list shows each column's caption and texts whole,
// and its first columns, "Situação" included, in sight without scrolling,
// at both text sizes.
TEST_F(PartidaKasslo, PendentesMostramOsTitulos)
{
    EmCadaTamanhoDeLetra([&](double) {
        Inicia();
        if (HasFatalFailure())
            return;
        Caixa()->ListaPedidosPendentes();
        Processa();
        QTreeWidget* pendentes = Caixa()->LPed;
        ASSERT_GT(pendentes->topLevelItemCount(), 0);
        const QHeaderView* cabecalho = pendentes->header();
        for (int c = 0; c < cabecalho->count(); ++c) {
            const QString titulo = pendentes->headerItem()->text(c);
            int largura = cabecalho->fontMetrics().horizontalAdvance(titulo);
            for (int r = 0; r < pendentes->topLevelItemCount(); ++r)
                largura = std::max(largura, pendentes->fontMetrics().horizontalAdvance(pendentes->topLevelItem(r)->text(c)));
            EXPECT_GE(cabecalho->sectionSize(c), largura) << "column " << titulo.toStdString() << " cuts its text";
            if (titulo == QStringLiteral("Situação")) {
                EXPECT_LE(cabecalho->sectionPosition(c) + cabecalho->sectionSize(c), pendentes->viewport()->width())
                    << "\"Situação\" runs off the list";
            }
        }
        Termina();
    });
}

// The till's notice line says its longest refusal whole, inside the item
// frame, at both text sizes.
TEST_F(PartidaKasslo, LinhaDeAvisoInteira)
{
    EmCadaTamanhoDeLetra([&](double) {
        Inicia();
        if (HasFatalFailure())
            return;
        QLineEdit* barras = Caixa()->TxtItem[FrenteCaixa::Itens::CodigoBarra];
        barras->setFocus(Qt::MouseFocusReason);
        Digita(barras, QStringLiteral("7890000000001\n"));
        Processa();
        QLabel* aviso = Caixa()->LinhaAviso;
        EXPECT_EQ(aviso->text(), QStringLiteral("Produto não encontrado"));
        aviso->setText(QStringLiteral("Este pedido já foi finalizado inicie outro."));
        Processa();
        EXPECT_TRUE(aviso->isVisible());
        EXPECT_GE(aviso->width(), aviso->fontMetrics().horizontalAdvance(aviso->text()));
        const QRect quadro = Caixa()->Frame[FrenteCaixa::Quadros::Item]->rect();
        EXPECT_TRUE(quadro.contains(QRect(aviso->mapTo(Caixa()->Frame[FrenteCaixa::Quadros::Item], QPoint(0, 0)),
                                          aviso->size())));
        servicos.respostas = {Resposta::Sim};
        Caixa()->InicioVenda(); // "Cance&la"
        Processa();
        Termina();
    });
}

// The "Registro Salvo" notice of a finished sale covers none of the till's
// boxes (the user's name, the values, the bar code): what is typed next is
// seen.
TEST_F(PartidaKasslo, AvisoDaVendaNaoCobreAsCaixas)
{
    EmCadaTamanhoDeLetra([&](double) {
        Inicia();
        if (HasFatalFailure())
            return;
        servicos.respostas = {Resposta::Ok};
        Vende();
        FormaPagamento* f = Finaliza(QStringLiteral("DINHEIRO-VISTA"));
        ASSERT_TRUE(f);
        f->Finaliza();
        Processa();
        Gravado* aviso = SeCarregada<Gravado>();
        ASSERT_TRUE(aviso);
        ASSERT_TRUE(aviso->isVisible());
        const QRect onde = aviso->frameGeometry();
        EXPECT_TRUE(Caixa()->frameGeometry().contains(onde));
        for (QLineEdit* caixa : Caixa()->findChildren<QLineEdit*>()) {
            if (!caixa->isVisible() || qobject_cast<QComboBox*>(caixa->parentWidget()))
                continue;
            const QRect r(caixa->mapToGlobal(QPoint(0, 0)), caixa->size());
            EXPECT_FALSE(r.intersects(onde)) << caixa->objectName().toStdString() << " under the notice";
        }
        EXPECT_FALSE(onde.intersects(QRect(Caixa()->txtInfo[FrenteCaixa::Informacoes::Usuario]->mapToGlobal(QPoint(0, 0)),
                                           Caixa()->txtInfo[FrenteCaixa::Informacoes::Usuario]->size())));
        Termina();
    });
}

} // namespace

} // namespace apps
