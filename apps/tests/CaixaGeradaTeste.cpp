// A generated cashier on a real display (CaixaNaTela.h): random sales typed
// as a fast cashier types them, keys 5 ms apart and each step sent at once
// after the one before it, through every question and panel of the till
// (the cancel question answered "Não" with a scan typed during it, the
// customer's box after a CPF, the description search and its quantity, a
// short code of the shop, the sale's discount (Alt+D), the order desk
// opened and closed, the payment terms, "Liber&a", a log out and the login). Each stored sale is compared
// with what was typed; the keys the till dropped or said it did not use are
// counted; the stock follows every sale.
//
// The number of sales and the seed come from the environment (a modest run
// by default, in the suite on both engines):
//   NORVAT_CAIXA_VENDAS=1000 NORVAT_CAIXA_SEMENTE=7 build/bin/kasslo_tela_tests --gtest_filter='*CaixaGerada*'
// scripts/caixa-gerada.sh runs it with every core busy on both engines.

#include "apps/tests/CaixaNaTela.h"

#include <QMap>
#include <random>
#include "apps/EspacoNomes.h"

namespace apps {

namespace {

constexpr const char* CodigoCurto = "501"; // PARAFUSO, a code of the shop's own
constexpr int PecaCurta = 705;
// Enough for a thousand sales and more.
constexpr int EstoqueGerado = 1000000;

// Keys as one line of text.
QString Legivel(QString teclas)
{
    return teclas.replace(QLatin1Char('\n'), QStringLiteral("⏎")).replace(QLatin1Char('\t'), QStringLiteral("⇥"));
}

int Ambiente(const char* nome, int padrao)
{
    bool ok = false;
    const int v = qEnvironmentVariable(nome).toInt(&ok);
    return ok && v > 0 ? v : padrao;
}

// What one sale is typed as and what it should store.
struct VendaGerada {
    // Typed up to the amount paid after "&Salva" (F6); the CPF, when the
    // sale has a customer, typed in its box after the first part.
    QString antesDoCpf, depoisDoCpf;
    bool cpf = false;
    // Typed after the sale is saved: its end and the next sale's start.
    QString fim;
    bool finaliza = false, cancela = false, logOut = false;
    QMap<int, int> esperado;
    QString desconto = QStringLiteral("0,00");
    // Questions and notices the sale shows, in order.
    QStringList caixas;
};

class CaixaGerada : public CaixaNaTela {
protected:
    void SetUp() override
    {
        CaixaNaTela::SetUp();
        if (HasFatalFailure())
            return;
        Insere(QStringLiteral("Produto"), {{"CodPeca", PecaCurta}, {"CodEAN13", CodigoCurto}, {"Descricao", "PARAFUSO"},
                                           {"QuantidadeEstoque", QString::number(EstoqueGerado)},
                                           {"PrecoVenda", "0,50"}, {"PrecoCusto", "0,10"}, {"PrecoMinimo", "0,00"},
                                           {"Excluidos", 0}});
        banco.Escreve(QStringLiteral("UPDATE Produto SET QuantidadeEstoque = ?"), {QString::number(EstoqueGerado)});
    }

    // One item typed: a scan, the short code, or a pick from the
    // description search with a quantity of 2.
    QString Item(std::mt19937& sorte, QMap<int, int>& esperado)
    {
        const int tipo = int(sorte() % 10);
        if (tipo == 0) {
            ++esperado[PecaCurta];
            return QString::fromLatin1(CodigoCurto) + QLatin1Char('\n');
        }
        if (tipo == 1) {
            static const std::pair<const char*, int> descricoes[] = {{"FONTE", 702}, {"FUSIVEL", 703}, {"TECLADO", 704}};
            const auto& [texto, peca] = descricoes[sorte() % 3];
            esperado[peca] += 2;
            return QStringLiteral("{F3}") + QString::fromLatin1(texto) + QStringLiteral("\n\t2\n");
        }
        const ProdutoTela& p = Produtos[sorte() % 4];
        ++esperado[p.codPeca];
        return QString::fromLatin1(p.codigo) + QLatin1Char('\n');
    }

    // The first item of a sale, typed with the end of the sale before it
    // (after "Liber&a"); now and then the order desk opened and closed
    // before it.
    QString Primeiro(std::mt19937& sorte, QMap<int, int>& esperado)
    {
        QString r;
        if (sorte() % 8 == 0)
            r += QStringLiteral("{F2}{Escape}");
        const ProdutoTela& p = Produtos[sorte() % 4];
        ++esperado[p.codPeca];
        return r + QString::fromLatin1(p.codigo) + QLatin1Char('\n');
    }

