/*
 * Draws the body of each kind of sheet on a DesenhoFicha that the caller has already set up, from
 * rows and values that were read beforehand. A row of several items is opened with NovaLinha and
 * has a Volta between one item and the next, which keeps them side by side; an item written
 * without Volta after it ends its line. Small helpers draw the blocks that several sheets share,
 * and the public functions string them together in printing order. State travels in the
 * DesenhoFicha: the current position, the font, and the two column positions that the parts
 * heading leaves for the parts rows.
 */
#include "printing/CorposFicha.h"

#include "nucleo/Valores.h"
#include "platform/saida/SuperficieImpressao.h"
#include "printing/DesenhoFicha.h"

#include <QRegularExpression>
#include "printing/EspacoNomes.h"

namespace printing {

namespace {

// "\r\n" stands first so that a Windows line break matches once; with "\r" tried before it, the
// pair would count as two breaks. The expression is built on the first call and kept, so the
// returned reference stays valid.
const QRegularExpression& QuebraDeLinha()
{
    static const QRegularExpression quebra(QStringLiteral("\r\n|\n|\r"));
    return quebra;
}

QString Assinatura()
{
    return QStringLiteral("Ass: ") + QString(40, QLatin1Char('-'));
}

// A line of its own at the left margin, followed by the rule.
void LinhaComRegua(DesenhoFicha& d, const QString& texto)
{
    // No NovaLinha is needed, since nothing else shares this line.
    d.Escreve(texto, Posicao::Esquerda, 10);
    d.Regua();
}

// Row B (name, telephone, device type) and its rule.
void LinhaCliente(DesenhoFicha& d, const LinhaFicha& o)
{
    // Opens the row that the three items below share. The last has no Volta after it, so the rule
    // comes under the whole row.
    d.NovaLinha();
    d.Escreve(QStringLiteral("Nome: ") + o.Texto(QStringLiteral("NomeCliente")), Posicao::Esquerda, 10);
    d.Volta();
    // The phones are kept as digits: shown through their masks.
    d.Escreve(QStringLiteral("Tel: ") + MascaraTelefone(o.Texto(QStringLiteral("Telefone"))) + QStringLiteral("  Cel: ")
                  + MascaraTelefone(o.Texto(QStringLiteral("Celular"))),
              Posicao::Centro, 10);
    d.Volta();
    d.Escreve(QStringLiteral("Tipo: ") + o.Texto(QStringLiteral("Tipo")), Posicao::Direita, 10);
    d.Regua();
}

// The device's condition, accessories and reported defect, each with its rule.
void EstadoDoAparelho(DesenhoFicha& d, const LinhaFicha& o)
{
    LinhaComRegua(d, QStringLiteral("Estado Aparelho: ") + o.Texto(QStringLiteral("EstadoAparelho")));
    LinhaComRegua(d, QStringLiteral("Acessório: ") + o.Texto(QStringLiteral("Acessorio")));
    LinhaComRegua(d, QStringLiteral("Sintoma: ") + o.Texto(QStringLiteral("Sintoma")));
}

QString ServicoExecutado(const LinhaFicha& o)
{
    return QStringLiteral("Serv/Executado: ") + o.Texto(QStringLiteral("ServicoExecutado"));
}

// Rows B and C, the invoice group and the device's state, as the intake and
// exit sheets share them.
void ClienteEAparelho(DesenhoFicha& d, const LinhaFicha& o, const AmbienteFicha& a)
{
    LinhaCliente(d, o);
    d.NovaLinha();
    d.Escreve(QStringLiteral("Marca: ") + o.Texto(QStringLiteral("Marca")), Posicao::Esquerda, 10);
    d.Volta();
    d.Escreve(QStringLiteral("Model: ") + o.Texto(QStringLiteral("Modelo")), Posicao::Terco, 10);
    d.Volta();
    d.Escreve(QStringLiteral("Cor: ") + o.Texto(QStringLiteral("CorProduto")), Posicao::Direita4000, 10);
    d.Volta();
    d.Escreve(QStringLiteral("Série: ") + o.Texto(QStringLiteral("NumeroSerie")), Posicao::Direita, 10);
    // The invoice group closes the device row with its own rule and leaves its last line, the
    // dealer, open. The rule after the block then closes the dealer line, or the device row when
    // dadoNota is off, so neither case gets a doubled or missing rule.
    if (a.dadoNota) {
        d.Regua();
        d.NovaLinha();
        d.Escreve(QStringLiteral("Certficado: ") + o.Texto(QStringLiteral("Certificado")), Posicao::Esquerda, 10);
        d.Volta();
        d.Escreve(QStringLiteral("N.F: ") + o.Texto(QStringLiteral("NotaFiscal")), Posicao::Centro, 10);
        d.Volta();
        d.Escreve(QStringLiteral("Data N.F: ") + o.Texto(QStringLiteral("DataNota")), Posicao::Direita, 10);
        d.Regua();
        // Stands alone on its line, so it goes without NovaLinha and Volta.
        d.Escreve(QStringLiteral("Revendedor: ") + o.Texto(QStringLiteral("Revendedor")), Posicao::Esquerda, 10);
    }
    d.Regua();
    EstadoDoAparelho(d, o);
}

// "Atendido por: " and the signature line on one row.
void LinhaAssinatura(DesenhoFicha& d, const AmbienteFicha& a, double tamanho)
{
    // The size is a parameter because the exit sheet signs in 8 points and the other sheets in 10.
    d.NovaLinha();
    d.Escreve(QStringLiteral("Atendido por: ") + a.usuario, Posicao::Esquerda, tamanho);
    d.Volta();
    d.Escreve(Assinatura(), Posicao::Centro, tamanho);
}

// The header row of the parts table; keeps where "Descrição" and "Quant" went.
void TituloPecas(DesenhoFicha& d)
{
    d.NovaLinha();
    d.Escreve(QStringLiteral("Cód/Peça"), Posicao::Esquerda, 10);
    d.Volta();
    // Escreve returns the X at which it put the text. LinhaPeca reads both kept values, so this
    // heading has to be drawn before any parts row on the same DesenhoFicha.
    d.xDescricao = d.Escreve(QStringLiteral("Descrição"), Posicao::Coluna2, 10);
    d.Volta();
    d.xQuant = d.Escreve(QStringLiteral("Quant"), Posicao::Coluna3, 10);
    d.Volta();
    d.Escreve(QStringLiteral("Unitário"), Posicao::Coluna4, 10);
    d.Volta();
    d.Escreve(QStringLiteral("Total"), Posicao::Direita, 10);
    d.Regua();
}

void LinhaPeca(DesenhoFicha& d, const LinhaFicha& peca)
{
    d.NovaLinha();
    d.EscreveEm(peca.Texto(QStringLiteral("CodPeca")), 200, 10);
    d.Volta();
    // Description and quantity start exactly under their headings through the kept X, however wide
    // those texts are. The two amounts use the same placement rule as their headings instead.
    d.EscreveEm(peca.Texto(QStringLiteral("Descricao")), d.xDescricao, 10);
    d.Volta();
    d.EscreveEm(peca.Texto(QStringLiteral("Quantidade")), d.xQuant, 10);
    d.Volta();
    d.Escreve(peca.Texto(QStringLiteral("ValorVenda")), Posicao::Coluna4, 10);
    d.Volta();
    d.Escreve(peca.Texto(QStringLiteral("ValorTotal")), Posicao::Direita, 10);
}

// One total: its label ending 1400 twips from the right edge, its amount 200.
// An amount left out (the visit's "0,00") leaves an empty line in its place.
void LinhaTotal(DesenhoFicha& d, const QString& rotulo, const QString& valor, bool imprimeValor = true)
{
    d.NovaLinha();
    d.Escreve(rotulo, Posicao::RotuloTotal, 10);
    d.Volta();
    if (imprimeValor) {
        d.Escreve(valor, Posicao::Direita, 10);
    } else {
        // Stands in for the amount: the size is set as Escreve would get it, and the empty Print
        // moves on so that the next total does not land on this row.
        d.p.FontSize(10);
        d.p.Print();
    }
}

// Row A of the quote and the visit: the label and value at the left in 12
// points, the number at the right in 18.
void LinhaNumero(DesenhoFicha& d, const QString& esquerda, const QString& numero, double tamanhoNumero)
{
    d.NovaLinha();
    d.Escreve(esquerda, Posicao::Esquerda, 12);
    d.Volta();
    d.Escreve(QStringLiteral("O.S: ") + numero, Posicao::Direita, tamanhoNumero);
}

// Every line break followed by two blanks, so the lines after the first
// start indented under the first.
QString RecuaLinhas(const QString& texto)
{
    // Works on a copy, because replace changes the string in place. "a\nb" becomes "a\r\n  b"; the
    // first line gets no blanks here, as its indent comes from Posicao::Recuo.
    return QString(texto).replace(QuebraDeLinha(), QStringLiteral("\r\n  "));
}

} // namespace

QString EnderecoEmUmaLinha(const LinhaFicha& o)
{
    QString r = o.Texto(QStringLiteral("Endereco")) + QStringLiteral(" - ") + o.Texto(QStringLiteral("Ncasa")) +
                QStringLiteral(" - ") + o.Texto(QStringLiteral("Bairro"));
    // Replacing after the join covers breaks in all three fields. Street "Rua A\r\nFundos", number
    // "12" and district "Centro" give "Rua A - Fundos - 12 - Centro". Empty fields keep their
    // separators.
    return r.replace(QuebraDeLinha(), QStringLiteral(" - "));
}

// Draws the order number once at the top and three times across the foot, with the shared client
// and device block, the company's message and the signature in between.
void CorpoEntrada(DesenhoFicha& d, const LinhaFicha& o, const LinhaFicha& empresa, const AmbienteFicha& a)
{
    const QString os = QStringLiteral("O.S: ") + o.Texto(QStringLiteral("CodOs"));
    d.NovaLinha();
    d.Escreve(QStringLiteral("Data entrada: ") + MostraData(o.Texto(QStringLiteral("DataEntrada"))), Posicao::Esquerda,
              12);
    // Sim needs a stored value other than zero, so an order without a warranty value gets no
    // warranty line. The line is written before Volta and in smaller type, below the entry date
    // and still at the left.
    if (o.Sim(QStringLiteral("Garantia")))
        d.Escreve(QStringLiteral("garantia O.S Loja/Fábrica: ") + o.Texto(QStringLiteral("CodFabrica")),
                  Posicao::Esquerda, 8);
    d.Volta();
    d.Escreve(os, Posicao::Direita, 22);
    d.Regua();
    ClienteEAparelho(d, o, a);
    // A flag without a value counts as yes, so the message is left out only by an explicit zero.
    if (empresa.NaoEhNao(QStringLiteral("ImpriMenEntrada")))
        d.Escreve(empresa.Texto(QStringLiteral("MensagemEntrada")), Posicao::Esquerda, 10);
    // The size is set first because the message, when printed, and the block before it are not
    // meant to decide the height of this empty line.
    d.p.FontSize(10);
    d.p.Print();
    LinhaAssinatura(d, a, 10);
    d.Regua();
    d.NovaLinha();
    d.Escreve(os, Posicao::Esquerda, 22);
    d.Volta();
    d.Escreve(os, Posicao::Centro, 22);
    d.Volta();
    d.Escreve(os, Posicao::Direita, 22);
    d.Regua();
    // Unlike the warranty test above, a missing value prints the address here; only a stored zero
    // leaves it out.
    if (o.NaoEhNao(QStringLiteral("ChamadoTecnico"))) {
        d.Escreve(QStringLiteral("Dados para buscar o aparelho no domicilio:"), Posicao::Esquerda, 8);
        d.Escreve(EnderecoEmUmaLinha(o), Posicao::Esquerda, 8);
    }
}

void CorpoSaida(DesenhoFicha& d, const LinhaFicha& o, const PagamentoFicha& pagamento, const LinhaFicha& empresa,
                const AmbienteFicha& a)
{
    d.NovaLinha();
    d.Escreve(QStringLiteral("Data saída: ") + MostraData(o.Texto(QStringLiteral("DataSaida"))), Posicao::Esquerda,
              12);
    d.Volta();
    d.Escreve(QStringLiteral("O.S: ") + o.Texto(QStringLiteral("CodOs")), Posicao::Direita, 22);
    d.Regua();
    ClienteEAparelho(d, o, a);
    LinhaComRegua(d, ServicoExecutado(o));
    LinhaComRegua(d, QStringLiteral("Obs: ") + o.Texto(QStringLiteral("Observacao")));
    if (empresa.NaoEhNao(QStringLiteral("ImpriMenSaida")))
        d.Escreve(empresa.Texto(QStringLiteral("MensagemSaida")), Posicao::Esquerda, 10);
    // Closes the message. Without a message it follows directly on the rule under "Obs: ".
    d.Regua();
    // Bold covers everything from the totals to the amount still owed, and is turned off before
    // the signature. A line added between the two calls comes out bold.
    d.p.FontBold(true);
    d.Escreve(QStringLiteral("Valor Total: ") + o.Texto(QStringLiteral("ValorPagar")), Posicao::Direita, 10);
    d.Escreve(QStringLiteral("Valor Desc: ") + o.Texto(QStringLiteral("ValorDesconto")), Posicao::Direita, 10);
    d.Escreve(QStringLiteral("Valor pago: ") + o.Texto(QStringLiteral("ValorPago")), Posicao::Direita, 14);
    // No payment movement found for the order leaves forma empty, and the label is then dropped
    // rather than printed alone.
    if (!pagamento.forma.isEmpty())
        d.Escreve(QStringLiteral("Forma pagamento: ") + pagamento.forma, Posicao::Direita, 10);
    // All values go into one arg call, which fills the places in a single pass. With chained
    // calls, a "%2" inside a stored text such as a bank name would be taken for a place to fill.
    for (const LinhaFicha& parcela : pagamento.parcelas)
        d.Escreve(QStringLiteral("Parcela: %1  Valor parcela: %2  Data vencimento: %3")
                      .arg(parcela.Texto(QStringLiteral("NumeroParcela")),
                           parcela.Texto(QStringLiteral("ValorParcela")),
                           MostraData(parcela.Texto(QStringLiteral("DataVencimento")))),
                  Posicao::Direita, 10);
    for (const LinhaFicha& cheque : pagamento.cheques)
        d.Escreve(QStringLiteral("Cheque nº: %1  Banco: %2  Valor: %3  Data vencimento: %4")
                      .arg(cheque.Texto(QStringLiteral("NumeroCheque")), cheque.Texto(QStringLiteral("NomeBanco")),
                           cheque.Texto(QStringLiteral("ValorParcela")),
                           MostraData(cheque.Texto(QStringLiteral("DataVencimento")))),
                  Posicao::Direita, 10);
    // Printed only when the amount is above zero; a fully settled order shows no such line.
    if (pagamento.devido > Centavos())
        d.Escreve(QStringLiteral("Falta receber: ") + FormataDinheiro(pagamento.devido), Posicao::Direita, 10);
    d.p.Print();
    d.p.FontBold(false);
    LinhaAssinatura(d, a, 8);
    d.p.Print();
    d.Escreve(QStringLiteral("Dados para entrega no domicilio:"), Posicao::Esquerda, 8);
    d.Escreve(EnderecoEmUmaLinha(o), Posicao::Esquerda, 8);
}

// Shares the client, condition and parts helpers with the other sheets, but draws its own device
// row, without the colour and the invoice group.
void CorpoOrcamento(DesenhoFicha& d, const LinhaFicha& o, const QList<LinhaFicha>& pecas, const AmbienteFicha& a)
{
    d.Regua();
    LinhaNumero(d, QStringLiteral("Data saída: ") + o.Texto(QStringLiteral("DataSaida")),
                o.Texto(QStringLiteral("CodOs")), 18);
    d.Regua();
    LinhaCliente(d, o);
    d.NovaLinha();
    d.Escreve(QStringLiteral("Marca: ") + o.Texto(QStringLiteral("Marca")), Posicao::Esquerda, 10);
    d.Volta();
    d.Escreve(QStringLiteral("Model: ") + o.Texto(QStringLiteral("Modelo")), Posicao::Centro, 10);
    d.Volta();
    d.Escreve(QStringLiteral("Série: ") + o.Texto(QStringLiteral("NumeroSerie")), Posicao::Direita, 10);
    d.Regua();
    EstadoDoAparelho(d, o);
    LinhaComRegua(d, ServicoExecutado(o));
    // Has to come before the loop, which places its columns by the positions kept here. An empty
    // list leaves the heading followed by the closing rule.
    TituloPecas(d);
    for (const LinhaFicha& peca : pecas)
        LinhaPeca(d, peca);
    d.Regua();
    LinhaTotal(d, QStringLiteral("Total de peças :"), o.Texto(QStringLiteral("ValorVenda")));
    LinhaTotal(d, QStringLiteral("Mão de obra :"), o.Texto(QStringLiteral("MaoObra")));
    LinhaTotal(d, QStringLiteral("Valor pago :"), o.Texto(QStringLiteral("ValorPagar")));
    d.p.Print();
    LinhaAssinatura(d, a, 10);
}

void CorpoVisita(DesenhoFicha& d, const ValoresVisita& v, const QList<LinhaFicha>& material, const AmbienteFicha& a)
{
    d.Regua();
    LinhaNumero(d, QStringLiteral("Data Solicitada: ") + DataMostrada(v.dataSolicitada), v.numero, 18);
    d.Regua();
    LinhaComRegua(d, QStringLiteral("Nome: ") + v.cliente);
    LinhaComRegua(d, QStringLiteral("Endereço,Telefones:"));
    // The label has its own ruled line above, so the text, which may run over several lines,
    // starts below it at the indent.
    d.Escreve(RecuaLinhas(v.enderecoTelefones), Posicao::Recuo, 10);
    d.Regua();
    LinhaComRegua(d, QStringLiteral("Solicitação:"));
    d.Escreve(RecuaLinhas(v.solicitacao), Posicao::Recuo, 10);
    d.Regua();
    TituloPecas(d);
    // Without material, eleven empty lines of 10 points keep the table open at a fixed height; the
    // loop after it then has nothing to draw.
    if (material.isEmpty()) {
        d.p.FontSize(10);
        for (int i = 0; i < 11; ++i)
            d.p.Print();
    }
    for (const LinhaFicha& peca : material)
        LinhaPeca(d, peca);
    d.Regua();
    const QString zero = QStringLiteral("0,00");
    // The comparison is on text: only exactly "0,00" is held back, while "0" or "0,0" would be
    // printed.
    LinhaTotal(d, QStringLiteral("Total de peças :"), v.valorPecas, v.valorPecas != zero);
    LinhaTotal(d, QStringLiteral("Mão de obra :"), v.maoObra, v.maoObra != zero);
    LinhaTotal(d, QStringLiteral("Valor pago :"), v.valorPagar, v.valorPagar != zero);
    // The date of attendance goes on the label's row, one blank after it.
    const QString rotulo = QStringLiteral("Data Atendida :");
    d.NovaLinha();
    d.Escreve(rotulo, Posicao::Esquerda, 10);
    d.Volta();
    // The label starts at 200, so the date goes to 200 plus the width of the label with one blank.
    // If that width is 1300, the date starts at 1500. The width is asked for after the label was
    // written, with the label's font in force.
    d.EscreveEm(v.dataAtendida, 200 + d.p.TextWidth(rotulo + QLatin1Char(' ')), 10);
    d.p.Print();
    LinhaAssinatura(d, a, 10);
}

void CorpoRecibo(DesenhoFicha& d, const ValoresRecibo& r)
{
    // The order here is the printing order. Labels are plain UTF-8 literals, turned into QString
    // when printed, since several have accents.
    const std::pair<const char*, QString> linhas[] = {
        {"Data compra: ", r.dataCompra},
        {"Data vencimento: ", r.dataVencimento},
        {"Descrição,nº Venda/O.S: ", r.codVenda},
        {"Cli/Tit: ", r.cliente},
        {"Tipo recebimento: ", r.tipoPagamento},
        {"Origem:: ", r.tipoVenda},
        {"Parcela: ", r.numeroParcela},
        {"Valor parcela: ", r.valorParcela},
        {"Data pagamento: ", DataMostrada(r.dataPagamento)},
        {"Tipo recebimento: ", r.formaPagamento},
        {"Valor pago: ", r.valorPago},
        {"Troco: ", r.troco},
        {"Observação: ", r.observacao},
    };
    d.p.FontSize(8);
    for (const auto& [rotulo, valor] : linhas) {
        // A payment of the instalment exactly has no change to print.
        if (qstrcmp(rotulo, "Troco: ") == 0 && valor.isEmpty())
            continue;
        // Set for each printed row, as the row before has moved the position.
        d.p.CurrentX(100);
        d.p.Print(QString::fromUtf8(rotulo) + valor);
    }
    d.p.Print();
    d.ReguaSempre();
}

} // namespace printing
