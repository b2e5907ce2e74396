#include "tools/DiaLojaEstado.h"

#include "accounts/RegCheque.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <array>
#include <random>
#include "tools/EspacoNomes.h"

namespace tools {

namespace {

// The last sale number before the day: the till's numbers run ahead of the
// orders' until about step 600, and the orders then reach them.
constexpr qint64 UltimaVendaAntes = 30;

} // namespace

QString ComDigito(const QString& doze)
{
    int soma = 0;
    for (int i = 0; i < 12; ++i)
        soma += (doze[i].digitValue()) * (i % 2 ? 3 : 1);
    return doze + QString::number((10 - soma % 10) % 10);
}



bool DiaLoja::Estado::Prepara(QString* erro)
{
    if (guardada.isEmpty() && !pasta.isValid()) {
        *erro = QStringLiteral("pasta temporária");
        return false;
    }
    if (!guardada.isEmpty()) {
        const QDir d(guardada);
        if (d.exists() && !d.isEmpty()) {
            *erro = QStringLiteral("a pasta %1 não está vazia").arg(guardada);
            return false;
        }
        if (!QDir().mkpath(guardada)) {
            *erro = QStringLiteral("a pasta %1 não foi criada").arg(guardada);
            return false;
        }
    }
    const QString arquivo = QDir(Pasta()).filePath(QString::fromLatin1(Banco::NomeArquivo));
    if (!schema::CriaBancoNovo(arquivo, QStringLiteral("ADMIN"), QStringLiteral("admin"), erro))
        return false;
    DefinePastaPrograma(Pasta());
    GravaIni(QStringLiteral("Impressao"), QStringLiteral("AutoImpressora"), QStringLiteral("False"), ArquivoIni());
    if (servidor) {
        if (schema::ServicoDeTeste().isEmpty()) {
            *erro = QStringLiteral("NORVAT_TESTE_SERVICO não foi definido");
            return false;
        }
        base = schema::BaseDeTeste(arquivo);
        if (base.isEmpty()) {
            *erro = QStringLiteral("o servidor não criou o banco do dia");
            return false;
        }
        DefineServidorBanco(schema::ServicoDeTeste(), base);
        GravaIni(QStringLiteral("Local"), QStringLiteral("Banco"), QStringLiteral("PostgreSQL"), ArquivoIni());
        GravaIni(QStringLiteral("Local"), QStringLiteral("Servico"), schema::ServicoDeTeste(), ArquivoIni());
    }
    for (Banco* b : {&mesa[0], &mesa[1], &conferencia})
        if (!b->Abre(Pasta())) {
            *erro = b->Erro();
            return false;
        }
    Produtos();
    Entra(erro);
    if (!erro->isEmpty())
        return false;
    for (int i = 0; i < 2; ++i) {
        caixas[i].nome = QStringLiteral("CAIXA%1").arg(i + 1);
        AbreCaixa(caixas[i]);
    }
    ConfereLoja(conferencia, modelo, tocados, true); // the receivables before the day: none
    return true;
}

// The shop before the day: ten customers with CPF, a dozen products, and
// the last sale number of the days before (a sale cancelled then), so that
// the day's till sales take the numbers its orders reach a while later.
void DiaLoja::Estado::Produtos()
{
    conferencia.Grava(QStringLiteral("INSERT INTO CadastroNotaFiscal (NumeroPedido, NumeroOS, NumeroNota, Finalizado, "
                                     "Orcamento, Excluido, TipoVenda, ValorTotal, ValorPagar, ValorPago, ValorTroco) "
                                     "VALUES (?, 0, 0, 0, 0, -1, 'Produto', '0,00', '0,00', '0,00', '0,00')"),
                      {UltimaVendaAntes});
    for (int i = 0; i < 10; ++i) {
        const QString cod = QString::number(i + 1);
        conferencia.Grava(QStringLiteral("INSERT INTO Cliente (CodCliente, NomeCliente, CnpjCpf, Telefone, Endereco, "
                                         "Cidade, Excluidos) VALUES (?, ?, ?, ?, ?, ?, 0)"),
                          {cod, QString::fromUtf8(Nomes[i]), QString::fromLatin1(Cpfs[i]), QStringLiteral("1133334444"),
                           QStringLiteral("RUA %1").arg(i + 1), QStringLiteral("SÃO PAULO")});
        clientes << cod;
    }
    for (int i = 0; i < 12; ++i) {
        ProdutoModelo p;
        p.codigo = QString::number(101 + i);
        p.ean = ComDigito(QStringLiteral("7891000%1").arg(101 + i, 5, 10, QLatin1Char('0')));
        p.descricao = QStringLiteral("PECA %1").arg(101 + i);
        p.preco = Centavos(250 + 375 * i);
        p.custo = Centavos(100 + 125 * i);
        p.estoque = 5000;
        conferencia.Grava(QStringLiteral("INSERT INTO Produto (CodPeca, CodEAN13, Descricao, QuantidadeEstoque, "
                                         "QuantidadeMinima, PrecoVenda, PrecoCusto, PrecoMinimo, Excluidos) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                          {p.codigo.toLongLong(), p.ean.toLongLong(), p.descricao, QString::number(p.estoque),
                           QStringLiteral("2"), FormataDinheiro(p.preco), FormataDinheiro(p.custo),
                           FormataDinheiro(Centavos(1))});
        modelo.produtos << p;
    }
}

// What main() does, then ADMIN logs in on the start-up window.
void DiaLoja::Estado::Entra(QString* erro)
{
    apps::PreparaNorvat(*qobject_cast<QApplication*>(QCoreApplication::instance()), sessao);
    apps::IniciaProgramaNorvat(sessao);
    QCoreApplication::processEvents();
    auto* login = SeCarregada<shell::TelaInicial>();
    if (!login) {
        *erro = QStringLiteral("a janela de entrada não abriu: ") + servicos.mensagens.join(QStringLiteral(" | "));
        return;
    }
    login->CUsuario->setCurrentIndex(login->CUsuario->findText(QStringLiteral("ADMIN")));
    login->TxtSenha->setText(QStringLiteral("admin"));
    login->Entrar();
    QCoreApplication::processEvents();
    if (sessao.usuario.nome != QLatin1String("ADMIN"))
        *erro = QStringLiteral("o usuário não entrou: ") + servicos.mensagens.join(QStringLiteral(" | "));
}

void DiaLoja::Estado::AbreCaixa(CaixaDia& c)
{
    c.tela = std::make_unique<TelaDia>(sessao, mesa[&c == &caixas[0] ? 0 : 1], c.nome);
    c.tela->ciclo->UsuarioAtivado();
}

// --- the orders ------------------------------------------------------------------------

OrdemModelo* DiaLoja::Estado::OrdemAo(const std::function<bool(const OrdemModelo&)>& serve, bool todas)
{
    QList<int> candidatas;
    for (int i = 0; i < modelo.ordens.size(); ++i)
        if (!modelo.ordens[i].excluida && (todas || !modelo.ordens[i].lancamentoExcluido) && serve(modelo.ordens[i]))
            candidatas << i;
    if (candidatas.isEmpty())
        return nullptr;
    // The newer orders are worked more often.
    const int k = candidatas.size() > 8 && Chance(70) ? candidatas.size() - 1 - Sorteia(8) : Sorteia(candidatas.size());
    return &modelo.ordens[candidatas[k]];
}

// The orders that appeared since <antes> (their keys) join the model.
void DiaLoja::Estado::NovasOrdens(const QSet<qint64>& antes, bool garantia)
{
    auto q = conferencia.Executa(QStringLiteral("SELECT CodOSAut, CodOs, NomeCliente, CodCliente, Tipo FROM OrdemServico"));
    while (q.next()) {
        const qint64 chave = q.value(0).toLongLong();
        if (antes.contains(chave))
            continue;
        OrdemModelo o;
        o.codOsAut = chave;
        o.codOs = q.value(1).toLongLong();
        o.nome = q.value(2).toString();
        o.codCliente = q.value(3).toString();
        o.tipo = q.value(4).toString();
        o.garantia = garantia;
        NumeroNovo(o);
        modelo.ordens << o;
        tocados.ordens.insert(chave);
    }
}

// A new order's number was never given before, to an order deleted since
// or to any other.
void DiaLoja::Estado::NumeroNovo(const OrdemModelo& o)
{
    if (modelo.numerosOrdens.contains(o.codOs))
        Falha(QStringLiteral("o número %1 foi dado de novo, à ordem de %2").arg(o.codOs).arg(o.nome));
    modelo.numerosOrdens.insert(o.codOs);
}

// An intake at one of the desks: a known customer, or a new one.
void DiaLoja::Estado::Entrada()
{
    orders::CamposOs c;
    orders::OrdemServicoDados::OpcoesGravacao op;
    const int k = Sorteia(clientes.size() + 2);
    if (k < clientes.size()) {
        c.codCliente = clientes[k];
        c.nomeCliente = QString::fromUtf8(Nomes[k % 10]);
        c.cpfCnpj = QString::fromLatin1(Cpfs[k % 10]);
    } else {
        c.nomeCliente = QStringLiteral("CLIENTE NOVO %1").arg(passo);
        c.cpfCnpj = QString::fromLatin1(Cpfs[Sorteia(10)]);
        op.clienteNovo = true;
    }
    c.telefone = QStringLiteral("1133334444");
    c.tipo = QStringLiteral("TV");
    c.marca = QStringLiteral("SEMP");
    c.modelo = QStringLiteral("LE%1").arg(passo);
    c.dataEntrada = DataMostrada(Hoje());
    op.ativaDef = true;
    op.usuario = sessao.usuario.nome;
    op.hoje = Hoje();
    acao = QStringLiteral("entrada de %1").arg(c.nomeCliente);
    try {
        const auto r = orders::OrdemServicoDados::Grava(Mesa(), c, nullptr, op);
        OrdemModelo o;
        o.codOsAut = r.codOsAut;
        o.codOs = r.codOs;
        o.nome = c.nomeCliente;
        o.codCliente = op.clienteNovo ? r.codCliente : c.codCliente;
        o.tipo = c.tipo;
        NumeroNovo(o);
        modelo.ordens << o;
        if (op.clienteNovo && !r.codCliente.isEmpty())
            clientes << r.codCliente;
        tocados.ordens.insert(o.codOsAut);
        acao += QStringLiteral(": ordem %1").arg(o.codOs);
    } catch (const ErroBanco& e) {
        Falha(QStringLiteral("a entrada não foi gravada: ") + e.Texto());
    }
}

// At the bench: a part from stock added, or a stored part taken off, the
// labour typed, repaired or quoted, and saved.
void DiaLoja::Estado::Bancada()
{
    // Now and then an order back on a guarantee of its own: more labour
    // or parts, to be charged when it leaves again.
    OrdemModelo* o = garantiaComExtra && Chance(30) ? OrdemAo([](const OrdemModelo& m) { return m.emGarantia; }) : nullptr;
    if (!o)
        o = OrdemAo([](const OrdemModelo& m) { return m.saida == SaidaOrdem::NaLoja; });
    if (!o)
        return Entrada();
    acao = QStringLiteral("bancada da ordem %1%2")
               .arg(o->codOs)
               .arg(o->emGarantia ? QStringLiteral(" de volta da garantia") : QString());
    TrabalhaBancada(o, Mesa());
}

// The bench's work on order <o> at the desk of <banco>.
void DiaLoja::Estado::TrabalhaBancada(OrdemModelo* o, Banco& banco)
{
    orders::BancadaDados dados(banco);
    const auto lida = dados.LeOrdem(o->codOs, o->codOsAut);
    if (!lida) {
        Falha(QStringLiteral("a bancada não achou a ordem %1").arg(o->codOs));
        return;
    }
    tocados.ordens.insert(o->codOsAut);
    QList<orders::LinhaPecaOs> pecas = dados.Pecas(*lida);
    // A stored part taken off (the bench's "remove" deletes it at once; its
    // stock comes back only by hand).
    if (!pecas.isEmpty() && !o->emGarantia && Chance(30)) {
        const int i = Sorteia(pecas.size());
        const qint64 id = pecas[i].codPecAut;
        if (dados.RemovePeca(*lida, id)) {
            pecas.removeAt(i);
            for (int k = 0; k < o->pecas.size(); ++k)
                if (o->pecas[k].codPecAut == id)
                    o->pecas.removeAt(k);
            acao += QStringLiteral(", peça %1 retirada").arg(id);
        }
    }
    const int novas = Sorteia(3);
    QList<int> produtosNovos;
    for (int n = 0; n < novas; ++n) {
        const int p = Sorteia(modelo.produtos.size());
        const ProdutoModelo& pm = modelo.produtos[p];
        shell::ProdutoEscolhido e;
        e.codPeca = pm.codigo;
        e.descricao = pm.descricao;
        e.precoVenda = FormataDinheiro(pm.preco);
        e.precoCusto = FormataDinheiro(pm.custo);
        e.valorDesconto = FormataDinheiro(Centavos());
        e.precoMinimo = FormataDinheiro(Centavos(1));
        // Lines of several units are common.
        const int unidades = Chance(50) ? 2 + Sorteia(3) : 1;
        orders::AdicionaProdutoLinhas(pecas, e, QString::number(unidades));
        produtosNovos << p;
        acao += QStringLiteral(", +%1x%2").arg(pm.codigo).arg(unidades);
    }
    orders::GravacaoBancada g;
    g.mostrada = *lida;
    g.tecnico = lida->tecnico;
    g.codTecnico = lida->codTecnico;
    g.armazenado = lida->armazenado;
    g.observacao = lida->observacao;
    g.servicoReal = lida->servicoReal;
    g.defeitoReal = lida->defeitoReal;
    g.sintoma = lida->sintoma;
    g.servicoExecutado = lida->servicoExecutado;
    const bool conserta = Chance(45);
    g.situacao = conserta ? orders::SituacaoConserto::Consertado : orders::SituacaoConserto::Orcamento;
    g.statusConserto = orders::TextoSituacao(g.situacao, lida->tipo);
    // Back on a guarantee the work found more to do: the labour goes up.
    const Centavos maoObra = o->emGarantia ? o->maoObra + Centavos(1000 * (1 + Sorteia(8)))
        : Chance(20)                       ? o->maoObra
                                           : Centavos(1000 * (1 + Sorteia(20)) + 25 * Sorteia(4));
    QList<orders::LinhaServicoOs> servicosOs;
    const auto totais = orders::CalculaTotaisOs(servicosOs, pecas, false, FormataDinheiro(maoObra));
    if (!totais.ok) {
        Falha(QStringLiteral("totais da bancada: ") + totais.erro);
        return;
    }
    g.maoObra = totais.totais.maoObra;
    g.valorVenda = totais.totais.pecas;
    g.valorPecas = totais.totais.custo;
    g.valorPagar = totais.totais.pagar;
    g.valorDescontoPeca = totais.totais.desconto;
    g.servicos = dados.Servicos(*lida);
    g.defeitos = dados.Defeitos(*lida);
    g.listaServicos = false;
    g.listaDefeitos = false;
    g.pecas = pecas;
    g.direitos = {true, true, true};
    try {
        dados.Grava(g, Hoje());
    } catch (const ErroBanco& e) {
        Falha(QStringLiteral("a bancada não gravou a ordem %1: %2").arg(o->codOs).arg(e.Texto()));
        return;
    }
    o->maoObra = g.maoObra;
    // The lines as stored now: the new ones got their ids.
    QList<PecaModelo> linhas;
    for (const orders::LinhaPecaOs& l : g.pecas) {
        PecaModelo pm;
        pm.codPecAut = l.codPecAut;
        pm.produto = modelo.ProdutoPorCodigo(l.codigo);
        const auto q = orders::LeQuantidadeOs(l.quantidade);
        pm.quantidade = q ? *q / orders::UmaUnidade : 0;
        for (const PecaModelo& antiga : o->pecas)
            if (antiga.codPecAut == l.codPecAut) {
                pm.baixada = antiga.baixada;
                // A part already taken from stock moves it by the change
                // of its quantity.
                if (pm.baixada && pm.produto >= 0)
                    modelo.produtos[pm.produto].estoque -= pm.quantidade - antiga.quantidade;
            }
        linhas << pm;
    }
    o->pecas = linhas;
    if (conserta)
        BaixaPecas(*o);
    o->consertada = conserta;
    acao += conserta ? QStringLiteral(", consertado") : QStringLiteral(", orçamento");
}

void DiaLoja::Estado::BaixaPecas(OrdemModelo& o)
{
    for (PecaModelo& pm : o.pecas)
        if (!pm.baixada && pm.produto >= 0) {
            modelo.produtos[pm.produto].estoque -= pm.quantidade;
            pm.baixada = true;
        }
}

// A till sale paid in instalments has the order's number: the checkout of
// the order must leave the sale's titles alone.
bool DiaLoja::Estado::EncontraVenda(const OrdemModelo& o) const
{
    if (o.saida != SaidaOrdem::NaLoja)
        return false;
    for (const VendaModelo& v : modelo.vendas)
        if (v.parcelada && v.numeroPedido == o.codOs)
            return true;
    return false;
}

// The customer's answer in the exit window: approved, refused or waiting.
void DiaLoja::Estado::Resposta()
{
    // Now and then an order whose number a till sale in instalments has;
    // mostly an order not approved yet.
    const auto encontra = [this](const OrdemModelo& m) { return !m.aprovada && EncontraVenda(m); };
    OrdemModelo* o = Chance(50) ? OrdemAo(encontra) : nullptr;
    const bool aprova = o && Chance(80);
    if (!o && Chance(80))
        o = OrdemAo([](const OrdemModelo& m) { return m.saida == SaidaOrdem::NaLoja && !m.aprovada; });
    if (!o)
        o = OrdemAo([](const OrdemModelo& m) { return m.saida == SaidaOrdem::NaLoja; });
    if (!o)
        return Entrada();
    auto* s = MostraNaSaida(*o);
    if (!s)
        return;
    tocados.ordens.insert(o->codOsAut);
    const int r = aprova ? 0 : Sorteia(3);
    acao = QStringLiteral("resposta da ordem %1: ").arg(o->codOs);
    if (r == 0) {
        s->Autorizado();
        acao += QStringLiteral("autorizado");
    } else if (r == 1) {
        s->NaoAutorizado();
        acao += QStringLiteral("não autorizado");
    } else {
        s->AguardaAutorizacao();
        acao += QStringLiteral("aguarda");
    }
    if (s->Alterado())
        s->EntregarSalvar();
    if (s->Alterado()) {
        Falha(QStringLiteral("a resposta da ordem %1 não foi gravada: %2").arg(o->codOs).arg(servicos.mensagens.join(" | ")));
        s->SairCancelar();
    }
    o->aprovada = r == 0;
    FechaJanela(s);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// "&Entregar" in the exit window: an approved order goes to the checkout,
// any other leaves as the window says. Now and then an order back on a
// guarantee of its own leaves again.
void DiaLoja::Estado::Entrega()
{
    // An order back on a guarantee of its own, mostly one whose bench work
    // added to what its first exit charged.
    OrdemModelo* o = nullptr;
    if (Chance(35))
        o = OrdemAo([this](const OrdemModelo& m) {
            return m.emGarantia && m.maoObra + m.Pecas(modelo.produtos) > acertado.value(m.codOsAut, m.totalEntregue);
        });
    if (!o && Chance(5))
        o = OrdemAo([](const OrdemModelo& m) { return m.emGarantia; });
    // An approved order whose number a till sale in instalments has.
    if (!o && Chance(60))
        o = OrdemAo([this](const OrdemModelo& m) { return m.aprovada && EncontraVenda(m); });
    // Mostly an order the customer approved.
    if (!o && Chance(70))
        o = OrdemAo([](const OrdemModelo& m) { return m.saida == SaidaOrdem::NaLoja && m.aprovada; });
    if (!o && Chance(80))
        o = OrdemAo([](const OrdemModelo& m) { return m.saida == SaidaOrdem::NaLoja && m.maoObra > Centavos(); });
    if (!o)
        o = OrdemAo([](const OrdemModelo& m) { return m.saida == SaidaOrdem::NaLoja; });
    if (!o)
        return Entrada();
    acao = QStringLiteral("entrega da ordem %1%2%3")
               .arg(o->codOs)
               .arg(o->aprovada ? QStringLiteral(" aprovada") : QString(),
                    o->emGarantia ? QStringLiteral(" de volta da garantia") : QString());
    auto* s = MostraNaSaida(*o);
    if (!s)
        return;
    EntregaNaJanela(*o, s);
}

// "&Entregar" on the order the exit window shows; the checkout when it
// opens. The model follows what was stored.
void DiaLoja::Estado::EntregaNaJanela(OrdemModelo& o, delivery::OrdemServicoSaida* s, bool intercala)
{
    tocados.ordens.insert(o.codOsAut);
    // The checkout replaces the open titles of the order it books.
    tocados.documentos.insert({QStringLiteral("Conserto"), QString::number(o.codOs)});
    // (Back from a guarantee with more work, the extra is mostly charged.)
    servicos.semCobranca = Chance(o.emGarantia ? 15 : 30);
    servicos.perguntouSemCobranca = false;
    // The other desk's change between the decision and the save.
    bool mudou = false;
    if (intercala) {
        servicos.perguntaEsperada = QStringLiteral("Entrega do produto ao cliente");
        servicos.naPergunta = [this, &o, &mudou] {
            acao += QStringLiteral(", a 2 muda na bancada antes da gravação");
            TrabalhaBancada(&o, mesa[1]);
            // The row the decision was made on is no longer stored.
            mudou = true;
        };
    }
    s->EntregarSalvar();
    servicos.naPergunta = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (auto* c = SeCarregada<checkout::RegistraValorSaida>()) {
        RegistraNoCaixa(o);
        c->Sair();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } else {
        const bool saiu = EhSim(conferencia.Valor(QStringLiteral("SELECT Saida FROM OrdemServico WHERE CodOSAut = ?"),
                                                  {o.codOsAut}));
        if (saiu) {
            Saiu(o, SaidaOrdem::SemCobranca);
            acao += servicos.perguntouSemCobranca ? QStringLiteral(": saiu sem o caixa, sem cobrança")
                                                  : QStringLiteral(": saiu sem o caixa");
        } else if (mudou) {
            acao += QStringLiteral(": não saiu (a ordem mudou)");
        } else {
            acao += QStringLiteral(": não saiu");
            Recusada(QStringLiteral("a entrega da ordem %1").arg(o.codOs));
        }
    }
    if (auto* aberta = SeCarregada<delivery::OrdemServicoSaida>()) {
        if (aberta->Alterado())
            aberta->SairCancelar();
        FechaJanela(aberta);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void DiaLoja::Estado::Saiu(OrdemModelo& o, SaidaOrdem como)
{
    o.pecasEntregues = o.Unidades(modelo.produtos);
    const bool garantia = o.emGarantia;
    o.emGarantia = false;
    // An exit settles what lies beyond what earlier exits settled, booked
    // or let go.
    const Centavos total = o.maoObra + o.Pecas(modelo.produtos);
    Centavos& feito = acertado[o.codOsAut];
    const Centavos alem = std::max(total - feito, Centavos());
    feito += alem;
    if (como == SaidaOrdem::SemCobranca && alem > Centavos())
        o.liberada = true;
    // Back from a guarantee and let go without charge: its first exit's
    // money and titles stay the order's.
    if (garantia && como == SaidaOrdem::SemCobranca)
        return;
    o.saida = como;
    o.totalEntregue = total;
    if (como != SaidaOrdem::SemCobranca) {
        // Booked at the checkout (a guarantee's extra: once more): what its
        // bookings charged in all.
        Centavos& c = cobrado[o.codOsAut];
        c += alem;
        o.totalEntregue = c;
        ++o.cobrancas;
        o.pecasVendidas = o.pecasEntregues;
    }
}

// The checkout: a payment form of the shop's list (cash, card, instalments
// with or without money now, cheque), or the debt paid later with part
// paid now; now and then a discount, or a shortfall the clerk lets be.
void DiaLoja::Estado::RegistraNoCaixa(OrdemModelo& o)
{
    auto* c = SeCarregada<checkout::RegistraValorSaida>();
    using C = checkout::RegistraValorSaida::Caixas;
    const Centavos total = DinheiroOuZero(c->Txt[C::Total]->text());
    Centavos desconto;
    const int d = Sorteia(20);
    if (d < 3)
        desconto = Centavos(total.EmCentavos() / 10);
    else if (d < 4)
        desconto = total + Centavos(1000); // above the total
    if (!desconto.EhZero()) {
        c->Txt[C::Desconto]->setText(FormataDinheiro(desconto));
        acao += QStringLiteral(", desconto %1").arg(FormataDinheiro(desconto));
    }
    // A deposit received before the first checkout is not paid again.
    const Centavos antes = o.emGarantia ? Centavos() : o.deposito;
    const Centavos devido = std::max(total - desconto - antes, Centavos());
    const auto& formas = accounts::FormasPagamento();
    SaidaOrdem como;
    Centavos pago = devido;
    bool cheques = false;
    if (Chance(20)) {
        c->OptPagar->click();
        c->DtData->setDate(Hoje().addDays(30));
        pago = Centavos(devido.EmCentavos() * Sorteia(3) / 4);
        como = SaidaOrdem::Depois;
        acao += QStringLiteral(", a pagar depois com %1").arg(FormataDinheiro(pago));
    } else {
        // Often less than due, in a form paid at once: the clerk says what
        // the rest is.
        const bool falta = devido > Centavos() && Chance(45);
        QList<int> opcoes;
        for (int i = 0; i < formas.size(); ++i)
            if (!falta || formas[i].parcelas == 0)
                opcoes << i;
        const accounts::FormaPagamento& f = formas[opcoes[Sorteia(opcoes.size())]];
        c->CForma->setCurrentText(f.nome);
        c->CForma_Click();
        como = f.parcelas > 0 ? SaidaOrdem::Parcelada : SaidaOrdem::AVista;
        if (como == SaidaOrdem::Parcelada) {
            // Instalments, with or without money taken now.
            pago = Chance(50) ? Centavos() : Centavos(devido.EmCentavos() * (1 + Sorteia(3)) / 4);
            cheques = f.cheque && Chance(60);
        } else if (falta) {
            // The rest a debt of the customer (due on a day the clerk
            // picks) or a discount.
            pago = Centavos(devido.EmCentavos() * Sorteia(4) / 4);
            // By turns, so a day has both.
            const bool divida = faltas++ % 2 == 0;
            servicos.restante = divida ? platform::Resposta::Sim : platform::Resposta::Nao;
            if (divida)
                c->DtData->setDate(Hoje().addDays(15 + Sorteia(30)));
            acao += divida ? QStringLiteral(", falta fica como dívida") : QStringLiteral(", falta vira desconto");
        } else if (Chance(30)) {
            pago = devido + Centavos(500 * (1 + Sorteia(4)));
        }
        acao += QStringLiteral(", %1").arg(f.nome);
    }
    c->Txt[C::Pago]->setText(FormataDinheiro(pago));
    acao += QStringLiteral(", pago %1").arg(FormataDinheiro(pago));
    servicos.chequeAgora = cheques;
    c->Registra();
    // A debt waits for the day the clerk chooses for it: chosen, and
    // "Registra" again.
    if (!servicos.mensagens.isEmpty() && servicos.mensagens.last().startsWith(QStringLiteral("Escolha em \"Data escolhida:\""))) {
        c->DtData->setDate(Hoje().addDays(15 + Sorteia(30)));
        c->Registra();
    }
    servicos.chequeAgora = false;
    servicos.restante = platform::Resposta::Sim;
    const bool saiu =
        EhSim(conferencia.Valor(QStringLiteral("SELECT Saida FROM OrdemServico WHERE CodOSAut = ?"), {o.codOsAut}));
    if (!saiu) {
        acao += QStringLiteral(": não registrada (%1)").arg(servicos.mensagens.mid(servicos.mensagens.size() - 2).join(" | "));
        // A discount above the total is refused; any other checkout stands
        // (a deposit above what is due is given back as change).
        if (desconto <= total)
            Recusada(QStringLiteral("o registro da saída da ordem %1").arg(o.codOs));
        if (auto* j = SeCarregada<accounts::RegCheque>())
            FechaJanela(j);
        return;
    }
    const bool primeira = !o.emGarantia;
    o.pago = pago;
    // The checkout takes from stock the parts the bench did not.
    BaixaPecas(o);
    Saiu(o, como);
    if (primeira)
        ChequesDoCaixa(o);
    else if (auto* j = SeCarregada<accounts::RegCheque>())
        FechaJanela(j);
}

OrdemModelo* DiaLoja::Estado::OrdemDeGarantia()
{
    return OrdemAo([](const OrdemModelo& m) {
        return m.saida != SaidaOrdem::NaLoja && !m.garantia && !m.emGarantia;
    });
}

delivery::OrdemServicoSaida* DiaLoja::Estado::MostraNaSaida(const OrdemModelo& o)
{
    auto* s = Janela<delivery::OrdemServicoSaida>(sessao);
    Janelas::Mostra(s);
    if (!s->MostraOrdem(o.codOs, o.codOsAut)) {
        Falha(QStringLiteral("a saída não mostrou a ordem %1").arg(o.codOs));
        return nullptr;
    }
    return s;
}

// The paths a clerk takes less often on an order: its customer's name
// corrected at the intake, the labour of an order that left typed again, a
// deposit before its checkout, the order deleted, its booking deleted.
void DiaLoja::Estado::OutrosCaminhos()
{
    const int r = Sorteia(5);
    if (r == 0 && nomeCorrigido)
        return CorrigeNome();
    if (r == 1 && maoObraDepois)
        return MaoObraDepois();
    if (r == 2 && depositos)
        return Deposito();
    if (r == 3 && exclusoes)
        return ExcluiOrdem();
    if (r == 4 && exclusoes)
        return ExcluiLancamento();
    Bancada();
}

// A guarantee return of an order that left: a new order for the customer.
void DiaLoja::Estado::Garantia()
{
    OrdemModelo* o = OrdemDeGarantia();
    if (!o)
        return Entrega();
    acao = QStringLiteral("retorno de garantia da ordem %1").arg(o->codOs);
    QSet<qint64> antes;
    for (const OrdemModelo& m : modelo.ordens)
        antes.insert(m.codOsAut);
    auto* s = MostraNaSaida(*o);
    if (!s)
        return;
    s->GarantiaConserto(); // "é garantia?" yes, "nova O.S?" yes
    if (auto* e = SeCarregada<orders::OrdemServicoEntrada>()) {
        e->ExcluirSalvar();
        FechaJanela(e);
    }
    FechaJanela(s);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    NovasOrdens(antes, true);
}

void DiaLoja::Estado::TocaDocumento(const Documento& d)
{
    if (d.first == QLatin1String("Conserto")) {
        for (const OrdemModelo& o : modelo.ordens)
            if (QString::number(o.codOs) == d.second)
                tocados.ordens.insert(o.codOsAut);
    } else if (d.first == QLatin1String("Venda")) {
        tocados.vendas.insert(d.second.toLongLong());
    }
}

// The parts-out window's work on an order: a part sent to it ("Oficina"),
// or an applied part taken off its list ("Ver O.S", "Excluir"); the stock
// of a part taken off comes back with it when it had left.
void DiaLoja::Estado::SaidaProduto()
{
    OrdemModelo* o = OrdemAo([](const OrdemModelo& m) { return m.saida == SaidaOrdem::NaLoja; });
    if (!o)
        return Entrada();
    products::SaidaProdutoDados dados(Mesa());
    const QString numero = QString::number(o->codOs);
    tocados.ordens.insert(o->codOsAut);
    if (!o->pecas.isEmpty() && Chance(50)) {
        const QList<products::ItemSaida> itens = dados.Lista(products::ListagemSaida::PecasAplicadas, numero);
        if (itens.isEmpty()) {
            Falha(QStringLiteral("a saída de produto não lista as peças da ordem %1").arg(o->codOs));
            return;
        }
        const products::ItemSaida& item = itens[Sorteia(itens.size())];
        acao = QStringLiteral("saída de produto: peça %1 (%2) tirada da ordem %3").arg(item.chave).arg(item.codPeca).arg(o->codOs);
        if (!dados.RemovePeca(item.chave, numero))
            return;
        for (int k = 0; k < o->pecas.size(); ++k)
            if (o->pecas[k].codPecAut == item.chave) {
                if (o->pecas[k].baixada && o->pecas[k].produto >= 0)
                    modelo.produtos[o->pecas[k].produto].estoque += o->pecas[k].quantidade;
                o->pecas.removeAt(k);
            }
        return;
    }
    const int p = Sorteia(modelo.produtos.size());
    const ProdutoModelo& pm = modelo.produtos[p];
    acao = QStringLiteral("saída de produto: %1 enviado para a ordem %2").arg(pm.codigo).arg(o->codOs);
    QSet<qint64> antes;
    for (const PecaModelo& l : o->pecas)
        antes.insert(l.codPecAut);
    dados.EnviaPeca(numero, pm.codigo, QString());
    const auto [onde, chave] = PecasDaOrdem(conferencia, *o);
    auto q = conferencia.Executa(QStringLiteral("SELECT CodPecAut FROM PecasAplicadas WHERE %1").arg(onde), chave);
    while (q.next())
        if (!antes.contains(q.value(0).toLongLong())) {
            PecaModelo l;
            l.codPecAut = q.value(0).toLongLong();
            l.produto = p;
            l.quantidade = 1;
            o->pecas << l;
        }
}

bool DiaLoja::Estado::EscolheNoBalcao(orderdesk::OrcamentoPedido* o, const QString& descricao)
{
    using orderdesk::OrcamentoPedido;
    o->txtBusca[OrcamentoPedido::CaixasBusca::BuscaDescricao]->setText(descricao);
    o->txtBusca_Enter(OrcamentoPedido::CaixasBusca::BuscaDescricao);
    if (o->ModeloLBusca->rowCount() != 1)
        return false;
    o->LBusca->setCurrentIndex(o->ModeloLBusca->index(0, 0));
    Digita(o->LBusca, QStringLiteral("\n"));
    return true;
}

void DiaLoja::Estado::AdicionaNoBalcao(orderdesk::OrcamentoPedido* o, int quantidade)
{
    using orderdesk::OrcamentoPedido;
    Digita(o->TxtItem[OrcamentoPedido::Itens::Quantidade], QString::number(quantidade) + QLatin1Char('\n'));
    Digita(o->TxtItem[OrcamentoPedido::Itens::ComDesconto], QStringLiteral("\n"));
    o->Adiciona();
}

// The order desk: a sale order or a quote for a customer, items found by
// description, saved; a quote is now and then turned into a sale order and
// saved again. A saved sale order holds its items' stock until the till
// finalises it.
void DiaLoja::Estado::Balcao()
{
    using orderdesk::OrcamentoPedido;
    auto* o = Janela<OrcamentoPedido>(sessao);
    Janelas::Mostra(o);
    const bool orcamento = Chance(40);
    o->OptPedido[orcamento ? OrcamentoPedido::OpcoesPedido::Orcamento : OrcamentoPedido::OpcoesPedido::Venda]->click();
    const int k = Sorteia(10);
    o->TxtCPFCNPJ->setText(QString::fromLatin1(Cpfs[k]));
    o->TxtCPFCNPJ_Enter();
    QMap<QString, qint64> itens;
    const int n = 1 + Sorteia(3);
    for (int i = 0; i < n; ++i) {
        const int p = Sorteia(modelo.produtos.size());
        const ProdutoModelo& pm = modelo.produtos[p];
        if (!EscolheNoBalcao(o, pm.descricao))
            continue;
        const int q = 1 + Sorteia(2);
        AdicionaNoBalcao(o, q);
    }
    // What the order's list holds (a product added twice is one line).
    for (const pos::LinhaVenda& l : o->Ciclo().Linhas())
        itens[l.codigo] += l.quantidade.Milesimos() / 1000;
    acao = QStringLiteral("balcão: %1 de %2").arg(orcamento ? QStringLiteral("orçamento") : QStringLiteral("pedido"),
                                                   QString::fromUtf8(Nomes[k]));
    if (itens.isEmpty()) {
        o->Sair();
        FechaJanela(o);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return;
    }
    o->SalvaPedido();
    bool venda = !orcamento;
    if (orcamento && Chance(50)) {
        // The quote turned into a sale order.
        o->OptPedido[OrcamentoPedido::OpcoesPedido::Venda]->click();
        o->SalvaPedido();
        venda = true;
        acao += QStringLiteral(" virou pedido");
    }
    const qint64 numero = o->Ciclo().Pedido().numeroPedido.toLongLong();
    acao += QStringLiteral(" %1").arg(numero);
    if (numero <= 0)
        Recusada(QStringLiteral("o pedido do balcão"));
    if (venda && numero > 0) {
        for (auto it = itens.cbegin(); it != itens.cend(); ++it)
            modelo.produtos[modelo.ProdutoPorCodigo(it.key())].estoque -= it.value();
        pedidosBalcao.insert(numero, itens);
    }
    o->Sair();
    if (Carregada<OrcamentoPedido>())
        FechaJanela(o);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A desk's sale order opened at a free till from its list of pending
// orders and finalised there.
void DiaLoja::Estado::AbrePedidoNoCaixa(CaixaDia& c)
{
    pos::CicloVenda& ciclo = *c.tela->ciclo;
    ciclo.ListaPedidosPendentes();
    const auto& pendentes = ciclo.Pendentes();
    QList<int> linhas;
    for (int i = 0; i < pendentes.size(); ++i)
        if (pedidosBalcao.contains(pendentes[i].pedido.toLongLong()))
            linhas << i;
    if (linhas.isEmpty())
        return VendeNoCaixa(c);
    const int linha = linhas[Sorteia(linhas.size())];
    const qint64 numero = pendentes[linha].pedido.toLongLong();
    ciclo.Lped_Click(linha);
    if (ciclo.Venda().numeroPedido.toLongLong() != numero) {
        acao += QStringLiteral("pedido %1 não abriu").arg(numero);
        Recusada(QStringLiteral("a abertura do pedido %1 no %2").arg(numero).arg(c.nome));
        return;
    }
    c.itens = pedidosBalcao.value(numero);
    acao += QStringLiteral("pedido %1 aberto, ").arg(numero);
    // The desk changes the order the till shows: the till sells what is
    // stored when it finalises, or refuses.
    const bool mudado = balcaoECaixa && Chance(50);
    if (mudado) {
        MudaPedidoNoBalcao(numero, pendentes[linha].codAuto);
        c.itens = pedidosBalcao.value(numero);
    }
    FinalizaNoCaixa(c, mudado);
    if (c.tela->ciclo->Venda().finalizado) {
        pedidosBalcao.remove(numero);
        return;
    }
    // Not finalised: the till lets the order go back to the list (its
    // stock stays held by the stored order; units scanned beyond it come
    // back).
    c.tela->ciclo->InicioVenda();
    const QMap<QString, qint64> guardado = pedidosBalcao.value(numero);
    for (auto it = c.itens.cbegin(); it != c.itens.cend(); ++it)
        if (it.value() > guardado.value(it.key()))
            modelo.produtos[modelo.ProdutoPorCodigo(it.key())].estoque += it.value() - guardado.value(it.key());
    c.itens.clear();
    acao += QStringLiteral(", liberado");
}

void DiaLoja::Estado::MudaPedidoNoBalcao(qint64 numero, const QString& codPedido)
{
    using orderdesk::OrcamentoPedido;
    const auto guardados = [this, numero] {
        QMap<QString, qint64> r;
        auto q = conferencia.Executa(QStringLiteral("SELECT CodPeca, Quantidade FROM CadastroPecasNota WHERE "
                                                    "NumeroPedido = ? AND COALESCE(TipoVenda, '') <> 'Conserto'"),
                                     {numero});
        while (q.next())
            if (const auto u = LeNumeroDecimal(QStringView(q.value(1).toString()).trimmed(), 4))
                r[q.value(0).toString()] += *u / 10000;
        return r;
    };
    const QMap<QString, qint64> antes = guardados();
    auto* o = Janela<OrcamentoPedido>(sessao);
    Janelas::Mostra(o);
    acao += QStringLiteral("o balcão abre o pedido %1").arg(numero);
    if (o->AbrePedidoOrcamento(codPedido, QString::number(numero))) {
        const ProdutoModelo& pm = modelo.produtos[Sorteia(modelo.produtos.size())];
        if (EscolheNoBalcao(o, pm.descricao)) {
            AdicionaNoBalcao(o, 1);
            o->SalvaPedido();
            acao += QStringLiteral(", +%1x1 e salva, ").arg(pm.codigo);
        }
    } else {
        acao += QStringLiteral(" (não abriu), ");
    }
    o->Sair();
    if (Carregada<OrcamentoPedido>())
        FechaJanela(o);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // What the desk's save holds now: its stock left with it.
    const QMap<QString, qint64> depois = guardados();
    QSet<QString> codigos;
    for (auto it = antes.cbegin(); it != antes.cend(); ++it)
        codigos.insert(it.key());
    for (auto it = depois.cbegin(); it != depois.cend(); ++it)
        codigos.insert(it.key());
    for (const QString& k : codigos) {
        const int p = modelo.ProdutoPorCodigo(k);
        if (p >= 0)
            modelo.produtos[p].estoque -= depois.value(k) - antes.value(k);
    }
    if (depois != antes)
        pedidosBalcao[numero] = depois;
}

// --- the tills ---------------------------------------------------------------------------

void DiaLoja::Estado::Caixa()
{
    CaixaDia& c = caixas[Sorteia(2)];
    const auto estado = c.tela->ciclo->Estado();
    acao = QStringLiteral("%1: ").arg(c.nome);
    using E = pos::CicloVenda::EstadoCaixa;
    if (estado == E::Salva || estado == E::Finalizada) {
        c.tela->ciclo->InicioVenda(); // "Libera"
        acao += QStringLiteral("libera");
        c.itens.clear();
        return;
    }
    if (estado == E::Livre && !pedidosBalcao.isEmpty() && Chance(40))
        return AbrePedidoNoCaixa(c);
    if (estado == E::Aberta && !c.itens.isEmpty()) {
        const int r = Sorteia(100);
        if (r < 10) {
            // "Cancela": the items go back to stock.
            c.tela->ciclo->InicioVenda();
            if (c.tela->ciclo->Estado() == E::Livre) {
                for (auto it = c.itens.cbegin(); it != c.itens.cend(); ++it)
                    modelo.produtos[modelo.ProdutoPorCodigo(it.key())].estoque += it.value();
                c.itens.clear();
                acao += QStringLiteral("cancela");
            } else {
                acao += QStringLiteral("cancelamento recusado");
            }
            return;
        }
        if (r < 18)
            return ReiniciaCaixa(c);
        if (r < 55)
            return FinalizaNoCaixa(c);
    }
    VendeNoCaixa(c);
}

// Items scanned (now and then a code the shop does not have), a price
// changed or an item removed.
void DiaLoja::Estado::VendeNoCaixa(CaixaDia& c)
{
    pos::CicloVenda& ciclo = *c.tela->ciclo;
    const int n = 1 + Sorteia(3);
    for (int k = 0; k < n; ++k) {
        if (Chance(10)) {
            ciclo.EnterItem(0, QStringLiteral("7890000000001"));
            acao += QStringLiteral("código desconhecido, ");
            continue;
        }
        const int p = Sorteia(modelo.produtos.size());
        ProdutoModelo& pm = modelo.produtos[p];
        const int antes = ciclo.Linhas().size();
        const QString quantidade = Chance(20) ? QStringLiteral("2") : QString();
        c.tela->quantidade = quantidade;
        ciclo.EnterItem(0, pm.ean);
        const qint64 unidades = quantidade.isEmpty() ? 1 : 2;
        bool entrou = ciclo.Linhas().size() > antes;
        if (!entrou)
            for (const pos::LinhaVenda& l : ciclo.Linhas())
                entrou = entrou || l.codigo == pm.codigo;
        if (entrou) {
            pm.estoque -= unidades;
            c.itens[pm.codigo] += unidades;
            acao += QStringLiteral("%1x%2, ").arg(pm.codigo).arg(unidades);
        }
    }
    if (!ciclo.Linhas().isEmpty() && Chance(15)) {
        // A price changed on an item ("Por:").
        const int linha = Sorteia(ciclo.Linhas().size());
        ciclo.ClicaLProd(linha);
        const Centavos de = ciclo.Linhas()[linha].unitario.Valor();
        QString qtd = ciclo.Linhas()[linha].quantidade.Texto();
        c.tela->itens->AlteraItem(linha, de, Centavos(de.EmCentavos() * 9 / 10), qtd);
        acao += QStringLiteral("preço alterado, ");
    }
    if (ciclo.Linhas().size() > 1 && Chance(10)) {
        const int linha = Sorteia(ciclo.Linhas().size());
        const QString codigo = ciclo.Linhas()[linha].codigo;
        const qint64 q = ciclo.Linhas()[linha].quantidade.Milesimos();
        ciclo.ClicaLProd(linha);
        if (c.tela->itens->RemoveItem(linha)) {
            const qint64 u = q / 1000;
            modelo.produtos[modelo.ProdutoPorCodigo(codigo)].estoque += u;
            c.itens[codigo] -= u;
            if (c.itens[codigo] <= 0)
                c.itens.remove(codigo);
            acao += QStringLiteral("item %1 removido, ").arg(codigo);
        }
    }
}

// The sale discount or surcharge, the amount paid and a payment form, then
// "&Finaliza"; now and then an item scanned while the payment terms are
// open. In instalments the money handed over is a down payment, often
// none.
void DiaLoja::Estado::FinalizaNoCaixa(CaixaDia& c, bool outraMesa)
{
    TelaDia& t = *c.tela;
    const int d = Sorteia(10);
    if (d < 2)
        t.Desconto(QStringLiteral("10"), true, false);
    else if (d < 3)
        t.Desconto(QStringLiteral("5,00"), false, false);
    else if (d < 4)
        t.Desconto(QStringLiteral("3,50"), false, true);
    else if (d < 5)
        t.Desconto(QStringLiteral("150"), Chance(50), false); // above the total
    else
        t.Desconto(QString(), false, false);
    const Centavos pagar = t.ciclo->Valores().pagar;
    // The discount typed is within the total.
    const bool valida = pagar > Centavos();
    const QStringList formas = pos::FormasPagamento();
    // An item scanned while the terms are open, after a big note was typed
    // (in instalments, or not); the order another desk changed is paid with
    // one too.
    const bool escaneia = escaneiaPagando && Chance(15);
    QStringList escolhidas;
    for (const QString& f : formas) {
        const auto tf = pos::TermoDa(f);
        const bool emParcelas = tf && tf->parcelas > 0;
        if ((outraMesa && !emParcelas) || (!outraMesa && escaneia && emParcelas && Chance(70)))
            escolhidas << f;
    }
    if (escolhidas.isEmpty())
        escolhidas = formas;
    t.forma = escolhidas[Sorteia(escolhidas.size())];
    auto termo = pos::TermoDa(t.forma);
    // Nothing to pay later: paid at once.
    if (termo && termo->parcelas > 0 && pagar <= Centavos()) {
        t.forma = formas.first();
        termo = pos::TermoDa(t.forma);
    }
    const bool parcelada = termo && termo->parcelas > 0;
    // A sale in instalments: what the customer hands over now (often
    // nothing), the instalments take the rest; else the whole, or more.
    const Centavos pago = escaneia || outraMesa       ? pagar + Centavos(10000 * (1 + Sorteia(3)))
        : parcelada && parcelasNoCaixa ? (Chance(50) ? Centavos() : Centavos(pagar.EmCentavos() * (1 + Sorteia(3)) / 4))
                                       : pagar + (Chance(30) ? Centavos(1000) : Centavos());
    t.Pago(pago);
    if (termo && termo->exigeCliente) {
        const int k = Sorteia(10);
        if (const auto cliente = pos::LeClientePedido(conferencia, clientes[k]))
            t.ciclo->Venda().cliente = *cliente;
    }
    // An item scanned while the payment terms are open: it joins the sale
    // (what is paid and owed follows it), or the till refuses it.
    bool escaneou = false;
    if (escaneia) {
        t.comFormaAberta = [this, &c, &escaneou] {
            pos::CicloVenda& ciclo = *c.tela->ciclo;
            ProdutoModelo& pm = modelo.produtos[Sorteia(modelo.produtos.size())];
            QMap<QString, qint64> antes;
            for (const pos::LinhaVenda& l : ciclo.Linhas())
                antes[l.codigo] += l.quantidade.Milesimos() / 1000;
            c.tela->quantidade.clear();
            ciclo.EnterItem(0, pm.ean);
            QMap<QString, qint64> depois;
            for (const pos::LinhaVenda& l : ciclo.Linhas())
                depois[l.codigo] += l.quantidade.Milesimos() / 1000;
            const qint64 unidades = depois.value(pm.codigo) - antes.value(pm.codigo);
            acao += QStringLiteral(", %1 passado com a forma aberta").arg(pm.codigo);
            if (unidades > 0) {
                pm.estoque -= unidades;
                c.itens[pm.codigo] += unidades;
                escaneou = true;
            } else {
                acao += QStringLiteral(" (recusado)");
            }
        };
    }
    t.gravou.reset();
    acao += QStringLiteral("finaliza (%1, a pagar %2, pago %3)").arg(t.forma, FormataDinheiro(pagar), FormataDinheiro(pago));
    t.ciclo->Finaliza();
    t.comFormaAberta = nullptr;
    if (!t.gravou || !*t.gravou) {
        acao += QStringLiteral(": não finalizada (%1)").arg(servicos.mensagens.mid(servicos.mensagens.size() - 1).join(" | "));
        t.ZeraDesconto();
        // (After an item scanned at the payment, what was typed may no
        // longer pay for the sale.)
        if (valida && !escaneou && !outraMesa)
            Recusada(QStringLiteral("a venda de %1 em %2").arg(c.nome, t.forma));
        return;
    }
    t.ZeraDesconto();
    VendaModelo v;
    v.caixa = c.nome;
    v.numeroPedido = t.ciclo->Venda().numeroPedido.toLongLong();
    v.itens = c.itens;
    v.finalizada = true;
    v.parcelada = parcelada;
    v.entrada = parcelada ? pago : Centavos();
    modelo.vendas << v;
    tocados.vendas.insert(v.numeroPedido);
    tocados.documentos.insert({QStringLiteral("Venda"), QString::number(v.numeroPedido)});
    acao += QStringLiteral(": venda %1").arg(v.numeroPedido);
    c.itens.clear();
}

// The till stops with a sale open (the program killed) and starts again:
// the open sale is offered, and continued or cancelled.
void DiaLoja::Estado::ReiniciaCaixa(CaixaDia& c)
{
    c.tela.reset();
    const bool continua = Chance(60);
    servicos.respostas = {continua ? platform::Resposta::Sim : platform::Resposta::Nao};
    AbreCaixa(c);
    servicos.respostas.clear();
    if (continua) {
        acao += QStringLiteral("parado e continuado");
        QMap<QString, qint64> naLista;
        for (const pos::LinhaVenda& l : c.tela->ciclo->Linhas())
            naLista[l.codigo] += l.quantidade.Milesimos() / 1000;
        if (naLista != c.itens)
            Falha(QStringLiteral("%1 continuado com outros itens do que os vendidos").arg(c.nome));
    } else {
        acao += QStringLiteral("parado e cancelado");
        for (auto it = c.itens.cbegin(); it != c.itens.cend(); ++it)
            modelo.produtos[modelo.ProdutoPorCodigo(it.key())].estoque += it.value();
        c.itens.clear();
    }
}

} // namespace tools

namespace tools {

DiaLoja::DiaLoja(quint64 semente, bool servidor) : e_(std::make_unique<Estado>(semente, servidor)) {}

DiaLoja::~DiaLoja()
{
    for (CaixaDia& c : e_->caixas)
        c.tela.reset();
    Janelas::DescarregaTodas();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Acoes::Limpa();
    // The program's shared connections, before its database goes.
    for (int i = 1; i <= 5; ++i)
        shell::DisconectaModulo(i);
    for (Banco& b : e_->mesa)
        b.Fecha();
    e_->conferencia.Fecha();
    if (!e_->base.isEmpty()) {
        DefineServidorBanco({});
        // A shop kept stays on the server too.
        if (e_->guardada.isEmpty())
            schema::ApagaBaseDeTeste(e_->base);
    }
    DefinePastaPrograma({});
}

void DiaLoja::Guarda(const QString& pasta)
{
    e_->guardada = pasta;
}

QString DiaLoja::BaseNoServidor() const
{
    return e_->base;
}

bool DiaLoja::Prepara(QString* erro)
{
    return e_->Prepara(erro);
}

QString DiaLoja::Passo(int n)
{
    Estado& e = *e_;
    e.passo = n;
    e.acao.clear();
    e.tocados = {};
    e.servicos.mensagens.clear();
    e.servicos.agora = e.servicos.agora.addSecs(60);
    const int r = e.Sorteia(100);
    try {
        if (r < 10)
            e.Entrada();
        else if (r < 23)
            e.Bancada();
        else if (r < 33)
            e.Resposta();
        else if (r < 43)
            e.Entrega();
        else if (r < 45)
            e.Garantia();
        else if (r < 47)
            e.GarantiaNaMesma();
        else if (r < 55)
            e.Contas();
        else if (r < 60)
            e.Cheque();
        else if (r < 63)
            e.SaidaProduto();
        else if (r < 65)
            e.SaidaProdutoSaiu();
        else if (r < 69)
            e.Balcao();
        else if (r < 71)
            e.BalcaoLargado();
        else if (r < 76)
            e.DuasMesas();
        else if (r < 78)
            e.Visita();
        else if (r < 80)
            e.Cartao();
        else if (r < 84)
            e.OutrosCaminhos();
        else
            e.Caixa();
    } catch (const std::exception& x) {
        e.Falha(QStringLiteral("erro: ") + QString::fromUtf8(x.what()));
    }
    QCoreApplication::processEvents();
    const bool tudo = n % 250 == 0;
    for (const QString& f : ConfereLoja(e.conferencia, e.modelo, e.tocados, tudo))
        e.Falha(f);
    return e.acao;
}

void DiaLoja::ConfereTudo()
{
    Estado& e = *e_;
    e.acao = QStringLiteral("fim do dia");
    e.tocados = {};
    for (const QString& f : ConfereLoja(e.conferencia, e.modelo, e.tocados, true))
        e.Falha(f);
}

void DiaLoja::LigaTodos()
{
    Estado& e = *e_;
    e.garantiaComExtra = e.parcelasNoCaixa = e.escaneiaPagando = e.balcaoECaixa = e.nomeCorrigido = e.maoObraDepois =
        e.depositos = e.chequesDaVenda = e.chequeDuasMesas = e.visitaRecusadaConta = e.exclusoes = true;
}

const QList<Violacao>& DiaLoja::Violacoes() const
{
    return e_->violacoes;
}

Banco& DiaLoja::BancoDaLoja()
{
    return e_->conferencia;
}

} // namespace tools
