// What the complete card shows: its first reading, its colours, clearing
// and locking its boxes, the catalogues of its lists, the idle state, an
// order shown with its lines and totals, and the repair status with the
// quote warning.

#include "ordercard/CadCompleto.h"
#include "janelas/CaixaData.h"
#include "janelas/MatrizBotoes.h"
#include "janelas/ModeloPaginado.h"
#include "orders/CatalogosEntrada.h"
#include "ordercard/EntradaCartao.h"
#include "orders/TotaisOs.h"
#include "platform/Camera.h"
#include "nucleo/Ini.h"
#include "platform/Janelas.h"
#include "platform/Jpeg.h"
#include "platform/Servicos.h"
#include "nucleo/Valores.h"
#include "platform/Cores.h"
#include "janelas/Mensagens.h"
#include "shell/Avisos.h"
#include "shell/Funcoes.h"
#include "shell/Grades.h"
#include "shell/JanelaMdi.h"
#include "nucleo/Sessao.h"
#include "nucleo/Confere.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include "ordercard/EspacoNomes.h"

namespace ordercard {

namespace {

// Literals here carry accented Portuguese letters, so they must be decoded as UTF-8; read as
// Latin-1, "serviço" would show garbled.
QString S(const char* t) { return QString::fromUtf8(t); }

// The form colour of Norvat.ini as the painting takes it (null: none).
QVariant CorFundo(const std::optional<qint64>& cor)
{
    return cor ? QVariant(*cor) : QVariant();
}

// CorWindows gets an invalid QColor as its fallback, so a null colour does not turn into some
// fixed paint.
void PintaFundo(QWidget* w, const QVariant& cor)
{
    PoeCorDeFundo(w, CorWindows(cor, QColor()));
}

} // namespace

// --- loading, colours, clearing, locking ------------------------------------------

void CadCompleto::Form_Load()
{
    Ampulheta ampulheta;
    if (conexao_.Conecta(sessao_)) {
        try {
            const LeituraCartao l = CartaoDados(conexao_.banco()).Primeira();
            corrente_ = l.ordem;
            registros_ = l.registros;
        } catch (const ErroBanco& e) {
            MensagemErroGravacao(e, TextosCartao::TituloErroMostrar);
        }
    }
    // EstadoInicial may show the order just read, which sets the title and the buttons;
    // LimpaCampos then empties the boxes again, so the form opens blank while corrente_ still
    // holds that order.
    EstadoInicial();
    LimpaCampos();
    // Setting a date or time fires change signals; mostrando_ marks these as made by the program
    // and not by the user, the way OptStatus_Click tests it.
    mostrando_ = true;
    DTent->setDate(Sistema().Agora().date());
    DtHora->setTime(Sistema().Agora().time());
    mostrando_ = false;
    // MostraOs may have left the colour of the shown order in corCartao_, so the form colour is
    // put back before painting.
    corCartao_ = CorFundo(sessao_.local.corFundoForm);
    AplicaCoresCartao();
    if (!conexao_.Conectado())
        return;
    CarregaServicos();
    CarregaTecnicos();
    // With the defect catalogue on, the code box, combo and list take the place of the free-text
    // symptom box.
    if (sessao_.empresa.AtivaDef) {
        CarregaDefeitos();
        for (QWidget* w : {static_cast<QWidget*>(Ctxt[Combos::Defeito]), static_cast<QWidget*>(LDef),
                           static_cast<QWidget*>(Botao[Botoes::MostraDefeitos]),
                           static_cast<QWidget*>(Txt[Caixas::CodigoDefeito]),
                           static_cast<QWidget*>(Etiqueta[Rotulos::CodigoDefeitoRotulo]),
                           static_cast<QWidget*>(Etiqueta[Rotulos::DigiteDefeito])})
            w->show();
        Txt[Caixas::Sintoma]->hide();
    }
    if (sessao_.empresa.AtivaSer) {
        for (QWidget* w : {static_cast<QWidget*>(Etiqueta[Rotulos::CodigoServico]), static_cast<QWidget*>(Text8),
                           static_cast<QWidget*>(Botao[Botoes::AdicionarServico]), static_cast<QWidget*>(LExec)})
            w->show();
        Txt[Caixas::ServicoExecutado]->hide();
        Etiqueta[Rotulos::ServicoExecutadoRotulo]->hide();
    }
    CarregaTiposMarcas();
}

// The general colours go first, since the card colour must then cover the form, the tabs, the
// options, the labels and the frames. It repaints the decision and amount labels too, so a caller
// that wants special colours there must paint them after this call.
void CadCompleto::AplicaCoresCartao()
{
    AplicaCores(sessao_, this);
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(OptGarantia),
                       static_cast<QWidget*>(TabDados)})
        PintaFundo(w, corCartao_);
    for (QRadioButton* o : OptStatus)
        PintaFundo(o, corCartao_);
    // Etiqueta may hold empty slots, hence the null test.
    for (QLabel* e : Etiqueta)
        if (e)
            PintaFundo(e, corCartao_);
    for (QGroupBox* f : Frame)
        PintaFundo(f, corCartao_);
}

