#pragma once
// The server's bulk copy (COPY ... FROM STDIN / TO STDOUT, text format) on
// the connection of an open Banco, inside its transaction: a whole table's
// rows go in or come out as one stream, without a statement per row. For
// the tools that move a whole database (a shop moved to its server and
// back); the program's saves never use it.
//
//   CargaServidor carga(banco, "COPY \"cliente\" (rowid, \"nomecliente\") FROM STDIN");
//   carga.Inteiro(1); carga.Texto("José"); carga.FimLinha();
//   carga.Termina();
//
// A field of the text format is a value escaped as the server writes it
// (EscapaCampo): what goes in comes out again byte for byte, so a digest of
// the fields sent and of the fields read back compares the two sides.
// Failures throw ErroBanco (the transaction is then to be undone).
//
// The rows written go to the server from a thread of the copy's own, a few
// blocks at a time, while the caller writes the next ones: the caller's
// reading of its rows and the server's taking of them run side by side.
// While the copy is open, only it uses the connection.

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

class Banco;

class CargaServidor {
public:
    // Starts <comando> (a COPY ... FROM STDIN of the server's own dialect)
    // on <banco>'s connection, which must be a server's inside a transaction.
    CargaServidor(Banco& banco, const QString& comando);
    // An unfinished copy is ended as failed (the transaction then refuses
    // every statement until undone).
    ~CargaServidor();
    CargaServidor(const CargaServidor&) = delete;
    CargaServidor& operator=(const CargaServidor&) = delete;

    // The fields of a row, in the command's order, then its end.
    void Nulo();
    void Inteiro(qint64 n);
    // A text in UTF-8, escaped here.
    void Texto(const char* utf8, qsizetype tamanho);
    void Texto(const QByteArray& utf8) { Texto(utf8.constData(), utf8.size()); }
    void FimLinha();
    // The field just written, as the server will give it back (escaped).
    QByteArrayView UltimoCampo() const;
    // Sends what is left and ends the copy; the rows the server took.
    qint64 Termina();

private:
    void Separa();
    // Hands the rows written so far to the sending thread.
    void Envia();
    // The sending thread stopped; its failure, if any, thrown.
    void Para();

    class Remessa;
    std::unique_ptr<Remessa> remessa_;
    void* conexao_ = nullptr;
    QByteArray buffer_;
    qsizetype inicioCampo_ = 0;
    bool primeiro_ = true;
    bool aberta_ = false;
};

// Runs <comando> (a COPY ... TO STDOUT) on <banco>'s connection and hands
// each row (its fields, escaped, parted by tabs, without the line's end)
// to <cada>, valid while it runs. Throws ErroBanco.
void LeCopiaServidor(Banco& banco, const QString& comando, const std::function<void(QByteArrayView linha)>& cada);

// A value as the text format carries it: backslash, and the control
// characters the server writes escaped (\b \f \n \r \t \v), escaped.
void EscapaCampo(const char* utf8, qsizetype tamanho, QByteArray& saida);
// Whether EscapaCampo changes <valor> (else it is carried as it is).
inline bool PrecisaEscape(QByteArrayView valor)
{
    for (const char c : valor)
        if (c == '\\' || (c >= '\b' && c <= '\r'))
            return true;
    return false;
}
// A field of the text format back to its value (Null: nullopt-like false).
bool DesescapaCampo(QByteArrayView campo, QByteArray& valor);

} // namespace nucleo
