/*
 * Shows the solved-defect entries in a grid and passes the chosen one to a callback. The
 * constructor connects and loads the list; Abre then stores the receiver and shows the window. A
 * double click and the grid's key filter both end in RetornaDefeitoEscolhido.
 */
#include "orders/PesquisaDefeito.h"

#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "shell/Funcoes.h"
#include "shell/Grades.h"
#include "shell/JanelaMdi.h"
#include "nucleo/Sessao.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QVBoxLayout>
#include "orders/EspacoNomes.h"

namespace orders {

PesquisaDefeito::PesquisaDefeito(Sessao& sessao) : JanelaBase(sessao)
{
    setObjectName(QStringLiteral("PesquisaDefeito"));
    setWindowTitle(QStringLiteral("Busca defeito"));
    Grade = new QTableView(this);
    Grade->setObjectName(QStringLiteral("Grade"));
    Modelo = new ModeloDefeitos(this);
    PreparaGradeLeitura(Grade, Modelo);
    // The filter sees keys before the grid does, so a typed letter chooses an entry instead of
    // starting the view's own keyboard search.
    Grade->installEventFilter(this);
    connect(Grade, &QTableView::doubleClicked, this, [this] { RetornaDefeitoEscolhido(); });
    auto* v = new QVBoxLayout(this);
    v->addWidget(Grade);
    resize(Twips(6360), TwipsAltura(6990));
    AplicaCores(sessao_, this);
    // Lives until the constructor returns, so it spans both the connection and the first load.
    Ampulheta ampulheta;
    conexao_.Conecta(sessao_);
    PreencheGrade();
}

PesquisaDefeito* PesquisaDefeito::Abre(Sessao& sessao, Receptor receptor)
{
    PesquisaDefeito* janela = Janela<PesquisaDefeito>(sessao);
    // A picker that is already open gets the new receiver in place of the old one, so the choice
    // goes to the latest caller.
    janela->receptor_ = std::move(receptor);
    Janelas::Mostra(janela);
    return janela;
}

void PesquisaDefeito::PreencheGrade()
{
    setWindowTitle(QStringLiteral("Busca Soluções"));
    // Stays 0 without a connection or after a failed query, which leaves the grid disabled.
    int total = 0;
    if (conexao_.Conectado()) {
        try {
            total = Modelo->Preenche(conexao_.banco());
        } catch (const ErroBanco& e) {
            MensagemErroBusca(e);
        }
    }
    setWindowTitle(QStringLiteral("Busca Solução - %1 encontrados").arg(total));
    Grade->setEnabled(total != 0);
    Grade->setColumnWidth(ModeloDefeitos::ColMarca, Twips(1500));
    Grade->setColumnWidth(ModeloDefeitos::ColModelo, Twips(1500));
    Grade->setColumnWidth(ModeloDefeitos::ColDefeito, Twips(3000));
    Grade->setColumnHidden(ModeloDefeitos::ColCodigo, true);
    if (total > 0)
        PoeLinhaAtual(Grade, 0);
}

void PesquisaDefeito::RetornaDefeitoEscolhido()
{
    if (Modelo->rowCount() == 0)
        return;
    const int linha = LinhaAtual(Grade);
    // Brand, number and receiver are copied to locals first, so nothing after Descarrega reads a
    // member of the unloaded window.
    const QString marca = Modelo->Marca(linha);
    const qint64 codigo = Modelo->Codigo(linha);
    const Receptor receptor = receptor_;
    Descarrega<PesquisaDefeito>();
    if (receptor)
        receptor(marca, codigo);
}

// Tab produces a text of its own, so it is excepted by key code; it and the movement keys go on to
// JanelaBase.
bool PesquisaDefeito::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == Grade && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // Every key that types a character chooses (Enter, Escape, letters);
        // the keys that only move, move.
        if (!tecla->text().isEmpty() && tecla->key() != Qt::Key_Tab && tecla->key() != Qt::Key_Backtab) {
            RetornaDefeitoEscolhido();
            return true;
        }
    }
    return JanelaBase::eventFilter(objeto, evento);
}

} // namespace orders
