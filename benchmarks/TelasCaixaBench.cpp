// The screen time of the till's everyday actions (benchmarks/MedeTela.h) in
// the assembled Kasslo on the ten-year sample shop, as the cashier waits for
// them: each key posted to the widget that has the keyboard and delivered by
// the event loop, the time running until the till is painted and ready for
// the next key (the keyboard back in the bar-code box). A bar code scanned,
// a description looked up, a sale of five items finalised until the till is
// ready for the next sale, and the till released (F1) until it sells the
// next scan. It writes (the sales stay in the shop): run it on a copy.
//
//   bench_telas_caixa <Norvat.mdb>                   # the shop's file
//   bench_telas_caixa --servidor <servico> <base>    # a database of a server

#include "apps/ProgramaKasslo.h"
#include "benchmarks/Protegida.h"
#include "benchmarks/EntraCaixa.h"
#include "benchmarks/MedeTela.h"
#include "nucleo/Banco.h"
#include "platform/Janelas.h"
#include "pos/DadosVenda.h"
#include "pos/FormaPagamento.h"
#include "pos/FrenteCaixa.h"
#include "pos/LoginCaixa.h"
#include "pos/VendaAtual.h"
#include "nucleo/Sessao.h"
#include "tools/Amostra.h"

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include "benchmarks/EspacoNomes.h"

namespace benchmarks {

namespace {

constexpr int Voltas = 21;

} // namespace

} // namespace benchmarks

using namespace benchmarks;

