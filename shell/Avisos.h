#pragma once
// The short notice windows: "Registro Salvo", "Registro Excluído", "Acesso
// Negado" and "Senha Inválida" close themselves on the first tick of their
// timer (Timerad), counted from when they are first painted; the wait
// notices stay until the window that showed them unloads them. Each has one
// instance: showing it again while it is open only brings it up with its
// current texts.

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include "nucleo/Sessao.h"
#include "shell/EspacoNomes.h"

namespace shell {

class JanelaAviso : public QWidget {
    Q_OBJECT
public:
    // The timer's first tick: what the notice does before it unloads.
    void Timerad_Timer();
    // Painted with the form's colour when it is made.
    bool PintaFundo() const { return pintaFundo_; }

protected:
    // intervalo 0: no timer (the caller closes the notice).
    JanelaAviso(const QString& nome, int intervalo, bool pintaFundo);
    QLabel* NovoRotulo(const QString& nome, const QString& texto, bool destaque);
    virtual void AoFechar() {}

    QTimer* Timerad = nullptr;

private:
    void showEvent(QShowEvent* e) override;
    // A window system that activates the notice anyway: the window that had
    // the keyboard gets it back at once.
    bool event(QEvent* e) override;
    QPointer<QWidget> anterior_;
    // Shown, its timer waits for its first paint.
    bool aguardaPintura_ = false;
    bool acaoNoTick_;
    bool pintaFundo_;
};

class Gravado : public JanelaAviso {
    Q_OBJECT
public:
    Gravado();
    // Shows the notice; a non-empty text replaces "Registro Salvo". When it
    // closes, the person's identification for the save is over.
    static Gravado* Exibe(Sessao& sessao, const QString& texto = {});
    QLabel* Label1;
    QLabel* Label2;

protected:
    void AoFechar() override;

private:
    Sessao* sessao_ = nullptr;
};

class Excluido : public JanelaAviso {
    Q_OBJECT
public:
    Excluido();
    static Excluido* Exibe(Sessao& sessao, const QString& texto = {});
    QLabel* Label1;

protected:
    void AoFechar() override;

private:
    Sessao* sessao_ = nullptr;
};

class Negado : public JanelaAviso {
    Q_OBJECT
public:
    Negado();
    static Negado* Exibe(const Sessao& sessao);
    // What happens when the notice closes: the change-of-user window opens and
    // starts its login (set by that window's module).
    static void DefineAoFechar(std::function<void()> acao);
    QLabel* Label1;

protected:
    void AoFechar() override;
};

class Invalida : public JanelaAviso {
    Q_OBJECT
public:
    Invalida();
    // Shows the notice with the caller's line under "Senha Inválida".
    static Invalida* Exibe(const Sessao& sessao, const QString& texto);
    QLabel* Label1;
    QLabel* Label2;
};

class Aguarde : public JanelaAviso {
    Q_OBJECT
public:
    Aguarde();
    static Aguarde* Exibe(const Sessao& sessao, const QString& texto = {});
    QLabel* Etiqueta;
};

class AguardeBaixa : public JanelaAviso {
    Q_OBJECT
public:
    AguardeBaixa();
    static AguardeBaixa* Exibe(const Sessao& sessao, const QString& texto = {});
    // For a window that shows the notice on every save (the till): made,
    // polished and given its display window ahead, hidden, so that showing
    // it costs only the showing; Recolhe hides it and keeps it made.
    static void Prepara(const Sessao& sessao);
    static void Recolhe();
    QLabel* Label1;
};

class Aviso : public JanelaAviso {
    Q_OBJECT
public:
    Aviso();
    static Aviso* Exibe(const Sessao& sessao);
    QLabel* Label1;
    QLabel* Label3;
};

// Shows "Acesso Negado" unless the session's user has the right; true when
// allowed.
bool TemDireito(const Sessao& sessao, Direito direito);
// The same for a right already read (a window's lent right).
bool TemDireito(const Sessao& sessao, bool permite);

} // namespace shell
