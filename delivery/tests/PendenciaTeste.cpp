// The pending-work board: counts and reminders of orders in every state, the
// category lists, the save of the answer and status of one order, the
// routing of a listed row, and "Entregar" without a chosen row.

#include "delivery/Pendencia.h"
#include "shell/OrdensAlteradas.h"
#include "delivery/ComandosEntrega.h"
#include "delivery/PendenciaDados.h"
#include "delivery/RotaOs.h"
#include "delivery/tests/BancoSaida.h"
#include "platform/Medidas.h"
#include "platform/testes/AreaTeste.h"
#include "shell/Acoes.h"

#include "platform/saida/testes/ServicosSaidaTeste.h"
#include "shell/Avisos.h"
#include "shell/JanelaMdi.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QTableView>

#include <map>
#include "delivery/EspacoNomes.h"

namespace delivery {

using namespace PendenciaDados;

class PendenciaTeste : public BancoSaida {
protected:
    void SetUp() override
    {
        BancoSaida::SetUp();
        sessao.Concede(Direito::OsTecLe);
        sessao.empresa.DiaAviso = 2;
    }
    // The slot of a category's button.
    static void Ver(Pendencia* p, int categoria)
    {
        static const std::map<int, void (Pendencia::*)()> acoes = {
            {Autorizado, &Pendencia::VerAutorizados}, {AguardaPeca, &Pendencia::VerAguardaPeca},
            {Consertado, &Pendencia::VerConsertados}, {Devolver, &Pendencia::VerDevolver},
            {Pendente, &Pendencia::VerPendentes},     {NaFila, &Pendencia::VerNaFila},
            {NaoAutorizado, &Pendencia::VerNaoAutorizados},
        };
        (p->*acoes.at(categoria))();
    }
    // A column of the list a button shows, row by row.
    static QStringList ListaDoBotao(Pendencia* p, int botao, int coluna)
    {
        Ver(p, botao);
        QStringList lidos;
        for (int i = 0; i < p->Linhas(); ++i)
            lidos << p->Celula(i, coluna);
        return lidos;
    }
    // One order of each state the board knows (open, not deleted), and
    // some that no list shows.
    void OrdensDeTodosOsEstados()
    {
        Ordem(1, "AUTORIZADO", {"Aprovado"}, {{"DataEntrega", "2027/01/30"}});
        Ordem(2, "AGUARDA", {"AguardaPeca"});
        Ordem(3, "CONSERTADO APROVADO", {"Aprovado", "CONSERTADO"});
        Ordem(4, "DEVOLVER E RECUSADO", {"DEVOLVER", "Recusado"});
        Ordem(5, "SEM RESPOSTA", {"CONSERTADO"});
        Ordem(6, "ORCADO", {"Orcamento"});
        Ordem(7, "NA FILA", {});
        Ordem(8, "RETIRAR", {"ChamadoTecnico"}, {{"DataEntrega", "2026/12/14"}, {"HoraSolicitada", "10:00"}});
        Ordem(9, "NAO AUTORIZADO", {"CONSERTADO", "Recusado"});
        Ordem(10, "ENTREGUE", {"Aprovado", "CONSERTADO", "Saida"});
        Ordem(11, "EXCLUIDA", {"Aprovado"}, {{"Excluidos", -1}});
        Insere("VisitaTecnico", {{"CodManu", 31}, {"NomeCliente", "D'ÁVILA"}, {"DataSolicitada", "2026/12/20"},
                                 {"HoraSolicitada", "08:00"}, {"Atendida", 0}, {"Excluidos", 0}});
        Insere("VisitaTecnico", {{"CodManu", 32}, {"NomeCliente", "FEITA"}, {"Atendida", -1}, {"Excluidos", 0}});
    }
};

TEST_F(PendenciaTeste, ContaCadaEstado)
{
    OrdensDeTodosOsEstados();
    const Contagem c = PendenciaDados::Conta(banco, servicos.agora, 2);
    // by button: 0 approved, 1 part, 2 repaired+approved, 3 return + refused
    // (4 twice, 9 refused), 4 no answer (5 repaired, 6 quoted), 5 queue (1,
    // 7, 8), 6 repaired but refused, 9 pick-up + open visit.
    const std::array<qint64, 10> esperado = {1, 1, 1, 3, 2, 3, 1, 0, 0, 2};
    EXPECT_EQ(c.itens, esperado);
    EXPECT_TRUE(c.recusado);
    EXPECT_FALSE(c.entrega); // promised for 30/01, more than two days ahead
    EXPECT_FALSE(c.solicitada); // the pick-up is at 10:00, it is 09:30
    EXPECT_EQ(Legenda(12), "12 itens,Ver");
}

TEST_F(PendenciaTeste, LembretesDeDataEHora)
{
    Ordem(1, "A", {"Aprovado"}, {{"DataEntrega", "2026/12/16"}});
    EXPECT_TRUE(PendenciaDados::Conta(banco, servicos.agora, 2).entrega);
    EXPECT_FALSE(PendenciaDados::Conta(banco, servicos.agora, 1).entrega);
    // A date that does not parse is skipped, never an error.
    banco.Altera("UPDATE OrdemServico SET DataEntrega = '16/13/2026'");
    EXPECT_FALSE(PendenciaDados::Conta(banco, servicos.agora, 30).entrega);
    banco.Altera("UPDATE OrdemServico SET DataEntrega = '2026/12/01'");
    EXPECT_TRUE(PendenciaDados::Conta(banco, servicos.agora, 0).entrega); // overdue blinks too

    Insere("VisitaTecnico", {{"CodManu", 1}, {"NomeCliente", "V"}, {"DataSolicitada", "2026/12/14"},
                             {"HoraSolicitada", "09:00"}, {"Atendida", 0}, {"Excluidos", 0}});
    EXPECT_TRUE(PendenciaDados::Conta(banco, servicos.agora, 0).solicitada);
    banco.Altera("UPDATE VisitaTecnico SET HoraSolicitada = '11:00'");
    EXPECT_FALSE(PendenciaDados::Conta(banco, servicos.agora, 0).solicitada);
    banco.Altera("UPDATE VisitaTecnico SET HoraSolicitada = 'xx', DataSolicitada = '2026/12/10'");
    EXPECT_FALSE(PendenciaDados::Conta(banco, servicos.agora, 0).solicitada);
    // Every way a time is written counts by the time it reads as (it is
    // 09:30), on a visit and on a pick-up alike.
    const std::pair<const char*, bool> horas[] = {{"9:00", true},      {"09:00:59", true}, {" 09:30", true},
                                                  {"09:30", true},     {"9:45", false},    {"09:45:00", false},
                                                  {" 9:45", false},    {"10:00", false},   {"", false}};
    for (const auto& [hora, chegou] : horas) {
        banco.Altera("UPDATE VisitaTecnico SET HoraSolicitada = ?", {QString::fromLatin1(hora)});
        EXPECT_EQ(PendenciaDados::Conta(banco, servicos.agora, 0).solicitada, chegou) << "visita " << hora;
    }
    banco.Altera("UPDATE VisitaTecnico SET Atendida = -1");
    Ordem(2, "RETIRAR", {"ChamadoTecnico"}, {{"DataEntrega", "2026/12/13"}});
    for (const auto& [hora, chegou] : horas) {
        banco.Altera("UPDATE OrdemServico SET HoraSolicitada = ?", {QString::fromLatin1(hora)});
        EXPECT_EQ(PendenciaDados::Conta(banco, servicos.agora, 0).solicitada, chegou) << "retirada " << hora;
    }
}

TEST_F(PendenciaTeste, ListasDosBotoes)
{
    OrdensDeTodosOsEstados();
    Pendencia* p = Janela<Pendencia>(sessao);
    const std::vector<std::pair<int, QStringList>> casos = {
        {Autorizado, {"1"}}, {AguardaPeca, {"2"}},      {Consertado, {"3"}},     {Devolver, {"4", "9"}},
        {Pendente, {"5", "6"}}, {NaFila, {"1", "7", "8"}}, {NaoAutorizado, {"9"}},
    };
    // 4 is to be returned and refused: listed once, among those to return.
    for (const auto& [botao, numeros] : casos)
        EXPECT_EQ(ListaDoBotao(p, botao, 0), numeros) << botao;
    p->VerVisitas();
    ASSERT_EQ(p->Linhas(), 2);
    EXPECT_EQ(p->Celula(0, 2), "Visita");
    EXPECT_EQ(p->Celula(0, 1), QStringLiteral("D'ÁVILA"));
    EXPECT_EQ(p->Celula(0, 6), "20/12/2026--08:00");
    EXPECT_EQ(p->Celula(1, 2), "Retirar");
    EXPECT_EQ(p->TipoLista(), 1);
}

// The visit list shows each visit's and pick-up's stored date as the lists
// show dates, then "--" and the stored time, whatever the stored texts hold.
TEST_F(PendenciaTeste, ListaVisitasMostraDataEHora)
{
    OrdensDeTodosOsEstados();
    struct Caso {
        QVariant data, hora;
        QString mostrado; // empty: as MostraData shows the date, "--", the time
    };
    const Caso casos[] = {
        {"2026/12/20", "08:00", "20/12/2026--08:00"},
        {"2026/12/20", QVariant(), "20/12/2026--"},
        {QVariant(), "08:00", ""},
        {"2026/02/30", "08:00", {}},
        {"0000/01/01", "08:00", {}},
        {"2026/12/20 ", "08:00", {}},
        {"20/12/2026", "8:00", {}},
        {QStringLiteral("2026/12/2\U0001F600"), "08:00", {}},
        {QStringLiteral("2026/12/20\U0001F600"), "08:00", {}},
        {"2026/12/20--x", "y--z", {}},
        {"", "08:00", "--08:00"},
    };
    for (const Caso& k : casos) {
        const QString esperado = !k.mostrado.isNull() ? k.mostrado
                                                      : MostraData(k.data.toString()) + "--" + k.hora.toString();
        banco.Altera("UPDATE VisitaTecnico SET DataSolicitada = ?, HoraSolicitada = ? WHERE CodManu = 31",
                      {k.data, k.hora});
        banco.Altera("UPDATE OrdemServico SET DataEntrega = ?, HoraSolicitada = ? WHERE CodOs = '8'", {k.data, k.hora});
        const QList<LinhaVisita> linhas = ListaVisitas(banco);
        ASSERT_EQ(linhas.size(), 2);
        EXPECT_EQ(linhas.at(0).dataHora, esperado) << qPrintable(k.data.toString() + " " + k.hora.toString());
        EXPECT_EQ(linhas.at(1).tipo, "Retirar");
        EXPECT_EQ(linhas.at(1).dataHora, esperado) << qPrintable(k.data.toString() + " " + k.hora.toString());
    }
}

// A list of two stretches keeps each stretch's own order (by number, or in
// the table's order for the refused), an order of both stretches once, in
// the first; an order with neither number nor promised date is counted
// but never listed.
TEST_F(PendenciaTeste, ListasDeDoisTrechosEOrdensSemChave)
{
    Ordem(20, "D20", {"DEVOLVER"});
    Ordem(12, "D12", {"DEVOLVER"});
    Ordem(30, "R30", {"Recusado"});
    Ordem(25, "R25", {"Recusado"});
    Ordem(40, "DR40", {"DEVOLVER", "Recusado"});
    Ordem(8, "C8", {"CONSERTADO"});
    Ordem(3, "C3", {"CONSERTADO"});
    Ordem(9, "O9", {"Orcamento"});
    Ordem(1, "O1", {"Orcamento"});
    Ordem(5, "CO5", {"CONSERTADO", "Orcamento"});
    Ordem(60, "SEM CHAVE", {"AguardaPeca"});
    Ordem(61, "SO DATA", {"AguardaPeca"}, {{"DataEntrega", "2026/12/20"}});
    banco.Altera("UPDATE OrdemServico SET CodOs = NULL WHERE CodOs IN (60, 61)");

    const Contagem c = PendenciaDados::Conta(banco, servicos.agora, 2);
    EXPECT_EQ(c.itens[Devolver], 6); // three to return, three refused
    EXPECT_EQ(c.itens[Pendente], 6); // three repaired, three quoted
    EXPECT_EQ(c.itens[AguardaPeca], 2);
    Pendencia* p = Janela<Pendencia>(sessao);
    const std::vector<std::pair<int, QStringList>> casos = {
        {Devolver, {"D12", "D20", "DR40", "R30", "R25"}},
        {Pendente, {"C3", "CO5", "C8", "O1", "O9"}},
        {AguardaPeca, {"SO DATA"}},
    };
    for (const auto& [botao, nomes] : casos)
        EXPECT_EQ(ListaDoBotao(p, botao, 1), nomes) << botao;
}

// The promised-date reminder: whole days ahead within the warning days
// (overdue too), blanks around a stored date, and warning days far out.
TEST_F(PendenciaTeste, LembreteDeEntregaNosLimites)
{
    const qint64 aut = Ordem(1, "A", {"Aprovado"});
    struct Caso {
        const char* data;
        double dias;
        bool avisa;
    };
    const Caso casos[] = {
        {"2026/12/16", 2, true},    {"2026/12/17", 2.9, false}, {"2026/12/16", 2.5, true},
        {" 2026/12/16 ", 2, true},  {"2026/12/16  ", 2, true},  {"2026/12/10", -3, true},
        {"2026/12/12", -3, false},  {"2100/01/01", 1e12, true}, {"2026/12/14", -1e12, false},
    };
    for (const Caso& k : casos) {
        banco.Altera("UPDATE OrdemServico SET DataEntrega = ? WHERE CodOSAut = ?", {QString::fromLatin1(k.data), aut});
        EXPECT_EQ(PendenciaDados::Conta(banco, servicos.agora, k.dias).entrega, k.avisa) << k.data << " " << k.dias;
    }
    // A visit of today, its stored date with blanks around it.
    Insere("VisitaTecnico", {{"CodManu", 1}, {"NomeCliente", "V"}, {"DataSolicitada", "2026/12/14 "},
                             {"HoraSolicitada", "09:00"}, {"Atendida", 0}, {"Excluidos", 0}});
    EXPECT_TRUE(PendenciaDados::Conta(banco, servicos.agora, 0).solicitada);
}

// In the main window's area of a 1366 x 768 desktop the board opens as its
// column of buttons at full height (its frame as wide as its title, the
// list hidden), widens for a list and folds back, always inside the area.
TEST_F(PendenciaTeste, AbreNaAlturaPropriaDentroDaArea)
{
    OrdensDeTodosOsEstados();
    AreaTeste area;
    Pendencia* p = Janela<Pendencia>(sessao);
    Janelas::Mostra(p);
    QWidget* m = MolduraDe(p);
    ASSERT_NE(m, p);
    const QRect vista = area.viewport()->rect();
    const int altura = Medidas::Altura(Pendencia::Altura);
    const auto fechada = [&] {
        EXPECT_EQ(p->height(), altura);
        EXPECT_EQ(m->width(), qMax(Medidas::Largura(Pendencia::LarguraFechada) + m->width() - p->width(),
                                   Janelas::LarguraParaTitulo(p)));
        EXPECT_FALSE(p->Grade->isVisible());
    };
    fechada();
    EXPECT_TRUE(vista.contains(m->geometry()));
    for (int botao : {int(Autorizado), int(Devolver)}) {
        Ver(p, botao);
        EXPECT_EQ(p->size(), QSize(Medidas::Largura(Pendencia::LarguraAberta), altura)) << botao;
        EXPECT_TRUE(p->Grade->isVisible()) << botao;
        EXPECT_TRUE(vista.contains(m->geometry())) << botao;
    }
    p->Recolher();
    fechada();
}

TEST_F(PendenciaTeste, ListaSemDireitoNegaEVaziaRecolhe)
{
    Pendencia* p = Janela<Pendencia>(sessao);
    sessao.Concede(Direito::OsSaiLe, false);
    p->VerConsertados();
    EXPECT_TRUE(Carregada<Negado>());
    p->VerAguardaPeca();
    EXPECT_FALSE(p->Grade->isEnabled());
    EXPECT_EQ(p->width(), Medidas::Largura(Pendencia::LarguraFechada));
}

TEST_F(PendenciaTeste, EntregarSemLinhaNaoFazNada)
{
    Ordem(3, "CONSERTADO APROVADO", {"Aprovado", "CONSERTADO"});
    QList<Entregas::OsParaCaixa> enviados;
    Acoes::Registra(Acoes::RegistraValorSaida, [&](const Entregas::OsParaCaixa& o) { enviados << o; });
    Pendencia* p = Janela<Pendencia>(sessao);
    p->VerConsertados();
    EXPECT_FALSE(p->BotStatus[Pendencia::BotoesStatus::Entregar]->isEnabled());
    p->Entregar();
    EXPECT_TRUE(enviados.isEmpty());
    p->EscolheLinha(0);
    EXPECT_TRUE(p->BotStatus[Pendencia::BotoesStatus::Entregar]->isEnabled());
    p->Entregar();
    ASSERT_EQ(enviados.size(), 1);
    EXPECT_EQ(enviados[0].codOs, 3);
    // A new list forgets the chosen row.
    p->VerConsertados();
    p->Entregar();
    EXPECT_EQ(enviados.size(), 1);
}

// An open "Consertado" list follows an order delivered from another
// window of the program (the save tells the board): the order leaves the
// list, and the keyboard stays in the window the clerk works in.
TEST_F(PendenciaTeste, ListaAbertaSegueOrdemEntregueEmOutraJanela)
{
    sessao.Concede(Direito::OsSaiLe);
    Ordem(3, "CONSERTADO UM", {"Aprovado", "CONSERTADO"});
    const qint64 dois = Ordem(4, "CONSERTADO DOIS", {"Aprovado", "CONSERTADO"});
    RegistraComandosEntrega(sessao);
    AreaTeste area;
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    Pendencia* p = Janela<Pendencia>(sessao);
    Janelas::Mostra(p);
    EXPECT_EQ(ListaDoBotao(p, Consertado, 0), QStringList({"3", "4"}));
    auto* outra = new QWidget;
    outra->setAttribute(Qt::WA_DeleteOnClose);
    auto* caixa = new QLineEdit(outra);
    Janelas::Mostra(outra);
    caixa->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), caixa);
    banco.Altera(QStringLiteral("UPDATE OrdemServico SET Saida = -1 WHERE CodOSAut = ?"), {dois});
    AvisaOrdensAlteradas(); // what the exit window's save does
    QStringList lidos;
    for (int i = 0; i < p->Linhas(); ++i)
        lidos << p->Celula(i, 0);
    EXPECT_EQ(lidos, QStringList({"3"}));
    EXPECT_EQ(QApplication::focusWidget(), caixa);
    outra->close();
}

