#pragma once
// Commands of the bench, the parts list and the knowledge base that other
// subsystems call (registered by RegistraComandosBancada, ComandosBancada.h),
// with the value each one takes (Entregas::Envia / Entregas::Recebe<T>):
//
//   MostraOsTecnico ("MostraOsTecnico", OsParaTecnico): the order search and
//       the pending-work board (opened by "AbrePesquisaOsTecnico" for the
//       technician) open the chosen order on the technician's window, by its
//       number and internal key; the window shows itself.
//   AbreOsTecnico   ("AbreOsTecnico", none): the technician's window opens on
//       the first order (right OsTecLe).
//   AbreListaPecas  ("AbreListaPecas", OsListaPecas): the exit window's
//       "&Peças aplicadas": the parts list opens beside it for that order.
//   GravaMaoObraSaida ("GravaMaoObraSaida", MaoObraSaida): the parts list's
//       save of a changed labour value, answered by the exit window (its
//       GravaTexto); until the exit window registers it the parts list says
//       it could not save.
//   AbreDefeito     ("AbreDefeito", none): the knowledge base (menu and side
//       menu; no right).
//   MostraDefeito   ("MostraDefeito", DefeitoEscolhido): the defect search's
//       choice: the knowledge base shows exactly that entry.
//   ProdutoParaOsTecnico (products/EntregasProduto.h): the product picker's
//       choice for the parts list of the technician's window.
// The re-identification word "OrdemTecnico" resumes the bench's save.

#include <QString>

namespace EntregasOrdens {
inline const QString MostraOsTecnico = QStringLiteral("MostraOsTecnico");
inline const QString AbreOsTecnico = QStringLiteral("AbreOsTecnico");
inline const QString AbreListaPecas = QStringLiteral("AbreListaPecas");
inline const QString GravaMaoObraSaida = QStringLiteral("GravaMaoObraSaida");
inline const QString AbreDefeito = QStringLiteral("AbreDefeito");
inline const QString MostraDefeito = QStringLiteral("MostraDefeito");
} // namespace EntregasOrdens

struct OsParaTecnico {
    qint64 codOs = 0;
    qint64 codOsAut = 0;
};

// The labour typed in the parts list and the amount to pay it computed, for
// the exit window's save of order <codOsAut>.
struct MaoObraSaida {
    qint64 codOsAut = 0;
    QString maoObra, valorPagar;
};

struct DefeitoEscolhido {
    qint64 codDefeito = 0;
    QString marca;
};
