#include "nucleo/ConfereDocumentos.h"

#include "nucleo/ConexaoMotor.h"
#include "nucleo/Dialeto.h"
#include "nucleo/RegrasDocumento.h"

#include <QHash>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

namespace {

constexpr int Valores = 6;

// A table that carries a document's money, as the journal and the check
// read it: the document's kind, number and cheque set (an SQL expression
// over the row, "%1" standing for NEW, OLD or nothing), and its values.
// <vigiadas>: the columns an update must touch to matter, where the kind or
// the number is an expression (else they and the values; the fixed columns
// always); <eventos>: what is journalled of it ("IUD", or "U": only its
// updates). <fixos>: the money and stock a document booked in the movement
// keeps in this table's rows (its lines, its header, its booking), and
// <descricao> such a row named in the refusal. Adding a money column of a
// document is adding it here.
struct TabelaDocumento {
    const char* nome;
    const char* tipo;
    const char* numero;
    const char* conjunto;
    std::array<const char*, Valores> valores;
    const char* vigiadas = nullptr;
    const char* eventos = "IUD";
    const char* fixos = nullptr;
    const char* descricao = nullptr;
};

enum IndiceTabela { TMovimento, TReceber, TPagar, TCheque, TOrdem, TItens, TPecas, TProduto, TServico, TNota, TDetalhe };

// The kind of a sale's header and items: an order's checkout keeps its own
// under the order's number, a till or desk sale under its own.
constexpr const char* TipoNota = "CASE WHEN COALESCE(%1TipoVenda, '') = 'Conserto' THEN 'Conserto' ELSE 'Venda' END";
constexpr const char* NumeroNota =
    "CASE WHEN COALESCE(%1TipoVenda, '') = 'Conserto' THEN %1NumeroOS ELSE %1NumeroPedido END";

// Movimento: total, discount, amount to pay, paid, time (or "Pendente":
// the payment awaited at the till), the change given back. ContasReceber and
// ContasPagar: instalment, total, down payment, settled, name, date of the
// purchase. CadastroCheque: amount, total of the set, deleted, settled.
// OrdemServico (a repair order, its kind a constant): amount to pay, left,
// date it left, customer's name. CadastroPecasNota (the items of a till or
// desk sale; an order's checkout keeps its own there, not weighed): the
// item's total. PecasAplicadas (an order's parts; a visit's material is
// the visit's): the customer's name it is kept under. Produto: the stock.
// ServicoOS (an order's services), CadastroNotaFiscal (a sale's header, an
// order's checkout's under the order's number) and VendaDetalhada (the
// lines a sale or an order's checkout booked): only what a booked document
// keeps of them.
const std::array<TabelaDocumento, 11> Tabelas = {{
    {"Movimento", "%1TipoVenda", "%1CodVenda", nullptr,
     {"ValorTotal", "ValorDesconto", "ValorPagar", "ValorPago", "Hora", "ValorDiferenca"}, nullptr, "IUD",
     "ValorTotal ValorDesconto ValorPagar ValorPago ValorDiferenca ValorMaoObra ValorPeca ValorDescontoPeca "
     "ValorCusto ValorPorctecnico",
     "o seu lançamento"},
    {"ContasReceber", "%1TipoVenda", "%1CodVenda", nullptr,
     {"ValorParcela", "ValorTotal", "ValorEntrada", "Quitado", "NomeCliente", "DataCompra"}},
    {"ContasPagar", nullptr, "%1CodDoc", nullptr,
     {"ValorParcela", "ValorTotal", "ValorEntrada", "Quitado", "Fornecedor", "DataCompra"}},
    {"CadastroCheque", "%1TipoVenda", "%1CodVenda", "%1CodCadastro",
     {"ValorParcela", "ValorTotal", "Excluidos", "Quitado", nullptr, nullptr}},
    {"OrdemServico", "'Conserto'", "%1CodOs", nullptr,
     {"ValorPagar", "Saida", "DataSaida", "NomeCliente", nullptr, nullptr}, nullptr, "IUD",
     "MaoObra ValorVenda ValorPecas ValorPagar ValorPago ValorDesconto ValorDescontoPeca ValorSemCobranca",
     "o seu valor"},
    {"CadastroPecasNota", TipoNota, NumeroNota, nullptr,
     {"ValorItemTotal", nullptr, nullptr, nullptr, nullptr, nullptr}, "NumeroPedido NumeroOS TipoVenda ValorItemTotal",
     "IUD", "CodPeca Quantidade ValorVenda ValorDesconto ValorVariavel ValorItemTotal", "um item da sua nota"},
    {"PecasAplicadas", "'Conserto'", "CASE WHEN COALESCE(%1TipoVisita, '') = '' THEN %1CodOs END", nullptr,
     {"NomeCliente", nullptr, nullptr, nullptr, nullptr, nullptr}, "CodOs TipoVisita NomeCliente", "IUD",
     "CodPeca Quantidade ValorVenda ValorDesconto ValorTotal", "uma peça aplicada"},
    {"Produto", "'Estoque'", "%1CodPeca", nullptr, {"QuantidadeEstoque", nullptr, nullptr, nullptr, nullptr, nullptr},
     "QuantidadeEstoque"},
    {"ServicoOS", "'Conserto'", "%1CodOS", nullptr, {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}, "CodOS",
     "IUD", "CodServico ValorObra ValorDesconto", "um serviço da ordem"},
    {"CadastroNotaFiscal", TipoNota, NumeroNota, nullptr,
     {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}, "NumeroPedido NumeroOS TipoVenda", "IUD",
     "ValorTotal ValorDesconto ValorPagar ValorPago ValorTroco ValorMaoObra ValorPeca ValorDescontoPeca",
     "o cabeçalho da sua nota"},
    {"VendaDetalhada", "CASE WHEN %1TipoVenda = 'Produto' THEN 'Venda' ELSE %1TipoVenda END", "%1CodVenda", nullptr,
     {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}, "CodVenda TipoVenda", "IUD",
     "CodPeca Quantidade ValorVenda PecaDesconto ValorTotal MaoObra", "uma linha da sua venda detalhada"},
}};

// The values of each table's rows by name (their order in Tabelas). A
// title's and a cheque's "settled" share one place, read by the write-off.
enum ColunaMovimento { MovTotal, MovDesconto, MovPagar, MovPago, MovHora, MovTroco };
enum ColunaTitulo { TitParcela, TitTotal, TitEntrada, TitQuitado, TitNome, TitData };
enum ColunaCheque { ChqParcela, ChqTotal, ChqExcluidos, ChqQuitado };
enum ColunaOrdem { OrdPagar, OrdSaida, OrdDataSaida, OrdNome };
enum ColunaItem { ItemTotal };
enum ColunaPeca { PecaNome };
enum ColunaProduto { ProdEstoque };
static_assert(int(TitQuitado) == int(ChqQuitado));

// A kind given as a constant ('Conserto'), not a column.
bool Constante(const char* coluna)
{
    return coluna && coluna[0] == '\'';
}

// A column of the row (an expression over it), over NEW or OLD or the row
// itself; with <d>, as the journal keeps it.
QString Expressao(const char* coluna, const QString& linha, const Dialeto* d = nullptr)
{
    if (!coluna)
        return QStringLiteral("NULL");
    QString c = QString::fromLatin1(coluna);
    if (!c.contains(QLatin1String("%1")))
        c = QStringLiteral("%1") + c;
    c = c.arg(linha.isEmpty() ? QString() : linha + QLatin1Char('.'));
    return d ? d->ValorDiario(c) : c;
}

QString TipoExpressao(const TabelaDocumento& t, const QString& linha, const Dialeto* d = nullptr)
{
    if (!t.tipo)
        return QStringLiteral("'") + TipoContaPagar + QLatin1Char('\'');
    if (Constante(t.tipo))
        return QString::fromLatin1(t.tipo);
    return Expressao(t.tipo, linha, d);
}

QStringList Fixos(const TabelaDocumento& t)
{
    return t.fixos ? QString::fromLatin1(t.fixos).split(QLatin1Char(' ')) : QStringList();
}

// The columns an update must touch to matter.
QStringList ColunasVigiadas(const TabelaDocumento& t)
{
    QStringList r;
    if (t.vigiadas) {
        r = QString::fromLatin1(t.vigiadas).split(QLatin1Char(' '));
    } else {
        for (const char* c : {t.tipo, t.numero, t.conjunto})
            if (c && !Constante(c))
                r << QString::fromLatin1(c).remove(QStringLiteral("%1"));
        for (const char* v : t.valores)
            if (v)
                r << QString::fromLatin1(v);
    }
    for (const QString& c : Fixos(t))
        if (!r.contains(c, Qt::CaseInsensitive))
            r << c;
    return r;
}

// The money and stock a booked document keeps in a row of <t>, as one text
// (over NEW, OLD or the row itself); Null where <t> keeps none.
QString ExpressaoFixos(const TabelaDocumento& t, const QString& linha)
{
    const QStringList colunas = Fixos(t);
    if (colunas.isEmpty())
        return QStringLiteral("NULL");
    const QString prefixo = linha.isEmpty() ? QString() : linha + QLatin1Char('.');
    QStringList partes;
    for (const QString& c : colunas)
        partes << QStringLiteral("COALESCE(CAST(%1%2 AS TEXT), '')").arg(prefixo, c);
    return partes.join(QStringLiteral(" || '|' || "));
}

const QString ColunasDiario = QStringLiteral(
    "Tabela, Chave, Evento, NovoTipo, NovoNumero, NovoConjunto, VelhoTipo, VelhoNumero, VelhoConjunto, "
    "V1, V2, V3, V4, V5, V6, Fixos");

// The values of a journal row for <evento> ('I', 'U', 'D'), over NEW and OLD.
QString ValoresDiario(const TabelaDocumento& t, const QString& evento, const Dialeto& d,
                      const QString& antiga = QStringLiteral("OLD"))
{
    const bool novo = evento != QLatin1String("D");
    const bool velho = evento != QLatin1String("I");
    const QString chave = velho ? antiga + QStringLiteral(".rowid") : QStringLiteral("NEW.rowid");
    QStringList v = {QStringLiteral("'%1'").arg(QString::fromLatin1(t.nome)), chave,
                     QStringLiteral("'%1'").arg(evento)};
    const auto lado = [&](bool tem, const QString& linha) {
        if (!tem) {
            v << QStringLiteral("NULL") << QStringLiteral("NULL") << QStringLiteral("NULL");
            return;
        }
        v << TipoExpressao(t, linha, &d) << Expressao(t.numero, linha, &d) << Expressao(t.conjunto, linha, &d);
    };
    lado(novo, QStringLiteral("NEW"));
    lado(velho, antiga);
    for (const char* c : t.valores)
        v << (velho && c ? Expressao(c, antiga, &d) : QStringLiteral("NULL"));
    v << (velho ? ExpressaoFixos(t, antiga) : QStringLiteral("NULL"));
    return v.join(QStringLiteral(", "));
}

// The statements that journal the changes of <t>'s rows.
QStringList GatilhosDiario(const TabelaDocumento& t, const Dialeto& d)
{
    return d.GatilhosDiario(QString::fromLatin1(t.nome), QString::fromLatin1(t.eventos), ColunasVigiadas(t), ColunasDiario,
                            {ValoresDiario(t, QStringLiteral("I"), d), ValoresDiario(t, QStringLiteral("U"), d),
                             ValoresDiario(t, QStringLiteral("D"), d),
                             ValoresDiario(t, QStringLiteral("D"), d, QStringLiteral("velho"))});
}

QStringList NomesTabelas()
{
    QStringList r;
    for (const TabelaDocumento& t : Tabelas)
        r << QString::fromLatin1(t.nome);
    return r;
}

// ---------------------------------------------------------------------------
// The settled rows' guard.

struct Quitados {
    const char* tabela;
    const char* guardadas; // the columns a settled row keeps
};

const std::array<Quitados, 3> TabelasQuitadas = {{
    {"ContasReceber",
     "Quitado ValorParcela ValorRecebido ValorTroco DataPagamento TipoRecebimento TipoVenda CodVenda"},
    {"ContasPagar", "Quitado ValorParcela ValorPago DataPagamento CodDoc"},
    {"CadastroCheque", "Quitado ValorParcela ValorRecebido ValorTroco DataPagamento TipoRecebimento TipoVenda "
                       "CodVenda CodCadastro NumeroCheque Excluidos"},
}};

} // namespace

