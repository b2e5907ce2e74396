#include "registers/PesquisaClienteDados.h"

#include "janelas/JanelaPesquisa.h"
#include "nucleo/CondicoesBusca.h"
#include "nucleo/Valores.h"
#include "nucleo/Dialeto.h"
#include "registers/EspacoNomes.h"

namespace registers {

namespace PesquisaClienteDados {

namespace {

// The condition of a key: the name by its folded copy, the code and the
// numbers through the customers' trigram index.
CondicoesBusca::Fonte Condicao(const Dialeto& d, int chave, const QString& texto, QVariantList& valores)
{
    const QString coluna = Chaves().at(chave).coluna;
    if (Chaves().at(chave).comeca)
        return CondicoesBusca::ComecaDobrado(d, QStringLiteral("Cliente"), coluna, QStringLiteral("NomeBusca"),
                                             QStringLiteral("IxBusca_Cliente_Nome"), texto, valores);
    return CondicoesBusca::ContemTexto(d, {QStringLiteral("Cliente"), QStringLiteral("BuscaCliente"), true,
                                        QStringLiteral("IxBusca_Cliente_Numeros")},
                              coluna, texto, valores);
}

} // namespace

const std::array<ChavePesquisaCliente, 6>& Chaves()
{
    static const std::array<ChavePesquisaCliente, 6> chaves = {{
        {QStringLiteral("Código"), QStringLiteral("Busca por código do cliente."), QStringLiteral("CodCliente"), false,
         {2, 3, 4, 5}},
        {QStringLiteral("Nome"), QStringLiteral("Busca pelo nome do cliente."), QStringLiteral("NomeCliente"), true,
         {2, 3, 4, 5}},
        {QStringLiteral("Tel"), QStringLiteral("Busca pelo numero de telefone nº1 do cliente"),
         QStringLiteral("Telefone"), false, {2, 3, 4, 5}},
        {QStringLiteral("Tel/Fax"), QString(), QStringLiteral("TelFax"), false, {3, 4, 2, 5}},
        {QStringLiteral("Celular"), QString(), QStringLiteral("Celular"), false, {3, 2, 4, 5}},
        {QStringLiteral("CPF/CNPJ"), QStringLiteral("Busca por CPF ou CGC do cliente."), QStringLiteral("CnpjCpf"),
         false, {3, 4, 5, 2}},
    }};
    return chaves;
}

std::array<int, 6> Larguras(int chave)
{
    return LargurasDaChave<6>({850, 4700, 0, 0, 0, 0}, Chaves().at(chave).colunas);
}

int Busca(ModeloPaginado& modelo, Banco& banco, int chave, const QString& texto)
{
    const auto telefone = [](const QVariant& v) { return MascaraTelefone(v.toString()); };
    const auto cpfCnpj = [](const QVariant& v) { return MascaraCpfCnpj(v.toString()); };
    const ModeloPaginado::Coluna numeros[4] = {
        {QStringLiteral("Telefone"), QStringLiteral("Telefone"), telefone},
        {QStringLiteral("Celular"), QStringLiteral("Celular"), telefone},
        {QStringLiteral("TelFax"), QStringLiteral("Tel/Fax"), telefone},
        {QStringLiteral("CnpjCpf"), QStringLiteral("Cpf/Cnpj"), cpfCnpj},
    };
    QList<ModeloPaginado::Coluna> colunas(6);
    colunas[0] = {QStringLiteral("CodCliente"), QStringLiteral("Código"), {}};
    colunas[1] = {QStringLiteral("NomeCliente"), QStringLiteral("Nome"), {}};
    const auto& posicoes = Chaves().at(chave).colunas;
    for (int i = 0; i < 4; ++i)
        colunas[posicoes[i]] = numeros[i];
    // Phones and tax numbers are stored as digits: what the user typed is
    // searched without its separators ("3333-4444" finds 33334444).
    // An alphanumeric CNPJ keeps its letters.
    const QString procura = chave == 5 ? CondicoesBusca::NumeroCpfCnpj(texto) : chave >= 2 ? CondicoesBusca::Numero(texto) : texto;
    QVariantList valores;
    const CondicoesBusca::Fonte fonte = Condicao(DialetoDaConexao(banco), chave, procura, valores);
    // Each letter typed searches again: the name's range is planned once
    // on the server (a number's trigram search is planned for its text: a
    // common one is read best another way).
    modelo.UmPlanoPorBusca(chave == Nome && fonte.umPlano);
    modelo.ConsultaPorChave(&banco, QStringLiteral("Cliente"), colunas, fonte.onde, valores, QStringLiteral("rowid"),
                            fonte.de, fonte.dePagina, fonte.ondePagina);
    return modelo.ContaTotal();
}

} // namespace PesquisaClienteDados

} // namespace registers
