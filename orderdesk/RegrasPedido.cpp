/*
 * Holds the order desk's column tables and its integer arithmetic on cents and thousandths of a
 * unit. TextoLBusca turns a stored value into a column's text, and PoeTexto keeps that text
 * together with the figure read from it. ConferePreco yields the unit discount that IncluiLinha
 * and AlteraLinha apply to a line. CalculaTotais and RetidoPor then derive the order's sums and
 * held stock from the lines alone. An amount that MultiplicaArredonda cannot give becomes zero
 * instead of an error.
 */
#include "orderdesk/RegrasPedido.h"

#include "pos/DadosVenda.h"
#include "pos/ValoresCaixa.h"
#include "orderdesk/EspacoNomes.h"

namespace orderdesk {

namespace {

// PadraoLBusca puts this text in place of a missing bar code and CodigoBarrasReal turns it back
// into an empty one, so both must share the same constant.
const QString SemCodigoBarras = QStringLiteral("0000000000");

// a × b / 1000 rounded (a price × a quantity in thousandths); 0 beyond the
// largest amount.
Centavos Vezes(Centavos preco, qint64 milesimos)
{
    // For example, 250 cents × 1500 thousandths / 1000 gives 375 cents.
    return MultiplicaArredonda(preco, milesimos, 1000).value_or(Centavos());
}

} // namespace

const QStringList& TitulosLBusca()
{
    // Position is meaning here: the texts must follow enum ColunaLBusca, as must those of
    // CamposLBusca.
    static const QStringList t = {
        "Cód/EAN13", "Descrição", "Disponível", "Reservado", "Unidade", "Val/Unidade", "ValorDesconto",
        "FormaDesconto", "Aliquota", "FormaAliquota", "Categoria", "ValorCusto", "Marca/Fabricante", "Preco Minimo",
        "Armazenado", "Grupo", "Fornecedor", "SubGrupo", "Cod/Peça", "CodEAN14"};
    return t;
}

bool ColunaLBuscaVisivel(int coluna)
{
    // Hidden columns still carry data: NovaLinha copies the tax rate, storage place, subgroup and
    // EAN14 from them.
    switch (coluna) {
    case BusReservado: case BusValorDesconto: case BusFormaDesconto: case BusAliquota: case BusFormaAliquota:
    case BusValorCusto: case BusArmazenado: case BusSubGrupo: case BusCodEAN14:
        return false;
    default:
        return true;
    }
}

const QStringList& CamposLBusca()
{
    static const QStringList c = {
        "CodEAN13", "Descricao", "QuantidadeEstoque", "QuantidadeReservada", "Unidade", "PrecoVenda", "ValorDesconto",
        "FormaDesconto", "Aliquota", "", "Categoria", "PrecoCusto", "Fabricante", "PrecoMinimo", "Armazenado",
        "GrupoProduto", "Revendedor", "SubGrupoProduto", "CodPeca", "CodDUN14"};
    return c;
}

QString PadraoLBusca(int coluna)
{
    switch (coluna) {
    case BusEAN13: return SemCodigoBarras;
    // A product whose stock field is null therefore shows one unit available, and PoeTexto reads
    // that text as the figure EstoqueSuficiente compares.
    case BusDisponivel: return QStringLiteral("1");
    case BusReservado: return QStringLiteral("0");
    case BusValUnidade: case BusValorCusto: case BusPrecoMinimo: return QStringLiteral("0,00");
    case BusFormaDesconto: return QStringLiteral("True");
    case BusArmazenado: case BusGrupo: return QStringLiteral("Não definido");
    default: return {};
    }
}

QString TextoLBusca(int coluna, const QVariant& valor)
{
    // Only a null takes the default; a stored empty text is shown as it is, except in
    // FormaDesconto, which always reads "True" or "False".
    if (valor.isNull())
        return PadraoLBusca(coluna);
    if (coluna == BusFormaDesconto)
        return EhSim(valor) ? QStringLiteral("True") : QStringLiteral("False");
    return valor.toString();
}

void ItemBusca::PoeTexto(ColunaLBusca col, const QString& texto)
{
    if (col < 0 || col >= NumColunasLBusca)
        return;
    c[size_t(col)] = texto;
    // Text and figure are set together, so change a column through here: writing to c directly
    // would leave the old figure in use for prices and stock.
    switch (col) {
    case BusDisponivel: disponivel = QuantidadeGravada::DoTexto(texto); break;
    case BusValUnidade: unitario = DinheiroGravado::DoTexto(texto); break;
    case BusValorDesconto: comDesconto = DinheiroGravado::DoTexto(texto); break;
    case BusValorCusto: custo = DinheiroGravado::DoTexto(texto); break;
    case BusPrecoMinimo: minimo = DinheiroGravado::DoTexto(texto); break;
    default: break;
    }
}

namespace RegrasPedido {

QString CodigoBarrasReal(const QString& textoLinha)
{
    return textoLinha == SemCodigoBarras ? QString() : textoLinha;
}

std::optional<qint64> QuantidadeEditor(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return 1000;
    const auto q = LeQuantidade(texto);
    // The ceiling is 999,999,999 units in thousandths; zero and negative quantities are refused as
    // well.
    if (!q || *q <= 0 || *q > 999'999'999'000LL)
        return std::nullopt;
    return q;
}

Preco ConferePreco(EditorItem& editor, const DinheiroGravado& precoMinimo)
{
    Preco r;
    // The discounted value is copied before a blank unit price becomes "0,00", so the order of
    // these two steps matters. Both fills stay in the editor even when the check then refuses the
    // item.
    if (editor.comDesconto.trimmed().isEmpty())
        editor.comDesconto = editor.unitario;
    if (editor.unitario.trimmed().isEmpty())
        editor.unitario = QStringLiteral("0,00");
    const auto unitario = LeDinheiro(editor.unitario);
    const auto comDesconto = LeDinheiro(editor.comDesconto);
    const auto quantidade = QuantidadeEditor(editor.quantidade);
    if (!unitario || !comDesconto || !quantidade) {
        r.resultado = Preco::Invalido;
        // Box indexes follow EditorItem: 2 is the unit price, 3 the quantity and 4 the value with
        // discount.
        r.campo = !unitario ? 2 : !comDesconto ? 4 : 3;
        r.titulo = QStringLiteral("Valor inválido");
        r.mensagem = !quantidade ? QStringLiteral("Quantidade inválida: %1").arg(CitaDigitado(editor.quantidade))
                                 : QStringLiteral("Valor inválido: %1")
                                       .arg(CitaDigitado(!unitario ? editor.unitario : editor.comDesconto));
        return r;
    }
    // A value equal to the minimum passes: with a minimum of 900 cents, 900 is accepted and 899
    // refused.
    const Centavos minimo = ValorLista(precoMinimo);
    // Below zero is below any minimum: no line is ever worth less than nothing.
    if (minimo > *comDesconto || *comDesconto < Centavos()) {
        r.resultado = Preco::AbaixoMinimo;
        r.campo = 4;
        r.titulo = QStringLiteral(" Valor minimo de ") + precoMinimo.Texto();
        r.mensagem = QStringLiteral("Valor desconto não pode ser menor que o valor minímo de venda");
        return r;
    }
    // A value above the unit price gives a negative discount, which raises the line: 1000 - 1200
    // is -200 cents per unit.
    r.descontoUnitario = *unitario - *comDesconto;
    if (editor.quantidade.trimmed().isEmpty())
        editor.quantidade = QStringLiteral("1");
    editor.total = FormataDinheiro(Vezes(*unitario, *quantidade));
    return r;
}

bool EstoqueSuficiente(qint64 quantidade, const QuantidadeGravada& disponivel)
{
    return disponivel.Legivel() && quantidade <= disponivel.Milesimos();
}

Centavos TotalLinha(qint64 quantidade, Centavos unitario, Centavos descontoUnitario)
{
    // The gross amount is rounded before the discount comes off, and this can move the result by a
    // cent. For 1300 thousandths at 101 cents with a discount of 2, the gross 131.3 becomes 131,
    // then 131000 - 2600 = 128400 gives 128; rounding only once would give 129.
    const Centavos bruto = Vezes(unitario, quantidade);
    return MultiplicaArredonda(bruto * 1000 - descontoUnitario * quantidade, 1, 1000).value_or(Centavos());
}

LinhaVenda NovaLinha(const ItemBusca& item, qint64 quantidade, Centavos descontoUnitario)
{
    LinhaVenda l;
    // The line's code is CodPeca, not the bar code; IncluiLinha finds an existing line by it.
    l.codigo = item[BusCodPeca];
    l.descricao = item[BusDescricao];
    l.quantidade = QuantidadeGravada(quantidade);
    l.unidade = item[BusUnidade];
    // The product's figures as the product keeps them.
    l.unitario = item.unitario;
    l.desconto = descontoUnitario;
    l.descontoEmValor = true;
    l.total = TotalLinha(quantidade, ValorLista(l.unitario), descontoUnitario);
    l.aliquota = item[BusAliquota];
    l.departamento = item[BusCategoria];
    l.custo = item.custo;
    l.fornecedor = item[BusFornecedor];
    l.minimo = item.minimo;
    // The storage place travels in ValorVariavel; Armazenado stays empty.
    l.variavel = DinheiroGravado::DoTexto(item[BusArmazenado]);
    l.grupo = item[BusGrupo];
    l.fabricante = item[BusFabricante];
    l.subgrupo = item[BusSubGrupo];
    // The ten zeros are kept here as shown; RetidoPor removes them when it builds its key.
    l.ean13 = item[BusEAN13];
    l.ean14 = item[BusCodEAN14];
    return l;
}

void AlteraLinha(LinhaVenda& linha, qint64 quantidade, Centavos descontoUnitario)
{
    linha.quantidade = QuantidadeGravada(quantidade);
    linha.desconto = descontoUnitario;
    linha.total = TotalLinha(quantidade, ValorLista(linha.unitario), descontoUnitario);
}

int IncluiLinha(QList<LinhaVenda>& linhas, const ItemBusca& item, qint64 quantidade, Centavos descontoUnitario)
{
    for (int i = 0; i < linhas.size(); ++i) {
        LinhaVenda& l = linhas[i];
        if (l.codigo != item[BusCodPeca])
            continue;
        // The discount kept or taken applies to the whole merged quantity. Adding 1 unit at 50
        // cents off to 2 units without discount gives 3 units at 50 off, while a line already at
        // 30 off stays at 30.
        const Centavos desconto = l.desconto.Texto() == QLatin1String("0,00") ? descontoUnitario : ValorLista(l.desconto);
        AlteraLinha(l, l.quantidade.Milesimos() + quantidade, desconto);
        return i;
    }
    linhas.append(NovaLinha(item, quantidade, descontoUnitario));
    return int(linhas.size()) - 1;
}

Totais CalculaTotais(const QList<LinhaVenda>& linhas)
{
    // The three sums add the full products; only the end rounds them.
    // Sums of quantity (thousandths) × amount: a thousandth of a cent each.
    Centavos pecas, descontos, custo;
    Totais t;
    for (const LinhaVenda& l : linhas) {
        const qint64 q = l.quantidade.Milesimos();
        pecas += q * ValorLista(l.unitario);
        descontos += q * ValorLista(l.desconto);
        custo += q * ValorLista(l.custo);
        // Line totals are already rounded, so this sum can differ from pecas - descontos. Two
        // lines of 1300 thousandths at 101 cents with 2 off give 263 - 5 = 258, but a total of 128
        // + 128 = 256.
        t.total += ValorLista(l.total);
    }
    t.pecas = MultiplicaArredonda(pecas, 1, 1000).value_or(Centavos());
    t.descontos = MultiplicaArredonda(descontos, 1, 1000).value_or(Centavos());
    t.custo = MultiplicaArredonda(custo, 1, 1000).value_or(Centavos());
    return t;
}

Centavos ValorPagar(Centavos total, Centavos desconto)
{
    return total - desconto;
}

bool DescontoPermitido(Centavos total, Centavos desconto)
{
    // On a total of 10000 cents a discount of 5000 leaves 5000 and passes; 5001 leaves 4999 and is
    // refused.
    return ValorPagar(total, desconto) >= desconto;
}

Retido RetidoPor(const QList<LinhaVenda>& linhas)
{
    Retido r;
    for (const LinhaVenda& l : linhas) {
        if (!l.EhProduto() || l.codigo.trimmed().isEmpty())
            continue;
        const qint64 q = l.quantidade.Milesimos();
        // Lines with the same code and bar code add up under one key, and a line of zero quantity
        // creates no entry.
        if (q != 0)
            r[{l.codigo, CodigoBarrasReal(l.ean13)}] += q;
    }
    return r;
}

} // namespace RegrasPedido

} // namespace orderdesk
