// The backup and restore windows.
#include "admin/BackupDados.h"
#include "admin/CopiaSeguranca.h"
#include "admin/RegistrosLogs.h"
#include "admin/TesteBackup.h"
#include "schema/AtualizaBanco.h"
#include "shell/Acoes.h"
#include "shell/Avisos.h"
#include "shell/Comandos.h"
#include "shell/Conectar.h"
#include "shell/EstacaoLocal.h"
#include "shell/Funcoes.h"
#include "shell/LocaisBackup.h"
#include "nucleo/Sessao.h"
#include "nucleo/Banco.h"
#include "nucleo/Ini.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>
#include <memory>
#include "admin/EspacoNomes.h"

namespace admin {


namespace {

// The path is built from the folder in sessao.local.caminhoBanco on each call. It is meant for the
// shared-file case; when LojaNoServidor() is true the callers open a Banco instead and don't use
// this path.
QString ArquivoBanco(const Sessao& sessao)
{
    return QDir(sessao.local.caminhoBanco).filePath(QString::fromLatin1(Banco::NomeArquivo));
}

// Whether this process keeps the shop's database on a PostgreSQL server
// (DefineServidorBanco) rather than in Norvat.mdb.
bool LojaNoServidor()
{
    // An empty service name means the shared file. The windows ask this again at every step that
    // differs, so nothing about the choice is stored in them.
    return !ServicoBanco().isEmpty();
}

// The drive list: the place this user chose last (their own setting), the
// shop's place beside the data, the home folder and the mounted volumes one
// may write to; a folder may be typed too.
QComboBox* CriaDrive(const Sessao& sessao, QWidget* pai, const QString& dica)
{
    // Editable, so currentText() may be text that is not in the list. Iniciar_Click of each window
    // trims it before use.
    auto* c = new QComboBox(pai);
    c->setObjectName(QStringLiteral("Drive1"));
    c->setEditable(true);
    c->setToolTip(dica);
    QStringList locais;
    // The value GravaLocalBackupUsuario stored at an earlier backup. It goes in first because an
    // empty combo box selects the first item it receives, so this place is what the window
    // proposes.
    const QString ultimo = LocalBackupUsuario(sessao);
    if (!ultimo.isEmpty())
        locais << ultimo;
    locais << LocalBackupLoja(sessao) << QDir::homePath();
    // Volumes that are not ready or are read-only are left out, as no backup could be written
    // there. The root "/" is left out too.
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady() && !v.isReadOnly() && v.rootPath() != QLatin1String("/"))
            locais << v.rootPath();
    // Keeps the first occurrence of each place, so the order of preference survives. With a last
    // choice of /media/usb, which is also a mounted volume, the list holds it once, at the top.
    locais.removeDuplicates();
    c->addItems(locais);
    return c;
}

// The windows that keep connections open while they show.
void FechaJanelasComBanco()
{
    // The windows are closed by action name through Acoes, so this file needs none of their
    // classes. Both windows call this when they load, and RestauraBanco calls it again, since such
    // a window may have been opened in between.
    for (const char* c : {"FechaLogin", "FechaBuscaRapida", "FechaPendencia"})
        Acoes::Executa(QString::fromLatin1(c));
}

// References to the window's own pointer members, which hold nothing usable until Monta assigns
// them. The struct can be passed by value, because copying it copies the references and the
// assignments still reach the window.
struct Controles {
    QComboBox*& drive;
    QLabel*& l1;
    QLabel*& l2;
    QPushButton*& iniciar;
    QPushButton*& fechar;
};

// Builds the layout both windows share and fills their members through the references in <c>. Each
// widget gets <janela> as parent and is deleted with it, so the windows need no cleanup of their
// own. The clicks are not connected here: each constructor does that after this call, once the
// buttons exist.
void Monta(const Sessao& sessao, QWidget* janela, Controles c, const QString& dica, const QString& legenda2)
{
    // The window has no parent, so the dialog flag and application modality are set here. While it
    // shows, the other windows of the program take no input.
    janela->setWindowFlag(Qt::Dialog);
    janela->setWindowModality(Qt::ApplicationModal);
    c.drive = CriaDrive(sessao, janela, dica);
    c.l1 = new QLabel(QStringLiteral("Escolha o local :"), janela);
    c.l1->setObjectName(QStringLiteral("Label1"));
    c.l2 = new QLabel(legenda2, janela);
    c.l2->setObjectName(QStringLiteral("Label2"));
    c.iniciar = new QPushButton(QStringLiteral("&Iniciar"), janela);
    c.iniciar->setObjectName(QStringLiteral("Iniciar"));
    c.fechar = new QPushButton(QStringLiteral("&Fechar"), janela);
    c.fechar->setObjectName(QStringLiteral("Fechar"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(c.iniciar);
    botoes->addWidget(c.fechar);
    // Constructed on <janela>, so it becomes the window's layout. The button row is adopted by
    // addLayout below and needs no owner of its own.
    auto* tudo = new QVBoxLayout(janela);
    tudo->addWidget(c.l2);
    tudo->addWidget(c.l1);
    tudo->addWidget(c.drive);
    tudo->addLayout(botoes);
}

} // namespace

// ---------------------------------------------------------------------------

BackupDados::BackupDados(Sessao& sessao) : sessao_(sessao)
{
    setObjectName(QStringLiteral("BackupDados"));
    setWindowTitle(QStringLiteral("Backup"));
    Monta(sessao_, this, {Drive1, Label1, Label2, Iniciar, Fechar}, QString(), QStringLiteral("Cópia."));
    connect(Iniciar, &QPushButton::clicked, this, [this] { Iniciar_Click(); });
    connect(Fechar, &QPushButton::clicked, this, [this] { Fechar_Click(); });
}

// Form_Load runs just once for each loaded window. Calling Exibe while the window is already
// loaded brings up the same one, with the text in Drive1 left as it was.
BackupDados* BackupDados::Exibe(Sessao& sessao)
{
    // Has to be read before Janela is called, because after that call the window counts as loaded
    // and Form_Load would be skipped.
    const bool nova = !Carregada<BackupDados>();
    BackupDados* j = Janela<BackupDados>(sessao);
    if (nova)
        j->Form_Load();
    Janelas::Mostra(j);
    return j;
}

// Run by Exibe before the window is shown, not by the constructor, so a window made without Exibe
// leaves the other windows open.
void BackupDados::Form_Load()
{
    PintaFundoForm(sessao_, this);
    FechaJanelasComBanco();
}

// Checks the folder, remembers the place, compacts the shared file where there is one, then makes
// the copy. A folder that can't be used ends the run before anything is stored or compacted.
void BackupDados::Iniciar_Click()
{
    // Kept in the member because FazBackup builds its destination from it. An empty text stops at
    // the first half of the test below, so CriaPastaBackup is not asked to make a folder for it.
    UnidadeBackup = Drive1->currentText().trimmed();
    if (UnidadeBackup.isEmpty() || !CriaPastaBackup(sessao_, UnidadeBackup)) {
        // This user may not write there (outside the folder's group): why.
        // Otherwise the folder truly could not be made.
        const QString motivo =
            UnidadeBackup.isEmpty()
                ? QString()
                : CopiaSeguranca::MotivoPastaBackup(PastaBackup(UnidadeBackup), CopiaSeguranca::UsuarioSistema::DestaSessao());
        // The specific reason wins; the general text is used for an empty place or when
        // MotivoPastaBackup has nothing to tell.
        Mensagem(motivo.isEmpty() ? QStringLiteral("Não foi possivel criar a pasta BackupNorvat,certifique que o diisco "
                                                   "não tem proteção contra gravação")
                                  : motivo);
        return;
    }
    // The place is this user's choice, not the machine's.
    GravaLocalBackupUsuario(sessao_, UnidadeBackup);
    // The server keeps itself compacted; only the shared file is compacted here.
    if (!LojaNoServidor()) {
        // Its scope ends with this block, before FazBackup starts with an Ampulheta of its own.
        Ampulheta ampulheta;
        // Compacting is optional: any result other than Feita gives a notice and the backup still
        // goes on, from the file as it stands.
        if (CopiaSeguranca::CompactaNoLugar(ArquivoBanco(sessao_)) != CopiaSeguranca::Compactacao::Feita)
            Mensagem(QStringLiteral("Não foi possivel fazer a compactação do Banco de dados no Servidor,\n"
                                    "ele pode estar sendo usado por outro computador\n"
                                    "Somente vai ser gerado o arquivo de Backup"));
    }
    // Relies on the folder made above and on UnidadeBackup being set.
    FazBackup();
}

// The order matters: the copy is made first and the date is recorded only after it succeeded, so a
// failed or cancelled copy leaves the date of the last backup untouched.
void BackupDados::FazBackup()
{
    // The clock is read once. The file name and the recorded day both come from this value, so a
    // copy that starts at 23:59 and ends after midnight is still recorded under the day in its
    // name.
    const QDateTime agora = Sistema().Agora();
    const QString destino = QDir(PastaBackup(UnidadeBackup)).filePath(CopiaSeguranca::NomeBackup(agora));
    // The question is asked only when the name is already taken. Closing it or answering anything
    // but Sim counts as a refusal and leaves the existing file alone.
    if (QFileInfo::exists(destino)
        && Mensagem(QStringLiteral("O arquivo já existe. Deseja substituí-lo?\n%1").arg(destino), Icone::Pergunta,
                    Botoes::SimNao)
            != Resposta::Sim) {
        setWindowTitle(QStringLiteral("Cópia cancelada"));
        Mensagem(QStringLiteral("Cópia cancelada"), Icone::Critico);
        return;
    }
    setWindowTitle(QStringLiteral("Copiando arquivo..."));
    bool feito;
    QString motivoServidor;
    {
        // The inner block limits the Ampulheta to the copying; the messages below come after it is
        // gone.
        Ampulheta ampulheta;
        if (LojaNoServidor()) {
            // A connection just for this copy, gone at the end of the branch. If it can't be
            // opened, its error text is kept, because the object no longer exists when the message
            // is put together.
            Banco servidor;
            if (!servidor.Abre(sessao_.local.caminhoBanco)) {
                feito = false;
                motivoServidor = servidor.Erro();
            } else {
                feito = CopiaSeguranca::GeraBackup(servidor, destino, {}, &motivoServidor);
            }
        } else {
            // The shared file is copied by path and gives no reason text, so motivoServidor stays
            // empty on this branch.
            feito = CopiaSeguranca::GeraBackup(ArquivoBanco(sessao_), destino);
        }
    }
    if (!feito) {
        // Why, where it can be told: the folder this user may not use, the
        // database file (on the server: the server's reason).
        const CopiaSeguranca::UsuarioSistema usuario = CopiaSeguranca::UsuarioSistema::DestaSessao();
        // Causes are tried from the most to the least specific: first the folder (on the shared
        // file, the database file as well), then the server's own reason, and at last the plain
        // message with no reason.
        QString motivo = LojaNoServidor() ? CopiaSeguranca::MotivoPastaBackup(QFileInfo(destino).absolutePath(), usuario)
                                          : CopiaSeguranca::MotivoBackupImpossivel(
                                                ArquivoBanco(sessao_), QFileInfo(destino).absolutePath(), usuario);
        if (motivo.isEmpty())
            motivo = motivoServidor;
        Mensagem(motivo.isEmpty() ? QStringLiteral("Não foi possivel gravar o backup")
                                  : QStringLiteral("Não foi possivel gravar o backup\n\n") + motivo);
        return;
    }
    // Stays false in three cases: the connection can't be made, GravaDataBackup returns false, or
    // it throws ErroBanco. All three end in the same message below.
    bool gravada = false;
    if (ConectaModulo1(sessao_)) {
        try {
            gravada = CopiaSeguranca::GravaDataBackup(Conexao(1), agora.date());
        } catch (const ErroBanco&) {
        }
        // Placed after the catch, so the connection is let go whether or not the write threw.
        DisconectaModulo1();
    }
    if (!gravada) {
        Mensagem(QStringLiteral("Não foi possivel gravar o backup"));
        return;
    }
    // The session follows the database: it takes the new day only once the write succeeded, so the
    // two don't drift apart.
    sessao_.empresa.DataBackup = agora.date();
    setWindowTitle(QStringLiteral("Concluido"));
}

void BackupDados::Fechar_Click()
{
    close();
}

// Unloading comes before the actions, so that the main window reloads and the other windows return
// when this one no longer counts as loaded. The lines after Descarrega use no member of this
// window; keep it that way when adding steps.
void BackupDados::closeEvent(QCloseEvent* evento)
{
    evento->accept();
    Descarrega<BackupDados>();
    Acoes::Executa(Acoes::RecarregaPrincipal);
    // The quick search and the board, closed while the copy was made, come
    // back as the start shows them.
    Acoes::Executa(Acoes::MostraBuscaRapida);
    // Undoes, with the action before it, the closing done by FechaJanelasComBanco in Form_Load.
    Acoes::Executa(Acoes::MostraPendencia);
}

// ---------------------------------------------------------------------------

RestauraDados::RestauraDados(Sessao& sessao) : sessao_(sessao)
{
    setObjectName(QStringLiteral("RestauraDados"));
    setWindowTitle(QStringLiteral("Restaura Backup"));
    Monta(sessao_, this, {Drive1, Label1, Label2, Iniciar, Fechar},
          QStringLiteral("Escolha o local onde se encontra a cópia de segurança"), QStringLiteral("Restaura"));
    connect(Iniciar, &QPushButton::clicked, this, [this] { Iniciar_Click(); });
    connect(Fechar, &QPushButton::clicked, this, [this] { Fechar_Click(); });
}

// Follows BackupDados::Exibe, with the same need to ask Carregada before Janela.
RestauraDados* RestauraDados::Exibe(Sessao& sessao)
{
    const bool nova = !Carregada<RestauraDados>();
    RestauraDados* j = Janela<RestauraDados>(sessao);
    if (nova)
        j->Form_Load();
    Janelas::Mostra(j);
    return j;
}

void RestauraDados::Form_Load()
{
    PintaFundoForm(sessao_, this);
    FechaJanelasComBanco();
}

// Four gates come before any data changes: a file is chosen, ConfereBackup accepts it, the user
// confirms, and only then RestauraBanco runs. Stopping at one of the first three leaves the window
// open and the database as it was.
void RestauraDados::Iniciar_Click()
{
    // Only a starting point for the file dialog, which opens in the BackupNorvat folder of the
    // chosen place. The user may pick a file elsewhere, so Drive1 has no further say in what is
    // restored.
    const QString inicio =
        QDir(PastaBackup(Drive1->currentText().trimmed())).filePath(QStringLiteral("Norvat.Backup"));
    // The trailing * in the filter lets names with something after "Norvat.Backup" appear, not
    // just the bare name.
    const QString escolhido =
        Sistema().EscolheArquivoAbrir(QString(), inicio, QStringLiteral("Arquivos (Norvat.Backup*)"));
    if (escolhido.isEmpty())
        return;
    // A file that is no backup is refused before anything is asked.
    const QString motivo = CopiaSeguranca::ConfereBackup(escolhido);
    // ConfereBackup answers with a reason, so an empty text means the file was accepted.
    if (!motivo.isEmpty()) {
        Mensagem(motivo, Icone::Exclamacao);
        return;
    }
    if (!ConfirmaRestauracao(escolhido))
        return;
    // RestauraBanco replaces this title on each outcome it handles.
    setWindowTitle(QStringLiteral("Aguarde..."));
    RestauraBanco(escolhido);
}

// The answer serves only the text of the question, so a failure here must not stop the restore.
QStringList RestauraDados::EstacoesComBanco()
{
    // The shell:: prefix is needed: without it the name would find this same method and call it
    // without end.
    if (!LojaNoServidor())
        return shell::EstacoesComBanco();
    Banco servidor;
    try {
        if (servidor.Abre(sessao_.local.caminhoBanco))
            return CopiaSeguranca::OutrosComputadores(servidor);
    } catch (const ErroBanco&) {
    }
    // Reached when the server can't be opened or the query throws. An empty list therefore means
    // "none known", not "none connected", and the question then leaves out the paragraph on other
    // computers.
    return {};
}

// Builds the question in parts. Each .arg applies to its own literal before the parts are joined,
// so a "%1" inside the backup's path can't be taken for the place of the computer names.
bool RestauraDados::ConfirmaRestauracao(const QString& backup)
{
    QString texto = QStringLiteral("A restauração troca todo o banco de dados pelo conteúdo da cópia escolhida:\n%1\n"
                                   "O que foi gravado depois dessa cópia sai do banco de dados; antes da troca, o "
                                   "banco de dados atual é guardado numa cópia.")
                        .arg(QDir::toNativeSeparators(backup));
    // Read at the moment of asking; a computer that opens the database after this is not named.
    const QStringList estacoes = EstacoesComBanco();
    if (!estacoes.isEmpty())
        texto += QStringLiteral("\n\nO banco de dados está aberto também em: %1. O que for gravado lá é "
                                "substituído; esses computadores serão avisados da restauração e mostrarão os dados "
                                "restaurados.")
                     .arg(estacoes.join(QStringLiteral(", ")));
    texto += QStringLiteral("\n\nDeseja restaurar o banco de dados ?");
    return Mensagem(texto, Icone::Pergunta, Botoes::SimNao, QStringLiteral("Restaura Backup")) == Resposta::Sim;
}

// Lets go of the connections, replaces the content while showing progress, and then, only after a
// complete restore, updates the schema, records the day, tells the other computers and reloads the
// windows here. Needs a file that ConfereBackup accepted and the user confirmed, since it asks
// nothing itself.
void RestauraDados::RestauraBanco(const QString& backup)
{
    // This program lets go of the database; the windows still open, and the
    // other computers, read the restored content at their next statement.
    FechaJanelasComBanco();
    // All five pairs are released, including pair 1, which is opened again further down to record
    // the date.
    for (int par = 1; par <= 5; ++par)
        DisconectaModulo(par);
    std::unique_ptr<QProgressDialog> progresso;
    // Without a QApplication there can be no dialog; progresso then stays null and the restore
    // runs without progress or cancelling.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        progresso = std::make_unique<QProgressDialog>(QStringLiteral("Copiando arquivo..."),
                                                      QStringLiteral("Cancelar"), 0, 1000, this);
        // A restore expected to take less than half a second shows no dialog at all.
        progresso->setMinimumDuration(500);
        progresso->setWindowModality(Qt::ApplicationModal);
    }
    // Called by RestauraBackup as it advances; returning false asks it to stop.
    const auto mostra = [&](int feitas, int total) {
        if (!progresso)
            return true;
        // The dialog runs from 0 to 1000, so 250 of 400 gives 625. The product is taken in qint64
        // because 3,000,000 * 1000 would not fit an int; a total of 0 gives 0 rather than a
        // division by zero. On a modal dialog setValue also handles pending events, which is how a
        // click on Cancelar gets noticed in the next line.
        progresso->setValue(total > 0 ? int(qint64(feitas) * 1000 / total) : 0);
        return !progresso->wasCanceled();
    };
    CopiaSeguranca::ResultadoRestauracao r;
    if (LojaNoServidor()) {
        Banco servidor;
        if (servidor.Abre(sessao_.local.caminhoBanco))
            r = CopiaSeguranca::RestauraBackup(backup, servidor, sessao_.local.caminhoBanco, mostra);
    } else {
        r = CopiaSeguranca::RestauraBackup(backup, ArquivoBanco(sessao_), mostra);
    }
    // Removes the dialog before any message appears. Deleting it here also takes it off this
    // window's children, so it is not deleted twice.
    progresso.reset();
    // Only Concluida goes past the switch. The other three return here, so no schema update, date
    // or notice to other computers follows a restore that did not finish.
    switch (r.estado) {
    case CopiaSeguranca::Restauracao::Recusada:
        // Puts back the normal title over the "Aguarde..." set by Iniciar_Click, so the user can
        // pick another file.
        setWindowTitle(QStringLiteral("Restaura Backup"));
        Mensagem(r.motivo, Icone::Exclamacao);
        return;
    case CopiaSeguranca::Restauracao::Cancelada:
        setWindowTitle(QStringLiteral("Cópia cancelada"));
        Mensagem(QStringLiteral("Cópia cancelada"), Icone::Critico);
        return;
    case CopiaSeguranca::Restauracao::Falhou:
        Mensagem(QStringLiteral("Falha na cópia!!!"), Icone::Critico);
        setWindowTitle(QStringLiteral("Falha na cópia"));
        return;
    case CopiaSeguranca::Restauracao::Concluida:
        break;
    }
    // A backup of an older version gets the columns added since.
    AtualizaPasta(sessao_.local.caminhoBanco);
    // The restored data is as safe as the backup it came from: the reminder
    // counts from today.
    const QDate hoje = Sistema().Agora().date();
    // The connection has to be made anew, after AtualizaPasta has brought the restored tables up
    // to date. A failure here gives no message: the restore stands, and the session keeps the date
    // it had.
    if (ConectaModulo1(sessao_)) {
        try {
            if (CopiaSeguranca::GravaDataBackup(Conexao(1), hoje))
                sessao_.empresa.DataBackup = hoje;
        } catch (const ErroBanco&) {
        }
        DisconectaModulo1();
    }
    // The other desks hear of it (at their next beat on the shared file, at
    // once on a server); the windows open here show the restored rows now.
    shell::AnunciaRestauracao(r.copiaSeguranca);
    // Comes after the schema update and the date, so the reloaded windows read the final state.
    shell::RecarregaJanelasAbertas();
    setWindowTitle(QStringLiteral("Concluido"));
    Mensagem(TextoRestaurado(r.copiaSeguranca), Icone::Informacao, Botoes::Ok, QStringLiteral("Restaura Backup"));
}