QString TextoTituloQuitado()
{
    return QStringLiteral("Esta parcela está quitada: ela e o seu recebimento não podem ser excluídos nem alterados.");
}

QString TextoTabelaInteira()
{
    return QStringLiteral("Esta tabela guarda o dinheiro e o estoque dos documentos: ela não pode ser esvaziada de uma "
                          "vez.");
}

QString TextoDiarioDesligado()
{
    return QStringLiteral("A conferência dos documentos foi desligada nesta transação, fora de uma carga de tabelas "
                          "inteiras. Nada foi gravado.");
}

QString TextoChequeQuitado()
{
    return QStringLiteral("Este cheque está quitado: ele e o seu recebimento não podem ser excluídos nem alterados.");
}

QStringList EstruturaDocumentos(Banco& banco)
{
    const Dialeto& d = DialetoDaConexao(banco);
    const bool servidor = banco.NoServidor();
    QStringList r;
    const QString livre = d.ForaDeCarga();
    for (const Quitados& q : TabelasQuitadas) {
        const QString tabela = QString::fromLatin1(q.tabela);
        if (!banco.TabelaExiste(tabela))
            continue;
        const QString texto = tabela == QLatin1String("CadastroCheque") ? TextoChequeQuitado() : TextoTituloQuitado();
        const QStringList colunas = QString::fromLatin1(q.guardadas).split(QLatin1Char(' '));
        QStringList mudou;
        for (const QString& c : colunas)
            mudou << d.MudouNoGatilho(c);
        const QString quitado = QStringLiteral("COALESCE(OLD.%1, 0) <> 0").arg(servidor ? QStringLiteral("quitado")
                                                                                      : QStringLiteral("Quitado"));
        const QString apaga = QStringLiteral("NorvatQuitado_%1_Apaga").arg(tabela);
        const QString altera = QStringLiteral("NorvatQuitado_%1_Altera").arg(tabela);
        r << d.ApagaGatilho(apaga, tabela) << d.ApagaGatilho(altera, tabela);
        r << d.GatilhoRecusa(apaga, QStringLiteral("BEFORE"), QStringLiteral("DELETE"), tabela,
                             QStringLiteral("%1 AND %2").arg(quitado, livre), texto);
        r << d.GatilhoRecusa(altera, QStringLiteral("BEFORE"),
                             QStringLiteral("UPDATE OF ") + colunas.join(QStringLiteral(", ")), tabela,
                             QStringLiteral("%1 AND (%2) AND %3").arg(quitado, mudou.join(QStringLiteral(" OR ")), livre),
                             texto);
        // The file's INSERT OR REPLACE deletes the row it replaces without
        // its delete triggers: a settled row is not replaced either.
        if (!servidor) {
            const QString substitui = QStringLiteral("NorvatQuitado_%1_Substitui").arg(tabela);
            r << d.ApagaGatilho(substitui, tabela);
            r << d.GatilhoRecusa(substitui, QStringLiteral("BEFORE"), QStringLiteral("INSERT"), tabela,
                                 QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE rowid = NEW.rowid AND COALESCE(Quitado, "
                                                "0) <> 0) AND %2")
                                     .arg(tabela, livre),
                                 texto);
        }
    }
    for (const TabelaDocumento& t : Tabelas) {
        const QString tabela = QString::fromLatin1(t.nome);
        if (!banco.TabelaExiste(tabela))
            continue;
        // The server's TRUNCATE deletes without the rows' triggers.
        r << d.GatilhoTruncar(QStringLiteral("NorvatInteira_%1").arg(tabela), tabela, TextoTabelaInteira());
        if (servidor)
            r << GatilhosDiario(t, d);
    }
    // The release of an older version: a row of this table.
    r << d.ApagaTabela(QStringLiteral("LiberacaoQuitados"));
    return r;
}

