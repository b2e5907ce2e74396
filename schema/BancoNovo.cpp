/*
 * Checks a first user's name and password and creates a shop's database, as a new file or in the
 * tables of a configured server. CriaBancoNovo validates first, then takes the server path when
 * ServicoBanco() is not empty and the file path otherwise. Both paths run AtualizaBanco before
 * they open their own write transaction, because the rows need the upgraded columns, and write the
 * company's row and the first user together in it. InsereLinha walks ColunasFinais, so a column
 * added to the schema gets a value here without an edit. A file takes its final name after the
 * commit and an integrity check.
 */
#include "schema/BancoNovo.h"

#include "nucleo/Banco.h"
#include "nucleo/Dialeto.h"
#include "nucleo/Senha.h"
#include "platform/Servicos.h"
#include "schema/AtualizaBanco.h"
#include "schema/Esquema.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <stdexcept>
#include "schema/EspacoNomes.h"

namespace schema {

using namespace Esquema;

namespace {

// Inserts one row: every column of the table gets its value from `valores`
// (by name), else 0 for a yes/no or number column and the empty text for a
// text column, as a save of the system's windows writes them.
void InsereLinha(Banco& b, const QString& tabela, const QHash<QString, QVariant>& valores)
{
    // The three lists grow together, so a name, its mark and its value keep the same position; a
    // skipped column has to be left out of all three.
    QStringList nomes, marcas;
    QVariantList dados;
    for (const Coluna& c : ColunasFinais(tabela)) {
        // The engine numbers this column itself.
        if (c.tipo == Tipo::AutoNumero)
            continue;
        QVariant v;
        if (valores.contains(c.nome)) {
            v = valores.value(c.nome);
            if (!v.isValid())
                continue; // left without a value: the start-up applies its own default
        } else if (c.tipo == Tipo::Texto || c.tipo == Tipo::Memo) {
            // Empty but not null: Qt binds a null QString as NULL, which is not what an untouched
            // box saves.
            v = QStringLiteral("");
        } else {
            v = 0;
        }
        nomes << Banco::Nome(c.nome);
        marcas << QStringLiteral("?");
        dados << v;
    }
    b.Altera(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(Banco::Nome(tabela), nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
              dados);
}

void GravaEmpresa(Banco& b)
{
    // Present in the hash but invalid, so InsereLinha leaves the column out of the INSERT. A
    // column missing from the hash would get 0 or the empty text instead.
    const QVariant nada; // no value
    // A yes is written as -1, as for the user's rights below. Switches not named here, such as
    // OsCaixa, end as 0. The print sizes are text columns, hence the quoted numbers.
    InsereLinha(b, QStringLiteral("Empresa"),
                {
                    {QStringLiteral("ImpriNome"), -1},
                    {QStringLiteral("ImpriEndereco"), -1},
                    {QStringLiteral("ImpriSite"), -1},
                    {QStringLiteral("ImpriSAC"), -1},
                    {QStringLiteral("ImpriSuporte"), -1},
                    {QStringLiteral("ImpriVendas"), -1},
                    {QStringLiteral("ImpriCPFCNPJ"), -1},
                    {QStringLiteral("NomeNegrito"), -1},
                    {QStringLiteral("TesteOk"), QStringLiteral("Conectado")},
                    {QStringLiteral("NomeTamanho"), QStringLiteral("12")},
                    {QStringLiteral("EnderecoTamanho"), QStringLiteral("10")},
                    {QStringLiteral("SiteTamanho"), QStringLiteral("10")},
                    {QStringLiteral("SacTamanho"), QStringLiteral("10")},
                    {QStringLiteral("SuporteTamanho"), QStringLiteral("10")},
                    {QStringLiteral("VendasTamanho"), QStringLiteral("10")},
                    {QStringLiteral("CpfCnpjTamanho"), QStringLiteral("8")},
                    {QStringLiteral("DiaAviso"), QStringLiteral("3")},
                    {QStringLiteral("AtivaDef"), -1},
                    {QStringLiteral("AtivaSer"), -1},
                    {QStringLiteral("DadoNota"), -1},
                    {QStringLiteral("DefineMenu"), QStringLiteral("04-Ordem serviço")},
                    {QStringLiteral("NomeServidor"), NomeDoComputador()},
                    {QStringLiteral("PastaImagem"), nada},
                    // The reminder of backups counts from the database's creation.
                    {QStringLiteral("DataBackup"), Sistema().Agora().date().toString(QStringLiteral("yyyy/MM/dd"))},
                    {QStringLiteral("CodOS"), 0},
                    {QStringLiteral("CodOSFabrica"), 0},
                });
}

// Writes user number 1 with its yes/no columns turned on. The columns come from ColunasFinais, so
// a right added to Usuario by a later step is granted here too. The password must arrive already
// encoded.
void GravaPrimeiroUsuario(Banco& b, const QString& usuario, const QString& senhaGravada)
{
    QHash<QString, QVariant> valores = {
        {QStringLiteral("CodUsuario"), 1},
        {QStringLiteral("NomeUsuario"), usuario},
        {QStringLiteral("Senha"), senhaGravada},
        {QStringLiteral("Funcao"), QStringLiteral("Administrador")},
        {QStringLiteral("UsuarioSe"), 0},
    };
    // UsuarioSe is already in the hash with 0, so the contains test keeps it from becoming -1.
    for (const Coluna& c : ColunasFinais(QStringLiteral("Usuario")))
        if (c.tipo == Tipo::SimNao && !valores.contains(c.nome))
            valores.insert(c.nome, -1);
    InsereLinha(b, QStringLiteral("Usuario"), valores);
}

// Takes the rollback journal away with the file: SQLite could apply a journal left by an
// interrupted run to a new file of the same name. A file that does not exist is no error.
void RemoveArquivos(const QString& caminho)
{
    QFile::remove(caminho);
    QFile::remove(caminho + QStringLiteral("-journal"));
}

} // namespace

// Returns the first refusal found. A name or password of spaces alone counts as empty, but the two
// passwords are compared untrimmed, so "abc" and "abc " do not match.
QString ValidaPrimeiroUsuario(const QString& usuario, const QString& senha, const QString& confirmacao)
{
    if (usuario.trimmed().isEmpty())
        return QStringLiteral("Digite o nome do usuário.");
    if (senha.trimmed().isEmpty())
        return QStringLiteral("Digite a senha do usuário.");
    if (senha != confirmacao)
        return QStringLiteral("Senha não Confere");
    return {};
}

bool CriaBancoNovo(const QString& caminho, const QString& usuario, QString senha, QString* erro)
{
    // Sets the reason and gives false in one statement; erro may be null.
    const auto falha = [erro](const QString& texto) {
        if (erro)
            *erro = texto;
        return false;
    };
    // The password stands in for its own confirmation: the comparison of the two typed texts
    // belongs to the caller, so only the emptiness checks can refuse here.
    const QString recusa = ValidaPrimeiroUsuario(usuario, senha, senha);
    if (!recusa.isEmpty())
        return falha(recusa);
    if (!ServicoBanco().isEmpty()) {
        // The shop's database server: its tables, the company's row and the
        // first user, unless it has users already.
        Banco banco;
        if (!banco.Abre(QFileInfo(caminho).absolutePath()))
            return falha(banco.Erro());
        // Tested before the upgrade and the inserts, so neither runs on a server that already has
        // users.
        if (BancoComUsuarios(banco))
            return falha(QStringLiteral("Já existe um banco de dados no servidor."));
        try {
            const QString senhaGravada = CodificaSenha(senha);
            AtualizaBanco(banco);
            // The upgrade has committed its own transaction by now. This one covers the two rows
            // alone: if it fails, both are undone and the tables stay.
            Transacao t(banco, Transacao::Escrita);
            GravaEmpresa(banco);
            GravaPrimeiroUsuario(banco, usuario.trimmed(), senhaGravada);
            t.Confirma();
        } catch (const ErroBanco& e) {
            return falha(QStringLiteral("Não foi possível criar o banco de dados no servidor: %1").arg(e.Texto()));
        }
        return true;
    }
    if (QFileInfo::exists(caminho))
        return falha(QStringLiteral("Já existe um banco de dados nesta pasta."));

    // Built in the target's folder, so the last step is a rename within one file system and not a
    // copy. Leftovers of an interrupted creation are cleared first.
    const QString provisorio = caminho + QStringLiteral(".criando");
    RemoveArquivos(provisorio);
    bool feito = false;
    {
        // The object lives only inside this block, so it is gone before the file is renamed or
        // removed; Windows can refuse both while a file is open.
        Banco banco;
        if (!banco.Cria(provisorio))
            return falha(QStringLiteral("Não foi possível criar o banco de dados nesta pasta."));
        try {
            const QString senhaGravada = CodificaSenha(senha);
            CriaTabelasBase(banco);
            AtualizaBanco(banco);
            Transacao t(banco, Transacao::Escrita);
            GravaEmpresa(banco);
            GravaPrimeiroUsuario(banco, usuario.trimmed(), senhaGravada);
            t.Confirma();
            // Runs after the commit, on the complete file. A state other than Integra leaves feito
            // false and the file is removed below.
            feito = DialetoDaConexao(banco).VerificaIntegridade(banco).estado == Integridade::Integra;
        } catch (const ErroBanco&) {
            feito = false;
        } catch (const std::runtime_error&) {
            feito = false;
        }
    }
    // QFile::rename does not overwrite: if a file called <caminho> appeared since the test above,
    // it returns false and the provisional file is discarded.
    if (!feito || !QFile::rename(provisorio, caminho)) {
        RemoveArquivos(provisorio);
        return falha(QStringLiteral("Não foi possível criar o banco de dados nesta pasta."));
    }
    return true;
}

} // namespace schema
