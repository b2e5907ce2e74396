#pragma once
// Fixture of the tests of the employee register, the address book and the
// list pickers: a new shop database (first user "ADMIN" / "segredo", code 1,
// every right), services that also record the file names proposed by save
// dialogs, the registers' commands, and counters for the change-of-user
// window's commands.

#include "registers/Cadastros.h"
#include "registers/Pessoas.h"
#include "schema/testes/BancoLoja.h"
#include "registers/EspacoNomes.h"

namespace registers {

// Desktop services that also keep what a save dialog proposed.
class ServicosPessoas : public ServicosTeste {
public:
    QString EscolheArquivoSalvar(const QString& titulo, const QString& sugestao, const QString& filtro) override
    {
        sugestoes << sugestao;
        return ServicosTeste::EscolheArquivoSalvar(titulo, sugestao, filtro);
    }
    QStringList sugestoes;
};

class BancoPessoas : public BancoLoja<ServicosPessoas> {
protected:
    int fechaLogin = 0;
    int abreLogin = 0;

    void SetUp() override
    {
        PreparaBanco(ModeloBancoNovo(QStringLiteral("segredo")));
        sessao.empresa.PastaImagem = QStringLiteral("Norvat\\Imagem");
        sessao.usuario.nome = QStringLiteral("ADMIN");
        sessao.identificaAoGravar = false;
        sessao.empresa.TipoLetra = false;
        RegistraComandosCadastros(sessao);
        RegistraComandosPessoas(sessao);
        Acoes::Registra(Acoes::FechaLogin, [this] { ++fechaLogin; });
        Acoes::Registra(Acoes::AbreLogin, [this] { ++abreLogin; });
    }

    // An employee with no right (every right 0) unless the extras say so.
    qint64 InsereUsuario(qint64 codigo, const QString& nome, QHash<QString, QVariant> extras = {})
    {
        extras.insert(QStringLiteral("CodUsuario"), codigo);
        extras.insert(QStringLiteral("NomeUsuario"), nome);
        return Insere(QStringLiteral("Usuario"), extras);
    }

    QVariant Usuario(qint64 codigo, const QString& coluna)
    {
        return banco.Valor(
            QStringLiteral("SELECT %1 FROM Usuario WHERE CodUsuario = ? ORDER BY rowid").arg(Banco::Nome(coluna)),
            {codigo});
    }
};

} // namespace registers
