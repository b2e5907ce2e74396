// The building of the complete card: its boxes and buttons, the customer's
// block, the device's type and brand, the four tabs (the device, the bench,
// the photos, the customer's history), the bottom strip and its buttons,
// and the timers. Nothing here reads the database.

#include "ordercard/CadCompleto.h"
#include "janelas/CaixaData.h"
#include "janelas/MatrizBotoes.h"
#include "janelas/ModeloPaginado.h"
#include "orders/CatalogosEntrada.h"
#include "ordercard/EntradaCartao.h"
#include "orders/TotaisOs.h"
#include "platform/Camera.h"
#include "nucleo/Ini.h"
#include "platform/Janelas.h"
#include "platform/Jpeg.h"
#include "platform/Servicos.h"
#include "nucleo/Valores.h"
#include "platform/Cores.h"
#include "janelas/Mensagens.h"
#include "shell/Avisos.h"
#include "shell/Funcoes.h"
#include "shell/Grades.h"
#include "shell/JanelaMdi.h"
#include "nucleo/Sessao.h"
#include "nucleo/Confere.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include "ordercard/EspacoNomes.h"

namespace ordercard {

namespace {

// Decodes a literal as UTF-8, which the accented captions of this card need. Read as single-byte
// text, the "ç" of "Peças" would show as two wrong characters.
QString S(const char* t) { return QString::fromUtf8(t); }

// The several-line boxes of the card.
bool VariasLinhas(int i)
{
    using C = CadCompleto::Caixas;
    // MontaCaixas builds the boxes listed here as QPlainTextEdit and the rest as QLineEdit, so
    // this list also decides which class a Txt entry can be cast to. Moving a box into or out of
    // it changes the widget's class, and a static_cast to the old class would then be undefined
    // behaviour.
    return i == C::Sintoma || i == C::Observacao || i == C::ServicoExecutado || i == C::ServicoReal
           || i == C::DefeitoConstatado || i == C::ServicoExecutadoImagem;
}

} // namespace

// --- building -----------------------------------------------------------------

void CadCompleto::MontaJanela()
{
    // Sized before any builder runs, because the builders store their labels here by index. The
    // new entries start as null pointers, and MontaRodape skips those that no builder filled. The
    // 47 has to match the bound of its naming loop.
    Etiqueta.resize(47);
    // Boxes, combos and buttons come first: the later builders do not create them but take them
    // from Txt, Ctxt and Botao by index and put them in place. The method is meant for one call
    // per card, since a second one would append forty more boxes to Txt and ask for a second
    // layout on the card, which Qt refuses.
    MontaCaixas();
    MontaBotoes();
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(Txt[Caixas::SituacaoOs]);
    raiz->addWidget(MontaCliente());
    raiz->addLayout(MontaTipoMarca());
    TabDados = new QTabWidget(this);
    TabDados->setObjectName(S("TabDados"));
    TabDados->addTab(MontaAparelho(), S("Dados aparelho"));
    TabDados->addTab(MontaBancada(), S("Peças aplic../Mão obra"));
    TabDados->addTab(MontaImagem(), S("Imagem aparelho"));
    TabDados->addTab(MontaHistorico(), S("Histórico \"O.S\" cliente"));
    // The stretch of 1 gives the spare height of the window to the tabs; the other rows are added
    // with none.
    raiz->addWidget(TabDados, 1);
    // Has to follow the four tabs, since MontaRodape ends by naming the labels made so far and
    // filling the frame slots still empty.
    raiz->addWidget(MontaRodape());
    raiz->addLayout(MontaBotoesRodape());
    MontaTemporizadores();
}

// The text boxes, the combos and the hidden boxes the commands use.
void CadCompleto::MontaCaixas()
{
    // Box i must land at position i of Txt, because the Caixas constants are used as indices into
    // it. The object name carries the same number, so the box at index 7 is "Txt(7)".
    for (int i = 0; i < 40; ++i) {
        QWidget* caixa = VariasLinhas(i) ? static_cast<QWidget*>(new QPlainTextEdit(this))
                                         : static_cast<QWidget*>(new QLineEdit(this));
        caixa->setObjectName(QStringLiteral("Txt(%1)").arg(i));
        // The order's situation is shown, not typed, so its box gets neither the key handling nor
        // the card's event filter. For the others, the last argument of TrataTeclado is true for a
        // one-line box and false for a several-line one.
        if (i != Caixas::SituacaoOs) {
            TrataTeclado(caixa, true, 0, !VariasLinhas(i));
            caixa->installEventFilter(this);
        }
        Txt << caixa;
    }
    Txt[Caixas::SituacaoOs]->setEnabled(true);
    // The cast holds because VariasLinhas does not list SituacaoOs, so the loop made it a
    // QLineEdit. Read-only, unlike disabled, leaves the text in its normal colours and still lets
    // the user select and copy it.
    static_cast<QLineEdit*>(Txt[Caixas::SituacaoOs])->setReadOnly(true);
    // The boxes that show a CPF/CNPJ and phones hold their longest picture.
    Janelas::DefineTextoMaisLongo(Txt[Caixas::CpfCnpj], TextoMaisLongo(TipoValor::CpfCnpj));
    for (int i : {Caixas::Telefone, Caixas::Celular})
        Janelas::DefineTextoMaisLongo(Txt[i], TextoMaisLongo(TipoValor::Telefone));
    for (int i = 0; i < 4; ++i) {
        Ctxt[i] = new QComboBox(this);
        Ctxt[i]->setObjectName(QStringLiteral("Ctxt(%1)").arg(i));
        // The technician can be chosen from the list but not typed; the other three combos also
        // take free text.
        Ctxt[i]->setEditable(i != Combos::Tecnico);
        // The activated signal comes from a choice made by the user, not from setCurrentIndex, so
        // code that selects an entry does not run Ctxt_Click. The lambda copies i because the loop
        // variable is gone by the time the user chooses.
        connect(Ctxt[i], qOverload<int>(&QComboBox::activated), this, [this, i] { Ctxt_Click(i); });
        Ctxt[i]->installEventFilter(this);
        // A filter sees the events sent to the object it is installed on, and the typing area of
        // an editable combo is a child widget with events of its own, so it needs the filter too.
        // For the technician's combo, which is not editable, lineEdit() is null, hence the test.
        if (Ctxt[i]->lineEdit())
            Ctxt[i]->lineEdit()->installEventFilter(this);
    }
    // These boxes are children of the card but go into no layout. Without hide() they would appear
    // in the card's top left corner, over the other widgets, as soon as the card is shown. Option1
    // below is hidden for the same reason.
    auto oculta = [this](const QString& nome) {
        auto* l = new QLineEdit(this);
        l->setObjectName(nome);
        l->hide();
        return l;
    };
    Text1 = oculta(S("Text1(0)"));
    for (int i = 0; i < 2; ++i)
        TxtTipo[i] = oculta(QStringLiteral("TxtTipo(%1)").arg(i));
    for (int i = 0; i < 3; ++i)
        TxtImagem[i] = oculta(QStringLiteral("TxtImagem(%1)").arg(i));
    TxtStatus = oculta(S("TxtStatus"));
    Text9 = oculta(S("Text9"));
    Text11 = oculta(S("Text11"));
    Option1 = new QCheckBox(this);
    Option1->setObjectName(S("Option1"));
    Option1->hide();
}

// Builds the command buttons in three passes over the same indices: the captions, the actions and
// the hints. A new button needs its caption at the position that its Botoes constant names, and a
// row in the table of actions if it is to run a method through LigaBotoes.
void CadCompleto::MontaBotoes()
{
    // The position in this list, counted from 0, is the button's index: "Garan&tia conserto" is 6
    // and "En&tregar aparelho" is 10, the range MontaBotoesRodape takes by number. A caption
    // inserted in the middle shifts every button after it. The ampersand marks the letter that
    // works with Alt.
    const QStringList legendas = {
        S("&Incluir"), S("&Salvar"), S("&Retirar"), S("I&mprimir"), S("&Excluir"), S("Sai&r"),
        S("Garan&tia conserto"), S("Orça/Autori&zado"), S("Orça/&Não autorizado"), S("A&guarda autorização"),
        S("En&tregar aparelho"), S("..."), S("..."), S("Sin&toma"), S("Esconde lista"), S("&Remove item"),
        S("A&diciona item"), S("x"), S("Est&oque"), S("&Manual"), S("Re&move item"), S("&Altera item"), S("x"),
        S("Adiciona ser&viço executado"), S("x"), S("Inicia Web Cam"), S("Video continuo"), S("Abrir do arquivo"),
        S("Capturar imagem"), S("Im&primir"), S("+")};
    Botao = CriaMatrizBotoes(this, legendas);
    // Sin&toma and "Esconde lista" only show and hide the defect list.
    const std::pair<int, void (CadCompleto::*)()> acoes[] = {
        {Botoes::IncluirOrdem, &CadCompleto::IncluirOrdem},
        {Botoes::SalvarOrdem, &CadCompleto::SalvarOrdem},
        {Botoes::RetirarAparelho, &CadCompleto::RetirarAparelho},
        {Botoes::Imprimir, &CadCompleto::Imprimir},
        {Botoes::Excluir, &CadCompleto::Excluir},
        {Botoes::Sair, &CadCompleto::Sair},
        {Botoes::GarantiaConserto, &CadCompleto::GarantiaConserto},
        {Botoes::Autorizado, &CadCompleto::Autorizado},
        {Botoes::NaoAutorizado, &CadCompleto::NaoAutorizado},
        {Botoes::AguardaAutorizacao, &CadCompleto::AguardaAutorizacao},
        {Botoes::EntregarAparelho, &CadCompleto::EntregarAparelho},
        {Botoes::LocalizarCliente, &CadCompleto::LocalizarCliente},
        {Botoes::LocalizarOrdem, &CadCompleto::LocalizarOrdem},
        {Botoes::RemoverPeca, &CadCompleto::RemoverPeca},
        {Botoes::AdicionarPeca, &CadCompleto::AdicionarPeca},
        {Botoes::FecharPeca, &CadCompleto::FecharPeca},
        {Botoes::Estoque, &CadCompleto::Estoque},
        {Botoes::Manual, &CadCompleto::Manual},
        {Botoes::RemoverServico, &CadCompleto::RemoverServico},
        {Botoes::AlterarServico, &CadCompleto::AlterarServico},
        {Botoes::FecharServico, &CadCompleto::FecharServico},
        {Botoes::AdicionarServico, &CadCompleto::AdicionarServico},
        {Botoes::FecharServicos, &CadCompleto::FecharServicos},
        {Botoes::IniciaWebCam, &CadCompleto::IniciaWebCam},
        {Botoes::VideoContinuo, &CadCompleto::VideoContinuo},
        {Botoes::AbrirArquivo, &CadCompleto::AbrirArquivo},
        {Botoes::CapturarImagem, &CadCompleto::CapturarImagem},
        {Botoes::ImprimirOrcamento, &CadCompleto::ImprimirOrcamento},
        {Botoes::AmpliarFoto, &CadCompleto::AmpliarFoto},
    };
    // Each row of the table carries its own index beside the member function, so the rows may
    // stand in any order, unlike the captions above.
    LigaBotoes(this, Botao, acoes);
    const QList<QPair<int, const char*>> dicas = {
        {Botoes::GarantiaConserto, "Clique se for garantia da loja(retorno de conserto)."},
        {Botoes::Autorizado, "Clique se o cliente autorizou o conserto."},
        {Botoes::NaoAutorizado, "Clique se o cliente não autorizou o conserto."},
        {Botoes::AguardaAutorizacao, "Clique se ocliente está indeciso."},
        {Botoes::LocalizarCliente, "Localiza cliente."},
        {Botoes::LocalizarOrdem, "Localiza ordem de serviço."},
        {Botoes::MostraDefeitos, "Clique para mostrar a lista defeito."},
        {Botoes::EscondeDefeitos, "Esconde lista de defeito."},
        {Botoes::RemoverPeca, "Exclui item da lista."},
        {Botoes::AdicionarPeca, "Adiciona um novo item ou apenas altera."},
        {Botoes::RemoverServico, "Exclui item da lista."},
        {Botoes::AlterarServico, "Exclui item da lista."}};
    // Runs after CriaMatrizBotoes because it writes to the buttons themselves. A button with no
    // row in dicas gets no hint here.
    for (const auto& [i, d] : dicas)
        Botao[i]->setToolTip(S(d));
}

// The device's type, brand and model, above the tabs.
QLayout* CadCompleto::MontaTipoMarca()
{
    // This layout is made without a parent. MontaJanela takes it over by adding it to the card's
    // main layout, so a caller that did not add it would leak it.
    auto* aparelho = new QHBoxLayout;
    // Both combos and the model's box get a stretch of 1, so the three share the spare width
    // equally while the labels keep their own.
    for (auto [rotulo, indice] : {std::pair{"Tipo:", Combos::Tipo}, std::pair{"Marca:", Combos::Marca}}) {
        aparelho->addWidget(new QLabel(S(rotulo), this));
        aparelho->addWidget(Ctxt[indice], 1);
    }
    aparelho->addWidget(new QLabel(S("Modelo:"), this));
    aparelho->addWidget(Txt[Caixas::Modelo], 1);
    return aparelho;
}

// The customer's earlier orders.
QWidget* CadCompleto::MontaHistorico()
{
    Frame[Quadros::Historico] = new QGroupBox(this);
    Frame[Quadros::Historico]->setObjectName(S("Frame(10)"));
    auto* historico = new QVBoxLayout(Frame[Quadros::Historico]);
    GHistorico = new QTableView(Frame[Quadros::Historico]);
    GHistorico->setObjectName(S("GHistorico"));
    ModeloHistorico = new ModeloPaginado(GHistorico);
    // The headings go in before the grid is prepared and before the widths are set. The view takes
    // its columns from the model, and a header view ignores a width given for a column it does not
    // have yet.
    ModeloHistorico->Limpa(CartaoDados::CabecalhosHistorico());
    PreparaGradeLeitura(GHistorico, ModeloHistorico);
    GHistorico->installEventFilter(this);
    // Widths in twips, 1440 to the inch: 3000 is a little over two inches, and the 10 of the last
    // column is under a hundredth of an inch, so that column is practically out of sight. There is
    // one width per heading position, so a change in the order of the headings has to be repeated
    // here.
    const int larguras[7] = {1100, 3000, 2900, 1700, 1100, 1200, 10};
    for (int c = 0; c < 7; ++c)
        GHistorico->setColumnWidth(c, Twips(larguras[c]));
    connect(GHistorico, &QTableView::doubleClicked, this, [this] { GHistorico_Abre(); });
    historico->addWidget(GHistorico);
    return Frame[Quadros::Historico];
}

void CadCompleto::MontaTemporizadores()
{
    // Both timers are configured but not started here; they tick once start() is called on them.
    // Neither is single-shot, so each repeats until stopped: this one every second, TVideo every
    // 100 ms, or about ten times a second. As children of the card they are destroyed with it.
    TAvisaOrcamento = new QTimer(this);
    TAvisaOrcamento->setObjectName(S("TAvisaOrcamento"));
    TAvisaOrcamento->setInterval(1000);
    connect(TAvisaOrcamento, &QTimer::timeout, this, &CadCompleto::TAvisaOrcamento_Timer);
    TVideo = new QTimer(this);
    TVideo->setObjectName(S("TVideo"));
    TVideo->setInterval(100);
    connect(TVideo, &QTimer::timeout, this, &CadCompleto::TVideo_Timer);
}

QWidget* CadCompleto::MontaCliente()
{
    Frame[Quadros::DadosCliente] = new QGroupBox(S("Dados do cliente"), this);
    Frame[Quadros::DadosCliente]->setObjectName(S("Frame(2)"));
    auto* g = new QGridLayout(Frame[Quadros::DadosCliente]);
    // The labels are created on the card, as the boxes and buttons were, but adding a widget to
    // the frame's layout makes it a child of the frame. From then on, hiding or disabling the
    // frame acts on them as well.
    auto rotulo = [this](const char* t) { return new QLabel(S(t), this); };
    Txt[Caixas::NomeCliente]->setToolTip(S("Digite o nome do cliente ou clique no icone de busca"));
    Txt[Caixas::NumeroOs]->setToolTip(S("Número da ordem de serviço"));
    OptGarantia = new QCheckBox(S("O.S/Fábrica"), this);
    OptGarantia->setObjectName(S("OptGarantia"));
    OptGarantia->setToolTip(S("Marque está caixa para digitar o numero da ordem de serviço da fábrica"));
    // By the time clicked arrives, the check box has already changed, so a refusal by
    // HabilitaAlteracao has to be undone by hand. When the change is accepted, the box for the
    // factory's order number is enabled or disabled to match the mark.
    connect(OptGarantia, &QCheckBox::clicked, this, [this](bool marcado) {
        if (!HabilitaAlteracao()) {
            // Puts back the state from before the click: a tick arrives as marcado true and is set
            // to false again, and OsFabrica keeps its state. setChecked does not emit clicked, so
            // this handler is not entered again. The flag mostrando_ marks the change as the
            // program's own for handlers that look at it, as the one of DTent does.
            mostrando_ = true;
            OptGarantia->setChecked(!marcado);
            mostrando_ = false;
            return;
        }
        Txt[Caixas::OsFabrica]->setEnabled(marcado);
    });
    // The grid is nine columns wide, 0 to 8, and the spans have to add up to that in each row. In
    // row 0 the name covers columns 3 to 5, so its search button stands at 6; in row 2 the address
    // covers 1 to 3 and the telephone 7 and 8. Widening one box without moving its neighbours
    // makes them overlap.
    g->addWidget(rotulo("CPF/CNPJ:"), 0, 0);
    g->addWidget(Txt[Caixas::CpfCnpj], 0, 1);
    g->addWidget(rotulo("Nome:"), 0, 2);
    g->addWidget(Txt[Caixas::NomeCliente], 0, 3, 1, 3);
    g->addWidget(Botao[Botoes::LocalizarCliente], 0, 6);
    g->addWidget(rotulo("Cód:"), 0, 7);
    g->addWidget(Txt[Caixas::CodigoCliente], 0, 8);
    g->addWidget(rotulo("Ord/Serviço:"), 1, 0);
    g->addWidget(Txt[Caixas::NumeroOs], 1, 1);
    g->addWidget(Botao[Botoes::LocalizarOrdem], 1, 2);
    g->addWidget(OptGarantia, 1, 3);
    g->addWidget(Txt[Caixas::OsFabrica], 1, 4);
    g->addWidget(rotulo("Data entrada"), 1, 5);
    g->addWidget(Txt[Caixas::DataEntrada], 1, 6);
    g->addWidget(rotulo("Data saída"), 1, 7);
    g->addWidget(Txt[Caixas::DataSaida], 1, 8);
    g->addWidget(rotulo("Endereço:"), 2, 0);
    g->addWidget(Txt[Caixas::Endereco], 2, 1, 1, 3);
    g->addWidget(rotulo("Nº casa:"), 2, 4);
    g->addWidget(Txt[Caixas::NumeroCasa], 2, 5);
    g->addWidget(rotulo("Telefone:"), 2, 6);
    g->addWidget(Txt[Caixas::Telefone], 2, 7, 1, 2);
    g->addWidget(rotulo("Bairro:"), 3, 0);
    g->addWidget(Txt[Caixas::Bairro], 3, 1);
    g->addWidget(rotulo("Cidade:"), 3, 2);
    g->addWidget(Txt[Caixas::Cidade], 3, 3, 1, 3);
    g->addWidget(rotulo("Celular:"), 3, 6);
    g->addWidget(Txt[Caixas::Celular], 3, 7, 1, 2);
    return Frame[Quadros::DadosCliente];
}

QWidget* CadCompleto::MontaAparelho()
{
    Frame[Quadros::DadosAparelho] = new QGroupBox(this);
    Frame[Quadros::DadosAparelho]->setObjectName(S("Frame(0)"));
    auto* g = new QGridLayout(Frame[Quadros::DadosAparelho]);
    const QList<QPair<const char*, int>> campos = {
        {"Cor produto:", Caixas::CorProduto},         {"Número de série:", Caixas::NumeroSerie},
        {"Nº Certif/Garantia:", Caixas::Certificado}, {"Nº Nota fiscal:", Caixas::NotaFiscal},
        {"Data nota fiscal:", Caixas::DataNota},      {"Revendedor:", Caixas::Revendedor},
        {"Estado do aparelho:", Caixas::EstadoAparelho}, {"Acessórios:", Caixas::Acessorios}};
    // Counts fields, not rows: two fields share a row, each with a label and a box. For the sixth,
    // "Revendedor:", linha is 5, giving row 5 / 2 = 2, label column (5 % 2) * 2 = 2 and box column
    // 3. The eight fields fill rows 0 to 3, which is why the symptom starts at row 4; two more
    // fields would run into it.
    int linha = 0;
    for (const auto& [rotulo, i] : campos) {
        g->addWidget(new QLabel(S(rotulo), Frame[Quadros::DadosAparelho]), linha / 2, (linha % 2) * 2);
        g->addWidget(Txt[i], linha / 2, (linha % 2) * 2 + 1);
        ++linha;
    }
    // These two labels are kept in Etiqueta because they are hidden further down together with the
    // boxes they describe. The other labels of the tab are not kept, as nothing here needs them
    // again.
    Etiqueta[Rotulos::CodigoDefeitoRotulo] = new QLabel(S("Código defeito:"), Frame[Quadros::DadosAparelho]);
    Etiqueta[Rotulos::DigiteDefeito] = new QLabel(S("Digite o defeito ou selecione:"), Frame[Quadros::DadosAparelho]);
    g->addWidget(new QLabel(S("Sintoma:"), Frame[Quadros::DadosAparelho]), 4, 0);
    g->addWidget(Txt[Caixas::Sintoma], 4, 1, 1, 3);
    g->addWidget(Etiqueta[Rotulos::CodigoDefeitoRotulo], 5, 0);
    g->addWidget(Txt[Caixas::CodigoDefeito], 5, 1);
    g->addWidget(Etiqueta[Rotulos::DigiteDefeito], 5, 2);
    g->addWidget(Ctxt[Combos::Defeito], 5, 3);
    g->addWidget(Botao[Botoes::MostraDefeitos], 6, 0);
    LDef = NovaListaLinhas(Frame[Quadros::DadosAparelho], "LDef", {S("Cód"), S("Defeito")});
    connect(LDef, &QTreeWidget::itemClicked, this, [this] { LDef_Click(); });
    // Mouse events over a list are delivered to its viewport, the inner widget that draws the
    // rows, so the filter goes there rather than on LDef itself.
    LDef->viewport()->installEventFilter(this);
    g->addWidget(LDef, 6, 1, 1, 3);
    Frame[Quadros::DefeitoCadastrado] = new QGroupBox(S("Defeito cadastrado"), Frame[Quadros::DadosAparelho]);
    Frame[Quadros::DefeitoCadastrado]->setObjectName(S("Frame(5)"));
    auto* f5 = new QVBoxLayout(Frame[Quadros::DefeitoCadastrado]);
    LCad = NovaListaLinhas(Frame[Quadros::DefeitoCadastrado], "LCad", {S("Cód"), S("Defeito")});
    LCad->setToolTip(S("Clique duas vezes para adicionar a lista de sintoma."));
    f5->addWidget(LCad);
    connect(LCad, &QTreeWidget::itemDoubleClicked, this, [this] { LCad_DblClick(); });
    // The button that hides the list sits inside the frame it closes, so it appears and disappears
    // with that frame.
    f5->addWidget(Botao[Botoes::EscondeDefeitos]);
    Frame[Quadros::DefeitoCadastrado]->hide();
    g->addWidget(Frame[Quadros::DefeitoCadastrado], 7, 0, 1, 4);
    // The entry of a defect by code starts hidden as a whole, labels included, and the symptom box
    // stays in view. Hidden widgets take no room in the grid, so no gap is left. A widget added to
    // this group needs a place in this list too, or it would show alone.
    for (QWidget* w : {static_cast<QWidget*>(Txt[Caixas::CodigoDefeito]), static_cast<QWidget*>(Ctxt[Combos::Defeito]),
                       static_cast<QWidget*>(Botao[Botoes::MostraDefeitos]), static_cast<QWidget*>(LDef),
                       static_cast<QWidget*>(Etiqueta[Rotulos::CodigoDefeitoRotulo]),
                       static_cast<QWidget*>(Etiqueta[Rotulos::DigiteDefeito])})
        w->hide();
    return Frame[Quadros::DadosAparelho];
}

// The helpers share one grid of four columns: row 0 and the two below it for the services done,
// rows 3 and 4 for the technician and the repair's state, row 7 for the editing of a service and
// row 8 for the parts. The frame is created first because every helper uses it as the parent of
// its widgets.
QWidget* CadCompleto::MontaBancada()
{
    Frame[Quadros::Bancada] = new QGroupBox(this);
    Frame[Quadros::Bancada]->setObjectName(S("Frame(8)"));
    auto* g = new QGridLayout(Frame[Quadros::Bancada]);
    // The tab's parts in the order Tab visits them.
    QHBoxLayout* execucao = MontaServicosFeitos(g);
    MontaTecnico(g);
    MontaSituacao(g);
    // Takes the row that MontaServicosFeitos returned, so that call has to come earlier, even
    // though the catalogue is built only after the technician and the state.
    MontaListaServicos(execucao);
    MontaEdicaoServico(g);
    MontaPecasAplicadas(g);
    return Frame[Quadros::Bancada];
}

// The services done with the code box and its button (hidden until the
// catalogue is used); returns the row the catalogue opens in.
QHBoxLayout* CadCompleto::MontaServicosFeitos(QGridLayout* g)
{
    Etiqueta[Rotulos::ServicoExecutadoRotulo] = new QLabel(S("Serviço executado:"), Frame[Quadros::Bancada]);
    g->addWidget(Etiqueta[Rotulos::ServicoExecutadoRotulo], 0, 0);
    g->addWidget(Txt[Caixas::ServicoExecutado], 0, 1, 1, 3);
    Etiqueta[Rotulos::CodigoServico] = new QLabel(S("Cód->:"), Frame[Quadros::Bancada]);
    Text8 = new QLineEdit(Frame[Quadros::Bancada]);
    Text8->setObjectName(S("Text8"));
    LExec = NovaListaLinhas(Frame[Quadros::Bancada], "LExec",
                      {S("Cód"), S("Serviço"), S("V/Obra"), S("V/Desc"), S("Val/Total"), S("ValorMinimo")});
    // Column 5, "ValorMinimo", keeps its place in each row, so its value can be read from the list
    // without being shown.
    LExec->setColumnHidden(5, true);
    // The services' catalogue opens beside the services done and their
    // code, not below them: the card keeps its parts' buttons and totals in
    // sight.
    auto* codigo = new QHBoxLayout;
    codigo->addWidget(Botao[Botoes::AdicionarServico]);
    codigo->addWidget(Etiqueta[Rotulos::CodigoServico]);
    codigo->addWidget(Text8, 1);
    auto* feitos = new QVBoxLayout;
    feitos->addLayout(codigo);
    feitos->addWidget(LExec);
    auto* execucao = new QHBoxLayout;
    // The services done get 3 shares of the width against the 2 that MontaListaServicos gives the
    // catalogue, about 600 and 400 of 1000 pixels. While the catalogue is hidden, this side has
    // the whole row.
    execucao->addLayout(feitos, 3);
    g->addLayout(execucao, 1, 0, 2, 4);
    // Everything placed so far in this row is hidden, so it takes no visible room at first. The
    // text box of the services done, in row 0, is not part of the group and stays in view.
    for (QWidget* w : {static_cast<QWidget*>(Etiqueta[Rotulos::CodigoServico]), static_cast<QWidget*>(Text8),
                       static_cast<QWidget*>(Botao[Botoes::AdicionarServico]), static_cast<QWidget*>(LExec)})
        w->hide();
    return execucao;
}

// The real service and the technician.
void CadCompleto::MontaTecnico(QGridLayout* g)
{
    // Uses columns 0 and 1 of rows 3 and 4; MontaSituacao puts its frame in columns 2 and 3 of the
    // same rows.
    g->addWidget(new QLabel(S("Serviço real:"), Frame[Quadros::Bancada]), 3, 0);
    g->addWidget(Txt[Caixas::ServicoReal], 3, 1);
    g->addWidget(new QLabel(S("Nome do Técnico:"), Frame[Quadros::Bancada]), 4, 0);
    g->addWidget(Ctxt[Combos::Tecnico], 4, 1);
}

// The repair's state: four options, at most one on.
void CadCompleto::MontaSituacao(QGridLayout* g)
{
    Frame[Quadros::QuadroSituacao] = new QGroupBox(S("Situação do conserto."), Frame[Quadros::Bancada]);
    Frame[Quadros::QuadroSituacao]->setObjectName(S("Frame(1)"));
    auto* f1 = new QHBoxLayout(Frame[Quadros::QuadroSituacao]);
    auto* grupo = new QButtonGroup(this);
    grupo->setExclusive(false); // none on is allowed; MarcaSituacao keeps one at most
    // The row number is the option's identity: it becomes the group's id, the number in the object
    // name and the argument of OptStatus_Click. Changing the order of the rows changes what each
    // number stands for, so 0 must remain "Consertado." and 3 "Devolver ao cliente.".
    const char* situacoes[4][2] = {
        {"Consertado.", "Marque se o produto já estiver Ok."},
        {"Orçamento.", "Marque se for somente orçamento"},
        {"Aguarda peça.", "Marque se o produto estiver aguardando peça"},
        {"Devolver ao cliente.",
         "Marque se for devolver ao cliente sem conserto,especifique o motivo na Observação."}};
    for (int i = 0; i < 4; ++i) {
        OptStatus[i] = new QRadioButton(S(situacoes[i][0]), Frame[Quadros::QuadroSituacao]);
        OptStatus[i]->setObjectName(QStringLiteral("OptStatus(%1)").arg(i));
        OptStatus[i]->setToolTip(S(situacoes[i][1]));
        // Radio buttons under one parent exclude each other by default, and a marked one cannot be
        // cleared by clicking it. With this and the group's exclusivity both off, a click on a
        // marked option clears it, but Qt no longer clears the others when a new one is marked.
        OptStatus[i]->setAutoExclusive(false);
        grupo->addButton(OptStatus[i], i);
        connect(OptStatus[i], &QRadioButton::clicked, this, [this, i] { OptStatus_Click(i); });
        f1->addWidget(OptStatus[i]);
    }
    // Beside the technician, the check of the quote lock beside the parts'
    // buttons: the card keeps its buttons and lists in sight on a short
    // screen.
    g->addWidget(Frame[Quadros::QuadroSituacao], 3, 2, 2, 2);
}

// The services' catalogue, beside the services done.
void CadCompleto::MontaListaServicos(QHBoxLayout* execucao)
{
    Frame[Quadros::ListaServicos] = new QGroupBox(S("Lista de serviço cadastrada."), Frame[Quadros::Bancada]);
    Frame[Quadros::ListaServicos]->setObjectName(S("Frame(3)"));
    auto* f3 = new QHBoxLayout(Frame[Quadros::ListaServicos]);
    f3->setContentsMargins(2, 2, 2, 2);
    LServ = NovaListaLinhas(Frame[Quadros::ListaServicos], "LServ",
                            {S("Cód"), S("Cód"), S("Serviço"), S("Valor"), S("Valorminimo")});
    // Two columns are titled "Cód"; the first is hidden and the user sees the second. Both it and
    // "Valorminimo" remain in the rows as data, so code that reads the list has to count the
    // hidden columns too.
    LServ->setColumnHidden(0, true);
    LServ->setColumnHidden(4, true);
    f3->addWidget(LServ);
    connect(LServ, &QTreeWidget::itemDoubleClicked, this, [this] { LServ_DblClick(); });
    f3->addWidget(Botao[Botoes::FecharServicos], 0, Qt::AlignTop);
    // Starts closed. Its double click and its close button both lie inside the frame, so neither
    // can be used until the frame is shown.
    Frame[Quadros::ListaServicos]->hide();
    execucao->addWidget(Frame[Quadros::ListaServicos], 2);
}

// The frame that edits a service of the list.
void CadCompleto::MontaEdicaoServico(QGridLayout* g)
{
    Frame[Quadros::EdicaoServico] = new QGroupBox(Frame[Quadros::Bancada]);
    Frame[Quadros::EdicaoServico]->setObjectName(S("Frame(4)"));
    auto* f4 = new QHBoxLayout(Frame[Quadros::EdicaoServico]);
    // The boxes are numbered 4 to 6 in Text7 and in their object names, not from 0. This builder
    // fills no lower entry, so code that walks Text7 has to start at 4.
    for (int i = 4; i <= 6; ++i) {
        Text7[i] = new QLineEdit(Frame[Quadros::EdicaoServico]);
        Text7[i]->setObjectName(QStringLiteral("Text7(%1)").arg(i));
        f4->addWidget(Text7[i]);
    }
    for (int b : {Botoes::RemoverServico, Botoes::AlterarServico, Botoes::FecharServico})
        f4->addWidget(Botao[b]);
    Frame[Quadros::EdicaoServico]->hide();
    g->addWidget(Frame[Quadros::EdicaoServico], 7, 0, 1, 4);
}

// The parts applied: the list, the part typed by hand, the quote lock, the
// parts' buttons and the totals.
void CadCompleto::MontaPecasAplicadas(QGridLayout* g)
{
    Frame[Quadros::PecasAplicadas] = new QGroupBox(S("Peças aplicadas:"), Frame[Quadros::Bancada]);
    Frame[Quadros::PecasAplicadas]->setObjectName(S("Frame(6)"));
    auto* f6 = new QGridLayout(Frame[Quadros::PecasAplicadas]);
    // Needs the frame of the parts to exist, since it is the parent of the entry frame, and has to
    // run before that frame is placed beside the list below.
    MontaEntradaPeca();
    ChekBloq = new QCheckBox(S("Orçamento bloqueado"), Frame[Quadros::PecasAplicadas]);
    ChekBloq->setObjectName(S("ChekBloq"));
    f6->addWidget(ChekBloq, 3, 3);
    LPeca = NovaListaLinhas(Frame[Quadros::PecasAplicadas], "LPeca",
                      {S("Código"), S("Descrição"), S("QT"), S("V/Custo"), S("V/Venda"), S("V/Desc"), S("V/Total"),
                       S("V/Minimo"), S("Aliquota"), S("TipoAliquota"), S("Fornecedor"), S("Departamento"),
                       S("Armazenado"), S("Grupo"), S("Unidade"), S("Controleetoque"), S("CodAutomatico"),
                       S("baixaEstoque"), S("SubGrupo")});
    // Of the 19 columns, six stay in view: 0, 1, 2, 4, 5 and 6, that is code, description,
    // quantity, sale price, discount and total. The others travel with the row as data. These
    // numbers follow the order of the headings above, so a heading inserted among them shifts the
    // list and every reader of the rows.
    for (int c : {3, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18})
        LPeca->setColumnHidden(c, true);
    connect(LPeca, &QTreeWidget::itemDoubleClicked, this, [this] { LPeca_DblClick(); });
    auto* pecas = new QHBoxLayout;
    pecas->addWidget(LPeca, 3);
    pecas->addWidget(Frame[Quadros::EntradaPeca], 2);
    // The span of 8 matches the row of controls beneath: three buttons, the quote lock and the two
    // totals with their labels, in columns 0 to 7.
    f6->addLayout(pecas, 2, 0, 1, 8);
    f6->addWidget(Botao[Botoes::Estoque], 3, 0);
    f6->addWidget(Botao[Botoes::Manual], 3, 1);
    f6->addWidget(Botao[Botoes::ImprimirOrcamento], 3, 2);
    // The totals on the row of the parts' buttons: the card keeps its
    // buttons and totals in sight on a short screen.
    f6->addWidget(new QLabel(S("Mão Obra"), Frame[Quadros::PecasAplicadas]), 3, 4);
    f6->addWidget(Txt[Caixas::MaoObra], 3, 5);
    f6->addWidget(new QLabel(S("Peça:"), Frame[Quadros::PecasAplicadas]), 3, 6);
    f6->addWidget(Txt[Caixas::TotalPecas], 3, 7);
    g->addWidget(Frame[Quadros::PecasAplicadas], 8, 0, 1, 4);
}

// The part typed by hand, beside the parts' list (hidden until used).
void CadCompleto::MontaEntradaPeca()
{
    Frame[Quadros::EntradaPeca] = new QGroupBox(Frame[Quadros::PecasAplicadas]);
    Frame[Quadros::EntradaPeca]->setObjectName(S("Frame(7)"));
    // The part typed by hand opens beside the parts' list in three short
    // rows, not above it: the card keeps its buttons and totals in sight.
    auto* f7 = new QGridLayout(Frame[Quadros::EntradaPeca]);
    f7->setContentsMargins(2, 2, 2, 2);
    const char* entrada[4] = {"Descrição:", "QT:", "Desc $:", "Valor:"};
    const int lugar[4][3] = {{0, 0, 3}, {1, 0, 1}, {1, 2, 1}, {2, 0, 1}}; // row, column, columns of the box
    // The four boxes are taken from Txt by number, 31 to 34, and i - 31 picks the caption and the
    // place. For i = 31 the label goes to row 0, column 0, and the box to columns 1 to 3. For i =
    // 34 they take row 2, columns 0 and 1, which leaves columns 2 and 3 of that row for the
    // buttons added below.
    for (int i = 31; i <= 34; ++i) {
        const int* l = lugar[i - 31];
        f7->addWidget(new QLabel(S(entrada[i - 31]), Frame[Quadros::EntradaPeca]), l[0], l[1]);
        f7->addWidget(Txt[i], l[0], l[1] + 1, 1, l[2]);
    }
    auto* botoesPeca = new QHBoxLayout;
    for (int b : {Botoes::RemoverPeca, Botoes::AdicionarPeca, Botoes::FecharPeca})
        botoesPeca->addWidget(Botao[b]);
    f7->addLayout(botoesPeca, 2, 2, 1, 2);
    Frame[Quadros::EntradaPeca]->hide();
}

QWidget* CadCompleto::MontaImagem()
{
    Frame[Quadros::AbaImagem] = new QGroupBox(this);
    Frame[Quadros::AbaImagem]->setObjectName(S("Frame(9)"));
    auto* g = new QGridLayout(Frame[Quadros::AbaImagem]);
    g->addWidget(new QLabel(S("Serviço executado:"), Frame[Quadros::AbaImagem]), 0, 0);
    g->addWidget(Txt[Caixas::ServicoExecutadoImagem], 0, 1);
    g->addWidget(new QLabel(S("Local armazenado:"), Frame[Quadros::AbaImagem]), 1, 0);
    g->addWidget(Txt[Caixas::LocalArmazenado], 1, 1);
    Frame[Quadros::Contato] = new QGroupBox(Frame[Quadros::AbaImagem]);
    Frame[Quadros::Contato]->setObjectName(S("Frame(12)"));
    auto* f12 = new QGridLayout(Frame[Quadros::Contato]);
    f12->addWidget(new QLabel(S("Orçamento passado para:"), Frame[Quadros::Contato]), 0, 0);
    f12->addWidget(Txt[Caixas::OrcamentoPassadoPara], 0, 1);
    Etiqueta[Rotulos::DataContatoRotulo] = new QLabel(S("Data Contato:"), Frame[Quadros::Contato]);
    f12->addWidget(Etiqueta[Rotulos::DataContatoRotulo], 1, 0);
    f12->addWidget(Txt[Caixas::DataContato], 1, 1);
    Etiqueta[Rotulos::EntregarDia] = new QLabel(S("Entregar Dia:"), Frame[Quadros::Contato]);
    DTent = new QDateEdit(Frame[Quadros::Contato]);
    DTent->setObjectName(S("DTent"));
    DTent->setDisplayFormat(S("dd/MM/yyyy"));
    DTent->setCalendarPopup(true);
    TrataCaixaData(DTent);
    DTent->setToolTip(S("Data prometida para entregar o aparelho consertado."));
    // dateChanged also fires when code sets the date, for example while an order is being shown.
    // The test of mostrando_ keeps such changes from asking HabilitaAlteracao for an edit the user
    // did not make.
    connect(DTent, &QDateEdit::dateChanged, this, [this] {
        if (!mostrando_)
            HabilitaAlteracao();
    });
    DtHora = new QTimeEdit(Frame[Quadros::Contato]);
    DtHora->setObjectName(S("DtHora"));
    DtHora->setDisplayFormat(S("HH:mm"));
    // The hour's box keeps its cell beside the date but starts hidden.
    DtHora->hide();
    f12->addWidget(Etiqueta[Rotulos::EntregarDia], 2, 0);
    f12->addWidget(DTent, 2, 1);
    f12->addWidget(DtHora, 2, 2);
    g->addWidget(Frame[Quadros::Contato], 2, 0, 1, 2);

    Frame[Quadros::ImagemProduto] = new QGroupBox(S("Imagem produto:"), Frame[Quadros::AbaImagem]);
    Frame[Quadros::ImagemProduto]->setObjectName(S("Frame(11)"));
    auto* f11 = new QGridLayout(Frame[Quadros::ImagemProduto]);
    ImgAparelho = new QLabel(Frame[Quadros::ImagemProduto]);
    ImgAparelho->setObjectName(S("ImgAparelho"));
    ImgAparelho->setMinimumSize(320, 240);
    // The photo is scaled to fill the label, whatever its own size, so a large picture does not
    // push the tab wider. The minimum of 320 by 240 keeps the place open while there is no photo.
    ImgAparelho->setScaledContents(true);
    f11->addWidget(ImgAparelho, 0, 0);
    const char* fotos[2] = {"Foto 1", "Foto 2"};
    for (int i = 0; i < 2; ++i) {
        BotImg[i] = new QPushButton(S(fotos[i]), Frame[Quadros::ImagemProduto]);
        BotImg[i]->setObjectName(QStringLiteral("BotImg(%1)").arg(i));
    }
    connect(BotImg[BotoesFoto::FotoAnterior], &QPushButton::clicked, this, &CadCompleto::FotoAnterior);
    connect(BotImg[BotoesFoto::FotoSeguinte], &QPushButton::clicked, this, &CadCompleto::FotoSeguinte);
    // The camera's buttons and the photos' in a column beside the photo.
    auto* camera = new QVBoxLayout;
    // Walks the Botoes constants from the first to the last, so these four have to stay
    // consecutive: in the list of captions they are 25 to 28, from "Inicia Web Cam" to "Capturar
    // imagem". A button inserted between them would show up in this column too.
    for (int b = Botoes::IniciaWebCam; b <= Botoes::CapturarImagem; ++b)
        camera->addWidget(Botao[b]);
    // Takes up the spare height, so the camera's buttons stay at the top of the column and the
    // photo's at the bottom.
    camera->addStretch(1);
    for (QPushButton* b : {BotImg[BotoesFoto::FotoAnterior], BotImg[BotoesFoto::FotoSeguinte], Botao[Botoes::AmpliarFoto]})
        camera->addWidget(b);
    f11->addLayout(camera, 0, 1);
    // Spans the three rows used on the left: the service done, the place of storage and the
    // contact frame.
    g->addWidget(Frame[Quadros::ImagemProduto], 0, 2, 3, 1);
    return Frame[Quadros::AbaImagem];
}

// The two rows of command buttons at the bottom: the customer's answer
// and the record's commands (in sight on a short screen, below what
// scrolls).
QLayout* CadCompleto::MontaBotoesRodape()
{
    auto* botoes = new QVBoxLayout;
    auto* decisoes = new QHBoxLayout;
    // The five neighbours from "Garan&tia conserto" (6) to "En&tregar aparelho" (10), in index
    // order. The row below names its buttons one by one because their order on screen differs from
    // that of their indices.
    for (int b = 6; b <= 10; ++b)
        decisoes->addWidget(Botao[b]);
    botoes->addLayout(decisoes);
    auto* principais = new QHBoxLayout;
    for (int b : {Botoes::IncluirOrdem, Botoes::SalvarOrdem, Botoes::Excluir, Botoes::RetirarAparelho,
                   Botoes::Imprimir, Botoes::Sair})
        principais->addWidget(Botao[b]);
    botoes->addLayout(principais);
    return botoes;
}

QWidget* CadCompleto::MontaRodape()
{
    auto* rodape = new QWidget(this);
    auto* g = new QGridLayout(rodape);
    g->setContentsMargins(0, 0, 0, 0);
    // One row: the technician's finding, the remark and the amount to pay
    // side by side, so the card fits a short screen at a large text size.
    g->addWidget(new QLabel(S("Defeito constatado pelo técnico:"), rodape), 0, 0);
    g->addWidget(Txt[Caixas::DefeitoConstatado], 0, 1);
    g->addWidget(new QLabel(S("Observação:"), rodape), 0, 2);
    g->addWidget(Txt[Caixas::Observacao], 0, 3);
    Orca = new QFrame(rodape);
    Orca->setObjectName(S("Orca"));
    Orca->setFrameShape(QFrame::Box);
    auto* painel = new QHBoxLayout(Orca);
    painel->setContentsMargins(2, 2, 2, 2);
    // Created without text, so it shows nothing until a decision is written to it.
    Etiqueta[Rotulos::DecisaoOrcamento] = new QLabel(Orca);
    Etiqueta[Rotulos::ValorPagarRotulo] = new QLabel(S("Valor à pagar"), Orca);
    painel->addWidget(Etiqueta[Rotulos::DecisaoOrcamento]);
    painel->addWidget(Etiqueta[Rotulos::ValorPagarRotulo]);
    painel->addWidget(Txt[Caixas::ValorPagar]);
    g->addWidget(Orca, 0, 4);
    // The two text boxes and the panel of the amount share the spare width equally, while the
    // captions in columns 0 and 2 keep their own.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(4, 1);
    // Done once, here, because by now the tabs and the panel above have stored their labels. A
    // label stored in Etiqueta later would keep an empty object name. Null entries are positions
    // that no builder uses.
    for (int i = 0; i < 47; ++i)
        if (Etiqueta[i])
            Etiqueta[i]->setObjectName(QStringLiteral("Etiqueta(%1)").arg(i));
    // Gives any frame slot still empty a hidden box, so code can index Frame from 0 to 12 without
    // meeting a null pointer. It has to come after the other builders: one that ran later would
    // replace the pointer and leave the spare box behind as a hidden child of the card.
    for (int i = 0; i < 13; ++i)
        if (!Frame[i]) {
            Frame[i] = new QGroupBox(this);
            Frame[i]->setObjectName(QStringLiteral("Frame(%1)").arg(i));
            Frame[i]->hide();
        }
    return rodape;
}

} // namespace ordercard
