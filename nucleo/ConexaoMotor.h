#pragma once
// What the two engines' connections (ConexaoArquivo, ConexaoServidor) share
// under Banco: what a statement does as its caller said it, the refusals
// both give alike, and the value conversions both use. Only the layer's own
// files include it.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlError>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "nucleo/Banco.h"
#include "nucleo/EspacoNomes.h"

namespace nucleo {

// What a statement does, as its caller said (the method called).
enum class UsoComando { Leitura, Escrita };

// A write given to a read; an insert that did not give its key.
ErroBanco ErroLeituraQueEscreve();
ErroBanco ErroSemChave();
ErroBanco ErroDesconectado();

// A whole number of any width.
bool EhNumeroInteiro(const QVariant& v);
// The engine's error code a driver error carries (0 when none).
int NumeroErro(const QSqlError& e);
// Runs <sql> on <q>: as it stands without values, prepared with each value
// bound in order otherwise. False when the engine refused it.
bool ExecutaComValores(QSqlQuery& q, const QString& sql, const QVariantList& valores);

} // namespace nucleo
