#include "admin/ChavesIni.h"
#include "nucleo/Ini.h"
#include "nucleo/Valores.h"

#include <QDir>
#include "admin/EspacoNomes.h"

namespace admin {

namespace {

using F = FormaChave;

const QList<ChaveIni> Chaves = {
    {"Impressao", "NOsEntrada", F::Copias},     {"Impressao", "NOsSaida", F::Copias},
    {"Impressao", "Venda", F::Copias},          {"Impressao", "Visita", F::Copias},
    {"Impressao", "AutoEntrada", F::Caixa},     {"Impressao", "AutoSaida", F::Caixa},
    {"Impressao", "AutoVenda", F::Caixa},       {"Impressao", "Autoimpressora", F::Caixa},
    {"Impressao", "AutoLinha", F::Caixa},       {"Impressao", "AutoVisita", F::Caixa},
    {"Impressao", "OrdemEntrada", F::Texto},    {"Impressao", "OrdemSaida", F::Texto},
    {"Impressao", "OrdemOrcamento", F::Texto},  {"Impressao", "OrdemDevolucao", F::Texto},
    {"Impressao", "ImprimePadrao", F::Opcao},   {"Impressao", "ImprimeWord", F::Opcao},
    {"Impressao", "DiretoEntrada", F::Opcao},   {"Impressao", "AbreEntrada", F::Opcao},
    {"Impressao", "EditaEntrada", F::Opcao},    {"Impressao", "DiretoSaida", F::Opcao},
    {"Impressao", "AbreSaida", F::Opcao},       {"Impressao", "EditaSaida", F::Opcao},
    {"Impressao", "DiretoOrca", F::Opcao},      {"Impressao", "AbreOrca", F::Opcao},
    {"Impressao", "EditaOrca", F::Opcao},       {"Impressao", "DiretoDevo", F::Opcao},
    {"Impressao", "AbreDevo", F::Opcao},        {"Impressao", "EditaDevo", F::Opcao},
    {"Kasslo", "PontoVenda", F::Caixa},         {"Impressao", "FotoImp", F::Caixa},
};

const QString Local = QStringLiteral("Local");

QString TextoSimNao(bool v)
{
    return v ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

const QList<ChaveIni>& ChavesImpressao()
{
    return Chaves;
}

QHash<QString, QString> LeChavesImpressao(const QString& arquivo)
{
    QHash<QString, QString> valores;
    // The printing keys as the printouts read them (a fresh install's values
    // for keys never written), so the first save keeps what printing did.
    for (const ChaveIni& c : Chaves) {
        const QString secao = QString::fromLatin1(c.secao), chave = QString::fromLatin1(c.chave);
        valores.insert(chave, secao == QLatin1String("Impressao") ? LeImpressao(chave, arquivo)
                                                                  : LeIni(secao, chave, arquivo));
    }
    return valores;
}

bool GravaChavesImpressao(const QString& arquivo, const QHash<QString, QString>& valores)
{
    for (const ChaveIni& c : Chaves) {
        QString valor = valores.value(QString::fromLatin1(c.chave));
        if (c.forma == FormaChave::Copias && valor.isEmpty())
            valor = QStringLiteral("1");
        if (!GravaIni(QString::fromLatin1(c.secao), QString::fromLatin1(c.chave), valor, arquivo))
            return false;
    }
    return true;
}

std::optional<bool> LeCaixaIni(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n != 0;
}

QString GravaModoRede(const QString& arquivo, bool servidor, bool estacao, const QString& caminhoDigitado,
                      const QString& pastaPrograma)
{
    // No mode chosen (a first start): the stored one stays, so the server
    // that the start-up found by the missing keys stays the server.
    if (!servidor && !estacao)
        return {};
    GravaIni(Local, QStringLiteral("Servidor"), TextoSimNao(servidor), arquivo);
    GravaIni(Local, QStringLiteral("Estacao"), TextoSimNao(estacao), arquivo);
    if (!servidor) {
        GravaIni(Local, QStringLiteral("Caminho"), caminhoDigitado, arquivo);
        return {};
    }
    QString pasta = QDir::cleanPath(pastaPrograma);
    while (pasta.size() > 1 && (pasta.endsWith(QLatin1Char('/')) || pasta.endsWith(QLatin1Char('\\'))))
        pasta.chop(1);
    GravaIni(Local, QStringLiteral("Caminho"), pasta, arquivo);
    return pasta;
}

} // namespace admin
