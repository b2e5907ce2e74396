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
// The keys typed on the window are read from one queue, in the order typed,
// each applied to the state the window is in when its turn comes (sent to
// the box that has the keyboard then, its shortcut tried first, as the
// display would have). While a key's turn runs, the keys typed meanwhile
// wait; a question asked inside it (a panel opened while the key runs, and
// its loop) takes its keys from the same queue. A panel may take only some
// keys (DefineTeclas): a question its answers, the payment terms no scan;
// the keys it does not take wait in the queue, in order, and are applied
// once it has gone - never dropped, never sent to another box. A list
// dropped from a box (a combo's) takes its keys from the same queue while
// it is open; a click on the window comes after the keys typed before it.
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <deque>
#include <memory>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <utility>
#include "platform/EspacoNomes.h"

class QFrame;
class QKeyEvent;
class QLabel;
class QWindow;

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

    // What a panel takes of the keys typed while it is on top.
    struct Teclas {
        // Tudo: every key. Pergunta: a question's keys (Enter, Esc, Space,
        // Tab, the arrows and <letras>, its buttons' letters); what is
        // typed for the window under it waits, and an Enter ending digits
        // typed there is theirs (a scan, a code). SemLeituras: every key
        // but a run of at least <leituraMinima> digits ended by its Enter
        // typed at a scanner's pace (a scan) and the function keys, which
        // wait for the window; digits typed by hand are the panel's.
        enum class Tipo { Tudo, Pergunta, SemLeituras };
        Tipo tipo = Tipo::Tudo;
        QString letras;
        int leituraMinima = 1;
    };
    static void DefineTeclas(QWidget* painel, const Teclas& teclas);
    // The keys typed and not applied yet.
    int Pendentes() const { return int(fila_.size()); }
    // Runs <trabalho> (slow, touching no window nor the database: a
    // password's hash) on a thread of its own while the program's windows
    // keep painting and its timers run; what is typed or clicked meanwhile
    // waits, in order, for its end. Returns its answer.
    static bool Aguarda(const std::function<bool()>& trabalho);
    // Applies the keys whose turn has come (the window's state changed by
    // something else than a key: a click, a timer).
    void Processa();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    struct Camada {
        QPointer<QWidget> painel;
        QPointer<QFrame> moldura;
        QPointer<QLabel> titulo;
        // The box that had the keyboard in this layer when one opened over it.
        QPointer<QWidget> foco;
        quint64 serie = 0;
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
    // The queue: keys read from the display, not applied yet.
    std::deque<std::unique_ptr<QKeyEvent>> fila_;
    // For each key being applied (innermost last), the last panel's number
    // when it began: while one runs, only a panel opened since takes keys.
    QList<quint64> entregas_;
    quint64 serie_ = 0;
    // The shortcut check of the key being applied passes.
    bool atalhoDaEntrega_ = false;
    bool processaMarcado_ = false;
    // When the last key was read (the program's clock), and whether the
    // queue is to be applied again once a run of digits has waited enough.
    QElapsedTimer chegada_;
    bool leituraMarcada_ = false;
    // A click ends the wait of a run of digits while the keys before it are
    // applied.
    bool clique_ = false;
    bool Enfileira(QObject* alvo, QKeyEvent* tecla);
    // The list dropped from a box of the window that is open now, if any.
    QWidget* Lista() const;
    // <visor> is the window's display window or its open list's.
    bool DaJanela(const QWindow* visor) const;
    // A click on the window: the keys typed before it go first.
    void AntesDoClique();
    // The index of the next key the state on top takes (-1: none yet).
    // <aguarda>: set when a run of digits waits for its next key in a
    // scanner's time.
    int Proxima(bool* aguarda) const;
    void Entrega(std::unique_ptr<QKeyEvent> tecla);
    void ProcessaDepois();
};

} // namespace platform
