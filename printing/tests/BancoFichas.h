/*
 * Gives print tests a ready database, ini file and logo in a temporary folder, plus sample values
 * for each kind of request. SetUp prepares the database first, then the files and settings, then
 * the session, and ends with GravaAmostra, which writes the rows through Peca and Insere. The
 * static builders take the customer from Cliente(), so that order, parts, visit and receipt agree
 * on the name. Pedido wraps one of those samples as the request for a given Ficha. A derived
 * fixture that overrides SetUp has to call this one before it uses the folder or the rows.
 */
#pragma once
// A shop with one sample service order, its parts, a visit's material with
// rows meant to be left out, a filled company row, the printing settings and
// a logo, for the tests of the sheets and of the Word filler. Documents are
// recorded by the scriptable output services.

#include "nucleo/Ini.h"
#include "platform/saida/testes/ServicosSaidaTeste.h"
#include "printing/ImprimeFicha.h"
#include "schema/testes/BancoLoja.h"

#include <QImage>
#include "printing/EspacoNomes.h"

namespace printing {

class BancoFichas : public BancoLoja<> {
protected:
    // Tests set its programs and replies before the call under test and read the recorded runs
    // after it.
    ServicosSaidaTeste saida;

    // The sample order, with an apostrophe, accents, line breaks, "&" and "<".
    static QString Cliente() { return QStringLiteral("JOSÉ D'ÁVILA & FILHOS <ME>"); }
    // An order is found by number and customer name together; either one alone also matches other
    // rows written below.
    static ChaveOrdem Chave() { return {QStringLiteral("123"), Cliente()}; }