// ---------------------------------------------------------------------------

CargaInteira::CargaInteira(Banco& banco) : banco_(banco)
{
    if (!banco_.EmTransacao() || !banco_.conexao_)
        throw ErroBanco(QStringLiteral("Transação não está aberta."));
    ConexaoMotor& c = *banco_.conexao_;
    aninhada_ = c.carga;
    if (aninhada_)
        return;
    const Dialeto& d = c.DialetoDoMotor();
    for (const QString& sql : d.DesligaDiario(NomesTabelas()) + d.MarcaCarga(true))
        c.Proprio(sql, {});
    c.carga = c.cargaNaTransacao = true;
}

void CargaInteira::DesligaConferencia(Banco& banco)
{
    if (!banco.conexao_ || banco.EmTransacao())
        throw ErroBanco(QStringLiteral("Banco não está aberto."));
    banco.conexao_->semConferencia = true;
}

CargaInteira::~CargaInteira()
{
    if (aninhada_ || !banco_.conexao_ || !banco_.EmTransacao())
        return;
    // The transaction goes on after the load: the settled rows close now
    // (its commit stays unchecked: the journal was off).
    ConexaoMotor& c = *banco_.conexao_;
    c.carga = false;
    try {
        for (const QString& sql : c.DialetoDoMotor().MarcaCarga(false))
            c.Proprio(sql, {});
    } catch (...) {
    }
}

// ---------------------------------------------------------------------------

void PreparaDiario(ConexaoMotor& c)
{
    c.estoqueLivre = false;
    c.diarioFalhou.clear();
    const Dialeto& d = c.DialetoDoMotor();
    if (c.Motor() == MotorBanco::PostgreSQL) {
        if (!c.diarioPronto)
            c.Proprio(d.CriaDiario(), {});
        return;
    }
    const QString esvazia = QStringLiteral("DELETE FROM %1").arg(d.Diario());
    // The file: the connection's triggers, on the tables there are. Found
    // complete once, they are looked at again only when the schema changed
    // (a table made, dropped or loaded again) or a trigger of the
    // connection went.
    QString texto;
    const auto versaoEGatilhos = [&](qint64& versao, qint64& gatilhos) {
        c.Percorre(d.EstadoDiario(), {}, [&](LinhaMotor& l) {
            gatilhos = l.Inteiro(0);
            versao = l.Inteiro(1);
            texto = l.Texto(2);
            return false;
        });
    };
    qint64 versao = -1, gatilhos = -1;
    versaoEGatilhos(versao, gatilhos);
    if (c.diarioPronto && versao == c.diarioVersao && gatilhos == c.diarioGatilhos && texto == c.diarioTexto) {
        // What a write outside the layer's transactions journalled (a
        // statement of its own commit, unchecked) is no part of this one.
        c.Escreve(esvazia, {});
        return;
    }
    QList<const TabelaDocumento*> existentes;
    qint64 esperados = 0;
    for (const TabelaDocumento& t : Tabelas) {
        qint64 existe = 0;
        c.Percorre(d.ContaTabelas(1), {QString::fromLatin1(t.nome)}, [&existe](LinhaMotor& l) {
            existe = l.Inteiro(0);
            return false;
        });
        if (existe) {
            existentes << &t;
            esperados += GatilhosDiario(t, d).size();
        }
    }
    if (gatilhos == esperados && c.diarioPronto && texto == c.diarioTexto) {
        c.diarioVersao = versao;
        c.diarioGatilhos = gatilhos;
        c.Escreve(esvazia, {});
        return;
    }
    try {
        // Triggers of another's making under the journal's names go first.
        for (const QString& sql : d.DesligaDiario(NomesTabelas()))
            c.Proprio(sql, {});
        c.Proprio(d.CriaDiario(), {});
        for (const TabelaDocumento* t : std::as_const(existentes))
            for (const QString& sql : GatilhosDiario(*t, d))
                c.Proprio(sql, {});
        c.Escreve(esvazia, {});
        versaoEGatilhos(versao, gatilhos);
    } catch (const ErroBanco& e) {
        // A connection that may not write (EscritaRecusada) makes no table
        // of its own either: its first write says why, and its commit is
        // refused.
        c.diarioPronto = false;
        c.diarioFalhou = e.Texto();
        return;
    }
    c.diarioPronto = true;
    c.diarioVersao = versao;
    c.diarioGatilhos = gatilhos;
    c.diarioTexto = texto;
}

void DiarioTerminado(ConexaoMotor& c, bool confirmado)
{
    if (c.Motor() == MotorBanco::PostgreSQL)
        c.diarioPronto = c.diarioPronto || confirmado;
    else if (!confirmado)
        c.diarioPronto = false; // the triggers made in it went with it
}

namespace {

// A row of a document's table, as it stands or as it stood.
struct Linha {
    int tabela = 0;
    qint64 chave = 0;
    QString tipo, numero, conjunto;
    std::array<QVariant, Valores> v;
    QString fixos; // what a booked document keeps of it (ExpressaoFixos)
};

// A document by its kind and number ("Conserto", "12"), or a cheque set
// (the kind Conjunto, its number).
using Documento = QPair<QString, QString>;
const QString Conjunto = QStringLiteral("\x01conjunto");

// A document's number as the numbering reads it: a code of digits (blanks
// around, zeros before) is the whole number it is ('012' and ' 12' are
// 12); any other code is its text. Zero, or no code, is no document (a
// cheque set not tied to a sale is stored under 0000).
QString NumeroDocumento(const QString& codigo)
{
    const QString t = codigo.trimmed();
    if (t.isEmpty())
        return {};
    for (const QChar ch : t)
        if (!ch.isDigit() || ch.unicode() > 127)
            return codigo;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok)
        return codigo;
    return n == 0 ? QString() : QString::number(n);
}

