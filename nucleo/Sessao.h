#pragma once
// Sessao: who works at this program and where. The program (Norvat or
// Kasslo) owns one; every window that reads the user, a right, a company
// switch or the database folder gets a reference to it when it is made, and
// a window that opens another passes its own. Tests make one in their
// fixture.
//
//  - the logged user (name, code, photo) and the technician the windows
//    propose (the user at login, another one chosen on a work order);
//  - the user's rights, one Direito per column of table Usuario: a right
//    allows when the column held yes (or null); UsuarioSe, "the user
//    identifies again before each save or delete", is a flag of its own;
//  - the re-identification's state (attempts, context word, whether the
//    person identified, and the login generation that lent rights belong
//    to);
//  - the company switches of table Empresa, typed;
//  - the place: database folder, server or workstation, computer name,
//    whether the shared connection opened, the colours of Norvat.ini.

#include <QDate>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <array>
#include <bitset>
#include <optional>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

// The rights, named and ordered as the columns of Usuario the login copies.
enum class Direito {
    ClienteLe, ClienteAl, OsEntLe, OsEntAl, OsSaiLe, OsSaiAl, OsTecLe, OsTecAl,
    ProdutoLe, ProdutoAl, FornecedorLe, FornecedorAl, FuncionarioLe, FuncionarioAl,
    Backup, Configuracao, TesteBackup, VendasLe, VendasAl, Movimento, Registro,
    PedidoLe, PedidoAl, Permanente, chequeLe, chequeAl, ContaLe, ContaAl, AltOrca, AltOs,
};
inline constexpr int QuantosDireitos = int(Direito::AltOs) + 1;

// Every right, in the order above.
const std::array<Direito, QuantosDireitos>& TodosDireitos();
// The column of Usuario that holds the right ("ClienteLe", ...).
const char* ColunaDireito(Direito direito);
// The column that holds UsuarioSe.
inline constexpr char ColunaUsuarioSe[] = "UsuarioSe";

// A set of rights: the ones that allow.
class Direitos {
public:
    bool Permite(Direito d) const { return bits_.test(std::size_t(d)); }
    void Poe(Direito d, bool permite) { bits_.set(std::size_t(d), permite); }
    void Zera() { bits_.reset(); }
    bool Vazio() const { return bits_.none(); }
    bool operator==(const Direitos&) const = default;

private:
    std::bitset<QuantosDireitos> bits_;
};

struct UsuarioSessao {
    QString nome;   // UsuarioLogado: empty when nobody is logged in
    QString codigo; // CodUsuarioLogado
    QString foto;   // FotoUsuario: the photo's file
};

// The technician a work order proposes (the logged user at login).
struct TecnicoSessao {
    QString codigo; // CodTecnicoAtual
    QString nome;   // NomeTecnicoAtual
};

// The re-identification before a save (shell/Identificacao.h).
struct Reidentificacao {
    short tentativas = 0;      // wrong passwords typed in a row (TentativasSenha)
    QString contexto;          // the context word the identification resumes (ContextoSenha)
    bool identificado = false; // the person identified for the resumed command (UsuarioIdentificado)
    // Grows at every login and log-out: rights lent by a re-identification
    // belong to the login they were lent in.
    unsigned geracaoLogin = 0;
};

// The switches of the one row of Empresa, as the start-up reads them.
struct ChavesEmpresa {
    bool OsCaixa = false;        // a delivered order goes to the cash desk
    bool PorcentSN = false;      // the service type proposes a percentage
    bool DadoNota = false;       // print the invoice data
    bool AtivaSer = false;       // the services list of the intake
    bool AtivaDef = false;       // the defects list of the intake
    bool TipoLetra = false;      // letters typed become capitals
    bool Menuusuario = false;    // each user keeps a side menu
    bool OSAbrePesquisa = false; // a new order starts at the customer search
    bool OSAbreCompleta = false; // orders open on the complete card
    bool AtivaOs = false;        // the order counter is typed by hand
    bool AtivaOsFabrica = false; // the maker's order counter likewise
    double DiaAviso = 0;         // days before a promised date that warn
    QDate DataBackup;            // the last backup (invalid: none)
    QString DefineMenu;          // the side menu's group ("4", "10-Venda": its first characters)
    QString PastaImagem;         // the picture folder as stored
    QString NomeServidor;        // the server's name shown on workstations
    QString TesteOk;             // the text of the last connection test
};

// Where this program runs.
struct LocalSessao {
    QString caminhoBanco;      // CaminhoBanco: the folder of Norvat.mdb
    bool servidor = true;      // ServidorLocal: the computer that holds the database
    QString computador;        // ComputadorLocal
    // BancoConectado: true after the shared connection opened, false after
    // it failed, empty before either.
    std::optional<bool> conectado;
    // The colours of Norvat.ini as Windows numbers (empty: not a number).
    std::optional<qint64> corFundoForm;
    std::optional<qint64> corFundoCampo;
};

// A release of a finished order ("LiberaAltOs") in force for one window:
// the lending person's rights and name, for the login it was given in.
struct LiberacaoJanela {
    Direitos direitos;
    QString nome;
    unsigned geracao = 0;
};

class Sessao {
public:
    UsuarioSessao usuario;
    TecnicoSessao tecnico;
    Direitos direitos;
    // UsuarioSe: the user identifies again before each save or delete.
    bool identificaAoGravar = false;
    Reidentificacao identificacao;
    ChavesEmpresa empresa;
    LocalSessao local;
    // The releases in force, by window, and the window that asked for one
    // and waits for the identification.
    QHash<const QObject*, LiberacaoJanela> liberacoes;
    QPointer<QObject> pedeLiberacao;

    bool Permite(Direito d) const { return direitos.Permite(d); }
    void Concede(Direito d, bool permite = true) { direitos.Poe(d, permite); }
    // Every right off and UsuarioSe off (log-out); a new login generation.
    void ZeraDireitos();
    // Who and what: user, technician, rights, re-identification (log-out of
    // the program's start).
    void ZeraUsuario();
};

// A yes/no switch as the database or a settings window hands it, read as
// every yes/no is read (EhSim, Valores.h).
bool SimNao(const QVariant& valor);

} // namespace nucleo
