// Every window of the main program opens on the sample shop through the
// command that opens it, started as the program starts (the start-up
// window, a login, the main window), shows a record where it shows one, and
// closes: no crash, no dialog left modal, no message but those the row
// expects, and no English caption of Qt's own. On a 1366 x 768 screen, with
// the desktop's font at 100 % and then, in the same run, at 125 % (the
// window opened again and laid out anew), every window that opens lies
// inside the work area, shows its captions, masked texts and a few rows of
// each list whole, its buttons in reach and its boxes' texts from their
// start (FalhasDeTela); at 100 % each shows its whole content without
// scrolling. The windows of the start lie side by side, none over another.
// With NORVAT_IMAGENS_TELA set to a folder, a picture of each is saved
// there.
#include "apps/ProgramaNorvat.h"
#include "apps/tests/EntradaNorvat.h"
#include "apps/tests/LojaAmostra.h"
#include "accounts/MovimentoConta.h"
#include "accounts/RegistrosConta.h"
#include "janelas/Mensagens.h"
#include "platform/testes/TelaInteira.h"
#include "platform/testes/TelaTeste.h"
#include "busca/BuscaRapida.h"
#include "delivery/Pendencia.h"
#include "shell/Login.h"
#include "shell/MenuLateral.h"
#include "shell/Principal.h"
#include "shell/TelaInicial.h"
#include "shell/Versao.h"
#include "schema/Esquema.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QAbstractButton>
#include <QScrollArea>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <cstdio>
#include <set>
#include <gtest/gtest.h>
#include "apps/EspacoNomes.h"

namespace apps {

namespace {

// The records the rows send: taken from the sample before the start-up.
struct Registros {
    QMap<EstadoOs, OsAmostra> ordens;
    Entregas::ClienteParaOs cliente;
    ProdutoEscolhido produto;
    Entregas::VisitaEscolhida visita;
    qint64 codDefeito = 0;
    QString marcaDefeito;
    Banco* banco = nullptr; // the shop's database, for a hand-over inside a write

