/*
 * Asks a person for code and password and, when they match, either grants a release or resumes the
 * command named in the session's contexto. It works in two steps: ProcuraUsuario finds the code
 * and keeps it in codigoAchado_, then ConfereSenha reads that record again and compares the
 * password. The second step depends on codigoAchado_, so a code must have been found first. The
 * window closes after a success, and stays open after a wrong password or an unknown context.
 */
#include "shell/SenhaPde.h"
#include "shell/Entrada.h"
#include "shell/Funcoes.h"
#include "shell/Identificacao.h"
#include "shell/Usuarios.h"
#include "nucleo/Sessao.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include "shell/EspacoNomes.h"

namespace shell {

SenhaPde::SenhaPde(Sessao& sessao) : sessao_(sessao)
{
    setObjectName(QStringLiteral("SenhaPde"));
    setWindowFlags(Qt::Dialog);
    setWindowTitle(QStringLiteral("Identificação"));
    auto* grade = new QGridLayout(this);
    const char* legendas[] = {"Cód Usuário :", "", "Digite a senha :"};
    for (int i = 0; i < 3; ++i) {
        Label1[i] = new QLabel(QString::fromUtf8(legendas[i]), this);
        Label1[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
    }
    for (int i = 0; i < 2; ++i) {
        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        Text1[i]->installEventFilter(this);
    }
    // Only digits and the comma in the code box.
    Text1[Caixas::Codigo]->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), Text1[Caixas::Codigo]));
    Text1[Caixas::Senha]->setEchoMode(QLineEdit::Password);
    CUsuario = new QComboBox(this);
    CUsuario->setObjectName(QStringLiteral("CUsuario"));
    CUsuario->installEventFilter(this);
    const char* botoes[] = {"&Continua", "&Cancela"};
    for (int i = 0; i < 2; ++i) {
        Botao[i] = new QPushButton(QString::fromUtf8(botoes[i]), this);
        Botao[i]->setObjectName(QStringLiteral("Botao(%1)").arg(i));
    }
    connect(Botao[Botoes::Continua], &QPushButton::clicked, this, &SenhaPde::Continuar);
    connect(Botao[Botoes::Cancela], &QPushButton::clicked, this, &SenhaPde::Cancelar);
    grade->addWidget(CUsuario, 0, 0, 1, 2);
    grade->addWidget(Label1[Rotulos::RotuloCodigo], 1, 0);
    grade->addWidget(Text1[Caixas::Codigo], 1, 1);
    grade->addWidget(Label1[Rotulos::NomeUsuario], 2, 0, 1, 2);
    grade->addWidget(Label1[Rotulos::RotuloSenha], 3, 0);
    grade->addWidget(Text1[Caixas::Senha], 3, 1);
    grade->addWidget(Botao[Botoes::Continua], 4, 0);
    grade->addWidget(Botao[Botoes::Cancela], 4, 1);
    // activated comes only from the user's choice, so filling the list and setting index -1 do not
    // write into the code box.
    connect(CUsuario, qOverload<int>(&QComboBox::activated), this,
            [this](int i) { Text1[Caixas::Codigo]->setText(CUsuario->itemData(i).toString()); });

    AplicaCores(sessao_, this);
    // Without a connection the list stays empty and the window still opens; ProcuraUsuario tries
    // to connect again when a code is looked up.
    if (conexao_.Conecta(sessao_)) {
        sessao_.local.conectado = true;
        try {
            for (const LinhaUsuario& u : Usuarios(conexao_.banco()).Lista())
                CUsuario->addItem(u.nome, u.codigo);
        } catch (const ErroBanco&) {
        }
        // No entry is preselected: the first name must not look chosen while the code box is
        // empty.
        CUsuario->setCurrentIndex(-1);
    }
    sessao_.identificacao.tentativas = 0;
}

SenhaPde::~SenhaPde()
{
    conexao_.Disconecta();
}

// Return in either box runs its step and is consumed here, so it goes no further. Leaving the name
// list looks up the code that choosing a name wrote, but that event still passes on.
bool SenhaPde::eventFilter(QObject* alvo, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (alvo == Text1[Caixas::Codigo]) {
                ProcuraUsuario();
                return true;
            }
            if (alvo == Text1[Caixas::Senha]) {
                ConfereSenha();
                return true;
            }
        }
    } else if (evento->type() == QEvent::FocusOut && alvo == CUsuario && !Text1[Caixas::Codigo]->text().isEmpty()) {
        ProcuraUsuario();
    }
    return QWidget::eventFilter(alvo, evento);
}

