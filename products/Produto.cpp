/*
 * Shows, edits and saves a product, leaving the common record handling to JanelaCadastro and the
 * database work to ProdutoDados. The table ColunasCaixas ties boxes to columns and drives field
 * registration, showing and collecting. AposMostrar fills what the skeleton does not,
 * ConfereAntesDeGravar checks the form, and EscreveRegistro passes Entrada() to dados_. The
 * members estoqueEditado_, codigoProposto_ and kit_ carry state from showing or starting a record
 * to saving it.
 */
#include "products/Produto.h"

#include "janelas/Mensagens.h"

#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "products/ClassificacaoAliquota.h"
#include "products/GrupoProduto.h"
#include "products/ListasProdutoDados.h"
#include "products/RegrasPreco.h"
#include "products/RotuloEan13.h"
#include "shell/Acoes.h"
#include "shell/Avisos.h"
#include "shell/Funcoes.h"
#include "shell/LegendasBotao.h"
#include "shell/Identificacao.h"
#include "nucleo/Sessao.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include "products/EspacoNomes.h"

namespace products {

namespace {

// Indexes into Text1. The first two must agree with ColunasCaixas; the kit total, 20, is missing
// there because it has no column.
constexpr int CaixaCodigo = 0;
constexpr int CaixaEstoque = 5;
constexpr int CaixaTotalKit = 20;

// Boxes that take only digits, the comma and Backspace.
bool SoNumero(int i)
{
    // The numbers are those of ColunasCaixas, so renumbering a box there means changing this list
    // and EnterFica too.
    return i == 5 || i == 6 || i == 10 || i == 11 || i == 12 || i == 15 || i == 16 || i == 17 || i == 18 || i == 19;
}

// Boxes where Enter stays a key of the box.
bool EnterFica(int i)
{
    // Invoice, purchase date and remarks. The constructor registers them without Enter as an
    // advance key, and eventFilter treats their Enter apart.
    return i == 8 || i == 9 || i == 13;
}

// The column each box and list writes (Text1 by index).
const struct {
    // Also the key under which Entrada stores the box's text, so it must match the column name
    // exactly.
    const char* coluna;
    int caixa;
} ColunasCaixas[] = {
    {"CodPeca", 0},     {"CodEAN13", 1},     {"Descricao", 2},     {"Equivalente", 3},
    {"Armazenado", 4},  {"QuantidadeEstoque", 5}, {"QuantidadeMinima", 6}, {"QuantidadeEmbalagem", 7},
    {"NotaFiscal", 8},  {"DataCompra", 9},   {"PrecoCusto", 10},   {"PrecoVenda", 11},
    {"PorcentagemLucro", 12}, {"Observacao", 13}, {"Categoria", 14}, {"Aliquota", 15},
    {"PrecoMinimo", 16}, {"LucroMinimo", 17}, {"CodDUN14", 18},    {"ValorComissao", 19},
    {"ArmazenadoEstoque", 21}, {"CodNCM", 22},
};

// The columns whose null AposMostrar shows as "0,00".
bool EhPreco(const QString& coluna)
{
    return coluna == QLatin1String("PrecoCusto") || coluna == QLatin1String("PrecoVenda")
        || coluna == QLatin1String("PrecoMinimo");
}

} // namespace

namespace {

const QString TituloJanela = QStringLiteral("Cadastro de produto   ");

} // namespace

Produto::Produto(Sessao& sessao)
    : JanelaCadastro(sessao, 
          Config{
              .contexto = QStringLiteral("Produto"),
              .direito = Direito::ProdutoAl,
              .titulo = TituloJanela,
              .botaoSair = Botoes::SaiCancela,
              .tituloErroGravacao = QStringLiteral("Erro ao GRAVAR formulário,Informe o erro ao suporte."),
              .botaoNovo = Botoes::Incluir,
              .botaoGrava = Botoes::ExcluiSalva,
              .botaoCancela = Botoes::SaiCancela,
              .dicaIncluir = {},
              .dicaExcluir = {},
              .dicaSalvarNovo = {},
              .dicaCancelarNovo = {},
              .abreVazio = true,
          },
          DescricaoProduto())
{
    // The widgets must exist first, since the fields below are registered by pointers taken from
    // Text1 and the lists.
    MontaJanela();
    // The fields the skeleton fills, clears, enables and watches; the lists
    // but the supplier's, the commission switch and the picture are the
    // window's own (AposMostrar, LimpaExtras).
    for (const auto& c : ColunasCaixas)
        AdicionaCampo({.coluna = QString::fromLatin1(c.coluna), .controle = Text1[c.caixa], .enterAvanca = !EnterFica(c.caixa)});
    // Registered so that the skeleton handles the box like the others, but grava = false keeps it
    // out of what is written.
    AdicionaCampo({.coluna = QStringLiteral("(TotalKit)"), .controle = Text1[CaixaTotalKit], .grava = false});
    AdicionaCampo({.coluna = QStringLiteral("Revendedor"), .controle = Combo1});
    AdicionaCampo({.coluna = QStringLiteral("FotoImagem"), .controle = TxtImagem});
    // Tab typed in the remarks inserts a tab instead of moving the focus.
    static_cast<QPlainTextEdit*>(Text1[Caixas::Observacao])->setTabChangesFocus(false);
    dados_ = std::make_unique<ProdutoDados>(banco());
    Carrega();
    // Without a connection listas_ stays null, so code that uses it must test it first.
    if (Conectado())
        listas_ = std::make_unique<ListasProdutoDados>(banco());
    CarregaListas();
}

Produto::~Produto()
{
    // camera_ can be null here, as an accepted close has already released it.
    if (camera_)
        camera_->Desconecta();
}

bool Produto::AbrePorChave(Sessao& sessao, const QString& codPeca, qint64 codPecAut)
{
    Produto* janela = Janela<Produto>(sessao);
    Janelas::Mostra(janela);
    // The result is that of MostraPorChave; the window stays open either way.
    return janela->MostraPorChave(codPeca, codPecAut);
}

void Produto::LigaSinais()
{
    // The skeleton marks the record changed on an edit of a box; the stock
    // box also remembers that the user edited it, and the lists and the
    // commission switch mark the record too.
    connect(qobject_cast<QLineEdit*>(Text1[CaixaEstoque]), &QLineEdit::textEdited, this,
            [this] { estoqueEditado_ = true; });
    // textEdited fires for typing but not for text set by code, so filling the lists from a record
    // does not mark it changed.
    for (QComboBox* c : {ComboFabricante, ComboGrupo, ComboSubGrupo, ComboAliquota, ComboUnidade})
        connect(c->lineEdit(), &QLineEdit::textEdited, this, [this] { MarcaAlteracao(); });
    // The group and rate lists are left out because a choice in them goes to a handler of its own,
    // connected below.
    for (QComboBox* c : {ComboFabricante, ComboSubGrupo, ComboUnidade})
        connect(c, &QComboBox::activated, this, [this] { MarcaAlteracao(); });
    connect(ComboGrupo, &QComboBox::activated, this, &Produto::ComboGrupo_Click);
    connect(ComboAliquota, &QComboBox::activated, this, &Produto::ComboAliquota_Click);
    // clicked, not toggled: the setChecked in AposMostrar must not count as a change by the user.
    connect(Check1, &QCheckBox::clicked, this, [this] { MarcaAlteracao(); });
    connect(TVideo, &QTimer::timeout, this, &Produto::TVideo_Timer);
}

// --- showing ----------------------------------------------------------------

void Produto::LimpaExtras()
{
    Label2->clear();
    // The manufacturer list keeps its text.
    for (QComboBox* c : {Combo1, ComboGrupo, ComboSubGrupo, ComboUnidade, ComboAliquota})
        c->setEditText(QString());
    MostraFotoPadrao();
    // Left set, this mark would make the next save ask for the stock to be written although nobody
    // had edited it.
    estoqueEditado_ = false;
}

void Produto::AposMostrar(const Registro& registro)
{
    PoeTexto(Text1[CaixaCodigo], registro.codigo);
    for (const auto& c : ColunasCaixas) {
        const QString coluna = QString::fromLatin1(c.coluna);
        // Only a null price is replaced; a stored one keeps the text it already has in the box.
        if (EhPreco(coluna) && registro.Valor(coluna).isNull())
            PoeTexto(Text1[c.caixa], QStringLiteral("0,00"));
    }
    PoeTexto(ComboFabricante, registro.Texto(QStringLiteral("Fabricante")));
    PoeTexto(ComboGrupo, registro.Texto(QStringLiteral("GrupoProduto")));
    PoeTexto(ComboSubGrupo, registro.Texto(QStringLiteral("SubGrupoProduto")));
    // The list shows the rate's description; the rate itself is in box 15, through ColunasCaixas.
    PoeTexto(ComboAliquota, registro.Texto(QStringLiteral("DescricaoAliquota")));
    PoeTexto(ComboUnidade, registro.Texto(QStringLiteral("Unidade")));
    Label2->setText(registro.Texto(QStringLiteral("CodEAN13")));
    Check1->setChecked(EhSim(registro.Valor(QStringLiteral("AtivaComissao"))));
    // Each record shown starts with its stock unedited, whatever was typed for the one before.
    estoqueEditado_ = false;
    if (EhSim(registro.Valor(QStringLiteral("KitProduto")))) {
        CarregaKit(registro.codigo.toLongLong());
    } else {
        // Without this the previous product's items would stay in kit_, and Entrada would send
        // them with this product.
        kit_.Limpa();
        MostraKit();
    }
    MostraFoto();
}

// --- buttons -----------------------------------------------------------------

bool Produto::CodigoVazio()
{
    // Returns true when the code is missing, after telling the user and moving the focus to the
    // box, so callers only have to stop.
    if (!Texto(Text1[CaixaCodigo]).isEmpty())
        return false;
    Mensagem(QStringLiteral("Não pode ficar vazio a caixa código interno loja"), Icone::Critico);
    Text1[CaixaCodigo]->setFocus();
    return true;
}

void Produto::Salvar()
{
    // The code is checked only while editing; in any other state the call goes straight to the
    // skeleton.
    if (Editando() && CodigoVazio())
        return;
    JanelaCadastro::Salvar();
}

void Produto::Excluir()
{
    // The reverse of Salvar: here the code is checked only when not editing, so an edit in
    // progress reaches the skeleton even with the box empty.
    if (!Editando() && CodigoVazio())
        return;
    JanelaCadastro::Excluir();
}

void Produto::Arquivo()
{
    FotoDeArquivo();
}

void Produto::CriarKit()
{
    // Tabs count from 0, so this is the third one.
    TabProduto->setCurrentIndex(2);
}

void Produto::IncluirItemKit()
{
    // Adds nothing by itself: a picker opened with the Kit receiver hands the chosen product back
    // through AdicionaItemLista.
    Acoes::Executa(Acoes::AbrePesquisaProdutoKit);
}

void Produto::NovoGrupo()
{
    MostraGrupos(0);
}

void Produto::NovoSubGrupo()
{
    MostraGrupos(1);
}

// Tab 0 serves the groups and tab 1 the subgroups. The raise brings forward a window that was
// already open behind others.
void Produto::MostraGrupos(int aba)
{
    GrupoProduto* grupos = Janela<GrupoProduto>(sessao_);
    Janelas::Mostra(grupos);
    grupos->TabGrupo->setCurrentIndex(aba);
    grupos->raise();
}

void Produto::NovaClassificacao()
{
    ClassificacaoAliquota* aliquotas = Janela<ClassificacaoAliquota>(sessao_);
    Janelas::Mostra(aliquotas);
    aliquotas->raise();
}

void Produto::WebCam()
{
    // The button's caption is the on/off state: "WebCam" means off. A changed caption must be
    // changed here as well, or the switch stops working.
    if (Botao[Botoes::WebCam]->text() == QLatin1String("WebCam"))
        LigaWebCam();
    else
        DesligaWebCam();
}

void Produto::Capturar()
{
    Captura();
}

void Produto::Video()
{
    // Each timeout runs TVideo_Timer, connected in LigaSinais.
    TVideo->start();
}

void Produto::AposNovo()
{
    TabProduto->setCurrentIndex(0);
    Botao[Botoes::Reticencias]->setVisible(false);
    Botao[Botoes::CriarKit]->setEnabled(true);
    Text1[CaixaTotalKit]->setVisible(false);
    // A new product must not inherit the items of the one shown before.
    kit_.Limpa();
    MostraKit();
    // The list stands on its last product; the proposal counts every code.
    codigoProposto_.clear();
    if (Conectado()) {
        try {
            // If this or the next query fails, codigoProposto_ is still empty, so Entrada will not
            // report the code as a proposed one.
            if (const auto ultimo = dados_->UltimoAtivo())
                PosicionaLista(*ultimo);
            // Kept besides the box, so that Entrada can tell an accepted proposal from a code the
            // user typed.
            codigoProposto_ = QString::number(dados_->ProximoCodigoProduto());
            PoeTexto(Text1[CaixaCodigo], codigoProposto_);
        } catch (const ErroBanco&) {
            // no proposal: the user types the code
        }
    }
}

// Collects the whole form for ProdutoDados::Grava: texts by column name, the commission switch,
// the kit and the marks that tell how to save.
EntradaProduto Produto::Entrada() const
{
    EntradaProduto e;
    for (const auto& c : ColunasCaixas)
        e.textos.insert(QString::fromLatin1(c.coluna), Texto(Text1[c.caixa]));
    e.textos.insert(QStringLiteral("Fabricante"), Texto(ComboFabricante));
    e.textos.insert(QStringLiteral("Revendedor"), Texto(Combo1));
    e.textos.insert(QStringLiteral("GrupoProduto"), Texto(ComboGrupo));
    e.textos.insert(QStringLiteral("SubGrupoProduto"), Texto(ComboSubGrupo));
    e.textos.insert(QStringLiteral("DescricaoAliquota"), Texto(ComboAliquota));
    e.textos.insert(QStringLiteral("Unidade"), Texto(ComboUnidade));
    e.textos.insert(QStringLiteral("FotoImagem"), Texto(TxtImagem));
    e.ativaComissao = Check1->isChecked();
    // Stock can change elsewhere while the window is open. If it shows 10 and a sale leaves 8,
    // saving only a new description must not put 10 back.
    e.gravaEstoque = Incluindo() || estoqueEditado_;
    // For a new product mostrado stays empty, as there is no earlier row to compare with.
    if (!Incluindo())
        e.mostrado = RegistroMostrado();
    // The texts are compared, blanks at the ends aside: with "120" proposed, " 120 " still counts
    // as the proposal, but "0120" is a code of the user's own.
    e.codigoProposto = Incluindo() && !codigoProposto_.isEmpty()
        && Texto(Text1[CaixaCodigo]).trimmed() == codigoProposto_;
    e.kit = kit_.Itens();
    return e;
}

bool Produto::ConfereAntesDeGravar()
{
    if (CodigoVazio())
        return false;
    if (!sessao_.Permite(Direito::ProdutoAl))
        return true; // the skeleton refuses with "Acesso Negado"
    // With neither a new product started nor one shown, EscreveRegistro would pass no row and the
    // save would be taken for a new product.
    if (!Incluindo() && !RegistroMostrado()) {
        Mensagem(QStringLiteral("Nenhum produto mostrado para salvar: use \"Incluir\" para um produto novo."),
                 Icone::Critico);
        return false;
    }
    return true;
}

// The product's save compares each column with the row shown (the stock
// only when its box was edited) and writes the kit rows in the same
// transaction: ProdutoDados. The skeleton's values are not used.
qint64 Produto::EscreveRegistro(const QHash<QString, QVariant>& /*valores*/,
                                const QHash<QString, QVariant>& /*conferidos*/)
{
    // The ICMS box keeps the rate's digits, as the column does.
    PoeTexto(Text1[RegrasPreco::Icms], ProdutoDados::FormataAliquota(Texto(Text1[RegrasPreco::Icms])));
    const std::optional<Registro>& mostrado = RegistroMostrado();
    // An empty row number means a new product; otherwise the row shown is updated. Entrada reads
    // the boxes at this point, so the rate must already be formatted in its box.
    return dados_->Grava(Entrada(), Incluindo() || !mostrado ? std::nullopt : std::optional<qint64>(mostrado->linha));
}

bool Produto::AvisaErroGravacao(const ErroBanco& erro)
{
    // The pointer form of dynamic_cast gives null for other errors instead of throwing; returning
    // false leaves those to the skeleton.
    if (!dynamic_cast<const ErroCodigoEmUso*>(&erro))
        return false;
    Mensagem(erro.Texto(), Icone::Critico);
    Text1[CaixaCodigo]->setFocus();
    return true;
}

void Produto::ApagaRegistro(const Registro& alvo, bool logica)
{
    // The record is addressed by its row number, so text typed over the code box does not change
    // which product is deleted.
    dados_->Exclui(alvo.linha, logica); // a physical delete takes the kit rows along
}

// --- typing, focus and closing ------------------------------------------------

void Produto::Text1_GotFocus(int Index)
{
    // Only the cost, sale and minimum price boxes have a rule on entry.
    if (Index != RegrasPreco::Custo && Index != RegrasPreco::Venda && Index != RegrasPreco::Minimo)
        return;
    // The braces fill CaixasPreco by position, so the texts must stay in the order of its fields.
    CaixasPreco c{Texto(Text1[Caixas::PrecoCusto]), Texto(Text1[Caixas::PrecoVenda]), Texto(Text1[Caixas::Lucro]), Texto(Text1[Caixas::Icms]),
                  Texto(Text1[Caixas::PrecoMinimo]), Texto(Text1[Caixas::LucroMinimo]), Texto(Text1[Caixas::ValorComissao])};
    RegrasPreco::Entra(Index, c);
    // The rate and the commission are not copied back: entering a price box leaves them as they
    // stand.
    PoeTexto(Text1[Caixas::PrecoCusto], c.custo);
    PoeTexto(Text1[Caixas::PrecoVenda], c.venda);
    PoeTexto(Text1[Caixas::Lucro], c.lucro);
    PoeTexto(Text1[Caixas::PrecoMinimo], c.minimo);
    PoeTexto(Text1[Caixas::LucroMinimo], c.lucroMinimo);
}

void Produto::Text1_LostFocus(int Index)
{
    // Runs for every box of Text1; RegrasPreco::Sai gets the index and decides whether anything is
    // recalculated. The order of the texts matters as in Text1_GotFocus.
    CaixasPreco c{Texto(Text1[Caixas::PrecoCusto]), Texto(Text1[Caixas::PrecoVenda]), Texto(Text1[Caixas::Lucro]), Texto(Text1[Caixas::Icms]),
                  Texto(Text1[Caixas::PrecoMinimo]), Texto(Text1[Caixas::LucroMinimo]), Texto(Text1[Caixas::ValorComissao])};
    const CaixasPreco antes = c;
    RegrasPreco::Sai(Index, c);
    // When the rules changed nothing, none of the seven boxes is rewritten.
    if (c == antes)
        return;
    PoeTexto(Text1[Caixas::PrecoCusto], c.custo);
    PoeTexto(Text1[Caixas::PrecoVenda], c.venda);
    PoeTexto(Text1[Caixas::Lucro], c.lucro);
    PoeTexto(Text1[Caixas::Icms], c.icms);
    PoeTexto(Text1[Caixas::PrecoMinimo], c.minimo);
    PoeTexto(Text1[Caixas::LucroMinimo], c.lucroMinimo);
    PoeTexto(Text1[Caixas::ValorComissao], c.comissao);
}

bool Produto::eventFilter(QObject* objeto, QEvent* evento)
{
    // The cast serves only to compare addresses. Objects that are not in Text1 give -1 and go to
    // the skeleton.
    const int i = int(Text1.indexOf(static_cast<QWidget*>(objeto)));
    if (i < 0)
        return JanelaCadastro::eventFilter(objeto, evento);
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // In boxes 8 and 9 Enter marks the record changed and is swallowed; in the remarks, 13, it
        // goes on to the skeleton's filter.
        if (EhEnter(tecla) && EnterFica(i)) {
            MarcaAlteracao();
            return i == 13 ? JanelaCadastro::eventFilter(objeto, evento) : true;
        }
        const QString texto = tecla->text();
        const bool imprimivel = !texto.isEmpty() && texto.at(0).isPrint();
        // In a numeric box "12,5" passes, while a dot, a minus sign or a letter is dropped.
        // Backspace passes because its text is not printable.
        if (imprimivel && SoNumero(i)) {
            const QChar c = texto.at(0);
            if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(',')))
                return true; // dropped
        }
    } else if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) {
        const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
        // Switching to another program or opening a popup is not leaving the box, so the price
        // rules must not run then.
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) {
            if (evento->type() == QEvent::FocusIn)
                Text1_GotFocus(i);
            else
                Text1_LostFocus(i);
        }
    }
    // Enter as Tab, capitals: the skeleton.
    return JanelaCadastro::eventFilter(objeto, evento);
}

// The webcam is turned off before the skeleton decides, but the camera object is released only
// when the close is accepted. After a refused close the window goes on with camera_ still there.
void Produto::closeEvent(QCloseEvent* evento)
{
    DesligaWebCam();
    JanelaCadastro::closeEvent(evento);
    if (evento->isAccepted())
        camera_.reset();
}

} // namespace products
