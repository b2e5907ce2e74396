#include "shell/BuscaRapidaDados.h"
#include "shell/Conectar.h"
#include "platform/Valores.h"

namespace BuscaRapidaDados {

namespace {

const QString Campos = QStringLiteral("rowid, CodOs, NomeCliente, Telefone, Tipo, Marca, Modelo, CodOSAut");

bool SoDigitosSemZeroInicial(const QString& t)
{
    if (t.isEmpty() || t.size() > 18 || t.at(0) == QLatin1Char('0'))
        return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool SemLetras(const QString& t)
{
    for (QChar c : t)
        if (c.isLetter() || c.unicode() > 127)
            return false;
    return true;
}

// The condition of a criterion and its bound values. Column names come from
// Criterio's own constants, never from typed text. Every form finds what a
// LIKE with the typed text (its '%', '_' and '\\' escaped) finds, ignoring
// letter case: the order number "begins with" on a whole number becomes
// ranges of the number's index, digits "contained" in a phone or a CPF a plain
// substring test, and a name "begins with" first narrows by its first letter.
QString Condicao(const CriterioBusca& c, QVariantList& valores)
{
    const QString coluna = Banco::Nome(c.coluna);
    QString r = QStringLiteral("Excluidos = 0 AND ");
    switch (c.chave) {
    case ChaveBusca::Ordem:
        if (SoDigitosSemZeroInicial(c.texto)) {
            const qint64 n = c.texto.toLongLong();
            QStringList faixas;
            qint64 escala = 1;
            for (qsizetype extra = 0; extra <= 18 - c.texto.size(); ++extra, escala *= 10) {
                faixas << QStringLiteral("%1 BETWEEN ? AND ?").arg(coluna);
                valores << n * escala << n * escala + escala - 1;
            }
            return r + QLatin1Char('(') + faixas.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        }
        valores << ComecaPadrao(c.texto);
        return r + coluna + QStringLiteral(" LIKE ? ESCAPE '\\'");
    case ChaveBusca::Nome: {
        const QChar primeira = c.texto.at(0);
        if (primeira.unicode() < 128 && primeira.isLetter()) {
            r += QStringLiteral("substr(%1, 1, 1) IN (?, ?) AND ").arg(coluna);
            valores << QString(primeira.toUpper()) << QString(primeira.toLower());
        }
        valores << ComecaPadrao(c.texto);
        return r + coluna + QStringLiteral(" LIKE ? ESCAPE '\\'");
    }
    case ChaveBusca::Telefone:
    case ChaveBusca::CpfCnpj:
        if (SemLetras(c.texto)) {
            valores << c.texto;
            return r + QStringLiteral("instr(%1, ?) > 0").arg(coluna);
        }
        valores << ContemPadrao(c.texto);
        return r + coluna + QStringLiteral(" LIKE ? ESCAPE '\\'");
    }
    return r + QStringLiteral("0");
}

QString Ordem(const CriterioBusca& c)
{
    return c.porCodigo() ? QStringLiteral(" ORDER BY CodOs, rowid") : QStringLiteral(" ORDER BY rowid");
}

LinhaBusca LeLinha(const QSqlQuery& q)
{
    return {q.value(0).toLongLong(), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6),
            q.value(7)};
}

} // namespace

CriterioBusca Criterio(ChaveBusca chave, const QString& texto, bool celular)
{
    switch (chave) {
    case ChaveBusca::Ordem: return {chave, QStringLiteral("CodOs"), texto};
    case ChaveBusca::Nome: return {chave, QStringLiteral("NomeCliente"), texto};
    case ChaveBusca::Telefone:
        return {chave, celular ? QStringLiteral("Celular") : QStringLiteral("Telefone"), texto};
    case ChaveBusca::CpfCnpj: return {chave, QStringLiteral("CpfCnpj"), texto};
    }
    return {};
}

QList<LinhaBusca> Linhas(Banco& banco, const CriterioBusca& criterio, const LinhaBusca* depoisDe, int limite)
{
    QVariantList valores;
    QString sql = QStringLiteral("SELECT ") + Campos + QStringLiteral(" FROM OrdemServico WHERE ")
        + Condicao(criterio, valores);
    if (depoisDe) {
        if (criterio.porCodigo()) {
            sql += QStringLiteral(" AND (CodOs > ? OR (CodOs = ? AND rowid > ?))");
            valores << depoisDe->CodOs << depoisDe->CodOs << depoisDe->linha;
        } else {
            sql += QStringLiteral(" AND rowid > ?");
            valores << depoisDe->linha;
        }
    }
    sql += Ordem(criterio) + QStringLiteral(" LIMIT ?");
    valores << limite;
    QSqlQuery q = banco.Executa(sql, valores);
    QList<LinhaBusca> r;
    while (q.next())
        r.append(LeLinha(q));
    return r;
}

ResultadoBusca Pesquisa(Banco& banco, ChaveBusca chave, const QString& texto, int limite)
{
    const auto busca = [&](const CriterioBusca& c) {
        QVariantList valores;
        // The count of every hit comes with the first page, in one pass.
        const QString sql = QStringLiteral("SELECT ") + Campos + QStringLiteral(", COUNT(*) OVER () FROM OrdemServico WHERE ")
            + Condicao(c, valores) + Ordem(c) + QStringLiteral(" LIMIT ?");
        valores << limite;
        QSqlQuery q = banco.Executa(sql, valores);
        ResultadoBusca r{c, 0, {}};
        while (q.next()) {
            r.primeiras.append(LeLinha(q));
            r.total = q.value(8).toLongLong();
        }
        return r;
    };
    ResultadoBusca r = busca(Criterio(chave, texto));
    if (r.total == 0 && chave == ChaveBusca::Telefone)
        r = busca(Criterio(chave, texto, true));
    return r;
}

} // namespace BuscaRapidaDados

