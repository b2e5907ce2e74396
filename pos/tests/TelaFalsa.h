#pragma once
// A TelaCaixa that records what the sale cycle asked of the window, with
// value boxes the test fills, and a shop database for the cycle's records.

#include "pos/CicloVenda.h"
#include "pos/ValoresCaixa.h"
#include "pos/VendaAtual.h"
#include "schema/testes/BancoLoja.h"
#include "nucleo/Sessao.h"

#include <QStringList>
#include <array>
#include <optional>
#include "pos/EspacoNomes.h"

namespace pos {

struct TelaFalsa : TelaCaixa {
    QStringList pedidos; // what was asked, in order
    QStringList avisos;  // the notices of the till's own line, in order
    QString valores[9];
    QString quantidadeBusca;
    Centavos total{-1};

    void LimpaTelaVenda() override { pedidos << "LimpaTelaVenda"; }
    void LimpaValores() override
    {
        pedidos << "LimpaValores";
        for (int i = 0; i <= 4; ++i)
            valores[i].clear();
    }
    void MostraTotais(const ValoresVenda& v) override
    {
        total = v.total;
        valores[0] = FormataDinheiro(v.total);
        valores[1] = FormataDinheiro(v.pagar);
    }
    void FocaItem() override { pedidos << "FocaItem"; }
    void FocaValorPago() override { pedidos << "FocaValorPago"; }
    void MostraLogin() override { pedidos << "MostraLogin"; }
    void LogOut() override { pedidos << "LogOut"; }
    void MostraOrcamentoPedido() override { pedidos << "MostraOrcamentoPedido"; }
    void MostraCliente() override { pedidos << "MostraCliente"; }
    void MostraBuscaProduto(bool m) override { pedidos << (m ? "MostraBuscaProduto" : "FechaBuscaProduto"); }
    void MostraDescontoGeral(bool m) override { pedidos << (m ? "MostraDescontoGeral" : "FechaDescontoGeral"); }
    void MostraAlteraItem(bool m) override { pedidos << (m ? "MostraAlteraItem" : "FechaAlteraItem"); }
    void IniciaCalculadora() override { pedidos << "IniciaCalculadora"; }
    void GravaTextoNota() override { pedidos << "GravaTextoNota"; }
    QString QuantidadeBusca() override { return quantidadeBusca; }
    void PoeQuantidadeBusca(const QString& t) override { quantidadeBusca = t; }
    void ItemAdicionado(const LinhaVenda& l) override { pedidos << "ItemAdicionado " + l.Texto(ColCodigo); }
    void AvisoExcluido(const QString& t) override { pedidos << "AvisoExcluido " + t; }
    void AvisoCaixa(const QString& t) override { avisos << t; }
    void MostraFormaPagamento() override { pedidos << "MostraFormaPagamento"; }
    void ImprimeRecibo() override { pedidos << "ImprimeRecibo"; }
    void AbrePedidoOrcamento() override { pedidos << "AbrePedidoOrcamento"; }
    void EncerraPrograma() override { pedidos << "EncerraPrograma"; }
};

// The sale's amounts as the five money boxes' texts would make them (an
// empty box: nothing typed), with the discount options.
inline ValoresVenda LeCaixas(const std::array<QString, 5>& textos, bool percentual, bool acrescimo)
{
    ValoresVenda v;
    v.total = LeCaixaValor(textos[0]);
    v.pagar = LeCaixaValor(textos[1]);
    v.desconto = LeCaixaValor(textos[2]);
    v.pago = LeCaixaPreenchida(textos[3]);
    v.troco = LeCaixaValor(textos[4]);
    v.percentual = percentual;
    v.acrescimo = acrescimo;
    return v;
}

// PedidoAtivo as the open sale keeps it: -1 before the first sale, 0 after
// a cancel or a release, 1 while the list has changes.
inline int AtivoDe(const VendaAtual& v)
{
    return v.atividade == VendaAtual::Atividade::Alterada ? 1 : v.atividade == VendaAtual::Atividade::Parada ? 0 : -1;
}

// A shop with products and the till's variables at their start.
class BancoCaixa : public BancoLoja<> {
protected:
    void SetUp() override
    {
        PreparaBanco(ModeloBancoNovo());
        sessao.usuario.nome = QStringLiteral("ADMIN");
        sessao.Concede(Direito::VendasLe);
    }
    void TearDown() override
    {
        BancoLoja<>::TearDown();
    }

    void NovoProduto(qint64 codigo, const QVariant& ean, const QString& estoque, int excluido = 0,
                     const QString& preco = QStringLiteral("10,00"))
    {
        Insere("Produto", {{"CodPeca", codigo}, {"CodEAN13", ean}, {"Descricao", QStringLiteral("PRODUTO %1").arg(codigo)},
                           {"QuantidadeEstoque", estoque}, {"PrecoVenda", preco}, {"Excluidos", excluido}});
    }
    QString Estoque(qint64 codigo) { return Valor("Produto", "CodPeca", codigo, "QuantidadeEstoque").toString(); }
};

} // namespace pos