    VendaGerada Gera(std::mt19937& sorte, QMap<int, int> primeiro)
    {
        VendaGerada v;
        v.esperado = std::move(primeiro);
        QString* parte = &v.antesDoCpf;
        v.cpf = sorte() % 5 == 0;
        const int itens = int(sorte() % 4);
        const int posicaoCpf = v.cpf ? int(sorte() % (itens + 1)) : -1;
        for (int k = 0; k <= itens; ++k) {
            if (k == posicaoCpf) {
                parte = &v.depoisDoCpf;
                *parte += QStringLiteral("529.982.247-25\n\n");
                v.caixas << QStringLiteral("Registro cliente");
            }
            if (k == itens)
                break;
            if (sorte() % 6 == 0) {
                // The cancel question answered "Não", a scan typed while it
                // is up.
                const ProdutoTela& p = Produtos[sorte() % 4];
                ++v.esperado[p.codPeca];
                *parte += QStringLiteral("{F1}") + QString::fromLatin1(p.codigo) + QStringLiteral("\nn");
                v.caixas << QStringLiteral("Cancelamento de venda");
            }
            *parte += Item(sorte, v.esperado);
        }
        const int fim = int(sorte() % 12);
        v.cancela = fim == 0;
        if (v.cancela) {
            *parte += QStringLiteral("{F1}s");
            v.caixas << QStringLiteral("Cancelamento de venda");
            return v;
        }
        if (sorte() % 4 == 0) {
            // Alt+D: 1,00 off the sale.
            *parte += QStringLiteral("{Alt+d}1\n");
            v.desconto = QStringLiteral("1,00");
        }
        *parte += QStringLiteral("{F6}9999\n");
        v.finaliza = fim > 2;
        v.logOut = fim == 3 || fim == 4;
        if (v.finaliza)
            v.fim = QStringLiteral("{F7}\n\n");
        v.fim += v.logOut ? QStringLiteral("{F12}admin") : QStringLiteral("{F1}");
        return v;
    }

    // <teclas> typed; then the keys the till dropped or told unused, and
    // the boxes shown, are read.
    void DigitaConta(const QString& teclas)
    {
        Digita(teclas);
        if (caixa->PalcoCaixa().Pendentes() > 0) {
            perdidas += caixa->PalcoCaixa().Pendentes();
            notas << QStringLiteral("%1 teclas não aplicadas: %2").arg(caixa->PalcoCaixa().Pendentes()).arg(Legivel(teclas));
        }
        const QString aviso = caixa->LinhaAviso->text();
        if (!aviso.isEmpty() && !avisosVistos_.contains(aviso)) {
            ++avisos;
            notas << QStringLiteral("aviso \"%1\" após %2").arg(aviso, Legivel(teclas));
        }
        avisosVistos_ << aviso;
    }

