#pragma once
// The books hold at every commit, whichever window, program or desk writes.
//
// The check before a commit: every write transaction of the layer
// (Transacao, and each write given outside one, which the layer runs in a
// transaction of its own) keeps a journal of the rows it changed in the
// tables that carry a document's money or stock: Movimento, ContasReceber,
// ContasPagar, CadastroCheque, OrdemServico, ServicoOS, PecasAplicadas,
// CadastroNotaFiscal, CadastroPecasNota, VendaDetalhada and Produto. On the file the journal is a table of the
// connection (temp.NorvatDiario) filled by triggers of the connection (TEMP
// triggers the layer makes at the first write transaction that lacks
// them); on the server a table of the session (pg_temp.norvatdiario, its
// rows deleted just before each commit and gone with a transaction undone)
// filled by the triggers the schema upgrade makes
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
// the amounts, the transaction is undone and nothing is written. A document
// booked in the movement before the transaction (a repair order while it
// stays out of the shop) keeps the money and stock of its whole chain: its
// lines (an order's services and parts, a sale's items and detailed lines),
// its header (the order's row, the sale's note), its booking; a change of
// them is refused the same way. A
// document the transaction leaves as unbalanced as it found it (rows of
// older versions) is let pass; so is one whose only change is the deletion
// of open titles (the shop's write-off of that debt, the accounts window's
// single delete).
//
// Every write of the layer runs in such a transaction, Grava and
// ExecutaProprio outside one included. A journal that could not be made
// ready refuses the commit; so does a journal a statement of the
// transaction switched off (a trigger of the file's dropped, the server's
// setting norvat.diario set), outside a whole-table load.
//
// Settled titles, settled cheques and their receipts: triggers of the
// database itself (made by the schema upgrade, EstruturaDocumentos) refuse
// deleting such a row, replacing it (the file's INSERT OR REPLACE) or
// changing what it received, its amount or the document it belongs to; on
// the server a TRUNCATE of a document's table is refused. Settling an open
// row is not a change of a settled one. Only a whole-table load passes
// them:
//
// CargaInteira: a restore, the move to or from the server and the schema
// upgrade load or rebuild whole tables inside their write transaction.
// While the guard lives, the transaction is marked as holding a load: on
// the file by the connection's own flag, read by the triggers through the
// connection's function cargainteira() (no statement sets it; another
// program lacks it); on the server by the transaction's setting
// norvat.carga, which a commit outside a load refuses. The mark never
// outlives the transaction and is never a row another transaction or a
// backup can carry. A transaction that held a load keeps no journal and its
// commit is not checked.
//
//   Transacao t(destino);
//   CargaInteira carga(destino);
//   ... DELETE FROM / INSERT INTO whole tables ...
//   t.Confirma();

#include "nucleo/Banco.h"

#include <QString>
#include <QStringList>
#include "nucleo/EspacoNomes.h"

// The speed measurements' own switch of the check (what a save costs with
// it and without it): a type only they define.
namespace benchmarks {
class ConferenciaDesligada;
}

namespace nucleo {

class ConexaoMotor;

class CargaInteira {
public:
    // <banco>: in the write transaction of the load. Throws ErroBanco.
    explicit CargaInteira(Banco& banco);
    ~CargaInteira();
    CargaInteira(const CargaInteira&) = delete;
    CargaInteira& operator=(const CargaInteira&) = delete;

private:
    // No journal and no check on <banco>'s connection from now on, for a
    // measurement's connection only (see ConferenciaDesligada): no setting,
    // statement or program reaches it.
    friend class ::benchmarks::ConferenciaDesligada;
    static void DesligaConferencia(Banco& banco);

    Banco& banco_;
    // Inside another load of the same transaction: the outer one keeps
    // the release and ends it.
    bool aninhada_ = false;
};

// What the refusals say.
QString TextoTituloQuitado();
QString TextoChequeQuitado();
QString TextoTabelaInteira();
QString TextoDiarioDesligado();

// The statements of the schema upgrade, for the engine of <banco>: the
// triggers that keep settled titles and
// cheques (unless they exist), and on the server the triggers that journal
// the document tables' changes. Each statement runs as it stands.
QStringList EstruturaDocumentos(Banco& banco);

// The shop's books as they stand: every document of the database weighed
// by the same rules as the check before every commit. The documents that
// do not hold, in the order their rows come (each with the text of the
// first rule it breaks); <documentos> gets how many were weighed. Reads
// only. Throws ErroBanco.
struct DocumentoQueNaoConfere {
    QString documento; // "Conserto 12", "Venda 5", "Cheques 4"
    QString texto;
};
QList<DocumentoQueNaoConfere> ConfereLivros(Banco& banco, qint64* documentos = nullptr);

// The layer's own: the journal of the connection made ready at the start of
// a write transaction, and the check just before its commit (throws
// ErroRegra, the transaction still open, when a document does not hold).
void PreparaDiario(ConexaoMotor& conexao);
void ConfereAntesDeConfirmar(ConexaoMotor& conexao);
// The transaction ended (committed or undone): the session's journal is
// known to exist only after a commit.
void DiarioTerminado(ConexaoMotor& conexao, bool confirmado);

} // namespace nucleo
