#include "delivery/PendenciaDados.h"

#include "nucleo/Dialeto.h"
#include "nucleo/Valores.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include "delivery/EspacoNomes.h"

namespace delivery {

namespace PendenciaDados {

namespace {

// Every list and count reads the orders still in the shop, not deleted.
const QString Abertas = QStringLiteral("Excluidos = 0 AND Saida = 0");

// A state of the open orders and its partial index (schema/Esquema: the
// index holds exactly the open orders in that state, its condition written
// as here so that the engine takes it).
struct Estado {
    QString indice;
    QString condicao;
};
const Estado Fila{QStringLiteral("IxBusca_Os_Pendencia"),
                  QStringLiteral("CONSERTADO = 0 AND AguardaPeca = 0 AND Orcamento = 0 AND DEVOLVER = 0")};
const Estado EAutorizado{QStringLiteral("IxBusca_Os_Autorizado"),
                         QStringLiteral("Aprovado <> 0 AND CONSERTADO = 0 AND DEVOLVER = 0")};
const Estado EAguardaPeca{QStringLiteral("IxBusca_Os_AguardaPeca"), QStringLiteral("AguardaPeca <> 0")};
const Estado EConsertado{QStringLiteral("IxBusca_Os_Consertado"), QStringLiteral("Aprovado <> 0 AND CONSERTADO <> 0")};
const Estado EDevolver{QStringLiteral("IxBusca_Os_Devolver"), QStringLiteral("DEVOLVER <> 0")};
const Estado ERecusado{QStringLiteral("IxBusca_Os_Recusado"), QStringLiteral("Recusado <> 0")};
const Estado ENaoAutorizado{QStringLiteral("IxBusca_Os_NaoAutorizado"),
                            QStringLiteral("CONSERTADO <> 0 AND Recusado <> 0")};
const Estado ESemResposta{QStringLiteral("IxBusca_Os_SemResposta"),
                          QStringLiteral("Aprovado = 0 AND Recusado = 0 AND CONSERTADO <> 0")};
const Estado EOrcado{QStringLiteral("IxBusca_Os_Orcado"),
                     QStringLiteral("Aprovado = 0 AND Recusado = 0 AND Orcamento <> 0")};
// The pick-ups: in the queue, with a technician's call.
const QString Chamado = QStringLiteral("ChamadoTecnico <> 0");
// A row with neither number nor promised date is not listed.
const QString ComChave = QStringLiteral("(ifnull(CodOs, '') <> '' OR ifnull(DataEntrega, '') <> '')");

// "FROM OrdemServico INDEXED BY <index> WHERE <open> AND <state>[ AND
// <mais>]".
QString De(const Dialeto& d, const Estado& e, const QString& mais = {})
{
    return QStringLiteral("FROM OrdemServico%1 WHERE %2 AND %3%4")
        .arg(d.PeloIndice(e.indice), Abertas, e.condicao, mais.isEmpty() ? QString() : QStringLiteral(" AND ") + mais);
}

QString ContaDe(const Dialeto& d, const Estado& e, const QString& mais = {})
{
    return QStringLiteral("(SELECT count(*) %1)").arg(De(d, e, mais));
}

// One stretch of a list: the rows of a state (narrowed by <mais>) in
// <ordem>.
struct Parte {
    Estado estado;
    QString mais;
    QString ordem;
};

// The stretches of a list button, one after the other; an order of two is
// listed once, in the first (the grid addresses a row by its key).
QList<Parte> Partes(int botao)
{
    const QString porNumero = QStringLiteral("CodOs, rowid");
    switch (botao) {
    case Autorizado: return {{EAutorizado, {}, QStringLiteral("DataEntrega, rowid")}};
    case AguardaPeca: return {{EAguardaPeca, {}, porNumero}};
    case Consertado: return {{EConsertado, {}, porNumero}};
    // To return, then refused (not to return) in the table's order.
    case Devolver: return {{EDevolver, {}, porNumero}, {ERecusado, QStringLiteral("DEVOLVER = 0"), QStringLiteral("rowid")}};
    // Repaired without an answer, then quoted (not repaired) without one.
    case Pendente: return {{ESemResposta, {}, porNumero}, {EOrcado, QStringLiteral("CONSERTADO = 0"), porNumero}};
    case NaFila: return {{Fila, {}, QStringLiteral("rowid")}};
    case NaoAutorizado: return {{ENaoAutorizado, {}, porNumero}};
    default: return {};
    }
}

// A stored date "yyyy/MM/dd" (nullopt when it does not parse).
std::optional<QDate> Data(const QString& texto)
{
    const QDate d = QDate::fromString(texto.trimmed(), QString::fromLatin1(FormatoDataGravada));
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

std::optional<QTime> Hora(const QString& texto)
{
    const QString t = texto.trimmed();
    QTime h = QTime::fromString(t, QString::fromLatin1(FormatoHora));
    if (!h.isValid())
        h = QTime::fromString(t, QStringLiteral("HH:mm:ss"));
    if (!h.isValid())
        h = QTime::fromString(t, QStringLiteral("H:mm"));
    return h.isValid() ? std::optional<QTime>(h) : std::nullopt;
}

// The pick-up and visit reminder of one row: its day has come (today or
// earlier) and its time of day has been reached.
bool ChegouHora(const QString& data, const QString& hora, const QDateTime& agora)
{
    const auto d = Data(data);
    const auto h = Hora(hora);
    if (!d || !h)
        return false;
    const qint64 dias = agora.date().daysTo(*d);
    const QTime atual = agora.time();
    const int minutos = (h->hour() * 60 + h->minute()) - (atual.hour() * 60 + atual.minute());
    return dias <= 0 && minutos <= 0;
}

// The last day (from today) whose promised date warns: the whole days
// within <diaAviso>, bounded so that the day stays a four-digit year.
qint64 UltimoDia(double diaAviso)
{
    constexpr double Limite = 1e6;
    return std::isnan(diaAviso) ? qint64(-Limite) : qint64(std::floor(std::clamp(diaAviso, -Limite, Limite)));
}

// The date and time of a listed row as the board shows them: the shown date
// (MostraData), "--" and the stored time; nothing when the date is Null.
// The statement gives them joined, "<date>--<time>" (DataHoraJunta), with
// the date's length in characters: the stored form of a real day is turned
// around in that one text (the list shows thousands), any other date is
// shown as MostraData shows it.
QString DataHora(const QVariant& juntos, const QVariant& tamanhoData)
{
    if (juntos.isNull())
        return {};
    QString t = juntos.toString();
    const qint64 n = tamanhoData.toLongLong();
    if (n == 10 && t.size() >= 10) {
        const QChar* g = t.constData();
        const auto digito = [g](int i) { return g[i].unicode() >= '0' && g[i].unicode() <= '9'; };
        const auto numero = [g](int de, int k) {
            int v = 0;
            for (int i = de; i < de + k; ++i)
                v = v * 10 + (g[i].unicode() - '0');
            return v;
        };
        if (g[4] == QLatin1Char('/') && g[7] == QLatin1Char('/') && digito(0) && digito(1) && digito(2) && digito(3)
            && digito(5) && digito(6) && digito(8) && digito(9) && QDate::isValid(numero(0, 4), numero(5, 2), numero(8, 2))) {
            const QChar dia[10] = {g[8], g[9], QLatin1Char('/'), g[5], g[6], QLatin1Char('/'), g[0], g[1], g[2], g[3]};
            std::copy(dia, dia + 10, t.data());
            return t;
        }
    }
    // The date's end: <n> characters, a pair of surrogates being one.
    qsizetype fim = 0;
    for (qint64 k = 0; k < n && fim < t.size(); ++k)
        fim += t.at(fim).isHighSurrogate() && fim + 1 < t.size() && t.at(fim + 1).isLowSurrogate() ? 2 : 1;
    return MostraData(t.left(fim)) + t.mid(fim);
}

// The columns DataHora reads: a date and a time joined ("Null" when the
// date is), and the date's length.
QString DataHoraJunta(const char* data, const char* hora)
{
    return QStringLiteral("%1 || '--' || COALESCE(%2, ''), length(%1)").arg(QLatin1String(data), QLatin1String(hora));
}

QString Texto(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

QString SimNaoTexto(const QVariant& v)
{
    return EhSim(v) ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

Contagem Conta(Banco& banco, const QDateTime& agora, double diaAviso)
{
    // Every count in one statement, each by its state's index.
    Contagem c;
    const Dialeto& d = DialetoDaConexao(banco);
    const QString contas =
        QStringList{ContaDe(d, EAutorizado), ContaDe(d, EAguardaPeca), ContaDe(d, EConsertado), ContaDe(d, EDevolver),
                    ContaDe(d, ERecusado), ContaDe(d, ESemResposta), ContaDe(d, EOrcado), ContaDe(d, Fila),
                    ContaDe(d, Fila, Chamado), ContaDe(d, ENaoAutorizado),
                    QStringLiteral("(SELECT count(*) FROM VisitaTecnico%1 WHERE Excluidos = 0 AND Atendida = 0)")
                        .arg(d.PeloIndice(QStringLiteral("IxBusca_Visita_Pendencia")))}
            .join(QStringLiteral(", "));
    banco.PercorreLinhas(QStringLiteral("SELECT ") + contas, {}, [&c](const QVector<QVariant>& v) {
        const auto n = [&v](int i) { return v.at(i).toLongLong(); };
        c.itens[Autorizado] = n(0);
        c.itens[AguardaPeca] = n(1);
        c.itens[Consertado] = n(2);
        // An order to return and refused counts twice; so does one repaired
        // and quoted without an answer.
        c.itens[Devolver] = n(3) + n(4);
        c.itens[Pendente] = n(5) + n(6);
        c.itens[NaFila] = n(7);
        c.itens[Visitas] = n(8) + n(10);
        c.itens[NaoAutorizado] = n(9);
        return false;
    });
    c.recusado = c.itens[NaoAutorizado] > 0;

    // The promised dates of the approved orders not yet repaired: the first
    // one within the warning days switches the reminder on. A stored date
    // "yyyy/MM/dd" (blanks around it or not) on or before a day sorts before
    // the next day's text: only those entries of the date's index are read.
    const QDate hoje = agora.date();
    const auto antesDe = [](const QDate& dia) { return DataGravada(dia.addDays(1)); };
    banco.PercorreLinhas(QStringLiteral("SELECT DataEntrega %1")
                             .arg(De(d, EAutorizado,
                                     QStringLiteral("ifnull(DataEntrega, '') <> '' AND DataEntrega < ?"))),
                         {antesDe(hoje.addDays(UltimoDia(diaAviso)))}, [&](const QVector<QVariant>& v) {
                             const auto d = Data(Texto(v.at(0)));
                             c.entrega = d && hoje.daysTo(*d) <= diaAviso;
                             return !c.entrega;
                         });
    // The pick-ups and visits of a day up to today (the date's text before
    // tomorrow's, as above) at a time of day reached: a time written
    // "HH:mm" later than now's is passed over by the engine (no other
    // text sorts after it and reads as an earlier time); every other row is
    // read as the reminder reads it.
    const QString chegou = QStringLiteral(" < ? AND NOT (length(HoraSolicitada) = 5 AND "
                                          "substr(HoraSolicitada, 3, 1) = ':' AND HoraSolicitada > ?)");
    const QVariantList ate = {antesDe(hoje), agora.time().toString(QString::fromLatin1(FormatoHora))};
    const auto confere = [&](const QVector<QVariant>& v) {
        c.solicitada = ChegouHora(Texto(v.at(0)), Texto(v.at(1)), agora);
        return !c.solicitada;
    };
    banco.PercorreLinhas(QStringLiteral("SELECT DataEntrega, HoraSolicitada %1")
                             .arg(De(d, Fila, Chamado + QStringLiteral(" AND DataEntrega") + chegou)),
                         ate, confere);
    if (!c.solicitada)
        banco.PercorreLinhas(QStringLiteral("SELECT DataSolicitada, HoraSolicitada FROM VisitaTecnico%1 WHERE "
                                            "Excluidos = 0 AND Atendida = 0 AND DataSolicitada")
                                     .arg(d.PeloIndice(QStringLiteral("IxBusca_Visita_Pendencia")))
                                 + chegou,
                             ate, confere);
    return c;
}

QString Legenda(qint64 itens)
{
    return QString::number(itens) + QStringLiteral(" itens,Ver");
}

QList<ModeloPaginado::Coluna> ColunasOs()
{
    const auto fone = [](const QVariant& v) { return MascaraTelefone(Texto(v)); };
    const auto data = [](const QVariant& v) { return MostraData(Texto(v)); };
    const auto simNao = [](const QVariant& v) { return SimNaoTexto(v); };
    const QStringList cab = CabecalhosOs();
    return {
        {QStringLiteral("CodOs"), cab[0], {}},
        {QStringLiteral("NomeCliente"), cab[1], {}},
        {QStringLiteral("Tipo"), cab[2], {}},
        {QStringLiteral("Modelo"), cab[3], {}},
        {QStringLiteral("Telefone"), cab[4], fone},
        {QStringLiteral("Celular"), cab[5], fone},
        {QStringLiteral("DataContato"), cab[6], data},
        {QStringLiteral("DataEntrega"), cab[7], data},
        {QStringLiteral("CodOSAut"), cab[8], {}},
        {QStringLiteral("ValorPagar"), cab[9], {}},
        {QStringLiteral("Img1Aparelho"), cab[10], {}},
        {QStringLiteral("CONSERTADO"), cab[11], simNao},
        {QStringLiteral("Orcamento"), cab[12], simNao},
        {QStringLiteral("AguardaPeca"), cab[13], simNao},
        {QStringLiteral("DEVOLVER"), cab[14], simNao},
        {QStringLiteral("ServicoExecutado"), cab[15], {}},
        {QStringLiteral("Aprovado"), QStringLiteral("Aprovado"), simNao},
        {QStringLiteral("Recusado"), QStringLiteral("Recusado"), simNao},
    };
}

QStringList CabecalhosOs()
{
    return {QStringLiteral("OS"),         QStringLiteral("Nome Cliente"),    QStringLiteral("Tipo"),
            QStringLiteral("Modelo"),     QStringLiteral("Telefone"),        QStringLiteral("Celular"),
            QStringLiteral("Dia contato"), QStringLiteral("Dia Prometido"),  QStringLiteral("CodAutOs"),
            QStringLiteral("Valor pagar"), QStringLiteral("Imagem Aparelho"), QStringLiteral("Consertado"),
            QStringLiteral("Orcamento"),  QStringLiteral("AguardaPeca"),     QStringLiteral("Devolver"),
            QStringLiteral("Servico")};
}

QStringList CabecalhosVisita()
{
    QStringList c = CabecalhosOs();
    c[6] = QStringLiteral("Data/Hora");
    return c;
}

QList<ModeloPaginado::Trecho> TrechosLista(const Dialeto& d, int botao)
{
    QList<ModeloPaginado::Trecho> r;
    for (const Parte& t : Partes(botao)) {
        const QString onde = t.mais.isEmpty() ? ComChave : t.mais + QStringLiteral(" AND ") + ComChave;
        r.append({QStringLiteral("OrdemServico") + d.PeloIndice(t.estado.indice),
                  QStringLiteral("%1 AND %2 AND %3").arg(Abertas, t.estado.condicao, onde), t.ordem});
    }
    return r;
}

QString CondicaoLista(int botao)
{
    QStringList estados;
    for (const Parte& t : Partes(botao))
        estados << (t.mais.isEmpty() ? t.estado.condicao : QStringLiteral("%1 AND %2").arg(t.estado.condicao, t.mais));
    if (estados.isEmpty())
        return QStringLiteral("false");
    return QStringLiteral("%1 AND %2 AND ((%3))").arg(Abertas, ComChave, estados.join(QStringLiteral(") OR (")));
}

QList<LinhaVisita> ListaVisitas(Banco& banco)
{
    QList<LinhaVisita> r;
    const Dialeto& d = DialetoDaConexao(banco);
    const auto acrescenta = [&r](const QString& tipo, bool retirar) {
        return [&r, tipo, retirar](const QVector<QVariant>& v) {
            r.append({v.at(0).toLongLong(), Texto(v.at(1)), tipo, DataHora(v.at(2), v.at(3)),
                      retirar ? v.at(4).toLongLong() : 0});
            return true;
        };
    };
    banco.PercorreLinhas(QStringLiteral("SELECT CodManu, NomeCliente, %1 FROM VisitaTecnico%2 WHERE Excluidos = 0 AND "
                                        "Atendida = 0 ORDER BY DataSolicitada NULLS FIRST, rowid")
                             .arg(DataHoraJunta("DataSolicitada", "HoraSolicitada"),
                                  d.PeloIndice(QStringLiteral("IxBusca_Visita_Pendencia"))),
                         {}, acrescenta(QStringLiteral("Visita"), false));
    banco.PercorreLinhas(QStringLiteral("SELECT CodOs, NomeCliente, %1, CodOSAut %2 ORDER BY rowid")
                             .arg(DataHoraJunta("DataEntrega", "HoraSolicitada"), De(d, Fila, Chamado)),
                         {}, acrescenta(QStringLiteral("Retirar"), true));
    return r;
}

std::optional<QString> PalavraStatus(bool consertado, bool orcamento, bool aguardaPeca, bool devolver)
{
    const int n = int(consertado) + int(orcamento) + int(aguardaPeca) + int(devolver);
    if (n == 0)
        return QStringLiteral("Sem resposta");
    if (n > 1)
        return std::nullopt;
    if (consertado)
        return QStringLiteral("Consertado");
    if (orcamento)
        return QStringLiteral("Orçamento");
    if (aguardaPeca)
        return QStringLiteral("Aguarda peça");
    return QStringLiteral("Devolver");
}

ResultadoAlteracao GravaStatus(Banco& banco, const OsMostrada& os, const EscolhaStatus& escolha, const QDate& hoje)
{
    AlteracaoLinha a(QStringLiteral("OrdemServico"), QStringLiteral("CodOSAut"), os.codOsAut);
    a.Confere(QStringLiteral("CodOs"), os.codOs, os.codOs);
    if (escolha.status >= 1 && escolha.status <= 4) {
        const auto flag = [&](const QString& coluna, const QVariant& mostrado, int status) {
            a.ConfereSeMudou(coluna, SimNao(EhSim(mostrado)), SimNao(escolha.status == status));
        };
        flag(QStringLiteral("AguardaPeca"), os.aguardaPeca, 1);
        flag(QStringLiteral("CONSERTADO"), os.consertado, 2);
        flag(QStringLiteral("Orcamento"), os.orcamento, 3);
        flag(QStringLiteral("DEVOLVER"), os.devolver, 4);
    }
    if (escolha.resposta >= 1 && escolha.resposta <= 3) {
        a.ConfereSeMudou(QStringLiteral("Aprovado"), SimNao(EhSim(os.aprovado)), SimNao(escolha.resposta == 1));
        a.ConfereSeMudou(QStringLiteral("Recusado"), SimNao(EhSim(os.recusado)), SimNao(escolha.resposta == 2));
    }
    const QString entrega = DataGravada(escolha.dataEntrega);
    if (os.dataEntrega.toString() != entrega)
        a.ConfereTexto(QStringLiteral("DataEntrega"), os.dataEntrega.toString(), entrega);
    a.Escreve(QStringLiteral("DataContato"), DataGravada(hoje));
    Transacao t(banco, Transacao::Escrita);
    const ResultadoAlteracao r = AlteraConferindo(banco, a);
    if (r == ResultadoAlteracao::Gravado)
        t.Confirma();
    return r;
}

} // namespace PendenciaDados

} // namespace delivery
