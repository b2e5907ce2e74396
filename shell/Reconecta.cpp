/*
 * Counts down to a new attempt at loading the program, or lets the user stop the count and change
 * where the database lies. The timer and the first button share their state: the number in
 * Contador and the button's caption, where "Conecta" makes the next click save and any other text
 * makes it stop the count. The count reaching zero and a saved choice both go through
 * RetomaPrincipal and Fecha. The ini file supplies what the window shows and receives the choice,
 * and the session is then updated from it.
 */
#include "shell/Reconecta.h"
#include "shell/Acoes.h"
#include "shell/BarraStatus.h"
#include "shell/Comandos.h"
#include "shell/Conectar.h"
#include "shell/Funcoes.h"
#include "shell/JanelaMdi.h"
#include "shell/Principal.h"
#include "shell/ReparaBanco.h"
#include "nucleo/Sessao.h"
#include "nucleo/Banco.h"
#include "nucleo/Ini.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "nucleo/Valores.h"

#include <QCloseEvent>
#include <QDir>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMdiArea>
#include "shell/EspacoNomes.h"

namespace shell {


namespace {
// The example a workstation's path starts from: the server's shared folder
// as this computer mounts it.
const QString TextoCaminhoEstacao = QStringLiteral("/mnt/NomeServidor/Norvat");
} // namespace

void RetomaPrincipal(Sessao& sessao)
{
    Principal* p = SeCarregada<Principal>();
    if (!p) {
        Acoes::Executa(Acoes::MostraTelaInicial);
        return;
    }
    p->MDIForm_Load();
    if (sessao.usuario.nome.isEmpty())
        return;
    // Looked at quietly: a database still away is told by the next window
    // that needs it, not by a board opened only to fail.
    Banco banco;
    // A trial connection, closed at once: it only proves that the path opens before conectado is
    // set and the board shown.
    if (!banco.Abre(sessao.local.caminhoBanco))
        return;
    banco.Fecha();
    sessao.local.conectado = true;
    Acoes::Executa(Acoes::MostraPendencia);
}

// The window is built with Restaurar and Reparar disabled; ConectaCancela enables them when the
// count is stopped, so neither can run while a tick may reload the program.
Reconecta::Reconecta(Sessao& sessao) : ArquivoConfiguracao(ArquivoIni()), PastaServidor(PastaPrograma()), sessao_(sessao)
{
    setObjectName(QStringLiteral("Reconecta"));
    setWindowTitle(QStringLiteral("Reconectando ao banco de dados"));
    Frame = new QFrame(this);
    Frame->setObjectName(QStringLiteral("Frame"));
    Frame->setFrameShape(QFrame::StyledPanel);
    OptOpcao[Opcoes::OpcaoServidor] = new QRadioButton(QStringLiteral("Servidor."), Frame);
    OptOpcao[Opcoes::OpcaoEstacao] = new QRadioButton(QStringLiteral("Estação de trabalho."), Frame);
    Etiqueta = new QLabel(QStringLiteral("Caminho do banco de dados."), Frame);
    Etiqueta->setObjectName(QStringLiteral("Etiqueta"));
    TxtCaminho = new QLineEdit(Frame);
    TxtCaminho->setObjectName(QStringLiteral("TxtCaminho"));
    const char* legendas[3] = {"Conectar", "Restaurar", "Reparar"};
    const char* dicas[3] = {"Conecta ao banco de dados.", "Restaurar o banco de dados", "Reparar o banco de dados."};
    auto* opcoes = new QHBoxLayout;
    auto* botoes = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        OptOpcao[i]->setObjectName(QStringLiteral("OptOpcao(%1)").arg(i));
        OptOpcao[i]->installEventFilter(this);
        // clicked is not emitted by setChecked, so MostraLocal and CasoEstacao can set an option
        // in code without coming back through OptOpcao_Click.
        connect(OptOpcao[i], &QRadioButton::clicked, this, [this, i] { OptOpcao_Click(i); });
        opcoes->addWidget(OptOpcao[i]);
    }
    for (int i = 0; i < 3; ++i) {
        Botao[i] = new QPushButton(QString::fromUtf8(legendas[i]), Frame);
        Botao[i]->setObjectName(QStringLiteral("Botao(%1)").arg(i));
        Botao[i]->setToolTip(QString::fromUtf8(dicas[i]));
        Botao[i]->setFixedWidth(Twips(1335));
        botoes->addWidget(Botao[i]);
    }
    connect(Botao[Botoes::Conectar], &QPushButton::clicked, this, &Reconecta::ConectaCancela);
    connect(Botao[Botoes::Restaurar], &QPushButton::clicked, this, &Reconecta::Restaura);
    connect(Botao[Botoes::Reparar], &QPushButton::clicked, this, &Reconecta::Repara);
    Botao[Botoes::Restaurar]->setEnabled(false);
    Botao[Botoes::Reparar]->setEnabled(false);
    auto* dentro = new QGridLayout(Frame);
    dentro->addLayout(opcoes, 0, 0);
    dentro->addWidget(Etiqueta, 1, 0);
    dentro->addWidget(TxtCaminho, 2, 0);
    dentro->addLayout(botoes, 3, 0);
    auto* fora = new QHBoxLayout(this);
    fora->addWidget(Frame);
    Contatempo = new QTimer(this);
    Contatempo->setObjectName(QStringLiteral("Contatempo"));
    Contatempo->setInterval(1300);
    connect(Contatempo, &QTimer::timeout, this, &Reconecta::Contatempo_Timer);
    resize(Twips(6165), TwipsAltura(2280));
}

