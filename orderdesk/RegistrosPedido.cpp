/*
 * Finds live customers by CPF/CNPJ and live orders by number, lists supplier names, saves an order
 * and loads one customer's sales history. Typed text is reduced to its usable characters before a
 * lookup, and a text that leaves none returns an empty list without a query. The save works on a
 * copy of the caller's header inside one write transaction. The history class only refers to its
 * model, which must outlive it.
 */
#include "orderdesk/RegistrosPedido.h"
#include "orderdesk/DadosPedido.h"

#include "nucleo/Valores.h"

#include <QSqlQuery>
#include "orderdesk/EspacoNomes.h"

namespace orderdesk {

namespace RegistrosPedido {

namespace {

// The forms a CPF/CNPJ of these characters is stored in: bare, the
// register's mask and the usual punctuation.
QStringList FormasCpfCnpj(const QString& d)
{
    // Eleven characters such as 12345678901 also give 123.456.789-01, and fourteen such as
    // 12345678000199 give 12.345.678/0001-99. Other lengths have only the first two forms.
    QStringList r = {d, MascaraCpfCnpj(d)};
    if (d.size() == 11)
        r << d.left(3) + '.' + d.mid(3, 3) + '.' + d.mid(6, 3) + '-' + d.mid(9, 2);
    else if (d.size() == 14)
        r << d.left(2) + '.' + d.mid(2, 3) + '.' + d.mid(5, 3) + '/' + d.mid(8, 4) + '-' + d.mid(12, 2);
    return r;
}

} // namespace

QStringList ClientesPorCpfCnpj(Banco& banco, const QString& texto)
{
    const QString d = CaracteresCpfCnpj(texto);
    if (d.isEmpty())
        return {};
    QStringList formas = FormasCpfCnpj(d);
    // The text as typed is searched too, so a value stored with the same unusual punctuation is
    // still found.
    if (!formas.contains(texto))
        formas << texto;
    QStringList marcas;
    QVariantList valores;
    // One marker goes with each bound value; the two lists must grow together or the statement and
    // its values no longer match.
    for (const QString& f : formas) {
        marcas << QStringLiteral("?");
        valores << f;
    }
    auto q = banco.Executa(QStringLiteral("SELECT CodCliente, CnpjCpf FROM Cliente WHERE CnpjCpf IN (%1) AND Excluidos = 0 "
                                          "ORDER BY rowid")
                               .arg(marcas.join(QLatin1Char(','))),
                           valores);
    QStringList r;
    // A row counts only if its stored value, reduced the same way as the typed text, gives the
    // same characters.
    while (q.next())
        if (CaracteresCpfCnpj(q.value(1).toString()) == d)
            r << q.value(0).toString();
    return r;
}

QList<ChavePedido> PedidosPorNumero(Banco& banco, const QString& texto)
{
    const QString t = texto.trimmed();
    bool ok = false;
    const qint64 numero = t.toLongLong(&ok);
    // toLongLong alone would accept a sign, as in "+5"; the comparison with the digits refuses it.
    // A number too large for qint64 leaves ok false and also finds nothing.
    if (!ok || t.isEmpty() || SoDigitos(t) != t)
        return {};
    auto q = banco.Executa(QStringLiteral("SELECT CodPedido, NumeroPedido FROM CadastroNotaFiscal WHERE NumeroPedido = ? "
                                          "AND Excluido = 0 ORDER BY rowid"),
                           {numero});
    QList<ChavePedido> r;
    while (q.next())
        r.append({q.value(0).toLongLong(), q.value(1).toLongLong()});
    return r;
}

QStringList ListaFornecedores(Banco& banco)
{
    auto q = banco.Executa(QStringLiteral("SELECT NomeEmpresa FROM Fornecedor ORDER BY rowid"));
    QStringList r;
    while (q.next())
        r << (q.value(0).isNull() ? QString() : q.value(0).toString());
    return r;
}

void GravaPedido(Banco& banco, CadastroNotaFiscal& nota, const QList<LinhaVenda>* linhas, const QString& balcao)
{
    CadastroNotaFiscal gravada = nota;
    Transacao t(banco, Transacao::Escrita);
    // The header goes first because a new order gets its number here, and the lines below are
    // stored under that number.
    GravaCabecalhoNota(t, gravada, EscritorNota::Balcao);
    // A null pointer means that only the header is saved, leaving the stored lines alone; an empty
    // list is still passed on.
    if (linhas)
        GravaItensPedido(t, gravada.numeroPedido, *linhas);
    // The lines on screen are the saved order now: nothing of them is left
    // for a restart to give back.
    if (!balcao.isEmpty())
        PedidoDeixado::Esquece(t, balcao);
    // An exception before this point skips the assignment below, so the caller's header keeps its
    // old number and key and the save can be tried again.
    t.Confirma();
    nota = gravada; // the number and key only once they are stored
}

} // namespace RegistrosPedido

QStringList HistoricoVendasCliente::Cabecalhos()
{
    return {QStringLiteral("Nº Pedido"), QStringLiteral("Tipo Venda"), QStringLiteral("Val/Pago"),
            QStringLiteral("Pagamneto"), QStringLiteral("Cód/Vendedor"), QStringLiteral("Vendedor")};
}

int HistoricoVendasCliente::Preenche(Banco& banco, const QString& codCliente)
{
    const QStringList cab = Cabecalhos();
    // The entries must stand in the order of enum Coluna, since the headings are picked by that
    // enum.
    const QList<ModeloPaginado::Coluna> colunas = {
        {QStringLiteral("NumeroPedido"), cab.at(ColPedido), {}},
        {QStringLiteral("TipoVenda"), cab.at(ColTipoVenda), {}},
        {QStringLiteral("ValorPagar"), cab.at(ColValPago), {}},
        {QStringLiteral("FormaPagamento"), cab.at(ColPagamento), {}},
        {QStringLiteral("CodVendedor"), cab.at(ColCodVendedor), {}},
        {QStringLiteral("NomeVendedor"), cab.at(ColVendedor), {}},
    };
    // A customer's sales are a page or fewer as a rule.
    modelo_.PoucasLinhas(true);
    // There is no condition on Excluido or on the kind of sale, so deleted and unfinished
    // documents are listed and counted too.
    modelo_.Consulta(&banco, QStringLiteral("CadastroNotaFiscal"), colunas, QStringLiteral("CodCliente = ?"), {codCliente});
    return modelo_.ContaTotal();
}

void HistoricoVendasCliente::Limpa()
{
    modelo_.Limpa(Cabecalhos());
}

QString HistoricoVendasCliente::Legenda(int registros, int documentos, const QString& alteradoPor)
{
    return QStringLiteral("Cadastro de cliente    ") + QString::number(registros) + QStringLiteral("   registros")
        + QStringLiteral("  --  Histórico Cliente ") + QString::number(documentos)
        + (documentos == 1 ? QStringLiteral("   -  Aletrado por: ") : QStringLiteral("   -  Alterado por: "))
        + alteradoPor;
}

} // namespace orderdesk
