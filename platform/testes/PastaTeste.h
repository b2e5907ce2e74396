/*
 * Gives a test real files on disk, resolving each name against one QTemporaryDir, so paths handed
 * out hold only while the object lives.
 */
#pragma once
// A temporary folder for a test, removed afterwards, with helpers for files.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "platform/EspacoNomes.h"

namespace platform {

class PastaTeste {
public:
    PastaTeste() { EXPECT_TRUE(dir_.isValid()); }
    QString Caminho() const { return dir_.path(); }
    QString Arquivo(const QString& nome) const { return QDir(dir_.path()).filePath(nome); }
    void Escreve(const QString& nome, const QByteArray& conteudo) const
    {
        QFile f(Arquivo(nome));
        // On failure this leaves only Escreve; the calling test carries on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    QByteArray Le(const QString& nome) const
    {
        QFile f(Arquivo(nome));
        // An unopenable file reads like an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir dir_;
};

} // namespace platform