// Empties the whole card, customer included: boxes 0 to 39, the first three combos, the photos and
// the parts and defect lists. MarcaSituacao restores the value of mostrando_ it found, so calling
// it in the middle does not lift the guard early.
void CadCompleto::LimpaCampos()
{
    mostrando_ = true;
    Text1->clear();
    for (QLineEdit* t : TxtImagem)
        t->clear();
    for (int i = 0; i < 40; ++i)
        PoeTexto(i, QString());
    for (int i = 0; i < 3; ++i)
        Ctxt[i]->setEditText(QString());
    MarcaSituacao(-1);
    pecas_.clear();
    defeitos_.clear();
    LPeca->clear();
    LDef->clear();
    TxtStatus->clear();
    OptGarantia->setChecked(false);
    mostrando_ = false;
    imagem_ = CarregaImagem(PastaPrograma() + S("/Norvat.ico"));
    PoeFotoNaCaixa();
    // A cleared card neither blinks nor remembers a repaired order.
    TAvisaOrcamento->stop();
    consertadoAnterior_ = false;
}

// Empties the order but keeps the customer. The ranges 9 to 28 and 30 to 37 leave out boxes 1 to 8
// and 29, which MontaVista fills with the name, address, phones and CodCliente, and also box 38
// with the contact data.
void CadCompleto::LimpaOrdem()
{
    mostrando_ = true;
    Ctxt[Combos::Tipo]->setEditText(CatalogosEntrada::PromptTipo);
    Ctxt[Combos::Marca]->setEditText(CatalogosEntrada::PromptMarca);
    for (int i = 9; i <= 28; ++i)
        PoeTexto(i, QString());
    for (int i = 30; i <= 37; ++i)
        PoeTexto(i, QString());
    PoeTexto(Caixas::NumeroOs, QString());
    OptGarantia->setChecked(false);
    for (QLineEdit* t : TxtImagem)
        t->clear();
    MarcaSituacao(-1);
    pecas_.clear();
    defeitos_.clear();
    LPeca->clear();
    LDef->clear();
    mostrando_ = false;
    imagem_ = CarregaImagem(PastaPrograma() + S("/Norvat.ico"));
    PoeFotoNaCaixa();
    TAvisaOrcamento->stop();
    consertadoAnterior_ = false;
}

// Shows that no quote decision exists. The timer must stop first, or its next tick would paint the
// label again; the title drops the "Alterado por" part and returns to the plain count.
void CadCompleto::SemDecisao()
{
    TAvisaOrcamento->stop();
    Etiqueta[Rotulos::DecisaoOrcamento]->clear();
    Etiqueta[Rotulos::DecisaoOrcamento]->setToolTip(QString());
    Etiqueta[Rotulos::DecisaoOrcamento]->hide();
    PintaFundo(Etiqueta[Rotulos::DecisaoOrcamento], corCartao_);
    setWindowTitle(TituloRegistros(registros_));
}

