#pragma once
// The users as the logins read them: the list for the login windows, one
// user's row by its exact code, the password check and the copying of the
// user's rights into the session.

#include "nucleo/Banco.h"
#include "nucleo/Sessao.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include "shell/EspacoNomes.h"

namespace shell {

struct LinhaUsuario {
    QString codigo;
    QString nome;
};

struct RegistroUsuario {
    QString codigo;
    QVariant nome;
    QVariant senha;
    QVariant imagem;
    QVariantMap direitos; // column -> value, for the 31 columns of the rights
};

enum class ResultadoLogin {
    SemUsuario,   // no user chosen, or the code matches nobody
    Entrou,       // password passed; the session holds the user
    SenhaErrada,
    BancoAntigo,  // Usuario lacks a column this version reads
};

class Usuarios {
public:
    explicit Usuarios(Banco& banco) : banco_(banco) {}

    // Users in name order (Portuguese order, letter case ignored).
    QList<LinhaUsuario> Lista();
    // True when Usuario lacks one of the columns the logins read.
    bool FaltaColuna();
    std::optional<RegistroUsuario> Le(const QString& codigo);

    // The start-up and change-of-user check: looks the user up by code,
    // checks the password and, only when it passes, copies the user into the
    // session (name, codes, the rights and UsuarioSe, photo). A password kept
    // in the older scrambled form is stored again as a hash.
    // <confere>, when given, runs the password's check (slow by design)
    // and returns its answer: a window that must keep painting meanwhile
    // runs it on a thread of its own.
    using Conferencia = std::function<bool(const std::function<bool()>&)>;
    ResultadoLogin Entra(const QString& codigo, const QString& senha, Sessao& sessao, const Conferencia& confere = {});

private:
    Banco& banco_;
};

// Copies the user's rights into the session: a right allows when its column
// is yes or null; UsuarioSe is on when its column is yes. A new login
// generation.
void CopiaDireitos(Sessao& sessao, const RegistroUsuario& r);
// The user's rights alone (<r>'s columns), as the login copies them.
Direitos DireitosDe(const RegistroUsuario& r);
// A right column's value as a right: 1 when yes or null, 0 when no.
short ValorDireito(const QVariant& coluna);
// The caption a login writes under the password box after the n-th wrong
// password (1 to 3).
QString TextoTentativa(int tentativa);
// <program folder>/Norvat.ico: the photo of a user without one.
QString FotoPadrao();

} // namespace shell
