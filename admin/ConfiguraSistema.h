#pragma once
// The settings window ("Configuração do sistema"): the company row Empresa,
// the printing, point-of-sale and network keys of this computer's Norvat.ini,
// the two colours and pictures, and the four device catalogues, on six tabs.
// Its commands are one button array, each button with its own slot; the exit button's mode
// (ModoSaida) is whether something was changed ("&Cancelar" reloads, "Sai&r"
// closes); its caption only shows the mode.
//
// The window only reads and writes its controls: the row, the catalogues, the
// keys and the connection test are EmpresaDados, CatalogosDados, ChavesIni and
// TestaConexaoBanco. A save checks every value first, then writes the row's
// changed columns and the catalogue entries in one transaction, then the
// settings file; a refusal writes nothing.

#include "nucleo/Sessao.h"
#include "janelas/JanelaBase.h"
#include "admin/CatalogosDados.h"
#include "admin/EmpresaDados.h"
#include "shell/Conectar.h"

#include <QColor>
#include <QVector>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>
#include "admin/EspacoNomes.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QTreeWidget;

namespace admin {

// The colour dialog: the chosen colour, or nullopt on Cancel. Tests install
// their own (nullptr: the desktop's dialog again).
using EscolhaCor = std::function<std::optional<QColor>(const QColor& inicial)>;
void DefineEscolhaCor(EscolhaCor escolha);

class ConfiguraSistema : public JanelaBase {
    Q_OBJECT
public:
    explicit ConfiguraSistema(Sessao& sessao);
    ~ConfiguraSistema() override;

    // Shows the window; the first showing runs its load.
    static ConfiguraSistema* Exibe(Sessao& sessao);

    void Form_Load();
    void MostraConfiguracao();
    void GravaConfiguracao();
    // The buttons, one slot each.
    void Salva();
    // "Sair", or "Cancelar" while a change is typed (back to the stored values).
    void SaiCancela();
    // Saves the settings as shown and tests the connection they name.
    void GravaETestaConexao();
    void AbreRestauracao();
    // The colour of the windows, or of their entry fields.
    void EscolheCorFundo();
    void EscolheCorCampo();
    void VoltaCoresPadrao();
    void IncluiTipo();
    void IncluiMarca();
    // The document model of each printed form.
    void LocalizaModeloEntrada();
    void LocalizaModeloSaida();
    void LocalizaModeloOrcamento();
    void LocalizaModeloDevolucao();
    void IncluiServico();
    void IncluiDefeito();
    void MarcaAlteracao();
    void LimpaCampos();
    void AplicaCores();
    void EscolheCor();
    void CarregaLogo();
    void CarregaImagemImprimir();
    void Logo_Click();
    void ImagemImprimir_Click();
    void Option1_Click(int Index);
    void Option3_Click(int Index);
    // The check of the company's CPF or CNPJ when its box loses the focus.
    void Text1_LostFocus(int Index);
    void TestaConexao();

    // Device catalogues.
    void CarregaTipos();
    void CarregaMarcas();
    void CarregaServicos();
    void Grade_Click(int linha);
    void GradeMarca_Click(int linha);
    void ExcluiTipo();
    void ExcluiMarca();
    void LServ_DblClick();
    void LDef_DblClick();

