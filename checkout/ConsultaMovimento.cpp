#include "checkout/ConsultaMovimento.h"

#include "nucleo/CondicoesBusca.h"
#include "nucleo/DinheiroDocumento.h"
#include "nucleo/RegrasDocumento.h"
#include "nucleo/Dialeto.h"
#include "nucleo/FuncoesBanco.h"

#include <QSet>
#include <algorithm>
#include <limits>
#include <vector>
#include "checkout/EspacoNomes.h"

namespace checkout {

namespace {

namespace C = ColunaMovimento;

bool Detalhada(ModoMovimento m) { return m == ModoMovimento::Detalhada; }

QString TabelaDoModo(ModoMovimento m)
{
    return Detalhada(m) ? QStringLiteral("VendaDetalhada") : QStringLiteral("Movimento");
}

// A stored amount or percentage in hundredths; Null or unreadable is 0.
qint64 Centesimos(const QVariant& v)
{
    if (v.isNull())
        return 0;
    return LeNumeroDecimal(v.toString(), 2).value_or(0);
}

// The same figure as the engine keeps it beside the text (whole hundredths,
// written with every change of the amount).
QString CentesimosSql(const QString& coluna)
{
    return Banco::Nome(coluna + QStringLiteral("Centesimos"));
}

// Units of a sale line (floor(q) when q >= 1, else 1), as the engine keeps
// them beside the quantity.
const QString UnidadesSql = QStringLiteral("QuantidadeUnidades");

// What the filter selects: a condition on the mode's table and the order.
struct Selecao {
    QString tabela;
    QString onde;
    QVariantList valores;
    QString ordem; // of a field search
};

Selecao Seleciona(const Dialeto& d, const FiltroMovimento& f)
{
    const bool det = Detalhada(f.modo);
    Selecao s;
    s.tabela = TabelaDoModo(f.modo);
    QStringList partes;
    auto contem = [&](const char* coluna, const QString& texto) {
        partes << d.Parece(Banco::Nome(QString::fromLatin1(coluna))) ;
        s.valores << ContemPadrao(texto);
    };
    // A name folded as its copy is (letters' case and accents aside).
    auto contemDobrado = [&](const QString& dobrado, const QString& texto) {
        partes << d.Parece(dobrado);
        s.valores << ContemPadrao(DobraBusca(texto));
    };
    // Whole-field searches take the typed text as the pattern: a typed '%'
    // still stands for any run ("12%" finds every code beginning with 12).
    auto inteiro = [&](const char* coluna, const QString& texto) {
        partes << d.Parece(Banco::Nome(QString::fromLatin1(coluna)), false);
        s.valores << texto;
    };
    if (f.busca == BuscaMovimento::Nenhuma) {
        // In code order, the rowid's (Lista).
        if (det) {
            switch (f.visao) {
            case VisaoMovimento::MostraTudo:
                break;
            case VisaoMovimento::VendaProduto:
                contem("TipoVenda", QStringLiteral("Produto"));
                break;
            case VisaoMovimento::SaidaConserto:
                contem("TipoVenda", QStringLiteral("Conserto"));
                break;
            case VisaoMovimento::Tecnico:
                contem("Tecnico", f.funcionario);
                break;
            }
        }
    } else {
        s.ordem = det ? QStringLiteral("Data NULLS FIRST, CodDet NULLS FIRST")
                       : QStringLiteral("Data NULLS FIRST, CodMov NULLS FIRST");
        switch (f.busca) {
        case BuscaMovimento::Nenhuma:
            break;
        case BuscaMovimento::Codigo:
            inteiro("CodVenda", f.texto);
            break;
        case BuscaMovimento::CodPeca:
            inteiro("CodPeca", f.texto);
            break;
        case BuscaMovimento::Modulo:
            inteiro("Modulo", f.texto);
            break;
        case BuscaMovimento::Descricao:
            contem("Descricao", f.texto);
            break;
        case BuscaMovimento::Tecnico:
            inteiro(det ? "Tecnico" : "NomeTecnico", f.texto);
            break;
        case BuscaMovimento::Vendedor:
            inteiro(det ? "Vendedor" : "Funcionario", f.texto);
            break;
        case BuscaMovimento::Caixa:
            inteiro("Caixa", f.texto);
            break;
        case BuscaMovimento::Cliente:
            // Letters' case and accents aside. The sale lines' names are
            // looked up by their folded copies in the trigram index; a
            // shorter text is tested on the period's lines.
            if (det && CondicoesBusca::UsaTrigrama(f.texto)) {
                // The lines found are tested for the period as they are read.
                const CondicoesBusca::Fonte nomes = CondicoesBusca::ContemDobrado(
                    d, {QStringLiteral("VendaDetalhada"), QStringLiteral("BuscaVendaDetalhada"), false, QString(), false},
                    QStringLiteral("NomeCliente"), QStringLiteral("NomeBusca"),
                    QStringLiteral("IxBusca_VendaDetalhada_SemNomeBusca"), f.texto, s.valores,
                    QStringLiteral("Data >= ? AND Data <= ?"), {DataGravada(f.de), DataGravada(f.ate)});
                partes << CondicoesBusca::NaFonte(d, nomes);
            } else {
                contemDobrado(det ? QStringLiteral("COALESCE(NomeBusca, %1)")
                                        .arg(CondicoesBusca::Dobrado(d, QStringLiteral("NomeCliente")))
                                  : CondicoesBusca::Dobrado(d, QStringLiteral("NomeCliente")),
                              f.texto);
            }
            break;
        case BuscaMovimento::Fornecedor:
            contemDobrado(CondicoesBusca::Dobrado(d, QStringLiteral("Fornecedor")), f.texto);
            break;
        }
    }
    partes << QStringLiteral("Data >= ? AND Data <= ?");
    s.valores << DataGravada(f.de) << DataGravada(f.ate);
    s.onde = partes.join(QStringLiteral(" AND "));
    return s;
}

// How a stored value is shown.
QString Dinheiro(const QVariant& v) { return v.isNull() ? QStringLiteral("0,00") : v.toString(); }
QString Texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
QString TipoPorc(const QVariant& v) { return !v.isNull() && v.toLongLong() == 0 ? QStringLiteral("$") : QStringLiteral("%"); }

struct Definicao {
    const char* cabecalho;
    int largura; // twips; 0 hidden
    bool direita;
    const char* detalhada; // column of VendaDetalhada; "" left empty
    const char* simples;   // column of Movimento
    enum Forma { Textual, Monetaria, Data, Um, Porcento, Derivada } forma;
};

// Columns left empty or derived read the row number (any real column does).
const Definicao Definicoes[C::Quantas] = {
    {"Cod", 0, false, "CodDet", "CodMov", Definicao::Textual},
    {"CodAutVen", 0, false, "CodVenAUT", "CodVenAUT", Definicao::Textual},
    {"CodAutOS", 0, false, "CodOSAUT", "CodOSAUT", Definicao::Textual},
    {"Cod/Venda/O.S", 1000, false, "CodVenda", "CodVenda", Definicao::Textual},
    {"Cod/Produto", 1000, false, "CodPeca", "", Definicao::Textual},
    {"Módulo", 800, false, "Modulo", "", Definicao::Textual},
    {"Descrição", 1440, false, "Descricao", "NomeCliente", Definicao::Textual},
    {"Quantidade", 500, false, "", "", Definicao::Um},
    {"Val/Custo", 1000, true, "ValorCusto", "ValorCusto", Definicao::Monetaria},
    {"Val/Venda", 1000, true, "ValorVenda", "ValorPeca", Definicao::Monetaria},
    {"Val/Minimo", 1000, true, "ValorMinimo", "", Definicao::Monetaria},
    {"Val/Desconto", 1000, true, "PecaDesconto", "ValorDescontoPeca", Definicao::Monetaria},
    {"Val/Vendido", 1000, true, "", "", Definicao::Derivada},
    {"% Vendedor", 1140, false, "PorcentagemVendedor", "ValorPorctecnico", Definicao::Monetaria},
    {"Val/Vendedor", 1140, true, "", "", Definicao::Derivada},
    {"Lucro Produto", 1000, true, "", "", Definicao::Derivada},
    {"Tipo Venda", 1000, false, "TipoVenda", "TipoVenda", Definicao::Textual},
    {"Val/Mão Obra", 1000, true, "MaoObra", "ValorMaoObra", Definicao::Monetaria},
    {"Tipo Aparelho", 1400, false, "Tipo", "TipoAparelho", Definicao::Textual},
    {"% Técnico", 1000, false, "ValorPorcentagem", "ValorPorctecnico", Definicao::Monetaria},
    {"%$", 500, true, "TipoPorcentagem", "TipoPorcentagem", Definicao::Porcento},
    {"Val/Técnico", 1000, true, "", "", Definicao::Derivada},
    {"Lucro Mão Obra", 1000, true, "", "", Definicao::Derivada},
    {"CodTec", 0, false, "CodTec", "CodTecnico", Definicao::Textual},
    {"Técnico", 1440, false, "Tecnico", "NomeTecnico", Definicao::Textual},
    {"CodFun", 0, false, "CodFun", "CodFuncionario", Definicao::Textual},
    {"Vendedor", 1440, false, "Vendedor", "Funcionario", Definicao::Textual},
    {"CodCaixa", 0, false, "CodCaixa", "CodCaixa", Definicao::Textual},
    {"Caixa", 1440, false, "Caixa", "Caixa", Definicao::Textual},
    {"Data", 1000, false, "Data", "Data", Definicao::Data},
    {"Hora", 1000, false, "Hora", "Hora", Definicao::Textual},
    {"CodCli", 0, false, "CodCli", "CodCliente", Definicao::Textual},
    {"Cliente", 3000, false, "NomeCliente", "NomeCliente", Definicao::Textual},
    {"Val/Total", 1000, false, "", "ValorTotal", Definicao::Textual},
    {"Val/Pagar", 1000, false, "", "ValorPagar", Definicao::Textual},
    {"Val/Desconto", 1000, false, "", "ValorDesconto", Definicao::Textual},
    {"Val/Pago", 1000, false, "", "ValorPago", Definicao::Textual},
    {"Val/Troco", 1000, false, "", "ValorDiferenca", Definicao::Textual},
    {"Forma Pagamento", 1440, false, "TipoPagamento", "Pagamento", Definicao::Textual},
    {"Fornecedor", 2000, false, "Fornecedor", "Fornecedor", Definicao::Textual},
    {"CpfCnpj", 0, false, "", "CpfCnpj", Definicao::Textual},
};

QList<ModeloPaginado::Coluna> Colunas(ModoMovimento modo)
{
    const bool det = Detalhada(modo);
    QList<ModeloPaginado::Coluna> colunas;
    for (const Definicao& d : Definicoes) {
        const QString nome = QString::fromLatin1(det ? d.detalhada : d.simples);
        ModeloPaginado::Coluna c{nome.isEmpty() ? QStringLiteral("rowid") : nome, QString::fromUtf8(d.cabecalho), {}};
        if (nome.isEmpty()) {
            // A column of the other record: a money column shows "0,00" (the
            // minimum of a movement row), the rest empty.
            const bool zero = d.forma == Definicao::Monetaria;
            const bool um = d.forma == Definicao::Um;
            c.mostra = [zero, um](const QVariant&) {
                return um ? QStringLiteral("1") : zero ? QStringLiteral("0,00") : QString();
            };
        } else if (d.forma == Definicao::Monetaria) {
            c.mostra = Dinheiro;
        } else if (d.forma == Definicao::Data) {
            c.mostra = [](const QVariant& v) { return v.isNull() ? QString() : MostraData(v.toString()); };
        } else if (d.forma == Definicao::Porcento) {
            c.mostra = TipoPorc;
        } else {
            c.mostra = Texto;
        }
        colunas << c;
    }
    // The sale's own amounts, in the simple fill only.
    if (!det)
        for (int k : {int(C::Total), int(C::Pagar), int(C::DescontoVenda), int(C::Pago)})
            colunas[k].mostra = Dinheiro;
    return colunas;
}

} // namespace

DerivadosMovimento DerivaMovimento(Centavos venda, Centavos desconto, Centavos custo, qint64 porcVendedor,
                                   Centavos maoObra, qint64 valorTecnico, bool tecnicoPorcento)
{
    DerivadosMovimento d;
    d.vendido = venda - desconto;
    d.lucroProduto = d.vendido - custo;
    d.vendedor = MultiplicaArredonda(d.lucroProduto, porcVendedor, 10000).value_or(Centavos());
    d.tecnico = tecnicoPorcento ? MultiplicaArredonda(maoObra, valorTecnico, 10000).value_or(Centavos()) : Centavos(valorTecnico);
    d.lucroMaoObra = maoObra - d.tecnico;
    return d;
}

qint64 UnidadesLinha(const QVariant& quantidade)
{
    if (quantidade.isNull())
        return 1;
    const auto q = LeNumeroDecimal(quantidade.toString(), 4);
    return q && *q >= 10000 ? *q / 10000 : 1;
}

QStringList TotaisMovimento::Textos() const
{
    QStringList t{QString::number(valores[0])};
    for (size_t i = 1; i < valores.size(); ++i)
        t << FormataDinheiro(Centavos(valores[i]));
    return t;
}

ModeloMovimento::ModeloMovimento(QObject* pai) : ModeloPaginado(pai)
{
    TodasAsLinhas(true);
    DefineModo(modo_);
}

void ModeloMovimento::DefineModo(ModoMovimento m)
{
    modo_ = m;
    colunas_ = Colunas(m);
}

QVector<qint64> ModeloMovimento::Rowids() const
{
    QVector<qint64> ids;
    QSet<qint64> vistos;
    for (int i = 0; i < rowCount(); ++i) {
        const qint64 id = Rowid(i);
        if (!vistos.contains(id)) {
            vistos.insert(id);
            ids << id;
        }
    }
    return ids;
}

DerivadosMovimento ModeloMovimento::Derivados(int linha) const
{
    const auto dinheiro = [](const QVariant& v) { return Centavos(Centesimos(v)); };
    return DerivaMovimento(dinheiro(Valor(linha, C::Venda)), dinheiro(Valor(linha, C::Desconto)),
                           dinheiro(Valor(linha, C::Custo)), Centesimos(Valor(linha, C::PorcVendedor)),
                           dinheiro(Valor(linha, C::MaoObra)), Centesimos(Valor(linha, C::PorcTecnico)),
                           TipoPorc(Valor(linha, C::TipoPorc)) == QLatin1String("%"));
}

QString ModeloMovimento::Celula(int linha, int coluna) const
{
    return data(index(linha, coluna)).toString();
}

QVariant ModeloMovimento::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || indice.column() >= C::Quantas)
        return ModeloPaginado::data(indice, papel);
    const Definicao& d = Definicoes[indice.column()];
    if (papel == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment((d.direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    if (papel == Qt::DisplayRole && d.forma != Definicao::Derivada) {
        // A Null shows as the column says ("0,00" for money, "%" for the kind).
        if (indice.row() >= rowCount())
            return {};
        return colunas_.at(indice.column()).mostra(Valor(indice.row(), indice.column()));
    }
    if (papel == Qt::DisplayRole) {
        const DerivadosMovimento v = Derivados(indice.row());
        switch (indice.column()) {
        case C::Vendido:
            return FormataDinheiro(v.vendido);
        case C::ValVendedor:
            return FormataDinheiro(v.vendedor);
        case C::LucroProduto:
            return FormataDinheiro(v.lucroProduto);
        case C::ValTecnico:
            return FormataDinheiro(v.tecnico);
        case C::LucroMaoObra:
            return FormataDinheiro(v.lucroMaoObra);
        default:
            break;
        }
    }
    return ModeloPaginado::data(indice, papel);
}

namespace ConsultaMovimento {

QStringList Cabecalhos()
{
    QStringList c;
    for (const Definicao& d : Definicoes)
        c << QString::fromUtf8(d.cabecalho);
    return c;
}

int Largura(int coluna)
{
    return coluna >= 0 && coluna < C::Quantas ? Definicoes[coluna].largura / 20 : 0;
}

bool TemConsulta(const FiltroMovimento& f)
{
    if (Detalhada(f.modo))
        return true;
    return f.busca != BuscaMovimento::CodPeca && f.busca != BuscaMovimento::Modulo &&
           f.busca != BuscaMovimento::Descricao;
}

void Lista(Banco& banco, const FiltroMovimento& f, ModeloMovimento& modelo)
{
    if (!TemConsulta(f)) {
        modelo.DefineModo(f.modo);
        modelo.Limpa(Cabecalhos());
        return;
    }
    const Selecao s = Seleciona(DialetoDaConexao(banco), f);
    // The code is the row's key (its rowid, on either engine): code order
    // is the rowid's.
    const bool porCodigo = f.busca == BuscaMovimento::Nenhuma;
    if (!Detalhada(f.modo)) {
        modelo.DefineModo(f.modo);
        if (porCodigo) {
            // The period's rows found by their date alone (the date index,
            // not the table): the count and the first page's keys at once,
            // that page's rows then by rowid; the rest of the keys when a
            // row past that page is first asked for.
            const QString porData = QStringLiteral("(SELECT rowid, Data FROM %1) AS periodo").arg(Banco::Nome(s.tabela));
            modelo.ConsultaPorChave(&banco, s.tabela, Colunas(f.modo), s.onde, s.valores, QStringLiteral("rowid"),
                                    porData);
        } else {
            modelo.ConsultaOrdenada(&banco, s.tabela, Colunas(f.modo), s.onde, s.valores, s.ordem);
        }
        return;
    }
    // One list row per unit: the rowid and units of each line in one pass
    // (for the plain period the index of date and quantity serves it without
    // reading the table), the lines put in code order here (whole numbers
    // over a narrow range of rowids: placed by rowid, far cheaper than the
    // engine's sort), each then repeated once per further unit.
    QString chaves = QStringLiteral("SELECT rowid, %1 FROM VendaDetalhada WHERE %2").arg(UnidadesSql, s.onde);
    if (!porCodigo)
        chaves += QStringLiteral(" ORDER BY ") + s.ordem;
    QVector<std::pair<qint64, qint64>> linhas;
    qint64 total = 0, menor = std::numeric_limits<qint64>::max(), maior = std::numeric_limits<qint64>::min();
    banco.PercorreLinhas(chaves, s.valores, [&](const QVector<QVariant>& l) {
        const qint64 id = l.at(0).toLongLong(), unidades = l.at(1).toLongLong();
        linhas.append({id, unidades});
        total += unidades;
        menor = std::min(menor, id);
        maior = std::max(maior, id);
        return true;
    });
    QVector<qint64> ids;
    ids.reserve(total);
    const auto repete = [&ids](qint64 id, qint64 unidades) {
        for (qint64 i = 0; i < unidades; ++i)
            ids.append(id);
    };
    if (porCodigo && !linhas.isEmpty() && quint64(maior - menor) < 16 * quint64(linhas.size()) + 65536) {
        std::vector<qint64> porRowid(size_t(maior - menor + 1), 0);
        for (const auto& [id, unidades] : std::as_const(linhas))
            porRowid[size_t(id - menor)] = unidades;
        for (size_t k = 0; k < porRowid.size(); ++k)
            repete(menor + qint64(k), porRowid[k]);
    } else {
        if (porCodigo)
            std::sort(linhas.begin(), linhas.end());
        for (const auto& [id, unidades] : std::as_const(linhas))
            repete(id, unidades);
    }
    modelo.DefineModo(f.modo);
    modelo.ConsultaLida(&banco, s.tabela, Colunas(f.modo), s.onde, s.valores, std::move(ids));
}

TotaisMovimento Totais(Banco& banco, const FiltroMovimento& f)
{
    TotaisMovimento t;
    if (!TemConsulta(f))
        return t;
    const bool det = Detalhada(f.modo);
    const Selecao s = Seleciona(DialetoDaConexao(banco), f);
    // Each row's figures in hundredths, as the list reads them; a plain
    // period is read from the index of the whole copies alone. The
    // technician's and the seller's shares, rounded row by row, are kept
    // beside them by the engine; the other figures follow from the sums.
    const QString u = det ? UnidadesSql : QStringLiteral("1"); // a simple row is one unit
    const QString custo = CentesimosSql(QStringLiteral("ValorCusto"));
    const QString venda = CentesimosSql(det ? QStringLiteral("ValorVenda") : QStringLiteral("ValorPeca"));
    const QString desconto = CentesimosSql(det ? QStringLiteral("PecaDesconto") : QStringLiteral("ValorDescontoPeca"));
    const QString mo = CentesimosSql(det ? QStringLiteral("MaoObra") : QStringLiteral("ValorMaoObra"));
    QStringList somas{QStringLiteral("SUM(%1)").arg(u)};
    for (const QString& v : {custo, venda, desconto, mo, CentesimosSql(QStringLiteral("ParteTecnico")),
                             CentesimosSql(QStringLiteral("ParteVendedor"))})
        somas << (det ? QStringLiteral("SUM(%1 * %2)").arg(u, v) : QStringLiteral("SUM(%1)").arg(v));
    QVariantList valores;
    if (!det) {
        for (const char* c : {"ValorTotal", "ValorPagar", "ValorDesconto", "ValorPago", "ValorDiferenca"})
            somas << QStringLiteral("SUM(%1)").arg(CentesimosSql(QString::fromLatin1(c)));
        // The cash taken: what each sale paid in cash ("DINHEIRO-VISTA" at
        // the counter, "Dinheiro" at the till) brought into the drawer, the
        // amount paid less the change given back; of a debt paid later or
        // of instalments ("30/60/90 DIAS"), what was handed over at the
        // counter. Card and cheque sales bring none. The amount paid already
        // is net of the sale's discount.
        somas << QStringLiteral("SUM(CASE WHEN lower(substr(ifnull(Pagamento, ''), 1, 8)) = 'dinheiro' "
                                "OR lower(ifnull(Pagamento, '')) = 'pagar depois' "
                                "OR lower(ifnull(Pagamento, '')) LIKE '% dias' THEN "
                                "%1 - CASE WHEN %2 > 0 THEN %2 ELSE 0 END ELSE 0 END)")
                     .arg(CentesimosSql(QStringLiteral("ValorPago")), CentesimosSql(QStringLiteral("ValorDiferenca")));
    }
    valores << s.valores;
    std::vector<qint64> v;
    banco.PercorreLinhas(QStringLiteral("SELECT %1 FROM %2 AS d WHERE %3")
                             .arg(somas.join(QStringLiteral(", ")), s.tabela, s.onde),
                         valores, [&v](const QVector<QVariant>& l) {
                             for (const QVariant& x : l)
                                 v.push_back(x.toLongLong());
                             return false;
                         });
    v.resize(13, 0);
    // units, cost, sale, discount, labour, technician, seller
    t.valores[0] = v[0];
    t.valores[1] = v[1];
    t.valores[2] = v[2];
    t.valores[3] = v[3];
    t.valores[4] = v[2] - v[3];
    t.valores[5] = v[2] - v[3] - v[1];
    t.valores[6] = v[4];
    t.valores[7] = v[5];
    t.valores[8] = v[4] - v[5];
    t.valores[9] = v[6];
    if (!det) {
        t.valores[11] = v[9];
        // total, cash taken, discount (the sale discounts), paid, change
        t.caixa = {Centavos(v[7]), Centavos(v[12]), Centavos(v[9]), Centavos(v[10]), Centavos(v[11])};
    }
    t.valores[10] = t.valores[5] + t.valores[8] - t.valores[11];
    return t;
}

int Exclui(Banco& banco, ModoMovimento modo, const QVector<qint64>& rowids)
{
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(Banco::Nome(TabelaDoModo(modo)));
    Transacao t(banco);
    // A booking whose document still has titles or cheques keeps them: the
    // delete is refused, naming the first such document, before any row goes.
    if (!Detalhada(modo))
        for (qint64 id : rowids) {
            QString tipo, numero;
            banco.PercorreLinhas(QStringLiteral("SELECT TipoVenda, CodVenda FROM Movimento WHERE rowid = ?"), {id},
                                 [&](QVector<QVariant>& l) {
                                     tipo = l.at(0).toString();
                                     numero = l.at(1).toString();
                                     return false;
                                 });
            if (numero.isEmpty())
                continue;
            const QString tipoTitulo = TipoTituloDoMovimento(tipo);
            const DinheiroDocumento d = DinheiroDoDocumento(banco, tipoTitulo, numero, false);
            if (d.abertos + d.quitados + d.cheques > 0)
                throw ErroRegra(TextoDinheiroPreso(
                    QStringLiteral("o movimento de %1").arg(NomeDocumento(tipoTitulo, numero)), d));
        }
    int n = 0;
    for (qint64 id : rowids)
        n += banco.Altera(sql, {id});
    t.Confirma();
    return n;
}

QStringList Funcionarios(Banco& banco)
{
    QStringList nomes;
    banco.PercorreLinhas(QStringLiteral("SELECT NomeUsuario FROM Usuario ORDER BY %1 NULLS FIRST, rowid")
                             .arg(DialetoDaConexao(banco).OrdemNomes(QStringLiteral("NomeUsuario"))),
                         {},
                         [&nomes](const QVector<QVariant>& l) {
                             nomes << Texto(l.at(0));
                             return true;
                         });
    return nomes;
}

} // namespace ConsultaMovimento

} // namespace checkout
