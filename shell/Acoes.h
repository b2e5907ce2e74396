#pragma once
// The commands subsystems run in each other, and the value each one carries.
// Every command is a constant of this header (the list below), typed by what
// it hands over: Acao<> carries nothing, Acao<Entregas::ClienteEscolhido> a
// chosen customer... A subsystem registers the commands that open its
// windows (apps/ComandosNorvat.cpp calls the registering functions at
// start); a window that hands something to another one sends the command
// with its value:
//
//   // receiver, at start-up:
//   Acoes::Registra(Acoes::ClienteParaCheque, [](const Entregas::ClienteEscolhido& c) { ... });
//   // sender:
//   Acoes::Envia(Acoes::ClienteParaCheque, Entregas::ClienteEscolhido{codigo, nome});
//
// A wrong value type, or a command name that does not exist, does not
// compile. Sending a command nobody registered yet does nothing (false): the
// commands whose windows later subsystems build are listed in PorVir, and a
// test checks that every other command is registered by the main program.
// The right a command tests is checked by the command itself, so every way
// of reaching it refuses alike; the menu table (shell/Comandos.h) names its
// entries' commands by these constants too.

#include "nucleo/Valores.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <functional>
#include <type_traits>
#include <typeindex>
#include <vector>
#include "shell/EspacoNomes.h"

namespace nucleo { class Transacao; }

