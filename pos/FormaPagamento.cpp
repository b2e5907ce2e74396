#include "pos/FormaPagamento.h"
#include "pos/ValoresCaixa.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QScreen>
#include <algorithm>
#include <QVBoxLayout>
#include "pos/EspacoNomes.h"

namespace pos {

FormaPagamento::FormaPagamento()
{
    setObjectName(QStringLiteral("FormaPagamento"));
    setWindowTitle(QStringLiteral("Escolha a forma de pagamento."));
    auto* coluna = new QVBoxLayout(this);

    CForma = new QComboBox(this);
    CForma->setObjectName(QStringLiteral("CForma"));
    CForma->setEditable(true);
    CForma->addItems(FormasPagamento());
    CForma->setEditText(QStringLiteral("DINHEIRO-VISTA"));
    TrataTeclado(CForma, false);
    connect(CForma, qOverload<int>(&QComboBox::activated), this, [this] { CForma_Click(); });
    coluna->addWidget(CForma);

    TxtValor = new QLineEdit(this);
    TxtValor->setObjectName(QStringLiteral("TxtValor"));
    TxtValor->setAlignment(Qt::AlignCenter);
    coluna->addWidget(TxtValor);

    Botao = new QPushButton(QStringLiteral("Finaliza"), this);
    Botao->setObjectName(QStringLiteral("Botao"));
    connect(Botao, &QPushButton::clicked, this, [this] { Botao_Click(); });
    coluna->addWidget(Botao);

    parcelas_ = new QWidget(this);
    auto* grade = new QGridLayout(parcelas_);
    for (int k = 0; k < 4; ++k) {
        grade->addWidget(new QLabel(QString::number(k + 1) + QStringLiteral("º"), parcelas_), k, 0);
        for (int lado = 0; lado < 2; ++lado) {
            QLineEdit*& caixa = Text6[k + 4 * lado];
            caixa = new QLineEdit(lado ? QStringLiteral("00/00/0000") : QStringLiteral("0,00"), parcelas_);
            caixa->setObjectName(QStringLiteral("Text6(%1)").arg(k + 4 * lado));
            caixa->setReadOnly(true);
            caixa->setAlignment(Qt::AlignCenter);
        }
        grade->addWidget(Text6[k], k, 1);
        grade->addWidget(new QLabel(QStringLiteral("Dia"), parcelas_), k, 2);
        grade->addWidget(Text6[k + 4], k, 3);
    }
    coluna->addWidget(parcelas_);
    parcelas_->hide();
}

void FormaPagamento::CentraSobre(const QWidget* janela)
{
    // The title bar's text, with room for the window's icon and buttons.
    const int titulo = Janelas::LarguraParaTitulo(this);
    if (width() < titulo)
        resize(titulo, height());
    setMinimumWidth(std::max(minimumWidth(), titulo));
    if (!janela)
        return;
    const QRect fora = janela->frameGeometry();
    // The frame the window manager adds, known or to come.
    const QMargins margens = Janelas::MolduraPresumida(this);
    const QSize moldura(margens.left() + margens.right(), margens.top() + margens.bottom());
    QPoint canto = fora.center() - QPoint((width() + moldura.width()) / 2, (height() + moldura.height()) / 2);
    // Kept on the cashier's screen.
    if (const QScreen* tela = janela->screen()) {
        const QRect area = tela->availableGeometry();
        canto.setX(std::clamp(canto.x(), area.left(), std::max(area.left(), area.right() - width() - moldura.width())));
        canto.setY(std::clamp(canto.y(), area.top(), std::max(area.top(), area.bottom() - height() - moldura.height())));
    }
    move(canto);
}

std::function<void()>& FormaPagamento::GravaTextoNota()
{
    static std::function<void()> grava;
    return grava;
}

void FormaPagamento::Form_Load(Centavos valorPago)
{
    pagamento_ = {};
    parcelas_->hide();
    TxtValor->setText(QStringLiteral("Valor pago : ") + FormataDinheiro(valorPago));
}

void FormaPagamento::Mostra()
{
    if (pagamento_.voltaDinheiro) {
        pagamento_.voltaDinheiro = false;
        CForma->setEditText(QStringLiteral("DINHEIRO-VISTA"));
        return;
    }
    parcelas_->setVisible(pagamento_.altura == AlturaTermo::Cheia);
    for (QLineEdit* caixa : Text6)
        caixa->clear();
    for (int k = 0; k < pagamento_.parcelas.size() && k < 4; ++k) {
        Text6[k]->setText(FormataDinheiro(pagamento_.parcelas[k].valor));
        Text6[k + 4]->setText(DataMostrada(pagamento_.parcelas[k].vencimento));
    }
}

void FormaPagamento::CForma_Click()
{
    if (pagamento_.Escolhe(CForma->currentText(), Sistema().Agora().date()) != PagamentoVenda::Escolha::NaoEntrada)
        Mostra();
}

void FormaPagamento::Reexibe()
{
    if (TermoDa(CForma->currentText()))
        CForma_Click();
}

void FormaPagamento::Botao_Click()
{
    const PagamentoVenda::Fim fim =
        pagamento_.Finaliza(CForma->currentText(), Sistema().Agora().date(), GravaTextoNota());
    Mostra();
    if (fim == PagamentoVenda::Fim::Fecha)
        close();
}

} // namespace pos