static int Mede(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Who works here: made before the application, it outlives every window.
    Sessao sessao;
    AplicacaoMedida app(argc, argv);
    // No receipt printed by itself.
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
    QApplication::setActiveWindow(caixa);
    // The measurement's own connection: the samples and the readings alone.
    Banco banco;
    if (!banco.Abre(sessao.local.caminhoBanco)) {
        std::fprintf(stderr, "%s\n", qPrintable(banco.Erro()));
        return 1;
    }
    // (A till of its own: its open sale is not the window's.)
    DadosVendaBanco dados(banco, QStringLiteral("MEDIDA"));
    QStringList codigos, palavras;
    {
        // Products with a bar code and some stock (tested here: the stored
        // texts read alike on both engines).
        QSqlQuery q = banco.Executa(QStringLiteral("SELECT CodEAN13, Descricao, QuantidadeEstoque FROM Produto "
                                                   "WHERE rowid % 211 = 3 AND Excluidos = 0"));
        while (q.next() && codigos.size() < 4 * Voltas) {
            const QString codigo = q.value(0).toString().trimmed();
            if (codigo.isEmpty() || q.value(2).toString().trimmed().toInt() <= 5)
                continue;
            codigos << codigo;
            palavras << q.value(1).toString().trimmed().left(5);
        }
    }
    if (codigos.size() < 5) {
        std::fprintf(stderr, "the sample has no products with stock and a bar code\n");
        return 1;
    }
    QLineEdit* barras = caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra];
    const QString cancela = QStringLiteral("Cance&la"), libera = QStringLiteral("Liber&a");
    // A new sale started (a finished one released, an open one cancelled).
    const auto novaVenda = [&] {
        QPushButton* inicio = caixa->Botao[FrenteCaixa::Botoes::InicioVenda];
        for (int i = 0; i < 3 && inicio->text() != cancela; ++i)
            caixa->InicioVenda();
        barras->setFocus(Qt::MouseFocusReason);
    };
    const auto fechaVenda = [&] {
        if (caixa->Botao[FrenteCaixa::Botoes::InicioVenda]->text() == cancela)
            caixa->InicioVenda();
    };

    // A bar code scanned: its Enter until the item is on the list, the
    // totals shown and the box empty for the next scan.
    novaVenda();
    MedeTela(
        app, "caixa codigo de barras", Voltas,
        [&](int i) {
            if (i % 10 == 0) {
                fechaVenda();
                novaVenda();
            }
            barras->setFocus(Qt::MouseFocusReason);
            barras->setText(codigos.at(i % codigos.size()));
        },
        [&](int) { TeclaNoFoco(Qt::Key_Return, QStringLiteral("\r")); },
        [&](int i) {
            // The look-up and the stock write a scan makes.
            if (const auto p = dados.BuscaCodigoBarras(codigos.at(i % codigos.size()))) {
                LinhaVenda l;
                l.codigo = p->codPeca;
                l.ean13 = p->ean13;
                l.quantidade = QuantidadeGravada(1000);
                dados.TiraEstoque(*p, 1000, {l}, VendaAtual());
            }
        },
        [&] { return QApplication::focusWidget() == barras && barras->text().isEmpty(); },
        [&] { return QStringLiteral("%1 lines; total %2").arg(caixa->LProd->model()->rowCount()).arg(caixa->TxtValor[FrenteCaixa::Valores::Total]->text()); });
    fechaVenda();

    // A description looked up in the till's product list.
    novaVenda();
    caixa->Produto();
    QLineEdit* descricao = caixa->TxtBusca[FrenteCaixa::Buscas::BuscaDescricao];
    if (caixa->Frame[FrenteCaixa::Quadros::ListaProduto]->isVisible()) {
        MedeTela(
            app, "caixa busca descricao", Voltas,
            [&](int i) {
                descricao->setFocus(Qt::MouseFocusReason);
                descricao->setText(palavras.at(i % palavras.size()));
            },
            [&](int) { TeclaNoFoco(Qt::Key_Return, QStringLiteral("\r")); },
            [&](int i) {
                ModeloBuscaCaixa m;
                dados.PaginaProdutos(m, ChaveBuscaProduto::Descricao, palavras.at(i % palavras.size()));
            },
            {}, [&] { return QStringLiteral("%1 rows").arg(caixa->LBusca->model()->rowCount()); });
    } else {
        std::fprintf(stderr, "the till's product list did not show\n");
    }
    caixa->FechaBusca();
    fechaVenda();

    // A sale of five items scanned, paid and taken to the payment terms (not
    // timed); then the Enter on their "Finaliza" until the sale is stored,
    // the terms closed and the till painted with the keyboard back in the
    // bar-code box. (Its cost is its writes: no reading of its own stands
    // beside it, the "consulta" reads 0.)
    int vendas = 0;
    const auto vendeAteOsTermos = [&](int i) {
        novaVenda();
        for (int k = 0; k < 5; ++k) {
            barras->setText(codigos.at((5 * (i + vendas) + k) % codigos.size()));
            Enter(barras);
        }
        ++vendas;
        caixa->TxtValor[FrenteCaixa::Valores::ValorPago]->setText(QStringLiteral("99999,00"));
        caixa->Finaliza();
        if (FormaPagamento* termos = SeCarregada<FormaPagamento>()) {
            termos->CForma->setCurrentText(QStringLiteral("DINHEIRO-VISTA"));
            termos->CForma_Click();
            QApplication::setActiveWindow(termos);
            termos->Botao->setFocus(Qt::TabFocusReason);
        }
    };
    const auto prontoParaVender = [&] {
        return !Carregada<FormaPagamento>() && QApplication::activeWindow() == caixa
            && QApplication::focusWidget() == barras;
    };
    const auto mostraCaixa = [&] {
        return QStringLiteral("%1 messages, last: %2; button %3; focus %4")
            .arg(servicos.mensagens)
            .arg(servicos.ultima)
            .arg(caixa->Botao[FrenteCaixa::Botoes::InicioVenda]->text())
            .arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("-"));
    };
    MedeTela(
        app, "caixa finaliza até pronto para a próxima venda", Voltas, vendeAteOsTermos,
        [&](int) { TeclaNoFoco(Qt::Key_Return, QStringLiteral("\r")); }, {}, prontoParaVender, mostraCaixa);

    // The finished sale released by F1 ("Liber&a") until the till sells the
    // next scan: the button reads "I&nicia venda", the boxes are empty and
    // the keyboard is in the bar-code box.
    MedeTela(
        app, "caixa libera até pronto para a próxima venda", Voltas,
        [&](int i) {
            vendeAteOsTermos(i);
            if (FormaPagamento* termos = SeCarregada<FormaPagamento>())
                termos->Finaliza();
            QApplication::setActiveWindow(caixa);
            barras->setFocus(Qt::MouseFocusReason);
        },
        [&](int) { TeclaNoFoco(Qt::Key_F1); }, {},
        [&] {
            return prontoParaVender() && caixa->Botao[FrenteCaixa::Botoes::InicioVenda]->text() == QStringLiteral("I&nicia venda");
        },
        mostraCaixa);
    dados.EsqueceVendaAberta();
    if (servicos.mensagens)
        std::printf("(%d message boxes answered; the last: %s)\n", servicos.mensagens, qPrintable(servicos.ultima));
    Janelas::DescarregaTodas();
    return 0;
}

int main(int argc, char** argv)
{
    return RodaProtegida(argv[0], [&] { return Mede(argc, argv); });
}