namespace shell {

// What the hand-overs carry.
namespace Entregas {

// The customer copied into the intake's boxes (Text1 18, 13, 21, 14, 22, 23,
// 24, 15, 19). The values are the ones the register stores (tax number and
// phones as digits); the street is "street-complement".
struct ClienteParaOs {
    QString codigo, nome, cpfCnpj, endereco, numero, bairro, cidade, telefone, celular;
};

// A customer chosen by code (and name) for another window.
struct ClienteEscolhido {
    enum class NovaOs {
        Nao,              // only the customer changes
        SeNenhumaEmCurso, // start a new order unless one is being entered
        Sempre,           // start a new order first
    };
    QString codigo, nome;
    NovaOs novaOs = NovaOs::Nao;
};

// The customer for a new technical visit: code, name and the address and
// phone block (EndTel).
struct ClienteParaVisita {
    QString codigo, nome, endTel;
};

// A service order chosen in a customer's history or in the quick search.
struct OsEscolhida {
    QString codOs, codOsAut, codCliente;
    int pagina = 0; // page of the card's tab control
};

// A service order opened on the technician's window by its number and
// internal key (the order search, the pending-work board).
struct OsParaTecnico {
    qint64 codOs = 0;
    qint64 codOsAut = 0;
};

// The order whose parts list opens beside the exit window, with the labour
// stored for it (0 when none).
struct OsListaPecas {
    qint64 codOs = 0;
    qint64 codOsAut = 0;
    QString nomeCliente;
    Centavos maoObra;
};

// The labour in the parts list and the amount to pay it computed (labour +
// parts), for the exit window showing order <codOsAut>.
struct MaoObraSaida {
    qint64 codOsAut = 0;
    Centavos maoObra, valorPagar;
};

// An order whose applied parts another subsystem has just changed, inside
// that subsystem's open write transaction.
struct PecasOsAlteradas {
    Transacao* transacao = nullptr;
    qint64 codOsAut = 0;
};

// An entry of the solved-defects knowledge base chosen in the defect search.
struct DefeitoEscolhido {
    qint64 codDefeito = 0;
    QString marca;
};

// The approved order handed to the checkout: its number, internal key and
// customer name, as the exit window showed them.
struct OsParaCaixa {
    qint64 codOs = 0;
    qint64 codOsAut = 0;
    QString nomeCliente;
};

// checkout
// The cheques of a checkout paid by cheque, for the cheque register: a new
// cheque set of that customer (code and name, loaded as the account
// holder), the purchase total, the sale kind ("Conserto"), the payment plan
// and the sale code the saved cheques carry (the order number).
struct ChequeDoCaixa {
    QString codCliente, nomeCliente;
    Centavos valorTotal;
    QString tipoVenda;
    QString plano;
    QString codVenda;
};

// Delivery: the pending-work board and the order search.
// A technical visit chosen in a list: its number (CodManu) and customer.
struct VisitaEscolhida {
    qint64 codManu = 0;
    QString nomeCliente;
};

} // namespace Entregas

// The product chosen in the product picker: its keys and the fields the
// receivers copy into their parts lines, as stored (money as its text, null
// as empty).
struct ProdutoEscolhido {
    QString codPeca;
    qint64 codPecAut = 0;
    QString descricao;
    QString armazenado; // storage place ("Local")
    QString precoVenda;
    QString revendedor; // supplier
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

namespace Acoes {

// The value of a command that carries none.
struct Nada {};

// A command: its name, and by its type what it carries.
template <class Valor = Nada>
struct Acao {
    const char* nome;
    QString Nome() const { return QString::fromLatin1(nome); }
};

// Every command: name, what it carries. The name is the constant's name.
//
// Hand-overs (what each receiver does with its value):
//   NovaOsEntradaParaCliente (ClienteParaOs): the customer register's
//       "Nova &O.S" with OSAbreCompleta not "True". The intake shows itself,
//       presses its button 0 (a new service order) and copies the fields into
//       its customer boxes, whatever its answer to "Incluir mesmo cliente ?".
//   NovaOsCompletaParaCliente (ClienteEscolhido): the same with
//       OSAbreCompleta "True". The card shows itself, presses its button 0,
//       loads the customer by its code, takes the focus and shows page 0.
//   NovaVisitaParaCliente (ClienteParaVisita): "O.S &Visita". The visit
//       window shows itself, presses its button 0 and puts the code in
//       Label1(0), the name as the text of Combo1 and the address block in
//       Text1(2).
//   ClienteParaOsEntrada (ClienteEscolhido): the customer picker's choice for
//       a service order, OSAbreCompleta not "True". When novaOs asks for it
//       and no order is being entered, the intake presses its button 0 first;
//       then it loads the customer by code into the order. The picker neither
//       shows nor focuses it.
//   ClienteParaOsCompleta (ClienteEscolhido): the same for the card, which
//       then shows itself, takes the focus and shows page 0.
//   ClienteParaCheque (ClienteEscolhido): the picker's choice for the cheque
//       register, which loads the customer and takes the focus.
//   MostraOsSaida (OsEscolhida): a service order of the customer's history or
//       of the quick search, OSAbreCompleta not "True": the exit window shows
//       the order with exactly that number (and customer code, when given).
//   MostraOsCompleta (OsEscolhida): the same on the card, by number and
//       internal key (CodOsAut); it shows itself, takes the focus and shows
//       the page given.
//   ProdutoParaOsTecnico (ProdutoEscolhido): the technician's parts list adds
//       the part, or raises its quantity by one when a line holds exactly
//       that code; the picker stays open.
//   ProdutoParaOsCompleta (ProdutoEscolhido): the same on the complete
//       card's parts list; the picker stays open.
//   ProdutoParaVisita (ProdutoEscolhido): the visit window loads the product
//       with exactly that code into the current row of its material grid and
//       moves to the next cell; the picker closes.
//   MostraOsTecnico (OsParaTecnico): the technician's window shows the order
//       by its number and internal key, and shows itself.
//   AbreListaPecas (OsListaPecas): the exit window's "&Peças aplicadas": the
//       parts list opens beside it for that order.
//   GravaMaoObraSaida (MaoObraSaida): the parts list's save of a changed
//       labour value, answered by the exit window when it shows that order.
//   HabilitaAlteracaoSaida (MaoObraSaida): a key the parts list allowed in
//       its labour box: the exit window showing that order enters its edit
//       state ("Sal&var" / "&Cancelar"), its save storing the parts list's
//       labour.
//   ValorPagarSaida (MaoObraSaida): every totals run of the parts list: the
//       exit window showing that order writes the amount into its box.
//   TotaisOsDasPecas (PecasOsAlteradas): parts sent to an order or taken
//       off it outside the bench (the parts-out window): the order's stored
//       totals are computed again from its lines and written in the same
//       transaction; a failure throws and the caller's write rolls back.
//   FechaSaida: the parts list's "&Incluir peças": the exit window closes
//       (its own closing question applies).
//   MostraDefeito (DefeitoEscolhido): the knowledge base shows exactly that
//       entry.
//   RegistraValorSaida (OsParaCaixa): the delivery of an approved order: the
//       checkout shows it for payment and registers its exit.
//   ChequeDoCaixa (ChequeDoCaixa): the checkout's cheque payment: the cheque
//       register shows itself, starts a new cheque set, loads the customer
//       and fills total, sale kind and plan; its saved cheques carry codVenda.
//   NovaOsCompleta: the side menu's new service order with OSAbrePesquisa
//       not "True" and OSAbreCompleta "True": the card shows itself and
//       presses its button 0 (needs OsEntAl).
//   MostraOsCompletaImagem (OsEscolhida): the quick search's order (number
//       and internal key) on the card, on its page 2 ("Imagem aparelho").
//   AbrePesquisaProdutoVisita (QString): opens the product picker for the
//       visit window's material grid with the text of its current cell, which
//       the picker searches once by description (soft-deleted products too).
//   MostraVisita (VisitaEscolhida): a visit chosen in the pending-work
//       board's visit list or in the order search in visit mode: the visit
//       window shows the visit with exactly that number (and customer name),
//       shows itself and takes the focus; a number not found leaves it as it
//       was.
//   NovaVisita: the order search's "&Incluir novo pedido de Visita": the
//       visit window shows itself and presses its button 0 ("&Incluir").
#define NORVAT_ACOES(X)                                  \
    /* shell: start-up, login, main window */            \
    X(MostraTelaInicial, Nada)                           \
    X(AbreLogin, Nada)                                   \
    X(FechaLogin, Nada)                                  \
    X(SaiUsuario, Nada)                                  \
    X(FuncaoInicioBarra, Nada)                           \
    X(MostraPrincipal, Nada)                             \
    X(RecarregaPrincipal, Nada)                          \
    X(CarregaFotoPrincipal, Nada)                        \
    X(MostraBuscaRapida, Nada)                           \
    X(FocaBuscaRapida, Nada)                             \
    X(FechaBuscaRapida, Nada)                            \
    X(MostraMenuLateral, Nada)                           \
    X(CarregaImagemUsuario, Nada)                        \
    X(AbreVendas, Nada)                                  \
    X(AbreBlocoNotas, Nada)                              \
    X(AbreCalculadora, Nada)                             \
    X(AbreForum, Nada)                                   \
    X(VerificaVersao, Nada)                              \
    X(ProcuraAtualizacao, Nada)                          \
    X(AbreSobre, Nada)                                   \
    X(Sair, Nada)                                        \
    X(MostraPendencia, Nada)                             \
    X(FechaPendencia, Nada)                              \
    X(AbreBackup, Nada)                                  \
    X(AbreRestauracao, Nada)                             \
    X(AbreTesteBackup, Nada)                             \
    X(AbreConfiguracao, Nada)                            \
    X(AbreRegistrosLogs, Nada)                           \
    X(AbreDefeito, Nada)                                 \
    X(AbreOsTecnico, Nada)                               \
    /* people registers */                               \
    X(NovoCliente, Nada)                                 \
    X(AbrePesquisaCliente, Nada)                         \
    X(NovaOsPesquisaCliente, Nada)                       \
    X(NovoFornecedor, Nada)                              \
    X(AbrePesquisaFornecedor, Nada)                      \
    X(AbreFuncionario, Nada)                             \
    X(AbreAgenda, Nada)                                  \
    X(AbrePesquisaContato, Nada)                         \
    /* products and stock */                             \
    X(NovoProduto, Nada)                                 \
    X(AbrePesquisaProduto, Nada)                         \
    X(AbrePesquisaProdutoKit, Nada)                      \
    X(AbrePesquisaProdutoOs, Nada)                       \
    X(AbrePesquisaProdutoCompleta, Nada)                 \
    X(AbrePesquisaProdutoVisita, QString)                \
    X(AbrePedidoMaterial, Nada)                          \
    X(AbreEstoque, Nada)                                 \
    X(AbreAlteraPreco, Nada)                             \
    /* service orders, visits, cheques, accounts */      \
    X(NovaOsEntrada, Nada)                               \
    X(AbrePesquisaOsEntrada, Nada)                       \
    X(AbrePesquisaOsSaida, Nada)                         \
    X(AbrePesquisaOsTecnico, Nada)                       \
    X(AbrePesquisaOsVisita, Nada)                        \
    X(MostraOsCompletaImagem, Entregas::OsEscolhida)     \
    X(NovoCheque, Nada)                                  \
    X(AbrePesquisaCheque, Nada)                          \
    X(AbreContaReceber, Nada)                            \
    X(AbreMovimento, Nada)                               \
    /* hand-overs */                                     \
    X(NovaOsEntradaParaCliente, Entregas::ClienteParaOs) \
    X(NovaOsCompletaParaCliente, Entregas::ClienteEscolhido) \
    X(NovaVisitaParaCliente, Entregas::ClienteParaVisita) \
    X(ClienteParaOsEntrada, Entregas::ClienteEscolhido)  \
    X(ClienteParaOsCompleta, Entregas::ClienteEscolhido) \
    X(ClienteParaCheque, Entregas::ClienteEscolhido)     \
    X(MostraOsSaida, Entregas::OsEscolhida)              \
    X(MostraOsCompleta, Entregas::OsEscolhida)           \
    X(ProdutoParaOsTecnico, ProdutoEscolhido)            \
    X(ProdutoParaOsCompleta, ProdutoEscolhido)           \
    X(ProdutoParaVisita, ProdutoEscolhido)               \
    X(MostraOsTecnico, Entregas::OsParaTecnico)          \
    X(AbreListaPecas, Entregas::OsListaPecas)            \
    X(GravaMaoObraSaida, Entregas::MaoObraSaida)         \
    X(HabilitaAlteracaoSaida, Entregas::MaoObraSaida)    \
    X(ValorPagarSaida, Entregas::MaoObraSaida)           \
    X(TotaisOsDasPecas, Entregas::PecasOsAlteradas)      \
    X(FechaSaida, Nada)                                  \
    X(MostraDefeito, Entregas::DefeitoEscolhido)         \
    X(RegistraValorSaida, Entregas::OsParaCaixa)         \
    /* checkout */                                       \
    X(ChequeDoCaixa, Entregas::ChequeDoCaixa)            \
    /* delivery: pending-work board, order search */     \
    X(MostraVisita, Entregas::VisitaEscolhida)           \
    X(NovaVisita, Nada)                                   \
    /* complete order card */                            \
    X(NovaOsCompleta, Nada)

#define NORVAT_ACAO_CONSTANTE(nome, Valor) inline constexpr Acao<Valor> nome{#nome};
NORVAT_ACOES(NORVAT_ACAO_CONSTANTE)
#undef NORVAT_ACAO_CONSTANTE

// The commands whose receivers are not built yet: a hand-over sent before
// its receiver exists goes here, and its subsystem takes it off the list
// when it registers it. Every receiver is built now.
inline constexpr std::array<const char*, 0> PorVir{};

// Every command of the list above with the type of its value.
struct Catalogado {
    QString nome;
    std::type_index valor;
};
std::vector<Catalogado> Catalogo();

// The registry (not for direct use: Registra/Envia/Executa below).
void RegistraBruto(const QString& nome, std::type_index valor, std::function<void(const void*)> acao);
bool EnviaBruto(const QString& nome, std::type_index valor, const void* dado);

template <class Valor>
void Registra(Acao<Valor> acao, std::type_identity_t<std::function<void(const Valor&)>> receptor)
{
    RegistraBruto(acao.Nome(), typeid(Valor),
                  [r = std::move(receptor)](const void* dado) { r(*static_cast<const Valor*>(dado)); });
}
inline void Registra(Acao<> acao, std::function<void()> receptor)
{
    RegistraBruto(acao.Nome(), typeid(Nada), [r = std::move(receptor)](const void*) { r(); });
}

// Runs the command with the value; false when nobody registered it.
template <class Valor>
bool Envia(Acao<Valor> acao, const std::type_identity_t<Valor>& valor)
{
    return EnviaBruto(acao.Nome(), typeid(Valor), &valor);
}
inline bool Executa(Acao<> acao)
{
    const Nada nada;
    return EnviaBruto(acao.Nome(), typeid(Nada), &nada);
}

// By name, for the menu table: a command that carries nothing.
bool Existe(const QString& nome);
bool Executa(const QString& nome);
// The registered commands and the type each one's receiver takes.
QStringList Nomes();
std::type_index TipoRegistrado(const QString& nome);
// Forgets every command (tests).
void Limpa();

} // namespace Acoes

} // namespace shell
