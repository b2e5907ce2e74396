// The receipt: a sale in two copies compared with its expected transcript
// (tests/esperado; after a deliberate change write it again with
//   NORVAT_REGRAVA_FICHAS=1 build/bin/pos_tests --gtest_filter='Comprovante*'
// and review the difference), the quote's date line and "Pagar:", the page
// break of a long item list, and a number without a document.
#include "pos/Comprovante.h"
#include "pos/tests/TelaFalsa.h"
#include "platform/saida/SuperficieGravacao.h"
#include "platform/saida/testes/ServicosSaidaTeste.h"
#include "platform/saida/testes/TranscricaoEsperada.h"
#include "nucleo/Ini.h"

#include <QDir>
#include <QFileInfo>
#include "pos/EspacoNomes.h"

namespace pos {

namespace {

using Tipo = ChamadaImpressao::Tipo;

class Comprovante : public BancoCaixa {
protected:
    OpcoesComprovante opcoes;

    void SetUp() override
    {
        BancoCaixa::SetUp();
        banco.Altera("UPDATE Empresa SET NomeEmpresa = 'ELETRÔNICA SANT''ANA', EnderecoEmpresa = 'Rua Sete, 45', "
                      "Site = 'www.santana.com.br', Telefone = '1133334444', EmailSac = 'sac@santana.com.br', "
                      "TelSAC = '08001234', CpfCnpj = '12345678000195', IE = '110042490114', "
                      "ImpriNome = -1, ImpriEndereco = -1, ImpriSite = -1, ImpriSAC = -1, ImpriSuporte = 0, "
                      "ImpriVendas = 0, ImpriCPFCNPJ = -1, NomeNegrito = -1, NomeTamanho = '14'");
        opcoes.agora = QDateTime(QDate(2026, 12, 14), QTime(15, 4, 5));
        opcoes.fotoImp = [] { return true; };
        QImage logo(20, 16, QImage::Format_RGB32);
        logo.fill(Qt::red);
        opcoes.logo = logo;
    }
    void Pedido(qint64 numero, bool orcamento, int itens)
    {
        Insere("CadastroNotaFiscal",
               {{"NumeroPedido", numero}, {"Orcamento", orcamento ? -1 : 0}, {"Finalizado", orcamento ? 0 : -1},
                {"NomeVendedor", "MARIA"}, {"NomeCliente", "JOSÉ D'ÁVILA"}, {"CpfCnpj", "12345678909"},
                {"ValorTotal", "1.250,00"}, {"ValorDesconto", "0,00"}, {"ValorPagar", "1.250,00"},
                {"ValorPago", "0,00"}, {"ValorTroco", "50,00"}, {"FormaPagamento", "30/60 DIAS"},
                {"DataNota", "2024/03/05"}, {"HoraSaida", "10:30"}});
        for (int i = 1; i <= itens; ++i)
            Insere("CadastroPecasNota", {{"NumeroPedido", numero}, {"Armazenado", "PRATELEIRA 2"},
                                         {"CodPeca", QString::number(1000 + i)}, {"Quantidade", "2"},
                                         {"Descricao", QStringLiteral("FONTE ATX %1").arg(i)},
                                         {"ValorVenda", "312,50"}, {"ValorItemTotal", "625,00"}});
    }
    GravacaoImpressao Imprime(const QString& numero, double altura = AreaA4Twips().height())
    {
        auto g = std::make_shared<GravacaoImpressao>();
        {
            SuperficieGravacao s(g, AreaA4Twips().width(), altura);
            DesenhaComprovante(banco, s, numero, opcoes);
            s.EndDoc();
        }
        return *g;
    }
};

// The receipt goes through the one print choice: a fresh install shows the
// printer dialog (a PDF chosen where no printer is installed); printing at
// once with no printer says why nothing came out.
TEST_F(Comprovante, ImpressoPelaEscolhaDeImpressao)
{
    ServicosSaidaTeste saida;
    saida.semImpressora = true;
    DefinePastaPrograma(pasta.Caminho());
    Pedido(30, false, 1);
    const QString pdf = pasta.Arquivo(QStringLiteral("comprovante.pdf"));
    saida.respostasImpressora.push_back(pdf);
    ImprimeComprovante(sessao, QStringLiteral("30"), QStringLiteral("1"));
    EXPECT_EQ(saida.dialogosImpressora, 1);
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(u'|').toStdString();
    EXPECT_GT(QFileInfo(pdf).size(), 0);

    GravaIni(QStringLiteral("Impressao"), QStringLiteral("AutoImpressora"), QStringLiteral("0"), ArquivoIni());
    saida.arquivoPdf.clear();
    ImprimeComprovante(sessao, QStringLiteral("30"), QStringLiteral("1"));
    EXPECT_EQ(saida.dialogosImpressora, 1);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Erro ao imprimir\nNenhuma impressora está instalada.")});
    DefinePastaPrograma(QString());
}

TEST_F(Comprovante, VendaEmDuasViasConfereComOEsperado)
{
    Pedido(42, false, 2);
    opcoes.copias = 2;
    opcoes.autoLinha = true;
    const GravacaoImpressao g = Imprime("42");
    ComparaComEsperado(QDir(QStringLiteral(PASTA_ESPERADOS)).filePath("comprovante.txt"), g.Transcricao());
    // Two headers, three rules and one logo per copy, both starting on page 1.
    EXPECT_EQ(g.Textos().count("Página:  1"), 2);
    EXPECT_EQ(g.DoTipo(Tipo::CaixaCheia).size(), 6u);
    EXPECT_EQ(g.DoTipo(Tipo::Figura).size(), 2u);
    EXPECT_EQ(g.Textos().count("Data : 05-03-2024 Hora : 10:30"), 2);
    EXPECT_TRUE(g.Textos().contains("C.N.P.J: 12-345-678-0001/95--I.E: 110042490114"));
    // Sold "30/60 DIAS": the paper says what is owed, and claims no payment.
    EXPECT_TRUE(g.Textos().contains("A pagar :"));
    EXPECT_FALSE(g.Textos().contains("Pago :"));
    EXPECT_FALSE(g.Textos().contains("Troco :"));
    // A shelf too long for its column prints whole under its item.
    EXPECT_EQ(g.Textos().count("Local: PRATELEIRA 2"), 4);
    EXPECT_TRUE(g.Textos().contains("Pedido : 42"));
}

TEST_F(Comprovante, OrcamentoMostraOMomentoEOValorAPagar)
{
    Pedido(7, true, 1);
    opcoes.autoLinha = false;
    opcoes.fotoImp = [] { return false; };
    const GravacaoImpressao g = Imprime("7");
    EXPECT_TRUE(g.Textos().contains("Data : 14-12-2026 Hora : 15:04:05"));
    EXPECT_TRUE(g.Textos().contains("Pagar:"));
    EXPECT_FALSE(g.Textos().contains("Pago :"));
    EXPECT_TRUE(g.DoTipo(Tipo::CaixaCheia).empty());
    EXPECT_TRUE(g.DoTipo(Tipo::Figura).empty());
    // The date line and the order number share one row.
    const auto& c = g.chamadas;
    double yData = -1, yPedido = -2;
    for (const ChamadaImpressao& ch : c) {
        if (ch.texto.startsWith("Data : "))
            yData = ch.y;
        if (ch.texto == "Pedido : 7")
            yPedido = ch.y;
    }
    EXPECT_EQ(yData, yPedido);
}

TEST_F(Comprovante, ListaLongaQuebraPaginaSoNosItens)
{
    Pedido(9, false, 60);
    const GravacaoImpressao g = Imprime("9", 8000);
    EXPECT_TRUE(g.Textos().contains("Página:  2"));
    EXPECT_FALSE(g.DoTipo(Tipo::NovaPagina).empty());
    // The new page starts with its page line at the top.
    for (const ChamadaImpressao& ch : g.chamadas)
        if (ch.texto == "Página:  2") {
            EXPECT_EQ(ch.y, 0);
            EXPECT_EQ(ch.x, 0);
        }
    // No row starts at or below one inch above the bottom.
    for (const ChamadaImpressao& ch : g.chamadas)
        if (ch.texto.startsWith("FONTE ATX")) {
            EXPECT_LT(ch.y, 8000 - 1440) << ch.texto.toStdString();
        }
}

TEST_F(Comprovante, NumeroSemDocumentoNaoTemRodape)
{
    const GravacaoImpressao g = Imprime("555");
    EXPECT_TRUE(g.Textos().contains("Página:  1"));
    EXPECT_FALSE(g.Textos().contains("Total :"));
    opcoes.copias = 0;
    EXPECT_TRUE(Imprime("555").Textos().isEmpty());
}

} // namespace

} // namespace pos
