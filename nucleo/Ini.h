#pragma once
// The settings file Norvat.ini: sections in brackets, one key=value a line.
// Sections and keys are found without regard to letter case; a missing file,
// section or key reads as empty text. Writing one key leaves every other line
// of the file as it was.

#include <QString>
#include <optional>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

QString LeIni(const QString& secao, const QString& chave, const QString& arquivo);
// The same, telling a key the file does not hold (nullopt) from an empty one.
std::optional<QString> LeIniPresente(const QString& secao, const QString& chave, const QString& arquivo);
// Writes the value, creating the file, the section or the key as needed.
// Returns false when the file cannot be written (callers may ignore it).
bool GravaIni(const QString& secao, const QString& chave, const QString& valor, const QString& arquivo);

// A key of section Impressao (the printing choices of this computer). A key
// the file holds reads as written, an empty one included (the printout then
// says "Erro ao imprimir" and names it); a key the file does not hold reads
// as on a fresh install, where everything prints: the printer dialog first, where a PDF file is one
// of the choices ("AutoImpressora" 1); the built-in sheets ("ImprimePadrao"
// True, "ImprimeWord" False; a template used "Direto"); 2 copies of the
// intake sheet and 1 of every other printout; nothing printed by itself; no
// ruled lines; no picture; no template file.
QString LeImpressao(const QString& chave, const QString& arquivo);

// Where this computer finds the database, by section Local of the settings
// file: every program reads it so. A key Servidor that reads true, or that is
// neither true nor false (missing, as on the first start), makes this
// computer the server: the database lies in the program folder. Otherwise
// the folder is the key Caminho; a relative one (an empty one included) is
// taken from the program folder, never from the working folder.
//
// The key Banco names the engine: SQLite (missing, empty or unknown: the
// shared file as above) or PostgreSQL, a database server reached by the
// connection service named by the key Servico (libpq's pg_service.conf).
struct LocalBanco {
    bool servidor = true;
    QString textoServidor; // the key Servidor as read
    QString pasta;         // the folder of Norvat.mdb, absolute
    bool postgresql = false;
    QString servico;       // the connection service, when on PostgreSQL
};
LocalBanco LeLocalBanco(const QString& arquivoIni, const QString& pastaPrograma);
// Reads section Local and sets where this process opens the shop's database
// (the file in the folder, or the server's service: DefineServidorBanco).
LocalBanco AplicaLocalBanco(const QString& arquivoIni, const QString& pastaPrograma);

// <program folder>/Norvat.ini
QString ArquivoIni();
// The program folder, where every program finds Norvat.ini, Versao.txt and,
// on the server, Norvat.mdb: the folder of the running program (a build, a
// copy on the shop's shared folder), or, for programs installed
// system-wide (in <prefix>/bin beside <prefix>/share/norvat), the machine's
// folder /var/lib/norvat (<prefix>/var/lib/norvat under a prefix other than
// /usr and /usr/local). The environment variable NORVAT_PASTA names another.
QString PastaPrograma();
// The folder of the running program's executable (where the other programs are).
QString PastaExecutaveis();
// The program folder of programs whose executables are in <executaveis>.
QString PastaDaInstalacao(const QString& executaveis);
// Makes the machine's folder of installed programs, with the installed
// Versao.txt when it has none; nothing for programs run from their folder.
void PreparaPastaPrograma();
// Tests put the program folder elsewhere (empty text: the real one again).
void DefinePastaPrograma(const QString& pasta);

} // namespace nucleo
