#pragma once
// The connection of Banco to the shop's database, whatever its engine: the
// driver's connection by its name, the statements run by their use, the
// transaction and its count, the statements kept prepared, the rows handed
// to the Percorre* reads, and a connection lost to be opened again. One
// subclass per engine (ConexaoArquivo, ConexaoServidor) gives only what the
// engine does its own way; Banco makes one when a database opens and never
// asks which. Only the layer's own files include it.

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>

#include "nucleo/Banco.h"
#include "nucleo/EstruturaPrograma.h"
#include "nucleo/EspacoNomes.h"

namespace nucleo {

class Dialeto;

// What a statement does, as its caller said (the method called).
enum class UsoComando { Leitura, Escrita };

// A write given to a read; a write given to a reading transaction; an
// insert that did not give its key; a statement with no database open.
ErroBanco ErroLeituraQueEscreve();
ErroBanco ErroEscritaNaLeitura();
ErroBanco ErroSemChave();
ErroBanco ErroDesconectado();

// A whole number of any width.
bool EhNumeroInteiro(const QVariant& v);
// The engine's error code a driver error carries (0 when none).
int NumeroErro(const QSqlError& e);
// Runs <sql> on <q>: as it stands without values, prepared with each value
// bound in order otherwise. False when the engine refused it.
bool ExecutaComValores(QSqlQuery& q, const QString& sql, const QVariantList& valores);

// One row of a statement being stepped, read the way the callers read it on
// both engines; valid only while the row's call runs.
class LinhaMotor {
public:
    virtual ~LinhaMotor() = default;
    virtual int Colunas() = 0;
    // The column as a whole number, as LeInteiro reads it.
    virtual qint64 Inteiro(int coluna) = 0;
    // The column as a text (Null: a null text).
    virtual QString Texto(int coluna) = 0;
    // The column as the file's reader gives it (whole numbers as qlonglong,
    // reals as double, texts as QString, Null as a null QString).
    virtual QVariant Valor(int coluna) = 0;
    // The column as the engine holds it (Banco::Celula).
    virtual void Celula(int coluna, Banco::Celula& celula) = 0;
};

// The statements a connection keeps prepared, by their text, and those
// being stepped now: a statement wanted again while it is being stepped (a
// call made for one of its rows) is one of its own, used once. <Comando> is
// the engine's statement; <solta> lets one go, <reinicia> readies a kept
// one for its next use.
template <typename Comando>
class ComandosGuardados {
public:
    static constexpr int Maximo = 64;
    using Acao = void (*)(Comando*);

    ComandosGuardados(Acao solta, Acao reinicia) : solta_(solta), reinicia_(reinicia) {}
    ~ComandosGuardados()
    {
        for (Comando* c : std::as_const(prontos_))
            solta_(c);
    }
    ComandosGuardados(const ComandosGuardados&) = delete;
    ComandosGuardados& operator=(const ComandosGuardados&) = delete;

    // The kept statement of <texto> when no one is stepping it; else null.
    Comando* Livre(const QString& texto) const
    {
        Comando* c = prontos_.value(texto);
        if (!c || emUso_.contains(c))
            return nullptr;
        // Now the one used last.
        const qsizetype i = ordem_.indexOf(texto);
        if (i >= 0 && i + 1 < ordem_.size())
            ordem_.move(i, ordem_.size() - 1);
        return c;
    }
    // Keeps <c>, new, for <texto> unless another is kept for it (then <c>
    // is used once). Whether it is kept. When Maximo are kept, the one used
    // longest ago that no one is stepping goes (one at a time: on a server
    // each costs a round trip).
    bool Guarda(const QString& texto, Comando* c)
    {
        if (prontos_.contains(texto))
            return false;
        if (prontos_.size() >= Maximo)
            LiberaMaisAntigo();
        prontos_.insert(texto, c);
        ordem_.append(texto);
        return true;
    }
    bool Guardado(const QString& texto, Comando* c) const { return prontos_.value(texto) == c; }

