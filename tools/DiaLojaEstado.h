#pragma once
// The generated shop day's state, shared by the files of its steps: the
// stand-ins of the services a clerk answers, the till windows as the sale
// cycle sees them, the model, the desks' connections and the generator.

#include "accounts/MovimentoConta.h"
#include "accounts/TabelaPagamento.h"
#include "apps/ProgramaNorvat.h"
#include "checkout/RegistraValorSaida.h"
#include "delivery/OrdemServicoSaida.h"
#include "nucleo/Banco.h"
#include "nucleo/Ini.h"
#include "nucleo/Sessao.h"
#include "orders/BancadaDados.h"
#include "orders/LinhasOs.h"
#include "orders/OrdemServicoDados.h"
#include "orders/OrdemServicoEntrada.h"
#include "orders/TotaisOs.h"
#include "orderdesk/OrcamentoPedido.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "platform/saida/ServicosSaida.h"
#include "platform/saida/SuperficieGravacao.h"
#include "platform/testes/Teclado.h"
#include "pos/CicloVenda.h"
#include "pos/DadosVenda.h"
#include "pos/GravacaoVenda.h"
#include "pos/ItensCaixa.h"
#include "pos/TermosPagamento.h"
#include "pos/ValoresCaixa.h"
#include "products/SaidaProdutoDados.h"
#include "schema/BancoNovo.h"
#include "schema/testes/BancoServidor.h"
#include "shell/Acoes.h"
#include "shell/Conectar.h"
#include "shell/Funcoes.h"
#include "shell/TelaInicial.h"
#include "tools/ConfereLoja.h"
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
#include <functional>
#include <random>
#include "tools/DiaLoja.h"
#include "tools/EspacoNomes.h"

namespace accounts { class ContaReceber; }
namespace ordercard { class CadCompleto; }

namespace tools {


// The answers a clerk gives: yes to every question but the offers to
// print and to register cheques now (no printer, no cheque form in the
// day); the texts shown are kept for the step's report.
class ServicosDia : public Servicos {
public:
    ServicosDia() { DefineSistema(this); }
    ~ServicosDia() override { DefineSistema(nullptr); }

    Resposta Mensagem(const QString& texto, Icone, Botoes botoes, const QString&) override
    {
        mensagens << texto;
        // What another desk does while this one's question waits (once).
        if (naPergunta && texto.startsWith(perguntaEsperada)) {
            const auto faz = std::move(naPergunta);
            naPergunta = nullptr;
            faz();
        }
        if (botoes != Botoes::SimNao && botoes != Botoes::SimNaoCancelar && botoes != Botoes::SimNaoSemPadrao)
            return botoes == Botoes::RepetirCancelar ? Resposta::Cancelar : Resposta::Ok;
        if (!respostas.isEmpty())
            return respostas.takeFirst();
        const QString t = texto.toLower();
        // What is not paid now: a debt of the customer or a discount.
        if (t.startsWith(QLatin1String("falta pagar")))
            return restante;
        // Letting a device go uncharged: the clerk's choice of the step.
        if (t.contains(QStringLiteral("sem cobrança"))) {
            perguntouSemCobranca = true;
            return semCobranca ? Resposta::Sim : Resposta::Nao;
        }
        // The cheques of a plan registered now: the step's choice.
        if (t.contains(QLatin1String("cheque")))
            return chequeAgora ? Resposta::Sim : Resposta::Nao;
        if (t.contains(QLatin1String("imprimir")) || t.contains(QLatin1String("recibo")))
            return Resposta::Nao;
        return Resposta::Sim;
    }
    std::optional<QString> Entrada(const QString&, const QString&, const QString&) override { return std::nullopt; }
    void Encerra() override {}
    bool IniciaPrograma(const QString&, bool) override { return false; }
    bool IniciaComando(const QString&, const QStringList&) override { return false; }
    bool AbreEndereco(const QUrl&) override { return false; }
    bool AbreArquivo(const QString&) override { return false; }
    QDateTime Agora() override { return agora; }
    QString EscolheArquivoAbrir(const QString&, const QString&, const QString&) override { return {}; }
    QString EscolheArquivoSalvar(const QString&, const QString&, const QString&) override { return {}; }
    bool OutraCopiaAberta(const QString&) override { return false; }

