#include "products/SaidaProduto.h"
#include "shell/JanelaMdi.h"

#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "shell/Avisos.h"
#include "shell/CaixaConferida.h"
#include "shell/Funcoes.h"
#include "shell/Grades.h"
#include "shell/Variaveis.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include "products/EspacoNomes.h"

namespace products {

namespace {

const QString TituloSaida = QStringLiteral("Saída produto");
const QString MensagemErroEnvio = QStringLiteral("Houve um erro nada foi executado,tente outra vez.");

} // namespace

SaidaProduto::SaidaProduto()
{
    setObjectName(QStringLiteral("SaidaProduto"));
    setWindowTitle(QStringLiteral("Saída de prduto."));
    resize(Twips(8955), TwipsAltura(2505));

    for (int i = 0; i < 3; ++i) {
        auto* f = new QGroupBox(this);
        f->setObjectName(QStringLiteral("Frame(%1)").arg(i));
        Frame << f;
    }
    const QStringList modos{QStringLiteral("Oficina"), QStringLiteral("Ver O.S"), QStringLiteral("Venda")};
    auto* opcoes = new QHBoxLayout(Frame[0]);
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(modos[i], Frame[0]);
        o->setObjectName(QStringLiteral("OptTipo(%1)").arg(i));
        connect(o, &QRadioButton::clicked, this, [this, i] { OptTipo_Click(i); });
        opcoes->addWidget(o);
        OptTipo << o;
    }
    const QStringList rotulos{QStringLiteral("Código peça:"), QStringLiteral("Descrição do produto:"),
                              QStringLiteral("Qauntidde:"), QStringLiteral("Ordem serviço:")};
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(rotulos[i], this);
        l->setObjectName(QStringLiteral("Etiqueta(%1)").arg(i));
        Etiqueta << l;
    }
    for (int i = 0; i < 3; ++i) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QStringLiteral("TxtBusca(%1)").arg(i));
        t->installEventFilter(this);
        TxtBusca << t;
    }
    CProduto = new QComboBox(this);
    CProduto->setObjectName(QStringLiteral("CProduto"));
    CProduto->setMinimumWidth(Twips(3500));
    TrataTeclado(CProduto, {.maiusculas = false}); // Enter moves on
    connect(CProduto, &QComboBox::activated, this, [this](int i) { CProduto_Click(i); });
    for (int i = 0; i < 3; ++i) {
        auto* d = new QLineEdit(Frame[2]);
        d->setObjectName(QStringLiteral("Dcliente(%1)").arg(i));
        d->setReadOnly(true);
        d->setFocusPolicy(Qt::NoFocus);
        Dcliente << d;
    }
    // The quantity, typed or pasted, is a quantity above zero; the numbers
    // keep to the length of a key.
    InstalaConferencia(TxtBusca[1], {TipoValor::Quantidade}, QStringLiteral("Quantidade"));
    for (int i : {0, 2})
        InstalaConferencia(TxtBusca[i], {TipoValor::Texto, 20}, Etiqueta[i == 0 ? 0 : 3]->text());
    const QStringList legendas{QStringLiteral("&Envia"), QStringLiteral("E&xcluir"), QStringLiteral("Sa&ir")};
    Botao = CriaMatrizBotoes(this, legendas, [this](int i) { Botao_Click(i); });
    Botao[0]->setToolTip(QStringLiteral("Envia para formulário do técnico."));
    Botao[1]->setEnabled(false);

    Grade = new QTableWidget(0, 4, this);
    Grade->setObjectName(QStringLiteral("Grade"));
    Grade->setHorizontalHeaderLabels(
        {QStringLiteral("Local"), QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Qtd")});
    Grade->setColumnWidth(0, Twips(1300));
    Grade->setColumnWidth(1, Twips(1300));
    Grade->setColumnWidth(2, Twips(5200));
    Grade->setColumnWidth(3, Twips(800));
    PreparaGradeLeitura(Grade);
    Grade->setVisible(false);
    connect(Grade, &QTableWidget::cellClicked, this, [this](int linha, int) { Grade_Click(linha); });

    // Layout: the mode, the product row, the order frame, the buttons.
    auto* ordem = new QGridLayout(Frame[2]);
    ordem->addWidget(Etiqueta[3], 0, 0);
    ordem->addWidget(TxtBusca[2], 1, 0);
    ordem->addWidget(Dcliente[0], 1, 1);
    ordem->addWidget(Dcliente[1], 1, 2);
    ordem->addWidget(Dcliente[2], 1, 3);
    auto* produto = new QGridLayout(Frame[1]);
    produto->addWidget(Etiqueta[0], 0, 0);
    produto->addWidget(Etiqueta[1], 0, 1);
    produto->addWidget(Etiqueta[2], 0, 2);
    produto->addWidget(TxtBusca[0], 1, 0);
    produto->addWidget(CProduto, 1, 1);
    produto->addWidget(TxtBusca[1], 1, 2);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(Botao[0]);
    botoes->addWidget(Botao[1]);
    botoes->addStretch(1);
    botoes->addWidget(Botao[2]);
    auto* geral = new QVBoxLayout(this);
    geral->addWidget(Frame[0]);
    geral->addWidget(Frame[1]);
    geral->addWidget(Frame[2]);
    geral->addLayout(botoes);
    geral->addWidget(Grade, 1);

    setTabOrder(TxtBusca[0], TxtBusca[1]);
    setTabOrder(TxtBusca[1], TxtBusca[2]);
    setTabOrder(TxtBusca[2], Botao[0]);
    setTabOrder(Botao[0], Botao[2]);
    setTabOrder(Botao[2], CProduto);
    setTabOrder(CProduto, Botao[1]);

    OptTipo[Oficina]->setChecked(true);
    CarregaListaProdutos();
    AplicaCores(this);
}

SaidaProduto::~SaidaProduto() = default;

void SaidaProduto::PrimeiraExibicao()
{
    // Its own place: a quarter of the main window in from the left.
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        if (QMdiArea* area = moldura->mdiArea())
            moldura->move(area->window()->width() / 4, area->window()->y() / 54);
        QTimer::singleShot(0, moldura, [moldura] { AbreFormAnimado(moldura, 10, 1); });
    }
}

