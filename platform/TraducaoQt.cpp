#include "platform/TraducaoQt.h"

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
    auto* traducao = new QTranslator(&aplicacao);
    traducao->setObjectName(nome);
    if (!traducao->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traducao;
        return false;
    }
    return QCoreApplication::installTranslator(traducao);
}

} // namespace platform
