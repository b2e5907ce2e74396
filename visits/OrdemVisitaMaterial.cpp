// The material grid of the visit window: the cells, the cell editor Text10,
// the moves from cell to cell, the typing rules, the product picker and the
// totals and loading of a visit's material.

#include "visits/OrdemVisita.h"

#include "platform/Servicos.h"
#include "shell/Funcoes.h"
#include "visits/TotaisVisita.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include "visits/EspacoNomes.h"

namespace visits {

using VisitaTecnico::LinhaMaterial;

namespace {

const QString TituloErroPecas = QStringLiteral("Erro ao carregar lista de peças,Informe o erro ao suporte.");
constexpr int Colunas = 6;
constexpr int ColunaTotal = 3;

} // namespace

// --- material -------------------------------------------------------------------

QString OrdemVisita::Celula(int linha, int coluna) const
{
    const QTableWidgetItem* item = Grade->item(linha, coluna);
    return item ? item->text() : QString();
}

void OrdemVisita::PoeCelula(int linha, int coluna, const QString& texto)
{
    QTableWidgetItem* item = Grade->item(linha, coluna);
    if (!item) {
        item = new QTableWidgetItem;
        Grade->setItem(linha, coluna, item);
    }
    item->setText(texto);
}

LinhaMaterial OrdemVisita::LinhaGrade(int linha) const
{
    return {Celula(linha, 0), Celula(linha, 1), Celula(linha, 2), Celula(linha, 3), Celula(linha, 4), Celula(linha, 5)};
}

void OrdemVisita::PoeLinhaGrade(int linha, const LinhaMaterial& l)
{
    const QString celulas[Colunas] = {l.descricao, l.quantidade, l.valorUnitario, l.total, l.custo, l.codPeca};
    for (int c = 0; c < Colunas; ++c)
        PoeCelula(linha, c, celulas[c]);
}

QList<LinhaMaterial> OrdemVisita::Material() const
{
    QList<LinhaMaterial> linhas;
    for (int r = 0; r < Grade->rowCount(); ++r)
        linhas << LinhaGrade(r);
    return linhas;
}

void OrdemVisita::CalculaTotais()
{
    // The current cell is left for the last row first, as the grid does.
    const int ultima = Grade->rowCount() - 1;
    if (Grade->currentRow() != ultima)
        Grade->setCurrentCell(ultima, qMax(0, Grade->currentColumn()));
    else
        Grade_LeaveCell(Grade->currentRow(), Grade->currentColumn());
    QList<LinhaMaterial> linhas = Material();
    const TotaisVisita::Totais t = TotaisVisita::CalculaTotais(linhas, TotaisVisita::LeValor(Text2[Caixas::MaoObra]->text()));
    for (int r = 0; r < linhas.size(); ++r)
        PoeLinhaGrade(r, linhas[r]);
    const bool antes = mostrando_;
    mostrando_ = true;
    MostraTotais(t);
    mostrando_ = antes;
}

void OrdemVisita::MostraTotais(const TotaisVisita::Totais& t)
{
    Text2[Caixas::ValorPecas]->setText(FormataDinheiro(t.pecas));
    Text9->setText(FormataDinheiro(t.custo));
    Text2[Caixas::ValorPagar]->setText(FormataDinheiro(t.pagar));
}

void OrdemVisita::AtualizaTotais()
{
    QList<LinhaMaterial> linhas = Material();
    const TotaisVisita::Totais t = TotaisVisita::CalculaTotais(linhas, TotaisVisita::LeValor(Text2[Caixas::MaoObra]->text()));
    const bool antes = mostrando_;
    mostrando_ = true;
    MostraTotais(t);
    mostrando_ = antes;
}

void OrdemVisita::CarregaMaterialVisita()
{
    if (!visita_)
        return;
    QList<LinhaMaterial> linhas;
    try {
        linhas = VisitaTecnico::CarregaMaterial(conexao_.banco(), visita_->codManu);
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, TituloErroPecas);
        return;
    }
    LayoutGrade();
    {
        const QSignalBlocker bloqueio(Grade);
        Grade->setRowCount(qMax(1, int(linhas.size())));
        for (int r = 0; r < linhas.size(); ++r)
            PoeLinhaGrade(r, linhas[r]);
        Grade->setCurrentCell(0, 0);
    }
    // The caption counts the visit's material, with who saved the visit last.
    setWindowTitle(QStringLiteral("Peças Aplicadas - %1 encontrados").arg(linhas.size())
                   + QStringLiteral("  --------   Alterado por: ") + visita_->osAlterado);
    CalculaTotais();
    Grade->setCurrentCell(0, 0);
}

void OrdemVisita::PosicionaEditor(bool seleciona)
{
    Text10->hide();
    const int r = Grade->currentRow(), c = Grade->currentColumn();
    if (r < 0 || c < 0)
        return;
    Text10->setGeometry(Grade->visualRect(Grade->model()->index(r, c)));
    Text10->setText(Celula(r, c));
    Text10->show();
    Text10->setFocus();
    if (seleciona)
        Text10->selectAll(); // typing replaces what the cell holds
    else
        Text10->end(false); // the character typed on the grid is in the cell; go on after it
}

void OrdemVisita::Grade_Click(int linha, int coluna)
{
    if (Grade->currentRow() != linha || Grade->currentColumn() != coluna)
        Grade->setCurrentCell(linha, coluna);
    linhaMaterial_ = linha;
    Text6->setText(Celula(linha, 0));
    PosicionaEditor();
}

