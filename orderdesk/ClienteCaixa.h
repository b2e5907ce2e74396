#pragma once
// ClienteCaixa ("Cadastro de cliente"): the point of sale's customer
// register, the customer register of the main program in its Kasslo variant
// (no blocked flag, no re-identification, soft delete only, no question on
// closing). Its history lists the customer's sale documents, and its
// "Adiconar no &pedido" hands the customer last shown to the window that
// opened the register (RotaCliente).

#include "orderdesk/RotaCliente.h"
#include "registers/Cliente.h"
#include "orderdesk/EspacoNomes.h"

namespace orderdesk {

class ClienteCaixa : public Cliente {
    Q_OBJECT
public:
    explicit ClienteCaixa(Sessao& sessao);

    // The till's own row of buttons ("&Incluir" and "&Excluir" become
    // "&Cancelar" and "&Salvar" while a customer is new or changed).
    // (the positions, in a struct of their own: the slots take the names)
    struct Botoes {
        enum : int { IncluirCancelar, ExcluirSalvar, AdicionarPedido, Sair };
    };
    // The register's boxes that a new customer's texts fill (positions of
    // the customer register's Text1).
    enum Caixas : int { Nome = 0, Telefone = 7, TelFax = 8, Celular = 9, CpfCnpj = 10 };

    // Who receives "Adiconar no &pedido".
    void DefineOrigem(RotaCliente::Origem origem) { origem_ = origem; }
    RotaCliente::Origem Origem() const { return origem_; }

    // "Adiconar no &pedido": hands the customer last shown over.
    void AdicionarNoPedido() override;

protected:
    void AposMostrar(const Registro& registro) override;
    void LimpaExtras() override;

private:
    RotaCliente::Origem origem_ = RotaCliente::Origem::Nenhuma;
};

} // namespace orderdesk
