/*
 * Gives the small register windows their common behaviour on top of JanelaCadastro: a fixed
 * configuration, helpers that build boxes and grids, the first position, and the delete and close
 * sequences. A derived register supplies its table description and may override two hooks,
 * AntesDeExcluir and AoFechar, which run at set points of Excluir and closeEvent.
 */
#include "products/CadastroSimples.h"

#include "platform/Servicos.h"
#include "shell/Avisos.h"
#include "shell/Funcoes.h"
#include "shell/Grades.h"
#include "shell/JanelaMdi.h"
#include "nucleo/Sessao.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardItemModel>
#include <QTableView>
#include "products/EspacoNomes.h"

namespace products {

// One index is given for both starting and saving an entry, and another for both deleting and
// cancelling, so two buttons cover four actions.
CadastroSimples::CadastroSimples(Sessao& sessao, const QString& titulo, const QString& tituloErroGravacao,
                                 DescricaoCadastro descricao, bool abreVazio, bool avisos)
    : JanelaCadastro(sessao, 
          Config{
              .contexto = {},
              .direito = Direito::ProdutoAl,
              .titulo = titulo,
              .botaoSair = Botoes::Fechar,
              .tituloErroGravacao = tituloErroGravacao,
              .botaoNovo = Botoes::IncluiSalva,
              .botaoGrava = Botoes::ExcluiCancela,
              .botaoSalva = Botoes::IncluiSalva,
              .botaoCancela = Botoes::ExcluiCancela,
              .pedeIdentificacao = false,
              .dicaIncluir = {},
              .dicaExcluir = {},
              .dicaSalvarNovo = {},
              .dicaCancelarNovo = {},
              .abreVazio = abreVazio,
              .contaNaLegenda = false,
              .avisos = avisos,
          },
          std::move(descricao))
{
}

QLineEdit* CadastroSimples::NovaCaixa(QWidget* pai, const char* nome, bool leitura)
{
    auto* t = new QLineEdit(pai);
    t->setObjectName(QString::fromLatin1(nome));
    t->setReadOnly(leitura);
    return t;
}

// The grid is prepared with its model before the widths are set, because QTableView ignores a
// width for a column that does not exist yet.
QTableView* CadastroSimples::NovaGrade(QWidget* pai, const char* nome, QStandardItemModel* modelo,
                                       const QList<int>& larguras)
{
    auto* g = new QTableView(pai);
    g->setObjectName(QString::fromLatin1(nome));
    PreparaGradeLeitura(g, modelo);
    for (int i = 0; i < larguras.size(); ++i)
        g->setColumnWidth(i, Twips(larguras[i]));
    return g;
}

// A main window of 1200 by 800 puts the register at 300, 200. Outside an MDI frame the move is
// skipped and just the fitting remains.
void CadastroSimples::PosicionaNoQuarto(QWidget* janela)
{
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(janela->parentWidget()))
        if (QMdiArea* area = moldura->mdiArea())
            MoveJanela(janela, area->window()->width() / 4, area->window()->height() / 4);
    CabeNaAreaDeTrabalho(janela);
}

void CadastroSimples::PrimeiraExibicao()
{
    PosicionaNoQuarto(this);
}

// While an entry is being edited this button cancels, so the row choice and the empty-page test
// are skipped. Otherwise AntesDeExcluir must run first, since it may change which page is tested.
void CadastroSimples::Excluir()
{
    if (!Editando()) {
        AntesDeExcluir();
        if (!RegistroMostrado(PaginaAtual())) {
            if (TemDireito(sessao_, Direito::ProdutoAl))
                Mensagem(QStringLiteral("Não tem registro para excluir"), Icone::Critico);
            return;
        }
    }
    JanelaCadastro::Excluir();
}

void CadastroSimples::FalhaExclusao(const ErroBanco& erro)
{
    MensagemErroGravacao(erro, QStringLiteral("Exclusão de registros"));
}

void CadastroSimples::closeEvent(QCloseEvent* evento)
{
    // "Sim": the window stays open with the save's outcome.
    const bool fica = !PerguntaAoFechar(Alterado(), [this] {
        // The save's outcome is not looked at: returning false keeps the window open either way,
        // so the user sees the result.
        GravaRegistro(true);
        return false;
    });
    // Called before the decision is acted on, so the hook runs whether the window stays or closes.
    AoFechar();
    if (fica) {
        evento->ignore();
        return;
    }
    EstadoInicial(); // answered "Não": the entry is dropped, nothing more to ask
    JanelaCadastro::closeEvent(evento);
}

} // namespace products
