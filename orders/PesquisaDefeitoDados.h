#pragma once
// The rows of the defect search: every entry of the solved-defects knowledge
// base (DefeitoSolucionado) by brand, as a grid model. One pass in brand
// order keeps every entry's key and the first page's columns; each further
// page reads its rows by key as the grid scrolls to them, so no statement
// stays open while the grid is idle.

#include "platform/Banco.h"

#include <QAbstractTableModel>
#include <QVector>

class ModeloDefeitos : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { ColMarca = 0, ColModelo, ColDefeito, ColCodigo };

    explicit ModeloDefeitos(QObject* pai = nullptr);

    // Reads the list again; returns the number of entries. Throws ErroBanco.
    int Preenche(Banco& banco);
    int Total() const { return int(chaves_.size()); }
    // The brand and the key of a row (the key is what a choice hands over).
    QString Marca(int linha) const;
    qint64 Codigo(int linha) const;
    void LeTudo();

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& pai = {}) const override;
    void fetchMore(const QModelIndex& pai = {}) override;

private:
    struct Linha {
        QString marca, modelo, defeito;
    };
    Banco* banco_ = nullptr;
    QVector<qint64> chaves_;
    QVector<Linha> linhas_;
};
