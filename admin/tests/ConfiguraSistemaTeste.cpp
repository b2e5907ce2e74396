// The settings window's main paths: loading, the save of every box into its
// column or key, refusals that write nothing, another workstation's change,
// the catalogues, the changed mark, colours, the CPF/CNPJ check and the
// connection test.
#include "admin/ChavesIni.h"
#include "admin/ConfiguraSistema.h"
#include "shell/Conectar.h"
#include "nucleo/Sessao.h"
#include "nucleo/Ini.h"
#include "nucleo/Senha.h"
#include "schema/testes/BancoLoja.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>
#include "admin/EspacoNomes.h"

namespace admin {

namespace {

using Config = ConfiguraSistema;

// Gives each test a fresh shop database and a separate program folder for Norvat.ini, so the
// settings file starts out absent. The actions of other windows and the colour picker are replaced
// by recorders, which lets a test check what was asked for without those windows.
struct JanelaTeste : BancoLoja<> {
    PastaTeste programa;
    // Names of the recorded actions in the order they ran, repeated when an action ran twice.
    QStringList executados;
    // Answers for the colour picker, taken from the front. An entry without a value is a cancelled
    // dialog, and so is an empty queue.
    std::deque<std::optional<QColor>> cores;
    // The colour each dialog was opened with, one entry per call, cancelled calls included.
    QList<QColor> coresIniciais;

