#pragma once
// Fixture of the tests of the employee register, the address book and the
// list pickers: a new shop database made by the schema module (CriaBancoNovo,
// with the first user "ADMIN" / "segredo", code 1, every right; made once per
// run and copied for each test) in a temporary folder that CaminhoBanco
// names, scripted desktop services that also record the file names proposed
// by save dialogs, the commands of the registers, and counters for the
// change-of-user window's commands.

#include "platform/Banco.h"
#include "platform/Janelas.h"
#include "platform/testes/PastaTeste.h"
#include "platform/testes/ServicosTeste.h"
#include "registers/Cadastros.h"
#include "registers/Pessoas.h"
#include "schema/BancoNovo.h"
#include "shell/Acoes.h"
#include "shell/Variaveis.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

inline QString ModeloBancoPessoas()
{
    static QTemporaryDir pasta;
    static const QString caminho = [] {
        const QString arquivo = pasta.filePath(QStringLiteral("Norvat.mdb"));
        QString erro;
        if (!CriaBancoNovo(arquivo, QStringLiteral("ADMIN"), QStringLiteral("segredo"), &erro)) {
            ADD_FAILURE() << erro.toStdString();
            return QString();
        }
        return arquivo;
    }();
    return caminho;
}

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

class BancoPessoas : public ::testing::Test {
protected:
    PastaTeste pasta;
    ServicosPessoas servicos;
    Banco banco;
    int fechaLogin = 0;
    int abreLogin = 0;

    void SetUp() override
    {
        Variaveis::ZeraVariaveis();
        const QString modelo = ModeloBancoPessoas();
        ASSERT_FALSE(modelo.isEmpty());
        ASSERT_TRUE(QFile::copy(modelo, pasta.Arquivo(QStringLiteral("Norvat.mdb"))));
        QFile::setPermissions(pasta.Arquivo(QStringLiteral("Norvat.mdb")), QFile::ReadOwner | QFile::WriteOwner);
        Variaveis::CaminhoBanco = pasta.Caminho();
        Variaveis::PastaImagem = QStringLiteral("Norvat\\Imagem");
        ASSERT_TRUE(banco.Abre(pasta.Caminho()));
        Variaveis::UsuarioLogado = QStringLiteral("ADMIN");
        Variaveis::UsuarioSe = 0;
        Variaveis::TipoLetra = QStringLiteral("False");
        Acoes::Limpa();
        RegistraComandosCadastros();
        RegistraComandosPessoas();
        Acoes::Registra(QStringLiteral("FechaLogin"), [this] { ++fechaLogin; });
        Acoes::Registra(QStringLiteral("AbreLogin"), [this] { ++abreLogin; });
    }

    void TearDown() override
    {
        Janelas::DescarregaTodas();
        Apaga();
        banco.Fecha();
        Acoes::Limpa();
        Variaveis::ZeraVariaveis();
    }

    // Destroys the windows whose deletion is pending.
    static void Apaga() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Types a text into a box key by key, as the user does ('\n' is Enter).
    static void Tecla(QWidget* alvo, const QString& texto)
    {
        for (QChar ch : texto) {
            int codigo = ch.toUpper().unicode() <= 0xff ? ch.toUpper().unicode() : int(Qt::Key_unknown);
            QString escrito(ch);
            if (ch == QLatin1Char('\n')) {
                codigo = Qt::Key_Return;
                escrito = QStringLiteral("\r");
            }
            QKeyEvent aperta(QEvent::KeyPress, codigo, Qt::NoModifier, escrito);
            QApplication::sendEvent(alvo, &aperta);
            QKeyEvent solta(QEvent::KeyRelease, codigo, Qt::NoModifier, escrito);
            QApplication::sendEvent(alvo, &solta);
        }
    }

    // The focus leaving (or entering) a control for a reason of the user's.
    static void Foco(QWidget* alvo, QEvent::Type tipo, Qt::FocusReason motivo = Qt::TabFocusReason)
    {
        QFocusEvent e(tipo, motivo);
        QApplication::sendEvent(alvo, &e);
    }

    // Inserts a row with the given columns (the others take their defaults).
    qint64 Insere(const QString& tabela, const QHash<QString, QVariant>& valores)
    {
        QStringList nomes, marcas;
        QVariantList dados;
        for (auto it = valores.constBegin(); it != valores.constEnd(); ++it) {
            nomes << Banco::Nome(it.key());
            marcas << QStringLiteral("?");
            dados << it.value();
        }
        auto q = banco.Executa(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(Banco::Nome(tabela), nomes.join(','), marcas.join(',')),
                               dados);
        return q.lastInsertId().toLongLong();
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

    int Conta(const QString& tabela)
    {
        return banco.Valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(Banco::Nome(tabela))).toInt();
    }

    QStringList Textos() const { return servicos.Textos(); }
};
