#include "shell/BuscaRapidaDados.h"
#include "shell/Conectar.h"
#include "nucleo/CondicoesBusca.h"
#include "nucleo/Valores.h"

#include <algorithm>

namespace BuscaRapidaDados {

namespace {

const QString Campos = QStringLiteral("rowid, CodOs, NomeCliente, Telefone, Tipo, Marca, Modelo, CodOSAut");
// The orders by number, through their partial index (named: an index of
// Excluidos alone would look better to the planner and read every row).
const QString PorNumero = QStringLiteral("OrdemServico INDEXED BY IxBusca_Os_Codigo");

bool SoDigitosSemZeroInicial(const QString& t)
{
    if (t.isEmpty() || t.size() > 18 || t.at(0) == QLatin1Char('0'))
        return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The ranges of CodOs whose numbers begin with the digits of <t>: the
// number itself, then each tenfold range after it, up to 18 digits. They
// come in increasing order and do not overlap.
QList<QPair<qint64, qint64>> Faixas(const QString& t)
{
    QList<QPair<qint64, qint64>> r;
    const qint64 n = t.toLongLong();
    qint64 escala = 1;
    for (qsizetype extra = 0; extra <= 18 - t.size(); ++extra, escala *= 10)
        r.append({n * escala, n * escala + escala - 1});
    return r;
}

// The condition of a criterion and its bound values (all but the order
// number by whole numbers, which goes range by range). Every form finds what
// a LIKE with the typed text (its '%', '_' and '\' escaped) finds, ignoring
// letter case, through an index: the name by its folded copy, the phone and
// the CPF/CNPJ through the orders' trigram index.
CondicoesBusca::Fonte Condicao(const CriterioBusca& c, QVariantList& valores)
{
    switch (c.chave) {
    case ChaveBusca::Ordem:
        valores << ComecaPadrao(c.texto);
        return {PorNumero, QStringLiteral("Excluidos = 0 AND CodOs LIKE ? ESCAPE '\\'")};
    case ChaveBusca::Nome:
        return CondicoesBusca::ComecaDobrado(QStringLiteral("OrdemServico"), c.coluna, QStringLiteral("NomeBusca"),
                                             QStringLiteral("IxBusca_Os_Nome"), c.texto,
                                    valores);
    case ChaveBusca::Telefone:
    case ChaveBusca::CpfCnpj:
        return CondicoesBusca::ContemTexto({QStringLiteral("OrdemServico"), QStringLiteral("BuscaOs"), true,
                                            QStringLiteral("IxBusca_Os_Numeros")},
                                  c.coluna, c.texto, valores);
    }
    return {QStringLiteral("OrdemServico"), QStringLiteral("0")};
}

QString Ordem(const CriterioBusca& c)
{
    return c.porCodigo() ? QStringLiteral(" ORDER BY CodOs, rowid") : QStringLiteral(" ORDER BY rowid");
}

// Appends the rows of a statement of the columns Campos.
void LeLinhas(Banco& banco, const QString& sql, const QVariantList& valores, QList<LinhaBusca>& r)
{
    banco.PercorreLinhas(sql, valores, [&r](const QVector<QVariant>& v) {
        r.append({v.at(0).toLongLong(), v.at(1), v.at(2), v.at(3), v.at(4), v.at(5), v.at(6), v.at(7)});
        return true;
    });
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
    const auto le = [&](const QString& condicao, QVariantList valores, int quantos, QList<LinhaBusca>& r) {
        QString sql = QStringLiteral("SELECT ") + Campos + QStringLiteral(" FROM ") + PorNumero
                      + QStringLiteral(" WHERE ") + condicao;
        if (depoisDe) {
            if (criterio.porCodigo()) {
                sql += QStringLiteral(" AND (CodOs, rowid) > (?, ?)");
                valores << depoisDe->CodOs << depoisDe->linha;
            } else {
                sql += QStringLiteral(" AND rowid > ?");
                valores << depoisDe->linha;
            }
        }
        sql += Ordem(criterio) + QStringLiteral(" LIMIT ?");
        valores << quantos;
        LeLinhas(banco, sql, valores, r);
    };
    QList<LinhaBusca> r;
    if (criterio.chave == ChaveBusca::Ordem && SoDigitosSemZeroInicial(criterio.texto)) {
        // Range after range, each read in the order of the index.
        for (const auto& [de, ate] : Faixas(criterio.texto)) {
            if (r.size() >= limite)
                break;
            if (depoisDe && depoisDe->CodOs.toLongLong() > ate)
                continue;
            le(QStringLiteral("Excluidos = 0 AND CodOs BETWEEN ? AND ?"), {de, ate}, limite - int(r.size()), r);
        }
        return r;
    }
    QVariantList valores;
    const CondicoesBusca::Fonte f = Condicao(criterio, valores);
    if (criterio.porCodigo()) {
        le(f.onde, valores, limite, r);
        return r;
    }
    // The keys of the page from the hits' own source, then their rows.
    QString chaves = QStringLiteral("SELECT rowid FROM %1 WHERE %2").arg(f.de, f.onde);
    if (depoisDe) {
        chaves += QStringLiteral(" AND rowid > ?");
        valores << depoisDe->linha;
    }
    valores << limite;
    LeLinhas(banco,
             QStringLiteral("SELECT ") + Campos + QStringLiteral(" FROM OrdemServico WHERE rowid IN (") + chaves
                 + QStringLiteral(" ORDER BY rowid LIMIT ?) ORDER BY rowid"),
             valores, r);
    return r;
}

qint64 Conta(Banco& banco, const CriterioBusca& criterio)
{
    if (criterio.chave == ChaveBusca::Ordem && SoDigitosSemZeroInicial(criterio.texto)) {
        qint64 total = 0;
        for (const auto& [de, ate] : Faixas(criterio.texto))
            total += banco.Inteiro(QStringLiteral("SELECT COUNT(*) FROM ") + PorNumero
                                       + QStringLiteral(" WHERE Excluidos = 0 AND CodOs BETWEEN ? AND ?"),
                                   {de, ate});
        return total;
    }
    QVariantList valores;
    const CondicoesBusca::Fonte f = Condicao(criterio, valores);
    return banco.Inteiro(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(f.de, f.onde), valores);
}

ResultadoBusca Pesquisa(Banco& banco, ChaveBusca chave, const QString& texto, int limite)
{
    const auto busca = [&](const CriterioBusca& c) {
        ResultadoBusca r{c, 0, {}};
        if (c.porCodigo()) {
            // The first page range by range; the count only when it is full.
            r.primeiras = Linhas(banco, c, nullptr, limite);
            r.total = r.primeiras.size() < limite ? r.primeiras.size() : Conta(banco, c);
            return r;
        }
        // One pass over the index entries gives the count and the keys of the
        // first page; then the page's rows.
        QVariantList valores;
        const CondicoesBusca::Fonte f = Condicao(c, valores);
        QVector<qint64> ids;
        banco.PercorreInteiros(QStringLiteral("SELECT rowid FROM %1 WHERE %2").arg(f.de, f.onde), valores,
                               [&ids](qint64 id) { ids.append(id); });
        r.total = ids.size();
        if (ids.isEmpty())
            return r;
        const qsizetype n = std::min<qsizetype>(limite, ids.size());
        std::partial_sort(ids.begin(), ids.begin() + n, ids.end());
        QStringList marcas;
        QVariantList chaves;
        for (qsizetype i = 0; i < n; ++i) {
            marcas << QStringLiteral("?");
            chaves << ids.at(i);
        }
        LeLinhas(banco,
                 QStringLiteral("SELECT ") + Campos
                     + QStringLiteral(" FROM OrdemServico WHERE rowid IN (%1) ORDER BY rowid").arg(marcas.join(QLatin1Char(','))),
                 chaves, r.primeiras);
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
