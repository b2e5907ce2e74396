#pragma once
// What the windows ask of the desktop: message boxes and input boxes, ending
// the program, starting another program of the system, opening a web page or
// a file with the desktop's program, the clock, file dialogs and the test for
// a second running copy. Windows call Sistema(); tests install ServicosTeste
// (platform/testes) to script the answers and record what was shown.

#include <QDateTime>
#include <QLockFile>
#include <QString>
#include <memory>
#include <QStringList>
#include <QUrl>
#include <optional>
#include "platform/EspacoNomes.h"

namespace platform {

enum class Icone { Nenhum, Critico, Pergunta, Exclamacao, Informacao };
// SimNaoSemPadrao: "Sim" and "Não" for a question whose "Sim" drops work (a
// sale cancelled, the till released): no button is the default, so an Enter
// (a scanner's, typed while the question opens) answers nothing; S, N or a
// click answers, closing the box answers "Não".
enum class Botoes { Ok, OkCancelar, SimNao, SimNaoCancelar, RepetirCancelar, SimNaoSemPadrao };
enum class Resposta { Ok, Cancelar, Sim, Nao, Repetir };

class Servicos {
public:
    virtual ~Servicos() = default;

    // A message box. An empty title shows the program's name, as the system's
    // own boxes do.
    virtual Resposta Mensagem(const QString& texto, Icone icone = Icone::Nenhum, Botoes botoes = Botoes::Ok,
                              const QString& titulo = {});
    // An input box: the typed text, or nullopt on Cancel.
    virtual std::optional<QString> Entrada(const QString& texto, const QString& titulo = {},
                                           const QString& padrao = {});

    // Ends the program at once, as the system's End statement does: no window
    // is asked. Callers return right after it (tests go on running).
    virtual void Encerra();
    // Starts a program of the system (Tabulon, Kasslo, Atualizacao...) by its
    // file name from the program folder, without arguments.
    virtual bool IniciaPrograma(const QString& nome, bool minimizado = false);
    // Starts a desktop program by name with arguments (editor, calculator).
    virtual bool IniciaComando(const QString& programa, const QStringList& argumentos);
    virtual bool AbreEndereco(const QUrl& endereco);
    virtual bool AbreArquivo(const QString& caminho);

    virtual QDateTime Agora();

    // File dialogs: the chosen path, or empty text on Cancel.
    virtual QString EscolheArquivoAbrir(const QString& titulo, const QString& pasta, const QString& filtro);
    virtual QString EscolheArquivoSalvar(const QString& titulo, const QString& sugestao, const QString& filtro);

    // True when another copy of the named program runs for this user from
    // this program folder. The first call also claims it for this copy.
    virtual bool OutraCopiaAberta(const QString& programa);
};

// The second-copy lock of <programa> run from <pasta>: one per user and per
// program folder, in the user's own runtime folder.
QString ArquivoTravaCopia(const QString& programa, const QString& pasta);
// Takes that lock: held while the result lives; nullptr when another copy
// holds it.
std::unique_ptr<QLockFile> TravaCopiaUnica(const QString& programa, const QString& pasta);

// The services in use; the production ones until a test installs others.
Servicos& Sistema();
// Installs services (nullptr: back to production). Not owned.
void DefineSistema(Servicos* servicos);

// Shortcut for the most common call.
inline Resposta Mensagem(const QString& texto, Icone icone = Icone::Nenhum, Botoes botoes = Botoes::Ok,
                         const QString& titulo = {})
{
    return Sistema().Mensagem(texto, icone, botoes, titulo);
}

// This computer's name, at most 15 characters as the system reports it.
QString NomeDoComputador();
// The first local network address that is not the loopback.
QString EnderecoLocal();

} // namespace platform
