// Kasslo: the point-of-sale program. Starts with the cashier window; nobody
// is logged in until the cashier logs in through "Usuá&rio".
#include "orderdesk/OrcamentoPedido.h"
#include "pos/Comprovante.h"
#include "pos/FormaPagamento.h"
#include "pos/FrenteCaixa.h"
#include "pos/LoginCaixa.h"
#include "platform/Janelas.h"
#include "registers/Cliente.h"
#include "shell/Avisos.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kasslo"));

    // "Acesso Negado" in the till leads to its login.
    Negado::DefineAoFechar([] {
        LoginCaixa* login = Janela<LoginCaixa>();
        Janelas::Mostra(login);
        login->Log_Click(0);
    });
    LoginCaixa::DefineAoEntrar([] {
        if (FrenteCaixa* caixa = SeCarregada<FrenteCaixa>())
            caixa->UsuarioAtivado();
    });
    // The customer register the till shares with the main program.
    FrenteCaixa::ganchos().cliente = [](const QString& cpfCnpj) {
        Cliente* cliente = Janela<Cliente>();
        Janelas::Mostra(cliente);
        if (!cpfCnpj.isEmpty()) {
            cliente->Botao_Click(0);
            cliente->EscreveCaixa(10, cpfCnpj);
        }
    };

    // The order desk, from the till's "&Pedido".
    FrenteCaixa::ganchos().orcamentoPedido = [] { Janelas::Mostra(Janela<OrcamentoPedido>()); };

    // The payment terms, from the till's "&Finaliza"; their "Finaliza" has
    // the till's header writer finalise the sale.
    FrenteCaixa::ganchos().formaPagamento = [] {
        FrenteCaixa* caixa = Janela<FrenteCaixa>();
        const bool aberta = Carregada<FormaPagamento>();
        FormaPagamento* forma = Janela<FormaPagamento>();
        if (aberta)
            forma->Reexibe();
        else
            forma->Form_Load(caixa->TxtValor[3]->text());
        Janelas::Mostra(forma);
        forma->CForma->setFocus();
    };
    FormaPagamento::GravaTextoNota() = [] {
        if (FrenteCaixa* caixa = SeCarregada<FrenteCaixa>())
            caixa->GravaTextoNota();
    };

    // The receipt of NumeroPedidoAtual.
    FrenteCaixa::ganchos().imprimeComprovante = [](bool dialogo) { ImprimeComprovante(dialogo); };

    FrenteCaixa* caixa = Janela<FrenteCaixa>();
    if (!caixa->Form_Load())
        return 0; // another copy runs: end without a word
    caixa->showMaximized();
    return app.exec();
}