    void SetUp() override
    {
        PreparaBanco(ModeloBancoNovo());
        DefinePastaPrograma(programa.Caminho());
        sessao.Concede(Direito::Configuracao);
        sessao.local.conectado = true;
        // The pointers lead to string literals and are captured by value, so the recorders can
        // still use them after the loop ends.
        for (const char* c : {"RecarregaPrincipal", "FuncaoInicioBarra", "AbreLogin", "MostraMenuLateral",
                              "AbreRestauracao", "CarregaFotoPrincipal"})
            Acoes::RegistraBruto(QString::fromLatin1(c), typeid(Acoes::Nada),
                                 [this, c](const void*) { executados << c; });
        RegistraComandosAdministracao(sessao);
        DefineEscolhaCor([this](const QColor& inicial) {
            coresIniciais << inicial;
            // The answer is copied out before pop_front destroys it.
            auto c = cores.empty() ? std::optional<QColor>() : cores.front();
            if (!cores.empty())
                cores.pop_front();
            return c;
        });
    }
    void TearDown() override
    {
        // The hooks are cleared before the fixture goes: the colour picker holds this object, and
        // the failure hook set by the connection test holds a local variable of that test. Left in
        // place, they would be called on dead objects.
        DefineEscolhaCor(nullptr);
        DefineAoFalharConexao(nullptr);
        DisconectaModulo1();
        DefinePastaPrograma({});
        BancoLoja::TearDown();
    }
    // Opens the window through its registered action, so the access check is part of what is
    // tested. Returns nullptr when the action left no window loaded.
    ConfiguraSistema* Abre()
    {
        Acoes::Executa("AbreConfiguracao");
        return SeCarregada<ConfiguraSistema>();
    }
    QString Ini() const { return programa.Arquivo("Norvat.ini"); }
    // This computer as a workstation on the test's database: a save then
    // keeps the connection where it is (the server's save would move it to
    // the program folder, where the test has no database).
    void ComoEstacao()
    {
        GravaIni("Local", "Servidor", "False", Ini());
        GravaIni("Local", "Caminho", pasta.Caminho(), Ini());
    }
    // A column name cannot be a bound value, so it goes into the text of the statement. There is
    // no condition, as the tests work with a single company row.
    QVariant Empresa(const char* coluna) { return banco.Valor(QStringLiteral("SELECT %1 FROM Empresa").arg(coluna)); }
};

TEST_F(JanelaTeste, SemDireitoNaoAbre)
{
    // Takes back the right granted in SetUp; the action must then load no window.
    sessao.Concede(Direito::Configuracao, false);
    EXPECT_EQ(Abre(), nullptr);
}

TEST_F(JanelaTeste, SemConexaoMostraRestauraENaoLeNada)
{
    // The connection is marked as down before the window opens, and two switches are set to true
    // beforehand: their default is false, so a load that reset them would show.
    sessao.local.conectado = false;
    sessao.empresa.AtivaDef = true;
    sessao.empresa.TipoLetra = true;
    ConfiguraSistema* j = Abre();
    ASSERT_NE(j, nullptr);
    EXPECT_FALSE(j->Botao[Config::Botoes::RestaurarBanco]->isHidden());
    EXPECT_TRUE(j->Text1[Config::Caixas::NomeEmpresa]->text().isEmpty());
    EXPECT_EQ(j->Grade->rowCount(), 0);
    // The program-wide switches are not turned off by a window that could not
    // read the row.
    j->MostraConfiguracao();
    EXPECT_TRUE(sessao.empresa.AtivaDef);
    EXPECT_TRUE(sessao.empresa.TipoLetra);
}

TEST_F(JanelaTeste, CarregaBancoNovoComSeusValoresEPadroes)
{
    // Each value is chosen for a rule: a CPF with a leading zero, a counter that is NULL, a menu
    // entry with number and name, and a stored password, so that an empty box proves hiding and
    // not absence.
    banco.Altera("UPDATE Empresa SET NomeEmpresa = 'Oficina', CpfCnpj = '01234567890', CodOs = NULL, "
                  "DefineMenu = '10-Venda', SenhaVenda = ?",
                  {"hash-guardado"});
    ConfiguraSistema* j = Abre();
    ASSERT_NE(j, nullptr);
    EXPECT_TRUE(j->Botao[Config::Botoes::RestaurarBanco]->isHidden());
    EXPECT_EQ(j->Text1[Config::Caixas::NomeEmpresa]->text(), "Oficina");
    // Eleven digits are shown as three groups of three and the last two after the slash:
    // 01234567890 becomes 012-345-678/90.
    EXPECT_EQ(j->Text1[Config::Caixas::CpfCnpj]->text(), "012-345-678/90");
    // A NULL counter is shown as six zeros; a stored number is shown without padding, as the save
    // test expects with "42".
    EXPECT_EQ(j->TxtOS->text(), "000000");
    EXPECT_EQ(j->TxtOsFabrica->text(), "0");
    EXPECT_EQ(j->ComboDia->currentText(), "3");
    EXPECT_EQ(j->CMenu->currentText(), "10-Venda");
    // The box shows the whole entry, while the session keeps the part before the hyphen:
    // "10-Venda" gives "10".
    EXPECT_EQ(sessao.empresa.DefineMenu, "10");
    EXPECT_TRUE(j->Text9->text().isEmpty()); // the sale password is never shown
    EXPECT_EQ(j->Tamanho[Config::Tamanhos::TamanhoNome]->currentText(), "12");
    EXPECT_EQ(j->Tamanho[Config::Tamanhos::TamanhoCpfCnpj]->currentText(), "8");
    EXPECT_TRUE(j->Check7->isChecked());
    EXPECT_TRUE(sessao.empresa.AtivaSer);
    EXPECT_FALSE(sessao.empresa.AtivaOs);
    EXPECT_FALSE(sessao.empresa.TipoLetra);
    // The caption right after opening; after a save or a cancel the expected text is "Sa&ir", with
    // another access key.
    EXPECT_EQ(j->Botao[Config::Botoes::Sair]->text(), "Sai&r");
    // A settings file without the keys is the server, as the start-up reads
    // it.
    EXPECT_TRUE(j->Option1[Config::Estacoes::Servidor]->isChecked());
    EXPECT_FALSE(j->Option1[Config::Estacoes::EstacaoTrabalho]->isChecked());
    EXPECT_TRUE(j->Label4->text().contains("SERVIDOR"));
    EXPECT_TRUE(j->Text7->text().startsWith("Ip local : "));
}

// A computer whose printing settings were never saved shows what its
// printouts do (the printer dialog first, the built-in sheets, 2 intake
// copies), and the first save writes just that.
TEST_F(JanelaTeste, ImpressaoDeInstalacaoNovaMostradaEGravada)
{
    ComoEstacao();
    ConfiguraSistema* j = Abre();
    ASSERT_NE(j, nullptr);
    EXPECT_TRUE(j->Check3[Config::MarcasImpressao::SelecionarImpressora]->isChecked()) << "Selecionar impressora";
    EXPECT_FALSE(j->Check3[Config::MarcasImpressao::AutomaticoEntrada]->isChecked());
    EXPECT_TRUE(j->Option3[Config::ModosImpressao::ImpressaoPadrao]->isChecked());
    EXPECT_TRUE(j->Option4[Config::ModosDocumento::Direto]->isChecked());
    EXPECT_EQ(j->ComboQTD[Config::Copias::CopiasEntrada]->currentText(), "2");
    EXPECT_EQ(j->ComboQTD[Config::Copias::CopiasVenda]->currentText(), "1");
    // Saved with no box touched, so the keys checked below come from the defaults shown and not
    // from typing.
    j->Salva();
    const std::pair<const char*, const char*> gravadas[] = {
        {"Autoimpressora", "1"}, {"AutoEntrada", "0"}, {"ImprimePadrao", "True"}, {"ImprimeWord", "False"},
        {"NOsEntrada", "2"},     {"NOsSaida", "1"},    {"DiretoOrca", "True"},    {"AbreOrca", "False"},
    };
    for (const auto& [chave, valor] : gravadas)
        EXPECT_EQ(LeIni("Impressao", chave, Ini()), valor) << chave;
}

// The mode shown is the one the settings file holds, read as the start-up
// reads it; what it shows are this computer's folders. Saving it again
// keeps the mode (a fresh install stays the server).
TEST_F(JanelaTeste, ModoDeRedeComoNoArquivoECaminhosDoLinux)
{
    // Stored with a backslash, as the folder is kept in the database; the checks below expect it
    // with forward slashes on screen.
    banco.Altera("UPDATE Empresa SET PastaImagem = 'Norvat\\Imagem'");
    // Saving as the server moves the session to the program folder, where there is no database.
    // The folder is kept here and put back in each round, or the second case could not read the
    // row.
    const QString pastaBanco = sessao.local.caminhoBanco;
    struct Caso {
        const char* servidor; // nullptr: no key
        const char* caminho;
        bool ehServidor;
    };
    // A missing or empty key means server, and so does "True"; "False" and "0" mean workstation.
    // The server cases also carry a Caminho, to show that it is not used for the folder shown.
    const Caso casos[] = {
        {nullptr, nullptr, true},
        {"", "/mnt/loja", true},
        {"True", "/mnt/loja", true},
        {"False", "/mnt/loja", false},
        {"0", "/mnt/loja", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.servidor ? c.servidor : "sem chave");
        sessao.local.caminhoBanco = pastaBanco;
        sessao.local.conectado = true;
        // Each case starts without the file, so keys saved by the case before cannot decide this
        // one.
        QFile::remove(Ini());
        if (c.servidor) {
            GravaIni("Local", "Servidor", c.servidor, Ini());
            GravaIni("Local", "Caminho", c.caminho, Ini());
        }
        ConfiguraSistema* j = Abre();
        ASSERT_NE(j, nullptr);
        EXPECT_EQ(j->Option1[Config::Estacoes::Servidor]->isChecked(), c.ehServidor);
        EXPECT_EQ(j->Option1[Config::Estacoes::EstacaoTrabalho]->isChecked(), !c.ehServidor);
        // None of the texts may show a network path with two backslashes or a C: drive.
        for (const QString& t : {j->Text3->text(), j->TxtImagem->text(), j->Label4->text()}) {
            EXPECT_FALSE(t.contains(QStringLiteral("\\\\"))) << t.toStdString();
            EXPECT_FALSE(t.contains(QStringLiteral("C:\\"))) << t.toStdString();
        }
        if (c.ehServidor) {
            EXPECT_EQ(j->Text3->text(), QDir::cleanPath(programa.Caminho()));
            EXPECT_EQ(j->TxtImagem->text(), "Norvat/Imagem"); // stored the old way, shown this system's way
            EXPECT_TRUE(j->Label4->text().contains(QStringLiteral("ela se encontra na pasta,")
                                                   + QFileInfo(programa.Caminho()).absolutePath() + "."));
        } else {
            // A workstation shows the path from the file, and the relative picture folder is
            // joined to it: /mnt/loja and Norvat/Imagem give /mnt/loja/Norvat/Imagem.
            EXPECT_EQ(j->Text3->text(), QString::fromLatin1(c.caminho));
            EXPECT_EQ(j->TxtImagem->text(), "/mnt/loja/Norvat/Imagem");
        }
        j->Salva();
        // The two keys are written as opposites, and the mode saved is the one the window was
        // opened with.
        EXPECT_EQ(LeIni("Local", "Servidor", Ini()), c.ehServidor ? "True" : "False");
        EXPECT_EQ(LeIni("Local", "Estacao", Ini()), c.ehServidor ? "False" : "True");
        // The window is unloaded so that the next Abre builds it from the next case's file instead
        // of finding this one.
        Janelas::DescarregaTodas();
        Apaga();
    }
}

TEST_F(JanelaTeste, TabelaVaziaMostraPadroesELeituraComErroMantemChaves)
{
    // A table without a row is a successful reading with nothing in it: the defaults are shown and
    // the switch set to true below is turned off.
    banco.Altera("DELETE FROM Empresa");
    sessao.empresa.AtivaDef = true;
    ConfiguraSistema* j = Abre();
    EXPECT_EQ(j->TxtOS->text(), "000000");
    EXPECT_EQ(j->CMenu->currentText(), "04-Ordem serviço");
    EXPECT_FALSE(j->Check8->isChecked());
    EXPECT_FALSE(sessao.empresa.AtivaDef);

    // A row that cannot be read (a database error) leaves the switches alone.
    sessao.empresa.AtivaDef = true;
    // With the table renamed the connection stays up but the reading fails. Unlike an empty table,
    // this must not turn the switch off.
    banco.ExecutaProprio("ALTER TABLE Empresa RENAME TO EmpresaFora");
    j->MostraConfiguracao();
    EXPECT_TRUE(sessao.empresa.AtivaDef);
}

TEST_F(JanelaTeste, SalvarGravaCadaCaixaEmSuaColunaEChave)
{
    // Another section holds a key with the same name, Servidor, as the one saved under Local. It
    // must come through the save unchanged, which the last settings check confirms.
    programa.Escreve("Norvat.ini", "[Atualizacao]\r\nServidor=https://exemplo\r\n");
    ConfiguraSistema* j = Abre();
    // Each box gets its own number, so a text saved into a neighbour's column is noticed: "campo
    // 5" belongs in TelSAC and "campo 11" in IE.
    for (int i = 0; i < 12; ++i)
        j->Text1[i]->setText(QStringLiteral("campo %1").arg(i));
    j->Text1[Config::Caixas::Telefone]->setText("1134567890");
    j->Text1[Config::Caixas::CpfCnpj]->setText("11222333000181");
    j->Text2[Config::TextosImpressos::MensagemEntrada]->setPlainText("termos de entrada\nlinha 2");
    j->Text2[Config::TextosImpressos::MensagemSaida]->setPlainText("termos de saída");
    j->Text2[Config::TextosImpressos::MensagemVenda]->setPlainText("venda");
    j->Text9->setText("senha");
    j->ComboDia->setEditText("7");
    j->CMenu->setCurrentIndex(1);
    // Leading zeros are dropped on the way to the column: "0042" is stored as 42.
    j->TxtOS->setText("0042");
    j->AtvOs->setChecked(false);
    j->TxtOsFabrica->setText("17");
    j->AtvOsFabrica->setChecked(true);
    // Box i and box i + 8 get opposite marks, so two columns exchanged between the groups would
    // show: at i = 1, ImpriEndereco is 0 and EnderecoNegrito is -1. The sizes run from 14 to 20.
    // Index 7 lies outside both groups.
    for (int i = 0; i < 7; ++i) {
        j->Check1[i]->setChecked(i % 2 == 0);
        j->Check1[i + 8]->setChecked(i % 2 == 1);
        j->Tamanho[i]->setEditText(QString::number(14 + i));
    }
    j->Check1[Config::MarcasEmpresa::ImprimeImagem]->setChecked(true);
    // Only the middle box is marked, so an off-by-one between the three columns changes the
    // result.
    for (int i = 0; i < 3; ++i)
        j->Check2[i]->setChecked(i == 1);
    for (int i = 0; i < 6; ++i)
        j->Check4[i]->setChecked(i % 2 == 0);
    j->Check5->setChecked(true);
    j->Check6[Config::MarcasNota::DadosNotaFiscal]->setChecked(false);
    j->Check7->setChecked(false);
    j->Check8->setChecked(true);
    // A click and not setChecked, because setChecked does not emit clicked and a handler tied to
    // that signal would not run.
    j->Option1[Config::Estacoes::EstacaoTrabalho]->click();
    // Typed after the mode is chosen, since choosing a mode can refill this box, as the server
    // mode does with the program folder.
    j->Text3->setText("/mnt/servidor/norvat");
    for (int i = 0; i < 4; ++i) {
        // The first three counts become 2, 3 and 4; the last is left empty to put a box without a
        // number through the same save.
        j->ComboQTD[i]->setEditText(i == 3 ? "" : QString::number(i + 2));
        j->Text15[i]->setText(QStringLiteral("/modelos/%1.docx").arg(i));
    }
    // The odd boxes are marked and the even ones cleared, so both "1" and "0" have to be written.
    for (int i = 0; i < 6; ++i)
        j->Check3[i]->setChecked(i % 2 == 1);
    j->Option3[Config::ModosImpressao::ImpressaoWord]->setChecked(true);
    j->Option4[Config::ModosDocumento::Direto]->setChecked(true);
    j->Option5[Config::ModosDocumento::Abre]->setChecked(true);
    j->Option6[Config::ModosDocumento::Editar]->setChecked(true);
    j->Option7[Config::ModosDocumento::Abre]->setChecked(true);
    // The changes made so far have already marked the window, before the save clears the mark.
    ASSERT_EQ(j->Botao[Config::Botoes::Sair]->text(), "&Cancelar");
    // Kept to compare after the save, which runs as a workstation and must leave this column
    // alone.
    const QString pastaAntes = Empresa("PastaImagem").toString();

    j->Salva();

    // A save that succeeds says nothing; a refusal would have left its text here, and the failure
    // prints it.
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join('|').toStdString();
    EXPECT_EQ(Empresa("NomeEmpresa"), "campo 0");
    // Ten digits are stored with the area code in brackets: 1134567890 becomes (11)3456-7890.
    EXPECT_EQ(Empresa("Telefone"), "(11)3456-7890");
    EXPECT_EQ(Empresa("TelSAC"), "campo 5"); // not a number: as typed
    // The column keeps bare digits; the grouping 11-222-333-0001/81 is added when the window shows
    // them again.
    EXPECT_EQ(Empresa("CpfCnpj"), "11222333000181");
    EXPECT_EQ(Empresa("IE"), "campo 11");
    // The box separates lines with a line feed alone, while the column receives carriage return
    // and line feed.
    EXPECT_EQ(Empresa("MensagemEntrada"), "termos de entrada\r\nlinha 2");
    // The column holds a hash, so the password is verified against it and not compared as text.
    EXPECT_TRUE(ConfereSenha("senha", Empresa("SenhaVenda")));
    EXPECT_EQ(Empresa("DiaAviso"), "7");
    EXPECT_EQ(sessao.empresa.DiaAviso, 7);
    EXPECT_EQ(Empresa("DefineMenu"), "02-Cliente");
    EXPECT_EQ(Empresa("CodOs").toLongLong(), 42);
    // Marks are stored as -1 for on and 0 for off, so a check against 1 would fail for a marked
    // box.
    EXPECT_EQ(Empresa("AtivaOs").toInt(), 0);
    EXPECT_EQ(Empresa("CodOsfabrica").toLongLong(), 17);
    EXPECT_EQ(Empresa("AtivaOsFabrica").toInt(), -1);
    EXPECT_EQ(Empresa("ImpriNome").toInt(), -1);
    EXPECT_EQ(Empresa("ImpriEndereco").toInt(), 0);
    EXPECT_EQ(Empresa("EnderecoNegrito").toInt(), -1);
    EXPECT_EQ(Empresa("NomeTamanho"), "14");
    EXPECT_EQ(Empresa("CpfCnpjTamanho"), "20");
    EXPECT_EQ(Empresa("ImpriMenSaida").toInt(), -1);
    EXPECT_EQ(Empresa("ImpriMenEntrada").toInt(), 0);
    EXPECT_EQ(Empresa("OsCaixa").toInt(), 0);
    EXPECT_EQ(Empresa("TipoLetra").toInt(), -1);
    EXPECT_EQ(Empresa("OSAbreCompleta").toInt(), 0);
    EXPECT_EQ(Empresa("PorcentSN").toInt(), -1);
    EXPECT_EQ(Empresa("DadoNota").toInt(), 0);
    EXPECT_EQ(Empresa("AtivaSer").toInt(), 0);
    EXPECT_EQ(Empresa("AtivaDef").toInt(), -1);
    // A workstation keeps the server's picture folder and name.
    EXPECT_EQ(Empresa("PastaImagem").toString(), pastaAntes);

    EXPECT_EQ(LeIni("Local", "Servidor", Ini()), "False");
    EXPECT_EQ(LeIni("Local", "Estacao", Ini()), "True");
    EXPECT_EQ(LeIni("Local", "Caminho", Ini()), "/mnt/servidor/norvat");
    EXPECT_EQ(LeIni("Impressao", "NOsEntrada", Ini()), "2");
    EXPECT_EQ(LeIni("Impressao", "Visita", Ini()), "1");
    EXPECT_EQ(LeIni("Impressao", "AutoSaida", Ini()), "1");
    EXPECT_EQ(LeIni("Impressao", "AutoImpressora", Ini()), "1");
    EXPECT_EQ(LeIni("Impressao", "AutoEntrada", Ini()), "0");
    EXPECT_EQ(LeIni("Impressao", "OrdemDevolucao", Ini()), "/modelos/3.docx");
    EXPECT_EQ(LeIni("Impressao", "ImprimePadrao", Ini()), "False");
    EXPECT_EQ(LeIni("Impressao", "ImprimeWord", Ini()), "True");
    EXPECT_EQ(LeIni("Impressao", "DiretoEntrada", Ini()), "True");
    EXPECT_EQ(LeIni("Impressao", "AbreSaida", Ini()), "True");
    EXPECT_EQ(LeIni("Impressao", "EditaOrca", Ini()), "True");
    EXPECT_EQ(LeIni("Impressao", "AbreDevo", Ini()), "True");
    EXPECT_EQ(LeIni("Impressao", "EditaDevo", Ini()), "False");
    EXPECT_EQ(LeIni("Kasslo", "PontoVenda", Ini()), "1");
    EXPECT_EQ(LeIni("Impressao", "FotoImp", Ini()), "1");
    EXPECT_EQ(LeIni("Atualizacao", "Servidor", Ini()), "https://exemplo");

    // The window shows what was stored, and the switches follow.
    EXPECT_EQ(j->Botao[Config::Botoes::Sair]->text(), "Sa&ir");
    EXPECT_TRUE(executados.contains("RecarregaPrincipal"));
    // The typed password does not stay on screen after it was stored.
    EXPECT_TRUE(j->Text9->text().isEmpty());
    EXPECT_EQ(j->Text1[Config::Caixas::CpfCnpj]->text(), "11-222-333-0001/81");
    EXPECT_EQ(j->TxtOS->text(), "42");
    EXPECT_EQ(j->Text3->text(), "/mnt/servidor/norvat");
    EXPECT_TRUE(sessao.empresa.AtivaDef);
    EXPECT_TRUE(sessao.empresa.TipoLetra);
    EXPECT_TRUE(sessao.empresa.PorcentSN);
    EXPECT_TRUE(sessao.empresa.AtivaOsFabrica);

    // Saving again with an empty password box keeps the stored hash.
    const QVariant hash = Empresa("SenhaVenda");
    // Another box is changed so that the second save has something to write; its new value below
    // proves that the save took place.
    j->Text1[Config::Caixas::NomeEmpresa]->setText("outro nome");
    j->Salva();
    EXPECT_EQ(Empresa("SenhaVenda"), hash);
    EXPECT_EQ(Empresa("NomeEmpresa"), "outro nome");
}

TEST_F(JanelaTeste, NoServidorGuardaPastaNomeECaminhoDoPrograma)
{
    ConfiguraSistema* j = Abre();
    // Clicked even though a computer without settings is shown as the server, so the rules tied to
    // the click apply: the path is filled in and locked.
    j->Option1[Config::Estacoes::Servidor]->click();
    EXPECT_TRUE(j->Text3->isReadOnly());
    EXPECT_EQ(j->Text3->text(), QDir::cleanPath(programa.Caminho()));
    j->TxtImagem->setText("Norvat\\Fotos");
    j->Salva();
    // The picture folder is stored with its backslash, and only the server writes it; the
    // workstation save above leaves the column as it was.
    EXPECT_EQ(Empresa("PastaImagem"), "Norvat\\Fotos");
    EXPECT_EQ(Empresa("NomeServidor"), sessao.local.computador);
    // The box shows the cleaned path, while the key and the session take the program folder just
    // as it was given.
    EXPECT_EQ(LeIni("Local", "Caminho", Ini()), programa.Caminho());
    EXPECT_EQ(sessao.local.caminhoBanco, programa.Caminho());
    EXPECT_TRUE(j->Option1[Config::Estacoes::Servidor]->isChecked());
}

// A first start has no mode in the settings file, and the start-up takes the
// computer for the server then. The window shows it so, and saving the other
// tabs keeps it so: the server does not become a workstation with no path.
TEST_F(JanelaTeste, SalvarSemModoEscolhidoMantemOServidor)
{
    programa.Escreve("Norvat.ini", "[Impressao]\r\nNOsEntrada=1\r\n");
    // The session starts on the folder of the test's database, so the program folder found in it
    // after the save can only come from the save.
    sessao.local.caminhoBanco = pasta.Caminho();
    ConfiguraSistema* j = Abre();
    ASSERT_TRUE(j->Option1[Config::Estacoes::Servidor]->isChecked());
    ASSERT_FALSE(j->Option1[Config::Estacoes::EstacaoTrabalho]->isChecked());
    j->Text1[Config::Caixas::NomeEmpresa]->setText("Oficina Nova");
    j->Salva();
    EXPECT_EQ(Empresa("NomeEmpresa"), "Oficina Nova");
    EXPECT_EQ(LeIni("Local", "Servidor", Ini()), "True");
    EXPECT_EQ(LeIni("Local", "Estacao", Ini()), "False");
    EXPECT_EQ(LeIni("Local", "Caminho", Ini()), programa.Caminho());
    EXPECT_EQ(sessao.local.caminhoBanco, programa.Caminho());
    EXPECT_EQ(LeIni("Impressao", "NOsEntrada", Ini()), "1");
}

TEST_F(JanelaTeste, RecusasNaoGravamNada)
{
    ConfiguraSistema* j = Abre();
    // Each case types one value that must be refused; campo is the start of the message expected,
    // which names the box at fault.
    const struct {
        std::function<void(ConfiguraSistema*)> digita;
        const char* campo;
    } casos[] = {
        {[](ConfiguraSistema* j) { j->ComboDia->setEditText("abc"); }, "Avisar"},
        {[](ConfiguraSistema* j) { j->TxtOS->setText("12,5"); }, "Ativa OS"},
        {[](ConfiguraSistema* j) { j->Tamanho[Config::Tamanhos::TamanhoSite]->setEditText("-3"); }, "Tamanho"},
        {[](ConfiguraSistema* j) { j->Text2[Config::TextosImpressos::MensagemEntrada]->setPlainText(QString(20001, 'x')); }, "Mensagem O.S  de entrada"},
        {[](ConfiguraSistema* j) {
             // The entry has to be open for its code to count in the save; "x1" is not a number.
             j->IncluiServico();
             j->Text16[Config::CaixasCatalogo::CodigoServico]->setText("x1");
         },
         "Código"},
        {[](ConfiguraSistema* j) {
             j->IncluiTipo();
             j->Text6[Config::CaixasAparelho::ValorTipo]->setText("1,2,3");
         },
         "Valor"},
    };
    for (const auto& caso : casos) {
        // The mark comes first because SaiCancela closes a window with no change. Marked, it
        // cancels instead, which removes the bad value of the case before and keeps the window for
        // the next one.
        j->MarcaAlteracao();
        j->SaiCancela(); // cancel: back to the stored values
        // A valid change goes with each bad value. That the address stays empty in the database
        // shows that the save is refused as a whole and not box by box.
        Tecla(j->Text1[Config::Caixas::Endereco], "rua nova");
        caso.digita(j);
        servicos.mensagens.clear();
        j->Salva();
        // An assertion that stops the test here, as the next lines read the first message and
        // would otherwise index an empty list.
        ASSERT_EQ(servicos.mensagens.size(), 1u) << caso.campo;
        EXPECT_TRUE(servicos.mensagens[0].texto.startsWith(QString::fromUtf8(caso.campo)))
            << servicos.mensagens[0].texto.toStdString();
        EXPECT_EQ(servicos.mensagens[0].titulo, "Erro gravação ,Informe o erro ao suporte.");
        EXPECT_TRUE(Empresa("EnderecoEmpresa").toString().isEmpty()) << caso.campo;
        // The settings file must not even be created: the boxes are checked before either the
        // database or the file is written.
        EXPECT_FALSE(QFile::exists(Ini())) << caso.campo;
        // The entries of both catalogues opened by the cases must leave no row; the sum is zero
        // only if both tables are empty.
        EXPECT_EQ(Conta("ServicoExecutado") + Conta("PorcenTecnico"), 0);
        // The window stays marked as changed, so the typed values can be corrected and saved
        // again.
        EXPECT_EQ(j->Botao[Config::Botoes::Sair]->text(), "&Cancelar");
    }
}

TEST_F(JanelaTeste, ContadorAbaixoDaMaiorOsPerguntaAntes)
{
    // An order numbered 500 exists and the counter stands at the same number, so a counter of 100
    // would fall back on numbers below the highest one in use.
    Insere("OrdemServico", {{"CodOs", 500}, {"NomeCliente", "A"}});
    banco.Altera("UPDATE Empresa SET CodOs = 500, AtivaOS = -1");
    ConfiguraSistema* j = Abre();
    j->TxtOS->setText("100");
    // The first answer is No: neither the row nor the settings file may be written.
    servicos.respostas.push_back(Resposta::Nao);
    j->Salva();
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_TRUE(servicos.mensagens[0].texto.contains("(500)"));
    EXPECT_EQ(Empresa("CodOs").toLongLong(), 500);
    EXPECT_FALSE(QFile::exists(Ini()));
    servicos.respostas.push_back(Resposta::Sim);
    // The box still holds 100 after the refusal, so the same save is repeated without typing and
    // goes through with Yes.
    j->Salva();
    EXPECT_EQ(Empresa("CodOs").toLongLong(), 100);
    // Not asked when the counter is left as it is.
    servicos.mensagens.clear();
    // The counter is now 100, still below order 500, yet no question comes, because this save does
    // not change it.
    j->Text1[Config::Caixas::NomeEmpresa]->setText("x");
    j->Salva();
    EXPECT_TRUE(Textos().isEmpty());
}

TEST_F(JanelaTeste, AlteracaoDeOutroComputadorNaoEhPerdida)
{
    ComoEstacao();
    ConfiguraSistema* j = Abre();
    // A second connection to the same database plays the other computer. It writes after the
    // window has loaded, so the window holds older values for both columns.
    Banco outro;
    ASSERT_TRUE(outro.Abre(pasta.Caminho()));
    outro.Altera("UPDATE Empresa SET Site = 'outro.com.br', IE = '77'");
    // This one changes another box: the other computer's values stay.
    j->Text1[Config::Caixas::NomeEmpresa]->setText("Oficina");
    j->Salva();
    // The two changes touch different boxes, so both are kept: the name from this window, the site
    // from the other connection.
    EXPECT_EQ(Empresa("NomeEmpresa"), "Oficina");
    EXPECT_EQ(Empresa("Site"), "outro.com.br");
    EXPECT_EQ(j->Text1[Config::Caixas::Site]->text(), "outro.com.br");
    // Both change the same box: told, nothing written, the stored row shown.
    outro.Altera("UPDATE Empresa SET EnderecoEmpresa = 'Rua A'");
    // Written after the window has shown the row again, so the address is now changed on both
    // sides.
    j->Text1[Config::Caixas::Endereco]->setText("Rua B");
    j->Text1[Config::Caixas::NomeEmpresa]->setText("Oficina 2");
    j->Salva();
    EXPECT_TRUE(Textos().contains(
        "Este registro foi alterado em outro computador. Ele será mostrado de novo; refaça a alteração."));
    EXPECT_EQ(Empresa("EnderecoEmpresa"), "Rua A");
    // One box in conflict stops the whole save: the name keeps the value of the earlier save
    // although no one else changed it.
    EXPECT_EQ(Empresa("NomeEmpresa"), "Oficina");
    EXPECT_EQ(j->Text1[Config::Caixas::Endereco]->text(), "Rua A");
}

TEST_F(JanelaTeste, CatalogosPeloNumeroExato)
{
    // Codes 11 and 1 share the name TV and begin with the same digit, so a search by name or by
    // the start of the code could reach the wrong row.
    banco.Altera("INSERT INTO PorcenTecnico (CodTipo, Tipo, ValorTipo, porcentagem) VALUES (11, 'TV', '5,00', 0)");
    banco.Altera("INSERT INTO PorcenTecnico (CodTipo, Tipo, ValorTipo, porcentagem) VALUES (1, 'TV', '10,00', -1)");
    banco.Altera("INSERT INTO MarcaProduto (MarcaAparelho) VALUES ('Sony')");
    ComoEstacao();
    ConfiguraSistema* j = Abre();
    ASSERT_EQ(j->Grade->rowCount(), 2);
    // The order of the rows is not assumed: column 3 holds the code, and the row with code 1 is
    // looked up by it.
    int linhaUm = j->Grade->item(0, 3)->text() == "1" ? 0 : 1;
    // The other row has porcentagem 0 and is shown as an amount with "$"; the row with code 1 has
    // -1 and opens with the percentage option chosen.
    EXPECT_EQ(j->Grade->item(1 - linhaUm, 2)->text(), "$");
    j->Grade_Click(linhaUm);
    EXPECT_FALSE(j->Frame[Config::Quadros::EntradaTipo]->isHidden());
    EXPECT_EQ(j->Text6[Config::CaixasAparelho::ValorTipo]->text(), "10,00");
    EXPECT_TRUE(j->Option2[Config::Unidades::EmPorcentagem]->isChecked());
    // Typed with one decimal and stored with two: "12,5" becomes "12,50".
    j->Text6[Config::CaixasAparelho::ValorTipo]->setText("12,5");
    // A new brand at the same save.
    j->IncluiMarca();
    j->Text6[Config::CaixasAparelho::NomeMarca]->setText("Philco");
    // A single save writes both the type being edited and the new brand.
    j->Salva();
    EXPECT_EQ(Valor("PorcenTecnico", "CodTipo", 1, "ValorTipo"), "12,50");
    // The row with code 11 must not follow the change made to code 1.
    EXPECT_EQ(Valor("PorcenTecnico", "CodTipo", 11, "ValorTipo"), "5,00");
    EXPECT_EQ(Conta("MarcaProduto"), 2);
    EXPECT_TRUE(j->Frame[Config::Quadros::EntradaTipo]->isHidden());
    EXPECT_FALSE(j->TipoEmEdicao);

    // "Excluir" answered No keeps the row; Yes deletes that one only.
    linhaUm = j->Grade->item(0, 3)->text() == "1" ? 0 : 1;
    j->Grade_Click(linhaUm);
    // The answers are used up in order: the first ExcluiTipo gets No and the second gets Yes. The
    // row is not clicked again in between, so a refusal must keep it chosen.
    servicos.respostas = {Resposta::Nao, Resposta::Sim};
    j->ExcluiTipo();
    EXPECT_EQ(Conta("PorcenTecnico"), 2);
    j->ExcluiTipo();
    EXPECT_EQ(Conta("PorcenTecnico"), 1);
    EXPECT_EQ(Conta("PorcenTecnico", "CodTipo = 11"), 1);
    EXPECT_EQ(j->Grade->rowCount(), 1);
}

TEST_F(JanelaTeste, ServicosEDefeitosNovosEDuploCliqueExclui)
{
    ComoEstacao();
    ConfiguraSistema* j = Abre();
    // The list is still empty here, so the double-click has no row to work on and must say so.
    j->LServ_DblClick();
    EXPECT_EQ(servicos.mensagens.at(0).texto, "Não tem item");
    EXPECT_EQ(servicos.mensagens.at(0).titulo, "Proibido");
    j->IncluiServico();
    EXPECT_FALSE(j->Frame[Config::Quadros::EntradaServico]->isHidden());
    // Opening an entry empties the boxes of both.
    j->Text16[Config::CaixasCatalogo::CodigoServico]->setText("9");
    // The code typed for the service a moment ago must be gone, or it would be saved along with a
    // defect it has nothing to do with.
    j->IncluiDefeito();
    EXPECT_TRUE(j->Text16[Config::CaixasCatalogo::CodigoServico]->text().isEmpty());
    // Both entries are filled now, and the one save below stores a service and a defect.
    j->Text16[Config::CaixasCatalogo::CodigoServico]->setText("5");
    j->Text16[Config::CaixasCatalogo::NomeServico]->setText("Limpeza");
    j->Text16[Config::CaixasCatalogo::ValorTotalServico]->setText("80");
    j->Text16[Config::CaixasCatalogo::CodigoDefeito]->setText("2");
    j->Text16[Config::CaixasCatalogo::NomeDefeito]->setText("Sem imagem");
    j->Salva();
    ASSERT_EQ(j->LServ->topLevelItemCount(), 1);
    ASSERT_EQ(j->LDef->topLevelItemCount(), 1);
    // The amount is shown with two decimals: "80" comes back as "80,00".
    EXPECT_EQ(j->LServ->topLevelItem(0)->text(3), "80,00");
    EXPECT_TRUE(j->Frame[Config::Quadros::EntradaServico]->isHidden());
    EXPECT_EQ(Valor("DefeitoReclamado", "Defeito", "Sem imagem", "CodDefeito").toInt(), 2);
    // The handler takes no row, so the current item is set first to tell it which service to
    // delete.
    j->LServ->setCurrentItem(j->LServ->topLevelItem(0));
    j->LServ_DblClick();
    EXPECT_EQ(Conta("ServicoExecutado"), 0);
    EXPECT_EQ(j->LServ->topLevelItemCount(), 0);
}

TEST_F(JanelaTeste, MarcaDeAlteracaoCancelarESair)
{
    ConfiguraSistema* j = Abre();
    // Reaching a check box marks the window changed.
    Foco(j->Check4[Config::MarcasCaixa::LetrasMaiusculas], QEvent::FocusIn);
    // Focus alone is enough: the box itself was not toggled, yet the exit button already offers to
    // cancel.
    EXPECT_EQ(j->Botao[Config::Botoes::Sair]->text(), "&Cancelar");
    EXPECT_EQ(j->Botao[Config::Botoes::Sair]->toolTip(), "Cancela a alteração");
    j->Text1[Config::Caixas::NomeEmpresa]->setText("não salvo");
    j->IncluiServico();
    // The first call cancels: the typed name goes, the open service entry is closed and its mode
    // cleared, while the window stays loaded.
    j->SaiCancela();
    EXPECT_EQ(j->Botao[Config::Botoes::Sair]->text(), "Sa&ir");
    EXPECT_TRUE(j->Text1[Config::Caixas::NomeEmpresa]->text().isEmpty());
    EXPECT_FALSE(j->ServicoNovo);
    EXPECT_TRUE(j->Frame[Config::Quadros::EntradaServico]->isHidden());
    EXPECT_NE(SeCarregada<ConfiguraSistema>(), nullptr);
    // With nothing changed any more, the same call closes the window.
    j->SaiCancela();
    Apaga();
    EXPECT_EQ(SeCarregada<ConfiguraSistema>(), nullptr);
    EXPECT_TRUE(Textos().isEmpty());
}

// The exit button's mode does not hang on its caption: another wording
// (a translation) still cancels while changed and closes otherwise.
TEST_F(JanelaTeste, SaidaPeloModoNaoPelaLegenda)
{
    ConfiguraSistema* j = Abre();
    Foco(j->Check4[Config::MarcasCaixa::LetrasMaiusculas], QEvent::FocusIn);
    j->Text1[Config::Caixas::NomeEmpresa]->setText("não salvo");
    // The caption is replaced while the window is marked as changed. The call must still cancel,
    // so the decision cannot come from the text.
    j->Botao[Config::Botoes::Sair]->setText("Cancel");
    j->SaiCancela();
    EXPECT_TRUE(j->Text1[Config::Caixas::NomeEmpresa]->text().isEmpty());
    EXPECT_NE(SeCarregada<ConfiguraSistema>(), nullptr);
    // The opposite case: nothing is changed but the caption says cancel, and the window must
    // close.
    j->Botao[Config::Botoes::Sair]->setText("&Cancelar");
    j->SaiCancela();
    Apaga();
    EXPECT_EQ(SeCarregada<ConfiguraSistema>(), nullptr);
}

TEST_F(JanelaTeste, CoresEscolhidasECanceladas)
{
    ConfiguraSistema* j = Abre();
    // The first dialog is cancelled and the second returns a light yellow.
    cores = {std::nullopt, QColor(255, 255, 192)};
    j->EscolheCorFundo();
    // A cancelled dialog writes no key and does not ask the main window to reload.
    EXPECT_TRUE(LeIni("CorFundo", "0", Ini()).isEmpty());
    EXPECT_TRUE(executados.isEmpty());
    sessao.local.corFundoCampo = qint64(0xE0E0E0);
    // This is the second dialog, so its starting colour is entry 1: 0xE0E0E0 is 224 in each
    // channel.
    j->EscolheCorCampo();
    // The dialog starts on the colour in use.
    EXPECT_EQ(coresIniciais.value(1), QColor(224, 224, 224));
    // The number holds red in the lowest byte and blue in the highest: 255 + 255 x 256 + 192 x
    // 65536 = 12648447.
    EXPECT_EQ(LeIni("CorFundo", "1", Ini()), "12648447");
    EXPECT_EQ(sessao.local.corFundoCampo, std::optional<qint64>(12648447));
    EXPECT_TRUE(j->CorEscolhida.isNull());
    EXPECT_TRUE(executados.contains("RecarregaPrincipal"));
    j->VoltaCoresPadrao();
    // The standard colours are stored in the same form: 14737632 is 224 in each channel, a light
    // grey, and 16777215 is white.
    EXPECT_EQ(LeIni("CorFundo", "0", Ini()), "14737632");
    EXPECT_EQ(LeIni("CorFundo", "1", Ini()), "16777215");
}

TEST_F(JanelaTeste, ConfereCpfCnpjAoSairDaCaixa)
{
    ConfiguraSistema* j = Abre();
    // Ten, twelve and thirteen digits fail by length; eleven and fourteen fail by their check
    // digits. For 123456789 the check digits are 09, so a number ending in 01 is refused;
    // 11222333000182 ends in 82 where 81 is due. The messages are compared character by character.
    const std::pair<const char*, const char*> casos[] = {
        {"1234567890", "Tem que ser 11 numeros para CPF e 14 numeros para CNPJ"},
        {"123456789012", "Tem que ser 11 numeros para CPF e 14 numeros para CNPJ\""},
        {"1234567890123", "Tem que ser 11 numeros para CPF e 14 numeros para CNPJ"},
        {"12345678901", "CPF com DV incorreto !!!"},
        {"11222333000182", "CNPJ com DV incorreto !!! "},
    };
    for (const auto& [digitado, mensagem] : casos) {
        servicos.mensagens.clear();
        j->Text1[Config::Caixas::CpfCnpj]->setText(QString::fromUtf8(digitado));
        // Setting the text does not move the focus, so the handler for leaving the box is called
        // directly.
        j->Text1_LostFocus(Config::Caixas::CpfCnpj);
        ASSERT_EQ(servicos.mensagens.size(), 1u) << digitado;
        EXPECT_EQ(servicos.mensagens[0].texto, QString::fromUtf8(mensagem));
        // A refused number is removed from the box and does not wait there for the save.
        EXPECT_TRUE(j->Text1[Config::Caixas::CpfCnpj]->text().isEmpty());
    }
    servicos.mensagens.clear();
    // A valid CPF, a valid CNPJ and a number of fifteen digits: all three stay in the box without
    // a message.
    for (const char* certo : {"52998224725", "11222333000181", "123456789012345"}) {
        j->Text1[Config::Caixas::CpfCnpj]->setText(QString::fromUtf8(certo));
        j->Text1_LostFocus(Config::Caixas::CpfCnpj);
        // Leaving the box does not add the grouping; that is seen when the stored value is loaded.
        EXPECT_EQ(j->Text1[Config::Caixas::CpfCnpj]->text(), QString::fromUtf8(certo));
    }
    EXPECT_TRUE(Textos().isEmpty());
}

TEST_F(JanelaTeste, ImagensEscolhidasECanceladas)
{
    ConfiguraSistema* j = Abre();
    QImage imagem(4, 4, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    ASSERT_TRUE(imagem.save(programa.Arquivo("logo.png")));
    // One answer for each click: a cancelled dialog, a file that is no picture, and the picture
    // saved above.
    servicos.arquivos = {"", programa.Arquivo("Norvat.ini"), programa.Arquivo("logo.png")};
    j->Logo_Click(); // cancelled
    j->Logo_Click(); // not a picture
    // Checked after both failed choices and before the good one, so a key written by either of
    // them would be found.
    EXPECT_TRUE(LeIni("Imagem", "Foto", Ini()).isEmpty());
    j->Logo_Click();
    EXPECT_EQ(LeIni("Imagem", "Foto", Ini()), programa.Arquivo("logo.png"));
    EXPECT_TRUE(executados.contains("CarregaFotoPrincipal"));
    EXPECT_FALSE(j->Logo->pixmap().isNull());
}

TEST_F(JanelaTeste, TestarConexaoGravaChavesEConecta)
{
    if (!baseServidor.isEmpty())
        GTEST_SKIP() << "the folder of the shared file; on a server the connection service names the database";
    ConfiguraSistema* j = Abre();
    j->Option1[Config::Estacoes::EstacaoTrabalho]->click();
    // The box is set to the folder of the test's database after the workstation mode is chosen, so
    // the test can reach a database outside the program folder.
    j->Text3->setText(pasta.Caminho());
    // A change left unsaved on purpose: the connection test writes the network keys but must not
    // save the company row, which is checked below.
    j->Text1[Config::Caixas::NomeEmpresa]->setText("não vai para o banco");
    j->GravaETestaConexao();
    EXPECT_EQ(Textos(), QStringList{"Conectado"});
    EXPECT_EQ(sessao.local.caminhoBanco, pasta.Caminho());
    EXPECT_EQ(sessao.local.conectado, std::optional<bool>(true));
    EXPECT_TRUE(executados.contains("AbreLogin"));
    EXPECT_TRUE(executados.contains("MostraMenuLateral"));
    EXPECT_TRUE(Empresa("NomeEmpresa").toString().isEmpty());
    EXPECT_EQ(LeIni("Local", "Caminho", Ini()), pasta.Caminho());
    EXPECT_FALSE(sessao.local.servidor) << "the status strip shows the workstation";

    // Another shop's database reached by the test is the one shown next.
    PastaTeste outra;
    QString erro;
    ASSERT_TRUE(CriaBancoNovo(outra.Arquivo("Norvat.mdb"), "ADMIN", "admin", &erro));
    {
        // The inner block closes this connection before the window opens the same file.
        Banco b;
        ASSERT_TRUE(b.Abre(outra.Caminho()));
        b.Altera("UPDATE Empresa SET NomeEmpresa = 'Outra loja'");
    }
    servicos.mensagens.clear();
    j->Text3->setText(outra.Caminho());
    j->GravaETestaConexao();
    EXPECT_EQ(Textos(), QStringList{"Conectado"});
    // The window must read the row of the database just reached and drop the name typed earlier.
    EXPECT_EQ(j->Text1[Config::Caixas::NomeEmpresa]->text(), "Outra loja");

    // A folder without the database: the test says so, and the program
    // goes on with the database it has (no connection dropped, nothing for
    // the database-missing window); the settings keep the place tried.
    int falhas = 0;
    // Counts the calls of the connection's failure hook. It refers to a local variable, and
    // TearDown removes the hook after the test.
    DefineAoFalharConexao([&] { ++falhas; });
    servicos.mensagens.clear();
    const bool servidorAntes = sessao.local.servidor;
    // The program folder holds the settings file but no Norvat.mdb.
    j->Text3->setText(programa.Caminho());
    j->GravaETestaConexao();
    EXPECT_EQ(falhas, 0);
    EXPECT_EQ(sessao.local.conectado, std::optional<bool>(true));
    // The session stays on the last database reached, while the settings file already names the
    // folder that failed.
    EXPECT_EQ(sessao.local.caminhoBanco, outra.Caminho());
    EXPECT_EQ(sessao.local.servidor, servidorAntes);
    EXPECT_EQ(LeIni("Local", "Caminho", Ini()), programa.Caminho());
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].titulo, "Erro ao na conexão do Banco de Dados,Informe o erro ao suporte.");
    EXPECT_TRUE(servicos.mensagens[0].texto.contains("Norvat.mdb não foi encontrado"));
    // Looking for a database must not create an empty one in the folder tried.
    EXPECT_FALSE(QFile::exists(programa.Arquivo("Norvat.mdb")));

    // With no database before, the failed test goes to the place tried and
    // the connection reports it first (the database-missing window).
    sessao.local.conectado = false;
    servicos.mensagens.clear();
    // The same folder fails again, but now there is no connection to go back to, so the hook runs
    // once and the session takes over the place tried.
    j->GravaETestaConexao();
    EXPECT_EQ(falhas, 1);
    EXPECT_EQ(sessao.local.conectado, std::optional<bool>(false));
    EXPECT_EQ(sessao.local.caminhoBanco, programa.Caminho());
    // One message in all: the failure is not told a second time by the window after the hook has
    // run.
    EXPECT_EQ(servicos.mensagens.size(), 1u);
}

} // namespace

} // namespace admin
