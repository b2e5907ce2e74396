#include "shell/ConfiguracaoEmpresa.h"
#include "shell/Acoes.h"
#include "shell/Conectar.h"
#include "nucleo/Valores.h"
#include "platform/Jpeg.h"

#include <QSqlRecord>
#include "shell/EspacoNomes.h"

namespace shell {


namespace {

struct Parada {};

} // namespace

// The reminder days as a number (3 when the field is empty or not a number,
// as the settings window shows an empty field).
double DiasAviso(const QVariant& v)
{
    QString t = v.isNull() ? QString() : v.toString().trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const float dias = t.toFloat(&ok);
    return ok ? double(dias) : 3.0;
}

void CarregaConfiguracaoEmpresa(Sessao& sessao)
{
    ChavesEmpresa& e = sessao.empresa;
    if (!ConectaModulo1(sessao))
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
        const auto texto = [&](const char* nome, const QString& padrao) {
            const QVariant v = campo(nome);
            return v.isNull() ? padrao : v.toString();
        };
        e.OsCaixa = SimNao(campo("OsCaixa"));
        e.PorcentSN = SimNao(campo("PorcentSN"));
        e.DadoNota = EhSim(campo("DadoNota"));
        e.AtivaSer = EhSim(campo("AtivaSer"));
        e.AtivaDef = EhSim(campo("AtivaDef"));
        e.TipoLetra = EhSim(campo("TipoLetra"));
        e.Menuusuario = EhSim(campo("MenuUsuario"));
        e.DefineMenu = texto("DefineMenu", QStringLiteral("4"));
        e.OSAbrePesquisa = EhSim(campo("OSAbrePesquisa"));
        e.OSAbreCompleta = EhSim(campo("OSAbreCompleta"));
        e.AtivaOs = EhSim(campo("AtivaOS"));
        e.AtivaOsFabrica = EhSim(campo("AtivaOSFabrica"));
        e.NomeServidor = texto("NomeServidor", sessao.local.computador);
        e.PastaImagem = texto("PastaImagem", PastaImagemPadrao);
        const QVariant teste = campo("TesteOk");
        if (teste.isNull())
            return;
        e.TesteOk = teste.toString();
        e.DiaAviso = DiasAviso(campo("DiaAviso"));
        e.DataBackup = LeData(texto("DataBackup", QString()).trimmed());
    } catch (const Parada&) {
        return;
    } catch (const ErroBanco&) {
        return;
    }
    Acoes::Executa(Acoes::VerificaVersao);
    Acoes::Executa(Acoes::MostraMenuLateral);
}

} // namespace shell
