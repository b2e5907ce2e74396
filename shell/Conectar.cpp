#include "shell/Conectar.h"
#include "nucleo/ConexaoGuardada.h"
#include "nucleo/Ini.h"
#include "platform/Servicos.h"

#include <QDir>
#include <QTimer>

#include <array>
#include "shell/EspacoNomes.h"

namespace shell {

namespace {

std::function<void()> aoFalhar;

std::array<Banco, 5>& Pares()
{
    // Kept for the whole run and never destroyed: the SQL module's own state
    // is gone by the time static objects are.
    static auto* pares = new std::array<Banco, 5>;
    return *pares;
}

} // namespace

void DefineAoFalharConexao(std::function<void()> acao)
{
    aoFalhar = std::move(acao);
}

namespace {
QString ultimoErro;
// The folder the last failed opening looked in.
QString pastaFalha;
} // namespace

QString UltimoErroConexao()
{
    return ultimoErro;
}

QString TextoFalhaConexao()
{
    if (!ServicoBanco().isEmpty())
        return ultimoErro.isEmpty() ? QStringLiteral("Não foi possível conectar ao servidor de banco de dados.")
                                    : ultimoErro;
    return (ultimoErro.isEmpty() ? QStringLiteral("Não foi possível abrir o banco de dados.") : ultimoErro)
        + QStringLiteral("\nPasta do banco de dados: ") + QDir::toNativeSeparators(pastaFalha);
}

void AvisaFalhaConexao()
{
    static bool pendente = false;
    if (pendente)
        return;
    pendente = true;
    QTimer::singleShot(0, [] {
        pendente = false;
        Mensagem(TextoFalhaConexao(), Icone::Critico, Botoes::Ok, QStringLiteral("Banco de dados"));
    });
}

bool AbreConexao(Banco& banco, Sessao& sessao)
{
    // On a server, a window that closes leaves its session to the next one.
    GuardaConexaoAoFechar(banco);
    if (banco.Abre(sessao.local.caminhoBanco)) {
        ultimoErro.clear();
        pastaFalha.clear();
        return true;
    }
    ultimoErro = banco.Erro();
    pastaFalha = sessao.local.caminhoBanco;
    sessao.local.conectado = false;
    if (aoFalhar)
        aoFalhar();
    return false;
}

bool ConexaoJanela::Reabre(Sessao& sessao, bool calado)
{
    if (banco_.Aberto())
        return true;
    if (!calado)
        return AbreConexao(banco_, sessao);
    GuardaConexaoAoFechar(banco_);
    return banco_.Abre(sessao.local.caminhoBanco);
}

Banco& Conexao(int par)
{
    Q_ASSERT(par >= 1 && par <= 5);
    return Pares().at(par - 1);
}

bool ConectaModulo(int par, Sessao& sessao)
{
    Banco& b = Conexao(par);
    if (!AbreConexao(b, sessao))
        return false;
    if (par == 1)
        sessao.local.conectado = true;
    return true;
}

void DisconectaModulo(int par)
{
    Conexao(par).Fecha();
}

void CarregaCores(Sessao& sessao)
{
    const QString ini = ArquivoIni();
    const QString form = LeIni(QStringLiteral("CorFundo"), QStringLiteral("0"), ini);
    const QString campo = LeIni(QStringLiteral("CorFundo"), QStringLiteral("1"), ini);
    // The defaults as the settings file would hold them: signed decimal text
    // (button face &H8000000F; light yellow &HC0FFFF).
    const auto numero = [](const QString& texto, qint64 padrao) -> std::optional<qint64> {
        if (texto.isEmpty())
            return padrao;
        bool ok = false;
        const qint64 n = texto.trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    };
    sessao.local.corFundoForm = numero(form, -2147483633LL);
    sessao.local.corFundoCampo = numero(campo, 12648447);
}

} // namespace shell
