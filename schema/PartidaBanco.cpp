#include "schema/PartidaBanco.h"

#include "nucleo/ArquivoBanco.h"
#include "nucleo/Banco.h"
#include "nucleo/Dialeto.h"
#include "nucleo/EstruturaPrograma.h"
#include "nucleo/Ini.h"
#include "platform/Servicos.h"
#include "schema/ProgressoAtualizacao.h"
#include "schema/VersaoEstrutura.h"

#include <QDir>

#include <memory>
#include "schema/EspacoNomes.h"

namespace schema {

namespace {

const QString Titulo = QStringLiteral("Sistema NORVAT");

} // namespace

bool PreparaBancoNaPartida()
{
    Banco banco;
    return PreparaBancoNaPartida(banco);
}

bool PreparaBancoNaPartida(Banco& banco)
{
    const LocalBanco local = LeLocalBanco(ArquivoIni(), PastaPrograma());
    if (!banco.Abre(local.pasta)) {
        // A file of another kind under the database's name: no share to
        // reconnect to, nothing the program may open.
        const QString naoBanco =
            !ServicoBanco().isEmpty() ? QString() : TextoNaoEBanco(QDir(local.pasta).filePath(QString::fromLatin1(Banco::NomeArquivo)));
        if (naoBanco.isEmpty())
            return true;
        Mensagem(naoBanco, Icone::Critico, Botoes::Ok, Titulo);
        return false;
    }
    if (!BancoComUsuarios(banco)) {
        banco.Fecha();
        return true;
    }
    // An upgrade shows its steps as it goes; the window closes when it ends.
    std::unique_ptr<ProgressoAtualizacao> progresso;
    const auto mostra = [&progresso](const EtapaAtualizacao& etapa) {
        if (!progresso)
            progresso = std::make_unique<ProgressoAtualizacao>();
        progresso->MostraEtapa(etapa);
    };
    try {
        const Estrutura estrutura = ConfereEstrutura(banco, local.servidor, mostra);
        progresso.reset();
        switch (estrutura) {
        case Estrutura::Atual:
        case Estrutura::Atualizada: {
            // From now on every save of this program checks that no newer
            // release has brought the database up since (a desk left open
            // through an upgrade is refused, nothing written).
            DefineEstruturaDoPrograma(VersaoEstrutura);
            // Names sorted and texts compared as the program needs: a
            // server's database whose own order is another refuses here,
            // before a list shows a wrong order or a search misses.
            const QString textos = ConfereTextos(banco);
            if (textos.isEmpty())
                return true;
            banco.Fecha();
            Mensagem(textos, Icone::Critico, Botoes::Ok, Titulo);
            return false;
        }
        case Estrutura::Antiga:
            banco.Fecha();
            Mensagem(QStringLiteral("O banco de dados é de uma versão anterior do Norvat e precisa ser atualizado. "
                                    "Abra o Norvat (ou execute o Tabulon) no servidor e depois abra o programa "
                                    "de novo neste computador."),
                     Icone::Exclamacao, Botoes::Ok, Titulo);
            return false;
        case Estrutura::MaisNova:
            Mensagem(TextoBancoMaisNovo(VersaoGravada(banco)), Icone::Critico, Botoes::Ok, Titulo);
            banco.Fecha();
            return false;
        }
    } catch (const ErroBanco& e) {
        progresso.reset();
        banco.Fecha();
        Mensagem(QStringLiteral("Não foi possível atualizar o banco de dados: %1").arg(e.Texto()), Icone::Critico,
                 Botoes::Ok, Titulo);
        return false;
    }
    banco.Fecha();
    return true;
}

} // namespace schema
