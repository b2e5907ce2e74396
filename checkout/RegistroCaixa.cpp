/*
 * Registers the exit of a repaired device at the counter: LeOrdemCaixa reads the stored order,
 * Confere turns the clerk's request into amounts due, paid, owed and given back, and Registra
 * writes the result. Registra checks the request first, then opens one transaction, reads the
 * order again, compares it with what the request was based on, settles the customer and the
 * receivables, and hands over to RegistraSaida. That method takes parts out of stock, writes
 * notes, sale lines, header and movement, and marks the order as gone last. Refusals are
 * exceptions thrown before the commit. On a guarantee return, earlier sale lines and amounts
 * released without charge are subtracted, so only the difference is booked.
 */
#include "checkout/RegistroCaixa.h"
#include "janelas/ValoresGravados.h"
#include "nucleo/Confere.h"

#include "accounts/RegistrosConta.h"
#include "checkout/RegistrosVenda.h"
#include "janelas/AlteraConferindo.h"
#include "orders/BaixaEstoque.h"
#include "orders/CobrancaSaida.h"
#include "orders/LinhasOs.h"
#include "orders/TotaisOs.h"
#include "nucleo/FuncoesBanco.h"
#include "nucleo/Valores.h"

#include <QHash>
#include <algorithm>
#include "checkout/EspacoNomes.h"

