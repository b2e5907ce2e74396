#include "platform/saida/Email.h"

#include "platform/Servicos.h"
#include "platform/saida/ServicosSaida.h"

#include <QFileInfo>
#include <QRegularExpression>
#include "platform/EspacoNomes.h"

namespace platform {

bool EnderecoEmailAceito(const QString& endereco)
{
    // Letters, digits and the usual punctuation of a local part; no '?', '&',
    // '%', ',', blanks or brackets, which a mailto link would read as more
    // recipients or fields.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9._+'=~!#$*/^`{|}-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)*$"));
    return !endereco.startsWith(QLatin1Char('-')) && re.match(endereco).hasMatch();
}

QStringList ArgumentosXdgEmail(const Email& email)
{
    QStringList args{QStringLiteral("--utf8")};
    if (!email.assunto.isEmpty())
        args << QStringLiteral("--subject") << email.assunto;
    if (!email.corpo.isEmpty())
        args << QStringLiteral("--body") << email.corpo;
    for (const QString& anexo : email.anexos)
        args << QStringLiteral("--attach") << QFileInfo(anexo).absoluteFilePath();
    const QString destinatario = email.destinatario.trimmed();
    if (EnderecoEmailAceito(destinatario))
        args << destinatario;
    return args;
}

bool AbreEmail(const Email& email)
{
    // xdg-email waits for some mail programs to close, so it is started on
    // its own; whether a mail program is set up is asked first.
    const ResultadoPrograma r = Saida().ExecutaPrograma(
        QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                     QStringLiteral("x-scheme-handler/mailto")},
        15000);
    if (!r.Sucesso() || r.saida.trimmed().isEmpty() ||
        !Sistema().IniciaComando(QStringLiteral("xdg-email"), ArgumentosXdgEmail(email))) {
        Sistema().Mensagem(MensagemSemProgramaEmail, Icone::Exclamacao);
        return false;
    }
    return true;
}

} // namespace platform
