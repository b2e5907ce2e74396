/*
 * Asks for the first user's name and password and has the new database made from them. The
 * constructor ties the two buttons to Cria and Cancela. Cria reads the boxes, checks them with
 * ValidaPrimeiroUsuario, calls CriaBancoNovo with the path given at construction and accepts the
 * dialog when that succeeds. After a refusal or a failure the dialog stays open for another try.
 */
#include "schema/CriaBancoDialogo.h"

#include "platform/Servicos.h"
#include "schema/BancoNovo.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include "schema/EspacoNomes.h"

namespace schema {

namespace {
const char* const Titulo = "Novo banco de dados";
}

CriaBancoDialogo::CriaBancoDialogo(const QString& caminho, QWidget* parent) : QDialog(parent), caminho_(caminho)
{
    setObjectName(QStringLiteral("CriaBancoDialogo"));
    setWindowTitle(QString::fromUtf8(Titulo));

    auto* aviso = new QLabel(QStringLiteral("Não existe banco de dados nesta pasta. Será criado um banco de dados "
                                            "novo.\nDigite o nome e a senha do primeiro usuário, que terá acesso a "
                                            "todo o sistema."),
                             this);
    aviso->setObjectName(QStringLiteral("Label1"));
    aviso->setWordWrap(true);

    auto* campos = new QFormLayout;
    // Same order as the enum Caixas, which is used to index the boxes. Box 0, the name, is the one
    // that shows its text.
    const char* rotulos[3] = {"Nome", "Senha", "Confirma "};
    for (int i = 0; i < 3; ++i) {
        text1_[i] = new QLineEdit(this);
        text1_[i]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        if (i > 0)
            text1_[i]->setEchoMode(QLineEdit::Password);
        campos->addRow(QString::fromUtf8(rotulos[i]), text1_[i]);
    }

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    // Same order as the enum Botoes, which the connections below rely on.
    const char* legendas[2] = {"&Criar", "&Cancelar"};
    for (int i = 0; i < 2; ++i) {
        botao_[i] = new QPushButton(QString::fromUtf8(legendas[i]), this);
        botao_[i]->setObjectName(QStringLiteral("Botao(%1)").arg(i));
        // Buttons of a QDialog are auto-default, so a focused Cancelar would take the Enter key;
        // with this off, Enter goes to Criar.
        botao_[i]->setAutoDefault(false);
        botoes->addWidget(botao_[i]);
    }
    connect(botao_[Botoes::Criar], &QPushButton::clicked, this, &CriaBancoDialogo::Cria);
    connect(botao_[Botoes::Cancelar], &QPushButton::clicked, this, &CriaBancoDialogo::Cancela);
    botao_[Botoes::Criar]->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(aviso);
    layout->addLayout(campos);
    layout->addLayout(botoes);
    text1_[Caixas::Nome]->setFocus();
}

void CriaBancoDialogo::Cancela()
{
    reject();
}

void CriaBancoDialogo::Cria()
{
    const QString nome = text1_[Caixas::Nome]->text();
    const QString senha = text1_[Caixas::Senha]->text();
    const QString recusa = ValidaPrimeiroUsuario(nome, senha, text1_[Caixas::Confirma]->text());
    if (!recusa.isEmpty()) {
        Mensagem(recusa, Icone::Exclamacao, platform::Botoes::Ok, QString::fromUtf8(Titulo));
        // The focus goes to what must be typed again. For a blank name the passwords are kept;
        // otherwise both are cleared, as hidden text cannot be compared by eye.
        if (nome.trimmed().isEmpty()) {
            text1_[Caixas::Nome]->setFocus();
        } else {
            text1_[Caixas::Senha]->clear();
            text1_[Caixas::Confirma]->clear();
            text1_[Caixas::Senha]->setFocus();
        }
        return;
    }
    QString erro;
    // The creation runs in this thread and the window does not answer until it ends. The cursor is
    // restored before a message can appear.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool criado = CriaBancoNovo(caminho_, nome, senha, &erro);
    QApplication::restoreOverrideCursor();
    // Cleared whether or not the creation worked; after a failure the name stays and the password
    // is typed again.
    text1_[Caixas::Senha]->clear();
    text1_[Caixas::Confirma]->clear();
    if (!criado) {
        Mensagem(erro, Icone::Critico, platform::Botoes::Ok, QString::fromUtf8(Titulo));
        return;
    }
    accept();
}

} // namespace schema
