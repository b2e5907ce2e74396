#include "registers/AgendaDados.h"

#include "janelas/CadastroDados.h"
#include "janelas/Mensagens.h"

#include "platform/Valores.h"

namespace {

const QString Ordem = QStringLiteral("COALESCE(Nome, '') COLLATE PTBR");

} // namespace

const QStringList& AgendaDados::Colunas()
{
    static const QStringList colunas = {QStringLiteral("Nome"),        QStringLiteral("Endereco"),
                                        QStringLiteral("Telefone"),    QStringLiteral("Email"),
                                        QStringLiteral("NomeEmpresa"), QStringLiteral("CPFCNPJ"),
                                        QStringLiteral("IeRg")};
    return colunas;
}

int AgendaDados::Conta()
{
    return banco_.Valor(QStringLiteral("SELECT COUNT(*) FROM Contato")).toInt();
}

std::optional<qint64> AgendaDados::Primeiro()
{
    const QVariant v = banco_.Valor(QStringLiteral("SELECT Cod FROM Contato ORDER BY %1, Cod LIMIT 1").arg(Ordem));
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

std::optional<qint64> AgendaDados::Vizinho(qint64 cod, bool anterior)
{
    const QVariant nome = banco_.Valor(QStringLiteral("SELECT COALESCE(Nome, '') FROM Contato WHERE Cod = ?"), {cod});
    if (!nome.isValid())
        return std::nullopt;
    const QString sinal = anterior ? QStringLiteral("<") : QStringLiteral(">");
    const QString sentido = anterior ? QStringLiteral("DESC") : QStringLiteral("ASC");
    const QVariant v = banco_.Valor(QStringLiteral("SELECT Cod FROM Contato WHERE %1 %2 ? OR (%1 = ? AND Cod %2 ?)"
                                                   " ORDER BY %1 %3, Cod %3 LIMIT 1")
                                        .arg(Ordem, sinal, sentido),
                                    {nome, nome, cod});
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

std::optional<Contato> AgendaDados::Le(qint64 cod)
{
    QStringList nomes;
    for (const QString& c : Colunas())
        nomes << Banco::Nome(c);
    auto q = banco_.Executa(QStringLiteral("SELECT Cod, %1 FROM Contato WHERE Cod = ?").arg(nomes.join(", ")), {cod});
    if (!q.next())
        return std::nullopt;
    Contato c;
    c.cod = q.value(0).toLongLong();
    for (int i = 0; i < Colunas().size(); ++i)
        c.textos << q.value(i + 1).toString();
    return c;
}

qint64 AgendaDados::Insere(const QStringList& textos)
{
    QStringList nomes, marcas;
    QVariantList valores;
    for (int i = 0; i < Colunas().size(); ++i) {
        nomes << Banco::Nome(Colunas().at(i));
        marcas << QStringLiteral("?");
        valores << textos.value(i, QString()); // an empty box writes the empty text
    }
    Transacao t(banco_, Transacao::Escrita);
    auto q = banco_.Executa(
        QStringLiteral("INSERT INTO Contato (%1) VALUES (%2)").arg(nomes.join(", "), marcas.join(", ")), valores);
    const qint64 cod = q.lastInsertId().toLongLong();
    t.Confirma();
    return cod;
}

void AgendaDados::Altera(qint64 cod, const QStringList& textos, const std::optional<QStringList>& mostrados)
{
    QStringList pares, condicoes{QStringLiteral("Cod = ?")};
    QVariantList valores, dadosCondicao{cod};
    for (int i = 0; i < Colunas().size(); ++i) {
        const QString texto = textos.value(i, QString());
        if (mostrados) {
            const QString mostrado = mostrados->value(i, QString());
            if (texto == mostrado)
                continue; // left as stored
            condicoes << QStringLiteral("COALESCE(%1, '') = ?").arg(Banco::Nome(Colunas().at(i)));
            dadosCondicao << (mostrado.isNull() ? QStringLiteral("") : mostrado); // a null column reads as empty text
        }
        pares << Banco::Nome(Colunas().at(i)) + QStringLiteral(" = ?");
        valores << texto;
    }
    Transacao t(banco_, Transacao::Escrita);
    if (pares.isEmpty()) {
        if (!banco_.Existe(QStringLiteral("SELECT 1 FROM Contato WHERE Cod = ?"), {cod}))
            throw ErroBanco(Mensagens::RegistroNaoEncontrado);
        return;
    }
    if (banco_.Altera(QStringLiteral("UPDATE Contato SET %1 WHERE %2").arg(pares.join(", "), condicoes.join(" AND ")),
                      valores + dadosCondicao)
        != 1) {
        if (mostrados && banco_.Existe(QStringLiteral("SELECT 1 FROM Contato WHERE Cod = ?"), {cod}))
            throw ErroRegistroAlterado();
        throw ErroBanco(Mensagens::RegistroNaoEncontrado);
    }
    t.Confirma();
}

void AgendaDados::Exclui(qint64 cod)
{
    Transacao t(banco_, Transacao::Escrita);
    if (banco_.Altera(QStringLiteral("DELETE FROM Contato WHERE Cod = ?"), {cod}) != 1)
        throw ErroBanco(QStringLiteral("Registro não encontrado: foi excluído em outro computador."));
    t.Confirma();
}

ResultadoCpfCnpj ConfereCpfCnpjContato(const QString& texto)
{
    ResultadoCpfCnpj r = ConfereCpfCnpj(texto, true);
    if (SoDigitos(texto).size() == 12)
        r.mensagem += QLatin1Char('"');
    return r;
}
