#pragma once
// The backup viewer's rules: the seven lists it offers and a read-only
// opening of a backup file. The file is opened read-only (Banco::AbreCopia),
// so it is never created nor changed; a list reads every column of its
// table except the passwords (Senha, SenhaVenda), whose stored hashes no
// window shows. A list is shown through the paged model: its rows counted
// (the caption's number), the first page read in the list's order by the
// table's index of that column when the copy has one, the rest as the grid
// scrolls to them; a table of a hundred thousand rows opens at once.

#include "janelas/ModeloPaginado.h"
#include "nucleo/Banco.h"

#include <QString>
#include <QStringList>
#include "admin/EspacoNomes.h"

namespace admin {

struct ListaBackup {
    QString item;    // entry of Combo1
    QString tabela;
    QString ordem;   // column the rows are ordered by
    QString legenda; // caption before the count
};

// The lists in their order ("Agenda" first).
const QList<ListaBackup>& ListasBackup();
// The list of that item, or nullptr.
const ListaBackup* ProcuraListaBackup(const QString& item);

class CopiaAberta {
public:
    CopiaAberta();
    ~CopiaAberta();
    CopiaAberta(const CopiaAberta&) = delete;
    CopiaAberta& operator=(const CopiaAberta&) = delete;

    // Opens the backup read-only; false when it is no database.
    bool Abre(const QString& arquivo);
    void Fecha();
    Banco& Conexao() { return banco_; }

    // The grid's columns of a list over this copy (its columns as the copy
    // has them, each headed by its name). Throws ErroBanco when the table is
    // missing.
    QList<ModeloPaginado::Coluna> Colunas(const ListaBackup& lista);
    // Shows the list in <modelo>: every row of its table, in the list's
    // order; returns their number. Throws ErroBanco (the model unchanged).
    qint64 Lista(const ListaBackup& lista, ModeloPaginado& modelo);

private:
    Banco banco_;
};

} // namespace admin
