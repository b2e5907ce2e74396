// The tab "Aparelho" of the settings window: the device-type and brand grids
// with their entry frames, the services and defects lists. Rows are picked
// and deleted by their own number (CatalogosDados); the pending entries are
// written by the settings save.
#include "admin/ConfiguraSistema.h"
#include "janelas/Mensagens.h"
#include "shell/Avisos.h"
#include "shell/Funcoes.h"
#include "platform/Servicos.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>
#include "admin/EspacoNomes.h"

namespace admin {

namespace {

const QString TituloGrade = QStringLiteral("Erro ao carregar informação DO TEXTO DA GRADE,Informe o erro ao suporte.");
const QString TituloExclusao = QStringLiteral("Erro ao excluir item da grade");

// The row must exist before this is called, since the table ignores an item set outside its range;
// the loaders therefore call setRowCount first. The table takes ownership of the new item and
// frees it on replacement or when the row goes.
void PoeCelula(QTableWidget* g, int linha, int coluna, const QString& texto)
{
    g->setItem(linha, coluna, new QTableWidgetItem(texto));
}

} // namespace

// Rebuilds the type grid from the catalogue and drops the pick and the open entry, so text typed
// in the entry and not yet saved no longer reaches Pendencias. ExcluiTipo relies on this to forget
// the row it has just deleted.
void ConfiguraSistema::CarregaTipos()
{
    // Emptied before the query, so a failed read leaves no rows of an earlier load on show; the
    // row count of 0 then also disables the grid below.
    Grade->setRowCount(0);
    try {
        const QList<TipoAparelho> tipos = CatalogosDados(conexao_.banco()).Tipos();
        Grade->setRowCount(int(tipos.size()));
        for (int i = 0; i < tipos.size(); ++i) {
            PoeCelula(Grade, i, 0, tipos[i].tipo);
            PoeCelula(Grade, i, 1, tipos[i].valor);
            PoeCelula(Grade, i, 2, tipos[i].Unidade());
            // Column 3 carries the row's own number, which Grade_Click reads back: a type with
            // codigo 12 is stored as "12" and looked up again as 12. Moving this column means
            // changing both places.
            PoeCelula(Grade, i, 3, QString::number(tipos[i].codigo));
        }
    } catch (const ErroBanco& e) {
        MensagemErroCarga(e.Numero(), e.Texto());
    }
    Grade->setEnabled(Grade->rowCount() > 0);
    Frame[Quadros::EntradaTipo]->hide();
    TipoEmEdicao = TipoNovo = false;
    tipoCarregado_.reset();
}

void ConfiguraSistema::CarregaMarcas()
{
    GradeMarca->setRowCount(0);
    try {
        const QList<MarcaAparelho> marcas = CatalogosDados(conexao_.banco()).Marcas();
        GradeMarca->setRowCount(int(marcas.size()));
        for (int i = 0; i < marcas.size(); ++i) {
            PoeCelula(GradeMarca, i, 0, marcas[i].marca);
            // The brand grid has only two columns, so the number that GradeMarca_Click reads lies
            // in column 1.
            PoeCelula(GradeMarca, i, 1, QString::number(marcas[i].codigo));
        }
    } catch (const ErroBanco& e) {
        MensagemErroCarga(e.Numero(), e.Texto());
    }
    GradeMarca->setEnabled(GradeMarca->rowCount() > 0);
    Frame[Quadros::EntradaMarca]->hide();
    MarcaEmEdicao = MarcaNova = false;
    marcaCarregada_.reset();
}

// Both lists are emptied first and then filled in turn within one try: if reading the defects
// fails, the services already added stay listed and the defects list stays empty.
void ConfiguraSistema::CarregaServicos()
{
    LServ->clear();
    LDef->clear();
    try {
        CatalogosDados dados(conexao_.banco());
        for (const ItemCatalogo& s : dados.Servicos()) {
            auto* item = new QTreeWidgetItem(LServ, {QString::number(s.codigo), s.cod, s.texto, s.valor});
            // ExcluiItem takes the number to delete from this data, not from the text shown in the
            // column.
            item->setData(0, Qt::UserRole, s.codigo);
        }
        for (const ItemCatalogo& d : dados.Defeitos()) {
            auto* item = new QTreeWidgetItem(LDef, {QString::number(d.codigo), d.cod, d.texto});
            item->setData(0, Qt::UserRole, d.codigo);
        }
    } catch (const ErroBanco& e) {
        MensagemErroCarga(e.Numero(), e.Texto());
    }
}

// Reads the picked row again from the database instead of trusting the cells, and keeps that copy
// in tipoCarregado_ for the save and for ExcluiTipo.
void ConfiguraSistema::Grade_Click(int linha)
{
    QTableWidgetItem* celula = Grade->item(linha, 3);
    if (!celula)
        return;
    try {
        tipoCarregado_ = CatalogosDados(conexao_.banco()).LeTipo(celula->text().toLongLong());
        // An empty result means the row has gone since the grid was loaded. The throw sends it
        // through the same message as a database failure.
        if (!tipoCarregado_)
            throw ErroBanco(QStringLiteral("O registro foi excluído em outro computador."));
        Text6[CaixasAparelho::NomeTipo]->setText(tipoCarregado_->tipo);
        Text6[CaixasAparelho::ValorTipo]->setText(tipoCarregado_->valor);
        Option2[tipoCarregado_->Percentual() ? Unidades::EmPorcentagem : Unidades::EmReais]->setChecked(true);
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, TituloGrade);
    }
    AbreTipo(false);
}

