#include "products/ProdutoDados.h"
#include "nucleo/NumeracaoBanco.h"

#include "nucleo/Dialeto.h"
#include "nucleo/Valores.h"
#include "products/RegrasPreco.h"
#include "products/EspacoNomes.h"

namespace products {

namespace {

const QString TabelaProduto = QStringLiteral("Produto");
const QString ColCodigo = QStringLiteral("CodPeca");
const QString ColEstoque = QStringLiteral("QuantidadeEstoque");
const QString ColKit = QStringLiteral("KitProduto");
const QString ColComissao = QStringLiteral("AtivaComissao");

enum class Forma { Texto, Codigo, Ean, Dinheiro, Aliquota };

struct ColunaProduto {
    const char* nome;
    Forma forma;
    const char* vazio; // what an empty box stores
};

// The columns the save writes, in order, from CodPeca to FotoImagem (the
// two yes/no columns follow).
const ColunaProduto Colunas[] = {
    {"CodPeca", Forma::Codigo, ""},
    {"CodEAN13", Forma::Ean, ""},
    {"CodDUN14", Forma::Texto, ""},
    {"Descricao", Forma::Texto, ""},
    {"Equivalente", Forma::Texto, ""},
    {"Armazenado", Forma::Texto, ""},
    {"QuantidadeEstoque", Forma::Texto, "0"},
    {"QuantidadeMinima", Forma::Texto, "0"},
    {"QuantidadeEmbalagem", Forma::Texto, "1"},
    {"Fabricante", Forma::Texto, ""},
    {"Revendedor", Forma::Texto, ""},
    {"NotaFiscal", Forma::Texto, ""},
    {"DataCompra", Forma::Texto, ""},
    {"PrecoCusto", Forma::Dinheiro, "0,00"},
    {"PrecoVenda", Forma::Dinheiro, "0,00"},
    {"PorcentagemLucro", Forma::Texto, "0,00"},
    {"Observacao", Forma::Texto, ""},
    {"Categoria", Forma::Texto, ""},
    {"Aliquota", Forma::Aliquota, ""},
    {"PrecoMinimo", Forma::Dinheiro, "0,00"},
    {"LucroMinimo", Forma::Texto, "0,00"},
    {"ValorComissao", Forma::Texto, "0"},
    {"ArmazenadoEstoque", Forma::Texto, ""},
    {"CodNCM", Forma::Texto, ""},
    {"GrupoProduto", Forma::Texto, ""},
    {"SubGrupoProduto", Forma::Texto, ""},
    {"DescricaoAliquota", Forma::Texto, ""},
    {"Unidade", Forma::Texto, "UN"},
    {"FotoImagem", Forma::Texto, ""},
};

ErroBanco TipoIncompativel(const QString& coluna, const QString& texto)
{
    return ErroBanco(QStringLiteral("Tipos incompatíveis (%1: \"%2\")").arg(coluna, CitaDigitado(texto)), 13);
}

// A code box as a whole number: digits only (leading zeros drop), at most
// <digitos> of them.
qint64 LeCodigo(const QString& coluna, const QString& texto, int digitos)
{
    const QString t = texto.trimmed();
    bool ok = !t.isEmpty() && t.size() <= digitos;
    for (QChar c : t)
        ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!ok)
        throw TipoIncompativel(coluna, texto);
    return t.toLongLong();
}

QString Nomes(const QStringList& colunas)
{
    QStringList r;
    for (const QString& c : colunas)
        r << Banco::Nome(c);
    return r.join(QStringLiteral(", "));
}

} // namespace

ErroCodigoEmUso::ErroCodigoEmUso()
    : ErroBanco(QStringLiteral("Este código interno loja já pertence a outro produto (excluído ou não). "
                               "Informe outro código."))
{
}

DescricaoCadastro DescricaoProduto()
{
    DescricaoCadastro d;
    d.tabela = TabelaProduto;
    d.colunaCodigo = ColCodigo;
    d.codigoNumerico = true;
    for (const ColunaProduto& c : Colunas)
        if (QLatin1String(c.nome) != ColCodigo)
            d.colunas << QString::fromLatin1(c.nome);
    d.colunas << ColComissao << ColKit << QStringLiteral("Excluidos");
    d.excluiLogico = true;
    d.dobradas = {{QStringLiteral("Descricao"), QStringLiteral("DescricaoBusca")}};
    return d;
}

ProdutoDados::ProdutoDados(Banco& banco) : CadastroDados(banco, DescricaoProduto()) {}

const QStringList& ProdutoDados::ColunasGravadas()
{
    static const QStringList nomes = [] {
        QStringList r;
        for (const ColunaProduto& c : Colunas)
            r << QString::fromLatin1(c.nome);
        r << ColComissao << ColKit;
        return r;
    }();
    return nomes;
}

