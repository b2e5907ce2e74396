// The settings rules without the window: the company row (every column, only
// changed columns, another workstation's change kept), the INI keys, the
// catalogues by their exact numbers and the connection test.
#include "admin/CatalogosDados.h"
#include "nucleo/Confere.h"
#include "admin/ChavesIni.h"
#include "admin/EmpresaDados.h"
#include "admin/TesteConexao.h"
#include "nucleo/Ini.h"
#include "nucleo/Senha.h"
#include "schema/testes/BancoLoja.h"

#include <QDir>
#include <QFile>
#include "admin/EspacoNomes.h"

namespace admin {

namespace {

// Every test starts from a freshly prepared new database, so tests may change the company row
// without affecting each other. The helpers go through EmpresaDados for both reading and saving,
// which means a saved value is checked as the program itself would read it back.
struct DadosTeste : BancoLoja<> {
    void SetUp() override { PreparaBanco(ModeloBancoNovo()); }

    // A missing row marks the test as failed but does not stop it. An empty LinhaEmpresa is
    // returned instead, so callers can go on comparing without touching an empty optional.
    LinhaEmpresa LeEmpresa()
    {
        auto l = EmpresaDados(banco).Le();
        EXPECT_TRUE(l.has_value());
        return l.value_or(LinhaEmpresa{});
    }
    // Takes the database as a parameter so that a save can run on a chosen connection. The
    // transaction is confirmed whatever the result, so a test that finds nothing stored after
    // AlteradoEmOutro proves that the save itself wrote nothing, not that a rollback hid it. When
    // the save throws, Confirma is not reached.
    ResultadoGravacao Grava(Banco& b, const LinhaEmpresa& linha, const ValoresLinha& novos)
    {
        Transacao t(b);
        const auto r = EmpresaDados(b).Grava(t, linha, novos);
        t.Confirma();
        return r;
    }
};

// A value of its kind for each column, all different from a new database's.
QVariant ValorDeTeste(const ColunaEmpresa& c, int i)
{
    // The index makes the values distinct, so two swapped columns show up as a mismatch. With i =
    // 3 a number is 1003, a phone is (11)9876-5413 and a text is "3ç", whose accent also checks
    // that non-ASCII text survives storage. A Chave column has only two values, -1 for odd indexes
    // and 0 for even ones.
    switch (c.forma) {
    case FormaEmpresa::Chave: return (i % 2) ? -1 : 0;
    case FormaEmpresa::Numero: return qint64(1000 + i);
    case FormaEmpresa::Telefone: return QStringLiteral("(11)9876-54%1").arg(10 + i);
    default: return QStringLiteral("%1ç").arg(i); // fits the shortest text column
    }
}

// The list comes from ColunasEmpresa, so a column added there is covered without changing this
// test. Password columns are left out because they are stored as a hash and could not read back
// equal to what was given.
TEST_F(DadosTeste, CadaColunaGravadaVoltaNaLeitura)
{
    const LinhaEmpresa antes = LeEmpresa();
    ValoresLinha novos;
    int i = 0;
    for (const ColunaEmpresa& c : ColunasEmpresa())
        if (c.forma != FormaEmpresa::Senha)
            novos.insert(QString::fromLatin1(c.nome), ValorDeTeste(c, i++));
    ASSERT_EQ(Grava(banco, antes, novos), ResultadoGravacao::Gravado);
    const LinhaEmpresa depois = LeEmpresa();
    for (auto it = novos.constBegin(); it != novos.constEnd(); ++it) {
        const ColunaEmpresa* c = ProcuraColunaEmpresa(it.key());
        // The value read back may have another variant type than the one written, so it is
        // normalised for its column and both sides are compared as text.
        EXPECT_EQ(NormalizaEmpresa(*c, depois.Valor(it.key())).toString(), it.value().toString())
            << it.key().toStdString();
    }
    // Columns the settings never write keep their values.
    EXPECT_EQ(depois.Texto("TesteOk"), antes.Texto("TesteOk"));
    EXPECT_EQ(depois.Valor("DataBackup"), antes.Valor("DataBackup"));
}

// Texts longer than their columns and counters that are no number, handed
// to the save straight: refused naming the field, nothing stored.
TEST_F(DadosTeste, ValoresHostisNaoSaoGuardados)
{
    const LinhaEmpresa antes = LeEmpresa();
    const std::tuple<const char*, QVariant, const char*> casos[] = {
        {"NomeEmpresa", QString(100003, QLatin1Char('N')), "Nome da empresa"},
        {"Site", QString(5000, QLatin1Char('s')), "Site"},
        {"DiaAviso", QStringLiteral("123456"), "Dias de aviso"},
        {"CodOs", QStringLiteral("abc"), "Nº da ordem de serviço"},
        {"CodOs", QStringLiteral("-5"), "Nº da ordem de serviço"},
    };
    // Each case runs to the end even if an earlier one failed, and the trace names the column in
    // any failure message.
    for (const auto& [coluna, valor, campo] : casos) {
        SCOPED_TRACE(coluna);
        try {
            // IE carries a valid value next to the bad one. If the save stored good columns before
            // refusing the bad one, the row comparison after the loop would find "999".
            Grava(banco, antes, {{QString::fromLatin1(coluna), valor}, {"IE", "999"}});
            // Reached only when the save did not throw, which is the failure being looked for.
            ADD_FAILURE() << "guardado";
        } catch (const ErroValor& e) {
            EXPECT_TRUE(e.Texto().startsWith(QString::fromUtf8(campo) + QLatin1Char(':'))) << e.Texto().toStdString();
        }
    }
    // One comparison of the whole row serves all five cases, since none of them may leave a trace.
    EXPECT_EQ(LeEmpresa().valores, antes.valores);
}

TEST_F(DadosTeste, SoAsColunasAlteradasSaoGravadasEConferidas)
{
    // A second connection to the same folder plays the other workstation.
    Banco outro;
    ASSERT_TRUE(outro.Abre(pasta.Caminho()));
    const LinhaEmpresa mostrada = LeEmpresa();
    // Another workstation changes the phone after this one showed the row.
    outro.Altera("UPDATE Empresa SET Telefone = '(21)1111-2222'");

    // This one changes the name and saves every box as shown: the phone
    // elsewhere survives.
    ValoresLinha novos{{"NomeEmpresa", "Oficina Nova"}, {"Telefone", mostrada.Texto("Telefone")},
                       {"AtivaOs", NormalizaEmpresa(*ProcuraColunaEmpresa("AtivaOs"), mostrada.Valor("AtivaOs"))}};
    // The save compares the new values with the row as shown, not with the row as it is now.
    // Telefone equals what was shown, so it counts as unchanged and is not written; writing it
    // would put the old phone back over (21)1111-2222.
    EXPECT_EQ(Grava(banco, mostrada, novos), ResultadoGravacao::Gravado);
    LinhaEmpresa agora = LeEmpresa();
    EXPECT_EQ(agora.Texto("NomeEmpresa"), "Oficina Nova");
    EXPECT_EQ(agora.Texto("Telefone"), "(21)1111-2222");

    // The same column changed elsewhere: nothing written, the caller told.
    outro.Altera("UPDATE Empresa SET Site = 'outro.com.br'");
    // Here agora was read before the other workstation changed Site, so the shown value no longer
    // matches the stored one. IE has no conflict of its own, yet it must stay empty too: a save is
    // all or nothing.
    EXPECT_EQ(Grava(banco, agora, {{"Site", "meu.com.br"}, {"IE", "123"}}), ResultadoGravacao::AlteradoEmOutro);
    agora = LeEmpresa();
    EXPECT_EQ(agora.Texto("Site"), "outro.com.br");
    EXPECT_TRUE(agora.Texto("IE").isEmpty());
}

// Covers the two special rules of the password column: the text is trimmed before it is hashed, so
// " segredo " is matched by "segredo", and an empty text means keep the stored password, not clear
// it.
TEST_F(DadosTeste, SenhaDeVendaGuardadaComoHashEVaziaMantem)
{
    ASSERT_EQ(Grava(banco, LeEmpresa(), {{"SenhaVenda", " segredo "}}), ResultadoGravacao::Gravado);
    const QVariant guardada = LeEmpresa().Valor("SenhaVenda");
    EXPECT_NE(guardada.toString(), "segredo");
    // Also rules out the plain text stored with its surrounding spaces, which the comparison above
    // would let through.
    EXPECT_FALSE(guardada.toString().contains("segredo"));
    EXPECT_TRUE(ConfereSenha("segredo", guardada));
    // IE changes in the same call, so there is something to write while the password has to be
    // left alone.
    ASSERT_EQ(Grava(banco, LeEmpresa(), {{"SenhaVenda", ""}, {"IE", "9"}}), ResultadoGravacao::Gravado);
    EXPECT_EQ(LeEmpresa().Valor("SenhaVenda"), guardada);
}

TEST_F(DadosTeste, TabelaSemLinhaLeNadaEGravacaoRecusa)
{
    // Read before the delete, so the save gets a genuine shown row and can only fail because the
    // table is now empty.
    const LinhaEmpresa linha = LeEmpresa();
    banco.Altera("DELETE FROM Empresa");
    EXPECT_FALSE(EmpresaDados(banco).Le().has_value());
    EXPECT_EQ(Grava(banco, linha, {{"NomeEmpresa", "x"}}), ResultadoGravacao::SemLinha);
    // The save updates the existing row and must not insert one when it is missing.
    EXPECT_EQ(Conta("Empresa"), 0);
}

TEST_F(DadosTeste, MaiorOsEmUsoPeloNumeroInteiro)
{
    // With no service orders the highest number in use is 0, not an error.
    EXPECT_EQ(EmpresaDados(banco).MaiorOsEmUso(), 0);
    // The numbers are picked so that comparing them as text gives the wrong answer: "9" sorts
    // after "120", while the highest number is 120.
    for (qint64 n : {9, 10, 120, 35})
        Insere("OrdemServico", {{"CodOs", n}, {"NomeCliente", "A"}});
    EXPECT_EQ(EmpresaDados(banco).MaiorOsEmUso(), 120);
    Insere("OrdemServico", {{"CodOs", qint64(10000000)}, {"NomeCliente", "B"}});
    EXPECT_EQ(EmpresaDados(banco).MaiorOsEmUso(), 10000000);
}

TEST(TelefoneEmpresa, DigitosNoPadraoDoTelefone)
{
    // Eleven digits split as 2+5+4 and ten as 2+4+4. Nine digits are filled with a zero on the
    // left, so 134567890 becomes (01)3456-7890. Text already formatted, of another length or empty
    // comes back as typed.
    const std::pair<const char*, const char*> casos[] = {
        {"1134567890", "(11)3456-7890"}, {"11934567890", "(11)93456-7890"}, {"134567890", "(01)3456-7890"},
        {"(11)3456-7890", "(11)3456-7890"}, {"11 3456", "11 3456"}, {"", ""},
    };
    for (const auto& [digitado, guardado] : casos)
        EXPECT_EQ(FormaTelefoneEmpresa(QString::fromUtf8(digitado)), QString::fromUtf8(guardado)) << digitado;
    // Eleven digits and fourteen digits have different groupings, and the leading zero of the
    // first must not be lost.
    EXPECT_EQ(MostraCpfCnpjEmpresa("01234567890"), "012-345-678/90");
    EXPECT_EQ(MostraCpfCnpjEmpresa("11222333000181"), "11-222-333-0001/81");
}

// ---------------------------------------------------------------- INI keys

TEST(ChavesIniTeste, GravaTodasNaOrdemSemTocarNasOutrasLinhas)
{
    PastaTeste pasta;
    const QString ini = pasta.Arquivo("Norvat.ini");
    // The starting file has a comment, another section, a key the settings do not know and one
    // known key with an old value, so the checks below can tell replaced lines from preserved
    // ones.
    pasta.Escreve("Norvat.ini", "; comentario\r\n[Local]\r\nCaminho=/srv/norvat\r\n[Impressao]\r\nAutoImpressora=0\r\n"
                                "Extra=fica\r\n");
    QHash<QString, QString> v;
    for (const ChaveIni& c : ChavesImpressao()) {
        switch (c.forma) {
        // Left empty on purpose: an empty number of copies must read back as "1", which is the one
        // exception in the comparison below.
        case FormaChave::Copias: v.insert(c.chave, ""); break;
        case FormaChave::Caixa: v.insert(c.chave, "1"); break;
        case FormaChave::Texto: v.insert(c.chave, QStringLiteral("/modelos/%1.docx").arg(c.chave)); break;
        case FormaChave::Opcao: v.insert(c.chave, "True"); break;
        }
    }
    ASSERT_TRUE(GravaChavesImpressao(ini, v));
    const QHash<QString, QString> lido = LeChavesImpressao(ini);
    for (const ChaveIni& c : ChavesImpressao()) {
        const QString esperado = c.forma == FormaChave::Copias ? QStringLiteral("1") : v.value(c.chave);
        EXPECT_EQ(lido.value(c.chave), esperado) << c.chave;
    }
    EXPECT_EQ(ChavesImpressao().size(), 30);
    // Pins the position as well as the name, because the keys are kept in a fixed order.
    EXPECT_EQ(QString(ChavesImpressao().at(28).chave), "PontoVenda");
    // PontoVenda lives in the section Kasslo, not in Impressao with AutoImpressora, so each key
    // has to be written to its own section.
    EXPECT_EQ(LeIni("Kasslo", "PontoVenda", ini), "1");
    EXPECT_EQ(LeIni("Impressao", "AutoImpressora", ini), "1");
    EXPECT_EQ(LeIni("Local", "Caminho", ini), "/srv/norvat");
    EXPECT_EQ(LeIni("Impressao", "Extra", ini), "fica");
    EXPECT_TRUE(pasta.Le("Norvat.ini").startsWith("; comentario\r\n"));
}

TEST(ChavesIniTeste, ModoRedeDoServidorEDaEstacao)
{
    PastaTeste pasta;
    const QString ini = pasta.Arquivo("Norvat.ini");
    // As the server the folder handed in is ignored and the program folder is stored, without its
    // trailing slash. That same folder is the return value.
    EXPECT_EQ(GravaModoRede(ini, true, false, "ignorado", "/opt/norvat/"), "/opt/norvat");
    LocalBanco m = LeLocalBanco(ini, "/opt/norvat");
    EXPECT_TRUE(m.servidor);
    EXPECT_EQ(LeIni("Local", "Estacao", ini), "False");
    EXPECT_EQ(LeIni("Local", "Caminho", ini), "/opt/norvat");
    // As a station the given folder goes into Caminho and the result is empty. The call with no
    // mode below also returns empty, so the result alone does not tell these two apart.
    EXPECT_EQ(GravaModoRede(ini, false, true, "/mnt/norvat", "/opt/norvat"), "");
    m = LeLocalBanco(ini, "/opt/norvat");
    EXPECT_FALSE(m.servidor);
    EXPECT_EQ(LeIni("Local", "Estacao", ini), "True");
    EXPECT_EQ(m.pasta, "/mnt/norvat");
    // No mode chosen: the keys stay as they are.
    EXPECT_EQ(GravaModoRede(ini, false, false, "", "/opt/norvat"), "");
    m = LeLocalBanco(ini, "/opt/norvat");
    EXPECT_FALSE(m.servidor);
    EXPECT_EQ(LeIni("Local", "Estacao", ini), "True");
    EXPECT_EQ(m.pasta, "/mnt/norvat");
    // Three outcomes: "1" is true, "0" is false, and anything else, including an empty text, gives
    // no value, leaving the caller to decide.
    EXPECT_EQ(LeCaixaIni("1"), true);
    EXPECT_EQ(LeCaixaIni("0"), false);
    EXPECT_FALSE(LeCaixaIni("").has_value());
    EXPECT_FALSE(LeCaixaIni("sim").has_value());
}

// -------------------------------------------------------------- catalogues

struct CatalogosTeste : DadosTeste {
    // Hides the Grava of the company row inherited from DadosTeste. Unlike that one, it confirms
    // only when the save returns true. The four slots of the pending changes are type, brand, new
    // service and new defect; an empty slot means there is nothing to save for it.
    bool Grava(const PendenciasCatalogo& p)
    {
        Transacao t(banco);
        const bool ok = CatalogosDados(banco).Grava(t, p);
        if (ok)
            t.Confirma();
        return ok;
    }
};

TEST_F(CatalogosTeste, TipoUmNuncaAlteraNemExcluiOTipoOnze)
{
    // Type 1 "TV" and type 11 "TV": the code and name run together of 11
    // contain those of 1.
    banco.Altera("INSERT INTO PorcenTecnico (CodTipo, Tipo, ValorTipo, porcentagem) VALUES (11, 'TV', '5,00', 0)");
    banco.Altera("INSERT INTO PorcenTecnico (CodTipo, Tipo, ValorTipo, porcentagem) VALUES (1, 'TV', '10,00', -1)");
    const auto um = CatalogosDados(banco).LeTipo(1);
    ASSERT_TRUE(um.has_value());
    EXPECT_EQ(um->valor, "10,00");
    // The edit carries the type as it was read, which the save needs to notice a change made
    // elsewhere. The value is typed loosely: "1234,5" is stored as "1.234,50".
    EdicaoTipo e{1, "TV LED", "1234,5", false, *um};
    ASSERT_TRUE(Grava({e, {}, {}, {}}));
    EXPECT_EQ(Valor("PorcenTecnico", "CodTipo", 1, "Tipo"), "TV LED");
    EXPECT_EQ(Valor("PorcenTecnico", "CodTipo", 1, "ValorTipo"), "1.234,50");
    EXPECT_EQ(Valor("PorcenTecnico", "CodTipo", 1, "porcentagem").toInt(), 0);
    EXPECT_EQ(Valor("PorcenTecnico", "CodTipo", 11, "Tipo"), "TV");
    EXPECT_EQ(Valor("PorcenTecnico", "CodTipo", 11, "ValorTipo"), "5,00");
    EXPECT_TRUE(CatalogosDados(banco).ExcluiTipo(1));
    EXPECT_EQ(Conta("PorcenTecnico"), 1);
    EXPECT_EQ(Conta("PorcenTecnico", "CodTipo = 11"), 1);
    // The type is already gone, so a second delete reports false.
    EXPECT_FALSE(CatalogosDados(banco).ExcluiTipo(1));
}

TEST_F(CatalogosTeste, MarcaServicoEDefeitoPeloProprioNumero)
{
    // Two brands with the same name, where only the number separates them: 1 is renamed and 11 is
    // deleted, and each operation must leave the other row alone.
    banco.Altera("INSERT INTO MarcaProduto (CodMarca, MarcaAparelho) VALUES (11, 'Sony')");
    banco.Altera("INSERT INTO MarcaProduto (CodMarca, MarcaAparelho) VALUES (1, 'Sony')");
    const auto m = CatalogosDados(banco).LeMarca(1);
    ASSERT_TRUE(m.has_value());
    ASSERT_TRUE(Grava({{}, EdicaoMarca{1, "Philco", *m}, {}, {}}));
    EXPECT_EQ(Valor("MarcaProduto", "CodMarca", 1, "MarcaAparelho"), "Philco");
    EXPECT_EQ(Valor("MarcaProduto", "CodMarca", 11, "MarcaAparelho"), "Sony");
    EXPECT_TRUE(CatalogosDados(banco).ExcluiMarca(11));
    EXPECT_EQ(Conta("MarcaProduto"), 1);

    // The blank fields get defaults: the minimum value is stored as "0,00" and the defect's code
    // as "0", while "150" becomes "150,00".
    ASSERT_TRUE(Grava({{}, {}, NovoServico{"7", "Troca de tela", "150", ""}, NovoDefeito{"", "Não liga"}}));
    const auto servicos = CatalogosDados(banco).Servicos();
    ASSERT_EQ(servicos.size(), 1);
    EXPECT_EQ(servicos[0].cod, "7");
    EXPECT_EQ(servicos[0].valor, "150,00");
    EXPECT_EQ(Valor("ServicoExecutado", "Codigo", servicos[0].codigo, "ValorObraMinimo"), "0,00");
    const auto defeitos = CatalogosDados(banco).Defeitos();
    ASSERT_EQ(defeitos.size(), 1);
    EXPECT_EQ(defeitos[0].cod, "0");
    // Deletes by codigo, the value of the Codigo column, and not by cod, the code typed by the
    // user.
    EXPECT_TRUE(CatalogosDados(banco).ExcluiServico(servicos[0].codigo));
    EXPECT_TRUE(CatalogosDados(banco).ExcluiDefeito(defeitos[0].codigo));
    EXPECT_EQ(Conta("ServicoExecutado") + Conta("DefeitoReclamado"), 0);
}

TEST_F(CatalogosTeste, NovosVaziosGuardamOsPadroesEListaMostraTudo)
{
    // A default edit is not the same as an empty slot: it has no number, so it inserts a row and
    // fills the blanks with the default texts.
    ASSERT_TRUE(Grava({EdicaoTipo{}, EdicaoMarca{}, NovoServico{}, {}}));
    EXPECT_EQ(Valor("PorcenTecnico", "Tipo", "Coloque o tipo", "ValorTipo"), "0,00");
    EXPECT_EQ(Conta("MarcaProduto", "MarcaAparelho = 'Coloque a Marca'"), 1);
    // An empty service code is stored empty; a service without a description
    // is listed too (as "1").
    banco.Altera("INSERT INTO ServicoExecutado (CodServico) VALUES (3)");
    const auto servicos = CatalogosDados(banco).Servicos();
    ASSERT_EQ(servicos.size(), 2);
    EXPECT_EQ(servicos[0].cod, "");
    EXPECT_EQ(servicos[1].texto, "1");
    EXPECT_EQ(CatalogosDados(banco).Tipos().at(0).Unidade(), "%");
}

TEST_F(CatalogosTeste, TipoAlteradoEmOutroComputadorNaoEhSobrescrito)
{
    banco.Altera("INSERT INTO PorcenTecnico (CodTipo, Tipo, ValorTipo, porcentagem) VALUES (5, 'Rádio', '3,00', -1)");
    // Keeps the value "3,00", which both saves below hand over as what the user saw.
    const auto mostrado = CatalogosDados(banco).LeTipo(5);
    banco.Altera("UPDATE PorcenTecnico SET ValorTipo = '4,00' WHERE CodTipo = 5");
    // The stored "4,00" no longer matches the "3,00" that was shown, so the save is refused and
    // the other computer's value stays.
    EXPECT_FALSE(Grava({EdicaoTipo{5, "Rádio", "9,00", true, *mostrado}, {}, {}, {}}));
    EXPECT_EQ(Valor("PorcenTecnico", "CodTipo", 5, "ValorTipo"), "4,00");
    // A type deleted elsewhere is not recreated.
    banco.Altera("DELETE FROM PorcenTecnico WHERE CodTipo = 5");
    EXPECT_FALSE(Grava({EdicaoTipo{5, "Rádio", "4,00", true, *mostrado}, {}, {}, {}}));
    EXPECT_EQ(Conta("PorcenTecnico"), 0);
}

// ConferePendencias works on the typed values alone, with no database, and returns either a
// message starting with the field's label or an empty text when everything can be saved.
TEST(ConferePendenciasTeste, ValoresRecusadosNomeiamOCampo)
{
    // One bad field per case: letters in a value, a letter in a code, two commas, a negative
    // amount, an eleven-digit code that does not fit in 32 bits, and a brand of 60 characters.
    const std::pair<PendenciasCatalogo, const char*> casos[] = {
        {{EdicaoTipo{{}, "TV", "abc", true, {}}, {}, {}, {}}, "Valor"},
        {{{}, {}, NovoServico{"12a", "x", "", ""}, {}}, "Código"},
        {{{}, {}, NovoServico{"1", "x", "1,2,3", ""}, {}}, "Val/Total"},
        {{{}, {}, NovoServico{"1", "x", "", "-5"}, {}}, "Val/Mínimo"},
        {{{}, {}, {}, NovoDefeito{"99999999999", "x"}}, "Código"},
        {{{}, EdicaoMarca{{}, QString(60, 'M'), {}}, {}, {}}, "Marca"},
    };
    for (const auto& [p, campo] : casos) {
        const QString m = ConferePendencias(p);
        EXPECT_TRUE(m.startsWith(QString::fromUtf8(campo))) << m.toStdString();
    }
    // Blank fields are accepted here because the save fills in their defaults.
    EXPECT_TRUE(ConferePendencias({EdicaoTipo{{}, "", "", true, {}}, {}, NovoServico{}, NovoDefeito{}}).isEmpty());
}

// --------------------------------------------------------- connection test

struct ConexaoTeste : ::testing::Test {
    // The program folder holds the INI file and the other folder the database. Keeping them apart
    // lets the tests see from the returned folder which one was chosen.
    PastaTeste programa;
    PastaTeste dados;
    QString Ini() const { return programa.Arquivo("Norvat.ini"); }
};

TEST_F(ConexaoTeste, PastaBoaMostraOTextoDoTeste)
{
    QString erro;
    ASSERT_TRUE(CriaBancoNovo(dados.Arquivo("Norvat.mdb"), "ADMIN", "admin", &erro));
    // Station mode, pointing at the data folder, where the database has just been created.
    GravaModoRede(Ini(), false, true, dados.Caminho(), programa.Caminho());
    const ResultadoConexao r = TestaConexaoBanco(Ini(), programa.Caminho());
    EXPECT_TRUE(r.ok) << r.texto.toStdString();
    EXPECT_EQ(r.pasta, dados.Caminho());
    EXPECT_EQ(r.texto, "Conectado");
    // As the server, the program folder whatever Caminho says.
    GravaIni("Local", "Servidor", "True", Ini());
    const ResultadoConexao s = TestaConexaoBanco(Ini(), programa.Caminho());
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.pasta, programa.Caminho());
}

TEST_F(ConexaoTeste, ArquivoAusenteIlegivelOuModoInvalidoFalhamClaramente)
{
    GravaModoRede(Ini(), false, true, dados.Caminho(), programa.Caminho());
    ResultadoConexao r = TestaConexaoBanco(Ini(), programa.Caminho());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.arquivo);
    EXPECT_EQ(r.texto, "O arquivo Norvat.mdb não foi encontrado na pasta informada.");
    EXPECT_FALSE(QFile::exists(dados.Arquivo("Norvat.mdb"))); // never created

    // The file now exists but its content is no database, which must give a different message from
    // a missing file.
    dados.Escreve("Norvat.mdb", QByteArray(4096, 'x'));
    r = TestaConexaoBanco(Ini(), programa.Caminho());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.arquivo);
    EXPECT_EQ(r.texto, "O arquivo Norvat.mdb da pasta informada não pode ser lido como banco de dados.");

    // Servidor neither true nor false: the server, as the start-up reads it.
    GravaIni("Local", "Servidor", "", Ini());
    r = TestaConexaoBanco(Ini(), programa.Caminho());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.arquivo);
    // Caminho still names the data folder, so getting the program folder here shows that the empty
    // Servidor was taken as server mode.
    EXPECT_EQ(r.pasta, programa.Caminho());
}

} // namespace

} // namespace admin
