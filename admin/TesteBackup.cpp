// The backup viewer window.
#include "admin/TesteBackup.h"
#include "shell/Funcoes.h"
#include "shell/LocaisBackup.h"
#include "nucleo/Banco.h"
#include "nucleo/Ini.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "nucleo/Valores.h"
#include "platform/Cores.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include "admin/EspacoNomes.h"

namespace admin {

// Builds the widgets and wires the two buttons; no backup is opened and no list is read here. The
// combo is filled from ListasBackup, so its entries are the same strings ProcuraListaBackup
// compares with later.
TesteBackup::TesteBackup(Sessao& sessao) : sessao_(sessao)
{
    setObjectName(QStringLiteral("TesteBackup"));
    setWindowTitle(QStringLiteral("Teste cópia de segurança"));
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Text1 = new QLineEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Combo1 = new QComboBox(Frame1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    for (const ListaBackup& l : ListasBackup())
        Combo1->addItem(l.item);
    Combo1->setCurrentIndex(0);
    Botao = CriaMatrizBotoes(Frame1, {QStringLiteral("Abrir Cópia Segurança"), QStringLiteral("Ok")});
    connect(Botao[Botoes::AbrirCopia], &QPushButton::clicked, this, &TesteBackup::AbreCopia);
    connect(Botao[Botoes::Listar], &QPushButton::clicked, this, &TesteBackup::Lista);
    // "Ok" stays disabled until AbreCopia has stored a path in Caminho; Lista checks this same
    // state before it goes on.
    Botao[Botoes::Listar]->setEnabled(false);
    auto* grade = new QGridLayout(Frame1);
    grade->addWidget(new QLabel(QStringLiteral("Caminho:"), Frame1), 0, 0);
    grade->addWidget(Text1, 0, 1);
    grade->addWidget(Botao[Botoes::AbrirCopia], 0, 2);
    grade->addWidget(new QLabel(QStringLiteral("Formulário:"), Frame1), 1, 0);
    grade->addWidget(Combo1, 1, 1);
    grade->addWidget(Botao[Botoes::Listar], 1, 2);
    Gride = new QTableView(this);
    Gride->setObjectName(QStringLiteral("Gride"));
    Gride->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(Frame1);
    tudo->addWidget(Gride, 1);
}

// The grid is a child widget and is destroyed after this body, so it lets go of the model first.
// The model goes before the copy because it was given a pointer to the copy's Banco.
TesteBackup::~TesteBackup()
{
    Gride->setModel(nullptr);
    modelo_.reset();
    copia_.reset();
}

TesteBackup* TesteBackup::Exibe(Sessao& sessao)
{
    // Asked before Janela is called, so that Form_Load runs for a window that was not loaded yet
    // and not again for one already open.
    const bool nova = !Carregada<TesteBackup>();
    TesteBackup* j = Janela<TesteBackup>(sessao);
    if (nova)
        j->Form_Load();
    Janelas::Mostra(j);
    return j;
}

void TesteBackup::Form_Load()
{
    const QString ini = ArquivoIni();
    const QString form = LeIni(QStringLiteral("CorFundo"), QStringLiteral("0"), ini);
    const QString campo = LeIni(QStringLiteral("CorFundo"), QStringLiteral("1"), ini);
    auto pinta = [](QWidget* w, const QString& cor) {
        // A colour missing from the settings leaves the widget as it is.
        if (!cor.isEmpty())
            PoeCorDeFundo(w, CorWindows(QVariant(cor)));
    };
    pinta(this, form);
    pinta(Frame1, form);
    pinta(Text1, campo);
    pinta(Gride, campo);
}

void TesteBackup::AbreCopia()
{
    const QString usuario = LocalBackupUsuario(sessao_);
    // The user's own backup place comes first; the shop's is taken when the user has none.
    const QString inicio = QDir(PastaBackup(usuario.isEmpty() ? LocalBackupLoja(sessao_) : usuario))
                               .filePath(QStringLiteral("Norvat.Backup"));
    const QString escolhido =
        Sistema().EscolheArquivoAbrir(QString(), inicio, QStringLiteral("Arquivos (Norvat.Backup*)"));
    // No choice keeps the earlier path and the state of "Ok".
    if (escolhido.isEmpty())
        return;
    Caminho = escolhido;
    Text1->setText(escolhido);
    Botao[Botoes::Listar]->setEnabled(true);
}

void TesteBackup::Lista()
{
    if (Botao[Botoes::Listar]->isEnabled())
        MostraLista();
}

void TesteBackup::MostraLista()
{
    Ampulheta ampulheta;
    const ListaBackup* lista = ProcuraListaBackup(Combo1->currentText());
    // The combo is editable, so its text may match no list; the grid then stays as it was.
    if (!lista)
        return;
    // The new list is made in full apart and shown only when it succeeded.
    auto copia = std::make_unique<CopiaAberta>();
    if (!copia->Abre(Caminho))
        return;
    auto modelo = std::make_unique<ModeloPaginado>();
    qint64 linhas = 0;
    try {
        linhas = copia->Lista(*lista, *modelo);
    } catch (const ErroBanco&) {
        return;
    }
    // The order matters: the grid moves to the new model before the old one is destroyed by the
    // next line, and the old copy is closed last, when no model reads it.
    Gride->setModel(modelo.get());
    modelo_ = std::move(modelo);
    copia_ = std::move(copia);
    // The caption already ends in " - ", so 120 clients give "Lista de Backup Clientes - 120
    // encontrados".
    setWindowTitle(lista->legenda + QString::number(linhas) + QStringLiteral(" encontrados"));
    Gride->setVisible(true);
}

} // namespace admin
