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
// ahead of this one's is told once. On a database server only the notice of
// a restore made by another desk.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include "shell/EspacoNomes.h"

namespace shell {

// Registers this program for the shop's folder <pasta> (the session's) and
// acts on what the desks in use say; on a database server, listens for the
// restores announced there.
void RegistraEstacao(const QString& pasta);
// Beats now: what the timer does.
void BateEstacao();
// Takes the registration away and lets this program write again (the end
// of the program; tests).
void EncerraEstacao();

// The desks other than this program that have the shop's database open
// now (a beat first): the other machines by name, and "este computador"
// for another program of this machine. Empty on a database server (the
// server knows its connections: admin::CopiaSeguranca).
QStringList EstacoesComBanco();

// A restore of the shop's database is over: every desk hears of it, naming
// the desk, the moment and the safety copy <copiaSeguranca>. On the shared
// file at its next beat (a small file beside the registrations); on a
// database server at once (a notice on the server's channel every program
// listens on, from RegistraEstacao on).
void AnunciaRestauracao(const QString& copiaSeguranca);
// The notice itself, for the shop's database of <pastaBanco>: the restore
// made by the program <processo> of <maquina> at <quando> (milliseconds
// since 1970), the run <id> (what tells the program that made it apart from
// every other; empty: told by machine and process). False when it could not
// be written or sent.
bool GravaAvisoRestauracao(const QString& pastaBanco, const QString& maquina, qint64 processo, qint64 quando,
                           const QString& copiaSeguranca, const QString& id = {});
// Every open window shows its record again as it is stored now (those not
// being typed into): the database was restored under them.
void RecarregaJanelasAbertas();
// What a desk does when another desk restored the database (heard at a
// beat): the main window's load runs again, every open window shows its
// record again as stored, and the user is told, with <texto>.
void MostraBancoRestaurado(const QString& texto);
// The notice of a restore made by another desk.
QString TextoBancoRestaurado(const QString& maquina, const QDateTime& quando, const QString& copiaSeguranca);

// Where the shop's database lies, for the screen: "servidor PostgreSQL
// (serviço norvat)", or what the folder lies on (SistemaArquivos):
// "disco local (ext4)", "pasta de rede do sistema (cifs)"...
QString DescricaoLocalBanco(const QString& pasta);

} // namespace shell
