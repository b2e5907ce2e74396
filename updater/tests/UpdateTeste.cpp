// The window "Atualizando" over a scripted update server: texts, the check,
// the verified start of the installer, and every failure leaving the program
// folder as it was.
#include "updater/Versoes.h"
#include "PublicacaoTeste.h"

#include <QHash>
#include <functional>
#include <gtest/gtest.h>
#include "updater/EspacoNomes.h"

namespace updater {

namespace {

// An update server kept in memory: each path answers with its bytes and a
// result; a failing result after bytes is a download cut short.
class RedeRoteiro : public Rede {
public:
    struct Resposta {
        QByteArray dados;
        Baixa resultado = Baixa::Ok;
    };
    // Keyed by the path alone; host and query play no part in the lookup.
    QHash<QString, Resposta> caminhos;
    QStringList pedidos;

    Baixa Busca(const QUrl& endereco, qint64 limite, const Recebe& recebe) override
    {
        // Noted before the lookup, so refused paths are counted among the requests too.
        pedidos << endereco.path();
        const auto it = caminhos.constFind(endereco.path());
        if (it == caminhos.constEnd())
            return Baixa::Recusada;
        // Checked before anything is handed over, so the receiver gets no bytes of an answer that
        // is too large.
        if (it->dados.size() > limite)
            return Baixa::Excedeu;
        // Handed over in two parts, as the network does.
        const qsizetype meio = it->dados.size() / 2;
        // The 26 bytes of the test installer arrive as 13 and 13. A body of one byte gives an
        // empty first half, which is skipped, so the receiver is not called without data.
        for (const QByteArray& parte : {it->dados.left(meio), it->dados.mid(meio)})
            if (!parte.isEmpty() && !recebe(parte))
                return Baixa::GravacaoFalhou;
        // A failing result comes after all the bytes were delivered: the caller has to go by the
        // result and not by having received data.
        return it->resultado;
    }
};

const QByteArray Instalador = InstaladorTeste;

// TearDown of the base takes the network away before this fixture, and rede with it, is destroyed.
struct UpdateTeste : JanelaAtualizacaoTeste {
    RedeRoteiro rede;