    OsAmostra Os(EstadoOs e) const { return ordens.value(e); }
    Entregas::ClienteEscolhido Escolhido(Entregas::ClienteEscolhido::NovaOs nova = Entregas::ClienteEscolhido::NovaOs::Nao) const
    {
        return {cliente.codigo, cliente.nome, nova};
    }
};

// One row: the command, what it is sent with (and what runs before it), and
// the message boxes it shows, in order.
struct Linha {
    std::string nome; // the test's name
    QString comando;  // the command of Acoes::Catalogo() it runs
    std::function<void(const Registros&)> envia;
    QStringList mensagens = {};
    std::deque<Resposta> respostas = {};
    // Runs on the database before the start-up (a company switch).
    std::function<void(Banco&)> prepara = {};
    // What else it did on the desktop (programs started, pages opened).
    std::function<void(const ServicosTeste&)> confere = {};
    // A text of the record the row shows, which one of its windows shows.
    std::function<QString(const Registros&)> registro = {};
};

void PrintTo(const Linha& l, std::ostream* os)
{
    *os << l.nome;
}

void Roda(Acoes::Acao<> a)
{
    EXPECT_TRUE(Acoes::Executa(a)) << a.nome;
}

template <class Valor>
void Manda(Acoes::Acao<Valor> a, const Valor& v)
{
    EXPECT_TRUE(Acoes::Envia(a, v)) << a.nome;
}

Entregas::OsEscolhida Escolhida(const OsAmostra& os, bool comCliente = false, int pagina = 0)
{
    return {QString::number(os.codOs), QString::number(os.codOsAut), comCliente ? os.codCliente : QString(), pagina};
}

// The desktop's editor and calculator, by the settings file.
void ProgramasDoDesktop(Banco&)
{
    GravaIni(QStringLiteral("Programas"), QStringLiteral("Editor"), QStringLiteral("gedit"), ArquivoIni());
    GravaIni(QStringLiteral("Programas"), QStringLiteral("Calculadora"), QStringLiteral("gnome-calculator"), ArquivoIni());
}

// Closing a window whose record the row changed: "not saved".
const QStringList NaoSalva = {janelas::Mensagens::AlterouDesejaSalvar};
// The cheque register loading a customer asks whether the customer holds the account.
const QStringList Titular = {QStringLiteral("O nome do cliente é o mesmo do titular da conta ?")};

// "Abrir cadastro completo" on.
void AbreCompleta(Banco& b)
{
    b.Altera(QStringLiteral("UPDATE Empresa SET OSAbreCompleta = -1"));
}

Linha Simples(Acoes::Acao<> a, QStringList mensagens = {})
{
    return {a.nome, a.Nome(), [a](const Registros&) { Executa(a); }, std::move(mensagens)};
}

std::vector<Linha> Linhas()
{
    using NovaOs = Entregas::ClienteEscolhido::NovaOs;
    std::vector<Linha> linhas = {
        // shell: start-up, login, main window
        Simples(Acoes::MostraTelaInicial),
        Simples(Acoes::AbreLogin),
        {"FechaLogin", Acoes::FechaLogin.Nome(), [](const Registros&) {
             Roda(Acoes::AbreLogin);
             Roda(Acoes::FechaLogin);
         }},
        Simples(Acoes::SaiUsuario),
        Simples(Acoes::FuncaoInicioBarra),
        Simples(Acoes::MostraPrincipal),
        Simples(Acoes::RecarregaPrincipal),
        Simples(Acoes::CarregaFotoPrincipal),
        Simples(Acoes::MostraBuscaRapida),
        Simples(Acoes::FocaBuscaRapida),
        Simples(Acoes::FechaBuscaRapida),
        Simples(Acoes::MostraMenuLateral),
        Simples(Acoes::CarregaImagemUsuario),
        {"AbreVendas", Acoes::AbreVendas.Nome(), [](const Registros&) { Roda(Acoes::AbreVendas); }, {}, {}, {},
         [](const ServicosTeste& s) { EXPECT_EQ(s.programas, QStringList{QStringLiteral("Kasslo")}); }},
        {"AbreBlocoNotas", Acoes::AbreBlocoNotas.Nome(), [](const Registros&) { Roda(Acoes::AbreBlocoNotas); }, {}, {},
         ProgramasDoDesktop, [](const ServicosTeste& s) { EXPECT_EQ(s.comandos, QStringList{QStringLiteral("gedit")}); }},
        {"AbreCalculadora", Acoes::AbreCalculadora.Nome(), [](const Registros&) { Roda(Acoes::AbreCalculadora); }, {}, {},
         ProgramasDoDesktop,
         [](const ServicosTeste& s) { EXPECT_EQ(s.comandos, QStringList{QStringLiteral("gnome-calculator")}); }},
        {"AbreForum", Acoes::AbreForum.Nome(), [](const Registros&) { Roda(Acoes::AbreForum); }, {}, {}, {},
         [](const ServicosTeste& s) { EXPECT_EQ(s.enderecos.size(), 1); }},
        Simples(Acoes::VerificaVersao),
        // Help > "Atualizar Norvat" with no update server set says so.
        {"ProcuraAtualizacao", Acoes::ProcuraAtualizacao.Nome(), [](const Registros&) { Roda(Acoes::ProcuraAtualizacao); },
         {QString::fromUtf8(SemServidorAtualizacao)}},
        Simples(Acoes::AbreSobre),
        // The sample shop was made today: no backup reminder yet.
        {"Sair", Acoes::Sair.Nome(), [](const Registros&) { Roda(Acoes::Sair); },
         {QStringLiteral("Você quer sair do programa ?")},
         {Resposta::Sim}, {}, [](const ServicosTeste& s) { EXPECT_EQ(s.encerramentos, 1); }},
        Simples(Acoes::MostraPendencia),
        Simples(Acoes::FechaPendencia),
        Simples(Acoes::AbreBackup),
        Simples(Acoes::AbreRestauracao),
        Simples(Acoes::AbreTesteBackup),
        Simples(Acoes::AbreConfiguracao),
        Simples(Acoes::AbreRegistrosLogs),
        Simples(Acoes::AbreDefeito),
        Simples(Acoes::AbreOsTecnico),
        // people registers
        Simples(Acoes::NovoCliente),
        Simples(Acoes::AbrePesquisaCliente),
        Simples(Acoes::NovaOsPesquisaCliente),
        Simples(Acoes::NovoFornecedor),
        Simples(Acoes::AbrePesquisaFornecedor),
        Simples(Acoes::AbreFuncionario),
        Simples(Acoes::AbreAgenda),
        Simples(Acoes::AbrePesquisaContato),
        // products and stock
        Simples(Acoes::NovoProduto),
        Simples(Acoes::AbrePesquisaProduto),
        Simples(Acoes::AbrePesquisaProdutoKit),
        Simples(Acoes::AbrePesquisaProdutoOs),
        Simples(Acoes::AbrePesquisaProdutoCompleta),
        {"AbrePesquisaProdutoVisita", Acoes::AbrePesquisaProdutoVisita.Nome(),
         [](const Registros& r) { Manda(Acoes::AbrePesquisaProdutoVisita, r.produto.descricao.section(' ', 0, 0)); }},
        Simples(Acoes::AbrePedidoMaterial),
        Simples(Acoes::AbreEstoque),
        Simples(Acoes::AbreAlteraPreco),
        // service orders, visits, cheques, accounts
        Simples(Acoes::NovaOsEntrada),
        Simples(Acoes::AbrePesquisaOsEntrada),
        Simples(Acoes::AbrePesquisaOsSaida),
        Simples(Acoes::AbrePesquisaOsTecnico),
        Simples(Acoes::AbrePesquisaOsVisita),
        {"MostraOsCompletaImagem", Acoes::MostraOsCompletaImagem.Nome(),
         [](const Registros& r) { Manda(Acoes::MostraOsCompletaImagem, Escolhida(r.Os(EstadoOs::Consertada))); },
         {}, {}, AbreCompleta},
        Simples(Acoes::NovoCheque),
        Simples(Acoes::AbrePesquisaCheque),
        Simples(Acoes::AbreContaReceber),
        Simples(Acoes::AbreMovimento),
        // hand-overs
        {"NovaOsEntradaParaCliente", Acoes::NovaOsEntradaParaCliente.Nome(),
         [](const Registros& r) { Manda(Acoes::NovaOsEntradaParaCliente, r.cliente); }},
        {"NovaOsCompletaParaCliente", Acoes::NovaOsCompletaParaCliente.Nome(),
         [](const Registros& r) { Manda(Acoes::NovaOsCompletaParaCliente, r.Escolhido()); }, {}, {}, AbreCompleta},
        {"NovaVisitaParaCliente", Acoes::NovaVisitaParaCliente.Nome(),
         [](const Registros& r) {
             Manda(Acoes::NovaVisitaParaCliente,
                   Entregas::ClienteParaVisita{r.cliente.codigo, r.cliente.nome,
                                               r.cliente.endereco + QStringLiteral("\r\n") + r.cliente.telefone});
         },
         NaoSalva, {Resposta::Nao}},
        {"ClienteParaOsEntrada", Acoes::ClienteParaOsEntrada.Nome(),
         [r = NovaOs::SeNenhumaEmCurso](const Registros& reg) { Manda(Acoes::ClienteParaOsEntrada, reg.Escolhido(r)); }},
        {"ClienteParaOsCompleta", Acoes::ClienteParaOsCompleta.Nome(),
         [](const Registros& r) { Manda(Acoes::ClienteParaOsCompleta, r.Escolhido(NovaOs::SeNenhumaEmCurso)); }, {}, {},
         AbreCompleta},
        {"ClienteParaCheque", Acoes::ClienteParaCheque.Nome(),
         [](const Registros& r) {
             Roda(Acoes::NovoCheque);
             Manda(Acoes::ClienteParaCheque, r.Escolhido());
         },
         Titular, {Resposta::Sim}},
        {"ProdutoParaOsTecnico", Acoes::ProdutoParaOsTecnico.Nome(),
         [](const Registros& r) {
             const OsAmostra os = r.Os(EstadoOs::Aberta);
             Manda(Acoes::MostraOsTecnico, Entregas::OsParaTecnico{os.codOs, os.codOsAut});
             Manda(Acoes::ProdutoParaOsTecnico, r.produto);
         },
         NaoSalva, {Resposta::Nao}},
        {"ProdutoParaOsCompleta", Acoes::ProdutoParaOsCompleta.Nome(),
         [](const Registros& r) {
             Manda(Acoes::MostraOsCompleta, Escolhida(r.Os(EstadoOs::Aberta)));
             Manda(Acoes::ProdutoParaOsCompleta, r.produto);
         },
         NaoSalva, {Resposta::Nao}, AbreCompleta},
        {"ProdutoParaVisita", Acoes::ProdutoParaVisita.Nome(),
         [](const Registros& r) {
             Manda(Acoes::MostraVisita, r.visita);
             Manda(Acoes::ProdutoParaVisita, r.produto);
         },
         NaoSalva, {Resposta::Nao}},
        {"AbreListaPecas", Acoes::AbreListaPecas.Nome(),
         [](const Registros& r) {
             const OsAmostra os = r.Os(EstadoOs::Consertada);
             Manda(Acoes::MostraOsSaida, Escolhida(os));
             Manda(Acoes::AbreListaPecas, Entregas::OsListaPecas{os.codOs, os.codOsAut, os.nomeCliente, Centavos()});
         }},
        {"GravaMaoObraSaida", Acoes::GravaMaoObraSaida.Nome(),
         [](const Registros& r) {
             const OsAmostra os = r.Os(EstadoOs::Consertada);
             Manda(Acoes::MostraOsSaida, Escolhida(os));
             Manda(Acoes::GravaMaoObraSaida,
                   Entregas::MaoObraSaida{os.codOsAut, Centavos(5000), Centavos(5000)});
         }},
        {"HabilitaAlteracaoSaida", Acoes::HabilitaAlteracaoSaida.Nome(),
         [](const Registros& r) {
             const OsAmostra os = r.Os(EstadoOs::Consertada);
             Manda(Acoes::MostraOsSaida, Escolhida(os));
             Manda(Acoes::HabilitaAlteracaoSaida,
                   Entregas::MaoObraSaida{os.codOsAut, Centavos(5000), Centavos(5000)});
         },
         NaoSalva, {Resposta::Nao}},
        {"ValorPagarSaida", Acoes::ValorPagarSaida.Nome(),
         [](const Registros& r) {
             const OsAmostra os = r.Os(EstadoOs::Consertada);
             Manda(Acoes::MostraOsSaida, Escolhida(os));
             Manda(Acoes::ValorPagarSaida,
                   Entregas::MaoObraSaida{os.codOsAut, Centavos(5000), Centavos(5000)});
         }},
        // A hand-over inside a write: it opens no window and says nothing.
        {"TotaisOsDasPecas", Acoes::TotaisOsDasPecas.Nome(),
         [](const Registros& r) {
             Transacao t(*r.banco);
             Manda(Acoes::TotaisOsDasPecas, Entregas::PecasOsAlteradas{&t, r.Os(EstadoOs::Consertada).codOsAut});
             t.Confirma();
         }},
        {"FechaSaida", Acoes::FechaSaida.Nome(),
         [](const Registros& r) {
             Manda(Acoes::MostraOsSaida, Escolhida(r.Os(EstadoOs::Consertada)));
             Roda(Acoes::FechaSaida);
         }},
        {"MostraDefeito", Acoes::MostraDefeito.Nome(),
         [](const Registros& r) { Manda(Acoes::MostraDefeito, Entregas::DefeitoEscolhido{r.codDefeito, r.marcaDefeito}); }},
        {"RegistraValorSaida", Acoes::RegistraValorSaida.Nome(),
         [](const Registros& r) {
             const OsAmostra os = r.Os(EstadoOs::Consertada);
             Manda(Acoes::RegistraValorSaida, Entregas::OsParaCaixa{os.codOs, os.codOsAut, os.nomeCliente});
         }},
        // checkout
        {"ChequeDoCaixa", Acoes::ChequeDoCaixa.Nome(),
         [](const Registros& r) {
             const OsAmostra os = r.Os(EstadoOs::Consertada);
             Manda(Acoes::ChequeDoCaixa,
                   Entregas::ChequeDoCaixa{r.cliente.codigo, r.cliente.nome, Centavos(30000),
                                           QStringLiteral("Conserto"), QStringLiteral("CHEQUE-PRÉ 30/60"),
                                           QString::number(os.codOs)});
         },
         Titular, {Resposta::Sim}},
        // delivery
        {"MostraVisita", Acoes::MostraVisita.Nome(), [](const Registros& r) { Manda(Acoes::MostraVisita, r.visita); }},
        {"NovaVisita", Acoes::NovaVisita.Nome(), [](const Registros&) { Roda(Acoes::NovaVisita); }, NaoSalva,
         {Resposta::Nao}},
        // complete order card
        {"NovaOsCompleta", Acoes::NovaOsCompleta.Nome(), [](const Registros&) { Roda(Acoes::NovaOsCompleta); }, {}, {},
         AbreCompleta},
    };
    // The record the hand-overs show.
    const QMap<std::string, std::function<QString(const Registros&)>> mostram = {
        {"NovaOsEntradaParaCliente", [](const Registros& r) { return r.cliente.nome; }},
        {"NovaOsCompletaParaCliente", [](const Registros& r) { return r.cliente.nome; }},
        {"NovaVisitaParaCliente", [](const Registros& r) { return r.cliente.nome; }},
        {"ClienteParaOsEntrada", [](const Registros& r) { return r.cliente.nome; }},
        {"ClienteParaOsCompleta", [](const Registros& r) { return r.cliente.nome; }},
        {"ClienteParaCheque", [](const Registros& r) { return r.cliente.nome; }},
        {"ChequeDoCaixa", [](const Registros& r) { return r.cliente.nome; }},
        {"MostraOsCompletaImagem", [](const Registros& r) { return r.Os(EstadoOs::Consertada).nomeCliente; }},
        {"AbreListaPecas", [](const Registros& r) { return r.Os(EstadoOs::Consertada).nomeCliente; }},
        {"GravaMaoObraSaida", [](const Registros& r) { return r.Os(EstadoOs::Consertada).nomeCliente; }},
        {"HabilitaAlteracaoSaida", [](const Registros& r) { return r.Os(EstadoOs::Consertada).nomeCliente; }},
        {"ValorPagarSaida", [](const Registros& r) { return r.Os(EstadoOs::Consertada).nomeCliente; }},
        {"RegistraValorSaida", [](const Registros& r) { return r.Os(EstadoOs::Consertada).nomeCliente; }},
        {"ProdutoParaOsTecnico", [](const Registros& r) { return r.Os(EstadoOs::Aberta).nomeCliente; }},
        {"ProdutoParaOsCompleta", [](const Registros& r) { return r.Os(EstadoOs::Aberta).nomeCliente; }},
        {"MostraVisita", [](const Registros& r) { return r.visita.nomeCliente; }},
        {"ProdutoParaVisita", [](const Registros& r) { return r.visita.nomeCliente; }},
        {"MostraDefeito", [](const Registros& r) { return r.marcaDefeito; }},
    };
    for (Linha& l : linhas)
        if (mostram.contains(l.nome))
            l.registro = mostram.value(l.nome);
    // An order in every state on the bench, the exit window and the card.
    for (EstadoOs e : EstadosOs) {
        const std::string estado = NomeEstado(e);
        const auto cliente = [e](const Registros& r) { return r.Os(e).nomeCliente; };
        linhas.push_back({"MostraOsTecnico_" + estado, Acoes::MostraOsTecnico.Nome(),
                          [e](const Registros& r) {
                              const OsAmostra os = r.Os(e);
                              Manda(Acoes::MostraOsTecnico, Entregas::OsParaTecnico{os.codOs, os.codOsAut});
                          },
                          {}, {}, {}, {}, cliente});
        linhas.push_back({"MostraOsSaida_" + estado, Acoes::MostraOsSaida.Nome(),
                          [e](const Registros& r) { Manda(Acoes::MostraOsSaida, Escolhida(r.Os(e))); }, {}, {}, {}, {},
                          cliente});
        linhas.push_back({"MostraOsSaidaDoCliente_" + estado, Acoes::MostraOsSaida.Nome(),
                          [e](const Registros& r) { Manda(Acoes::MostraOsSaida, Escolhida(r.Os(e), true)); }, {}, {}, {},
                          {}, cliente});
        linhas.push_back({"MostraOsCompleta_" + estado, Acoes::MostraOsCompleta.Nome(),
                          [e](const Registros& r) { Manda(Acoes::MostraOsCompleta, Escolhida(r.Os(e))); }, {}, {},
                          AbreCompleta, {}, cliente});
    }
    return linhas;
}

// The sample shop with the records the rows send.
class LojaDasJanelas : public LojaAmostra {
protected:
    Registros registros;

