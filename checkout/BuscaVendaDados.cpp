#include "checkout/BuscaVendaDados.h"

#include "nucleo/Dialeto.h"
#include "nucleo/Valores.h"
#include "checkout/EspacoNomes.h"

namespace checkout {

namespace {

const QString Tabela = QStringLiteral("Movimento");
// The indexes of the two columns the picker reads by (the schema's names).
const QString IndiceData = QStringLiteral("IxMovimento_Data");
const QString IndiceCodigo = QStringLiteral("IxMovimento_CodVenda");

QList<ModeloPaginado::Coluna> Colunas()
{
    const QStringList cabecalhos = BuscaVendaDados::Cabecalhos();
    return {
        {QStringLiteral("CodVenda"), cabecalhos[0], {}},
        {QStringLiteral("Caixa"), cabecalhos[1], {}},
        {QStringLiteral("Data"), cabecalhos[2], [](const QVariant& v) { return MostraData(v.toString()); }},
        {QStringLiteral("Hora"), cabecalhos[3], {}},
    };
}

// The starts of the codes the code index's (binary) ranges hold for every
// code that begins with the text, whatever the case of its letters: the
// text up to its fourth letter or its first letter beyond ASCII, in each
// spelling of its letters ("a1" gives "A1" and "a1"); one empty start when
// the text begins with a letter beyond ASCII.
QStringList Inicios(const QString& texto)
{
    QStringList inicios{QString()};
    int letras = 0;
    for (QChar c : texto) {
        if (!c.isLetter()) {
            for (QString& i : inicios)
                i += c;
            continue;
        }
        if (c.unicode() > 0x7f || ++letras > 3)
            break;
        QStringList grafias;
        for (const QString& i : std::as_const(inicios))
            grafias << i + c.toUpper() << i + c.toLower();
        inicios = grafias;
    }
    return inicios;
}

} // namespace

ModeloBuscaVenda::ModeloBuscaVenda(QObject* pai) : ModeloPaginado(pai) {}

QVariant ModeloBuscaVenda::data(const QModelIndex& indice, int papel) const
{
    if (papel == Qt::DisplayRole && indice.isValid() && indice.column() == BuscaVendaDados::ColHora &&
        indice.row() < rowCount() && Valor(indice.row(), BuscaVendaDados::ColHora).isNull())
        return QStringLiteral("1");
    return ModeloPaginado::data(indice, papel);
}

namespace BuscaVendaDados {

QStringList Cabecalhos()
{
    return {QStringLiteral("Cód Venda"), QStringLiteral("Vendedor"), QStringLiteral("Data"), QStringLiteral("Hora")};
}

int Largura(int coluna)
{
    static const int larguras[] = {1200, 1800, 1100, 900};
    return coluna >= 0 && coluna < 4 ? larguras[coluna] : 0;
}

int Lista(ModeloPaginado& modelo, Banco& banco)
{
    // The stored date "yyyy/MM/dd" sorts as text, so the newest day comes
    // first; rows without a date come last. The first page is read by key
    // along the date index, the count bounded; a search reads the rest.
    const QString porData = Banco::Nome(Tabela) + DialetoDaConexao(banco).PeloIndice(IndiceData);
    modelo.ConsultaPorChave(&banco, Tabela, Colunas(), QStringLiteral("true"), {},
                            QStringLiteral("Data DESC, rowid DESC"), porData);
    return modelo.ContaTotal();
}

int Procura(const Dialeto& d, const ModeloPaginado& modelo, const QString& texto)
{
    if (texto.isEmpty())
        return modelo.ContaTotal() > 0 ? 0 : -1;
    // Every character that may follow a start sorts before the last code
    // point.
    const char32_t ultimo = 0x10FFFF;
    QStringList faixas;
    QVariantList valores;
    for (const QString& inicio : Inicios(texto)) {
        if (inicio.isEmpty())
            continue;
        faixas << QStringLiteral("CodVenda >= ? AND CodVenda < ?");
        valores << inicio << inicio + QString::fromUcs4(&ultimo, 1);
    }
    QString condicao = d.Parece(QStringLiteral("CodVenda")) ;
    valores << ComecaPadrao(texto);
    if (!faixas.isEmpty())
        condicao = QStringLiteral("(%1) AND %2").arg(faixas.join(QStringLiteral(" OR ")), condicao);
    return modelo.ProcuraOnde(condicao, valores, IndiceCodigo);
}

VendaEscolhida Escolhida(const ModeloPaginado& modelo, int linha)
{
    VendaEscolhida v;
    v.codVenda = modelo.Valor(linha, ColCodVenda).toString();
    const QString data = modelo.Valor(linha, ColData).toString();
    const QDate dia = LeData(data);
    v.data = dia.isValid() ? DataGravada(dia) : data;
    return v;
}

} // namespace BuscaVendaDados

} // namespace checkout
