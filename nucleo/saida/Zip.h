#pragma once
// Reading and writing whole zip files (the .docx and .xlsx containers), in
// memory: a list of entries in their order.

#include <QByteArray>
#include <QList>
#include <QString>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

struct EntradaZip {
    QString nome;
    QByteArray dados;
};

// All entries of the zip file; throws ErroSaida when the file is missing (53)
// or is not a readable zip (5).
QList<EntradaZip> LeZip(const QString& caminho);
// Writes the entries (deflated) into a new file that replaces caminho only
// once complete; throws ErroSaida (75) when it cannot be written.
void GravaZip(const QString& caminho, const QList<EntradaZip>& entradas);
// The entry named nome, or nullptr.
EntradaZip* EntradaNomeada(QList<EntradaZip>& entradas, const QString& nome);
const EntradaZip* EntradaNomeada(const QList<EntradaZip>& entradas, const QString& nome);

} // namespace nucleo
