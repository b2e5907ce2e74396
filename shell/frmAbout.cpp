/*
 * Builds the about window in its constructor (widgets, then nested layouts, then colour, size and
 * position) and handles its clicks. The version shown comes from the NORVAT_VERSAO macro through
 * TextoVersao, so it is fixed when the program is built. OK unloads the window, the system
 * information button asks the desktop for a program and tells a failure, and the link opens the
 * same constant it displays. The session is held by reference and read here for the background
 * colour, so it must outlive the window.
 */
#include "shell/frmAbout.h"
#include "shell/Principal.h"
#include "shell/ProgramasDesktop.h"
#include "nucleo/Sessao.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "nucleo/Valores.h"
#include "platform/Cores.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>
#include "shell/JanelaMdi.h"
#include "shell/EspacoNomes.h"

// The build's one version (CMakeLists.txt, project()).
#ifndef NORVAT_VERSAO
#error "NORVAT_VERSAO vem da versão do projeto"
#endif

namespace shell {

QString TextoVersao(const QString& versao)
{
    QStringList partes = versao.split(QLatin1Char('.'));
    // The loop below reads parts 0 to 2 with at(), which needs them to exist.
    while (partes.size() < 3)
        partes << QStringLiteral("0");
    QStringList numeros;
    for (int i = 0; i < 3; ++i)
        numeros << QString::number(partes.at(i).trimmed().toInt());
    return QStringLiteral("Version ") + numeros.join(QLatin1Char('.'));
}

frmAbout::frmAbout(Sessao& sessao) : sessao_(sessao)
{
    setObjectName(QStringLiteral("frmAbout"));
    const QString titulo = QCoreApplication::applicationName().isEmpty() ? QStringLiteral("Norvat")
                                                                          : QCoreApplication::applicationName();
    setWindowTitle(QStringLiteral("About ") + titulo);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    // windowIcon() falls back to the application's icon, so the style's computer icon shows only
    // when neither is set.
    picIcon->setPixmap(windowIcon().isNull() ? style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48)
                                             : windowIcon().pixmap(48, 48));
    lblTitle = new QLabel(titulo, this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont f = lblTitle->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 6);
    lblTitle->setFont(f);
    lblVersion = new QLabel(TextoVersao(QStringLiteral(NORVAT_VERSAO)), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblDescription = new QLabel(QStringLiteral("Sistema de gerenciamento para assistências técnicas.\n"
                                               "Suporte: suporte@norvat.com.br"),
                                this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setWordWrap(true);
    // Both %1 places take the one address, as the link's target and as its visible text.
    lblDisclaimer = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(QLatin1String(EnderecoFabricante)), this);
    lblDisclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    lblDisclaimer->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // The label is not set to open links itself, so a click only emits linkActivated. The lambda
    // drops the link text that the signal carries.
    connect(lblDisclaimer, &QLabel::linkActivated, this, [this] { lblDisclaimer_Click(); });
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton(QStringLiteral("&Info..Sistema"), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);

    auto* linha1 = new QFrame(this);
    linha1->setFrameShape(QFrame::HLine);
    auto* linha2 = new QFrame(this);
    linha2->setFrameShape(QFrame::HLine);
    auto* topo = new QHBoxLayout;
    topo->addWidget(picIcon, 0, Qt::AlignTop);
    auto* textos = new QVBoxLayout;
    textos->addWidget(lblTitle);
    textos->addWidget(lblVersion);
    textos->addWidget(linha1);
    textos->addWidget(lblDescription, 1);
    topo->addLayout(textos, 1);
    auto* botoes = new QVBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdSysInfo);
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(lblDisclaimer, 1, Qt::AlignBottom);
    baixo->addLayout(botoes);
    // Only this outermost layout is given the window; the inner ones are made without a parent and
    // get their owner when they are added.
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(topo, 1);
    tudo->addWidget(linha2);
    tudo->addLayout(baixo);

    // Without a valid colour the palette stays as the system gives it. The Button role is set
    // along with Window so that the buttons follow the form's colour.
    const QColor fundo = CorWindows(sessao_.local.corFundoForm, QColor());
    if (fundo.isValid()) {
        QPalette p = palette();
        p.setColor(QPalette::Window, fundo);
        p.setColor(QPalette::Button, fundo);
        setPalette(p);
        setAutoFillBackground(true);
    }
    resize(Twips(5820), TwipsAltura(3930));
    // With the main window not loaded there is nothing to place against, and no position is set.
    if (Principal* p = SeCarregada<Principal>())
        move(p->x() + p->width() / 5, p->y() / 54);
}

void frmAbout::StartSysInfo()
{
    if (!IniciaProgramaDesktop(ProgramaDesktop::InfoSistema))
        Mensagem(QStringLiteral("System Information Is Unavailable At This Time"));
}

void frmAbout::cmdOK_Click()
{
    Descarrega<frmAbout>();
}

void frmAbout::lblDisclaimer_Click()
{
    Sistema().AbreEndereco(QUrl(QString::fromLatin1(EnderecoFabricante)));
}

} // namespace shell
