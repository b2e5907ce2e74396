#pragma once
// The status strip along the bottom of the main window: where this computer
// stands (server or workstation, name, address), who is logged in (a click
// offers to log out) and today's date; beside them, what the shop's
// database lies on (a local disk, a network share and of which kind, a
// database server). Where the place text shows the last connection test's
// word ("Conectado"), it shows "Desconectado" while the database cannot be
// reached: asked as the strip is made and every IntervaloConexaoMs, off
// the screen's thread, and shown as soon as the answer comes.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <memory>
#include "nucleo/Sessao.h"
#include "shell/EspacoNomes.h"

namespace shell {

class BarraStatus : public QWidget {
    Q_OBJECT
public:
    explicit BarraStatus(Sessao& sessao);

    // Places the strip at the bottom of the main window (when there is one)
    // and shows it.
    void Mostra();
    // Rebuilds the place text and the date.
    void FuncaoInicioBarra();
    // Botao(Local): tells this computer's name and address.
    void MostraLocal();
    // Botao(Usuario): tells who is logged in and offers to log out.
    void MostraUsuario();
    // VigiaConexao's turn: shows what the last look at the database found
    // and starts the next look (in another thread).
    void VigiaConexao_Timer();
    // Looks at the database now, in this thread, and shows what it found.
    void ConfereConexao();
    // Whether the database could be reached at the last look.
    bool Conectado() const { return conectado_; }

    QLineEdit* Txt;
    // Where this computer stands, who is logged in, today's date.
    enum Botoes : int { Local, Usuario, Data };
    QPushButton* Botao[3];
    // "Banco: " and where the database lies (DescricaoLocalBanco).
    QLabel* LocalDoBanco;
    QTimer* VigiaConexao;

protected:
    Sessao& sessao_;

private:
    struct Sonda;
    std::shared_ptr<Sonda> sonda_;
    bool conectado_ = true;
    void MostraConexao(bool conectado);
    // Shows what the last look found, when it found something new.
    void MostraSonda();
};

// How often the strip looks whether the database can be reached.
constexpr int IntervaloConexaoMs = 10000;
// The word the place text shows for the connection test while the database
// cannot be reached.
inline const QString TextoDesconectado = QStringLiteral("Desconectado");

// The place text of the strip's first button, from the pieces it joins
// (<servidor>: this computer holds the database).
QString TextoLocal(bool servidor, const QString& computador, const QString& endereco, const QString& testeOk,
                   const QString& nomeServidor);
// Today's date as the strip shows it ("segunda-feira 14 dezembro 2026").
QString TextoDataBarra(const QDate& data);

} // namespace shell
