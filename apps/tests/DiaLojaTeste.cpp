// A shop's day in the main program as shipped: the program started as its
// main() starts it, a login, and the day's work through the real windows
// (their public handlers, the named boxes and the commands the windows send
// each other), checking the stored rows, the stock and the money after each
// step. Each step is a method of the fixture; the day runs them in order, and
// a test of one step runs the steps before it first.

#include "apps/ProgramaNorvat.h"
#include "apps/tests/EntradaNorvat.h"
#include "nucleo/Ini.h"
#include "accounts/ContaReceber.h"
#include "accounts/RegCheque.h"
#include "admin/BackupDados.h"
#include "admin/ConfiguraSistema.h"
#include "admin/TesteBackup.h"
#include "checkout/JanelaMovimento.h"
#include "checkout/ConsultaMovimento.h"
#include "checkout/RegistraValorSaida.h"
#include "ordercard/CadCompleto.h"
#include "delivery/OrdemServicoSaida.h"
#include "busca/BuscaRapida.h"
#include "delivery/Pendencia.h"
#include "delivery/PendenciaDados.h"
#include "delivery/PesquisaOs.h"
#include "delivery/PesquisaOsDados.h"
#include "orders/OrdemServicoEntrada.h"
#include "orders/OrdemServicoTecnico.h"
#include "products/PesquisaProduto.h"
#include "products/PesquisaProdutoDados.h"
#include "platform/Janelas.h"
#include "platform/saida/testes/ServicosSaidaTeste.h"
#include "platform/saida/testes/TextoPdf.h"
#include "registers/Cliente.h"
#include "registers/PesquisaCliente.h"
#include "registers/PesquisaClienteDados.h"
#include "visits/OrdemVisita.h"
#include "schema/testes/BancoLoja.h"
#include "shell/Acoes.h"
#include "shell/Funcoes.h"
#include "shell/Inicio.h"
#include "shell/TelaInicial.h"
#include "nucleo/Sessao.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTabWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include "apps/EspacoNomes.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace apps {

namespace {

class DiaLoja : public LojaNorvat {
protected:
    void SetUp() override
    {
        // The server: the database in the program's folder, no settings yet.
        PreparaLoja({{"AutoImpressora", "False"}, {"ImprimePadrao", "True"}, {"NOsEntrada", "1"},
                     {"NOsSaida", "1"}, {"AutoLinha", "0"}, {"AutoEntrada", "0"}});
        // Products in stock before the day starts: a fuse at its minimum
        // after one is used, a capacitor with plenty.
        Insere(QStringLiteral("Produto"), {{"CodPeca", 101}, {"Descricao", "FUSIVEL 2A"}, {"QuantidadeEstoque", "3"},
                                           {"QuantidadeMinima", "3"}, {"PrecoVenda", "5,00"}, {"PrecoCusto", "1,00"},
                                           {"Excluidos", 0}});
        Insere(QStringLiteral("Produto"), {{"CodPeca", 102}, {"Descricao", "CAPACITOR 1000UF"},
                                           {"QuantidadeEstoque", "20"}, {"QuantidadeMinima", "2"},
                                           {"PrecoVenda", "12,50"}, {"PrecoCusto", "4,00"}, {"Excluidos", 0}});
        // The bench's catalogue of services.
        Insere(QStringLiteral("ServicoExecutado"),
               {{"CodServico", 7}, {"Servico", "TROCA DE COMPONENTES"}, {"ValorObra", "80,00"}});
        servicos.agora = QDateTime(QDate(2026, 12, 14), QTime(9, 0));

        // What main() does, then the login.
        Entra();
        if (HasFatalFailure())
            return;
        // Qt's own texts (standard buttons, the print dialog) in Portuguese.
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    }

    static void Digita(QWidget* caixa, const QString& texto)
    {
        if (auto* l = qobject_cast<QLineEdit*>(caixa))
            l->selectAll();
        Tecla(caixa, texto);
    }

    // The window <T> opened by a command of the menus (nullptr: it did not open).
    template <class T>
    static T* AbrePorComando(Acoes::Acao<> comando)
    {
        EXPECT_TRUE(Acoes::Executa(comando)) << comando.nome;
        return SeCarregada<T>();
    }

    // The fuse's and the capacitor's stock.
    QStringList EstoquePecas() { return {Estoque(101), Estoque(102)}; }

    QString Estoque(qint64 codPeca)
    {
        return banco.Valor(QStringLiteral("SELECT QuantidadeEstoque FROM Produto WHERE CodPeca = ?"), {codPeca})
            .toString();
    }
    QVariant Os(const char* coluna)
    {
        return Valor(QStringLiteral("OrdemServico"), QStringLiteral("CodOSAut"), codOsAut, QString::fromLatin1(coluna));
    }

    // --- the steps --------------------------------------------------------

    // A customer registered in the customer register.
    void RegistraCliente()
    {
        Cliente* c = AbrePorComando<Cliente>(Acoes::NovoCliente);
        ASSERT_TRUE(c);
        ASSERT_TRUE(c->Incluindo());
        const QList<std::pair<int, const char*>> caixas = {
            {0, "JOÃO D'ÁVILA"}, {1, "RUA DAS FLORES"}, {2, "120"}, {4, "CENTRO"}, {5, "01310100"},
            {6, "SÃO PAULO"},    {7, "1133334444"},     {10, "52998224725"}};
        for (const auto& [i, texto] : caixas)
            Digita(c->Text1[i], QString::fromUtf8(texto));
        c->Salvar();
        ASSERT_EQ(Conta(QStringLiteral("Cliente")), 1);
        codCliente = Valor(QStringLiteral("Cliente"), QStringLiteral("NomeCliente"), QStringLiteral("JOÃO D'ÁVILA"),
                           QStringLiteral("CodCliente"))
                         .toString();
        EXPECT_EQ(codCliente, QStringLiteral("1"));
        EXPECT_EQ(Valor(QStringLiteral("Cliente"), QStringLiteral("CodCliente"), codCliente,
                        QStringLiteral("CnpjCpf")).toString(),
                  QStringLiteral("52998224725"));
        EXPECT_EQ(Valor(QStringLiteral("Cliente"), QStringLiteral("CodCliente"), codCliente,
                        QStringLiteral("Alterado")).toString(),
                  QStringLiteral("ADMIN"));
    }

