#pragma once
// Where the backups go: the shop's place beside the data, offered to
// everyone, and the place one user chose, kept in that user's own settings
// (never in the machine's Norvat.ini). The folder of the backups under a
// place is PastaBackup's (shell/Funcoes.h).

#include <QString>
#include "nucleo/Sessao.h"
#include "shell/EspacoNomes.h"

namespace shell {

// The shop's place of backups: the folder of the data (its BackupNorvat
// lies beside the database); the program folder on a database server.
QString LocalBackupLoja(const Sessao& sessao);
// The place this user chose last ([Local] Backup of ArquivoIniUsuario);
// empty when it is the shop's or none.
QString LocalBackupUsuario(const Sessao& sessao);
// Keeps the user's choice in their own settings; the shop's place clears it.
void GravaLocalBackupUsuario(const Sessao& sessao, const QString& local);
// Makes <local>/BackupNorvat when missing; the shop's one is readable and
// writable by the group of the data folder (the staff), as the database.
// False when the folder cannot be made or written.
bool CriaPastaBackup(const Sessao& sessao, const QString& local);

} // namespace shell
