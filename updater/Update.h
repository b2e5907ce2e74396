#pragma once
// The updater's only window, "Atualizando". Five seconds after it opens it
// compares Versao.txt of the program folder with the version the update
// server of [Atualizacao] Servidor (Norvat.ini) publishes; when the server's
// is newer it fetches the signed manifest of the release (Manifesto.h) and
// checks its signature with the publisher's public key, that it names the
// same version and that its release number is above the installed release's
// (the manifest kept in the program folder); then it fetches the installer,
// keeps it as UpdateNorvat in the program folder only when its size and
// SHA-256 are the manifest's, starts it, writes the server's version into
// Versao.txt, keeps the manifest as the installed release's and ends.
// Every step shows itself on its own status line of Text1. Any failure
// changes no file, shows the failure texts, enables "&Fechar" and checks
// again every five seconds.

#include <QByteArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <optional>
#include "updater/EspacoNomes.h"

namespace updater {

class Update : public QWidget {
    Q_OBJECT
public:
    Update();

    // Downloads <LocalURLArquivo> into <LocalArquivo>. The file is replaced,
    // at once and whole, only when exactly <tamanho> bytes arrived and their
    // SHA-256 is <resumo>; else it keeps its former content, the failure
    // texts show and the check is armed again. True when the file was replaced.
    bool Baixa_Versao(const QString& LocalArquivo, const QUrl& LocalURLArquivo, const QByteArray& resumo,
                      qint64 tamanho);
    // The check; 1 when the installer was started, else 0.
    int Verifica();
    void Timerad_Timer();
    void Command1_Click();

    // The status lines, one per step.
    enum Linhas : int { LinhaConexao, LinhaServidor, LinhaVersao, LinhaDownload, LinhaConclusao };
    QLineEdit* Text1[5];
    QLineEdit* Text2; // the installed version
    QLineEdit* Text3; // the server's version
    QPushButton* Command1;
    QTimer* Timerad;

    // Largest version or manifest file and largest installer accepted.
    static constexpr qint64 LimiteTexto = 64 * 1024;
    static constexpr qint64 LimiteInstalador = qint64(512) * 1024 * 1024;

private:
    // A small file (version, manifest) into memory; nullopt after a failure.
    std::optional<QByteArray> BaixaTexto(const QUrl& endereco);
    // Starts a download: the timer stops, line 1 says so.
    void IniciaBaixa();
    // The failure texts; "&Fechar" enabled; the check runs again at the tick.
    void MostraFalha();
    void MostraSemAtualizacao();
};

} // namespace updater