QString ProdutoDados::FormataAliquota(const QString& texto)
{
    QString t = texto.trimmed();
    const qsizetype virgula = t.lastIndexOf(QLatin1Char(','));
    if (virgula >= 0) {
        // Zeros at the end of the decimals are not digits of the rate.
        while (t.size() > virgula + 1 && t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.size() == virgula + 1)
            t.chop(1);
    }
    QString digitos = SoDigitos(t);
    while (digitos.startsWith(QLatin1Char('0')))
        digitos.remove(0, 1);
    return digitos;
}

QHash<QString, QVariant> ProdutoDados::MontaValores(const EntradaProduto& entrada)
{
    QHash<QString, QVariant> v;
    const QString textoCodigo = entrada.textos.value(ColCodigo);
    const qint64 codigo = LeCodigo(ColCodigo, textoCodigo, 18);
    for (const ColunaProduto& c : Colunas) {
        const QString nome = QString::fromLatin1(c.nome);
        const QString texto = entrada.textos.value(nome);
        const bool vazio = texto.trimmed().isEmpty();
        switch (c.forma) {
        case Forma::Codigo:
            v.insert(nome, codigo);
            break;
        case Forma::Ean:
            v.insert(nome, vazio ? codigo : LeCodigo(nome, texto, 15));
            break;
        case Forma::Dinheiro: {
            if (vazio) {
                v.insert(nome, QString::fromLatin1(c.vazio));
                break;
            }
            const auto centavos = RegrasPreco::LeNumero(texto, 2);
            if (!centavos)
                throw TipoIncompativel(nome, texto);
            v.insert(nome, RegrasPreco::FormatoNumero(Centavos(*centavos)));
            break;
        }
        case Forma::Aliquota:
            v.insert(nome, FormataAliquota(texto));
            break;
        case Forma::Texto:
            v.insert(nome, texto.isEmpty() ? QString::fromLatin1(c.vazio) : texto);
            break;
        }
    }
    v.insert(ColComissao, SimNao(entrada.ativaComissao));
    v.insert(ColKit, SimNao(!entrada.kit.isEmpty()));
    return v;
}

qint64 ProdutoDados::ProximoCodigoProduto()
{
    // Only a proposal: read without taking the write lock; the save takes
    // the number again inside its own write transaction.
    return qMax<qint64>(UltimoCodigo(banco_, TabelaProduto, ColCodigo).value_or(0), 0) + 1;
}

std::optional<qint64> ProdutoDados::UltimoAtivo()
{
    const QVariant v = banco_.Valor(QStringLiteral("SELECT rowid FROM Produto WHERE Excluidos = 0"
                                                   " ORDER BY %1 DESC NULLS LAST, rowid DESC LIMIT 1")
                                        .arg(DialetoDaConexao(banco_).Inteiro(QStringLiteral("CodPeca"))));
    if (!v.isValid())
        return std::nullopt;
    return v.toLongLong();
}

QList<ItemKit> ProdutoDados::LeKit(qint64 codKit)
{
    QList<ItemKit> r;
    QSqlQuery q = banco_.Executa(QStringLiteral("SELECT CodPeca, Descricao, Quantidade, ValorVenda, ValorTotal,"
                                                " Fornecedor FROM KitVenda WHERE CodKit = ? ORDER BY CodAutKit NULLS FIRST"),
                                 {codKit});
    const auto texto = [&q](int i, const char* nulo) {
        return q.value(i).isNull() ? QString::fromLatin1(nulo) : q.value(i).toString();
    };
    while (q.next())
        r.append({texto(0, ""), texto(1, ""), texto(2, "1"), RegrasPreco::PrecoGravado(texto(3, "0,00")),
                  RegrasPreco::PrecoGravado(texto(4, "0,00")), texto(5, "")});
    return r;
}

void ProdutoDados::ApagaKitSemDono(qint64 codigo, qint64 excetoLinha)
{
    // Legacy rows may share a code: their kit is left alone.
    if (banco_.Existe(QStringLiteral("SELECT 1 FROM Produto WHERE CodPeca = ? AND rowid <> ?"), {codigo, excetoLinha}))
        return;
    banco_.Altera(QStringLiteral("DELETE FROM KitVenda WHERE CodKit = ?"), {codigo});
}

namespace {

// Whether a value to write is what the window showed (an empty text over a
// null counts as the same).
bool IgualAoMostrado(const QVariant& novo, const QVariant& mostrado)
{
    if (mostrado.isNull())
        return novo.isNull() || novo.toString().isEmpty();
    return !novo.isNull() && novo.toString() == mostrado.toString();
}

} // namespace

