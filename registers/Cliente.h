#pragma once
// Cliente: the customer register. The register skeleton (JanelaCadastro)
// with the customer's fifteen boxes, the state list, the blocked flag, the
// registration date, the grid of the customer's service orders and two
// buttons that start a service order or a technical visit for the customer
// shown. Another window shows a customer here with MostraCliente(code).
//
// The point of sale's register (Variante::Kasslo, built on this class by the
// order desk) differs: no blocked flag, buttons 2 "Adiconar no &pedido"
// (its own) and 3 "Sai&r", no re-identification, soft delete only, no
// question on closing, its own history; it calls Carrega() itself.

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
    explicit Cliente(Variante variante = Variante::Norvat);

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

    QComboBox* Combo1 = nullptr;
    QVector<QLabel*> Label1;
    QVector<QLabel*> Label2;
    QCheckBox* ChekCliente = nullptr;
    QGroupBox* Frame1 = nullptr;
    QTableView* Grade = nullptr;
    ModeloPaginado* ModeloHistorico = nullptr;

    static const QStringList Estados;

protected:
    bool ConfereAntesDeGravar() override;
    void ComplementaGravacao(QHash<QString, QVariant>& valores, bool novo) override;
    QHash<QString, QVariant> ExtrasExclusao() override;
    void AposMostrar(const Registro& registro) override;
    void LimpaExtras() override;
    void BotaoExtra(int indice) override;
    void CampoSaiu(QWidget* controle) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    const Variante variante_;

private:
    static Config Configuracao(Variante variante);
    void MontaJanela();
    void PreencheHistorico(const Registro& registro);
    CamposCliente CamposGravados() const;
    CamposCliente CamposMostrados() const;
};

} // namespace registers
