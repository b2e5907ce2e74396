#pragma once
// What the program tests share: the sample shop (tools/Amostra.h) made once
// per run and copied into the test's folder, which is also the program
// folder, as on the server (Norvat.ini says "Servidor=True"); scripted
// desktop, printing and camera services; the keys of sample records in
// every state; and the checks run on every window that opens (its visible
// texts hold no English of Qt's own, no dialog is left modal).
//
//   class MeuTeste : public LojaAmostra {
//       void SetUp() override { PreparaLoja(); ... }
//   };

#include "nucleo/Banco.h"
#include "nucleo/Ini.h"
#include "nucleo/Senha.h"
#include "platform/Janelas.h"
#include "platform/Palco.h"
#include "platform/saida/testes/ServicosSaidaTeste.h"
#include "platform/testes/CameraTeste.h"
#include "schema/Esquema.h"
#include "schema/testes/BancoLoja.h"
#include "shell/Acoes.h"
#include "nucleo/Sessao.h"
#include "tools/Amostra.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include "apps/EspacoNomes.h"

namespace apps {

// The tables of the database, each row as text, sorted: what a window that
// changes nothing leaves as it was.
inline QStringList Retrato(Banco& banco)
{
    QStringList linhas;
    for (const QString& tabela : schema::Esquema::TodasTabelas()) {
        QSqlQuery q = banco.ExecutaProprio(QStringLiteral("SELECT * FROM %1").arg(tabela));
        while (q.next()) {
            QStringList valores;
            for (int c = 0; c < q.record().count(); ++c)
                valores << q.value(c).toString();
            linhas << tabela + QLatin1Char(':') + valores.join(QLatin1Char('|'));
        }
    }
    linhas.sort();
    return linhas;
}

// The till's settings of the tests: the server's own machine, and the
// receipt printed at once on the default printer, with no dialog.
inline void CaixaNoServidor(const QString& ini)
{
    GravaIni(QStringLiteral("Local"), QStringLiteral("Servidor"), QStringLiteral("True"), ini);
    for (const auto& [chave, valor] :
         {std::pair{"AutoImpressora", "0"}, {"Venda", "1"}, {"AutoVenda", "0"}, {"AutoLinha", "0"}})
        GravaIni(QStringLiteral("Impressao"), QString::fromLatin1(chave), QString::fromLatin1(valor), ini);
}

// The sample shop as a model: 40 customers, 120 service orders in every
// state, 60 products, 20 counter sales, visits, receivables, payables,
// cheques, suppliers and staff. ADMIN's password ("admin") is hashed again
// at the tests' cost, so a login takes no time.
inline QString ModeloLojaAmostra()
{
    return schema::ModeloFeito(QStringLiteral("loja-amostra"), [](const QString& arquivo) {
        QTemporaryDir pasta;
        tools::OpcoesAmostra opcoes;
        opcoes.pasta = pasta.path();
        opcoes.clientes = 40;
        opcoes.ordens = 120;
        opcoes.produtos = 60;
        opcoes.vendas = 20;
        QString erro;
        if (!tools::GeraAmostra(opcoes, &erro)) {
            ADD_FAILURE() << erro.toStdString();
            return false;
        }
        {
            Banco b;
            if (!b.Abre(pasta.path()))
                return false;
            QString senha = QString::fromLatin1(tools::SenhaAmostra);
            b.Altera(QStringLiteral("UPDATE Usuario SET Senha = ? WHERE CodUsuario = 1"),
                      QVariantList{CodificaSenha(senha)});
            b.Fecha();
        }
        return QFile::copy(QDir(pasta.path()).filePath(QString::fromLatin1(Banco::NomeArquivo)), arquivo);
    });
}

// The states a service order of the sample is in.
enum class EstadoOs { Aberta, Orcamento, AguardaPeca, Consertada, Devolver, Entregue, Devolvida, Garantia };

inline const char* NomeEstado(EstadoOs e)
{
    switch (e) {
    case EstadoOs::Aberta: return "Aberta";
    case EstadoOs::Orcamento: return "Orcamento";
    case EstadoOs::AguardaPeca: return "AguardaPeca";
    case EstadoOs::Consertada: return "Consertada";
    case EstadoOs::Devolver: return "Devolver";
    case EstadoOs::Entregue: return "Entregue";
    case EstadoOs::Devolvida: return "Devolvida";
    case EstadoOs::Garantia: return "Garantia";
    }
    return "";
}

inline constexpr EstadoOs EstadosOs[] = {EstadoOs::Aberta,     EstadoOs::Orcamento, EstadoOs::AguardaPeca,
                                         EstadoOs::Consertada, EstadoOs::Devolver,  EstadoOs::Entregue,
                                         EstadoOs::Devolvida,  EstadoOs::Garantia};

// A service order of the sample: number, internal key, customer.
struct OsAmostra {
    qint64 codOs = 0;
    qint64 codOsAut = 0;
    QString codCliente, nomeCliente;
};

// A text a window shows, and where.
struct TextoVisto {
    QString onde;
    QString texto;
};

// Qt's own English that a window shows when a text was left untranslated.
// Whole captions (the '&', a final ':' and "..." aside) and words of longer
// texts; "OK" is the system's own button text in Portuguese too.
inline bool TemIngles(const QString& texto, const QStringList& permitidos = {})
{
    QString t = texto;
    t.remove(QLatin1Char('&'));
    t = t.trimmed();
    if (permitidos.contains(texto) || permitidos.contains(t))
        return false;
    while (t.endsWith(QLatin1Char(':')) || t.endsWith(QLatin1Char('.')))
        t.chop(1);
    static const QStringList inteiros = {
        QStringLiteral("Yes"),    QStringLiteral("No"),     QStringLiteral("Open"),    QStringLiteral("Save"),
        QStringLiteral("Close"),  QStringLiteral("Apply"),  QStringLiteral("Cancel"),  QStringLiteral("Print"),
        QStringLiteral("Name"),   QStringLiteral("Help"),   QStringLiteral("Reset"),   QStringLiteral("Delete"),
        QStringLiteral("Search"), QStringLiteral("Find"),   QStringLiteral("Browse"),  QStringLiteral("Select"),
        QStringLiteral("Discard"), QStringLiteral("Abort"), QStringLiteral("Retry"),   QStringLiteral("Ignore"),
        QStringLiteral("Printer"), QStringLiteral("File"),  QStringLiteral("Edit"),    QStringLiteral("View"),
        QStringLiteral("New"),    QStringLiteral("Exit"),   QStringLiteral("Quit"),    QStringLiteral("Log Out"),
        QStringLiteral("Add"),    QStringLiteral("Remove"), QStringLiteral("Clear"),   QStringLiteral("Back"),
        QStringLiteral("Next"),   QStringLiteral("Finish"), QStringLiteral("Options"), QStringLiteral("Properties"),
        QStringLiteral("Save All"), QStringLiteral("Restore Defaults"), QStringLiteral("Don't Save"),
        QStringLiteral("Yes to All"), QStringLiteral("No to All"), QStringLiteral("Print Preview"),
        QStringLiteral("Page Setup"), QStringLiteral("Look in"), QStringLiteral("File name"),
        QStringLiteral("Files of type"), QStringLiteral("Untitled"), QStringLiteral("Password"),
        QStringLiteral("User"),   QStringLiteral("Loading"), QStringLiteral("Error"), QStringLiteral("Warning"),
        QStringLiteral("Information"), QStringLiteral("Question"), QStringLiteral("Copies"),
        QStringLiteral("Color"),  QStringLiteral("Font"),
    };
    if (inteiros.contains(t))
        return true;
    static const QRegularExpression palavras(QStringLiteral(
        "\\b(Cancel|Printer|Print|Name|Save|Open|Close|Browse|Select|Delete|Search|Password|Untitled|Settings|"
        "Loading|Error|Warning|Copies|Properties|Preview)\\b"));
    return palavras.match(t).hasMatch();
}

// Every text a window shows on its visible controls: captions, titles,
// tabs, column heads, hints, the items of its lists of choices.
inline QList<TextoVisto> TextosVisiveis(QWidget* janela)
{
    QList<TextoVisto> textos;
    const auto anota = [&textos](const QWidget* w, const QString& texto) {
        if (!texto.trimmed().isEmpty())
            textos.append({QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className())),
                           texto});
    };
    QList<QWidget*> todos = janela->findChildren<QWidget*>();
    todos.prepend(janela);
    for (QWidget* w : todos) {
        if (!w->isVisible())
            continue;
        if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w))
            anota(w, w->windowTitle());
        anota(w, w->toolTip());
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            anota(w, b->text());
        if (auto* l = qobject_cast<QLabel*>(w))
            anota(w, l->text());
        if (auto* g = qobject_cast<QGroupBox*>(w))
            anota(w, g->title());
        if (auto* e = qobject_cast<QLineEdit*>(w))
            anota(w, e->placeholderText());
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            anota(w, c->placeholderText());
            if (!c->isEditable())
                for (int i = 0; i < c->count() && i < 50; ++i)
                    anota(w, c->itemText(i));
        }
        if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i)
                anota(w, t->tabText(i));
        if (auto* h = qobject_cast<QHeaderView*>(w); h && h->model())
            for (int i = 0; i < h->count(); ++i)
                anota(w, h->model()->headerData(i, h->orientation()).toString());
        // Menus with their submenus, hidden until opened.
        std::function<void(const QList<QAction*>&)> acoes = [&](const QList<QAction*>& lista) {
            for (QAction* a : lista) {
                anota(w, a->text());
                if (QMenu* m = a->menu(); m && m != w)
                    acoes(m->actions());
            }
        };
        acoes(w->actions());
    }
    return textos;
}

