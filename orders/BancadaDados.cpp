/*
 * Reads a service order with its services, defects and parts for the bench, and saves what the
 * bench changed. The read methods give an OrdemBancada, which comes back in GravacaoBancada as
 * mostrada and is the base against which changes are detected. Grava checks the right, opens the
 * transaction and commits; GravaEm does the writing inside a transaction and can also serve a
 * caller that holds its own. The order row is written first, then services, defects and parts, and
 * the stock write-off last, because it needs the ids of the new part rows. A refusal or a bad
 * value is thrown, which skips the commit.
 */
#include "orders/BancadaDados.h"
#include "nucleo/Dialeto.h"
#include "orders/GravaAlteradas.h"
#include "orders/TotaisOs.h"
#include "janelas/ValoresGravados.h"
#include "nucleo/Confere.h"
#include "nucleo/Valores.h"
#include "nucleo/Sessao.h"

#include <QDateTime>
#include <QSqlRecord>
#include "orders/EspacoNomes.h"

namespace orders {

namespace {

// LeLinhaOrdem reads these by position: 0 and 1 are the two numbers, 2 to 22 the texts, 23 to 33
// the yes/no columns. A column added or moved here must be added or moved in its arrays too.
const QString ColunasOrdem = QStringLiteral(
    "CodOSAut, CodOs, CodCliente, NomeCliente, Telefone, Tipo, Marca, Modelo, DataEntrada, Armazenado, "
    "CodTecnico, Tecnico, Observacao, ServicoReal, DefeitoReal, Sintoma, ServicoExecutado, MaoObra, "
    "ValorVenda, ValorPagar, ValorPecas, ValorDescontoPeca, StatusConserto, CONSERTADO, Orcamento, "
    "AguardaPeca, DEVOLVER, OrdemBloqueada, Aprovado, Recusado, Contato, Garantia, Saida, Excluidos");

QString Texto(const QSqlQuery& q, int i) { return q.value(i).isNull() ? QString() : q.value(i).toString(); }
// A stored amount, read once here (Null or unreadable is 0).
Centavos Valor(const QSqlQuery& q, int i) { return DinheiroOuZero(q.value(i)); }

OrdemBancada LeLinhaOrdem(const QSqlQuery& q)
{
    OrdemBancada o;
    o.codOsAut = q.value(0).toLongLong();
    o.codOs = q.value(1).toLongLong();
    // A NULL number converts to 0, so this flag is what tells an order without a number from one
    // numbered 0.
    o.codOsNulo = q.value(1).isNull();
    // Amounts stay as the text stored, not as Centavos, so that a save can tell an untouched value
    // from a changed one and leave its spelling alone.
    QString* textos[] = {&o.codCliente, &o.nomeCliente, &o.telefone, &o.tipo, &o.marca, &o.modelo,
                         &o.dataEntrada, &o.armazenado, &o.codTecnico, &o.tecnico, &o.observacao, &o.servicoReal,
                         &o.defeitoReal, &o.sintoma, &o.servicoExecutado, &o.maoObra, &o.valorVenda,
                         &o.valorPagar, &o.valorPecas, &o.valorDescontoPeca, &o.statusConserto};
    int i = 2;
    for (QString* t : textos)
        *t = Texto(q, i++);
    bool* flags[] = {&o.consertado, &o.orcamento, &o.aguardaPeca, &o.devolver, &o.bloqueada, &o.aprovado,
                     &o.recusado, &o.contato, &o.garantia, &o.saida, &o.excluida};
    for (bool* f : flags)
        *f = EhSim(q.value(i++));
    return o;
}

// The text an amount to save is stored as: the text the row held when it
// reads as that same amount (a value not changed stays as stored), else the
// amount formatted.
QString TextoGravado(const QString& mostrado, Centavos valor)
{
    // An empty stored amount never counts as equal, not even to zero: it is replaced by the
    // formatted zero and so becomes a change to the row.
    const auto antes = mostrado.trimmed().isEmpty() ? std::nullopt : LeDinheiro(mostrado);
    return antes && *antes == valor ? mostrado : FormataDinheiro(valor);
}

} // namespace

// The reason picks the message and is also kept in motivo, so a caller can act on it without
// comparing texts. A reason not named in the chain gets the "não encontrada" message.
RecusaBancada::RecusaBancada(Motivo m)
    : ErroBanco(m == Finalizada  ? TextosBancada::Finalizada
                : m == Bloqueada ? TextosBancada::Bloqueada
                : m == Alterada  ? TextosBancada::Alterada
                : m == Excluida  ? TextosBancada::Excluida
                : m == SemDireito ? QStringLiteral("Acesso Negado")
                                  : QStringLiteral("Ordem de serviço não encontrada")),
      motivo(m)
{
}

// Reads an amount typed at the bench: an empty box is zero, a negative amount is accepted, and
// text that fails the check throws ErroValor with a message made for campo.
Centavos LeValorBancada(const QString& caixa, const QString& campo)
{
    if (caixa.trimmed().isEmpty())
        return Centavos();
    const ValorConferido v = ConfereValor(RegraValor{TipoValor::Dinheiro, 0, SinalValor::Qualquer}, caixa, campo);
    if (!v.valido)
        throw ErroValor(v.mensagem);
    return LeDinheiro(v.valor).value_or(Centavos());
}

// Each text is put in front of what is already there and followed by a comma: "A", "B" gives "A,"
// and then "B,A,". The result is thus in reverse order and ends in a comma; an empty list gives an
// empty text.
QString TextoDaLista(const QStringList& textos)
{
    QString r;
    for (const QString& t : textos)
        r = t + QLatin1Char(',') + r;
    return r;
}

// The device type leads the sentence except for Devolver, where it stands inside: "TV" gives
// "DEVOLVER TV AO CLIENTE". Nenhuma gives an empty text.
QString TextoSituacao(SituacaoConserto s, const QString& tipo)
{
    switch (s) {
    case SituacaoConserto::Consertado: return tipo + QStringLiteral(" CONSERTADO");
    case SituacaoConserto::Orcamento: return tipo + QStringLiteral(" JÁ ESTÁ ORÇAMENTADO");
    case SituacaoConserto::AguardaPeca: return tipo + QStringLiteral(" AGUARDA PEÇA");
    case SituacaoConserto::Devolver: return QStringLiteral("DEVOLVER ") + tipo + QStringLiteral(" AO CLIENTE");
    case SituacaoConserto::Nenhuma: break;
    }
    return {};
}

// The condition becomes part of the statement and may bring its own ORDER BY and LIMIT; data
// belongs in valores, which is bound. Only the first row found is read, and nullopt means there
// was none.
std::optional<OrdemBancada> BancadaDados::Primeira(const QString& condicao, const QVariantList& valores)
{
    auto q = banco_.Executa(QStringLiteral("SELECT %1 FROM OrdemServico WHERE %2").arg(ColunasOrdem, condicao), valores);
    if (!q.next())
        return std::nullopt;
    return LeLinhaOrdem(q);
}

// Orders without a number sort first, so the order returned may have codOsNulo set.
std::optional<OrdemBancada> BancadaDados::PrimeiraOrdem()
{
    return Primeira(QStringLiteral("Excluidos = 0 ORDER BY CodOs NULLS FIRST, CodOSAut NULLS FIRST LIMIT 1"), {});
}

// Both numbers must match, so a row whose CodOs is NULL is not found this way. Deleted orders are
// returned too, with excluida set; refusing them is left to GravaEm.
std::optional<OrdemBancada> BancadaDados::LeOrdem(qint64 codOs, qint64 codOsAut)
{
    return Primeira(QStringLiteral("CodOSAut = ? AND CodOs = ?"), {codOsAut, codOs});
}

// Lines with equal codes come back in rowid order, which is the order GravaEm inserted them in.
// The fifth value is not among the columns read and starts at zero.
QList<LinhaServicoOs> BancadaDados::Servicos(const OrdemBancada& o)
{
    QList<LinhaServicoOs> r;
    auto q = banco_.Executa(QStringLiteral("SELECT CodServico, Servico, ValorObra, ValorDesconto, ValorObraMinimo "
                                           "FROM ServicoOS WHERE CodOS = ? ORDER BY CodServico NULLS FIRST, rowid"),
                            {o.codOs});
    while (q.next())
        r.append({Texto(q, 0), Texto(q, 1), Valor(q, 2), Valor(q, 3), Centavos(), Valor(q, 4)});
    return r;
}

QList<LinhaDefeitoOs> BancadaDados::Defeitos(const OrdemBancada& o)
{
    QList<LinhaDefeitoOs> r;
    auto q = banco_.Executa(QStringLiteral("SELECT Coddef, DefeitoOS FROM SintomaOS WHERE CodOS = ? "
                                           "ORDER BY Coddef NULLS FIRST, rowid"),
                            {o.codOs});
    while (q.next())
        r.append({Texto(q, 0), Texto(q, 1)});
    return r;
}

// Only rows with an empty TipoVisita belong to the bench; RemovePeca and BaixaEstoqueOs use the
// same condition, and the three must stay alike. ValorTotal is not read, so the line's total has
// to be worked out before a save, which writes it to the row.
QList<LinhaPecaOs> BancadaDados::Pecas(const OrdemBancada& o)
{
    QList<LinhaPecaOs> r;
    auto q = banco_.Executa(
        QStringLiteral("SELECT CodPeca, Descricao, Quantidade, ValorCusto, ValorVenda, ValorDesconto, ValorMinimo, "
                       "Aliquota, TipoAliquota, Fornecedor, Departamento, Armazenado, Grupo, Unidade, "
                       "ControleEstoque, CodPecAut, BaixaEstoque, SubGrupo FROM PecasAplicadas "
                       "WHERE CodOs = ? AND ifnull(TipoVisita, '') = '' ORDER BY CodPecAut NULLS FIRST"),
        {o.codOs});
    while (q.next()) {
        LinhaPecaOs l;
        l.codigo = Texto(q, 0);
        l.descricao = Texto(q, 1);
        // An empty quantity is shown as one piece; the save refuses a quantity that is empty, zero
        // or negative.
        l.quantidade = q.value(2).toString().trimmed().isEmpty() ? QStringLiteral("1") : q.value(2).toString();
        l.custo = Valor(q, 3);
        l.venda = Valor(q, 4);
        l.desconto = Valor(q, 5);
        l.minimo = Valor(q, 6);
        QString* textos[] = {&l.aliquota, &l.tipoAliquota, &l.fornecedor, &l.departamento, &l.armazenado, &l.grupo,
                             &l.unidade};
        int i = 7;
        for (QString* t : textos)
            *t = Texto(q, i++);
        l.controleEstoque = EhSim(q.value(14));
        l.codPecAut = q.value(15).toLongLong();
        l.baixaEstoque = EhSim(q.value(16));
        l.subGrupo = Texto(q, 17);
        r.append(l);
    }
    return r;
}

// The name ordering is asked of the connection's dialect, since databases do not sort names alike;
// rowid settles equal names.
QList<TecnicoBancada> BancadaDados::Tecnicos()
{
    QList<TecnicoBancada> r;
    auto q = banco_.Executa(QStringLiteral("SELECT NomeUsuario, CodUsuario FROM Usuario ORDER BY %1 NULLS FIRST, rowid")
                                .arg(DialetoDaConexao(banco_).OrdemNomes(QStringLiteral("NomeUsuario"))));
    while (q.next())
        r.append({Texto(q, 0), Texto(q, 1)});
    return r;
}

QList<ItemCatalogo> BancadaDados::CatalogoDefeitos()
{
    QList<ItemCatalogo> r;
    auto q = banco_.Executa(QStringLiteral("SELECT CodDefeito, Defeito FROM DefeitoReclamado ORDER BY %1 NULLS FIRST, rowid")
                                .arg(DialetoDaConexao(banco_).OrdemNomes(QStringLiteral("Defeito"))));
    while (q.next())
        r.append({Texto(q, 0), Texto(q, 1), {}, {}, 0});
    return r;
}

QList<ItemCatalogo> BancadaDados::CatalogoServicos()
{
    QList<ItemCatalogo> r;
    auto q = banco_.Executa(QStringLiteral(
        "SELECT Codigo, CodServico, Servico, ValorObra, ValorObraMinimo FROM ServicoExecutado ORDER BY Codigo NULLS FIRST"));
    while (q.next()) {
        ItemCatalogo i;
        i.linha = q.value(0).toLongLong();
        i.codigo = Texto(q, 1);
        // Only a NULL service text turns into "1"; an empty text stays empty.
        i.texto = q.value(2).isNull() ? QStringLiteral("1") : q.value(2).toString();
        i.valor = Valor(q, 3);
        i.minimo = Valor(q, 4);
        r.append(i);
    }
    return r;
}

// Turns a typed defect into a catalogue entry. A match returns the entry with its stored spelling;
// without one, the text is added under the next code. A catalogue with no entries at all is left
// empty and gives nullopt, as does a blank text.
std::optional<ItemCatalogo> BancadaDados::DefeitoCatalogo(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    // The search, the choice of the next code and the insert share one transaction, so the code
    // taken is still the next one when the row is written.
    Transacao t(banco_);
    auto q = banco_.Executa(QStringLiteral("SELECT CodDefeito, Defeito FROM DefeitoReclamado "
                                           "WHERE %1 ORDER BY Codigo NULLS FIRST LIMIT 1")
                                .arg(DialetoDaConexao(banco_).Parece(QStringLiteral("Defeito"))),
                            {EscapaLike(texto)});
    if (q.next()) {
        ItemCatalogo i{Texto(q, 0), Texto(q, 1), {}, {}, 0};
        t.Confirma();
        return i;
    }
    if (!banco_.Existe(QStringLiteral("SELECT 1 FROM DefeitoReclamado")))
        return std::nullopt;
    const qint64 codigo = ProximoCodigo(t, QStringLiteral("DefeitoReclamado"), QStringLiteral("CodDefeito"));
    banco_.Altera(QStringLiteral("INSERT INTO DefeitoReclamado (CodDefeito, Defeito) VALUES (?, ?)"),
                   {codigo, texto});
    t.Confirma();
    // The new entry carries no row number and no prices, like the entries CatalogoDefeitos
    // returns.
    return ItemCatalogo{QString::number(codigo), texto, {}, {}, 0};
}

bool BancadaDados::RemovePeca(const OrdemBancada& o, qint64 codPecAut)
{
    // A line that was never saved has no id, so there is no row to delete and the caller only has
    // to drop it from its list.
    if (codPecAut <= 0)
        return false;
    Transacao t(banco_);
    // The order number in the condition keeps an id that belongs to another order from being
    // deleted. Only the part row goes; the product's stock is not touched here.
    const int n = banco_.Altera(QStringLiteral("DELETE FROM PecasAplicadas WHERE CodPecAut = ? AND CodOs = ? "
                                               "AND ifnull(TipoVisita, '') = ''"),
                                {codPecAut, o.codOs});
    t.Confirma();
    return n > 0;
}

namespace {

// The values the bench changed, each by the check of its kind, before
// anything is written: labour is money of zero or more; the totals the
// window works out are money of any sign; texts fit their columns.
void ConfereValoresBancada(const OrdemBancada& m, const GravacaoBancada& g)
{
    QList<ValorGravado> valores;
    // An amount is checked only when its text would change, so an old stored value that breaks
    // today's rules does not block a save that leaves it alone.
    const auto dinheiro = [&](const QString& antes, Centavos valor, SinalValor sinal, const char* campo) {
        const QString agora = TextoGravado(antes, valor);
        if (agora != antes)
            valores.append({RegraValor{TipoValor::Dinheiro, 0, sinal}, agora, QString::fromUtf8(campo)});
    };
    dinheiro(m.maoObra, g.maoObra, SinalValor::DoTipo, "Mão de obra");
    dinheiro(m.valorVenda, g.valorVenda, SinalValor::Qualquer, "Valor das peças");
    dinheiro(m.valorPecas, g.valorPecas, SinalValor::Qualquer, "Total das peças");
    dinheiro(m.valorDescontoPeca, g.valorDescontoPeca, SinalValor::Qualquer, "Desconto");
    dinheiro(m.valorPagar, g.valorPagar, SinalValor::Qualquer, "Valor a pagar");
    // Each entry ties a column to the member holding the text as shown and the member holding the
    // new text, so one loop can compare them all; campo is the name the user reads in the message.
    struct Texto {
        const char* coluna;
        QString OrdemBancada::*antes;
        QString GravacaoBancada::*agora;
        const char* campo;
    };
    const Texto textos[] = {
        {"Tecnico", &OrdemBancada::tecnico, &GravacaoBancada::tecnico, "Técnico"},
        {"Armazenado", &OrdemBancada::armazenado, &GravacaoBancada::armazenado, "Local"},
        {"ServicoReal", &OrdemBancada::servicoReal, &GravacaoBancada::servicoReal, "Serviço realizado"},
        {"DefeitoReal", &OrdemBancada::defeitoReal, &GravacaoBancada::defeitoReal, "Defeito constatado"},
        {"StatusConserto", &OrdemBancada::statusConserto, &GravacaoBancada::statusConserto, "Status"},
        {"Observacao", &OrdemBancada::observacao, &GravacaoBancada::observacao, "Observação"},
        {"Sintoma", &OrdemBancada::sintoma, &GravacaoBancada::sintoma, "Defeito"},
        {"ServicoExecutado", &OrdemBancada::servicoExecutado, &GravacaoBancada::servicoExecutado, "Serviço executado"},
    };
    for (const Texto& t : textos)
        if (g.*t.agora != m.*t.antes)
            valores.append(TextoColuna(QStringLiteral("OrdemServico"), QString::fromLatin1(t.coluna), g.*t.agora,
                                       QString::fromUtf8(t.campo)));
    ExigeValores(valores);
}

} // namespace

// The osTecAl right is checked here and not in GravaEm, so a caller of GravaEm has to check it
// itself. After a successful save the lines in g.pecas carry their row ids.
ResultadoBancada BancadaDados::Grava(GravacaoBancada& g, const QDate& hoje)
{
    if (!g.direitos.osTecAl)
        throw RecusaBancada(RecusaBancada::SemDireito);
    Transacao t(banco_);
    ResultadoBancada r = GravaEm(t, g, hoje);
    t.Confirma();
    return r;
}

// Inserts only the lines without an id. Lines already stored are passed over here, and
// BaixaEstoqueOs restates their quantity, discount and total.
void BancadaDados::GravaLinhasPecas(const OrdemBancada& m, QList<LinhaPecaOs>& pecas)
{
    for (LinhaPecaOs& l : pecas) {
        if (l.codPecAut > 0)
            continue;
        // An empty code becomes "0000", one of the codes of a part typed by hand, so the line
        // never reaches Produto.
        if (l.codigo.trimmed().isEmpty())
            l.codigo = QStringLiteral("0000");
        const auto q = LeQuantidadeOs(l.quantidade);
        if (!q || *q <= 0)
            throw ErroQuantidade(QStringLiteral("Quantidade da peça %1 inválida: %2")
                                     .arg(l.descricao.left(40), l.quantidade.left(40)));
        auto ins = banco_.Grava(
            QStringLiteral("INSERT INTO PecasAplicadas (CodOs, NomeCliente, CodOsAut, CodPeca, Descricao, Quantidade, "
                           "ValorCusto, ValorVenda, ValorDesconto, ValorTotal, ValorMinimo, Aliquota, TipoAliquota, "
                           "Fornecedor, Departamento, Armazenado, Grupo, Unidade, SubGrupo, ControleEstoque) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0) RETURNING rowid"),
            {m.codOs, m.nomeCliente, m.codOsAut, l.codigo, l.descricao, FormaQuantidade(*q), FormataDinheiro(l.custo),
             FormataDinheiro(l.venda), FormataDinheiro(l.desconto), FormataDinheiro(l.total),
             FormataDinheiro(l.minimo), l.aliquota, l.tipoAliquota, l.fornecedor, l.departamento,
             l.armazenado, l.grupo, l.unidade, l.subGrupo});
        // BaixaEstoqueOs finds the row by this id. The row starts as not written off, so a
        // repaired order then takes the line's whole quantity from stock, not a difference.
        l.codPecAut = Banco::Inserido(ins);
        l.baixaEstoque = false;
    }
}

// Writes the whole save without committing it. When travas is given, its deleted, delivered and
// blocked flags are judged in place of those of the row as it now stands; the row must still exist
// and carry the name that was shown.
ResultadoBancada BancadaDados::GravaEm(Transacao& t, GravacaoBancada& g, const QDate& hoje, const OrdemBancada* travas)
{
    const QList<LinhaPecaOs> pecasAntes = g.pecas;
    g.falhaNasPecas = false;
    try {
        const OrdemBancada& m = g.mostrada;
        // A services list left as stored keeps the labour the order holds
        // (typed where no list is kept): the amount to pay follows it.
        if (const auto guardada = LeDinheiro(m.maoObra);
            guardada && g.listaServicos && !ListaFazMaoObra(true, g.servicos, Servicos(m))) {
            // The amount to pay moves by the difference before the labour itself is replaced: held
            // 80,00, sent 50,00 and to pay 130,00 gives 130 + (80 - 50) = 160,00. A second run
            // after a failure adds nothing, because the two labours are then equal. The comparison
            // needs the stored services, so it has to come before they are deleted below.
            g.valorPagar = g.valorPagar + (*guardada - g.maoObra);
            g.maoObra = *guardada;
        }
        // Runs after the labour correction, so what is checked is what will be written.
        ConfereValoresBancada(m, g);
        auto atual = Primeira(QStringLiteral("CodOSAut = ?"), {m.codOsAut});
        if (!atual)
            throw RecusaBancada(RecusaBancada::NaoEncontrada);
        // The order's lines reach it by its number; the bench writes the
        // customer's name it shows on the new ones: a name corrected at
        // another desk since then is a change made at another computer,
        // told as such.
        if (atual->nomeCliente != m.nomeCliente)
            throw RecusaBancada(RecusaBancada::Alterada);
        // Replaced only after the existence and name checks, which must look at the real row.
        if (travas)
            atual = *travas;
        // No right lifts this refusal, unlike the two that follow.
        if (atual->excluida)
            throw RecusaBancada(RecusaBancada::Excluida);
        // Either copy is enough to refuse: an order delivered since the window was loaded counts,
        // and so does one that was shown as delivered. The blocked check below works the same way
        // with its own right.
        if ((atual->saida || m.saida) && !g.direitos.altOs)
            throw RecusaBancada(RecusaBancada::Finalizada);
        if ((atual->bloqueada || m.bloqueada) && !g.direitos.altOrca)
            throw RecusaBancada(RecusaBancada::Bloqueada);

        // The order row: only what the bench changed, each checked against
        // what the window showed.
        const auto s = g.situacao;
        // Authorising an order takes it out of warranty, so the warranty branch below cannot add
        // Aprovado a second time.
        const bool garantia = g.autorizado ? false : m.garantia;
        // Each entry holds the column, the value shown and the value to store; the last flag is
        // true for texts and amounts and false for yes/no columns. The four situation columns come
        // from one value, so at most one of them is yes. Repaired and quoted orders get blocked
        // and the other situations unblock, so the next save of a repaired order needs the altOrca
        // right.
        QList<ColunaAlterada> lista = {
            {"Tecnico", m.tecnico, g.tecnico, true},
            {"CodTecnico", m.codTecnico, g.codTecnico, true},
            {"Armazenado", m.armazenado, g.armazenado, true},
            {"Observacao", m.observacao, g.observacao, true},
            {"ServicoReal", m.servicoReal, g.servicoReal, true},
            {"DefeitoReal", m.defeitoReal, g.defeitoReal, true},
            {"Sintoma", m.sintoma, g.sintoma, true},
            {"ServicoExecutado", m.servicoExecutado, g.servicoExecutado, true},
            {"StatusConserto", m.statusConserto, g.statusConserto, true},
            {"MaoObra", m.maoObra, TextoGravado(m.maoObra, g.maoObra), true},
            {"ValorVenda", m.valorVenda, TextoGravado(m.valorVenda, g.valorVenda), true},
            {"ValorPagar", m.valorPagar, TextoGravado(m.valorPagar, g.valorPagar), true},
            {"ValorPecas", m.valorPecas, TextoGravado(m.valorPecas, g.valorPecas), true},
            {"ValorDescontoPeca", m.valorDescontoPeca, TextoGravado(m.valorDescontoPeca, g.valorDescontoPeca), true},
            {"CONSERTADO", SimNao(m.consertado), SimNao(s == SituacaoConserto::Consertado), false},
            {"Orcamento", SimNao(m.orcamento), SimNao(s == SituacaoConserto::Orcamento), false},
            {"AguardaPeca", SimNao(m.aguardaPeca), SimNao(s == SituacaoConserto::AguardaPeca), false},
            {"DEVOLVER", SimNao(m.devolver), SimNao(s == SituacaoConserto::Devolver), false},
            {"OrdemBloqueada", SimNao(m.bloqueada),
             SimNao(s == SituacaoConserto::Consertado || s == SituacaoConserto::Orcamento), false},
        };
        // An authorised order is approved, not refused, contacted and out of warranty, whatever it
        // held before. Without that, a warranty order counts as approved exactly when it is
        // repaired, and other orders keep these columns untouched.
        if (g.autorizado) {
            lista.append({"Aprovado", SimNao(m.aprovado), SimNao(true), false});
            lista.append({"Recusado", SimNao(m.recusado), SimNao(false), false});
            lista.append({"Contato", SimNao(m.contato), SimNao(true), false});
            lista.append({"Garantia", SimNao(m.garantia), SimNao(false), false});
        } else if (garantia) {
            lista.append({"Aprovado", SimNao(m.aprovado), SimNao(s == SituacaoConserto::Consertado), false});
        }
        if (!GravaAlteradas(banco_, QStringLiteral("OrdemServico"), QStringLiteral("CodOSAut"), m.codOsAut, lista))
            throw RecusaBancada(RecusaBancada::Alterada);
        Passo("ordem");

        // The stored list is replaced as a whole. With the flag set, an empty list therefore
        // removes every service of the order; with it unset, the stored ones stay. The defects
        // below follow the same rule.
        if (g.listaServicos) {
            banco_.Altera(QStringLiteral("DELETE FROM ServicoOS WHERE CodOS = ?"), {m.codOs});
            for (const LinhaServicoOs& l : g.servicos)
                banco_.Altera(QStringLiteral("INSERT INTO ServicoOS (CodOS, NomeOs, CodServico, Servico, ValorDesconto, "
                                              "ValorObra, ValorObraMinimo) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                               {m.codOs, m.nomeCliente, l.codigo, l.servico, FormataDinheiro(l.valorDesconto),
                                FormataDinheiro(l.valorObra), FormataDinheiro(l.valorMinimo)});
        }
        Passo("servicos");

        if (g.listaDefeitos) {
            banco_.Altera(QStringLiteral("DELETE FROM SintomaOS WHERE CodOS = ?"), {m.codOs});
            for (const LinhaDefeitoOs& l : g.defeitos)
                banco_.Altera(QStringLiteral("INSERT INTO SintomaOS (CodOS, NomeOs, Coddef, DefeitoOS) VALUES (?, ?, ?, ?)"),
                               {m.codOs, m.nomeCliente, l.codigo, l.defeito});
        }
        Passo("defeitos");

        ResultadoBancada r = GravaPecasOs(t, m, g, s == SituacaoConserto::Consertado, hoje);

        // Records who released the change. The entry is part of the same save, so it is rolled
        // back together with the order when the save is not committed.
        if (!g.liberadoPor.isEmpty())
            banco_.Altera(QStringLiteral("INSERT INTO UsuarioLog (NomeUsuario, FormularioLog, AlterouLog, HoraDataLog, "
                                          "CodOsLog) VALUES (?, 'OrdemServicoTecnico', 'LiberaAltOs', ?, ?)"),
                           {g.liberadoPor.left(30),
                            QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm")),
                            QString::number(m.codOs)});
        return r;
    } catch (...) {
        // Puts back the lines as they came, without the ids given during this attempt. If those
        // stayed after a rollback, a second attempt would skip the insert, find no row for the id
        // and silently leave the part out.
        g.pecas = pecasAntes;
        throw;
    }
}

// Kept apart from the rest of the save so that a failure in here sets falhaNasPecas, by which the
// caller can tell a parts or stock problem from one in the order itself. GravaEm clears the flag
// at the start of each attempt.
ResultadoBancada BancadaDados::GravaPecasOs(Transacao& t, const OrdemBancada& m, GravacaoBancada& g, bool consertado,
                                            const QDate& hoje)
{
    try {
        // New part lines get their rows (and ids) before the write-off.
        GravaLinhasPecas(m, g.pecas);
        Passo("pecas");

        ResultadoBancada r;
        r.pedidos = BaixaEstoque::BaixaEstoqueOs(t, m.codOs, g.pecas, consertado, hoje,
                                                 g.digitadasBaixadas)
                        .pedidos;
        Passo("baixa");
        return r;
    } catch (...) {
        g.falhaNasPecas = true;
        throw;
    }
}

// Gives one row of texts for each entry, in the order row number, code, text, price and minimum.
// Entries of the defects catalogue show 0 as row number.
QList<QStringList> LinhasCatalogo(const QList<ItemCatalogo>& catalogo)
{
    QList<QStringList> linhas;
    for (const ItemCatalogo& i : catalogo)
        linhas << QStringList{QString::number(i.linha), i.codigo, i.texto, FormataDinheiro(i.valor),
                              FormataDinheiro(i.minimo)};
    return linhas;
}

} // namespace orders
