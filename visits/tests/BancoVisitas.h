#pragma once
// Fixture of the visit tests: the base tables and the upgrade with no rows,
// a logged technician with the visit rights, and helpers for visits and
// material rows.

#include "orders/VisitaTecnico.h"
#include "schema/testes/BancoLoja.h"
#include "visits/EspacoNomes.h"

namespace visits {

class BancoVisitas : public BancoLoja<> {
protected:
    void SetUp() override
    {
        PreparaBanco(ModeloBancoAtualizado());
        sessao.usuario.nome = QStringLiteral("MARIA");
        sessao.tecnico.nome = QStringLiteral("MARIA");
        sessao.identificaAoGravar = false;
        sessao.Concede(Direito::OsTecLe);
        sessao.Concede(Direito::OsTecAl);
        sessao.empresa.TipoLetra = false;
    }

    qint64 InsereVisita(qint64 numero, const QString& nome, QHash<QString, QVariant> extras = {})
    {
        extras.insert(QStringLiteral("CodManu"), numero);
        extras.insert(QStringLiteral("NomeCliente"), nome);
        if (!extras.contains(QStringLiteral("Excluidos")))
            extras.insert(QStringLiteral("Excluidos"), 0);
        return Insere(QStringLiteral("VisitaTecnico"), extras);
    }

    // A material row (tipo "VisitaTecnico") or an order's part (tipo "").
    qint64 InsereMaterial(qint64 numero, const QString& nome, const QString& descricao,
                          const QString& tipo = VisitaTecnico::TipoMaterial)
    {
        return Insere(QStringLiteral("PecasAplicadas"), {{"CodOs", numero},
                                                          {"NomeCliente", nome},
                                                          {"Descricao", descricao},
                                                          {"Quantidade", "1"},
                                                          {"TipoVisita", tipo}});
    }

    // Descriptions of the material rows of a key, in rowid order.
    QStringList Descricoes(qint64 numero, const QString& nome, const QString& tipo = VisitaTecnico::TipoMaterial)
    {
        QStringList r;
        auto q = banco.Executa(QStringLiteral("SELECT Descricao FROM PecasAplicadas WHERE CodOs = ? AND "
                                              "NomeCliente = ? AND ifnull(TipoVisita, '') = ? ORDER BY rowid"),
                               {numero, nome, tipo});
        while (q.next())
            r << q.value(0).toString();
        return r;
    }

    static VisitaTecnico::CamposVisita Campos(const QString& nome)
    {
        VisitaTecnico::CamposVisita c;
        c.nomeCliente = nome;
        c.dataSolicitada = QStringLiteral("2026/12/14");
        c.horaSolicitada = QStringLiteral("09:00");
        c.tecnico = QStringLiteral("JOSE");
        c.maoObra = c.valorVenda = c.valorPagar = c.valorPecas = Centavos();
        c.aguarda = true;
        return c;
    }
};

} // namespace visits