// Clears the repair side, with its service lines, and leaves the customer and the appliance boxes
// alone. Pending changes in alteracao_ are dropped too, so they cannot be carried over to another
// order.
void CadCompleto::LimpaBancada()
{
    mostrando_ = true;
    for (int i : {Caixas::Sintoma, Caixas::DataEntrada, Caixas::DataSaida, Caixas::DataContato, Caixas::TotalPecas,
                  Caixas::MaoObra, Caixas::ValorPagar, Caixas::SituacaoOs, Caixas::ServicoExecutado,
                  Caixas::ServicoReal, Caixas::DefeitoConstatado, Caixas::OrcamentoPassadoPara})
        PoeTexto(i, QString());
    Text9->clear();
    Text11->clear();
    TxtStatus->clear();
    MarcaSituacao(-1);
    ChekBloq->setChecked(false);
    pecas_.clear();
    defeitos_.clear();
    servicos_.clear();
    LPeca->clear();
    LDef->clear();
    LExec->clear();
    mostrando_ = false;
    alteracao_ = {};
    consertadoAnterior_ = false;
    // Back to the captions for an order without a pick-up, in the wording used when no order is
    // shown; the agreed hour has no meaning then, so DtHora is hidden.
    PoeRetirada(false, false);
    DtHora->setVisible(false);
    SemDecisao();
}

// Txt mixes one-line and multi-line boxes, which share no read-only setter, so the cast finds the
// kind; a box of another kind is skipped. Boxes from 29 on are outside the range and keep their
// state. BloqueiaCampos must cover the same range, or a box would stay locked after an unlock.
void CadCompleto::DesbloqueiaCampos()
{
    for (int i = 0; i <= 28; ++i) {
        if (auto* l = qobject_cast<QLineEdit*>(Txt[i]))
            l->setReadOnly(false);
        else if (auto* p = qobject_cast<QPlainTextEdit*>(Txt[i]))
            p->setReadOnly(false);
    }
    for (int i = 0; i < 3; ++i)
        Ctxt[i]->setEnabled(true);
    OptGarantia->setEnabled(true);
}

// Text boxes become read-only rather than disabled, so their text can still be selected and
// copied. Combos have no such state and are disabled.
void CadCompleto::BloqueiaCampos()
{
    for (int i = 0; i <= 28; ++i) {
        if (auto* l = qobject_cast<QLineEdit*>(Txt[i]))
            l->setReadOnly(true);
        else if (auto* p = qobject_cast<QPlainTextEdit*>(Txt[i]))
            p->setReadOnly(true);
    }
    for (int i = 0; i < 3; ++i)
        Ctxt[i]->setEnabled(false);
    OptGarantia->setEnabled(false);
}

// --- catalogues ------------------------------------------------------------------

void CadCompleto::CarregaDefeitos()
{
    try {
        const QList<ItemCatalogo> itens = BancadaDados(conexao_.banco()).CatalogoDefeitos();
        LCad->clear();
        Ctxt[Combos::Defeito]->clear();
        for (const ItemCatalogo& i : itens) {
            LCad->addTopLevelItem(new QTreeWidgetItem(QStringList{i.codigo, i.texto}));
            Ctxt[Combos::Defeito]->addItem(i.texto, i.codigo.toLongLong());
        }
        // The first item added to an empty combo becomes current and fills its edit box, so the
        // text is blanked again.
        Ctxt[Combos::Defeito]->setEditText(QString());
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, Mensagens::ErroAoCarregar);
    }
}

void CadCompleto::CarregaServicos()
{
    try {
        catalogoServicos_ = BancadaDados(conexao_.banco()).CatalogoServicos();
        PoeLinhasLista(LServ, LinhasCatalogo(catalogoServicos_));
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, S("Erro ao carregar lista de serviço,\r\nhouve uma perda na comunicação ao banco de dados,\r\n"
                   "informe o erro ao suporte.\r\nFECHE O FORMULÁRIO E TENTE NOVAMENTE"));
    }
}

// Selects the session's technician by name; when the name is not in the list, findText gives -1
// and nothing is selected.
void CadCompleto::CarregaTecnicos()
{
    try {
        Ctxt[Combos::Tecnico]->clear();
        for (const TecnicoBancada& t : BancadaDados(conexao_.banco()).Tecnicos())
            Ctxt[Combos::Tecnico]->addItem(t.nome, t.codigo);
        Ctxt[Combos::Tecnico]->setCurrentIndex(Ctxt[Combos::Tecnico]->findText(sessao_.tecnico.nome));
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, S("Erro ao carregar lista de funcionário,Informe o erro ao suporte."));
    }
}