bool DoDocumento(const Linha& l, const Documento& d)
{
    if (d.first == Conjunto)
        return l.tabela == TCheque && l.conjunto == d.second;
    if (l.numero != d.second)
        return false;
    switch (l.tabela) {
    case TMovimento: return TipoTituloDoMovimento(l.tipo) == d.first;
    case TPagar: return d.first == TipoContaPagar;
    default: return l.tipo == d.first;
    }
}

QList<Documento> DocumentosDa(const Linha& l)
{
    QList<Documento> r;
    // (A product's stock is weighed on its own.)
    if ((l.numero.isEmpty() && l.conjunto.isEmpty()) || l.tabela == TProduto)
        return r;
    if (!l.numero.isEmpty())
        r << Documento{l.tabela == TMovimento ? TipoTituloDoMovimento(l.tipo)
                       : l.tabela == TPagar   ? TipoContaPagar
                                              : l.tipo,
                       l.numero};
    if (l.tabela == TCheque && !l.conjunto.isEmpty())
        r << Documento{Conjunto, l.conjunto};
    return r;
}

// One event of the journal.
struct Evento {
    int tabela = 0;
    qint64 chave = 0;
    QChar tipo;
    Linha novo, velho; // the keys after it; the keys and values before it
};

Centavos D(const QVariant& v)
{
    return LeDinheiroDocumento(v).value_or(Centavos());
}

// What a document's rows say of the rule: the parts compared before and
// after, and the text that names them.
struct Saldo {
    QList<qint64> partes;
    QString texto;
    bool Confere() const
    {
        for (qint64 p : partes)
            if (p != 0)
                return false;
        return true;
    }
};

const QSet<QString>& TiposLancados()
{
    static const QSet<QString> tipos = {QStringLiteral("Conserto"), QStringLiteral("Venda"), QStringLiteral("Produto"),
                                        QStringLiteral("Visita")};
    return tipos;
}

// A cheque set: its live cheques add up to the total they all carry (a set
// whose cheques carry different totals, of an older version, is not
// weighed).
Saldo SaldoConjunto(const Documento& d, const QList<Linha>& linhas)
{
    Saldo s;
    Centavos soma, total;
    QSet<qint64> totais;
    for (const Linha& l : linhas) {
        if (l.tabela != TCheque || EhSim(l.v[ChqExcluidos]))
            continue;
        soma += D(l.v[ChqParcela]);
        total = D(l.v[ChqTotal]);
        totais.insert(total.EmCentavos());
    }
    if (totais.size() == 1)
        s.partes = {DiferencaCheques(total, soma).EmCentavos()};
    s.texto = QStringLiteral("Conjunto de cheques %1: os cheques somam %2 e o total do conjunto é %3")
                  .arg(d.second, FormataDinheiro(soma), FormataDinheiro(total));
    return s;
}

// A booked document: its movement rows (<movimentos>, in their order)
// against its titles and cheques. A repair order back on a guarantee is
// charged what lies beyond its first booking in a movement row of its own:
// an order's rows add up, and together never book more than the order's
// amount to pay (<valorOrdem>). Any other document is booked once.
Saldo SaldoLancado(const Documento& d, const QList<const Linha*>& movimentos, Centavos titulos, Centavos cheques,
                   std::optional<Centavos> valorOrdem)
{
    Saldo s;
    const QString nome = NomeDocumento(d.first, d.second);
    const bool somaOrdem = d.first == QLatin1String("Conserto") && valorOrdem.has_value();
    Centavos devido, pago, totais;
    for (const Linha* m : movimentos) {
        const Centavos total = D(m->v[MovTotal]), desconto = D(m->v[MovDesconto]);
        // A till sale keeps what is due as its amount to pay (a surcharge
        // added); an order's checkout keeps its total there, the discount
        // beside it.
        const Centavos devidoLinha =
            m->tipo == QLatin1String("Produto") ? D(m->v[MovPagar]) : DevidoDocumento(total, desconto);
        devido += devidoLinha;
        pago += PagoAgoraDocumento(PagoSemTroco(D(m->v[MovPago]), D(m->v[MovTroco])), devidoLinha);
        totais += total;
        if (!somaOrdem)
            break;
    }
    const Centavos diferenca = DiferencaDocumento(devido, pago, titulos, cheques);
    const Centavos alem = somaOrdem && totais > *valorOrdem ? totais - *valorOrdem : Centavos();
    const qint64 repetidos = somaOrdem ? alem.EmCentavos() : qint64(movimentos.size() - 1);
    s.partes = {repetidos, diferenca.EmCentavos()};
    if (repetidos != 0 && somaOrdem)
        s.texto = QStringLiteral("%1 lançado %2 vezes no movimento: %3 para o valor a pagar %4")
                      .arg(nome)
                      .arg(movimentos.size())
                      .arg(FormataDinheiro(totais), FormataDinheiro(*valorOrdem));
    else if (repetidos != 0)
        s.texto = QStringLiteral("%1 lançado %2 vezes no movimento").arg(nome).arg(movimentos.size());
    else
        s.texto = QStringLiteral("%1: pago %2 + a receber %3 + cheques %4 não confere com o valor a pagar %5")
                      .arg(nome, FormataDinheiro(pago), FormataDinheiro(titulos), FormataDinheiro(cheques),
                           FormataDinheiro(devido));
    return s;
}

// An account typed by hand: each account (its rows share the name, the
// date, the total and the down payment) adds up to its total; the same
// account typed twice adds up to twice its instalments.
Saldo SaldoConta(const Documento& d, const QList<Linha>& linhas)
{
    Saldo s;
    struct Conta {
        Centavos total, entrada, parcelas;
    };
    QMap<QString, Conta> contas;
    for (const Linha& l : linhas) {
        if (l.tabela != TReceber && l.tabela != TPagar)
            continue;
        const QString chave = QStringList{QString::number(l.tabela), l.v[TitNome].toString(), l.v[TitData].toString(),
                                          l.v[TitTotal].toString(), l.v[TitEntrada].toString()}
                                  .join(QChar(0x1f));
        Conta& c = contas[chave];
        c.total = D(l.v[TitTotal]);
        c.entrada = D(l.v[TitEntrada]);
        c.parcelas += D(l.v[TitParcela]);
    }
    qint64 resto = 0;
    for (const Conta& c : std::as_const(contas)) {
        const Centavos aParcelar = c.total - c.entrada;
        const Centavos diferenca = DiferencaConta(c.total, c.entrada, c.parcelas);
        if (diferenca.EhZero())
            continue;
        if (aParcelar > Centavos() && c.parcelas.EmCentavos() % aParcelar.EmCentavos() == 0)
            continue;
        resto += qAbs(diferenca.EmCentavos()) + 1;
        if (s.texto.isEmpty())
            s.texto = QStringLiteral("%1: parcelas %2 + entrada %3 não conferem com o total %4")
                          .arg(NomeDocumento(d.first, d.second), FormataDinheiro(c.parcelas), FormataDinheiro(c.entrada),
                               FormataDinheiro(c.total));
    }
    s.partes = {resto};
    return s;
}