    void SetUp() override
    {
        PreparaLoja();
        for (EstadoOs e : EstadosOs)
            registros.ordens.insert(e, Ordem(e));
        auto q = banco.Executa(QStringLiteral(
            "SELECT CodCliente, NomeCliente, CnpjCpf, Endereco, Numero, Bairro, Cidade, Telefone, Celular FROM Cliente "
            "WHERE CodCliente = ?"),
            {registros.Os(EstadoOs::Aberta).codCliente});
        ASSERT_TRUE(q.next());
        registros.cliente = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                             q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toString(),
                             q.value(8).toString()};
        registros.produto = Produto();
        const auto visita = Visita();
        registros.visita = {visita.first, visita.second};
        auto d = banco.Executa(QStringLiteral("SELECT CodDefeito, Marca FROM DefeitoSolucionado ORDER BY CodDefeito NULLS FIRST LIMIT 1"));
        ASSERT_TRUE(d.next());
        registros.codDefeito = d.value(0).toLongLong();
        registros.marcaDefeito = d.value(1).toString();
        registros.banco = &banco;
    }

    // The program's start: what main() does, then ADMIN logs in on the
    // start-up window, which opens the main window.
    void Inicia() { EntraNaAmostraComoAdmin(sessao); }
};

class JanelasNorvat : public LojaDasJanelas, public ::testing::WithParamInterface<Linha> {
protected:
    // The row's windows opened, looked at and closed at the font in use;
    // <inteira>: each also shows its whole content without scrolling.
    void AbreMostraEFecha(const Linha& linha, bool inteira);
};

// Every window shown fits the work area and shows its texts whole; a
// picture of each when asked for.
// <inteira>: each also shows its whole content without scrolling.
void ConfereTelas(const QList<QWidget*>& janelas, const std::string& caso, bool inteira)
{
    const QString pasta = qEnvironmentVariable("NORVAT_IMAGENS_TELA");
    for (QWidget* j : janelas) {
        GuardaImagem(j, pasta, QString::fromStdString(caso) + QLatin1Char('-') + j->objectName());
        const QStringList falhas = FalhasDeTela(j);
        EXPECT_TRUE(falhas.isEmpty()) << falhas.join('\n').toStdString();
        if (inteira) {
            EXPECT_FALSE(j->findChild<QScrollArea*>(QStringLiteral("Rolagem")))
                << j->objectName().toStdString() << " scrolls: its content is taller or wider than the work area";
        }
    }
}

QStringList Nomes(const QList<QWidget*>& janelas)
{
    QStringList nomes;
    for (QWidget* j : janelas)
        nomes << (j->objectName() + QStringLiteral(" \"") + j->windowTitle() + QLatin1Char('"'));
    return nomes;
}

void JanelasNorvat::AbreMostraEFecha(const Linha& linha, bool inteira)
{
    GuardaModal modal;
    // What the desktop did is counted again for each pass.
    servicos.mensagens.clear();
    servicos.programas.clear();
    servicos.comandos.clear();
    servicos.enderecos.clear();
    servicos.encerramentos = 0;
    servicos.respostas = linha.respostas;

    const QList<QWidget*> antes = JanelasVisiveis();
    linha.envia(registros);
    Processa();
    QList<QWidget*> novas;
    for (QWidget* j : JanelasVisiveis())
        if (!antes.contains(j))
            novas << j;
    std::printf("[ janela   ] %s: %s\n", linha.nome.c_str(), qPrintable(Nomes(novas).join(QStringLiteral(", "))));
    if (linha.registro) {
        const QString procurado = linha.registro(registros);
        ASSERT_FALSE(procurado.isEmpty());
        EXPECT_TRUE(std::any_of(novas.cbegin(), novas.cend(), [&](QWidget* j) { return MostraTexto(j, procurado); }))
            << "no window shows " << procurado.toStdString();
    }

    EXPECT_TRUE(InglesNasJanelas().isEmpty()) << InglesNasJanelas().join('\n').toStdString();
    ConfereTelas(novas, linha.nome + (inteira ? "-100" : "-125"), inteira);

    // The user closes what opened.
    for (QWidget* j : JanelasVisiveis())
        if (j != SeCarregada<Principal>())
            j->close();
    Processa();

    EXPECT_EQ(Textos().join(QStringLiteral(" / ")).toStdString(), linha.mensagens.join(QStringLiteral(" / ")).toStdString());
    EXPECT_TRUE(InglesNasMensagens().isEmpty()) << InglesNasMensagens().join('\n').toStdString();
    EXPECT_TRUE(modal.modais.isEmpty()) << modal.modais.join('\n').toStdString();
    if (linha.confere)
        linha.confere(servicos);
}

// Each window at the desktop's own text size, then again at 125 % in the
// same run: at 100 % it shows its whole content without scrolling (a
// window with more than the work area holds gives up its gaps and its
// lists' spare lines first).
TEST_P(JanelasNorvat, AbreMostraEFecha)
{
    const Linha& linha = GetParam();
    if (linha.prepara)
        linha.prepara(banco);
    LetraAmpliada letra(TamanhosLetra[0]);
    Inicia();
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(InglesNasJanelas().isEmpty()) << "at start: " << InglesNasJanelas().join('\n').toStdString();
    EmCadaTamanhoDeLetra([&](double tamanho) { AbreMostraEFecha(linha, tamanho == 100); });
}

INSTANTIATE_TEST_SUITE_P(Comandos, JanelasNorvat, ::testing::ValuesIn(Linhas()),
                         [](const ::testing::TestParamInfo<Linha>& info) { return info.param.nome; });

// The dialogs of Qt's own that the program shows through its desktop
// services (printer, files, colour, typed text) speak Portuguese once the
// program has loaded Qt's translation.
TEST(DialogosDoQt, EmPortugues)
{
    Sessao sessao;
    PreparaNorvat(*qApp, sessao);
    Acoes::Limpa();
    QPrinter impressora;
    std::vector<std::unique_ptr<QDialog>> dialogos;
    dialogos.push_back(std::make_unique<QPrintDialog>(&impressora));
    auto arquivo = std::make_unique<QFileDialog>(nullptr, QStringLiteral("Abrir"));
    arquivo->setOption(QFileDialog::DontUseNativeDialog);
    dialogos.push_back(std::move(arquivo));
    auto cor = std::make_unique<QColorDialog>();
    cor->setOption(QColorDialog::DontUseNativeDialog);
    dialogos.push_back(std::move(cor));
    dialogos.push_back(std::make_unique<QInputDialog>());
    for (auto& d : dialogos) {
        d->show();
        Processa();
        QStringList ingles;
        for (const TextoVisto& t : TextosVisiveis(d.get()))
            if (TemIngles(t.texto))
                ingles << t.onde + QStringLiteral(": ") + t.texto;
        EXPECT_TRUE(ingles.isEmpty()) << d->metaObject()->className() << "\n" << ingles.join('\n').toStdString();
        std::printf("[ dialogo  ] %s: %d textos, %s\n", d->metaObject()->className(), int(TextosVisiveis(d.get()).size()), qPrintable(d->windowTitle()));
        d->hide();
    }
}

// What the check takes for Qt's English, and what it leaves alone.
TEST(JanelasNorvatTabela, TextoEmIngles)
{
    struct Caso {
        const char* texto;
        bool ingles;
    };
    const Caso casos[] = {
        {"Cancel", true},           {"&Cancel", true},     {"&Yes", true},         {"No", true},
        {"Print...", true},         {"Printer:", true},    {"File name:", true},   {"Lo&g Out", true},
        {"Select a printer", true}, {"&Cancelar", false},  {"&Sim", false},        {"&Não", false},
        {"OK", false},              {"No estoque", false}, {"Nome do cliente", false}, {"Imprimir", false},
        {"About Norvat", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TemIngles(QString::fromUtf8(c.texto)), c.ingles) << c.texto;
    EXPECT_FALSE(TemIngles(QStringLiteral("Lo&g Out"), {QStringLiteral("Lo&g Out")}));
}

// A step that opens a state of a window: a click on one of its controls
// (by name), or a key typed into what has the keyboard then.
struct Passo {
    QString controle; // the control clicked ("Botao(5)"), or the tabs whose tab is clicked
    int tecla = 0;    // a key typed instead (Qt::Key)
    int aba = -1;     // the tab of the tabs <controle> clicked
    int item = -1;    // the item of the combo box <controle> picked instead
    // A text typed key by key instead: into <controle> clicked and its text
    // selected (Ctrl+A) first, or into what has the keyboard.
    QString texto = {};
    // The row of the list <controle> that shows this text, clicked instead.
    QString linhaCom = {};
};

// A message box a step opens, as the program shows it: the beginning of its
// text and the button that answers it.
struct CaixaEsperada {
    QString comeco;
    QString botao;
};

// A state of a window that buttons or keys open (a panel, a list, a tab):
// the window opened by a row of Linhas(), then the steps, each state after
// each step checked.
struct EstadoJanela {
    std::string nome;
    std::string linha;   // the row of Linhas() that opens the window
    QString janela;      // the window's objectName
    std::vector<Passo> passos;
    std::function<void(Banco&)> prepara = {}; // a company switch or the records that show the state
    // The message boxes the steps open, in order: each is shown as the
    // program shows it, checked on the screen like a window and answered.
    std::vector<CaixaEsperada> caixas = {};
};

// Answers, while it lives, the message boxes that open as the program shows
// them, in the order <caixas> expects them: each is checked on the screen
// (FalhasDeTela) and its picture kept, then its button is clicked. A box
// not expected, or one whose text or buttons differ, is a fault.
class RespondeCaixas : public QObject {
public:
    RespondeCaixas(const std::vector<CaixaEsperada>& caixas, QString imagem)
        : caixas_(caixas), imagem_(std::move(imagem))
    {
        relogio_.setInterval(5);
        QObject::connect(&relogio_, &QTimer::timeout, this, [this] { Responde(); });
        relogio_.start();
    }
    QStringList falhas;
    size_t respondidas = 0;

private:
    void Responde()
    {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caixa || !caixa->isVisible())
            return;
        const QString onde = QStringLiteral("box \"%1\": ").arg(caixa->text().left(40));
        if (respondidas >= caixas_.size()) {
            falhas << onde + QStringLiteral("not expected");
            caixa->close();
            return;
        }
        const CaixaEsperada& esperada = caixas_[respondidas++];
        if (!caixa->text().startsWith(esperada.comeco))
            falhas << onde + QStringLiteral("expected \"%1\"").arg(esperada.comeco);
        // Qt centres a message box over the window it asks about and then
        // leaves its place to the window manager: the box's place is not
        // the program's to give.
        for (const QString& f : FalhasDeTela(caixa, true))
            if (!f.endsWith(QStringLiteral("placed by the window manager, not by the program")))
                falhas << onde + f;
        GuardaImagem(caixa, qEnvironmentVariable("NORVAT_IMAGENS_TELA"),
                     QStringLiteral("%1-caixa%2").arg(imagem_).arg(respondidas));
        for (QAbstractButton* b : caixa->buttons())
            if (b->text() == esperada.botao) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        falhas << onde + QStringLiteral("no button \"%1\"").arg(esperada.botao);
        caixa->close();
    }

    std::vector<CaixaEsperada> caixas_;
    QString imagem_;
    QTimer relogio_;
};

void PrintTo(const EstadoJanela& e, std::ostream* os)
{
    *os << e.nome;
}

// The bench's lists of defects and services on.
void ListasNaBancada(Banco& b)
{
    b.Altera(QStringLiteral("UPDATE Empresa SET AtivaDef = -1, AtivaSer = -1"));
}

// An instalment of a receivable of 300,00 in two, open or settled, the
// only one of its customer.
void ContaDeTeste(Banco& b, bool quitada)
{
    accounts::ParcelaReceber p;
    p.codVenda = QStringLiteral("900");
    p.nomeCliente = QStringLiteral("ZILDA ARAUJO");
    p.dataCompra = QStringLiteral("2026/11/14");
    p.dataVencimento = QStringLiteral("2026/12/14");
    p.valorTotal = DinheiroGravado(Centavos(30000));
    p.valorParcela = DinheiroGravado(Centavos(15000));
    p.numeroParcela = accounts::RotuloParcela(1, 2);
    p.tipoVenda = QString::fromLatin1(accounts::ContasReceber::TipoVenda);
    p.funcionario = QStringLiteral("ADMIN");
    if (quitada) {
        p.quitado = true;
        p.dataPagamento = QStringLiteral("2026/12/10");
        p.valorRecebido = p.valorParcela;
        p.tipoRecebimento = QStringLiteral("DINHEIRO");
    }
    accounts::ContasReceber::InsereParcelas(b, {p});
}

// An open payable of 150,00, the only one of its supplier.
void PagarDeTeste(Banco& b)
{
    accounts::ParcelaPagar p;
    p.fornecedor = QStringLiteral("ZETA PECAS LTDA");
    p.codDoc = QStringLiteral("77");
    p.dataCompra = QStringLiteral("2026/11/14");
    p.dataVencimento = QStringLiteral("2026/12/14");
    p.valorTotal = DinheiroGravado(Centavos(15000));
    p.valorParcela = p.valorTotal;
    p.numeroParcela = accounts::RotuloParcela(1, 1);
    p.funcionario = QStringLiteral("ADMIN");
    accounts::ContasPagar::InsereParcelas(b, {p});
}

// The states, a table per window.
std::vector<EstadoJanela> Estados()
{
    const auto clica = [](const char* controle) { return Passo{QString::fromLatin1(controle)}; };
    const auto abas = [](const char* controle, int quantas) {
        std::vector<Passo> passos;
        for (int i = 1; i < quantas; ++i)
            passos.push_back({QString::fromLatin1(controle), 0, i});
        return passos;
    };
    std::vector<Passo> cartao = abas("TabDados", 4);
    cartao.push_back({QStringLiteral("TabDados"), 0, 0});
    const Passo bancada{QStringLiteral("TabDados"), 0, 1};
    std::vector<EstadoJanela> estados = {
        // the bench: the services' catalogue, the part typed by hand, both
        // with the lists of defects and services on
        {"Bancada_ListaServicos", "MostraOsTecnico_Aberta", QStringLiteral("OrdemServicoTecnico"),
         {clica("Botao(5)")}, ListasNaBancada},
        {"Bancada_PecaManual", "MostraOsTecnico_Aberta", QStringLiteral("OrdemServicoTecnico"), {clica("Botao(4)")}},
        {"Bancada_ListasPecaManual", "MostraOsTecnico_Aberta", QStringLiteral("OrdemServicoTecnico"),
         {clica("Botao(5)"), clica("Botao(4)")}, ListasNaBancada},
        {"Bancada_Orcada", "MostraOsTecnico_Orcamento", QStringLiteral("OrdemServicoTecnico"), {clica("Botao(4)")},
         ListasNaBancada},
        // the intake: the defects' catalogue, on a new order and on one
        // for a customer chosen
        {"Entrada_Defeitos", "NovaOsEntrada", QStringLiteral("OrdemServicoEntrada"), {clica("Botao(6)")}},
        {"Entrada_DefeitosFechados", "NovaOsEntrada", QStringLiteral("OrdemServicoEntrada"),
         {clica("Botao(6)"), clica("Botao(7)")}},
        {"Entrada_ClienteDefeitos", "ClienteParaOsEntrada", QStringLiteral("OrdemServicoEntrada"), {clica("Botao(6)")}},
        // the pending-work board: each category's list
        {"Pendencia_Listas", "MostraPendencia", QStringLiteral("Pendencia"),
         {clica("Botao(0)"), clica("Botao(1)"), clica("Botao(2)"), clica("Botao(3)"), clica("Botao(4)"),
          clica("Botao(5)"), clica("Botao(6)"), clica("Botao(9)")}},
        // the tabs of the settings and the product
        {"Configuracao_Abas", "AbreConfiguracao", QStringLiteral("ConfiguraSistema"), abas("Tabuleiro", 6)},
        {"Produto_Abas", "NovoProduto", QStringLiteral("Produto"), abas("TabProduto", 3)},
        // the complete card: each tab and back to the first, on a new order
        // and on a repaired one
        {"Completa_Abas", "NovaOsCompleta", QStringLiteral("CadCompleto"), cartao},
        {"CompletaConsertada_Abas", "MostraOsCompletaImagem", QStringLiteral("CadCompleto"), cartao},
        // the complete card's bench: the part typed by hand, the services'
        // catalogue, and both, with the lists of defects and services on
        {"Completa_PecaManual", "NovaOsCompleta", QStringLiteral("CadCompleto"), {bancada, clica("Botao(19)")},
         ListasNaBancada},
        {"Completa_ListaServicos", "NovaOsCompleta", QStringLiteral("CadCompleto"), {bancada, clica("Botao(23)")},
         ListasNaBancada},
        {"Completa_ListasPecaManual", "NovaOsCompleta", QStringLiteral("CadCompleto"),
         {bancada, clica("Botao(23)"), clica("Botao(19)")}, ListasNaBancada},
    };
    // The searches, the accounts, the cheques and the movement: each kind of
    // search a radio button chooses, each panel a button opens.
    const auto radios = [](const char* controle, std::initializer_list<int> quais) {
        std::vector<Passo> passos;
        for (int i : quais)
            passos.push_back({QStringLiteral("%1(%2)").arg(QString::fromLatin1(controle)).arg(i)});
        return passos;
    };
    const auto escolhe = [](const char* controle, std::initializer_list<int> itens) {
        std::vector<Passo> passos;
        for (int i : itens)
            passos.push_back({QString::fromLatin1(controle), 0, -1, i});
        return passos;
    };
    const std::vector<Passo> porNome = {clica("Option1(1)"), {{}, Qt::Key_M}, {{}, Qt::Key_Return}};
    const std::vector<EstadoJanela> buscas = {
        {"PesquisaOs_Chaves", "AbrePesquisaOsEntrada", QStringLiteral("PesquisaOs"),
         radios("Option1", {6, 1, 2, 3, 4, 5, 7, 0})},
        {"PesquisaOsVisita_Chaves", "AbrePesquisaOsVisita", QStringLiteral("PesquisaOs"), radios("Option1", {6, 1, 0})},
        {"PesquisaCheque_Chaves", "AbrePesquisaCheque", QStringLiteral("PesquisaCheque"),
         radios("Option1", {1, 2, 3, 4, 5, 0})},
        {"PesquisaCliente_Chaves", "AbrePesquisaCliente", QStringLiteral("PesquisaCliente"),
         radios("Option1", {1, 2, 3, 4, 5, 0})},
        // the list a beginning of a name typed and Enter open
        {"PesquisaOs_ListaNome", "AbrePesquisaOsEntrada", QStringLiteral("PesquisaOs"), porNome},
        {"PesquisaOsVisita_ListaNome", "AbrePesquisaOsVisita", QStringLiteral("PesquisaOs"), porNome},
        {"PesquisaCheque_ListaNome", "AbrePesquisaCheque", QStringLiteral("PesquisaCheque"), porNome},
        {"PesquisaCliente_ListaNome", "AbrePesquisaCliente", QStringLiteral("PesquisaCliente"), porNome},
        // receivables: the payment, the change of date, a new account; then
        // the same on the payables
        {"ContaReceber_Quadros", "AbreContaReceber", QStringLiteral("ContaReceber"),
         radios("Botao", {0, 5, 7, 9, 11, 3})},
        {"ContaPagar_Quadros", "AbreContaReceber", QStringLiteral("ContaReceber"), radios("Botao", {8, 0, 5, 7, 9, 11, 3})},
        // each kind of list the search box picks (a cheque's holder wants a
        // name typed first), of the receivables and of the payables
        {"ContaReceber_Buscas", "AbreContaReceber", QStringLiteral("ContaReceber"), escolhe("Combo1", {0, 2, 3, 4, 5, 6, 8, 9, 10, 1})},
        {"ContaPagar_Buscas", "AbreContaReceber", QStringLiteral("ContaReceber"),
         [&] {
             std::vector<Passo> passos = {clica("Botao(8)")};
             for (const Passo& p : escolhe("Combo1", {0, 2, 3, 4, 5, 6, 8, 9, 10, 1}))
                 passos.push_back(p);
             return passos;
         }()},
        // the movement: each way of showing it, the search panel
        {"Movimento_Modos", "AbreMovimento", QStringLiteral("Movimento"), radios("Option2", {1, 2, 0})},
        {"Movimento_Busca", "AbreMovimento", QStringLiteral("Movimento"), radios("Botao", {0, 14, 13})},
        // the movement listed by each kind the box picks and in each view;
        // then each search of the search panel
        {"Movimento_Listas", "AbreMovimento", QStringLiteral("Movimento"),
         {escolhe("Combo1", {1})[0], clica("Botao(0)"), escolhe("Combo1", {2})[0], clica("Botao(0)"),
          escolhe("Combo1", {0})[0], clica("Botao(0)"), clica("Option2(1)"), clica("Botao(0)"), clica("Option2(2)"),
          clica("Botao(0)"), clica("Option2(0)")}},
        {"Movimento_Buscas", "AbreMovimento", QStringLiteral("Movimento"),
         radios("Botao", {14, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})},
    };
    // the quick search: a beginning of a name typed and Enter open its list
    // of orders; its button closes the list
    const std::vector<Passo> nomeDigitado = {{{}, Qt::Key_Tab}, {{}, Qt::Key_M}, {{}, Qt::Key_Return}, clica("Botao(0)")};
    const std::vector<EstadoJanela> rapida = {
        {"BuscaRapida_Lista", "MostraBuscaRapida", QStringLiteral("BuscaRapida"), nomeDigitado},
    };
    // The questions and refusals of a payment, on the program's own boxes:
    // the checkout's shortfall (the clerk answers the first question yes and
    // the second Cancelar: nothing is registered); an instalment paid in
    // part (its question answered no), a payable paid above its value, a
    // settled instalment offered for payment. The card's number box looks
    // another order up (closing the card then asks nothing).
    const auto digita = [](const char* controle, const char* texto) {
        return Passo{QString::fromLatin1(controle), 0, -1, -1, QString::fromUtf8(texto)};
    };
    const auto linhaCom = [](const char* controle, const char* texto) {
        return Passo{QString::fromLatin1(controle), 0, -1, -1, {}, QString::fromUtf8(texto)};
    };
    const std::vector<EstadoJanela> perguntas = {
        {"RegistraValorSaida_FaltaPagar", "RegistraValorSaida", QStringLiteral("RegistraValorSaida"),
         {digita("Txt(11)", "1"), clica("Botao(8)")}, {},
         {{QStringLiteral("Valor pago é menor que o valor total"), QStringLiteral("&Sim")},
          {QStringLiteral("Falta pagar"), QStringLiteral("Cancelar")}}},
        {"ContaReceber_PagaParte", "AbreContaReceber", QStringLiteral("ContaReceber"),
         {digita("Text1", "ZILDA"), clica("Botao(3)"), linhaCom("Grade", "ZILDA"), clica("Botao(0)"),
          digita("", "50"), clica("Botao(6)")},
         [](Banco& b) { ContaDeTeste(b, false); },
         {{QStringLiteral("Valor pago é menor que o valor da parcela"), QStringLiteral("&Não")}}},
        {"ContaReceber_JaQuitada", "AbreContaReceber", QStringLiteral("ContaReceber"),
         {digita("Text1", "ZILDA"), clica("Botao(3)"), linhaCom("Grade", "ZILDA"), clica("Botao(0)")},
         [](Banco& b) { ContaDeTeste(b, true); }, {{accounts::TextoJaQuitada, QStringLiteral("OK")}}},
        {"ContaPagar_PagaAcima", "AbreContaReceber", QStringLiteral("ContaReceber"),
         {clica("Botao(8)"), digita("Text1", "ZETA"), clica("Botao(3)"), linhaCom("Grade", "ZETA"), clica("Botao(0)"),
          digita("", "999"), clica("Botao(6)")},
         PagarDeTeste, {{QStringLiteral("Valor pago maior que o valor da parcela"), QStringLiteral("OK")}}},
        {"CompletaConsertada_Numero", "MostraOsCompletaImagem", QStringLiteral("CadCompleto"),
         {digita("Txt(0)", "1"), Passo{{}, Qt::Key_Return}}},
    };
    estados.insert(estados.end(), buscas.begin(), buscas.end());
    estados.insert(estados.end(), rapida.begin(), rapida.end());
    estados.insert(estados.end(), perguntas.begin(), perguntas.end());
    return estados;
}

class EstadosNorvat : public LojaDasJanelas, public ::testing::WithParamInterface<EstadoJanela> {};

// Each state at the desktop's own text size, then at 125 %: the window
// keeps every control in reach and every text whole, and opening it
// changed no record and leaves nothing to save.
TEST_P(EstadosNorvat, CabemNaTelaSemMudarNada)
{
    const EstadoJanela& estado = GetParam();
    std::optional<Linha> linha;
    for (const Linha& l : Linhas())
        if (l.nome == estado.linha)
            linha = l;
    ASSERT_TRUE(linha) << estado.linha;
    if (linha->prepara)
        linha->prepara(banco);
    if (estado.prepara)
        estado.prepara(banco);
    // On the run's server the program opens the records prepared there.
    LocalNoServidor(ArquivoIni());
    LetraAmpliada letra(TamanhosLetra[0]);
    Inicia();
    if (HasFatalFailure())
        return;
    const QStringList antes = Retrato(banco);
    EmCadaTamanhoDeLetra([&](double tamanho) {
        GuardaModal modal;
        servicos.mensagens.clear();
        // The boxes the steps open are the program's own, answered by the
        // test as the user answers them.
        servicos.caixasReais = !estado.caixas.empty();
        modal.deixaCaixas = servicos.caixasReais;
        RespondeCaixas caixas(estado.caixas, QStringLiteral("%1-%2").arg(QString::fromStdString(estado.nome)).arg(tamanho));
        linha->envia(registros);
        Processa();
        QWidget* janela = nullptr;
        for (QWidget* j : JanelasVisiveis())
            if (j->objectName() == estado.janela)
                janela = j;
        ASSERT_TRUE(janela) << estado.janela.toStdString();
        const QList<QWidget*> abertas = JanelasVisiveis();
        for (const Passo& p : estado.passos) {
            SCOPED_TRACE(p.controle.isEmpty() ? QStringLiteral("key %1").arg(p.tecla).toStdString()
                                              : p.controle.toStdString());
            if (p.tecla) {
                QWidget* foco = QApplication::focusWidget();
                ASSERT_TRUE(foco) << OndeTeclado();
                QTest::keyClick(foco, Qt::Key(p.tecla));
            } else if (!p.linhaCom.isEmpty()) {
                auto* lista = janela->findChild<QAbstractItemView*>(p.controle);
                ASSERT_TRUE(lista && lista->model());
                ASSERT_TRUE(lista->isVisible() && lista->isEnabled());
                QModelIndex achado;
                for (int r = 0; r < lista->model()->rowCount() && !achado.isValid(); ++r)
                    for (int c = 0; c < lista->model()->columnCount() && !achado.isValid(); ++c)
                        if (lista->model()->index(r, c).data().toString().contains(p.linhaCom))
                            achado = lista->model()->index(r, c);
                ASSERT_TRUE(achado.isValid()) << "no row shows " << p.linhaCom.toStdString();
                lista->scrollTo(achado);
                ClicaComoUsuario(lista->viewport(), lista->visualRect(achado).center());
            } else if (!p.texto.isEmpty()) {
                if (!p.controle.isEmpty()) {
                    auto* caixa = janela->findChild<QWidget*>(p.controle);
                    ASSERT_TRUE(caixa);
                    ASSERT_TRUE(caixa->isVisible() && caixa->isEnabled());
                    ClicaComoUsuario(caixa);
                    Processa();
                    ASSERT_TRUE(QApplication::focusWidget()) << "no box has the keyboard after the click: " << OndeTeclado();
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
                }
                for (const QChar c : p.texto) {
                    QWidget* foco = QApplication::focusWidget();
                    ASSERT_TRUE(foco);
                    QTest::keyClicks(foco, QString(c));
                }
            } else if (p.item >= 0) {
                // Picked from the open list, as the mouse picks it.
                auto* caixa = janela->findChild<QComboBox*>(p.controle);
                ASSERT_TRUE(caixa);
                ASSERT_TRUE(caixa->isVisible() && caixa->isEnabled());
                ASSERT_LT(p.item, caixa->count());
                caixa->setFocus(Qt::MouseFocusReason);
                caixa->setCurrentIndex(p.item);
                Q_EMIT caixa->activated(p.item);
            } else if (p.aba >= 0) {
                auto* abas = janela->findChild<QTabWidget*>(p.controle);
                ASSERT_TRUE(abas);
                ASSERT_LT(p.aba, abas->count());
                ClicaComoUsuario(abas->tabBar(), abas->tabBar()->tabRect(p.aba).center());
                ASSERT_EQ(abas->currentIndex(), p.aba);
            } else {
                auto* botao = janela->findChild<QAbstractButton*>(p.controle);
                ASSERT_TRUE(botao);
                ASSERT_TRUE(botao->isVisible() && botao->isEnabled());
                ClicaComoUsuario(botao);
            }
            Processa();
            QStringList falhas = FalhasDeTela(janela, true);
            // A window a step opened beside it (the till's totals of a view).
            for (QWidget* j : JanelasVisiveis())
                if (!abertas.contains(j))
                    for (const QString& f : FalhasDeTela(j, true))
                        falhas << j->objectName() + QStringLiteral(": ") + f;
            EXPECT_TRUE(falhas.isEmpty()) << falhas.join('\n').toStdString();
            GuardaImagem(janela, qEnvironmentVariable("NORVAT_IMAGENS_TELA"),
                         QStringLiteral("%1-%2-%3%4").arg(QString::fromStdString(estado.nome)).arg(tamanho).arg(p.controle).arg(p.aba));
        }
        EXPECT_EQ(caixas.respondidas, estado.caixas.size()) << Textos().join(QStringLiteral(" / ")).toStdString();
        EXPECT_TRUE(caixas.falhas.isEmpty()) << caixas.falhas.join('\n').toStdString();
        EXPECT_EQ(servicos.mensagens.size(), estado.caixas.size()) << Textos().join(QStringLiteral(" / ")).toStdString();
        servicos.caixasReais = false;
        servicos.mensagens.clear();
        EXPECT_TRUE(modal.modais.isEmpty()) << modal.modais.join('\n').toStdString();
        // Closing asks nothing: nothing was changed.
        for (QWidget* j : JanelasVisiveis())
            if (j != SeCarregada<Principal>())
                j->close();
        Processa();
        EXPECT_TRUE(servicos.mensagens.empty()) << Textos().join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(Retrato(banco), antes) << "opening the states changed a record";
    });
}

INSTANTIATE_TEST_SUITE_P(Janelas, EstadosNorvat, ::testing::ValuesIn(Estados()),
                         [](const ::testing::TestParamInfo<EstadoJanela>& info) { return info.param.nome; });

// The answerer of the boxes reports a box whose text differs, one without
// the button expected and one not expected, and answers or closes each.
TEST(JanelasNorvatTabela, RespostaDasCaixasAcusaODiferente)
{
    struct Caso {
        std::vector<CaixaEsperada> esperadas;
        Resposta resposta;
        const char* falha;
    };
    const Caso casos[] = {
        {{{QStringLiteral("Outro texto"), QStringLiteral("&Sim")}}, Resposta::Sim, "expected \"Outro texto\""},
        {{{QStringLiteral("Quer continuar"), QStringLiteral("OK")}}, Resposta::Nao, "no button \"OK\""},
        {{}, Resposta::Nao, "not expected"},
    };
    for (const Caso& c : casos) {
        RespondeCaixas caixas(c.esperadas, QString());
        platform::Servicos programa;
        EXPECT_EQ(programa.Mensagem(QStringLiteral("Quer continuar ?"), Icone::Pergunta, platform::Botoes::SimNao,
                                    QStringLiteral("Teste")),
                  c.resposta)
            << c.falha;
        ASSERT_EQ(caixas.falhas.size(), 1) << c.falha;
        EXPECT_TRUE(caixas.falhas[0].contains(QString::fromUtf8(c.falha))) << caixas.falhas[0].toStdString();
    }
}

// Every state's row opens a window of the table.
TEST(JanelasNorvatTabela, CadaEstadoTemSuaLinha)
{
    std::set<std::string> linhas;
    for (const Linha& l : Linhas())
        linhas.insert(l.nome);
    for (const EstadoJanela& e : Estados()) {
        EXPECT_TRUE(linhas.count(e.linha)) << e.nome << ": no row " << e.linha;
        EXPECT_FALSE(e.passos.empty()) << e.nome;
    }
}

// Every command the program registers has a row.
TEST(JanelasNorvatTabela, CadaComandoTemLinha)
{
    QSet<QString> comLinha;
    std::set<std::string> nomes;
    for (const Linha& l : Linhas()) {
        comLinha.insert(l.comando);
        EXPECT_TRUE(nomes.insert(l.nome).second) << "twice: " << l.nome;
    }
    for (const Acoes::Catalogado& c : Acoes::Catalogo())
        EXPECT_TRUE(comLinha.contains(c.nome)) << c.nome.toStdString() << " has no row";
}

// The start-up alone: the start-up window, the login, the main window with
// the quick search and the pending-work board, in Portuguese, at both text
// sizes: the windows of the start lie side by side, none over another, and
// the change of user opens beside the quick search, not over it.
class PartidaNorvat : public JanelasNorvat {};

TEST_F(PartidaNorvat, PartidaComLogin)
{
    EmCadaTamanhoDeLetra([&](double tamanho) {
        Inicia();
        if (HasFatalFailure())
            return;
        // The side menu as the main window's menu shows it.
        Acoes::Executa(Acoes::MostraMenuLateral);
        Processa();
        std::printf("[ janela   ] partida: %s\n", qPrintable(Nomes(JanelasVisiveis()).join(QStringLiteral(", "))));
        // The walk reads the main window's menus and the board's column heads.
        QStringList vistos;
        for (QWidget* j : JanelasVisiveis())
            for (const TextoVisto& t : TextosVisiveis(j))
                vistos << t.texto;
        EXPECT_TRUE(vistos.contains(QStringLiteral("&Cadastros"))) << vistos.join(" | ").toStdString();
        EXPECT_TRUE(vistos.contains(QStringLiteral("Sobre"))) << vistos.join(" | ").toStdString();
        EXPECT_GT(vistos.size(), 30);
        const std::string caso = tamanho == 100 ? "partida-100" : "partida-125";
        ConfereTelas(JanelasVisiveis(), caso, false);
        QList<QWidget*> daArea;
        for (QWidget* j : JanelasVisiveis())
            if (j != SeCarregada<Principal>())
                daArea << j;
        EXPECT_GE(daArea.size(), 3) << Nomes(daArea).join(", ").toStdString();
        EXPECT_TRUE(Sobrepostas(daArea).isEmpty()) << Sobrepostas(daArea).join('\n').toStdString();
        // The side menu's last group lies inside the area.
        if (auto* menu = SeCarregada<MenuLateral>()) {
            auto* moldura = menu->parentWidget();
            ASSERT_TRUE(moldura);
            EXPECT_LE(moldura->geometry().bottom(), Janelas::AreaMdi()->viewport()->rect().bottom());
            EXPECT_FALSE(menu->findChild<QScrollArea*>(QStringLiteral("Rolagem"))) << "the side menu scrolls";
        }
        // The change of user, from the menu: beside the quick search.
        Acoes::Executa(Acoes::AbreLogin);
        Processa();
        ASSERT_TRUE(SeCarregada<Login>());
        ConfereTelas({SeCarregada<Login>()}, caso + "-login", true);
        const QList<QWidget*> login = {SeCarregada<Login>(), SeCarregada<BuscaRapida>(), SeCarregada<Pendencia>()};
        EXPECT_TRUE(Sobrepostas(login).isEmpty()) << Sobrepostas(login).join('\n').toStdString();
        EXPECT_TRUE(Textos().isEmpty()) << Textos().join(QStringLiteral(" / ")).toStdString();
        EXPECT_TRUE(InglesNasJanelas().isEmpty()) << InglesNasJanelas().join('\n').toStdString();
        TerminaPrograma(sessao);
    });
}

} // namespace

} // namespace apps
