// The screen time of the main program's everyday actions (benchmarks/
// MedeTela.h) on the ten-year sample shop: the quick search by name and by
// phone, the order search by number, an order opened in the complete card,
// the bench's parts picker, the board opening and each of its lists, the
// stock list, the movement list of a month and the receivables list.
//
//   bench_telas <Norvat.mdb>                       # the shop's file
//   bench_telas --servidor <servico> <base>        # a database of a server

#include "accounts/ContaReceber.h"
#include "accounts/ListasConta.h"
#include "apps/ProgramaNorvat.h"
#include "benchmarks/Protegida.h"
#include "benchmarks/BancoAmostra.h"
#include "benchmarks/MedeTela.h"
#include "busca/BuscaRapida.h"
#include "busca/BuscaRapidaDados.h"
#include "checkout/ConsultaMovimento.h"
#include "checkout/JanelaMovimento.h"
#include "delivery/OrdemServicoSaida.h"
#include "delivery/Pendencia.h"
#include "delivery/PendenciaDados.h"
#include "delivery/PesquisaOs.h"
#include "delivery/PesquisaOsDados.h"
#include "janelas/ModeloPaginado.h"
#include "nucleo/Banco.h"
#include "nucleo/Dialeto.h"
#include "ordercard/CadCompleto.h"
#include "ordercard/CartaoDados.h"
#include "platform/Janelas.h"
#include "products/Estoque.h"
#include "products/EstoqueDados.h"
#include "products/PesquisaProduto.h"
#include "products/PesquisaProdutoDados.h"
#include "shell/Acoes.h"
#include "shell/TelaInicial.h"
#include "nucleo/Sessao.h"
#include "tools/Amostra.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

namespace {

// Every MedeTela call in this program gets this count. The sample lists ask for one more, 22
// texts, and the turns index them modulo their size, so a turn number past the end wraps round.
constexpr int Voltas = 21;

// Texts of a column of the sample, every <passo>-th row that has one, in
// the order <sql> gives (an order of its own: both engines then time the
// same texts).
QStringList Amostras(Banco& banco, const QString& sql, int quantas = Voltas + 1)
{
    // The texts are read in full before any timing starts, so the query behind them adds nothing
    // to the measured turns.
    QStringList r;
    QSqlQuery q = banco.Executa(sql);
    // Blank texts are skipped without counting towards <quantas>, so a sparse column costs more
    // rows read and not fewer samples.
    while (q.next() && r.size() < quantas)
        if (!q.value(0).toString().trimmed().isEmpty())
            r << q.value(0).toString().trimmed();
    while (!r.isEmpty() && r.size() < quantas)
        r << r.at(r.size() % r.size());
    return r;
}

// Unloads the windows an action left open.
template <class... T>
void Fecha()
{
    (Descarrega<T>(), ...);
    // Deletions left to deleteLater normally wait for the event loop. Delivering them here, for
    // every object (the null receiver), finishes them before the next section opens its own
    // windows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What a grid shows: its rows, whether it is seen, and the message boxes
// answered so far.
QString Mostra(const QAbstractItemView* grade, const ServicosMedida& s)
{
    // A null grid is an expected case: the card's measurement passes nullptr when no card was
    // loaded. The answer then carries the last message box, which may tell why.
    if (!grade || !grade->model())
        return QStringLiteral("no grid; %1 messages, last: %2").arg(s.mensagens).arg(s.ultima);
    return QStringLiteral("%1 rows, %2; window \"%3\"; %4 messages, last: %5")
        .arg(grade->model()->rowCount())
        .arg(grade->isVisible() ? QStringLiteral("visible") : QStringLiteral("hidden"))
        .arg(grade->window()->windowTitle())
        .arg(s.mensagens)
        .arg(s.ultima);
}

// Logs in through the start window's own fields and its Entrar, so the session is filled by the
// program itself. False means that the window did not load or that the login did not take.
bool Entra(Sessao& sessao)
{
    apps::IniciaProgramaNorvat(sessao);
    // Lets the events already posted by the start-up run before the window is looked up.
    QCoreApplication::processEvents();
    TelaInicial* tela = SeCarregada<TelaInicial>();
    if (!tela)
        return false;
    // The user is found by the data stored with the entry, "1", and not by the text shown.
    tela->CUsuario->setCurrentIndex(tela->CUsuario->findData(QStringLiteral("1")));
    tela->TxtSenha->setText(QString::fromLatin1(tools::SenhaAmostra));
    tela->Entrar();
    QCoreApplication::processEvents();
    // Entrar gives no result that is used here, so success is read from what the login left in the
    // session.
    return sessao.usuario.nome == QLatin1String("ADMIN");
}

} // namespace

} // namespace benchmarks

