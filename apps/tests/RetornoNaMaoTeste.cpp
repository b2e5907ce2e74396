// A returned device and a record changed at another desk, in a clerk's
// hands: the program started as main() starts it, a login, real clicks on
// the exit window, the intake, the card and the registers, a second
// connection standing for the other desk; what each window shows and what
// is stored.

#include "apps/tests/EntradaNorvat.h"
#include "delivery/OrdemServicoSaida.h"
#include "delivery/Pendencia.h"
#include "delivery/PendenciaDados.h"
#include "janelas/Mensagens.h"
#include "ordercard/CadCompleto.h"
#include "orders/OrdemServicoEntrada.h"
#include "platform/Janelas.h"
#include "registers/Cliente.h"
#include "shell/Acoes.h"
#include "shell/Funcoes.h"
#include "nucleo/Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include "apps/EspacoNomes.h"

namespace apps {

namespace {

using orders::OrdemServicoEntrada;

class RetornoNaMao : public LojaNorvat {
protected:
    void SetUp() override
    {
        PreparaLoja({{"AutoImpressora", "False"}, {"ImprimePadrao", "True"}, {"AutoEntrada", "0"}});
        Insere(QStringLiteral("DefeitoReclamado"), {{"CodDefeito", 1}, {"Defeito", "NAO LIGA"}});
        Insere(QStringLiteral("DefeitoReclamado"), {{"CodDefeito", 2}, {"Defeito", "SEM SOM"}});
        // Order 7 was repaired, paid and left the shop; its device comes back.
        devolvida = Insere(QStringLiteral("OrdemServico"),
                           {{"CodOs", 7}, {"NomeCliente", "MARIA"}, {"Tipo", "TV"}, {"Marca", "SONY"},
                            {"DataEntrada", "2026/11/02"}, {"DataSaida", "2026/12/01"}, {"Saida", -1},
                            {"Aprovado", -1}, {"CONSERTADO", -1}, {"MaoObra", "80,00"}, {"ValorPagar", "80,00"},
                            {"StatusConserto", "TV CONSERTADO"}, {"ServicoExecutado", "TROCA DO CAPACITOR"},
                            {"OsAlterado", "ANDRE"}, {"Excluidos", 0}});
        Insere(QStringLiteral("SintomaOS"),
               {{"CodOS", 7}, {"NomeOs", "MARIA"}, {"Coddef", "2"}, {"DefeitoOS", "SEM SOM"}});
        servicos.agora = QDateTime(QDate(2026, 12, 15), QTime(10, 0));
        EntraComTeclado();
    }

    qint64 devolvida = 0;

    QVariant Linha(qint64 codOsAut, const char* coluna)
    {
        return banco.Valor(QStringLiteral("SELECT %1 FROM OrdemServico WHERE CodOSAut = ?").arg(QString::fromLatin1(coluna)),
                           {codOsAut});
    }
    // The card on the returned order, as the order search hands it over.
    ordercard::CadCompleto* CartaoDaDevolvida()
    {
        EXPECT_TRUE(Acoes::Envia(Acoes::MostraOsCompleta,
                                 Entregas::OsEscolhida{QStringLiteral("7"), QString::number(devolvida), QString()}));
        return SeCarregada<ordercard::CadCompleto>();
    }

    qint64 UltimaOrdem() { return banco.Valor(QStringLiteral("SELECT MAX(CodOSAut) FROM OrdemServico")).toLongLong(); }

    // The board's "na fila" count, once it shows <itens>.
    bool FilaMostra(int itens)
    {
        Pendencia* p = SeCarregada<Pendencia>();
        if (!p)
            return false;
        QPushButton* fila = p->Botao[PendenciaDados::NaFila];
        const QString esperado = QStringLiteral("%1 itens,Ver").arg(itens);
        return QTest::qWaitFor([&] { return fila->text() == esperado; }, 10000);
    }

