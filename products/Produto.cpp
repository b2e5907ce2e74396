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
#include "shell/Variaveis.h"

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

namespace {


constexpr int CaixaCodigo = 0;
constexpr int CaixaEstoque = 5;
constexpr int CaixaTotalKit = 20;

// Boxes that take only digits, the comma and Backspace.
bool SoNumero(int i)
{
    return i == 5 || i == 6 || i == 10 || i == 11 || i == 12 || i == 15 || i == 16 || i == 17 || i == 18 || i == 19;
}

// Boxes where Enter stays a key of the box.
bool EnterFica(int i)
{
    return i == 8 || i == 9 || i == 13;
}

// The column each box and list writes (Text1 by index).
const struct {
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

bool EhPreco(const QString& coluna)
{
    return coluna == QLatin1String("PrecoCusto") || coluna == QLatin1String("PrecoVenda")
        || coluna == QLatin1String("PrecoMinimo");
}

} // namespace

Produto::Produto()
{
    MontaJanela();
    Carrega();
}

Produto::~Produto()
{
    if (camera_)
        camera_->Desconecta();
}

bool Produto::AbrePorChave(const QString& codPeca, qint64 codPecAut)
{
    Produto* janela = Janela<Produto>();
    Janelas::Mostra(janela);
    return janela->MostraPorChave(codPeca, codPecAut);
}

QString Produto::Texto(const QWidget* caixa)
{
    return TextoCaixa(caixa);
}

void Produto::PoeTexto(QWidget* caixa, const QString& texto)
{
    PoeTextoPreenchendo(caixa, texto, preenchendo_);
}

void Produto::LigaSinais()
{
    // Every edit the user makes marks the record changed; the stock box
    // also remembers that it was edited.
    for (int i = 0; i < Text1.size(); ++i) {
        if (i == CaixaTotalKit)
            continue;
        const auto editou = [this, i] {
            if (preenchendo_)
                return;
            if (i == CaixaEstoque)
                estoqueEditado_ = true;
            MarcaAlteracao();
        };
        if (auto* l = qobject_cast<QLineEdit*>(Text1[i]))
            connect(l, &QLineEdit::textEdited, this, editou);
        else if (auto* p = qobject_cast<QPlainTextEdit*>(Text1[i]))
            connect(p, &QPlainTextEdit::textChanged, this, editou);
    }
    for (QComboBox* c : {ComboFabricante, Combo1, ComboGrupo, ComboSubGrupo, ComboAliquota, ComboUnidade}) {
        connect(c->lineEdit(), &QLineEdit::textEdited, this, [this] {
            if (!preenchendo_)
                MarcaAlteracao();
        });
    }
    for (QComboBox* c : {ComboFabricante, Combo1, ComboSubGrupo, ComboUnidade})
        connect(c, &QComboBox::activated, this, [this] { MarcaAlteracao(); });
    connect(ComboGrupo, &QComboBox::activated, this, &Produto::ComboGrupo_Click);
    connect(ComboAliquota, &QComboBox::activated, this, &Produto::ComboAliquota_Click);
    connect(Check1, &QCheckBox::clicked, this, [this] { MarcaAlteracao(); });
    connect(TVideo, &QTimer::timeout, this, &Produto::TVideo_Timer);
}

// --- loading and states ---------------------------------------------------

void Produto::Carrega()
{
    AplicaCores(this);
    listas_.reset();
    dados_ = std::make_unique<ProdutoDados>(conexao_.banco());
    if (conexao_.Conecta()) {
        listas_ = std::make_unique<ListasProdutoDados>(conexao_.banco());
        try {
            posicao_ = dados_->PrimeiroAtivo();
        } catch (const ErroBanco&) {
            posicao_.reset();
        }
    }
    // The window opens with empty boxes over its list: nothing is shown, so
    // nothing can be saved over the first product.
    EstadoInicial(false);
    CarregaListas();
    LimpaCampos();
}

void Produto::EstadoInicial(bool mostra)
{
    std::optional<Registro> atual;
    total_ = 0;
    if (conexao_.Conectado())
        atual = dados_->LeAtual(posicao_, soEncontrado_, total_);
    if (!atual)
        posicao_.reset();
    setWindowTitle(QStringLiteral("Cadastro de produto   %1   registros").arg(total_));
    if (atual) {
        if (mostra)
            MostraProduto(*atual);
        HabilitaCampos();
        Botao[2]->setEnabled(true);
    } else {
        LimpaCampos();
        DesabilitaCampos();
        Botao[2]->setEnabled(false);
    }
    NovoProduto = 0;
    ProdutoAlterado = 0;
    Botao[0]->setEnabled(conexao_.Conectado());
    Botao[0]->setText(LegendaIncluir);
    Botao[2]->setText(LegendaExcluir);
    Botao[3]->setText(LegendaSair);
}

void Produto::LimpaCampos()
{
    preenchendo_ = true;
    Label2->clear();
    for (QWidget* caixa : Text1)
        PoeTexto(caixa, QString());
    for (QComboBox* c : {Combo1, ComboGrupo, ComboSubGrupo, ComboUnidade, ComboAliquota})
        c->setEditText(QString());
    TxtImagem->clear();
    preenchendo_ = false;
    MostraFotoPadrao();
    mostrado_.reset();
    estoqueEditado_ = false;
}

void Produto::HabilitaCampos()
{
    for (QWidget* caixa : Text1)
        caixa->setEnabled(true);
    Combo1->setEnabled(true);
}

void Produto::DesabilitaCampos()
{
    for (QWidget* caixa : Text1)
        caixa->setEnabled(false);
    Combo1->setEnabled(false);
}

void Produto::MarcaAlteracao()
{
    ProdutoAlterado = 1;
    Botao[3]->setText(LegendaCancelar);
    Botao[2]->setText(LegendaSalvar);
}

void Produto::MostraProduto(const Registro& registro)
{
    preenchendo_ = true;
    PoeTexto(Text1[CaixaCodigo], registro.codigo);
    for (const auto& c : ColunasCaixas) {
        const QString coluna = QString::fromLatin1(c.coluna);
        if (c.caixa == CaixaCodigo)
            continue;
        const QVariant v = registro.Valor(coluna);
        PoeTexto(Text1[c.caixa], v.isNull() && EhPreco(coluna) ? QStringLiteral("0,00") : v.toString());
    }
    PoeTexto(ComboFabricante, registro.Texto(QStringLiteral("Fabricante")));
    PoeTexto(Combo1, registro.Texto(QStringLiteral("Revendedor")));
    PoeTexto(ComboGrupo, registro.Texto(QStringLiteral("GrupoProduto")));
    PoeTexto(ComboSubGrupo, registro.Texto(QStringLiteral("SubGrupoProduto")));
    PoeTexto(ComboAliquota, registro.Texto(QStringLiteral("DescricaoAliquota")));
    PoeTexto(ComboUnidade, registro.Texto(QStringLiteral("Unidade")));
    PoeTexto(TxtImagem, registro.Texto(QStringLiteral("FotoImagem")));
    Label2->setText(registro.Texto(QStringLiteral("CodEAN13")));
    Check1->setChecked(EhSim(registro.Valor(QStringLiteral("AtivaComissao"))));
    preenchendo_ = false;
    mostrado_ = registro;
    estoqueEditado_ = false;
    if (EhSim(registro.Valor(QStringLiteral("KitProduto")))) {
        CarregaKit(registro.codigo.toLongLong());
    } else {
        kit_.Limpa();
        MostraKit();
    }
    MostraFoto();
}

bool Produto::MostraPorChave(const QString& codPeca, qint64 codPecAut)
{
    if (!conexao_.Conectado())
        return false;
    std::optional<Registro> r;
    try {
        r = dados_->LePorChave(codPeca, codPecAut);
    } catch (const ErroBanco&) {
        return false; // the hand-over fails without a message
    }
    if (!r)
        return false;
    soEncontrado_ = true;
    posicao_ = r->linha;
    MostraProduto(*r);
    return true;
}

// --- buttons -----------------------------------------------------------------

void Produto::Botao_Click(int Index)
{
    if (Index < 0 || Index >= Botao.size())
        return;
    switch (Index) {
    case 0:
        NovoProdutoClick();
        break;
    case 1:
        FotoDeArquivo();
        break;
    case 2:
        SalvaOuExclui();
        break;
    case 3:
        if (NovoProduto != 1 && ProdutoAlterado != 1) // "Sai&r"
            Fecha();
        else
            EstadoInicial(); // the entry is dropped; the current product again
        break;
    case 4:
        TabProduto->setCurrentIndex(2);
        break;
    case 5:
        Acoes::Executa(Acoes::AbrePesquisaProdutoKit);
        break;
    case 7:
    case 8: {
        GrupoProduto* grupos = Janela<GrupoProduto>();
        Janelas::Mostra(grupos);
        grupos->TabGrupo->setCurrentIndex(Index == 7 ? 0 : 1);
        grupos->raise();
        break;
    }
    case 9: {
        ClassificacaoAliquota* aliquotas = Janela<ClassificacaoAliquota>();
        Janelas::Mostra(aliquotas);
        aliquotas->raise();
        break;
    }
    case 10:
        if (Botao[10]->text() == QLatin1String("WebCam"))
            LigaWebCam();
        else
            DesligaWebCam();
        break;
    case 11:
        Captura();
        break;
    case 12:
        TVideo->start();
        break;
    default:
        break;
    }
}

void Produto::NovoProdutoClick()
{
    if (!Botao[0]->isEnabled())
        return;
    HabilitaCampos();
    LimpaCampos();
    NovoProduto = 1;
    Text1[CaixaCodigo]->setFocus();
    Botao[2]->setEnabled(true);
    TabProduto->setCurrentIndex(0);
    Botao[6]->setVisible(false);
    Botao[4]->setEnabled(true);
    Text1[CaixaTotalKit]->setVisible(false);
    kit_.Limpa();
    MostraKit();
    // The list stands on its last product; the proposal counts every code.
    codigoProposto_.clear();
    if (conexao_.Conectado()) {
        try {
            if (!soEncontrado_)
                if (const auto ultimo = dados_->UltimoAtivo())
                    posicao_ = ultimo;
            codigoProposto_ = QString::number(dados_->ProximoCodigoProduto());
            PoeTexto(Text1[CaixaCodigo], codigoProposto_);
        } catch (const ErroBanco&) {
            // no proposal: the user types the code
        }
    }
    Botao[3]->setText(LegendaCancelar);
    Botao[2]->setText(LegendaSalvar);
    Botao[0]->setEnabled(false);
}

void Produto::SalvaOuExclui()
{
    if (Texto(Text1[CaixaCodigo]).isEmpty()) {
        Mensagem(QStringLiteral("Não pode ficar vazio a caixa código interno loja"), Icone::Critico);
        Text1[CaixaCodigo]->setFocus();
        return;
    }
    if (PedeIdentificacao(QStringLiteral("Produto")))
        return;
    if (NovoProduto == 1 || ProdutoAlterado == 1) // "&Salvar"
        GravaProduto();
    else
        ExcluiProduto();
}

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
    e.gravaEstoque = NovoProduto == 1 || estoqueEditado_;
    if (NovoProduto != 1)
        e.mostrado = mostrado_;
    e.codigoProposto = NovoProduto == 1 && !codigoProposto_.isEmpty()
        && Texto(Text1[CaixaCodigo]).trimmed() == codigoProposto_;
    e.kit = kit_.Itens();
    return e;
}

