// The register contract (janelas/testes/ContratoCadastro.h) over the
// registers of this folder: customer, supplier, employee and address book.

#include "BancoCadastros.h"
#include "BancoPessoas.h"

#include "janelas/testes/ContratoCadastro.h"
#include "registers/Agenda.h"
#include "registers/Cliente.h"
#include "registers/Fornecedor.h"
#include "registers/Funcionario.h"
#include "registers/EspacoNomes.h"

namespace registers {

namespace {

// The fixtures with what the traits use made public.
struct CadastrosComuns : BancoCadastros {
    using BancoCadastros::banco;
    using BancoCadastros::InsereCliente;
    using BancoCadastros::InsereFornecedor;
};
struct CadastrosPessoas : BancoPessoas {
    using BancoPessoas::banco;
    using BancoPessoas::Insere;
    using BancoPessoas::InsereUsuario;
};

// Describes one register to the typed contract through static members, so the shared tests need no
// object of this type. Whatever a trait leaves out, as this one does ExclusaoLogica, can only come
// from TracoCadastro.
struct RegistroCliente : TracoCadastro<CadastrosComuns> {
    using Janela = Cliente;
    static std::optional<Direito> DireitoGrava() { return Direito::ClienteAl; }
    static QString Tabela() { return QStringLiteral("Cliente"); }
    static QString ColunaNome() { return QStringLiteral("NomeCliente"); }
    // Another box of the record and its column (stored as digits).
    static QString ColunaOutra() { return QStringLiteral("Telefone"); }
    // This index and ColunaOutra must mean the same field, since Insere fills the column and the
    // box is where its value shows. Change one only together with the other.
    static constexpr int CaixaOutra = 7;
    static constexpr int LimiteNome = 150;
    static qint64 Insere(CadastrosComuns& b, const QString& nome, const QString& outra)
    {
        // ColunaOutra() is reused as the key, so the value lands in the very column the trait
        // reports. The code is fixed at 1, whatever the name.
        return b.InsereCliente(QStringLiteral("1"), nome, {{ColunaOutra(), outra}});
    }
};

struct RegistroFornecedor : TracoCadastro<CadastrosComuns> {
    using Janela = Fornecedor;
    // Without this right Salvar loads Negado and leaves the row as it was, as
    // DireitoReidentificacaoEBusca in FornecedorTeste shows.
    static std::optional<Direito> DireitoGrava() { return Direito::FornecedorAl; }
    static QString Tabela() { return QStringLiteral("Fornecedor"); }
    static QString ColunaNome() { return QStringLiteral("NomeEmpresa"); }
    static QString ColunaOutra() { return QStringLiteral("TelFax"); }
    static constexpr int CaixaOutra = 6;
    static constexpr int LimiteNome = 90;
    static qint64 Insere(CadastrosComuns& b, const QString& nome, const QString& outra)
    {
        return b.InsereFornecedor(1, nome, {{ColunaOutra(), outra}});
    }
};

// The employee register: deleting is always physical; the shop's first
// user is removed so the list can be empty.
struct RegistroFuncionario : TracoCadastro<CadastrosPessoas> {
    using Janela = Funcionario;
    static std::optional<Direito> DireitoGrava() { return Direito::FuncionarioAl; }
    static QString Tabela() { return QStringLiteral("Usuario"); }
    static QString ColunaNome() { return QStringLiteral("NomeUsuario"); }
    static QString ColunaOutra() { return QStringLiteral("Telefone"); }
    static constexpr int CaixaOutra = 3;
    static constexpr bool ExclusaoLogica = false;
    // The statement has no WHERE, so it empties the whole table. It has to run before Insere, or
    // the inserted employee would go too.
    static void Prepara(CadastrosPessoas& b) { b.banco.Altera(QStringLiteral("DELETE FROM Usuario")); }
    static qint64 Insere(CadastrosPessoas& b, const QString& nome, const QString& outra)
    {
        return b.InsereUsuario(1, nome, {{ColunaOutra(), outra}});
    }
};

// The address book: no right, physical delete, codes given by the database.
struct RegistroAgenda : TracoCadastro<CadastrosPessoas> {
    using Janela = Agenda;
    // An empty optional keeps the return type of the other traits, so the contract can ask this
    // register the same question.
    static std::optional<Direito> DireitoGrava() { return std::nullopt; }
    static QString Tabela() { return QStringLiteral("Contato"); }
    static QString ColunaNome() { return QStringLiteral("Nome"); }
    static QString ColunaOutra() { return QStringLiteral("Telefone"); }
    static constexpr int CaixaOutra = 2;
    static constexpr int LimiteNome = 49;
    static constexpr bool ExclusaoLogica = false;
    static qint64 Insere(CadastrosPessoas& b, const QString& nome, const QString& outra)
    {
        // No code is passed in, so a test that needs it must use the returned value.
        return b.Insere(QStringLiteral("Contato"), {{ColunaNome(), nome}, {ColunaOutra(), outra}});
    }
};

} // namespace

using RegistrosCadastros =
    ::testing::Types<RegistroCliente, RegistroFornecedor, RegistroFuncionario, RegistroAgenda>;
// Runs each test registered in ContratoCadastro once per type in the list, four times here. A new
// register needs its own trait and an entry in RegistrosCadastros, otherwise its trait compiles
// but is not tested.
INSTANTIATE_TYPED_TEST_SUITE_P(Cadastros, ContratoCadastro, RegistrosCadastros);

} // namespace registers
