#pragma once
// The about window: the program's title and version, the maker's contact
// line and web address (a click opens it), OK and a button that starts the
// desktop's system information program.

#include "nucleo/Sessao.h"
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include "shell/EspacoNomes.h"

namespace shell {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(Sessao& sessao);

    // Starts the system information program, or says it is not available.
    void StartSysInfo();
    void cmdOK_Click();
    void lblDisclaimer_Click();

    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription;
    QLabel* lblDisclaimer;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;

protected:
    Sessao& sessao_;
};

// "Version " and the version's numbers without leading zeros ("3.00.0001"
// gives "Version 3.0.1").
QString TextoVersao(const QString& versao);

} // namespace shell
