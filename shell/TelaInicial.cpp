#include "shell/TelaInicial.h"
#include "shell/ReparaBanco.h"
#include "shell/Funcoes.h"
#include "shell/Acoes.h"
#include "shell/Entrada.h"
#include "shell/Inicio.h"
#include "nucleo/Sessao.h"
#include "nucleo/Ini.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "nucleo/Valores.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>
#include "shell/EspacoNomes.h"

// The build's one version (CMakeLists.txt, project()).
#ifndef NORVAT_VERSAO
#error "NORVAT_VERSAO vem da versão do projeto"
#endif

namespace shell {

TelaInicial::TelaInicial(Sessao& sessao) : sessao_(sessao)
{
    setObjectName(QStringLiteral("TelaInicial"));
    setWindowTitle(QStringLiteral("Norvat"));
    auto* coluna = new QVBoxLayout(this);
    auto* figura = new QLabel(this);
    figura->setObjectName(QStringLiteral("Img"));
    figura->setPixmap(QIcon::fromTheme(QStringLiteral("applications-utilities")).pixmap(48, 48));
    coluna->addWidget(figura, 0, Qt::AlignHCenter);

    auto* form = new QFormLayout;
    CUsuario = new QComboBox(this);
    CUsuario->setObjectName(QStringLiteral("CUsuario"));
    CUsuario->setPlaceholderText(QStringLiteral("Selecione o usuário"));
    TxtSenha = new QLineEdit(this);
    TxtSenha->setObjectName(QStringLiteral("TxtSenha"));
    TxtSenha->setText(QStringLiteral("Digite a senha"));
    TxtSenha->installEventFilter(this);
    // A user picked in the open list, or Enter on the list: the password is
    // what comes next (the arrow keys only go through the users).
    CUsuario->installEventFilter(this);
    connect(CUsuario, &QComboBox::activated, this, [this] {
        if (!percorrendo_)
            TxtSenha->setFocus(Qt::OtherFocusReason);
    });
    form->addRow(QStringLiteral("Usuário"), CUsuario);
    form->addRow(QStringLiteral("Senha"), TxtSenha);
    coluna->addLayout(form);

    auto* botoes = new QHBoxLayout;
    const char* legendas[] = {"Entra", "Fecha"};
    for (int i = 0; i < 2; ++i) {
        Botao[i] = new QPushButton(QString::fromUtf8(legendas[i]), this);
        Botao[i]->setObjectName(QStringLiteral("Botao(%1)").arg(i));
        botoes->addWidget(Botao[i]);
    }
    connect(Botao[Botoes::Entra], &QPushButton::clicked, this, &TelaInicial::Entrar);
    connect(Botao[Botoes::Fecha], &QPushButton::clicked, this, &TelaInicial::Fechar);
    coluna->addLayout(botoes);

    const QString textos[] = {QStringLiteral("suporte@norvat.com.br"), QStringLiteral("Norvat ver " NORVAT_VERSAO),
                              QStringLiteral("Visite site: "), QString::fromLatin1(EnderecoSite)};
    auto* rodape = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        Etiqueta[i] = new QLabel(textos[i], this);
        Etiqueta[i]->setObjectName(QStringLiteral("Etiqueta(%1)").arg(i));
        Etiqueta[i]->setCursor(Qt::PointingHandCursor);
        Etiqueta[i]->installEventFilter(this);
        rodape->addWidget(Etiqueta[i]);
    }
    coluna->addLayout(rodape);
}

TelaInicial::~TelaInicial()
{
    conexao_.Disconecta();
}

bool TelaInicial::eventFilter(QObject* alvo, QEvent* evento)
{
    if (alvo == CUsuario && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            TxtSenha->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // The list's own handling of this key runs right after.
        percorrendo_ = true;
        QTimer::singleShot(0, this, [this] { percorrendo_ = false; });
    }
    if (alvo == TxtSenha) {
        if (evento->type() == QEvent::FocusIn) {
            // Entering the box empties it and hides what is typed.
            TxtSenha->clear();
            TxtSenha->setEchoMode(QLineEdit::Password);
        } else if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                ValidaLogin();
                return true;
            }
        }
    }
    if (evento->type() == QEvent::MouseButtonRelease)
        for (QLabel* l : Etiqueta)
            if (alvo == l)
                Sistema().AbreEndereco(QUrl(QString::fromLatin1(EnderecoSite)));
    return QWidget::eventFilter(alvo, evento);
}

