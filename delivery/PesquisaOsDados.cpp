#include "delivery/PesquisaOsDados.h"

#include "nucleo/Banco.h"
#include "nucleo/CondicoesBusca.h"
#include "nucleo/Dialeto.h"
#include "nucleo/Valores.h"
#include "delivery/EspacoNomes.h"

namespace delivery {

namespace PesquisaOsDados {

namespace {

const QString Ordens = QStringLiteral("OrdemServico");

// The start of a text up to its first character beyond ASCII: the
// case-blind index order (NOCASE) folds every letter it can hold, so the
// range of that start holds every row that begins with the whole text.
QString InicioAscii(const QString& texto)
{
    qsizetype n = 0;
    while (n < texto.size() && texto.at(n).unicode() <= 0x7F)
        ++n;
    return texto.left(n);
}

// "Begins with" on a column with a case-blind index of the rows not
// soft-deleted: the index range of the text's ASCII start, then the exact
// test. A text that begins beyond ASCII is tested on every row not
// soft-deleted.
CondicoesBusca::Fonte Comeca(const Dialeto& d, const QString& coluna, const QString& indice, const QString& texto,
                             QVariantList& valores)
{
    const QString inicio = InicioAscii(texto);
    if (inicio.isEmpty())
        return CondicoesBusca::ComecaTexto(d, {Ordens, QStringLiteral("BuscaOs"), true, {}, true}, false, coluna, texto,
                                           valores);
    const char32_t ultimo = 0x10FFFF;
    valores << inicio << inicio + QString::fromUcs4(&ultimo, 1) << ComecaPadrao(texto);
    return {Ordens + d.PeloIndice(indice),
            QStringLiteral("Excluidos = 0 AND %1 >= ? COLLATE NOCASE AND %1 < ? COLLATE NOCASE AND %2")
                .arg(Banco::Nome(coluna), d.Parece(Banco::Nome(coluna)))};
}

// "Contains" on a column of a narrow index of the rows not soft-deleted.
CondicoesBusca::Fonte ContemNoIndice(const Dialeto& d, const QString& coluna, const QString& indice,
                                     const QString& texto, QVariantList& valores)
{
    return {Ordens + d.PeloIndice(indice),
            QStringLiteral("Excluidos = 0 AND ") + CondicoesBusca::ContemExato(d, coluna, texto, valores)};
}

// "Contains" on the order number or the customer code: a text of three
// characters or more is looked up in the trigram index of both and tested
// exactly on the few rows found (by rowid: no index of the table); a
// shorter one is tested on every entry of the narrow index. The search
// reads every hit and sorts them, so the trigram index is read as the
// table's own condition.
CondicoesBusca::Fonte ContemCodigo(const Dialeto& d, const QString& coluna, const QString& indice,
                                   const QString& texto, QVariantList& valores)
{
    if (!CondicoesBusca::UsaTrigrama(texto))
        return ContemNoIndice(d, coluna, indice, texto, valores);
    valores << d.ValorTrigramas(coluna, texto);
    return {Ordens + d.SemIndice(),
            QStringLiteral("Excluidos = 0 AND %1 AND ")
                    .arg(d.TrigramasDaTabela(QStringLiteral("BuscaOsCodigo"), coluna))
                + CondicoesBusca::ContemExato(d, coluna, texto, valores),
            {}, {}, true};
}

ModeloPaginado::Coluna Col(const char* nome, const char* cabecalho)
{
    return {QString::fromLatin1(nome), QString::fromUtf8(cabecalho), {}};
}

// The nine columns of an order layout: the searched field right after the
// number and the name (Tipo, Marca, Modelo), or the customer code first.
QList<ModeloPaginado::Coluna> ColunasOrdem(int chave)
{
    ModeloPaginado::Coluna os = Col("CodOs", "O.S"), nome = Col("NomeCliente", "Nome"),
                           tel = Col("Telefone", "Telefone"), tipo = Col("Tipo", "Tipo"), marca = Col("Marca", "Marca"),
                           modelo = Col("Modelo", "Modelo"), cli = Col("CodCliente", "Cód/Cli"),
                           rev = Col("Revendedor", ""), aut = Col("CodOSAut", "");
    tel.mostra = [](const QVariant& v) { return v.isNull() ? QString() : MascaraTelefone(v.toString()); };
    switch (chave) {
    case Tipo: return {os, nome, tipo, tel, marca, modelo, cli, rev, aut};
    case Marca: return {os, nome, marca, tel, tipo, modelo, cli, rev, aut};
    case Modelo: return {os, nome, modelo, tel, tipo, marca, cli, rev, aut};
    case CodCliente:
    case Revendedor:
        rev.cabecalho = QStringLiteral("Revendedor/Loja");
        return {cli, nome, os, tel, tipo, marca, modelo, rev, aut};
    default: return {os, nome, tel, tipo, marca, modelo, cli, rev, aut};
    }
}

} // namespace

bool ChaveDeVisita(int chave)
{
    return chave == Os || chave == Nome || chave == CodCliente;
}

std::optional<Consulta> Monta(const Dialeto& d, int chave, const QString& texto, bool visita)
{
    Consulta c;
    if (visita) {
        if (!ChaveDeVisita(chave))
            return std::nullopt;
        c.tabela = QStringLiteral("VisitaTecnico");
        c.colunas = {Col("CodManu", "O.S"), Col("NomeCliente", "Nome")};
        QString cond;
        c.ordem = QStringLiteral("rowid");
        if (chave == Os) {
            cond = CondicoesBusca::ContemExato(d, QStringLiteral("CodManu"), texto, c.valores);
            c.ordem = QStringLiteral("CodManu NULLS FIRST, rowid");
        } else if (chave == Nome && !texto.isEmpty()) {
            // The range of the name's folded copy in its partial index.
            const CondicoesBusca::Fonte f =
                CondicoesBusca::ComecaDobrado(d, c.tabela, QStringLiteral("NomeCliente"), QStringLiteral("NomeBusca"),
                                              QStringLiteral("IxBusca_Visita_Nome"), texto, c.valores);
            c.origem = f.de;
            c.condicao = f.onde;
            c.umPlano = f.umPlano;
            return c;
        } else if (chave == CodCliente && !texto.isEmpty() && !TemLetra(texto)) {
            // A code without letters: the range of its start in the code's
            // index, then the exact test.
            const char32_t ultimo = 0x10FFFF;
            c.valores << texto << texto + QString::fromUcs4(&ultimo, 1) << ComecaPadrao(texto);
            c.origem = c.tabela + d.PeloIndice(QStringLiteral("IxBusca_Visita_Cliente"));
            cond = QStringLiteral("CodCliente >= ? AND CodCliente < ? AND %1")
                       .arg(d.Parece(QStringLiteral("CodCliente")));
        } else {
            c.valores << ComecaPadrao(texto);
            cond = QStringLiteral("%1")
                       .arg(d.Parece(QStringLiteral("ifnull(%1, '')")
                                         .arg(chave == Nome ? QStringLiteral("NomeCliente") : QStringLiteral("CodCliente"))));
        }
        c.condicao = QStringLiteral("Excluidos = 0 AND ") + cond;
        return c;
    }
    if (chave < 0 || chave >= TotalChaves)
        return std::nullopt;
    c.tabela = Ordens;
    c.colunas = ColunasOrdem(chave);
    c.ordem = QStringLiteral("rowid");
    CondicoesBusca::Fonte f;
    switch (chave) {
    case Os:
        f = ContemCodigo(d, QStringLiteral("CodOs"), QStringLiteral("IxBusca_Os_Codigo"), texto, c.valores);
        c.ordem = QStringLiteral("CodOs NULLS FIRST, rowid");
        break;
    case Nome:
        f = CondicoesBusca::ComecaDobrado(d, Ordens, QStringLiteral("NomeCliente"), QStringLiteral("NomeBusca"),
                                          QStringLiteral("IxBusca_Os_Nome"), texto,
                                          c.valores);
        break;
    case Tel:
        // Every phone of the customer the order keeps: the phone and the mobile.
        f = CondicoesBusca::ContemEmAlguma(d, {Ordens, QStringLiteral("BuscaOs"), true, QStringLiteral("IxBusca_Os_Numeros")},
                                           {QStringLiteral("Telefone"), QStringLiteral("Celular")},
                                           CondicoesBusca::Numero(texto), c.valores);
        break;
    case Tipo: f = Comeca(d, QStringLiteral("Tipo"), QStringLiteral("IxBusca_Os_Tipo"), texto, c.valores); break;
    case Marca: f = Comeca(d, QStringLiteral("Marca"), QStringLiteral("IxBusca_Os_Marca"), texto, c.valores); break;
    case Modelo: f = Comeca(d, QStringLiteral("Modelo"), QStringLiteral("IxBusca_Os_Modelo"), texto, c.valores); break;
    case CodCliente:
        f = ContemCodigo(d, QStringLiteral("CodCliente"), QStringLiteral("IxBusca_Os_Cliente"), texto, c.valores);
        break;
    case Revendedor:
        f = Comeca(d, QStringLiteral("Revendedor"), QStringLiteral("IxBusca_Os_Revendedor"), texto, c.valores);
        break;
    }
    c.origem = f.de;
    c.condicao = f.onde;
    c.umPlano = f.umPlano;
    return c;
}

Layout LayoutDaChave(int chave, bool visita)
{
    if (!visita && (chave == CodCliente || chave == Revendedor))
        return {2, 1};
    return {0, 1};
}

QString Legenda(qint64 total, bool visita)
{
    return (visita ? QStringLiteral("Busca Ordem de Visita - ") : QStringLiteral("Busca Ordem Serviço - "))
           + QString::number(total) + QStringLiteral(" encontrados");
}

} // namespace PesquisaOsDados

} // namespace delivery
