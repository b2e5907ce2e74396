// The print choice of the order sheets by the [Impressao] keys, through the
// real sheet printer and template filler: the built-in sheet with its copies
// on the recorded printer, the Word template fixed or chosen, the printer
// dialog first, a fresh install printing through the dialog, and "Erro ao
// imprimir" with its cause when a key cannot be read or the printer fails.

#include "BancoOrdens.h"

#include "orders/ImpressaoOs.h"
#include "nucleo/Ini.h"
#include "platform/saida/DocumentoDocx.h"
#include "platform/saida/testes/ModeloDocx.h"
#include "platform/saida/testes/ServicosSaidaTeste.h"
#include "orders/EspacoNomes.h"

namespace orders {

namespace {

const QString Cliente = QStringLiteral("JOSÉ D'ÁVILA");

class ImpressaoTeste : public BancoOrdens {
protected:
    ServicosSaidaTeste saida;

    void SetUp() override
    {
        BancoOrdens::SetUp();
        DefinePastaPrograma(pasta.Caminho());
        InsereOrdem(12, Cliente, {{"Tipo", "TELEVISOR"}});
        InsereOrdem(12, QStringLiteral("OUTRO"), {{"Tipo", "RÁDIO"}});
        GravaModeloDocx(pasta.Arquivo(QStringLiteral("entrada.docx")),
                        ParagrafoDocx(QStringLiteral("Entrada @OS de @NOMECLIENTE: @TIPOPRODUTO")));
        GravaModeloDocx(pasta.Arquivo(QStringLiteral("escolhido.docx")),
                        ParagrafoDocx(QStringLiteral("Escolhido @OS @NOMECLIENTE")));
    }
    void TearDown() override
    {
        DefinePastaPrograma(QString());
        BancoOrdens::TearDown();
    }

    // A settings file with these [Impressao] keys only.
    QString Ini(const QList<QPair<const char*, QString>>& chaves)
    {
        const QString arquivo = ArquivoIni();
        QFile::remove(arquivo);
        for (const auto& [k, v] : chaves)
            GravaIni(QStringLiteral("Impressao"), QString::fromLatin1(k), v, arquivo);
        return arquivo;
    }

    ImpressaoOs::Resultado Imprime(const ImpressaoOs::ChavesFicha& chaves = ImpressaoOs::ChavesEntrada)
    {
        return ImpressaoOs::Imprime(sessao, chaves, {QStringLiteral("12"), Cliente}, ArquivoIni());
    }

    // How many copies of the order's sheet the last document holds.
    int Copias() const
    {
        const GravacaoImpressao* doc = saida.UltimoDocumento();
        return doc ? int(doc->Textos().count(QStringLiteral("Nome: ") + Cliente)) : 0;
    }

