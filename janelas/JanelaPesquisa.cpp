/*
 * Builds a search window out of option buttons, text boxes and a grid, and routes their events to
 * the derived class. A window with keys must call CriaFrame before CriaGrade, because CriaGrade
 * checks the first option the frame made. Enter in a box travels through eventFilter to Busca,
 * Executa, the derived Pesquisa and then MostraBusca. Option1[i] and Text1[i] are paired by
 * position with key i, and that index is what each step receives. The grid's enabled state also
 * decides whether a row can be chosen.
 */
#include "janelas/JanelaPesquisa.h"

#include "janelas/ModeloPaginado.h"
#include "shell/Funcoes.h"
#include "shell/Grades.h"
#include "shell/JanelaMdi.h"
#include "shell/Variaveis.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QShowEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include "janelas/EspacoNomes.h"

namespace janelas {

QGroupBox* CriaFrameBusca(QWidget* janela, const QList<QPair<QString, QString>>& chaves,
                          QVector<QRadioButton*>& Option1, QVector<QLineEdit*>& Text1,
                          const std::function<void(int)>& clique)
{
    auto* frame = new QGroupBox(QStringLiteral("Busca por"), janela);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* opcoes = new QHBoxLayout;
    for (int i = 0; i < chaves.size(); ++i) {
        auto* o = new QRadioButton(chaves[i].first, frame);
        o->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        o->setToolTip(chaves[i].second);
        // The index is captured by value because the loop variable is gone when the click comes;
        // with janela as context, the connection ends when the window is destroyed.
        QObject::connect(o, &QRadioButton::clicked, janela, [clique, i] { clique(i); });
        opcoes->addWidget(o);
        // Appending makes the position equal i only if both vectors arrive empty, so the frame is
        // to be built once per pair of vectors.
        Option1 << o;
    }
    auto* caixas = new QVBoxLayout(frame);
    caixas->addLayout(opcoes);
    for (int i = 0; i < chaves.size(); ++i) {
        auto* t = new QLineEdit(frame);
        t->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        t->setToolTip(QStringLiteral("Digite e tecle enter"));
        t->installEventFilter(janela);
        // Matches the first option, which CriaGrade checks later.
        t->setVisible(i == 0);
        caixas->addWidget(t);
        Text1 << t;
    }
    return frame;
}

void PreparaGradePaginada(QWidget* janela, QTableView* grade, ModeloPaginado* modelo)
{
    PreparaGradeLeitura(grade, modelo);
    grade->installEventFilter(janela);
    QObject::connect(grade, &QTableView::clicked, janela,
                     [](const QModelIndex& i) { Variaveis::LinhaGrade = i.row() + 1; });
    QObject::connect(modelo, &ModeloPaginado::FalhaLeitura, janela, &MensagemErroCarga);
}

void MostraSoCabecalho(QTableView* grade, ModeloPaginado* modelo, const QString& cabecalho)
{
    modelo->Limpa({cabecalho});
    grade->setColumnWidth(0, Twips(10000));
    grade->setEnabled(false);
}

void MostraPrimeiraLinha(QTableView* grade, int total, int coluna)
{
    // Both tests count: without a row in the model, index(0, coluna) would be invalid and there
    // would be no current row.
    if (total > 0 && grade->model()->rowCount() > 0) {
        // Enabled before setFocus, since a disabled widget does not accept focus.
        grade->setEnabled(true);
        grade->setCurrentIndex(grade->model()->index(0, coluna));
        grade->setFocus();
    } else {
        grade->setEnabled(false);
    }
}

QString JanelaPesquisa::CabecalhoInicial()
{
    return QStringLiteral("Escolha um item acima,digite e aperte enter");
}

void JanelaPesquisa::Option1_Click(int Index)
{
    if (Index < 0 || Index >= Text1.size())
        return;
    for (int i = 0; i < Text1.size(); ++i) {
        if (limpaAoTrocarChave_)
            Text1[i]->clear();
        Text1[i]->setVisible(i == Index);
    }
    Text1[Index]->setFocus();
}

void JanelaPesquisa::CriaFrame(const QList<QPair<QString, QString>>& chaves)
{
    Frame1 = CriaFrameBusca(this, chaves, Option1, Text1, [this](int i) { Option1_Click(i); });
}

void JanelaPesquisa::CriaGrade(const QString& cabecalhoInicial, ModeloPaginado* modelo)
{
    Grade = new QTableView(this);
    Grade->setObjectName(QStringLiteral("Grade"));
    Grade->setToolTip(QStringLiteral("Escolha o item desejado,pressione ENTER ou de dois cliques com o mouse."));
    Modelo = modelo ? modelo : new ModeloPaginado(this);
    PreparaGradePaginada(this, Grade, Modelo);
    connect(Grade, &QTableView::doubleClicked, this, [this] { Escolhe(); });
    AplicaCores(this);
    // setChecked does not emit clicked, so Option1_Click does not run here and no focus moves
    // while the window is being built.
    if (!Option1.isEmpty())
        Option1.first()->setChecked(true);
    MostraSoCabecalho(Grade, Modelo, cabecalhoInicial);
}

void JanelaPesquisa::Busca(int chave)
{
    if (chave < 0 || chave >= Text1.size())
        return;
    Ampulheta ampulheta;
    const QString texto = Text1[chave]->text();
    if (texto.isEmpty()) {
        // Disabling also makes LinhaEscolhida return nothing, so those rows cannot be taken as the
        // result of an empty search.
        Grade->setEnabled(false); // the earlier rows stay in view
        return;
    }
    Grade->setEnabled(true);
    // Capturing by reference works because Executa calls the lambda before it returns.
    Executa(chave, [&](Banco& banco) { return Pesquisa(banco, chave, texto); });
}

void JanelaPesquisa::Executa(int chave, const std::function<int(Banco&)>& pesquisa)
{
    if (!Conecta())
        return;
    int total = 0;
    // Only the search is inside the try: an ErroBanco thrown later by MostraBusca is not reported
    // as a search failure.
    try {
        total = pesquisa(conexao_.banco());
    } catch (const ErroBanco& e) {
        MensagemErroBusca(e);
        return;
    }
    MostraBusca(chave, total);
}

void JanelaPesquisa::MostraResultado(const QString& legenda, int total, int coluna)
{
    setWindowTitle(legenda);
    MostraPrimeiraLinha(Grade, total, coluna);
}

std::optional<int> JanelaPesquisa::LinhaEscolhida() const
{
    if (!Grade->isEnabled())
        return std::nullopt;
    const QModelIndex atual = Grade->currentIndex();
    if (!atual.isValid())
        return std::nullopt;
    // Stored from 1 but returned from 0: on the fifth row, 5 is stored and 4 returned.
    Variaveis::LinhaGrade = atual.row() + 1;
    return atual.row();
}

bool JanelaPesquisa::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    // Tested before Escape, so in this mode Escape in the grid chooses instead of closing. Arrows
    // carry no text and pass on; Tab does carry text, hence its explicit exclusion.
    if (escolheAoDigitar_ && objeto == Grade) {
        if (!tecla->text().isEmpty() && tecla->key() != Qt::Key_Tab && tecla->key() != Qt::Key_Backtab) {
            Escolhe();
            return true;
        }
        return QWidget::eventFilter(objeto, evento);
    }
    // Esc closes the picker, from its boxes and its grid (where a key does
    // not choose).
    if (tecla->key() == Qt::Key_Escape && tecla->modifiers() == Qt::NoModifier) {
        FechaJanela(this);
        return true;
    }
    // For the grid the cast gives null, which is not in Text1, so indexOf returns -1 and the key
    // goes to QWidget.
    const int chave = int(Text1.indexOf(qobject_cast<QLineEdit*>(objeto)));
    if (chave < 0)
        return QWidget::eventFilter(objeto, evento);
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        Busca(chave);
        return true;
    }
    if (DigitaMaiuscula(objeto, tecla))
        return true;
    return QWidget::eventFilter(objeto, evento);
}

