/*
 * Maps each command name to one receiver and the type it takes, in a single table shared by all
 * callers. The header's templates erase values to const void*, and the type stored here guards the
 * cast back.
 */
#include "shell/Acoes.h"

#include <QHash>
#include "shell/EspacoNomes.h"

namespace shell {

namespace Acoes {

namespace {

struct Registrada {
    std::type_index valor;
    std::function<void(const void*)> acao;
};

QHash<QString, Registrada>& Tabela()
{
    // Built on first use, so registering during static initialisation works too.
    static QHash<QString, Registrada> tabela;
    return tabela;
}

} // namespace

std::vector<Catalogado> Catalogo()
{
#define NORVAT_ACAO_CATALOGO(nome, Valor) {QStringLiteral(#nome), std::type_index(typeid(Valor))},
    return {NORVAT_ACOES(NORVAT_ACAO_CATALOGO)};
#undef NORVAT_ACAO_CATALOGO
}

void RegistraBruto(const QString& nome, std::type_index valor, std::function<void(const void*)> acao)
{
    // Registering a name again replaces its earlier receiver.
    Tabela().insert(nome, Registrada{valor, std::move(acao)});
}

bool EnviaBruto(const QString& nome, std::type_index valor, const void* dado)
{
    const auto it = Tabela().constFind(nome);
    // The receiver casts the pointer unchecked, so a differing type must stop here.
    if (it == Tabela().constEnd() || it->valor != valor || !it->acao)
        return false;
    const auto acao = it->acao; // the command may register others while it runs
    acao(dado);
    return true;
}

bool Existe(const QString& nome)
{
    return Tabela().contains(nome);
}

bool Executa(const QString& nome)
{
    const Nada nada;
    // Returns false for a command registered with a value, even though Existe finds it.
    return EnviaBruto(nome, typeid(Nada), &nada);
}

QStringList Nomes()
{
    return Tabela().keys();
}

std::type_index TipoRegistrado(const QString& nome)
{
    const auto it = Tabela().constFind(nome);
    // void marks an unregistered name.
    return it == Tabela().constEnd() ? std::type_index(typeid(void)) : it->valor;
}

void Limpa()
{
    Tabela().clear();
}

} // namespace Acoes

} // namespace shell
