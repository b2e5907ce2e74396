#include "accounts/CadastroCheque.h"
#include "nucleo/ConfereDocumentos.h"
#include "nucleo/Confere.h"
#include "nucleo/FuncoesBanco.h"

#include "accounts/RegistrosConta.h"
#include "accounts/TabelaPagamento.h"
#include "janelas/AlteraConferindo.h"
#include "janelas/Mensagens.h"

#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <variant>
#include <vector>
#include "accounts/EspacoNomes.h"

namespace accounts {

namespace {

// A column and its member: a text, or an amount bound as its text.
using Campo = std::pair<const char*, std::variant<QString ChequeGravado::*, DinheiroGravado ChequeGravado::*>>;

QString TextoDoCampo(const ChequeGravado& c, const Campo& campo)
{
    if (const auto* t = std::get_if<QString ChequeGravado::*>(&campo.second))
        return c.**t;
    return (c.*std::get<DinheiroGravado ChequeGravado::*>(campo.second)).Texto();
}

void PoeCampo(ChequeGravado& c, const Campo& campo, const QString& texto)
{
    if (const auto* t = std::get_if<QString ChequeGravado::*>(&campo.second))
        c.**t = texto;
    else
        c.*std::get<DinheiroGravado ChequeGravado::*>(campo.second) = DinheiroGravado::DoTexto(texto);
}

const std::vector<Campo>& Campos()
{
    static const std::vector<Campo> campos = {
        {"CodCliente", &ChequeGravado::codCliente},       {"CodVenda", &ChequeGravado::codVenda},
        {"CodCadastro", &ChequeGravado::codCadastro},     {"NomeCliente", &ChequeGravado::nomeCliente},
        {"Endereco", &ChequeGravado::endereco},           {"TelCel", &ChequeGravado::telCel},
        {"DataCompra", &ChequeGravado::dataCompra},       {"NomeBanco", &ChequeGravado::nomeBanco},
        {"NumeroAgencia", &ChequeGravado::numeroAgencia}, {"NumeroConta", &ChequeGravado::numeroConta},
        {"NumeroCheque", &ChequeGravado::numeroCheque},   {"TitularConta", &ChequeGravado::titularConta},
        {"CPFCNPJCliente", &ChequeGravado::cpfCnpjCliente}, {"CPFCNPJTitular", &ChequeGravado::cpfCnpjTitular},
        {"ValorTotal", &ChequeGravado::valorTotal},       {"ValorParcela", &ChequeGravado::valorParcela},
        {"NumeroParcela", &ChequeGravado::numeroParcela}, {"DataVencimento", &ChequeGravado::dataVencimento},
        {"DataPagamento", &ChequeGravado::dataPagamento}, {"TipoVenda", &ChequeGravado::tipoVenda},
        {"TipoPagamento", &ChequeGravado::tipoPagamento}, {"TipoRecebimento", &ChequeGravado::tipoRecebimento},
        {"TaxaJuros", &ChequeGravado::taxaJuros},         {"ValorRecebido", &ChequeGravado::valorRecebido},
        {"ValorTroco", &ChequeGravado::valorTroco},       {"Observacao", &ChequeGravado::observacao},
        {"Funcionario", &ChequeGravado::funcionario},
    };
    return campos;
}

// What the accounts window writes at settlement: a further save of the set
// keeps it line by line.
const std::vector<Campo>& CamposQuitacao()
{
    static const std::vector<Campo> campos = {
        {"DataPagamento", &ChequeGravado::dataPagamento}, {"TipoRecebimento", &ChequeGravado::tipoRecebimento},
        {"ValorRecebido", &ChequeGravado::valorRecebido}, {"ValorTroco", &ChequeGravado::valorTroco},
        {"Observacao", &ChequeGravado::observacao},       {"TaxaJuros", &ChequeGravado::taxaJuros},
    };
    return campos;
}

QString Select()
{
    QStringList nomes = {QStringLiteral("rowid")};
    for (const auto& c : Campos())
        nomes << QString::fromLatin1(c.first);
    nomes << QStringLiteral("Quitado") << QStringLiteral("Excluidos");
    return QStringLiteral("SELECT %1 FROM CadastroCheque ").arg(nomes.join(QLatin1Char(',')));
}

ChequeGravado LeLinha(const QSqlQuery& q)
{
    ChequeGravado c;
    c.id = q.value(0).toLongLong();
    int i = 1;
    for (const auto& campo : Campos())
        PoeCampo(c, campo, q.value(i++).toString());
    c.quitado = EhSim(q.value(i++));
    c.excluidos = EhSim(q.value(i));
    return c;
}

QList<ChequeGravado> LeTodas(QSqlQuery q)
{
    QList<ChequeGravado> r;
    while (q.next())
        r.append(LeLinha(q));
    return r;
}

qint64 Insere(Transacao& t, const ChequeGravado& c)
{
    QStringList nomes, marcas;
    QVariantList valores;
    for (const auto& campo : Campos()) {
        nomes << QString::fromLatin1(campo.first);
        marcas << QStringLiteral("?");
        valores << TextoDoCampo(c, campo);
    }
    // The names' folded copies, searched by "contains".
    nomes << QStringLiteral("NomeBusca") << QStringLiteral("TitularBusca");
    marcas << QStringLiteral("?") << QStringLiteral("?");
    valores << DobraBusca(c.nomeCliente) << DobraBusca(c.titularConta);
    nomes << QStringLiteral("Quitado") << QStringLiteral("Excluidos");
    marcas << QStringLiteral("?") << QStringLiteral("?");
    valores << SimNao(c.quitado) << SimNao(c.excluidos);
    return t.banco().Insere(QStringLiteral("INSERT INTO CadastroCheque (%1) VALUES (%2) RETURNING rowid")
                                 .arg(nomes.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                             valores);
}

// Whether the set on screen is a stored one (a number the save or the
// search wrote), not the "no set" mark.
bool TemConjunto(const QString& codCadastro)
{
    return !codCadastro.isEmpty() && codCadastro != QLatin1String(CadastroCheque::SemConjunto);
}

} // namespace

namespace {

// A plan is a payment form paid by cheque.
PlanoCheque PlanoDa(const FormaPagamento& f)
{
    return {f.nome, f.Cheques(), f.dias, f.meses};
}

} // namespace

namespace CadastroCheque {

const QList<PlanoCheque>& Planos()
{
    static const QList<PlanoCheque> planos = [] {
        QList<PlanoCheque> r;
        for (const FormaPagamento& f : FormasPagamento())
            if (f.cheque)
                r.append(PlanoDa(f));
        return r;
    }();
    return planos;
}

std::optional<PlanoCheque> Plano(const QString& nome)
{
    const auto f = FormaPorNome(nome);
    if (!f || !f->cheque)
        return std::nullopt;
    return PlanoDa(*f);
}

std::optional<QList<ParcelaDividida>> CalculaPlano(const QString& nome, Centavos total, const QDate& hoje)
{
    const auto plano = Plano(nome);
    if (!plano)
        return std::nullopt;
    return ParcelasDaForma(*FormaPorNome(plano->nome), plano->cheques, total, hoje);
}

std::array<LinhaCheque, 4> LinhasDoPlano(const QList<ParcelaDividida>& cheques)
{
    std::array<LinhaCheque, 4> linhas;
    for (int k = 0; k < cheques.size() && k < 4; ++k) {
        linhas[k].valor = cheques[k].valor;
        linhas[k].vencimento = DataMostrada(cheques[k].vencimento);
    }
    return linhas;
}

std::optional<RecusaCheque> ConfereEntrada(const ConjuntoCheque& c)
{
    const QString cliente = QStringLiteral("Selecione um cliente");
    // Each check: whether the box is empty, and its refusal.
    const std::pair<bool, RecusaCheque> testes[] = {
        {c.codCliente.isEmpty(), {cliente, QStringLiteral("Botao(4)")}},
        {c.nomeCliente.isEmpty(), {cliente, QStringLiteral("Botao(4)")}},
        {c.cpfCnpjCliente.isEmpty(), {QStringLiteral("Digite o CPF ou CNPJ do cliente"), QStringLiteral("Text1(1)")}},
        {c.nomeBanco.isEmpty(), {QStringLiteral("Coloque o nome do Banco"), QStringLiteral("Text1(3)")}},
        {c.numeroCheque.isEmpty(), {QStringLiteral("Coloque o numero do cheque"), QStringLiteral("Text1(6)")}},
        {c.titularConta.isEmpty(), {QStringLiteral("Coloque o nome do titular da conta"), QStringLiteral("Text1(7)")}},
        {!c.valorTotal, {QStringLiteral("Coloque o valor total da compra"), QStringLiteral("Text1(10)")}},
        {!c.valorCheque, {QStringLiteral("Coloque o valor do cheque"), QStringLiteral("Text1(11)")}},
    };
    for (const auto& [vazio, recusa] : testes)
        if (vazio)
            return recusa;
    return std::nullopt;
}

namespace {

// The amount as it is stored: "1.234,50", "0,00" when none.
QString TextoGravado(const std::optional<Centavos>& valor)
{
    return FormataDinheiro(valor.value_or(Centavos()));
}

// The values a save writes, each with the box it comes from: the two
// amounts as they are stored and, of every cheque of the plan, its value
// and its due date as typed.
QList<std::pair<ValorGravado, QString>> ValoresDoConjunto(const ConjuntoCheque& c)
{
    const RegraValor dinheiro{TipoValor::Dinheiro};
    QList<std::pair<ValorGravado, QString>> r = {
        {{dinheiro, TextoGravado(c.valorTotal), QStringLiteral("Valor total")}, QStringLiteral("Text1(10)")},
        {{dinheiro, TextoGravado(c.valorCheque), QStringLiteral("Valor do cheque")}, QStringLiteral("Text1(11)")},
    };
    for (int k = 0; k < qBound(0, c.quantidadeCheques, 4); ++k) {
        r.append({{dinheiro, TextoGravado(c.linhas[k].valor), QStringLiteral("Valor do cheque %1").arg(k + 1)},
                  QStringLiteral("Text6(%1)").arg(k)});
        r.append({{RegraValor{TipoValor::Data}, c.linhas[k].vencimento, QStringLiteral("Vencimento %1").arg(k + 1)},
                  QStringLiteral("Text6(%1)").arg(k + 4)});
    }
    return r;
}

Centavos SomaDasLinhas(const ConjuntoCheque& c)
{
    Centavos soma;
    for (int k = 0; k < qBound(0, c.quantidadeCheques, 4); ++k)
        soma = soma + c.linhas[k].valor.value_or(Centavos());
    return soma;
}

// The cheques of the plan add up to the purchase total: the set holds the
// whole debt, once.
std::optional<RecusaCheque> RecusaDaSoma(const ConjuntoCheque& c)
{
    const Centavos soma = SomaDasLinhas(c);
    const Centavos total = c.valorTotal.value_or(Centavos());
    if (soma == total)
        return std::nullopt;
    return RecusaCheque{QStringLiteral("A soma dos cheques (%1) é diferente do valor total da compra (%2).")
                            .arg(FormataDinheiro(soma), FormataDinheiro(total)),
                        QStringLiteral("Text1(10)")};
}

// The open receivables of a sale's cheque plan (rowid, amount): the debt the
// set takes over.
QList<std::pair<qint64, Centavos>> AbertasDaVenda(Banco& banco, const QString& codVenda, const QString& tipoVenda,
                                                  const QString& plano)
{
    QList<std::pair<qint64, Centavos>> r;
    auto q = banco.Executa(QStringLiteral("SELECT CodContAut, ValorParcela FROM ContasReceber WHERE CodVenda = ? "
                                          "AND TipoVenda = ? AND ifnull(TipoPagamento,'') = ? "
                                          "AND ifnull(Quitado,0) = 0 ORDER BY CodContAut"),
                           {codVenda, tipoVenda, plano});
    while (q.next())
        r.append({q.value(0).toLongLong(), DinheiroOuZero(q.value(1))});
    return r;
}

bool DeVenda(const QString& codVenda)
{
    return !codVenda.isEmpty() && codVenda != QLatin1String(CadastroCheque::VendaAvulsa);
}

} // namespace

std::optional<RecusaCheque> ConfereGravacao(const ConjuntoCheque& c)
{
    if (auto r = ConfereEntrada(c))
        return r;
    for (int k = 0; k < 4; ++k)
        if (!c.linhas[k].vencimento.isEmpty() && c.linhas[k].numero.isEmpty())
            return RecusaCheque{QStringLiteral("Coloque o número do cheque"), QStringLiteral("Text6(%1)").arg(k + 8)};
    for (const auto& [valor, foco] : ValoresDoConjunto(c))
        if (const auto recusa = PrimeiraRecusa({valor}))
            return RecusaCheque{recusa->mensagem, foco};
    // Nothing is replaced by rows that lack the plan's data.
    bool plano = c.quantidadeCheques >= 1 && c.quantidadeCheques <= 4;
    for (int k = 0; plano && k < c.quantidadeCheques; ++k)
        plano = c.linhas[k].valor && LeData(c.linhas[k].vencimento).isValid();
    if (!plano)
        return RecusaCheque{QStringLiteral("Informe o tipo de pagamento"), QStringLiteral("Combo1")};
    return RecusaDaSoma(c);
}

std::optional<Centavos> AReceberDaVenda(Banco& banco, const QString& codVenda, const QString& tipoVenda,
                                        const QString& plano)
{
    if (!DeVenda(codVenda))
        return std::nullopt;
    const auto abertas = AbertasDaVenda(banco, codVenda, tipoVenda, plano);
    if (abertas.isEmpty())
        return std::nullopt;
    Centavos soma;
    for (const auto& [id, valor] : abertas)
        soma = soma + valor;
    return soma;
}

qint64 SeparaResto(Transacao& t, qint64 id, Centavos resto)
{
    auto c = Le(t.banco(), id);
    if (!c)
        throw ErroBanco(Mensagens::RegistroNaoEncontrado);
    for (const auto& campo : CamposQuitacao())
        PoeCampo(*c, campo, QString());
    c->valorParcela = DinheiroGravado(resto);
    c->quitado = false;
    return Insere(t, *c);
}

namespace {

// Two reads of one stored row: its key, every column and both flags.
bool MesmaLinha(const ChequeGravado& a, const ChequeGravado& b)
{
    if (a.id != b.id || a.quitado != b.quitado || a.excluidos != b.excluidos)
        return false;
    for (const auto& campo : Campos())
        if (TextoDoCampo(a, campo) != TextoDoCampo(b, campo))
            return false;
    return true;
}

bool MesmoConjunto(const QList<ChequeGravado>& a, const QList<ChequeGravado>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (!MesmaLinha(a[i], b[i]))
            return false;
    return true;
}

// What a sale holds owed later: its receivables, open and settled, and its
// live cheques.
Centavos GuardadoDaVenda(Banco& banco, const QString& tipoVenda, const QString& codVenda)
{
    Centavos soma;
    auto r = banco.Executa(QStringLiteral("SELECT ValorParcela FROM ContasReceber WHERE CodVenda = ? AND TipoVenda = ?"),
                           {codVenda, tipoVenda});
    while (r.next())
        soma = soma + DinheiroOuZero(r.value(0));
    auto c = banco.Executa(QStringLiteral("SELECT ValorParcela FROM CadastroCheque WHERE CodVenda = ? AND TipoVenda = ? "
                                          "AND Excluidos = 0"),
                           {codVenda, tipoVenda});
    while (c.next())
        soma = soma + DinheiroOuZero(c.value(0));
    return soma;
}

// "a ordem 8", "a venda 12", "o documento VendaOutros 5".
QString NomeDaVenda(const QString& tipoVenda, const QString& codVenda)
{
    if (tipoVenda == QLatin1String("Conserto"))
        return QStringLiteral("a ordem %1").arg(codVenda);
    if (tipoVenda == QLatin1String("Venda"))
        return QStringLiteral("a venda %1").arg(codVenda);
    return QStringLiteral("o documento %1 %2").arg(tipoVenda, codVenda);
}

// One cheque of a stored set: its rows (a cheque paid in part is its settled
// part and the rest still owed, both under its number and position).
struct ChequeDoConjunto {
    QString numero, parcela;
    QList<int> linhas;     // indexes into the set's rows
    Centavos valor;        // what its rows add up to
    Centavos quitado;      // its live settled part
    bool temQuitado = false;
    bool usado = false;
};

QList<ChequeDoConjunto> ChequesDoConjunto(const QList<ChequeGravado>& linhas)
{
    QList<ChequeDoConjunto> r;
    for (int i = 0; i < linhas.size(); ++i) {
        const ChequeGravado& l = linhas[i];
        auto it = std::find_if(r.begin(), r.end(), [&l](const ChequeDoConjunto& c) {
            return c.numero == l.numeroCheque && c.parcela == l.numeroParcela;
        });
        if (it == r.end())
            it = r.insert(r.end(), ChequeDoConjunto{l.numeroCheque, l.numeroParcela, {}, {}, {}, false, false});
        it->linhas.append(i);
        it->valor = it->valor + l.valorParcela.Valor();
        if (l.quitado && !l.excluidos) {
            it->temQuitado = true;
            it->quitado = it->quitado + l.valorParcela.Valor();
        }
    }
    return r;
}

// What a further save writes over a cheque it keeps: the set's shared
// columns and the cheque's position; the due date of a part still owed. Its
// amount, settlement, Quitado and Excluidos stay (and the author of a
// deletion).
void AtualizaMantido(Transacao& t, const ChequeGravado& velho, const ChequeGravado& novo)
{
    QStringList pares;
    QVariantList valores;
    const auto poe = [&](const char* coluna, const QVariant& valor) {
        pares << QString::fromLatin1(coluna) + QStringLiteral(" = ?");
        valores << valor;
    };
    for (const auto& campo : Campos()) {
        const QLatin1String nome(campo.first);
        if (nome == QLatin1String("ValorParcela") || nome == QLatin1String("NumeroCheque")
            || (nome == QLatin1String("DataVencimento") && velho.quitado)
            || (nome == QLatin1String("Funcionario") && velho.excluidos))
            continue;
        bool quitacao = false;
        for (const auto& q : CamposQuitacao())
            quitacao = quitacao || nome == QLatin1String(q.first);
        if (quitacao)
            continue;
        poe(campo.first, TextoDoCampo(novo, campo));
    }
    poe("NomeBusca", DobraBusca(novo.nomeCliente));
    poe("TitularBusca", DobraBusca(novo.titularConta));
    valores << velho.id;
    t.banco().Altera(QStringLiteral("UPDATE CadastroCheque SET %1 WHERE rowid = ?").arg(pares.join(QStringLiteral(", "))),
                     valores);
}

} // namespace

QString GravaConjunto(Banco& banco, const ConjuntoCheque& c, const QDate& hoje)
{
    QList<ValorGravado> valores;
    for (const auto& [valor, foco] : ValoresDoConjunto(c))
        valores.append(valor);
    ExigeValores(valores);
    if (const auto recusa = RecusaDaSoma(c))
        throw ErroValor(recusa->mensagem);
    const int n = c.quantidadeCheques;
    QString codVenda = c.codVenda.isEmpty() ? QString::fromLatin1(VendaAvulsa) : c.codVenda;
    QString tipoVenda = c.tipoVenda;
    Transacao t(banco);
    // The set saved before under this number, whatever name it carries now.
    QList<ChequeGravado> antigos;
    if (TemConjunto(c.codCadastro))
        antigos = DoNumero(banco, c.codCadastro);
    // The set as the window read it: one that another workstation saved,
    // settled or deleted since is not overwritten.
    if (c.lidos && !MesmoConjunto(antigos, *c.lidos)) {
        if (antigos.isEmpty())
            throw ErroBanco(Mensagens::RegistroNaoEncontrado);
        throw ErroRegistroAlterado();
    }
    // A set that pays a sale stays the sale's: saved again from the
    // register, which shows it without the sale, it keeps the sale's kind
    // and number, so the sale's debt is still held by its cheques.
    for (const ChequeGravado& v : antigos)
        if (DeVenda(v.codVenda)) {
            codVenda = v.codVenda;
            tipoVenda = v.tipoVenda;
            break;
        }
    const bool deVenda = DeVenda(codVenda);
    const Centavos antes = deVenda ? GuardadoDaVenda(banco, tipoVenda, codVenda) : Centavos();
    // Each old cheque found again among the lines (the same number and
    // amount; a cheque paid in part by its parts together) is kept, a
    // settled one first; a settled cheque not found again is never dropped:
    // the save is refused.
    QList<ChequeDoConjunto> cheques = ChequesDoConjunto(antigos);
    QList<int> doAntigo(n, -1);
    for (const bool soQuitados : {true, false})
        for (int k = 0; k < n; ++k) {
            if (doAntigo[k] >= 0)
                continue;
            for (int i = 0; i < cheques.size(); ++i) {
                ChequeDoConjunto& v = cheques[i];
                if (v.usado || (soQuitados && !v.temQuitado) || v.numero != c.linhas[k].numero
                    || v.valor != c.linhas[k].valor.value_or(Centavos()))
                    continue;
                doAntigo[k] = i;
                v.usado = true;
                break;
            }
        }
    for (const ChequeDoConjunto& v : cheques)
        if (v.temQuitado && !v.usado)
            throw ErroValor(QStringLiteral("O cheque nº %1 (%2) já está quitado,não pode ser retirado do conjunto "
                                           "nem ter o valor alterado.")
                                .arg(v.numero, FormataDinheiro(v.quitado)));
    // The old cheques not found again go, each by its own row (a settled
    // one deleted before stays as it is).
    for (const ChequeDoConjunto& v : cheques)
        if (!v.usado)
            for (int i : v.linhas)
                if (!antigos[i].quitado)
                    banco.Altera(QStringLiteral("DELETE FROM CadastroCheque WHERE rowid = ?"), {antigos[i].id});
    // A sale's cheque plan: the set takes over the open receivables the
    // checkout wrote for it, so the debt is held once.
    if (deVenda)
        for (const auto& [id, valor] :
             AbertasDaVenda(banco, codVenda, tipoVenda, c.formaDaVenda.isEmpty() ? c.tipoPagamento : c.formaDaVenda))
            banco.Altera(QStringLiteral("DELETE FROM ContasReceber WHERE CodContAut = ? AND ifnull(Quitado,0) = 0"), {id});
    // A set saved again keeps its number.
    const QString numero = !antigos.isEmpty()
                               ? c.codCadastro
                               : QString::number(ProximoCodigo(t, QString::fromLatin1(Tabela), QStringLiteral("CodCadastro")));
    const DinheiroGravado total = c.valorTotal.value_or(Centavos());
    for (int k = 0; k < n; ++k) {
        ChequeGravado g;
        g.codVenda = codVenda;
        g.codCadastro = numero;
        g.codCliente = c.codCliente;
        g.nomeCliente = c.nomeCliente;
        g.cpfCnpjCliente = SoDigitos(c.cpfCnpjCliente);
        g.telCel = c.telCel;
        g.nomeBanco = c.nomeBanco;
        g.numeroAgencia = c.numeroAgencia;
        g.numeroConta = c.numeroConta;
        g.numeroCheque = c.linhas[k].numero;
        g.titularConta = c.titularConta;
        g.endereco = c.endereco;
        g.cpfCnpjTitular = SoDigitos(c.cpfCnpjTitular);
        g.valorTotal = total;
        g.valorParcela = c.linhas[k].valor.value_or(Centavos());
        g.dataVencimento = DataGravada(LeData(c.linhas[k].vencimento));
        g.numeroParcela = RotuloParcela(k + 1, n);
        g.dataCompra = DataGravada(hoje);
        g.tipoVenda = tipoVenda;
        g.tipoPagamento = c.tipoPagamento;
        g.funcionario = c.funcionario;
        if (doAntigo[k] < 0) {
            Insere(t, g);
            continue;
        }
        // A cheque kept keeps its rows (and their keys): what the set shares
        // is written over them.
        for (int i : cheques[doAntigo[k]].linhas)
            AtualizaMantido(t, antigos[i], g);
    }
    // A cheque kept deleted holds nothing: the set's total is what its live
    // cheques hold.
    AjustaTotal(t, numero);
    // The sale's debt stays held once, whole: what it owed later before the
    // save (in receivables and cheques) it owes after it. A sale that held
    // nothing yet (cheques handed over for money taken now) takes the set.
    if (deVenda && !antes.EhZero()) {
        const Centavos depois = GuardadoDaVenda(banco, tipoVenda, codVenda);
        if (depois != antes) {
            const Centavos soma = SomaDasLinhas(c);
            const Centavos devidos = soma + antes - depois;
            const QString venda = NomeDaVenda(tipoVenda, codVenda);
            if (devidos > Centavos())
                throw ErroValor(QStringLiteral("Os cheques somam %1, mas este conjunto guarda %2 a receber d%3: o que "
                                               "falta não ficaria em cheque nem em conta. Faça os cheques somarem %2.")
                                    .arg(FormataDinheiro(soma), FormataDinheiro(devidos), venda));
            throw ErroValor(QStringLiteral("%1 já tem %2 a receber em cheques ou contas: estes cheques (%3) seriam "
                                           "cobrados duas vezes. Para mudar os cheques, abra o conjunto já gravado.")
                                .arg(venda.left(1).toUpper() + venda.mid(1), FormataDinheiro(antes),
                                     FormataDinheiro(soma)));
        }
    }
    t.Confirma();
    return numero;
}

void AjustaTotal(Transacao& t, const QString& codCadastro)
{
    Centavos vivos;
    auto q = t.banco().Executa(
        QStringLiteral("SELECT ValorParcela FROM CadastroCheque WHERE CodCadastro = ? AND Excluidos = 0"), {codCadastro});
    while (q.next())
        vivos = vivos + DinheiroOuZero(q.value(0));
    const QString total = FormataDinheiro(vivos);
    t.banco().Altera(QStringLiteral("UPDATE CadastroCheque SET ValorTotal = ? WHERE CodCadastro = ? "
                                    "AND ifnull(ValorTotal,'') <> ?"),
                     {total, codCadastro, total});
}

QList<ChequeGravado> DoNumero(Banco& banco, const QString& codCadastro)
{
    return LeTodas(banco.Executa(Select() + QStringLiteral("WHERE CodCadastro = ? ORDER BY rowid"), {codCadastro}));
}

std::optional<ChequeGravado> Le(Banco& banco, qint64 id)
{
    auto q = banco.Executa(Select() + QStringLiteral("WHERE rowid = ?"), {id});
    if (!q.next())
        return std::nullopt;
    return LeLinha(q);
}

std::optional<ChequeGravado> Procura(Banco& banco, const QString& codCliente, const QString& codCadastro,
                                     const QString& nomeCliente, const QString& vencimento)
{
    auto q = banco.Executa(Select()
                               + QStringLiteral("WHERE CodCadastro = ? AND ifnull(CodCliente,'') = ? "
                                                "AND ifnull(NomeCliente,'') = ? AND ifnull(DataVencimento,'') = ? "
                                                "ORDER BY rowid LIMIT 1"),
                           {codCadastro, codCliente, nomeCliente, vencimento});
    if (!q.next())
        return std::nullopt;
    return LeLinha(q);
}

QList<ChequeGravado> DoConjunto(Banco& banco, const QString& codCadastro, const QString& nomeCliente)
{
    return LeTodas(banco.Executa(
        Select() + QStringLiteral("WHERE CodCadastro = ? AND ifnull(NomeCliente,'') = ? ORDER BY rowid"),
        {codCadastro, nomeCliente}));
}

std::optional<ClienteCheque> ClienteDoCheque(Banco& banco, const QString& codigo, const QString& nome)
{
    const QString colunas = QStringLiteral(
        "SELECT CodCliente, NomeCliente, CnpjCpf, Telefone, Celular, Endereco, Numero, Complemento, Bairro, Cep, "
        "Cidade, Estado FROM Cliente ");
    auto q = codigo.isEmpty()
                 ? banco.Executa(colunas + QStringLiteral("WHERE NomeCliente = ? ORDER BY rowid LIMIT 1"), {nome})
                 : banco.Executa(colunas + QStringLiteral("WHERE CodCliente = ? ORDER BY rowid LIMIT 1"), {codigo});
    if (!q.next())
        return std::nullopt;
    const auto v = [&q](int i) { return q.value(i).toString(); };
    ClienteCheque c;
    c.codigo = v(0);
    c.nome = v(1);
    c.cpfCnpj = v(2).isEmpty() ? QString() : MascaraCpfCnpj(v(2));
    c.telCel = MascaraTelefone(v(3));
    if (!v(4).isEmpty())
        c.telCel += QStringLiteral(" / ") + MascaraTelefone(v(4));
    // The holder's address: each part only when the customer has it; the
    // CEP keeps its leading zero.
    QString e = v(5);
    if (!v(6).isEmpty())
        e += QStringLiteral("-Nº ") + v(6);
    if (!v(7).isEmpty())
        e += QStringLiteral("\r\n") + v(7);
    if (!v(8).isEmpty())
        e += QStringLiteral("\r\n") + v(8);
    if (!v(9).isEmpty())
        e += QStringLiteral("-Cep: ") + MascaraCep(SoDigitos(v(9)));
    if (!v(10).isEmpty())
        e += QStringLiteral("\r\n") + v(10);
    if (!v(11).isEmpty())
        e += QLatin1Char(' ') + v(11);
    c.endereco = e;
    return c;
}

bool Exclui(Banco& banco, const ChequeGravado& mostrado, bool permanente, const QString& funcionario)
{
    // A settled cheque keeps its row and its receipt.
    if (mostrado.quitado)
        throw ErroValor(nucleo::TextoChequeQuitado());
    Transacao t(banco);
    // The cheque as the window showed it, whole: one another workstation
    // settled, changed or deleted since is not touched.
    AlteracaoLinha a(QString::fromLatin1(Tabela), QString(), mostrado.id);
    for (const auto& campo : Campos())
        a.ConfereTextoLido(QString::fromLatin1(campo.first), TextoDoCampo(mostrado, campo));
    a.ConfereLido(QStringLiteral("Quitado"), SimNao(false));
    a.ConfereLido(QStringLiteral("Excluidos"), SimNao(mostrado.excluidos));
    ResultadoAlteracao r;
    if (permanente) {
        r = ExcluiConferindo(banco, a);
    } else {
        a.Escreve(QStringLiteral("Excluidos"), SimNao(true));
        a.Escreve(QStringLiteral("Funcionario"), funcionario);
        r = AlteraConferindo(banco, a);
    }
    if (r == ResultadoAlteracao::AlteradoEmOutro)
        throw ErroRegistroAlterado();
    if (r == ResultadoAlteracao::SemLinha)
        return false;
    t.Confirma();
    return true;
}

} // namespace CadastroCheque

} // namespace accounts
