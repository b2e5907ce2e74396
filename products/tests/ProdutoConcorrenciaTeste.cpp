// Several workstations on one database file (one connection each): stock
// typed at once loses no unit, a price changed elsewhere survives an edit of
// another box, the same box changed elsewhere is told and nothing written,
// and proposed codes are taken again at save.

#include "BancoProdutos.h"

#include "nucleo/Valores.h"
#include "products/ProdutoDados.h"

#include <QThread>
#include <atomic>
#include <memory>
#include "products/EspacoNomes.h"

namespace products {

namespace {

class ProdutoConcorrenciaTeste : public BancoProdutos {
protected:
    // A workstation: its own connection and data class.
    struct Estacao {
        Banco banco;
        std::unique_ptr<ProdutoDados> dados;
    };
    std::vector<std::unique_ptr<Estacao>> estacoes;

    void AbreEstacoes(int n)
    {
        for (int i = 0; i < n; ++i) {
            auto e = std::make_unique<Estacao>();
            ASSERT_TRUE(e->banco.Abre(pasta.Caminho()));
            e->dados = std::make_unique<ProdutoDados>(e->banco);
            estacoes.push_back(std::move(e));
        }
    }

    // The entry the product window builds from a shown row.
    static EntradaProduto EntradaDe(const Registro& r)
    {
        EntradaProduto e;
        for (const QString& c : ProdutoDados::ColunasGravadas())
            e.textos.insert(c, r.Texto(c));
        e.textos.insert(QStringLiteral("CodPeca"), r.codigo);
        e.ativaComissao = EhSim(r.Valor(QStringLiteral("AtivaComissao")));
        e.gravaEstoque = false;
        e.mostrado = r;
        return e;
    }
};

TEST_F(ProdutoConcorrenciaTeste, EstoqueDigitadoEmQuatroEstacoesNaoPerdeUnidades)
{
    const qint64 linha = InsereProduto(2, QStringLiteral("Fusível"), {{"QuantidadeEstoque", "10"}, {"Excluidos", 0}});
    AbreEstacoes(4);
    int gravados = 0, avisados = 0;
    for (int rodada = 0; rodada < 50; ++rodada) {
        // Every workstation shows the product, then each types stock + 1.
        std::vector<Registro> mostrados;
        for (auto& e : estacoes)
            mostrados.push_back(*e->dados->Le(linha));
        for (size_t i = 0; i < estacoes.size(); ++i) {
            EntradaProduto entrada = EntradaDe(mostrados[i]);
            entrada.textos.insert(QStringLiteral("QuantidadeEstoque"),
                                  QString::number(mostrados[i].Texto(QStringLiteral("QuantidadeEstoque")).toInt() + 1));
            entrada.gravaEstoque = true;
            try {
                estacoes[i]->dados->Grava(entrada, linha);
                ++gravados;
            } catch (const ErroRegistroAlterado&) {
                ++avisados;
            }
        }
    }
    EXPECT_EQ(gravados + avisados, 200);
    EXPECT_EQ(gravados, 50); // one a round: the others were told
    EXPECT_EQ(Coluna(linha, "QuantidadeEstoque").toString(), QString::number(10 + gravados));
}

TEST_F(ProdutoConcorrenciaTeste, PrecoAlteradoEmOutraEstacaoSobrevive)
{
    const qint64 linha = InsereProduto(2, QStringLiteral("Fusível"),
                                       {{"PrecoVenda", "10,00"}, {"QuantidadeEstoque", "5"}, {"Excluidos", 0}});
    AbreEstacoes(1);
    ProdutoDados& a = *estacoes[0]->dados;
    const Registro mostrado = *a.Le(linha);

    // The bulk price change runs elsewhere; this workstation edits the description.
    banco.Altera(QStringLiteral("UPDATE Produto SET PrecoVenda = '12,00', QuantidadeEstoque = '4' WHERE rowid = ?"),
                 {linha});
    EntradaProduto e = EntradaDe(mostrado);
    e.textos.insert(QStringLiteral("Descricao"), QStringLiteral("Fusível 5A"));
    a.Grava(e, linha);
    EXPECT_EQ(Coluna(linha, "Descricao").toString(), QStringLiteral("Fusível 5A"));
    EXPECT_EQ(Coluna(linha, "PrecoVenda").toString(), QStringLiteral("12,00"));
    EXPECT_EQ(Coluna(linha, "QuantidadeEstoque").toString(), QStringLiteral("4"));

    // The same box changed elsewhere: nothing written.
    const Registro deNovo = *a.Le(linha);
    banco.Altera(QStringLiteral("UPDATE Produto SET PrecoVenda = '13,00' WHERE rowid = ?"), {linha});
    e = EntradaDe(deNovo);
    e.textos.insert(QStringLiteral("PrecoVenda"), QStringLiteral("15,00"));
    e.textos.insert(QStringLiteral("Descricao"), QStringLiteral("Outro"));
    EXPECT_THROW(a.Grava(e, linha), ErroRegistroAlterado);
    EXPECT_EQ(Coluna(linha, "PrecoVenda").toString(), QStringLiteral("13,00"));
    EXPECT_EQ(Coluna(linha, "Descricao").toString(), QStringLiteral("Fusível 5A"));
}

TEST_F(ProdutoConcorrenciaTeste, CodigoPropostoEhTomadoDeNovoAoGravar)
{
    InsereProduto(7, QStringLiteral("Existente"), {{"Excluidos", 0}});
    AbreEstacoes(4);
    // Four workstations are proposed one code, then all save.
    QStringList propostas;
    for (auto& e : estacoes)
        propostas << QString::number(e->dados->ProximoCodigoProduto());
    EXPECT_EQ(propostas, QStringList({"8", "8", "8", "8"}));
    int recusados = 0;
    QList<qint64> codigos;
    for (int i = 0; i < 4; ++i) {
        EntradaProduto e;
        e.textos.insert(QStringLiteral("CodPeca"), propostas[i]);
        e.textos.insert(QStringLiteral("Descricao"), QStringLiteral("Novo %1").arg(i));
        e.codigoProposto = true;
        try {
            qint64 codigo = 0;
            estacoes[i]->dados->Grava(e, std::nullopt, &codigo);
            codigos << codigo;
        } catch (const ErroCodigoEmUso&) {
            ++recusados;
        }
    }
    EXPECT_EQ(recusados, 0);
    EXPECT_EQ(codigos, QList<qint64>({8, 9, 10, 11}));
    EXPECT_EQ(Conta("Produto", "CodEAN13 = CodPeca"), 4); // an empty bar code takes the code taken

    // A code typed by hand is refused when taken.
    EntradaProduto digitado;
    digitado.textos.insert(QStringLiteral("CodPeca"), QStringLiteral("9"));
    EXPECT_THROW(estacoes[0]->dados->Grava(digitado, std::nullopt), ErroCodigoEmUso);
}

// Four workstations at once, each on its own connection and thread, each
// proposed a code and saving it 250 times: all 1,000 are accepted, each
// under a code of its own.
TEST_F(ProdutoConcorrenciaTeste, MilCodigosPropostosEmQuatroEstacoesTodosAceitos)
{
    const QString caminho = pasta.Caminho();
    std::atomic<int> recusados = 0, falhas = 0;
    QString primeiraFalha;
    const auto estacao = [&](int n) {
        Banco b;
        if (!b.Abre(caminho)) {
            ++falhas;
            return;
        }
        ProdutoDados dados(b);
        for (int i = 0; i < 250; ++i) {
            try {
                EntradaProduto e;
                e.textos.insert(QStringLiteral("CodPeca"), QString::number(dados.ProximoCodigoProduto()));
                e.textos.insert(QStringLiteral("Descricao"), QStringLiteral("Estação %1 nº %2").arg(n).arg(i));
                e.codigoProposto = true;
                dados.Grava(e, std::nullopt);
            } catch (const ErroCodigoEmUso&) {
                ++recusados;
            } catch (const ErroBanco& e) {
                if (++falhas == 1)
                    primeiraFalha = e.Texto();
            }
        }
    };
    std::vector<std::unique_ptr<QThread>> threads;
    for (int n = 0; n < 4; ++n)
        threads.emplace_back(QThread::create(estacao, n));
    for (auto& t : threads)
        t->start();
    for (auto& t : threads)
        t->wait();
    EXPECT_EQ(recusados, 0);
    EXPECT_EQ(falhas, 0) << primeiraFalha.toStdString();
    EXPECT_EQ(Conta("Produto"), 1000);
    EXPECT_EQ(banco.Valor("SELECT count(DISTINCT inteiro(CodPeca)) FROM Produto").toInt(), 1000);
    EXPECT_EQ(banco.Valor("SELECT MAX(inteiro(CodPeca)) FROM Produto").toInt(), 1000);
}

} // namespace

} // namespace products