    QStringList mensagens;
    QList<Resposta> respostas; // answers given first, in order
    bool semCobranca = false;  // a device may leave uncharged
    bool perguntouSemCobranca = false;
    bool chequeAgora = false;  // the cheques of a plan are registered now
    Resposta restante = Resposta::Sim; // "Falta pagar": Sim a debt, Nao a discount
    // Run when a question beginning with <perguntaEsperada> is asked.
    std::function<void()> naPergunta;
    QString perguntaEsperada;
    QDateTime agora = QDateTime(QDate(2026, 12, 14), QTime(8, 0));
};

// Printing goes to a recording surface: the day has no printer.
class SaidaDia : public ServicosSaida {
public:
    SaidaDia() { DefineSaida(this); }
    ~SaidaDia() override { DefineSaida(nullptr); }
    bool EscolheImpressora(QWidget*) override { return false; }
    QString ImpressoraAtual() override { return QStringLiteral("Gravação"); }
    std::unique_ptr<SuperficieImpressao> NovoDocumento(const QString&) override
    {
        return std::make_unique<SuperficieGravacao>();
    }
    ResultadoPrograma ExecutaPrograma(const QString&, const QStringList&, int) override { return {}; }
    QString LocalizaPrograma(const QString&) override { return {}; }
};

// The till's window as the sale cycle sees it: the quantity box, what the
// cashier types into the money boxes and the hand-overs to the payment
// terms and the header writer, done as the till window does them.
class TelaDia : public pos::TelaCaixaMuda {
    Sessao& sessao_;
    Banco& banco_;

public:
    TelaDia(Sessao& sessao, Banco& banco, const QString& caixa)
        : sessao_(sessao), banco_(banco), dados(banco, caixa)
    {
        ciclo = std::make_unique<pos::CicloVenda>(sessao_, *this, dados);
        itens = std::make_unique<pos::ItensCaixa>(*ciclo, dados);
        ciclo->Carrega();
    }

    pos::DadosVendaBanco dados;
    std::unique_ptr<pos::CicloVenda> ciclo;
    std::unique_ptr<pos::ItensCaixa> itens;
    QString quantidade;
    // What the till said on its notice line (refused scans).
    QStringList avisos;
    QString forma = QStringLiteral("DINHEIRO-VISTA");
    std::optional<bool> gravou; // the header writer's last result (finalised)

    void LimpaTelaVenda() override
    {
        quantidade.clear();
        ciclo->Valores().Esvazia();
    }
    void LimpaValores() override
    {
        ciclo->Valores().Esvazia();
        ciclo->Valores().percentual = ciclo->Valores().acrescimo = false;
    }
    void GravaTextoNota() override
    {
        const pos::VendaAberta venda =
            pos::VendaAberta::DaTela(sessao_, ciclo->Venda(), ciclo->Linhas(), ciclo->Valores(), dados.Caixa());
        const auto r = pos::GravaTextoNota(sessao_, banco_, ciclo->Venda(), venda, Sistema().Agora());
        if (!r)
            return;
        gravou = venda.finaliza;
        if (!r->jaFinalizada)
            ciclo->NotaGravada(venda.finaliza);
    }
    QString QuantidadeBusca() override { return quantidade; }
    void PoeQuantidadeBusca(const QString& t) override { quantidade = t; }
    void ItemAdicionado(const pos::LinhaVenda&) override { quantidade.clear(); }
    void AvisoCaixa(const QString& texto) override { avisos << texto; }
    // Done while the payment terms are open (an item scanned), once.
    std::function<void()> comFormaAberta;
    void MostraFormaPagamento() override
    {
        if (comFormaAberta) {
            const auto faz = std::move(comFormaAberta);
            comFormaAberta = nullptr;
            faz();
        }
        pos::PagamentoVenda p(ciclo->Venda());
        const QDate hoje = Sistema().Agora().date();
        if (p.Escolhe(forma, hoje) != pos::PagamentoVenda::Escolha::Aplicada)
            return;
        p.Finaliza(forma, hoje, sessao_.usuario.nome, [this] { GravaTextoNota(); });
    }
    // A stored order opened at the till: its lines and its header's amounts.
    void AbrePedidoOrcamento() override
    {
        const pos::PedidoAberto p = pos::LePedidoOrcamento(banco_, ciclo->Venda().codPedido.toLongLong(),
                                                           ciclo->Venda().numeroPedido.toLongLong());
        ciclo->PoePedidoAberto(p.linhas);
        if (p.cabecalho) {
            pos::AbrePedidoOrcamento(ciclo->Venda(), *p.cabecalho);
            pos::PoeValoresCabecalho(ciclo->Valores(), *p.cabecalho);
        }
    }