// Whether a window shows the text in one of its visible boxes, captions or
// titles (a record shown: its number, its customer).
inline bool MostraTexto(QWidget* janela, const QString& procurado)
{
    QList<QWidget*> todos = janela->findChildren<QWidget*>();
    todos.prepend(janela);
    for (QWidget* w : todos) {
        if (!w->isVisible())
            continue;
        QStringList textos = {w->windowTitle()};
        if (auto* e = qobject_cast<QLineEdit*>(w))
            textos << e->text();
        if (auto* l = qobject_cast<QLabel*>(w))
            textos << l->text();
        if (auto* c = qobject_cast<QComboBox*>(w))
            textos << c->currentText();
        if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            textos << p->toPlainText();
        for (const QString& t : textos)
            if (t.contains(procurado))
                return true;
    }
    return false;
}

// The windows the program shows: its own windows and those inside the main
// window's MDI area.
inline QList<QWidget*> JanelasVisiveis()
{
    QList<QWidget*> janelas;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->inherits("QMenu"))
            janelas.append(w);
    if (QMdiArea* area = Janelas::AreaMdi())
        for (QMdiSubWindow* s : area->subWindowList())
            if (s->isVisible() && s->widget())
                janelas.append(s->widget());
    // And the panels of a program that keeps its work in one window (the
    // till).
    if (Palco* palco = Palco::DoPrograma())
        for (QWidget* p : palco->Paineis())
            if (p->isVisible())
                janelas.append(p);
    return janelas;
}

