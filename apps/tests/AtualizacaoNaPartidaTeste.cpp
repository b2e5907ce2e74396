// Norvat's first start on an older database: the upgrade (minutes on a big
// shop) shows its steps in a progress window, table by table, which closes
// before the login window opens; a current database shows none.
#include "apps/ProgramaNorvat.h"
#include "apps/tests/PartidaBanco.h"
#include "shell/TelaInicial.h"

#include <QApplication>
#include <QProgressDialog>
#include <QRegularExpression>
#include "apps/EspacoNomes.h"

namespace apps {

namespace {

// Watches the progress window: each text it shows while visible (read at
// every event it or a widget of it receives), its title and modality.
class ObservaProgresso : public QObject {
public:
    QStringList textos;
    QString titulo;
    bool modal = false;

    bool eventFilter(QObject* o, QEvent* e) override
    {
        Q_UNUSED(e);
        for (QObject* p = o; p; p = p->parent()) {
            auto* d = qobject_cast<QProgressDialog*>(p);
            if (!d || d->objectName() != QLatin1String("ProgressoAtualizacao"))
                continue;
            if (d->isVisible() && (textos.isEmpty() || textos.last() != d->labelText())) {
                textos << d->labelText();
                titulo = d->windowTitle();
                modal = d->isModal();
            }
            break;
        }
        return false;
    }
};

class AtualizacaoNaPartida : public PartidaBanco {
protected:
    ObservaProgresso observa;

    // What main() does, watched; the login window, when it opened.
    TelaInicial* Inicia()
    {
        qApp->installEventFilter(&observa);
        PreparaNorvat(*qApp, sessao);
        IniciaProgramaNorvat(sessao);
        QCoreApplication::processEvents();
        qApp->removeEventFilter(&observa);
        TelaInicial* tela = SeCarregada<TelaInicial>();
        return tela && tela->isVisible() ? tela : nullptr;
    }

    static bool ProgressoVisivel()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("ProgressoAtualizacao") && w->isVisible())
                return true;
        return false;
    }
};

TEST_F(AtualizacaoNaPartida, AtualizacaoMostraAsEtapasNaJanelaDeProgressoAteOLogin)
{
    FazAntigo();
    TelaInicial* tela = Inicia();
    ASSERT_TRUE(tela) << Mensagens().join('\n').toStdString();
    EXPECT_EQ(Versao(), schema::VersaoEstrutura);
    ASSERT_GT(observa.textos.size(), 5) << observa.textos.join('\n').toStdString();
    EXPECT_EQ(observa.titulo, QStringLiteral("Sistema NORVAT"));
    EXPECT_TRUE(observa.modal);
    // Each text names the step under way and how far the run got, counting up.
    static const QRegularExpression forma(
        QStringLiteral("^Atualizando o banco de dados \\(pode levar alguns minutos\\)\\.\\.\\.\\n([^:\\n]+): (.+) "
                       "\\((\\d+) de (\\d+)\\)$"));
    int anterior = 0, total = 0;
    QStringList tabelas;
    for (const QString& t : observa.textos) {
        const QRegularExpressionMatch m = forma.match(t);
        ASSERT_TRUE(m.hasMatch()) << t.toStdString();
        EXPECT_GT(m.captured(3).toInt(), anterior) << t.toStdString();
        anterior = m.captured(3).toInt();
        total = m.captured(4).toInt();
        tabelas << m.captured(1);
    }
    EXPECT_EQ(anterior, total);
    EXPECT_TRUE(tabelas.contains(QStringLiteral("OrdemServico")));
    // Gone once the login window is up.
    EXPECT_FALSE(ProgressoVisivel());
    EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join('\n').toStdString();
}

TEST_F(AtualizacaoNaPartida, BancoAtualNaoMostraProgresso)
{
    ASSERT_TRUE(Inicia());
    EXPECT_TRUE(observa.textos.isEmpty()) << observa.textos.join('\n').toStdString();
    EXPECT_FALSE(ProgressoVisivel());
}

} // namespace

} // namespace apps
