#pragma once
// PesquisaCliente: the customer picker. The user chooses one of six search
// keys, types and presses Enter, and chooses a customer in the grid (double
// click, or any key that types a character); the choice goes to the window
// that asked, named in the request the picker was opened with:
//
//   Cadastro      the customer register shows the customer (and the focus);
//   OrdemServico  the service-order intake, or the complete card when
//                 OSAbreCompleta is "True" (Acoes::ClienteParaOsEntrada /
//                 ClienteParaOsCompleta); with OSAbrePesquisa "True" the
//                 receiver starts a new order first unless one is under way;
//   Cheque        the cheque register (Acoes::ClienteParaCheque);
//   Programa      the request's own receiver (the point of sale routes the
//                 choice to its cashier or order desk); its new-customer
//                 button opens the request's register.
//
// The picker stays open after a choice, so a further choice goes to the same
// window again (a repeated choice reloads the customer). The last request
// decides the receiver; closing the picker forgets it. The new-customer
// button opens a new customer in the register with the typed texts and
// closes the picker.

#include "nucleo/Sessao.h"
#include "janelas/JanelaPesquisa.h"
#include "janelas/ModeloPaginado.h"

#include <functional>
#include <optional>
#include "registers/EspacoNomes.h"

class QPushButton;

namespace registers {

enum class DestinoCliente { Nenhum, Cadastro, OrdemServico, Cheque, Programa };

// The typed texts "&Novo cliente" copies into a new customer: name, phone,
// fax, mobile and CPF/CNPJ.
struct TextosNovoCliente {
    QString nome, telefone, telFax, celular, cpfCnpj;
};

struct PedidoPesquisaCliente {
    DestinoCliente destino = DestinoCliente::Nenhum;
    int chave = -1;               // search key to select; -1 keeps the current one
    std::optional<QString> nome;  // text for the name box (intake and card)
    // Destino Programa: who receives a choice (code, name), and who opens
    // the new customer.
    std::function<void(const QString& codigo, const QString& nome)> entrega = {};
    std::function<void(const TextosNovoCliente& textos)> novoCliente = {};
};

class PesquisaCliente : public JanelaPesquisa {
    Q_OBJECT
public:
    explicit PesquisaCliente(Sessao& sessao);

    // Opens (or brings forward) the picker for a receiver. An open picker
    // keeps its key, texts and results.
    static PesquisaCliente* Abre(Sessao& sessao, const PedidoPesquisaCliente& pedido);

    DestinoCliente Destino() const { return destino_; }

    // The window's handlers, doing what the user's action does:
    // "&Novo cliente" (the typed texts go into a new customer).
    void NovoCliente();
    void RetornaClienteEscolhido();

    QPushButton* Botao = nullptr;

protected:
    int Pesquisa(Banco& banco, int chave, const QString& texto) override;
    void MostraBusca(int chave, int total) override;
    void Escolhe() override { RetornaClienteEscolhido(); }
    void closeEvent(QCloseEvent* evento) override;

private:

    DestinoCliente destino_ = DestinoCliente::Nenhum;
    std::function<void(const QString&, const QString&)> entrega_;
    std::function<void(const TextosNovoCliente&)> novoCliente_;
};

} // namespace registers