void OrdemVisita::Grade_LeaveCell(int linha, int coluna)
{
    if (linha < 0 || coluna < 0 || linha >= Grade->rowCount())
        return;
    linhaMaterial_ = linha;
    LinhaMaterial l = LinhaGrade(linha);
    TotaisVisita::SaiDaCelula(l, coluna);
    PoeLinhaGrade(linha, l);
    AtualizaTotais();
}

// Moves on from the current cell: after "Total" to the next row's
// description (adding a row at the end, the totals first when asked).
void OrdemVisita::Avanca(bool calculaAoAcrescentar)
{
    const int r = Grade->currentRow(), c = Grade->currentColumn();
    if (c + 1 > ColunaTotal) {
        if (r + 1 > Grade->rowCount() - 1) {
            if (calculaAoAcrescentar)
                CalculaTotais();
            Grade->setRowCount(Grade->rowCount() + 1);
            for (int col = 0; col < Colunas; ++col)
                PoeCelula(Grade->rowCount() - 1, col, QString());
        }
        Grade->setCurrentCell(r + 1, 0);
    } else {
        Grade->setCurrentCell(r, c + 1);
    }
    PosicionaEditor();
}

void OrdemVisita::PulaCell() { Avanca(false); }

void OrdemVisita::AbrePesquisaProduto()
{
    Acoes::Envia(Acoes::AbrePesquisaProdutoVisita, Celula(Grade->currentRow(), Grade->currentColumn()));
}

void OrdemVisita::RecebeProduto(const ProdutoEscolhido& p)
{
    const int r = linhaMaterial_;
    if (r < 0 || r >= Grade->rowCount())
        return;
    PoeCelula(r, 0, p.descricao);
    Text6->setText(p.descricao);
    PoeCelula(r, 2, p.precoVenda.isEmpty() ? QStringLiteral("0,00") : p.precoVenda);
    PoeCelula(r, 4, p.precoCusto.isEmpty() ? QStringLiteral("0,00") : p.precoCusto);
    PoeCelula(r, 5, p.codPeca);
    HabilitaAlteracao();
    AtualizaTotais();
    PulaCell();
}

// The typing rules of a character in the current cell: false when it is
// refused. Every character enters edit mode.
bool OrdemVisita::RegraDigitacao(QChar ch)
{
    const int r = linhaMaterial_, c = Grade->currentColumn();
    bool aceito = true;
    if (c == 0) {
        Text6->clear();
        PoeCelula(r, 5, QString());
    } else if (c >= 1 && c <= 3) {
        aceito = (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char(',');
        if (aceito && c == 2)
            PoeCelula(r, 3, Celula(r, 2));
    }
    HabilitaAlteracao();
    return aceito;
}

bool OrdemVisita::Grade_KeyPress(QKeyEvent* tecla)
{
    linhaMaterial_ = Grade->currentRow();
    const int r = Grade->currentRow(), c = Grade->currentColumn();
    if (r < 0 || c < 0)
        return false;
    const QString texto = tecla->text();
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter || tecla->key() == Qt::Key_Tab) {
        if (c == 0 && Text6->text().isEmpty())
            AbrePesquisaProduto();
        Avanca(true);
        return true;
    }
    if (tecla->key() == Qt::Key_Backspace) {
        PoeCelula(r, c, Celula(r, c).chopped(Celula(r, c).isEmpty() ? 0 : 1));
    } else if (!texto.isEmpty() && texto.at(0).unicode() >= 32) {
        if (RegraDigitacao(texto.at(0)))
            PoeCelula(r, c, Celula(r, c) + texto.at(0));
    } else {
        return false;
    }
    AtualizaTotais();
    PosicionaEditor(false);
    return true;
}

bool OrdemVisita::Text10_KeyPress(QKeyEvent* tecla)
{
    const int r = Grade->currentRow(), c = Grade->currentColumn();
    if (r < 0 || c < 0)
        return false;
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        PoeCelula(r, c, Text10->text());
        linhaMaterial_ = r;
        if (c == 0 && Text6->text().isEmpty())
            AbrePesquisaProduto();
        else
            PulaCell();
        return true;
    }
    // Tab moves on with the editor (a typed description goes on to its
    // quantity without the picker); the editor never stays over a cell the
    // cursor has left.
    if (tecla->key() == Qt::Key_Tab) {
        PoeCelula(r, c, Text10->text());
        linhaMaterial_ = r;
        PulaCell();
        return true;
    }
    if (tecla->key() == Qt::Key_Backspace) {
        const QString cel = Celula(r, c);
        if (!cel.isEmpty())
            PoeCelula(r, c, cel.chopped(1));
        return false; // the editor removes its own character
    }
    const QString texto = tecla->text();
    if (texto.isEmpty() || texto.at(0).unicode() < 32)
        return false;
    linhaMaterial_ = r;
    return !RegraDigitacao(texto.at(0)); // an accepted one reaches the editor, and the cell follows it
}

bool OrdemVisita::eventFilter(QObject* alvo, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (alvo == Combo1->view() && !tecla->text().isEmpty() && tecla->text().at(0).isPrint()) {
            // A letter typed into the open customer list goes to the name.
            Combo1->hidePopup();
            Combo1->lineEdit()->setFocus();
            QKeyEvent copia(QEvent::KeyPress, tecla->key(), tecla->modifiers(), tecla->text());
            QCoreApplication::sendEvent(Combo1->lineEdit(), &copia);
            return true;
        }
        if (alvo == Grade && Grade_KeyPress(tecla))
            return true;
        if (alvo == Text10 && Text10_KeyPress(tecla))
            return true;
    }
    return JanelaBase::eventFilter(alvo, evento);
}

} // namespace visits
