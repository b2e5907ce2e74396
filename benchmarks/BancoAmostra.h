#pragma once
// Shared by the speed measurements: a sample database made by the schema
// module (the base tables and the upgrade), filled by the measurement's own
// routine, with the time that took.

#include "platform/Banco.h"
#include "schema/AtualizaBanco.h"

#include <QElapsedTimer>
#include <QString>
#include <cstdio>

// A new database at <arquivo> with the tables of the current version; false
// when the file cannot be made.
inline bool CriaBancoAmostra(Banco& banco, const QString& arquivo)
{
    if (!banco.Cria(arquivo))
        return false;
    CriaTabelasBase(banco);
    AtualizaBanco(banco);
    return true;
}

// The sample of <quantos> <oque> at <arquivo>, filled by <preenche>(banco,
// quantos); prints how long the tables and the fill took. False (said on the
// error output) when the database cannot be made.
template <class F>
bool PreparaAmostra(Banco& banco, const QString& arquivo, int quantos, const char* oque, F&& preenche)
{
    if (!banco.Cria(arquivo)) {
        std::fprintf(stderr, "cannot create the sample database\n");
        return false;
    }
    QElapsedTimer relogio;
    relogio.start();
    CriaTabelasBase(banco);
    AtualizaBanco(banco);
    preenche(banco, quantos);
    std::printf("sample of %d %s made in %lld ms\n", quantos, oque, static_cast<long long>(relogio.elapsed()));
    return true;
}
