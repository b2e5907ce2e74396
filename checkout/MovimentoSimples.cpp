/*
 * Wraps the sale-items model in a grid; each CarregaLista copies the browser's list into the model
 * and then sets the columns again.
 */
#include "checkout/MovimentoSimples.h"

#include "shell/Funcoes.h"
#include "shell/Grades.h"
#include "shell/JanelaMdi.h"

#include <QTableView>
#include <QVBoxLayout>
#include "checkout/EspacoNomes.h"

namespace checkout {

MovimentoSimples::MovimentoSimples(Sessao& sessao) : sessao_(sessao)
{
    setObjectName(QStringLiteral("MovimentoSimples"));
    setWindowTitle(QStringLiteral("Lista de produdos e serviço efetuados pelo caixa"));
    resize(Twips(13365), TwipsAltura(6060));
    LMov = new QTableView(this);
    LMov->setObjectName(QStringLiteral("LMov"));
    Modelo = new ModeloMovimentoSimples(this);
    PreparaGradeLeitura(LMov, Modelo);
    MostraColunas();
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(LMov);
    PintaFundoForm(sessao_, this);
}

void MovimentoSimples::CarregaLista(const ModeloMovimento& lista)
{
    Modelo->CarregaLista(lista);
    // Set again after each copy, so hidden columns and widths follow the model's table whatever
    // was changed in between.
    MostraColunas();
}

void MovimentoSimples::MostraColunas()
{
    // Width 0 marks a hidden column: columns 0 to 2 hold internal codes and are not shown.
    for (int k = 0; k < ModeloMovimentoSimples::Quantas; ++k) {
        const int largura = ModeloMovimentoSimples::Largura(k);
        LMov->setColumnHidden(k, largura == 0);
        if (largura)
            LMov->setColumnWidth(k, Twips(largura));
    }
}

} // namespace checkout