Reconecta* Reconecta::Exibe(Sessao& sessao)
{
    // Asked before Janela, after which the window counts as loaded: showing an open window again
    // must not restart its count or overwrite the path being typed.
    const bool nova = !Carregada<Reconecta>();
    Reconecta* r = Janela<Reconecta>(sessao);
    Janelas::Mostra(r);
    if (nova)
        r->Form_Load();
    return r;
}

void Reconecta::Form_Load()
{
    DimensionaJanela(this, Twips(6165), TwipsAltura(2280));
    // Moved only when there is an MDI area and the window sits in a frame; when MolduraDe gives
    // back the window itself, its position is left alone.
    if (QMdiArea* area = Janelas::AreaMdi(); area && MolduraDe(this) != this)
        MoveJanela(this, area->width() / 4, area->height() / 4);
    Contatempo->start();
    MostraLocal();
}

void Reconecta::MostraLocal()
{
    AplicaCores(sessao_, this);
    // Exactly one option is on, as the start-up reads the settings (the
    // server when they say nothing).
    const bool servidor = LeLocalBanco(ArquivoConfiguracao, PastaServidor).servidor;
    OptOpcao[servidor ? Opcoes::OpcaoServidor : Opcoes::OpcaoEstacao]->setChecked(true);
    if (Servidor()) {
        CasoServidor();
    } else {
        TxtCaminho->setText(LeIni(QStringLiteral("Local"), QStringLiteral("Caminho"), ArquivoConfiguracao));
    }
    // On a database server the place is the server's connection service,
    // not a folder.
    const bool noServidor = !ServicoBanco().isEmpty();
    Etiqueta->setText(noServidor ? QStringLiteral("Servidor de banco de dados (serviço de conexão do pg_service.conf).")
                                 : QStringLiteral("Caminho do banco de dados."));
    TxtCaminho->setReadOnly(noServidor);
    // Comes last so that the service name replaces whatever folder either case put in the box.
    if (noServidor)
        TxtCaminho->setText(ServicoBanco());
    Contador = 10;
    if (BarraStatus* barra = SeCarregada<BarraStatus>())
        barra->Botao[BarraStatus::Botoes::Local]->setText(QStringLiteral("Banco de dados não encontrado está desconectado."));
}

void Reconecta::CasoServidor()
{
    NomeComputador(sessao_.local.computador);
    // The server's database is in the program's own folder.
    if (ServicoBanco().isEmpty())
        TxtCaminho->setText(QDir::cleanPath(PastaServidor));
}

// Also called from the keyboard path, where focus alone may not have checked the option, so it is
// checked here. The sample path replaces the box's text.
void Reconecta::CasoEstacao()
{
    OptOpcao[Opcoes::OpcaoEstacao]->setChecked(true);
    if (ServicoBanco().isEmpty())
        TxtCaminho->setText(TextoCaminhoEstacao);
}

void Reconecta::OptOpcao_Click(int indice)
{
    if (indice == Opcoes::OpcaoServidor)
        CasoServidor();
    else
        CasoEstacao();
}

void Reconecta::OptOpcao_GotFocus(int indice)
{
    if (indice == Opcoes::OpcaoServidor) {
        CasoServidor();
        return;
    }
    Mensagem(QStringLiteral("Digite o nome do computador servidor"), Icone::Informacao, platform::Botoes::Ok,
             QStringLiteral("Reconexão do banco de dados."));
    CasoEstacao();
}

// Each tick shows the count and then lowers it: from 10 the first shows "Cancela 10", the tenth
// "Cancela 1", and the eleventh, about 14.3 s after the start, finds 0 and resumes.
void Reconecta::Contatempo_Timer()
{
    if (Contador == 0) {
        if (Principal* p = SeCarregada<Principal>())
            p->setEnabled(true);
        Botao[Botoes::Conectar]->setText(QStringLiteral("Conecta"));
        // Stopped before the load chain: should that chain process events, a further tick would
        // find 0 again and start it a second time.
        Contatempo->stop();
        RetomaPrincipal(sessao_);
        Fecha();
        return;
    }
    Botao[Botoes::Conectar]->setText(QStringLiteral("Cancela ") + QString::number(Contador));
    --Contador;
}

