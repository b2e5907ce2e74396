// The print choice of the intake sheet by the [Impressao] keys: the built-in
// sheet with its copies, the Word template fixed or chosen, the printer
// dialog first, and "Erro ao imprimir" when the keys are missing or the
// printer fails.

#include "orders/ImpressaoOs.h"
#include "platform/Ini.h"
#include "platform/testes/PastaTeste.h"
#include "platform/testes/ServicosTeste.h"
#include "shell/Variaveis.h"

#include <stdexcept>

namespace {

class ImpressaoTeste : public ::testing::Test {
protected:
    PastaTeste pasta;
    ServicosTeste servicos;
    QStringList feitos;
    int dialogos = 0;
    bool aceitaDialogo = true;
    bool impressoraFalha = false;

    void SetUp() override
    {
        Variaveis::ZeraVariaveis();
        ImpressaoOs::DefineImprimeFicha([this](int tipo, int copias, const PedidoFicha& p) {
            if (impressoraFalha)
                throw std::runtime_error("sem papel");
            feitos << QStringLiteral("ficha %1 x%2 %3 %4 %5").arg(tipo).arg(copias).arg(p.codOs, p.nomeCliente).arg(p.codOsAut);
        });
        ImpressaoOs::DefineGeraFichaWord([this](int tipo, const QString& modelo, const QString& edita, const PedidoFicha& p) {
            feitos << QStringLiteral("word %1 %2 %3 %4").arg(tipo).arg(modelo, edita, p.codOs);
        });
        ImpressaoOs::DefineEscolheImpressora([this] {
            ++dialogos;
            feitos << QStringLiteral("impressora");
            return aceitaDialogo;
        });
    }
    void TearDown() override
    {
        ImpressaoOs::DefineImprimeFicha({});
        ImpressaoOs::DefineGeraFichaWord({});
        ImpressaoOs::DefineEscolheImpressora({});
        Variaveis::ZeraVariaveis();
    }

    QString Ini(const QList<QPair<const char*, const char*>>& chaves)
    {
        const QString arquivo = pasta.Arquivo(QStringLiteral("Norvat.ini"));
        QFile::remove(arquivo);
        for (const auto& [k, v] : chaves)
            GravaIni(QStringLiteral("Impressao"), QString::fromLatin1(k), QString::fromLatin1(v), arquivo);
        return arquivo;
    }

    ImpressaoOs::Resultado Imprime(const QString& ini)
    {
        return ImpressaoOs::Imprime(ImpressaoOs::ChavesEntrada, {QStringLiteral("12"), QStringLiteral("ANA"), 34}, ini);
    }
};

TEST_F(ImpressaoTeste, FichaPadraoComCopias)
{
    const QString ini = Ini({{"AutoImpressora", "False"}, {"ImprimePadrao", "True"}, {"NOsEntrada", "2"},
                             {"EditaEntrada", "True"}, {"AbreEntrada", "xyz"}});
    EXPECT_EQ(Imprime(ini), ImpressaoOs::Resultado::Impresso);
    EXPECT_EQ(feitos, QStringList{QStringLiteral("ficha 1 x2 12 ANA 34")});
    EXPECT_EQ(Variaveis::EditaWord, QStringLiteral("True"));
    EXPECT_TRUE(servicos.mensagens.empty());
}

TEST_F(ImpressaoTeste, ModeloFixoOuEscolhido)
{
    QString ini = Ini({{"AutoImpressora", "0"}, {"ImprimePadrao", "False"}, {"AbreEntrada", "False"},
                       {"EditaEntrada", "False"}, {"OrdemEntrada", "/modelos/entrada.docx"}});
    EXPECT_EQ(Imprime(ini), ImpressaoOs::Resultado::Impresso);
    ini = Ini({{"AutoImpressora", "False"}, {"ImprimePadrao", "False"}, {"AbreEntrada", "True"},
               {"EditaEntrada", "True"}, {"OrdemEntrada", "/modelos/entrada.docx"}});
    servicos.arquivos.push_back(QString()); // cancelled: nothing, no message
    EXPECT_EQ(Imprime(ini), ImpressaoOs::Resultado::Cancelado);
    servicos.arquivos.push_back(QStringLiteral("/outro/escolhido.docx"));
    EXPECT_EQ(Imprime(ini), ImpressaoOs::Resultado::Impresso);
    EXPECT_EQ(feitos, (QStringList{QStringLiteral("word 1 /modelos/entrada.docx False 12"),
                                   QStringLiteral("word 1 /outro/escolhido.docx True 12")}));
    EXPECT_TRUE(servicos.mensagens.empty());
}

TEST_F(ImpressaoTeste, DialogoDaImpressoraPrimeiro)
{
    const QString ini = Ini({{"AutoImpressora", "True"}, {"ImprimePadrao", "True"}, {"NOsEntrada", "1"}});
    EXPECT_EQ(Imprime(ini), ImpressaoOs::Resultado::Impresso);
    EXPECT_EQ(feitos, (QStringList{QStringLiteral("impressora"), QStringLiteral("ficha 1 x1 12 ANA 34")}));
    aceitaDialogo = false;
    EXPECT_EQ(Imprime(ini), ImpressaoOs::Resultado::Cancelado);
    EXPECT_EQ(dialogos, 2);
    EXPECT_EQ(feitos.size(), 3);
}

TEST_F(ImpressaoTeste, ErroAoImprimir)
{
    // No keys at all, a copies count that is not a number, a failing printer.
    const QList<QString> inis = {
        Ini({}),
        Ini({{"AutoImpressora", "False"}, {"ImprimePadrao", "True"}, {"NOsEntrada", "duas"}}),
    };
    for (const QString& ini : inis)
        EXPECT_EQ(Imprime(ini), ImpressaoOs::Resultado::Erro);
    impressoraFalha = true;
    EXPECT_EQ(Imprime(Ini({{"AutoImpressora", "False"}, {"ImprimePadrao", "True"}, {"NOsEntrada", "1"}})),
              ImpressaoOs::Resultado::Erro);
    EXPECT_EQ(servicos.Textos(), QStringList(3, QStringLiteral("Erro ao imprimir")));
    EXPECT_TRUE(feitos.isEmpty());
}

} // namespace
