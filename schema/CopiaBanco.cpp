/*
 * Copies the shop's tables row by row between two open databases, and can first build the file
 * that receives them. CopiaBanco goes through TabelasComuns, empties each destination table,
 * passes each value through ParaColuna and inserts the rows in batches under the source's own
 * rowid. Each side gets a transaction here unless its caller already holds one, and the writing
 * side is confirmed before the reading side. CopiaParaArquivoNovo runs CriaTabelasBase and then
 * AtualizaBanco on the new file before copying, and removes it when anything throws.
 */
#include "schema/CopiaBanco.h"

#include "nucleo/Banco.h"
#include "nucleo/ConfereDocumentos.h"
#include "schema/AtualizaBanco.h"
#include "schema/Esquema.h"
#include "schema/EsquemaServidor.h"

#include <QFile>
#include <QSqlQuery>
#include <QVariant>
#include <QVector>
#include <optional>
#include "schema/EspacoNomes.h"

namespace schema {

using namespace Esquema;

namespace {

// A value as the destination's column takes it: the file may hold a text in
// a number column (and the server refuses it), or a number in a text one.
QVariant ParaColuna(const QVariant& v, Tipo tipo, qint64& alterados)
{
    // Yes/no columns are declared NOT NULL (TipoSql), so a null has to become 0 there; elsewhere
    // it stays null.
    if (v.isNull())
        return tipo == Tipo::SimNao ? QVariant(qlonglong(0)) : QVariant(QMetaType::fromType<QString>());
    switch (tipo) {
    case Tipo::Texto:
    case Tipo::Memo:
        return v.typeId() == QMetaType::QString ? v : QVariant(v.toString());
    case Tipo::SimNao:
    case Tipo::Longo:
    case Tipo::Numerico:
    case Tipo::AutoNumero: {
        if (v.typeId() == QMetaType::LongLong)
            return v;
        if (v.typeId() == QMetaType::Double) {
            // The fraction is cut towards zero and counted: 12.7 goes as 12 and adds one to
            // alterados, while 12.0 goes as 12 uncounted.
            const double d = v.toDouble();
            if (d != double(qlonglong(d)))
                ++alterados;
            return QVariant(qlonglong(d));
        }
        // " 042 " goes as 42 uncounted. "abc" and "12.5" are no whole numbers: they are counted
        // and go as null, or as 0 in a yes/no column. An empty text ends the same way but is not
        // counted.
        const QString texto = v.toString().trimmed();
        bool ok = false;
        const qlonglong n = texto.toLongLong(&ok);
        if (ok)
            return QVariant(n);
        if (!texto.isEmpty())
            ++alterados;
        return tipo == Tipo::SimNao ? QVariant(qlonglong(0)) : QVariant(QMetaType::fromType<qlonglong>());
    }
    }
    return v;
}

// The file and the server spell names differently, so each statement must use the spelling of the
// side it runs on.
QString NomeNoMotor(const Banco& b, const QString& nome)
{
    return b.NoServidor() ? NomeServidor(nome) : Banco::Nome(nome);
}

} // namespace

QList<TabelaComum> TabelasComuns(Banco& origem, Banco& destino)
{
    QList<TabelaComum> r;
    for (const QString& tabela : TodasTabelas()) {
        const QList<Coluna> todas = ColunasFinais(tabela);
        if (todas.isEmpty() || !origem.TabelaExiste(tabela) || !destino.TabelaExiste(tabela))
            continue;
        // Lowered on both sides, so a column matches whatever case either database reports.
        QStringList naOrigem = origem.Colunas(tabela), noDestino = destino.Colunas(tabela);
        for (QString& c : naOrigem)
            c = c.toLower();
        for (QString& c : noDestino)
            c = c.toLower();
        TabelaComum t{tabela, {}};
        // Walking the description fixes the order of the columns and supplies the type ParaColuna
        // needs for each.
        for (const Coluna& c : todas)
            if (naOrigem.contains(c.nome.toLower()) && noDestino.contains(c.nome.toLower()))
                t.colunas << c;
        r << t;
    }
    return r;
}

QList<TabelaCopiada> CopiaBanco(Banco& origem, Banco& destino, const std::function<void(const TabelaCopiada&)>& progresso)
{
    QList<TabelaCopiada> r;
    // A side already in its caller's transaction is read or written in it.
    std::optional<Transacao> leitura, escrita;
    if (!origem.EmTransacao())
        leitura.emplace(origem, Transacao::Leitura);
    if (!destino.EmTransacao())
        escrita.emplace(destino, Transacao::Escrita);
    // Whole tables replaced, settled rows among them: not a change of any
    // document.
    CargaInteira carga(destino);
    // Rows of a batch: the server takes at most 65,535 values a statement.
    for (const TabelaComum& comum : TabelasComuns(origem, destino)) {
        // The whole copies and folded names are made by the destination's
        // triggers from the copied values.
        const QString& tabela = comum.tabela;
        const QList<Coluna>& colunas = comum.colunas;
        // rowid leads both lists, so rows keep their keys. It also shifts the values read: column
        // i is at position i + 1.
        QStringList lidas = {QStringLiteral("rowid")}, escritas = {QStringLiteral("rowid")};
        for (const Coluna& c : colunas) {
            lidas << NomeNoMotor(origem, c.nome);
            escritas << NomeNoMotor(destino, c.nome);
        }
        TabelaCopiada feito{tabela};
        destino.ExecutaProprio(QStringLiteral("DELETE FROM %1").arg(NomeNoMotor(destino, tabela)));
        // At most 500 rows and about 30,000 values a statement: 20 names give 500 rows, 100 names
        // give 300. The outer qMax keeps a batch from being empty.
        const int porLote = qMax(1, qMin(500, 30000 / int(escritas.size())));
        const QString linha = QLatin1Char('(') + QStringList(escritas.size(), QStringLiteral("?")).join(QLatin1Char(','))
                              + QLatin1Char(')');
        // valores must hold one value per name in escritas for each of the <linhas> rows, row
        // after row.
        const auto insere = [&](int linhas, const QVariantList& valores) {
            QStringList marcas;
            for (int i = 0; i < linhas; ++i)
                marcas << linha;
            destino.ExecutaProprio(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                                       .arg(NomeNoMotor(destino, tabela), escritas.join(QLatin1Char(',')),
                                            marcas.join(QLatin1Char(','))),
                                   valores);
        };
        QVariantList lote;
        int noLote = 0;
        origem.PercorreLinhas(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                  .arg(lidas.join(QLatin1Char(',')), NomeNoMotor(origem, tabela)),
                              {}, [&](const QVector<QVariant>& v) {
                                  lote << QVariant(v.at(0).toLongLong());
                                  for (int i = 0; i < colunas.size(); ++i)
                                      lote << ParaColuna(v.at(i + 1), colunas.at(i).tipo, feito.alterados);
                                  ++feito.origem;
                                  if (++noLote == porLote) {
                                      insere(noLote, lote);
                                      lote.clear();
                                      noLote = 0;
                                  }
                                  return true;
                              });
        // The rest of the last batch: 1,200 rows in batches of 500 leave 200. An empty table
        // leaves none, and an INSERT without rows would be an error.
        if (noLote > 0)
            insere(noLote, lote);
        // Counted in the table itself, so it can be compared with the rows read.
        feito.destino = destino.Inteiro(QStringLiteral("SELECT count(*) FROM %1").arg(NomeNoMotor(destino, tabela)));
        r << feito;
        if (progresso)
            progresso(feito);
    }
    // In PostgreSQL a row inserted with an explicit key does not move its sequence on, so the
    // sequences are dealt with before the commit.
    if (destino.NoServidor())
        AcertaSequencias(destino);
    // Empty when the caller holds the transaction; the commit is then left to the caller.
    if (escrita)
        escrita->Confirma();
    if (leitura)
        leitura->Confirma();
    return r;
}

QList<TabelaCopiada> CopiaParaArquivoNovo(Banco& origem, const QString& arquivo,
                                          const std::function<void(const TabelaCopiada&)>& progresso)
{
    Banco destino;
    // Thrown outside the try block, so the handler below does not delete a file that was already
    // at this path.
    if (!destino.Cria(arquivo))
        throw ErroBanco(destino.Erro());
    try {
        CriaTabelasBase(destino);
        AtualizaBanco(destino);
        QList<TabelaCopiada> r = CopiaBanco(origem, destino, progresso);
        destino.Fecha();
        return r;
    } catch (...) {
        // Closed before the removal, since Windows does not delete an open file. The bare throw
        // passes on the original exception, whatever its type.
        destino.Fecha();
        QFile::remove(arquivo);
        QFile::remove(arquivo + QStringLiteral("-journal"));
        throw;
    }
}

} // namespace schema