void SaidaProduto::CarregaListaProdutos()
{
    if (!conexao_.Conecta())
        return;
    dados_ = std::make_unique<SaidaProdutoDados>(conexao_.banco());
    auto* modelo = new QStandardItemModel(CProduto);
    try {
        const auto produtos = dados_->ListaProdutos();
        QList<QStandardItem*> itens;
        itens.reserve(produtos.size());
        for (const auto& [descricao, codigo] : produtos) {
            auto* item = new QStandardItem(descricao);
            item->setData(codigo, Qt::UserRole);
            itens << item;
        }
        modelo->insertColumn(0, itens);
    } catch (const ErroBanco&) {
        // An empty list: the code box still finds products.
    }
    CProduto->setModel(modelo);
    CProduto->setCurrentIndex(-1);
}

SaidaProduto::Modo SaidaProduto::ModoAtual() const
{
    if (OptTipo[VerOs]->isChecked())
        return VerOs;
    if (OptTipo[Venda]->isChecked())
        return Venda;
    return Oficina;
}

void SaidaProduto::OptTipo_Click(int Index)
{
    if (Index < 0 || Index > 2)
        return;
    OptTipo[Index]->setChecked(true);
    const bool oficina = Index == Oficina;
    CProduto->setEnabled(oficina);
    TxtBusca[1]->setEnabled(oficina);
    TxtBusca[2]->setEnabled(oficina);
    static const QString rotulos[] = {QStringLiteral("Código peça:"), QStringLiteral("Numero OS:"),
                                      QStringLiteral("Código venda:")};
    Etiqueta[0]->setText(rotulos[Index]);
    Botao[0]->setText(oficina ? QStringLiteral("&Envia") : QStringLiteral("&Mostra"));
    if (oficina)
        Grade->setVisible(false);
}

bool SaidaProduto::BuscaProdutoCodigo(const QString& codigo, bool limpa)
{
    std::optional<ProdutoSaida> produto;
    if (dados_) {
        try {
            produto = dados_->ProdutoPorCodigo(codigo);
        } catch (const ErroBanco&) {
        }
    }
    if (!produto) {
        Mensagem(QStringLiteral("Não foi encontrado!"));
        if (limpa)
            TxtBusca[0]->clear();
        return false;
    }
    const int i = CProduto->findData(produto->codPeca, Qt::UserRole);
    CProduto->setCurrentIndex(i);
    if (i < 0)
        CProduto->setCurrentText(produto->descricao);
    return true;
}

void SaidaProduto::CProduto_Click(int indice)
{
    if (indice < 0)
        return;
    TxtBusca[0]->setText(CProduto->itemData(indice, Qt::UserRole).toString());
}

