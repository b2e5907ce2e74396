// The generated day's work on the shop's titles and cheques, through the
// accounts window ("Receber e Pagar") and the cheque register as a clerk
// uses them: a title settled in full, in part or above its amount, its due
// date moved, an open title deleted, a receivable or payable typed by hand
// with a down payment; a cheque set saved, saved again with its customer's
// name corrected or with fewer cheques, and a cheque settled.

#include "tools/DiaLojaEstado.h"

#include "accounts/CadastroCheque.h"
#include "accounts/ContaReceber.h"
#include "accounts/RegCheque.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include "tools/EspacoNomes.h"

namespace tools {

namespace {

using accounts::ContaReceber;
using accounts::RegCheque;

// A title's stored state, as the checks compare it before and after a
// command.
struct EstadoTitulo {
    bool existe = false, quitado = false;
    Centavos parcela, recebido;
    Documento doc;
    QString nome;
};

// The titles of one kind (receivables or payables) and their rows' state:
// by the document, every row, so a change anywhere in it shows.
QString AssinaturaDoc(Banco& b, bool pagar, const Documento& d)
{
    QStringList linhas;
    auto q = pagar ? b.Executa(QStringLiteral("SELECT Codigo, Quitado, ValorPago, ValorParcela FROM ContasPagar "
                                              "WHERE CodDoc = ? ORDER BY Codigo"),
                               {d.second})
                   : b.Executa(QStringLiteral("SELECT CodContAut, Quitado, ValorRecebido, ValorParcela FROM ContasReceber "
                                              "WHERE TipoVenda = ? AND CodVenda = ? ORDER BY CodContAut"),
                               {d.first, d.second});
    while (q.next())
        linhas << QStringLiteral("%1/%2/%3/%4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                    q.value(3).toString());
    return linhas.join(';');
}

EstadoTitulo LeTitulo(Banco& b, bool pagar, qint64 id)
{
    EstadoTitulo t;
    auto q = pagar ? b.Executa(QStringLiteral("SELECT Quitado, ValorParcela, ValorPago, CodDoc, Fornecedor FROM ContasPagar "
                                              "WHERE Codigo = ?"),
                               {id})
                   : b.Executa(QStringLiteral("SELECT Quitado, ValorParcela, ValorRecebido, TipoVenda, CodVenda, NomeCliente "
                                              "FROM ContasReceber WHERE CodContAut = ?"),
                               {id});
    if (!q.next())
        return t;
    t.existe = true;
    t.quitado = EhSim(q.value(0));
    t.parcela = DinheiroOuZero(q.value(1));
    t.recebido = std::max(std::min(DinheiroOuZero(q.value(2)), t.parcela), Centavos());
    t.doc = pagar ? Documento{DocumentoPagar, q.value(3).toString()} : Documento{q.value(3).toString(), q.value(4).toString()};
    t.nome = q.value(pagar ? 4 : 5).toString();
    return t;
}

// How a step names the title it works on.
QString NomeTitulo(bool pagar, qint64 id, const EstadoTitulo& t)
{
    return QStringLiteral("conta a %1 %2 (%3 %4 de %5)")
        .arg(pagar ? QStringLiteral("pagar") : QStringLiteral("receber"))
        .arg(id)
        .arg(t.doc.first, t.doc.second, t.nome);
}

} // namespace

// The accounts window of the kind with the title <id> found by its name
// <nome>: <faz> works on it there; a title the search misses is said.
void DiaLoja::Estado::NoTitulo(bool pagar, qint64 id, const QString& nome,
                               const std::function<void(accounts::ContaReceber*)>& faz)
{
    ContaReceber* r = AbreContas(pagar);
    if (EscolheTitulo(r, id, nome, QStringLiteral("Busca por nome")))
        faz(r);
    else
        acao += QStringLiteral(": não achada na busca");
    FechaContas(r);
}

// The accounts window in the mode asked (it opens on the receivables).
ContaReceber* DiaLoja::Estado::AbreContas(bool pagar)
{
    auto* r = Janela<ContaReceber>(sessao);
    Janelas::Mostra(r);
    if ((r->ModoReceber == 0) != pagar)
        r->Modo();
    return r;
}

// The title <id> picked in the list the name search fills.
bool DiaLoja::Estado::EscolheTitulo(ContaReceber* r, qint64 id, const QString& nome, const QString& busca)
{
    r->Combo1->setCurrentText(busca);
    r->Text1->setText(nome);
    r->Busca();
    for (int i = 0; r->Grade->model() && i < r->Grade->model()->rowCount(); ++i) {
        r->EscolheLinha(i);
        if (r->Escolhida() && r->Escolhida()->rowid == id)
            return true;
    }
    return false;
}

void DiaLoja::Estado::FechaContas(ContaReceber* r)
{
    FechaJanela(r);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The accounts window's work: mostly a title settled; now and then its due
// date moved, an open title deleted, or a new one typed.
void DiaLoja::Estado::Contas()
{
    const int r = Sorteia(100);
    if (r < 45)
        return QuitaTitulo(Chance(25));
    if (r < 58)
        return MudaVencimento();
    if (r < 70)
        return ExcluiTitulo();
    NovaContaAvulsa(Chance(35));
}

// An open title, receivable or payable, chosen at random (none: 0).
qint64 DiaLoja::Estado::TituloAberto(bool pagar, bool semRecebimento)
{
    QList<qint64> abertas;
    // (A deposit left open on an order still in the shop waits for its
    // checkout or its delete.)
    QSet<QString> naLoja;
    for (const OrdemModelo& o : std::as_const(modelo.ordens))
        if (!o.excluida && o.saida == SaidaOrdem::NaLoja)
            naLoja.insert(QString::number(o.codOs));
    auto q = pagar ? conferencia.Executa(QStringLiteral("SELECT Codigo, ValorPago, '', '' FROM ContasPagar WHERE Quitado = 0 "
                                                        "ORDER BY Codigo"))
                   : conferencia.Executa(QStringLiteral("SELECT CodContAut, ValorRecebido, TipoVenda, CodVenda FROM "
                                                        "ContasReceber WHERE Quitado = 0 ORDER BY CodContAut"));
    while (q.next())
        if ((!semRecebimento || DinheiroOuZero(q.value(1)).EhZero())
            && !(q.value(2).toString() == QLatin1String("Conserto") && naLoja.contains(q.value(3).toString())))
            abertas << q.value(0).toLongLong();
    return abertas.isEmpty() ? 0 : abertas[Sorteia(abertas.size())];
}

// "Efetuar pagamento", the amount received typed (the whole title, part of
// it, or more), "Confirma". What the document received is what was open of
// the title, up to the amount typed.
void DiaLoja::Estado::QuitaTitulo(bool pagar)
{
    const qint64 id = TituloAberto(pagar, false);
    if (!id)
        return pagar ? NovaContaAvulsa(true) : Entrega();
    const EstadoTitulo antes = LeTitulo(conferencia, pagar, id);
    const Centavos aberto = antes.parcela - antes.recebido;
    const int k = Sorteia(10);
    Centavos valor = aberto;
    QString como = QStringLiteral("inteira");
    if (k < 3 && aberto > Centavos(1)) {
        valor = Centavos(aberto.EmCentavos() * (1 + Sorteia(3)) / 4);
        if (valor.EhZero())
            valor = Centavos(1);
        como = QStringLiteral("em parte");
    } else if (k < 5) {
        valor = aberto + Centavos(500 * (1 + Sorteia(4)));
        como = QStringLiteral("acima");
    }
    acao = QStringLiteral("pagamento %1 da conta a %2 %3 (%4 %5 de %6): %7 de %8")
               .arg(como, pagar ? QStringLiteral("pagar") : QStringLiteral("receber"))
               .arg(id)
               .arg(antes.doc.first, antes.doc.second, antes.nome, FormataDinheiro(valor), FormataDinheiro(aberto));
    const QString docAntes = AssinaturaDoc(conferencia, pagar, antes.doc);
    NoTitulo(pagar, id, antes.nome, [&](ContaReceber* r) {
        r->EfetuarPagamento();
        r->Text2[ContaReceber::CaixasPagamento::ValorPago]->setText(FormataDinheiro(valor));
        r->Combo2->setCurrentText(QStringLiteral("DINHEIRO"));
        r->Confirma();
        if (AssinaturaDoc(conferencia, pagar, antes.doc) != docAntes) {
            modelo.recebido[antes.doc] += std::min(valor, aberto);
        } else {
            acao += QStringLiteral(": não gravado (%1)")
                        .arg(servicos.mensagens.mid(servicos.mensagens.size() - 2).join(" | "));
            // (A payable is never paid above its amount.)
            if (!pagar || valor <= aberto)
                Recusada(QStringLiteral("o pagamento da %1").arg(NomeTitulo(pagar, id, antes)));
        }
    });
}

// "Alterar data": the due date moved a few days.
void DiaLoja::Estado::MudaVencimento()
{
    const bool pagar = Chance(25);
    const qint64 id = TituloAberto(pagar, false);
    if (!id)
        return NovaContaAvulsa(pagar);
    const EstadoTitulo antes = LeTitulo(conferencia, pagar, id);
    acao = QStringLiteral("vencimento da %1 mudado").arg(NomeTitulo(pagar, id, antes));
    NoTitulo(pagar, id, antes.nome, [this](ContaReceber* r) {
        r->AlterarData();
        r->DtA->setDate(Hoje().addDays(7 + Sorteia(30)));
        r->Text2[ContaReceber::CaixasPagamento::ValorPago]->setText(
            r->Text2[ContaReceber::CaixasPagamento::Valor]->text());
        r->Confirma();
    });
}

// "Excluir" on an open title without receipts: exactly that title goes,
// and what it held is no longer owed.
void DiaLoja::Estado::ExcluiTitulo()
{
    const bool pagar = Chance(30);
    const qint64 id = TituloAberto(pagar, true);
    if (!id)
        return NovaContaAvulsa(pagar);
    const EstadoTitulo antes = LeTitulo(conferencia, pagar, id);
    acao = QStringLiteral("exclusão da %1").arg(NomeTitulo(pagar, id, antes));
    NoTitulo(pagar, id, antes.nome, [&](ContaReceber* r) {
        r->Excluir();
        if (!LeTitulo(conferencia, pagar, id).existe) {
            (pagar ? tocados.excluidasPagar : tocados.excluidas).insert(id);
            modelo.cancelado[antes.doc] += antes.parcela - antes.recebido;
            TocaDocumento(antes.doc);
        } else {
            acao += QStringLiteral(": não excluída");
        }
    });
}

// "Incluir": a receivable for a customer, or a payable to a supplier, of a
// document of its own, in 1 to 4 instalments (now and then all due the
// same day), often with a down payment.
void DiaLoja::Estado::NovaContaAvulsa(bool pagar)
{
    const QString documento = QStringLiteral("D%1").arg(passo);
    const int k = Sorteia(10);
    const QString nome = pagar ? QStringLiteral("FORNECEDOR %1").arg(1 + Sorteia(3)) : QString::fromUtf8(Nomes[k]);
    const Centavos total(10000 + 25 * Sorteia(20000));
    const Centavos entrada = Chance(50) ? Centavos(total.EmCentavos() * (1 + Sorteia(3)) / 10) : Centavos();
    const int parcelas = 1 + Sorteia(4);
    const QString dias = Chance(30) ? QStringLiteral("0") : QStringLiteral("30");
    acao = QStringLiteral("nova conta a %1 %2 de %3: %4, entrada %5, %6 parcelas a %7 dias")
               .arg(pagar ? QStringLiteral("pagar") : QStringLiteral("receber"), documento, nome, FormataDinheiro(total),
                    FormataDinheiro(entrada))
               .arg(parcelas)
               .arg(dias);
    ContaReceber* r = AbreContas(pagar);
    r->Incluir();
    using C = ContaReceber::CaixasConta;
    r->Txt[C::CodCliFor]->setText(pagar ? QString() : clientes[k]);
    r->CBCliFor->setCurrentText(nome);
    r->CbConta->setCurrentText(QStringLiteral("Boleto"));
    r->Txt[C::Referente]->setText(QStringLiteral("AVULSA"));
    r->Txt[C::Documento]->setText(documento);
    r->Txt[C::Dias]->setText(dias);
    r->Txt[C::ValorTotal]->setText(FormataDinheiro(total));
    r->Txt[C::Parcelas]->setText(QString::number(parcelas));
    r->Txt[C::Entrada]->setText(entrada.EhZero() ? QString() : FormataDinheiro(entrada));
    r->Salvar();
    const Documento doc = pagar ? Documento{DocumentoPagar, documento} : Documento{QStringLiteral("AVULSA"), documento};
    if (!AssinaturaDoc(conferencia, pagar, doc).isEmpty()) {
        modelo.avulsas.insert(doc, {total, entrada});
    } else {
        acao += QStringLiteral(": não gravada (%1)").arg(servicos.mensagens.mid(servicos.mensagens.size() - 2).join(" | "));
        Recusada(QStringLiteral("a conta a %1 %2").arg(pagar ? QStringLiteral("pagar") : QStringLiteral("receber"), documento));
    }
    FechaContas(r);
}

// --- the cheque register -------------------------------------------------------------------

namespace {

QList<ConjuntoVivo> ConjuntosVivos(Banco& b)
{
    QList<ConjuntoVivo> r;
    auto q = b.Executa(QStringLiteral("SELECT CodCliente, CodCadastro, NomeCliente, MIN(DataVencimento), COUNT(*), "
                                      "MAX(COALESCE(CodVenda, '')) FROM CadastroCheque WHERE Excluidos = 0 "
                                      "GROUP BY CodCliente, CodCadastro, NomeCliente ORDER BY CodCadastro"));
    while (q.next())
        r << ConjuntoVivo{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                          q.value(4).toInt(), q.value(5).toString()};
    return r;
}

// The plan's lines numbered from the set's first cheque number.
void NumeraCheques(RegCheque* j, int primeiro)
{
    for (int k = 1; k < j->QuantidadeCheques && k < 4; ++k)
        PoeTextoCaixa(j->Text6[RegCheque::Parcelas::Numero1 + k], QString::number(primeiro + k));
}

// The register a checkout opened for its cheques: the bank and the first
// number typed, the plan the checkout chose taken, its cheques numbered,
// saved.
void SalvaChequesDoCaixa(RegCheque* j, int primeiro)
{
    PoeTextoCaixa(j->Text1[RegCheque::Caixas::Banco], QStringLiteral("BANCO DO DIA"));
    PoeTextoCaixa(j->Text1[RegCheque::Caixas::Cheque], QString::number(primeiro));
    j->OkPlano();
    NumeraCheques(j, primeiro);
    j->Salvar();
}

} // namespace

void DiaLoja::Estado::Cheque()
{
    const QList<ConjuntoVivo> conjuntos = ConjuntosVivos(conferencia);
    const int r = Sorteia(100);
    if (conjuntos.isEmpty() || r < 25)
        return NovoConjunto();
    if (r < 50) {
        // Mostly a cheque of a set of several.
        QList<ConjuntoVivo> varios;
        for (const ConjuntoVivo& c : conjuntos)
            if (c.cheques > 1)
                varios << c;
        const QList<ConjuntoVivo>& de = !varios.isEmpty() && Chance(70) ? varios : conjuntos;
        return QuitaCheque(de[Sorteia(de.size())]);
    }
    if (chequesDaVenda && r < 66)
        return OutroConjuntoDaVenda();
    // Saved again, now and then a set of a sale's cheque plan; with fewer
    // cheques, mostly a set with a settled one (a sale's first).
    QList<ConjuntoVivo> daVenda, comQuitado;
    for (const ConjuntoVivo& c : conjuntos) {
        const bool venda = c.codVenda != QLatin1String(accounts::CadastroCheque::VendaAvulsa) && !c.codVenda.isEmpty();
        if (venda)
            daVenda << c;
        if (r >= 78
            && conferencia.Existe(QStringLiteral("SELECT 1 FROM CadastroCheque WHERE CodCadastro = ? AND NomeCliente = ? AND "
                                                 "Excluidos = 0 AND Quitado <> 0"),
                                  {c.codCadastro, c.nome})
            && conferencia.Existe(QStringLiteral("SELECT 1 FROM CadastroCheque WHERE CodCadastro = ? AND NomeCliente = ? AND "
                                                 "Excluidos = 0 AND Quitado = 0"),
                                  {c.codCadastro, c.nome}))
            venda ? comQuitado.prepend(c) : comQuitado.append(c);
    }
    const ConjuntoVivo& c = !comQuitado.isEmpty() && Chance(70)
        ? comQuitado[Chance(50) ? 0 : Sorteia(comQuitado.size())]
        : chequesDaVenda && !daVenda.isEmpty() && Chance(60) ? daVenda[Sorteia(daVenda.size())]
                                                             : conjuntos[Sorteia(conjuntos.size())];
    GravaDeNovo(c, r < 78);
}

// "&Incluir": a customer's set of cheques under a plan, saved.
void DiaLoja::Estado::NovoConjunto()
{
    const int k = Sorteia(10);
    const auto& planos = accounts::CadastroCheque::Planos();
    const QString plano = planos[Sorteia(planos.size())].nome;
    const Centavos total(5000 + 25 * Sorteia(8000));
    const int primeiro = proximoCheque;
    proximoCheque += 10;
    acao = QStringLiteral("cheques de %1: %2, %3, cheque %4")
               .arg(QString::fromUtf8(Nomes[k]), plano, FormataDinheiro(total))
               .arg(primeiro);
    auto* j = Janela<RegCheque>(sessao);
    Janelas::Mostra(j);
    j->Incluir();
    Acoes::Envia(Acoes::ClienteParaCheque, {clientes[k], QString::fromUtf8(Nomes[k])});
    PoeTextoCaixa(j->Text1[RegCheque::Caixas::Banco], QStringLiteral("BANCO DO DIA"));
    PoeTextoCaixa(j->Text1[RegCheque::Caixas::Cheque], QString::number(primeiro));
    PoeTextoCaixa(j->Text1[RegCheque::Caixas::ValorTotal], FormataDinheiro(total));
    j->Combo1->setCurrentText(plano);
    j->OkPlano();
    NumeraCheques(j, primeiro);
    j->Salvar();
    if (j->ChequeAlterado) {
        acao += QStringLiteral(": não gravado (%1)").arg(servicos.mensagens.mid(servicos.mensagens.size() - 2).join(" | "));
        Recusada(QStringLiteral("o conjunto de cheques de %1").arg(QString::fromUtf8(Nomes[k])));
    }
    FechaJanela(j);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The cheques of a plan the checkout took, registered now in the register
// it opened for them: bank, numbers, saved.
void DiaLoja::Estado::ChequesDoCaixa(const OrdemModelo& o)
{
    auto* j = SeCarregada<RegCheque>();
    if (!j)
        return;
    const int primeiro = proximoCheque;
    proximoCheque += 10;
    SalvaChequesDoCaixa(j, primeiro);
    acao += QStringLiteral(", cheques da ordem %1 a partir de %2 %3")
                .arg(o.codOs)
                .arg(primeiro)
                .arg(j->ChequeAlterado ? QStringLiteral("não gravados") : QStringLiteral("gravados"));
    if (j->ChequeAlterado)
        Recusada(QStringLiteral("o conjunto de cheques da ordem %1").arg(o.codOs));
    FechaJanela(j);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A cheque of a set settled in the accounts window (the cheques' list by
// holder).
void DiaLoja::Estado::QuitaCheque(const ConjuntoVivo& c)
{
    auto q = conferencia.Executa(QStringLiteral("SELECT rowid, TitularConta, NumeroCheque, ValorParcela FROM CadastroCheque "
                                                "WHERE CodCadastro = ? AND NomeCliente = ? AND Excluidos = 0 AND Quitado = 0 "
                                                "ORDER BY rowid"),
                                 {c.codCadastro, c.nome});
    QList<std::array<QString, 4>> abertos;
    while (q.next())
        abertos.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    if (abertos.isEmpty())
        return NovoConjunto();
    const auto& ch = abertos[Sorteia(abertos.size())];
    acao = QStringLiteral("cheque %1 do conjunto %2 de %3 compensado").arg(ch[2], c.codCadastro, c.nome);
    ContaReceber* r = AbreContas(false);
    if (EscolheTitulo(r, ch[0].toLongLong(), ch[1], QStringLiteral("Busca cheques por Titular"))) {
        r->EfetuarPagamento();
        r->Text2[ContaReceber::CaixasPagamento::ValorPago]->setText(ch[3]);
        r->Combo2->setCurrentText(QStringLiteral("DINHEIRO"));
        r->Confirma();
    } else {
        acao += QStringLiteral(": não achado na busca");
    }
    FechaContas(r);
}

// A stored set shown in the register and saved again: with its customer's
// name corrected, or under a plan of fewer cheques.
void DiaLoja::Estado::GravaDeNovo(const ConjuntoVivo& c, bool corrigeNome)
{
    // The sale the set pays, checked now.
    auto venda = conferencia.Executa(QStringLiteral("SELECT DISTINCT TipoVenda, CodVenda FROM CadastroCheque WHERE "
                                                    "CodCadastro = ? AND NomeCliente = ?"),
                                     {c.codCadastro, c.nome});
    while (venda.next())
        TocaDocumento({venda.value(0).toString(), venda.value(1).toString()});
    auto* j = Janela<RegCheque>(sessao);
    Janelas::Mostra(j);
    j->MostraCheque(c.codCliente, c.codCadastro, c.nome, c.vencimento);
    acao = QStringLiteral("conjunto de cheques %1 de %2 gravado de novo").arg(c.codCadastro, c.nome);
    if (!j->ChequeMostrado()) {
        acao += QStringLiteral(": não mostrado");
        FechaJanela(j);
        return;
    }
    if (corrigeNome) {
        // The customer's name typed again, its surname added or taken off.
        const QString sufixo = QStringLiteral(" JR");
        const QString nome = c.nome.endsWith(sufixo) ? c.nome.chopped(sufixo.size()) : c.nome + sufixo;
        PoeTextoCaixa(j->Text1[RegCheque::Caixas::Nome], nome);
        acao += QStringLiteral(", nome corrigido para %1").arg(nome);
    }
    // The plan: the same number of cheques, or one fewer; or, a set with
    // settled cheques, only those (its total what they hold).
    const auto& planos = accounts::CadastroCheque::Planos();
    int alvo = corrigeNome ? c.cheques : std::max(1, c.cheques - 1);
    if (!corrigeNome && Chance(70)) {
        auto q = conferencia.Executa(QStringLiteral("SELECT NumeroCheque, ValorParcela FROM CadastroCheque WHERE "
                                                    "CodCadastro = ? AND NomeCliente = ? AND Excluidos = 0 AND Quitado <> 0 "
                                                    "ORDER BY DataVencimento"),
                                     {c.codCadastro, c.nome});
        int quitados = 0;
        Centavos soma;
        QString primeiro;
        while (q.next()) {
            if (primeiro.isEmpty())
                primeiro = q.value(0).toString();
            ++quitados;
            soma += DinheiroOuZero(q.value(1));
        }
        if (quitados > 0 && quitados < c.cheques) {
            alvo = quitados;
            PoeTextoCaixa(j->Text1[RegCheque::Caixas::ValorTotal], FormataDinheiro(soma));
            PoeTextoCaixa(j->Text1[RegCheque::Caixas::Cheque], primeiro);
            acao += QStringLiteral(", só os compensados (%1)").arg(FormataDinheiro(soma));
        }
    }
    QString plano;
    for (const auto& p : planos)
        if (p.cheques == alvo && p.dias == 30) {
            plano = p.nome;
            break;
        }
    if (plano.isEmpty())
        for (const auto& p : planos)
            if (p.cheques == alvo)
                plano = p.nome;
    if (plano.isEmpty())
        plano = planos.first().nome;
    acao += QStringLiteral(", %1").arg(plano);
    j->Combo1->setCurrentText(plano);
    j->OkPlano();
    const int primeiro = TextoCaixa(j->Text1[RegCheque::Caixas::Cheque]).toInt();
    NumeraCheques(j, primeiro);
    j->Salvar();
    FechaJanela(j);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The register opened with a sale's cheque plan, as the checkout hands
// it over: for a sale whose plan still has open receivables and no set,
// the cheques take them over (a valid save); for a sale that has its set
// already, a second set is one debt paid twice (refused).
void DiaLoja::Estado::OutroConjuntoDaVenda()
{
    struct Venda {
        QString codVenda, codCliente, nome, plano;
    };
    QList<Venda> vendas;
    QStringList planos;
    for (const auto& p : accounts::CadastroCheque::Planos())
        planos << p.nome;
    auto q = conferencia.Executa(QStringLiteral("SELECT CodVenda, CodCliente, NomeCliente, TipoPagamento FROM CadastroCheque "
                                                "WHERE Excluidos = 0 AND TipoVenda = 'Conserto' AND CodVenda <> '0000' "
                                                "UNION SELECT CodVenda, CodCliente, NomeCliente, TipoPagamento FROM "
                                                "ContasReceber WHERE TipoVenda = 'Conserto' AND Quitado = 0 "
                                                "ORDER BY 1"));
    while (q.next())
        if (planos.contains(q.value(3).toString()))
            vendas << Venda{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
    if (vendas.isEmpty())
        return NovoConjunto();
    const Venda v = vendas[Sorteia(vendas.size())];
    const bool temConjunto = conferencia.Existe(QStringLiteral("SELECT 1 FROM CadastroCheque WHERE Excluidos = 0 AND "
                                                               "TipoVenda = 'Conserto' AND CodVenda = ?"),
                                                {v.codVenda});
    const bool recebida = conferencia.Existe(QStringLiteral("SELECT 1 FROM ContasReceber WHERE TipoVenda = 'Conserto' AND "
                                                            "CodVenda = ? AND (Quitado <> 0 OR COALESCE(ValorRecebido, '') "
                                                            "NOT IN ('', '0,00'))"),
                                             {v.codVenda});
    Centavos aberto;
    auto a = conferencia.Executa(QStringLiteral("SELECT ValorParcela FROM ContasReceber WHERE TipoVenda = 'Conserto' AND "
                                                "CodVenda = ? AND Quitado = 0 AND TipoPagamento = ?"),
                                 {v.codVenda, v.plano});
    while (a.next())
        aberto += DinheiroOuZero(a.value(0));
    // A sale whose cheques took its receivables over: the debt they hold.
    Centavos divida = aberto;
    if (divida.EhZero()) {
        auto ch = conferencia.Executa(QStringLiteral("SELECT ValorParcela FROM CadastroCheque WHERE Excluidos = 0 AND "
                                                     "TipoVenda = 'Conserto' AND CodVenda = ?"),
                                      {v.codVenda});
        while (ch.next())
            divida += DinheiroOuZero(ch.value(0));
    }
    const bool valida = !temConjunto && !recebida && aberto > Centavos();
    TocaDocumento({QStringLiteral("Conserto"), v.codVenda});
    tocados.documentos.insert({QStringLiteral("Conserto"), v.codVenda});
    acao = QStringLiteral("cheques da ordem %1 de %2 (%3) cadastrados %4")
               .arg(v.codVenda, v.nome, v.plano, temConjunto ? QStringLiteral("de novo") : QStringLiteral("depois"));
    Entregas::ChequeDoCaixa c;
    c.codCliente = v.codCliente;
    c.nomeCliente = v.nome;
    c.valorTotal = divida;
    c.tipoVenda = QStringLiteral("Conserto");
    c.plano = v.plano;
    c.codVenda = v.codVenda;
    Acoes::Envia(Acoes::ChequeDoCaixa, c);
    auto* j = SeCarregada<RegCheque>();
    if (!j) {
        Falha(QStringLiteral("o cadastro de cheques não abriu para a ordem %1").arg(v.codVenda));
        return;
    }
    const int primeiro = proximoCheque;
    proximoCheque += 10;
    SalvaChequesDoCaixa(j, primeiro);
    if (j->ChequeAlterado) {
        acao += QStringLiteral(": não gravados (%1)").arg(servicos.mensagens.mid(servicos.mensagens.size() - 1).join(" | "));
        if (valida)
            Recusada(QStringLiteral("o conjunto de cheques da ordem %1").arg(v.codVenda));
    } else {
        acao += QStringLiteral(": gravados a partir de %1").arg(primeiro);
    }
    FechaJanela(j);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Two desks on one cheque of a set of its own (not a sale's): desk 1 picks
// it in the accounts window's cheque list and opens its payment; desk 2
// settles it there, or deletes it in the register and a new set is saved
// (on a file the freed row number may come back); desk 1 then settles or
// deletes what it picked. Desk 1 never reaches another cheque, and a
// cheque is never settled twice.
void DiaLoja::Estado::ChequeDuasMesas()
{
    auto q = conferencia.Executa(QStringLiteral("SELECT rowid, TitularConta, NumeroCheque, ValorParcela, CodCliente, "
                                                "CodCadastro, NomeCliente, DataVencimento FROM CadastroCheque WHERE "
                                                "Excluidos = 0 AND Quitado = 0 AND COALESCE(CodVenda, '0000') IN ('', '0000') "
                                                "ORDER BY rowid DESC"));
    if (!q.next())
        return NovoConjunto();
    const qint64 id = q.value(0).toLongLong();
    const QString titular = q.value(1).toString(), numero = q.value(2).toString(), valor = q.value(3).toString();
    const QString codCliente = q.value(4).toString(), codCadastro = q.value(5).toString(), nome = q.value(6).toString(),
                  vencimento = q.value(7).toString();
    q.finish();
    const bool exclui2 = Chance(50), exclui1 = Chance(50);
    acao = QStringLiteral("duas mesas: cheque %1 do conjunto %2 de %3, a 2 %4")
               .arg(numero, codCadastro, nome, exclui2 ? QStringLiteral("exclui") : QStringLiteral("compensa"));
    const auto linha = [this, id] {
        return conferencia.Valor(QStringLiteral("SELECT NumeroCheque || '/' || Quitado || '/' || Excluidos || '/' || "
                                                "COALESCE(ValorRecebido, '') || '/' || COALESCE(DataPagamento, '') "
                                                "FROM CadastroCheque WHERE rowid = ?"),
                                 {id})
            .toString();
    };
    ContaReceber* r = AbreContas(false);
    if (!EscolheTitulo(r, id, titular, QStringLiteral("Busca cheques por Titular"))) {
        acao += QStringLiteral(": não achado na busca");
        return FechaContas(r);
    }
    if (!exclui1) {
        r->EfetuarPagamento();
        r->Text2[ContaReceber::CaixasPagamento::ValorPago]->setText(valor);
        r->Combo2->setCurrentText(QStringLiteral("DINHEIRO"));
    }
    if (exclui2) {
        auto* j = Janela<RegCheque>(sessao);
        Janelas::Mostra(j);
        j->MostraCheque(codCliente, codCadastro, nome, vencimento);
        if (j->ChequeMostrado())
            j->Excluir();
        FechaJanela(j);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!conferencia.Existe(QStringLiteral("SELECT 1 FROM CadastroCheque WHERE rowid = ? AND Excluidos = 0 AND "
                                               "NumeroCheque = ?"),
                                {id, numero})) {
            modelo.conjuntosCortados.insert(codCadastro);
            const QString ate = acao + QStringLiteral(", excluído; ");
            NovoConjunto();
            acao = ate + acao;
        }
    } else {
        auto outra = std::make_unique<ContaReceber>(sessao);
        if (EscolheTitulo(outra.get(), id, titular, QStringLiteral("Busca cheques por Titular"))) {
            outra->EfetuarPagamento();
            outra->Text2[ContaReceber::CaixasPagamento::ValorPago]->setText(valor);
            outra->Combo2->setCurrentText(QStringLiteral("DINHEIRO"));
            outra->Confirma();
        }
    }
    const QString antes = linha();
    acao += exclui1 ? QStringLiteral(", a 1 exclui") : QStringLiteral(", a 1 compensa");
    if (exclui1) {
        servicos.respostas = {platform::Resposta::Sim};
        r->Excluir();
        servicos.respostas.clear();
    } else {
        r->Confirma();
    }
    const QString depois = linha();
    if (depois != antes)
        Falha(QStringLiteral("a mesa 1 %1 o cheque %2 depois de a mesa 2 %3: a linha passou de \"%4\" para \"%5\"")
                  .arg(exclui1 ? QStringLiteral("excluiu") : QStringLiteral("compensou"), numero,
                       exclui2 ? QStringLiteral("o excluir") : QStringLiteral("o compensar"), antes, depois));
    FechaContas(r);
}

// A deposit before the checkout: a receivable typed by hand for the
// customer of an order in the shop, of kind "Conserto" and the order's
// number, 50,00 at once, settled. It stays the customer's settled title with
// its receipt whatever the order's checkout writes later (the checkout
// charges the order's own amount).
void DiaLoja::Estado::Deposito()
{
    // Mostly 50,00; now and then, on an order the customer approved (its
    // checkout comes soon), more than its bill as it stands: the checkout
    // gives the surplus back.
    const bool acima = Chance(40);
    OrdemModelo* o = acima ? OrdemAo([](const OrdemModelo& m) {
        return m.saida == SaidaOrdem::NaLoja && m.aprovada && m.deposito.EhZero() && !m.codCliente.isEmpty();
    })
                           : nullptr;
    if (!o)
        o = OrdemAo([](const OrdemModelo& m) {
            return m.saida == SaidaOrdem::NaLoja && m.deposito.EhZero() && !m.codCliente.isEmpty();
        });
    if (!o)
        return Entrada();
    const Centavos valor = acima ? o->maoObra + o->Pecas(modelo.produtos) + Centavos(1000 * (1 + Sorteia(3)))
                                 : Centavos(5000);
    const QString numero = QString::number(o->codOs);
    const Documento doc{QStringLiteral("Conserto"), numero};
    acao = QStringLiteral("depósito de %1 na ordem %2 de %3").arg(FormataDinheiro(valor), numero, o->nome);
    tocados.ordens.insert(o->codOsAut);
    const auto abertos = [this, &numero, o] {
        QList<qint64> r;
        auto q = conferencia.Executa(QStringLiteral("SELECT CodContAut FROM ContasReceber WHERE TipoVenda = 'Conserto' AND "
                                                    "CodVenda = ? AND NomeCliente = ? AND Quitado = 0 ORDER BY CodContAut"),
                                     {numero, o->nome});
        while (q.next())
            r << q.value(0).toLongLong();
        return r;
    };
    const QList<qint64> antes = abertos();
    ContaReceber* r = AbreContas(false);
    r->Incluir();
    using C = ContaReceber::CaixasConta;
    r->Txt[C::CodCliFor]->setText(o->codCliente);
    r->CBCliFor->setCurrentText(o->nome);
    r->CbConta->setCurrentText(QStringLiteral("Boleto"));
    r->Txt[C::Referente]->setText(QStringLiteral("Conserto"));
    r->Txt[C::Documento]->setText(numero);
    r->Txt[C::Dias]->setText(QStringLiteral("0"));
    r->Txt[C::ValorTotal]->setText(FormataDinheiro(valor));
    r->Txt[C::Parcelas]->setText(QStringLiteral("1"));
    r->Txt[C::Entrada]->setText(QString());
    r->Salvar();
    FechaContas(r);
    qint64 id = 0;
    for (qint64 k : abertos())
        if (!antes.contains(k))
            id = k;
    if (!id) {
        acao += QStringLiteral(": não gravado (%1)").arg(servicos.mensagens.mid(servicos.mensagens.size() - 2).join(" | "));
        Recusada(QStringLiteral("o depósito na ordem %1").arg(numero));
        return;
    }
    // Now and then the customer pays it later: the order holds an open
    // title with nothing received (its checkout replaces it, its delete
    // takes it).
    if (!acima && Chance(30)) {
        acao += QStringLiteral(": em aberto");
        return;
    }
    o->deposito = valor;
    const QString docAntes = AssinaturaDoc(conferencia, false, doc);
    NoTitulo(false, id, o->nome, [&](ContaReceber* j) {
        j->EfetuarPagamento();
        j->Text2[ContaReceber::CaixasPagamento::ValorPago]->setText(FormataDinheiro(valor));
        j->Combo2->setCurrentText(QStringLiteral("DINHEIRO"));
        j->Confirma();
    });
    if (AssinaturaDoc(conferencia, false, doc) != docAntes) {
        modelo.recebido[doc] += valor;
        acao += QStringLiteral(": recebido");
    } else {
        acao += QStringLiteral(": não recebido");
        Recusada(QStringLiteral("o recebimento do depósito na ordem %1").arg(numero));
    }
}

} // namespace tools
