#include "accounts/CadastroCheque.h"
#include "nucleo/Confere.h"
#include "nucleo/FuncoesBanco.h"

#include "accounts/RegistrosConta.h"
#include "accounts/TabelaPagamento.h"
#include "janelas/Mensagens.h"

#include <QSqlQuery>
#include <QStringList>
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

// A settlement column copied from the old line of the set, as it is.
void CopiaCampo(ChequeGravado& novo, const ChequeGravado& velho, const Campo& campo)
{
    std::visit([&novo, &velho](auto membro) { novo.*membro = velho.*membro; }, campo.second);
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
        antigos = LeTodas(banco.Executa(Select() + QStringLiteral("WHERE CodCadastro = ? ORDER BY rowid"),
                                        {c.codCadastro}));
    // A set that pays a sale stays the sale's: saved again from the
    // register, which shows it without the sale, it keeps the sale's kind
    // and number, so the sale's debt is still held by its cheques.
    for (const ChequeGravado& v : antigos)
        if (DeVenda(v.codVenda)) {
            codVenda = v.codVenda;
            tipoVenda = v.tipoVenda;
            break;
        }
    // Each old cheque found again among the lines (the same number and
    // amount) hands its settlement to that line, a settled one first; a
    // settled cheque not found again is never dropped: the save is refused.
    QList<int> doAntigo(n, -1);
    QList<bool> usado(antigos.size(), false);
    for (const bool soQuitados : {true, false})
        for (int k = 0; k < n; ++k) {
            if (doAntigo[k] >= 0)
                continue;
            for (int i = 0; i < antigos.size(); ++i) {
                const ChequeGravado& v = antigos[i];
                if (usado[i] || (soQuitados && !v.quitado) || v.numeroCheque != c.linhas[k].numero
                    || v.valorParcela.Valor() != c.linhas[k].valor.value_or(Centavos()))
                    continue;
                doAntigo[k] = i;
                usado[i] = true;
                break;
            }
        }
    for (int i = 0; i < antigos.size(); ++i)
        if (antigos[i].quitado && !antigos[i].excluidos && !usado[i])
            throw ErroValor(QStringLiteral("O cheque nº %1 (%2) já está quitado,não pode ser retirado do conjunto "
                                           "nem ter o valor alterado.")
                                .arg(antigos[i].numeroCheque, FormataDinheiro(antigos[i].valorParcela.Valor())));
    // The old rows go, each by its own row.
    for (const ChequeGravado& v : antigos)
        banco.Altera(QStringLiteral("DELETE FROM CadastroCheque WHERE rowid = ?"), {v.id});
    // A sale's cheque plan: the set takes over the open receivables the
    // checkout wrote for it, so the debt is held once.
    if (DeVenda(codVenda)) {
        const auto abertas = AbertasDaVenda(banco, codVenda, tipoVenda,
                                            c.formaDaVenda.isEmpty() ? c.tipoPagamento : c.formaDaVenda);
        if (!abertas.isEmpty()) {
            Centavos soma;
            for (const auto& [id, valor] : abertas)
                soma = soma + valor;
            if (soma != SomaDasLinhas(c))
                throw ErroValor(QStringLiteral("O valor dos cheques (%1) é diferente do valor a receber da venda (%2).")
                                    .arg(FormataDinheiro(SomaDasLinhas(c)), FormataDinheiro(soma)));
            for (const auto& [id, valor] : abertas)
                banco.Altera(QStringLiteral("DELETE FROM ContasReceber WHERE CodContAut = ? AND ifnull(Quitado,0) = 0"),
                             {id});
        }
    }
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
        if (doAntigo[k] >= 0) {
            const ChequeGravado& velho = antigos[doAntigo[k]];
            for (const auto& campo : CamposQuitacao())
                CopiaCampo(g, velho, campo);
            g.quitado = velho.quitado;
            g.excluidos = velho.excluidos;
            if (velho.excluidos)
                g.funcionario = velho.funcionario;
        }
        Insere(t, g);
    }
    t.Confirma();
    return numero;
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

bool Exclui(Banco& banco, qint64 id, bool permanente, const QString& funcionario)
{
    Transacao t(banco);
    const int n = permanente
                      ? banco.Altera(QStringLiteral("DELETE FROM CadastroCheque WHERE rowid = ?"), {id})
                      : banco.Altera(QStringLiteral("UPDATE CadastroCheque SET Excluidos = -1, Funcionario = ? "
                                                    "WHERE rowid = ?"),
                                     {funcionario, id});
    t.Confirma();
    return n > 0;
}

} // namespace CadastroCheque

} // namespace accounts