void SaidaProduto::BuscaOrdemServico()
{
    const QString numero = TxtBusca[2]->text();
    if (numero.isEmpty())
        return;
    if (!dados_)
        return;
    std::optional<OrdemSaida> ordem;
    try {
        ordem = dados_->OrdemPorNumero(numero);
    } catch (const ErroBanco&) {
    }
    if (!ordem) {
        Mensagem(QStringLiteral("Ordem serviço não encontrada"), Icone::Informacao, Botoes::Ok, TituloSaida);
        buscandoOs_ = true; // the box empties and takes the focus back: no second lookup
        TxtBusca[2]->clear();
        TxtBusca[2]->setFocus();
        buscandoOs_ = false;
        return;
    }
    Dcliente[0]->setText(ordem->nomeCliente);
    Dcliente[1]->setText(ordem->tipoMarca);
    Dcliente[2]->setText(ordem->codOsAut);
}

void SaidaProduto::TxtBusca_Enter(int Index)
{
    switch (Index) {
    case 0: {
        const QString texto = TxtBusca[0]->text();
        if (texto.isEmpty())
            return;
        switch (ModoAtual()) {
        case Oficina:
            Grade->setVisible(false);
            BuscaProdutoCodigo(texto, true);
            break;
        case VerOs:
            Lista(ListagemSaida::Faturados);
            break;
        case Venda:
            Lista(ListagemSaida::Venda);
            break;
        }
        focusNextChild();
        break;
    }
    case 1:
        focusNextChild();
        break;
    case 2:
        buscandoOs_ = true;
        focusNextChild();
        buscandoOs_ = false;
        BuscaOrdemServico();
        break;
    default:
        break;
    }
}

void SaidaProduto::Botao_Click(int Index)
{
    const bool excluir = Botao[1]->isEnabled();
    Botao[1]->setEnabled(false);
    switch (Index) {
    case 0:
        if (ModoAtual() == Oficina)
            EnviaPeca();
        else
            Lista(ModoAtual() == VerOs ? ListagemSaida::PecasAplicadas : ListagemSaida::Venda);
        break;
    case 1:
        if (excluir)
            RemovePeca();
        break;
    case 2:
        Descarrega<SaidaProduto>();
        break;
    default:
        break;
    }
}

void SaidaProduto::EnviaPeca()
{
    if (!TemDireito(Variaveis::OsTecAl))
        return;
    Ampulheta ampulheta;
    if (TxtBusca[2]->text().isEmpty()) {
        Mensagem(QStringLiteral("Digite o numero da ordem de serviço"), Icone::Informacao, Botoes::Ok,
                 QStringLiteral("Saída de produto"));
        return;
    }
    if (!dados_)
        return;
    try {
        if (!dados_->TemProdutos()) {
            Mensagem(QStringLiteral("Produto não foi encontrado"), Icone::Informacao, Botoes::Ok, TituloSaida);
            return;
        }
    } catch (const ErroBanco&) {
        Mensagem(MensagemErroEnvio);
        return;
    }
    if (TxtBusca[1]->text().isEmpty())
        TxtBusca[1]->setText(QStringLiteral("1"));
    ProdutoSaida enviado;
    try {
        enviado = dados_->EnviaPeca(TxtBusca[2]->text(), TxtBusca[0]->text(), TxtBusca[1]->text());
    } catch (const ErroEnvioPeca& e) {
        if (e.motivo == ErroEnvioPeca::ProdutoNaoEncontrado || e.motivo == ErroEnvioPeca::QuantidadeInvalida)
            Mensagem(e.Texto());
        else if (e.motivo == ErroEnvioPeca::OrdemNaoEncontrada)
            Mensagem(e.Texto(), Icone::Informacao, Botoes::Ok, TituloSaida);
        else if (e.motivo == ErroEnvioPeca::ValorGrande)
            Mensagem(e.Texto(), Icone::Exclamacao, Botoes::Ok, TituloSaida);
        else
            Mensagem(MensagemErroEnvio);
        return;
    } catch (const ErroBanco&) {
        Mensagem(MensagemErroEnvio);
        return;
    }
    Gravado* aviso = Gravado::Exibe();
    aviso->Label2->setText(enviado.descricao);
    aviso->Label2->setVisible(true);
    TxtBusca[2]->clear();
    Dcliente[0]->clear();
    Dcliente[1]->clear();
}