    // The sale discount or surcharge typed (percent or amount) with its
    // options chosen, and the amount paid: the amounts follow as the
    // window's boxes make them follow.
    void Desconto(const QString& digitado, bool emPercentual, bool eAcrescimo)
    {
        pos::ValoresVenda& v = ciclo->Valores();
        v.percentual = emPercentual;
        v.acrescimo = eAcrescimo;
        v.entrada = pos::LeCaixaPreenchida(digitado);
        v.total = ciclo->TotalPedido(); // applied to the lines' total
        v.AplicaDesconto();
    }
    void Pago(Centavos pago) { ciclo->Valores().PoePago(pago); }
    // The entry emptied: no discount.
    void ZeraDesconto()
    {
        ciclo->Valores().entrada.reset();
        ciclo->Valores().AplicaDesconto();
    }
};

// A till of the day: its window stand-in and the sale it holds as the model
// sees it.
struct CaixaDia {
    QString nome;
    std::unique_ptr<TelaDia> tela;
    QMap<QString, qint64> itens; // product code -> units on the open sale
};

// The digit that completes an EAN-13 code of 12 digits.
QString ComDigito(const QString& doze);

inline constexpr const char* Nomes[] = {"ANA PAULA",   "JOÃO D'ÁVILA", "MARIA DAS DORES", "PEDRO 100%",  "LUCAS_SILVA",
                             "ANA",         "JOSÉ",         "CARLA",           "MÁRCIO",      "RENATA"};
inline constexpr const char* Cpfs[] = {"52998224725", "11144477735", "12345678909", "98765432100", "39053344705",
                            "86288366757", "07068093868", "15350946056", "24843803483", "71428793860"};

// A live cheque set: its customer code, number, name, first due date and
// how many cheques it has.
struct ConjuntoVivo {
    QString codCliente, codCadastro, nome, vencimento;
    int cheques = 0;
    QString codVenda; // the sale it pays ("0000" or empty: none)
};

struct DiaLoja::Estado {
    quint64 semente;
    bool servidor;
    std::mt19937_64 gerador;
    ServicosDia servicos;
    SaidaDia saida;
    QTemporaryDir pasta;
    QString guardada; // the shop's folder, kept after the day (else the temporary one)
    QString Pasta() const { return guardada.isEmpty() ? pasta.path() : guardada; }
    QString base; // the database on the server
    Sessao sessao;
    Banco mesa[2]; // the two desks' connections
    Banco conferencia;
    ModeloLoja modelo;
    // Of each order (by CodOSAut): what its exits settled, booked at the
    // checkout or let go without charge, and what of it the checkout booked.
    QHash<qint64, Centavos> acertado, cobrado;
    CaixaDia caixas[2];
    QList<Violacao> violacoes;
    Tocados tocados;
    int passo = 0;
    QStringList clientes; // CodCliente of the shop's customers, index = name
    // The desk's saved sale orders waiting for the till: number -> items.
    QMap<qint64, QMap<QString, qint64>> pedidosBalcao;

    // The paths the day drives, each behind a switch of its own (a path
    // switched off gives its turn to the step it stands beside). Those off
    // by default still meet a fault of the program (DiaLoja::LigaTodos and
    // the program's --todos turn them on).
    bool garantiaComExtra = true; // the bench works an order back on a guarantee: its extra charged
    bool parcelasNoCaixa = true;  // till instalments with a down payment
    bool escaneiaPagando = true;  // an item scanned while the terms are open
    bool balcaoECaixa = true;     // the desk changes an order a till has open
    bool nomeCorrigido = true;    // a customer's name corrected at intake
    bool maoObraDepois = true;    // the labour of an order that left typed again
    bool depositos = true;        // a deposit typed by hand before the checkout
    bool exclusoes = true;        // an order deleted, an order's booking deleted
    // A visit booked at the counter that the shop refuses counts (the
    // booking writes a movement nobody paid nor owes: the commit check
    // refuses it until the visit's booking keeps the counter's rule).
    bool visitaRecusadaConta = false;
    bool chequesDaVenda = true;   // a sale's cheque set saved again, or a second one
    bool chequeDuasMesas = true;  // two desks on one cheque

    Estado(quint64 s, bool srv) : semente(s), servidor(srv), gerador(s) {}

    // A whole number in [0, n).
    int Sorteia(int n) { return n <= 1 ? 0 : int(gerador() % quint64(n)); }
    bool Chance(int porCento) { return Sorteia(100) < porCento; }

    Banco& Mesa() { return mesa[Sorteia(2)]; }
    QDate Hoje() const { return servicos.agora.date(); }

    // A violation is reported by the step that caused it; one that stays is
    // not reported again.
    void Falha(const QString& texto)
    {
        if (!vistas.contains(texto)) {
            vistas.insert(texto);
            violacoes.push_back({passo, acao, texto});
        }
    }
    QSet<QString> vistas;
    QString acao;
    // A save the model holds valid was not made (refused, or an error
    // shown): a violation, with the last things the program said.
    void Recusada(const QString& oque)
    {
        Falha(QStringLiteral("passo válido recusado: %1 (%2)")
                  .arg(oque, servicos.mensagens.mid(servicos.mensagens.size() - 2).join(QStringLiteral(" | "))));
    }

    bool Prepara(QString* erro);
    void Produtos();
    void Entra(QString* erro);

