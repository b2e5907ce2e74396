// The till's everyday actions timed from outside, as the cashier sees them:
// the assembled Kasslo on a virtual X server with a window manager
// (platform/testes/ServidorX.h), the keys sent through the server's test
// extension to whatever window has the keyboard, the time running from the
// last key taken by the server to the first read-back of the screen region
// that shows the answer painted. A bar code scanned (the item list), a
// description looked up (the product list), and the last Enter of a sale of
// five items paid in cash, sent at once with "Liber&a" and the next scan,
// to that scan's line painted; the same with "Liber&a" and the scan sent
// once the till is ready again. Each prints
//   tela x <name>: mediana <ms> ms p95 <ms> ms
// with, where keys were lost, how many turns never painted.
// It writes (the sales stay in the shop): run it on a copy.
//
//   bench_telas_caixa_x <Norvat.mdb>
//   bench_telas_caixa_x --servidor <servico> <base>

#include "apps/ProgramaKasslo.h"
#include "benchmarks/Protegida.h"
#include "benchmarks/EntraCaixa.h"
#include "benchmarks/MedeTela.h"
#include "nucleo/Banco.h"
#include "platform/Janelas.h"
#include "platform/testes/ServidorX.h"
#include "pos/CicloVenda.h"
#include "pos/FormaPagamento.h"
#include "pos/FrenteCaixa.h"
#include "pos/LoginCaixa.h"
#include "nucleo/Sessao.h"
#include "tools/Amostra.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTreeView>
#include <QTreeWidget>
#include <atomic>
#include <optional>
#include <thread>
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

