/*
 * Shows the sale rows of another movement list through a narrower set of columns. CarregaLista
 * takes over the mode and result of the given list, and data() translates each column of this
 * model through the table Definicoes into a column of the base class, which supplies the cell's
 * text. Headings, widths and alignment come from the same table.
 */
#include "checkout/ModeloMovimentoSimples.h"
#include "checkout/EspacoNomes.h"

namespace checkout {

namespace {

namespace C = ColunaMovimento;

struct Definicao {
    const char* cabecalho;
    int fonte;   // column of the browser's list
    int largura; // twips; 0 hidden
    bool direita;
};

// Indexed by column number, so the rows must keep the order of the enum Coluna: row 4 is
// Descricao, row 18 is Cliente.
const Definicao Definicoes[ModeloMovimentoSimples::Quantas] = {
    {"Cod", C::Cod, 0, false},
    {"CodAutVen", C::CodAutVen, 0, false},
    {"CodAutOS", C::CodAutOs, 0, false},
    {"Cod/Venda/O.S", C::CodVenda, 1000, false},
    {"Descrição", C::Descricao, 1440, false},
    {"Quantidade", C::Quantidade, 500, false},
    {"Val/Total", C::Total, 1000, true},
    {"Val/Desconto", C::DescontoVenda, 1000, true},
    {"Val/Pago", C::Pago, 1000, true},
    {"Val/Troco", C::Troco, 1140, false},
    {"Forma Pagamento", C::FormaPagamento, 1440, false},
    {"Tipo Venda", C::TipoVenda, 700, false},
    {"Tipo Aparelho", C::TipoAparelho, 1000, false},
    {"Técnico", C::Tecnico, 800, false},
    {"Vendedor", C::Vendedor, 800, false},
    {"Caixa", C::Caixa, 1000, false},
    {"Data", C::Data, 1000, false},
    {"Hora", C::Hora, 1000, false},
    {"Cliente", C::Cliente, 3000, false},
};

// Quantas is the count, not a column: 18 passes, 19 does not.
bool Valida(int coluna) { return coluna >= 0 && coluna < ModeloMovimentoSimples::Quantas; }

} // namespace

ModeloMovimentoSimples::ModeloMovimentoSimples(QObject* pai) : ModeloMovimento(pai) {}

void ModeloMovimentoSimples::CarregaLista(const ModeloMovimento& lista)
{
    DefineModo(lista.Modo());
    CopiaResultado(lista);
}

int ModeloMovimentoSimples::Largura(int coluna)
{
    return Valida(coluna) ? Definicoes[coluna].largura : 0;
}

int ModeloMovimentoSimples::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : Quantas;
}

QVariant ModeloMovimentoSimples::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || !Valida(indice.column()) || indice.row() >= rowCount())
        return {};
    // createIndex does no range check, unlike index(), so d.fonte may be a column number this
    // narrower model does not have itself.
    const Definicao& d = Definicoes[indice.column()];
    if (papel == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment((d.direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    if (papel != Qt::DisplayRole)
        return {};
    // The cell as the browser's list shows it.
    const QVariant texto = ModeloMovimento::data(createIndex(indice.row(), d.fonte), papel);
    // Descricao here is this class's own column 4, not the source column C::Descricao.
    if (indice.column() == Descricao && texto.toString().isEmpty())
        return QStringLiteral("Venda Produtos");
    return texto;
}

QVariant ModeloMovimentoSimples::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (papel != Qt::DisplayRole || orientacao != Qt::Horizontal || !Valida(secao))
        return {};
    return QString::fromUtf8(Definicoes[secao].cabecalho);
}

} // namespace checkout
