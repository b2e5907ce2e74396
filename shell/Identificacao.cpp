#include "shell/Identificacao.h"
#include "shell/Acoes.h"
#include "shell/SenhaPde.h"
#include "shell/Variaveis.h"
#include "platform/Janelas.h"
#include "platform/Servicos.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include "shell/EspacoNomes.h"

namespace shell {

namespace {

QHash<QString, std::function<void()>>& Retomadas()
{
    static QHash<QString, std::function<void()>> tabela;
    return tabela;
}

// The rights a re-identification lends, by their variables.
const short* const Emprestaveis[] = {
    &Variaveis::ClienteLe,    &Variaveis::ClienteAl,    &Variaveis::OsEntLe,   &Variaveis::OsEntAl,
    &Variaveis::OsSaiLe,      &Variaveis::OsSaiAl,      &Variaveis::OsTecLe,   &Variaveis::OsTecAl,
    &Variaveis::ProdutoLe,    &Variaveis::ProdutoAl,    &Variaveis::FornecedorLe, &Variaveis::FornecedorAl,
    &Variaveis::VendasLe,     &Variaveis::VendasAl,     &Variaveis::AltOrca,   &Variaveis::AltOs,
    &Variaveis::FuncionarioAl,
};

// The logged user's rights, in the order of DireitosLogin.
QList<short> DireitosAtuais()
{
    QList<short> r;
    for (const auto& d : Variaveis::DireitosLogin)
        r << *d.variavel;
    return r;
}

// The logged user's rights with <pessoa>'s lendable ones in their place.
QList<short> DireitosComEmprestimo(const RegistroUsuario& pessoa)
{
    QList<short> r;
    for (const auto& d : Variaveis::DireitosLogin)
        r << (DireitoEmprestavel(d.variavel) ? ValorDireito(pessoa.direitos.value(QString::fromLatin1(d.coluna)))
                                             : *d.variavel);
    return r;
}

void PoeDireitos(const QList<short>& valores)
{
    for (qsizetype i = 0; i < valores.size() && i < qsizetype(Variaveis::DireitosLogin.size()); ++i)
        *Variaveis::DireitosLogin[i].variavel = valores.at(i);
}

// A release in force for one window, valid for the login it was given in.
struct Liberacao {
    QList<short> direitos;
    QString nome;
    unsigned geracao = 0;
};

QHash<const QObject*, Liberacao>& Liberacoes()
{
    static QHash<const QObject*, Liberacao> tabela;
    return tabela;
}

QPointer<QWidget>& Pedinte()
{
    static QPointer<QWidget> janela;
    return janela;
}

const Liberacao* LiberacaoDe(const QObject* janela)
{
    const auto it = Liberacoes().constFind(janela);
    if (it == Liberacoes().constEnd() || it->geracao != Variaveis::GeracaoLogin)
        return nullptr;
    return &*it;
}

} // namespace

bool DireitoEmprestavel(const short* direito)
{
    for (const short* d : Emprestaveis)
        if (d == direito)
            return true;
    return false;
}

DireitosEmprestados::DireitosEmprestados(const RegistroUsuario& pessoa)
    : proprios_(DireitosAtuais()), nome_(Variaveis::UsuarioLogado), geracao_(Variaveis::GeracaoLogin)
{
    PoeDireitos(DireitosComEmprestimo(pessoa));
    Variaveis::UsuarioLogado = pessoa.nome.toString();
}

DireitosEmprestados::~DireitosEmprestados()
{
    // A login or log-out during the command set the rights itself.
    if (Variaveis::GeracaoLogin != geracao_)
        return;
    PoeDireitos(proprios_);
    Variaveis::UsuarioLogado = nome_;
}

void RegistraRetomada(const QString& contexto, std::function<void()> pressiona)
{
    Retomadas().insert(contexto, std::move(pressiona));
}

std::function<void()> Retomada(const QString& contexto)
{
    return Retomadas().value(contexto);
}

bool ExecutaRetomada(const QString& contexto, const RegistroUsuario& pessoa)
{
    const auto retomada = Retomada(contexto);
    if (!retomada)
        return false;
    DireitosEmprestados emprestimo(pessoa);
    Variaveis::UsuarioIdentificado = 1;
    retomada();
    return true;
}

bool PedeIdentificacao(const QString& contexto)
{
    if (Variaveis::UsuarioIdentificado != 0 || Variaveis::UsuarioSe != -1)
        return false;
    Variaveis::ContextoSenha = contexto;
    SenhaPde* janela = Janela<SenhaPde>();
    Janelas::Mostra(janela);
    janela->Text1[SenhaPde::Caixas::Codigo]->setFocus();
    return true;
}

void PedeLiberacao(QWidget* janela)
{
    Pedinte() = janela;
    Variaveis::ContextoSenha = QStringLiteral("LiberaAltOs");
    SenhaPde* senha = Janela<SenhaPde>();
    Janelas::Mostra(senha);
    senha->Text1[SenhaPde::Caixas::Codigo]->setFocus();
}

bool ConcedeLiberacao(const RegistroUsuario& pessoa)
{
    QWidget* janela = Pedinte();
    Pedinte().clear();
    if (!janela)
        return false;
    const bool nova = !Liberacoes().contains(janela);
    Liberacoes().insert(janela, {DireitosComEmprestimo(pessoa), pessoa.nome.toString(), Variaveis::GeracaoLogin});
    if (nova)
        QObject::connect(janela, &QObject::destroyed, [janela] { EncerraLiberacao(janela); });
    return true;
}

short LiberacaoAltOs(const QObject* janela)
{
    return LiberacaoDe(janela) ? 1 : 0;
}

short DireitoNaJanela(const QObject* janela, const short& direito)
{
    const Liberacao* l = LiberacaoDe(janela);
    if (!l)
        return direito;
    for (size_t i = 0; i < Variaveis::DireitosLogin.size(); ++i)
        if (Variaveis::DireitosLogin[i].variavel == &direito && qsizetype(i) < l->direitos.size())
            return l->direitos.at(qsizetype(i));
    return direito;
}

QString UsuarioNaJanela(const QObject* janela)
{
    const Liberacao* l = LiberacaoDe(janela);
    return l ? l->nome : Variaveis::UsuarioLogado;
}

bool EncerraLiberacao(const QObject* janela)
{
    const bool emVigor = LiberacaoDe(janela) != nullptr;
    Liberacoes().remove(janela);
    if (!emVigor || QCoreApplication::closingDown())
        return false;
    Mensagem(QStringLiteral("Você tem que se logar no sistema novamente."), Icone::Exclamacao);
    Acoes::Executa(Acoes::SaiUsuario);
    return true;
}

} // namespace shell