// The counter's rule of a document on its rows. <valorOrdem>: a repair
// order's amount to pay as stored (OrdemServico), when the document is one.
Saldo SaldoDe(const Documento& d, const QList<Linha>& linhas, std::optional<Centavos> valorOrdem = std::nullopt)
{
    if (d.first == Conjunto)
        return SaldoConjunto(d, linhas);
    QList<const Linha*> movimentos;
    Centavos titulos, cheques;
    for (const Linha& l : linhas) {
        if (l.tabela == TMovimento)
            movimentos << &l;
        else if (l.tabela == TCheque && !EhSim(l.v[ChqExcluidos]))
            cheques += D(l.v[ChqParcela]);
        else if (l.tabela == TReceber || l.tabela == TPagar)
            titulos += D(l.v[TitParcela]);
    }
    // A movement row of a kind no counter books (a row of another
    // program's) is not weighed; a document of such a kind not booked (yet,
    // or any more) owes nothing.
    if (!TiposLancados().contains(d.first))
        return movimentos.isEmpty() ? SaldoConta(d, linhas) : Saldo();
    if (movimentos.isEmpty())
        return Saldo();
    std::sort(movimentos.begin(), movimentos.end(), [](const Linha* a, const Linha* b) { return a->chave < b->chave; });
    return SaldoLancado(d, movimentos, titulos, cheques, valorOrdem);
}

QString Texto(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// A finalised till or desk sale (its movement booked): its stored items
// add up to the total booked. (A booking with no item stored, a row of
// another program's, is not weighed.)
Saldo ItensDe(const Documento& d, const QList<Linha>& linhas)
{
    Saldo s;
    if (d.first != QLatin1String("Venda"))
        return s;
    bool lancada = false, temItens = false;
    Centavos itens, lancado;
    for (const Linha& l : linhas) {
        if (l.tabela == TMovimento) {
            lancada = true;
            lancado += D(l.v[MovTotal]);
        } else if (l.tabela == TItens) {
            temItens = true;
            itens += D(l.v[ItemTotal]);
        }
    }
    if (!lancada || !temItens)
        return s;
    s.partes = {DiferencaItensVenda(itens, lancado).EmCentavos()};
    s.texto = TextoItensVenda(NomeDocumento(d.first, d.second), itens, lancado);
    return s;
}

// A repair order's part lines stay under its customer's name.
Saldo PecasDe(const Documento& d, const QList<Linha>& linhas)
{
    Saldo s;
    if (d.first != QLatin1String("Conserto"))
        return s;
    QStringList nomesOrdem, nomesPecas;
    for (const Linha& l : linhas) {
        if (l.tabela == TOrdem)
            nomesOrdem << Texto(l.v[OrdNome]);
        else if (l.tabela == TPecas)
            nomesPecas << Texto(l.v[PecaNome]);
    }
    const qint64 orfas = PecasOrfas(nomesPecas, nomesOrdem);
    s.partes = {orfas};
    if (orfas != 0)
        for (const QString& n : std::as_const(nomesPecas))
            if (!nomesOrdem.contains(n)) {
                s.texto = TextoPecasOrfas(NomeDocumento(d.first, d.second), orfas, n, nomesOrdem.constFirst());
                break;
            }
    return s;
}

QString SelecionaLinhas(const TabelaDocumento& t)
{
    QStringList colunas = {QStringLiteral("rowid"), TipoExpressao(t, QString()), Expressao(t.numero, QString()),
                           Expressao(t.conjunto, QString())};
    for (const char* v : t.valores)
        colunas << Expressao(v, QString());
    colunas << ExpressaoFixos(t, QString());
    return QStringLiteral("SELECT %1 FROM %2 ").arg(colunas.join(QStringLiteral(", ")), QString::fromLatin1(t.nome));
}

// A row of <tabela> as SelecionaLinhas reads it.
Linha LinhaLida(int tabela, const QVector<QVariant>& v)
{
    Linha l;
    l.tabela = tabela;
    l.chave = LeInteiro(v[0]);
    l.tipo = Texto(v[1]);
    l.numero = NumeroDocumento(Texto(v[2]));
    l.conjunto = NumeroDocumento(Texto(v[3]));
    for (int i = 0; i < Valores; ++i)
        l.v[i] = v[4 + i];
    l.fixos = Texto(v[4 + Valores]);
    return l;
}

void LeLinhas(ConexaoMotor& c, int tabela, const QString& onde, const QVariantList& valores, QList<Linha>& r)
{
    // The statement's text is made once for each table and condition.
    static QMutex trava;
    static QHash<QPair<int, QString>, QString> textos;
    QString sql;
    {
        QMutexLocker guarda(&trava);
        auto it = textos.find(qMakePair(tabela, onde));
        if (it == textos.end())
            it = textos.insert(qMakePair(tabela, onde), SelecionaLinhas(Tabelas[tabela]) + onde);
        sql = *it;
    }
    c.PercorreLinhas(sql, valores, [&](QVector<QVariant>& v) {
        r << LinhaLida(tabela, v);
        return true;
    });
}

// Which of a document's rules a transaction may have changed: the balance
// (its movement, titles, cheques and, of a repair order, the order's row),
// a sale's items (its movement and items), an order's parts (its row and
// parts). A rule none of whose tables the transaction touched stands as it
// stood: its rows are not read.
// <fixos>: a row of a table whose money a booked document keeps (its
// booking, its order's row, its lines, its header).
struct Regras {
    bool saldo = false, itens = false, pecas = false, fixos = false;
};

Regras RegrasTocadas(const QList<const Evento*>& eventos)
{
    Regras r;
    for (const Evento* e : eventos) {
        r.fixos = r.fixos || Tabelas[e->tabela].fixos;
        switch (e->tabela) {
        case TMovimento:
            r.saldo = r.itens = true;
            break;
        case TOrdem:
            r.saldo = r.pecas = true;
            break;
        case TItens:
            r.itens = true;
            break;
        case TPecas:
            r.pecas = true;
            break;
        case TServico:
        case TNota:
        case TDetalhe:
            break;
        default:
            r.saldo = true;
        }
    }
    return r;
}

// The rows of a document as they stand (of the rules <regras>).
QList<Linha> LinhasAgora(ConexaoMotor& c, const Documento& d, const Regras& regras)
{
    QList<Linha> r;
    const Dialeto& dialeto = c.DialetoDoMotor();
    // A number by the number its code reads as (an index of each table
    // holds it); any other code by its text.
    bool ehNumero = false;
    const qint64 codigo = d.second.toLongLong(&ehNumero);
    const auto numero = [&](const char* coluna) {
        const QString col = QString::fromLatin1(coluna);
        return (ehNumero ? dialeto.Inteiro(col) : col) + QStringLiteral(" = ?");
    };
    const QVariant valor = ehNumero ? QVariant(codigo) : QVariant(d.second);
    if (d.first == Conjunto) {
        LeLinhas(c, TCheque, QStringLiteral("WHERE ") + numero("CodCadastro"), {valor}, r);
        return r;
    }
    if (d.first == TipoContaPagar) {
        LeLinhas(c, TPagar, QStringLiteral("WHERE ") + numero("CodDoc"), {valor}, r);
        return r;
    }
    const bool venda = d.first == QLatin1String("Venda"), conserto = d.first == QLatin1String("Conserto");
    const bool itens = venda && regras.itens, pecas = conserto && regras.pecas;
    // (A kind left empty is Null as well.)
    const QString tipo = d.first.isEmpty() ? QStringLiteral("COALESCE(TipoVenda, '') = ?") : QStringLiteral("TipoVenda = ?");
    const QString onde = QStringLiteral("WHERE ") + numero("CodVenda") + QStringLiteral(" AND ") + tipo;
    if (regras.saldo || itens || regras.fixos)
        LeLinhas(c, TMovimento, onde, {valor, TipoMovimentoDoTitulo(d.first)}, r);
    if (regras.saldo) {
        LeLinhas(c, TReceber, onde, {valor, d.first}, r);
        LeLinhas(c, TCheque, onde, {valor, d.first}, r);
    }
    if (!ehNumero)
        return r;
    // A repair order's own row (what it has to pay, whether it left, its
    // customer) and its parts.
    if (conserto && (regras.saldo || pecas || regras.fixos))
        LeLinhas(c, TOrdem, QStringLiteral("WHERE CodOs = ?"), {codigo}, r);
    if (pecas)
        LeLinhas(c, TPecas, QStringLiteral("WHERE CodOs = ? AND COALESCE(TipoVisita, '') = '' ORDER BY rowid"), {codigo},
                 r);
    // A till or desk sale's items.
    if (itens)
        LeLinhas(c, TItens, QStringLiteral("WHERE NumeroPedido = ? AND COALESCE(TipoVenda, '') <> 'Conserto'"), {codigo}, r);
    return r;
}

} // namespace

