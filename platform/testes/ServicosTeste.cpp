/*
 * Stands in for the system services while a test runs, recording requests in public lists and
 * answering many from queues the test fills beforehand. The constructor registers the object
 * through DefineSistema and the destructor withdraws it, so it must outlive the code that uses it.
 * Queued answers are taken front first, once each. An empty queue agrees to message boxes and
 * cancels input and file dialogs.
 */
#include "platform/testes/ServicosTeste.h"
#include "platform/EspacoNomes.h"

namespace platform {

ServicosTeste::ServicosTeste()
{
    DefineSistema(this);
}

ServicosTeste::~ServicosTeste()
{
    DefineSistema(nullptr);
}

Resposta ServicosTeste::Mensagem(const QString& texto, Icone icone, Botoes botoes, const QString& titulo)
{
    mensagens.push_back({texto, icone, botoes, titulo});
    // Real boxes are recorded too, but leave the queued answers untouched.
    if (caixasReais)
        return Servicos::Mensagem(texto, icone, botoes, titulo);
    if (!respostas.empty()) {
        const Resposta r = respostas.front();
        respostas.pop_front();
        return r;
    }
    switch (botoes) {
    case Botoes::SimNao:
    case Botoes::SimNaoSemPadrao:
    case Botoes::SimNaoCancelar: return Resposta::Sim;
    case Botoes::RepetirCancelar: return Resposta::Repetir;
    default: return Resposta::Ok;
    }
}

std::optional<QString> ServicosTeste::Entrada(const QString& texto, const QString& titulo, const QString&)
{
    mensagens.push_back({texto, Icone::Nenhum, Botoes::OkCancelar, titulo});
    // An empty queue and a queued nullopt both cancel, but only the second is consumed: with
    // nullopt then "5" queued, the first call cancels and the next returns "5".
    if (entradas.empty())
        return std::nullopt;
    // A copy of the text, not of the optional (GCC 12 takes the optional's
    // copy for a read of uninitialised memory when optimising).
    const bool cancela = !entradas.front().has_value();
    const QString resposta = cancela ? QString() : *entradas.front();
    entradas.pop_front();
    if (cancela)
        return std::nullopt;
    return resposta;
}

bool ServicosTeste::IniciaPrograma(const QString& nome, bool)
{
    programas << nome;
    return true;
}

bool ServicosTeste::IniciaComando(const QString& programa, const QStringList& argumentos)
{
    comandos << (QStringList{programa} + argumentos).join(QLatin1Char(' '));
    return true;
}

bool ServicosTeste::AbreEndereco(const QUrl& endereco)
{
    enderecos << endereco.toString();
    return true;
}

bool ServicosTeste::AbreArquivo(const QString& caminho)
{
    enderecos << caminho;
    return abreArquivos;
}

QString ServicosTeste::EscolheArquivoAbrir(const QString& titulo, const QString& pasta, const QString& filtro)
{
    dialogosArquivo.push_back({titulo, pasta, filtro});
    if (arquivos.empty())
        return {};
    const QString r = arquivos.front();
    arquivos.pop_front();
    return r;
}

QString ServicosTeste::EscolheArquivoSalvar(const QString& titulo, const QString& sugestao, const QString& filtro)
{
    // Open and save dialogs share one queue and one record, so answers are queued in call order;
    // sugestao is recorded as pasta.
    return EscolheArquivoAbrir(titulo, sugestao, filtro);
}

QStringList ServicosTeste::Textos() const
{
    QStringList r;
    for (const auto& m : mensagens)
        r << m.texto;
    return r;
}

} // namespace platform
