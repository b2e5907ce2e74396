#pragma once
// FuncionarioDados: the rows of Usuario as the employee register reads and
// writes them, beside what CadastroDados already does for every register
// (new codes, updates and deletes by rowid). The employees are the users of
// the system, so this class also keeps:
//
//  - the 31 rights boxes of the rights editor and the column behind each
//    (Check1, Check2 and Check3 by index; the index does not follow the
//    frame, so every reader goes by this table);
//  - the pair rule of the save: a ticked change right ("Ler,alterar,excluir")
//    also stores the read right of its row;
//  - the password: never read for showing; a typed password is stored as a
//    hash (CodificaSenha), an empty box keeps the stored one, and a new
//    employee saved without a password gets none (Null: nobody can log in
//    as that employee until a password is given);
//  - the employees in the order of their names, for the browse buttons;
//  - the last user who may change employees (FuncionarioAl), whom no save
//    and no delete may take away, so the shop never locks itself out.

#include "janelas/CadastroDados.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include "registers/EspacoNomes.h"

namespace registers {

// One rights box: its array (1 = Check1, 2 = Check2, 3 = Check3) and index,
// its frame (Base index), its caption and tool tip, and its column.
struct CaixaDireito {
    int matriz;
    int indice;
    int moldura;
    const char* legenda;
    const char* dica;
    const char* coluna;
};

// A row of the two upper frames: the read box and the change box.
struct ParDireitos {
    int indice;           // index of both boxes in Check1 and Check2
    const char* leitura;  // read column
    const char* alteracao; // change column
};

namespace FuncionarioDados {

// The 31 boxes, in the order the save writes them.
const std::array<CaixaDireito, 31>& CaixasDireitos();
// The eleven pairs, top to bottom as they stand on the screen.
const std::array<ParDireitos, 11>& Pares();

// Captions of the six frames Base(0..5).
QString LegendaMoldura(int indice);

// The register's table as the skeleton reads it (the password is not among
// the columns read).
DescricaoCadastro Descricao();

// The pair rule on the values of a save: for each of the eleven rows, a
// ticked change right (-1) also stores the read right of its row.
void AplicaRegraDosPares(QHash<QString, QVariant>& valores);

// What the save writes into Senha for the text of the password box:
//  - a typed password (trimmed): its hash;
//  - an empty box on an existing employee: nothing (nullopt: the stored
//    password stays);
//  - an empty box on a new employee: Null (no password, no login).
std::optional<QVariant> SenhaParaGravar(const QString& digitada, bool novo);

// True when a shown column value ticks its box: only a false value unticks
// it (a Null right is shown ticked, as the logins read it as allowed).
bool CaixaMarcada(const QVariant& valor);

// Queries of Usuario beside the skeleton's.
class Consultas {
public:
    explicit Consultas(Banco& banco) : banco_(banco) {}

    int Conta();
    // Rowids of every employee by name (Portuguese order, letter case
    // ignored), then by code.
    QList<qint64> OrdemPorNome();
    // The first employee in that order.
    std::optional<qint64> Primeiro();
    // The employee before or after a row in that order; none at either end
    // or when the row is gone.
    std::optional<qint64> Vizinho(qint64 linha, bool anterior);
    // Code and name of a row (the key another window hands over).
    std::optional<std::pair<QString, QString>> CodigoENome(qint64 linha);

    // True when the row may change employees (FuncionarioAl yes, or Null,
    // which the logins read as allowed) and no other row may.
    bool UltimoComFuncionarioAl(qint64 linha);

private:
    Banco& banco_;
};

} // namespace FuncionarioDados

} // namespace registers