namespace {

// A repair order's amount to pay as stored (its first row of <agora>);
// none for any other document, or an order no row holds.
std::optional<Centavos> ValorDaOrdem(const Documento& d, const QList<Linha>& agora)
{
    if (d.first != QLatin1String("Conserto"))
        return std::nullopt;
    for (const Linha& l : agora)
        if (l.tabela == TOrdem)
            return LeDinheiroDocumento(l.v[OrdPagar]);
    return std::nullopt;
}

// Whether a repair order's row (as it stands or stood) says it has left the
// shop.
bool Saiu(const Linha& ordem)
{
    return EhSim(ordem.v[OrdSaida]) || !Texto(ordem.v[OrdDataSaida]).trimmed().isEmpty();
}

// A repair order that has left, its exit booked in the movement, keeps the
// amount to pay it left with: a change of it while it stays out of the shop
// leaves the booking short of (or beyond) what the order says it owes. (A
// guarantee return brings it back to the shop first; its extra is booked
// in a movement row of its own.) The refusal's text, or none.
QString OrdemSaidaAlterada(const Documento& d, const QList<Linha>& agora, const QList<const Evento*>& eventos,
                           const QHash<QPair<int, qint64>, const Evento*>& primeiro)
{
    bool lancada = false;
    for (const Linha& l : agora)
        if (l.tabela == TMovimento)
            lancada = true;
    if (!lancada)
        return QString();
    for (const Evento* e : eventos) {
        if (e->tabela != TOrdem || e->tipo != QLatin1Char('U'))
            continue;
        const Linha& antes = primeiro.value(qMakePair(int(TOrdem), e->chave))->velho;
        for (const Linha& l : agora) {
            if (l.tabela != TOrdem || l.chave != e->chave || !Saiu(antes) || !Saiu(l))
                continue;
            const std::optional<Centavos> valorAntes = LeDinheiroDocumento(antes.v[OrdPagar]);
            const std::optional<Centavos> valorAgora = LeDinheiroDocumento(l.v[OrdPagar]);
            if (valorAntes == valorAgora)
                continue;
            const auto mostra = [](const std::optional<Centavos>& v, const QVariant& texto) {
                return v ? FormataDinheiro(*v) : Texto(texto);
            };
            return QStringLiteral("%1 já saiu com o valor a pagar %2 lançado no movimento: o valor a pagar não pode "
                                  "passar a %3")
                .arg(NomeDocumento(d.first, d.second), mostra(valorAntes, antes.v[OrdPagar]), mostra(valorAgora, l.v[OrdPagar]));
        }
    }
    return QString();
}

} // namespace

namespace {

// Whether the journal of the transaction holds what it changed, and has
// something to check: a journal that could not be made ready, or that a
// statement switched off (a trigger of the file's dropped, the server's
// setting), or settled rows opened outside a load, refuse the commit.
bool DiarioInteiro(ConexaoMotor& c)
{
    const Dialeto& d = c.DialetoDoMotor();
    if (c.Motor() != MotorBanco::PostgreSQL) {
        if (!c.diarioPronto)
            throw ErroBanco(QStringLiteral("A conferência dos documentos não pôde ser preparada: %1. Nada foi gravado.")
                                .arg(c.diarioFalhou.isEmpty() ? QStringLiteral("motivo desconhecido") : c.diarioFalhou));
        qint64 gatilhos = -1;
        QString texto;
        c.Percorre(d.EstadoDiario(), {}, [&](LinhaMotor& l) {
            gatilhos = l.Inteiro(0);
            texto = l.Texto(2);
            return false;
        });
        if (gatilhos != c.diarioGatilhos || texto != c.diarioTexto)
            throw ErroRegra(TextoDiarioDesligado());
        return true;
    }
    QSqlQuery q = c.Proprio(d.DiarioEscrito(), {});
    if (!q.next())
        return true;
    if (q.value(1).toString() == QLatin1String("0") || q.value(2).toString() == QLatin1String("1"))
        throw ErroRegra(TextoDiarioDesligado());
    return q.value(0).toString() == QLatin1String("1");
}

} // namespace

