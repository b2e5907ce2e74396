/*
 * Lets another person's rights and name stand in for the logged user's, either in the session for
 * one resumed command or in an entry kept per window. The asking functions store a context word
 * and show the password window; afterwards ExecutaRetomada looks the word up in a table of
 * registered commands, while ConcedeLiberacao files the release under the window that asked. Both
 * record the login generation: once it changes, the loan restores nothing and the release no
 * longer counts.
 */
#include "shell/Identificacao.h"
#include "shell/Acoes.h"
#include "shell/SenhaPde.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include "shell/EspacoNomes.h"

namespace shell {

namespace {

// The table is built on first use, so a registration made during static initialisation finds it
// ready.
QHash<QString, std::function<void()>>& Retomadas()
{
    static QHash<QString, std::function<void()>> tabela;
    return tabela;
}

// The rights a re-identification lends.
constexpr Direito Emprestaveis[] = {
    Direito::ClienteLe,    Direito::ClienteAl,    Direito::OsEntLe,   Direito::OsEntAl,
    Direito::OsSaiLe,      Direito::OsSaiAl,      Direito::OsTecLe,   Direito::OsTecAl,
    Direito::ProdutoLe,    Direito::ProdutoAl,    Direito::FornecedorLe, Direito::FornecedorAl,
    Direito::VendasLe,     Direito::VendasAl,     Direito::AltOrca,   Direito::AltOs,
    Direito::FuncionarioAl,
};

// The logged user's rights with <pessoa>'s lendable ones in their place.
Direitos DireitosComEmprestimo(const Direitos& proprios, const RegistroUsuario& pessoa)
{
    const Direitos dela = DireitosDe(pessoa);
    Direitos r = proprios;
    // The person's value replaces the user's in both directions: a lendable right the user has and
    // the person lacks is off in the result.
    for (Direito d : Emprestaveis)
        r.Poe(d, dela.Permite(d));
    return r;
}

const LiberacaoJanela* LiberacaoDe(const Sessao& sessao, const QObject* janela)
{
    const auto it = sessao.liberacoes.constFind(janela);
    // An entry made at generation 3 stops counting once the session is at 4, even while it is
    // still in the table.
    if (it == sessao.liberacoes.constEnd() || it->geracao != sessao.identificacao.geracaoLogin)
        return nullptr;
    return &*it;
}

SenhaPde* MostraSenha(Sessao& sessao)
{
    SenhaPde* janela = Janela<SenhaPde>(sessao);
    Janelas::Mostra(janela);
    janela->Text1[SenhaPde::Caixas::Codigo]->setFocus();
    return janela;
}

} // namespace

bool DireitoEmprestavel(Direito direito)
{
    for (Direito d : Emprestaveis)
        if (d == direito)
            return true;
    return false;
}

DireitosEmprestados::DireitosEmprestados(Sessao& sessao, const RegistroUsuario& pessoa)
    : sessao_(sessao), proprios_(sessao.direitos), nome_(sessao.usuario.nome),
      geracao_(sessao.identificacao.geracaoLogin)
{
    // The user's own rights and name were copied in the initialiser list, before these lines
    // overwrite them.
    sessao_.direitos = DireitosComEmprestimo(proprios_, pessoa);
    sessao_.usuario.nome = pessoa.nome.toString();
}

DireitosEmprestados::~DireitosEmprestados()
{
    // A login or log-out during the command set the rights itself.
    if (sessao_.identificacao.geracaoLogin != geracao_)
        return;
    sessao_.direitos = proprios_;
    sessao_.usuario.nome = nome_;
}

void RegistraRetomada(const QString& contexto, std::function<void()> pressiona)
{
    Retomadas().insert(contexto, std::move(pressiona));
}

std::function<void()> Retomada(const QString& contexto)
{
    return Retomadas().value(contexto);
}

bool ExecutaRetomada(Sessao& sessao, const QString& contexto, const RegistroUsuario& pessoa)
{
    const auto retomada = Retomada(contexto);
    if (!retomada)
        return false;
    // Must outlive the call below: its destructor gives the session its own rights back, also when
    // the command throws.
    DireitosEmprestados emprestimo(sessao, pessoa);
    // Set before the command runs, since a PedeIdentificacao inside it would otherwise open the
    // password window again.
    sessao.identificacao.identificado = true;
    retomada();
    return true;
}

bool PedeIdentificacao(Sessao& sessao, const QString& contexto)
{
    if (sessao.identificacao.identificado || !sessao.identificaAoGravar)
        return false;
    sessao.identificacao.contexto = contexto;
    MostraSenha(sessao);
    return true;
}

void PedeLiberacao(Sessao& sessao, QWidget* janela)
{
    sessao.pedeLiberacao = janela;
    sessao.identificacao.contexto = QStringLiteral("LiberaAltOs");
    MostraSenha(sessao);
}

bool ConcedeLiberacao(Sessao& sessao, const RegistroUsuario& pessoa)
{
    QObject* janela = sessao.pedeLiberacao;
    // One request serves one grant; a second call without a new PedeLiberacao returns false.
    sessao.pedeLiberacao.clear();
    if (!janela)
        return false;
    // Taken before the insert, after which the window would always be found. A renewed release
    // replaces the entry without connecting to destroyed a second time.
    const bool nova = !sessao.liberacoes.contains(janela);
    sessao.liberacoes.insert(janela, {DireitosComEmprestimo(sessao.direitos, pessoa), pessoa.nome.toString(),
                                      sessao.identificacao.geracaoLogin});
    if (nova)
        QObject::connect(janela, &QObject::destroyed, [&sessao, janela] { EncerraLiberacao(sessao, janela); });
    return true;
}

bool LiberacaoAltOs(const Sessao& sessao, const QObject* janela)
{
    return LiberacaoDe(sessao, janela) != nullptr;
}

bool DireitoNaJanela(const Sessao& sessao, const QObject* janela, Direito direito)
{
    const LiberacaoJanela* l = LiberacaoDe(sessao, janela);
    return l ? l->direitos.Permite(direito) : sessao.Permite(direito);
}

QString UsuarioNaJanela(const Sessao& sessao, const QObject* janela)
{
    const LiberacaoJanela* l = LiberacaoDe(sessao, janela);
    return l ? l->nome : sessao.usuario.nome;
}

bool EncerraLiberacao(Sessao& sessao, const QObject* janela)
{
    // Read before the removal, which would hide the release. A stale or absent entry, or a program
    // shutting down, ends without message or log-out.
    const bool emVigor = LiberacaoDe(sessao, janela) != nullptr;
    sessao.liberacoes.remove(janela);
    if (!emVigor || QCoreApplication::closingDown())
        return false;
    Mensagem(QStringLiteral("Você tem que se logar no sistema novamente."), Icone::Exclamacao);
    Acoes::Executa(Acoes::SaiUsuario);
    return true;
}

} // namespace shell
