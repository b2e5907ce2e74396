#pragma once
// CadCompleto ("Cadastro de ordem de serviço"): the complete service-order
// card, the one-window alternative to the intake, the bench and the exit
// window that a shop switches on with OSAbreCompleta. It shows one whole
// order on four tabs (device, bench work, photos, the customer's history),
// with its lists and totals, the repair status and the blinking quote
// warning, three device photos with the webcam, and runs the card's commands
// (one slot a button): new order, the quote decision, guarantee, pick-up,
// delivery, the pickers, the part and service lines, delete and print.
//
// The window reads its controls and shows results; the rules are those of
// orders/ (lists, totals, status sentences, the edit guard and its release,
// the deletes, the print choice) and of CartaoDados (what an order shows,
// the history, the photo slots).
//
// Other windows reach the card by its public methods (the commands of
// ComandosCartao): MostraOrdem (an order by number and internal key),
// RecebeCliente (a customer for the order being entered), AdicionaPecaLista
// (the product picker) and the buttons' slots.
//
// States: empty and locked (no order, or the last showing failed), browsing
// an order, editing (OsEmEdicao: the edit guard let a change through), a new
// order (OsNova). Every change of the order passes the edit guard FIRST: a
// change the guard refuses does not happen. The save of the card is GravaOs
// (CadCompletoGrava.cpp), the hook the save of the order fills.

#include "nucleo/Sessao.h"
#include "janelas/JanelaBase.h"
#include "orders/GuardaBancada.h"
#include "orders/LinhasOs.h"
#include "ordercard/CartaoDados.h"
#include "shell/Acoes.h"
#include "shell/Conectar.h"

#include <QImage>
#include <QVector>
#include <memory>
#include <optional>
#include "ordercard/EspacoNomes.h"

namespace platform { class FonteQuadros; }
namespace janelas { class ModeloPaginado; }
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTimeEdit;
class QTimer;
class QTreeWidget;

namespace ordercard {

struct GravacaoCartao;
struct ResultadoCartao;

class CadCompleto : public JanelaBase {
    Q_OBJECT
public:
    explicit CadCompleto(Sessao& sessao);
    ~CadCompleto() override;

    // What a click on each button does (Sin&toma and "Esconde lista" only
    // show and hide the defect list).
    void IncluirOrdem();
    void SalvarOrdem();
    void RetirarAparelho();
    void Imprimir();
    void Excluir();
    void Sair();
    void GarantiaConserto();
    void Autorizado();
    void NaoAutorizado();
    void AguardaAutorizacao();
    void EntregarAparelho();
    void LocalizarCliente();
    void LocalizarOrdem();
    void RemoverPeca();
    void AdicionarPeca();
    void FecharPeca();
    void Estoque();
    void Manual();
    void RemoverServico();
    void AlterarServico();
    void FecharServico();
    void AdicionarServico();
    void FecharServicos();
    void IniciaWebCam();
    void VideoContinuo();
    void AbrirArquivo();
    void CapturarImagem();
    void ImprimirOrcamento();
    void AmpliarFoto();

    // The order with that number and internal key: shown when found (true),
    // else the card stays as it was. <pagina>: the tab to bring to the front
    // (-1: keep).
    bool MostraOrdem(qint64 codOs, qint64 codOsAut, int pagina = -1);
    // The customer with that code (and name) into the customer block of the
    // order; a customer not found empties the block.
    void RecebeCliente(const QString& codigo, const QString& nome);
    // The product picker's choice: one more of the line with exactly that
    // code, else a new line.
    void AdicionaPecaLista(const ProdutoEscolhido& produto);

    // The save of the card: the hook the order's save fills (see
    // CadCompletoGrava.cpp). True when the order was stored.
    bool GravaOs();

    // The edit guard: true when the order may be changed now (the card is
    // then editing); a refusal says why and asks for the release.
    bool HabilitaAlteracao();

    // Text of box Txt(i) (one-line or several-line) and its writing.
    QString Texto(int i) const;
    void PoeTexto(int i, const QString& texto);

