// A restore with two desks on one shop: the desk that restores is asked
// first, with the other desks that have the database open named, and told
// afterwards where the copy of the replaced database lies; a desk showing
// an order when another desk restores hears of it at its next beat, shows
// the restored order and is told who restored and where the replaced data
// went. On a server the restore replaces the server's tables in one
// transaction: every connection reads the restored rows at its next
// statement, and the desk that restored shows them too.
#include "apps/ProgramaNorvat.h"
#include "apps/tests/EntradaNorvat.h"
#include "apps/tests/LojaAmostra.h"
#include "admin/BackupDados.h"
#include "admin/CopiaSeguranca.h"
#include "nucleo/EstacoesBanco.h"
#include "orders/OrdemServicoTecnico.h"
#include "shell/EstacaoLocal.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <gtest/gtest.h>
#include "apps/EspacoNomes.h"

namespace apps {

namespace {

const QString NomeDeB = QStringLiteral("CLIENTE GRAVADO NA OUTRA MESA");

class RestauracaoNaMao : public LojaAmostra {
protected:
    PastaTeste destino;
    OsAmostra os;

    void SetUp() override
    {
        PreparaLoja();
        LocalNoServidor(ArquivoIni()); // the program opens the test's database, on either engine
        os = Ordem(EstadoOs::Aberta);
    }

    QString Arquivo() const { return pasta.Arquivo(QStringLiteral("Norvat.mdb")); }

    QString GeraUmBackup()
    {
        const QString b = destino.Arquivo(QStringLiteral("Norvat.Backup_Data_14-12-2026_Hora_0900"));
        EXPECT_TRUE(banco.NoServidor() ? admin::CopiaSeguranca::GeraBackup(banco, b)
                                       : admin::CopiaSeguranca::GeraBackup(Arquivo(), b));
        return b;
    }

    // The other desk's save of the order: the customer's name on it.
    void GravaNaOutraMesa()
    {
        banco.Altera(QStringLiteral("UPDATE OrdemServico SET NomeCliente = ? WHERE CodOSAut = ?"), {NomeDeB, os.codOsAut});
    }

    QString NomeGravado()
    {
        return banco.Valor(QStringLiteral("SELECT NomeCliente FROM OrdemServico WHERE CodOSAut = ?"), {os.codOsAut})
            .toString();
    }

    // The bench shows the order; its customer's name as shown.
    QString NomeNaBancada()
    {
        auto* bancada = SeCarregada<OrdemServicoTecnico>();
        return bancada ? bancada->Label2[OrdemServicoTecnico::Rotulos::NomeCliente]->text() : QString();
    }

    void MostraNaBancada()
    {
        ASSERT_TRUE(Acoes::Envia(Acoes::MostraOsTecnico, Entregas::OsParaTecnico{os.codOs, os.codOsAut}));
        Processa();
        ASSERT_TRUE(SeCarregada<OrdemServicoTecnico>());
    }

