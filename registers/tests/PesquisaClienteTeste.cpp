// The customer picker: each key's match rule, the grid's columns and masks,
// the caption, the new-customer button, routing to each receiver, and a
// search with tens of thousands of hits that reads only what is shown.

#include "BancoCadastros.h"

#include "registers/Cliente.h"
#include "shell/Acoes.h"
#include "registers/PesquisaCliente.h"
#include "registers/PesquisaClienteDados.h"
#include "shell/Avisos.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <set>
#include "registers/EspacoNomes.h"

namespace registers {

namespace {

using namespace PesquisaClienteDados;

struct PesquisaClienteTeste : BancoCadastros {
    void SetUp() override
    {
        BancoCadastros::SetUp();
        sessao.Concede(Direito::ClienteAl);
        sessao.Concede(Direito::ClienteLe);
        sessao.Concede(Direito::OsEntAl);
        auto cli = [this](const char* cod, const char* nome, const char* tel, const char* cel, const char* fax,
                          const char* cpf, int excluido = 0) {
            QHash<QString, QVariant> v{{QStringLiteral("Excluidos"), excluido}};
            if (tel)
                v.insert(QStringLiteral("Telefone"), QString::fromUtf8(tel));
            if (cel)
                v.insert(QStringLiteral("Celular"), QString::fromUtf8(cel));
            if (fax)
                v.insert(QStringLiteral("TelFax"), QString::fromUtf8(fax));
            if (cpf)
                v.insert(QStringLiteral("CnpjCpf"), QString::fromUtf8(cpf));
            InsereCliente(QString::fromUtf8(cod), QString::fromUtf8(nome), v);
        };
        cli("1", "JOÃO D'ÁVILA", "1133334444", "11987654321", nullptr, "11144477735");
        cli("2", "joão silva", "1322225555", nullptr, "1133339999", "11222333000181");
        cli("10", "ANA JOÃO", "1144445555", "11912345678", nullptr, nullptr);
        cli("11", "100% ELETRO", nullptr, nullptr, nullptr, "123");
        cli("21", "JOÃO EXCLUÍDO", "1133334444", nullptr, nullptr, nullptr, -1);
        cli("30", "LOJA_X", "3333", nullptr, nullptr, nullptr);
    }

    PesquisaCliente* Abre(DestinoCliente destino = DestinoCliente::Cadastro)
    {
        return PesquisaCliente::Abre(sessao, {destino, -1, std::nullopt});
    }

    // Types the text into the key's box and presses Enter.
    static void Busca(PesquisaCliente* p, int chave, const QString& texto)
    {
        p->Option1[chave]->click();
        p->Text1[chave]->clear();
        Tecla(p->Text1[chave], texto);
        QTest::keyClick(p->Text1[chave], Qt::Key_Return);
    }

