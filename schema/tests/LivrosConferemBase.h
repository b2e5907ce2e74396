#pragma once
// The fixture of the books' check tests: a new shop (the file, or in the
// run's server variant its copy on the server) and the statements any data
// class would write, given through the plain layer.

#include "nucleo/Banco.h"
#include "nucleo/ConfereDocumentos.h"
#include "schema/BancoNovo.h"
#include "schema/testes/BancoServidor.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include "schema/EspacoNomes.h"

// A refusal shown as its text when a test fails.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace schema {

// A new shop on the engine of the run, and a connection to it.
class LojaNova : public ::testing::Test {
protected:
    QTemporaryDir pasta;
    Banco banco;
    QString base;

    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        const QString arquivo = pasta.filePath(QStringLiteral("Norvat.mdb"));
        QString erro;
        ASSERT_TRUE(CriaBancoNovo(arquivo, QStringLiteral("ADMIN"), QStringLiteral("admin"), &erro))
            << erro.toStdString();
        if (!ServicoDeTeste().isEmpty()) {
            base = BaseDeTeste(arquivo);
            ASSERT_FALSE(base.isEmpty());
            ASSERT_TRUE(banco.AbreServidor(ServicoDeTeste(), base)) << banco.Erro().toStdString();
        } else {
            ASSERT_TRUE(banco.AbreArquivo(arquivo)) << banco.Erro().toStdString();
        }
    }
    void TearDown() override
    {
        banco.Fecha();
        ApagaBaseDeTeste(base);
    }

    int Conta(const QString& sql, const QVariantList& valores = {})
    {
        return int(banco.Inteiro(QStringLiteral("SELECT count(*) FROM ") + sql, valores));
    }
    // The text of the refusal of <grava> (a transaction of its own), or
    // "gravou" when it was committed. A refusal that is not the rules' (the
    // program's own checks and triggers) is marked "ErroBanco: ".
    QString Recusa(const std::function<void()>& grava)
    {
        try {
            Transacao t(banco);
            grava();
            t.Confirma();
        } catch (const ErroRegra& e) {
            return e.Texto();
        } catch (const ErroBanco& e) {
            return (e.DasRegras() ? QString() : QStringLiteral("ErroBanco: ")) + e.Texto();
        }
        return QStringLiteral("gravou");
    }
};

class LivrosConferem : public LojaNova {
protected:
    // A row written as a statement of any data class would.
    qint64 Movimento(const QString& tipo, const QString& cod, const QString& total, const QString& desconto,
                     const QString& pagar, const QString& pago, const QString& troco = QStringLiteral("0,00"))
    {
        return banco.Insere(QStringLiteral("INSERT INTO Movimento (TipoVenda, CodVenda, ValorTotal, ValorDesconto, "
                                           "ValorPagar, ValorPago, ValorDiferenca) VALUES (?, ?, ?, ?, ?, ?, ?) "
                                           "RETURNING rowid"),
                            {tipo, cod, total, desconto, pagar, pago, troco});
    }
    qint64 Receber(const QString& tipo, const QString& cod, const QString& parcela, const QString& total = {},
                   bool quitado = false)
    {
        return banco.Insere(QStringLiteral("INSERT INTO ContasReceber (TipoVenda, CodVenda, NomeCliente, ValorParcela, "
                                           "ValorTotal, ValorEntrada, Quitado, ValorRecebido) VALUES (?, ?, 'ANA', ?, "
                                           "?, '0,00', ?, ?) RETURNING rowid"),
                            {tipo, cod, parcela, total.isEmpty() ? parcela : total, quitado ? -1 : 0,
                             quitado ? parcela : QString()});
    }
    qint64 Cheque(const QString& cadastro, const QString& tipo, const QString& cod, const QString& numero,
                  const QString& parcela, const QString& total)
    {
        return banco.Insere(QStringLiteral("INSERT INTO CadastroCheque (CodCadastro, NomeCliente, TipoVenda, CodVenda, "
                                           "NumeroCheque, ValorParcela, ValorTotal, Quitado, Excluidos) VALUES (?, "
                                           "'ANA', ?, ?, ?, ?, ?, 0, 0) RETURNING rowid"),
                            {cadastro, tipo, cod, numero, parcela, total});
    }
};

} // namespace schema
