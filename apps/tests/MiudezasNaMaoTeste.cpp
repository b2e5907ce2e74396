// The counter's smaller paths in a clerk's hands: numbers searched as the
// screen shows them, a visit for a customer typed by name, photos in each
// folder layout, the date box of the cash movement, the update check
// without a version file, the visit sheet, a new customer's state, Esc on
// the searches. The program started as main() starts it, a login, real
// keys and clicks; what each window shows and what is stored.

#include "apps/tests/EntradaNorvat.h"
#include "busca/BuscaRapida.h"
#include "checkout/JanelaMovimento.h"
#include "delivery/PesquisaOs.h"
#include "delivery/PesquisaOsDados.h"
#include "nucleo/Ini.h"
#include "ordercard/CadCompleto.h"
#include "platform/Janelas.h"
#include "platform/Jpeg.h"
#include "registers/Cliente.h"
#include "registers/PesquisaCliente.h"
#include "registers/PesquisaClienteDados.h"
#include "shell/Acoes.h"
#include "shell/Funcoes.h"
#include "nucleo/Sessao.h"
#include "shell/Versao.h"
#include "visits/OrdemVisita.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include "apps/EspacoNomes.h"

namespace apps {

namespace {

using visits::OrdemVisita;

class MiudezasNaMao : public LojaNorvat {
protected:
    void SetUp() override
    {
        PreparaLoja({{"AutoImpressora", "False"}, {"ImprimePadrao", "True"}, {"AutoEntrada", "0"}});
        const auto cliente = [this](const char* codigo, const char* nome, const char* telefone) {
            Insere(QStringLiteral("Cliente"),
                   {{"CodCliente", codigo}, {"NomeCliente", nome}, {"NomeBusca", QString::fromUtf8(nome).toLower()},
                    {"Endereco", "RUA SETE"}, {"Numero", "12"}, {"Bairro", "CENTRO"}, {"Cidade", "SOROCABA"},
                    {"Estado", "SP"}, {"Telefone", telefone}, {"Excluidos", 0}});
        };
        cliente("1", "ADRIANA ALMEIDA", "1133334444");
        cliente("5944", "CAIO CARVALHO", "1530696263");
        cliente("10", "ANA LIMA", "1132221111");
        cliente("11", "ANA LIMA", "1132222222");
        banco.Altera(QStringLiteral("UPDATE Cliente SET CnpjCpf = '12345678909' WHERE CodCliente = '5944'"));
        for (int os : {21, 22})
            Insere(QStringLiteral("OrdemServico"),
                   {{"CodOs", os}, {"NomeCliente", "CAIO CARVALHO"}, {"CodCliente", "5944"}, {"Telefone", "1530696263"},
                    {"CpfCnpj", "12345678909"}, {"Tipo", "TV"}, {"Marca", "SEMP"}, {"Excluidos", 0}});
        servicos.agora = QDateTime(QDate(2026, 11, 15), QTime(10, 0));
        EntraComTeclado();
    }

    QString Visita(const char* coluna, const QString& onde = QStringLiteral("1 = 1"))
    {
        return banco.Valor(QStringLiteral("SELECT %1 FROM VisitaTecnico WHERE %2 ORDER BY rowid DESC LIMIT 1")
                               .arg(QLatin1String(coluna), onde))
            .toString();
    }

