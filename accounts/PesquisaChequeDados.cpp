/*
 * Turns a search key and a typed text into the condition, columns and widths of the cheque grid.
 * The table in Chaves drives it: Busca takes the searched column and the grid positions from it,
 * and Larguras the same positions, so data and widths stay in step. Both use the key as an index,
 * and one outside the table makes at() throw std::out_of_range.
 */
#include "accounts/PesquisaChequeDados.h"

#include "janelas/JanelaPesquisa.h"
#include "nucleo/CondicoesBusca.h"
#include "nucleo/Valores.h"
#include "nucleo/Dialeto.h"
#include "accounts/EspacoNomes.h"

namespace accounts {

namespace PesquisaChequeDados {

// The rows stand in the order of the enum Chave. Each position list must hold 2, 3, 4 and 5 once,
// since 0, 1, 6 and 7 belong to the cheque's key; a repeated number would overwrite one column and
// leave another undefined.
const std::array<ChavePesquisaCheque, 6>& Chaves()
{
    static const std::array<ChavePesquisaCheque, 6> chaves = {{
        {QStringLiteral("Código"), QStringLiteral("Busca por código do cliente."), QStringLiteral("CodCliente"),
         {2, 3, 4, 5}},
        {QStringLiteral("Nome"), QStringLiteral("Busca pelo nome do cliente."), QStringLiteral("NomeCliente"),
         {2, 3, 4, 5}},
        {QStringLiteral("Titular"), QStringLiteral("Busca pelo numero de telefone nº1 do cliente"),
         QStringLiteral("TitularConta"), {2, 3, 4, 5}},
        {QStringLiteral("Nº Conta"), QStringLiteral("Busca por CPF ou CGC do cliente."), QStringLiteral("NumeroConta"),
         {3, 2, 4, 5}},
        {QStringLiteral("Nº Cheque"), QStringLiteral("Busca por CPF ou CGC do cliente."),
         QStringLiteral("NumeroCheque"), {3, 4, 2, 5}},
        {QStringLiteral("CPF/CNPJ"), QStringLiteral("Busca por CPF ou CGC do cliente."),
         QStringLiteral("CPFCNPJTitular"), {3, 4, 5, 2}},
    }};
    return chaves;
}

std::array<int, 8> Larguras(int chave)
{
    // The last two widths keep the set number and due date nearly invisible while the model still
    // carries them for the register.
    return LargurasDaChave<8>({850, 4700, 0, 0, 0, 0, 10, 10}, Chaves().at(chave).colunas);
}

int Busca(ModeloPaginado& modelo, Banco& banco, int chave, const QString& texto)
{
    const ModeloPaginado::Coluna dados[4] = {
        {QStringLiteral("TitularConta"), QStringLiteral("Titular"), {}},
        {QStringLiteral("NumeroConta"), QStringLiteral("NºConta"), {}},
        {QStringLiteral("NumeroCheque"), QStringLiteral("NºCheque"), {}},
        {QStringLiteral("CPFCNPJTitular"), QStringLiteral("Cpf/Cnpj"),
         [](const QVariant& v) { return v.toString().isEmpty() ? QString() : MascaraCpfCnpj(v.toString()); }},
    };
    QList<ModeloPaginado::Coluna> colunas(8);
    colunas[ColCodCliente] = {QStringLiteral("CodCliente"), QStringLiteral("Código"), {}};
    colunas[ColNome] = {QStringLiteral("NomeCliente"), QStringLiteral("Nome"), {}};
    colunas[ColCodCadastro] = {QStringLiteral("CodCadastro"), QString(), {}};
    colunas[ColVencimento] = {QStringLiteral("DataVencimento"), QString(), {}};
    const auto& posicoes = Chaves().at(chave).colunas;
    // For CpfCnpj the positions are 3, 4, 5, 2: holder goes to column 3, account to 4, cheque
    // number to 5 and the tax number to 2, beside the name.
    for (int i = 0; i < 4; ++i)
        colunas[posicoes[i]] = dados[i];
    // Tax numbers are stored as digits: a typed mask is searched without
    // its separators.
    const QString procura = chave == CpfCnpj ? CondicoesBusca::NumeroCpfCnpj(texto) : texto;
    QVariantList valores;
    const Dialeto& d = DialetoDaConexao(banco);
    const CondicoesBusca::Contem onde{QStringLiteral("CadastroCheque"), QStringLiteral("BuscaCheque"), true,
                                      QStringLiteral("IxBusca_Cheque_Chaves")};
    // The names, letters' case and accents aside, in their folded copies.
    const QString dobrada = chave == Nome ? QStringLiteral("NomeBusca")
                            : chave == Titular ? QStringLiteral("TitularBusca")
                                               : QString();
    // With Nome, dobrada is NomeBusca and the index named is IxBusca_CadastroCheque_SemNomeBusca,
    // so a folded column and its index have to be renamed together.
    const CondicoesBusca::Fonte fonte =
        dobrada.isEmpty()
            ? CondicoesBusca::ContemTexto(d, onde, Chaves().at(chave).coluna, procura, valores)
            : CondicoesBusca::ContemDobrado(d, onde, Chaves().at(chave).coluna, dobrada,
                                            QStringLiteral("IxBusca_CadastroCheque_Sem") + dobrada, procura, valores);
    modelo.Consulta(&banco, QStringLiteral("CadastroCheque"), colunas, fonte.onde, valores, fonte.de);
    return modelo.ContaTotal();
}

} // namespace PesquisaChequeDados

} // namespace accounts
