// The complete card itself: its boxes' texts, the edit guard and the
// hooks other windows call, the photos shown and the events of its
// controls. Its building is in CadCompletoMonta.cpp, what it shows in
// CadCompletoMostra.cpp, its commands in CadCompletoComandos.cpp, its field
// entry in CadCompletoEntrada.cpp and its save in CadCompletoGrava.cpp.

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
#include "nucleo/Confere.h"
#include "ordercard/EspacoNomes.h"

namespace ordercard {

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

} // namespace

CadCompleto::CadCompleto(Sessao& sessao) : JanelaBase(sessao)
{
    setObjectName(S("CadCompleto"));
    setWindowTitle(TextosCartao::Titulo);
    MontaJanela();
    Form_Load();
}

CadCompleto::~CadCompleto() { DesligaCamera(); }

QString CadCompleto::Texto(int i) const
{
    if (auto* l = qobject_cast<QLineEdit*>(Txt.value(i)))
        return l->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(Txt.value(i)))
        return TextoCaixa(p);
    return {};
}

void CadCompleto::PoeTexto(int i, const QString& texto)
{
    const bool antes = mostrando_;
    mostrando_ = true;
    if (auto* l = qobject_cast<QLineEdit*>(Txt.value(i)))
        l->setText(texto);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(Txt.value(i)))
        PoeTextoCaixa(p, texto);
    mostrando_ = antes;
}

// --- the edit guard and the hooks ----------------------------------------------------------

bool CadCompleto::HabilitaAlteracao()
{
    if (mostrando_)
        return true;
    liberacao_.Recolhe();
    const qint64 chave = mostrada_ ? mostrada_->Valor(S("CodOSAut")).toLongLong() : 0;
    const DireitosBancada d = liberacao_.Efetivos(chave);
    if (d.altOrca)
        ChekBloq->setChecked(false);
    const ResultadoGuarda r = VerificaBloqueio({osEntregue_, ChekBloq->isChecked(), false}, d);
    if (r != ResultadoGuarda::Permite) {
        Mensagem(TextoGuarda(r), Icone::Exclamacao);
        liberacao_.Pede(chave);
        return false;
    }
    OsEmEdicao = 1;
    for (int b = 0; b <= 10; ++b)
        Botao[b]->setEnabled(false);
    PoeModoSaida(ModoSaida::Cancela);
    Botao[Botoes::SalvarOrdem]->setEnabled(true);
    Botao[Botoes::Sair]->setEnabled(true);
    return true;
}

bool CadCompleto::MostraOrdem(qint64 codOs, qint64 codOsAut, int pagina)
{
    LeituraCartao l;
    try {
        l = CartaoDados(conexao_.banco()).PorChave(codOs, codOsAut);
    } catch (const ErroBanco&) {
        return false; // the hook reports nothing; the card stays as it was
    }
    if (!l.ordem)
        return false;
    corrente_ = l.ordem;
    registros_ = l.registros;
    const bool ok = MostraOs();
    if (ok) {
        DesbloqueiaCampos();
        // The quote-decision buttons (7 to 9) keep what the order allows:
        // none for a guarantee order.
        for (int b = 2; b <= 10; ++b)
            Botao[b]->setEnabled(OsEmEdicao == 0 && (b < 7 || b > 9 || decisoesHabilitadas_));
    }
    if (pagina >= 0 && pagina < TabDados->count())
        TabDados->setCurrentIndex(pagina);
    Botao[Botoes::Sair]->setFocus();
    return ok;
}

void CadCompleto::RecebeCliente(const QString& codigo, const QString& nome)
{
    std::optional<CatalogosEntrada::ClienteOs> c;
    try {
        c = CatalogosEntrada::ClientePorCodigo(conexao_.banco(), codigo, nome);
    } catch (const ErroBanco&) {
    }
    const CatalogosEntrada::ClienteOs vazio{};
    const CatalogosEntrada::ClienteOs& v = c ? *c : vazio;
    PoeTexto(Caixas::CodigoCliente, v.codigo);
    PoeTexto(Caixas::NomeCliente, v.nome);
    PoeTexto(Caixas::Endereco, v.endereco);
    PoeTexto(Caixas::NumeroCasa, v.numero);
    PoeTexto(Caixas::Bairro, v.bairro);
    PoeTexto(Caixas::Cidade, v.cidade);
    PoeTexto(Caixas::Telefone, v.telefone.isEmpty() ? QString() : MascaraTelefone(v.telefone));
    PoeTexto(Caixas::Celular, v.celular.isEmpty() ? QString() : MascaraTelefone(v.celular));
    PoeTexto(Caixas::CpfCnpj, v.cpfCnpj);
    Ctxt[Combos::Tipo]->setFocus();
}

