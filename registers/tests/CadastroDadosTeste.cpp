// The register tables' rules without a window: next codes, exact look-ups,
// the list's order, writes to rows that are gone, and the paged grid model.

#include "BancoCadastros.h"
#include "nucleo/Dialeto.h"

#include "janelas/CadastroDados.h"
#include "registers/ClienteDados.h"
#include "registers/FornecedorDados.h"
#include "janelas/ModeloPaginado.h"

#include <algorithm>
#include <limits>
#include "registers/EspacoNomes.h"

namespace registers {

namespace {

using CadastroDadosTeste = BancoCadastros;

TEST_F(CadastroDadosTeste, CodigosSeguemAMaiorParteNumericaSemReusarExcluidos)
{
    CadastroDados clientes(banco, DescricaoCliente());
    QStringList codigos;
    for (int i = 1; i <= 11; ++i)
        codigos << clientes.Insere({{QStringLiteral("NomeCliente"), QStringLiteral("C%1").arg(i)}}).codigo;
    EXPECT_EQ(codigos, QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
    // The code column is text: stored as plain digits.
    EXPECT_EQ(Valor("Cliente", "NomeCliente", "C10", "CodCliente").toString(), QStringLiteral("10"));

    // The highest code soft-deleted: never given again.
    banco.Altera(QStringLiteral("UPDATE Cliente SET Excluidos = -1 WHERE CodCliente = '11'"));
    EXPECT_EQ(clientes.Insere({{QStringLiteral("NomeCliente"), QStringLiteral("C12")}}).codigo, QStringLiteral("12"));

    // A legacy code longer than seven characters counts whole.
    InsereCliente(QStringLiteral("990000041"), QStringLiteral("ANTIGO"));
    EXPECT_EQ(clientes.Insere({{QStringLiteral("NomeCliente"), QStringLiteral("NOVO")}}).codigo,
              QStringLiteral("990000042"));

    CadastroDados fornecedores(banco, DescricaoFornecedor());
    const Registro f = fornecedores.Insere({{QStringLiteral("NomeEmpresa"), QStringLiteral("F")}});
    EXPECT_EQ(f.codigo, QStringLiteral("1"));
    EXPECT_EQ(Valor("Fornecedor", "NomeEmpresa", "F", "CodFornecedor").typeId(), QMetaType::LongLong);
    EXPECT_EQ(Valor("Fornecedor", "NomeEmpresa", "F", "Excluidos").toInt(), 0);
}

TEST_F(CadastroDadosTeste, LeituraPorCodigoEhExata)
{
    InsereCliente(QStringLiteral("11"), QStringLiteral("ONZE"));
    InsereCliente(QStringLiteral("1"), QStringLiteral("UM"), {{QStringLiteral("Excluidos"), -1}});
    InsereCliente(QStringLiteral("21"), QStringLiteral("VINTE E UM"));
    CadastroDados clientes(banco, DescricaoCliente());

    auto r = clientes.LePorCodigo(QStringLiteral("1"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Texto(QStringLiteral("NomeCliente")), QStringLiteral("UM")); // soft-deleted rows are read too
    EXPECT_FALSE(clientes.LePorCodigo(QStringLiteral("2")));
    EXPECT_FALSE(clientes.LePorCodigo(QString()));
    EXPECT_FALSE(clientes.LePorCodigo(QStringLiteral("1%")));

    // Two legacy rows with one code: the name decides, else the oldest.
    InsereCliente(QStringLiteral("11"), QStringLiteral("OUTRO ONZE"));
    EXPECT_EQ(clientes.LePorCodigo(QStringLiteral("11"), QStringLiteral("NomeCliente"), QStringLiteral("OUTRO ONZE"))
                  ->Texto(QStringLiteral("NomeCliente")),
              QStringLiteral("OUTRO ONZE"));
    EXPECT_EQ(clientes.LePorCodigo(QStringLiteral("11"))->Texto(QStringLiteral("NomeCliente")), QStringLiteral("ONZE"));

    InsereFornecedor(11, QStringLiteral("ONZE"));
    InsereFornecedor(1, QStringLiteral("UM"));
    CadastroDados fornecedores(banco, DescricaoFornecedor());
    EXPECT_EQ(fornecedores.LePorCodigo(QStringLiteral("1"))->Texto(QStringLiteral("NomeEmpresa")), QStringLiteral("UM"));
    EXPECT_FALSE(fornecedores.LePorCodigo(QStringLiteral("abc")));
}

TEST_F(CadastroDadosTeste, ListaEmOrdemNumericaSemExcluidos)
{
    const qint64 dez = InsereCliente(QStringLiteral("10"), QStringLiteral("DEZ"));
    const qint64 nove = InsereCliente(QStringLiteral("9"), QStringLiteral("NOVE"));
    InsereCliente(QStringLiteral("2"), QStringLiteral("DOIS"), {{QStringLiteral("Excluidos"), -1}});
    const qint64 doze = InsereCliente(QStringLiteral("12"), QStringLiteral("DOZE"));
    CadastroDados clientes(banco, DescricaoCliente());

    EXPECT_EQ(clientes.ContaAtivos(), 3);
    EXPECT_EQ(clientes.PrimeiroAtivo(), nove);
    EXPECT_EQ(clientes.VizinhoAtivo(QStringLiteral("9"), nove, false), dez);
    EXPECT_EQ(clientes.VizinhoAtivo(QStringLiteral("10"), dez, false), doze);
    EXPECT_EQ(clientes.VizinhoAtivo(QStringLiteral("9"), nove, true), std::nullopt);
    // A row already gone still has its place by code.
    EXPECT_EQ(clientes.VizinhoAtivo(QStringLiteral("11"), 999, true), dez);
}

// A list narrowed to one master's rows (the subgroups of a group): count,
// first and neighbours stay inside it, in both orders (code and named).
TEST_F(CadastroDadosTeste, ListaFiltradaPeloMestre)
{
    const auto sub = [&](const char* grupo, const char* nome) {
        return Insere(QStringLiteral("SubGrupoProdutos"),
                      {{QStringLiteral("CodGrupo"), QString::fromLatin1(grupo)}, {QStringLiteral("SubGrupo"), QString::fromLatin1(nome)}});
    };
    const qint64 b7 = sub("7", "B");
    sub("8", "A");
    const qint64 c7 = sub("7", "C");
    sub("77", "BB");
    for (const QString& ordem : {QString(), QStringLiteral("SubGrupo")}) {
        CadastroDados s(banco, DescricaoCodigoAutomatico(QStringLiteral("SubGrupoProdutos"),
                                                         QStringLiteral("CodSubGrupo"), {QStringLiteral("SubGrupo")},
                                                         ordem));
        EXPECT_EQ(s.ContaAtivos(), 4);
        s.FiltraLista(QStringLiteral("CodGrupo"), QStringLiteral("7"));
        EXPECT_EQ(s.ContaAtivos(), 2) << ordem.toStdString();
        EXPECT_EQ(s.PrimeiroAtivo(), b7);
        EXPECT_EQ(s.VizinhoAtivo(QString::number(b7), b7, false), c7);
        EXPECT_EQ(s.VizinhoAtivo(QString::number(c7), c7, false), std::nullopt);
        EXPECT_EQ(s.VizinhoAtivo(QString::number(b7), b7, true), std::nullopt);
        s.FiltraLista(QStringLiteral("CodGrupo"), QString());
        EXPECT_EQ(s.ContaAtivos(), 0);
        EXPECT_EQ(s.PrimeiroAtivo(), std::nullopt);
    }
}

// The one no-lost-update save every window uses: a column another
// workstation changed survives a save of other columns and stops a save of
// itself (nothing written); a text column's stored Null reads as the empty
// text; a save with nothing to write only confirms the row; a gone row says so.
TEST_F(CadastroDadosTeste, AlteraConferindoNaoSobrescreveOQueMudouFora)
{
    const qint64 linha = InsereCliente(QStringLiteral("1"), QStringLiteral("ANA"),
                                       {{QStringLiteral("Telefone"), QStringLiteral("111")},
                                        {QStringLiteral("Bairro"), QVariant()}});
    banco.Altera(QStringLiteral("UPDATE Cliente SET Telefone = '222' WHERE rowid = ?"), {linha}); // elsewhere
    const auto coluna = [&](const char* c) { return Valor("Cliente", "CodCliente", "1", c).toString(); };

    AlteracaoLinha nome(QStringLiteral("Cliente"), {}, linha);
    nome.ConfereTexto(QStringLiteral("NomeCliente"), QStringLiteral("ANA"), QStringLiteral("ANA MARIA"));
    nome.ConfereTexto(QStringLiteral("Bairro"), QString(), QStringLiteral("CENTRO"));
    nome.Escreve(QStringLiteral("Endereco"), QStringLiteral("RUA 1"));
    EXPECT_EQ(AlteraConferindo(banco, nome), ResultadoAlteracao::Gravado);
    EXPECT_EQ(coluna("NomeCliente"), QStringLiteral("ANA MARIA"));
    EXPECT_EQ(coluna("Bairro"), QStringLiteral("CENTRO"));
    EXPECT_EQ(coluna("Endereco"), QStringLiteral("RUA 1"));
    EXPECT_EQ(coluna("Telefone"), QStringLiteral("222"));

    AlteracaoLinha fone(QStringLiteral("Cliente"), {}, linha);
    fone.Confere(QStringLiteral("Telefone"), QStringLiteral("111"), QStringLiteral("333"));
    fone.Escreve(QStringLiteral("Endereco"), QStringLiteral("RUA 2"));
    EXPECT_EQ(AlteraConferindo(banco, fone), ResultadoAlteracao::AlteradoEmOutro);
    EXPECT_THROW(AlteraConferindoOuFalha(banco, fone), ErroRegistroAlterado);
    EXPECT_EQ(coluna("Telefone"), QStringLiteral("222"));
    EXPECT_EQ(coluna("Endereco"), QStringLiteral("RUA 1"));

    AlteracaoLinha nada(QStringLiteral("Cliente"), QStringLiteral("CodCliente"), QStringLiteral("1"));
    nada.ConfereTexto(QStringLiteral("NomeCliente"), QStringLiteral("X"), QStringLiteral("X"));
    EXPECT_TRUE(nada.Vazia());
    EXPECT_EQ(AlteraConferindo(banco, nada), ResultadoAlteracao::Gravado);

    banco.Altera(QStringLiteral("DELETE FROM Cliente WHERE rowid = ?"), {linha});
    EXPECT_EQ(AlteraConferindo(banco, nada), ResultadoAlteracao::SemLinha);
    EXPECT_EQ(AlteraConferindo(banco, fone), ResultadoAlteracao::SemLinha);
    try {
        AlteraConferindoOuFalha(banco, fone, QStringLiteral("sumiu"));
        ADD_FAILURE() << "a gone row must fail";
    } catch (const ErroRegistroAlterado&) {
        ADD_FAILURE() << "a gone row is not a change made elsewhere";
    } catch (const ErroBanco& e) {
        EXPECT_EQ(e.Texto(), QStringLiteral("sumiu"));
    }
}

TEST_F(CadastroDadosTeste, EscreverNumaLinhaQueSumiuFalha)
{
    CadastroDados clientes(banco, DescricaoCliente());
    const Registro r = clientes.Insere({{QStringLiteral("NomeCliente"), QStringLiteral("ANA")}});
    clientes.ExcluiFisico(r.linha);
    EXPECT_THROW(clientes.Altera(r.linha, {{QStringLiteral("NomeCliente"), QStringLiteral("X")}}), ErroBanco);
    EXPECT_THROW(clientes.ExcluiLogico(r.linha), ErroBanco);
    EXPECT_THROW(clientes.ExcluiFisico(r.linha), ErroBanco);
    EXPECT_EQ(Conta(QStringLiteral("Cliente")), 0);
}

struct ModeloPaginadoTeste : BancoCadastros {
    void SetUp() override
    {
        BancoCadastros::SetUp();
        Transacao t(banco);
        for (int i = 1; i <= 1000; ++i)
            InsereCliente(QString::number(i), QStringLiteral("CLIENTE %1").arg(i),
                          {{QStringLiteral("Excluidos"), i % 10 == 0 ? -1 : 0}});
        t.Confirma();
    }
};

TEST_F(ModeloPaginadoTeste, LePaginasSoQuandoPedidasENaoPrendeOBanco)
{
    ModeloPaginado modelo;
    modelo.Consulta(&banco, QStringLiteral("Cliente"),
                    {{QStringLiteral("CodCliente"), QStringLiteral("Código"), {}},
                     {QStringLiteral("NomeCliente"), QStringLiteral("Nome"), {}}},
                    QStringLiteral("Excluidos = 0"), {});
    EXPECT_EQ(modelo.ContaTotal(), 900);
    EXPECT_EQ(modelo.rowCount(), 256);
    EXPECT_TRUE(modelo.canFetchMore());
    EXPECT_EQ(modelo.Texto(0, 1), QStringLiteral("CLIENTE 1"));
    EXPECT_EQ(modelo.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));

    // Between pages no statement is open: another workstation writes at once.
    {
        Banco outro;
        ASSERT_TRUE(outro.Abre(pasta.Caminho()));
        outro.ExecutaForaDeTransacao(DialetoDaConexao(outro).Ajuste(QStringLiteral("busy_timeout"), QStringLiteral("0")));
        Transacao t(outro);
        outro.Altera(QStringLiteral("INSERT INTO Cliente (CodCliente, NomeCliente, Excluidos) VALUES ('5000', 'NOVO', 0)"));
        EXPECT_NO_THROW(t.Confirma());
    }

    // A row deleted after the search is left out of its page.
    banco.Altera(QStringLiteral("DELETE FROM Cliente WHERE CodCliente = '301'"));
    modelo.fetchMore();
    EXPECT_EQ(modelo.rowCount(), 511);
    modelo.LeTudo();
    EXPECT_EQ(modelo.rowCount(), 899); // the search is a snapshot: the row written meanwhile is not in it
    EXPECT_FALSE(modelo.canFetchMore());
    EXPECT_EQ(modelo.Texto(898, 1), QStringLiteral("CLIENTE 999"));
    // No row is read twice at a page border.
    QSet<qint64> vistos;
    for (int i = 0; i < modelo.rowCount(); ++i)
        vistos.insert(modelo.Rowid(i));
    EXPECT_EQ(vistos.size(), 899);
}

TEST_F(ModeloPaginadoTeste, FalhaDeLeituraEhAvisada)
{
    ModeloPaginado modelo;
    int falhas = 0;
    QObject::connect(&modelo, &ModeloPaginado::FalhaLeitura, [&falhas](int, const QString&) { ++falhas; });
    modelo.Consulta(&banco, QStringLiteral("Cliente"), {{QStringLiteral("ColunaQueNaoExiste"), QString(), {}}},
                    QStringLiteral("1 = 1"), {});
    EXPECT_EQ(falhas, 1);
    EXPECT_EQ(modelo.rowCount(), 0);
    EXPECT_FALSE(modelo.canFetchMore());

    // A search that fails throws and leaves the model as it was.
    modelo.Consulta(&banco, QStringLiteral("Cliente"), {{QStringLiteral("NomeCliente"), QString(), {}}},
                    QStringLiteral("CodCliente = ?"), {QStringLiteral("5")});
    ASSERT_EQ(modelo.rowCount(), 1);
    EXPECT_THROW(modelo.Consulta(&banco, QStringLiteral("Cliente"), {{QStringLiteral("NomeCliente"), QString(), {}}},
                                 QStringLiteral("SemColuna = 1"), {}),
                 ErroBanco);
    EXPECT_EQ(modelo.rowCount(), 1);
    EXPECT_EQ(modelo.ContaTotal(), 1);
}

// A picker's way: the first page never waits for the count, which is exact
// up to the hits read at once and else says "more than a thousand"; the rest
// is read a page at a time by key, each hit once and in order, across pages
// whose border falls among equal keys.
TEST_F(ModeloPaginadoTeste, PorChaveContaAteMilELePaginasPelaChave)
{
    {
        Transacao t(banco);
        for (int i = 1; i <= 9000; ++i)
            InsereCliente(QString::number(2000 + i), i % 2 ? QStringLiteral("IGUAL") : QStringLiteral("OUTRO"));
        t.Confirma();
    }
    const QList<ModeloPaginado::Coluna> colunas = {{QStringLiteral("CodCliente"), QStringLiteral("Código"), {}},
                                                   {QStringLiteral("NomeCliente"), QStringLiteral("Nome"), {}}};
    ModeloPaginado modelo;
    // A small result: the exact count, every hit at hand.
    modelo.ConsultaPorChave(&banco, QStringLiteral("Cliente"), colunas, 
                            QStringLiteral("Excluidos = 0 AND NomeCliente LIKE ?"), {QStringLiteral("CLIENTE 1%")});
    EXPECT_FALSE(modelo.Parcial());
    EXPECT_EQ(modelo.ContaTotal(), 100);
    EXPECT_EQ(ModeloPaginado::TextoTotal(modelo.ContaTotal()), QStringLiteral("100"));
    // Up to the hits read at once, the count is exact.
    modelo.ConsultaPorChave(&banco, QStringLiteral("Cliente"), colunas, QStringLiteral("NomeCliente = ?"),
                            {QStringLiteral("IGUAL")});
    EXPECT_FALSE(modelo.Parcial());
    EXPECT_EQ(modelo.ContaTotal(), 4500);

    // A big one in rowid order: counted to 1,001, shown from the first.
    modelo.ConsultaPorChave(&banco, QStringLiteral("Cliente"), colunas, QStringLiteral("Excluidos = 0"), {});
    EXPECT_TRUE(modelo.Parcial());
    EXPECT_EQ(modelo.ContaTotal(), 1001);
    EXPECT_EQ(ModeloPaginado::TextoTotal(modelo.ContaTotal()), QStringLiteral("mais de 1.000"));
    EXPECT_EQ(modelo.rowCount(), 256);
    EXPECT_EQ(modelo.Texto(0, 0), QStringLiteral("1"));
    EXPECT_TRUE(modelo.canFetchMore());
    modelo.LeTudo();
    EXPECT_FALSE(modelo.Parcial());
    EXPECT_EQ(modelo.rowCount(), 9900);
    EXPECT_EQ(modelo.ContaTotal(), 9900);
    for (int i = 1; i < modelo.rowCount(); ++i)
        ASSERT_LT(modelo.Rowid(i - 1), modelo.Rowid(i)) << i;

    // In the order of a column: the first page and the exact count of a
    // result past it, in one statement on a server (the count after the
    // page on the file).
    quint64 antes = banco.Comandos();
    modelo.ConsultaPorChave(&banco, QStringLiteral("Cliente"), colunas, QStringLiteral("NomeCliente = ?"),
                            {QStringLiteral("IGUAL")}, QStringLiteral("CodCliente, rowid"));
    EXPECT_EQ(banco.Comandos() - antes, banco.NoServidor() ? 1u : 2u);
    EXPECT_TRUE(modelo.Parcial());
    EXPECT_EQ(modelo.ContaTotal(), 4500);
    EXPECT_EQ(modelo.rowCount(), 256);
    EXPECT_EQ(modelo.Texto(0, 0), QStringLiteral("10001")); // codes are texts
    EXPECT_EQ(modelo.Texto(255, 0), QStringLiteral("10511"));

    // In the order of a column with many equal values, ended by the rowid.
    antes = banco.Comandos();
    modelo.ConsultaPorChave(&banco, QStringLiteral("Cliente"), colunas, QStringLiteral("Excluidos = 0"), {},
                            QStringLiteral("NomeCliente, rowid"));
    EXPECT_EQ(banco.Comandos() - antes, banco.NoServidor() ? 1u : 2u);
    EXPECT_EQ(ModeloPaginado::TextoTotal(modelo.ContaTotal()), QStringLiteral("mais de 1.000"));
    EXPECT_TRUE(modelo.Parcial());
    EXPECT_EQ(modelo.Texto(0, 1), QStringLiteral("CLIENTE 1"));
    // Finding in the list reads the rest of it first.
    EXPECT_EQ(modelo.Procura(1, [](const QString& t) { return t == QLatin1String("OUTRO"); }), 900 + 4500);
    EXPECT_FALSE(modelo.Parcial());
    EXPECT_EQ(modelo.ContaTotal(), 9900);
    modelo.LeTudo();
    ASSERT_EQ(modelo.rowCount(), 9900);
    QSet<qint64> vistos;
    for (int i = 0; i < modelo.rowCount(); ++i) {
        vistos.insert(modelo.Rowid(i));
        if (i > 0) {
            const QString antes = modelo.Texto(i - 1, 1), agora = modelo.Texto(i, 1);
            ASSERT_TRUE(antes < agora || (antes == agora && modelo.Rowid(i - 1) < modelo.Rowid(i))) << i;
        }
    }
    EXPECT_EQ(vistos.size(), 9900);
}

// A search by key in rowid order around the page's and the read's bounds:
// the hits spread among other rows and written out of their names' order.
// Up to the most hits read at once the count is exact and every hit is at
// hand (on a server, read with the first page in one statement); one more and the count says "more than a thousand"; either way the
// first page is the first hits written, and reading every page lists each
// hit once, in the order they were written.
TEST_F(ModeloPaginadoTeste, PorChaveNosLimitesDaPaginaEDaLeitura)
{
    constexpr int total = ModeloPaginado::LimiteLeitura + 8;
    QStringList escritos; // the hits' names in the order they are written
    {
        Transacao t(banco);
        for (int i = 0; i < total; ++i) {
            const QString nome = QStringLiteral("B%1").arg(i * 7919 % total + 1, 5, 10, QLatin1Char('0'));
            InsereCliente(QString::number(20000 + 2 * i), nome);
            escritos << nome;
            InsereCliente(QString::number(20001 + 2 * i), QStringLiteral("C%1").arg(i));
        }
        t.Confirma();
    }
    const QList<ModeloPaginado::Coluna> colunas = {{QStringLiteral("CodCliente"), QStringLiteral("Código"), {}},
                                                   {QStringLiteral("NomeCliente"), QStringLiteral("Nome"), {}}};
    for (const int hits : {255, 256, 257, ModeloPaginado::LimiteLeitura, ModeloPaginado::LimiteLeitura + 1}) {
        SCOPED_TRACE(hits);
        const QString ate = QStringLiteral("B%1").arg(hits, 5, 10, QLatin1Char('0'));
        QStringList esperados;
        for (const QString& n : std::as_const(escritos))
            if (n <= ate)
                esperados << n;
        ASSERT_EQ(esperados.size(), hits);
        ModeloPaginado modelo;
        const quint64 antes = banco.Comandos();
        modelo.ConsultaPorChave(&banco, QStringLiteral("Cliente"), colunas,
                                QStringLiteral("Excluidos = 0 AND NomeCliente >= ? AND NomeCliente <= ?"),
                                {QStringLiteral("B00001"), ate});
        const bool alem = hits > ModeloPaginado::LimiteLeitura;
        // On a server the count, the keys and the first page's rows cross
        // the connection once, unless the hits are past what is read at
        // once; the file reads the keys, then the page.
        EXPECT_EQ(banco.Comandos() - antes, banco.NoServidor() && !alem ? 1u : 2u);
        EXPECT_EQ(modelo.Parcial(), alem);
        EXPECT_EQ(modelo.ContaTotal(), alem ? ModeloPaginado::LimiteContagem + 1 : hits);
        ASSERT_EQ(modelo.rowCount(), std::min(hits, 256));
        for (int i = 0; i < modelo.rowCount(); ++i)
            ASSERT_EQ(modelo.Texto(i, 1), esperados.at(i)) << i;
        modelo.LeTudo();
        EXPECT_FALSE(modelo.Parcial());
        EXPECT_EQ(modelo.ContaTotal(), hits);
        ASSERT_EQ(modelo.rowCount(), hits);
        for (int i = 0; i < modelo.rowCount(); ++i)
            ASSERT_EQ(modelo.Texto(i, 1), esperados.at(i)) << i;
    }
}

// A search in an order of columns whose pages walk another source (the
// table in its rowid order here): few hits among many rows come in that
// order, each once, page after page, as many do.
TEST_F(ModeloPaginadoTeste, PorChaveEmOrdemDeColunasPoucasOuMuitas)
{
    {
        Transacao t(banco);
        for (int i = 1; i <= 9000; ++i)
            InsereCliente(QString::number(2000 + i), i % 300 == 0 ? QStringLiteral("RARO %1").arg(i % 7)
                                                     : QStringLiteral("COMUM %1").arg(i % 5));
        t.Confirma();
    }
    const QList<ModeloPaginado::Coluna> colunas = {{QStringLiteral("CodCliente"), QStringLiteral("Código"), {}},
                                                   {QStringLiteral("NomeCliente"), QStringLiteral("Nome"), {}}};
    const QString passeio = QStringLiteral("Cliente") + DialetoDaConexao(banco).SemIndice();
    for (const char* inicio : {"RARO", "COMUM"}) {
        SCOPED_TRACE(inicio);
        const QVariantList valores{QString::fromLatin1(inicio) + QLatin1Char('%')};
        const qint64 esperado = banco.Inteiro(QStringLiteral("SELECT count(*) FROM Cliente WHERE NomeCliente LIKE ?"), valores);
        ModeloPaginado modelo;
        modelo.DefineTamanhoPagina(7);
        modelo.ConsultaPorChave(&banco, QStringLiteral("Cliente"), colunas, QStringLiteral("NomeCliente LIKE ?"), valores,
                                QStringLiteral("NomeCliente DESC, rowid"), {}, passeio);
        EXPECT_EQ(modelo.rowCount(), 7);
        modelo.LeTudo();
        ASSERT_EQ(modelo.rowCount(), esperado);
        QSet<qint64> vistos;
        for (int i = 0; i < modelo.rowCount(); ++i) {
            vistos.insert(modelo.Rowid(i));
            ASSERT_TRUE(modelo.Texto(i, 1).startsWith(QLatin1String(inicio))) << i;
            if (i > 0) {
                const QString antes = modelo.Texto(i - 1, 1), agora = modelo.Texto(i, 1);
                ASSERT_TRUE(antes > agora || (antes == agora && modelo.Rowid(i - 1) < modelo.Rowid(i))) << i;
            }
        }
        EXPECT_EQ(vistos.size(), esperado);
    }
}

// Reading every page of a result with more pages than the cache keeps (by
// key in rowid order, more hits than are read at once; in an order of its
// own; every page kept, the connection let go): each row shows its own
// columns, the first pages (read again when shown) as the last, and the
// cache keeps its size.
TEST_F(ModeloPaginadoTeste, LeTudoAlemDoCacheCadaLinhaComSuasColunas)
{
    {
        Transacao t(banco);
        for (int i = 1001; i <= 10000; ++i)
            InsereCliente(QString::number(i), QStringLiteral("CLIENTE %1").arg(i),
                          {{QStringLiteral("Excluidos"), i % 10 == 0 ? -1 : 0},
                           {QStringLiteral("Cidade"), QStringLiteral("CIDADE %1").arg(i * 7)}});
        t.Confirma();
    }
    QVector<int> codigos; // the shown clients' codes, in rowid order
    for (int i = 1; i <= 10000; ++i)
        if (i % 10 != 0)
            codigos << i;
    const QList<ModeloPaginado::Coluna> colunas = {{QStringLiteral("CodCliente"), QStringLiteral("Código"), {}},
                                                   {QStringLiteral("NomeCliente"), QStringLiteral("Nome"), {}},
                                                   {QStringLiteral("Cidade"), QStringLiteral("Cidade"), {}}};
    enum Forma { PorChave, Decrescente, Solta };
    const struct {
        Forma forma;
        int pagina;
    } casos[] = {{PorChave, 256}, {PorChave, 100}, {Decrescente, 100}, {Solta, 100}};
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("forma %1, pagina %2").arg(c.forma).arg(c.pagina).toStdString());
        ModeloPaginado modelo;
        modelo.DefineTamanhoPagina(c.pagina);
        QVector<int> esperado = codigos;
        if (c.forma == Decrescente) {
            std::reverse(esperado.begin(), esperado.end());
            modelo.ConsultaOrdenada(&banco, QStringLiteral("Cliente"), colunas, QStringLiteral("Excluidos = 0"), {},
                                    QStringLiteral("rowid DESC"));
        } else {
            modelo.ConsultaPorChave(&banco, QStringLiteral("Cliente"), colunas, QStringLiteral("Excluidos = 0"), {});
            EXPECT_TRUE(modelo.Parcial());
        }
        modelo.fetchMore();
        if (c.forma == Solta)
            modelo.LeTudoESolta();
        else
            modelo.LeTudo();
        EXPECT_FALSE(modelo.canFetchMore());
        EXPECT_LE(modelo.PaginasGuardadas(), c.forma == Solta ? 90 : ModeloPaginado::MaxPaginasGuardadas);
        ASSERT_EQ(modelo.rowCount(), esperado.size());
        // The last pages first (as read), then every row from the first.
        const auto confere = [&](int linha) {
            const int codigo = esperado.at(linha);
            ASSERT_EQ(modelo.Texto(linha, 0), QString::number(codigo)) << linha;
            ASSERT_EQ(modelo.Texto(linha, 1), QStringLiteral("CLIENTE %1").arg(codigo)) << linha;
            ASSERT_EQ(modelo.Texto(linha, 2), codigo > 1000 ? QStringLiteral("CIDADE %1").arg(codigo * 7) : QString())
                << linha;
        };
        for (int i = modelo.rowCount() - 1; i >= modelo.rowCount() - c.pagina; --i)
            confere(i);
        for (int i = 0; i < modelo.rowCount(); ++i)
            confere(i);
        EXPECT_LE(modelo.PaginasGuardadas(), c.forma == Solta ? 90 : ModeloPaginado::MaxPaginasGuardadas);
    }
}

// Each cell reads as the engine's reader gives it (Banco::PercorreLinhas: its
// type, its value, a Null apart from an empty text, accents) whichever way
// its page came: the first page with the keys, pages as the grid scrolls,
// the rest at once past the pages kept, a page read again after it left the
// cache, rows in and out of rowid order; a row deleted after it was read
// reads invalid once its page is read again.
TEST_F(ModeloPaginadoTeste, CadaValorComoOMotorODaEmQualquerLeitura)
{
    {
        Transacao t(banco);
        for (int i = 1; i <= 1000; i += 3)
            banco.Altera(QStringLiteral("UPDATE Cliente SET Cidade = ?, Observacao = ? WHERE CodCliente = ?"),
                         {QStringLiteral("SÃO JOSÉ DA CONCEIÇÃO %1 – ½").arg(i),
                          i % 2 ? QVariant() : QVariant(QStringLiteral("")), QString::number(i)});
        t.Confirma();
    }
    const QStringList nomes = {QStringLiteral("CodCliente"), QStringLiteral("NomeCliente"), QStringLiteral("Cidade"),
                               QStringLiteral("Observacao"), QStringLiteral("Excluidos")};
    QList<ModeloPaginado::Coluna> colunas;
    for (const QString& n : nomes)
        colunas << ModeloPaginado::Coluna{n, n, {}};
    QHash<qint64, QVector<QVariant>> guardadas;
    banco.PercorreLinhas(QStringLiteral("SELECT rowid, %1 FROM Cliente").arg(nomes.join(QStringLiteral(", "))), {},
                         [&guardadas](QVector<QVariant>& l) {
                             guardadas.insert(l.at(0).toLongLong(), l.mid(1));
                             return true;
                         });
    const auto confere = [&](const ModeloPaginado& modelo, int linha) {
        const qint64 id = modelo.Rowid(linha);
        ASSERT_TRUE(guardadas.contains(id)) << linha;
        for (int c = 0; c < nomes.size(); ++c) {
            const QVariant v = modelo.Valor(linha, c), g = guardadas.value(id).at(c);
            ASSERT_EQ(v.typeId(), g.typeId()) << linha << ' ' << c;
            ASSERT_EQ(v.isNull(), g.isNull()) << linha << ' ' << c;
            ASSERT_EQ(v, g) << linha << ' ' << c;
            const QString texto = g.isNull() ? QString() : g.toString();
            ASSERT_EQ(modelo.Texto(linha, c), texto) << linha << ' ' << c;
            ASSERT_EQ(modelo.data(modelo.index(linha, c)).toString(), texto) << linha << ' ' << c;
            ASSERT_EQ(modelo.data(modelo.index(linha, c), Qt::EditRole).toString(), texto) << linha << ' ' << c;
        }
    };
    enum Forma { PorChave, Decrescente, AosPoucos };
    for (const Forma forma : {PorChave, Decrescente, AosPoucos}) {
        SCOPED_TRACE(int(forma));
        ModeloPaginado modelo;
        modelo.DefineTamanhoPagina(7); // more pages than are kept
        if (forma == PorChave)
            modelo.ConsultaPorChave(&banco, QStringLiteral("Cliente"), colunas, QStringLiteral("Excluidos = 0"), {},
                                    QStringLiteral("NomeCliente, rowid"));
        else if (forma == Decrescente)
            modelo.ConsultaOrdenada(&banco, QStringLiteral("Cliente"), colunas, QStringLiteral("Excluidos = 0"), {},
                                    QStringLiteral("rowid DESC"));
        else
            modelo.Consulta(&banco, QStringLiteral("Cliente"), colunas, QStringLiteral("Excluidos = 0"), {});
        for (int i = 0; i < modelo.rowCount(); ++i)
            confere(modelo, i);
        modelo.fetchMore();
        if (forma == AosPoucos)
            while (modelo.canFetchMore())
                modelo.fetchMore();
        else
            modelo.LeTudo();
        ASSERT_EQ(modelo.rowCount(), 900);
        for (int i = modelo.rowCount() - 1; i >= 0; --i)
            confere(modelo, i);
        // The last rows' pages left the cache meanwhile: read again.
        for (int i = modelo.rowCount() - 1; i >= modelo.rowCount() - 20; --i)
            confere(modelo, i);
        const qint64 apagada = modelo.Rowid(modelo.rowCount() - 1);
        banco.Altera(QStringLiteral("DELETE FROM Cliente WHERE rowid = ?"), {apagada});
        for (int i = 0; i < 7 * (ModeloPaginado::MaxPaginasGuardadas + 1); ++i)
            modelo.Valor(i, 0);
        EXPECT_EQ(modelo.Rowid(modelo.rowCount() - 1), apagada);
        for (int c = 0; c < nomes.size(); ++c) {
            EXPECT_FALSE(modelo.Valor(modelo.rowCount() - 1, c).isValid()) << c;
            EXPECT_EQ(modelo.Texto(modelo.rowCount() - 1, c), QString()) << c;
        }
        guardadas.remove(apagada);
        // A row in its place, so that every form reads 900 rows.
        const QString codigo = QStringLiteral("9%1").arg(int(forma));
        InsereCliente(codigo, QStringLiteral("DE VOLTA"));
        banco.PercorreLinhas(
            QStringLiteral("SELECT rowid, %1 FROM Cliente WHERE CodCliente = ?").arg(nomes.join(QStringLiteral(", "))),
            {codigo}, [&guardadas](QVector<QVariant>& l) {
                guardadas.insert(l.at(0).toLongLong(), l.mid(1));
                return true;
            });
    }
}

// Every row of <modelo> read a page at a time as the grid scrolls
// (<aosPoucos>), or its first page then the rest at once: their rowids.
QVector<qint64> RowidsLidos(ModeloPaginado& modelo, bool aosPoucos)
{
    if (aosPoucos) {
        while (modelo.canFetchMore(QModelIndex()))
            modelo.fetchMore(QModelIndex());
    } else {
        modelo.fetchMore(QModelIndex());
        modelo.LeTudo();
    }
    QVector<qint64> lidos;
    for (int i = 0; i < modelo.rowCount(); ++i)
        lidos.append(modelo.Rowid(i));
    return lidos;
}

// By key in either direction over a column with Nulls (the Nulls come
// first in ascending order, last in descending): page after page, and the
// rest at once from the middle, every hit once and in the engine's order.
TEST_F(ModeloPaginadoTeste, PorChaveDecrescenteEComNulos)
{
    banco.Altera(QStringLiteral(
        "UPDATE Cliente SET Telefone = CASE WHEN rowid % 5 = 0 THEN NULL ELSE substr('00' || (rowid % 37), length('00' || (rowid % 37)) - 2) END"));
    const QList<ModeloPaginado::Coluna> colunas = {{QStringLiteral("CodCliente"), QStringLiteral("Código"), {}}};
    // The model's keys, and the same order written out for the engine.
    const QList<std::pair<QString, QString>> ordens = {
        {QStringLiteral("Telefone DESC, rowid DESC"), QStringLiteral("Telefone DESC NULLS LAST, rowid DESC")},
        {QStringLiteral("Telefone, rowid"), QStringLiteral("Telefone NULLS FIRST, rowid")},
    };
    for (const auto& [ordem, ordemSql] : ordens) {
        QVector<qint64> esperado;
        banco.PercorreInteiros(QStringLiteral("SELECT rowid FROM Cliente WHERE Excluidos = 0 ORDER BY ") + ordemSql, {},
                               [&esperado](qint64 id) { esperado.append(id); });
        ASSERT_EQ(esperado.size(), 900);
        for (bool aosPoucos : {true, false}) {
            ModeloPaginado modelo;
            modelo.DefineTamanhoPagina(7);
            modelo.ConsultaPorChave(&banco, QStringLiteral("Cliente"), colunas, QStringLiteral("Excluidos = 0"), {},
                                    ordem);
            EXPECT_TRUE(modelo.Parcial());
            EXPECT_EQ(RowidsLidos(modelo, aosPoucos), esperado) << ordem.toStdString() << (aosPoucos ? " by pages" : " at once");
        }
    }
}

// Nulls in a later key of the order, not only in the first: every key with
// Nulls and few values, so page borders fall inside runs of equal keys and
// of Nulls; each direction, a mixed one, and Nulls placed by the order
// itself. Page after page and the rest at once from the middle, every hit
// once and in the engine's order.
TEST_F(ModeloPaginadoTeste, PorChaveComNulosEmQualquerChave)
{
    banco.Altera(QStringLiteral("UPDATE Cliente SET Telefone = CASE WHEN rowid % 4 = 0 THEN NULL ELSE 'T' || CAST(rowid % 3 AS TEXT) END, "
                                 "Celular = CASE WHEN rowid % 3 = 0 THEN NULL ELSE 'C' || CAST(rowid % 2 AS TEXT) END"));
    const QList<ModeloPaginado::Coluna> colunas = {{QStringLiteral("CodCliente"), QStringLiteral("Código"), {}}};
    // The model's keys, and the same order written out for the engine.
    const QList<std::pair<QString, QString>> ordens = {
        {QStringLiteral("Telefone, Celular, rowid"), QStringLiteral("Telefone NULLS FIRST, Celular NULLS FIRST, rowid")},
        {QStringLiteral("Telefone DESC, Celular DESC, rowid DESC"),
         QStringLiteral("Telefone DESC NULLS LAST, Celular DESC NULLS LAST, rowid DESC")},
        {QStringLiteral("Telefone, Celular DESC, rowid"),
         QStringLiteral("Telefone NULLS FIRST, Celular DESC NULLS LAST, rowid")},
        {QStringLiteral("Telefone NULLS LAST, Celular NULLS LAST, rowid"),
         QStringLiteral("Telefone NULLS LAST, Celular NULLS LAST, rowid")},
        {QStringLiteral("Celular DESC NULLS FIRST, Telefone DESC, rowid DESC"),
         QStringLiteral("Celular DESC NULLS FIRST, Telefone DESC NULLS LAST, rowid DESC")},
    };
    for (const auto& [ordem, ordemSql] : ordens) {
        QVector<qint64> esperado;
        banco.PercorreInteiros(QStringLiteral("SELECT rowid FROM Cliente WHERE Excluidos = 0 ORDER BY ") + ordemSql, {},
                               [&esperado](qint64 id) { esperado.append(id); });
        ASSERT_EQ(esperado.size(), 900);
        for (int pagina : {7, 64}) {
            for (bool aosPoucos : {true, false}) {
                ModeloPaginado modelo;
                modelo.DefineTamanhoPagina(pagina);
                modelo.ConsultaPorChave(&banco, QStringLiteral("Cliente"), colunas, QStringLiteral("Excluidos = 0"), {},
                                        ordem);
                EXPECT_EQ(RowidsLidos(modelo, aosPoucos), esperado) << ordem.toStdString() << " pages of " << pagina
                                           << (aosPoucos ? " one by one" : ", the rest at once");
            }
        }
    }
}

// A result in stretches: each stretch in its own order, one after the
// other, page borders falling inside a stretch, on its end and past empty
// stretches; read a page at a time or the rest at once (finding a row of the
// last stretch reads it first).
TEST_F(ModeloPaginadoTeste, EmTrechosCadaUmNaSuaOrdem)
{
    const QList<ModeloPaginado::Coluna> colunas = {{QStringLiteral("CodCliente"), QStringLiteral("Código"), {}},
                                                   {QStringLiteral("NomeCliente"), QStringLiteral("Nome"), {}}};
    // Codes 1 to 1000: a stretch is a range of codes, by code descending
    // or by rowid.
    const auto trecho = [this](int de, int ate, bool decrescente) {
        return ModeloPaginado::Trecho{
            QStringLiteral("Cliente"),
            QStringLiteral("Excluidos = 0 AND %1 BETWEEN %2 AND %3")
                .arg(DialetoDaConexao(banco).Inteiro(QStringLiteral("CodCliente")))
                .arg(de)
                .arg(ate),
            decrescente ? QStringLiteral("CodCliente DESC, rowid DESC") : QStringLiteral("rowid")};
    };
    const QList<QList<ModeloPaginado::Trecho>> casos = {
        {trecho(1, 15, false), trecho(500, 400, false), trecho(20, 31, true)}, // 14 (10 deleted), none, 10
        {trecho(41, 43, true), trecho(101, 125, false), trecho(600, 603, false)},
        {trecho(700, 600, false)},
    };
    for (const auto& trechos : casos) {
        QVector<qint64> esperado;
        for (const ModeloPaginado::Trecho& t : trechos) {
            // The stretch's order written out for the engine.
            const QString ordem = t.ordem == QLatin1String("rowid") ? t.ordem
                                                                     : QStringLiteral("CodCliente DESC NULLS LAST, rowid DESC");
            banco.PercorreInteiros(QStringLiteral("SELECT rowid FROM Cliente WHERE %1 ORDER BY %2").arg(t.condicao, ordem),
                                   {}, [&esperado](qint64 id) { esperado.append(id); });
        }
        for (bool aosPoucos : {true, false}) {
            ModeloPaginado modelo;
            modelo.DefineTamanhoPagina(7);
            modelo.ConsultaEmTrechos(&banco, QStringLiteral("Cliente"), colunas, QStringLiteral("Excluidos = 0"),
                                     trechos);
            EXPECT_EQ(modelo.rowCount(), std::min<qsizetype>(7, esperado.size()));
            EXPECT_EQ(modelo.Parcial(), esperado.size() >= 7);
            if (aosPoucos) {
                while (modelo.canFetchMore(QModelIndex()))
                    modelo.fetchMore(QModelIndex());
            } else if (!esperado.isEmpty()) {
                const qint64 fim = esperado.constLast();
                const QString codigo =
                    banco.Valor(QStringLiteral("SELECT CodCliente FROM Cliente WHERE rowid = ?"), {fim}).toString();
                EXPECT_EQ(modelo.Procura(0, [&codigo](const QString& t) { return t == codigo; }), esperado.size() - 1);
                modelo.LeTudo();
            }
            EXPECT_FALSE(modelo.Parcial());
            QVector<qint64> lidos;
            for (int i = 0; i < modelo.rowCount(); ++i)
                lidos.append(modelo.Rowid(i));
            EXPECT_EQ(lidos, esperado) << trechos.size() << (aosPoucos ? " by pages" : " at once");
        }
    }
}

// The stock list's way: every row of the result from the start, in an order
// of the search, its pages read as shown; narrowed and searched in the
// database without reading the pages.
TEST_F(ModeloPaginadoTeste, TodasAsLinhasNaOrdemPedidaEstreitaEProcura)
{
    ModeloPaginado modelo;
    modelo.TodasAsLinhas(true);
    modelo.ConsultaOrdenada(&banco, QStringLiteral("Cliente"),
                            {{QStringLiteral("CodCliente"), QStringLiteral("Código"), {}},
                             {QStringLiteral("NomeCliente"), QStringLiteral("Nome"), {}}},
                            QStringLiteral("Excluidos = 0"), {}, DialetoDaConexao(banco).Inteiro(QStringLiteral("CodCliente")) + QStringLiteral(" DESC, rowid"));
    EXPECT_EQ(modelo.rowCount(), 900);
    EXPECT_FALSE(modelo.canFetchMore());
    EXPECT_EQ(modelo.Texto(0, 0), QStringLiteral("999"));
    EXPECT_EQ(modelo.Texto(255, 0), QStringLiteral("716")); // the first page's last row
    EXPECT_EQ(modelo.Texto(256, 0), QStringLiteral("715")); // read when asked
    EXPECT_EQ(modelo.Texto(899, 0), QStringLiteral("1"));

    // Narrowed twice: both conditions hold, the order stays, a row written
    // since the search stays out.
    banco.Altera(QStringLiteral("INSERT INTO Cliente (CodCliente, NomeCliente, Excluidos) VALUES ('5000', 'X', 0)"));
    const QString codigo = DialetoDaConexao(banco).Inteiro(QStringLiteral("CodCliente"));
    modelo.Estreita(codigo + QStringLiteral(" > ?"), {500});
    modelo.Estreita(codigo + QStringLiteral(" <= ?"), {5000});
    ASSERT_EQ(modelo.rowCount(), 450);
    EXPECT_EQ(modelo.Texto(0, 0), QStringLiteral("999"));
    EXPECT_EQ(modelo.Texto(449, 0), QStringLiteral("501"));

    const auto comeca = [](const char* prefixo) {
        return [p = QString::fromLatin1(prefixo)](const QString& t) { return t.startsWith(p); };
    };
    EXPECT_EQ(modelo.Procura(1, comeca("CLIENTE 6")), 270);   // 699, the first of them in the list
    EXPECT_EQ(modelo.Procura(1, comeca("CLIENTE 5000")), -1); // not in the list
    EXPECT_EQ(modelo.Procura(1, comeca("CLIENTE 40")), -1);   // narrowed out
    EXPECT_THROW(modelo.Estreita(QStringLiteral("SemColuna = 1"), {}), ErroBanco);
    EXPECT_EQ(modelo.rowCount(), 450);
}

// The stock list's "show everything": the exact count and every row from the
// start, though only the first page's keys are read at once; the rest are
// read when a row past them is first asked for (as of then), in the order
// asked, and the list keeps the count it opened with.
TEST_F(ModeloPaginadoTeste, TodasAsLinhasPorChaveLeORestoDasChavesQuandoPedido)
{
    const QString ordem = QStringLiteral("NomeCliente, rowid");
    const auto esperado = [this] {
        QVector<qint64> ids;
        banco.PercorreInteiros(QStringLiteral("SELECT rowid FROM Cliente WHERE Excluidos = 0 ORDER BY NomeCliente NULLS FIRST, rowid"), {},
                               [&ids](qint64 id) { ids.append(id); });
        return ids;
    };
    const QVector<qint64> antes = esperado();
    ASSERT_EQ(antes.size(), 900);
    enum Pedido { Linha, Impressao, Procura, Estreita };
    for (Pedido pedido : {Linha, Impressao, Procura, Estreita}) {
        SCOPED_TRACE(int(pedido));
        Transacao t(banco);
        ModeloPaginado modelo;
        modelo.TodasAsLinhas(true);
        modelo.DefineTamanhoPagina(100);
        modelo.ConsultaPorChave(&banco, QStringLiteral("Cliente"),
                                {{QStringLiteral("NomeCliente"), QStringLiteral("Nome"), {}}},
                                QStringLiteral("Excluidos = 0"), {}, ordem);
        EXPECT_EQ(modelo.rowCount(), 900);
        EXPECT_EQ(modelo.ContaTotal(), 900);
        EXPECT_FALSE(modelo.canFetchMore());
        EXPECT_EQ(modelo.Rowid(99), antes.at(99));
        // A row past the first page, deleted now: the keys read later leave
        // it out, and the list still has the rows it was opened with.
        const qint64 apagada = antes.at(500);
        banco.Altera(QStringLiteral("DELETE FROM Cliente WHERE rowid = ?"), {apagada});
        QVector<qint64> depois = esperado();
        depois.append(0);
        switch (pedido) {
        case Linha:
            EXPECT_EQ(modelo.Rowid(500), depois.at(500));
            break;
        case Impressao:
            for (int i = 0; i < modelo.ContaTotal(); ++i)
                ASSERT_EQ(modelo.Texto(i, 0),
                          banco.Valor(QStringLiteral("SELECT NomeCliente FROM Cliente WHERE rowid = ?"), {depois.at(i)})
                              .toString())
                    << i;
            break;
        case Procura:
            EXPECT_EQ(modelo.Procura(0, [](const QString& t) { return t == QLatin1String("CLIENTE 999"); }), 898);
            break;
        case Estreita:
            modelo.Estreita(QStringLiteral("NomeCliente LIKE ?"), {QStringLiteral("CLIENTE 99%")});
            EXPECT_EQ(modelo.rowCount(), 10);
            EXPECT_EQ(modelo.Texto(9, 0), QStringLiteral("CLIENTE 999"));
            depois = {};
            break;
        }
        if (!depois.isEmpty()) {
            EXPECT_EQ(modelo.rowCount(), 900);
            EXPECT_EQ(modelo.ContaTotal(), 900);
            QVector<qint64> lidos;
            for (int i = 0; i < modelo.rowCount(); ++i)
                lidos.append(modelo.Rowid(i));
            EXPECT_EQ(lidos, depois);
            EXPECT_EQ(modelo.Texto(899, 0), QString()); // the row deleted leaves an empty one at the end
        }
    }
}

// A result whose rowids the caller read (a row listed more than once, as a
// sale line once per unit): shown in that order, narrowed by the search's
// own condition with the repeats kept.
TEST_F(ModeloPaginadoTeste, ResultadoLidoRepeteLinhasEEstreita)
{
    const auto id = [this](int codigo) {
        return banco.Inteiro(QStringLiteral("SELECT rowid FROM Cliente WHERE CodCliente = ?"), {QString::number(codigo)});
    };
    const auto codigos = [](const ModeloPaginado& m) {
        QStringList c;
        for (int i = 0; i < m.rowCount(); ++i)
            c << m.Texto(i, 0);
        return c;
    };
    ModeloPaginado modelo;
    modelo.TodasAsLinhas(true);
    modelo.ConsultaLida(&banco, QStringLiteral("Cliente"), {{QStringLiteral("CodCliente"), QStringLiteral("Código"), {}}},
                        QStringLiteral("Excluidos = 0"), {}, {id(3), id(3), id(1), id(701), id(701), id(701)});
    EXPECT_EQ(codigos(modelo), (QStringList{"3", "3", "1", "701", "701", "701"}));
    EXPECT_EQ(modelo.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
    modelo.Estreita(DialetoDaConexao(banco).Inteiro(QStringLiteral("CodCliente")) + QStringLiteral(" > ?"), {2});
    EXPECT_EQ(codigos(modelo), (QStringList{"3", "3", "701", "701", "701"}));
}

// A result in rowid order is sorted by the program, whatever order the index
// gave: dense rowids through a bit table, sparse or extreme ones by sorting.
TEST(OrdenaRowids, OrdemCrescenteCadaUmUmaVez)
{
    const qint64 menor = std::numeric_limits<qint64>::min(), maior = std::numeric_limits<qint64>::max();
    QVector<qint64> embaralhados;
    for (qint64 i = 0; i < 5000; ++i)
        embaralhados << (i * 7919) % 5000 + 1;
    const QVector<QVector<qint64>> casos = {
        {},
        {42},
        {1, 2, 3, 9},
        {9, 3, 2, 1},
        embaralhados,
        {5, 3, 5, 1, 3},                   // the same rowid twice
        {1, 2, 2, 3},                      // sorted, with a repeat
        {1000000000000, 7, -3, 500},       // far apart
        {maior, 0, menor, -1, maior - 1},  // the whole range of rowids
    };
    for (const QVector<qint64>& caso : casos) {
        QVector<qint64> esperado = caso;
        std::sort(esperado.begin(), esperado.end());
        esperado.erase(std::unique(esperado.begin(), esperado.end()), esperado.end());
        QVector<qint64> ids = caso;
        ModeloPaginado::OrdenaRowids(ids);
        EXPECT_EQ(ids, esperado) << caso.size();
    }
}

} // namespace

} // namespace registers
