#include "orderdesk/PesquisaPedidoDados.h"

#include "nucleo/CondicoesBusca.h"
#include "nucleo/FuncoesBanco.h"
#include "nucleo/Valores.h"
#include "orderdesk/EspacoNomes.h"

namespace orderdesk {

namespace PesquisaPedidoDados {

namespace {

bool TemCuringa(const QString& t)
{
    return t.contains(QLatin1Char('%')) || t.contains(QLatin1Char('_'));
}

// The longest run of the pattern without wildcards.
QString MaiorTrecho(const QString& padrao)
{
    QString maior, atual;
    for (QChar c : padrao) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_')) {
            if (atual.size() > maior.size())
                maior = atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    return atual.size() > maior.size() ? atual : maior;
}

// The whole-field pattern on a text column.
QString Campo(const Dialeto& d, const QString& coluna, const QString& texto, QVariantList& valores)
{
    const QString c = Banco::Nome(coluna);
    if (texto.isEmpty())
        return QStringLiteral("(%1 IS NULL OR %1 = '')").arg(c);
    if (!TemCuringa(texto) && !TemLetra(texto)) {
        valores << texto;
        return c + QStringLiteral(" = ?");
    }
    if (!TemCuringa(texto)) {
        // Equal but for the letters' case: only fields of the same length
        // need the folding test.
        valores << texto.size() << texto;
        return QStringLiteral("length(ifnull(%1, '')) = ? AND %2").arg(c, d.Parece(QStringLiteral("ifnull(%1, '')").arg(c), false));
    }
    valores << texto;
    return d.Parece(QStringLiteral("ifnull(%1, '')").arg(c), false);
}

// A seller's code typed with letters, equal but for their case, as Campo
// tests it: the orders hold the codes of a few sellers, each found by one
// seek in the code's index <indice> (the next code after the last), and the
// text is tested on those codes alone instead of on every order's entry. A
// Null code never passes (the typed text is not empty).
QString CodigoEntreOsGravados(const Dialeto& d, const QString& indice, const QString& coluna, const QString& texto,
                              QVariantList& valores)
{
    const QString c = Banco::Nome(coluna);
    valores << texto.size() << texto;
    return QStringLiteral("%1 IN (WITH RECURSIVE gravados(x) AS (SELECT min(%1) FROM %2 UNION ALL "
                          "SELECT (SELECT min(%1) FROM %2 WHERE %1 > gravados.x) FROM gravados WHERE x IS NOT NULL) "
                          "SELECT x FROM gravados WHERE length(x) = ? AND %3)")
        .arg(c, indice, d.Parece(QStringLiteral("x"), false));
}

// "<digits>%" on a number: the number itself and every longer one that
// begins with those digits, as ranges of the index (up to 18 digits).
QString ComecaNumero(const QString& coluna, const QString& texto, QVariantList& valores)
{
    const QString digitos = texto.chopped(1);
    qint64 base = digitos.toLongLong();
    QStringList partes = {coluna + QStringLiteral(" = ?")};
    valores << base;
    for (qsizetype n = digitos.size() + 1, escala = 10; n <= 18; ++n, escala *= 10) {
        partes << coluna + QStringLiteral(" BETWEEN ? AND ?");
        valores << base * escala << base * escala + (escala - 1);
    }
    return QLatin1Char('(') + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// A number typed as its leading digits ("12%"): searched as ranges of
// the number index (ComecaNumero).
bool ComecaPorDigitos(const QString& texto)
{
    if (!texto.endsWith(QLatin1Char('%')))
        return false;
    const QString inicio = texto.chopped(1);
    return !inicio.isEmpty() && SoDigitos(inicio) == inicio && !inicio.startsWith(QLatin1Char('0'))
           && inicio.size() <= 17;
}

const QString Tabela = QStringLiteral("CadastroNotaFiscal");

} // namespace

const QStringList& Rotulos()
{
    static const QStringList r = {"Código vendedor:", "Código pedido:", "Nome cliente:", "CPF-CNPJ:"};
    return r;
}

const QStringList& Dicas()
{
    static const QStringList r = {"Cód/Vendedor", "Cód/Pedido", "Nome cliente", "CPF-CNPJ"};
    return r;
}

const QStringList& Tipos()
{
    static const QStringList r = {"Pedido venda.", "Pedido orçamento."};
    return r;
}

bool ListaOrcamentos(int opcao)
{
    return opcao == 1;
}

const QStringList& Cabecalhos()
{
    static const QStringList r = {"CodAuto",     "Numero pedido",     "Data",          "Nome Cliente", "CPF-CNPJ",
                                  "Valor Pagar", "Cód\\Funcionário", "Nome Vendedor", "Status Pedido"};
    return r;
}

Fonte Condicao(const Dialeto& d, Chave chave, const QString& texto, bool orcamento, QVariantList& valores)
{
    QString onde;
    // The key's index serves the search (the engine would rather walk the
    // table in rowid order than sort the hits).
    const char* indices[] = {"IxBusca_Nota_Vendedor", "IxBusca_Nota_Numero", "IxBusca_Nota_Nome", "IxBusca_Nota_Cpf"};
    const char* campos[] = {"CodVendedor", "NumeroPedido", "NomeCliente", "CPFCNPJ"};
    const QString campo = QLatin1String(campos[chave]);
    QString de = Tabela + d.PeloIndice(QLatin1String(indices[chave]));
    switch (chave) {
    case Vendedor:
        onde = !texto.isEmpty() && !TemCuringa(texto) && TemLetra(texto)
                   ? CodigoEntreOsGravados(d, de, campo, texto, valores)
                   : Campo(d, campo, texto, valores);
        break;
    case CpfCnpj: onde = Campo(d, campo, texto, valores); break;
    case Numero: {
        bool ok = false;
        const qint64 n = texto.toLongLong(&ok);
        if (texto.isEmpty()) {
            onde = QStringLiteral("NumeroPedido IS NULL");
        } else if (ok && !TemCuringa(texto) && QString::number(n) == texto) {
            onde = QStringLiteral("NumeroPedido = ?");
            valores << n;
        } else if (ComecaPorDigitos(texto)) {
            onde = ComecaNumero(QStringLiteral("NumeroPedido"), texto, valores);
        } else {
            onde = d.Parece(QStringLiteral("ifnull(NumeroPedido, '')"), false);
            valores << texto;
        }
        break;
    }
    case Nome: {
        if (texto.isEmpty()) {
            onde = Campo(d, campo, texto, valores);
            break;
        }
        // Letters' case and accents aside: the pattern folded as the names'
        // copies are. A run of three characters or more is looked up in the
        // copies' trigram index (every hit is read: as the table's own
        // condition); the whole pattern then decides. The
        // orders whose copy is not written yet (another program changed the
        // name) are tested by their name folded.
        const QString dobrado = DobraBusca(texto);
        const QString trecho = MaiorTrecho(dobrado);
        QString comCopia;
        de = Tabela;
        if (CondicoesBusca::UsaTrigrama(trecho)) {
            comCopia = d.TrigramasDaTabela(QStringLiteral("BuscaNota"), QStringLiteral("NomeBusca")) + QStringLiteral(" AND ");
            valores << d.ValorTrigramas(QStringLiteral("NomeBusca"), trecho);
        }
        comCopia += Campo(d, QStringLiteral("NomeBusca"), dobrado, valores);
        valores << dobrado;
        de = QStringLiteral("(SELECT rowid, Orcamento, Excluido FROM %1 WHERE %2 UNION ALL SELECT rowid, Orcamento, "
                            "Excluido FROM %3%4 WHERE NomeBusca IS NULL AND NomeCliente IS NOT NULL AND %5) AS hits")
                 .arg(de, comCopia, Tabela, d.PeloIndice(QStringLiteral("IxBusca_CadastroNotaFiscal_SemNomeBusca")),
                      d.Parece(CondicoesBusca::Dobrado(d, QStringLiteral("NomeCliente")), false));
        onde = QStringLiteral("true");
        break;
    }
    }
    const QString resto = QStringLiteral("Orcamento = ? AND Excluido = 0");
    Fonte f{de, onde + QStringLiteral(" AND ") + resto, {}, {}};
    if (texto.isEmpty() && chave != Numero) {
        // Null and "" are two ranges of the index, each in rowid order: a
        // page merges the first entries of both (no sort of every hit).
        const QString c = Banco::Nome(campo);
        f.dePagina = QStringLiteral("(SELECT rowid, Orcamento, Excluido FROM %1 WHERE %2 IS NULL UNION ALL "
                                    "SELECT rowid, Orcamento, Excluido FROM %1 WHERE %2 = '') AS hits")
                         .arg(de, c);
        f.ondePagina = resto;
    } else if (chave == Numero && ComecaPorDigitos(texto)) {
        // The ranges of numbers that begin with the typed digits give their
        // hits in no rowid order: a first page in rowid order would walk
        // (and sort) every hit's key, and reading on would walk them again.
        // Their keys are read once from the index, whole, and sorted here;
        // the rows then by rowid as they are shown.
        f.inteira = true;
    }
    valores << (orcamento ? -1 : 0);
    return f;
}

int Busca(ModeloPedidos& modelo, Banco& banco, Chave chave, const QString& texto, bool orcamento)
{
    QVariantList valores;
    const Fonte f = Condicao(DialetoDaConexao(banco), chave, texto, orcamento, valores);
    const QStringList cab = Cabecalhos();
    const char* campos[] = {"CodPedido",  "NumeroPedido", "DataNota",    "NomeCliente", "CPFCNPJ",
                            "ValorPagar", "CodVendedor",  "NomeVendedor", "Finalizado"};
    QList<ModeloPaginado::Coluna> colunas;
    for (int i = 0; i < NumColunas; ++i)
        colunas.append({QString::fromLatin1(campos[i]), cab.at(i), {}});
    colunas.append({QStringLiteral("DataPedido"), QString(), {}});
    // By key: a seller's hundred thousand orders show their first page
    // without reading every key.
    const QString origem = f.de == Tabela ? QString() : f.de;
    if (f.inteira)
        modelo.ConsultaOrdenada(&banco, Tabela, colunas, f.onde, valores, QStringLiteral("rowid"), origem);
    else
        modelo.ConsultaPorChave(&banco, Tabela, colunas, f.onde, valores, QStringLiteral("rowid"), origem,
                                f.dePagina, f.ondePagina);
    return modelo.ContaTotal();
}

QString ModeloPedidos::TextoLista(int linha, int coluna) const
{
    const QVariant v = Valor(linha, coluna);
    switch (coluna) {
    case ColData: {
        // A desk order not yet sold shows the day it was ordered.
        const QString gravada = v.toString().trimmed().isEmpty() && columnCount() > ColDataPedido
            ? Valor(linha, ColDataPedido).toString()
            : v.toString();
        const QDate d = QDate::fromString(gravada, QString::fromLatin1(FormatoDataGravada));
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : gravada;
    }
    case ColCliente: return v.isNull() ? QStringLiteral("1") : v.toString();
    case ColValorPagar: return v.isNull() ? QStringLiteral("0,00") : v.toString();
    case ColStatus: return v.toLongLong() != 0 ? QStringLiteral("Finalizado") : QStringLiteral("Pendente");
    default: return v.isNull() ? QString() : v.toString();
    }
}

QVariant ModeloPedidos::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid())
        return {};
    if (papel == Qt::TextAlignmentRole) {
        if (indice.column() == ColData)
            return int(Qt::AlignCenter);
        if (indice.column() == ColValorPagar || indice.column() == ColCodVendedor)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    if (papel != Qt::DisplayRole)
        return {};
    return TextoLista(indice.row(), indice.column());
}

} // namespace PesquisaPedidoDados

} // namespace orderdesk