    // A new visit with <nome> typed as the clerk types it.
    OrdemVisita* NovaVisitaDigitada(const QString& nome)
    {
        OrdemVisita* j = Janela<OrdemVisita>(sessao);
        Janelas::Mostra(j);
        Clica(j->Botao[OrdemVisita::Botoes::IncluirVisita]);
        EXPECT_EQ(j->VisitaNova(), 1);
        j->Combo1->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(j->Combo1->lineEdit(), nome);
        return j;
    }
};

// A phone, a CPF typed as the screen shows them or bare: the quick search,
// the order search and the customer picker find the same.
TEST_F(MiudezasNaMao, NumerosComOuSemMascaraAchamOMesmo)
{
    busca::BuscaRapida* b = busca::BuscaRapida::Exibe(sessao);
    ASSERT_TRUE(b);
    struct Caso {
        int caixa;
        const char* texto;
    };
    using C = busca::BuscaRapida::Caixas;
    for (const Caso& c : {Caso{C::Telefone, "(15)3069-6263"}, Caso{C::Telefone, "1530696263"},
                          Caso{C::Telefone, "15 3069-6263"}, Caso{C::CpfCnpj, "123.456.789-09"},
                          Caso{C::CpfCnpj, "123-456-789/09"}, Caso{C::CpfCnpj, "12345678909"}}) {
        b->LimpaCampos();
        servicos.mensagens.clear();
        b->Text1[c.caixa]->setText(QString::fromUtf8(c.texto));
        b->Pesquisa(c.caixa);
        EXPECT_FALSE(Textos().contains(QStringLiteral("Nenhum item encontrado"))) << c.texto;
        ASSERT_TRUE(b->Grade->model()) << c.texto;
        EXPECT_EQ(b->Grade->model()->rowCount(), 2) << c.texto;
    }

    ASSERT_TRUE(Acoes::Executa(Acoes::AbrePesquisaOsSaida));
    PesquisaOs* os = SeCarregada<PesquisaOs>();
    ASSERT_TRUE(os);
    for (const char* t : {"(15)3069-6263", "1530696263"}) {
        os->Text1[PesquisaOsDados::Tel]->setText(QString::fromUtf8(t));
        os->Pesquisa(PesquisaOsDados::Tel);
        EXPECT_EQ(os->windowTitle(), QStringLiteral("Busca Ordem Serviço - 2 encontrados")) << t;
    }

    PesquisaCliente* p = PesquisaCliente::Abre(sessao, {DestinoCliente::Cadastro, PesquisaClienteDados::Tel, {}});
    ASSERT_TRUE(p);
    for (const char* t : {"(15)3069-6263", "1530696263"}) {
        p->Text1[PesquisaClienteDados::Tel]->setText(QString::fromUtf8(t));
        p->Busca(PesquisaClienteDados::Tel);
        ASSERT_EQ(p->Modelo->rowCount(), 1) << t;
        EXPECT_EQ(p->Modelo->Texto(0, 0), QStringLiteral("5944"));
    }
    p->Option1[PesquisaClienteDados::CpfCnpj]->click();
    for (const char* t : {"123-456-789/09", "123.456.789-09"}) {
        p->Text1[PesquisaClienteDados::CpfCnpj]->setText(QString::fromUtf8(t));
        p->Busca(PesquisaClienteDados::CpfCnpj);
        EXPECT_EQ(p->Modelo->rowCount(), 1) << t;
    }
}

// A visit whose customer is typed: one customer of that name is taken with
// code, address and phones; several open the picker, whose choice is
// taken; none asks before saving without the register's customer.
TEST_F(MiudezasNaMao, VisitaComNomeDigitado)
{
    OrdemVisita* j = NovaVisitaDigitada(QStringLiteral("caio carvalho"));
    Clica(j->Botao[OrdemVisita::Botoes::Excluir]); // "&Salvar"
    EXPECT_EQ(Textos(), QStringList()) << "nothing to ask";
    ASSERT_EQ(Conta(QStringLiteral("VisitaTecnico")), 1);
    EXPECT_EQ(Visita("CodCliente"), QStringLiteral("5944"));
    EXPECT_EQ(Visita("NomeCliente"), QStringLiteral("CAIO CARVALHO"));
    EXPECT_TRUE(Visita("EndTel").startsWith(QStringLiteral("Tel: (15)3069-6263  Cel: \r\nRUA SETE nº 12")))
        << Visita("EndTel").toStdString();
    // The caption of the visit shown: its material, who saved it.
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Peças Aplicadas - 0 encontrados  --------   Alterado por: ADMIN"));

    // Two customers of that name: the picker, nothing saved until one is chosen.
    servicos.mensagens.clear();
    j = NovaVisitaDigitada(QStringLiteral("ANA LIMA"));
    Clica(j->Botao[OrdemVisita::Botoes::Excluir]);
    EXPECT_EQ(Conta(QStringLiteral("VisitaTecnico")), 1);
    PesquisaCliente* p = SeCarregada<PesquisaCliente>();
    ASSERT_TRUE(p);
    ASSERT_EQ(p->Modelo->rowCount(), 2);
    p->Grade->setCurrentIndex(p->Modelo->index(1, 0));
    const QString escolhido = p->Modelo->Texto(1, 0);
    p->RetornaClienteEscolhido();
    Apaga();
    EXPECT_FALSE(Carregada<PesquisaCliente>());
    EXPECT_EQ(j->Label1[OrdemVisita::Rotulos::CodigoCliente]->text(), escolhido);
    Clica(j->Botao[OrdemVisita::Botoes::Excluir]);
    ASSERT_EQ(Conta(QStringLiteral("VisitaTecnico")), 2);
    EXPECT_EQ(Visita("CodCliente"), escolhido);

    // No such customer: asked; "Não" saves nothing, "Sim" saves the name alone.
    j = NovaVisitaDigitada(QStringLiteral("ZEZE DA SILVA"));
    const QString pergunta = QStringLiteral("Cliente não cadastrado. Salvar a visita sem o cadastro do cliente ?");
    servicos.mensagens.clear();
    servicos.respostas = {Resposta::Nao};
    Clica(j->Botao[OrdemVisita::Botoes::Excluir]);
    EXPECT_EQ(Textos(), QStringList{pergunta});
    EXPECT_EQ(Conta(QStringLiteral("VisitaTecnico")), 2);
    EXPECT_EQ(j->VisitaNova(), 1);
    servicos.respostas = {Resposta::Sim};
    Clica(j->Botao[OrdemVisita::Botoes::Excluir]);
    ASSERT_EQ(Conta(QStringLiteral("VisitaTecnico")), 3);
    EXPECT_EQ(Visita("NomeCliente"), QStringLiteral("ZEZE DA SILVA"));
    EXPECT_EQ(Visita("CodCliente"), QString());
}

// Typing into the open customer list types the name; it never takes the
// row the list stands on (the first customer).
TEST_F(MiudezasNaMao, DigitarNaListaAbertaNaoEscolheAPrimeira)
{
    OrdemVisita* j = Janela<OrdemVisita>(sessao);
    Janelas::Mostra(j);
    Clica(j->Botao[OrdemVisita::Botoes::IncluirVisita]);
    j->Combo1->setFocus(Qt::TabFocusReason);
    j->Combo1->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return j->Combo1->view()->isVisible(); }, 2000));
    QTest::keyClicks(j->Combo1->view(), QStringLiteral("CAIO CARVALHO"));
    EXPECT_FALSE(j->Combo1->view()->isVisible());
    EXPECT_EQ(j->Combo1->currentText(), QStringLiteral("CAIO CARVALHO"));
    EXPECT_NE(j->Label1[OrdemVisita::Rotulos::CodigoCliente]->text(), QStringLiteral("1"));
    QTest::keyClick(j->Combo1->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(j->Combo1->currentText(), QStringLiteral("CAIO CARVALHO"));
    Clica(j->Botao[OrdemVisita::Botoes::Excluir]);
    ASSERT_EQ(Conta(QStringLiteral("VisitaTecnico")), 1);
    EXPECT_EQ(Visita("CodCliente"), QStringLiteral("5944"));
}

