#pragma once
// The user's documents folder of a test: while a DocumentosTeste lives, the
// home folder is <pasta> and the desktop's own documents folder is
// <pasta>/<nome> (as a desktop's user-dirs.dirs names it), so what the
// program saves "in the documents" lands in the test's folder. The
// environment is put back on destruction.
//
//   DocumentosTeste documentos(pasta.Caminho(), "Documentos");
//   ... documentos.Caminho()  // <pasta>/Documentos

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include "platform/EspacoNomes.h"

namespace platform {

class DocumentosTeste {
public:
    explicit DocumentosTeste(const QString& pasta, const QString& nome = QStringLiteral("Documents"))
        : caminho_(QDir(pasta).filePath(nome)), home_(qgetenv("HOME")), config_(qgetenv("XDG_CONFIG_HOME"))
    {
        const QString config = QDir(pasta).filePath(QStringLiteral(".config"));
        QDir().mkpath(config);
        QFile dirs(QDir(config).filePath(QStringLiteral("user-dirs.dirs")));
        if (dirs.open(QIODevice::WriteOnly))
            dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/" + nome.toUtf8() + "\"\n");
        qputenv("HOME", QFile::encodeName(pasta));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    }
    ~DocumentosTeste()
    {
        qputenv("HOME", home_);
        if (config_.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", config_);
    }
    DocumentosTeste(const DocumentosTeste&) = delete;
    DocumentosTeste& operator=(const DocumentosTeste&) = delete;

    const QString& Caminho() const { return caminho_; }

private:
    QString caminho_;
    QByteArray home_, config_;
};

} // namespace platform
