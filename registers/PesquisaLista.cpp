/*
 * Fills a read-only grid once from a whole table, then turns a double click or typed character
 * into a chosen row, hands that row to another window and unloads the picker. The base class does
 * the filling, choosing and paging; the derived classes supply the table's description and the
 * receiver. The choice travels through LinhaGrade, counted from 1, so Escolhe sets it before
 * Retorna reads the cells, and Descarrega comes last.
 */
#include "registers/PesquisaLista.h"
#include "nucleo/Dialeto.h"
#include "shell/JanelaMdi.h"

#include "platform/Janelas.h"
#include "registers/Agenda.h"
#include "registers/Fornecedor.h"
#include "shell/Conectar.h"
#include "shell/Grades.h"
#include "nucleo/Sessao.h"

#include "janelas/ModeloPaginado.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include "registers/EspacoNomes.h"

namespace registers {

// The grid's rows: the whole list on the paged model, every page read while
// the picker's connection is open and kept after it closes.
class ModeloLista : public ModeloPaginado {
public:
    // Keeps only a reference to the description, which must outlive the model; the pickers pass
    // function statics.
    ModeloLista(const DescricaoLista& descricao, QObject* pai) : ModeloPaginado(pai), descricao_(descricao)
    {
        Limpa({descricao.cabecalhos.begin(), descricao.cabecalhos.end()});
    }

