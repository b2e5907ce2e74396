/*
 * Looks up and writes the sales rows of a visit through RegistrosVenda. Registra first runs
 * JaRegistrada on the database of the same transaction, then adds the sale line and after it the
 * movement row. Both rows share the number, day and kind. Nothing is committed here: the
 * transaction belongs to the caller.
 */
#include "visits/CaixaVisita.h"

#include "checkout/RegistrosVenda.h"
#include "nucleo/Sessao.h"
#include "visits/EspacoNomes.h"

namespace visits {

namespace CaixaVisita {

// The visit number is looked up as text, the form in which Registra writes it. A movement without
// a customer name counts as an empty name, so it matches only a visit whose name is empty.
bool JaRegistrada(Banco& banco, qint64 codManu, const QString& nomeCliente)
{
    for (const Movimento& m : RegistrosVenda::MovimentosDaVenda(banco, QString::number(codManu), TipoVenda))
        if (m.nomeCliente.value_or(QString()) == nomeCliente)
            return true;
    return false;
}

void Registra(Transacao& t, const VisitaTecnico::Visita& v, Centavos maoObra, const QString& usuario,
              bool osCaixa, const QDateTime& agora)
{
    if (JaRegistrada(t.banco(), v.codManu, v.nomeCliente))
        throw ErroBanco(TextoJaRegistrada);
    const QString numero = QString::number(v.codManu);
    // Day and hour come from the one <agora> passed in, so both rows agree even around midnight.
    const QString dia = DataMovimento(agora.date());
    const QString hora = HoraMovimento(agora.time());

    VendaDetalhada l;
    l.codVenda = numero;
    l.codPeca = numero;
    l.quantidade = QStringLiteral("1");
    l.descricao = v.nomeCliente;
    l.valorTotal = maoObra;
    // The visit's own figures as the visit keeps them.
    l.valorCusto = DinheiroGravado::DoTexto(v.valorPecas);
    l.data = dia;
    l.tipoVenda = TipoVenda;
    l.valorVenda = DinheiroGravado::DoTexto(v.valorVenda);
    l.valorPorcentagem = QStringLiteral("0,00");
    l.maoObra = DinheiroGravado::DoTexto(v.maoObra);
    l.tecnico = v.tecnico;
    l.departamento = QStringLiteral("Domicilio");
    l.hora = hora;
    RegistrosVenda::AcrescentaLinha(t, l);

    Movimento m;
    m.codVenda = numero;
    m.valorTotal = maoObra;
    m.valorPagar = maoObra;
    // Delivered and charged: the labour is received with it.
    m.valorPago = maoObra;
    m.data = dia;
    m.tipoVenda = TipoVenda;
    m.nomeCliente = v.nomeCliente;
    m.caixa = QStringLiteral("Entregue por ") + usuario;
    m.hora = osCaixa ? QStringLiteral("Pendente") : hora;
    RegistrosVenda::AcrescentaMovimento(t, m);
}

} // namespace CaixaVisita

} // namespace visits
