/*
 * Carries out what the accounts window does to a row: show it, settle it, move its due date,
 * delete it, print its receipt, and record new accounts. EscolheConta copies a grid row into a
 * ContaEscolhida, and the detail, the panel, the receipt and the writes all start from that copy.
 * Settling, rescheduling and deleting compare the stored row with the copy inside a transaction
 * and confirm only at the end. ConfereQuitacao decides refusal, remainder and change for
 * settlement and receipt alike. GravaNovaConta relies on ConfereNovaConta having accepted the data
 * first.
 */
#include "accounts/MovimentoConta.h"
#include "accounts/CadastroCheque.h"
#include "janelas/CadastroDados.h"
#include "registers/ClienteDados.h"
#include "nucleo/Dialeto.h"

#include "janelas/Mensagens.h"
#include "janelas/AlteraConferindo.h"
#include "nucleo/Confere.h"
#include "nucleo/Valores.h"
#include "accounts/EspacoNomes.h"

namespace accounts {

namespace {

// The text as shown, by grid position, with dates as dd/MM/yyyy. The writes use Guardado instead,
// because a shown date differs from its stored text and would not match the row.
QString Texto(const ContaEscolhida& c, int coluna)
{
    return c.textos[size_t(coluna)];
}

// The stored value of a column, by its name in the list's layout.
QVariant Guardado(const ContaEscolhida& c, const QString& coluna)
{
    const auto& campos = ListasConta::Campos(c.lista);
    for (size_t i = 0; i < campos.size(); ++i)
        if (campos[i] == coluna)
            return c.valores[i];
    // A column that the list's layout lacks gives an invalid value, as ValorPago does for
    // payables.
    return {};
}

// The settlement's columns of a table: amount, form, date, remarks.
struct ColunasQuitacao {
    const char* valor;
    const char* forma;
};
// In payables TipoPagamento is the form in which the account was settled. Receivables and cheques
// also have a TipoPagamento, but there the settlement goes to TipoRecebimento and the other column
// is left alone.
ColunasQuitacao ColunasDe(TipoLista lista)
{
    if (lista == TipoLista::Pagar)
        return {"ValorPago", "TipoPagamento"};
    return {"ValorRecebido", "TipoRecebimento"};
}

// Every other column the grid read, checked to still hold what it showed:
// the save or deletion acts on the row the window read, whole, or on none.
void ConfereLinhaLida(AlteracaoLinha& a, const ContaEscolhida& c)
{
    // Columns already in a.conferidos are skipped, so a caller must add its own checks and new
    // values before calling this.
    const auto& campos = ListasConta::Campos(c.lista);
    for (size_t i = 0; i < campos.size(); ++i)
        if (!campos[i].isEmpty() && !a.conferidos.contains(campos[i]))
            a.ConfereLido(campos[i], c.valores[i]);
}

} // namespace

// Copies texts and values, so the pick does not depend on the model's later contents. Nothing is
// returned before a first list, for a row outside the model, or for a rowid that is not positive.
std::optional<ContaEscolhida> EscolheConta(const ModeloContas& modelo, int linha)
{
    if (!modelo.Lista() || linha < 0 || linha >= modelo.rowCount())
        return std::nullopt;
    ContaEscolhida c;
    c.lista = *modelo.Lista();
    c.rowid = modelo.Rowid(linha);
    if (c.rowid <= 0)
        return std::nullopt;
    const auto& campos = ListasConta::Campos(c.lista);
    for (int i = 0; i < ListasConta::TotalColunas; ++i) {
        c.textos[size_t(i)] = modelo.Texto(linha, i);
        // The model reads the rowid for columns without a stored name. Leaving the value invalid
        // here keeps that number from passing as data of the account.
        c.valores[size_t(i)] = campos[size_t(i)].isEmpty() ? QVariant() : modelo.Valor(linha, i);
    }
    return c;
}

QList<LinhaDetalhe> DetalheConta(const ContaEscolhida& c, bool modoReceber)
{
    QList<LinhaDetalhe> r;
    const auto linha = [&](const char* rotulo, int coluna, int figura) {
        r.append({QString::fromUtf8(rotulo) + Texto(c, coluna), figura});
    };
    // Column 19 is NumeroCheque for cheques, empty for receivables and Codigo for payables.
    // Without the test of the mode, a payable's code would be shown as a cheque number.
    const bool cheque = modoReceber && !Texto(c, 19).isEmpty();
    linha(" Cli/Tit: ", 0, 1);
    linha("Data compra: ", 3, 2);
    linha("Data vencimento: ", 1, 3);
    linha("Descrição,nº Venda/O.S: ", 6, 4);
    if (cheque)
        linha("Nº Cheque: ", 19, 5);
    linha("Valor total: ", 4, 5);
    linha("Tipo pagamento: ", 10, 6);
    linha("Origem:: ", 9, 7);
    linha("Parcela: ", 7, 8);
    linha("Valor parcela: ", 5, 9);
    if (!c.Quitada())
        return r;
    r.append({QStringLiteral("-----------------------Dados do recibo----------------------"), 0});
    if (cheque)
        linha("Nº Cheque: ", 19, 5);
    linha("Data pagamento: ", 8, 2);
    linha(modoReceber ? "Tipo recebimento: " : "Forma pagamento: ", 11, 9);
    // Payables have nothing in column 12, so the instalment is shown in its place. That holds for
    // part payments too, because QuitaConta lowers the settled row's instalment to the amount
    // paid.
    const QString pago = Texto(c, 12).isEmpty() ? Texto(c, 5) : Texto(c, 12);
    r.append({QStringLiteral("Valor pago: ") + pago, 9});
    if (DinheiroOuZero(Texto(c, 13)) > Centavos())
        linha("Troco: ", 13, 9);
    linha("Observação: ", 15, 7);
    return r;
}

PainelConta MostraPagamento(const ContaEscolhida& c, const QDate& hoje)
{
    PainelConta p;
    p.codigo = Texto(c, 6);
    p.clienteTit = Texto(c, 18) + QStringLiteral(" - ") + Texto(c, 0);
    p.forma = Texto(c, 11);
    p.parcela = Texto(c, 7);
    p.valor = Texto(c, 5);
    p.vencimento = Texto(c, 1);
    // When no received amount is shown, the full instalment is proposed.
    p.valorPago = Texto(c, 12).isEmpty() ? Texto(c, 5) : Texto(c, 12);
    // The payment date is read back from its shown text; if that gives no valid date, as on a row
    // not yet paid, the panel proposes today.
    const QDate pago = LeData(Texto(c, 8));
    p.pagoDia = pago.isValid() ? pago : hoje;
    p.observacao = Texto(c, 15);
    return p;
}

// Sets at most one of recusa, resto and troco. On an instalment of 100,00, paying 60,00 leaves a
// resto of 40,00. Paying 120,00 gives a troco of 20,00 on a receivable or cheque, but is refused
// on a payable. Paying exactly 100,00 sets none of them.
Quitacao ConfereQuitacao(TipoLista lista, Centavos parcela, Centavos pago)
{
    Quitacao q;
    // Zero and negative amounts must be caught first, or they would pass as a part payment that
    // leaves the whole instalment open.
    if (pago <= Centavos())
        q.recusa = TextoSemValor;
    else if (pago < parcela)
        q.resto = parcela - pago;
    else if (pago > parcela && lista == TipoLista::Pagar)
        q.recusa = QStringLiteral("Valor pago maior que o valor da parcela (%1).").arg(FormataDinheiro(parcela));
    else if (pago > parcela)
        q.troco = pago - parcela;
    return q;
}

// Uses the instalment held in the pick and reads nothing from the database, so the answer fits
// what the window shows.
Quitacao ConfereQuitacao(const ContaEscolhida& c, Centavos pago)
{
    return ConfereQuitacao(c.lista, DinheiroOuZero(Guardado(c, QStringLiteral("ValorParcela")).toString()), pago);
}

QString TextoTroco(Centavos troco)
{
    return QStringLiteral("O valor pago é maior que a parcela: devolva %1 de troco ao cliente.").arg(FormataDinheiro(troco));
}

QString TextoPagaEmParte(Centavos pago, Centavos resto)
{
    return QStringLiteral("Esta parcela foi paga em parte em outro computador: foram recebidos %1, e o restante de %2 "
                          "continua em aberto numa parcela nova da lista. A lista foi atualizada: escolha essa "
                          "parcela para receber o restante.")
        .arg(FormataDinheiro(pago), FormataDinheiro(resto));
}

// Has three answers: nullopt when the row is gone, otherwise whether it is settled. It opens no
// transaction, so the state may change before a write; QuitaConta and ExcluiConta therefore read
// it again inside their own.
std::optional<bool> QuitadaAgora(Banco& banco, const ContaEscolhida& c)
{
    // A table name cannot be a bound parameter, so it is put into the statement through
    // Banco::Nome, while the rowid is bound.
    const QVariant quitado = banco.Valor(
        QStringLiteral("SELECT Quitado FROM %1 WHERE rowid = ?").arg(Banco::Nome(ListasConta::Tabela(c.lista))), {c.rowid});
    if (!quitado.isValid())
        return std::nullopt;
    return EhSim(quitado);
}

QString TextoExcluidaEmOutro(TipoLista lista)
{
    return lista == TipoLista::Cheques ? Mensagens::RegistroNaoEncontrado : TextoContaExcluida;
}

QString PerguntaResto(Centavos resto)
{
    return QStringLiteral("Valor pago é menor que o valor da parcela,o restante de %1 fica em aberto. "
                          "Quer continuar ?")
        .arg(FormataDinheiro(resto));
}

// Reads the row's state again, works out remainder and change, updates the row with every read
// column checked, and then gives any remainder a row of its own. Refusals leave by exception
// before the update: ErroContaMudou when the row is gone or was paid in part elsewhere, ErroBanco
// when it is already settled, ErroQuitacao when the amount is not accepted.
void QuitaConta(Banco& banco, const ContaEscolhida& c, const PagamentoConta& p)
{
    const ColunasQuitacao q = ColunasDe(c.lista);
    const QString valor = QString::fromLatin1(q.valor);
    const QString forma = QString::fromLatin1(q.forma);
    const QString parcela = QStringLiteral("ValorParcela");
    AlteracaoLinha a(ListasConta::Tabela(c.lista), QString(), c.rowid);
    // Payables show no received value: the stored one is read for the check.
    QVariant valorMostrado = Guardado(c, valor);
    // Opened before the state is read, so that the reading, the update and the remainder's row
    // share one transaction.
    Transacao t(banco);
    const QString tabela = Banco::Nome(ListasConta::Tabela(c.lista));
    const QVariant quitado = banco.Valor(QStringLiteral("SELECT Quitado FROM %1 WHERE rowid = ?").arg(tabela), {c.rowid});
    if (!quitado.isValid())
        throw ErroContaMudou(TextoExcluidaEmOutro(c.lista));
    if (!c.Quitada() && EhSim(quitado)) {
        // Settled at another workstation since the list was read: in part
        // when the row now keeps less than the instalment shown (the rest
        // went to a row of its own).
        const Centavos mostrada = DinheiroOuZero(Guardado(c, parcela).toString());
        const Centavos agora =
            DinheiroOuZero(banco.Valor(QStringLiteral("SELECT ValorParcela FROM %1 WHERE rowid = ?").arg(tabela), {c.rowid})
                               .toString());
        // With 100,00 shown and 60,00 stored now, the message reports 60,00 received and 40,00
        // still open. If the instalment has not shrunk, the plain error for a settled row follows
        // below.
        if (agora < mostrada)
            throw ErroContaMudou(TextoPagaEmParte(agora, mostrada - agora));
    }
    // Covers a row picked as settled as well as one settled since. It must stay after the block
    // above, which has the more exact message for part payments.
    if (c.Quitada() || EhSim(quitado))
        throw ErroBanco(TextoJaQuitada);
    // The instalment as shown; the statement checks it is still the stored one.
    const Quitacao r = ConfereQuitacao(c, p.valorPago.Valor());
    if (r.recusa)
        throw ErroQuitacao(*r.recusa);
    // The rowid is compared with Codigo, so this relies on the two being the same number in
    // ContasPagar.
    if (c.lista == TipoLista::Pagar)
        valorMostrado = banco.Valor(QStringLiteral("SELECT ValorPago FROM ContasPagar WHERE Codigo = ?"), {c.rowid});
    // Each Confere names a column, the value it was read with and the value to write. The change
    // goes through only while the stored value still equals the one read.
    a.Confere(valor, valorMostrado, p.valorPago.Texto());
    a.Confere(forma, Guardado(c, forma),
              p.forma.isEmpty() ? QStringLiteral("Não Informado") : p.forma);
    a.Confere(QStringLiteral("DataPagamento"), Guardado(c, QStringLiteral("DataPagamento")),
              p.data.isValid() ? DataGravada(p.data) : QString(QLatin1String("")));
    // Qt binds a null QString as NULL, so a null remark is replaced by a text that is not null.
    a.Confere(QStringLiteral("Observacao"), Guardado(c, QStringLiteral("Observacao")),
              p.observacao.isNull() ? QString(QLatin1String("")) : p.observacao);
    // Old and new value are the same: the due date is not changed, only checked, so a date moved
    // at another workstation stops the settlement.
    a.Confere(QStringLiteral("DataVencimento"), Guardado(c, QStringLiteral("DataVencimento")),
              Guardado(c, QStringLiteral("DataVencimento")));
    // The settled row keeps the part paid; the rest stays owed beside it.
    const QVariant parcelaMostrada = Guardado(c, parcela);
    // With 60,00 paid of 100,00, this row's instalment becomes 60,00 and the new row gets 40,00,
    // so both still add up to the original. In the other cases the value goes back exactly as it
    // was read.
    a.Confere(parcela, parcelaMostrada,
              r.resto > Centavos() ? QVariant(FormataDinheiro(p.valorPago.Valor())) : parcelaMostrada);
    // Payables do not get here, since ConfereQuitacao refuses an excess for them; their layout has
    // no ValorTroco.
    if (r.troco > Centavos())
        a.Confere(QStringLiteral("ValorTroco"), Guardado(c, QStringLiteral("ValorTroco")), FormataDinheiro(r.troco));
    a.Escreve(QStringLiteral("Quitado"), SimNao(true));
    ConfereLinhaLida(a, c);
    AlteraConferindoOuFalha(banco, a);
    // Done after the checked update and in the same open transaction t, so the smaller instalment
    // and the row for its remainder are confirmed together.
    if (r.resto > Centavos()) {
        switch (c.lista) {
        case TipoLista::Receber:
            ContasReceber::SeparaResto(t, c.rowid, r.resto);
            break;
        case TipoLista::Cheques:
            CadastroCheque::SeparaResto(t, c.rowid, r.resto);
            break;
        case TipoLista::Pagar:
            ContasPagar::SeparaResto(t, c.rowid, r.resto);
            break;
        }
    }
    t.Confirma();
}

// Quitado is among the columns compared, so a row settled elsewhere since the pick is refused here
// without a test of its own.
void AlteraVencimento(Banco& banco, const ContaEscolhida& c, const QDate& novaData)
{
    AlteracaoLinha a(ListasConta::Tabela(c.lista), QString(), c.rowid);
    a.Confere(QStringLiteral("DataVencimento"), Guardado(c, QStringLiteral("DataVencimento")), DataGravada(novaData));
    ConfereLinhaLida(a, c);
    Transacao t(banco);
    AlteraConferindoOuFalha(banco, a);
    t.Confirma();
}

// Returns 0 when the row is already gone and 1 after deleting it. A settled row raises
// ErroQuitacao and is kept.
int ExcluiConta(Banco& banco, const ContaEscolhida& c)
{
    const QString tabela = Banco::Nome(ListasConta::Tabela(c.lista));
    Transacao t(banco);
    const QVariant quitado = banco.Valor(QStringLiteral("SELECT Quitado FROM %1 WHERE rowid = ?").arg(tabela), {c.rowid});
    if (!quitado.isValid())
        return 0;
    if (EhSim(quitado))
        throw ErroQuitacao(TextoQuitadaNaoExclui);
    // The row the grid showed, whole: one another workstation changed is
    // not deleted (ErroRegistroAlterado).
    AlteracaoLinha a(ListasConta::Tabela(c.lista), QString(), c.rowid);
    // Compared with "not settled" rather than with the pick's value, and added first so that
    // ConfereLinhaLida leaves the column out.
    a.ConfereLido(QStringLiteral("Quitado"), SimNao(false));
    ConfereLinhaLida(a, c);
    if (ExcluiConferindo(banco, a) == ResultadoAlteracao::AlteradoEmOutro)
        throw ErroRegistroAlterado();
    t.Confirma();
    return 1;
}

// The account's data come from the pick, but the payment's come from the arguments, so a receipt
// can be made for a payment that the pick does not hold yet.
ValoresRecibo ReciboConta(const ContaEscolhida& c, const QDate& pagoDia, const QString& forma,
                          const QString& valorPago, const QString& observacao)
{
    ValoresRecibo r;
    r.cliente = Texto(c, 0);
    r.dataVencimento = Texto(c, 1);
    r.dataCompra = Texto(c, 3);
    r.valorParcela = Texto(c, 5);
    r.codVenda = Texto(c, 6);
    r.numeroParcela = Texto(c, 7);
    r.tipoVenda = Texto(c, 9);
    r.tipoPagamento = Texto(c, 10);
    r.dataPagamento = pagoDia;
    r.formaPagamento = forma;
    r.valorPago = valorPago;
    // The change given: as stored for a settled row, else what this payment
    // gives back.
    const Centavos troco = c.Quitada() ? DinheiroOuZero(Texto(c, 13)) : ConfereQuitacao(c, DinheiroOuZero(valorPago)).troco;
    // A receivable picked as open with 50,00 due and 70,00 paid gives 20,00 here. Without change,
    // r.troco is left untouched.
    if (troco > Centavos())
        r.troco = FormataDinheiro(troco);
    r.observacao = observacao;
    return r;
}

// Returns the first refusal found, with the number of the box concerned, or nullopt when all is
// accepted. The numbers are those of CaixasConta in the window: 3 Dias, 4 ValorTotal, 5 Parcelas,
// 6 Entrada; -1 stands for no box.
std::optional<RecusaNovaConta> ConfereNovaConta(const NovaConta& n)
{
    if (n.nome.isEmpty())
        return RecusaNovaConta{QStringLiteral("Selecione um registro"), -1};
    if (!n.total)
        return RecusaNovaConta{QStringLiteral("Coloque o valor total"), 4};
    if (n.parcelas.isEmpty())
        return RecusaNovaConta{QStringLiteral("Coloque o numero de parcelas"), 5};
    if (n.dias.isEmpty())
        return RecusaNovaConta{
            QStringLiteral("Coloque o numero de dias,para o calcular as datas de vencimento das parcelas"), 3};
    // The total is already an amount, but the shared rule takes text, so it is formatted again to
    // be tested; the down payment is treated likewise.
    const ValorConferido total =
        ConfereValor(TipoValor::Dinheiro, FormataDinheiro(*n.total), QStringLiteral("Valor total"));
    if (!total.valido)
        return RecusaNovaConta{total.mensagem, 4};
    const ValorConferido parcelas =
        ConfereValor(RegraValor{TipoValor::Inteiro, 3, SinalValor::Positivo}, n.parcelas, QStringLiteral("Nº Parcelas"));
    if (!parcelas.valido)
        return RecusaNovaConta{parcelas.mensagem, 5};
    // Zero days is accepted, while the rule for instalments above demands a positive number,
    // because the debt is divided by it.
    const ValorConferido dias =
        ConfereValor(RegraValor{TipoValor::Inteiro, 5, SinalValor::NaoNegativo}, n.dias, QStringLiteral("Nº Dias"));
    if (!dias.valido)
        return RecusaNovaConta{dias.mensagem, 3};
    const ValorConferido entrada =
        ConfereValor(TipoValor::Dinheiro, FormataDinheiro(n.entrada), QStringLiteral("Valor Entrada"));
    if (!entrada.valido)
        return RecusaNovaConta{entrada.mensagem, 6};
    // GravaNovaConta splits the total less the down payment. With 100,00 down on 100,00 nothing
    // would be left to split, so equality is refused too.
    if (n.entrada > Centavos() && n.entrada >= *n.total)
        return RecusaNovaConta{TextoEntradaMaior, 6};
    return std::nullopt;
}

// Returns the number of rows handed over for insertion, one for each instalment. The texts are
// converted without a test: toInt gives 0 for what is no number, and a missing total counts as
// zero.
int GravaNovaConta(Banco& banco, const NovaConta& n)
{
    const Centavos total = n.total.value_or(Centavos());
    const int quantas = n.parcelas.trimmed().toInt();
    const int dias = n.dias.trimmed().toInt();
    const QString compra = n.compra.isValid() ? DataGravada(n.compra) : QString(QLatin1String(""));
    const QString vazio(QLatin1String(""));
    const auto ouVazio = [&vazio](const QString& s) { return s.isEmpty() ? vazio : s; };
    // Used for the two descriptive texts of a receivable; the corresponding payable fields go
    // through ouVazio instead.
    const auto ouNaoInformado = [](const QString& s) { return s.isEmpty() ? QStringLiteral("Não informado") : s; };
    // What is split is what is owed: the total less the down payment.
    const QList<ParcelaDividida> divididas = ParcelasIguais(total - n.entrada, quantas, dias, n.hoje);
    if (n.receber) {
        QList<ParcelaReceber> linhas;
        for (const ParcelaDividida& d : divididas) {
            ParcelaReceber p;
            p.codCliente = ouVazio(n.codigo);
            p.codVenda = ouVazio(n.documento);
            p.nomeCliente = n.nome;
            p.tipoPagamento = ouNaoInformado(n.tipoConta);
            p.valorParcela = DinheiroGravado(d.valor);
            p.dataVencimento = DataGravada(d.vencimento);
            // Takes the label up to its first space and joins it to the typed count: a label
            // starting with "1" and 3 instalments give "1 de 3".
            p.numeroParcela = QStringLiteral("%1 de %2").arg(d.rotulo.section(QLatin1Char(' '), 0, 0), n.parcelas.trimmed());
            p.dataCompra = compra;
            // Every instalment row carries the account's full total and down payment, not a share,
            // so adding these columns up over the rows counts the account several times.
            p.valorTotal = DinheiroGravado(total);
            p.valorEntrada = DinheiroGravado(n.entrada);
            p.tipoVenda = ouNaoInformado(n.referente);
            p.funcionario = n.usuario;
            linhas << p;
        }
        ContasReceber::InsereConta(banco, linhas);
        return int(linhas.size());
    }
    QList<ParcelaPagar> linhas;
    for (const ParcelaDividida& d : divididas) {
        ParcelaPagar p;
        p.dataCompra = compra;
        p.codFor = ouVazio(n.codigo);
        p.fornecedor = n.nome;
        p.codDoc = ouVazio(n.documento);
        p.tipoConta = ouVazio(n.tipoConta);
        p.referente = ouVazio(n.referente);
        p.qtDias = n.dias;
        p.valorTotal = DinheiroGravado(total);
        p.valorParcela = DinheiroGravado(d.valor);
        p.numeroParcela = QStringLiteral("%1 de %2").arg(d.rotulo.section(QLatin1Char(' '), 0, 0), n.parcelas.trimmed());
        p.valorEntrada = DinheiroGravado(n.entrada);
        p.dataVencimento = DataGravada(d.vencimento);
        p.funcionario = n.usuario;
        linhas << p;
    }
    ContasPagar::InsereConta(banco, linhas);
    return int(linhas.size());
}

// Suppliers without a name are left out. Equal names are ordered by rowid, so the list keeps the
// same order from one call to the next.
QList<QPair<qint64, QString>> Fornecedores(Banco& banco)
{
    QList<QPair<qint64, QString>> r;
    auto q = banco.Executa(
        QStringLiteral("SELECT CodFornecedor, NomeEmpresa FROM Fornecedor WHERE NomeEmpresa IS NOT NULL "
                       "ORDER BY %1 NULLS FIRST, rowid")
            .arg(DialetoDaConexao(banco).OrdemNomes(QStringLiteral("NomeEmpresa"))));
    while (q.next())
        r.append({q.value(0).toLongLong(), q.value(1).toString()});
    return r;
}

// An unknown code and a customer marked in Excluidos both give nullopt, so a caller cannot tell
// them apart. The test of r must come first because the query reads r->linha.
std::optional<QString> NomeDoCliente(Banco& banco, const QString& codigo)
{
    CadastroDados clientes(banco, DescricaoCliente());
    const auto r = clientes.LePorCodigo(codigo);
    if (!r || EhSim(banco.Valor(QStringLiteral("SELECT Excluidos FROM Cliente WHERE rowid = ?"), {r->linha})))
        return std::nullopt;
    return r->Texto(QStringLiteral("NomeCliente"));
}

} // namespace accounts
