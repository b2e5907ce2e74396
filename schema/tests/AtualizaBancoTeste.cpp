// The schema tool's upgrade on databases of older releases: the result, the
// rows kept through added columns and rebuilt tables, repeated runs, refused
// type changes, interruptions and a missing file.

#include "AuxiliarEsquema.h"
#include "nucleo/Dialeto.h"

#include "nucleo/Banco.h"
#include "nucleo/ConfereDocumentos.h"
#include "nucleo/Valores.h"
#include "platform/testes/PastaTeste.h"
#include "platform/testes/PortaFechada.h"
#include "schema/AtualizaBanco.h"
#include "schema/VersaoEstrutura.h"
#include "schema/Esquema.h"
#include "schema/testes/BancoServidor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <grp.h>
#include <unistd.h>
#include <optional>
#include <stdexcept>
#include "schema/EspacoNomes.h"

namespace schema {

class AtualizaBancoTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(banco.Cria(pasta.Arquivo(QStringLiteral("Norvat.mdb"))));
        CriaTabelasBase(banco);
    }
    // A row of an older structure, as its version wrote it: loaded whole,
    // not weighed by the rules of this one.
    void Executa(const QString& sql, const QVariantList& valores = {})
    {
        if (banco.EmTransacao() || banco.Colunas(QStringLiteral("Movimento")).isEmpty()) {
            banco.ExecutaProprio(sql, valores);
            return;
        }
        Transacao t(banco);
        CargaInteira carga(banco);
        banco.ExecutaProprio(sql, valores);
        t.Confirma();
    }
    QString Integridade() { return banco.Valor(QStringLiteral("PRAGMA integrity_check")).toString(); }

    PastaTeste pasta;
    Banco banco;
};

TEST_F(AtualizaBancoTeste, UmaExecucaoDeixaTodasAsTabelasEColunasDoBancoAtual)
{
    EXPECT_GT(AtualizaBanco(banco), 0);
    const QStringList esperado = EsquemaEsperado();
    ASSERT_FALSE(esperado.isEmpty());
    EXPECT_EQ(DescreveEsquema(banco), esperado);

    // The description that other modules read says the same.
    for (const QString& t : Esquema::TodasTabelas()) {
        QStringList nomes;
        for (const Esquema::Coluna& c : Esquema::ColunasFinais(t))
            nomes << c.nome;
        EXPECT_EQ(banco.Colunas(t), nomes) << t.toStdString();
    }
    // Numbering columns count up without reusing a number.
    for (const char* t : {"OrdemServico", "PecasAplicadas", "Produto", "VendaDetalhada", "Movimento", "MarcaProduto",
                          "ContasPagar", "CadastroNotaFiscal", "CadastroCheque"}) {
        const QString sql = banco.Valor(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"),
                                        {QString::fromLatin1(t)})
                                .toString();
        EXPECT_TRUE(sql.contains(QLatin1String("AUTOINCREMENT"))) << t;
    }
    for (const Esquema::Indice& ix : Esquema::Indices())
        EXPECT_TRUE(banco.Existe(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?"),
                                 {ix.Nome()}))
            << ix.Nome().toStdString();
    EXPECT_FALSE(banco.TabelaExiste(QStringLiteral("Manutencao")));
    EXPECT_EQ(Integridade(), QStringLiteral("ok"));
}

TEST_F(AtualizaBancoTeste, SegundaExecucaoNaoMudaNada)
{
    Executa(QStringLiteral("INSERT INTO Produto (CodPeca, Descricao) VALUES ('ABC', 'Fusível')"));
    AtualizaBanco(banco);
    const QStringList depoisDaPrimeira = ObjetosDoBanco(banco);
    EXPECT_EQ(AtualizaBanco(banco), 0);
    EXPECT_EQ(ObjetosDoBanco(banco), depoisDaPrimeira);
}

