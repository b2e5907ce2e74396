#include "admin/CatalogosDados.h"
#include "nucleo/Confere.h"
#include "nucleo/Valores.h"

namespace {

QString TextoOu(const QVariant& v, const QString& nulo)
{
    return v.isNull() ? nulo : v.toString();
}

// A whole-number code as stored: empty text gives <vazio>.
QVariant CodigoCatalogo(const QString& texto, const QVariant& vazio)
{
    const QString t = texto.trimmed();
    return t.isEmpty() ? vazio : QVariant(t.toLongLong());
}

const RegraValor RegraCodigo{TipoValor::Inteiro, 9, SinalValor::NaoNegativo};
const RegraValor RegraValorCatalogo{TipoValor::Dinheiro, 15, SinalValor::NaoNegativo};

} // namespace

std::optional<QString> ValorCatalogo(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return QStringLiteral("0,00");
    const auto c = LeDinheiro(texto);
    if (!c)
        return std::nullopt;
    return FormataDinheiro(*c);
}

QString ConferePendencias(const PendenciasCatalogo& p)
{
    const auto confere = [](const RegraValor& r, const QString& texto, const char* campo) {
        return ConfereValor(r, texto, QString::fromUtf8(campo));
    };
    QList<ValorConferido> lista;
    if (p.tipo) {
        lista << ConfereValor(TipoValor::Texto, p.tipo->tipo, QStringLiteral("Tipo"), 50)
              << confere(RegraValorCatalogo, p.tipo->valor, "Valor");
    }
    if (p.marca)
        lista << ConfereValor(TipoValor::Texto, p.marca->marca, QStringLiteral("Marca"), 50);
    if (p.servico) {
        lista << confere(RegraCodigo, p.servico->codigo, "Código")
              << ConfereValor(TipoValor::Texto, p.servico->servico, QStringLiteral("Serviço executado"), 100)
              << confere(RegraValorCatalogo, p.servico->valor, "Val/Total")
              << confere(RegraValorCatalogo, p.servico->minimo, "Val/Mínimo");
    }
    if (p.defeito) {
        lista << confere(RegraCodigo, p.defeito->codigo, "Código")
              << ConfereValor(TipoValor::Texto, p.defeito->defeito, QStringLiteral("Defeito reclamado"), 100);
    }
    for (const ValorConferido& v : lista)
        if (!v.valido)
            return v.mensagem;
    return {};
}

QList<TipoAparelho> CatalogosDados::Tipos()
{
    QList<TipoAparelho> l;
    auto q = banco_.Executa(
        QStringLiteral("SELECT CodTipo, Tipo, ValorTipo, porcentagem FROM PorcenTecnico ORDER BY Tipo, CodTipo"));
    while (q.next())
        l.append({q.value(0).toLongLong(), TextoOu(q.value(1), {}), TextoOu(q.value(2), {}), q.value(3)});
    return l;
}

QList<MarcaAparelho> CatalogosDados::Marcas()
{
    QList<MarcaAparelho> l;
    auto q = banco_.Executa(
        QStringLiteral("SELECT CodMarca, MarcaAparelho FROM MarcaProduto ORDER BY MarcaAparelho, CodMarca"));
    while (q.next())
        l.append({q.value(0).toLongLong(), TextoOu(q.value(1), {})});
    return l;
}

QList<ItemCatalogo> CatalogosDados::Servicos()
{
    QList<ItemCatalogo> l;
    auto q = banco_.Executa(
        QStringLiteral("SELECT Codigo, CodServico, Servico, ValorObra FROM ServicoExecutado ORDER BY Codigo"));
    while (q.next())
        l.append({q.value(0).toLongLong(), TextoOu(q.value(1), {}), TextoOu(q.value(2), QStringLiteral("1")),
                  TextoOu(q.value(3), QStringLiteral("0,00"))});
    return l;
}

QList<ItemCatalogo> CatalogosDados::Defeitos()
{
    QList<ItemCatalogo> l;
    auto q = banco_.Executa(
        QStringLiteral("SELECT Codigo, CodDefeito, Defeito FROM DefeitoReclamado ORDER BY CodDefeito, Codigo"));
    while (q.next())
        l.append({q.value(0).toLongLong(), TextoOu(q.value(1), {}), TextoOu(q.value(2), QStringLiteral("1")), {}});
    return l;
}

std::optional<TipoAparelho> CatalogosDados::LeTipo(qint64 codigo)
{
    auto q = banco_.Executa(
        QStringLiteral("SELECT CodTipo, Tipo, ValorTipo, porcentagem FROM PorcenTecnico WHERE CodTipo = ?"), {codigo});
    if (!q.next())
        return std::nullopt;
    return TipoAparelho{q.value(0).toLongLong(), TextoOu(q.value(1), {}), TextoOu(q.value(2), {}), q.value(3)};
}