    void SetUp() override { Abre(rede, "https://atualiza.exemplo"); }
    // The server offers <versao>, the installer and its signed manifest.
    void Publica(const QByteArray& versao, const QByteArray& manifesto = {})
    {
        // Each entry is replaced whole, which also puts its result back to Ok. A test that wants a
        // failing path must therefore set it after calling Publica.
        rede.caminhos["/UpdateNorvat/Versao.txt"] = {versao};
        const QString v = PrimeiraLinha(versao);
        // A manifest passed in is used as it is. Otherwise one is signed for the first line of
        // versao: "3.0.2\r\nnotas" gives a manifest for 3.0.2. An empty first line gets an empty
        // manifest, because EscreveManifesto throws on an empty version.
        rede.caminhos["/UpdateNorvat/UpdateNorvat.manifesto"] = {
            !manifesto.isEmpty() || v.isEmpty() ? manifesto : ManifestoTeste(v)};
        rede.caminhos["/UpdateNorvat/UpdateNorvat"] = {Instalador};
    }
};

} // namespace

TEST_F(UpdateTeste, JanelaAoAbrir)
{
    EXPECT_EQ(janela->windowTitle(), "Atualizando");
    EXPECT_FALSE(janela->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(janela->palette().color(QPalette::Window), QColor(192, 255, 192));
    EXPECT_EQ(Linha(0), "Conectando....");
    for (int i = 1; i < 5; ++i) {
        EXPECT_TRUE(Linha(i).isEmpty());
        EXPECT_TRUE(janela->Text1[i]->isReadOnly());
        EXPECT_EQ(janela->Text1[i]->objectName(), QStringLiteral("Text1(%1)").arg(i));
    }
    EXPECT_EQ(janela->Command1->text(), "&Fechar");
    EXPECT_FALSE(janela->Command1->isEnabled());
    EXPECT_TRUE(janela->Timerad->isActive());
    EXPECT_EQ(janela->Timerad->interval(), 5000);
    EXPECT_TRUE(rede.pedidos.isEmpty()); // nothing before the first tick

    // Called directly, since the button is still disabled at this point; it asks for the program
    // to end.
    janela->Command1_Click();
    EXPECT_EQ(servicos.encerramentos, 1);
}

TEST_F(UpdateTeste, SemVersaoMaisNovaNadaMuda)
{
    // Equal after trimming, a smaller text, an empty first line.
    pasta.Escreve("Versao.txt", "3.0.9 \r\n");
    // The second text loses at its fifth character, '1' against '9', although 10 is the larger
    // number. The third has 4.0 on its second line, which is not looked at.
    for (const QByteArray& versao : {QByteArray(" 3.0.9\r\n"), QByteArray("3.0.10\r\n"), QByteArray("\r\n4.0\r\n")}) {
        Publica(versao);
        const auto antes = Conteudo();
        // Verifica returns 1 when the installer was started and 0 otherwise, so 0 stands for
        // "nothing newer" as well as for a failure. The texts and the timer tell the two apart.
        EXPECT_EQ(janela->Verifica(), 0);
        EXPECT_EQ(janela->Text2->text(), "3.0.9");
        EXPECT_EQ(janela->Text3->text(), QString::fromUtf8(versao).section(QLatin1Char('\r'), 0, 0).trimmed());
        EXPECT_EQ(Linha(1), "Conectando ao servidor...");
        EXPECT_EQ(Linha(2), "Não há atualização disponível no momento");
        EXPECT_TRUE(janela->Command1->isEnabled());
        EXPECT_FALSE(janela->Timerad->isActive()); // no further check
        EXPECT_EQ(Conteudo(), antes);
        // The check stops at the version; neither manifest nor installer is asked for.
        EXPECT_EQ(rede.pedidos, QStringList{"/UpdateNorvat/Versao.txt"});
        rede.pedidos.clear();
    }
    EXPECT_TRUE(servicos.programas.isEmpty());
}

TEST_F(UpdateTeste, VersaoMaisNovaVerificadaIniciaOInstalador)
{
    pasta.Escreve("UpdateNorvat", "instalador antigo");
    // The manifest made here carries release 1, which is enough because the folder keeps no
    // manifest and the installed release counts as 0.
    Publica("3.0.2\r\nnotas da versão\r\n");
    EXPECT_EQ(janela->Verifica(), 1);

    EXPECT_EQ(janela->Text3->text(), "3.0.2");
    EXPECT_EQ(Linha(2), "Verificando versão");
    EXPECT_EQ(Linha(3), "Fazendo o Download...");
    EXPECT_EQ(Linha(4), "Concluído.");
    // The old file of the same name is replaced by the downloaded bytes.
    EXPECT_EQ(pasta.Le("UpdateNorvat"), Instalador);
    EXPECT_TRUE(QFileInfo(pasta.Arquivo("UpdateNorvat")).isExecutable());
    EXPECT_EQ(servicos.programas, QStringList{"UpdateNorvat"});
    EXPECT_EQ(servicos.encerramentos, 1);
    // The installed version is the server's once the installer runs.
    EXPECT_EQ(pasta.Le("Versao.txt"), "3.0.2\r\nnotas da versão\r\n");
    // The order matters: the manifest holds the size and digest the installer is checked against,
    // so it has to come first.
    EXPECT_EQ(rede.pedidos, (QStringList{"/UpdateNorvat/Versao.txt", "/UpdateNorvat/UpdateNorvat.manifesto",
                                         "/UpdateNorvat/UpdateNorvat"}));
}

TEST_F(UpdateTeste, LiberacaoAntigaAssinadaNuncaSeInstala)
{
    // 3.10.0 installed as release 10; its manifest kept by the last update.
    pasta.Escreve("Versao.txt", "3.10.0\r\n");
    // The installed release is read from this kept manifest and not from Versao.txt.
    pasta.Escreve("UpdateNorvat.manifesto", ManifestoTeste("3.10.0", Instalador, ChavesTeste().secreta, 10));
    // "3.9.0" is newer as text, and genuinely signed; release 9 or 10 is refused.
    for (qint64 liberacao : {9, 10}) {
        // As text "3.9.0" beats "3.10.0" at the third character, '9' against '1', so the version
        // comparison lets it through and the release number has to stop it. Release 10 equals the
        // installed one: the new release must be strictly greater.
        Publica("3.9.0\r\n", ManifestoTeste("3.9.0", Instalador, ChavesTeste().secreta, liberacao));
        const auto antes = Conteudo();
        EXPECT_EQ(janela->Verifica(), 0) << liberacao;
        EsperaFalha("liberação antiga");
        EXPECT_EQ(Conteudo(), antes) << liberacao;
    }
    // Release 11 installs and becomes the installed one.
    const QByteArray nova = ManifestoTeste("3.9.1", Instalador, ChavesTeste().secreta, 11);
    Publica("3.9.1\r\n", nova);
    EXPECT_EQ(janela->Verifica(), 1);
    EXPECT_EQ(servicos.programas, QStringList{"UpdateNorvat"});
    EXPECT_EQ(pasta.Le("Versao.txt"), "3.9.1\r\n");
    // The manifest is kept byte for byte, so its signature can be verified again at the next
    // check.
    EXPECT_EQ(pasta.Le("UpdateNorvat.manifesto"), nova);
    EXPECT_EQ(LiberacaoInstalada(pasta.Caminho(), ChavesTeste().publica), 11);
    // A kept manifest that does not verify counts as none.
    pasta.Escreve("UpdateNorvat.manifesto", QByteArray(nova).replace("liberacao=11", "liberacao=99"));
    // Changing the number breaks the signature, so 99 is not believed and the result is 0.
    EXPECT_EQ(LiberacaoInstalada(pasta.Caminho(), ChavesTeste().publica), 0);
}

TEST_F(UpdateTeste, VersaoInstaladaVaziaBuscaOInstalador)
{
    // A file with only a line break holds an empty version, and any text that is not empty is
    // newer. A file with no bytes is a failure instead, as the next test shows.
    pasta.Escreve("Versao.txt", "\r\n");
    Publica("1.0\r\n");
    EXPECT_EQ(janela->Verifica(), 1);
    EXPECT_EQ(servicos.programas, QStringList{"UpdateNorvat"});
}

TEST_F(UpdateTeste, FalhasNaoMudamNadaEVoltamATentar)
{
    const QByteArray outraChave = GeraParChaves().secreta;
    const auto manifesto = [](UpdateTeste& t, const QByteArray& conteudo) {
        t.rede.caminhos["/UpdateNorvat/UpdateNorvat.manifesto"] = {conteudo};
    };
    // Each entry spoils one thing in a publication that would otherwise install, so the failure
    // can be put down to that change. In "instalador maior que o manifesto" the manifest promises
    // 25 bytes and the server sends 26; in "manifesto de outra versão" the signature is genuine,
    // but it is for 3.0.1 while the server offers 3.0.2.
    const std::pair<const char*, std::function<void(UpdateTeste&)>> casos[] = {
        {"versão local ausente", [](UpdateTeste& t) { QFile::remove(t.pasta.Arquivo("Versao.txt")); }},
        {"versão local sem bytes", [](UpdateTeste& t) { t.pasta.Escreve("Versao.txt", ""); }},
        {"sem rede", [](UpdateTeste& t) { t.rede.caminhos["/UpdateNorvat/Versao.txt"].resultado = Baixa::FalhaRede; }},
        {"erro do servidor", [](UpdateTeste& t) { t.rede.caminhos["/UpdateNorvat/Versao.txt"].resultado = Baixa::Recusada; }},
        {"tempo esgotado", [](UpdateTeste& t) { t.rede.caminhos["/UpdateNorvat/UpdateNorvat"].resultado = Baixa::TempoEsgotado; }},
        {"manifesto não publicado", [](UpdateTeste& t) { t.rede.caminhos.remove("/UpdateNorvat/UpdateNorvat.manifesto"); }},
        {"manifesto ilegível", [&](UpdateTeste& t) { manifesto(t, "<html>404</html>"); }},
        {"manifesto sem assinatura",
         [&](UpdateTeste& t) {
             const QByteArray m = ManifestoTeste("3.0.2");
             manifesto(t, m.left(m.indexOf("assinatura=")));
         }},
        {"manifesto alterado",
         [&](UpdateTeste& t) { manifesto(t, ManifestoTeste("3.0.2").replace("versao=3.0.2", "versao=3.0.3")); }},
        {"assinado por outra chave", [&](UpdateTeste& t) { manifesto(t, ManifestoTeste("3.0.2", Instalador, outraChave)); }},
        {"manifesto de outra versão", [&](UpdateTeste& t) { manifesto(t, ManifestoTeste("3.0.1")); }},
        {"instalador diferente do manifesto", [&](UpdateTeste& t) { manifesto(t, ManifestoTeste("3.0.2", "outro")); }},
        {"instalador maior que o manifesto",
         [&](UpdateTeste& t) { manifesto(t, ManifestoTeste("3.0.2", Instalador.chopped(1))); }},
        {"chave pública inválida no Norvat.ini",
         [](UpdateTeste& t) {
             t.pasta.Escreve("Norvat.ini", "[Atualizacao]\r\nServidor=https://atualiza.exemplo\r\nChavePublica=xyz\r\n");
         }},
        {"sem chave no Norvat.ini: a embutida não assinou",
         [](UpdateTeste& t) { t.pasta.Escreve("Norvat.ini", "[Atualizacao]\r\nServidor=https://atualiza.exemplo\r\n"); }},
        {"instalador cortado", [](UpdateTeste& t) { t.rede.caminhos["/UpdateNorvat/UpdateNorvat"].resultado = Baixa::FalhaRede; }},
        {"instalador grande demais", [](UpdateTeste& t) { t.rede.caminhos["/UpdateNorvat/UpdateNorvat"].resultado = Baixa::Excedeu; }},
        {"instalador ausente", [](UpdateTeste& t) { t.rede.caminhos.remove("/UpdateNorvat/UpdateNorvat"); }},
    };
    for (const auto& [caso, prepara] : casos) {
        // A fresh window for each case, so texts, button and timer left by the one before cannot
        // satisfy the checks. No event loop runs here, so the pending deletions have to be
        // delivered by hand.
        Janelas::DescarregaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        janela = Janela<Update>();
        pasta.Escreve("Norvat.ini", IniTeste("https://atualiza.exemplo"));
        pasta.Escreve("Versao.txt", "3.0.1\r\n");
        pasta.Escreve("UpdateNorvat", "instalador antigo"); // never run
        Publica("3.0.2\r\n");
        // Runs after the files and the publication are back in order, because it overwrites parts
        // of them.
        prepara(*this);
        // Taken after prepara, which may itself change or remove files, so the comparison shows
        // only what Verifica did.
        const auto antes = Conteudo();

        EXPECT_EQ(janela->Verifica(), 0) << caso;
        EsperaFalha(caso);
        EXPECT_EQ(Conteudo(), antes) << caso;
    }
}

TEST_F(UpdateTeste, InstaladorQueNaoIniciaNaoAtualizaAVersao)
{
    servicos.iniciaFalha = true;
    Publica("3.0.2\r\n");
    EXPECT_EQ(janela->Verifica(), 0);
    EsperaFalha("início recusado");
    // Download and verification succeed here and only the start fails. Keeping 3.0.1 means the
    // next check still finds 3.0.2 newer and offers it again.
    EXPECT_EQ(pasta.Le("Versao.txt"), "3.0.1\r\n");
}

TEST_F(UpdateTeste, TentaDeNovoNoTiqueSeguinte)
{
    Publica("3.0.2\r\n");
    // All the bytes arrive and then the time runs out, so the first try fails at the last
    // download.
    rede.caminhos["/UpdateNorvat/UpdateNorvat"].resultado = Baixa::TempoEsgotado;
    janela->Timerad_Timer();
    EsperaFalha("primeira tentativa");

    rede.caminhos["/UpdateNorvat/UpdateNorvat"].resultado = Baixa::Ok;
    // The same window goes on from its failed state; nothing has to be reset between two ticks.
    janela->Timerad_Timer();
    EXPECT_EQ(Linha(4), "Concluído.");
    EXPECT_EQ(servicos.programas, QStringList{"UpdateNorvat"});
}

TEST_F(UpdateTeste, SemServidorConfiguradoNadaAVerificar)
{
    // No server and a server without HTTPS are treated alike, as nothing to check. Unlike a
    // failure, this stops the timer, since trying again would not help until the settings change.
    for (const QByteArray& ini : {QByteArray("[Atualizacao]\r\nServidor=\r\n"),
                                 QByteArray("[Atualizacao]\r\nServidor=http://atualiza.exemplo\r\n")}) {
        pasta.Escreve("Norvat.ini", ini);
        EXPECT_EQ(janela->Verifica(), 0);
        EXPECT_EQ(Linha(2), "Não há atualização disponível no momento");
        EXPECT_TRUE(janela->Command1->isEnabled());
        EXPECT_FALSE(janela->Timerad->isActive());
        EXPECT_TRUE(rede.pedidos.isEmpty());
    }
}

} // namespace updater
