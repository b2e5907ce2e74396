#pragma once
// The text of a PDF file read back through pdftotext (poppler-utils), for the
// tests of printed documents; a null string when the tool is not installed.
// comLayout keeps the items of one printed line on one line of text.

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include "platform/EspacoNomes.h"

namespace platform {

inline QString TextoDoPdf(const QString& arquivo, bool comLayout = true)
{
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (programa.isEmpty())
        return QString();
    QStringList argumentos{arquivo, QStringLiteral("-")};
    if (comLayout)
        argumentos.prepend(QStringLiteral("-layout"));
    QProcess p;
    p.start(programa, argumentos);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace platform
