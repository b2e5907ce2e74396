#pragma once
// Palco: a program that keeps its whole work in one top-level window (the
// till) shows its other windows and its questions inside that window, as
// panels over its content, never as windows of their own: the window manager
// never moves the keyboard, and Qt delivers every key in order to the box
// that has it.
//
// The panel on top has the keyboard. What lies under it (the window's
// content, the panels below) is disabled until it closes: no key, click or
// shortcut reaches it; its focused box gets the keyboard back when the panel
// above it goes (as a window coming back to the front: what was typed there
// stays). A panel closes when it is hidden or destroyed (close(),
// Janelas::Descarrega).
//
// Janelas::Mostra opens every window that takes the keyboard on the stage
// while the stage's window shows; Servicos::Mensagem asks there too.
//
// What the cashier types while a question is up and the question does not
// take (a scan, letters typed ahead) is kept here, never dropped: Guarda()
// holds it, the window takes it when the question has gone (AoGuardar) or
// where it asks for it (TiraTexto, TiraLeituras).
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <utility>
#include "platform/EspacoNomes.h"

class QFrame;
class QLabel;

namespace platform {

class Palco : public QObject {
public:
    // The stage of <janela>; <conteudo> is what the panels cover (the
    // window's own controls).
    Palco(QWidget* janela, QWidget* conteudo);
    ~Palco() override;
    Palco(const Palco&) = delete;
    Palco& operator=(const Palco&) = delete;

    // The program's stage (the last made that still lives), nullptr: none.
    static Palco* DoPrograma();
    // The stage when its window shows (where panels open now), else nullptr.
    static Palco* Ativo();

    QWidget* Janela() const { return janela_; }
    // Shows <painel> over the window with the keyboard (a window of its own
    // becomes a panel of this one: its title on the panel's head). Opened
    // again while shown: to the top.
    // <focoAntes>: the box that had the keyboard before the panel was made
    // (when making it moved the keyboard into it).
    void Abre(QWidget* painel, QWidget* focoAntes = nullptr);
    // The panel on top (nullptr: none, the content has the keyboard).
    QWidget* Topo() const;
    // Whether <painel> is on the stage now.
    bool Contem(const QWidget* painel) const;
    // The panels shown, bottom first.
    QList<QWidget*> Paineis() const;
    // <caixa> (of the content or of a panel under the top one) takes the
    // keyboard when what covers it goes, in place of the box that had it.
    void DevolveA(QWidget* caixa);
    // The box of the content that takes the keyboard when the last panel
    // goes and no box of the content had it (the till's bar-code box).
    void DefineFocoPadrao(QWidget* caixa) { focoPadrao_ = caixa; }

    // Typed while a question was up and not its: <leituras> (scans, each
    // ended by its Enter), <texto> (typed, with no Enter) and <perdidas>
    // (other keys: an Enter on no scan, a function key).
    void Guarda(const QStringList& leituras, const QString& texto, int perdidas = 0);
    bool TemGuardado() const { return !leituras_.isEmpty() || !texto_.isEmpty() || perdidas_ > 0; }
    QStringList TiraLeituras();
    QString TiraTexto();
    int TiraPerdidas() { return std::exchange(perdidas_, 0); }
    // From Segura until as many Solta, what is kept stays kept (a question
    // answered keeps the keyboard until the code that asked it is done).
    void Segura() { ++segura_; }
    void Solta();
    // Called when something is kept and nothing holds it.
    std::function<void()> aoGuardar;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    struct Camada {
        QPointer<QWidget> painel;
        QPointer<QFrame> moldura;
        QPointer<QLabel> titulo;
        // The box that had the keyboard in this layer when one opened over it.
        QPointer<QWidget> foco;
    };
    void Fecha(int indice);
    void Coloca(const Camada& c);
    // The widget of layer <i> that is enabled or disabled (the content, a
    // panel's frame).
    QWidget* Nivel(int i) const;
    void DevolveTeclado();

    QPointer<QWidget> janela_;
    QPointer<QWidget> conteudo_;
    QPointer<QWidget> focoConteudo_;
    QPointer<QWidget> focoPadrao_;
    QList<Camada> camadas_;
    QStringList leituras_;
    QString texto_;
    int perdidas_ = 0;
    int segura_ = 0;
    bool avisoMarcado_ = false;
};

} // namespace platform