// Items are appended without clearing the combos first, so this belongs to the single loading in
// Form_Load; a second call would list the types and brands twice.
void CadCompleto::CarregaTiposMarcas()
{
    try {
        for (const auto& t : CatalogosEntrada::Tipos(conexao_.banco()))
            Ctxt[Combos::Tipo]->addItem(t.tipo, t.codigo);
        Ctxt[Combos::Marca]->addItems(CatalogosEntrada::Marcas(conexao_.banco()));
        for (int i : {Combos::Tipo, Combos::Marca})
            Ctxt[i]->setEditText(QString());
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, S("TIPO"));
    }
}

// --- the idle state and showing an order ---------------------------------------------

void CadCompleto::EstadoInicial()
{
    setWindowTitle(TituloRegistros(registros_));
    bool comOrdem = registros_ != 0 && corrente_.has_value();
    // MostraOs may fail on a database error; its result replaces the flag, so a failed order
    // leaves the card locked like an empty one.
    if (comOrdem)
        comOrdem = MostraOs();
    if (comOrdem) {
        DesbloqueiaCampos();
    } else {
        // After a failed MostraOs the boxes are already empty, so clearing is needed just where
        // there was no order to show.
        if (registros_ == 0 || !corrente_)
            LimpaCampos();
        BloqueiaCampos();
    }
    OsNova = 0;
    OsEmEdicao = 0;
    alteracao_ = {};
    Botao[Botoes::SalvarOrdem]->setEnabled(false);
    // With an order, buttons 2 to 10 are enabled and 11 and 12 are left as they are; without one,
    // 2 to 12 are disabled. The lines below set single buttons and must follow this loop, which
    // could otherwise undo them.
    for (int b = 2; b <= (comOrdem ? 10 : 12); ++b)
        Botao[b]->setEnabled(comOrdem);
    Botao[Botoes::LocalizarCliente]->setEnabled(false);
    Botao[Botoes::IncluirOrdem]->setText(S("&Incluir"));
    Botao[Botoes::IncluirOrdem]->setEnabled(true);
    PoeModoSaida(ModoSaida::Fecha);
    Botao[Botoes::Sair]->setEnabled(true);
}