bool Produto::GravaProduto(bool fechando)
{
    if (!Permite(Variaveis::ProdutoAl)) {
        Negado::Exibe();
        if (!fechando)
            EstadoInicial(); // the stored product again; the entry is dropped
        return false;
    }
    if (NovoProduto != 1 && !mostrado_) {
        Mensagem(QStringLiteral("Nenhum produto mostrado para salvar: use \"Incluir\" para um produto novo."),
                 Icone::Critico);
        return false;
    }
    // The ICMS box keeps the rate's digits, as the column does.
    PoeTexto(Text1[RegrasPreco::Icms], ProdutoDados::FormataAliquota(Texto(Text1[RegrasPreco::Icms])));
    qint64 linha = 0;
    try {
        linha = dados_->Grava(Entrada(), NovoProduto == 1 ? std::nullopt : std::optional<qint64>(mostrado_->linha));
    } catch (const ErroCodigoEmUso& e) {
        Mensagem(e.Texto(), Icone::Critico);
        Text1[CaixaCodigo]->setFocus();
        return false;
    } catch (const ErroRegistroAlterado&) {
        // Nothing written: the stored product again, the user redoes the edit.
        Mensagem(Mensagens::AlteradoEmOutroComputador, Icone::Exclamacao, Botoes::Ok);
        posicao_ = mostrado_->linha;
        EstadoInicial();
        return false;
    } catch (const ErroBanco& e) {
        Mensagem(TextoErro(e), Icone::Critico, Botoes::Ok,
                 QStringLiteral("Erro ao GRAVAR formulário,Informe o erro ao suporte."));
        return false;
    }
    if (NovoProduto == 1)
        soEncontrado_ = false;
    posicao_ = linha;
    Gravado::Exibe();
    EstadoInicial();
    return true;
}

