// The save of the complete card: the window hands its boxes, lines and the
// commands' values to GravaCartao (one write transaction) and shows what
// came back.
//
// What a save has at hand when the Salvar command (or the closing question,
// or the "OrdemCompleta" re-identification) calls GravaOs:
//  - Mostrada(): the stored row as the card showed it (nullopt with OsNova 1:
//    a new order; RetornoGarantia 1: the new order of a guarantee return);
//  - the boxes (Texto(i), Ctxt, OptStatus, OptGarantia, ChekBloq, DTent,
//    DtHora, TxtImagem, TxtStatus, CodTecnicoAtual) and the lines
//    (Pecas(), Servicos(), Defeitos()), with the totals already computed;
//  - Alteracao(): the values the commands set (decision, guarantee,
//    pick-up, status sentence);
//  - the rights to judge it with: the release of this window
//    (LiberacaoOs, for the order shown) over the logged user's.
// After a stored save: show the order again (MostraOrdem by its keys), the
// "Registro Salvo" notice, and return true; a refusal or a failure returns
// false and keeps everything on the card.

#include "ordercard/CadCompleto.h"
#include "ordercard/GravaCartao.h"
#include "orders/CobrancaSaida.h"

#include "janelas/Mensagens.h"
#include "nucleo/Ini.h"
#include "platform/Servicos.h"
#include "nucleo/Valores.h"
#include "shell/Avisos.h"
#include "shell/OrdensAlteradas.h"
#include "shell/Funcoes.h"
#include "shell/Identificacao.h"
#include "nucleo/Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimeEdit>
#include "ordercard/EspacoNomes.h"