    // Throws ErroBanco (the list as it was).
    void Preenche(Banco& banco)
    {
        QList<Coluna> colunas;
        for (int i = 0; i < 4; ++i)
            colunas.append({descricao_.colunas[size_t(i)], descricao_.cabecalhos[size_t(i)], {}});
        // The condition "true" keeps every row. The order ends in the key and rowid, so rows with
        // equal names have a fixed place from one page to the next.
        ConsultaOrdenada(&banco, descricao_.tabela, colunas, QStringLiteral("true"), {},
                         PesquisaListaDados::Ordem(DialetoDaConexao(banco), descricao_));
        LeTudoESolta();
    }

private:
    const DescricaoLista& descricao_;
};

PesquisaLista::PesquisaLista(Sessao& sessao, const DescricaoLista& descricao, const QString& nome) : descricao_(descricao), sessao_(sessao)
{
    setObjectName(nome);
    // Qt stacks override cursors, so this call needs exactly one restore, which is at the end of
    // PreencheGrade.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    resize(Twips(descricao.largura), TwipsAltura(descricao.altura));

    Grade = new QTableView(this);
    Grade->setObjectName(QStringLiteral("Grade"));
    modelo_ = new ModeloLista(descricao, this);
    PreparaGradeLeitura(Grade, modelo_);
    Grade->setWordWrap(false);
    Grade->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Keys and focus arrive at the table but the wheel at its viewport, so eventFilter has to
    // watch both.
    Grade->installEventFilter(this);
    Grade->viewport()->installEventFilter(this);
    connect(Grade, &QTableView::clicked, this, [this] { Grade_Click(); });
    connect(Grade, &QTableView::doubleClicked, this, [this] { Grade_DblClick(); });
    auto* caixa = new QVBoxLayout(this);
    caixa->setContentsMargins(0, 0, 0, 0);
    caixa->addWidget(Grade);

    AplicaCores(sessao_, this);
    Grade->setColumnWidth(0, Twips(1500));
    Grade->setColumnWidth(1, Twips(1500));
    Grade->setColumnWidth(2, Twips(3000));
    // The key is hidden but still read: the receivers get it through Celula(row, 3).
    Grade->setColumnHidden(3, true);
    PreencheGrade();
}

PesquisaLista::~PesquisaLista() = default;

// A failed connection or an ErroBanco does not end the method early: the caption still gets its
// count, and the wait cursor is still taken back.
void PesquisaLista::PreencheGrade()
{
    setWindowTitle(descricao_.legendaEnchendo);
    ConexaoJanela conexao;
    if (conexao.Conecta(sessao_)) {
        try {
            modelo_->Preenche(conexao.banco());
        } catch (const ErroBanco&) {
            // the grid stays empty
        }
    }
    conexao.Disconecta();
    const int total = modelo_->rowCount();
    setWindowTitle(descricao_.legendaPronta + QString::number(total) + QStringLiteral(" encontrados"));
    Grade->setEnabled(total > 0);
    // With a current row from the start, a key can choose the first row without a click.
    // LinhaGrade stays 0 until a click or a choice.
    if (total > 0)
        Grade->setCurrentIndex(modelo_->index(0, 0));
    QApplication::restoreOverrideCursor();
}

int PesquisaLista::Linhas() const
{
    return modelo_->rowCount();
}

// Row 1 here is model row 0. Outside the grid the text is empty, so Celula(0, 3), with nothing
// chosen yet, gives no key.
QString PesquisaLista::Celula(int linha, int coluna) const
{
    if (linha < 1 || linha > modelo_->rowCount() || coluna < 0 || coluna > 3)
        return {};
    return modelo_->Texto(linha - 1, coluna);
}

void PesquisaLista::Grade_Click()
{
    if (Grade->currentIndex().isValid())
        LinhaGrade = Grade->currentIndex().row() + 1;
}

void PesquisaLista::Grade_DblClick()
{
    Escolhe();
}

void PesquisaLista::Grade_KeyPress()
{
    Escolhe();
}

void PesquisaLista::Escolhe()
{
    // An empty list leaves the grid disabled: nothing to choose.
    if (!Grade->isEnabled() || modelo_->rowCount() == 0 || !Grade->currentIndex().isValid())
        return;
    // Taken from the current index again, because moving with the arrows does not update
    // LinhaGrade.
    LinhaGrade = Grade->currentIndex().row() + 1;
    // Retorna reads cells of this picker, so it must run before the unloading; no member is used
    // after Descarrega.
    Retorna();
    Descarrega();
}

// Moves by about one screenful, using the header's height as the row height; only the sign of
// rotacao counts. A grid 400 high with a header of 25 moves 16 rows; one 200 high would give 8 and
// is raised to 10. The qMax keeps a header of height 0 from dividing by zero.
void PesquisaLista::fMouseWheel(int& rotacao)
{
    const int alturaLinha = qMax(1, Grade->horizontalHeader()->height());
    int passo = Grade->height() / alturaLinha;
    if (passo < 10)
        passo = 10;
    const int ultimo = qMax(0, modelo_->rowCount() - 1);
    QScrollBar* barra = Grade->verticalScrollBar();
    const int topo = barra->value(); // the first visible row
    const int novo = rotacao > 0 ? qMax(0, topo - passo) : qMin(ultimo, topo + passo);
    barra->setValue(novo); // as far as the grid can scroll
}

bool PesquisaLista::event(QEvent* evento)
{
    AcompanhaRodaMouse(this, evento);
    return QWidget::event(evento);
}

bool PesquisaLista::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == Grade && evento->type() == QEvent::FocusIn)
        AtivaRodaMouse(this); // inside the main window the grid's focus tells the active picker
    if (objeto == Grade->viewport() && evento->type() == QEvent::Wheel)
        return true; // the wheel pages through fMouseWheel, not by the grid's own steps
    if (objeto == Grade && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const QString texto = tecla->text();
        // Every key that gives a character chooses the row; arrows, paging
        // keys and Tab only move.
        if (!texto.isEmpty() && texto != QLatin1String("\t") && texto != QLatin1String("\x19")) {
            Grade_KeyPress();
            // The picker may already be unloading here, so the event ends without reaching the
            // base class.
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// --- the contact picker ----------------------------------------------------------

PesquisaContato::PesquisaContato(Sessao& sessao)
    : PesquisaLista(sessao, PesquisaListaDados::Contatos(), QStringLiteral("PesquisaContato"))
{
}

// The key is read before the address book is loaded. If it is not a number, as with the empty text
// of row 0, the address book is shown but no contact is asked for.
void PesquisaContato::RetornaContatoEscolhido()
{
    const QString codigo = Celula(LinhaGrade, 3);
    bool ok = false;
    const qint64 cod = codigo.toLongLong(&ok);
    Agenda* agenda = Janela<Agenda>(sessao_); // loaded first when it is not open
    Janelas::Mostra(agenda);
    if (ok)
        agenda->MostraContato(cod);
}

void PesquisaContato::Descarrega()
{
    platform::Descarrega<PesquisaContato>();
}

// --- the supplier picker ---------------------------------------------------------

PesquisaFornecedor::PesquisaFornecedor(Sessao& sessao)
    : PesquisaLista(sessao, PesquisaListaDados::Fornecedores(), QStringLiteral("PesquisaFornecedor"))
{
}

// Passes the key and the company name as text; unlike the contact picker, it does not convert the
// key to a number.
void PesquisaFornecedor::RetornaFornecedorEscolhido()
{
    const int linha = LinhaGrade;
    Fornecedor* fornecedor = Janela<Fornecedor>(sessao_); // loaded first when it is not open
    Janelas::Mostra(fornecedor);
    fornecedor->MostraFornecedor(Celula(linha, 3), Celula(linha, 0));
}

void PesquisaFornecedor::Descarrega()
{
    platform::Descarrega<PesquisaFornecedor>();
}

} // namespace registers
