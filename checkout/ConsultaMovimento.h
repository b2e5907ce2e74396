#pragma once
// The movement browser's data: what a listing selects (period, view mode,
// fixed view, one field search), the 41 list columns over either record of
// checkout/RegistrosVenda.h (sale lines in the detailed mode, one list row
// per unit sold; movement rows in the two simple modes), the five derived
// amounts of a row, the twelve totals and the five cash-summary figures, and
// the delete of the listed rows.
//
// Rules kept in one place here, for the list and for the totals:
//   - units of a sale line: floor(q) when the quantity q is at least 1, else
//     one (0, negative, fractional or unreadable quantities give one row);
//   - a Null or unreadable amount counts as 0;
//   - amount sold = sale - discount; product profit = sold - cost; seller's
//     share = profit x seller's % / 100; technician's share = labour x
//     technician's value / 100 when the kind is "%" (set or Null), else the
//     value itself; labour profit = labour - technician's share. Shares are
//     rounded to the cent, half away from zero;
//   - in the simple modes the cash summary's money in the till is the sum of
//     the amounts to pay less each sale's discount (the listed row's own
//     ValorDesconto), deducted once per run of consecutive rows of one sale.
// The totals are computed by the engine over the same filter as the list,
// in whole cents; nothing typed ever becomes statement text.
//
// API:
//   FiltroMovimento f;  f.de = f.ate = QDate::currentDate();
//   f.modo = ModoMovimento::Detalhada;  f.visao = VisaoMovimento::MostraTudo;
//   f.busca = BuscaMovimento::Cliente;  f.texto = "D'ÁVILA";
//   ModeloMovimento modelo;  ConsultaMovimento::Lista(banco, f, modelo);
//   TotaisMovimento t = ConsultaMovimento::Totais(banco, f);
//   ConsultaMovimento::Exclui(banco, f.modo, modelo.Rowids());   // one transaction
// Lista, Totais and Exclui throw ErroBanco.

#include "janelas/ModeloPaginado.h"
#include "nucleo/Banco.h"
#include "nucleo/Valores.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include "checkout/EspacoNomes.h"

namespace checkout {

// "Detalhada", "Simples", "++Simples".
enum class ModoMovimento { Detalhada, Simples, MaisSimples };
// The views of the detailed mode: "Mostra Tudo", "Venda Produto",
// "Saída Conserto", and "Técnico" (the employee box's name, contained).
enum class VisaoMovimento { MostraTudo, VendaProduto, SaidaConserto, Tecnico };
// The field searches. Codigo, CodPeca, Modulo, Tecnico, Vendedor and Caixa
// match the whole field (a typed '%' still stands for any run); Descricao,
// Cliente and Fornecedor match the text anywhere in the field.
enum class BuscaMovimento { Nenhuma, Codigo, CodPeca, Modulo, Descricao, Tecnico, Vendedor, Caixa, Cliente, Fornecedor };

struct FiltroMovimento {
    QDate de, ate; // both included
    ModoMovimento modo = ModoMovimento::Detalhada;
    VisaoMovimento visao = VisaoMovimento::MostraTudo; // detailed mode, no search
    QString funcionario; // the employee box (view "Técnico")
    BuscaMovimento busca = BuscaMovimento::Nenhuma;
    QString texto; // the searched text (employee, module or a text box)
};

// The columns of the list, as the reports, export and totals read them.
namespace ColunaMovimento {
enum : int {
    Cod = 0, CodAutVen = 1, CodAutOs = 2, CodVenda = 3, CodProduto = 4, Modulo = 5, Descricao = 6,
    Quantidade = 7, Custo = 8, Venda = 9, Minimo = 10, Desconto = 11, Vendido = 12, PorcVendedor = 13,
    ValVendedor = 14, LucroProduto = 15, TipoVenda = 16, MaoObra = 17, TipoAparelho = 18, PorcTecnico = 19,
    TipoPorc = 20, ValTecnico = 21, LucroMaoObra = 22, CodTec = 23, Tecnico = 24, CodFun = 25, Vendedor = 26,
    CodCaixa = 27, Caixa = 28, Data = 29, Hora = 30, CodCli = 31, Cliente = 32, Total = 33, Pagar = 34,
    DescontoVenda = 35, Pago = 36, Troco = 37, FormaPagamento = 38, Fornecedor = 39, CpfCnpj = 40,
    Quantas = 41
};
}

// The five derived amounts of one list row, in cents.
struct DerivadosMovimento {
    Centavos vendido, lucroProduto, vendedor, tecnico, lucroMaoObra;
};
// <porcVendedor> and <valorTecnico> in hundredths (a percentage 12,50 is
// 1250; a fixed amount in cents).
DerivadosMovimento DerivaMovimento(Centavos venda, Centavos desconto, Centavos custo, qint64 porcVendedor,
                                   Centavos maoObra, qint64 valorTecnico, bool tecnicoPorcento);
// The list rows a sale line gives for its stored quantity.
qint64 UnidadesLinha(const QVariant& quantidade);

struct TotaisMovimento {
    // The twelve totals in the order of the labels under the list: items,
    // cost, sale, item discount, sold, product profit, labour, technician,
    // labour profit, seller, profit P + M - D, sale discount. Items is a
    // count, the rest cents.
    std::array<qint64, 12> valores{};
    // The cash summary (simple modes): total, money in the till (the cash
    // taken: paid less change of the cash sales and of the debts paid
    // later, never card or cheque), discount, paid, change.
    std::array<Centavos, 5> caixa{};
    // The labels as shown: items as a plain number, the rest as money.
    QStringList Textos() const;
};

// The list: a page read as the grid scrolls; every row counts from the
// start (the totals, printing, export and delete walk the whole list).
class ModeloMovimento : public ModeloPaginado {
    Q_OBJECT
public:
    explicit ModeloMovimento(QObject* pai = nullptr);
    ModoMovimento Modo() const { return modo_; }
    // The mode of the rows listed, and how their cells are shown.
    void DefineModo(ModoMovimento m);
    // The row numbers of the listed rows, once each (a sale line listed once
    // per unit counts once).
    QVector<qint64> Rowids() const;
    // A cell's text as the list shows it.
    QString Celula(int linha, int coluna) const;
    // The derived amounts of a row.
    DerivadosMovimento Derivados(int linha) const;

    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;

private:
    ModoMovimento modo_ = ModoMovimento::Detalhada;
    QList<Coluna> colunas_;
};

namespace ConsultaMovimento {

// The captions of the list's columns, and the widths of the shown ones in
// points (0: hidden).
QStringList Cabecalhos();
int Largura(int coluna);
// Whether the filter selects anything at all: the part code, module and
// description searches have no movement-row form, and do nothing in the
// simple modes.
bool TemConsulta(const FiltroMovimento& f);
// Fills <modelo> with the listed rows (empty when TemConsulta is false).
void Lista(Banco& banco, const FiltroMovimento& f, ModeloMovimento& modelo);
// The totals of the same rows.
TotaisMovimento Totais(Banco& banco, const FiltroMovimento& f);
// Deletes the rows <rowids> of the mode's table (sale lines in the detailed
// mode, movement rows otherwise), in one transaction; returns how many went.
// A movement row whose document still has titles or cheques is never
// deleted: ErroRegra names them and nothing goes.
int Exclui(Banco& banco, ModoMovimento modo, const QVector<qint64>& rowids);
// The employees' names for the employee box, in name order (a user without
// a name gives an empty entry).
QStringList Funcionarios(Banco& banco);

} // namespace ConsultaMovimento

} // namespace checkout