namespace {

constexpr int Voltas = 21;
// Turns before them that are not counted, as the offscreen screen times do:
// the caches warm (the first search of a started program reads its index
// from the file).
constexpr int Aquecimento = 1;

// The region of <w> on the screen.
QRect NaTela(const QWidget* w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// One turn: <teclas> sent (5 ms apart; those after the mark <intervalo>
// apart) from a thread of its own while the
// event loop runs; the clock starts when the server has taken the key at
// <marca> (its index) and stops at the first read of <regiao> that
// <pintado> accepts. -1: not painted within five seconds. With <pronto>,
// the keys after the mark wait until the event loop finds it true (the
// cashier waits for the till), and <msPronto> gets the ms from the mark to
// then. <msUltima>: the ms from the last key sent to the region painted.
double Mede(const std::vector<TeclaX>& teclas, size_t marca, const QRect& regiao,
            const std::function<bool(const QImage&)>& pintado, const std::function<bool()>& pronto = {},
            double* msPronto = nullptr, double* msUltima = nullptr,
            std::chrono::microseconds intervalo = std::chrono::milliseconds(5))
{
    std::atomic<bool> fim{false};
    std::atomic<bool> marcada{false};
    std::atomic<bool> liberado{!pronto};
    std::atomic<double> ms{-1};
    std::atomic<double> ate{-1};
    std::atomic<double> desdeUltima{-1};
    std::thread leitor([&] {
        LeitorTela tela;
        // The keys before the mark, then the mark (its time kept), then the
        // rest, while the region is read.
        std::vector<TeclaX> antes(teclas.begin(), teclas.begin() + std::ptrdiff_t(marca));
        std::vector<TeclaX> depois(teclas.begin() + std::ptrdiff_t(marca), teclas.end());
        TecladoX proprio;
        if (!antes.empty()) {
            proprio.Envia(antes);
            while (proprio.Digitando())
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        proprio.Envia(std::vector<TeclaX>{depois.front()});
        while (proprio.Digitando())
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        const auto inicio = proprio.UltimaEnviada();
        marcada = true;
        if (depois.size() > 1) {
            if (!liberado) {
                while (!liberado && std::chrono::steady_clock::now() - inicio < std::chrono::seconds(5))
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                ate = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
            }
            std::this_thread::sleep_for(intervalo);
            proprio.Envia(std::vector<TeclaX>(depois.begin() + 1, depois.end()), intervalo);
        }
        std::optional<std::chrono::steady_clock::time_point> visto;
        while (std::chrono::steady_clock::now() - inicio < std::chrono::seconds(5)) {
            if (pintado(tela.Le(regiao))) {
                visto = std::chrono::steady_clock::now();
                ms = std::chrono::duration<double, std::milli>(*visto - inicio).count();
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        while (proprio.Digitando())
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (visto)
            desdeUltima = std::chrono::duration<double, std::milli>(*visto - proprio.UltimaEnviada()).count();
        fim = true;
    });
    while (!fim) {
        QApplication::processEvents(QEventLoop::AllEvents, 2);
        if (marcada && !liberado && pronto())
            liberado = true;
    }
    leitor.join();
    if (msPronto)
        *msPronto = ate;
    if (msUltima)
        *msUltima = desdeUltima;
    // What the keys started, done.
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return ms;
}

// <perdidas>: the turns whose answer never showed (their keys lost).
void Imprime(const char* nome, const std::vector<double>& t, int perdidas, const QString& mais = {})
{
    std::printf("tela x %s: mediana %.1f ms p95 %.1f ms", nome, Quantil(t, 0.5), Quantil(t, 0.95));
    if (perdidas)
        std::printf(" (%d de %d nunca pintadas: teclas perdidas)", perdidas, Voltas);
    if (!mais.isEmpty())
        std::printf(" %s", qPrintable(mais));
    std::printf("\n");
    std::fflush(stdout);
}

// Whether every pixel of <img> is the colour of its first.
bool Liso(const QImage& img)
{
    if (img.isNull())
        return true;
    const QRgb c = img.pixel(0, 0);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != c)
                return false;
    return true;
}

} // namespace

} // namespace benchmarks

using namespace benchmarks;

static int Mede(int argc, char** argv)
{
    ServidorX servidor;
    if (!servidor.Inicia(1366, 768)) {
        std::fprintf(stderr, "%s\n", qPrintable(servidor.Erro()));
        return 1;
    }
    Sessao sessao;
    AplicacaoMedida app(argc, argv);
    const auto pasta =
        PastaMedida::DosArgumentos(argc, argv, "[Impressao]\r\nAutoImpressora=0\r\nVenda=1\r\nAutoVenda=0\r\nAutoLinha=0\r\n");
    if (!pasta)
        return 1;
    ServicosMedida servicos;
    apps::PreparaKasslo(app, sessao);
    if (!apps::AbreKasslo(sessao)) {
        std::fprintf(stderr, "the till did not open (%s)\n", qPrintable(servicos.ultima));
        return 1;
    }
    FrenteCaixa* caixa = SeCarregada<FrenteCaixa>();
    if (!caixa || !EntraComoAdmin(sessao, caixa)) {
        std::fprintf(stderr, "login failed (%s)\n", qPrintable(servicos.ultima));
        return 1;
    }
    if (!EsperaTeclado(caixa, 10000)) {
        std::fprintf(stderr, "the till never got the keyboard\n");
        return 1;
    }
    Banco banco;
    if (!banco.Abre(sessao.local.caminhoBanco)) {
        std::fprintf(stderr, "%s\n", qPrintable(banco.Erro()));
        return 1;
    }
    QStringList codigos, palavras;
    {
        QSqlQuery q = banco.Executa(QStringLiteral("SELECT CodEAN13, Descricao, QuantidadeEstoque FROM Produto "
                                                   "WHERE rowid % 211 = 3 AND Excluidos = 0"));
        while (q.next() && codigos.size() < 12 * Voltas) {
            const QString codigo = q.value(0).toString().trimmed();
            const QString palavra = q.value(1).toString().trimmed().left(5);
            if (codigo.isEmpty() || q.value(2).toString().trimmed().toInt() <= 5 || palavra.size() < 5
                || palavra.contains(QRegularExpression(QStringLiteral("[^A-Za-z0-9 ]"))))
                continue;
            codigos << codigo;
            // Each search its own word: the same word twice paints nothing
            // new (and would be timed as served from what the list shows).
            if (!palavras.contains(palavra))
                palavras << palavra;
        }
    }
    if (codigos.size() < 12) {
        std::fprintf(stderr, "the sample has no products with stock and a bar code\n");
        return 1;
    }
    QLineEdit* barras = caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra];
    QTreeView* lista = caixa->LProd;
    // A sale left open or finished (its keys lost) is cancelled or freed.
    const auto fechaVenda = [&] {
        const QString legenda = caixa->Botao[FrenteCaixa::Botoes::InicioVenda]->text();
        if (legenda == CicloVenda::Cancela || legenda == CicloVenda::Libera)
            caixa->InicioVenda();
        Assenta(app);
    };
    // Settled: the till at rest with the keyboard in the bar-code box.
    const auto pronto = [&] {
        Assenta(app);
        EsperaTeclado(caixa, 2000);
        if (QApplication::focusWidget() != barras)
            barras->setFocus(Qt::MouseFocusReason);
        Assenta(app);
    };
    int proximo = 0;
    const auto codigo = [&] { return codigos.at(proximo++ % codigos.size()); };

    // A bar code scanned: to the item list showing a new line.
    {
        std::vector<double> t;
        int perdidas = 0;
        for (int i = -Aquecimento; i < Voltas; ++i) {
            if (i % 8 == 0)
                fechaVenda();
            pronto();
            const QRect regiao = NaTela(lista->viewport());
            const QImage antes = LeitorTela().Le(regiao);
            const auto teclas = Teclas(codigo() + QLatin1Char('\n'));
            const double ms = Mede(teclas, teclas.size() - 1, regiao, [&](const QImage& img) { return img != antes; });
            if (i < 0)
                continue;
            if (ms < 0)
                ++perdidas;
            else
                t.push_back(ms);
        }
        Imprime("caixa codigo de barras", t, perdidas);
        fechaVenda();
    }

    // A description looked up (F3 opens the product list): its Enter to the
    // list showing other rows.
    {
        std::vector<double> t;
        int perdidas = 0;
        pronto();
        Mede(Teclas(QStringLiteral("{F3}")), 0, NaTela(caixa), [](const QImage&) { return true; });
        QLineEdit* descricao = caixa->TxtBusca[FrenteCaixa::Buscas::BuscaDescricao];
        QTreeView* achados = caixa->LBusca;
        if (!caixa->Frame[FrenteCaixa::Quadros::ListaProduto]->isVisible()) {
            std::fprintf(stderr, "the till's product list did not show\n");
        } else {
            for (int i = -Aquecimento; i < Voltas; ++i) {
                Assenta(app);
                descricao->setFocus(Qt::MouseFocusReason);
                descricao->clear();
                Assenta(app);
                const QRect regiao = NaTela(achados->viewport());
                const QImage antes = LeitorTela().Le(regiao);
                const auto teclas = Teclas(palavras.at((i + Aquecimento) % palavras.size()) + QLatin1Char('\n'));
                const double ms = Mede(teclas, teclas.size() - 1, regiao, [&](const QImage& img) { return img != antes; });
                if (i < 0)
                    continue;
                if (ms < 0)
                    ++perdidas;
                else
                    t.push_back(ms);
            }
        }
        Imprime("caixa busca descricao", t, perdidas);
        caixa->FechaBusca();
        fechaVenda();
    }

    // A sale of five items scanned, paid and taken to the payment terms
    // (not timed); then the Enter on the form, the Enter on "Finaliza",
    // "Liber&a" (F1) and the next scan: from the last Enter of the sale to
    // the next scan's line painted in the item list's first row. Sent at
    // once, as a cashier in a hurry types; then (its own line) with F1 and
    // the scan sent when the till is ready again (the keyboard in its
    // bar-code box, the payment terms gone), with the ms to that. The keys
    // after the last Enter take 75 ms to type (15 keys, 5 ms apart): beside
    // each line, the ms from the scan's own Enter to its line painted. A
    // third line sends them all at once, with no time between keys: what
    // the till itself takes from the last Enter to the next scan's line.
    const auto finaliza = [&](const char* nome, bool esperaPronto,
                              std::chrono::microseconds intervalo = std::chrono::milliseconds(5)) {
        std::vector<double> t, ate, ultima;
        int perdidas = 0;
        const auto caixaPronto = [&] {
            const FormaPagamento* termos = SeCarregada<FormaPagamento>();
            return caixa->isActiveWindow() && QApplication::focusWidget() == barras && (!termos || !termos->isVisible())
                && caixa->Botao[FrenteCaixa::Botoes::InicioVenda]->text() == CicloVenda::Libera;
        };
        for (int i = -Aquecimento; i < Voltas; ++i) {
            fechaVenda();
            pronto();
            QString venda;
            for (int k = 0; k < 5; ++k)
                venda += codigo() + QLatin1Char('\n');
            TecladoX teclado;
            teclado.Digita(venda + QStringLiteral("{F6}99999\n{F7}"));
            QWidget* termos = SeCarregada<FormaPagamento>();
            if (!termos || !EsperaTeclado(termos, 5000)) {
                perdidas += i >= 0 ? 1 : 0;
                fechaVenda();
                continue;
            }
            Assenta(app);
            const QRect linha = lista->visualRect(lista->model()->index(0, 1)).translated(lista->viewport()->mapToGlobal(QPoint(0, 0)));
            const QImage antes = LeitorTela().Le(linha);
            const auto teclas = Teclas(QStringLiteral("\n\n{F1}") + codigo() + QLatin1Char('\n'));
            double msPronto = -1, msUltima = -1;
            // The next scan's line: painted once the old sale's rows have
            // left the list ("Liber&a" emptying it, or the scan's line taking
            // their place in one paint), and unlike every picture of the row
            // seen before that (the old sale's row repainted as the keyboard
            // moves is not it).
            std::atomic<bool> saiu{false};
            const QMetaObject::Connection removidas =
                QObject::connect(lista->model(), &QAbstractItemModel::rowsRemoved, [&saiu] { saiu = true; });
            const QMetaObject::Connection refeito =
                QObject::connect(lista->model(), &QAbstractItemModel::modelReset, [&saiu] { saiu = true; });
            bool esvaziada = false;
            QImage velha = antes;
            const double ms = Mede(teclas, 1, linha,
                                   [&](const QImage& img) {
                                       esvaziada = esvaziada || Liso(img) || saiu.load();
                                       if (!esvaziada) {
                                           velha = img;
                                           return false;
                                       }
                                       return img != antes && img != velha && !Liso(img);
                                   },
                                   esperaPronto ? std::function<bool()>(caixaPronto) : std::function<bool()>(),
                                   &msPronto, &msUltima, intervalo);
            QObject::disconnect(removidas);
            QObject::disconnect(refeito);
            Assenta(app);
            fechaVenda();
            if (i < 0)
                continue;
            if (ms < 0)
                ++perdidas;
            else
                t.push_back(ms);
            if (msPronto >= 0)
                ate.push_back(msPronto);
            if (msUltima >= 0)
                ultima.push_back(msUltima);
        }
        const auto mediaP95 = [](const std::vector<double>& v) {
            return QStringLiteral("mediana %1 ms p95 %2 ms").arg(Quantil(v, 0.5), 0, 'f', 1).arg(Quantil(v, 0.95), 0, 'f', 1);
        };
        QString mais = QStringLiteral("(do Enter da leitura: ") + mediaP95(ultima) + QLatin1Char(')');
        if (esperaPronto)
            mais += QStringLiteral(" (caixa pronto: ") + mediaP95(ate) + QLatin1Char(')');
        Imprime(nome, t, perdidas, mais);
    };
    finaliza("caixa finaliza ate a proxima leitura pintada", false);
    finaliza("caixa finaliza ate a proxima leitura pintada, lida com o caixa pronto", true);
    finaliza("caixa finaliza ate a proxima leitura pintada, teclas sem intervalo", false, std::chrono::microseconds(0));
    if (servicos.mensagens)
        std::printf("(%d message boxes answered; the last: %s)\n", servicos.mensagens, qPrintable(servicos.ultima));
    Janelas::DescarregaTodas();
    return 0;
}

int main(int argc, char** argv)
{
    return RodaProtegida(argv[0], [&] { return Mede(argc, argv); });
}