void ConfiguraSistema::GradeMarca_Click(int linha)
{
    QTableWidgetItem* celula = GradeMarca->item(linha, 1);
    if (!celula)
        return;
    try {
        marcaCarregada_ = CatalogosDados(conexao_.banco()).LeMarca(celula->text().toLongLong());
        if (!marcaCarregada_)
            throw ErroBanco(QStringLiteral("O registro foi excluído em outro computador."));
        Text6[CaixasAparelho::NomeMarca]->setText(marcaCarregada_->marca);
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, TituloGrade);
    }
    AbreMarca(false);
}

void ConfiguraSistema::AbreTipo(bool novo)
{
    TipoEmEdicao = true;
    TipoNovo = novo;
    if (novo) {
        // Forgetting the earlier pick matters for deletion too: with a new entry open, ExcluiTipo
        // finds nothing picked instead of deleting the row clicked before.
        tipoCarregado_.reset();
        Text6[CaixasAparelho::NomeTipo]->clear();
        Text6[CaixasAparelho::ValorTipo]->clear();
        Option2[Unidades::EmPorcentagem]->setChecked(true);
    }
    // Opening the entry already counts as a change, before anything is typed in it.
    MarcaAlteracao();
    Frame[Quadros::EntradaTipo]->show();
    Text6[CaixasAparelho::NomeTipo]->setFocus();
}

void ConfiguraSistema::AbreMarca(bool novo)
{
    MarcaEmEdicao = true;
    MarcaNova = novo;
    if (novo) {
        marcaCarregada_.reset();
        Text6[CaixasAparelho::NomeMarca]->clear();
    }
    MarcaAlteracao();
    Frame[Quadros::EntradaMarca]->show();
    Text6[CaixasAparelho::NomeMarca]->setFocus();
}

void ConfiguraSistema::AbreEntradaCatalogo(int frame)
{
    Frame[frame]->show();
    MarcaAlteracao();
    // 26 is Quadros::EntradaServico; any other frame number is taken as the defect entry.
    if (frame == 26)
        ServicoNovo = true;
    else
        DefeitoNovo = true;
    for (QLineEdit* c : Text16)
        c->clear();
}

