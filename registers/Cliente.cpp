/*
 * Runs the customer register on the JanelaCadastro skeleton, in two variants that differ in
 * buttons, blocked flag and initial load. Construction builds the widgets, lays them out and
 * declares the fields; from then on the skeleton calls back into the overrides here for checking,
 * completing a save and showing a record. Each record shown also refills the history grid through
 * HistoricoCliente, which sets the caption and enables the grid. Other windows are reached through
 * Acoes::Envia, with the customer taken either as it would be saved or as it stands on screen.
 */
#include "registers/Cliente.h"
#include "shell/JanelaMdi.h"

#include "platform/Servicos.h"
#include "nucleo/Valores.h"
#include "registers/ConfereCpfCnpj.h"
#include "janelas/JanelaPesquisa.h"
#include "shell/Acoes.h"
#include "nucleo/Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include "registers/EspacoNomes.h"

namespace registers {

// Alphabetical by code. The state derived from a CEP is looked up in this list by its text, so the
// entries must stay plain two-letter codes.
const QStringList Cliente::Estados = {
    QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"), QStringLiteral("BA"),
    QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
    QStringLiteral("MG"), QStringLiteral("MS"), QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"),
    QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
    QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"), QStringLiteral("SE"),
    QStringLiteral("SP"), QStringLiteral("TO")};

// Called while the base class is still being constructed, so it must work from its argument alone;
// variante_ is not set yet.
JanelaCadastro::Config Cliente::Configuracao(Variante variante)
{
    Config c{QStringLiteral("Cliente"), Direito::ClienteAl, QStringLiteral("Cadastro de cliente    "), Botoes::Sair,
             {Botoes::NovaOs, Botoes::OsVisita}, {}, true};
    // The order variant swaps the exit and record buttons, and turns off the re-identification and
    // the question on closing.
    if (variante == Variante::Kasslo) {
        c.botaoSair = Botoes::SairDoPedido;
        c.botoesDoRegistro = {Botoes::AdicionarNoPedido};
        c.pedeIdentificacao = false;
        c.perguntaAoFechar = false;
        c.soExclusaoLogica = true;
    }
    return c;
}

Cliente::Cliente(Sessao& sessao, Variante variante)
    : JanelaCadastro(sessao, Configuracao(variante), DescricaoCliente()), variante_(variante)
{
    setObjectName(QStringLiteral("Cliente"));
    MontaJanela();
    // Only the Norvat variant loads at this point; the other leaves the constructor without
    // calling Carrega.
    if (variante_ == Variante::Norvat)
        Carrega();
}

void Cliente::MontaJanela()
{
    resize(Twips(6990), TwipsAltura(7755));
    // The order matters: the layout takes the boxes, the history frame and the buttons created by
    // the three steps before it, and DeclaraCampos uses the boxes and ModeloHistorico.
    MontaCaixas();
    MontaHistorico();
    MontaBotoes();
    DispoeJanela();
    DeclaraCampos();
}

// The captions, the code and date labels, the boxes, the state list and the
// blocked flag.
void Cliente::MontaCaixas()
{
    const char* legendas[] = {"Nome",      "Endereço", "Número",   "Complemento", "Bairro",
                              "C.E.P",     "Cidade",   "Telefone", "Telefone/Fax", "Celular",
                              "CPF/CNPJ",  "RG/I.E",   "Correio eletrônico", "Site/Blog", "Observação", "Estado"};
    // Sixteen captions for fifteen boxes: the last one, "Estado", belongs to Combo1, so captions 0
    // to 14 share their index with Text1.
    for (int i = 0; i < 16; ++i) {
        auto* l = new QLabel(QString::fromUtf8(legendas[i]), this);
        l->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        Label1 << l;
    }
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("Label2(%1)").arg(i));
        Label2 << l;
    }
    Label2[Informacoes::DataCadastro]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (int i = 0; i < 15; ++i) {
        QWidget* caixa;
        if (i == Observacao)
            caixa = new QPlainTextEdit(this);
        else
            caixa = new QLineEdit(this);
        caixa->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        Text1 << caixa;
    }
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->addItems(Estados);
    // Placeholder for a state not chosen yet; Text1_LostFocus treats it like an empty state.
    Combo1->setEditText(QStringLiteral("UF"));
    const bool norvat = variante_ == Variante::Norvat;
    // The other variant has no blocked flag, which is why the layout and the field list test the
    // ChekCliente pointer before using it.
    if (norvat) {
        ChekCliente = new QCheckBox(QStringLiteral("Bloquear cliente"), this);
        ChekCliente->setObjectName(QStringLiteral("ChekCliente"));
    }
}