    // The order as a new intake leaves it: today's entry, in the shop, not
    // quoted, decided, repaired nor charged; a factory order of number 7.
    void ConfereNovoConserto(qint64 nova)
    {
        ASSERT_NE(nova, devolvida);
        EXPECT_EQ(Linha(nova, "DataEntrada").toString(), QStringLiteral("2026/12/15"));
        EXPECT_EQ(Linha(nova, "ifnull(DataSaida, '')").toString(), QString());
        for (const char* c : {"Saida", "Aprovado", "Recusado", "CONSERTADO", "Orcamento", "AguardaPeca", "DEVOLVER"})
            EXPECT_EQ(Linha(nova, c).toInt(), 0) << c;
        for (const char* c : {"MaoObra", "ValorPagar"}) {
            const QString v = Linha(nova, c).toString();
            EXPECT_TRUE(v.isEmpty() || v == QStringLiteral("0,00")) << c << " " << v.toStdString();
        }
        EXPECT_EQ(Linha(nova, "CodFabrica").toString(), QStringLiteral("7"));
        EXPECT_EQ(Linha(nova, "Fabrica").toInt(), -1);
        EXPECT_EQ(Linha(nova, "NomeCliente").toString(), QStringLiteral("MARIA"));
        EXPECT_EQ(Linha(nova, "Marca").toString(), QStringLiteral("SONY"));
        const qint64 numero = Linha(nova, "CodOs").toLongLong();
        EXPECT_EQ(banco.Valor(QStringLiteral("SELECT group_concat(DefeitoOS) FROM SintomaOS WHERE CodOS = ?"), {numero})
                      .toString(),
                  QStringLiteral("NAO LIGA"))
            << "its own defects";
        // The returned order keeps its history.
        EXPECT_EQ(Linha(devolvida, "Saida").toInt(), -1);
        EXPECT_EQ(Linha(devolvida, "DataSaida").toString(), QStringLiteral("2026/12/01"));
        EXPECT_EQ(Linha(devolvida, "DataEntrada").toString(), QStringLiteral("2026/11/02"));
        EXPECT_EQ(Linha(devolvida, "ValorPagar").toString(), QStringLiteral("80,00"));
        EXPECT_EQ(Conta(QStringLiteral("SintomaOS"), QStringLiteral("CodOS = 7")), 1);
    }
};

// "Garantia conserto" on the exit window, Sim, Sim: the intake starts a new
// repair of the returned device; saved, it is a new intake of today counted
// on the board, and the intake leaves its edit mode (closing asks nothing).
TEST_F(RetornoNaMao, GarantiaPelaSaidaComecaNovoConserto)
{
    ASSERT_TRUE(Acoes::Executa(Acoes::MostraPendencia));
    ASSERT_TRUE(FilaMostra(0));
    ASSERT_TRUE(Acoes::Envia(Acoes::MostraOsSaida, Entregas::OsEscolhida{QStringLiteral("7"),
                                                                         QString::number(devolvida), QString()}));
    delivery::OrdemServicoSaida* saida = SeCarregada<delivery::OrdemServicoSaida>();
    ASSERT_TRUE(saida);
    servicos.respostas = {Resposta::Sim, Resposta::Sim};
    Clica(saida->Botao[delivery::OrdemServicoSaida::Botoes::GarantiaConserto]);
    EXPECT_EQ(Textos(), (QStringList{QStringLiteral("Tem certeza que é garantia ?"),
                                     QStringLiteral("Quer gerar uma nova O.S para esse cliente ?")}));

    OrdemServicoEntrada* e = SeCarregada<OrdemServicoEntrada>();
    ASSERT_TRUE(e);
    ASSERT_EQ(e->EstadoAtual(), OrdemServicoEntrada::Estado::Nova);
    EXPECT_EQ(e->Texto(OrdemServicoEntrada::Caixas::NumeroOs), QString());
    EXPECT_EQ(e->Texto(OrdemServicoEntrada::Caixas::NumeroFabrica), QStringLiteral("7"));
    EXPECT_TRUE(e->Check1->isChecked());
    EXPECT_EQ(e->Texto(OrdemServicoEntrada::Caixas::Nome), QStringLiteral("MARIA"));
    EXPECT_EQ(e->Text5[OrdemServicoEntrada::Datas::DataEntrada]->text(), QString()) << "entered when saved";
    EXPECT_EQ(e->Text5[OrdemServicoEntrada::Datas::DataSaida]->text(), QString());
    EXPECT_EQ(e->LDef->topLevelItemCount(), 0) << "the returned order's defects are its own";

    // The clerk lists what the customer says now and saves.
    e->Combo2->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(e->Combo2->lineEdit(), QStringLiteral("NAO LIGA"));
    QTest::keyClick(e->Combo2->lineEdit(), Qt::Key_Tab);
    ASSERT_EQ(e->LDef->topLevelItemCount(), 1);
    servicos.mensagens.clear();
    Clica(e->Botao[OrdemServicoEntrada::Botoes::ExcluirSalvar]);
    ASSERT_EQ(Conta(QStringLiteral("OrdemServico")), 2) << Textos().join(" | ").toStdString();
    const qint64 nova = UltimaOrdem();
    ConfereNovoConserto(nova);

    // Saved: the window shows the new order, idle.
    EXPECT_EQ(e->EstadoAtual(), OrdemServicoEntrada::Estado::Vendo);
    EXPECT_EQ(e->OsEmAlteracao, 0);
    EXPECT_EQ(e->RetornoGarantia, 0);
    EXPECT_EQ(e->Botao[OrdemServicoEntrada::Botoes::IncluirCancelar]->text(), QStringLiteral("&Incluir"));
    EXPECT_EQ(e->Texto(OrdemServicoEntrada::Caixas::NumeroOs), Linha(nova, "CodOs").toString());
    EXPECT_EQ(e->Text5[OrdemServicoEntrada::Datas::DataEntrada]->text(), QStringLiteral("15/12/2026"));
    EXPECT_EQ(e->Text5[OrdemServicoEntrada::Datas::DataSaida]->text(), QString());
    EXPECT_TRUE(FilaMostra(1)) << "the board counts the device that came back";

    // The focus moving about and the window closing: nothing to save.
    e->Text1[OrdemServicoEntrada::Caixas::Modelo]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(e->Text1[OrdemServicoEntrada::Caixas::Modelo], Qt::Key_Tab);
    servicos.mensagens.clear();
    FechaJanela(e);
    Apaga();
    EXPECT_FALSE(Textos().contains(janelas::Mensagens::AlterouDesejaSalvar)) << Textos().join(" | ").toStdString();
    EXPECT_FALSE(Carregada<OrdemServicoEntrada>());
    EXPECT_EQ(Conta(QStringLiteral("OrdemServico")), 2);
}

// The same through the card: the new order keeps the customer and the
// device, and starts with no dates, no state, no decision and nothing to
// pay; the defects typed now are its own.
TEST_F(RetornoNaMao, GarantiaPeloCartaoComecaNovoConserto)
{
    ordercard::CadCompleto* c = CartaoDaDevolvida();
    ASSERT_TRUE(c);
    using Cx = ordercard::CadCompleto::Caixas;
    ASSERT_EQ(c->Texto(Cx::DataSaida), QStringLiteral("01/12/2026"));
    servicos.respostas = {Resposta::Sim, Resposta::Sim};
    Clica(c->Botao[ordercard::CadCompleto::Botoes::GarantiaConserto]);
    ASSERT_EQ(c->OsNova, 1);
    EXPECT_EQ(c->Texto(Cx::NumeroOs), QString());
    EXPECT_EQ(c->Texto(Cx::OsFabrica), QStringLiteral("7"));
    EXPECT_EQ(c->Texto(Cx::NomeCliente), QStringLiteral("MARIA"));
    for (int i : {Cx::DataEntrada, Cx::DataSaida, Cx::MaoObra, Cx::ValorPagar, Cx::ServicoExecutado})
        EXPECT_EQ(c->Texto(i), QString()) << i;
    for (QRadioButton* o : c->OptStatus)
        EXPECT_FALSE(o->isChecked()) << o->text().toStdString();
    EXPECT_FALSE(c->Etiqueta[ordercard::CadCompleto::Rotulos::DecisaoOrcamento]->isVisible());
    EXPECT_FALSE(c->windowTitle().contains(QStringLiteral("Alterado por"))) << c->windowTitle().toStdString();
    EXPECT_TRUE(c->Defeitos().isEmpty());

    c->Ctxt[ordercard::CadCompleto::Combos::Defeito]->setEditText(QStringLiteral("NAO LIGA"));
    c->Ctxt_LostFocus(ordercard::CadCompleto::Combos::Defeito);
    ASSERT_EQ(c->Defeitos().size(), 1);
    servicos.mensagens.clear();
    Clica(c->Botao[ordercard::CadCompleto::Botoes::SalvarOrdem]);
    ASSERT_EQ(Conta(QStringLiteral("OrdemServico")), 2) << Textos().join(" | ").toStdString();
    ConfereNovoConserto(UltimaOrdem());
    EXPECT_EQ(c->OsNova, 0);
    EXPECT_EQ(c->OsEmEdicao, 0);
    EXPECT_EQ(c->Texto(Cx::ValorPagar), QStringLiteral("0,00"));
    EXPECT_TRUE(c->windowTitle().endsWith(QStringLiteral("Alterado por: ADMIN"))) << c->windowTitle().toStdString();
}

// A new card (&Incluir over a shown order) shows no author and no decision
// before anything is saved or decided.
TEST_F(RetornoNaMao, CartaoNovoSemAlteradoPorNemDecisao)
{
    ordercard::CadCompleto* c = CartaoDaDevolvida();
    ASSERT_TRUE(c);
    QLabel* decisao = c->Etiqueta[ordercard::CadCompleto::Rotulos::DecisaoOrcamento];
    ASSERT_EQ(decisao->text(), QStringLiteral("Aprovado"));
    ASSERT_TRUE(c->windowTitle().endsWith(QStringLiteral("Alterado por: ANDRE")));
    servicos.respostas = {Resposta::Nao}; // "Incluir mesmo cliente ?"
    Clica(c->Botao[ordercard::CadCompleto::Botoes::IncluirOrdem]);
    ASSERT_EQ(c->OsNova, 1);
    EXPECT_FALSE(c->windowTitle().contains(QStringLiteral("Alterado por"))) << c->windowTitle().toStdString();
    EXPECT_FALSE(decisao->isVisible());
    EXPECT_EQ(decisao->text(), QString());
}

// Two desks on one database: desk B changes the order's note while desk A
// has it on the card. A's save says so, shows B's note at once, and A's
// next save goes through.
TEST_F(RetornoNaMao, ConflitoNoCartaoMostraOGravadoEAProximaGravaPassa)
{
    ordercard::CadCompleto* c = CartaoDaDevolvida();
    ASSERT_TRUE(c);
    using Cx = ordercard::CadCompleto::Caixas;
    sessao.Concede(Direito::AltOs); // the order left the shop: this user may change it

    // Desk B, its own connection.
    banco.Altera(QStringLiteral("UPDATE OrdemServico SET Observacao = 'LIGAR DEPOIS DAS 18H', OsAlterado = 'BETO' "
                                 "WHERE CodOSAut = ?"),
                  {devolvida});

    Tecla(c->Txt[Cx::Observacao], QStringLiteral("CLIENTE AVISADO"));
    ASSERT_EQ(c->OsEmEdicao, 1);
    servicos.mensagens.clear();
    Clica(c->Botao[ordercard::CadCompleto::Botoes::SalvarOrdem]);
    EXPECT_EQ(Textos(), QStringList{janelas::Mensagens::AlteradoEmOutroComputador});
    EXPECT_EQ(Linha(devolvida, "Observacao").toString(), QStringLiteral("LIGAR DEPOIS DAS 18H"));
    // Shown again at once, idle.
    EXPECT_EQ(c->Texto(Cx::Observacao), QStringLiteral("LIGAR DEPOIS DAS 18H"));
    EXPECT_EQ(c->OsEmEdicao, 0);
    EXPECT_TRUE(c->windowTitle().endsWith(QStringLiteral("Alterado por: BETO"))) << c->windowTitle().toStdString();

    // The change redone: saved.
    Tecla(c->Txt[Cx::Observacao], QStringLiteral(" - CLIENTE AVISADO"));
    servicos.mensagens.clear();
    Clica(c->Botao[ordercard::CadCompleto::Botoes::SalvarOrdem]);
    EXPECT_FALSE(Textos().contains(janelas::Mensagens::AlteradoEmOutroComputador)) << Textos().join(" | ").toStdString();
    EXPECT_TRUE(Linha(devolvida, "Observacao").toString().contains(QStringLiteral(" - CLIENTE AVISADO")));
    EXPECT_TRUE(Linha(devolvida, "Observacao").toString().contains(QStringLiteral("LIGAR DEPOIS DAS 18H")));
    EXPECT_EQ(c->OsEmEdicao, 0);

    // And "Cancelar" after a conflict shows what is stored, not what was.
    banco.Altera(QStringLiteral("UPDATE OrdemServico SET Armazenado = 'PRATELEIRA 3' WHERE CodOSAut = ?"), {devolvida});
    Tecla(c->Txt[Cx::LocalArmazenado], QStringLiteral("X"));
    Clica(c->Botao[ordercard::CadCompleto::Botoes::SalvarOrdem]);
    EXPECT_EQ(c->Texto(Cx::LocalArmazenado), QStringLiteral("PRATELEIRA 3"));
}

// The same rule on the intake and on a register built on the shared base
// (the customer register).
TEST_F(RetornoNaMao, ConflitoNaEntradaENoCadastroMostraOGravado)
{
    // The intake.
    OrdemServicoEntrada* e = Janela<OrdemServicoEntrada>(sessao);
    Janelas::Mostra(e);
    ASSERT_TRUE(e->MostraOrdem(7, devolvida));
    sessao.Concede(Direito::AltOs);
    banco.Altera(QStringLiteral("UPDATE OrdemServico SET Modelo = 'KDL-40' WHERE CodOSAut = ?"), {devolvida});
    Tecla(e->Text1[OrdemServicoEntrada::Caixas::Modelo], QStringLiteral("XBR"));
    servicos.mensagens.clear();
    Clica(e->Botao[OrdemServicoEntrada::Botoes::ExcluirSalvar]);
    EXPECT_EQ(Textos(), QStringList{janelas::Mensagens::AlteradoEmOutroComputador});
    EXPECT_EQ(e->Texto(OrdemServicoEntrada::Caixas::Modelo), QStringLiteral("KDL-40"));
    EXPECT_EQ(e->EstadoAtual(), OrdemServicoEntrada::Estado::Vendo);
    Tecla(e->Text1[OrdemServicoEntrada::Caixas::Modelo], QStringLiteral("X"));
    servicos.mensagens.clear();
    Clica(e->Botao[OrdemServicoEntrada::Botoes::ExcluirSalvar]);
    EXPECT_FALSE(Textos().contains(janelas::Mensagens::AlteradoEmOutroComputador));
    EXPECT_EQ(Linha(devolvida, "Modelo").toString(), QStringLiteral("KDL-40X"));
    FechaJanela(e);
    Apaga();

    // The customer register.
    Insere(QStringLiteral("Cliente"), {{"CodCliente", "3"}, {"NomeCliente", "MARIA"}, {"NomeBusca", "maria"},
                                       {"Endereco", "RUA A"}, {"Excluidos", 0}});
    registers::Cliente* cliente = Janela<registers::Cliente>(sessao);
    Janelas::Mostra(cliente);
    ASSERT_TRUE(cliente->MostraCliente(QStringLiteral("3"), QStringLiteral("MARIA")));
    banco.Altera(QStringLiteral("UPDATE Cliente SET Endereco = 'RUA B' WHERE CodCliente = '3'"));
    Tecla(cliente->Text1[registers::Cliente::Caixas::Endereco], QStringLiteral("X"));
    servicos.mensagens.clear();
    cliente->Salvar();
    EXPECT_EQ(Textos(), QStringList{janelas::Mensagens::AlteradoEmOutroComputador});
    EXPECT_EQ(registers::Cliente::Texto(cliente->Text1[registers::Cliente::Caixas::Endereco]), QStringLiteral("RUA B"));
    Tecla(cliente->Text1[registers::Cliente::Caixas::Endereco], QStringLiteral(" 10"));
    servicos.mensagens.clear();
    cliente->Salvar();
    EXPECT_FALSE(Textos().contains(janelas::Mensagens::AlteradoEmOutroComputador)) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Valor(QStringLiteral("Cliente"), QStringLiteral("CodCliente"), QStringLiteral("3"),
                    QStringLiteral("Endereco"))
                  .toString(),
              QStringLiteral("RUA B 10"));
}

} // namespace

} // namespace apps