namespace {

// The journal of the transaction, in its order.
QList<Evento> LeDiario(ConexaoMotor& c)
{
    QList<Evento> eventos;
    c.PercorreLinhas(QStringLiteral("SELECT %1 FROM %2 ORDER BY Id").arg(ColunasDiario, c.DialetoDoMotor().Diario()),
                     {}, [&](QVector<QVariant>& v) {
                         Evento e;
                         const QString tabela = v[0].toString();
                         for (int i = 0; i < int(Tabelas.size()); ++i)
                             if (tabela == QLatin1String(Tabelas[i].nome))
                                 e.tabela = i;
                         e.chave = LeInteiro(v[1]);
                         e.tipo = v[2].toString().at(0);
                         e.novo.tabela = e.velho.tabela = e.tabela;
                         e.novo.chave = e.velho.chave = e.chave;
                         e.novo.tipo = Texto(v[3]);
                         e.novo.numero = NumeroDocumento(Texto(v[4]));
                         e.novo.conjunto = NumeroDocumento(Texto(v[5]));
                         e.velho.tipo = Texto(v[6]);
                         e.velho.numero = NumeroDocumento(Texto(v[7]));
                         e.velho.conjunto = NumeroDocumento(Texto(v[8]));
                         for (int i = 0; i < Valores; ++i)
                             e.velho.v[i] = v[9 + i];
                         e.velho.fixos = Texto(v[9 + Valores]);
                         eventos << e;
                         return true;
                     });
    return eventos;
}

// The documents the journal names, in its order, with their events; and
// the first event of each row touched.
struct Nomeados {
    QList<Documento> documentos;
    QHash<Documento, QList<const Evento*>> eventos;
    QHash<QPair<int, qint64>, const Evento*> primeiro;
    // The rows touched in the tables whose money a booked document keeps,
    // as they stand (a row gone is missing).
    QHash<QPair<int, qint64>, Linha> tocadas;
};

Nomeados DocumentosDoDiario(const QList<Evento>& eventos)
{
    Nomeados r;
    for (const Evento& e : eventos) {
        const auto chave = qMakePair(e.tabela, e.chave);
        if (!r.primeiro.contains(chave))
            r.primeiro.insert(chave, &e);
        QList<Documento> destes;
        if (e.tipo != QLatin1Char('D'))
            destes += DocumentosDa(e.novo);
        if (e.tipo != QLatin1Char('I'))
            destes += DocumentosDa(e.velho);
        for (const Documento& d : std::as_const(destes)) {
            auto it = r.eventos.find(d);
            if (it == r.eventos.end()) {
                r.documentos << d;
                it = r.eventos.insert(d, {});
            }
            if (it->isEmpty() || it->constLast() != &e)
                it->append(&e);
        }
    }
    return r;
}

// Stock this transaction lowered below zero (a product's row by row: as it
// stood before its first change, and as it stands; every product the
// journal names read by one statement).
void ConfereEstoque(ConexaoMotor& c, const QList<Evento>& eventos, const Nomeados& n)
{
    QList<qint64> produtos;
    for (const Evento& e : eventos)
        if (e.tabela == TProduto && n.primeiro.value(qMakePair(int(TProduto), e.chave)) == &e)
            produtos << e.chave;
    if (produtos.isEmpty())
        return;
    struct Produto {
        QString codigo, descricao;
        QVariant estoque;
    };
    QHash<qint64, Produto> lidos;
    c.PercorreLinhas(QStringLiteral("SELECT rowid, CodPeca, Descricao, QuantidadeEstoque FROM Produto WHERE rowid IN "
                                    "(SELECT Chave FROM %1 WHERE Tabela = 'Produto')")
                         .arg(c.DialetoDoMotor().Diario()),
                     {}, [&](QVector<QVariant>& v) {
                         lidos.insert(LeInteiro(v[0]), {Texto(v[1]), Texto(v[2]), v[3]});
                         return true;
                     });
    for (qint64 chave : std::as_const(produtos)) {
        const auto it = lidos.constFind(chave);
        if (it == lidos.cend())
            continue;
        // A product the transaction made (or made again under a key it
        // deleted) had none before.
        const Evento& e = *n.primeiro.value(qMakePair(int(TProduto), chave));
        const std::optional<qint64> antes =
            e.tipo == QLatin1Char('I') ? std::optional<qint64>(0) : LeEstoqueDocumento(e.velho.v[ProdEstoque]);
        const std::optional<qint64> agora = LeEstoqueDocumento(it->estoque);
        if (antes && agora && EstoqueFicaNegativo(*antes, *agora))
            throw ErroRegra(TextoEstoqueNegativo(it->codigo, it->descricao.left(60), *antes, *agora)
                            + QStringLiteral(". Nada foi gravado."));
    }
}

// Open titles or cheques deleted, and nothing else of the document
// changed: the shop's write-off of that debt (the accounts window's and the
// cheque register's single delete).
bool SoBaixas(const QList<const Evento*>& eventos, const QList<Linha>& agora)
{
    const auto baixa = [&agora](const Evento* e) {
        if (EhSim(e->velho.v[TitQuitado]) || e->tabela == TMovimento || e->tabela == TOrdem || e->tabela == TItens
            || e->tabela == TPecas)
            return false;
        if (e->tipo == QLatin1Char('D'))
            return true;
        if (e->tipo != QLatin1Char('U') || e->tabela != TCheque || EhSim(e->velho.v[ChqExcluidos]))
            return false;
        for (const Linha& l : agora)
            if (l.tabela == TCheque && l.chave == e->chave)
                return EhSim(l.v[ChqExcluidos]) && l.v[ChqParcela] == e->velho.v[ChqParcela];
        return false;
    };
    return std::all_of(eventos.cbegin(), eventos.cend(), baixa);
}

// A document's rows as they stood before the transaction: the rows it did
// not touch, and the first image of those that were there before.
QList<Linha> ComoEstava(const Documento& d, const QList<Linha>& agora, const Nomeados& n)
{
    QList<Linha> r;
    for (const Linha& l : agora)
        if (!n.primeiro.contains(qMakePair(l.tabela, l.chave)))
            r << l;
    for (auto it = n.primeiro.cbegin(); it != n.primeiro.cend(); ++it) {
        const Evento& e = **it;
        if (e.tipo != QLatin1Char('I') && DoDocumento(e.velho, d))
            r << e.velho;
    }
    return r;
}

// The rows the transaction touched in the tables whose money a booked
// document keeps, as they stand: each table's read by one statement.
QHash<QPair<int, qint64>, Linha> LinhasTocadas(ConexaoMotor& c, const QList<Evento>& eventos)
{
    QSet<int> tabelas;
    for (const Evento& e : eventos)
        if (Tabelas[e.tabela].fixos)
            tabelas.insert(e.tabela);
    QHash<QPair<int, qint64>, Linha> r;
    for (int t : std::as_const(tabelas))
        c.PercorreLinhas(SelecionaLinhas(Tabelas[t])
                             + QStringLiteral("WHERE rowid IN (SELECT Chave FROM %1 WHERE Tabela = ?)")
                                   .arg(c.DialetoDoMotor().Diario()),
                         {QString::fromLatin1(Tabelas[t].nome)}, [&](QVector<QVariant>& v) {
                             const Linha l = LinhaLida(t, v);
                             r.insert(qMakePair(t, l.chave), l);
                             return true;
                         });
    return r;
}

// Whether two images of a row's fixed columns (ExpressaoFixos) keep the same
// money and stock: each column the same text, or the same amount or
// quantity however written ("150" is 150,00; empty is 0).
bool MesmosFixos(const QString& antes, const QString& depois)
{
    if (antes == depois)
        return true;
    const QStringList a = antes.split(QLatin1Char('|')), b = depois.split(QLatin1Char('|'));
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a[i] == b[i])
            continue;
        // (A quantity is read to the ten-thousandth, money to the cent.)
        const auto quantidadeA = LeEstoqueDocumento(a[i]), quantidadeB = LeEstoqueDocumento(b[i]);
        if (quantidadeA && quantidadeB) {
            if (*quantidadeA != *quantidadeB)
                return false;
            continue;
        }
        const auto dinheiroA = LeDinheiroDocumento(a[i]), dinheiroB = LeDinheiroDocumento(b[i]);
        if (!dinheiroA || dinheiroA != dinheiroB)
            return false;
    }
    return true;
}

// Whether a document stood booked in the movement before the transaction
// and stays so: its lines, header and booking keep their money and stock.
// A repair order while it stays out of the shop (a guarantee return brings
// it back first, and books its extra in a movement row of its own).
bool LancadoAntes(const Documento& d, const QList<Linha>& antes, const QList<Linha>& agora)
{
    // (A kind no counter books, a row of another program's, is not weighed;
    // a booking taken away whole, the movement window's delete, leaves the
    // document unbooked.)
    if (!TiposLancados().contains(d.first)
        || std::none_of(agora.cbegin(), agora.cend(), [](const Linha& l) { return l.tabela == TMovimento; }))
        return false;
    bool lancado = false, ordem = false, saiu = false;
    for (const Linha& l : antes) {
        lancado = lancado || l.tabela == TMovimento;
        if (l.tabela == TOrdem) {
            ordem = true;
            saiu = saiu || Saiu(l);
        }
    }
    if (!lancado || (ordem && !saiu))
        return false;
    for (const Linha& l : agora)
        if (l.tabela == TOrdem && !Saiu(l))
            return false;
    return true;
}