TEST_F(AtualizaBancoTeste, LinhasExistentesGuardamSeusValores)
{
    Executa(QStringLiteral("INSERT INTO OrdemServico (CodOs, NomeCliente, Saida, ValorPagar) VALUES (?, ?, ?, ?)"),
            {7, QStringLiteral("JOÃO DA SILVA"), -1, QStringLiteral("1.234,50")});
    Executa(QStringLiteral("INSERT INTO OrdemServico (CodOs, NomeCliente) VALUES (?, ?)"), {8, QStringLiteral("Ana")});
    for (const QVariant& v : {QVariant(QStringLiteral(" 45")), QVariant(QStringLiteral("0012")),
                              QVariant(QStringLiteral("")), QVariant()})
        Executa(QStringLiteral("INSERT INTO PecasAplicadas (CodOs, Descricao) VALUES (?, 'Peça')"), {v});
    Executa(QStringLiteral("INSERT INTO Produto (CodPeca, Descricao, PrecoVenda) VALUES ('7891234567895', 'Tela', '350,00')"));
    Executa(QStringLiteral("INSERT INTO Produto (CodPeca, Descricao) VALUES ('00123', 'Cabo')"));
    Executa(QStringLiteral("INSERT INTO Fornecedor (CodFornecedor, NomeVendedor) VALUES (1, 'Carlos e Marta')"));
    Executa(QStringLiteral("INSERT INTO Movimento (CodVenda, TipoAparelho, ValorTotal) VALUES ('7', 'Televisor', '10,00')"));
    Executa(QStringLiteral("INSERT INTO Usuario (CodUsuario, NomeUsuario, ClienteLe) VALUES (1, 'Maria', -1)"));

    AtualizaBanco(banco);

    EXPECT_EQ(ValoresDe(banco, "OrdemServico", "NomeCliente"),
              QVariantList({QStringLiteral("JOÃO DA SILVA"), QStringLiteral("Ana")}));
    EXPECT_EQ(ValoresDe(banco, "OrdemServico", "Saida"), QVariantList({-1, 0}));
    EXPECT_EQ(ValoresDe(banco, "OrdemServico", "ValorPagar").first(), QStringLiteral("1.234,50"));
    // Added yes/no columns read no, added texts hold no value.
    EXPECT_EQ(ValoresDe(banco, "OrdemServico", "Excluidos"), QVariantList({0, 0}));
    EXPECT_TRUE(ValoresDe(banco, "OrdemServico", "DefeitoReal").first().isNull());
    // The numbering column added to a table with rows numbers them in order,
    // and a new row takes the next number.
    EXPECT_EQ(ValoresDe(banco, "OrdemServico", "CodOSAut"), QVariantList({1, 2}));
    Executa(QStringLiteral("INSERT INTO OrdemServico (CodOs) VALUES (9)"));
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT CodOSAut FROM OrdemServico WHERE CodOs = 9")).toInt(), 3);

    // Changed to numbers: the texts become whole numbers, an empty text none.
    EXPECT_EQ(TipoDaColuna(banco, "PecasAplicadas", "CodOs"), QStringLiteral("INTEGER"));
    const QVariantList codOs = ValoresDe(banco, "PecasAplicadas", "CodOs");
    EXPECT_EQ(codOs.mid(0, 2), QVariantList({45, 12}));
    EXPECT_TRUE(codOs[2].isNull());
    EXPECT_TRUE(codOs[3].isNull());
    EXPECT_EQ(ValoresDe(banco, "PecasAplicadas", "CodPecAut"), QVariantList({1, 2, 3, 4}));
    EXPECT_EQ(ValoresDe(banco, "Produto", "CodPeca"), QVariantList({7891234567895LL, 123}));
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT typeof(CodPeca) FROM Produto LIMIT 1")).toString(),
              QStringLiteral("integer"));
    EXPECT_EQ(ValoresDe(banco, "Produto", "PrecoVenda").first(), QStringLiteral("350,00"));
    EXPECT_EQ(ValoresDe(banco, "Produto", "CodPecAUT"), QVariantList({1, 2}));
    EXPECT_EQ(ValoresDe(banco, "Fornecedor", "NomeVendedor").first(), QStringLiteral("Carlos e Marta"));
    EXPECT_EQ(ValoresDe(banco, "Movimento", "TipoAparelho").first(), QStringLiteral("Televisor"));
    EXPECT_EQ(ValoresDe(banco, "Movimento", "CodMov"), QVariantList({1}));
    EXPECT_EQ(ValoresDe(banco, "Usuario", "ClienteLe").first(), -1);
    EXPECT_EQ(ValoresDe(banco, "Usuario", "UsuarioSe").first(), 0);

    // A rebuilt table keeps its indexes.
    EXPECT_TRUE(banco.Existe(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = 'IxProduto_CodPeca'")));
    EXPECT_EQ(Integridade(), QStringLiteral("ok"));
}

TEST_F(AtualizaBancoTeste, MudancaDeTipoRecusadaPelosValoresDeixaAColunaComoEsta)
{
    Executa(QStringLiteral("INSERT INTO Produto (CodPeca, Descricao) VALUES ('12', 'Resistor')"));
    Executa(QStringLiteral("INSERT INTO Produto (CodPeca, Descricao) VALUES ('AB-7', 'Capacitor')"));
    EXPECT_GT(AtualizaBanco(banco), 0);

    EXPECT_EQ(TipoDaColuna(banco, "Produto", "CodPeca"), QStringLiteral("TEXT"));
    EXPECT_EQ(ValoresDe(banco, "Produto", "CodPeca"), QVariantList({QStringLiteral("12"), QStringLiteral("AB-7")}));
    // The rest of the table's block still ran.
    EXPECT_TRUE(banco.Colunas(QStringLiteral("Produto")).contains(QStringLiteral("QuantidadeEmbalagem")));
    EXPECT_EQ(ValoresDe(banco, "Produto", "CodPecAUT"), QVariantList({1, 2}));
    EXPECT_EQ(AtualizaBanco(banco), 0);

    // Once the values convert, the next run completes the change.
    Executa(QStringLiteral("UPDATE Produto SET CodPeca = '13' WHERE CodPeca = 'AB-7'"));
    EXPECT_EQ(AtualizaBanco(banco), 1);
    EXPECT_EQ(ValoresDe(banco, "Produto", "CodPeca"), QVariantList({12, 13}));
}

TEST_F(AtualizaBancoTeste, TabelaDeVersaoAntigaGanhaSoAsColunasQueFaltam)
{
    Executa(QStringLiteral("CREATE TABLE ContasReceber (CodCliente TEXT, NomeCliente TEXT, TipoPagamento TEXT, "
                           "Quitado INTEGER NOT NULL DEFAULT 0)"));
    Executa(QStringLiteral("INSERT INTO ContasReceber VALUES ('15', 'Rui', 'Cheque pré', -1)"));
    Executa(QStringLiteral("INSERT INTO ContasReceber VALUES ('16', 'Eva', 'Carnê', 0)"));
    Executa(QStringLiteral("CREATE TABLE ServicoExecutado (Codigo INTEGER PRIMARY KEY AUTOINCREMENT, "
                           "CodServico TEXT, Servico TEXT)"));
    Executa(QStringLiteral("INSERT INTO ServicoExecutado (CodServico, Servico) VALUES ('12', 'Troca de tela')"));
    Executa(QStringLiteral("INSERT INTO ServicoExecutado (CodServico, Servico) VALUES (' 7 ', 'Limpeza')"));

    AtualizaBanco(banco);

    QStringList esperado = {"CodCliente", "NomeCliente", "TipoPagamento", "Quitado"};
    for (const Esquema::Coluna& c : Esquema::ColunasFinais(QStringLiteral("ContasReceber")))
        if (!esperado.contains(c.nome))
            esperado << c.nome;
    EXPECT_EQ(banco.Colunas(QStringLiteral("ContasReceber")), esperado);
    EXPECT_EQ(esperado[4], QStringLiteral("CodContAut"));
    EXPECT_EQ(ValoresDe(banco, "ContasReceber", "TipoPagamento"),
              QVariantList({QStringLiteral("Cheque pré"), QStringLiteral("Carnê")}));
    EXPECT_EQ(ValoresDe(banco, "ContasReceber", "Quitado"), QVariantList({-1, 0}));
    EXPECT_EQ(ValoresDe(banco, "ContasReceber", "CodContAut"), QVariantList({1, 2}));
    EXPECT_EQ(ValoresDe(banco, "ContasReceber", "Pendurado"), QVariantList({0, 0}));

    EXPECT_EQ(banco.Colunas(QStringLiteral("ServicoExecutado")),
              QStringList({"Codigo", "CodServico", "Servico", "ValorObra", "ValorObraMinimo"}));
    EXPECT_EQ(TipoDaColuna(banco, "ServicoExecutado", "CodServico"), QStringLiteral("INTEGER"));
    EXPECT_EQ(ValoresDe(banco, "ServicoExecutado", "CodServico"), QVariantList({12, 7}));
    EXPECT_EQ(ValoresDe(banco, "ServicoExecutado", "Codigo"), QVariantList({1, 2}));
    Executa(QStringLiteral("INSERT INTO ServicoExecutado (Servico) VALUES ('Solda')"));
    EXPECT_EQ(ValoresDe(banco, "ServicoExecutado", "Codigo").last(), 3);
    EXPECT_EQ(AtualizaBanco(banco), 0);
    EXPECT_EQ(Integridade(), QStringLiteral("ok"));
}

TEST_F(AtualizaBancoTeste, TabelasObsoletasOuAusentes)
{
    Executa(QStringLiteral("CREATE TABLE Manutencao (Cod TEXT)"));
    Executa(QStringLiteral("INSERT INTO Manutencao VALUES ('1')"));
    // A base table missing from the file: its steps find nothing to change.
    Executa(QStringLiteral("DROP TABLE Contato"));
    AtualizaBanco(banco);
    EXPECT_FALSE(banco.TabelaExiste(QStringLiteral("Manutencao")));
    EXPECT_FALSE(banco.TabelaExiste(QStringLiteral("Contato")));
    EXPECT_TRUE(banco.Colunas(QStringLiteral("Cliente")).contains(QStringLiteral("BloqCliente")));
    EXPECT_TRUE(banco.TabelaExiste(QStringLiteral("ContasPagar")));
}

TEST_F(AtualizaBancoTeste, ExecucaoInterrompidaDeixaOArquivoComoEstava)
{
    Executa(QStringLiteral("INSERT INTO Produto (CodPeca, Descricao) VALUES ('5', 'Fonte')"));
    const QStringList antes = ObjetosDoBanco(banco);
    EXPECT_THROW(AtualizaBanco(banco,
                               [](const Esquema::Passo& p) {
                                   if (p.etapa == 16)
                                       throw std::runtime_error("interrompida");
                               }),
                 std::runtime_error);
    EXPECT_EQ(ObjetosDoBanco(banco), antes);
    EXPECT_EQ(ValoresDe(banco, "Produto", "CodPeca"), QVariantList({QStringLiteral("5")}));
    // The next run completes everything.
    AtualizaBanco(banco);
    EXPECT_EQ(DescreveEsquema(banco), EsquemaEsperado());
}

// The steps an upgrade tells of, as a window or a console shows them: counted
// one by one up to a total known from the first, each told before its
// work begins (a table's statements run under its own step; a trigram
// index is not there yet when its step is told), table by table in the
// run's order of kinds.
TEST_F(AtualizaBancoTeste, EtapasSaoAnunciadasEmOrdemAntesDoSeuTrabalho)
{
    QList<EtapaAtualizacao> etapas;
    QStringList passoForaDaEtapa, indiceAntesDaEtapa;
    AtualizaBanco(
        banco,
        [&](const Esquema::Passo& p) {
            if (etapas.isEmpty() || etapas.last().nome != p.tabela + QStringLiteral(": tabela e colunas"))
                passoForaDaEtapa << p.tabela;
        },
        [&](const EtapaAtualizacao& e) {
            etapas.append(e);
            for (const Esquema::TextoBusca& t : Esquema::TextosBusca())
                if (e.nome == t.tabela + QStringLiteral(": busca por texto") && banco.TabelaExiste(t.nome))
                    indiceAntesDaEtapa << t.nome;
        });
    ASSERT_GT(etapas.size(), 20);
    EXPECT_TRUE(passoForaDaEtapa.isEmpty()) << passoForaDaEtapa.join(' ').toStdString();
    EXPECT_TRUE(indiceAntesDaEtapa.isEmpty()) << indiceAntesDaEtapa.join(' ').toStdString();
    // The kinds of work in the run's order; within a kind, one table after another.
    const QStringList ordem = {QStringLiteral("tabela e colunas"),   QStringLiteral("índices"),
                               QStringLiteral("nomes para a busca"), QStringLiteral("valores para os totais"),
                               QStringLiteral("linhas anteriores"),  QStringLiteral("índices de busca"),
                               QStringLiteral("busca por texto")};
    qsizetype tipo = 0;
    for (int i = 0; i < etapas.size(); ++i) {
        const EtapaAtualizacao& e = etapas[i];
        EXPECT_EQ(e.numero, i + 1);
        EXPECT_EQ(e.total, etapas.size());
        const qsizetype doisPontos = e.nome.indexOf(QStringLiteral(": "));
        ASSERT_GT(doisPontos, 0) << e.nome.toStdString();
        const qsizetype t = ordem.indexOf(e.nome.mid(doisPontos + 2));
        ASSERT_GE(t, tipo) << e.nome.toStdString();
        tipo = t;
        if (i > 0) {
            EXPECT_NE(e.nome, etapas[i - 1].nome);
        }
    }
    EXPECT_EQ(etapas.first().nome, QStringLiteral("Manutencao: tabela e colunas"));
    EXPECT_TRUE(etapas.last().nome.endsWith(QStringLiteral(": busca por texto")));
    // A current database runs no upgrade, and so tells of no step.
    etapas.clear();
    EXPECT_EQ(ConfereEstrutura(banco, true, [&](const EtapaAtualizacao& e) { etapas.append(e); }), Estrutura::Atual);
    EXPECT_TRUE(etapas.isEmpty());
}

TEST(AtualizaPasta, SemArquivoNadaECriado)
{
    PastaTeste pasta;
    EXPECT_FALSE(AtualizaPasta(pasta.Caminho()));
    EXPECT_FALSE(QFileInfo::exists(pasta.Arquivo(QStringLiteral("Norvat.mdb"))));
    EXPECT_TRUE(QDir(pasta.Caminho()).isEmpty());

    // A text under the database's name: said to be no database of the
    // system, not a share gone.
    pasta.Escreve(QStringLiteral("Norvat.mdb"), "isto não é um banco de dados");
    QString motivo;
    EXPECT_FALSE(AtualizaPasta(pasta.Caminho(), {}, &motivo));
    EXPECT_EQ(motivo, QStringLiteral("O arquivo %1 não é um banco de dados do sistema: não foi gravado pelo Norvat "
                                     "(pode ter sido trocado ou sobrescrito por outro arquivo). Verifique se é o "
                                     "arquivo certo ou restaure uma cópia de segurança do banco de dados.")
                          .arg(QDir::toNativeSeparators(pasta.Arquivo(QStringLiteral("Norvat.mdb")))));
    EXPECT_FALSE(motivo.contains(QStringLiteral("saiu da rede")));
    EXPECT_EQ(pasta.Le(QStringLiteral("Norvat.mdb")), QByteArray("isto não é um banco de dados"));
}

// A user who may not write the database's folder (its journal is made
// there): the upgrade says so before any step is told, and the file stays
// as it was. Run in a process of its own as another user.
TEST(AtualizaPastaFilho, PastaSoDeLeitura)
{
    const QString pasta = qEnvironmentVariable("NORVAT_PASTA_SO_LEITURA");
    if (pasta.isEmpty())
        GTEST_SKIP() << "run by AtualizaPasta.PastaSoDeLeituraDizAntesDasEtapas";
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
        std::printf("sem usuario\n");
        return;
    }
    int etapas = 0;
    QString motivo;
    const bool ok = AtualizaPasta(pasta, [&](const EtapaAtualizacao&) { ++etapas; }, &motivo);
    std::printf("ok=%d etapas=%d\n%s\n", ok ? 1 : 0, etapas, motivo.toUtf8().constData());
    std::fflush(stdout);
}

