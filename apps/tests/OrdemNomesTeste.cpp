// Every list of names the main program shows comes in one Portuguese order,
// the same on the shared file and on a server (both passes of the run): a
// list of names with accents, capitals and blanks, written in another
// order, is read back by each list's own data class in that order.
#include "checkout/ConsultaMovimento.h"
#include "nucleo/Banco.h"
#include "orders/CatalogosEntrada.h"
#include "orders/PesquisaDefeitoDados.h"
#include "orders/VisitaTecnico.h"
#include "products/GrupoProdutoDados.h"
#include "registers/AgendaDados.h"
#include "registers/PesquisaListaDados.h"
#include "janelas/CadastroDados.h"
#include "janelas/ModeloPaginado.h"
#include "schema/testes/BancoLoja.h"
#include "shell/Usuarios.h"

#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>
#include "apps/EspacoNomes.h"

namespace apps {

namespace {

// The one order of names, as the staff read it.
const QStringList& NomesEmOrdem()
{
    static const QStringList nomes = [] {
        QStringList r;
        for (const char* n : {"a", "á", "ana", "Ana", "Ana Maria", "Ana-Maria", "Ânia", "avila", "Avila", "Ávila",
                              "b", "B", "cação", "çaí", "caio", "Caio", "erico", "Érico", "Eva", "n", "ñ", "o'Neil",
                              "ONEIL", "oz", "Öz", "Z", "ze", "Zé"})
            r << QString::fromUtf8(n);
        return r;
    }();
    return nomes;
}

class OrdemNomes : public schema::BancoLoja<> {
protected:
    void SetUp() override { PreparaBanco(schema::ModeloBancoNovo()); }

    // Writes the names into <tabela>.<coluna> (with <outras> fixed values),
    // the last first, then every other one.
    void Escreve(const QString& tabela, const QString& coluna, const QString& outras = {},
                 const QString& valores = {})
    {
        QStringList nomes = NomesEmOrdem();
        std::reverse(nomes.begin(), nomes.end());
        for (int i = 0; i < nomes.size(); i += 2)
            nomes.move(i, nomes.size() - 1);
        int n = 0;
        for (const QString& nome : nomes)
            banco.Altera(QStringLiteral("INSERT INTO %1 (%2%3) VALUES (?%4)")
                             .arg(tabela, coluna, outras.isEmpty() ? QString() : QStringLiteral(", ") + outras,
                                  valores.isEmpty() ? QString() : QStringLiteral(", ") + valores.arg(++n)),
                         {nome});
    }

    // The names of the list in its order, those of the test alone.
    static QStringList SoOsDoTeste(const QStringList& lidos)
    {
        const QSet<QString> nossos(NomesEmOrdem().cbegin(), NomesEmOrdem().cend());
        QStringList r;
        for (const QString& n : lidos)
            if (nossos.contains(n))
                r << n;
        return r;
    }
};

TEST_F(OrdemNomes, CadaListaDeNomesNaOrdemDoPortugues)
{
    Escreve(QStringLiteral("Contato"), QStringLiteral("Nome"));
    Escreve(QStringLiteral("Fornecedor"), QStringLiteral("NomeEmpresa"), QStringLiteral("CodFornecedor, Excluidos"),
            QStringLiteral("%1, 0"));
    Escreve(QStringLiteral("Cliente"), QStringLiteral("NomeCliente"), QStringLiteral("CodCliente, Excluidos"),
            QStringLiteral("'%1', 0"));
    Escreve(QStringLiteral("DefeitoSolucionado"), QStringLiteral("Marca"), QStringLiteral("CodDefeito"),
            QStringLiteral("%1"));
    Escreve(QStringLiteral("Usuario"), QStringLiteral("NomeUsuario"), QStringLiteral("CodUsuario"),
            QStringLiteral("'%1'"));
    Escreve(QStringLiteral("MarcaProduto"), QStringLiteral("MarcaAparelho"));
    Escreve(QStringLiteral("GrupoProdutos"), QStringLiteral("Grupo"));

    QMap<QString, QStringList> listas;
    {
        // The contacts' register, stepped from its first row.
        janelas::CadastroDados agenda(banco, registers::DescricaoAgenda());
        QStringList r;
        for (auto linha = agenda.PrimeiroAtivo(); linha && r.size() <= NomesEmOrdem().size();) {
            const auto registro = agenda.Le(*linha);
            if (!registro)
                break;
            r << registro->Texto(QStringLiteral("Nome"));
            linha = agenda.VizinhoAtivo(registro->codigo, registro->linha, false);
        }
        listas.insert(QStringLiteral("cadastro da agenda"), r);
    }
    for (const registers::DescricaoLista* d :
         {&registers::PesquisaListaDados::Contatos(), &registers::PesquisaListaDados::Fornecedores()}) {
        const int coluna = int(std::find(d->colunas.cbegin(), d->colunas.cend(), d->ordem) - d->colunas.cbegin());
        QStringList r;
        for (const registers::LinhaLista& l : registers::PesquisaListaDados::Le(banco, *d))
            r << l.at(size_t(coluna));
        listas.insert(QStringLiteral("lista de ") + d->tabela, r);
    }
    {
        // The visit's customers, a few at a time by key.
        janelas::ModeloPaginado modelo;
        modelo.DefineTamanhoPagina(4);
        orders::VisitaTecnico::ConsultaClientes(modelo, banco);
        while (modelo.canFetchMore({}))
            modelo.fetchMore({});
        QStringList r;
        for (int i = 0; i < modelo.rowCount(); ++i)
            r << modelo.Texto(i, 0);
        listas.insert(QStringLiteral("clientes da visita"), r);
    }
    {
        orders::ModeloDefeitos modelo;
        modelo.Preenche(banco);
        QStringList r;
        for (int i = 0; i < modelo.Total(); ++i)
            r << modelo.Marca(i);
        listas.insert(QStringLiteral("defeitos solucionados"), r);
    }
    {
        QStringList r;
        for (const shell::LinhaUsuario& u : shell::Usuarios(banco).Lista())
            r << u.nome;
        listas.insert(QStringLiteral("usuários"), r);
    }
    listas.insert(QStringLiteral("funcionários do movimento"), checkout::ConsultaMovimento::Funcionarios(banco));
    listas.insert(QStringLiteral("marcas da entrada"), orders::CatalogosEntrada::Marcas(banco));
    {
        QStringList r;
        for (const products::LinhaGrupo& g : products::GrupoProdutoDados(banco).Grupos())
            r << g.grupo;
        listas.insert(QStringLiteral("grupos de produtos"), r);
    }
    for (auto i = listas.cbegin(); i != listas.cend(); ++i)
        EXPECT_EQ(SoOsDoTeste(i.value()), NomesEmOrdem()) << i.key().toStdString();
}

} // namespace

} // namespace apps
