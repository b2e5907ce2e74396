#pragma once
// Fornecedor: the supplier register. The register skeleton (JanelaCadastro)
// with the supplier's seventeen boxes and three buttons: no date, no blocked
// flag, no history. Six columns (tax number and phones) keep digits only.
// The supplier search shows a supplier here with MostraFornecedor(code).

#include "nucleo/Sessao.h"
#include "registers/FornecedorDados.h"
#include "janelas/JanelaCadastro.h"
#include "registers/EspacoNomes.h"

class QLabel;

namespace registers {

class Fornecedor : public JanelaCadastro {
    Q_OBJECT
public:
    explicit Fornecedor(Sessao& sessao);

    // Shows the supplier with exactly this code (soft-deleted ones too); a
    // repeated call reloads it. False when there is none.
    bool MostraFornecedor(const QString& codigo, const QString& nome = {});

    // The CPF/CNPJ box's check when it loses the focus.
    void Text1_LostFocus(int Index);

    // The boxes Text1 and the buttons Botao (the skeleton's arrays).
    enum Caixas : int {
        Empresa, Vendedores, Endereco, CnpjCpf, Ie, Celular, TelFax, Site, EmailSac, TelSac, EmailSuporte, TelSuporte,
        EmailVendas, TelVendas, Produtos, Observacao, Revendedor
    };
    // (the positions, in a struct of their own: the slots take the names)
    struct Botoes {
        enum : int { IncluiCancela, ExcluiSalva, Sair };
    };

    // Label1(i) captions the box Text1(i).
    using Rotulos = Caixas;
    QVector<QLabel*> Label1;
    QLabel* Label2 = nullptr;

protected:
    void CampoSaiu(QWidget* controle) override;
    void FalhaExclusao(const ErroBanco& erro) override;

private:
    void MontaJanela();
};

} // namespace registers
