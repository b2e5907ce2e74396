// About box of the vertical menu.
#include "menuctl/dlgAbout.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Lystra {

dlgAbout::dlgAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgAbout"));
    setWindowTitle(QStringLiteral("About Lystra ActiveX Control"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(359, 185);

    auto* titulo = new QLabel(QStringLiteral("Vertical Menu ActiveX Control"), this);
    titulo->setObjectName(QStringLiteral("lblTitle"));
    titulo->setAlignment(Qt::AlignCenter);
    QFont fonteTitulo = titulo->font();
    fonteTitulo.setPointSize(24);
    titulo->setFont(fonteTitulo);
    // The dialog cannot grow beyond 359 pixels, so the title at 24 points has to break into lines
    // rather than be cut.
    titulo->setWordWrap(true);
    QPalette paleta = titulo->palette();
    paleta.setColor(QPalette::WindowText, CorWindows(0x00C00000));
    titulo->setPalette(paleta);

    auto* aviso = new QLabel(QStringLiteral("Copyright © 2026 Norvat. Todos os direitos reservados."), this);
    aviso->setObjectName(QStringLiteral("lblCopyright"));
    aviso->setAlignment(Qt::AlignCenter);
    QFont fonteAviso = aviso->font();
    fonteAviso.setPointSizeF(9.75);
    fonteAviso.setBold(true);
    aviso->setFont(fonteAviso);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    // Stretch 1 hands the spare height to the title; the rows below, with stretch 0, stay at their
    // preferred heights.
    layout->addWidget(titulo, 1);
    layout->addWidget(aviso);
    layout->addWidget(ok, 0, Qt::AlignCenter);
}

}  // namespace Lystra