    // --- the orders
    // An order that serves (deleted ones never; those whose booking was
    // deleted only when <todas>).
    OrdemModelo* OrdemAo(const std::function<bool(const OrdemModelo&)>& serve, bool todas = false);
    void NumeroNovo(const OrdemModelo& o);
    void Entrada();
    void Bancada();
    void TrabalhaBancada(OrdemModelo* o, Banco& banco);
    void Resposta();
    void Entrega();
    // <intercala>: another desk works the order at the bench while the
    // "Entregar" decision waits for its question, before the save.
    void EntregaNaJanela(OrdemModelo& o, delivery::OrdemServicoSaida* s, bool intercala = false);
    void OutrosCaminhos();
    // At the intake, the customer's name of an order corrected.
    void CorrigeNome();
    // The labour of an order that left typed again in the parts list of
    // the exit window.
    void MaoObraDepois();
    // A deposit: a receivable typed by hand for an order's customer and
    // number, settled, before the checkout.
    void Deposito();
    void Garantia();
    // An order that left and has no guarantee running (one is picked).
    OrdemModelo* OrdemDeGarantia();
    // The exit window showing the order; nullptr (the failure reported)
    // when it could not.
    delivery::OrdemServicoSaida* MostraNaSaida(const OrdemModelo& o);
    void SaidaProduto();
    void Balcao();
    // The desk's search by description shows exactly one product: it is
    // picked (false when it shows none or several).
    bool EscolheNoBalcao(orderdesk::OrcamentoPedido* o, const QString& descricao);
    // The picked product put on the desk's order, <quantidade> units.
    void AdicionaNoBalcao(orderdesk::OrcamentoPedido* o, int quantidade);
    void AbrePedidoNoCaixa(CaixaDia& c);
    // The desk opens its stored order that a till has open, adds a line and
    // saves.
    void MudaPedidoNoBalcao(qint64 numero, const QString& codPedido);
    void RegistraNoCaixa(OrdemModelo& o);
    bool EncontraVenda(const OrdemModelo& o) const;
    void NovasOrdens(const QSet<qint64>& antes, bool garantia);

    // The order or sale of a document, to be checked now.
    void TocaDocumento(const Documento& d);
    // The model's record of an order that leaves now.
    void Saiu(OrdemModelo& o, SaidaOrdem como);
    // The parts of the order not yet taken from stock leave it (a save of a
    // repaired order, the checkout).
    void BaixaPecas(OrdemModelo& o);

    // --- titles and cheques (DiaLojaContas.cpp)
    accounts::ContaReceber* AbreContas(bool pagar);
    bool EscolheTitulo(accounts::ContaReceber* r, qint64 id, const QString& nome, const QString& busca);
    void FechaContas(accounts::ContaReceber* r);
    void NoTitulo(bool pagar, qint64 id, const QString& nome, const std::function<void(accounts::ContaReceber*)>& faz);
    void Contas();
    qint64 TituloAberto(bool pagar, bool semRecebimento);
    void QuitaTitulo(bool pagar);
    void MudaVencimento();
    void ExcluiTitulo();
    void NovaContaAvulsa(bool pagar);
    void Cheque();
    void NovoConjunto();
    void QuitaCheque(const ConjuntoVivo& c);
    void GravaDeNovo(const ConjuntoVivo& c, bool corrigeNome);
    void ChequesDoCaixa(const OrdemModelo& o);
    // The register opened again for a sale whose cheque plan has a set or
    // open receivables: a second set for the same debt.
    void OutroConjuntoDaVenda();
    // Two desks on one cheque: one shows it, the other settles or deletes
    // it (or saves its set), then the first settles or deletes it.
    void ChequeDuasMesas();
    int proximoCheque = 100001;
    int faltas = 0; // checkouts paid short so far

    // --- two desks, returns and the other windows (DiaLojaMesas.cpp)
    void DuasMesas();
    void MesaEntrega(OrdemModelo& o);
    void MesaEntregaDecidida();
    void MesaResposta(OrdemModelo& o);
    void MesaConta();
    void GarantiaNaMesma();
    void SaidaProdutoSaiu();
    void BalcaoLargado();
    void Visita();
    void Cartao();
    // --- deletes (DiaLojaMesas.cpp)
    QStringList DinheiroNaOrdem(const OrdemModelo& o);
    void ExcluiOrdem();
    void ExcluiLancamento();
    void SalvaCartao(ordercard::CadCompleto* c);

    // --- the tills
    void Caixa();
    void VendeNoCaixa(CaixaDia& c);
    // <outraMesa>: another desk changed the order since the till opened it
    // (a refusal is the till's right then).
    void FinalizaNoCaixa(CaixaDia& c, bool outraMesa = false);
    void ReiniciaCaixa(CaixaDia& c);
    void AbreCaixa(CaixaDia& c);
};

} // namespace tools
