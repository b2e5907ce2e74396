/*
 * Copies the first row of Empresa, field by field, into the shared variables of Variaveis, reading
 * it over connection pair 1. Each value goes straight to its variable in the order read, so
 * leaving halfway keeps what was already set. Two actions follow, the version check and then the
 * side menu, and they run only once the last field has been read.
 */
#include "shell/ConfiguracaoEmpresa.h"
#include "shell/Acoes.h"
#include "shell/Conectar.h"
#include "shell/Variaveis.h"
#include "nucleo/Valores.h"
#include "platform/Jpeg.h"

#include <QSqlRecord>
#include "shell/EspacoNomes.h"

namespace shell {

using namespace Variaveis;

namespace {

// Thrown by the field reader when a column is absent, so that one catch ends the whole load from
// inside nested lambdas.
struct Parada {};

QString TextoSimNao(const QVariant& v)
{
    return EhSim(v) ? QStringLiteral("True") : QStringLiteral("False");
}

// The reminder days as a number ("3" when the field is empty or not a number,
// as the settings window shows an empty field).
QString NumeroDias(const QVariant& v)
{
    QString t = v.isNull() ? QString() : v.toString().trimmed();
    // toFloat takes only a point as the decimal mark, so "2,5" becomes "2.5" first; "1.000,5"
    // becomes "1.000.5", fails to parse and gives "3".
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const float dias = t.toFloat(&ok);
    return ok ? QString::number(dias) : QStringLiteral("3");
}

} // namespace

void CarregaConfiguracaoEmpresa()
{
    if (!ConectaModulo1())
        return;
    try {
        QSqlQuery q = Conexao(1).Executa(QStringLiteral("SELECT * FROM Empresa"));
        if (!q.next())
            return;
        const QSqlRecord r = q.record();
        const auto campo = [&](const char* nome) {
            const int i = r.indexOf(QLatin1String(nome));
            if (i < 0)
                throw Parada{};
            return q.value(i);
        };
        // The default replaces only a null field; an empty text is kept as it is.
        const auto texto = [&](const char* nome, const QString& padrao) {
            const QVariant v = campo(nome);
            return v.isNull() ? padrao : v.toString();
        };
        OsCaixa = campo("OsCaixa");
        PorcentSN = campo("PorcentSN");
        DadoNota = TextoSimNao(campo("DadoNota"));
        AtivaSer = TextoSimNao(campo("AtivaSer"));
        AtivaDef = TextoSimNao(campo("AtivaDef"));
        TipoLetra = TextoSimNao(campo("TipoLetra"));
        Menuusuario = TextoSimNao(campo("MenuUsuario"));
        DefineMenu = texto("DefineMenu", QStringLiteral("4"));
        OSAbrePesquisa = TextoSimNao(campo("OSAbrePesquisa"));
        OSAbreCompleta = TextoSimNao(campo("OSAbreCompleta"));
        AtivaOs = TextoSimNao(campo("AtivaOS"));
        AtivaOsFabrica = TextoSimNao(campo("AtivaOSFabrica"));
        NomeServidor = texto("NomeServidor", ComputadorLocal);
        PastaImagem = texto("PastaImagem", PastaImagemPadrao);
        // A null TesteOk stops the load here, before DiaAviso and DataBackup are read.
        const QVariant teste = campo("TesteOk");
        if (teste.isNull())
            return;
        TesteOk = teste.toString();
        DiaAviso = NumeroDias(campo("DiaAviso"));
        DataBackup = texto("DataBackup", QString());
    } catch (const Parada&) {
        return;
    } catch (const ErroBanco&) {
        return;
    }
    Acoes::Executa(Acoes::VerificaVersao);
    Acoes::Executa(Acoes::MostraMenuLateral);
}

} // namespace shell
