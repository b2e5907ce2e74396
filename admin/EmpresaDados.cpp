/*
 * Loads the first Empresa row, turns its stored values into text and switches for display, and
 * writes edited values back. Le fills a LinhaEmpresa with the row's rowid and a map of column name
 * to value; Grava needs that same row again, because its values stand for what was there before
 * the edit. A static table gives each known column a form, and that form decides both how a new
 * value is checked and how old and new are compared. Column names are matched without regard to
 * case in the table and in the loaded row.
 */
#include "admin/EmpresaDados.h"
#include "janelas/ValoresGravados.h"
#include "nucleo/Confere.h"
#include "nucleo/Dialeto.h"
#include "nucleo/Senha.h"
#include "nucleo/Valores.h"

#include <QHash>
#include <QSqlRecord>
#include "admin/EspacoNomes.h"

namespace admin {

namespace {

using F = FormaEmpresa;

// The form in the second field picks the check made in ConfereValoresEmpresa and the comparison
// made through NormalizaEmpresa. A column absent from this list is written unchecked by the former
// and compared raw. Switches and the password carry nullptr in the third field, where the other
// entries carry a text.
const QList<ColunaEmpresa> Colunas = {
    {"NomeEmpresa", F::Texto, ""},
    {"EnderecoEmpresa", F::Texto, ""},
    {"Site", F::Texto, ""},
    {"Telefone", F::Telefone, ""},
    {"EmailSac", F::Texto, ""},
    {"TelSAC", F::Telefone, ""},
    {"EmailSuporte", F::Texto, ""},
    {"TelSuporte", F::Telefone, ""},
    {"EmailVendas", F::Texto, ""},
    {"TelVendas", F::Telefone, ""},
    {"CpfCnpj", F::Texto, ""},
    {"IE", F::Texto, ""},
    {"MensagemEntrada", F::Texto, ""},
    {"MensagemSaida", F::Texto, ""},
    {"MensagemVenda", F::Texto, ""},
    {"SenhaVenda", F::Senha, nullptr},
    {"DiaAviso", F::Texto, "3"},
    {"DefineMenu", F::Texto, "04-Ordem serviço"},
    {"CodOs", F::Numero, "0"},
    {"AtivaOs", F::Chave, nullptr},
    {"CodOsfabrica", F::Numero, "0"},
    {"AtivaOsFabrica", F::Chave, nullptr},
    {"PastaImagem", F::Texto, ""},
    {"ImpriNome", F::Chave, nullptr},
    {"ImpriEndereco", F::Chave, nullptr},
    {"ImpriSite", F::Chave, nullptr},
    {"ImpriSAC", F::Chave, nullptr},
    {"ImpriSuporte", F::Chave, nullptr},
    {"ImpriVendas", F::Chave, nullptr},
    {"ImpriCPFCNPJ", F::Chave, nullptr},
    {"ImpriMenEntrada", F::Chave, nullptr},
    {"ImpriMenSaida", F::Chave, nullptr},
    {"ImpriMenVendas", F::Chave, nullptr},
    {"OsCaixa", F::Chave, nullptr},
    {"TipoLetra", F::Chave, nullptr},
    {"Menuusuario", F::Chave, nullptr},
    {"OSAbrePesquisa", F::Chave, nullptr},
    {"OSAbreCompleta", F::Chave, nullptr},
    {"PorcentSN", F::Chave, nullptr},
    {"DadoNota", F::Chave, nullptr},
    {"NomeNegrito", F::Chave, nullptr},
    {"EnderecoNegrito", F::Chave, nullptr},
    {"SiteNegrito", F::Chave, nullptr},
    {"SacNegrito", F::Chave, nullptr},
    {"SuporteNegrito", F::Chave, nullptr},
    {"VendasNegrito", F::Chave, nullptr},
    {"CpfCnpjNegrito", F::Chave, nullptr},
    {"NomeTamanho", F::Texto, "12"},
    {"EnderecoTamanho", F::Texto, "10"},
    {"SiteTamanho", F::Texto, "10"},
    {"SacTamanho", F::Texto, "10"},
    {"SuporteTamanho", F::Texto, "10"},
    {"VendasTamanho", F::Texto, "10"},
    {"CpfCnpjTamanho", F::Texto, "8"},
    {"AtivaSer", F::Chave, nullptr},
    {"AtivaDef", F::Chave, nullptr},
    {"NomeServidor", F::Texto, ""},
};

// The position here is the index CabecalhoEmpresa takes, so reordering the rows changes what its
// callers get. The last field repeats the text that Colunas holds for the same size column; change
// both together.
const LinhaCabecalho Cabecalho[7] = {
    {"ImpriNome", "NomeNegrito", "NomeTamanho", "12"},
    {"ImpriEndereco", "EnderecoNegrito", "EnderecoTamanho", "10"},
    {"ImpriSite", "SiteNegrito", "SiteTamanho", "10"},
    {"ImpriSAC", "SacNegrito", "SacTamanho", "10"},
    {"ImpriSuporte", "SuporteNegrito", "SuporteTamanho", "10"},
    {"ImpriVendas", "VendasNegrito", "VendasTamanho", "10"},
    {"ImpriCPFCNPJ", "CpfCnpjNegrito", "CpfCnpjTamanho", "8"},
};

bool TodoDigitos(const QString& t)
{
    // Without this test an empty text would pass the loop below and count as all digits.
    if (t.isEmpty())
        return false;
    // QChar::isDigit also accepts the decimal digits of other scripts; the limit of 127 leaves
    // just 0 to 9.
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    return true;
}

// The stored value found under a column name without regard to case.
QVariant Procura(const ValoresLinha& valores, const QString& coluna)
{
    // The exact spelling is tried first through the map's own lookup; the scan over the keys runs
    // only when that misses.
    const auto it = valores.constFind(coluna);
    if (it != valores.constEnd())
        return it.value();
    for (auto i = valores.constBegin(); i != valores.constEnd(); ++i)
        if (i.key().compare(coluna, Qt::CaseInsensitive) == 0)
            return i.value();
    // An invalid QVariant counts as null, so a column the row lacks reads just like one stored as
    // null.
    return {};
}

} // namespace

// Fixed text built with no connection at hand; MaiorOsEmUso instead asks the dialect of its own
// connection for the integer expression.
const QString SqlMaiorOs =
    QStringLiteral("SELECT MAX(%1) FROM OrdemServico").arg(NumeroDoCodigo(QStringLiteral("CodOs")));

const QList<ColunaEmpresa>& ColunasEmpresa()
{
    return Colunas;
}

// The pointer leads into the constant Colunas list, so the caller doesn't own it; nullptr means
// the name is unknown.
const ColunaEmpresa* ProcuraColunaEmpresa(const QString& nome)
{
    for (const ColunaEmpresa& c : Colunas)
        if (nome.compare(QLatin1String(c.nome), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const LinhaCabecalho& CabecalhoEmpresa(int indice)
{
    // An index out of range is pulled to the nearest end: -1 gives the name's row and 9 gives the
    // CPF/CNPJ row.
    return Cabecalho[qBound(0, indice, 6)];
}

QStringList GruposMenu()
{
    return {QStringLiteral("01-Administração"), QStringLiteral("02-Cliente"),   QStringLiteral("03-Fornecedor"),
            QStringLiteral("04-Ordem serviço"), QStringLiteral("05-Produto"),   QStringLiteral("06-Sistema"),
            QStringLiteral("07-Site uteis"),    QStringLiteral("08-Usuário"),   QStringLiteral("09-Utilitário"),
            QStringLiteral("10-Venda")};
}

QVariant LinhaEmpresa::Valor(const QString& coluna) const
{
    return Procura(valores, coluna);
}

QString LinhaEmpresa::Texto(const QString& coluna, const QString& padrao) const
{
    const QVariant v = Valor(coluna);
    // The default replaces null only; a stored empty text is returned empty.
    return v.isNull() ? padrao : v.toString();
}

bool LinhaEmpresa::Ligado(const QString& coluna) const
{
    const QVariant v = Valor(coluna);
    if (v.isNull())
        return true;
    const auto b = ConverteBooleano(v.toString());
    // A text that can't be read as a boolean counts as on, the same as null. NormalizaEmpresa
    // applies the same rule, so what is shown and what is compared agree.
    return b.value_or(true);
}

QString FormaTelefoneEmpresa(const QString& texto)
{
    // Text holding anything besides digits, such as a number already masked, is returned
    // untouched, and so is an empty one.
    if (!TodoDigitos(texto))
        return texto;
    if (texto.size() == 11)
        return MascaraTelefone(texto);
    QString d = texto;
    // Short numbers are filled with zeros on the left up to ten digits: "12345678" becomes
    // "0012345678" and then "(00)1234-5678".
    while (d.size() < 10)
        d.prepend(QLatin1Char('0'));
    // Whatever precedes the last eight digits goes in the brackets, so twelve digits
    // "123456789012" give "(1234)5678-9012".
    const qsizetype frente = d.size() - 8;
    return QStringLiteral("(%1)%2-%3").arg(d.left(frente), d.mid(frente, 4), d.right(4));
}

QString MostraCpfCnpjEmpresa(const QString& guardado)
{
    if (guardado.isEmpty())
        return guardado;
    // The length is that of the stored text, punctuation included: exactly 11 characters take the
    // first mask and every other length the second.
    return AplicaMascara(guardado, guardado.size() == 11 ? QStringLiteral("000-000-000/00")
                                                         : QStringLiteral("00-000-000-0000/00"));
}

// Brings a value to one comparable shape for its column's form, so that Grava doesn't take a mere
// difference of spelling or type for a change.
QVariant NormalizaEmpresa(const ColunaEmpresa& coluna, const QVariant& valor)
{
    switch (coluna.forma) {
    case FormaEmpresa::Chave:
        if (valor.isNull())
            return QVariant(-1); // a null switch reads as on
        return QVariant(SimNao(ConverteBooleano(valor.toString()).value_or(true)));
    case FormaEmpresa::Numero: {
        if (valor.isNull())
            return {};
        bool ok = false;
        const qint64 n = valor.toString().trimmed().toLongLong(&ok);
        // " 007 " becomes 7, while a text that is no whole number is kept as it is and so still
        // differs from the stored number.
        return ok ? QVariant(n) : valor;
    }
    default:
        // Null stays null instead of turning into an empty text, which keeps the two apart in the
        // comparison.
        return valor.isNull() ? QVariant() : QVariant(valor.toString());
    }
}

std::optional<LinhaEmpresa> EmpresaDados::Le()
{
    QSqlQuery q = banco_.Executa(QStringLiteral("SELECT rowid AS Linha__, * FROM Empresa ORDER BY rowid LIMIT 1"));
    if (!q.next())
        return std::nullopt;
    LinhaEmpresa l;
    const QSqlRecord r = q.record();
    // Field 0 is the aliased rowid, kept apart from the values; the loop therefore starts at 1.
    // Grava later uses this rowid to address the row.
    l.rowid = q.value(0).toLongLong();
    for (int i = 1; i < r.count(); ++i)
        l.valores.insert(r.fieldName(i), q.value(i));
    return l;
}

// With no orders MAX yields null, which toLongLong turns into 0.
qint64 EmpresaDados::MaiorOsEmUso()
{
    // The number the orders are numbered by, at once from its index.
    return banco_
        .Valor(QStringLiteral("SELECT MAX(%1) FROM OrdemServico").arg(DialetoDaConexao(banco_).Inteiro(QStringLiteral("CodOs"))))
        .toLongLong();
}

namespace {

// The caption a refusal names for a column of the settings.
QString LegendaEmpresa(const QString& coluna)
{
    static const QHash<QString, QString> legendas = {
        {QStringLiteral("nomeempresa"), QStringLiteral("Nome da empresa")},
        {QStringLiteral("enderecoempresa"), QStringLiteral("Endereço")},
        {QStringLiteral("site"), QStringLiteral("Site")},
        {QStringLiteral("emailsac"), QStringLiteral("E-mail SAC")},
        {QStringLiteral("emailsuporte"), QStringLiteral("E-mail suporte")},
        {QStringLiteral("emailvendas"), QStringLiteral("E-mail vendas")},
        {QStringLiteral("cpfcnpj"), QStringLiteral("CPF/CNPJ")},
        {QStringLiteral("ie"), QStringLiteral("Inscrição estadual")},
        {QStringLiteral("mensagementrada"), QStringLiteral("Mensagem de entrada")},
        {QStringLiteral("mensagemsaida"), QStringLiteral("Mensagem de saída")},
        {QStringLiteral("mensagemvenda"), QStringLiteral("Mensagem de venda")},
        {QStringLiteral("diaaviso"), QStringLiteral("Dias de aviso")},
        {QStringLiteral("pastaimagem"), QStringLiteral("Pasta das imagens")},
        {QStringLiteral("codos"), QStringLiteral("Nº da ordem de serviço")},
        {QStringLiteral("codosfabrica"), QStringLiteral("Nº da ordem de fábrica")},
    };
    // Keys above must be in lower case, since the name is lowered before the lookup. A column
    // without a caption is named as it was passed.
    return legendas.value(coluna.toLower(), coluna);
}

// The texts fit their columns and the counters are whole numbers, before
// anything is written.
void ConfereValoresEmpresa(const ValoresLinha& novos)
{
    QList<ValorGravado> valores;
    for (auto it = novos.constBegin(); it != novos.constEnd(); ++it) {
        const ColunaEmpresa* c = ProcuraColunaEmpresa(it.key());
        // Unknown columns and nulls are passed over; telephones, switches and the password match
        // neither branch below and aren't checked either.
        if (!c || it.value().isNull())
            continue;
        const QString texto = it.value().toString();
        if (c->forma == FormaEmpresa::Texto)
            valores.append(TextoColuna(QStringLiteral("Empresa"), it.key(), texto, LegendaEmpresa(it.key())));
        else if (c->forma == FormaEmpresa::Numero)
            valores.append({RegraValor{TipoValor::Inteiro}, texto, LegendaEmpresa(it.key())});
    }
    ExigeValores(valores);
}

} // namespace

// Takes the new values by copy, so hashing or dropping the password doesn't touch the caller's
// map. The transaction is not confirmed here; that is left to the caller.
ResultadoGravacao EmpresaDados::Grava(Transacao& t, const LinhaEmpresa& linha, ValoresLinha novos)
{
    ConfereValoresEmpresa(novos);
    // The sale password: a typed one is hashed; an empty box keeps the stored.
    const auto senha = novos.find(QStringLiteral("SenhaVenda"));
    if (senha != novos.end()) {
        QString texto = senha.value().toString();
        if (texto.trimmed().isEmpty())
            novos.erase(senha);
        else
            senha.value() = CodificaSenha(texto);
    }
    // Built after the password step, so a blank password is in neither map and its column stays
    // out of the comparison. Both maps hold the same keys, the old values coming from the row as
    // it was loaded.
    ValoresLinha mostrados;
    for (auto it = novos.constBegin(); it != novos.constEnd(); ++it)
        mostrados.insert(it.key(), linha.Valor(it.key()));
    const auto igual = [](const QString& nome, const QVariant& antes, const QVariant& depois) {
        if (nome.compare(QLatin1String("SenhaVenda"), Qt::CaseInsensitive) == 0)
            return false; // a typed password is always written
        const ColunaEmpresa* c = ProcuraColunaEmpresa(nome);
        if (!c)
            return antes == depois;
        const QVariant a = NormalizaEmpresa(*c, antes);
        const QVariant d = NormalizaEmpresa(*c, depois);
        // Null and empty both convert to "", so the isNull test is what makes a move from one to
        // the other count as a change.
        return a.isNull() == d.isNull() && a.toString() == d.toString();
    };
    AlteracaoLinha a(QStringLiteral("Empresa"), {}, linha.rowid);
    a.ConfereAlteradas(mostrados, novos, igual);
    return AlteraConferindo(t.banco(), a);
}

} // namespace admin