    // <c> is stepped while the returned guard lives; then a kept one is
    // readied for its next use and one used once goes.
    auto Usa(Comando* c, bool guardado)
    {
        emUso_.insert(c);
        const auto fim = [this, guardado](Comando* usado) {
            emUso_.remove(usado);
            (guardado ? reinicia_ : solta_)(usado);
        };
        return std::unique_ptr<Comando, decltype(fim)>(c, fim);
    }
    bool Ocupado() const { return !emUso_.isEmpty(); }

private:
    // Lets go of the kept statement used longest ago that no one is stepping.
    void LiberaMaisAntigo()
    {
        for (qsizetype i = 0; i < ordem_.size(); ++i) {
            Comando* c = prontos_.value(ordem_.at(i));
            if (emUso_.contains(c))
                continue;
            solta_(c);
            prontos_.remove(ordem_.at(i));
            ordem_.removeAt(i);
            return;
        }
    }

    QHash<QString, Comando*> prontos_;
    mutable QList<QString> ordem_; // the texts kept, the one used longest ago first
    QSet<Comando*> emUso_;
    Acao solta_, reinicia_;
};

class ConexaoMotor {
public:
    virtual ~ConexaoMotor();
    ConexaoMotor(const ConexaoMotor&) = delete;
    ConexaoMotor& operator=(const ConexaoMotor&) = delete;

    // Opens the database; false with the reason in Erro().
    bool Conecta();
    QString Erro() const { return erro_; }
    virtual MotorBanco Motor() const = 0;
    const Dialeto& DialetoDoMotor() const;
    // What the connection reaches (the file's path, the server's service).
    virtual QString Descricao() const = 0;
    QSqlDatabase Db() const { return db_; }

    // A new connection made the same way, not yet open (to open a lost one
    // again), and what a statement is told when it cannot be opened.
    virtual std::unique_ptr<ConexaoMotor> Nova() const = 0;
    virtual ErroBanco ErroReabertura(const QString& motivo) const = 0;
    // Open, or lost and to be opened again by the next statement outside a
    // transaction.
    bool Aberta() const { return perdida_ || db_.isValid(); }
    // Lost: the engine's connection broke (or its driver closed it).
    bool Perdida() const { return perdida_ || (db_.isValid() && !db_.isOpen()); }
    // Whether a statement of this connection is being stepped now.
    virtual bool Ocupado() const = 0;
    // The driver's connection closed (every kept statement let go first);
    // the connection stays lost, to be opened again.
    void Desliga();
    // Before each statement of Banco (the file applies EscritaRecusada).
    virtual void AntesDoComando() {}
    // Whether the statements run now keep one plan for every value of
    // theirs (Banco's PlanoUnico): the server's connection keeps its session
    // so while they run; the file's engine plans a statement once anyway.
    void DefinePlanoUnico(bool unico) { planoUnico_ = unico; }
    bool PlanoUnico() const { return planoUnico_; }

    // A definition or a statement of the engine's own dialect, as it stands.
    virtual QSqlQuery Proprio(const QString& sql, const QVariantList& valores) = 0;
    // A statement by its use, its rows handed over whole.
    virtual QSqlQuery Executa(const QString& sql, const QVariantList& valores, UsoComando uso) = 0;
    // A read kept prepared, stepped row by row (<cada> returns false to
    // stop); and a write kept prepared, whose RETURNING rows go to <cada>,
    // giving the rows it changed. Throw ErroBanco.
    virtual void Percorre(const QString& sql, const QVariantList& valores,
                          const std::function<bool(LinhaMotor&)>& cada) = 0;
    virtual int GravaGuardado(const QString& sql, const QVariantList& valores,
                              const std::function<void(LinhaMotor&)>& cada) = 0;
    // A value of Executa's rows as the file's reader gives it.
    virtual QVariant ValorLido(const QVariant& v) const { return v; }

    // The row adapters, one for both engines (see Banco).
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

