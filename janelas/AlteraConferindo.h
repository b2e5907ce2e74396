#pragma once
// AlteraConferindo: the one rule of a save over a row that another
// workstation may have changed since the window showed it (no lost update).
//
// A save writes only the columns it is given: those the user changed, each
// checked in the same statement to still hold the value the window showed
// (`col IS ?`), and those the save sets itself (author, dates, flags),
// written unchecked. When a checked column holds another value now, nothing
// is written (AlteradoEmOutro); when the row is gone, SemLinha. A save with
// nothing to write only confirms the row is still there. Run it inside the
// save's write transaction (BEGIN IMMEDIATE), with the save's other rows.
//
// Every save of a shown row goes through it: the register rows
// (CadastroDados::Altera), the service order's intake and bench, the
// knowledge base, the settings window and its catalogues. A caller that
// throws uses ErroRegistroAlterado, whose text is the one the windows show
// (Mensagens::AlteradoEmOutroComputador).
//
//     AlteracaoLinha a(QStringLiteral("OrdemServico"), QStringLiteral("CodOSAut"), codOsAut);
//     a.ConfereTexto("Tecnico", mostrado.tecnico, novo.tecnico); // only if it changed
//     a.Escreve("OsAlterado", usuario);                          // the save's own
//     AlteraConferindoOuFalha(banco, a, semLinha);

#include "janelas/Mensagens.h"
#include "nucleo/Banco.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>
#include "janelas/EspacoNomes.h"

namespace janelas {

enum class ResultadoAlteracao { Gravado, AlteradoEmOutro, SemLinha };

// A save found that another workstation changed a column this one would
// overwrite; nothing was written.
class ErroRegistroAlterado : public ErroBanco {
public:
    ErroRegistroAlterado();
    // The text it carries: Mensagens::AlteradoEmOutroComputador.
    static const QString& Mensagem() { return Mensagens::AlteradoEmOutroComputador; }
};

// The save of one row: where it is, what is written and what is checked.
struct AlteracaoLinha {
    QString tabela;
    QString colunaChave; // empty: the rowid
    QVariant chave;
    QHash<QString, QVariant> valores;    // column -> value written
    QHash<QString, QVariant> conferidos; // column -> value it must still hold
    QSet<QString> textos;                // checked columns whose stored Null reads as the empty text

    AlteracaoLinha(QString tabela, QString colunaChave, QVariant chave);

    // A column the save sets itself: written, not checked.
    void Escreve(const QString& coluna, const QVariant& valor);
    // A column the user edited: written, and checked to still hold <mostrado>.
    void Confere(const QString& coluna, const QVariant& mostrado, const QVariant& novo);
    // The same only when <novo> differs from <mostrado>.
    void ConfereSeMudou(const QString& coluna, const QVariant& mostrado, const QVariant& novo);
    // A text box's column, only when its text changed: compared as text, a
    // stored Null reads as the empty text, the new text is stored as text
    // (an empty box stores the empty text, never Null).
    void ConfereTexto(const QString& coluna, const QString& mostrado, const QString& novo);
    // A column the save does not write, checked to still hold what the
    // window read (the whole stored row compared, not only what is
    // written). ConfereTextoLido: compared as text, a stored Null reading
    // as the empty text.
    void ConfereLido(const QString& coluna, const QVariant& lido);
    void ConfereTextoLido(const QString& coluna, const QString& lido);
    // The columns of <novos> whose value differs from the one in
    // <mostrados> (by <igual>; else as text, Null apart from the empty text).
    void ConfereAlteradas(const QHash<QString, QVariant>& mostrados, const QHash<QString, QVariant>& novos,
                          const std::function<bool(const QString&, const QVariant&, const QVariant&)>& igual = {});

    bool Vazia() const { return valores.isEmpty(); }
};

// What a window does when its save met another workstation's change: the
// message, then <mostraDeNovo> shows the stored record at once (what was
// typed goes, as the message says), so that the next save starts from what
// is stored and goes through. Every window that shows the message calls it.
void AvisaAlteradoEmOutro(const std::function<void()>& mostraDeNovo);

ResultadoAlteracao AlteraConferindo(Banco& banco, const AlteracaoLinha& alteracao);
ResultadoAlteracao AlteraConferindo(Banco& banco, const QString& tabela, const QString& colunaChave,
                                    const QVariant& chave, const QHash<QString, QVariant>& valores,
                                    const QHash<QString, QVariant>& conferidos);
// The same, throwing: ErroRegistroAlterado when another workstation changed
// a checked column, ErroBanco(<semLinha>) when the row is gone.
void AlteraConferindoOuFalha(Banco& banco, const AlteracaoLinha& alteracao,
                             const QString& semLinha = Mensagens::RegistroNaoEncontrado);

// The deletion of a shown row: the row goes only while every checked
// column still holds what the window read (its values are not used);
// otherwise nothing is deleted (AlteradoEmOutro, SemLinha). Run it inside
// the deletion's write transaction.
ResultadoAlteracao ExcluiConferindo(Banco& banco, const AlteracaoLinha& exclusao);
// The same, throwing as AlteraConferindoOuFalha does.
void ExcluiConferindoOuFalha(Banco& banco, const AlteracaoLinha& exclusao,
                             const QString& semLinha = Mensagens::RegistroNaoEncontrado);

} // namespace janelas
