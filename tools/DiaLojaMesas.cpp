// The generated day's work across desks and on the paths a clerk takes less
// often: two desks on one record (one shows it, the other changes it, the
// first saves or delivers), a guarantee return on the order itself, the
// parts-out window on an order that has left, the order desk left unsaved
// or killed, a home visit with material booked at the counter, and the
// complete order card's number box and "Entregar aparelho".

#include "tools/DiaLojaEstado.h"

#include "accounts/ContaReceber.h"
#include "checkout/JanelaMovimento.h"
#include "delivery/SaidaDados.h"
#include "janelas/Mensagens.h"
#include "ordercard/CadCompleto.h"
#include "orders/ListaPecas.h"
#include "orderdesk/OrcamentoPedido.h"
#include "products/SaidaProdutoDados.h"
#include "visits/OrdemVisita.h"

#include <QDateEdit>
#include <QLineEdit>
#include <algorithm>
#include <QMouseEvent>
#include <QTableWidget>
#include "tools/EspacoNomes.h"

namespace tools {

namespace {

// A click into a text box: the keyboard goes there, as the mouse gives it.
void Clica(QWidget* caixa)
{
    caixa->setFocus(Qt::MouseFocusReason);
    const QPointF ponto(caixa->width() / 2.0, caixa->height() / 2.0);
    QMouseEvent aperta(QEvent::MouseButtonPress, ponto, caixa->mapToGlobal(ponto), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(caixa, &aperta);
    QMouseEvent solta(QEvent::MouseButtonRelease, ponto, caixa->mapToGlobal(ponto), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(caixa, &solta);
}

} // namespace

// --- two desks ---------------------------------------------------------------------------

void DiaLoja::Estado::DuasMesas()
{
    const int r = Sorteia(5);
    if (r == 3)
        return MesaEntregaDecidida();
    if (r == 4)
        return chequeDuasMesas ? ChequeDuasMesas() : MesaConta();
    if (r == 0) {
        OrdemModelo* o = OrdemAo([](const OrdemModelo& m) { return m.saida == SaidaOrdem::NaLoja; });
        return o ? MesaEntrega(*o) : Entrada();
    }
    if (r == 1) {
        OrdemModelo* o = OrdemAo([](const OrdemModelo& m) { return m.saida == SaidaOrdem::NaLoja; });
        return o ? MesaResposta(*o) : Entrada();
    }
    MesaConta();
}

// Desk 1 shows an order in the exit window; desk 2 changes it at the bench;
// desk 1 then delivers what is stored now.
void DiaLoja::Estado::MesaEntrega(OrdemModelo& o)
{
    acao = QStringLiteral("duas mesas: a 1 mostra a ordem %1, a 2 muda na bancada").arg(o.codOs);
    auto* s = MostraNaSaida(o);
    if (!s)
        return;
    TrabalhaBancada(&o, mesa[1]);
    acao += QStringLiteral(", a 1 entrega");
    EntregaNaJanela(o, s);
}

// Desk 1 presses "Entregar" on an order: the decision is made on the
// stored order, and while its question waits, desk 2 works the order at
// the bench; desk 1 then confirms. Mostly an order with nothing to charge
// yet, so that only the exit's own check on the stored amount keeps the
// bench's new amount from leaving uncharged.
void DiaLoja::Estado::MesaEntregaDecidida()
{
    OrdemModelo* o = Chance(70) ? OrdemAo([this](const OrdemModelo& m) {
        return m.saida == SaidaOrdem::NaLoja && !m.aprovada && m.maoObra + m.Pecas(modelo.produtos) == Centavos();
    })
                                : nullptr;
    if (!o)
        o = OrdemAo([](const OrdemModelo& m) { return m.saida == SaidaOrdem::NaLoja; });
    if (!o)
        return Entrada();
    acao = QStringLiteral("duas mesas: a 1 entrega a ordem %1").arg(o->codOs);
    auto* s = MostraNaSaida(*o);
    if (!s)
        return;
    EntregaNaJanela(*o, s, true);
}

// Desk 1 shows an order in its exit window; desk 2, another computer on a
// connection of its own, answers for the customer and saves what its exit
// window would; desk 1 answers otherwise and saves: that save is refused
// when it would join the opposite answer, never written over it unseen.
void DiaLoja::Estado::MesaResposta(OrdemModelo& o)
{
    acao = QStringLiteral("duas mesas: resposta da ordem %1").arg(o.codOs);
    tocados.ordens.insert(o.codOsAut);
    auto* s = MostraNaSaida(o);
    if (!s)
        return;
    try {
        delivery::SaidaDados outra(mesa[1]);
        if (const auto lida = outra.Le(o.codOsAut)) {
            const delivery::VistaSaida v = delivery::MontaVista(*lida, 1, Hoje());
            delivery::GravacaoSaida g;
            g.mostrada = *lida;
            g.observacao = v.texto[8];
            g.armazenado = v.texto[9];
            g.dataEntrega = v.dataEntrega;
            g.valorPagar = DinheiroOuZero(v.valorPagar);
            g.dataSaida = v.dataSaida;
            g.alteracao = delivery::AlteracaoResposta(delivery::RespostaOrcamento::Autorizado, Hoje());
            g.usuario = QStringLiteral("MESA 2");
            g.osSaiAl = true;
            g.agora = servicos.agora;
            outra.Grava(g);
            acao += QStringLiteral(", a 2 autoriza");
        }
    } catch (const ErroBanco& e) {
        acao += QStringLiteral(", a 2 não grava (%1)").arg(e.Texto());
    }
    s->NaoAutorizado();
    if (s->Alterado())
        s->EntregarSalvar();
    acao += QStringLiteral(", a 1 recusa");
    if (s->Alterado()) {
        acao += QStringLiteral(" e não grava");
        s->SairCancelar();
    } else if (!servicos.mensagens.isEmpty() && servicos.mensagens.last() == janelas::Mensagens::AlteradoEmOutroComputador) {
        acao += QStringLiteral(": recusada (gravada na outra mesa)");
    }
    FechaJanela(s);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    o.aprovada = EhSim(conferencia.Valor(QStringLiteral("SELECT Aprovado FROM OrdemServico WHERE CodOSAut = ?"),
                                         {o.codOsAut}));
}

// Desk 1 picks an open title in its accounts window and opens its payment;
// desk 2, in an accounts window of its own, settles it; desk 1 confirms.
void DiaLoja::Estado::MesaConta()
{
    const qint64 id = TituloAberto(false, true);
    if (!id)
        return NovaContaAvulsa(false);
    const QString nome = conferencia.Valor(QStringLiteral("SELECT NomeCliente FROM ContasReceber WHERE CodContAut = ?"),
                                           {id})
                             .toString();
    const Documento doc{conferencia.Valor(QStringLiteral("SELECT TipoVenda FROM ContasReceber WHERE CodContAut = ?"), {id})
                            .toString(),
                        conferencia.Valor(QStringLiteral("SELECT CodVenda FROM ContasReceber WHERE CodContAut = ?"), {id})
                            .toString()};
    const Centavos parcela = DinheiroOuZero(
        conferencia.Valor(QStringLiteral("SELECT ValorParcela FROM ContasReceber WHERE CodContAut = ?"), {id}));
    acao = QStringLiteral("duas mesas: conta a receber %1 (%2 %3 de %4)").arg(id).arg(doc.first, doc.second, nome);
    TocaDocumento(doc);
    accounts::ContaReceber* r = AbreContas(false);
    if (!EscolheTitulo(r, id, nome, QStringLiteral("Busca por nome"))) {
        acao += QStringLiteral(": não achada na busca");
        return FechaContas(r);
    }
    r->EfetuarPagamento();
    r->Text2[accounts::ContaReceber::CaixasPagamento::ValorPago]->setText(FormataDinheiro(parcela));
    r->Combo2->setCurrentText(QStringLiteral("DINHEIRO"));
    const auto assinatura = [&] {
        return conferencia.Valor(QStringLiteral("SELECT COALESCE(ValorRecebido, '') || '/' || Quitado FROM ContasReceber "
                                                "WHERE CodContAut = ?"),
                                 {id})
            .toString();
    };
    {
        auto outra = std::make_unique<accounts::ContaReceber>(sessao);
        const QString antes = assinatura();
        if (EscolheTitulo(outra.get(), id, nome, QStringLiteral("Busca por nome"))) {
            outra->EfetuarPagamento();
            outra->Text2[accounts::ContaReceber::CaixasPagamento::ValorPago]->setText(FormataDinheiro(parcela));
            outra->Combo2->setCurrentText(QStringLiteral("DINHEIRO"));
            outra->Confirma();
            acao += QStringLiteral(", a 2 recebe %1").arg(FormataDinheiro(parcela));
            if (assinatura() != antes)
                modelo.recebido[doc] += parcela;
        }
    }
    const QString antes = assinatura();
    r->Confirma();
    acao += QStringLiteral(", a 1 confirma");
    if (assinatura() != antes) {
        acao += QStringLiteral(" e grava de novo");
        modelo.recebido[doc] += parcela;
    }
    FechaContas(r);
}

// --- a guarantee on the order itself ------------------------------------------------------

// "Garantia conserto" on an order that left: a guarantee, no new order;
// saved. The order is back in the shop; its first exit's money and titles
// stay as they were.
void DiaLoja::Estado::GarantiaNaMesma()
{
    OrdemModelo* o = OrdemDeGarantia();
    if (!o)
        return Entrega();
    acao = QStringLiteral("garantia na própria ordem %1").arg(o->codOs);
    tocados.ordens.insert(o->codOsAut);
    auto* s = MostraNaSaida(*o);
    if (!s)
        return;
    servicos.respostas = {platform::Resposta::Sim, platform::Resposta::Nao}; // a guarantee; no new order
    s->GarantiaConserto();
    servicos.respostas.clear();
    if (s->Alterado())
        s->EntregarSalvar();
    if (s->Alterado()) {
        acao += QStringLiteral(": não gravada (%1)").arg(servicos.mensagens.mid(servicos.mensagens.size() - 1).join(" | "));
        Recusada(QStringLiteral("a garantia na própria ordem %1").arg(o->codOs));
        s->SairCancelar();
    }
    FechaJanela(s);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const bool saiu = EhSim(conferencia.Valor(QStringLiteral("SELECT Saida FROM OrdemServico WHERE CodOSAut = ?"),
                                              {o->codOsAut}));
    if (saiu)
        return;
    o->emGarantia = o->garantiaNaMesma = true;
    // Mostly the bench finds more to do on it at once.
    if (garantiaComExtra && Chance(60)) {
        acao += QStringLiteral(", bancada");
        TrabalhaBancada(o, Mesa());
    }
}

// --- the parts-out window on an order that left ------------------------------------------

// "Oficina" sending units to an order that has left, or "Excluir" on one of
// its parts: an order that left keeps its parts, its totals and the stock.
void DiaLoja::Estado::SaidaProdutoSaiu()
{
    OrdemModelo* o = OrdemAo([](const OrdemModelo& m) { return m.saida != SaidaOrdem::NaLoja && !m.emGarantia; });
    if (!o)
        return SaidaProduto();
    products::SaidaProdutoDados dados(Mesa());
    const QString numero = QString::number(o->codOs);
    tocados.ordens.insert(o->codOsAut);
    try {
        if (!o->pecas.isEmpty() && Chance(50)) {
            const QList<products::ItemSaida> itens = dados.Lista(products::ListagemSaida::PecasAplicadas, numero);
            acao = QStringLiteral("saída de produto na ordem %1 que saiu: peça tirada").arg(o->codOs);
            if (itens.isEmpty())
                return;
            const products::ItemSaida& item = itens[Sorteia(itens.size())];
            acao += QStringLiteral(" %1").arg(item.codPeca);
            if (dados.RemovePeca(item.chave, numero))
                acao += QStringLiteral(": tirada");
            return;
        }
        const ProdutoModelo& pm = modelo.produtos[Sorteia(modelo.produtos.size())];
        const int unidades = 1 + Sorteia(3);
        acao = QStringLiteral("saída de produto na ordem %1 que saiu: %2x%3 enviado").arg(o->codOs).arg(pm.codigo).arg(unidades);
        dados.EnviaPeca(numero, pm.codigo, QString::number(unidades));
        acao += QStringLiteral(": aceito");
    } catch (const ErroBanco& e) {
        acao += QStringLiteral(": recusado (%1)").arg(e.Texto());
    }
}

// --- the order desk left unsaved or killed ------------------------------------------------

// Items added at the order desk, never saved: the order cancelled and the
// window closed, or the desk killed (its window dropped unsaved) and opened
// again, any order it offers cancelled. No order exists: the stock is
// whole.
void DiaLoja::Estado::BalcaoLargado()
{
    using orderdesk::OrcamentoPedido;
    auto* o = Janela<OrcamentoPedido>(sessao);
    Janelas::Mostra(o);
    o->OptPedido[OrcamentoPedido::OpcoesPedido::Venda]->click();
    const int k = Sorteia(10);
    o->TxtCPFCNPJ->setText(QString::fromLatin1(Cpfs[k]));
    o->TxtCPFCNPJ_Enter();
    const int n = 1 + Sorteia(3);
    QStringList itens;
    for (int i = 0; i < n; ++i) {
        const ProdutoModelo& pm = modelo.produtos[Sorteia(modelo.produtos.size())];
        if (!EscolheNoBalcao(o, pm.descricao))
            continue;
        const int q = 1 + Sorteia(3);
        AdicionaNoBalcao(o, q);
        itens << QStringLiteral("%1x%2").arg(pm.codigo).arg(q);
    }
    const bool mata = Chance(50);
    acao = QStringLiteral("balcão largado: pedido de %1 com %2, %3")
               .arg(QString::fromUtf8(Nomes[k]), itens.join(','),
                    mata ? QStringLiteral("morto sem gravar") : QStringLiteral("cancelado sem gravar"));
    if (mata) {
        // The program killed: the window and its connection go, nothing runs.
        delete o;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Started again: an order it offers to continue is cancelled.
        servicos.respostas = {platform::Resposta::Nao};
        auto* de_novo = Janela<OrcamentoPedido>(sessao);
        Janelas::Mostra(de_novo);
        servicos.respostas.clear();
        if (!de_novo->Ciclo().Linhas().isEmpty()) {
            acao += QStringLiteral(", reaberto com itens");
            de_novo->CancelaPedido();
        }
        o = de_novo;
    } else {
        o->CancelaPedido();
    }
    o->Sair();
    if (Carregada<OrcamentoPedido>())
        FechaJanela(o);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// --- a home visit with material ------------------------------------------------------------

// A new visit for a customer: labour, material from stock (some lines of
// several units), attended and booked at the counter, saved. The booking
// charges the labour only (the material is the visit's own record of what
// was used, kept with the visit); no stock moves.
void DiaLoja::Estado::Visita()
{
    const int k = Sorteia(10);
    Acoes::Envia(Acoes::NovaVisitaParaCliente,
                 Entregas::ClienteParaVisita{clientes[k], QString::fromUtf8(Nomes[k]), QStringLiteral("RUA %1").arg(k + 1)});
    auto* j = SeCarregada<visits::OrdemVisita>();
    if (!j) {
        Falha(QStringLiteral("a visita não abriu"));
        return;
    }
    const Centavos maoObra(2000 + 500 * Sorteia(10));
    j->Text2[visits::OrdemVisita::Caixas::MaoObra]->setText(FormataDinheiro(maoObra));
    VisitaModelo v;
    v.nome = QString::fromUtf8(Nomes[k]);
    v.maoObra = maoObra;
    const int linhas = 1 + Sorteia(2);
    for (int i = 0; i < linhas; ++i) {
        const int p = Sorteia(modelo.produtos.size());
        const ProdutoModelo& pm = modelo.produtos[p];
        const int unidades = Chance(50) ? 2 + Sorteia(2) : 1;
        j->Grade_Click(j->Grade->rowCount() - 1, 0);
        ProdutoEscolhido e;
        e.codPeca = pm.codigo;
        e.descricao = pm.descricao;
        e.precoVenda = FormataDinheiro(pm.preco);
        e.precoCusto = FormataDinheiro(pm.custo);
        Acoes::Envia(Acoes::ProdutoParaVisita, e);
        Digita(j->Text10, QString::number(unidades)); // the quantity
        j->PulaCell();
        j->PulaCell(); // the price as the product has it
        j->PulaCell(); // the total: a new row
    }
    for (const auto& l : j->Material()) {
        const int p = modelo.ProdutoPorCodigo(l.codPeca);
        const auto q = orders::LeQuantidadeOs(l.quantidade);
        if (p < 0 || !q)
            continue;
        v.unidades[l.codPeca] += *q / orders::UmaUnidade;
        v.material += modelo.produtos[p].preco * (*q / orders::UmaUnidade);
    }
    QStringList linhasTexto;
    for (auto it = v.unidades.cbegin(); it != v.unidades.cend(); ++it)
        linhasTexto << QStringLiteral("%1x%2").arg(it.key()).arg(it.value());
    acao = QStringLiteral("visita de %1: mão de obra %2, material %3 (%4)")
               .arg(v.nome, FormataDinheiro(maoObra), FormataDinheiro(v.material), linhasTexto.join(','));
    j->MarcaAtendida(); // attended: yes; booked at the counter: yes
    j->ExcluirSalvar();
    const QString numero = j->Label1[visits::OrdemVisita::Rotulos::NumeroOs]->text();
    v.codManu = numero.toLongLong();
    if (j->VisitaNova() || j->VisitaAlterada() || v.codManu <= 0) {
        acao += QStringLiteral(": não gravada (%1)").arg(servicos.mensagens.mid(servicos.mensagens.size() - 1).join(" | "));
        if (visitaRecusadaConta)
            Recusada(QStringLiteral("a visita de %1").arg(v.nome));
        if (j->VisitaNova() || j->VisitaAlterada())
            j->SairCancelar();
    } else {
        v.registrada = conferencia.Existe(
            QStringLiteral("SELECT 1 FROM Movimento WHERE TipoVenda = 'Visita' AND CodVenda = ?"), {numero});
        acao += QStringLiteral(": visita %1%2").arg(numero, v.registrada ? QStringLiteral(" registrada") : QString());
        modelo.visitas << v;
        tocados.visitas.insert(v.codManu);
    }
    j->SairCancelar();
    if (Carregada<visits::OrdemVisita>())
        FechaJanela(j);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// --- the complete order card --------------------------------------------------------------

// "Salvar" on the card: a stored save of a repaired order takes from stock
// the parts not taken yet (those sent by the parts-out window), as the
// bench's save does.
void DiaLoja::Estado::SalvaCartao(ordercard::CadCompleto* c)
{
    const qint64 chave = c->Mostrada() ? c->Mostrada()->Valor(QStringLiteral("CodOSAut")).toLongLong() : 0;
    c->SalvarOrdem();
    if (c->OsEmEdicao)
        return;
    for (OrdemModelo& m : modelo.ordens)
        if (m.codOsAut == chave && m.consertada)
            BaixaPecas(m);
}

// The card shows an order; the clerk clicks its number box and types
// another order's number to look it up; then, now and then, "Entregar
// aparelho" on the order shown. The number box looks orders up and never
// renumbers one.
void DiaLoja::Estado::Cartao()
{
    OrdemModelo* a = OrdemAo([](const OrdemModelo&) { return true; });
    OrdemModelo* b = OrdemAo([](const OrdemModelo& m) { return m.saida == SaidaOrdem::NaLoja; });
    if (!a || !b)
        return Entrada();
    acao = QStringLiteral("cartão completo: ordem %1 mostrada, %2 digitada no número").arg(a->codOs).arg(b->codOs);
    tocados.ordens.insert(a->codOsAut);
    tocados.ordens.insert(b->codOsAut);
    auto* c = Janela<ordercard::CadCompleto>(sessao);
    Janelas::Mostra(c);
    if (!c->MostraOrdem(a->codOs, a->codOsAut)) {
        acao += QStringLiteral(": não mostrou");
        FechaJanela(c);
        return;
    }
    QWidget* numero = c->Txt[ordercard::CadCompleto::Caixas::NumeroOs];
    Clica(numero);
    Digita(numero, QString::number(b->codOs) + QLatin1Char('\n'));
    const auto& mostrada = c->Mostrada();
    const bool achou = mostrada && mostrada->Valor(QStringLiteral("CodOSAut")).toLongLong() == b->codOsAut;
    acao += achou ? QStringLiteral(", mostra a %1").arg(b->codOs)
                  : QStringLiteral(", a caixa lê \"%1\"").arg(c->Texto(ordercard::CadCompleto::Caixas::NumeroOs));
    if (c->OsEmEdicao) {
        // What the clerk sees is a card being edited: "Salvar".
        acao += QStringLiteral(", salva");
        SalvaCartao(c);
    }
    // "Entregar aparelho" on the order the card shows, when it is in the
    // shop.
    OrdemModelo* mostra = nullptr;
    if (c->Mostrada())
        for (OrdemModelo& m : modelo.ordens)
            if (m.codOsAut == c->Mostrada()->Valor(QStringLiteral("CodOSAut")).toLongLong() && m.saida == SaidaOrdem::NaLoja)
                mostra = &m;
    b = mostra;
    if (b)
        tocados.ordens.insert(b->codOsAut);
    if (b && Chance(60)) {
        acao += QStringLiteral(", entregar aparelho na %1").arg(b->codOs);
        servicos.semCobranca = Chance(30);
        c->EntregarAparelho();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (auto* caixa = SeCarregada<checkout::RegistraValorSaida>()) {
            tocados.documentos.insert({QStringLiteral("Conserto"), QString::number(b->codOs)});
            RegistraNoCaixa(*b);
            caixa->Sair();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else if (auto* aberto = SeCarregada<ordercard::CadCompleto>(); aberto && aberto->OsEmEdicao) {
            SalvaCartao(aberto);
            if (EhSim(conferencia.Valor(QStringLiteral("SELECT Saida FROM OrdemServico WHERE CodOSAut = ?"),
                                        {b->codOsAut}))) {
                Saiu(*b, SaidaOrdem::SemCobranca);
                acao += QStringLiteral(": saiu sem o caixa");
            }
        }
    }
    if (auto* aberto = SeCarregada<ordercard::CadCompleto>()) {
        servicos.respostas = {platform::Resposta::Nao}; // leave without saving what is left
        FechaJanela(aberto);
        servicos.respostas.clear();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// --- the intake and the parts list on a stored order ---------------------------------------

// The intake shows an order in the shop (mostly one with parts); the clerk
// types its customer's name again (a surname added or taken off) and saves.
// The order keeps its parts, services and everything else of its own.
void DiaLoja::Estado::CorrigeNome()
{
    OrdemModelo* o = OrdemAo([](const OrdemModelo& m) { return m.saida == SaidaOrdem::NaLoja && !m.pecas.isEmpty(); });
    if (!o)
        o = OrdemAo([](const OrdemModelo& m) { return m.saida == SaidaOrdem::NaLoja; });
    if (!o)
        return Entrada();
    const QString sufixo = QStringLiteral(" SILVA");
    const QString novo = o->nome.endsWith(sufixo) ? o->nome.chopped(sufixo.size()) : o->nome + sufixo;
    acao = QStringLiteral("nome da ordem %1 corrigido na entrada: %2 para %3").arg(o->codOs).arg(o->nome, novo);
    tocados.ordens.insert(o->codOsAut);
    auto* e = Janela<orders::OrdemServicoEntrada>(sessao);
    Janelas::Mostra(e);
    if (!e->MostraOrdem(o->codOs, o->codOsAut)) {
        Falha(QStringLiteral("a entrada não mostrou a ordem %1").arg(o->codOs));
        FechaJanela(e);
        return;
    }
    Redigita(e->Text1[orders::OrdemServicoEntrada::Caixas::Nome], novo);
    e->ExcluirSalvar();
    const QString gravado =
        conferencia.Valor(QStringLiteral("SELECT NomeCliente FROM OrdemServico WHERE CodOSAut = ?"), {o->codOsAut}).toString();
    if (gravado == novo) {
        o->nome = novo;
    } else {
        acao += QStringLiteral(": não gravado (%1)").arg(servicos.mensagens.mid(servicos.mensagens.size() - 1).join(" | "));
        Recusada(QStringLiteral("a correção do nome da ordem %1").arg(o->codOs));
    }
    servicos.respostas = {platform::Resposta::Nao}; // leave without saving what is left
    if (Carregada<orders::OrdemServicoEntrada>())
        FechaJanela(e);
    servicos.respostas.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The exit window shows an order that left through the checkout; "Peças
// aplicadas", the labour typed higher, "Sair" and yes to saving. What was
// booked stays: the order keeps the labour it left with.
void DiaLoja::Estado::MaoObraDepois()
{
    OrdemModelo* o =
        OrdemAo([](const OrdemModelo& m) { return m.saida != SaidaOrdem::NaLoja && !m.emGarantia && m.cobrancas > 0; });
    if (!o)
        return Entrega();
    const Centavos nova = o->maoObra + Centavos(5000);
    acao = QStringLiteral("mão de obra da ordem %1 que saiu digitada de novo: %2")
               .arg(o->codOs)
               .arg(FormataDinheiro(nova));
    tocados.ordens.insert(o->codOsAut);
    auto* s = MostraNaSaida(*o);
    if (!s)
        return;
    s->PecasAplicadas();
    if (auto* l = SeCarregada<orders::ListaPecas>()) {
        Redigita(l->Text2[orders::ListaPecas::Caixas::MaoObra], FormataDinheiro(nova));
        l->Sair(); // "save?" yes
        if (Carregada<orders::ListaPecas>())
            FechaJanela(l);
    } else {
        acao += QStringLiteral(": a lista de peças não abriu");
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (auto* aberta = SeCarregada<delivery::OrdemServicoSaida>()) {
        if (aberta->Alterado())
            aberta->SairCancelar();
        FechaJanela(aberta);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const Centavos gravada =
        DinheiroOuZero(conferencia.Valor(QStringLiteral("SELECT MaoObra FROM OrdemServico WHERE CodOSAut = ?"), {o->codOsAut}));
    acao += gravada == nova ? QStringLiteral(": gravada") : QStringLiteral(": recusada");
}

} // namespace tools

namespace tools {

// --- deletes ---------------------------------------------------------------------------

// What hangs on order <o> that a delete may not take, as the day knows it:
// its booking, money received on its titles, a settled title, a live cheque.
// Empty when nothing does (its open titles with nothing received go with it).
QStringList DiaLoja::Estado::DinheiroNaOrdem(const OrdemModelo& o)
{
    QStringList preso;
    const Documento doc{QStringLiteral("Conserto"), QString::number(o.codOs)};
    if (o.cobrancas > 0 && !o.lancamentoExcluido)
        preso << QStringLiteral("movimento");
    if (modelo.recebido.value(doc) > Centavos())
        preso << QStringLiteral("recebido %1").arg(FormataDinheiro(modelo.recebido.value(doc)));
    for (const ContaModelo& c : std::as_const(modelo.contas))
        if (c.Doc() == doc && c.quitada) {
            preso << QStringLiteral("conta quitada");
            break;
        }
    if (conferencia.Existe(QStringLiteral("SELECT 1 FROM CadastroCheque WHERE TipoVenda = 'Conserto' AND CodVenda = ? "
                                          "AND COALESCE(Excluidos, 0) = 0"),
                           {doc.second}))
        preso << QStringLiteral("cheques");
    return preso;
}

// "Excluir" on an order, in the intake window or on the order card, "Sim":
// refused with the guard's message while money hangs on it; else the order
// goes with its open titles. Now and then the newest order, followed by an
// intake: the new order takes a number of its own.
void DiaLoja::Estado::ExcluiOrdem()
{
    const auto viva = [](const OrdemModelo& m) { return !m.excluida; };
    OrdemModelo* o = nullptr;
    const int r = Sorteia(10);
    if (r < 3) {
        // One with an open title only (a deposit typed, not yet received).
        o = OrdemAo(
            [this](const OrdemModelo& m) {
                const Documento doc{QStringLiteral("Conserto"), QString::number(m.codOs)};
                for (const ContaModelo& c : std::as_const(modelo.contas))
                    if (c.Doc() == doc)
                        return true;
                return false;
            },
            true);
    } else if (r < 6) {
        for (int i = modelo.ordens.size() - 1; i >= 0 && !o; --i)
            if (viva(modelo.ordens[i]))
                o = &modelo.ordens[i];
    }
    if (!o)
        o = OrdemAo(viva, true);
    if (!o)
        return Entrada();
    const QStringList preso = DinheiroNaOrdem(*o);
    const bool noCartao = Chance(50);
    const qint64 maior = *std::max_element(modelo.numerosOrdens.cbegin(), modelo.numerosOrdens.cend());
    const QString numero = QString::number(o->codOs);
    const Documento doc{QStringLiteral("Conserto"), numero};
    acao = QStringLiteral("exclusão da ordem %1 %2%3")
               .arg(numero, noCartao ? QStringLiteral("no cartão completo") : QStringLiteral("na entrada"),
                    preso.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(preso.join(QStringLiteral(", "))));
    tocados.ordens.insert(o->codOsAut);
    QList<qint64> abertas;
    for (auto it = modelo.contas.cbegin(); it != modelo.contas.cend(); ++it)
        if (it->Doc() == doc && !it->quitada)
            abertas << it.key();
    servicos.respostas = {platform::Resposta::Sim}; // "Registro será excluído, deseja excluir ?"
    if (noCartao) {
        auto* c = Janela<ordercard::CadCompleto>(sessao);
        Janelas::Mostra(c);
        if (c->MostraOrdem(o->codOs, o->codOsAut))
            c->Excluir();
        else
            Falha(QStringLiteral("o cartão completo não mostrou a ordem %1").arg(numero));
        servicos.respostas = {platform::Resposta::Nao};
        if (Carregada<ordercard::CadCompleto>())
            FechaJanela(c);
    } else {
        auto* e = Janela<orders::OrdemServicoEntrada>(sessao);
        Janelas::Mostra(e);
        if (e->MostraOrdem(o->codOs, o->codOsAut))
            e->ExcluirSalvar();
        else
            Falha(QStringLiteral("a entrada não mostrou a ordem %1").arg(numero));
        servicos.respostas = {platform::Resposta::Nao};
        if (Carregada<orders::OrdemServicoEntrada>())
            FechaJanela(e);
    }
    servicos.respostas.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const bool ficou = conferencia.Existe(
        QStringLiteral("SELECT 1 FROM OrdemServico WHERE CodOSAut = ? AND COALESCE(Excluidos, 0) = 0"), {o->codOsAut});
    const QString disse = servicos.mensagens.isEmpty() ? QString() : servicos.mensagens.last();
    if (!preso.isEmpty()) {
        if (!ficou) {
            Falha(QStringLiteral("a ordem %1 foi excluída com dinheiro preso a ela (%2)").arg(numero, preso.join(", ")));
            o->excluida = true;
        } else if (!disse.startsWith(QStringLiteral("Não é possível excluir a ordem de serviço %1:").arg(numero))) {
            Falha(QStringLiteral("a exclusão da ordem %1 foi recusada sem dizer o que a prende (%2)").arg(numero, disse));
        } else {
            acao += QStringLiteral(": recusada");
        }
        return;
    }
    if (ficou) {
        acao += QStringLiteral(": não excluída");
        Recusada(QStringLiteral("a exclusão da ordem %1").arg(numero));
        return;
    }
    o->excluida = true;
    for (qint64 id : abertas)
        tocados.excluidas.insert(id);
    acao += abertas.isEmpty() ? QStringLiteral(": excluída") : QStringLiteral(": excluída com %1 conta(s) em aberto").arg(abertas.size());
    // The newest order deleted: the next one takes a number never given.
    if (o->codOs == maior && Chance(60)) {
        const QString antes = acao;
        Entrada();
        acao = antes + QStringLiteral(", depois ") + acao;
    }
}

// The movement browser ("Simples"), the order's code searched, "Excluir",
// "Sim": a booking whose order still has titles or cheques is refused with
// the guard's message and kept; one with nothing hanging on it goes (the
// order stays delivered, with no booking).
void DiaLoja::Estado::ExcluiLancamento()
{
    OrdemModelo* o = OrdemAo([](const OrdemModelo& m) {
        return !m.excluida && !m.lancamentoExcluido && !m.emGarantia && m.cobrancas > 0;
    });
    if (!o)
        return Entrega();
    const QString numero = QString::number(o->codOs);
    const Documento doc{QStringLiteral("Conserto"), numero};
    tocados.ordens.insert(o->codOsAut);
    QStringList preso;
    for (const ContaModelo& c : std::as_const(modelo.contas))
        if (c.Doc() == doc) {
            preso << QStringLiteral("contas");
            break;
        }
    if (conferencia.Existe(QStringLiteral("SELECT 1 FROM CadastroCheque WHERE TipoVenda = 'Conserto' AND CodVenda = ? "
                                          "AND COALESCE(Excluidos, 0) = 0"),
                           {numero}))
        preso << QStringLiteral("cheques");
    acao = QStringLiteral("exclusão do movimento da ordem %1%2")
               .arg(numero, preso.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(preso.join(QStringLiteral(", "))));
    const auto lancamentos = [this, &numero] {
        return conferencia.Valor(QStringLiteral("SELECT COUNT(*) FROM Movimento WHERE TipoVenda = 'Conserto' AND CodVenda = ?"),
                                 {numero})
            .toLongLong();
    };
    const qint64 antes = lancamentos();
    auto* m = Janela<checkout::JanelaMovimento>(sessao);
    Janelas::Mostra(m);
    m->Option2_Click(checkout::JanelaMovimento::Modos::Simples);
    m->DtDe->setDate(QDate(2026, 12, 1));
    m->DtAte->setDate(Hoje().addDays(1));
    m->TxtBusca[checkout::JanelaMovimento::Buscas::Codigo]->setText(numero);
    m->BuscaCodigo();
    // The listing holds the rows of every document of that code: deleted
    // only when they are the order's alone.
    bool soDaOrdem = true;
    const QVector<qint64> linhas = m->Modelo->Rowids();
    for (qint64 id : linhas) {
        auto q = conferencia.Executa(QStringLiteral("SELECT TipoVenda, CodVenda FROM Movimento WHERE rowid = ?"), {id});
        if (!q.next() || q.value(0).toString() != doc.first || q.value(1).toString() != numero)
            soDaOrdem = false;
    }
    if (soDaOrdem && linhas.size() != antes)
        Falha(QStringLiteral("o movimento lista %1 linha(s) da ordem %2, ela tem %3").arg(linhas.size()).arg(numero).arg(antes));
    if (!soDaOrdem || linhas.isEmpty()) {
        acao += QStringLiteral(": a lista tem outros documentos");
        FechaJanela(m);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return;
    }
    servicos.respostas = {platform::Resposta::Sim}; // "Serão excluídos todos os itens da grade,deseja excluir ?"
    m->Excluir();
    servicos.respostas.clear();
    FechaJanela(m);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const qint64 depois = lancamentos();
    const QString disse = servicos.mensagens.isEmpty() ? QString() : servicos.mensagens.last();
    if (!preso.isEmpty()) {
        if (depois != antes) {
            Falha(QStringLiteral("o movimento da ordem %1 foi excluído com %2 dela").arg(numero, preso.join(" e ")));
            o->lancamentoExcluido = true;
        } else if (!disse.startsWith(QStringLiteral("Não é possível excluir o movimento de"))) {
            Falha(QStringLiteral("a exclusão do movimento da ordem %1 foi recusada sem dizer o que o prende (%2)")
                      .arg(numero, disse));
        } else {
            acao += QStringLiteral(": recusada");
        }
        return;
    }
    if (depois != 0) {
        acao += QStringLiteral(": não excluído");
        Recusada(QStringLiteral("a exclusão do movimento da ordem %1").arg(numero));
        return;
    }
    o->lancamentoExcluido = true;
    acao += QStringLiteral(": excluído");
}

} // namespace tools