// Shows corrente_ and returns true, or returns false when there is no order or a read fails. The
// data is first gathered in locals and the widgets are written afterwards, so an error in the
// reading cannot leave two orders mixed on screen.
bool CadCompleto::MostraOs()
{
    if (!corrente_)
        return false;
    // The former order's warning must not blink over the colours of the new one.
    TAvisaOrcamento->stop();
    VistaCartao v;
    // The lists start as the current ones, so a list whose feature is switched off for the company
    // passes through unchanged.
    QList<LinhaDefeitoOs> defeitos = defeitos_;
    QList<LinhaServicoOs> servicos = servicos_;
    try {
        const QDateTime agora = Sistema().Agora();
        // Besides building texts, MontaVista throws ErroBanco when the stored amount to pay cannot
        // be read, so it must stay inside this try. The clock is read once, so the default date
        // and hour come from the same instant.
        v = MontaVista(*corrente_, {registros_, agora.date(), agora.time(), sessao_.usuario.nome, CorFundo(sessao_.local.corFundoForm)});
        BancadaDados dados(conexao_.banco());
        const OrdemBancada chave = CartaoDados::Chave(*corrente_);
        if (sessao_.empresa.AtivaDef)
            defeitos = dados.Defeitos(chave);
        if (sessao_.empresa.AtivaSer)
            servicos = dados.Servicos(chave);
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, TextosCartao::TituloErroMostrar);
        // Nothing half-shown stays editable: the card is emptied and locked
        // until an order is shown without error.
        mostrada_.reset();
        LimpaCampos();
        BloqueiaCampos();
        for (int b = 1; b <= 12; ++b)
            Botao[b]->setEnabled(b == Botoes::Sair);
        return false;
    }

    // Filling the card toggles options and edits; until mostrando_ goes back to false,
    // OptStatus_Click ignores them and asks for no permission to change.
    mostrando_ = true;
    // Just the boxes with a key in v.txt are written; box 18, for example, has no key and keeps
    // its text.
    for (auto it = v.txt.constBegin(); it != v.txt.constEnd(); ++it)
        PoeTexto(it.key(), it.value());
    Ctxt[Combos::Tipo]->setEditText(v.tipo);
    Ctxt[Combos::Marca]->setEditText(v.marca);
    Option1->setChecked(v.tipoPorcentagem);
    Text1->setText(v.valorPorcentagem);
    OptGarantia->setChecked(v.fabrica);
    Txt[Caixas::OsFabrica]->setEnabled(v.fabrica);
    TxtStatus->setText(v.statusConserto);
    MarcaSituacao(-1);
    // Several flags may be true in the row, yet one option is shown. With CONSERTADO and
    // AguardaPeca both on, i = 0 is marked and the loop stops.
    for (int i = 0; i < 4; ++i)
        if (v.situacao[i]) {
            MarcaSituacao(i);
            break;
        }
    consertadoAnterior_ = v.consertadoAnterior;
    for (int i = 0; i < 3; ++i)
        TxtImagem[i]->setText(v.imagens[i]);
    // The session takes over the order's technician code; an order without one leaves the
    // session's code in place.
    if (v.codTecnico)
        sessao_.tecnico.codigo = *v.codTecnico;
    Ctxt[Combos::Tecnico]->setCurrentIndex(Ctxt[Combos::Tecnico]->findText(v.tecnico));
    // A technician of the order who is not in the catalogue is added to the combo, so the name can
    // still be shown and selected.
    if (Ctxt[Combos::Tecnico]->currentIndex() < 0) {
        Ctxt[Combos::Tecnico]->addItem(v.tecnico, v.codTecnico.value_or(QString()));
        Ctxt[Combos::Tecnico]->setCurrentIndex(Ctxt[Combos::Tecnico]->count() - 1);
    }
    DTent->setDate(v.dataEntrega);
    DtHora->setTime(v.hora);
    mostrando_ = false;
    defeitos_ = defeitos;
    // servicosGravados_ keeps the lines as stored. CalculaTotais compares servicos_ with it to
    // tell whether the user changed the services, so both must be set before CarregaPecasOs runs
    // below.
    servicosGravados_ = servicos_ = servicos;

    const SeloDecisao selo = SeloDaDecisao(v.decisao);
    decisoesHabilitadas_ = v.decisoesHabilitadas;
    for (int b = 7; b <= 9; ++b)
        Botao[b]->setEnabled(v.decisoesHabilitadas);
    faseAviso_ = 0;
    PoeRetirada(v.chamadoTecnico, true);
    DtHora->setVisible(v.chamadoTecnico);
    osEntregue_ = v.osEntregue;
    corCartao_ = v.corCartao;
    // The order of painting matters: first the card colour on the labels, then the decision seal,
    // then the panel colour over the label. For an approved order awaiting pick-up the label goes
    // green in PoeDecisao and yellow on the next line, while Orca stays green.
    AplicaCoresCartao();
    PoeDecisao(v.decisao);
    PintaFundo(Etiqueta[Rotulos::DecisaoOrcamento], v.corPainel);
    PintaFundo(Etiqueta[Rotulos::ValorPagarRotulo], v.corPainel);
    PintaFundo(Etiqueta[Rotulos::ServicoExecutadoRotulo], v.corEtiqueta32);
    ChekBloq->setChecked(v.bloqueada);
    PintaFundo(ChekBloq, v.corBloqueio);
    if (v.bloqueada)
        ChekBloq->show();
    PintaFundo(Txt[Caixas::SituacaoOs], selo.cor);
    if (v.aviso)
        TAvisaOrcamento->start();
    if (sessao_.empresa.AtivaSer)
        Frame[Quadros::ListaServicos]->hide();

    // CarregaPecasOs takes its key from mostrada_, and CalculaTotais reads the stored labour from
    // it, so it must be set before they run.
    mostrada_ = corrente_;
    semCobranca_.reset();
    FotoAtual = 1;
    MostraFoto();
    setWindowTitle(v.titulo);
    PoeListas();
    CarregaPecasOs();
    Frame[Quadros::EntradaPeca]->hide();
    Frame[Quadros::EdicaoServico]->hide();
    return true;
}

