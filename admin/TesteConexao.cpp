/*
 * Tries the database named by the settings file and reports the outcome as a value, with no
 * message shown. The folder is read first, then the file is looked for, opened and asked for one
 * text; the first step that fails fills the number and reason and ends the test. The connection is
 * local to the call and does not outlive it.
 */
#include "admin/TesteConexao.h"
#include "nucleo/Ini.h"
#include "nucleo/Banco.h"

#include <QDir>
#include <QFileInfo>
#include "admin/EspacoNomes.h"

namespace admin {

namespace {
// The engine's numbers for a file that cannot be opened and one that is no
// database, shown in "Erro nº".
constexpr int ErroAbrir = 14;
constexpr int ErroNaoBanco = 26;
} // namespace

ResultadoConexao TestaConexaoBanco(const QString& arquivoIni, const QString& pastaPrograma)
{
    ResultadoConexao r;
    r.pasta = LeLocalBanco(arquivoIni, pastaPrograma).pasta;
    const QFileInfo arquivo(QDir(r.pasta).filePath(QString::fromLatin1(Banco::NomeArquivo)));
    // An empty folder is refused by itself, since QDir would take it for the current directory and
    // might find a file there.
    if (r.pasta.trimmed().isEmpty() || !arquivo.exists() || !arquivo.isFile()) {
        r.numero = ErroAbrir;
        r.arquivo = true;
        r.texto = QStringLiteral("O arquivo Norvat.mdb não foi encontrado na pasta informada.");
        return r;
    }
    Banco banco;
    if (!banco.Abre(r.pasta)) {
        r.numero = ErroNaoBanco;
        r.arquivo = true;
        r.texto = QStringLiteral("O arquivo Norvat.mdb da pasta informada não pode ser lido como banco de dados.");
        return r;
    }
    try {
        // Nulls come first, so one row without the text is enough to fail: with the rows 'ok' and
        // NULL, the NULL is read and 94 is reported. An empty table ends the same way.
        auto q = banco.Executa(QStringLiteral("SELECT TesteOk FROM Empresa ORDER BY TesteOk NULLS FIRST LIMIT 1"));
        if (!q.next() || q.value(0).isNull()) {
            r.numero = 94;
            r.texto = QStringLiteral("Uso inválido de Null");
            return r;
        }
        r.texto = q.value(0).toString();
        r.ok = true;
    } catch (const ErroBanco& e) {
        // The flag arquivo stays false here: the file did open, and the failure lies in what it
        // holds.
        r.numero = e.Numero();
        r.texto = e.Texto();
    }
    return r;
}

} // namespace admin
