/*
 * Describes the customer table to the shared register code, builds the texts and values handed to
 * other windows, and fills the model behind the history grid. Customer data travels in a
 * CamposCliente: a caller can fill one, or EndTelCliente fills it from a stored row read through
 * DescricaoCliente and lets MontaEndTel lay it out. No state is kept here between calls;
 * HistoricoCliente works on a model it holds by reference, so that model must outlive it.
 */
#include "registers/ClienteDados.h"
#include "nucleo/Valores.h"
#include "registers/EspacoNomes.h"

namespace registers {

DescricaoCadastro DescricaoCliente()
{
    DescricaoCadastro d;
    d.tabela = QStringLiteral("Cliente");
    d.colunaCodigo = QStringLiteral("CodCliente");
    d.codigoNumerico = false;
    // EndTelCliente asks for its fields by these same names, so a renamed column has to change
    // there too.
    d.colunas = {QStringLiteral("NomeCliente"), QStringLiteral("Endereco"),  QStringLiteral("Numero"),
                 QStringLiteral("Complemento"), QStringLiteral("Bairro"),    QStringLiteral("Cep"),
                 QStringLiteral("Cidade"),      QStringLiteral("Estado"),    QStringLiteral("Telefone"),
                 QStringLiteral("TelFax"),      QStringLiteral("Celular"),   QStringLiteral("CnpjCpf"),
                 QStringLiteral("RGIE"),        QStringLiteral("Email"),     QStringLiteral("SiteBlog"),
                 QStringLiteral("Observacao"),  QStringLiteral("DataCadastro"), QStringLiteral("BloqCliente"),
                 QStringLiteral("Alterado")};
    d.excluiLogico = true;
    d.dobradas = {{QStringLiteral("NomeCliente"), QStringLiteral("NomeBusca")}};
    return d;
}

Entregas::ClienteParaOs MontaClienteParaOs(const CamposCliente& c)
{
    Entregas::ClienteParaOs r;
    r.codigo = c.codigo;
    r.nome = c.nome;
    r.cpfCnpj = c.cpfCnpj;
    // "Rua A" with complement "Apto 2" goes out as the single text "Rua A-Apto 2"; the receiver
    // gets no separate complement.
    r.endereco = c.endereco + QLatin1Char('-') + c.complemento;
    r.numero = c.numero;
    r.bairro = c.bairro;
    r.cidade = c.cidade;
    r.telefone = c.telefone;
    r.celular = c.celular;
    return r;
}

QString MontaEndTel(const CamposCliente& c)
{
    const QString quebra = QStringLiteral("\r\n");
    // Four breaks give five lines whatever is filled in: an empty complement leaves line three
    // blank, and the city stays on line five. Phones and CEP go in as received, so masking them is
    // the caller's job.
    return QStringLiteral("Tel: ") + c.telefone + QStringLiteral("  Cel: ") + c.celular + quebra + c.endereco
        + QStringLiteral(" nº ") + c.numero + quebra + c.complemento + quebra + c.bairro + QLatin1Char('-') + c.cep
        + quebra + c.cidade + QLatin1Char('/') + c.estado;
}

QString EstadoDoCep(const QString& cep)
{
    struct Faixa {
        int de, ate;
        const char* estado;
    };
    // Both ends are inclusive and no two ranges overlap, so the order of the rows does not affect
    // the result. A state may own several ranges, as AM does around RR. The first range is written
    // 1000 because a leading zero would make the literal octal.
    static constexpr Faixa faixas[] = {
        {1000, 19999, "SP"},  {20000, 28999, "RJ"}, {29000, 29999, "ES"}, {30000, 39999, "MG"},
        {40000, 48999, "BA"}, {49000, 49999, "SE"}, {50000, 56999, "PE"}, {57000, 57999, "AL"},
        {58000, 58999, "PB"}, {59000, 59999, "RN"}, {60000, 63999, "CE"}, {64000, 64999, "PI"},
        {65000, 65999, "MA"}, {66000, 68899, "PA"}, {68900, 68999, "AP"}, {69000, 69299, "AM"},
        {69300, 69399, "RR"}, {69400, 69899, "AM"}, {69900, 69999, "AC"}, {70000, 72799, "DF"},
        {72800, 72999, "GO"}, {73000, 73699, "DF"}, {73700, 76799, "GO"}, {76800, 76999, "RO"},
        {77000, 77999, "TO"}, {78000, 78899, "MT"}, {79000, 79999, "MS"}, {80000, 87999, "PR"},
        {88000, 89999, "SC"}, {90000, 99999, "RS"},
    };
    const QString digitos = SoDigitos(cep);
    if (digitos.size() < 5)
        return {};
    // The conversion drops leading zeros: "01310-100" gives 1310, which is SP, and "69310-000"
    // gives 69310, which is RR.
    const int prefixo = digitos.left(5).toInt();
    for (const Faixa& f : faixas)
        if (prefixo >= f.de && prefixo <= f.ate)
            return QString::fromLatin1(f.estado);
    // Reached for a prefix between ranges, such as 78950, or below 1000.
    return {};
}

std::optional<QString> EndTelCliente(Banco& banco, const QString& codigo, const QString& nome)
{
    CadastroDados clientes(banco, DescricaoCliente());
    const std::optional<Registro> r = clientes.LePorCodigo(codigo, QStringLiteral("NomeCliente"), nome);
    if (!r)
        return std::nullopt;
    const auto texto = [&r](const char* coluna) { return r->Texto(QString::fromLatin1(coluna)); };
    // An empty phone skips the mask and stays empty; the CEP below is treated the same way.
    const auto telefone = [&texto](const char* coluna) {
        const QString t = texto(coluna);
        return t.isEmpty() ? t : MascaraTelefone(t);
    };
    // Only the fields MontaEndTel prints, plus code and name, are filled; telFax and cpfCnpj stay
    // empty.
    CamposCliente c;
    c.codigo = r->codigo;
    c.nome = texto("NomeCliente");
    c.endereco = texto("Endereco");
    c.numero = texto("Numero");
    c.complemento = texto("Complemento");
    c.bairro = texto("Bairro");
    c.cep = texto("Cep").isEmpty() ? QString() : MascaraCep(texto("Cep"));
    c.cidade = texto("Cidade");
    c.estado = texto("Estado");
    c.telefone = telefone("Telefone");
    c.celular = telefone("Celular");
    return MontaEndTel(c);
}

// For 120, 3 and "user1" the result is "Cadastro de cliente    120   registros  --  Histórico
// Cliente 3   -  Alterado por: user1".
QString LegendaHistorico(int registros, int ordens, const QString& alteradoPor)
{
    return QStringLiteral("Cadastro de cliente    ") + QString::number(registros) + QStringLiteral("   registros")
        + QStringLiteral("  --  Histórico Cliente ") + QString::number(ordens) + QStringLiteral("   -  Alterado por: ")
        + alteradoPor;
}

QStringList HistoricoCliente::Cabecalhos()
{
    return {QStringLiteral("O.S"), QStringLiteral("Tipo"), QStringLiteral("Marca"), QStringLiteral("Série"),
            QStringLiteral("Valor"), QString()};
}

int HistoricoCliente::Preenche(Banco& banco, const QString& codCliente)
{
    const QStringList cab = Cabecalhos();
    // The entries must stand in the order of the enum Coluna, since the position in this list is
    // the column number that readers of the model use.
    const QList<ModeloPaginado::Coluna> colunas = {
        {QStringLiteral("CodOs"), cab.at(ColOs), {}},          {QStringLiteral("Tipo"), cab.at(ColTipo), {}},
        {QStringLiteral("Marca"), cab.at(ColMarca), {}},       {QStringLiteral("NumeroSerie"), cab.at(ColSerie), {}},
        {QStringLiteral("ValorPagar"), cab.at(ColValor), {}},  {QStringLiteral("CodOSAut"), cab.at(ColCodOsAut), {}},
    };
    // A customer's orders are a page or fewer as a rule.
    modelo_.PoucasLinhas(true);
    modelo_.Consulta(&banco, QStringLiteral("OrdemServico"), colunas, QStringLiteral("CodCliente = ?"),
                     {codCliente});
    return modelo_.ContaTotal();
}

void HistoricoCliente::Limpa()
{
    modelo_.Limpa(Cabecalhos());
}

} // namespace registers