namespace ordercard {


namespace {

QString S(const char* t) { return QString::fromUtf8(t); }
QVariant SimNaoDe(bool v) { return v ? -1 : 0; }

const QString TituloErroGravacao = QStringLiteral(
    "Erro ao gravar formulário,\nhouve uma perda na comunicação ao banco de dados,\ninforme o erro ao suporte.\n"
    "FECHE O FORMULÁRIO E TENTE NOVAMENTE");

} // namespace

bool CadCompleto::GravaOs()
{
    if (Texto(Caixas::NomeCliente).isEmpty()) {
        Mensagem(S("Coloque o nome do cliente"), Icone::Exclamacao);
        Txt[Caixas::NomeCliente]->setFocus();
        return false;
    }
    const bool nova = OsNova == 1 || !mostrada_;
    const int registrosAntes = registros_;
    const QDateTime agora = Sistema().Agora();
    const qint64 chave = mostrada_ && !nova ? mostrada_->Valor(S("CodOSAut")).toLongLong() : 0;

    GravacaoCartao g;
    if (!nova)
        g.mostrada = mostrada_;
    g.osEntAl = DireitoNaJanela(sessao_, this, Direito::OsEntAl);
    const DireitosBancada direitos = liberacao_.Efetivos(chave);
    g.osTecAl = direitos.osTecAl;
    LeCamposEntrada(g, nova);
    LeOpcoesEntrada(g, nova, chave, agora.date());
    LeColunasCartao(g, agora);
    LeBancada(g, direitos, chave);
    ResultadoCartao r;
    if (!GravaNoBanco(g, nova, chave, agora.date(), r))
        return false;
    return MostraGravada(r, nova, registrosAntes);
}

// The intake half: the customer's and the device's boxes.
void CadCompleto::LeCamposEntrada(GravacaoCartao& g, bool nova)
{
    CamposOs& c = g.campos;
    // A stored order keeps its number: the number box only looks orders up.
    c.codOs = nova ? Texto(Caixas::NumeroOs) : mostrada_->Texto(S("CodOs"));
    c.cpfCnpj = Texto(Caixas::CpfCnpj);
    c.nomeCliente = Texto(Caixas::NomeCliente);
    // The card shows the name without its apostrophes: a name left as shown
    // is the stored one, which keys the order's lines.
    if (!nova) {
        const QString guardado = mostrada_->Texto(S("NomeCliente"));
        if (QString(guardado).remove(QLatin1Char('\'')) == c.nomeCliente)
            c.nomeCliente = guardado;
    }
    c.endereco = Texto(Caixas::Endereco);
    c.ncasa = Texto(Caixas::NumeroCasa);
    c.bairro = Texto(Caixas::Bairro);
    c.cidade = Texto(Caixas::Cidade);
    c.telefone = Texto(Caixas::Telefone);
    c.celular = Texto(Caixas::Celular);
    c.modelo = Texto(Caixas::Modelo);
    c.corProduto = Texto(Caixas::CorProduto);
    c.numeroSerie = Texto(Caixas::NumeroSerie);
    c.certificado = Texto(Caixas::Certificado);
    c.notaFiscal = Texto(Caixas::NotaFiscal);
    c.dataNota = Texto(Caixas::DataNota);
    c.revendedor = Texto(Caixas::Revendedor);
    c.estadoAparelho = Texto(Caixas::EstadoAparelho);
    c.acessorio = Texto(Caixas::Acessorios);
    c.sintoma = Texto(Caixas::Sintoma);
    c.observacao = Texto(Caixas::Observacao);
    c.armazenado = Texto(Caixas::LocalArmazenado);
    c.codFabrica = Texto(Caixas::OsFabrica);
    c.dataEntrada = Texto(Caixas::DataEntrada);
    c.dataSaida = Texto(Caixas::DataSaida);
    c.codCliente = Texto(Caixas::CodigoCliente);
    c.tipo = Ctxt[Combos::Tipo]->currentText();
    c.marca = Ctxt[Combos::Marca]->currentText();
    c.tipoPorcentagem = Option1->isChecked();
    c.valorPorcentagem = Text1->text();
    c.fabrica = OptGarantia->isChecked();
    for (const LinhaDefeitoOs& d : defeitos_)
        c.defeitos.append({d.codigo, d.defeito});
}

// How the intake is saved: the company's switches, who saves, a new
// customer, a guarantee return and an exit let go uncharged.
void CadCompleto::LeOpcoesEntrada(GravacaoCartao& g, bool nova, qint64 chave, const QDate& hoje)
{
    OrdemServicoDados::OpcoesGravacao& op = g.opcoes;
    op.ativaOs = sessao_.empresa.AtivaOs;
    op.ativaOsFabrica = sessao_.empresa.AtivaOsFabrica;
    op.ativaDef = sessao_.empresa.AtivaDef;
    op.clienteNovo = ClienteNovo == 1;
    op.retornoGarantia = RetornoGarantia == 1;
    op.usuario = UsuarioNaJanela(sessao_, this);
    op.hoje = hoje;
    op.clienteSemApostrofo = true;
    if (semCobranca_ && !nova && semCobranca_->codOsAut == chave)
        op.semCobranca = semCobranca_->valor;
}

// The card's own columns: the contact, the delivery day and time, the
// finding, the photos and the decisions the commands set.
void CadCompleto::LeColunasCartao(GravacaoCartao& g, const QDateTime& agora)
{
    OrdemServicoDados::OpcoesGravacao& op = g.opcoes;
    const bool contato = !Texto(Caixas::DataContato).isEmpty();
    op.colunasProprias.insert(S("DataContato"), contato ? DataGravada(agora.date()) : QString());
    op.colunasProprias.insert(S("Contato"), SimNaoDe(contato));
    op.colunasProprias.insert(S("DataEntrega"), DataGravada(DTent->date()));
    // The agreed time of a pick-up at home; otherwise the time of the save.
    op.colunasProprias.insert(S("HoraSolicitada"), (DtHora->isVisible() ? DtHora->time() : agora.time())
                                                       .toString(S("HH:mm")));
    op.colunasProprias.insert(S("DefeitoReal"), Texto(Caixas::DefeitoConstatado));
    op.colunasProprias.insert(S("DadosContato"), Texto(Caixas::OrcamentoPassadoPara));
    for (int i = 0; i < 3; ++i)
        op.colunasProprias.insert(S("Img%1Aparelho").arg(i + 1), TxtImagem[i]->text());
    if (alteracao_.aprovado)
        op.colunasProprias.insert(S("Aprovado"), SimNaoDe(*alteracao_.aprovado));
    if (alteracao_.recusado)
        op.colunasProprias.insert(S("Recusado"), SimNaoDe(*alteracao_.recusado));
    if (alteracao_.garantia)
        op.colunasProprias.insert(S("Garantia"), SimNaoDe(*alteracao_.garantia));
    if (alteracao_.chamadoTecnico)
        op.colunasProprias.insert(S("ChamadoTecnico"), SimNaoDe(*alteracao_.chamadoTecnico));
}

// The bench half: the technician, the services, the status, the lines and
// the rights to change them.
void CadCompleto::LeBancada(GravacaoCartao& g, const DireitosBancada& direitos, qint64 chave)
{
    GravacaoBancada& b = g.bancada;
    b.tecnico =
        Ctxt[Combos::Tecnico]->currentText().isEmpty() ? sessao_.tecnico.nome : Ctxt[Combos::Tecnico]->currentText();
    b.codTecnico = sessao_.tecnico.codigo;
    b.servicoReal = Texto(Caixas::ServicoReal);
    if (sessao_.empresa.AtivaSer) {
        QString texto;
        for (const LinhaServicoOs& s : servicos_)
            texto += QLatin1Char(',') + s.servico;
        PoeTexto(Caixas::ServicoExecutado, texto);
    }
    b.servicoExecutado = Texto(Caixas::ServicoExecutado);
    const QString status = alteracao_.statusConserto ? *alteracao_.statusConserto : TxtStatus->text();
    b.statusConserto = status.isEmpty() ? S("SEM RESPOSTA") : status;
    b.situacao = static_cast<SituacaoConserto>(Situacao());
    b.listaServicos = sessao_.empresa.AtivaSer;
    b.listaDefeitos = sessao_.empresa.AtivaDef;
    b.servicos = servicos_;
    b.defeitos = defeitos_;
    b.pecas = pecas_;
    b.direitos = direitos;
    b.liberadoPor = liberacao_.LiberadoPor(chave);
    b.digitadasBaixadas = true;
}

// The money boxes read, the factory number asked for, the write; a refusal
// or a failure is told and returns false with nothing stored.
bool CadCompleto::GravaNoBanco(GravacaoCartao& g, bool nova, qint64 chave, const QDate& hoje, ResultadoCartao& r)
{
    Banco& banco = conexao_.banco();
    try {
        // The money boxes, each read once here; one that is no amount is
        // refused naming it before anything is written.
        g.bancada.maoObra = LeValorBancada(Texto(Caixas::MaoObra), S("Mão de obra"));
        g.bancada.valorVenda = LeValorBancada(Texto(Caixas::TotalPecas), S("Valor das peças"));
        g.bancada.valorPagar = LeValorBancada(Texto(Caixas::ValorPagar), S("Valor a pagar"));
        g.bancada.valorPecas = LeValorBancada(Text9->text(), S("Total das peças"));
        g.bancada.valorDescontoPeca = LeValorBancada(Text11->text(), S("Desconto"));
        if (nova && g.opcoes.ativaOsFabrica && g.campos.fabrica && g.osEntAl) {
            const qint64 proposta = OrdemServicoDados::PropostaFabrica(banco);
            g.opcoes.copiaFabrica =
                Mensagem(S("Quer copiar o numero da -OS- de fábrica na caixa Nº- ordem de serviço. ") + S("\n\n")
                             + S(" O.S: %1").arg(proposta).toUpper(),
                         Icone::Pergunta, platform::Botoes::SimNao, S("Alterar registro"))
                == Resposta::Sim;
        }
        r = GravaCartao(banco).Grava(g, hoje);
    } catch (const RecusaBancada& e) {
        if (e.motivo == RecusaBancada::Alterada) {
            AvisaAlteradoEmOutro([this, chave] { MostraDeNovo(chave); });
            return false;
        }
        Mensagem(e.motivo == RecusaBancada::Finalizada  ? TextosBancada::Finalizada
                 : e.motivo == RecusaBancada::Bloqueada ? TextosBancada::Bloqueada
                 : e.motivo == RecusaBancada::Excluida  ? TextosBancada::Excluida
                                                        : TextosBancada::Alterada,
                 Icone::Exclamacao);
        return false;
    } catch (const ErroRegistroAlterado&) {
        AvisaAlteradoEmOutro([this, chave] { MostraDeNovo(chave); });
        return false;
    } catch (const RecusaNumeroCartao& e) {
        Mensagem(e.Texto(), Icone::Exclamacao);
        return false;
    } catch (const CobrancaSaida::SaidaSemPagamento& e) {
        // Nothing stored: the card keeps what was typed.
        Mensagem(e.Texto(), Icone::Exclamacao);
        return false;
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, g.bancada.falhaNasPecas ? Mensagens::ErroAoGravarPecas : TituloErroGravacao);
        return false;
    }
    return true;
}