TEST(AtualizaPasta, PastaSoDeLeituraDizAntesDasEtapas)
{
    PastaTeste pasta;
    {
        Banco b;
        ASSERT_TRUE(b.Cria(pasta.Arquivo(QStringLiteral("Norvat.mdb"))));
        CriaTabelasBase(b);
    }
    const QByteArray arquivo = QFile::encodeName(pasta.Arquivo(QStringLiteral("Norvat.mdb")));
    const QByteArray antes = pasta.Le(QStringLiteral("Norvat.mdb"));
    ASSERT_EQ(::chmod(arquivo.constData(), 0666), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(pasta.Caminho()).constData(), ::geteuid() == 0 ? 0755 : 0555), 0);
    QProcess filho;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("NORVAT_PASTA_SO_LEITURA"), pasta.Caminho());
    ambiente.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    ambiente.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    filho.setProcessEnvironment(ambiente);
    filho.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=AtualizaPastaFilho.*")});
    ASSERT_TRUE(filho.waitForFinished(60000));
    ::chmod(QFile::encodeName(pasta.Caminho()).constData(), 0755);
    QStringList linhas = QString::fromUtf8(filho.readAllStandardOutput()).split(QLatin1Char('\n'));
    while (!linhas.isEmpty() && !linhas.first().startsWith(QStringLiteral("ok=")) && linhas.first() != QStringLiteral("sem usuario"))
        linhas.removeFirst();
    ASSERT_GE(linhas.size(), 2);
    EXPECT_EQ(linhas[0], QStringLiteral("ok=0 etapas=0"));
    EXPECT_FALSE(linhas[1].isEmpty());
    EXPECT_EQ(pasta.Le(QStringLiteral("Norvat.mdb")), antes);
}

TEST(AtualizaPasta, AtualizaOArquivoDaPasta)
{
    PastaTeste pasta;
    {
        Banco b;
        ASSERT_TRUE(b.Cria(pasta.Arquivo(QStringLiteral("Norvat.mdb"))));
        CriaTabelasBase(b);
    }
    EXPECT_TRUE(AtualizaPasta(pasta.Caminho()));
    Banco b;
    ASSERT_TRUE(b.Abre(pasta.Caminho()));
    EXPECT_EQ(DescreveEsquema(b), EsquemaEsperado());
}

// The structure's version: kept by the upgrade; a current database is only
// read (no write lock, so it runs while another program writes); a newer
// one is refused and left as it is; a database whose search structures
// were dropped reads as of no version.
TEST_F(AtualizaBancoTeste, VersaoDaEstruturaConferidaSemTravaDeEscrita)
{
    EXPECT_EQ(VersaoGravada(banco), 0);
    AtualizaBanco(banco);
    EXPECT_EQ(VersaoGravada(banco), VersaoEstrutura);

    Banco outro;
    ASSERT_TRUE(outro.Abre(pasta.Caminho()));
    {
        Transacao escrevendo(outro, Transacao::Escrita);
        outro.Altera(QStringLiteral("INSERT INTO Produto (Descricao) VALUES ('X')"));
        // A write lock wanted here would fail at once.
        banco.ExecutaForaDeTransacao(DialetoDaConexao(banco).Ajuste(QStringLiteral("busy_timeout"), QStringLiteral("1")));
        EXPECT_EQ(ConfereEstrutura(banco), Estrutura::Atual);
        EXPECT_TRUE(AtualizaPasta(pasta.Caminho()));
        escrevendo.Confirma();
    }

    GravaVersaoEstrutura(banco, VersaoEstrutura + 1);
    const QStringList antes = ObjetosDoBanco(banco);
    EXPECT_EQ(ConfereEstrutura(banco), Estrutura::MaisNova);
    try {
        AtualizaBanco(banco);
        ADD_FAILURE() << "a newer database was upgraded";
    } catch (const ErroBanco& e) {
        EXPECT_EQ(e.Texto(), TextoBancoMaisNovo(VersaoEstrutura + 1));
    }
    EXPECT_FALSE(AtualizaPasta(pasta.Caminho()));
    EXPECT_EQ(VersaoGravada(banco), VersaoEstrutura + 1);
    EXPECT_EQ(ObjetosDoBanco(banco), antes);

    GravaVersaoEstrutura(banco, VersaoEstrutura);
    RemoveEstruturasBusca(banco);
    EXPECT_EQ(VersaoGravada(banco), 0);
    EXPECT_EQ(ConfereEstrutura(banco, false), Estrutura::Antiga);
    EXPECT_EQ(ConfereEstrutura(banco), Estrutura::Atualizada);
    EXPECT_EQ(VersaoGravada(banco), VersaoEstrutura);
}