    void SetUp() override
    {
        PreparaBanco(ModeloBancoNovo());
        DefinePastaPrograma(pasta.Caminho());
        Impressao(QStringLiteral("AutoLinha"), QStringLiteral("1"));
        Impressao(QStringLiteral("FotoImp"), QStringLiteral("1"));
        // Pixels of a new QImage are uninitialised, so the fill below is what makes the picture
        // the same on every run.
        QImage logo(40, 32, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        // A failed save ends SetUp here, and GoogleTest then skips the test body, so no test runs
        // without its logo or rows.
        ASSERT_TRUE(logo.save(pasta.Arquivo(QStringLiteral("logo.png"))));
        GravaIni(QStringLiteral("Imagem"), QStringLiteral("Foto"), pasta.Arquivo(QStringLiteral("logo.png")),
                 ArquivoIni());
        sessao.usuario.nome = QStringLiteral("MARIA");
        sessao.empresa.DadoNota = true;
        GravaAmostra();
    }

    void TearDown() override
    {
        DefinePastaPrograma(QString());
        BancoLoja::TearDown();
    }

    // Writes to the same ini file as SetUp, so a test that wants another value calls this after
    // SetUp, which sets AutoLinha and FotoImp to 1.
    void Impressao(const QString& chave, const QString& valor)
    {
        GravaIni(QStringLiteral("Impressao"), chave, valor, ArquivoIni());
    }

    void GravaAmostra()
    {
        // There is no WHERE, so the update fills the company row the new database already holds;
        // without such a row it would change nothing. The fourteen values bind by position, while
        // flags and the name size are literals in the SQL.
        banco.Altera(
            "UPDATE Empresa SET NomeEmpresa = ?, EnderecoEmpresa = ?, Site = ?, Telefone = ?, EmailSac = ?, "
            "TelSAC = ?, EmailSuporte = ?, TelSuporte = ?, EmailVendas = ?, TelVendas = ?, CpfCnpj = ?, IE = ?, "
            "MensagemEntrada = ?, ImpriMenEntrada = -1, MensagemSaida = ?, ImpriMenSaida = -1, NomeTamanho = '14', "
            "EnderecoNegrito = 0, SiteNegrito = -1",
            {QStringLiteral("ELETRÔNICA SANT'ANA"), QStringLiteral("Rua das Flores, 12 - Centro"),
             QStringLiteral("www.santana.com.br"), QStringLiteral("(11)3333-4444"), QStringLiteral("sac@santana.com.br"),
             QStringLiteral("0800-123"), QStringLiteral("suporte@santana.com.br"), QStringLiteral("(11)3333-5555"),
             QStringLiteral("vendas@santana.com.br"), QStringLiteral("(11)3333-6666"), QStringLiteral("12345678000195"),
             QStringLiteral("110042490114"),
             QStringLiteral("Aparelhos não retirados em 90 dias serão vendidos.\r\nGarantia de 90 dias."),
             QStringLiteral("Garantia de 90 dias sobre o serviço executado.")});
        // The amounts agree: 300,00 labour plus 950,00 parts make 1.250,00, and less the 50,00
        // discount 1.200,00. Money is stored as Brazilian text and dates as year/month/day, so
        // tests can see which fields get reformatted on the way out.
        Insere(QStringLiteral("OrdemServico"),
               {{"CodOs", 123},
                {"NomeCliente", Cliente()},
                {"CodCliente", "0000042"},
                {"CpfCnpj", "12345678909"},
                {"Endereco", "Rua Sete, \"fundos\"\r\nportão azul"},
                {"Ncasa", "45"},
                {"Bairro", "Vila Nova"},
                {"Cidade", "São Paulo"},
                {"Telefone", "(11)2222-1111"},
                {"Celular", "(11)99999-0000"},
                {"Tipo", "TELEVISOR"},
                {"Marca", "SEMP & CIA"},
                {"Modelo", "LED 42\" <X>"},
                {"NumeroSerie", "SN-0099"},
                {"CorProduto", "PRETO"},
                {"Certificado", "C-77"},
                {"NotaFiscal", "4455"},
                {"DataNota", "2025/06/30"},
                {"Revendedor", "LOJAS D'OURO"},
                {"EstadoAparelho", "Riscos na tampa"},
                {"Acessorio", "Controle remoto"},
                {"Sintoma", "Não liga,Sem imagem,"},
                {"DefeitoReal", "Fonte queimada"},
                {"Observacao", "Cliente pede orçamento\r\nligar antes"},
                {"Armazenado", "Prateleira 3"},
                {"DataEntrada", "2026/12/01"},
                {"DataSaida", "2026/12/10"},
                {"DataEntrega", "2026/12/08"},
                {"ServicoExecutado", "Troca da fonte\r\nlimpeza geral"},
                {"Tecnico", "PEDRO"},
                {"StatusConserto", "Consertado"},
                {"ValorPagar", "1.250,00"},
                {"ValorPago", "1.200,00"},
                {"ValorDesconto", "50,00"},
                {"MaoObra", "300,00"},
                {"ValorVenda", "950,00"},
                {"OsAlterado", "ANA"},
                {"CodFabrica", "F-1234567"},
                {"Fabrica", -1},
                {"Garantia", -1},
                {"ChamadoTecnico", -1}});
        // Another order of the same customer: not printed for the sample.
        Insere(QStringLiteral("OrdemServico"), {{"CodOs", 124}, {"NomeCliente", Cliente()}, {"Tipo", "OUTRA"}});
        // This part and the next one add up to the order's ValorVenda: 900,00 + 50,00 = 950,00.
        Peca(123, Cliente(), "4711", "Fonte 12V & filtro", "1", "900,00", "900,00");
        Peca(123, Cliente(), "0000", "Fusível <5A>", "2", "25,00", "50,00");
        // Same number and customer as the order; only TipoVisita sets this row apart, so a query
        // that ignores that column would print it with the order's parts.
        Peca(123, Cliente(), "9", "MATERIAL DA VISITA 123", "1", "1,00", "1,00", true);
        // The material of visit 7, and rows of other visits and of an order
        // that a pattern match would mix in.
        Peca(7, Cliente(), "501", "Cabo coaxial", "10", "2,50", "25,00", true);
        // With the cable above, the visit's material comes to 25,00 + 5,00 = 30,00; added to 80,00
        // labour it gives the 110,00 of VisitaAmostra.
        Peca(7, Cliente(), "502", "Conector F", "4", "1,25", "5,00", true);
        // 17 ends in 7, so a match on the end of the number would take this row for visit 7.
        Peca(17, Cliente(), "9", "MATERIAL DA VISITA 17", "1", "1,00", "1,00", true);
        Peca(7, Cliente(), "9", "PEÇA DA ORDEM 7", "1", "1,00", "1,00");
    }

    void Peca(int codOs, const QString& nome, const char* cod, const char* descricao, const char* quant,
              const char* unitario, const char* total, bool visita = false)
    {
        QHash<QString, QVariant> v{{"CodOs", codOs},
                                   {"NomeCliente", nome},
                                   {"CodPeca", cod},
                                   {"Descricao", QString::fromUtf8(descricao)},
                                   {"Quantidade", quant},
                                   {"ValorVenda", unitario},
                                   {"ValorTotal", total}};
        // Order rows leave TipoVisita out of the insert altogether, so the column keeps whatever
        // the table gives by default.
        if (visita)
            v.insert(QStringLiteral("TipoVisita"), QStringLiteral("VisitaTecnico"));
        Insere(QStringLiteral("PecasAplicadas"), v);
    }

    // Number 7 and the customer tie these values to the visit rows of GravaAmostra; change them
    // together.
    static ValoresVisita VisitaAmostra()
    {
        ValoresVisita v;
        v.dataSolicitada = QDate(2026, 12, 15);
        v.numero = QStringLiteral("7");
        v.cliente = Cliente();
        v.enderecoTelefones = QStringLiteral("Rua Sete, 45 - Vila Nova\r\nTel (11)2222-1111");
        v.solicitacao = QStringLiteral("Instalar antena\nverificar sinal");
        v.dataAtendida = QStringLiteral("16/12/2026");
        v.maoObra = QStringLiteral("80,00");
        v.valorPecas = QStringLiteral("0,00");
        v.valorPagar = QStringLiteral("110,00");
        return v;
    }

    // The instalment fits the order: three of 400,00 make its 1.200,00 paid. Payment falls one day
    // before the due date.
    static ValoresRecibo ReciboAmostra()
    {
        ValoresRecibo r;
        r.cliente = Cliente();
        r.dataVencimento = QStringLiteral("10/01/2027");
        r.dataCompra = QStringLiteral("10/12/2026");
        r.valorParcela = QStringLiteral("400,00");
        r.codVenda = QStringLiteral("123");
        r.numeroParcela = QStringLiteral("1/3");
        r.tipoVenda = QStringLiteral("Ordem Serviço");
        r.tipoPagamento = QStringLiteral("Carnê");
        r.dataPagamento = QDate(2027, 1, 9);
        r.formaPagamento = QStringLiteral("Dinheiro");
        r.valorPago = QStringLiteral("400,00");
        r.observacao = QStringLiteral("Pago no balcão");
        return r;
    }

    // A Ficha without a case of its own becomes a request for the sample order, so a new kind that
    // needs other data must get its case here.
    static PedidoFicha Pedido(Ficha tipo)
    {
        switch (tipo) {
        case Ficha::Visita: return PedidoFicha::DaVisita(VisitaAmostra());
        case Ficha::Recibo: return PedidoFicha::DoRecibo(ReciboAmostra());
        default: return PedidoFicha::DaOrdem(Chave().codOs, Chave().nomeCliente);
        }
    }
};

} // namespace printing
