#pragma once
// Hand-overs of the product picker to windows of other subsystems (the
// technician's window, the complete service-order card, the visit window),
// which the product catalogue does not link. They go through the registers'
// hand-over (registers/Entregas.h): the picker calls Entregas::Envia(command,
// ProdutoEscolhido) and the receiver, which registered the command at
// start-up, reads the value with Entregas::Recebe<ProdutoEscolhido>().
//
// Receivers' commands:
//   ProdutoParaOsTecnico  ("ProdutoParaOsTecnico"): the technician's parts
//       list adds the part, or raises its quantity by one when a line holds
//       exactly that code; the picker stays open.
//   ProdutoParaOsCompleta ("ProdutoParaOsCompleta"): the same on the complete
//       card's parts list; the picker stays open.
//   ProdutoParaVisita     ("ProdutoParaVisita"): the visit window loads the
//       product with exactly that code into the current row of its material
//       grid and moves to the next cell; the picker closes.
//
// Commands that open the picker for those windows (registered by
// RegistraComandosEstoque, products/ComandosEstoque.h):
//   AbrePesquisaProdutoOs        the technician's parts command (key
//                                "Descrição", short window)
//   AbrePesquisaProdutoCompleta  the card's parts command (key "Descrição")
//   AbrePesquisaProdutoVisita    the visit window's material grid: sent with
//                                a QString, the text of its current cell,
//                                which the picker searches once by
//                                description (soft-deleted products too)

#include <QString>

namespace EntregasProduto {

inline const QString ProdutoParaOsTecnico = QStringLiteral("ProdutoParaOsTecnico");
inline const QString ProdutoParaOsCompleta = QStringLiteral("ProdutoParaOsCompleta");
inline const QString ProdutoParaVisita = QStringLiteral("ProdutoParaVisita");

inline const QString AbrePesquisaProdutoOs = QStringLiteral("AbrePesquisaProdutoOs");
inline const QString AbrePesquisaProdutoCompleta = QStringLiteral("AbrePesquisaProdutoCompleta");
inline const QString AbrePesquisaProdutoVisita = QStringLiteral("AbrePesquisaProdutoVisita");

} // namespace EntregasProduto

// The product chosen in the picker: its keys and the fields the receivers
// copy into their parts lines, as stored (money as its text, null as empty).
struct ProdutoEscolhido {
    QString codPeca;
    qint64 codPecAut = 0;
    QString descricao;
    QString armazenado;    // storage place ("Local")
    QString precoVenda;
    QString revendedor;    // supplier
    QString precoCusto;
    QString valorDesconto;
    QString precoMinimo;
    QString aliquota;
    QString categoria;
    QString grupoProduto;
    QString unidade;
    QString subGrupoProduto;

    bool operator==(const ProdutoEscolhido&) const = default;
};