void CadCompleto::GHistorico_Abre()
{
    const QModelIndex i = GHistorico->currentIndex();
    if (!GHistorico->isEnabled() || !i.isValid() || i.row() >= ModeloHistorico->rowCount())
        return;
    bool ok1 = false, ok2 = false;
    const qint64 codOs = ModeloHistorico->Texto(i.row(), 0).toLongLong(&ok1);
    const qint64 codOsAut = ModeloHistorico->Texto(i.row(), 6).toLongLong(&ok2);
    if (ok1 && ok2)
        MostraOrdem(codOs, codOsAut);
}

void CadCompleto::LDef_Click()
{
    if (LDef->topLevelItemCount() == 0) {
        Mensagem(S("Não tem item"), Icone::Informacao, platform::Botoes::Ok, S("Proibido"));
        return;
    }
    // The guard first: a removal it refuses does not happen.
    const int i = LDef->indexOfTopLevelItem(LDef->currentItem());
    if (i < 0 || !HabilitaAlteracao())
        return;
    if (i < defeitos_.size())
        defeitos_.removeAt(i);
    delete LDef->takeTopLevelItem(i);
    Excluido::Exibe(sessao_, S("Removido"));
}

void CadCompleto::Ctxt_Click(int indice)
{
    if (indice == 0) {
        TxtTipo[CaixasTipo::CodigoTipo]->clear();
        TxtTipo[CaixasTipo::NomeTipo]->clear();
        TxtTipo[CaixasTipo::NomeTipo]->setText(Ctxt[Combos::Tipo]->currentText());
        TxtTipo[CaixasTipo::CodigoTipo]->setText(Ctxt[Combos::Tipo]->currentData().toString());
        TxtTipo_Change();
        HabilitaAlteracao();
    } else if (indice == 2) {
        HabilitaAlteracao();
    } else if (indice == 3) {
        sessao_.tecnico.codigo = Ctxt[Combos::Tecnico]->currentData().toString();
        HabilitaAlteracao();
    }
}

// --- photos ----------------------------------------------------------------------------

void CadCompleto::MostraFoto()
{
    if (FotoAtual < 1 || FotoAtual > 3)
        return;
    if (FotoAtual == 1) {
        const PassoFotos p = LegendasFotoUm();
        BotImg[BotoesFoto::FotoAnterior]->setText(p.anterior);
        BotImg[BotoesFoto::FotoSeguinte]->setText(p.proximo);
    }
    const QString caminho = TxtImagem[FotoAtual - 1]->text();
    if (!caminho.isEmpty()) {
        imagem_ = CarregaImagem(LocalizaImagem(caminho, PastaImagens(sessao_.empresa.PastaImagem, sessao_.local.caminhoBanco)));
        if (imagem_.isNull())
            imagem_ = CarregaImagem(PastaPrograma() + S("/Norvat.ico"));
    } else {
        const QString padrao = LeIni(S("Imagem"), S("Foto"), ArquivoIni());
        imagem_ = padrao.isEmpty() ? QImage() : CarregaImagem(padrao);
        if (!padrao.isEmpty() && imagem_.isNull())
            imagem_ = CarregaImagem(PastaPrograma() + S("/Norvat.ico"));
    }
    PoeFotoNaCaixa();
}

void CadCompleto::PoeFotoNaCaixa()
{
    if (imagem_.isNull())
        ImgAparelho->clear();
    else
        ImgAparelho->setPixmap(QPixmap::fromImage(imagem_));
}

void CadCompleto::PassaFoto(bool seguinte)
{
    const auto p = PassoFoto(FotoAtual, seguinte ? 1 : 0);
    if (!p)
        return;
    FotoAtual = p->slot;
    BotImg[BotoesFoto::FotoAnterior]->setText(p->anterior);
    BotImg[BotoesFoto::FotoSeguinte]->setText(p->proximo);
    MostraFoto();
}