    // The text of the document the filler handed to the desktop.
    QString Mostrado(int i)
    {
        return DocumentoDocx::AbreModelo(servicos.enderecos.value(i)).Texto();
    }
};

TEST_F(ImpressaoTeste, FichaPadraoComCopias)
{
    Ini({{"AutoImpressora", "False"}, {"ImprimePadrao", "True"}, {"NOsEntrada", "2"}, {"NOsSaida", "3"},
         {"AutoLinha", "0"}, {"EditaEntrada", "True"}, {"AbreEntrada", "xyz"}});
    EXPECT_EQ(Imprime(), ImpressaoOs::Resultado::Impresso);
    ASSERT_EQ(saida.documentos.size(), 1u);
    const GravacaoImpressao& doc = *saida.documentos.front();
    EXPECT_EQ(doc.titulo, QStringLiteral("Ordem de serviço - entrada"));
    EXPECT_TRUE(doc.Terminado());
    EXPECT_EQ(Copias(), 2);
    EXPECT_TRUE(doc.Texto(QStringLiteral("Tipo: TELEVISOR"))) << "the order of this customer, not the other 12";
    EXPECT_EQ(saida.dialogosImpressora, 0);
    EXPECT_TRUE(servicos.mensagens.empty());

    // The quote: its own kind, the exit sheet's copies.
    EXPECT_EQ(Imprime(ImpressaoOs::ChavesOrcamento), ImpressaoOs::Resultado::Impresso);
    ASSERT_EQ(saida.documentos.size(), 2u);
    EXPECT_EQ(saida.documentos.back()->titulo, QStringLiteral("Orçamento"));
    EXPECT_EQ(Copias(), 3);
}

TEST_F(ImpressaoTeste, ModeloFixoOuEscolhido)
{
    Ini({{"AutoImpressora", "0"}, {"ImprimePadrao", "False"}, {"AbreEntrada", "False"}, {"EditaEntrada", "True"},
         {"OrdemEntrada", pasta.Arquivo(QStringLiteral("entrada.docx"))}});
    servicos.respostas.push_back(Resposta::Nao); // "Deseja salvar o arquivo gerado no Word"
    EXPECT_EQ(Imprime(), ImpressaoOs::Resultado::Impresso);
    EXPECT_TRUE(servicos.arquivos.empty());
    EXPECT_EQ(Mostrado(0), QStringLiteral("Entrada 12 de JOSÉ D'ÁVILA: TELEVISOR"));

    Ini({{"AutoImpressora", "False"}, {"ImprimePadrao", "False"}, {"AbreEntrada", "True"}, {"EditaEntrada", "True"},
         {"OrdemEntrada", pasta.Arquivo(QStringLiteral("entrada.docx"))}});
    servicos.arquivos.push_back(QString()); // cancelled: nothing, no message
    EXPECT_EQ(Imprime(), ImpressaoOs::Resultado::Cancelado);
    servicos.arquivos.push_back(pasta.Arquivo(QStringLiteral("escolhido.docx")));
    servicos.respostas.push_back(Resposta::Nao);
    EXPECT_EQ(Imprime(), ImpressaoOs::Resultado::Impresso);
    ASSERT_EQ(servicos.enderecos.size(), 2);
    EXPECT_EQ(Mostrado(1), QStringLiteral("Escolhido 12 JOSÉ D'ÁVILA"));
    EXPECT_EQ(servicos.Textos(), QStringList(2, QStringLiteral("Deseja salvar o arquivo gerado no Word")));
    EXPECT_TRUE(saida.documentos.empty());
}

// The template dialog of every sheet, the quote's included, starts with
// ".doc;.docx;" in its file-name box, in the program folder.
TEST_F(ImpressaoTeste, DialogoDoModeloComNomeInicial)
{
    for (const auto* chaves : {&ImpressaoOs::ChavesOrcamento, &ImpressaoOs::ChavesEntrada, &ImpressaoOs::ChavesSaida}) {
        SCOPED_TRACE(chaves->abre);
        servicos.dialogosArquivo.clear();
        Ini({{"AutoImpressora", "0"}, {"ImprimePadrao", "False"}, {chaves->abre, "True"}});
        servicos.arquivos.push_back(QString());
        EXPECT_EQ(Imprime(*chaves), ImpressaoOs::Resultado::Cancelado);
        ASSERT_EQ(servicos.dialogosArquivo.size(), 1u);
        const QFileInfo inicial(servicos.dialogosArquivo.front().pasta);
        EXPECT_EQ(inicial.fileName(), QStringLiteral(".doc;.docx;"));
        EXPECT_EQ(inicial.absolutePath(), QDir(pasta.Caminho()).absolutePath());
        EXPECT_TRUE(servicos.dialogosArquivo.front().filtro.contains(QStringLiteral("*.docx")));
    }
}

TEST_F(ImpressaoTeste, DialogoDaImpressoraPrimeiro)
{
    Ini({{"AutoImpressora", "True"}, {"ImprimePadrao", "True"}, {"NOsEntrada", "1"}, {"AutoLinha", "False"}});
    saida.respostasImpressora.push_back(QStringLiteral("Balcão"));
    EXPECT_EQ(Imprime(), ImpressaoOs::Resultado::Impresso);
    ASSERT_EQ(saida.documentos.size(), 1u);
    EXPECT_EQ(saida.documentos.front()->impressora, QStringLiteral("Balcão"));
    saida.respostasImpressora.push_back(std::nullopt); // Cancel: nothing printed, nothing said
    EXPECT_EQ(Imprime(), ImpressaoOs::Resultado::Cancelado);
    EXPECT_EQ(saida.dialogosImpressora, 2);
    EXPECT_EQ(saida.documentos.size(), 1u);
    EXPECT_TRUE(servicos.mensagens.empty());
}

// A fresh install (no printing keys at all, no printer installed) prints: the
// printer dialog comes first, where a PDF file is chosen, and the built-in
// intake sheet goes there in its two copies.
TEST_F(ImpressaoTeste, InstalacaoNovaImprimePeloDialogo)
{
    Ini({});
    saida.semImpressora = true;
    const QString pdf = pasta.Arquivo(QStringLiteral("entrada.pdf"));
    saida.respostasImpressora.push_back(pdf);
    EXPECT_EQ(Imprime(), ImpressaoOs::Resultado::Impresso);
    EXPECT_EQ(saida.dialogosImpressora, 1);
    EXPECT_TRUE(servicos.mensagens.empty()) << servicos.Textos().join(u'|').toStdString();
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

TEST_F(ImpressaoTeste, ErroAoImprimirDizACausa)
{
    struct Caso {
        const char* nome;
        QList<QPair<const char*, QString>> chaves;
        const char* causa; // what the second line names
    };
    const Caso casos[] = {
        {"dialog switch unreadable", {{"AutoImpressora", "talvez"}}, "AutoImpressora"},
        {"copies not a number", {{"AutoImpressora", "False"}, {"ImprimePadrao", "True"}, {"NOsEntrada", "duas"}}, "NOsEntrada"},
        {"no copies", {{"AutoImpressora", "False"}, {"ImprimePadrao", "True"}, {"NOsEntrada", "0"}}, "NOsEntrada"},
        {"sheet or template unreadable", {{"AutoImpressora", "0"}, {"ImprimePadrao", "sim"}}, "ImprimePadrao"},
        {"Abre neither yes nor no", {{"AutoImpressora", "False"}, {"ImprimePadrao", "False"}, {"AbreEntrada", "xyz"}},
         "AbreEntrada"},
        // A key the file holds empty is not a fresh install's: it is refused
        // by name (only a key the file does not hold prints as new).
        {"dialog switch empty", {{"AutoImpressora", ""}}, "AutoImpressora"},
        {"sheet or template empty", {{"AutoImpressora", "0"}, {"ImprimePadrao", ""}}, "ImprimePadrao"},
        {"copies empty", {{"AutoImpressora", "0"}, {"ImprimePadrao", "True"}, {"NOsEntrada", ""}}, "NOsEntrada"},
        {"copies blank", {{"AutoImpressora", "0"}, {"ImprimePadrao", "True"}, {"NOsEntrada", "  "}}, "NOsEntrada"},
        {"Abre empty", {{"AutoImpressora", "0"}, {"ImprimePadrao", "False"}, {"AbreEntrada", ""}}, "AbreEntrada"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        servicos.mensagens.clear();
        Ini(c.chaves);
        EXPECT_EQ(Imprime(), ImpressaoOs::Resultado::Erro);
        ASSERT_EQ(servicos.mensagens.size(), 1u);
        const QStringList linhas = servicos.mensagens.front().texto.split(u'\n');
        ASSERT_EQ(linhas.size(), 2);
        EXPECT_EQ(linhas[0], QStringLiteral("Erro ao imprimir"));
        EXPECT_TRUE(linhas[1].contains(QString::fromLatin1(c.causa))) << linhas[1].toStdString();
        EXPECT_EQ(servicos.mensagens.front().icone, Icone::Nenhum);
    }
    EXPECT_TRUE(saida.documentos.empty());

    // A computer without a printer, told to print at once: the job is thrown
    // away and the message says why.
    servicos.mensagens.clear();
    saida.semImpressora = true;
    Ini({{"AutoImpressora", "False"}, {"ImprimePadrao", "True"}, {"NOsEntrada", "1"}, {"AutoLinha", "1"}});
    EXPECT_EQ(Imprime(), ImpressaoOs::Resultado::Erro);
    EXPECT_EQ(servicos.Textos(), QStringList{QStringLiteral("Erro ao imprimir\nNenhuma impressora está instalada.")});
    ASSERT_EQ(saida.documentos.size(), 1u);
    EXPECT_FALSE(saida.documentos.front()->Terminado());
}

TEST_F(ImpressaoTeste, ChaveDoModeloIlegivelCalaSoNaSaida)
{
    // The Word path with its "Abre" key empty or neither yes nor no: the
    // exit sheet ends without a word; the intake and the quote say so.
    struct Caso {
        const char* nome;
        const ImpressaoOs::ChavesFicha& chaves;
        bool calado;
    };
    const Caso casos[] = {
        {"intake", ImpressaoOs::ChavesEntrada, false},
        {"quote", ImpressaoOs::ChavesOrcamento, false},
        {"exit", ImpressaoOs::ChavesSaida, true},
    };
    for (const Caso& c : casos)
        for (const QString& abre : {QString(), QStringLiteral("talvez")}) {
            servicos.mensagens.clear();
            Ini({{"AutoImpressora", "False"}, {"ImprimePadrao", "False"}, {c.chaves.abre, abre},
                 {c.chaves.modelo, pasta.Arquivo(QStringLiteral("entrada.docx"))}});
            const auto r = Imprime(c.chaves);
            EXPECT_EQ(r, c.calado ? ImpressaoOs::Resultado::Cancelado : ImpressaoOs::Resultado::Erro)
                << c.nome << " " << abre.toStdString();
            if (c.calado) {
                EXPECT_TRUE(servicos.Textos().isEmpty()) << c.nome << " " << abre.toStdString();
            } else {
                ASSERT_EQ(servicos.Textos().size(), 1) << c.nome;
                EXPECT_TRUE(servicos.Textos().front().startsWith(QStringLiteral("Erro ao imprimir\n"))) << c.nome;
            }
        }
    EXPECT_TRUE(servicos.enderecos.isEmpty());
    EXPECT_TRUE(saida.documentos.empty());
}

TEST_F(ImpressaoTeste, FalhaDoModeloDitaPeloPreenchedor)
{
    // The filler says what went wrong itself; no second message.
    Ini({{"AutoImpressora", "False"}, {"ImprimePadrao", "False"}, {"AbreEntrada", "False"}, {"EditaEntrada", "True"},
         {"OrdemEntrada", pasta.Arquivo(QStringLiteral("nao-existe.docx"))}});
    EXPECT_EQ(Imprime(), ImpressaoOs::Resultado::Erro);
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_NE(servicos.mensagens.front().texto, QStringLiteral("Erro ao imprimir"));
    EXPECT_TRUE(servicos.mensagens.front().texto.startsWith(QStringLiteral("53\n")));
    EXPECT_TRUE(servicos.enderecos.isEmpty());
}

// No template named in the settings: each sheet fills the one installed
// with the program; a template the shop names replaces it.
TEST_F(ImpressaoTeste, SemModeloDaLojaUsaOInstalado)
{
    const struct {
        const ImpressaoOs::ChavesFicha* chaves;
        const char* abre;
        const char* edita;
        const char* titulo;
    } casos[] = {
        {&ImpressaoOs::ChavesEntrada, "AbreEntrada", "EditaEntrada", "Ordem de Serviço - Entrada"},
        {&ImpressaoOs::ChavesSaida, "AbreDevo", "EditaDevo", "Ordem de Serviço - Saída"},
        {&ImpressaoOs::ChavesOrcamento, "AbreOrca", "EditaOrca", "Orçamento"},
    };
    int mostrados = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.abre);
        Ini({{"AutoImpressora", "0"}, {"ImprimePadrao", "False"}, {c.abre, "False"}, {c.edita, "True"}});
        servicos.respostas.push_back(Resposta::Nao);
        EXPECT_EQ(Imprime(*c.chaves), ImpressaoOs::Resultado::Impresso);
        ASSERT_EQ(servicos.enderecos.size(), ++mostrados);
        const QString texto = Mostrado(mostrados - 1);
        EXPECT_TRUE(texto.startsWith(QString::fromUtf8(c.titulo))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Cliente: ") + Cliente)) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QLatin1Char('@'))) << texto.toStdString();
    }
    EXPECT_EQ(servicos.Textos(), QStringList(3, QStringLiteral("Deseja salvar o arquivo gerado no Word")));
}

} // namespace

} // namespace orders