namespace checkout {

namespace {

// The one hook shared by Antes and DefineAntesDaEtapa. It lives in a function so that it is built
// on first use, and it is empty until DefineAntesDaEtapa sets it.
std::function<void(RegistroCaixa::Etapa)>& Gancho()
{
    static std::function<void(RegistroCaixa::Etapa)> g;
    return g;
}

// Called at the start of each stage, before that stage writes. An exception thrown by the hook
// leaves Registra before t.Confirma().
void Antes(RegistroCaixa::Etapa e)
{
    if (Gancho())
        Gancho()(e);
}

QString Txt(const QVariant& v)
{
    // A NULL column becomes an empty text, so from here on the two can't be told apart.
    return v.isNull() ? QString() : v.toString();
}

// One applied part of the order, as stored.
struct PecaOrdem {
    // Row key of the part line; stays 0 when the column is NULL. The stock flag is written back by
    // this key.
    qint64 codPecAut = 0;
    // Whether the line's quantity has already left the stock; RegistraSaida moves stock only while
    // this is false.
    bool baixada = false;
    QString codPeca, quantidade, descricao, unidade;
    DinheiroGravado valorCusto, valorVenda, valorDesconto, valorTotal, valorMinimo;
    QString fornecedor, grupo, aliquota, subGrupo, departamento, armazenado;
};

// Reads the order's part lines that carry no visit type. The row order matters: SomaLiberado and
// the return branch of RegistraSaida use up sold units line by line in this order.
QList<PecaOrdem> PecasDaOrdem(Banco& b, qint64 codOs)
{
    auto q = b.Executa(QStringLiteral("SELECT CodPecAut, BaixaEstoque, CodPeca, Quantidade, Descricao, Unidade, "
                                      "ValorCusto, ValorVenda, ValorDesconto, ValorTotal, ValorMinimo, Fornecedor, "
                                      "Grupo, Aliquota, SubGrupo, Departamento, Armazenado FROM PecasAplicadas "
                                      "WHERE CodOs = ? AND ifnull(TipoVisita, '') = '' "
                                      "ORDER BY CodPecAut NULLS FIRST"),
                       {codOs});
    QList<PecaOrdem> r;
    while (q.next()) {
        PecaOrdem p;
        p.codPecAut = q.value(0).toLongLong();
        p.baixada = EhSim(q.value(1));
        // Columns 0 and 1 are read by hand; the three loops below take the next 4, 5 and 6
        // columns, 2 to 16. A column added to the SELECT must be added to the matching loop at the
        // same place, or the later fields shift.
        int i = 2;
        for (QString* c : {&p.codPeca, &p.quantidade, &p.descricao, &p.unidade})
            *c = Txt(q.value(i++));
        for (DinheiroGravado* c : {&p.valorCusto, &p.valorVenda, &p.valorDesconto, &p.valorTotal, &p.valorMinimo})
            *c = DinheiroGravado::DoTexto(Txt(q.value(i++)));
        for (QString* c : {&p.fornecedor, &p.grupo, &p.aliquota, &p.subGrupo, &p.departamento, &p.armazenado})
            *c = Txt(q.value(i++));
        r << p;
    }
    return r;
}

// The order's customer: the boxes' code, or a new customer made from them.
QString RegistraCliente(Transacao& t, const PedidoRegistro& p, const OrdemCaixa& o, bool& novo)
{
    novo = false;
    // A code that isn't blank is taken as it stands, without a lookup, and no customer row is
    // written or updated.
    if (!p.codCliente.trimmed().isEmpty())
        return p.codCliente.trimmed();
    // The code is drawn inside the same transaction that inserts the row.
    const QString codigo = QString::number(ProximoCodigo(t, QStringLiteral("Cliente"), QStringLiteral("CodCliente")));
    // The name comes from the stored order, while address, phones and CPF/CNPJ come from the
    // request. Phones are reduced to digits.
    t.banco().Altera(QStringLiteral("INSERT INTO Cliente (CodCliente, NomeCliente, NomeBusca, Endereco, Numero, "
                                     "Bairro, Cidade, Telefone, Celular, CnpjCpf, Excluidos) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                      {codigo, o.nomeCliente, DobraBusca(o.nomeCliente), p.endereco, p.numero, p.bairro, p.cidade,
                       SoDigitos(p.telefone), SoDigitos(p.celular), CaracteresCpfCnpj(p.cpfCnpj)});
    // Ties the order to its new customer. The OrdemCaixa in memory still holds the old code, so
    // later steps must use the returned one.
    t.banco().Altera(QStringLiteral("UPDATE OrdemServico SET CodCliente = ? WHERE CodOsAut = ?"),
                      {codigo, o.codOsAut});
    novo = true;
    return codigo;
}

// The receivables of the registration: one debt paid later, or one per
// instalment of the chosen form, for what the counter did not take.
QList<ParcelaReceber> ContasDoPedido(const PedidoRegistro& p, const ContaSaida& c, const OrdemCaixa& o,
                                     const QString& codCliente)
{
    QList<ParcelaReceber> r;
    // Nothing is owed when the money covers the bill or when the rest was granted as a discount;
    // both leave aPrazo at zero.
    if (c.aPrazo <= Centavos())
        return r;
    ParcelaReceber base;
    // The order number together with tipoVenda identifies the document: open titles are deleted
    // and settled ones summed by this pair, so both must be written the same way here.
    base.codVenda = QString::number(o.codOs);
    base.codCliente = codCliente;
    base.nomeCliente = o.nomeCliente;
    base.dataCompra = DataGravada(p.agora.date());
    // Example: 300,00 due, 50,00 received before and 100,00 paid now leave aPrazo at 150,00, so
    // valorEntrada below becomes 150,00.
    base.valorTotal = DinheiroGravado(c.devido);
    // What these titles do not hold: paid now and received before.
    base.valorEntrada = DinheiroGravado(c.devido - c.aPrazo);
    base.tipoVenda = QString::fromLatin1(TipoVendaConserto);
    base.tipoPagamento = p.forma;
    base.funcionario = p.usuario;
    // A debt is a single title for the whole rest, numbered as 1 of 1 and flagged pendurado; the
    // request's instalments are ignored.
    if (c.divida) {
        ParcelaReceber d = base;
        d.valorParcela = DinheiroGravado(c.aPrazo);
        d.dataVencimento = DataGravada(p.vencimentoPendura);
        d.numeroParcela = RotuloParcela(1, 1);
        d.pendurado = true;
        r << d;
        return r;
    }
    const int n = int(p.parcelas.size());
    // Confere has already required the instalments to add up to aPrazo, so these titles together
    // hold exactly what is owed.
    for (int k = 0; k < n; ++k) {
        ParcelaReceber d = base;
        d.valorParcela = DinheiroGravado(p.parcelas[k].valor);
        d.dataVencimento = DataGravada(p.parcelas[k].vencimento);
        d.numeroParcela = RotuloParcela(k + 1, n);
        r << d;
    }
    return r;
}

// What the order's earlier bookings sold: units of each part code and the
// labour of their labour lines.
struct JaVendido {
    // Kept in the scale of LeQuantidadeOs, where UmaUnidade stands for one whole unit.
    QHash<QString, qint64> unidades;
    Centavos maoObra;
};

// Adds up the sale lines stored under this order's number and sale kind. Several lines with the
// same part code end up in one sum.
JaVendido VendidoDaOrdem(Banco& b, qint64 codOs)
{
    JaVendido r;
    for (const VendaDetalhada& l : RegistrosVenda::LinhasDaVenda(b, QString::number(codOs),
                                                                 QString::fromLatin1(TipoVendaConserto))) {
        const QString codigo = l.codPeca.value_or(QString());
        // A labour line is known by its empty part code and the start of its description, which
        // LinhaMaoDeObra writes. Changing that text on one side only would make a return treat
        // booked labour as unsold.
        if (codigo.isEmpty() && l.descricao.value_or(QString()).startsWith(QStringLiteral("MÃO DE OBRA"))) {
            r.maoObra = r.maoObra + (l.maoObra ? l.maoObra->Valor() : Centavos());
            continue;
        }
        // A quantity that can't be read counts as zero units sold.
        r.unidades[codigo] += LeQuantidadeOs(l.quantidade.value_or(QString())).value_or(0);
    }
    return r;
}

// What earlier exits let go without charge counts as sold: the labour
// first, then whole units of the parts in the order's order, each at its
// line's unit price.
void SomaLiberado(JaVendido& v, Centavos liberado, Centavos maoObra, const QList<PecaOrdem>& pecas)
{
    // The amount still to be spread. Example: 100,00 released, 60,00 of labour not yet sold and a
    // line of 3 units at 15,00: labour takes 60,00, two units take 30,00, and 10,00 goes on to the
    // next lines.
    Centavos resto = liberado;
    // Only labour not yet sold can absorb the released amount; the lower bound of zero covers an
    // order whose labour was reduced after it was booked.
    const Centavos livreMaoObra = std::max(Centavos(), maoObra - v.maoObra);
    const Centavos mo = std::min(resto, livreMaoObra);
    v.maoObra = v.maoObra + mo;
    resto = resto - mo;
    for (const PecaOrdem& pc : pecas) {
        const Centavos unitario = pc.valorVenda.Valor() - pc.valorDesconto.Valor();
        const qint64 unidades = LeQuantidadeOs(pc.quantidade).value_or(0) / UmaUnidade;
        // Skipping lines without a positive unit price also keeps the division below from dividing
        // by zero.
        if (resto <= Centavos() || unitario <= Centavos() || unidades <= 0)
            continue;
        // Whole-number division in cents: 40,00 left at 15,00 a unit gives 2, and never more than
        // the line's own whole units. Whatever is left after the last line is dropped.
        const qint64 n = std::min(unidades, resto.EmCentavos() / unitario.EmCentavos());
        v.unidades[pc.codPeca] += n * UmaUnidade;
        resto = resto - unitario * n;
    }
}

// Writes one note row for a part. TipoVenda holds the order's number as text here, unlike the sale
// lines, which store TipoVendaConserto.
void NotaDaPeca(Banco& b, const OrdemCaixa& o, const PecaOrdem& p, const QString& hoje)
{
    b.Altera(QStringLiteral("INSERT INTO CadastroPecasNota (NumeroOS, NomeCliente, CodPeca, Quantidade, Descricao, "
                             "Unidade, ValorCusto, ValorVenda, ValorDesconto, ValorMinimo, Fornecedor, Grupo, "
                             "Aliquota, SubGrupo, Departamento, Armazenado, ValorItemTotal, TipoVenda, DataOS) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {o.codOs, o.nomeCliente, p.codPeca, p.quantidade, p.descricao, p.unidade, p.valorCusto.Texto(),
               p.valorVenda.Texto(), p.valorDesconto.Texto(), p.valorMinimo.Texto(), p.fornecedor, p.grupo,
               p.aliquota, p.subGrupo, p.departamento, p.armazenado, p.valorTotal.Texto(),
               QStringLiteral("O.S: %1").arg(o.codOs), hoje});
}

// What every sale line of the order carries.
VendaDetalhada LinhaDaOrdem(const OrdemCaixa& o, const QString& hoje, const QString& hora)
{
    // CodVenda gets the order number and codOsAut the internal key. VendidoDaOrdem finds the lines
    // again by number and sale kind on a later return.
    VendaDetalhada l;
    l.codVenda = QString::number(o.codOs);
    l.codOsAut = QString::number(o.codOsAut);
    l.tipoVenda = QString::fromLatin1(TipoVendaConserto);
    l.tecnico = o.tecnico;
    l.nomeCliente = o.nomeCliente;
    l.data = hoje;
    l.hora = hora;
    return l;
}

// Builds the sale line of a part from its stored texts and amounts. On a return the caller passes
// a line already cut down to the unsold units.
VendaDetalhada LinhaDaPeca(const OrdemCaixa& o, const PecaOrdem& p, const QString& hoje, const QString& hora)
{
    VendaDetalhada l = LinhaDaOrdem(o, hoje, hora);
    l.codPeca = p.codPeca;
    l.quantidade = p.quantidade;
    l.descricao = p.descricao;
    l.unidade = p.unidade;
    l.valorCusto = p.valorCusto;
    l.valorVenda = p.valorVenda;
    l.valorMinimo = p.valorMinimo;
    l.pecaDesconto = p.valorDesconto;
    l.valorTotal = p.valorTotal;
    l.departamento = p.departamento;
    l.fornecedor = p.fornecedor;
    // The part's group is stored in the sale line's modulo field.
    l.modulo = p.grupo;
    l.armazenado = p.armazenado;
    return l;
}

// Builds the labour line. The part code is left unset on purpose of recognition: VendidoDaOrdem
// relies on that and on the description's start. On a return the order passed in carries only the
// labour not yet booked.
VendaDetalhada LinhaMaoDeObra(const PedidoRegistro& pd, const OrdemCaixa& o, const QString& codCliente,
                              const QString& hoje, const QString& hora)
{
    VendaDetalhada l = LinhaDaOrdem(o, hoje, hora);
    l.quantidade = QStringLiteral("1");
    l.descricao = QStringLiteral("MÃO DE OBRA O.S: %1").arg(o.codOs);
    // The part prices are zero because the labour amount travels in maoObra alone.
    l.valorCusto = l.valorVenda = l.pecaDesconto = Centavos();
    l.maoObra = o.maoObra;
    l.departamento = l.fornecedor = QStringLiteral("Oficina");
    l.armazenado = o.armazenado;
    l.codTec = pd.codTecnico;
    l.tipo = o.tipo;
    l.valorPorcentagem = o.valorPorcentagem;
    l.tipoPorcentagem = o.tipoPorcentagem;
    l.codFun = pd.codUsuario;
    l.vendedor = pd.usuario;
    l.codCli = codCliente;
    l.tipoPagamento = pd.forma;
    return l;
}

// Writes the header row. The names cross: ValorPeca receives the order's valorVenda and ValorCusto
// its valorPecas. Both total columns hold the total before the checkout discount, which has no
// column here and goes to the movement and the order instead.
void CabecalhoNota(Banco& b, const PedidoRegistro& p, const ContaSaida& c, const OrdemCaixa& o,
                   const QString& codCliente, const QString& cpfCnpj, const QString& hoje, const QString& hora)
{
    b.Altera(QStringLiteral("INSERT INTO CadastroNotaFiscal (CodCliente, NomeCliente, NomeBusca, CpfCnpj, NumeroOS, "
                             "Finalizado, ValorTotal, ValorPagar, ValorPago, ValorTroco, ValorPorcTecnico, ValorMaoObra, "
                             "ValorPeca, ValorCusto, ValorDescontoPeca, NomeTecnico, TipoAparelho, TipoPorcentagem, "
                             "DataOS, HoraSaida, TipoVenda, FormaPagamento, CodVendedor, NomeVendedor) "
                             "VALUES (?, ?, ?, ?, ?, -1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {codCliente, o.nomeCliente, DobraBusca(o.nomeCliente), cpfCnpj, o.codOs, FormataDinheiro(p.total), FormataDinheiro(p.total),
               FormataDinheiro(c.pago), FormataDinheiro(c.troco), o.valorPorcentagem, o.maoObra.Texto(),
               o.valorVenda.Texto(), o.valorPecas.Texto(), o.valorDescontoPeca.Texto(), o.tecnico, o.tipo,
               SimNao(o.tipoPorcentagem), hoje, hora, QString::fromLatin1(TipoVendaConserto), p.forma, p.codUsuario,
               p.usuario});
}

// Builds the cash movement from the request, the result of Confere and the order, or its reduced
// copy on a return.
Movimento MovimentoConserto(const PedidoRegistro& p, const ContaSaida& c, const OrdemCaixa& o,
                            const QString& codCliente, const QString& hoje, const QString& hora)
{
    Movimento m;
    m.codVenda = QString::number(o.codOs);
    m.tipoVenda = QString::fromLatin1(TipoVendaConserto);
    m.data = hoje;
    m.hora = hora;
    m.valorTotal = m.valorPagar = p.total;
    // Includes a rest the clerk let go as a discount, not only the discount typed.
    m.valorDesconto = c.desconto;
    // The order's sums in the money form, whatever text the order keeps.
    m.valorDescontoPeca = o.valorDescontoPeca.Valor();
    // The same crossing as in the header: sale value into valorPeca, cost into valorCusto.
    m.valorPeca = o.valorVenda.Valor();
    m.valorCusto = o.valorPecas.Valor();
    m.valorPago = c.pago;
    // The change given back, zero when a rest remains.
    m.valorDiferenca = c.troco;
    m.valorMaoObra = o.maoObra;
    m.valorPorcTecnico = o.valorPorcentagem;
    m.tipoPorcentagem = o.tipoPorcentagem;
    m.tipoAparelho = o.tipo;
    m.codTecnico = p.codTecnico;
    m.nomeTecnico = o.tecnico;
    m.codFuncionario = p.codUsuario;
    m.funcionario = p.usuario;
    m.codCliente = codCliente;
    m.nomeCliente = o.nomeCliente;
    m.pagamento = p.forma;
    return m;
}

} // namespace

// Reads the order by number and internal key together; nullopt when no row matches both. Registra
// calls it again inside its transaction, so its figures and the window's are comparable.
std::optional<OrdemCaixa> LeOrdemCaixa(Banco& banco, qint64 codOs, qint64 codOsAut)
{
    auto q = banco.Executa(
        QStringLiteral("SELECT CodOs, CodOsAut, CodCliente, NomeCliente, CpfCnpj, Endereco, Ncasa, Bairro, Cidade, "
                       "Telefone, Celular, Tipo, Marca, Modelo, CodFabrica, DataEntrada, DataSaida, ValorPagar, "
                       "ValorPago, ValorDesconto, Tecnico, Armazenado, MaoObra, ValorPorcentagem, ValorVenda, "
                       "ValorPecas, ValorDescontoPeca, TipoPorcentagem, Pendurado, Saida FROM OrdemServico "
                       "WHERE CodOs = ? AND CodOsAut = ?"),
        {codOs, codOsAut});
    if (!q.next())
        return std::nullopt;
    OrdemCaixa o;
    o.codOs = q.value(0).toLongLong();
    o.codOsAut = q.value(1).toLongLong();
    // Shared running column index: the text loop and each call of dinheiro() advance it, so the
    // statements below must stay in the order of the SELECT.
    int i = 2;
    const auto dinheiro = [&q, &i] { return DinheiroGravado::DoTexto(Txt(q.value(i++))); };
    for (QString* c : {&o.codCliente, &o.nomeCliente, &o.cpfCnpj, &o.endereco, &o.ncasa, &o.bairro, &o.cidade,
                       &o.telefone, &o.celular, &o.tipo, &o.marca, &o.modelo, &o.codFabrica, &o.dataEntrada,
                       &o.dataSaida})
        *c = Txt(q.value(i++));
    o.valorPagar = dinheiro();
    o.valorPago = dinheiro();
    o.valorDesconto = dinheiro();
    o.tecnico = Txt(q.value(i++));
    o.armazenado = Txt(q.value(i++));
    o.maoObra = dinheiro();
    o.valorPorcentagem = Txt(q.value(i++));
    o.valorVenda = dinheiro();
    o.valorPecas = dinheiro();
    o.valorDescontoPeca = dinheiro();
    o.tipoPorcentagem = EhSim(q.value(i++));
    o.pendurado = EhSim(q.value(i++));
    o.saida = EhSim(q.value(i++));
    // Ends this query before the calls below run their own on the same connection.
    q.finish();
    o.liberado = CobrancaSaida::LiberadoSemCobranca(banco, o.codOsAut);
    // Amounts released without charge count as charged, so a return doesn't bill them again.
    o.jaCobrado = CobrancaSaida::JaCobrado(banco, o.codOs) + o.liberado;
    // Settled titles are read for a first exit only. On a return recebidoAntes keeps its initial
    // value.
    if (!o.Retorno())
        o.recebidoAntes = ContasReceber::QuitadasDoDocumento(banco, QString::number(o.codOs),
                                                            QString::fromLatin1(TipoVendaConserto));
    return o;
}

namespace RegistroCaixa {

// Splits what is not paid now over the form's instalments. The table is empty for an unknown form,
// a form without instalments or a rest of zero or less. With 300,00 due and 100,00 paid,
// ParcelasDaForma gets 200,00.
QList<Parcela> ParcelasDoResto(const QString& forma, Centavos devido, Centavos pago, const QDate& hoje)
{
    const auto f = FormaPorNome(forma);
    const Centavos resto = devido - pago;
    if (!f || f->parcelas <= 0 || resto <= Centavos())
        return {};
    return ParcelasDaForma(*f, resto, hoje);
}

QString VencimentoAntesDaVenda(const QDate& vencimento, const QDate& hoje)
{
    return MensagemRecusa(QStringLiteral("Data escolhida"),
                          QStringLiteral("o vencimento não pode ser antes do dia da venda (%1)")
                              .arg(hoje.toString(QStringLiteral("dd/MM/yyyy"))),
                          vencimento.toString(QStringLiteral("dd/MM/yyyy")));
}

// The limit appears twice in the sentence; arg fills both places with the total.
QString TextoDescontoMaior(Centavos desconto, Centavos total)
{
    return QStringLiteral("Desconto: o desconto de %1 é maior que o valor total (%2). Digite um desconto de no máximo "
                          "%2.")
        .arg(FormataDinheiro(desconto), FormataDinheiro(total));
}

// Works out the account from the request alone, without the database, and throws ErroRegraCaixa
// when it doesn't add up. Registra runs it before the transaction and RegistraSaida runs it again,
// with the same result for the same request.
ContaSaida Confere(const PedidoRegistro& p)
{
    ContaSaida c;
    // A discount equal to the total passes and leaves nothing due.
    if (p.desconto > p.total)
        throw ErroRegraCaixa(TextoDescontoMaior(p.desconto, p.total));
    c.devido = p.total - p.desconto;
    c.recebidoAntes = p.recebidoAntes;
    c.pago = p.pago;
    c.desconto = p.desconto;
    // Example used below: total 300,00 less discount 20,00 is 280,00 due; 50,00 received before
    // and 100,00 paid now leave 130,00.
    const Centavos resto = c.devido - c.recebidoAntes - c.pago;
    const auto forma = FormaPorNome(p.forma);
    // Paying later takes precedence: with pendurar set, the form's instalments play no part.
    const bool parcelada = !p.pendurar && forma && forma->parcelas > 0;
    Centavos parcelas;
    for (const Parcela& k : p.parcelas)
        parcelas = parcelas + k.valor;
    if (resto <= Centavos()) {
        // All paid now: no title, the surplus is change. Settled titles
        // above what is due (a deposit larger than the bill) are given
        // back as change as well.
        c.troco = Centavos() - resto;
        // Instalments left over from a smaller payment would otherwise pass unnoticed, since no
        // title is written in this case.
        if (parcelas != Centavos())
            throw ErroRegraCaixa(QStringLiteral("As parcelas somam %1, mas o valor pago já cobre o que é devido.")
                                     .arg(FormataDinheiro(parcelas)));
        return c;
    }
    const QDate hoje = p.agora.date();
    // A due date equal to the day of the sale is accepted; an invalid or earlier one is refused.
    const auto confereVencimento = [&] {
        if (!p.vencimentoPendura.isValid() || p.vencimentoPendura < hoje)
            throw ErroRegraCaixa(VencimentoAntesDaVenda(p.vencimentoPendura, hoje));
    };
    if (p.pendurar) {
        confereVencimento();
        c.aPrazo = resto;
        c.divida = true;
    } else if (parcelada) {
        // The sum must match to the cent: for a rest of 130,00, two instalments of 65,00 pass and
        // 65,00 plus 64,99 do not.
        if (parcelas != resto)
            throw ErroRegraCaixa(QStringLiteral("As parcelas somam %1, mas falta pagar %2: as parcelas cobrem só o que "
                                                "não é pago agora.")
                                     .arg(FormataDinheiro(parcelas), FormataDinheiro(resto)));
        // The sum alone isn't enough: 150,00 and -20,00 also make 130,00, so each instalment must
        // be positive and not due before today.
        for (const Parcela& k : p.parcelas)
            if (k.valor <= Centavos() || !k.vencimento.isValid() || k.vencimento < hoje)
                throw ErroRegraCaixa(QStringLiteral("Parcela de %1 com vencimento %2 não pode ser gravada.")
                                         .arg(FormataDinheiro(k.valor), k.vencimento.toString(QStringLiteral("dd/MM/yyyy"))));
        c.aPrazo = resto;
    } else {
        // Reached with a rest but neither pay-later nor an instalment form; only here does the
        // clerk's answer count.
        switch (p.restante) {
        case PedidoRegistro::Restante::Divida:
            confereVencimento();
            c.aPrazo = resto;
            c.divida = true;
            break;
        case PedidoRegistro::Restante::Desconto:
            // In the example the discount grows from 20,00 to 150,00. The amount due stays at
            // 280,00 and aPrazo at zero, so no title is made.
            c.desconto = c.desconto + resto;
            break;
        case PedidoRegistro::Restante::NaoDito:
            throw ErroRegraCaixa(QStringLiteral("Valor pago é menor que o valor total: falta %1, e não foi dito se fica "
                                                "como dívida do cliente ou como desconto.")
                                     .arg(FormataDinheiro(resto)));
        }
    }
    return c;
}

// Replaces the hook set before; an empty function switches it off.
void DefineAntesDaEtapa(std::function<void(Etapa)> gancho)
{
    Gancho() = std::move(gancho);
}

QString NotaSaida(const QDateTime& agora)
{
    return QStringLiteral("Saiu ") + agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// Writes the exit inside the caller's transaction and doesn't commit. Returns the descriptions of
// the parts for which PedeReposicao answered true.
QStringList RegistraSaida(Transacao& t, const PedidoRegistro& p, const OrdemCaixa& o, const QString& codCliente)
{
    const ContaSaida c = Confere(p);
    const QString hoje = DataMovimento(p.agora.date());
    const QString hora = HoraMovimento(p.agora.time());
    const QString cpfCnpj = CaracteresCpfCnpj(p.cpfCnpj);
    Banco& banco = t.banco();
    QStringList pedidos;

    Antes(Etapa::Estoque);
    const QList<PecaOrdem> todas = PecasDaOrdem(banco, o.codOs);
    // What this exit books: every part and the labour, or on a return what
    // the earlier bookings did not sell.
    QList<PecaOrdem> pecas = todas;
    // The copy v carries what this exit books; o keeps the stored sums, which the update of the
    // order at the end still needs.
    OrdemCaixa v = o;
    if (o.Retorno()) {
        JaVendido vendido = VendidoDaOrdem(banco, o.codOs);
        SomaLiberado(vendido, o.liberado, o.maoObra.Valor(), todas);
        pecas.clear();
        for (const PecaOrdem& pc : todas) {
            const qint64 q = LeQuantidadeOs(pc.quantidade).value_or(0);
            // A reference, so that lines with the same code share one balance. With 3 units sold
            // and two lines of 2, the first is covered and leaves 1, and the second books 1 unit.
            qint64& ja = vendido.unidades[pc.codPeca];
            if (ja >= q && q > 0) {
                ja -= q;
                continue;
            }
            PecaOrdem resto = pc;
            if (ja > 0) {
                // A line that grew since it was booked (the bench adds a unit
                // of a product to its line): only the units beyond those
                // sold, at the line's own unit price.
                resto.quantidade = FormaQuantidade(q - ja);
                // Example: 1 unit sold of a line that now has 3, at 50,00 less 5,00 each: 2 units
                // remain and the line is worth 90,00. An empty result means the value doesn't fit.
                const auto valor = ValorLinha(q - ja, pc.valorVenda.Valor() - pc.valorDesconto.Valor());
                if (!valor)
                    throw ErroQuantidade(QStringLiteral("Valor da peça %1 grande demais").arg(pc.descricao.left(40)));
                resto.valorTotal = DinheiroGravado(*valor);
            }
            // The balance is used up by this line; without the reset the next line with this code
            // would subtract it again.
            ja = 0;
            pecas << resto;
        }
        // Labour booked or released earlier is taken off; a negative result is booked as zero.
        const Centavos maoObra = o.maoObra.Valor() - vendido.maoObra;
        v.maoObra = DinheiroGravado(maoObra > Centavos() ? maoObra : Centavos());
        // The parts' value is what remains of the charged total after the labour: 200,00 with
        // 80,00 of labour gives 120,00.
        const Centavos pecasValor = p.total - v.maoObra.Valor();
        v.valorVenda = DinheiroGravado(pecasValor > Centavos() ? pecasValor : Centavos());
        Centavos custo, descontoPeca;
        for (const PecaOrdem& pc : pecas) {
            custo = custo + pc.valorCusto.Valor();
            descontoPeca = descontoPeca + pc.valorDesconto.Valor();
        }
        v.valorPecas = DinheiroGravado(custo);
        v.valorDescontoPeca = DinheiroGravado(descontoPeca);
    }
    // Goes through the whole order and not just pecas: the stored flag decides whether stock
    // moves, whatever was sold before. A line already taken out is not taken out twice.
    for (const PecaOrdem& pc : todas) {
        if (!pc.baixada && !CodigoDigitado(pc.codPeca)) {
            // Here an unreadable quantity stops the registration instead of counting as zero,
            // since it would change the stock.
            const auto q = LeQuantidadeOs(pc.quantidade);
            if (!q)
                throw ErroQuantidade(QStringLiteral("Quantidade da peça %1 inválida: %2")
                                         .arg(pc.descricao.left(40), pc.quantidade.left(40)));
            // Stock leaves only what the stored stock holds, read in this
            // write.
            const auto estoque = BaixaEstoque::EstoqueGravado(t, pc.codPeca);
            // A product without a stored stock passes this check. Using exactly what is there is
            // allowed; since the stock is read anew for each line, 3 in stock serves one line of 2
            // but refuses a second one.
            if (estoque && *estoque < *q)
                throw ErroRegraCaixa(
                    QStringLiteral("Estoque insuficiente: o produto %1 (%2) tem %3 em estoque e a ordem de serviço %4 "
                                   "usa %5.\r\nNada foi registrado: dê entrada do produto no estoque ou corrija as peças "
                                   "da ordem.")
                        .arg(pc.codPeca.left(20), pc.descricao.left(60), FormaQuantidade(*estoque),
                             QString::number(o.codOs), FormaQuantidade(*q)));
            BaixaEstoque::MoveEstoque(t, pc.codPeca, -*q);
            // Marks the line in the same transaction as the stock movement, so the two can't drift
            // apart.
            banco.Altera(QStringLiteral("UPDATE PecasAplicadas SET BaixaEstoque = -1, ControleEstoque = -1 "
                                         "WHERE CodPecAut = ?"),
                          {pc.codPecAut});
        }
        // Asked for each part, including those whose stock left earlier, and after the movement,
        // so that it follows this exit's withdrawal.
        if (BaixaEstoque::PedeReposicao(t, pc.codPeca, pc.descricao, p.agora.date()))
            pedidos << pc.descricao;
    }

    Antes(Etapa::Notas);
    for (const PecaOrdem& pc : pecas)
        NotaDaPeca(banco, v, pc, hoje);

    Antes(Etapa::Vendas);
    for (const PecaOrdem& pc : pecas)
        RegistrosVenda::AcrescentaLinha(t, LinhaDaPeca(v, pc, hoje, hora));
    // A first exit gets a labour line even when the labour is zero; a return gets one only if some
    // labour is still unbooked.
    if (!o.Retorno() || v.maoObra.Valor() > Centavos())
        RegistrosVenda::AcrescentaLinha(t, LinhaMaoDeObra(p, v, codCliente, hoje, hora));

    Antes(Etapa::Cabecalho);
    CabecalhoNota(banco, p, c, v, codCliente, cpfCnpj, hoje, hora);

    Antes(Etapa::Movimento);
    RegistrosVenda::AcrescentaMovimento(t, MovimentoConserto(p, c, v, codCliente, hoje, hora));

    Antes(Etapa::Saida);
    // A return adds this exit's money to what the order received before;
    // the order stays a debtor's while any of its debts is.
    const Centavos pagoOrdem = o.Retorno() ? o.valorPago.Valor() + c.pago : c.pago;
    // On a return the discount is added to the stored one, as the payment is: 300,00 paid before
    // and 80,00 now are stored as 380,00.
    const Centavos descontoOrdem = o.Retorno() ? o.valorDesconto.Valor() + c.desconto : c.desconto;
    const bool pendurado = c.divida || (o.Retorno() && o.pendurado);
    // The condition Saida = 0 makes the update itself the last guard: an order already marked as
    // gone matches no row.
    const int n = banco.Altera(
        QStringLiteral("UPDATE OrdemServico SET Armazenado = ?, DtEntrega = -1, ValorPago = ?, ValorDesconto = ?, "
                       "CpfCnpj = ?, DataSaida = ?, Saida = -1, OsAlterado = ?, Pendurado = ? "
                       "WHERE CodOsAut = ? AND CodOs = ? AND Saida = 0"),
        {NotaSaida(p.agora), FormataDinheiro(pagoOrdem), FormataDinheiro(descontoOrdem), cpfCnpj, hoje, p.usuario,
         SimNao(pendurado), o.codOsAut, o.codOs});
    // Thrown after the other writes but before t.Confirma(), so they are not committed.
    if (n != 1)
        throw ErroJaRegistrada(QStringLiteral("A saída da ordem de serviço %1 já foi registrada.").arg(p.codOs));
    return pedidos;
}

// Runs the whole registration: checks without the database, then one transaction with the order
// read again, the customer, the receivables and the exit. Failures are reported by exceptions; a
// returned result means that the commit was reached.
ResultadoRegistro Registra(Banco& banco, const PedidoRegistro& p)
{
    // The amounts as they are stored and the new customer's name, each by
    // its check, before anything is written.
    QList<ValorGravado> valores = {
        {RegraValor{TipoValor::Dinheiro}, FormataDinheiro(p.total), QStringLiteral("Total")},
        {RegraValor{TipoValor::Dinheiro}, FormataDinheiro(p.desconto), QStringLiteral("Desconto")},
        {RegraValor{TipoValor::Dinheiro}, FormataDinheiro(p.pago), QStringLiteral("Valor pago")},
        {RegraValor{TipoValor::Dinheiro, 0, SinalValor::Qualquer}, FormataDinheiro(p.troco), QStringLiteral("Troco")},
    };
    // The name is checked only when a new customer row will be made from it.
    if (p.codCliente.trimmed().isEmpty())
        valores.append(
            TextoColuna(QStringLiteral("Cliente"), QStringLiteral("NomeCliente"), p.nomeCliente, QStringLiteral("Nome")));
    // The request's change is only checked here; the change stored later is the one Confere
    // computes.
    ExigeValores(valores);
    const ContaSaida c = Confere(p);
    Transacao t(banco);
    // Read inside the transaction, so the comparisons below use the stored order and not the
    // window's copy.
    const auto lida = LeOrdemCaixa(banco, p.codOs, p.codOsAut);
    if (!lida)
        throw ErroBanco(QStringLiteral("Ordem de serviço %1 não encontrada.").arg(p.codOs));
    if (lida->Saiu())
        throw ErroJaRegistrada(QStringLiteral("A saída da ordem de serviço %1 já foi registrada.").arg(p.codOs));
    // A guarantee return on an order whose exit was booked, with nothing
    // beyond that booking: its first repair's sale, movement and titles stay
    // as they are.
    if (lida->Retorno() && lida->ACobrar() <= Centavos())
        throw ErroJaRegistrada(QStringLiteral("A saída da ordem de serviço %1 já foi registrada no caixa; "
                                              "o retorno de garantia não é cobrado de novo.")
                                   .arg(p.codOs));
    // What is charged is what the order holds: a total changed since the
    // window showed it (the exit window saved a new labour), or a title of
    // the order settled meanwhile, is not charged.
    if (lida->ACobrar() != p.total || lida->recebidoAntes != p.recebidoAntes)
        throw ErroRegistroAlterado();
    // From here on the request's total and received amount equal the order's, so the account
    // computed in c before the transaction holds for it.
    const OrdemCaixa& o = *lida;
    ResultadoRegistro r;

    Antes(Etapa::Cliente);
    // Comes before the receivables because they and the sale rows need the customer's code.
    r.codCliente = RegistraCliente(t, p, o, r.clienteNovo);

    Antes(Etapa::Receber);
    // The order's own open receivables only (by its kind and number: a
    // title typed under the customer's name before it was corrected is the
    // order's too): a till sale with the same number is another document, a
    // settled title keeps its receipt, and a return leaves the earlier
    // booking's titles to it.
    if (!o.Retorno())
        ContasReceber::ApagaAbertasDoDocumento(t, QString::number(o.codOs), QString::fromLatin1(TipoVendaConserto));
    // Must follow the deletion above; in the reverse order a first exit would delete the titles it
    // had just written.
    for (const ParcelaReceber& parcela : ContasDoPedido(p, c, o, r.codCliente))
        ContasReceber::Insere(t, parcela);

    r.pedidos = RegistraSaida(t, p, o, r.codCliente);
    // The commit comes last, so stock, notes, titles and the order's mark take effect together.
    t.Confirma();
    return r;
}

} // namespace RegistroCaixa

} // namespace checkout
