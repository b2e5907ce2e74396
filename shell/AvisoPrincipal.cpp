/*
 * Builds the notice that offers an update and handles its two buttons. The constructor makes the
 * widgets and their connections, but has no parent yet, so colours and place wait for Posiciona,
 * which needs the notice already wrapped in its MDI subwindow. From there the clicks drive it: one
 * path asks, starts the updater and ends the program, the other unloads the notice.
 */
#include "shell/AvisoPrincipal.h"
#include "shell/Funcoes.h"
#include "nucleo/Sessao.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "nucleo/Valores.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include "shell/JanelaMdi.h"
#include "shell/EspacoNomes.h"

namespace shell {

AvisoPrincipal::AvisoPrincipal(Sessao& sessao) : sessao_(sessao)
{
    setObjectName(QStringLiteral("AvisoPrincipal"));
    setWindowTitle(QStringLiteral("Aviso"));
    auto* externo = new QHBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    auto* Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    externo->addWidget(Shape1);
    auto* linha = new QHBoxLayout(Shape1);
    Label1[Rotulos::Figura] = new QLabel(Shape1);
    Label1[Rotulos::Figura]->setObjectName(QStringLiteral("Label1(0)"));
    Label1[Rotulos::Figura]->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    Label1[Rotulos::TextoAviso] = new QLabel(QStringLiteral("Atualização disponível "), Shape1);
    Label1[Rotulos::TextoAviso]->setObjectName(QStringLiteral("Label1(1)"));
    QFont f = Label1[Rotulos::TextoAviso]->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    Label1[Rotulos::TextoAviso]->setFont(f);
    // Text and update button start hidden, so a fresh notice shows just the icon and the close
    // button; both pointers are public, so they can be turned on from outside.
    Label1[Rotulos::TextoAviso]->setVisible(false);
    Botao = new QPushButton(QStringLiteral("Atualizar"), Shape1);
    Botao->setObjectName(QStringLiteral("Botao"));
    Botao->setVisible(false);
    Command1 = new QPushButton(Shape1);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    Command1->setFixedSize(Twips(375), TwipsAltura(375));
    linha->addWidget(Label1[Rotulos::Figura]);
    // Stretch 1 gives the text the spare width and keeps the buttons at the right edge.
    linha->addWidget(Label1[Rotulos::TextoAviso], 1);
    linha->addWidget(Botao);
    linha->addWidget(Command1, 0, Qt::AlignTop);
    connect(Botao, &QPushButton::clicked, this, &AvisoPrincipal::Atualizar);
    connect(Command1, &QPushButton::clicked, this, &AvisoPrincipal::Command1_Click);
    resize(Twips(7000), TwipsAltura(990));
}

void AvisoPrincipal::Posiciona()
{
    PintaFundoForm(sessao_, this);
    QWidget* moldura = qobject_cast<QMdiSubWindow*>(parentWidget());
    // Inside an MDI area the frame is what must be sized and moved; without one the notice itself
    // is resized and stays where it is.
    QWidget* alvo = moldura ? moldura : this;
    alvo->resize(Twips(7000), TwipsAltura(990));
    if (QMdiArea* area = Janelas::AreaMdi(); area && moldura) {
        // The status strip lies right below the client area.
        const int topoBarra = area->viewport()->height();
        // With a viewport 1000 wide and a frame 466 wide, x is 500 - 233 = 267. The qMax calls
        // keep the top left corner visible in a small area.
        alvo->move(qMax(0, area->viewport()->width() / 2 - alvo->width() / 2), qMax(0, topoBarra - TwipsAltura(2000)));
    }
}

void AvisoPrincipal::Atualizar()
{
    if (Mensagem(QStringLiteral("O programa será fechado,continuar ?"), Icone::Informacao, Botoes::SimNao)
        != Resposta::Sim)
        return;
    // The updater starts before the program ends, so a failed start leaves the user with a running
    // program and a message.
    if (!Sistema().IniciaPrograma(QStringLiteral("Atualizacao"))) {
        Mensagem(QStringLiteral("Não foi possível iniciar o programa de atualização."), Icone::Critico);
        return;
    }
    Sistema().Encerra();
}

void AvisoPrincipal::Command1_Click()
{
    Descarrega<AvisoPrincipal>();
}

} // namespace shell