// Collects what the save has to write from the entry boxes and the state flags. A part with no
// open entry stays unset in the result.
PendenciasCatalogo ConfiguraSistema::Pendencias() const
{
    PendenciasCatalogo p;
    // An entry opened on a row that could not be found is left out: with TipoEmEdicao true,
    // TipoNovo false and tipoCarregado_ empty, no type is passed on. The same test makes the
    // dereferences below valid, since an entry that is not new must have a loaded row.
    if (TipoEmEdicao && (TipoNovo || tipoCarregado_)) {
        EdicaoTipo e;
        if (!TipoNovo) {
            e.codigo = tipoCarregado_->codigo;
            // The row as it was read at the click goes along beside the newly typed values.
            e.mostrado = *tipoCarregado_;
        }
        e.tipo = Text6[CaixasAparelho::NomeTipo]->text();
        e.valor = Text6[CaixasAparelho::ValorTipo]->text();
        e.porcentagem = Option2[Unidades::EmPorcentagem]->isChecked();
        p.tipo = e;
    }
    if (MarcaEmEdicao && (MarcaNova || marcaCarregada_)) {
        EdicaoMarca e;
        if (!MarcaNova) {
            e.codigo = marcaCarregada_->codigo;
            e.mostrado = *marcaCarregada_;
        }
        e.marca = Text6[CaixasAparelho::NomeMarca]->text();
        p.marca = e;
    }
    // The minimum value is box 5, after the two defect boxes, so the service takes boxes 0, 1, 2
    // and 5 and the defect boxes 3 and 4.
    if (ServicoNovo)
        p.servico = NovoServico{Text16[CaixasCatalogo::CodigoServico]->text(), Text16[CaixasCatalogo::NomeServico]->text(),
                                Text16[CaixasCatalogo::ValorTotalServico]->text(),
                                Text16[CaixasCatalogo::ValorMinimoServico]->text()};
    if (DefeitoNovo)
        p.defeito =
            NovoDefeito{Text16[CaixasCatalogo::CodigoDefeito]->text(), Text16[CaixasCatalogo::NomeDefeito]->text()};
    return p;
}

namespace {

// "Excluir" of the type or brand entry: after the question, deletes the row
// picked last (<exclui> false: none was picked, or it is gone already).
bool ExcluiEscolhido(const std::function<bool()>& exclui, const QString& nenhum)
{
    // The question comes before the check for a pick, so answering Sim with nothing chosen leads
    // to the refusal below. Any other answer returns false without a message.
    if (Mensagem(Mensagens::SeraExcluido, Icone::Informacao, platform::Botoes::SimNao)
        != Resposta::Sim)
        return false;
    try {
        // Turning false into an exception gives a missing pick and a database failure the same
        // message and the same result.
        if (!exclui())
            throw ErroBanco(nenhum);
    } catch (const ErroBanco& e) {
        Mensagem(QStringLiteral("Sem registro") + TextoErro(e), Icone::Critico, platform::Botoes::Ok, TituloExclusao);
        return false;
    }
    return true;
}

} // namespace

void ConfiguraSistema::ExcluiTipo()
{
    const bool excluido = ExcluiEscolhido(
        [this] { return tipoCarregado_ && CatalogosDados(conexao_.banco()).ExcluiTipo(tipoCarregado_->codigo); },
        QStringLiteral("Nenhum tipo foi escolhido na grade."));
    if (!excluido)
        return;
    CarregaTipos();
    Excluido::Exibe(sessao_);
}

void ConfiguraSistema::ExcluiMarca()
{
    const bool excluido = ExcluiEscolhido(
        [this] { return marcaCarregada_ && CatalogosDados(conexao_.banco()).ExcluiMarca(marcaCarregada_->codigo); },
        QStringLiteral("Nenhuma marca foi escolhida na grade."));
    if (!excluido)
        return;
    CarregaMarcas();
    Excluido::Exibe(sessao_);
}

namespace {

// Deletes the chosen line of a services or defects list at once.
void ExcluiItem(Sessao& sessao, QTreeWidget* lista, const std::function<bool(qint64)>& exclui)
{
    if (lista->topLevelItemCount() == 0) {
        Mensagem(QStringLiteral("Não tem item"), Icone::Informacao, platform::Botoes::Ok, QStringLiteral("Proibido"));
        return;
    }
    QTreeWidgetItem* item = lista->currentItem();
    if (!item)
        return;
    try {
        exclui(item->data(0, Qt::UserRole).toLongLong());
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, TituloExclusao);
        return;
    }
    // Reached only when the deletion raised no error. Destroying the item also takes it out of its
    // list, so no reload is needed.
    delete item;
    Excluido::Exibe(sessao);
}

} // namespace

void ConfiguraSistema::LServ_DblClick()
{
    // The lambda holds this object by reference, which is valid because ExcluiItem calls it before
    // returning and does not keep it.
    CatalogosDados dados(conexao_.banco());
    ExcluiItem(sessao_, LServ, [&](qint64 c) { return dados.ExcluiServico(c); });
}

void ConfiguraSistema::LDef_DblClick()
{
    CatalogosDados dados(conexao_.banco());
    ExcluiItem(sessao_, LDef, [&](qint64 c) { return dados.ExcluiDefeito(c); });
}

} // namespace admin
