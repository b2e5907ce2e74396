#pragma once
// Scriptable services for tests: records every message box, program start
// and end of program, answers from a queue (Ok / Sim when the queue is
// empty), and keeps a settable clock. Installs itself on construction and
// puts the production services back on destruction.

#include "platform/Servicos.h"

#include <QDateTime>
#include <deque>
#include <vector>
#include "platform/EspacoNomes.h"

namespace platform {

struct MensagemMostrada {
    QString texto;
    Icone icone;
    Botoes botoes;
    QString titulo;
};

class ServicosTeste : public Servicos {
public:
    ServicosTeste();
    ~ServicosTeste() override;

    Resposta Mensagem(const QString& texto, Icone icone, Botoes botoes, const QString& titulo) override;
    std::optional<QString> Entrada(const QString& texto, const QString& titulo, const QString& padrao) override;
    void Encerra() override { ++encerramentos; }
    bool IniciaPrograma(const QString& nome, bool minimizado) override;
    bool IniciaComando(const QString& programa, const QStringList& argumentos) override;
    bool AbreEndereco(const QUrl& endereco) override;
    bool AbreArquivo(const QString& caminho) override;
    QDateTime Agora() override { return agora; }
    QString EscolheArquivoAbrir(const QString& titulo, const QString& pasta, const QString& filtro) override;
    QString EscolheArquivoSalvar(const QString& titulo, const QString& sugestao, const QString& filtro) override;
    bool OutraCopiaAberta(const QString&) override { return outraCopia; }

    // The texts of the boxes shown, in order.
    QStringList Textos() const;

    std::vector<MensagemMostrada> mensagens;
    std::deque<Resposta> respostas;            // next answers to message boxes
    std::deque<std::optional<QString>> entradas; // next answers to input boxes
    std::deque<QString> arquivos;               // next answers to file dialogs
    struct DialogoArquivo {
        QString titulo, pasta, filtro;
    };
    std::vector<DialogoArquivo> dialogosArquivo; // the file dialogs shown, as asked for
    QStringList programas;                      // programs started, by name
    QStringList comandos;                       // "program arg1 arg2"
    QStringList enderecos;                      // web pages and files opened
    int encerramentos = 0;
    bool outraCopia = false;
    bool abreArquivos = true;                   // false: no program opens a file
    // true: each message box is the program's own window, answered by the
    // keys the test types (a test on a real display, ServidorX.h).
    bool caixasReais = false;
    QDateTime agora = QDateTime(QDate(2026, 12, 14), QTime(9, 30));
};

} // namespace platform
