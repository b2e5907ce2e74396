#pragma once
// The version of the database's structure: what a program's start does with
// it (ConfereEstrutura), and how the upgrade (AtualizaBanco, which ends by
// writing it and refuses a newer database) and Tabulon (AtualizaPasta, a
// ConfereEstrutura: a current database is only read) keep it.

#include <QString>
#include <functional>
#include "schema/EspacoNomes.h"

namespace nucleo { class Banco; }

namespace schema {

// The version of the structure this program makes and reads: one more with
// every change of what Esquema describes. The database keeps the version
// its last upgrade made (the file in its header, user_version; a server in
// a table of its own); one that never had it reads 0, and so does one
// whose search structures were dropped (RemoveEstruturasBusca).
constexpr int VersaoEstrutura = 15;
// The first version whose folded copies of names hold no accents: an older
// database has every copy written again.
constexpr int VersaoNomesSemAcento = 6;

// The version the open database keeps. Reads only. Throws ErroBanco.
int VersaoGravada(Banco& banco);

// Writes <versao> as the database's version (the upgrade's last write, in
// its transaction). Throws ErroBanco.
void GravaVersaoEstrutura(Banco& banco, int versao);

// Throws ErroBanco (TextoBancoMaisNovo) when the database is newer than the
// program; writes nothing.
void RecusaBancoMaisNovo(Banco& banco);

// The message a program shows for a database whose structure is newer than
// what the program knows.
QString TextoBancoMaisNovo(int versao);

// One step of an upgrade as it is told to whoever shows its progress: the
// work on one table (its columns, its indexes, its search structures…), in
// the run's order. The steps of a big shop's upgrade may take minutes each.
struct EtapaAtualizacao {
    QString nome;   // what is done, as shown: "Clientes: índices de busca"
    int numero = 0; // 1 for the first step
    int total = 0;  // the steps of the whole run
};
using AcompanhaAtualizacao = std::function<void(const EtapaAtualizacao&)>;

// What a program's start found of the database's structure.
enum class Estrutura {
    Atual,      // the version of this program: nothing written, no lock taken
    Atualizada, // older, and brought up now
    Antiga,     // older, and left so (the caller may not bring it up)
    MaisNova,   // made by a newer program: to be refused
};

// The start of every program: reads the version (no write lock); an older
// database is brought up (AtualizaBanco, one write transaction) when
// <podeAtualizar>, else left as it is. <acompanha>, when given, is told of
// each step of the upgrade before it begins. Throws ErroBanco when the
// upgrade fails (the database then stays as it was).
Estrutura ConfereEstrutura(Banco& banco, bool podeAtualizar = true, const AcompanhaAtualizacao& acompanha = {});

} // namespace schema
