#pragma once
// Cliente: the customer register. The register skeleton (JanelaCadastro)
// with the customer's fifteen boxes, the state list, the blocked flag, the
// registration date, the grid of the customer's service orders and two
// buttons that start a service order or a technical visit for the customer
// shown. Another window shows a customer here with MostraCliente(code).
//
// The point of sale's register (Variante::Kasslo, built on this class by the
// order desk) differs: no blocked flag, buttons "Adiconar no &pedido"
// (its own: AdicionarNoPedido) and "Sai&r" (SairDoPedido), no re-identification, soft delete only, no
// question on closing, its own history; it calls Carrega() itself.

#include "nucleo/Sessao.h"
#include "registers/ClienteDados.h"
#include "janelas/JanelaCadastro.h"
#include "registers/EspacoNomes.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QTableView;

namespace registers {

class Cliente : public JanelaCadastro {
    Q_OBJECT
public:
    enum class Variante { Norvat, Kasslo };
    explicit Cliente(Sessao& sessao, Variante variante = Variante::Norvat);

    // Shows the customer with exactly this code (name breaks a tie between
    // legacy rows that share a code); a repeated call reloads it. False when
    // there is no such customer (nothing changes then).
    bool MostraCliente(const QString& codigo, const QString& nome = {});
    // Writes a box (the picker's new-customer copy) without marking the
    // record changed.
    void EscreveCaixa(int indice, const QString& texto);

    // What "Nova &O.S" and "O.S &Visita" hand over, from the boxes now.
    Entregas::ClienteParaOs ClienteParaOs() const;
    Entregas::ClienteParaVisita ClienteParaVisita() const;

    // The CPF/CNPJ box's check when it loses the focus.
    void Text1_LostFocus(int Index);
    // Double click or Enter on the history grid: opens that service order.
    void Grade_DblClick();

    // The boxes Text1 and the buttons Botao (the skeleton's arrays); the
    // point of sale's variant has its own buttons 2 and 3.
    enum Caixas : int {
        Nome, Endereco, Numero, Complemento, Bairro, Cep, Cidade, Telefone, TelFax, Celular, CpfCnpj, RgIe, Email,
        Site, Observacao
    };
    // (the positions, in a struct of their own: the slots take the names)
    struct Botoes {
        enum : int { IncluiCancela, ExcluiSalva, NovaOs, OsVisita, Sair, AdicionarNoPedido = 2, SairDoPedido = 3 };
    };

    // "Nova &O.S": a new service order for the customer shown.
    void NovaOs();
    // "O.S &Visita": a new home visit for the customer shown.
    void OsVisita();
    // "Adiconar no &pedido" of the point of sale's variant (ClienteCaixa).
    virtual void AdicionarNoPedido() {}

    QComboBox* Combo1 = nullptr;
    // Label1(0..14) caption the boxes of the same index.
    enum Rotulos : int { RotuloEstado = 15 };
    QVector<QLabel*> Label1;
    enum Informacoes : int { Codigo, DataCadastro };
    QVector<QLabel*> Label2;
    QCheckBox* ChekCliente = nullptr;
    QGroupBox* Frame1 = nullptr;
    QTableView* Grade = nullptr;
    // The history grid's row clicked or opened (from 1; 0: none yet).
    int LinhaGrade = 0;
    ModeloPaginado* ModeloHistorico = nullptr;

    static const QStringList Estados;

protected:
    bool ConfereAntesDeGravar() override;
    void ComplementaGravacao(QHash<QString, QVariant>& valores, bool novo) override;
    QHash<QString, QVariant> ExtrasExclusao() override;
    void AposMostrar(const Registro& registro) override;
    void LimpaExtras() override;
    void CampoSaiu(QWidget* controle) override;
    // A new customer has no state until one is chosen or the CEP gives it.
    void AposNovo() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    // Shown in the work area: the history follows the orders made meanwhile
    // each time the window is taken up again.
    void PrimeiraExibicao() override;

    const Variante variante_;

private:
    static Config Configuracao(Variante variante);
    void MontaJanela();
    // The builder's areas, in the order the controls are created.
    void MontaCaixas();
    void MontaHistorico();
    void MontaBotoes();
    void DispoeJanela();
    void DeclaraCampos();
    void PreencheHistorico(const Registro& registro);
    CamposCliente CamposGravados() const;
    CamposCliente CamposMostrados() const;
};

} // namespace registers
