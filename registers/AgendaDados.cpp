/*
 * Supplies what is particular to the address book's data: its columns, the description of its
 * table and its variant of the CPF/CNPJ check.
 */
#include "registers/AgendaDados.h"

#include "nucleo/Valores.h"
#include "registers/EspacoNomes.h"

namespace registers {

const QStringList& ColunasAgenda()
{
    // Built once and shared by reference. The order is that of the window's boxes, which are
    // matched to it by index.
    static const QStringList colunas = {QStringLiteral("Nome"),        QStringLiteral("Endereco"),
                                        QStringLiteral("Telefone"),    QStringLiteral("Email"),
                                        QStringLiteral("NomeEmpresa"), QStringLiteral("CPFCNPJ"),
                                        QStringLiteral("IeRg")};
    return colunas;
}

DescricaoCadastro DescricaoAgenda()
{
    return DescricaoCodigoAutomatico(QStringLiteral("Contato"), QStringLiteral("Cod"), ColunasAgenda(),
                                     QStringLiteral("ifnull(Nome, '')"));
}

ResultadoCpfCnpj ConfereCpfCnpjContato(const QString& texto)
{
    // The shared check does the work; only the message may be extended afterwards.
    ResultadoCpfCnpj r = ConfereCpfCnpj(texto, true);
    if (SoDigitos(texto).size() == 12)
        r.mensagem += QLatin1Char('"');
    return r;
}

} // namespace registers