// A photo saved on the card where the database folder holds the program
// "Norvat" (the build folder, a server's share) and where it does not (the
// package's data folder), with the default folder and the old default
// "Norvat\Imagem": it lands in the folder "Imagem" there; the caption keeps
// the card's count.
TEST_F(MiudezasNaMao, FotoNaPastaPadraoEmCadaArranjo)
{
    const QString pastaBanco = sessao.local.caminhoBanco;
    const QString imagens = QDir(pastaBanco).filePath(QStringLiteral("Imagem"));
    QImage foto(32, 24, QImage::Format_RGB32);
    foto.fill(QColor(200, 40, 40));
    QDir(pasta.Caminho()).mkpath(QStringLiteral("celular"));
    const QString origem = pasta.Arquivo(QStringLiteral("celular/foto.jpg"));
    SaveJPG(foto, origem, 90);
    const qint64 aut = banco.Valor(QStringLiteral("SELECT CodOSAut FROM OrdemServico WHERE CodOs = 21")).toLongLong();

    struct Arranjo {
        const char* nome;
        bool programaNaPasta; // a file "Norvat" beside the database
        QString pastaImagem;  // the company's setting
    };
    const Arranjo arranjos[] = {
        {"pasta do pacote", false, PastaImagemPadrao},
        {"pasta da compilação", true, PastaImagemPadrao},
        {"pasta compartilhada, padrão antigo", true, QStringLiteral("Norvat\\Imagem")},
    };
    int foto1 = 0;
    for (const Arranjo& a : arranjos) {
        SCOPED_TRACE(a.nome);
        const QString programa = QDir(pastaBanco).filePath(QStringLiteral("Norvat"));
        if (a.programaNaPasta && !QFile::exists(programa)) {
            QFile f(programa);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("\x7f" "ELF");
        }
        sessao.empresa.PastaImagem = a.pastaImagem;
        ordercard::CadCompleto* c = Janela<ordercard::CadCompleto>(sessao);
        Janelas::Mostra(c);
        ASSERT_TRUE(c->MostraOrdem(21, aut));
        const QString legenda = c->windowTitle().section(QStringLiteral("  --------"), 0, 0);
        ASSERT_EQ(legenda, QStringLiteral("Cadastro de Ordem de Serviço   1   registros"));
        servicos.arquivos = {origem};
        servicos.mensagens.clear();
        Clica(c->Botao[ordercard::CadCompleto::Botoes::AbrirArquivo]);
        ASSERT_EQ(Textos(), QStringList()) << Textos().join(" | ").toStdString();
        const QString guardado = c->TxtImagem[ordercard::CadCompleto::CaixasFoto::Foto1]->text();
        EXPECT_FALSE(guardado.isEmpty());
        EXPECT_TRUE(QFile::exists(QDir(imagens).filePath(guardado))) << guardado.toStdString();
        Clica(c->Botao[ordercard::CadCompleto::Botoes::SalvarOrdem]);
        EXPECT_EQ(banco.Valor(QStringLiteral("SELECT Img1Aparelho FROM OrdemServico WHERE CodOSAut = ?"), {aut})
                      .toString(),
                  guardado);
        EXPECT_TRUE(c->windowTitle().startsWith(legenda)) << c->windowTitle().toStdString();
        ++foto1;
        FechaJanela(c);
        Apaga();
    }
    EXPECT_EQ(QDir(imagens).entryList(QDir::Files).size(), foto1);
}

