/*
 * Turns sale headers and item lists into rows of CadastroNotaFiscal and CadastroPecasNota, and
 * back. Two tables, colunasNota and colunasItem, pair a column name with a record member and its
 * writers; the INSERT, UPDATE and SELECT texts are built from them, so names, values and read
 * positions follow one order. A save calls GravaCabecalhoNota first, which may take an order
 * number, then GravaItensPedido with that number, in one write transaction. LeCabecalhoNota and
 * LeItensPedido walk the same tables to fill the records, and DaLinha and Linha convert between an
 * item row and a line on the list.
 */
#include "pos/NotaFiscal.h"
#include "nucleo/NumeracaoBanco.h"
#include "pos/ValoresCaixa.h"
#include "pos/Documentos.h"
#include "nucleo/FuncoesBanco.h"

#include <QSqlQuery>
#include <iterator>
#include <variant>
#include "pos/EspacoNomes.h"

namespace pos {

namespace {

using Nota = CadastroNotaFiscal;
using Cli = ClientePedido;

// Which writers own a column.
enum : unsigned {
    // The bit follows the enumerator's position in EscritorNota: Salva 1, Finaliza 2, Balcao 4,
    // Checkout 8. GravaCabecalhoNota derives its own bit the same way, so the two stay in step if
    // the enum is reordered.
    S = 1u << unsigned(EscritorNota::Salva),
    F = 1u << unsigned(EscritorNota::Finaliza),
    O = 1u << unsigned(EscritorNota::Balcao),
    C = 1u << unsigned(EscritorNota::Checkout),
    SFO = S | F | O,
    // Bit 8 (256) lies clear of the writer bits, so a test against a writer's own bit does not
    // match it.
    Novo = 1u << 8, // new rows of S, F and O only
};

using Membro = std::variant<QString Nota::*, DinheiroGravado Nota::*, bool Nota::*, qint64 Nota::*, QString Cli::*>;

// One header column: its database name, the member that holds it and the bits of its writers. The
// member's type decides how the value is converted; a customer's text is reached through the
// header's cliente.
struct Coluna {
    const char* nome;
    Membro membro;
    unsigned escritores;
};

// Every column the records keep, with its writers.
const Coluna colunasNota[] = {
    {"NumeroPedido", &Nota::numeroPedido, Novo},
    {"NumeroOS", &Nota::numeroOS, C},
    {"NumeroNota", &Nota::numeroNota, F},
    {"Finalizado", &Nota::finalizado, F | C},
    {"Orcamento", &Nota::orcamento, O},
    {"CodCliente", &Cli::CodClientePedido, SFO | C},
    {"NomeCliente", &Cli::NomeClientePedido, SFO | C},
    {"Telefone1", &Cli::TelefoneClientePedido, SFO},
    {"Celular1", &Cli::CelularClientePedido, SFO},
    {"CPFCNPJ", &Cli::CnpjCpfClientePedido, SFO | C},
    {"RGIE", &Cli::RGIEClientePedido, SFO},
    {"EnderecoCli", &Cli::EnderecoClientePedido, SFO},
    {"ComplementoEnd", &Cli::ComplementoClientePedido, SFO},
    {"BairroEnd", &Cli::BairroClientePedido, SFO},
    {"NumeroEnd", &Cli::NumeroClientePedido, SFO},
    {"CidadeEnd", &Cli::CidadeClientePedido, SFO},
    {"CEPEnd", &Cli::CepClientePedido, SFO},
    {"EstadoEnd", &Cli::EstadoClientePedido, SFO},
    {"EmailCli", &Cli::EmailClientePedido, SFO},
    {"ValorTotal", &Nota::valorTotal, SFO | C},
    {"ValorDesconto", &Nota::valorDesconto, SFO},
    {"AcrescimoDesconto", &Nota::acrescimoDesconto, SFO},
    {"FormaDesconto", &Nota::formaDesconto, SFO},
    {"ValorCusto", &Nota::valorCusto, SFO | C},
    {"ValorDescontoPeca", &Nota::valorDescontoPeca, SFO | C},
    {"ValorPeca", &Nota::valorPeca, SFO | C},
    {"ValorPorcTecnico", &Nota::valorPorcTecnico, C},
    {"TipoPorcentagem", &Nota::tipoPorcentagem, C},
    {"ValorMaoObra", &Nota::valorMaoObra, C},
    {"ValorPagar", &Nota::valorPagar, SFO | C},
    {"ValorPago", &Nota::valorPago, SFO | C},
    {"ValorTroco", &Nota::valorTroco, SFO | C},
    {"FormaPagamento", &Nota::formaPagamento, SFO | C},
    {"DataNota", &Nota::dataNota, F},
    {"DataOS", &Nota::dataOS, C},
    {"CodVendedor", &Nota::codVendedor, Novo | C},
    {"NomeVendedor", &Nota::nomeVendedor, Novo | C},
    {"NomeTecnico", &Nota::nomeTecnico, C},
    {"TipoAparelho", &Nota::tipoAparelho, C},
    {"CodCaixa", &Nota::codCaixa, SFO},
    {"NomeCaixa", &Nota::nomeCaixa, SFO},
    {"TipoVenda", &Nota::tipoVenda, SFO | C},
    {"HoraSaida", &Nota::horaSaida, F | C},
    // A sale finalised at the till without a save is a new row: it keeps
    // when it was made, as a saved order does.
    {"HoraPedido", &Nota::horaPedido, S | O | Novo},
    {"DataPedido", &Nota::dataPedido, S | O | Novo},
};

// Gives the value to bind for one column. A null text or amount goes out as an empty text, while a
// number of 0 or less goes out as Null, so a header without a receipt number does not store 0 as
// if it were one.
QVariant ValorDe(const Nota& n, const Membro& m)
{
    return std::visit(
        [&n](auto p) -> QVariant {
            using P = decltype(p);
            // The branch is chosen at compile time from the pointer's type. The last one takes
            // what is left, the customer's texts, so a new kind of member in Membro needs its own
            // branch before it.
            if constexpr (std::is_same_v<P, QString Nota::*>)
                return (n.*p).isNull() ? QStringLiteral("") : n.*p;
            else if constexpr (std::is_same_v<P, DinheiroGravado Nota::*>)
                return (n.*p).Texto().isNull() ? QStringLiteral("") : (n.*p).Texto();
            else if constexpr (std::is_same_v<P, bool Nota::*>)
                return SimNao(n.*p);
            else if constexpr (std::is_same_v<P, qint64 Nota::*>)
                return n.*p > 0 ? QVariant(n.*p) : QVariant();
            else
                return (n.cliente.*p).isNull() ? QStringLiteral("") : n.cliente.*p;
        },
        m);
}

// The reverse of ValorDe: a Null number becomes 0 again and a Null text an empty one, so a row
// written without a number reads back without one.
void PoeValor(Nota& n, const Membro& m, const QVariant& v)
{
    std::visit(
        [&n, &v](auto p) {
            using P = decltype(p);
            if constexpr (std::is_same_v<P, QString Nota::*>)
                n.*p = v.isNull() ? QString() : v.toString();
            else if constexpr (std::is_same_v<P, DinheiroGravado Nota::*>)
                n.*p = DinheiroGravado::DoTexto(v.isNull() ? QString() : v.toString());
            else if constexpr (std::is_same_v<P, bool Nota::*>)
                n.*p = EhSim(v);
            else if constexpr (std::is_same_v<P, qint64 Nota::*>)
                n.*p = v.isNull() ? 0 : v.toLongLong();
            else
                n.cliente.*p = v.isNull() ? QString() : v.toString();
        },
        m);
}

// The highest whole number of a column, through its index (text that is no
// number is left out).
qint64 MaiorNumero(Transacao& t, const char* coluna)
{
    // The highest number has to be read while the write transaction is held; otherwise two tills
    // could read the same one and both hand out the next.
    if (!t.Escrevendo())
        throw ErroBanco(QStringLiteral("Novo número fora de uma transação de escrita."));
    const QString c = QString::fromLatin1(coluna);
    // (No row, or a Null, reads 0.)
    return t.banco().Inteiro(
        QStringLiteral("SELECT %1 FROM CadastroNotaFiscal WHERE %1 BETWEEN 1 AND 9000000000000000000 "
                       "ORDER BY %1 DESC NULLS LAST LIMIT 1").arg(c));
}

// The item columns, in the order of the statements below.
using Item = CadastroPecasNota;
// One item column. The two flags choose the columns of the two kinds of INSERT; LeItensPedido
// ignores them and reads the whole table.
struct ColunaItem {
    const char* nome;
    std::variant<QString Item::*, DinheiroGravado Item::*, bool Item::*, qint64 Item::*> membro;
    bool pedido;  // written by the item-list save
    bool ordem;   // written by the service-order checkout
};
const ColunaItem colunasItem[] = {
    {"NumeroPedido", &Item::numeroPedido, true, false},
    {"NumeroOS", &Item::numeroOS, false, true},
    {"NomeCliente", &Item::nomeCliente, false, true},
    {"CodPeca", &Item::codPeca, true, true},
    {"Descricao", &Item::descricao, true, true},
    {"Quantidade", &Item::quantidade, true, true},
    {"Unidade", &Item::unidade, true, true},
    {"ValorVenda", &Item::valorVenda, true, true},
    {"ValorCusto", &Item::valorCusto, true, true},
    {"Aliquota", &Item::aliquota, true, true},
    {"ValorDesconto", &Item::valorDesconto, true, true},
    {"FormaDesconto", &Item::formaDesconto, true, false},
    {"ValorVariavel", &Item::valorVariavel, true, false},
    {"ValorItemTotal", &Item::valorItemTotal, true, true},
    {"Departamento", &Item::departamento, true, true},
    {"Fornecedor", &Item::fornecedor, true, true},
    {"ValorMinimo", &Item::valorMinimo, true, true},
    {"Armazenado", &Item::armazenado, true, true},
    {"TipoVenda", &Item::tipoVenda, false, true},
    {"Modulo", &Item::modulo, true, false},
    {"DataOS", &Item::dataOS, false, true},
    {"Fabricante", &Item::fabricante, true, false},
    {"CodEAN13", &Item::codEAN13, true, false},
    {"CodEAN14", &Item::codEAN14, true, false},
    {"Grupo", &Item::grupo, true, true},
    {"SubGrupo", &Item::subGrupo, true, true},
};

// Adds one row with the columns of one writer. Columns of the other set are not named in the
// INSERT, so what the item holds for them is dropped: with ordem true, numeroPedido is not stored
// even when filled.
void InsereItem(Transacao& t, const Item& item, bool ordem)
{
    QStringList nomes, marcas;
    QVariantList valores;
    for (const ColunaItem& c : colunasItem) {
        if (!(ordem ? c.ordem : c.pedido))
            continue;
        // Name, mark and value are added together, so the nth "?" receives the value of the nth
        // column.
        nomes << QString::fromLatin1(c.nome);
        marcas << QStringLiteral("?");
        valores << std::visit(
            [&item](auto p) -> QVariant {
                using P = decltype(p);
                if constexpr (std::is_same_v<P, QString Item::*>)
                    return (item.*p).isNull() ? QStringLiteral("") : item.*p;
                else if constexpr (std::is_same_v<P, DinheiroGravado Item::*>)
                    return (item.*p).Texto().isNull() ? QStringLiteral("") : (item.*p).Texto();
                else if constexpr (std::is_same_v<P, bool Item::*>)
                    return SimNao(item.*p);
                else
                    return item.*p > 0 ? QVariant(item.*p) : QVariant();
            },
            c.membro);
    }
    t.banco().Escreve(QStringLiteral("INSERT INTO CadastroPecasNota (%1) VALUES (%2)")
                          .arg(nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                      valores);
}

} // namespace

namespace {

// A text the item keeps, or what the list shows when it is empty.
QString OuPadrao(const QString& texto, const char* vazio)
{
    // Tests for empty rather than null, because InsereItem stores a null text as an empty one.
    return texto.isEmpty() ? QString::fromUtf8(vazio) : texto;
}

DinheiroGravado OuPadrao(const DinheiroGravado& valor)
{
    // Empty and zero are different here: an amount with no text becomes a zero, and one that has a
    // value passes as it is.
    return valor.Vazio() ? DinheiroGravado(Centavos()) : valor;
}

} // namespace

// Leaves numeroOS, nomeCliente, tipoVenda and dataOS at their defaults; the item-list INSERT does
// not name those columns.
CadastroPecasNota CadastroPecasNota::DaLinha(const LinhaVenda& l, qint64 numeroPedido)
{
    CadastroPecasNota i;
    i.numeroPedido = numeroPedido;
    i.codPeca = l.codigo;
    i.descricao = l.descricao;
    i.quantidade = l.quantidade.Texto();
    i.unidade = l.unidade;
    i.valorVenda = l.unitario;
    i.valorCusto = l.custo;
    i.aliquota = l.aliquota;
    i.valorDesconto = l.desconto;
    i.valorVariavel = l.variavel;
    i.valorItemTotal = l.total;
    i.departamento = l.departamento;
    i.fornecedor = l.fornecedor;
    i.valorMinimo = l.minimo;
    i.grupo = l.grupo;
    i.fabricante = l.fabricante;
    i.subGrupo = l.subgrupo;
    i.codEAN13 = l.ean13;
    i.codEAN14 = l.ean14;
    // A discount kind not chosen yet is stored as no, so the line that Linha() makes back has it
    // set to false instead of unset.
    i.formaDesconto = l.descontoEmValor.value_or(false);
    i.armazenado = l.armazenado;
    i.modulo = l.grupo;
    return i;
}

// Not an exact reverse of DaLinha: empty values come back as the list's defaults, and armazenado
// and modulo are not carried over.
LinhaVenda CadastroPecasNota::Linha() const
{
    LinhaVenda l;
    l.codigo = codPeca;
    l.descricao = descricao;
    l.quantidade = QuantidadeGravada::DoTexto(OuPadrao(quantidade, "1"));
    l.unidade = unidade;
    l.unitario = OuPadrao(valorVenda);
    l.custo = OuPadrao(valorCusto);
    l.aliquota = aliquota;
    l.desconto = OuPadrao(valorDesconto);
    l.variavel = OuPadrao(valorVariavel);
    l.total = OuPadrao(valorItemTotal);
    l.departamento = departamento;
    l.fornecedor = fornecedor;
    l.minimo = OuPadrao(valorMinimo);
    l.grupo = OuPadrao(grupo, "Não definido");
    l.fabricante = fabricante;
    l.subgrupo = OuPadrao(subGrupo, "Não definido");
    l.ean13 = codEAN13;
    l.ean14 = codEAN14;
    l.descontoEmValor = formaDesconto;
    l.formaAliquota = QStringLiteral("0");
    // 0 means the row has no order number, so the line gets an empty text instead of "0".
    l.numeroPedido = numeroPedido > 0 ? QString::number(numeroPedido) : QString();
    // A product line: the kind column stays empty, so the line moves stock
    // as the lines added at the till do.
    return l;
}

qint64 ProximoNumeroPedido(Transacao& t)
{
    // MaiorNumero runs before the call it feeds, so outside a write transaction this throws before
    // a number is taken. With 120 as the highest stored number and the counter at 118, the next is
    // 121.
    return ProximoCodigoAcima(t, QStringLiteral("CadastroNotaFiscal"), QStringLiteral("NumeroPedido"),
                              MaiorNumero(t, "NumeroPedido"));
}

qint64 ProximoNumeroNota(Transacao& t)
{
    // Counted over its own column, apart from NumeroPedido. GravaCabecalhoNota does not call this:
    // the number must be in nota.numeroNota before a Finaliza write, or the column receives Null.
    return ProximoCodigoAcima(t, QStringLiteral("CadastroNotaFiscal"), QStringLiteral("NumeroNota"),
                              MaiorNumero(t, "NumeroNota"));
}

// Checks the amounts, takes a number if one is needed, collects the writer's columns, then inserts
// or updates. It changes nota on the way: for the till and the order desk, numeroPedido comes back
// ready for GravaItensPedido.
void GravaCabecalhoNota(Transacao& t, CadastroNotaFiscal& nota, EscritorNota escritor)
{
    if (!t.Escrevendo())
        throw ErroBanco(QStringLiteral("Gravação do pedido fora de uma transação de escrita."));
    // Whatever window filled it, a header never stores a negative total,
    // discount or amount to pay, nor a discount above its total.
    const Centavos zero;
    // Checked before a number is taken, so a refused header uses none up. With a total of 100,00 a
    // discount of 120,00 is refused, but a surcharge of 120,00 passes. The checkout is held to
    // this too, although it does not write ValorDesconto.
    const Centavos total = nota.valorTotal.Valor(), desconto = nota.valorDesconto.Valor();
    if (total < zero || desconto < zero || nota.valorPagar.Valor() < zero
        || (!nota.acrescimoDesconto && desconto > total))
        throw ErroBanco(QString::fromUtf8(TextoDescontoMaior));
    const unsigned meu = 1u << unsigned(escritor);
    // The checkout inserts even when codPedido is already filled.
    const bool novo = nota.codPedido <= 0 || escritor == EscritorNota::Checkout;
    // The number must be in nota before the loop below reads it through ValorDe. One the caller
    // already set is kept.
    if (novo && escritor != EscritorNota::Checkout && nota.numeroPedido <= 0)
        nota.numeroPedido = ProximoNumeroPedido(t);

    QStringList nomes;
    QVariantList valores;
    for (const Coluna& c : colunasNota) {
        // Example: HoraPedido has the bits 1, 4 and 256. Finaliza (2) matches none of them, so it
        // writes the column on a new row, through Novo, and leaves it alone when it closes a saved
        // order.
        const bool escreve = (c.escritores & meu) || (novo && escritor != EscritorNota::Checkout && (c.escritores & Novo));
        if (!escreve)
            continue;
        nomes << QString::fromLatin1(c.nome);
        valores << ValorDe(nota, c.membro);
        // The name with the folded copy the order search reads.
        if (qstrcmp(c.nome, "NomeCliente") == 0) {
            // Added right after NomeCliente, while the last value is still the name. It is not in
            // colunasNota, so LeCabecalhoNota does not read it back.
            nomes << QStringLiteral("NomeBusca");
            valores << DobraBusca(valores.last().toString());
        }
    }
    Banco& b = t.banco();
    if (novo) {
        QStringList marcas;
        // Counted from nomes, not from colunasNota, because the writer's columns are a subset and
        // NomeBusca comes on top.
        for (int i = 0; i < nomes.size(); ++i)
            marcas << QStringLiteral("?");
        // With codPedido filled, a later write of the same nota by the till or the order desk
        // updates this row instead of adding another.
        nota.codPedido = b.Insere(QStringLiteral("INSERT INTO CadastroNotaFiscal (%1) VALUES (%2) RETURNING rowid")
                                      .arg(nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                                  valores);
        return;
    }
    QStringList atribuicoes;
    for (const QString& n : nomes)
        atribuicoes << n + QStringLiteral(" = ?");
    // Goes last, because the "?" of the WHERE comes after those of the SET.
    valores << nota.codPedido;
    // The test for an open row is part of the write itself. It sees the value from before the
    // update, so a finalisation passes once and a repeat changes 0 rows, which throws below.
    const int alteradas = b.Escreve(QStringLiteral("UPDATE CadastroNotaFiscal SET %1 WHERE CodPedido = ? AND Finalizado = 0")
                                       .arg(atribuicoes.join(QStringLiteral(", "))),
                                   valores);
    if (alteradas != 1)
        throw ErroBanco(QStringLiteral("O pedido %1 não foi encontrado ou já foi finalizado.").arg(nota.numeroPedido));
    // What the stored row keeps.
    auto q = b.Executa(QStringLiteral("SELECT NumeroPedido, CodVendedor, NomeVendedor FROM CadastroNotaFiscal "
                                      "WHERE CodPedido = ?"),
                       {nota.codPedido});
    // The columns marked only for new rows were not written, so nota may differ from the row.
    // Taking the stored number here keeps the items that follow under the right order.
    if (q.next()) {
        nota.numeroPedido = q.value(0).isNull() ? 0 : q.value(0).toLongLong();
        nota.codVendedor = q.value(1).toString();
        nota.nomeVendedor = q.value(2).toString();
    }
}

std::optional<CadastroNotaFiscal> LeCabecalhoNota(Banco& banco, qint64 codPedido)
{
    QStringList nomes;
    for (const Coluna& c : colunasNota)
        nomes << QString::fromLatin1(c.nome);
    auto q = banco.Executa(QStringLiteral("SELECT %1 FROM CadastroNotaFiscal WHERE CodPedido = ?")
                               .arg(nomes.join(QStringLiteral(", "))),
                           {codPedido});
    if (!q.next())
        return std::nullopt;
    CadastroNotaFiscal n;
    n.codPedido = codPedido;
    // Entry i of colunasNota is column i of the SELECT, since both follow the table's order.
    // codPedido has no entry there and comes from the argument.
    for (int i = 0; i < int(std::size(colunasNota)); ++i)
        PoeValor(n, colunasNota[i].membro, q.value(i));
    return n;
}

bool NotaFinalizada(Banco& banco, qint64 codPedido)
{
    return EhSim(banco.Valor(QStringLiteral("SELECT Finalizado FROM CadastroNotaFiscal WHERE CodPedido = ?"), {codPedido}));
}

void GravaItensPedido(Transacao& t, qint64 numeroPedido, const QList<LinhaVenda>& linhas)
{
    if (!t.Escrevendo())
        throw ErroBanco(QStringLiteral("Gravação dos itens fora de uma transação de escrita."));
    // InsereItem would store such a number as Null, and LeItensPedido could not find the rows
    // again.
    if (numeroPedido <= 0)
        throw ErroBanco(QStringLiteral("Pedido sem número."));
    // An order saved with three lines and then with two ends with two rows; an empty list leaves
    // none. The delete and the inserts share the caller's transaction, so a failure between them
    // can be rolled back.
    t.banco().Escreve(QStringLiteral("DELETE FROM CadastroPecasNota WHERE NumeroPedido = ?"), {numeroPedido});
    for (const LinhaVenda& l : linhas)
        InsereItem(t, CadastroPecasNota::DaLinha(l, numeroPedido), false);
}

void GravaItemOrdem(Transacao& t, const CadastroPecasNota& item)
{
    if (!t.Escrevendo())
        throw ErroBanco(QStringLiteral("Gravação dos itens fora de uma transação de escrita."));
    // Adds without deleting, unlike GravaItensPedido: a second call with the same item stores a
    // second row.
    InsereItem(t, item, true);
}

QList<CadastroPecasNota> LeItensPedido(Banco& banco, qint64 numeroPedido)
{
    QStringList nomes;
    for (const ColunaItem& c : colunasItem)
        nomes << QString::fromLatin1(c.nome);
    // The rowid order gives the lines back as GravaItensPedido inserted them.
    auto q = banco.Executa(QStringLiteral("SELECT %1 FROM CadastroPecasNota WHERE NumeroPedido = ? ORDER BY rowid")
                               .arg(nomes.join(QStringLiteral(", "))),
                           {numeroPedido});
    QList<CadastroPecasNota> r;
    while (q.next()) {
        CadastroPecasNota item;
        for (int i = 0; i < int(std::size(colunasItem)); ++i) {
            const QVariant v = q.value(i);
            std::visit(
                [&item, &v](auto p) {
                    using P = decltype(p);
                    if constexpr (std::is_same_v<P, QString Item::*>)
                        item.*p = v.isNull() ? QString() : v.toString();
                    else if constexpr (std::is_same_v<P, DinheiroGravado Item::*>)
                        item.*p = DinheiroGravado::DoTexto(v.isNull() ? QString() : v.toString());
                    else if constexpr (std::is_same_v<P, bool Item::*>)
                        item.*p = EhSim(v);
                    else
                        item.*p = v.isNull() ? 0 : v.toLongLong();
                },
                colunasItem[i].membro);
        }
        r.append(item);
    }
    return r;
}

// Edits the customer in place. GravaCabecalhoNota stores these texts as it finds them, so the
// cleaning has to come before it.
void LimpaClienteNota(ClientePedido& c, bool limpaRgie)
{
    RemoveAcentos(c.TelefoneClientePedido, true);
    RemoveAcentos(c.CelularClientePedido, true);
    RemoveAcentos(c.CnpjCpfClientePedido, true);
    if (limpaRgie)
        RemoveAcentos(c.RGIEClientePedido, true);
}

} // namespace pos
