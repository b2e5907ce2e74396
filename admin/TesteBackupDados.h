#pragma once
// The backup viewer's rules: the seven lists it offers and a read-only
// opening of a backup file. The file is opened with mode=ro, so it is never
// created nor changed; a list reads every column of its table except the
// passwords (Senha, SenhaVenda), whose stored hashes no window shows.

#include <QSqlDatabase>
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
    QSqlDatabase& Conexao() { return db_; }

    // The statement of a list over this copy (its columns as the copy has
    // them). Throws ErroBanco when the table is missing.
    QString Consulta(const ListaBackup& lista);
    // Rows of the list's table. Throws ErroBanco.
    qint64 Conta(const ListaBackup& lista);

private:
    QSqlDatabase db_;
    QString nome_;
};

} // namespace admin
