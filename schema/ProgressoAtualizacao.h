#pragma once
// The window a program's start shows while it brings an older database up
// (minutes on a big shop): the step under way, table by table, and how many
// of the run's steps are done. It has nothing to click: the upgrade is one
// transaction and may be left running until the login window opens.

#include <QProgressDialog>
#include "schema/VersaoEstrutura.h"
#include "schema/EspacoNomes.h"

namespace schema {

class ProgressoAtualizacao : public QProgressDialog {
    Q_OBJECT
public:
    explicit ProgressoAtualizacao(QWidget* parent = nullptr);

    // Shows <etapa> (the window opens with the first one) and lets the
    // screen draw it before the step's work begins.
    void MostraEtapa(const EtapaAtualizacao& etapa);

    // The text shown for <etapa>.
    static QString Texto(const EtapaAtualizacao& etapa);
};

} // namespace schema
