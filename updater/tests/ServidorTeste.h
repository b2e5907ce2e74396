#pragma once
// A small HTTPS update server inside the test, on 127.0.0.1 only: each path
// answers with bytes set by the test (a status, a body, or a reply cut short,
// or silence). Its certificate is self-signed, made once per run with the
// openssl command, and trusted by the process's default TLS configuration,
// so the production network service verifies it like any server's.

#include <QDir>
#include <QHash>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>
#include "updater/EspacoNomes.h"

namespace updater {

struct CertificadoTeste {
    QSslCertificate certificado;
    QSslKey chave;
    bool Valido() const { return !certificado.isNull() && !chave.isNull(); }
};

// A certificate for 127.0.0.1 with its key (empty when openssl is missing).
inline CertificadoTeste NovoCertificado()
{
    CertificadoTeste c;
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    QTemporaryDir pasta;
    if (openssl.isEmpty() || !pasta.isValid())
        return c;
    const QString chave = pasta.filePath(QStringLiteral("chave.pem"));
    const QString certificado = pasta.filePath(QStringLiteral("certificado.pem"));
    QProcess p;
    p.start(openssl, {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                      "-keyout", chave, "-out", certificado, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                      "subjectAltName=IP:127.0.0.1"});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return c;
    QFile fc(certificado), fk(chave);
    if (fc.open(QIODevice::ReadOnly))
        c.certificado = QSslCertificate(fc.readAll(), QSsl::Pem);
    if (fk.open(QIODevice::ReadOnly))
        c.chave = QSslKey(fk.readAll(), QSsl::Ec, QSsl::Pem);
    return c;
}

// The certificate of this run's servers, trusted by every client of the
// process from the first call on.
inline const CertificadoTeste& CertificadoConfiavel()
{
    static const CertificadoTeste c = [] {
        CertificadoTeste novo = NovoCertificado();
        if (novo.Valido()) {
            QSslConfiguration config = QSslConfiguration::defaultConfiguration();
            config.addCaCertificate(novo.certificado);
            QSslConfiguration::setDefaultConfiguration(config);
        }
        return novo;
    }();
    return c;
}

// Skips the test when no certificate can be made here.
#define EXIGE_HTTPS()                                                                                           \
    do {                                                                                                          \
        if (!QSslSocket::supportsSsl() || !CertificadoConfiavel().Valido())                                      \
            GTEST_SKIP() << "TLS or the openssl command is not available";                                        \
    } while (0)

class ServidorHttps : public QTcpServer {
public:
    struct Resposta {
        QByteArray bytes;   // status line, headers and body as sent
        bool mudo = false;  // reads the request and never answers
    };

    explicit ServidorHttps(const CertificadoTeste& certificado = CertificadoConfiavel())
        : certificado_(certificado)
    {
        EXPECT_TRUE(listen(QHostAddress::LocalHost, 0));
    }

    QString Base() const { return QStringLiteral("https://127.0.0.1:%1").arg(serverPort()); }
    QUrl Endereco(const QString& caminho) const { return QUrl(Base() + caminho); }

    // A reply with its length, or without one (the body ends when the
    // connection closes).
    void Responde(const QString& caminho, int situacao, const QByteArray& corpo, bool comTamanho = true)
    {
        QByteArray r = "HTTP/1.1 " + QByteArray::number(situacao) + " X\r\n";
        if (comTamanho)
            r += "Content-Length: " + QByteArray::number(corpo.size()) + "\r\n";
        rotas_[caminho] = {r + "Connection: close\r\n\r\n" + corpo};
    }
    // A 200 reply announcing the whole body and closing after part of it.
    void Corta(const QString& caminho, const QByteArray& corpo, qsizetype enviados)
    {
        Responde(caminho, 200, corpo);
        rotas_[caminho].bytes.chop(corpo.size() - enviados);
    }
    void Mudo(const QString& caminho) { rotas_[caminho] = {{}, true}; }
    void Remove(const QString& caminho) { rotas_.remove(caminho); }

    QStringList pedidos; // the paths asked for, in order

protected:
    void incomingConnection(qintptr descritor) override
    {
        auto* s = new QSslSocket(this);
        if (!s->setSocketDescriptor(descritor)) {
            delete s;
            return;
        }
        s->setLocalCertificate(certificado_.certificado);
        s->setPrivateKey(certificado_.chave);
        auto pedido = std::make_shared<QByteArray>();
        connect(s, &QSslSocket::readyRead, s, [this, s, pedido] {
            *pedido += s->readAll();
            const qsizetype fim = pedido->indexOf("\r\n\r\n");
            if (fim < 0)
                return;
            const QByteArray caminho = pedido->split(' ').value(1);
            pedido->clear();
            pedidos << QString::fromLatin1(caminho);
            const auto it = rotas_.constFind(QString::fromLatin1(caminho));
            if (it != rotas_.constEnd() && it->mudo)
                return;
            s->write(it != rotas_.constEnd() ? it->bytes
                                             : QByteArray("HTTP/1.1 404 X\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"));
            s->disconnectFromHost();
        });
        connect(s, &QSslSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QSslSocket::sslErrors, s, [s] { s->abort(); });
        s->startServerEncryption();
    }

private:
    CertificadoTeste certificado_;
    QHash<QString, Resposta> rotas_;
};

} // namespace updater