// Lets the windows' timers and posted events run (a window that shows
// itself with a delay, a deferred deletion).
inline void Processa()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Where the keyboard is, for a failure's message.
inline std::string OndeTeclado()
{
    const QWidget* ativa = QApplication::activeWindow();
    const QWidget* foco = QApplication::focusWidget();
    return QStringLiteral("active window %1, focused %2")
        .arg(ativa ? ativa->objectName() + QLatin1Char('/') + QString::fromLatin1(ativa->metaObject()->className())
                   : QStringLiteral("none"),
             foco ? foco->objectName() : QStringLiteral("none"))
        .toStdString();
}

// A click of the mouse on <w> (at <ponto>, its centre when none) as the
// user's mouse gives it: the window manager makes the window clicked the
// active one before the button reaches it. Offscreen nobody does that, and
// a window may still be waiting for its activation however long the
// machine took so far (or the platform takes it for active while the
// program's record of its active window lags behind): the click activates
// it and waits until it is, then presses. A window that then leaves no box
// with the keyboard is the window's fault, not the machine's speed.
inline void ClicaComoUsuario(QWidget* w, QPoint ponto = QPoint())
{
    QWidget* janela = w->window();
    if (!janela->isActiveWindow()) {
        if (janela->windowHandle() && janela->windowHandle()->isActive())
            QApplication::setActiveWindow(janela);
        else
            janela->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([janela] { return janela->isActiveWindow(); }, 5000))
            << "the window clicked never became active: " << OndeTeclado();
    }
    QTest::mouseClick(w, Qt::LeftButton, {}, ponto);
}

