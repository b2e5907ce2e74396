/*
 * Reads service orders from the OrdemServico table and turns a row into the texts, flags and
 * colours the card shows, without touching a widget. A row leaves the CartaoDados queries as a
 * LinhaFicha; MontaVista joins it with the date, hour, user and form colour of the context and
 * gives a VistaCartao, while Chave extracts the key for reading its lines. Other functions build
 * the changes for a decision, step through the three photos, delete an order and query a
 * customer's history. The database is reached through CartaoDados alone; the free functions depend
 * just on their arguments.
 */
#include "ordercard/CartaoDados.h"

#include "janelas/ModeloPaginado.h"
#include "orders/OrdemServicoDados.h"
#include "platform/Jpeg.h"
#include "nucleo/Valores.h"

#include <QSqlRecord>
#include "ordercard/EspacoNomes.h"

namespace ordercard {

namespace {

QString S(const char* texto) { return QString::fromUtf8(texto); }

// A stored text shown in a mask; Null and empty text show nothing.
QString Mascarado(const LinhaFicha& o, const char* coluna, QString (*mascara)(const QString&))
{
    // Trimmed before the test, so a column of blanks shows nothing instead of an empty mask.
    const QString t = o.Texto(S(coluna)).trimmed();
    return t.isEmpty() ? QString() : mascara(t);
}

// A money column shown as stored; Null shows "0,00".
QString DinheiroComoGravado(const LinhaFicha& o, const char* coluna)
{
    // The default covers Null alone; a stored empty text is returned empty.
    return o.Nulo(S(coluna)) ? QStringLiteral("0,00") : o.Texto(S(coluna));
}

} // namespace

// The phrases start with a space because they are joined to the status text. A value outside the
// enumeration gives an empty seal with no colour.
SeloDecisao SeloDaDecisao(DecisaoCartao d)
{
    switch (d) {
    case DecisaoCartao::Aprovado:
        return {S("Aprovado"), S("O cliente autorizou o conserto"), CoresCartao::Verde, S(" CLIENTE APROVOU ORÇAMENTO")};
    case DecisaoCartao::Recusado:
        return {S("Recusado"), S("O cliente não autorizou o orçamento"), CoresCartao::VermelhoClaro,
                S(" CLIENTE NÃO AUTORIZOU O ORÇAMENTO")};
    case DecisaoCartao::Indeciso:
        return {S("Indeciso"), S("O cliente ainda não autorizou o conserto"), CoresCartao::Amarelo,
                S(" CLIENTE AINDA NÃO AUTORIZOU O ORÇAMENTO")};
    case DecisaoCartao::Garantia:
        return {S("Garantia"), S("Aparelho na garantia"), CoresCartao::AzulClaro, S(" APARELHO ESTÁ NA GARANTIA")};
    case DecisaoCartao::Devolver:
        return {S("Devolver"), S("Não tem peça ou não compensa o conserto"), 0xC0E0FF,
                S(" ESTÁ SEM DEFEITO OU SEM PEÇA PARA REPOSIÇÃO")};
    }
    return {};
}

QString TituloRegistros(int registros)
{
    return S("Cadastro de Ordem de Serviço   ") + QString::number(registros) + S("   registros");
}

// naVista matters just when no pick-up was asked for, where it chooses between the two wordings of
// the contact label.
LegendasRetirada LegendasDaRetirada(bool chamado, bool naVista)
{
    if (chamado)
        return {S("&Retirado"), S("Dia retirar:"), S("Hora combinada")};
    return {S("&Retirar"), S("Entregar Dia:"), naVista ? S("Dia contato:") : S("Data Contato:")};
}

VistaCartao MontaVista(const LinhaFicha& o, const ContextoVista& c)
{
    VistaCartao v;
    auto texto = [&o](const char* coluna) { return o.Texto(S(coluna)); };
    v.txt[0] = texto("CodOs");
    v.txt[22] = texto("CodFabrica");
    v.txt[29] = texto("CodCliente");
    // Apostrophes are dropped from the shown name, so "D'Avila" reads "DAvila"; the row itself,
    // and the key made by Chave, keep them.
    v.txt[2] = texto("NomeCliente").remove(QLatin1Char('\''));
    v.txt[1] = Mascarado(o, "CpfCnpj", MascaraCpfCnpj);
    v.txt[3] = texto("Endereco");
    v.txt[4] = texto("Ncasa");
    v.txt[5] = texto("Bairro");
    v.txt[6] = texto("Cidade");
    v.txt[7] = Mascarado(o, "Telefone", MascaraTelefone);
    v.txt[8] = Mascarado(o, "Celular", MascaraTelefone);
    v.txt[10] = texto("CorProduto");
    v.tipo = texto("Tipo");
    v.tipoPorcentagem = o.Sim(S("TipoPorcentagem"));
    v.valorPorcentagem = DinheiroComoGravado(o, "ValorPorcentagem");
    v.marca = texto("Marca");
    v.txt[9] = texto("Modelo");
    v.txt[11] = texto("NumeroSerie");
    v.txt[12] = texto("Certificado");
    v.txt[13] = texto("NotaFiscal");
    v.txt[14] = texto("DataNota");
    v.txt[15] = texto("Revendedor");
    v.txt[16] = texto("EstadoAparelho");
    v.txt[17] = texto("Acessorio");
    v.txt[19] = texto("Sintoma");
    v.txt[20] = texto("Observacao");
    v.txt[21] = texto("Armazenado");
    v.txt[23] = MostraData(texto("DataEntrada"));
    v.txt[24] = MostraData(texto("DataSaida"));
    v.txt[25] = MostraData(texto("DataContato"));
    v.fabrica = o.Sim(S("Fabrica"));
    v.statusConserto = o.Nulo(S("StatusConserto")) ? TextosCartao::SemResposta : texto("StatusConserto");
    // Boxes 35 and 39 show the same column.
    v.txt[35] = v.txt[39] = texto("ServicoExecutado");
    v.txt[36] = texto("Servicoreal");
    v.txt[37] = texto("DefeitoReal");
    v.txt[38] = texto("DadosContato");
    v.imagens[0] = texto("Img1Aparelho");
    v.imagens[1] = texto("Img2Aparelho");
    v.imagens[2] = texto("Img3Aparelho");
    if (!o.Nulo(S("CodTecnico")))
        v.codTecnico = texto("CodTecnico");
    v.tecnico = o.Nulo(S("Tecnico")) ? c.usuarioLogado : texto("Tecnico");

    // Repair status: at most one option shows on, the first that holds.
    const char* situacoes[4] = {"CONSERTADO", "Orcamento", "AguardaPeca", "DEVOLVER"};
    // The four flags are kept as stored, even when several are true; MostraOs picks the first. The
    // checks on indices 1, 2 and 3 below rely on seeing them unreduced.
    for (int i = 0; i < 4; ++i)
        v.situacao[i] = o.Sim(S(situacoes[i]));
    v.consertadoAnterior = v.situacao[0];

    const QDate entrega = LeData(texto("DataEntrega"));
    // A delivery date that cannot be read is treated like Null and becomes today.
    v.dataEntrega = o.Nulo(S("DataEntrega")) || !entrega.isValid() ? c.hoje : entrega;

    // Values as stored; the amount to pay grouped. The totals are computed
    // again when the lists are loaded.
    v.txt[27] = DinheiroComoGravado(o, "MaoObra");
    v.txt[26] = DinheiroComoGravado(o, "ValorVenda");
    if (o.Nulo(S("ValorPagar"))) {
        v.txt[28] = S("0,00");
    } else {
        const auto pagar = LeDinheiro(texto("ValorPagar"));
        // An unreadable amount stops the whole view with an exception rather than showing a wrong
        // value; MostraOs catches it, then empties and locks the card.
        if (!pagar)
            throw ErroBanco(S("Valor à pagar inválido: ") + CitaDigitado(texto("ValorPagar")), 13);
        v.txt[28] = FormataDinheiro(*pagar);
    }

    // The quote decision: the last check that holds.
    const bool aprovado = o.Sim(S("Aprovado")), recusado = o.Sim(S("Recusado")), garantia = o.Sim(S("Garantia"));
    // Later tests win. Aprovado and Recusado both on give Recusado; Aprovado with Garantia gives
    // Garantia; the DEVOLVER flag overrides them all.
    if (aprovado)
        v.decisao = DecisaoCartao::Aprovado;
    if (recusado)
        v.decisao = DecisaoCartao::Recusado;
    if (!aprovado && !recusado)
        v.decisao = DecisaoCartao::Indeciso;
    if (garantia)
        v.decisao = DecisaoCartao::Garantia;
    if (v.situacao[3])
        v.decisao = DecisaoCartao::Devolver;
    const SeloDecisao selo = SeloDaDecisao(v.decisao);
    v.txt[30] = v.statusConserto + QLatin1Char(' ') + selo.frase;
    // This tests the stored flag and not v.decisao, so an approved order that also has Garantia on
    // still warns while its quote or part is pending.
    v.aviso = aprovado && (v.situacao[1] || v.situacao[2]);
    v.decisoesHabilitadas = !garantia;

    // The text must be exactly hours and minutes: "14:30" is taken, while "14:30:00" fails and the
    // current hour is used.
    const QTime hora = QTime::fromString(texto("HoraSolicitada").trimmed(), QStringLiteral("HH:mm"));
    v.hora = hora.isValid() ? hora : c.agora;

    // Pick-up at home and delivery: the card's colour and the strip's text.
    v.chamadoTecnico = o.Sim(S("ChamadoTecnico"));
    v.osEntregue = o.Sim(S("Saida"));
    // Both states replace the phrase in box 30, and delivery is tested last because it outranks a
    // pick-up. With both flags on, the text is JaRetirado and the card light blue, not yellow; the
    // panel then keeps the colour of the decision.
    if (v.chamadoTecnico)
        v.txt[30] = TextosCartao::AguardandoRetirada;
    if (v.osEntregue) {
        v.txt[30] = TextosCartao::JaRetirado;
        v.corCartao = CoresCartao::AzulClaro;
        v.corPainel = selo.cor;
        v.corEtiqueta32 = v.corCartao;
    } else if (v.chamadoTecnico) {
        v.corCartao = CoresCartao::Amarelo;
        v.corPainel = v.corCartao;
        v.corEtiqueta32 = v.corCartao;
    } else {
        v.corCartao = c.corFundoForm;
        v.corPainel = selo.cor;
        v.corEtiqueta32 = c.corFundoForm;
    }

    v.bloqueada = o.Sim(S("OrdemBloqueada"));
    v.corBloqueio = v.bloqueada ? CoresCartao::VermelhoClaro : CoresCartao::VerdeEscuro;

    v.titulo = TituloRegistros(c.registros) + S("  --------   Alterado por: ") + texto("OsAlterado");
    return v;
}

bool AlteracaoCartao::Vazia() const
{
    return !aprovado && !recusado && !garantia && !chamadoTecnico && !statusConserto;
}

// Approval and refusal exclude each other. Indeciso turns both off, which MontaVista reads back as
// undecided; Devolver gives the same three values, since it comes from a repair status flag and
// not from these. The warranty is turned off in each case.
AlteracaoCartao AlteracaoDecisao(DecisaoCartao decisao)
{
    AlteracaoCartao a;
    a.aprovado = decisao == DecisaoCartao::Aprovado;
    a.recusado = decisao == DecisaoCartao::Recusado;
    a.garantia = false;
    return a;
}

// Warranty replaces the client's decision, so both answers are turned off, and the status text
// changes with it.
AlteracaoCartao GarantiaNoCartao()
{
    AlteracaoCartao a;
    a.aprovado = false;
    a.recusado = false;
    a.garantia = true;
    a.statusConserto = TextosCartao::GarantiaPendente;
    return a;
}

PassoFotos LegendasFotoUm() { return {1, S("Foto 1"), S("Foto 2")}; }

// Button 0 steps back and other values step forward; the result holds the new photo and the
// captions of both buttons. From 1 forward gives photo 2 with "Foto 1" and "Foto 3"; from 3
// forward gives 4, out of range, so there is no step and the caller keeps its photo.
std::optional<PassoFotos> PassoFoto(int slot, int botao)
{
    const int novo = botao == 0 ? slot - 1 : slot + 1;
    if (slot < 1 || slot > 3 || novo < 1 || novo > 3)
        return std::nullopt;
    switch (novo) {
    case 1: return PassoFotos{1, S("Foto 1"), S("Foto 2")};
    case 2: return PassoFotos{2, S("Foto 1"), S("Foto 3")};
    default: return PassoFotos{3, S("Foto 2"), S("Foto 3")};
    }
}

// Order "120", brand "ABC" and slot 2 join into "120ABC2", which is then cleaned for use as a file
// name.
QString NomeFoto(const QString& codOs, const QString& marca, int slot)
{
    return LimpaNomeArquivo(codOs + marca + QString::number(slot));
}

// The condition is pasted into the SQL, so it must be fixed text, with values passed through the
// placeholders; it may end in an ORDER BY. Rows flagged as deleted are found too, unlike in
// Primeira.
LeituraCartao CartaoDados::Busca(const QString& condicao, const QVariantList& valores)
{
    LeituraCartao l;
    QSqlQuery q = banco_.Executa(S("SELECT * FROM OrdemServico WHERE ") + condicao, valores);
    while (q.next()) {
        // The first row is kept and the rest are just counted, so the ordering of the condition
        // decides which order is returned.
        if (!l.ordem)
            l.ordem = LinhaFicha(q.record());
        ++l.registros;
    }
    return l;
}

LeituraCartao CartaoDados::Primeira()
{
    LeituraCartao l;
    // The number index gives the rows in the card's order ('+' keeps the
    // deleted flag's index out of it), so the first one is read without
    // sorting the shop's history.
    QSqlQuery q = banco_.Executa(S("SELECT * FROM OrdemServico WHERE +Excluidos = 0 ORDER BY CodOs NULLS FIRST, CodOSAut NULLS FIRST LIMIT 1"));
    if (q.next())
        l.ordem = LinhaFicha(q.record());
    // Ends the open read before the count runs its own query. With no order the count is skipped
    // and stays 0.
    q.finish();
    l.registros = l.ordem ? ContaAtivas() : 0;
    return l;
}

LeituraCartao CartaoDados::PorChave(qint64 codOs, qint64 codOsAut)
{
    // The values follow the placeholders, so CodOSAut comes first although it is the second
    // parameter.
    return Busca(S("CodOSAut = ? AND CodOs = ?"), {codOsAut, codOs});
}

// CodOs may repeat, so registros tells the caller how many orders share the number; the one with
// the lowest CodOSAut is returned, a Null one first.
LeituraCartao CartaoDados::PorNumero(qint64 codOs)
{
    return Busca(S("CodOs = ? ORDER BY CodOSAut NULLS FIRST"), {codOs});
}

std::optional<LinhaFicha> CartaoDados::Le(qint64 codOsAut)
{
    return Busca(S("CodOSAut = ?"), {codOsAut}).ordem;
}

// A Null or non-numeric key column becomes 0.
OrdemBancada CartaoDados::Chave(const LinhaFicha& o)
{
    OrdemBancada b;
    b.codOsAut = o.Valor(S("CodOSAut")).toLongLong();
    b.codOs = o.Valor(S("CodOs")).toLongLong();
    b.nomeCliente = o.Texto(S("NomeCliente"));
    b.codCliente = o.Texto(S("CodCliente"));
    return b;
}

int CartaoDados::ContaAtivas() { return OrdemServicoDados::ContaAtivas(banco_); }

// Returns the key of a neighbouring order to show next, or nothing. The row is read first because
// Vizinha needs its CodOs, which is gone after a physical deletion; an order already removed by
// someone else raises ErroBanco.
std::optional<qint64> CartaoDados::Exclui(qint64 codOsAut, bool fisica, const QString& usuario)
{
    const std::optional<LinhaFicha> o = Le(codOsAut);
    if (!o)
        throw ErroBanco(S("A ordem de serviço não existe mais no banco de dados."));
    const qint64 codOs = o->Valor(S("CodOs")).toLongLong();
    if (fisica)
        OrdemServicoDados::ExcluiFisico(banco_, codOsAut);
    else
        OrdemServicoDados::ExcluiLogico(banco_, codOsAut, usuario);
    return OrdemServicoDados::Vizinha(banco_, codOs, codOsAut);
}

QStringList CartaoDados::CabecalhosHistorico()
{
    return {S("O.S"), S("Tipo"), S("Marca"), S("Série"), S("Valor"), S("Data Saída"), S("Cod Auto")};
}

// The headings come from CabecalhosHistorico, which PreencheHistorico also uses for the empty
// grid, so both look the same. The columns take them by index: a change of order there must be
// repeated here.
void CartaoDados::ConsultaHistorico(ModeloPaginado& modelo, Banco* banco, const QString& codCliente)
{
    const QStringList cab = CabecalhosHistorico();
    const QList<ModeloPaginado::Coluna> colunas = {
        {S("CodOs"), cab[0], {}},
        {S("Tipo"), cab[1], {}},
        {S("Marca"), cab[2], {}},
        {S("NumeroSerie"), cab[3], {}},
        {S("ValorPagar"), cab[4], {}},
        {S("DataSaida"), cab[5], [](const QVariant& v) { return v.isNull() ? QString() : MostraData(v.toString()); }},
        {S("CodOSAut"), cab[6], {}},
    };
    // A customer's orders are a page or fewer as a rule.
    modelo.PoucasLinhas(true);
    modelo.ConsultaOrdenada(banco, S("OrdemServico"), colunas, S("CodCliente = ?"), {codCliente},
                            S("CodOs, CodOSAut"));
}

} // namespace ordercard
