#pragma once
// The connection to the shop's file (SQLite): how it is opened and set,
// its statements kept prepared and stepped, and what a failure means on a
// shared folder (the file gone from the network, a page read on a stale
// connection, a write this machine may not make). What both engines share
// is ConexaoMotor's.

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
    bool conferindo = false; // this connection checks the file for another
    bool SoLeitura() const { return modo == AberturaArquivo::SoLeitura; }
};

class ConexaoArquivo final : public ConexaoMotor {
public:
    explicit ConexaoArquivo(const EstadoArquivo& estado);
    ~ConexaoArquivo() override;

    MotorBanco Motor() const override { return MotorBanco::SQLite; }
    QString Descricao() const override { return estado_.caminho; }
    std::unique_ptr<ConexaoMotor> Nova() const override;
    ErroBanco ErroReabertura(const QString& motivo) const override;
    bool Ocupado() const override;
    // Applies EscritaRecusada to this connection when it changed.
    void AntesDoComando() override;

    // The engine's own statements, kept prepared and stepped directly (each
    // write takes the file's lock by itself outside a transaction).
    void Percorre(const QString& sql, const QVariantList& valores,
                  const std::function<bool(LinhaMotor&)>& cada) override;
    int GravaGuardado(const QString& sql, const QVariantList& valores,
                      const std::function<void(LinhaMotor&)>& cada) override;
    // The driver's statement as it stands, and by its use: a read that
    // would write is refused before it runs (sqlite3_stmt_readonly).
    QSqlQuery Proprio(const QString& sql, const QVariantList& valores) override;
    bool ForaDaConferencia(const QString& sql) override;
    QSqlQuery Executa(const QString& sql, const QVariantList& valores, UsoComando uso) override;

private:
    class Linha;
    // A URI that never creates a missing file, then the settings.
    bool Liga() override;
    sqlite3* Bruta() const;
    void Configura();
    void SoltaComandos() override;
    // BEGIN IMMEDIATE (the write lock); a reading BEGIN with query_only on
    // until it ends. A COMMIT the engine undid by itself says nothing was
    // written.
    void ComecaNoMotor(bool escrita) override;
    QString EstruturaGravada() const override { return QStringLiteral("SELECT user_version FROM pragma_user_version"); }
    void ConfirmaNoMotor(bool escrita) override;
    void DesfazNoMotor() override;
    // query_only as this connection must have it: on while writing is
    // refused to this machine or a reading transaction is open. False when
    // the engine did not take it.
    bool AjustaSoLeitura(bool ligado);
    // Whether the engine left autocommit (sqlite3_get_autocommit).
    bool TransacaoNoMotor() const override;
    // A statement kept prepared by its text, stepped row by row; <cada>
    // returns false to stop. Throws ErroBanco.
    void Passa(const QString& sql, const QVariantList& valores, UsoComando uso,
               const std::function<bool(sqlite3_stmt*)>& cada);
    // The failure of a statement on the file (the engine's code <numero>)
    // as the callers see it, in Portuguese: a file no longer reached (its
    // share gone, its folder moved) reads as lost and is opened again at
    // the next statement; a damaged page is checked on a fresh connection
    // before the file is called damaged; a write refused to this machine
    // says why.
    ErroBanco Falha(int numero, const QString& textoMotor);
    // Whether the file this connection opened is no longer the one at its
    // path (moved, its folder or share gone).
    bool ArquivoMudou();
    // PRAGMA quick_check on a fresh connection: whether the file is whole
    // (nullopt when it could not be checked).
    std::optional<bool> ArquivoIntegro();

    const EstadoArquivo estado_;
    bool rede_ = false; // the file lies on a network share
    std::unique_ptr<ComandosGuardados<sqlite3_stmt>> comandos_;
    bool configurando_ = false;
    int recusaVersao_ = -1;
    QString recusaAplicada_;
};

} // namespace nucleo