    // The order shown (nullopt: none), the commands' values not yet saved,
    // and the lines of the lists.
    const std::optional<LinhaFicha>& Mostrada() const { return mostrada_; }
    const AlteracaoCartao& Alteracao() const { return alteracao_; }
    const QList<LinhaPecaOs>& Pecas() const { return pecas_; }
    const QList<LinhaServicoOs>& Servicos() const { return servicos_; }
    const QList<LinhaDefeitoOs>& Defeitos() const { return defeitos_; }
    bool ConsertadoAnterior() const { return consertadoAnterior_; }
    // The camera source while the webcam runs (tests).
    FonteQuadros* Camera() const { return camera_.get(); }
    QImage ImagemMostrada() const { return imagem_; }

    short OsNova = 0;     // a new order is being entered
    short OsEmEdicao = 0; // the edit guard let a change through
    short RetornoGarantia = 0;
    short ClienteNovo = 0; // the CPF/CNPJ lookup found no customer: the save registers one
    bool PecaManual = false;
    int FotoAtual = 0;    // photo slot shown (0: no order shown yet)

    // QLineEdit, the several-line ones QPlainTextEdit.
    enum Caixas : int {
        NumeroOs, CpfCnpj, NomeCliente, Endereco, NumeroCasa, Bairro, Cidade, Telefone, Celular, Modelo,
        CorProduto, NumeroSerie, Certificado, NotaFiscal, DataNota, Revendedor, EstadoAparelho, Acessorios,
        CodigoDefeito, Sintoma, Observacao, LocalArmazenado, OsFabrica, DataEntrada, DataSaida, DataContato,
        TotalPecas, MaoObra, ValorPagar, CodigoCliente,
        SituacaoOs, // the status sentence above the card
        DescricaoPeca, QuantidadePeca, DescontoPeca, ValorPeca, ServicoExecutado, ServicoReal,
        DefeitoConstatado, OrcamentoPassadoPara,
        ServicoExecutadoImagem // the same text, on the photos' tab
    };
    QVector<QWidget*> Txt;
    enum Combos : int { Tipo, Marca, Defeito, Tecnico };
    QComboBox* Ctxt[4] = {};
    QLineEdit* Text1 = nullptr;   // Text1(0): the type's technician value (hidden)
    QCheckBox* Option1 = nullptr; // the value is a percentage (hidden)
    // The chosen type (hidden).
    enum CaixasTipo : int { CodigoTipo, NomeTipo };
    QLineEdit* TxtTipo[2] = {};
    // The photo paths (hidden).
    enum CaixasFoto : int { Foto1, Foto2, Foto3 };
    QLineEdit* TxtImagem[3] = {};
    QLineEdit* TxtStatus = nullptr;
    // The service line editor.
    enum CaixasServico : int { ServicoEditado = 4, DescontoServico = 5, ValorObraServico = 6 };
    QLineEdit* Text7[7] = {};
    QLineEdit *Text8 = nullptr, *Text9 = nullptr, *Text11 = nullptr;
    QCheckBox *OptGarantia = nullptr, *ChekBloq = nullptr;
    enum Situacoes : int { Consertado, SoOrcamento, AguardaPeca, DevolverCliente };
    QRadioButton* OptStatus[4] = {};
    QDateEdit* DTent = nullptr;
    QTimeEdit* DtHora = nullptr;
    // 0..46; the card shows these.
    enum Rotulos : int {
        CodigoDefeitoRotulo = 24,
        DigiteDefeito = 25,
        EntregarDia = 28,
        DataContatoRotulo = 29,
        ServicoExecutadoRotulo = 32,
        DecisaoOrcamento = 33,
        ValorPagarRotulo = 34,
        CodigoServico = 37
    };
    QVector<QLabel*> Etiqueta;
    QFrame* Orca = nullptr;
    enum Quadros : int {
        DadosAparelho, QuadroSituacao, DadosCliente, ListaServicos, EdicaoServico, DefeitoCadastrado,
        PecasAplicadas, EntradaPeca, Bancada, AbaImagem, Historico, ImagemProduto, Contato
    };
    QGroupBox* Frame[13] = {};
    QTabWidget* TabDados = nullptr;
    QTreeWidget *LDef = nullptr, *LCad = nullptr, *LServ = nullptr, *LExec = nullptr, *LPeca = nullptr;
    QTableView* GHistorico = nullptr;
    ModeloPaginado* ModeloHistorico = nullptr;
    QLabel* ImgAparelho = nullptr;
    struct BotoesFoto {
        enum Indice : int { FotoAnterior, FotoSeguinte };
    };
    QPushButton* BotImg[2] = {};
    struct Botoes {
        enum Indice : int {
            IncluirOrdem, SalvarOrdem, RetirarAparelho, Imprimir, Excluir, Sair, GarantiaConserto, Autorizado,
            NaoAutorizado, AguardaAutorizacao, EntregarAparelho, LocalizarCliente, LocalizarOrdem, MostraDefeitos,
            EscondeDefeitos, RemoverPeca, AdicionarPeca, FecharPeca, Estoque, Manual, RemoverServico,
            AlterarServico, FecharServico, AdicionarServico, FecharServicos, IniciaWebCam, VideoContinuo,
            AbrirArquivo, CapturarImagem, ImprimirOrcamento, AmpliarFoto
        };
    };
    QVector<QPushButton*> Botao;
    QTimer* TAvisaOrcamento = nullptr;
    QTimer* TVideo = nullptr;

