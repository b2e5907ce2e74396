/*
 * Builds and runs the employee window on top of the JanelaCadastro skeleton. The constructor
 * creates the controls, declares which of them are table fields, loads a record and moves to the
 * first employee by name. User edits pass through AposAlteracao, which locks browsing and the
 * webcam, and the button commands end in AtualizaEstado, which enables the password and rights
 * boxes. A save is checked in ConfereAntesDeGravar, which leaves the calculated password in two
 * members for ComplementaGravacao to add to the values and then clear. Deleting and browsing both
 * use the neighbour by name to decide what is shown next.
 */
#include "registers/Funcionario.h"
#include "shell/JanelaMdi.h"

#include "platform/Jpeg.h"
#include "platform/Servicos.h"
#include "shell/Acoes.h"
#include "shell/Avisos.h"
#include "shell/LegendasBotao.h"
#include "shell/Usuarios.h"
#include "nucleo/Sessao.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include "registers/EspacoNomes.h"

namespace registers {

namespace {

// Besides being the button's first caption, this text is the on/off state: WebCam() switches the
// camera on while the button still reads exactly this, and off for another caption.
const QString LegendaWebCam = QStringLiteral("WebCam");

// Text1 (0..8): caption, several lines, column (the two password boxes
// have none: the window handles them).
struct Caixa {
    const char* legenda;
    bool variasLinhas;
    const char* coluna;
};
// The position in this table is the index of Text1, Label1 and the enum Caixas, so the rows cannot
// be reordered alone. Captions are read as UTF-8 because of their accents, column names as
// Latin-1. A null column makes DeclaraCampos leave the box out of the fields.
const Caixa DadosCaixas[9] = {
    {"Nome", false, "NomeUsuario"},
    {"Sobrenome", false, "Sobrenome"},
    {"Endereço", true, "Endereco"},
    {"Telefone", false, "Telefone"},
    {"Celular", false, "Celular"},
    {"Senha", false, nullptr},
    {"Confirma ", false, nullptr},
    {"Função", false, "Funcao"},
    {"Observação", true, "Observacao"},
};

const QString TextoUltimoExclui =
    QStringLiteral("Este é o único usuário que pode alterar funcionários e não pode ser excluído.");
const QString TextoUltimoDireito =
    QStringLiteral("Este é o único usuário que pode alterar funcionários: o direito Funcionário em "
                   "\"Ler,alterar,excluir\" não pode ser retirado.");

// Tells a focus change made with keyboard or mouse from one made by code: a plain setFocus()
// carries OtherFocusReason and gives false, so moving the focus from the program does not mark the
// employee changed.
bool FocoDoUsuario(Qt::FocusReason motivo)
{
    return motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason || motivo == Qt::MouseFocusReason
        || motivo == Qt::ShortcutFocusReason;
}

} // namespace

// The controls are built before the first record is loaded, because showing one writes into the
// text boxes, the rights boxes, the photo and the title. The skeleton may already have chosen a
// record in Carrega; the first by name replaces it only if it is a different row and can be shown.
// If the query fails, the record from Carrega stays.
Funcionario::Funcionario(Sessao& sessao)
    : JanelaCadastro(sessao, 
          Config{
              QStringLiteral("Funcionario"),
              Direito::FuncionarioAl,
              QStringLiteral("Cadastro de funcionário    "),
              Botoes::Sair,
              {Botoes::Volta, Botoes::Avanca, Botoes::WebCam, Botoes::Video, Botoes::Capturar},
              {},
              false, // no upper-case switch in this window
              QStringLiteral("Erro ao gravar formulário,Informe o erro ao suporte."),
          },
          FuncionarioDados::Descricao())
{
    setObjectName(QStringLiteral("Funcionario"));
    setWindowTitle(QStringLiteral("Cadastro de funcionários"));
    MontaJanela();
    Carrega();
    // The list runs in the order of the names: the first by name is shown.
    if (RegistroMostrado() && Conectado()) {
        try {
            const auto primeiro = FuncionarioDados::Consultas(banco()).Primeiro();
            if (primeiro && *primeiro != RegistroMostrado()->linha && MostraLinha(*primeiro))
                EstadoInicial();
        } catch (const ErroBanco&) {
        }
    }
    // Runs even when nothing was loaded: with an empty table the password boxes and most rights
    // boxes must start disabled.
    AtualizaEstado();
}

Funcionario::~Funcionario()
{
    // The pointer is empty when no camera was created, or after closeEvent has released it.
    if (camera_)
        camera_->Desconecta();
}

// Turns a matrix number and an index into the check box. A matrix other than 1 or 2 means Check3,
// and an index outside the array gives null, for example matrix 3 with index 5, since Check3 has
// five places.
QCheckBox* Funcionario::Caixa(int matriz, int indice) const
{
    const QVector<QCheckBox*>& v = matriz == 1 ? Check1 : matriz == 2 ? Check2 : Check3;
    return indice >= 0 && indice < v.size() ? v[indice] : nullptr;
}

// The order matters: DispoeJanela places controls by their array index, and DeclaraCampos binds
// columns to them, including TxtImagem from MontaFoto, so both must follow the four builders.
void Funcionario::MontaJanela()
{
    resize(Twips(7515), TwipsAltura(8175));
    MontaCaixas();
    MontaFoto();
    MontaBotoes();
    MontaDireitos();
    DispoeJanela();
    DeclaraCampos();
}

void Funcionario::MontaCaixas()
{
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    for (int i = 0; i < 9; ++i) {
        QWidget* caixa;
        if (DadosCaixas[i].variasLinhas) {
            auto* p = new QPlainTextEdit(this);
            p->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            caixa = p;
        } else {
            auto* l = new QLineEdit(this);
            if (i == Caixas::Senha || i == Caixas::Confirma)
                l->setEchoMode(QLineEdit::Password);
            caixa = l;
        }
        caixa->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        Text1 << caixa;
        auto* rotulo = new QLabel(QString::fromUtf8(DadosCaixas[i].legenda), this);
        rotulo->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        Label1 << rotulo;
    }
    // Appended after the nine captions of the loop, so it lands at index 9, the value of
    // Rotulos::Codigo. Adding a box to the loop would shift it.
    auto* rotuloCodigo = new QLabel(QStringLiteral("Cód:"), this);
    rotuloCodigo->setObjectName(QStringLiteral("Label1(9)"));
    Label1 << rotuloCodigo;
}

// The photo's path, the photo and the webcam preview's timer.
void Funcionario::MontaFoto()
{
    // Never visible: the hidden line edit lets the photo's path be loaded and saved as an ordinary
    // field, like a typed text.
    TxtImagem = new QLineEdit(this);
    TxtImagem->setObjectName(QStringLiteral("TxtImagem"));
    TxtImagem->hide();

    ImgUsuario = new QLabel(this);
    ImgUsuario->setObjectName(QStringLiteral("ImgUsuario"));
    ImgUsuario->setFixedSize(Twips(900), TwipsAltura(900));
    ImgUsuario->setFrameShape(QFrame::Box);
    ImgUsuario->setScaledContents(true);
    PoeFoto(CarregaImagem(FotoPadrao()));

    TVideo = new QTimer(this);
    TVideo->setObjectName(QStringLiteral("TVideo"));
    // The timer is only prepared here and does not run until it is started, so an open window
    // without preview causes no ticks.
    TVideo->setInterval(100);
    connect(TVideo, &QTimer::timeout, this, &Funcionario::TVideo_Timer);
}

void Funcionario::MontaBotoes()
{
    CriaBotao(Botoes::IncluiCancela, QStringLiteral("&Incluir"), QStringLiteral("Inclui novo cadastro"));
    CriaBotao(Botoes::ExcluiSalva, LegendaExcluir, QStringLiteral("Exclui cadastro do banco de dados."));
    CriaBotao(Botoes::Sair, QStringLiteral("Sa&ir"));
    CriaBotao(Botoes::Volta, QStringLiteral("&Volta"), {}, &Funcionario::Volta);
    CriaBotao(Botoes::Avanca, QStringLiteral("&Avança"), {}, &Funcionario::Avanca);
    CriaBotao(Botoes::WebCam, LegendaWebCam, {}, &Funcionario::WebCam);
    CriaBotao(Botoes::Video, QStringLiteral("Video"), {}, &Funcionario::Video);
    CriaBotao(Botoes::Capturar, QStringLiteral("Captura"), {}, &Funcionario::Capturar);
    Botao[Botoes::Capturar]->setMinimumHeight(TwipsAltura(615));
}

// The rights: six frames, three arrays of boxes.
void Funcionario::MontaDireitos()
{
    for (int i = 0; i < 6; ++i) {
        auto* moldura = new QGroupBox(FuncionarioDados::LegendaMoldura(i), this);
        moldura->setObjectName(QStringLiteral("Base(%1)").arg(i));
        Base << moldura;
    }
    // The arrays get their full size first because the boxes are stored by their own index, not in
    // the order of the list. A place the list does not fill stays null.
    Check1.resize(13);
    Check2.resize(13);
    Check3.resize(5);
    for (const CaixaDireito& c : FuncionarioDados::CaixasDireitos()) {
        auto* k = new QCheckBox(QString::fromUtf8(c.legenda), Base[c.moldura]);
        const char* nome = c.matriz == 1 ? "Check1" : c.matriz == 2 ? "Check2" : "Check3";
        k->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(nome)).arg(c.indice));
        if (c.dica)
            k->setToolTip(QString::fromUtf8(c.dica));
        (c.matriz == 1 ? Check1 : c.matriz == 2 ? Check2 : Check3)[c.indice] = k;
    }
    {
        auto* ler = new QVBoxLayout(Base[Quadros::SomenteLer]);
        auto* alterar = new QVBoxLayout(Base[Quadros::LerAlterarExcluir]);
        // Both halves of a pair share one index, for example LeCliente and AlteraCliente at 0.
        // Adding them in the same pass puts the read box and the change box on the same row of
        // their two frames.
        for (const ParDireitos& p : FuncionarioDados::Pares()) {
            ler->addWidget(Check1[p.indice]);
            alterar->addWidget(Check2[p.indice]);
        }
        auto* os = new QHBoxLayout(Base[Quadros::AlterarOs]);
        os->addWidget(Check1[Leituras::AlteraOrcamento]);
        os->addWidget(Check2[Alteracoes::AlteraEntrega]);
        (new QHBoxLayout(Base[Quadros::PedirSenha]))->addWidget(Check2[Alteracoes::PedeSenha]);
        (new QHBoxLayout(Base[Quadros::ExcluirPermanente]))->addWidget(Check1[Leituras::Permanente]);
        auto* sistema = new QGridLayout(Base[Quadros::Sistema]);
        sistema->addWidget(Check3[Sistemas::Backup], 0, 0);
        sistema->addWidget(Check3[Sistemas::TesteBackup], 1, 0);
        sistema->addWidget(Check3[Sistemas::Registros], 2, 0);
        sistema->addWidget(Check3[Sistemas::Configuracoes], 0, 1);
        sistema->addWidget(Check3[Sistemas::Movimento], 1, 1);
    }
}

