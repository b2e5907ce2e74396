#include "shell/BuscaRapidaDados.h"
#include "shell/Conectar.h"
#include "platform/Valores.h"

namespace BuscaRapidaDados {

namespace {

const QString Campos = QStringLiteral("rowid, CodOs, NomeCliente, Telefone, Tipo, Marca, Modelo, CodOSAut");

QString Condicao(const CriterioBusca& c)
{
    // Names come from Criterio's own constants, never from typed text.
    return QStringLiteral("Excluidos = 0 AND %1 LIKE ? ESCAPE '\\'").arg(Banco::Nome(c.coluna));
}

} // namespace

CriterioBusca Criterio(ChaveBusca chave, const QString& texto, bool celular)
{
    switch (chave) {
    case ChaveBusca::Ordem: return {QStringLiteral("CodOs"), ComecaPadrao(texto), true};
    case ChaveBusca::Nome: return {QStringLiteral("NomeCliente"), ComecaPadrao(texto), false};
    case ChaveBusca::Telefone:
        return {celular ? QStringLiteral("Celular") : QStringLiteral("Telefone"), ContemPadrao(texto), false};
    case ChaveBusca::CpfCnpj: return {QStringLiteral("CpfCnpj"), ContemPadrao(texto), false};
    }
    return {};
}

qint64 Conta(Banco& banco, const CriterioBusca& criterio)
{
    return banco.Valor(QStringLiteral("SELECT COUNT(*) FROM OrdemServico WHERE ") + Condicao(criterio),
                       {criterio.padrao})
        .toLongLong();
}

QList<LinhaBusca> Linhas(Banco& banco, const CriterioBusca& criterio, const LinhaBusca* depoisDe, int limite)
{
    QString sql = QStringLiteral("SELECT ") + Campos + QStringLiteral(" FROM OrdemServico WHERE ") + Condicao(criterio);
    QVariantList valores{criterio.padrao};
    if (depoisDe) {
        if (criterio.porCodigo) {
            sql += QStringLiteral(" AND (CodOs > ? OR (CodOs = ? AND rowid > ?))");
            valores << depoisDe->CodOs << depoisDe->CodOs << depoisDe->linha;
        } else {
            sql += QStringLiteral(" AND rowid > ?");
            valores << depoisDe->linha;
        }
    }
    sql += criterio.porCodigo ? QStringLiteral(" ORDER BY CodOs, rowid") : QStringLiteral(" ORDER BY rowid");
    sql += QStringLiteral(" LIMIT ?");
    valores << limite;
    QSqlQuery q = banco.Executa(sql, valores);
    QList<LinhaBusca> r;
    while (q.next())
        r.append({q.value(0).toLongLong(), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6),
                  q.value(7)});
    return r;
}

CriterioBusca Pesquisa(Banco& banco, ChaveBusca chave, const QString& texto, qint64* total)
{
    CriterioBusca c = Criterio(chave, texto);
    qint64 n = Conta(banco, c);
    if (n == 0 && chave == ChaveBusca::Telefone) {
        c = Criterio(chave, texto, true);
        n = Conta(banco, c);
    }
    if (total)
        *total = n;
    return c;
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
