/*
 * Builds the product searches and maps their columns to the grid and back. Chaves() holds the one
 * table of where the four key fields sit; Colunas, Larguras and Escolhido all read it, so query,
 * widths and row reading agree only when they get the same key. Busca and BuscaVisita get a
 * condition from Contem, give it to the model with its bound values and return the count.
 */
#include "products/PesquisaProdutoDados.h"

#include "nucleo/CondicoesBusca.h"
#include "nucleo/Dialeto.h"
#include "products/EspacoNomes.h"

namespace products {

namespace PesquisaProdutoDados {

namespace {

// Every key "contains", through the products' trigram index (a short text
// on the narrow index of the four fields). The list is by key: every hit is
// read.
CondicoesBusca::Fonte Contem(const Dialeto& d, const QString& coluna, const QString& texto, bool soAtivos, QVariantList& valores)
{
    // The list valores is passed by reference, and the callers hand it to the model together with
    // the returned condition; the two belong together.
    return CondicoesBusca::ContemTexto(d, {QStringLiteral("Produto"), QStringLiteral("BuscaProduto"), false,
                                        QStringLiteral("IxBusca_Produto_Textos"), soAtivos, true},
                                       coluna, texto, valores);
}

// Column 0 and columns 5 to 15 are fixed, while 1 to 4 follow the key. For Descricao the positions
// are {3, 4, 1, 2}: code in 3, maker's code in 4, description in 1 and equivalent in 2.
QList<ModeloPaginado::Coluna> Colunas(int chave)
{
    const bool porCodigo = chave == CodPeca;
    QList<ModeloPaginado::Coluna> c(TotalColunas);
    c[Local] = {QStringLiteral("Armazenado"), QStringLiteral("Local"), {}};
    const auto& posicoes = Chaves().at(size_t(chave)).colunas;
    c[posicoes[0]] = {QStringLiteral("CodPeca"), porCodigo ? QStringLiteral("Cod/Peça") : QStringLiteral("Cód/Peça"), {}};
    c[posicoes[1]] = {QStringLiteral("CodOriginal"), QStringLiteral("Cód/Original"), {}};
    c[posicoes[2]] = {QStringLiteral("Descricao"), porCodigo ? QStringLiteral("Descriçao") : QStringLiteral("Descrição"),
                      {}};
    c[posicoes[3]] = {QStringLiteral("Equivalente"), QStringLiteral("Equivalente"), {}};
    // From here on the captions are empty: these columns exist for Escolhido to read, not for the
    // user.
    c[PrecoVenda] = {QStringLiteral("PrecoVenda"), {}, {}};
    c[Revendedor] = {QStringLiteral("Revendedor"), {}, {}};
    c[PrecoCusto] = {QStringLiteral("PrecoCusto"), {}, {}};
    c[ValorDesconto] = {QStringLiteral("ValorDesconto"), {}, {}};
    c[PrecoMinimo] = {QStringLiteral("PrecoMinimo"), {}, {}};
    c[Aliquota] = {QStringLiteral("Aliquota"), {}, {}};
    c[Categoria] = {QStringLiteral("Categoria"), {}, {}};
    c[GrupoProduto] = {QStringLiteral("GrupoProduto"), {}, {}};
    c[Unidade] = {QStringLiteral("Unidade"), {}, {}};
    c[SubGrupoProduto] = {QStringLiteral("SubGrupoProduto"), {}, {}};
    c[CodPecAut] = {QStringLiteral("CodPecAut"), {}, {}};
    return c;
}

} // namespace

// The entries must stand in the order of enum Chave, since callers index them by it. Each set of
// positions must use 1 to 4 once, or two fields would land in the same column and one would be
// lost.
const std::array<ChavePesquisaProduto, 4>& Chaves()
{
    static const std::array<ChavePesquisaProduto, 4> chaves = {{
        {QStringLiteral("Cód &Peça"), QStringLiteral("CodPeca"), {1, 4, 2, 3}},
        {QStringLiteral("Cód &Original"), QStringLiteral("CodOriginal"), {4, 1, 2, 3}},
        {QStringLiteral("&Descrição"), QStringLiteral("Descricao"), {3, 4, 1, 2}},
        {QStringLiteral("&Equivalente"), QStringLiteral("Equivalente"), {3, 4, 2, 1}},
    }};
    return chaves;
}

std::array<int, TotalColunas> Larguras(int chave)
{
    std::array<int, TotalColunas> l;
    // Every column starts at the hidden width; the lines below widen column 0 and the four key
    // fields.
    l.fill(10);
    const auto& c = Chaves().at(size_t(chave)).colunas;
    l[Local] = 1000;
    // Widths follow the field, not the position: the two codes get 1460, description and
    // equivalent 6000. For Descricao that makes columns 1 and 2 wide and 3 and 4 narrow.
    l[size_t(c[0])] = 1460;
    l[size_t(c[1])] = 1460;
    l[size_t(c[2])] = 6000;
    l[size_t(c[3])] = 6000;
    return l;
}

// A key outside 0 to 3 makes at() throw std::out_of_range before the model is touched.
int Busca(ModeloPaginado& modelo, Banco& banco, int chave, const QString& texto)
{
    QVariantList valores;
    const CondicoesBusca::Fonte fonte = Contem(DialetoDaConexao(banco), Chaves().at(size_t(chave)).coluna, texto, true, valores);
    modelo.ConsultaPorChave(&banco, QStringLiteral("Produto"), Colunas(chave), fonte.onde, valores,
                            QStringLiteral("rowid"), fonte.de, fonte.dePagina, fonte.ondePagina);
    return modelo.ContaTotal();
}

int BuscaVisita(ModeloPaginado& modelo, Banco& banco, const QString& texto)
{
    QVariantList valores;
    const CondicoesBusca::Fonte fonte = Contem(DialetoDaConexao(banco), QStringLiteral("Descricao"), texto, false, valores);
    // The columns are always those of Descricao, so rows of this search must be read back with
    // that key.
    modelo.ConsultaPorChave(&banco, QStringLiteral("Produto"), Colunas(Descricao), fonte.onde, valores,
                            QStringLiteral("rowid"), fonte.de, fonte.dePagina, fonte.ondePagina);
    return modelo.ContaTotal();
}

ProdutoEscolhido Escolhido(const ModeloPaginado& modelo, int linha, int chave)
{
    // Only the code and the description depend on the key. After a search by CodOriginal, {4, 1,
    // 2, 3}, the code is read from column 4 and the description from column 2; another key would
    // return the wrong fields.
    const auto& c = Chaves().at(size_t(chave)).colunas;
    ProdutoEscolhido p;
    p.codPeca = modelo.Texto(linha, c[0]);
    p.descricao = modelo.Texto(linha, c[2]);
    // A null automatic code becomes 0. The prices below stay as text, so a receiver that needs a
    // number converts them.
    p.codPecAut = modelo.Valor(linha, CodPecAut).toLongLong();
    p.armazenado = modelo.Texto(linha, Local);
    p.precoVenda = modelo.Texto(linha, PrecoVenda);
    p.revendedor = modelo.Texto(linha, Revendedor);
    p.precoCusto = modelo.Texto(linha, PrecoCusto);
    p.valorDesconto = modelo.Texto(linha, ValorDesconto);
    p.precoMinimo = modelo.Texto(linha, PrecoMinimo);
    p.aliquota = modelo.Texto(linha, Aliquota);
    p.categoria = modelo.Texto(linha, Categoria);
    p.grupoProduto = modelo.Texto(linha, GrupoProduto);
    p.unidade = modelo.Texto(linha, Unidade);
    p.subGrupoProduto = modelo.Texto(linha, SubGrupoProduto);
    return p;
}

} // namespace PesquisaProdutoDados

} // namespace products
