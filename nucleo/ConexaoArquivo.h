#pragma once
// The connection of Banco to the shop's file (SQLite): how it is opened and
// set, its statements kept prepared, its reads and writes, and what a
// failure means on a shared folder (the file gone from the network, a page
// read on a stale connection, a write this machine may not make). Banco
// makes one when a file opens and drops it when the file closes; what both
// engines share (the driver's connection, the transaction count, a lost
// connection to open again) stays in Banco.

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

#include "nucleo/ConexaoMotor.h"
#include "nucleo/EspacoNomes.h"

struct sqlite3;
struct sqlite3_stmt;

namespace nucleo {

// How a file is opened: an existing one to read and write, a new one, or an
// existing one only read (a backup copy).
enum class AberturaArquivo { Existente, Novo, SoLeitura };

// What a connection to the file is, set once as it opens.
struct EstadoArquivo {
    QString caminho;
    AberturaArquivo modo = AberturaArquivo::Existente;
    bool soLeitura = false;
    bool rede = false;       // the file lies on a network share
    bool conferindo = false; // this connection checks the file for another
};

class ConexaoArquivo {
public:
    ConexaoArquivo(Banco& banco, const EstadoArquivo& estado);
    ~ConexaoArquivo();
    ConexaoArquivo(const ConexaoArquivo&) = delete;
    ConexaoArquivo& operator=(const ConexaoArquivo&) = delete;

    // Opens the file on the connection Banco named; false with the reason
    // in Banco's Erro().
    bool Conecta();
    const EstadoArquivo& Estado() const { return estado_; }

    // A statement as it stands (settings, definitions).
    QSqlQuery Direto(const QString& sql, const QVariantList& valores);
    // A statement by its use: a read that would write is refused before it
    // runs (the engine, not the text, says what it does).
    QSqlQuery Executa(const QString& sql, const QVariantList& valores, UsoComando uso);
    // A statement kept prepared by its text, stepped row by row; <cada>
    // returns false to stop. Throws ErroBanco.
    void Percorre(const QString& sql, const QVariantList& valores, UsoComando uso,
                  const std::function<bool(sqlite3_stmt*)>& cada);
    void PercorreInteiros(const QString& sql, const QVariantList& valores, const std::function<void(qint64)>& cada);
    void PercorreTextos(const QString& sql, const QVariantList& valores,
                        const std::function<bool(qint64, const QString&)>& cada);
    void PercorreLinhas(const QString& sql, const QVariantList& valores,
                        const std::function<bool(QVector<QVariant>&)>& cada);
    void PercorreCelulas(const QString& sql, const QVariantList& valores,
                         const std::function<bool(const Banco::Celula*, int)>& cada);
    qint64 Inteiro(const QString& sql, const QVariantList& valores, qint64 seNada);
    int Escreve(const QString& sql, const QVariantList& valores);
    qint64 Insere(const QString& sql, const QVariantList& valores);

    // A transaction: begun (a write one holds the file's write lock),
    // confirmed, undone on the connection as it is.
    void Inicia(bool escrita);
    void Confirma();
    void Desfaz();

    // Applies EscritaRecusada to this connection when it changed.
    void AplicaRecusa();
    // Whether a statement of this connection is being stepped now.
    bool Ocupado() const;

private:
    struct Comandos;
    sqlite3* Bruta() const;
    void Configura();
    // The failure of a statement on the file (the engine's code <numero>)
    // as the callers see it, in Portuguese: a file no longer reached (its
    // share gone, its folder moved) reads as lost and Banco opens it again
    // at the next statement; a damaged page is checked on a fresh
    // connection before the file is called damaged; a write refused to
    // this machine says why.
    ErroBanco Falha(int numero, const QString& textoMotor);
    void MarcaPerdido();
    // Whether the file this connection opened is no longer the one at its
    // path (moved, its folder or share gone).
    bool ArquivoMudou();
    // PRAGMA quick_check on a fresh connection: whether the file is whole
    // (nullopt when it could not be checked).
    std::optional<bool> ArquivoIntegro();

    Banco& b_;
    const EstadoArquivo estado_;
    std::unique_ptr<Comandos> comandos_;
    bool configurando_ = false;
    int recusaVersao_ = -1;
    QString recusaAplicada_;
};

} // namespace nucleo
