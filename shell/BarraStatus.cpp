/*
 * Keeps the status strip's texts and watches whether the database can be reached. A timer starts
 * each look in a pool thread, which leaves its answer in a shared Sonda; the screen's thread takes
 * it from there, and the texts are rebuilt when the state differs from conectado_. Widgets are
 * touched in the screen's thread alone. The buttons open messages with the station's or the user's
 * details, the latter also offering to log the user out.
 */
#include "shell/BarraStatus.h"
#include "shell/Acoes.h"
#include "shell/EstacaoLocal.h"
#include "shell/Funcoes.h"
#include "nucleo/Sessao.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "nucleo/Valores.h"
#include "nucleo/Banco.h"
#include "nucleo/VigiaServidor.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QThreadPool>
#include <atomic>
#include <QLocale>
#include <QMainWindow>
#include <QMdiArea>
#include <QStatusBar>
#include "shell/EspacoNomes.h"

namespace shell {

// The look at the database that runs in another thread: what it found, for
// the strip's next turn (nothing of the strip is touched from there).
struct BarraStatus::Sonda {
    // Claimed by the timer's turn and released by the worker, so one look at most is under way.
    std::atomic<bool> rodando{false};
    // Reading it puts -1 back, so one answer is handled once.
    std::atomic<int> achou{-1}; // -1 nothing yet, 0 not reached, 1 reached
};

// Shared ownership: a look still running when the strip is destroyed holds its own reference and
// can write its answer without harm.
BarraStatus::BarraStatus(Sessao& sessao) : sessao_(sessao), sonda_(std::make_shared<Sonda>())
{
    setObjectName(QStringLiteral("BarraStatus"));
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(2);
    // Never added to the layout: it holds the computer's name for the texts built later.
    Txt = new QLineEdit(this);
    Txt->setObjectName(QStringLiteral("Txt"));
    Txt->setVisible(false);
    for (int i = 0; i < 3; ++i) {
        Botao[i] = new QPushButton(this);
        Botao[i]->setObjectName(QStringLiteral("Botao(%1)").arg(i));
        Botao[i]->setFlat(true);
        linha->addWidget(Botao[i], i == 0 ? 3 : 1);
    }
    connect(Botao[Botoes::Local], &QPushButton::clicked, this, &BarraStatus::MostraLocal);
    connect(Botao[Botoes::Usuario], &QPushButton::clicked, this, &BarraStatus::MostraUsuario);
    LocalDoBanco = new QLabel(this);
    LocalDoBanco->setObjectName(QStringLiteral("LocalDoBanco"));
    // Position 1 puts the label between the first and second buttons, so the strip reads Botao(0),
    // LocalDoBanco, Botao(1), Botao(2) with widths shared 3:2:1:1.
    linha->insertWidget(1, LocalDoBanco, 2);
    setFixedHeight(24); // 360 twips
    VigiaConexao = new QTimer(this);
    VigiaConexao->setObjectName(QStringLiteral("VigiaConexao"));
    VigiaConexao->setInterval(IntervaloConexaoMs);
    connect(VigiaConexao, &QTimer::timeout, this, &BarraStatus::VigiaConexao_Timer);
    VigiaConexao->start();
    // Fills the texts, so it must come after Txt, the buttons and LocalDoBanco exist.
    FuncaoInicioBarra();
    // The first look at once: a strip made while the database is away never
    // shows the last test's word until its timer's turn.
    VigiaConexao_Timer();
}

void BarraStatus::Mostra()
{
    if (QMdiArea* area = Janelas::AreaMdi()) {
        if (auto* principal = qobject_cast<QMainWindow*>(area->window())) {
            // Calling Mostra again must not add the strip a second time; once added, the status
            // bar is its parent.
            if (parentWidget() != principal->statusBar())
                principal->statusBar()->addPermanentWidget(this, 1);
        }
    }
    show();
}

// A workstation PC1 with address A, test word T and server S gives "Estação de trabalho PC1-IP : A
// T ao S"; a server gives "Servidor : PC1 -_- IP : A -_- T" and leaves nomeServidor out.
QString TextoLocal(bool servidor, const QString& computador, const QString& endereco, const QString& testeOk,
                   const QString& nomeServidor)
{
    if (!servidor)
        return QStringLiteral("Estação de trabalho ") + computador + QStringLiteral("-") + QStringLiteral("IP : ")
            + endereco + QStringLiteral(" ") + testeOk + QStringLiteral(" ao ") + nomeServidor;
    return QStringLiteral("Servidor : ") + computador + QStringLiteral(" -_- ") + QStringLiteral("IP : ") + endereco
        + QStringLiteral(" -_- ") + testeOk;
}

QString TextoDataBarra(const QDate& data)
{
    // The locale is fixed, so day and month names come out in Portuguese whatever the machine's
    // settings; dd pads day 5 to 05.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(data, QStringLiteral("dddd dd MMMM yyyy"));
}

void BarraStatus::FuncaoInicioBarra()
{
    NomeComputador(sessao_.local.computador);
    Txt->setText(sessao_.local.computador);
    // While disconnected, TextoDesconectado stands in for the session's test word, which itself is
    // left unchanged.
    Botao[Botoes::Local]->setText(TextoLocal(sessao_.local.servidor, Txt->text(), EnderecoLocal(),
                                             conectado_ ? sessao_.empresa.TesteOk : TextoDesconectado,
                                             sessao_.empresa.NomeServidor));
    Botao[Botoes::Data]->setText(TextoDataBarra(Sistema().Agora().date()));
    LocalDoBanco->setText(QStringLiteral("Banco: ") + DescricaoLocalBanco(sessao_.local.caminhoBanco));
}

void BarraStatus::VigiaConexao_Timer()
{
    // Takes an answer that is still pending before a new look can replace it.
    MostraSonda();
    // Tests and claims in one step: true back means a look is still out, and this turn starts
    // none, so slow answers don't pile up threads.
    if (sonda_->rodando.exchange(true))
        return; // the last look still waits for an answer
    // Read here and copied into the task, so the worker never touches the session.
    const QString servico = ServicoBanco(), base = BaseServidorBanco(), pasta = sessao_.local.caminhoBanco;
    // What the look found is shown as soon as it answers (in the screen's
    // thread), not a whole interval later.
    QThreadPool::globalInstance()->start([sonda = sonda_, servico, base, pasta, barra = QPointer<BarraStatus>(this)] {
        // The answer is stored before rodando is released; the other way round, a new look could
        // start and have its result overwritten by this older one.
        sonda->achou = BancoAlcancavel(servico, base, pasta) ? 1 : 0;
        sonda->rodando = false;
        // Posted to the application object, not the strip, which may be gone by then; the QPointer
        // is tested in the screen's thread.
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app,
                [barra] {
                    if (barra)
                        barra->MostraSonda();
                },
                Qt::QueuedConnection);
    });
}

