#include "products/CadastroSimples.h"

#include "shell/Funcoes.h"
#include "shell/JanelaMdi.h"
#include "shell/LegendasBotao.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

QLineEdit* CadastroSimples::NovaCaixa(const char* nome, bool leitura)
{
    auto* t = new QLineEdit(this);
    t->setObjectName(QString::fromLatin1(nome));
    t->setReadOnly(leitura);
    if (!leitura)
        TrataTeclado(t);
    return t;
}

void CadastroSimples::CriaBotoes()
{
    Botao = CriaMatrizBotoes(this, {LegendaIncluir, LegendaExcluir, QStringLiteral("&Fechar")},
                             [this](int i) { Botao_Click(i); });
}

void CadastroSimples::MostraEdicao()
{
    editando_ = true;
    Botao[0]->setText(LegendaSalvar);
    Botao[1]->setText(LegendaCancelar);
}

void CadastroSimples::MostraOcioso()
{
    editando_ = false;
    Botao[1]->setText(LegendaExcluir);
    Botao[0]->setText(LegendaIncluir);
}

void CadastroSimples::PrimeiraExibicao()
{
    PosicionaNoQuarto(this);
}

void CadastroSimples::PosicionaNoQuarto(QWidget* janela)
{
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(janela->parentWidget()))
        if (QMdiArea* area = moldura->mdiArea())
            MoveJanela(janela, area->window()->width() / 4, area->window()->height() / 4);
    CabeNaAreaDeTrabalho(janela);
}
