#pragma once
// OrdemServicoEntrada: the intake window, where the counter clerk opens a
// service order for a customer's device, and where an order handed over by
// another window is shown, changed, deleted, printed, or its device is asked
// to be fetched at the customer's home.
//
// States: empty (no order shown), viewing (an order shown), new, changing.
// The buttons that act on an order stay disabled until one is shown. The rules and statements live in OrdemServicoDados
// and CatalogosEntrada; this class reads its boxes and shows results.

#include "nucleo/Sessao.h"
#include "janelas/JanelaBase.h"
#include "orders/CatalogosEntrada.h"
#include "orders/OrdemServicoDados.h"
#include "shell/Acoes.h"
#include "shell/Conectar.h"

#include <QVector>
#include <QWidget>
#include <optional>
#include "orders/EspacoNomes.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;

namespace orders {

class OrdemServicoEntrada : public JanelaBase {
    Q_OBJECT
public:
    enum class Estado { Vazio, Vendo, Nova, Alterando };

    explicit OrdemServicoEntrada(Sessao& sessao);
    ~OrdemServicoEntrada() override;

    // What a click on each button does (also the menus, the pickers and
    // the re-identification call them); a disabled button does nothing.
    // IncluirCancelar and ExcluirSalvar do what their caption says at the
    // moment ("&Incluir"/"&Cancelar", "&Excluir"/"&Salvar").
    void IncluirCancelar();
    void ExcluirSalvar();
    void Imprimir();
    void Sair();
    void BuscaCliente();
    void Visita();
    void Sintoma();
    void FechaSintoma();

    // An order handed over by number and key: shown when it exists and is
    // not deleted (true), else nothing changes.
    bool MostraOrdem(qint64 codOs, qint64 codOsAut);
    // The customer picker's choice: the customer with exactly this code.
    void RecebeCliente(const Entregas::ClienteEscolhido& escolhido);
    // The customer register's "Nova &O.S": a new order with its customer.
    void CopiaCliente(const Entregas::ClienteParaOs& cliente);
    // A guarantee return: the old order loaded, then a new order that keeps
    // its customer and device, marked as a factory order of that number,
    // with no dates and no defects of its own yet (the save enters it today,
    // still in the shop).
    void RetornoDeGarantia(qint64 codOs, qint64 codOsAut);

    // Leaving a box: the order-number check (NumeroOs) or the CPF/CNPJ entry
    // (CpfCnpj).
    void Text1_LostFocus(int Index);
    // The edit guard: a finished order without the right to change it is
    // refused (the release is offered); otherwise the window is changing.
    void HabilitaAlteracao();
    // A type picked from the list; leaving the type or brand combo (Combos).
    void Combo1_Click(int Index);
    void Combo1_LostFocus(int Index);
    // A defect confirmed in the combo; a catalogue code typed in Text9.
    void Combo2_LostFocus();
    void Text9_Enter();
    // Double clicks on the catalogue list and on the order's defect list.
    void LCad_DblClick();
    void LDef_DblClick();

    Estado EstadoAtual() const;
    // The order shown, read again (a restore under the window).
    void RecarregaDados() override;
    short OsFinalizada = 0;
    short OsNova = 0;
    short OsEmAlteracao = 0;
    // 1: the customer of the boxes is not in the register (the save
    // registers it).
    short ClienteNovo = 0;
    short RetornoGarantia = 0;
    // The order shown, if any.
    std::optional<qint64> OrdemAtual() const { return atual_; }