void Funcionario::DispoeJanela()
{
    // Left half: the boxes, the webcam buttons and the photo.
    auto* esquerda = new QGridLayout;
    esquerda->setVerticalSpacing(2);
    // Next free row of the left grid. The helper below uses two rows, caption and box, but does
    // not advance the counter; the caller adds 2. That is how boxes 3 and 4 share a pair of rows:
    // both are placed at the same value, in columns 0 and 1, before the increase.
    int linha = 0;
    auto poe = [&](int i, int coluna, int largura) {
        esquerda->addWidget(Label1[i], linha, coluna, 1, largura);
        esquerda->addWidget(Text1[i], linha + 1, coluna, 1, largura);
    };
    auto* codigo = new QHBoxLayout;
    codigo->addStretch();
    codigo->addWidget(Label1[Rotulos::Codigo]);
    codigo->addWidget(Label2);
    esquerda->addLayout(codigo, linha++, 0, 1, 2);
    poe(0, 0, 2);
    linha += 2;
    poe(1, 0, 2);
    linha += 2;
    {
        auto* camera = new QGridLayout;
        camera->addWidget(Botao[Botoes::WebCam], 0, 0);
        camera->addWidget(Botao[Botoes::Video], 1, 0);
        camera->addWidget(Botao[Botoes::Capturar], 0, 1, 2, 1);
        camera->addWidget(ImgUsuario, 0, 2, 2, 1);
        esquerda->addLayout(camera, linha++, 0, 1, 2);
    }
    poe(2, 0, 2);
    linha += 2;
    poe(3, 0, 1);
    poe(4, 1, 1);
    linha += 2;
    poe(5, 0, 1);
    poe(6, 1, 1);
    linha += 2;
    poe(7, 0, 2);
    linha += 2;
    poe(8, 0, 2);
    linha += 2;

    auto* direita = new QGridLayout;
    direita->addWidget(Base[Quadros::SomenteLer], 0, 0);
    direita->addWidget(Base[Quadros::LerAlterarExcluir], 0, 1);
    direita->addWidget(Base[Quadros::AlterarOs], 1, 0, 1, 2);
    direita->addWidget(Base[Quadros::PedirSenha], 2, 0, 1, 2);
    direita->addWidget(Base[Quadros::ExcluirPermanente], 3, 0, 1, 2);
    direita->addWidget(Base[Quadros::Sistema], 4, 0, 1, 2);
    direita->setRowStretch(5, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(Botao[Botoes::IncluiCancela]);
    botoes->addWidget(Botao[Botoes::ExcluiSalva]);
    botoes->addWidget(Botao[Botoes::Sair]);
    auto* navega = new QHBoxLayout;
    navega->addStretch();
    navega->addWidget(Botao[Botoes::Volta]);
    navega->addWidget(Botao[Botoes::Avanca]);
    navega->addStretch();
    direita->addLayout(botoes, 6, 0, 1, 2);
    direita->addLayout(navega, 7, 0, 1, 2);

    auto* tudo = new QHBoxLayout(this);
    tudo->addLayout(esquerda, 1);
    tudo->addLayout(direita, 1);

    // Chains boxes 0 to 8 in index order, so Tab follows the numbering even where the webcam
    // buttons lie between them on the screen.
    for (int i = 1; i < 9; ++i)
        setTabOrder(Text1[i - 1], Text1[i]);
}

void Funcionario::DeclaraCampos()
{
    // Fields in the order the save writes them; the password is the
    // window's own (never shown, hashed on save).
    for (int i = 0; i < 9; ++i)
        if (DadosCaixas[i].coluna)
            AdicionaCampo({QString::fromLatin1(DadosCaixas[i].coluna), Text1[i]});
    // The path joins the fields under its own column, so a captured photo reaches the table only
    // with the next save.
    AdicionaCampo({QStringLiteral("ImgFuncionario"), TxtImagem});
    for (const CaixaDireito& c : FuncionarioDados::CaixasDireitos())
        AdicionaCampo({QString::fromLatin1(c.coluna), Caixa(c.matriz, c.indice)});
    DefineRotuloCodigo(Label2);

    // The skeleton marks the record changed; the employee's own steps follow
    // on the same user actions.
    for (int i = 0; i < 9; ++i) {
        if (auto* l = qobject_cast<QLineEdit*>(Text1[i])) {
            if (i == Caixas::Senha || i == Caixas::Confirma) {
                l->installEventFilter(this); // leaving the confirmation
                TrataTeclado(l, false);      // Enter moves on; no capitals
                // The password boxes are not declared as fields, so this window marks the change
                // itself. MarcaAlteracao has to come first, because AposAlteracao returns at once
                // while Alterado() is false.
                connect(l, &QLineEdit::textEdited, this, [this] {
                    MarcaAlteracao();
                    AposAlteracao();
                });
            } else {
                connect(l, &QLineEdit::textEdited, this, [this] { AposAlteracao(); });
            }
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(Text1[i])) {
            // QPlainTextEdit has no signal for user edits alone; textChanged also fires when code
            // fills the box while showing a record. The test on Alterado() keeps such a fill from
            // locking the buttons.
            connect(p, &QPlainTextEdit::textChanged, this, [this] {
                if (Alterado())
                    AposAlteracao();
            });
        }
    }
    // The clicked signal is used because setChecked() does not emit it, so ticking the boxes in
    // AposMostrar does not count as an edit.
    for (QVector<QCheckBox*>* matriz : {&Check1, &Check2, &Check3})
        for (QCheckBox* k : *matriz)
            connect(k, &QCheckBox::clicked, this, [this] { AposAlteracao(); });
}

// --- state --------------------------------------------------------------------

void Funcionario::AposAlteracao()
{
    if (!Alterado())
        return;
    // Relies on Volta to Capturar being consecutive in Botoes (3 to 7); a button inserted between
    // them would be disabled too.
    for (int i = Botoes::Volta; i <= Botoes::Capturar; ++i)
        Botao[i]->setEnabled(false);
    Acoes::Executa(Acoes::FechaLogin);
}

void Funcionario::AtualizaEstado()
{
    // True when no employee is shown and none is being added, so there is nothing a password or a
    // right could belong to.
    const bool vazio = !RegistroMostrado() && !Incluindo();
    Text1[Caixas::Senha]->setEnabled(!vazio);
    Text1[Caixas::Confirma]->setEnabled(!vazio);
    for (const CaixaDireito& c : FuncionarioDados::CaixasDireitos()) {
        // "Orçamento", "Entrega", "Movimento" and "Registro" stay enabled.
        const bool sempre = (c.matriz != 3 && c.indice == 12) || (c.matriz == 3 && c.indice >= 3);
        // Example with an empty window: Check3(2), TesteBackup, is disabled, while Check3(3),
        // Movimento, and Check1(12), AlteraOrcamento, remain enabled.
        Caixa(c.matriz, c.indice)->setEnabled(sempre || !vazio);
    }
}

void Funcionario::LimpaExtras()
{
    // Confirma is index 6, so this needs at least seven boxes; called before MontaCaixas has
    // filled Text1, it does nothing.
    if (Text1.size() > Caixas::Confirma) {
        PoeTexto(Text1[Caixas::Senha], QString());
        PoeTexto(Text1[Caixas::Confirma], QString());
    }
}

void Funcionario::AposMostrar(const Registro& registro)
{
    // A right holding Null is shown ticked (the logins read it as allowed).
    for (const CaixaDireito& c : FuncionarioDados::CaixasDireitos())
        Caixa(c.matriz, c.indice)->setChecked(
            FuncionarioDados::CaixaMarcada(registro.Valor(QString::fromLatin1(c.coluna))));
    // The stored password is never shown.
    LimpaExtras();
    // Reads the path from TxtImagem, which must therefore already hold this employee's value.
    MostraFoto();
    // The title shows the count from the database; if that query fails, the length of the
    // skeleton's list stands in and the employee is still shown.
    int total = 0;
    try {
        total = FuncionarioDados::Consultas(banco()).Conta();
    } catch (const ErroBanco&) {
        total = TotalLista();
    }
    setWindowTitle(QStringLiteral("Cadastro de funcionário    ") + QString::number(total)
                   + QStringLiteral("   registros"));
}

bool Funcionario::MostraLinha(qint64 linha)
{
    return TornaAtual(linha);
}

// --- buttons ------------------------------------------------------------------

void Funcionario::Incluir()
{
    // The skeleton acts first because AtualizaEstado asks Incluindo(): a new employee in an empty
    // table must get usable password and rights boxes. The other commands keep the same order.
    JanelaCadastro::Incluir();
    AtualizaEstado();
}

void Funcionario::Salvar()
{
    JanelaCadastro::Salvar();
    AtualizaEstado();
}

void Funcionario::Cancelar()
{
    JanelaCadastro::Cancelar();
    AtualizaEstado();
}

void Funcionario::Excluir()
{
    // During an edit the command does nothing but refresh the enabling, so an employee with
    // pending changes is not deleted from here.
    if (!Editando())
        ExcluiFuncionario();
    AtualizaEstado();
}

void Funcionario::Sair()
{
    JanelaCadastro::Sair();
    AtualizaEstado();
}

void Funcionario::Volta()
{
    Navega(true);
    AtualizaEstado();
}

void Funcionario::Avanca()
{
    Navega(false);
    AtualizaEstado();
}

void Funcionario::WebCam()
{
    if (Botao[Botoes::WebCam]->text() == LegendaWebCam)
        LigaWebCam();
    else
        DesligaWebCam();
    AtualizaEstado();
}

void Funcionario::Video()
{
    // Calling start() on a running QTimer restarts its interval, so a repeated click does not
    // create a second preview.
    TVideo->start();
    AtualizaEstado();
}

void Funcionario::Capturar()
{
    Captura();
    AtualizaEstado();
}

void Funcionario::Navega(bool anterior)
{
    // A new employee not yet typed is left for the employee shown before.
    if (Incluindo())
        JanelaCadastro::Cancelar();
    const std::optional<Registro>& atual = RegistroMostrado();
    if (!atual)
        return;
    // Stays empty both when there is no neighbour and when the query fails; in either case the
    // current row is shown again.
    std::optional<qint64> destino;
    try {
        destino = FuncionarioDados::Consultas(banco()).Vizinho(atual->linha, anterior);
    } catch (const ErroBanco&) {
    }
    // At either end the same employee is shown again.
    MostraLinha(destino.value_or(atual->linha));
}

void Funcionario::ExcluiFuncionario()
{
    // A copy, not a reference: the skeleton's deletion can change the record shown, and the row
    // number is still needed afterwards to see whether it is gone.
    const std::optional<Registro> alvo = RegistroMostrado();
    std::optional<qint64> vizinho;
    if (alvo && !Incluindo() && Conectado()) {
        try {
            FuncionarioDados::Consultas consultas(banco());
            // The right is tested first, so a user without it gets no message about the last
            // employee and goes on to the skeleton's own handling.
            if (sessao_.Permite(Direito::FuncionarioAl) && consultas.UltimoComFuncionarioAl(alvo->linha)) {
                Mensagem(TextoUltimoExclui, Icone::Exclamacao, platform::Botoes::Ok);
                return;
            }
            // Looked up before the deletion, while the employee still has a place in the name
            // order. With Ana, Bia and Caio, deleting Bia leads to Ana; deleting Ana finds none
            // before and takes Bia.
            vizinho = consultas.Vizinho(alvo->linha, true);
            if (!vizinho)
                vizinho = consultas.Vizinho(alvo->linha, false);
        } catch (const ErroBanco&) {
        }
    }
    JanelaCadastro::Excluir();
    if (!alvo || !Conectado())
        return;
    try {
        if (FuncionarioDados::Consultas(banco()).CodigoENome(alvo->linha))
            return; // not deleted (answered No, refused, or waiting for identification)
    } catch (const ErroBanco&) {
        // Without an answer it is unknown whether the row still exists, so the display is left as
        // the skeleton set it.
        return;
    }
    // Deleted: the employee before it by name is shown, or the one after.
    if (vizinho && MostraLinha(*vizinho))
        EstadoInicial();
}

void Funcionario::FalhaExclusao(const ErroBanco& erro)
{
    AvisaFalhaExclusao(erro);
}

// Decides whether the save may go on; false stops it with the message already given. It first
// drops any password left by an earlier attempt, so a save that was stopped cannot pass its value
// to the next one.
bool Funcionario::ConfereAntesDeGravar()
{
    temSenhaCalculada_ = false;
    senhaCalculada_.clear();
    if (!sessao_.Permite(Direito::FuncionarioAl))
        return true; // the skeleton refuses with "Acesso Negado"
    const QString senha = Texto(Text1[Caixas::Senha]);
    if (senha != Texto(Text1[Caixas::Confirma])) {
        Mensagem(QStringLiteral("Senha não Confere"), Icone::Nenhum, platform::Botoes::Ok);
        PoeTexto(Text1[Caixas::Senha], QString());
        PoeTexto(Text1[Caixas::Confirma], QString());
        Text1[Caixas::Senha]->setFocus();
        return false;
    }
    const std::optional<Registro>& atual = RegistroMostrado();
    // Only an existing employee can take the right away from the table; a new one without it
    // changes nothing for the others. The query runs only if the box is unticked.
    if (!Incluindo() && atual && !Check2[Alteracoes::AlteraFuncionario]->isChecked()) {
        try {
            if (FuncionarioDados::Consultas(banco()).UltimoComFuncionarioAl(atual->linha)) {
                Mensagem(TextoUltimoDireito, Icone::Exclamacao, platform::Botoes::Ok);
                return false;
            }
        } catch (const ErroBanco&) {
        }
    }
    // The password is calculated here and not in ComplementaGravacao because this method can still
    // stop the save when the calculation throws. No value means the column is left out and the
    // stored password stays.
    try {
        const std::optional<QVariant> s = FuncionarioDados::SenhaParaGravar(senha, Incluindo());
        if (s) {
            senhaCalculada_ = *s;
            temSenhaCalculada_ = true;
        }
    } catch (const std::exception& e) {
        Mensagem(QStringLiteral("Erro nº 0\n") + QString::fromUtf8(e.what()), Icone::Critico, platform::Botoes::Ok,
                 QStringLiteral("Erro ao gravar formulário,Informe o erro ao suporte."));
        return false;
    }
    return true;
}

// Gets the values collected for the save and changes them in place: the pair rule is applied to
// the rights, then Senha is added if one was calculated. Both members are cleared at once, so the
// value serves a single save.
void Funcionario::ComplementaGravacao(QHash<QString, QVariant>& valores, bool /*novo*/)
{
    FuncionarioDados::AplicaRegraDosPares(valores);
    if (temSenhaCalculada_)
        valores.insert(QStringLiteral("Senha"), senhaCalculada_);
    temSenhaCalculada_ = false;
    senhaCalculada_.clear();
}

// --- password confirmation and keys ------------------------------------------

void Funcionario::Text1_LostFocus(int Index)
{
    // The check waits for the second box, since on leaving Senha the confirmation is normally
    // still empty and would not match. Two empty boxes are equal and pass without a message.
    if (Index != Caixas::Confirma)
        return;
    if (Texto(Text1[Caixas::Confirma]) == Texto(Text1[Caixas::Senha]))
        return;
    Mensagem(QStringLiteral("Senha não Confere"), Icone::Nenhum, platform::Botoes::Ok);
    PoeTexto(Text1[Caixas::Senha], QString());
    PoeTexto(Text1[Caixas::Confirma], QString());
    Text1[Caixas::Senha]->setFocus();
}

bool Funcionario::eventFilter(QObject* objeto, QEvent* evento)
{
    // value() gives null for a missing index, so an event that arrives before the boxes exist
    // matches nothing. Switching to another window or opening a popup menu also takes the focus,
    // but the user has not finished with the box, so those two reasons skip the check.
    if (objeto == Text1.value(Caixas::Confirma) && evento->type() == QEvent::FocusOut) {
        const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            Text1_LostFocus(Caixas::Confirma);
    }
    if (evento->type() == QEvent::FocusIn && qobject_cast<QCheckBox*>(objeto)
        && FocoDoUsuario(static_cast<QFocusEvent*>(evento)->reason())) {
        // Entering a rights box marks the employee changed, ticked or not.
        MarcaAlteracao();
        AposAlteracao();
    }
    return JanelaCadastro::eventFilter(objeto, evento);
}

// The skeleton may refuse to close by ignoring the event; the camera and the login window are then
// left alone, because the window stays open. Once accepted, the preview is switched off before the
// camera object is released.
void Funcionario::closeEvent(QCloseEvent* evento)
{
    JanelaCadastro::closeEvent(evento);
    if (!evento->isAccepted())
        return;
    DesligaWebCam();
    camera_.reset();
    Acoes::Executa(Acoes::AbreLogin);
}

} // namespace registers