std::optional<MarcaAparelho> CatalogosDados::LeMarca(qint64 codigo)
{
    auto q = banco_.Executa(QStringLiteral("SELECT CodMarca, MarcaAparelho FROM MarcaProduto WHERE CodMarca = ?"),
                            {codigo});
    if (!q.next())
        return std::nullopt;
    return MarcaAparelho{q.value(0).toLongLong(), TextoOu(q.value(1), {})};
}

bool CatalogosDados::Grava(Transacao& t, const PendenciasCatalogo& p)
{
    Banco& b = t.banco();
    if (p.tipo) {
        const EdicaoTipo& e = *p.tipo;
        const QString tipo = e.tipo.isEmpty() ? QStringLiteral("Coloque o tipo") : e.tipo;
        const QString valor = ValorCatalogo(e.valor).value_or(QStringLiteral("0,00"));
        const int porcento = SimNao(e.porcentagem);
        if (!e.codigo) {
            b.Executa(QStringLiteral("INSERT INTO PorcenTecnico (Tipo, ValorTipo, porcentagem) VALUES (?, ?, ?)"),
                      {tipo, valor, porcento});
        } else {
            const ValoresLinha mostrados{{QStringLiteral("Tipo"), e.mostrado.tipo},
                                         {QStringLiteral("ValorTipo"), e.mostrado.valor},
                                         {QStringLiteral("porcentagem"), e.mostrado.porcentagem}};
            const ValoresLinha novos{{QStringLiteral("Tipo"), tipo},
                                     {QStringLiteral("ValorTipo"), valor},
                                     {QStringLiteral("porcentagem"), porcento}};
            const auto igual = [](const QString& nome, const QVariant& a, const QVariant& d) {
                if (nome == QLatin1String("porcentagem"))
                    return !a.isNull() && EhSim(a) == EhSim(d);
                return !a.isNull() && a.toString() == d.toString();
            };
            AlteracaoLinha a(QStringLiteral("PorcenTecnico"), QStringLiteral("CodTipo"), *e.codigo);
            a.ConfereAlteradas(mostrados, novos, igual);
            if (AlteraConferindo(b, a) != ResultadoAlteracao::Gravado)
                return false;
        }
    }
    if (p.marca) {
        const EdicaoMarca& e = *p.marca;
        const QString marca = e.marca.isEmpty() ? QStringLiteral("Coloque a Marca") : e.marca;
        if (!e.codigo) {
            b.Executa(QStringLiteral("INSERT INTO MarcaProduto (MarcaAparelho) VALUES (?)"), {marca});
        } else {
            AlteracaoLinha a(QStringLiteral("MarcaProduto"), QStringLiteral("CodMarca"), *e.codigo);
            a.ConfereAlteradas({{QStringLiteral("MarcaAparelho"), e.mostrado.marca}},
                               {{QStringLiteral("MarcaAparelho"), marca}});
            if (AlteraConferindo(b, a) != ResultadoAlteracao::Gravado)
                return false;
        }
    }
    if (p.servico) {
        const NovoServico& s = *p.servico;
        b.Executa(QStringLiteral("INSERT INTO ServicoExecutado (CodServico, Servico, ValorObra, ValorObraMinimo) "
                                 "VALUES (?, ?, ?, ?)"),
                  {CodigoCatalogo(s.codigo, QVariant()), s.servico,
                   ValorCatalogo(s.valor).value_or(QStringLiteral("0,00")),
                   ValorCatalogo(s.minimo).value_or(QStringLiteral("0,00"))});
    }
    if (p.defeito) {
        const NovoDefeito& d = *p.defeito;
        b.Executa(QStringLiteral("INSERT INTO DefeitoReclamado (CodDefeito, Defeito) VALUES (?, ?)"),
                  {CodigoCatalogo(d.codigo, QVariant(0)), d.defeito});
    }
    return true;
}

bool CatalogosDados::ExcluiTipo(qint64 codigo)
{
    return banco_.Altera(QStringLiteral("DELETE FROM PorcenTecnico WHERE CodTipo = ?"), {codigo}) > 0;
}

bool CatalogosDados::ExcluiMarca(qint64 codigo)
{
    return banco_.Altera(QStringLiteral("DELETE FROM MarcaProduto WHERE CodMarca = ?"), {codigo}) > 0;
}

bool CatalogosDados::ExcluiServico(qint64 codigo)
{
    return banco_.Altera(QStringLiteral("DELETE FROM ServicoExecutado WHERE Codigo = ?"), {codigo}) > 0;
}

bool CatalogosDados::ExcluiDefeito(qint64 codigo)
{
    return banco_.Altera(QStringLiteral("DELETE FROM DefeitoReclamado WHERE Codigo = ?"), {codigo}) > 0;
}
