/*
 * Picks and starts a desktop program for each kind the menus ask for. A program named in the ini
 * file wins; otherwise the candidates are tried in their listed order, and the start goes through
 * Sistema().
 */
#include "shell/ProgramasDesktop.h"
#include "nucleo/Ini.h"
#include "platform/Servicos.h"

#include <QStandardPaths>
#include "shell/EspacoNomes.h"

namespace shell {

namespace {

struct Escolha {
    const char* chave;
    QStringList candidatos;
};

Escolha EscolhaDe(ProgramaDesktop qual)
{
    switch (qual) {
    case ProgramaDesktop::Editor:
        return {"Editor",
                {"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad", "xed", "pluma", "featherpad", "leafpad"}};
    case ProgramaDesktop::Calculadora:
        return {"Calculadora", {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"}};
    case ProgramaDesktop::InfoSistema:
        return {"InfoSistema", {"gnome-system-monitor", "hardinfo", "plasma-systemmonitor", "ksysguard",
                                "mate-system-monitor", "xfce4-taskmanager"}};
    }
    return {};
}

} // namespace

QString ProgramaEscolhido(ProgramaDesktop qual, const QString& arquivoIni)
{
    const Escolha e = EscolhaDe(qual);
    // The setting is taken as written, without checking that it exists; a value of only blanks is
    // trimmed to empty and counts as unset.
    const QString definido = LeIni(QStringLiteral("Programas"), QString::fromLatin1(e.chave),
                                   arquivoIni.isEmpty() ? ArquivoIni() : arquivoIni)
                                 .trimmed();
    if (!definido.isEmpty())
        return definido;
    // With gedit and kate installed but not gnome-text-editor, Editor gives gedit, since it comes
    // earlier.
    for (const QString& c : e.candidatos)
        if (!QStandardPaths::findExecutable(c).isEmpty())
            return c;
    return {};
}

bool IniciaProgramaDesktop(ProgramaDesktop qual)
{
    const QString programa = ProgramaEscolhido(qual);
    return !programa.isEmpty() && Sistema().IniciaComando(programa, {});
}

} // namespace shell