void TelaInicial::Form_Load()
{
    // A value that is neither true nor false (no settings file) counts as the
    // server: the database lies in the program folder.
    const LocalBanco local = LeLocalBanco(ArquivoIni(), PastaPrograma());
    sessao_.local.servidor = local.servidor;
    sessao_.local.caminhoBanco = local.pasta;
    // What a killed backup or restore left (a work file of this computer's
    // whose program is gone), wherever the shop keeps its data: the shop's
    // folder (a restore's safety copy on a server is written there too) and
    // the places of backups.
    RemoveSobrasCopias(sessao_);
    // The first user of a database created now: chosen in the list below.
    QString criado;
    if (!ServicoBanco().isEmpty()) {
        // On a database server the first start makes the shop's tables and
        // first user there.
        Banco servidor;
        if (servidor.Abre(sessao_.local.caminhoBanco) && !BancoComUsuarios(servidor)) {
            servidor.Fecha();
            criado = OfereceBancoNovo(sessao_.local.caminhoBanco);
        }
    } else if (local.servidor) {
        const QString arquivo = QDir(sessao_.local.caminhoBanco).filePath(QString::fromLatin1(Banco::NomeArquivo));
        RemoveSobrasReparo(sessao_.local.caminhoBanco);
        if (!QFileInfo::exists(arquivo))
            criado = OfereceBancoNovo(sessao_.local.caminhoBanco);
    }

    CUsuario->clear();
    const bool aberta = std::exchange(conexaoDaPartida_, false) && conexao_.Conectado();
    if (!aberta && !conexao_.Conecta(sessao_))
        return;
    QList<LinhaUsuario> usuarios;
    try {
        usuarios = Usuarios(conexao_.banco()).Lista();
    } catch (const ErroBanco& e) {
        ErroLogin(e.Texto(), e.Numero());
        return;
    }
    if (usuarios.isEmpty())
        return;
    for (const LinhaUsuario& u : usuarios)
        CUsuario->addItem(u.nome, u.codigo);
    CUsuario->setCurrentIndex(criado.isEmpty() ? -1 : CUsuario->findText(criado, Qt::MatchFixedString));
    sessao_.identificacao.tentativas = 0;
    if (Sistema().OutraCopiaAberta(QStringLiteral("Norvat"))) {
        Mensagem(QStringLiteral("Programa já está aberto"), Icone::Informacao, platform::Botoes::Ok,
                 QStringLiteral("Sistema NORVAT"));
        Sistema().Encerra();
    }
}

Banco& TelaInicial::ConexaoDaPartida()
{
    conexaoDaPartida_ = true;
    return conexao_.banco();
}

void TelaInicial::Entrar()
{
    ValidaLogin();
}

void TelaInicial::Fechar()
{
    Sistema().Encerra();
}

void TelaInicial::ValidaLogin()
{
    const QString codigo = CUsuario->currentIndex() >= 0 ? CUsuario->currentData().toString() : QString();
    ResultadoLogin resultado;
    try {
        if (!conexao_.Conectado())
            throw ErroBanco(QStringLiteral("Banco de dados desconectado."));
        resultado = Usuarios(conexao_.banco()).Entra(codigo, TxtSenha->text(), sessao_);
    } catch (const ErroBanco& e) {
        ErroLogin(e.Texto(), e.Numero());
        return;
    }
    switch (resultado) {
    case ResultadoLogin::BancoAntigo:
        ReconfiguraBanco();
        return;
    case ResultadoLogin::SemUsuario:
        if (Mensagem(QStringLiteral("Selecione um usuário"), Icone::Critico, platform::Botoes::OkCancelar,
                     QStringLiteral("Usuário"))
            == Resposta::Cancelar)
            Sistema().Encerra();
        return;
    case ResultadoLogin::SenhaErrada:
        SenhaErrada(sessao_, sessao_.identificacao.tentativas, TxtSenha);
        return;
    case ResultadoLogin::Entrou:
        break;
    }
    Acoes::Executa(Acoes::MostraPrincipal);
    LegendaUsuarioBarra(sessao_, CUsuario->currentText() + QStringLiteral("  Sair"));
    Acoes::Executa(Acoes::MostraBuscaRapida);
    Acoes::Executa(Acoes::MostraPendencia);
    Descarrega<TelaInicial>();
}

} // namespace shell
