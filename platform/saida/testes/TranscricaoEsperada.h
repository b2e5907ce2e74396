#pragma once
// Compares a print transcript (SuperficieGravacao's Transcricao()) with the
// expected one saved in a file, line by line. With NORVAT_REGRAVA_FICHAS set
// the file is written first from the transcript (after a deliberate change;
// review the difference in git before committing it).

#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include "platform/EspacoNomes.h"

namespace platform {

inline void ComparaComEsperado(const QString& arquivo, const QString& transcricao)
{
    if (qEnvironmentVariableIsSet("NORVAT_REGRAVA_FICHAS")) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(transcricao.toUtf8());
    }
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "sem o arquivo esperado " << arquivo.toStdString();
    const QStringList esperadas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    const QStringList obtidas = transcricao.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::min(esperadas.size(), obtidas.size()); ++i)
        ASSERT_EQ(esperadas[i].toStdString(), obtidas[i].toStdString()) << arquivo.toStdString() << " linha " << i + 1;
    EXPECT_EQ(esperadas.size(), obtidas.size()) << arquivo.toStdString();
}

} // namespace platform
