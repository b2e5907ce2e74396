/*
 * Holds the data side of the employee register: a fixed table of rights boxes, the rules that turn
 * box values into stored values and back, and the queries that put the employees in order. The
 * table of boxes feeds the column list of the register, so a right added there is also read and
 * saved. The rules are plain functions without state, while the queries share one database
 * reference and read Usuario afresh on each call. Rows are passed around by rowid, not by employee
 * code.
 */
#include "registers/FuncionarioDados.h"
#include "nucleo/Dialeto.h"

#include "nucleo/Senha.h"
#include "nucleo/Valores.h"
#include "registers/EspacoNomes.h"

namespace registers {

namespace FuncionarioDados {

namespace {

const char* const DicaLer = "Permite somente consulta e leitura";
const char* const DicaAlterar = "Permite leitura,alteração e exclusão";

} // namespace

// The list is built on the first call and shared afterwards. Array number and index together
// identify a box, and no such pair occurs twice: {1, 9} is Permanente and {2, 9} is UsuarioSe. The
// declared size of 31 has to grow with the list, here and in the header.
const std::array<CaixaDireito, 31>& CaixasDireitos()
{
    // Frames: 0 "Somente ler", 2 "Ler,alterar,excluir", 5 quotes and
    // finished orders, 3 re-identification, 4 permanent delete, 1 system.
    static const std::array<CaixaDireito, 31> caixas = {{
        {1, 0, 0, "Cliente", DicaLer, "ClienteLe"},
        {2, 0, 2, "Cliente", nullptr, "ClienteAl"},
        {1, 1, 0, "Fornecedor", DicaLer, "FornecedorLe"},
        {2, 1, 2, "Fornecedor", nullptr, "FornecedorAl"},
        {1, 2, 0, "Funcionário", DicaLer, "FuncionarioLe"},
        {2, 2, 2, "Funcionário", nullptr, "FuncionarioAl"},
        {1, 3, 0, "O.S entrada", DicaLer, "OsEntLe"},
        {2, 3, 2, "O.S entrada", nullptr, "OsEntAl"},
        {1, 4, 0, "O.S saída", DicaLer, "OsSaiLe"},
        {2, 4, 2, "O.S saída", DicaAlterar, "OsSaiAl"},
        {1, 5, 0, "O.S Técnico", DicaLer, "OsTecLe"},
        {2, 5, 2, "O.S Técnico", DicaAlterar, "OsTecAl"},
        {1, 6, 0, "Produto", DicaLer, "ProdutoLe"},
        {2, 6, 2, "Produto", DicaAlterar, "ProdutoAl"},
        {1, 10, 0, "Cheque", DicaLer, "ChequeLe"},
        {2, 10, 2, "Cheque", nullptr, "ChequeAl"},
        {1, 11, 0, "Contas Receber", DicaLer, "ContaLe"},
        {2, 11, 2, "Contas Receber", nullptr, "ContaAl"},
        {3, 0, 1, "Backup", nullptr, "Backup"},
        {3, 1, 1, "Configurações", nullptr, "Configuracao"},
        {3, 2, 1, "Teste Backup", nullptr, "TesteBackup"},
        {3, 3, 1, "Movimento", nullptr, "Movimento"},
        {3, 4, 1, "Registro", nullptr, "Registro"},
        {1, 7, 0, "Kasslo", "Permite que o Ponto de vendas seja aberto para leitura", "VendasLe"},
        {1, 12, 5, "Orçamento", "Permite alterar o Status e valores do orçamento.", "AltOrca"},
        {2, 12, 5, "Entrega", "Permite alterar a ordem de seviço depois de entregar o aparelho.", "AltOs"},
        {2, 7, 2, "Kasslo", "Permite que o Ponto de vendas seja aberto para leitura ,exclusão e alteração", "VendasAl"},
        {1, 8, 0, "Pedido", nullptr, "PedidoLe"},
        {2, 8, 2, "Pedido", nullptr, "PedidoAl"},
        {2, 9, 3, "Sim", nullptr, "UsuarioSe"},
        {1, 9, 4, "Sim",
         "Marque se quer que os registros sejam excluídos permanentemente do banco de dados,caso contrário serão "
         "enviados aoformulário de registros.",
         "Permanente"},
    }};
    return caixas;
}

// Both boxes of a pair have the same index, but the same index does not make a pair. Indexes 9 and
// 12 also exist in Check1 and Check2, yet their rights are independent and stay out of this list:
// ticking AltOs must not grant AltOrca.
const std::array<ParDireitos, 11>& Pares()
{
    static const std::array<ParDireitos, 11> pares = {{
        {0, "ClienteLe", "ClienteAl"},
        {10, "ChequeLe", "ChequeAl"},
        {11, "ContaLe", "ContaAl"},
        {1, "FornecedorLe", "FornecedorAl"},
        {2, "FuncionarioLe", "FuncionarioAl"},
        {3, "OsEntLe", "OsEntAl"},
        {4, "OsSaiLe", "OsSaiAl"},
        {5, "OsTecLe", "OsTecAl"},
        {6, "ProdutoLe", "ProdutoAl"},
        {7, "VendasLe", "VendasAl"},
        {8, "PedidoLe", "PedidoAl"},
    }};
    return pares;
}

// Takes 0 to 5; another index gives an empty caption.
QString LegendaMoldura(int indice)
{
    switch (indice) {
    case 0: return QStringLiteral("Somente ler");
    case 1: return QStringLiteral("Sistema.");
    case 2: return QStringLiteral("Ler,alterar,excluir");
    case 3: return QStringLiteral("Pedir senha ao alterar um registro.");
    case 4: return QStringLiteral("Excluir registro permanentemente.");
    case 5: return QStringLiteral("Alterar \"O.S\" depis do orçamento ou entrega.");
    default: return {};
    }
}

DescricaoCadastro Descricao()
{
    DescricaoCadastro d;
    d.tabela = QStringLiteral("Usuario");
    d.colunaCodigo = QStringLiteral("CodUsuario");
    d.codigoNumerico = true;
    d.colunas = {QStringLiteral("NomeUsuario"), QStringLiteral("Sobrenome"), QStringLiteral("Endereco"),
                 QStringLiteral("Telefone"),    QStringLiteral("Celular"),   QStringLiteral("Funcao"),
                 QStringLiteral("Observacao"),  QStringLiteral("ImgFuncionario")};
    // The rights follow the eight personal columns in table order, which makes 39 columns. Their
    // names are plain ASCII, so fromLatin1 converts them exactly.
    for (const CaixaDireito& c : CaixasDireitos())
        d.colunas << QString::fromLatin1(c.coluna);
    d.excluiLogico = false;
    return d;
}

// Changes the hash in place, so it has to run before the values are written. With ClienteAl ticked
// and ClienteLe unticked, ClienteLe is stored as yes; it is added even if the save did not carry
// it. An unticked change right leaves the read right as it was.
void AplicaRegraDosPares(QHash<QString, QVariant>& valores)
{
    for (const ParDireitos& p : Pares()) {
        const QString alteracao = QString::fromLatin1(p.alteracao);
        if (valores.contains(alteracao) && EhSim(valores.value(alteracao)))
            valores.insert(QString::fromLatin1(p.leitura), SimNao(true));
    }
}

std::optional<QVariant> SenhaParaGravar(const QString& digitada, bool novo)
{
    QString senha = digitada;
    // The result has two kinds of nothing: nullopt leaves the column out of the save, while an
    // optional holding a null string writes Null into it. A box with only spaces counts as empty.
    if (senha.trimmed().isEmpty())
        return novo ? std::optional<QVariant>(QVariant(QMetaType::fromType<QString>())) : std::nullopt;
    return QVariant(CodificaSenha(senha));
}

// Null and every number except 0 tick the box, so both -1 and 1 do. UltimoComFuncionarioAl states
// the same rule in SQL, and the two have to agree.
bool CaixaMarcada(const QVariant& valor)
{
    return valor.isNull() || valor.toLongLong() != 0;
}

int Consultas::Conta()
{
    return banco_.Valor(QStringLiteral("SELECT COUNT(*) FROM Usuario")).toInt();
}

// The rowid at the end settles ties between equal names and codes. Without it two such employees
// could swap places between calls, and browsing with Vizinho could skip or repeat one.
QList<qint64> Consultas::OrdemPorNome()
{
    QList<qint64> r;
    auto q = banco_.Executa(
        QStringLiteral("SELECT rowid FROM Usuario ORDER BY %1 NULLS FIRST, inteiro(CodUsuario) NULLS FIRST, rowid")
            .arg(DialetoDaConexao(banco_).OrdemNomes(QStringLiteral("ifnull(NomeUsuario, '')"))));
    while (q.next())
        r.append(q.value(0).toLongLong());
    return r;
}

std::optional<qint64> Consultas::Primeiro()
{
    const QList<qint64> ordem = OrdemPorNome();
    if (ordem.isEmpty())
        return std::nullopt;
    return ordem.first();
}

// In the order 7, 3, 9 the row 3 has 7 before it and 9 after it; asking for the one after 9 gives
// position 3, which equals the size, so there is none. The order is read again each time, so a
// renamed employee is found at the new place.
std::optional<qint64> Consultas::Vizinho(qint64 linha, bool anterior)
{
    // The table holds a shop's employees: a few dozen rows at most.
    const QList<qint64> ordem = OrdemPorNome();
    const qsizetype i = ordem.indexOf(linha);
    if (i < 0)
        return std::nullopt;
    const qsizetype j = anterior ? i - 1 : i + 1;
    if (j < 0 || j >= ordem.size())
        return std::nullopt;
    return ordem.at(j);
}

// A Null code or name comes back as an empty string; nullopt means only that the row does not
// exist.
std::optional<std::pair<QString, QString>> Consultas::CodigoENome(qint64 linha)
{
    auto q = banco_.Executa(QStringLiteral("SELECT CodUsuario, NomeUsuario FROM Usuario WHERE rowid = ?"), {linha});
    if (!q.next())
        return std::nullopt;
    return std::make_pair(q.value(0).toString(), q.value(1).toString());
}

// The first query asks whether the row itself has the right, the second whether another row has
// it. With rights -1, 0 and Null in rows 1, 2 and 3, row 1 is not the last, because the Null of
// row 3 counts as allowed.
bool Consultas::UltimoComFuncionarioAl(qint64 linha)
{
    // The parentheses matter: AND binds tighter than OR, so without them the rowid test would not
    // apply to the second half.
    const QString pode = QStringLiteral("(FuncionarioAl IS NULL OR FuncionarioAl <> 0)");
    if (!banco_.Existe(QStringLiteral("SELECT 1 FROM Usuario WHERE rowid = ? AND ") + pode, {linha}))
        return false;
    return !banco_.Existe(QStringLiteral("SELECT 1 FROM Usuario WHERE rowid <> ? AND ") + pode, {linha});
}

} // namespace FuncionarioDados

} // namespace registers
