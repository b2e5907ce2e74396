#include "shell/Acoes.h"

#include <QHash>

namespace Acoes {

namespace {
QHash<QString, std::function<void()>>& Tabela()
{
    static QHash<QString, std::function<void()>> tabela;
    return tabela;
}
} // namespace

void Registra(const QString& nome, std::function<void()> acao)
{
    Tabela().insert(nome, std::move(acao));
}

bool Existe(const QString& nome)
{
    return Tabela().contains(nome);
}

bool Executa(const QString& nome)
{
    const auto it = Tabela().constFind(nome);
    if (it == Tabela().constEnd() || !*it)
        return false;
    const auto acao = *it; // the command may register others while it runs
    acao();
    return true;
}

QStringList Nomes()
{
    return Tabela().keys();
}

void Limpa()
{
    Tabela().clear();
}

} // namespace Acoes