void Produto::ExcluiProduto()
{
    if (!Permite(Variaveis::ProdutoAl)) {
        Negado::Exibe();
        return;
    }
    if (!mostrado_ || NovoProduto == 1)
        return; // nothing shown to delete
    if (Mensagem(Mensagens::SeraExcluido, Icone::Informacao, Botoes::SimNao)
        != Resposta::Sim)
        return;
    const Registro alvo = *mostrado_;
    const bool logico = !Permite(Variaveis::Permanente);
    std::optional<qint64> vizinho;
    try {
        // Where the list stands afterwards: the product before, else the one after.
        if (!soEncontrado_) {
            vizinho = dados_->VizinhoAtivo(alvo.codigo, alvo.linha, true);
            if (!vizinho)
                vizinho = dados_->VizinhoAtivo(alvo.codigo, alvo.linha, false);
        }
        dados_->Exclui(alvo.linha, logico);
    } catch (const ErroBanco& e) {
        Mensagem(QStringLiteral("Sem registro%1\n%2").arg(e.Numero()).arg(e.Texto()), Icone::Critico, Botoes::Ok,
                 QStringLiteral("Erro ao excluir o formulario"));
        LimpaCampos();
        EstadoInicial();
        return;
    }
    posicao_ = vizinho;
    if (logico) {
        LimpaCampos();
        DesabilitaCampos();
        NovoProduto = 0;
        ProdutoAlterado = 0;
        Botao[0]->setEnabled(true);
        Botao[2]->setEnabled(false);
        Botao[0]->setText(LegendaIncluir);
        Botao[2]->setText(LegendaExcluir);
        Botao[3]->setText(LegendaSair);
    } else {
        EstadoInicial();
    }
    Excluido::Exibe();
}

