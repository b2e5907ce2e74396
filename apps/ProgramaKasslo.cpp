#include "apps/ProgramaKasslo.h"
#include "orderdesk/ClienteCaixa.h"
#include "orderdesk/OrcamentoPedido.h"
#include "orderdesk/RotaCliente.h"
#include "accounts/ComandosCheque.h"
#include "pos/Comprovante.h"
#include "pos/FormaPagamento.h"
#include "pos/FrenteCaixa.h"
#include "pos/LoginCaixa.h"
#include "pos/ValoresCaixa.h"
#include "schema/PartidaBanco.h"
#include "platform/Janelas.h"
#include "registers/PesquisaCliente.h"
#include "shell/Avisos.h"
#include "shell/Conectar.h"
#include "shell/EstacaoLocal.h"
#include "platform/TraducaoQt.h"

#include "nucleo/Ini.h"
#include "platform/IconePrograma.h"
#include "platform/MedePartida.h"

#include <QApplication>
#include <QWindow>

namespace apps {

void PreparaKasslo(QApplication& app, Sessao& sessao)
{
    IniciaAplicacao(app, QStringLiteral("Kasslo"));
    PreparaPastaPrograma();
    QApplication::setWindowIcon(IconePrograma(ProgramaIcone::Kasslo));

    // A connection that fails says why (the server's reason in Portuguese),
    // once for all the connections of one step.
    DefineAoFalharConexao([] { AvisaFalhaConexao(); });
    LoginCaixa::DefineAoEntrar([] {
        if (FrenteCaixa* caixa = SeCarregada<FrenteCaixa>())
            caixa->UsuarioAtivado();
    });
    // The till's customer register; its "Adiconar no &pedido" and a picker
    // opened for the till hand the customer to the till.
    FrenteCaixa::ganchos().cliente = [&sessao](const QString& cpfCnpj) {
        TextosNovoCliente novo;
        novo.cpfCnpj = cpfCnpj;
        RotaCliente::AbreCadastro(sessao, RotaCliente::Origem::Caixa, cpfCnpj.isEmpty() ? nullptr : &novo);
    };
    FrenteCaixa::ganchos().descarregaCliente = [] { Descarrega<ClienteCaixa>(); };
    RotaCliente::Caixa().adicionaCliente = [&sessao](const QString& codCliente) {
        Janela<FrenteCaixa>(sessao)->EscolheCliente(codCliente);
    };
    RotaCliente::Caixa().abrePedido = [&sessao](const QString& codPedido, const QString& numeroPedido) {
        Janela<FrenteCaixa>(sessao)->AbrePedido(codPedido, numeroPedido);
    };

    // The order desk, from the till's "&Pedido": a panel of the till's
    // window, as every window of a sale. Its connection failing (told once
    // when it opened), no desk opens: the till goes on.
    FrenteCaixa::ganchos().orcamentoPedido = [&sessao] {
        OrcamentoPedido* balcao = Janela<OrcamentoPedido>(sessao);
        if (!balcao->Conectado()) {
            Descarrega<OrcamentoPedido>();
            return;
        }
        Janelas::Mostra(balcao);
    };
    // An order saved or cancelled at the desk reaches the till's list at
    // once (its timer stays for the other workstations' orders).
    OrcamentoPedido::ganchos().pedidosMudaram = [] {
        if (FrenteCaixa* caixa = SeCarregada<FrenteCaixa>())
            caixa->ListaPedidosPendentes();
    };

    // The payment terms, from the till's "&Finaliza"; their "Finaliza" has
    // the till's header writer finalise the sale.
    FrenteCaixa::ganchos().formaPagamento = [&sessao] {
        FrenteCaixa* caixa = Janela<FrenteCaixa>(sessao);
        const bool aberta = Carregada<FormaPagamento>();
        FormaPagamento* forma = Janela<FormaPagamento>(sessao);
        if (aberta)
            forma->Reexibe();
        else
            forma->Form_Load(caixa->Venda(), caixa->Ciclo().Valores().pago.value_or(Centavos()));
        Janelas::Mostra(forma);
        forma->CForma->setFocus();
    };
    FormaPagamento::GravaTextoNota() = [] {
        if (FrenteCaixa* caixa = SeCarregada<FrenteCaixa>())
            caixa->GravaTextoNota();
    };

    // The cheque register with the till's options (a sale's cheques keep its
    // number, others "0000"; soft deletion only), for the cheques of a sale
    // paid by cheque.
    RegistraComandosCheque(sessao, OpcoesRegCheque::PontoDeVenda());

    // The receipt of the till's sale.
    FrenteCaixa::ganchos().imprimeComprovante = [&sessao](const QString& numeroPedido, const QString& copias) {
        ImprimeComprovante(sessao, numeroPedido, copias);
    };
}

bool AbreKasslo(Sessao& sessao, bool* outraCopia)
{
    if (outraCopia)
        *outraCopia = false;
    MedePartida(QStringLiteral("FrenteCaixa"));
    // This till among the desks using the shop's shared file, before
    // anything is written there.
    RegistraEstacao(LeLocalBanco(ArquivoIni(), PastaPrograma()).pasta);
    // The database's structure is brought up (or refused) before any window
    // reads it.
    if (!PreparaBancoNaPartida())
        return false;
    FrenteCaixa* caixa = Janela<FrenteCaixa>(sessao);
    if (!caixa->Form_Load()) {
        if (outraCopia)
            *outraCopia = true;
        return false;
    }
    caixa->showMaximized();
    return true;
}

} // namespace apps