// One button serves for leaving and for cancelling; modoSaida_ and the caption change together
// here so that they cannot disagree.
void CadCompleto::PoeModoSaida(ModoSaida modo)
{
    modoSaida_ = modo;
    Botao[Botoes::Sair]->setText(modo == ModoSaida::Cancela ? S("&Cancelar") : S("Sai&r"));
}

void CadCompleto::PoeRetirada(bool chamado, bool naVista)
{
    retiradaMarcada_ = chamado;
    const LegendasRetirada leg = LegendasDaRetirada(chamado, naVista);
    Botao[Botoes::RetirarAparelho]->setText(leg.botao);
    Etiqueta[Rotulos::EntregarDia]->setText(leg.etiqueta28);
    Etiqueta[Rotulos::DataContatoRotulo]->setText(leg.etiqueta29);
}

// Changes the screen and decisionMostrada_ alone; nothing is saved here.
void CadCompleto::PoeDecisao(DecisaoCartao decisao)
{
    decisaoMostrada_ = decisao;
    const SeloDecisao selo = SeloDaDecisao(decisao);
    Etiqueta[Rotulos::DecisaoOrcamento]->setText(selo.legenda);
    Etiqueta[Rotulos::DecisaoOrcamento]->setToolTip(selo.dica);
    Etiqueta[Rotulos::DecisaoOrcamento]->show();
    Orca->show();
    PintaFundo(Etiqueta[Rotulos::DecisaoOrcamento], selo.cor);
    PintaFundo(Orca, selo.cor);
}

// Marks one option and turns the others off; -1 equals no index, so it stands for no status. The
// former value of mostrando_ is put back instead of false, because LimpaCampos and MostraOs call
// this while their own filling is still going on.
void CadCompleto::MarcaSituacao(int indice)
{
    const bool antes = mostrando_;
    mostrando_ = true;
    for (int i = 0; i < 4; ++i)
        OptStatus[i]->setChecked(i == indice);
    mostrando_ = antes;
}

int CadCompleto::Situacao() const
{
    for (int i = 0; i < 4; ++i)
        if (OptStatus[i]->isChecked())
            return i;
    return -1;
}

// Rebuilds the three lists from defeitos_, servicos_ and pecas_. The cell order must match the
// column order of the lists.
void CadCompleto::PoeListas()
{
    QList<QStringList> linhas;
    for (const LinhaDefeitoOs& d : defeitos_)
        linhas << QStringList{d.codigo, d.defeito};
    PoeLinhasLista(LDef, linhas);
    linhas.clear();
    for (const LinhaServicoOs& s : servicos_)
        linhas << QStringList{s.codigo, s.servico, FormataDinheiro(s.valorObra), FormataDinheiro(s.valorDesconto),
                              FormataDinheiro(s.liquido), FormataDinheiro(s.valorMinimo)};
    PoeLinhasLista(LExec, linhas);
    linhas.clear();
    for (const LinhaPecaOs& p : pecas_)
        linhas << p.Celulas();
    PoeLinhasLista(LPeca, linhas);
}

// Reads the parts of the shown order, then the totals that depend on them, then the customer's
// history. With no order shown the parts list is empty; on a failed read pecas_ keeps its value
// and neither totals nor history are refreshed.
void CadCompleto::CarregaPecasOs()
{
    try {
        pecas_ = mostrada_ ? BancadaDados(conexao_.banco()).Pecas(CartaoDados::Chave(*mostrada_))
                           : QList<LinhaPecaOs>();
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, TextosCartao::TituloErroPecas);
        return;
    }
    PecaManual = false;
    CalculaTotais();
    PreencheHistorico();
}

