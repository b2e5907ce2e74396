#pragma once
// This program among the desks that use the shop's shared file
// (nucleo/EstacoesBanco): registered when the program opens the shop,
// beating every IntervaloBatidaMs while it runs, taken away when it ends.
// What the registrations say is acted on at once: a desk that cannot write
// or read the registrations, or a machine that came after another on a
// share whose locks do not reach every desk, is told why and may not write
// (unless the owner accepted the risk in Norvat.ini, [Local]
// AceitaRiscoPasta=True, for a kind of share the program cannot identify:
// then it writes, is told so, and it is logged); the desk that came first is
// told of the later one and whether that one writes too; a desk alone on
// such a share is told once, per kind of share, what it risks (Norvat.ini
// [Local] AvisoPasta keeps the kind it was told of); another machine's clock
// ahead of this one's is told once. Nothing of this on a database server.

#include <QString>
#include "shell/EspacoNomes.h"

namespace shell {

// Registers this program for the shop's folder <pasta> (the session's) and
// acts on what the desks in use say.
void RegistraEstacao(const QString& pasta);
// Beats now: what the timer does.
void BateEstacao();
// Takes the registration away and lets this program write again (the end
// of the program; tests).
void EncerraEstacao();

// Where the shop's database lies, for the screen: "servidor PostgreSQL
// (serviço norvat)", or what the folder lies on (SistemaArquivos):
// "disco local (ext4)", "pasta de rede do sistema (cifs)"...
QString DescricaoLocalBanco(const QString& pasta);

} // namespace shell