// The program itself, copied into a folder of its own as it ships.
class ProgramaTabulon : public ::testing::Test {
protected:
    void SetUp() override
    {
        programa = pasta.Arquivo(QStringLiteral("Tabulon"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(PROGRAMA_TABULON), programa));
    }
    int Executa()
    {
        QProcess p;
        // The program's own folder, not the one the test run names.
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.remove(QStringLiteral("NORVAT_PASTA"));
        if (!servicos.isEmpty())
            ambiente.insert(QStringLiteral("PGSERVICEFILE"), servicos);
        p.setProcessEnvironment(ambiente);
        p.start(programa, {});
        if (!p.waitForFinished(60000))
            return -1;
        saida = QString::fromUtf8(p.readAllStandardOutput());
        erro = QString::fromUtf8(p.readAllStandardError()).trimmed();
        return p.exitCode();
    }
    // The program's Norvat.ini names the service <servico> of a service
    // file of the test holding <secao>.
    void UsaServidor(const QString& servico, const QByteArray& secao)
    {
        servicos = pasta.Arquivo(QStringLiteral("pg_service.conf"));
        pasta.Escreve(QStringLiteral("pg_service.conf"), secao);
        pasta.Escreve(QStringLiteral("Norvat.ini"),
                      QStringLiteral("[Local]\nServidor=True\nBanco=PostgreSQL\nServico=%1\n").arg(servico).toUtf8());
    }
    PastaTeste pasta;
    QString programa;
    QString servicos; // the service file the program is given
    QString saida;    // what the last run printed
    QString erro;     // and on its error output
};

TEST_F(ProgramaTabulon, AtualizaOBancoDaSuaPastaEEncerraSemMostrarNada)
{
    {
        Banco b;
        ASSERT_TRUE(b.Cria(pasta.Arquivo(QStringLiteral("Norvat.mdb"))));
        CriaTabelasBase(b);
        b.Altera(QStringLiteral("INSERT INTO Usuario (CodUsuario, NomeUsuario) VALUES (1, 'Maria')"));
    }
    EXPECT_EQ(Executa(), 0);
    Banco b;
    ASSERT_TRUE(b.Abre(pasta.Caminho()));
    EXPECT_EQ(DescreveEsquema(b), EsquemaEsperado());
    EXPECT_EQ(ValoresDe(b, "Usuario", "NomeUsuario"), QVariantList({QStringLiteral("Maria")}));
}

// An upgrade prints each step as it begins, counted up to the run's total;
// a current database prints nothing.
TEST_F(ProgramaTabulon, MostraCadaEtapaDaAtualizacaoNaSaida)
{
    {
        Banco b;
        ASSERT_TRUE(b.Cria(pasta.Arquivo(QStringLiteral("Norvat.mdb"))));
        CriaTabelasBase(b);
    }
    EXPECT_EQ(Executa(), 0);
    const QStringList linhas = saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(linhas.size(), 20) << saida.toStdString();
    const int total = int(linhas.size());
    EXPECT_EQ(linhas.first(), QStringLiteral("Atualizando o banco de dados: Manutencao: tabela e colunas (1 de %1)")
                                  .arg(total));
    for (int i = 0; i < total; ++i)
        EXPECT_TRUE(linhas[i].startsWith(QStringLiteral("Atualizando o banco de dados: "))
                    && linhas[i].endsWith(QStringLiteral(" (%1 de %2)").arg(i + 1).arg(total)))
            << linhas[i].toStdString();
    EXPECT_EQ(Executa(), 0);
    EXPECT_EQ(saida, QString());
}

TEST_F(ProgramaTabulon, SemBancoNaPastaNadaECriado)
{
    EXPECT_EQ(Executa(), 0);
    EXPECT_EQ(erro, QString());
    EXPECT_EQ(QDir(pasta.Caminho()).entryList(QDir::Files), QStringList({"Tabulon"}));
}

namespace {

// The shop's database of a failing run, on the engine of the run: the file
// in the program's folder, or a database of the run's server that the
// program's Norvat.ini names (through a service file of the test).
class TabulonQueFalha : public ProgramaTabulon {
protected:
    QString base;
    void TearDown() override { ApagaBaseDeTeste(base); }
    bool NoServidor() const { return !ServicoDeTeste().isEmpty(); }

    // A shop's database made by the current program, then given <versao>.
    void PreparaLoja(int versao)
    {
        if (NoServidor()) {
            base = QStringLiteral("tab_%1").arg(QCoreApplication::applicationPid());
            ASSERT_TRUE(BaseVaziaDeTeste(base));
            // The run's service, named anew, on the test's database.
            UsaServidor(QStringLiteral("loja"), "[loja]\n" + LinhasDoServico({"host", "port", "user"})
                                                    + "dbname=" + base.toUtf8() + "\n");
        }
        Banco b;
        if (NoServidor()) {
            ASSERT_TRUE(b.AbreServidor(ServicoDeTeste(), base));
        } else {
            ASSERT_TRUE(b.Cria(pasta.Arquivo(QStringLiteral("Norvat.mdb"))));
            CriaTabelasBase(b);
        }
        AtualizaBanco(b);
        GravaVersaoEstrutura(b, versao);
    }
    // The test's own connection to the shop's database.
    bool Abre(Banco& b)
    {
        return NoServidor() ? b.AbreServidor(ServicoDeTeste(), base) : b.Abre(pasta.Caminho());
    }
};

} // namespace

// A database made by a newer program: said in Portuguese, status 1, the
// database as it was.
TEST_F(TabulonQueFalha, BancoMaisNovoQueOPrograma)
{
    PreparaLoja(VersaoEstrutura + 1);
    EXPECT_EQ(Executa(), 1);
    EXPECT_EQ(erro, QStringLiteral("Tabulon: ") + TextoBancoMaisNovo(VersaoEstrutura + 1));
    Banco b;
    ASSERT_TRUE(Abre(b));
    EXPECT_EQ(VersaoGravada(b), VersaoEstrutura + 1);
}

// Another program of this same computer (this test) holds the database's
// write lock all along: the upgrade gives up, says it is held here, by
// which program, and writes nothing.
TEST_F(TabulonQueFalha, BancoTravadoPorOutroPrograma)
{
    PreparaLoja(0);
    Banco outro;
    ASSERT_TRUE(Abre(outro));
    Transacao trava(outro, Transacao::Escrita);
    EXPECT_EQ(Executa(), 1);
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Tabulon: Não foi possível atualizar o banco de dados: O banco de dados "
                                               "está ocupado por outro programa deste mesmo computador (")))
        << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral(", processo %1). Espere ele terminar").arg(QCoreApplication::applicationPid())))
        << erro.toStdString();
    EXPECT_FALSE(erro.contains(QStringLiteral("outro computador"))) << erro.toStdString();
    trava.Desfaz();
    EXPECT_EQ(VersaoGravada(outro), 0);
}

// The shop's server stopped (nothing listens at its address): said, with
// the reason, status 1.
TEST_F(ProgramaTabulon, ServidorParadoDizPorQue)
{
    const int porta = PortaFechada();
    ASSERT_GT(porta, 0);
    UsaServidor(QStringLiteral("loja"),
                QStringLiteral("[loja]\nhost=127.0.0.1\nport=%1\nuser=norvat\ndbname=norvat\n").arg(porta).toUtf8());
    EXPECT_EQ(Executa(), 1);
    EXPECT_EQ(erro, QStringLiteral("Tabulon: Não foi possível conectar ao servidor de banco de dados: o servidor "
                                   "recusou a conexão (o PostgreSQL não está em execução nele ou não aceita conexões "
                                   "pela rede: veja listen_addresses)."));
    EXPECT_EQ(saida, QString());
}

