#include "accounts/PesquisaCheque.h"

#include "accounts/ComandosCheque.h"
#include "accounts/PesquisaChequeDados.h"
#include "platform/Janelas.h"
#include "shell/Funcoes.h"
#include "shell/JanelaMdi.h"
#include "shell/Variaveis.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include "accounts/EspacoNomes.h"

namespace accounts {

PesquisaCheque::PesquisaCheque()
{
    setObjectName(QStringLiteral("PesquisaCheque"));
    buscaSemConexao_ = true; // a failed connection does not stop the search
    setWindowTitle(QStringLiteral("Pesquisa Cheque"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(Twips(7440), TwipsAltura(7480));
    QList<QPair<QString, QString>> chaves;
    for (const ChavePesquisaCheque& c : PesquisaChequeDados::Chaves())
        chaves.append({c.legenda, c.dica});
    CriaFrame(chaves);
    CriaGrade(PesquisaChequeDados::CabecalhoInicial());
    for (QLineEdit* t : Text1)
        t->setToolTip(QStringLiteral("Digite e tecle enter"));
    auto* geral = new QVBoxLayout(this);
    geral->addWidget(Frame1);
    geral->addWidget(Grade, 1);
}

void PesquisaCheque::Option1_Click(int Index)
{
    if (Index < 0 || Index >= Text1.size())
        return;
    for (int i = 0; i < Text1.size(); ++i) {
        Text1[i]->clear();
        Text1[i]->setVisible(i == Index);
    }
    Text1[Index]->setFocus();
}

int PesquisaCheque::Pesquisa(Banco& banco, int chave, const QString& texto)
{
    return PesquisaChequeDados::Busca(*Modelo, banco, chave, texto);
}

void PesquisaCheque::MostraBusca(int chave, int total)
{
    const auto larguras = PesquisaChequeDados::Larguras(chave);
    MostraColunas(PesquisaChequeDados::Chaves().at(chave).colunas, larguras.data(), int(larguras.size()));
    setWindowTitle(QStringLiteral("Busca Cheque - %1 cheques encontrados").arg(total));
    MostraPrimeiraLinha(Grade, total, 0);
}

void PesquisaCheque::RetornaChequeEscolhido()
{
    if (!Grade->isEnabled())
        return;
    const QModelIndex atual = Grade->currentIndex();
    if (!atual.isValid())
        return;
    const int linha = atual.row();
    Variaveis::LinhaGrade = linha + 1;
    using namespace PesquisaChequeDados;
    RegCheque* registro = JanelaRegCheque();
    registro->MostraCheque(Modelo->Texto(linha, ColCodCliente), Modelo->Texto(linha, ColCodCadastro),
                           Modelo->Texto(linha, ColNome), Modelo->Texto(linha, ColVencimento));
    Janelas::Mostra(registro);
    registro->activateWindow();
    registro->setFocus();
}

bool PesquisaCheque::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == Grade && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // Every key that types a character chooses; keys that only move move.
        if (!tecla->text().isEmpty() && tecla->key() != Qt::Key_Tab && tecla->key() != Qt::Key_Backtab) {
            RetornaChequeEscolhido();
            return true;
        }
    }
    return JanelaPesquisa::eventFilter(objeto, evento);
}

void PesquisaCheque::closeEvent(QCloseEvent* evento)
{
    conexao_.Disconecta();
    evento->accept();
}

} // namespace accounts
