/*
 * Searches cheques by a chosen key and hands the picked one to the cheque register. Pesquisa fills
 * the model through PesquisaChequeDados::Busca, MostraBusca lays the grid out for that key and
 * total, and Escolhe leads to RetornaChequeEscolhido. Only texts of the row are passed on; the
 * register reads the cheque itself again.
 */
#include "accounts/PesquisaCheque.h"

#include "accounts/ComandosCheque.h"
#include "accounts/PesquisaChequeDados.h"
#include "platform/Janelas.h"
#include "shell/Funcoes.h"
#include "shell/JanelaMdi.h"
#include "nucleo/Sessao.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include "accounts/EspacoNomes.h"

namespace accounts {

PesquisaCheque::PesquisaCheque(Sessao& sessao) : JanelaPesquisa(sessao)
{
    setObjectName(QStringLiteral("PesquisaCheque"));
    buscaSemConexao_ = true; // a failed connection does not stop the search
    escolheAoDigitar_ = true;
    limpaAoTrocarChave_ = true;
    setWindowTitle(QStringLiteral("Pesquisa Cheque"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(Twips(7440), TwipsAltura(7480));
    CriaFrame(PesquisaChequeDados::Chaves());
    CriaGrade();
    auto* geral = new QVBoxLayout(this);
    geral->addWidget(Frame1);
    geral->addWidget(Grade, 1);
}

int PesquisaCheque::Pesquisa(Banco& banco, int chave, const QString& texto)
{
    return PesquisaChequeDados::Busca(*Modelo, banco, chave, texto);
}

void PesquisaCheque::MostraBusca(int chave, int total)
{
    // The column order depends on the key, so positions and widths must both come from the key
    // just searched.
    MostraColunas(PesquisaChequeDados::Chaves().at(chave).colunas, PesquisaChequeDados::Larguras(chave));
    MostraResultado(QStringLiteral("Busca Cheque - %1 cheques encontrados").arg(total), total, 0);
}

void PesquisaCheque::RetornaChequeEscolhido()
{
    const std::optional<int> escolhida = LinhaEscolhida();
    if (!escolhida)
        return;
    const int linha = *escolhida;
    using namespace PesquisaChequeDados;
    RegCheque* registro = JanelaRegCheque(sessao_);
    // These texts are read by fixed column numbers, which no key moves; set number, customer code,
    // name and due date together pick out the cheque in the register.
    registro->MostraCheque(Modelo->Texto(linha, ColCodCliente), Modelo->Texto(linha, ColCodCadastro),
                           Modelo->Texto(linha, ColNome), Modelo->Texto(linha, ColVencimento));
    Janelas::Mostra(registro);
    registro->activateWindow();
    registro->setFocus();
}

void PesquisaCheque::closeEvent(QCloseEvent* evento)
{
    conexao_.Disconecta();
    evento->accept();
}

} // namespace accounts
