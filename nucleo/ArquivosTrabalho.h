#pragma once
// Work files of the operations that write a whole database file (backup,
// restore): hidden files ".Norvat.<kind>-<id>.tmp" beside their final place,
// renamed into it or deleted at the end. Each one is covered by a lock file
// of its own ("<work file>.lock") for as long as it lives, so a work file of
// a killed process is told apart from one still being written: the next
// start removes the first kind (RemoveSobrasTrabalho) and keeps the second.
// Nothing else in a folder is ever touched: not the database, its journal,
// the dated backups nor the safety copies.

#include <QLockFile>
#include <QString>
#include <memory>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

class ArquivoTrabalho {
public:
    // A new work file name in <pasta>; the file itself is not created.
    ArquivoTrabalho(const QString& pasta, const QString& tipo);
    // Removes the file when it is still there, then the lock.
    ~ArquivoTrabalho();
    ArquivoTrabalho(const ArquivoTrabalho&) = delete;
    ArquivoTrabalho& operator=(const ArquivoTrabalho&) = delete;

    // False when the lock could not be taken (the folder refused it): no
    // work file may then be written.
    bool Travado() const { return travado_; }
    const QString& Caminho() const { return caminho_; }

private:
    QString caminho_;
    std::unique_ptr<QLockFile> trava_;
    bool travado_ = false;
};

// Removes from <pasta> the work files (and their journals) of operations that
// no longer run: killed or ended without removing them.
void RemoveSobrasTrabalho(const QString& pasta);

// <trava>.tryLock(0), its lock file made with no right for users outside
// its folder's group, whatever the process's file mode mask (QLockFile makes
// it readable and writable by everyone the mask allows).
bool TravaSemOutros(QLockFile& trava);

} // namespace nucleo
