/*
 * Holds the shop's schema as data and derives from it what the upgrade, the copy and the searches
 * need. The base tables and an ordered list of steps are the source: ColunasFinais replays the
 * steps over the base columns in memory to get a table's final columns, then appends the derived
 * ones (folded names, whole amounts, shares, previous-row columns). Other lists describe the plain
 * indexes, the search indexes, built once for each engine, and the searchable texts. The lists
 * returned by reference are built at their first use and kept, so callers share one copy.
 */
#include "schema/Esquema.h"
#include "nucleo/Banco.h"
#include "nucleo/Dialeto.h"
#include "schema/EsquemaServidor.h"
#include "schema/EspacoNomes.h"

namespace schema {

namespace Esquema {

namespace {

// Short makers that keep the tables below readable. The third field is the size limit for T, the
// digits for N and 0 for the others. Names go through fromLatin1, so a name written in UTF-8 with
// accents would come out wrong.
Coluna T(const char* nome, int tamanho = 0) { return {QString::fromLatin1(nome), Tipo::Texto, tamanho}; }
Coluna M(const char* nome) { return {QString::fromLatin1(nome), Tipo::Memo, 0}; }
Coluna S(const char* nome) { return {QString::fromLatin1(nome), Tipo::SimNao, 0}; }
Coluna L(const char* nome) { return {QString::fromLatin1(nome), Tipo::Longo, 0}; }
// The digits stay in the description: TipoSql looks at the type alone and declares the column
// INTEGER, whatever the number given here.
Coluna N(const char* nome, int digitos) { return {QString::fromLatin1(nome), Tipo::Numerico, digitos}; }
// A table can have one such column, because TipoSql declares it as the primary key.
Coluna A(const char* nome) { return {QString::fromLatin1(nome), Tipo::AutoNumero, 0}; }

// ---------------------------------------------------------------------------
// Base tables: the columns a shop's database holds before the schema tool
// runs. A size of 0 means the column sets no limit of its own.

QList<Tabela> MontaTabelasBase()
{
    // The starting point, not the current structure: MontaPassos adds to it. A column put here
    // alone would have no step to add it to a database that already exists. CodOs of
    // PecasAplicadas shows the difference: a text of 20 here, a number once the step of stage 8
    // has been applied.
    return {
        {QStringLiteral("Cliente"),
         {T("CodCliente", 10), T("NomeCliente", 150), T("Endereco", 150), T("Numero", 20), T("Complemento", 150),
          T("Bairro", 150), T("Cep", 15), T("Cidade", 150), T("Estado", 20), T("Telefone", 20), T("TelFax", 20),
          T("Celular", 20), T("CnpjCpf", 20), T("RGIE", 20), T("Email", 150), T("SiteBlog", 150), M("Observacao"),
          T("DataCadastro", 10), T("Alterado", 50)}},
        {QStringLiteral("Contato"), {A("Cod"), T("Nome", 100), M("Endereco"), M("Telefone"), M("Email")}},
        {QStringLiteral("DefeitoSolucionado"),
         {A("CodDefeito"), T("Marca", 50), T("Modelo", 50), T("Tipo", 50), M("Defeito"), M("Solucao"),
          M("Observacao")}},
        {QStringLiteral("Empresa"),
         {T("NomeEmpresa", 100), T("EnderecoEmpresa", 150), T("Site", 100), T("Telefone", 20), T("EmailSac", 100),
          T("TelSAC", 20), T("EmailSuporte", 100), T("TelSuporte", 20), T("EmailVendas", 100), T("TelVendas", 20),
          T("CpfCnpj", 20), T("IE", 20), S("ImpriNome"), S("ImpriEndereco"), S("ImpriSite"), S("ImpriSAC"),
          S("ImpriSuporte"), S("ImpriVendas"), S("ImpriCPFCNPJ"), M("MensagemEntrada"), S("ImpriMenEntrada"),
          M("MensagemSaida"), S("ImpriMenSaida"), M("MensagemVenda"), S("ImpriMenVendas"), S("OsCaixa"),
          T("SenhaVenda", 200), T("TesteOk", 50)}},
        {QStringLiteral("Fornecedor"),
         {L("CodFornecedor"), T("NomeEmpresa", 100), T("NomeVendedor", 100), M("Endereco"), T("CnpjCpf", 20),
          T("IE", 20), T("Celular", 20), T("TelFax", 20), T("Site", 100), T("EmailSac", 100), T("TelSAC", 20),
          T("EmailSuporte", 100), T("TelSuporte", 20), T("EmailVendas", 100), T("TelVendas", 20), M("Produto"),
          M("Observacao")}},
        {QStringLiteral("Movimento"),
         {T("CodVenda", 20), T("TipoVenda", 15), T("Data", 10), T("Hora", 10), T("ValorTotal", 15),
          T("ValorPagar", 15), T("ValorDesconto", 15), T("ValorPago", 15), T("ValorDiferenca", 15),
          T("TipoAparelho", 50), T("Funcionario", 50), T("Caixa", 50), T("NomeCliente", 150), T("CpfCnpj", 20),
          T("Pagamento", 120)}},
        {QStringLiteral("OrdemServico"),
         {L("CodOs"), T("CodFabrica", 20), S("Fabrica"), T("CodCliente", 10), T("NomeCliente", 150),
          T("Endereco", 150), T("Telefone", 20), T("Celular", 20), T("Tipo", 50), S("TipoPorcentagem"),
          T("ValorPorcentagem", 15), T("Marca", 50), T("Modelo", 50), T("NumeroSerie", 50), T("Certificado", 50),
          T("NotaFiscal", 20), T("DataNota", 15), T("Revendedor", 100), M("EstadoAparelho"), M("Acessorio"),
          M("Sintoma"), M("Observacao"), T("Armazenado", 100), T("DataEntrada", 10), T("DataSaida", 10),
          S("Saida"), T("Tecnico", 50), M("ServicoExecutado"), T("StatusConserto", 150), T("MaoObra", 15),
          T("ValorVenda", 15), T("ValorPecas", 15), T("ValorPagar", 15), T("ValorPago", 15),
          T("ValorDesconto", 15), S("CONSERTADO"), S("Orcamento"), S("AguardaPeca"), S("DEVOLVER"),
          S("Aprovado"), S("Recusado"), T("OsAlterado", 50)}},
        // CodOs is changed to a number by the upgrade.
        {QStringLiteral("PecasAplicadas"),
         {T("CodOs", 20), T("NomeCliente", 150), T("CodPeca", 25), T("Descricao", 150), T("Quantidade", 15),
          T("ValorCusto", 15), T("ValorVenda", 15), T("ValorTotal", 15), T("Modulo", 50)}},
        {QStringLiteral("PedidoPeca"),
         {A("CodPedido"), T("Descricao", 150), T("Quantidade", 15), T("DataPedido", 10), T("Solicitado", 50)}},
        {QStringLiteral("PorcenTecnico"), {A("CodTipo"), T("Tipo", 50), T("ValorTipo", 15), S("porcentagem")}},
        // CodPeca is changed to a number by the upgrade.
        {QStringLiteral("Produto"),
         {T("CodPeca", 25), T("Descricao", 150), T("Equivalente", 150), T("Armazenado", 50),
          T("QuantidadeEstoque", 15), T("QuantidadeMinima", 15), T("Fabricante", 150), T("Revendedor", 150),
          T("NotaFiscal", 20), T("DataCompra", 15), T("PrecoCusto", 20), T("PrecoVenda", 20),
          T("PorcentagemLucro", 20), M("Observacao"), T("Categoria", 50), T("CodOriginal", 50),
          T("FotoImagem", 200)}},
        {QStringLiteral("Usuario"),
         {L("CodUsuario"), T("NomeUsuario", 50), T("Sobrenome", 100), M("Endereco"), T("Telefone", 20),
          T("Celular", 20), T("Senha", 200), T("Funcao", 50), M("Observacao"), S("ClienteLe"), S("ClienteAl"),
          S("FornecedorLe"), S("FornecedorAl"), S("FuncionarioLe"), S("FuncionarioAl"), S("OsEntLe"),
          S("OsEntAl"), S("OsSaiLe"), S("OsSaiAl"), S("OsTecLe"), S("OsTecAl"), S("ProdutoLe"), S("ProdutoAl"),
          S("Backup"), S("Configuracao"), S("VendasLe"), S("VendasAl"), S("PedidoLe"), S("PedidoAl")}},
        {QStringLiteral("VendaDetalhada"),
         {T("CodVenda", 20), T("TipoVenda", 15), T("CodPeca", 25), T("Quantidade", 15), T("Descricao", 100),
          T("ValorCusto", 15), T("ValorVenda", 15), T("ValorTotal", 15), T("MaoObra", 15), T("Departamento", 50),
          T("Armazenado", 100), T("Tecnico", 50), T("Tipo", 50), T("ValorPorcentagem", 15), S("TipoPorcentagem"),
          T("Caixa", 50), T("TipoPagamento", 120), T("Data", 10), T("Hora", 10)}},
    };
}

// ---------------------------------------------------------------------------
// Tables the upgrade creates, in creation order, with their columns.

QList<Tabela> MontaTabelasCriadas()
{
    // The first column of each list has a special part: Lista::Cria sends it along with the step
    // that creates the table. Being listed here does not create a table. That takes a call of
    // Lista::Cria in MontaPassos, while TabelasCriadas, and through it TodasTabelas, names the
    // table in either case.
    return {
        {QStringLiteral("MarcaProduto"), {A("CodMarca"), T("MarcaAparelho", 50)}},
        {QStringLiteral("VisitaTecnico"),
         {L("CodManu"), T("CodCliente", 10), T("NomeCliente", 100), M("EndTel"), M("Solicitacao"),
          T("DataSolicitada", 15), T("DataAtendida", 15), T("HoraSolicitada", 15), T("Tecnico", 20),
          T("MaoObra", 10), T("ValorPecas", 10), T("ValorVenda", 10), T("ValorPagar", 10),
          T("TipoFormulario", 15), S("Atendida"), S("Aguarda"), S("Acaminho"), S("Orcamento"), S("Executado"),
          T("OsAlterado", 50), S("Excluidos"), T("DataContato", 15)}},
        {QStringLiteral("SintomaOS"), {L("CodOS"), T("NomeOs", 100), T("Coddef", 10), T("DefeitoOS", 100)}},
        {QStringLiteral("ServicoOS"),
         {L("CodOS"), T("NomeOs", 100), T("CodServico", 14), T("Servico", 100), T("ValorDesconto", 20),
          T("ValorObra", 20), T("ValorObraMinimo", 20)}},
        {QStringLiteral("GrupoProdutos"), {A("CodGrupo"), T("Grupo", 50)}},
        {QStringLiteral("SubGrupoProdutos"), {A("CodSubGrupo"), T("CodGrupo", 15), T("SubGrupo", 50)}},
        {QStringLiteral("ClassificaAliquota"),
         {A("CodAliquota"), T("Descricao", 50), T("ICMS", 10), T("Reducao", 10), T("ICMSEfetivo", 10),
          T("TipoTributacao", 10)}},
        {QStringLiteral("UsuarioLog"),
         {A("CodLog"), T("NomeUsuario", 30), T("FormularioLog", 70), T("AlterouLog", 25), T("HoraDataLog", 25),
          T("CodOsLog", 10)}},
        {QStringLiteral("TipoComponente"), {A("CodModulo"), T("Modulo", 30)}},
        {QStringLiteral("KitVenda"),
         {A("CodAutKit"), L("CodKit"), T("CodPeca", 20), T("Descricao", 150), T("Quantidade", 15),
          T("ValorVenda", 15), T("ValorTotal", 15), T("Fornecedor", 150)}},
        {QStringLiteral("ContasReceber"),
         {A("CodContAut"), T("CodCliente", 14), T("CodVenda", 10), T("NomeCliente", 70), T("DataCompra", 15),
          T("ValorTotal", 15), T("ValorParcela", 15), T("ValorEntrada", 15), T("NumeroParcela", 15),
          T("DataVencimento", 15), T("DataPagamento", 15), T("TipoVenda", 15), T("TipoPagamento", 140),
          T("TipoRecebimento", 20), T("TaxaJuros", 10), T("ValorRecebido", 10), T("ValorTroco", 10),
          M("Observacao"), S("Quitado"), T("Funcionario", 15), S("Pendurado")}},
        {QStringLiteral("CadastroCheque"),
         {T("CodCliente", 14), T("CodVenda", 10), T("CodCadastro", 10), T("NomeCliente", 70), M("Endereco"),
          T("TelCel", 30), T("DataCompra", 15), T("NomeBanco", 80), T("NumeroAgencia", 25), T("NumeroConta", 25),
          T("NumeroCheque", 15), T("TitularConta", 70), T("CPFCNPJCliente", 20), T("CPFCNPJTitular", 20),
          T("ValorTotal", 15), T("ValorParcela", 15), T("NumeroParcela", 15), T("DataVencimento", 15),
          T("DataPagamento", 15), T("TipoVenda", 15), T("TipoPagamento", 140), T("TipoRecebimento", 20),
          T("TaxaJuros", 10), T("ValorRecebido", 10), T("ValorTroco", 10), M("Observacao"), S("Quitado"),
          S("Excluidos"), T("Funcionario", 30)}},
        {QStringLiteral("CadastroNotaFiscal"),
         {A("CodPedido"), L("NumeroPedido"), L("NumeroOS"), L("NumeroNota"), S("Finalizado"), S("Orcamento"),
          T("NumeroCupom", 15), T("CodCliente", 20), T("NomeCliente", 150), T("Telefone1", 15), T("Celular1", 15),
          T("CPFCNPJ", 20), T("RGIE", 20), T("EnderecoCli", 150), T("ComplementoEnd", 150), T("BairroEnd", 150),
          T("NumeroEnd", 20), T("CidadeEnd", 150), T("CEPEnd", 15), T("EstadoEnd", 10), T("EmailCli", 150),
          T("ValorTotal", 15), T("ValorDesconto", 15), S("AcrescimoDesconto"), S("FormaDesconto"),
          T("ValorCusto", 15), T("ValorDescontoPeca", 15), T("ValorPeca", 15), T("ValorPorcTecnico", 15),
          S("TipoPorcentagem"), T("ValorMaoObra", 15), T("ValorPagar", 15), T("ValorPago", 15),
          T("ValorTroco", 15), T("Aliquota", 15), T("FormaPagamento", 150), T("DataNota", 15), T("DataOS", 15),
          T("HoraNota", 15), T("CodVendedor", 15), T("NomeVendedor", 50), T("NomeTecnico", 50),
          T("TipoAparelho", 100), T("CodCaixa", 15), T("NomeCaixa", 50), S("Excluido"), T("TipoVenda", 15),
          T("HoraSaida", 15), T("Departamento", 50), T("HoraPedido", 15), T("DataPedido", 15)}},
        {QStringLiteral("CadastroPecasNota"),
         {L("NumeroPedido"), L("NumeroOS"), T("NomeCliente", 150), T("CodPeca", 15), T("Descricao", 150),
          T("Quantidade", 15), T("Unidade", 10), T("ValorVenda", 20), T("ValorCusto", 20), T("Aliquota", 10),
          S("FormaAliquota"), T("ValorDesconto", 20), S("FormaDesconto"), T("ValorVariavel", 20),
          T("ValorItemTotal", 20), T("Departamento", 50), T("Fornecedor", 50), T("ValorMinimo", 20),
          S("Reservado"), T("Armazenado", 50), T("TipoVenda", 15), S("ModuloKit"), T("Modulo", 50),
          T("DataNota", 15), T("DataOS", 15), T("Fabricante", 150), T("CodEAN13", 15), T("CodEAN14", 15),
          T("Grupo", 150), T("SubGrupo", 150)}},
        {QStringLiteral("ServicoExecutado"),
         {A("Codigo"), L("CodServico"), T("Servico", 100), T("ValorObra", 20), T("ValorObraMinimo", 20)}},
        {QStringLiteral("DefeitoReclamado"), {A("Codigo"), L("CodDefeito"), T("Defeito", 100)}},
        {QStringLiteral("ContasPagar"),
         {A("Codigo"), T("DataCompra", 15), T("CodFor", 10), T("Fornecedor", 100), T("CodDoc", 20),
          T("TipoConta", 50), T("TipoCompra", 50), T("TipoPagamento", 50), T("Referente", 100), T("QtDias", 5),
          T("ValorTotal", 10), T("ValorParcela", 10), T("NumeroParcela", 20), T("ValorEntrada", 10),
          T("DataVencimento", 15), S("Quitado"), T("DataPagamento", 15), T("Funcionario", 20), M("Observacao"),
          T("ValorPago", 10)}},
        // The till's open sale, kept line by line as it is typed, by till.
        {QStringLiteral("CaixaVendaAberta"),
         {T("Caixa", 100), L("Posicao"), T("CodPedido", 20), T("NumeroPedido", 20), M("Linha")}},
        // The last number handed out of each kind of code (a table's code
        // column): a counter that only grows.
        {QStringLiteral("Numeracao"), {T("Tabela", 50), T("Coluna", 50), L("Ultimo")}},
    };
}

// Static because Criada hands out references into this list, which must outlive the call. C++
// initialises a local static once, even if two threads arrive together.
const QList<Tabela>& Criadas()
{
    static const QList<Tabela> tabelas = MontaTabelasCriadas();
    return tabelas;
}

// Finds a created table by its exact name, case included. A name that is not in the list runs into
// Q_UNREACHABLE, which has no defined result in a release build, so what is passed to Lista::Cria
// must be spelled as in MontaTabelasCriadas.
const Tabela& Criada(const char* nome)
{
    for (const Tabela& t : Criadas())
        if (t.nome == QLatin1String(nome))
            return t;
    Q_UNREACHABLE();
}

// ---------------------------------------------------------------------------
// The upgrade in run order.

class Lista {
public:
    // The stage holds for every step added after it until the next call; a step added before the
    // first call would carry 0.
    void Etapa(int e) { etapa_ = e; }
    // Steps are kept in the order of the calls, and ColunasFinais replays them in that order.
    void Passo(Acao a, const QString& tabela, const Coluna& c) { passos.append({etapa_, a, tabela, c}); }
    void Adiciona(const char* tabela, const QList<Coluna>& colunas)
    {
        // One step per column, so a column the table already has does not hold back the others in
        // the list.
        for (const Coluna& c : colunas)
            Passo(Acao::AdicionaColuna, QString::fromLatin1(tabela), c);
    }
    // The size in <c> counts as well as the type: ColunasFinais replaces both with it.
    void Altera(const char* tabela, const Coluna& c) { Passo(Acao::AlteraTipo, QString::fromLatin1(tabela), c); }
    // The create statement, then one statement per column; TipoPagamento of the
    // receivables and cheques is added, or brought to its type where it exists.
    void Cria(const char* nome)
    {
        // The first column is named twice on purpose. MarcaProduto gives three steps: create the
        // table with CodMarca, add CodMarca, add MarcaAparelho. On a new table the second finds
        // its work done; on a table that exists with columns missing, the single steps fill the
        // gaps.
        const Tabela& t = Criada(nome);
        Passo(Acao::CriaTabela, t.nome, t.colunas.first());
        for (const Coluna& c : t.colunas) {
            // Where ContasReceber or CadastroCheque already has TipoPagamento, it is brought to a
            // text of 140. Any other column that exists already is left with the type and size it
            // has.
            const bool adicionaOuAltera = c.nome == QLatin1String("TipoPagamento")
                && (t.nome == QLatin1String("ContasReceber") || t.nome == QLatin1String("CadastroCheque"));
            Passo(adicionaOuAltera ? Acao::AdicionaOuAltera : Acao::AdicionaColuna, t.nome, c);
        }
    }

