#include "checkout/RelatorioMovimento.h"

#include "checkout/ConsultaMovimento.h"
#include "platform/saida/ListaImpressa.h"

#include <QScopeGuard>
#include <optional>
#include "checkout/EspacoNomes.h"

namespace checkout {

namespace RelatorioMovimento {

namespace {

namespace C = ColunaMovimento;

// A column of a report: its heading and cells left-aligned at x = n, or
// right-aligned ending n twips left of the right edge; the heading and the
// cells of some columns end at different x.
struct Coluna {
    const char* titulo;
    bool direita;
    int nTitulo;
    int nCelula;
    int lista; // the list column shown
};

const Coluna Detalhado[] = {
    {"Cód/Venda", false, 200, 200, C::CodVenda},
    {"Descrição", false, 1230, 1230, C::Descricao},
    {"Qt", false, 5700, 5700, C::Quantidade},
    {"Val/Custo", true, 10000, 9900, C::Custo},
    {"Val/Venda", true, 8800, 8800, C::Venda},
    {"Mão Obra", true, 8000, 8000, C::MaoObra},
    {"Valor/Total", true, 7000, 7000, C::Vendido},
    {"Tipo/Venda", true, 6000, 6000, C::TipoVenda},
    {"Nome/Caixa", true, 4700, 4700, C::Caixa},
    {"Nome/Téc", true, 3600, 3600, C::Tecnico},
    {"Val ", true, 3100, 3000, C::PorcTecnico},
    {"$%", true, 2900, 2900, C::TipoPorc},
    {"Val/Téc", true, 2000, 2000, C::ValTecnico},
    {"Data", true, 1000, 1000, C::Data},
    {"Hora", true, 200, 200, C::Hora},
};

const Coluna Simples[] = {
    {"Cód/Venda", false, 200, 200, C::CodVenda},
    {"Nome Cliente", false, 1230, 1230, C::Cliente},
    {"CPF/CNPJ", true, 10100, 10000, C::CpfCnpj},
    {"Pagamento", true, 9100, 9200, C::FormaPagamento},
    {"Val/Total", true, 8200, 8200, C::Total},
    {"Desconto", true, 7300, 7300, C::DescontoVenda},
    {"Val/Pagar", true, 6400, 6400, C::Pagar},
    {"Val/Pago", true, 5400, 5400, C::Pago},
    {"Val/Troco", true, 4500, 4500, C::Troco},
    {"Tipo Venda", true, 3600, 3700, C::TipoVenda},
    {"Caixa", true, 2700, 2700, C::Caixa},
    {"Funcionário", true, 1750, 1750, C::Vendedor},
    {"Data", true, 1000, 850, C::Data},
    {"Hora", true, 200, 200, C::Hora},
};

// The totals printed, by their place in the panel: items, cost, sale, sold,
// product profit, discount.
constexpr int TotaisImpressos[] = {0, 1, 2, 4, 5, 3};
// Where the totals stand: the values end at the right edge less
// MargemValor, their titles a value's width further left.
constexpr int MargemValor = 2000;
constexpr int MargemTitulo = 3500;
constexpr double TamanhoFonte = 8;
constexpr double MargemInferior = 1440;

template <size_t N>
void ImprimeRelatorio(const QString& titulo, const Coluna (&colunas)[N], const ModeloMovimento& lista,
                      const Totais& totais)
{
    // A page of the list that cannot be read ends the report: nothing is
    // printed with empty rows in its place.
    std::optional<ErroBanco> falha;
    const auto ligacao = QObject::connect(&lista, &ModeloPaginado::FalhaLeitura,
                                          [&falha](int numero, const QString& texto) {
                                              if (!falha)
                                                  falha.emplace(texto, numero);
                                          });
    const auto desliga = qScopeGuard([&ligacao] { QObject::disconnect(ligacao); });

    ListaImpressa folha(titulo, MargemInferior);
    folha.LinhaPagina();
    folha.Impressora().FontSize(TamanhoFonte);
    folha.ComecaLinha(false);
    for (const Coluna& c : colunas)
        folha.Coloca(c.direita, c.nTitulo, QString::fromUtf8(c.titulo));
    folha.TerminaLinha();
    folha.Regua();

    const int linhas = lista.rowCount();
    for (int i = 0; i < linhas; ++i) {
        folha.ComecaLinha();
        for (const Coluna& c : colunas)
            folha.Coloca(c.direita, c.nCelula, lista.Celula(i, c.lista));
        if (falha)
            throw *falha;
        folha.TerminaLinha();
    }

    folha.Regua();
    for (int k : TotaisImpressos) {
        folha.ComecaLinha(false);
        folha.Direita(MargemTitulo, totais.titulos.value(k));
        folha.Direita(MargemValor, totais.valores.value(k));
        folha.TerminaLinha();
    }
    folha.Termina();
}

} // namespace

void ImprimeDetalhado(const ModeloMovimento& lista, const Totais& totais)
{
    ImprimeRelatorio(QStringLiteral("Movimento detalhado"), Detalhado, lista, totais);
}

void ImprimeSimples(const ModeloMovimento& lista, const Totais& totais)
{
    ImprimeRelatorio(QStringLiteral("Movimento simples"), Simples, lista, totais);
}

void Imprime(const QString& visao, const ModeloMovimento& lista, const Totais& totais)
{
    if (visao == QLatin1String("Simples"))
        ImprimeSimples(lista, totais);
    else
        ImprimeDetalhado(lista, totais);
}

} // namespace RelatorioMovimento

} // namespace checkout