    // "Nova &O.S" of the register: an intake for a TV with two defects,
    // saved, and its sheet printed to a PDF.
    void AbreOrdemEntrada()
    {
        Cliente* c = SeCarregada<Cliente>();
        ASSERT_TRUE(c);
        c->NovaOs();
        OrdemServicoEntrada* e = SeCarregada<OrdemServicoEntrada>();
        ASSERT_TRUE(e);
        ASSERT_EQ(e->EstadoAtual(), OrdemServicoEntrada::Estado::Nova);
        EXPECT_EQ(e->Texto(OrdemServicoEntrada::Caixas::Nome), QStringLiteral("JOÃO D'ÁVILA"));
        EXPECT_EQ(e->Texto(OrdemServicoEntrada::Caixas::CodCliente), codCliente);
        Tecla(e->Combo1[OrdemServicoEntrada::Combos::Tipo]->lineEdit(), QStringLiteral("TV"));
        Tecla(e->Combo1[OrdemServicoEntrada::Combos::Marca]->lineEdit(), QStringLiteral("SEMP"));
        Tecla(e->Text1[OrdemServicoEntrada::Caixas::Modelo], QStringLiteral("LE3250"));
        Tecla(e->Text1[OrdemServicoEntrada::Caixas::NumeroSerie], QStringLiteral("SN778"));
        for (const char* defeito : {"NÃO LIGA", "SEM IMAGEM"}) {
            e->Combo2->setEditText(QString::fromUtf8(defeito));
            e->Combo2_LostFocus();
        }
        ASSERT_EQ(e->LDef->topLevelItemCount(), 2);
        e->ExcluirSalvar();
        ASSERT_EQ(Conta(QStringLiteral("OrdemServico")), 1);
        codOsAut = banco.Valor(QStringLiteral("SELECT CodOSAut FROM OrdemServico")).toLongLong();
        codOs = Os("CodOs").toLongLong();
        EXPECT_EQ(codOs, 1);
        EXPECT_EQ(Os("NomeCliente").toString(), QStringLiteral("JOÃO D'ÁVILA"));
        EXPECT_EQ(Os("CodCliente").toString(), codCliente);
        EXPECT_EQ(Os("Tipo").toString(), QStringLiteral("TV"));
        EXPECT_EQ(Os("Marca").toString(), QStringLiteral("SEMP"));
        EXPECT_EQ(Os("Modelo").toString(), QStringLiteral("LE3250"));
        EXPECT_EQ(Os("DataEntrada").toString(), QStringLiteral("2026/12/14"));
        const QStringList sintomas = Os("Sintoma").toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
        EXPECT_EQ(QSet<QString>(sintomas.begin(), sintomas.end()),
                  (QSet<QString>{QStringLiteral("NÃO LIGA"), QStringLiteral("SEM IMAGEM")}));
        EXPECT_EQ(Conta(QStringLiteral("SintomaOS"), QStringLiteral("CodOS = ?"), {codOs}), 2);

        // "I&mprimir": the intake sheet, drawn into a real PDF.
        saida.arquivoPdf = pasta.Arquivo(QStringLiteral("entrada.pdf"));
        e->Imprimir();
        saida.arquivoPdf.clear();
        ASSERT_TRUE(QFileInfo::exists(pasta.Arquivo(QStringLiteral("entrada.pdf"))));
        const QString texto = TextoDoPdf(pasta.Arquivo(QStringLiteral("entrada.pdf")), false);
        if (!texto.isNull()) {
            EXPECT_TRUE(texto.contains(QStringLiteral("JOÃO D'ÁVILA"))) << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("LE3250"))) << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("NÃO LIGA"))) << texto.toStdString();
        }
    }

    // The product picker, opened by the bench's "Est&oque": a search by
    // description and the first row chosen.
    void EscolheProduto(const QString& descricao)
    {
        PesquisaProduto* p = SeCarregada<PesquisaProduto>();
        ASSERT_TRUE(p);
        p->Text1[PesquisaProdutoDados::Descricao]->setText(descricao);
        p->Busca(PesquisaProdutoDados::Descricao);
        ASSERT_EQ(p->Modelo->rowCount(), 1) << descricao.toStdString();
        p->Grade->setCurrentIndex(p->Modelo->index(0, 0));
        p->RetornaProdutoEscolhido();
    }

    // At the bench: the order found in the bench's order search, a
    // service with its labour, a fuse and two capacitors from stock,
    // "Consertado." and saved.
    void ConsertaNaBancada()
    {
        // The order search of the bench, by the order's number.
        PesquisaOs* busca = AbrePorComando<PesquisaOs>(Acoes::AbrePesquisaOsTecnico);
        ASSERT_TRUE(busca);
        busca->Option1_Click(PesquisaOsDados::Os);
        busca->Text1[PesquisaOsDados::Os]->setText(QString::number(codOs));
        busca->Pesquisa(PesquisaOsDados::Os);
        EXPECT_EQ(busca->windowTitle(), QStringLiteral("Busca Ordem Serviço - 1 encontrados"));
        busca->RetornaOsEscolhida(0);
        OrdemServicoTecnico* t = SeCarregada<OrdemServicoTecnico>();
        ASSERT_TRUE(t);
        ASSERT_TRUE(t->Ordem());
        EXPECT_EQ(t->Ordem()->codOsAut, codOsAut);
        FechaJanela(busca);
        Tecla(t->Text1[OrdemServicoTecnico::Caixas::DefeitoConstatado], QStringLiteral("FONTE EM CURTO"));
        // The service by its code in the catalogue (the list is on in a new shop).
        ASSERT_TRUE(sessao.empresa.AtivaSer);
        t->Text8->setText(QStringLiteral("7"));
        Tecla(t->Text8, QStringLiteral("\n"));
        ASSERT_EQ(t->LExec->topLevelItemCount(), 1);
        EXPECT_EQ(t->Text2[OrdemServicoTecnico::Valores::MaoObra]->text(), QStringLiteral("80,00"));
        t->Estoque();
        EscolheProduto(QStringLiteral("FUSIVEL"));
        EscolheProduto(QStringLiteral("CAPACITOR"));
        EscolheProduto(QStringLiteral("CAPACITOR"));
        ASSERT_EQ(t->Pecas().size(), 2);
        EXPECT_EQ(t->Pecas()[1].quantidade, QStringLiteral("2"));
        EXPECT_EQ(t->Text2[OrdemServicoTecnico::Valores::ValorPecas]->text(), QStringLiteral("30,00"));
        t->Option1[OrdemServicoTecnico::Opcoes::Consertado]->click();
        const size_t antes = servicos.mensagens.size();
        t->Salvar();
        EXPECT_FALSE(t->Alterado()) << TextosDesde(antes).join(" | ").toStdString();

        EXPECT_EQ(Os("StatusConserto").toString(), QStringLiteral("TV CONSERTADO"));
        EXPECT_EQ(Os("CONSERTADO").toInt(), -1);
        EXPECT_EQ(Os("MaoObra").toString(), QStringLiteral("80,00"));
        EXPECT_EQ(Os("ValorVenda").toString(), QStringLiteral("30,00"));
        EXPECT_EQ(Os("ValorPecas").toString(), QStringLiteral("9,00")); // at cost
        EXPECT_EQ(Os("ValorPagar").toString(), QStringLiteral("110,00"));
        EXPECT_EQ(Os("DefeitoReal").toString(), QStringLiteral("FONTE EM CURTO"));
        EXPECT_EQ(Os("ServicoExecutado").toString(), QStringLiteral("TROCA DE COMPONENTES,"));
        EXPECT_EQ(Conta(QStringLiteral("ServicoOS"), QStringLiteral("CodOS = ?"), {codOs}), 1);
        EXPECT_EQ(Conta(QStringLiteral("PecasAplicadas"), QStringLiteral("CodOs = ? AND NomeCliente = ?"),
                        {codOs, QStringLiteral("JOÃO D'ÁVILA")}),
                  2);
        // Stock down; the fuse fell below its minimum and is asked for once.
        EXPECT_EQ(EstoquePecas(), (QStringList{"2", "18"}));
        EXPECT_EQ(Conta(QStringLiteral("PedidoPeca")), 1);
        EXPECT_EQ(banco.Valor(QStringLiteral("SELECT Descricao FROM PedidoPeca")).toString(), QStringLiteral("FUSIVEL 2A"));
        EXPECT_EQ(banco.Valor(QStringLiteral("SELECT Solicitado FROM PedidoPeca")).toString(), QStringLiteral("Estoque"));

        // Saved again: nothing written off twice.
        Tecla(t->Text1[OrdemServicoTecnico::Caixas::Observacao], QStringLiteral("OK"));
        t->Salvar();
        EXPECT_EQ(EstoquePecas(), (QStringList{"2", "18"}));
        EXPECT_EQ(Conta(QStringLiteral("PedidoPeca")), 1);
        FechaJanela(SeCarregada<PesquisaProduto>());
        FechaJanela(t);
        Apaga();
    }

    // The pending-work board counts the repaired order waiting for the
    // customer's answer, lists it, and opens it on the exit window.
    void PendenciaMostraAOrdem()
    {
        Pendencia* p = AbrePorComando<Pendencia>(Acoes::MostraPendencia);
        ASSERT_TRUE(p);
        p->TimerAparelho_Timer(true);
        EXPECT_EQ(p->Botao[PendenciaDados::Pendente]->text(), QStringLiteral("1 itens,Ver"));
        EXPECT_EQ(p->Botao[PendenciaDados::NaFila]->text(), QStringLiteral("0 itens,Ver"));
        p->VerPendentes();
        ASSERT_EQ(p->Linhas(), 1);
        EXPECT_EQ(p->Celula(0, PendenciaDados::CodOs), QStringLiteral("1"));
        EXPECT_EQ(p->Celula(0, PendenciaDados::NomeCliente), QStringLiteral("JOÃO D'ÁVILA"));
        p->AbreOsEscolhida(0);
        OrdemServicoSaida* s = SeCarregada<OrdemServicoSaida>();
        ASSERT_TRUE(s);
        ASSERT_TRUE(s->Mostrada());
        EXPECT_EQ(s->Mostrada()->codOsAut, codOsAut);
    }

    // The exit window: the customer approved, saved; "&Entregar" hands the
    // approved order to the checkout.
    void EntregaNaSaida()
    {
        OrdemServicoSaida* s = SeCarregada<OrdemServicoSaida>();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->Texto(OrdemServicoSaida::Caixas::Nome), QStringLiteral("JOÃO D'ÁVILA"));
        EXPECT_EQ(s->Text2[OrdemServicoSaida::Valores::ValorPagar]->text(), QStringLiteral("110,00"));
        s->Autorizado();
        s->EntregarSalvar();
        EXPECT_EQ(Os("Aprovado").toInt(), -1);
        EXPECT_EQ(Os("Contato").toInt(), -1);
        EXPECT_EQ(s->Label2->text(), QStringLiteral("Aprovado"));
        EXPECT_EQ(s->Botao[OrdemServicoSaida::Botoes::Entregar]->text(), QStringLiteral("&Entregar"));
        servicos.respostas = {Resposta::Sim};
        s->EntregarSalvar();
        Apaga();
        EXPECT_FALSE(Carregada<OrdemServicoSaida>());
        RegistraValorSaida* c = SeCarregada<RegistraValorSaida>();
        ASSERT_TRUE(c);
        ASSERT_TRUE(c->Ordem());
        EXPECT_EQ(c->Ordem()->codOsAut, codOsAut);
        EXPECT_EQ(Os("Saida").toInt(), 0) << "it leaves when the checkout registers it";
    }

    // The checkout: 50,00 in cash now, the rest paid later on 14/01/2027.
    void PagaNoCaixa()
    {
        RegistraValorSaida* c = SeCarregada<RegistraValorSaida>();
        ASSERT_TRUE(c);
        EXPECT_EQ(c->Txt[RegistraValorSaida::Caixas::Total]->text(), QStringLiteral("110,00"));
        EXPECT_EQ(c->Txt[RegistraValorSaida::Caixas::Nome]->text(), QStringLiteral("JOÃO D'ÁVILA"));
        c->Txt[RegistraValorSaida::Caixas::Pago]->setText(QStringLiteral("50,00"));
        EXPECT_EQ(c->Txt[RegistraValorSaida::Caixas::Troco]->text(), QStringLiteral("0,00")) << "a change below zero is never shown";
        c->OptPagar->click();
        c->DtData->setDate(QDate(2027, 1, 14));
        servicos.agora = QDateTime(QDate(2026, 12, 14), QTime(17, 30));
        const size_t antes = servicos.mensagens.size();
        servicos.respostas = {Resposta::Sim}; // "Valor pago é menor que o valor total,quer continuar ?"
        c->Registra();
        EXPECT_TRUE(TextosDesde(antes).contains(QStringLiteral("Valor pago é menor que o valor total,quer continuar ?")))
            << TextosDesde(antes).join(" | ").toStdString();

        EXPECT_EQ(Os("Saida").toInt(), -1);
        EXPECT_EQ(Os("DataSaida").toString(), QStringLiteral("2026/12/14"));
        EXPECT_EQ(Os("ValorPago").toString(), QStringLiteral("50,00"));
        EXPECT_EQ(Os("Pendurado").toInt(), -1);
        // The debt: one pay-later row of the order.
        ASSERT_EQ(Conta(QStringLiteral("ContasReceber")), 1);
        const auto conta = [&](const char* coluna) {
            return banco.Valor(QStringLiteral("SELECT %1 FROM ContasReceber").arg(QLatin1String(coluna))).toString();
        };
        EXPECT_EQ(conta("CodVenda"), QStringLiteral("1"));
        EXPECT_EQ(conta("NomeCliente"), QStringLiteral("JOÃO D'ÁVILA"));
        EXPECT_EQ(conta("TipoPagamento"), QStringLiteral("Pagar depois"));
        EXPECT_EQ(conta("DataVencimento"), QStringLiteral("2027/01/14"));
        EXPECT_EQ(conta("NumeroParcela"), QStringLiteral("1 de 1"));
        EXPECT_EQ(banco.Valor(QStringLiteral("SELECT Pendurado FROM ContasReceber")).toInt(), -1);
        // The movement row of the exit, and its sale lines.
        ASSERT_EQ(Conta(QStringLiteral("Movimento"), QStringLiteral("CodVenda = '1'")), 1);
        EXPECT_EQ(banco.Valor(QStringLiteral("SELECT ValorPago FROM Movimento")).toString(), QStringLiteral("50,00"));
        EXPECT_EQ(banco.Valor(QStringLiteral("SELECT ValorTotal FROM Movimento")).toString(), QStringLiteral("110,00"));
        EXPECT_GE(Conta(QStringLiteral("VendaDetalhada"), QStringLiteral("CodVenda = '1'")), 3);
        // The bench already wrote the parts off: stock stays.
        EXPECT_EQ(EstoquePecas(), (QStringList{"2", "18"}));
        EXPECT_FALSE(c->Botao[RegistraValorSaida::Botoes::Registra]->isEnabled());
        // "&Imprimir": the exit sheet of the order.
        const size_t documentos = saida.documentos.size();
        c->Imprimir();
        ASSERT_EQ(saida.documentos.size(), documentos + 1);
        EXPECT_TRUE(saida.documentos.back()->Terminado());
        EXPECT_TRUE(saida.documentos.back()->Textos().contains(QStringLiteral("Nome: JOÃO D'ÁVILA")))
            << saida.documentos.back()->Textos().join(" | ").toStdString();
        FechaJanela(c);
        Apaga();
        // The board no longer counts the order that left.
        Pendencia* p = SeCarregada<Pendencia>();
        ASSERT_TRUE(p);
        p->TimerAparelho_Timer(true);
        EXPECT_EQ(p->Botao[PendenciaDados::Pendente]->text(), QStringLiteral("0 itens,Ver"));
        EXPECT_EQ(p->Botao[PendenciaDados::Consertado]->text(), QStringLiteral("0 itens,Ver"));
    }

    // The movement browser lists today's sale lines with their totals; the
    // simple listing shows the exit's movement row and the cash summary.
    void ConfereMovimento()
    {
        JanelaMovimento* m = AbrePorComando<JanelaMovimento>(Acoes::AbreMovimento);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->DtDe->date(), QDate(2026, 12, 14));
        EXPECT_EQ(m->DtAte->date(), QDate(2026, 12, 14));
        m->Mostrar();
        QStringList totais;
        for (int i = 0; i < m->EtValor.size(); ++i)
            totais << m->Label3[i]->text() + m->EtValor[i]->text();
        // A fuse, two capacitors and the labour; sold 110,00 of which 30,00
        // parts at a cost of 9,00.
        EXPECT_EQ(m->EtValor[JanelaMovimento::Totais::QtItens]->text(), QStringLiteral("4")) << totais.join(" ").toStdString();
        EXPECT_EQ(m->EtValor[JanelaMovimento::Totais::ValorCusto]->text(), QStringLiteral("9,00")) << totais.join(" ").toStdString();
        EXPECT_EQ(m->EtValor[JanelaMovimento::Totais::MaoObra]->text(), QStringLiteral("80,00")) << totais.join(" ").toStdString();

        m->Option2_Click(JanelaMovimento::Modos::Simples);
        m->Mostrar();
        ASSERT_EQ(m->Modelo->rowCount(), 1);
        FluxoCaixa* caixa = SeCarregada<FluxoCaixa>();
        ASSERT_TRUE(caixa);
        QStringList resumo;
        for (QLineEdit* t : caixa->TxtValor)
            resumo << t->text();
        // total, "money in the till" (the 50,00 handed over; the debt is
        // not in the drawer), discount, paid, change (none: the 60,00 left
        // is the debt)
        EXPECT_EQ(resumo, (QStringList{"110,00", "50,00", "0,00", "50,00", "0,00"})) << resumo.join(" ").toStdString();
        FechaJanela(m);
        Apaga();
    }

    // The receivable of the rest is found by the customer's name and settled
    // in cash; its receipt printed.
    void QuitaContaReceber()
    {
        ContaReceber* r = AbrePorComando<ContaReceber>(Acoes::AbreContaReceber);
        ASSERT_TRUE(r);
        r->Combo1->setCurrentText(QStringLiteral("Busca por nome"));
        r->Text1->setText(QStringLiteral("JOÃO"));
        r->Busca();
        ASSERT_EQ(r->Grade->model()->rowCount(), 1) << r->windowTitle().toStdString();
        r->EscolheLinha(0);
        ASSERT_TRUE(r->Escolhida());
        // What the counter did not take: 110,00 less the 50,00 handed over.
        EXPECT_EQ(r->Text2[ContaReceber::CaixasPagamento::Valor]->text(), QStringLiteral("60,00"));
        r->EfetuarPagamento();
        r->Text2[ContaReceber::CaixasPagamento::ValorPago]->clear();
        Tecla(r->Text2[ContaReceber::CaixasPagamento::ValorPago], QStringLiteral("60"));
        r->Combo2->setCurrentText(QStringLiteral("DINHEIRO"));
        servicos.respostas = {Resposta::Sim}; // "imprimir recibo ?"
        const size_t documentos = saida.documentos.size();
        r->Confirma();
        EXPECT_EQ(banco.Valor(QStringLiteral("SELECT Quitado FROM ContasReceber")).toInt(), -1);
        EXPECT_EQ(banco.Valor(QStringLiteral("SELECT ValorRecebido FROM ContasReceber")).toString(), QStringLiteral("60"));
        EXPECT_EQ(banco.Valor(QStringLiteral("SELECT TipoRecebimento FROM ContasReceber")).toString(),
                  QStringLiteral("DINHEIRO"));
        EXPECT_EQ(banco.Valor(QStringLiteral("SELECT DataPagamento FROM ContasReceber")).toString(),
                  QStringLiteral("2026/12/14"));
        ASSERT_EQ(saida.documentos.size(), documentos + 1);
        EXPECT_TRUE(saida.documentos.back()->Terminado());
        EXPECT_TRUE(saida.documentos.back()->Textos().join(QLatin1Char(' ')).contains(QStringLiteral("JOÃO D'ÁVILA")))
            << saida.documentos.back()->Textos().join(" | ").toStdString();
        FechaJanela(r);
        Apaga();
    }

    // A cheque set of the customer, picked by name: two post-dated cheques
    // for 300,00.
    void RegistraCheques()
    {
        RegCheque* c = AbrePorComando<RegCheque>(Acoes::NovoCheque);
        ASSERT_TRUE(c);
        // The customer from the picker, by name.
        c->AbrePesquisaCliente();
        PesquisaCliente* p = SeCarregada<PesquisaCliente>();
        ASSERT_TRUE(p);
        p->Option1_Click(PesquisaClienteDados::Nome);
        p->Text1[PesquisaClienteDados::Nome]->setText(QStringLiteral("JOÃO"));
        p->Busca(PesquisaClienteDados::Nome);
        ASSERT_EQ(p->Modelo->rowCount(), 1);
        p->Grade->setCurrentIndex(p->Modelo->index(0, 0));
        servicos.respostas = {Resposta::Sim}; // the customer holds the account
        p->RetornaClienteEscolhido();
        Apaga();
        EXPECT_EQ(c->Label1_14->text(), codCliente);
        PoeTextoCaixa(c->Text1[RegCheque::Caixas::Banco], QStringLiteral("BANCO DO POVO"));
        PoeTextoCaixa(c->Text1[RegCheque::Caixas::Cheque], QStringLiteral("000101"));
        PoeTextoCaixa(c->Text1[RegCheque::Caixas::ValorTotal], QStringLiteral("300"));
        c->Combo1->setCurrentText(QStringLiteral("CHEQUE-PRÉ 30/60"));
        c->OkPlano();
        ASSERT_EQ(c->QuantidadeCheques, 2);
        PoeTextoCaixa(c->Text6[RegCheque::Parcelas::Numero2], QStringLiteral("000102"));
        c->Salvar();
        EXPECT_EQ(c->Label2->text(), QStringLiteral("1"));
        ASSERT_EQ(Conta(QStringLiteral("CadastroCheque"), QStringLiteral("CodCadastro = '1'")), 2);
        QStringList linhas;
        auto q = banco.Executa(QStringLiteral("SELECT NumeroCheque, ValorParcela, DataVencimento, CodCliente "
                                              "FROM CadastroCheque ORDER BY DataVencimento NULLS FIRST"));
        while (q.next())
            linhas << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                  q.value(3).toString()}.join(QLatin1Char('|'));
        EXPECT_EQ(linhas, (QStringList{"000101|150,00|2027/01/14|" + codCliente, "000102|150,00|2027/02/14|" + codCliente}));
        FechaJanela(c);
        Apaga();
    }

    // The complete order card opens the same order, its lines and its money.
    void AbreCartaoCompleto()
    {
        Entregas::OsEscolhida os;
        os.codOs = QString::number(codOs);
        os.codOsAut = QString::number(codOsAut);
        os.codCliente = codCliente;
        ASSERT_TRUE(Acoes::Envia(Acoes::MostraOsCompleta, os));
        CadCompleto* k = SeCarregada<CadCompleto>();
        ASSERT_TRUE(k);
        ASSERT_TRUE(k->Mostrada());
        EXPECT_EQ(k->Texto(CadCompleto::Caixas::NumeroOs), QStringLiteral("1"));
        // The card shows names without apostrophes.
        EXPECT_EQ(k->Texto(CadCompleto::Caixas::NomeCliente), QStringLiteral("JOÃO DÁVILA"));
        EXPECT_EQ(k->Pecas().size(), 2);
        EXPECT_EQ(k->Servicos().size(), 1);
        EXPECT_EQ(k->Defeitos().size(), 2);
        EXPECT_EQ(k->TabDados->currentIndex(), 0);
        EXPECT_EQ(Os("Saida").toInt(), -1) << "showing the card changes nothing";
        // A note saved on the card keeps the order's customer and its lines.
        ASSERT_TRUE(k->HabilitaAlteracao());
        k->PoeTexto(CadCompleto::Caixas::Observacao, QStringLiteral("CLIENTE SATISFEITO"));
        ASSERT_TRUE(k->GravaOs());
        EXPECT_EQ(Os("Observacao").toString(), QStringLiteral("CLIENTE SATISFEITO"));
        EXPECT_EQ(Os("NomeCliente").toString(), QStringLiteral("JOÃO D'ÁVILA"));
        EXPECT_EQ(Os("ValorPagar").toString(), QStringLiteral("110,00"));
        ASSERT_TRUE(k->MostraOrdem(codOs, codOsAut));
        EXPECT_EQ(k->Pecas().size(), 2);
        EXPECT_EQ(EstoquePecas(), (QStringList{"2", "18"}));
        FechaJanela(k);
        Apaga();
    }

    // A home visit for the customer: from the customer register's "O.S
    // &Visita", or a new visit with the customer picked from its list; a
    // capacitor from the product picker as material, the labour; attended
    // and booked as a sale with the save.
    enum class ClienteDaVisita { DoCadastro, EscolhidoNaLista };
    OrdemVisita* NovaVisitaDoCliente(ClienteDaVisita origem)
    {
        if (origem == ClienteDaVisita::DoCadastro) {
            Cliente* c = Janela<Cliente>(sessao);
            Janelas::Mostra(c);
            EXPECT_TRUE(c->MostraCliente(codCliente));
            c->OsVisita();
        } else {
            EXPECT_TRUE(Acoes::Executa(Acoes::NovaVisita));
        }
        OrdemVisita* v = SeCarregada<OrdemVisita>();
        if (!v)
            return nullptr;
        EXPECT_EQ(v->VisitaNova(), 1);
        if (origem == ClienteDaVisita::EscolhidoNaLista) {
            const int indice = v->Combo1->findText(QStringLiteral("JOÃO D'ÁVILA"));
            EXPECT_GE(indice, 0);
            v->Combo1->setCurrentIndex(indice);
            emit v->Combo1->activated(indice);
        }
        EXPECT_EQ(v->Label1[OrdemVisita::Rotulos::CodigoCliente]->text(), codCliente);
        EXPECT_EQ(v->Combo1->currentText(), QStringLiteral("JOÃO D'ÁVILA"));
        v->Text1_0->setPlainText(QStringLiteral("INSTALAR ANTENA"));
        constexpr int PrimeiraLinha = 0, ColunaDescricao = 0; // the material grid's first cell
        v->Grade_Click(PrimeiraLinha, ColunaDescricao);
        Tecla(v->Text10, QStringLiteral("CAPACITOR\n"));
        PesquisaProduto* p = SeCarregada<PesquisaProduto>();
        EXPECT_TRUE(p);
        if (!p)
            return nullptr;
        EXPECT_EQ(p->Modelo->rowCount(), 1);
        p->Grade->setCurrentIndex(p->Modelo->index(0, 0));
        p->RetornaProdutoEscolhido();
        Apaga();
        EXPECT_FALSE(Carregada<PesquisaProduto>()) << "the picker closes for the visit";
        Tecla(v->Text10, QStringLiteral("2"));
        v->PulaCell();
        v->PulaCell();
        v->Text2[OrdemVisita::Caixas::MaoObra]->setText(QStringLiteral("40,00"));
        servicos.respostas = {Resposta::Sim, Resposta::Sim}; // attended; booked as a sale
        v->MarcaAtendida();
        const size_t antes = servicos.mensagens.size();
        v->ExcluirSalvar();
        EXPECT_EQ(v->VisitaNova(), 0) << TextosDesde(antes).join(" | ").toStdString();
        return v;
    }

    void FazVisita()
    {
        const QString estoque = Estoque(102);
        OrdemVisita* v = NovaVisitaDoCliente(ClienteDaVisita::DoCadastro);
        ASSERT_TRUE(v);
        ASSERT_EQ(Conta(QStringLiteral("VisitaTecnico")), 1);
        const auto visita = [&](const char* coluna) {
            return Valor(QStringLiteral("VisitaTecnico"), QStringLiteral("CodManu"), 1, QString::fromLatin1(coluna));
        };
        EXPECT_EQ(visita("CodCliente").toString(), codCliente);
        EXPECT_EQ(visita("NomeCliente").toString(), QStringLiteral("JOÃO D'ÁVILA"));
        EXPECT_TRUE(visita("EndTel").toString().contains(QStringLiteral("RUA DAS FLORES")));
        EXPECT_EQ(visita("Tecnico").toString(), QStringLiteral("ADMIN"));
        EXPECT_EQ(visita("ValorVenda").toString(), QStringLiteral("25,00"));
        EXPECT_EQ(visita("ValorPagar").toString(), QStringLiteral("65,00"));
        EXPECT_EQ(visita("Atendida").toInt(), -1);
        EXPECT_EQ(visita("DataAtendida").toString(), QStringLiteral("2026/12/14"));
        // The material, by the product's code.
        ASSERT_EQ(Conta(QStringLiteral("PecasAplicadas"), QStringLiteral("CodOs = 1 AND CodPeca = '102'")), 2)
            << "the order's capacitor line and the visit's";
        // Booked once as a sale of kind "Visita".
        EXPECT_EQ(Conta(QStringLiteral("Movimento"), QStringLiteral("TipoVenda = 'Visita'")), 1);
        EXPECT_EQ(Conta(QStringLiteral("VendaDetalhada"), QStringLiteral("TipoVenda = 'Visita'")), 1);
        // The booking charges the labour; the material is the visit's record
        // and leaves no stock.
        EXPECT_EQ(Conta(QStringLiteral("Movimento"),
                        QStringLiteral("TipoVenda = 'Visita' AND ValorTotal = '40,00' AND ValorPagar = '40,00'")),
                  1);
        EXPECT_EQ(Estoque(102), estoque);
        FechaJanela(v);
        Apaga();
    }

    // The settings: the company's name and phone and the board's warning
    // days, saved; the printing keys of this computer kept.
    void SalvaConfiguracao()
    {
        ConfiguraSistema* j = AbrePorComando<ConfiguraSistema>(Acoes::AbreConfiguracao);
        ASSERT_TRUE(j);
        Digita(j->Text1[ConfiguraSistema::Caixas::NomeEmpresa], QStringLiteral("ELETRÔNICA BOA VISTA"));
        Digita(j->Text1[ConfiguraSistema::Caixas::Telefone], QStringLiteral("1144445555"));
        j->ComboDia->setEditText(QStringLiteral("3"));
        j->MarcaAlteracao();
        const size_t antes = servicos.mensagens.size();
        j->Salva();
        EXPECT_TRUE(TextosDesde(antes).isEmpty()) << TextosDesde(antes).join(" | ").toStdString();
        const auto empresa = [&](const char* coluna) {
            return banco.Valor(QStringLiteral("SELECT %1 FROM Empresa").arg(QLatin1String(coluna))).toString();
        };
        EXPECT_EQ(empresa("NomeEmpresa"), QStringLiteral("ELETRÔNICA BOA VISTA"));
        EXPECT_EQ(empresa("Telefone"), QStringLiteral("(11)4444-5555"));
        EXPECT_EQ(empresa("DiaAviso"), QStringLiteral("3"));
        EXPECT_EQ(sessao.empresa.DiaAviso, 3);
        EXPECT_EQ(empresa("AtivaSer").toInt(), -1) << "what was not touched stays";
        EXPECT_EQ(LeIni(QStringLiteral("Impressao"), QStringLiteral("NOsEntrada"), ArquivoIni()), QStringLiteral("1"));
        // No mode was chosen on the network tab: this computer stays the
        // server the start-up found, not a workstation without a path.
        EXPECT_EQ(LeIni(QStringLiteral("Local"), QStringLiteral("Servidor"), ArquivoIni()), QStringLiteral("True"));
        EXPECT_EQ(LeIni(QStringLiteral("Local"), QStringLiteral("Estacao"), ArquivoIni()), QStringLiteral("False"));
        EXPECT_EQ(j->Botao[ConfiguraSistema::Botoes::Sair]->text(), QStringLiteral("Sa&ir"));
        FechaJanela(j);
        Apaga();
    }

    // The backup of the day, then opened in the backup viewer: the copy
    // holds the day's customer, order and sale lines.
    void FazBackup()
    {
        PastaTeste destino;
        BackupDados* b = AbrePorComando<BackupDados>(Acoes::AbreBackup);
        ASSERT_TRUE(b);
        b->Drive1->setEditText(destino.Caminho());
        servicos.agora = QDateTime(QDate(2026, 12, 14), QTime(18, 5));
        b->Iniciar_Click();
        const QString copia = destino.Arquivo(QStringLiteral("BackupNorvat/Norvat.Backup_Data_14-12-2026_Hora_18%05"));
        ASSERT_TRUE(QFileInfo::exists(copia));
        EXPECT_EQ(b->windowTitle(), QStringLiteral("Concluido"));
        EXPECT_EQ(banco.Valor(QStringLiteral("SELECT DataBackup FROM Empresa")).toString(), QStringLiteral("2026/12/14"));
        EXPECT_FALSE(Carregada<Pendencia>()) << "the board keeps its connection during the copy";
        b->Fechar_Click();
        Apaga();
        // The quick search and the board are back, as after the start.
        for (QWidget* j : {static_cast<QWidget*>(SeCarregada<busca::BuscaRapida>()), static_cast<QWidget*>(SeCarregada<Pendencia>())}) {
            ASSERT_TRUE(j) << "the quick search or the board stays closed";
            EXPECT_TRUE(j->isVisible()) << j->objectName().toStdString();
        }

        admin::TesteBackup* v = AbrePorComando<admin::TesteBackup>(Acoes::AbreTesteBackup);
        ASSERT_TRUE(v);
        servicos.arquivos = {copia};
        v->AbreCopia();
        ASSERT_TRUE(v->Botao[admin::TesteBackup::Botoes::Listar]->isEnabled());
        const std::pair<const char*, QString> listas[] = {
            {"Cliente", QStringLiteral("Lista de Backup Clientes - 1 encontrados")},
            {"Ordem Serviço", QStringLiteral("Lista de Backup Ordem Serviço - 1 encontrados")},
            {"Produto", QStringLiteral("Lista de Backup Produtos - 2 encontrados")},
            {"Movimento", QStringLiteral("Lista de Backup Movimento - %1 encontrados").arg(Conta(QStringLiteral("VendaDetalhada")))},
        };
        for (const auto& [lista, titulo] : listas) {
            v->Combo1->setCurrentText(QString::fromUtf8(lista));
            v->Lista();
            EXPECT_EQ(v->windowTitle(), titulo);
        }
        FechaJanela(v);
        Apaga();
    }

    // Next morning: the program started again finds its database where the
    // settings left it, and the day's order is there.
    void ReiniciaPrograma()
    {
        Janelas::DescarregaTodas();
        Apaga();
        ZeraSessao(sessao);
        IniciaProgramaNorvat(sessao);
        TelaInicial* login = SeCarregada<TelaInicial>();
        ASSERT_TRUE(login);
        ASSERT_GE(login->CUsuario->findText(QStringLiteral("ADMIN")), 0) << "the users are listed from the database";
        login->CUsuario->setCurrentIndex(login->CUsuario->findText(QStringLiteral("ADMIN")));
        login->TxtSenha->setText(QStringLiteral("admin"));
        login->Entrar();
        ASSERT_EQ(sessao.usuario.nome, QStringLiteral("ADMIN"));
        EXPECT_EQ(QDir(sessao.local.caminhoBanco).canonicalPath(), QDir(pasta.Caminho()).canonicalPath());
        EXPECT_EQ(sessao.empresa.DiaAviso, 3);
        ASSERT_TRUE(Acoes::Envia(Acoes::MostraOsTecnico, Entregas::OsParaTecnico{codOs, codOsAut}));
        OrdemServicoTecnico* t = SeCarregada<OrdemServicoTecnico>();
        ASSERT_TRUE(t);
        EXPECT_EQ(t->Pecas().size(), 2);
    }

    // Runs the first <quantos> steps of the day, stopping at a step that
    // could not go on.
    using Passo = void (DiaLoja::*)();
    struct PassoDoDia {
        const char* nome;
        Passo passo;
    };
    static const PassoDoDia DiaCompleto[];
    void Dia(size_t quantos)
    {
        for (size_t i = 0; i < quantos; ++i) {
            SCOPED_TRACE(DiaCompleto[i].nome);
            (this->*DiaCompleto[i].passo)();
            ASSERT_FALSE(HasFatalFailure()) << "the day stopped at: " << DiaCompleto[i].nome;
        }
    }

    QString codCliente;
    qint64 codOs = 0;
    qint64 codOsAut = 0;
};

