#include "shell/MensagenBd.h"
#include "shell/Funcoes.h"
#include "shell/Acoes.h"
#include "shell/JanelaMdi.h"
#include "shell/Reconecta.h"
#include "shell/Conectar.h"
#include "nucleo/ArquivoBanco.h"
#include "nucleo/Banco.h"
#include "nucleo/Sessao.h"
#include "platform/Janelas.h"
#include "nucleo/Valores.h"

#include <QDir>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>
#include "shell/EspacoNomes.h"

namespace shell {

QString TextoServidorFora(const QString& motivo, const QString& servico)
{
    return (motivo.isEmpty() ? QStringLiteral("Não foi possível conectar ao servidor de banco de dados.") : motivo)
        + QStringLiteral("\n\nO banco de dados da loja está num servidor PostgreSQL (o serviço de conexão \"%1\" do "
                         "arquivo pg_service.conf deste computador). ")
              .arg(servico)
        + ConselhoConexaoServidor(motivo);
}

MensagenBd::MensagenBd(Sessao& sessao) : sessao_(sessao)
{
    setObjectName(QStringLiteral("MensagenBd"));
    setWindowTitle(QStringLiteral("Atenção,Banco de dados não localizado..."));
    auto* figura = new QLabel(this);
    figura->setObjectName(QStringLiteral("Image1"));
    figura->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(Twips(540), TwipsAltura(540)));
    Label1 = new QLabel(
        QStringLiteral("O Banco de Dados não foi encontrado use a função restaura ,no menu Backup para restauralo. "
                       "Caso este computador estiver conectado a um SERVIDOR verifique a conexão de rede e o caminho "
                       "do Banco de Dados ,e se a pasta NORVAT esta compartilhada em modo completo."),
        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(figura, 0, Qt::AlignHCenter);
    layout->addWidget(Label1, 1);
    Timerad = new QTimer(this);
    Timerad->setObjectName(QStringLiteral("Timerad"));
    Timerad->setInterval(10000);
    Timerad->setSingleShot(true);
    connect(Timerad, &QTimer::timeout, this, &MensagenBd::Timerad_Timer);
    resize(Twips(5745), TwipsAltura(2790));
}

MensagenBd* MensagenBd::Exibe(Sessao& sessao)
{
    const bool nova = !Carregada<MensagenBd>();
    MensagenBd* m = Janela<MensagenBd>(sessao);
    Janelas::Mostra(m);
    if (nova)
        m->Form_Load();
    return m;
}

void MensagenBd::Form_Load()
{
    PintaFundoForm(sessao_, this);
    // On a database server there is no file to restore nor folder to
    // share: the message is the server's reason and the server's advice.
    if (!ServicoBanco().isEmpty())
        Label1->setText(TextoServidorFora(UltimoErroConexao(), ServicoBanco()));
    // A database file that is there (this user may not open it, ...) is
    // never to be restored over: the notice says why it did not open.
    else if (!ArquivoAusente(QDir(sessao_.local.caminhoBanco).filePath(QString::fromLatin1(Banco::NomeArquivo))))
        Label1->setText(TextoFalhaConexao());
    DimensionaJanela(this, Twips(5745), TwipsAltura(2790));
    MoveJanela(this, MolduraDe(this)->x(), 0);
    Timerad->start();
    Acoes::Executa(Acoes::FechaPendencia);
    Acoes::Executa(Acoes::FechaLogin);
    Reconecta::Exibe(sessao_);
}

void MensagenBd::Timerad_Timer()
{
    Descarrega<MensagenBd>();
    // Once the program reached its database again (the reconnect window's
    // "Conecta"), nothing is left to reconnect.
    if (sessao_.local.conectado != true)
        Reconecta::Exibe(sessao_);
}

} // namespace shell
