/*
 * Builds the address-book window on the JanelaCadastro skeleton. The constructor hands the
 * skeleton its settings and DescricaoAgenda(), then MontaJanela creates the widgets and declares
 * each box as a field, and Carrega runs last. One index ties a box to its caption, its line style
 * and its column, so the tables, the enum Caixas and ColunasAgenda() must keep the same order.
 * Leaving a box comes in through CampoSaiu, which turns the widget into that index for
 * Text1_LostFocus.
 */
#include "registers/Agenda.h"
#include "shell/JanelaMdi.h"

#include "platform/Janelas.h"
#include "platform/Servicos.h"
#include "registers/PesquisaLista.h"
#include "shell/Funcoes.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include "nucleo/Confere.h"
#include "registers/EspacoNomes.h"

namespace registers {

namespace {

constexpr int LimiteLinha = 49;

// Text1 (0..6): caption and whether the box takes several lines.
struct Caixa {
    const char* legenda;
    // Chooses the widget and its limit together: true gives a QPlainTextEdit with limit 0, false a
    // QLineEdit with LimiteLinha.
    bool variasLinhas;
};
// Row i describes Text1[i] and Label1[i], and its column is ColunasAgenda().at(i); moving a row
// here alone would put a caption over another column's data.
const Caixa DadosCaixas[7] = {
    {"Nome contato:", false}, {"Endereço", true},      {"Telefones", true}, {"Correio eletrônico", true},
    {"Nome empresa:", false}, {"CPF/CNPJ", false},     {"I.E/RG", false},
};

} // namespace

Agenda::Agenda(Sessao& sessao)
    : JanelaCadastro(sessao, 
          Config{
              .contexto = {},
              .direito = std::nullopt,
              .titulo = QStringLiteral("Agenda    "),
              .botaoSair = Botoes::Sair,
              .botoesDoRegistro = {Botoes::Busca},
              .camposSempreHabilitados = {Caixas::NomeEmpresa, Caixas::CpfCnpj, Caixas::IeRg},
              .semDireito = true,
              .pedeIdentificacao = false,
              .sufixoTitulo = QStringLiteral("   contatos"),
              .tituloErroCarga = QStringLiteral("Erro carregar formulário,Informe o erro ao suporte."),
              .dicaSalvarNovo = QStringLiteral("Salva registro"),
              .dicaCancelarNovo = QStringLiteral("Cancela alteração"),
              .dicaSalvarAlterado = QStringLiteral("salva registro"),
              .dicaCancelarAlterado = QStringLiteral("cancela alteração"),
          },
          DescricaoAgenda())
{
    setObjectName(QStringLiteral("Agenda"));
    // The boxes, the code label and the fields have to exist before Carrega.
    MontaJanela();
    Carrega();
}

Agenda::~Agenda() = default;

void Agenda::MontaJanela()
{
    resize(Twips(4440), TwipsAltura(7005));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    for (int i = 0; i < 7; ++i) {
        QWidget* caixa;
        if (DadosCaixas[i].variasLinhas) {
            auto* p = new QPlainTextEdit(this);
            p->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            caixa = p;
        } else {
            auto* l = new QLineEdit(this);
            if (i == 5 || i == 6)
                l->setAlignment(Qt::AlignCenter);
            caixa = l;
        }
        caixa->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        Text1 << caixa;
        auto* rotulo = new QLabel(QString::fromUtf8(DadosCaixas[i].legenda), this);
        rotulo->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        Label1 << rotulo;
    }
    CriaBotao(Botoes::IncluiCancela, QStringLiteral("&Incluir"));
    CriaBotao(Botoes::ExcluiSalva, QStringLiteral("&Excluir"));
    CriaBotao(Botoes::Busca, QStringLiteral("&Busca"), {}, &Agenda::Busca);
    CriaBotao(Botoes::Sair, QStringLiteral("Sai&r"));

    auto* grade = new QGridLayout(this);
    grade->setVerticalSpacing(2);
    // Next free grid row. Label2 takes row 0, so the first poe uses rows 1 and 2, the CPF/CNPJ and
    // IE/RG pair 5 and 6, and the buttons end up in row 13.
    int linha = 0;
    grade->addWidget(Label2, linha++, 1, Qt::AlignRight);
    // Places caption and box one above the other and moves linha on by two; linha is captured by
    // reference, so the order of the calls is the order on screen.
    auto poe = [&](int i, int coluna, int largura) {
        grade->addWidget(Label1[i], linha, coluna, 1, largura);
        grade->addWidget(Text1[i], linha + 1, coluna, 1, largura);
        linha += 2;
    };
    poe(0, 0, 2);
    poe(4, 0, 2);
    {
        grade->addWidget(Label1[Rotulos::CpfCnpj], linha, 0);
        grade->addWidget(Label1[Rotulos::IeRg], linha, 1);
        grade->addWidget(Text1[Caixas::CpfCnpj], linha + 1, 0);
        grade->addWidget(Text1[Caixas::IeRg], linha + 1, 1);
        linha += 2;
    }
    poe(1, 0, 2);
    poe(2, 0, 2);
    poe(3, 0, 2);
    auto* botoes = new QGridLayout;
    // Two buttons per row: positions 0 and 1 above, 2 and 3 below.
    for (int i = 0; i < 4; ++i)
        botoes->addWidget(Botao[i], i / 2, i % 2);
    grade->addLayout(botoes, linha, 0, 1, 2);

    // Tab order: name, company, CPF/CNPJ, IE/RG, address, phones, e-mail.
    const int ordem[7] = {0, 4, 5, 6, 1, 2, 3};
    // setTabOrder links one pair at a time, so the chain is built from neighbours: 0 to 4, 4 to 5,
    // and so on up to 2 to 3.
    for (int i = 1; i < 7; ++i)
        setTabOrder(Text1[ordem[i - 1]], Text1[ordem[i]]);

    // The fields: the one-line boxes take 49 characters typed; Enter moves
    // on from the name box only.
    for (int i = 0; i < 7; ++i)
        AdicionaCampo({.coluna = ColunasAgenda().at(i),
                       .controle = Text1[i],
                       .limite = DadosCaixas[i].variasLinhas ? 0 : LimiteLinha,
                       .enterAvanca = i == Caixas::NomeContato});
    // The CPF/CNPJ box holds a CNPJ's picture whole.
    Janelas::DefineTextoMaisLongo(Text1[Caixas::CpfCnpj], TextoMaisLongo(TipoValor::CpfCnpj));
    DefineRotuloCodigo(Label2);
}

bool Agenda::MostraContato(qint64 codigo)
{
    // An unknown code returns before EstadoInicial, so the window's state is reset only when the
    // contact was found.
    if (!TornaAtual(codigo))
        return false; // the look-up fails without a message
    EstadoInicial();
    return true;
}

void Agenda::Busca()
{
    Janelas::Mostra(Janela<PesquisaContato>(sessao_));
}

// --- boxes -----------------------------------------------------------------------

void Agenda::CampoSaiu(QWidget* controle)
{
    // indexOf gives -1 for a control that is not one of the boxes, and such a control is ignored.
    const int i = int(Text1.indexOf(controle));
    if (i >= 0)
        Text1_LostFocus(i);
}

void Agenda::Text1_LostFocus(int Index)
{
    if (Index != Caixas::CpfCnpj)
        return;
    QWidget* caixa = Text1[Caixas::CpfCnpj];
    const QString antes = Texto(caixa);
    const ResultadoCpfCnpj r = ConfereCpfCnpjContato(antes);
    // The box holds the digits (or the masked number) from now on.
    if (r.texto != antes) {
        // Written and marked only when the check changed the text; merely passing through the box
        // does not turn the contact into an edited one.
        PoeTexto(caixa, r.texto);
        MarcaEditado(caixa); // a save writes the box as the check left it
    }
    // A limit of 0 means the check asks for no change, and the box keeps the limit it has.
    if (r.limite > 0)
        DefineLimiteTeclado(caixa, r.limite);
    if (!r.mensagem.isEmpty())
        Mensagem(r.mensagem, Icone::Nenhum, platform::Botoes::Ok);
    // Comes after the message, so the cursor is back in the box once the user has answered it.
    if (r.devolveFoco)
        caixa->setFocus();
}

} // namespace registers