// The program ended as a test ends it (its windows unloaded, its commands
// cleared, its session new), ready to start again in the same run.
inline void TerminaPrograma(Sessao& sessao)
{
    Janelas::DescarregaTodas();
    Processa();
    Acoes::Limpa();
    ZeraSessao(sessao);
}

// A dialog run modally (exec) would stop a test that waits for nobody:
// every one that opens is noted, with its texts, and closed. Only a dialog
// running its own event loop counts: the tests run none, so a modal window
// the program merely shows (the backup and restore windows) is one the test
// itself looks at and closes, however slowly the machine runs.
class GuardaModal : public QObject {
public:
    GuardaModal()
    {
        relogio_.setInterval(50);
        QObject::connect(&relogio_, &QTimer::timeout, this, [this] {
            if (QThread::currentThread()->loopLevel() == 0)
                return;
            if (QWidget* m = QApplication::activeModalWidget()) {
                if (deixaCaixas && m->inherits("QMessageBox"))
                    return;
                QString descricao = QString::fromLatin1(m->metaObject()->className()) + QLatin1Char(' ') + m->windowTitle();
                for (const TextoVisto& t : TextosVisiveis(m))
                    descricao += QStringLiteral(" | ") + t.texto;
                modais.append(descricao);
                m->close();
            }
        });
        relogio_.start();
    }
    QStringList modais;
    bool deixaCaixas = false; // the message boxes are the test's to answer

private:
    QTimer relogio_;
};

// The fixture: the sample shop in the test's folder, which is the program
// folder of a server.
class LojaAmostra : public schema::BancoLoja<> {
protected:
    ServicosSaidaTeste saida;
    CameraTeste camera;

    void PreparaLoja()
    {
        PreparaBanco(ModeloLojaAmostra());
        DefinePastaPrograma(pasta.Caminho());
        GravaIni(QStringLiteral("Local"), QStringLiteral("Servidor"), QStringLiteral("True"), ArquivoIni());
        // On the run's server the program, started as shipped, opens the
        // shop there, not the file the sample was made from.
        LocalNoServidor(ArquivoIni());
    }

    void TearDown() override
    {
        schema::BancoLoja<>::TearDown();
        DefinePastaPrograma({});
    }

    // Where an order of the sample is in that state.
    static QString CondicaoEstado(EstadoOs estado)
    {
        switch (estado) {
        case EstadoOs::Aberta:
            return QStringLiteral("Saida = 0 AND Orcamento = 0 AND AguardaPeca = 0 AND CONSERTADO = 0 AND DEVOLVER = 0");
        case EstadoOs::Orcamento: return QStringLiteral("Saida = 0 AND Orcamento <> 0");
        case EstadoOs::AguardaPeca: return QStringLiteral("Saida = 0 AND AguardaPeca <> 0");
        case EstadoOs::Consertada: return QStringLiteral("Saida = 0 AND CONSERTADO <> 0");
        case EstadoOs::Devolver: return QStringLiteral("Saida = 0 AND DEVOLVER <> 0");
        case EstadoOs::Entregue: return QStringLiteral("Saida <> 0 AND CONSERTADO <> 0 AND Garantia = 0");
        case EstadoOs::Devolvida: return QStringLiteral("Saida <> 0 AND DEVOLVER <> 0");
        case EstadoOs::Garantia: return QStringLiteral("Garantia <> 0");
        }
        return {};
    }

