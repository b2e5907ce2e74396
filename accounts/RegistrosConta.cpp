/*
 * Stores and reads the instalments of accounts to receive and accounts to pay, with one set of
 * templates for both tables. Tipo<Linha> describes a table, and its column list drives the INSERT,
 * the SELECT and the reading of a row by position, so these stay in step only through that list.
 * The two namespaces at the end are thin entries into the templates. An account saved through
 * InsereConta first has its amounts reduced to one total, one down payment and the parts, which
 * must add up before anything is written. Functions that take a Transacao leave Confirma to the
 * caller; those that take a Banco and write open and confirm their own.
 */
#include "accounts/RegistrosConta.h"
#include "janelas/Mensagens.h"
#include "nucleo/Confere.h"
#include "nucleo/FuncoesBanco.h"

#include <QSqlRecord>
#include <QStringList>
#include <utility>
#include <variant>
#include <vector>
#include "accounts/EspacoNomes.h"

namespace accounts {

namespace {

// A column and its member: a text, or an amount bound as its text.
template <class Linha>
using CampoTexto = std::pair<const char*, std::variant<QString Linha::*, DinheiroGravado Linha::*>>;

// get_if gives a pointer to the member pointer held in the variant, hence the two stars: one
// reaches the member pointer, the other applies it to p. With only two alternatives, a field that
// is no QString must be a DinheiroGravado, so the std::get cannot throw.
template <class Linha>
QString TextoDoCampo(const Linha& p, const CampoTexto<Linha>& c)
{
    if (const auto* t = std::get_if<QString Linha::*>(&c.second))
        return p.**t;
    return (p.*std::get<DinheiroGravado Linha::*>(c.second)).Texto();
}

// The inverse of TextoDoCampo: a column read back as text goes into the same member, an amount
// through DinheiroGravado::DoTexto.
template <class Linha>
void PoeCampo(Linha& p, const CampoTexto<Linha>& c, const QString& texto)
{
    if (const auto* t = std::get_if<QString Linha::*>(&c.second))
        p.**t = texto;
    else
        p.*std::get<DinheiroGravado Linha::*>(c.second) = DinheiroGravado::DoTexto(texto);
}

// INSERT of every text column and the yes/no ones, values bound; the name
// <nome> with its folded copy <copia>, searched by "contains".
template <class Linha>
qint64 InsereLinha(Transacao& t, const char* tabela, const std::vector<CampoTexto<Linha>>& campos,
                   const Linha& p, const QList<std::pair<const char*, bool>>& simNao, const char* nome,
                   const char* copia)
{
    // The three lists grow together, one entry in each per column. A push missing from one of them
    // would bind values to the wrong columns or leave the marks and values unequal in number.
    QStringList nomes, marcas;
    QVariantList valores;
    for (const auto& c : campos) {
        nomes << QString::fromLatin1(c.first);
        marcas << QStringLiteral("?");
        valores << TextoDoCampo(p, c);
        // The comparison is by text, so the name column must be spelt here exactly as in the
        // column list; otherwise the folded copy would silently be left out of the row.
        if (qstrcmp(c.first, nome) == 0) {
            nomes << QString::fromLatin1(copia);
            marcas << QStringLiteral("?");
            valores << DobraBusca(TextoDoCampo(p, c));
        }
    }
    // Inside this loop nome is the yes/no column and hides the parameter of the same name, which
    // is no longer needed here.
    for (const auto& [nome, valor] : simNao) {
        nomes << QString::fromLatin1(nome);
        marcas << QStringLiteral("?");
        valores << SimNao(valor);
    }
    // Table and column names cannot be bound, so they are joined into the statement from constants
    // of the code; the row's own values go only through the marks. The key is not among the
    // columns, so a code already present in p has no effect, and the new row's rowid is returned.
    return t.banco().Insere(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING rowid")
                                .arg(QString::fromLatin1(tabela), nomes.join(QLatin1Char(',')),
                                     marcas.join(QLatin1Char(','))),
                            valores);
}

// Fixes the order the readers count on: the key at position 0, then the text columns in list
// order, then the yes/no columns. The folded name copy is not read, since InsereLinha works it out
// again from the name.
template <class Linha>
QString ColunasLidas(const char* chave, const std::vector<CampoTexto<Linha>>& campos, const QStringList& simNao)
{
    QStringList nomes = {QString::fromLatin1(chave)};
    for (const auto& c : campos)
        nomes << QString::fromLatin1(c.first);
    return (nomes + simNao).join(QLatin1Char(','));
}

template <class Linha>
void LeCampos(const QSqlQuery& q, const std::vector<CampoTexto<Linha>>& campos, Linha& p)
{
    // Position 0 is the key, which LeLinha reads itself.
    int i = 1;
    for (const auto& c : campos)
        PoeCampo(p, c, q.value(i++).toString());
}

// What sets a kind of instalment apart: its table, its key, its columns and
// the payment a rest left owed does not carry over.
template <class Linha>
struct Tipo;

// Receivables: 18 text columns, then Quitado and Pendurado. In a row read back the key is at 0,
// the texts at 1 to 18 and the two flags at 19 and 20.
template <>
struct Tipo<ParcelaReceber> {
    static constexpr const char* tabela = ContasReceber::Tabela;
    static constexpr const char* chave = ContasReceber::Chave;
    static constexpr qint64 ParcelaReceber::*codigo = &ParcelaReceber::codContAut;
    // Must be one of the names in Campos, because the copy column is written only when InsereLinha
    // meets this name there.
    static constexpr const char* nome = "NomeCliente";
    static constexpr const char* copia = "NomeBusca";
    static const std::vector<CampoTexto<ParcelaReceber>>& Campos()
    {
        // Built once, at the first call, and shared by reading and writing. A column added here is
        // at once inserted, selected and read, so the table must have it; the order is free as
        // long as both sides use this list.
        static const std::vector<CampoTexto<ParcelaReceber>> campos = {
            {"CodCliente", &ParcelaReceber::codCliente},
            {"CodVenda", &ParcelaReceber::codVenda},
            {"NomeCliente", &ParcelaReceber::nomeCliente},
            {"DataCompra", &ParcelaReceber::dataCompra},
            {"ValorTotal", &ParcelaReceber::valorTotal},
            {"ValorParcela", &ParcelaReceber::valorParcela},
            {"ValorEntrada", &ParcelaReceber::valorEntrada},
            {"NumeroParcela", &ParcelaReceber::numeroParcela},
            {"DataVencimento", &ParcelaReceber::dataVencimento},
            {"DataPagamento", &ParcelaReceber::dataPagamento},
            {"TipoVenda", &ParcelaReceber::tipoVenda},
            {"TipoPagamento", &ParcelaReceber::tipoPagamento},
            {"TipoRecebimento", &ParcelaReceber::tipoRecebimento},
            {"TaxaJuros", &ParcelaReceber::taxaJuros},
            {"ValorRecebido", &ParcelaReceber::valorRecebido},
            {"ValorTroco", &ParcelaReceber::valorTroco},
            {"Observacao", &ParcelaReceber::observacao},
            {"Funcionario", &ParcelaReceber::funcionario},
        };
        return campos;
    }
    static QList<std::pair<const char*, bool ParcelaReceber::*>> SimNao()
    {
        return {{"Quitado", &ParcelaReceber::quitado}, {"Pendurado", &ParcelaReceber::pendurado}};
    }
    // Clears how and how much was received and the change given. TipoPagamento stays, unlike in
    // payables, where that column is the one cleared.
    static void TiraPagamento(ParcelaReceber& p)
    {
        p.tipoRecebimento.clear();
        p.valorRecebido = DinheiroGravado();
        p.valorTroco = DinheiroGravado();
    }
};

// Payables: also 18 text columns, but with Quitado as the only flag, at position 19 of a row read
// back.
template <>
struct Tipo<ParcelaPagar> {
    static constexpr const char* tabela = ContasPagar::Tabela;
    static constexpr const char* chave = ContasPagar::Chave;
    static constexpr qint64 ParcelaPagar::*codigo = &ParcelaPagar::codigo;
    static constexpr const char* nome = "Fornecedor";
    static constexpr const char* copia = "FornecedorBusca";
    static const std::vector<CampoTexto<ParcelaPagar>>& Campos()
    {
        static const std::vector<CampoTexto<ParcelaPagar>> campos = {
            {"DataCompra", &ParcelaPagar::dataCompra},
            {"CodFor", &ParcelaPagar::codFor},
            {"Fornecedor", &ParcelaPagar::fornecedor},
            {"CodDoc", &ParcelaPagar::codDoc},
            {"TipoConta", &ParcelaPagar::tipoConta},
            {"TipoCompra", &ParcelaPagar::tipoCompra},
            {"TipoPagamento", &ParcelaPagar::tipoPagamento},
            {"Referente", &ParcelaPagar::referente},
            {"QtDias", &ParcelaPagar::qtDias},
            {"ValorTotal", &ParcelaPagar::valorTotal},
            {"ValorParcela", &ParcelaPagar::valorParcela},
            {"NumeroParcela", &ParcelaPagar::numeroParcela},
            {"ValorEntrada", &ParcelaPagar::valorEntrada},
            {"DataVencimento", &ParcelaPagar::dataVencimento},
            {"DataPagamento", &ParcelaPagar::dataPagamento},
            {"Funcionario", &ParcelaPagar::funcionario},
            {"Observacao", &ParcelaPagar::observacao},
            {"ValorPago", &ParcelaPagar::valorPago},
        };
        return campos;
    }
    static QList<std::pair<const char*, bool ParcelaPagar::*>> SimNao() { return {{"Quitado", &ParcelaPagar::quitado}}; }
    static void TiraPagamento(ParcelaPagar& p)
    {
        p.tipoPagamento.clear();
        p.valorPago = DinheiroGravado();
    }
};

// "SELECT <key, columns, yes/no columns> FROM <table> ".
template <class Linha>
QString SelectDe()
{
    QStringList simNao;
    for (const auto& c : Tipo<Linha>::SimNao())
        simNao << QString::fromLatin1(c.first);
    return QStringLiteral("SELECT %1 FROM %2 ")
        .arg(ColunasLidas(Tipo<Linha>::chave, Tipo<Linha>::Campos(), simNao), QString::fromLatin1(Tipo<Linha>::tabela));
}

// The query must already stand on a row, and must come from SelectDe of the same Linha, since
// values are taken by position and not by name.
template <class Linha>
Linha LeLinha(const QSqlQuery& q)
{
    Linha p;
    p.*Tipo<Linha>::codigo = q.value(0).toLongLong();
    LeCampos(q, Tipo<Linha>::Campos(), p);
    // The flags start right after the key and the text columns: with 18 columns, at 19.
    int n = int(Tipo<Linha>::Campos().size()) + 1;
    for (const auto& c : Tipo<Linha>::SimNao())
        p.*c.second = EhSim(q.value(n++));
    return p;
}

// Pairs each flag's column with its value in p, so that InsereLinha needs to know nothing of the
// flag members.
template <class Linha>
qint64 InsereDe(Transacao& t, const Linha& p)
{
    QList<std::pair<const char*, bool>> simNao;
    for (const auto& c : Tipo<Linha>::SimNao())
        simNao.append({c.first, p.*c.second});
    return InsereLinha(t, Tipo<Linha>::tabela, Tipo<Linha>::Campos(), p, simNao, Tipo<Linha>::nome,
                       Tipo<Linha>::copia);
}

// One transaction for the whole list: Confirma is reached only after every row went in, so an
// exception on the third of four instalments leaves none of them confirmed. The amounts are not
// checked here.
template <class Linha>
void InsereParcelasDe(Banco& banco, const QList<Linha>& parcelas)
{
    Transacao t(banco);
    for (const Linha& p : parcelas)
        InsereDe(t, p);
    t.Confirma();
}

// Gives nullopt when no row has this key, so callers can tell a missing instalment from an empty
// one.
template <class Linha>
std::optional<Linha> LeDe(Banco& banco, qint64 codigo)
{
    auto q = banco.Executa(SelectDe<Linha>() + QStringLiteral("WHERE %1 = ?").arg(QString::fromLatin1(Tipo<Linha>::chave)),
                           {codigo});
    if (!q.next())
        return std::nullopt;
    return LeLinha<Linha>(q);
}

// The rest of an instalment as a new open row: a copy of it without its
// payment.
template <class Linha>
qint64 SeparaRestoDe(Transacao& t, qint64 codigo, Centavos resto)
{
    // Read through the transaction's own banco, so the copy starts from the row as this
    // transaction sees it. The row itself is not changed here: lowering or settling the original
    // belongs to the caller, in the same transaction.
    auto p = LeDe<Linha>(t.banco(), codigo);
    if (!p)
        throw ErroBanco(Mensagens::RegistroNaoEncontrado);
    (*p).*Tipo<Linha>::codigo = 0;
    // Only the instalment's value changes. The account's total, down payment, due date and
    // instalment label are carried over, so the new row still belongs to the same account.
    p->valorParcela = DinheiroGravado(resto);
    p->quitado = false;
    p->dataPagamento.clear();
    Tipo<Linha>::TiraPagamento(*p);
    p->observacao.clear();
    return InsereDe(t, *p);
}

// True when a row was deleted, false when the key was not there.
template <class Linha>
bool ExcluiDe(Transacao& t, qint64 codigo)
{
    return t.banco().Altera(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                .arg(QString::fromLatin1(Tipo<Linha>::tabela), QString::fromLatin1(Tipo<Linha>::chave)),
                            {codigo})
        > 0;
}

// The amounts of an account's rows, for its rule.
template <class Linha>
std::optional<ValoresConta> ValoresDe(const QList<Linha>& linhas)
{
    QList<DinheiroGravado> totais, entradas, parcelas;
    for (const Linha& l : linhas) {
        totais << l.valorTotal;
        entradas << l.valorEntrada;
        parcelas << l.valorParcela;
    }
    return ValoresConta::DasParcelas(totais, entradas, parcelas);
}

// Turns the refusal text of ConfereConta into an exception, so that saving stops before a
// transaction is opened.
template <class Linha>
void ExigeConta(const QList<Linha>& linhas)
{
    if (const auto recusa = ConfereConta(ValoresDe(linhas)))
        throw ErroValor(*recusa);
}

} // namespace

// Every row of an account repeats its total and down payment. The amounts are compared as values,
// not as stored text, and the first row sets what the others must match. No rows, lists of
// different lengths or one differing row give nullopt, which ConfereConta refuses.
std::optional<ValoresConta> ValoresConta::DasParcelas(const QList<DinheiroGravado>& totais,
                                                      const QList<DinheiroGravado>& entradas,
                                                      const QList<DinheiroGravado>& parcelas)
{
    if (totais.isEmpty() || totais.size() != entradas.size() || totais.size() != parcelas.size())
        return std::nullopt;
    ValoresConta v;
    v.total = totais.first().Valor();
    v.entrada = entradas.first().Valor();
    for (int i = 0; i < totais.size(); ++i) {
        if (totais[i].Valor() != v.total || entradas[i].Valor() != v.entrada)
            return std::nullopt;
        v.parcelas << parcelas[i].Valor();
    }
    return v;
}

// Returns the refusal to show, or nullopt when the account adds up. For a total of 100,00 and a
// down payment of 20,00, parts of 40,00 and 40,00 pass because they make 80,00; parts of 40,00 and
// 39,99 are refused.
std::optional<QString> ConfereConta(const std::optional<ValoresConta>& v)
{
    if (!v)
        return QStringLiteral("As parcelas da conta não têm o mesmo valor total e a mesma entrada.");
    // A down payment must leave something to split, so one equal to the total is refused too. Zero
    // is let through whatever the total.
    if (v->entrada < Centavos() || (v->entrada > Centavos() && v->entrada >= v->total))
        return TextoEntradaMaior;
    Centavos soma;
    for (const Centavos p : v->parcelas)
        soma = soma + p;
    if (soma != v->total - v->entrada)
        return QStringLiteral("As parcelas somam %1 e o valor a parcelar é %2.")
            .arg(FormataDinheiro(soma), FormataDinheiro(v->total - v->entrada));
    return std::nullopt;
}

QString RotuloParcela(int k, int n)
{
    return QStringLiteral("%1 de %2").arg(k).arg(n);
}

// Splitting 100,00 in 3 gives 33,33 each with 0,01 left over, so the parts are 33,34, 33,33 and
// 33,33. With dias at 30 they fall due 30, 60 and 90 days after hoje; none is due on the day
// itself.
QList<ParcelaDividida> ParcelasIguais(Centavos total, int n, int dias, const QDate& hoje)
{
    QList<ParcelaDividida> r;
    // Also keeps the division below from dividing by zero; the caller gets an empty plan.
    if (n < 1)
        return r;
    // Every part carries the whole cents of total/n; the cents left over
    // (fewer than n) go to the first, so the parts add up to the total.
    const Centavos valor = total / n;
    const Centavos resto = total - valor * n;
    // The product is taken in qint64, so a long interval times many parts does not overflow int.
    for (int k = 1; k <= n; ++k)
        r.append({k == 1 ? valor + resto : valor, hoje.addDays(qint64(k) * dias), RotuloParcela(k, n)});
    return r;
}

namespace ContasReceber {

qint64 Insere(Transacao& t, const ParcelaReceber& p) { return InsereDe(t, p); }

void InsereParcelas(Banco& banco, const QList<ParcelaReceber>& parcelas) { InsereParcelasDe(banco, parcelas); }

// The checked way in: an account whose parts do not add up throws ErroValor and writes nothing.
// InsereParcelas writes the rows as given.
void InsereConta(Banco& banco, const QList<ParcelaReceber>& parcelas)
{
    ExigeConta(parcelas);
    InsereParcelasDe(banco, parcelas);
}

qint64 SeparaResto(Transacao& t, qint64 codContAut, Centavos resto)
{
    return SeparaRestoDe<ParcelaReceber>(t, codContAut, resto);
}

// Returns what Escreve reports for the DELETE. A row with no stored name is matched as an empty
// name, and one with no Quitado counts as open.
int ApagaDaVenda(Transacao& t, const QString& codVenda, const QString& tipoVenda, const QString& nomeCliente)
{
    // A settled title keeps its receipt: only the open ones are replaced.
    return t.banco().Escreve(QStringLiteral("DELETE FROM ContasReceber WHERE CodVenda = ? AND TipoVenda = ? "
                                           "AND ifnull(NomeCliente,'') = ? AND ifnull(Quitado,0) = 0"),
                            {codVenda, tipoVenda, nomeCliente});
}

// Like ApagaDaVenda but without the customer's name, so open titles of the document go whatever
// name they carry.
int ApagaAbertasDoDocumento(Transacao& t, const QString& codVenda, const QString& tipoVenda)
{
    return t.banco().Escreve(QStringLiteral("DELETE FROM ContasReceber WHERE CodVenda = ? AND TipoVenda = ? "
                                           "AND ifnull(Quitado,0) = 0"),
                            {codVenda, tipoVenda});
}

// The counterpart of ApagaAbertasDoDocumento: what that one leaves in place, added up by the
// instalments' face value and not by what was received. The sum is made here in Centavos because
// the amounts are written as text.
Centavos QuitadasDoDocumento(Banco& banco, const QString& codVenda, const QString& tipoVenda)
{
    Centavos soma;
    banco.PercorreLinhas(QStringLiteral("SELECT ValorParcela FROM ContasReceber WHERE CodVenda = ? AND TipoVenda = ? "
                                        "AND ifnull(Quitado,0) <> 0"),
                         {codVenda, tipoVenda}, [&soma](QVector<QVariant>& l) {
                             soma = soma + DinheiroOuZero(l.value(0));
                             return true;
                         });
    return soma;
}

// The delete must come first, since the new rows usually match the same sale and would be removed
// with the old ones. Settled titles stay, so parcelas should hold only what is still owed; a
// settled one passed again would be stored twice. The account rule is not applied here.
void SubstituiDaVenda(Banco& banco, const QString& codVenda, const QString& tipoVenda, const QString& nomeCliente,
                      const QList<ParcelaReceber>& parcelas)
{
    Transacao t(banco);
    ApagaDaVenda(t, codVenda, tipoVenda, nomeCliente);
    for (const ParcelaReceber& p : parcelas)
        Insere(t, p);
    t.Confirma();
}

std::optional<ParcelaReceber> Le(Banco& banco, qint64 codContAut) { return LeDe<ParcelaReceber>(banco, codContAut); }

// Open and settled titles alike, in key order. The names are matched as in ApagaDaVenda, so both
// see the same sale.
QList<ParcelaReceber> DaVenda(Banco& banco, const QString& codVenda, const QString& tipoVenda,
                              const QString& nomeCliente)
{
    auto q = banco.Executa(SelectDe<ParcelaReceber>()
                               + QStringLiteral("WHERE CodVenda = ? AND TipoVenda = ? AND ifnull(NomeCliente,'') = ? "
                                                "ORDER BY CodContAut NULLS FIRST"),
                           {codVenda, tipoVenda, nomeCliente});
    QList<ParcelaReceber> r;
    while (q.next())
        r.append(LeLinha<ParcelaReceber>(q));
    return r;
}

bool Exclui(Transacao& t, qint64 codContAut) { return ExcluiDe<ParcelaReceber>(t, codContAut); }

} // namespace ContasReceber

namespace ContasPagar {

qint64 Insere(Transacao& t, const ParcelaPagar& p) { return InsereDe(t, p); }

void InsereParcelas(Banco& banco, const QList<ParcelaPagar>& parcelas) { InsereParcelasDe(banco, parcelas); }

// Same check as for receivables, made before the transaction is opened.
void InsereConta(Banco& banco, const QList<ParcelaPagar>& parcelas)
{
    ExigeConta(parcelas);
    InsereParcelasDe(banco, parcelas);
}

qint64 SeparaResto(Transacao& t, qint64 codigo, Centavos resto) { return SeparaRestoDe<ParcelaPagar>(t, codigo, resto); }

std::optional<ParcelaPagar> Le(Banco& banco, qint64 codigo) { return LeDe<ParcelaPagar>(banco, codigo); }

bool Exclui(Transacao& t, qint64 codigo) { return ExcluiDe<ParcelaPagar>(t, codigo); }

} // namespace ContasPagar

} // namespace accounts
