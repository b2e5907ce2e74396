#pragma once
// The main window: an MDI frame in which every other window of the program
// opens, with the menu bar built from the commands table (Comandos.h). Its
// load chain (MDIForm_Load) reads the colours, loads the background picture
// and the company switches (which end with the version check and the side
// menu); other windows run it again after changing the settings, a backup, a
// restore or a reconnection ("RecarregaPrincipal"). Closing it reminds the
// user of an overdue backup and asks before the program ends.

#include "nucleo/Sessao.h"
#include <QHash>
#include <QMainWindow>
#include <QMdiArea>
#include "shell/EspacoNomes.h"

class QAction;
class QKeyEvent;
class QMenu;

namespace shell {

class Principal : public QMainWindow {
    Q_OBJECT
public:
    explicit Principal(Sessao& sessao);
    ~Principal() override;

    // Shows the main window; the first showing runs the load chain.
    static Principal* Exibe(Sessao& sessao);

    // The load chain: CarregaCores, AplicaCorFundo, the background picture
    // window, CarregaConfiguracaoEmpresa.
    void MDIForm_Load();
    void AplicaCorFundo();
    // Enables each entry whose command is registered (also done whenever a
    // menu opens, so commands registered later enable their entries).
    void AtualizaMenus();
    // The menu entry (or submenu) of that name: "mnunovo", "MnuCad", ...
    QAction* Entrada(const QString& nome) const;
    // The exit handling: true when the program ends, false when closing is
    // cancelled (the reminder was answered Yes, or the exit question No).
    bool MDIForm_QueryUnload();

    QMdiArea* AreaMdi;

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void IniciaPrincipal();
    // The button (or label of a box) of the active window that answers the
    // key as its accelerator, else nullptr.
    QWidget* AceleradorDaJanela(const QKeyEvent* tecla) const;
    void MontaMenus();
    void PosicionaImagem();
    QMenu* Submenu(const QString& caminho);

    QHash<QString, QAction*> entradas_;
    QHash<QString, QMenu*> menus_;

protected:
    Sessao& sessao_;
};

// Registers the commands the main window and its neighbours serve (the quick
// search, the version check, the about window, the point of sale, the
// desktop's programs, "Sair"...) and makes a failed connection show the
// database-missing notice. Called once at start.
void RegistraComandosPrincipal(Sessao& sessao);

} // namespace shell
