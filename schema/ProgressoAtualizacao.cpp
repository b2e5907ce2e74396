/*
 * Turns each step reported by the running upgrade into bar position and text, on the same thread
 * as that work.
 */
#include "schema/ProgressoAtualizacao.h"

#include <QCoreApplication>
#include "schema/EspacoNomes.h"

namespace schema {

ProgressoAtualizacao::ProgressoAtualizacao(QWidget* parent) : QProgressDialog(parent)
{
    setObjectName(QStringLiteral("ProgressoAtualizacao"));
    setWindowTitle(QStringLiteral("Sistema NORVAT"));
    setCancelButton(nullptr);
    setWindowModality(Qt::ApplicationModal);
    // The window's owner ends it, not the bar reaching its maximum.
    setAutoClose(false);
    setAutoReset(false);
    setMinimumDuration(0);
    setMinimumWidth(420);
}

QString ProgressoAtualizacao::Texto(const EtapaAtualizacao& etapa)
{
    return QStringLiteral("Atualizando o banco de dados (pode levar alguns minutos)...\n%1 (%2 de %3)")
        .arg(etapa.nome)
        .arg(etapa.numero)
        .arg(etapa.total);
}

void ProgressoAtualizacao::MostraEtapa(const EtapaAtualizacao& etapa)
{
    setMaximum(etapa.total);
    setLabelText(Texto(etapa));
    // The step is only beginning: 3 of 8 shows 2 done.
    setValue(etapa.numero - 1);
    if (!isVisible())
        show();
    // The caller keeps this thread busy until the next step, so pending paints are handled now.
    QCoreApplication::processEvents();
}

} // namespace schema
