/*
 * Reads a service order for the exit window, builds what that window shows, and saves back the
 * columns that differ. One column table drives the SELECT list, the row reader and the comparison
 * of two readings. The commands produce partial AlteracaoSaida values that Junta merges, and Grava
 * receives them together with the row as it was shown. Grava reads the row again inside a
 * transaction, refuses when it has moved on, writes the differences and then has the charging rule
 * checked before confirming. Refusals leave as RecusaSaida with a reason and a text to show.
 */
#include "delivery/SaidaDados.h"

#include "orders/GravaAlteradas.h"
#include "orders/OrdemServicoDados.h"
#include "nucleo/Confere.h"
#include "nucleo/Valores.h"
#include "nucleo/Sessao.h"

#include <QLocale>
#include <QSqlRecord>
#include <variant>
#include "delivery/EspacoNomes.h"

namespace delivery {

namespace {

// The columns the exit window reads, each with the member of OrdemSaida it
// fills: a number, a text whose Null stays Null, a text (Null reads empty)
// or a yes/no flag.
using CampoSaida = std::variant<qint64 OrdemSaida::*, std::optional<QString> OrdemSaida::*, QString OrdemSaida::*,
                                bool OrdemSaida::*>;
struct ColunaSaida {
    const char* nome;
    CampoSaida campo;
};
// The order here is the order of the SELECT list, and LeLinha reads the result by position. A
// column added here is therefore selected, read and compared by MesmaLinha without further change;
// jaCobrado is not a column of the table and is handled apart.
const ColunaSaida ColunasSaida[] = {
    {"CodOSAut", &OrdemSaida::codOsAut},
    {"CodOs", &OrdemSaida::codOs},
    {"CodCliente", &OrdemSaida::codCliente},
    {"CpfCnpj", &OrdemSaida::cpfCnpj},
    {"StatusConserto", &OrdemSaida::statusConserto},
    {"DataEntrega", &OrdemSaida::dataEntrega},
    {"ValorPagar", &OrdemSaida::valorPagar},
    {"CodFabrica", &OrdemSaida::codFabrica},
    {"NomeCliente", &OrdemSaida::nomeCliente},
    {"Endereco", &OrdemSaida::endereco},
    {"Telefone", &OrdemSaida::telefone},
    {"Celular", &OrdemSaida::celular},
    {"Tipo", &OrdemSaida::tipo},
    {"Marca", &OrdemSaida::marca},
    {"Modelo", &OrdemSaida::modelo},
    {"NumeroSerie", &OrdemSaida::numeroSerie},
    {"Certificado", &OrdemSaida::certificado},
    {"NotaFiscal", &OrdemSaida::notaFiscal},
    {"DataNota", &OrdemSaida::dataNota},
    {"Revendedor", &OrdemSaida::revendedor},
    {"EstadoAparelho", &OrdemSaida::estadoAparelho},
    {"Acessorio", &OrdemSaida::acessorio},
    {"Sintoma", &OrdemSaida::sintoma},
    {"ServicoExecutado", &OrdemSaida::servicoExecutado},
    {"Tecnico", &OrdemSaida::tecnico},
    {"Observacao", &OrdemSaida::observacao},
    {"Armazenado", &OrdemSaida::armazenado},
    {"CorProduto", &OrdemSaida::corProduto},
    {"DataEntrada", &OrdemSaida::dataEntrada},
    {"DataContato", &OrdemSaida::dataContato},
    {"DataSaida", &OrdemSaida::dataSaida},
    {"MaoObra", &OrdemSaida::maoObra},
    {"OsAlterado", &OrdemSaida::osAlterado},
    {"SemCobrancaPor", &OrdemSaida::semCobrancaPor},
    {"Aprovado", &OrdemSaida::aprovado},
    {"Recusado", &OrdemSaida::recusado},
    {"Contato", &OrdemSaida::contato},
    {"Garantia", &OrdemSaida::garantia},
    {"CONSERTADO", &OrdemSaida::consertado},
    {"Orcamento", &OrdemSaida::orcamento},
    {"AguardaPeca", &OrdemSaida::aguardaPeca},
    {"DEVOLVER", &OrdemSaida::devolver},
    {"Saida", &OrdemSaida::saida},
    {"DtEntrega", &OrdemSaida::dtEntrega},
    {"Excluidos", &OrdemSaida::excluida},
    {"SemCobranca", &OrdemSaida::semCobranca},
};

// The order's flags the commands change (AlteracaoSaida), each with its
// column and the member that holds what the window showed.
struct FlagSaida {
    const char* coluna;
    bool OrdemSaida::*mostrado;
    std::optional<bool> AlteracaoSaida::*novo;
};
// Vazia, Junta and Grava all loop over this table. A flag added to AlteracaoSaida without a row
// here would count as no change, be lost in a merge and not be saved.
const FlagSaida FlagsSaida[] = {
    {"Aprovado", &OrdemSaida::aprovado, &AlteracaoSaida::aprovado},
    {"Recusado", &OrdemSaida::recusado, &AlteracaoSaida::recusado},
    {"Contato", &OrdemSaida::contato, &AlteracaoSaida::contato},
    {"Garantia", &OrdemSaida::garantia, &AlteracaoSaida::garantia},
    {"CONSERTADO", &OrdemSaida::consertado, &AlteracaoSaida::consertado},
    {"Orcamento", &OrdemSaida::orcamento, &AlteracaoSaida::orcamento},
    {"AguardaPeca", &OrdemSaida::aguardaPeca, &AlteracaoSaida::aguardaPeca},
    {"DEVOLVER", &OrdemSaida::devolver, &AlteracaoSaida::devolver},
};

const QStringList& Colunas()
{
    // Built once, on the first call, and shared by both readers, so their SELECT lists cannot
    // differ.
    static const QStringList c = [] {
        QStringList r;
        for (const ColunaSaida& coluna : ColunasSaida)
            r << QString::fromLatin1(coluna.nome);
        return r;
    }();
    return c;
}

// Puts one column's value into its member.
struct LeCampo {
    OrdemSaida& o;
    const QVariant& v;
    void operator()(qint64 OrdemSaida::*m) const { o.*m = v.toLongLong(); }
    void operator()(std::optional<QString> OrdemSaida::*m) const
    {
        // Null has to stay apart from empty text: MontaVista shows "Não tem" for a Null customer
        // code, while an empty one still counts as present and enables the customer button.
        o.*m = v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
    }
    void operator()(QString OrdemSaida::*m) const { o.*m = v.toString(); }
    void operator()(bool OrdemSaida::*m) const { o.*m = EhSim(v); }
};

// Whether two readings of a row hold the same in every column.
struct ComparaCampo {
    const OrdemSaida& a;
    const OrdemSaida& b;
    template <typename M>
    bool operator()(M OrdemSaida::*m) const
    {
        // Members are compared as read, so the same amount or day stored in another form counts as
        // a difference, and so does Null against empty text.
        return a.*m == b.*m;
    }
};

bool MesmaLinha(const OrdemSaida& a, const OrdemSaida& b)
{
    for (const ColunaSaida& c : ColunasSaida)
        if (!std::visit(ComparaCampo{a, b}, c.campo))
            return false;
    // The amount already booked comes from CobrancaSaida and not from a column, so the loop above
    // misses it; a payment booked meanwhile must also make the rows differ.
    return a.jaCobrado == b.jaCobrado;
}

// The query must stand on a row. jaCobrado keeps its default here, and each caller fills it once
// the query is finished.
OrdemSaida LeLinha(const QSqlQuery& q)
{
    OrdemSaida o;
    int i = 0;
    for (const ColunaSaida& c : ColunasSaida)
        std::visit(LeCampo{o, q.value(i++)}, c.campo);
    return o;
}

QString DinheiroMostrado(const QString& gravado)
{
    const auto v = LeDinheiro(gravado);
    // A stored text that does not read as money stops the whole view with an error, so it is not
    // shown as some other amount.
    if (!v)
        throw ErroVista(QStringLiteral("Tipos incompatíveis"));
    return FormataDinheiro(*v);
}

} // namespace

// --- the answer and what is shown ------------------------------------------------

RespostaSaida RespostaDaOrdem(const OrdemSaida& o)
{
    // Several flags can be set at once, and the last test that holds wins: devolver over garantia,
    // garantia over recusado, recusado over aprovado. An order both approved and under guarantee
    // shows Garantia.
    RespostaSaida r = o.aprovado ? RespostaSaida::Aprovado : RespostaSaida::Indeciso;
    if (o.recusado)
        r = RespostaSaida::Recusado;
    if (o.garantia)
        r = RespostaSaida::Garantia;
    if (o.devolver)
        r = RespostaSaida::Devolver;
    return r;
}

SeloSaida Selo(RespostaSaida r)
{
    switch (r) {
    case RespostaSaida::Aprovado: return {QStringLiteral("Aprovado"), 0x00C0C0, QStringLiteral("O cliente autorizou o conserto")};
    case RespostaSaida::Recusado:
        return {QStringLiteral("Recusado"), 0x8080FF, QStringLiteral("O cliente não autorizou o orçamento")};
    case RespostaSaida::Indeciso:
        return {QStringLiteral("Indeciso"), 0x80FFFF, QStringLiteral("O cliente ainda não autorizou o conserto")};
    case RespostaSaida::Garantia: return {QStringLiteral("Garantia"), 0xFFFFC0, QStringLiteral("Aparelho na garantia")};
    case RespostaSaida::Devolver:
        return {QStringLiteral("Devolver"), 0xC0E0FF,
                QStringLiteral("Não tem peça,não compensa o conserto,ou não apresentou defeito")};
    }
    // Reached for a value without a case above; the badge is then a default one.
    return {};
}

VistaSaida MontaVista(const OrdemSaida& o, int registros, const QDate& hoje)
{
    VistaSaida v;
    // The position in this array is the index in v.texto, so a field inserted in the middle shifts
    // all those after it. The size 22 is repeated in the loop below.
    const QString campos[22] = {o.tipo,        o.marca,           o.modelo,         o.numeroSerie,
                                o.estadoAparelho, o.acessorio,    o.sintoma,        o.servicoExecutado,
                                o.observacao,  o.armazenado,      o.nomeCliente,    o.endereco,
                                MascaraTelefone(o.telefone),      QString::number(o.codOs),
                                o.codFabrica,  o.statusConserto.value_or(QStringLiteral("Sem resposta...")),
                                MascaraTelefone(o.celular),       o.corProduto,     o.certificado,
                                o.notaFiscal,  o.dataNota,        o.revendedor};
    for (int i = 0; i < 22; ++i)
        v.texto[i] = campos[i];
    if (o.codCliente) {
        v.moldura = QStringLiteral("Cód: ") + *o.codCliente;
        v.label4 = *o.codCliente;
        v.botaoCliente = true;
    } else {
        v.moldura = QStringLiteral("Cód:");
        v.label4 = QStringLiteral("Não tem");
    }
    if (o.cpfCnpj)
        v.moldura += QStringLiteral("   Cpf/Cnpj: ") + *o.cpfCnpj; // as stored, as the order's frame has always shown it
    v.tecnico = o.tecnico;
    v.dataEntrada = MostraData(o.dataEntrada);
    v.dataContato = MostraData(o.dataContato);
    v.dataSaida = MostraData(o.dataSaida);
    v.codOsAut = QString::number(o.codOsAut);
    const QDate entrega = o.dataEntrega ? LeData(*o.dataEntrega) : QDate();
    // A Null or unreadable delivery date shows today. If a save hands that day back, Grava sees it
    // differ from the stored value and writes it.
    v.dataEntrega = entrega.isValid() ? entrega : hoje;
    // A Null amount to pay makes both fields show "0,00", and the stored labour is then not read
    // at all.
    if (o.valorPagar) {
        v.valorPagar = DinheiroMostrado(*o.valorPagar);
        v.maoObra = DinheiroMostrado(o.maoObra);
    } else {
        v.valorPagar = v.maoObra = QStringLiteral("0,00");
    }
    v.resposta = RespostaDaOrdem(o);
    v.respostasHabilitadas = !o.garantia;
    v.finalizada = o.saida;
    v.titulo = QStringLiteral("Ordem de Serviço Saída Conserto  %1   registros  --------   Alterado por: %2")
                   .arg(registros)
                   .arg(o.osAlterado);
    return v;
}

// --- the commands' values --------------------------------------------------------------

bool AlteracaoSaida::Vazia() const
{
    // What counts is whether a flag is set, not its value: AlteracaoSemGarantia holds garantia =
    // false and is still not empty.
    for (const FlagSaida& f : FlagsSaida)
        if (this->*f.novo)
            return false;
    return !dataContato && !statusConserto;
}

// Merges a later command into the pending ones: what <d> sets replaces, what it leaves unset
// stays. AlteracaoSemGarantia merged over AlteracaoGarantia turns garantia to false, but the other
// flags stay false and the status stays "Garantia pendente..".
void AlteracaoSaida::Junta(const AlteracaoSaida& d)
{
    const auto junta = [](auto& a, const auto& b) {
        if (b)
            a = b;
    };
    for (const FlagSaida& f : FlagsSaida)
        junta(this->*f.novo, d.*f.novo);
    junta(dataContato, d.dataContato);
    junta(statusConserto, d.statusConserto);
}

AlteracaoSaida AlteracaoResposta(RespostaOrcamento resposta, const QDate& hoje)
{
    AlteracaoSaida a;
    // Both flags are given a value in every case, so the earlier answer is cleared. A resposta
    // that is neither of the two leaves both false, which RespostaDaOrdem reads as Indeciso unless
    // devolver is set.
    a.aprovado = resposta == RespostaOrcamento::Autorizado;
    a.recusado = resposta == RespostaOrcamento::NaoAutorizado;
    a.contato = true;
    a.garantia = false;
    a.dataContato = DataGravada(hoje);
    return a;
}

AlteracaoSaida AlteracaoGarantia()
{
    AlteracaoSaida a;
    // These are set to false and not left unset, because an unset flag would keep its stored value
    // when saved.
    a.aprovado = a.recusado = a.contato = a.consertado = a.orcamento = a.aguardaPeca = a.devolver = false;
    a.garantia = true;
    a.statusConserto = QStringLiteral("Garantia pendente..");
    return a;
}

AlteracaoSaida AlteracaoSemGarantia()
{
    AlteracaoSaida a;
    // Only the guarantee is lifted; flags that AlteracaoGarantia cleared in an earlier save do not
    // come back.
    a.garantia = false;
    return a;
}

QString ObservacaoGarantia(const QString& anterior)
{
    // The new line goes on top and the earlier text is kept whole below it.
    return TextosSaida::ObservacaoGarantia + QStringLiteral("\r\n") + anterior;
}

CarimboSaida CarimbaSaida(const QDateTime& agora)
{
    // The computer's general form: its short date and its long time.
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // The first value is the date in its stored form, the second the sentence to show. The
    // patterns are fixed, so five past nine reads "09:05:00" whatever the computer's settings.
    return {DataGravada(agora.date()),
            QStringLiteral("Saiu ") + br.toString(agora.date(), QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ')
                + br.toString(agora.time(), QStringLiteral("HH:mm:ss"))};
}

// --- reading -------------------------------------------------------------------------

RecusaSaida::RecusaSaida(Motivo m, const QString& texto) : ErroBanco(texto), motivo(m) {}

// <condicao> becomes part of the statement, so it must be SQL text with '?' marks, and what the
// user typed belongs in <valores>. A given <conta> replaces the counting statement entirely and
// runs without bound values.
SaidaDados::Leitura SaidaDados::Busca(const QString& condicao, const QVariantList& valores, const QString& conta)
{
    Leitura r;
    r.registros = banco_.Valor(conta.isEmpty() ? QStringLiteral("SELECT COUNT(*) FROM OrdemServico WHERE ") + condicao
                                               : conta,
                               conta.isEmpty() ? valores : QVariantList())
                      .toInt();
    if (r.registros == 0)
        return r;
    // registros can be greater than one, yet a single order is read: the lowest number, then the
    // lowest internal key, with Nulls first.
    auto q = banco_.Executa(QStringLiteral("SELECT %1 FROM OrdemServico WHERE %2 "
                                           "ORDER BY CodOs NULLS FIRST, CodOSAut NULLS FIRST LIMIT 1")
                                .arg(Colunas().join(QStringLiteral(", ")), condicao),
                            valores);
    if (q.next())
        r.ordem = LeLinha(q);
    // The reading is closed before JaAcertado gets the same connection.
    q.finish();
    // The row may have gone between the count and this reading, so callers must test ordem and not
    // rely on registros.
    if (r.ordem)
        r.ordem->jaCobrado = CobrancaSaida::JaAcertado(banco_, r.ordem->codOs, r.ordem->codOsAut);
    return r;
}

// With 500 orders, 3 of them holding a negative flag and 1 a positive one, the count is 500 - 3 -
// 1 = 496.
SaidaDados::Leitura SaidaDados::Primeira()
{
    // The first row walks the number index ('+' keeps the deleted flag's
    // index out of it); the count is every order less the deleted ones, which
    // are few and found by range. Either way round would read a shop's whole
    // history at every opening.
    return Busca(QStringLiteral("+Excluidos = 0"), {},
                 QStringLiteral("SELECT (SELECT COUNT(*) FROM OrdemServico) - (SELECT COUNT(*) FROM OrdemServico "
                                "WHERE Excluidos < 0) - (SELECT COUNT(*) FROM OrdemServico WHERE Excluidos > 0)"));
}

SaidaDados::Leitura SaidaDados::PorChave(qint64 codOs, qint64 codOsAut)
{
    // Both keys must match. The deleted flag is not part of the condition, so a deleted order can
    // come back, with excluida telling so.
    return Busca(QStringLiteral("CodOSAut = ? AND CodOs = ?"), {codOsAut, codOs});
}

SaidaDados::Leitura SaidaDados::PorCliente(qint64 codOs, const QString& codCliente)
{
    return Busca(QStringLiteral("CodOs = ? AND CodCliente = ?"), {codOs, codCliente});
}

// Reads by the internal key alone and skips the count; Entrega decides on this row and Grava uses
// it to see the order as stored now.
std::optional<OrdemSaida> SaidaDados::Le(qint64 codOsAut)
{
    auto q = banco_.Executa(
        QStringLiteral("SELECT %1 FROM OrdemServico WHERE CodOSAut = ?").arg(Colunas().join(QStringLiteral(", "))),
        {codOsAut});
    if (!q.next())
        return std::nullopt;
    OrdemSaida o = LeLinha(q);
    q.finish();
    o.jaCobrado = CobrancaSaida::JaAcertado(banco_, o.codOs, o.codOsAut);
    return o;
}

// Example: with 150,00 to charge, no charged delivery and the order still in the shop, the answer
// is Pergunta. With a charged delivery it is Caixa, unless an earlier exit already booked an
// amount; then an order still in the shop falls to the second test. When neither test holds,
// destino keeps its default.
DecisaoEntrega DecideEntrega(const OrdemSaida& o)
{
    DecisaoEntrega d;
    // Either sign is enough, the flag or an exit date; a date of blanks counts as none.
    d.saiu = o.saida || !o.dataSaida.trimmed().isEmpty();
    d.valor = ValorACobrar(o);
    // An approved order shows its checkout, also once it has left (to print
    // its exit sheet); one whose earlier exit was booked is not charged again.
    if (EntregaCobrada(o) && (d.saiu || o.jaCobrado <= Centavos()))
        d.destino = DestinoEntrega::Caixa;
    else if (!d.saiu && d.valor > Centavos())
        d.destino = DestinoEntrega::Pergunta;
    return d;
}

DecisaoEntrega SaidaDados::Entrega(qint64 codOsAut)
{
    const auto o = Le(codOsAut);
    if (!o)
        throw RecusaSaida(RecusaSaida::NaoEncontrada, QStringLiteral("Ordem de serviço não encontrada"));
    DecisaoEntrega d = DecideEntrega(*o);
    // The row decided on travels with the decision, so that a save can pass it back as decidida
    // and be refused if anything in it has moved.
    d.ordem = o;
    return d;
}

QString TextosSaida::SaiuComValor(qint64 codOs, Centavos valor)
{
    return QStringLiteral("A ordem de serviço %1 já saiu com o valor à pagar %2: a mão de obra não pode mais ser "
                          "alterada.\r\nUm serviço novo nesta ordem é cobrado no retorno de garantia "
                          "(\"Garantia conserto\").")
        .arg(codOs)
        .arg(FormataDinheiro(valor));
}

// --- saving -------------------------------------------------------------------------

namespace {

// Collects the columns of the save: a column whose new value means the same
// as the one shown is left out, so only what changes is written and checked.
class Colunas_ {
public:

    void Texto(const char* coluna, const QString& mostrado, const QString& novo)
    {
        // The comparison is exact: an added blank or a change of case is already a change.
        if (mostrado != novo)
            lista.append({coluna, mostrado, novo, true});
    }
    void Sim(const char* coluna, bool mostrado, bool novo)
    {
        if (mostrado != novo)
            lista.append({coluna, SimNao(mostrado), SimNao(novo), false});
    }
    void Sim(const char* coluna, bool mostrado, const std::optional<bool>& novo)
    {
        // An unset flag means no command touched it, so no column is added.
        if (novo)
            Sim(coluna, mostrado, *novo);
    }
    // The answer flags that change are already in the list through Sim. This adds those that a
    // command set to the value they already had, marked by the last member. For an approved order
    // now refused, Aprovado and Recusado change, while Garantia, false before and after, is added
    // here.
    void Resposta(const OrdemSaida& m, const AlteracaoSaida& a)
    {
        const struct {
            const char* coluna;
            bool mostrado;
            std::optional<bool> novo;
        } flags[] = {{"Aprovado", m.aprovado, a.aprovado},
                     {"Recusado", m.recusado, a.recusado},
                     {"Garantia", m.garantia, a.garantia}};
        bool muda = false;
        for (const auto& f : flags)
            muda = muda || (f.novo && *f.novo != f.mostrado);
        // Without a change of answer nothing is added, so an unrelated save is not refused over
        // the answer flags.
        if (!muda)
            return;
        for (const auto& f : flags)
            if (f.novo && *f.novo == f.mostrado)
                lista.append({f.coluna, SimNao(f.mostrado), SimNao(*f.novo), false, true});
    }
    // A date: the same day in another form is no change.
    void Data(const char* coluna, const QString& mostrado, const QDate& novo)
    {
        // An invalid new date is written as empty text, which is how a date gets cleared.
        if (LeData(mostrado) != novo)
            lista.append({coluna, mostrado, novo.isValid() ? DataGravada(novo) : QString(), true});
    }
    // Money: the same amount in another form is no change.
    void Dinheiro(const char* coluna, const QString& mostrado, Centavos novo)
    {
        // A shown text that does not read as money equals no amount, so it is replaced even when
        // the new amount is zero.
        if (LeDinheiro(mostrado) != novo)
            lista.append({coluna, mostrado, FormataDinheiro(novo), true});
    }

    QList<ColunaAlterada> lista;
};

ValorConferido Confere(TipoValor tipo, const QString& texto, const QString& campo, int limite = 0)
{
    ValorConferido v = ConfereValor(tipo, texto, campo, limite);
    // Turns a failed check into the refusal that Grava's callers expect, with the check's own
    // message.
    if (!v.valido)
        throw RecusaSaida(RecusaSaida::Valor, v.mensagem);
    return v;
}


} // namespace

// The right and the typed values are tested first, before the transaction begins. The stored row,
// the refusals that depend on it, the writes and the charging rule follow inside it, and a throw
// at any step leaves before t.Confirma().
void SaidaDados::Grava(const GravacaoSaida& g)
{
    if (!g.osSaiAl)
        throw RecusaSaida(RecusaSaida::SemDireito, QStringLiteral("Acesso Negado"));
    const QString observacao = Confere(TipoValor::Texto, g.observacao, QStringLiteral("Observação")).valor;
    const QString armazenado = Confere(TipoValor::Texto, g.armazenado, QStringLiteral("Local"), 100).valor;
    // The amounts as they are stored, by their check.
    const Centavos pagar = g.valorPagar;
    // The check works on text, so the amount is formatted for it; only its refusal matters here
    // and the result is dropped.
    Confere(TipoValor::Dinheiro, FormataDinheiro(pagar), QStringLiteral("Valor à pagar"));
    const std::optional<Centavos> maoObra = g.maoObra;
    if (maoObra)
        Confere(TipoValor::Dinheiro, FormataDinheiro(*maoObra), QStringLiteral("Mão obra"));
    const QDate dataSaida = g.dataSaida.trimmed().isEmpty() ? QDate() : LeData(g.dataSaida);
    // Text that is not a date must be refused and not taken as blank: a blank exit date clears
    // Saida below and would bring the order back into the shop.
    if (!g.dataSaida.trimmed().isEmpty() && !dataSaida.isValid())
        throw RecusaSaida(RecusaSaida::Valor,
                          MensagemRecusa(QStringLiteral("Data saída"), QStringLiteral("data inválida"), g.dataSaida));

    // Opened before the row is read again, so that the reading, the decisions taken on it and the
    // writes belong together.
    Transacao t(banco_);
    const OrdemSaida& m = g.mostrada;
    const auto atual = Le(m.codOsAut);
    if (!atual)
        throw RecusaSaida(RecusaSaida::NaoEncontrada, QStringLiteral("Ordem de serviço não encontrada"));
    // The exit state is compared on every save, even when this save does not change it, because
    // the rules below depend on it.
    if (atual->saida != m.saida)
        throw RecusaSaida(RecusaSaida::Alterada, RegistroAlteradoFora::Mensagem());
    if (m.saida && !g.altOs)
        throw RecusaSaida(RecusaSaida::Finalizada, TextosSaida::Finalizada);
    // A delivery without charge is confirmed for the amount the question
    // named: another amount stored since then is not let go.
    if (g.semCobranca && ValorACobrar(*atual) != *g.semCobranca)
        throw RecusaSaida(RecusaSaida::Alterada, RegistroAlteradoFora::Mensagem());
    // The exit "Entregar" decided on a row: nothing of it changed since.
    if (g.decidida && !MesmaLinha(*atual, *g.decidida))
        throw RecusaSaida(RecusaSaida::Alterada, RegistroAlteradoFora::Mensagem());
    // An order that has left keeps what it left with: its amount was booked
    // at the checkout or let go then.
    // (A guarantee in place, which brings it back to the shop, may.)
    if (atual->saida && dataSaida.isValid()) {
        // An order that left with 120,00 and is saved with 150,00 is refused while its exit date
        // stays; with the date cleared the same save goes on. A save without labour cannot fail
        // the first test, and stored labour that does not read as money counts as zero.
        const bool maoObraMuda = maoObra && LeDinheiro(m.maoObra).value_or(Centavos()) != *maoObra;
        if (maoObraMuda || ValorAPagar(m) != pagar)
            throw RecusaSaida(RecusaSaida::Saiu,
                              TextosSaida::SaiuComValor(atual->codOs, ValorAPagar(*atual)));
    }

    // Differences are taken against the row as shown, not against the one just read, so the list
    // carries what the user saw and a column changed elsewhere can be noticed.
    Colunas_ c;
    c.Texto("Observacao", m.observacao, observacao);
    c.Texto("Armazenado", m.armazenado, armazenado);
    c.Data("DataEntrega", m.dataEntrega.value_or(QString()), g.dataEntrega);
    // This flag follows the date in the same save, so the two cannot disagree.
    c.Sim("DtEntrega", m.dtEntrega, g.dataEntrega.isValid());
    if (maoObra)
        c.Dinheiro("MaoObra", m.maoObra, *maoObra);
    c.Dinheiro("ValorPagar", m.valorPagar.value_or(QString()), pagar);
    c.Data("DataSaida", m.dataSaida, dataSaida);
    // Saida likewise comes from the exit date alone: a valid date marks the order as gone, a blank
    // one takes the mark away.
    c.Sim("Saida", m.saida, dataSaida.isValid());
    const AlteracaoSaida& a = g.alteracao;
    for (const FlagSaida& f : FlagsSaida)
        c.Sim(f.coluna, m.*f.mostrado, a.*f.novo);
    // The customer's answer is one thing: when this save changes it, each of
    // its flags is checked, so that an answer given meanwhile at another
    // desk is never joined by the opposite one.
    c.Resposta(m, a);
    // The command has already put this date in its stored form, so it is compared as text.
    if (a.dataContato)
        c.Texto("DataContato", m.dataContato, *a.dataContato);
    if (a.statusConserto)
        c.Texto("StatusConserto", m.statusConserto.value_or(QString()), *a.statusConserto);
    // Set only when the clerk let the order go unpaid; the flag is stored together with who did
    // it, the name cut to 50 characters.
    if (g.semCobranca) {
        c.Sim("SemCobranca", m.semCobranca, true);
        c.Texto("SemCobrancaPor", m.semCobrancaPor, g.usuario.left(50));
    }
    // A false answer gets the same refusal as a stale row, and nothing after it runs.
    if (!GravaAlteradas(banco_, QStringLiteral("OrdemServico"), QStringLiteral("CodOSAut"), m.codOsAut, c.lista))
        throw RecusaSaida(RecusaSaida::Alterada, RegistroAlteradoFora::Mensagem());
    // The charging rule on the row as stored now: an exit with an amount
    // still to charge stands only when the clerk let go that very amount.
    try {
        // Must come after the write, since it judges the row as it now stands, and before
        // t.Confirma(), so that its refusal can still stop the save. atual->saida tells it whether
        // the order had left before this save.
        CobrancaSaida::Confere(banco_, m.codOsAut, atual->saida, g.semCobranca, g.usuario);
    } catch (const CobrancaSaida::SaidaSemPagamento& e) {
        // Passed on as RecusaSaida, so the caller handles one kind of refusal for the whole save.
        throw RecusaSaida(RecusaSaida::Cobranca, e.Texto());
    }
    // Who saved it is the save's own column: written, not checked.
    banco_.Altera(QStringLiteral("UPDATE OrdemServico SET OsAlterado = ? WHERE CodOSAut = ?"),
                   {g.usuario.left(50), m.codOsAut});
    // Logged only when a name was given in liberadoPor. It is written before t.Confirma(), so the
    // log entry and the change it belongs to are confirmed together.
    if (!g.liberadoPor.isEmpty())
        banco_.Altera(QStringLiteral("INSERT INTO UsuarioLog (NomeUsuario, FormularioLog, AlterouLog, HoraDataLog, "
                                      "CodOsLog) VALUES (?, 'OrdemServicoSaida', 'LiberaAltOs', ?, ?)"),
                       {g.liberadoPor.left(30), g.agora.toString(QStringLiteral("yyyy/MM/dd HH:mm")),
                        QString::number(m.codOs)});
    t.Confirma();
}

} // namespace delivery