const DiaLoja::PassoDoDia DiaLoja::DiaCompleto[] = {
    {"customer", &DiaLoja::RegistraCliente},
    {"intake", &DiaLoja::AbreOrdemEntrada},
    {"bench", &DiaLoja::ConsertaNaBancada},
    {"pending-work board", &DiaLoja::PendenciaMostraAOrdem},
    {"exit window", &DiaLoja::EntregaNaSaida},
    {"checkout", &DiaLoja::PagaNoCaixa},
    {"movement browser and cash summary", &DiaLoja::ConfereMovimento},
    {"receivable settled", &DiaLoja::QuitaContaReceber},
    {"cheque set", &DiaLoja::RegistraCheques},
    {"complete order card", &DiaLoja::AbreCartaoCompleto},
    {"home visit", &DiaLoja::FazVisita},
    {"settings", &DiaLoja::SalvaConfiguracao},
    {"backup and backup viewer", &DiaLoja::FazBackup},
    {"the program started again", &DiaLoja::ReiniciaPrograma},
};

TEST_F(DiaLoja, UmDiaDeTrabalho)
{
    Dia(std::size(DiaCompleto));
}

// A customer picked from the visit window's list keeps the name in its box,
// so the visit saves.
TEST_F(DiaLoja, VisitaComClienteEscolhidoNaListaGuardaONome)
{
    Dia(10); // up to the complete card
    OrdemVisita* v = NovaVisitaDoCliente(ClienteDaVisita::EscolhidoNaLista);
    ASSERT_TRUE(v);
    EXPECT_EQ(Valor(QStringLiteral("VisitaTecnico"), QStringLiteral("CodManu"), 1, QStringLiteral("NomeCliente")).toString(),
              QStringLiteral("JOÃO D'ÁVILA"));
    EXPECT_EQ(Valor(QStringLiteral("VisitaTecnico"), QStringLiteral("CodManu"), 1, QStringLiteral("CodCliente")).toString(),
              codCliente);
}

} // namespace

} // namespace apps
