/*
 * Offers a fixed set of table lists and shows one of them from a backup copy. A list is found by
 * its combo text, the copy is opened with Abre, and Lista then asks Colunas for the columns the
 * table has in that copy and sets up the paged model. The model keeps a pointer to the copy's
 * Banco, so the CopiaAberta must outlive the model's use of it. Failures in reading arrive as
 * ErroBanco, while a failed opening is a false return.
 */
#include "admin/TesteBackupDados.h"
#include "nucleo/Banco.h"

#include <QFileInfo>
#include "admin/EspacoNomes.h"

namespace admin {

namespace {

// Compares the whole name without regard to case: "SENHA" is left out, "SenhaAntiga" would be
// shown.
bool Secreta(const QString& coluna)
{
    return coluna.compare(QLatin1String("Senha"), Qt::CaseInsensitive) == 0
        || coluna.compare(QLatin1String("SenhaVenda"), Qt::CaseInsensitive) == 0;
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
    // The pointer returned leads into the static list, so it stays valid while the program runs.
    for (const ListaBackup& l : ListasBackup())
        if (l.item == item)
            return &l;
    return nullptr;
}

CopiaAberta::CopiaAberta() = default;

CopiaAberta::~CopiaAberta()
{
    Fecha();
}

bool CopiaAberta::Abre(const QString& arquivo)
{
    // The earlier copy is closed first, so a failed opening leaves none open.
    Fecha();
    const QFileInfo info(arquivo);
    if (!info.isFile() || !info.isReadable())
        return false;
    return banco_.AbreCopia(info.absoluteFilePath());
}

void CopiaAberta::Fecha()
{
    banco_.Fecha();
}

QList<ModeloPaginado::Coluna> CopiaAberta::Colunas(const ListaBackup& lista)
{
    QList<ModeloPaginado::Coluna> colunas;
    auto q = banco_.Executa(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {lista.tabela});
    while (q.next()) {
        const QString nome = q.value(0).toString();
        if (!Secreta(nome))
            colunas.append({nome, nome, {}});
    }
    if (colunas.isEmpty())
        throw ErroBanco(QStringLiteral("Tabela %1 não encontrada.").arg(lista.tabela));
    return colunas;
}

qint64 CopiaAberta::Lista(const ListaBackup& lista, ModeloPaginado& modelo)
{
    // Read before the model is touched, so a missing table throws with the model unchanged.
    const QList<ModeloPaginado::Coluna> colunas = Colunas(lista);
    // Every row counts from the start (the caption's number): the count,
    // then the first page's keys and columns in one pass over the order's
    // index; the rest as the grid scrolls.
    modelo.TodasAsLinhas(true);
    // The condition "true" takes all rows. The rowid breaks ties: two rows with the same CodVenda
    // still have a fixed order between pages.
    modelo.ConsultaPorChave(&banco_, lista.tabela, colunas, QStringLiteral("true"), {},
                            Banco::Nome(lista.ordem) + QStringLiteral(", rowid"));
    return modelo.ContaTotal();
}

} // namespace admin
