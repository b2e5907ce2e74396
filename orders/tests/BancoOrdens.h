#pragma once
// Fixture of the service-order tests: the registers' fixture (empty tables,
// a logged clerk, customer helpers) with the company row, the intake rights,
// the defect list on, and helpers to write orders and defect rows.

#include "orders/OrdemServicoDados.h"
#include "orders/Ordens.h"
#include "registers/tests/BancoCadastros.h"

#include <QThread>
#include <functional>
#include "orders/EspacoNomes.h"

namespace orders {

class BancoOrdens : public BancoCadastros {
protected:
    void SetUp() override
    {
        BancoCadastros::SetUp();
        banco.Altera(QStringLiteral("INSERT INTO Empresa (NomeEmpresa, CodOS, CodOSFabrica) VALUES ('LOJA', 0, 0)"));
        sessao.Concede(Direito::OsEntLe);
        sessao.Concede(Direito::OsEntAl);
        sessao.empresa.AtivaDef = true;
        sessao.empresa.AtivaOs = false;
        sessao.empresa.AtivaOsFabrica = false;
        sessao.empresa.PorcentSN = false;
    }

    qint64 InsereOrdem(qint64 codOs, const QString& nome, QHash<QString, QVariant> extras = {})
    {
        extras.insert(QStringLiteral("CodOs"), codOs);
        extras.insert(QStringLiteral("NomeCliente"), nome);
        if (!extras.contains(QStringLiteral("Excluidos")))
            extras.insert(QStringLiteral("Excluidos"), 0);
        return Insere(QStringLiteral("OrdemServico"), extras);
    }

    void InsereDefeito(qint64 codOs, const QString& nome, const QString& cod, const QString& texto)
    {
        Insere(QStringLiteral("SintomaOS"),
               {{"CodOS", codOs}, {"NomeOs", nome}, {"Coddef", cod}, {"DefeitoOS", texto}});
    }

    static CamposOs Campos(const QString& nome, QList<DefeitoOs> defeitos = {})
    {
        CamposOs c;
        c.nomeCliente = nome;
        c.tipo = QStringLiteral("TV");
        c.defeitos = std::move(defeitos);
        return c;
    }

    static OrdemServicoDados::OpcoesGravacao Opcoes()
    {
        OrdemServicoDados::OpcoesGravacao op;
        op.ativaDef = true;
        op.usuario = QStringLiteral("MARIA");
        op.hoje = QDate(2026, 12, 14);
        return op;
    }

    // Runs <estacao>(1) and <estacao>(2) at the same time, each on a thread
    // of its own (two workstations), and waits for both.
    static void EmDuasEstacoes(const std::function<void(int)>& estacao)
    {
        QThread* a = QThread::create(estacao, 1);
        QThread* b = QThread::create(estacao, 2);
        a->start();
        b->start();
        a->wait();
        b->wait();
        delete a;
        delete b;
    }

    QVariant Coluna(qint64 codOsAut, const QString& coluna)
    {
        return Valor(QStringLiteral("OrdemServico"), QStringLiteral("CodOSAut"), codOsAut, coluna);
    }
};

} // namespace orders