    // ValorTipoCx holds the type's technician value; SemUso is hidden and
    // only cleared. Observacao and Local take several lines.
    enum Caixas : int {
        ValorTipoCx = 0, SemUso = 1, Modelo = 2, NumeroSerie = 3, Certificado = 4, NotaFiscal = 5, DataNota = 6,
        Revendedor = 7, EstadoAparelho = 8, Acessorio = 9, SintomaCx = 10, Observacao = 11, Local = 12, Nome = 13,
        Endereco = 14, Telefone = 15, NumeroOs = 16, NumeroFabrica = 17, CodCliente = 18, Celular = 19, Cor = 20,
        CpfCnpj = 21, NumeroCasa = 22, Bairro = 23, Cidade = 24
    };
    QVector<QWidget*> Text1;
    enum Datas : int { DataEntrada, DataSaida };
    QLineEdit* Text5[2] = {};
    QLineEdit* Text9 = nullptr;
    enum Combos : int { Tipo, Marca };
    QComboBox* Combo1[2] = {};
    QComboBox* Combo2 = nullptr;
    QCheckBox* Check1 = nullptr;
    QTreeWidget* LDef = nullptr;
    QTreeWidget* LCad = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    // "&Incluir" and "&Excluir", "&Cancelar" and "&Salvar" while an order is
    // new or changing; Sintoma shows the defect catalogue, FechaSintoma
    // hides it.
    struct Botoes {
        enum Indice : int { IncluirCancelar, ExcluirSalvar, Imprimir, Sair, BuscaCliente, Visita, Sintoma, FechaSintoma };
    };
    QVector<QPushButton*> Botao;
    // Label1(0) to Label1(24) label the Text1 box of the same position.
    enum Rotulos : int { TipoRotulo = 25, MarcaRotulo = 26 };
    QVector<QLabel*> Label1;
    enum RotulosData : int { DataEntradaRotulo, DataSaidaRotulo };
    QLabel* Label2[2] = {};

    // Box texts (tests and the hand-overs).
    QString Texto(int indice) const;
    void PoeTexto(int indice, const QString& texto);

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    bool PodeEditar(QWidget* caixa) override; // a typed change enters the edit state

private:
    void MontaJanela();
    // The builder's areas, in the order the window is made.
    void MontaCaixas();
    void MontaListas();
    void MontaBotoes();
    void MontaRotulos();
    void MontaCliente(QVBoxLayout* v);
    void MontaAparelho(QVBoxLayout* v);
    void MontaSintoma(QVBoxLayout* v);
    void MontaNotas(QVBoxLayout* v);
    void MontaComandos(QVBoxLayout* v);
    void Form_Load();
    void EstadoInicial();
    // The mode of IncluirCancelar and ExcluirSalvar: "&Incluir" / "&Excluir"
    // while nothing is being entered, "&Cancelar" / "&Salvar" while an order
    // is new or changing. PoeModoBotoes sets the mode with the captions.
    enum class ModoBotoes { Inclui, Grava };
    void PoeModoBotoes(ModoBotoes modo);
    ModoBotoes modoBotoes_ = ModoBotoes::Inclui;
    void LiberaCampos();
    void BloqueiaCampos();
    void LimpaCampos();
    void LimpaAparelho();
    // A guarantee return's new order: no dates, no defects of the returned
    // order, nothing shown to save over.
    void ComecaRetorno();
    // The complaint box follows the defect list: while the list (AtivaDef)
    // has lines it shows their text and takes no typing; otherwise it holds
    // what was typed, given back when the last line goes.
    void AtualizaSintoma();
    void LiberaSintoma();
    QList<DefeitoOs> DefeitosDaLista() const;
    void MostraOs(const OrdemLida& ordem);
    void Legenda(const QString& alteradoPor, bool comAlterado);
    void CarregaTiposMarcas();
    void CarregaDefeitos();
    void AdicionaDefeitoLista(const QString& codigo, const QString& texto, bool avisa);
    bool GravaOs();
    void ExcluiOs();
    void PedeVisita();
    void Imprime();
    void BuscaClienteCpf(const QString& digitos);
    // The CPF/CNPJ box back to the limit it was made with.
    void LiberaLimiteCpfCnpj();
    static constexpr int LimiteCpfCnpj = 20;
    void PreencheCliente(const CatalogosEntrada::ClienteOs& c, bool comCpf);
    void PedeLiberacao();
    CamposOs LeCampos() const;
    bool ConfereCampos(bool nova);
    bool EhAtivaDef() const;

    ConexaoJanela conexao_;
    std::optional<qint64> atual_;
    std::optional<OrdemLida> mostrada_;
    int total_ = 0;
    // The type last picked from the list: its code and its value's kind.
    qint64 codTipo_ = 0;
    bool porcentagem_ = false;
    bool fechando_ = false; // the close was accepted: the connection is closed
    QString sintomaDigitado_; // the complaint typed before the list took the box
};

} // namespace orders