    // The lowest-numbered order (not deleted) in that state, none when the
    // sample holds none.
    OsAmostra PrimeiraOrdem(EstadoOs estado)
    {
        auto q = banco.Executa(QStringLiteral("SELECT CodOs, CodOSAut, CodCliente, NomeCliente FROM OrdemServico "
                                              "WHERE Excluidos = 0 AND %1 ORDER BY CodOs NULLS FIRST LIMIT 1")
                                   .arg(CondicaoEstado(estado)));
        OsAmostra os;
        if (q.next())
            os = {q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString(), q.value(3).toString()};
        return os;
    }

    // An order of the sample in that state (not deleted), the lowest number.
    // The draws of a generated sample decide which states it holds: when it
    // holds none in this one, an order of a state that holds several (still
    // in the shop, or gone out, as the state asks) is put in it, so every
    // state asked for before keeps its order.
    OsAmostra Ordem(EstadoOs estado)
    {
        OsAmostra os = PrimeiraOrdem(estado);
        if (os.codOs <= 0)
            os = PoeNoEstado(estado);
        EXPECT_GT(os.codOs, 0) << "no order " << NomeEstado(estado) << " in the sample";
        return os;
    }

    OsAmostra PoeNoEstado(EstadoOs estado)
    {
        const bool saiu = estado == EstadoOs::Entregue || estado == EstadoOs::Devolvida;
        const QList<EstadoOs> doadores =
            saiu ? QList<EstadoOs>{EstadoOs::Entregue, EstadoOs::Devolvida}
                 : QList<EstadoOs>{EstadoOs::Aberta, EstadoOs::Orcamento, EstadoOs::AguardaPeca, EstadoOs::Consertada,
                                   EstadoOs::Devolver};
        // The state that holds the most, taking its highest number (the
        // lowest stays the one found for it); a guarantee return only from
        // orders that are none.
        const QString semGarantia = QStringLiteral(" AND Garantia = 0");
        EstadoOs doador = doadores.first();
        qint64 mais = 0;
        for (EstadoOs e : doadores) {
            const qint64 n = banco.Inteiro(
                QStringLiteral("SELECT COUNT(*) FROM OrdemServico WHERE Excluidos = 0 AND %1%2").arg(CondicaoEstado(e), semGarantia));
            if (e != estado && n > mais) {
                mais = n;
                doador = e;
            }
        }
        if (mais < 2)
            return {};
        auto q = banco.Executa(QStringLiteral("SELECT CodOSAut, Tipo FROM OrdemServico WHERE Excluidos = 0 AND %1%2 "
                                              "ORDER BY CodOs DESC LIMIT 1")
                                   .arg(CondicaoEstado(doador), semGarantia));
        if (!q.next())
            return {};
        const qint64 codOsAut = q.value(0).toLongLong();
        const QString tipo = q.value(1).toString();
        q.finish();
        if (estado == EstadoOs::Garantia) {
            banco.Altera(QStringLiteral("UPDATE OrdemServico SET Garantia = -1 WHERE CodOSAut = ?"), {codOsAut});
        } else {
            const auto sim = [estado](EstadoOs e) { return estado == e ? -1 : 0; };
            const bool consertada = estado == EstadoOs::Consertada || estado == EstadoOs::Entregue;
            const bool devolver = estado == EstadoOs::Devolver || estado == EstadoOs::Devolvida;
            QString status;
            if (consertada)
                status = tipo + QStringLiteral(" CONSERTADO");
            else if (devolver)
                status = QStringLiteral("DEVOLVER ") + tipo + QStringLiteral(" AO CLIENTE");
            else if (estado == EstadoOs::Orcamento)
                status = tipo + QStringLiteral(" JÁ ESTÁ ORÇAMENTADO");
            else if (estado == EstadoOs::AguardaPeca)
                status = tipo + QStringLiteral(" AGUARDA PEÇA");
            banco.Altera(QStringLiteral("UPDATE OrdemServico SET Orcamento = ?, AguardaPeca = ?, CONSERTADO = ?, "
                                        "DEVOLVER = ?, StatusConserto = ? WHERE CodOSAut = ?"),
                         {sim(EstadoOs::Orcamento), sim(EstadoOs::AguardaPeca), consertada ? -1 : 0, devolver ? -1 : 0,
                          status, codOsAut});
        }
        return PrimeiraOrdem(estado);
    }

