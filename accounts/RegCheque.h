#pragma once
// RegCheque ("Cadastro de cheques"): the cheques a customer hands over for
// one purchase: the customer, the bank data, the holder, the total, the
// sale kind and a payment plan over one to four cheques, saved as one set
// of CadastroCheque (rules and statements: CadastroCheque).
//
// Ways in: the menus ("NovoCheque": button Incluir), the customer picker
// (MostraClienteCheque), the checkout's and the point of sale's cheque
// payment (RecebeChequeDoCaixa) and the cheque search (MostraCheque). Every
// hand-over loads, the same customer or cheque twice included.
//
// "&Incluir" starts a new set (Label2 back to "0000000", so saving it never
// replaces the set shown before); "&Excluir" deletes the cheque shown, by
// its key (soft, or physical with Permanente; the window then forgets it
// and starts a new set); "&Busca" is disabled. The window keeps the set's
// rows as it read them: a delete or a save over a cheque or a set another
// workstation changed or deleted since writes nothing, says so and shows
// what is stored.
//
// The money boxes are read once, when the plan is computed or the set is
// saved: a text that is no amount is refused there, naming the field, with
// the focus in its box; the amounts go to the save as amounts.
//
// The point of sale's copy takes OpcoesRegCheque::PontoDeVenda(): a set it
// saves for a sale carries the sale's number, any other the sale code
// "0000", and its deletions are always soft.

#include "nucleo/Sessao.h"
#include "accounts/CadastroCheque.h"
#include "janelas/JanelaBase.h"
#include "shell/Acoes.h"
#include "shell/Conectar.h"

#include <QVector>
#include <optional>
#include "accounts/EspacoNomes.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;

namespace accounts {

struct OpcoesRegCheque {
    bool vendaAvulsa = false;     // a set saved for no sale carries CodVenda "0000"
    bool soExclusaoMole = false;  // deletion always soft, whatever Permanente
    static OpcoesRegCheque PontoDeVenda() { return {true, true}; }
};

class RegCheque : public JanelaBase {
    Q_OBJECT
public:
    explicit RegCheque(Sessao& sessao);
    ~RegCheque() override;

    void DefineOpcoes(const OpcoesRegCheque& opcoes) { opcoes_ = opcoes; }
    const OpcoesRegCheque& Opcoes() const { return opcoes_; }

    // The buttons' commands. Incluir starts a new set (never the one shown
    // or saved before); AbrePesquisaCliente opens the customer picker;
    // Cancelar closes the payment panel; OkPlano takes the plan of Combo1.
    // Botao(Busca) has none.
    void Incluir();
    void Excluir();
    void Sair();
    void AbrePesquisaCliente();
    void Salvar();
    void Cancelar();
    void OkPlano();
    // The plan of Combo1: the checks, then the lines of the payment panel.
    void Combo1_Click();
    // The customer hook: the customer with this code (by name when no code)
    // and the holder question.
    void MostraClienteCheque(const QString& codigo, const QString& nome);
    // The cheque hook: the cheque of exactly this customer code, set number,
    // customer name and due date ("yyyy/MM/dd").
    void MostraCheque(const QString& codCliente, const QString& codCadastro, const QString& nome,
                      const QString& vencimento);
    // A new set from the checkout or the point of sale.
    void RecebeChequeDoCaixa(const Entregas::ChequeDoCaixa& c);
    // The save of the payment panel; true when the set was written.
    bool GravaCheque();

    // 1 once the user typed into a Text1 box; 0 after "&Excluir".
    int ChequeAlterado = 0;
    // 1 while a stored cheque is shown.
    int ChequeAberto = 0;
    // Cheques of the last computed plan (0: none yet).
    int QuantidadeCheques = 0;
    // The key of the cheque shown, if any.
    std::optional<qint64> ChequeMostrado() const
    {
        return mostrado_ ? std::optional<qint64>(mostrado_->id) : std::nullopt;
    }

    QLabel* Label1_14 = nullptr; // Label1(14): customer code
    // CpfCnpjTitular, EnderecoTel: the holder's.
    enum Caixas : int {
        Nome, CpfCnpj, TelCel, Banco, Agencia, Conta, Cheque, Titular, EnderecoTel, CpfCnpjTitular, ValorTotal,
        ValorCheque, DataCompra
    };
    QWidget* Text1[13] = {}; // EnderecoTel is a several-line box
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QDateEdit* DtVen = nullptr;
    QGroupBox* Frame = nullptr;
    // The plan's cheques: values, due dates, numbers; Label3 holds their
    // captions, in the same order.
    enum Parcelas : int {
        Valor1, Valor2, Valor3, Valor4, Vencimento1, Vencimento2, Vencimento3, Vencimento4, Numero1, Numero2, Numero3,
        Numero4
    };
    QWidget* Text6[12] = {};
    QLabel* Label3[12] = {};
    QLabel* Label2 = nullptr;
    // PesquisaCliente: the customer picker; OkPlano ("OK"): the plan.
    struct Botoes {
        enum : int { Incluir, Excluir, Busca, Sair, PesquisaCliente, Salvar, Cancelar, OkPlano };
    };
    QVector<QPushButton*> Botao;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void MontaJanela();
    void LimpaCampos();
    void ExcluiCheque();
    // Shows cheque <g> of the set <conjunto> as read.
    void MostraLido(const QList<ChequeGravado>& conjunto, const ChequeGravado& g);
    // Shows again what is stored after another workstation changed it: the
    // cheque shown (by its key), else the set's first cheque, else a new set.
    void MostraDeNovo();
    void ConfereCpfCnpj(int indice);
    // What the boxes hold for a save, the amounts left for LeValores.
    ConjuntoCheque Conjunto() const;
    // Reads the money boxes into <c> once: the total, the cheque's value and
    // the values of the plan's first <linhas> cheques. False when a box
    // holds no amount (refused, naming the field, the focus in its box).
    bool LeValores(ConjuntoCheque& c, int linhas);
    void Recusa(const RecusaCheque& r);
    QString T(int i) const;
    void Poe(int i, const QString& texto);
    QWidget* Controle(const QString& nome) const;

    ConexaoJanela conexao_;
    OpcoesRegCheque opcoes_;
    // The sale code the shown cheques carry (empty: a new set).
    QString codVendaCheque_;
    // The payment form the checkout handed over with it (empty: none).
    QString formaVendaCheque_;
    // The cheque shown and the set it belongs to, as read: a delete or a
    // save acts on them only while they are stored as read.
    std::optional<ChequeGravado> mostrado_;
    std::optional<QList<ChequeGravado>> lidos_;
    bool preenchendo_ = false;
};

} // namespace accounts