    // Handlers the tests and the controls run.
    void OptStatus_Click(int indice);
    void TAvisaOrcamento_Timer();
    void TVideo_Timer();
    // The photo buttons: the previous and the next photo slot.
    void FotoAnterior();
    void FotoSeguinte();
    void LDef_Click();
    void GHistorico_Abre();
    void Ctxt_Click(int indice);
    void MostraFoto();
    bool CalculaTotais();
    // Field entry (CadCompletoEntrada.cpp): leaving a box; the CPF/CNPJ
    // lookup (a customer found fills the customer block and clears
    // ClienteNovo; none found sets it) and the order-number warning.
    void Txt_LostFocus(int Index);
    void BuscaClienteCpf();
    void VerificaNumeroOs();
    // Enter in the CodigoDefeito box: the defect of exactly that code into the
    // defect combo.
    void AtalhoDefeito();
    // Lines (CadCompletoEntrada.cpp): a catalogue service (LServ) or defect
    // (LCad) double-clicked joins the order's list once, found by its exact
    // code; a type, brand or defect typed in a combo extends its catalogue
    // when the combo is left (a defect also joins the order's list).
    void LServ_DblClick();
    // The parts line selected opens in the part-entry frame (EntradaPeca).
    void LPeca_DblClick();
    void LCad_DblClick();
    void Ctxt_LostFocus(int Index);
    // A device type picked: its technician value and percentage flag (by
    // its exact code) into Text1(0) and Option1.
    void TxtTipo_Change();

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Building (CadCompletoMonta.cpp).
    void MontaJanela();
    void MontaCaixas();
    void MontaBotoes();
    QLayout* MontaTipoMarca();
    QWidget* MontaCliente();
    QWidget* MontaAparelho();
    QWidget* MontaBancada();
    // The bench tab's parts, in tab order.
    QHBoxLayout* MontaServicosFeitos(QGridLayout* g);
    void MontaTecnico(QGridLayout* g);
    void MontaSituacao(QGridLayout* g);
    void MontaListaServicos(QHBoxLayout* execucao);
    void MontaEdicaoServico(QGridLayout* g);
    void MontaPecasAplicadas(QGridLayout* g);
    void MontaEntradaPeca();
    QWidget* MontaImagem();
    QWidget* MontaHistorico();
    QWidget* MontaRodape();
    QLayout* MontaBotoesRodape();
    void MontaTemporizadores();
    // Loading and showing (CadCompletoMostra.cpp).
    void Form_Load();
    void AplicaCoresCartao();
    void LimpaCampos();
    void LimpaOrdem();
    // A new order shows no decision and no author: nothing was decided or
    // saved yet.
    void SemDecisao();
    // The new order of a returned device keeps the customer and the device
    // and starts the bench afresh: no dates, defects, services, state,
    // amounts or decision of the returned order.
    void LimpaBancada();
    void DesbloqueiaCampos();
    void BloqueiaCampos();
    void CarregaDefeitos();
    void CarregaServicos();
    void CarregaTecnicos();
    void CarregaTiposMarcas();
    void EstadoInicial();
    bool MostraOs();
    void CarregaPecasOs();
    void PreencheHistorico();
    void PoeListas();
    // The modes the buttons and the decision label show; each setter sets
    // the mode with its captions, and the commands read the mode.
    enum class ModoSaida { Fecha, Cancela }; // button Sair: "Sai&r" / "&Cancelar"
    void PoeModoSaida(ModoSaida modo);
    // RetirarAparelho and the EntregarDia/DataContatoRotulo labels: the pick-up
    // at the customer's arranged.
    void PoeRetirada(bool chamado, bool naVista);
    // DecisaoOrcamento: the quote decision of the order shown.
    void PoeDecisao(DecisaoCartao decisao);
    void MarcaSituacao(int indice);
    int Situacao() const;
    void PoeFotoNaCaixa();