// The customer comes from the box and not from the stored order, so the history also works before
// an order exists. An empty code leaves the headings alone in the grid, without a query.
void CadCompleto::PreencheHistorico()
{
    const QString cliente = Texto(Caixas::CodigoCliente).trimmed();
    if (cliente.isEmpty()) {
        ModeloHistorico->Limpa(CartaoDados::CabecalhosHistorico());
        return;
    }
    try {
        CartaoDados::ConsultaHistorico(*ModeloHistorico, &conexao_.banco(), cliente);
    } catch (const ErroBanco& e) {
        MensagemErroGravacao(e, TextosCartao::TituloErroMostrar);
        return;
    }
    GHistorico->setEnabled(ModeloHistorico->ContaTotal() > 0);
}

// Labour has three sources. With the service catalogue off it is the text in the box; with it on,
// a new order or a changed list sums the lines; with it on and the list as stored, the MaoObra
// column counts. Returns false, with the boxes untouched, when an amount cannot be read.
bool CadCompleto::CalculaTotais()
{
    // A stored order's service lines left as stored keep its stored labour.
    const bool lista = sessao_.empresa.AtivaSer
                       && (!mostrada_ || ListaFazMaoObra(true, servicos_, servicosGravados_));
    // Reading mostrada_ here cannot hit an empty value: with AtivaSer on, lista is false just when
    // an order is shown.
    ResultadoTotais r =
        CalculaTotaisOs(servicos_, pecas_, lista,
                        sessao_.empresa.AtivaSer && !lista ? mostrada_->Texto(S("MaoObra")) : Texto(Caixas::MaoObra));
    if (!r.ok) {
        Mensagem(TextoErro(13, r.erro), Icone::Critico, platform::Botoes::Ok, TextosCartao::TituloErroMostrar);
        return false;
    }
    PoeTexto(Caixas::MaoObra, FormataDinheiro(r.totais.maoObra));
    PoeTexto(Caixas::TotalPecas, FormataDinheiro(r.totais.pecas));
    PoeTexto(Caixas::ValorPagar, FormataDinheiro(r.totais.pagar));
    Text9->setText(FormataDinheiro(r.totais.custo));
    Text11->setText(FormataDinheiro(r.totais.desconto));
    PoeListas();
    return true;
}

// --- repair status and the quote warning --------------------------------------------------

void CadCompleto::OptStatus_Click(int indice)
{
    if (mostrando_)
        return;
    const bool ligou = OptStatus[indice]->isChecked();
    // The guard before the change: refused, the options stay as they were.
    const int antes = [&] {
        for (int i = 0; i < 4; ++i)
            if (i != indice && OptStatus[i]->isChecked())
                return i;
        return ligou ? -1 : indice;
    }();
    if (!HabilitaAlteracao()) {
        MarcaSituacao(antes);
        return;
    }
    MarcaSituacao(ligou ? indice : -1);
    const int s = Situacao();
    // Turning the status off leaves the text in TxtStatus as it was.
    if (s < 0)
        return;
    // For an order stored as repaired, moving to another status shows a message and returns before
    // the status text is rewritten.
    if (s != 0 && consertadoAnterior_) {
        Mensagem(TextosCartao::Consertado);
        return;
    }
    TxtStatus->setText(TextoSituacao(static_cast<SituacaoConserto>(s), Ctxt[Combos::Tipo]->currentText()));
}

// Alternates two colours on the quote boxes. MostraOs resets faseAviso_ to 0, so the first tick is
// green, the second yellow, and so on until the timer is stopped.
void CadCompleto::TAvisaOrcamento_Timer()
{
    const qint64 cor = faseAviso_ == 0 ? CoresCartao::Verde : CoresCartao::Amarelo;
    faseAviso_ = faseAviso_ == 0 ? 1 : 0;
    PintaFundo(Txt[Caixas::SituacaoOs], cor);
    PintaFundo(Orca, cor);
    PintaFundo(Etiqueta[Rotulos::DecisaoOrcamento], cor);
    PintaFundo(Etiqueta[Rotulos::ValorPagarRotulo], cor);
    PintaFundo(Etiqueta[Rotulos::ServicoExecutadoRotulo], CorFundo(sessao_.local.corFundoForm));
}

} // namespace ordercard
