#include "shell/Comandos.h"
#include "shell/Acoes.h"
#include "shell/Avisos.h"
#include "shell/Variaveis.h"
#include "platform/Servicos.h"
#include "nucleo/Valores.h"
#include "shell/EspacoNomes.h"

namespace shell {

using namespace Variaveis;

namespace {

std::vector<Comando> MontaComandos()
{
    const char* cli = "&Cadastros>C&liente";
    const char* forn = "&Cadastros>&Fornecedor";
    const char* chq = "&Cadastros>Che&que";
    const char* os = "&Cadastros>&Ordem serviço";
    const char* prod = "&Cadastros>&Produto";
    const char* men = "&Menus";
    const char* ven = "&Vendas";
    const char* sis = "&Sistema";
    const char* uti = "&Utilitário";
    const char* aju = "A&juda";
    std::vector<Comando> c = {
        {"mnunovo", cli, "&Novo", "F2", &ClienteAl, Acoes::NovoCliente.nome},
        {"MnuPesCli", cli, "P&esquisa", "F3", &ClienteLe, Acoes::AbrePesquisaCliente.nome},
        {"MnuNovoFor", forn, "&Novo", "F4", &FornecedorAl, Acoes::NovoFornecedor.nome},
        {"MnuPesFor", forn, "P&esquisa", "F5", &FornecedorLe, Acoes::AbrePesquisaFornecedor.nome},
        {"mnunovocheque", chq, "&Novo", "", &chequeAl, Acoes::NovoCheque.nome},
        {"mnupesquisacheque", chq, "&Pesquisa", "", &chequeLe, Acoes::AbrePesquisaCheque.nome},
        {"MnuFun", "&Cadastros", "F&uncionário", "", &FuncionarioLe, Acoes::AbreFuncionario.nome},
        {"mnunovaos", os, "&Novo", "F6", &OsEntAl, Acoes::NovaOsEntrada.nome, false, nullptr, nullptr,
         Acoes::NovaOsPesquisaCliente.nome},
        {"MnuPesOsEnt", os, "Pesquisa O.S &entrada", "F7", &OsEntLe, Acoes::AbrePesquisaOsEntrada.nome},
        {"MnuOsSai", os, "Pesquisa O.S &saída", "F8", &OsSaiLe, Acoes::AbrePesquisaOsSaida.nome},
        {"MnuPesTec", os, "Pesquisa O.S Técnico", "Shift+F3", &OsTecLe, Acoes::AbrePesquisaOsTecnico.nome},
        {"MnuNovoProd", prod, "&Novo", "F9", &ProdutoAl, Acoes::NovoProduto.nome},
        {"MnuPesProd", prod, "P&esquisa", "F12", &ProdutoLe, Acoes::AbrePesquisaProduto.nome},
        {"MnuPedido", prod, "Pe&dido", "Shift+F4", &PedidoLe, Acoes::AbrePedidoMaterial.nome},
        {"MnuBusca", men, "Busca Rápida", "Shift+F5", nullptr, Acoes::MostraBuscaRapida.nome},
        {"MnuLateral", men, "Menu funções", "Shift+F6", nullptr, Acoes::MostraMenuLateral.nome},
        {"MnuAp", men, "Pendência", "Shift+F7", nullptr, Acoes::MostraPendencia.nome},
        {"MnuLogin", men, "&Login", "Shift+F8", nullptr, Acoes::AbreLogin.nome},
        {"M", men, "-", "", nullptr, nullptr},
        {"MnuDefinir", men, "Definir menu", "", nullptr, nullptr},
        {"mnucontareceber", ven, "Contas rece&ber", "", &ContaLe, Acoes::AbreContaReceber.nome},
        {"MnuMov", ven, "&Movimento", "Shift+F9", &Variaveis::Movimento, Acoes::AbreMovimento.nome},
        {"MnuVenda", ven, "V&endas", "Shift+F11", &VendasLe, Acoes::AbreVendas.nome},
        {"MnuBack", sis, "Bac&kup do Banco Dados", "Ctrl+Shift+F2", &Variaveis::Backup, Acoes::AbreBackup.nome, true},
        {"MnuConf", sis, "Confi&guração", "Ctrl+Shift+F3", &Configuracao, Acoes::AbreConfiguracao.nome},
        {"MnuRest", sis, "&Restaura Backup Banco Dados", "Ctrl+Shift+F4", &Variaveis::Backup, Acoes::AbreRestauracao.nome, true},
        {"MnuAgenda", uti, "A&genda", "Ctrl+Shift+F5", nullptr, Acoes::AbreAgenda.nome},
        {"MnuDef", uti, "Banco &Defeitos", "Ctrl+Shift+F6", nullptr, Acoes::AbreDefeito.nome},
        {"MnuNotas", uti, "&Bloco Notas", "Ctrl+Shift+F7", nullptr, Acoes::AbreBlocoNotas.nome},
        {"MnuCalc", uti, "Ca&lculadora", "Ctrl+Shift+F8", nullptr, Acoes::AbreCalculadora.nome},
        {"Mnuforum", aju, "Fórum Norvat", "", nullptr, Acoes::AbreForum.nome},
        {"MnuVux", aju, "Atualizar Norvat", "", nullptr, Acoes::ProcuraAtualizacao.nome},
        {"MnuSobre", aju, "Sobre", "", nullptr, Acoes::AbreSobre.nome},
        {"mnusair", "", "Sa&ir", "", nullptr, Acoes::Sair.nome},
    };
    return c;
}

} // namespace

const std::vector<Comando>& Comandos()
{
    static const std::vector<Comando> comandos = MontaComandos();
    return comandos;
}

const Comando* ProcuraComando(const QString& nome)
{
    for (const Comando& c : Comandos())
        if (QLatin1String(c.nome) == nome)
            return &c;
    return nullptr;
}

QString AcaoDoComando(const Comando& comando)
{
    if (comando.acaoPesquisa && OSAbrePesquisa == QLatin1String("True"))
        return QString::fromLatin1(comando.acaoPesquisa);
    return comando.acao ? QString::fromLatin1(comando.acao) : QString();
}

bool ComandoDisponivel(const Comando& comando)
{
    const QString acao = AcaoDoComando(comando);
    return !acao.isEmpty() && Acoes::Existe(acao);
}

bool ExecutaComando(const Comando& comando, bool textoDoMenu)
{
    if (!ComandoDisponivel(comando))
        return false;
    if (comando.servidor && !EhServidor()) {
        AvisaEstacaoDeTrabalho(textoDoMenu);
        return false;
    }
    if (comando.direito && !TemDireito(*comando.direito))
        return false;
    const bool pesquisa = comando.acaoPesquisa && OSAbrePesquisa == QLatin1String("True");
    if (!pesquisa && comando.antes)
        comando.antes();
    Acoes::Executa(AcaoDoComando(comando));
    if (!pesquisa && comando.depois)
        comando.depois();
    return true;
}

bool ExecutaComando(const QString& nome, bool textoDoMenu)
{
    const Comando* c = ProcuraComando(nome);
    return c && ExecutaComando(*c, textoDoMenu);
}

bool EhServidor()
{
    return ConverteBooleano(ServidorLocal).value_or(true);
}

void AvisaEstacaoDeTrabalho(bool textoDoMenu)
{
    const QString inicio = textoDoMenu ? QStringLiteral("Este computador está definodo como estação de trabalho, ")
                                       : QStringLiteral("Este computador está definido como estação de trabalho, ");
    Mensagem(inicio + QLatin1Char('\n') + QStringLiteral("está função só é acessível do Servidor(computador principal)"),
             Icone::Informacao);
}

} // namespace shell