    // Controls, by their names (arrays by index).
    QTabWidget* Tabuleiro;
    enum Botoes : int {
        Salvar, Sair, TestarConexao, RestaurarBanco, CorFundo, CorTexto, CoresPadrao, IncluirTipo, ExcluirTipo,
        IncluirMarca, ExcluirMarca, LocalizaEntrada, LocalizaSaida, LocalizaOrcamento, IncluirServico, IncluirDefeito,
        LocalizaDevolucao
    };
    QVector<QPushButton*> Botao;
    enum Caixas : int {
        NomeEmpresa, Endereco, Site, Telefone, EmailSac, TelefoneSac, EmailSuporte, TelefoneSuporte, EmailVendas,
        TelefoneVendas, CpfCnpj, InscricaoEstadual
    };
    QLineEdit* Text1[12];
    // Whether each header line is printed, then (from NegritoNome) whether in bold.
    enum MarcasEmpresa : int {
        ImprimeNome, ImprimeEndereco, ImprimeSite, ImprimeSac, ImprimeSuporte, ImprimeVendas, ImprimeCpfCnpj,
        ImprimeImagem, NegritoNome, NegritoEndereco, NegritoSite, NegritoSac, NegritoSuporte, NegritoVendas,
        NegritoCpfCnpj
    };
    QCheckBox* Check1[15];
    enum Tamanhos : int {
        TamanhoNome, TamanhoEndereco, TamanhoSite, TamanhoSac, TamanhoSuporte, TamanhoVendas, TamanhoCpfCnpj
    };
    QComboBox* Tamanho[7];
    QLabel* Logo;
    QLabel* ImagemImprimir;
    enum TextosImpressos : int { MensagemEntrada, MensagemSaida, MensagemVenda };
    QPlainTextEdit* Text2[3];
    enum MarcasMensagem : int { ImprimeMensagemEntrada, ImprimeMensagemSaida, ImprimeMensagemVenda };
    QCheckBox* Check2[3];
    QLineEdit* Text9;
    QComboBox* ComboDia;
    QComboBox* CMenu;
    QLineEdit* TxtOS;
    QLineEdit* TxtOsFabrica;
    QCheckBox* AtvOs;
    QCheckBox* AtvOsFabrica;
    enum MarcasCaixa : int {
        PontoDeVenda, EnviarOsSaida, LetrasMaiusculas, UsuarioDefineMenu, NovoAbrePesquisa, AbreCadastroCompleto
    };
    QCheckBox* Check4[6];
    QLineEdit* TxtImagem;
    QLineEdit* TxtServidor;
    enum Estacoes : int { Servidor, EstacaoTrabalho };
    QRadioButton* Option1[2];
    QLineEdit* Text3;
    QLineEdit* Text4;
    QLineEdit* Text7;
    // Under the local address: where the shop's database lies (a local
    // disk, a network share and of which kind, a database server).
    QLabel* LocalDoBanco;
    QLabel* Label4;
    QCheckBox* Check5;
    QTableWidget* Grade;
    QTableWidget* GradeMarca;
    enum Quadros : int {
        Imagens = 0, NumeroOs = 1, PontoVendaCaixa = 2, DefinirCor = 3, TipoEstacao = 4, ConfiguracaoRede = 5,
        CadastraTipo = 10, EntradaTipo = 11, CadastraMarca = 15, EntradaMarca = 16, DocumentosWord = 19,
        ServicoExecutado = 25, EntradaServico = 26, EntradaDefeito = 27, Sintoma = 28
    };
    QGroupBox* Frame[32] = {};
    enum CaixasAparelho : int { NomeTipo, ValorTipo, NomeMarca };
    QLineEdit* Text6[3];
    // How the kind's value counts: an amount ("$") or a percentage ("%").
    enum Unidades : int { EmReais, EmPorcentagem };
    QRadioButton* Option2[2];
    QCheckBox* Check7;
    QCheckBox* Check8;
    QTreeWidget* LServ;
    QTreeWidget* LDef;
    enum CaixasCatalogo : int {
        CodigoServico, NomeServico, ValorTotalServico, CodigoDefeito, NomeDefeito, ValorMinimoServico
    };
    QLineEdit* Text16[6];
    enum Copias : int { CopiasEntrada, CopiasSaida, CopiasVenda, CopiasVisita };
    QComboBox* ComboQTD[4];
    enum MarcasImpressao : int {
        AutomaticoEntrada, AutomaticoSaida, AutomaticoVenda, SelecionarImpressora, ImprimirComLinhas, AutomaticoVisita
    };
    QCheckBox* Check3[6];
    enum MarcasNota : int { DadosNotaFiscal };
    QCheckBox* Check6[1];
    enum Documentos : int { DocumentoEntrada, DocumentoSaida, DocumentoOrcamento, DocumentoDevolucao };
    QLineEdit* Text15[4];
    enum ModosImpressao : int { ImpressaoPadrao, ImpressaoWord };
    QRadioButton* Option3[2];
    // One per Word document (Option4 entry, Option5 exit, Option6 estimate,
    // Option7 return): how it prints.
    enum ModosDocumento : int { Direto, Abre, Editar };
    QRadioButton* Option4[3];
    QRadioButton* Option5[3];
    QRadioButton* Option6[3];
    QRadioButton* Option7[3];

    // Which colour the colour dialog sets: 0 the windows, 1 the fields;
    // empty after the choice.
    QVariant CorEscolhida;

    // Catalogue entry state: 1 or empty, as the buttons and keys set it.
    bool TipoEmEdicao = false, TipoNovo = false, MarcaEmEdicao = false, MarcaNova = false;
    bool ServicoNovo = false, DefeitoNovo = false;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void MontaDadosEmpresa(QWidget* aba);
    void MontaMensagem(QWidget* aba);
    void MontaGeral(QWidget* aba);
    void MontaBanco(QWidget* aba);
    void MontaAparelho(QWidget* aba);
    QGroupBox* MontaTipos(QWidget* aba);
    QGroupBox* MontaMarcas(QWidget* aba);
    std::pair<QGroupBox*, QGroupBox*> MontaServicosDefeitos(QWidget* aba);
    void MontaImpressao(QWidget* aba);
    QLineEdit* NovaCaixa(const QString& nome, QWidget* pai);
    QCheckBox* NovaMarca(const QString& nome, const QString& legenda, QWidget* pai);
    QRadioButton* NovaOpcao(const QString& nome, const QString& legenda, QWidget* pai, QButtonGroup* grupo);

    // Filling the window from the row (nullptr: the defaults of an empty
    // table) and copying its switches into the program-wide copies.
    void MostraEmpresa(const LinhaEmpresa* linha);
    void CopiaChaves();
    void MostraChavesIni();
    void MostraModoRede();
    // The row's columns as the boxes hold them (stored forms); the refusal
    // of the first value that cannot be stored, with its box.
    ValoresLinha ValoresDaJanela() const;
    bool ConfereValores();
    PendenciasCatalogo Pendencias() const;
    QHash<QString, QString> ChavesDaJanela() const;
    bool GravaBanco();
    void EscolheModelo(int documento);
    void AbreTipo(bool novo);
    void AbreMarca(bool novo);
    void AbreEntradaCatalogo(int frame);
    void MostraAlteradoEmOutro();

    ConexaoJanela conexao_;
    std::optional<LinhaEmpresa> linha_;
    std::optional<TipoAparelho> tipoCarregado_;
    std::optional<MarcaAparelho> marcaCarregada_;
    bool preenchendo_ = false;

    // The exit button: closes, or cancels the changes; PoeModoSaida sets the
    // mode with its caption and tooltip.
    enum class ModoSaida { Fecha, Cancela };
    void PoeModoSaida(ModoSaida modo);
    ModoSaida modoSaida_ = ModoSaida::Fecha;
};

// Registers "AbreConfiguracao" (the settings window, for the Configuracao
// right). Called once at start.
void RegistraComandosAdministracao(Sessao& sessao);

} // namespace admin