ModeloBusca::ModeloBusca(QObject* pai) : QAbstractTableModel(pai) {}

void ModeloBusca::Define(const CriterioBusca& criterio, qint64 total, QList<LinhaBusca> primeiras)
{
    beginResetModel();
    criterio_ = criterio;
    total_ = total;
    linhas_ = std::move(primeiras);
    falhou_ = false;
    endResetModel();
}

void ModeloBusca::Limpa()
{
    Define({}, 0, {});
}

const LinhaBusca* ModeloBusca::Linha(int linha) const
{
    return linha >= 0 && linha < linhas_.size() ? &linhas_.at(linha) : nullptr;
}

int ModeloBusca::rowCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : int(linhas_.size());
}

int ModeloBusca::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : Colunas;
}

QVariant ModeloBusca::data(const QModelIndex& indice, int papel) const
{
    const LinhaBusca* l = Linha(indice.row());
    if (!l || (papel != Qt::DisplayRole && papel != Qt::EditRole))
        return {};
    const auto texto = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
    switch (indice.column()) {
    case 0: return texto(l->CodOs);
    case 1: return texto(l->NomeCliente);
    case 2: return MascaraTelefone(texto(l->Telefone));
    case 3: return texto(l->Tipo);
    case 4: return texto(l->Marca);
    case 5: return texto(l->Modelo);
    case 6: return texto(l->CodOsAut);
    }
    return {};
}

QVariant ModeloBusca::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    static const char* const titulos[Colunas] = {"O.S", "Nome", "Telefone", "Tipo", "Marca", "Modelo", ""};
    return secao >= 0 && secao < Colunas ? QString::fromUtf8(titulos[secao]) : QVariant();
}

bool ModeloBusca::canFetchMore(const QModelIndex& pai) const
{
    return !pai.isValid() && !falhou_ && linhas_.size() < total_;
}

void ModeloBusca::fetchMore(const QModelIndex& pai)
{
    if (!canFetchMore(pai))
        return;
    QList<LinhaBusca> mais;
    ConexaoJanela conexao;
    if (conexao.Conecta()) {
        try {
            mais = BuscaRapidaDados::Linhas(conexao.banco(), criterio_, linhas_.isEmpty() ? nullptr : &linhas_.last(),
                                            Pagina);
        } catch (const ErroBanco&) {
        }
        conexao.Disconecta();
    }
    if (mais.isEmpty()) {
        falhou_ = true; // the rows went away meanwhile: show what there is
        return;
    }
    beginInsertRows({}, int(linhas_.size()), int(linhas_.size() + mais.size() - 1));
    linhas_.append(mais);
    endInsertRows();
}