void Cliente::MontaHistorico()
{
    Frame1 = new QGroupBox(QStringLiteral("Histórico"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Grade = new QTableView(Frame1);
    Grade->setObjectName(QStringLiteral("Grade"));
    ModeloHistorico = new ModeloPaginado(this);
    // The grid helper receives the address of LinhaGrade, the same member Grade_DblClick sets, so
    // the two share one row number.
    PreparaGradePaginada(this, Grade, ModeloHistorico, &LinhaGrade);
    // Double click and the Enter key, caught in eventFilter, both end in Grade_DblClick.
    connect(Grade, &QTableView::doubleClicked, this, [this] { Grade_DblClick(); });
    auto* caixaHistorico = new QVBoxLayout(Frame1);
    caixaHistorico->addWidget(Grade);
}

void Cliente::MontaBotoes()
{
    const bool norvat = variante_ == Variante::Norvat;
    CriaBotao(Botoes::IncluiCancela, QStringLiteral("&Incluir"), QStringLiteral("Inclui novo cadastro"));
    CriaBotao(Botoes::ExcluiSalva, QStringLiteral("&Excluir"), QStringLiteral("Exclui cadastro do banco de dados."));
    // The two variants use different button positions after the first two, and these must agree
    // with the ones named in Configuracao.
    if (norvat) {
        CriaBotao(Botoes::NovaOs, QStringLiteral("Nova &O.S"), QStringLiteral("Abre formulário de entrada de produto para conserto."),
                  &Cliente::NovaOs);
        CriaBotao(Botoes::OsVisita, QStringLiteral("O.S &Visita"),
                  QStringLiteral("Agendamento de visita de técnico ao domicilio do cliente."), &Cliente::OsVisita);
        CriaBotao(Botoes::Sair, QStringLiteral("Sai&r"), QStringLiteral("Fecha formulário"));
    } else {
        CriaBotao(Botoes::AdicionarNoPedido, QStringLiteral("Adiconar no &pedido"), {}, &Cliente::AdicionarNoPedido);
        CriaBotao(Botoes::SairDoPedido, QStringLiteral("Sai&r"));
    }
}

void Cliente::DispoeJanela()
{
    // Layout: a caption over each box, rows as the shop knows them.
    auto rotulado = [](QLabel* legenda, QWidget* caixa) {
        // Stacks a caption over its box with almost no gap and returns the layout for a row to
        // take in.
        auto* v = new QVBoxLayout;
        v->setSpacing(1);
        v->addWidget(legenda);
        v->addWidget(caixa);
        return v;
    };
    // Builds one row from pairs of box index and width. The width serves as a stretch factor, so
    // only the proportion counts: with 5655 and 1095 the street gets about 84% of the row and the
    // number about 16%.
    auto linha = [&](std::initializer_list<std::pair<int, int>> itens) {
        auto* h = new QHBoxLayout;
        for (auto [i, largura] : itens) {
            // The state has a caption index but no entry in Text1, so its index must be caught
            // here before Text1 is read.
            QWidget* caixa = i == RotuloEstado ? static_cast<QWidget*>(Combo1) : Text1[i];
            h->addLayout(rotulado(Label1[i], caixa), largura);
        }
        return h;
    };
    auto* geral = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(Label1[Caixas::Nome]);
    topo->addWidget(Label2[Informacoes::Codigo]);
    topo->addStretch();
    if (ChekCliente)
        topo->addWidget(ChekCliente);
    topo->addStretch();
    topo->addWidget(Label2[Informacoes::DataCadastro]);
    geral->addLayout(topo);
    geral->addWidget(Text1[Caixas::Nome]);
    geral->addLayout(linha({{Endereco, 5655}, {Numero, 1095}}));
    geral->addLayout(linha({{Complemento, 3975}, {Bairro, 2775}}));
    geral->addLayout(linha({{Cep, 975}, {Cidade, 4935}, {RotuloEstado, 735}}));
    geral->addLayout(linha({{Telefone, 1215}, {TelFax, 1215}, {Celular, 1215}, {CpfCnpj, 1575}, {RgIe, 1215}}));
    geral->addLayout(linha({{Email, 6855}}));
    geral->addLayout(linha({{Site, 6855}}));
    geral->addLayout(linha({{Observacao, 6855}}));
    Text1[Caixas::Observacao]->setMinimumHeight(TwipsAltura(885));
    geral->addWidget(Frame1);
    Grade->setMinimumHeight(TwipsAltura(975));
    auto* botoes = new QHBoxLayout;
    // Follows the Botao array, so the buttons stand in the order of their positions in either
    // variant.
    for (QPushButton* b : Botao)
        botoes->addWidget(b);
    geral->addLayout(botoes);

    // Tab order: the boxes in the order of the record, the state after the city.
    QList<QWidget*> ordem = {Text1[Nome],  Text1[Endereco], Text1[Numero], Text1[Complemento],
                             Text1[Bairro], Text1[Cep],     Text1[Cidade], Combo1,
                             Text1[Telefone], Text1[TelFax], Text1[Celular], Text1[CpfCnpj],
                             Text1[RgIe],  Text1[Email],    Text1[Site],   Text1[Observacao]};
    // The buttons follow the last box in the tab order, whichever set the variant created.
    for (QPushButton* b : Botao)
        ordem << b;
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
}

// The record's fields and the history grid's columns.
void Cliente::DeclaraCampos()
{
    // The record's fields, in the order the save writes them.
    using M = Mascara;
    AdicionaCampo({QStringLiteral("NomeCliente"), Text1[Caixas::Nome], M::Nenhuma, false, LimiteDaColuna});
    AdicionaCampo({QStringLiteral("Endereco"), Text1[Caixas::Endereco], M::Nenhuma, false, LimiteDaColuna});
    AdicionaCampo({QStringLiteral("Numero"), Text1[Caixas::Numero]});
    AdicionaCampo({QStringLiteral("Complemento"), Text1[Caixas::Complemento], M::Nenhuma, false, LimiteDaColuna});
    AdicionaCampo({QStringLiteral("Bairro"), Text1[Caixas::Bairro], M::Nenhuma, false, LimiteDaColuna});
    AdicionaCampo({QStringLiteral("Cep"), Text1[Caixas::Cep], M::Cep, true, 0, true, TipoValor::Cep, QStringLiteral("C.E.P")});
    AdicionaCampo({QStringLiteral("Cidade"), Text1[Caixas::Cidade], M::Nenhuma, false, LimiteDaColuna});
    AdicionaCampo({QStringLiteral("Estado"), Combo1});
    const TipoValor fone = TipoValor::Telefone;
    AdicionaCampo({QStringLiteral("Telefone"), Text1[Caixas::Telefone], M::Telefone, true, 0, true, fone, QStringLiteral("Telefone")});
    AdicionaCampo({QStringLiteral("TelFax"), Text1[Caixas::TelFax], M::Telefone, true, 0, true, fone, QStringLiteral("Telefone/Fax")});
    AdicionaCampo({QStringLiteral("Celular"), Text1[Caixas::Celular], M::Telefone, true, 0, true, fone, QStringLiteral("Celular")});
    AdicionaCampo({QStringLiteral("CnpjCpf"), Text1[Caixas::CpfCnpj], M::CpfCnpj, true});
    AdicionaCampo({QStringLiteral("RGIE"), Text1[Caixas::RgIe]});
    AdicionaCampo({QStringLiteral("Email"), Text1[Caixas::Email], M::Nenhuma, false, LimiteDaColuna});
    AdicionaCampo({QStringLiteral("SiteBlog"), Text1[Caixas::Site], M::Nenhuma, false, LimiteDaColuna});
    AdicionaCampo({QStringLiteral("Observacao"), Text1[Caixas::Observacao]});
    // Shown in a label, so the user cannot type into it; the value that is saved comes from
    // ComplementaGravacao.
    AdicionaCampo({QStringLiteral("DataCadastro"), Label2[Informacoes::DataCadastro], M::Data, false, 0, false});
    if (ChekCliente)
        AdicionaCampo({QStringLiteral("BloqCliente"), ChekCliente});
    // The code is shown through this label and not declared as a field; the hand-overs read it
    // back from the label's text.
    DefineRotuloCodigo(Label2[Informacoes::Codigo]);

    // History grid columns (twips), the internal key too narrow to see.
    HistoricoCliente(*ModeloHistorico).Limpa();
    const int larguras[] = {800, 2000, 1450, 1700, 750, 10};
    for (int i = 0; i < 6; ++i)
        Grade->setColumnWidth(i, Twips(larguras[i]));
    // Starts disabled, and PreencheHistorico enables it once a customer has orders. Grade_DblClick
    // relies on this state to ignore an empty history.
    Grade->setEnabled(false);
}

bool Cliente::MostraCliente(const QString& codigo, const QString& nome)
{
    return MostraPorCodigo(codigo, QStringLiteral("NomeCliente"), nome);
}

// Lets a caller write a box by number. An index outside 0 to 14 is dropped without a message, and
// the state, being in Combo1, cannot be reached this way.
void Cliente::EscreveCaixa(int indice, const QString& texto)
{
    if (indice >= 0 && indice < Text1.size())
        PoeTexto(Text1[indice], texto);
}

// --- saving -------------------------------------------------------------------

bool Cliente::ConfereAntesDeGravar()
{
    // The name is the one field demanded here; the focus goes to its box so the user can type it
    // at once.
    if (Texto(Text1[Caixas::Nome]).isEmpty()) {
        Mensagem(QStringLiteral("Coloque o nome do cliente"), Icone::Critico, platform::Botoes::Ok);
        Text1[Caixas::Nome]->setFocus();
        return false;
    }
    return true;
}

void Cliente::ComplementaGravacao(QHash<QString, QVariant>& valores, bool novo)
{
    // The registration date stays as stored; a record without one gets today's.
    QString data;
    // Testing novo first keeps the date of a customer shown earlier from being copied into a new
    // one, and the second test covers the case of no record at all.
    if (!novo && RegistroMostrado())
        data = RegistroMostrado()->Texto(QStringLiteral("DataCadastro"));
    if (data.isEmpty())
        data = DataGravada(Sistema().Agora().date());
    valores.insert(QStringLiteral("DataCadastro"), data);
    // Stores who saved the record; PreencheHistorico reads the same column for the window caption.
    valores.insert(QStringLiteral("Alterado"), sessao_.usuario.nome);
}

// A delete leaves the user's name in the same column as a save does.
QHash<QString, QVariant> Cliente::ExtrasExclusao()
{
    return {{QStringLiteral("Alterado"), sessao_.usuario.nome}};
}

// --- showing ------------------------------------------------------------------

void Cliente::AposMostrar(const Registro& registro)
{
    PreencheHistorico(registro);
}

void Cliente::PreencheHistorico(const Registro& registro)
{
    // A short-lived helper over the window's model: the rows stay in ModeloHistorico after it is
    // gone.
    HistoricoCliente historico(*ModeloHistorico);
    // The number of orders is used twice, for the caption and to decide whether the grid can be
    // used.
    const int ordens = historico.Preenche(banco(), registro.codigo); // errors: the showing's message
    setWindowTitle(LegendaHistorico(TotalLista(), ordens, registro.Texto(QStringLiteral("Alterado"))));
    Grade->setEnabled(ordens > 0);
}

void Cliente::LimpaExtras()
{
    // The model exists only after MontaHistorico has run; a call before that has nothing to clear.
    if (!ModeloHistorico)
        return;
    HistoricoCliente(*ModeloHistorico).Limpa();
    Grade->setEnabled(false);
}

// --- the CPF/CNPJ box ---------------------------------------------------------

void Cliente::CampoSaiu(QWidget* controle)
{
    // Combo1 and the buttons are not in Text1, so leaving them gives -1 and runs no check.
    const int i = int(Text1.indexOf(controle));
    if (i >= 0)
        Text1_LostFocus(i);
}

void Cliente::AposNovo()
{
    // An editable combo holds a selection and a text of its own, so both are cleared. The state is
    // then empty, which lets a typed CEP fill it in.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    // A blank new customer: no history of the one shown before in the caption.
    setWindowTitle(Legenda());
}

void Cliente::Text1_LostFocus(int Index)
{
    if (Index == Cep) {
        // A CEP typed into a record with no state gives the state.
        const bool editando = EstadoAtual() == Estado::Novo || EstadoAtual() == Estado::Alterado;
        const QString estado = Combo1->currentText().trimmed();
        // A state already chosen wins over the CEP: with "SP" in the box nothing changes, while an
        // empty text or "UF" is replaced. Outside an entry or edit the record is left alone.
        if (editando && (estado.isEmpty() || estado == QLatin1String("UF"))) {
            const QString doCep = EstadoDoCep(Texto(Text1[Caixas::Cep]));
            // No state found for the CEP leaves the box as it was.
            if (!doCep.isEmpty()) {
                Combo1->setCurrentIndex(Combo1->findText(doCep));
                // The state was set by code and not by the user, so the edit has to be marked by
                // hand.
                MarcaEditado(Combo1);
            }
        }
        return;
    }
    if (Index != CpfCnpj)
        return;
    QWidget* caixa = Text1[Caixas::CpfCnpj];
    // The check returns the new text, a limit, a message and whether the user must stay; they are
    // applied in that order, with the focus last, after the message is closed.
    const ResultadoCpfCnpj r = ConfereCpfCnpj(Texto(caixa), true);
    PoeTexto(caixa, r.texto);
    // A limit of 0 leaves the box's present limit in place.
    if (r.limite > 0)
        DefineLimite(caixa, r.limite);
    if (!r.mensagem.isEmpty())
        Mensagem(r.mensagem, Icone::Nenhum, platform::Botoes::Ok);
    if (r.devolveFoco) {
        MarcaEditado(caixa); // emptied on purpose: an unedited save must not bring the old number back
        caixa->setFocus();
    }
}

// --- hand-overs ---------------------------------------------------------------

CamposCliente Cliente::CamposGravados() const
{
    // Reads a column through its declared field and ValorParaGravar, so the result is what a save
    // would write and not the text on screen. A column without a field gives an empty string.
    auto valor = [this](const char* coluna) {
        const Campo* c = CampoDe(QString::fromLatin1(coluna));
        return c ? ValorParaGravar(*c).toString() : QString();
    };
    CamposCliente c;
    // The code has no field of its own, so it comes from the label.
    c.codigo = Label2[Informacoes::Codigo]->text();
    c.nome = valor("NomeCliente");
    c.endereco = valor("Endereco");
    c.numero = valor("Numero");
    c.complemento = valor("Complemento");
    c.bairro = valor("Bairro");
    c.cep = valor("Cep");
    c.cidade = valor("Cidade");
    c.estado = valor("Estado");
    c.telefone = valor("Telefone");
    c.telFax = valor("TelFax");
    c.celular = valor("Celular");
    c.cpfCnpj = valor("CnpjCpf");
    return c;
}

// The same customer as CamposGravados, but with the texts exactly as the boxes show them, masks
// included; the two must not be swapped in the hand-overs.
CamposCliente Cliente::CamposMostrados() const
{
    CamposCliente c;
    c.codigo = Label2[Informacoes::Codigo]->text();
    c.nome = Texto(Text1[Caixas::Nome]);
    c.endereco = Texto(Text1[Caixas::Endereco]);
    c.numero = Texto(Text1[Caixas::Numero]);
    c.complemento = Texto(Text1[Caixas::Complemento]);
    c.bairro = Texto(Text1[Caixas::Bairro]);
    c.cep = Texto(Text1[Caixas::Cep]);
    c.cidade = Texto(Text1[Caixas::Cidade]);
    c.estado = Combo1->currentText();
    c.telefone = Texto(Text1[Caixas::Telefone]);
    c.telFax = Texto(Text1[Caixas::TelFax]);
    c.celular = Texto(Text1[Caixas::Celular]);
    c.cpfCnpj = Texto(Text1[Caixas::CpfCnpj]);
    return c;
}

// Takes the values in their stored form, because PreencheCaixasCliente puts the masks on the tax
// number and phones itself.
Entregas::ClienteParaOs Cliente::ClienteParaOs() const
{
    return MontaClienteParaOs(CamposGravados());
}

Entregas::ClienteParaVisita Cliente::ClienteParaVisita() const
{
    // The visit takes the texts as shown, with address and phones joined into one by MontaEndTel.
    const CamposCliente c = CamposMostrados();
    return {c.codigo, c.nome, MontaEndTel(c)};
}

// The company setting OSAbreCompleta decides the route: when off, the entry window gets the whole
// customer; when on, the complete order window gets only code and name, with the request for a new
// order.
void Cliente::NovaOs()
{
    // No test of the blocked flag here; the order windows refuse a blocked
    // customer in their own look-up.
    if (!sessao_.empresa.OSAbreCompleta) {
        Acoes::Envia(Acoes::NovaOsEntradaParaCliente, ClienteParaOs());
    } else {
        Entregas::ClienteEscolhido e{Label2[Informacoes::Codigo]->text(), Texto(Text1[Caixas::Nome]), Entregas::ClienteEscolhido::NovaOs::Sempre};
        Acoes::Envia(Acoes::NovaOsCompletaParaCliente, e);
    }
}

// Unlike NovaOs, this does not depend on OSAbreCompleta.
void Cliente::OsVisita()
{
    Acoes::Envia(Acoes::NovaVisitaParaCliente, ClienteParaVisita());
}

// --- history grid ---------------------------------------------------------------

void Cliente::Grade_DblClick()
{
    // The point of sale's history opens nothing.
    if (variante_ != Variante::Norvat || !Grade->isEnabled())
        return;
    // Without a current cell the row becomes -1, which the next test turns away together with a
    // row beyond the model.
    const int linha = Grade->currentIndex().isValid() ? Grade->currentIndex().row() : -1;
    if (linha < 0 || linha >= ModeloHistorico->rowCount())
        return;
    // LinhaGrade counts from 1 while the model counts from 0: the first order is row 0 here and 1
    // there.
    LinhaGrade = linha + 1;
    Entregas::OsEscolhida os;
    os.codOs = ModeloHistorico->Texto(linha, HistoricoCliente::ColOs);
    os.codOsAut = ModeloHistorico->Texto(linha, HistoricoCliente::ColCodOsAut);
    os.codCliente = Label2[Informacoes::Codigo]->text();
    // The same setting as in NovaOs picks the window that shows the order.
    if (!sessao_.empresa.OSAbreCompleta) {
        Acoes::Envia(Acoes::MostraOsSaida, os);
    } else {
        // Only the complete order window is told which page to open; the other route leaves pagina
        // at its default.
        os.pagina = 2;
        Acoes::Envia(Acoes::MostraOsCompleta, os);
    }
}

void Cliente::PrimeiraExibicao()
{
    // The skeleton's own first showing runs before the frame is looked up.
    JanelaCadastro::PrimeiraExibicao();
    // Only a window inside an MDI frame has activations to follow; with any other parent the
    // history is refreshed just by showing a record.
    auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!moldura)
        return;
    // Orders may have been added in other windows meanwhile, so coming back reads them again. An
    // entry under way is skipped, since PreencheHistorico would also rewrite the caption. With
    // this as context, the connection ends with the window.
    connect(moldura, &QMdiSubWindow::aboutToActivate, this, [this] {
        // The record as shown stays; only its list of orders is read again.
        if (RegistroMostrado() && !Editando())
            PreencheHistorico(*RegistroMostrado());
    });
}

// Makes Enter on the history grid act like a double click; other events go on to the skeleton's
// filter.
bool Cliente::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == Grade && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // Key_Return is the main key and Key_Enter the one on the numeric keypad, so both are
        // tested.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            Grade_DblClick();
            // The key counts as handled, and neither the skeleton nor the grid sees it.
            return true;
        }
    }
    return JanelaCadastro::eventFilter(objeto, evento);
}

} // namespace registers