void Produto::Fecha()
{
    FechaJanela(this);
}

// --- typing, focus and closing ------------------------------------------------

void Produto::Text1_GotFocus(int Index)
{
    if (Index != RegrasPreco::Custo && Index != RegrasPreco::Venda && Index != RegrasPreco::Minimo)
        return;
    CaixasPreco c{Texto(Text1[10]), Texto(Text1[11]), Texto(Text1[12]), Texto(Text1[15]),
                  Texto(Text1[16]), Texto(Text1[17]), Texto(Text1[19])};
    RegrasPreco::Entra(Index, c);
    PoeTexto(Text1[10], c.custo);
    PoeTexto(Text1[11], c.venda);
    PoeTexto(Text1[12], c.lucro);
    PoeTexto(Text1[16], c.minimo);
    PoeTexto(Text1[17], c.lucroMinimo);
}

void Produto::Text1_LostFocus(int Index)
{
    CaixasPreco c{Texto(Text1[10]), Texto(Text1[11]), Texto(Text1[12]), Texto(Text1[15]),
                  Texto(Text1[16]), Texto(Text1[17]), Texto(Text1[19])};
    const CaixasPreco antes = c;
    RegrasPreco::Sai(Index, c);
    if (c == antes)
        return;
    PoeTexto(Text1[10], c.custo);
    PoeTexto(Text1[11], c.venda);
    PoeTexto(Text1[12], c.lucro);
    PoeTexto(Text1[15], c.icms);
    PoeTexto(Text1[16], c.minimo);
    PoeTexto(Text1[17], c.lucroMinimo);
    PoeTexto(Text1[19], c.comissao);
}

bool Produto::eventFilter(QObject* objeto, QEvent* evento)
{
    const int i = int(Text1.indexOf(static_cast<QWidget*>(objeto)));
    if (i < 0) {
        // The lists: Enter moves to the next field.
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                focusNextChild();
                return true;
            }
        }
        return QWidget::eventFilter(objeto, evento);
    }
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        if (enter) {
            if (EnterFica(i)) {
                MarcaAlteracao();
                return i == 13 ? QWidget::eventFilter(objeto, evento) : true;
            }
            focusNextChild();
            return true;
        }
        const QString texto = tecla->text();
        const bool imprimivel = !texto.isEmpty() && texto.at(0).isPrint();
        if (imprimivel && SoNumero(i)) {
            const QChar c = texto.at(0);
            if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(',')))
                return true; // dropped
        }
        if (imprimivel && Variaveis::TipoLetra == QLatin1String("True")) {
            if (DigitaMaiuscula(objeto, tecla))
                return true;
        }
    } else if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) {
        const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) {
            if (evento->type() == QEvent::FocusIn)
                Text1_GotFocus(i);
            else
                Text1_LostFocus(i);
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void Produto::closeEvent(QCloseEvent* evento)
{
    DesligaWebCam();
    if (ProdutoAlterado == 1) {
        const Resposta r =
            Mensagem(Mensagens::AlterouDesejaSalvar, Icone::Exclamacao, Botoes::SimNao);
        if (r == Resposta::Sim) {
            if (Texto(Text1[CaixaCodigo]).isEmpty()) {
                Mensagem(QStringLiteral("Não pode ficar vazio a caixa código interno loja"), Icone::Critico);
                evento->ignore();
                return;
            }
            if (PedeIdentificacao(QStringLiteral("Produto"))) {
                evento->ignore(); // the identification presses button 2, which saves
                return;
            }
            if (!GravaProduto(true)) {
                evento->ignore(); // not saved: the window stays with the entry
                return;
            }
        }
    }
    camera_.reset();
    conexao_.Disconecta();
    evento->accept();
}
