/*
 * Builds a tabbed window in code, its widgets owned through Qt parents, and fills the port box
 * from a port source passed in by the caller. The constructor stores that source first and lists
 * the ports last, once the box exists; a later call to the listing asks the source again.
 */
#include "pos/ConfiguraCaixa.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QVBoxLayout>
#include "pos/EspacoNomes.h"

namespace pos {

namespace Kasslo {

ConfiguraSistema::ConfiguraSistema(Sessao& sessao, const std::function<QStringList()>& portas) : JanelaBase(sessao), portas_(portas)
{
    setObjectName(QStringLiteral("ConfiguraSistema"));
    setWindowTitle(QStringLiteral("Configuração do sistema"));
    auto* coluna = new QVBoxLayout(this);
    TabFuncoes = new QTabWidget(this);
    TabFuncoes->setObjectName(QStringLiteral("TabFuncoes"));
    coluna->addWidget(TabFuncoes);

    auto* impressao = new QWidget(TabFuncoes);
    auto* colunaImpressao = new QVBoxLayout(impressao);
    auto* quadro = new QGroupBox(QStringLiteral("Definir impressora do frente caixa"), impressao);
    auto* colunaQuadro = new QVBoxLayout(quadro);
    CtxtCom = new QComboBox(quadro);
    CtxtCom->setObjectName(QStringLiteral("CtxtCom"));
    Combo1 = new QComboBox(quadro);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    const char* opcoes[2] = {"Impressora fiscal", "Impressora comum"};
    auto* grupo = new QButtonGroup(quadro);
    grupo->setExclusive(true);
    colunaQuadro->addWidget(CtxtCom);
    colunaQuadro->addWidget(Combo1);
    for (int i = 0; i < 2; ++i) {
        OptImpressora[i] = new QRadioButton(QString::fromUtf8(opcoes[i]), quadro);
        OptImpressora[i]->setObjectName(QStringLiteral("OptImpressora(%1)").arg(i));
        // The id is the position in opcoes, which must keep the order of Impressoras: 0 is Fiscal,
        // 1 is Comum. Until one is picked, the group's checkedId() is -1.
        grupo->addButton(OptImpressora[i], i);
        colunaQuadro->addWidget(OptImpressora[i]);
    }
    colunaImpressao->addWidget(quadro);
    VuxBotao = new QPushButton(impressao);
    VuxBotao->setObjectName(QStringLiteral("VuxBotao"));
    colunaImpressao->addWidget(VuxBotao);
    colunaImpressao->addStretch();
    TabFuncoes->addTab(impressao, QStringLiteral("Impressão"));
    TabFuncoes->addTab(new QWidget(TabFuncoes), QStringLiteral("Banco dados"));
    TabFuncoes->addTab(new QWidget(TabFuncoes), QStringLiteral("Mensagem"));

    ListaPortasSeriais();
}

void ConfiguraSistema::ListaPortasSeriais()
{
    // Emptied first, so that a second call replaces the ports instead of listing them twice.
    CtxtCom->clear();
    // The pos:: is needed: this method hides the free function of the same name, and it takes no
    // argument.
    CtxtCom->addItems(pos::ListaPortasSeriais(portas_));
    // Qt selects the first item added to an empty box; -1 undoes that.
    CtxtCom->setCurrentIndex(-1);
}

} // namespace Kasslo

} // namespace pos