void SenhaPde::ProcuraUsuario()
{
    // Cleared first, so that after a failed lookup the password cannot be checked against the
    // person found before.
    codigoAchado_.clear();
    if (Text1[Caixas::Codigo]->text().isEmpty()) {
        Mensagem(QStringLiteral("Digite seu numero de cadastro"));
        Text1[Caixas::Codigo]->setFocus();
        return;
    }
    std::optional<RegistroUsuario> r;
    if (conexao_.Conectado() || conexao_.Conecta(sessao_)) {
        try {
            r = Usuarios(conexao_.banco()).Le(Text1[Caixas::Codigo]->text());
        } catch (const ErroBanco&) {
            r.reset();
        }
    }
    if (!r) {
        Label1[Rotulos::NomeUsuario]->setText(QStringLiteral("Usuário errado"));
        Text1[Caixas::Codigo]->setFocus();
        return;
    }
    // A record without a name is refused like a missing one, and codigoAchado_ stays empty.
    if (r->nome.isNull()) {
        Label1[Rotulos::NomeUsuario]->setText(QStringLiteral("Usuário errado"));
        return;
    }
    // The name is shown now; it becomes the logged user's only when the
    // password passes.
    codigoAchado_ = r->codigo;
    Label1[Rotulos::NomeUsuario]->setText(r->nome.toString());
    Text1[Caixas::Senha]->setFocus();
}

void SenhaPde::Continuar()
{
    // The label also holds "Usuário errado" after a failed lookup; that case passes here and is
    // stopped in ConfereSenha by the empty codigoAchado_.
    if (Label1[Rotulos::NomeUsuario]->text().isEmpty()) {
        Mensagem(QStringLiteral("Escolha um usuário"));
        CUsuario->setFocus();
        return;
    }
    ConfereSenha();
}

void SenhaPde::Cancelar()
{
    sessao_.identificacao.identificado = false;
    Fecha();
}

void SenhaPde::ConfereSenha()
{
    // Read again by the code found, not by the box's present text, so password and rights are
    // those the database holds now.
    std::optional<RegistroUsuario> r;
    try {
        if (!codigoAchado_.isEmpty() && conexao_.Conectado())
            r = Usuarios(conexao_.banco()).Le(codigoAchado_);
    } catch (const ErroBanco&) {
        r.reset();
    }
    if (!r) {
        // OK only closes the message and returns to the window; Cancel calls Encerra.
        if (Mensagem(QStringLiteral("Selecione um usuário"), Icone::Critico, platform::Botoes::OkCancelar,
                     QStringLiteral("Usuário"))
            == Resposta::Cancelar)
            Sistema().Encerra();
        return;
    }
    // The nucleo:: prefix is required: inside the class the plain name finds this method, which
    // hides the free function.
    if (!nucleo::ConfereSenha(Text1[Caixas::Senha]->text(), r->senha)) {
        if (sessao_.identificacao.tentativas >= 4) {
            Text1[Caixas::Senha]->setFocus();
            Text1[Caixas::Senha]->selectAll();
            return;
        }
        SenhaErrada(sessao_, sessao_.identificacao.tentativas, Text1[Caixas::Senha]);
        return;
    }
    // The person's rights and name are lent to the resumed command only, or
    // to the window that asked for a release; nobody else sees them.
    const QString contexto = sessao_.identificacao.contexto;
    if (contexto == QLatin1String("LiberaAltOs")) {
        ConcedeLiberacao(sessao_, *r);
        Fecha();
        return;
    }
    // The command is run while this window is still loaded; Fecha follows only when its word was
    // recognised.
    if (!ExecutaRetomada(sessao_, contexto, *r))
        return; // an unknown word: the window stays open
    Fecha();
}

void SenhaPde::Fecha()
{
    sessao_.identificacao.identificado = false;
    Descarrega<SenhaPde>();
}

void SenhaPde::closeEvent(QCloseEvent* e)
{
    // Closed by its frame: the same as "&Cancela".
    sessao_.identificacao.identificado = false;
    QWidget::closeEvent(e);
}

} // namespace shell