    // Another machine's program registered beside the shared file, beating.
    void RegistraOutraMaquina(const QString& maquina)
    {
        Estacao outra = EstaEstacao(pasta.Caminho());
        outra.maquina = maquina;
        // Another computer: its own machine and boot.
        outra.idMaquina = QStringLiteral("maquina-") + maquina;
        outra.idBoot = QStringLiteral("boot-") + maquina;
        outra.processo = 1;
        const qint64 agora = Sistema().Agora().toMSecsSinceEpoch();
        outra.inicio = agora - 60000;
        outra.batida = agora - 1000;
        ASSERT_TRUE(QDir(pasta.Caminho()).mkpath(QStringLiteral("Estacoes")));
        QFile f(pasta.Arquivo(QStringLiteral("Estacoes/%1-x-1.estacao").arg(maquina)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(RegistroEstacoes::Texto(outra));
    }

    QStringList CopiasDeSeguranca() const
    {
        return QDir(pasta.Caminho()).entryList({QStringLiteral("Norvat.antes-restauracao-*")}, QDir::Files);
    }

    admin::RestauraDados* AbreRestauracao()
    {
        EXPECT_TRUE(Acoes::Executa(Acoes::AbreRestauracao));
        Processa();
        return SeCarregada<admin::RestauraDados>();
    }
};

// Desk A restores while desk B (OFICINA-2) has the database open and saved
// an order since the backup: the question names OFICINA-2 and, answered
// "Não", changes nothing; answered "Sim", the order is back as in the
// backup, B's save is in the copy of the replaced database, whose place the
// message names, and the order open on A shows the restored customer.
TEST_F(RestauracaoNaMao, PerguntaNomeandoAsMesasEDizOndeFicouOSubstituido)
{
    EntraNaAmostraComoAdmin(sessao);
    ASSERT_FALSE(HasFatalFailure());
    const QString backup = GeraUmBackup();
    if (!banco.NoServidor())
        RegistraOutraMaquina(QStringLiteral("OFICINA-2"));
    GravaNaOutraMesa();
    MostraNaBancada();
    ASSERT_EQ(NomeNaBancada(), NomeDeB);

    admin::RestauraDados* j = AbreRestauracao();
    ASSERT_TRUE(j);
    servicos.mensagens.clear();
    servicos.arquivos = {backup};
    servicos.respostas = {Resposta::Nao};
    j->Iniciar->click();
    ASSERT_EQ(servicos.mensagens.size(), 1u) << servicos.Textos().join(" | ").toStdString();
    const MensagemMostrada pergunta = servicos.mensagens[0];
    EXPECT_EQ(pergunta.icone, Icone::Pergunta);
    EXPECT_EQ(pergunta.botoes, Botoes::SimNao);
    EXPECT_TRUE(pergunta.texto.contains(QDir::toNativeSeparators(backup))) << pergunta.texto.toStdString();
    EXPECT_TRUE(pergunta.texto.endsWith(QStringLiteral("Deseja restaurar o banco de dados ?")));
    if (!banco.NoServidor()) {
        EXPECT_TRUE(pergunta.texto.contains(QStringLiteral("aberto também em: OFICINA-2.")))
            << pergunta.texto.toStdString();
    }
    EXPECT_EQ(NomeGravado(), NomeDeB) << "answered \"Não\": nothing restored";
    EXPECT_TRUE(CopiasDeSeguranca().isEmpty());
    EXPECT_NE(j->windowTitle(), QStringLiteral("Concluido"));

    servicos.mensagens.clear();
    servicos.arquivos = {backup};
    j->Iniciar->click();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Concluido"));
    EXPECT_EQ(NomeGravado(), os.nomeCliente);
    ASSERT_EQ(CopiasDeSeguranca().size(), 1);
    const QString copia = pasta.Arquivo(CopiasDeSeguranca().first());
    ASSERT_EQ(servicos.mensagens.size(), 2u) << servicos.Textos().join(" | ").toStdString();
    EXPECT_EQ(servicos.mensagens[0].icone, Icone::Pergunta);
    EXPECT_EQ(servicos.mensagens[1].texto,
              QStringLiteral("Banco de dados restaurado. O banco de dados que foi substituído está guardado em:\n%1")
                  .arg(QDir::toNativeSeparators(copia)));
    EXPECT_EQ(servicos.mensagens[1].icone, Icone::Informacao);
    // The replaced data, B's save with it, is in that copy.
    {
        Banco guardado;
        ASSERT_TRUE(guardado.AbreArquivo(copia));
        EXPECT_EQ(guardado.Valor(QStringLiteral("SELECT NomeCliente FROM OrdemServico WHERE CodOSAut = ?"), {os.codOsAut})
                      .toString(),
                  NomeDeB);
    }
    // The order open on this desk shows what is stored now.
    EXPECT_EQ(NomeNaBancada(), os.nomeCliente);
    j->Fechar->click();
    Processa();
    TerminaPrograma(sessao);
}

// This desk shows an order that it saved after the backup; another machine
// (OFICINA-2) restores the backup: at this desk's next beat the order shows
// as restored and the user is told who restored and where the replaced data
// went, once. Each desk on a server reads the restored rows at its next
// statement: the shared file's notice is not its way.
TEST_F(RestauracaoNaMao, OutraMesaRestauraEEstaMostraORestauradoEAvisa)
{
    if (!baseServidor.isEmpty())
        GTEST_SKIP() << "the desks of the shared file hear of a restore beside it";
    EntraNaAmostraComoAdmin(sessao);
    ASSERT_FALSE(HasFatalFailure());
    const QString backup = GeraUmBackup();
    GravaNaOutraMesa();
    MostraNaBancada();
    ASSERT_EQ(NomeNaBancada(), NomeDeB);
    servicos.mensagens.clear();

    // OFICINA-2 restores the backup and leaves its notice.
    const admin::CopiaSeguranca::ResultadoRestauracao r = admin::CopiaSeguranca::RestauraBackup(backup, Arquivo());
    ASSERT_EQ(r.estado, admin::CopiaSeguranca::Restauracao::Concluida);
    const QDateTime quando(QDate(2026, 12, 14), QTime(10, 5));
    ASSERT_TRUE(GravaAvisoRestauracao(pasta.Caminho(), QStringLiteral("OFICINA-2"), 1, quando.toMSecsSinceEpoch(),
                                      r.copiaSeguranca));
    EXPECT_EQ(NomeNaBancada(), NomeDeB) << "told before its beat";

    BateEstacao();
    Processa();
    EXPECT_EQ(NomeNaBancada(), os.nomeCliente);
    EXPECT_EQ(servicos.Textos(),
              QStringList{QStringLiteral("O banco de dados foi restaurado de uma cópia de segurança pelo computador "
                                         "OFICINA-2, em 14/12/2026 às 10:05. As janelas abertas mostram agora os dados "
                                         "restaurados; o que não estiver neles foi guardado no arquivo %1, na pasta do "
                                         "banco de dados.")
                              .arg(QFileInfo(r.copiaSeguranca).fileName())});
    BateEstacao();
    EXPECT_EQ(servicos.mensagens.size(), 1u) << "told once";
    TerminaPrograma(sessao);
}

// The desk that restores is not told by its own notice; a desk that starts
// after a restore is not told of it either.
TEST_F(RestauracaoNaMao, AvisoDaPropriaMesaOuDeAntesNaoSeRepete)
{
    if (!baseServidor.isEmpty())
        GTEST_SKIP() << "the desks of the shared file hear of a restore beside it";
    ASSERT_TRUE(GravaAvisoRestauracao(pasta.Caminho(), QStringLiteral("OFICINA-2"), 1,
                                      Sistema().Agora().toMSecsSinceEpoch(), QStringLiteral("Norvat.antes-restauracao-x")));
    EntraNaAmostraComoAdmin(sessao);
    ASSERT_FALSE(HasFatalFailure());
    servicos.mensagens.clear();
    BateEstacao();
    EXPECT_TRUE(servicos.mensagens.empty()) << servicos.Textos().join(" | ").toStdString();
    const QString backup = GeraUmBackup();
    admin::RestauraDados* j = AbreRestauracao();
    ASSERT_TRUE(j);
    servicos.arquivos = {backup};
    j->Iniciar->click();
    ASSERT_EQ(j->windowTitle(), QStringLiteral("Concluido")) << servicos.Textos().join(" | ").toStdString();
    servicos.mensagens.clear();
    BateEstacao();
    EXPECT_TRUE(servicos.mensagens.empty()) << servicos.Textos().join(" | ").toStdString();
    j->Fechar->click();
    Processa();
    TerminaPrograma(sessao);
}

} // namespace

} // namespace apps
