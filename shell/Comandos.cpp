/*
 * Holds the main menu's entries as one constant table and runs them. A click, given as an entry or
 * as its name, ends in ExecutaComando, which works out which command the entry stands for, tests
 * that it can run here and for this user, and then hands its name to Acoes. The table itself never
 * changes; what varies between calls comes from the Sessao passed in: the company switch for new
 * service orders, the server flag and the user's rights. Menu and window code are therefore tied
 * together only by command names.
 */
#include "shell/Comandos.h"
#include "shell/Acoes.h"
#include "shell/Avisos.h"
#include "platform/Servicos.h"
#include "nucleo/Valores.h"
#include "shell/EspacoNomes.h"

namespace shell {


namespace {

// Rows are built in menu order, which callers of Comandos() see unchanged, so moving a row moves
// the entry.
std::vector<Comando> MontaComandos()
{
    // Each path is written once and shared by its rows: "&Cadastros>C&liente" means the level
    // "&Cadastros", then "C&liente" under it.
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
    // Rows fill Comando by position, and fields left out keep their defaults. That is why
    // "mnunovaos" spells out false, nullptr, nullptr: it has to step over servidor, antes and
    // depois to reach acaoPesquisa. A field inserted in the middle of Comando would shift the
    // values of these rows.
    std::vector<Comando> c = {
        {"mnunovo", cli, "&Novo", "F2", Direito::ClienteAl, Acoes::NovoCliente.nome},
        {"MnuPesCli", cli, "P&esquisa", "F3", Direito::ClienteLe, Acoes::AbrePesquisaCliente.nome},
        {"MnuNovoFor", forn, "&Novo", "F4", Direito::FornecedorAl, Acoes::NovoFornecedor.nome},
        {"MnuPesFor", forn, "P&esquisa", "F5", Direito::FornecedorLe, Acoes::AbrePesquisaFornecedor.nome},
        {"mnunovocheque", chq, "&Novo", "", Direito::chequeAl, Acoes::NovoCheque.nome},
        {"mnupesquisacheque", chq, "&Pesquisa", "", Direito::chequeLe, Acoes::AbrePesquisaCheque.nome},
        {"MnuFun", "&Cadastros", "F&uncionário", "", Direito::FuncionarioLe, Acoes::AbreFuncionario.nome},
        {"mnunovaos", os, "&Novo", "F6", Direito::OsEntAl, Acoes::NovaOsEntrada.nome, false, nullptr, nullptr,
         Acoes::NovaOsPesquisaCliente.nome},
        {"MnuPesOsEnt", os, "Pesquisa O.S &entrada", "F7", Direito::OsEntLe, Acoes::AbrePesquisaOsEntrada.nome},
        {"MnuOsSai", os, "Pesquisa O.S &saída", "F8", Direito::OsSaiLe, Acoes::AbrePesquisaOsSaida.nome},
        {"MnuPesTec", os, "Pesquisa O.S Técnico", "Shift+F3", Direito::OsTecLe, Acoes::AbrePesquisaOsTecnico.nome},
        {"MnuNovoProd", prod, "&Novo", "F9", Direito::ProdutoAl, Acoes::NovoProduto.nome},
        {"MnuPesProd", prod, "P&esquisa", "F12", Direito::ProdutoLe, Acoes::AbrePesquisaProduto.nome},
        {"MnuPedido", prod, "Pe&dido", "Shift+F4", Direito::PedidoLe, Acoes::AbrePedidoMaterial.nome},
        {"MnuBusca", men, "Busca Rápida", "Shift+F5", std::nullopt, Acoes::MostraBuscaRapida.nome},
        {"MnuLateral", men, "Menu funções", "Shift+F6", std::nullopt, Acoes::MostraMenuLateral.nome},
        {"MnuAp", men, "Pendência", "Shift+F7", std::nullopt, Acoes::MostraPendencia.nome},
        {"MnuLogin", men, "&Login", "Shift+F8", std::nullopt, Acoes::AbreLogin.nome},
        {"M", men, "-", "", std::nullopt, nullptr},
        {"MnuDefinir", men, "Definir menu", "", std::nullopt, nullptr},
        {"mnucontareceber", ven, "Contas rece&ber", "", Direito::ContaLe, Acoes::AbreContaReceber.nome},
        {"MnuMov", ven, "&Movimento", "Shift+F9", Direito::Movimento, Acoes::AbreMovimento.nome},
        {"MnuVenda", ven, "V&endas", "Shift+F11", Direito::VendasLe, Acoes::AbreVendas.nome},
        {"MnuBack", sis, "Bac&kup do Banco Dados", "Ctrl+Shift+F2", Direito::Backup, Acoes::AbreBackup.nome, true},
        {"MnuConf", sis, "Confi&guração", "Ctrl+Shift+F3", Direito::Configuracao, Acoes::AbreConfiguracao.nome},
        {"MnuRest", sis, "&Restaura Backup Banco Dados", "Ctrl+Shift+F4", Direito::Backup, Acoes::AbreRestauracao.nome, true},
        {"MnuAgenda", uti, "A&genda", "Ctrl+Shift+F5", std::nullopt, Acoes::AbreAgenda.nome},
        {"MnuDef", uti, "Banco &Defeitos", "Ctrl+Shift+F6", std::nullopt, Acoes::AbreDefeito.nome},
        {"MnuNotas", uti, "&Bloco Notas", "Ctrl+Shift+F7", std::nullopt, Acoes::AbreBlocoNotas.nome},
        {"MnuCalc", uti, "Ca&lculadora", "Ctrl+Shift+F8", std::nullopt, Acoes::AbreCalculadora.nome},
        {"Mnuforum", aju, "Fórum Norvat", "", std::nullopt, Acoes::AbreForum.nome},
        {"MnuVux", aju, "Atualizar Norvat", "", std::nullopt, Acoes::ProcuraAtualizacao.nome},
        {"MnuSobre", aju, "Sobre", "", std::nullopt, Acoes::AbreSobre.nome},
        {"mnusair", "", "Sa&ir", "", std::nullopt, Acoes::Sair.nome},
    };
    return c;
}

} // namespace

const std::vector<Comando>& Comandos()
{
    // Built on the first call and kept until the program ends, so pointers and references to its
    // entries stay valid and may be held.
    static const std::vector<Comando> comandos = MontaComandos();
    return comandos;
}

// The match is exact, letter case included: "mnunovo" is found, "MnuNovo" is not. The scan returns
// the first entry of that name.
const Comando* ProcuraComando(const QString& nome)
{
    for (const Comando& c : Comandos())
        if (QLatin1String(c.nome) == nome)
            return &c;
    return nullptr;
}

QString AcaoDoComando(const Sessao& sessao_, const Comando& comando)
{
    // With the switch on, "mnunovaos" gives the NovaOsPesquisaCliente command; with it off,
    // NovaOsEntrada. Entries without acaoPesquisa ignore the switch.
    if (comando.acaoPesquisa && sessao_.empresa.OSAbrePesquisa)
        return QString::fromLatin1(comando.acaoPesquisa);
    return comando.acao ? QString::fromLatin1(comando.acao) : QString();
}

// An entry with a null acao, such as the separator or "MnuDefinir", yields an empty name and so is
// never available.
bool ComandoDisponivel(const Sessao& sessao, const Comando& comando)
{
    const QString acao = AcaoDoComando(sessao, comando);
    return !acao.isEmpty() && Acoes::Existe(acao);
}

bool ExecutaComando(Sessao& sessao_, const Comando& comando, bool textoDoMenu)
{
    if (!ComandoDisponivel(sessao_, comando))
        return false;
    // The server test comes before the right, so on a workstation a backup entry gives the
    // workstation notice and the right is not tested.
    if (comando.servidor && !EhServidor(sessao_)) {
        AvisaEstacaoDeTrabalho(textoDoMenu);
        return false;
    }
    if (comando.direito && !TemDireito(sessao_, *comando.direito))
        return false;
    // This condition must stay the same as the one in AcaoDoComando: antes and depois belong to
    // the ordinary command and are skipped when the search command runs in its place.
    const bool pesquisa = comando.acaoPesquisa && sessao_.empresa.OSAbrePesquisa;
    if (!pesquisa && comando.antes)
        comando.antes();
    Acoes::Executa(AcaoDoComando(sessao_, comando));
    if (!pesquisa && comando.depois)
        comando.depois();
    // True means the command was handed over, not that it achieved anything: no result of Executa
    // is looked at.
    return true;
}

bool ExecutaComando(Sessao& sessao, const QString& nome, bool textoDoMenu)
{
    const Comando* c = ProcuraComando(nome);
    // An unknown name returns false without any message, just like an entry whose command is not
    // registered.
    return c && ExecutaComando(sessao, *c, textoDoMenu);
}

bool EhServidor(const Sessao& sessao)
{
    return sessao.local.servidor;
}

void AvisaEstacaoDeTrabalho(bool textoDoMenu)
{
    const QString inicio = textoDoMenu ? QStringLiteral("Este computador está definodo como estação de trabalho, ")
                                       : QStringLiteral("Este computador está definido como estação de trabalho, ");
    // Only the first line of the notice depends on textoDoMenu; the second is common to both
    // wordings.
    Mensagem(inicio + QLatin1Char('\n') + QStringLiteral("está função só é acessível do Servidor(computador principal)"),
             Icone::Informacao);
}

} // namespace shell
