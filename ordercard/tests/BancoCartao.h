#pragma once
// Fixture of the complete card's tests: the service-order database with a
// logged clerk (OsEntAl), the lists of defects and services off, the program
// folder in the test's folder (settings file, pictures), and a helper that
// writes an order with its flags.

#include "ordercard/CadCompleto.h"
#include "orders/tests/BancoOrdens.h"
#include "nucleo/Ini.h"
#include "ordercard/EspacoNomes.h"

namespace ordercard {

class BancoCartao : public BancoOrdens {
protected:
    void SetUp() override
    {
        BancoOrdens::SetUp();
        DefinePastaPrograma(pasta.Caminho());
        sessao.usuario.nome = QStringLiteral("MARIA");
        sessao.empresa.AtivaDef = false;
        sessao.empresa.AtivaSer = false;
        sessao.empresa.TipoLetra = false;
        sessao.Concede(Direito::AltOrca, false);
        sessao.Concede(Direito::AltOs, false);
        sessao.empresa.PastaImagem = pasta.Caminho() + QStringLiteral("/fotos");
    }
    void TearDown() override
    {
        DefinePastaPrograma(QString());
        BancoOrdens::TearDown();
    }

    // An order of <nome> with the flags of <sim> set to yes (-1).
    qint64 Ordem(qint64 codOs, const QString& nome, const QStringList& sim = {}, QHash<QString, QVariant> extras = {})
    {
        for (const QString& s : sim)
            extras.insert(s, -1);
        return InsereOrdem(codOs, nome, extras);
    }

    // The card, loaded on the database of the test.
    CadCompleto* Cartao() { return Janela<CadCompleto>(sessao); }
};

} // namespace ordercard
