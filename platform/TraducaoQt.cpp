#include "platform/TraducaoQt.h"
#include "nucleo/Ini.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include "platform/EspacoNomes.h"

namespace platform {

bool CarregaTraducaoQt(QCoreApplication& aplicacao)
{
    // Once per application: a second call finds the first one's.
    const QString nome = QStringLiteral("TraducaoQt");
    if (aplicacao.findChild<QTranslator*>(nome, Qt::FindDirectChildrenOnly))
        return true;
    const QLocale portugues(QLocale::Portuguese, QLocale::Brazil);
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* traducao = new QTranslator(&aplicacao);
    traducao->setObjectName(nome);
    // "qt" gathers the modules' catalogues (qtbase, qtmultimedia).
    if (!traducao->load(portugues, QStringLiteral("qt"), QStringLiteral("_"), pasta)
        && !traducao->load(portugues, QStringLiteral("qtbase"), QStringLiteral("_"), pasta)) {
        delete traducao;
        return false;
    }
    return QCoreApplication::installTranslator(traducao);
}

void IniciaAplicacao(QCoreApplication& aplicacao, const QString& nome)
{
    QCoreApplication::setApplicationName(nome);
    CarregaTraducaoQt(aplicacao);
    // Every program opens the shop's database where section Local says.
    AplicaLocalBanco(ArquivoIni(), PastaPrograma());
}

} // namespace platform
