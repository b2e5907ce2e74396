#pragma once
// Hand-overs from the people registers to windows of other subsystems (the
// service-order intake, the complete card, the visit window, the exit window,
// the cheque register), which the registers do not link.
//
// The sender fills one of the structures below and calls Envia(command,
// value): the value is held while the receiver's command (shell/Acoes.h)
// runs, and the receiver reads it with Recebe<T>(). Outside a command nothing
// is held. Envia returns false when no window registered the command yet
// (nothing happens then).
//
//   // receiver, at start-up:
//   Acoes::Registra(Entregas::NovaOsEntrada, [] {
//       if (const auto* c = Entregas::Recebe<Entregas::ClienteParaOs>()) ...
//   });
//
// Commands and what each receiver does with its value:
//   NovaOsEntrada  ("NovaOsEntradaParaCliente", ClienteParaOs): the customer
//       register's "Nova &O.S" with OSAbreCompleta not "True". The intake
//       shows itself, presses its button 0 (a new service order) and copies
//       the fields into its customer boxes, whatever its answer to "Incluir
//       mesmo cliente ?".
//   NovaOsCompleta ("NovaOsCompletaParaCliente", ClienteEscolhido): the same
//       with OSAbreCompleta "True". The card shows itself, presses its button
//       0, loads the customer by its code, takes the focus and shows page 0.
//   NovaVisita     ("NovaVisitaParaCliente", ClienteParaVisita): "O.S
//       &Visita". The visit window shows itself, presses its button 0 and
//       puts the code in Label1(0), the name as the text of Combo1 and the
//       address block in Text1(2).
//   ClienteParaOsEntrada ("ClienteParaOsEntrada", ClienteEscolhido): the
//       customer picker's choice for a service order, OSAbreCompleta not
//       "True". When novaOs asks for it and no order is being entered, the
//       intake presses its button 0 first; then it loads the customer by code
//       into the order. The picker neither shows nor focuses it.
//   ClienteParaOsCompleta ("ClienteParaOsCompleta", ClienteEscolhido): the
//       same for the card, which then shows itself, takes the focus and shows
//       page 0.
//   ClienteParaCheque ("ClienteParaCheque", ClienteEscolhido): the picker's
//       choice for the cheque register, which loads the customer and takes
//       the focus.
//   MostraOsSaida  ("MostraOsSaida", OsEscolhida): a service order of the
//       customer's history, OSAbreCompleta not "True": the exit window shows
//       the order with exactly that number and customer code.
//   MostraOsCompleta ("MostraOsCompleta", OsEscolhida): the same on the card,
//       by number and internal key (CodOsAut); it shows itself, takes the
//       focus and shows the page given.

#include <QString>
#include <any>

namespace Entregas {

inline const QString NovaOsEntrada = QStringLiteral("NovaOsEntradaParaCliente");
inline const QString NovaOsCompleta = QStringLiteral("NovaOsCompletaParaCliente");
inline const QString NovaVisita = QStringLiteral("NovaVisitaParaCliente");
inline const QString ClienteParaOsEntrada = QStringLiteral("ClienteParaOsEntrada");
inline const QString ClienteParaOsCompleta = QStringLiteral("ClienteParaOsCompleta");
inline const QString ClienteParaCheque = QStringLiteral("ClienteParaCheque");
inline const QString MostraOsSaida = QStringLiteral("MostraOsSaida");
inline const QString MostraOsCompleta = QStringLiteral("MostraOsCompleta");

// The customer copied into the intake's boxes (Text1 18, 13, 21, 14, 22, 23,
// 24, 15, 19). The values are the ones the register stores (tax number and
// phones as digits); the street is "street-complement".
struct ClienteParaOs {
    QString codigo, nome, cpfCnpj, endereco, numero, bairro, cidade, telefone, celular;
};

// A customer chosen by code (and name) for another window.
struct ClienteEscolhido {
    enum class NovaOs {
        Nao,            // only the customer changes
        SeNenhumaEmCurso, // start a new order unless one is being entered
        Sempre,         // start a new order first
    };
    QString codigo, nome;
    NovaOs novaOs = NovaOs::Nao;
};

// The customer for a new technical visit: code, name and the address and
// phone block (EndTel).
struct ClienteParaVisita {
    QString codigo, nome, endTel;
};

// A service order chosen in a customer's history.
struct OsEscolhida {
    QString codOs, codOsAut, codCliente;
    int pagina = 0; // page of the card's tab control
};

// Runs <comando> while <valor> is held; false when the command is not
// registered.
bool Envia(const QString& comando, std::any valor);
// The value held for the command that runs now (empty outside one).
const std::any& Atual();

template <class T>
const T* Recebe()
{
    return std::any_cast<T>(&Atual());
}

} // namespace Entregas