void JanelaPesquisa::FocaBusca()
{
    // The first pass wants the checked option's box; the second falls back to the first box not
    // hidden, as when there are no options. isHidden is used because isVisible is also false while
    // the parent window is not yet shown.
    QLineEdit* caixa = nullptr;
    for (int i = 0; i < Text1.size() && !caixa; ++i)
        if (i < Option1.size() && Option1[i]->isChecked() && !Text1[i]->isHidden())
            caixa = Text1[i];
    for (int i = 0; i < Text1.size() && !caixa; ++i)
        if (!Text1[i]->isHidden())
            caixa = Text1[i];
    if (caixa)
        caixa->setFocus(Qt::OtherFocusReason);
}

void JanelaPesquisa::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Spontaneous show events come from the window system, such as a restore after minimising, and
    // leave the focus where it was.
    if (!evento->spontaneous())
        FocaBusca();
}

void JanelaPesquisa::focusInEvent(QFocusEvent* evento)
{
    QWidget::focusInEvent(evento);
    FocaBusca();
}

// larguras must point to at least quantas widths, in column order from 0.
void JanelaPesquisa::MostraColunas(const std::array<int, 4>& colunas, const int* larguras, int quantas)
{
    Variaveis::ColunaGrade1 = colunas[0];
    Variaveis::ColunaGrade2 = colunas[1];
    Variaveis::ColunaGrade3 = colunas[2];
    Variaveis::ColunaGrade4 = colunas[3];
    for (int i = 0; i < quantas; ++i)
        Grade->setColumnWidth(i, Twips(larguras[i]));
}

} // namespace janelas
