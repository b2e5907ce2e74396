// The product window's classification lists and its kit list.
#include "products/Produto.h"

#include "platform/Servicos.h"
#include "products/ListasProdutoDados.h"
#include "products/RegrasPreco.h"
#include "shell/Avisos.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>
#include "products/EspacoNomes.h"

namespace products {

namespace {

// The loaders below catch ErroBanco and end here, so a failed query becomes a message and the
// caller goes on. The title names the list that failed.
void ErroLista(const ErroBanco& e, const QString& titulo)
{
    Mensagem(QStringLiteral("Erro nº %1\n%2").arg(e.Numero()).arg(e.Texto()), Icone::Critico, platform::Botoes::Ok, titulo);
}

// Refills a list; the text in its box stays as it was.
void Preenche(QComboBox* lista, const QStringList& entradas, const QVariantList& numeros = {})
{
    // Read before clear(), which also empties the edit box of an editable list.
    const QString texto = lista->currentText();
    // Keeps slots connected to the list from running during the refill. The earlier blocking state
    // is put back at the end, so a caller that had already blocked the signals keeps them blocked.
    const bool bloqueado = lista->blockSignals(true);
    lista->clear();
    for (int i = 0; i < entradas.size(); ++i)
        lista->addItem(entradas[i], i < numeros.size() ? numeros[i] : QVariant());
    // Adding to an empty list selects its first entry, so the choice is undone here. Index -1 also
    // blanks the edit box, so the text must be put back after this line, not before.
    lista->setCurrentIndex(-1);
    lista->setEditText(texto);
    lista->blockSignals(bloqueado);
}

} // namespace

// Each list loads on its own: one that fails leaves the others loaded.
void Produto::CarregaListas()
{
    CarregaFornecedores();
    CarregaAliquotas();
    CarregaGrupos();
}

// One query feeds both lists. They are refilled only after the whole result is read, so when the
// query throws both keep their old entries.
void Produto::CarregaFornecedores()
{
    if (!listas_)
        return;
    try {
        QStringList empresas, revendedores;
        for (const FornecedorLista& f : listas_->Fornecedores()) {
            empresas << f.empresa;
            revendedores << f.revendedor;
        }
        Preenche(ComboFabricante, empresas);
        Preenche(Combo1, revendedores);
    } catch (const ErroBanco& e) {
        ErroLista(e, QStringLiteral("Carregar fornecedor"));
    }
}

// Each entry carries its rate as item data, which ComboAliquota_Click reads back by index.
void Produto::CarregaAliquotas()
{
    if (!listas_)
        return;
    try {
        QStringList descricoes;
        QVariantList icms;
        for (const AliquotaLista& a : listas_->Aliquotas()) {
            descricoes << a.descricao;
            icms << a.icms;
        }
        Preenche(ComboAliquota, descricoes, icms);
    } catch (const ErroBanco& e) {
        ErroLista(e, QStringLiteral("Carregar classificação tributária"));
    }
}

// Each entry carries the group's code as item data; ComboGrupo_Click copies it to
// CodGrupoEscolhido.
void Produto::CarregaGrupos()
{
    if (!listas_)
        return;
    try {
        QStringList grupos;
        QVariantList codigos;
        for (const GrupoLista& g : listas_->Grupos()) {
            grupos << g.grupo;
            codigos << g.codigo;
        }
        Preenche(ComboGrupo, grupos, codigos);
    } catch (const ErroBanco& e) {
        ErroLista(e, QStringLiteral("Carregar grupo"));
    }
}

// Depends on CodGrupoEscolhido, so that must be set before the call. CarregaListas does not load
// this list.
void Produto::CarregaSubGrupos()
{
    if (!listas_)
        return;
    try {
        Preenche(ComboSubGrupo, listas_->SubGrupos(CodGrupoEscolhido));
    } catch (const ErroBanco& e) {
        ErroLista(e, QStringLiteral("Carregar subgrupo"));
    }
}

void Produto::RecarregaGrupo()
{
    CarregaGrupos();
}

void Produto::RecarregaAlioquota()
{
    CarregaAliquotas();
    CarregaGrupos();
}

void Produto::ComboGrupo_Click(int indice)
{
    // No entry chosen: the previous group's subgroups again.
    if (indice >= 0 && indice < ComboGrupo->count())
        CodGrupoEscolhido = ComboGrupo->itemData(indice).toString();
    MarcaAlteracao();
    CarregaSubGrupos();
}

// An index outside the list leaves the ICMS box and the change mark alone. An entry holding 18
// writes "18".
void Produto::ComboAliquota_Click(int indice)
{
    if (indice < 0 || indice >= ComboAliquota->count())
        return;
    PoeTexto(Text1[Caixas::Icms], QString::number(ComboAliquota->itemData(indice).toLongLong()));
    MarcaAlteracao();
}

// --- kit ----------------------------------------------------------------------

void Produto::CarregaKit(qint64 codigo)
{
    // If LeKit throws, the kit is emptied so the previous product's items do not stay on screen.
    // MostraKit runs on both paths.
    try {
        kit_.Define(dados_->LeKit(codigo));
    } catch (const ErroBanco& e) {
        kit_.Limpa();
        Mensagem(QStringLiteral("Erro nº %1\n%2").arg(e.Numero()).arg(e.Texto()), Icone::Critico, platform::Botoes::Ok,
                 QStringLiteral("Erro ao carregar formulário,Informe o erro ao suporte."));
    }
    MostraKit();
}

// Rebuilds the rows in the order of kit_.Itens(), so a row's index is its item's position in kit_.
// AdicionaItemLista and Lprod_DblClick rely on that match.
void Produto::MostraKit()
{
    Lprod->clear();
    for (const ItemKit& item : kit_.Itens()) {
        auto* linha = new QTreeWidgetItem(Lprod, {item.codPeca, item.descricao, item.quantidade,
                                                  RegrasPreco::FormatoNumero(item.valorVenda),
                                                  RegrasPreco::FormatoNumero(item.valorTotal), item.fornecedor});
        linha->setTextAlignment(2, Qt::AlignHCenter);
        linha->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        linha->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    }
    const std::optional<Centavos> total = kit_.Total();
    PoeTexto(Text1[Caixas::TotalKit], total ? RegrasPreco::FormatoNumero(*total) : TextoValorGrande());
}

void Produto::AdicionaItemLista(const QString& codPeca, const QString& descricao, Centavos precoVenda,
                                const QString& fornecedor)
{
    // A negative result means the item was refused: the list is not redrawn and no change is
    // marked.
    const int linha = kit_.Adiciona(codPeca, descricao, precoVenda, fornecedor);
    if (linha < 0) {
        Mensagem(TextoValorGrande(), Icone::Exclamacao);
        return;
    }
    MostraKit();
    // Must follow MostraKit, which deletes the old rows and with them the selection.
    Lprod->setCurrentItem(Lprod->topLevelItem(linha));
    MarcaAlteracao();
    Gravado::Exibe(sessao_, QStringLiteral("Adicionado lista"));
}

void Produto::Lprod_DblClick()
{
    if (kit_.Tamanho() == 0) {
        Mensagem(QStringLiteral("Não tem item"), Icone::Informacao, platform::Botoes::Ok, QStringLiteral("Proibido"));
        return;
    }
    MarcaAlteracao();
    // The row's index is taken before MostraKit destroys the row.
    if (QTreeWidgetItem* atual = Lprod->currentItem())
        kit_.Remove(Lprod->indexOfTopLevelItem(atual));
    MostraKit();
    Excluido::Exibe(sessao_, QStringLiteral("Removido"));
}

} // namespace products
