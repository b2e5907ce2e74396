#include "nucleo/ArquivoBanco.h"

#include <QDir>
#include <QFile>
#include "nucleo/EspacoNomes.h"

namespace nucleo {

QString TextoNaoEBanco(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return {};
    static const QByteArray cabecalho("SQLite format 3", 16); // with its final zero byte
    const QByteArray inicio = f.read(cabecalho.size());
    if (inicio.isEmpty() || inicio == cabecalho)
        return {};
    return QStringLiteral("O arquivo %1 não é um banco de dados do sistema: não foi gravado pelo Norvat (pode ter "
                          "sido trocado ou sobrescrito por outro arquivo). Verifique se é o arquivo certo ou "
                          "restaure uma cópia de segurança do banco de dados.")
        .arg(QDir::toNativeSeparators(arquivo));
}

} // namespace nucleo