// After the write: the denials, the notices, the automatic print, and the
// order shown again, idle.
bool CadCompleto::MostraGravada(const ResultadoCartao& r, bool nova, int registrosAntes)
{
    if (r.entradaNegada || r.bancadaNegada)
        Negado::Exibe(sessao_);
    if (!r.gravada)
        return false;
    AvisaOrdensAlteradas();
    if (r.ordem.clienteCriado) {
        ClienteNovo = 0;
        PoeTexto(Caixas::CodigoCliente, r.ordem.codCliente);
    }
    if (!r.bancada.pedidos.isEmpty()) {
        Gravado* aviso = Gravado::Exibe(sessao_, S("Pedido estoque"));
        aviso->Label2->setText(r.bancada.pedidos.last());
        aviso->Label2->show();
    } else if (!r.entradaNegada) {
        Gravado::Exibe(sessao_);
    }
    if (!r.entradaNegada) {
        RetornoGarantia = 0;
        // An absent or unreadable key prints nothing.
        bool ok = false;
        if (LeImpressao(S("AutoEntrada"), ArquivoIni()).trimmed().toDouble(&ok) == 1 && ok)
            Imprimir();
    }
    Txt[Caixas::DataEntrada]->setEnabled(false);
    Txt[Caixas::DataSaida]->setEnabled(false);
    OsNova = 0;
    OsEmEdicao = 0;
    alteracao_ = {};
    MostraOrdem(r.ordem.codOs, r.ordem.codOsAut);
    // The caption counts the orders the card held before the save (a new
    // one among them), not the one just found again nor the whole table.
    registros_ = qMax(1, registrosAntes + (nova ? 1 : 0));
    EstadoInicial();
    return true;
}

// The stored order again, idle, after another workstation changed it (a
// new order has nothing stored to show: the card keeps what was typed).
void CadCompleto::MostraDeNovo(qint64 chave)
{
    if (chave == 0 || !mostrada_)
        return;
    const qint64 codOs = mostrada_->Valor(S("CodOs")).toLongLong();
    OsNova = 0;
    OsEmEdicao = 0;
    alteracao_ = {};
    MostraOrdem(codOs, chave);
    EstadoInicial();
}

} // namespace ordercard