// A document booked before the transaction whose lines, header or booking
// the transaction changed in their money or stock (a row added, removed,
// or one of its fixed columns changed; rows written again as they were, in
// any order, are no change): the refusal's text, or none.
QString LancadoAlterado(const Documento& d, const QList<const Evento*>& eventos, const Nomeados& n,
                        const QList<Linha>& agora)
{
    if (d.first == Conjunto || !LancadoAntes(d, ComoEstava(d, agora, n), agora))
        return QString();
    // Of each table, the touched rows' fixed columns before and now.
    QMap<int, QPair<QStringList, QStringList>> tabelas;
    QSet<QPair<int, qint64>> vistas;
    for (const Evento* e : eventos) {
        const auto chave = qMakePair(e->tabela, e->chave);
        if (!Tabelas[e->tabela].fixos || vistas.contains(chave))
            continue;
        vistas.insert(chave);
        auto& [antes, depois] = tabelas[e->tabela];
        const Evento& primeiro = *n.primeiro.value(chave);
        const bool estava = primeiro.tipo != QLatin1Char('I') && DoDocumento(primeiro.velho, d);
        const auto it = n.tocadas.constFind(chave);
        const bool fica = it != n.tocadas.cend() && DoDocumento(*it, d);
        // (The detailed movement's rows may be deleted: its window's delete.)
        if (estava && (fica || e->tabela != TDetalhe))
            antes << primeiro.velho.fixos;
        if (fica)
            depois << it->fixos;
    }
    for (auto it = tabelas.begin(); it != tabelas.end(); ++it) {
        auto& [antes, depois] = it.value();
        antes.sort();
        depois.sort();
        bool mesmos = antes.size() == depois.size();
        for (int i = 0; mesmos && i < antes.size(); ++i)
            mesmos = MesmosFixos(antes[i], depois[i]);
        if (!mesmos)
            return QStringLiteral("%1 já tem lançamento no movimento: %2 não pode mudar")
                .arg(NomeDocumento(d.first, d.second), QString::fromUtf8(Tabelas[it.key()].descricao));
    }
    return QString();
}

// The rules of one document the transaction touched, on its rows as they
// stand: a rule that does not hold refuses the commit, unless the document
// stood as broken before it (rows of older versions, which the structure
// upgrade lists for the owner).
void ConfereDocumento(ConexaoMotor& c, const Documento& d, const QList<const Evento*>& eventos, const Nomeados& n)
{
    const Regras regras = RegrasTocadas(eventos);
    const QList<Linha> agora = LinhasAgora(c, d, regras);
    const QString ordemAlterada = OrdemSaidaAlterada(d, agora, eventos, n.primeiro);
    if (!ordemAlterada.isEmpty())
        throw ErroRegra(ordemAlterada + QStringLiteral(". Nada foi gravado."));
    std::optional<QList<Linha>> antes;
    const auto confere = [&](const Saldo& s, const std::function<Saldo(const QList<Linha>&)>& regra) {
        if (s.Confere())
            return;
        if (!antes)
            antes = ComoEstava(d, agora, n);
        if (regra(*antes).partes != s.partes)
            throw ErroRegra(s.texto + QStringLiteral(". Nada foi gravado."));
    };
    if (regras.saldo) {
        const std::optional<Centavos> valorOrdem = ValorDaOrdem(d, agora);
        const Saldo saldo = SaldoDe(d, agora, valorOrdem);
        if (!saldo.Confere() && !SoBaixas(eventos, agora))
            confere(saldo, [&](const QList<Linha>& l) { return SaldoDe(d, l, valorOrdem); });
    }
    if (regras.itens)
        confere(ItensDe(d, agora), [&](const QList<Linha>& l) { return ItensDe(d, l); });
    if (regras.pecas)
        confere(PecasDe(d, agora), [&](const QList<Linha>& l) { return PecasDe(d, l); });
    if (regras.fixos) {
        const QString alterado = LancadoAlterado(d, eventos, n, agora);
        if (!alterado.isEmpty())
            throw ErroRegra(alterado + QStringLiteral(". Nada foi gravado."));
    }
}

} // namespace

void ConfereAntesDeConfirmar(ConexaoMotor& c)
{
    // (On the server too: a session's table emptied by its commit costs the
    // commit the truncation of a file, several times the check itself.)
    const auto esvazia = [&] { c.Escreve(QStringLiteral("DELETE FROM %1").arg(c.DialetoDoMotor().Diario()), {}); };
    if (c.cargaNaTransacao) {
        esvazia();
        return;
    }
    if (!DiarioInteiro(c))
        return;
    const QList<Evento> eventos = LeDiario(c);
    if (eventos.isEmpty())
        return;
    Nomeados n = DocumentosDoDiario(eventos);
    n.tocadas = LinhasTocadas(c, eventos);
    if (!c.estoqueLivre)
        ConfereEstoque(c, eventos, n);
    for (const Documento& d : std::as_const(n.documentos))
        ConfereDocumento(c, d, n.eventos.value(d), n);
    // Held: the journal starts again empty. (A refused commit keeps it: the
    // transaction is undone, and a commit tried again is checked again.)
    esvazia();
}

QList<DocumentoQueNaoConfere> ConfereLivros(Banco& banco, qint64* documentos)
{
    // Every row of every document's table, by the documents it belongs to.
    QHash<Documento, QList<Linha>> linhas;
    QList<Documento> ordem;
    for (int t = 0; t < int(Tabelas.size()); ++t) {
        // (Stock, and what a booked document keeps, are weighed by what a
        // transaction changed of them.)
        if (t == TProduto || t == TServico || t == TNota || t == TDetalhe
            || !banco.TabelaExiste(QString::fromLatin1(Tabelas[t].nome)))
            continue;
        banco.PercorreLinhas(SelecionaLinhas(Tabelas[t]), {}, [&](QVector<QVariant>& v) {
            const Linha l = LinhaLida(t, v);
            for (const Documento& d : DocumentosDa(l)) {
                auto it = linhas.find(d);
                if (it == linhas.end()) {
                    ordem << d;
                    it = linhas.insert(d, {});
                }
                it->append(l);
            }
            return true;
        });
    }
    QList<DocumentoQueNaoConfere> r;
    for (const Documento& d : std::as_const(ordem)) {
        QList<Linha>& ls = linhas[d];
        std::sort(ls.begin(), ls.end(), [](const Linha& a, const Linha& b) {
            return a.tabela != b.tabela ? a.tabela < b.tabela : a.chave < b.chave;
        });
        for (const Saldo& s : {SaldoDe(d, ls, ValorDaOrdem(d, ls)), ItensDe(d, ls), PecasDe(d, ls)})
            if (!s.Confere()) {
                r << DocumentoQueNaoConfere{d.first == Conjunto ? QStringLiteral("Cheques %1").arg(d.second)
                                                                 : NomeDocumento(d.first, d.second),
                                            s.texto};
                break;
            }
    }
    if (documentos)
        *documentos = ordem.size();
    return r;
}

} // namespace nucleo