    // A customer of the sample with orders; its code and name.
    QPair<QString, QString> Cliente()
    {
        auto q = banco.Executa(QStringLiteral("SELECT CodCliente, NomeCliente FROM Cliente WHERE Excluidos = 0 AND "
                                              "CodCliente IN (SELECT CodCliente FROM OrdemServico) ORDER BY rowid LIMIT 1"));
        return q.next() ? qMakePair(q.value(0).toString(), q.value(1).toString()) : QPair<QString, QString>();
    }

    // A product of the sample with stock, as the product picker hands it over.
    ProdutoEscolhido Produto()
    {
        auto q = banco.Executa(QStringLiteral(
            "SELECT CodPeca, CodPecAUT, Descricao, Armazenado, PrecoVenda, Revendedor, PrecoCusto, ValorDesconto, "
            "PrecoMinimo, Aliquota, Categoria, GrupoProduto, Unidade, SubGrupoProduto FROM Produto "
            "WHERE Excluidos = 0 AND KitProduto = 0 AND inteiro(QuantidadeEstoque) > 2 ORDER BY CodPeca NULLS FIRST LIMIT 1"));
        ProdutoEscolhido p;
        if (q.next()) {
            p.codPeca = q.value(0).toString();
            p.codPecAut = q.value(1).toLongLong();
            p.descricao = q.value(2).toString();
            p.armazenado = q.value(3).toString();
            p.precoVenda = q.value(4).toString();
            p.revendedor = q.value(5).toString();
            p.precoCusto = q.value(6).toString();
            p.valorDesconto = q.value(7).toString();
            p.precoMinimo = q.value(8).toString();
            p.aliquota = q.value(9).toString();
            p.categoria = q.value(10).toString();
            p.grupoProduto = q.value(11).toString();
            p.unidade = q.value(12).toString();
            p.subGrupoProduto = q.value(13).toString();
        }
        EXPECT_FALSE(p.codPeca.isEmpty()) << "no product with stock in the sample";
        return p;
    }

    // A visit of the sample (not deleted): number and customer.
    QPair<qint64, QString> Visita()
    {
        auto q = banco.Executa(
            QStringLiteral("SELECT CodManu, NomeCliente FROM VisitaTecnico WHERE Excluidos = 0 ORDER BY CodManu NULLS FIRST LIMIT 1"));
        return q.next() ? qMakePair(q.value(0).toLongLong(), q.value(1).toString()) : QPair<qint64, QString>();
    }

    // Every visible window's texts that are English, as "where: text".
    static QStringList InglesNasJanelas(const QStringList& permitidos = {})
    {
        QStringList achados;
        for (QWidget* j : JanelasVisiveis())
            for (const TextoVisto& t : TextosVisiveis(j))
                if (TemIngles(t.texto, permitidos))
                    achados << QStringLiteral("%1 > %2: %3").arg(j->objectName(), t.onde, t.texto);
        achados.removeDuplicates();
        return achados;
    }

    // The message boxes' texts and titles that are English.
    QStringList InglesNasMensagens() const
    {
        QStringList achados;
        for (const MensagemMostrada& m : servicos.mensagens)
            for (const QString& t : {m.texto, m.titulo})
                if (TemIngles(t))
                    achados << t;
        return achados;
    }

};

} // namespace apps
