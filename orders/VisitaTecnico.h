#pragma once
// VisitaTecnico: the rows of the technicians' visits and of their material,
// and every statement on them. The visit window and the intake's pick-up
// request both write visits through here; no widgets.
//
// A visit is addressed by its rowid (the table has no key of its own); its
// material rows are the PecasAplicadas rows with exactly its number
// (CodOs = CodManu), exactly its customer name and TipoVisita
// "VisitaTecnico", never a containment match, so visit 2 of "ANA" never
// touches visit 12 of "ANA", visit 2 of "ANA MARIA" or order 2 of "ANA".
//
// A new visit takes the numeric maximum of every visit number (soft-deleted
// ones too) plus one inside the write transaction that inserts it. A save
// writes the visit row and replaces its material in one transaction: a
// failure leaves the old row and the old material. A save of a shown visit
// writes only the columns that changed, each checked to still hold what the
// window showed (janelas/AlteraConferindo).

#include "nucleo/Banco.h"
#include "nucleo/Valores.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include "orders/EspacoNomes.h"

namespace janelas { class ModeloPaginado; }

namespace orders {

namespace VisitaTecnico {

inline const QString TipoMaterial = QStringLiteral("VisitaTecnico");

// One visit as stored (texts as stored, Null as empty).
struct Visita {
    qint64 rowid = 0;
    qint64 codManu = 0;
    QString codCliente, nomeCliente, endTel, solicitacao;
    QString dataSolicitada, horaSolicitada, dataAtendida; // "yyyy/MM/dd", "HH:mm"
    QString tecnico, maoObra, valorVenda, valorPagar, valorPecas;
    bool atendida = false, aguarda = false, acaminho = false, orcamento = false, executado = false;
    QString osAlterado;
    bool excluida = false;
};

// One line of a visit's material, as the grid holds it: description,
// quantity, unit sale value, line total, unit cost, product code.
struct LinhaMaterial {
    QString descricao, quantidade, valorUnitario, total, custo, codPeca;
    bool operator==(const LinhaMaterial&) const = default;
};

// What the window writes into a visit (the columns the save sets: texts in
// their stored forms, amounts stored formatted "1.234,50").
struct CamposVisita {
    QString codCliente, nomeCliente, endTel, solicitacao;
    QString dataSolicitada, horaSolicitada, dataAtendida;
    QString tecnico;
    Centavos maoObra, valorVenda, valorPagar, valorPecas;
    bool aguarda = false, acaminho = false, orcamento = false, executado = false;
};

// The customer list of the visit window: the customers not deleted, by their
// folded name (name and code), read a page at a time from the folded-name
// index; a customer whose folded name is not written yet comes first. With
// <inicio>, only those whose name begins with it (letter case and accents
// aside), in the same order.
void ConsultaClientes(ModeloPaginado& modelo, Banco& banco, const QString& inicio = {});
// The address and phones of a customer chosen from that list, as the
// customer register hands them to a new visit; nullopt when the customer is
// gone. Throws ErroBanco.
std::optional<QString> EnderecoCliente(Banco& banco, const QString& codCliente, const QString& nomeCliente);
// The customers not deleted named exactly <nome> (letter case aside, blanks
// around it ignored), else, when none is, those whose name begins with it:
// code and stored name, at most two, enough to tell one customer from
// several. Throws ErroBanco.
struct ClienteDoNome {
    QString codigo, nome;
};
QList<ClienteDoNome> ClientesComNome(Banco& banco, const QString& nome);

// The visits not deleted, by number (then rowid): their rowids.
QList<qint64> ListaVisitas(Banco& banco);
std::optional<Visita> Le(Banco& banco, qint64 rowid);
// The visits with exactly this number and customer name, deleted ones too
// (the board and the order search open a visit so): their rowids by number.
QList<qint64> ProcuraVisita(Banco& banco, qint64 codManu, const QString& nomeCliente);

// The material of a visit, in the order it was saved.
QList<LinhaMaterial> CarregaMaterial(Banco& banco, qint64 codManu);

// A save that failed while replacing the visit's material rows (the window
// names that step in its message); nothing of the save is left.
class ErroGravaMaterial : public ErroBanco {
public:
    using ErroBanco::ErroBanco;
};

// Saves a visit and replaces its material by <material> (lines without a
// description are not stored) in one write transaction. <mostrada> is the
// visit as the window showed it, nullptr for a new one (numbered here).
// <depois>, when given, runs in the same transaction with the saved visit
// (the booking as a sale). Returns the saved visit as stored. Throws
// ErroBanco; ErroGravaMaterial when the material could not be stored;
// ErroRegistroAlterado when another workstation changed a column this save
// would overwrite.
Visita Grava(Banco& banco, const CamposVisita& campos, const Visita* mostrada, const QList<LinhaMaterial>& material,
             const QString& usuario, const std::function<void(Transacao&, const Visita&)>& depois = {});

// Both deletes keep the visit's money: a visit with a booking in the
// movement, a settled title, a title with money received or a cheque is
// refused (ErroRegra naming what hangs on it, nothing written); its open
// titles with nothing received go with it.
//
// Soft delete: marks the visit deleted, with who did it; the material stays.
void ExcluiLogico(Banco& banco, qint64 rowid, const QString& usuario);
// Physical delete: the visit's own material rows, then the visit, in one
// transaction.
void ExcluiFisico(Banco& banco, qint64 rowid);

// The intake's pick-up request at the customer's home: a new visit waiting
// to be attended, numbered as every visit; returns its number.
struct PedidoBusca {
    QString codCliente, nomeCliente, endereco, codOs;
};
qint64 GeraVisitaBusca(Banco& banco, const PedidoBusca& pedido, const QString& usuario, const QDateTime& agora);

} // namespace VisitaTecnico

} // namespace orders
