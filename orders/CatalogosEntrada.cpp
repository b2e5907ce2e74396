/*
 * Serves the intake's lookups from the database: lists of types, brands and defects, names added
 * to those catalogues, and customers turned into the texts the boxes show. Types and brands share
 * one insert routine, while defects have their own because each new one also needs a code. Both
 * adding paths search and insert inside one transaction, and leaving before it is confirmed writes
 * nothing. The two customer searches fetch a row differently but end in the same conversion, so a
 * customer looks alike whichever way it was found. The CPF/CNPJ checks at the end touch no
 * database; they only tell the window what to do next.
 */
#include "orders/CatalogosEntrada.h"
#include "nucleo/Dialeto.h"

#include "orders/NumeracaoOs.h"
#include "nucleo/Valores.h"
#include "registers/ClienteDados.h"
#include "registers/ConfereCpfCnpj.h"
#include "orders/EspacoNomes.h"

namespace orders {

namespace CatalogosEntrada {

namespace {
QString S(const char* t) { return QString::fromLatin1(t); }

// The table and column become part of the SQL text, so they go through Banco::Nome; only the name
// is bound. EscapaLike keeps a % or _ in the name from acting as a wildcard in the match. The name
// is stored as passed, outer spaces included, since EhNome trims only its own copy.
bool Adiciona(Banco& banco, const QString& tabela, const QString& coluna, const QString& nome)
{
    if (!EhNome(nome))
        return false;
    Transacao t(banco);
    if (banco.Existe(S("SELECT 1 FROM %1 WHERE %2")
                         .arg(Banco::Nome(tabela), DialetoDaConexao(banco).Parece(Banco::Nome(coluna))),
                     {EscapaLike(nome)}))
        return false;
    banco.Altera(S("INSERT INTO %1 (%2) VALUES (?)").arg(Banco::Nome(tabela), Banco::Nome(coluna)), {nome});
    t.Confirma();
    return true;
}

// The rows of a catalogue statement that reads a code and a text.
template <class T>
QList<T> CodigosETextos(Banco& banco, const QString& sql)
{
    // T must be an aggregate whose first two members are the code and the text, in that order. A
    // Null code reads as 0 and a Null text as empty.
    QList<T> r;
    QSqlQuery q = banco.Executa(sql);
    while (q.next())
        r.append({q.value(0).toLongLong(), q.value(1).toString()});
    return r;
}

ClienteOs ClienteDe(const Registro& r)
{
    ClienteOs c;
    c.codigo = r.codigo;
    c.nome = r.Texto(S("NomeCliente"));
    c.endereco = r.Texto(S("Endereco"));
    // The street shows its complement after a "-" when the house number is set.
    if (!r.Valor(S("Numero")).isNull())
        c.endereco += QLatin1Char('-') + r.Texto(S("Complemento"));
    c.numero = r.Texto(S("Numero"));
    c.bairro = r.Texto(S("Bairro"));
    c.cidade = r.Texto(S("Cidade"));
    const QString tel = r.Texto(S("Telefone")), cel = r.Texto(S("Celular"));
    c.telefone = tel.isEmpty() ? QString() : MascaraTelefone(tel);
    c.celular = cel.isEmpty() ? QString() : MascaraTelefone(cel);
    c.cpfCnpj = r.Texto(S("CnpjCpf"));
    c.bloqueado = EhSim(r.Valor(S("BloqCliente")));
    return c;
}
} // namespace

// The prompts are compared exactly, letter case included, after trimming.
bool EhNome(const QString& texto)
{
    const QString t = texto.trimmed();
    return !t.isEmpty() && t != PromptTipo && t != PromptMarca && t != PromptDefeito;
}

QList<TipoAparelho> Tipos(Banco& banco)
{
    return CodigosETextos<TipoAparelho>(
        banco, S("SELECT CodTipo, Tipo FROM PorcenTecnico WHERE Tipo IS NOT NULL ORDER BY %1 NULLS FIRST, rowid")
                   .arg(DialetoDaConexao(banco).OrdemNomes(S("Tipo"))));
}

QStringList Marcas(Banco& banco)
{
    QStringList r;
    QSqlQuery q = banco.Executa(
        S("SELECT MarcaAparelho FROM MarcaProduto WHERE MarcaAparelho IS NOT NULL ORDER BY %1 NULLS FIRST, rowid")
            .arg(DialetoDaConexao(banco).OrdemNomes(S("MarcaAparelho"))));
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// nullopt means no row has this code; a row whose value is Null still gives a ValorTipo, with an
// empty text.
std::optional<ValorTipo> ValorDoTipo(Banco& banco, qint64 codTipo)
{
    QSqlQuery q = banco.Executa(S("SELECT ValorTipo, porcentagem FROM PorcenTecnico WHERE CodTipo = ?"), {codTipo});
    if (!q.next())
        return std::nullopt;
    return ValorTipo{q.value(0).toString(), EhSim(q.value(1))};
}

bool AdicionaTipo(Banco& banco, const QString& tipo)
{
    return Adiciona(banco, S("PorcenTecnico"), S("Tipo"), tipo);
}

bool AdicionaMarca(Banco& banco, const QString& marca)
{
    return Adiciona(banco, S("MarcaProduto"), S("MarcaAparelho"), marca);
}

// Unlike Tipos and Marcas, rows with a Null text stay in the list, shown as empty.
QList<DefeitoCatalogo> Defeitos(Banco& banco)
{
    return CodigosETextos<DefeitoCatalogo>(
        banco, S("SELECT CodDefeito, Defeito FROM DefeitoReclamado ORDER BY %1 NULLS FIRST, Codigo NULLS FIRST")
                   .arg(DialetoDaConexao(banco).OrdemNomes(S("Defeito"))));
}

// An existing entry comes back in the catalogue's spelling: typing "nao liga" when code 7 holds
// "NAO LIGA" gives 7, "NAO LIGA" and novo false. If several rows match, the first by Codigo is
// taken.
std::optional<DefeitoConfirmado> ConfirmaDefeito(Banco& banco, const QString& texto)
{
    if (!EhNome(texto))
        return std::nullopt;
    Transacao t(banco);
    QSqlQuery q = banco.Executa(
        S("SELECT CodDefeito, Defeito FROM DefeitoReclamado WHERE %1 ORDER BY Codigo NULLS FIRST LIMIT 1")
            .arg(DialetoDaConexao(banco).Parece(S("Defeito"))),
        {EscapaLike(texto)});
    if (q.next()) {
        DefeitoConfirmado d{q.value(0).toLongLong(), q.value(1).toString(), false};
        // Only one row was fetched, so the SELECT is still open; it is closed before the
        // transaction is confirmed.
        q.finish();
        t.Confirma();
        return d;
    }
    // The code is drawn in the same transaction as the insert that uses it.
    const qint64 codigo = NumeracaoOs::ProximoDefeito(t);
    banco.Altera(S("INSERT INTO DefeitoReclamado (CodDefeito, Defeito) VALUES (?, ?)"), {codigo, texto});
    t.Confirma();
    return DefeitoConfirmado{codigo, texto, true};
}

std::optional<ClienteOs> ClientePorCpfCnpj(Banco& banco, const QString& cpfCnpj)
{
    const DescricaoCadastro d = DescricaoCliente();
    QStringList colunas;
    for (const QString& c : d.colunas)
        colunas << Banco::Nome(c);
    QSqlQuery q = banco.Executa(S("SELECT rowid, CodCliente, %1 FROM Cliente WHERE CnpjCpf = ? ORDER BY rowid LIMIT 1")
                                    .arg(colunas.join(QLatin1Char(','))),
                                {cpfCnpj});
    if (!q.next())
        return std::nullopt;
    Registro r;
    r.linha = q.value(0).toLongLong();
    r.codigo = q.value(1).toString();
    // The first two result columns are rowid and CodCliente, so d.colunas[0] is read from position
    // 2.
    for (qsizetype i = 0; i < d.colunas.size(); ++i)
        r.valores.insert(d.colunas[i], q.value(int(i) + 2));
    return ClienteDe(r);
}

std::optional<ClienteOs> ClientePorCodigo(Banco& banco, const QString& codigo, const QString& nome)
{
    if (codigo.trimmed().isEmpty())
        return std::nullopt;
    CadastroDados clientes(banco, DescricaoCliente());
    const auto r = clientes.LePorCodigo(codigo, S("NomeCliente"), nome);
    if (!r)
        return std::nullopt;
    return ClienteDe(*r);
}

EntradaCpfCnpj ConfereCpfCnpjCaixa(const QString& texto)
{
    const ResultadoCpfCnpj c = ConfereCpfCnpj(texto, true);
    EntradaCpfCnpj r{c.texto, c.mensagem, c.limite, c.devolveFoco, false};
    // No search follows when the box is to be refocused or its text is empty.
    r.busca = !r.devolveFoco && !r.texto.isEmpty();
    return r;
}

EntradaCpfCnpj ConfereCpfCnpjEntrada(const QString& texto)
{
    EntradaCpfCnpj r = ConfereCpfCnpjCaixa(texto);
    // The intake's own wording for twelve digits ends with a double quote.
    if (SoDigitos(texto).size() == 12)
        r.mensagem += QLatin1Char('"');
    return r;
}

} // namespace CatalogosEntrada

} // namespace orders