    int perdidas = 0, avisos = 0;
    QStringList notas;

private:
    QStringList avisosVistos_;
};

TEST_P(CaixaGerada, VendasGeradasIguaisAoDigitado)
{
    const int vendas = Ambiente("NORVAT_CAIXA_VENDAS", 12);
    const int semente = Ambiente("NORVAT_CAIXA_SEMENTE", 1);
    std::mt19937 sorte(static_cast<std::mt19937::result_type>(semente));
    QLineEdit* barras = caixa->TxtItem[FrenteCaixa::Itens::CodigoBarra];
    ASSERT_EQ(QApplication::focusWidget(), barras);
    QMap<int, int> vendido;
    int diferencas = 0, guardadas = 0;
    QMap<int, int> primeiro;
    DigitaConta(Primeiro(sorte, primeiro));
    for (int i = 0; i < vendas && !HasFatalFailure(); ++i) {
        SCOPED_TRACE(i);
        servicos.mensagens.clear();
        VendaGerada v = Gera(sorte, primeiro);
        primeiro.clear();
        const auto diferente = [&](const QString& nota) {
            ++diferencas;
            notas << QStringLiteral("venda %1: %2 (digitada %3 | %4 | %5)")
                         .arg(i)
                         .arg(nota, Legivel(v.antesDoCpf), Legivel(v.depoisDoCpf), Legivel(v.fim));
            ADD_FAILURE() << "venda " << i << ": " << nota.toStdString();
        };
        DigitaConta(v.antesDoCpf);
        if (v.cpf) {
            ClicaEm(caixa->TxtCPFCNPJ);
            DigitaConta(v.depoisDoCpf);
        }
        if (v.cancela) {
            // Nothing stored of it; the next sale starts with its first item.
            DigitaConta(Primeiro(sorte, primeiro));
        } else {
            const qint64 numero = UltimaNota();
            if (v.logOut) {
                DigitaConta(v.fim);
                auto* login = qobject_cast<LoginCaixa*>(EsperaJanela("LoginCaixa"));
                if (!login || login->TSenha->text() != QStringLiteral("admin")) {
                    diferente(QStringLiteral("a senha não está só no login: %1").arg(login ? login->TSenha->text() : QStringLiteral("-")));
                    ASSERT_TRUE(login);
                    login->TSenha->setText(QStringLiteral("admin"));
                }
                const QList<QListWidgetItem*> achados = login->ListaUs->findItems(QStringLiteral("ADMIN"), Qt::MatchExactly);
                ASSERT_EQ(achados.size(), 1);
                login->ListaUs->setCurrentItem(achados[0]);
                achados[0]->setSelected(true);
                ClicaEm(login->TSenha);
                DigitaConta(QStringLiteral("\n") + Primeiro(sorte, primeiro));
            } else {
                DigitaConta(v.fim + Primeiro(sorte, primeiro));
            }
            ++guardadas;
            const QMap<int, int> linhas = Linhas(numero);
            if (linhas != v.esperado) {
                QStringList l, e;
                for (auto it = linhas.cbegin(); it != linhas.cend(); ++it)
                    l << QStringLiteral("%1x%2").arg(it.key()).arg(it.value());
                for (auto it = v.esperado.cbegin(); it != v.esperado.cend(); ++it)
                    e << QStringLiteral("%1x%2").arg(it.key()).arg(it.value());
                diferente(QStringLiteral("guardada %1, digitada %2").arg(l.join(' '), e.join(' ')));
            }
            if ((Nota(numero, "Finalizado").toInt() != 0) != v.finaliza)
                diferente(QStringLiteral("finalizada: %1").arg(Nota(numero, "Finalizado")));
            if (v.finaliza && Nota(numero, "FormaPagamento") != QStringLiteral("DINHEIRO-VISTA"))
                diferente(QStringLiteral("forma %1").arg(Nota(numero, "FormaPagamento")));
            if (Nota(numero, "ValorDesconto") != v.desconto)
                diferente(QStringLiteral("desconto %1, digitado %2").arg(Nota(numero, "ValorDesconto"), v.desconto));
            if (v.cpf && Nota(numero, "CpfCnpj") != QStringLiteral("52998224725"))
                diferente(QStringLiteral("CPF %1").arg(Nota(numero, "CpfCnpj")));
            for (auto it = v.esperado.cbegin(); it != v.esperado.cend(); ++it)
                vendido[it.key()] += it.value();
        }
        QStringList titulos;
        for (const auto& m : servicos.mensagens)
            titulos << m.titulo;
        if (titulos != v.caixas)
            diferente(QStringLiteral("caixas %1, esperadas %2").arg(titulos.join(" | "), v.caixas.join(" | ")));
        if (sessao.usuario.nome != QStringLiteral("ADMIN"))
            diferente(QStringLiteral("usuário \"%1\"").arg(sessao.usuario.nome));
        // How far a long run has come.
        if ((i + 1) % 100 == 0) {
            std::printf("  %d vendas: diferenças %d, teclas perdidas %d, avisos %d\n", i + 1, diferencas, perdidas, avisos);
            std::fflush(stdout);
        }
    }
    // The last sale's first line back on the shelf.
    DigitaConta(QStringLiteral("{F1}s"));
    EXPECT_EQ(caixa->LProd->model()->rowCount(), 0);
    int estoque = 0;
    for (const int peca : {701, 702, 703, 704, PecaCurta})
        if (Estoque(peca) != QString::number(EstoqueGerado - vendido.value(peca))) {
            ++estoque;
            ADD_FAILURE() << "estoque de " << peca << ": " << Estoque(peca).toStdString() << ", esperado "
                          << EstoqueGerado - vendido.value(peca);
        }
    const QString resumo = QStringLiteral("caixa gerada (%1): semente %2, %3 vendas (%4 guardadas), diferenças %5, "
                                          "teclas perdidas %6, avisos %7, estoques errados %8")
                               .arg(baseServidor.isEmpty() ? QStringLiteral("arquivo") : QStringLiteral("servidor"))
                               .arg(semente).arg(vendas).arg(guardadas).arg(diferencas).arg(perdidas).arg(avisos)
                               .arg(estoque);
    std::printf("%s\n", qPrintable(resumo));
    for (const QString& n : notas)
        std::printf("  %s\n", qPrintable(n));
    std::fflush(stdout);
    EXPECT_EQ(perdidas, 0);
    EXPECT_EQ(avisos, 0);
}

INSTANTIATE_TEST_SUITE_P(Letra, CaixaGerada, ::testing::Values(100.0),
                         [](const ::testing::TestParamInfo<double>& p) {
                             return "a" + std::to_string(int(p.param));
                         });

} // namespace

} // namespace apps