    QList<Esquema::Passo> passos;

private:
    int etapa_ = 0;
};

// Builds the steps of stages 1 to 36. The order carries meaning: a table must be created before a
// step changes it, as stage 34 adds a column to CadastroCheque, which stage 23 creates. The order
// also decides where a new column stands in ColunasFinais, so moving an Adiciona moves its columns
// in what InsereLinha and TabelasComuns go through.
QList<Passo> MontaPassos()
{
    Lista l;
    l.Etapa(1);
    // Manutencao is in neither the base nor the created tables, so this step matters only to a
    // database that still has it. The column is left blank because a removal concerns the whole
    // table.
    l.Passo(Acao::RemoveTabela, QStringLiteral("Manutencao"), {});

    l.Etapa(2);
    // CodOSAut is a self-numbering column for a table that already exists, so this step cannot be
    // a plain ALTER TABLE ADD COLUMN in SQLite. The same goes for CodPecAut, CodPecAUT, CodDet,
    // CodMov and CodChequeAut in later stages.
    l.Adiciona("OrdemServico",
               {T("DataContato", 50), S("Contato"), T("DataEntrega", 50), S("DTEntrega"), S("Garantia"),
                T("CorProduto", 100), M("ServicoReal"), T("ValorDescontoPeca", 15), T("CodTecnico", 15),
                A("CodOSAut"), T("CpfCnpj", 20), T("Ncasa", 20), T("Bairro", 150), T("Cidade", 150), S("Pendurado"),
                T("Img1Aparelho", 100), T("Img2Aparelho", 100), T("Img3Aparelho", 100), S("ChamadoTecnico"),
                T("HoraSolicitada", 20), S("OrdemBloqueada"), T("DefeitoReal", 150), M("DadosContato")});

    l.Etapa(3);
    l.Adiciona("Contato", {T("CPFCNPJ", 20), T("IeRg", 20), T("NomeEmpresa", 100)});

    l.Etapa(4);
    l.Adiciona("Usuario", {S("TesteBackup")});

    l.Etapa(5);
    // The print sizes are texts, but CodOS and CodOSFabrica are numbers. GravaEmpresa in
    // BancoNovo.cpp gives many of these columns their first value by name, so a renamed column has
    // to be changed there too: InsereLinha passes over a name it does not find among the table's
    // columns.
    l.Adiciona("Empresa",
               {S("NomeNegrito"), S("EnderecoNegrito"), S("SiteNegrito"), S("SacNegrito"), S("SuporteNegrito"),
                S("VendasNegrito"), S("CpfCnpjNegrito"), T("NomeTamanho", 10), T("EnderecoTamanho", 10),
                T("SiteTamanho", 10), T("SacTamanho", 10), T("SuporteTamanho", 10), T("VendasTamanho", 10),
                T("CpfCnpjTamanho", 10), T("DiaAviso", 5), S("PorcentSN"), S("AtivaDef"), S("AtivaSer"),
                S("DadoNota"), T("DataBackup", 10), S("TipoLetra"), S("MenuUsuario"), T("DefineMenu", 30),
                S("OSAbrePesquisa"), S("OSAbreCompleta"), T("PastaImagem", 30), T("NomeServidor", 30), N("CodOS", 20),
                S("AtivaOS"), N("CodOSFabrica", 20), S("AtivaOSFabrica")});

    l.Etapa(6);
    l.Cria("MarcaProduto");

    l.Etapa(7);
    l.Cria("VisitaTecnico");

    l.Etapa(8);
    // CodOs is a whole number in OrdemServico but a text in the base PecasAplicadas. After this
    // step both sides of that link are declared INTEGER.
    l.Altera("PecasAplicadas", N("CodOs", 20));
    l.Adiciona("PecasAplicadas",
               {T("TipoVisita", 15), T("ValorDesconto", 15), T("ValorMinimo", 15), T("Aliquota", 10),
                T("TipoAliquota", 10), T("Fornecedor", 150), T("Departamento", 50), T("Armazenado", 20),
                T("Unidade", 10), T("Grupo", 100), T("SubGrupo", 100), S("BaixaEstoque"), S("ControleEstoque"),
                N("CodOsAut", 20), A("CodPecAut")});

    l.Etapa(9);
    // A yes/no column added to Usuario is turned on for the first user by GravaPrimeiroUsuario,
    // unless it is named there with another value, as UsuarioSe is.
    l.Adiciona("Usuario",
               {S("UsuarioSe"), S("Movimento"), S("Registro"), S("Permanente"), S("ChequeLe"), S("ChequeAl"),
                S("ContaLe"), S("ContaAl"), S("AltOrca"), S("AltOs"), T("ImgFuncionario", 100)});

    l.Etapa(10);
    l.Adiciona("Cliente", {S("Excluidos"), S("BloqCliente")});

    l.Etapa(11);
    l.Adiciona("OrdemServico", {S("Excluidos")});

    l.Etapa(12);
    l.Adiciona("Fornecedor", {S("Excluidos"), T("NomeRevendedor", 100)});
    // From a text of 100 to a memo, which has no size limit. Both are TEXT in the SQL; what
    // changes is the limit in the description.
    l.Altera("Fornecedor", M("NomeVendedor"));

    l.Etapa(13);
    l.Cria("SintomaOS");

    l.Etapa(14);
    l.Cria("ServicoOS");

    l.Etapa(15);
    // The product's code becomes a number here, while PecasAplicadas, VendaDetalhada, KitVenda and
    // CadastroPecasNota keep CodPeca as a text. A query that joins them compares columns of
    // different types.
    l.Altera("Produto", N("CodPeca", 25));
    l.Adiciona("Produto",
               {S("Excluidos"), T("PrecoMinimo", 20), T("Aliquota", 7), T("ValorDesconto", 20), S("FormaDesconto"),
                T("Modulo", 30), T("LucroMinimo", 15), T("ValorComissao", 15), T("QuantidadeReservada", 10),
                T("Unidade", 10), S("AtivaComissao"), S("KitProduto"), T("ArmazenadoEstoque", 50), A("CodPecAUT"),
                N("CodEAN13", 15), T("CodDUN14", 16), T("CodNCM", 20), T("GrupoProduto", 50),
                T("SubGrupoProduto", 50), T("DescricaoAliquota", 50), T("QuantidadeEmbalagem", 15)});
    // The base list already gives this type and size, so ColunasFinais comes out the same. The
    // step is for a table whose column was made differently, as are the two changes to
    // VendaDetalhada in stage 25.
    l.Altera("Produto", T("FotoImagem", 200));

    l.Etapa(16);
    l.Cria("GrupoProdutos");
    l.Etapa(17);
    l.Cria("SubGrupoProdutos");
    l.Etapa(18);
    l.Cria("ClassificaAliquota");
    l.Etapa(19);
    l.Cria("UsuarioLog");
    l.Etapa(20);
    l.Cria("TipoComponente");
    l.Etapa(21);
    l.Cria("KitVenda");
    l.Etapa(22);
    l.Cria("ContasReceber");
    l.Etapa(23);
    l.Cria("CadastroCheque");

    l.Etapa(24);
    l.Adiciona("PedidoPeca", {T("CodVenda", 15), T("Fornecedor", 100)});

    l.Etapa(25);
    l.Adiciona("VendaDetalhada",
               {T("CodTec", 20), T("CodCli", 20), T("NomeCliente", 100), T("Fornecedor", 100), T("Modulo", 50),
                T("PecaDesconto", 20), T("Unidade", 10)});
    l.Altera("VendaDetalhada", T("TipoPagamento", 120));
    l.Adiciona("VendaDetalhada",
               {T("ValorMinimo", 15), A("CodDet"), T("CodOSAUT", 20), T("CodVenAUT", 20), T("CodCaixa", 20),
                T("PorcentagemVendedor", 20), T("CodFun", 20), T("Vendedor", 100)});
    l.Altera("VendaDetalhada", T("Descricao", 100));

    l.Etapa(26);
    l.Adiciona("Movimento",
               {T("Fornecedor", 100), T("CodCliente", 20), S("TipoPorcentagem"), A("CodMov"),
                T("ValorPorctecnico", 15), T("ValorMaoObra", 15), T("ValorPeca", 15), T("ValorCusto", 15),
                T("ValorDescontoPeca", 15)});
    // Unlike the changes that repeat the base size, this one widens the column: a text of 50 in
    // the base table, 60 from here on.
    l.Altera("Movimento", T("TipoAparelho", 60));
    l.Adiciona("Movimento",
               {T("CodTecnico", 15), T("NomeTecnico", 40), T("CodFuncionario", 15), T("CodCaixa", 15),
                T("ValorMinimo", 15), T("CodOSAUT", 15), T("CodVenAUT", 15)});

    l.Etapa(27);
    l.Cria("CadastroNotaFiscal");
    l.Etapa(28);
    l.Cria("CadastroPecasNota");
    l.Etapa(29);
    l.Cria("ServicoExecutado");
    // The table's own list already declares CodServico as a whole number. The step after the
    // creation brings a column of another type, in a table that existed before, to that type;
    // CodDefeito below is treated alike.
    l.Altera("ServicoExecutado", L("CodServico"));
    l.Etapa(30);
    l.Cria("DefeitoReclamado");
    l.Altera("DefeitoReclamado", L("CodDefeito"));
    l.Etapa(31);
    l.Cria("ContasPagar");

    // An order that left with an amount to pay and nothing charged: the
    // clerk's confirmation and who gave it.
    l.Etapa(32);
    l.Adiciona("OrdemServico", {S("SemCobranca"), T("SemCobrancaPor", 50)});

    l.Etapa(33);
    l.Cria("CaixaVendaAberta");

    // A cheque is addressed by a number the database never gives again: a
    // desk holding a cheque another desk deleted never reaches another
    // customer's cheque under the same number.
    l.Etapa(34);
    l.Adiciona("CadastroCheque", {A("CodChequeAut")});

    // What the order's exits let go without charge, in all: a guarantee
    // return charges only what lies beyond it.
    l.Etapa(35);
    l.Adiciona("OrdemServico", {T("ValorSemCobranca", 15)});

    // Numbers never handed out twice: the counters of the codes.
    l.Etapa(36);
    l.Cria("Numeracao");
    return l.passos;
}

QList<Indice> MontaIndices()
{
    // Each column named gets an index of its own: the five names under Cliente make five indexes,
    // not one over five columns. Indexes over several columns, over an expression or with a
    // condition belong in MontaIndicesBusca. A column may be named here even if a step adds it,
    // such as CodOsAut of PecasAplicadas, because the indexes are created at the end of the
    // upgrade.
    const QList<QPair<const char*, QList<const char*>>> lista = {
        {"Cliente", {"CodCliente", "NomeCliente", "Telefone", "Celular", "CnpjCpf"}},
        {"Fornecedor", {"CodFornecedor", "NomeEmpresa"}},
        {"Usuario", {"CodUsuario", "NomeUsuario"}},
        {"Contato", {"Nome"}},
        {"DefeitoSolucionado", {"Marca"}},
        {"OrdemServico",
         {"CodOs", "CodCliente", "NomeCliente", "Telefone", "Celular", "CpfCnpj", "DataEntrada", "DataEntrega",
          "Excluidos"}},
        {"SintomaOS", {"CodOS"}},
        {"ServicoOS", {"CodOS"}},
        {"PecasAplicadas", {"CodOs", "CodOsAut"}},
        {"VisitaTecnico", {"CodManu", "CodCliente", "DataSolicitada"}},
        {"Produto", {"CodPeca", "CodEAN13", "Descricao", "CodOriginal"}},
        {"KitVenda", {"CodKit"}},
        {"Movimento", {"CodVenda", "Data"}},
        {"VendaDetalhada", {"CodVenda", "Data"}},
        {"ContasReceber", {"CodCliente", "CodVenda", "DataVencimento", "Quitado"}},
        {"ContasPagar", {"DataVencimento", "Quitado", "CodDoc"}},
        {"CadastroCheque", {"CodCadastro", "CodVenda", "CodCliente", "DataVencimento", "Quitado"}},
        {"CadastroNotaFiscal", {"NumeroPedido", "NumeroOS", "Finalizado", "NumeroNota", "CodCliente"}},
        {"CadastroPecasNota", {"NumeroPedido", "NumeroOS"}},
        {"PedidoPeca", {"Fornecedor"}},
        {"ServicoExecutado", {"CodServico"}},
        {"DefeitoReclamado", {"CodDefeito"}},
        {"PorcenTecnico", {"Tipo"}},
        {"MarcaProduto", {"MarcaAparelho"}},
        {"GrupoProdutos", {"Grupo"}},
        {"SubGrupoProdutos", {"CodGrupo"}},
        {"CaixaVendaAberta", {"Caixa"}},
    };
    QList<Indice> r;
    // Flattens the list into one Indice per table and column, keeping the order above.
    for (const auto& [tabela, colunas] : lista)
        for (const char* c : colunas)
            r.append({QString::fromLatin1(tabela), QString::fromLatin1(c)});
    return r;
}

// The index of a counter: exactly the expression the counter reads, as the
// engine spells it (NumeroDoCodigo), the column named as the engine's
// definitions name it.
IndiceBusca Numero(MotorBanco motor, const char* tabela, const char* coluna, const char* nome = nullptr)
{
    // <nome> replaces the table in the index's name where one table needs two of these.
    // CadastroCheque has IxNumero_CadastroCheque on CodCadastro, so its index on CodVenda is
    // called IxNumero_CadastroCheque_Venda; without that the two names would collide.
    const QString c = QString::fromLatin1(coluna);
    // Both engines use an index on an expression only for a query that has the same expression. A
    // change to how a code is read as a number therefore has to reach this index and the reading
    // query together.
    return {QStringLiteral("IxNumero_%1").arg(QString::fromLatin1(nome ? nome : tabela)), QString::fromLatin1(tabela),
            motor == MotorBanco::PostgreSQL ? DialetoDe(motor).Inteiro(NomeServidor(c)) : NumeroDoCodigo(c), false};
}

// An index of the pending-work board: the open orders (not deleted, still
// in the shop) in one state.
IndiceBusca Pendencia(const QString& nome, const QString& colunas, const QString& estado)
{
    // For IxBusca_Os_AguardaPeca the whole condition is "Excluidos = 0 AND Saida = 0 AND
    // AguardaPeca <> 0". The state is joined on without brackets, so it may use AND but not a bare
    // OR: OR binds more loosely and would let in orders that have left the shop. A query can use
    // such a partial index only when its own conditions imply this one.
    return {nome, QStringLiteral("OrdemServico"), colunas, true,
            QStringLiteral("Excluidos = 0 AND Saida = 0 AND ") + estado};
}

// The search indexes as the engine spells their expressions (a code read as
// a number: Dialeto::Inteiro).
QList<IndiceBusca> MontaIndicesBusca(MotorBanco motor)
{
    // The engine changes only the expressions that read a code as a number or put names in order.
    // Names, tables and conditions are the same text for both engines.
    const auto numero = [motor](const char* coluna) { return DialetoDe(motor).Inteiro(QString::fromLatin1(coluna)); };
    const auto contador = [motor](const char* tabela, const char* coluna) { return Numero(motor, tabela, coluna); };
    // The first column of an entry decides which searches it serves. Those after it let a query
    // filter, sort or show values from the index without going to the table: with "NomeBusca,
    // Excluidos" a search by the start of a name sees the deletion mark in the entry itself.
    // Adding a column to such a query, and not to its index, sends it back to the table for each
    // row.
    QList<IndiceBusca> r = {
        {QStringLiteral("IxBusca_Cliente_Nome"), QStringLiteral("Cliente"), QStringLiteral("NomeBusca, Excluidos")},
        // Every customer in the order of names (a visit's customer list).
        {QStringLiteral("IxBusca_Cliente_Lista"), QStringLiteral("Cliente"),
         DialetoDe(motor).OrdemNomes(QStringLiteral("NomeCliente"))},
        {QStringLiteral("IxBusca_Cliente_Ordem"), QStringLiteral("Cliente"), numero("CodCliente")},
        {QStringLiteral("IxBusca_Cliente_Numeros"), QStringLiteral("Cliente"),
         QStringLiteral("CodCliente, Telefone, TelFax, Celular, CnpjCpf, Excluidos")},
        {QStringLiteral("IxBusca_Os_Nome"), QStringLiteral("OrdemServico"), QStringLiteral("NomeBusca, Excluidos")},
        {QStringLiteral("IxBusca_Os_Codigo"), QStringLiteral("OrdemServico"), QStringLiteral("CodOs, Excluidos")},
        {QStringLiteral("IxBusca_Os_Numeros"), QStringLiteral("OrdemServico"),
         QStringLiteral("Telefone, Celular, CpfCnpj, Excluidos")},
        {QStringLiteral("IxBusca_Produto_Ordem"), QStringLiteral("Produto"), numero("CodPeca")},
        // The stock list: all by code, and its filters on the quantities.
        {QStringLiteral("IxBusca_Produto_Codigo"), QStringLiteral("Produto"), QStringLiteral("CodPeca")},
        // The product picker's short texts: the four key fields alone.
        {QStringLiteral("IxBusca_Produto_Textos"), QStringLiteral("Produto"),
         QStringLiteral("CodPeca, CodOriginal, Descricao, Equivalente, Excluidos")},
        // The stock list's search by the start of the description.
        {QStringLiteral("IxBusca_Produto_Descricao"), QStringLiteral("Produto"),
         QStringLiteral("DescricaoBusca, Excluidos")},
        // The stock list's filters: the quantities, and the code giving the
        // narrowed list its order.
        {QStringLiteral("IxBusca_Produto_Estoque"), QStringLiteral("Produto"),
         QStringLiteral("QuantidadeEstoque, QuantidadeMinima, Excluidos, CodPeca")},
        {QStringLiteral("IxBusca_Fornecedor_Ordem"), QStringLiteral("Fornecedor"),
         numero("CodFornecedor")},
        // The order desk's product searches: short texts scan the bar codes
        // and descriptions; departments and makers, few values each, are
        // matched on their distinct values and found by them.
        {QStringLiteral("IxBusca_Produto_Pedido"), QStringLiteral("Produto"), QStringLiteral("CodEAN13, Descricao")},
        {QStringLiteral("IxBusca_Produto_Categoria"), QStringLiteral("Produto"), QStringLiteral("Categoria")},
        {QStringLiteral("IxBusca_Produto_Fabricante"), QStringLiteral("Produto"), QStringLiteral("Fabricante")},
        // The order search: each key with the kind and the deletion mark (the
        // table marks deletions in Excluido: every row is indexed).
        {QStringLiteral("IxBusca_Nota_Vendedor"), QStringLiteral("CadastroNotaFiscal"),
         QStringLiteral("CodVendedor, Orcamento, Excluido"), false},
        {QStringLiteral("IxBusca_Nota_Numero"), QStringLiteral("CadastroNotaFiscal"),
         QStringLiteral("NumeroPedido, Orcamento, Excluido"), false},
        {QStringLiteral("IxBusca_Nota_Nome"), QStringLiteral("CadastroNotaFiscal"),
         QStringLiteral("NomeCliente, Orcamento, Excluido"), false},
        {QStringLiteral("IxBusca_Nota_Cpf"), QStringLiteral("CadastroNotaFiscal"),
         QStringLiteral("CPFCNPJ, Orcamento, Excluido"), false},
        // The pending-work board: one partial index per state it counts and
        // lists, holding only the open orders in that state (an exact count
        // steps its own entries, a list reads its first page in its order).
        // The queue's index also holds what the pick-ups read.
        Pendencia(QStringLiteral("IxBusca_Os_Pendencia"),
                  QStringLiteral("ChamadoTecnico, CodOs, DataEntrega, HoraSolicitada"),
                  QStringLiteral("CONSERTADO = 0 AND AguardaPeca = 0 AND Orcamento = 0 AND DEVOLVER = 0")),
        Pendencia(QStringLiteral("IxBusca_Os_Autorizado"), QStringLiteral("DataEntrega"),
                  QStringLiteral("Aprovado <> 0 AND CONSERTADO = 0 AND DEVOLVER = 0")),
        Pendencia(QStringLiteral("IxBusca_Os_AguardaPeca"), QStringLiteral("CodOs"), QStringLiteral("AguardaPeca <> 0")),
        Pendencia(QStringLiteral("IxBusca_Os_Consertado"), QStringLiteral("CodOs"),
                  QStringLiteral("Aprovado <> 0 AND CONSERTADO <> 0")),
        Pendencia(QStringLiteral("IxBusca_Os_Devolver"), QStringLiteral("CodOs"), QStringLiteral("DEVOLVER <> 0")),
        Pendencia(QStringLiteral("IxBusca_Os_Recusado"), QStringLiteral("DEVOLVER"), QStringLiteral("Recusado <> 0")),
        Pendencia(QStringLiteral("IxBusca_Os_NaoAutorizado"), QStringLiteral("CodOs"),
                  QStringLiteral("CONSERTADO <> 0 AND Recusado <> 0")),
        Pendencia(QStringLiteral("IxBusca_Os_SemResposta"), QStringLiteral("CodOs"),
                  QStringLiteral("Aprovado = 0 AND Recusado = 0 AND CONSERTADO <> 0")),
        Pendencia(QStringLiteral("IxBusca_Os_Orcado"), QStringLiteral("CONSERTADO, CodOs"),
                  QStringLiteral("Aprovado = 0 AND Recusado = 0 AND Orcamento <> 0")),
        // The visits not yet attended, by requested date, holding what the
        // board's visit list shows.
        {QStringLiteral("IxBusca_Visita_Pendencia"), QStringLiteral("VisitaTecnico"),
         QStringLiteral("DataSolicitada, HoraSolicitada, CodManu, NomeCliente"), true,
         QStringLiteral("Excluidos = 0 AND Atendida = 0")},
        // The order search on visits: by the start of the customer's name
        // (its folded copy) and of the customer code.
        {QStringLiteral("IxBusca_Visita_Nome"), QStringLiteral("VisitaTecnico"), QStringLiteral("NomeBusca, Excluidos")},
        {QStringLiteral("IxBusca_Visita_Cliente"), QStringLiteral("VisitaTecnico"),
         QStringLiteral("CodCliente, Excluidos")},
        // The order search's keys by customer code and by the start of type,
        // brand, model and reseller.
        {QStringLiteral("IxBusca_Os_Cliente"), QStringLiteral("OrdemServico"), QStringLiteral("CodCliente, Excluidos")},
        {QStringLiteral("IxBusca_Os_Tipo"), QStringLiteral("OrdemServico"), QStringLiteral("Tipo COLLATE NOCASE")},
        {QStringLiteral("IxBusca_Os_Marca"), QStringLiteral("OrdemServico"), QStringLiteral("Marca COLLATE NOCASE")},
        {QStringLiteral("IxBusca_Os_Modelo"), QStringLiteral("OrdemServico"), QStringLiteral("Modelo COLLATE NOCASE")},
        {QStringLiteral("IxBusca_Os_Revendedor"), QStringLiteral("OrdemServico"),
         QStringLiteral("Revendedor COLLATE NOCASE")},
        // The accounts window's lists: open rows by due date, rows of a
        // purchase date.
        {QStringLiteral("IxBusca_ContasReceber_Aberta"), QStringLiteral("ContasReceber"),
         QStringLiteral("Quitado, DataVencimento"), false},
        {QStringLiteral("IxBusca_ContasReceber_Compra"), QStringLiteral("ContasReceber"),
         QStringLiteral("DataCompra, Quitado, DataVencimento"), false},
        {QStringLiteral("IxBusca_ContasPagar_Aberta"), QStringLiteral("ContasPagar"),
         QStringLiteral("Quitado, DataVencimento"), false},
        {QStringLiteral("IxBusca_ContasPagar_Compra"), QStringLiteral("ContasPagar"),
         QStringLiteral("DataCompra, Quitado, DataVencimento"), false},
        // The till's pending orders, newest number first.
        {QStringLiteral("IxBusca_Nota_Pendente"), QStringLiteral("CadastroNotaFiscal"), QStringLiteral("NumeroPedido"),
         false, QStringLiteral("Finalizado = 0 AND Orcamento = 0")},
        // The cheque search's six keys (cheques not soft-deleted).
        {QStringLiteral("IxBusca_Cheque_Chaves"), QStringLiteral("CadastroCheque"),
         QStringLiteral("CodCliente, NomeBusca, TitularBusca, NumeroConta, NumeroCheque, CPFCNPJTitular, Excluidos")},
        {QStringLiteral("IxBusca_CadastroCheque_Aberta"), QStringLiteral("CadastroCheque"),
         QStringLiteral("Quitado, DataVencimento"), false},
        {QStringLiteral("IxBusca_CadastroCheque_Compra"), QStringLiteral("CadastroCheque"),
         QStringLiteral("DataCompra, Quitado, DataVencimento"), false},
        // The movement browser's list of a period, one row per unit sold:
        // the sale lines' keys and whole units (the copy the list reads)
        // without reading the table or the wide index of the totals.
        {QStringLiteral("IxBusca_VendaDetalhada_Unidades"), QStringLiteral("VendaDetalhada"),
         QStringLiteral("Data, QuantidadeUnidades"), false},
        // The movement browser's totals of a period, read from the index
        // alone: the whole copies of the amounts (ValoresInteiros).
        {QStringLiteral("IxBusca_VendaDetalhada_Totais"), QStringLiteral("VendaDetalhada"),
         QStringLiteral("Data, QuantidadeUnidades, ValorCustoCentesimos, ValorVendaCentesimos, PecaDescontoCentesimos, "
                        "MaoObraCentesimos, ParteTecnicoCentesimos, ParteVendedorCentesimos"),
         false},
        // The same for the movement rows, with the payment kind that tells
        // the cash taken.
        {QStringLiteral("IxBusca_Movimento_Totais"), QStringLiteral("Movimento"),
         QStringLiteral("Data, CodVenda, ValorCustoCentesimos, ValorPecaCentesimos, ValorDescontoPecaCentesimos, "
                        "ValorMaoObraCentesimos, ParteTecnicoCentesimos, ParteVendedorCentesimos, "
                        "ValorTotalCentesimos, ValorPagarCentesimos, ValorDescontoCentesimos, ValorPagoCentesimos, "
                        "ValorDiferencaCentesimos, AnteriorMesmaVenda, AnteriorData, Pagamento"),
         false},
        // The counters: the largest number each code reads as, over every
        // row, soft-deleted ones too.
        contador("Cliente", "CodCliente"),
        contador("Fornecedor", "CodFornecedor"),
        contador("Usuario", "CodUsuario"),
        contador("Produto", "CodPeca"),
        contador("OrdemServico", "CodOs"),
        contador("VisitaTecnico", "CodManu"),
        contador("DefeitoReclamado", "CodDefeito"),
        contador("CadastroCheque", "CodCadastro"),
        // A document's rows by the number its code reads as ('012' and
        // ' 12' are 12): the check of the books before every commit.
        Numero(motor, "Movimento", "CodVenda"),
        Numero(motor, "ContasReceber", "CodVenda"),
        Numero(motor, "CadastroCheque", "CodVenda", "CadastroCheque_Venda"),
        Numero(motor, "ContasPagar", "CodDoc"),
    };
    // The rows of a name searched by "contains" whose folded copy is not
    // written (another program changed the name): the few a search folds
    // itself.
    for (const ColunaDobrada& d : ColunasDobradas())
        if (d.contem)
            r.append({NomeIndiceSemCopia(d), d.tabela, d.coluna, false,
                      QStringLiteral("%1 IS NULL AND %2 IS NOT NULL").arg(d.coluna, d.origem)});
    return r;
}

QList<TextoBusca> MontaTextosBusca()
{
    // Each entry names a search index, its table and the columns searched in it. Columns such as
    // NomeBusca or TitularBusca are folded copies and must also be listed in ColunasDobradas for
    // that table. The closing false is given where the search has to see soft-deleted rows or the
    // table has no such mark. CadastroCheque has two entries: one for the holder's name over every
    // row, one for the six keys.
    return {
        {QStringLiteral("BuscaCliente"), QStringLiteral("Cliente"),
         {QStringLiteral("CodCliente"), QStringLiteral("Telefone"), QStringLiteral("TelFax"), QStringLiteral("Celular"),
          QStringLiteral("CnpjCpf")}},
        {QStringLiteral("BuscaOs"), QStringLiteral("OrdemServico"),
         {QStringLiteral("Telefone"), QStringLiteral("Celular"), QStringLiteral("CpfCnpj")}},
        // The order search by a part of the order number or of the customer
        // code.
        {QStringLiteral("BuscaOsCodigo"), QStringLiteral("OrdemServico"),
         {QStringLiteral("CodOs"), QStringLiteral("CodCliente")}},
        // The visit window finds soft-deleted products too.
        {QStringLiteral("BuscaProduto"), QStringLiteral("Produto"),
         {QStringLiteral("CodPeca"), QStringLiteral("CodOriginal"), QStringLiteral("Descricao"),
          QStringLiteral("Equivalente")},
         false},
        // The order desk's search by bar code.
        {QStringLiteral("BuscaProdutoPedido"), QStringLiteral("Produto"), {QStringLiteral("CodEAN13")}},
        // The order search by customer name (every header: the table has
        // no Excluidos).
        {QStringLiteral("BuscaNota"), QStringLiteral("CadastroNotaFiscal"), {QStringLiteral("NomeBusca")}, false},
        // The accounts window's name searches (no soft deletion there).
        {QStringLiteral("BuscaContaReceber"), QStringLiteral("ContasReceber"), {QStringLiteral("NomeBusca")}, false},
        {QStringLiteral("BuscaContaPagar"), QStringLiteral("ContasPagar"), {QStringLiteral("FornecedorBusca")}, false},
        // The movement browser's search of the sale lines by customer.
        {QStringLiteral("BuscaVendaDetalhada"), QStringLiteral("VendaDetalhada"), {QStringLiteral("NomeBusca")},
         false},
        {QStringLiteral("BuscaContaCheque"), QStringLiteral("CadastroCheque"), {QStringLiteral("TitularBusca")}, false},
        // The cheque search's six keys (the names by their folded copies).
        {QStringLiteral("BuscaCheque"), QStringLiteral("CadastroCheque"),
         {QStringLiteral("CodCliente"), QStringLiteral("NomeBusca"), QStringLiteral("TitularBusca"),
          QStringLiteral("NumeroConta"), QStringLiteral("NumeroCheque"), QStringLiteral("CPFCNPJTitular")}},
    };
}

} // namespace

// Lists the columns that get a whole-number copy beside them. The expressions in PartesInteiras
// and the two indexes of totals refer to these copies by name, so removing or renaming an entry
// breaks them. ColunasFinais adds each copy to its table as a whole number.
const QList<ValorInteiro>& ValoresInteiros()
{
    static const QList<ValorInteiro> valores = [] {
        QList<ValorInteiro> v;
        // The copy's name is made from the source's: ValorCusto gives ValorCustoCentesimos. The
        // same source name may appear under both tables, since each copy belongs to its own table.
        const auto copia = [&v](const char* tabela, std::initializer_list<const char*> origens) {
            for (const char* o : origens)
                v.append({QString::fromLatin1(tabela), QString::fromLatin1(o),
                          QString::fromLatin1(o) + QStringLiteral("Centesimos")});
        };
        // The quantity is set apart from the amounts: it is counted in units, so its copy has a
        // name of its own and the entry ends with true. The entries made by copia leave that flag
        // at its default.
        v.append({QStringLiteral("VendaDetalhada"), QStringLiteral("Quantidade"), QStringLiteral("QuantidadeUnidades"),
                  true});
        copia("VendaDetalhada",
              {"ValorCusto", "ValorVenda", "PecaDesconto", "PorcentagemVendedor", "MaoObra", "ValorPorcentagem"});
        copia("Movimento", {"ValorCusto", "ValorPeca", "ValorDescontoPeca", "ValorPorctecnico", "ValorMaoObra",
                            "ValorTotal", "ValorPagar", "ValorDesconto", "ValorPago", "ValorDiferenca"});
        return v;
    }();
    return valores;
}

// Lists the share columns: the table, the column, the SQL expression that computes it from the
// whole copies and, last, what the expression reads besides those copies. That is TipoPorcentagem
// for the technician's share and nothing for the seller's.
const QList<ParteInteira>& PartesInteiras()
{
    static const QList<ParteInteira> partes = [] {
        // a x b / 10000 rounded half away from zero (whole numbers divide
        // towards zero); 0 when either is 0.
        const auto parte = [](const QString& a, const QString& b) {
            // With a = 5000 and b = 1235 the product is 6,175,000; adding 5,000 and dividing by
            // 10,000 gives 618, for an exact 617.5. With a = -5000 the CASE subtracts 5,000
            // instead and gives -618; adding there would give -617. Both arguments are pasted in
            // several times, so a compound one must bring its own brackets.
            return QStringLiteral("CASE WHEN %1 = 0 OR %2 = 0 THEN 0 ELSE (%1 * %2 + CASE WHEN (%1 < 0) <> (%2 < 0) "
                                  "THEN -5000 ELSE 5000 END) / 10000 END")
                .arg(a, b);
        };
        // The technician's share: the percentage of the labour, or the amount
        // itself when the kind is not a percentage; the seller's: the
        // percentage of the parts' profit.
        const auto tecnico = [&](const QString& maoObra, const QString& porcentagem) {
            // When TipoPorcentagem is 0, the value 3000 is the share itself, whatever the labour.
            // Otherwise it is read as 30 per cent: labour of 20000 gives 20000 x 3000 / 10000 =
            // 6000.
            return QStringLiteral("CASE WHEN TipoPorcentagem = 0 THEN %1 ELSE %2 END")
                .arg(porcentagem, parte(maoObra, porcentagem));
        };
        const auto vendedor = [&](const QString& porcentagem, const QString& venda, const QString& desconto) {
            // The profit is the sale less the discount less the cost. A sale of 10000, a discount
            // of 500 and a cost of 6000 leave 3500, and a percentage of 1000 (ten per cent) makes
            // a share of 350. A sale below cost gives a negative share. The cost is written into
            // the text because its copy has the same name in both tables; the outer brackets are
            // needed by parte.
            return parte(porcentagem, QStringLiteral("(%1 - %2 - ValorCustoCentesimos)").arg(venda, desconto));
        };
        const QStringList tipo{QStringLiteral("TipoPorcentagem")};
        // In Movimento both shares read ValorPorctecnicoCentesimos: the table has no column for a
        // seller's percentage as VendaDetalhada has. Its seller's share is taken from the parts
        // (ValorPeca) and not from the sale's value.
        return QList<ParteInteira>{
            {QStringLiteral("VendaDetalhada"), QStringLiteral("ParteTecnicoCentesimos"),
             tecnico(QStringLiteral("MaoObraCentesimos"), QStringLiteral("ValorPorcentagemCentesimos")), tipo},
            {QStringLiteral("VendaDetalhada"), QStringLiteral("ParteVendedorCentesimos"),
             vendedor(QStringLiteral("PorcentagemVendedorCentesimos"), QStringLiteral("ValorVendaCentesimos"),
                      QStringLiteral("PecaDescontoCentesimos")),
             {}},
            {QStringLiteral("Movimento"), QStringLiteral("ParteTecnicoCentesimos"),
             tecnico(QStringLiteral("ValorMaoObraCentesimos"), QStringLiteral("ValorPorctecnicoCentesimos")), tipo},
            {QStringLiteral("Movimento"), QStringLiteral("ParteVendedorCentesimos"),
             vendedor(QStringLiteral("ValorPorctecnicoCentesimos"), QStringLiteral("ValorPecaCentesimos"),
                      QStringLiteral("ValorDescontoPecaCentesimos")),
             {}},
        };
    }();
    return partes;
}

// One entry so far: Movimento, with CodVenda and Data as the columns it works from and
// AnteriorMesmaVenda and AnteriorData as the columns it adds. Both added columns are in
// IxBusca_Movimento_Totais, so a query on the totals can read them there without going to the
// table. A new entry also gives its table two more columns through ColunasFinais.
const QList<LinhaAnterior>& LinhasAnteriores()
{
    static const QList<LinhaAnterior> linhas = {
        {QStringLiteral("Movimento"), QStringLiteral("CodVenda"), QStringLiteral("Data"),
         QStringLiteral("AnteriorMesmaVenda"), QStringLiteral("AnteriorData")},
    };
    return linhas;
}

// Pairs a name column with its folded copy. The closing true marks copies searched by "contains";
// those also get the index of rows without a copy in MontaIndicesBusca. The four without it are
// led by in a search index of their own, such as IxBusca_Cliente_Nome, which suits a search by the
// start. One table may have several copies, as CadastroCheque does for customer and holder.
const QList<ColunaDobrada>& ColunasDobradas()
{
    static const QList<ColunaDobrada> colunas = {
        {QStringLiteral("Cliente"), QStringLiteral("NomeCliente"), QStringLiteral("NomeBusca")},
        {QStringLiteral("OrdemServico"), QStringLiteral("NomeCliente"), QStringLiteral("NomeBusca")},
        {QStringLiteral("VisitaTecnico"), QStringLiteral("NomeCliente"), QStringLiteral("NomeBusca")},
        {QStringLiteral("Produto"), QStringLiteral("Descricao"), QStringLiteral("DescricaoBusca")},
        // Searched by "contains" in their trigram indexes (TextosBusca).
        {QStringLiteral("ContasReceber"), QStringLiteral("NomeCliente"), QStringLiteral("NomeBusca"), true},
        {QStringLiteral("ContasPagar"), QStringLiteral("Fornecedor"), QStringLiteral("FornecedorBusca"), true},
        {QStringLiteral("CadastroCheque"), QStringLiteral("NomeCliente"), QStringLiteral("NomeBusca"), true},
        {QStringLiteral("CadastroCheque"), QStringLiteral("TitularConta"), QStringLiteral("TitularBusca"), true},
        {QStringLiteral("CadastroNotaFiscal"), QStringLiteral("NomeCliente"), QStringLiteral("NomeBusca"), true},
        {QStringLiteral("VendaDetalhada"), QStringLiteral("NomeCliente"), QStringLiteral("NomeBusca"), true},
    };
    return colunas;
}

// For NomeBusca of ContasReceber the name is IxBusca_ContasReceber_SemNomeBusca. The column has to
// be part of it, since CadastroCheque has two copies and so two of these indexes. Kept as a
// function so that other code can get the name without spelling it again.
QString NomeIndiceSemCopia(const ColunaDobrada& d)
{
    return QStringLiteral("IxBusca_%1_Sem%2").arg(d.tabela, d.coluna);
}

// The expressions are text in one engine's dialect, so each engine has its own list and a caller
// must take the one that fits its connection. This one is for the SQLite file.
const QList<IndiceBusca>& IndicesBusca()
{
    static const QList<IndiceBusca> indices = MontaIndicesBusca(MotorBanco::SQLite);
    return indices;
}

// The same indexes as IndicesBusca, item for item and under the same names, because one function
// builds both; the expressions are what may differ.
const QList<IndiceBusca>& IndicesBuscaServidor()
{
    static const QList<IndiceBusca> indices = MontaIndicesBusca(MotorBanco::PostgreSQL);
    return indices;
}

const QList<TextoBusca>& TextosBusca()
{
    static const QList<TextoBusca> textos = MontaTextosBusca();
    return textos;
}

const QList<Tabela>& TabelasBase()
{
    static const QList<Tabela> tabelas = MontaTabelasBase();
    return tabelas;
}

// The upgrade's steps in run order. ColunasFinais goes through the whole list at each call,
// whichever table it is asked about.
const QList<Passo>& Passos()
{
    static const QList<Passo> passos = MontaPassos();
    return passos;
}

QStringList TabelasCriadas()
{
    QStringList r;
    for (const Tabela& t : Criadas())
        r << t.nome;
    return r;
}

// Base tables first, then the created ones in creation order; TabelasComuns and so CopiaBanco
// follow this order. Manutencao is not among them, as the steps only remove it.
QStringList TodasTabelas()
{
    QStringList r;
    for (const Tabela& t : TabelasBase())
        r << t.nome;
    return r + TabelasCriadas();
}

// Works out a table's columns as they stand after the whole upgrade, without reading a database:
// base columns, then the steps in order, then the derived columns. The case of the name does not
// matter. A name found in neither the base nor the steps gives an empty list, which TabelasComuns
// takes as a reason to skip the table. The result is built anew at each call, so a caller that
// needs it many times should keep it.
QList<Coluna> ColunasFinais(const QString& tabela)
{
    QList<Coluna> r;
    for (const Tabela& t : TabelasBase())
        if (t.nome.compare(tabela, Qt::CaseInsensitive) == 0)
            r = t.colunas;
    // Gives the position of a column or -1. It looks at <r> itself, so it also sees columns
    // appended by earlier steps. Case is ignored because SQL takes CodOs and CODOS for the same
    // column.
    const auto posicao = [&r](const QString& nome) {
        for (qsizetype i = 0; i < r.size(); ++i)
            if (r[i].nome.compare(nome, Qt::CaseInsensitive) == 0)
                return i;
        return qsizetype(-1);
    };
    // Traced on PecasAplicadas: CodOs starts as a text of 20 in first place. The type change of
    // stage 8 finds it there and makes it a number of 20 digits in the same place. TipoVisita,
    // next, is not found and goes to the end.
    for (const Passo& p : Passos()) {
        if (p.tabela.compare(tabela, Qt::CaseInsensitive) != 0)
            continue;
        const qsizetype i = posicao(p.coluna.nome);
        switch (p.acao) {
        case Acao::RemoveTabela:
            // Empties the list but does not end the loop: a later step for the same table would
            // fill it again.
            r.clear();
            break;
        // The creating step brings the first column, and the adding step that follows for the same
        // column finds it and does nothing. A column already present keeps its type and size, even
        // when the step says otherwise; the two cases below are the ones that overwrite.
        case Acao::CriaTabela:
        case Acao::AdicionaColuna:
            if (i < 0)
                r.append(p.coluna);
            break;
        case Acao::AlteraTipo:
        case Acao::AdicionaOuAltera:
            // A missing column is appended; one already there changes type and size but keeps its
            // place and the spelling of its name. TipoAparelho of Movimento goes from 50 to 60
            // this way.
            if (i < 0)
                r.append(p.coluna);
            else
                r[i].tipo = p.coluna.tipo, r[i].tamanho = p.coluna.tamanho;
            break;
        }
    }
    // The folded copies of names come last.
    for (const ColunaDobrada& d : ColunasDobradas())
        if (d.tabela.compare(tabela, Qt::CaseInsensitive) == 0)
            for (const Coluna& c : std::as_const(r))
                if (c.nome.compare(d.origem, Qt::CaseInsensitive) == 0) {
                    // The copy takes the source's size: NomeBusca of Cliente gets 150 from
                    // NomeCliente. Appending can move the list that this loop walks and that <c>
                    // points into, so the break must follow at once and <c> must not be used after
                    // it.
                    r.append({d.coluna, Tipo::Texto, c.tamanho});
                    break;
                }
    // Then the whole copies of amounts.
    if (!r.isEmpty())
        for (const ValorInteiro& v : ValoresInteiros())
            if (v.tabela.compare(tabela, Qt::CaseInsensitive) == 0)
                r.append({v.coluna, Tipo::Longo, 0});
    // Appended after the whole copies the shares are computed from. The test for an empty list
    // keeps a table without columns of its own empty; with derived columns alone it would pass for
    // a described table.
    if (!r.isEmpty())
        for (const ParteInteira& p : PartesInteiras())
            if (p.tabela.compare(tabela, Qt::CaseInsensitive) == 0)
                r.append({p.coluna, Tipo::Longo, 0});
    if (!r.isEmpty())
        for (const LinhaAnterior& a : LinhasAnteriores())
            if (a.tabela.compare(tabela, Qt::CaseInsensitive) == 0) {
                // The first is a whole number, the second a text without a size limit, like a date
                // column elsewhere but with no length set.
                r.append({a.mesma, Tipo::Longo, 0});
                r.append({a.copia, Tipo::Texto, 0});
            }
    return r;
}

// Puts the name in square brackets, a quoting SQLite accepts: Cliente gives [Cliente]. What
// Banco::Nome returns is not used; the brackets go round the name as given.
QString NomeDefinicao(const QString& nome)
{
    Banco::Nome(nome);
    return QLatin1Char('[') + nome + QLatin1Char(']');
}

const QList<Indice>& Indices()
{
    static const QList<Indice> indices = MontaIndices();
    return indices;
}

// The declaration of a column in SQLite's spelling. Only the type is passed in, so size limits and
// digits do not reach the SQL: T("Cep", 15) and a memo are both TEXT, N("CodOS", 20) and a whole
// number are both INTEGER. A change of size alone leaves this text the same.
QString TipoSql(Tipo tipo)
{
    switch (tipo) {
    case Tipo::Texto:
    case Tipo::Memo:
        return QStringLiteral("TEXT");
    case Tipo::SimNao:
        // The default is what lets SQLite add a NOT NULL column to a table that has rows; those
        // rows then read as 0. It also keeps nulls out, which the index conditions depend on:
        // "Excluidos = 0" is not true for a null, so such a row would drop out of the index.
        return QStringLiteral("INTEGER NOT NULL DEFAULT 0");
    case Tipo::Longo:
    case Tipo::Numerico:
        return QStringLiteral("INTEGER");
    case Tipo::AutoNumero:
        // Makes the column another name for the rowid. With AUTOINCREMENT SQLite does not give the
        // number of a deleted row again, which a plain INTEGER PRIMARY KEY may do with the highest
        // one.
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    }
    // Reached only by a value outside the types handled above.
    return QStringLiteral("TEXT");
}

} // namespace Esquema

} // namespace schema
