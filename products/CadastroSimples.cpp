#include "products/CadastroSimples.h"

#include "shell/Funcoes.h"
#include "shell/JanelaMdi.h"
#include "shell/LegendasBotao.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

QLineEdit* CadastroSimples::NovaCaixa(const char* nome, bool leitura)
{
    auto* t = new QLineEdit(this);
    t->setObjectName(QString::fromLatin1(nome));
    t->setReadOnly(leitura);
    t->installEventFilter(this);
    if (!leitura)
        editaveis_ << t;
    return t;
}

void CadastroSimples::CriaBotoes()
{
    Botao = CriaMatrizBotoes(this, {LegendaIncluir, LegendaExcluir, QStringLiteral("&Fechar")},
                             [this](int i) { Botao_Click(i); });
}

void CadastroSimples::MostraEdicao()
{
    Botao[0]->setText(LegendaSalvar);
    Botao[1]->setText(LegendaCancelar);
}

void CadastroSimples::MostraOcioso()
{
    Botao[1]->setText(LegendaExcluir);
    Botao[0]->setText(LegendaIncluir);
}

bool CadastroSimples::BotaoIncluir() const
{
    return Botao[0]->text() == LegendaIncluir;
}

bool CadastroSimples::BotaoExcluir() const
{
    return Botao[1]->text() == LegendaExcluir;
}

void CadastroSimples::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (!primeiraVez_)
        return;
    primeiraVez_ = false;
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget()))
        if (QMdiArea* area = moldura->mdiArea())
            MoveJanela(this, area->window()->width() / 4, area->window()->height() / 4);
}

bool CadastroSimples::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress && editaveis_.contains(qobject_cast<QLineEdit*>(objeto))) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        if (DigitaMaiuscula(objeto, tecla))
            return true;
    }
    return QWidget::eventFilter(objeto, evento);
}
