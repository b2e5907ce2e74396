/*
 * Gives each test a prepared database, a session with fixed settings and the registers' commands,
 * and builds customer and supplier rows from a code, a name and optional extra columns. A test
 * that needs other session settings has to change them after SetUp.
 */
#pragma once
// Fixture of the register tests: the base tables and the upgrade with no
// rows, the registers' commands, and helpers for customers and suppliers.

#include "registers/Cadastros.h"
#include "schema/testes/BancoLoja.h"
#include "registers/EspacoNomes.h"

namespace registers {

class BancoCadastros : public BancoLoja<> {
protected:
    void SetUp() override
    {
        PreparaBanco(ModeloBancoAtualizado());
        sessao.usuario.nome = QStringLiteral("MARIA");
        sessao.identificaAoGravar = false;
        sessao.empresa.TipoLetra = false;
        sessao.empresa.OSAbreCompleta = false;
        sessao.empresa.OSAbrePesquisa = false;
        RegistraComandosCadastros(sessao);
    }

    // The code and name replace the same columns in the extras, since inserting into a QHash
    // overwrites an existing key.
    qint64 InsereCliente(const QString& codigo, const QString& nome, QHash<QString, QVariant> extras = {})
    {
        extras.insert(QStringLiteral("CodCliente"), codigo);
        extras.insert(QStringLiteral("NomeCliente"), nome);
        if (!extras.contains(QStringLiteral("Excluidos")))
            extras.insert(QStringLiteral("Excluidos"), 0);
        return Insere(QStringLiteral("Cliente"), extras);
    }

    qint64 InsereFornecedor(qint64 codigo, const QString& nome, QHash<QString, QVariant> extras = {})
    {
        extras.insert(QStringLiteral("CodFornecedor"), codigo);
        extras.insert(QStringLiteral("NomeEmpresa"), nome);
        // Zero is only the default: a test can pass its own value, such as 1 for a soft-deleted
        // supplier.
        if (!extras.contains(QStringLiteral("Excluidos")))
            extras.insert(QStringLiteral("Excluidos"), 0);
        return Insere(QStringLiteral("Fornecedor"), extras);
    }
};

} // namespace registers