    static std::set<QString> Codigos(const PesquisaCliente* p)
    {
        std::set<QString> r;
        for (int i = 0; i < p->Modelo->rowCount(); ++i)
            r.insert(p->Modelo->Texto(i, 0));
        return r;
    }
};

struct CasoBusca {
    int chave;
    const char* texto;
    std::set<QString> codigos;
};

TEST_F(PesquisaClienteTeste, RegraDeCadaChave)
{
    const CasoBusca casos[] = {
        // The name begins with the text; letter case and accents ignored.
        {Nome, "joão", {"1", "2"}},
        {Nome, "JOAO", {"1", "2"}},
        {Nome, "joao", {"1", "2"}},
        {Nome, "João d'", {"1"}},
        {Nome, "joao d'avila", {"1"}},
        {Nome, "JOÂO", {"1", "2"}},
        {Nome, "ANA", {"10"}},
        {Nome, "JOÃO EXC", {}}, // soft-deleted customers never listed
        // Typed '%', '_' and '\' match themselves.
        {Nome, "100%", {"11"}},
        {Nome, "%", {}},
        {Nome, "LOJA_", {"30"}},
        {Nome, "LOJ_", {}},
        // The other keys: the text anywhere in the column.
        {Codigo, "1", {"1", "10", "11"}},
        {Codigo, "0", {"10", "30"}},
        {Tel, "3333", {"1", "30"}},
        {TelFax, "9999", {"2"}},
        {Celular, "1234", {"10"}},
        {CpfCnpj, "444", {"1"}},
        {CpfCnpj, "0001", {"2"}},
        {Tel, "'", {}},
        // Separators typed in a phone or tax number are left out.
        {Tel, "33-33", {"1", "30"}},
        {CpfCnpj, "0001/", {"2"}},
    };
    PesquisaCliente* p = Abre();
    for (const CasoBusca& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.chave).arg(QString::fromUtf8(c.texto)).toStdString());
        Busca(p, c.chave, QString::fromUtf8(c.texto));
        EXPECT_EQ(Codigos(p), c.codigos);
        EXPECT_EQ(p->windowTitle(), QStringLiteral("Busca Cliente - %1 clientes encontrados").arg(c.codigos.size()));
        EXPECT_EQ(p->Grade->isEnabled(), !c.codigos.empty());
    }
    EXPECT_TRUE(servicos.mensagens.empty());
    // A name whose folded copy another program left empty is found alike.
    banco.Altera(QStringLiteral("UPDATE Cliente SET NomeBusca = NULL WHERE CodCliente = '2'"));
    for (const char* texto : {"joao", "JOÃO", "joão s"}) {
        SCOPED_TRACE(texto);
        Busca(p, Nome, QString::fromUtf8(texto));
        EXPECT_TRUE(Codigos(p).count(QStringLiteral("2"))) << "copy not written";
    }
}

TEST_F(PesquisaClienteTeste, CnpjAlfanumericoBuscadoComAsLetras)
{
    InsereCliente(QStringLiteral("40"), QStringLiteral("ALFA LTDA"),
                  {{QStringLiteral("CnpjCpf"), QStringLiteral("12ABC34501DE35")}});
    PesquisaCliente* p = Abre();
    for (const char* texto : {"12.ABC.345/01DE-35", "abc.345", "01de"}) {
        Busca(p, CpfCnpj, QString::fromUtf8(texto));
        EXPECT_EQ(Codigos(p), std::set<QString>{"40"}) << texto;
    }
    EXPECT_EQ(p->Modelo->Texto(0, 2), QStringLiteral("12-ABC-345-01DE/35"));
    Busca(p, CpfCnpj, QStringLiteral("0001/"));
    EXPECT_EQ(Codigos(p), std::set<QString>{"2"});
}

