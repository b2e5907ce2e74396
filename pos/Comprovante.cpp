#include "pos/Comprovante.h"
#include "accounts/TabelaPagamento.h"
#include "platform/saida/ListaImpressa.h"
#include "pos/DadosVenda.h"
#include "nucleo/Ini.h"
#include "platform/Servicos.h"
#include "nucleo/Valores.h"
#include "nucleo/saida/ErroSaida.h"
#include "platform/saida/ServicosSaida.h"
#include "platform/saida/SuperficieImpressao.h"
#include "printing/Cabecalho.h"
#include "printing/DadosFicha.h"
#include "printing/DesenhoFicha.h"
#include "nucleo/Sessao.h"

#include <QSqlRecord>
#include <algorithm>
#include "pos/EspacoNomes.h"

namespace pos {

namespace {

// What one copy reads: the company row, the items and the order row.
struct DadosComprovante {
    std::optional<LinhaFicha> empresa;
    QList<LinhaFicha> itens;
    std::optional<LinhaFicha> pedido;
};

QList<LinhaFicha> Linhas(Banco& banco, const QString& sql, const QVariantList& valores)
{
    QList<LinhaFicha> r;
    auto q = banco.Executa(sql, valores);
    while (q.next())
        r.append(LinhaFicha(q.record()));
    return r;
}

DadosComprovante LeDados(Banco& banco, const QString& numeroPedido)
{
    DadosComprovante d;
    try {
        d.empresa = DadosFicha(banco).Empresa();
    } catch (const ErroBanco&) {
    }
    try {
        d.itens = Linhas(banco,
                         QStringLiteral("SELECT Armazenado, CodPeca, Quantidade, Descricao, ValorVenda, ValorItemTotal, "
                                        "ValorDesconto FROM CadastroPecasNota WHERE NumeroPedido = ? ORDER BY rowid"),
                         {numeroPedido.trimmed().toLongLong()});
    } catch (const ErroBanco&) {
    }
    try {
        const QList<LinhaFicha> p =
            Linhas(banco,
                   QStringLiteral("SELECT NomeVendedor, NumeroPedido, ValorTotal, Orcamento, DataNota, HoraSaida, "
                                  "ValorDesconto, NomeCliente, ValorPagar, ValorPago, CpfCnpj, ValorTroco, FormaPagamento, "
                                  "Finalizado, DataPedido, HoraPedido, AcrescimoDesconto FROM CadastroNotaFiscal WHERE NumeroPedido = ? LIMIT 1"),
                   {numeroPedido.trimmed().toLongLong()});
        if (!p.isEmpty())
            d.pedido = p.first();
    } catch (const ErroBanco&) {
    }
    return d;
}

void PaginaLinha(SuperficieImpressao& p, int pagina)
{
    p.CurrentX(0);
    p.Print(QStringLiteral("Página: ") + QLatin1Char(' ') + QString::number(pagina));
}

// Text at x on the row that starts at y.
void Em(SuperficieImpressao& p, double x, double y, const QString& texto)
{
    p.CurrentY(y);
    p.CurrentX(x);
    p.Print(texto);
}

QString DataHifen(const QDate& d)
{
    return d.toString(QStringLiteral("dd-MM-yyyy"));
}

// The discount of a whole line (its quantity times the discount per unit),
// empty when the line has none.
QString DescontoDoItem(const LinhaFicha& item)
{
    const Centavos porUnidade = LeDinheiro(item.Texto(QStringLiteral("ValorDesconto"))).value_or(Centavos());
    const qint64 quantidade = LeQuantidadeGuardada(item.Texto(QStringLiteral("Quantidade"))).value_or(0);
    if (porUnidade.EhZero() || quantidade == 0)
        return QString();
    return FormataDinheiro(MultiplicaArredonda(porUnidade, quantidade, 1000).value_or(Centavos()));
}

void Rodape(SuperficieImpressao& p, const LinhaFicha& o, const QDateTime& agora)
{
    const double W = p.ScaleWidth();
    const bool orcamento = o.Sim(QStringLiteral("Orcamento"));
    // A sale order saved at the order desk and not yet paid carries its
    // order date and time, and what is to be paid: its paid amount is none.
    const bool pendente = !orcamento && !o.Sim(QStringLiteral("Finalizado"));
    const bool pagar = orcamento || pendente;
    QString data;
    if (orcamento) {
        data = DataHifen(agora.date()) + QStringLiteral(" Hora : ") + agora.time().toString(QStringLiteral("HH:mm:ss"));
    } else {
        const bool doPedido = pendente && o.Texto(QStringLiteral("DataNota")).trimmed().isEmpty();
        const QString gravada = o.Texto(doPedido ? QStringLiteral("DataPedido") : QStringLiteral("DataNota"));
        const QDate d = LeData(gravada);
        data = (d.isValid() ? DataHifen(d) : gravada) + QStringLiteral(" Hora : ")
            + o.Texto(doPedido ? QStringLiteral("HoraPedido") : QStringLiteral("HoraSaida"));
    }
    struct Linha {
        QString esquerda, rotulo, valor;
    };
    // The paper adds up: total, the discount or the surcharge by its own
    // name, the amount to pay; a sale paid at once then what was paid and
    // the change, a sale paid in instalments what was paid now (if any) and
    // how the rest is owed.
    const QString forma = o.Texto(QStringLiteral("FormaPagamento"));
    const auto termo = accounts::FormaPorNome(forma);
    const bool aPrazo = !pagar && termo && termo->parcelas > 0 && !termo->cheque;
    const QString ajuste = o.Sim(QStringLiteral("AcrescimoDesconto")) ? QStringLiteral("Acréscimo :") : QStringLiteral("Desconto :");
    QList<Linha> linhas = {
        {QStringLiteral("Funcionário : ") + o.Texto(QStringLiteral("NomeVendedor")), QStringLiteral("Total :"),
         o.Texto(QStringLiteral("ValorTotal"))},
        {QStringLiteral("Data : ") + data, ajuste, o.Texto(QStringLiteral("ValorDesconto"))},
        {QStringLiteral("Cliente : ") + o.Texto(QStringLiteral("NomeCliente")),
         pagar ? QStringLiteral("Pagar:") : QStringLiteral("A pagar :"), o.Texto(QStringLiteral("ValorPagar"))},
    };
    const QString cpf = QStringLiteral("CPF/CNPJ : ") + o.Texto(QStringLiteral("CpfCnpj"));
    if (pagar) {
        linhas.append({cpf, QStringLiteral("Troco :"), o.Texto(QStringLiteral("ValorTroco"))});
    } else if (!aPrazo) {
        linhas.append({cpf, QStringLiteral("Pago :"), o.Texto(QStringLiteral("ValorPago"))});
        linhas.append({QString(), QStringLiteral("Troco :"), o.Texto(QStringLiteral("ValorTroco"))});
    } else if (LeDinheiro(o.Texto(QStringLiteral("ValorPago"))).value_or(Centavos()) > Centavos()) {
        // What was handed over now; the instalments hold the rest.
        linhas.append({cpf, QStringLiteral("Pago :"), o.Texto(QStringLiteral("ValorPago"))});
    } else {
        linhas.append({cpf, QString(), QString()});
    }
    linhas.append({QString(), QStringLiteral("Pagamento em :"), forma});
    p.CurrentX(0);
    p.Print();
    for (int i = 0; i < linhas.size(); ++i) {
        const Linha& l = linhas[i];
        const double y = p.CurrentY();
        if (!l.esquerda.isEmpty())
            Em(p, 200, y, l.esquerda);
        if (i == 1) {
            const QString pedido = QStringLiteral("Pedido : ") + o.Texto(QStringLiteral("NumeroPedido"));
            Em(p, (W - p.TextWidth(pedido)) / 3, y, pedido);
        }
        // The label ends 1400 twips before the edge, or a blank's width
        // before a value too long for that (a payment form such as
        // "DINHEIRO-VISTA"), so the two never print over each other.
        const double xValor = W - p.TextWidth(l.valor) - 200;
        const double xRotulo = std::min(W - p.TextWidth(l.rotulo) - 1400, xValor - p.TextWidth(QStringLiteral(" ")) - p.TextWidth(l.rotulo));
        Em(p, xRotulo, y, l.rotulo);
        Em(p, xValor, y, l.valor);
    }
}

void Copia(SuperficieImpressao& p, const DadosComprovante& d, const OpcoesComprovante& o)
{
    DesenhoFicha desenho(p, o.autoLinha);
    // The header ends with its empty line and, with the rules on, a rule.
    if (d.empresa) {
        CabecalhoCompleto(desenho, *d.empresa, o.fotoImp && o.fotoImp(), o.logo);
    } else {
        // No company row: only the header's empty line (at the size of the
        // CPF/CNPJ line) and the rule.
        p.FontBold(false);
        p.FontSize(8);
        p.Print();
        desenho.Regua();
    }
    const double W = p.ScaleWidth();
    const double limite = p.ScaleHeight() - 1440;
    int pagina = 1;
    p.FontBold(false);
    p.FontSize(10);
    PaginaLinha(p, pagina);

    const QString titulos[6] = {QStringLiteral("Local"),     QStringLiteral("Cód/Prod"), QStringLiteral("Quant"),
                                QStringLiteral("Descrição"), QStringLiteral("Unitário"), QStringLiteral("Total")};
    const double x[4] = {200, (W - p.TextWidth(titulos[1])) / 8.57, (W - p.TextWidth(titulos[2])) / 3.7,
                         (W - p.TextWidth(titulos[3])) / 2.7};
    const double yTitulos = p.CurrentY();
    for (int i = 0; i < 4; ++i)
        Em(p, x[i], yTitulos, titulos[i]);
    Em(p, (W - p.TextWidth(titulos[4])) / 1.15, yTitulos, titulos[4]);
    Em(p, W - p.TextWidth(titulos[5]) - 200, yTitulos, titulos[5]);
    p.CurrentX(0);
    desenho.Regua();

    static const char* campos[6] = {"Armazenado", "CodPeca", "Quantidade", "Descricao", "ValorVenda", "ValorItemTotal"};
    for (const LinhaFicha& item : d.itens) {
        if (p.CurrentY() >= limite) {
            p.NewPage();
            ++pagina;
            PaginaLinha(p, pagina);
            p.Print();
        }
        const double y = p.CurrentY();
        // A shelf too long for its column never runs into the product
        // code: it goes whole on a line of its own under the item.
        const QString local = item.Texto(QLatin1String(campos[0]));
        const bool localCabe = p.TextWidth(local) <= x[1] - x[0] - p.TextWidth(QStringLiteral(" "));
        for (int i = localCabe ? 0 : 1; i < 4; ++i)
            Em(p, x[i], y, item.Texto(QLatin1String(campos[i])));
        const QString unitario = item.Texto(QLatin1String(campos[4]));
        const QString total = item.Texto(QLatin1String(campos[5]));
        Em(p, W - p.TextWidth(unitario) - 1500, y, unitario);
        Em(p, W - p.TextWidth(total) - 200, y, total);
        // A line sold below its price says by how much, under its
        // description: unit × quantity − the item's discount = its total.
        const QString desconto = DescontoDoItem(item);
        if (!desconto.isEmpty())
            Em(p, x[3], p.CurrentY(), QStringLiteral("Desconto do item: ") + desconto);
        if (!localCabe)
            Em(p, x[0], p.CurrentY(), QStringLiteral("Local: ") + local);
    }
    p.CurrentX(0);
    p.Print();
    desenho.Regua();
    if (d.pedido)
        Rodape(p, *d.pedido, o.agora);
    p.CurrentX(0);
    for (int i = 0; i < 4; ++i)
        p.Print();
}

} // namespace

void DesenhaComprovante(Banco& banco, SuperficieImpressao& impressora, const QString& numeroPedido,
                        const OpcoesComprovante& opcoes)
{
    for (int c = 0; c < opcoes.copias; ++c) {
        const DadosComprovante d = LeDados(banco, numeroPedido); // read fresh for every copy
        Copia(impressora, d, opcoes);
    }
}

void ImprimeComprovante(Sessao& sessao, const QString& numeroPedido, const QString& copias)
{
    const QString ini = ArquivoIni();
    OpcoesComprovante o;
    bool ok = false;
    o.copias = copias.trimmed().toInt(&ok);
    if (!ok)
        o.copias = 1;
    if (o.copias <= 0)
        return;
    ImprimeComEscolha(ini, nullptr, [&] {
        o.autoLinha = ConverteBooleano(LeImpressao(QStringLiteral("AutoLinha"), ini)).value_or(false);
        o.fotoImp = [ini] { return ConverteBooleano(LeImpressao(QStringLiteral("FotoImp"), ini)).value_or(false); };
        const QString foto = LeIni(QStringLiteral("Imagem"), QStringLiteral("FotoImprimir"), ini).trimmed();
        if (!foto.isEmpty())
            o.logo = QImage(foto);
        o.agora = Sistema().Agora();
        Banco banco;
        ConectaParaImprimir(sessao, banco);
        std::unique_ptr<SuperficieImpressao> p = Saida().NovoDocumento(QStringLiteral("Comprovante"));
        DesenhaComprovante(banco, *p, numeroPedido, o);
        p->EndDoc();
    });
}

} // namespace pos
