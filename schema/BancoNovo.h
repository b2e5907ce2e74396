#pragma once
// A new shop database: the thirteen base tables, the same upgrade that
// Tabulon runs, the company's settings row with sensible defaults and the
// first user, who holds every right. Made under a temporary name and renamed
// when complete, so a failed or interrupted creation leaves no database.

#include <QString>
#include "schema/EspacoNomes.h"

namespace schema {

// The refusal of a first user's name and password (typed twice), or the
// empty text when they are acceptable.
QString ValidaPrimeiroUsuario(const QString& usuario, const QString& senha, const QString& confirmacao);

// Creates the database file <caminho> (never over an existing file) with the
// first user <usuario> and the password <senha>, stored as a hash. Returns
// false and the reason (in Portuguese, without any password) in *erro.
bool CriaBancoNovo(const QString& caminho, const QString& usuario, QString senha, QString* erro = nullptr);

} // namespace schema