// The movement window's date box: a whole date typed over the selected one
// is that date, a day the month shown has not included.
TEST_F(MiudezasNaMao, DataDigitadaSobreASelecionada)
{
    ASSERT_TRUE(Acoes::Executa(Acoes::AbreMovimento));
    JanelaMovimento* m = SeCarregada<JanelaMovimento>();
    ASSERT_TRUE(m);
    ASSERT_EQ(m->DtDe->date(), QDate(2026, 11, 15));
    struct Caso {
        const char* digitado;
        QDate esperada;
    };
    for (const Caso& c : {Caso{"01/11/2026", QDate(2026, 11, 1)}, Caso{"31/12/2026", QDate(2026, 12, 31)},
                          Caso{"3/2/2025", QDate(2025, 2, 3)}, Caso{"05012026", QDate(2026, 1, 5)},
                          Caso{"7", QDate(2026, 11, 7)}}) {
        m->DtDe->setDate(QDate(2026, 11, 15));
        m->DtDe->setFocus(Qt::TabFocusReason);
        m->DtDe->selectAll();
        QTest::keyClicks(m->DtDe, QString::fromLatin1(c.digitado));
        QTest::keyClick(m->DtDe, Qt::Key_Tab);
        EXPECT_EQ(m->DtDe->date(), c.esperada) << c.digitado;
    }
}

// "Atualizar Norvat" with a server set and no Versao.txt in the program
// folder says why nothing can be checked.
TEST_F(MiudezasNaMao, AtualizarSemVersaoTxtDizPorque)
{
    GravaIni(QStringLiteral("Atualizacao"), QStringLiteral("Servidor"), QStringLiteral("https://127.0.0.1:9"), ArquivoIni());
    const QString versao = QDir(PastaPrograma()).filePath(QStringLiteral("Versao.txt"));
    QFile::remove(versao);
    ASSERT_TRUE(Acoes::Executa(Acoes::ProcuraAtualizacao));
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].texto, TextoSemVersaoLocal(versao));
    EXPECT_EQ(servicos.mensagens[0].titulo, QStringLiteral("Atualizar Norvat"));
    EXPECT_TRUE(servicos.mensagens[0].texto.contains(QStringLiteral("Versao.txt")));
}

