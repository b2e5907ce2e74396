#pragma once
// OrdemServicoSaida ("Ordem de serviço de saída de produto"): the counter's
// window for the last stage of a service order. It shows one order handed
// over by its keys, records the customer's answer to the quote, turns the
// order into a guarantee return (in place, or as a new order in the intake
// window), delivers the device (an approved order, and any other with an
// amount to pay, goes to the checkout; the rest, or an amount the clerk lets
// go by name, leaves without charge here), and saves the few things it lets the user change
// (observation, storage place, promised date, the labour from the parts
// list).
//
// With no order shown (none stored, a failed showing, no database) every
// command but "Sai&r" is disabled. The rules and statements live in
// SaidaDados.

#include "nucleo/Sessao.h"
#include "delivery/SaidaDados.h"
#include "orders/EntregasOrdens.h"
#include "orders/GuardaBancada.h"
#include "janelas/JanelaBase.h"
#include "shell/Conectar.h"

#include <QVector>
#include <QWidget>
#include <functional>
#include <optional>
#include "delivery/EspacoNomes.h"

class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orders {
class ListaPecas;
}

namespace delivery {

class OrdemServicoSaida : public JanelaBase {
    Q_OBJECT
public:
    explicit OrdemServicoSaida(Sessao& sessao);
    ~OrdemServicoSaida() override;

    // What a click on each button does (the re-identification resumes
    // EntregarSalvar); a disabled button does nothing. EntregarSalvar and
    // SairCancelar do what their caption says at the moment ("&Entregar"/
    // "Sal&var", "Sai&r"/"&Cancelar").
    void PecasAplicadas();
    void EntregarSalvar();
    void SairCancelar();
    void Autorizado();
    void NaoAutorizado();
    void AguardaAutorizacao();
    void CadastroCliente();
    void GarantiaConserto();
    // Stores the editable fields and the commands' values (see SaidaDados::
    // Grava) and shows the order again; true when it was stored.
    bool GravaTexto();

    // An order handed over by number and internal key, or by number and
    // customer code: shown when found (true), else nothing changes.
    bool MostraOrdem(qint64 codOs, qint64 codOsAut);
    bool MostraOrdemCliente(qint64 codOs, const QString& codCliente);
    // The order shown, read again (a restore under the window).
    void RecarregaDados() override;
    // The parts list's changed labour for the order shown: saved at once.
    bool RecebeMaoObra(const MaoObraSaida& m);
    // A key the parts list allowed in its labour box: the edit state, the
    // save storing the parts list's labour. False for another order.
    bool RecebeAlteracaoMaoObra(const MaoObraSaida& m);
    // A totals run of the parts list: the amount to pay into Text2(ValorPagar).
    bool RecebeValorPagar(const MaoObraSaida& m);

    // The order shown (nullopt: none) and whether it has unsaved changes.
    const std::optional<OrdemSaida>& Mostrada() const { return mostrada_; }
    bool Alterado() const { return alterado_; }
    short OsFinalizada = 0;

    // ServicoExecutado, Observacao and Endereco take several lines; the last
    // four are hidden.
    enum Caixas : int {
        Tipo, Marca, Modelo, NumeroSerie, EstadoAparelho, Acessorios, Sintoma, ServicoExecutado, Observacao,
        Local, Nome, Endereco, Telefone, NumeroOs, OsFabrica, SituacaoConserto, Celular, CorProduto,
        Certificado, NotaFiscal, DataNota, Revendedor
    };
    QVector<QWidget*> Text1;
    enum Valores : int { ValorPagar = 0, MaoObra = 4 }; // the labour hidden
    QLineEdit* Text2[5] = {};
    enum Datas : int { DataEntrada, DataSaida, DataContato, ValorPagarRotulo };
    QLabel* Label3[4] = {};
    // The captions of the boxes; Tecnico shows the technician.
    enum Rotulos : int {
        TipoRotulo, MarcaRotulo, ModeloRotulo, NumeroSerieRotulo, EstadoAparelhoRotulo, ServicoExecutadoPor,
        Tecnico, AcessoriosRotulo, SintomaRotulo, ObservacaoRotulo, LocalRotulo, NomeRotulo, EnderecoRotulo,
        Telefones, NumeroOsRotulo, OsFabricaRotulo, SituacaoConsertoRotulo, CorProdutoRotulo, EntregarDia,
        DataEntradaRotulo, DataSaidaRotulo, DataContatoRotulo
    };
    QVector<QLabel*> Label1;
    QLabel* Label2 = nullptr;      // the customer's answer
    QLabel* Label4 = nullptr;      // the customer code (hidden)
    QFrame* Orca = nullptr;
    QLineEdit* TxtAviso = nullptr;
    QLineEdit* Text7 = nullptr;    // the internal key (hidden)
    QDateEdit* DTent = nullptr;
    enum Quadros : int { DadosAparelho = 3, DadosCliente = 4 };
    QGroupBox* Frame[5] = {};
    struct Botoes {
        enum Indice : int {
            PecasAplicadas,
            Entregar, // "Sal&var" while editing
            Sair,     // "&Cancelar" while editing
            Autorizado, NaoAutorizado, AguardaAutorizacao, CadastroCliente, GarantiaConserto
        };
    };
    QVector<QPushButton*> Botao;

    QString Texto(int indice) const;

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    bool PodeEditar(QWidget* caixa) override; // the edit lock of a finished order

private:
    void MontaJanela();
    void MontaCaixas();
    void MontaRotulos();
    void MontaPainel();
    void MontaBotoes();
    void MontaCliente();
    void MontaAparelho();
    void MontaDisposicao();
    void Form_Load();
    void LimpaCampos();
    void Habilita(bool comOrdem);
    bool Mostra(const SaidaDados::Leitura& leitura);
    // A hand-over: the order <le> reads, shown when found.
    bool MostraEntregue(const std::function<SaidaDados::Leitura(SaidaDados&)>& le);
    bool MostraOs(const OrdemSaida& ordem);
    void MostraDeNovo();
    // The closing question for unsaved changes: true when they were saved or
    // let go.
    bool ResolvePendentes();
    void EstadoEntrega();
    void EstadoEdicao();
    bool HabilitaAlteracao();
    // The parts list when it is open on the order shown.
    ListaPecas* ListaDaOrdem() const;
    Entregas::OsListaPecas ParaLista() const;
    void MudouCaixa(int indice);
    void Entrega();
    // The delivery handed to the checkout (the window closes).
    void EnviaAoCaixa(const OrdemSaida& o);
    // <semCobranca>: the amount to pay the clerk confirmed leaving uncharged.
    void DaSaidaOs(const std::optional<Centavos>& semCobranca = std::nullopt);
    void ImprimeSaida();
    void Garantia();
    // The customer's answer to the quote, once the edit guard lets it in.
    void Responde(RespostaOrcamento resposta);
    void AbreCliente();
    void PoeTexto(int indice, const QString& texto);

    ConexaoJanela conexao_;
    std::optional<OrdemSaida> mostrada_;
    int registros_ = 0;
    AlteracaoSaida alteracao_;          // the commands' values not yet saved
    std::optional<Centavos> maoObra_;   // the labour changed in the parts list
    bool alterado_ = false;             // RegistroAlterado
    std::optional<Centavos> semCobranca_; // the exit being saved is one without charge, of that amount
    std::optional<OrdemSaida> decidida_;  // the stored row "Entregar" decided the exit being saved on
    bool preenchendo_ = false;
    LiberacaoOs liberacao_{sessao_, this};
};

} // namespace delivery
