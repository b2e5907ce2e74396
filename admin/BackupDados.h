#pragma once
// The backup window ("Backup") and the restore window ("Restaura Backup").
// Both choose the place of the backups in Drive1 (the place used last, the
// home folder and the mounted volumes, or a folder typed in); the backups
// live in its folder BackupNorvat. The work is CopiaSeguranca's; the windows
// only show it.

#include "nucleo/Sessao.h"
#include <QWidget>
#include "admin/EspacoNomes.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace admin {

class BackupDados : public QWidget {
    Q_OBJECT
public:
    explicit BackupDados(Sessao& sessao);
    // Shows the window modally; its load closes the windows that keep the
    // database busy.
    static BackupDados* Exibe(Sessao& sessao);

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

protected:
    Sessao& sessao_;
};

class RestauraDados : public QWidget {
    Q_OBJECT
public:
    explicit RestauraDados(Sessao& sessao);
    static RestauraDados* Exibe(Sessao& sessao);

    void Form_Load();
    void Iniciar_Click();
    void Fechar_Click();
    void RestauraBanco(const QString& backup);
    // The question before a restore of <backup>, naming the other desks
    // that have the database open: true when the user answered "Sim".
    bool ConfirmaRestauracao(const QString& backup);
    // The other desks that have the database open (their registrations
    // beside the shared file; on a server, its connections from other
    // computers).
    QStringList EstacoesComBanco();
    // The message of a restore done, naming the safety copy it left.
    static QString TextoRestaurado(const QString& copiaSeguranca);

    QComboBox* Drive1;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* Iniciar;
    QPushButton* Fechar;

protected:
    void closeEvent(QCloseEvent* evento) override;

protected:
    Sessao& sessao_;
};

// Registers "AbreBackup", "AbreRestauracao" (server only; the Backup right,
// except before any login), "AbreTesteBackup" (TesteBackup right) and
// "AbreRegistrosLogs" (Registro right). Called once at start, after
// RegistraComandosAdministracao.
void RegistraComandosCopias(Sessao& sessao);

} // namespace admin
