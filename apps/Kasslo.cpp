// Kasslo: the point-of-sale program. Starts with the cashier window; nobody
// is logged in until the cashier logs in through "Usuá&rio".
#include "orderdesk/OrcamentoPedido.h"
#include "orderdesk/RotaCliente.h"
#include "pos/FrenteCaixa.h"
#include "pos/LoginCaixa.h"
#include "pos/VariaveisCaixa.h"
#include "platform/Janelas.h"
#include "registers/PesquisaCliente.h"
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
    // The till's customer register; its "Adiconar no &pedido" and a picker
    // opened for the till hand the customer to the till.
    FrenteCaixa::ganchos().cliente = [](const QString& cpfCnpj) {
        TextosNovoCliente novo;
        novo.cpfCnpj = cpfCnpj;
        RotaCliente::AbreCadastro(RotaCliente::Origem::Caixa, cpfCnpj.isEmpty() ? nullptr : &novo);
    };
    RotaCliente::Caixa().adicionaCliente = [] { Janela<FrenteCaixa>()->AdicionaCliente(); };
    RotaCliente::Caixa().abrePedido = [](const QString& codPedido, const QString& numeroPedido) {
        VariaveisCaixa::CodPedidoAtual = codPedido;
        VariaveisCaixa::NumeroPedidoAtual = numeroPedido;
        Janela<FrenteCaixa>()->AbrePedidoOrcamento();
    };

    // The order desk, from the till's "&Pedido".
    FrenteCaixa::ganchos().orcamentoPedido = [] { Janelas::Mostra(Janela<OrcamentoPedido>()); };

    FrenteCaixa* caixa = Janela<FrenteCaixa>();
    if (!caixa->Form_Load())
        return 0; // another copy runs: end without a word
    caixa->showMaximized();
    return app.exec();
}