// What serves the searches: made once by the upgrade, kept by the triggers
// whatever program writes the rows, made again when a trigger went away.
TEST_F(AtualizaBancoTeste, EstruturasDeBuscaSaoCriadasUmaVezEMantidas)
{
    Executa(QStringLiteral("INSERT INTO Cliente (CodCliente, NomeCliente, Telefone) VALUES ('1', 'JOÃO Silva', '1133334444')"));
    EXPECT_GT(AtualizaBanco(banco), 0);
    for (const Esquema::IndiceBusca& ix : Esquema::IndicesBusca())
        EXPECT_TRUE(banco.Existe(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?"), {ix.nome}))
            << ix.nome.toStdString();
    for (const Esquema::TextoBusca& t : Esquema::TextosBusca())
        EXPECT_TRUE(banco.TabelaExiste(t.nome)) << t.nome.toStdString();
    EXPECT_EQ(ValoresDe(banco, "Cliente", "NomeBusca"), QVariantList({QStringLiteral("joao silva")}));
    const auto achados = [this](const QString& consulta) {
        QVariantList r;
        QSqlQuery q = banco.Executa(QStringLiteral("SELECT rowid FROM BuscaCliente WHERE BuscaCliente MATCH ? ORDER BY rowid"),
                                    {consulta});
        while (q.next())
            r << q.value(0);
        return r;
    };
    EXPECT_EQ(achados(QStringLiteral("{Telefone} : \"3333\"")), QVariantList({1}));
    const QStringList depoisDaPrimeira = ObjetosDoBanco(banco);
    EXPECT_EQ(AtualizaBanco(banco), 0);
    EXPECT_EQ(ObjetosDoBanco(banco), depoisDaPrimeira);

    // Rows written by any program are kept in the trigram index; a
    // soft-deleted one leaves it.
    Executa(QStringLiteral("INSERT INTO Cliente (CodCliente, NomeCliente, Telefone) VALUES ('2', 'Ana', '2133335555')"));
    EXPECT_EQ(achados(QStringLiteral("{Telefone} : \"3333\"")), QVariantList({1, 2}));
    Executa(QStringLiteral("UPDATE Cliente SET Telefone = '2199990000' WHERE CodCliente = '2'"));
    EXPECT_EQ(achados(QStringLiteral("{Telefone} : \"3333\"")), QVariantList({1}));
    EXPECT_EQ(achados(QStringLiteral("{Telefone} : \"9999\"")), QVariantList({2}));
    Executa(QStringLiteral("UPDATE Cliente SET Excluidos = -1 WHERE CodCliente = '2'"));
    EXPECT_TRUE(achados(QStringLiteral("{Telefone} : \"9999\"")).isEmpty());
    Executa(QStringLiteral("DELETE FROM Cliente WHERE CodCliente = '1'"));
    EXPECT_TRUE(achados(QStringLiteral("{Telefone} : \"3333\"")).isEmpty());

    // A name changed without its folded copy loses the copy; the next run
    // writes it again.
    Executa(QStringLiteral("UPDATE Cliente SET NomeCliente = 'Ana Maria' WHERE CodCliente = '2'"));
    EXPECT_TRUE(ValoresDe(banco, "Cliente", "NomeBusca").first().isNull());
    EXPECT_EQ(AtualizaBanco(banco), 1);
    EXPECT_EQ(ValoresDe(banco, "Cliente", "NomeBusca"), QVariantList({QStringLiteral("ana maria")}));

    // A trigger that went away: the index is made again from the table.
    Executa(QStringLiteral("UPDATE Cliente SET Excluidos = 0"));
    Executa(QStringLiteral("DROP TRIGGER BuscaCliente_Altera"));
    EXPECT_EQ(AtualizaBanco(banco), 1);
    EXPECT_EQ(achados(QStringLiteral("{Telefone} : \"9999\"")), QVariantList({2}));
    EXPECT_EQ(Integridade(), QStringLiteral("ok"));
}

// A shop upgraded before the order search had its index of numbers and
// customer codes: the next run makes it from the orders not deleted, a
// second run changes nothing, and every write keeps it in step.
TEST_F(AtualizaBancoTeste, IndiceDosCodigosDaOrdemChegaAUmaLojaJaAtualizada)
{
    AtualizaBanco(banco);
    for (const char* g : {"Inclui", "Exclui", "Altera"})
        Executa(QStringLiteral("DROP TRIGGER BuscaOsCodigo_%1").arg(QLatin1String(g)));
    Executa(QStringLiteral("DROP TABLE BuscaOsCodigo"));
    Executa(QStringLiteral("INSERT INTO OrdemServico (CodOs, CodCliente, Excluidos) VALUES (4512, 'C0451', 0)"));
    Executa(QStringLiteral("INSERT INTO OrdemServico (CodOs, CodCliente, Excluidos) VALUES (9451, '88', -1)"));

    EXPECT_EQ(AtualizaBanco(banco), 1);
    const QStringList depoisDaPrimeira = ObjetosDoBanco(banco);
    EXPECT_EQ(AtualizaBanco(banco), 0);
    EXPECT_EQ(ObjetosDoBanco(banco), depoisDaPrimeira);

    const auto achados = [this](const QString& consulta) {
        QVariantList r;
        QSqlQuery q = banco.Executa(
            QStringLiteral("SELECT o.CodOs FROM BuscaOsCodigo b JOIN OrdemServico o ON o.rowid = b.rowid "
                           "WHERE BuscaOsCodigo MATCH ? ORDER BY o.CodOs"),
            {consulta});
        while (q.next())
            r << q.value(0).toLongLong();
        return r;
    };
    const QString numero = QStringLiteral("{CodOs} : \"451\""), cliente = QStringLiteral("{CodCliente} : \"045\"");
    EXPECT_EQ(achados(numero), QVariantList({4512}));
    EXPECT_EQ(achados(cliente), QVariantList({4512}));

    Executa(QStringLiteral("UPDATE OrdemServico SET Excluidos = 0 WHERE CodOs = 9451"));
    Executa(QStringLiteral("INSERT INTO OrdemServico (CodOs, CodCliente, Excluidos) VALUES (14510, '3', 0)"));
    EXPECT_EQ(achados(numero), QVariantList({4512, 9451, 14510}));
    Executa(QStringLiteral("UPDATE OrdemServico SET CodOs = 4612, CodCliente = 'C0461' WHERE CodOs = 4512"));
    EXPECT_EQ(achados(numero), QVariantList({9451, 14510}));
    EXPECT_TRUE(achados(cliente).isEmpty());
    Executa(QStringLiteral("UPDATE OrdemServico SET Excluidos = -1 WHERE CodOs = 9451"));
    Executa(QStringLiteral("DELETE FROM OrdemServico WHERE CodOs = 14510"));
    EXPECT_TRUE(achados(numero).isEmpty());
    EXPECT_EQ(Integridade(), QStringLiteral("ok"));
}

// Every counter past 9,999,999: codes the seven-digit forms wrote read the
// same, the next number follows the largest whole number, never one in use;
// each counter's statement is answered by its index, not by reading the table.
TEST_F(AtualizaBancoTeste, ContadoresPassamDeDezMilhoesPeloIndice)
{
    AtualizaBanco(banco);
    struct Contador {
        const char* tabela;
        const char* coluna;
    };
    const Contador contadores[] = {{"Cliente", "CodCliente"},     {"Fornecedor", "CodFornecedor"},
                                   {"Usuario", "CodUsuario"},     {"Produto", "CodPeca"},
                                   {"OrdemServico", "CodOs"},     {"VisitaTecnico", "CodManu"},
                                   {"DefeitoReclamado", "CodDefeito"}, {"CadastroCheque", "CodCadastro"}};
    for (const Contador& c : contadores) {
        SCOPED_TRACE(c.tabela);
        const QString tabela = QString::fromLatin1(c.tabela), coluna = QString::fromLatin1(c.coluna);
        const QString insere = QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(tabela, coluna);
        for (const QVariant& v : {QVariant(QStringLiteral("0000042")), QVariant(QStringLiteral("9999999")),
                                  QVariant(qint64(10000000)), QVariant(QStringLiteral("ABC"))})
            Executa(insere, {v});
        for (qint64 esperado : {10000001, 10000002}) {
            Transacao t(banco);
            const qint64 n = ProximoCodigo(t, tabela, coluna);
            EXPECT_EQ(n, esperado);
            EXPECT_FALSE(CodigoEmUso(banco, tabela, coluna, n));
            Executa(insere, {QString::number(n)});
            t.Confirma();
        }
        QString plano;
        QSqlQuery q = banco.Executa(
            QStringLiteral("EXPLAIN QUERY PLAN SELECT MAX(%1) FROM %2").arg(NumeroDoCodigo(coluna), tabela));
        while (q.next())
            plano += q.value(3).toString() + QLatin1Char(' ');
        EXPECT_TRUE(plano.contains(QStringLiteral("USING INDEX IxNumero_") + tabela)) << plano.toStdString();
        // No number is left past the largest one.
        Executa(insere, {QStringLiteral("9223372036854775807")});
        Transacao t(banco);
        EXPECT_THROW(ProximoCodigo(t, tabela, coluna), ErroBanco);
    }
}

// The folded copies of a database made before they dropped the accents
// ("joão silva") are written again by its upgrade, once.
TEST_F(AtualizaBancoTeste, CopiasDobradasComAcentoSaoRefeitas)
{
    Executa(QStringLiteral("INSERT INTO Cliente (CodCliente, NomeCliente) VALUES ('1', 'JOÃO Silva')"));
    AtualizaBanco(banco);
    Executa(QStringLiteral("UPDATE Cliente SET NomeBusca = 'joão silva'"));
    GravaVersaoEstrutura(banco, VersaoNomesSemAcento);
    EXPECT_EQ(AtualizaBanco(banco), 0) << "a current database keeps its copies";
    EXPECT_EQ(ValoresDe(banco, "Cliente", "NomeBusca"), QVariantList({QStringLiteral("joão silva")}));
    GravaVersaoEstrutura(banco, VersaoNomesSemAcento - 1);
    EXPECT_EQ(AtualizaBanco(banco), 1);
    EXPECT_EQ(ValoresDe(banco, "Cliente", "NomeBusca"), QVariantList({QStringLiteral("joao silva")}));
    EXPECT_EQ(VersaoGravada(banco), VersaoEstrutura);
}

namespace {

// The file as version 6 left it: the names searched by "contains" without
// folded copies (nor their triggers and indexes), their trigram indexes
// over the names themselves, the cheques' keys index over the names, and no
// table of the till's open sale (the till made it when it wrote one).
void VoltaParaVersaoSeis(Banco& b)
{
    const auto executa = [&b](const QString& sql) { b.ExecutaProprio(sql); };
    for (const Esquema::ColunaDobrada& d : Esquema::ColunasDobradas()) {
        if (!d.contem)
            continue;
        executa(QStringLiteral("DROP TRIGGER [Dobra_%1_%2]").arg(d.tabela, d.coluna));
        executa(QStringLiteral("DROP INDEX [%1]").arg(Esquema::NomeIndiceSemCopia(d)));
    }
    executa(QStringLiteral("DROP INDEX IxBusca_Cheque_Chaves"));
    executa(QStringLiteral("CREATE INDEX [IxBusca_Cheque_Chaves] ON [CadastroCheque] (CodCliente, NomeCliente, "
                           "TitularConta, NumeroConta, NumeroCheque, CPFCNPJTitular, Excluidos) WHERE Excluidos = 0"));
    for (const Esquema::TextoBusca& t : Esquema::TextosBusca()) {
        const QStringList colunas = ColunasAntesDasCopias(t);
        if (colunas.isEmpty())
            continue;
        QStringList antigas;
        for (const QString& c : colunas)
            antigas << QStringLiteral("[%1]").arg(c);
        for (const char* g : {"Inclui", "Exclui", "Altera"})
            executa(QStringLiteral("DROP TRIGGER [%1_%2]").arg(t.nome, QLatin1String(g)));
        executa(QStringLiteral("DROP TABLE [%1]").arg(t.nome));
        const QString lista = antigas.join(QStringLiteral(", "));
        QStringList novos = antigas, velhos = antigas;
        for (QString& c : novos)
            c.prepend(QStringLiteral("new."));
        for (QString& c : velhos)
            c.prepend(QStringLiteral("old."));
        const QString insere = QStringLiteral("INSERT INTO [%1] (rowid, %2) SELECT new.rowid, %3;")
                                   .arg(t.nome, lista, novos.join(QStringLiteral(", ")));
        const QString remove = QStringLiteral("INSERT INTO [%1] ([%1], rowid, %2) SELECT 'delete', old.rowid, %3;")
                                   .arg(t.nome, lista, velhos.join(QStringLiteral(", ")));
        executa(QStringLiteral("CREATE VIRTUAL TABLE [%1] USING fts5(%2, content='', tokenize='trigram')").arg(t.nome, lista));
        executa(QStringLiteral("CREATE TRIGGER [%1_Inclui] AFTER INSERT ON [%2] BEGIN %3 END").arg(t.nome, t.tabela, insere));
        executa(QStringLiteral("CREATE TRIGGER [%1_Exclui] AFTER DELETE ON [%2] BEGIN %3 END").arg(t.nome, t.tabela, remove));
        executa(QStringLiteral("CREATE TRIGGER [%1_Altera] AFTER UPDATE OF %2 ON [%3] BEGIN %4 %5 END")
                    .arg(t.nome, lista, t.tabela, remove, insere));
    }
    for (const Esquema::ColunaDobrada& d : Esquema::ColunasDobradas())
        if (d.contem)
            executa(QStringLiteral("ALTER TABLE [%1] DROP COLUMN [%2]").arg(d.tabela, d.coluna));
    executa(QStringLiteral("DROP TABLE CaixaVendaAberta"));
    GravaVersaoEstrutura(b, 6);
}

} // namespace

// A shop of version 6 with accented names: the structure check tells what
// it lacks; its upgrade (one transaction) adds the folded copies and writes
// them for the rows there, makes the trigram indexes again over the copies
// and the till's open-sale table; "joao" then finds "JOÃO" and "João".
TEST_F(AtualizaBancoTeste, VersaoSeisGanhaCopiasDosNomesBuscadosPorConteudo)
{
    AtualizaBanco(banco);
    VoltaParaVersaoSeis(banco);
    GravaNomesAcentuados(banco);
    EXPECT_NE(DescreveEsquema(banco), EsquemaEsperado());
    EXPECT_EQ(IndicesBuscaEmFalta(banco),
              QStringList({"IxBusca_ContasReceber_SemNomeBusca", "IxBusca_ContasPagar_SemFornecedorBusca",
                           "IxBusca_CadastroCheque_SemNomeBusca", "IxBusca_CadastroCheque_SemTitularBusca",
                           "IxBusca_CadastroNotaFiscal_SemNomeBusca", "IxBusca_VendaDetalhada_SemNomeBusca"}));

    // A run that fails midway leaves the shop as it was.
    EXPECT_THROW(AtualizaBanco(banco,
                               [](const Esquema::Passo& p) {
                                   if (p.tabela == QLatin1String("CaixaVendaAberta"))
                                       throw ErroBanco(QStringLiteral("interrompida"));
                               }),
                 ErroBanco);
    EXPECT_EQ(VersaoGravada(banco), 6);
    EXPECT_FALSE(banco.TabelaExiste(QStringLiteral("CaixaVendaAberta")));

    EXPECT_GT(AtualizaBanco(banco), 0);
    EXPECT_EQ(VersaoGravada(banco), VersaoEstrutura);
    // Every column there (the copies added last to their tables).
    QStringList feito = DescreveEsquema(banco), esperado = EsquemaEsperado();
    feito.sort();
    esperado.sort();
    EXPECT_EQ(feito, esperado);
    EXPECT_TRUE(IndicesBuscaEmFalta(banco).isEmpty());
    EXPECT_TRUE(banco.Existe(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'IxCaixaVendaAberta_Caixa'")));
    ConfereNomesAcentuados(banco);
    const QStringList depois = ObjetosDoBanco(banco);
    EXPECT_EQ(AtualizaBanco(banco), 0);
    EXPECT_EQ(ObjetosDoBanco(banco), depois);
    EXPECT_EQ(Integridade(), QStringLiteral("ok"));
}

// A search index made by an earlier version under another definition is made
// again as it is now; the products' descriptions get their folded copy.
TEST_F(AtualizaBancoTeste, IndiceDeBuscaDeOutraDefinicaoEFeitoDeNovo)
{
    AtualizaBanco(banco);
    Executa(QStringLiteral("INSERT INTO Produto (CodPeca, Descricao, Excluidos) VALUES (7, 'Cabo ÁUDIO', 0)"));
    Executa(QStringLiteral("DROP INDEX IxBusca_Produto_Codigo"));
    Executa(QStringLiteral("CREATE INDEX IxBusca_Produto_Codigo ON Produto (CodPeca, Excluidos) WHERE Excluidos = 0"));
    EXPECT_GT(AtualizaBanco(banco), 0);
    const QString sql = banco.Valor(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'IxBusca_Produto_Codigo'"))
                            .toString();
    EXPECT_TRUE(sql.contains(QStringLiteral("(CodPeca) WHERE Excluidos = 0"))) << sql.toStdString();
    EXPECT_TRUE(banco.Existe(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'IxBusca_Produto_Descricao'")));
    EXPECT_EQ(ValoresDe(banco, "Produto", "DescricaoBusca"), QVariantList({QStringLiteral("cabo audio")}));
    // The stock list in code order reads the index alone, with no sort.
    QString plano;
    QSqlQuery q = banco.Executa(QStringLiteral("EXPLAIN QUERY PLAN SELECT rowid FROM Produto INDEXED BY "
                                               "IxBusca_Produto_Codigo WHERE Excluidos = 0 ORDER BY CodPeca, rowid"));
    while (q.next())
        plano += q.value(3).toString() + QLatin1Char('\n');
    EXPECT_FALSE(plano.contains(QStringLiteral("TEMP B-TREE"))) << plano.toStdString();
    const QStringList depois = ObjetosDoBanco(banco);
    EXPECT_EQ(AtualizaBanco(banco), 0);
    EXPECT_EQ(ObjetosDoBanco(banco), depois);
}

// A shop of version 10: the movement list's units of a period were read
// from the wide index of the totals (the index of the units held the
// quantity as typed, not the whole units the list reads). The upgrade makes
// it again, and the list's statement reads it alone.
TEST_F(AtualizaBancoTeste, VersaoDezGanhaOIndiceDasUnidadesQueOMovimentoLe)
{
    AtualizaBanco(banco);
    Executa(QStringLiteral("DROP INDEX IxBusca_VendaDetalhada_Unidades"));
    Executa(QStringLiteral("CREATE INDEX IxBusca_VendaDetalhada_Unidades ON VendaDetalhada (Data, Quantidade)"));
    GravaVersaoEstrutura(banco, 10);
    Executa(QStringLiteral("INSERT INTO VendaDetalhada (Data, Quantidade) VALUES ('2025/03/10', '2'), ('2025/04/10', '3')"));

    EXPECT_EQ(ConfereEstrutura(banco), Estrutura::Atualizada);
    EXPECT_EQ(VersaoGravada(banco), VersaoEstrutura);
    QString plano;
    QSqlQuery q = banco.Executa(QStringLiteral("EXPLAIN QUERY PLAN SELECT rowid, QuantidadeUnidades FROM VendaDetalhada "
                                               "WHERE Data >= ? AND Data <= ?"),
                                {QStringLiteral("2025/03/01"), QStringLiteral("2025/03/31")});
    while (q.next())
        plano += q.value(3).toString() + QLatin1Char('\n');
    EXPECT_TRUE(plano.contains(QStringLiteral("COVERING INDEX IxBusca_VendaDetalhada_Unidades"))) << plano.toStdString();
    EXPECT_EQ(banco.Inteiro(QStringLiteral("SELECT sum(QuantidadeUnidades) FROM VendaDetalhada WHERE Data >= ? AND "
                                           "Data <= ?"),
                            {QStringLiteral("2025/03/01"), QStringLiteral("2025/03/31")}),
              2);
    EXPECT_EQ(AtualizaBanco(banco), 0);
    EXPECT_EQ(Integridade(), QStringLiteral("ok"));
}

// A shop of version 13 kept no counters: the upgrade starts each kind's
// past the largest code in use, soft-deleted rows included, so an order,
// visit or sale deleted after it never gives its number to the next one.
TEST_F(AtualizaBancoTeste, VersaoTrezeGanhaOsContadoresPeloMaiorCodigo)
{
    AtualizaBanco(banco);
    Executa(QStringLiteral("DROP TABLE Numeracao"));
    GravaVersaoEstrutura(banco, 13);
    Executa(QStringLiteral("INSERT INTO OrdemServico (CodOs, Excluidos) VALUES (5, 0), (9, -1)"));
    Executa(QStringLiteral("INSERT INTO VisitaTecnico (CodManu, Excluidos) VALUES (3, 0)"));
    Executa(QStringLiteral("INSERT INTO CadastroNotaFiscal (NumeroPedido, NumeroNota) VALUES (12, 4)"));

    EXPECT_EQ(ConfereEstrutura(banco), Estrutura::Atualizada);
    Executa(QStringLiteral("DELETE FROM OrdemServico WHERE CodOs = 9"));
    Executa(QStringLiteral("DELETE FROM VisitaTecnico"));
    Executa(QStringLiteral("DELETE FROM CadastroNotaFiscal"));
    Transacao t(banco);
    EXPECT_EQ(ProximoCodigo(t, QStringLiteral("OrdemServico"), QStringLiteral("CodOs")), 10);
    EXPECT_EQ(ProximoCodigo(t, QStringLiteral("VisitaTecnico"), QStringLiteral("CodManu")), 4);
    EXPECT_EQ(ProximoCodigo(t, QStringLiteral("CadastroNotaFiscal"), QStringLiteral("NumeroPedido")), 13);
    EXPECT_EQ(ProximoCodigo(t, QStringLiteral("CadastroNotaFiscal"), QStringLiteral("NumeroNota")), 5);
    t.Confirma();
    // A later run keeps them: they only grow.
    EXPECT_EQ(AtualizaBanco(banco), 0);
    EXPECT_EQ(banco.Inteiro(QStringLiteral("SELECT Ultimo FROM Numeracao WHERE Tabela = 'OrdemServico'")), 10);
}

// The whole copies of the sale lines' and movement rows' amounts read as the
// data classes read the text: for rows there before the upgrade, rows
// inserted or changed by any program afterwards, and rows written while the
// triggers were away (the next run fills them all again).
TEST_F(AtualizaBancoTeste, LinhasEscritasSemOsGatilhosRecebemOQueALinhaAnteriorTem)
{
    // A column's values in row order, Null as "-".
    const auto valores = [this](const char* coluna) {
        QStringList r;
        for (const QVariant& v : ValoresDe(banco, QStringLiteral("Movimento"), QString::fromLatin1(coluna)))
            r << (v.isNull() ? QStringLiteral("-") : v.toString());
        return r.join(QLatin1Char(' '));
    };
    AtualizaBanco(banco);
    RemoveEstruturasBusca(banco);
    for (const char* venda : {"5", "5", "7"})
        Executa(QStringLiteral("INSERT INTO Movimento (CodVenda, Data) VALUES (?, '2026/01/02')"),
                {QString::fromLatin1(venda)});
    EXPECT_EQ(valores("AnteriorMesmaVenda"), QStringLiteral("- - -"));
    AtualizaBanco(banco);
    EXPECT_EQ(valores("AnteriorMesmaVenda"), QStringLiteral("0 1 0"));
    EXPECT_EQ(valores("AnteriorData"), QStringLiteral("- 2026/01/02 2026/01/02"));
    // And the triggers are back.
    Executa(QStringLiteral("DELETE FROM Movimento WHERE CodMov = 2"));
    EXPECT_EQ(valores("AnteriorMesmaVenda"), QStringLiteral("0 0"));
}

TEST_F(AtualizaBancoTeste, CopiasInteirasDosValoresSeguemOTextoEmCadaEscrita)
{
    const QVariantList textos = {QStringLiteral("1.234,56"), QStringLiteral("12,5"), QStringLiteral("12"),
                                 QStringLiteral("-3,40"), QStringLiteral(" 7,999 "), QStringLiteral("0,005"),
                                 QStringLiteral(",5"), QStringLiteral("abc"), QString(""), QVariant(),
                                 QStringLiteral("1,2,3"), QStringLiteral("+ 4,00"), QStringLiteral("- .5"),
                                 QStringLiteral("99999999999999,99"), QStringLiteral("999999999999999"),
                                 QStringLiteral("2,99995"), QStringLiteral("0,99995"), QStringLiteral("1.5"),
                                 QStringLiteral("5 ."), QStringLiteral("R$ 5,00"), QStringLiteral("-"), 12.5, 3};
    const auto confere = [this](const char* quando) {
        for (const Esquema::ValorInteiro& v : Esquema::ValoresInteiros()) {
            QSqlQuery q = banco.Executa(QStringLiteral("SELECT %1, %2 FROM %3")
                                            .arg(Banco::Nome(v.origem), Banco::Nome(v.coluna), Banco::Nome(v.tabela)));
            int linhas = 0;
            while (q.next()) {
                ++linhas;
                const QVariant texto = q.value(0);
                qint64 esperado = 0;
                if (v.unidades) {
                    const auto n = texto.isNull() ? std::nullopt : LeNumeroDecimal(texto.toString(), 4);
                    esperado = n && *n >= 10000 ? *n / 10000 : 1;
                } else if (!texto.isNull()) {
                    esperado = LeNumeroDecimal(texto.toString(), 2).value_or(0);
                }
                EXPECT_FALSE(q.value(1).isNull()) << quando << ' ' << v.coluna.toStdString();
                EXPECT_EQ(q.value(1).toLongLong(), esperado)
                    << quando << ' ' << v.tabela.toStdString() << '.' << v.origem.toStdString() << " = '"
                    << texto.toString().toStdString() << "'";
            }
            EXPECT_GT(linhas, 0) << v.tabela.toStdString();
        }
        // The shares from the row's copies: labour x percentage (or the
        // amount itself when the kind is not a percentage), percentage x
        // (sale - discount - cost), rounded half away from zero. Products
        // past the whole numbers' range are left out.
        const auto parte = [](qint64 a, qint64 b) -> std::optional<qint64> {
            if (std::abs(a) > 1000000000 || std::abs(b) > 1000000000)
                return std::nullopt;
            const qint64 p = a * b;
            return (p + (p < 0 ? -5000 : 5000)) / 10000;
        };
        for (const auto& [tabela, colunas] :
             {std::pair{"VendaDetalhada", "MaoObra, ValorPorcentagem, PorcentagemVendedor, ValorVenda, PecaDesconto"},
              std::pair{"Movimento", "ValorMaoObra, ValorPorctecnico, ValorPorctecnico, ValorPeca, ValorDescontoPeca"}}) {
            QStringList inteiras;
            for (const QString& c : QString::fromLatin1(colunas).split(QStringLiteral(", ")))
                inteiras << c + QStringLiteral("Centesimos");
            QSqlQuery q = banco.Executa(QStringLiteral("SELECT %1, ValorCustoCentesimos, TipoPorcentagem, "
                                                       "ParteTecnicoCentesimos, ParteVendedorCentesimos FROM %2")
                                            .arg(inteiras.join(QStringLiteral(", ")), QLatin1String(tabela)));
            int linhas = 0;
            while (q.next()) {
                ++linhas;
                qint64 x[6];
                for (int i = 0; i < 6; ++i)
                    x[i] = q.value(i).toLongLong();
                const auto tecnico = q.value(6).toLongLong() == 0 ? std::optional<qint64>(x[1]) : parte(x[0], x[1]);
                const auto vendedor = parte(x[2], x[3] - x[4] - x[5]);
                EXPECT_FALSE(q.value(7).isNull() || q.value(8).isNull()) << quando << ' ' << tabela;
                if (tecnico) {
                    EXPECT_EQ(q.value(7).toLongLong(), *tecnico) << quando << ' ' << tabela << " labour " << x[0];
                }
                if (vendedor) {
                    EXPECT_EQ(q.value(8).toLongLong(), *vendedor) << quando << ' ' << tabela << " sale " << x[3];
                }
            }
            EXPECT_GT(linhas, 0) << tabela;
        }
    };
    // Every amount of a row takes the same text; the base columns before the
    // upgrade.
    const auto insere = [this](const QVariant& texto, bool atual) {
        QStringList det{"Quantidade", "ValorCusto", "ValorVenda", "MaoObra", "ValorPorcentagem"};
        QStringList mov{"ValorTotal", "ValorPagar", "ValorDesconto", "ValorPago", "ValorDiferenca"};
        if (atual) {
            det << "PecaDesconto" << "PorcentagemVendedor";
            mov << "ValorCusto" << "ValorPeca" << "ValorDescontoPeca" << "ValorPorctecnico" << "ValorMaoObra";
        }
        for (const auto& [tabela, colunas] : {std::pair{"VendaDetalhada", det}, std::pair{"Movimento", mov}}) {
            QVariantList valores;
            for (qsizetype i = 0; i < colunas.size(); ++i)
                valores << texto;
            Executa(QStringLiteral("INSERT INTO %1 (Data, %2) VALUES ('2026/12/14', %3)")
                        .arg(QLatin1String(tabela), colunas.join(QStringLiteral(", ")),
                             QStringList(colunas.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                    valores);
        }
    };
    for (const QVariant& t : textos)
        insere(t, false);
    EXPECT_GT(AtualizaBanco(banco), 0);
    confere("upgrade");
    const QStringList depoisDaPrimeira = ObjetosDoBanco(banco);
    EXPECT_EQ(AtualizaBanco(banco), 0);
    EXPECT_EQ(ObjetosDoBanco(banco), depoisDaPrimeira);

    for (const QVariant& t : textos)
        insere(t, true);
    confere("insert");
    // Each amount changed alone, then all together to the next text.
    for (const Esquema::ValorInteiro& v : Esquema::ValoresInteiros())
        Executa(QStringLiteral("UPDATE %1 SET %2 = '1' || %2 WHERE rowid % 2 = 0")
                    .arg(Banco::Nome(v.tabela), Banco::Nome(v.origem)));
    confere("update");
    Executa(QStringLiteral("UPDATE VendaDetalhada SET Quantidade = ValorCusto, ValorVenda = '3,33', Descricao = 'X'"));
    Executa(QStringLiteral("UPDATE Movimento SET ValorTotal = NULL, ValorPago = ValorPagar"));
    confere("update of several");
    // The kind of the technician's share changed alone.
    for (const char* tabela : {"VendaDetalhada", "Movimento"})
        Executa(QStringLiteral("UPDATE %1 SET TipoPorcentagem = CASE WHEN rowid % 3 = 0 THEN 0 ELSE -1 END")
                    .arg(QLatin1String(tabela)));
    confere("update of the kind");

    // Rows written while the triggers were away.
    RemoveEstruturasBusca(banco);
    Executa(QStringLiteral("UPDATE VendaDetalhada SET ValorCusto = '8,88'"));
    for (const QVariant& t : textos)
        insere(t, true);
    EXPECT_GT(AtualizaBanco(banco), 0);
    confere("upgrade after triggers were dropped");
    EXPECT_EQ(Integridade(), QStringLiteral("ok"));
}

} // namespace schema