    // The save's parts (CadCompletoGrava.cpp): what the card holds read into
    // the save, the write with its refusals, and the card after it.
    void LeCamposEntrada(GravacaoCartao& g, bool nova);
    void LeOpcoesEntrada(GravacaoCartao& g, bool nova, qint64 chave, const QDate& hoje);
    void LeColunasCartao(GravacaoCartao& g, const QDateTime& agora);
    void LeBancada(GravacaoCartao& g, const DireitosBancada& direitos, qint64 chave);
    bool GravaNoBanco(GravacaoCartao& g, bool nova, qint64 chave, const QDate& hoje, ResultadoCartao& r);
    bool MostraGravada(const ResultadoCartao& r, bool nova, int registrosAntes);
    // The stored order again, idle, after another workstation changed it.
    void MostraDeNovo(qint64 codOsAut);

    // Commands (CadCompletoComandos.cpp).
    void Incluir();
    void Salvar();
    void CancelaOuFecha();
    void Retirar();
    void Garantia();
    void Decisao(DecisaoCartao decisao);
    void PassaFoto(bool seguinte);
    void Entregar();
    // The delivery handed to the checkout (the window closes).
    void EnviaAoCaixa();
    void LocalizaOrdem();
    void RemovePeca();
    void AlteraPeca();
    void RemoveServico();
    void AlteraServico();
    void ExcluiOs();
    void ImprimeEntrada(int tipoFicha);
    void ImprimeOrcamento();
    void Webcam();
    void AbreArquivoFoto();
    void CapturaFoto();
    void Amplia();
    bool NovaOsBloqueiaCamera();
    void DesligaCamera();
    void FechamentoReal();

    ConexaoJanela conexao_;
    std::optional<LinhaFicha> corrente_; // the current row of the card's reading
    std::optional<LinhaFicha> mostrada_; // the order shown without error
    int registros_ = 0;
    AlteracaoCartao alteracao_;
    ModoSaida modoSaida_ = ModoSaida::Fecha;
    bool retiradaMarcada_ = false;                // RetirarAparelho shows "&Retirado"
    std::optional<DecisaoCartao> decisaoMostrada_; // none until an order is shown
    // The delivery without charge the clerk confirmed on Entregar: the
    // order's key and the amount the question named (the next save stores
    // it; showing an order forgets it).
    struct SemCobranca {
        qint64 codOsAut = 0;
        Centavos valor;
    };
    std::optional<SemCobranca> semCobranca_;
    bool decisoesHabilitadas_ = true; // the order shown takes a quote decision (no guarantee)
    QList<LinhaPecaOs> pecas_;
    QList<LinhaServicoOs> servicos_;
    QList<LinhaServicoOs> servicosGravados_; // the order's lines as stored when shown
    QList<LinhaDefeitoOs> defeitos_;
    QList<ItemCatalogo> catalogoServicos_;
    LiberacaoOs liberacao_{sessao_, this};
    std::unique_ptr<FonteQuadros> camera_;
    QImage imagem_;                // the picture ImgAparelho shows
    QVariant corCartao_;           // CorCartao
    bool osEntregue_ = false;      // OsEntregue
    bool consertadoAnterior_ = false;
    int faseAviso_ = 0;            // FaseAviso
    bool mostrando_ = false;       // the card's own filling: no guard, no handler
    int linhaPeca_ = -1;           // the parts line last chosen (LPeca double click)
};

} // namespace ordercard
