#pragma once
// The connection of Banco to a PostgreSQL server: how a session is opened
// and set, its statements kept prepared, its reads and writes (one writer at
// a time, as on the file), the watch over a statement and the inquiry after
// a COMMIT whose answer was lost, and what a failure means (a session lost
// is opened again by Banco at the next statement). Banco makes one when a
// server opens and drops it when it closes; a window's session may be kept
// for the next window (SessoesGuardadas).

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

#include "nucleo/ConexaoMotor.h"
#include "nucleo/EspacoNomes.h"

struct pg_conn;

namespace nucleo {

class VigiaComando;

// The server's own connection under the driver (null when closed or not a
// server's).
pg_conn* ConexaoDoServidor(const QSqlDatabase& db);

// What a connection to a server is, set once, in one place (De), before
// the session is opened or a kept one taken: every part that reaches the
// server again (the watch's probe, the inquiry after a lost COMMIT, the
// opening again) reads it from here.
struct EstadoServidor {
    QString servico, base;
    // libpq's parameters that reach this server and database.
    QString parametros;
    static EstadoServidor De(const QString& servico, const QString& base);
};

class ConexaoServidor {
public:
    ConexaoServidor(Banco& banco, const EstadoServidor& estado);
    ~ConexaoServidor();
    ConexaoServidor(const ConexaoServidor&) = delete;
    ConexaoServidor& operator=(const ConexaoServidor&) = delete;

    const EstadoServidor& Estado() const { return estado_; }
    // Opens a new session on the connection Banco named; false with the
    // reason in Banco's Erro().
    bool Conecta();
    // The settings every session of the program starts with, as one
    // statement (a new session, and a kept one reset as new).
    static QString AjustesDaSessao();

    // A statement as it stands on the connection.
    QSqlQuery Direto(const QString& sql, const QVariantList& valores);
    // A definition or a statement of the server's own dialect: outside a
    // transaction, its own transaction may write.
    QSqlQuery Proprio(const QString& sql, const QVariantList& valores);
    QSqlQuery Executa(const QString& sql, const QVariantList& valores, UsoComando uso);
    void PercorreInteiros(const QString& sql, const QVariantList& valores, const std::function<void(qint64)>& cada);
    void PercorreTextos(const QString& sql, const QVariantList& valores,
                        const std::function<bool(qint64, const QString&)>& cada);
    void PercorreLinhas(const QString& sql, const QVariantList& valores,
                        const std::function<bool(QVector<QVariant>&)>& cada);
    void PercorreCelulas(const QString& sql, const QVariantList& valores,
                         const std::function<bool(const Banco::Celula*, int)>& cada);
    qint64 Inteiro(const QString& sql, const QVariantList& valores, qint64 seNada);
    // A value read as the file's reader gives it.
    static QVariant ComoNoArquivo(const QVariant& v);
    int Escreve(const QString& sql, const QVariantList& valores);
    qint64 Insere(const QString& sql, const QVariantList& valores);

    void Inicia(bool escrita);
    void Confirma(bool escrita);
    void Desfaz();

    // Whether a statement of this connection is being stepped now.
    bool Ocupado() const;

private:
    struct Comandos;
    struct LeituraNaEscrita;
    // The server's reading statements kept prepared by their text: a
    // search that runs again is neither prepared nor planned anew.
    void Percorre(const QString& sql, const QVariantList& valores, const std::function<bool(QSqlQuery&)>& cada);
    // A write on a kept statement; outside a transaction it takes the write
    // lock. <feito> reads the statement before it is finished.
    void EscreveGuardado(const QString& sql, const QVariantList& valores, const std::function<void(QSqlQuery&)>& feito);
    // Begins a transaction holding the server's one write lock (the file's
    // BEGIN IMMEDIATE); a lock not had leaves no transaction.
    void IniciaEscrita();
    // COMMIT of a write transaction: when the connection is lost before its
    // answer, the inquiry asks the server how it ended, so the save is told
    // done only when it was, and refused only when it was not.
    void ConfirmaEscrita();
    // The failure of a statement: a connection the server closed or the
    // watch cut reads as lost, in Portuguese, whatever libpq said.
    ErroBanco Falha(const QSqlError& erro);
    std::unique_ptr<VigiaComando> Vigia();

    Banco& b_;
    const EstadoServidor estado_;
    std::unique_ptr<Comandos> comandos_;
};

} // namespace nucleo