TEST_F(PesquisaClienteTeste, JanelaColunasEMascaras)
{
    PesquisaCliente* p = Abre();
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Pesquisa de cliente"));
    EXPECT_TRUE(p->Option1[Codigo]->isChecked());
    EXPECT_FALSE(p->Grade->isEnabled());
    EXPECT_EQ(p->Modelo->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("Escolha um item acima,digite e aperte enter"));
    EXPECT_FALSE(p->Text1[Nome]->isVisibleTo(p));

    // Choosing a key shows its box only; the texts of all boxes stay.
    p->Text1[Codigo]->setText(QStringLiteral("9"));
    p->Option1[Celular]->click();
    EXPECT_TRUE(p->Text1[Celular]->isVisibleTo(p));
    EXPECT_FALSE(p->Text1[Codigo]->isVisibleTo(p));
    EXPECT_EQ(p->Text1[Codigo]->text(), QStringLiteral("9"));

    // Key 4: the mobile next to the name.
    Busca(p, Celular, QStringLiteral("9"));
    EXPECT_EQ(p->ColunaGrade[1], 2);
    EXPECT_EQ(p->Modelo->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Celular"));
    EXPECT_EQ(p->Modelo->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Telefone"));
    EXPECT_EQ(p->Modelo->Texto(0, 2), QStringLiteral("(11)98765-4321"));
    EXPECT_EQ(p->Grade->currentIndex().row(), 0);

    // Key 5: the tax number next to the name, with its two masks.
    Busca(p, CpfCnpj, QStringLiteral("1"));
    EXPECT_EQ(p->Modelo->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Cpf/Cnpj"));
    EXPECT_EQ(p->Modelo->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Tel/Fax"));
    ASSERT_EQ(p->Modelo->rowCount(), 3);
    EXPECT_EQ(p->Modelo->Texto(0, 2), QStringLiteral("111-444-777/35"));
    EXPECT_EQ(p->Modelo->Texto(1, 2), QStringLiteral("11-222-333-0001/81"));
    EXPECT_EQ(p->Modelo->Texto(0, 3), QStringLiteral("(11)3333-4444"));
    EXPECT_EQ(p->Modelo->Texto(0, 5), QString()); // no value: an empty cell

    // Enter in an empty box: the grid is disabled, the earlier rows stay.
    p->Text1[CpfCnpj]->clear();
    QTest::keyClick(p->Text1[CpfCnpj], Qt::Key_Return);
    EXPECT_FALSE(p->Grade->isEnabled());
    EXPECT_EQ(p->Modelo->rowCount(), 3);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Busca Cliente - 3 clientes encontrados"));

    // The upper-case switch: typed and searched as capitals.
    sessao.empresa.TipoLetra = true;
    Busca(p, Nome, QStringLiteral("joão s"));
    EXPECT_EQ(p->Text1[Nome]->text(), QStringLiteral("JOÃO S"));
    EXPECT_EQ(Codigos(p), std::set<QString>({"2"}));

    // An open picker brought forward keeps its key, texts and rows.
    Abre(DestinoCliente::Cheque);
    EXPECT_TRUE(p->Option1[Nome]->isChecked());
    EXPECT_EQ(p->Modelo->rowCount(), 1);
}

TEST_F(PesquisaClienteTeste, EscolhaVaiParaOCadastroERecarrega)
{
    PesquisaCliente* p = Abre(DestinoCliente::Cadastro);
    Busca(p, Codigo, QStringLiteral("1"));
    ASSERT_EQ(p->Modelo->Texto(0, 0), QStringLiteral("1"));
    p->RetornaClienteEscolhido();
    ASSERT_TRUE(Carregada<Cliente>());
    Cliente* c = SeCarregada<Cliente>();
    EXPECT_EQ(JanelaCadastro::Texto(c->Text1[Cliente::Caixas::Nome]), QStringLiteral("JOÃO D'ÁVILA"));
    EXPECT_EQ(c->Label2[Cliente::Informacoes::Codigo]->text(), QStringLiteral("1")); // customer 1, never 11 or 10
    EXPECT_EQ(p->LinhaGrade, 1);
    EXPECT_TRUE(Carregada<PesquisaCliente>()); // the picker stays open

    // Chosen again after a change elsewhere: loaded again.
    banco.Altera(QStringLiteral("UPDATE Cliente SET NomeCliente = 'JOÃO NOVO' WHERE CodCliente = '1'"));
    QTest::keyClick(p->Grade, Qt::Key_Return);
    EXPECT_EQ(JanelaCadastro::Texto(c->Text1[Cliente::Caixas::Nome]), QStringLiteral("JOÃO NOVO"));

    // Arrows only move; any key that types a character chooses.
    QTest::keyClick(p->Grade, Qt::Key_Down);
    EXPECT_EQ(c->Label2[Cliente::Informacoes::Codigo]->text(), QStringLiteral("1"));
    QTest::keyClick(p->Grade, Qt::Key_X);
    EXPECT_EQ(c->Label2[Cliente::Informacoes::Codigo]->text(), QStringLiteral("10"));
    QTest::keyClick(p->Grade, Qt::Key_Down);
    QTest::keyClick(p->Grade, Qt::Key_Escape);
    EXPECT_EQ(c->Label2[Cliente::Informacoes::Codigo]->text(), QStringLiteral("11"));
}

TEST_F(PesquisaClienteTeste, EscolhaParaOrdemDeServicoECheque)
{
    std::vector<std::pair<QString, Entregas::ClienteEscolhido>> recebidos;
    for (const auto comando : {Acoes::ClienteParaOsEntrada, Acoes::ClienteParaOsCompleta, Acoes::ClienteParaCheque})
        Acoes::Registra(comando, [&recebidos, comando](const Entregas::ClienteEscolhido& c) {
            recebidos.emplace_back(comando.Nome(), c);
        });
    using NovaOs = Entregas::ClienteEscolhido::NovaOs;

    // The new-order command opens the picker on the phone key.
    EXPECT_TRUE(Acoes::Executa(Acoes::NovaOsPesquisaCliente));
    PesquisaCliente* p = SeCarregada<PesquisaCliente>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Destino(), DestinoCliente::OrdemServico);
    EXPECT_TRUE(p->Option1[Tel]->isChecked());
    EXPECT_TRUE(p->Text1[Tel]->isVisibleTo(p));

    Busca(p, Tel, QStringLiteral("2222"));
    p->RetornaClienteEscolhido();
    sessao.empresa.OSAbrePesquisa = true;
    p->RetornaClienteEscolhido();
    sessao.empresa.OSAbreCompleta = true;
    p->RetornaClienteEscolhido();
    ASSERT_EQ(recebidos.size(), 3u);
    EXPECT_EQ(recebidos[0].first, Acoes::ClienteParaOsEntrada.Nome());
    EXPECT_EQ(recebidos[0].second.codigo, QStringLiteral("2"));
    EXPECT_EQ(recebidos[0].second.nome, QStringLiteral("joão silva"));
    EXPECT_EQ(recebidos[0].second.novaOs, NovaOs::Nao);
    EXPECT_EQ(recebidos[1].first, Acoes::ClienteParaOsEntrada.Nome());
    EXPECT_EQ(recebidos[1].second.novaOs, NovaOs::SeNenhumaEmCurso);
    EXPECT_EQ(recebidos[2].first, Acoes::ClienteParaOsCompleta.Nome());
    EXPECT_FALSE(Carregada<Cliente>());

    // The last request decides: now the cheque register.
    PesquisaCliente::Abre(sessao, {DestinoCliente::Cheque, -1, std::nullopt});
    p->RetornaClienteEscolhido();
    ASSERT_EQ(recebidos.size(), 4u);
    EXPECT_EQ(recebidos[3].first, Acoes::ClienteParaCheque.Nome());
    EXPECT_EQ(recebidos[3].second.codigo, QStringLiteral("2"));
    // The cheque register has its customer: the picker is done.
    EXPECT_FALSE(Carregada<PesquisaCliente>());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // ... and then the customer search of the menu.
    Acoes::Executa(Acoes::AbrePesquisaCliente);
    p = SeCarregada<PesquisaCliente>();
    ASSERT_TRUE(p);
    Busca(p, Tel, QStringLiteral("2222"));
    p->RetornaClienteEscolhido();
    EXPECT_EQ(recebidos.size(), 4u);
    ASSERT_TRUE(Carregada<Cliente>());
    EXPECT_EQ(SeCarregada<Cliente>()->Label2[Cliente::Informacoes::Codigo]->text(), QStringLiteral("2"));

    // An intake or card that opens the picker puts its name into the name box.
    PesquisaCliente::Abre(sessao, {DestinoCliente::OrdemServico, Nome, QStringLiteral("ANA")});
    EXPECT_EQ(p->Text1[Nome]->text(), QStringLiteral("ANA"));
    EXPECT_TRUE(p->Text1[Nome]->isVisibleTo(p));

    // No receiver: a choice changes nothing but the chosen row.
    PesquisaCliente::Abre(sessao, {DestinoCliente::Nenhum, -1, std::nullopt});
    p->Grade->setCurrentIndex(p->Modelo->index(0, 0));
    p->LinhaGrade = 0;
    p->RetornaClienteEscolhido();
    EXPECT_EQ(recebidos.size(), 4u);
    EXPECT_EQ(p->LinhaGrade, 1);
}

TEST_F(PesquisaClienteTeste, ComandosRecusadosSemDireito)
{
    sessao.Concede(Direito::ClienteLe, false);
    sessao.Concede(Direito::OsEntAl, false);
    Acoes::Executa(Acoes::AbrePesquisaCliente);
    Acoes::Executa(Acoes::NovaOsPesquisaCliente);
    EXPECT_TRUE(Carregada<Negado>());
    EXPECT_FALSE(Carregada<PesquisaCliente>());
}

TEST_F(PesquisaClienteTeste, NovoClienteLevaOsTextos)
{
    PesquisaCliente* p = Abre();
    Busca(p, Nome, QStringLiteral("MARCOS"));
    Busca(p, Tel, QStringLiteral("1133330000"));
    Busca(p, Codigo, QStringLiteral("77"));
    Busca(p, CpfCnpj, QStringLiteral("11144477735"));

    sessao.Concede(Direito::ClienteAl, false);
    p->NovoCliente();
    EXPECT_TRUE(Carregada<Negado>());
    EXPECT_FALSE(Carregada<Cliente>());
    Apaga();
    ASSERT_TRUE(Carregada<PesquisaCliente>());

    sessao.Concede(Direito::ClienteAl);
    p->NovoCliente();
    Apaga();
    EXPECT_FALSE(Carregada<PesquisaCliente>());
    Cliente* c = SeCarregada<Cliente>();
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->Incluindo());
    EXPECT_EQ(JanelaCadastro::Texto(c->Text1[Cliente::Caixas::Nome]), QStringLiteral("MARCOS"));
    EXPECT_EQ(JanelaCadastro::Texto(c->Text1[Cliente::Caixas::Telefone]), QStringLiteral("1133330000"));
    EXPECT_EQ(JanelaCadastro::Texto(c->Text1[Cliente::Caixas::CpfCnpj]), QStringLiteral("11144477735"));
    EXPECT_TRUE(JanelaCadastro::Texto(c->Text1[Cliente::Caixas::TelFax]).isEmpty());
    c->Salvar();
    EXPECT_EQ(Valor("Cliente", "NomeCliente", "MARCOS", "Telefone").toString(), QStringLiteral("1133330000"));
    EXPECT_EQ(Valor("Cliente", "NomeCliente", "MARCOS", "CodCliente").toString(), QStringLiteral("31"));
}

TEST_F(PesquisaClienteTeste, MuitosResultadosSemLerTodasAsLinhas)
{
    {
        Transacao t(banco);
        for (int i = 0; i < 30000; ++i)
            InsereCliente(QString::number(1000 + i), QStringLiteral("MUITOS %1").arg(i));
        t.Confirma();
    }
    PesquisaCliente* p = Abre();
    p->resize(800, 600);
    Busca(p, Nome, QStringLiteral("muitos"));
    QCoreApplication::processEvents();
    // The count stops past a thousand: the first page does not wait for it.
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Busca Cliente - mais de 1.000 clientes encontrados"));
    EXPECT_GT(p->Modelo->rowCount(), 0);
    EXPECT_LT(p->Modelo->rowCount(), 1000);
    EXPECT_TRUE(p->Modelo->canFetchMore());
    // Scrolling to the end reads the pages as they are reached.
    p->Grade->scrollToBottom();
    QCoreApplication::processEvents();
    EXPECT_GT(p->Modelo->rowCount(), 256);
}

} // namespace

} // namespace registers