void BarraStatus::MostraSonda()
{
    // Taking the answer resets it to -1: if the queued call already took a 1, the timer's next
    // turn finds -1 and changes nothing.
    const int achou = sonda_->achou.exchange(-1);
    if (achou >= 0)
        MostraConexao(achou == 1);
}

void BarraStatus::ConfereConexao()
{
    // Looks in the calling thread, without Sonda, so the caller waits for the answer and the strip
    // is up to date on return.
    MostraConexao(BancoAlcancavel(ServicoBanco(), BaseServidorBanco(), sessao_.local.caminhoBanco));
}

void BarraStatus::MostraConexao(bool conectado)
{
    if (conectado == conectado_)
        return;
    // Set before the texts are rebuilt, since FuncaoInicioBarra reads it to choose the connection
    // word.
    conectado_ = conectado;
    FuncaoInicioBarra();
}

void BarraStatus::MostraLocal()
{
    Mensagem(QStringLiteral("Nome computador:\n") + Txt->text() + QStringLiteral("\nIP:\n") + EnderecoLocal()
                 + QStringLiteral("\n") + (conectado_ ? sessao_.empresa.TesteOk : TextoDesconectado),
             Icone::Informacao);
}

void BarraStatus::MostraUsuario()
{
    const QString texto = QStringLiteral("Código usuário:\n") + sessao_.usuario.codigo
        + QStringLiteral("\nNome usuário: \n") + sessao_.usuario.nome + QStringLiteral("\n");
    // Qualified because plain Botoes here means the strip's button indexes. An answer other than
    // Sim leaves the user logged in.
    if (Mensagem(texto, Icone::Pergunta, platform::Botoes::SimNao, QStringLiteral("Desativar usuário")) == Resposta::Sim)
        Acoes::Executa(Acoes::SaiUsuario);
}

} // namespace shell
