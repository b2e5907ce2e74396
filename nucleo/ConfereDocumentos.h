#pragma once
// The books hold at every commit, whichever window, program or desk writes.
//
// The check before a commit: every write transaction of the layer
// (Transacao, and each write given outside one, which the layer runs in a
// transaction of its own) keeps a journal of the rows it changed in the
// tables that carry a document's money: Movimento, ContasReceber,
// ContasPagar and CadastroCheque. On the file the journal is a table of the
// connection (temp.NorvatDiario) filled by triggers of the connection (TEMP
// triggers the layer makes at the first write transaction that lacks
// them); on the server a table of the session (pg_temp.norvatdiario, its
// rows gone at each commit) filled by the triggers the schema upgrade makes
// on those tables (they write only in a session that has it: another
// client writes as before). No data class takes part: any statement that
// changes such a row is journalled.
//
// Just before COMMIT, for every document the journal names (an order,
// visit or sale by its kind and number, an account typed by hand, a cheque
// set by its number) the counter's rule (RegrasDocumento) is computed on
// the rows as they stand and as they stood before the transaction (the
// rows it did not touch, and the first image of those it did). A
// transaction that leaves a document unbalanced, where it was balanced or
// otherwise unbalanced before, is refused: ErroRegra names the document and
// the amounts, the transaction is undone and nothing is written. A
// document the transaction leaves as unbalanced as it found it (rows of
// older versions) is let pass; so is one whose only change is the deletion
// of open titles (the shop's write-off of that debt, the accounts window's
// single delete).
//
// Settled titles, settled cheques and their receipts: triggers of the
// database itself (made by the schema upgrade, GatilhosQuitados) refuse
// deleting such a row or changing what it received, its amount or the
// document it belongs to. Settling an open row is not a change of a settled
// one. Only a whole-table load passes them:
//
// CargaInteira: a restore, the move to or from the server and the schema
// upgrade load or rebuild whole tables inside their write transaction. While
// the guard lives, that transaction writes a row in LiberacaoQuitados (the
// settled rows' triggers let every change pass while the writing
// transaction holds one; no other transaction sees it, and the commit takes
// it away, or the guard's end when the transaction goes on) and keeps no
// journal; its commit is not checked while the guard lives.
//
//   Transacao t(destino);
//   CargaInteira carga(destino);
//   ... DELETE FROM / INSERT INTO whole tables ...
//   t.Confirma();

#include "nucleo/Banco.h"

#include <QString>
#include <QStringList>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

class ConexaoMotor;

// The table whose row, written by CargaInteira inside its transaction, lets
// the settled rows' triggers pass.
inline const QString TabelaLiberacaoQuitados = QStringLiteral("LiberacaoQuitados");

class CargaInteira {
public:
    // <banco>: in the write transaction of the load. Throws ErroBanco.
    explicit CargaInteira(Banco& banco);
    ~CargaInteira();
    CargaInteira(const CargaInteira&) = delete;
    CargaInteira& operator=(const CargaInteira&) = delete;

private:
    Banco& banco_;
    QString conexao_;
    // Inside another load of the same transaction: the outer one keeps
    // the release and ends it.
    bool aninhada_ = false;
};

// What the refusals say.
QString TextoTituloQuitado();
QString TextoChequeQuitado();

// The statements of the schema upgrade, for the engine of <banco>: the
// table LiberacaoQuitados and the triggers that keep settled titles and
// cheques (unless they exist), and on the server the triggers that journal
// the document tables' changes. Each statement runs as it stands.
QStringList EstruturaDocumentos(Banco& banco);

// The layer's own: the journal of the connection made ready at the start of
// a write transaction, and the check just before its commit (throws
// ErroRegra, the transaction still open, when a document does not hold).
void PreparaDiario(ConexaoMotor& conexao);
void ConfereAntesDeConfirmar(ConexaoMotor& conexao);
// The transaction ended (committed or undone): the session's journal is
// known to exist only after a commit.
void DiarioTerminado(ConexaoMotor& conexao, bool confirmado);

} // namespace nucleo