void Reconecta::ConectaCancela()
{
    // The constructor's caption "Conectar" is not "Conecta", so a click before the first tick
    // still stops the count instead of saving.
    if (Botao[Botoes::Conectar]->text() == QLatin1String("Conecta")) {
        const bool servidor = Servidor();
        const auto texto = [](bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); };
        GravaIni(QStringLiteral("Local"), QStringLiteral("Servidor"), texto(servidor), ArquivoConfiguracao);
        GravaIni(QStringLiteral("Local"), QStringLiteral("Estacao"), texto(!servidor), ArquivoConfiguracao);
        // On a database server the folder stays as it was.
        if (ServicoBanco().isEmpty())
            GravaIni(QStringLiteral("Local"), QStringLiteral("Caminho"),
                     servidor ? PastaServidor : TxtCaminho->text(), ArquivoConfiguracao);
        // The running program goes to the place just chosen (the main
        // window's load connects to CaminhoBanco).
        {
            // Read back from the ini file rather than taken from the boxes, so the session gets
            // the same place that the next reading of the settings would give.
            const LocalBanco local = LeLocalBanco(ArquivoConfiguracao, PastaServidor);
            sessao_.local.caminhoBanco = local.pasta;
            sessao_.local.servidor = local.servidor;
        }
        Fecha();
        RetomaPrincipal(sessao_);
        return;
    }
    Contatempo->stop();
    Botao[Botoes::Conectar]->setText(QStringLiteral("Conecta"));
    Botao[Botoes::Restaurar]->setEnabled(true);
    Botao[Botoes::Reparar]->setEnabled(true);
}

void Reconecta::Restaura()
{
    if (Servidor())
        Acoes::Executa(Acoes::AbreRestauracao);
    else
        AvisaEstacaoDeTrabalho(false);
}

void Reconecta::Repara()
{
    if (Servidor())
        ReparaBanco();
    else
        AvisaEstacaoDeTrabalho(false);
}

void Reconecta::ReparaBanco()
{
    // A server keeps its own tables in order (its vacuum and checks): there
    // is no file here to compact or rebuild; what its check finds is shown.
    if (!ServicoBanco().isEmpty()) {
        const VerificacaoServidor v = VerificaBancoServidor();
        Mensagem(v.texto, v.danificado ? Icone::Exclamacao : Icone::Informacao);
        return;
    }
    // This program's own connections let go of the file first.
    for (int par = 1; par <= 5; ++par)
        DisconectaModulo(par);
    // A damaged database is rebuilt in a copy that takes its place: every
    // other computer must let go of the file first.
    const auto confirmaTroca = [] {
        // CompactaBanco calls this only after its check fails to find the file sound; a sound file
        // is compacted without a question.
        return Mensagem(QStringLiteral("O banco de dados está danificado e será refeito a partir de uma cópia.\n"
                                       "Feche o programa Norvat em todas as outras máquinas e clique em OK."),
                        Icone::Exclamacao, platform::Botoes::OkCancelar)
            == Resposta::Ok;
    };
    // Failure covers a refused confirmation as well as a busy or missing file. The buttons stay as
    // they were and the count is not started again, so the user can retry.
    if (!CompactaBanco(PastaServidor, confirmaTroca).ok) {
        Mensagem(QStringLiteral("Não foi possivel fazer a reparar o Banco de dados no Servidor,\n"
                                "ele pode estar sendo usado por outro computador\n"
                                "Feche o programa Norvat em todas as máquinas."));
        return;
    }
    Botao[Botoes::Reparar]->setText(QStringLiteral("Concluido"));
    Botao[Botoes::Restaurar]->setEnabled(false);
    Botao[Botoes::Reparar]->setEnabled(false);
    // Goes on from the value Contador had when stopped: cancelled at "Cancela 7" it is 6, so the
    // next tick shows "Cancela 6"; cancelled at "Cancela 1" it is 0 and the next tick resumes.
    Contatempo->start();
}

// fechando_ is shared with closeEvent, so FuncaoInicioBarra runs once even when unloading the
// window also sends it a close event.
void Reconecta::Fecha()
{
    if (!fechando_) {
        fechando_ = true;
        Contatempo->stop();
        Acoes::Executa(Acoes::FuncaoInicioBarra);
    }
    Descarrega<Reconecta>();
}

// Reached when the window is closed without Fecha: the timer has to stop here too, or a later tick
// would resume the program from a closed window.
void Reconecta::closeEvent(QCloseEvent* evento)
{
    if (!fechando_) {
        fechando_ = true;
        Contatempo->stop();
        Acoes::Executa(Acoes::FuncaoInicioBarra);
    }
    QWidget::closeEvent(evento);
}

bool Reconecta::eventFilter(QObject* alvo, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn) {
        // Returning from the message box gives focus back with another reason, window activation,
        // which the test below leaves out; otherwise the notice would appear again.
        const auto razao = static_cast<QFocusEvent*>(evento)->reason();
        // Focus given from the keyboard; a click is the option's own click.
        if (razao == Qt::TabFocusReason || razao == Qt::BacktabFocusReason || razao == Qt::ShortcutFocusReason) {
            for (int i = 0; i < 2; ++i)
                if (alvo == OptOpcao[i])
                    OptOpcao_GotFocus(i);
        }
    }
    return QWidget::eventFilter(alvo, evento);
}

} // namespace shell