void SaidaProduto::Lista(ListagemSaida listagem)
{
    if (!dados_)
        return;
    const QString numero = TxtBusca[0]->text();
    QList<ItemSaida> itens;
    try {
        itens = dados_->Lista(listagem, numero);
    } catch (const ErroBanco& e) {
        Mensagem(QStringLiteral("Erro nº %1\n%2").arg(e.Numero()).arg(e.Texto()), Icone::Critico, Botoes::Ok,
                 TituloSaida);
        return;
    }
    itens_ = itens;
    listagem_ = listagem;
    numeroListado_ = numero;
    PreencheGrade();
}

void SaidaProduto::PreencheGrade()
{
    LinhaSelecionada = -1;
    Grade->setRowCount(0);
    Grade->setRowCount(int(itens_.size()));
    for (int i = 0; i < itens_.size(); ++i) {
        const ItemSaida& item = itens_[i];
        const QString textos[] = {item.armazenado, item.codPeca, item.descricao, item.quantidade};
        for (int c = 0; c < 4; ++c)
            Grade->setItem(i, c, new QTableWidgetItem(textos[c]));
    }
    // Rows shown: the window opens to the grid; none: the fields alone.
    Grade->setVisible(!itens_.isEmpty());
    resize(width(), itens_.isEmpty() ? TwipsAltura(2505) : TwipsAltura(9900));
}

void SaidaProduto::Grade_Click(int linha)
{
    if (linha < 0 || linha >= itens_.size())
        return;
    LinhaSelecionada = linha;
    Grade->selectRow(linha);
    // Only an applied part of the listed order can be taken off it.
    Botao[1]->setEnabled(listagem_ == ListagemSaida::PecasAplicadas);
}

void SaidaProduto::RemovePeca()
{
    if (listagem_ != ListagemSaida::PecasAplicadas || LinhaSelecionada < 0 || LinhaSelecionada >= itens_.size())
        return;
    if (!TemDireito(Variaveis::OsTecAl))
        return;
    const ItemSaida item = itens_[LinhaSelecionada];
    const QString pergunta = QStringLiteral("Confirma exclusão ") + QStringLiteral("\n\n")
        + (QStringLiteral(" O.S: ") + item.codPeca + QStringLiteral(" - ") + item.descricao).toUpper();
    if (Mensagem(pergunta, Icone::Pergunta, Botoes::SimNao, QStringLiteral("Excluir registro")) != Resposta::Sim)
        return;
    bool removida = false;
    try {
        removida = dados_->RemovePeca(item.chave, numeroListado_);
    } catch (const ErroBanco& e) {
        Mensagem(QStringLiteral("Erro nº %1\n%2").arg(e.Numero()).arg(e.Texto()), Icone::Critico, Botoes::Ok,
                 QStringLiteral("Excluir registro"));
        return;
    }
    if (removida)
        Mensagem(QStringLiteral("Atenção, você tem que retornar este produto no estoque pelo formulário de produto "
                                "alterando a quantidade de estoque"),
                 Icone::Informacao, Botoes::Ok, QStringLiteral("Removido item da lista"));
    // The listing again, as the order was listed.
    const QString numero = TxtBusca[0]->text();
    TxtBusca[0]->setText(numeroListado_);
    Lista(ListagemSaida::PecasAplicadas);
    TxtBusca[0]->setText(numero);
}

bool SaidaProduto::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == CProduto) {
        // Leaving the product list: the product is the one whose code the
        // code box shows.
        if (evento->type() == QEvent::FocusOut && CProduto->isEnabled() && !TxtBusca[0]->text().isEmpty())
            BuscaProdutoCodigo(TxtBusca[0]->text(), false);
        return JanelaBase::eventFilter(objeto, evento);
    }
    const int indice = int(TxtBusca.indexOf(qobject_cast<QLineEdit*>(objeto)));
    if (indice < 0)
        return JanelaBase::eventFilter(objeto, evento);
    if (evento->type() == QEvent::FocusOut && indice == 2 && !buscandoOs_ && !TxtBusca[2]->text().isEmpty()) {
        buscandoOs_ = true;
        BuscaOrdemServico();
        buscandoOs_ = false;
        return JanelaBase::eventFilter(objeto, evento);
    }
    if (evento->type() != QEvent::KeyPress)
        return JanelaBase::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (EhEnter(tecla)) {
        TxtBusca_Enter(indice);
        return true;
    }
    // Digits, the comma and Backspace; every other character is dropped.
    const QString texto = tecla->text();
    if (!texto.isEmpty() && texto.at(0).isPrint()) {
        const QChar c = texto.at(0);
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char(','))
            return true;
    }
    return JanelaBase::eventFilter(objeto, evento);
}

} // namespace products