    // The transaction: begun (a write one holds the database's one write
    // lock; a reading one refuses every write, on both engines), confirmed,
    // undone. The count goes down only once the engine holds no transaction:
    // a ROLLBACK that fails with the transaction still open drops the
    // connection, which ends it, and the next statement opens it again.
    void Inicia(bool escrita);
    void Confirma();
    void Desfaz();
    bool EmTransacao() const { return transacoes_ > 0; }
    // The open transaction is a write transaction, a reading one.
    bool Escrevendo() const { return transacoes_ > 0 && escrevendo_; }
    bool Lendo() const { return transacoes_ > 0 && !escrevendo_; }

    // The journal of the commit check is ready on this connection
    // (ConfereDocumentos): the file's triggers made, the server's session
    // table known.
    bool diarioPronto = false;
    // No journal and no check on this connection: set only by the speed
    // measurements (CargaInteira::DesligaConferencia, for benchmarks'
    // ConferenciaDesligada alone), to time a save without the check beside
    // the same save with it. No setting, statement or program reaches it.
    bool semConferencia = false;
    // The file: the schema's version and the count of the journal's
    // triggers when they were last found complete (a table made or dropped
    // since, or a trigger gone, makes them be looked at again).
    qint64 diarioVersao = -1;
    qint64 diarioGatilhos = -1;
    QString diarioTexto; // the triggers' text, as made
    // The open write transaction may leave a product's stock below zero
    // (Transacao::AceitaEstoqueNegativo); the next one starts without it.
    bool estoqueLivre = false;
    // A whole-table load (CargaInteira) of the open transaction: <carga>
    // while its guard lives (the settled rows' triggers let it pass: the
    // file's function cargainteira() reads it), <cargaNaTransacao> until the
    // transaction ends (its commit is not checked). Both end with the
    // transaction; no statement sets them.
    bool carga = false;
    bool cargaNaTransacao = false;
    // Why the journal of this write transaction could not be made ready (a
    // commit is then refused); empty when it is.
    QString diarioFalhou;
    // Whether a statement run outside a transaction has nothing the commit
    // check would see: on the file one the engine says leaves the database
    // as it was (a read, a transaction's own BEGIN or ROLLBACK); on the
    // server any statement of a database that holds no document's table
    // (the server's own, where databases are made and dropped).
    virtual bool ForaDaConferencia(const QString& sql) { Q_UNUSED(sql); return false; }

protected:
    ConexaoMotor();
    // Opens the driver's connection on Nome(); false with Erro() set.
    virtual bool Liga() = 0;
    // The engine's statements of a transaction, and whether the engine
    // still holds one (after a failed ROLLBACK).
    virtual void ComecaNoMotor(bool escrita) = 0;
    virtual void ConfirmaNoMotor(bool escrita) = 0;
    virtual void DesfazNoMotor() = 0;
    virtual bool TransacaoNoMotor() const = 0;
    // Lets go of the kept statements (before the driver's connection closes).
    virtual void SoltaComandos() = 0;

    void MarcaPerdida() { perdida_ = true; }
    // A statement of one value, the version of the structure the database
    // keeps (the schema's upgrade writes it: the file in its header, the
    // server in a table of its own), that may also stand inside another
    // statement as a value.
    virtual QString EstruturaGravada() const = 0;
    // Whether a write transaction reads the database's structure version
    // (EstruturaDoPrograma set), and the refusal (ErroRegra) of a version
    // <gravada> newer than the program's.
    static bool ConfereEstrutura() { return EstruturaDoPrograma() > 0; }
    static void ConfereEstrutura(qint64 gravada);
    QSqlDatabase& Sql() { return db_; }
    const QString& Nome() const { return nome_; }
    // The driver's connection under <nome> (a kept session taken): this
    // connection's own name goes.
    void TomaNome(const QString& nome);
    // Forgets the driver's connection without closing it (a session kept
    // for the next window).
    void EsqueceSessao();
    void DefineErro(const QString& erro) { erro_ = erro; }
    // Closes the driver's connection and lets the driver go.
    void Fecha();

private:

    QSqlDatabase db_;
    QString nome_;
    QString erro_;
    bool perdida_ = false;
    int transacoes_ = 0;
    bool escrevendo_ = false;
    bool planoUnico_ = false;
};

} // namespace nucleo