qint64 ProdutoDados::Grava(const EntradaProduto& entrada, std::optional<qint64> linha, qint64* codigoGravado)
{
    Transacao t(banco_, Transacao::Escrita);
    EntradaProduto tomada;
    const EntradaProduto* e = &entrada;
    if (!linha && entrada.codigoProposto) {
        // The proposal is taken again here: another workstation may have
        // used it since it was shown.
        tomada = entrada;
        tomada.textos.insert(ColCodigo, QString::number(ProximoCodigo(t, TabelaProduto, ColCodigo)));
        e = &tomada;
    }
    QHash<QString, QVariant> valores = MontaValores(*e);
    const qint64 codigo = valores.value(ColCodigo).toLongLong();
    if (linha && !e->gravaEstoque)
        valores.remove(ColEstoque);

    if (banco_.Existe(QStringLiteral("SELECT 1 FROM Produto WHERE CodPeca = ? AND rowid <> ?"),
                      {codigo, linha.value_or(-1)}))
        throw ErroCodigoEmUso();

    QStringList colunas, condicoes{QStringLiteral("rowid = ?")};
    QVariantList dados, dadosCondicao;
    for (const QString& c : ColunasGravadas()) {
        if (!valores.contains(c))
            continue;
        if (linha && e->mostrado) {
            // Only what changes is written, each checked against what was shown.
            const QVariant mostrado = e->mostrado->Valor(c);
            const bool codigoIgual = c == ColCodigo && e->mostrado->codigo == QString::number(codigo);
            if (codigoIgual || (c != ColCodigo && IgualAoMostrado(valores.value(c), mostrado)))
                continue;
            condicoes << Banco::Nome(c) + QStringLiteral(" IS NOT DISTINCT FROM ?");
            dadosCondicao << (c == ColCodigo ? QVariant(e->mostrado->codigo.toLongLong()) : mostrado);
        }
        colunas << c;
        dados << valores.value(c);
    }

    qint64 rowid = 0;
    if (linha) {
        const QVariant antigo = banco_.Valor(QStringLiteral("SELECT CodPeca FROM Produto WHERE rowid = ?"), {*linha});
        if (!antigo.isValid())
            throw ErroBanco(QStringLiteral("Registro não encontrado: foi excluído em outro computador."));
        if (!colunas.isEmpty()) {
            QStringList pares;
            for (const QString& c : colunas)
                pares << Banco::Nome(c) + QStringLiteral(" = ?");
            const int n = banco_.Altera(QStringLiteral("UPDATE Produto SET %1 WHERE %2")
                                            .arg(pares.join(QStringLiteral(", ")), condicoes.join(QStringLiteral(" AND "))),
                                        dados + QVariantList{*linha} + dadosCondicao);
            if (n != 1)
                throw ErroRegistroAlterado();
        }
        // A changed code takes its kit along: the old code's rows go.
        if (!antigo.isNull() && antigo.toLongLong() != codigo)
            ApagaKitSemDono(antigo.toLongLong(), *linha);
        rowid = *linha;
    } else {
        colunas << QStringLiteral("Excluidos");
        dados << 0;
        QStringList marcas;
        for (int i = 0; i < colunas.size(); ++i)
            marcas << QStringLiteral("?");
        QSqlQuery q = banco_.Grava(
            QStringLiteral("INSERT INTO Produto (%1) VALUES (%2) RETURNING rowid").arg(Nomes(colunas), marcas.join(QStringLiteral(", "))),
            dados);
        rowid = Banco::Inserido(q);
    }

    // The kit rows are a copy of the window's list.
    banco_.Altera(QStringLiteral("DELETE FROM KitVenda WHERE CodKit = ?"), {codigo});
    for (const ItemKit& item : e->kit)
        banco_.Altera(QStringLiteral("INSERT INTO KitVenda (CodKit, CodPeca, Descricao, Quantidade, ValorVenda,"
                                      " ValorTotal, Fornecedor) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {codigo, item.codPeca, item.descricao, item.quantidade, RegrasPreco::FormatoNumero(item.valorVenda),
                        RegrasPreco::FormatoNumero(item.valorTotal), item.fornecedor});
    t.Confirma();
    if (codigoGravado)
        *codigoGravado = codigo;
    return rowid;
}

void ProdutoDados::Exclui(qint64 linha, bool logico)
{
    Transacao t(banco_, Transacao::Escrita);
    const QVariant codigo = banco_.Valor(QStringLiteral("SELECT CodPeca FROM Produto WHERE rowid = ?"), {linha});
    if (!codigo.isValid())
        throw ErroBanco(QStringLiteral("Registro não encontrado: foi excluído em outro computador."));
    if (logico) {
        banco_.Altera(QStringLiteral("UPDATE Produto SET Excluidos = -1 WHERE rowid = ?"), {linha});
    } else {
        banco_.Altera(QStringLiteral("DELETE FROM Produto WHERE rowid = ?"), {linha});
        if (!codigo.isNull())
            ApagaKitSemDono(codigo.toLongLong(), linha);
    }
    t.Confirma();
}

} // namespace products