void CadCompleto::FotoAnterior()
{
    PassaFoto(false);
}

void CadCompleto::FotoSeguinte()
{
    PassaFoto(true);
}

void CadCompleto::TVideo_Timer()
{
    if (!camera_)
        return;
    const QImage quadro = camera_->Quadro();
    if (quadro.isNull())
        return; // no new frame: the last one stays
    imagem_ = quadro;
    PoeFotoNaCaixa();
}

// --- events ------------------------------------------------------------------------------

bool CadCompleto::eventFilter(QObject* objeto, QEvent* evento)
{
    if (LDef && objeto == LDef->viewport() && evento->type() == QEvent::MouseButtonRelease && LDef->topLevelItemCount() == 0) {
        LDef_Click();
        return true;
    }
    if (GHistorico && objeto == GHistorico && evento->type() == QEvent::KeyPress
        && (static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Return
            || static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Enter)) {
        GHistorico_Abre();
        return true;
    }
    if (evento->type() == QEvent::FocusOut) {
        const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
        const int i = Txt.indexOf(qobject_cast<QWidget*>(objeto));
        // The keyboard taken from a box because the card closes is no box
        // the user left.
        const bool doUsuario = motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason && !mostrando_
                               && isVisible();
        if (i >= 0 && doUsuario)
            Txt_LostFocus(i);
        for (int j = 0; j < 3 && doUsuario; ++j)
            if (objeto == Ctxt[j] || (Ctxt[j]->lineEdit() && objeto == Ctxt[j]->lineEdit()))
                Ctxt_LostFocus(j);
        return JanelaBase::eventFilter(objeto, evento);
    }
    if (evento->type() == QEvent::FocusIn && objeto == Txt[Caixas::NumeroOs]) {
        // A number typed there replaces the one shown (a click places no
        // cursor inside it first).
        if (auto* numero = qobject_cast<QLineEdit*>(objeto))
            QTimer::singleShot(0, numero, [numero] { numero->selectAll(); });
        return JanelaBase::eventFilter(objeto, evento);
    }
    if (evento->type() == QEvent::KeyPress && !mostrando_) {
        const int i = Txt.indexOf(qobject_cast<QWidget*>(objeto));
        // Selecting and copying change nothing: they pass every box's rule.
        const auto* atalho = static_cast<QKeyEvent*>(evento);
        if (i >= 0 && (atalho->matches(QKeySequence::SelectAll) || atalho->matches(QKeySequence::Copy)))
            return JanelaBase::eventFilter(objeto, evento);
        int combo = -1;
        for (int j = 0; j < 4; ++j)
            if (objeto == Ctxt[j] || (Ctxt[j]->lineEdit() && objeto == Ctxt[j]->lineEdit()))
                combo = j;
        auto* k = static_cast<QKeyEvent*>(evento);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        const QChar tecla = enter                               ? QChar(EntradaCartao::Enter)
                            : k->key() == Qt::Key_Backspace     ? QChar(EntradaCartao::Retrocesso)
                            : k->text().isEmpty() || k->text().at(0).isNull() ? QChar()
                                                                 : k->text().at(0);
        if ((i >= 0 || combo >= 0) && !tecla.isNull()) {
            const TeclaCartao r = i >= 0 ? EntradaCartao::NaCaixa(i, tecla, false)
                                         : EntradaCartao::NoCombo(combo, tecla, false, sessao_.empresa.PorcentSN);
            // A typed change of the order passes the guard first; refused,
            // the key does nothing.
            if (r.edita && OsEmEdicao == 0 && !HabilitaAlteracao())
                return true;
            if (r.atalhoDefeito)
                AtalhoDefeito();
            // Enter in the number box shows the order of that number; while
            // an order is being typed or changed it only moves on.
            if (r.buscaOrdem && OsEmEdicao == 0) {
                LocalizaOrdem();
                return true;
            }
            if (combo >= 0 && r.proximo) {
                focusNextChild();
                return true;
            }
            if (!r.digita && !r.proximo)
                return true;
        }
    }
    return JanelaBase::eventFilter(objeto, evento);
}

} // namespace ordercard
