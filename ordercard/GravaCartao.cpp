#include "ordercard/GravaCartao.h"

#include "ordercard/CartaoDados.h"
#include "orders/CobrancaSaida.h"
#include "ordercard/EspacoNomes.h"

namespace ordercard {

namespace {

QString S(const char* texto) { return QString::fromLatin1(texto); }

// The bench columns the card writes: they must still hold what it showed.
const char* const ColunasBancada[] = {"Tecnico",     "CodTecnico", "ServicoReal",      "ServicoExecutado",
                                      "StatusConserto", "MaoObra", "ValorVenda",       "ValorPagar",
                                      "ValorPecas",  "ValorDescontoPeca", "CONSERTADO", "Orcamento",
                                      "AguardaPeca", "DEVOLVER",   "OrdemBloqueada"};

bool MesmoValor(const QVariant& a, const QVariant& b) { return a.toString() == b.toString(); }

// The number the save was given is the stored one (as numbers, when both
// read as numbers: "007" is order 7).
bool MesmoNumero(const QString& dado, const QVariant& gravado)
{
    bool okDado = false, okGravado = false;
    const qint64 a = dado.trimmed().toLongLong(&okDado);
    const qint64 b = gravado.toString().trimmed().toLongLong(&okGravado);
    return okDado && okGravado ? a == b : dado.trimmed() == gravado.toString().trimmed();
}

} // namespace

RecusaNumeroCartao::RecusaNumeroCartao(const QString& numero)
    : ErroBanco(QStringLiteral("O número da ordem de serviço %1 não pode ser alterado.").arg(numero.left(20)), 0)
{
}

ResultadoCartao GravaCartao::Grava(GravacaoCartao& g, const QDate& hoje)
{
    ResultadoCartao r;
    const bool nova = !g.mostrada.has_value();
    if (nova && !g.osEntAl) {
        r.entradaNegada = true;
        return r;
    }
    BancadaDados bancada(banco_);
    CartaoDados cartao(banco_);
    const qint64 chave = nova ? 0 : g.mostrada->Valor(S("CodOSAut")).toLongLong();

    Transacao t(banco_);
    // An exit written by this save keeps the charge rule on the row as the
    // save leaves it (the bench half may change the amount to pay).
    const bool saiuAntes = !nova && CobrancaSaida::Saiu(banco_, chave);
    const auto confereSaida = [&] {
        CobrancaSaida::Confere(banco_, r.ordem.codOsAut, saiuAntes, g.opcoes.semCobranca, g.opcoes.usuario);
    };
    std::optional<OrdemBancada> antes;
    if (!nova) {
        const std::optional<LinhaFicha> agora = cartao.Le(chave);
        if (!agora)
            throw RecusaBancada(RecusaBancada::NaoEncontrada);
        for (const char* coluna : ColunasBancada)
            if (!MesmoValor(agora->Valor(S(coluna)), g.mostrada->Valor(S(coluna))))
                throw RecusaBancada(RecusaBancada::Alterada);
        if (g.osEntAl && !MesmoNumero(g.campos.codOs, agora->Valor(S("CodOs"))))
            throw RecusaNumeroCartao(agora->Valor(S("CodOs")).toString());
        antes = bancada.LeOrdem(agora->Valor(S("CodOs")).toLongLong(), chave);
    }

    if (g.osEntAl) {
        const OrdemLida lida = nova ? OrdemLida{}
                                    : OrdemServicoDados::OrdemDe(chave, [&](const QString& c) {
                                          return g.mostrada->Valor(c);
                                      });
        r.ordem = OrdemServicoDados::Grava(t, g.campos, nova ? nullptr : &lida, g.opcoes);
    } else {
        r.entradaNegada = true;
        r.ordem.codOsAut = chave;
        r.ordem.codOs = antes ? antes->codOs : 0;
    }
    if (aoPassar)
        aoPassar("entrada");

    if (!g.osTecAl) {
        r.bancadaNegada = true;
        confereSaida();
        t.Confirma();
        r.gravada = true;
        return r;
    }

    // The bench half works on the row as the intake half left it; the locks
    // are judged on the row as it was before this save.
    const std::optional<OrdemBancada> escrita = bancada.LeOrdem(r.ordem.codOs, r.ordem.codOsAut);
    if (!escrita)
        throw RecusaBancada(RecusaBancada::NaoEncontrada);
    GravacaoBancada& b = g.bancada;
    b.mostrada = *escrita;
    // The columns both halves hold belong to the intake half.
    b.observacao = escrita->observacao;
    b.armazenado = escrita->armazenado;
    b.sintoma = escrita->sintoma;
    b.defeitoReal = escrita->defeitoReal;
    OrdemBancada travas = antes ? *antes : *escrita;
    if (!antes)
        travas.saida = travas.bloqueada = travas.excluida = false;
    b.mostrada.saida = travas.saida;
    b.mostrada.bloqueada = travas.bloqueada;
    bancada.aoPassar = aoPassar;
    r.bancada = bancada.GravaEm(t, b, hoje, &travas);
    confereSaida();
    t.Confirma();
    r.gravada = true;
    return r;
}

} // namespace ordercard