using namespace benchmarks;

// Sets up the program, logs in, then measures one screen per block; each block opens its window,
// times it and unloads it before the next. A failed set-up returns 1. A window that does not open
// only drops its own measurement.
static int Mede(int argc, char** argv)
{
    // Qt reads this variable while the application object is being constructed, so it has to be
    // set before <app>. With "offscreen" no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Who works here: made before the application, it outlives every window.
    Sessao sessao;
    AplicacaoMedida app(argc, argv);
    // Kept in a local until Mede returns, so what it holds outlasts all the measurements.
    const auto pasta = PastaMedida::DosArgumentos(argc, argv);
    if (!pasta)
        return 1;
    // Stands before the login so that a message box answered there is already recorded, and its
    // text can be printed when the login fails.
    ServicosMedida servicos;
    apps::PreparaNorvat(app, sessao);
    if (!Entra(sessao)) {
        std::fprintf(stderr, "login failed (%s)\n", qPrintable(servicos.ultima));
        return 1;
    }
    // The measurement's own connection: the samples and the readings alone.
    Banco banco;
    // Opened after the login, with the path the session holds by then. Being declared after <app>,
    // the connection is also destroyed before it.
    if (!banco.Abre(sessao.local.caminhoBanco)) {
        std::fprintf(stderr, "%s\n", qPrintable(banco.Erro()));
        return 1;
    }
    const Dialeto& dialeto = DialetoDaConexao(banco);

    // The quick search: a name's first letters (many hits, the grid), a
    // phone (one order, shown in the exit window).
    {
        // The remainder test spreads the samples over the whole table: it takes the keys 3, 7922,
        // 15841 and so on. The other blocks use other divisors and so mostly meet other orders.
        const QStringList nomes = Amostras(
            banco, QStringLiteral("SELECT substr(NomeCliente, 1, 6) FROM OrdemServico WHERE CodOSAut % 7919 = 3 "
                                  "ORDER BY CodOSAut"));
        const QStringList fones = Amostras(
            banco, QStringLiteral("SELECT Telefone FROM OrdemServico WHERE CodOSAut % 7877 = 5 AND Excluidos = 0 "
                                  "ORDER BY CodOSAut"));
        // The lambdas below capture this pointer by reference, so each one uses the window that
        // the latest preparation step showed.
        BuscaRapida* busca = BuscaRapida::Exibe(sessao);
        // <caixa> serves twice, as the index of the text box and, converted, as the ChaveBusca of
        // the bare query. The two numberings must agree, or the window and the query would search
        // by different keys.
        const auto mede = [&](const char* nome, int caixa, const QStringList& textos) {
            MedeTela(
                app, nome, Voltas,
                [&](int i) {
                    busca = BuscaRapida::Exibe(sessao);
                    busca->Text1[caixa]->setText(textos.at(i % textos.size()));
                },
                [&](int) { Enter(busca->Text1[caixa]); },
                [&](int i) {
                    // A new model each turn, so no rows of the previous search are at hand in it.
                    ModeloBusca m;
                    m.Pesquisa(banco, ChaveBusca(caixa), textos.at(i % textos.size()));
                },
                {}, [&] { return Mostra(busca->Grade, servicos) + QStringLiteral(" busca \"%1\"").arg(busca->windowTitle()); });
        };
        mede("busca rapida nome", BuscaRapida::Nome, nomes);
        mede("busca rapida telefone", BuscaRapida::Telefone, fones);

        // An order by its number opened in the complete card.
        const QStringList numeros =
            Amostras(banco, QStringLiteral("SELECT CodOs FROM OrdemServico WHERE CodOSAut % 5003 = 7 AND Excluidos = 0 "
                                           "AND CodOs >= 100000 ORDER BY CodOSAut"));
        // The setting is changed for this measurement alone and put back after it, as the session
        // is shared by every later block.
        const bool antes = sessao.empresa.OSAbreCompleta;
        sessao.empresa.OSAbreCompleta = true;
        // Made once on the measurement's connection and used by all the turns.
        CartaoDados cartao(banco);
        MedeTela(
            app, "cartao abre ordem", Voltas,
            [&](int i) {
                busca = BuscaRapida::Exibe(sessao);
                busca->Text1[BuscaRapida::Ordem]->setText(numeros.at(i % numeros.size()));
            },
            [&](int) { Enter(busca->Text1[BuscaRapida::Ordem]); },
            [&](int i) {
                ModeloBusca m;
                m.Pesquisa(banco, ChaveBusca::Ordem, numeros.at(i % numeros.size()));
                // With no hit there is no card to read, and the turn's query is the search alone.
                if (const auto l = m.Linha(0))
                    cartao.PorChave(l->CodOs.toLongLong(), l->CodOsAut.toLongLong());
            },
            {}, [&] { return Mostra(SeCarregada<CadCompleto>() ? SeCarregada<CadCompleto>()->GHistorico : nullptr, servicos); });
        sessao.empresa.OSAbreCompleta = antes;
        // Three windows can be open by now: the search itself, the card, and the exit window that
        // the phone search brought up.
        Fecha<BuscaRapida, CadCompleto, OrdemServicoSaida>();
    }

    // The order search by number.
    {
        const QStringList numeros = Amostras(
            banco, QStringLiteral("SELECT CodOs FROM OrdemServico WHERE CodOSAut % 4001 = 11 AND Excluidos = 0 "
                                  "ORDER BY CodOSAut"));
        // Opened through the program's own action; SeCarregada then finds the window, or gives
        // null and the measurement is left out.
        Acoes::Executa(Acoes::AbrePesquisaOsSaida);
        PesquisaOs* p = SeCarregada<PesquisaOs>();
        if (p) {
            MedeTela(
                app, "pesquisa os numero", Voltas,
                [&](int i) {
                    // Chosen again in every turn, before the text is written, so that the Enter
                    // searches by number whatever the window had selected.
                    p->Option1_Click(PesquisaOsDados::Os);
                    p->Text1[PesquisaOsDados::Os]->setText(numeros.at(i % numeros.size()));
                },
                [&](int) { Enter(p->Text1[PesquisaOsDados::Os]); },
                [&](int i) {
                    const auto c = PesquisaOsDados::Monta(dialeto, PesquisaOsDados::Os, numeros.at(i % numeros.size()),
                                                          false);
                    ModeloPaginado m;
                    // Set before ConsultaOrdenada, so that it is in force when the query is made.
                    m.UmPlanoPorBusca(c->umPlano);
                    m.ConsultaOrdenada(&banco, c->tabela, c->colunas, c->condicao, c->valores, c->ordem, c->origem,
                                       c->indice);
                },
                {}, [&] { return Mostra(p->Grade, servicos); });
        }
        Fecha<PesquisaOs, OrdemServicoSaida>();
    }

    // The bench's parts picker, by a word of a description.
    {
        // Takes the rows 1, 2312, 4623 and so on, and the first five characters of each
        // description.
        const QStringList palavras =
            Amostras(banco, QStringLiteral("SELECT substr(Descricao, 1, 5) FROM Produto WHERE rowid % 2311 = 1 "
                                           "ORDER BY rowid"));
        Acoes::Executa(Acoes::AbrePesquisaProdutoOs);
        PesquisaProduto* p = SeCarregada<PesquisaProduto>();
        if (p) {
            MedeTela(
                app, "pecas da bancada", Voltas,
                [&](int i) { p->Text1[PesquisaProdutoDados::Descricao]->setText(palavras.at(i % palavras.size())); },
                [&](int) { Enter(p->Text1[PesquisaProdutoDados::Descricao]); },
                [&](int i) {
                    ModeloPaginado m;
                    PesquisaProdutoDados::Busca(m, banco, PesquisaProdutoDados::Descricao, palavras.at(i % palavras.size()));
                },
                {}, [&] { return Mostra(p->Grade, servicos); });
        }
        Fecha<PesquisaProduto>();
    }

    // The board: its opening (the counts shown) and each list.
    {
        // Copied once, so all the turns of the count use the same value.
        const double diaAviso = sessao.empresa.DiaAviso;
        Pendencia* quadro = nullptr;
        // Does two jobs: it tells whether the counts are on the buttons, and it refreshes
        // <quadro>. The opening measurement destroys the board between turns, so a pointer kept
        // from an earlier turn must not be used before this has run.
        const auto contado = [&] {
            quadro = SeCarregada<Pendencia>();
            return quadro && quadro->Botao[PendenciaDados::Autorizado]->text().contains(QLatin1String(" itens"));
        };
        MedeTela(
            app, "pendencia abertura", Voltas,
            [&](int) {
                // The old board has to be really gone, its pending deletion included, or the
                // action would show the existing window instead of building one.
                Descarrega<Pendencia>();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            },
            [&](int) { Acoes::Executa(Acoes::MostraPendencia); },
            [&](int) { PendenciaDados::Conta(banco, QDateTime::currentDateTime(), diaAviso); }, contado,
            [&] { return quadro->Botao[PendenciaDados::Autorizado]->text() + QLatin1Char(' ') + Mostra(quadro->Grade, servicos); });
        // Indexed directly by the list's number, so Autorizado must be 0 and the names must follow
        // the order of the enumeration. A list added to the range needs its name at the same
        // position.
        static const char* const nomes[] = {"pendencia autorizado", "pendencia aguarda peca", "pendencia consertado",
                                            "pendencia devolver",   "pendencia pendente",     "pendencia na fila",
                                            "pendencia nao autorizado"};
        for (int b = PendenciaDados::Autorizado; b <= PendenciaDados::NaoAutorizado; ++b) {
            MedeTela(
                app, nomes[b], Voltas,
                [&](int) {
                    // Besides reopening a board that is missing or uncounted, the call renews
                    // <quadro> for the key press that follows.
                    if (!contado())
                        Acoes::Executa(Acoes::MostraPendencia);
                },
                [&](int) { Espaco(quadro->Botao[b]); },
                [&](int) {
                    ModeloPaginado m;
                    m.ConsultaEmTrechos(&banco, QStringLiteral("OrdemServico"), PendenciaDados::ColunasOs(),
                                        PendenciaDados::CondicaoLista(b), PendenciaDados::TrechosLista(dialeto, b));
                },
                contado, [&] { return quadro->Botao[b]->text() + QLatin1Char(' ') + Mostra(quadro->Grade, servicos); });
        }
        // Needs no preparation: <quadro> still points to the board that the lists above used.
        MedeTela(
            app, "pendencia visitas", Voltas, {}, [&](int) { Espaco(quadro->Botao[PendenciaDados::Visitas]); },
            [&](int) { PendenciaDados::ListaVisitas(banco); }, contado,
            [&] { return Mostra(quadro->Grade, servicos); });
        Fecha<Pendencia>();
    }

    // The stock list: every product, and a description's first letters.
    {
        Acoes::Executa(Acoes::AbreEstoque);
        Estoque* e = SeCarregada<Estoque>();
        if (e) {
            // Declared outside the lambda, so one model is refilled by every turn, unlike the new
            // model per turn of the other blocks.
            ModeloEstoque modelo;
            MedeTela(
                app, "estoque mostra tudo", Voltas, {}, [&](int) { Espaco(e->Botao[Estoque::Botoes::MostrarTudo]); },
                [&](int) { modelo.MostraTudo(banco); }, {}, [&] { return Mostra(e->Grade, servicos); });
        }
        Fecha<Estoque>();
    }

    // The movement list of a month, every line.
    {
        const std::vector<Periodo> periodos = PeriodosDeUmAno(banco, Voltas + 1);
        Acoes::Executa(Acoes::AbreMovimento);
        JanelaMovimento* m = SeCarregada<JanelaMovimento>();
        // The test for an empty list matters because <mes> takes a remainder by its size.
        if (m && !periodos.empty()) {
            const auto mes = [&](int i) {
                const QDate fim = periodos.at(size_t(i) % periodos.size()).second;
                // The month ends on <fim> and starts the day after the same date one month before:
                // 15 May gives 16 April to 15 May. addMonths stops at a shorter month's last day,
                // so 31 March goes to 28 February (29 in a leap year) and gives 1 to 31 March.
                return Periodo{fim.addMonths(-1).addDays(1), fim};
            };
            MedeTela(
                app, "movimento de um mes", Voltas,
                [&](int i) {
                    m->Combo1->setCurrentText(QStringLiteral("Mostra Tudo"));
                    m->DtDe->setDate(mes(i).first);
                    m->DtAte->setDate(mes(i).second);
                },
                [&](int) { Espaco(m->Botao[JanelaMovimento::Botoes::Mostrar]); },
                [&](int i) {
                    FiltroMovimento f;
                    f.de = mes(i).first;
                    f.ate = mes(i).second;
                    ModeloMovimento modelo;
                    // The lines and the totals are two separate reads, timed together as the query
                    // side of one press of the button.
                    ConsultaMovimento::Lista(banco, f, modelo);
                    ConsultaMovimento::Totais(banco, f);
                },
                {}, [&] { return Mostra(m->LMov, servicos); });
        }
        Fecha<JanelaMovimento>();
    }

    // The receivables: every one, and those overdue.
    {
        Acoes::Executa(Acoes::AbreContaReceber);
        ContaReceber* c = SeCarregada<ContaReceber>();
        if (c) {
            for (const char* tipo : {"Mostrar todos", "Vencidos"}) {
                const QString t = QString::fromLatin1(tipo);
                // Held in a local because MedeTela gets only a pointer into it, which stays valid
                // until the end of this pass of the loop.
                const QByteArray nome = "contas a receber " + QByteArray(tipo).toLower();
                MedeTela(
                    app, nome.constData(), Voltas, [&](int) { c->Combo1->setCurrentText(t); },
                    [&](int) { Espaco(c->Botao[ContaReceber::Botoes::Busca]); },
                    [&](int) {
                        // Only the type filters here. The current date is passed in, being what an
                        // overdue list has to be compared with.
                        const auto b = ListasConta::MontaBusca(dialeto, true, t, {}, QDate::currentDate());
                        ModeloContas modelo;
                        if (b)
                            modelo.Preenche(banco, *b);
                    },
                    {}, [&] { return Mostra(c->Grade, servicos); });
            }
        }
        // Unloads whatever is still open, the receivables window included, while the session and
        // the application still exist.
        Janelas::DescarregaTodas();
    }
    // Boxes were answered without anyone seeing them, so the count is printed: it hints that some
    // turn may have met a message instead of its screen.
    if (servicos.mensagens)
        std::printf("(%d message boxes answered; the last: %s)\n", servicos.mensagens, qPrintable(servicos.ultima));
    return 0;
}

int main(int argc, char** argv)
{
    // All the work runs inside the lambda, so its locals are destroyed before RodaProtegida gives
    // back the exit status.
    return RodaProtegida(argv[0], [&] { return Mede(argc, argv); });
}
