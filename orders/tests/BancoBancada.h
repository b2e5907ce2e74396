/*
 * Extends the order fixture so that a save on the bench can be built from what the database holds.
 * Rows go in through the insert helpers, a part being tied to its order by CodOs and customer
 * name. Gravacao then reads the order back through BancadaDados and copies it into a
 * GravacaoBancada, which a test can alter, for instance with a LinhaNova, before saving. Estoque
 * reads the Produto table directly, so the stock is checked without going through BancadaDados.
 */
#pragma once
// Fixture of the bench's tests: the service-order fixture with a logged
// technician (OsTecAl, AltOrca), the lists of services and defects off, and
// helpers that write products and applied parts and build a bench save.

#include "orders/BancadaDados.h"
#include "orders/tests/BancoOrdens.h"
#include "orders/EspacoNomes.h"

namespace orders {

class BancoBancada : public BancoOrdens {
protected:
    void SetUp() override
    {
        // The base must run first: it inserts the company row and turns AtivaDef on, which the
        // last line here turns off again.
        BancoOrdens::SetUp();
        sessao.Concede(Direito::OsTecLe);
        sessao.Concede(Direito::OsTecAl);
        sessao.Concede(Direito::AltOrca);
        sessao.Concede(Direito::AltOs, false);
        sessao.empresa.TipoLetra = false;
        sessao.empresa.AtivaSer = false;
        sessao.empresa.AtivaDef = false;
    }

    qint64 InsereProduto(qint64 codigo, const QString& descricao, const QString& estoque, const QString& minimo = "0")
    {
        return Insere(QStringLiteral("Produto"), {{"CodPeca", codigo},
                                                  {"Descricao", descricao},
                                                  {"QuantidadeEstoque", estoque},
                                                  {"QuantidadeMinima", minimo},
                                                  {"PrecoVenda", "10,00"},
                                                  {"PrecoCusto", "4,00"}});
    }

    // extras is taken by value, so the caller's map stays unchanged. The four arguments overwrite
    // equal keys in it, while Descricao and ValorVenda are filled in only when absent: codPeca "5"
    // alone gives "PECA 5" at "10,00".
    qint64 InserePeca(qint64 codOs, const QString& cliente, const QString& codPeca, const QString& quantidade,
                      QHash<QString, QVariant> extras = {})
    {
        extras.insert(QStringLiteral("CodOs"), codOs);
        extras.insert(QStringLiteral("NomeCliente"), cliente);
        extras.insert(QStringLiteral("CodPeca"), codPeca);
        extras.insert(QStringLiteral("Quantidade"), quantidade);
        if (!extras.contains(QStringLiteral("Descricao")))
            extras.insert(QStringLiteral("Descricao"), QStringLiteral("PECA ") + codPeca);
        if (!extras.contains(QStringLiteral("ValorVenda")))
            extras.insert(QStringLiteral("ValorVenda"), QStringLiteral("10,00"));
        return Insere(QStringLiteral("PecasAplicadas"), extras);
    }

    // Text, the form in which CasosBaixa states the expected stock, such as "8,5".
    QString Estoque(qint64 codPeca)
    {
        return banco.Valor(QStringLiteral("SELECT QuantidadeEstoque FROM Produto WHERE CodPeca = ?"), {codPeca}).toString();
    }

    // A save of the order as it is stored, with the status and parts given.
    GravacaoBancada Gravacao(BancadaDados& d, qint64 codOsAut, SituacaoConserto s)
    {
        const auto o = banco.Valor(QStringLiteral("SELECT CodOs FROM OrdemServico WHERE CodOSAut = ?"), {codOsAut});
        GravacaoBancada g;
        // The order must already be stored, because the result is dereferenced without a check.
        g.mostrada = *d.LeOrdem(o.toLongLong(), codOsAut);
        const OrdemBancada& m = g.mostrada;
        g.tecnico = m.tecnico;
        g.codTecnico = m.codTecnico;
        g.armazenado = m.armazenado;
        g.observacao = m.observacao;
        g.servicoReal = m.servicoReal;
        g.defeitoReal = m.defeitoReal;
        g.sintoma = m.sintoma;
        g.servicoExecutado = m.servicoExecutado;
        g.statusConserto = m.statusConserto;
        g.maoObra = DinheiroOuZero(m.maoObra);
        g.valorVenda = DinheiroOuZero(m.valorVenda);
        g.valorPagar = DinheiroOuZero(m.valorPagar);
        g.valorPecas = DinheiroOuZero(m.valorPecas);
        g.valorDescontoPeca = DinheiroOuZero(m.valorDescontoPeca);
        g.situacao = s;
        // The lists come from the same stored order, so a save left unaltered hands back the lines
        // as they were read.
        g.pecas = d.Pecas(m);
        g.servicos = d.Servicos(m);
        g.defeitos = d.Defeitos(m);
        // Agrees with SetUp, which withholds AltOs; in the guard's cases this triple passes a
        // blocked order but not a finished one.
        g.direitos = {1, 1, 0};
        return g;
    }

    // A line as the picker adds it.
    static LinhaPecaOs LinhaNova(const QString& codigo, const QString& quantidade)
    {
        // Description and price equal the defaults of InserePeca (1000 cents is 10,00); fields not
        // set here keep the defaults of LinhaPecaOs.
        LinhaPecaOs l;
        l.codigo = codigo;
        l.descricao = QStringLiteral("PECA ") + codigo;
        l.quantidade = quantidade;
        l.venda = Centavos(1000);
        return l;
    }
};

} // namespace orders
