// The checked boxes of the bulk price change and the stock list: what a paste
// past the keys may put there.

#include "BancoProdutos.h"

#include "products/AlteraPreco.h"
#include "products/Estoque.h"

#include <QLineEdit>
#include "products/EspacoNomes.h"

namespace products {

namespace {

// Checks what the value box of the price change and the search box of the stock list keep after a
// paste. Abre opens either window, Cola pastes, and the tests read the box and the messages: a bad
// value is refused with a message, while a bad search text is repaired silently.
struct CaixasConferidasTeste : BancoProdutos {
    template <class J>
    J* Abre()
    {
        J* j = Janela<J>(sessao);
        Janelas::Mostra(j);
        return j;
    }

    // Replaces the whole content through insert, which goes through the box's validator, whereas
    // setText would bypass it. Pending events run before the caller looks at the result.
    void Cola(QLineEdit* caixa, const QString& texto)
    {
        servicos.mensagens.clear();
        caixa->selectAll();
        caixa->insert(texto);
        QCoreApplication::processEvents();
    }
};

TEST_F(CaixasConferidasTeste, ValorDoReajuste)
{
    AlteraPreco* a = Abre<AlteraPreco>();
    for (const QString& ruim : {QStringLiteral("+99999999999999"), QStringLiteral("12,34,56"),
                                QStringLiteral("dez"), QStringLiteral("1,999")}) {
        Cola(a->TxtValor, ruim);
        EXPECT_EQ(a->TxtValor->text(), QStringLiteral("0,00")) << ruim.toStdString();
        ASSERT_EQ(Textos().size(), 1) << ruim.toStdString();
        EXPECT_TRUE(Textos()[0].startsWith(QStringLiteral("Valor: "))) << Textos()[0].toStdString();
    }
    for (const QString& bom : {QStringLiteral("-10,5"), QStringLiteral("1.234,56"), QStringLiteral("15")}) {
        Cola(a->TxtValor, bom);
        EXPECT_EQ(a->TxtValor->text(), bom);
        EXPECT_TRUE(Textos().isEmpty());
    }
}

TEST_F(CaixasConferidasTeste, BuscaDoEstoque)
{
    Estoque* e = Abre<Estoque>();
    // Text past 255 characters is cut, not refused; below, a lone surrogate becomes U+FFFD.
    Cola(e->TxtBusca, QString(1000, 'R'));
    EXPECT_EQ(e->TxtBusca->text(), QString(255, 'R'));
    Cola(e->TxtBusca, QString("RE") + QChar(0xDC00) + QStringLiteral("LÉ"));
    EXPECT_EQ(e->TxtBusca->text(), QString("RE") + QChar(0xFFFD) + QStringLiteral("LÉ"));
    EXPECT_TRUE(Textos().isEmpty());
}

} // namespace

} // namespace products
