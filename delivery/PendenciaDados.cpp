#include "delivery/PendenciaDados.h"

#include "nucleo/Valores.h"

#include <QSqlQuery>
#include "delivery/EspacoNomes.h"

namespace delivery {

namespace PendenciaDados {

namespace {

// Every list and count reads the orders still in the shop, not deleted.
const QString Abertas = QStringLiteral("Excluidos = 0 AND Saida = 0");
const QString IndiceOs = QStringLiteral("IxBusca_Os_Pendencia");

// The condition of each counted state (the rows a list button shows).
const QString CondAutorizado = QStringLiteral("Aprovado <> 0 AND CONSERTADO = 0 AND DEVOLVER = 0");
const QString CondAguardaPeca = QStringLiteral("AguardaPeca <> 0");
const QString CondConsertado = QStringLiteral("Aprovado <> 0 AND CONSERTADO <> 0");
const QString CondDevolver = QStringLiteral("DEVOLVER <> 0");
const QString CondRecusado = QStringLiteral("Recusado <> 0");
const QString CondSemRespostaConsertado = QStringLiteral("CONSERTADO <> 0 AND Aprovado = 0 AND Recusado = 0");
const QString CondSemRespostaOrcado = QStringLiteral("Orcamento <> 0 AND Aprovado = 0 AND Recusado = 0");
const QString CondNaFila = QStringLiteral("CONSERTADO = 0 AND AguardaPeca = 0 AND Orcamento = 0 AND DEVOLVER = 0");
const QString CondRetirar = CondNaFila + QStringLiteral(" AND ChamadoTecnico <> 0");
const QString CondNaoAutorizado = QStringLiteral("CONSERTADO <> 0 AND Recusado <> 0");
// A row with neither number nor promised date is not listed.
const QString ComChave = QStringLiteral("(COALESCE(CodOs, '') <> '' OR COALESCE(DataEntrega, '') <> '')");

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

QString DataHora(const QVariant& data, const QVariant& hora)
{
    if (data.isNull())
        return {};
    return MostraData(data.toString()) + QStringLiteral("--") + hora.toString();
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

QStringList ConsultasContagem()
{
    return {
        // One pass over the index entries of the open orders, grouped by
        // their flags in the index's order (no sort).
        QStringLiteral("SELECT Aprovado, CONSERTADO, DEVOLVER, AguardaPeca, Recusado, Orcamento, ChamadoTecnico, "
                       "COUNT(*) FROM OrdemServico INDEXED BY %1 WHERE %2 GROUP BY Aprovado, CONSERTADO, DEVOLVER, "
                       "AguardaPeca, Recusado, Orcamento, ChamadoTecnico")
            .arg(IndiceOs, Abertas),
        QStringLiteral("SELECT COUNT(*) FROM VisitaTecnico INDEXED BY IxBusca_Visita_Pendencia WHERE Excluidos = 0 "
                       "AND Atendida = 0"),
        QStringLiteral("SELECT DataEntrega FROM OrdemServico INDEXED BY %1 WHERE %2 AND %3 AND "
                       "COALESCE(DataEntrega, '') <> ''")
            .arg(IndiceOs, Abertas, CondAutorizado),
        QStringLiteral("SELECT DataEntrega, HoraSolicitada FROM OrdemServico INDEXED BY %1 WHERE %2 AND %3")
            .arg(IndiceOs, Abertas, CondRetirar),
        QStringLiteral("SELECT DataSolicitada, HoraSolicitada FROM VisitaTecnico INDEXED BY IxBusca_Visita_Pendencia "
                       "WHERE Excluidos = 0 AND Atendida = 0"),
    };
}

Contagem Conta(Banco& banco, const QDateTime& agora, double diaAviso)
{
    const QStringList sql = ConsultasContagem();
    Contagem c;
    QSqlQuery q = banco.Executa(sql[0]);
    while (q.next()) {
        // The same states as the conditions of the lists (Cond...).
        const bool aprovado = EhSim(q.value(0)), consertado = EhSim(q.value(1)), devolver = EhSim(q.value(2)),
                   aguardaPeca = EhSim(q.value(3)), recusado = EhSim(q.value(4)), orcamento = EhSim(q.value(5)),
                   chamado = EhSim(q.value(6));
        const qint64 n = q.value(7).toLongLong();
        const bool naFila = !consertado && !aguardaPeca && !orcamento && !devolver;
        if (aprovado && !consertado && !devolver)
            c.itens[Autorizado] += n;
        if (aguardaPeca)
            c.itens[AguardaPeca] += n;
        if (aprovado && consertado)
            c.itens[Consertado] += n;
        c.itens[Devolver] += n * (int(devolver) + int(recusado));
        if (!aprovado && !recusado)
            c.itens[Pendente] += n * (int(consertado) + int(orcamento));
        if (naFila)
            c.itens[NaFila] += n;
        if (naFila && chamado)
            c.itens[Visitas] += n;
        if (consertado && recusado)
            c.itens[NaoAutorizado] += n;
    }
    c.recusado = c.itens[NaoAutorizado] > 0;
    c.itens[Visitas] += banco.Valor(sql[1]).toLongLong();

    // The promised dates of the approved orders not yet repaired: the first
    // one within the warning days switches the reminder on.
    q = banco.Executa(sql[2]);
    const QDate hoje = agora.date();
    while (q.next() && !c.entrega) {
        const auto d = Data(q.value(0).toString());
        c.entrega = d && hoje.daysTo(*d) <= diaAviso;
    }
    q = banco.Executa(sql[3]);
    while (q.next() && !c.solicitada)
        c.solicitada = ChegouHora(q.value(0).toString(), q.value(1).toString(), agora);
    if (!c.solicitada) {
        q = banco.Executa(sql[4]);
        while (q.next() && !c.solicitada)
            c.solicitada = ChegouHora(q.value(0).toString(), q.value(1).toString(), agora);
    }
    return c;
}

double LeDiaAviso(const QString& texto)
{
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok ? d : 0.0;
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

ConsultaLista Lista(int botao)
{
    const auto simples = [](const QString& cond, const QString& ordem) {
        return ConsultaLista{QStringLiteral("%1 AND %2 AND %3").arg(Abertas, cond, ComChave), ordem, {}, IndiceOs};
    };
    // Two groups one after the other: the first by number, the second by
    // number (<segundaPorNumero>) or in the table's order. An order of both
    // is listed once, in the first (the grid addresses a row by its key).
    const auto duas = [](const QString& primeira, const QString& segunda, bool segundaPorNumero) {
        const QString grupo = QStringLiteral(
            "SELECT rowid AS rowid, %1 AS Grupo, %2 AS Ordem FROM OrdemServico INDEXED BY %3 WHERE %4 AND %5 AND %6");
        const QString origem =
            QStringLiteral("(") + grupo.arg(QStringLiteral("0"), QStringLiteral("CodOs"), IndiceOs, Abertas, primeira, ComChave)
            + QStringLiteral(" UNION ALL ")
            + grupo.arg(QStringLiteral("1"), segundaPorNumero ? QStringLiteral("CodOs") : QStringLiteral("NULL"), IndiceOs,
                        Abertas, segunda + QStringLiteral(" AND NOT (") + primeira + QStringLiteral(")"), ComChave)
            + QStringLiteral(")");
        return ConsultaLista{QStringLiteral("1"), QStringLiteral("Grupo, Ordem, rowid"), origem, {}};
    };
    switch (botao) {
    case Autorizado: return simples(CondAutorizado, QStringLiteral("DataEntrega, rowid"));
    case AguardaPeca: return simples(CondAguardaPeca, QStringLiteral("CodOs, rowid"));
    case Consertado: return simples(CondConsertado, QStringLiteral("CodOs, rowid"));
    case Devolver: return duas(CondDevolver, CondRecusado, false);
    case Pendente: return duas(CondSemRespostaConsertado, CondSemRespostaOrcado, true);
    case NaFila: return simples(CondNaFila, QStringLiteral("rowid"));
    case NaoAutorizado: return simples(CondNaoAutorizado, QStringLiteral("CodOs, rowid"));
    default: return {QStringLiteral("0"), QStringLiteral("rowid"), {}, {}};
    }
}

QList<LinhaVisita> ListaVisitas(Banco& banco)
{
    QList<LinhaVisita> r;
    QSqlQuery q = banco.Executa(QStringLiteral(
        "SELECT CodManu, NomeCliente, DataSolicitada, HoraSolicitada FROM VisitaTecnico INDEXED BY "
        "IxBusca_Visita_Pendencia WHERE Excluidos = 0 AND Atendida = 0 ORDER BY DataSolicitada, rowid"));
    while (q.next())
        r.append({q.value(0).toLongLong(), Texto(q.value(1)), QStringLiteral("Visita"),
                  DataHora(q.value(2), q.value(3)), 0});
    q = banco.Executa(QStringLiteral("SELECT CodOs, NomeCliente, DataEntrega, HoraSolicitada, CodOSAut FROM "
                                     "OrdemServico INDEXED BY %1 WHERE %2 AND %3 ORDER BY rowid")
                          .arg(IndiceOs, Abertas, CondRetirar));
    while (q.next())
        r.append({q.value(0).toLongLong(), Texto(q.value(1)), QStringLiteral("Retirar"),
                  DataHora(q.value(2), q.value(3)), q.value(4).toLongLong()});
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