// The visit sheet prints the phone and the mobile apart, also for a visit
// saved when the text ran them together.
TEST_F(MiudezasNaMao, FichaDaVisitaSeparaTelECel)
{
    Insere(QStringLiteral("VisitaTecnico"),
           {{"CodManu", 4}, {"NomeCliente", "CAIO CARVALHO"}, {"CodCliente", "5944"},
            {"EndTel", "Tel: (47)4598-2059Cel: (47)99888-7766\r\nRUA SETE nº 12"}, {"OsAlterado", "ADMIN"},
            {"Excluidos", 0}});
    OrdemVisita* j = Janela<OrdemVisita>(sessao);
    Janelas::Mostra(j);
    ASSERT_TRUE(j->AbreVisita(4, QStringLiteral("CAIO CARVALHO")));
    const size_t antes = saida.documentos.size();
    Clica(j->Botao[OrdemVisita::Botoes::Imprimir]);
    ASSERT_EQ(saida.documentos.size(), antes + 1);
    const QString texto = saida.documentos.back()->Textos().join(QLatin1Char('|'));
    EXPECT_TRUE(texto.contains(QStringLiteral("Tel: (47)4598-2059  Cel: (47)99888-7766"))) << texto.toStdString();
}

// A new customer has no state until one is chosen or the CEP gives it.
TEST_F(MiudezasNaMao, ClienteNovoSemEstadoAteEscolherOuOCepDar)
{
    registers::Cliente* c = Janela<registers::Cliente>(sessao);
    Janelas::Mostra(c);
    ASSERT_TRUE(c->MostraCliente(QStringLiteral("5944"), QStringLiteral("CAIO CARVALHO")));
    ASSERT_EQ(c->Combo1->currentText(), QStringLiteral("SP"));
    using Cx = registers::Cliente::Caixas;
    for (const auto& [cep, estado] : {std::pair{"", ""}, std::pair{"69010-000", "AM"}, std::pair{"13010100", "SP"},
                                      std::pair{"88010-400", "SC"}}) {
        c->Incluir();
        ASSERT_EQ(c->EstadoAtual(), registers::Cliente::Estado::Novo);
        EXPECT_EQ(c->Combo1->currentText(), QString());
        const QString nome = QStringLiteral("CLIENTE %1").arg(QString::fromLatin1(estado));
        Tecla(c->Text1[Cx::Nome], nome);
        c->Text1[Cx::Cep]->setFocus(Qt::TabFocusReason);
        Tecla(c->Text1[Cx::Cep], QString::fromLatin1(cep));
        QTest::keyClick(c->Text1[Cx::Cep], Qt::Key_Tab);
        EXPECT_EQ(c->Combo1->currentText(), QString::fromLatin1(estado)) << cep;
        c->Salvar();
        EXPECT_EQ(banco.Valor(QStringLiteral("SELECT ifnull(Estado, '') FROM Cliente WHERE NomeCliente = ?"), {nome})
                      .toString(),
                  QString::fromLatin1(estado))
            << cep;
    }
}

// Esc closes the searches from their boxes (and the order search from its
// grid; on the pickers' grids a key chooses).
TEST_F(MiudezasNaMao, EscFechaAsPesquisas)
{
    ASSERT_TRUE(Acoes::Executa(Acoes::AbrePesquisaOsSaida));
    PesquisaOs* os = SeCarregada<PesquisaOs>();
    ASSERT_TRUE(os);
    QTest::keyClick(os->Text1[PesquisaOsDados::Os], Qt::Key_Escape);
    Apaga();
    EXPECT_FALSE(Carregada<PesquisaOs>());
    ASSERT_TRUE(Acoes::Executa(Acoes::AbrePesquisaOsSaida));
    os = SeCarregada<PesquisaOs>();
    ASSERT_TRUE(os);
    QTest::keyClick(os->Grade, Qt::Key_Escape);
    Apaga();
    EXPECT_FALSE(Carregada<PesquisaOs>());

    PesquisaCliente* p = PesquisaCliente::Abre(sessao, {DestinoCliente::Cadastro, PesquisaClienteDados::Nome, {}});
    ASSERT_TRUE(p);
    QTest::keyClick(p->Text1[PesquisaClienteDados::Nome], Qt::Key_Escape);
    Apaga();
    EXPECT_FALSE(Carregada<PesquisaCliente>());
}

} // namespace

} // namespace apps