// An empty path means no safety copy was reported, and the message then names none. Static, as it
// needs nothing from the window.
QString RestauraDados::TextoRestaurado(const QString& copiaSeguranca)
{
    if (copiaSeguranca.isEmpty())
        return QStringLiteral("Banco de dados restaurado.");
    return QStringLiteral("Banco de dados restaurado. O banco de dados que foi substituído está guardado em:\n%1")
        .arg(QDir::toNativeSeparators(copiaSeguranca));
}

void RestauraDados::Fechar_Click()
{
    close();
}

void RestauraDados::closeEvent(QCloseEvent* evento)
{
    evento->accept();
    Descarrega<RestauraDados>();
    Acoes::Executa(Acoes::RecarregaPrincipal);
}

// ---------------------------------------------------------------------------

void RegistraComandosCopias(Sessao& sessao)
{
    // Each action holds a reference to <sessao>, which must outlive the registrations. Machine and
    // rights are tested at each run, not at registration, so a later login takes effect without
    // registering again.
    Acoes::Registra(Acoes::AbreBackup, [&sessao] {
        if (!EhServidor(sessao)) {
            AvisaEstacaoDeTrabalho(false);
            return;
        }
        if (TemDireito(sessao, Direito::Backup))
            BackupDados::Exibe(sessao);
    });
    // Before any login (the reconnection window) there is no user whose
    // rights could be read: the database cannot be reached.
    Acoes::Registra(Acoes::AbreRestauracao, [&sessao] {
        // The machine is tested before the rights, so a workstation gets its notice whoever is
        // logged in.
        if (!EhServidor(sessao)) {
            AvisaEstacaoDeTrabalho(false);
            return;
        }
        if (sessao.usuario.nome.isEmpty() || TemDireito(sessao, Direito::Backup))
            RestauraDados::Exibe(sessao);
    });
    // Has no EhServidor test, unlike the two above: this action and the next depend on the user's
    // right alone.
    Acoes::Registra(Acoes::AbreTesteBackup, [&sessao] {
        if (TemDireito(sessao, Direito::TesteBackup))
            admin::TesteBackup::Exibe(sessao);
    });
    Acoes::Registra(Acoes::AbreRegistrosLogs, [&sessao] {
        if (TemDireito(sessao, Direito::Registro))
            RegistrosLogs::Exibe(sessao);
    });
}

} // namespace admin
