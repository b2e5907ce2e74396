#pragma once
// The backup window ("Backup") and the restore window ("Restaura Backup").
// Both choose the place of the backups in Drive1 (the place used last, the
// home folder and the mounted volumes, or a folder typed in); the backups
// live in its folder BackupNorvat. The work is CopiaSeguranca's; the windows
// only show it.

#include <QWidget>
#include "admin/EspacoNomes.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace admin {

class BackupDados : public QWidget {
    Q_OBJECT
public:
    BackupDados();
    // Shows the window modally; its load closes the windows that keep the
    // database busy.
    static BackupDados* Exibe();

    void Form_Load();
    void Iniciar_Click();
    void Fechar_Click();
    // The dated backup in the BackupNorvat folder of UnidadeBackup (which
    // exists) and the day of it in Empresa and DataBackup.
    void FazBackup();

    QComboBox* Drive1;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* Iniciar;
    QPushButton* Fechar;
    QString UnidadeBackup;

protected:
    void closeEvent(QCloseEvent* evento) override;
};

class RestauraDados : public QWidget {
    Q_OBJECT
public:
    RestauraDados();
    static RestauraDados* Exibe();

    void Form_Load();
    void Iniciar_Click();
    void Fechar_Click();
    void RestauraBanco(const QString& backup);

    QComboBox* Drive1;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* Iniciar;
    QPushButton* Fechar;

protected:
    void closeEvent(QCloseEvent* evento) override;
};

// Registers "AbreBackup", "AbreRestauracao" (server only; the Backup right,
// except before any login), "AbreTesteBackup" (TesteBackup right) and
// "AbreRegistrosLogs" (Registro right). Called once at start, after
// RegistraComandosAdministracao.
void RegistraComandosCopias();

} // namespace admin
