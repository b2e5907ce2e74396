#pragma once
// The store that keeps a vertical menu's properties: named values compared
// without regard to case, a value equal to its default is not kept, a
// missing name reads as the reader's default. Saved to and read from a
// small JSON file (names in lower case, in the order written; pictures as
// PNG in base64).

#include "menuctl/Global.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>

namespace Lystra {

class LYSTRA_EXPORTA Propriedades {
public:
    // Keeps `valor` under `nome`, unless it equals `padrao` (then nothing is kept).
    void Grava(const QString& nome, const QVariant& valor, const QVariant& padrao);
    // The kept value, or `padrao` when there is none.
    QVariant Le(const QString& nome, const QVariant& padrao) const;
    bool Contem(const QString& nome) const;
    QStringList Nomes() const;
    int Quantidade() const { return static_cast<int>(valores_.size()); }
    void Limpa() { valores_.clear(); }

    QByteArray ParaJson() const;
    // False (and the store unchanged) when the text is not such a file.
    bool DeJson(const QByteArray& texto);
    bool SalvaArquivo(const QString& caminho) const;
    bool AbreArquivo(const QString& caminho);

    // Two values compared as the store compares them (pictures pixel by pixel).
    static bool Iguais(const QVariant& a, const QVariant& b);

private:
    int Posicao(const QString& nome) const;
    QList<QPair<QString, QVariant>> valores_;
};

}  // namespace Lystra