TEST_F(PendenciaTeste, GravaRespostaEStatus)
{
    const qint64 aut = Ordem(5, "D'ÁVILA", {"AguardaPeca"});
    OsMostrada os{5, aut, 0, 0, -1, 0, 0, 0, QVariant()};
    EXPECT_EQ(PendenciaDados::GravaStatus(banco, os, {1, 2, QDate(2026, 12, 20)}, QDate(2026, 12, 14)), ResultadoAlteracao::Gravado);
    const auto v = [&](const char* c) { return Valor("OrdemServico", "CodOSAut", aut, c); };
    EXPECT_EQ(v("AguardaPeca").toInt(), 0);
    EXPECT_EQ(v("CONSERTADO").toInt(), -1);
    EXPECT_EQ(v("Aprovado").toInt(), -1);
    EXPECT_EQ(v("Recusado").toInt(), 0);
    EXPECT_EQ(v("DataEntrega").toString(), "2026/12/20");
    EXPECT_EQ(v("DataContato").toString(), "2026/12/14");
    // Another workstation refused meanwhile: nothing is written.
    banco.Altera("UPDATE OrdemServico SET Recusado = -1, Aprovado = 0");
    os = {5, aut, -1, 0, 0, 0, -1, 0, "2026/12/20"};
    EXPECT_EQ(PendenciaDados::GravaStatus(banco, os, {3, 0, QDate(2026, 12, 20)}, QDate(2026, 12, 15)),
              ResultadoAlteracao::AlteradoEmOutro);
    EXPECT_EQ(v("DataContato").toString(), "2026/12/14");
}

