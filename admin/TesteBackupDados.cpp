#include "admin/TesteBackupDados.h"
#include "nucleo/Banco.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include "admin/EspacoNomes.h"

namespace admin {

namespace {

QAtomicInteger<quint64> contador;

bool Secreta(const QString& coluna)
{
    return coluna.compare(QLatin1String("Senha"), Qt::CaseInsensitive) == 0
        || coluna.compare(QLatin1String("SenhaVenda"), Qt::CaseInsensitive) == 0;
}

QSqlQuery Executa(QSqlDatabase& db, const QString& sql, const QVariantList& valores = {})
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw ErroBanco(q.lastError().text());
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!q.exec())
        throw ErroBanco(q.lastError().text());
    return q;
}

} // namespace

const QList<ListaBackup>& ListasBackup()
{
    static const QList<ListaBackup> listas{
        {QStringLiteral("Agenda"), QStringLiteral("Contato"), QStringLiteral("Cod"),
         QStringLiteral("Lista de Backup Contatos - ")},
        {QStringLiteral("Cliente"), QStringLiteral("Cliente"), QStringLiteral("CodCliente"),
         QStringLiteral("Lista de Backup Clientes - ")},
        {QStringLiteral("Fornecedor"), QStringLiteral("Fornecedor"), QStringLiteral("CodFornecedor"),
         QStringLiteral("Lista de Backup Fornecedor - ")},
        {QStringLiteral("Ordem Serviço"), QStringLiteral("OrdemServico"), QStringLiteral("CodOs"),
         QStringLiteral("Lista de Backup Ordem Serviço - ")},
        {QStringLiteral("Produto"), QStringLiteral("Produto"), QStringLiteral("CodPeca"),
         QStringLiteral("Lista de Backup Produtos - ")},
        {QStringLiteral("Usuário"), QStringLiteral("Usuario"), QStringLiteral("CodUsuario"),
         QStringLiteral("Lista de Backup Usuários - ")},
        {QStringLiteral("Movimento"), QStringLiteral("VendaDetalhada"), QStringLiteral("CodVenda"),
         QStringLiteral("Lista de Backup Movimento - ")},
    };
    return listas;
}

const ListaBackup* ProcuraListaBackup(const QString& item)
{
    for (const ListaBackup& l : ListasBackup())
        if (l.item == item)
            return &l;
    return nullptr;
}

CopiaAberta::CopiaAberta() : nome_(QStringLiteral("norvat-copia-%1").arg(contador.fetchAndAddRelaxed(1))) {}

CopiaAberta::~CopiaAberta()
{
    Fecha();
}

bool CopiaAberta::Abre(const QString& arquivo)
{
    Fecha();
    const QFileInfo info(arquivo);
    if (!info.isFile() || !info.isReadable())
        return false;
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome_);
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    url.setQuery(QStringLiteral("mode=ro"));
    db_.setDatabaseName(url.toString(QUrl::FullyEncoded));
    db_.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
    try {
        if (!db_.open())
            throw ErroBanco(db_.lastError().text());
        Executa(db_, QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (const ErroBanco&) {
        Fecha();
        return false;
    }
    return true;
}

void CopiaAberta::Fecha()
{
    if (db_.isValid()) {
        db_.close();
        db_ = QSqlDatabase();
    }
    if (QSqlDatabase::contains(nome_))
        QSqlDatabase::removeDatabase(nome_);
}

QString CopiaAberta::Consulta(const ListaBackup& lista)
{
    QStringList colunas;
    QSqlQuery q = Executa(db_, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {lista.tabela});
    while (q.next())
        if (!Secreta(q.value(0).toString()))
            colunas << Banco::Nome(q.value(0).toString());
    if (colunas.isEmpty())
        throw ErroBanco(QStringLiteral("Tabela %1 não encontrada.").arg(lista.tabela));
    return QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
        .arg(colunas.join(QStringLiteral(", ")), Banco::Nome(lista.tabela), Banco::Nome(lista.ordem));
}

qint64 CopiaAberta::Conta(const ListaBackup& lista)
{
    QSqlQuery q = Executa(db_, QStringLiteral("SELECT count(*) FROM %1").arg(Banco::Nome(lista.tabela)));
    return q.next() ? q.value(0).toLongLong() : 0;
}

} // namespace admin
