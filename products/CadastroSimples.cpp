#include "products/CadastroSimples.h"

#include "janelas/JanelaBase.h"
#include "shell/Funcoes.h"
#include "shell/Grades.h"
#include "shell/JanelaMdi.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardItemModel>
#include <QTableView>

namespace CadastroSimples {

QLineEdit* NovaCaixa(QWidget* pai, const char* nome, bool leitura)
{
    auto* t = new QLineEdit(pai);
    t->setObjectName(QString::fromLatin1(nome));
    t->setReadOnly(leitura);
    return t;
}

QTableView* NovaGrade(QWidget* pai, const char* nome, QStandardItemModel* modelo, const QList<int>& larguras)
{
    auto* g = new QTableView(pai);
    g->setObjectName(QString::fromLatin1(nome));
    PreparaGradeLeitura(g, modelo);
    for (int i = 0; i < larguras.size(); ++i)
        g->setColumnWidth(i, Twips(larguras[i]));
    return g;
}

void PosicionaNoQuarto(QWidget* janela)
{
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(janela->parentWidget()))
        if (QMdiArea* area = moldura->mdiArea())
            MoveJanela(janela, area->window()->width() / 4, area->window()->height() / 4);
    CabeNaAreaDeTrabalho(janela);
}

} // namespace CadastroSimples