TEST_F(PendenciaTeste, PalavraDoStatus)
{
    EXPECT_EQ(PalavraStatus(false, false, false, false), "Sem resposta");
    EXPECT_EQ(PalavraStatus(true, false, false, false), "Consertado");
    EXPECT_EQ(PalavraStatus(false, true, false, false), QStringLiteral("Orçamento"));
    EXPECT_EQ(PalavraStatus(false, false, true, false), QStringLiteral("Aguarda peça"));
    EXPECT_EQ(PalavraStatus(false, false, false, true), "Devolver");
    EXPECT_EQ(PalavraStatus(true, true, false, false), std::nullopt);
}

TEST_F(PendenciaTeste, RotaDasLinhas)
{
    struct Caso {
        OrigemOs origem;
        bool completa;
        const char* tipo;
        RotaOs rota;
    };
    const Caso casos[] = {
        {OrigemOs::Saida, false, "TV", {ReceptorOs::Saida, 0}},
        {OrigemOs::Saida, true, "TV", {ReceptorOs::Completa, 2}},
        {OrigemOs::Tecnico, true, "TV", {ReceptorOs::Tecnico, 0}},
        {OrigemOs::Tecnico, true, "Visita", {ReceptorOs::Visita, 0}},
        {OrigemOs::Tecnico, false, "Retirar", {ReceptorOs::Entrada, 0}},
        {OrigemOs::Tecnico, true, "Retirar", {ReceptorOs::Completa, 2}},
        {OrigemOs::Tecnico, false, "retirar", {ReceptorOs::Tecnico, 0}},
        {OrigemOs::Nenhuma, true, "TV", {ReceptorOs::Nenhum, 0}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Rotas::DaLinhaPendencia(c.origem, c.completa, QString::fromLatin1(c.tipo)), c.rota) << c.tipo;
}

TEST_F(PendenciaTeste, AbreLinhaNoTecnico)
{
    const qint64 aut = Ordem(2, "AGUARDA", {"AguardaPeca"});
    QList<Entregas::OsParaTecnico> recebidos;
    Acoes::Registra(Acoes::MostraOsTecnico, [&](const Entregas::OsParaTecnico& o) { recebidos << o; });
    sessao.empresa.OSAbreCompleta = true;
    Pendencia* p = Janela<Pendencia>(sessao);
    p->VerAguardaPeca();
    p->AbreOsEscolhida(0);
    ASSERT_EQ(recebidos.size(), 1);
    EXPECT_EQ(recebidos[0].codOs, 2);
    EXPECT_EQ(recebidos[0].codOsAut, aut);
}

TEST_F(PendenciaTeste, ContagemDaJanela)
{
    OrdensDeTodosOsEstados();
    Pendencia* p = Janela<Pendencia>(sessao);
    EXPECT_EQ(p->Botao[Pendencia::Botoes::Autorizado]->text(), "0 Itens,Ver");
    p->TimerAparelho_Timer(true);
    EXPECT_EQ(p->Botao[Pendencia::Botoes::Devolver]->text(), "3 itens,Ver");
    EXPECT_EQ(p->Botao[Pendencia::Botoes::Visitas]->text(), "2 itens,Ver");
    EXPECT_TRUE(p->TimerRecusado->isActive());
    p->VerNaoAutorizados();
    EXPECT_FALSE(p->TimerRecusado->isActive());
}

// Each category label carries its own tip and sits at its own left, top and
// width above its button.
TEST_F(PendenciaTeste, RotulosDasCategorias)
{
    struct Caso {
        int etiqueta;
        const char* dica;
        int esquerda, topo, largura;
    };
    const Caso casos[] = {
        {Pendencia::Rotulos::AutorizadoRotulo, "Produto autorizado á consertar.", 480, 400, 975},
        {Pendencia::Rotulos::AguardaPecaRotulo, "Produtos aguardado peças para orçamento ou conserto.", 300, 1125, 1215},
        {Pendencia::Rotulos::ConsertadoRotulo, "Consertado e ainda está na oficina", 375, 1815, 975},
        {Pendencia::Rotulos::DevolverRotulo, "Produtos sem conserto", 480, 2520, 855},
        {Pendencia::Rotulos::PendenteRotulo, "Produtos aguardando resposta do cliente", 480, 3240, 975},
        {Pendencia::Rotulos::NaFilaRotulo, "Produtos aguardando para ser orçamentado.", 555, 3960, 735},
        {Pendencia::Rotulos::NaoAutorizadoRotulo, "Produtos não foi autorizado desfazer serviço", 240, 4670, 1335},
        {Pendencia::Rotulos::VisitaTecnicaRotulo, "Produtos não foi autorizado desfazer serviço", 240, 5370, 1215},
    };
    Pendencia* p = Janela<Pendencia>(sessao);
    for (const Caso& c : casos) {
        const QLabel* e = p->Etiqueta[c.etiqueta];
        EXPECT_EQ(e->toolTip(), QString::fromUtf8(c.dica)) << c.etiqueta;
        EXPECT_EQ(e->geometry(), Medidas::Retangulo(c.esquerda, c.topo, c.largura, 255)) << c.etiqueta;
    }
    // The last two category buttons stand a little further left.
    EXPECT_EQ(p->Botao[Pendencia::Botoes::NaoAutorizado]->x(), Medidas::Largura(45));
    EXPECT_EQ(p->Botao[Pendencia::Botoes::Visitas]->x(), Medidas::Largura(45));
    EXPECT_EQ(p->Botao[Pendencia::Botoes::Autorizado]->x(), Medidas::Largura(60));
}

// The list prints from its last row up; the services text joins its lines
// with commas and is cut at 50 characters.
TEST_F(PendenciaTeste, ImprimeALista)
{
    ServicosSaidaTeste saida;
    Ordem(1, "PRIMEIRO", {"AguardaPeca"}, {{"ServicoExecutado", "A\r\nB\r\nC"}});
    Ordem(2, "SEGUNDO", {"AguardaPeca"}, {{"ServicoExecutado", QString(60, QLatin1Char('S'))}});
    Ordem(3, "TERCEIRO", {"AguardaPeca"}, {{"Telefone", "1133334444"}});
    Pendencia* p = Janela<Pendencia>(sessao);
    p->VerAguardaPeca();
    p->ImprimeLista();
    const GravacaoImpressao* doc = saida.UltimoDocumento();
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->Terminado());
    const QStringList t = doc->Textos();
    EXPECT_EQ(t.value(0), QStringLiteral("Página:  1"));
    const qsizetype terceiro = t.indexOf("TERCEIRO"), segundo = t.indexOf("SEGUNDO"), primeiro = t.indexOf("PRIMEIRO");
    EXPECT_TRUE(terceiro >= 0 && terceiro < segundo && segundo < primeiro);
    EXPECT_TRUE(t.contains("A,B,C..."));
    EXPECT_TRUE(t.contains(QString(50, QLatin1Char('S'))));
    EXPECT_TRUE(t.contains("(11)3333-4444"));
}

} // namespace delivery
